/*
 * Checks the timed side of a game object: easing curves, fades, colour, size, rotation and move
 * actions, waypoint paths, timers, pulses and delayed removal. Tests either call UpdateActions,
 * where one step of 1.0 uses up 0.01 s unless mActionTimeFactor is changed, or go through Tick,
 * which moves the scene clock and runs the whole Update. The object's hooks and its listener write
 * to one shared log, so a comparison of that log checks the order and the number of calls
 * together.
 */
#include "framework/BaseGameObj.h"
#include "tests/support/RecordingGameObj.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/TestObjScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

using testsupport::RecordingActionListener;
using testsupport::RecordingGameObj;
using testsupport::TestObjScene;
using Tide::BaseGameObj;

namespace {

struct EaseCase {
    const char* name;
    int ease;
    float t;
    float expected; // from 0 to 100
    float tolerance;
};

// Expected values are for a run from 0 to 100. SineInOut at 0.25 gives (1 - cos 45°) / 2 =
// 0.146447, so 14.6447; SineIn and SineOut at 0.5 give 1 - cos 45° and sin 45°. SineArc rises to
// the midpoint and falls back, then jumps to the target at exactly 1. A tolerance of 0 demands an
// exact result, which the early returns at the ends make possible.
const EaseCase kEaseCases[] = {
    {"LinearStart", Tide::Linear, 0.0f, 0.0f, 0.0f},
    {"LinearEnd", Tide::Linear, 1.0f, 100.0f, 0.0f},
    {"LinearQuarter", Tide::Linear, 0.25f, 25.0f, 1e-4f},
    {"LinearBeforeStart", Tide::Linear, -0.5f, 0.0f, 0.0f},
    {"LinearPastEnd", Tide::Linear, 2.0f, 100.0f, 0.0f},
    // Sigmoid has no early return: it never quite reaches its ends.
    {"SigmoidStart", Tide::Sigmoid, 0.0f, 3.059e-5f, 2e-7f},
    {"SigmoidMiddle", Tide::Sigmoid, 0.5f, 50.0f, 1e-4f},
    {"SigmoidEnd", Tide::Sigmoid, 1.0f, 100.0f - 3.059e-5f, 2e-5f},
    {"SigmoidBeyondClamps", Tide::Sigmoid, 3.0f, 100.0f - 3.059e-5f, 2e-5f},
    {"SineInOutStart", Tide::SineInOut, 0.0f, 0.0f, 0.0f},
    {"SineInOutMiddle", Tide::SineInOut, 0.5f, 50.0f, 1e-4f},
    {"SineInOutQuarter", Tide::SineInOut, 0.25f, 14.6447f, 1e-3f},
    {"SineInOutEnd", Tide::SineInOut, 1.0f, 100.0f, 0.0f},
    {"SineArcStart", Tide::SineArc, 0.0f, 0.0f, 0.0f},
    {"SineArcMiddleIsTheMidpoint", Tide::SineArc, 0.5f, 50.0f, 1e-4f},
    {"SineArcNearEndIsNearStart", Tide::SineArc, 0.999f, 0.157f, 1e-3f},
    {"SineArcEnd", Tide::SineArc, 1.0f, 100.0f, 0.0f},
    {"SineInStart", Tide::SineIn, 0.0f, 0.0f, 0.0f},
    {"SineInMiddle", Tide::SineIn, 0.5f, 29.2893f, 1e-3f},
    {"SineInEnd", Tide::SineIn, 1.0f, 100.0f, 0.0f},
    {"SineOutStart", Tide::SineOut, 0.0f, 0.0f, 0.0f},
    {"SineOutMiddle", Tide::SineOut, 0.5f, 70.7107f, 1e-3f},
    {"SineOutEnd", Tide::SineOut, 1.0f, 100.0f, 0.0f},
    {"BounceStart", Tide::Bounce, 0.0f, 0.0f, 0.0f},
    // d = 2.8: 1 - 2 / 1.9^1.764 x cos 2.8 overshoots the target.
    {"BounceOvershoots", Tide::Bounce, 0.2f, 160.74f, 0.05f},
    {"BounceEnd", Tide::Bounce, 1.0f, 100.0f, 0.0f},
    {"UnknownEaseKeepsStart", 7, 0.5f, 0.0f, 0.0f},
    {"NegativeEaseKeepsStart", -1, 0.5f, 0.0f, 0.0f},
};

// Test names already say which row failed; print only that.
void PrintTo(const EaseCase& c, std::ostream* os) {
    *os << c.name;
}

class EaseCurves : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurves, InterpolateAtStartEndAndBetween) {
    const EaseCase& c = GetParam();
    EXPECT_NEAR(BaseGameObj::Interpolate(c.ease, 0.0f, 100.0f, c.t), c.expected, c.tolerance);
}

// The row's name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(TimedActions, EaseCurves, ::testing::ValuesIn(kEaseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Member order matters: the log is built before the scene, object and listener that receive its
// address, and it is destroyed after the scene and listener. SetUp adds the object to the render
// list first, since setting a timer before that raises a warning box.
struct ActionFixture : ::testing::Test {
    std::vector<std::string> log;
    TestObjScene scene;
    RecordingGameObj* obj = scene.Make<RecordingGameObj>(&log);
    RecordingActionListener listener{&log};
    void SetUp() override {
        obj->AddToRender(0);
        obj->SetActionListener(&listener);
    }
    // One scene tick: the clock moves 0.01 s, then the fixed update.
    void Tick() {
        scene.gameClock += 0.01f;
        obj->Update(scene.gameClock);
    }
};

// A fade this short bypasses the step machinery: alpha changes inside FadeTo, and no hook is
// called then or on the next step.
TEST_F(ActionFixture, VeryShortFadeSetsAlphaAtOnceWithoutHooks) {
    obj->FadeTo(0, 0.0005f, 0);
    EXPECT_EQ(obj->GetColor().a, 0);
    obj->UpdateActions(1.0f);
    EXPECT_TRUE(log.empty());
}

TEST_F(ActionFixture, FadeShowsTheStartFirstAndEndsOnTheStepAfterItsTime) {
    // A quarter of a second per step keeps the sums exact: 0.5 s is used up by two steps.
    obj->mActionTimeFactor = 0.25f;
    obj->FadeTo(0, 0.5f, Tide::Linear);
    std::vector<int> alphas;
    for (int i = 0; i < 4; ++i) {
        obj->UpdateActions(1.0f);
        alphas.push_back(obj->GetColor().a);
    }
    // A step shows the value for the time used so far and then adds its own. The times are 0, 0.25
    // and 0.5 s, giving 255, 127.5 cut to 127, and 0; the fourth step changes nothing and calls no
    // hook again.
    EXPECT_EQ(alphas, (std::vector<int>{255, 127, 0, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"Obj.OnFadeFinished", "Listener.OnFadeFinished"}));
}

TEST_F(ActionFixture, FadeAtTheDefaultRateFinishesOnceAfterHalfASecond) {
    obj->FadeTo(0, 0.5f, Tide::Linear);
    int steps = 0;
    while (log.empty() && steps < 1000) {
        obj->UpdateActions(1.0f);
        ++steps;
    }
    EXPECT_GE(steps, 51); // 50 steps use the time up; the end comes on a later step
    // Adding 0.01 fifty times in floating point may land just under 0.5, which costs one more
    // step.
    EXPECT_LE(steps, 52);
    for (int i = 0; i < 10; ++i)
        obj->UpdateActions(1.0f);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(obj->GetColor().a, 0);
}

TEST_F(ActionFixture, ColorChangeLeavesAlphaAlone) {
    obj->SetColor(0, 0, 0, 77);
    // The alpha argument of 255 is ignored. At 0.01 s a step, 0.02 s gives the start colour, the
    // halfway colour and then the end.
    obj->ColorTo(200, 100, 50, 255, 0.02f);
    obj->UpdateActions(1.0f);
    EXPECT_EQ(obj->GetColor().r, 0);
    obj->UpdateActions(1.0f);
    EXPECT_EQ(obj->GetColor().r, 100);
    EXPECT_EQ(obj->GetColor().a, 77);
    obj->UpdateActions(1.0f);
    obj->UpdateActions(1.0f);
    const Tide::Color c = obj->GetColor();
    EXPECT_EQ((std::vector<int>{c.r, c.g, c.b, c.a}), (std::vector<int>{200, 100, 50, 77}));
    EXPECT_EQ(log, (std::vector<std::string>{"Obj.OnColorFinished", "Listener.OnColorFinished"}));
}

// Unlike a very short fade, these wait for the next step and do call their hooks. Both end in the
// same step, and the log fixes the order: colour before move.
TEST_F(ActionFixture, ZeroAndNegativeDurationsEndOnTheNextStep) {
    obj->ColorTo(10, 20, 30, 0, 0.0f);
    obj->MoveToEased(Tide::SineOut, -1.0f, 5.0f, 6.0f);
    obj->UpdateActions(1.0f);
    EXPECT_EQ(obj->GetColor().g, 20);
    EXPECT_EQ(obj->GetX(), 5.0f);
    EXPECT_EQ(obj->GetY(), 6.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"Obj.OnColorFinished", "Listener.OnColorFinished",
                                             "Obj.OnMoveFinished", "Listener.OnMoveFinished"}));
}

// Size and rotation with no duration take effect inside the call and report at once, with no step
// needed.
TEST_F(ActionFixture, InstantSizeAndRotationCallTheirHooksAtOnce) {
    obj->SizeTo(0.0f, Tide::Linear, 10.0f, 20.0f);
    obj->RotateTo(30.0f, 0.0f, Tide::Linear);
    EXPECT_EQ(obj->GetWidth(), 10.0f);
    EXPECT_EQ(obj->GetRotation(), 30.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"Obj.OnSizeFinished", "Listener.OnSizeFinished",
                                             "Obj.OnRotateFinished", "Listener.OnRotateFinished"}));
}

TEST_F(ActionFixture, UnknownEaseHoldsTheStartUntilTheEnd) {
    obj->mActionTimeFactor = 0.25f;
    // No curve has the number 9, so the width stays at its starting 50 for both quarter-second
    // steps and jumps to the target on the third.
    obj->SizeTo(0.5f, 9, 10.0f, 20.0f);
    obj->UpdateActions(1.0f);
    obj->UpdateActions(1.0f);
    EXPECT_EQ(obj->GetWidth(), 50.0f);
    obj->UpdateActions(1.0f);
    EXPECT_EQ(obj->GetWidth(), 10.0f);
    EXPECT_EQ(obj->GetHeight(), 20.0f);
}

TEST_F(ActionFixture, SpinWaitsWhileARotationRuns) {
    obj->mSpin = 2.0f;
    obj->UpdateActions(1.5f);
    EXPECT_FLOAT_EQ(obj->GetRotation(), 3.0f);
    obj->mActionTimeFactor = 0.5f;
    // The rotation starts from the 3 degrees the spin left, so halfway is (3 + 90) / 2 = 46.5. Any
    // spin added meanwhile would show as 2 degrees too many.
    obj->RotateTo(90.0f, 1.0f, Tide::Linear);
    obj->UpdateActions(1.0f); // start value
    obj->UpdateActions(1.0f); // halfway
    EXPECT_FLOAT_EQ(obj->GetRotation(), 46.5f);
    obj->UpdateActions(1.0f); // end
    EXPECT_FLOAT_EQ(obj->GetRotation(), 90.0f);
    obj->UpdateActions(1.0f); // the spin again
    EXPECT_FLOAT_EQ(obj->GetRotation(), 92.0f);
}

TEST_F(ActionFixture, TinyMoveReturnsZeroAndArrivesOnceItHasPassedTheTarget) {
    obj->SetPosition(10.0f, 10.0f);
    // The distance is far less than one step of 5, so the reported time is 0, yet arrival still
    // takes two steps: one to pass the target, one to notice it and settle on it.
    EXPECT_EQ(obj->MoveTo(5.0f, true, 10.00005f, 10.0f), 0.0f);
    // Arrival is seen when the target lies behind the object: the first step carries it past.
    obj->UpdateActions(1.0f);
    EXPECT_TRUE(log.empty());
    obj->UpdateActions(1.0f);
    EXPECT_FALSE(obj->IsPathRunning());
    EXPECT_FLOAT_EQ(obj->GetX(), 10.00005f);
    EXPECT_EQ(log, (std::vector<std::string>{"Obj.OnWaypointReached", "Obj.OnMoveFinished",
                                             "Listener.OnMoveFinished"}));
}

TEST_F(ActionFixture, MoveToReportsTheSegmentTravelTime) {
    obj->SetPosition(0.0f, 0.0f);
    // Time is distance / speed steps of 0.01 s: 100 / 2 = 50 steps, or 0.5 s. A waypoint added
    // with false is measured from the previous waypoint, not from the object: 100 / 4 = 25 steps,
    // or 0.25 s. No step is run here, so the path is still waiting at the end.
    EXPECT_FLOAT_EQ(obj->MoveTo(2.0f, true, 100.0f, 0.0f), 0.5f); // 50 steps
    EXPECT_FLOAT_EQ(obj->MoveTo(4.0f, false, 100.0f, 100.0f), 0.25f);
    EXPECT_EQ(obj->MoveTo(200.0f, false, 100.0f, 0.0f), 0.0f); // under one step
    EXPECT_EQ(obj->MoveTo(0.0f, false, 0.0f, 0.0f), 0.0f);     // no speed: arrives at once
    EXPECT_TRUE(obj->IsPathRunning());
}

TEST_F(ActionFixture, PathOfThreeWaypointsReachesEachAndFinishesOnce) {
    obj->SetPosition(0.0f, 0.0f);
    obj->MoveTo(10.0f, true, 30.0f, 0.0f);
    obj->MoveTo(10.0f, false, 30.0f, 30.0f);
    obj->MoveTo(10.0f, false, 0.0f, 30.0f);
    // The facing is set as soon as the path is given, before any step.
    EXPECT_EQ(obj->mFacing, 6); // heading right
    for (int i = 0; i < 40 && obj->IsPathRunning(); ++i)
        obj->UpdateActions(1.0f);
    EXPECT_FALSE(obj->IsPathRunning());
    EXPECT_EQ(obj->GetX(), 0.0f);
    EXPECT_EQ(obj->GetY(), 30.0f);
    EXPECT_EQ(obj->mFacing, 4); // last segment heads left
    // Waypoints are reported by the object alone; the listener hears only of the finished move,
    // once for the whole path.
    EXPECT_EQ(log, (std::vector<std::string>{"Obj.OnWaypointReached", "Obj.OnWaypointReached",
                                             "Obj.OnWaypointReached", "Obj.OnMoveFinished",
                                             "Listener.OnMoveFinished"}));
}

// Y grows downwards: a move with positive dy and no dx faces 2, the bottom row of the keypad.
TEST_F(ActionFixture, FacingCodesFollowTheNumericKeypad) {
    struct Case {
        float dx, dy;
        int facing;
    } cases[] = {{1, 0, 6},  {1, 1, 3},   {0, 1, 2},  {-1, 1, 1},
                 {-1, 0, 4}, {-1, -1, 7}, {0, -1, 8}, {1, -1, 9}};
    for (const Case& c : cases) {
        obj->SetPosition(0.0f, 0.0f);
        obj->MoveTo(1.0f, true, c.dx * 10.0f, c.dy * 10.0f);
        EXPECT_EQ(obj->mFacing, c.facing) << c.dx << "," << c.dy;
    }
}

// Placing the object from outside ends its path, and so does starting an eased move, so the two
// kinds of movement never run together.
TEST_F(ActionFixture, OutsideSetPositionStopsAPathAndEasedMoveStopsItToo) {
    obj->MoveTo(1.0f, true, 100.0f, 0.0f);
    obj->SetPosition(5.0f, 5.0f);
    EXPECT_FALSE(obj->IsPathRunning());
    obj->MoveTo(1.0f, true, 100.0f, 0.0f);
    obj->MoveToEased(Tide::Linear, 1.0f, 0.0f, 0.0f);
    EXPECT_FALSE(obj->IsPathRunning());
}

// One update fires at most one timer, so three timers due together need three updates. Each firing
// calls OnTimer and then OnNamedTimer; a timer set by name reports number 0, and one set by number
// reports an empty name.
TEST_F(ActionFixture, TimersDueTogetherFireOnConsecutiveUpdatesInOrder) {
    obj->SetTimer(0.02f, 1);
    obj->SetTimer(0.02f, std::string("second"));
    obj->SetTimer(0.02f, 3);
    Tick();
    EXPECT_TRUE(log.empty());
    Tick();
    Tick();
    Tick();
    Tick();
    EXPECT_EQ(
        log, (std::vector<std::string>{"Obj.OnTimer 1", "Obj.OnNamedTimer 1 ", "Obj.OnTimer 0",
                                       "Obj.OnNamedTimer 0 second", "Obj.OnTimer 3", "Obj.OnNamedTimer 3 "}));
}

TEST_F(ActionFixture, KilledTimerNeverFires) {
    obj->SetTimer(0.0f, 5);
    obj->SetTimer(0.0f, 6);
    // KillTimer tells whether it found a timer with that number.
    EXPECT_FALSE(obj->KillTimer(7));
    EXPECT_TRUE(obj->KillTimer(5));
    Tick();
    Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"Obj.OnTimer 6", "Obj.OnNamedTimer 6 "}));
    EXPECT_EQ(obj->PendingTimers(), 0u);
}

TEST_F(ActionFixture, CancelAllTimersKeepsTimersSetAfterIt) {
    obj->SetTimer(0.0f, 1);
    obj->SetTimer(0.0f, 2);
    // Two timers are marked for dropping here. Killing timer 2 must bring that count down to one;
    // a count left at two would swallow timer 3 as well.
    obj->CancelAllTimers();
    obj->SetTimer(0.0f, 3);
    obj->KillTimer(2); // already among the dropped: the drop count shrinks with it
    Tick();
    Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"Obj.OnTimer 3", "Obj.OnNamedTimer 3 "}));
}

TEST_F(ActionFixture, TimerBeforeRenderWarnsButStillRuns) {
    // The sink has to exist before SetTimer is called, so that it receives the warning box.
    testsupport::RecordingMessageBoxSink boxes;
    auto* early = scene.Make<RecordingGameObj>(&log);
    early->SetTimer(0.0f, 4);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Warning");
    EXPECT_EQ(boxes.boxes[0].text, "BaseGameObj::SetTimer called before add to render");
    early->Update(0.0f);
    EXPECT_EQ(log.front(), "Obj.OnTimer 4");
}

TEST_F(ActionFixture, DelayedFadeStartsWhenDueUnlessCancelled) {
    // The delay of 0.025 s falls between two ticks, so rounding cannot matter: the clock reads
    // 0.02 after the second tick and 0.03 after the third. With a duration of 0 the fade is
    // complete as soon as it starts.
    obj->FadeToDelayed(0.025f, 0, 0.0f);
    Tick();
    Tick();
    EXPECT_EQ(obj->GetColor().a, 255);
    Tick();
    EXPECT_EQ(obj->GetColor().a, 0);
    // Alpha goes back to 255 so that a fade which ran despite the cancel would show.
    obj->SetAlpha(255);
    obj->FadeToDelayed(0.01f, 0, 0.0f);
    obj->CancelDelayedFades();
    Tick();
    Tick();
    EXPECT_EQ(obj->GetColor().a, 255);
}

TEST_F(ActionFixture, PulseSwingsBetweenItsAlphas) {
    scene.gameClock = 10.0f;
    obj->StartPulse(0, 200, 1.0f, 0.0f);
    obj->Update(10.25f); // a quarter period: the top of the sine
    EXPECT_EQ(obj->GetColor().a, 200);
    // Three quarters of the period is the bottom of the sine. At 11.0 a running pulse would be
    // back in the middle, near 100, so the 0 read after StopPulse shows that the last alpha is
    // kept.
    obj->Update(10.75f);
    EXPECT_EQ(obj->GetColor().a, 0);
    obj->StopPulse();
    obj->Update(11.0f);
    EXPECT_EQ(obj->GetColor().a, 0);
}

TEST_F(ActionFixture, ObjectRemovingItselfInItsTimerIsDeletedLaterOnly) {
    obj->mRemoveOnTimer = 1;
    obj->SetTimer(0.0f, 1);
    obj->SetTimer(0.0f, 2);
    Tick();
    // Still alive inside the tick: the rest of Update ran on a live object.
    EXPECT_TRUE(obj->IsRemoved());
    // Removal in the middle of a firing does not cut it short, as the named hook still follows,
    // but timer 2 does not fire in this tick.
    EXPECT_EQ(log,
              (std::vector<std::string>{"Obj.OnTimer 1", "Obj.OnRemovedFromScene", "Obj.OnNamedTimer 1 "}));
    scene.Flush(); // the scene's safe point; AddressSanitizer watches for any later use
    EXPECT_EQ(scene.deleted.size(), 1u);
}

TEST_F(ActionFixture, RemoveAfterRemovesOnceDue) {
    obj->RemoveAfter(0.02f);
    obj->SetTimer(0.0f, 1);
    // The clock reads 0.01 after this tick, short of the 0.02 s asked for; the next tick reaches
    // it.
    Tick();
    EXPECT_FALSE(obj->IsRemoved());
    Tick();
    EXPECT_TRUE(obj->IsRemoved());
    EXPECT_EQ(scene.deleteCalls, 1);
    scene.Flush();
}

} // namespace

// What a player sees of an object once it has come in or at the top of its pulse: a running fade's
// larger end, a running pulse's stronger alpha; nothing while neither runs.
TEST_F(ActionFixture, TheAlphaAnimationPeakIsTheStrongestAlphaAFadeOrPulseGives) {
    EXPECT_EQ(obj->GetAlphaAnimationPeak(), -1);
    obj->SetAlpha(0);
    obj->FadeTo(200, 0.5f, Tide::Linear);
    EXPECT_EQ(obj->GetAlphaAnimationPeak(), 200);
    for (int i = 0; i < 100; ++i)
        obj->UpdateActions(1.0f);
    EXPECT_EQ(obj->GetAlphaAnimationPeak(), -1) << "the fade is over";
    obj->FadeTo(0, 0.5f, Tide::Linear);
    EXPECT_EQ(obj->GetAlphaAnimationPeak(), 200) << "a fade out peaks where it starts";
    // The fade out is still running here, and the larger of its 200 and the pulse's 255 wins.
    obj->StartPulse(255, 100, 0.4f, 0.0f);
    EXPECT_EQ(obj->GetAlphaAnimationPeak(), 255);
    // These steps run the fade out. Otherwise its 200 would still be reported once the pulse
    // stops.
    for (int i = 0; i < 100; ++i)
        obj->UpdateActions(1.0f);
    obj->StopPulse();
    EXPECT_EQ(obj->GetAlphaAnimationPeak(), -1);
}
