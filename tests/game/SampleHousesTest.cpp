// The houses of chapter 1 on the sample tree, played with real mouse events in the started game: the
// hint button points where the houses' scenes place their nodes, and a click there does what the
// hint promises. In Dolores's house the first hint opens the valise, whose yellow stone is taken
// while the valise is still locked and whose brush stays under the lid; in the fisherman's room the
// first hint leads into the search, and the niche's door holds the shark back; from the antagonist's
// room the sparkles fly to the billiard table's way, which leads into the billiards, where the hint
// is the rhombus the ball goes on.
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/HoGameScene.h"
#include "tests/support/SampleLocationTest.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using Tide::HintPanelBtn;

namespace {

class SampleHousesTest : public testsupport::SampleLocationTest {
protected:
    using SampleLocationTest::Enter;
    void Enter(const wchar_t* location) {
        Enter(location, {}, [] {});
    }
    // The player has been here before: Dolores's first-visit film is over.
    template <class Prepare>
    void Enter(const wchar_t* location, const std::vector<std::wstring>& items, Prepare prepare) {
        Enter("sample-houses", location, items, [&] {
            Tide::SetProfileInt(L"Is_Video_Played", 1);
            prepare();
        });
    }
};

} // namespace

TEST_F(SampleHousesTest, TheValisesHintOpensItAndItsStoneIsTakenWhileTheLidHoldsTheBrushBack) {
    Enter(L"CH1-DoloresHouse");
    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    // Taking the yellow stone is the first thing to do here; it lies in the valise's close-up.
    ASSERT_EQ(Hints().GetCurrentHintId(), 58);
    ClickTheHint();
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenCloseUp() == "CH1-DoloresHouse-ValiseCU"; }, 150,
                                    "the valise's close-up opens"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(60));

    // Under the locked lid the brush cannot be reached: the lid takes the click.
    ASSERT_TRUE(m_player->Click("shelf:inv_CH1-BANK-PAINT_o")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(100));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-BANK-PAINT"));
    Tide::BaseGameObj* brush = m_scene->GetCurrentCloseUp()->FindObject("inv_CH1-BANK-PAINT_o");
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->GetColor().a, 255) << "the brush still lies in the valise";

    // The stone beside the valise is taken although the valise is still locked.
    ASSERT_TRUE(m_player->Click("shelf:inv_CH1-YELLOW-STONE_o")) << m_player->LastError();
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_panel->IsIdle() && m_panel->HasItem(L"CH1-YELLOW-STONE"); }, 600,
                            "the stone flies into the inventory"))
        << m_player->LastError();
    EXPECT_FALSE(m_panel->HasItem(L"CH1-BANK-PAINT"));
}

TEST_F(SampleHousesTest, TheFishermansFirstHintLeadsIntoTheSearch) {
    Enter(L"CH1-FishermanRoom");
    // Nothing is held: the search of the room, which needs nothing, is the first hint.
    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    ASSERT_EQ(Hints().GetCurrentHintId(), 70);
    Tide::QuenScene* room = m_scene;
    ClickTheHint();
    Tide::QuenScene* search = m_game->WaitForScene(room);
    ASSERT_NE(search, nullptr) << "the hint's point leads on";
    EXPECT_EQ(dynamic_cast<Tide::HoGameScene*>(search)->GetLocationName(), "CH1-FishermanRoomHO");
}

TEST_F(SampleHousesTest, TheNichesDoorHoldsTheSharkBack) {
    Enter(L"CH1-FishermanRoom");
    ASSERT_TRUE(m_player->Click("CATCHER_NICHE_CU")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenCloseUp() == "CH1-FishermanRoom-NicheCU"; }, 150,
                                    "the niche's close-up opens"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(60));
    ASSERT_TRUE(m_player->Click("shelf:inv_CH1-SHARK-FIGURINE_o")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(100));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-SHARK-FIGURINE"));
    // The figurine still lies behind the door, whole.
    Tide::BaseGameObj* shark = m_scene->GetCurrentCloseUp()->FindObject("inv_CH1-SHARK-FIGURINE_o");
    ASSERT_NE(shark, nullptr);
    EXPECT_EQ(shark->GetColor().a, 255);
}

TEST_F(SampleHousesTest, FromTheAntagonistsRoomTheHintShowsTheWayToTheBilliardsWhereTheBallGoesOnTheRhombus) {
    // Only the ball is left to put on the billiard table, and the ball is held; the billiards is
    // played on the room's visit of chapter 3.
    Enter(L"CH1-VascoRoom", {L"CH3-BILLIARD-BALL"}, [] {
        AllDoneBut({134});
        Tide::SetProfileBool(L"IS_CHAPTER_3", true);
    });
    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    ASSERT_EQ(Hints().GetCurrentHintId(), 134);
    // The way to the billiards, and the charge is kept.
    EXPECT_FLOAT_EQ(HintTarget().x, 258.82f);
    EXPECT_FLOAT_EQ(HintTarget().y, 419.0f);
    ASSERT_TRUE(m_player->WaitTicks(150));
    EXPECT_EQ(m_button->GetState(), HintPanelBtn::kReady);

    Tide::QuenScene* room = m_scene;
    ClickTheHint();
    Tide::QuenScene* billiards = m_game->WaitForScene(room);
    ASSERT_NE(billiards, nullptr) << "the way leads on";
    Attach(billiards);
    EXPECT_EQ(m_scene->GetLocationName(), "CH1-VaskoRoomMGBilliards");

    // Here the hint is the rhombus in the middle of the table, and it spends the charge.
    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    EXPECT_EQ(Hints().GetCurrentHintId(), 134);
    Tide::BaseGameObj* rhombus = m_scene->FindObject("CH1-VaskoRoomMGBilliards_romb_f");
    ASSERT_NE(rhombus, nullptr);
    EXPECT_FLOAT_EQ(HintTarget().x, rhombus->GetX());
    EXPECT_FLOAT_EQ(HintTarget().y, rhombus->GetY());
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_button->GetState() == HintPanelBtn::kCharging; }, 150,
                                    "the skull charges again"))
        << m_player->LastError();
}
