#pragma once
#include "tests/support/CanyonSteps.h"
#include "tests/support/Chapter2ShoreSteps.h"
#include "tests/support/CrystalCaveSteps.h"
#include "tests/support/CrystalIslandSteps.h"
#include "tests/support/ForestSteps.h"
#include "tests/support/MountainPathSteps.h"
#include "tests/support/PeakSteps.h"
#include "tests/support/SecondShoreSteps.h"
#include "tests/support/ShipHouseSteps.h"
#include "tests/support/SlopeSteps.h"
#include "tests/support/UnderwaterPlateauSteps.h"

#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

namespace testsupport {

// Chapter 2's way, part by part, in the order the hint button gives, written once for the chapter's
// playthrough and for its interrupted play. Each part starts with the game the part before kept on
// screen (the test continues it) and ends on the part's last step; the test keeps or compares what it
// gained. Played straight through, every visit is followed by the check of the chapter's hint actions
// done and journal notes, and the inventory is checked on the way; interrupted (m_interrupted), the
// game is ended and started again at the marked moments inside the steps, and only the inventory at
// each part's end is checked on the way: the test then compares everything the player has gained with
// the uninterrupted part's kept game.
class Chapter2Playthrough : public CanyonSteps,
                            public Chapter2ShoreSteps,
                            public CrystalCaveSteps,
                            public CrystalIslandSteps,
                            public ForestSteps,
                            public MountainPathSteps,
                            public PeakSteps,
                            public SecondShoreSteps,
                            public ShipHouseSteps,
                            public SlopeSteps,
                            public UnderwaterPlateauSteps {
protected:
    // 1. the shore and the ship house: the rope, the crow, Dolores' first talk, the gloves and the
    //    horseshoe of the razor panel, the lasso, the nest's search, the star, the case and the wire
    //    cutter, and the razor panel won (on the shore).
    void PlayPart1();
    // 2. the mountain path's stones and camp, the canyon's machete and shovel, the tent, the lift, and
    //    the peak's flag, bag, rake and flower pot (on the peak).
    void PlayPart2();
    // 3. the canyon's mirror and the rake's teeth, the cave flower, the slope's bush and first runes,
    //    the fire and the honeycomb on the mountain path, the bear cub, the peak's toolbox and search,
    //    the climbing boots, and down the glacier (to the second shore).
    void PlayPart3();
    // 4. the second shore's search, water and pantheon, the canyon's rune, the crypt box, the last
    //    runes and the ball, the whistle carving and the dolphin back to the first shore.
    void PlayPart4();
    // 5. Dolores, Vasco and the boat, the crystal island, the forest, the crystal cave and its box, the
    //    final cut and the change to chapter 3, whose first entry into the underwater plateau is
    //    watched.
    void PlayPart5();

private:
    // After a visit, played straight through: the chapter's hint actions done so far are exactly those
    // of the visits before and `hints`, and its journal notes added exactly those of the visits before
    // and `notes`. Interrupted, nothing (the gains are compared at the part's end).
    void Visited(const std::vector<int>& hints, const std::vector<int>& notes = {});
    // The ids of the ranges first..last given.
    static std::vector<int> Ranges(std::initializer_list<std::pair<int, int>> ranges);
    // The chapter's journal notes.
    static constexpr int kFirstNote = 17, kLastNote = 29;
    std::set<int> m_hintsDone, m_notesAdded;
};

} // namespace testsupport
