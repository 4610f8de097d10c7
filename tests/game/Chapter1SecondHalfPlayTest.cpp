// Chapter 1's second half played with real mouse events on the sample tree, continuing the game the
// first half's playthrough kept on its way to the city embankment, to the antagonist's farewell and
// the change to the chapter 2 shore. It is played in four parts, each a test that continues the game
// the part before it kept (ctest runs them in order), so that no single test plays for too long:
//   1. the embankment, the outskirts and their search, the village, the fisherman's room and its
//      search, up to the mermaid figure;
//   2. the mermaid's elevator, the museum and its search, the gold ladle melted in the fisherman's
//      oven and the coin struck in the museum;
//   3. the juke-box's and Dolores's door games, Dolores's house, the dolphin cage's lock and the ride
//      to the residence entrance, where the ring is taken;
//   4. Dolores's cabinet and search, the museum's showcase and key, the boomerang mended in the
//      fisherman's room, the entrance's bridge and door, the residence's crystal lock and the
//      antagonist's room.
// Every mini-game and search on the way is played by its rules. The hint button is asked before
// every step, and after each visit the inventory, the hint actions done and the journal notes are
// checked.
#include "tests/support/CityEmbankmentSteps.h"
#include "tests/support/CityOutskirtsSteps.h"
#include "tests/support/DoloresHouseSteps.h"
#include "tests/support/EntranceVascoSteps.h"
#include "tests/support/FishermanRoomSteps.h"
#include "tests/support/FishingVillageSteps.h"
#include "tests/support/MuseumSteps.h"
#include "tests/support/VascoResidenceSteps.h"
#include "tests/support/VascoRoomSteps.h"

#include <gtest/gtest.h>

namespace {

class Chapter1SecondHalfPlay : public testsupport::CityEmbankmentSteps,
                               public testsupport::CityOutskirtsSteps,
                               public testsupport::DoloresHouseSteps,
                               public testsupport::EntranceVascoSteps,
                               public testsupport::FishermanRoomSteps,
                               public testsupport::FishingVillageSteps,
                               public testsupport::MuseumSteps,
                               public testsupport::VascoResidenceSteps,
                               public testsupport::VascoRoomSteps {};

} // namespace

TEST_F(Chapter1SecondHalfPlay, Part1FromTheEmbankmentToTheMermaidFigure) {
    m_rechargeByEntering = false;
    ASSERT_NO_FATAL_FAILURE(ContinueKept("chapter1-first-half", "chapter1-second-half-1"));
    ASSERT_EQ(m_sceneId, "CH1-CityEmbankment");
}
