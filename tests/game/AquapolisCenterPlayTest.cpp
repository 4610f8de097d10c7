// The Aquapolis centre played with real clicks in the started game on the sample tree, over its
// visits in the chapter. From the entrance with the cube and two tablets: Baltazar's speech and his
// tablet, the cube machine won, the tablet doors won and the way into the ancestors' hall. Back with
// the source cap from the hall: the broken cap off, the new one in, the theft, Baltazar's second
// speech and the oil. Back with the sceptre from the sea hall: the final puzzle played to its win and
// the credits. The hint button is asked before every step and must point where the next action is.
#include "content/chapter3/CH3_AquapolisCenter.h"

#include "hud/InventoryPanel.h"
#include "scenes/VaoDoors.h"
#include "tests/support/AquapolisCenterSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tide::CH3_AquapolisCenter;

namespace {

// The chapter's hint actions that other places than the centre, its games and the hall give: done
// before the centre is played, as the rest of the chapter stands when each visit starts.
std::vector<int> OthersDone() {
    std::vector<int> ids;
    for (int id = 257; id <= 316; ++id) {
        const bool ours = id <= 263 || (id >= 299 && id <= 302) || (id >= 305 && id <= 308) || id >= 311;
        if (!ours) ids.push_back(id);
    }
    return ids;
}

class AquapolisCenterPlay : public testsupport::AquapolisCenterSteps {
protected:
    void ComeBackWith(const std::vector<std::wstring>& items, const std::vector<int>& done) {
        ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());
        SetInventory(items);
        MarkHintsDone(done);
        ASSERT_NO_FATAL_FAILURE(ReturnTo(CH3_AquapolisCenter::kSceneId));
    }
};

} // namespace

TEST_F(AquapolisCenterPlay, ThreeVisitsFromBaltazarsTabletToTheCredits) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("centre-play", CH3_AquapolisCenter::kSceneId,
                                     // the cube and the third tablet from the entrance, the first from
                                     // the jungle
                                     {L"CH3-CUBE", L"CH3-TABLET1", L"CH3-TABLET3"}, {257, 316},
                                     [] { MarkHintsDone(OthersDone()); }));
    EXPECT_TRUE(Answers("CATCHER_SourceCU"));
    EXPECT_TRUE(Answers("CATHCER_KELIA"));
    EXPECT_TRUE(Answers("CATHCER_PRICHAL"));
    EXPECT_FALSE(Answers("CATHCER_MGSkipetr"));
    EXPECT_EQ(Alpha("CH3-AquapolisCenter_background_f"), 255);

    // ---- From the entrance ----
    ASSERT_NO_FATAL_FAILURE(CenterBaltazarTablet());
    ASSERT_NO_FATAL_FAILURE(CenterCubeGame());
    ASSERT_NO_FATAL_FAILURE(CenterTabletsGame());
    ExpectDone({305, 306, 299, 300, 311, 312, 313, 314}, true);
    ExpectDone({307, 308, 315, 316}, false);
    EXPECT_FALSE(SavedHolds(CH3_AquapolisCenter::kTablet)) << "the doors keep the tablets";
    ASSERT_NO_FATAL_FAILURE(CenterToTheAncestorsHall());

    // ---- With the source cap from the column of the hall (its search done) ----
    ASSERT_NO_FATAL_FAILURE(
        ComeBackWith({L"CH3-SOURCE-CAP", L"CH3-TIN-SHEET"}, {257, 258, 259, 260, 261, 262, 263}));
    EXPECT_FALSE(Answers("CATHCER_MGTablets"));
    EXPECT_TRUE(Answers("CATHCER_HOLE")) << "the way to the hall stays open";
    ASSERT_NO_FATAL_FAILURE(CenterSourceCapAndTheft());
    ExpectInventory({L"CH3-TIN-SHEET", L"CH3-COD-LIVER-OIL"});
    ExpectDone({307, 308}, true);

    // ---- With the sceptre from the sea hall ----
    ASSERT_NO_FATAL_FAILURE(ComeBackWith({L"CH3-POSEIDON-SCEPTER"}, {}));
    EXPECT_EQ(Alpha("CH3-AquapolisCenter_background_2_f"), 255) << "the second look at once";
    EXPECT_TRUE(Answers("CATHCER_MGSkipetr"));
    EXPECT_FALSE(Answers("CATCHER_SourceCU"));
    EXPECT_TRUE(Answers("CATHCER_HOLE"));
    EXPECT_FALSE(Here<CH3_AquapolisCenter>()->GetRightDoor()->IsScripted())
        << "the right door opens by itself only at the first entry after the win";
    ASSERT_NO_FATAL_FAILURE(CenterFinalPuzzleToTheCredits());
    ExpectDone({315, 316}, true);
    ExpectNoDataGaps();
}
