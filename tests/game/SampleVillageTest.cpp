// The fishing village and the museum of chapter 1 on the sample tree, played with
// real mouse events in the started game: the hint button points where their scenes place their
// nodes, and a click there does what the hint promises. In the fishing village the first hint is the
// knife, taken with the click where the sparkles went; the broken boat's paint set stays in its place
// while the paint slot lies over it, and the wheel beside it is taken; with the yellow stone the
// sparkles fly to the cage, which leads into its lock, where the hint is the stone's slot. In the
// museum the showcase's key stays behind the medal slots.
#include "hud/InventoryPanel.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/HoGameScene.h"
#include "scenes/KeySceneBase.h"
#include "tests/support/SampleLocationTest.h"

#include <gtest/gtest.h>

#include <string>

using Tide::HintPanelBtn;

namespace {

class SampleVillageTest : public testsupport::SampleLocationTest {
protected:
    void Enter(const wchar_t* location) {
        Enter(location, {}, [] {});
    }
    // The player has been here before: the village's first-visit monologue, which hides the world,
    // is over.
    template <class Prepare>
    void Enter(const wchar_t* location, const std::vector<std::wstring>& items, Prepare prepare) {
        SampleLocationTest::Enter("sample-village", location, items, [&] {
            Tide::SetProfileBool(L"CH1-FishingVillage_FirstPlayAction", true);
            prepare();
        });
    }
    // Opens the close-up the hint's point opens and waits until it has settled.
    void OpenTheHintsCloseUp(const std::string& closeUp) {
        ClickTheHint();
        ASSERT_TRUE(m_player->WaitUntil([&] { return OpenCloseUp() == closeUp; }, 150, "the close-up opens"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->WaitTicks(60));
    }
};

} // namespace

TEST_F(SampleVillageTest, TheVillagesFirstHintIsTheKnifeWhichAClickThereTakes) {
    Enter(L"CH1-FishingVillage");
    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    ASSERT_EQ(Hints().GetCurrentHintId(), 106);
    Tide::BaseGameObj* knife = m_scene->FindObject("inv_CH1-NAVAJA_o");
    ASSERT_NE(knife, nullptr);
    EXPECT_FLOAT_EQ(HintTarget().x, knife->GetX());
    EXPECT_FLOAT_EQ(HintTarget().y, knife->GetY());
    ClickTheHint();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->HasItem(L"CH1-NAVAJA"); }, 600,
                                    "the knife flies into the inventory"))
        << m_player->LastError();
}

TEST_F(SampleVillageTest, TheBrokenBoatsPaintSetWaitsUnderThePaintSlotWhileTheWheelIsTaken) {
    // Taking the paint set is the first hint here, in the boat's close-up.
    Enter(L"CH1-FishingVillage", {}, [] { AllDoneBut({110, 111}); });
    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    ASSERT_EQ(Hints().GetCurrentHintId(), 110);
    OpenTheHintsCloseUp("CH1-FishingVillage-BrokenBoatCU");

    // Until the paint is in and the location's class has moved the slot away, the slot takes the
    // click on the paint set.
    ASSERT_TRUE(m_player->Click("shelf:inv_CH1-PAINT-SET_o")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(100));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-PAINT-SET"));

    // The wheel lies free beside it.
    ASSERT_TRUE(m_player->Click("shelf:inv_CH1-IMAGE-WHEEL_o")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->HasItem(L"CH1-IMAGE-WHEEL"); }, 600,
                                    "the wheel flies into the inventory"))
        << m_player->LastError();
    EXPECT_FALSE(m_panel->HasItem(L"CH1-PAINT-SET"));
}

TEST_F(SampleVillageTest, WithTheYellowStoneTheHintShowsTheWayIntoTheCageWhereItsSlotIsTheHint) {
    Enter(L"CH1-FishingVillage", {L"CH1-YELLOW-STONE"}, [] { AllDoneBut({126}); });
    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    ASSERT_EQ(Hints().GetCurrentHintId(), 126);
    // The arrow point of the way into the cage's lock, and the charge is kept.
    EXPECT_FLOAT_EQ(HintTarget().x, 688.0f);
    EXPECT_FLOAT_EQ(HintTarget().y, 440.0f);
    ASSERT_TRUE(m_player->WaitTicks(150));
    EXPECT_EQ(m_button->GetState(), HintPanelBtn::kReady);

    Tide::QuenScene* village = m_scene;
    ClickTheHint();
    Tide::QuenScene* cage = m_game->WaitForScene(village);
    ASSERT_NE(cage, nullptr) << "the way leads on";
    Attach(cage);
    EXPECT_EQ(m_scene->GetLocationName(), "CH1-FishingVillage-DolphinCageMG");

    // Here the hint is the stone's slot, and it spends the charge.
    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    EXPECT_EQ(Hints().GetCurrentHintId(), 126);
    Tide::BaseGameObj* slot = m_scene->FindObject("CH1-FishingVillage-DolphinCageMG_stone-patch_f");
    ASSERT_NE(slot, nullptr);
    EXPECT_FLOAT_EQ(HintTarget().x, slot->GetX());
    EXPECT_FLOAT_EQ(HintTarget().y, slot->GetY());
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_button->GetState() == HintPanelBtn::kCharging; }, 150,
                                    "the skull charges again"))
        << m_player->LastError();
}

TEST_F(SampleVillageTest, TheShowcasesKeyStaysBehindTheMedalSlots) {
    // Only the key is left to take; the location's class would move the slots away after the third
    // medal, which the sample tree has not got.
    Enter(L"CH1-Museum", {}, [] { AllDoneBut({29}); });
    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    ASSERT_EQ(Hints().GetCurrentHintId(), 29);
    OpenTheHintsCloseUp("CH1-Museum-ShowcaseCU");
    ASSERT_TRUE(m_player->Click("shelf:inv_CH1-KEY-FISHERMAN_o")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(100));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-KEY-FISHERMAN"));
    Tide::BaseGameObj* key = m_scene->GetCurrentCloseUp()->FindObject("inv_CH1-KEY-FISHERMAN_o");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetColor().a, 255);
}
