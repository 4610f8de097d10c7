#pragma once
#include "tests/support/LocationPlay.h"

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// A LocationPlay suite for the bonus chapter's locations: the player's state is written into the
// bonus chapter's save slot (1), where the chapter keeps it, before the location is entered.
class BonusLocationPlay : public virtual LocationPlay {
protected:
    static constexpr int kBonusSlot = 1;

    // Arrives as ArriveAt does, in the bonus slot: the game started (or, when one runs already, a new
    // player's state given to it, so that a table of saved steps costs a single start), `items` in
    // the inventory, every hint action outside `open` done, the hint button fully charged, the rest of
    // the player's state written by `prepare`.
    void ArriveInBonus(const std::string& tag, const std::string& sceneId, const std::vector<std::wstring>& items,
                       OpenHints open, const std::function<void()>& prepare = {});
    // Comes back to the location `sceneId` with the inventory `items` and the hint actions `done`
    // marked, as the player does from the places that give them.
    void ComeBackWith(const std::string& sceneId, const std::vector<std::wstring>& items,
                      const std::vector<int>& done = {});
};

} // namespace testsupport
