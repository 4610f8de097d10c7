#include "scenes/ShadowSceneWidget.h"

#include "tests/support/GameTestApp.h"

#include <gtest/gtest.h>

#include <ostream>

using testsupport::GameTestApp;
using testsupport::GameTree;

namespace {

int g_callbacks = 0;
void CountCallback() {
    ++g_callbacks;
}

TEST(ShadowSceneWidget, AddsItselfOverTheWholeWindow) {
    GameTree tree;
    GameTestApp app;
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

void PrintTo(const AlphaCase& c, std::ostream* os) {
    *os << c.name;
}

class ShadowSceneWidgetAlpha : public ::testing::TestWithParam<AlphaCase> {};

TEST_P(ShadowSceneWidgetAlpha, FollowsTheMode) {
    GameTree tree;
    GameTestApp app;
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
    app.RunFrames(2);
}

INSTANTIATE_TEST_SUITE_P(Modes, ShadowSceneWidgetAlpha,
                         ::testing::Values(AlphaCase{"FadeIn", 0, 255, 128, 0},
                                           AlphaCase{"FadeOut", 1, 0, 127, 255},
                                           AlphaCase{"Dim", 2, 200, 73, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShadowSceneWidget, EndsOnceAfterDelayAndDurationAndGoesAway) {
    GameTree tree;
    GameTestApp app;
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
    EXPECT_TRUE(app.Screens<Tide::ShadowSceneWidget>().empty());
    app.RunFrames(5);
    EXPECT_EQ(g_callbacks, 1);
}

} // namespace
