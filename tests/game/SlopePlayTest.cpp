// The slope played with real mouse events on the sample tree, in one started game. The first visit
// comes from the peak with the machete (used twice already, at the mountain path and the peak), the
// honeycomb and the climbing boots: the bush is cut and the machete is used up by this third use, the
// first rune taken and set into the statue, the bear cub fed and its symbol taken, and the boots take
// the player down the glacier to the second shore. The second visit brings the other three runes: the
// last one set raises the statue's hand, the ball is taken and the way down leads to the shore. Then a player
// whose machete is still new: a visit left in the middle of the cut counts nothing and keeps the machete, and
// the next cut counts once and gives the machete back. Before every step the hint button is pressed and must
// point where the next action really is.
#include "content/chapter2/CH2_Slope.h"

#include "core/NamedValueStore.h"
#include "content/shared/MacheteUse.h"
#include "hud/InventoryPanel.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SlopeSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tide::CH2_Slope;

namespace {

using Slope = CH2_Slope;

const std::vector<std::wstring> kFirstVisitSteps = {Slope::kBushCutKey,     L"isTakeRune",
                                                    L"isInsRune1",          Slope::kBearFedKey,
                                                    Slope::kSymbolTakenKey, Slope::kBootsUsedKey};

class SlopePlay : public testsupport::LocationRevisit, public testsupport::SlopeSteps {
protected:
    // Arrives at the slope in the suite's game (started by the first arrival) with `items`, the
    // machete used `macheteUses` times, the slope's `steps` saved and its actions `done`; every other
    // action of the game is done.
    void Arrive(const std::vector<std::wstring>& items, int macheteUses,
                const std::vector<std::wstring>& steps, const std::vector<int>& done) {
        ASSERT_NO_FATAL_FAILURE(
            Revisit("slope-play", Slope::kSceneId, items, {Slope::kHintMachete, Slope::kHintSymbol}, [&] {
                Tide::SetProfileInt(Tide::kMacheteCountKey, macheteUses);
                for (const std::wstring& key : steps)
                    Tide::SetProfileBool(L"CH2-Slope_" + key, true);
                MarkHintsDone(done);
            }));
        ASSERT_NE(Here<Slope>(), nullptr) << "the slope's own class plays it";
    }
};

TEST_F(SlopePlay, FromTheBushToTheBallAndDownToTheShoreWithTheMacheteUsedUpOnItsThirdUse) {
    // ---- The first visit ----
    ASSERT_NO_FATAL_FAILURE(
        Arrive({Tide::kMacheteItem, L"CH2-HONEYCOMB", L"CH2-CLIMBING-BOOTS", L"CH2-BOWLER"}, 2, {}, {}));
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    ASSERT_NO_FATAL_FAILURE(SlopeCutTheBush());
    EXPECT_FALSE(SavedHolds(Tide::kMacheteItem)) << "the third use wears the machete out";
    ASSERT_NO_FATAL_FAILURE(SlopeTakeTheFirstRune());
    ASSERT_NO_FATAL_FAILURE(SlopeSetRunes({1}));
    ASSERT_NO_FATAL_FAILURE(SlopeFeedTheBearCub());
    ASSERT_NO_FATAL_FAILURE(SlopeClimbDown());
    ExpectInventory({L"CH2-BUSH", L"CH2-SCIENCE-SYMBOL", L"CH2-BOWLER"});
    ExpectDone({471, 472, 473, 478, 479, 480}, true);
    ExpectDone({474, 475, 476, 477}, false);

    // ---- Back from the shore with the other three runes ----
    ASSERT_NO_FATAL_FAILURE(
        Arrive({L"CH2-BOREAN-RUNE-2", L"CH2-BOREAN-RUNE-3", L"CH2-BOREAN-RUNE-4", L"CH2-BUSH"}, 3,
               kFirstVisitSteps, {471, 472, 473, 478, 479, 480}));
    EXPECT_TRUE(Answers("CATHCER_TELEPORT_TO_SHORE"));
    EXPECT_FALSE(Answers("CATCHER_CLOSEUP_GLACIER"));
    ASSERT_NO_FATAL_FAILURE(SlopeSetRunes({2}));
    ASSERT_NO_FATAL_FAILURE(SlopeSetRunes({3, 4}));
    ASSERT_NO_FATAL_FAILURE(SlopeTakeTheBall());
    ExpectInventory({L"CH2-BUSH", L"CH2-ALTAR-SHPER"});
    ExpectDone({471, 472, 473, 474, 475, 476, 477, 478, 479, 480}, true);
    // The way down is the hint's next point: the ball belongs to the whistle carving on the shore.
    Tide::SetProfileInt(L"HINT_OBJ_231", 0);
    ASSERT_NO_FATAL_FAILURE(Recharge());
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH2-WhistleMG", "CATHCER_TELEPORT_TO_SHORE"));
    ASSERT_NO_FATAL_FAILURE(SlopeWalkToTheShore());
    EXPECT_EQ(Tide::MacheteUseCount(), 3);

    // ---- A new machete: a cut left half-way counts nothing ----
    ASSERT_NO_FATAL_FAILURE(Arrive({Tide::kMacheteItem, L"CH2-HONEYCOMB"}, 0, {}, {}));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CLOSEUP_BUSH", Slope::kBushCloseUp));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Tide::kMacheteItem));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CLICK_USE_MACHETE")) << m_player->LastError();
    ASSERT_EQ(m_scene->GetGuiLevel(), 1) << "the cut has begun";
    ASSERT_NO_FATAL_FAILURE(ReturnTo(Slope::kSceneId));
    EXPECT_EQ(Tide::MacheteUseCount(), 0);
    EXPECT_FALSE(Tide::GetProfileBool(L"CH2-Slope_isMacheteApp", false));
    EXPECT_FALSE(DoneSaved(Slope::kHintMachete));
    EXPECT_TRUE(SavedHolds(Tide::kMacheteItem)) << "the machete is back in the inventory";
    EXPECT_FALSE(SavedHolds(L"CH2-BUSH"));
    EXPECT_TRUE(Answers("CATCHER_CLOSEUP_BUSH"));
    EXPECT_EQ(Alpha("CH2-Slope_tree-1_f"), 255) << "the bush stands";
    ASSERT_NO_FATAL_FAILURE(SlopeCutTheBush());
    EXPECT_EQ(Tide::MacheteUseCount(), 1);
    EXPECT_TRUE(SavedHolds(Tide::kMacheteItem)) << "a first use gives the machete back";
    ExpectNoDataGaps();
}

} // namespace
