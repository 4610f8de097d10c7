#pragma once
#include "content/bonus/CE_Cleft_PortableRadioMG.h"
#include "tests/support/PortableRadioPrograms.h"

#include <string>
#include <utility>
#include <vector>

namespace Tide {
class BaseGameObj;
} // namespace Tide

namespace testsupport {

class ScriptedPlayer;
class ScriptedVelkorGame;

// The portable radio's own click names: "left", "right", "down", "grab", "start" and "back" (its tool
// buttons); null for any other name.
Tide::BaseGameObj* FindRadioPart(Tide::CE_Cleft_PortableRadioMG& radio, const std::string& name);
// The click name of the button that adds a step of `type`.
const char* RadioStepButton(int type);

// A real click on the radio's button `name`, after which the game has acted and takes input again
// (a refused step locks nothing). Asserts; wrap it in ASSERT_NO_FATAL_FAILURE.
void PressRadioButton(ScriptedPlayer& player, Tide::CE_Cleft_PortableRadioMG& radio, const std::string& name);
// The program's steps, oldest first, as the radio holds them.
RadioProgram RadioProgramShown(const Tide::CE_Cleft_PortableRadioMG& radio);
// The radio is at rest: input free, nothing pending, no step left, the claw on its start cell.
bool RadioAtRest(const Tide::CE_Cleft_PortableRadioMG& radio);

// What a run showed on its way: the claw's cells in turn (from the start cell), whether the claw's
// cross, red tongs or orange tongs showed, and the most crosses of steps seen at once.
struct RadioRun {
    std::vector<std::pair<int, int>> way;
    bool clawCross = false;
    bool red = false;
    bool orange = false;
    int stepCrosses = 0;
};
// Presses start and waits until the run is over and the radio at rest (or, with `wins`, until the
// game is won). Asserts.
void RunRadioProgram(ScriptedPlayer& player, Tide::CE_Cleft_PortableRadioMG& radio, RadioRun& seen,
                     bool wins = false);

// The radio played with real mouse events from its current wall to its win: for each stone left the
// program RadioSolution finds (on the whole wall, the kept kRadioWinningPrograms), its steps clicked
// and run, the lift checked in the saved values. The game's current scene must be the radio, just
// entered. Returns once the radio has sent the player back to the cleft; with `backToTheCleft` off
// (a replay from the extras, which leads elsewhere) as soon as the radio is won.
void PlayRadioToItsWin(ScriptedVelkorGame& game, bool backToTheCleft = true);

} // namespace testsupport
