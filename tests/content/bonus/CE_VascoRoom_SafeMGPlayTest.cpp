// The safe in Vasco's room in one started game on the sample tree, in the bonus chapter's save slot,
// played with real mouse events: from locked, the paper laid on it, the dial turned through the kept
// turns, the painting's slide, the chips exchanged by the exchanges computed from the saved board (a
// visit left half-way entered again exactly), the door, the lever and the crown piece taken in one go,
// the kraken's cut-scene started once and the way to the fortress. Every saved state entered again,
// damaged saved values; the dial's turns, misses and presses of another button; reset and skip in both
// locks.
#include "content/bonus/CE_VascoRoom_SafeMG.h"
#include "content/bonus/CE_VascoRoom_SafeMGApplyObj.h"
#include "content/bonus/CE_VascoRoom_SafeMGBigObj.h"
#include "content/bonus/CE_VascoRoom_SafeMGChip.h"
#include "content/bonus/CE_VascoRoom_SafeMGHandelSafe.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "hud/HintPanelBtn.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "scenes/HintButtonBase.h"
#include "scenes/MiniGameSceneBaseButton.h"
#include "scenes/SceneManager.h"
#include "tests/support/SuiteScenePlay.h"
#include "tests/support/VascoSafePlay.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <string>
#include <vector>

using Safe = Tide::CE_VascoRoom_SafeMG;

namespace {

std::vector<int> StartingBoard() {
    std::vector<int> cells(Safe::kChips);
    std::iota(cells.begin(), cells.end(), 0);
    Safe::ScrambleBoard(cells);
    return cells;
}

class VascoSafePlay : public testsupport::SuiteScenePlay<VascoSafePlay, Tide::MiniGameSceneBase> {
protected:
    friend class testsupport::SuiteGame<VascoSafePlay>;
    static constexpr const char* kGameTag = "vasco-safe";
    void SetUp() override {
        SuiteScenePlay::SetUp();
        m_closePopUpsOnEntry = true; // an earlier win's achievement may greet the player first
    }

    // Enters the safe in the bonus chapter's save slot, emptied, after `write` stored the saved state.
    Safe* EnterSafe(const std::function<void()>& write = {}) {
        return Enter<Safe>(Safe::kSceneId, [&] {
            Tide::SetSaveSlot(1);
            Tide::ResetCurrentProfile();
            if (write) write();
        });
    }
    // Leaves and enters the safe again with what the visit saved.
    Safe* Again() { return Enter<Safe>(Safe::kSceneId); }
    Safe* safe() { return dynamic_cast<Safe*>(m_scene); }

    static void SetState(int state) { Tide::SetProfileInt(L"CE-VascoRoom-SafeMG_GAME_STATE", state); }
    static int SavedState() { return Tide::GetProfileInt(L"CE-VascoRoom-SafeMG_GAME_STATE", -1); }
    static void ReadySkip() {
        Tide::SetProfileInt(L"CE-VascoRoom-SafeMG_HINT_PANEL_BTN_STATE", Tide::HintPanelBtn::kReady);
        Tide::SetProfileFloat(L"CE-VascoRoom-SafeMG_HINT_PANEL_BTN_FILL", 360.0f);
    }
    static void SaveBoard(const std::vector<int>& cells,
                          const std::vector<std::pair<int, int>>& places = {}) {
        for (size_t i = 0; i < cells.size(); ++i) {
            Tide::SetProfileInt(L"CE-VascoRoom-SafeMG_" + Safe::ChipKey("FISHKA_POS_ID", int(i)), cells[i]);
            if (i < places.size()) {
                Tide::SetProfileInt(L"CE-VascoRoom-SafeMG_" + Safe::ChipKey("FISHKA_POS_X", int(i)),
                                    places[i].first);
                Tide::SetProfileInt(L"CE-VascoRoom-SafeMG_" + Safe::ChipKey("FISHKA_POS_Y", int(i)),
                                    places[i].second);
            }
        }
    }
    static std::vector<int> SavedBoard() {
        std::vector<int> cells;
        for (int i = 0; i < Safe::kChips; ++i)
            cells.push_back(
                Tide::GetProfileInt(L"CE-VascoRoom-SafeMG_" + Safe::ChipKey("FISHKA_POS_ID", i), -1));
        return cells;
    }
    static bool Flag(const wchar_t* key) { return Tide::GetProfileBool(key, false); }

    Tide::BaseGameObj* Find(const std::string& name) override {
        if (Safe* s = safe())
            if (Tide::BaseGameObj* part = testsupport::FindSafePart(*s, name)) return part;
        return SuiteScenePlay::Find(name);
    }
    int Alpha(const char* name) {
        Tide::BaseGameObj* obj = m_scene->FindObject(name);
        return obj != nullptr ? obj->GetColor().a : -1;
    }
    bool MouseOn(const char* name) {
        Tide::BaseGameObj* obj = m_scene->FindObject(name);
        return obj != nullptr && obj->IsMouseEnabled();
    }
    bool ChipsTakeClicks() {
        for (const auto* chip : safe()->GetChips())
            if (chip == nullptr || !chip->IsMouseEnabled()) return false;
        return true;
    }
    int ChipsAlpha() {
        const auto& chips = safe()->GetChips();
        return chips.empty() || chips[0] == nullptr ? -1 : chips[0]->GetColor().a;
    }
    void Turn(const testsupport::DialTurn& turn, int button = 0) {
        ASSERT_TRUE(testsupport::TurnDial(*m_player, *safe(), turn, button)) << m_player->LastError();
    }
    void Swap(int a, int b) {
        ASSERT_TRUE(m_player->Click("chip:" + std::to_string(a))) << m_player->LastError();
        ASSERT_TRUE(m_player->Click("chip:" + std::to_string(b))) << m_player->LastError();
    }
    // Waits for the item window of an item just taken and clicks it away, as a player does.
    void CloseItemWindow() {
        ASSERT_TRUE(m_player->WaitUntil(
            [&] { return m_panel->GetWindow() != nullptr && m_panel->GetWindow()->IsReady(); }, 300,
            "the item window shows"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->Click("window")) << m_player->LastError();
    }
    void WaitInput(const char* what) {
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, 500, what))
            << m_player->LastError();
    }
    // The lit figure's name, or empty when all four are dark (waiting out their fades). A name, not
    // the constant's address: two copies of one literal need not share it.
    std::string LitFigure() {
        EXPECT_TRUE(m_player->WaitTicks(30));
        std::string lit;
        for (const char* figure : Safe::kCodeFigures)
            if (Alpha(figure) == 255) {
                EXPECT_EQ(lit, "") << "only one figure is lit";
                lit = figure;
            }
        return lit;
    }
};

// ---- The whole game ----

TEST_F(VascoSafePlay, TheSafeIsOpenedFromLockedAndTheKrakenLeadsToTheFortressOnce) {
    Safe* game = EnterSafe([] { SetItems({Safe::kPaperItem}); });
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->GetGameState(), Safe::kLocked);
    ASSERT_NE(game->GetApplyObj(), nullptr);
    EXPECT_EQ(Alpha(Safe::kCode), 0);
    EXPECT_EQ(ChipsAlpha(), 0);

    // An empty hand is told where to look; the paper unlocks the code lock.
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), Safe::kEmptyHandText);
    EXPECT_EQ(game->GetGameState(), Safe::kLocked);
    ASSERT_NO_FATAL_FAILURE(Apply(Safe::kPaperItem));
    EXPECT_EQ(game->GetGameState(), Safe::kPlaying);
    EXPECT_EQ(SavedState(), 0);
    EXPECT_EQ(game->GetApplyObj(), nullptr);
    EXPECT_TRUE(Done(Safe::kHintPaper));
    EXPECT_FALSE(m_panel->HasItem(Safe::kPaperItem));
    EXPECT_FALSE(ChipsTakeClicks());

    // The kept turns light the figures one after the other.
    const auto& turns = testsupport::SafeCodeTurns();
    for (size_t i = 0; i + 1 < turns.size(); ++i) {
        ASSERT_NO_FATAL_FAILURE(Turn(turns[i]));
        EXPECT_EQ(game->GetDialHistory().size(), i + 1);
        EXPECT_EQ(LitFigure(), Safe::kCodeFigures[i]);
    }
    EXPECT_FALSE(Flag(Safe::kCodeOpenKey));
    ASSERT_NO_FATAL_FAILURE(Turn(turns.back()));
    EXPECT_EQ(game->GetDialHistory().size(), 4u);
    EXPECT_TRUE(Flag(Safe::kCodeOpenKey)) << "the room hears of the open code lock at the fourth figure";
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "no input while the painting slides";
    ASSERT_NO_FATAL_FAILURE(WaitInput("the dial slides out of view"));
    EXPECT_TRUE(Flag(Safe::kOpenSafeKey));
    EXPECT_FLOAT_EQ(game->GetDial()->GetY(), -450.0f);
    EXPECT_EQ(Alpha(Safe::kPicture), 0);
    EXPECT_EQ(ChipsAlpha(), 255);
    EXPECT_TRUE(ChipsTakeClicks());
    EXPECT_EQ(game->GetCells(), StartingBoard());

    // A chip picked twice moves nothing; one exchange is stored with the board.
    ASSERT_NO_FATAL_FAILURE(Swap(1, 1));
    EXPECT_EQ(game->GetCells(), StartingBoard());
    EXPECT_EQ(game->GetClickCount(), 0);
    const auto first = testsupport::SafeChipSwaps(game->GetCells());
    ASSERT_FALSE(first.empty());
    ASSERT_NO_FATAL_FAILURE(Swap(first[0].first, first[0].second));
    EXPECT_EQ(SavedBoard(), game->GetCells());
    std::vector<std::pair<float, float>> places;
    for (const auto* chip : game->GetChips())
        places.emplace_back(chip->GetX(), chip->GetY());

    // Left and entered again: the chips where the click left them, no painting, no dial, the chips
    // taking clicks at once, and the row lights dark until the next click.
    game = Again();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetGameState(), Safe::kPlaying);
    EXPECT_EQ(game->GetCells(), SavedBoard());
    for (size_t i = 0; i < places.size(); ++i) {
        EXPECT_EQ(game->GetChips()[i]->GetX(), float(int(places[i].first))) << i;
        EXPECT_EQ(game->GetChips()[i]->GetY(), float(int(places[i].second))) << i;
    }
    EXPECT_EQ(Alpha(Safe::kPicture), 0);
    EXPECT_FLOAT_EQ(game->GetDial()->GetY(), -450.0f);
    EXPECT_TRUE(ChipsTakeClicks());
    EXPECT_EQ(Alpha(Safe::kGreenLight), 0);

    // The rest of the exchanges computed from the saved board; the lights follow each, and the board
    // one exchange from home is no win.
    const auto swaps = testsupport::SafeChipSwaps(SavedBoard());
    ASSERT_FALSE(swaps.empty());
    const char* lights[3] = {Safe::kGreenLight, Safe::kBlueLight, Safe::kRedLight};
    for (size_t i = 0; i + 1 < swaps.size(); ++i) {
        ASSERT_NO_FATAL_FAILURE(Swap(swaps[i].first, swaps[i].second));
        ASSERT_TRUE(m_player->WaitTicks(35));
        const auto lit = Safe::RowLights(game->GetCells());
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(Alpha(lights[row]), lit[size_t(row)] ? 255 : 0) << "exchange " << i << ", row " << row;
        EXPECT_EQ(game->GetGameState(), Safe::kPlaying);
    }
    ASSERT_NO_FATAL_FAILURE(Swap(swaps.back().first, swaps.back().second));
    EXPECT_EQ(game->GetGameState(), Safe::kHandedBack);
    EXPECT_EQ(SavedState(), 4);
    ASSERT_NO_FATAL_FAILURE(WaitInput("the door opens"));
    EXPECT_EQ(Alpha(Safe::kDoorOpen2), 255);
    EXPECT_EQ(Alpha(Safe::kLeverNode), 255);
    EXPECT_EQ(Alpha(Safe::kCrownNode), 255);
    EXPECT_FALSE(MouseOn(Safe::kCrownNode)) << "the crown piece waits for the lever";

    // The lever first (its landing starts nothing), then the crown piece; the cut-scene starts at the
    // second landing, once.
    ASSERT_TRUE(m_player->Click("lever")) << m_player->LastError();
    EXPECT_TRUE(Flag(Safe::kLeverTakenKey));
    EXPECT_TRUE(Done(Safe::kHintLever));
    EXPECT_TRUE(MouseOn(Safe::kCrownNode));
    EXPECT_EQ(SavedState(), 4);
    ASSERT_NO_FATAL_FAILURE(CloseItemWindow());
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->HasItem(Safe::kLeverItem) && m_panel->IsIdle(); },
                                    300, "the lever lands"))
        << m_player->LastError();
    EXPECT_EQ(game->GetKrakenStarts(), 0);
    ASSERT_TRUE(m_player->Click("crown")) << m_player->LastError();
    EXPECT_TRUE(Flag(Safe::kCrownTakenKey));
    EXPECT_EQ(SavedState(), 1);
    EXPECT_TRUE(Done(Safe::kHintCrown));
    EXPECT_EQ(game->GetKrakenStarts(), 0) << "not before the crown piece lands";
    ASSERT_NO_FATAL_FAILURE(CloseItemWindow());
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_panel->HasItem(Safe::kCrownItem); }, 300, "the crown piece lands"))
        << m_player->LastError();
    EXPECT_EQ(game->GetKrakenStarts(), 1);
    ASSERT_TRUE(game->GetMonolog());
    ASSERT_TRUE(m_player->WaitUntil([&] { return !game->GetMonolog(); }, 3000, "the movie ends the cut-scene"))
        << m_player->LastError();
    EXPECT_EQ(game->GetKrakenStarts(), 1);
    ASSERT_NO_FATAL_FAILURE(WaitBack(Safe::kNextSceneId));
    s_game->Frames(40);
    EXPECT_EQ(s_game->app().GetSceneManager()->GetCurrentSceneId(), Safe::kNextSceneId) << "one change only";
}

// ---- Every saved state entered again ----

TEST_F(VascoSafePlay, EverySavedStateIsEnteredAgainAsItWasLeft) {
    const std::vector<int> played = {0, 1, 9, 7, 8, 5, 6, 3, 4, 2, 10};
    struct Row {
        const char* name;
        std::function<void()> write;
        int state;
        // The chips of a locked safe keep their mouse, under the lock area that takes every click.
        bool apply, painting, code, chipsShown, chipsTakeClicks, lever, crown, crownClicks;
        std::vector<int> board; // empty: not checked
    };
    // clang-format off
    const Row rows[] = {
        {"first visit", [] {}, Safe::kLocked, true, true, false, false, true, false, false, false, {}},
        {"code lock", [] { SetState(0); }, Safe::kPlaying, false, true, true, false, false, false, false, false,
         StartingBoard()},
        {"code lock with only the room's flag",
         [] {
             SetState(0);
             Tide::SetProfileBool(Safe::kCodeOpenKey, true);
         },
         Safe::kPlaying, false, true, true, false, false, false, false, false, {}},
        {"chip lock",
         [&] {
             SetState(0);
             Tide::SetProfileBool(Safe::kOpenSafeKey, true);
             SaveBoard(played);
         },
         Safe::kPlaying, false, false, false, true, true, false, false, false, played},
        {"safe open, nothing taken", [] { SetState(4); }, Safe::kHandedBack, false, false, false, false, false, true,
         true, false, {}},
        {"skipped last time", [] { SetState(3); }, Safe::kHandedBack, false, false, false, false, false, true, true,
         false, {}},
        {"lever taken",
         [] {
             SetState(4);
             Tide::SetProfileBool(Safe::kLeverTakenKey, true);
         },
         Safe::kHandedBack, false, false, false, false, false, false, true, true, {}},
        {"a game state the safe does not have", [] { SetState(7); }, Safe::kLocked, true, true, false, false, true,
         false, false, false, {}},
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Safe* game = EnterSafe(row.write);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->GetGameState(), row.state);
        EXPECT_EQ(SavedState(), row.state);
        EXPECT_EQ(game->GetApplyObj() != nullptr, row.apply);
        EXPECT_EQ(Alpha(Safe::kPicture), row.painting ? 255 : 0);
        EXPECT_EQ(Alpha(Safe::kCode), row.code ? 255 : 0);
        EXPECT_EQ(ChipsAlpha(), row.chipsShown ? 255 : 0);
        EXPECT_EQ(ChipsTakeClicks(), row.chipsTakeClicks);
        EXPECT_EQ(Alpha(Safe::kLeverNode), row.lever ? 255 : 0);
        EXPECT_EQ(Alpha(Safe::kCrownNode), row.crown ? 255 : 0);
        EXPECT_EQ(MouseOn(Safe::kCrownNode), row.crownClicks);
        EXPECT_EQ(Alpha(Safe::kDoorOpen2), row.lever || row.crown ? 255 : 0);
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
        EXPECT_TRUE(game->GetDialHistory().empty());
        if (!row.board.empty()) {
            EXPECT_EQ(game->GetCells(), row.board);
        }
        if (row.chipsShown) {
            EXPECT_FLOAT_EQ(game->GetDial()->GetY(), -450.0f);
        }
        for (const char* light : {Safe::kGreenLight, Safe::kBlueLight, Safe::kRedLight})
            EXPECT_EQ(Alpha(light), 0) << light;
        if (row.apply) {
            // A click where a chip lies reaches the lock area, not the chip.
            const auto* chip = game->GetChips()[3];
            int x = 0, y = 0;
            ASSERT_TRUE(m_player->SceneToWindow(chip->GetX(), chip->GetY(), false, x, y));
            m_player->ClickAtWindow(x, y);
            ASSERT_TRUE(m_player->WaitTicks(1));
            EXPECT_EQ(game->GetClickCount(), 0);
            EXPECT_EQ(MessageKey(), Safe::kEmptyHandText);
        }
    }

    // Entered after the crown piece was taken: the cut-scene plays again, once, and leads on.
    Safe* game = EnterSafe([] {
        SetState(1);
        Tide::SetProfileBool(Safe::kLeverTakenKey, true);
        Tide::SetProfileBool(Safe::kCrownTakenKey, true);
    });
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetGameState(), Safe::kSolved);
    EXPECT_EQ(game->GetKrakenStarts(), 1);
    EXPECT_GE(m_scene->GetGuiLevel(), 1) << "no input for the rest of the visit";
    EXPECT_EQ(Alpha(Safe::kLeverNode), 0);
    EXPECT_EQ(Alpha(Safe::kCrownNode), 0);
    // The movie runs on the clock, whatever the frames cost.
    ASSERT_TRUE(m_player->WaitUntil([&] { return !game->GetMonolog(); }, 3000, "the movie ends the cut-scene"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitBack(Safe::kNextSceneId));
}

TEST_F(VascoSafePlay, DamagedSavedBoardsStartFreshAndPlacesStayInTheView) {
    struct Row {
        const char* name;
        std::vector<int> board;
        std::vector<std::pair<int, int>> places;
        std::vector<int> shown;
        bool stored; // the starting board is stored in place of the damaged one
    };
    const Row rows[] = {
        {"a chip past the board", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 42}, {}, StartingBoard(), true},
        {"one chip twice", {0, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}, StartingBoard(), true},
        {"a negative chip", {-3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}, StartingBoard(), true},
        {"places far outside the view",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 9},
         {{-5000, 99999}, {4000, -20}},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 9},
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Safe* game = EnterSafe([&] {
            SetState(0);
            Tide::SetProfileBool(Safe::kOpenSafeKey, true);
            SaveBoard(row.board, row.places);
        });
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->GetGameState(), Safe::kPlaying);
        EXPECT_EQ(game->GetCells(), row.shown);
        EXPECT_EQ(SavedBoard(), row.stored ? StartingBoard() : row.board);
        for (const auto* chip : game->GetChips()) {
            EXPECT_GE(chip->GetX(), 0.0f);
            EXPECT_LE(chip->GetX(), 1280.0f);
            EXPECT_GE(chip->GetY(), 0.0f);
            EXPECT_LE(chip->GetY(), 768.0f);
        }
        EXPECT_TRUE(ChipsTakeClicks());
        // The board still plays: one exchange is stored.
        const auto swaps = testsupport::SafeChipSwaps(game->GetCells());
        ASSERT_FALSE(swaps.empty());
        ASSERT_NO_FATAL_FAILURE(Swap(swaps[0].first, swaps[0].second));
        EXPECT_EQ(SavedBoard(), game->GetCells());
    }
}

// ---- The dial, reset and skip ----

TEST_F(VascoSafePlay, TheDialFindsTheFiguresInOrderAndAResetOrALeaveStartsItAgain) {
    Safe* game = EnterSafe([] { SetState(0); });
    ASSERT_NE(game, nullptr);
    struct Step {
        const char* name;
        testsupport::DialTurn turn;
        int button;
        size_t found;
        const char* lit;
        float angle;
    };
    const Step steps[] = {
        {"to 315: figure 2", {0.0f, 315.0f}, 0, 1, Safe::kFigure2, 315.0f},
        {"on to 135: no 8, all dark", {0.0f, 180.0f}, 0, 1, nullptr, 135.0f},
        {"on to 45: figure 8 is still next", {0.0f, 270.0f}, 0, 2, Safe::kFigure8, 45.0f},
        {"a right-button drag turns nothing but darkens", {0.0f, 90.0f}, 1, 2, nullptr, 45.0f},
        {"back to 355: the bound is no figure", {0.0f, 310.0f}, 0, 2, nullptr, 355.0f},
        {"on to 135: figure 6", {0.0f, 140.0f}, 0, 3, Safe::kFigure6, 135.0f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_NO_FATAL_FAILURE(Turn(step.turn, step.button));
        EXPECT_EQ(game->GetDialHistory().size(), step.found);
        EXPECT_EQ(LitFigure(), step.lit ? step.lit : "");
        EXPECT_NEAR(game->GetDial()->GetDialAngle(), step.angle, 2.0f);
        EXPECT_FALSE(game->GetCaptureArea()->IsMouseEnabled()) << "the turn has ended";
    }
    EXPECT_FALSE(Flag(Safe::kCodeOpenKey));

    // The reset turns the dial home and forgets the figures; the first figure is next again.
    ASSERT_TRUE(m_player->Click("reset")) << m_player->LastError();
    EXPECT_TRUE(game->GetDialHistory().empty());
    EXPECT_FLOAT_EQ(game->GetDial()->GetDialAngle(), 0.0f);
    ASSERT_NO_FATAL_FAILURE(WaitInput("the reset's lock ends"));
    EXPECT_FLOAT_EQ(game->GetDial()->GetRotation(), 0.0f);
    EXPECT_EQ(SavedBoard(), StartingBoard()) << "the scrambled board is stored";
    ASSERT_NO_FATAL_FAILURE(Turn({0.0f, 315.0f}));
    EXPECT_EQ(game->GetDialHistory().size(), 1u);

    // Leaving forgets the figures and the dial's angle.
    game = Again();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->GetDialHistory().empty());
    EXPECT_FLOAT_EQ(game->GetDial()->GetDialAngle(), 0.0f);
    ASSERT_NO_FATAL_FAILURE(Turn({0.0f, 45.0f}));
    EXPECT_TRUE(game->GetDialHistory().empty()) << "8 is not the first figure";
}

TEST_F(VascoSafePlay, AResetInTheChipLockStoresItsBoardAndTheCodeIsAskedForAgain) {
    const std::vector<int> played = {0, 1, 9, 7, 8, 5, 6, 3, 4, 2, 10};
    Safe* game = EnterSafe([&] {
        SetState(0);
        Tide::SetProfileBool(Safe::kOpenSafeKey, true);
        Tide::SetProfileBool(Safe::kCodeOpenKey, true);
        SaveBoard(played);
    });
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(m_player->Click("chip:2")) << m_player->LastError();
    ASSERT_TRUE(m_player->Click("reset")) << m_player->LastError();
    EXPECT_EQ(game->GetCells(), StartingBoard());
    EXPECT_EQ(game->GetClickCount(), 0) << "the picked chip is let go";
    EXPECT_FALSE(Flag(Safe::kOpenSafeKey));
    EXPECT_EQ(SavedBoard(), StartingBoard());
    ASSERT_NO_FATAL_FAILURE(WaitInput("the reset's lock ends"));
    EXPECT_EQ(Alpha(Safe::kPicture), 0) << "the painting stays away for the rest of the visit";
    EXPECT_TRUE(ChipsTakeClicks());

    // The next visit asks for the code again, over the board the reset made.
    game = Again();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetGameState(), Safe::kPlaying);
    EXPECT_EQ(Alpha(Safe::kPicture), 255);
    EXPECT_FALSE(ChipsTakeClicks());
    EXPECT_EQ(game->GetCells(), StartingBoard());
}

TEST_F(VascoSafePlay, ASkipOpensTheSafeFromEitherLockWithoutOpeningTheCodeLock) {
    struct Row {
        const char* name;
        bool chipLock;
    };
    for (const Row& row : {Row{"code lock", false}, Row{"chip lock", true}}) {
        SCOPED_TRACE(row.name);
        Safe* game = EnterSafe([&] {
            SetState(0);
            ReadySkip();
            if (row.chipLock) {
                Tide::SetProfileBool(Safe::kOpenSafeKey, true);
                SaveBoard({0, 1, 9, 7, 8, 5, 6, 3, 4, 2, 10});
            }
        });
        ASSERT_NE(game, nullptr);
        ASSERT_TRUE(m_player->WaitTicks(40));
        ASSERT_TRUE(m_player->Click("skip")) << m_player->LastError();
        EXPECT_EQ(game->GetGameState(), Safe::kHandedBack);
        EXPECT_EQ(m_scene->GetGuiLevel(), 1);
        if (row.chipLock) {
            ASSERT_TRUE(m_player->WaitUntil([&] { return Safe::IsSolvedBoard(game->GetCells()); }, 100,
                                            "the chips go home first"))
                << m_player->LastError();
            for (const auto* chip : game->GetChips()) {
                EXPECT_EQ(chip->GetX(), chip->GetHomeX());
                EXPECT_EQ(chip->GetY(), chip->GetHomeY());
            }
        }
        ASSERT_NO_FATAL_FAILURE(WaitInput("the open safe shows"));
        ASSERT_TRUE(m_player->WaitTicks(15)); // the chips' last fade
        EXPECT_EQ(Alpha(Safe::kDoorOpen2), 255);
        EXPECT_EQ(Alpha(Safe::kLeverNode), 255);
        EXPECT_EQ(ChipsAlpha(), 0);
        EXPECT_FALSE(MouseOn(Safe::kCrownNode));
        EXPECT_EQ(SavedState(), 4);
        EXPECT_TRUE(Tide::GetProfileBool(L"CE-VascoRoom-SafeMG_Is_Skip_This_MG___ACHIEVE", false));
        EXPECT_EQ(Flag(Safe::kOpenSafeKey), row.chipLock) << "a skip writes no lock flag";
        EXPECT_FALSE(Flag(Safe::kCodeOpenKey));
    }
}

} // namespace
