// The chapter 2 monkey (tests/support/ChapterMonkey.h) over every chapter 2 scene that has a class of
// its own. One test a scene; the list below must name exactly the chapter 2 scenes the game registers
// a class for, so a class is covered from the day it is registered.
#include "tests/support/ChapterMonkey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The chapter 2 scenes with a class of their own.
const char* const kChapter2Scenes[] = {
    "CH2-Shore",
    "CH2-ShipHouse",
    "CH2-MountainPath",
    "CH2-Canyon",
    "CH2-Peak",
    "CH2-Slope",
    "CH2-Shore2",
    "CH2-CrystalIsland",
    "CH2-Forest",
    "CH2-CrystalCave",
    // mini-games
    "CH2-ElevatorMG",
    "CH2-CryptBoxMG",
    "CH2-ForcesofNatureMG",
    "CH2-RazorMG",
    "CH2-CrimsonFlowerMG",
    "CH2-WhistleMG",
    // searches
    "CH2-PeakHO",
    "CH2-Shore2HO",
    "CH2-ForestHO",
    "CH2-AbandonedCampHO",
    "CH2-Shore-NestHO",
};

// Close-ups that answer only in the middle of a location's play.
const std::vector<testsupport::ChapterMonkey::MidPlay> kChapter2MidPlay = {
    {"CH2-Shore", "the branch, once the crow has flown off it", {L"CH2-Shore_IS_CLICK_CROW"}},
    {"CH2-Shore", "Dolores's second close-up, once the second shore is seen", {L"isVisitShore2"}},
    {"CH2-Shore",
     "Dolores and Vasco together, once her second close-up is done",
     {L"isVisitShore2", L"CH2-Shore_IS_DOLORES_CU_WIN"}},
    {"CH2-Shore", "Vasco alone, once Dolores has gone out", {L"CH2-Shore_IS_DOLORES_OUT"}},
    {"CH2-MountainPath",
     "the letter in the tent, cut open and its resistor taken",
     {L"CH2-MountainPath_IS_MACHETE_USED", L"CH2-MountainPath_VAO_MACHETE_END",
      L"CH2-MountainPath_IS_RESISTOR_TAKEN"}},
    {"CH2-MountainPath",
     "the bee hive, once the fire smokes the bees away",
     {L"CH2-MountainPath_IS_VAO_FLINT_ENDED"}},
    {"CH2-Forest",
     "the letter in the exhibit box, the butterfly gone, the box unscrewed and its lid opened",
     {L"CH2-Forest_PM_flyFlyButterfly", L"CH2-Forest_IS_POCKET_KNIFE_USED", L"CH2-Forest_IS_VAO_KNIFE_ENDED",
      L"CH2-Forest_IS_CLICKED_ON_BOX"}},
    {"CH2-Peak",
     "the note in the alpinist's bag, once the flint is taken",
     {L"CH2-Peak_PM_isKresaloTaken", L"CH2-Peak_PM_isBagOpened"}},
};

class Chapter2Monkey : public testsupport::ChapterMonkey {};

} // namespace

TEST_F(Chapter2Monkey, TheListOfScenesIsTheRegisteredChapter2Classes) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("chapter2-monkey-list", "CH2-Shore", {}, kAllHintsOpen));
    std::vector<std::string> registered = RegisteredClasses("CH2-");
    std::vector<std::string> listed(std::begin(kChapter2Scenes), std::end(kChapter2Scenes));
    std::sort(registered.begin(), registered.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, registered) << "the monkey's list and the registered chapter 2 classes differ";
}

class Chapter2SceneMonkey : public Chapter2Monkey, public ::testing::WithParamInterface<const char*> {};

TEST_P(Chapter2SceneMonkey, TakesASeededStreamOfClicksWithoutCrashOrError) {
    ASSERT_NO_FATAL_FAILURE(PlayScene(GetParam(), kChapter2MidPlay, "chapter2-monkey"));
}

INSTANTIATE_TEST_SUITE_P(Chapter2, Chapter2SceneMonkey, ::testing::ValuesIn(kChapter2Scenes),
                         testsupport::ChapterMonkey::SceneParamName);
