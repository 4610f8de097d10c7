#pragma once
#include "tests/support/LocationPlay.h"

#include <string>

namespace testsupport {

// The steps of the bonus chapter's Aquapolis centre, visit by visit, played with real clicks and
// checked as they go (the hint button asked before each action). Each starts with the centre on
// screen and no close-up open, and ends so, unless it says that it leaves. The game plays in the
// bonus chapter's save slot.
class BonusAquapolisCenterSteps : public virtual LocationPlay {
protected:
    // ---- The first visit (from the house's window) ----

    // The opening: the centre hidden under the child's movie and its monologue, clicked away; the
    // centre shows and the journal holds its note.
    void CentreOpening();
    // The closed gates and the gap only talk; the trident is taken, and the anchor picture from the
    // hiding place (whose glass an empty hand cannot break).
    void CentreTridentAndAnchor();
    // Leaves by the way back into the house, which is taken over.
    void CentreToTheHouse();

    // ---- With the board (from the house's parquet) ----

    // The board laid over the gap; the girl's close-up calms her and she talks (an item held at the
    // opening goes back to the panel first); the talk clicked away, the second coat of arms is taken
    // and a further click gives her short line.
    void CentreBoardAndGirl();
    // The Atlantis device (both coats of arms in the inventory) entered and won; back in the centre its
    // place is empty, and the door to the ancestral hall opens by itself and answers.
    void CentreAtlantisGame();
    // Leaves through the hall door into the ancestral hall, which is taken over.
    void CentreToTheAncestralHall();

    // ---- Later visits ----

    // With the cube (from the ancestral hall): the statue's hand opens on the cube and the rod is taken;
    // the statue answers no more, and the house's window shows the cube and no staff.
    void CentreStatueCubeAndRod();
    // With the harpoon gun (from the house): the glass is shot, the mosaic piece is taken and the hiding
    // place answers no more.
    void CentreHarpoonAndMosaic();
    // With the crystal (from the ancestral hall): set into the source, the light flows, the close-up
    // closes and the death ray's movie plays under its monologue; the gates stand open and their way to
    // the underwater plateau answers.
    void CentreCrystalAndDeathRay();
    // Leaves through the gates to the underwater plateau, which is taken over.
    void CentreToThePlateau();

    static bool CentreFlag(const wchar_t* key);
};

} // namespace testsupport
