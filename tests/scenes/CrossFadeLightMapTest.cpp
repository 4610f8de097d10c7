// Cross-fade light maps: two images faded against each other on the interface clock, with phase
// times from the seeded Mersenne Twister, and the cross-fade of a scene-file node.
#include "scenes/CrossFadeLightMap.h"

#include "core/MTRand.h"
#include "framework/AnimSprite.h"
#include "platform/FileSystem.h"
#include "scenes/HoGameScene.h"
#include "scenes/SceneFileWriter.h"
#include "scenes/SceneNodeRecord.h"
#include "tests/support/RecordingGameApp.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestObjScene.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Tide;
using testsupport::TestObjScene;

namespace {

// Both the forecast of the phase times and the cross-fade under test start from this one seed, so
// the random times are known before the run.
constexpr uint32_t kCrossFadeSeed = 4357;

// Tests step the clock by hand and compare alphas shortly before and after each phase change. The
// phase lengths come from PhaseTimes, which replays the generator in advance.
class CrossFadeLightMapTest : public ::testing::Test {
protected:
    void SetUp() override { MTRand::SetSeed(kCrossFadeSeed); }

    // The phase times the cross-fade will draw between `min` and `max`, in order.
    static std::vector<float> PhaseTimes(float min, float max, int count) {
        // Seeded before the forecast so it starts at the first number, and again after it so the
        // cross-fade draws the same numbers. Nothing else may draw from MTRand in between, or the
        // forecast no longer fits.
        MTRand::SetSeed(kCrossFadeSeed);
        std::vector<float> out;
        for (int i = 0; i < count; ++i)
            out.push_back(min + (max - min) * (float(MTRand::Next()) / 2147483647.0f));
        MTRand::SetSeed(kCrossFadeSeed);
        return out;
    }
    // One 10 ms step of the interface clock only (the game clock stands, as in a paused scene).
    void Tick() {
        // The clock moves first, so the objects see the new time in this same step. The cross-fade
        // is updated ahead of its images, and it must exist by now because the loop calls it
        // without a null check.
        scene.guiClock += 0.01f;
        for (BaseGameObj* obj : {static_cast<BaseGameObj*>(crossFade), a, b}) {
            obj->Update(obj->GetTime());
            obj->UpdateActions(1.0f);
        }
    }
    void Run(float seconds) {
        // Rounded, not truncated: a float quotient just under 5 for 0.05 s would otherwise lose a
        // whole step.
        for (int i = 0; i < int(std::lround(seconds / 0.01f)); ++i)
            Tick();
    }
    int AlphaA() const { return a->GetColor().a; }
    int AlphaB() const { return b->GetColor().a; }

    testsupport::RecordingMessageBoxSink boxes;
    // Declared ahead of the images because their initializers call Make on it, and after the
    // message box sink so that the sink outlives it.
    TestObjScene scene;
    BaseGameObj* a = scene.Make<BaseGameObj>();
    BaseGameObj* b = scene.Make<BaseGameObj>();
    CrossFadeLightMap* crossFade = nullptr;
};

} // namespace

TEST_F(CrossFadeLightMapTest, StartWithStartAlphasFadesAUpAndBDownOverThePhaseThenBack) {
    for (BaseGameObj* obj : {a, b})
        obj->AddToRender(0);
    // Must come before the cross-fade is made and started, since it leaves the generator freshly
    // seeded for it.
    const std::vector<float> times = PhaseTimes(1.0f, 2.0f, 3);
    crossFade = scene.Make<CrossFadeLightMap>(a, b, 1.0f, 2.0f);
    crossFade->AddToRender(0);
    EXPECT_EQ(crossFade->GetMinA(), 150);
    EXPECT_EQ(crossFade->GetMaxB(), 255);
    // The images move onto the interface clock with it.
    EXPECT_TRUE(a->mUsesGuiClock);
    EXPECT_TRUE(b->mUsesGuiClock);

    crossFade->Start(true);
    EXPECT_EQ(AlphaA(), 150);
    EXPECT_EQ(AlphaB(), 255);
    // Halfway through the first phase both are on their way.
    Run(times[0] / 2.0f);
    // Midway between 150 and 255 is about 202; the bounds leave room for the step size.
    EXPECT_GT(AlphaA(), 180);
    EXPECT_LT(AlphaA(), 225);
    EXPECT_GT(AlphaB(), 180);
    EXPECT_LT(AlphaB(), 225);
    // Just before the phase ends they have nearly swapped.
    Run(times[0] / 2.0f - 0.02f);
    EXPECT_GE(AlphaA(), 250);
    EXPECT_LE(AlphaB(), 155);
    // The second phase turns them back over its own time.
    Run(0.04f);
    // The runs so far add up to 0.04 s before the end of the second phase, so the images are
    // nearly back but the third phase has not begun.
    Run(times[1] - 0.06f);
    EXPECT_LE(AlphaA(), 155);
    EXPECT_GE(AlphaB(), 250);
    EXPECT_EQ(crossFade->PendingTimers(), 1u);
}

TEST_F(CrossFadeLightMapTest, InTheInstantModeEachPhaseSwitchesBothAlphasAtOnceAndWaits) {
    const std::vector<float> times = PhaseTimes(0.5f, 0.8f, 3);
    crossFade = scene.Make<CrossFadeLightMap>();
    crossFade->AddToRender(0);
    crossFade->SetParams(10, 200, 20, 220, 0.5f, 0.8f);
    crossFade->SetInstant(true);
    crossFade->SetImageA(a);
    crossFade->SetImageB(b);
    crossFade->Start(false);
    // The first phase's values apply at once, with A at its top and B at its bottom, and then hold
    // for times[0].
    EXPECT_EQ(AlphaA(), 200);
    EXPECT_EQ(AlphaB(), 20);
    Run(times[0] - 0.03f);
    EXPECT_EQ(AlphaA(), 200);
    EXPECT_EQ(AlphaB(), 20);
    // From 0.03 s before the switch to 0.02 s after it.
    Run(0.05f);
    EXPECT_EQ(AlphaA(), 10);
    EXPECT_EQ(AlphaB(), 220);
    Run(times[1] - 0.05f);
    EXPECT_EQ(AlphaA(), 10);
    Run(0.05f);
    EXPECT_EQ(AlphaA(), 200);
    EXPECT_EQ(AlphaB(), 20);
}

TEST_F(CrossFadeLightMapTest, StartAndFadeOutWithOnlyOneImageDoNothing) {
    for (bool imageA : {true, false}) {
        crossFade = scene.Make<CrossFadeLightMap>();
        crossFade->AddToRender(0);
        crossFade->SetParams(0, 100, 0, 100, 0.1f, 0.1f);
        if (imageA)
            crossFade->SetImageA(a);
        else
            crossFade->SetImageB(b);
        // 77 is neither end of the 0 to 100 range nor the zero of a fade-out, so a stray write to
        // either image would show.
        a->SetAlpha(77);
        b->SetAlpha(77);
        crossFade->Start(true);
        crossFade->FadeOut(0.0f);
        EXPECT_EQ(AlphaA(), 77);
        EXPECT_EQ(AlphaB(), 77);
        EXPECT_EQ(crossFade->PendingTimers(), 0u);
        // Phase steps from outside find no pair either.
        crossFade->OnTimer(CrossFadeLightMap::kTimerPhaseA);
        EXPECT_EQ(AlphaA(), 77);
        EXPECT_EQ(crossFade->PendingTimers(), 0u);
    }
}

TEST_F(CrossFadeLightMapTest, FadeOutTakesBothImagesToZeroAndEndsThePhases) {
    crossFade = scene.Make<CrossFadeLightMap>();
    crossFade->AddToRender(0);
    crossFade->SetParams(100, 200, 100, 200, 0.3f, 0.3f);
    crossFade->Link(a, b);
    Run(0.5f);
    crossFade->FadeOut(0.2f);
    Run(0.25f);
    EXPECT_EQ(AlphaA(), 0);
    EXPECT_EQ(AlphaB(), 0);
    EXPECT_EQ(crossFade->PendingTimers(), 0u);
    // Longer than three phases of 0.3 s, so a timer that survived the fade-out would have lit the
    // images again.
    Run(1.0f);
    EXPECT_EQ(AlphaA(), 0);
    EXPECT_EQ(AlphaB(), 0);

    // Linked and started again, it runs one cycle.
    crossFade->Link(a, b);
    crossFade->Start(true);
    Tick();
    EXPECT_EQ(crossFade->PendingTimers(), 1u);

    // StopTimers alone keeps the alphas where they are.
    crossFade->Start(false);
    crossFade->StopTimers();
    // A phase lasts 0.3 s here, so a timer still alive would start further phases within this
    // second.
    Run(1.0f);
    EXPECT_EQ(crossFade->PendingTimers(), 0u);
    EXPECT_EQ(AlphaA(), 200);
    EXPECT_EQ(AlphaB(), 100);
}

TEST_F(CrossFadeLightMapTest, ANodeGivesItsRangesCutToBytesItsTimesAndTheInstantFlagAndNothingElse) {
    SceneNodeRecord node;
    node.nodeType = "CrossFadeObj";
    // The expected bytes drop the fraction and keep the low eight bits: 150.9 gives 150, 300 gives
    // 300 - 256 = 44, and -1.5 becomes -1 and then 255. 1e20 fits no int and is expected as 0.
    node.minAlpha1 = 150.9f;
    node.maxAlpha1 = 300.0f;
    node.minAlpha2 = -1.5f;
    node.maxAlpha2 = 1e20f;
    // The minimum is above the maximum on purpose: both are kept as given, neither swapped nor
    // clamped.
    node.minTime = 1.3f;
    node.maxTime = 0.5f;
    node.instantMode = true;
    node.x = 300.0f;
    node.y = 200.0f;
    node.width = 40.0f;
    node.layer = 9;
    crossFade = CrossFadeLightMap::CreateFromNode(&scene, node);
    // This object was not made through scene.Make, so it is added to the scene's owned list by
    // hand.
    scene.owned.push_back(crossFade);
    EXPECT_EQ(crossFade->GetMinA(), 150);
    EXPECT_EQ(crossFade->GetMaxA(), 44);
    EXPECT_EQ(crossFade->GetMinB(), 255);
    EXPECT_EQ(crossFade->GetMaxB(), 0);
    EXPECT_EQ(crossFade->GetMinTime(), 1.3f);
    EXPECT_EQ(crossFade->GetMaxTime(), 0.5f);
    EXPECT_TRUE(crossFade->IsInstant());
    EXPECT_EQ(crossFade->GetX(), 0.0f);
    EXPECT_EQ(crossFade->GetY(), 0.0f);
    EXPECT_EQ(crossFade->GetWidth(), 50.0f);
    EXPECT_EQ(crossFade->GetLayer(), 0);
    EXPECT_TRUE(crossFade->mUsesGuiClock);
    EXPECT_EQ(crossFade->GetImageA(), nullptr);
}

// ---- In a loaded scene ----

namespace {

SceneNodeRecord Named(const std::string& type, const std::string& name) {
    SceneNodeRecord node;
    node.nodeType = type;
    node.objectName = name;
    return node;
}

} // namespace

TEST(CrossFadeLightMapSceneTest, ALoadedCrossFadeDrivesItsTwoImagesAndGoesOnWhileTheSceneIsPaused) {
    testsupport::TempDir tree;
    testsupport::ScopedCurrentDir cwd{tree.path()};
    testsupport::RecordingMessageBoxSink boxes;
    testsupport::RecordingGameApp game;
    MTRand::SetSeed(kCrossFadeSeed);
    SceneNodeRecord glow = Named("CrossFadeObj", "glow");
    glow.minAlpha1 = 10.0f;
    glow.maxAlpha1 = 200.0f;
    glow.minAlpha2 = 20.0f;
    glow.maxAlpha2 = 220.0f;
    // Equal times fix every phase at 0.5 s whatever the generator draws.
    glow.minTime = 0.5f;
    glow.maxTime = 0.5f;
    // The two images are tied to the cross-fade by name alone: its own name followed by -1_sm and
    // -2_sm.
    tree.write("Res/Scenes/Hall/scene_base.btl",
               SceneFileWriter::SceneFileBytes({Named("", "glow-1_sm"), Named("", "glow-2_sm"), glow}));
    platform::FileSystem::clearCache();
    HoGameScene scene(nullptr, "SCENE_NONE");
    scene.LoadScene("Hall");
    auto* crossFade = dynamic_cast<CrossFadeLightMap*>(scene.FindObject("glow"));
    ASSERT_NE(crossFade, nullptr);
    BaseGameObj* first = scene.FindObject("glow-1_sm");
    BaseGameObj* second = scene.FindObject("glow-2_sm");
    EXPECT_EQ(crossFade->GetImageA(), first);
    EXPECT_EQ(crossFade->GetImageB(), second);
    EXPECT_TRUE(first->mUsesGuiClock);
    EXPECT_TRUE(second->mUsesGuiClock);

    // The scene's game clock stands; the light goes on.
    scene.SetPaused(true);
    const auto tick = [&](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            scene.Update();
            scene.UpdateF(1.0f);
        }
    };
    // From full alpha A sinks to the top of its range, B to the bottom of its own.
    tick(48);
    // At 10 ms a tick, 48 ticks are 96% of the phase. A straight fade from 255 gives about 202 for
    // A on its way to 200, and about 29 for B on its way to 20.
    EXPECT_GE(first->GetColor().a, 198);
    EXPECT_LE(first->GetColor().a, 215);
    EXPECT_LE(second->GetColor().a, 40);
    tick(50);
    // After 98 ticks the second phase is 96% done: A is near 18 on its way to 10, B near 212 on
    // its way to 220.
    EXPECT_LE(first->GetColor().a, 20);
    EXPECT_GE(second->GetColor().a, 210);
    // Still zero, so the fades above cannot have been driven by the game clock.
    EXPECT_EQ(scene.GetGameClock(), 0.0);
    scene.FlushPendingObjects();
    for (const auto& box : boxes.boxes)
        ADD_FAILURE() << box.caption << ": " << box.text;
}
