// The passage map between scenes: passages and arrow points in the profile, the game's tables, and
// the path finder that leads the hint button toward the next scene where something can be done.

#include "core/NamedValueStore.h"
#include "hints/HintGraph.h"
#include "hints/HintSystem.h"
#include "hud/PlayerHud.h"
#include "platform/FileSystem.h"
#include "scenes/HoGameScene.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneFileWriter.h"
#include "scenes/SceneHintService.h"
#include "scenes/SceneManager.h"
#include "scenes/SceneRegistryTable.h"
#include "scenes/XmlScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/SceneNodes.h"
#include "tests/support/SceneWorld.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using testsupport::narrow;
using testsupport::wide;
using Tide::FPoint;
using Tide::HintGraph;

namespace {

// Every scene id of the game's scene table, as the registry lists them when every folder exists:
// each once, in ascending byte order.
std::vector<std::wstring> RegistryIds() {
    // The set does two jobs: it drops repeated ids and leaves the result sorted. The sort matters
    // twice over, since binary_search in the table test needs ordered input, and the path finder
    // settles ties between equally long chains by the order of the list it is given.
    std::set<std::wstring> ids;
    for (const Tide::SceneRegistryTable::Row& row : Tide::SceneRegistryTable::Rows())
        ids.insert(wide(row.id));
    return std::vector<std::wstring>(ids.begin(), ids.end());
}

// A point the path finder never gives, to see that a failed search leaves the caller's alone.
constexpr FPoint kUntouched{-7.0f, -9.0f};

// GoogleTest builds a new fixture object for each test, so each test here gets its own profile
// sandbox. The tests depend on that: passages and points are stored in the profile, and several
// checks count on a passage nobody wrote being closed or a point nobody wrote reading as zero.
class HintGraphTest : public ::testing::Test {
protected:
    testsupport::ProfileSandbox m_profile;
};

// ---- Passages and arrow points ----

TEST_F(HintGraphTest, PassagesOpenAndCloseOneDirectionAtATime) {
    EXPECT_FALSE(HintGraph::IsOpen(L"CH1-Dam", L"CH1-DamMG")) << "a passage never written is closed";
    HintGraph::Open(L"CH1-Dam", L"CH1-DamMG");
    EXPECT_TRUE(HintGraph::IsOpen(L"CH1-Dam", L"CH1-DamMG"));
    // Open writes one directed passage only. The reverse direction has its own flag, which is
    // still unwritten here and therefore closed.
    EXPECT_FALSE(HintGraph::IsOpen(L"CH1-DamMG", L"CH1-Dam"));
    HintGraph::Close(L"CH1-Dam", L"CH1-DamMG");
    EXPECT_FALSE(HintGraph::IsOpen(L"CH1-Dam", L"CH1-DamMG"));
    HintGraph::Open(L"CH1-Dam", L"CH1-DamMG");
    EXPECT_TRUE(HintGraph::IsOpen(L"CH1-Dam", L"CH1-DamMG")) << "a closed passage opens again";

    HintGraph::OpenBothWays(L"CH1-Shore", L"CH1-HouseShip");
    EXPECT_TRUE(HintGraph::IsOpen(L"CH1-Shore", L"CH1-HouseShip"));
    EXPECT_TRUE(HintGraph::IsOpen(L"CH1-HouseShip", L"CH1-Shore"));
}

TEST_F(HintGraphTest, PassagesAndPointsLiveUnderTheProfileKeysWhateverTheCase) {
    HintGraph::Open(L"CH1-Dam", L"CH1-DamMG");
    // The -1 default tells a missing key from a stored 0, so these two reads prove that Open and
    // Close both write a value. The second read uses an all lower-case key to reach what was
    // written under the mixed-case ids.
    EXPECT_EQ(Tide::GetProfileInt(L"HINT_GRAPH|CH1-Dam|CH1-DamMG", -1), 1);
    HintGraph::Close(L"CH1-Dam", L"CH1-DamMG");
    EXPECT_EQ(Tide::GetProfileInt(L"hint_graph|ch1-dam|ch1-dammg", -1), 0) << "closing writes 0";

    // A passage a location writes in other case is the same passage.
    Tide::SetProfileInt(L"HINT_GRAPH|ch1-shore|CH1-HOUSESHIP", 1);
    EXPECT_TRUE(HintGraph::IsOpen(L"CH1-Shore", L"CH1-HouseShip"));
    Tide::SetProfileInt(L"HINT_GRAPH|CH1-Shore|CH1-HouseShip", 7);
    EXPECT_TRUE(HintGraph::IsOpen(L"CH1-Shore", L"CH1-HouseShip")) << "any non-zero flag is open";

    HintGraph::SetTransitionPoint(L"CH1-Dam", L"CH1-DamMG", 605.18f, 528.0f);
    EXPECT_FLOAT_EQ(Tide::GetProfileFloat(L"HINT_GRAPH_TRANSITION_X|CH1-Dam|CH1-DamMG", 0.0f), 605.18f);
    EXPECT_FLOAT_EQ(Tide::GetProfileFloat(L"HINT_GRAPH_TRANSITION_Y|CH1-Dam|CH1-DamMG", 0.0f), 528.0f);
    // Only X is written for this pair, directly under the profile key, so the getter has to
    // combine a stored X with an absent Y.
    Tide::SetProfileFloat(L"hint_graph_transition_x|ch1-dam|ch1-shore", 11.5f);
    const FPoint p = HintGraph::GetTransitionPoint(L"CH1-Dam", L"CH1-Shore");
    EXPECT_FLOAT_EQ(p.x, 11.5f);
    EXPECT_FLOAT_EQ(p.y, 0.0f) << "a missing coordinate reads as 0";
}

TEST_F(HintGraphTest, AnAddedTransitionGivesTheWayBackTheDefaultReturnPoint) {
    // Only the forward point is passed in. The reverse pair gets 752.94, 654, the same return
    // point that later tests expect wherever the first step is a way back.
    HintGraph::AddTransition(L"CH1-Shore", L"CH1-HouseShip", 560.0f, 259.0f);
    const FPoint there = HintGraph::GetTransitionPoint(L"CH1-Shore", L"CH1-HouseShip");
    const FPoint back = HintGraph::GetTransitionPoint(L"CH1-HouseShip", L"CH1-Shore");
    EXPECT_FLOAT_EQ(there.x, 560.0f);
    EXPECT_FLOAT_EQ(there.y, 259.0f);
    EXPECT_FLOAT_EQ(back.x, 752.94f);
    EXPECT_FLOAT_EQ(back.y, 654.0f);
    EXPECT_FALSE(HintGraph::IsOpen(L"CH1-Shore", L"CH1-HouseShip")) << "a point opens nothing";
}

// ---- The game's tables ----

TEST_F(HintGraphTest, TheBuildersWrite126ArrowPointsAndOpen99PassagesThatAllHaveOne) {
    // Rows and results are counted separately because one row can write two entries. 66 rows could
    // give at most 132 points, and one-way rows bring that down to 126. 62 passage rows yield 99
    // open directions because some rows open both ways. A change to either table has to update the
    // matching numbers here.
    EXPECT_EQ(HintGraph::TransitionRows().size(), 66u);
    // The cleft's way to the town is open from the start, as its scene keeps it until the radio.
    EXPECT_EQ(HintGraph::InitialPassageRows().size(), 62u);
    HintGraph::BuildTransitions();
    HintGraph::OpenInitialPassages();

    const std::vector<std::wstring> ids = RegistryIds();
    int points = 0, open = 0;
    std::vector<std::string> openWithoutPoint;
    for (const std::wstring& from : ids) {
        // Every ordered pair of ids is probed, so both directions are counted. Pairs are built
        // from registry ids only, which means a table row naming an unknown scene would not show
        // up in these totals; the spelling loop further down catches that case.
        for (const std::wstring& to : ids) {
            const FPoint p = HintGraph::GetTransitionPoint(from, to);
            // A missing point reads as 0, 0, so a pair has a point when at least one coordinate is
            // non-zero. A point placed exactly at the origin could not be told from a missing one.
            const bool hasPoint = p.x != 0.0f || p.y != 0.0f;
            points += hasPoint;
            if (HintGraph::IsOpen(from, to)) {
                ++open;
                if (!hasPoint) openWithoutPoint.push_back(narrow(from) + " > " + narrow(to));
            }
        }
    }
    EXPECT_EQ(points, 126);
    EXPECT_EQ(open, 99);
    // The message calls front() on a vector that is empty when the check passes. That is fine
    // because GoogleTest evaluates the streamed text only when the expectation fails, and then the
    // vector has at least one entry.
    EXPECT_TRUE(openWithoutPoint.empty()) << openWithoutPoint.front();

    // Table rows are spelt as the registry spells its ids.
    for (const HintGraph::TransitionRow& row : HintGraph::TransitionRows()) {
        // The comparison is exact, case included. The profile keys ignore case, so a row spelt in
        // another case would still count in the totals above and be noticed only here.
        EXPECT_TRUE(std::binary_search(ids.begin(), ids.end(), std::wstring(row.from))) << narrow(row.from);
        EXPECT_TRUE(std::binary_search(ids.begin(), ids.end(), std::wstring(row.to))) << narrow(row.to);
    }

    struct Point {
        const wchar_t* from;
        const wchar_t* to;
        float x, y;
    };
    // The samples cover a one-way row, rows whose way back is the default return point, and the
    // wharf and fishing village pair, where each direction has a point of its own.
    const Point samples[] = {
        {L"CH1-SmallIsland", L"CH1-Shore", 967.53f, 346.0f},
        {L"CH1-Shore", L"CH1-SmallIsland", 0.0f, 0.0f}, // a one-way row gives no way back
        {L"CH2-MountainPath", L"CH2-Canyon", 482.662f, 320.5f},
        {L"CH2-Canyon", L"CH2-MountainPath", 752.94f, 654.0f},
        {L"CH3-Wharf", L"CH1-FishingVillage", 212.71f, 274.0f},
        {L"CH1-FishingVillage", L"CH3-Wharf", 1085.18f, 236.0f},
        {L"CE-TempleRuinsMG", L"CE-TempleRuins", 752.94f, 654.0f},
    };
    for (const Point& s : samples) {
        const FPoint p = HintGraph::GetTransitionPoint(s.from, s.to);
        EXPECT_FLOAT_EQ(p.x, s.x) << narrow(s.from) << " > " << narrow(s.to);
        EXPECT_FLOAT_EQ(p.y, s.y) << narrow(s.from) << " > " << narrow(s.to);
    }

    struct Passage {
        const wchar_t* from;
        const wchar_t* to;
        bool open;
    };
    // The wharf pair has arrow points in the samples above yet is closed here: having a point and
    // being open are independent, and only the open flag lets a search through.
    const Passage passages[] = {
        {L"CH1-DoloresHouse", L"CH1-CityEmbankment", true},
        {L"CH1-CityEmbankment", L"CH1-DoloresHouse", false}, // one way only
        {L"CH1-SmallIsland", L"CH1-Shore", false},           // opened in play
        {L"CE-TempleRuinsMG", L"CE-TempleRuins", true},
        {L"CH3-Wharf", L"CH1-FishingVillage", false},
    };
    for (const Passage& s : passages)
        EXPECT_EQ(HintGraph::IsOpen(s.from, s.to), s.open) << narrow(s.from) << " > " << narrow(s.to);
}

TEST_F(HintGraphTest, TheInitialPassagesOpenAgainWhatPlayClosed) {
    HintGraph::OpenInitialPassages();
    HintGraph::Close(L"CH1-HouseShip", L"CH1-Dam");
    HintGraph::Open(L"CH1-SmallIsland", L"CH1-Shore");
    // The second call writes the open flag again for the table's own passages and touches nothing
    // else. The closed way from the house ship to the dam comes back, while the small island's
    // way, which is not in the table, keeps the state play gave it.
    HintGraph::OpenInitialPassages();
    EXPECT_TRUE(HintGraph::IsOpen(L"CH1-HouseShip", L"CH1-Dam"));
    EXPECT_TRUE(HintGraph::IsOpen(L"CH1-SmallIsland", L"CH1-Shore")) << "what play opened stays open";
}

// ---- Path finder over the game's graph ----

TEST_F(HintGraphTest, TheFirstStepOverTheGamesPassages) {
    HintGraph::BuildTransitions();
    HintGraph::OpenInitialPassages();
    struct Case {
        const char* name;
        const wchar_t* from;
        const wchar_t* to;
        bool found;
        FPoint point;
    };
    // The expected point belongs to the first passage of the chain, not the last. From the house
    // ship to the mini-game the chain is HouseShip, Dam, DamMG, and the answer 604.24, 355 is the
    // arrow from the ship to the dam. Three of the four cases that succeed expect the shared
    // return point, so they show that the first step is a way back but not which one; the small
    // graphs below use distinct points for that.
    const Case cases[] = {
        {"two passages on, the first is the dam's", L"CH1-HouseShip", L"CH1-DamMG", true, {604.24f, 355.0f}},
        {"the way back has the return point", L"CH1-Dam", L"CH1-Shore", true, {752.94f, 654.0f}},
        {"into the house before its door opened", L"CH1-CityEmbankment", L"CH1-DoloresHouse", false,
         kUntouched},
        {"out of the house toward the village",
         L"CH1-DoloresHouse",
         L"CH1-FishingVillage",
         true,
         {752.94f, 654.0f}},
        {"the small island's way is closed at the start", L"CH1-SmallIsland", L"CH1-HouseShip", false,
         kUntouched},
        {"a target the registry does not know", L"CH1-Dam", L"CH9-Nowhere", false, kUntouched},
        {"across a one-way passage", L"CH1-Museum", L"CH1-FishingVillage", true, {752.94f, 654.0f}},
        {"a start the registry does not know", L"CH9-Nowhere", L"CH1-Dam", false, kUntouched},
    };
    const std::vector<std::wstring> ids = RegistryIds();
    for (const Case& c : cases) {
        // The point is reset for each case, so a failed search is compared with the sentinel and
        // not with the previous case's answer.
        FPoint point = kUntouched;
        EXPECT_EQ(HintGraph::FindFirstStep(ids, c.from, c.to, point), c.found) << c.name;
        EXPECT_FLOAT_EQ(point.x, c.point.x) << c.name;
        EXPECT_FLOAT_EQ(point.y, c.point.y) << c.name;
    }
}

TEST_F(HintGraphTest, AClosedPassageIsWalkedAroundOrEndsTheSearch) {
    HintGraph::BuildTransitions();
    HintGraph::OpenInitialPassages();
    const std::vector<std::wstring> ids = RegistryIds();
    FPoint point = kUntouched;
    // The museum is reached from the outskirts only once its door opens.
    EXPECT_FALSE(HintGraph::FindFirstStep(ids, L"CH1-FishingVillage", L"CH1-Museum", point));
    HintGraph::OpenBothWays(L"CH1-CityOutskirts", L"CH1-Museum");
    // ASSERT rather than EXPECT, because the point read next means something only if the search
    // succeeded.
    ASSERT_TRUE(HintGraph::FindFirstStep(ids, L"CH1-FishingVillage", L"CH1-Museum", point));
    EXPECT_FLOAT_EQ(point.x, 752.94f) << "toward the outskirts";

    // The house ship's only way on is the dam: closed, nothing beyond it is reachable.
    HintGraph::Close(L"CH1-HouseShip", L"CH1-Dam");
    // The successful search above left 752.94 in the point, so it must be reset before checking
    // that a failure writes nothing.
    point = kUntouched;
    EXPECT_FALSE(HintGraph::FindFirstStep(ids, L"CH1-HouseShip", L"CH1-DamMG", point));
    EXPECT_FLOAT_EQ(point.x, kUntouched.x);
}

// ---- Path finder over small graphs ----

// Scenes A .. F in this order; passages opened by each case, every passage with its own point.
class SmallGraphTest : public HintGraphTest {
protected:
    // Each passage in a test gets a different x, so the x that comes back names the passage
    // chosen: with A to B at 20 and A to C at 30, an answer of 20 means the search went through B.
    // Y is always x plus 1, which lets FirstStep check that both coordinates come from the same
    // passage.
    void Passage(const wchar_t* from, const wchar_t* to, float x) {
        HintGraph::Open(from, to);
        HintGraph::SetTransitionPoint(from, to, x, x + 1.0f);
    }
    // The x of the first step's point, or -1 when the search fails.
    float FirstStep(const wchar_t* from, const wchar_t* to) {
        // The -1 result cannot be mistaken for a point, since the passages in these tests use
        // positive x values. Both outcomes are checked in here as well: a failure must leave the
        // sentinel, a success must give a matching x and y.
        FPoint point = kUntouched;
        if (!HintGraph::FindFirstStep(m_ids, from, to, point)) {
            EXPECT_FLOAT_EQ(point.x, kUntouched.x) << "a failed search leaves the point alone";
            return -1.0f;
        }
        EXPECT_FLOAT_EQ(point.y, point.x + 1.0f);
        return point.x;
    }
    // The list is both the set of scenes the search may visit and the order it tries them in. A
    // passage to a scene outside it leads nowhere, so a new letter used in a test has to be added
    // here.
    std::vector<std::wstring> m_ids{L"A", L"B", L"C", L"D", L"E", L"F"};
};

TEST_F(SmallGraphTest, OfTwoEqualChainsTheOneWhoseFirstStepComesFirstInTheListWins) {
    // Opened in the other order, so only the list's order can decide.
    Passage(L"A", L"C", 30.0f);
    Passage(L"C", L"D", 34.0f);
    Passage(L"A", L"B", 20.0f);
    Passage(L"B", L"D", 24.0f);
    // A, B, D and A, C, D both take two passages. B stands before C in the list, so the step to B
    // at 20 wins although the passage to C was opened first.
    EXPECT_FLOAT_EQ(FirstStep(L"A", L"D"), 20.0f);
    // The new order is not alphabetical, so the search must not assume a sorted list. With C ahead
    // of B, the same passages now give 30.
    m_ids = {L"A", L"C", L"B", L"D"};
    EXPECT_FLOAT_EQ(FirstStep(L"A", L"D"), 30.0f) << "the scene list's order is the one tried";
}

TEST_F(SmallGraphTest, TheShorterChainWinsOverAnEarlierLongerOne) {
    Passage(L"A", L"B", 20.0f);
    Passage(L"B", L"C", 23.0f);
    Passage(L"C", L"D", 34.0f);
    Passage(L"A", L"E", 50.0f);
    Passage(L"E", L"D", 54.0f);
    // A, B, C, D takes three passages and A, E, D takes two. E comes after B in the list but still
    // wins, because length is compared first and list order only breaks ties.
    EXPECT_FLOAT_EQ(FirstStep(L"A", L"D"), 50.0f);
    EXPECT_FLOAT_EQ(FirstStep(L"A", L"C"), 20.0f);
    EXPECT_FLOAT_EQ(FirstStep(L"B", L"D"), 23.0f);
}

TEST_F(SmallGraphTest, AClosedPassageMakesTheSearchTakeAnotherChainOrFail) {
    Passage(L"A", L"B", 20.0f);
    Passage(L"B", L"D", 24.0f);
    Passage(L"A", L"C", 30.0f);
    Passage(L"C", L"E", 35.0f);
    Passage(L"E", L"D", 54.0f);
    EXPECT_FLOAT_EQ(FirstStep(L"A", L"D"), 20.0f);
    HintGraph::Close(L"B", L"D");
    EXPECT_FLOAT_EQ(FirstStep(L"A", L"D"), 30.0f) << "the longer chain through C";
    HintGraph::Close(L"C", L"E");
    // B and C can still be reached from A, but neither has an open way on, so the search runs out
    // of scenes and fails.
    EXPECT_FLOAT_EQ(FirstStep(L"A", L"D"), -1.0f);
    // Passages lead one way: the target does not lead back.
    EXPECT_FLOAT_EQ(FirstStep(L"D", L"A"), -1.0f);
}

TEST_F(SmallGraphTest, CyclesEndTheSearchWithoutALoop) {
    Passage(L"A", L"B", 20.0f);
    Passage(L"B", L"A", 21.0f);
    Passage(L"B", L"C", 23.0f);
    Passage(L"C", L"A", 31.0f);
    Passage(L"C", L"B", 32.0f);
    // A, B and C all lead into one another and F has no way in. The search can end only if it does
    // not keep expanding scenes it has already visited; otherwise it would circle among the three
    // forever.
    EXPECT_FLOAT_EQ(FirstStep(L"A", L"F"), -1.0f);
    // The direct passage at 31 beats the detour through B, which would start at 32.
    EXPECT_FLOAT_EQ(FirstStep(L"C", L"A"), 31.0f);
}

TEST_F(SmallGraphTest, AskingTheWayToTheSceneItselfIsNoHintAndNeverStopsPlay) {
    testsupport::RecordingMessageBoxSink boxes;
    {
        // Each capture lives in its own block so that it holds the lines of one search only. With
        // no way out of A, the search fails and writes exactly one line saying so.
        testsupport::LogCapture log;
        EXPECT_FLOAT_EQ(FirstStep(L"A", L"A"), -1.0f) << "no passage out of A";
        const std::vector<std::string> lines = log.lines();
        EXPECT_EQ(
            std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("no way from A to itself") != l.npos; }),
            1);
    }
    Passage(L"A", L"B", 20.0f);
    Passage(L"B", L"A", 21.0f);
    {
        testsupport::LogCapture log;
        // With A to B and B to A open, the answer is still a failure, but this time no HintGraph
        // line is logged at all.
        EXPECT_FLOAT_EQ(FirstStep(L"A", L"A"), -1.0f) << "a way out and back is no first step";
        const std::vector<std::string> lines = log.lines();
        EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                                 [](const std::string& l) { return l.find("HintGraph") != l.npos; }));
    }
    EXPECT_TRUE(boxes.boxes.empty()) << "no box blocks the game";
}

// ---- The registry's scene list ----

TEST_F(HintGraphTest, WithoutASceneManagerNothingIsReachable) {
    // This overload takes no scene list and depends on the scene manager for it. The search below
    // must fail for lack of a manager, not for lack of a passage: HouseShip to Dam is open in the
    // tables just written.
    ASSERT_EQ(Tide::SceneManager::GetInstance(), nullptr);
    HintGraph::BuildTransitions();
    HintGraph::OpenInitialPassages();
    FPoint point = kUntouched;
    EXPECT_FALSE(HintGraph::FindFirstStep(L"CH1-HouseShip", L"CH1-Dam", point));
    EXPECT_FLOAT_EQ(point.x, kUntouched.x);
}

TEST_F(HintGraphTest, TheSearchWalksTheScenesTheRegistryFound) {
    // Folders and current directory are set up before the manager is created, since the scene
    // files are found by a path relative to that directory. Destruction runs in reverse: the
    // manager goes first, then the directory guard, then the temporary folder.
    testsupport::TempDir dir;
    for (const char* id : {"CH1-Shore", "CH1-HouseShip", "CH1-Dam"})
        dir.write(std::string("Res/Scenes/") + id + "/scene_base.btl", std::string(4, '\0'));
    testsupport::ScopedCurrentDir current(dir.path());
    Tide::SceneManager manager;
    HintGraph::BuildTransitions();
    HintGraph::OpenInitialPassages();
    FPoint point = kUntouched;
    // The chain is Shore, HouseShip, Dam, so the point is the arrow from the shore to the ship.
    ASSERT_TRUE(HintGraph::FindFirstStep(L"CH1-Shore", L"CH1-Dam", point));
    EXPECT_FLOAT_EQ(point.x, 560.0f);
    EXPECT_FLOAT_EQ(point.y, 259.0f);
    // The mini-game has no folder here, so it is no node, though its passage is open.
    point = kUntouched;
    EXPECT_FALSE(HintGraph::FindFirstStep(L"CH1-Shore", L"CH1-DamMG", point));
}

// ---- Teleports that carry a passage ----

// The dam of the first chapter, entered in a started game with the player HUD and the hint service
// as the game registers them: its way to the house ship carries the passage of the hint graph, its
// way to the mini-game does not.
class TeleportPassageTest : public ::testing::Test {
protected:
    // Order matters: the hint service is registered and all scene files are on disk before
    // StartManager runs, so the started game finds both.
    void SetUp() override {
        ASSERT_TRUE(m_world.ok()) << m_world.error();
        Tide::SceneHintService::Register(&m_hints);
        WriteScene("SCENE_DEFAULT", {});
        for (const char* id : {"CH1-Shore", "CH1-HouseShip", "CH1-DamMG"})
            WriteScene(id, {testsupport::placedNode("Sprite", "ground", 640, 384, 1280, 768, 30)});
        Tide::SceneNodeRecord toShip =
            testsupport::placedNode("CatcherTeleport", "to_ship", 640, 700, 400, 100, 0);
        toShip.targetSceneId = "CH1-HouseShip";
        // This flag ties the teleport to the graph. The to_game record below leaves it at its
        // default and serves as the control: disabling that teleport must change no passage.
        toShip.opensHintPassage = true;
        Tide::SceneNodeRecord toGame = testsupport::placedNode("CatcherTeleport", "to_game", 605, 528, 120, 120, 0);
        toGame.targetSceneId = "CH1-DamMG";
        WriteScene("CH1-Dam", {testsupport::placedNode("Sprite", "ground", 640, 384, 1280, 768, 30), toShip, toGame});
        m_world.StartManager();
    }
    // The service is registered by address and m_hints is a member, so it is unregistered here,
    // before the fixture's members are destroyed.
    void TearDown() override { Tide::SceneHintService::Unregister(&m_hints); }

    static void WriteScene(const std::string& id, const std::vector<Tide::SceneNodeRecord>& nodes) {
        // Folders are made parent first, one level per call, and again for every scene. Their
        // results are not checked; a folder that could not be made shows up as a failed write
        // below.
        platform::FileSystem::makeFolder("Res");
        platform::FileSystem::makeFolder("Res/Scenes");
        platform::FileSystem::makeFolder("Res/Scenes/" + id);
        ASSERT_TRUE(Tide::SceneFileWriter::WriteSceneFile("Res/Scenes/" + id + "/scene_base.btl", nodes)) << id;
    }

    // Gives null for a null scene, a scene that is not an XmlScene, an object that is not found or
    // one of another type, so callers assert the result before using it.
    Tide::MotionCatcher* Catcher(Tide::QuenScene* scene, const std::string& name) {
        auto* fileScene = dynamic_cast<Tide::XmlScene*>(scene);
        return fileScene ? dynamic_cast<Tide::MotionCatcher*>(fileScene->FindObject(name)) : nullptr;
    }

    testsupport::SceneWorld m_world{"teleport-passage"};
    Tide::PlayerHud m_hud;
    Tide::HintSystem m_hints;
};

TEST_F(TeleportPassageTest, ADisabledTeleportClosesItsPassageAndEnablingOpensIt) {
    Tide::QuenScene* dam = m_world.Enter("CH1-Dam");
    ASSERT_NE(dam, nullptr);
    Tide::MotionCatcher* toShip = Catcher(dam, "to_ship");
    Tide::MotionCatcher* toGame = Catcher(dam, "to_game");
    ASSERT_NE(toShip, nullptr);
    ASSERT_NE(toGame, nullptr);
    // Entering the scene rebuilt the hints: the first passages are open, the way back has its point.
    ASSERT_TRUE(HintGraph::IsOpen(L"CH1-Dam", L"CH1-HouseShip"));
    FPoint point = kUntouched;
    // The way from the dam to the shore runs through the house ship, so this search depends on the
    // very passage that to_ship carries.
    ASSERT_TRUE(HintGraph::FindFirstStep(L"CH1-Dam", L"CH1-Shore", point));
    EXPECT_FLOAT_EQ(point.x, 752.94f);

    toShip->Disable(true);
    EXPECT_FALSE(HintGraph::IsOpen(L"CH1-Dam", L"CH1-HouseShip"));
    EXPECT_TRUE(HintGraph::IsOpen(L"CH1-HouseShip", L"CH1-Dam")) << "only the way out of this scene";
    point = kUntouched;
    // The initial tables opened this passage, yet disabling the teleport closes it in the same
    // profile flag the search reads, so the hint follows the state of the scene.
    EXPECT_FALSE(HintGraph::FindFirstStep(L"CH1-Dam", L"CH1-Shore", point)) << "no hint leads past it";
    EXPECT_FLOAT_EQ(point.x, kUntouched.x);
    // A teleport without a passage leaves the graph alone.
    toGame->Disable(true);
    EXPECT_TRUE(HintGraph::IsOpen(L"CH1-Dam", L"CH1-DamMG"));

    toShip->Enable();
    EXPECT_TRUE(HintGraph::IsOpen(L"CH1-Dam", L"CH1-HouseShip"));
    // The point still holds the sentinel here, since the failed search above left it alone, so the
    // values checked next come from this search.
    ASSERT_TRUE(HintGraph::FindFirstStep(L"CH1-Dam", L"CH1-Shore", point));
    EXPECT_FLOAT_EQ(point.x, 752.94f);
    EXPECT_FLOAT_EQ(point.y, 654.0f);
}

} // namespace
