// The bonus chapter played with real mouse events on the sample tree, from the main game chapter 3's
// playthrough won and kept: the main menu tells of the bonus, its extras menu starts the bonus game
// in its own save slot, and the chapter is played in parts, each a test that continues the game the
// part before it kept (ctest runs them in order).
#include "tests/support/BonusStartSteps.h"

#include <gtest/gtest.h>

namespace {

class BonusPlay : public testsupport::BonusStartSteps {};

} // namespace

TEST_F(BonusPlay, Part1FromTheMainMenuIntoTheAquapolisHouse) {
    ASSERT_NO_FATAL_FAILURE(StartTheBonusFromTheMenu("chapter3-7", "bonus-1"));
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("bonus-1"));
}
