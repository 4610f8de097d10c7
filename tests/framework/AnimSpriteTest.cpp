/*
 * Drives animated sprites through a test scene with a settable clock and checks which cel shows at
 * which time, when the finish hook runs, and what is drawn while two frames cross-fade. Animations
 * such as walk (one-shot) and spin (looped) come from the parsed sprite resources, and a play call
 * takes its start time from the scene's clock. Update then gets an absolute time, and the frame is
 * the time since the start multiplied by the rate. Refused animations are checked through captured
 * log lines and message boxes.
 */
#include "framework/AnimSprite.h"

#include "framework/Graphics.h"
#include "platform/WinRand.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SpriteResources.h"
#include "tests/support/TestObjScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::DrawLog;
using testsupport::LogCapture;
using testsupport::SpriteResources;
using testsupport::TestObjScene;
using Tide::AnimSprite;
using Tide::FRect;

namespace {

// Counts the calls of the finish hook, so a test can tell one call from none or from one on each
// later update.
class CountingAnimSprite : public AnimSprite {
public:
    using AnimSprite::AnimSprite;
    void OnAnimationFinished() override { ++finished; }
    int finished = 0;
};

class AnimSpriteTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works on resources that
    // did not parse.
    void SetUp() override { ASSERT_TRUE(res.parsed); }

    CountingAnimSprite* Make() {
        auto* s = scene.Make<CountingAnimSprite>();
        s->Place(0, 100.0f, 100.0f, 40.0f, 20.0f);
        return s;
    }

    // Declared before the scene, so the resources are built first and destroyed last.
    SpriteResources res;
    TestObjScene scene;
};

// One update and the state expected after it. The finished field is the running total of hook
// calls, not the number made by this update.
struct Tick {
    float now;
    int cel;
    bool animating;
    int finished;
};

TEST_F(AnimSpriteTest, OneShotOfFourFramesAtEightFpsEndsAtHalfASecond) {
    CountingAnimSprite* s = Make();
    s->PlayAnimation(L"walk", true);
    EXPECT_EQ(s->GetImageId(), L"grid");
    EXPECT_EQ(s->GetAnimationId(), L"walk");
    EXPECT_TRUE(s->IsAnimating());
    EXPECT_EQ(s->GetCel(), 0);
    // The frame is the whole part of now x 8: 0.3 gives 2.4, so cel 2, and 0.49 gives 3.92, so cel
    // 3. At 0.5 the position reaches 4, the frame count, and playback stops; the two later rows
    // show that the hook doesn't run again.
    const Tick ticks[] = {
        {0.1f, 0, true, 0},  {0.125f, 1, true, 0}, {0.3f, 2, true, 0},
        {0.49f, 3, true, 0}, {0.5f, 3, false, 1}, // the first update at 0.5 s ends it on the last frame
        {0.7f, 3, false, 1}, {2.0f, 3, false, 1},
    };
    for (const Tick& t : ticks) {
        s->Update(t.now);
        EXPECT_EQ(s->GetCel(), t.cel) << "at " << t.now;
        EXPECT_EQ(s->IsAnimating(), t.animating) << "at " << t.now;
        EXPECT_EQ(s->finished, t.finished) << "at " << t.now;
    }
}

TEST_F(AnimSpriteTest, LoopedAnimationWrapsAround) {
    CountingAnimSprite* s = Make();
    s->PlayAnimation(L"spin", true);
    // The frame number wraps at 4: 0.5 x 8 = 4 gives cel 0, 1.3 x 8 = 10.4 gives 10 mod 4 = 2, and
    // 20 x 8 = 160 gives 0 again.
    const Tick ticks[] = {
        {0.4f, 3, true, 0}, {0.5f, 0, true, 0}, {0.625f, 1, true, 0}, {1.3f, 2, true, 0}, {20.0f, 0, true, 0},
    };
    for (const Tick& t : ticks) {
        s->Update(t.now);
        EXPECT_EQ(s->GetCel(), t.cel) << "at " << t.now;
        EXPECT_EQ(s->IsAnimating(), t.animating) << "at " << t.now;
        EXPECT_EQ(s->finished, 0) << "at " << t.now;
    }
}

TEST_F(AnimSpriteTest, FramesMapToCelsOfTheirImage) {
    CountingAnimSprite* s = Make();
    // A different image comes first, to show that playing switches to the animation's own image.
    s->SetImage(L"grid", 2);
    s->PlayAnimation(std::string("back"), true); // frames 8, 7, 6, 5 of the 3 x 3 image at 4 fps
    EXPECT_EQ(s->GetImageId(), L"big");
    EXPECT_EQ(s->GetCel(), 8);
    // 0.5 x 4 = frame 2, the third in the list, which is cel 6. In three columns of 3 x 3 cels
    // that is column 0, row 2, hence the source corner (0, 6).
    s->Update(0.5f);
    EXPECT_EQ(s->GetCel(), 6);
    EXPECT_EQ(s->GetSourceRect(), (FRect{0, 6, 3, 3}));
}

TEST_F(AnimSpriteTest, WithoutRestartALoopKeepsItsPhaseAndAOneShotStartsOver) {
    CountingAnimSprite* s = Make();
    scene.gameClock = 1.0f;
    s->PlayAnimation(L"spin", true);
    scene.gameClock = 1.3f; // 0.3 s in: frame 2.4
    s->PlayAnimation(L"spin", false);
    EXPECT_EQ(s->GetCurrentFrame(), 2);
    EXPECT_EQ(s->GetCel(), 2);
    // The loop still counts from 1.0: 0.5 x 8 = 4 wraps to cel 0. Had the second call started it
    // over at 1.3, 0.2 x 8 = 1.6 would show cel 1.
    s->Update(1.5f);
    EXPECT_EQ(s->GetCel(), 0);

    scene.gameClock = 1.5f;
    s->PlayAnimation(L"walk", true);
    s->Update(1.75f);
    EXPECT_EQ(s->GetCel(), 2);
    scene.gameClock = 1.75f; // a one-shot asked again without restart starts over from now
    s->PlayAnimation(L"walk", false);
    EXPECT_EQ(s->GetCel(), 0);
    s->Update(1.875f);
    EXPECT_EQ(s->GetCel(), 1);
}

TEST_F(AnimSpriteTest, RandomStartPicksTheFirstFrameFromRand) {
    CountingAnimSprite* s = Make();
    // Seeded right before playing, so the first number drawn is the one the start frame uses.
    platform::WinRand::seed(1); // next rand 41: frame 41 mod 4 = 1
    s->PlayAnimation(L"shuffle", true);
    EXPECT_EQ(s->GetCurrentFrame(), 1);
    EXPECT_EQ(s->GetCel(), 1);
}

TEST_F(AnimSpriteTest, TimedPlaySpreadsTheFramesOverTheTime) {
    CountingAnimSprite* s = Make();
    // Four frames in 2 s make 2 frames a second, so 1.0 s shows frame 2 and 2.0 s ends the
    // one-shot.
    s->PlayAnimationTimed(L"walk", 2.0f);
    EXPECT_FLOAT_EQ(s->GetFramesPerSecond(), 2.0f);
    s->Update(1.0f);
    EXPECT_EQ(s->GetCel(), 2);
    s->Update(2.0f);
    EXPECT_EQ(s->finished, 1);
}

// A duration of 0 can't be turned into a rate, since that would divide the frame count by zero.
// The animation's own 8 fps stays in force, and 0.125 s moves on by one frame.
TEST_F(AnimSpriteTest, TimedPlayOfNoTimeKeepsTheAnimationsOwnRate) {
    LogCapture log;
    CountingAnimSprite* s = Make();
    s->PlayAnimationTimed(L"walk", 0.0f);
    EXPECT_FLOAT_EQ(s->GetFramesPerSecond(), 8.0f);
    EXPECT_TRUE(
        log.contains("Tide::AnimSprite::PlayAnimationTimed : ERROR : Animation [walk] asked to last 0 s; "
                     "played at its own rate."));
    s->Update(0.125f);
    EXPECT_EQ(s->GetCel(), 1);
}

TEST_F(AnimSpriteTest, MissingAnimationShowsTheBoxAndChangesNothing) {
    CountingAnimSprite* s = Make();
    s->PlayAnimation(L"spin", true);
    s->Update(0.25f);
    // The unknown name must leave the running loop alone: it keeps the id spin and the cel reached
    // at 0.25 x 8 = 2.
    s->PlayAnimation(L"nope", true);
    ASSERT_EQ(res.boxes.boxes.size(), 1u);
    EXPECT_EQ(res.boxes.boxes[0].caption, "Error!!!");
    EXPECT_EQ(res.boxes.boxes[0].text, "Animation - [nope] not found!!!");
    EXPECT_EQ(s->GetAnimationId(), L"spin");
    EXPECT_EQ(s->GetCel(), 2);
    EXPECT_TRUE(s->IsAnimating());
}

// Records that would divide by a frame count or a rate of zero are refused with a log line.
TEST_F(AnimSpriteTest, AnimationWithoutFramesOrRateIsRefused) {
    LogCapture log;
    CountingAnimSprite* s = Make();
    s->PlayAnimation(L"still", true);
    s->PlayAnimation(L"empty", true);
    EXPECT_TRUE(s->GetAnimationId().empty());
    EXPECT_FALSE(s->IsAnimating());
    EXPECT_EQ(s->GetImage(), nullptr);
    // An update with nothing playing must do no harm; the sprite has no image and no frames at
    // this point.
    s->Update(1.0f);
    EXPECT_TRUE(
        log.contains("Tide::AnimSprite::PlayAnimation : ERROR : Animation [still] has 4 frames at 0 fps; "
                     "not played."));
    EXPECT_TRUE(
        log.contains("Tide::AnimSprite::PlayAnimation : ERROR : Animation [empty] has 0 frames at 8 fps; "
                     "not played."));
}

TEST_F(AnimSpriteTest, SetImageStopsAndForgetsTheAnimation) {
    CountingAnimSprite* s = Make();
    s->PlayAnimation(L"spin", true);
    s->SetImage(L"big", 4);
    EXPECT_TRUE(s->GetAnimationId().empty());
    EXPECT_FALSE(s->IsAnimating());
    // If spin were still running, 0.3 x 8 = 2.4 would set cel 2; the cel given to SetImage has to
    // stay.
    s->Update(0.3f);
    EXPECT_EQ(s->GetCel(), 4);
    // Playing it again looks it up afresh and goes back to its image.
    s->PlayAnimation(L"spin", true);
    EXPECT_EQ(s->GetImageId(), L"grid");
}

// One moment of a blended animation and the quads expected for it. A source string is the left and
// top of a cel: with two columns of 4 x 2 cels, cel 1 is "4,0" and cel 2 is "0,2".
struct BlendCase {
    const char* name;
    const char* animation;
    float now;                    // frame position = now x 8
    std::vector<std::string> src; // source rectangles drawn, in order
    int fadedAlpha;               // alpha of the second quad, -1 for a single quad
};

// Fading begins after three quarters of a frame; exactly 1.75 still draws one quad. At 1.875 half
// of the last quarter has passed, so the alpha is 0.5 x 255 = 127.5, cut to 127. The next frame is
// drawn first, and the current one fades out on top of it.
const BlendCase kBlendCases[] = {
    {"BeforeTheWindow", "spin", 0.21875f, {"4,0"}, -1},                            // frame 1.75
    {"HalfWayThroughTheWindow", "spin", 0.234375f, {"0,2", "4,0"}, 127},           // 1.875: cel 2 under cel 1
    {"LastFrameOfALoopFadesIntoTheFirst", "spin", 0.484375f, {"0,0", "4,2"}, 127}, // 3.875
    {"LastFrameOfAOneShotDoesNotFade", "walk", 0.484375f, {"4,2"}, -1},
};

class AnimSpriteBlendTable : public ::testing::TestWithParam<BlendCase> {};

TEST_P(AnimSpriteBlendTable, CrossFadesInTheLastQuarterOfAFrame) {
    SpriteResources res;
    TestObjScene scene;
    Tide::Graphics g;
    const BlendCase& c = GetParam();
    auto* s = scene.Make<AnimSprite>();
    s->Place(0, 100.0f, 100.0f, 40.0f, 20.0f);
    s->SetFrameBlending(true);
    s->PlayAnimation(std::string(c.animation), true);
    s->Update(c.now);
    s->ComputeScreenRect();
    // Cleared just before drawing, so the log holds only what Draw itself does.
    DrawLog::clear();
    s->Draw(g);
    const std::vector<std::string> quads = DrawLog::only("blitArbitraryQuad");
    ASSERT_EQ(quads.size(), c.src.size());
    for (size_t i = 0; i < quads.size(); ++i)
        EXPECT_NE(quads[i].find("blitArbitraryQuad(" + c.src[i] + ","), std::string::npos) << quads[i];
    const std::vector<std::string> colours = DrawLog::only("setBlitColor");
    ASSERT_FALSE(colours.empty());
    if (c.fadedAlpha >= 0) {
        char text[64];
        // Alpha is logged as a fraction, 127 / 255 = 0.498039. The comma and the closing bracket
        // tie the match to the last argument of the call.
        std::snprintf(text, sizeof text, ",%g)", double(float(c.fadedAlpha) / 255.0f));
        EXPECT_NE(colours.back().find(text), std::string::npos) << colours.back();
    }
    // The object's own alpha and cel are back after the fade.
    EXPECT_EQ(s->GetColor().a, 255);
    EXPECT_EQ(s->GetCel(), s->GetFrames()[size_t(s->GetCurrentFrame())]);
}

INSTANTIATE_TEST_SUITE_P(AnimSprite, AnimSpriteBlendTable, ::testing::ValuesIn(kBlendCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
