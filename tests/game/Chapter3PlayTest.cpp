// Chapter 3 played with real mouse events on the sample tree, continuing the game chapter 2's
// playthrough kept on the underwater plateau. It is played in parts, each a test that continues the
// game the part before it kept (ctest runs them in order):
//   1. the plateau's coral, rasp, shackles, search and sword; the entrance's intro, anchor and cube;
//      the jungle's tablet, anchor and chain, shell and crab; the fish gate, and into the city;
//   2. Baltazar's tablet; Velkor's drawing and lever plate; the wharf's bait, decoder piece and
//      search; the moray and the third tablet; the cube machine; the eel caught in the jungle and
//      put into Velkor's mechanism; the tablet doors; the ancestors' lens, memory card and search;
//   3. Velkor's lens and card and the memories; the hall's decoder and column; the source cap and
//      the theft; the harpoon gun;
//   4. back in the city: the village, the oysters' box and its net, the falcon, Vasco's room, the
//      figurine and the dungeon, and Vasco's prison with its hose, Dolores and the tin sheet;
//   5. the hose on the fuel filler, Dolores's valise, the paint set, the billiards, the museum's
//      crown and the sea hall's first visit with its search;
//   6. the welding and the empty can, the fuel, the fairway chart, the trawler through the
//      minefield and Vasco's schooner;
//   7. the sea hall's smoke, mask, pocket and scepter, and the final puzzle to the credits: the game
//      is won, every action of the chapter done and the collectibles of all three chapters counted.
// The order is the one the hint button gives: it is asked before every step and on the way between
// locations (the hint's scene and the way it points to are checked); after each visit the chapter's
// hint actions done are checked as an exact set, and at the end of each part the inventory. Every
// mini-game and search on the way is played by its rules.
#include "tests/support/Chapter3Playthrough.h"

#include <gtest/gtest.h>

namespace {

class Chapter3Play : public testsupport::Chapter3Playthrough {};

} // namespace

TEST_F(Chapter3Play, Part1ThePlateauTheJungleAndTheEntrance) {
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter2-5", "chapter3-1", "CH3-Underwater-plateau"));
    ASSERT_NO_FATAL_FAILURE(PlayPart1());
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("chapter3-1"));
}

TEST_F(Chapter3Play, Part2TheCentreVelkorsRoomTheWharf) {
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter3-1", "chapter3-2", "CH3-AquapolisCenter"));
    ASSERT_NO_FATAL_FAILURE(PlayPart2());
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("chapter3-2"));
}

TEST_F(Chapter3Play, Part3TheMemoriesTheColumnTheTheftAndTheHarpoon) {
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter3-2", "chapter3-3", "CH3-AncestorsHall"));
    ASSERT_NO_FATAL_FAILURE(PlayPart3());
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("chapter3-3"));
}

TEST_F(Chapter3Play, Part4BackInTheCityTheNetTheFalconVascosRoomAndThePrison) {
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter3-3", "chapter3-4", "CH3-Wharf"));
    ASSERT_NO_FATAL_FAILURE(PlayPart4());
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("chapter3-4"));
}

TEST_F(Chapter3Play, Part5TheHoseTheValiseThePaintTheBilliardsAndTheSeaHall) {
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter3-4", "chapter3-5", "CH3-Vascos-prison"));
    ASSERT_NO_FATAL_FAILURE(PlayPart5());
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("chapter3-5"));
}

TEST_F(Chapter3Play, Part6TheWeldingTheFuelTheChartTheTrawlerAndTheSchooner) {
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter3-5", "chapter3-6", "CH3-SeaHall"));
    ASSERT_NO_FATAL_FAILURE(PlayPart6());
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("chapter3-6"));
}

TEST_F(Chapter3Play, Part7TheScepterTheFinalPuzzleAndTheCredits) {
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter3-6", "chapter3-7", "CH3-VascosSchooner"));
    ASSERT_NO_FATAL_FAILURE(PlayPart7());
    // The won game is kept: the bonus chapter is played on from it.
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("chapter3-7"));
}
