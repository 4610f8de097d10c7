#pragma once
#include "tests/support/LocationPlay.h"

namespace testsupport {

// The steps of the bonus chapter's underwater plateau, played with real clicks and checked as they
// go (the hint button asked before each action). Each starts with the plateau on screen and no
// close-up open, and ends so, unless it says that it leaves. The steps that need an item name it;
// the lead's playthrough takes them in the order the items come.
class BonusPlateauSteps : public virtual LocationPlay {
protected:
    // The intro on the first visit: nothing of the plateau is drawn while its movie plays; at its
    // end journal note 45 is added, and the first-visit line follows. Every entry tells the
    // Aquapolis centre that the plateau has been visited.
    void BonusPlateauIntro();

    // With "CE-ANCHOR-IMAGE": the stone's outline takes the anchor image (hint 328) and the sea horse
    // is taken (329, "CE-SEA-HORSE2").
    void BonusPlateauAnchor();
    // With "CE-RUSTY-PLIERS": the stone cleans them and gives the sharp pliers back (hint 339).
    void BonusPlateauPliers();
    // With "CE-SCEPTER": the statue's hand opens (hint 330) over the gold figurine, which is taken
    // (331, "CE-BOREAN-FIGURINE3"); the close-up closes itself.
    void BonusPlateauStatue();
    // The boat's chain pulled (hint 332); an empty hand at the chain's end only talks.
    void BonusPlateauChain();
    // With "CE-HYDROGEN-BALLOON", the chain pulled: the balloon is tied to it; the boat rises and the
    // balloon is used up only when it is up (333); the dolphin is freed in its movie, after which the
    // boat's close-up opens by itself and the rivet is taken (334, "CE-RIVET1"). The freed dolphin
    // waits for the whistle.
    void BonusPlateauBalloon();
    // With "CE-GLOVES": the sea urchin is pushed away (hint 337) and the welding gun taken (338,
    // "CE-WELDING-GUN"); the close-up closes itself.
    void BonusPlateauUrchin();
    // With "CE-LUMINAIRE" or "CE-FISHES-LUMINAIRE": the fish are caught, one more piece of the fish
    // luminaire (hints 340, 341); the fish catcher is gone.
    void BonusPlateauFish(const std::wstring& luminaire);
    // With "CE-DOLPHIN-WHISTLE", the dolphin free: the whistle calls it (hint 335 before the rivet is
    // taken, 336 after), it goes back to the panel, and the ride's movie carries the hero to the
    // cleft. Leaves: ends with the cleft on screen (taken over when it is a location).
    void BonusPlateauRide();
};

} // namespace testsupport
