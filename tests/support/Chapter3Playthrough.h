#pragma once
#include "tests/support/AncestorsHallSteps.h"
#include "tests/support/AquapolisCenterSteps.h"
#include "tests/support/AquapolisEntranceSteps.h"
#include "tests/support/CityEmbankmentSteps.h"
#include "tests/support/CityOutskirtsSteps.h"
#include "tests/support/DoloresHouseSteps.h"
#include "tests/support/EntranceVascoSteps.h"
#include "tests/support/FishingVillageSteps.h"
#include "tests/support/MuseumSteps.h"
#include "tests/support/SeaHallSteps.h"
#include "tests/support/UnderwaterJungleSteps.h"
#include "tests/support/UnderwaterPlateauSteps.h"
#include "tests/support/VascoResidenceSteps.h"
#include "tests/support/VascoRoomSteps.h"
#include "tests/support/VascosPrisonSteps.h"
#include "tests/support/VelkorRoomSteps.h"
#include "tests/support/WharfSteps.h"

#include <initializer_list>
#include <set>
#include <vector>

namespace Tide {
struct HintRecord;
}

namespace testsupport {

// Chapter 3's way, part by part, in the order the hint button gives, written once for the chapter's
// playthrough and for its interrupted play. Each part starts with the game the part before kept on
// screen (the test continues it) and ends on the part's last step; the test keeps or compares what it
// gained. Played straight through, every visit is followed by the check of the chapter's hint actions
// done; interrupted (m_interrupted), the game is ended and started again at the marked moments inside
// the steps, and the test compares everything the player has gained with the uninterrupted part's kept
// game at the end. The inventory at each part's end is checked in both.
class Chapter3Playthrough : public AncestorsHallSteps,
                            public AquapolisCenterSteps,
                            public AquapolisEntranceSteps,
                            public CityEmbankmentSteps,
                            public CityOutskirtsSteps,
                            public DoloresHouseSteps,
                            public EntranceVascoSteps,
                            public FishingVillageSteps,
                            public MuseumSteps,
                            public SeaHallSteps,
                            public UnderwaterJungleSteps,
                            public UnderwaterPlateauSteps,
                            public VascoResidenceSteps,
                            public VascoRoomSteps,
                            public VascosPrisonSteps,
                            public SchoonerSteps,
                            public VelkorRoomSteps,
                            public WharfSteps {
protected:
    // 1. the plateau's coral, rasp, shackles, search and sword; the entrance's intro, anchor and cube;
    //    the jungle's tablet, anchor and chain, shell and crab; the fish gate, and into the city.
    void PlayPart1();
    // 2. Baltazar's tablet; Velkor's drawing and lever plate; the wharf's bait, decoder piece and
    //    search; the moray and the third tablet; the cube machine; the eel caught in the jungle and put
    //    into Velkor's mechanism; the tablet doors; the ancestors' lens, memory card and search.
    void PlayPart2();
    // 3. Velkor's lens and card and the memories; the hall's decoder and column; the source cap and the
    //    theft; the harpoon gun.
    void PlayPart3();
    // 4. back in the city: the village, the oysters' box and its net, the falcon, Vasco's room, the
    //    figurine and the dungeon, and Vasco's prison with its hose, Dolores and the tin sheet.
    void PlayPart4();
    // 5. the hose on the fuel filler, Dolores's valise, the paint set, the billiards, the museum's crown
    //    and the sea hall's first visit with its search.
    void PlayPart5();
    // 6. the welding and the empty can, the fuel, the fairway chart, the trawler through the minefield
    //    and Vasco's schooner.
    void PlayPart6();
    // 7. the sea hall's smoke, mask, pocket and scepter, and the final puzzle to the credits: the game is
    //    won (played straight through, every action of the chapter done and the collectibles of all
    //    three chapters counted).
    void PlayPart7();

private:
    // After a visit, played straight through: the chapter's hint actions done so far (those of chapter
    // 3's scenes and the chapter 1 places it goes back to) are exactly those of the visits before and
    // `hints`. Interrupted, nothing (the gains are compared at the part's end).
    void Visited(const std::vector<int>& hints);
    // The actions of chapter 3's scenes, and of the chapter 1 places it goes back to.
    static bool IsChapter3Action(const Tide::HintRecord& row);
    // The chapter's actions done by the parts before this one.
    void DoneBefore(std::initializer_list<std::vector<int>> parts);
    std::set<int> m_hintsDone;
};

} // namespace testsupport
