// Light maps: the random pulses and the regular fades on the object clock, pausing and resuming,
// and the light map of a scene-file node. Durations come from the seeded program-wide rand.
#include "scenes/SceneLightMap.h"

#include "framework/RandomFloat.h"
#include "platform/WinRand.h"
#include "scenes/SceneNodeRecord.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/TestObjScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Tide;
using testsupport::TestObjScene;

namespace {

constexpr unsigned kSeed = 20240521;

class SceneLightMapTest : public ::testing::Test {
protected:
    void SetUp() override { platform::WinRand::seed(kSeed); }

    // One 10 ms step of the game clock.
    void Tick(SceneLightMap* light) {
        scene.gameClock += 0.01f;
        light->Update(scene.gameClock);
        light->UpdateActions(1.0f);
    }
    // Steps until the phase flips (or `limit` steps), noting the alpha range on the way; the steps
    // taken.
    int RunPhase(SceneLightMap* light, int limit, int& lowest, int& highest) {
        const bool phase = light->GetPhase();
        lowest = 255;
        highest = 0;
        for (int step = 1; step <= limit; ++step) {
            Tick(light);
            if (light->GetPhase() != phase) return step;
            lowest = std::min(lowest, int(light->GetColor().a));
            highest = std::max(highest, int(light->GetColor().a));
        }
        return limit + 1;
    }

    testsupport::RecordingMessageBoxSink boxes;
    TestObjScene scene;
};

// The number of 10 ms steps a timer of `seconds` takes to fall due.
int LightMapSteps(float seconds) {
    return int(std::ceil(seconds / 0.01f - 0.001f));
}

} // namespace

// ---- Random pulses ----

TEST_F(SceneLightMapTest, ANewLightMapPulsesTowardItsHighLevelThenFlickersTowardItsLowLevel) {
    auto* light = scene.Make<SceneLightMap>();
    EXPECT_EQ(light->GetColor().a, 20);
    EXPECT_TRUE(light->mAdditive);
    EXPECT_EQ(light->GetName(), L"LightMap");
    EXPECT_FALSE(light->IsRegular());
    // The durations the cycle will draw, in order: the slow pulse of the start, its length, the
    // flicker's length, the next slow pulse's frequency and length.
    platform::WinRand::seed(kSeed);
    RandomFloat(0.2f, 0.3f);
    const float slow = RandomFloat(4.0f, 12.0f);
    const float fast = RandomFloat(0.2f, 0.4f);
    platform::WinRand::seed(kSeed);

    light->AddToRender(0);
    EXPECT_EQ(light->GetColor().a, 20);
    EXPECT_TRUE(light->IsPulsing());
    EXPECT_FALSE(light->GetPhase());
    int lowest = 0, highest = 0;
    const int slowSteps = RunPhase(light, 1300, lowest, highest);
    EXPECT_GE(slow, 4.0f);
    EXPECT_LE(slow, 12.0f);
    EXPECT_NEAR(slowSteps, LightMapSteps(slow), 1);
    EXPECT_GE(highest, 29);
    EXPECT_LE(highest, 30);

    // Then the fast flicker toward 8.
    EXPECT_TRUE(light->GetPhase());
    EXPECT_TRUE(light->IsPulsing());
    const int fastSteps = RunPhase(light, 100, lowest, highest);
    EXPECT_NEAR(fastSteps, LightMapSteps(fast), 1);
    EXPECT_GE(fast, 0.2f);
    EXPECT_LE(fast, 0.4f);
    EXPECT_LE(highest, 8);

    // And the slow pulse again.
    EXPECT_FALSE(light->GetPhase());
    EXPECT_EQ(light->PendingTimers(), 1u);
    EXPECT_TRUE(boxes.boxes.empty());
}

// ---- Regular fades ----

TEST_F(SceneLightMapTest, ARegularFlickerFadesToItsTwoLevelsInTurnsEachFadeTakingTheMinimumPlusTheExtra) {
    auto* light = scene.Make<SceneLightMap>();
    light->SetRegularFlicker(255, 150, 2.0f, 0.5f);
    EXPECT_EQ(light->GetColor().a, 255);
    EXPECT_TRUE(light->IsRegular());
    EXPECT_EQ(light->GetHighLevel(), 255);
    EXPECT_EQ(light->GetMinTime(), 2.0f);
    EXPECT_EQ(light->GetExtraTime(), 0.5f);
    platform::WinRand::seed(kSeed);
    float durations[4];
    for (float& d : durations)
        d = 2.0f + RandomFloat(0.0f, 0.5f);
    platform::WinRand::seed(kSeed);

    light->AddToRender(0);
    // Phase by phase: the fade's target and its length.
    const int targets[4] = {255, 150, 255, 150};
    for (int i = 0; i < 4; ++i) {
        EXPECT_GE(durations[i], 2.0f);
        EXPECT_LE(durations[i], 2.5f);
        int lowest = 0, highest = 0;
        const int steps = RunPhase(light, 300, lowest, highest);
        EXPECT_NEAR(steps, LightMapSteps(durations[i]), 1) << "phase " << i;
        // The next fade starts where this one ended, within a step of its target.
        EXPECT_NEAR(light->GetColor().a, targets[i], 2) << "phase " << i;
        if (targets[i] == 150) {
            EXPECT_GT(highest, 150) << "phase " << i;
        } // a fade, not a jump
    }
    EXPECT_FALSE(light->IsPulsing());
}

// ---- Pausing ----

TEST_F(SceneLightMapTest, ResumeAfterPauseGoesOnATenthOfASecondLaterWithThePhaseItHad) {
    auto* light = scene.Make<SceneLightMap>();
    light->AddToRender(0);
    int lowest = 0, highest = 0;
    RunPhase(light, 1300, lowest, highest);
    ASSERT_TRUE(light->GetPhase());

    light->Pause();
    EXPECT_TRUE(light->IsPaused());
    EXPECT_FALSE(light->IsPulsing());
    const int alpha = light->GetColor().a;
    // The pending step falls due and does nothing: the cycle stands.
    for (int i = 0; i < 200; ++i)
        Tick(light);
    EXPECT_TRUE(light->GetPhase());
    EXPECT_EQ(light->GetColor().a, alpha);
    EXPECT_EQ(light->PendingTimers(), 0u);

    light->Resume();
    EXPECT_FALSE(light->IsPaused());
    for (int i = 0; i < LightMapSteps(SceneLightMap::kResumeDelay) - 2; ++i)
        Tick(light);
    EXPECT_TRUE(light->GetPhase());
    for (int i = 0; i < 3; ++i)
        Tick(light);
    // The slow pulse that was due.
    EXPECT_FALSE(light->GetPhase());
    EXPECT_TRUE(light->IsPulsing());
}

TEST_F(SceneLightMapTest, ResumingALightMapThatRunsKeepsOneCycle) {
    auto* light = scene.Make<SceneLightMap>();
    light->SetRegularFlicker(200, 100, 1.0f, 0.0f);
    light->AddToRender(0);
    // Shown twice, and paused and resumed before its step fell due.
    light->Resume();
    light->Resume();
    light->Pause();
    light->Resume();
    Tick(light);
    EXPECT_EQ(light->PendingTimers(), 1u);
    // One flip per second, not more.
    int flips = 0;
    bool phase = light->GetPhase();
    for (int i = 0; i < 350; ++i) {
        Tick(light);
        if (light->GetPhase() != phase) ++flips;
        phase = light->GetPhase();
    }
    EXPECT_EQ(flips, 4); // after 0.1 s, then 1.1, 2.1 and 3.1 s
}

TEST_F(SceneLightMapTest, QueuedTwiceALightMapRunsOneCycle) {
    for (bool regular : {false, true}) {
        auto* light = scene.Make<SceneLightMap>();
        if (regular) light->SetRegularFlicker(200, 100, 0.5f, 0.0f);
        light->AddToRender(0);
        light->AddToRender(4);
        Tick(light);
        EXPECT_EQ(light->PendingTimers(), 1u) << regular;
    }
}

TEST_F(SceneLightMapTest, APausedRandomLightMapPulsesOnceAndNeverFlickers) {
    auto* light = scene.Make<SceneLightMap>();
    light->SetLevels(90, 10, true);
    light->AddToRender(0);
    int lowest = 0, highest = 0;
    const int steps = RunPhase(light, 1500, lowest, highest);
    EXPECT_EQ(steps, 1501);
    EXPECT_FALSE(light->GetPhase());
    EXPECT_GE(highest, 88);
}

// ---- Scene-file nodes ----

TEST_F(SceneLightMapTest, ANodeOfTypeLm2FlickersRegularlyAndAnyOtherTypeByRandomLevels) {
    struct Case {
        const char* type;
        int baseAlpha, flickedAlpha;
        bool paused;
        bool regular;
        int high, low;
    };
    for (const Case& c :
         {Case{"lm2", 240, 30, false, true, 240, 30}, Case{"lm1", 200, 12, true, false, 200, 12},
          Case{"LM2", 300, -1, false, false, 44, 255}}) {
        SceneNodeRecord node;
        node.nodeType = "LightMap";
        node.lightMapType = c.type;
        node.baseAlpha = c.baseAlpha;
        node.flickedAlpha = c.flickedAlpha;
        node.lightMapPaused = c.paused;
        node.flickerTime = 1.5f;
        node.tickTime = 0.25f;
        node.additive = false;
        node.x = 10.0f;
        node.y = 20.0f;
        node.width = 30.0f;
        node.height = 40.0f;
        node.layer = 5;
        node.rotation = 15.0f;
        SceneLightMap* light = SceneLightMap::CreateFromNode(&scene, node);
        scene.owned.push_back(light);
        EXPECT_EQ(light->IsRegular(), c.regular) << c.type;
        EXPECT_EQ(light->GetHighLevel(), c.high) << c.type;
        EXPECT_EQ(light->GetLowLevel(), c.low) << c.type;
        EXPECT_EQ(light->IsPaused(), c.paused) << c.type;
        EXPECT_EQ(light->GetMinTime(), c.regular ? 1.5f : 0.0f) << c.type;
        EXPECT_EQ(light->GetExtraTime(), c.regular ? 0.25f : 0.0f) << c.type;
        EXPECT_EQ(light->GetColor().a, c.regular ? c.high : 20) << c.type;
        EXPECT_FALSE(light->mAdditive) << c.type;
        EXPECT_EQ(light->GetX(), 10.0f);
        EXPECT_EQ(light->GetY(), 20.0f);
        EXPECT_EQ(light->GetWidth(), 30.0f);
        EXPECT_EQ(light->GetHeight(), 40.0f);
        EXPECT_EQ(light->GetLayer(), 5);
        EXPECT_EQ(light->GetRotation(), 15.0f);
    }
}
