#pragma once
#include "tests/support/LocationPlay.h"

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// The steps of the bonus chapter's cleft, visit by visit. Each is played with real clicks and checked
// as it goes: the hint button is asked before the step's action, and the state, the items and the
// hint actions it changes are checked after it. Each step starts with the cleft on screen and no
// close-up open and ends so, unless it says that it leaves.
class CleftSteps : public virtual LocationPlay {
protected:
    // Arrives in the bonus chapter's save slot (1), with the skull charged, `items` in the panel and
    // every hint action outside `open` done; `prepare` writes the rest of the player's state there.
    void ArriveInBonusCleft(const std::string& tag, const std::string& sceneId,
                            const std::vector<std::wstring>& items, OpenHints open,
                            const std::function<void()>& prepare = {});

    // ---- The first visit ----

    // The begin video under its two lines, the world hidden until they are done; the journal's note
    // once they close. Nothing of it comes again on a later visit.
    void CleftArrival();
    // The sharp razor cuts the seaweed (it goes back to the panel) and the algae are given.
    void CleftSeaweed();
    // The shovel digs the crown sludge free (used up); the hook, the luggage opener and the crown piece
    // are picked up, the third of them closing the close-up for good.
    void CleftSludge();
    // The complete fishes luminaire lights the dark cave (used up) and the cage key is picked up,
    // which closes the close-up for good.
    void CleftCave();
    // The welding gun seals the hole by the submarine's door (used up at the animation's end).
    void CleftWelding();
    // The hammer breaks the glass (used up), the button opens the hatch: the close-up closes, the
    // hatch opens in its stages and the way into the submarine opens a second later.
    void CleftHatch();
    // Walks through the open hatch into the submarine, which ends taken over.
    void CleftToTheSubmarine();

    // ---- Back from the submarine with the portable radio ----

    // Before Vasco has begun to talk in the submarine the radio is refused; the radio stays in the
    // panel.
    void CleftRadioRefused();
    // The radio placed (it stays in the panel) leads into the radio game, which is played to its win
    // with real clicks (`playTheGame`; else its win is saved as the game saves it and the game leaves
    // for the cleft as a won game does, for a test that has the game played elsewhere); back in the
    // cleft the bathyscaph is gone, the rock slide moved, the way to the town open and the submarine's
    // shut; the map marks the submarine new.
    void CleftRadio(bool playTheGame = true);
    // Walks through the opened rock slide into the ancient city, which ends taken over.
    void CleftToTheTown();
};

} // namespace testsupport
