// The sea-life menu the main menu's album button opens, in the game started on the sample tree and
// played with real mouse events: a press shows the pressed picture until the pointer leaves and a
// release elsewhere opens nothing; the aquarium's area leaves the main menu for the aquarium; the
// exit closes the menu, after which nothing on it answers.
#include "menus/MenuMarineInhabitants.h"

#include "app/AppScreenState.h"
#include "core/UserAccounts.h"
#include "menus/MainMenuScene.h"
#include "menus/MainMenuSceneRockObj.h"
#include "menus/MainMenuSceneVaoBtn.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;
using Tide::MenuMarineInhabitants;

namespace {

class SeaLifeMenu : public testsupport::SampleTreeTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(TreeWritten());
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "sea-life-menu");
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        ASSERT_TRUE(Tide::CreateUser(L"Ann"));
        App().SetNeedsUserName(false);
        App().SetNextScreen(Tide::kScreenMainMenu, false);
        App().ChangeScreen(nullptr);
        m_menu = App().GetMainMenu();
        ASSERT_NE(m_menu, nullptr);
        m_player = std::make_unique<ScriptedPlayer>(App(), *m_menu,
                                                    [this](const std::string& n) { return Find(n); });
        ASSERT_TRUE(m_player->WaitTicks(2));
        ASSERT_TRUE(m_player->Click("album")) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil([&] { return SeaLife() != nullptr; }, 60, "the sea-life menu opens"))
            << m_player->LastError();
        // Its pictures fade in over a quarter of a second.
        ASSERT_TRUE(m_player->WaitTicks(30));
    }
    void TearDown() override {
        m_player.reset();
        m_game.reset();
    }
    Tide::VelkorApp& App() { return m_game->app(); }
    MenuMarineInhabitants* SeaLife() {
        for (Tide::BaseGameObj* obj : m_menu->GetGuiLevelObjects(MenuMarineInhabitants::kGuiLevel))
            if (auto* menu = dynamic_cast<MenuMarineInhabitants*>(obj); menu != nullptr && !obj->IsRemoved())
                return menu;
        return nullptr;
    }
    Tide::BaseGameObj* Find(const std::string& name) {
        if (name == "album") return m_menu->GetAlbumButton()->GetNormalPicture();
        MenuMarineInhabitants* sea = SeaLife();
        if (sea == nullptr) return nullptr;
        if (name == "album area") return sea->GetArea(MenuMarineInhabitants::kLeft);
        if (name == "aquarium area") return sea->GetArea(MenuMarineInhabitants::kMiddle);
        if (name == "exit") return sea->GetExit();
        return nullptr;
    }

    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;
    Tide::MainMenuScene* m_menu = nullptr;
};

} // namespace

TEST_F(SeaLifeMenu, APressShowsItsPictureUntilThePointerLeavesAndAReleaseElsewhereOpensNothing) {
    MenuMarineInhabitants* sea = SeaLife();
    EXPECT_EQ(m_menu->GetGuiLevel(), MenuMarineInhabitants::kGuiLevel);
    EXPECT_EQ(sea->GetExit()->GetColor().a, 0) << "the exit picture shows only while pressed";
    int x = 0, y = 0;
    ASSERT_TRUE(m_player->FindPoint("aquarium area", x, y)) << m_player->LastError();
    m_player->MoveToWindow(x, y);
    ASSERT_TRUE(m_player->WaitTicks(15));
    EXPECT_EQ(sea->GetLight(MenuMarineInhabitants::kMiddle)->GetColor().a, 255) << "hovering lights the area";

    // Pressed on the area: its picture shows; dragged away it goes, and the release opens nothing.
    m_player->DragWindow(x, y, x, 700, 3);
    ASSERT_TRUE(m_player->WaitTicks(15));
    EXPECT_EQ(sea->GetPressed(MenuMarineInhabitants::kMiddle)->GetColor().a, 0);
    EXPECT_EQ(sea->GetLight(MenuMarineInhabitants::kMiddle)->GetColor().a, 0);
    EXPECT_EQ(App().GetScreenState(), Tide::kScreenMainMenu) << "no other screen was asked for";
    EXPECT_FALSE(sea->IsClosing());
}

TEST_F(SeaLifeMenu, TheAquariumsAreaLeavesTheMainMenuForTheAquarium) {
    ASSERT_TRUE(m_player->Click("aquarium area")) << m_player->LastError();
    EXPECT_EQ(App().GetScreenState(), Tide::kScreenAquarium);
    EXPECT_EQ(m_menu->GetGuiLevel(), 3) << "nothing answers while the menu fades out";
    m_player.reset();
    for (int i = 0; i < 200 && App().GetMainMenu() != nullptr; ++i)
        m_game->Frames(1);
    EXPECT_EQ(App().GetMainMenu(), nullptr) << "the main menu made way for the aquarium";
}

TEST_F(SeaLifeMenu, TheExitClosesTheMenuAndNothingOnItAnswersAfterwards) {
    MenuMarineInhabitants* sea = SeaLife();
    ASSERT_TRUE(m_player->Click("exit")) << m_player->LastError();
    EXPECT_TRUE(sea->IsClosing());
    EXPECT_EQ(sea->GetExit()->GetColor().a, 0);
    // A click on an area while it fades does nothing.
    ASSERT_TRUE(m_player->Click("aquarium area")) << m_player->LastError();
    EXPECT_EQ(App().GetScreenState(), Tide::kScreenMainMenu);
    ASSERT_TRUE(m_player->WaitUntil([&] { return SeaLife() == nullptr; }, 60, "the menu is gone"))
        << m_player->LastError();
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_menu->GetGuiLevel() == 0; }, 20, "the main menu answers again"))
        << m_player->LastError();
}
