// The juke-box's ball table as plain rules, without a scene or a window: the walls, the switchers'
// two wall sets, the bounces, the first crossed wall of a step, a second hit on one wall, the
// pocket, the gun's aims, the scene's generator and the kept winning shot.
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MG.h"

#include "content/chapter1/CH1_CityEmbankmentJukeBox_MGBall.h"
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MGGun.h"
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MGSwitcher.h"
#include "framework/BaseGameObj.h"
#include "core/GeometryHelpers.h"
#include "tests/support/JukeBoxTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using testsupport::JukeBoxTable;
using Tide::FPoint;
using Tide::WallSegment;
using TableJukeBox = Tide::CH1_CityEmbankmentJukeBox_MG;
using Ball = TableJukeBox::Ball;

namespace {

// ---- The table's rules ----

TEST(JukeBoxTableRules, DirectionCodesGiveUnitNormals) {
    struct Row {
        int code;
        float x, y;
    };
    const float d = 0.7071f;
    for (const Row& row :
         {Row{8, 0, -1}, Row{2, 0, 1}, Row{4, -1, 0}, Row{6, 1, 0}, Row{7, -d, -d}, Row{9, d, -d},
          Row{1, -d, d}, Row{3, d, d}, Row{5, 0, 0}, Row{0, 0, 0}, Row{11, 0, 0}}) {
        SCOPED_TRACE(row.code);
        const FPoint n = TableJukeBox::DirectionNormal(row.code);
        EXPECT_FLOAT_EQ(n.x, row.x);
        EXPECT_FLOAT_EQ(n.y, row.y);
    }
}

TEST(JukeBoxTableRules, TheTableHasItsWallsAndEachSwitcherTwoSets) {
    TableJukeBox::WallList walls;
    TableJukeBox::AppendFixedWalls(walls);
    ASSERT_EQ(walls.size(), size_t(TableJukeBox::kFixedWallCount));
    for (size_t i = 0; i < walls.size(); ++i)
        EXPECT_EQ(walls[i].id, int(i));
    // The bottom wall faces up, the right one left, the pocket's shelf up.
    EXPECT_FLOAT_EQ(walls[0].startX, 385.88f);
    EXPECT_FLOAT_EQ(walls[0].endY, 606.0f);
    EXPECT_FLOAT_EQ(walls[0].normalY, -1.0f);
    EXPECT_FLOAT_EQ(walls[1].normalX, -1.0f);
    EXPECT_FLOAT_EQ(walls[10].normalY, -1.0f);
    EXPECT_EQ(TableJukeBox::AppendWall(walls, {0, 1}, {1, 2}, {3, 4}), TableJukeBox::kFixedWallCount);

    JukeBoxTable table;
    // Triangles have three walls a state, bars four: 9 x 6 + 7 x 8.
    EXPECT_EQ(table.GetWalls().size(), size_t(TableJukeBox::kFixedWallCount + 9 * 6 + 7 * 8));
    for (int order = 0; order < JukeBoxTable::kSwitcherCount; ++order) {
        SCOPED_TRACE(order);
        // Built alternately in state A and state B, whatever the generator gives beyond its parity.
        EXPECT_EQ(table.GetState(order), order % 2 == 0);
        for (bool state : {true, false}) {
            table.SetState(order, state);
            for (const WallSegment& wall : table.GetWalls())
                if (table.SwitcherOfWall(wall.id) == order) {
                    EXPECT_EQ(wall.enabled, table.IsWallOfStateA(wall.id) == state) << "wall " << wall.id;
                }
        }
    }
}

TEST(JukeBoxTableRules, ABarSlidesItsWallsAndATriangleTurnsThemAboutItsPivot) {
    struct Row {
        int kind, orientation;
        float x, y;
    };
    for (const Row& row :
         {Row{TableJukeBox::Switcher::kBar, TableJukeBox::Switcher::kVertical, 623.06f, 506.0f},
          Row{TableJukeBox::Switcher::kBar, TableJukeBox::Switcher::kHorizontal, 665.41f, 290.0f},
          Row{TableJukeBox::Switcher::kTriangle, 1, 889.41f, 447.0f},
          Row{TableJukeBox::Switcher::kTriangle, 3, 747.29f, 350.0f}}) {
        SCOPED_TRACE(row.kind * 10 + row.orientation);
        Tide::BaseGameObj body(nullptr);
        TableJukeBox::WallList walls;
        std::vector<int> a, b;
        TableJukeBox::Switcher::AddShapeWalls(body, row.kind, row.orientation, row.x, row.y, walls, a, b);
        ASSERT_EQ(a.size(), b.size());
        ASSERT_EQ(a.size(), row.kind == TableJukeBox::Switcher::kBar ? 4u : 3u);
        EXPECT_EQ(a.front(), 0);
        EXPECT_EQ(b.front(), int(a.size()));
        // Back in state A at the end.
        EXPECT_FLOAT_EQ(body.GetRotation(),
                        row.kind == TableJukeBox::Switcher::kBar
                            ? 0.0f
                            : TableJukeBox::Switcher::TriangleAngle(row.orientation, true));
        for (size_t i = 0; i < a.size(); ++i) {
            const WallSegment& wa = walls[size_t(a[i])];
            const WallSegment& wb = walls[size_t(b[i])];
            EXPECT_NEAR(std::hypot(wa.normalX, wa.normalY), 1.0f, 1e-5f);
            if (row.kind == TableJukeBox::Switcher::kBar) {
                const float dx = row.orientation == TableJukeBox::Switcher::kHorizontal ? 50.0f : 0.0f;
                EXPECT_NEAR(wb.startX - wa.startX, dx, 1e-3f);
                EXPECT_NEAR(wb.startY - wa.startY, 50.0f - dx, 1e-3f);
            } else {
                // A quarter turn back about the pivot (x, y) takes state A's corner to state B's.
                const float ax = wa.startX - row.x, ay = wa.startY - row.y;
                EXPECT_NEAR(wb.startX - row.x, ay, 1e-3f);
                EXPECT_NEAR(wb.startY - row.y, -ax, 1e-3f);
            }
        }
    }
}

TEST(JukeBoxTableRules, ABounceMirrorsTheMoveAgainstTheNormalOnly) {
    WallSegment floor;
    floor.Set(0, 10, 100, 10, 0, -1);
    struct Row {
        const char* name;
        FPoint p, v;
        bool enabled;
        bool bounces;
        FPoint pAfter, vAfter;
    };
    const Row rows[] = {
        // Down onto the floor: back up from the contact point by the rest of the step (the share of
        // the step used is the squared ratio of the lengths, a quarter here).
        {"straight down", {50, 9.5f}, {0, 1}, true, true, {50, 9.25f}, {0, -1}},
        // A move from behind the wall (with its normal) goes on unchanged from the contact point.
        {"from behind", {50, 10.5f}, {0, -1}, true, true, {50, 9.25f}, {0, -1}},
        {"disabled", {50, 9.5f}, {0, 1}, false, false, {50, 9.5f}, {0, 1}},
        {"missing it", {150, 9.5f}, {0, 1}, true, false, {150, 9.5f}, {0, 1}},
        {"slanted", {50, 9.5f}, {0.6f, 0.8f}, true, true, {50.740625f, 9.5125f}, {0.6f, -0.8f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WallSegment wall = floor;
        wall.enabled = row.enabled;
        FPoint p = row.p, v = row.v;
        EXPECT_EQ(TableJukeBox::BounceOffWall(p, v, wall), row.bounces);
        EXPECT_NEAR(p.x, row.pAfter.x, 1e-4f);
        EXPECT_NEAR(p.y, row.pAfter.y, 1e-4f);
        EXPECT_NEAR(v.x, row.vAfter.x, 1e-6f);
        EXPECT_NEAR(v.y, row.vAfter.y, 1e-6f);
    }
}

// A ball on a small course of walls of its own.
Ball::Flight FlightAt(FPoint p, FPoint v) {
    Ball::Flight flight;
    flight.position = p;
    flight.velocity = v;
    return flight;
}

TEST(JukeBoxTableRules, AStepBouncesOnlyOffTheFirstCrossedWallAndASecondHitLosesTheBall) {
    // Two walls across the path at the same place: the first in the list decides.
    TableJukeBox::WallList walls;
    TableJukeBox::AppendWall(walls, {-1, 0}, {10.5f, -5}, {10.5f, 5});
    TableJukeBox::AppendWall(walls, {-1, 0}, {10.5f, -6}, {10.5f, 6});
    bool bounced = false;
    Ball::Flight flight = FlightAt({10, 0}, {1, 0});
    EXPECT_EQ(Ball::Step(walls, flight, bounced), Ball::kFlying);
    EXPECT_TRUE(bounced);
    EXPECT_EQ(flight.hits, std::vector<int>{0});
    EXPECT_LT(flight.velocity.x, 0.0f);

    // The first crossed wall disabled: the ball passes, the second wall is not tried in this step.
    walls[0].enabled = false;
    flight = FlightAt({10, 0}, {1, 0});
    EXPECT_EQ(Ball::Step(walls, flight, bounced), Ball::kFlying);
    EXPECT_FALSE(bounced);
    EXPECT_TRUE(flight.hits.empty());
    EXPECT_FLOAT_EQ(flight.position.x, 11.0f);

    // Between two walls: the left one, the right one, and the left one again loses the ball.
    TableJukeBox::WallList corridor;
    TableJukeBox::AppendWall(corridor, {1, 0}, {0, -5}, {0, 5});
    TableJukeBox::AppendWall(corridor, {-1, 0}, {7.5f, -5}, {7.5f, 5});
    flight = FlightAt({2.5f, 0}, {-1, 0});
    Ball::Outcome outcome = Ball::kFlying;
    int steps = 0;
    for (; steps < 40 && outcome == Ball::kFlying; ++steps)
        outcome = Ball::Step(corridor, flight, bounced);
    EXPECT_EQ(outcome, Ball::kLost);
    EXPECT_EQ(flight.hits, (std::vector<int>{0, 1, 0}));

    // A tick stops at the loss: the lost ball never reaches a pocket beyond.
    int bounces = 0;
    flight = FlightAt({0.5f, 0}, {-1, 0});
    flight.hits = {0};
    EXPECT_EQ(Ball::Advance(corridor, flight, bounces), Ball::kLost);
    EXPECT_EQ(bounces, 1);
}

TEST(JukeBoxTableRules, ThePocketCountsItsEdgesAndAFreeBallFliesOnUntilItsTimeIsUp) {
    struct Row {
        FPoint p;
        bool in;
    };
    for (const Row& row : {Row{{875.29f, 3}, true}, Row{{1005.18f, 154}, true}, Row{{940, 80}, true},
                           Row{{875.0f, 80}, false}, Row{{940, 154.5f}, false}, Row{{940, 2.5f}, false}}) {
        SCOPED_TRACE(testing::Message() << row.p.x << "," << row.p.y);
        EXPECT_EQ(Ball::InPocket(row.p), row.in);
    }
    // Five one-pixel steps a tick.
    TableJukeBox::WallList none;
    Ball::Flight flight = FlightAt({100, 300}, {1, 0});
    int bounces = 0;
    EXPECT_EQ(Ball::Advance(none, flight, bounces), Ball::kFlying);
    EXPECT_FLOAT_EQ(flight.position.x, 105.0f);
    // Into the pocket in the tick that ends inside it.
    flight = FlightAt({871, 80}, {1, 0});
    EXPECT_EQ(Ball::Advance(none, flight, bounces), Ball::kInPocket);
}

TEST(JukeBoxTableRules, TheGunWalksItsAimsUpAndDownAndShootsFromItsMuzzle) {
    int index = TableJukeBox::kGunDefaultIndex, direction = 1;
    std::vector<int> walked;
    for (int i = 0; i < 12; ++i) {
        TableJukeBox::Gun::NextAim(7, index, direction);
        walked.push_back(index);
    }
    EXPECT_EQ(walked, (std::vector<int>{4, 5, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3}));
    EXPECT_EQ(direction, 1);
    // One aim only: nothing moves.
    index = 0;
    TableJukeBox::Gun::NextAim(1, index, direction);
    EXPECT_EQ(index, 0);

    FPoint dir;
    const FPoint pivot{440, 575};
    FPoint start = TableJukeBox::Gun::Muzzle(pivot, 0.0f, dir);
    EXPECT_FLOAT_EQ(dir.x, 1.0f);
    EXPECT_FLOAT_EQ(dir.y, 0.0f);
    EXPECT_FLOAT_EQ(start.x, TableJukeBox::Gun::kMuzzleX);
    EXPECT_FLOAT_EQ(start.y, TableJukeBox::Gun::kMuzzleY);
    start = TableJukeBox::Gun::Muzzle(pivot, -90.0f, dir);
    EXPECT_NEAR(dir.x, 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(dir.y, -1.0f);
    EXPECT_NEAR(start.x, 440.0f, 1e-3f);
    EXPECT_NEAR(start.y, 575.0f - (TableJukeBox::Gun::kMuzzleX - 440.0f), 1e-3f);
}

TEST(JukeBoxTableRules, TheGeneratorAlternatesItsParity) {
    uint32_t state = TableJukeBox::kRandomSeed;
    int previous = TableJukeBox::NextRandom(state);
    EXPECT_EQ(previous & 1, 1) << "the first switcher stands in state A";
    for (int i = 0; i < 20; ++i) {
        const int next = TableJukeBox::NextRandom(state);
        EXPECT_NE(next & 1, previous & 1);
        EXPECT_GE(next, 0);
        EXPECT_LT(next, 32768);
        previous = next;
    }
}

TEST(JukeBoxTableRules, TheKeptShotWinsAndEveryNearMissDoesNot) {
    JukeBoxTable table;
    for (int order : testsupport::kJukeBoxWinningShot.flipped)
        table.SetState(order, !table.GetState(order));
    const JukeBoxTable::Result won =
        table.Fire(testsupport::kJukeBoxWinningShot.aimIndex, testsupport::kSampleGunPivot);
    ASSERT_EQ(won.outcome, Ball::kInPocket);
    EXPECT_LT(won.ticks, JukeBoxTable::kLifetimeTicks);
    // The other aims with these switchers: only the gun's first aim (its own way, past none of the
    // flipped switchers) wins as well.
    const bool wins[7] = {false, false, false, true, true, false, false};
    for (int aim = 0; aim < 7; ++aim) {
        SCOPED_TRACE(aim);
        EXPECT_EQ(table.Fire(aim, testsupport::kSampleGunPivot).outcome == Ball::kInPocket, wins[aim]);
    }
    // Every switcher the winning ball bounced off, flipped, spoils the shot.
    std::vector<int> touched;
    for (int wall : won.hits)
        if (int order = table.SwitcherOfWall(wall);
            order >= 0 && std::count(touched.begin(), touched.end(), order) == 0)
            touched.push_back(order);
    for (int order : touched) {
        SCOPED_TRACE(order);
        JukeBoxTable spoiled = table;
        spoiled.SetState(order, !spoiled.GetState(order));
        EXPECT_NE(
            spoiled.Fire(testsupport::kJukeBoxWinningShot.aimIndex, testsupport::kSampleGunPivot).outcome,
            Ball::kInPocket);
    }
}

} // namespace
