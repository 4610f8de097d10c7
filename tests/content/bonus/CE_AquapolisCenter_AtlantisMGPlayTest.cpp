// The Atlantis device of the bonus chapter in one started game on the sample tree, in the bonus chapter's
// save slot, played with real mouse events: both coats of arms applied over two visits, the three levels
// won with the solver's placements dropped by real drags (a drop outside the board, the preview and the
// lowest place of a held piece, a placed piece taken off, a visit left and entered again on the way),
// the doors closing and the way back; every saved state entered again, damaged saved values, the reset
// and the skip.
#include "content/bonus/CE_AquapolisCenter_AtlantisMG.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGApplyObj.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGBoard.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGBoardCell.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGFakeDraggerObj.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGGameObj.h"

#include "app/core/NamedValueStore.h"
#include "app/core/UserAccounts.h"
#include "hud/HintPanelBtn.h"
#include "scenes/HintButtonBase.h"
#include "scenes/MiniGameSceneBaseButton.h"
#include "scenes/SceneManager.h"
#include "scenes/VertexAnimObj.h"
#include "tests/support/AtlantisSolver.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SuiteScenePlay.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

using Tide::CE_AquapolisCenter_AtlantisMG;

namespace {

using Game = CE_AquapolisCenter_AtlantisMG;
using Cell = Game::Board::BoardCell;
using CellSet = std::set<std::pair<int, int>>;
constexpr int kHome = Game::kHomeValue;

// What a visit starts from: the game state, the two sockets, the level and the pieces' saved cells.
struct Saved {
    int state = Game::kLocked;
    bool left = false, right = false;
    int level = 0;
    std::array<int, 3> pieces{kHome, kHome, kHome};
};

class AtlantisPlay : public testsupport::SuiteScenePlay<AtlantisPlay, Tide::MiniGameSceneBase> {
protected:
    friend class testsupport::SuiteGame<AtlantisPlay>;
    static constexpr const char* kGameTag = "bonus-atlantis";
    void SetUp() override {
        SuiteScenePlay::SetUp();
        m_closePopUpsOnEntry = true; // an earlier win's achievement may greet the player first
    }

    static std::wstring Key(const std::wstring& name) { return L"CE-AquapolisCenter-AtlantisMG_" + name; }
    static int SavedInt(const std::wstring& name) { return Tide::GetProfileInt(Key(name), -1); }
    static void Write(const Saved& s) {
        Tide::SetProfileInt(Key(L"GAME_STATE"), s.state);
        Tide::SetProfileBool(Key(Game::kLeftKey), s.left);
        Tide::SetProfileBool(Key(Game::kRightKey), s.right);
        Tide::SetProfileInt(Key(Game::kLevelKey), s.level);
        for (int id = 0; id < 3; ++id)
            Tide::SetProfileInt(Key(Game::PieceKey(id)), s.pieces[size_t(id)]);
    }
    // Enters the device in the bonus chapter's slot after `prepare` wrote there.
    Game* EnterGame(const std::function<void()>& prepare = {}) {
        auto* game = Enter<Game>(Game::kSceneId, [&] {
            Tide::SetSaveSlot(1);
            if (prepare) prepare();
        });
        m_game = game;
        return game;
    }
    Game* EnterSaved(const Saved& s, const std::vector<std::wstring>& items = {}) {
        return EnterGame([&] {
            SetItems(items);
            Write(s);
        });
    }

    Tide::BaseGameObj* Find(const std::string& name) override {
        if (m_game != nullptr && m_game == static_cast<Tide::QuenScene*>(m_scene)) {
            if (name == "apply") return m_game->GetApplyObj();
            if (name == "reset") return m_game->GetResetButton();
            if (name == "skip")
                return m_game->GetPuzzleHintButton() != nullptr
                           ? m_game->GetPuzzleHintButton()->GetButtonObject()
                           : nullptr;
            if (Game::Board* board = m_game->GetBoard()) {
                int id = 0;
                if (std::sscanf(name.c_str(), "piece:%d", &id) == 1)
                    return id >= 0 && id < Game::kPieces ? board->GetPieces()[size_t(id)] : nullptr;
                int col = 0, row = 0;
                if (std::sscanf(name.c_str(), "bubble:%d,%d", &col, &row) == 2)
                    return board->GetCell(col, row);
            }
        }
        return SuiteScenePlay::Find(name);
    }

    Game::Board& Board() { return *m_game->GetBoard(); }
    Game::GameObj& Piece(int id) { return *Board().GetPieces()[size_t(id)]; }
    int Alpha(const char* name) {
        Tide::BaseGameObj* obj = m_game->FindObject(name);
        return obj != nullptr ? obj->GetColor().a : -1;
    }
    // The current level's lit cells, and those whose glow shows.
    CellSet Lit() {
        CellSet out;
        for (const Cell* cell : Board().GetCells(Board().GetLevel()))
            if (cell->IsLit()) out.insert({cell->GetCol(), cell->GetRow()});
        return out;
    }
    CellSet Glowing() {
        CellSet out;
        for (const Cell* cell : Board().GetCells(Board().GetLevel()))
            if (cell->GetHighlight()->GetColor().a == 255) out.insert({cell->GetCol(), cell->GetRow()});
        return out;
    }
    static CellSet Expected(int level, const std::vector<Game::Placement>& placements) {
        const std::vector<bool> lit = Game::LitCells(level, placements);
        CellSet out;
        for (size_t i = 0; i < lit.size(); ++i)
            if (lit[i]) out.insert({Game::LevelCells(level)[i].col, Game::LevelCells(level)[i].row});
        return out;
    }
    // The placements of the pieces standing on the board now.
    std::vector<Game::Placement> Placed() {
        std::vector<Game::Placement> out;
        for (int id = 0; id < Game::kPieces; ++id)
            if (Piece(id).IsPlaced())
                out.push_back({Piece(id).GetType(), Piece(id).GetCol(), Piece(id).GetRow()});
        return out;
    }
    bool AtHome(int id) {
        return !Piece(id).IsPlaced() && Piece(id).GetX() == Piece(id).GetHomeX() &&
               Piece(id).GetY() == Piece(id).GetHomeY();
    }
    void Window(float x, float y, int& wx, int& wy) {
        ASSERT_TRUE(m_player->SceneToWindow(x, y, false, wx, wy));
    }
    // Waits for the board to take input again after a drop, a take-off or a level change.
    void WaitForInput() {
        ASSERT_TRUE(m_player->WaitUntil(
            [&] {
                bool still = m_game->GetGuiLevel() == 0;
                for (int id = 0; id < Game::kPieces; ++id)
                    still = still && (Piece(id).IsPlaced() || AtHome(id));
                return still;
            },
            200, "the board takes input with every piece at rest"))
            << m_player->LastError();
    }
    // Drags piece `id` from its home onto the cell (col, row) of the current level.
    void Drop(int id, int col, int row) {
        ASSERT_TRUE(m_player->Drag("piece:" + std::to_string(id),
                                   "bubble:" + std::to_string(col) + "," + std::to_string(row)))
            << m_player->LastError();
        EXPECT_EQ(m_game->GetGuiLevel(), 1) << "the drop waits for its check";
    }
    // Drops the solver's placements for the current level, checking the lit bubbles and the saved cells
    // after each drop, until the level changes or the game is won.
    void PlayLevel() {
        const int level = Board().GetLevel();
        const auto solution = testsupport::AtlantisSolution(level);
        ASSERT_EQ(solution.size(), size_t(Game::kPieces));
        for (int id = 0; id < Game::kPieces; ++id) {
            SCOPED_TRACE("level " + std::to_string(level) + ", piece " + std::to_string(id));
            if (Piece(id).IsPlaced()) {
                ASSERT_EQ(Piece(id).GetCol(), solution[size_t(id)].col)
                    << "a piece placed earlier stands right";
                ASSERT_EQ(Piece(id).GetRow(), solution[size_t(id)].row);
                continue;
            }
            ASSERT_NO_FATAL_FAILURE(Drop(id, solution[size_t(id)].col, solution[size_t(id)].row));
            const std::vector<Game::Placement> placed = Placed();
            EXPECT_EQ(Lit(), Expected(level, placed));
            EXPECT_EQ(Glowing(), Expected(level, placed));
            const bool whole = Game::LightsWholeLevel(level, placed);
            if (whole && level == Game::kLevels - 1) {
                ASSERT_TRUE(m_player->WaitUntil([&] { return m_game->GetGameState() == Game::kSolved; }, 100,
                                                "the last level is checked"))
                    << m_player->LastError();
                return;
            }
            ASSERT_NO_FATAL_FAILURE(WaitForInput());
            if (whole) {
                EXPECT_EQ(Board().GetLevel(), level + 1) << "the level changes at the check";
                return;
            }
            EXPECT_EQ(Board().GetLevel(), level);
            EXPECT_EQ(SavedInt(Game::PieceKey(id)), Game::PackCell(Piece(id).GetCol(), Piece(id).GetRow()));
        }
        FAIL() << "the solver's placements left level " << level << " unlit";
    }
    // The look of a freshly shown level with the pieces at home.
    void ExpectFreshLevel(int level) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(Board().GetLevel(), level);
        // The level's fade ends with the input lock or a tick after it.
        EXPECT_TRUE(m_player->WaitUntil([&] { return Board().GetCells(level).back()->GetColor().a == 255; },
                                        10, "the level has faded in"));
        for (int l = 0; l < Game::kLevels; ++l)
            for (const Cell* cell : Board().GetCells(l))
                EXPECT_EQ(cell->GetColor().a, l == level ? 255 : 0)
                    << l << ": " << cell->GetCol() << "," << cell->GetRow();
        for (int id = 0; id < Game::kPieces; ++id) {
            EXPECT_TRUE(AtHome(id)) << id;
            EXPECT_EQ(Piece(id).GetType(), Game::LevelSetup(level, id).type) << id;
        }
        for (int l = 0; l < Game::kLevels; ++l)
            EXPECT_EQ(Alpha(Game::kLevelLights[l]), l < level ? 255 : 0) << "light " << l;
        EXPECT_TRUE(Lit().empty());
    }

    Game* m_game = nullptr;
};

// ---- Played from its locked state to its end ----

TEST_F(AtlantisPlay, BothCoatsOpenTheDoorsAndThreeLevelsAreWonWithRealDrags) {
    // A locked game holds no board yet: whatever is saved, it is stored fresh on entry.
    Game* game =
        EnterSaved({Game::kLocked, false, false, 2, {0x0101, 0x0704, 0x0205}}, {Game::kCoat1, Game::kCoat2});
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetGameState(), Game::kLocked);
    ASSERT_NE(game->GetApplyObj(), nullptr);
    ExpectFreshLevel(0);
    EXPECT_EQ(SavedInt(Game::kLevelKey), 0);
    for (int id = 0; id < Game::kPieces; ++id)
        EXPECT_EQ(SavedInt(Game::PieceKey(id)), kHome);
    EXPECT_EQ(Alpha(Game::kDoors), 255);
    EXPECT_EQ(Alpha(Game::kCoat1Picture), 0);
    EXPECT_EQ(Alpha(Game::kCoat2Picture), 0);

    // An empty hand is told something is missing; the first coat fills the right socket only.
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_FALSE(MessageKey().empty());
    EXPECT_EQ(game->GetGameState(), Game::kLocked);
    ASSERT_NO_FATAL_FAILURE(Apply(Game::kCoat1));
    EXPECT_TRUE(Tide::GetProfileBool(Key(Game::kRightKey), false));
    EXPECT_FALSE(Tide::GetProfileBool(Key(Game::kLeftKey), false));
    EXPECT_TRUE(Done(Game::kHintCoat1));
    EXPECT_FALSE(Done(Game::kHintCoat2));
    EXPECT_EQ(game->GetGameState(), Game::kLocked);
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return Alpha(Game::kCoat2Picture) == 255; }, 100, "the coat shows"));
    EXPECT_EQ(Alpha(Game::kCoat1Picture), 0);

    // Left and entered again: still locked, the right coat in its socket.
    game = EnterGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetGameState(), Game::kLocked);
    ASSERT_NE(game->GetApplyObj(), nullptr);
    EXPECT_EQ(Alpha(Game::kCoat2Picture), 255);
    EXPECT_EQ(Alpha(Game::kCoat1Picture), 0);

    // The second coat opens the doors; the board waits for them.
    ASSERT_NO_FATAL_FAILURE(Apply(Game::kCoat2));
    EXPECT_TRUE(Done(Game::kHintCoat2));
    EXPECT_EQ(game->GetGameState(), Game::kPlaying);
    EXPECT_EQ(SavedInt(L"GAME_STATE"), 0);
    EXPECT_EQ(game->GetApplyObj(), nullptr);
    EXPECT_EQ(game->GetGuiLevel(), 1);
    ASSERT_TRUE(m_player->WaitUntil([&] { return game->GetGuiLevel() == 0; }, 300, "the doors open"))
        << m_player->LastError();
    EXPECT_EQ(Alpha(Game::kDoors), 0);
    auto* door = game->FindObjectAs<Tide::VertexAnimObj>(Game::kDoorRight);
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(door->IsPlaying());

    // Dropped outside the board, a piece flies home.
    int wx = 0, wy = 0, px = 0, py = 0;
    ASSERT_TRUE(m_player->FindPoint("piece:0", px, py)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Window(170.0f, 200.0f, wx, wy));
    m_player->DragWindow(px, py, wx, wy);
    ASSERT_NO_FATAL_FAILURE(WaitForInput());
    EXPECT_TRUE(AtHome(0));
    EXPECT_TRUE(Lit().empty());

    // Held over the board, the piece shows what it would light from the nearest free cell, and it
    // stays above the bottom of the screen.
    ASSERT_TRUE(m_player->FindPoint("piece:2", px, py)) << m_player->LastError();
    m_player->PressAtWindow(px, py);
    EXPECT_EQ(game->GetDragger()->GetHeld(), &Piece(2));
    ASSERT_NO_FATAL_FAILURE(Window(632.0f, 310.0f, wx, wy));
    for (int move = 0; move < 3; ++move) // six drags: the fourth shows the preview
        m_player->MoveToWindow(wx - 4 * move, wy);
    EXPECT_EQ(Glowing(), Expected(0, {{Piece(2).GetType(), 3, 1}}));
    EXPECT_TRUE(Lit().empty()) << "a preview lights nothing";
    // Low on the right, between the way back and the hint button, where the buttons leave the board
    // the pointer.
    ASSERT_NO_FATAL_FAILURE(Window(960.0f, 672.0f, wx, wy));
    for (int move = 0; move < 2; ++move)
        m_player->MoveToWindow(wx - 4 * move, wy);
    EXPECT_FLOAT_EQ(Piece(2).GetY(), Game::FakeDraggerObj::kLowestY);
    m_player->ReleaseAtWindow(wx - 4, wy);
    EXPECT_EQ(game->GetDragger()->GetHeld(), nullptr);
    const int nearest = Game::NearestFreeCell(0, Piece(2).GetX(), Game::FakeDraggerObj::kLowestY, {});
    ASSERT_NO_FATAL_FAILURE(WaitForInput());
    ASSERT_TRUE(Piece(2).IsPlaced());
    EXPECT_EQ(Game::CellIndex(0, Piece(2).GetCol(), Piece(2).GetRow()), nearest)
        << "the nearest cell takes it";
    EXPECT_EQ(Glowing(), Lit()) << "the preview is gone";
    // Taken off with a click, it flies home and its bubbles go dark.
    ASSERT_TRUE(m_player->Click("piece:2")) << m_player->LastError();
    EXPECT_FALSE(Piece(2).IsPlaced());
    EXPECT_EQ(SavedInt(Game::PieceKey(2)), kHome);
    ASSERT_NO_FATAL_FAILURE(WaitForInput());
    EXPECT_TRUE(Lit().empty());

    // Two pieces placed, one taken off: what the other lights stays lit.
    const auto first = testsupport::AtlantisSolution(0);
    ASSERT_NO_FATAL_FAILURE(Drop(0, first[0].col, first[0].row));
    ASSERT_NO_FATAL_FAILURE(WaitForInput());
    ASSERT_NO_FATAL_FAILURE(Drop(2, first[2].col, first[2].row));
    ASSERT_NO_FATAL_FAILURE(WaitForInput());
    ASSERT_TRUE(m_player->Click("piece:0")) << m_player->LastError();
    EXPECT_EQ(Lit(), Expected(0, {first[2]}));
    EXPECT_EQ(Glowing(), Expected(0, {first[2]}));
    ASSERT_NO_FATAL_FAILURE(WaitForInput());

    // Level 0 to its end; the next level comes with the pieces home and their new types.
    ASSERT_NO_FATAL_FAILURE(PlayLevel());
    ExpectFreshLevel(1);
    EXPECT_EQ(SavedInt(Game::kLevelKey), 1);
    for (int id = 0; id < Game::kPieces; ++id)
        EXPECT_EQ(SavedInt(Game::PieceKey(id)), kHome);

    // One piece of level 1 placed, the game left and entered again exactly.
    const auto second = testsupport::AtlantisSolution(1);
    ASSERT_NO_FATAL_FAILURE(Drop(0, second[0].col, second[0].row));
    ASSERT_NO_FATAL_FAILURE(WaitForInput());
    game = EnterGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetGameState(), Game::kPlaying);
    EXPECT_EQ(Board().GetLevel(), 1);
    EXPECT_EQ(Alpha(Game::kDoors), 0);
    ASSERT_TRUE(Piece(0).IsPlaced());
    EXPECT_EQ(Piece(0).GetCol(), second[0].col);
    EXPECT_EQ(Piece(0).GetRow(), second[0].row);
    EXPECT_EQ(Lit(), Expected(1, {second[0]}));
    ASSERT_NO_FATAL_FAILURE(PlayLevel());
    ExpectFreshLevel(2);

    // The last level: the doors close, the final light comes up and the player is back in the centre.
    ASSERT_NO_FATAL_FAILURE(PlayLevel());
    EXPECT_EQ(SavedInt(L"GAME_STATE"), 1);
    EXPECT_TRUE(Done(Game::kHintWon));
    EXPECT_EQ(game->GetGuiLevel(), 1);
    ASSERT_TRUE(m_player->WaitUntil([&] { return game->GetFinalLight()->GetColor().a == 255; }, 300,
                                    "the final light comes up"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitBack(Game::kBackSceneId));
    EXPECT_EQ(SavedInt(L"GAME_STATE"), 1);
    EXPECT_EQ(SavedInt(Game::kLevelKey), 2);

    // A solved game shows its board and leaves again at once.
    game = EnterGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetGuiLevel(), 1);
    EXPECT_EQ(Board().GetLevel(), 2);
    ASSERT_NO_FATAL_FAILURE(WaitBack(Game::kBackSceneId));
}

} // namespace
