// Chapter 2's shore played with real clicks in the started game on the sample tree, over its visits:
// the arrival where chapter 1 ends (the whistle left behind, the opening movie), the rope, the crow,
// Dolores' first talk and the lasso over the branch; back with the nest's medallion shell, the star;
// back from the second shore with the purple flower, Dolores' talks, Vasco's coming, her leaving,
// Vasco's key, and the boat to the crystal island. The hint button is asked before every step. What
// other locations give (the lasso, the shell, the flower) is brought as a player would bring it.
#include "tests/support/Chapter2ShoreSteps.h"

#include "app/core/NamedValueStore.h"
#include "content/chapter2/CH2_Shore.h"
#include "hud/InventoryPanel.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

using Tide::CH2_Shore;

namespace {

class Chapter2ShorePlay : public testsupport::Chapter2ShoreSteps {
protected:
    // Writes what the player brings to the next visit and enters the shore again; the panel is let
    // close first, so that nothing it saves afterwards overwrites what is written.
    void ComeBackWith(const std::vector<std::wstring>& items, const std::function<void()>& prepare) {
        ASSERT_TRUE(m_player->MoveTo("CATCHER_BOAT_CU")) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil([&] { return !m_panel->IsOpen() && m_panel->IsIdle(); }, 300,
                                        "the panel closes"))
            << m_player->LastError();
        SetInventory(items);
        prepare();
        ASSERT_NO_FATAL_FAILURE(ReturnTo(CH2_Shore::kSceneId));
        EXPECT_EQ(OpenMonolog(), nullptr) << "the opening movie plays once";
    }
};

} // namespace

TEST_F(Chapter2ShorePlay, EveryVisitFromChapterOnesEndToTheBoatToTheCrystalIsland) {
    m_rechargeByEntering = false;
    ASSERT_NO_FATAL_FAILURE(
        ArriveAt("ch2-shore-play", CH2_Shore::kSceneId, {L"CH1-WHISTLE", L"CH2-GLOVE"}, OpenHints{221, 228}));

    // ---- The first visit ----
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreArrival());
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreRope());
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreCrow());
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreFirstTalk());
    ExpectInventory({L"CH2-GLOVE", L"CH2-ROPE"});

    // ---- The rope made into the lasso elsewhere ----
    ASSERT_NO_FATAL_FAILURE(ComeBackWith({L"CH2-GLOVE", L"CH2-LASSO"}, [] {}));
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreLasso());
    ExpectDone({222, 223}, true);
    ExpectDone({221, 224, 225, 226, 227, 228}, false);

    // ---- With the nest's medallion shell ----
    ASSERT_NO_FATAL_FAILURE(ComeBackWith({L"CH2-MEDALION-SHELL"}, [] {
        Tide::SetProfileInt(L"CH2-Shore-NestHO_complete_no_object_name", 1);
    }));
    EXPECT_TRUE(DoneSaved(CH2_Shore::kHintNest)) << "the complete nest is marked by the shore";
    EXPECT_FALSE(Answers("CATHCER_TELEPORT_HO"));
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreMedallionAndStar());
    ExpectInventory({L"CH2-STAR"});

    // ---- Back from the second shore with the purple flower ----
    ASSERT_NO_FATAL_FAILURE(
        ComeBackWith({L"CH2-PURPLE-FLOWER"}, [] { Tide::SetProfileBool(L"isVisitShore2", true); }));
    EXPECT_TRUE(Saved(CH2_Shore::kStarTakenKey)) << "the star stays taken after the second shore";
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreFlowerToTheKey());
    ExpectInventory({L"CH2-KEY"});
    ExpectNotes({CH2_Shore::kNoteArrival, CH2_Shore::kNoteFirstTalk, CH2_Shore::kNoteStar,
                 CH2_Shore::kNoteDoloresLeaves});
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreBoat());
    ExpectDone({221, 222, 223, 224, 225, 226, 227, 228}, true);
    ExpectInventory({});
}
