/*
 * Drives the hall's device with simulated clicks, starting from whatever progress it finds.
 * PlayDevice does the work for both public functions, and its two flags set where it stops: after
 * one horse, at the won board, or when the game has moved on to another scene. It reads the game
 * state and the saved inserted keys before each stage, so a stage already done is skipped. Between
 * clicks it waits for the GUI level to drop to zero. A fatal assertion leaves just the function it
 * fails in, so nested calls are wrapped to pass the failure up.
 */
#include "tests/support/AncestralHallDevicePlay.h"

#include "core/NamedValueStore.h"
#include "content/bonus/CE_AncestralHall_DeviceMG.h"
#include "content/bonus/CE_AncestralHall_DeviceMGApplyObj.h"
#include "content/bonus/CE_AncestralHall_DeviceMGBoard.h"
#include "content/bonus/CE_AncestralHall_DeviceMGBoardCell.h"
#include "content/bonus/CE_AncestralHall_DeviceMGGameObj.h"
#include "hud/InventoryPanel.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/KnightTourModel.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport {

namespace {

using Device = Tide::CE_AncestralHall_DeviceMG;

// Puts `horse` in from the panel while the device is locked.
void PutHorseIn(Tide::QuenApp& app, Device& device, ScriptedPlayer& player, Tide::InventoryPanel& panel,
                const std::wstring& horse) {
    ASSERT_NO_FATAL_FAILURE(ShowInPanel(app, device, player, panel, {horse}));
    ASSERT_NO_FATAL_FAILURE(HoldFromPanel(player, panel, horse));
    ASSERT_TRUE(player.Click("apply")) << player.LastError();
    // Both conditions matter: the hand can be empty while the panel is still moving, and the next
    // horse is looked for in a panel at rest.
    ASSERT_TRUE(player.WaitUntil([&] { return panel.GetHandItem() == L"NOTHING" && panel.IsIdle(); }, 300,
                                 "the horse is in"))
        << player.LastError();
}

// With `oneHorse`, returns as soon as the first horse still missing has left the hand.
void PlayDevice(ScriptedVelkorGame& game, bool toTheWinPause, bool oneHorse) {
    auto* device = dynamic_cast<Device*>(game.CurrentScene());
    ASSERT_NE(device, nullptr) << "the device is on screen";
    auto* panel = dynamic_cast<Tide::InventoryPanel*>(device->GetInventoryPanel());
    ASSERT_NE(panel, nullptr);
    // Short names stand for objects that belong to the device itself. The rfind call with position
    // 0 tests for a prefix, so "square:12" is cut after its seven characters and asks the board
    // for cell 12. Other names go to the general scene lookup.
    ScriptedPlayer player(game.app(), *device, [device, panel](const std::string& name) -> Tide::BaseGameObj* {
        if (name == "apply") return device->GetApplyObj();
        if (name == "horse") return device->GetBoard()->GetHorse();
        if (name == "clip") return device->FindObject(Device::kClipPickUp);
        if (name.rfind("square:", 0) == 0) return device->GetBoard()->FindCellByIndex(std::stoi(name.substr(7)));
        return findInKeyScene(*device, *panel, name);
    });
    ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
    ASSERT_TRUE(game.WaitForScreenFades());
    auto inputFree = [&] { return device->GetGuiLevel() == 0; };
    ASSERT_TRUE(player.WaitUntil(inputFree, 300, "the device takes clicks")) << player.LastError();

    // The inserted flags are saved one per horse. With the left one set and the right one not, the
    // left block is skipped and just the right horse is put in.
    const std::wstring scope = L"CE-AncestralHall-DeviceMG_";
    if (device->GetGameState() == Device::kLocked) {
        if (!Tide::GetProfileBool(scope + Device::kLeftInsertedKey, false)) {
            ASSERT_NO_FATAL_FAILURE(PutHorseIn(game.app(), *device, player, *panel, Device::kLeftHorse));
            if (oneHorse) return;
        }
        if (!Tide::GetProfileBool(scope + Device::kRightInsertedKey, false)) {
            ASSERT_NO_FATAL_FAILURE(PutHorseIn(game.app(), *device, player, *panel, Device::kRightHorse));
            if (oneHorse) return;
        }
        // The state changes as soon as the second horse is in, while the panels still hold the
        // input, so the state is checked first and the input waited for after it.
        ASSERT_EQ(device->GetGameState(), Device::kPlaying) << "both horses start the game";
        ASSERT_TRUE(player.WaitUntil(inputFree, 300, "the panels have slid away")) << player.LastError();
    }
    ASSERT_FALSE(oneHorse) << "a horse is still to be put in";
    if (device->GetGameState() == Device::kPlaying) {
        Device::GameObj* horse = device->GetBoard()->GetHorse();
        // The board as it stands lies on the kept tour: the start and its first jumps marked, the horse
        // on the last of them.
        const auto& tour = KnightTourModel::KeptTour();
        // Finds how far the board has come by replaying the tour on a model until marks and horse
        // position both agree. With three jumps made, the loop stops at done = 3 and play resumes
        // at tour[3]. If no position agrees, done reaches the tour's size and the next assertion
        // fails.
        KnightTourModel model;
        const KnightTourModel::Cell standing{horse->GetCellX(), horse->GetCellY()};
        size_t done = 0;
        while (done < tour.size() && !(model.marks() == device->GetMarks() && model.horse() == standing)) {
            model.Jump(tour[done].first, tour[done].second);
            ++done;
        }
        ASSERT_LT(done, tour.size()) << "the board stands on the kept tour";
        // The horse shows its targets when it is clicked; after each jump they light by themselves.
        ASSERT_TRUE(player.Click("horse")) << player.LastError();
        ASSERT_TRUE(player.WaitTicks(15));
        for (size_t i = done; i < tour.size(); ++i) {
            const auto& [x, y] = tour[i];
            ASSERT_TRUE(player.Click("square:" + std::to_string(Device::CellIndex(x, y)))) << player.LastError();
            // Waiting for free input alone would not suit the last jump, which wins the board and
            // leaves the playing state while the input may still be held. Either sign ends the
            // wait.
            ASSERT_TRUE(player.WaitUntil(
                [&] { return device->GetGameState() != Device::kPlaying || device->GetGuiLevel() == 0; }, 200,
                "the jump is checked"))
                << player.LastError();
        }
        ASSERT_TRUE(player.WaitUntil([&] { return device->GetGameState() == Device::kHandedBack; }, 100,
                                     "the board is won"))
            << player.LastError();
        ASSERT_TRUE(player.WaitUntil(inputFree, 300, "the board halves have slid apart")) << player.LastError();
    }
    // A device entered with the board already won skips both blocks above and comes straight here,
    // so a second call with toTheWinPause false just takes the clip.
    if (toTheWinPause) return;
    ASSERT_TRUE(player.WaitUntil(inputFree, 300, "the device takes input")) << player.LastError();
    ASSERT_TRUE(player.Click("clip")) << player.LastError();
    ASSERT_TRUE(player.WaitUntil([&] { return device->GetGameState() == Device::kSolved; }, 200, "the clip is taken"))
        << player.LastError();
    // The solved device leads back to the hall by itself.
    Tide::QuenScene* back = game.WaitForScene(device, 600);
    ASSERT_NE(back, nullptr) << "the device led nowhere";
}

} // namespace

void PlayAncestralHallDeviceToItsEnd(ScriptedVelkorGame& game, bool toTheWinPause) {
    PlayDevice(game, toTheWinPause, false);
}

void PutASeaHorseIntoTheHallDevice(ScriptedVelkorGame& game) {
    // The first flag has no effect here: with oneHorse set, PlayDevice returns after a horse or
    // fails its assertion before the win pause is reached.
    PlayDevice(game, true, true);
}

} // namespace testsupport
