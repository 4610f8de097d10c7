#pragma once
#include "tests/support/BilliardsPlayData.h"

#include <functional>
#include <memory>
#include <string>

namespace Tide {
class BaseGameObj;
class CH1_VaskoRoomBilliards_MG;
class InventoryPanel;
} // namespace Tide

namespace testsupport {

class ScriptedPlayer;
class ScriptedVelkorGame;

// The billiards of the antagonist's room played by a scripted player with real mouse events: the
// ball held from the inventory and set on the locked table, each kept drag a press on a red ball, a
// pull and a release, the crown taken from the open drawer and its item window closed. Helpers assert
// and are meant to be wrapped in ASSERT_NO_FATAL_FAILURE.
class BilliardsPlay {
public:
    // Takes over the game's current scene, which must be the billiards, and waits for its entry.
    explicit BilliardsPlay(ScriptedVelkorGame& game);
    ~BilliardsPlay();

    bool ok() const { return m_scene != nullptr; }
    Tide::CH1_VaskoRoomBilliards_MG& Scene() const { return *m_scene; }
    ScriptedPlayer& Player() const { return *m_player; }
    // Names: "apply" (the locked table's area), "ball:<index>" (a ball of the table's list), "take"
    // (the open drawer's catcher), "skull" (the hint or skip button), and a location's names
    // ("panel", "cell:<id>", "window", "back", scene objects).
    Tide::BaseGameObj* Find(const std::string& name) const;

    // Holds the ball from the inventory and sets it on the locked table.
    void ApplyBall();
    // Runs the game until `condition` holds, many ticks to a drawn frame (the balls need thousands of
    // ticks to come to rest, and no input is given meanwhile); false after `maxTicks`.
    bool RunUntil(const std::function<bool()>& condition, int maxTicks);
    // Waits until the player may shoot: no shot, no animation, the house done.
    void WaitForTurn();
    // Presses the ball, pulls it to the drag's point and lets go; the ball runs.
    void Shoot(const BilliardsDrag& drag);
    // Plays the current round with its kept drags to the round's end.
    void PlayRound();
    // With the drawer open: takes the crown and closes its item window; the game sends the player back.
    void TakeCrown();

private:
    ScriptedVelkorGame& m_game;
    Tide::CH1_VaskoRoomBilliards_MG* m_scene = nullptr;
    Tide::InventoryPanel* m_panel = nullptr;
    std::unique_ptr<ScriptedPlayer> m_player;
};

// Where PlayBilliardsToItsWin stops short of its end: right after the ball went onto the table, or
// with the last round won and the drawer's crown still to take.
enum class BilliardsStop { kNone, kAfterBall, kWon };

// The whole game from the locked table (the billiard ball in the inventory, the billiards the current
// scene), from a round in play or from the won table to the antagonist's room after the crown: the
// seeded house, the rounds won with the kept drags, the drawer's crown taken and its window closed.
// Returns at `stop` when it comes first.
void PlayBilliardsToItsWin(ScriptedVelkorGame& game, BilliardsStop stop = BilliardsStop::kNone);

} // namespace testsupport
