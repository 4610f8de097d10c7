// The plateau's sea-floor search on its scene of the sample tree, and its box's tile puzzle: the box's
// rules as a table (presses -> board, the win test, the boards a saved value may hold) and its kept
// winning input checked against a search over those rules; the picture at saved steps of the chain;
// the box played with real presses (moves, closing, reopening, the selection across a close, the
// saved board and damaged saved boards, presses on the pieces fading after a close); and the whole
// chain played with real clicks to the shell and its reward.
#include "content/hidden_object/CH3_UnderwaterPlateauHo.h"
#include "content/hidden_object/CH3_UnderwaterPlateauHoBackFon.h"
#include "content/hidden_object/CH3_UnderwaterPlateauHoButton.h"
#include "content/hidden_object/CH3_UnderwaterPlateauHoChip.h"

#include "core/CommonHelpers.h"
#include "tests/content/hidden_object/DynamicSearchWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PlateauHoPlay.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <string>
#include <utility>
#include <vector>

using PlateauHo = Tide::CH3_UnderwaterPlateauHo;
using Board = PlateauHo::Board;
using Tide::DynamicObject;

namespace {

// ---- The box's rules, without a scene ----

struct PressRow {
    const char* what;
    std::vector<int> presses; // tile values pressed, in turn
    Board board;              // the board after them, from the start layout
    int count;                // the presses of the pair under way
    int selected;             // the selection's value afterwards (-1 none yet)
};

TEST(PlateauBoxRules, PressesChangeTheBoardAsTheTableSays) {
    const PressRow rows[] = {
        {"nothing pressed", {}, PlateauHo::kStartBoard, 0, -1},
        {"a first press only selects", {3}, PlateauHo::kStartBoard, 1, 3},
        {"a tile above the blank moves down", {3, 8}, {{{1, 8, 2}, {0, 3, 5}, {6, 4, 7}}}, 0, 3},
        {"a tile left of the blank moves right", {0, 8}, {{{1, 3, 2}, {8, 0, 5}, {6, 4, 7}}}, 0, 0},
        {"a tile right of the blank moves left", {5, 8}, {{{1, 3, 2}, {0, 5, 8}, {6, 4, 7}}}, 0, 5},
        {"a tile below the blank moves up", {4, 8}, {{{1, 3, 2}, {0, 4, 5}, {6, 8, 7}}}, 0, 4},
        {"a corner tile is not beside the blank", {1, 8}, PlateauHo::kStartBoard, 0, 1},
        {"two tiles: nothing moves, the second is not selected", {3, 5}, PlateauHo::kStartBoard, 0, 3},
        {"the blank twice moves nothing", {8, 8}, PlateauHo::kStartBoard, 0, 8},
        {"the blank first, then a tile, moves nothing", {8, 3}, PlateauHo::kStartBoard, 0, 8},
        {"a pair after a failed pair moves", {3, 5, 5, 8}, {{{1, 3, 2}, {0, 5, 8}, {6, 4, 7}}}, 0, 5},
        {"two moves in turn", {3, 8, 1, 8}, {{{8, 1, 2}, {0, 3, 5}, {6, 4, 7}}}, 0, 1},
        {"a third press starts a new pair", {3, 8, 2}, {{{1, 8, 2}, {0, 3, 5}, {6, 4, 7}}}, 1, 2},
    };
    for (const PressRow& row : rows) {
        SCOPED_TRACE(row.what);
        Board board = PlateauHo::kStartBoard;
        int count = 0;
        PlateauHo::Selection selection;
        for (int value : row.presses)
            PlateauHo::PressTile(board, count, selection, value);
        EXPECT_EQ(board, row.board);
        EXPECT_EQ(count, row.count);
        EXPECT_EQ(selection.value, row.selected);
    }
}

TEST(PlateauBoxRules, APressTellsWhatMovedWhere) {
    Board board = PlateauHo::kStartBoard;
    int count = 0;
    PlateauHo::Selection selection;
    PlateauHo::PressOutcome first = PlateauHo::PressTile(board, count, selection, 5);
    EXPECT_TRUE(first.first);
    EXPECT_FALSE(first.moved);
    EXPECT_EQ(selection.row, 1);
    EXPECT_EQ(selection.column, 2);
    PlateauHo::PressOutcome second = PlateauHo::PressTile(board, count, selection, 8);
    EXPECT_FALSE(second.first);
    ASSERT_TRUE(second.moved);
    EXPECT_EQ(std::pair(second.fromRow, second.fromColumn), std::pair(1, 2));
    EXPECT_EQ(std::pair(second.toRow, second.toColumn), std::pair(1, 1));
}

TEST(PlateauBoxRules, OnlyTheOrderedBoardIsSolvedAndOnlySortableBoardsArePlayable) {
    struct Row {
        const char* what;
        Board board;
        bool solved, playable;
    };
    const Row rows[] = {
        {"the solved board", PlateauHo::kSolvedBoard, true, true},
        {"the start layout", PlateauHo::kStartBoard, false, true},
        {"the blank one place early", {{{0, 1, 2}, {3, 4, 5}, {6, 8, 7}}}, false, true},
        {"the blank at the top left", {{{8, 0, 1}, {3, 4, 2}, {6, 7, 5}}}, false, true},
        {"two tiles swapped", {{{1, 0, 2}, {3, 4, 5}, {6, 7, 8}}}, false, false},
        {"a value twice", {{{0, 0, 2}, {3, 4, 5}, {6, 7, 8}}}, false, false},
        {"a value above 8", {{{0, 1, 2}, {3, 4, 5}, {6, 7, 9}}}, false, false},
        {"a value below 0", {{{0, 1, 2}, {3, -1, 5}, {6, 7, 8}}}, false, false},
        {"all zero", {}, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(PlateauHo::IsSolvedBoard(row.board), row.solved);
        EXPECT_EQ(PlateauHo::IsPlayableBoard(row.board), row.playable);
    }
}

// The fewest moves from the start layout to the solved board, searched breadth-first over the
// box's own press rule (each move a press on a tile, then one on the blank).
int FewestMovesBySearch() {
    std::map<Board, int> seen{{PlateauHo::kStartBoard, 0}};
    std::queue<Board> open;
    open.push(PlateauHo::kStartBoard);
    while (!open.empty()) {
        const Board board = open.front();
        open.pop();
        if (PlateauHo::IsSolvedBoard(board)) return seen[board];
        for (int value = 0; value < 8; ++value) {
            Board next = board;
            int count = 0;
            PlateauHo::Selection selection;
            PlateauHo::PressTile(next, count, selection, value);
            if (!PlateauHo::PressTile(next, count, selection, PlateauHo::kBlank).moved) continue;
            if (seen.emplace(next, seen[board] + 1).second) open.push(next);
        }
    }
    return -1;
}

TEST(PlateauBoxRules, TheKeptWinningInputIsAShortestOneByTheRules) {
    EXPECT_EQ(int(testsupport::kPlateauBoxSolution.size()), FewestMovesBySearch());
    Board board = PlateauHo::kStartBoard;
    int count = 0;
    PlateauHo::Selection selection;
    for (size_t i = 0; i < testsupport::kPlateauBoxSolution.size(); ++i) {
        EXPECT_FALSE(PlateauHo::IsSolvedBoard(board)) << "solved early, before move " << i;
        PlateauHo::PressTile(board, count, selection, testsupport::kPlateauBoxSolution[i]);
        EXPECT_TRUE(PlateauHo::PressTile(board, count, selection, PlateauHo::kBlank).moved) << "move " << i;
    }
    EXPECT_TRUE(PlateauHo::IsSolvedBoard(board));
}

// ---- The search on its sample scene ----

const std::vector<std::wstring> kAllFlags{
    PlateauHo::kTakeTweezersKey, PlateauHo::kUseTweezersKey,   PlateauHo::kTakeLampKey,
    PlateauHo::kUseLampKey,      PlateauHo::kTakeCorkscrewKey, PlateauHo::kUseCorkscrewKey,
    PlateauHo::kUsePaperKey,     PlateauHo::kWinKey,           PlateauHo::kTakeRazorKey,
    PlateauHo::kUseRazorKey,     PlateauHo::kTakeKeyKey,       PlateauHo::kUseKeyKey,
    PlateauHo::kTakeSeaHorseKey, PlateauHo::kUseSeaHorseKey,   PlateauHo::kTakePearlKey,
    PlateauHo::kUsePearlKey,     PlateauHo::kTakeScepterKey,   PlateauHo::kUseScepterKey};

class UnderwaterPlateauSearch : public testsupport::DynamicSearchWorld<PlateauHo> {
protected:
    // Enters with `steps` and `flags` and a player that also finds the box's pieces.
    void EnterWith(const std::vector<std::pair<std::string, int>>& steps,
                   const std::vector<std::wstring>& flags) {
        ASSERT_NO_FATAL_FAILURE(Enter(steps, flags, kAllFlags));
        m_player = std::make_unique<testsupport::ScriptedPlayer>(m_world.app(), *m_scene,
                                                                 testsupport::PlateauHoLookup(*m_scene));
    }
    // The paper turned, the box not yet won: the box catcher takes the click.
    void EnterAtTheBox() {
        ASSERT_NO_FATAL_FAILURE(
            EnterWith({{PlateauHo::kTakeTweezers, DynamicObject::kUsed},
                       {PlateauHo::kTakeLamp, DynamicObject::kUsed},
                       {PlateauHo::kTakeCorkscrew, DynamicObject::kUsed}},
                      {PlateauHo::kTakeTweezersKey, PlateauHo::kUseTweezersKey, PlateauHo::kTakeLampKey,
                       PlateauHo::kUseLampKey, PlateauHo::kTakeCorkscrewKey, PlateauHo::kUseCorkscrewKey,
                       PlateauHo::kUsePaperKey}));
    }
    void OpenBox() {
        ASSERT_TRUE(m_player->Click(PlateauHo::kBoxCatcher)) << m_player->LastError();
        ASSERT_TRUE(m_scene->IsPuzzleOpen());
        ASSERT_TRUE(m_player->WaitTicks(2));
    }
    void Press(int value) {
        ASSERT_TRUE(m_player->Click("tile " + std::to_string(value))) << m_player->LastError();
    }
    void Press(const std::string& piece) { ASSERT_TRUE(m_player->Click(piece)) << m_player->LastError(); }
    // The backdrop where the box's picture does not cover it.
    void PressBackdrop() {
        int x = 0, y = 0;
        ASSERT_TRUE(m_player->SceneToWindow(200.0f, 600.0f, true, x, y));
        m_player->ClickAtWindow(x, y);
    }
    // Waits until the closed box has gone and the picture takes clicks again.
    void WaitClosed() {
        ASSERT_TRUE(
            m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0 && !m_scene->HasDelayedGuiLevel(); },
                                300, "the box has closed"))
            << m_player->LastError();
    }
    static std::wstring BoardKey(int r, int c) {
        return Scoped(Tide::StringToWString(Tide::StrFormat(PlateauHo::kBoardKeyFormat, r, c)));
    }
    static Board SavedBoard() {
        Board board{};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                board[size_t(r)][size_t(c)] = Tide::GetProfileInt(BoardKey(r, c), -100);
        return board;
    }
    static void WriteBoard(const Board& board) {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                Tide::SetProfileInt(BoardKey(r, c), board[size_t(r)][size_t(c)]);
    }
    // Each tile stands on the grid centre of the place the board gives its value; the blank is clear.
    void ExpectTilesShow(const Board& board) {
        ASSERT_EQ(m_scene->GetChips().size(), 9u);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                const int value = board[size_t(r)][size_t(c)];
                PlateauHo::Chip* chip = m_scene->FindChip(value);
                ASSERT_NE(chip, nullptr) << value;
                EXPECT_NEAR(chip->GetX(), PlateauHo::kColumnX[c], 0.5f) << value;
                EXPECT_NEAR(chip->GetY(), PlateauHo::kRowY[r], 0.5f) << value;
                EXPECT_EQ(chip->GetColor().a, value == PlateauHo::kBlank ? 0 : 255) << value;
            }
    }
    bool CatcherOn(const char* name) const { return Active(name); }
};

TEST_F(UnderwaterPlateauSearch, AFreshSceneOffersOnlyTheTweezers) {
    ASSERT_NO_FATAL_FAILURE(EnterWith({}, {}));
    EXPECT_EQ(State(PlateauHo::kTakeTweezers), DynamicObject::kFindable);
    EXPECT_TRUE(Findable(PlateauHo::kTakeTweezers));
    for (const char* step :
         {PlateauHo::kTakeLamp, PlateauHo::kTakeCorkscrew, PlateauHo::kTakeRazor, PlateauHo::kTakeKey,
          PlateauHo::kTakeSeaHorse, PlateauHo::kTakePearl, PlateauHo::kTakeScepter, PlateauHo::kTakeShell}) {
        SCOPED_TRACE(step);
        EXPECT_EQ(State(step), DynamicObject::kNotFindable);
        EXPECT_FALSE(Findable(step));
    }
    for (const char* hidden :
         {"CH3-UnderwaterPlateau-HO_broken-glass_f", "CH3-UnderwaterPlateau-HO_TakeLamp_hi",
          "CH3-UnderwaterPlateau-HO_lamp-of_f", "CH3-UnderwaterPlateau-HO_lamp-on_f",
          "CH3-UnderwaterPlateau-HO_lamp-light_lm2", "CH3-UnderwaterPlateau-HO_TakeKey",
          "CH3-UnderwaterPlateau-HO_open-cage_f", "CH3-UnderwaterPlateau-HO_box-open-cover_f"})
        EXPECT_EQ(Alpha(hidden), 0) << hidden;
    EXPECT_FALSE(CatcherOn(PlateauHo::kPaperCatcher));
    EXPECT_FALSE(CatcherOn(PlateauHo::kBoxCatcher));
    EXPECT_FALSE(CatcherOn(PlateauHo::kKeyCatcher));
    EXPECT_TRUE(CatcherOn(PlateauHo::kLampCatcher));
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
}

TEST_F(UnderwaterPlateauSearch, SavedStepsRebuildThePicture) {
    // The bottle opened, the paper not yet turned: the paper waits on its animation's last frame.
    ASSERT_NO_FATAL_FAILURE(
        EnterWith({{PlateauHo::kTakeTweezers, DynamicObject::kUsed},
                   {PlateauHo::kTakeLamp, DynamicObject::kUsed},
                   {PlateauHo::kTakeCorkscrew, DynamicObject::kUsed}},
                  {PlateauHo::kTakeTweezersKey, PlateauHo::kUseTweezersKey, PlateauHo::kTakeLampKey,
                   PlateauHo::kUseLampKey, PlateauHo::kTakeCorkscrewKey, PlateauHo::kUseCorkscrewKey}));
    EXPECT_TRUE(AtLastFrame(PlateauHo::kPaperVao));
    EXPECT_TRUE(CatcherOn(PlateauHo::kPaperCatcher));
    EXPECT_FALSE(CatcherOn(PlateauHo::kBoxCatcher));
    EXPECT_FALSE(CatcherOn(PlateauHo::kBottleCatcher));
    EXPECT_EQ(Alpha("CH3-UnderwaterPlateau-HO_lamp-on_f"), 255);
    EXPECT_EQ(Alpha("CH3-UnderwaterPlateau-HO_shadow_f"), 0);

    // The fish freed: the key lies in the picture, not offered, yet found by a click; the hint points
    // at its spot.
    ASSERT_NO_FATAL_FAILURE(EnterWith(
        {{PlateauHo::kTakeTweezers, DynamicObject::kUsed},
         {PlateauHo::kTakeLamp, DynamicObject::kUsed},
         {PlateauHo::kTakeCorkscrew, DynamicObject::kUsed},
         {PlateauHo::kTakeRazor, DynamicObject::kUsed}},
        {PlateauHo::kTakeTweezersKey, PlateauHo::kUseTweezersKey, PlateauHo::kTakeLampKey,
         PlateauHo::kUseLampKey, PlateauHo::kTakeCorkscrewKey, PlateauHo::kUseCorkscrewKey,
         PlateauHo::kUsePaperKey, PlateauHo::kWinKey, PlateauHo::kTakeRazorKey, PlateauHo::kUseRazorKey}));
    EXPECT_EQ(State(PlateauHo::kTakeKey), DynamicObject::kNotFindable);
    EXPECT_EQ(Alpha(PlateauHo::kTakeKey), 255);
    EXPECT_TRUE(Findable(PlateauHo::kTakeKey));
    EXPECT_TRUE(CatcherOn(PlateauHo::kKeyCatcher));
    EXPECT_EQ(Alpha("CH3-UnderwaterPlateau-HO_box-open-cover_f"), 255);
    bool handled = false;
    Tide::FPoint point{0.0f, 0.0f};
    m_scene->OnHintRequest(handled, point);
    ASSERT_TRUE(handled);
    Tide::BaseGameObj* keySpot = m_scene->FindObject(PlateauHo::kKeyCatcher);
    ASSERT_NE(keySpot, nullptr);
    EXPECT_NEAR(point.x, keySpot->GetX(), keySpot->GetWidth() / 2.0f);
    EXPECT_NEAR(point.y, keySpot->GetY(), keySpot->GetHeight() / 2.0f);
    auto* fish = m_scene->FindObject(PlateauHo::kFishIdleVao);
    ASSERT_NE(fish, nullptr);
    EXPECT_FLOAT_EQ(fish->GetX(), 243.76f);
    EXPECT_FLOAT_EQ(fish->GetY(), 143.0f);
    ASSERT_TRUE(m_player->Click(std::string(PlateauHo::kTakeKey) + "_hi")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return State(PlateauHo::kTakeKey) == DynamicObject::kFound; }, 200,
                                    "the key is found"))
        << m_player->LastError();
    EXPECT_TRUE(Saved(PlateauHo::kTakeKeyKey));

    // The sledge pulled away: both horses stand where the sledge left them, looping, the sledge at
    // its last frame and the pearl offered.
    std::vector<std::pair<std::string, int>> used;
    for (const char* step : {PlateauHo::kTakeTweezers, PlateauHo::kTakeLamp, PlateauHo::kTakeCorkscrew,
                             PlateauHo::kTakeRazor, PlateauHo::kTakeKey, PlateauHo::kTakeSeaHorse})
        used.emplace_back(step, DynamicObject::kUsed);
    std::vector<std::wstring> flags(kAllFlags.begin(), kAllFlags.begin() + 14);
    ASSERT_NO_FATAL_FAILURE(EnterWith(used, flags));
    auto* violet = dynamic_cast<Tide::VertexAnimObj*>(m_scene->FindObject(PlateauHo::kVioletHorseVao));
    auto* green = dynamic_cast<Tide::VertexAnimObj*>(m_scene->FindObject(PlateauHo::kGreenHorseVao));
    ASSERT_NE(violet, nullptr);
    ASSERT_NE(green, nullptr);
    EXPECT_FLOAT_EQ(violet->GetX(), 625.29f);
    EXPECT_FLOAT_EQ(violet->GetY(), 452.0f);
    EXPECT_FLOAT_EQ(green->GetX(), 625.29f);
    EXPECT_FLOAT_EQ(green->GetY(), 442.0f);
    EXPECT_TRUE(AtLastFrame(PlateauHo::kSledgeVao));
    EXPECT_TRUE(Findable(PlateauHo::kTakePearl));
    EXPECT_FALSE(CatcherOn(PlateauHo::kPearlCatcher));
    // Each idle starts again when it ends.
    ASSERT_TRUE(violet->IsPlaying());
    ASSERT_TRUE(m_player->WaitUntil([&] { return !violet->IsPlaying(); }, 600, "the horse's idle ends") ||
                violet->IsPlaying());
    ASSERT_TRUE(m_player->WaitTicks(2));
    EXPECT_TRUE(violet->IsPlaying()) << "the idle loops";
}

TEST_F(UnderwaterPlateauSearch, TheBoxIsPlayedWithPressesAndKeepsItsBoard) {
    ASSERT_NO_FATAL_FAILURE(EnterAtTheBox());
    ASSERT_TRUE(CatcherOn(PlateauHo::kBoxCatcher));
    ASSERT_NO_FATAL_FAILURE(OpenBox());
    EXPECT_EQ(m_scene->GetGuiLevel(), PlateauHo::kPuzzleLevel) << "the picture below is locked";
    ASSERT_NO_FATAL_FAILURE(ExpectTilesShow(PlateauHo::kStartBoard));
    EXPECT_EQ(m_scene->GetBackdrop()->GetColor().a, 100);
    EXPECT_EQ(m_scene->GetCloseButton()->GetColor().a, 0);
    EXPECT_EQ(m_scene->GetSolveButton()->GetColor().a, 0);

    // A move: the tile slides into the blank's place, and the board is saved.
    ASSERT_NO_FATAL_FAILURE(Press(3));
    EXPECT_TRUE(m_scene->FindChip(3)->mHighlight) << "the first press highlights";
    ASSERT_NO_FATAL_FAILURE(Press(PlateauHo::kBlank));
    const Board moved{{{1, 8, 2}, {0, 3, 5}, {6, 4, 7}}};
    EXPECT_EQ(m_scene->GetBoard(), moved);
    EXPECT_EQ(SavedBoard(), moved);
    EXPECT_FALSE(m_scene->FindChip(3)->mHighlight);
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return !m_scene->FindChip(3)->IsPathRunning(); }, 300, "the tile slides"));
    ASSERT_NO_FATAL_FAILURE(ExpectTilesShow(moved));

    // Two tiles that are not the blank: nothing moves, and the pair is over.
    ASSERT_NO_FATAL_FAILURE(Press(0));
    ASSERT_NO_FATAL_FAILURE(Press(5));
    EXPECT_EQ(m_scene->GetBoard(), moved);
    EXPECT_EQ(PlateauHo::GetPressCount(), 0);

    // A first press, then the backdrop closes the box: the next press ends that pair.
    ASSERT_NO_FATAL_FAILURE(Press(1));
    ASSERT_NO_FATAL_FAILURE(PressBackdrop());
    EXPECT_FALSE(m_scene->IsPuzzleOpen());
    EXPECT_EQ(m_scene->GetBoard(), moved) << "closing changes nothing";
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(OpenBox());
    ASSERT_NO_FATAL_FAILURE(ExpectTilesShow(moved));
    EXPECT_EQ(PlateauHo::GetPressCount(), 1) << "the press counter outlives the close";
    ASSERT_NO_FATAL_FAILURE(Press(PlateauHo::kBlank));
    const Board movedTwice{{{8, 1, 2}, {0, 3, 5}, {6, 4, 7}}};
    EXPECT_EQ(m_scene->GetBoard(), movedTwice) << "the blank ends the pair begun before the close";

    // The close light lights under the pointer and closes the box; the box picture does nothing.
    ASSERT_NO_FATAL_FAILURE(Press("box picture"));
    EXPECT_TRUE(m_scene->IsPuzzleOpen());
    ASSERT_TRUE(m_player->MoveTo("close light")) << m_player->LastError();
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_scene->GetCloseButton()->GetColor().a == 255; }, 100, "lit"));
    ASSERT_NO_FATAL_FAILURE(Press("close light"));
    EXPECT_FALSE(m_scene->IsPuzzleOpen());
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(m_scene->GetGuiLevelObjects(PlateauHo::kPuzzleLevel).empty()) << "the pieces are gone";

    // Leaving and entering again shows the board as it was left.
    ASSERT_NO_FATAL_FAILURE(EnterAtTheBox());
    ASSERT_NO_FATAL_FAILURE(OpenBox());
    ASSERT_NO_FATAL_FAILURE(ExpectTilesShow(movedTwice));
    EXPECT_EQ(PlateauHo::GetPressCount(), 0) << "a new scene starts the counter afresh";
}

TEST_F(UnderwaterPlateauSearch, TheBoxWonByPressesOpensAndGivesTheRazor) {
    ASSERT_NO_FATAL_FAILURE(EnterAtTheBox());
    ASSERT_NO_FATAL_FAILURE(OpenBox());
    ASSERT_NO_FATAL_FAILURE(
        testsupport::PlayPlateauBoxMoves(*m_player, *m_scene,
                                         std::vector<int>(testsupport::kPlateauBoxSolution.begin(),
                                                          testsupport::kPlateauBoxSolution.end() - 1)));
    EXPECT_FALSE(Saved(PlateauHo::kWinKey)) << "one move short";
    // The last move's tile, kept to press it again while it fades.
    PlateauHo::Chip* last = m_scene->FindChip(PlateauHo::kBlank);
    ASSERT_NE(last, nullptr);
    ASSERT_NO_FATAL_FAILURE(Press(testsupport::kPlateauBoxSolution.back()));
    ASSERT_NO_FATAL_FAILURE(Press(PlateauHo::kBlank));
    EXPECT_TRUE(Saved(PlateauHo::kWinKey));
    EXPECT_FALSE(m_scene->IsPuzzleOpen());
    EXPECT_EQ(SavedBoard(), PlateauHo::kSolvedBoard);
    // The box is open at once, the razor offered, the box catcher off.
    EXPECT_EQ(Alpha("CH3-UnderwaterPlateau-HO_box-open-cover_f"), 255);
    EXPECT_EQ(State(PlateauHo::kTakeRazor), DynamicObject::kFindable);
    EXPECT_FALSE(CatcherOn(PlateauHo::kBoxCatcher));

    // The fading tiles still take presses; a press then neither counts nor wins and closes again.
    int x = 0, y = 0;
    ASSERT_TRUE(m_player->SceneToWindow(last->GetX(), last->GetY(), true, x, y));
    m_player->ClickAtWindow(x, y);
    EXPECT_EQ(PlateauHo::GetPressCount(), 0);
    EXPECT_EQ(m_scene->GetSelection().value, testsupport::kPlateauBoxSolution.back());
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(testsupport::PlayUnderwaterPlateauHoSteps(*m_player, *m_scene));
}

TEST_F(UnderwaterPlateauSearch, PressesOnTheFadingPiecesOfAClosedBoxChangeNothing) {
    ASSERT_NO_FATAL_FAILURE(EnterAtTheBox());
    ASSERT_NO_FATAL_FAILURE(OpenBox());
    PlateauHo::Chip* tile = m_scene->FindChip(3);
    PlateauHo::Chip* blank = m_scene->FindChip(PlateauHo::kBlank);
    int tx = 0, ty = 0, bx = 0, by = 0, fx = 0, fy = 0;
    ASSERT_TRUE(m_player->SceneToWindow(tile->GetX(), tile->GetY(), true, tx, ty));
    ASSERT_TRUE(m_player->SceneToWindow(blank->GetX(), blank->GetY(), true, bx, by));
    ASSERT_TRUE(m_player->SceneToWindow(200.0f, 600.0f, true, fx, fy));
    ASSERT_NO_FATAL_FAILURE(PressBackdrop());
    ASSERT_FALSE(m_scene->IsPuzzleOpen());
    // While the pieces fade: the backdrop again, then a whole move on the tiles.
    m_player->ClickAtWindow(fx, fy);
    m_player->ClickAtWindow(tx, ty);
    m_player->ClickAtWindow(bx, by);
    EXPECT_EQ(PlateauHo::GetPressCount(), 0);
    EXPECT_EQ(m_scene->GetBoard(), PlateauHo::kStartBoard);
    EXPECT_EQ(SavedBoard()[0][0], -100) << "nothing was saved";
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(m_scene->GetGuiLevelObjects(PlateauHo::kPuzzleLevel).empty());
    // The solve spot, invisible on the lid, wins at once.
    ASSERT_NO_FATAL_FAILURE(OpenBox());
    ASSERT_NO_FATAL_FAILURE(Press("solve spot"));
    EXPECT_TRUE(Saved(PlateauHo::kWinKey));
    EXPECT_EQ(State(PlateauHo::kTakeRazor), DynamicObject::kFindable);
}

TEST_F(UnderwaterPlateauSearch, ADamagedSavedBoardIsLoggedAndTheBoxStartsAfresh) {
    struct Row {
        const char* what;
        Board saved;
    };
    const Row rows[] = {
        {"a value above 8", {{{1, 3, 2}, {0, 8, 5}, {6, 4, 9}}}},
        {"a value below 0", {{{1, 3, 2}, {0, 8, 5}, {-4, 4, 7}}}},
        {"a value twice", {{{1, 1, 2}, {0, 8, 5}, {6, 4, 7}}}},
        {"two tiles swapped: no moves sort it", {{{0, 1, 2}, {3, 4, 5}, {7, 6, 8}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_NO_FATAL_FAILURE(EnterAtTheBox());
        WriteBoard(row.saved);
        testsupport::LogCapture log;
        ASSERT_NO_FATAL_FAILURE(OpenBox());
        bool logged = false;
        for (const std::string& line : log.lines())
            logged = logged || line.find("the saved box board is damaged") != std::string::npos;
        EXPECT_TRUE(logged) << "a log line";
        ASSERT_NO_FATAL_FAILURE(ExpectTilesShow(PlateauHo::kStartBoard));
        EXPECT_EQ(SavedBoard(), PlateauHo::kStartBoard) << "the fresh board is kept";
        ASSERT_NO_FATAL_FAILURE(PressBackdrop());
        ASSERT_NO_FATAL_FAILURE(WaitClosed());
    }
    // A sound board of another layout is taken as it is.
    const Board other{{{1, 3, 2}, {0, 5, 8}, {6, 4, 7}}};
    ASSERT_NO_FATAL_FAILURE(EnterAtTheBox());
    WriteBoard(other);
    ASSERT_NO_FATAL_FAILURE(OpenBox());
    ASSERT_NO_FATAL_FAILURE(ExpectTilesShow(other));
}

TEST_F(UnderwaterPlateauSearch, TheChainIsPlayedWithClicksToTheShellAndItsReward) {
    ASSERT_NO_FATAL_FAILURE(EnterWith({}, {}));
    // A spot clicked with an empty hand while its object waits in the panel says what it wants.
    ASSERT_TRUE(m_player->Click(std::string(PlateauHo::kTakeTweezers) + "_hi")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            return State(PlateauHo::kTakeTweezers) == DynamicObject::kFound && m_scene->GetGuiLevel() == 0 &&
                   !m_scene->GetPanel()->IsReturning();
        },
        200, "the tweezers land"));
    ASSERT_TRUE(m_player->Click(PlateauHo::kLampCatcher)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH3_UNDERWATERPLATEAU_HO_TAKE_LAMP_C");
    EXPECT_FALSE(Saved(PlateauHo::kUseTweezersKey));

    ASSERT_NO_FATAL_FAILURE(testsupport::PlayUnderwaterPlateauHoSteps(*m_player, *m_scene));
    for (const std::wstring& flag : kAllFlags)
        EXPECT_TRUE(Saved(flag)) << testsupport::narrow(flag);
    EXPECT_TRUE(Tide::GetProfileBool(PlateauHo::kLampLitKey, false));
    EXPECT_TRUE(Tide::GetProfileBool(PlateauHo::kScepterSetKey, false));
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_hud.windows.empty(); }, 200, "the completion"))
        << m_player->LastError();
    EXPECT_EQ(m_hud.windows, std::vector<std::string>{PlateauHo::kRewardItem});
    EXPECT_EQ(Tide::GetProfileInt(L"CH3-UnderwaterPlateauHO_complete_no_object_name", 0), 1);
    EXPECT_TRUE(AtLastFrame(PlateauHo::kStatueVao));
}

} // namespace
