// The bonus chapter played interrupted: the steps of the chapter's playthrough in the hint button's
// order, with the game ended as a player ends it (its saves written by the normal path) and started
// again from its kept files, in the bonus chapter's slot, at the moments that matter: right after an
// item leaves the inventory, in the middle of the movies, monologues and cut-scenes that give or take
// something, and in the mini-games' win pauses. After each start the steps go on from what the game
// restored. Like the playthrough it is played in parts, each starting from the game the uninterrupted
// part before it kept; at the end of each the player has gained what the uninterrupted part's player
// has: the inventory, the hint actions done, the journal notes, the achievement counters and the
// collectibles.
#include "tests/support/AncestralHallSteps.h"
#include "tests/support/AncientCitySteps.h"
#include "tests/support/AquapolisHouseSteps.h"
#include "tests/support/BonusAquapolisCenterSteps.h"
#include "tests/support/BonusPlateauSteps.h"
#include "tests/support/BonusStartSteps.h"
#include "tests/support/BonusVascoRoomSteps.h"
#include "tests/support/CitySquareSteps.h"
#include "tests/support/CleftSteps.h"
#include "tests/support/SubmarineSteps.h"
#include "tests/support/TempleRuinsSteps.h"
#include "tests/support/VascoFortressSteps.h"
#include "tests/support/VascoPrisonSteps.h"

#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"

#include <gtest/gtest.h>

namespace {

class BonusInterruptedPlay : public testsupport::BonusStartSteps,
                             public testsupport::AncestralHallSteps,
                             public testsupport::AncientCitySteps,
                             public testsupport::AquapolisHouseSteps,
                             public testsupport::BonusAquapolisCenterSteps,
                             public testsupport::BonusPlateauSteps,
                             public testsupport::BonusVascoRoomSteps,
                             public testsupport::CitySquareSteps,
                             public testsupport::CleftSteps,
                             public testsupport::SubmarineSteps,
                             public testsupport::TempleRuinsSteps,
                             public testsupport::VascoFortressSteps,
                             public testsupport::VascoPrisonSteps {
protected:
    void SetUp() override {
        LocationPlay::SetUp();
        m_rechargeByEntering = false;
        m_savedPlayer = true;
        m_interrupted = true;
    }
    // The bonus game goes on in its own slot, as the extras menu's play button continues it.
    void TurnToKeptSlot() override { Tide::SetSaveSlot(kBonusSlot); }
    static constexpr int kBonusSlot = 1;
};

} // namespace

TEST_F(BonusInterruptedPlay, Part1FromTheMainMenuIntoTheAncestralHall) {
    m_interruptKept = "bonus-1-interrupted";
    ASSERT_NO_FATAL_FAILURE(StartTheBonusFromTheMenu("chapter3-7", "bonus-1-interrupted"));
    // ---- The Aquapolis house: the table and the note, the closet, the sea horse, the window ----
    ASSERT_NO_FATAL_FAILURE(HouseTableAndNote());
    ASSERT_NO_FATAL_FAILURE(HouseClosetSearch());
    ASSERT_NO_FATAL_FAILURE(HouseSeaHorseAndShell());
    ASSERT_NO_FATAL_FAILURE(HouseWindowToTheCentre());
    // ---- The centre: the opening, the trident and the anchor ----
    ASSERT_NO_FATAL_FAILURE(CentreOpening());
    ASSERT_NO_FATAL_FAILURE(CentreTridentAndAnchor());
    // ---- Back in the house: the parquet's board ----
    ASSERT_NO_FATAL_FAILURE(CentreToTheHouse());
    ASSERT_NO_FATAL_FAILURE(HouseParquetBoard());
    // ---- The centre: the board over the gap, the girl's coat of arms, the Atlantis device ----
    ASSERT_NO_FATAL_FAILURE(HouseToTheCentre());
    ASSERT_NO_FATAL_FAILURE(CentreBoardAndGirl());
    ASSERT_NO_FATAL_FAILURE(CentreAtlantisGame());
    ASSERT_NO_FATAL_FAILURE(CentreToTheAncestralHall());
    ExpectInventory({L"CE-VELKOR-PHOTO", L"CE-SEA-HORSE1", L"CE-ANCHOR-IMAGE"});
    EXPECT_EQ(m_quits, 10) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("bonus-1"));
}

TEST_F(BonusInterruptedPlay, Part2TheHallTheCrystalThePlateauTheDeviceAndTheRideIntoTheCleft) {
    m_interruptKept = "bonus-2-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinueBonusPart("bonus-1", "bonus-2-interrupted", "CE-AncestralHall"));
    // ---- The ancestral hall: the opening, the paper, Baltazar's cube, the rivet ----
    ASSERT_NO_FATAL_FAILURE(HallOpening());
    ASSERT_NO_FATAL_FAILURE(HallPaper());
    ASSERT_NO_FATAL_FAILURE(HallBaltazar());
    ASSERT_NO_FATAL_FAILURE(HallRivet());
    // ---- The centre: the cube in the statue's hand, the rod; the house: the rivet in the clasp ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisCenter", "CE-AquapolisHouse"));
    ASSERT_NO_FATAL_FAILURE(CentreStatueCubeAndRod());
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisHouse"));
    ASSERT_NO_FATAL_FAILURE(HouseRivetsAndWhistle());
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_CEAquapolisCenter", "CE-AquapolisCenter", "CE-AncestralHall"));
    // ---- The hall: the rod gives the crystal; the centre: the crystal opens the gates ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_ANCESTRAL_HALL", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(HallCrystal());
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisCenter"));
    ASSERT_NO_FATAL_FAILURE(CentreCrystalAndDeathRay());
    // ---- The plateau: the anchor picture gives the golden sea horse; the chain ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_PLATO", "CE-UnderwaterPlateau"));
    ASSERT_NO_FATAL_FAILURE(BonusPlateauIntro());
    ASSERT_NO_FATAL_FAILURE(BonusPlateauAnchor());
    ASSERT_NO_FATAL_FAILURE(BonusPlateauChain());
    // ---- The hall's device: both sea horses, the knight's tour, the cartridge clip ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisCenter", "CE-AncestralHall-DeviceMG"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_ANCESTRAL_HALL", "CE-AncestralHall", "CE-AncestralHall-DeviceMG"));
    ASSERT_NO_FATAL_FAILURE(HallDevice());
    // ---- The house: the clip in the harpoon gun; the centre: the gun breaks the glass ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisCenter", "CE-AquapolisHouse"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisHouse"));
    ASSERT_NO_FATAL_FAILURE(HouseHarpoonGun());
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_CEAquapolisCenter", "CE-AquapolisCenter"));
    ASSERT_NO_FATAL_FAILURE(CentreHarpoonAndMosaic());
    // ---- The hall: the mosaic on the pillar, its search, the balloon ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_ANCESTRAL_HALL", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(HallPillar());
    ASSERT_NO_FATAL_FAILURE(HallPillarSearch());
    // ---- The plateau: the balloon lifts the boat, the rivet under it ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisCenter", "CE-UnderwaterPlateau"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_PLATO", "CE-UnderwaterPlateau"));
    ASSERT_NO_FATAL_FAILURE(BonusPlateauBalloon());
    // ---- The house: the second rivet opens the book on the whistle ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisCenter", "CE-AquapolisHouse"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisHouse"));
    ASSERT_NO_FATAL_FAILURE(HouseRivetsAndWhistle());
    // ---- The plateau: the whistle calls the dolphin, which rides to the cleft ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_CEAquapolisCenter", "CE-AquapolisCenter", "CE-UnderwaterPlateau"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_PLATO", "CE-UnderwaterPlateau"));
    ASSERT_NO_FATAL_FAILURE(BonusPlateauRide());
    // ---- The cleft: its begin video ----
    ASSERT_NO_FATAL_FAILURE(CleftArrival());
    EXPECT_EQ(m_quits, 16) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("bonus-2"));
}

TEST_F(BonusInterruptedPlay, Part3TheTownTheSquareTheSludgeTheTempleAndTheFigurines) {
    m_interruptKept = "bonus-3-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinueBonusPart("bonus-2", "bonus-3-interrupted", "CE-Cleft"));
    // ---- The ancient city: its opening, the shovel, the search ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_TOWN", "CE-AncientCity", "CE-CitySquare"));
    ASSERT_NO_FATAL_FAILURE(AncientCityOpening());
    ASSERT_NO_FATAL_FAILURE(AncientCityTablet());
    ASSERT_NO_FATAL_FAILURE(AncientCitySearch());
    // ---- The city square: the figurine and the crowbar ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_CITY_SQUARE", "CE-CitySquare"));
    ASSERT_NO_FATAL_FAILURE(CitySquareFigurine());
    ASSERT_NO_FATAL_FAILURE(CitySquareCrowbar());
    // ---- The cleft: the shovel digs out the sludge ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AncientCity", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-Cleft", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(CleftSludge());
    // ---- The hall: the first figurine ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-UnderwaterPlateau", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisCenter", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_ANCESTRAL_HALL", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(HallFigurine(L"CE-BOREAN-FIGURINE1"));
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
    // ---- The city: the gems give the second figurine ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-CitySquare", "CE-UnderwaterPlateau"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AncientCity", "CE-UnderwaterPlateau"));
    ASSERT_NO_FATAL_FAILURE(AncientCityTablet());
    ASSERT_NO_FATAL_FAILURE(AncientCityFish());
    // ---- The plateau: the scepter in the statue's hand, the third figurine ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-Cleft", "CE-UnderwaterPlateau"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-UnderwaterPlateau"));
    ASSERT_NO_FATAL_FAILURE(BonusPlateauStatue());
    ASSERT_NO_FATAL_FAILURE(BonusPlateauFish(L"CE-FISHES-LUMINAIRE"));
    // ---- The hall: the second and third figurines open the plate on its crown piece ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisCenter", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_ANCESTRAL_HALL", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(HallFigurine(L"CE-BOREAN-FIGURINE2"));
    ASSERT_NO_FATAL_FAILURE(HallFigurine(L"CE-BOREAN-FIGURINE3"));
    ASSERT_NO_FATAL_FAILURE(HallCrownPiece());
    // ---- The cleft: the whole fish luminaire lights the dark cave, the cage key ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisCenter", "CE-Cleft"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_PLATO", "CE-UnderwaterPlateau", "CE-Cleft"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_FORWARD", "CE-Cleft"));
    ASSERT_NO_FATAL_FAILURE(CleftCave());
    EXPECT_EQ(m_quits, 9) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("bonus-3"));
}

TEST_F(BonusInterruptedPlay, Part4TheCageItsSearchTheWallTheToolboxAndTheCrab) {
    m_interruptKept = "bonus-4-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinueBonusPart("bonus-3", "bonus-4-interrupted", "CE-Cleft"));
    // ---- The temple ruins: the cage key, the cage's search, the light beams' note ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_TOWN", "CE-AncientCity", "CE-TempleRuinsMG"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_CITY_SQUARE", "CE-CitySquare", "CE-TempleRuinsMG"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_TEMPLE_RUINS", "CE-TempleRuins", "CE-TempleRuinsMG"));
    ASSERT_NO_FATAL_FAILURE(TempleCage());
    ASSERT_NO_FATAL_FAILURE(TempleCageSearch());
    // ---- The city: the part of the wall opens it on a crown piece ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-CitySquare", "CE-AncientCity"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AncientCity"));
    ASSERT_NO_FATAL_FAILURE(AncientCityWall());
    // ---- The light beams' lock: the kraken's note ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_CITY_SQUARE", "CE-CitySquare", "CE-TempleRuinsMG"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_TEMPLE_RUINS", "CE-TempleRuins", "CE-TempleRuinsMG"));
    ASSERT_NO_FATAL_FAILURE(TempleNote());
    // ---- The fortress: the toolbox, the oyster for the crab's crown piece ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-CitySquare", "CE-VascoFortress"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AncientCity", "CE-VascoFortress"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-Cleft", "CE-VascoFortress"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_FORTRESS", "CE-VascoFortress"));
    ASSERT_NO_FATAL_FAILURE(FortressToolbox());
    ASSERT_NO_FATAL_FAILURE(FortressCrab());
    // ---- The plateau: the stone sharpens the pliers ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-Cleft", "CE-UnderwaterPlateau"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-UnderwaterPlateau"));
    ASSERT_NO_FATAL_FAILURE(BonusPlateauPliers());
    // ---- The hall: the sharp pliers free the gloves ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisCenter", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_ANCESTRAL_HALL", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(HallGloves());
    // ---- The plateau: the gloves on the urchin, the welding gun ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisCenter", "CE-UnderwaterPlateau"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_PLATO", "CE-UnderwaterPlateau"));
    ASSERT_NO_FATAL_FAILURE(BonusPlateauUrchin());
    // ---- The cleft: the welding gun and the hammer open the submarine's door ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_FORWARD", "CE-Cleft"));
    ASSERT_NO_FATAL_FAILURE(CleftWelding());
    ASSERT_NO_FATAL_FAILURE(CleftHatch());
    // ---- The submarine: Vasco's first talk and the blueprint, the photo, the papers, the luggage ----
    ASSERT_NO_FATAL_FAILURE(CleftToTheSubmarine());
    ASSERT_NO_FATAL_FAILURE(SubmarineArrival());
    ASSERT_NO_FATAL_FAILURE(SubmarinePhoto());
    ASSERT_NO_FATAL_FAILURE(SubmarinePapers());
    ASSERT_NO_FATAL_FAILURE(SubmarineLuggage());
    EXPECT_EQ(m_quits, 10) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("bonus-4"));
}

TEST_F(BonusInterruptedPlay, Part5TheHatchThePrisonTheRopeAndVascosRoom) {
    m_interruptKept = "bonus-5-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinueBonusPart("bonus-4", "bonus-5-interrupted", "CE-Submarine"));
    // ---- The fortress: the anticorrosive on the hatch, into the prison ----
    ASSERT_NO_FATAL_FAILURE(SubmarineBackToTheCleft());
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_FORTRESS", "CE-VascoFortress"));
    ASSERT_NO_FATAL_FAILURE(FortressHatch());
    // ---- The prison: the razor, the note and its shell, the hook on the table ----
    ASSERT_NO_FATAL_FAILURE(FortressIntoThePrison());
    ASSERT_NO_FATAL_FAILURE(PrisonRazor());
    ASSERT_NO_FATAL_FAILURE(PrisonNoteAndShell());
    ASSERT_NO_FATAL_FAILURE(PrisonRope());
    // ---- The cleft: the razor cuts the seaweed ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-VascoFortress", "CE-Cleft"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-Cleft"));
    ASSERT_NO_FATAL_FAILURE(CleftSeaweed());
    // ---- The prison: the algae ties the hook into the rope ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_FORTRESS", "CE-VascoFortress", "CE-VascoPrison"));
    ASSERT_NO_FATAL_FAILURE(FortressIntoThePrison());
    ASSERT_NO_FATAL_FAILURE(PrisonRope());
    // ---- The fortress: the rope up the wall; Vasco's room: the perch and the trophies ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-VascoFortress"));
    ASSERT_NO_FATAL_FAILURE(FortressRope());
    ASSERT_NO_FATAL_FAILURE(FortressUpToTheRoom());
    ASSERT_NO_FATAL_FAILURE(VascosRoomPerch());
    ASSERT_NO_FATAL_FAILURE(VascosRoomTrophies());
    // ---- The house: the coil on the rod ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_ROPE", "CE-VascoFortress", "CE-AquapolisHouse"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-Cleft", "CE-AquapolisHouse"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-UnderwaterPlateau", "CE-AquapolisHouse"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisCenter", "CE-AquapolisHouse"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisHouse"));
    ASSERT_NO_FATAL_FAILURE(HouseCoilAndRod());
    // ---- The hall: the tape inked ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_CEAquapolisCenter", "CE-AquapolisCenter", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_ANCESTRAL_HALL", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(HallInkTape());
    EXPECT_EQ(m_quits, 7) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("bonus-5"));
}

TEST_F(BonusInterruptedPlay, Part6TheSalmonTheDrawerTheMachineryTheCodeAndTheSafe) {
    m_interruptKept = "bonus-6-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinueBonusPart("bonus-5", "bonus-6-interrupted", "CE-AncestralHall"));
    // ---- The fortress: the rod catches a salmon ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AquapolisCenter", "CE-VascoFortress"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_PLATO", "CE-UnderwaterPlateau", "CE-VascoFortress"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_FORWARD", "CE-Cleft", "CE-VascoFortress"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_FORTRESS", "CE-VascoFortress"));
    ASSERT_NO_FATAL_FAILURE(FortressSalmon());
    // ---- Vasco's room: the eagle fed, the photos in the drawer, the batteries and the sheet ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_VascoRoom", "CE-VascoRoom"));
    ASSERT_NO_FATAL_FAILURE(VascosRoomEagle());
    ASSERT_NO_FATAL_FAILURE(VascosRoomDrawer());
    // ---- The prison: the wrench opens the machinery, its search, the printed code ----
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_ROPE", "CE-VascoFortress", "CE-VascoPrison"));
    ASSERT_NO_FATAL_FAILURE(FortressIntoThePrison());
    ASSERT_NO_FATAL_FAILURE(PrisonMachinery());
    ASSERT_NO_FATAL_FAILURE(PrisonMachinerySearch());
    ASSERT_NO_FATAL_FAILURE(PrisonTypewriter());
    // ---- Vasco's room: the code opens the safe, its lever and crown piece ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-VascoFortress", "CE-VascoRoom-SafeMG"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_VascoRoom", "CE-VascoRoom", "CE-VascoRoom-SafeMG"));
    ASSERT_NO_FATAL_FAILURE(VascosRoomSafe());
    ASSERT_NO_FATAL_FAILURE(FortressWayBlocked());
    EXPECT_EQ(m_quits, 9) << "every moment ended the game";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("bonus-6"));
}

TEST_F(BonusInterruptedPlay, Part7TheEngineTheRadioTheKrakenTheCrownAndTheCredits) {
    m_interruptKept = "bonus-7-interrupted";
    ASSERT_NO_FATAL_FAILURE(ContinueBonusPart("bonus-6", "bonus-7-interrupted", "CE-VascoFortress"));
    // ---- The temple ruins: the crown's five parts and its blueprint, the light beams, the crown ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-Cleft", "CE-TempleRuinsMG"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATHCER_TOWN", "CE-AncientCity", "CE-TempleRuinsMG"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_CITY_SQUARE", "CE-CitySquare", "CE-TempleRuinsMG"));
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_TEMPLE_RUINS", "CE-TempleRuins", "CE-TempleRuinsMG"));
    ASSERT_NO_FATAL_FAILURE(TempleCrownGame());
    // ---- The submarine: the accumulator and the lever start the engine and Vasco's talk; the radio ----
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-CitySquare", "CE-Submarine"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-AncientCity", "CE-Submarine"));
    ASSERT_NO_FATAL_FAILURE(GoOn("back", "CE-Cleft", "CE-Submarine"));
    ASSERT_NO_FATAL_FAILURE(CleftToTheSubmarine());
    ASSERT_NO_FATAL_FAILURE(SubmarineEngine());
    ASSERT_NO_FATAL_FAILURE(SubmarineRadio());
    // ---- The cleft: the radio clears the avalanche ----
    ASSERT_NO_FATAL_FAILURE(SubmarineBackToTheCleft());
    ASSERT_NO_FATAL_FAILURE(CleftRadio());
    // ---- The town, the square: the radio drives the kraken off; the crown on the statue ends the
    // chapter on the credits ----
    ASSERT_NO_FATAL_FAILURE(CleftToTheTown());
    ASSERT_NO_FATAL_FAILURE(GoOn("CATCHER_TELEPORT_TO_CITY_SQUARE", "CE-CitySquare"));
    ASSERT_NO_FATAL_FAILURE(CitySquareKraken());
    ASSERT_NO_FATAL_FAILURE(CitySquareCrown());
    EXPECT_EQ(m_quits, 10) << "every moment ended the game";
    EXPECT_EQ(Tide::GetProfileInt(L"IS_GAME_WIN_1113", 0), 1) << "the bonus game is won in its slot";
    ASSERT_NO_FATAL_FAILURE(ExpectGainsOf("bonus-7"));
}
