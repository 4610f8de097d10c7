// Dolores's house played with real mouse events on the sample tree, visit by visit, in one game. The
// first visit, through the door the embankment's game opened (the medallion held, every action before
// it done): the cut-scene skipped, the yellow stone taken while the valise is still locked, and the
// photographs' figurine, medallion and wave image, the close-up staying open until the comic letter
// is read. Then the visit with the dolphin ring the residence's entrance gave: the ring opening the
// cabinet, and the search played through to its anchors image. Before every step the hint button is
// asked and must point at the object where the step's action is.
#include "content/chapter1/Chapter1_DoloresHouse.h"

#include "core/NamedValueStore.h"
#include "hints/HintObj.h"
#include "hints/HintSystem.h"
#include "hud/InventoryItemKeys.h"
#include "hud/InventoryPanel.h"
#include "scenes/Tutorial.h"
#include "tests/support/DoloresHouseSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::HintRange;
using Tide::Chapter1_DoloresHouse;

namespace {

// The hint actions done when the door into the house opens: the chapter's first half, the
// embankment's first visit, what the outskirts, the village, the fisherman's room, the mermaid's game
// and the museum gave before the embankment's two games, and those games.
std::vector<int> DoneBeforeTheFirstVisit() {
    std::vector<int> ids = HintRange(40, 57);
    for (const std::vector<int>& more :
         {HintRange(89, 105), HintRange(0, 3), HintRange(14, 24), HintRange(81, 87), HintRange(122, 125),
          HintRange(137, 139), std::vector<int>{6, 7, 8, 11, 12, 13, 106, 107, 108, 111, 70, 74, 75, 27, 78}})
        ids.insert(ids.end(), more.begin(), more.end());
    return ids;
}

// Done between the two visits: the dolphin cage's game with the yellow stone and the whistle at the
// village, the ring and its letter at the residence's entrance.
const std::vector<int> kDoloresBetweenTheVisits = {126, 127, 112, 31, 32};

class DoloresHousePlay : public testsupport::DoloresHouseSteps {};

} // namespace

TEST_F(DoloresHousePlay, FromTheCutSceneToTheAnchorsImage) {
    // A skull still recharging from the last press is not recharged: the scene is asked the question
    // the skull asks.
    m_rechargeByEntering = false;

    // ---- The first visit ----
    ASSERT_NO_FATAL_FAILURE(ArriveAt("dolores-play", Chapter1_DoloresHouse::kSceneId,
                                     {L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-UNCHARGED-BATTERY", L"CH1-BOLT",
                                      L"CH1-NAVAJA", L"CH1-PEARLS"},
                                     kAllHintsOpen, [] {
                                         Tide::SetProfileInt(Tide::ItemCountKey(L"CH1-BOLT"), 2);
                                         MarkHintsDone(DoneBeforeTheFirstVisit());
                                         // The tutorial was declined on the island.
                                         Tide::SetProfileBool(L"IS_DLG_SHOWED_TUTORIAL", true);
                                         Tide::SetProfileBool(L"TUTORIAL_SKIPPED", true);
                                         Tide::SetProfileInt(L"TUTORIAL_SKIPED", 1);
                                         Tide::Tutorial::SkipTutorial();
                                     }));
    ASSERT_NO_FATAL_FAILURE(DoloresCutScene());
    ASSERT_NO_FATAL_FAILURE(DoloresStone());
    ASSERT_NO_FATAL_FAILURE(DoloresPhotographs());
    // The octopus (for the valise) and the ring (for the cabinet) are still to come: the way leads out.
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("", "back"));
    for (int id : {Chapter1_DoloresHouse::kHintStone, Chapter1_DoloresHouse::kHintWhale,
                   Chapter1_DoloresHouse::kHintMedallion, Chapter1_DoloresHouse::kHintWave})
        EXPECT_TRUE(DoneSaved(id)) << id;
    for (int id = Chapter1_DoloresHouse::kHintOctopus; id <= Chapter1_DoloresHouse::kHintHidenScene; ++id)
        EXPECT_FALSE(DoneSaved(id)) << id;
    ExpectInventory({L"CH1-WHISTLE", L"CH1-UNCHARGED-BATTERY", L"CH1-BOLT", L"CH1-NAVAJA", L"CH1-PEARLS",
                     L"CH1-YELLOW-STONE", L"CH1-SPERM-WHALE-FIGURINE", L"CH1-IMAGE-WAVE"});
    ASSERT_NE(LeaveThrough("back", Chapter1_DoloresHouse::kBackSceneId), nullptr);

    // ---- The village takes the yellow stone; the residence's entrance gives the ring ----
    RemoveFromInventory(L"CH1-YELLOW-STONE");
    AddToInventory(L"CH1-DOLPHIN-RING");
    Tide::SetProfileInt(Tide::ItemCountKey(L"CH1-BOLT"), 2);
    MarkHintsDone(kDoloresBetweenTheVisits);

    // ---- The visit with the ring ----
    ASSERT_NO_FATAL_FAILURE(ReturnTo(Chapter1_DoloresHouse::kSceneId));
    EXPECT_EQ(OpenMonolog(), nullptr) << "the cut-scene is not played again";
    EXPECT_FALSE(Answers("CATCHER_PhotoCU")) << "the photographs are done";
    ASSERT_NO_FATAL_FAILURE(DoloresCabinet());
    ASSERT_NO_FATAL_FAILURE(DoloresSearch());
    // Nothing is left here in this chapter: the hint has no action in the house any more.
    for (int id = Chapter1_DoloresHouse::kHintStone; id <= Chapter1_DoloresHouse::kHintWave; ++id) {
        ASSERT_NE(Hints().Find(id), nullptr) << id;
        EXPECT_FALSE(Hints().Find(id)->IsAvailable(m_panel)) << id;
    }
    for (int id = Chapter1_DoloresHouse::kHintRing; id <= Chapter1_DoloresHouse::kHintWave; ++id)
        EXPECT_TRUE(DoneSaved(id)) << id;
    // The octopus icon is chapter 3's: the valise keeps its lock until then.
    for (int id = Chapter1_DoloresHouse::kHintOctopus; id <= Chapter1_DoloresHouse::kHintDiary; ++id)
        EXPECT_FALSE(DoneSaved(id)) << id;
    ExpectInventory({L"CH1-WHISTLE", L"CH1-UNCHARGED-BATTERY", L"CH1-BOLT", L"CH1-NAVAJA", L"CH1-PEARLS",
                     L"CH1-SPERM-WHALE-FIGURINE", L"CH1-IMAGE-WAVE", L"CH1-IMAGE-ANHORS"});
}
