#include "tests/support/AtlantisPlay.h"

#include "content/bonus/CE_AquapolisCenter_AtlantisMG.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGBoard.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGBoardCell.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMGGameObj.h"
#include "hud/InventoryPanel.h"
#include "tests/support/AchievementPopUp.h"
#include "tests/support/AtlantisSolver.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace testsupport {

using Atlantis = Tide::CE_AquapolisCenter_AtlantisMG;

void PlayAtlantisToItsWin(ScriptedVelkorGame& game) {
    auto* device = dynamic_cast<Atlantis*>(game.CurrentScene());
    ASSERT_NE(device, nullptr) << "the Atlantis device is on screen, played by its own class";
    auto* panel = dynamic_cast<Tide::InventoryPanel*>(device->GetInventoryPanel());
    ScriptedPlayer player(game.app(), *device, [&](const std::string& name) -> Tide::BaseGameObj* {
        if (Atlantis::Board* board = device->GetBoard()) {
            int id = 0;
            if (std::sscanf(name.c_str(), "piece:%d", &id) == 1)
                return id >= 0 && id < Atlantis::kPieces ? board->GetPieces()[size_t(id)] : nullptr;
            int col = 0, row = 0;
            if (std::sscanf(name.c_str(), "bubble:%d,%d", &col, &row) == 2) return board->GetCell(col, row);
        }
        return panel != nullptr ? findInKeyScene(*device, *panel, name) : nullptr;
    });
    ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
    ASSERT_TRUE(game.WaitForScreenFades());
    ASSERT_NO_FATAL_FAILURE(CloseAchievementPopUps(player, *device));
    ASSERT_EQ(device->GetGameState(), Atlantis::kPlaying) << "the board is open";
    ASSERT_NE(device->GetBoard(), nullptr);
    for (int round = 0; round < Atlantis::kLevels && device->GetGameState() == Atlantis::kPlaying; ++round) {
        const int level = device->GetBoard()->GetLevel();
        const auto solution = AtlantisSolution(level);
        ASSERT_EQ(solution.size(), size_t(Atlantis::kPieces));
        for (int id = 0; id < Atlantis::kPieces; ++id) {
            SCOPED_TRACE("level " + std::to_string(level) + ", piece " + std::to_string(id));
            if (device->GetBoard()->GetPieces()[size_t(id)]->IsPlaced()) continue;
            ASSERT_TRUE(player.Drag("piece:" + std::to_string(id), "bubble:" + std::to_string(solution[size_t(id)].col) +
                                                                      "," + std::to_string(solution[size_t(id)].row)))
                << player.LastError();
            ASSERT_TRUE(player.WaitUntil(
                [&] {
                    return device->GetGameState() != Atlantis::kPlaying ||
                           device->GetBoard()->GetLevel() != level || device->GetGuiLevel() == 0;
                },
                300, "the drop is checked"))
                << player.LastError();
            if (device->GetGameState() != Atlantis::kPlaying || device->GetBoard()->GetLevel() != level) break;
        }
        ASSERT_TRUE(device->GetGameState() != Atlantis::kPlaying || device->GetBoard()->GetLevel() != level)
            << "the solver's placements light level " << level;
        if (device->GetGameState() == Atlantis::kPlaying) {
            ASSERT_TRUE(player.WaitUntil([&] { return device->GetGuiLevel() == 0; }, 300, "the next level"))
                << player.LastError();
        }
    }
    ASSERT_NE(device->GetGameState(), Atlantis::kPlaying) << "the device is won";
}

} // namespace testsupport
