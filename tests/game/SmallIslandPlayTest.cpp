// The small island played from a new game with real mouse events on the sample tree: the medallion's
// memory, the tutorial question, the shovel taken, cleaned on the stone of its close-up and used on
// the sand, the search (whose result the test writes as the search scene stores it), and the whistle
// on the dolphin to the shore. After every step the hint button is pressed and must point at the
// object where the next action really is. A second playthrough answers yes and follows the tutorial's
// steps: each lets through only the object it shows.
#include "content/chapter1/CH1_SmallIsland.h"
#include "content/chapter1/CH1_SmallIslandTutorialListener.h"

#include "app/core/GameNames.h"
#include "app/core/NamedValueStore.h"
#include "framework/TextML.h"
#include "hints/HintRecords.h"
#include "hints/HintSystem.h"
#include "hud/HintPanelBtn.h"
#include "hud/HintParticleEffect.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "hud/InventoryPanelSpider.h"
#include "menus/ButtonWithText.h"
#include "menus/YesNoDlg.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneManager.h"
#include "scenes/Tutorial.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Tide::CH1_SmallIsland;
using Tide::HintPanelBtn;
using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;

namespace {

class SmallIslandPlay : public testsupport::SampleTreeTest {
protected:
    void SetUp() override { ASSERT_TRUE(TreeWritten()); }
    void TearDown() override {
        m_player.reset();
        m_game.reset();
        Tide::Tutorial::ClearActiveSteps();
    }

    // A new game: nothing saved but a charged hint button.
    void StartNewGame() {
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "small-island-play", m_home.path());
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        Tide::SetProfileInt(L"HINT_PANEL_BTN_STATE", HintPanelBtn::kReady);
        Tide::SetProfileFloat(L"HINT_PANEL_BTN_FILL", 360.0f);
        Tide::SetProfileString(Tide::kCurrentSceneKey, L"CH1-SmallIsland");
        m_game->app().EnterCurrentScene(nullptr);
        ASSERT_NO_FATAL_FAILURE(Arrive(nullptr));
    }
    void Arrive(const Tide::QuenScene* from) {
        m_scene = dynamic_cast<CH1_SmallIsland*>(m_game->WaitForScene(from));
        ASSERT_NE(m_scene, nullptr) << "the island's own class plays it";
        m_panel = dynamic_cast<Tide::InventoryPanel*>(m_scene->GetInventoryPanel());
        ASSERT_NE(m_panel, nullptr);
        m_button = dynamic_cast<HintPanelBtn*>(m_scene->GetHintButton());
        ASSERT_NE(m_button, nullptr);
        m_player = std::make_unique<ScriptedPlayer>(
            m_game->app(), *m_scene, [this](const std::string& name) -> Tide::BaseGameObj* {
                if (name == "skull") return m_button;
                if (name == "spider") return m_panel->GetSpider();
                if (name == "yes" || name == "no") {
                    Tide::YesNoDlg* dlg = Question();
                    if (dlg == nullptr) return nullptr;
                    return name == "yes" ? static_cast<Tide::BaseGameObj*>(dlg->GetYesButton())
                                         : static_cast<Tide::BaseGameObj*>(dlg->GetNoButton());
                }
                return testsupport::findInKeyScene(*m_scene, *m_panel, name);
            });
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
        ASSERT_TRUE(m_game->WaitForScreenFades());
    }

    Tide::HintSystem& Hints() { return *m_game->app().GetHintSystem(); }
    bool Done(int id) { return Hints().IsDone(id); }
    Tide::YesNoDlg* Question() {
        for (Tide::BaseGameObj* obj : m_scene->GetGuiLevelObjects(1))
            if (auto* dlg = dynamic_cast<Tide::YesNoDlg*>(obj); dlg != nullptr && !dlg->IsRemoved()) return dlg;
        return nullptr;
    }
    static std::wstring MessageKey() {
        Tide::HoMsg* line = Tide::HoMsg::GetCurrent();
        return line != nullptr && line->GetText() != nullptr ? line->GetText()->GetTextId() : L"";
    }
    static bool Inside(Tide::BaseGameObj* obj, Tide::FPoint p) {
        return obj != nullptr && p.x >= obj->GetX() - obj->GetWidth() / 2 && p.x <= obj->GetX() + obj->GetWidth() / 2 &&
               p.y >= obj->GetY() - obj->GetHeight() / 2 && p.y <= obj->GetY() + obj->GetHeight() / 2;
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
        EXPECT_TRUE(Inside(target, local)) << node << " does not hold the hint point " << local.x << ", "
                                           << local.y;
    }
    // A charge takes half a minute of play: the skull's charge is written full and the island entered
    // again, which also shows that the saved steps rebuild the island in the middle of the play.
    void Recharge() {
        ASSERT_EQ(m_scene->GetCurrentCloseUp(), nullptr) << "entering again would close the close-up";
        m_button->SetRechargeEnabled(false);
        Tide::SetProfileInt(L"HINT_PANEL_BTN_STATE", HintPanelBtn::kReady);
        Tide::SetProfileFloat(L"HINT_PANEL_BTN_FILL", 360.0f);
        const Tide::QuenScene* before = m_scene;
        m_player.reset();
        Tide::ChangeScene("CH1-SmallIsland", 0.0f);
        ASSERT_NO_FATAL_FAILURE(Arrive(before));
        ASSERT_EQ(m_button->GetState(), HintPanelBtn::kReady);
    }
    // The hint service's close-up point of the action.
    Tide::FPoint HintPointOfCloseUp(int id) {
        Tide::FPoint p{0.0f, 0.0f};
        for (const Tide::HintRecord& row : Tide::AllHintRecords())
            if (row.id == id && !row.closeUpPoints.empty()) p = {row.closeUpPoints[0].x, row.closeUpPoints[0].y};
        return p;
    }

    // The item window of a new item is clicked away; the item lands in the panel.
    void TakeFromWindow(const std::wstring& id) {
        ASSERT_TRUE(m_player->WaitUntil(
            [&] { return m_panel->GetWindow() != nullptr && m_panel->GetWindow()->IsReady(); }, 400,
            "the item window takes clicks"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->Click("window")) << m_player->LastError();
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
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->GetHandItem() == L"NOTHING" && m_panel->IsIdle(); },
                                        300, "the hand is empty"))
            << m_player->LastError();
    }
    // The medallion's memory, from the click on the hand to the medallion in the panel.
    void TakeMedallion() {
        ASSERT_TRUE(m_player->Click("CATHCER_MEDALLION")) << m_player->LastError();
        ASSERT_TRUE(m_scene->GetMonolog()) << "the memory plays in a monologue";
        ASSERT_TRUE(m_player->WaitUntil([&] { return !m_scene->GetMonolog(); }, 3000,
                                        "the memory ends with its movie"))
            << m_player->LastError();
        EXPECT_TRUE(CH1_SmallIsland::IsMedallionTaken());
        EXPECT_TRUE(Done(CH1_SmallIsland::kHintMedallion));
        ASSERT_NO_FATAL_FAILURE(TakeFromWindow(L"CH1-MEDALLION"));
        // The question waits 1.5 s, with the world deaf meanwhile.
        EXPECT_EQ(m_scene->GetGuiLevel(), 1);
        ASSERT_TRUE(m_player->WaitUntil([&] { return Question() != nullptr; }, 250, "the tutorial question"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->WaitTicks(40));
    }

    testsupport::TempDir m_home;
    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;
    CH1_SmallIsland* m_scene = nullptr;
    Tide::InventoryPanel* m_panel = nullptr;
    HintPanelBtn* m_button = nullptr;
};

} // namespace

TEST_F(SmallIslandPlay, FromTheMedallionToTheDolphinWithoutTheTutorial) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    EXPECT_EQ(MessageKey(), L"BB_CH1_SMALLISLAND_AFTER_FIRST_BLASH_BK");
    // Before the medallion the shovel, the stone and the sand do not answer.
    ASSERT_TRUE(m_player->Click("inv_CH1-SPADE-WITH-SHELL_o"));
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-SPADE-WITH-SHELL"));
    EXPECT_EQ(m_panel->GetWindow(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_SmallIsland::kHintMedallion, "CATHCER_MEDALLION"));

    ASSERT_NO_FATAL_FAILURE(TakeMedallion());
    ASSERT_TRUE(m_player->Click("no")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return Question() == nullptr; }, 100, "the question closes"))
        << m_player->LastError();
    EXPECT_TRUE(Tide::GetProfileBool(L"IS_DLG_SHOWED_TUTORIAL", false));
    EXPECT_TRUE(Tide::GetProfileBool(L"TUTORIAL_SKIPPED", false));
    EXPECT_EQ(Tide::GetProfileInt(L"TUTORIAL_SKIPED", 0), 1);
    EXPECT_FALSE(Tide::Tutorial::IsAnyStepActive());
    ASSERT_TRUE(m_player->WaitTicks(30));

    // The shovel with the shell.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_SmallIsland::kHintTakeSpade, "inv_CH1-SPADE-WITH-SHELL_o"));
    ASSERT_TRUE(m_player->Click("inv_CH1-SPADE-WITH-SHELL_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(TakeFromWindow(L"CH1-SPADE-WITH-SHELL"));
    EXPECT_EQ(CH1_SmallIsland::GetShovelState(), CH1_SmallIsland::kShovelTaken);
    EXPECT_TRUE(Done(CH1_SmallIsland::kHintTakeSpade));

    // The sand does not take the shovel with the shell.
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-SPADE-WITH-SHELL"));
    ASSERT_TRUE(m_player->Click("CATCHER_SAND")) << m_player->LastError();
    EXPECT_EQ(CH1_SmallIsland::GetShovelState(), CH1_SmallIsland::kShovelTaken);
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());

    // The stone in the close-up knocks the shell off.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_SmallIsland::kHintCleanSpade, "CATCHER_SHOVELCU"));
    ASSERT_NO_FATAL_FAILURE(Recharge());
    ASSERT_TRUE(m_player->Click("CATCHER_SHOVELCU")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUpName() == "CH1-SmallIsland-ShovelCU"; },
                                    80, "the shovel close-up opens"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(30));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_SmallIsland::kHintCleanSpade, "shelf:CATCHER_STONE"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_STONE")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_SMALLISLAND_SHOVEL_CLICK");
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-SPADE-WITH-SHELL"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_STONE")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    ASSERT_NO_FATAL_FAILURE(TakeFromWindow(L"CH1-SPADE"));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-SPADE-WITH-SHELL"));
    EXPECT_EQ(CH1_SmallIsland::GetShovelState(), CH1_SmallIsland::kShovelClean);
    EXPECT_TRUE(Done(CH1_SmallIsland::kHintCleanSpade));
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUp() == nullptr; }, 100,
                                    "the close-up closes itself"))
        << m_player->LastError();
    EXPECT_TRUE(m_scene->FindCatcher("CATCHER_SHOVELCU")->IsDisabled());

    // The clean shovel digs the sand up.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_SmallIsland::kHintDig, "CATCHER_SAND"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-MEDALLION"));
    ASSERT_TRUE(m_player->Click("CATCHER_SAND")) << m_player->LastError();
    EXPECT_EQ(CH1_SmallIsland::GetShovelState(), CH1_SmallIsland::kShovelClean);
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-SPADE"));
    ASSERT_TRUE(m_player->Click("CATCHER_SAND")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return CH1_SmallIsland::GetShovelState() == CH1_SmallIsland::kSandDug; }, 1000, "the digging ends"))
        << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    EXPECT_TRUE(Done(CH1_SmallIsland::kHintDig));
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsIdle() && !m_panel->HasItem(L"CH1-SPADE"); }, 300,
                                    "the shovel is used up"))
        << m_player->LastError();
    EXPECT_EQ(m_scene->FindObject("CH1-Small-Island_sand-1-1_f")->GetColor().a, 0);
    EXPECT_FALSE(m_scene->FindCatcher("CATCHER_HO")->IsDisabled());
    EXPECT_FALSE(Done(CH1_SmallIsland::kHintSearch));

    // The search: entered through its way; the test writes what the search scene stores when it is
    // complete (its "complete_no_object_name" value and the whistle it gives) and comes back.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_SmallIsland::kHintSearch, "CATCHER_HO"));
    const Tide::QuenScene* island = m_scene;
    ASSERT_TRUE(m_player->Click("CATCHER_HO")) << m_player->LastError();
    m_player.reset();
    Tide::QuenScene* search = m_game->WaitForScene(island);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), "CH1-SmallIsland-HO");
    m_game->Frames(40);
    Tide::SetProfileInt(L"CH1-SmallIsland-HO_complete_no_object_name", 1);
    const int count = Tide::GetProfileInt(L"INVENTORY_ITEMS_COUNT", 0);
    Tide::SetProfileString(L"INVENTORY_POS_" + std::to_wstring(count), L"CH1-WHISTLE");
    Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", count + 1);
    Tide::SetProfileInt(L"INVENTORY_ITEM_COUNTQQ_CH1-WHISTLE", 1);
    Tide::ChangeScene("CH1-SmallIsland", 0.0f);
    ASSERT_NO_FATAL_FAILURE(Arrive(search));
    EXPECT_TRUE(m_scene->FindCatcher("CATCHER_HO")->IsDisabled());
    EXPECT_TRUE(Done(CH1_SmallIsland::kHintSearch));
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsIdle() && m_panel->HasItem(L"CH1-WHISTLE"); }, 200,
                                    "the whistle is in the panel"))
        << m_player->LastError();

    // The whistle calls the dolphin, which carries the player to the shore.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_SmallIsland::kHintWhistle, "CATCHER_DOLPHIN"));
    ASSERT_TRUE(m_player->Click("CATCHER_DOLPHIN")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_SMALLISLAND_DOLPHIN_CLICK");
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-WHISTLE"));
    ASSERT_TRUE(m_player->Click("CATCHER_DOLPHIN")) << m_player->LastError();
    EXPECT_TRUE(Done(CH1_SmallIsland::kHintWhistle));
    EXPECT_EQ(m_panel->GetHandItem(), L"NOTHING");
    EXPECT_TRUE(m_panel->HasItem(L"CH1-WHISTLE")) << "the whistle is kept";
    EXPECT_TRUE(m_panel->HasItem(L"CH1-MEDALLION"));
    // The dolphin leaves 0.75 s later (the shore itself is not entered here).
    Tide::SceneManager* scenes = m_game->app().GetSceneManager();
    ASSERT_TRUE(m_player->WaitTicks(50));
    EXPECT_EQ(scenes->GetCountdown(), -1) << "no change before the dolphin has come";
    ASSERT_TRUE(m_player->WaitUntil([&] { return scenes->GetPendingSceneId() == "CH1-Shore"; }, 100,
                                    "the dolphin leaves for the shore"))
        << m_player->LastError();
    for (int id : {40, 41, 42, 43, 44, 45})
        EXPECT_EQ(Tide::GetProfileInt(L"HINT_OBJ_" + std::to_wstring(id), 0), 1) << id;
}

TEST_F(SmallIslandPlay, TheTutorialShowsEachStepOnTheObjectItTeaches) {
    ASSERT_NO_FATAL_FAILURE(StartNewGame());
    ASSERT_NO_FATAL_FAILURE(TakeMedallion());
    ASSERT_TRUE(m_player->Click("yes")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return Question() == nullptr; }, 100, "the question closes"))
        << m_player->LastError();
    CH1_SmallIsland::TutorialListener* teacher = m_scene->GetTutorialListener();
    auto window = [&] { return teacher->GetWindow() != nullptr ? teacher->GetWindow()->GetStep() : -1; };

    // Step 0: only the shovel can be clicked; the skull takes no clicks meanwhile.
    EXPECT_EQ(window(), 0);
    EXPECT_FALSE(m_button->IsMouseEnabled());
    ASSERT_TRUE(m_player->Click("CATHCER_ISLAND")) << m_player->LastError();
    EXPECT_NE(MessageKey(), L"BB_CH1_SMALLISLAND_ISLAND_CLICK") << "the blocker keeps the island's click";
    ASSERT_TRUE(m_player->Click("inv_CH1-SPADE-WITH-SHELL_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(TakeFromWindow(L"CH1-SPADE-WITH-SHELL"));
    EXPECT_TRUE(Tide::Tutorial::IsStepDisabled(0));

    // Step 1: the spider of the panel.
    ASSERT_TRUE(m_player->WaitUntil([&] { return window() == 1; }, 100, "step 1")) << m_player->LastError();
    EXPECT_EQ(teacher->GetFirstArrow()->GetTarget(), m_panel->GetSpider());
    ASSERT_TRUE(m_player->MoveTo("panel")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsOpen(); }, 80, "the panel opens"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->Click("spider")) << m_player->LastError();
    EXPECT_TRUE(Tide::Tutorial::IsStepDisabled(1));

    // Step 2: the way into the shovel close-up; step 3 inside it, on the stone.
    ASSERT_TRUE(m_player->WaitUntil([&] { return window() == 2; }, 100, "step 2")) << m_player->LastError();
    EXPECT_EQ(teacher->GetBlocker()->GetLifted(), m_scene->FindObject("CATCHER_SHOVELCU"));
    ASSERT_TRUE(m_player->Click("CATCHER_SHOVELCU")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return window() == 3; }, 100, "step 3")) << m_player->LastError();
    ASSERT_NE(m_scene->GetCurrentCloseUp(), nullptr);
    EXPECT_EQ(teacher->GetBlocker()->GetLifted(), m_scene->GetCurrentCloseUp()->FindObject("CATCHER_STONE"));
    ASSERT_NE(teacher->GetSecondArrow(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-SPADE-WITH-SHELL"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_STONE")) << m_player->LastError();
    EXPECT_TRUE(Tide::Tutorial::IsStepDisabled(3));
    ASSERT_NO_FATAL_FAILURE(TakeFromWindow(L"CH1-SPADE"));

    // Step 4: the sand; step 5: the way into the search.
    ASSERT_TRUE(m_player->WaitUntil([&] { return window() == 4; }, 200, "step 4")) << m_player->LastError();
    EXPECT_EQ(teacher->GetBlocker()->GetLifted(), m_scene->FindObject("CATCHER_SAND"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-SPADE"));
    ASSERT_TRUE(m_player->Click("CATCHER_SAND")) << m_player->LastError();
    EXPECT_TRUE(Tide::Tutorial::IsStepDisabled(4));
    EXPECT_EQ(teacher->GetWindow(), nullptr);
    ASSERT_TRUE(m_player->WaitUntil([&] { return window() == 5; }, 1000, "step 5")) << m_player->LastError();
    EXPECT_EQ(teacher->GetBlocker()->GetLifted(), m_scene->FindObject("CATCHER_HO"));
    EXPECT_FALSE(m_button->IsMouseEnabled());
}
