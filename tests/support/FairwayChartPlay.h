#pragma once
#include "tests/support/MiniGamePlayer.h"

#include <memory>
#include <string>

namespace Tide {
class BaseGameObj;
class CH1_VaskoRoom_FarvaterMG;
class InventoryPanel;
} // namespace Tide

namespace testsupport {

class ScriptedPlayer;
class ScriptedVelkorGame;

// The steps of the fairway chart played with real mouse events. The game's current scene must be the
// chart, just entered. Names the player clicks: "apply" (the click area over the board), "field:<n>"
// (field 1 .. 18), the pots' and the map's catchers by their names, "skull", "reset", and what
// findInKeyScene knows ("panel", "cell:<id>", "back", the scene's objects). Helpers assert.
class FairwayChartPlayer : public MiniGamePlayer<Tide::CH1_VaskoRoom_FarvaterMG> {
public:
    explicit FairwayChartPlayer(ScriptedVelkorGame& game);

    void Hold(const std::wstring& item);
    // Lays the paint set from the panel on the locked chart.
    void PutPaints();
    // Dips the brush into the pot of colour `code` (or rinses it in the jar for 0) and waits until the
    // dip is over.
    void Dip(int code);
    // Paints field `number` with the brush.
    void PaintField(int number);
    // Paints every field that is not right, pot by pot; the last one solves the chart.
    void PaintTheChart();
    // Waits until the box has opened and the map waits, then opens and takes the map (it goes to the
    // inventory as the game sends the player back).
    void TakeTheMap();
    // Waits until the game has sent the player back to the room.
    void WaitForTheRoom();

private:
    Tide::BaseGameObj* Find(const std::string& name) override;
};

// Where PlayFairwayChartToItsWin stops short of its end: right after the paint set went onto the
// tray, or with every field painted and the map still in the box.
enum class FairwayStop { kNone, kAfterPaints, kPainted };

// Plays the fairway chart to its end the way a player does: the game's current scene must be the
// chart, just entered (locked, with the paint set in the inventory, or later), the set goes onto the
// tray, every field is painted in its colour, the box opens, the map is opened and taken into the
// inventory and the game sends the player back; returns once the antagonist's room is on screen, or
// at `stop`.
void PlayFairwayChartToItsWin(ScriptedVelkorGame& game, FairwayStop stop = FairwayStop::kNone);

} // namespace testsupport
