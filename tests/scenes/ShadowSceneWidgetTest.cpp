/*
 * Drives a black full-window overlay frame by frame and compares its alpha, lifetime, effect on
 * its scene and draw calls with worked values. An overlay puts itself in the widget manager when
 * it is constructed, so the tests need OverlayApp alive first and leave ownership to it. Tests of
 * lifetime step the whole app through RunFrames, which also deletes finished widgets. Tests of
 * alpha and drawing call UpdateF on the overlay itself, so that it stays alive to be inspected,
 * and then run the app until it is gone. Each UpdateF(1.0f) counts as 10 ms.
 */
#include "scenes/ShadowSceneWidget.h"

#include "app/TideAppBase.h"
#include "framework/Graphics.h"
#include "framework/ResourceManager.h"
#include "framework/WidgetManager.h"
#include "scenes/QuenScene.h"
#include "tests/support/RecordingMessageBoxSink.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// An application with a widget manager and a window of a size the test chooses (800 x 600 at
// first), run frame by frame as the main loop runs it.
class OverlayApp : public Tide::TideAppBase {
public:
    OverlayApp() {
        mWidgetManager = new Tide::WidgetManager(this);
        mResourceManager = new Tide::ResourceManager();
    }
    // Widgets still present are removed first and the delete queue is emptied afterwards, because
    // no later frame will do it.
    ~OverlayApp() override {
        mWidgetManager->RemoveAllWidgets(true, false);
        DeleteQueuedWidgets();
    }
    // Deletion comes last in each frame, so a widget that ends during a frame is already freed
    // when RunFrames returns. A test must not use its pointer after that.
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            FixedUpdate();
            UpdateF(1.0f);
            DeleteQueuedWidgets();
        }
    }
    // Finds widgets by their dynamic type, which lets a test ask whether an overlay is left
    // without touching a pointer that may have been freed.
    template <typename T> std::vector<T*> Screens() const {
        std::vector<T*> found;
        for (Tide::Widget* w : mWidgetManager->Children())
            if (auto* t = dynamic_cast<T*>(w)) found.push_back(t);
        return found;
    }
    // Only the two numbers change and no widget is told, so an overlay has to pick up the new size
    // during a later frame.
    void SetWindowSize(int width, int height) {
        mWidth = width;
        mHeight = height;
    }

private:
    testsupport::RecordingMessageBoxSink m_boxes;
};

// The callback takes no argument that could carry a test's own counter, so the count is global.
// Tests that read it set it to 0 first.
int g_callbacks = 0;
void CountCallback() {
    ++g_callbacks;
}

TEST(ShadowSceneWidget, AddsItselfOverTheWholeWindow) {
    OverlayApp app;
    auto* shadow = new Tide::ShadowSceneWidget(Tide::ShadowSceneWidget::kFadeIn, nullptr, nullptr, 600, 100);
    EXPECT_TRUE(app.GetWidgetManager()->HasWidget(shadow));
    EXPECT_EQ(shadow->mX, 0);
    EXPECT_EQ(shadow->mY, 0);
    EXPECT_EQ(shadow->mWidth, app.GetWidth());
    EXPECT_EQ(shadow->mHeight, app.GetHeight());
}

// Alpha of the black at the start, halfway and at the end of each mode.
struct AlphaCase {
    const char* name;
    int mode;
    int start, half, end;
};

// GoogleTest finds this overload by its name and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const AlphaCase& c, std::ostream* os) {
    *os << c.name;
}

class ShadowSceneWidgetAlpha : public ::testing::TestWithParam<AlphaCase> {};

// The 100 ms delay takes 10 updates and the 400 ms fade 40, so 20 updates past the delay are the
// halfway point.
TEST_P(ShadowSceneWidgetAlpha, FollowsTheMode) {
    OverlayApp app;
    const AlphaCase& c = GetParam();
    auto* shadow = new Tide::ShadowSceneWidget(c.mode, nullptr, nullptr, 400, 100);
    EXPECT_EQ(shadow->GetAlpha(), c.start);
    for (int i = 0; i < 10; ++i)
        shadow->UpdateF(1.0f); // the delay
    EXPECT_EQ(shadow->GetAlpha(), c.start);
    for (int i = 0; i < 20; ++i)
        shadow->UpdateF(1.0f);
    EXPECT_EQ(shadow->GetAlpha(), c.half);
    for (int i = 0; i < 20; ++i)
        shadow->UpdateF(1.0f);
    EXPECT_EQ(shadow->GetAlpha(), c.end);
    // The end is noticed one frame after the alpha reaches its last value, so these frames let the
    // app take the overlay down.
    app.RunFrames(2);
}

// The change in alpha is cut to a whole number: half of 255 is 127.5, taken as 127. That gives 255
// - 127 = 128, 0 + 127 = 127 and 200 - 127 = 73. The dim mode would end at 200 - 255, below zero,
// and is held at 0.
INSTANTIATE_TEST_SUITE_P(Modes, ShadowSceneWidgetAlpha,
                         ::testing::Values(AlphaCase{"FadeIn", 0, 255, 128, 0},
                                           AlphaCase{"FadeOut", 1, 0, 127, 255},
                                           AlphaCase{"Dim", 2, 200, 73, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShadowSceneWidget, EndsOnceAfterDelayAndDurationAndGoesAway) {
    OverlayApp app;
    g_callbacks = 0;
    auto* shadow =
        new Tide::ShadowSceneWidget(Tide::ShadowSceneWidget::kFadeOut, nullptr, &CountCallback, 600, 100);
    // 10 frames of delay and 60 of fading; the end is seen on the frame after.
    app.RunFrames(70);
    EXPECT_EQ(g_callbacks, 0);
    ASSERT_TRUE(app.GetWidgetManager()->HasWidget(shadow));
    EXPECT_FALSE(shadow->IsDone());
    app.RunFrames(1);
    EXPECT_EQ(g_callbacks, 1);
    // The overlay has been freed by now, so the manager's list is searched instead of using the
    // pointer.
    EXPECT_TRUE(app.Screens<Tide::ShadowSceneWidget>().empty());
    app.RunFrames(5);
    EXPECT_EQ(g_callbacks, 1);
}

TEST(ShadowSceneWidget, ResizedWindowStaysCoveredDuringTheFade) {
    OverlayApp app;
    auto* shadow = new Tide::ShadowSceneWidget(Tide::ShadowSceneWidget::kFadeIn, nullptr, nullptr, 600, 100);
    app.RunFrames(3);
    app.SetWindowSize(1280, 720);
    app.RunFrames(1);
    EXPECT_EQ(shadow->mX, 0);
    EXPECT_EQ(shadow->mY, 0);
    EXPECT_EQ(shadow->mWidth, 1280);
    EXPECT_EQ(shadow->mHeight, 720);
}

// The scene is a local made after the app, so it is destroyed first. The overlay that was given
// its address has already gone on frame 71.
TEST(ShadowSceneWidget, FadeOutMarksItsSceneClosingWhenItEndsThenCallsBack) {
    OverlayApp app;
    g_callbacks = 0;
    Tide::QuenScene scene(&app);
    new Tide::ShadowSceneWidget(Tide::ShadowSceneWidget::kFadeOut, &scene, &CountCallback, 600, 100);
    app.RunFrames(70);
    EXPECT_FALSE(scene.IsClosing());
    app.RunFrames(1);
    EXPECT_TRUE(scene.IsClosing());
    EXPECT_EQ(g_callbacks, 1);
}

TEST(ShadowSceneWidget, FadeInLeavesItsSceneOpen) {
    OverlayApp app;
    Tide::QuenScene scene(&app);
    new Tide::ShadowSceneWidget(Tide::ShadowSceneWidget::kFadeIn, &scene, nullptr, 600, 100);
    // 10 frames of delay, 60 of fading and one to notice the end make 71, so 80 leaves a margin.
    app.RunFrames(80);
    EXPECT_TRUE(app.Screens<Tide::ShadowSceneWidget>().empty());
    EXPECT_FALSE(scene.IsClosing());
}

TEST(ShadowSceneWidget, FadeOfNoLengthEndsOnTheFirstFrameAfterItsDelay) {
    OverlayApp app;
    auto* shadow = new Tide::ShadowSceneWidget(Tide::ShadowSceneWidget::kFadeIn, nullptr, nullptr, 0, 0);
    // With no duration the fade-in begins at its final alpha of 0, not at 255.
    EXPECT_EQ(shadow->GetAlpha(), 0);
    app.RunFrames(1);
    EXPECT_TRUE(app.Screens<Tide::ShadowSceneWidget>().empty());
}

// Records the fills the overlay draws.
class FillRecorder : public Tide::Graphics {
public:
    void PushState() override { calls.push_back("push"); }
    void PopState() override { calls.push_back("pop"); }
    void SetColor(const Tide::Color& c) override {
        calls.push_back("colour " + std::to_string(c.r) + " " + std::to_string(c.g) + " " +
                        std::to_string(c.b) + " " + std::to_string(c.a));
    }
    void FillRect(int x, int y, int w, int h) override {
        calls.push_back("rect " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) +
                        " " + std::to_string(h));
    }
    void FillPolygon(const int* points, int count) override {
        std::string line = "polygon";
        // The points are x, y pairs, so a triangle with a count of 3 gives six numbers.
        for (int i = 0; i < 2 * count; ++i)
            line += " " + std::to_string(points[i]);
        calls.push_back(line);
    }
    std::vector<std::string> calls;
};

// The veil over an 800 x 600 window, drawn after `frames` frames of 10 ms past its delay.
struct VeilCase {
    const char* name;
    int mode;
    int frames;
    std::vector<std::string> calls;
};

void PrintTo(const VeilCase& c, std::ostream* os) {
    *os << c.name;
}

class ShadowSceneWidgetDraw : public ::testing::TestWithParam<VeilCase> {};

TEST_P(ShadowSceneWidgetDraw, FillsTheWindowAndShowsTheVeilsSign) {
    OverlayApp app;
    const VeilCase& c = GetParam();
    auto* shadow = new Tide::ShadowSceneWidget(c.mode, nullptr, nullptr, 400, 100);
    for (int i = 0; i < 10 + c.frames; ++i)
        shadow->UpdateF(1.0f);
    FillRecorder g;
    shadow->Draw(g);
    EXPECT_EQ(g.calls, c.calls);
    // The case with no frames past the delay still needs 41 to finish, so 60 is enough for every
    // case.
    app.RunFrames(60);
}

// The calls are compared in order, so the fill must come before the sign and both must lie between
// push and pop. The bars span 340 to 390 and 410 to 460, 10 either side of the middle at 400, and
// 225 to 375 around 300. The triangle's left corners lie 131 / 2 = 65 above and below 300, at 235
// and 365.
INSTANTIATE_TEST_SUITE_P(
    Modes, ShadowSceneWidgetDraw,
    ::testing::Values(
        VeilCase{"FadeOutStart", 1, 0, {"push", "colour 0 0 0 0", "rect 0 0 800 600", "pop"}},
        VeilCase{"FadeInHalfway", 0, 20, {"push", "colour 0 0 0 128", "rect 0 0 800 600", "pop"}},
        // No time yet: two grey bars 50 x 150 either side of the middle.
        VeilCase{"PauseSign",
                 2,
                 0,
                 {"push", "colour 0 0 0 200", "rect 0 0 800 600", "colour 200 200 200 100",
                  "rect 340 225 50 150", "rect 410 225 50 150", "pop"}},
        // A quarter through: alpha 200 - 63 = 137, the triangle's side int((2 - 137 / 200) x 100) = 131.
        VeilCase{"PlayTriangle",
                 2,
                 10,
                 {"push", "colour 0 0 0 137", "rect 0 0 800 600", "colour 255 255 255 137",
                  "polygon 325 235 486 300 325 365", "pop"}},
        // Cleared: nothing but a transparent fill.
        VeilCase{"VeilCleared", 2, 40, {"push", "colour 0 0 0 0", "rect 0 0 800 600", "pop"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
