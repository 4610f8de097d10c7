// The main menu's extras button in a game that has no extras menu to open, started on the sample
// tree and played with real mouse events: the press fades the screen out and back in, and the menu
// answers again afterwards.
#include "app/AppScreenState.h"
#include "core/UserAccounts.h"
#include "menus/MainMenuScene.h"
#include "menus/MainMenuSceneRockObj.h"
#include "menus/MainMenuSceneTextBtn.h"
#include "menus/MainMenuSceneVaoBtn.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;

namespace {

class MainMenuExtras : public testsupport::SampleTreeTest {};

TEST_F(MainMenuExtras, WithoutAnExtrasMenuTheButtonLeavesTheMenuAnswering) {
    ASSERT_TRUE(TreeWritten());
    ScriptedVelkorGame game(TreePath(), "menu-extras");
    ASSERT_TRUE(game.ok()) << game.error();
    // The game registers its extras menu; this one goes without.
    Tide::MainMenuScene::SetExtrasOpener(nullptr);
    ASSERT_TRUE(Tide::CreateUser(L"Ann"));
    game.app().SetNeedsUserName(false);
    game.app().SetNextScreen(Tide::kScreenMainMenu, false);
    game.app().ChangeScreen(nullptr);
    Tide::MainMenuScene* menu = game.app().GetMainMenu();
    ASSERT_NE(menu, nullptr);
    ScriptedPlayer player(game.app(), *menu, [menu](const std::string& name) -> Tide::BaseGameObj* {
        if (name == "extras") return menu->GetExtrasButton()->GetNormalPicture();
        if (name == "play") return menu->GetPlayButton();
        return nullptr;
    });
    ASSERT_TRUE(player.WaitTicks(2));

    ASSERT_TRUE(player.Click("extras")) << player.LastError();
    // The press (0.2 s) and the screen's fade-out (0.3 s) are over, and the fade back in too.
    ASSERT_TRUE(player.WaitTicks(80));
    ASSERT_TRUE(game.WaitForScreenFades());
    EXPECT_EQ(menu->GetGuiLevel(), 0) << "the menu takes clicks again";

    // Play still starts the game: a first play asks for the difficulty.
    ASSERT_TRUE(player.Click("play")) << player.LastError();
    EXPECT_TRUE(
        player.WaitUntil([&] { return menu->GetHardMode() != nullptr; }, 100, "the difficulty dialog"))
        << player.LastError();
}

} // namespace
