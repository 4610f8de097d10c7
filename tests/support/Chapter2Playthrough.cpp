#include "tests/support/Chapter2Playthrough.h"

#include "core/SaveSlotWindow.h"
#include "extras/SeaInhabitants.h"
#include "hints/HintRecords.h"
#include "hud/JournalSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

void Chapter2Playthrough::Visited(const std::vector<int>& hints, const std::vector<int>& notes) {
    if (m_interrupted) return;
    m_hintsDone.insert(hints.begin(), hints.end());
    m_notesAdded.insert(notes.begin(), notes.end());
    std::set<int> done;
    for (const Tide::HintRecord& row : Tide::AllHintRecords())
        if (std::wstring(row.scene).rfind(L"CH2-", 0) == 0 && DoneSaved(row.id)) done.insert(row.id);
    EXPECT_EQ(done, m_hintsDone) << "the chapter's hint actions done";
    std::set<int> added;
    for (int note : Tide::JournalSystem::GetAddedNotes())
        if (note >= kFirstNote && note <= kLastNote) added.insert(note);
    EXPECT_EQ(added, m_notesAdded) << "the chapter's journal notes";
}

std::vector<int> Chapter2Playthrough::Ranges(std::initializer_list<std::pair<int, int>> ranges) {
    std::vector<int> ids;
    for (const auto& [first, last] : ranges)
        for (int id = first; id <= last; ++id)
            ids.push_back(id);
    return ids;
}

void Chapter2Playthrough::PlayPart1() {
    Visited({}, {25});

    // ---- The shore: the rope, the crow, Dolores ----
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreRope());
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreCrow());
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreFirstTalk());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    Visited({222}, {26});

    // ---- The ship house: the rope on the workbench, the tape, the glove, the book ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_TELEPORT_SHIP_HOUSE", "CH2-ShipHouse"));
    ASSERT_NO_FATAL_FAILURE(ShipHouseRope());
    ASSERT_NO_FATAL_FAILURE(ShipHouseTape());
    ASSERT_NO_FATAL_FAILURE(ShipHouseGlove());
    ASSERT_NO_FATAL_FAILURE(ShipHouseTableBook());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    Visited({482, 484, 485, 486}, {23});

    // ---- The shore: the razor panel's gloves and horseshoe ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-Shore", "CH2-RazorMG"));
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreRazorHorseShoe());
    Visited({197, 198});

    // ---- The ship house: the lasso ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_TELEPORT_SHIP_HOUSE", "CH2-ShipHouse"));
    ASSERT_NO_FATAL_FAILURE(ShipHouseHorseshoe());
    ASSERT_NO_FATAL_FAILURE(ShipHouseLasso());
    Visited({481, 483});

    // ---- The shore: the branch, the nest, the star ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-Shore"));
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreLasso());
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreNest());
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreMedallionAndStar());
    Visited({221, 223, 224, 225}, {22});

    // ---- The ship house: the case and the wire cutter ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_TELEPORT_SHIP_HOUSE", "CH2-ShipHouse"));
    ASSERT_NO_FATAL_FAILURE(ShipHouseStar());
    ASSERT_NO_FATAL_FAILURE(ShipHouseLock());
    ASSERT_NO_FATAL_FAILURE(ShipHouseCaseBook());
    ASSERT_NO_FATAL_FAILURE(ShipHouseAbsorber());
    Visited({487, 488, 489, 490});

    // ---- The shore: the razor panel won ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-Shore", "CH2-RazorMG"));
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreRazorWon());
    ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-TAPE"});
    Visited({199, 200});
}

void Chapter2Playthrough::PlayPart2() {
    Visited(Ranges({{197, 200}, {221, 225}, {481, 490}}), {22, 23, 25, 26});

    // ---- The mountain path: the rock fall, the stones, the camp's search ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_TELEPORT_MOUNTAIN", "CH2-MountainPath"));
    ASSERT_NO_FATAL_FAILURE(MountainPathArrival());
    ASSERT_NO_FATAL_FAILURE(MountainPathStones());
    ASSERT_NO_FATAL_FAILURE(MountainPathCamp());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    if (!m_interrupted)
        ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-TAPE", L"CH2-CSOOP-PART", L"CH2-FLINT"});
    Visited({158, 159, 160, 161, 162, 172}, {28, 29});

    // ---- The canyon: the machete and the shovel ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_TELEPORT_CANYON", "CH2-Canyon"));
    ASSERT_NO_FATAL_FAILURE(CanyonMachete());
    ASSERT_NO_FATAL_FAILURE(CanyonShovel());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    if (!m_interrupted)
        ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-CSOOP", L"CH2-FLINT", L"CH2-MACHETE"});
    Visited({188, 189, 190, 191, 192, 193});

    // ---- The mountain path: the tent cut open ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-MountainPath"));
    ASSERT_NO_FATAL_FAILURE(MountainPathTentCut());
    ASSERT_NO_FATAL_FAILURE(MountainPathTentFinds());
    if (!m_interrupted)
        ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-CSOOP", L"CH2-FLINT", L"CH2-MACHETE",
                         L"CH2-RESISTOR", L"CH2-SAW", L"CH2-SILVER-MAN"});
    Visited({166, 167, 168, 170, 171}, {17});

    // ---- The canyon: the lift, and up to the peak ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_TELEPORT_CANYON", "CH2-Canyon", "CH2-ElevatorMG"));
    ASSERT_NO_FATAL_FAILURE(CanyonLift());
    ASSERT_NO_FATAL_FAILURE(CanyonToThePeak());
    Visited({142, 143});

    // ---- The peak: the flag, the bag, the rake, the flower's pot ----
    ASSERT_NO_FATAL_FAILURE(PeakFlag());
    ASSERT_NO_FATAL_FAILURE(PeakBag());
    ASSERT_NO_FATAL_FAILURE(PeakRake());
    ASSERT_NO_FATAL_FAILURE(PeakDigAndFlower());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-BOWLER", L"CH2-BROKE-RAKE", L"CH2-FLAG", L"CH2-FLINT",
                     L"CH2-MACHETE", L"CH2-SAW", L"CH2-SILVER-MAN"});
    Visited({201, 202, 203, 206, 207, 208, 209, 213, 214}, {18});
}

void Chapter2Playthrough::PlayPart3() {
    Visited(Ranges({{142, 143},
                    {158, 162},
                    {166, 168},
                    {170, 172},
                    {188, 193},
                    {197, 203},
                    {206, 209},
                    {213, 214},
                    {221, 225},
                    {481, 490}}),
            {17, 18, 22, 23, 25, 26, 28, 29});

    // ---- The canyon: the flag wipes the mirror clean; the rake's teeth sawn off ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-Canyon"));
    ASSERT_NO_FATAL_FAILURE(CanyonMirror());
    ASSERT_NO_FATAL_FAILURE(CanyonRake());
    ASSERT_NO_FATAL_FAILURE(CanyonSaw());
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    Visited({179, 180, 183, 185});

    // ---- The peak: the mirror lights the cave flower ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_FORWARD", "CH2-Peak"));
    ASSERT_NO_FATAL_FAILURE(PeakCaveFlower());
    Visited({210, 211, 212});

    // ---- The slope: the bush cut, the first rune ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_SLOPE", "CH2-Slope"));
    ASSERT_NO_FATAL_FAILURE(SlopeCutTheBush());
    ASSERT_NO_FATAL_FAILURE(SlopeTakeTheFirstRune());
    ASSERT_NO_FATAL_FAILURE(SlopeSetRunes({1, 4}));
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    if (!m_interrupted)
        ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-BOWLER", L"CH2-BUSH", L"CH2-FLINT",
                         L"CH2-PURPLE-FLOWER", L"CH2-SILVER-MAN"});
    Visited({471, 472, 473, 476});

    // ---- The mountain path: the fire and the honeycomb ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-Peak", "CH2-MountainPath"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-Canyon", "CH2-MountainPath"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-MountainPath"));
    ASSERT_NO_FATAL_FAILURE(MountainPathFire());
    ASSERT_NO_FATAL_FAILURE(MountainPathHoneycomb());
    Visited({163, 164, 165});

    // ---- The slope: the bear cub fed ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_TELEPORT_CANYON", "CH2-Canyon", "CH2-Slope"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_FORWARD", "CH2-Peak", "CH2-Slope"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_SLOPE", "CH2-Slope"));
    ASSERT_NO_FATAL_FAILURE(SlopeFeedTheBearCub());
    Visited({479, 480});

    // ---- The peak: the toolbox and the search ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-Peak"));
    ASSERT_NO_FATAL_FAILURE(PeakToolbox());
    ASSERT_NO_FATAL_FAILURE(PeakSearch());
    Visited({204, 205});

    // ---- The canyon: the boot, the teeth on it, the climbing boots ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-Canyon"));
    ASSERT_NO_FATAL_FAILURE(CanyonBoot());
    ASSERT_NO_FATAL_FAILURE(CanyonTeethOnTheBoot());
    Visited({184, 186, 187});

    // ---- The slope: down the glacier ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_FORWARD", "CH2-Peak", "CH2-Slope"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_SLOPE", "CH2-Slope"));
    ASSERT_NO_FATAL_FAILURE(SlopeClimbDown());
    ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-BOWLER", L"CH2-PURPLE-FLOWER", L"CH2-SILVER-MAN"});
    Visited({478});
}

void Chapter2Playthrough::PlayPart4() {
    Visited(Ranges({{142, 143},
                    {158, 168},
                    {170, 172},
                    {179, 180},
                    {183, 193},
                    {197, 214},
                    {221, 225},
                    {471, 473},
                    {476, 476},
                    {478, 490}}),
            {17, 18, 22, 23, 25, 26, 28, 29});

    // ---- The second shore: its search, the water, the pantheon ----
    ASSERT_NO_FATAL_FAILURE(Shore2Arrival());
    ASSERT_NO_FATAL_FAILURE(Shore2Search());
    ASSERT_NO_FATAL_FAILURE(Shore2FillTheBowler());
    ASSERT_NO_FATAL_FAILURE(Shore2Pantheon());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    if (!m_interrupted)
        ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-BOWLER-WATER", L"CH2-CHISEL", L"CH2-CYLINDER",
                         L"CH2-PURPLE-FLOWER", L"CH2-SILVER-MAN", L"CH2-WOODEN-STAFF"});
    Visited({173, 174, 176, 177, 178}, {19});

    // ---- The canyon, on the way down to the crypt box: the rune in the flint vein ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-Slope", "CH2-CryptBoxMG"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-Peak", "CH2-CryptBoxMG"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-Canyon", "CH2-CryptBoxMG"));
    ASSERT_NO_FATAL_FAILURE(CanyonRune());
    Visited({181, 182});

    // ---- The mountain path: the crypt box ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-MountainPath", "CH2-CryptBoxMG"));
    ASSERT_NO_FATAL_FAILURE(MountainPathCryptBox());
    Visited({140, 141, 169});

    // ---- The slope: the runes and the ball ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_TELEPORT_CANYON", "CH2-Canyon", "CH2-Slope"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_FORWARD", "CH2-Peak", "CH2-Slope"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_SLOPE", "CH2-Slope"));
    ASSERT_NO_FATAL_FAILURE(SlopeSetRunes({2, 3}));
    ASSERT_NO_FATAL_FAILURE(SlopeTakeTheBall());
    ASSERT_NO_FATAL_FAILURE(SlopeWalkToTheShore());
    Visited({474, 475, 477});

    // ---- The second shore: the carving and the whistle ----
    ASSERT_NO_FATAL_FAILURE(Shore2Carving());
    ASSERT_NO_FATAL_FAILURE(Shore2Whistle());
    ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-PURPLE-FLOWER", L"CH2-SILVER-MAN", L"CH2-WHISTLE"});
    Visited({175, 231, 232, 233, 234, 235});
}

void Chapter2Playthrough::PlayPart5() {
    Visited(Ranges({{140, 143}, {158, 193}, {197, 214}, {221, 225}, {231, 235}, {471, 490}}),
            {17, 18, 19, 22, 23, 25, 26, 28, 29});

    // ---- The shore: Dolores, Vasco, the key and the boat ----
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreFlowerToTheKey());
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreBoat());
    Visited({226, 227, 228}, {20});

    // ---- The crystal island: the ejection seat ----
    ASSERT_NO_FATAL_FAILURE(IslandSeat());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    Visited({215});

    // ---- The forest: the book, the phosphorus, the search and the water jets ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_TELEPORT_CH2_FOREST", "CH2-Forest"));
    ASSERT_NO_FATAL_FAILURE(ForestBook());
    ASSERT_NO_FATAL_FAILURE(ForestPhosphorus());
    ASSERT_NO_FATAL_FAILURE(ForestSearch());
    ASSERT_NO_FATAL_FAILURE(ForestPiston());
    ASSERT_NO_FATAL_FAILURE(ForestEmptyJets());
    ASSERT_NO_FATAL_FAILURE(ForestWaterJets());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    ASSERT_NO_FATAL_FAILURE(ForestToTheIsland());
    Visited({147, 148, 153, 154, 155, 156, 157}, {27});

    // ---- The island: the scorpion, the lantern, the lamp ----
    ASSERT_NO_FATAL_FAILURE(IslandScorpion());
    ASSERT_NO_FATAL_FAILURE(IslandLantern());
    ASSERT_NO_FATAL_FAILURE(IslandLamp());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    ASSERT_NO_FATAL_FAILURE(IslandToTheCave());
    Visited({216, 217, 218, 219, 220});

    // ---- The cave: the skeleton and the letter ----
    ASSERT_NO_FATAL_FAILURE(CaveSkeleton());
    ASSERT_NO_FATAL_FAILURE(CaveLetter());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    Visited({144, 145, 146}, {21});

    // ---- The forest: the exhibit box and the copper figure ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-CrystalIsland", "CH2-Forest"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_TELEPORT_CH2_FOREST", "CH2-Forest"));
    ASSERT_NO_FATAL_FAILURE(ForestButterfly());
    ASSERT_NO_FATAL_FAILURE(ForestKnife());
    ASSERT_NO_FATAL_FAILURE(ForestLid());
    ASSERT_NO_FATAL_FAILURE(ForestNote());
    ASSERT_NO_FATAL_FAILURE(ForestCopperMan());
    ASSERT_NO_FATAL_FAILURE(ForestToTheIsland());
    Visited({149, 150, 151, 152});

    // ---- The cave: the box, and the final cut ----
    ASSERT_NO_FATAL_FAILURE(
        GoOn("CATHCER_TELEPORT_CH2_CRYSTALCAVE", "CH2-CrystalCave", "CH2-ForcesofNatureMG"));
    ASSERT_NO_FATAL_FAILURE(CaveBox());
    ASSERT_NO_FATAL_FAILURE(CaveBackToTheFinalCut());
    // The cave's crystal is no longer there: the underwater plateau's first entry has taken it.
    ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-WHISTLE"});
    Visited({194, 195, 196, 492, 493});

    // The collectibles of both chapters' ways: chapter 2 adds ten turtle symbols, six sea
    // inhabitants and five money shells of ten, its inhabitants in the order of the way.
    if (!m_interrupted) {
        const CollectibleCounts found = SharedCollectibleCounts();
        EXPECT_EQ(found.turtles, 9 + 10);
        EXPECT_EQ(found.inhabitants, 8 + 6);
        EXPECT_EQ(found.money, 25 + 5 * 10);
        Tide::SaveSlotWindow shared;
        const char* const way[] = {"CH2-ShipHouse_sea-inhabitant_l",
                                   "CH2-Canyon_CH2-Canyon_l",
                                   "CH2-Slope_CH2-Slope_l",
                                   "CH2-Shore2_sea-inhabitant_l",
                                   "CH2-CrystalIsland_CH2-CrystalIsland_l",
                                   "CH2-CrystalCave_CH2-crystal-cave_l"};
        for (int serial = 0; serial < 6; ++serial) {
            const int index = Tide::GetSeaInhabitantIndex(way[serial]);
            EXPECT_TRUE(Tide::IsSeaInhabitantTaken(index)) << way[serial];
            EXPECT_EQ(Tide::GetSeaInhabitantSerial(index), 8 + serial) << way[serial];
        }
    }

    // ---- The underwater plateau: its first entry watched; chapter 3 goes on from here ----
    ASSERT_NO_FATAL_FAILURE(Attach(nullptr));
    ASSERT_NO_FATAL_FAILURE(PlateauArrival());
}

} // namespace testsupport
