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
    // locations
    "CE-AncestralHall",
    "CE-AncientCity",
    "CE-AquapolisCenter",
    "CE-AquapolisHouse",
    "CE-CitySquare",
    "CE-Cleft",
    "CE-Submarine",
    "CE-TempleRuins",
    "CE-UnderwaterPlateau",
    "CE-VascoFortress",
    "CE-VascoPrison",
    "CE-VascoRoom",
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
};

// Points in the middle of a scene's play that a new profile does not reach: the searches with their
// blocked objects freed, the games unlocked.
const std::vector<testsupport::ChapterMonkey::MidPlay> kBonusMidPlay = {
    {"CE-AncientCity-AncientCityHO",
     "the wheel on the cart and the hose in the fish",
     {L"CE-AncientCity-AncientCityHO_isWheelAdded", L"CE-AncientCity-AncientCityHO_isHoseAdded"}},
    {"CE-AncientCity", "the wall's part in and the gems on the tablet",
     {L"CE-AncientCity_isWallPartused", L"CE-AncientCity_isJewelsUSed"}, {}},
    {"CE-CitySquare", "the kraken driven off, the statue's close-up open to it", {L"CE-CitySquare_PM_isRadioUsed"}},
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
    {"CE-AquapolisCenter", "the board laid over the gap to the girl", {L"CE-AquapolisCenter_isBoardUsed"}},
    {"CE-VascoFortress", "the way up closed by the opened safe, the hatch open, the crab's piece free",
     {L"CE-VascoFortress_IS_ROPE_WITH_HOOK_ADDED", L"CE-VascoFortress_IS_ANTICORROSIAN_ADDED",
      L"CE-VascoFortress_IS_DOOR_OPENED", L"CE-VascoFortress_IS_OYSTER_ADDED"},
     {{L"CE-VascoRoom-SafeMG_GAME_STATE", 1}}},
    {"CE-VascoPrison", "hook and algae on the table, the cover off, the sheet waiting for the tape",
     {L"CE-VascoPrison_IS_HOOK_ADDED", L"CE-VascoPrison_IS_ALGAE_ADDED", L"CE-VascoPrison_IS_WRENCH_ADDED",
      L"CE-VascoPrison_IS_PAPER_BLANK_ADDED"}},
    {"CE-Cleft", "the begin video seen", {L"CE-Cleft_IS_VIDEO_PLAYED"}},
    {"CE-Submarine", "Vasco's first talk heard", {L"CE-Submarine_IS_VASCO_SPEAK"}},
    {"CE-Submarine", "Vasco's first talk heard and the photo on the seat seen",
     {L"CE-Submarine_IS_VASCO_SPEAK", L"CE-Submarine_IS_PHOTO_WATCH"}},
    {"CE-VascoRoom", "the eagle fed and the drawer open on its papers", {},
     {{L"CE-VascoRoom_salmanState", 1}, {L"CE-VascoRoom_Is_Video_Played", 1}, {L"CE-VascoRoom_photoDoloresState", 1},
      {L"CE-VascoRoom_photoVelkorState", 1}, {L"CE-VascoRoom_drawerState", 1}}},
    {"CE-TempleRuins", "the oyster taken from the note", {}, {{L"CE-TempleRuins_oysterState", 1}}},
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

// Adds nothing to ChapterMonkey. It gives the plain list test a suite of its own, because
// googletest wants one fixture class for all tests of a suite and the scene test below needs a
// fixture with a parameter.
class BonusMonkey : public testsupport::ChapterMonkey {};

} // namespace

// Fails in both directions: a registered class that the list leaves out and a listed scene that no
// class is registered for each make the two vectors differ.
TEST_F(BonusMonkey, TheListOfScenesIsTheRegisteredBonusClasses) {
    // A fatal assertion inside a helper returns only from that helper, so the wrapper is what ends
    // the test here when the arrival fails, before the registered classes are asked for.
    ASSERT_NO_FATAL_FAILURE(ArriveAt("bonus-monkey-list", "CE-AncestralHall", {}, kAllHintsOpen));
    // All entries of kBonusScenes begin with the same CE- that is passed here, and a new entry has
    // to keep to it for the two sides to match.
    std::vector<std::string> registered = RegisteredClasses("CE-");
    // Copied into strings so that the comparison is by text and not by the address of each
    // literal, and so that the constant array keeps its grouping.
    std::vector<std::string> listed(std::begin(kBonusScenes), std::end(kBonusScenes));
    // Order must not count: the list is grouped by kind, so CE-AncestralHall-DeviceMG stands after
    // all the locations there, while sorting puts it right behind CE-AncestralHall. Duplicates
    // stay in, so a scene listed twice fails the comparison too.
    std::sort(registered.begin(), registered.end());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, registered) << "the monkey's list and the registered bonus classes differ";
}

// WithParamInterface only adds GetParam; TestWithParam would bring in a second testing::Test base
// beside the one the monkey's fixture already has. The parameter is a bare pointer, which stays
// valid because it points to string literals.
class BonusSceneMonkey : public BonusMonkey, public ::testing::WithParamInterface<const char*> {};

// The body runs once for each entry of kBonusScenes with a new fixture object, so a failed
// assertion in one scene does not keep the others from running.
TEST_P(BonusSceneMonkey, TakesASeededStreamOfClicksWithoutCrashOrError) {
    // The whole table goes along with the scene's id, since a scene may have no entry in it
    // (CE-AquapolisHouse), one (CE-TempleRuins) or several (CE-VascoRoom-SafeMG has three). Ids in
    // the table must therefore be spelled as in kBonusScenes.
    ASSERT_NO_FATAL_FAILURE(PlayScene(GetParam(), kBonusMidPlay, "bonus-monkey"));
}

// ValuesIn takes the array as it stands, so a scene added to kBonusScenes gets its test with no
// change here. The name function is needed because googletest would otherwise number the tests,
// and the ids cannot serve as they are: a test name may hold only letters, digits and underscores,
// and CE-Cleft has a hyphen. The names must also be unique within the suite.
INSTANTIATE_TEST_SUITE_P(Bonus, BonusSceneMonkey, ::testing::ValuesIn(kBonusScenes),
                         testsupport::ChapterMonkey::SceneParamName);
