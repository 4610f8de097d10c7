// The dam's control box in the started game on the sample tree, played with real mouse events: the
// three parts put into the locked box (an empty hand, the flat battery and another item only talk),
// the lid opening on the board, pieces dragged into the slots, dropped beside them and taken back, the
// start button before and after the circuits are closed, the win and the way back to the dam, and a
// second visit that sends the player back at once. Then every saved state entered again, the reset
// button and the skip, and the whole game played from the locked box by the shared play.
#include "content/chapter1/CH1_Dam_MiniGame.h"

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_Dam_MiniGameGamePartDragger.h"
#include "content/chapter1/CH1_Dam_MiniGameWayPoint.h"
#include "framework/AnimSprite.h"
#include "framework/TextML.h"
#include "hints/HintSystem.h"
#include "hud/HintPanelBtn.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MgToolButtonExt.h"
#include "scenes/SceneManager.h"
#include "tests/support/DamGamePlay.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using testsupport::DamGamePlayer;
using Tide::CH1_Dam_MiniGame;

namespace {

constexpr const wchar_t* kUncharged = L"CH1-UNCHARGED-BATTERY";
constexpr const wchar_t* kDamStone = L"CH1-STONE";

class DamMiniGamePlay : public testsupport::SampleTreeTest {
protected:
    void SetUp() override { ASSERT_TRUE(TreeWritten()); }
    void TearDown() override {
        m_box.reset();
        m_game.reset();
    }

    // Starts the game with `items`, lets `prepare` write the box's saved state and enters the box.
    void Start(const std::vector<std::wstring>& items, const std::function<void()>& prepare = {}) {
        m_game = std::make_unique<testsupport::ScriptedVelkorGame>(TreePath(), "dam-box", m_home.path());
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        SetItems(items);
        if (prepare) prepare();
        Tide::SetProfileString(Tide::kCurrentSceneKey, L"CH1-DamMG");
        m_game->app().EnterCurrentScene(nullptr);
        ASSERT_NE(m_game->WaitForScene(nullptr), nullptr);
        m_box = std::make_unique<DamGamePlayer>(*m_game);
        ASSERT_NO_FATAL_FAILURE(m_box->Attach());
    }
    static void SetItems(const std::vector<std::wstring>& items) {
        for (size_t i = 0; i < items.size(); ++i)
            Tide::SetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), items[i]);
        Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", int(items.size()));
    }
    // Leaves the box for `sceneId` from code and comes back with the saved state `prepare` writes
    // meanwhile (the box is not on screen while it is written).
    void EnterAgain(const std::function<void()>& prepare) {
        const Tide::QuenScene* before = m_game->CurrentScene();
        m_box.reset();
        Tide::ChangeScene("CH1-Dam", 0.0f);
        const Tide::QuenScene* dam = m_game->WaitForScene(before);
        ASSERT_NE(dam, nullptr);
        ASSERT_TRUE(m_game->WaitForScreenFades());
        ClearBox();
        if (prepare) prepare();
        Tide::ChangeScene(CH1_Dam_MiniGame::kSceneId, 0.0f);
        ASSERT_NE(m_game->WaitForScene(dam), nullptr);
        m_box = std::make_unique<DamGamePlayer>(*m_game);
        ASSERT_NO_FATAL_FAILURE(m_box->Attach());
    }
    // Forgets everything the box saved.
    static void ClearBox() {
        for (const wchar_t* key :
             {L"GAME_STATE", L"IS_BATTERY_IN_DAM_MG_PLACED", L"IS_POWERUNIT_IN_DAM_MG_PLACED",
              L"IS_CLEM_IN_DAM_MG_PLACED", L"IS_GAME_WIN_WAIT_BUTTON_CLICK", L"Is_Skip_This_MG___ACHIEVE"})
            Tide::SetProfileInt(std::wstring(L"CH1-DamMG_") + key,
                                key == std::wstring(L"GAME_STATE") ? 2 : 0);
        for (int c = 0; c < 6; ++c)
            for (int s = 0; s < 6; ++s)
                Tide::SetProfileInt(L"CH1-DamMG_" + CH1_Dam_MiniGame::SlotKey(c, s), 0);
        for (int k = 0; k < 4; ++k)
            Tide::SetProfileInt(L"CH1-DamMG_" + CH1_Dam_MiniGame::StockKey(k),
                                CH1_Dam_MiniGame::InitialStock()[size_t(k)]);
    }

    CH1_Dam_MiniGame& Box() { return m_box->Scene(); }
    testsupport::ScriptedPlayer& Player() { return m_box->Player(); }
    static int Saved(const std::wstring& key, int fallback = -1) {
        return Tide::GetProfileInt(L"CH1-DamMG_" + key, fallback);
    }
    static bool SavedFlag(const std::wstring& key) { return Tide::GetProfileBool(L"CH1-DamMG_" + key, false); }
    static std::wstring MessageKey() {
        Tide::HoMsg* line = Tide::HoMsg::GetCurrent();
        return line != nullptr && line->GetText() != nullptr ? line->GetText()->GetTextId() : L"";
    }
    int Alpha(const char* name) {
        Tide::BaseGameObj* obj = Box().FindObject(name);
        return obj != nullptr ? obj->GetColor().a : -1;
    }
    bool Done(int id) { return m_game->app().GetHintSystem()->IsDone(id); }
    // Which circuits are lit, "1" or "0" each.
    std::string Lamps() {
        std::string out;
        for (const CH1_Dam_MiniGame::Circuit& circuit : Box().GetCircuits())
            out += circuit.lit ? '1' : '0';
        return out;
    }
    std::string Stocks() {
        std::string out;
        for (CH1_Dam_MiniGame::GamePartDragger* stock : Box().GetStocks())
            out += std::to_string(stock->GetStock());
        return out;
    }
    CH1_Dam_MiniGame::WayPoint* Slot(int c, int s) { return Box().GetCircuits()[size_t(c)].slots[size_t(s)]; }
    void WaitHandBack() {
        ASSERT_TRUE(Player().WaitUntil(
            [&] { return m_box->Panel().GetHandItem() == L"NOTHING" && m_box->Panel().IsIdle(); }, 300,
            "the item is back in the panel"))
            << Player().LastError();
    }

    testsupport::TempDir m_home;
    std::unique_ptr<testsupport::ScriptedVelkorGame> m_game;
    std::unique_ptr<DamGamePlayer> m_box;
};

} // namespace

TEST_F(DamMiniGamePlay, ThePartsOpenTheBoxThePiecesCloseTheCircuitsAndTheStartButtonWinsIt) {
    ASSERT_NO_FATAL_FAILURE(Start({CH1_Dam_MiniGame::kBattery, CH1_Dam_MiniGame::kClamp,
                                   CH1_Dam_MiniGame::kPowerUnit, kUncharged, kDamStone}));
    EXPECT_EQ(Box().GetGameState(), CH1_Dam_MiniGame::kLocked);
    ASSERT_NE(Box().GetApplyObj(), nullptr);
    EXPECT_EQ(Saved(CH1_Dam_MiniGame::SlotKey(2, 3)), 0) << "the locked box saves its board";
    EXPECT_EQ(Saved(CH1_Dam_MiniGame::StockKey(1)), 3);

    // An empty hand, the flat battery and a stone only talk; the items go back.
    ASSERT_TRUE(Player().Click("apply")) << Player().LastError();
    EXPECT_EQ(MessageKey(), L"bb_there_is_an_item_missing_here");
    ASSERT_NO_FATAL_FAILURE(m_box->Hold(kUncharged));
    ASSERT_TRUE(Player().Click("apply")) << Player().LastError();
    EXPECT_EQ(MessageKey(), CH1_Dam_MiniGame::kUnchargedText);
    ASSERT_NO_FATAL_FAILURE(WaitHandBack());
    ASSERT_NO_FATAL_FAILURE(m_box->Hold(kDamStone));
    ASSERT_TRUE(Player().Click("apply")) << Player().LastError();
    EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
    ASSERT_NO_FATAL_FAILURE(WaitHandBack());
    EXPECT_TRUE(m_box->Panel().HasItem(kUncharged));
    EXPECT_TRUE(m_box->Panel().HasItem(kDamStone));

    // The power unit first: it settles in its place; the dam learns of it.
    ASSERT_NO_FATAL_FAILURE(m_box->PutIn(CH1_Dam_MiniGame::kPowerUnit));
    EXPECT_TRUE(Tide::GetProfileBool(CH1_Dam_MiniGame::kPowerUnitPlacedKey, false));
    EXPECT_TRUE(Tide::GetProfileBool(L"CH1-DamMG_IS_POWERUNIT_IN_DAM_MG_PLACED", false));
    EXPECT_TRUE(Done(CH1_Dam_MiniGame::kHintPowerUnit));
    ASSERT_TRUE(Player().WaitUntil([&] { return Alpha("CH1-DamMG_power-unit-02_f") == 255; }, 150,
                                   "the power unit settles"))
        << Player().LastError();
    EXPECT_EQ(Alpha("CH1-DamMG_power-unit-01_f"), 0);
    EXPECT_EQ(Box().GetGameState(), CH1_Dam_MiniGame::kLocked);
    ASSERT_NE(Box().GetApplyObj(), nullptr) << "two parts are still missing";

    ASSERT_NO_FATAL_FAILURE(m_box->PutIn(CH1_Dam_MiniGame::kBattery));
    EXPECT_TRUE(Done(CH1_Dam_MiniGame::kHintBattery));
    EXPECT_TRUE(SavedFlag(L"IS_BATTERY_IN_DAM_MG_PLACED"));
    EXPECT_EQ(Saved(L"GAME_STATE", 2), 2);

    // The clamp, the last part: the box opens.
    ASSERT_NO_FATAL_FAILURE(m_box->PutIn(CH1_Dam_MiniGame::kClamp));
    EXPECT_TRUE(Done(CH1_Dam_MiniGame::kHintClamp));
    EXPECT_EQ(Box().GetGameState(), CH1_Dam_MiniGame::kPlaying);
    EXPECT_EQ(Saved(L"GAME_STATE"), 0);
    ASSERT_NO_FATAL_FAILURE(m_box->WaitBoxOpen());
    EXPECT_EQ(Box().GetApplyObj(), nullptr);
    for (const char* lid : {"CH1-DamMG_cover-01_f", "CH1-DamMG_cover-02_f", "CH1-DamMG_cover-03_f"})
        EXPECT_EQ(Alpha(lid), 0) << lid;
    EXPECT_EQ(Stocks(), "2331");
    EXPECT_EQ(Lamps(), "110000") << "the first two circuits are closed from the start";
    EXPECT_EQ(Box().GetCircuits()[0].lamp->GetParent(), Box().GetMasterLamp())
        << "a lit lamp flickers with the master";

    // Pressed with empty slots: the line says so, nothing else happens.
    ASSERT_NO_FATAL_FAILURE(m_box->PressStart());
    // The message line speaks its lines in turn.
    EXPECT_TRUE(Player().WaitUntil([&] { return MessageKey() == CH1_Dam_MiniGame::kNotInsertedText; }, 600, "the line"))
        << Player().LastError();
    EXPECT_EQ(Box().GetGameState(), CH1_Dam_MiniGame::kPlaying);

    // A piece dropped beside every slot flies back; the stock keeps it.
    ASSERT_NO_FATAL_FAILURE(m_box->DropOutside(3));
    EXPECT_EQ(Stocks(), "2331");
    EXPECT_EQ(Box().StockOfKind(3)->GetStockPicture()->GetColor().a, 255);

    // A wrong piece leaves its circuit dark and is taken back by a click.
    ASSERT_NO_FATAL_FAILURE(m_box->DragPiece(1, 3, 2));
    EXPECT_EQ(Slot(3, 2)->GetPiece(), 1);
    EXPECT_EQ(Stocks(), "1331");
    EXPECT_EQ(Lamps(), "110000");
    EXPECT_EQ(Saved(CH1_Dam_MiniGame::SlotKey(3, 2)), 1);
    EXPECT_EQ(Saved(CH1_Dam_MiniGame::StockKey(0)), 1);
    ASSERT_NO_FATAL_FAILURE(m_box->TakeBack(3, 2));
    EXPECT_EQ(Slot(3, 2)->GetPiece(), 0);
    EXPECT_EQ(Stocks(), "2331");
    EXPECT_EQ(Saved(CH1_Dam_MiniGame::SlotKey(3, 2)), 0);

    // The single piece of kind 4 closes circuit 2; its empty stock hides and takes no mouse.
    ASSERT_NO_FATAL_FAILURE(m_box->DragPiece(4, 2, 3));
    EXPECT_EQ(Lamps(), "111000");
    EXPECT_EQ(Stocks(), "2330");
    EXPECT_FALSE(Box().StockOfKind(4)->IsMouseEnabled());
    ASSERT_TRUE(Player().WaitTicks(40));
    EXPECT_EQ(Box().StockOfKind(4)->GetStockPicture()->GetColor().a, 0);

    ASSERT_NO_FATAL_FAILURE(m_box->DragPiece(3, 3, 2));
    ASSERT_NO_FATAL_FAILURE(m_box->DragPiece(3, 4, 2));
    EXPECT_EQ(Lamps(), "111110");
    // Every slot filled, one wrong: the other line.
    ASSERT_NO_FATAL_FAILURE(m_box->DragPiece(2, 5, 2));
    EXPECT_EQ(Lamps(), "111110");
    ASSERT_NO_FATAL_FAILURE(m_box->PressStart());
    // The message line speaks its lines in turn.
    EXPECT_TRUE(Player().WaitUntil([&] { return MessageKey() == CH1_Dam_MiniGame::kNotCompleteText; }, 600, "the line"))
        << Player().LastError();
    EXPECT_FALSE(Done(CH1_Dam_MiniGame::kHintStartPressed));
    // Taking circuit 3's piece back darkens circuit 5's feed as well.
    ASSERT_NO_FATAL_FAILURE(m_box->TakeBack(5, 2));
    ASSERT_NO_FATAL_FAILURE(m_box->TakeBack(3, 2));
    EXPECT_EQ(Lamps(), "111010");
    ASSERT_NO_FATAL_FAILURE(m_box->DragPiece(3, 3, 2));
    ASSERT_NO_FATAL_FAILURE(m_box->DragPiece(3, 5, 2));

    // Closed: the button waits, nothing else takes the mouse.
    EXPECT_EQ(Lamps(), "111111");
    EXPECT_EQ(Stocks(), "2300");
    EXPECT_TRUE(SavedFlag(L"IS_GAME_WIN_WAIT_BUTTON_CLICK"));
    for (CH1_Dam_MiniGame::GamePartDragger* stock : Box().GetStocks())
        EXPECT_FALSE(stock->IsMouseEnabled());
    EXPECT_FALSE(Slot(5, 2)->IsMouseEnabled());

    ASSERT_NO_FATAL_FAILURE(m_box->PressStart());
    EXPECT_TRUE(Done(CH1_Dam_MiniGame::kHintStartPressed));
    ASSERT_TRUE(Player().WaitUntil([&] { return Box().GetGameState() == CH1_Dam_MiniGame::kSolved; }, 100,
                                   "the game is won"))
        << Player().LastError();
    EXPECT_EQ(Saved(L"GAME_STATE"), 1);
    EXPECT_TRUE(Done(CH1_Dam_MiniGame::kHintWon));
    ASSERT_NO_FATAL_FAILURE(m_box->WaitForTheDam());

    // A second visit shows the closed board and sends the player back.
    Tide::ChangeScene(CH1_Dam_MiniGame::kSceneId, 0.0f);
    const Tide::QuenScene* dam = m_game->CurrentScene();
    ASSERT_NE(m_game->WaitForScene(dam), nullptr);
    auto* again = dynamic_cast<CH1_Dam_MiniGame*>(m_game->CurrentScene());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetGuiLevel(), 1) << "the won box takes no input";
    bool lit = true;
    for (const CH1_Dam_MiniGame::Circuit& circuit : again->GetCircuits())
        lit = lit && circuit.lit;
    EXPECT_TRUE(lit) << "the board shows closed";
    ASSERT_NE(m_game->WaitForScene(again), nullptr);
    EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), "CH1-Dam");
}

TEST_F(DamMiniGamePlay, SavedStatesRebuildTheBoxAndResetAndSkipWork) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    struct Row {
        const char* name;
        std::function<void()> prepare;
        // Locked rows: the lid, the battery, the power unit in place, the clamp.
        bool locked;
        int battery, powerUnit, clamp;
        // Open rows: lamps and stocks.
        const char* lamps;
        const char* stocks;
        bool boardTakesMouse;
    };
    auto set = [](const std::wstring& key, int value) { Tide::SetProfileInt(L"CH1-DamMG_" + key, value); };
    auto flag = [](const std::wstring& key) { Tide::SetProfileBool(L"CH1-DamMG_" + key, true); };
    const std::vector<Row> rows = {
        {"battery and power unit in",
         [&] {
             flag(L"IS_BATTERY_IN_DAM_MG_PLACED");
             flag(L"IS_POWERUNIT_IN_DAM_MG_PLACED");
         },
         true, 255, 255, 0, "", "", false},
        {"open, circuit 2 closed and a wrong piece in circuit 3",
         [&] {
             set(L"GAME_STATE", 0);
             set(CH1_Dam_MiniGame::SlotKey(2, 3), 4);
             set(CH1_Dam_MiniGame::SlotKey(3, 2), 1);
             set(CH1_Dam_MiniGame::SlotKey(4, 2), 9); // names no piece: the slot stays empty
             set(CH1_Dam_MiniGame::StockKey(0), 1);
             set(CH1_Dam_MiniGame::StockKey(3), 0);
         },
         false, 0, 0, 0, "111000", "1330", true},
        {"open, closed and waiting for the button",
         [&] {
             set(L"GAME_STATE", 0);
             for (const testsupport::DamMove& move : testsupport::kDamSolution)
                 set(CH1_Dam_MiniGame::SlotKey(move.circuit, move.slot), move.kind);
             set(CH1_Dam_MiniGame::StockKey(2), 0);
             set(CH1_Dam_MiniGame::StockKey(3), 0);
             flag(L"IS_GAME_WIN_WAIT_BUTTON_CLICK");
         },
         false, 0, 0, 0, "111111", "2300", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NO_FATAL_FAILURE(EnterAgain(row.prepare));
        ASSERT_TRUE(Player().WaitTicks(60));
        EXPECT_EQ(Box().GetGameState(), row.locked ? CH1_Dam_MiniGame::kLocked : CH1_Dam_MiniGame::kPlaying);
        EXPECT_EQ(Box().GetApplyObj() != nullptr, row.locked);
        EXPECT_EQ(Box().GetStartButton()->IsMouseEnabled(), !row.locked);
        EXPECT_EQ(Alpha("CH1-DamMG_cover-01_f"), row.locked ? 255 : 0);
        if (row.locked) {
            EXPECT_EQ(Alpha("CH1-DamMG_battery_f"), row.battery);
            EXPECT_EQ(Alpha("CH1-DamMG_power-unit-02_f"), row.powerUnit);
            EXPECT_EQ(Alpha("CH1-DamMG_power-unit-01_f"), 0);
            EXPECT_EQ(Alpha("CH1-DamMG_clem-02_f"), row.clamp);
            EXPECT_EQ(Lamps(), "000000");
            continue;
        }
        EXPECT_EQ(Lamps(), row.lamps);
        EXPECT_EQ(Stocks(), row.stocks);
        EXPECT_EQ(Box().StockOfKind(2)->IsMouseEnabled(), row.boardTakesMouse);
        EXPECT_FALSE(Slot(0, 0)->IsMouseEnabled()) << "fixed slots never take the mouse";
        if (!row.boardTakesMouse) continue;
        // The reset button: the free slots empty, the stocks full, the open circuits dark.
        ASSERT_TRUE(Player().Click("reset")) << Player().LastError();
        ASSERT_TRUE(Player().WaitUntil([&] { return Box().GetGuiLevel() == 0 && !Box().HasDelayedGuiLevel(); },
                                       100, "the reset is over"))
            << Player().LastError();
        EXPECT_EQ(Lamps(), "110000");
        EXPECT_EQ(Stocks(), "2331");
        EXPECT_EQ(Slot(2, 3)->GetPiece(), 0);
        EXPECT_EQ(Saved(CH1_Dam_MiniGame::SlotKey(2, 3)), 0);
        EXPECT_EQ(Saved(CH1_Dam_MiniGame::StockKey(3)), 1);
        EXPECT_FALSE(SavedFlag(L"IS_GAME_WIN_WAIT_BUTTON_CLICK"));
    }

    // Skip: the board fills itself, the start button presses itself and the game is won.
    {
        SCOPED_TRACE("skip");
        ASSERT_NO_FATAL_FAILURE(EnterAgain([&] {
            set(L"GAME_STATE", 0);
            Tide::SetProfileInt(L"CH1-DamMG_HINT_PANEL_BTN_STATE", Tide::HintPanelBtn::kReady);
            Tide::SetProfileFloat(L"CH1-DamMG_HINT_PANEL_BTN_FILL", 360.0f);
        }));
        ASSERT_TRUE(Player().WaitTicks(40));
        ASSERT_TRUE(Player().Click("skull")) << Player().LastError();
        EXPECT_EQ(Saved(L"GAME_STATE"), 1) << "a skip solves the game at once";
        EXPECT_TRUE(Box().IsSkipped());
        EXPECT_TRUE(SavedFlag(L"Is_Skip_This_MG___ACHIEVE"));
        ASSERT_TRUE(
            Player().WaitUntil([&] { return Lamps() == "111111" && Box().GetStartButton()->IsBusy(); }, 150,
                               "the board fills and the button goes down"))
            << Player().LastError();
        EXPECT_TRUE(SavedFlag(L"IS_GAME_WIN_WAIT_BUTTON_CLICK"));
        EXPECT_EQ(Saved(CH1_Dam_MiniGame::SlotKey(4, 2)), 3);
        EXPECT_EQ(Stocks(), "2300");
        ASSERT_NO_FATAL_FAILURE(m_box->WaitForTheDam());
        EXPECT_TRUE(Done(CH1_Dam_MiniGame::kHintStartPressed));
        EXPECT_TRUE(Done(CH1_Dam_MiniGame::kHintWon));
    }
}
