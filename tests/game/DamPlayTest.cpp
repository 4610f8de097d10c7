// The dam played with real mouse events on the sample tree, from the state a player arrives in (the
// shell, the whistle and the medallion held, everything before the dam done): the stone, the rope cut
// with the shell and the door opened, the stick and the shaft from the lodge, the whistle on the far
// dolphin and the control panel from its close-up, the way into the control box's game (whose result
// the test writes as the game stores it, since the game has no class of its own yet), the bridge
// lowering on the return and the journey to the city embankment. After every step the hint button is
// pressed and must point at the object where the next action really is.
#include "content/chapter1/CH1_Dam.h"

#include "app/core/GameNames.h"
#include "app/core/NamedValueStore.h"
#include "framework/AnimSprite.h"
#include "framework/TextML.h"
#include "hints/HintRecords.h"
#include "hints/HintSystem.h"
#include "hud/HintPanelBtn.h"
#include "hud/HintParticleEffect.h"
#include "hud/HoMsg.h"
#include "hud/InventoryItemKeys.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneManager.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;
using Tide::CH1_Dam;
using Tide::HintPanelBtn;

namespace {

// The hint actions of the dam and of its control box's game.
constexpr int kFirstDamAction = 46;
constexpr int kLastGameAction = 57;

class DamPlay : public testsupport::SampleTreeTest {
protected:
    void SetUp() override { ASSERT_TRUE(TreeWritten()); }
    void TearDown() override {
        m_player.reset();
        m_game.reset();
    }

    // The player arrives from the house ship with what the earlier locations gave.
    void Arrive() {
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "dam-play", m_home.path());
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        Tide::SetProfileInt(L"HINT_PANEL_BTN_STATE", HintPanelBtn::kReady);
        Tide::SetProfileFloat(L"HINT_PANEL_BTN_FILL", 360.0f);
        for (const Tide::HintRecord& row : Tide::AllHintRecords())
            if (row.id < kFirstDamAction || row.id > kLastGameAction)
                Tide::SetProfileInt(L"HINT_OBJ_" + std::to_wstring(row.id), 1);
        SetInventory({L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-SHELL"});
        Tide::SetProfileString(Tide::kCurrentSceneKey, L"CH1-Dam");
        m_game->app().EnterCurrentScene(nullptr);
        ASSERT_NO_FATAL_FAILURE(Enter(nullptr));
    }
    static void SetInventory(const std::vector<std::wstring>& items) {
        for (size_t i = 0; i < items.size(); ++i) {
            Tide::SetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), items[i]);
            Tide::SetProfileInt(Tide::ItemCountKey(items[i]), 1);
        }
        Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", static_cast<int>(items.size()));
    }
    static std::vector<std::wstring> SavedInventory() {
        std::vector<std::wstring> items;
        const int count = Tide::GetProfileInt(L"INVENTORY_ITEMS_COUNT", 0);
        for (int i = 0; i < count; ++i)
            items.push_back(Tide::GetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), L""));
        return items;
    }
    void Enter(const Tide::QuenScene* from) {
        m_scene = dynamic_cast<CH1_Dam*>(m_game->WaitForScene(from));
        ASSERT_NE(m_scene, nullptr) << "the dam's own class plays it";
        m_panel = dynamic_cast<Tide::InventoryPanel*>(m_scene->GetInventoryPanel());
        ASSERT_NE(m_panel, nullptr);
        m_button = dynamic_cast<HintPanelBtn*>(m_scene->GetHintButton());
        ASSERT_NE(m_button, nullptr);
        m_player = std::make_unique<ScriptedPlayer>(
            m_game->app(), *m_scene, [this](const std::string& name) -> Tide::BaseGameObj* {
                if (name == "skull") return m_button;
                return testsupport::findInKeyScene(*m_scene, *m_panel, name);
            });
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
        ASSERT_TRUE(m_game->WaitForScreenFades());
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsIdle(); }, 300, "the panel settles"))
            << m_player->LastError();
    }

    Tide::HintSystem& Hints() { return *m_game->app().GetHintSystem(); }
    bool Done(int id) { return Hints().IsDone(id); }
    static std::wstring MessageKey() {
        Tide::HoMsg* line = Tide::HoMsg::GetCurrent();
        return line != nullptr && line->GetText() != nullptr ? line->GetText()->GetTextId() : L"";
    }
    static bool Inside(Tide::BaseGameObj* obj, Tide::FPoint p) {
        return obj != nullptr && p.x >= obj->GetX() - obj->GetWidth() / 2 &&
               p.x <= obj->GetX() + obj->GetWidth() / 2 && p.y >= obj->GetY() - obj->GetHeight() / 2 &&
               p.y <= obj->GetY() + obj->GetHeight() / 2;
    }
    Tide::FPoint HintPointOfCloseUp(int id) {
        Tide::FPoint p{-1.0f, -1.0f};
        for (const Tide::HintRecord& row : Tide::AllHintRecords())
            if (row.id == id && !row.closeUpPoints.empty())
                p = {row.closeUpPoints[0].x, row.closeUpPoints[0].y};
        return p;
    }

    // Presses the skull once it is charged: the hint must be `id`, and the sparkles must fly to a
    // point on `node` (a name of the scene, or "shelf:<name>" in the open close-up).
    void ExpectHint(int id, const std::string& node) {
        if (m_button->GetState() != HintPanelBtn::kReady) ASSERT_NO_FATAL_FAILURE(Recharge());
        ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
        EXPECT_EQ(Hints().GetCurrentHintId(), id) << "before " << node;
        ASSERT_NE(m_button->GetHintEffect(), nullptr) << node;
        Tide::BaseGameObj* target = testsupport::findInKeyScene(*m_scene, *m_panel, node);
        ASSERT_NE(target, nullptr) << node;
        const Tide::FPoint at = m_button->GetHintEffect()->GetTarget();
        const Tide::FPoint local = node.rfind("shelf:", 0) == 0 ? HintPointOfCloseUp(id) : at;
        EXPECT_TRUE(Inside(target, local))
            << node << " does not hold the hint point " << local.x << ", " << local.y;
    }
    // A charge takes half a minute of play: the skull's charge is written full and the dam entered
    // again, which also shows that the saved steps rebuild the dam in the middle of the play (an open
    // close-up is left by it).
    void Recharge() {
        m_button->SetRechargeEnabled(false);
        Tide::SetProfileInt(L"HINT_PANEL_BTN_STATE", HintPanelBtn::kReady);
        Tide::SetProfileFloat(L"HINT_PANEL_BTN_FILL", 360.0f);
        const Tide::QuenScene* before = m_scene;
        m_player.reset();
        Tide::ChangeScene("CH1-Dam", 0.0f);
        ASSERT_NO_FATAL_FAILURE(Enter(before));
        ASSERT_EQ(m_button->GetState(), HintPanelBtn::kReady);
    }
    // A new item lands in the panel, through its item window when one comes up.
    void TakeItem(const std::wstring& id) {
        ASSERT_TRUE(m_player->WaitUntil(
            [&] {
                return (m_panel->GetWindow() != nullptr && m_panel->GetWindow()->IsReady()) ||
                       (m_panel->GetWindow() == nullptr && m_panel->IsIdle() && m_panel->HasItem(id));
            },
            400, "the item arrives"))
            << m_player->LastError();
        if (m_panel->GetWindow() != nullptr) ASSERT_TRUE(m_player->Click("window")) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil(
            [&] { return m_panel->GetWindow() == nullptr && m_panel->IsIdle() && m_panel->HasItem(id); }, 400,
            "the item lands in the panel"))
            << m_player->LastError();
    }
    void Hold(const std::wstring& id) {
        ASSERT_TRUE(m_player->MoveTo("panel")) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsOpen(); }, 80, "the panel opens"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->Click("cell:" + std::string(id.begin(), id.end()))) << m_player->LastError();
        ASSERT_EQ(m_panel->GetHandItem(), id);
    }
    void WaitHandEmpty() {
        ASSERT_TRUE(
            m_player->WaitUntil([&] { return m_panel->GetHandItem() == L"NOTHING" && m_panel->IsIdle(); },
                                300, "the hand is empty"))
            << m_player->LastError();
    }
    void OpenCloseUp(const std::string& catcher, const std::string& closeUp) {
        ASSERT_TRUE(m_player->Click(catcher)) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUpName() == closeUp; }, 80,
                                        "the close-up opens"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->WaitTicks(30));
    }
    void WaitCloseUpGone() {
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUp() == nullptr; }, 100,
                                        "the close-up closes itself"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->WaitTicks(30));
    }
    bool Answers(const char* catcher) {
        Tide::MotionCatcher* c = m_scene->FindCatcher(catcher);
        return c != nullptr && !c->IsDisabled();
    }

    testsupport::TempDir m_home;
    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;
    CH1_Dam* m_scene = nullptr;
    Tide::InventoryPanel* m_panel = nullptr;
    HintPanelBtn* m_button = nullptr;
};

} // namespace

TEST_F(DamPlay, FromTheStoneToTheJourneyToTheCity) {
    ASSERT_NO_FATAL_FAILURE(Arrive());

    // The stone on the bank.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Dam::kHintStone, "inv_CH1-STONE_o"));
    ASSERT_TRUE(m_player->Click("inv_CH1-STONE_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(TakeItem(L"CH1-STONE"));
    EXPECT_TRUE(Done(CH1_Dam::kHintStone));

    // The rope: the empty hand and a wrong item only talk; the shell cuts it.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Dam::kHintCutRope, "CATCHER_ROPE"));
    ASSERT_TRUE(m_player->Click("CATCHER_ROPE")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_DAM_ROPE_CLICK");
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-WHISTLE"));
    ASSERT_TRUE(m_player->Click("CATCHER_ROPE")) << m_player->LastError();
    EXPECT_EQ(CH1_Dam::GetLodgeState(), CH1_Dam::kRopeIntact);
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-SHELL"));
    ASSERT_TRUE(m_player->Click("CATCHER_ROPE")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the cut holds the input";
    ASSERT_TRUE(m_player->WaitUntil([&] { return CH1_Dam::GetLodgeState() == CH1_Dam::kRopeCut; }, 1000,
                                    "the rope is cut through"))
        << m_player->LastError();
    EXPECT_TRUE(Done(CH1_Dam::kHintCutRope));
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, 200, "the input comes back"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(L"CH1-SHELL")) << "the shell is used up";
    EXPECT_EQ(m_scene->FindObject("CH1-Dam_ropes-patch_f")->GetColor().a, 0);

    // The lodge's hint lies on the door, where the rope is clicked once more to open it.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Dam::kHintShaft, "CATCHER_ROPE"));
    EXPECT_FALSE(Answers("CATCHER_LOCKEDLODGECU"));
    ASSERT_TRUE(m_player->Click("CATCHER_ROPE")) << m_player->LastError();
    EXPECT_EQ(CH1_Dam::GetLodgeState(), CH1_Dam::kDoorOpen);
    EXPECT_TRUE(Answers("CATCHER_LOCKEDLODGECU"));
    EXPECT_FALSE(Answers("CATCHER_ROPE"));

    // The lodge: the shaft leaves the close-up open, the stick closes it.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Dam::kHintShaft, "CATCHER_LOCKEDLODGECU"));
    ASSERT_NO_FATAL_FAILURE(Recharge());
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_LOCKEDLODGECU", CH1_Dam::kLodgeCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH1_DAM_LODGE_OPEN");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Dam::kHintShaft, "shelf:inv_CH1-SHAFT_o"));
    ASSERT_TRUE(m_player->Click("shelf:inv_CH1-SHAFT_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(TakeItem(L"CH1-SHAFT"));
    EXPECT_TRUE(Done(CH1_Dam::kHintShaft));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), CH1_Dam::kLodgeCloseUp);
    EXPECT_EQ(m_scene->FindObject("CH1-Dam_shaft-patch_f")->GetColor().a, 0);
    // Entered again (for the charge) the lodge keeps its door open and only the stick inside.
    ASSERT_NO_FATAL_FAILURE(Recharge());
    EXPECT_EQ(m_scene->FindObject("CH1-Dam_shaft-patch_f")->GetColor().a, 0);
    EXPECT_EQ(m_scene->FindObject("CH1-Dam_stick-patch_f")->GetColor().a, 255);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Dam::kHintStick, "CATCHER_LOCKEDLODGECU"));
    ASSERT_NO_FATAL_FAILURE(Recharge());
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_LOCKEDLODGECU", CH1_Dam::kLodgeCloseUp));
    Tide::BaseGameObj* shaft = m_scene->GetCurrentCloseUp()->FindObject("inv_CH1-SHAFT_o");
    EXPECT_TRUE(shaft == nullptr || shaft->GetColor().a == 0 || !shaft->IsMouseEnabled())
        << "the shaft is gone";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Dam::kHintStick, "shelf:inv_CH1-STICK_o"));
    ASSERT_TRUE(m_player->Click("shelf:inv_CH1-STICK_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(TakeItem(L"CH1-STICK"));
    EXPECT_TRUE(Done(CH1_Dam::kHintStick));
    EXPECT_EQ(CH1_Dam::GetLodgeState(), CH1_Dam::kLodgeEmpty);
    ASSERT_NO_FATAL_FAILURE(WaitCloseUpGone());
    EXPECT_FALSE(Answers("CATCHER_LOCKEDLODGECU"));

    // The whistle calls the dolphin; it goes back to the panel.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Dam::kHintWhistle, "CATCHER_DOLPHINFAR"));
    ASSERT_TRUE(m_player->Click("CATCHER_DOLPHINFAR")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_SMALLISLAND_DOLPHIN_CLICK");
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-WHISTLE"));
    ASSERT_TRUE(m_player->Click("CATCHER_DOLPHINFAR")) << m_player->LastError();
    EXPECT_TRUE(Done(CH1_Dam::kHintWhistle));
    EXPECT_EQ(CH1_Dam::GetDolphinState(), CH1_Dam::kDolphinNear);
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the dolphin's coming holds the input";
    EXPECT_EQ(m_panel->GetHandItem(), L"NOTHING");
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, 1000, "the dolphin is here"))
        << m_player->LastError();
    EXPECT_TRUE(m_panel->HasItem(L"CH1-WHISTLE")) << "the whistle is kept";
    EXPECT_TRUE(Answers("CATCHER_DOLPHINCU"));
    EXPECT_FALSE(Answers("CATCHER_DOLPHINFAR"));

    // The control panel the dolphin brings.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Dam::kHintControlPanel, "CATCHER_DOLPHINCU"));
    ASSERT_NO_FATAL_FAILURE(Recharge());
    ASSERT_NO_FATAL_FAILURE(OpenCloseUp("CATCHER_DOLPHINCU", CH1_Dam::kDolphinCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH1_DAM_DOLPHIN_OPEN");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Dam::kHintControlPanel, "shelf:CATCHER_POWERUNIT"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_POWERUNIT")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(TakeItem(L"CH1-CONTROL-PANEL"));
    EXPECT_TRUE(Done(CH1_Dam::kHintControlPanel));
    EXPECT_EQ(CH1_Dam::GetDolphinState(), CH1_Dam::kPanelTaken);
    ASSERT_NO_FATAL_FAILURE(WaitCloseUpGone());
    EXPECT_FALSE(Answers("CATCHER_DOLPHINCU"));

    // Nothing is left here before the box: the hint points the way into it, and the bridge only talks.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(53, "CATCHER_MG"));
    EXPECT_FALSE(Answers("CATHCER_TELEPORT_CITYEMBANKMENT"));
    ASSERT_TRUE(m_player->Click("CATCHER_BRIDGE_CLOSED")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_DAM_BRIDGE_CLOSED_CLICK");
    ASSERT_TRUE(m_player->Click("CATCHER_CITY")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_DAM_CITY_CLICK");

    // The box's game: the test writes what the game stores when the panel is in and the game won (its
    // "GAME_STATE", the panel placed and used up, its hint actions done), then comes back.
    const Tide::QuenScene* dam = m_scene;
    ASSERT_TRUE(m_player->Click("CATCHER_MG")) << m_player->LastError();
    m_player.reset();
    Tide::QuenScene* box = m_game->WaitForScene(dam);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), "CH1-DamMG");
    m_game->Frames(40);
    Tide::SetProfileInt(L"CH1-DamMG_GAME_STATE", 1);
    Tide::SetProfileBool(L"IS_POWERUNIT_IN_DAM_MG_PLACED", true);
    for (int id = 53; id <= kLastGameAction; ++id)
        Hints().SetDone(id);
    std::vector<std::wstring> items;
    for (const std::wstring& item : SavedInventory())
        if (item != L"CH1-CONTROL-PANEL") items.push_back(item);
    SetInventory(items);
    Tide::SetProfileInt(Tide::ItemCountKey(L"CH1-CONTROL-PANEL"), 0);
    Tide::ChangeScene("CH1-Dam", 0.0f);
    ASSERT_NO_FATAL_FAILURE(Enter(box));

    // The bridge lowers once, with the way over it open.
    EXPECT_TRUE(Tide::GetProfileBool(L"CH1-Dam_isPlayOpenDoorAnim", false));
    EXPECT_GT(m_scene->GetBridge()->GetColor().a, 0);
    EXPECT_FALSE(Answers("CATCHER_MG"));
    EXPECT_FALSE(Answers("CATCHER_BRIDGE_CLOSED"));
    EXPECT_TRUE(Answers("CATHCER_TELEPORT_CITYEMBANKMENT"));

    // The journey: a movie inside a monologue, then the city embankment.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Dam::kHintJourney, "CATHCER_TELEPORT_CITYEMBANKMENT"));
    ASSERT_TRUE(m_player->Click("CATHCER_TELEPORT_CITYEMBANKMENT")) << m_player->LastError();
    ASSERT_TRUE(m_scene->GetMonolog()) << "the journey plays in a monologue";
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_scene->GetMonolog(); }, 3000, "the journey's movie ends"))
        << m_player->LastError();
    EXPECT_TRUE(Done(CH1_Dam::kHintJourney));
    const Tide::QuenScene* last = m_scene;
    m_player.reset();
    ASSERT_NE(m_game->WaitForScene(last), nullptr);
    EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), "CH1-CityEmbankment");

    for (int id = kFirstDamAction; id <= 52; ++id)
        EXPECT_EQ(Tide::GetProfileInt(L"HINT_OBJ_" + std::to_wstring(id), 0), 1) << id;
    const std::vector<std::wstring> held = SavedInventory();
    for (const wchar_t* item : {L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-STONE", L"CH1-SHAFT", L"CH1-STICK"})
        EXPECT_NE(std::find(held.begin(), held.end(), item), held.end()) << "an item is missing";
    for (const wchar_t* item : {L"CH1-SHELL", L"CH1-CONTROL-PANEL"})
        EXPECT_EQ(std::find(held.begin(), held.end(), item), held.end()) << "used up";
}
