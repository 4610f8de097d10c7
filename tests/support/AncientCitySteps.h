#pragma once
#include "tests/support/LocationPlay.h"

namespace testsupport {

// The steps of the bonus chapter's ancient city, visit by visit. Each is played with real clicks and
// checked as it goes: the hint button is asked before the step's action, and the state, the items
// and the hint actions it changes are checked after it. Each step starts with the city on screen and
// no close-up open, and ends there, unless it says that it leaves.
class AncientCitySteps : public virtual LocationPlay {
protected:
    // The opening: the kraken's movie over the text-less monologue, the world hidden until its line
    // is done; the movie's end closes it, the city's ambient comes back and the opening is saved as
    // seen.
    void AncientCityOpening();
    // The tablet's close-up: the empty hand on the gems' hollows only talks; the shovel is taken (when
    // it still lies there), and when the gems ("CE-GEMS") are brought they turn the hologram into the
    // figurine (the input held meanwhile), which is taken and closes the close-up for good; without
    // them the close-up is left by its exit.
    void AncientCityTablet();
    // The fish: the empty hand only talks; the luminaire ("CE-LUMINAIRE", brought) catches them, is
    // used up and gives a piece of the fishes' luminaire; the shoal and its catcher are gone.
    void AncientCityFish();
    // The city's search: the hint leads into it, it is played to its end by its rules, and back in
    // the city its teleport is closed and its hint done.
    void AncientCitySearch();
    // The wall paintings' close-up: the empty hand on the gap only talks; the part of the wall
    // ("CE-PART-OF-WALL", brought) goes in, the wall is opened by hand (the input held while it
    // moves) and the crown piece is taken, which closes the close-up for good.
    void AncientCityWall();
    // Leaves: the walk on to the city square (the player is let go there).
    void AncientCityOnToTheSquare();
};

} // namespace testsupport
