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

    // A close-up's greeting: opened by `catcher`, it shows the message-line text `line`.
    struct CloseUpGreeting {
        const char* catcher;
        const char* closeUp;
        const wchar_t* line;
    };
    // Enters the bonus chapter's location `sceneId` (in the bonus slot, its state written by
    // `prepare`) once in each difficulty mode and opens each close-up of `greetings`: each shows its
    // own line in every mode. `inside` (when set) is played in each open close-up before it is left.
    void ExpectGreetingsInEveryMode(const std::string& tag, const std::string& sceneId,
                                    const std::vector<CloseUpGreeting>& greetings,
                                    const std::function<void()>& prepare,
                                    const std::function<void(const CloseUpGreeting&, int mode)>& inside = {});
};

} // namespace testsupport
