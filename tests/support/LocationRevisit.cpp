/*
 * Plays a location several times within one running game, so that a test can compare visits
 * without starting the game anew for each. The first visit starts the game; later ones put a fresh
 * player into it, write the state again and enter the scene. The greeting check builds on this,
 * with one visit per difficulty mode.
 */
#include "tests/support/LocationRevisit.h"

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "hud/HintPanelBtn.h"
#include "scenes/DifficultyMode.h"
#include "tests/support/FreshPlayer.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

namespace testsupport {

void LocationRevisit::Revisit(const std::string& tag, const std::string& sceneId,
                              const std::vector<std::wstring>& items, OpenHints open,
                              const std::function<void()>& prepare) {
    if (m_game == nullptr) {
        ASSERT_NO_FATAL_FAILURE(ArriveAt(tag, sceneId, items, open, prepare));
        return;
    }
    // These belong to the scene of the last visit, so they are let go before the player changes;
    // EnterSaved takes over the new scene's.
    m_player.reset();
    m_scene = nullptr;
    m_panel = nullptr;
    m_button = nullptr;
    ASSERT_TRUE(StartFreshPlayer(*m_game));
    // What a start writes before the arrival (StartGame).
    Tide::SetProfileInt(L"HINT_PANEL_BTN_STATE", Tide::HintPanelBtn::kReady);
    Tide::SetProfileFloat(L"HINT_PANEL_BTN_FILL", 360.0f);
    SetInventory(items);
    MarkHintsDoneOutside(open);
    if (prepare) prepare();
    // Written after `prepare`, so the scene key lands in whatever save slot that callback has
    // turned to.
    Tide::SetProfileString(Tide::kCurrentSceneKey, wide(sceneId));
    ASSERT_NO_FATAL_FAILURE(EnterSaved());
}

void LocationRevisit::ExpectGreetingsInEveryMode(const std::string& tag, const std::string& sceneId,
                                                 const std::vector<CloseUpGreeting>& greetings,
                                                 const std::function<void()>& prepare,
                                                 const std::function<void(const CloseUpGreeting&, int mode)>& inside) {
    for (int mode : {Tide::kHardModeCasual, Tide::kHardModeAdvanced, Tide::kHardModeHardcore}) {
        SCOPED_TRACE(mode);
        // The range 0 to -1 is empty, so every hint action counts as done.
        ASSERT_NO_FATAL_FAILURE(Revisit(tag, sceneId, {}, {0, -1}, [&] {
            Tide::SetSaveSlot(1);
            // Revisit wrote the charge before this callback switched the slot, so it is written
            // again here.
            Tide::SetProfileInt(L"HINT_PANEL_BTN_STATE", Tide::HintPanelBtn::kReady);
            Tide::SetProfileFloat(L"HINT_PANEL_BTN_FILL", 360.0f);
            Tide::SetHardMode(mode);
            if (prepare) prepare();
        }));
        for (const CloseUpGreeting& g : greetings) {
            SCOPED_TRACE(g.closeUp);
            ASSERT_NO_FATAL_FAILURE(Open(g.catcher, g.closeUp));
            EXPECT_EQ(MessageKey(), g.line);
            if (inside) {
                ASSERT_NO_FATAL_FAILURE(inside(g, mode));
            }
            // Closed each time so that the next greeting's catcher is clicked in the location
            // itself.
            ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
        }
    }
}

} // namespace testsupport
