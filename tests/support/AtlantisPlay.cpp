/*
 * Plays the Atlantis device through mouse input, from whatever state it is found in. One routine
 * serves both public calls: it sets the missing coats, then for each level sends misplaced pieces
 * home and drags the others onto the cells kept in AtlantisModel. Progress is read back from the
 * device and the profile instead of being counted here, which lets a half-finished game be taken
 * up. Between actions it waits for the board to settle, because the next click or drag needs the
 * pieces at rest.
 */
#include "tests/support/AtlantisPlay.h"

#include "core/NamedValueStore.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMG.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGApplyObj.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGBoard.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGBoardCell.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGGameObj.h"
#include "hud/InventoryPanel.h"
#include "scenes/SceneManager.h"
#include "tests/support/AchievementPopUp.h"
#include "tests/support/AtlantisModel.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace testsupport {

namespace {

using Game = Tide::CE_AquapolisCenter_AtlantisMG;

std::wstring Key(const wchar_t* name) {
    return std::wstring(L"CE-AquapolisCenter-AtlantisMG_") + name;
}

// Waits for the board to take input again with every piece at rest.
void WaitForBoard(ScriptedPlayer& player, Game& game) {
    // Placed pieces are skipped, since they rest away from home. An ASSERT leaves only the
    // function it stands in, so callers wrap this one in ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_TRUE(player.WaitUntil(
        [&] {
            if (game.GetGuiLevel() != 0) return false;
            for (const Game::GameObj* piece : game.GetBoard()->GetPieces())
                if (!piece->IsPlaced() && (piece->GetX() != piece->GetHomeX() || piece->GetY() != piece->GetHomeY()))
                    return false;
            return true;
        },
        300, "the board takes input with every piece at rest"))
        << player.LastError();
}

// With `oneCoat`, returns as soon as the first coat still missing has left the hand for its socket.
void PlayAtlantis(ScriptedVelkorGame& game, bool backToTheCentre, bool oneCoat) {
    auto* device = dynamic_cast<Game*>(game.CurrentScene());
    ASSERT_NE(device, nullptr) << "the Atlantis device is on screen, played by its own class";
    auto* panel = dynamic_cast<Tide::InventoryPanel*>(device->GetInventoryPanel());
    ASSERT_NE(panel, nullptr);
    // Turns the names used in clicks and drags into live objects. The board is asked for at each
    // lookup, not once, so piece and bubble names work as soon as it exists; before that they fall
    // through to the general scene lookup.
    ScriptedPlayer player(game.app(), *device, [&](const std::string& name) -> Tide::BaseGameObj* {
        if (name == "apply") return device->GetApplyObj();
        if (Game::Board* board = device->GetBoard()) {
            int id = 0, col = 0, row = 0;
            // An id outside the pieces gives null instead of an index past the end.
            if (std::sscanf(name.c_str(), "piece:%d", &id) == 1)
                return id >= 0 && id < Game::kPieces ? board->GetPieces()[size_t(id)] : nullptr;
            if (std::sscanf(name.c_str(), "bubble:%d,%d", &col, &row) == 2) return board->GetCell(col, row);
        }
        return findInKeyScene(*device, *panel, name);
    });
    ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
    ASSERT_TRUE(game.WaitForScreenFades());
    ASSERT_TRUE(player.WaitTicks(5));
    ASSERT_NO_FATAL_FAILURE(CloseAchievementPopUps(player, *device));

    // The coats: the first fills the right socket, the second the left one and opens the doors.
    if (device->GetGameState() == Game::kLocked) {
        // The order of this list decides which coat counts as the first one missing. A socket
        // already marked in the profile is passed over below, so a device with one coat set asks
        // only for the other.
        const auto sockets = {std::pair{Game::kCoat1, Game::kRightKey}, std::pair{Game::kCoat2, Game::kLeftKey}};
        std::vector<std::wstring> missing;
        for (const auto& [coat, socket] : sockets)
            if (!Tide::GetProfileBool(Key(socket), false)) missing.push_back(coat);
        ASSERT_NO_FATAL_FAILURE(ShowInPanel(game.app(), *device, player, *panel, missing));
        for (const auto& [coat, socket] : sockets) {
            if (Tide::GetProfileBool(Key(socket), false)) continue;
            ASSERT_NO_FATAL_FAILURE(HoldFromPanel(player, *panel, coat));
            ASSERT_TRUE(player.Click("apply")) << player.LastError();
            // The hand must be empty and the panel idle before the next coat is picked up from it.
            ASSERT_TRUE(player.WaitUntil([&] { return panel->GetHandItem() == L"NOTHING" && panel->IsIdle(); }, 300,
                                         "the coat is set"))
                << player.LastError();
            if (oneCoat) return;
        }
    }
    // Reached with oneCoat only when no coat was missing, as the loop above returns after the
    // first one it sets.
    ASSERT_FALSE(oneCoat) << "a coat is still to be set";
    ASSERT_EQ(device->GetGameState(), Game::kPlaying);
    ASSERT_NO_FATAL_FAILURE(WaitForBoard(player, *device));

    // Each pass plays one level. The guard ends the loop after kLevels passes even if a level
    // refuses to light, and the check for kSolved below then fails instead of the test hanging.
    for (int guard = 0; guard < Game::kLevels && device->GetGameState() == Game::kPlaying; ++guard) {
        Game::Board& board = *device->GetBoard();
        const int level = board.GetLevel();
        const auto solution = AtlantisModel::KeptWin(level);
        // KeptWin is empty for a level it does not know; this stops the test before the solution
        // is indexed.
        ASSERT_EQ(solution.size(), size_t(Game::kPieces)) << "level " << level;
        // A piece standing elsewhere than its kept cell goes home first.
        for (int id = 0; id < Game::kPieces; ++id) {
            const Game::GameObj& piece = *board.GetPieces()[size_t(id)];
            // The drag loop below skips placed pieces, so one left on a wrong cell would stay
            // there and the level would not light. On level 0, piece 0 belongs on (0, 0); found on
            // (2, 0), it is clicked home and dragged again.
            if (piece.IsPlaced() && (piece.GetCol() != solution[size_t(id)].col || piece.GetRow() != solution[size_t(id)].row)) {
                ASSERT_TRUE(player.Click("piece:" + std::to_string(id))) << player.LastError();
                ASSERT_NO_FATAL_FAILURE(WaitForBoard(player, *device));
            }
        }
        for (int id = 0; id < Game::kPieces; ++id) {
            // A drop can complete the level and move the board on. The remaining cells of this
            // solution belong to the old level, so the outer loop has to fetch the new one first.
            if (device->GetGameState() != Game::kPlaying || board.GetLevel() != level) break;
            if (board.GetPieces()[size_t(id)]->IsPlaced()) continue;
            ASSERT_TRUE(player.Drag("piece:" + std::to_string(id), "bubble:" + std::to_string(solution[size_t(id)].col) +
                                                                      "," + std::to_string(solution[size_t(id)].row)))
                << player.LastError();
            ASSERT_TRUE(player.WaitUntil(
                [&] {
                    // A level of 0 is not enough while a delayed change is still pending, so both
                    // are checked. The solved state ends the wait at once, whatever the input
                    // level is.
                    return device->GetGameState() == Game::kSolved ||
                           (device->GetGuiLevel() == 0 && !device->HasDelayedGuiLevel());
                },
                300, "the drop is checked"))
                << player.LastError();
            // A won device need not give input back, so the wait for the board is left out.
            if (device->GetGameState() == Game::kSolved) break;
            ASSERT_NO_FATAL_FAILURE(WaitForBoard(player, *device));
        }
    }
    ASSERT_EQ(device->GetGameState(), Game::kSolved) << "the kept placements light every level";
    if (!backToTheCentre) return;
    ASSERT_NE(game.WaitForScene(device, 900), nullptr) << "the device sends the player back";
    EXPECT_EQ(game.app().GetSceneManager()->GetCurrentSceneId(), Game::kBackSceneId);
}

} // namespace

void PlayAtlantisToItsWin(ScriptedVelkorGame& game, bool backToTheCentre) {
    PlayAtlantis(game, backToTheCentre, false);
}

// With oneCoat the routine returns before backToTheCentre is read, so its value here does not
// matter.
void PutACoatIntoTheAtlantisDevice(ScriptedVelkorGame& game) {
    PlayAtlantis(game, false, true);
}

} // namespace testsupport
