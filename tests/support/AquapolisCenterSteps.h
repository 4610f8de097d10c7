#pragma once
#include "tests/support/LocationPlay.h"

#include <string>

namespace testsupport {

// The steps of the Aquapolis centre, visit by visit. Each is played with real clicks and checked as
// it goes: the hint button is asked before the step's action, and the state, the items and the hint
// actions it changes are checked after it. Each step starts with the centre on screen and no close-up
// open, and ends so, unless it says that it leaves.
class AquapolisCenterSteps : public virtual LocationPlay {
protected:
    // ---- The first visit (from the Aquapolis entrance, with the cube) ----

    // Baltazar's close-up: his first speech clicked through, the
    // tablet he offers taken, and a click on him gives his short word.
    void CenterBaltazarTablet();
    // The cube machine entered through its place and played to its win (its decoder taken); back in
    // the centre its place is empty and answers no more.
    void CenterCubeGame();

    // ---- With the three tablets ----

    // The tablet doors entered and won; back in the centre the right door to the ancestors' hall
    // opens by itself and answers.
    void CenterTabletsGame();
    // Leaves: through the right door into the ancestors' hall, which is taken over.
    void CenterToTheAncestorsHall();

    // ---- With the source cap (from the ancestors' hall) ----

    // The source: the cap refused while the broken one is on, the broken cap taken off with an empty
    // hand, the new cap put in; the theft runs (its movie under the monologue), the centre takes its
    // second look, Baltazar's close-up opens by itself with his second speech, and the oil is taken.
    void CenterSourceCapAndTheft();

    // ---- With the sceptre (from the sea hall) ----

    // Leaves: the sceptre's place opens the final puzzle, which is played to its win and the credits;
    // the game is won once ("IS_GAME_WIN_1113") and its achievement counter advanced once.
    void CenterFinalPuzzleToTheCredits();

private:
    static bool CenterFlag(const wchar_t* key);
    // Waits for a monologue to come up and clicks it away.
    void ClickNextMonologAway(const char* what);
};

} // namespace testsupport
