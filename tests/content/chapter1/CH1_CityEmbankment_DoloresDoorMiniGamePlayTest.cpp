// The lock of Dolores's door played in the started game on the sample tree with real clicks: locked,
// an empty hand and another item only talk; the yellow part alone leaves it locked; the violet part
// opens the cover, the chip is steered over every pearl to the exit and the game goes back to the
// embankment by itself. The next visit shows the solved board and leaves again. Then every saved
// state is entered again in the same game and rebuilds the same look.
#include "content/chapter1/CH1_CityEmbankment_DoloresDoorMiniGame.h"
#include "content/chapter1/CH1_CityEmbankment_DoloresDoorMiniGameApplyObj.h"

#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_CityEmbankment_DoloresDoorMiniGameBoard.h"
#include "content/chapter1/CH1_CityEmbankment_DoloresDoorMiniGameBoardGemObj.h"
#include "content/chapter1/CH1_CityEmbankment_DoloresDoorMiniGameMaze.h"
#include "framework/AnimSprite.h"
#include "hud/InventoryPanel.h"
#include "scenes/MgToolButtonExt.h"
#include "scenes/SceneManager.h"
#include "tests/support/DoloresDoorPlay.h"
#include "tests/support/LocationPlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using DoorMiniGame = Tide::CH1_CityEmbankment_DoloresDoorMiniGame;
using DoorMaze = DoorMiniGame::Maze;

const std::wstring kScope = L"CH1-CityEmbankment-DoloresDoorMG_";

class DoloresDoorPlay : public testsupport::LocationPlay {
protected:
    Tide::BaseGameObj* Find(const std::string& name) override {
        if (auto* game = Here<DoorMiniGame>(); game != nullptr && name == "apply") return game->GetApplyObj();
        return LocationPlay::Find(name);
    }
    // Enters the game from wherever the player is; the new scene, or null.
    DoorMiniGame* EnterGame() {
        m_player.reset();
        m_scene = nullptr;
        const Tide::QuenScene* before = m_game->CurrentScene();
        Tide::ChangeScene(DoorMiniGame::kSceneId, 0.0f);
        return dynamic_cast<DoorMiniGame*>(m_game->WaitForScene(before));
    }
    static int Alpha(DoorMiniGame& game, const char* name) {
        Tide::BaseGameObj* obj = game.FindObject(name);
        return obj != nullptr ? obj->GetColor().a : -1;
    }
};

// A saved state of the game and the look it gives.
struct SavedState {
    const char* name;
    int state;
    bool yellow, violet;
    int column, row;
    std::vector<int> collected;
    // Expected.
    bool applyArea;
    int yellowAlpha, violetAlpha;
    bool coverOpen;
    int chipColumn, chipRow;
    // Left, right, up, down: the way is open (no stop picture, the arrow takes the mouse).
    const char* ways;
};

TEST_F(DoloresDoorPlay, PartsThenTheMazeToTheWinThenEverySavedStateEnteredAgain) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("dolores-door", DoorMiniGame::kSceneId,
                                     {DoorMiniGame::kYellowPart, DoorMiniGame::kVioletPart, L"CH1-CRYSTAL"},
                                     kAllHintsOpen));
    DoorMiniGame* game = Here<DoorMiniGame>();
    ASSERT_NE(game, nullptr) << "the lock is played by its own class";
    EXPECT_EQ(game->GetGameState(), DoorMiniGame::kLocked);
    ASSERT_NE(game->GetApplyObj(), nullptr);
    EXPECT_EQ(Alpha(*game, DoorMiniGame::kYellowSprite), 255);
    EXPECT_EQ(Alpha(*game, DoorMiniGame::kVioletSprite), 255);

    // An empty hand: a part is missing. Another item: something else; it goes back.
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"bb_there_is_an_item_missing_here");
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-CRYSTAL"));
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(m_panel->HasItem(L"CH1-CRYSTAL"));

    // The yellow part alone: placed, the game stays locked and still misses a part.
    ASSERT_NO_FATAL_FAILURE(Hold(DoorMiniGame::kYellowPart));
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_TRUE(Tide::GetProfileBool(kScope + DoorMiniGame::kYellowPlacedKey, false));
    EXPECT_TRUE(DoneSaved(DoorMiniGame::kYellowHint));
    EXPECT_FALSE(DoneSaved(DoorMiniGame::kVioletHint));
    EXPECT_EQ(game->GetGameState(), DoorMiniGame::kLocked);
    ASSERT_NE(game->GetApplyObj(), nullptr);
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_TRUE(m_player->WaitUntil([&] { return Alpha(*game, DoorMiniGame::kYellowSprite) == 0; }, 80,
                                    "the part's place goes"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"bb_there_is_an_item_missing_here");

    // The violet part, the cover and the maze to the win; back on the embankment.
    m_player.reset();
    ASSERT_NO_FATAL_FAILURE(testsupport::PlayDoloresDoorMiniGameToItsWin(*m_game));
    EXPECT_TRUE(DoneSaved(DoorMiniGame::kVioletHint));
    EXPECT_TRUE(DoneSaved(DoorMiniGame::kWinHint));
    EXPECT_EQ(Tide::GetProfileInt(kScope + L"GAME_STATE", -1), 1);
    EXPECT_EQ(Tide::GetProfileInt(kScope + DoorMiniGame::kChipColumnKey, -1), 1);
    EXPECT_EQ(Tide::GetProfileInt(kScope + DoorMiniGame::kChipRowKey, -1), 9);
    for (int pearl = 0; pearl < DoorMaze::kPearlCount; ++pearl)
        EXPECT_TRUE(Tide::GetProfileBool(
            kScope + L"gameObj-" + (pearl < 10 ? L"0" : L"") + std::to_wstring(pearl), false))
            << pearl;
    EXPECT_FALSE(Tide::GetProfileBool(kScope + L"Is_Skip_This_MG___ACHIEVE", false));
    EXPECT_FALSE(SavedHolds(DoorMiniGame::kYellowPart));
    EXPECT_FALSE(SavedHolds(DoorMiniGame::kVioletPart));

    // The next visit shows the solved board under a locked input and leaves again at once.
    game = EnterGame();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetGameState(), DoorMiniGame::kSolved);
    EXPECT_EQ(game->GetGuiLevel(), 1);
    ASSERT_NE(game->GetBoard(), nullptr);
    EXPECT_TRUE(game->GetBoard()->IsSolved());
    for (const DoorMiniGame::BoardGemObj* gem : game->GetBoard()->GetGems())
        EXPECT_TRUE(gem->IsCollected());
    EXPECT_EQ(game->GetApplyObj(), nullptr);
    ASSERT_NE(m_game->WaitForScene(game), nullptr);
    EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), DoorMiniGame::kParentId);

    // Every saved state entered again rebuilds its look.
    const SavedState states[] = {
        {"locked, nothing placed", 2, false, false, 4, 0, {}, true, 255, 255, false, 4, 0, "-R-D"},
        {"locked, yellow placed", 2, true, false, 4, 0, {}, true, 0, 255, false, 4, 0, "-R-D"},
        {"locked, violet placed", 2, false, true, 4, 0, {}, true, 255, 0, false, 4, 0, "-R-D"},
        {"playing at a pearl", 0, true, true, 4, 2, {3}, false, 0, 0, true, 4, 2, "LRU-"},
        {"playing with half the pearls",
         0,
         true,
         true,
         9,
         1,
         {0, 1, 2, 3, 4, 5},
         false,
         0,
         0,
         true,
         9,
         1,
         "--UD"},
        {"playing, a wall stored", 0, true, true, 3, 0, {}, false, 0, 0, true, 4, 0, "-R-D"},
    };
    for (const SavedState& s : states) {
        SCOPED_TRACE(s.name);
        Tide::SetProfileInt(kScope + L"GAME_STATE", s.state);
        Tide::SetProfileBool(kScope + DoorMiniGame::kYellowPlacedKey, s.yellow);
        Tide::SetProfileBool(kScope + DoorMiniGame::kVioletPlacedKey, s.violet);
        Tide::SetProfileInt(kScope + DoorMiniGame::kChipColumnKey, s.column);
        Tide::SetProfileInt(kScope + DoorMiniGame::kChipRowKey, s.row);
        for (int pearl = 0; pearl < DoorMaze::kPearlCount; ++pearl)
            Tide::SetProfileBool(kScope + L"gameObj-" + (pearl < 10 ? L"0" : L"") + std::to_wstring(pearl),
                                 std::find(s.collected.begin(), s.collected.end(), pearl) !=
                                     s.collected.end());
        game = EnterGame();
        ASSERT_NE(game, nullptr);
        // The stop pictures fade in 0.4 s.
        m_game->Frames(45);
        EXPECT_EQ(game->GetGameState(), s.state);
        EXPECT_EQ(game->GetApplyObj() != nullptr, s.applyArea);
        EXPECT_EQ(Alpha(*game, DoorMiniGame::kYellowSprite), s.yellowAlpha);
        EXPECT_EQ(Alpha(*game, DoorMiniGame::kVioletSprite), s.violetAlpha);
        ASSERT_NE(game->GetCoverHalf(true), nullptr);
        EXPECT_EQ(game->GetCoverHalf(true)->GetX() == DoorMiniGame::kCoverLeftX, s.coverOpen);
        EXPECT_EQ(game->GetCoverHalf(false)->GetX() == DoorMiniGame::kCoverRightX, s.coverOpen);
        const DoorMiniGame::Board* board = game->GetBoard();
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->GetMaze().GetColumn(), s.chipColumn);
        EXPECT_EQ(board->GetMaze().GetRow(), s.chipRow);
        const DoorMaze::Cell* cell = board->GetMaze().GetCell(s.chipColumn, s.chipRow);
        ASSERT_NE(board->GetChip(), nullptr);
        EXPECT_FLOAT_EQ(board->GetChip()->GetX(), cell->x);
        EXPECT_FLOAT_EQ(board->GetChip()->GetY(), cell->y);
        for (const DoorMiniGame::BoardGemObj* gem : board->GetGems()) {
            const bool collected =
                std::find(s.collected.begin(), s.collected.end(), gem->GetIndex()) != s.collected.end();
            EXPECT_EQ(gem->GetColor().a, collected ? 0 : 255) << "pearl " << gem->GetIndex();
        }
        const int ids[] = {DoorMaze::kLeft, DoorMaze::kRight, DoorMaze::kUp, DoorMaze::kDown};
        for (int k = 0; k < 4; ++k) {
            const bool open = s.ways[k] != '-';
            ASSERT_NE(board->GetStop(ids[k]), nullptr);
            EXPECT_EQ(board->GetStop(ids[k])->GetColor().a, open ? 0 : 255) << "stop " << ids[k];
            ASSERT_NE(game->GetButton(ids[k]), nullptr);
            EXPECT_EQ(game->GetButton(ids[k])->IsMouseEnabled(), open) << "arrow " << ids[k];
        }
    }
}

} // namespace
