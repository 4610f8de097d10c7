// The billiard table's rules as plain arithmetic: a ball's run and stop, the pull off the table past
// an edge, bounces between balls and off the cushions, the slingshot, the house's aim, the layouts of
// the three rounds and the judgement of a turn; and the drags kept for the scripted win still win
// every round against the seeded house.
#include "content/chapter1/CH1_VaskoRoomBilliards_MGPhysics.h"

#include "tests/support/BilliardsPlayData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

namespace {

using Physics = Tide::CH1_VaskoRoomBilliards_MG::Physics;
using Body = Physics::Body;

// Builds a red ball at rest unless told otherwise. The type comes last, so a yellow ball at rest
// has to spell out both zero speeds. Flags such as frozen, gone and falling are not parameters;
// tests set them on the returned body.
Body At(float x, float y, float vx = 0.0f, float vy = 0.0f, int type = Physics::kRed) {
    Body body;
    body.x = x;
    body.y = y;
    body.vx = vx;
    body.vy = vy;
    body.type = type;
    return body;
}

// The velocity and flags are those expected after one step. The expected position is not stored,
// because the test derives it from the start and the new velocity.
struct StepCase {
    const char* what;
    Body start;
    float vx, vy;
    bool stopped, falling;
};

TEST(BilliardsPhysics, OneStepSlowsMovesStopsAndMakesAnEdgeBallFall) {
    Body frozen = At(500, 300, 300, 0);
    frozen.frozen = true;
    Body gone = At(500, 300, 300, 0);
    gone.gone = true;
    Body fallingUp = At(500, 10, 0, -100);
    fallingUp.falling = true;
    Body fallingDown = At(500, 600, 0, 100);
    fallingDown.falling = true;
    // The friction rows read as 500 * 0.993 = 496.5 and, with the single friction, 20000 * 0.9965
    // = 19930. For a falling ball friction first takes 100 to 99.3, then the pull adds one
    // percent: 99.3 * 1.01 = 100.293. The two edge rows end at plain 99.3, so the step that sets
    // falling does not add the pull yet.
    const StepCase cases[] = {
        // Below 60 the friction vector counts twice: 0.7 % of the speed a step.
        {"a shot at full speed", At(500, 300, 0, -500), 0.0f, -496.5f, false, false},
        {"sideways", At(500, 300, 400, 0), 397.2f, 0.0f, false, false},
        {"a huge speed keeps the single friction", At(500, 300, 20000, 0), 19930.0f, 0.0f, false, false},
        // It still moves this step, then stands.
        {"just below the least speed", At(500, 300, 20, 0), 0.0f, 0.0f, true, false},
        {"at rest", At(500, 300), 0.0f, 0.0f, true, false},
        {"over the top edge", At(500, 20.5f, 0, -100), 0.0f, -99.3f, false, true},
        {"over the bottom edge", At(500, 582.5f, 0, 100), 0.0f, 99.3f, false, true},
        {"falling above the middle line is drawn up", fallingUp, 0.0f, -100.293f, false, true},
        {"falling below it is drawn down", fallingDown, 0.0f, 100.293f, false, true},
        {"frozen", frozen, 300.0f, 0.0f, false, false},
        {"gone", gone, 300.0f, 0.0f, false, false},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        Body body = c.start;
        body.Step(Physics::kStep);
        EXPECT_NEAR(body.vx, c.vx, 0.01f);
        EXPECT_NEAR(body.vy, c.vy, 0.01f);
        EXPECT_EQ(body.stopped, c.stopped);
        EXPECT_EQ(body.falling, c.falling);
        // A frozen or gone body keeps its speed of 300 but must not move, so its x is compared
        // exactly.
        if (c.start.frozen || c.start.gone) {
            EXPECT_EQ(body.x, c.start.x);
        } else if (!c.stopped) {
            // The ball moves by the speed left after friction, not by the speed it came with.
            // Stopped balls are left out: their velocity is already zero although they may still
            // have moved in this step, so the formula would not hold for them.
            EXPECT_NEAR(body.x, c.start.x + Physics::kStep * c.vx, 0.001f);
            EXPECT_NEAR(body.y, c.start.y + Physics::kStep * c.vy, 0.001f);
        }
    }
}

TEST(BilliardsPhysics, AWeakPushOverAnEdgeStillCarriesTheBallOffTheTableOnItsOwnSide) {
    struct EdgeCase {
        const char* what;
        float y, vy;
        bool bottom;
    };
    // Both balls start at speed 25, close to the least speed of the step test. Friction alone
    // would soon bring them to rest near the edge; the pull has to win against it.
    const EdgeCase cases[] = {{"over the top", 21, -25, false}, {"over the bottom", 582, 25, true}};
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        Body ball = At(640, c.y, 0, c.vy);
        // The table holds pointers to balls owned by the test. Tick takes a ball that has left out
        // of this vector, yet the ball itself lives on and its final state can be checked below.
        std::vector<Body*> table{&ball};
        const auto walls = Physics::Walls();
        int ticks = 0;
        bool left = false;
        // The tick limit ends the loop if the ball comes to rest instead of leaving, so a broken
        // pull fails the assertion and does not hang the test.
        while (!left && ticks < 2000) {
            ++ticks;
            left = !Physics::Tick(table, walls).left.empty();
        }
        ASSERT_TRUE(left) << "the ball leaves the view";
        EXPECT_TRUE(table.empty());
        EXPECT_TRUE(ball.gone && ball.frozen && ball.falling);
        EXPECT_EQ(ball.y > Physics::kMiddleLine, c.bottom);
        EXPECT_GT(std::fabs(ball.vy), 30.0f) << "it gathered speed on the way out";
    }
}

TEST(BilliardsPhysics, BallsTradeTheirSpeedAlongTheLineOfCentresOnlyWhileTheyCloseIn) {
    struct PairCase {
        const char* what;
        Body a, b;
        float avx, avy, bvx, bvy;
    };
    // The centres are 58 apart, 2 less than the distance at which balls touch. The expected values
    // are a plain swap of the speeds along the line of centres, as between equal masses: 200 and
    // -100 become -100 and 200.
    const PairCase cases[] = {
        {"head on", At(100, 100, 300, 0), At(158, 100, 0, 0), 0, 0, 300, 0},
        {"both running into each other", At(100, 100, 200, 0), At(158, 100, -100, 0), -100, 0, 200, 0},
        // Along the line of centres (vertical here) only; the sideways part stays.
        {"glancing", At(100, 100, 300, 200), At(100, 158, 0, 0), 300, 0, 0, 200},
        {"running apart", At(100, 100, -300, 0), At(158, 100, 0, 0), -300, 0, 0, 0},
        {"at rest and overlapping", At(100, 100), At(130, 100), 0, 0, 0, 0},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.what);
        Body a = c.a, b = c.b;
        ASSERT_TRUE(Physics::Overlap(a, b));
        // Since the overlap stays after the impact, the same pair can meet again on the next tick.
        // The closing-in condition keeps the trade from being undone: after the head-on row the
        // speeds are 0 and 300, the balls run apart, and another call would leave them alone.
        Physics::CollideBalls(a, b);
        EXPECT_NEAR(a.vx, c.avx, 0.01f);
        EXPECT_NEAR(a.vy, c.avy, 0.01f);
        EXPECT_NEAR(b.vx, c.bvx, 0.01f);
        EXPECT_NEAR(b.vy, c.bvy, 0.01f);
        EXPECT_EQ(a.x, c.a.x) << "positions are not corrected";
    }
    EXPECT_FALSE(Physics::Overlap(At(100, 100), At(160, 100))) << "touching is no overlap";
}

TEST(BilliardsPhysics, TwoBallsAtRestOverlappingAreAnImpactEveryTick) {
    Body a = At(500, 300), b = At(540, 300);
    std::vector<Body*> table{&a, &b};
    const auto walls = Physics::Walls();
    // The count follows from the overlap, not from a trade of speed. The centres are 40 apart and
    // nothing moves either ball, so the same pair counts again on the next tick.
    for (int tick = 0; tick < 3; ++tick)
        EXPECT_EQ(Physics::Tick(table, walls).ballImpacts, 1);
    EXPECT_EQ(a.x, 500.0f);
    EXPECT_EQ(b.x, 540.0f);
}

TEST(BilliardsPhysics, TheCushionsPushABallOutAndMirrorItOnlyWhenItRunsIn) {
    const auto walls = Physics::Walls();
    // The rows below rely on this order, left cushion first and right one second. Both normals
    // point into the table.
    ASSERT_EQ(walls.size(), 2u);
    EXPECT_EQ(walls[0].normalX, 1.0f);
    EXPECT_EQ(walls[0].normalY, 0.0f);
    EXPECT_EQ(walls[1].normalX, -1.0f);
    EXPECT_EQ(walls[1].id, 1);
    // A copy is switched off, so the walls used by the other rows stay enabled.
    Tide::WallSegment off = walls[0];
    off.enabled = false;

    struct WallCase {
        const char* what;
        Body ball;
        Tide::WallSegment wall;
        bool hit;
        float x, vx, vy;
    };
    const float left = Physics::kLeftWallX, right = Physics::kRightWallX;
    // The push depends on the depth, but the ball ends 31 px from the cushion either way: 20 + 11
    // on the left, 10 + 21 on the right. That is just clear of contact. A hit reports the contact,
    // not a bounce, so the leaving row is a hit with its velocity unchanged; mirroring it would
    // send the ball back into the cushion.
    const WallCase cases[] = {
        // 20 px from the cushion: pushed by |30 - 20| + 1.
        {"running into the left cushion", At(left + 20, 300, -300, 100), walls[0], true, left + 31, 300, 100},
        {"leaving the left cushion", At(left + 20, 300, 300, 100), walls[0], true, left + 31, 300, 100},
        {"into the right cushion", At(right - 10, 300, 250, -50), walls[1], true, right - 31, -250, -50},
        {"clear of the cushion", At(left + 40, 300, -300, 0), walls[0], false, left + 40, -300, 0},
        {"a cushion switched off", At(left + 20, 300, -300, 0), off, false, left + 20, -300, 0},
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.what);
        Body ball = c.ball;
        EXPECT_EQ(Physics::CollideWall(ball, c.wall), c.hit);
        EXPECT_NEAR(ball.x, c.x, 0.01f);
        EXPECT_NEAR(ball.vx, c.vx, 0.01f);
        EXPECT_NEAR(ball.vy, c.vy, 0.01f);
    }
}

TEST(BilliardsPhysics, TheRoundsLayOutTheirRowsYellowFirst) {
    struct LayoutCase {
        int level;
        int yellow;
    };
    for (const LayoutCase& c : {LayoutCase{0, 7}, LayoutCase{1, 8}, LayoutCase{2, 9}}) {
        SCOPED_TRACE(c.level);
        const auto spots = Physics::Layout(c.level);
        // The red row has seven balls in all three rounds and only the yellow row grows, giving
        // 14, 15 and 16 spots. Index yellow - 1 is therefore the last yellow ball and index yellow
        // the first red one.
        ASSERT_EQ(int(spots.size()), c.yellow + 7);
        EXPECT_EQ(spots.front().type, Physics::kYellow);
        EXPECT_NEAR(spots.front().x, 388.71f, 0.001f);
        EXPECT_NEAR(spots[size_t(c.yellow - 1)].x, 870.59f, 0.001f);
        EXPECT_EQ(spots[size_t(c.yellow - 1)].y, 108.0f);
        EXPECT_EQ(spots[size_t(c.yellow)].type, Physics::kRed);
        EXPECT_NEAR(spots[size_t(c.yellow)].x, 406.59f, 0.001f);
        EXPECT_NEAR(spots.back().x, 887.53f, 0.001f);
        EXPECT_EQ(spots.back().y, 487.0f);
        // The step from the last yellow to the first red ball is skipped, because x jumps back
        // there from 870.59 to 406.59. Within a row the check also demands order from left to
        // right. Nine yellow balls share 481.88 px, about 60.2 between neighbours on average, so
        // there is hardly any room to spare.
        for (size_t i = 1; i < spots.size(); ++i)
            if (spots[i].type == spots[i - 1].type) {
                EXPECT_GE(spots[i].x - spots[i - 1].x, 60.0f) << "no two balls of a row overlap";
            }
    }
    EXPECT_TRUE(Physics::Layout(3).empty());
    EXPECT_TRUE(Physics::Layout(7).empty());
}

TEST(BilliardsPhysics, TheSlingshotFiresAwayFromThePointerAndOnlyPastThreeTenthsOfTheArrow) {
    struct PullCase {
        const char* what;
        float dx, dy;
        bool armed;
        float vx, vy;
    };
    // The offsets say where the pointer is, seen from the ball. The speed is 500 times the pull
    // divided by the arrow's 132 px, capped at 500: 40 / 132 * 500 = 151.515. At 39.6 the fraction
    // is 0.3, which does not arm the shot, although its velocity is still filled in.
    const PullCase cases[] = {
        {"a long pull down", 0, 200, true, 0, -500},
        {"exactly the arrow's length", 132, 0, true, -500, 0},
        {"half the arrow", 0, 66, true, 0, -250},
        {"just past three tenths", 0, 40, true, 0, -151.515f},
        {"three tenths exactly", 0, 39.6f, false, 0, -150},
        {"no pull", 0, 0, false, 0, 0},
    };
    const Tide::FPoint centre{500, 487};
    for (const PullCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Physics::Shot shot = Physics::Slingshot(centre, Tide::FPoint{centre.x + c.dx, centre.y + c.dy});
        EXPECT_EQ(shot.armed, c.armed);
        EXPECT_NEAR(shot.vx, c.vx, 0.01f);
        EXPECT_NEAR(shot.vy, c.vy, 0.01f);
    }
    EXPECT_EQ(Physics::ArrowFraction(Tide::FPoint{0, 0}, Tide::FPoint{300, 400}), 1.0f);
}

// Angle between two directions, in degrees.
float DegreesBetween(float ax, float ay, float bx, float by) {
    // Both directions need a length above zero, or the division has no usable result.
    const float dot = (ax * bx + ay * by) / (std::hypot(ax, ay) * std::hypot(bx, by));
    // Rounding can take the cosine of two parallel directions slightly past 1, where acos gives
    // NaN; the clamp prevents that.
    return std::acos(std::clamp(dot, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
}

TEST(BilliardsPhysics, TheHouseAimsTheNearestYellowBallAtTwoCloseRedBallsOrAtARedOne) {
    std::mt19937 random(7);
    // The generator yields 32 bits, and dropping one keeps the int from turning negative. Both
    // loops below draw from the same generator, so the number and order of draws in the first loop
    // affect the second.
    const std::function<int()> draw = [&] { return int(random() >> 1); };
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // Two red balls 70 apart draw the aim to their middle.
        Body far = At(300, 108, 0, 0, Physics::kYellow), near = At(700, 108, 0, 0, Physics::kYellow);
        // The lone red ball is a decoy close to the far yellow one. The pair's middle is x = 685,
        // which is 15 px sideways from the near yellow ball and 385 from the far one, so the near
        // one must shoot along (-15, 379).
        Body red1 = At(650, 487), red2 = At(720, 487), lone = At(350, 487);
        std::vector<Body*> table{&far, &red1, &near, &lone, &red2};
        Body* shooter = nullptr;
        float vx = 0, vy = 0;
        ASSERT_TRUE(Physics::HouseShot(table, draw, shooter, vx, vy));
        EXPECT_EQ(shooter, &near);
        EXPECT_NEAR(std::hypot(vx, vy), 500.0f, 0.05f);
        EXPECT_LT(DegreesBetween(vx, vy, 685 - 700, 487 - 108), 0.5f);
    }
    int aimedAt[2] = {0, 0};
    for (int round = 0; round < 40; ++round) {
        // Red balls apart: one of them at random, the yellow ball nearest to it shooting.
        Body left = At(300, 108, 0, 0, Physics::kYellow), right = At(900, 108, 0, 0, Physics::kYellow);
        Body redLeft = At(320, 487), redRight = At(880, 487);
        std::vector<Body*> table{&left, &right, &redLeft, &redRight};
        Body* shooter = nullptr;
        float vx = 0, vy = 0;
        ASSERT_TRUE(Physics::HouseShot(table, draw, shooter, vx, vy));
        // The two possible shots lean about 3 degrees to either side of straight down, so they are
        // some 6 degrees apart and half a degree of tolerance tells them apart.
        const bool atLeft = DegreesBetween(vx, vy, 20, 379) < 0.5f;
        EXPECT_EQ(shooter, atLeft ? &left : &right);
        if (!atLeft) {
            EXPECT_LT(DegreesBetween(vx, vy, -20, 379), 0.5f);
        }
        ++aimedAt[atLeft ? 0 : 1];
    }
    // Both red balls must have been picked at least once in the 40 rounds. The fixed seed makes
    // this repeatable.
    EXPECT_GT(aimedAt[0], 0);
    EXPECT_GT(aimedAt[1], 0);

    Body red = At(500, 487), yellow = At(500, 108, 0, 0, Physics::kYellow);
    Body* shooter = nullptr;
    float vx = 0, vy = 0;
    std::vector<Body*> reds{&red};
    std::vector<Body*> yellows{&yellow};
    std::vector<Body*> none;
    // A shot needs a yellow ball to play and a red one to aim at; with either colour absent no
    // shot is reported.
    EXPECT_FALSE(Physics::HouseShot(reds, draw, shooter, vx, vy));
    EXPECT_FALSE(Physics::HouseShot(yellows, draw, shooter, vx, vy));
    EXPECT_FALSE(Physics::HouseShot(none, draw, shooter, vx, vy));
}

TEST(BilliardsPhysics, ATurnEndsByTheColoursLeft) {
    Body red = At(500, 487), yellow = At(500, 108, 0, 0, Physics::kYellow);
    struct JudgeCase {
        const char* what;
        std::vector<Body*> balls;
        Physics::Outcome outcome;
    };
    // The verdict depends on the colours in the list alone, so balls that have left must be out of
    // it before the turn is judged. An empty list is a dead heat, not a win for either side.
    const JudgeCase cases[] = {{"both colours", {&red, &yellow}, Physics::kContinue},
                               {"only red", {&red}, Physics::kRoundWon},
                               {"only yellow", {&yellow}, Physics::kHouseWon},
                               {"none", {}, Physics::kDeadHeat}};
    for (const JudgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Physics::Judge(c.balls), c.outcome);
    }
}

TEST(BilliardsPhysics, TheKeptDragsWinEveryRoundAgainstTheSeededHouse) {
    for (int level = 0; level <= Tide::CH1_VaskoRoomBilliards_MG::kLastLevel; ++level) {
        SCOPED_TRACE(level);
        // The drags are replayed in order, and each one meets the table left by the turns before
        // it. A change to the rules or to the house's draws can therefore spoil later drags even
        // when the first still plays as before.
        const testsupport::BilliardsRoundPlay play =
            testsupport::SimulateBilliardsRound(level, testsupport::BilliardsWinningDrags(level));
        EXPECT_EQ(play.outcome, Physics::kRoundWon);
        EXPECT_EQ(play.dragsUsed, int(testsupport::BilliardsWinningDrags(level).size()))
            << "every kept drag is played, and the last one wins";
    }
}

} // namespace

namespace {

// The search that found the kept drags; run it by hand (--gtest_also_run_disabled_tests) when the
// rules or the seed change, and keep what it prints.
TEST(BilliardsPhysics, DISABLED_SearchWinningDrags) {
    for (int level = 0; level <= Tide::CH1_VaskoRoomBilliards_MG::kLastLevel; ++level) {
        const auto drags = testsupport::SearchBilliardsRound(level, 12);
        // A round without a win ends the whole search here, so later rounds are not tried or
        // printed.
        ASSERT_FALSE(drags.empty()) << "no win found in round " << level;
        std::printf("round %d:", level);
        // Each drag is printed as a braced triple of ball and pointer position, ready to be copied
        // into an initializer list.
        for (const testsupport::BilliardsDrag& drag : drags)
            std::printf(" {%d, %d, %d},", drag.ball, drag.pointerX, drag.pointerY);
        std::printf("\n");
        // The drags found are replayed through the same simulation the kept-drags test uses, so a
        // printed line is known to win there too.
        EXPECT_EQ(testsupport::SimulateBilliardsRound(level, drags).outcome, Physics::kRoundWon);
    }
}

} // namespace
