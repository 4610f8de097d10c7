// Chapter 1's second half played with real mouse events on the sample tree, continuing the game the
// first half's playthrough kept on its way to the city embankment, to the antagonist's farewell and
// the change to the chapter 2 shore. It is played in five parts, each a test that continues the game
// the part before it kept (ctest runs them in order), so that no single test plays for too long:
//   1. the embankment's window and newspaper, the outskirts' lever and bolt, the village (where the
//      second pearl lies), and the fisherman's room with its search, up to the mermaid figure;
//   2. the pearls in the embankment's statue and the morning star, the mermaid's elevator, the
//      outskirts' showcase broken and the search behind it;
//   3. the museum with its search, the wrench, the record and the wheel medal, the gold ladle melted
//      in the fisherman's oven and the coin struck in the museum;
//   4. the juke-box's and Dolores's door games, Dolores's house, the wave medal in the museum, the
//      dolphin cage's lock and the ride to the residence entrance, where the ring is taken;
//   5. Dolores's cabinet and search, the museum's showcase and key, the boomerang mended in the
//      fisherman's room, the entrance's bridge and door, the residence's crystal lock and the
//      antagonist's room; the chapter 2 shore's opening is watched and the game kept there for
//      chapter 2's playthrough.
// The order is the one the hint button gives. Every mini-game and search on the way is played by its
// rules. The hint button is asked before every step and on the way between locations, and after each
// visit the inventory and the hint actions done are checked. The collectibles of every location are
// taken on the way; at the end every one of the chapter is counted, the sea inhabitants in their order.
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

#include <gtest/gtest.h>

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/SaveSlotWindow.h"
#include "extras/SeaInhabitants.h"
#include "scenes/SceneManager.h"

#include <algorithm>
#include <string>
#include <vector>

using testsupport::HintRange;

namespace {

class Chapter1SecondHalfPlay : public testsupport::Chapter2ShoreSteps,
                               public testsupport::CityEmbankmentSteps,
                               public testsupport::CityOutskirtsSteps,
                               public testsupport::DoloresHouseSteps,
                               public testsupport::EntranceVascoSteps,
                               public testsupport::FishermanRoomSteps,
                               public testsupport::FishingVillageSteps,
                               public testsupport::MuseumSteps,
                               public testsupport::VascoResidenceSteps,
                               public testsupport::VascoRoomSteps {};

} // namespace

TEST_F(Chapter1SecondHalfPlay, Part1FromTheEmbankmentToTheMermaidFigure) {
    ASSERT_NO_FATAL_FAILURE(
        ContinuePart("chapter1-first-half", "chapter1-second-half-1", "CH1-CityEmbankment"));
    ExpectInventory({L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-PEARLS", L"CH1-UNCHARGED-BATTERY"});

    // ---- The embankment: one pearl is not both, so the statue waits ----
    ASSERT_NO_FATAL_FAILURE(EmbankmentArrival());
    ASSERT_NO_FATAL_FAILURE(EmbankmentCutScene());
    ASSERT_NO_FATAL_FAILURE(EmbankmentWindow());
    ASSERT_NO_FATAL_FAILURE(EmbankmentNewspaper());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    ExpectInventory({L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-PEARLS", L"CH1-UNCHARGED-BATTERY",
                     L"CH1-VIOLET-DOOR-PART", L"CH1-GAZETA"});
    ExpectDone({0, 1}, true);
    ExpectDone({2, 3}, false);
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-CityOutskirts", "CATCHER_UP_OUTSKIRTS"));

    // ---- The outskirts: the lever and the bolt ----
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_UP_OUTSKIRTS", "CH1-CityOutskirts"));
    ASSERT_NO_FATAL_FAILURE(OutskirtsLever());
    ASSERT_NO_FATAL_FAILURE(OutskirtsBolt());
    ExpectDone({8, 13}, true);
    ExpectDone({6, 7, 9, 10, 11, 12}, false);
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("", "CATCHER_UP_FISHINGVILLAGE"));

    // ---- The fishing village: the second pearl among the rest ----
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_UP_FISHINGVILLAGE", "CH1-FishingVillage"));
    ASSERT_NO_FATAL_FAILURE(VillageArrival());
    ASSERT_NO_FATAL_FAILURE(VillageKnife());
    ASSERT_NO_FATAL_FAILURE(VillagePearl());
    ASSERT_NO_FATAL_FAILURE(VillageIsinglass());
    ASSERT_NO_FATAL_FAILURE(VillageWheel());
    ASSERT_NO_FATAL_FAILURE(VillageBridge());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    ExpectDone({106, 107, 108, 111}, true);
    ExpectDone({109, 110, 112}, false);
    ASSERT_NO_FATAL_FAILURE(VillageToTheFishermansRoom());

    // ---- The fisherman's room: its search, the newspaper, the fire, the bolt and the mermaid ----
    ASSERT_NO_FATAL_FAILURE(FishermanRoomSearch());
    ASSERT_NO_FATAL_FAILURE(FishermanRoomNewspaper());
    ASSERT_NO_FATAL_FAILURE(FishermanRoomFire());
    ASSERT_NO_FATAL_FAILURE(FishermanRoomBolt());
    ASSERT_NO_FATAL_FAILURE(FishermanRoomMermaid());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    ExpectDone({70, 74, 75, 81, 85, 86, 87}, true);
    ExpectInventory({L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-PEARLS", L"CH1-UNCHARGED-BATTERY",
                     L"CH1-VIOLET-DOOR-PART", L"CH1-LEVER-JACK", L"CH1-BOLT", L"CH1-NAVAJA", L"CH1-ISINGLASS",
                     L"CH1-IMAGE-WHEEL", L"CH1-JACK", L"CH1-MERMAID"});

    // The player quits in the fisherman's room; the next part goes on from here.
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("chapter1-second-half-1"));
}

TEST_F(Chapter1SecondHalfPlay, Part2FromTheMorningStarToTheMuseumsDoor) {
    ASSERT_NO_FATAL_FAILURE(
        ContinuePart("chapter1-second-half-1", "chapter1-second-half-2", "CH1-FishermanRoom"));

    // ---- The embankment: both pearls bring the morning star down ----
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-CityEmbankment", "back"));
    ASSERT_NO_FATAL_FAILURE(FishermanRoomToTheVillage());
    ASSERT_NO_FATAL_FAILURE(TravelByMap("CH1-CityEmbankment"));
    ASSERT_NO_FATAL_FAILURE(EmbankmentPearls());
    ASSERT_NO_FATAL_FAILURE(EmbankmentMorningStar());
    ExpectDone(HintRange(0, 3), true);

    // ---- The outskirts: the mermaid's elevator, the showcase broken, and the search behind it ----
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-CityOutscirts-MermaidMG", "CATCHER_UP_OUTSKIRTS"));
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_UP_OUTSKIRTS", "CH1-CityOutskirts"));
    ASSERT_NO_FATAL_FAILURE(OutskirtsElevator());
    ASSERT_NO_FATAL_FAILURE(OutskirtsShowcase());
    ASSERT_NO_FATAL_FAILURE(OutskirtsSearch());
    ExpectDone({6, 7, 8, 11, 12, 13}, true);
    ExpectDone({9, 10}, false);
    ExpectInventory({L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-UNCHARGED-BATTERY", L"CH1-VIOLET-DOOR-PART",
                     L"CH1-LEVER-JACK", L"CH1-BOLT", L"CH1-NAVAJA", L"CH1-ISINGLASS", L"CH1-IMAGE-WHEEL",
                     L"CH1-JACK", L"CH1-GOLD-CUFFLINKS"});
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-Museum", "CATCHER_TO_MUSEUM_UP"));

    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("chapter1-second-half-2"));
}

TEST_F(Chapter1SecondHalfPlay, Part3FromTheMuseumsSearchToTheGoldCoin) {
    ASSERT_NO_FATAL_FAILURE(
        ContinuePart("chapter1-second-half-2", "chapter1-second-half-3", "CH1-CityOutskirts"));

    // ---- The museum: its search, the wrench, the rack's record and the wheel ----
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_TO_MUSEUM_UP", "CH1-Museum"));
    ASSERT_NO_FATAL_FAILURE(MuseumHatch());
    ASSERT_NO_FATAL_FAILURE(MuseumSearch());
    ASSERT_NO_FATAL_FAILURE(MuseumWrench());
    ASSERT_NO_FATAL_FAILURE(MuseumRecord());
    ASSERT_NO_FATAL_FAILURE(MuseumWheel());
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    ExpectDone({14, 15, 19, 20, 21, 22, 23, 24, 27}, true);
    ExpectDone({16, 17, 18, 25, 26, 28, 29}, false);

    // ---- The fisherman's room: the wrench on the boomerang, the gold melted ----
    ASSERT_NO_FATAL_FAILURE(TravelByMap("CH1-FishermanRoom"));
    ASSERT_NO_FATAL_FAILURE(FishermanRoomWrench());
    ASSERT_NO_FATAL_FAILURE(FishermanRoomGoldLadle());
    ExpectDone({78, 82, 83, 84}, true);

    // ---- The museum: the gold ladle strikes the coin ----
    ASSERT_NO_FATAL_FAILURE(TravelByMap("CH1-Museum"));
    ASSERT_NO_FATAL_FAILURE(MuseumCoin());
    ExpectDone({16, 17, 18}, true);

    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("chapter1-second-half-3"));
}

TEST_F(Chapter1SecondHalfPlay, Part4FromTheJukeBoxToTheDolphinRing) {
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter1-second-half-3", "chapter1-second-half-4", "CH1-Museum"));

    // ---- The embankment: the juke-box gives the yellow part, the door's game opens the house ----
    ASSERT_NO_FATAL_FAILURE(TravelByMap("CH1-CityEmbankment"));
    ASSERT_NO_FATAL_FAILURE(EmbankmentJukeBox());
    ASSERT_NO_FATAL_FAILURE(EmbankmentDoorGame());
    ExpectDone(HintRange(122, 125), true);
    ExpectDone(HintRange(137, 139), true);

    // ---- Dolores's house: the cut-scene, the yellow stone and the photographs ----
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-DoloresHouse", "CATCHER_HOUSE_UP"));
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_HOUSE_UP", "CH1-DoloresHouse"));
    ASSERT_NO_FATAL_FAILURE(DoloresCutScene());
    ASSERT_NO_FATAL_FAILURE(DoloresStone());
    ASSERT_NO_FATAL_FAILURE(DoloresPhotographs());
    ExpectDone({58, 67, 68, 69}, true);
    ExpectDone(HintRange(59, 66), false);

    // ---- The museum: the wave image, the second of the showcase's three medals ----
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-Museum", "back"));
    ASSERT_NO_FATAL_FAILURE(TravelByMap("CH1-Museum"));
    ASSERT_NO_FATAL_FAILURE(MuseumWave());
    ExpectDone({25, 27}, true);
    ExpectDone({26, 28, 29}, false);

    // ---- The village: the dolphin cage's lock and the ride ----
    ASSERT_NO_FATAL_FAILURE(TravelByMap("CH1-FishingVillage"));
    ASSERT_NO_FATAL_FAILURE(VillageLock());
    ASSERT_NO_FATAL_FAILURE(VillageRide());
    ExpectDone({112, 126, 127}, true);

    // ---- The residence entrance: the ring and the letter ----
    ASSERT_NO_FATAL_FAILURE(EntranceRingAndLetter());
    ExpectDone({31, 32}, true);

    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("chapter1-second-half-4"));
}

TEST_F(Chapter1SecondHalfPlay, Part5FromTheCabinetToTheChapter2Shore) {
    ASSERT_NO_FATAL_FAILURE(
        ContinuePart("chapter1-second-half-4", "chapter1-second-half-5", "CH1-EntranceVasco"));

    // ---- Dolores's house: the ring opens the cabinet, and the search behind it ----
    ASSERT_NO_FATAL_FAILURE(TravelByMap("CH1-DoloresHouse"));
    ASSERT_NO_FATAL_FAILURE(DoloresCabinet());
    ASSERT_NO_FATAL_FAILURE(DoloresSearch());
    ExpectDone({64, 65, 66}, true);

    // ---- The museum: the three medals open the showcase for the fisherman's key ----
    ASSERT_NO_FATAL_FAILURE(TravelByMap("CH1-Museum"));
    ASSERT_NO_FATAL_FAILURE(MuseumKey());
    ExpectDone(HintRange(14, 29), true);

    // ---- The fisherman's room: the niche, the boomerang mended, the shark ----
    ASSERT_NO_FATAL_FAILURE(TravelByMap("CH1-FishermanRoom"));
    ASSERT_NO_FATAL_FAILURE(FishermanRoomNiche());
    ASSERT_NO_FATAL_FAILURE(FishermanRoomBoomerang());
    ASSERT_NO_FATAL_FAILURE(FishermanRoomShark());
    ExpectDone(HintRange(70, 88), true);

    // ---- The residence entrance: the bridge and the door ----
    ASSERT_NO_FATAL_FAILURE(TravelByMap("CH1-EntranceVasco"));
    ASSERT_NO_FATAL_FAILURE(EntranceBridge());
    ASSERT_NO_FATAL_FAILURE(EntranceDoor());
    ExpectDone({31, 32, 37, 38, 39}, true);
    ASSERT_NO_FATAL_FAILURE(WalkThrough(kEntranceWayUp, "CH1-VascoResidence"));

    // ---- The residence: the tapestry, the fireplace and the crystal lock ----
    ASSERT_NO_FATAL_FAILURE(ResidenceArrival());
    ASSERT_NO_FATAL_FAILURE(ResidenceTapestry());
    ASSERT_NO_FATAL_FAILURE(ResidenceFireplace());
    ASSERT_NO_FATAL_FAILURE(ResidenceCrystalGame());
    ExpectDone({115, 116, 117, 118, 121, 128, 129}, true);

    // ---- The antagonist's room: his speech, the farewell, and chapter 2 ----
    ASSERT_NO_FATAL_FAILURE(WalkThrough(kResidenceWayToVasco, "CH1-VascoRoom"));
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    // The collectibles of the places where the way looks round: the turtle symbols of the island,
    // the shore, its puddle and the dam, then of the embankment, the village, the fisherman's room,
    // the museum and this room; the sea inhabitants in the order of the way.
    const CollectibleCounts found = SharedCollectibleCounts();
    EXPECT_EQ(found.turtles, 9);
    EXPECT_EQ(found.inhabitants, 8);
    EXPECT_EQ(found.money, 25);
    {
        Tide::SaveSlotWindow shared;
        const char* const way[] = {"CH1-SmallIsland_CH1-SmallIsland_l",
                                   "CH1-Shore_CH1-Shore_l",
                                   "CH1-Dam_CH1-Dam_l",
                                   "CH1-CityEmbankment_CH1-CityEmbankment_l",
                                   "CH1-FishingVillage_CH1-FishingVillage_l",
                                   "CH1-FishermanRoom_CH1-FishermanRoom_l",
                                   "CH1-Museum_sea-inhabitant_l",
                                   "CH1-VascoRoom_ch1-vasco-room_l"};
        for (int serial = 0; serial < 8; ++serial) {
            const int index = Tide::GetSeaInhabitantIndex(way[serial]);
            EXPECT_TRUE(Tide::IsSeaInhabitantTaken(index)) << way[serial];
            EXPECT_EQ(Tide::GetSeaInhabitantSerial(index), serial) << way[serial];
        }
    }
    ASSERT_NO_FATAL_FAILURE(VascoRoomFarewell(L""));
    EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), "CH2-Shore");
    ExpectDone({130}, true);

    // ---- The chapter 2 shore: its opening watched; chapter 2's playthrough goes on from here ----
    ASSERT_NO_FATAL_FAILURE(Attach(nullptr));
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreArrival());
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("chapter1-second-half-5"));
}
