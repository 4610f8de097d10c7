// The chapter 1 monkey (tests/support/ChapterMonkey.h) over every chapter 1 scene that has a class of
// its own. One test a scene; the list below must name exactly the chapter 1 scenes the game registers
// a class for, so a class is covered from the day it is registered.
#include "tests/support/ChapterMonkey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The chapter 1 scenes with a class of their own.
const char* const kChapter1Scenes[] = {
    "CH1-SmallIsland",
    "CH1-Shore",
    "CH1-HouseShip",
    "CH1-Dam",
    "CH1-CityEmbankment",
    "CH1-CityOutskirts",
    "CH1-FishingVillage",
    "CH1-Museum",
    "CH1-DoloresHouse",
    "CH1-FishermanRoom",
    "CH1-EntranceVasco",
    "CH1-VascoResidence",
    "CH1-VascoRoom",
    // mini-games
    "CH1-DamMG",
    "CH1-CityEmbankment-DoloresDoorMG",
    "CH1-CityEmbankment-JukeBoxMG",
    "CH1-CityOutscirts-MermaidMG",
    "CH1-FishingVillage-DolphinCageMG",
    "CH1-VascoResidence-CrystalMG",
    "CH1-VaskoRoomMGBilliards",
    "CH1-VaskoRoom-FarvaterMG",
    // searches
    "CH1-SmallIsland-HO",
    "CH1-HouseShip-HO",
    "CH1-CityOutskirts-HO",
    "CH1-Museum-HO",
    "CH1-DoloresHouse-HO",
    "CH1-FishermanRoomHO",
};

const testsupport::ChapterMonkey::MidPlay kChapter1MidPlay[] = {
    {"CH1-HouseShip",
     "the box on the roof, which answers once the ladder stands until its battery is taken",
     {L"CH1-HouseShip_isLadderAdded"}},
    {"CH1-HouseShip",
     "the album's two photos on its first page, open with the pearls, the heart and the clasp",
     {L"CH1-HouseShip_IS_PEARL_TAKEN", L"CH1-HouseShip_IS_MEDALLION_ADDED", L"CH1-HouseShip_IS_SNAP_OPEN",
      L"CH1-HouseShip_IS_ALBUM_OPEN"}},
    // (the tutorial's map step, shown once the map is taken, done: it would keep every click)
    {"CH1-HouseShip",
     "the last photo, which answers once the map is taken from the second page",
     {L"CH1-HouseShip_IS_PEARL_TAKEN", L"CH1-HouseShip_IS_MEDALLION_ADDED", L"CH1-HouseShip_IS_SNAP_OPEN",
      L"CH1-HouseShip_IS_ALBUM_OPEN", L"CH1-HouseShip_IS_SECOND_PAGE_OPEN", L"CH1-HouseShip_IS_MAP_TAKEN"},
     {{L"TUTORIAL_DISABLED_10", 1}}},
    {"CH1-Dam",
     "the dolphin, near between the whistle and its power unit taken",
     {},
     {{L"CH1-Dam_dolphinState", 1}}},
    {"CH1-Dam",
     "the locked lodge, from its door forced open until its shaft and stick are taken",
     {},
     {{L"CH1-Dam_lodgeState", 2}}},
    {"CH1-DoloresHouse",
     "the diary in the valise the octopus figure opened (chapter 3)",
     {L"MOVIE_WITH_VASCO_AND_DOLORES_ENDED"},
     {{L"Is_Video_Played", 1},
      {L"CH1-DoloresHouse_IS_USE_ICON_OCTOPUS", 1},
      {L"CH1-DoloresHouse_IS_YOU_CAN_OPEN_VALISE", 1}}},
    {"CH1-DoloresHouse",
     "the letter in the box the medallion opened, until it is read",
     {L"MOVIE_WITH_VASCO_AND_DOLORES_ENDED", L"CH1-DoloresHouse_isUseMedallion",
      L"CH1-DoloresHouse_isClickBoxWithMedallion"},
     {{L"Is_Video_Played", 1}}},
    {"CH1-EntranceVasco",
     "the door, from the bridge brought down until both figurines are in",
     {L"CH1-EntranceVasco_isBoomerangUsed"}},
    {"CH1-EntranceVasco",
     "the letter under the ring, once the ring is taken",
     {L"CH1-EntranceVasco_isRingPickUp"}},
    {"CH1-VascoRoom",
     "the drawings on the desk and the note in them, on the room's chapter 3 visit",
     {L"IS_CHAPTER_3"}},
};

class Chapter1Monkey : public testsupport::ChapterMonkey {};

} // namespace

TEST_F(Chapter1Monkey, TheListOfScenesIsTheRegisteredChapter1Classes) {
    // The registry is the game's scene manager, there once the game world is entered.
    ASSERT_NO_FATAL_FAILURE(ArriveAt("chapter1-monkey-list", "CH1-SmallIsland", {}, kAllHintsOpen));
    std::vector<std::string> registered = RegisteredClasses("CH1-");
    std::vector<std::string> listed(std::begin(kChapter1Scenes), std::end(kChapter1Scenes));
    std::sort(registered.begin(), registered.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, registered) << "the monkey's list and the registered chapter 1 classes differ";
}

class Chapter1SceneMonkey : public Chapter1Monkey, public ::testing::WithParamInterface<const char*> {};

TEST_P(Chapter1SceneMonkey, TakesASeededStreamOfClicksWithoutCrashOrError) {
    ASSERT_NO_FATAL_FAILURE(
        PlayScene(GetParam(), {std::begin(kChapter1MidPlay), std::end(kChapter1MidPlay)}, "chapter1-monkey"));
}

INSTANTIATE_TEST_SUITE_P(Chapter1, Chapter1SceneMonkey, ::testing::ValuesIn(kChapter1Scenes),
                         testsupport::ChapterMonkey::SceneParamName);
