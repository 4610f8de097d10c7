// The shore played with real mouse events on the sample tree, from the moment the dolphin brings the
// player from the small island: the arrival, the journal and the shell in the puddle, the memory on
// the radio, the cover and the battery, the fisherman's talk and his heart, and the way up to the
// house ship. After every step the hint button is pressed and must point at the object where the next
// action really is. A later visit with the stone and the stick opens the box for the ladder, and with
// the tutorial on, step 6 lets only the way to the house ship through.
#include "content/chapter1/Chapter1_Shore.h"
#include "content/chapter1/Chapter1_ShoreTutorialListener.h"

#include "app/core/CommonHelpers.h"
#include "app/core/GameNames.h"
#include "app/core/NamedValueStore.h"
#include "hints/HintRecords.h"
#include "hints/HintSystem.h"
#include "hud/AchievementsCongratulation.h"
#include "hud/HintPanelBtn.h"
#include "hud/HintParticleEffect.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "hud/JournalSystem.h"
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

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>

using Tide::Chapter1_Shore;
using Tide::HintPanelBtn;
using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;

namespace {

class ShorePlay : public testsupport::SampleTreeTest {
protected:
    void SetUp() override { ASSERT_TRUE(TreeWritten()); }
    void TearDown() override {
        m_player.reset();
        m_game.reset();
        Tide::Tutorial::ClearActiveSteps();
    }

    // The profile of a player the dolphin has just brought from the island: its actions done, the
    // medallion and the whistle held, the tutorial answered with no unless `tutorial`.
    void ArriveFromTheIsland(bool tutorial, std::initializer_list<const wchar_t*> extraItems = {}) {
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "shore-play", m_home.path());
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        Tide::SetProfileInt(L"HINT_PANEL_BTN_STATE", HintPanelBtn::kReady);
        Tide::SetProfileFloat(L"HINT_PANEL_BTN_FILL", 360.0f);
        Tide::SetProfileBool(L"IS_DLG_SHOWED_TUTORIAL", true);
        if (!tutorial) {
            Tide::SetProfileBool(L"TUTORIAL_SKIPPED", true);
            Tide::SetProfileInt(L"TUTORIAL_SKIPED", 1);
            Tide::Tutorial::SkipTutorial();
        }
        for (int step = 0; step <= 5; ++step)
            Tide::Tutorial::DisableStep(step);
        for (int id : {40, 41, 42, 43, 44, 45})
            Tide::SetProfileInt(L"HINT_OBJ_" + std::to_wstring(id), 1);
        Tide::SetProfileBool(L"CH1-SmallIsland_isMedallionTaken", true);
        Tide::SetProfileInt(L"CH1-SmallIsland_shovelState", 3);
        Tide::SetProfileInt(L"CH1-SmallIsland-HO_complete_no_object_name", 1);
        int count = 0;
        for (const wchar_t* item : {L"CH1-MEDALLION", L"CH1-WHISTLE"})
            Tide::SetProfileString(L"INVENTORY_POS_" + std::to_wstring(count++), item);
        for (const wchar_t* item : extraItems)
            Tide::SetProfileString(L"INVENTORY_POS_" + std::to_wstring(count++), item);
        for (const wchar_t* item : {L"CH1-MEDALLION", L"CH1-WHISTLE"})
            Tide::SetProfileInt(std::wstring(L"INVENTORY_ITEM_COUNTQQ_") + item, 1);
        for (const wchar_t* item : extraItems)
            Tide::SetProfileInt(std::wstring(L"INVENTORY_ITEM_COUNTQQ_") + item, 1);
        Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", count);
        Tide::SetProfileString(Tide::kCurrentSceneKey, L"CH1-Shore");
    }
    void Enter() {
        m_game->app().EnterCurrentScene(nullptr);
        m_scene = dynamic_cast<Chapter1_Shore*>(m_game->WaitForScene(nullptr));
        ASSERT_NE(m_scene, nullptr) << "the shore's own class plays it";
        m_panel = dynamic_cast<Tide::InventoryPanel*>(m_scene->GetInventoryPanel());
        ASSERT_NE(m_panel, nullptr);
        m_button = dynamic_cast<HintPanelBtn*>(m_scene->GetHintButton());
        ASSERT_NE(m_button, nullptr);
        m_player = std::make_unique<ScriptedPlayer>(
            m_game->app(), *m_scene, [this](const std::string& name) -> Tide::BaseGameObj* {
                if (name == "skull") return m_button;
                if (name == "monolog") return m_scene->GetMonolog().Get();
                return testsupport::findInKeyScene(*m_scene, *m_panel, name);
            });
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
        ASSERT_TRUE(m_game->WaitForScreenFades());
    }
    // The first entry counted earns the dolphins' friendship: its pop-up is clicked away.
    void DismissCongratulation() {
        auto popup = [&]() -> Tide::AchievementsCongratulation* {
            for (Tide::BaseGameObj* obj : m_scene->GetGuiLevelObjects(1))
                if (auto* found = dynamic_cast<Tide::AchievementsCongratulation*>(obj); found && !found->IsRemoved())
                    return found;
            return nullptr;
        };
        ASSERT_TRUE(m_player->WaitUntil([&] { return popup() != nullptr; }, 400, "the achievement's pop-up"))
            << m_player->LastError();
        EXPECT_EQ(popup()->GetCounter(), Chapter1_Shore::kDolphinAchievement);
        ASSERT_TRUE(m_player->WaitTicks(60));
        m_game->ClickAtWindow(300, 300);
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0 && popup() == nullptr; }, 100,
                                        "the pop-up closes"))
            << m_player->LastError();
    }

    Tide::HintSystem& Hints() { return *m_game->app().GetHintSystem(); }
    bool Done(int id) { return Hints().IsDone(id); }
    static bool Saved(const wchar_t* key) { return Tide::GetProfileBool(std::wstring(L"CH1-Shore_") + key, false); }
    bool Answers(const char* catcher) {
        Tide::MotionCatcher* c = m_scene->FindCatcher(catcher);
        return c != nullptr && !c->IsDisabled();
    }
    static bool Inside(Tide::BaseGameObj* obj, Tide::FPoint p) {
        return obj != nullptr && p.x >= obj->GetX() - obj->GetWidth() / 2 && p.x <= obj->GetX() + obj->GetWidth() / 2 &&
               p.y >= obj->GetY() - obj->GetHeight() / 2 && p.y <= obj->GetY() + obj->GetHeight() / 2;
    }
    static bool NoteAdded(int note) {
        const std::vector<int> notes = Tide::JournalSystem::GetAddedNotes();
        return std::find(notes.begin(), notes.end(), note) != notes.end();
    }
    // The hint service's close-up point of the action.
    static Tide::FPoint HintPointOfCloseUp(int id) {
        Tide::FPoint p{0.0f, 0.0f};
        for (const Tide::HintRecord& row : Tide::AllHintRecords())
            if (row.id == id && !row.closeUpPoints.empty()) p = {row.closeUpPoints[0].x, row.closeUpPoints[0].y};
        return p;
    }

    // The hint must be `id` (-1: any hint toward another scene) at a point on `node` (a name of the
    // scene, or "shelf:<name>" in the open close-up). A charged skull is pressed and the sparkles must
    // fly there; a skull still recharging from the last press (it takes far longer than a step here)
    // is not waited for: the hint service is asked the question the skull asks.
    void ExpectHint(int id, const std::string& node) {
        Tide::BaseGameObj* target = testsupport::findInKeyScene(*m_scene, *m_panel, node);
        ASSERT_NE(target, nullptr) << node;
        const bool inCloseUp = node.rfind("shelf:", 0) == 0;
        Tide::FPoint at{0.0f, 0.0f};
        if (m_button->GetState() == HintPanelBtn::kReady) {
            ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
            ASSERT_NE(m_button->GetHintEffect(), nullptr) << node;
            at = m_button->GetHintEffect()->GetTarget();
        } else {
            bool otherLocation = false;
            ASSERT_TRUE(Hints().FindHint(m_scene->GetCurrentCloseUpName(), m_panel, L"CH1-Shore", at, otherLocation))
                << node;
            EXPECT_EQ(otherLocation, id < 0) << node;
        }
        if (id >= 0) EXPECT_EQ(Hints().GetCurrentHintId(), id) << "before " << node;
        const Tide::FPoint local = inCloseUp ? HintPointOfCloseUp(id) : at;
        EXPECT_TRUE(Inside(target, local)) << node << " does not hold the hint point " << local.x << ", "
                                           << local.y;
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
    void Open(const char* catcher, const char* closeUp) {
        ASSERT_TRUE(m_player->Click(catcher)) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUpName() == closeUp; }, 100,
                                        std::string("the close-up ") + closeUp + " opens"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->WaitTicks(30));
    }
    void WaitClosed() {
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUp() == nullptr; }, 150,
                                        "the close-up closes"))
            << m_player->LastError();
    }
    void WaitMonologGone(const char* what) {
        ASSERT_TRUE(m_player->WaitUntil([&] { return !m_scene->GetMonolog(); }, 3000, what)) << m_player->LastError();
    }

    testsupport::TempDir m_home;
    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;
    Chapter1_Shore* m_scene = nullptr;
    Tide::InventoryPanel* m_panel = nullptr;
    HintPanelBtn* m_button = nullptr;
};

} // namespace

TEST_F(ShorePlay, FromTheArrivalUpTheGangwayToTheHouseShip) {
    ASSERT_NO_FATAL_FAILURE(ArriveFromTheIsland(false));
    ASSERT_NO_FATAL_FAILURE(Enter());

    // The arrival: the dolphin's movie with the world hidden, then the shore.
    ASSERT_TRUE(m_scene->GetMonolog());
    EXPECT_TRUE(m_scene->hideWorld);
    ASSERT_NO_FATAL_FAILURE(WaitMonologGone("the arrival ends with its movie"));
    EXPECT_FALSE(m_scene->hideWorld);
    ASSERT_NO_FATAL_FAILURE(DismissCongratulation());
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);

    // The puddle: the journal, then the shell.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_Shore::kHintJournal, "PUDDLE_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("PUDDLE_CU", "CH1-Shore-PuddleCU"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_Shore::kHintJournal, "shelf:CATHCER_NOTE"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_NOTE")) << m_player->LastError();
    EXPECT_TRUE(Saved(L"IS_NOTE_TAKEN"));
    EXPECT_TRUE(Done(Chapter1_Shore::kHintJournal));
    EXPECT_TRUE(Tide::GetProfileBool(L"VELKOR_JOURNAL_ENABLED", false));
    EXPECT_EQ(Tide::GetProfileInt(L"IS_JOURNAL_INITIALIZED", 0), 1) << "the journal button is revealed";
    EXPECT_TRUE(NoteAdded(0));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), "CH1-Shore-PuddleCU") << "the shell is still there";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_Shore::kHintShell, "shelf:inv_CH1-SHELL_o"));
    ASSERT_TRUE(m_player->Click("shelf:inv_CH1-SHELL_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(TakeFromWindow(L"CH1-SHELL"));
    EXPECT_TRUE(Saved(L"IS_SHELL_TAKEN"));
    EXPECT_TRUE(Done(Chapter1_Shore::kHintShell));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("PUDDLE_CU"));
    EXPECT_TRUE(Saved(L"Is_show_bbt_take"));

    // The radio's memory, skipped: the second note; the emptied puddle does not open again.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_Shore::kHintHeart, "FISHERMAN_CLICK"));
    ASSERT_TRUE(m_player->Click("RADIO_VIDEO")) << m_player->LastError();
    ASSERT_TRUE(m_scene->GetMonolog());
    EXPECT_EQ(m_scene->GetMonolog().Get()->GetId(), Chapter1_Shore::kMemoryMonolog);
    EXPECT_TRUE(Saved(L"IS_CHILD_MEMORI_MOVI_PLAED"));
    EXPECT_FALSE(Answers("RADIO_VIDEO"));
    ASSERT_TRUE(m_player->WaitTicks(60));
    ASSERT_TRUE(m_player->Click("monolog")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitMonologGone("the memory is skipped"));
    EXPECT_TRUE(NoteAdded(1));
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_EQ(m_scene->GetCurrentCloseUp(), nullptr);

    // The radio: two clicks open the cover, then the battery.
    ASSERT_NO_FATAL_FAILURE(Open("RADIO_CU", "CH1-Shore-RadioCU"));
    ASSERT_TRUE(m_player->Click("shelf:inv_CH1-UNCHARGED-BATTERY_o")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(20));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-UNCHARGED-BATTERY")) << "the cover keeps the battery";
    EXPECT_TRUE(Saved(L"IS_FIRST_CLICK")) << "that click opened the first latch";
    EXPECT_FALSE(Saved(L"IS_COVER_OPENED"));
    ASSERT_TRUE(m_player->Click("shelf:OPEN_COVER")) << m_player->LastError();
    EXPECT_TRUE(Saved(L"IS_COVER_OPENED"));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, 150, "the input comes back"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->Click("shelf:inv_CH1-UNCHARGED-BATTERY_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(TakeFromWindow(L"CH1-UNCHARGED-BATTERY"));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("RADIO_CU"));

    // The fisherman's talk, then his heart.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_Shore::kHintHeart, "FISHERMAN_CLICK"));
    ASSERT_TRUE(m_player->Click("FISHERMAN_CLICK")) << m_player->LastError();
    ASSERT_TRUE(m_scene->GetMonolog());
    EXPECT_EQ(m_scene->GetMonolog().Get()->GetId(), Chapter1_Shore::kTalkMonolog);
    EXPECT_TRUE(Saved(L"IS_FIRST_TALK_PLAED"));
    EXPECT_TRUE(Saved(L"IS_SECOND_TALK_PLAED"));
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            if (m_scene->GetMonolog()) m_player->Click("monolog");
            return !m_scene->GetMonolog() && Answers("TAKE_HEART");
        },
        4000, "the talk ends and the heart is offered"))
        << m_player->LastError();
    EXPECT_FALSE(Answers("FISHERMAN_CLICK"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_Shore::kHintHeart, "TAKE_HEART"));
    ASSERT_TRUE(m_player->Click("TAKE_HEART")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(TakeFromWindow(L"CH1-HEART"));
    EXPECT_TRUE(Done(Chapter1_Shore::kHintHeart));
    EXPECT_TRUE(Saved(L"IS_HEART_TAKEN"));
    ASSERT_TRUE(m_player->WaitUntil([&] { return Answers("FISHERMAN_CLICK_AFTER_HEART"); }, 500,
                                    "the fisherman has one more line"))
        << m_player->LastError();
    // The tutorial was skipped: no way shown.
    EXPECT_FALSE(Tide::Tutorial::IsStepActive(Chapter1_Shore::kTravelStep));
    EXPECT_EQ(Tide::GetProfileInt(L"isTransitTutorialShowed", 0), 0);

    // Nothing is left here that the player can do: the sparkles fly to the way to the house ship.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(-1, "SHIP_HOUSE"));
    const Tide::QuenScene* shore = m_scene;
    ASSERT_TRUE(m_player->Click("SHIP_HOUSE")) << m_player->LastError();
    m_player.reset();
    ASSERT_NE(m_game->WaitForScene(shore), nullptr);
    EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), "CH1-HouseShip");
    for (const wchar_t* item : {L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-SHELL", L"CH1-UNCHARGED-BATTERY", L"CH1-HEART"}) {
        bool held = false;
        for (int i = 0; i < Tide::GetProfileInt(L"INVENTORY_ITEMS_COUNT", 0); ++i)
            held = held || Tide::GetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), L"") == item;
        EXPECT_TRUE(held) << Tide::WStringToString(item);
    }
    for (int id : {100, 104, 105})
        EXPECT_EQ(Tide::GetProfileInt(L"HINT_OBJ_" + std::to_wstring(id), 0), 1) << id;
    for (int id : {101, 102, 103})
        EXPECT_EQ(Tide::GetProfileInt(L"HINT_OBJ_" + std::to_wstring(id), 0), 0) << id;
}

TEST_F(ShorePlay, ALaterVisitWithTheStoneAndTheStickGetsTheLadder) {
    ASSERT_NO_FATAL_FAILURE(ArriveFromTheIsland(false, {L"CH1-STONE", L"CH1-STICK"}));
    for (const wchar_t* key : {L"IS_DELPHI_MOVIE_PLAIED", L"MapLockIsland", L"IS_NOTE_TAKEN", L"IS_SHELL_TAKEN",
                               L"IS_FIRST_TALK_PLAED", L"IS_SECOND_TALK_PLAED", L"IS_HEART_TAKEN"})
        Tide::SetProfileBool(std::wstring(L"CH1-Shore_") + key, true);
    for (int id : {100, 104, 105})
        Tide::SetProfileInt(L"HINT_OBJ_" + std::to_wstring(id), 1);
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_NO_FATAL_FAILURE(DismissCongratulation());

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_Shore::kHintStone, "BOX_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("BOX_CU", "CH1-Shore-BoxCU"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_Shore::kHintStone, "shelf:ADD_STONE"));
    // The stick before the stone is refused and kept.
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-STICK"));
    ASSERT_TRUE(m_player->Click("shelf:ADD_STONE")) << m_player->LastError();
    EXPECT_FALSE(Saved(L"IS_STONE_ADDED"));
    EXPECT_FALSE(Saved(L"IS_STICK_USED"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(m_panel->HasItem(L"CH1-STICK"));

    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-STONE"));
    ASSERT_TRUE(m_player->Click("shelf:ADD_STONE")) << m_player->LastError();
    EXPECT_TRUE(Saved(L"IS_STONE_ADDED"));
    EXPECT_TRUE(Done(Chapter1_Shore::kHintStone));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(L"CH1-STONE")) << "the stone is used up";

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_Shore::kHintStick, "shelf:USE_STICK"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-STICK"));
    ASSERT_TRUE(m_player->Click("shelf:USE_STICK")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the lid is levered without interruption";
    EXPECT_FALSE(Saved(L"IS_STICK_USED"));
    ASSERT_TRUE(m_player->WaitUntil([&] { return Saved(L"IS_STICK_USED"); }, 500, "the lid is levered open"))
        << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    EXPECT_TRUE(Done(Chapter1_Shore::kHintStick));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(L"CH1-STICK")) << "the stick is used up";

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_Shore::kHintLadder, "shelf:TAKE_LADDER"));
    ASSERT_TRUE(m_player->Click("shelf:TAKE_LADDER")) << m_player->LastError();
    EXPECT_TRUE(Saved(L"IS_LADDER_TAKEN"));
    EXPECT_TRUE(Done(Chapter1_Shore::kHintLadder));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("BOX_CU"));
    ASSERT_NO_FATAL_FAILURE(TakeFromWindow(L"CH1-LADDER"));
}

TEST_F(ShorePlay, WithTheTutorialOnTheHeartShowsTheWayAndOnlyTheWayAnswers) {
    ASSERT_NO_FATAL_FAILURE(ArriveFromTheIsland(true));
    for (const wchar_t* key : {L"IS_DELPHI_MOVIE_PLAIED", L"MapLockIsland", L"IS_FIRST_TALK_PLAED",
                               L"IS_SECOND_TALK_PLAED"})
        Tide::SetProfileBool(std::wstring(L"CH1-Shore_") + key, true);
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_NO_FATAL_FAILURE(DismissCongratulation());
    EXPECT_FALSE(Tide::Tutorial::IsStepActive(Chapter1_Shore::kTravelStep));
    ASSERT_TRUE(m_player->Click("TAKE_HEART")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(TakeFromWindow(L"CH1-HEART"));
    // The window of the heart closed: step 6 shows the gangway.
    ASSERT_TRUE(m_player->WaitUntil([&] { return Tide::Tutorial::IsStepActive(Chapter1_Shore::kTravelStep); }, 100,
                                    "step 6 starts"))
        << m_player->LastError();
    EXPECT_EQ(Tide::GetProfileInt(L"isTransitTutorialShowed", 0), 1);
    Chapter1_Shore::TutorialListener* teacher = m_scene->GetTutorialListener();
    ASSERT_NE(teacher->GetBlocker(), nullptr);
    EXPECT_EQ(teacher->GetBlocker()->GetLifted(), m_scene->FindObject("SHIP_HOUSE"));
    EXPECT_FALSE(m_button->IsMouseEnabled());
    // The stones say nothing through the blocker.
    ASSERT_TRUE(m_player->Click("STOWNS_CLICK")) << m_player->LastError();
    EXPECT_GT(teacher->GetBlocker()->GetPresses(), 0);
    const Tide::QuenScene* shore = m_scene;
    ASSERT_TRUE(m_player->Click("SHIP_HOUSE")) << m_player->LastError();
    m_player.reset();
    ASSERT_NE(m_game->WaitForScene(shore), nullptr);
    EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), "CH1-HouseShip");
}
