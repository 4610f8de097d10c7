#pragma once
#include "tests/support/MiniGamePlayer.h"

#include "content/chapter3/CH3_AquapolisCenterMGFinal.h"

#include <memory>
#include <string>

namespace Tide {
class BaseGameObj;
class InventoryPanel;
} // namespace Tide

namespace testsupport {

class ScriptedPlayer;
class ScriptedVelkorGame;

// The final gem puzzle's own click names: "apply" (the lock area while the puzzle is locked) and
// "gem:<cell>" (the picture of the gem on cell 0..29); null for any other name.
Tide::BaseGameObj* FindFinalGemPart(Tide::CH3_AquapolisCenterMGFinal& puzzle, const std::string& name);
// A credits screen is among the game's widgets.
bool FinalGemCreditsShown(ScriptedVelkorGame& game);

// The final gem puzzle played with real mouse events. The game's current scene must be the puzzle,
// just entered. Helpers assert (wrap them in ASSERT_NO_FATAL_FAILURE).
class FinalGemPlayer : public MiniGamePlayer<Tide::CH3_AquapolisCenterMGFinal> {
public:
    explicit FinalGemPlayer(ScriptedVelkorGame& game);

    // The sceptre taken from the inventory panel and clicked onto the seal; waits until the seal has
    // broken and the first board takes clicks.
    void PutInScepter();
    // Clicks `cell` once the board takes clicks, and waits until its chain has settled.
    void ClickGem(int cell);
    // The kept winning clicks of the board on screen; waits until the next board takes clicks or,
    // after the fourth, until the ending has begun.
    void ClearBoard();
    // Waits until the ending has run and the credits screen is on.
    void WaitForTheCredits();

private:
    Tide::BaseGameObj* Find(const std::string& name) override;
    bool BoardTakesClicks() const;
};

// The puzzle played from its locked state to the credits: the sceptre (which must be in the
// inventory) put in, the four boards cleared with the kept clicks, the ending run. The current scene
// must be the puzzle, just entered and locked. Returns once the credits screen is on.
void PlayFinalGemsToTheCredits(ScriptedVelkorGame& game);

} // namespace testsupport
