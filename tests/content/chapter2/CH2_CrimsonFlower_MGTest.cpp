// The crimson flower's root net without a game: the root index a node name gives, the crossing rule
// of two root lines, which lines a board leaves clear (the start board, the solved board of the
// sample tree's ring and boards one move away from it), and where a root dragged out of the ring
// stops.
#include "content/chapter2/CH2_CrimsonFlower_MG.h"

#include "core/GeometryHelpers.h"
#include "core/NamedValueStore.h"
#include "content/chapter2/CH2_CrimsonFlower_MGLine.h"
#include "content/chapter2/CH2_CrimsonFlower_MGRoot.h"
#include "scenes/SceneNodeRecord.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/TestPaths.h"
#include "tools/SampleSceneDescription.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using Tide::CH2_CrimsonFlower_MG;
using Tide::FPoint;
using Segment = CH2_CrimsonFlower_MG::Segment;

namespace {

// The places of every root: the sample board's anchors and the loose roots of `places`.
class FlowerBoard {
public:
    FlowerBoard() {
        sampledata::SampleSceneDescription scenes;
        if (!scenes.parseFolder(testsupport::sourceDir() + "/tools/sample-scenes")) return;
        const auto* scene = scenes.find(CH2_CrimsonFlower_MG::kSceneId);
        if (scene == nullptr) return;
        for (const auto& object : scene->objects) {
            bool fixed = false;
            const int index = CH2_CrimsonFlower_MG::RootIndexOfNode(object.name, fixed);
            if (index >= 0 && fixed) m_places[index] = FPoint{object.x, object.y};
        }
    }
    bool HasRing() const { return m_places.size() == 32; }
    void Put(const std::array<CH2_CrimsonFlower_MG::Place, 14>& places) {
        for (const auto& p : places)
            m_places[p.index] = FPoint{p.x, p.y};
    }
    void Move(int index, float x, float y) { m_places[index] = FPoint{x, y}; }
    std::vector<Segment> Lines() const {
        std::vector<Segment> out;
        for (const auto& edge : CH2_CrimsonFlower_MG::LineGraph())
            out.push_back(Segment{edge.a, edge.b, m_places.at(edge.a), m_places.at(edge.b)});
        return out;
    }
    // The lines some other line crosses, as "a-b".
    std::vector<std::string> Crossed() const {
        const std::vector<Segment> lines = Lines();
        const std::vector<bool> clear = CH2_CrimsonFlower_MG::ClearLines(lines);
        std::vector<std::string> out;
        for (size_t i = 0; i < lines.size(); ++i)
            if (!clear[i])
                out.push_back(std::to_string(lines[i].rootA) + "-" + std::to_string(lines[i].rootB));
        return out;
    }
    std::vector<FPoint> Ring() const {
        std::vector<FPoint> out;
        for (int i = 100; i < 120; ++i)
            out.push_back(m_places.at(i));
        return out;
    }

private:
    std::map<int, FPoint> m_places;
};

TEST(CH2_CrimsonFlower_MGRules, TheNodeNamesGiveTheRootIndices) {
    struct Case {
        const char* name;
        int index;
        bool fixed;
    };
    const Case cases[] = {
        {"CH2-CrimsonFlowerMG_RootPoint01", 1, false},
        {"CH2-CrimsonFlowerMG_RootPoint14", 14, false},
        {"CH2-CrimsonFlowerMG_CornerPos100", 100, true},
        {"CH2-CrimsonFlowerMG_CentralCircle211", 211, true},
        {"CH2-CrimsonFlowerMG_RootPointX1", -1, false}, // no number
        {"CH2-CrimsonFlowerMG_CornerPos1a0", -1, true}, // no number
        {"RootPoint", -1, false},                       // too short for its digits
        {"CH2-CrimsonFlowerMG_pot_f", -1, false},       // no root at all
    };
    for (const Case& c : cases) {
        bool fixed = !c.fixed;
        EXPECT_EQ(CH2_CrimsonFlower_MG::RootIndexOfNode(c.name, fixed), c.index) << c.name;
        if (c.index >= 0 || c.fixed) {
            EXPECT_EQ(fixed, c.fixed) << c.name;
        }
    }
}

TEST(CH2_CrimsonFlower_MGRules, TheGraphHasItsSeventyEightLinesOverThirtyTwoAnchorsAndFourteenRoots) {
    const auto& graph = CH2_CrimsonFlower_MG::LineGraph();
    ASSERT_EQ(graph.size(), 78u);
    EXPECT_EQ(graph.front().a, 1);
    EXPECT_EQ(graph.front().b, 14);
    int hidden = 0;
    for (const auto& edge : graph)
        hidden += edge.visible ? 0 : 1;
    EXPECT_EQ(hidden, 12) << "only the inner ring is not drawn";
    EXPECT_FALSE(graph.back().visible);
    EXPECT_EQ(graph.back().a, 211);
    EXPECT_EQ(graph.back().b, 200);
}

TEST(CH2_CrimsonFlower_MGRules, TwoLinesCrossUnlessTheyShareARootAndTouchingCounts) {
    Tide::InitInvSqrtTable();
    struct Case {
        const char* what;
        Segment s, t;
        bool crosses;
    };
    const Case cases[] = {
        {"an X", {1, 2, {0, 0}, {10, 10}}, {3, 4, {0, 10}, {10, 0}}, true},
        {"an X through a common root", {1, 2, {0, 0}, {10, 10}}, {1, 4, {0, 10}, {10, 0}}, false},
        {"apart", {1, 2, {0, 0}, {10, 0}}, {3, 4, {0, 5}, {10, 5}}, false},
        {"a T: one end on the other line", {1, 2, {0, 0}, {10, 0}}, {3, 4, {5, 0}, {5, 10}}, true},
        {"half a unit short", {1, 2, {0, 0}, {10, 0}}, {3, 4, {5, 0.5f}, {5, 10}}, true},
        {"two units short", {1, 2, {0, 0}, {10, 0}}, {3, 4, {5, 2}, {5, 10}}, false},
        {"end to end on one line", {1, 2, {0, 0}, {10, 0}}, {3, 4, {10.5f, 0}, {20, 0}}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CH2_CrimsonFlower_MG::Crosses(c.s, c.t), c.crosses) << c.what;
        EXPECT_EQ(CH2_CrimsonFlower_MG::Crosses(c.t, c.s), c.crosses) << c.what << " (the other way)";
    }
}

TEST(CH2_CrimsonFlower_MGRules, TheSolvedBoardIsClearAndATableOfMovesGivesTheCrossedLines) {
    Tide::InitInvSqrtTable();
    FlowerBoard board;
    ASSERT_TRUE(board.HasRing()) << "the sample board names all 32 anchors";
    board.Put(CH2_CrimsonFlower_MG::StartPlaces());
    EXPECT_GT(board.Crossed().size(), 20u) << "a new board is tangled";

    board.Put(CH2_CrimsonFlower_MG::SolutionPlaces());
    EXPECT_EQ(board.Crossed(), std::vector<std::string>{}) << "the skip's places untangle the sample ring";

    // One root moved away from the solved board, and the lines that some other line then crosses,
    // in the order the lines are built.
    struct Move {
        int root;
        float x, y;
        std::vector<std::string> crossed;
    };
    const Move moves[] = {
        {6, 635.353f, 400.0f, {"7-6", "109-6", "110-6", "5-8"}},
        // Into the inner ring: its hidden lines count too.
        {6, 635.353f, 330.0f, {"7-6", "6-5", "109-6", "110-6", "5-8", "201-202", "202-203", "203-204"}},
        {1, 600.0f, 90.0f, {"2-1", "103-1", "102-1", "12-14"}},
        {12, 640.0f, 60.0f, {"12-11", "101-13", "100-13", "119-12", "12-14"}},
        // A few pixels off its place: a near miss of the drag that still solves.
        {9, 926.0f, 371.0f, {}},
    };
    for (const Move& m : moves) {
        FlowerBoard moved = board;
        moved.Move(m.root, m.x, m.y);
        EXPECT_EQ(moved.Crossed(), m.crossed) << "root " << m.root << " to (" << m.x << ", " << m.y << ")";
    }
}

TEST(CH2_CrimsonFlower_MGRules, ARootDraggedOutOfTheRingStopsOnIt) {
    const std::vector<FPoint> square = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const FPoint current{50, 50};
    struct Case {
        const char* what;
        FPoint target, expected;
    };
    const Case cases[] = {
        {"inside", {30, 40}, {30, 40}},
        {"beyond the right edge", {150, 50}, {100, 50}},
        {"beyond the top edge", {50, -50}, {50, 0}},
        {"beyond a corner", {200, 200}, {50, 50}}, // through the corner: no edge is crossed strictly
    };
    for (const Case& c : cases) {
        const FPoint at = CH2_CrimsonFlower_MG::KeepInside(square, c.target, current);
        EXPECT_NEAR(at.x, c.expected.x, 0.01f) << c.what;
        EXPECT_NEAR(at.y, c.expected.y, 0.01f) << c.what;
    }
    const FPoint free = CH2_CrimsonFlower_MG::KeepInside({}, FPoint{5000, -3}, current);
    EXPECT_EQ(free.x, 5000.0f) << "no ring, no limit";
}

// A scene file that lacks a loose root and a ring anchor: the board is built without them, each
// line to them is left out with a line in the log, and nothing reads past the root list.
TEST(CH2_CrimsonFlower_MGRules, AMissingRootIsLoggedAndLeftOutOfTheNet) {
    testsupport::ProfileSandbox profile;
    testsupport::LogCapture log;
    Tide::InitInvSqrtTable();
    sampledata::SampleSceneDescription scenes;
    ASSERT_TRUE(scenes.parseFolder(testsupport::sourceDir() + "/tools/sample-scenes"));
    const auto* board = scenes.find(CH2_CrimsonFlower_MG::kSceneId);
    ASSERT_NE(board, nullptr);
    Tide::SetScenePrefix(CH2_CrimsonFlower_MG::kSceneId);
    auto scene = std::make_unique<CH2_CrimsonFlower_MG>(nullptr);
    scene->Resize(0, 0, 1024, 768);
    scene->SetLocationName(CH2_CrimsonFlower_MG::kSceneId);
    for (const auto& object : board->objects) {
        if (object.name == "CH2-CrimsonFlowerMG_RootPoint07" ||
            object.name == "CH2-CrimsonFlowerMG_CornerPos105")
            continue;
        bool fixed = false;
        if (CH2_CrimsonFlower_MG::RootIndexOfNode(object.name, fixed) < 0) continue;
        Tide::SceneNodeRecord node;
        node.objectName = object.name;
        node.x = object.x;
        node.y = object.y;
        node.width = object.width;
        node.height = object.height;
        node.layer = object.layer;
        Tide::BaseGameObj* made = scene->CreateObject(object.name, node);
        ASSERT_NE(made, nullptr) << object.name;
        made->SetName(object.name);
        scene->AddToRender(made, 0);
    }
    scene->InitScene();
    scene->FlushPendingObjects();

    EXPECT_EQ(scene->GetRoots().size(), 44u);
    EXPECT_EQ(scene->FindRoot(7), nullptr);
    // Lines 8-7, 7-6, 111-7, 112-7 and 104-105, 105-106, 105-3 are left out.
    EXPECT_EQ(scene->GetLines().size(), 71u);
    for (const CH2_CrimsonFlower_MG::Line* line : scene->GetLines()) {
        EXPECT_NE(line->GetA(), nullptr);
        EXPECT_NE(line->GetB(), nullptr);
    }
    EXPECT_EQ(scene->GetBoundary().size(), 19u) << "the ring goes on without the missing anchor";
    EXPECT_TRUE(
        log.contains("CH2_CrimsonFlower_MG::ConnectRoots : WARNING : the scene has no root 7; the root line "
                     "8-7 is left out."));
    EXPECT_TRUE(
        log.contains("CH2_CrimsonFlower_MG::ConnectRoots : WARNING : the scene has no root 105; the root "
                     "line 104-105 is left out."));
    EXPECT_TRUE(
        log.contains("CH2_CrimsonFlower_MG::PlaceAt : WARNING : the scene has no root 7; it is left out."));
    EXPECT_EQ(scene->GetGameState(), CH2_CrimsonFlower_MG::kPlaying);
    EXPECT_FLOAT_EQ(scene->FindRoot(8)->GetX(), 497.235f) << "the others stand at their start";
    scene.reset();
}

} // namespace
