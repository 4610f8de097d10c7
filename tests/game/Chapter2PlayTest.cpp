// Chapter 2 played with real mouse events on the sample tree, continuing the game chapter 1's
// playthrough kept on the chapter 2 shore, to the final cut on the crystal island and the change to
// the underwater plateau of chapter 3. It is played in parts, each a test that continues the game the
// part before it kept (ctest runs them in order):
//   1. the shore and the ship house: the rope, the crow, Dolores' first talk, the gloves and the
//      horseshoe of the razor panel, the lasso, the nest's search, the star, the case and the wire
//      cutter, and the razor panel won;
//   2. the mountain path's stones and camp, the canyon's machete and shovel, the tent, the lift, and
//      the peak's flag, bag, rake and flower pot;
//   3. the canyon's mirror and the rake's teeth, the cave flower, the slope's bush and first runes,
//      the fire and the honeycomb on the mountain path, the bear cub, the peak's toolbox and search,
//      the climbing boots, and down the glacier;
//   4. the second shore's search, water and pantheon, the canyon's rune, the crypt box, the last
//      runes and the ball, the whistle carving and the dolphin back to the first shore;
//   5. Dolores, Vasco and the boat, the crystal island, the forest, the crystal cave and its box,
//      the final cut and the change to chapter 3, whose first entry into the underwater plateau is
//      watched.
// The order is the one the hint button gives: it is asked before every step and on the way between
// locations (the hint's scene and the way it points to are checked), and after each visit the
// inventory, the chapter's hint actions done and its journal notes are checked. Every mini-game and
// search on the way is played by its rules. The collectibles of every location are taken on the way;
// at the end every one of the chapter is counted, the sea inhabitants in the order of the way.
#include "tests/support/Chapter2Playthrough.h"

#include <gtest/gtest.h>

namespace {

class Chapter2Play : public testsupport::Chapter2Playthrough {};

} // namespace

TEST_F(Chapter2Play, Part1TheShoreAndTheShipHouseToTheRazorPanelWon) {
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter1-second-half-5", "chapter2-1", "CH2-Shore"));
    ASSERT_NO_FATAL_FAILURE(PlayPart1());
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("chapter2-1"));
}

TEST_F(Chapter2Play, Part2TheMountainPathAndTheCanyonToThePeak) {
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter2-1", "chapter2-2", "CH2-Shore"));
    ASSERT_NO_FATAL_FAILURE(PlayPart2());
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("chapter2-2"));
}

TEST_F(Chapter2Play, Part3TheMirrorTheSlopeTheFireAndTheToolboxToTheSecondShore) {
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter2-2", "chapter2-3", "CH2-Peak"));
    ASSERT_NO_FATAL_FAILURE(PlayPart3());
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("chapter2-3"));
}

TEST_F(Chapter2Play, Part4TheSecondShoreTheRunesAndTheWhistle) {
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter2-3", "chapter2-4", "CH2-Shore2"));
    ASSERT_NO_FATAL_FAILURE(PlayPart4());
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("chapter2-4"));
}

TEST_F(Chapter2Play, Part5TheBoatTheIslandTheForestAndTheCaveToChapter3) {
    ASSERT_NO_FATAL_FAILURE(ContinuePart("chapter2-4", "chapter2-5", "CH2-Shore"));
    ASSERT_NO_FATAL_FAILURE(PlayPart5());
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("chapter2-5"));
}
