/*
 * Checks how a widget container orders, finds, updates and removes its children, along with the
 * size, color and hit rules of a single widget. Most widgets live on the stack or in the test's
 * own pointers while the container keeps plain pointers to them, so such tests end with
 * RemoveAllWidgets(false, false) to detach them before they are destroyed. Child order matters
 * throughout: a later child lies in front, is found first by the mouse and is updated last. Some
 * tests use a bare container as root, others a WidgetManager, which updates need.
 */
#include "framework/WidgetManager.h"
#include "tests/support/RecordingWidget.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using testsupport::RecordingWidget;
using Tide::Widget;
using Tide::WidgetContainer;

namespace {

std::string Order(const WidgetContainer& c) {
    std::string s;
    // The cast is unchecked, so this may only be used on containers whose children are all
    // RecordingWidgets.
    for (Widget* w : c.Children())
        s += static_cast<RecordingWidget*>(w)->mName;
    return s;
}

// Children are named by letter; each row builds the list with the given z orders, then applies one
// reordering to the named widget and checks the resulting order.
struct ZCase {
    const char* name;
    std::vector<int> zOrders; // of A, B, C, ... added in that order
    // Set on N in every row, but it has an effect only when the row adds N.
    int newZ;                 // z order of the widget N
    enum { Add, Front, Back, Behind, InFront } op;
    char target; // widget moved (N for an add)
    char ref;    // reference for Behind / InFront
    const char* expected;
};

// The list runs from back to front and z orders never decrease along it. In
// BackStaysAfterLowerOrder, C has order 5, so moving it to the back stops after A with order 0 and
// gives ACB. In InFrontCannotPassHigherOrder, A has order 0 and may not go past C with order 4, so
// it ends just before C: BAC.
const ZCase kZCases[] = {
    {"AddAfterEqualOrders", {0, 5, 5}, 5, ZCase::Add, 'N', 0, "ABCN"},
    {"AddBeforeHigherOrders", {0, 5, 5}, 1, ZCase::Add, 'N', 0, "ANBC"},
    {"AddLowestGoesFirst", {3, 5}, -1, ZCase::Add, 'N', 0, "NAB"},
    {"AddDefaultAfterZeros", {0, 0, 7}, 0, ZCase::Add, 'N', 0, "ABNC"},
    {"BackStaysAfterLowerOrder", {0, 5, 5}, 0, ZCase::Back, 'C', 0, "ACB"},
    {"BackToVeryFront", {0, 0, 0}, 0, ZCase::Back, 'C', 0, "CAB"},
    {"FrontStopsBeforeHigher", {0, 0, 9}, 0, ZCase::Front, 'A', 0, "BAC"},
    {"BehindReference", {0, 0, 0, 0}, 0, ZCase::Behind, 'D', 'B', "ADBC"},
    {"BehindMissingReferenceGoesToEnd", {0, 0, 0}, 0, ZCase::Behind, 'A', 'X', "BCA"},
    {"InFrontOfReference", {0, 0, 0, 0}, 0, ZCase::InFront, 'A', 'C', "BCAD"},
    {"InFrontCannotPassHigherOrder", {0, 0, 4}, 0, ZCase::InFront, 'A', 'C', "BAC"},
};

// Test names already say which row failed; print only that.
void PrintTo(const ZCase& c, std::ostream* os) {
    *os << c.name;
}

class WidgetZOrder : public ::testing::TestWithParam<ZCase> {};

TEST_P(WidgetZOrder, KeepsChildrenSortedNearTheWishedPlace) {
    const ZCase& c = GetParam();
    WidgetContainer root;
    // The vector owns the widgets and the container only points at them. Holding them by pointer
    // keeps their addresses fixed while the vector grows.
    std::vector<std::unique_ptr<RecordingWidget>> widgets;
    for (size_t i = 0; i < c.zOrders.size(); ++i) {
        widgets.push_back(std::make_unique<RecordingWidget>(std::string(1, char('A' + i)), nullptr));
        // The order must be set before AddWidget, which uses it to choose the place in the list.
        widgets.back()->mZOrder = c.zOrders[i];
        root.AddWidget(widgets.back().get());
    }
    RecordingWidget n("N", nullptr);
    n.mZOrder = c.newZ;
    auto find = [&](char name) -> Widget* {
        if (name == 'N') return &n;
        // A letter beyond the list gives null: 'X' - 'A' is 23, past the three widgets of the
        // missing reference row. A character below 'A' wraps to a huge index and gives null too.
        size_t i = static_cast<size_t>(name - 'A');
        return i < widgets.size() ? widgets[i].get() : nullptr;
    };
    switch (c.op) {
    case ZCase::Add:
        root.AddWidget(&n);
        break;
    case ZCase::Front:
        root.BringToFront(find(c.target));
        break;
    case ZCase::Back:
        root.BringToBack(find(c.target));
        break;
    case ZCase::Behind:
        root.PutBehind(find(c.target), find(c.ref));
        break;
    case ZCase::InFront:
        root.PutInFront(find(c.target), find(c.ref));
        break;
    }
    EXPECT_EQ(Order(root), c.expected);
    root.RemoveAllWidgets(false, false);
}

// The row name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Tree, WidgetZOrder, ::testing::ValuesIn(kZCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WidgetContainer, AddTwiceKeepsOneEntryAndRemovingAStrangerDoesNothing) {
    struct Counting : RecordingWidget {
        using RecordingWidget::RecordingWidget;
        // Counts the calls the container makes, to show that neither the repeated add nor the add
        // after a removal runs it again.
        void InitOnAdd() override { ++inits; }
        int inits = 0;
    };
    WidgetContainer root, other;
    Counting a("A", nullptr), b("B", nullptr);
    root.AddWidget(&a);
    root.AddWidget(&a);
    other.AddWidget(&b);
    // B belongs to the other container, so this call must leave B's parent alone as well as root's
    // list.
    root.RemoveWidget(&b);
    EXPECT_EQ(Order(root), "A");
    EXPECT_EQ(b.mParent, &other);
    root.RemoveWidget(&a);
    root.AddWidget(&a);
    EXPECT_EQ(a.inits, 1); // only on the first add
    root.RemoveAllWidgets(false, false);
    other.RemoveAllWidgets(false, false);
}

TEST(WidgetContainer, RemoveAllWidgetsDeletesRecursively) {
    WidgetContainer root;
    // These widgets come from the heap because the container deletes them here. C hangs below A
    // and is reached only through the recursion.
    auto* a = new RecordingWidget("A", nullptr);
    auto* child = new RecordingWidget("C", nullptr);
    a->AddWidget(child);
    root.AddWidget(a);
    root.AddWidget(new RecordingWidget("B", nullptr));
    root.RemoveAllWidgets(true, true); // AddressSanitizer reports any leak or double free
    EXPECT_TRUE(root.Children().empty());
}

TEST(WidgetContainer, IsBelowFollowsTheDepthFirstOrder) {
    WidgetContainer root;
    RecordingWidget a("A", nullptr), a1("A1", nullptr), b("B", nullptr), stray("X", nullptr);
    a.AddWidget(&a1);
    root.AddWidget(&a);
    root.AddWidget(&b);
    // The walk visits A, A1, B, a parent before its children, and the earlier widget counts as
    // below the later one. A widget outside the tree is never met, so the answer is false even
    // when it is compared with itself.
    EXPECT_TRUE(root.IsBelow(&a1, &b));
    EXPECT_FALSE(root.IsBelow(&b, &a1));
    EXPECT_TRUE(root.IsBelow(&a, &a1));
    EXPECT_FALSE(root.IsBelow(&stray, &b));
    EXPECT_FALSE(root.IsBelow(&stray, &stray));
    a.RemoveAllWidgets(false, false);
    root.RemoveAllWidgets(false, false);
}

TEST(Widget, ResizeWithNegativeSizeOnlyMoves) {
    RecordingWidget w("W", nullptr, 1, 2, 30, 40);
    w.Resize(5, 6, -1, -1);
    EXPECT_EQ(w.GetRect(), (Tide::Rect{5, 6, 30, 40}));
    // Each side is judged separately: the width becomes 10 while the negative height keeps the old
    // 40.
    w.Resize(Tide::Rect{0, 0, 10, -1});
    EXPECT_EQ(w.GetRect(), (Tide::Rect{0, 0, 10, 40}));
    w.Move(7, 8);
    EXPECT_EQ(w.GetRect(), (Tide::Rect{7, 8, 10, 40}));
}

TEST(Widget, ColorTableGrowsWithOpaqueBlackAndFallsBack) {
    RecordingWidget w("W", nullptr);
    const int32_t three[3][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    w.SetColors(three, 3);
    EXPECT_EQ(w.GetColor(1).g, 5);
    EXPECT_EQ(w.GetColor(1).a, 255);
    // Only entries 0 to 2 exist, so this returns the default of opaque black; the call further
    // down supplies its own fallback instead.
    const Tide::Color& beyond = w.GetColor(7);
    EXPECT_EQ(beyond.r + beyond.g + beyond.b, 0);
    EXPECT_EQ(beyond.a, 255);
    EXPECT_EQ(w.GetColor(7, Tide::Color{9, 9, 9, 9}).r, 9);
    w.SetColor(5, Tide::Color{10, 20, 30, 40});
    // The size shows that the table really grew to hold index 5. GetColor(4) alone could not,
    // because the fallback for a missing entry is also opaque black.
    ASSERT_EQ(w.mColors.size(), 6u);
    EXPECT_EQ(w.GetColor(4).r, 0);
    EXPECT_EQ(w.GetColor(4).a, 255);
    EXPECT_EQ(w.GetColor(5).a, 40);
}

TEST(Widget, CountDigits) {
    RecordingWidget w("W", nullptr);
    // The rows sit on both sides of each step in length. Zero still has one digit, and the last
    // value is the largest 32-bit int, where a bound of the next power of ten would no longer fit.
    const std::pair<int, int> cases[] = {{0, 1}, {9, 1}, {10, 2}, {99, 2}, {100, 3}, {2147483647, 10}};
    for (auto [value, digits] : cases)
        EXPECT_EQ(w.CountDigits(value), digits) << value;
}

TEST(Widget, ContainsAndInsetRectExcludeTheFarEdges) {
    RecordingWidget w("W", nullptr, 10, 20, 30, 40);
    EXPECT_TRUE(w.Contains(10, 20));
    // The widget covers x from 10 to 39 and y from 20 to 59, so 10 + 30 = 40 is already outside.
    EXPECT_FALSE(w.Contains(40, 20));
    EXPECT_FALSE(w.Contains(10, 60));
    w.mMouseInsetLeft = 2;
    w.mMouseInsetTop = 3;
    w.mMouseInsetRight = 4;
    w.mMouseInsetBottom = 5;
    // The left and top insets move the corner, and both insets of an axis shrink its size: 30 - 2
    // - 4 = 24 and 40 - 3 - 5 = 32.
    EXPECT_EQ(w.GetInsetRect(), (Tide::Rect{12, 23, 24, 32}));
}

TEST(WidgetContainer, HitSearchHonoursInsetsHiddenPixelsAndNesting) {
    struct HalfSeeThrough : RecordingWidget {
        using RecordingWidget::RecordingWidget;
        // Takes x in the widget's own coordinates; the left half lets the mouse through to
        // whatever lies behind.
        bool IsPointVisible(int x, int) override { return x >= 50; }
    };
    Tide::WidgetManager m(nullptr);
    RecordingWidget back("Back", nullptr, 0, 0, 200, 200);
    HalfSeeThrough front("Front", nullptr, 0, 0, 100, 100);
    RecordingWidget inner("Inner", nullptr, 10, 10, 20, 20);
    back.AddWidget(&inner);
    m.AddWidget(&back);
    m.AddWidget(&front);
    int lx = 0, ly = 0;
    EXPECT_EQ(m.GetWidgetAt(60, 5, &lx, &ly), &front);
    EXPECT_EQ(m.GetWidgetAt(15, 15, &lx, &ly), &inner); // front is see-through there
    // The result is relative to the widget found: 15 less Inner's offset of 10 within Back, which
    // itself sits at 0.
    EXPECT_EQ(lx, 5);
    EXPECT_EQ(ly, 5);
    EXPECT_EQ(m.GetWidgetAt(150, 150, &lx, &ly), &back);
    // Front now takes only x from 0 to 49, so the point at 60 falls through although its pixel is
    // visible.
    front.mMouseInsetRight = 50; // the right half no longer takes the mouse
    EXPECT_EQ(m.GetWidgetAt(60, 5, &lx, &ly), &back);
    // An inner widget that ignores the mouse does not block it: the search goes on to the parent
    // at the same point.
    inner.mMouseVisible = false;
    EXPECT_EQ(m.GetWidgetAt(15, 15, &lx, &ly), &back);
    back.mWidgetFlagsRemove = Tide::WIDGETFLAGS_ALLOW_MOUSE; // the whole subtree drops out
    EXPECT_EQ(m.GetWidgetAt(150, 150, &lx, &ly), nullptr);
    back.RemoveAllWidgets(false, false);
    m.RemoveAllWidgets(false, false);
}

TEST(WidgetContainer, DirtyMarksClimbToTheRootAndReachOverlappingWidgets) {
    Tide::WidgetManager m(nullptr);
    m.SetScreenRects(Tide::Rect{0, 0, 400, 400}, Tide::Rect{0, 0, 400, 400});
    RecordingWidget a("A", nullptr, 0, 0, 100, 100), b("B", nullptr, 50, 50, 100, 100),
        c("C", nullptr, 300, 300, 10, 10), child("Ch", nullptr, 0, 0, 5, 5);
    a.AddWidget(&child);
    m.AddWidget(&a);
    m.AddWidget(&b);
    m.AddWidget(&c);
    // Start from a clean tree, so that the marks seen below come from the single MarkDirty call.
    // The casts give the list one common pointer type.
    for (Tide::WidgetContainer* w :
         {(Tide::WidgetContainer*)&m, (Tide::WidgetContainer*)&a, (Tide::WidgetContainer*)&b,
          (Tide::WidgetContainer*)&c, (Tide::WidgetContainer*)&child})
        w->mDirty = false;
    // The child covers only (0, 0) to (5, 5) and does not touch B. B is marked because the mark
    // climbs to A, and A's area overlaps B.
    child.MarkDirty();
    EXPECT_TRUE(child.mDirty);
    EXPECT_TRUE(a.mDirty);
    EXPECT_TRUE(m.mDirty);
    EXPECT_TRUE(b.mDirty);  // lies in front of A and overlaps it
    EXPECT_FALSE(c.mDirty); // elsewhere
    a.RemoveAllWidgets(false, false);
    m.RemoveAllWidgets(false, false);
}

TEST(WidgetContainer, ChildrenOfAContainerWithoutManagerAreNotUpdated) {
    std::vector<std::string> log;
    WidgetContainer root;
    RecordingWidget w("W", &log);
    root.AddWidget(&w);
    Tide::WidgetFlagsMod mod{0x3D, 0x3D, true};
    // The masks are passed by reference and changed during the walk, so the container has to put
    // them back even when it updates nothing.
    root.UpdateAll(mod);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(mod.flags, 0x3D); // restored on exit
    root.RemoveAllWidgets(false, false);
}

TEST(WidgetContainer, FlagMasksApplyOnEntryAndAreRestoredOnExit) {
    std::vector<std::string> log;
    Tide::WidgetManager m(nullptr);
    RecordingWidget parent("P", &log), kid("K", &log), sibling("S", &log);
    parent.AddWidget(&kid);
    m.AddWidget(&parent);
    m.AddWidget(&sibling);
    // The parent takes the update bit away for itself and its subtree, and the kid adds it back
    // for itself. The sibling still updates, which shows that the parent's change ended with its
    // subtree.
    parent.mWidgetFlagsRemove = Tide::WIDGETFLAGS_UPDATE;
    kid.mWidgetFlagsAdd = Tide::WIDGETFLAGS_UPDATE;
    m.UpdateFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"K.Update", "S.Update"}));
    parent.RemoveAllWidgets(false, false);
    m.RemoveAllWidgets(false, false);
}

} // namespace
