#include "scenes/MotionCatcher.h"

#include "framework/AnimSprite.h"
#include "tests/support/CatcherTestScene.h"
#include "tests/support/RecordingMessageBoxSink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using testsupport::CatcherEventLog;
using testsupport::CatcherTestScene;
using Tide::MotionCatcher;

namespace {

constexpr float kPi = 3.14159265f;

// Gestures drawn through the scene's mouse routing on a catcher of 100 x 100 at (500, 400). The
// arrow at angle 0 asks for a drag downwards.
class GestureTest : public ::testing::Test {
protected:
    MotionCatcher* Make(int kind, float arrowAngle = 0.0f) {
        catcher = new MotionCatcher(&scene, L"", &events, "crank", kind, arrowAngle, false);
        catcher->SetName("crank");
        catcher->Place(5, 500.0f, 400.0f, 100.0f, 100.0f);
        scene.AddToRender(catcher, 0);
        scene.Settle();
        return catcher;
    }
    // Presses on the catcher; the capture object is in place from the next tick on.
    void Press(int x = 500, int y = 400) {
        scene.OnMouseDown(x, y, 0, 1);
        scene.Settle();
    }
    void Release(int x, int y) { scene.OnMouseUp(x, y, 0, 1); }
    // Drags `count` samples straight down from the press point, 10 pixels apart.
    void DragDown(int count) {
        for (int i = 0; i < count; ++i) {
            m_y += 10;
            scene.MouseDrag(m_x, m_y);
        }
    }
    // Drags `count` samples `step` pixels to the right of the last point (a bad direction for the
    // arrow).
    void DragRight(int count, int step = 150) {
        for (int i = 0; i < count; ++i) {
            m_x += step;
            scene.MouseDrag(m_x, m_y);
        }
    }
    // Drags `count` samples along a circle of radius 100 round (500, 400), 10 degrees a step,
    // turning clockwise on the screen (angles growing) or counter-clockwise.
    void Circle(int count, bool clockwise) {
        for (int i = 0; i < count; ++i) {
            m_angle += clockwise ? 10.0f : -10.0f;
            const float a = m_angle * kPi / 180.0f;
            scene.MouseDrag(500 + int(std::lround(100.0f * std::cos(a))),
                            400 + int(std::lround(100.0f * std::sin(a))));
        }
    }
    std::vector<std::string> Clicks() const { return events.Only("Click"); }

    testsupport::RecordingMessageBoxSink boxes;
    CatcherTestScene scene;
    CatcherEventLog events;
    MotionCatcher* catcher = nullptr;
    int m_x = 500, m_y = 400;
    float m_angle = 0.0f;
};

// Linear drags released after `good` samples downwards and `bad` to the side: 8 of 10 is 0.8 and
// passes, 7 of 10 is 0.7 and fails.
struct ReleaseCase {
    const char* name;
    int good, bad;
    const char* result;
};

void PrintTo(const ReleaseCase& c, std::ostream* os) {
    *os << c.name;
}

class GestureRelease : public GestureTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(GestureRelease, PassesWithMoreThanThreeQuartersGood) {
    const ReleaseCase& c = GetParam();
    Make(MotionCatcher::kGestureDrag);
    Press();
    ASSERT_NE(catcher->GetCaptureObject(), nullptr);
    DragDown(c.good);
    DragRight(c.bad);
    EXPECT_EQ(catcher->GetSampleCount(), c.good + c.bad);
    Release(m_x, m_y);
    EXPECT_EQ(Clicks(), (std::vector<std::string>{c.result}));
    EXPECT_EQ(catcher->GetCaptureObject(), nullptr);
    EXPECT_FALSE(catcher->IsMouseEnabled()) << "cooling down";
}

INSTANTIATE_TEST_SUITE_P(Linear, GestureRelease,
                         ::testing::Values(ReleaseCase{"EightOfTenPass", 8, 2, "Click crank ok"},
                                           ReleaseCase{"SevenOfTenFail", 7, 3, "Click crank failed"},
                                           ReleaseCase{"AllGood", 10, 0, "Click crank ok"},
                                           ReleaseCase{"TooShort", 7, 0, "Click crank failed"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A drag that reaches the point count ends by itself at the next sample, without point 0.
struct AutoEndCase {
    const char* name;
    int good, bad;
    const char* result;
};

class GestureAutoEnd : public GestureTest, public ::testing::WithParamInterface<AutoEndCase> {};

TEST_P(GestureAutoEnd, CountsPointsOneToNine) {
    const AutoEndCase& c = GetParam();
    Make(MotionCatcher::kGestureDrag);
    Press();
    DragDown(c.good);
    DragRight(c.bad);
    EXPECT_TRUE(Clicks().empty());
    DragRight(1);
    EXPECT_EQ(Clicks(), (std::vector<std::string>{c.result}));
    EXPECT_EQ(catcher->GetCaptureObject(), nullptr);
}

// Nine good samples are points 0 to 8: eight of points 1 to 9. Eight good ones leave seven.
INSTANTIATE_TEST_SUITE_P(Linear, GestureAutoEnd,
                         ::testing::Values(AutoEndCase{"EightOfPointsOneToNinePass", 9, 1, "Click crank ok"},
                                           AutoEndCase{"SevenFail", 8, 2, "Click crank failed"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GestureTest, ProgressIsReportedForEverySample) {
    Make(MotionCatcher::kGestureDrag);
    Press();
    DragDown(3);
    EXPECT_EQ(events.Only("Drag"),
              (std::vector<std::string>{"Drag crank 0", "Drag crank 0.1", "Drag crank 0.2"}));
}

TEST_F(GestureTest, HoverShowsTheArrowAndLeavingHidesIt) {
    Make(MotionCatcher::kGestureDrag);
    Tide::AnimSprite* arrow = catcher->GetArrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->GetColor().a, 0);
    EXPECT_FLOAT_EQ(arrow->GetWidth(), 84.0f);
    scene.Hover(500, 400);
    EXPECT_EQ(events.log, (std::vector<std::string>{"Enter crank", "Hover crank on"}));
    EXPECT_EQ(scene.GetCursorName(), L"ANIM_CURSOR_ARROW_WORK");
    scene.Run(110);
    EXPECT_EQ(arrow->GetColor().a, 255);
    EXPECT_FLOAT_EQ(arrow->GetWidth(), 64.0f);
    scene.Hover(900, 100);
    EXPECT_EQ(events.log,
              (std::vector<std::string>{"Enter crank", "Hover crank on", "Leave crank", "Hover crank off"}));
    EXPECT_EQ(scene.GetCursorName(), L"ANIM_CURSOR_ARROW");
    scene.Run(110);
    EXPECT_EQ(arrow->GetColor().a, 0);
    EXPECT_FLOAT_EQ(arrow->GetWidth(), 84.0f);
}

TEST_F(GestureTest, LeavingTheCaptureObjectAbandonsTheGesture) {
    Make(MotionCatcher::kGestureDrag);
    scene.Hover(500, 400);
    Press();
    DragDown(3);
    // The capture object reaches 512 pixels either side of the press point.
    scene.MouseDrag(1020, 430);
    EXPECT_EQ(catcher->GetCaptureObject(), nullptr);
    EXPECT_EQ(catcher->GetSampleCount(), 0);
    EXPECT_TRUE(Clicks().empty());
    EXPECT_EQ(events.Only("Hover").back(), "Hover crank off");
}

TEST_F(GestureTest, MouseComesBackAfterTheCoolDown) {
    Make(MotionCatcher::kGestureDrag);
    Press();
    DragDown(10);
    Release(m_x, m_y);
    scene.Settle();
    EXPECT_FALSE(catcher->IsMouseEnabled());
    scene.Run(51);
    EXPECT_TRUE(catcher->IsMouseEnabled());
    // A second gesture starts from its first sample again.
    scene.Settle();
    m_x = 500;
    m_y = 400;
    Press();
    EXPECT_EQ(catcher->GetSampleCount(), 0);
    DragDown(9);
    DragRight(1);
    Release(m_x, m_y);
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"Click crank ok", "Click crank ok"}));
}

TEST_F(GestureTest, RemovingTheCatcherMidGestureRemovesItsCaptureObject) {
    Make(MotionCatcher::kGestureDrag);
    Press();
    DragDown(2);
    catcher->Remove();
    scene.Settle();
    // The capture object went with the catcher: a drag there reaches nothing.
    scene.MouseDrag(500, 450);
    scene.OnMouseUp(500, 450, 0, 1);
    EXPECT_TRUE(Clicks().empty());
    EXPECT_TRUE(scene.GetMouseList().empty());
}

// ---- Back and forth ----

TEST_F(GestureTest, BackAndForthTurnsTheArrowAndFailsEarlyWhenMostlyWrong) {
    Make(MotionCatcher::kGestureBackForth);
    Press();
    DragRight(20, 10);
    EXPECT_TRUE(catcher->IsArrowTurned());
    EXPECT_FLOAT_EQ(catcher->GetArrowAngle(), 180.0f);
    // Paused while the arrow turns: samples are not counted.
    DragRight(2, 10);
    EXPECT_EQ(catcher->GetSampleCount(), 20);
    scene.Run(25);
    DragRight(1, 10);
    EXPECT_EQ(catcher->GetSampleCount(), catcher->GetPointCount()) << "more than 20 points, under half good";
    EXPECT_TRUE(Clicks().empty());
    DragRight(1, 10);
    EXPECT_EQ(Clicks(), (std::vector<std::string>{"Click crank failed"}));
    EXPECT_FALSE(catcher->IsArrowTurned()) << "a failure turns the arrow back";
    EXPECT_FLOAT_EQ(catcher->GetArrowAngle(), 0.0f);
}

// ---- Circles ----

struct CircleCase {
    const char* name;
    bool clockwise;
    bool mirrored;
    bool fails;
};

void PrintTo(const CircleCase& c, std::ostream* os) {
    *os << c.name;
}

class GestureCircle : public GestureTest, public ::testing::WithParamInterface<CircleCase> {};

TEST_P(GestureCircle, WrongSenseFailsAfterNineteenPoints) {
    const CircleCase& c = GetParam();
    Make(MotionCatcher::kGestureCircle);
    if (c.mirrored) catcher->SetMirror(true, false);
    m_angle = 0.0f;
    Press();
    Circle(19, c.clockwise);
    EXPECT_TRUE(Clicks().empty());
    Circle(1, c.clockwise);
    if (c.fails) {
        EXPECT_EQ(Clicks(), (std::vector<std::string>{"Click crank failed"}));
    } else {
        EXPECT_TRUE(Clicks().empty());
        EXPECT_EQ(catcher->GetSampleCount(), 20);
        Circle(56, c.clockwise);
        EXPECT_EQ(Clicks(), (std::vector<std::string>{"Click crank ok"})) << "75 points and one more end it";
    }
}

INSTANTIATE_TEST_SUITE_P(Senses, GestureCircle,
                         ::testing::Values(CircleCase{"CounterClockwisePasses", false, false, false},
                                           CircleCase{"ClockwiseFails", true, false, true},
                                           CircleCase{"MirroredClockwisePasses", true, true, false},
                                           CircleCase{"MirroredCounterClockwiseFails", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GestureTest, RotationArrowsSpinAndShowLighter) {
    Make(MotionCatcher::kGestureCircleLong);
    EXPECT_EQ(catcher->GetPointCount(), 225);
    ASSERT_NE(catcher->GetArrow(), nullptr);
    EXPECT_FLOAT_EQ(catcher->GetArrow()->mSpin, -1.0f);
    scene.Hover(500, 400);
    scene.Run(110);
    EXPECT_EQ(catcher->GetArrow()->GetColor().a, 180);
}

} // namespace
