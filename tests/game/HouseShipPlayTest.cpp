// The house ship played with real mouse events on the sample tree, from the state in which the player
// arrives from the shore (the ladder and the fisherman's heart in the inventory) to the way to the
// dam and back: the ladder, the album with its pearls, heart, clasp, narrated story, map (the map
// button's first unlock and its tutorial step) and clamp, the box with the uncharged battery, the
// windmill fitted with the battery; then, with the shaft the dam gives (the test writes it into the
// inventory, as the dam's pick-up would), the shaft, the lever's charging and the charged battery.
// After every step the hint button is pressed and must point at the node where the next action is.
#include "content/chapter1/Chapter1_HouseShip.h"
#include "content/chapter1/Chapter1_HouseShipTDelegater.h"
#include "content/chapter1/Chapter1_HouseShipTutorialListener.h"

#include "app/MusicDuckLevel.h"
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
#include "hud/JournalSystem.h"
#include "hud/MapScene.h"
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
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;
using Tide::Chapter1_HouseShip;
using Tide::HintPanelBtn;

namespace {

constexpr const char* kAlbumCu = Chapter1_HouseShip::kAlbumCloseUp;
constexpr const char* kWindmillCu = Chapter1_HouseShip::kWindmillCloseUp;
constexpr const char* kBoxCu = Chapter1_HouseShip::kBoxCloseUp;

class HouseShipPlay : public testsupport::SampleTreeTest {
protected:
    void SetUp() override { ASSERT_TRUE(TreeWritten()); }
    void TearDown() override {
        m_player.reset();
        m_game.reset();
        Tide::Tutorial::ClearActiveSteps();
    }

    // The player arrives from the shore: the ladder and the heart held, the earlier tutorial steps
    // behind, the journal found, the travel step started at the shore, a charged hint button.
    void ArriveFromTheShore() {
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "house-ship-play", m_home.path());
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        const std::vector<std::wstring> items = {L"CH1-MEDALLION", L"CH1-LADDER", L"CH1-HEART"};
        Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", int(items.size()));
        for (size_t i = 0; i < items.size(); ++i) {
            Tide::SetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), items[i]);
            Tide::SetProfileInt(L"INVENTORY_ITEM_COUNTQQ_" + items[i], 1);
        }
        Tide::SetProfileInt(L"HINT_PANEL_BTN_STATE", HintPanelBtn::kReady);
        Tide::SetProfileFloat(L"HINT_PANEL_BTN_FILL", 360.0f);
        Tide::SetProfileBool(L"IS_DLG_SHOWED_TUTORIAL", true);
        for (int step = 0; step <= 6; ++step)
            Tide::Tutorial::DisableStep(step);
        Tide::SetProfileInt(L"isTransitTutorialShowed", 1);
        Tide::SetProfileBool(L"VELKOR_JOURNAL_ENABLED", true);
        Tide::SetProfileInt(L"IS_JOURNAL_INITIALIZED", 1);
        // What the island and the shore have done.
        for (int id : {40, 41, 42, 43, 44, 45, 100, 101, 102, 103, 104, 105})
            Tide::SetProfileInt(L"HINT_OBJ_" + std::to_wstring(id), 1);
        Tide::SetProfileString(Tide::kCurrentSceneKey, L"CH1-HouseShip");
        m_game->app().EnterCurrentScene(nullptr);
        ASSERT_NO_FATAL_FAILURE(Arrive(nullptr));
    }
    void Arrive(const Tide::QuenScene* from) {
        m_player.reset();
        m_scene = dynamic_cast<Chapter1_HouseShip*>(m_game->WaitForScene(from));
        ASSERT_NE(m_scene, nullptr) << "the ship's own class plays it";
        m_panel = dynamic_cast<Tide::InventoryPanel*>(m_scene->GetInventoryPanel());
        ASSERT_NE(m_panel, nullptr);
        m_button = dynamic_cast<HintPanelBtn*>(m_scene->GetHintButton());
        ASSERT_NE(m_button, nullptr);
        m_player = std::make_unique<ScriptedPlayer>(
            m_game->app(), *m_scene, [this](const std::string& name) -> Tide::BaseGameObj* {
                if (name == "skull") return m_button;
                if (name == "compass") return m_scene->GetHud().mapButton;
                if (name == "map exit") return OpenMap() != nullptr ? OpenMap()->GetExitLight() : nullptr;
                if (name == "story") {
                    Tide::CutSceneMonolog* story = m_scene->GetMonolog().Get();
                    return story != nullptr ? story->GetSkipArea() : nullptr;
                }
                if (name == "close-up exit") {
                    Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
                    return closeUp != nullptr ? closeUp->GetCloseButton() : nullptr;
                }
                return testsupport::findInKeyScene(*m_scene, *m_panel, name);
            });
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
        ASSERT_TRUE(m_game->WaitForScreenFades());
    }

    Tide::HintSystem& Hints() { return *m_game->app().GetHintSystem(); }
    bool Done(int id) { return Hints().IsDone(id); }
    bool Saved(const wchar_t* key) {
        return Tide::GetProfileBool(std::wstring(L"CH1-HouseShip_") + key, false);
    }
    Tide::MapScene* OpenMap() {
        for (Tide::BaseGameObj* obj : m_scene->GetGuiLevelObjects(Tide::MapScene::kGuiLevel))
            if (auto* map = dynamic_cast<Tide::MapScene*>(obj); map != nullptr && !map->IsRemoved())
                return map;
        return nullptr;
    }
    static std::wstring MessageKey() {
        Tide::HoMsg* line = Tide::HoMsg::GetCurrent();
        return line != nullptr && line->GetText() != nullptr ? line->GetText()->GetTextId() : L"";
    }
    static bool Inside(Tide::BaseGameObj* obj, Tide::FPoint p) {
        return obj != nullptr && p.x >= obj->GetX() - obj->GetWidth() / 2 &&
               p.x <= obj->GetX() + obj->GetWidth() / 2 && p.y >= obj->GetY() - obj->GetHeight() / 2 &&
               p.y <= obj->GetY() + obj->GetHeight() / 2;
    }
    static Tide::FPoint CloseUpPoint(int id) {
        Tide::FPoint p{0.0f, 0.0f};
        for (const Tide::HintRecord& row : Tide::AllHintRecords())
            if (row.id == id && !row.closeUpPoints.empty())
                p = {row.closeUpPoints[0].x, row.closeUpPoints[0].y};
        return p;
    }
    static std::wstring SceneOf(int id) {
        for (const Tide::HintRecord& row : Tide::AllHintRecords())
            if (row.id == id) return row.scene;
        return L"";
    }
    // Asks where the hint points: with a charged skull by a real click on it (the sparkles' target),
    // otherwise by the same question the skull asks the scene, since a full recharge takes the
    // better part of a minute of play.
    Tide::FPoint AskHint() {
        if (m_button->GetState() == HintPanelBtn::kReady) {
            EXPECT_TRUE(m_player->Click("skull")) << m_player->LastError();
            if (m_button->GetHintEffect() == nullptr) return {-1.0f, -1.0f};
            ++m_skullPresses;
            return m_button->GetHintEffect()->GetTarget();
        }
        bool handled = false;
        Tide::FPoint point{-1.0f, -1.0f};
        m_scene->OnHintRequest(handled, point);
        EXPECT_TRUE(handled);
        return point;
    }
    // The hint must be `id`, pointing on `node` (a scene name, or "shelf:<name>" in the open
    // close-up, where the row's close-up point counts).
    void ExpectHint(int id, const std::string& node) {
        const Tide::FPoint target = AskHint();
        EXPECT_EQ(Hints().GetCurrentHintId(), id) << "before " << node;
        Tide::BaseGameObj* on = testsupport::findInKeyScene(*m_scene, *m_panel, node);
        ASSERT_NE(on, nullptr) << node;
        const Tide::FPoint at = node.rfind("shelf:", 0) == 0 ? CloseUpPoint(id) : target;
        if (node.rfind("shelf:", 0) == 0) EXPECT_FLOAT_EQ(target.x, at.x) << node;
        EXPECT_TRUE(Inside(on, at)) << node << " does not hold the hint point " << at.x << ", " << at.y;
    }
    // Nothing is left here: the hint points at the way to the dam, for an action of the dam.
    void ExpectHintToTheDam() {
        const Tide::FPoint target = AskHint();
        EXPECT_EQ(SceneOf(Hints().GetCurrentHintId()), L"CH1-Dam");
        EXPECT_TRUE(Inside(m_scene->FindObject("CATCHER_GO_DAM"), target)) << target.x << ", " << target.y;
    }

    void Open(const char* way, const char* closeUp) {
        ASSERT_TRUE(m_player->Click(way)) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil(
            [&] {
                return m_scene->GetCurrentCloseUp() != nullptr && m_scene->GetCurrentCloseUpName() == closeUp;
            },
            100, std::string("the close-up ") + closeUp + " opens"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->WaitTicks(30));
    }
    void WaitClosed() {
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUp() == nullptr; }, 150,
                                        "the close-up closes"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->WaitTicks(30));
    }
    // A new item: its window is clicked away (when it shows one) and the item lands in the panel.
    void Receive(const std::wstring& id) {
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
    // Clicks the story's lines away until it closes: each line waits for its clicks.
    void ReadTheStory() {
        ASSERT_TRUE(m_scene->GetMonolog()) << "the album tells its story";
        for (int click = 0; click < 40 && m_scene->GetMonolog(); ++click) {
            ASSERT_TRUE(m_player->WaitTicks(60));
            if (m_scene->GetMonolog()) ASSERT_TRUE(m_player->Click("story")) << m_player->LastError();
        }
        ASSERT_TRUE(m_player->WaitUntil([&] { return !m_scene->GetMonolog(); }, 300, "the story ends"))
            << m_player->LastError();
    }

    testsupport::TempDir m_home;
    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;
    Chapter1_HouseShip* m_scene = nullptr;
    Tide::InventoryPanel* m_panel = nullptr;
    HintPanelBtn* m_button = nullptr;
    int m_skullPresses = 0;
};

} // namespace

TEST_F(HouseShipPlay, FromTheShoresArrivalOverTheDamToTheChargedBattery) {
    ASSERT_NO_FATAL_FAILURE(ArriveFromTheShore());

    // ---- The ladder ----
    ASSERT_NO_FATAL_FAILURE(ExpectHint(89, "ADD_LADDER"));
    EXPECT_EQ(m_skullPresses, 1) << "the charged skull was pressed";
    EXPECT_NE(m_button->GetState(), HintPanelBtn::kReady) << "a hint here spends the charge";
    ASSERT_TRUE(m_player->Click("ADD_LADDER")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_C1_HOUSESHIP_ADD_LADDER");
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-HEART"));
    ASSERT_TRUE(m_player->Click("ADD_LADDER")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
    EXPECT_FALSE(Saved(L"isLadderAdded"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-LADDER"));
    ASSERT_TRUE(m_player->Click("ADD_LADDER")) << m_player->LastError();
    EXPECT_TRUE(Saved(L"isLadderAdded"));
    EXPECT_TRUE(Done(89));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(L"CH1-LADDER"));
    EXPECT_TRUE(m_scene->FindCatcher("ADD_LADDER")->IsDisabled());
    EXPECT_FALSE(m_scene->FindCatcher("BOX_CU")->IsDisabled());

    // ---- The album: the pearls first (the lowest action left) ----
    ASSERT_NO_FATAL_FAILURE(ExpectHint(98, "ALBUM_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("ALBUM_CU", kAlbumCu));
    EXPECT_EQ(MessageKey(), L"BB_C1_HOUSESHIP_ALBUM_CU_OPEN");
    EXPECT_TRUE(m_scene->GetCurrentCloseUp()->FindCatcher("ALBUM")->IsDisabled())
        << "the album waits for the pearls";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(98, "shelf:inv_CH1-PEARLS_o"));
    ASSERT_TRUE(m_player->Click("shelf:inv_CH1-PEARLS_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-PEARLS"));
    EXPECT_TRUE(Saved(L"IS_PEARL_TAKEN"));
    EXPECT_TRUE(Done(98));

    // The heart unlocks the clasp; an empty hand only hears that something is missing.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(94, "shelf:ALBUM"));
    ASSERT_TRUE(m_player->Click("shelf:ALBUM")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_C1_HOUSESHIP_ADD_MEDALLION_ALBUM_CU");
    EXPECT_FALSE(Saved(L"IS_MEDALLION_ADDED"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-HEART"));
    ASSERT_TRUE(m_player->Click("shelf:ALBUM")) << m_player->LastError();
    EXPECT_TRUE(Saved(L"IS_MEDALLION_ADDED"));
    EXPECT_TRUE(Done(94));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(L"CH1-HEART"));

    // The clasp, then the album with its story; the page turns by itself after the third line.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(95, "shelf:ALBUM"));
    ASSERT_TRUE(m_player->Click("shelf:ALBUM")) << m_player->LastError();
    EXPECT_TRUE(Saved(L"IS_SNAP_OPEN"));
    EXPECT_FALSE(Saved(L"IS_ALBUM_OPEN"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(95, "shelf:ALBUM"));
    ASSERT_TRUE(m_player->Click("shelf:ALBUM")) << m_player->LastError();
    EXPECT_TRUE(Saved(L"IS_ALBUM_OPEN"));
    EXPECT_FALSE(Saved(L"IS_SECOND_PAGE_OPEN"));
    EXPECT_EQ(Tide::GetMusicDuckLevel(), 20);
    ASSERT_NO_FATAL_FAILURE(ReadTheStory());
    EXPECT_TRUE(Saved(L"IS_SECOND_PAGE_OPEN")) << "the story turned the page";
    EXPECT_TRUE(Done(95));
    EXPECT_EQ(Tide::GetMusicDuckLevel(), 0);
    EXPECT_NE(Tide::JournalSystem::GetNoteState(Chapter1_HouseShip::kNoteAlbum), 0);
    ASSERT_TRUE(m_player->WaitTicks(60));

    // The map unlocks the compass and its tutorial step, which lets only the compass through.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(96, "shelf:MAP"));
    EXPECT_EQ(Tide::GetProfileInt(L"IS_MAP_BTN_INIT", 0), 0);
    ASSERT_TRUE(m_player->Click("shelf:MAP")) << m_player->LastError();
    EXPECT_TRUE(Saved(L"IS_MAP_TAKEN"));
    EXPECT_TRUE(Done(96));
    EXPECT_EQ(Tide::GetProfileInt(L"IS_MAP_BTN_INIT", 0), 1);
    EXPECT_TRUE(Tide::Tutorial::IsStepActive(Chapter1_HouseShip::kMapTutorialStep));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    ASSERT_TRUE(m_player->Click("shelf:CLAMP")) << m_player->LastError();
    EXPECT_FALSE(Saved(L"IS_CLAMP_TAKEN")) << "the step's blocker keeps the clamp's click";
    ASSERT_TRUE(m_player->WaitTicks(60));
    ASSERT_TRUE(m_player->Click("compass")) << m_player->LastError();
    EXPECT_TRUE(Tide::Tutorial::IsStepDisabled(Chapter1_HouseShip::kMapTutorialStep));
    EXPECT_EQ(m_scene->GetTutorialListener()->GetWindow(), nullptr);
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMap() != nullptr; }, 60, "the map opens"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(60));
    ASSERT_TRUE(m_player->Click("map exit")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMap() == nullptr && m_scene->GetGuiLevel() == 0; }, 200,
                                    "the map closes"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(30));

    // The clamp; closing the album files the clamp's note.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(97, "shelf:CLAMP"));
    ASSERT_TRUE(m_player->Click("shelf:CLAMP")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-CLAMP"));
    EXPECT_TRUE(Saved(L"IS_CLAMP_TAKEN"));
    EXPECT_TRUE(Done(97));
    EXPECT_EQ(Tide::JournalSystem::GetNoteState(Chapter1_HouseShip::kNoteClamp), 0);
    ASSERT_TRUE(m_player->Click("shelf:CLOSE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_NE(Tide::JournalSystem::GetNoteState(Chapter1_HouseShip::kNoteClamp), 0);
    EXPECT_TRUE(m_scene->FindCatcher("ALBUM_CU")->IsDisabled());

    // ---- The box on the roof ----
    ASSERT_NO_FATAL_FAILURE(ExpectHint(99, "BOX_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("BOX_CU", kBoxCu));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(99, "shelf:inv_CH1-UNCHARGED-BATTERY_o"));
    ASSERT_TRUE(m_player->Click("shelf:inv_CH1-UNCHARGED-BATTERY_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-UNCHARGED-BATTERY"));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Saved(L"isTakeBattery"));
    EXPECT_TRUE(Done(99));
    EXPECT_TRUE(m_scene->FindCatcher("BOX_CU")->IsDisabled());

    // ---- The windmill takes the battery; the shaft is still missing ----
    ASSERT_NO_FATAL_FAILURE(ExpectHint(90, "WINDMILL_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("WINDMILL_CU", kWindmillCu));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(90, "shelf:ADD_ITEMS"));
    ASSERT_TRUE(m_player->Click("shelf:ADD_ITEMS")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_C1_HOUSESHIP_ADD_ITEM_WINDMILL_CU");
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-UNCHARGED-BATTERY"));
    ASSERT_TRUE(m_player->Click("shelf:ADD_ITEMS")) << m_player->LastError();
    EXPECT_TRUE(Saved(L"IS_UNCHARGED-BATTERY_ADDED"));
    EXPECT_TRUE(Done(90));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_TRUE(m_player->Click("shelf:ADD_ITEMS")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_C1_HOUSESHIP_ADD_SHAFT_ITEM_WINDMILL_CU");
    EXPECT_TRUE(m_scene->GetCurrentCloseUp()->FindCatcher("LEVER")->IsDisabled());
    ASSERT_TRUE(m_player->Click("close-up exit")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitClosed());

    // ---- To the dam for the shaft, and back ----
    ASSERT_NO_FATAL_FAILURE(ExpectHintToTheDam());
    const Tide::QuenScene* ship = m_scene;
    ASSERT_TRUE(m_player->Click("CATCHER_GO_DAM")) << m_player->LastError();
    m_player.reset();
    Tide::QuenScene* dam = m_game->WaitForScene(ship);
    ASSERT_NE(dam, nullptr);
    EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), "CH1-Dam");
    m_game->Frames(40);
    const int count = Tide::GetProfileInt(L"INVENTORY_ITEMS_COUNT", 0);
    Tide::SetProfileString(L"INVENTORY_POS_" + std::to_wstring(count), L"CH1-SHAFT");
    Tide::SetProfileInt(L"INVENTORY_ITEM_COUNTQQ_CH1-SHAFT", 1);
    Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", count + 1);
    Tide::ChangeScene("CH1-HouseShip", 0.0f);
    ASSERT_NO_FATAL_FAILURE(Arrive(dam));
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsIdle() && m_panel->HasItem(L"CH1-SHAFT"); }, 200,
                                    "the shaft is in the panel"))
        << m_player->LastError();
    EXPECT_FALSE(Tide::Tutorial::IsAnyStepActive()) << "the map step was done";

    // ---- The shaft, the lever's charging and the charged battery ----
    ASSERT_NO_FATAL_FAILURE(ExpectHint(91, "WINDMILL_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("WINDMILL_CU", kWindmillCu));
    EXPECT_EQ(MessageKey(), L"BB_C1_HOUSESHIP_WINDMILL_CU_OPEN");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(91, "shelf:ADD_ITEMS"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-SHAFT"));
    ASSERT_TRUE(m_player->Click("shelf:ADD_ITEMS")) << m_player->LastError();
    EXPECT_TRUE(Saved(L"IS_SHAFT_ADDED"));
    EXPECT_TRUE(Done(91));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(L"CH1-SHAFT"));
    EXPECT_TRUE(m_scene->GetCurrentCloseUp()->FindCatcher("ADD_ITEMS")->IsDisabled());

    ASSERT_NO_FATAL_FAILURE(ExpectHint(92, "shelf:LEVER"));
    ASSERT_TRUE(m_player->Click("shelf:LEVER")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the charging holds the input";
    EXPECT_FALSE(Saved(L"IS_LEVER_TURNED")) << "nothing is saved before the charge is complete";
    ASSERT_TRUE(m_player->WaitUntil([&] { return Saved(L"IS_LEVER_TURNED"); }, 700, "the battery charges"))
        << m_player->LastError();
    EXPECT_TRUE(Done(92));
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, 300, "the input comes back"))
        << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_C1_HOUSESHIP_WINDMILL_CU_CHARGE_COMLATE");

    ASSERT_NO_FATAL_FAILURE(ExpectHint(93, "shelf:BUTTERY"));
    ASSERT_TRUE(m_player->Click("shelf:BUTTERY")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-BATTERY"));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Saved(L"IS_BUTTERY_TAKEN"));
    EXPECT_TRUE(Done(93));
    EXPECT_TRUE(m_scene->FindCatcher("WINDMILL_CU")->IsDisabled());

    // ---- Everything of the ship is done: on to the dam ----
    ASSERT_NO_FATAL_FAILURE(ExpectHintToTheDam());
    for (int id = 89; id <= 99; ++id)
        EXPECT_EQ(Tide::GetProfileInt(L"HINT_OBJ_" + std::to_wstring(id), 0), 1) << id;
    for (const wchar_t* kept : {L"CH1-MEDALLION", L"CH1-PEARLS", L"CH1-CLAMP", L"CH1-BATTERY"})
        EXPECT_TRUE(m_panel->HasItem(kept)) << std::string(kept, kept + wcslen(kept));
    for (const wchar_t* used : {L"CH1-LADDER", L"CH1-HEART", L"CH1-UNCHARGED-BATTERY", L"CH1-SHAFT"})
        EXPECT_FALSE(m_panel->HasItem(used)) << std::string(used, used + wcslen(used));
    const std::vector<int> notes = Tide::JournalSystem::GetAddedNotes();
    EXPECT_NE(std::find(notes.begin(), notes.end(), Chapter1_HouseShip::kNoteAlbum), notes.end());
    EXPECT_NE(std::find(notes.begin(), notes.end(), Chapter1_HouseShip::kNoteClamp), notes.end());
    const Tide::QuenScene* last = m_scene;
    ASSERT_TRUE(m_player->Click("CATCHER_GO_DAM")) << m_player->LastError();
    m_player.reset();
    ASSERT_NE(m_game->WaitForScene(last), nullptr);
    EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), "CH1-Dam");
}
