// The hint table checked against the rest of the game: every row's scene is registered, its points
// lie on the objects the sample scene descriptions place there, its item is one the game knows, its
// prerequisites exist and go round nowhere, the ids the scene classes mark done are theirs, and the
// arrow points of the passage map lie on the teleports that lead there.

#include "hints/HintRecords.h"
#include "tests/support/HintDataCheck.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using sampledata::SampleSceneDescription;
using testsupport::CheckHintData;
using testsupport::HintDataSources;

namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

bool StartsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

// The game's rows and sources, read once for the suite.
class HintDatabaseCheckTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SampleSceneDescription scenes;
        ASSERT_TRUE(scenes.parseFolder(testsupport::sourceDir() + "/tools/sample-scenes"))
            << scenes.errorText();
        s_sources = new HintDataSources(
            testsupport::GameHintDataSources(scenes, testsupport::sourceDir() + "/content"));
    }
    static void TearDownTestSuite() {
        delete s_sources;
        s_sources = nullptr;
    }

    // The problems of `rows` that the game's own rows do not have.
    std::vector<std::string> NewProblems(const std::vector<Tide::HintRecord>& rows) {
        const std::vector<std::string> before = CheckHintData(m_rows, *s_sources);
        std::vector<std::string> out;
        for (const std::string& p : CheckHintData(rows, *s_sources))
            if (std::find(before.begin(), before.end(), p) == before.end()) out.push_back(p);
        return out;
    }

    // The last row of `id` in a copy of the rows (the one the hint system keeps).
    Tide::HintRecord& Row(std::vector<Tide::HintRecord>& rows, int id) {
        auto it =
            std::find_if(rows.rbegin(), rows.rend(), [&](const Tide::HintRecord& r) { return r.id == id; });
        EXPECT_NE(it, rows.rend()) << id;
        return *it;
    }

    // The first row the check can place in a described scene: with a scene object, or with a
    // close-up object.
    const Tide::HintRecord* FirstPlacedRow(bool inCloseUp) const {
        for (const Tide::HintRecord& r : m_rows) {
            const bool described = s_sources->scenes.find(testsupport::narrow(r.scene)) != nullptr;
            if (!described) continue;
            if (!inCloseUp && r.sceneNode) return &r;
            if (inCloseUp && !r.closeUpPoints.empty() && r.closeUpPoints.front().node) return &r;
        }
        return nullptr;
    }

    // Each of `rows` (an id and the content file that marks it done, or null where the scan cannot
    // read the call) is laid out on an object of its described scene, and each of its close-up
    // points on an object of its close-up; moving either off its object is caught; the file marks
    // the row done.
    void ExpectLaidOutAndMarked(const std::vector<std::pair<int, const char*>>& rows) {
        for (const auto& [id, file] : rows) {
            SCOPED_TRACE(id);
            const Tide::HintRecord& row = Row(m_rows, id);
            EXPECT_FALSE(Tide::IsPlaceholderRecord(row));
            ASSERT_NE(row.sceneNode, nullptr) << "the point is laid out on an object";
            std::vector<Tide::HintRecord> moved = m_rows;
            Row(moved, id).x = -500.0f;
            Row(moved, id).y = -500.0f;
            EXPECT_FALSE(NewProblems(moved).empty()) << "a point off its object is caught";
            for (size_t i = 0; i < row.closeUpPoints.size(); ++i) {
                ASSERT_NE(row.closeUpPoints[i].node, nullptr);
                std::vector<Tide::HintRecord> off = m_rows;
                Row(off, id).closeUpPoints[i].y = 5000.0f;
                EXPECT_FALSE(NewProblems(off).empty()) << "a close-up point off its object is caught";
            }
            if (file == nullptr) continue;
            const std::string mark = file;
            const int marked = id;
            EXPECT_TRUE(std::any_of(
                s_sources->marks.begin(), s_sources->marks.end(),
                [&](const testsupport::SetDoneMark& m) { return m.id == marked && m.file == mark; }))
                << "marked done in " << mark;
        }
    }
    // The rows `first`..`last`, each marked done in `file`.
    static std::vector<std::pair<int, const char*>> RowsOf(int first, int last, const char* file) {
        std::vector<std::pair<int, const char*>> rows;
        for (int id = first; id <= last; ++id)
            rows.emplace_back(id, file);
        return rows;
    }

    static HintDataSources* s_sources;
    std::vector<Tide::HintRecord> m_rows = Tide::AllHintRecords();
};

HintDataSources* HintDatabaseCheckTest::s_sources = nullptr;

// ---- The game's data ----

TEST_F(HintDatabaseCheckTest, TheGamesRowsAgreeWithTheRegistryTheDescriptionsAndTheContent) {
    const std::vector<std::string> problems = CheckHintData(m_rows, *s_sources);
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << Joined(problems);
}

TEST_F(HintDatabaseCheckTest, TheCheckHasSomethingToCheck) {
    // The first chapter's locations are described and their rows placed on their objects.
    EXPECT_NE(FirstPlacedRow(false), nullptr);
    EXPECT_NE(FirstPlacedRow(true), nullptr);
    EXPECT_NE(s_sources->scenes.find("CH1-HouseShip"), nullptr);
    EXPECT_GE(s_sources->sceneIds.size(), 90u);
    EXPECT_TRUE(s_sources->knownItems.count("CH1-LADDER"));
    EXPECT_EQ(s_sources->transitions.size(), 66u);
    // Some arrow points lead through teleports the descriptions place.
    int checkedArrows = 0;
    for (const Tide::HintGraph::TransitionRow& t : s_sources->transitions) {
        const SampleSceneDescription::Scene* from = s_sources->scenes.find(testsupport::narrow(t.from));
        if (!from) continue;
        checkedArrows += std::count_if(from->objects.begin(), from->objects.end(), [&](const auto& o) {
                             return o.kind == SampleSceneDescription::Object::kTeleport &&
                                    o.target == testsupport::narrow(t.to);
                         }) > 0;
    }
    EXPECT_GT(checkedArrows, 0);
}

TEST_F(HintDatabaseCheckTest, ChapterTwoGameRowsLieOnTheirNodesAndTheirClassesMarkThem) {
    // Every row of chapter 2's games is laid out (no placeholder) on an object of its described
    // scene, and moving it off that object is caught; a class that marks its rows through named
    // constants is seen to mark them (the others' marks are checked by the whole-table check).
    const std::pair<int, const char*> rows[] = {
        {140, "chapter2/CH2_CryptBoxMG.cpp"},
        {141, "chapter2/CH2_CryptBoxMG.cpp"},
        {142, "chapter2/CH2_ElevatorMG.cpp"},
        {143, "chapter2/CH2_ElevatorMG.cpp"},
        // the mountain path
        {158, "chapter2/CH2_MountainPath.cpp"},
        {159, "chapter2/CH2_MountainPath.cpp"},
        {160, "chapter2/CH2_MountainPath.cpp"},
        {161, "chapter2/CH2_MountainPath.cpp"},
        {162, "chapter2/CH2_MountainPath.cpp"},
        {163, "chapter2/CH2_MountainPath.cpp"},
        {164, "chapter2/CH2_MountainPath.cpp"},
        {165, "chapter2/CH2_MountainPath.cpp"},
        {166, "chapter2/CH2_MountainPath.cpp"},
        {167, "chapter2/CH2_MountainPath.cpp"},
        {168, "chapter2/CH2_MountainPath.cpp"},
        {169, "chapter2/CH2_MountainPath.cpp"},
        {170, "chapter2/CH2_MountainPath.cpp"},
        {171, "chapter2/CH2_MountainPath.cpp"},
        {172, "chapter2/CH2_MountainPath.cpp"},
        {194, nullptr},
        {195, nullptr},
        {196, nullptr},
        {492, nullptr},
        {197, nullptr},
        {198, nullptr},
        {199, nullptr},
        {200, nullptr},
        {213, nullptr},
        {214, nullptr},
        {231, nullptr},
        {232, nullptr},
        {233, nullptr},
        {234, nullptr},
        {235, nullptr},
        // The slope and the second shore.
        {471, "chapter2/CH2_Slope.cpp"},
        {472, "chapter2/CH2_Slope.cpp"},
        {473, nullptr},
        {474, nullptr},
        {475, nullptr},
        {476, nullptr},
        {477, "chapter2/CH2_Slope.cpp"},
        {478, "chapter2/CH2_Slope.cpp"},
        {479, "chapter2/CH2_Slope.cpp"},
        {480, "chapter2/CH2_Slope.cpp"},
        {173, "chapter2/CH2_Shore2.cpp"},
        {174, "chapter2/CH2_Shore2.cpp"},
        {175, "chapter2/CH2_Shore2.cpp"},
        {176, "chapter2/CH2_Shore2.cpp"},
        {177, "chapter2/CH2_Shore2.cpp"},
        {178, "chapter2/CH2_Shore2.cpp"},
    };
    for (const auto& entry : rows) {
        const int id = entry.first;
        const char* file = entry.second;
        SCOPED_TRACE(id);
        const Tide::HintRecord& row = Row(m_rows, id);
        EXPECT_FALSE(Tide::IsPlaceholderRecord(row));
        EXPECT_NE(s_sources->scenes.find(testsupport::narrow(row.scene)), nullptr)
            << "the scene is described";
        ASSERT_NE(row.sceneNode, nullptr) << "the point is laid out on an object";
        std::vector<Tide::HintRecord> moved = m_rows;
        Row(moved, id).x = 5.0f;
        Row(moved, id).y = 760.0f;
        EXPECT_FALSE(NewProblems(moved).empty()) << "a point off its object is caught";
        if (file != nullptr) {
            const std::string mark = file;
            EXPECT_TRUE(
                std::any_of(s_sources->marks.begin(), s_sources->marks.end(),
                            [&](const testsupport::SetDoneMark& m) { return m.id == id && m.file == mark; }))
                << "marked done in " << mark;
        }
    }
    EXPECT_EQ(Row(m_rows, 492).prerequisites, (std::vector<int>{194, 195, 196}));
    EXPECT_EQ(Row(m_rows, 200).prerequisites, std::vector<int>{199});
}

TEST_F(HintDatabaseCheckTest, CrystalIslandAndCaveRowsLieOnTheirNodesAndTheirClassesMarkThem) {
    std::vector<std::pair<int, const char*>> rows = RowsOf(144, 146, "chapter2/CH2_CrystalCave.cpp");
    for (int id : {215, 216, 217, 218, 219, 220, 493})
        rows.emplace_back(id, "chapter2/CH2_CrystalIsland.cpp");
    ExpectLaidOutAndMarked(rows);
    // The lamp's way waits for the lamp, the lamp for both liquids, the final cut for the crystal.
    EXPECT_EQ(Row(m_rows, 219).prerequisites, (std::vector<int>{217, 218}));
    EXPECT_EQ(Row(m_rows, 220).prerequisites, std::vector<int>{219});
    EXPECT_EQ(Row(m_rows, 493).prerequisites, std::vector<int>{492});
}

TEST_F(HintDatabaseCheckTest,
       UnderwaterPlateauAndJungleRowsLieOnTheirNodesInTheStorysOrderAndTheirClassesMarkThem) {
    std::vector<std::pair<int, const char*>> rows = RowsOf(236, 242, "chapter3/CH3_Underwater_Plateau.cpp");
    rows.emplace_back(494, "chapter3/CH3_Underwater_Plateau.cpp");
    for (const auto& row : RowsOf(289, 298, "chapter3/CH3_UnderwaterJungle.cpp"))
        rows.push_back(row);
    ExpectLaidOutAndMarked(rows);
    // The plateau in its story's order: coral, rasp, shackles, chain, then the search and the sword.
    EXPECT_EQ(Row(m_rows, 237).prerequisites, std::vector<int>{236});
    EXPECT_EQ(Row(m_rows, 239).prerequisites, std::vector<int>{238});
    EXPECT_EQ(Row(m_rows, 494).prerequisites, std::vector<int>{239});
    EXPECT_EQ(Row(m_rows, 240).prerequisites, std::vector<int>{494});
    EXPECT_EQ(Row(m_rows, 241).prerequisites, std::vector<int>{494});
    EXPECT_EQ(std::wstring(Row(m_rows, 241).requiredItem), L"CH3-RASP");
    // The jungle: the shell close-up waits for both anchor and chain, the crab for its shell.
    EXPECT_EQ(Row(m_rows, 294).prerequisites, (std::vector<int>{292, 293}));
    EXPECT_EQ(Row(m_rows, 290).prerequisites, std::vector<int>{294});
    EXPECT_EQ(Row(m_rows, 298).prerequisites, std::vector<int>{297});
    EXPECT_EQ(std::wstring(Row(m_rows, 293).requiredItem), L"CH3-CHAIN");
}

TEST_F(HintDatabaseCheckTest, AquapolisCentreAndAncestorsHallRowsLieOnTheirNodesAndTheirClassesMarkThem) {
    std::vector<std::pair<int, const char*>> rows = RowsOf(257, 263, "chapter3/CH3_AncestorsHall.cpp");
    for (const auto& row : RowsOf(305, 308, "chapter3/CH3_AquapolisCenter.cpp"))
        rows.push_back(row);
    ExpectLaidOutAndMarked(rows);
    // The items each use wants, and the story's order: the card after the lever, the column after
    // the decoder, the cap after the column; Baltazar's tablet after his speech, the cap after the
    // tablet, the oil after the cap.
    EXPECT_EQ(std::wstring(Row(m_rows, 257).requiredItem), L"CH3-DECODER");
    EXPECT_FALSE(Row(m_rows, 257).acceptPartial) << "only the whole decoder reads the scrolls";
    EXPECT_EQ(std::wstring(Row(m_rows, 258).requiredItem), L"CH3-EMPTY-PROJECTOR-LENS");
    EXPECT_EQ(std::wstring(Row(m_rows, 259).requiredItem), L"CH3-PLATE");
    EXPECT_EQ(std::wstring(Row(m_rows, 307).requiredItem), L"CH3-SOURCE-CAP");
    EXPECT_EQ(Row(m_rows, 260).prerequisites, std::vector<int>{259});
    EXPECT_EQ(Row(m_rows, 261).prerequisites, std::vector<int>{257});
    EXPECT_EQ(Row(m_rows, 262).prerequisites, std::vector<int>{261});
    EXPECT_EQ(Row(m_rows, 306).prerequisites, std::vector<int>{305});
    EXPECT_EQ(Row(m_rows, 307).prerequisites, std::vector<int>{306});
    EXPECT_EQ(Row(m_rows, 308).prerequisites, std::vector<int>{307});
}

TEST_F(HintDatabaseCheckTest, AncestralHallDeviceRowsLieOnTheirNodesAndItsClassMarksThem) {
    ExpectLaidOutAndMarked(RowsOf(451, 453, "bonus/CE_AncestralHall_DeviceMG.cpp"));
    // Each panel takes its own sea horse; the clip waits for both.
    EXPECT_EQ(std::wstring(Row(m_rows, 451).requiredItem), L"CE-SEA-HORSE2");
    EXPECT_EQ(std::wstring(Row(m_rows, 452).requiredItem), L"CE-SEA-HORSE1");
    EXPECT_EQ(Row(m_rows, 453).prerequisites, (std::vector<int>{451, 452}));
}

TEST_F(HintDatabaseCheckTest, VascoFortressAndPrisonRowsLieOnTheirNodesAndTheirClassesMarkThem) {
    std::vector<std::pair<int, const char*>> rows = RowsOf(416, 423, "bonus/CE_VascoFortress.cpp");
    for (const auto& row : RowsOf(440, 450, "bonus/CE_VascoPrison.cpp"))
        rows.push_back(row);
    ExpectLaidOutAndMarked(rows);
    // The handle waits for the anticorrosive, the crown piece for the oyster; the joining for both
    // things on the table, the rope for the joining, the search for the open cover and the printed
    // code for the sheet and the tape.
    EXPECT_EQ(Row(m_rows, 421).prerequisites, std::vector<int>{420});
    EXPECT_EQ(Row(m_rows, 423).prerequisites, std::vector<int>{422});
    EXPECT_EQ(Row(m_rows, 444).prerequisites, (std::vector<int>{442, 443}));
    EXPECT_EQ(Row(m_rows, 445).prerequisites, std::vector<int>{444});
    EXPECT_EQ(Row(m_rows, 447).prerequisites, std::vector<int>{446});
    EXPECT_EQ(Row(m_rows, 450).prerequisites, (std::vector<int>{448, 449}));
    EXPECT_EQ(std::wstring(Row(m_rows, 416).requiredItem), L"CE-ROPE-WITH-HOOK");
    EXPECT_EQ(std::wstring(Row(m_rows, 443).requiredItem), L"CE-ALGAE");
}

TEST_F(HintDatabaseCheckTest, AncientCityAndCitySquareRowsLieOnTheirNodesAndTheirClassesMarkThem) {
    std::vector<std::pair<int, const char*>> rows = RowsOf(377, 385, "bonus/CE_AncientCity.cpp");
    for (const auto& row : RowsOf(342, 345, "bonus/CE_CitySquare.cpp"))
        rows.push_back(row);
    ExpectLaidOutAndMarked(rows);
    // The figurine waits for the gems, the wall opens after its part and gives the crown piece after;
    // the crown waits for the kraken to be gone.
    EXPECT_EQ(Row(m_rows, 379).prerequisites, std::vector<int>{378});
    EXPECT_EQ(Row(m_rows, 384).prerequisites, std::vector<int>{383});
    EXPECT_EQ(Row(m_rows, 385).prerequisites, std::vector<int>{384});
    EXPECT_EQ(Row(m_rows, 343).prerequisites, std::vector<int>{342});
    EXPECT_EQ(std::wstring(Row(m_rows, 342).requiredItem), L"CE-PORTABLE-RADIO");
    EXPECT_EQ(std::wstring(Row(m_rows, 343).requiredItem), L"CE-CROWN");
    EXPECT_EQ(std::wstring(Row(m_rows, 383).requiredItem), L"CE-PART-OF-WALL");
    EXPECT_EQ(std::wstring(Row(m_rows, 378).requiredItem), L"CE-GEMS");
}

TEST_F(HintDatabaseCheckTest, PrisonAndSeaHallRowsLieOnTheirNodesAndTheirClassesMarkThem) {
    // The scepter's two sockets are marked through one call, which the scan does not read; the hall's
    // play test sees both marked.
    std::vector<std::pair<int, const char*>> rows = RowsOf(249, 256, "chapter3/CH3_SeaHall.cpp");
    rows[253 - 249].second = nullptr;
    rows[254 - 249].second = nullptr;
    for (const auto& row : RowsOf(264, 268, "chapter3/CH3_Vascos_prison.cpp"))
        rows.push_back(row);
    ExpectLaidOutAndMarked(rows);
    // The scepter waits for both sources, the can for the seam, the seam for the sheet.
    EXPECT_EQ(Row(m_rows, 255).prerequisites, (std::vector<int>{253, 254}));
    EXPECT_EQ(Row(m_rows, 268).prerequisites, std::vector<int>{267});
    EXPECT_EQ(Row(m_rows, 267).prerequisites, std::vector<int>{266});
}

TEST_F(HintDatabaseCheckTest, AquapolisEntranceAndVelkorRoomRowsLieOnTheirNodesAndTheirClassesMarkThem) {
    // The paper's nested close-up is among the close-up points checked.
    std::vector<std::pair<int, const char*>> rows = RowsOf(269, 273, "chapter3/CH3_AquapolisEntrance.cpp");
    for (int id : {243, 244, 245, 246, 247, 248, 491})
        rows.emplace_back(id, "chapter3/CH3_Velkor_Room.cpp");
    ExpectLaidOutAndMarked(rows);
    // The anchor waits for the cut, the tablet for the muzzle, the decoder for eel, lens and card.
    EXPECT_EQ(Row(m_rows, 272).prerequisites, std::vector<int>{271});
    EXPECT_EQ(Row(m_rows, 270).prerequisites, std::vector<int>{269});
    EXPECT_EQ(Row(m_rows, 248).prerequisites, (std::vector<int>{245, 246, 247}));
    EXPECT_EQ(std::wstring(Row(m_rows, 245).requiredItem), L"CH3-CAGE-WITH-EEL");
    EXPECT_EQ(std::wstring(Row(m_rows, 271).requiredItem), L"CH3-BONE-SWORD");
}

TEST_F(HintDatabaseCheckTest, FinalGemPuzzleRowsLieOnTheirNodesAndItsClassMarksThem) {
    // The sceptre's row lies on the seal and wants the sceptre, the won row on the board after it;
    // moving either off its object is caught, and the puzzle's class marks both.
    for (int id : {315, 316}) {
        SCOPED_TRACE(id);
        const Tide::HintRecord& row = Row(m_rows, id);
        EXPECT_FALSE(Tide::IsPlaceholderRecord(row));
        ASSERT_NE(row.sceneNode, nullptr) << "the point is laid out on an object";
        std::vector<Tide::HintRecord> moved = m_rows;
        Row(moved, id).x = 5.0f;
        Row(moved, id).y = 760.0f;
        EXPECT_FALSE(NewProblems(moved).empty()) << "a point off its object is caught";
        EXPECT_TRUE(std::any_of(s_sources->marks.begin(), s_sources->marks.end(),
                                [&](const testsupport::SetDoneMark& m) {
                                    return m.id == id && m.file == "chapter3/CH3_AquapolisCenterMGFinal.cpp";
                                }))
            << "marked done by the puzzle";
    }
    EXPECT_EQ(std::wstring(Row(m_rows, 315).requiredItem), L"CH3-POSEIDON-SCEPTER");
    EXPECT_STREQ(Row(m_rows, 315).sceneNode, "CH3-AquapolisCenterMGFinal_fon-final_a");
    EXPECT_EQ(Row(m_rows, 316).prerequisites, std::vector<int>{315});
}

TEST_F(HintDatabaseCheckTest, AquapolisCubeAndTabletRowsLieOnTheirNodesAndTheirClassesMarkThem) {
    // Every row of the cube machine and the tablet doors is laid out on an object of its described
    // scene, moving it off is caught, and the game's class marks it done (the tablets' three marks go
    // through one call, which the scan does not read).
    const std::pair<int, const char*> rows[] = {
        {299, "chapter3/CH3_AquapolisCenterMGCube.cpp"},
        {300, "chapter3/CH3_AquapolisCenterMGCube.cpp"},
        {301, "chapter3/CH3_AquapolisCenterMGCube.cpp"},
        {302, "chapter3/CH3_AquapolisCenterMGCube.cpp"},
        {311, nullptr},
        {312, nullptr},
        {313, nullptr},
        {314, "chapter3/CH3_AquapolisCenterMGTablets.cpp"},
    };
    for (const auto& entry : rows) {
        const int id = entry.first;
        const char* file = entry.second;
        SCOPED_TRACE(id);
        const Tide::HintRecord& row = Row(m_rows, id);
        EXPECT_FALSE(Tide::IsPlaceholderRecord(row));
        EXPECT_NE(s_sources->scenes.find(testsupport::narrow(row.scene)), nullptr)
            << "the scene is described";
        ASSERT_NE(row.sceneNode, nullptr) << "the point is laid out on an object";
        std::vector<Tide::HintRecord> moved = m_rows;
        Row(moved, id).x = 5.0f;
        Row(moved, id).y = 760.0f;
        EXPECT_FALSE(NewProblems(moved).empty()) << "a point off its object is caught";
        if (file == nullptr) continue;
        const std::string mark = file;
        EXPECT_TRUE(
            std::any_of(s_sources->marks.begin(), s_sources->marks.end(),
                        [&](const testsupport::SetDoneMark& m) { return m.id == id && m.file == mark; }))
            << "marked done in " << mark;
    }
    // The decoder comes before the cube, the win after it, the cage after the win; the medals wait
    // for the three tablets.
    EXPECT_EQ(Row(m_rows, 299).prerequisites, std::vector<int>{300});
    EXPECT_EQ(Row(m_rows, 301).prerequisites, std::vector<int>{299});
    EXPECT_EQ(Row(m_rows, 302).prerequisites, std::vector<int>{301});
    EXPECT_EQ(Row(m_rows, 314).prerequisites, (std::vector<int>{311, 312, 313}));
    EXPECT_EQ(std::wstring(Row(m_rows, 312).requiredItem), L"CH3-TABLET2");
}

TEST_F(HintDatabaseCheckTest, ChapterTwoShoreRowsLieOnTheirNodesInTheStorysOrderAndTheShoreMarksThem) {
    // The shore's rows: each laid out on an object of the described shore (a point moved off it is
    // caught), its close-up point on an object of the close-up, marked done by the shore's class,
    // and each waiting for the one before it in the story.
    const std::pair<int, std::vector<int>> rows[] = {
        {222, {}},    {223, {222}}, {221, {223}}, {224, {221}},
        {225, {224}}, {226, {225}}, {227, {226}}, {228, {227}},
    };
    for (const auto& entry : rows) {
        const int id = entry.first;
        const std::vector<int>& before = entry.second;
        SCOPED_TRACE(id);
        const Tide::HintRecord& row = Row(m_rows, id);
        EXPECT_FALSE(Tide::IsPlaceholderRecord(row));
        ASSERT_NE(row.sceneNode, nullptr) << "the point is laid out on an object";
        EXPECT_EQ(row.prerequisites, before);
        if (id != 221 && id != 222) {
            ASSERT_EQ(row.closeUpPoints.size(), 1u);
            EXPECT_NE(row.closeUpPoints.front().node, nullptr);
        }
        std::vector<Tide::HintRecord> moved = m_rows;
        Row(moved, id).x = 5.0f;
        Row(moved, id).y = 760.0f;
        EXPECT_FALSE(NewProblems(moved).empty()) << "a point off its object is caught";
        EXPECT_TRUE(std::any_of(s_sources->marks.begin(), s_sources->marks.end(),
                                [&](const testsupport::SetDoneMark& m) {
                                    return m.id == id && m.file == "chapter2/CH2_Shore.cpp";
                                }))
            << "marked done by the shore";
    }
}

TEST_F(HintDatabaseCheckTest, TempleLightBeamRowsFollowTheStoryOnTheirNodesAndTheGameMarksThem) {
    // The note, the complete crown, the blueprint, the play and the crown, each after the one before.
    const struct {
        int id;
        std::vector<int> before;
        const wchar_t* item;
    } table[] = {{411, {}, L""},
                 {412, {411}, L"CE-PIECE-OF-CROWN"},
                 {413, {412}, L"CE-CROWN-BLUEPRINT"},
                 {414, {413}, L""},
                 {415, {414}, L""}};
    for (const auto& entry : table) {
        SCOPED_TRACE(entry.id);
        EXPECT_EQ(Row(m_rows, entry.id).prerequisites, entry.before);
        EXPECT_EQ(std::wstring(Row(m_rows, entry.id).requiredItem), entry.item);
        EXPECT_FALSE(Row(m_rows, entry.id).acceptPartial) << "the crown goes in only complete";
    }
    ExpectLaidOutAndMarked(RowsOf(411, 415, "bonus/CE_TempleRuinsMG.cpp"));
}

TEST_F(HintDatabaseCheckTest, WharfAndSchoonerRowsLieOnTheirNodesInTheStorysOrderAndTheirClassesMarkThem) {
    // Each row with the steps it waits for in the story and the number of its close-up points.
    const char* wharf = "chapter3/CH3_Wharf.cpp";
    const char* schooner = "chapter3/CH3_VascosSchooner.cpp";
    struct WharfRow {
        int id;
        std::vector<int> before;
        size_t closeUpPoints;
        const char* file;
    };
    const WharfRow table[] = {
        {283, {}, 0, wharf},    {284, {}, 0, wharf},       {285, {}, 0, wharf},
        {286, {}, 1, wharf},    {287, {}, 1, wharf},       {288, {286, 287}, 1, wharf},
        {274, {}, 1, schooner}, {275, {}, 1, schooner},    {276, {274, 275}, 1, schooner},
        {277, {}, 2, schooner}, {278, {277}, 1, schooner}, {279, {278}, 1, schooner},
    };
    std::vector<std::pair<int, const char*>> rows;
    for (const WharfRow& entry : table) {
        SCOPED_TRACE(entry.id);
        EXPECT_EQ(Row(m_rows, entry.id).prerequisites, entry.before);
        EXPECT_EQ(Row(m_rows, entry.id).closeUpPoints.size(), entry.closeUpPoints);
        rows.emplace_back(entry.id, entry.file);
    }
    ExpectLaidOutAndMarked(rows);
    EXPECT_EQ(std::wstring(Row(m_rows, 286).requiredItem), L"CH3-MINEFIELD-MAP");
    EXPECT_EQ(std::wstring(Row(m_rows, 287).requiredItem), L"CH3-CAN-WITH-FUEL");
    EXPECT_EQ(std::wstring(Row(m_rows, 278).requiredItem), L"CH3-VASCO-SIGNET");
}

TEST_F(HintDatabaseCheckTest, ForestRowsLieOnTheirNodesInTheForestAndItsCloseUpsAndItsClassMarksThem) {
    // Every row of chapter 2's forest is laid out on an object of the forest and on one of each close-up
    // it names; moving either point off its object is caught; the forest's class marks each row.
    for (int id = 147; id <= 157; ++id) {
        SCOPED_TRACE(id);
        const Tide::HintRecord& row = Row(m_rows, id);
        EXPECT_EQ(std::wstring(row.scene), L"CH2-Forest");
        EXPECT_FALSE(Tide::IsPlaceholderRecord(row));
        ASSERT_NE(row.sceneNode, nullptr) << "the point is laid out on an object";
        std::vector<Tide::HintRecord> moved = m_rows;
        Row(moved, id).x = 5.0f;
        Row(moved, id).y = 760.0f;
        EXPECT_FALSE(NewProblems(moved).empty()) << "a point off its object is caught";
        for (size_t i = 0; i < row.closeUpPoints.size(); ++i) {
            ASSERT_NE(row.closeUpPoints[i].node, nullptr) << row.closeUpPoints[i].closeUp;
            moved = m_rows;
            Row(moved, id).closeUpPoints[i].x = 5.0f;
            EXPECT_FALSE(NewProblems(moved).empty())
                << "a point off its object in " << row.closeUpPoints[i].closeUp << " is caught";
        }
        EXPECT_TRUE(std::any_of(s_sources->marks.begin(), s_sources->marks.end(),
                                [&](const testsupport::SetDoneMark& m) {
                                    return m.id == id && m.file == "chapter2/CH2_Forest.cpp";
                                }))
            << "marked done in the forest's class";
    }
    // The water jets come in their order: the piston fitted, the empty jets taken, filled and given.
    EXPECT_EQ(Row(m_rows, 148).prerequisites, std::vector<int>{147});
    EXPECT_EQ(Row(m_rows, 154).prerequisites, std::vector<int>{153});
    EXPECT_EQ(Row(m_rows, 147).prerequisites, std::vector<int>{154});
}

// ---- A broken copy of the rows names the broken record ----

TEST_F(HintDatabaseCheckTest, APointMovedOffItsObjectNamesTheRecord) {
    const Tide::HintRecord* placed = FirstPlacedRow(false);
    ASSERT_NE(placed, nullptr);
    std::vector<Tide::HintRecord> rows = m_rows;
    Tide::HintRecord& row = Row(rows, placed->id);
    row.x = -500.0f;
    const std::vector<std::string> problems = NewProblems(rows);
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_TRUE(StartsWith(problems[0], "record " + std::to_string(row.id) + " (")) << problems[0];
    EXPECT_NE(problems[0].find("lies outside " + std::string(row.sceneNode)), std::string::npos)
        << problems[0];
}

TEST_F(HintDatabaseCheckTest, ACloseUpPointMovedOffItsObjectOrOntoAMissingOneNamesTheRecord) {
    const Tide::HintRecord* placed = FirstPlacedRow(true);
    ASSERT_NE(placed, nullptr);
    std::vector<Tide::HintRecord> rows = m_rows;
    Tide::HintRecord& row = Row(rows, placed->id);
    const std::string record = "record " + std::to_string(row.id) + " (";

    row.closeUpPoints.front().y = 5000.0f;
    std::vector<std::string> problems = NewProblems(rows);
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_TRUE(StartsWith(problems[0], record)) << problems[0];
    EXPECT_NE(problems[0].find("in close-up " + std::string(row.closeUpPoints.front().closeUp)),
              std::string::npos);

    row.closeUpPoints.front() = placed->closeUpPoints.front();
    row.closeUpPoints.front().node = "NO_SUCH_OBJECT";
    problems = NewProblems(rows);
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_TRUE(StartsWith(problems[0], record)) << problems[0];
    EXPECT_NE(problems[0].find("has no object NO_SUCH_OBJECT"), std::string::npos) << problems[0];

    // A close-up the scene does not have; the catcher under the scene point then opens none of the
    // row's close-ups either, unless another of its points names it.
    row.closeUpPoints.front().closeUp = "NoSuchCU";
    problems = NewProblems(rows);
    ASSERT_FALSE(problems.empty());
    for (const std::string& p : problems)
        EXPECT_TRUE(StartsWith(p, record)) << p;
    EXPECT_EQ(
        std::count_if(problems.begin(), problems.end(),
                      [](const std::string& p) { return p.find("has no close-up NoSuchCU") != p.npos; }),
        1)
        << Joined(problems);
}

TEST_F(HintDatabaseCheckTest, AMissingPrerequisiteNamesTheRecord) {
    std::vector<Tide::HintRecord> rows = m_rows;
    Row(rows, 99).prerequisites = {89, 5};
    const std::vector<std::string> problems = NewProblems(rows);
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_EQ(problems[0],
              "record 99 (CH1-HouseShip C1_HOUSESHIP_TAKE_EMPTY_BATTERY): prerequisite 5 is no record");
}

TEST_F(HintDatabaseCheckTest, PrerequisitesThatGoRoundNameARecordOfTheCycle) {
    std::vector<Tide::HintRecord> rows = m_rows;
    Row(rows, 300).prerequisites = {301};
    Row(rows, 301).prerequisites = {302};
    Row(rows, 302).prerequisites = {299};
    // 299 already waits for 300 in the kept rows.
    std::vector<std::string> problems = NewProblems(rows);
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_NE(problems[0].find("prerequisites go round 299 > 300 > 301 > 302 > 299"), std::string::npos)
        << problems[0];
    EXPECT_TRUE(StartsWith(problems[0], "record 299 (")) << problems[0];

    rows = m_rows;
    Row(rows, 40).prerequisites.push_back(40);
    problems = NewProblems(rows);
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_TRUE(StartsWith(problems[0], "record 40 (")) << problems[0];
}

TEST_F(HintDatabaseCheckTest, AnUnknownItemOrSceneNamesTheRecord) {
    std::vector<Tide::HintRecord> rows = m_rows;
    Row(rows, 89).requiredItem = L"CH1-NO-SUCH-THING";
    std::vector<std::string> problems = NewProblems(rows);
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_EQ(
        problems[0],
        "record 89 (CH1-HouseShip PUT_LADDER): needs CH1-NO-SUCH-THING, an item the game does not know");

    rows = m_rows;
    Row(rows, 340).requiredItem = L"CE-PIECE-OF-CROWN"; // a multi-piece item of the inventory's table
    EXPECT_TRUE(NewProblems(rows).empty());

    rows = m_rows;
    Row(rows, 89).scene = L"CH1-HouseShipp";
    problems = NewProblems(rows);
    // The house ship's class still marks the record done, now a record of another scene.
    ASSERT_EQ(problems.size(), 2u) << Joined(problems);
    EXPECT_EQ(problems[0], "record 89 (CH1-HouseShipp PUT_LADDER): CH1-HouseShipp is no registered scene");
    EXPECT_TRUE(StartsWith(problems[1], "record 89 (CH1-HouseShipp PUT_LADDER): marked done in "
                                        "chapter1/Chapter1_HouseShip.cpp:"))
        << problems[1];
    EXPECT_TRUE(problems[1].ends_with(", a file of CH1-HouseShip")) << problems[1];
}

// ---- Small fixtures ----

// Sources made by the test: the registry's ids, one description text and no content.
HintDataSources FixtureSources(const std::string& description) {
    SampleSceneDescription scenes;
    EXPECT_TRUE(scenes.parse(description, "fixture.txt")) << scenes.errorText();
    HintDataSources sources = testsupport::GameHintDataSources(scenes, "");
    sources.transitions.clear();
    return sources;
}

Tide::HintRecord FixtureRow(int id, const wchar_t* scene, float x, float y, const char* node) {
    return Tide::HintRecord{id, scene, L"ACTION", L"", x, y, false, {}, {}, node};
}

TEST(HintDataCheck, PointsAreCheckedAgainstBoxesEllipsesTeleportsAndCatchers) {
    const HintDataSources sources = FixtureSources(R"(scene CH1-Dam "Dam" #203040
object BOX 100 100 40 20 #ff0000 "box"
object ROUND 300 300 40 40 #00ff00 "round" circle
teleport GATE 500 500 100 50 CH1-HouseShip
catcher CLICK 700 300 60 60
closeup-catcher LOOK 900 300 60 60 CH1-Dam-GearCU
closeup CH1-Dam-GearCU "Gear" #101010 600 400
catcher GEAR 640 384 100 100
)");
    struct Case {
        const char* node;
        float x, y;
        bool inside;
    };
    const Case cases[] = {
        {"BOX", 100, 100, true},    {"BOX", 120, 110, true},   {"BOX", 121, 100, false},
        {"BOX", 100, 89, false},    {"ROUND", 300, 320, true}, {"ROUND", 318, 318, false},
        {"GATE", 451, 476, true},   {"GATE", 449, 500, false}, {"CLICK", 730, 330, true},
        {"CLICK", 731, 300, false}, {"LOOK", 900, 300, true},  {"LOOK", 100, 100, false},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems =
            CheckHintData({FixtureRow(46, L"CH1-Dam", c.x, c.y, c.node)}, sources);
        EXPECT_EQ(problems.empty(), c.inside) << c.node << " " << c.x << "," << c.y << "\n"
                                              << Joined(problems);
    }

    Tide::HintRecord row = FixtureRow(46, L"CH1-Dam", 900, 300, "LOOK");
    row.closeUpPoints = {{"CH1-Dam-GearCU", 600, 400, "GEAR"}};
    EXPECT_TRUE(CheckHintData({row}, sources).empty());
    row.closeUpPoints = {{"CH1-Dam-GearCU", 600, 435, "GEAR"}};
    EXPECT_EQ(CheckHintData({row}, sources).size(), 1u);
    // In a described scene every point names its object.
    row.closeUpPoints = {{"CH1-Dam-GearCU", 600, 400, nullptr}};
    std::vector<std::string> unplaced = CheckHintData({row}, sources);
    ASSERT_EQ(unplaced.size(), 1u) << Joined(unplaced);
    EXPECT_NE(unplaced[0].find("the point (600, 400) in close-up CH1-Dam-GearCU names no object"),
              std::string::npos)
        << unplaced[0];
    unplaced = CheckHintData({FixtureRow(46, L"CH1-Dam", 900, 300, nullptr)}, sources);
    ASSERT_EQ(unplaced.size(), 1u) << Joined(unplaced);
    EXPECT_NE(unplaced[0].find("CH1-Dam is described, but the point (900, 300) names no object"),
              std::string::npos)
        << unplaced[0];
    // While its close-up is shut, an action inside it is hinted at the catcher that opens it.
    row = FixtureRow(46, L"CH1-Dam", 700, 300, "CLICK");
    row.closeUpPoints = {{"CH1-Dam-GearCU", 600, 400, "GEAR"}};
    const std::vector<std::string> notOpening = CheckHintData({row}, sources);
    ASSERT_EQ(notOpening.size(), 1u) << Joined(notOpening);
    EXPECT_NE(notOpening[0].find("its point lies on CLICK, which opens none of its close-ups"),
              std::string::npos)
        << notOpening[0];

    // A scene the descriptions leave out: only rows that claim its objects are wrong.
    EXPECT_TRUE(CheckHintData({FixtureRow(89, L"CH1-HouseShip", 0, 0, nullptr)}, sources).empty());
    const std::vector<std::string> claimed =
        CheckHintData({FixtureRow(89, L"CH1-HouseShip", 0, 0, "X")}, sources);
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_NE(claimed[0].find("which no description holds"), std::string::npos) << claimed[0];
}

TEST(HintDataCheck, ItemsAreHeldToWhatTheGameKnowsInDescribedScenes) {
    const HintDataSources sources = FixtureSources(R"(scene CH1-Dam "Dam" #203040
pickup inv_CH1-STONE_o 100 100 40 40 #808080 "stone"
closeup CH1-Dam-GearCU "Gear" #101010 600 400
pickup inv_CH1-STICK_o 640 384 40 40 #808080 "stick"
item CH1-SHAFT
)");
    struct Case {
        int id;
        const wchar_t* scene;
        const wchar_t* item;
        bool known;
    };
    const Case cases[] = {
        {46, L"CH1-Dam", L"CH1-STONE", true},           // picked up in the scene
        {47, L"CH1-Dam", L"CH1-STICK", true},           // picked up in a close-up
        {48, L"CH1-Dam", L"CH1-SHAFT", true},           // an item line
        {49, L"CH1-Dam", L"CE-FISHES-LUMINAIRE", true}, // the inventory's multi-piece table
        {50, L"CH1-Dam", L"CE-VALVE", true},            // the reward of a hidden-object scene
        {51, L"CH1-Dam", L"CH1-GHOST", false},
        {53, L"CH1-DamMG", L"CH1-GHOST", false},    // a mini-game of a described location
        {89, L"CH1-HouseShip", L"CH1-GHOST", true}, // nothing describes the house ship here
    };
    for (const Case& c : cases) {
        const bool onTheDam = std::wstring(c.scene) == L"CH1-Dam";
        Tide::HintRecord row = FixtureRow(c.id, c.scene, 100, 100, onTheDam ? "inv_CH1-STONE_o" : nullptr);
        row.requiredItem = c.item;
        const std::vector<std::string> problems = CheckHintData({row}, sources);
        EXPECT_EQ(problems.empty(), c.known) << c.id << "\n" << Joined(problems);
    }
}

TEST(HintDataCheck, MarksOfTheContentBelongToTheSceneOfTheirFile) {
    testsupport::TempDir content;
    content.write("chapter1/CH1_Dam.cpp", "void f() {\n    GetHintSystem()->SetDone(46);\n    "
                                          "HintSystem::SetDone( 89 ); // the house ship's\n}\n");
    content.write("chapter1/CH1_DamEvents.cpp", "SetDone(47); SetDone(4);\n");
    content.write("chapter1/CH1_Dam_MiniGame.cpp", "\n\nSetDone(53);\nMarkHintDone(46);\n");
    content.write("chapter1/Helpers.cpp", "SetDone(48);\n");
    content.write("chapter1/CH1_Dam.h", "SetDone(100);\n");
    content.write("chapter1/notes.txt", "SetDone(101);\n");
    content.write("chapter1/CH1_Dam_More.cpp", "MySetDone(102); SetDoneLater(103);\n");
    // Named hint constants of the class, from its header and from the file itself; one of another
    // class's header is not the file's.
    content.write("chapter2/CH2_CryptBoxMG.h", "    static constexpr int kHintCylinder = 140;\n");
    content.write("chapter2/CH2_CryptBoxMGApplyObj.cpp",
                  "constexpr int kHintLocal = 89;\nMarkHintDone(kHintCylinder); MarkHintDone(kHintLocal);\n"
                  "MarkHintDone(kHintResistor);\n");
    content.write("chapter2/CH2_ElevatorMG.h", "    static constexpr int kHintResistor = 142;\n");

    const std::vector<testsupport::SetDoneMark> marks = testsupport::ScanSetDoneMarks(content.path());
    std::vector<std::string> seen;
    for (const testsupport::SetDoneMark& m : marks)
        seen.push_back(m.file + ":" + std::to_string(m.line) + " " + std::to_string(m.id) + " " +
                       (m.sceneIds.empty() ? "-" : m.sceneIds.front()));
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "chapter1/CH1_Dam.cpp:2 46 CH1-Dam", "chapter1/CH1_Dam.cpp:3 89 CH1-Dam",
                        "chapter1/CH1_DamEvents.cpp:1 47 CH1-Dam", "chapter1/CH1_DamEvents.cpp:1 4 CH1-Dam",
                        "chapter1/CH1_Dam_MiniGame.cpp:3 53 CH1-DamMG",
                        "chapter1/CH1_Dam_MiniGame.cpp:4 46 CH1-DamMG", "chapter1/Helpers.cpp:1 48 -",
                        "chapter2/CH2_CryptBoxMGApplyObj.cpp:2 140 CH2-CryptBoxMG",
                        "chapter2/CH2_CryptBoxMGApplyObj.cpp:2 89 CH2-CryptBoxMG"}));

    // Only what the marks add counts: the rows placed on objects of scenes this fixture leaves out
    // are wrong here anyway.
    HintDataSources sources = FixtureSources("");
    const std::vector<std::string> before = CheckHintData(Tide::AllHintRecords(), sources);
    sources.marks = marks;
    std::vector<std::string> problems = CheckHintData(Tide::AllHintRecords(), sources);
    problems.erase(std::remove_if(problems.begin(), problems.end(),
                                  [&](const std::string& p) {
                                      return std::find(before.begin(), before.end(), p) != before.end();
                                  }),
                   problems.end());
    EXPECT_EQ(
        problems,
        (std::vector<std::string>{
            "record 89 (CH1-HouseShip PUT_LADDER): marked done in chapter1/CH1_Dam.cpp:3, a file of CH1-Dam",
            "chapter1/CH1_DamEvents.cpp:1: SetDone(4) names no record",
            "record 46 (CH1-Dam CH1_DAM_TAKE_STONE): marked done in chapter1/CH1_Dam_MiniGame.cpp:4, a "
            "file of CH1-DamMG",
            "chapter1/Helpers.cpp:1: SetDone(48) is in a file of no scene class",
            "record 89 (CH1-HouseShip PUT_LADDER): marked done in chapter2/CH2_CryptBoxMGApplyObj.cpp:2, a "
            "file "
            "of CH2-CryptBoxMG"}));
}

TEST(HintDataCheck, ArrowPointsLieOnATeleportToTheirTargetWhereTheSceneHasOne) {
    const std::string scene = R"(scene CH1-HouseShip "House ship" #203040
teleport TO_SHORE 752 650 200 80 CH1-Shore
)";
    HintDataSources sources = FixtureSources(scene + "teleport TO_DAM 604 355 60 60 CH1-Dam\n");
    sources.transitions = {{L"CH1-Shore", L"CH1-HouseShip", 560.0f, 259.0f, true},
                           {L"CH1-HouseShip", L"CH1-Dam", 604.24f, 355.0f, true},
                           {L"CH1-HouseShip", L"CH1-DamMG", 1.0f, 1.0f, false}};
    EXPECT_TRUE(CheckHintData({}, sources).empty())
        << Joined(CheckHintData({}, sources))
        << "the return point lies on the way back to the shore; no "
           "teleport to the mini-game, so its point is not checked";

    sources = FixtureSources(scene + "teleport TO_DAM 604 300 60 60 CH1-Dam\n"
                                     "teleport TO_DAM_TOO 900 300 60 60 CH1-Dam\n");
    sources.transitions = {{L"CH1-HouseShip", L"CH1-Dam", 604.24f, 355.0f, true}};
    const std::vector<std::string> problems = CheckHintData({}, sources);
    ASSERT_EQ(problems.size(), 1u) << Joined(problems);
    EXPECT_TRUE(StartsWith(problems[0],
                           "passage CH1-HouseShip > CH1-Dam: arrow point (604.24, 355) lies on no "
                           "teleport to CH1-Dam (TO_DAM (604, 300) 60x60, TO_DAM_TOO"))
        << problems[0];
}

} // namespace
