// Chapter 2 played interrupted: the steps of the chapter's playthrough in the hint button's order,
// with the game ended as a player ends it (its saves written by the normal path) and started again
// from its kept files at the moments that matter: right after an item leaves the inventory, in the
// middle of the talks, movies and cut-scenes that give or take something, and in the mini-games'
// win pauses (where they are also left by their back catchers). After each start the steps go on from
// what the game restored. Like the playthrough it is played in parts, each starting from the game the
// uninterrupted part before it kept. At the end of each the player has gained what the uninterrupted
// part's player has: the inventory, the hint actions done, the journal notes, the achievement
// counters and the collectibles.
#include "tests/support/CanyonSteps.h"
#include "tests/support/Chapter2ShoreSteps.h"
#include "tests/support/CrystalCaveSteps.h"
#include "tests/support/CrystalIslandSteps.h"
#include "tests/support/ForestSteps.h"
#include "tests/support/MountainPathSteps.h"
#include "tests/support/PeakSteps.h"
#include "tests/support/SecondShoreSteps.h"
#include "tests/support/ShipHouseSteps.h"
#include "tests/support/SlopeSteps.h"
#include "tests/support/UnderwaterPlateauSteps.h"

#include <gtest/gtest.h>

namespace {

class Chapter2InterruptedPlay : public testsupport::CanyonSteps,
                                public testsupport::Chapter2ShoreSteps,
                                public testsupport::CrystalCaveSteps,
                                public testsupport::CrystalIslandSteps,
                                public testsupport::ForestSteps,
                                public testsupport::MountainPathSteps,
                                public testsupport::PeakSteps,
                                public testsupport::SecondShoreSteps,
                                public testsupport::ShipHouseSteps,
                                public testsupport::SlopeSteps,
                                public testsupport::UnderwaterPlateauSteps {
protected:
    void SetUp() override {
        LocationPlay::SetUp();
        m_interrupted = true;
    }
};

} // namespace

TEST_F(Chapter2InterruptedPlay, Part1TheShoreAndTheShipHouseToTheRazorPanelWon) {
    m_interruptKept = "chapter2-1-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter1-second-half-5", "chapter2-1-interrupted", "CH2-Shore"));

    // ---- The shore: the rope, the crow, Dolores ----
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreRope());
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreCrow());
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreFirstTalk());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());

    // ---- The ship house: the rope on the workbench, the tape, the glove, the book ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_TELEPORT_SHIP_HOUSE", "CH2-ShipHouse"));
    ASSERT_NO_FATAL_FAILURE(ShipHouseRope());
    ASSERT_NO_FATAL_FAILURE(ShipHouseTape());
    ASSERT_NO_FATAL_FAILURE(ShipHouseGlove());
    ASSERT_NO_FATAL_FAILURE(ShipHouseTableBook());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());

    // ---- The shore: the razor panel's gloves and horseshoe ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-Shore", "CH2-RazorMG"));
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreRazorHorseShoe());

    // ---- The ship house: the lasso ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_TELEPORT_SHIP_HOUSE", "CH2-ShipHouse"));
    ASSERT_NO_FATAL_FAILURE(ShipHouseHorseshoe());
    ASSERT_NO_FATAL_FAILURE(ShipHouseLasso());

    // ---- The shore: the branch, the nest, the star ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-Shore"));
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreLasso());
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreNest());
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreMedallionAndStar());

    // ---- The ship house: the case and the wire cutter ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_TELEPORT_SHIP_HOUSE", "CH2-ShipHouse"));
    ASSERT_NO_FATAL_FAILURE(ShipHouseStar());
    ASSERT_NO_FATAL_FAILURE(ShipHouseLock());
    ASSERT_NO_FATAL_FAILURE(ShipHouseCaseBook());
    ASSERT_NO_FATAL_FAILURE(ShipHouseAbsorber());

    // ---- The shore: the razor panel won ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-Shore", "CH2-RazorMG"));
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreRazorWon());
    ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-TAPE"});
    EXPECT_EQ(m_quits, 9) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter2-1"));
}

TEST_F(Chapter2InterruptedPlay, Part2TheMountainPathAndTheCanyonToThePeak) {
    m_interruptKept = "chapter2-2-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter2-1", "chapter2-2-interrupted", "CH2-Shore"));

    // ---- The mountain path: the rock fall, the stones, the camp's search ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_TELEPORT_MOUNTAIN", "CH2-MountainPath"));
    ASSERT_NO_FATAL_FAILURE(MountainPathArrival());
    ASSERT_NO_FATAL_FAILURE(MountainPathStones());
    ASSERT_NO_FATAL_FAILURE(MountainPathCamp());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());

    // ---- The canyon: the machete and the shovel ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_TELEPORT_CANYON", "CH2-Canyon"));
    ASSERT_NO_FATAL_FAILURE(CanyonMachete());
    ASSERT_NO_FATAL_FAILURE(CanyonShovel());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());

    // ---- The mountain path: the tent cut open ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-MountainPath"));
    ASSERT_NO_FATAL_FAILURE(MountainPathTentCut());
    ASSERT_NO_FATAL_FAILURE(MountainPathTentFinds());

    // ---- The canyon: the lift, and up to the peak ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_TELEPORT_CANYON", "CH2-Canyon", "CH2-ElevatorMG"));
    ASSERT_NO_FATAL_FAILURE(CanyonLift());
    ASSERT_NO_FATAL_FAILURE(CanyonToThePeak());

    // ---- The peak: the flag, the bag, the rake, the flower's pot ----
    ASSERT_NO_FATAL_FAILURE(PeakFlag());
    ASSERT_NO_FATAL_FAILURE(PeakBag());
    ASSERT_NO_FATAL_FAILURE(PeakRake());
    ASSERT_NO_FATAL_FAILURE(PeakDigAndFlower());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-BOWLER", L"CH2-BROKE-RAKE", L"CH2-FLAG", L"CH2-FLINT",
                     L"CH2-MACHETE", L"CH2-SAW", L"CH2-SILVER-MAN"});
    EXPECT_EQ(m_quits, 7) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter2-2"));
}

TEST_F(Chapter2InterruptedPlay, Part3TheMirrorTheSlopeTheFireAndTheToolboxToTheSecondShore) {
    m_interruptKept = "chapter2-3-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter2-2", "chapter2-3-interrupted", "CH2-Peak"));

    // ---- The canyon: the flag wipes the mirror clean; the rake's teeth sawn off ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-Canyon"));
    ASSERT_NO_FATAL_FAILURE(CanyonMirror());
    ASSERT_NO_FATAL_FAILURE(CanyonRake());
    ASSERT_NO_FATAL_FAILURE(CanyonSaw());
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());

    // ---- The peak: the mirror lights the cave flower ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_FORWARD", "CH2-Peak"));
    ASSERT_NO_FATAL_FAILURE(PeakCaveFlower());

    // ---- The slope: the bush cut, the first rune ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_SLOPE", "CH2-Slope"));
    ASSERT_NO_FATAL_FAILURE(SlopeCutTheBush());
    ASSERT_NO_FATAL_FAILURE(SlopeTakeTheFirstRune());
    ASSERT_NO_FATAL_FAILURE(SlopeSetRunes({1, 4}));
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());

    // ---- The mountain path: the fire and the honeycomb ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-Peak", "CH2-MountainPath"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-Canyon", "CH2-MountainPath"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-MountainPath"));
    ASSERT_NO_FATAL_FAILURE(MountainPathFire());
    ASSERT_NO_FATAL_FAILURE(MountainPathHoneycomb());

    // ---- The slope: the bear cub fed ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_TELEPORT_CANYON", "CH2-Canyon", "CH2-Slope"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_FORWARD", "CH2-Peak", "CH2-Slope"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_SLOPE", "CH2-Slope"));
    ASSERT_NO_FATAL_FAILURE(SlopeFeedTheBearCub());

    // ---- The peak: the toolbox and the search ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-Peak"));
    ASSERT_NO_FATAL_FAILURE(PeakToolbox());
    ASSERT_NO_FATAL_FAILURE(PeakSearch());

    // ---- The canyon: the boot, the teeth on it, the climbing boots ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-Canyon"));
    ASSERT_NO_FATAL_FAILURE(CanyonBoot());
    ASSERT_NO_FATAL_FAILURE(CanyonTeethOnTheBoot());

    // ---- The slope: down the glacier ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_FORWARD", "CH2-Peak", "CH2-Slope"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_SLOPE", "CH2-Slope"));
    ASSERT_NO_FATAL_FAILURE(SlopeClimbDown());
    ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-BOWLER", L"CH2-PURPLE-FLOWER", L"CH2-SILVER-MAN"});
    EXPECT_EQ(m_quits, 12) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter2-3"));
}

TEST_F(Chapter2InterruptedPlay, Part4TheSecondShoreTheRunesAndTheWhistle) {
    m_interruptKept = "chapter2-4-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter2-3", "chapter2-4-interrupted", "CH2-Shore2"));

    // ---- The second shore: its search, the water, the pantheon ----
    ASSERT_NO_FATAL_FAILURE(Shore2Arrival());
    ASSERT_NO_FATAL_FAILURE(Shore2Search());
    ASSERT_NO_FATAL_FAILURE(Shore2FillTheBowler());
    ASSERT_NO_FATAL_FAILURE(Shore2Pantheon());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());

    // ---- The canyon, on the way down to the crypt box: the rune in the flint vein ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-Slope", "CH2-CryptBoxMG"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-Peak", "CH2-CryptBoxMG"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-Canyon", "CH2-CryptBoxMG"));
    ASSERT_NO_FATAL_FAILURE(CanyonRune());

    // ---- The mountain path: the crypt box ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-MountainPath", "CH2-CryptBoxMG"));
    ASSERT_NO_FATAL_FAILURE(MountainPathCryptBox());

    // ---- The slope: the runes and the ball ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_TELEPORT_CANYON", "CH2-Canyon", "CH2-Slope"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_FORWARD", "CH2-Peak", "CH2-Slope"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_SLOPE", "CH2-Slope"));
    ASSERT_NO_FATAL_FAILURE(SlopeSetRunes({2, 3}));
    ASSERT_NO_FATAL_FAILURE(SlopeTakeTheBall());
    ASSERT_NO_FATAL_FAILURE(SlopeWalkToTheShore());

    // ---- The second shore: the carving and the whistle ----
    ASSERT_NO_FATAL_FAILURE(Shore2Carving());
    ASSERT_NO_FATAL_FAILURE(Shore2Whistle());
    ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-PURPLE-FLOWER", L"CH2-SILVER-MAN", L"CH2-WHISTLE"});
    EXPECT_EQ(m_quits, 9) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter2-4"));
}

TEST_F(Chapter2InterruptedPlay, Part5TheBoatTheIslandTheForestAndTheCaveToChapter3) {
    m_interruptKept = "chapter2-5-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter2-4", "chapter2-5-interrupted", "CH2-Shore"));

    // ---- The shore: Dolores, Vasco, the key and the boat ----
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreFlowerToTheKey());
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreBoat());

    // ---- The crystal island: the ejection seat ----
    ASSERT_NO_FATAL_FAILURE(IslandSeat());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());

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

    // ---- The island: the scorpion, the lantern, the lamp ----
    ASSERT_NO_FATAL_FAILURE(IslandScorpion());
    ASSERT_NO_FATAL_FAILURE(IslandLantern());
    ASSERT_NO_FATAL_FAILURE(IslandLamp());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    ASSERT_NO_FATAL_FAILURE(IslandToTheCave());

    // ---- The cave: the skeleton and the letter ----
    ASSERT_NO_FATAL_FAILURE(CaveSkeleton());
    ASSERT_NO_FATAL_FAILURE(CaveLetter());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());

    // ---- The forest: the exhibit box and the copper figure ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH2-CrystalIsland", "CH2-Forest"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_TELEPORT_CH2_FOREST", "CH2-Forest"));
    ASSERT_NO_FATAL_FAILURE(ForestButterfly());
    ASSERT_NO_FATAL_FAILURE(ForestKnife());
    ASSERT_NO_FATAL_FAILURE(ForestLid());
    ASSERT_NO_FATAL_FAILURE(ForestNote());
    ASSERT_NO_FATAL_FAILURE(ForestCopperMan());
    ASSERT_NO_FATAL_FAILURE(ForestToTheIsland());

    // ---- The cave: the box, and the final cut ----
    ASSERT_NO_FATAL_FAILURE(
        GoOn("CATHCER_TELEPORT_CH2_CRYSTALCAVE", "CH2-CrystalCave", "CH2-ForcesofNatureMG"));
    ASSERT_NO_FATAL_FAILURE(CaveBox());
    ASSERT_NO_FATAL_FAILURE(CaveBackToTheFinalCut());
    ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-WHISTLE"});

    // ---- The underwater plateau: its first entry; chapter 3 goes on from here ----
    ASSERT_NO_FATAL_FAILURE(Attach(nullptr));
    ASSERT_NO_FATAL_FAILURE(PlateauArrival());
    EXPECT_EQ(m_quits, 12) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter2-5"));
}
