// The inventory panel as a player meets it: real mouse events through a started application into a
// location scene. Moving to the bottom edge opens the panel, a click on an item takes it in hand,
// and a click on scenery that does not use it sends it back into its cell.
#include "hud/InventoryPanel.h"

#include "core/NamedValueStore.h"
#include "engine/KInput.h"
#include "framework/WidgetManager.h"
#include "hud/InventoryModel.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "hud/PlayerHud.h"
#include "scenes/KeySceneBase.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/ScriptedGame.h"
#include "tests/support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A location whose timed event hands the player an item, as a scene's event does.
class GivingScene : public Tide::KeySceneBase {
public:
    static constexpr int kGiveEvent = 7;
    using KeySceneBase::KeySceneBase;
    void OnEvent(int id) override {
        if (id == kGiveEvent && !gift.empty())
            GetInventoryPanel()->AddItem(L"inv_" + gift + L"_o", 500.0f, 250.0f, 80.0f, 80.0f, false);
        else
            KeySceneBase::OnEvent(id);
    }
    std::wstring gift;
};

// Scenery the player may click: it counts clicks and uses no item; with a gift it hands that item
// over and has its scene hand over the scene's own gift half a second later.
class Rock : public Tide::BaseGameObj, public Tide::ObjMouseListener {
public:
    explicit Rock(Tide::ObjScene* scene) : BaseGameObj(scene) {}
    void OnMouseDown(Tide::BaseGameObj*, float, float, int, int) override {
        ++clicks;
        if (gift.empty()) return;
        Tide::InventoryPanelBase::GetCurrent()->AddItem(L"inv_" + gift + L"_o", GetX(), GetY(), 80.0f, 80.0f,
                                                        false);
        dynamic_cast<Tide::QuenScene*>(mScene)->PostSceneEvent(GivingScene::kGiveEvent, 0.5f);
        gift.clear();
    }
    int clicks = 0;
    std::wstring gift;
};

class InventoryPanelPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_game.ok()) << m_game.error();
        Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", 2);
        Tide::SetProfileString(L"INVENTORY_POS_0", L"CH1-LADDER");
        Tide::SetProfileString(L"INVENTORY_POS_1", L"CH1-ROPE");
        m_scene = new GivingScene(&m_game.app(), "SCENE_NONE", false);
        m_rock = new Rock(m_scene);
        m_rock->Place(5, 500.0f, 250.0f, 200.0f, 200.0f);
        m_scene->AddToRender(m_rock, 0);
        m_rock->SetMouseListener(m_rock);
        m_game.app().GetWidgetManager()->AddWidget(m_scene);
        m_game.app().GetWidgetManager()->SetFocus(m_scene);
        m_panel = dynamic_cast<Tide::InventoryPanel*>(m_scene->GetInventoryPanel());
        ASSERT_NE(m_panel, nullptr);
        m_player = std::make_unique<testsupport::ScriptedPlayer>(
            m_game.app(), *m_scene, [this](const std::string& name) -> Tide::BaseGameObj* {
                if (name == "rock") return m_rock;
                if (name == "panel") return m_panel;
                return m_panel->GetCell(std::wstring(name.begin(), name.end()));
            });
    }
    void TearDown() override {
        m_player.reset();
        if (m_scene != nullptr) {
            m_game.app().GetWidgetManager()->RemoveWidget(m_scene);
            delete m_scene;
        }
        KInput::setMouseTransform(0, 0, 1.0f);
    }

    testsupport::ProfileSandbox m_profile;
    testsupport::ScriptedGame m_game{"inventory"};
    Tide::PlayerHud m_hud;
    GivingScene* m_scene = nullptr;
    Tide::InventoryPanel* m_panel = nullptr;
    Rock* m_rock = nullptr;
    std::unique_ptr<testsupport::ScriptedPlayer> m_player;
};

} // namespace

TEST_F(InventoryPanelPlayerTest, AnItemTakenFromTheOpenPanelAndNotUsedFliesBackIntoItsCell) {
    ASSERT_TRUE(m_player->WaitForEntry());
    ASSERT_TRUE(m_panel->IsClosed());
    ASSERT_TRUE(m_player->MoveTo("panel")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsOpen(); }, 60, "the panel opens"))
        << m_player->LastError();

    ASSERT_TRUE(m_player->Click("CH1-ROPE")) << m_player->LastError();
    EXPECT_EQ(m_panel->GetHandItem(), L"CH1-ROPE");
    ASSERT_TRUE(m_player->WaitTicks(60));
    EXPECT_EQ(m_panel->GetHandItem(), L"CH1-ROPE");
    EXPECT_EQ(m_panel->GetCell(L"CH1-ROPE")->GetColor().a, 100);

    ASSERT_TRUE(m_player->Click("rock")) << m_player->LastError();
    EXPECT_EQ(m_rock->clicks, 1);
    // The rock used nothing: the item shakes, flies back and its cell lights up again.
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_panel->GetHandItem() == L"NOTHING"; }, 5, "the hand empties"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_panel->IsIdle() && m_panel->GetCell(L"CH1-ROPE")->GetColor().a == 255; }, 150,
        "the rope is back in its cell"))
        << m_player->LastError();
    EXPECT_TRUE(m_panel->GetCell(L"CH1-ROPE")->IsMouseEnabled());
    EXPECT_TRUE(m_panel->HasItem(L"CH1-ROPE"));
}

// The profile is written while an item is still being received (another item given by a scene event
// saves the inventory): a scene change or a quit at that moment must find both items in it.
TEST_F(InventoryPanelPlayerTest, ASaveWhileAnItemIsReceivedKeepsThatItem) {
    ASSERT_TRUE(m_player->WaitForEntry());
    m_rock->gift = L"CH1-KNIFE";
    m_scene->gift = L"CH1-SPADE";
    ASSERT_TRUE(m_player->Click("rock")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            return m_panel->GetState() == Tide::InventoryPanelState::Adding &&
                   !m_panel->GetModel().Queue().empty();
        },
        100, "the spade waits behind the knife's window"))
        << m_player->LastError();
    ASSERT_NE(m_panel->GetArrivingSprite(), nullptr);
    EXPECT_FALSE(m_panel->HasItem(L"CH1-KNIFE")) << "the knife's window is still open";

    const std::vector<std::wstring> all = {L"CH1-LADDER", L"CH1-ROPE", L"CH1-KNIFE", L"CH1-SPADE"};
    // What the next scene's panel would load now.
    EXPECT_EQ(Tide::InventoryModel::ReadSaved().items, all);
    EXPECT_EQ(Tide::GetProfileInt(L"INVENTORY_ITEM_COUNTQQ_CH1-KNIFE", 0), 1);

    // Both windows go by themselves: each item lands once, and the saved list is the same.
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsIdle(); }, 1000, "both items are in the panel"))
        << m_player->LastError();
    for (const std::wstring& id : all)
        EXPECT_TRUE(m_panel->HasItem(id));
    EXPECT_EQ(Tide::InventoryModel::ReadSaved().items, all);
    EXPECT_EQ(Tide::GetProfileInt(L"INVENTORY_ITEM_COUNTQQ_CH1-KNIFE", 0), 1);
    EXPECT_EQ(Tide::GetProfileInt(L"INVENTORY_ITEM_COUNTQQ_CH1-SPADE", 0), 1);
}

// An item given at once (as a search's reward is) while the panel slides closed under a mouse that
// left it: the panel stays open for it, and the item settles into the cell after the last one, where
// a click takes it.
TEST_F(InventoryPanelPlayerTest, AnItemGivenAtOnceAsThePanelSlidesClosedSettlesIntoItsCell) {
    ASSERT_TRUE(m_player->WaitForEntry());
    ASSERT_TRUE(m_player->MoveTo("panel")) << m_player->LastError();
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_panel->IsOpen() && m_panel->IsIdle(); }, 60, "the panel opens"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->MoveTo("rock")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_panel->GetState() == Tide::InventoryPanelState::Moving && !m_panel->IsOpen(); }, 100,
        "the panel slides"))
        << m_player->LastError();

    m_panel->AddItem(L"inv_CH1-KNIFE_o", 500.0f, 300.0f, 100.0f, 100.0f, true);
    ASSERT_TRUE(m_player->WaitTicks(2));
    EXPECT_TRUE(m_panel->IsOpen()) << "the panel is placed open for the arriving item";
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsIdle(); }, 300, "the item lands"))
        << m_player->LastError();
    ASSERT_TRUE(m_panel->HasItem(L"CH1-KNIFE"));

    // Wherever the panel is by now, the new cell is the third one on the strip's centre line.
    Tide::BaseGameObj* strip = m_panel->GetStrip();
    Tide::InventoryPanel::ItemInInventory* knife = m_panel->GetCell(L"CH1-KNIFE");
    ASSERT_NE(knife, nullptr);
    const float thirdX =
        Tide::InventoryOpProcessor::kStripLeft + 2.5f * Tide::InventoryOpProcessor::kCellPitch;
    EXPECT_NEAR(knife->GetX(), thirdX, 0.5f);
    EXPECT_NEAR(knife->GetY(), strip->GetY(), 0.5f);

    ASSERT_TRUE(m_player->MoveTo("panel")) << m_player->LastError();
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_panel->IsOpen() && m_panel->IsIdle(); }, 60, "the panel opens"))
        << m_player->LastError();
    int x = 0, y = 0;
    ASSERT_TRUE(m_player->SceneToWindow(thirdX, strip->GetY(), knife->IsGui(), x, y));
    m_player->ClickAtWindow(x, y);
    ASSERT_TRUE(m_player->WaitTicks(5));
    EXPECT_EQ(m_panel->GetHandItem(), L"CH1-KNIFE") << "a click on its cell takes it";
}
