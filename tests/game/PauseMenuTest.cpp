// The pause menu in the started game on the sample tree: the HUD's menu button in a location opens
// it, and its way back to the main menu, confirmed with yes, leaves the location for the main menu
// screen with the menu theme; continue gives the location back; choosing the hardcore difficulty
// through the options empties the hint charge, another difficulty keeps it; a button pressed by a
// quick click, before the pointer's moves told it the pointer was there, shows again when the menu
// comes back.
#include "menus/GamePauseMenu.h"

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "framework/MusicManager.h"
#include "hud/GameMenuBtn.h"
#include "hud/HintPanelBtn.h"
#include "menus/ButtonWithText.h"
#include "menus/SettingsScene.h"
#include "menus/YesNoDlg.h"
#include "scenes/DifficultyMode.h"
#include "scenes/HardMode.h"
#include "scenes/KeySceneBase.h"
#include "scenes/SceneManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;

namespace {

constexpr int kMenuThemeStream = 4;

// Gives the first object of type T on the level, or null when there is none. Removed objects are
// skipped because one can still be listed until its frame ends, and a window that is closing would
// otherwise count as open.
template <class T> T* FindAtLevel(Tide::QuenScene& scene, int level) {
    for (Tide::BaseGameObj* obj : scene.GetGuiLevelObjects(level))
        if (auto* found = dynamic_cast<T*>(obj); found != nullptr && !found->IsRemoved()) return found;
    return nullptr;
}

// Starts the game in the sample workshop for each test and lets the tests name buttons by plain
// words, which Find turns into objects. The HUD's button is found at any time, a window's button
// only while that window is open.
class PauseMenuPlayed : public testsupport::SampleTreeTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(TreeWritten());
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "pause-menu");
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        ASSERT_TRUE(Tide::CreateUser(L"Player"));
        // The location to enter is read from the profile, so the key must be set before
        // EnterCurrentScene.
        Tide::SetProfileString(Tide::kCurrentSceneKey, L"SAMPLE-Workshop");
        m_game->app().EnterCurrentScene(nullptr);
        // The cast gives null both when no scene came and when the scene is of another kind, so
        // the one check below covers both.
        m_scene = dynamic_cast<Tide::KeySceneBase*>(m_game->WaitForScene(nullptr));
        ASSERT_NE(m_scene, nullptr) << "the sample workshop is a location";
        m_player = std::make_unique<ScriptedPlayer>(m_game->app(), *m_scene,
                                                    [this](const std::string& name) { return Find(name); });
        ASSERT_TRUE(m_player->WaitForEntry());
        ASSERT_TRUE(m_game->WaitForScreenFades());
    }
    // Runs even when SetUp stopped at a failed check; resetting an empty pointer does nothing. The
    // player goes first because it was built on the game's app and scene.
    void TearDown() override {
        m_player.reset();
        m_game.reset();
    }

    // Looks the object up afresh at each call, so no pointer to a button outlives its window. Null
    // means an unknown name or a window that is not open.
    Tide::BaseGameObj* Find(const std::string& name) {
        if (name == "menu button") {
            auto* button = dynamic_cast<Tide::GameMenuBtn*>(m_scene->GetHud().menuButton);
            return button != nullptr ? button->GetPlate() : nullptr;
        }
        // The menu stays on level 1 while the question or the settings stand on level 2, so a name
        // that is not one of its buttons must fall through to the checks below.
        if (auto* menu = FindAtLevel<Tide::GamePauseMenu>(*m_scene, 1)) {
            if (name == "continue") return menu->GetContinueButton();
            if (name == "options") return menu->GetOptionsButton();
            if (name == "main menu") return menu->GetMainMenuButton();
        }
        if (name == "yes") {
            auto* question = FindAtLevel<Tide::YesNoDlg>(*m_scene, 2);
            return question != nullptr ? question->GetYesButton() : nullptr;
        }
        if (name == "difficulty" || name == "settings ok") {
            auto* settings = FindAtLevel<Tide::SettingsScene>(*m_scene, 2);
            if (settings == nullptr) return nullptr;
            return name == "difficulty" ? settings->GetDifficultyButton() : settings->GetOkButton();
        }
        if (name == "advanced" || name == "hardcore" || name == "mode ok") {
            auto* dialog = FindAtLevel<Tide::HardMode>(*m_scene, Tide::HardMode::kGuiLevel);
            if (dialog == nullptr) return nullptr;
            if (name == "mode ok") return dialog->GetOkButton();
            // "mode ok" has already returned, so a name other than "advanced" can only be
            // "hardcore" here.
            return dialog->GetBox(name == "advanced" ? Tide::HardMode::kAdvancedBox
                                                     : Tide::HardMode::kHardcoreBox);
        }
        return nullptr;
    }
    // A failed ASSERT leaves only this helper, not the test, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE. The 40 ticks give the window time to open or close before the next
    // check.
    void Click(const std::string& name) {
        ASSERT_TRUE(m_player->Click(name)) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitTicks(40));
    }
    Tide::GamePauseMenu* Menu() { return FindAtLevel<Tide::GamePauseMenu>(*m_scene, 1); }
    Tide::HintPanelBtn* HintButton() { return dynamic_cast<Tide::HintPanelBtn*>(m_scene->GetHintButton()); }

    // Declared before the game and the player, so it is built before them and destroyed after
    // them.
    testsupport::LogCapture m_log;
    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;
    // Not owned. It dangles once the location is left, so nothing may be read through it after the
    // main menu has opened.
    Tide::KeySceneBase* m_scene = nullptr;
};

} // namespace

TEST_F(PauseMenuPlayed, YesToTheMainMenuQuestionLeavesForTheMainMenuWithItsTheme) {
    ASSERT_NO_FATAL_FAILURE(Click("menu button"));
    ASSERT_NE(Menu(), nullptr) << "the HUD's menu button opened the pause menu";
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_TRUE(m_scene->IsPaused());
    if (Tide::HintPanelBtn* hint = HintButton()) {
        EXPECT_FALSE(hint->IsRechargeEnabled());
    }

    ASSERT_NO_FATAL_FAILURE(Click("main menu"));
    ASSERT_NE(FindAtLevel<Tide::YesNoDlg>(*m_scene, 2), nullptr) << "the question is asked first";
    // The menu is still there under the question, only fully transparent.
    EXPECT_EQ(Menu()->GetColor().a, 0);
    // Clicks through the player directly: the fixture's Click would let 40 ticks pass, and the
    // level has to be read one frame after the press.
    ASSERT_TRUE(m_player->Click("yes")) << m_player->LastError();
    m_game->Frames(1);
    EXPECT_EQ(m_scene->GetGuiLevel(), 3) << "nothing of the location takes the mouse any more";

    // Stops at the first frame that has a main menu and gives up after 400, leaving the check
    // below to fail.
    for (int i = 0; i < 400 && m_game->app().GetMainMenu() == nullptr; ++i)
        m_game->Frames(1);
    ASSERT_NE(m_game->app().GetMainMenu(), nullptr) << "the main menu screen opened";
    EXPECT_EQ(m_game->CurrentScene(), nullptr) << "the location is gone";
    EXPECT_TRUE(m_game->app().GetMusicManager()->IsStreamPlaying(kMenuThemeStream)) << "the menu theme plays";
}

TEST_F(PauseMenuPlayed, ContinueGivesTheLocationItsInputBack) {
    ASSERT_NO_FATAL_FAILURE(Click("menu button"));
    ASSERT_NE(Menu(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Click("continue"));
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    EXPECT_FALSE(m_scene->IsPaused());
    if (Tide::HintPanelBtn* hint = HintButton()) {
        EXPECT_TRUE(hint->IsRechargeEnabled());
    }
    // The same object as before the menu, so the location was not entered anew.
    EXPECT_EQ(m_game->CurrentScene(), m_scene);
}

TEST_F(PauseMenuPlayed, ChoosingHardcoreInTheOptionsEmptiesTheHintChargeAndAnotherModeKeepsIt) {
    Tide::HintPanelBtn* hint = HintButton();
    ASSERT_NE(hint, nullptr) << "the workshop has a hint button";
    // A second of play charges the button a little.
    m_game->Frames(100);
    // Without some charge, an emptied button could not be told from one that kept its fill.
    ASSERT_GT(hint->GetFill(), 0.0f);
    ASSERT_NE(Tide::GetHardMode(), Tide::kHardModeHardcore);
    ASSERT_NO_FATAL_FAILURE(Click("menu button"));
    ASSERT_NO_FATAL_FAILURE(Click("options"));
    // Read with the game already paused. Taken before the menu opened, it would miss what was
    // charged until the pause, and the exact comparison below would fail.
    const float charged = hint->GetFill();
    struct Case {
        const char* box;
        int mode;
        bool emptied;
    };
    // The order matters: hardcore empties the charge, so the case that keeps it has to come first.
    const Case cases[] = {{"advanced", Tide::kHardModeAdvanced, false},
                          {"hardcore", Tide::kHardModeHardcore, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        ASSERT_NO_FATAL_FAILURE(Click("difficulty"));
        ASSERT_NE(FindAtLevel<Tide::HardMode>(*m_scene, Tide::HardMode::kGuiLevel), nullptr);
        ASSERT_NO_FATAL_FAILURE(Click(c.box));
        // The mode changes with the click on the box, before the dialog's OK.
        EXPECT_EQ(Tide::GetHardMode(), c.mode);
        ASSERT_NO_FATAL_FAILURE(Click("mode ok"));
        if (c.emptied) {
            EXPECT_EQ(hint->GetState(), Tide::HintPanelBtn::kCharging);
            EXPECT_EQ(hint->GetFill(), 0.0f);
            // The default of -1 makes a missing key fail instead of passing for a saved zero.
            EXPECT_EQ(Tide::GetProfileFloat(L"HINT_PANEL_BTN_FILL", -1.0f), 0.0f);
        } else {
            EXPECT_EQ(hint->GetFill(), charged) << "the paused button kept its charge";
        }
        EXPECT_EQ(FindAtLevel<Tide::HardMode>(*m_scene, Tide::HardMode::kGuiLevel), nullptr)
            << "the dialog went";
        EXPECT_EQ(m_scene->GetGuiLevel(), 2) << "the settings window has the input again";
    }
    ASSERT_NO_FATAL_FAILURE(Click("settings ok"));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "back to the pause menu";
}

TEST_F(PauseMenuPlayed, OptionsPressedByAQuickClickShowsAgainWhenTheSettingsClose) {
    // The pointer darts onto the options button, straight or by way of the menu's paper beside it:
    // one of the two lands on the move the scene does not route, whatever the moves before.
    struct Case {
        const char* name;
        bool byThePaper;
    };
    const Case cases[] = {{"straight onto the button", false}, {"by way of the paper beside it", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Click("menu button"));
        ASSERT_NE(Menu(), nullptr);
        int x = 0, y = 0;
        // Only asks for the button's window point; the pointer has to stay away until the quick
        // click.
        ASSERT_TRUE(m_player->FindPoint("options", x, y)) << m_player->LastError();
        // Same height, 150 pixels to the left: for a button point at x 600 the first click lands
        // at 450.
        if (c.byThePaper) m_player->QuickClickAtWindow(x - 150, y);
        m_player->QuickClickAtWindow(x, y);
        ASSERT_TRUE(m_player->WaitTicks(40));
        ASSERT_EQ(m_scene->GetGuiLevel(), 2) << "the settings window opened";
        ASSERT_NO_FATAL_FAILURE(Click("settings ok"));
        // Comes on top of the 40 ticks in Click, so the menu has 100 ticks to fade back to full
        // alpha.
        ASSERT_TRUE(m_player->WaitTicks(60));
        ASSERT_EQ(m_scene->GetGuiLevel(), 1) << "back to the pause menu";
        ASSERT_NE(Menu(), nullptr);
        EXPECT_EQ(Menu()->GetColor().a, 255) << "the menu faded back in";
        // Checked apart from the menu's alpha, which says nothing about whether the button itself
        // is shown.
        EXPECT_TRUE(Menu()->GetOptionsButton()->IsVisible()) << "the options button shows";
        ASSERT_NO_FATAL_FAILURE(Click("continue"));
        ASSERT_TRUE(m_player->WaitTicks(40));
        // Fatal, because the next case opens the menu again and needs it gone first.
        ASSERT_EQ(Menu(), nullptr);
    }
}
