// Chapter 1 played interrupted: the steps of the chapter's playthrough in the hint button's order,
// with the game ended as a player ends it (its saves written by the normal path) and started again
// from its kept files at the moments that matter: right after an item leaves the inventory, in the
// middle of the movies, monologues and cut-scenes that give or take something, and in the win pause
// of every mini-game (the won game continued in is left by its back catcher, entered again while its
// location still leads into it, and the game ended there or in the location). After each start
// the steps go on from what the game restored. Like the playthrough it is played in parts: the first
// half, then the second half's five parts, each starting from the game the uninterrupted part before
// it kept. At the end of each the player has gained what the uninterrupted part's player has: the
// inventory, the hint actions done, the journal notes, the achievement counters and the collectibles.
#include "tests/support/Chapter1Steps.h"
#include "tests/support/Chapter2ShoreSteps.h"
#include "tests/support/CityEmbankmentSteps.h"
#include "tests/support/CityOutskirtsSteps.h"
#include "tests/support/DoloresHouseSteps.h"
#include "tests/support/EntranceVascoSteps.h"
#include "tests/support/FishermanRoomSteps.h"
#include "tests/support/FishingVillageSteps.h"
#include "tests/support/MuseumSteps.h"
#include "tests/support/VascoResidenceSteps.h"
#include "tests/support/VascoRoomSteps.h"

#include "core/GameNames.h"
#include "content/chapter1/Chapter1_Shore.h"
#include "core/NamedValueStore.h"
#include "hud/JournalSystem.h"
#include "scenes/Tutorial.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::HintRange;

namespace {

// The shore counts a step toward the dolphins' friendship at every entry.
const std::vector<int> kEntryCounters = {Tide::Chapter1_Shore::kDolphinAchievement};

class Chapter1InterruptedPlay : public testsupport::Chapter1Steps,
                                public testsupport::Chapter2ShoreSteps,
                                public testsupport::CityEmbankmentSteps,
                                public testsupport::CityOutskirtsSteps,
                                public testsupport::DoloresHouseSteps,
                                public testsupport::EntranceVascoSteps,
                                public testsupport::FishermanRoomSteps,
                                public testsupport::FishingVillageSteps,
                                public testsupport::MuseumSteps,
                                public testsupport::VascoResidenceSteps,
                                public testsupport::VascoRoomSteps {
protected:
    void SetUp() override {
        LocationPlay::SetUp();
        m_rechargeByEntering = false;
        m_savedPlayer = true;
        m_interrupted = true;
    }
};

} // namespace

TEST_F(Chapter1InterruptedPlay, FirstHalfFromANewGameOnTheIslandToTheJourneyToTheCity) {
    m_interruptKept = "chapter1-first-half-interrupted";
    ASSERT_NO_FATAL_FAILURE(
        ArriveAt("chapter1-first-half-interrupted", "CH1-SmallIsland", {}, kAllHintsOpen));

    // ---- The small island ----
    ASSERT_NO_FATAL_FAILURE(IslandBeforeTheMedallion());
    ASSERT_NO_FATAL_FAILURE(IslandTakeMedallion());
    ASSERT_NO_FATAL_FAILURE(IslandDeclineTutorial());
    ASSERT_NO_FATAL_FAILURE(IslandTakeSpade());
    ASSERT_NO_FATAL_FAILURE(IslandCleanSpade());
    ASSERT_NO_FATAL_FAILURE(IslandDig());
    ASSERT_NO_FATAL_FAILURE(IslandSearch());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    ASSERT_NO_FATAL_FAILURE(IslandWhistle());
    ExpectInventory({L"CH1-MEDALLION", L"CH1-WHISTLE"});
    ExpectDone(HintRange(40, 45), true);

    // ---- The shore ----
    ASSERT_NO_FATAL_FAILURE(Attach(m_scene));
    ASSERT_EQ(m_sceneId, "CH1-Shore");
    ASSERT_NO_FATAL_FAILURE(ShoreArrival());
    ASSERT_NO_FATAL_FAILURE(ShorePuddle());
    ASSERT_NO_FATAL_FAILURE(ShoreRadio());
    ASSERT_NO_FATAL_FAILURE(ShoreHeart());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-Dam", "SHIP_HOUSE"));
    ExpectInventory({L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-SHELL", L"CH1-UNCHARGED-BATTERY", L"CH1-HEART"});
    ExpectNotes({0, 1});

    // ---- The house ship ----
    ASSERT_NO_FATAL_FAILURE(WalkThrough("SHIP_HOUSE", "CH1-HouseShip"));
    ASSERT_NO_FATAL_FAILURE(ShipWindmillBattery());
    ASSERT_NO_FATAL_FAILURE(ShipAlbum(false));
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-Dam", "CATCHER_GO_DAM"));
    ExpectInventory({L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-SHELL", L"CH1-PEARLS", L"CH1-CLAMP"});
    ExpectNotes({0, 1, 2, 15});

    // ---- The dam ----
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_GO_DAM", "CH1-Dam"));
    ASSERT_NO_FATAL_FAILURE(DamStone());
    ASSERT_NO_FATAL_FAILURE(DamRope());
    ASSERT_NO_FATAL_FAILURE(DamLodge());
    ASSERT_NO_FATAL_FAILURE(DamWhistle());
    ASSERT_NO_FATAL_FAILURE(DamControlPanel());
    ASSERT_NO_FATAL_FAILURE(DamBeforeTheGame());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    ExpectDone(HintRange(46, 51), true);

    // ---- The ship: the shaft and the charge ----
    ASSERT_NO_FATAL_FAILURE(WalkThrough("back", "CH1-HouseShip"));
    ASSERT_NO_FATAL_FAILURE(ShipWindmillCharge());
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-DamMG", "CATCHER_GO_DAM"));

    // ---- The dam's control box ----
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_GO_DAM", "CH1-Dam"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(53, "CATCHER_MG"));
    ASSERT_NO_FATAL_FAILURE(DamGame());
    ASSERT_NO_FATAL_FAILURE(ExpectHint(52, "CATHCER_TELEPORT_CITYEMBANKMENT"));

    // ---- The ladder from the shore's box, the roof box at the ship ----
    ASSERT_NO_FATAL_FAILURE(WalkThrough("back", "CH1-HouseShip"));
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-Dam", "CATCHER_GO_DAM"));
    ASSERT_NO_FATAL_FAILURE(WalkThrough("back", "CH1-Shore"));
    ASSERT_NO_FATAL_FAILURE(ShoreBox());
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-Dam", "SHIP_HOUSE"));
    ASSERT_NO_FATAL_FAILURE(WalkThrough("SHIP_HOUSE", "CH1-HouseShip"));
    ASSERT_NO_FATAL_FAILURE(ShipLadder());
    ASSERT_NO_FATAL_FAILURE(ShipBox());
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-Dam", "CATCHER_GO_DAM"));

    // ---- The journey to the city ----
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_GO_DAM", "CH1-Dam"));
    ASSERT_NO_FATAL_FAILURE(DamJourney());
    EXPECT_FALSE(Tide::Tutorial::IsAnyStepActive());
    ASSERT_EQ(Tide::GetProfileString(Tide::kCurrentSceneKey, L""), L"CH1-CityEmbankment");
    EXPECT_EQ(m_quits, 17) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter1-first-half", kEntryCounters));
}

TEST_F(Chapter1InterruptedPlay, SecondHalfPart1FromTheEmbankmentToTheMermaidFigure) {
    m_interruptKept = "chapter1-second-half-1-interrupted";
    ASSERT_NO_FATAL_FAILURE(
        ContinuePart("chapter1-first-half", "chapter1-second-half-1-interrupted", "CH1-CityEmbankment"));

    // ---- The embankment ----
    ASSERT_NO_FATAL_FAILURE(EmbankmentArrival());
    ASSERT_NO_FATAL_FAILURE(EmbankmentCutScene());
    ASSERT_NO_FATAL_FAILURE(EmbankmentWindow());
    ASSERT_NO_FATAL_FAILURE(EmbankmentNewspaper());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-CityOutskirts", "CATCHER_UP_OUTSKIRTS"));

    // ---- The outskirts ----
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_UP_OUTSKIRTS", "CH1-CityOutskirts"));
    ASSERT_NO_FATAL_FAILURE(OutskirtsLever());
    ASSERT_NO_FATAL_FAILURE(OutskirtsBolt());
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("", "CATCHER_UP_FISHINGVILLAGE"));

    // ---- The fishing village ----
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_UP_FISHINGVILLAGE", "CH1-FishingVillage"));
    ASSERT_NO_FATAL_FAILURE(VillageArrival());
    ASSERT_NO_FATAL_FAILURE(VillageKnife());
    ASSERT_NO_FATAL_FAILURE(VillagePearl());
    ASSERT_NO_FATAL_FAILURE(VillageIsinglass());
    ASSERT_NO_FATAL_FAILURE(VillageWheel());
    ASSERT_NO_FATAL_FAILURE(VillageBridge());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    ASSERT_NO_FATAL_FAILURE(VillageToTheFishermansRoom());

    // ---- The fisherman's room ----
    ASSERT_NO_FATAL_FAILURE(FishermanRoomSearch());
    ASSERT_NO_FATAL_FAILURE(FishermanRoomNewspaper());
    ASSERT_NO_FATAL_FAILURE(FishermanRoomFire());
    ASSERT_NO_FATAL_FAILURE(FishermanRoomBolt());
    ASSERT_NO_FATAL_FAILURE(FishermanRoomMermaid());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    EXPECT_EQ(m_quits, 5) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter1-second-half-1", kEntryCounters));
}

TEST_F(Chapter1InterruptedPlay, SecondHalfPart2FromTheMorningStarToTheMuseumsDoor) {
    m_interruptKept = "chapter1-second-half-2-interrupted";
    ASSERT_NO_FATAL_FAILURE(
        ContinuePart("chapter1-second-half-1", "chapter1-second-half-2-interrupted", "CH1-FishermanRoom"));

    // ---- The embankment: the pearls and the morning star ----
    ASSERT_NO_FATAL_FAILURE(FishermanRoomToTheVillage());
    ASSERT_NO_FATAL_FAILURE(TravelByMap("CH1-CityEmbankment"));
    ASSERT_NO_FATAL_FAILURE(EmbankmentPearls());
    ASSERT_NO_FATAL_FAILURE(EmbankmentMorningStar());

    // ---- The outskirts: the elevator, the showcase and the search ----
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_UP_OUTSKIRTS", "CH1-CityOutskirts"));
    ASSERT_NO_FATAL_FAILURE(OutskirtsElevator());
    ASSERT_NO_FATAL_FAILURE(OutskirtsShowcase());
    ASSERT_NO_FATAL_FAILURE(OutskirtsSearch());
    EXPECT_EQ(m_quits, 4) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter1-second-half-2", kEntryCounters));
}

TEST_F(Chapter1InterruptedPlay, SecondHalfPart3FromTheMuseumsSearchToTheGoldCoin) {
    m_interruptKept = "chapter1-second-half-3-interrupted";
    ASSERT_NO_FATAL_FAILURE(
        ContinuePart("chapter1-second-half-2", "chapter1-second-half-3-interrupted", "CH1-CityOutskirts"));

    // ---- The museum: its search, the wrench, the rack's record and the wheel ----
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_TO_MUSEUM_UP", "CH1-Museum"));
    ASSERT_NO_FATAL_FAILURE(MuseumHatch());
    ASSERT_NO_FATAL_FAILURE(MuseumSearch());
    ASSERT_NO_FATAL_FAILURE(MuseumWrench());
    ASSERT_NO_FATAL_FAILURE(MuseumRecord());
    ASSERT_NO_FATAL_FAILURE(MuseumWheel());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());

    // ---- The fisherman's room: the wrench on the boomerang, the gold melted ----
    ASSERT_NO_FATAL_FAILURE(TravelByMap("CH1-FishermanRoom"));
    ASSERT_NO_FATAL_FAILURE(FishermanRoomWrench());
    ASSERT_NO_FATAL_FAILURE(FishermanRoomGoldLadle());

    // ---- The museum: the gold ladle strikes the coin ----
    ASSERT_NO_FATAL_FAILURE(TravelByMap("CH1-Museum"));
    ASSERT_NO_FATAL_FAILURE(MuseumCoin());
    EXPECT_EQ(m_quits, 8) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter1-second-half-3", kEntryCounters));
}

TEST_F(Chapter1InterruptedPlay, SecondHalfPart4FromTheJukeBoxToTheDolphinRing) {
    m_interruptKept = "chapter1-second-half-4-interrupted";
    ASSERT_NO_FATAL_FAILURE(
        ContinuePart("chapter1-second-half-3", "chapter1-second-half-4-interrupted", "CH1-Museum"));

    // ---- The embankment: the juke-box and the door's game ----
    ASSERT_NO_FATAL_FAILURE(TravelByMap("CH1-CityEmbankment"));
    ASSERT_NO_FATAL_FAILURE(EmbankmentJukeBox());
    ASSERT_NO_FATAL_FAILURE(EmbankmentDoorGame());

    // ---- Dolores's house: the cut-scene, the yellow stone and the photographs ----
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-DoloresHouse", "CATCHER_HOUSE_UP"));
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_HOUSE_UP", "CH1-DoloresHouse"));
    ASSERT_NO_FATAL_FAILURE(DoloresCutScene());
    ASSERT_NO_FATAL_FAILURE(DoloresStone());
    ASSERT_NO_FATAL_FAILURE(DoloresPhotographs());

    // ---- The museum: the wave image ----
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-Museum", "back"));
    ASSERT_NO_FATAL_FAILURE(TravelByMap("CH1-Museum"));
    ASSERT_NO_FATAL_FAILURE(MuseumWave());

    // ---- The village: the dolphin cage's lock and the ride ----
    ASSERT_NO_FATAL_FAILURE(TravelByMap("CH1-FishingVillage"));
    ASSERT_NO_FATAL_FAILURE(VillageLock());
    ASSERT_NO_FATAL_FAILURE(VillageRide());

    // ---- The residence entrance: the ring and the letter ----
    ASSERT_NO_FATAL_FAILURE(EntranceRingAndLetter());
    EXPECT_EQ(m_quits, 11) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter1-second-half-4", kEntryCounters));
}

TEST_F(Chapter1InterruptedPlay, SecondHalfPart5FromTheCabinetToTheChapter2Shore) {
    m_interruptKept = "chapter1-second-half-5-interrupted";
    ASSERT_NO_FATAL_FAILURE(
        ContinuePart("chapter1-second-half-4", "chapter1-second-half-5-interrupted", "CH1-EntranceVasco"));

    // ---- Dolores's house: the ring opens the cabinet, and the search behind it ----
    ASSERT_NO_FATAL_FAILURE(TravelByMap("CH1-DoloresHouse"));
    ASSERT_NO_FATAL_FAILURE(DoloresCabinet());
    ASSERT_NO_FATAL_FAILURE(DoloresSearch());

    // ---- The museum: the three medals open the showcase for the fisherman's key ----
    ASSERT_NO_FATAL_FAILURE(TravelByMap("CH1-Museum"));
    ASSERT_NO_FATAL_FAILURE(MuseumKey());

    // ---- The fisherman's room: the niche, the boomerang mended, the shark ----
    ASSERT_NO_FATAL_FAILURE(TravelByMap("CH1-FishermanRoom"));
    ASSERT_NO_FATAL_FAILURE(FishermanRoomNiche());
    ASSERT_NO_FATAL_FAILURE(FishermanRoomBoomerang());
    ASSERT_NO_FATAL_FAILURE(FishermanRoomShark());

    // ---- The residence entrance: the bridge and the door ----
    ASSERT_NO_FATAL_FAILURE(TravelByMap("CH1-EntranceVasco"));
    ASSERT_NO_FATAL_FAILURE(EntranceBridge());
    ASSERT_NO_FATAL_FAILURE(EntranceDoor());
    ASSERT_NO_FATAL_FAILURE(WalkThrough(kEntranceWayUp, "CH1-VascoResidence"));

    // ---- The residence: the tapestry, the fireplace and the crystal lock ----
    ASSERT_NO_FATAL_FAILURE(ResidenceArrival());
    ASSERT_NO_FATAL_FAILURE(ResidenceTapestry());
    ASSERT_NO_FATAL_FAILURE(ResidenceFireplace());
    ASSERT_NO_FATAL_FAILURE(ResidenceCrystalGame());

    // ---- The antagonist's room, the farewell, and the chapter 2 shore ----
    ASSERT_NO_FATAL_FAILURE(WalkThrough(kResidenceWayToVasco, "CH1-VascoRoom"));
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    ASSERT_NO_FATAL_FAILURE(VascoRoomFarewell(L""));
    ASSERT_NO_FATAL_FAILURE(Attach(nullptr));
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreArrival());
    EXPECT_EQ(m_quits, 12) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("chapter1-second-half-5", kEntryCounters));
}
