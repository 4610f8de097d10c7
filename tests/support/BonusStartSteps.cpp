/*
 * Takes a test from a kept home folder into the bonus chapter, either through the real menu or
 * straight from a saved bonus game. Both entries copy the folder, start the game on it and check
 * that a player was loaded before they touch any saved value. The menu way then clicks through
 * message, extras, difficulty and intro, while the other picks the bonus slot itself. Saved values
 * depend on the current save slot, so the slot changes are part of the sequence. Both end with the
 * location attached and the bonus slot current.
 */
#include "tests/support/BonusStartSteps.h"

#include "app/AppScreenState.h"
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "core/SaveSlotWindow.h"
#include "core/UserAccounts.h"
#include "extras/CeMain.h"
#include "extras/CeMainBtn.h"
#include "framework/TextML.h"
#include "framework/WidgetManager.h"
#include "menus/ButtonWithText.h"
#include "menus/InfoDlg.h"
#include "menus/MainMenuScene.h"
#include "menus/MainMenuSceneVaoBtn.h"
#include "scenes/HardMode.h"
#include "scenes/MovieWidget.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TextHelpers.h"

#include <SDL.h>

namespace testsupport {

namespace {

constexpr int kMainSlot = 0;
constexpr int kBonusSlot = 1;
// The same key holds a separate value per save slot: after a fresh bonus start it reads 1 in slot
// 0 and 0 in slot 1.
constexpr const wchar_t* kGameWon = L"IS_GAME_WIN_1113";

// Objects already marked removed are passed over, so a box that is closing is not taken for an
// open one. The result is null while no live T stands on the level.
template <class T> T* OnMenuLevel(Tide::MainMenuScene* menu, int level) {
    for (Tide::BaseGameObj* obj : menu->GetGuiLevelObjects(level))
        if (auto* found = dynamic_cast<T*>(obj); found != nullptr && !obj->IsRemoved()) return found;
    return nullptr;
}

template <class T> T* OnScreen(Tide::VelkorApp& app) {
    for (Tide::Widget* w : app.GetWidgetManager()->Children())
        if (auto* screen = dynamic_cast<T*>(w)) return screen;
    return nullptr;
}

} // namespace

void BonusStartSteps::StartTheBonusFromTheMenu(const std::string& kept, const std::string& tag) {
    m_rechargeByEntering = false;
    ASSERT_NO_FATAL_FAILURE(CopyKept(kept));
    ASSERT_NO_FATAL_FAILURE(StartGame(tag));
    ASSERT_NE(Tide::Profile::GetInstance()->GetUserId(), -1) << "the kept player is loaded";
    ASSERT_EQ(Tide::GetProfileInt(kGameWon, 0), 1) << "the kept main game is won";

    // The main menu, as the game shows it after its loading screen.
    Tide::VelkorApp& app = m_game->app();
    app.SetNextScreen(Tide::kScreenMainMenu, false);
    app.ChangeScreen(nullptr);
    Tide::MainMenuScene* menu = app.GetMainMenu();
    ASSERT_NE(menu, nullptr) << "no main menu";
    ASSERT_TRUE(m_game->WaitForScreenFades());
    // Names are looked up anew on each call because the boxes come and go during the walk. Null
    // means that the target does not show yet, which is what `click` waits on.
    auto find = [&](const std::string& name) -> Tide::BaseGameObj* {
        if (name == "extras") return menu->GetExtrasButton()->GetNormalPicture();
        if (name == "info ok")
            for (int level = 1; level <= 3; ++level)
                if (auto* info = OnMenuLevel<Tide::InfoDlg>(menu, level)) return info->GetOkButton();
        if (name == "bonus play")
            if (auto* extras = OnMenuLevel<Tide::CeMain>(menu, Tide::CeMain::kGuiLevel))
                return extras->GetButton(Tide::CeMain::kPlay);
        if (name == "mode ok" && menu->GetHardMode() != nullptr) return menu->GetHardMode()->GetOkButton();
        return nullptr;
    };
    ScriptedPlayer player(app, *menu, find);
    // A fatal assertion leaves only this lambda, so its callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop the whole walk. The target must exist before the fade is waited out, and the click
    // comes last.
    auto click = [&](const std::string& name) {
        ASSERT_TRUE(player.WaitUntil([&] { return find(name) != nullptr; }, 150, name + " shows"))
            << player.LastError();
        // Boxes and menus fade in over a quarter of a second.
        ASSERT_TRUE(player.WaitTicks(30));
        ASSERT_TRUE(m_game->WaitForScreenFades());
        ASSERT_TRUE(player.Click(name)) << player.LastError();
    };

    // The first menu after the main game's end tells of the bonus chapter, once.
    ASSERT_TRUE(player.WaitTicks(2));
    Tide::InfoDlg* told = nullptr;
    for (int level = 1; level <= 3 && told == nullptr; ++level)
        told = OnMenuLevel<Tide::InfoDlg>(menu, level);
    ASSERT_NE(told, nullptr) << "the menu tells of the bonus chapter";
    EXPECT_EQ(narrow(told->GetTextBox()->GetTextId()), "TT_COLLECTOR_OPEN_TEXT");
    ASSERT_NO_FATAL_FAILURE(click("info ok"));
    ASSERT_TRUE(player.WaitUntil([&] { return menu->GetGuiLevel() == 0; }, 100, "the message closes"))
        << player.LastError();
    {
        Tide::SaveSlotWindow shared;
        EXPECT_EQ(Tide::GetProfileInt(kGameWon, 0), 1) << "the extras are unlocked in the shared slot";
    }

    // The extras menu's play button starts the bonus game in its slot: a first play asks for the
    // difficulty, then the bonus intro plays, without a subtitle.
    ASSERT_NO_FATAL_FAILURE(click("extras"));
    ASSERT_NO_FATAL_FAILURE(click("bonus play"));
    ASSERT_TRUE(player.WaitUntil([&] { return menu->GetHardMode() != nullptr; }, 100, "the difficulty opens"))
        << player.LastError();
    EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), kBonusSlot);
    ASSERT_NO_FATAL_FAILURE(click("mode ok"));
    Tide::MovieWidget* intro = nullptr;
    // Stepping one frame at a time catches the intro soon after it appears, and 100 frames without
    // it end in the assertion below.
    for (int i = 0; i < 100 && intro == nullptr; ++i) {
        m_game->Frames(1);
        intro = OnScreen<Tide::MovieWidget>(app);
    }
    ASSERT_NE(intro, nullptr) << "the bonus intro plays";
    EXPECT_TRUE(intro->GetSubtitles().empty());
    EXPECT_EQ(Tide::GetProfileString(Tide::kCurrentSceneKey, L""), L"CE-AquapolisHouse");
    m_game->Frames(30);
    {
        // Only a key is sent, so the lookup has nothing to find. The block ends this player, which
        // refers to the intro, before the next location is attached.
        ScriptedPlayer skip(app, *intro, [](const std::string&) { return nullptr; });
        skip.Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    }
    ASSERT_NO_FATAL_FAILURE(Attach(nullptr));
    ASSERT_EQ(m_sceneId, "CE-AquapolisHouse") << "the bonus chapter begins in the Aquapolis house";
    EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), kBonusSlot);
    // The main game stays won in its own slot.
    Tide::SetSaveSlot(kMainSlot);
    EXPECT_EQ(Tide::GetProfileInt(kGameWon, 0), 1);
    // The bonus slot has to be current again before returning, since the steps that follow read
    // and save their progress in it.
    Tide::SetSaveSlot(kBonusSlot);
    EXPECT_EQ(Tide::GetProfileInt(kGameWon, 0), 0) << "the bonus game is not won yet";
}

void BonusStartSteps::ContinueBonusPart(const std::string& kept, const std::string& tag, const std::string& sceneId) {
    m_rechargeByEntering = false;
    ASSERT_NO_FATAL_FAILURE(CopyKept(kept));
    ASSERT_NO_FATAL_FAILURE(StartGame(tag));
    ASSERT_NE(Tide::Profile::GetInstance()->GetUserId(), -1) << "the kept player is loaded";
    // Chosen before the saved scene is entered, because the current slot decides which game's
    // values are read.
    Tide::SetSaveSlot(kBonusSlot);
    ASSERT_NO_FATAL_FAILURE(EnterSaved());
    ASSERT_EQ(m_sceneId, sceneId) << "the kept game goes on where it was left";
}

} // namespace testsupport
