#include "framework/Graphics.h"
#include "framework/WidgetManager.h"
#include "tests/support/RecordingWidget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::RecordingWidget;
using Tide::WidgetManager;

namespace {

// A drawing context that only keeps its state (no window is needed for that) and counts the
// state pushes, so a test can check that every pass leaves the stack as it found it.
class StateOnlyGraphics : public Tide::Graphics {
public:
    void PushState() override {
        ++depth;
        Graphics::PushState();
    }
    void PopState() override {
        --depth;
        Graphics::PopState();
    }
    void ClipRect(int x, int y, int w, int h) override {
        clips.push_back(Tide::Rect{x + static_cast<int>(transX), y + static_cast<int>(transY), w, h});
    }
    int depth = 0;
    std::vector<Tide::Rect> clips;
};

struct DrawFixture : ::testing::Test {
    std::vector<std::string> log;
    WidgetManager manager{nullptr};
    RecordingWidget a{"A", &log, 10, 20, 100, 100};
    RecordingWidget b{"B", &log, 300, 0, 50, 50};
    RecordingWidget child{"C", &log, 5, 6, 10, 10};
    StateOnlyGraphics g;
    void SetUp() override {
        // An offset of (8, 4): the drawing space sits that far inside the window.
        manager.SetScreenRects(Tide::Rect{8, 4, 800, 600}, Tide::Rect{0, 0, 816, 608});
        a.AddWidget(&child);
        manager.AddWidget(&a);
        manager.AddWidget(&b);
    }
    void TearDown() override {
        a.RemoveAllWidgets(false, false);
        manager.RemoveAllWidgets(false, false);
    }
};

TEST_F(DrawFixture, DrawsDirtyTopLevelWidgetsAtTheirPlaceAndChildrenInsideThem) {
    EXPECT_TRUE(manager.DrawScreen(g));
    EXPECT_EQ(log, (std::vector<std::string>{"A.Draw 2,16", "C.Draw 7,22", "B.Draw 292,-4"}));
    EXPECT_EQ(g.depth, 0);
    EXPECT_FALSE(a.mDirty);
    EXPECT_FALSE(child.mDirty);
    // The clip bit with each container's clip field: every drawn container clips to itself.
    ASSERT_EQ(g.clips.size(), 3u);
    EXPECT_EQ(g.clips[1], (Tide::Rect{7, 22, 10, 10}));
}

TEST_F(DrawFixture, VisibleButCleanWidgetsAreNotDrawn) {
    manager.DrawScreen(g);
    log.clear();
    EXPECT_FALSE(manager.DrawScreen(g));
    EXPECT_TRUE(log.empty());
    b.MarkDirty();
    EXPECT_TRUE(manager.DrawScreen(g));
    EXPECT_EQ(log, (std::vector<std::string>{"B.Draw 292,-4"}));
    // Hiding B redraws what lay under it: nothing while B sits apart, A once B covers part of it.
    b.SetVisible(false);
    log.clear();
    manager.DrawScreen(g);
    EXPECT_TRUE(log.empty());
    b.SetVisible(true);
    b.Move(50, 50);
    manager.DrawScreen(g);
    b.SetVisible(false);
    log.clear();
    manager.DrawScreen(g);
    EXPECT_EQ(log, (std::vector<std::string>{"A.Draw 2,16", "C.Draw 7,22"}));
}

TEST_F(DrawFixture, DrawBitOffSkipsOnlyTheContainerItself) {
    a.mWidgetFlagsRemove = Tide::WIDGETFLAGS_DRAW;
    child.mWidgetFlagsAdd = Tide::WIDGETFLAGS_DRAW;
    b.mWidgetFlagsRemove = Tide::WIDGETFLAGS_DRAW;
    manager.DrawScreen(g);
    // A's child is still drawn; B, without children, draws nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"C.Draw 7,22"}));
}

TEST_F(DrawFixture, DeferredOverlaysDrawAfterTheTreeLowestPriorityFirst) {
    struct Deferring : RecordingWidget {
        using RecordingWidget::RecordingWidget;
        void Draw(Tide::Graphics& g) override {
            RecordingWidget::Draw(g);
            mWidgetManager->DeferOverlay(this, 5);
            mWidgetManager->DeferOverlay(&*other, 1);
        }
        RecordingWidget* other = nullptr;
    };
    Deferring d{"D", &log, 0, 0, 10, 10};
    d.other = &b;
    manager.AddWidget(&d);
    manager.DrawScreen(g);
    EXPECT_EQ(log, (std::vector<std::string>{"A.Draw 2,16", "C.Draw 7,22", "B.Draw 292,-4", "D.Draw -8,-4",
                                             "B.DrawOverlay 1,292,-4", "D.DrawOverlay 5,-8,-4"}));
    EXPECT_EQ(g.depth, 0);
    manager.RemoveWidget(&d);
}

TEST_F(DrawFixture, OverlayOfARemovedWidgetIsNotDrawn) {
    manager.mCurG = &g;
    manager.DeferOverlay(&b, 3);
    manager.RemoveWidget(&b);
    manager.FlushDeferredOverlayWidgets(100);
    manager.mCurG = nullptr;
    EXPECT_TRUE(log.empty());
}

} // namespace
