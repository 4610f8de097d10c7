#pragma once
#include "tests/support/LocationPlay.h"

namespace testsupport {

// The steps of the temple ruins (the bonus chapter), visit by visit. Each is played with real clicks
// and checked as it goes: the hint button is asked before the step's action, and the state, the
// items and the hint actions it changes are checked after it. Each step starts with the ruins on
// screen and no close-up open, and ends so, unless it says that it leaves.
//
// The way out: the bottom edge ("back", kTempleWayBack) leads to the city square.
class TempleRuinsSteps : public virtual LocationPlay {
protected:
    static constexpr const char* kTempleWayBack = "back";

    // The luminaire's close-up: an empty hand on the lantern hears it wants a sphere; the crystal
    // sphere goes in (the lights come on in the ruins), the oyster is taken, the note beside it read
    // in its own close-up (journal note 50), the lantern's cage closed and the lantern taken as the
    // empty luminaire; the money shell taken last closes the close-up for good. Needs
    // "CE-CRYSTAL-SPHERE"; gives "CE-OYSTER" and "CE-LUMINAIRE"; marks 427 to 431.
    void TempleLuminaire();
    // The fish: an empty hand hears they want the luminaire; the empty luminaire (or, without it, the
    // fishes luminaire) catches them and the shoal stands still. Needs "CE-LUMINAIRE" or
    // "CE-FISHES-LUMINAIRE"; gives "CE-FISHES-LUMINAIRE"; marks 432 and 433.
    void TempleFish();
    // The kraken's cage: an empty hand on the lock hears it wants its key; the cage key goes in and is
    // turned, the door opens and the close-up closes by itself; the way into the cage's search opens.
    // Needs "CE-CAGE-KEY"; marks 434 and 435.
    void TempleCage();
    // The cage's search, entered through the open door and played to its end; its reward lands in the
    // ruins, whose way into the search is then shut. The hint points there only once the rows before
    // it are done (the chest's among them). Gives "CE-PART-OF-WALL"; marks 439.
    void TempleCageSearch();
    // The chest: an empty hand on its lock hears it wants forcing; the crowbar forces it (the input
    // held while it works; the crowbar is used up); the gems and the scepter are taken and the
    // close-up closes by itself. Needs "CE-CROWBAR"; gives "CE-GEMS" and "CE-SCEPTER"; marks 436 to 438.
    void TempleChest();
    // The light beams, entered through their catcher and played to the crown (the note, the crown's
    // parts and the blueprint applied as needed); back in the ruins the game's way is shut. Needs the
    // crown's five parts ("CE-PIECE-OF-CROWN") and "CE-CROWN-BLUEPRINT"; gives "CE-CROWN"; marks 411
    // to 415.
    void TempleCrownGame();
    // The light-beam game entered while it is still locked: the kraken's note beside it is taken (a
    // journal note), and the game is left by its bottom edge back into the ruins. Marks 411.
    void TempleNote();
    // Leaves by the bottom edge for the city square, which it takes over.
    void TempleBackToTheSquare();

    // A saved step of the ruins (its scene-scoped integer).
    static int TempleStep(const wchar_t* key);
};

} // namespace testsupport
