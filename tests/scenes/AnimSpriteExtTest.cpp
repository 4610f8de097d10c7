/*
 * Drives a sprite through simulated time and checks its crop tweens, one-shot animations and timer
 * actions. The fixture owns the clock: its tick helpers advance the game clock by 10 ms, then run
 * the sprite's timers and then its actions, so tests count ticks instead of waiting. A recording
 * listener notes which end events arrived and what the sprite showed at that moment. Many checks
 * sample midway between two expected events, so that rounding of the clock cannot tip them.
 */
#include "scenes/AnimSpriteExt.h"

#include "scenes/AnimSpriteExtListener.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SpriteResources.h"
#include "tests/support/TestObjScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using testsupport::LogCapture;
using testsupport::SpriteResources;
using testsupport::TestObjScene;
using Tide::AnimSpriteExt;

namespace {

// Records each call with the crop the sprite showed at that moment.
class RecordingSpriteListener : public Tide::AnimSpriteExtListener {
public:
    void OnAnimationFinished(AnimSpriteExt* s) override { finished.push_back(s); }
    void OnTweenFinished(AnimSpriteExt* s) override {
        tweens.push_back(s);
        // Reads the left edge whichever edge ended, so the value is meaningful for left tweens
        // alone.
        cropAtTweenEnd.push_back(s->GetCropFraction(AnimSpriteExt::kLeft));
    }
    // Holds plain pointers that are just counted and compared with the sprite under test.
    std::vector<AnimSpriteExt*> finished, tweens;
    std::vector<float> cropAtTweenEnd;
};

class AnimSpriteExtTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test works on resources
    // that failed to parse.
    void SetUp() override { ASSERT_TRUE(res.parsed); }

    // A sprite showing `image`, queued in the world so that its timers run on the game clock.
    AnimSpriteExt* Make(const std::string& image = "wide") {
        auto* s = scene.Make<AnimSpriteExt>();
        s->Place(0, 100.0f, 100.0f, 40.0f, 20.0f);
        s->SetImage(image);
        scene.AddToRender(s, 0);
        s->SetListener(&listener);
        return s;
    }
    // Ticks of 10 ms: the clock moves on, timers and actions run.
    void Tick(AnimSpriteExt* s, int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            // The time is worked out from the tick count instead of adding 0.01 each round, so
            // rounding errors do not pile up over a long test. The clock moves before Update, so
            // the first tick already runs at 0.01 s.
            scene.gameClock = static_cast<float>(++m_ticks) * 0.01f;
            s->Update(scene.gameClock);
            s->UpdateActions(1.0f);
        }
    }
    // Ticks on until the clock reads `seconds`.
    void TickUntil(AnimSpriteExt* s, float seconds) {
        // Takes an absolute time: after a stop at 0.25, asking for 0.75 runs 75 - 25 = 50 ticks.
        // Adding 0.5 rounds to the nearest tick, since a product such as 0.7f * 100 may fall just
        // short of a whole number. A time already passed gives a negative count and runs nothing.
        Tick(s, static_cast<int>(seconds * 100.0f + 0.5f) - m_ticks);
    }

    // Declared ahead of the scene, so it is built before the scene and destroyed after it.
    SpriteResources res;
    TestObjScene scene;
    RecordingSpriteListener listener;
    // Ticks run so far in this test; the clock and TickUntil both derive from it, so the clock
    // should be moved through Tick alone.
    int m_ticks = 0;
};

// ---- Crop tweens ----

TEST_F(AnimSpriteExtTest, TweenOfNoLengthEndsOnTheFirstTickAndTellsTheListenerBeforeTheTargetShows) {
    AnimSpriteExt* s = Make();
    s->CropToLeft(0.0f);
    // The first argument is the duration in seconds, the second the fraction to end at.
    s->StartCropLeftTween(0.0f, 1.0f);
    // Even a tween of length 0 waits for a tick; starting it neither applies the target nor calls
    // the listener.
    EXPECT_TRUE(s->IsTweenRunning(AnimSpriteExt::kLeft));
    Tick(s);
    ASSERT_EQ(listener.tweens.size(), 1u);
    EXPECT_EQ(listener.tweens.front(), s);
    EXPECT_FLOAT_EQ(listener.cropAtTweenEnd.front(), 0.0f) << "told before the final value is applied";
    EXPECT_FLOAT_EQ(s->GetCropFraction(AnimSpriteExt::kLeft), 1.0f);
    EXPECT_FALSE(s->IsTweenRunning(AnimSpriteExt::kLeft));
    Tick(s, 5);
    EXPECT_EQ(listener.tweens.size(), 1u) << "a finished tween tells once";
}

struct EdgeCase {
    const char* name;
    AnimSpriteExt::Edge edge;
};

// Adds a parameter to the existing fixture, so the sprite and clock helpers serve here as well.
class AnimSpriteExtEdges : public AnimSpriteExtTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(AnimSpriteExtEdges, HidesFromTheEdgeOverTheDuration) {
    AnimSpriteExt* s = Make();
    const AnimSpriteExt::Edge edge = GetParam().edge;
    // The fraction is the part still shown: 1 is the whole picture and 0 is nothing.
    EXPECT_FLOAT_EQ(s->GetCropFraction(edge), 1.0f) << "an uncropped sprite shows everything";
    s->StartCropTween(edge, 1.0f, 0.0f);
    EXPECT_TRUE(s->IsCropped());
    // Half of the one second has passed. The tolerance of 0.011 is a little more than one column
    // of 101, which is about 0.0099.
    Tick(s, 50);
    // Left, right and top cuts snap to whole pixels of the 101 x 2 picture.
    EXPECT_NEAR(s->GetCropFraction(edge), 0.5f, 0.011f);
    EXPECT_TRUE(listener.tweens.empty());
    // Brings the clock to 1.01 s, one tick past the end, so the result does not depend on how 1.00
    // s is rounded.
    Tick(s, 51);
    EXPECT_NEAR(s->GetCropFraction(edge), 0.0f, 0.001f);
    EXPECT_EQ(listener.tweens.size(), 1u);
    // Counts with an int because an enum cannot be incremented, and casts back for the call.
    for (int other = 0; other < AnimSpriteExt::kEdgeCount; ++other)
        if (other != edge) {
            EXPECT_FALSE(s->IsTweenRunning(static_cast<AnimSpriteExt::Edge>(other)));
        }
}

INSTANTIATE_TEST_SUITE_P(Edges, AnimSpriteExtEdges,
                         ::testing::Values(EdgeCase{"Right", AnimSpriteExt::kRight},
                                           EdgeCase{"Left", AnimSpriteExt::kLeft},
                                           EdgeCase{"Bottom", AnimSpriteExt::kBottom},
                                           EdgeCase{"Top", AnimSpriteExt::kTop}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimSpriteExtTest, RestartingARunningTweenStartsOverFromWhereItStands) {
    AnimSpriteExt* s = Make();
    s->CropToLeft(0.0f);
    s->StartCropLeftTween(1.0f, 1.0f);
    Tick(s, 40);
    // Kept as measured, since pixel snapping may put it slightly off 0.4; the later expectation
    // builds on this value.
    const float reached = s->GetCropFraction(AnimSpriteExt::kLeft);
    EXPECT_NEAR(reached, 0.4f, 0.011f);
    s->StartCropLeftTween(1.0f, 0.0f);
    Tick(s, 50);
    // The new tween gets its full second again: half of it takes about 0.4 down to about 0.2.
    // Starting from the old target of 1 would give 0.5.
    EXPECT_NEAR(s->GetCropFraction(AnimSpriteExt::kLeft), reached / 2.0f, 0.011f);
    // The replaced tween is dropped without an end event, and the new one is still running.
    EXPECT_TRUE(listener.tweens.empty());
}

TEST_F(AnimSpriteExtTest, WithoutListenerTweensAndAnimationsEndQuietly) {
    AnimSpriteExt* s = Make("grid");
    s->SetListener(nullptr);
    s->StartCropTopTween(0.05f, 0.5f);
    s->PlayAnimation(L"walk", true);
    // 0.6 s outlasts both the tween of 0.05 s and the walk, whose four frames at 8 fps take 0.5 s.
    Tick(s, 60);
    EXPECT_FALSE(s->IsTweenRunning(AnimSpriteExt::kTop));
    EXPECT_FALSE(s->IsAnimating());
    EXPECT_TRUE(listener.tweens.empty());
    EXPECT_TRUE(listener.finished.empty());
}

TEST_F(AnimSpriteExtTest, OneShotAnimationEndTellsTheListenerOnce) {
    AnimSpriteExt* s = Make("grid");
    s->PlayAnimation(L"walk", true); // four frames at 8 fps
    // Stops at 0.49 s, one tick before the 0.5 s the four frames need; the next two ticks reach
    // 0.51 s.
    Tick(s, 49);
    EXPECT_TRUE(listener.finished.empty());
    Tick(s, 2);
    ASSERT_EQ(listener.finished.size(), 1u);
    EXPECT_EQ(listener.finished.front(), s);
    Tick(s, 20);
    EXPECT_EQ(listener.finished.size(), 1u);
}

// ---- Timer actions ----

struct TimerCase {
    const char* name;
    int id;
    const char* parameters;
    // Checks the sprite after the timer fell due and one more second of actions ran.
    std::function<void(const AnimSpriteExt&)> check;
};

void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << c.name;
}

class AnimSpriteExtTimers : public AnimSpriteExtTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(AnimSpriteExtTimers, PerformTheirActionWhenDue) {
    const TimerCase& c = GetParam();
    AnimSpriteExt* s = Make("big"); // 3 x 3 cels
    // The Show case starts hidden and the others visible, so that showing and hiding are real
    // changes.
    s->SetVisible(c.id != AnimSpriteExt::kTimerShow);
    s->SetTimer(0.2f, c.id, c.parameters);
    // Stops at 0.19 s, just before the timer falls due at 0.2 s.
    Tick(s, 19);
    // Nothing has happened yet: the sprite is as it was made.
    EXPECT_EQ(s->GetCel(), 0);
    EXPECT_FLOAT_EQ(s->GetX(), 100.0f);
    EXPECT_FLOAT_EQ(s->GetWidth(), 40.0f);
    EXPECT_EQ(s->GetColor().a, 255);
    // Reaches 1.20 s, leaving a full second after the due time for the fade and resize, which take
    // half a second.
    Tick(s, 101);
    c.check(*s);
}

// The ids are plain numbers, while the test compares with kTimerShow to choose the starting
// visibility, so the two must agree. Fade takes an alpha and seconds, Move a position, Size a
// width, height and seconds. Parameters that are incomplete or unreadable must change nothing.
const TimerCase kTimerCases[] = {
    {"SetCel", -8000, "7", [](const AnimSpriteExt& s) { EXPECT_EQ(s.GetCel(), 7); }},
    {"Show", -7999, "", [](const AnimSpriteExt& s) { EXPECT_TRUE(s.IsVisible()); }},
    {"Hide", -7998, "", [](const AnimSpriteExt& s) { EXPECT_FALSE(s.IsVisible()); }},
    {"Fade", -7997, "100 0.5", [](const AnimSpriteExt& s) { EXPECT_EQ(s.GetColor().a, 100); }},
    {"Move", -7996, "12.5 -40",
     [](const AnimSpriteExt& s) {
         EXPECT_FLOAT_EQ(s.GetX(), 12.5f);
         EXPECT_FLOAT_EQ(s.GetY(), -40.0f);
     }},
    {"Size", -7995, "30 8 0.5",
     [](const AnimSpriteExt& s) {
         EXPECT_FLOAT_EQ(s.GetWidth(), 30.0f);
         EXPECT_FLOAT_EQ(s.GetHeight(), 8.0f);
     }},
    {"OtherIdDoesNothing", -7992, "3",
     [](const AnimSpriteExt& s) {
         EXPECT_EQ(s.GetCel(), 0);
         EXPECT_TRUE(s.IsVisible());
     }},
    {"IdZeroDoesNothing", 0, "3", [](const AnimSpriteExt& s) { EXPECT_EQ(s.GetCel(), 0); }},
    {"UnreadableCelDoesNothing", -8000, "seven", [](const AnimSpriteExt& s) { EXPECT_EQ(s.GetCel(), 0); }},
    {"HalfAMoveDoesNothing", -7996, "12.5",
     [](const AnimSpriteExt& s) {
         // X could be read from "12.5", yet it stays at 100: a move is applied whole or not at
         // all.
         EXPECT_FLOAT_EQ(s.GetX(), 100.0f);
         EXPECT_FLOAT_EQ(s.GetY(), 100.0f);
     }},
    {"HalfASizeDoesNothing", -7995, "30 8",
     [](const AnimSpriteExt& s) { EXPECT_FLOAT_EQ(s.GetWidth(), 40.0f); }},
};

INSTANTIATE_TEST_SUITE_P(Actions, AnimSpriteExtTimers, ::testing::ValuesIn(kTimerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimSpriteExtTest, UnreadableParametersAreLogged) {
    LogCapture log;
    AnimSpriteExt* s = Make();
    // A delay of 0 makes the timer due on the first tick.
    s->SetTimer(0.0f, AnimSpriteExt::kTimerFade, "half");
    Tick(s);
    EXPECT_TRUE(
        log.contains("Tide::AnimSpriteExt::OnNamedTimer : ERROR : Timer -7997 has unreadable parameters "
                     "\"half\"; nothing done."));
    EXPECT_EQ(s->GetColor().a, 255);
}

// The blink and toggle periods have a value before anything sets them: a blink timer set by its id
// alone repeats at the default period instead of an undefined one.
TEST_F(AnimSpriteExtTest, BlinkWithoutAPeriodSetRepeatsAtTheDefaultPeriod) {
    AnimSpriteExt* s = Make();
    EXPECT_FLOAT_EQ(s->GetBlinkPeriod(), AnimSpriteExt::kDefaultPeriod);
    EXPECT_FLOAT_EQ(s->GetTogglePeriod(), AnimSpriteExt::kDefaultPeriod);
    // Passes no parameters and never calls StartBlink, so the period can come from the default
    // alone.
    s->SetTimer(0.0f, AnimSpriteExt::kTimerBlink);
    // Sampled halfway between the flips at 0.01, 0.51, 1.01 and 1.51 s.
    std::vector<bool> seen;
    for (float at : {0.25f, 0.75f, 1.25f, 1.75f}) {
        TickUntil(s, at);
        seen.push_back(s->IsVisible());
    }
    // The flip on the first tick hides the sprite, so the samples begin with false.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
    EXPECT_TRUE(s->KillTimer(AnimSpriteExt::kTimerBlink));
    Tick(s, 200);
    EXPECT_TRUE(s->IsVisible()) << "a killed blink stops";
    // A live blink keeps one timer pending between flips, as the next test shows; after the kill
    // none is left.
    EXPECT_EQ(s->PendingTimers(), 0u);
}

TEST_F(AnimSpriteExtTest, NonPositivePeriodBlinksAtTheDefaultPeriod) {
    AnimSpriteExt* s = Make();
    // Unlike the timer set with delay 0, this waits a whole period before its first flip, so the
    // sprite is still visible at 0.25 s and hidden by 0.75 s.
    s->StartBlink(-1.0f);
    TickUntil(s, 0.25f);
    EXPECT_TRUE(s->IsVisible());
    TickUntil(s, 0.75f);
    EXPECT_FALSE(s->IsVisible());
    EXPECT_EQ(s->PendingTimers(), 1u);
}

TEST_F(AnimSpriteExtTest, CelToggleShowsCelAThenCelBAtItsPeriod) {
    AnimSpriteExt* s = Make("big");
    s->StartCelToggle(4, 8, 0.2f);
    std::vector<int> cels;
    // The switches come at 0.2, 0.4, 0.6 s and so on, so these times lie midway between them; at
    // 0.1 s the sprite still shows its starting cel 0.
    for (float at : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f, 1.1f}) {
        TickUntil(s, at);
        cels.push_back(s->GetCel());
    }
    EXPECT_EQ(cels, (std::vector<int>{0, 4, 8, 4, 8, 4}));
}

TEST_F(AnimSpriteExtTest, CelToggleByIdAloneUsesTheDefaultPeriod) {
    AnimSpriteExt* s = Make("big");
    s->SetTimer(0.0f, AnimSpriteExt::kTimerCelToggle);
    Tick(s);
    EXPECT_EQ(s->GetCel(), 0) << "cel A, 0 until set";
    // Called after the first switch has shown cel 0. By 0.75 s the new cel A must show, and half a
    // second later cel B.
    s->SetCelToggle(2, 3, AnimSpriteExt::kDefaultPeriod);
    TickUntil(s, 0.75f);
    EXPECT_EQ(s->GetCel(), 2);
    TickUntil(s, 1.25f);
    EXPECT_EQ(s->GetCel(), 3);
}

} // namespace
