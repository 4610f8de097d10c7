#pragma once
#include "tests/support/LocationPlay.h"

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

// A LocationPlay suite whose test enters its location again and again, as a table of saved steps
// does: the first arrival of a test starts the game, and every later one plays on in that game from
// a new player's state (StartFreshPlayer), so that the whole table costs a single start.
class LocationRevisit : public virtual LocationPlay {
protected:
    // Arrives as ArriveAt does: `items` in the inventory, every hint action outside `open` done, the
    // hint button fully charged, the rest of the player's state written by `prepare`.
    void Revisit(const std::string& tag, const std::string& sceneId, const std::vector<std::wstring>& items,
                 OpenHints open, const std::function<void()>& prepare = {});
};

} // namespace testsupport
