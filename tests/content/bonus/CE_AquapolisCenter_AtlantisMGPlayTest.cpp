// The Atlantis device of the bonus chapter in one started game on the sample tree, in the bonus chapter's
// save slot, played with real mouse events: both coats of arms applied over two visits, the three levels
// won with the kept placements dropped by real drags (every pair of them played and leaving its level
// as it is, the third drop lighting it, every piece type among them), the lit bubbles checked against
// the rules as the design states them (a drop outside the board, the preview and the
// lowest place of a held piece, a placed piece taken off, a visit left and entered again on the way),
// the doors closing and the way back; every saved state entered again, damaged saved values, the reset
// and the skip.
#include "content/bonus/CE_AquapolisCenter_AtlantisMG.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGApplyObj.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGBoard.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGBoardCell.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGFakeDraggerObj.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGGameObj.h"

#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "hud/HintPanelBtn.h"
#include "scenes/HintButtonBase.h"
#include "scenes/MiniGameSceneBaseButton.h"
#include "scenes/SceneManager.h"
#include "scenes/VertexAnimObj.h"
#include "tests/support/AtlantisModel.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SuiteScenePlay.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

using Tide::CE_AquapolisCenter_AtlantisMG;

namespace {

using Game = CE_AquapolisCenter_AtlantisMG;
using Model = testsupport::AtlantisModel;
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
    // What the pieces light by the design's rules.
    static CellSet Expected(int level, const std::vector<Model::Piece>& placements) {
        return Model::Lit(level, placements);
    }
    // The placements of the pieces standing on the board now.
    std::vector<Model::Piece> Placed() {
        std::vector<Model::Piece> out;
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
    // Plays the kept placements of the current level, checking the lit bubbles and the saved cells
    // after each move, until the level changes or the game is won. Each kept piece has the type the
    // design gives it there and a cell of its own; every pair of them is played and leaves the level
    // as it is (the board walks 0 + 1, 1 + 2, 2 + 0 by taking one off and dropping the next), and only
    // the third drop lights it. Every piece type's rays are so checked in the game against the
    // design's (`m_typesPlayed`).
    void PlayLevel() {
        const int level = Board().GetLevel();
        const auto solution = Model::KeptWin(level);
        ASSERT_EQ(solution.size(), size_t(Game::kPieces));
        CellSet cells;
        for (int id = 0; id < Game::kPieces; ++id) {
            const Model::Piece& kept = solution[size_t(id)];
            EXPECT_EQ(kept.type, Model::PieceType(level, id)) << "level " << level << ", piece " << id;
            EXPECT_EQ(Piece(id).GetType(), kept.type) << "level " << level << ", piece " << id;
            EXPECT_GE(Game::CellIndex(level, kept.col, kept.row), 0) << "piece " << id << " on a bubble";
            cells.insert({kept.col, kept.row});
        }
        EXPECT_EQ(cells.size(), size_t(Game::kPieces)) << "each piece on its own cell";
        // A piece placed earlier stands on its kept cell; it is taken off for the walk below.
        for (int id = 0; id < Game::kPieces; ++id) {
            if (!Piece(id).IsPlaced()) continue;
            ASSERT_EQ(Piece(id).GetCol(), solution[size_t(id)].col) << "a piece placed earlier stands right";
            ASSERT_EQ(Piece(id).GetRow(), solution[size_t(id)].row);
            ASSERT_TRUE(m_player->Click("piece:" + std::to_string(id))) << m_player->LastError();
            ASSERT_NO_FATAL_FAILURE(WaitForInput());
        }
        struct Move {
            bool drop; // a drop on its kept cell, else a click that takes it off
            int id;
            size_t standing; // the pieces on the board after it
        };
        const Move moves[] = {{true, 0, 1},  {true, 1, 2}, {false, 0, 1}, {true, 2, 2},
                              {false, 1, 1}, {true, 0, 2}, {true, 1, 3}};
        for (size_t step = 0; step < std::size(moves); ++step) {
            const Move& move = moves[step];
            const bool last = step + 1 == std::size(moves);
            const Model::Piece& kept = solution[size_t(move.id)];
            SCOPED_TRACE("level " + std::to_string(level) + ", move " + std::to_string(step));
            if (move.drop) {
                ASSERT_NO_FATAL_FAILURE(Drop(move.id, kept.col, kept.row));
            } else {
                ASSERT_TRUE(m_player->Click("piece:" + std::to_string(move.id))) << m_player->LastError();
            }
            const std::vector<Model::Piece> placed = Placed();
            EXPECT_EQ(placed.size(), move.standing);
            for (const Model::Piece& piece : placed)
                m_typesPlayed.insert(piece.type);
            EXPECT_EQ(Lit(), Expected(level, placed));
            EXPECT_EQ(Glowing(), Expected(level, placed));
            const bool whole = Model::LightsWholeLevel(level, placed);
            EXPECT_EQ(whole, last) << "by the design's rules only all three light the level";
            if (last && level == Game::kLevels - 1) {
                ASSERT_TRUE(m_player->WaitUntil([&] { return m_game->GetGameState() == Game::kSolved; }, 100,
                                                "the last level is checked"))
                    << m_player->LastError();
                return;
            }
            ASSERT_NO_FATAL_FAILURE(WaitForInput());
            if (last) {
                EXPECT_EQ(Board().GetLevel(), level + 1) << "the level changes at the check";
                return;
            }
            EXPECT_EQ(Board().GetLevel(), level) << "the game keeps the level";
            EXPECT_EQ(m_game->GetGameState(), Game::kPlaying);
            EXPECT_EQ(SavedInt(Game::PieceKey(move.id)),
                      move.drop ? Game::PackCell(Piece(move.id).GetCol(), Piece(move.id).GetRow()) : kHome);
        }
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
    std::set<int> m_typesPlayed; // the piece types PlayLevel has had lit in the game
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
    const auto first = Model::KeptWin(0);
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
    const auto second = Model::KeptWin(1);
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
    EXPECT_EQ(m_typesPlayed, (std::set<int>{0, 1, 2, 3, 4}))
        << "every piece type's rays were lit in the game";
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

namespace {

// ---- Every saved state entered again ----

TEST_F(AtlantisPlay, EverySavedStateIsEnteredAgainExactlyAndDamagedValuesFallBack) {
    using Cells = std::array<std::pair<int, int>, 3>;
    constexpr std::pair<int, int> H{-1, -1};
    struct Visit {
        const char* name;
        Saved saved;
        // What the scene shows: its state, the level, each piece's cell ((-1, -1) at home), the lock area
        // and the closed doors' picture (-1: not looked at).
        int state;
        int level;
        Cells cells;
        bool locked;
        int doors;
        // Whether the game logs a damaged value, and what the profile holds after the entry.
        bool logged;
        int savedLevel;
        std::array<int, 3> savedPieces;
    };
    const int p = Game::kPlaying;
    const Visit visits[] = {
        {"level 0, every piece at home",
         {p, true, true, 0, {kHome, kHome, kHome}},
         p,
         0,
         {H, H, H},
         false,
         0,
         false,
         0,
         {kHome, kHome, kHome}},
        {"level 0, two pieces on the board",
         {p, true, true, 0, {0x0000, kHome, 0x0501}},
         p,
         0,
         {{{0, 0}, H, {5, 1}}},
         false,
         0,
         false,
         0,
         {0x0000, kHome, 0x0501}},
        {"level 1, one piece on the board",
         {p, true, true, 1, {kHome, 0x0202, kHome}},
         p,
         1,
         {{H, {2, 2}, H}},
         false,
         0,
         false,
         1,
         {kHome, 0x0202, kHome}},
        {"level 2, three pieces one bubble short",
         {p, true, true, 2, {0x0102, 0x0704, 0x0104}},
         p,
         2,
         {{{1, 2}, {7, 4}, {1, 4}}},
         false,
         0,
         false,
         2,
         {0x0102, 0x0704, 0x0104}},
        {"a column of -1 with a row reads as home",
         {p, true, true, 0, {0xFF03, kHome, kHome}},
         p,
         0,
         {H, H, H},
         false,
         0,
         false,
         0,
         {0xFF03, kHome, kHome}},
        {"a level past the last",
         {p, true, true, 7, {kHome, kHome, kHome}},
         p,
         0,
         {H, H, H},
         false,
         0,
         true,
         0,
         {kHome, kHome, kHome}},
        {"a negative level",
         {p, true, true, -1, {0x0000, kHome, kHome}},
         p,
         0,
         {{{0, 0}, H, H}},
         false,
         0,
         true,
         0,
         {0x0000, kHome, kHome}},
        {"a piece where the level has no bubble",
         {p, true, true, 0, {0x0100, 0x0301, kHome}},
         p,
         0,
         {{H, {3, 1}, H}},
         false,
         0,
         true,
         0,
         {kHome, 0x0301, kHome}},
        {"two pieces on one bubble",
         {p, true, true, 1, {0x0000, 0x0000, 0x0604}},
         p,
         1,
         {{{0, 0}, H, {6, 4}}},
         false,
         0,
         true,
         1,
         {0x0000, kHome, 0x0604}},
        {"values outside two bytes",
         {p, true, true, 0, {70000, -5, 0x0200}},
         p,
         0,
         {{H, H, {2, 0}}},
         false,
         0,
         true,
         0,
         {kHome, kHome, 0x0200}},
        {"locked, one coat in",
         {Game::kLocked, false, true, 1, {0x0000, kHome, kHome}},
         Game::kLocked,
         0,
         {H, H, H},
         true,
         255,
         false,
         0,
         {kHome, kHome, kHome}},
        {"locked with both coats in: the doors open",
         {Game::kLocked, true, true, 0, {kHome, kHome, kHome}},
         p,
         0,
         {H, H, H},
         false,
         -1,
         true,
         0,
         {kHome, kHome, kHome}},
        {"a state the game never stores, one coat in",
         {3, true, false, 2, {0x0102, kHome, kHome}},
         Game::kLocked,
         0,
         {H, H, H},
         true,
         255,
         true,
         0,
         {kHome, kHome, kHome}},
        {"a state the game never stores, both coats in",
         {4, true, true, 1, {kHome, kHome, kHome}},
         p,
         0,
         {H, H, H},
         false,
         -1,
         true,
         0,
         {kHome, kHome, kHome}},
    };
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.name);
        testsupport::LogCapture log;
        Game* game = EnterSaved(v.saved);
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->GetGameState(), v.state);
        EXPECT_EQ(SavedInt(L"GAME_STATE"), v.state);
        EXPECT_EQ(game->GetApplyObj() != nullptr, v.locked);
        if (v.doors >= 0) {
            EXPECT_EQ(Alpha(Game::kDoors), v.doors);
        }
        EXPECT_EQ(Board().GetLevel(), v.level);
        std::vector<Model::Piece> placed;
        for (int id = 0; id < Game::kPieces; ++id) {
            const auto [col, row] = v.cells[size_t(id)];
            EXPECT_EQ(Piece(id).IsPlaced(), col != -1) << "piece " << id;
            EXPECT_EQ(Piece(id).GetType(), Model::PieceType(v.level, id)) << "piece " << id;
            if (col == -1) {
                EXPECT_TRUE(AtHome(id)) << "piece " << id;
                continue;
            }
            EXPECT_EQ(Piece(id).GetCol(), col) << "piece " << id;
            EXPECT_EQ(Piece(id).GetRow(), row) << "piece " << id;
            const Cell* cell = Board().GetCell(col, row);
            ASSERT_NE(cell, nullptr);
            EXPECT_TRUE(cell->IsOccupied());
            EXPECT_EQ(Piece(id).GetX(), cell->GetX());
            EXPECT_EQ(Piece(id).GetY(), cell->GetY());
            placed.push_back({Piece(id).GetType(), col, row});
        }
        EXPECT_EQ(Lit(), Expected(v.level, placed));
        EXPECT_EQ(Glowing(), Expected(v.level, placed));
        for (int l = 0; l < Game::kLevels; ++l)
            EXPECT_EQ(Alpha(Game::kLevelLights[l]), l < v.level ? 255 : 0) << "light " << l;
        EXPECT_EQ(SavedInt(Game::kLevelKey), v.savedLevel);
        for (int id = 0; id < Game::kPieces; ++id)
            EXPECT_EQ(SavedInt(Game::PieceKey(id)), v.savedPieces[size_t(id)]) << "piece " << id;
        EXPECT_EQ(!log.linesStartingWith("CE_AquapolisCenter_AtlantisMG").empty(), v.logged);
    }
}

// ---- Reset and skip ----

TEST_F(AtlantisPlay, TheResetKeepsTheLevelAndSendsThePiecesHome) {
    Game* game = EnterSaved({Game::kPlaying, true, true, 1, {kHome, 0x0202, 0x0200}});
    ASSERT_NE(game, nullptr);
    ASSERT_FALSE(Lit().empty());
    ASSERT_TRUE(m_player->Click("reset")) << m_player->LastError();
    EXPECT_EQ(game->GetGuiLevel(), 1);
    EXPECT_TRUE(Lit().empty()) << "no bubble stays lit";
    EXPECT_EQ(Glowing(), CellSet{});
    EXPECT_EQ(SavedInt(Game::kLevelKey), 1);
    for (int id = 0; id < Game::kPieces; ++id)
        EXPECT_EQ(SavedInt(Game::PieceKey(id)), kHome) << id;
    ASSERT_NO_FATAL_FAILURE(WaitForInput());
    ExpectFreshLevel(1);
    for (int l = 0; l < Game::kLevels; ++l)
        for (const Cell* cell : Board().GetCells(l))
            EXPECT_FALSE(cell->IsOccupied()) << l << ": " << cell->GetCol() << "," << cell->GetRow();
    // The reset pieces are dragged again at once.
    const auto solution = Model::KeptWin(1);
    ASSERT_NO_FATAL_FAILURE(Drop(2, solution[2].col, solution[2].row));
    ASSERT_NO_FATAL_FAILURE(WaitForInput());
    EXPECT_EQ(Lit(), Expected(1, {solution[2]}));
}

TEST_F(AtlantisPlay, TheSkipPlacesTheLevelsSolutionAndEndsTheGameSolved) {
    // A piece stands on another's solution cell: the skip does not take it off first.
    Game* game = EnterGame([] {
        Write({Game::kPlaying, true, true, 2, {kHome, 0x0102, kHome}});
        Tide::SetProfileBool(Key(Tide::MiniGameSceneBase::kSkippedKey), false);
        Tide::SetProfileInt(Key(L"HINT_PANEL_BTN_STATE"), Tide::HintPanelBtn::kReady);
        Tide::SetProfileFloat(Key(L"HINT_PANEL_BTN_FILL"), 360.0f);
        Tide::SetProfileInt(L"HINT_OBJ_456", 0);
    });
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(m_player->WaitTicks(40));
    ASSERT_FALSE(Done(Game::kHintWon));
    ASSERT_TRUE(m_player->Click("skip")) << m_player->LastError();
    EXPECT_EQ(game->GetGuiLevel(), 1);
    EXPECT_EQ(SavedInt(L"GAME_STATE"), 1) << "a skip is stored as solved at once";
    EXPECT_TRUE(Tide::GetProfileBool(Key(Tide::MiniGameSceneBase::kSkippedKey), false));
    for (int id = 0; id < Game::kPieces; ++id) {
        const Game::PieceSetup s = Game::LevelSetup(2, id);
        EXPECT_TRUE(Piece(id).IsPlaced()) << id;
        EXPECT_EQ(Piece(id).GetCol(), s.col) << id;
        EXPECT_EQ(Piece(id).GetRow(), s.row) << id;
    }
    EXPECT_TRUE(Board().IsLevelLit());
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            for (const char* light : Game::kLevelLights)
                if (Alpha(light) != 255) return false;
            return true;
        },
        100, "every level light shows"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return Done(Game::kHintWon); }, 100, "the game ends"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitBack(Game::kBackSceneId));
    EXPECT_EQ(SavedInt(L"GAME_STATE"), 1);
}

TEST_F(AtlantisPlay, TheReplaySlotStartsAtTheFirstLevelWithThePiecesHome) {
    Game* game = EnterGame([] {
        Tide::SetSaveSlot(3);
        Write({Game::kPlaying, true, true, 2, {0x0102, 0x0704, kHome}});
    });
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetGameState(), Game::kPlaying);
    ExpectFreshLevel(0);
    EXPECT_EQ(SavedInt(Game::kLevelKey), 0);
    for (int id = 0; id < Game::kPieces; ++id)
        EXPECT_EQ(SavedInt(Game::PieceKey(id)), kHome) << id;
    Tide::SetSaveSlot(1);
}

} // namespace
