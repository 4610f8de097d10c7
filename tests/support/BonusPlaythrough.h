#pragma once
#include "tests/support/AncestralHallSteps.h"
#include "tests/support/AncientCitySteps.h"
#include "tests/support/AquapolisHouseSteps.h"
#include "tests/support/BonusAquapolisCenterSteps.h"
#include "tests/support/BonusPlateauSteps.h"
#include "tests/support/BonusStartSteps.h"
#include "tests/support/BonusVascoRoomSteps.h"
#include "tests/support/CitySquareSteps.h"
#include "tests/support/CleftSteps.h"
#include "tests/support/SubmarineSteps.h"
#include "tests/support/TempleRuinsSteps.h"
#include "tests/support/VascoFortressSteps.h"
#include "tests/support/VascoPrisonSteps.h"

#include <initializer_list>
#include <set>
#include <vector>

namespace testsupport {

// The bonus chapter's way, part by part, in the order the hint button gives, written once for the
// chapter's playthrough and for its interrupted play. Each part starts with the game the part before
// kept on screen (the test started or continues it) and ends on the part's last step; the test keeps
// or compares what it gained. Played straight through, every visit is followed by the check of the
// chapter's hint actions done as an exact set; interrupted (m_interrupted), the game is ended and
// started again at the marked moments inside the steps, and the test then compares everything the
// player has gained with the uninterrupted part's kept game.
class BonusPlaythrough : public BonusStartSteps,
                         public AncestralHallSteps,
                         public AncientCitySteps,
                         public AquapolisHouseSteps,
                         public BonusAquapolisCenterSteps,
                         public BonusPlateauSteps,
                         public BonusVascoRoomSteps,
                         public CitySquareSteps,
                         public CleftSteps,
                         public SubmarineSteps,
                         public TempleRuinsSteps,
                         public VascoFortressSteps,
                         public VascoPrisonSteps {
protected:
    // 1. the Aquapolis house: the table, the note and its video, the closet search, the sea horse, the
    //    window; the centre's opening, the trident and the anchor; the parquet's board; the board over
    //    the gap, the girl's coat of arms and the Atlantis device (into the ancestral hall).
    void PlayPart1();
    // 2. the hall's paper, Baltazar's cube and the rivet; the statue's rod, the crystal and the source;
    //    the plateau's anchor and chain; the hall's device, the harpoon gun, the mosaic, the pillar's
    //    search and the balloon; the whistle and the dolphin's ride (into the cleft).
    void PlayPart2();
    // 3. the town's shovel and search, the square's figurine and crowbar, the cleft's sludge, the
    //    hall's figurines, the temple's luminaire, fish and chest, the tablet's gems, the plateau's
    //    statue and fish, the hall's crown piece and the cleft's dark cave.
    void PlayPart3();
    // 4. the temple's cage and its search, the town's wall, the light beams' note, the fortress's
    //    toolbox and crab, the pliers, the gloves, the welding gun and the submarine's first visit.
    void PlayPart4();
    // 5. the fortress's hatch, the prison's razor, note and hook, the seaweed, the rope, Vasco's room's
    //    perch and trophies, the house's coil and the hall's inked tape.
    void PlayPart5();
    // 6. the salmon, the eagle and the drawer, the prison's machinery, its search and the printed code,
    //    and the safe.
    void PlayPart6();
    // 7. the crown from the light beams, the submarine's engine and Vasco's talk, the radio and its
    //    game, the kraken and the crown on the statue: the credits, the game won in its slot.
    void PlayPart7();

private:
    // After a visit, played straight through: the chapter's hint actions done so far are exactly those
    // of the visits before and `hints`, without `undone` (the plateau takes back its hint to free the
    // dolphin once the boat is up). Interrupted, nothing (the gains are compared at the part's end).
    void Visited(const std::vector<int>& hints, const std::vector<int>& undone = {});
    // The chapter's actions done by the parts before this one.
    void DoneBefore(std::initializer_list<std::vector<int>> parts);
    std::set<int> m_hintsDone;
};

} // namespace testsupport
