// The chapter 3 monkey (tests/support/ChapterMonkey.h) over every chapter 3 scene that has a class of
// its own. One test a scene; the list below must name exactly the chapter 3 scenes the game registers
// a class for, so a class is covered from the day it is registered.
#include "tests/support/ChapterMonkey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The chapter 3 scenes with a class of their own.
const char* const kChapter3Scenes[] = {
    "CH3-Underwater-plateau",
    "CH3-UnderwaterJungle",
    "CH3-AquapolisEntrance",
    "CH3-AquapolisCenter",
    "CH3-Velkor-Room",
    "CH3-AncestorsHall",
    "CH3-Wharf",
    "CH3-VascosSchooner",
    "CH3-Vascos-prison",
    "CH3-SeaHall",
    // mini-games
    "CH3-AquapolisEntranceMG",
    "CH3-AquapolisCenterMGCube",
    "CH3-AquapolisCenterMGTablets",
    "CH3-AquapolisCenterMGFinal",
    "CH3-Wharf-MG-Harpoon",
    // searches
    "CH3-UnderwaterPlateauHO",
    "CH3-AncestorsHall-TableHO",
    "CH3-Sea-Hall-HO",
    "CH3-WharfHO",
};

// Close-ups that answer only in the middle of a location's play.
const std::vector<testsupport::ChapterMonkey::MidPlay> kChapter3MidPlay = {
    {"CH3-Underwater-plateau",
     "the rasp and the chain, once the coral is taken",
     {L"CH3-Underwater-plateau_PM_isCorallTaken"}},
    {"CH3-Underwater-plateau",
     "the skeleton and the way into the search, once the rasp has cut the shackles",
     {L"CH3-Underwater-plateau_PM_isCorallTaken", L"CH3-Underwater-plateau_PM_isRaspUsed"}},
    {"CH3-UnderwaterJungle",
     "the shell, once the anchor and the chain are fastened and the octopus has gone",
     {L"CH3-UnderwaterJungle_IS_ANCHOR_ADDED", L"CH3-UnderwaterJungle_IS_CHAIN_ADDED"}},
    {"CH3-AquapolisEntrance",
     "the anchor's close-up, the sea grass cut and the anchor still there",
     {L"CH3-AquapolisEntrance_PM_isBoneSawUsed"}},
    {"CH3-Velkor-Room",
     "the projector with the decoder to take, once the eel, the lens and the card are in",
     {L"CH3-Velkor-Room_IS_EEL_USED", L"CH3-Velkor-Room_IS_LENS_USED",
      L"CH3-Velkor-Room_IS_MEMORY_CARD_USED"}},
    {"CH3-SeaHall",
     "Vasco's pocket and the scepter, once he has spoken and the smoke and the mask have done their work",
     {L"CH3-SeaHall_IS_VASCO_SPEECH", L"CH3-SeaHall_IS_BOMB_USED", L"CH3-SeaHall_IS_GAS_MASK_USED"}},
};

class Chapter3Monkey : public testsupport::ChapterMonkey {};

} // namespace

TEST_F(Chapter3Monkey, TheListOfScenesIsTheRegisteredChapter3Classes) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("chapter3-monkey-list", "CH3-Underwater-plateau", {}, kAllHintsOpen));
    std::vector<std::string> registered = RegisteredClasses("CH3-");
    std::vector<std::string> listed(std::begin(kChapter3Scenes), std::end(kChapter3Scenes));
    std::sort(registered.begin(), registered.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, registered) << "the monkey's list and the registered chapter 3 classes differ";
}

class Chapter3SceneMonkey : public Chapter3Monkey, public ::testing::WithParamInterface<const char*> {};

TEST_P(Chapter3SceneMonkey, TakesASeededStreamOfClicksWithoutCrashOrError) {
    ASSERT_NO_FATAL_FAILURE(PlayScene(GetParam(), kChapter3MidPlay, "chapter3-monkey"));
}

INSTANTIATE_TEST_SUITE_P(Chapter3, Chapter3SceneMonkey, ::testing::ValuesIn(kChapter3Scenes),
                         testsupport::ChapterMonkey::SceneParamName);
