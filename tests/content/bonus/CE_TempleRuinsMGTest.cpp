// The temple ruins' light beams without a game: the target id a node name gives, which beam touches
// which target (through, tangent, wholly inside, ends on the rim), the sample floor's targets lit by
// the button tables (the solution lights all eight, the start three, and boards one button away from
// the solution leave their targets dark), where a button dragged off the floor stops, the disks'
// fixed angles, and where a beam's picture goes.
#include "content/bonus/CE_TempleRuinsMG.h"
#include "content/bonus/CE_TempleRuinsMGLaser.h"

#include "core/GeometryHelpers.h"
#include "tests/support/TestPaths.h"
#include "tools/SampleSceneDescription.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using Tide::CE_TempleRuinsMG;
using Tide::FPoint;
using Laser = CE_TempleRuinsMG::Laser;

namespace {

// The slot comes from each entry's own id, so the order of the table doesn't matter: id 3 fills
// slot 2. Ids must run from 1 to kPoints, because id - 1 is used as an index without a check.
std::array<FPoint, CE_TempleRuinsMG::kPoints> Places(const std::array<CE_TempleRuinsMG::Place, 6>& table) {
    std::array<FPoint, CE_TempleRuinsMG::kPoints> places{};
    for (const auto& p : table)
        places[size_t(p.id - 1)] = FPoint{p.x, p.y};
    return places;
}

// The targets of the sample scene, by id.
std::vector<FPoint> SampleTargets() {
    // A folder that won't parse or a scene that isn't found gives an empty list, which the caller
    // must reject before it relies on the ids.
    sampledata::SampleSceneDescription scenes;
    if (!scenes.parseFolder(testsupport::sourceDir() + "/tools/sample-scenes")) return {};
    const auto* scene = scenes.find(CE_TempleRuinsMG::kSceneId);
    if (scene == nullptr) return {};
    // The map sorts by id, whatever order the scene lists its objects in. If two nodes give the
    // same id, the later one replaces the earlier.
    std::map<int, FPoint> byId;
    for (const auto& object : scene->objects)
        if (object.name.find(CE_TempleRuinsMG::kCircleNodeMark) != std::string::npos)
            byId[CE_TempleRuinsMG::CircleIdOfNode(object.name)] = FPoint{object.x, object.y};
    std::vector<FPoint> targets;
    // Only an unbroken run from 0 is kept, so that a target's index is its id. With ids -1, 0, 1
    // and 3, the -1 is passed over, 0 and 1 are taken, and 3 is dropped because the list then
    // holds two.
    for (const auto& [id, place] : byId)
        if (id == int(targets.size())) targets.push_back(place);
    return targets;
}

// The ids of the targets left dark.
std::vector<int> Dark(const std::vector<bool>& lit) {
    // Ids come out in ascending order, so the expected lists below must be written that way too.
    std::vector<int> dark;
    for (size_t i = 0; i < lit.size(); ++i)
        if (!lit[i]) dark.push_back(int(i));
    return dark;
}

TEST(CE_TempleRuinsMGRules, TheTargetNodesGiveTheirIdsFromTheLastTwoCharacters) {
    // Both of the last two characters must be digits. "Circle7" ends in "e7" and gives -1, as do
    // names shorter than two characters.
    const std::pair<const char*, int> cases[] = {
        {"CE-TempleRuins_Circle00", 0},
        {"CE-TempleRuins_Circle07", 7},
        {"Circle12", 12},
        {"CE-TempleRuins_Circle7", -1}, // one digit and a letter
        {"CE-TempleRuins_CircleXY", -1},
        {"7", -1},
        {"", -1},
    };
    for (const auto& [name, id] : cases)
        EXPECT_EQ(CE_TempleRuinsMG::CircleIdOfNode(name), id) << name;
}

TEST(CE_TempleRuinsMGRules, ABeamLightsATargetItCutsAndNotOneItTouchesOrLiesIn) {
    // Each test that traces or places beams fills this table itself, so it can run alone or in any
    // order.
    Tide::InitInvSqrtTable();
    const FPoint centre{100, 100};
    struct Case {
        const char* what;
        FPoint start, end;
        bool lit;
    };
    // These rows fix the rim at 25 from the centre. A level beam at y 120 passes 20 away and
    // lights the target, while one at 125 only touches it and doesn't. Along y 100 the rim is at x
    // 75, so an end at 76 has crossed it and one at 74 hasn't.
    const Case cases[] = {
        {"through the middle", {0, 100}, {200, 100}, true},
        {"across near the rim", {0, 120}, {200, 120}, true},
        {"a tangent", {0, 125}, {200, 125}, false},
        {"just beyond the rim", {0, 126}, {200, 126}, false},
        {"wholly inside", {95, 100}, {105, 100}, false},
        {"from inside out", {100, 100}, {300, 100}, true},
        {"ending just past the rim", {0, 100}, {76, 100}, true},
        {"stopping just short of it", {0, 100}, {74, 100}, false},
        {"pointing at it from beyond", {200, 100}, {400, 100}, false},
        {"a beam of no length on it", {100, 100}, {100, 100}, false},
    };
    // Swapping the ends must not change the answer, so each row also covers the opposite case,
    // such as a beam that starts outside and ends at the centre.
    for (const Case& c : cases) {
        EXPECT_EQ(CE_TempleRuinsMG::BeamLights(c.start, c.end, centre), c.lit) << c.what;
        EXPECT_EQ(CE_TempleRuinsMG::BeamLights(c.end, c.start, centre), c.lit) << c.what << " (reversed)";
    }
}

TEST(CE_TempleRuinsMGRules, TheSolutionLightsEverySampleTargetAndNearMissesLeaveTheirsDark) {
    Tide::InitInvSqrtTable();
    const std::vector<FPoint> targets = SampleTargets();
    // This has to stop the test: with no targets, the solution's list of dark ones could be empty
    // without anything having been lit.
    ASSERT_EQ(targets.size(), size_t(CE_TempleRuinsMG::kCircles)) << "the sample floor has targets 0 .. 7";
    const auto solution = Places(CE_TempleRuinsMG::SolutionPlaces());
    const auto start = Places(CE_TempleRuinsMG::StartPlaces());
    EXPECT_EQ(Dark(CE_TempleRuinsMG::LitTargets(solution, targets)), std::vector<int>{});
    EXPECT_EQ(Dark(CE_TempleRuinsMG::LitTargets(start, targets)), (std::vector<int>{0, 1, 2, 4, 7}));

    // The solution with one button left at its start, or a little off its place.
    struct Miss {
        const char* what;
        int button;
        FPoint at;
        std::vector<int> dark;
    };
    // Each row moves one button and lists exactly the targets that go dark. Between them, the six
    // rows with a button at its start darken every target from 0 to 7 at least once, so each
    // target depends on some button being moved.
    const Miss misses[] = {
        {"button 1 at its start", 1, start[0], {0}},
        {"button 2 at its start", 2, start[1], {0}},
        {"button 3 at its start", 3, start[2], {2, 4, 6}},
        {"button 4 at its start", 4, start[3], {3, 5}},
        {"button 5 at its start", 5, start[4], {7}},
        {"button 6 at its start", 6, start[5], {1, 7}},
        {"button 5 sixty pixels too low", 5, {1024.9436f, 164}, {3}},
        {"button 5 sixty pixels too far left", 5, {964.9436f, 104}, {3, 7}},
        {"button 6 forty pixels too far left", 6, {917.1771f, 566}, {2}},
        {"button 2 sixty pixels too high", 2, {308.70764f, 500}, {4}},
        {"button 1 five pixels off, still on every beam's way", 1, {258.17299f, 99}, {}},
    };
    for (const Miss& m : misses) {
        // A fresh copy for each row keeps one miss from carrying over into the next.
        auto places = solution;
        places[size_t(m.button - 1)] = m.at;
        EXPECT_EQ(Dark(CE_TempleRuinsMG::LitTargets(places, targets)), m.dark) << m.what;
    }
    // Dragged in order from the start, only the last button completes the board.
    auto places = start;
    // Here the moves add up. After button 5 only button 6 is still at its start, which is the
    // board of the sixth row above, with 1 and 7 dark.
    for (int button = 1; button <= CE_TempleRuinsMG::kPoints; ++button) {
        places[size_t(button - 1)] = solution[size_t(button - 1)];
        EXPECT_EQ(Dark(CE_TempleRuinsMG::LitTargets(places, targets)).empty(),
                  button == CE_TempleRuinsMG::kPoints)
            << "after button " << button;
    }
}

TEST(CE_TempleRuinsMGRules, ALongBeamLightsATargetBeyondWhereItsPictureEnds) {
    Tide::InitInvSqrtTable();
    // The beam is level and starts at x 0, so its picture ends at x kWidth. The target at 1150
    // begins at 1125, which the picture must not reach for the last check to hold.
    const FPoint start{0, 300}, end{1200, 300};
    const Laser::Look look = Laser::Placement(start, end, Laser::kWidth);
    EXPECT_FLOAT_EQ(look.drawnEnd.x, Laser::kWidth);
    const FPoint beyond{1150, 300};
    EXPECT_TRUE(CE_TempleRuinsMG::BeamLights(start, end, beyond)) << "traced to its true end";
    EXPECT_FALSE(CE_TempleRuinsMG::BeamLights(start, look.drawnEnd, beyond)) << "the picture stops before it";
}

TEST(CE_TempleRuinsMGRules, AButtonDraggedOffTheFloorStopsWhereTheWayFromTheMiddleLeavesIt) {
    const std::vector<FPoint>& corners = CE_TempleRuinsMG::PlayAreaCorners();
    ASSERT_EQ(corners.size(), 18u);
    struct Case {
        const char* what;
        FPoint wanted, expected;
    };
    // The expected points lie on the straight line from the middle, about (642.25, 362.39), to the
    // wanted point. For (640, -300) that line climbs 662.39 and meets y 0 after 362.39 of it, a
    // share of 0.547, so x moves 0.547 of the way from 642.25 to 640, giving 641.018.
    const Case cases[] = {
        {"on the floor", {640, 300}, {640, 300}},
        {"a solution place near the edge", {253.17299f, 96}, {253.17299f, 96}},
        {"above the top edge (the ring's last edge)", {640, -300}, {641.018f, 0}},
        {"left of the floor", {0, 362.39f}, {133.300f, 362.39f}},
        {"below right", {1280, 700}, {1036.169f, 570.921f}},
        {"below left", {100, 700}, {266.200f, 596.521f}},
        {"straight below the middle", {642.25f, 1000}, {642.249f, 627.508f}},
    };
    for (const Case& c : cases) {
        const FPoint at = CE_TempleRuinsMG::ClampToPlayArea(corners, c.wanted);
        EXPECT_NEAR(at.x, c.expected.x, 0.01f) << c.what;
        EXPECT_NEAR(at.y, c.expected.y, 0.01f) << c.what;
    }
    const FPoint free = CE_TempleRuinsMG::ClampToPlayArea({}, FPoint{5000, -3});
    EXPECT_EQ(free.x, 5000.0f) << "no floor, no limit";
}

TEST(CE_TempleRuinsMGRules, TheDisksAlwaysStandAtTheSameScrambledAngles) {
    const auto angles = CE_TempleRuinsMG::ScrambleAngles();
    // One entry is needed for each angle, in the order of kDiskNames, since the loop runs over the
    // angles returned.
    const float expected[] = {-23.98f, -67.27f, -71.77f, -9.39f, -63.43f};
    for (size_t i = 0; i < angles.size(); ++i)
        EXPECT_NEAR(angles[i], expected[i], 0.01f) << CE_TempleRuinsMG::kDiskNames[i];
    // A second call must match the first exactly, so no random state may carry over between calls.
    EXPECT_EQ(CE_TempleRuinsMG::ScrambleAngles(), angles) << "the seed is fixed";
}

TEST(CE_TempleRuinsMGRules, ABeamsPictureRunsFromItsStartTowardsItsEndAtMostItsOwnWidth) {
    Tide::InitInvSqrtTable();
    const float w = Laser::kWidth;
    struct Case {
        const char* what;
        FPoint start, end;
        float shown, rotation;
        FPoint centre;
    };
    // The shown share is the beam's length over the picture's width, capped at 1. The centre lies
    // half the full picture's width along the beam, not half the beam's length, so the beam of 100
    // going down is still centred at w / 2. Angles grow from right to down, and up is 270 rather
    // than -90. A beam of no length shows nothing and stays at its start.
    const Case cases[] = {
        {"to the right", {100, 100}, {300, 100}, 200 / w, 0, {100 + w / 2, 100}},
        {"down", {0, 0}, {0, 100}, 100 / w, 90, {0, w / 2}},
        {"to the left", {500, 50}, {100, 50}, 400 / w, 180, {500 - w / 2, 50}},
        {"up", {0, 0}, {0, -100}, 100 / w, 270, {0, -w / 2}},
        {"longer than the picture", {0, 0}, {2000, 0}, 1, 0, {w / 2, 0}},
        {"no length", {40, 40}, {40, 40}, 0, 0, {40, 40}},
    };
    for (const Case& c : cases) {
        const Laser::Look look = Laser::Placement(c.start, c.end, w);
        EXPECT_NEAR(look.shown, c.shown, 1e-5f) << c.what;
        EXPECT_NEAR(look.rotation, c.rotation, 0.01f) << c.what;
        EXPECT_NEAR(look.centre.x, c.centre.x, 0.01f) << c.what;
        EXPECT_NEAR(look.centre.y, c.centre.y, 0.01f) << c.what;
    }
}

} // namespace
