// The achievements screen in the started game: reached from the main menu, it shows what the
// player earned in save slot 2 and what not, lights a hovered place with its text, and its exit
// button leads back to the main menu, which keeps the main game's slot current.
#include "hud/AchievementsScene.h"

#include "app/AppScreenState.h"
#include "app/core/NamedValueStore.h"
#include "app/core/Profile.h"
#include "app/core/UserAccounts.h"
#include "framework/Sprite.h"
#include "framework/TextML.h"
#include "framework/WidgetManager.h"
#include "hud/AchievementThresholds.h"
#include "hud/AchievementsSceneAchieveHint.h"
#include "hud/AchievementsSceneAchieveObj.h"
#include "hud/AchievementsSceneExitBtn.h"
#include "menus/MainMenuScene.h"
#include "menus/MainMenuSceneTextBtn.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;
using Tide::AchievementsScene;

namespace {

class AchievementsScreenPlayed : public testsupport::SampleTreeTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(TreeWritten());
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "achievements-screen");
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        ASSERT_TRUE(Tide::CreateUser(L"Player"));
    }
    void TearDown() override {
        m_player.reset();
        m_game.reset();
    }

    Tide::VelkorApp& App() { return m_game->app(); }
    template <class T> T* Screen() {
        for (Tide::Widget* w : App().GetWidgetManager()->Children())
            if (auto* screen = dynamic_cast<T*>(w)) return screen;
        return nullptr;
    }
    // The main menu, and from it the achievements screen by the menu's button; a scripted player on
    // it.
    void OpenFromTheMainMenu() {
        App().SetNeedsUserName(false);
        App().SetNextScreen(Tide::kScreenMainMenu, false);
        App().ChangeScreen(nullptr);
        Tide::MainMenuScene* menu = App().GetMainMenu();
        ASSERT_NE(menu, nullptr);
        {
            ScriptedPlayer onMenu(App(), *menu, [menu](const std::string&) {
                return static_cast<Tide::BaseGameObj*>(menu->GetAchievementsButton());
            });
            ASSERT_TRUE(onMenu.WaitTicks(2));
            ASSERT_TRUE(onMenu.Click("achievements")) << onMenu.LastError();
        }
        for (int i = 0; i < 200 && Screen<AchievementsScene>() == nullptr; ++i)
            m_game->Frames(1);
        m_screen = Screen<AchievementsScene>();
        ASSERT_NE(m_screen, nullptr) << "the menu's button opened no achievements screen";
        EXPECT_EQ(App().GetMainMenu(), nullptr);
        ASSERT_TRUE(m_game->WaitForScreenFades());
        m_player = std::make_unique<ScriptedPlayer>(App(), *m_screen,
                                                    [this](const std::string& name) { return Find(name); });
        m_game->Frames(2);
    }
    // "exit", or "place:<counter>:<threshold>".
    Tide::BaseGameObj* Find(const std::string& name) {
        if (name == "exit") return m_screen->GetExitButton();
        for (AchievementsScene::AchieveObj* place : m_screen->GetEntries())
            if (name ==
                "place:" + std::to_string(place->GetCounter()) + ":" + std::to_string(place->GetThreshold()))
                return place;
        return nullptr;
    }
    AchievementsScene::AchieveObj* Place(int counter, int threshold) {
        return static_cast<AchievementsScene::AchieveObj*>(
            Find("place:" + std::to_string(counter) + ":" + std::to_string(threshold)));
    }

    testsupport::LogCapture m_log;
    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;
    AchievementsScene* m_screen = nullptr;
};

} // namespace

TEST_F(AchievementsScreenPlayed, ShowsEarnedAndUnearnedAchievementsAndGoesBackToTheMainMenu) {
    // Earned in save slot 2: the first hidden-object achievement and the dolphins; played in slot 1.
    Tide::SetSaveSlot(2);
    Tide::SetProfileInt(Tide::AchievementThresholds::CounterKey(4), 1);
    Tide::SetProfileInt(Tide::AchievementThresholds::CounterKey(7), 1);
    Tide::SetSaveSlot(1);
    ASSERT_NO_FATAL_FAILURE(OpenFromTheMainMenu());

    for (AchievementsScene::AchieveObj* place : m_screen->GetEntries()) {
        const bool earned =
            (place->GetCounter() == 4 && place->GetThreshold() == 1) || place->GetCounter() == 7;
        EXPECT_EQ(place->GetEarnedPicture()->GetColor().a, earned ? 255 : 0)
            << place->GetCounter() << "/" << place->GetThreshold();
    }

    // Hovering an unearned place lights it and puts its words in the panel.
    ASSERT_TRUE(m_player->MoveTo("place:12:1")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_screen->GetHint()->GetText()->GetColor().a == 255; }, 60,
                                    "the hint text shows"))
        << m_player->LastError();
    EXPECT_EQ(testsupport::narrow(m_screen->GetHint()->GetText()->GetText()), "The crystal found");
    EXPECT_EQ(Place(12, 1)->GetHoverPicture()->GetColor().a, 255);
    EXPECT_EQ(Place(12, 1)->GetEarnedPicture()->GetColor().a, 0);

    // The exit button: back to the main menu.
    ASSERT_TRUE(m_player->Click("exit")) << m_player->LastError();
    for (int i = 0; i < 300 && App().GetMainMenu() == nullptr; ++i)
        m_game->Frames(1);
    ASSERT_NE(App().GetMainMenu(), nullptr) << "the exit led back to the main menu";
    EXPECT_EQ(Screen<AchievementsScene>(), nullptr);
    // The screen gave back the slot it found, and the menu keeps the main game's slot current.
    EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), 0);
    EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(4), 1) << "the screen changed nothing";
}
