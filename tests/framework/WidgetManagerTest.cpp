/*
 * Drives a WidgetManager with mouse, keyboard, modal and update calls and compares the widget
 * callbacks, logged as text in call order, with the expected list. A press ties later drags and
 * releases to the pressed widget until every held button is up, while hover and focus are tracked
 * separately. Widgets can be disabled, hidden or removed at any of these moments, and the manager
 * must then drop its pointers to them. The log shows what the widgets were told, and the manager's
 * fields show what it still remembers.
 */
#include "engine/KEvent.h"
#include "framework/WidgetManager.h"
#include "tests/support/RecordingWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using testsupport::RecordingWidget;
using Tide::Widget;
using Tide::WidgetManager;

namespace {

// Two widgets side by side on an 800 x 600 screen: A at (0, 0), B at (200, 0), each 100 x 100.
struct Screen {
    // Declared before the widgets, which store its address, so it is built first and destroyed
    // last.
    std::vector<std::string> log;
    WidgetManager manager{nullptr};
    RecordingWidget a{"A", &log, 0, 0, 100, 100};
    RecordingWidget b{"B", &log, 200, 0, 100, 100};
    Screen() {
        manager.SetScreenRects(Tide::Rect{0, 0, 800, 600}, Tide::Rect{0, 0, 800, 600});
        manager.AddWidget(&a);
        manager.AddWidget(&b);
        // Drops whatever adding the widgets logged, so each test sees only the calls it causes.
        log.clear();
    }
    // Detaches both widgets while they are still alive; the members are destroyed only after this
    // body has run.
    ~Screen() { manager.RemoveAllWidgets(false, false); }
};

enum class Op { Move, Down, Up, DisableA };
struct Step {
    Op op;
    // The sign and size give button and click count: 1 is a left press, -1 a right press, 3 a
    // middle press and -2 a double right click. The callbacks receive these as button 0, 1 or 2
    // and a count of 1 or 2. DisableA ignores all three numbers.
    int x = 0, y = 0, code = 0;
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> expected;
};

// Callback positions are relative to the receiving widget: the pointer at (260, 60) is (60, 60)
// for B, which starts at x = 200, while a drag held by A reports 250 even though A is only 100
// wide. While a press is held, moves arrive as MouseDrag, sent before any leave or enter. A press
// on empty space is held by nobody, so in the last row A is entered and moved over normally and
// gets no release.
const Sequence kSequences[] = {
    {"PressDragRelease",
     {{Op::Move, 10, 10},
      {Op::Down, 10, 10, 1},
      {Op::Move, 50, 50},
      {Op::Move, 250, 50},
      {Op::Move, 260, 60},
      {Op::Up, 260, 60, 1}},
     // A keeps the drag in its own coordinates, loses the hover when the pointer leaves it, gets
     // the release; B is entered only after the release.
     {"A.MouseEnter", "A.MouseMove 10,10", "A.OnMouseDown 10,10,0,1", "A.MouseDrag 50,50",
      "A.MouseDrag 250,50", "A.MouseLeave", "A.MouseDrag 260,60", "A.OnMouseUp 260,60,0,1", "B.MouseEnter",
      "B.MouseMove 60,60"}},
    {"DragLeavesAndComesBack",
     {{Op::Move, 10, 10},
      {Op::Down, 10, 10, 1},
      {Op::Move, 250, 50},
      {Op::Move, 20, 20},
      {Op::Up, 20, 20, 1}},
     {"A.MouseEnter", "A.MouseMove 10,10", "A.OnMouseDown 10,10,0,1", "A.MouseDrag 250,50", "A.MouseLeave",
      "A.MouseDrag 20,20", "A.MouseEnter", "A.OnMouseUp 20,20,0,1"}},
    {"RightWhileLeft",
     {{Op::Move, 10, 10},
      {Op::Down, 10, 10, 1},
      {Op::Move, 250, 50},
      {Op::Down, 250, 50, -1},
      {Op::Up, 250, 50, 1},
      {Op::Move, 260, 50},
      {Op::Up, 260, 50, -1},
      {Op::Down, 260, 50, 1}},
     // The right press over B still goes to A; A stays pressed until both buttons are up, and
     // only the press after that reaches B.
     {"A.MouseEnter", "A.MouseMove 10,10", "A.OnMouseDown 10,10,0,1", "A.MouseDrag 250,50", "A.MouseLeave",
      "B.MouseEnter", "B.MouseMove 50,50", "A.OnMouseDown 250,50,1,1", "A.OnMouseUp 250,50,0,1",
      "B.MouseLeave", "A.MouseDrag 260,50", "A.OnMouseUp 260,50,1,1", "B.MouseEnter", "B.MouseMove 60,50",
      "B.OnMouseDown 60,50,0,1"}},
    {"DisableWhilePressed",
     {{Op::Move, 10, 10},
      {Op::Down, 10, 10, 1},
      {Op::Down, 10, 10, -1},
      {Op::DisableA},
      {Op::Up, 10, 10, 1},
      {Op::Up, 10, 10, -1},
      {Op::Move, 12, 12}},
     // Disabling sends a release for every held button, left first; afterwards A gets nothing.
     {"A.MouseEnter", "A.MouseMove 10,10", "A.OnMouseDown 10,10,0,1", "A.OnMouseDown 10,10,1,1",
      "A.MouseLeave", "A.OnMouseUp 10,10,0,1", "A.OnMouseUp 10,10,1,1"}},
    {"SamePositionSendsOneMove",
     {{Op::Move, 10, 10}, {Op::Move, 10, 10}, {Op::Move, 11, 10}},
     {"A.MouseEnter", "A.MouseMove 10,10", "A.MouseMove 11,10"}},
    {"MiddleAndDoubleClickCodes",
     {{Op::Move, 10, 10},
      {Op::Down, 10, 10, 3},
      {Op::Up, 10, 10, 3},
      {Op::Down, 10, 10, -2},
      {Op::Up, 10, 10, -2}},
     {"A.MouseEnter", "A.MouseMove 10,10", "A.OnMouseDown 10,10,2,1", "A.OnMouseUp 10,10,2,1",
      "A.OnMouseDown 10,10,1,2", "A.OnMouseUp 10,10,1,2"}},
    {"PressOnNothing",
     {{Op::Move, 500, 500}, {Op::Down, 500, 500, 1}, {Op::Move, 10, 10}, {Op::Up, 10, 10, 1}},
     {"A.MouseEnter", "A.MouseMove 10,10"}},
};

// Test names already say which row failed; print only that.
void PrintTo(const Sequence& c, std::ostream* os) {
    *os << c.name;
}

class WidgetManagerSequence : public ::testing::TestWithParam<Sequence> {};

TEST_P(WidgetManagerSequence, GivesExactlyTheListedCalls) {
    const Sequence& seq = GetParam();
    // Each row gets a new manager and new widgets, so no held button or hover carries over.
    Screen s;
    for (const Step& step : seq.steps) {
        switch (step.op) {
        case Op::Move:
            s.manager.MouseMove(step.x, step.y);
            break;
        case Op::Down:
            s.manager.MouseDown(step.x, step.y, step.code);
            break;
        case Op::Up:
            s.manager.MouseUp(step.x, step.y, step.code);
            break;
        case Op::DisableA:
            // Goes through the widget rather than the manager, so the row also checks that the
            // widget reports the change.
            s.a.SetDisabled(true);
            break;
        }
    }
    // The whole log is compared, so an extra or misplaced callback fails the row just as a missing
    // one does.
    EXPECT_EQ(s.log, seq.expected);
}

INSTANTIATE_TEST_SUITE_P(Input, WidgetManagerSequence, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WidgetManager, PressedStateEndsOnlyWhenEveryHeldButtonIsUp) {
    Screen s;
    s.manager.MouseDown(10, 10, 1);
    // The pointer is over B, but A already holds the press and takes the second button too.
    s.manager.MouseDown(250, 10, -1);
    EXPECT_EQ(s.manager.mLastDownWidget, &s.a);
    s.manager.MouseUp(10, 10, 1);
    EXPECT_EQ(s.manager.mLastDownWidget, &s.a);
    EXPECT_TRUE(s.a.mIsDown == false); // each release clears the flag, as the press set it
    // The last held button is now up, and only this ends A's hold on the mouse.
    s.manager.MouseUp(10, 10, -1);
    EXPECT_EQ(s.manager.mLastDownWidget, nullptr);
    EXPECT_EQ(s.manager.mDownButtons, 0);
}

TEST(WidgetManager, DisablingThePressedWidgetClearsIt) {
    Screen s;
    s.manager.MouseDown(10, 10, 1);
    s.a.SetDisabled(true);
    // No MouseUp was sent: disabling alone has to end the press, or later events would still go to
    // A.
    EXPECT_EQ(s.manager.mLastDownWidget, nullptr);
    EXPECT_EQ(s.manager.mDownButtons, 0);
    EXPECT_FALSE(s.a.mIsDown);
    // A disabled widget is not found, so the next press lands on nothing.
    EXPECT_EQ(s.manager.GetWidgetAt(10, 10, nullptr, nullptr), nullptr);
    // Enabling under the pointer gives the hover back.
    s.log.clear();
    // No MouseMove was ever sent here, so the manager must work from the position it got with the
    // press.
    s.a.SetDisabled(false);
    EXPECT_EQ(s.manager.mOverWidget, &s.a);
}

TEST(WidgetManager, WheelGoesToFocusElseToHovered) {
    Screen s;
    s.manager.MouseWheel(1); // nobody: dropped
    s.manager.MouseMove(250, 10);
    s.log.clear();
    s.manager.MouseWheel(2);
    s.manager.SetFocus(&s.a);
    // The pointer is still over B, but once a widget has the focus it gets the wheel instead.
    s.manager.MouseWheel(-1);
    EXPECT_EQ(s.log, (std::vector<std::string>{"B.MouseWheel 2", "A.GotFocus", "A.MouseWheel -1"}));
}

TEST(WidgetManager, KeysGoToFocusAndOnlyLowCodesAreRecorded) {
    Screen s;
    s.manager.SetFocus(&s.a);
    s.log.clear();
    s.manager.KeyDown(254);
    // Code 255 is still delivered to the focused widget but leaves no trace in the key state, as
    // the check below shows. The same holds for delivery of -1.
    s.manager.KeyDown(255);
    s.manager.KeyDown(-1);
    EXPECT_TRUE(s.manager.IsKeyDown(254));
    EXPECT_FALSE(s.manager.IsKeyDown(255));
    s.manager.KeyUp(254);
    EXPECT_FALSE(s.manager.IsKeyDown(254));
    EXPECT_EQ(s.log,
              (std::vector<std::string>{"A.KeyDown 254", "A.KeyDown 255", "A.KeyDown -1", "A.KeyUp 254"}));
}

TEST(WidgetManager, TabMovesFocusAlongTheLinks) {
    Screen s;
    // The links are set by hand in each direction and do not form a ring, so the focus can stop at
    // either end.
    s.a.mTabNext = &s.b;
    s.b.mTabPrev = &s.a;
    s.manager.SetFocus(&s.a);
    s.manager.KeyDown(K_VK_TAB);
    EXPECT_EQ(s.manager.mFocusWidget, &s.b);
    s.manager.KeyUp(K_VK_TAB);
    s.manager.KeyDown(K_VK_L_SHIFT);
    // With Shift held, Tab follows mTabPrev instead of mTabNext.
    s.manager.KeyDown(K_VK_TAB);
    EXPECT_EQ(s.manager.mFocusWidget, &s.a);
    // B has no next link: Tab leaves the focus where it is.
    s.manager.SetFocus(&s.b);
    // Shift has to be up again, otherwise Tab would follow B's link back to A and hide the missing
    // next link.
    s.manager.KeyUp(K_VK_L_SHIFT);
    s.manager.KeyDown(K_VK_TAB);
    EXPECT_EQ(s.manager.mFocusWidget, &s.b);
}

TEST(WidgetManager, ControlTabCharacterGoesToTheDefaultTabWidgetOnly) {
    Screen s;
    s.manager.SetFocus(&s.a);
    s.manager.KeyDown(K_VK_R_CONTROL);
    s.log.clear();
    s.manager.KeyChar(K_VK_TAB); // no default tab widget: dropped
    s.manager.mDefaultTab = &s.b;
    // The character goes to B although A has the focus, and B sees the code 23. Other characters,
    // such as 'x' next, still go to the focused widget while Control is down.
    s.manager.KeyChar(K_VK_TAB);
    s.manager.KeyChar('x');
    s.manager.KeyUp(K_VK_TAB); // swallowed while Control is down
    EXPECT_EQ(s.log, (std::vector<std::string>{"B.KeyChar 23", "A.KeyChar 120"}));
}

TEST(WidgetManager, PressGivesFocusToWidgetsThatWantIt) {
    Screen s;
    s.b.mWantsFocus = true;
    s.manager.MouseDown(10, 10, 1);
    // The release matters: while A held the press, the next one would go to A and B would never be
    // asked for focus.
    s.manager.MouseUp(10, 10, 1);
    EXPECT_EQ(s.manager.mFocusWidget, nullptr);
    s.manager.MouseDown(210, 10, 1);
    EXPECT_EQ(s.manager.mFocusWidget, &s.b);
    EXPECT_TRUE(s.b.mHasFocus);
}

TEST(WidgetManager, HidingTheHoveredWidgetEndsTheHover) {
    Screen s;
    s.manager.MouseMove(10, 10);
    s.log.clear();
    s.a.SetVisible(false);
    EXPECT_EQ(s.log, (std::vector<std::string>{"A.MouseLeave"}));
    EXPECT_EQ(s.manager.mOverWidget, nullptr);
    // The pointer has not moved since, so the hover comes back from its last known position.
    s.a.SetVisible(true);
    EXPECT_EQ(s.manager.mOverWidget, &s.a);
}

TEST(WidgetManager, HandCursorFollowsTheHover) {
    Screen s;
    s.a.mDoFinger = true;
    s.manager.MouseMove(10, 10);
    // Leaving the window ends the hover as moving off the widget would: the widget hears of it
    // first and the cursor is reset after that.
    s.manager.MouseExit();
    EXPECT_EQ(s.log, (std::vector<std::string>{"A.MouseEnter", "A.HandCursor on", "A.MouseMove 10,10",
                                               "A.MouseLeave", "A.HandCursor off"}));
    EXPECT_FALSE(s.manager.mMouseIn);
}

TEST(WidgetManager, ModalWidgetHidesTheWidgetsBehindItFromTheMouse) {
    Screen s;
    RecordingWidget dialog{"D", &s.log, 300, 300, 50, 50};
    // Added last, so the dialog lies in front of A and B, and both count as below the modal
    // widget.
    s.manager.AddWidget(&dialog);
    s.manager.SetFocus(&s.a);
    s.manager.AddBaseModal(&dialog);
    EXPECT_EQ(s.manager.GetWidgetAt(10, 10, nullptr, nullptr), nullptr);
    EXPECT_EQ(s.manager.GetWidgetAt(310, 310, nullptr, nullptr), &dialog);
    // Updates still reach the widgets behind, unless the below-modal masks take the bit away.
    s.log.clear();
    s.manager.UpdateFrame();
    EXPECT_EQ(s.log, (std::vector<std::string>{"A.Update", "B.Update", "D.Update"}));
    s.manager.RemoveBaseModal(&dialog);
    EXPECT_EQ(s.manager.GetWidgetAt(10, 10, nullptr, nullptr), &s.a);
    // A had the focus before the dialog became modal and must have it again once the dialog ends.
    EXPECT_EQ(s.manager.mFocusWidget, &s.a);
    // The last two arguments are the flags added to and removed from the widgets below the modal
    // one. Taking the update bit away there leaves only the dialog updating.
    s.manager.AddBaseModal(&dialog, 0, Tide::WIDGETFLAGS_UPDATE);
    s.log.clear();
    s.manager.UpdateFrame();
    EXPECT_EQ(s.log, (std::vector<std::string>{"D.Update"}));
    // Removing a widget that is still modal must end its modal state as well. It also detaches the
    // dialog before that local goes out of scope.
    s.manager.RemoveWidget(&dialog);
    EXPECT_EQ(s.manager.mBaseModalWidget, nullptr);
}

TEST(WidgetManager, PopupIsRemovedByAPressOutsideIt) {
    Screen s;
    RecordingWidget popup{"P", &s.log, 300, 300, 50, 50};
    s.manager.AddWidget(&popup);
    // Setting this field is what makes the widget a popup; in the tree it is a child like any
    // other.
    s.manager.mPopupCommandWidget = &popup;
    s.manager.MouseDown(310, 310, 1);
    // Ends the press inside the popup first, so that the next press is a new one aimed at A.
    s.manager.MouseUp(310, 310, 1);
    EXPECT_TRUE(s.manager.HasWidget(&popup));
    s.manager.MouseDown(10, 10, 1);
    // The popup is a local of this test, so the manager must detach it and leave its deletion to
    // the owner.
    EXPECT_FALSE(s.manager.HasWidget(&popup));
    EXPECT_EQ(s.manager.mPopupCommandWidget, nullptr);
}

TEST(WidgetManager, InputFiltersSeeEventsFirst) {
    struct Swallow : Tide::WidgetInputFilter {
        // Returning true ends the event here: the manager neither looks for a widget nor records
        // the press.
        bool FilterMouseDown(int, int, int) override { return true; }
    } filter;
    Screen s;
    s.manager.AddInputFilter(&filter);
    s.manager.MouseDown(10, 10, 1);
    EXPECT_EQ(s.manager.mLastDownWidget, nullptr);
    // The same press now reaches A, which shows that the filter alone had stopped it.
    s.manager.RemoveInputFilter(&filter);
    s.manager.MouseDown(10, 10, 1);
    EXPECT_EQ(s.manager.mLastDownWidget, &s.a);
}

TEST(WidgetManager, ScreenRectsSizeTheRoot) {
    WidgetManager m(nullptr);
    m.SetScreenRects(Tide::Rect{16, 8, 800, 600}, Tide::Rect{0, 0, 832, 616});
    // The root takes the size of the second rectangle, not the 800 x 600 of the first: 832 is 800
    // plus 16 on both sides, and 616 is 600 plus 8 on both sides.
    EXPECT_EQ(m.mWidth, 832);
    EXPECT_EQ(m.mHeight, 616);
}

// A widget that removes itself from the tree inside its own press and hands itself to a deferred
// deletion list, as screens close themselves.
class SelfClosing : public RecordingWidget {
public:
    SelfClosing(std::vector<std::string>* log, std::vector<std::unique_ptr<Widget>>* trash)
        : RecordingWidget("S", log, 0, 0, 100, 100), mTrash(trash) {}
    void OnMouseDown(int x, int y, int button, int clicks) override {
        // Logs the press first, while the widget is still part of the tree.
        RecordingWidget::OnMouseDown(x, y, button, clicks);
        mParent->RemoveWidget(this);
        // Hands ownership of this object to the list, so it must come from new and may be handed
        // over only once. Deleting it here instead would destroy it while its own method and the
        // manager's call are still running.
        mTrash->emplace_back(this);
    }
    // Closes from inside the container's walk over its children, so the list changes under that
    // loop.
    void Update() override {
        RecordingWidget::Update();
        if (mCloseOnUpdate) {
            mParent->RemoveWidget(this);
            mTrash->emplace_back(this);
        }
    }
    bool mCloseOnUpdate = false;
    std::vector<std::unique_ptr<Widget>>* mTrash;
};

TEST(WidgetManager, WidgetClosingItselfInItsPressIsReleasedEverywhere) {
    std::vector<std::string> log;
    std::vector<std::unique_ptr<Widget>> trash;
    WidgetManager manager(nullptr);
    manager.SetScreenRects(Tide::Rect{0, 0, 800, 600}, Tide::Rect{0, 0, 800, 600});
    auto* s = new SelfClosing(&log, &trash);
    // Makes the same press also give the focus, so hover, focus and press all point at the widget
    // being removed.
    s->mWantsFocus = true;
    manager.AddWidget(s);
    manager.MouseMove(10, 10);
    manager.MouseDown(10, 10, 1);
    // The manager let go of it while it was removed, so the release goes nowhere.
    EXPECT_EQ(manager.mOverWidget, nullptr);
    EXPECT_EQ(manager.mFocusWidget, nullptr);
    // Sent while the removed widget is still alive in the list, so a wrongly delivered release
    // would not crash here.
    manager.MouseUp(10, 10, 1);
    trash.clear(); // deletion after the frame
    // The widget is gone now. A pointer kept anywhere in the manager would be used after deletion
    // by this move or the update below.
    manager.MouseMove(20, 20);
    manager.UpdateFrame();
    EXPECT_EQ(manager.mLastDownWidget, nullptr);
    EXPECT_TRUE(manager.Children().empty());
}

TEST(WidgetManager, WidgetClosingItselfInItsUpdateLetsTheNextSiblingUpdateOnce) {
    std::vector<std::string> log;
    std::vector<std::unique_ptr<Widget>> trash;
    WidgetManager manager(nullptr);
    RecordingWidget first{"F", &log};
    auto* closing = new SelfClosing(&log, &trash);
    closing->mCloseOnUpdate = true;
    RecordingWidget last{"L", &log};
    manager.AddWidget(&first);
    manager.AddWidget(closing);
    manager.AddWidget(&last);
    // The closing widget leaves the list in the middle of the walk. The next sibling moves into
    // its place and must be neither skipped nor updated twice.
    manager.UpdateFrame();
    // The update has returned, so nothing is running inside the widget any more and it can be
    // deleted.
    trash.clear();
    manager.UpdateFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"F.Update", "S.Update", "L.Update", "F.Update", "L.Update"}));
    manager.RemoveAllWidgets(false, false);
}

TEST(WidgetManager, UpdateRunsOncePerManagerUpdate) {
    std::vector<std::string> log;
    WidgetManager manager(nullptr);
    RecordingWidget w{"W", &log};
    manager.AddWidget(&w);
    manager.UpdateFrame();
    {
        Tide::WidgetFlagsMod mod = manager.BuildFlagsMod();
        // The widget has already been updated for this frame, so the repeated walk must not call
        // it again.
        manager.UpdateAll(mod); // a second visit in the same manager update
    }
    // The fractional update does not call Update either, so the log still holds one entry.
    manager.UpdateFrameF(0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"W.Update"}));
    // With the bit gone from the manager's own flags, a full frame reaches no widget and the log
    // does not grow.
    manager.mWidgetFlags &= ~Tide::WIDGETFLAGS_UPDATE;
    manager.UpdateFrame();
    EXPECT_EQ(log.size(), 1u);
    manager.RemoveAllWidgets(false, false);
}

} // namespace
