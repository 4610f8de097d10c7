#include "tests/support/BonusPlaythrough.h"

#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "core/UserAccounts.h"
#include "content/bonus/CE_CitySquare.h"
#include "hints/HintRecords.h"
#include "hud/AchievementThresholds.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

namespace {

// The chapter's hint actions each part marks done.
const std::vector<int> kBonusPart1 = {346, 347, 348, 349, 350, 351, 352, 356, 357, 358, 363,
                                      364, 365, 366, 367, 368, 373, 375, 376, 454, 455, 456};
const std::vector<int> kBonusPart3 = {330, 331, 340, 341, 344, 345, 377, 378, 379, 380, 381, 382, 386, 387, 388, 389, 402,
                                      403, 404, 405, 406, 407, 427, 428, 429, 430, 431, 432, 433, 436, 437, 438};
const std::vector<int> kBonusPart4 = {337, 338, 339, 383, 384, 385, 398, 408, 409, 410, 411, 417, 418, 422, 423, 434,
                                      435, 439, 457, 461, 462, 463, 464, 465, 466, 467};
const std::vector<int> kBonusPart5 = {320, 324, 325, 327, 361, 362, 391, 401, 416, 420, 421, 440, 441, 442, 443, 444, 445};
const std::vector<int> kBonusPart6 = {319, 321, 322, 323, 326, 419, 424, 425, 426, 446, 447, 448, 449, 450};
const std::vector<int> kBonusPart2 = {328, 329, 332, 333, 334, 335, 336, 353, 354, 355, 359, 360, 369, 370,
                                      371, 372, 374, 390, 392, 393, 394, 395, 396, 397, 399, 451, 452, 453};

} // namespace

void BonusPlaythrough::Visited(const std::vector<int>& hints, const std::vector<int>& undone) {
    if (m_interrupted) return;
    m_hintsDone.insert(hints.begin(), hints.end());
    for (int id : undone)
        m_hintsDone.erase(id);
    std::set<int> done;
    for (const Tide::HintRecord& row : Tide::AllHintRecords())
        if (std::wstring(row.scene).rfind(L"CE-", 0) == 0 && DoneSaved(row.id)) done.insert(row.id);
    EXPECT_EQ(done, m_hintsDone) << "the chapter's hint actions done";
}

void BonusPlaythrough::DoneBefore(std::initializer_list<std::vector<int>> parts) {
    for (const std::vector<int>& ids : parts)
        m_hintsDone.insert(ids.begin(), ids.end());
    Visited({});
}

void BonusPlaythrough::PlayPart1() {
    Visited({});
    // ---- The Aquapolis house: the table and the note, the closet, the sea horse, the window ----
    ASSERT_NO_FATAL_FAILURE(HouseTableAndNote());
    ASSERT_NO_FATAL_FAILURE(HouseClosetSearch());
    ASSERT_NO_FATAL_FAILURE(HouseSeaHorseAndShell());
    Visited({346, 347, 348, 349, 350, 351, 352, 356, 357, 358, 365});
    ASSERT_NO_FATAL_FAILURE(HouseWindowToTheCentre());
    Visited({366, 367});

    // ---- The centre: the opening, the trident and the anchor ----
    ASSERT_NO_FATAL_FAILURE(CentreOpening());
    ASSERT_NO_FATAL_FAILURE(CentreTridentAndAnchor());
    Visited({368, 373});
    // ---- Back in the house: the parquet's board ----
    ASSERT_NO_FATAL_FAILURE(CentreToTheHouse());
    ASSERT_NO_FATAL_FAILURE(HouseParquetBoard());
    Visited({363, 364});
    // ---- The centre: the board over the gap, the girl's coat of arms, the Atlantis device ----
    ASSERT_NO_FATAL_FAILURE(HouseToTheCentre());
    ASSERT_NO_FATAL_FAILURE(CentreBoardAndGirl());
    Visited({375, 376});
    ASSERT_NO_FATAL_FAILURE(CentreAtlantisGame());
    Visited({454, 455, 456});
    ASSERT_NO_FATAL_FAILURE(CentreToTheAncestralHall());
    ExpectInventory({L"CE-VELKOR-PHOTO", L"CE-SEA-HORSE1", L"CE-ANCHOR-IMAGE"});
}

void BonusPlaythrough::PlayPart2() {
    DoneBefore({kBonusPart1});
    // ---- The ancestral hall: the opening, the paper, Baltazar's cube, the rivet ----
    ASSERT_NO_FATAL_FAILURE(HallOpening());
    ASSERT_NO_FATAL_FAILURE(HallPaper());
    ASSERT_NO_FATAL_FAILURE(HallBaltazar());
    ASSERT_NO_FATAL_FAILURE(HallRivet());
    Visited({390, 392, 393, 399});
    // ---- On the way to the house's clasp, the centre: the cube in the statue's hand, the rod ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisCenter", "CE-AquapolisHouse"));
    ASSERT_NO_FATAL_FAILURE(CentreStatueCubeAndRod());
    Visited({371, 372});
    // ---- The house: the hall's rivet in the clasp ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisHouse"));
    ASSERT_NO_FATAL_FAILURE(HouseRivetsAndWhistle());
    Visited({354});
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_CEAquapolisCenter", "CE-AquapolisCenter", "CE-AncestralHall"));
    // ---- The hall: the rod gives the crystal; the centre: the crystal opens the gates ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_ANCESTRAL_HALL", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(HallCrystal());
    Visited({396, 397});
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisCenter"));
    ASSERT_NO_FATAL_FAILURE(CentreCrystalAndDeathRay());
    Visited({374});
    // ---- The plateau: the anchor picture gives the golden sea horse; the chain ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_PLATO", "CE-UnderwaterPlateau"));
    ASSERT_NO_FATAL_FAILURE(BonusPlateauIntro());
    ASSERT_NO_FATAL_FAILURE(BonusPlateauAnchor());
    ASSERT_NO_FATAL_FAILURE(BonusPlateauChain());
    Visited({328, 329, 332, 336});
    // ---- The hall's device: both sea horses, the knight's tour, the cartridge clip ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisCenter", "CE-AncestralHall-DeviceMG"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_ANCESTRAL_HALL", "CE-AncestralHall", "CE-AncestralHall-DeviceMG"));
    ASSERT_NO_FATAL_FAILURE(HallDevice());
    Visited({451, 452, 453});
    // ---- The house: the clip in the harpoon gun; the centre: the gun breaks the glass ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisCenter", "CE-AquapolisHouse"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisHouse"));
    ASSERT_NO_FATAL_FAILURE(HouseHarpoonGun());
    Visited({359, 360});
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_CEAquapolisCenter", "CE-AquapolisCenter"));
    ASSERT_NO_FATAL_FAILURE(CentreHarpoonAndMosaic());
    Visited({369, 370});
    // ---- The hall: the mosaic on the pillar, its search, the balloon ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_ANCESTRAL_HALL", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(HallPillar());
    ASSERT_NO_FATAL_FAILURE(HallPillarSearch());
    Visited({394, 395});
    // ---- The plateau: the balloon lifts the boat, the rivet under it ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisCenter", "CE-UnderwaterPlateau"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_PLATO", "CE-UnderwaterPlateau"));
    ASSERT_NO_FATAL_FAILURE(BonusPlateauBalloon());
    Visited({333, 334, 335}, {336});
    // ---- The house: the second rivet opens the book on the whistle ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisCenter", "CE-AquapolisHouse"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisHouse"));
    ASSERT_NO_FATAL_FAILURE(HouseRivetsAndWhistle());
    Visited({353, 355});
    // ---- The plateau: the whistle calls the dolphin, which rides to the cleft ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_CEAquapolisCenter", "CE-AquapolisCenter", "CE-UnderwaterPlateau"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_PLATO", "CE-UnderwaterPlateau"));
    ASSERT_NO_FATAL_FAILURE(BonusPlateauRide());
    // ---- The cleft: its begin video ----
    ASSERT_NO_FATAL_FAILURE(CleftArrival());
    Visited({336});
}

void BonusPlaythrough::PlayPart3() {
    DoneBefore({kBonusPart1, kBonusPart2});
    // ---- The ancient city: its opening, the shovel, the search ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_TOWN", "CE-AncientCity", "CE-CitySquare"));
    ASSERT_NO_FATAL_FAILURE(AncientCityOpening());
    ASSERT_NO_FATAL_FAILURE(AncientCityTablet());
    ASSERT_NO_FATAL_FAILURE(AncientCitySearch());
    Visited({377, 382});
    // ---- The city square: the figurine and the crowbar ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_CITY_SQUARE", "CE-CitySquare"));
    ASSERT_NO_FATAL_FAILURE(CitySquareFigurine());
    ASSERT_NO_FATAL_FAILURE(CitySquareCrowbar());
    Visited({344, 345});
    // ---- On the way to the hall's figurines, the cleft: the shovel digs out the sludge ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AncientCity", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-Cleft", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(CleftSludge());
    Visited({402, 403, 404, 405});
    // ---- The hall: the first figurine ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-UnderwaterPlateau", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisCenter", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_ANCESTRAL_HALL", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(HallFigurine(L"CE-BOREAN-FIGURINE1"));
    Visited({386});
    // ---- The temple ruins: the sphere in the luminaire, the fish, the chest ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisCenter", "CE-TempleRuinsMG"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_PLATO", "CE-UnderwaterPlateau", "CE-TempleRuinsMG"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_FORWARD", "CE-Cleft", "CE-TempleRuinsMG"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_TOWN", "CE-AncientCity", "CE-TempleRuinsMG"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_CITY_SQUARE", "CE-CitySquare", "CE-TempleRuinsMG"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_TEMPLE_RUINS", "CE-TempleRuins", "CE-TempleRuinsMG"));
    ASSERT_NO_FATAL_FAILURE(TempleLuminaire());
    ASSERT_NO_FATAL_FAILURE(TempleFish());
    ASSERT_NO_FATAL_FAILURE(TempleChest());
    Visited({427, 428, 429, 430, 431, 432, 433, 436, 437, 438});
    // ---- On the way to the plateau's statue, the city: the gems give the second figurine ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-CitySquare", "CE-UnderwaterPlateau"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AncientCity", "CE-UnderwaterPlateau"));
    ASSERT_NO_FATAL_FAILURE(AncientCityTablet());
    ASSERT_NO_FATAL_FAILURE(AncientCityFish());
    Visited({378, 379, 380, 381});
    // ---- The plateau: the scepter in the statue's hand, the third figurine ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-Cleft", "CE-UnderwaterPlateau"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-UnderwaterPlateau"));
    ASSERT_NO_FATAL_FAILURE(BonusPlateauStatue());
    Visited({330, 331});
    ASSERT_NO_FATAL_FAILURE(BonusPlateauFish(L"CE-FISHES-LUMINAIRE"));
    Visited({340, 341});
    // ---- The hall: the second and third figurines open the plate on its crown piece ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisCenter", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_ANCESTRAL_HALL", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(HallFigurine(L"CE-BOREAN-FIGURINE2"));
    ASSERT_NO_FATAL_FAILURE(HallFigurine(L"CE-BOREAN-FIGURINE3"));
    ASSERT_NO_FATAL_FAILURE(HallCrownPiece());
    Visited({387, 388, 389});
    // ---- The cleft: the whole fish luminaire lights the dark cave, the cage key ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisCenter", "CE-Cleft"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_PLATO", "CE-UnderwaterPlateau", "CE-Cleft"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_FORWARD", "CE-Cleft"));
    ASSERT_NO_FATAL_FAILURE(CleftCave());
    Visited({406, 407});
}

void BonusPlaythrough::PlayPart4() {
    DoneBefore({kBonusPart1, kBonusPart2, kBonusPart3});
    // ---- The temple ruins: the cage key, the cage's search, the light beams' note ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_TOWN", "CE-AncientCity", "CE-TempleRuinsMG"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_CITY_SQUARE", "CE-CitySquare", "CE-TempleRuinsMG"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_TEMPLE_RUINS", "CE-TempleRuins", "CE-TempleRuinsMG"));
    ASSERT_NO_FATAL_FAILURE(TempleCage());
    ASSERT_NO_FATAL_FAILURE(TempleCageSearch());
    Visited({434, 435, 439});
    // ---- The city: the part of the wall opens it on a crown piece ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-CitySquare", "CE-AncientCity"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AncientCity"));
    ASSERT_NO_FATAL_FAILURE(AncientCityWall());
    Visited({383, 384, 385});
    // ---- The light beams' lock: the kraken's note ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_CITY_SQUARE", "CE-CitySquare", "CE-TempleRuinsMG"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_TEMPLE_RUINS", "CE-TempleRuins", "CE-TempleRuinsMG"));
    ASSERT_NO_FATAL_FAILURE(TempleNote());
    Visited({411});
    // ---- The fortress: the toolbox, the oyster for the crab's crown piece ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-CitySquare", "CE-VascoFortress"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AncientCity", "CE-VascoFortress"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-Cleft", "CE-VascoFortress"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_FORTRESS", "CE-VascoFortress"));
    ASSERT_NO_FATAL_FAILURE(FortressToolbox());
    ASSERT_NO_FATAL_FAILURE(FortressCrab());
    Visited({417, 418, 422, 423});
    // ---- The plateau: the stone sharpens the pliers ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-Cleft", "CE-UnderwaterPlateau"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-UnderwaterPlateau"));
    ASSERT_NO_FATAL_FAILURE(BonusPlateauPliers());
    Visited({339});
    // ---- The hall: the sharp pliers free the gloves ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisCenter", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_ANCESTRAL_HALL", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(HallGloves());
    Visited({398});
    // ---- The plateau: the gloves on the urchin, the welding gun ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisCenter", "CE-UnderwaterPlateau"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_PLATO", "CE-UnderwaterPlateau"));
    ASSERT_NO_FATAL_FAILURE(BonusPlateauUrchin());
    Visited({337, 338});
    // ---- The cleft: the welding gun and the hammer open the submarine's door ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_FORWARD", "CE-Cleft"));
    ASSERT_NO_FATAL_FAILURE(CleftWelding());
    ASSERT_NO_FATAL_FAILURE(CleftHatch());
    Visited({408, 409, 410});
    // ---- The submarine: Vasco's first talk and the blueprint, the photo, the papers, the luggage ----
    ASSERT_NO_FATAL_FAILURE(CleftToTheSubmarine());
    ASSERT_NO_FATAL_FAILURE(SubmarineArrival());
    ASSERT_NO_FATAL_FAILURE(SubmarinePhoto());
    ASSERT_NO_FATAL_FAILURE(SubmarinePapers());
    ASSERT_NO_FATAL_FAILURE(SubmarineLuggage());
    Visited({457, 461, 462, 463, 464, 465, 466, 467});
}

void BonusPlaythrough::PlayPart5() {
    DoneBefore({kBonusPart1, kBonusPart2, kBonusPart3, kBonusPart4});
    // ---- The fortress: the anticorrosive on the hatch, into the prison ----
    ASSERT_NO_FATAL_FAILURE(SubmarineBackToTheCleft());
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_FORTRESS", "CE-VascoFortress"));
    ASSERT_NO_FATAL_FAILURE(FortressHatch());
    Visited({420, 421});
    // ---- The prison: the razor, the note and its shell, the hook on the table ----
    ASSERT_NO_FATAL_FAILURE(FortressIntoThePrison());
    ASSERT_NO_FATAL_FAILURE(PrisonRazor());
    ASSERT_NO_FATAL_FAILURE(PrisonNoteAndShell());
    ASSERT_NO_FATAL_FAILURE(PrisonRope());
    Visited({440, 441, 442});
    // ---- The cleft: the razor cuts the seaweed ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-VascoFortress", "CE-Cleft"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-Cleft"));
    ASSERT_NO_FATAL_FAILURE(CleftSeaweed());
    Visited({401});
    // ---- The prison: the algae ties the hook into the rope ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_FORTRESS", "CE-VascoFortress", "CE-VascoPrison"));
    ASSERT_NO_FATAL_FAILURE(FortressIntoThePrison());
    ASSERT_NO_FATAL_FAILURE(PrisonRope());
    Visited({443, 444, 445});
    // ---- The fortress: the rope up the wall; Vasco's room: the perch and the trophies ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-VascoFortress"));
    ASSERT_NO_FATAL_FAILURE(FortressRope());
    Visited({416});
    ASSERT_NO_FATAL_FAILURE(FortressUpToTheRoom());
    ASSERT_NO_FATAL_FAILURE(VascosRoomPerch());
    ASSERT_NO_FATAL_FAILURE(VascosRoomTrophies());
    Visited({320, 324, 325, 327});
    // ---- The house: the coil on the rod ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_ROPE", "CE-VascoFortress", "CE-AquapolisHouse"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-Cleft", "CE-AquapolisHouse"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-UnderwaterPlateau", "CE-AquapolisHouse"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisCenter", "CE-AquapolisHouse"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisHouse"));
    ASSERT_NO_FATAL_FAILURE(HouseCoilAndRod());
    Visited({361, 362});
    // ---- The hall: the tape inked ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_CEAquapolisCenter", "CE-AquapolisCenter", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_ANCESTRAL_HALL", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(HallInkTape());
    Visited({391});
}

void BonusPlaythrough::PlayPart6() {
    DoneBefore({kBonusPart1, kBonusPart2, kBonusPart3, kBonusPart4, kBonusPart5});
    // ---- The fortress: the rod catches a salmon ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisCenter", "CE-VascoFortress"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_PLATO", "CE-UnderwaterPlateau", "CE-VascoFortress"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_FORWARD", "CE-Cleft", "CE-VascoFortress"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_FORTRESS", "CE-VascoFortress"));
    ASSERT_NO_FATAL_FAILURE(FortressSalmon());
    Visited({419});
    // ---- Vasco's room: the eagle fed, the photos in the drawer, the batteries and the sheet ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_VascoRoom", "CE-VascoRoom"));
    ASSERT_NO_FATAL_FAILURE(VascosRoomEagle());
    ASSERT_NO_FATAL_FAILURE(VascosRoomDrawer());
    Visited({319, 321, 322, 323, 326});
    // ---- The prison: the wrench opens the machinery, its search, the printed code ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_ROPE", "CE-VascoFortress", "CE-VascoPrison"));
    ASSERT_NO_FATAL_FAILURE(FortressIntoThePrison());
    ASSERT_NO_FATAL_FAILURE(PrisonMachinery());
    ASSERT_NO_FATAL_FAILURE(PrisonMachinerySearch());
    ASSERT_NO_FATAL_FAILURE(PrisonTypewriter());
    Visited({446, 447, 448, 449, 450});
    // ---- Vasco's room: the code opens the safe, its lever and crown piece ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-VascoFortress", "CE-VascoRoom-SafeMG"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_VascoRoom", "CE-VascoRoom", "CE-VascoRoom-SafeMG"));
    ASSERT_NO_FATAL_FAILURE(VascosRoomSafe());
    Visited({424, 425, 426});
    ASSERT_NO_FATAL_FAILURE(FortressWayBlocked());
}

void BonusPlaythrough::PlayPart7() {
    DoneBefore({kBonusPart1, kBonusPart2, kBonusPart3, kBonusPart4, kBonusPart5, kBonusPart6});
    // ---- The temple ruins: the crown's five parts and its blueprint, the light beams, the crown ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-Cleft", "CE-TempleRuinsMG"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_TOWN", "CE-AncientCity", "CE-TempleRuinsMG"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_CITY_SQUARE", "CE-CitySquare", "CE-TempleRuinsMG"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_TEMPLE_RUINS", "CE-TempleRuins", "CE-TempleRuinsMG"));
    ASSERT_NO_FATAL_FAILURE(TempleCrownGame());
    Visited({412, 413, 414, 415});
    // ---- The submarine: the accumulator and the lever start the engine and Vasco's talk; the radio ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-CitySquare", "CE-Submarine"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AncientCity", "CE-Submarine"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-Cleft", "CE-Submarine"));
    ASSERT_NO_FATAL_FAILURE(CleftToTheSubmarine());
    ASSERT_NO_FATAL_FAILURE(SubmarineEngine());
    ASSERT_NO_FATAL_FAILURE(SubmarineRadio());
    Visited({458, 459, 460, 468, 469, 470});
    // ---- The cleft: the radio clears the avalanche ----
    ASSERT_NO_FATAL_FAILURE(SubmarineBackToTheCleft());
    ASSERT_NO_FATAL_FAILURE(CleftRadio());
    Visited({318, 400});
    // ---- The town, the square: the radio drives the kraken off; the crown on the statue ends the
    // chapter on the credits ----
    const int third = Tide::AchievementThresholds::GetAchievementCounter(Tide::CE_CitySquare::kFirstAchievement);
    const int fifth = Tide::AchievementThresholds::GetAchievementCounter(Tide::CE_CitySquare::kSecondAchievement);
    ASSERT_NO_FATAL_FAILURE(CleftToTheTown());
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_CITY_SQUARE", "CE-CitySquare"));
    ASSERT_NO_FATAL_FAILURE(CitySquareKraken());
    Visited({342});
    ASSERT_NO_FATAL_FAILURE(CitySquareCrown());
    Visited({343});
    // Played straight through: every action of the chapter is done; the ending counted its two
    // achievements once, won the bonus game in its slot and left the profile there. (Interrupted, the
    // test compares the gains with the uninterrupted part's.)
    if (m_interrupted) return;
    for (const Tide::HintRecord& row : Tide::AllHintRecords())
        if (std::wstring(row.scene).rfind(L"CE-", 0) == 0) {
            EXPECT_TRUE(DoneSaved(row.id)) << row.id;
        }
    EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(Tide::CE_CitySquare::kFirstAchievement), third + 1);
    EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(Tide::CE_CitySquare::kSecondAchievement), fifth + 1);
    EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), 1);
    EXPECT_EQ(Tide::GetProfileInt(L"IS_GAME_WIN_1113", 0), 1);
    Tide::SetSaveSlot(0);
    EXPECT_EQ(Tide::GetProfileInt(L"IS_GAME_WIN_1113", 0), 1) << "the main game stays won";
    Tide::SetSaveSlot(1);
}

} // namespace testsupport
