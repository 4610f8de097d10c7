#pragma once
#include "tests/support/LocationPlay.h"

#include <string>

namespace testsupport {

// The way into the bonus chapter a player takes once the main game is won: the main menu tells of
// the bonus once, its extras button opens the extras menu, whose play button starts the bonus game
// in its own save slot with the difficulty dialog and the bonus intro, which ends in the Aquapolis
// house.
class BonusStartSteps : public virtual LocationPlay {
protected:
    // Starts the game on a copy of the home folder kept under `kept` (a won main game) at the main
    // menu, and plays through the menu into the first location of the bonus chapter, which is then
    // on screen with the bonus slot current.
    void StartTheBonusFromTheMenu(const std::string& kept, const std::string& tag);
    // The bonus chapter's next part: continues the game the part before kept under `kept` in the
    // bonus slot (as the extras menu's play button does once the bonus game has begun), which must
    // go on in `sceneId`; the skull is pressed only when charged, as in ContinuePart.
    void ContinueBonusPart(const std::string& kept, const std::string& tag, const std::string& sceneId);
};

} // namespace testsupport
