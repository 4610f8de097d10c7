/*
 * Plays the whistle carving in three phases, from locked to playing to handed back, and then waits
 * for the game to leave the scene. PlayCarving runs each phase: it checks the current scene, makes
 * a new player for it, waits out the entry and the fades, closes pop-ups and calls the phase. The
 * phases share nothing but the game and assert the state they start from, so they must run in
 * order, as PlayWhistleCarvingToItsEnd does.
 */
#include "tests/support/WhistleCarvingPlay.h"

#include "core/NamedValueStore.h"
#include "content/chapter2/CH2_WhistleMG.h"
#include "content/chapter2/CH2_WhistleMGApplyObj.h"
#include "hud/InventoryPanel.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "tests/support/AchievementPopUp.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace testsupport {

namespace {

using Carving = Tide::CH2_WhistleMG;

// A GUI level of 0 is not enough: a delayed level or a queued event could still take the input a
// moment later, and a click sent now would be lost.
bool CarvingIdle(const Carving& scene) {
    return scene.GetGuiLevel() == 0 && !scene.HasDelayedGuiLevel() && scene.GetEvents().empty();
}

} // namespace

namespace {

// The carving on screen with a player on it; `phase` runs with them.
void PlayCarving(ScriptedVelkorGame& game,
                 const std::function<void(Carving&, Tide::InventoryPanel&, ScriptedPlayer&)>& phase) {
    auto* scene = dynamic_cast<Carving*>(game.CurrentScene());
    ASSERT_NE(scene, nullptr) << "the whistle carving is on screen, played by its own class";
    auto* panel = dynamic_cast<Tide::InventoryPanel*>(scene->GetInventoryPanel());
    ASSERT_NE(panel, nullptr);
    // The player finds its targets through this lookup. "apply" is the object that takes the
    // parts, "tool:3" gives index 3 of the tools, or null past their end, and other names go to
    // the scene and the panel.
    ScriptedPlayer player(game.app(), *scene, [&](const std::string& name) -> Tide::BaseGameObj* {
        if (name == "apply") return scene->GetApplyObj();
        if (name.rfind("tool:", 0) == 0) {
            const size_t i = size_t(std::stoi(name.substr(5)));
            return i < scene->GetTools().size() ? scene->GetTools()[i] : nullptr;
        }
        return findInKeyScene(*scene, *panel, name);
    });
    // The order matters: a pop-up can be clicked away only once the scene has been entered and the
    // fades are over, and left open it would take the phase's clicks.
    ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
    ASSERT_TRUE(game.WaitForScreenFades());
    ASSERT_NO_FATAL_FAILURE(CloseAchievementPopUps(player, *scene));
    ASSERT_NO_FATAL_FAILURE(phase(*scene, *panel, player));
}

void WaitCarvingIdle(ScriptedPlayer& player, const Carving& scene, const std::string& what) {
    ASSERT_TRUE(player.WaitUntil([&] { return CarvingIdle(scene); }, 400, what)) << player.LastError();
}

} // namespace

void PutThePartsIntoTheCarving(ScriptedVelkorGame& game) {
    ASSERT_NO_FATAL_FAILURE(PlayCarving(game, [&](Carving& scene, Tide::InventoryPanel& panel,
                                                  ScriptedPlayer& player) {
        ASSERT_EQ(scene.GetGameState(), Carving::kLocked);
        // The sphere opens the door; the staff and the chisel go in, and the game starts.
        for (const wchar_t* part : {Carving::kSphere, Carving::kStaff, Carving::kChisel}) {
            // The part has to be visible in the panel before it can be picked up from there, and
            // held before the click on the carving can use it.
            ASSERT_NO_FATAL_FAILURE(ShowInPanel(game.app(), scene, player, panel, {part}));
            ASSERT_NO_FATAL_FAILURE(HoldFromPanel(player, panel, part));
            ASSERT_TRUE(player.Click("apply")) << player.LastError();
            ASSERT_NO_FATAL_FAILURE(WaitCarvingIdle(player, scene, "the part goes in"));
            // The scene can be idle while the panel is still busy, so the empty hand is a wait of
            // its own; without it the next part could be reached for too soon.
            ASSERT_TRUE(player.WaitUntil([&] { return panel.GetHandItem() == L"NOTHING" && panel.IsIdle(); },
                                         300, "the hand is empty again"))
                << player.LastError();
            EXPECT_FALSE(panel.HasItem(part)) << "the carving keeps its part";
        }
        ASSERT_EQ(scene.GetGameState(), Carving::kPlaying);
    }));
}

void CarveTheWhistle(ScriptedVelkorGame& game) {
    ASSERT_NO_FATAL_FAILURE(
        PlayCarving(game, [&](Carving& scene, Tide::InventoryPanel&, ScriptedPlayer& player) {
            ASSERT_EQ(scene.GetGameState(), Carving::kPlaying);
            // The five tools in their order.
            for (int tool = 0; tool < Carving::kToolCount; ++tool) {
                SCOPED_TRACE(tool);
                ASSERT_NO_FATAL_FAILURE(WaitCarvingIdle(player, scene, "the board takes clicks"));
                // Tool 0 is clicked as "tool:0", which the lookup in PlayCarving turns back into
                // index 0.
                ASSERT_TRUE(player.Click("tool:" + std::to_string(tool))) << player.LastError();
                ASSERT_TRUE(player.Click(Carving::kWoodCatcher)) << player.LastError();
                ASSERT_NO_FATAL_FAILURE(WaitCarvingIdle(player, scene, "the tool's work"));
                // The tool's way home is not part of CarvingIdle, so its own state is waited for
                // before the next one is picked.
                ASSERT_TRUE(player.WaitUntil(
                    [&] {
                        return scene.GetTools()[size_t(tool)]->GetState() == Tide::DreamInteractiveObj::kIdle;
                    },
                    300, "the tool is home"))
                    << player.LastError();
                // Taken in index order, no tool may break the wood.
                EXPECT_FALSE(scene.IsBroken());
            }
            ASSERT_EQ(scene.GetGameState(), Carving::kHandedBack);
            ASSERT_NO_FATAL_FAILURE(CloseAchievementPopUps(player, scene));
        }));
}

void TakeTheCarvedWhistle(ScriptedVelkorGame& game) {
    // Remembered before the last click, since afterwards the current scene may already be the
    // shore. The wait for the change stands outside PlayCarving, so the player bound to the
    // carving is gone by then.
    const Tide::QuenScene* bench = game.CurrentScene();
    ASSERT_NO_FATAL_FAILURE(
        PlayCarving(game, [&](Carving& scene, Tide::InventoryPanel&, ScriptedPlayer& player) {
            ASSERT_EQ(scene.GetGameState(), Carving::kHandedBack);
            ASSERT_NO_FATAL_FAILURE(WaitCarvingIdle(player, scene, "the whistle waits"));
            // The finished whistle with an empty hand, and back to the shore.
            ASSERT_TRUE(player.Click(Carving::kWoodCatcher)) << player.LastError();
            // The default of -1 differs from the expected 1, so an entry that was never saved
            // fails too.
            EXPECT_EQ(Tide::GetProfileInt(L"CH2-WhistleMG_GAME_STATE", -1), 1);
        }));
    ASSERT_NE(game.WaitForScene(bench), nullptr) << "the carving leaves for its shore";
}

void PlayWhistleCarvingToItsEnd(ScriptedVelkorGame& game) {
    ASSERT_NO_FATAL_FAILURE(PutThePartsIntoTheCarving(game));
    ASSERT_NO_FATAL_FAILURE(CarveTheWhistle(game));
    ASSERT_NO_FATAL_FAILURE(TakeTheCarvedWhistle(game));
}

} // namespace testsupport
