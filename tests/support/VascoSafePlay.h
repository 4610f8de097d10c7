#pragma once
#include "content/bonus/CE_VascoRoom_SafeMG.h"

#include <string>
#include <utility>
#include <vector>

namespace Tide {
class BaseGameObj;
} // namespace Tide

namespace testsupport {

class ScriptedPlayer;

// ---- The dial ----

// One turn of the safe's dial: pressed at the mouse angle `grab` (on the dial) and released at the
// mouse angle `release` (angles as CE_VascoRoom_SafeMG::MouseAngle gives them).
struct DialTurn {
    float grab;
    float release;
};
// The turns kept for the scripted win, from the dial at 0 degrees: 315 (figure 2), 45 (8), 135 (6)
// and 360 = 0 (1).
const std::vector<DialTurn>& SafeCodeTurns();
// The angle the dial keeps after `turns` from `start`, by the game's own rule.
float DialAfter(float start, const std::vector<DialTurn>& turns);

// The scene point at the mouse angle `angle`, `radius` pixels from the dial's centre (x, y).
std::pair<float, float> PointAtDialAngle(float x, float y, float angle, float radius);
// One turn played with real mouse events: a press on the dial at its grab angle, a drag around it
// and the release at its release angle (`button` 0 left, 1 right).
bool TurnDial(ScriptedPlayer& player, Tide::CE_VascoRoom_SafeMG& safe, const DialTurn& turn, int button = 0);

// ---- The chips ----

// The exchanges of slots that bring the board `cells` (the cell in each slot) home: each slot in turn
// exchanged with the slot holding its cell. None for a board that is not a permutation.
std::vector<std::pair<int, int>> SafeChipSwaps(std::vector<int> cells);

// The safe's own click names: "apply" (its lock area), "dial", "chip:<slot>" (the chip in that slot),
// "lever" and "crown" (the two items in the open safe); null for any other name.
Tide::BaseGameObj* FindSafePart(Tide::CE_VascoRoom_SafeMG& safe, const std::string& name);

} // namespace testsupport
