// The bonus chapter's monkey (tests/support/ChapterMonkey.h) over every bonus scene that has a class
// of its own. One test a scene; the list below must name exactly the bonus scenes the game registers
// a class for, so a class is covered from the day it is registered.
#include "tests/support/ChapterMonkey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The bonus scenes with a class of their own.
const char* const kBonusScenes[] = {
    // mini-games
    "CE-AncestralHall-DeviceMG",
    "CE-AquapolisCenter-AtlantisMG",
    "CE-Cleft-PortableRadioMG",
    "CE-TempleRuinsMG",
    "CE-VascoRoom-SafeMG",
    // searches
    "CE-AncestralHall-Pillar-HO",
    "CE-AncientCity-AncientCityHO",
    "CE-AquapolisHouse-ClosetHO",
    "CE-TempleRuins-Cage-HO",
    "CE-VascoPrison-MachineryHO",
    "CE-VascoRoom-BasementHO",
    // locations
    "CE-AncestralHall",
    "CE-UnderwaterPlateau",
};

// Points in the middle of a scene's play that a new profile does not reach: the searches with their
// blocked objects freed, the games unlocked.
const std::vector<testsupport::ChapterMonkey::MidPlay> kBonusMidPlay = {
    {"CE-AncientCity-AncientCityHO",
     "the wheel on the cart and the hose in the fish",
     {L"CE-AncientCity-AncientCityHO_isWheelAdded", L"CE-AncientCity-AncientCityHO_isHoseAdded"}},
    {"CE-VascoPrison-MachineryHO", "the stove open", {L"CE-VascoPrison-MachineryHO_isCoverOpened"}},
    {"CE-AncestralHall-DeviceMG", "the knight's tour to play, both horses in", {}, {{L"CE-AncestralHall-DeviceMG_GAME_STATE", 0}}},
    {"CE-AncestralHall-Pillar-HO", "the salt boiled free and the gem out of the mask",
     {L"CE-AncestralHall-Pillar-HO_isCandlePlaced", L"CE-AncestralHall-Pillar-HO_isCandleFire",
      L"CE-AncestralHall-Pillar-HO_isPowderAdded"}},
    {"CE-AquapolisHouse-ClosetHO", "the bull and the float freed",
     {L"CE-AquapolisHouse-ClosetHO_IS_BELL_USED", L"CE-AquapolisHouse-ClosetHO_IS_FLATIRON_USED"}},
    {"CE-AquapolisCenter-AtlantisMG", "the board open, both coats in", {}, {{L"CE-AquapolisCenter-AtlantisMG_GAME_STATE", 0}}},
    {"CE-TempleRuinsMG", "the crown's parts in, its disks scrambled", {L"CE-TempleRuinsMG_isTakenNote", L"CE-TempleRuinsMG_isInsertParts"}},
    {"CE-TempleRuinsMG", "the beams to play",
     {L"CE-TempleRuinsMG_isTakenNote", L"CE-TempleRuinsMG_isInsertParts", L"CE-TempleRuinsMG_isRotatePartsToZero", L"CE-TempleRuinsMG_isInsBlueprint"},
     {{L"CE-TempleRuinsMG_GAME_STATE", 0}}},
    {"CE-VascoRoom-SafeMG", "the code lock open to the dial", {}, {{L"CE-VascoRoom-SafeMG_GAME_STATE", 0}}},
    {"CE-VascoRoom-SafeMG", "the chip lock", {L"CE-VascoRoom-SafeMG_isOpenSafe"}, {{L"CE-VascoRoom-SafeMG_GAME_STATE", 0}}},
    {"CE-VascoRoom-SafeMG", "the safe open with its lever and crown piece", {}, {{L"CE-VascoRoom-SafeMG_GAME_STATE", 4}}},
    {"CE-AncestralHall", "the pillar open, the plate open over the crown piece, the crystal and the cube offered",
     {L"CE-AncestralHall_isFirstSceneVisit", L"CE-AncestralHall_isGoldFigureInserted",
      L"CE-AncestralHall_isBronzeFigureInserted", L"CE-AncestralHall_isBlueFigureInserted"},
     {{L"CE-AncestralHall_pillarState", 1}, {L"CE-AncestralHall_tableFiguresState", 1},
      {L"CE-AncestralHall_crystalState", 1}, {L"CE-AncestralHall_baltazarState", 1},
      {L"CE-AncestralHall-DeviceMG_GAME_STATE", 0}}},
    {"CE-UnderwaterPlateau", "the boat lifted with the rivet under it, the hand open, the urchin pushed away",
     {},
     {{L"CE-UnderwaterPlateau_Is_Video_Played1", 1}, {L"CE-UnderwaterPlateau_anhorState", 1},
      {L"CE-UnderwaterPlateau_statueState", 1}, {L"CE-UnderwaterPlateau_chainState", 1},
      {L"CE-UnderwaterPlateau_ballonState", 1}, {L"CE-UnderwaterPlateau_dolphinState", 1},
      {L"CE-UnderwaterPlateau_glovesState", 1}}},
};

class BonusMonkey : public testsupport::ChapterMonkey {};

} // namespace

TEST_F(BonusMonkey, TheListOfScenesIsTheRegisteredBonusClasses) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("bonus-monkey-list", "CE-AncestralHall", {}, kAllHintsOpen));
    std::vector<std::string> registered = RegisteredClasses("CE-");
    std::vector<std::string> listed(std::begin(kBonusScenes), std::end(kBonusScenes));
    std::sort(registered.begin(), registered.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, registered) << "the monkey's list and the registered bonus classes differ";
}

class BonusSceneMonkey : public BonusMonkey, public ::testing::WithParamInterface<const char*> {};

TEST_P(BonusSceneMonkey, TakesASeededStreamOfClicksWithoutCrashOrError) {
    ASSERT_NO_FATAL_FAILURE(PlayScene(GetParam(), kBonusMidPlay, "bonus-monkey"));
}

INSTANTIATE_TEST_SUITE_P(Bonus, BonusSceneMonkey, ::testing::ValuesIn(kBonusScenes),
                         testsupport::ChapterMonkey::SceneParamName);
