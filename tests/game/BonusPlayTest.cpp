// The bonus chapter played with real mouse events on the sample tree, from the main game chapter 3's
// playthrough won and kept: the main menu tells of the bonus, its extras menu starts the bonus game
// in its own save slot, and the chapter is played in parts, each a test that continues the game the
// part before it kept (ctest runs them in order), to its credits:
//   1. the menu into the Aquapolis house: the table, the note and its video, the closet search, the
//      sea horse, the window; the centre's opening, the trident and the anchor; the parquet's board;
//      the board over the gap, the girl's coat of arms and the Atlantis device, into the ancestral
//      hall;
//   2. the hall's paper, Baltazar's cube and the rivet; the statue's rod, the crystal and the source;
//      the plateau's anchor and chain; the hall's device, the harpoon gun, the mosaic, the pillar's
//      search and the balloon; the whistle and the dolphin's ride into the cleft;
//   3. the town's shovel and search, the square's figurine and crowbar, the cleft's sludge, the
//      hall's figurines, the temple's luminaire, fish and chest, the tablet's gems, the plateau's
//      statue and fish, the hall's crown piece and the cleft's dark cave;
//   4. the temple's cage and its search, the town's wall, the light beams' note, the fortress's
//      toolbox and crab, the pliers, the gloves, the welding gun and the submarine's first visit;
//   5. the fortress's hatch, the prison's razor, note and hook, the seaweed, the rope, Vasco's room's
//      perch and trophies, the house's coil and the hall's inked tape;
//   6. the salmon, the eagle and the drawer, the prison's machinery, its search and the printed code,
//      and the safe;
//   7. the crown from the light beams, the submarine's engine and Vasco's talk, the radio and its
//      game, the kraken and the crown on the statue: the credits, the game won in its slot.
// The order is the one the hint button gives: it is asked before every step and on the way between
// locations; after each visit the chapter's hint actions done are checked as an exact set. Every
// mini-game and search on the way is played by its rules.
#include "tests/support/BonusPlaythrough.h"

#include <gtest/gtest.h>

namespace {

class BonusPlay : public testsupport::BonusPlaythrough {};

} // namespace

TEST_F(BonusPlay, Part1FromTheMainMenuIntoTheAncestralHall) {
    ASSERT_NO_FATAL_FAILURE(StartTheBonusFromTheMenu("chapter3-7", "bonus-1"));
    ASSERT_NO_FATAL_FAILURE(PlayPart1());
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("bonus-1"));
}

TEST_F(BonusPlay, Part2TheHallTheCrystalThePlateauTheDeviceAndTheRideIntoTheCleft) {
    ASSERT_NO_FATAL_FAILURE(ContinueBonusPart("bonus-1", "bonus-2", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(PlayPart2());
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("bonus-2"));
}

TEST_F(BonusPlay, Part3TheTownTheSquareTheSludgeTheTempleAndTheFigurines) {
    ASSERT_NO_FATAL_FAILURE(ContinueBonusPart("bonus-2", "bonus-3", "CE-Cleft"));
    ASSERT_NO_FATAL_FAILURE(PlayPart3());
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("bonus-3"));
}

TEST_F(BonusPlay, Part4TheCageItsSearchTheWallTheToolboxAndTheCrab) {
    ASSERT_NO_FATAL_FAILURE(ContinueBonusPart("bonus-3", "bonus-4", "CE-Cleft"));
    ASSERT_NO_FATAL_FAILURE(PlayPart4());
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("bonus-4"));
}

TEST_F(BonusPlay, Part5TheHatchThePrisonTheRopeAndVascosRoom) {
    ASSERT_NO_FATAL_FAILURE(ContinueBonusPart("bonus-4", "bonus-5", "CE-Submarine"));
    ASSERT_NO_FATAL_FAILURE(PlayPart5());
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("bonus-5"));
}

TEST_F(BonusPlay, Part6TheSalmonTheDrawerTheMachineryTheCodeAndTheSafe) {
    ASSERT_NO_FATAL_FAILURE(ContinueBonusPart("bonus-5", "bonus-6", "CE-AncestralHall"));
    ASSERT_NO_FATAL_FAILURE(PlayPart6());
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("bonus-6"));
}

TEST_F(BonusPlay, Part7TheEngineTheRadioTheKrakenTheCrownAndTheCredits) {
    ASSERT_NO_FATAL_FAILURE(ContinueBonusPart("bonus-6", "bonus-7", "CE-VascoFortress"));
    ASSERT_NO_FATAL_FAILURE(PlayPart7());
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("bonus-7"));
}
