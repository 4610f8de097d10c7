// Chapter 3 played interrupted: the steps of the chapter's playthrough in the hint button's order,
// with the game ended as a player ends it (its saves written by the normal path) and started again
// from its kept files at the moments that matter: right after an item leaves the inventory, in the
// middle of the monologues that give or take something, and in the mini-games' win pauses (where
// each is also left by its back catcher and entered again). After each start the steps go on from
// what the game restored. Like the playthrough it is played in parts, each starting from the game
// the uninterrupted part before it kept. At the end of each the player has gained what the
// uninterrupted part's player has: the inventory, the hint actions done, the journal notes, the
// achievement counters and the collectibles.
#include "tests/support/AncestorsHallSteps.h"
#include "tests/support/AquapolisCenterSteps.h"
#include "tests/support/AquapolisEntranceSteps.h"
#include "tests/support/CityEmbankmentSteps.h"
#include "tests/support/CityOutskirtsSteps.h"
#include "tests/support/DoloresHouseSteps.h"
#include "tests/support/EntranceVascoSteps.h"
#include "tests/support/FishingVillageSteps.h"
#include "tests/support/MuseumSteps.h"
#include "tests/support/SeaHallSteps.h"
#include "tests/support/UnderwaterJungleSteps.h"
#include "tests/support/UnderwaterPlateauSteps.h"
#include "tests/support/VascoResidenceSteps.h"
#include "tests/support/VascoRoomSteps.h"
#include "tests/support/VascosPrisonSteps.h"
#include "tests/support/VelkorRoomSteps.h"
#include "tests/support/WharfSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Chapter3InterruptedPlay : public testsupport::AncestorsHallSteps,
                                public testsupport::AquapolisCenterSteps,
                                public testsupport::AquapolisEntranceSteps,
                                public testsupport::CityEmbankmentSteps,
                                public testsupport::CityOutskirtsSteps,
                                public testsupport::DoloresHouseSteps,
                                public testsupport::EntranceVascoSteps,
                                public testsupport::FishingVillageSteps,
                                public testsupport::MuseumSteps,
                                public testsupport::SeaHallSteps,
                                public testsupport::UnderwaterJungleSteps,
                                public testsupport::UnderwaterPlateauSteps,
                                public testsupport::VascoResidenceSteps,
                                public testsupport::VascoRoomSteps,
                                public testsupport::VascosPrisonSteps,
                                public testsupport::SchoonerSteps,
                                public testsupport::VelkorRoomSteps,
                                public testsupport::WharfSteps {
protected:
    void SetUp() override {
        LocationPlay::SetUp();
        m_rechargeByEntering = false;
        m_savedPlayer = true;
        m_interrupted = true;
    }
};

} // namespace

TEST_F(Chapter3InterruptedPlay, Part1ThePlateauTheJungleAndTheEntrance) {
    m_interruptKept = "chapter3-1-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter2-5", "chapter3-1-interrupted", "CH3-Underwater-plateau"));

    // ---- The plateau: the coral frees the rasp, the rasp the chain and the sword ----
    ASSERT_NO_FATAL_FAILURE(PlateauCoral());
    ASSERT_NO_FATAL_FAILURE(PlateauRasp());
    ASSERT_NO_FATAL_FAILURE(PlateauShackles());
    ASSERT_NO_FATAL_FAILURE(PlateauSearch());
    ASSERT_NO_FATAL_FAILURE(PlateauSword());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());

    // ---- The Aquapolis entrance: the intro, the anchor, the cube ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_RIGHT", "CH3-AquapolisEntrance"));
    ASSERT_NO_FATAL_FAILURE(EntranceIntro());
    ASSERT_NO_FATAL_FAILURE(EntranceAnchor());
    ASSERT_NO_FATAL_FAILURE(EntranceCube());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());

    // ---- The underwater jungle: the tablet, the anchor and the chain, the shell, the crab ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH3-Underwater-plateau", "CH3-UnderwaterJungle"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_LEFT", "CH3-UnderwaterJungle"));
    ASSERT_NO_FATAL_FAILURE(JungleTablet());
    ASSERT_NO_FATAL_FAILURE(JungleFasten(L"CH3-ANCHOR"));
    ASSERT_NO_FATAL_FAILURE(JungleFasten(L"CH3-CHAIN"));
    ASSERT_NO_FATAL_FAILURE(JungleShellCloseUp());
    ASSERT_NO_FATAL_FAILURE(JungleCrab());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    ASSERT_NO_FATAL_FAILURE(JungleBackToThePlateau());

    // ---- The entrance: the fish gate, and into the city ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_RIGHT", "CH3-AquapolisEntrance", "CH3-AquapolisEntranceMG"));
    ASSERT_NO_FATAL_FAILURE(EntranceGate());
    ASSERT_NO_FATAL_FAILURE(EntranceIntoTheCity());
    ASSERT_NO_FATAL_FAILURE(Attach(nullptr));
    ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-WHISTLE", L"CH1-IMAGE-OYSTERS", L"CH3-CUBE",
                     L"CH3-TABLET1", L"CH3-DECODER"});
    EXPECT_EQ(m_quits, 10) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter3-1"));
}

TEST_F(Chapter3InterruptedPlay, Part2TheCentreVelkorsRoomTheWharf) {
    m_interruptKept = "chapter3-2-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter3-1", "chapter3-2-interrupted", "CH3-AquapolisCenter"));
    ASSERT_NO_FATAL_FAILURE(CenterBaltazarTablet());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());

    // ---- Velkor's room: the drawing and its paper, the lever plate ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_KELIA", "CH3-Velkor-Room"));
    ASSERT_NO_FATAL_FAILURE(VelkorDrawing());
    ASSERT_NO_FATAL_FAILURE(VelkorLeverPlate());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());

    // ---- The wharf: the bait, the decoder's piece, the search ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH3-AquapolisCenter", "CH3-Wharf"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_PRICHAL", "CH3-Wharf"));
    ASSERT_NO_FATAL_FAILURE(WharfBaitAndDecoder());
    ASSERT_NO_FATAL_FAILURE(WharfSearch());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());

    // ---- The entrance: the moray muzzled, the third tablet ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH3-AquapolisCenter", "CH3-AquapolisEntrance"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH3-AquapolisEntrance"));
    ASSERT_NO_FATAL_FAILURE(EntranceMoray());

    // ---- The centre: the cube machine and the tablets ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_FORWARD", "CH3-AquapolisCenter", "CH3-AquapolisCenterMGCube"));
    ASSERT_NO_FATAL_FAILURE(CenterCubeGame());

    // ---- The jungle: the eel caught in the cube's cage with the wharf's bait ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH3-AquapolisEntrance", "CH3-UnderwaterJungle"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH3-Underwater-plateau", "CH3-UnderwaterJungle"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_LEFT", "CH3-UnderwaterJungle"));
    ASSERT_NO_FATAL_FAILURE(JungleEel());

    // ---- Velkor's room: the eel gives the mechanism its power ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH3-Underwater-plateau", "CH3-Velkor-Room"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_RIGHT", "CH3-AquapolisEntrance", "CH3-Velkor-Room"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_FORWARD", "CH3-AquapolisCenter", "CH3-Velkor-Room"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_KELIA", "CH3-Velkor-Room"));
    ASSERT_NO_FATAL_FAILURE(VelkorPutEel());
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH3-AquapolisCenter", "CH3-AquapolisCenterMGTablets"));
    ASSERT_NO_FATAL_FAILURE(CenterTabletsGame());
    ASSERT_NO_FATAL_FAILURE(CenterToTheAncestorsHall());
    ASSERT_NO_FATAL_FAILURE(HallLens());
    ASSERT_NO_FATAL_FAILURE(HallMemoryCard());
    ASSERT_NO_FATAL_FAILURE(HallTableSearch());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-WHISTLE", L"CH1-IMAGE-OYSTERS", L"CH3-DECODER",
                     L"CH3-LENS", L"CH3-MEMORY-CARD", L"CH3-TIN-SHEET"});
    EXPECT_EQ(m_quits, 14) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter3-2"));
}

TEST_F(Chapter3InterruptedPlay, Part3TheMemoriesTheColumnTheTheftAndTheHarpoon) {
    m_interruptKept = "chapter3-3-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter3-2", "chapter3-3-interrupted", "CH3-AncestorsHall"));
    // ---- Velkor's room: the lens and the card, the memories, the decoder ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH3-AquapolisCenter", "CH3-Velkor-Room"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_KELIA", "CH3-Velkor-Room"));
    ASSERT_NO_FATAL_FAILURE(VelkorPutLens());
    ASSERT_NO_FATAL_FAILURE(VelkorPutCard());
    ASSERT_NO_FATAL_FAILURE(VelkorMemories());
    ASSERT_NO_FATAL_FAILURE(VelkorTakeDecoder());

    // ---- The ancestors' hall: the decoder on the scrolls, the column's code, the source cap ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH3-AquapolisCenter", "CH3-AncestorsHall"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_HOLE", "CH3-AncestorsHall"));
    ASSERT_NO_FATAL_FAILURE(HallDecoder());
    ASSERT_NO_FATAL_FAILURE(HallColumn());

    // ---- The centre: the cap on the source, the theft, Baltazar's oil ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH3-AquapolisCenter"));
    ASSERT_NO_FATAL_FAILURE(CenterSourceCapAndTheft());

    // ---- The wharf: the harpoon gun oiled and won ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_PRICHAL", "CH3-Wharf", "CH3-Wharf-MG-Harpoon"));
    ASSERT_NO_FATAL_FAILURE(WharfHarpoon());
    ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-WHISTLE", L"CH1-IMAGE-OYSTERS", L"CH3-TIN-SHEET"});
    EXPECT_EQ(m_quits, 8) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter3-3"));
}

TEST_F(Chapter3InterruptedPlay, Part4BackInTheCityTheNetTheFalconVascosRoomAndThePrison) {
    m_interruptKept = "chapter3-4-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter3-3", "chapter3-4-interrupted", "CH3-Wharf"));
    // ---- Over the girder to the fishing village, up to the outskirts: the net in the oysters' box ----
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-CityOutskirts", "FISHING_VILLAGE_TELEPORT"));
    ASSERT_NO_FATAL_FAILURE(WharfToTheVillage());
    ASSERT_NO_FATAL_FAILURE(VillageDolphinInChapter3());
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-CityOutskirts"));
    ASSERT_NO_FATAL_FAILURE(OutskirtsNet());

    // ---- Down to the village, the ride's road to the residence: the net catches the falcon ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_UP_FISHINGVILLAGE", "CH1-FishingVillage", "CH1-VascoResidence"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_FORWARD", "CH1-EntranceVasco", "CH1-VascoResidence"));
    ASSERT_NO_FATAL_FAILURE(GoOn(kEntranceWayUp, "CH1-VascoResidence"));
    ASSERT_NO_FATAL_FAILURE(ResidenceFalcon());

    // ---- Vasco's room: his talk, the gas mask, the drawings ----
    ASSERT_NO_FATAL_FAILURE(ResidenceToVascosRoom());
    ASSERT_NO_FATAL_FAILURE(VascoRoomDialogue());
    ASSERT_NO_FATAL_FAILURE(VascoRoomGasMask());
    ASSERT_NO_FATAL_FAILURE(VascoRoomDrawings());
    ASSERT_NO_FATAL_FAILURE(VascoRoomToTheResidence());
    ASSERT_NO_FATAL_FAILURE(ResidenceFigurine());
    ASSERT_NO_FATAL_FAILURE(ResidenceDungeon());
    ASSERT_NO_FATAL_FAILURE(ResidenceToThePrison());
    ASSERT_NO_FATAL_FAILURE(PrisonHose());
    ASSERT_NO_FATAL_FAILURE(PrisonDolores());
    ASSERT_NO_FATAL_FAILURE(PrisonTinSheet());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-WHISTLE", L"CH3-GAS-MASK", L"CH3-VASCO-SIGNET",
                     L"CH1-HOSE", L"CH1-ICON-OCTOPUS"});
    EXPECT_EQ(m_quits, 7) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter3-4"));
}

TEST_F(Chapter3InterruptedPlay, Part5TheHoseTheValiseThePaintTheBilliardsAndTheSeaHall) {
    m_interruptKept = "chapter3-5-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter3-4", "chapter3-5-interrupted", "CH3-Vascos-prison"));
    // ---- The residence entrance: the hose on the fuel filler ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-VascoResidence", "CH1-EntranceVasco"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-EntranceVasco"));
    ASSERT_NO_FATAL_FAILURE(EntranceFillerFirst(L"CH1-HOSE"));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    // ---- Dolores's house: the octopus opens the valise; the paint and the billiard ball ----
    ASSERT_NO_FATAL_FAILURE(GoOn(kEntranceWayBack, "CH1-FishingVillage", "CH1-DoloresHouse"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-CityOutskirts", "CH1-DoloresHouse"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-CityEmbankment", "CH1-DoloresHouse"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_HOUSE_UP", "CH1-DoloresHouse"));
    ASSERT_NO_FATAL_FAILURE(DoloresValise());
    ASSERT_NO_FATAL_FAILURE(DoloresValiseContents());

    // ---- The fishing village: the bank paint makes the paint set ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-CityEmbankment", "CH1-FishingVillage"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_UP_OUTSKIRTS", "CH1-CityOutskirts", "CH1-FishingVillage"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_UP_FISHINGVILLAGE", "CH1-FishingVillage"));
    ASSERT_NO_FATAL_FAILURE(VillagePaintSet());

    // ---- Vasco's room: the billiards and the fairway chart ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_FORWARD", "CH1-EntranceVasco", "CH1-VaskoRoomMGBilliards"));
    ASSERT_NO_FATAL_FAILURE(GoOn(kEntranceWayUp, "CH1-VascoResidence", "CH1-VaskoRoomMGBilliards"));
    ASSERT_NO_FATAL_FAILURE(GoOn(kResidenceWayToVasco, "CH1-VascoRoom", "CH1-VaskoRoomMGBilliards"));
    ASSERT_NO_FATAL_FAILURE(VascoRoomBilliards());

    // ---- The museum: the crown opens the door up to the sea hall ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-VascoResidence", "CH1-Museum"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-EntranceVasco", "CH1-Museum"));
    ASSERT_NO_FATAL_FAILURE(GoOn(kEntranceWayBack, "CH1-FishingVillage", "CH1-Museum"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-CityOutskirts", "CH1-Museum"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TO_MUSEUM_UP", "CH1-Museum"));
    ASSERT_NO_FATAL_FAILURE(MuseumCrownDoor());
    ASSERT_NO_FATAL_FAILURE(MuseumUpToTheSeaHall());
    ASSERT_NO_FATAL_FAILURE(SeaHallVascoSpeaks());
    ASSERT_NO_FATAL_FAILURE(SeaHallSearch());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-WHISTLE", L"CH3-GAS-MASK", L"CH3-VASCO-SIGNET",
                     L"CH1-PAINT-SET", L"CH3-WELDING"});
    EXPECT_EQ(m_quits, 7) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter3-5"));
}

TEST_F(Chapter3InterruptedPlay, Part6TheWeldingTheFuelTheChartTheTrawlerAndTheSchooner) {
    m_interruptKept = "chapter3-6-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter3-5", "chapter3-6-interrupted", "CH3-SeaHall"));
    // ---- Down to the prison: the torch welds the sheet, the empty can ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-Museum", "CH3-Vascos-prison"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-CityOutskirts", "CH3-Vascos-prison"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_UP_FISHINGVILLAGE", "CH1-FishingVillage", "CH3-Vascos-prison"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_FORWARD", "CH1-EntranceVasco", "CH3-Vascos-prison"));
    ASSERT_NO_FATAL_FAILURE(GoOn(kEntranceWayUp, "CH1-VascoResidence", "CH3-Vascos-prison"));
    ASSERT_NO_FATAL_FAILURE(GoOn(kResidenceWayToThePrison, "CH3-Vascos-prison"));
    ASSERT_NO_FATAL_FAILURE(PrisonWelding());

    // ---- The residence entrance: the can on the filler, the fuel ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-VascoResidence", "CH1-EntranceVasco"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-EntranceVasco"));
    ASSERT_NO_FATAL_FAILURE(EntranceFillerSecond(L"CH3-EMPTY-CAN", false));

    // ---- Vasco's room: the fairway chart gives the minefield map ----
    ASSERT_NO_FATAL_FAILURE(GoOn(kEntranceWayUp, "CH1-VascoResidence", "CH1-VaskoRoom-FarvaterMG"));
    ASSERT_NO_FATAL_FAILURE(GoOn(kResidenceWayToVasco, "CH1-VascoRoom", "CH1-VaskoRoom-FarvaterMG"));
    ASSERT_NO_FATAL_FAILURE(VascoRoomFairwayChart());

    // ---- The wharf: the trawler through the minefield; the schooner ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-VascoResidence", "CH3-Wharf"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-EntranceVasco", "CH3-Wharf"));
    ASSERT_NO_FATAL_FAILURE(GoOn(kEntranceWayBack, "CH1-FishingVillage", "CH3-Wharf"));
    ASSERT_NO_FATAL_FAILURE(VillageToTheWharf());
    ASSERT_NO_FATAL_FAILURE(WharfTrawler());
    ASSERT_NO_FATAL_FAILURE(WharfToTheSchooner());
    ASSERT_NO_FATAL_FAILURE(SchoonerSmokeBomb());
    ASSERT_NO_FATAL_FAILURE(SchoonerSourceOfEarth());
    ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-WHISTLE", L"CH3-GAS-MASK", L"CH3-SMOKE-BOMB",
                     L"CH3-SOURCE-OF-EARTH"});
    EXPECT_EQ(m_quits, 8) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter3-6"));
}

TEST_F(Chapter3InterruptedPlay, Part7TheScepterTheFinalPuzzleAndTheCredits) {
    m_interruptKept = "chapter3-7-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter3-6", "chapter3-7-interrupted", "CH3-VascosSchooner"));
    // ---- The sea hall: the smoke bomb and the gas mask, the pocket, the scepter ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH3-Wharf", "CH3-SeaHall"));
    ASSERT_NO_FATAL_FAILURE(GoOn("FISHING_VILLAGE_TELEPORT", "CH1-FishingVillage", "CH3-SeaHall"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-CityOutskirts", "CH3-SeaHall"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TO_MUSEUM_UP", "CH1-Museum", "CH3-SeaHall"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_MUSEUM_UP", "CH3-SeaHall"));
    ASSERT_NO_FATAL_FAILURE(SeaHallBombAndMask());
    ASSERT_NO_FATAL_FAILURE(SeaHallPocket());
    ASSERT_NO_FATAL_FAILURE(SeaHallScepter());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    ExpectInventory({L"CH1-UNCHARGED-BATTERY", L"CH2-WHISTLE", L"CH3-POSEIDON-SCEPTER"});

    // ---- Back to the city's centre: the scepter opens the final puzzle; the credits ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-Museum", "CH3-AquapolisCenterMGFinal"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH1-CityOutskirts", "CH3-AquapolisCenterMGFinal"));
    ASSERT_NO_FATAL_FAILURE(
        GoOn("CATCHER_UP_FISHINGVILLAGE", "CH1-FishingVillage", "CH3-AquapolisCenterMGFinal"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TP_RIGHT", "CH3-Wharf", "CH3-AquapolisCenterMGFinal"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CH3-AquapolisCenter", "CH3-AquapolisCenterMGFinal"));
    ASSERT_NO_FATAL_FAILURE(CenterFinalPuzzleToTheCredits());
    EXPECT_EQ(m_quits, 5) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter3-7"));
}
