// The pause menu over a plain scene, played with real clicks on the fake clock: it pauses the scene
// and takes the input at level 1; continue gives both back after the menu has gone; options and the
// main-menu question hide the menu and bring it back; the help page lies over it at level 2; with
// the options switched off by a streaming session the options button is greyed. The ways out to the
// main menu and the credits take the scene's input and start the menu theme.
#include "menus/GamePauseMenu.h"

#include "framework/SoundEffectTable.h"
#include "framework/Sprite.h"
#include "framework/TextML.h"
#include "menus/ButtonWithText.h"
#include "menus/GoToCredits.h"
#include "menus/GoToMainMenu.h"
#include "menus/HelpDlg.h"
#include "menus/SettingsScene.h"
#include "menus/YesNoDlg.h"
#include "tests/menus/WindowTestScene.h"
#include "tests/support/CountedSounds.h"
#include "tests/support/RecordingGameApp.h"

#include <string>
#include <vector>

using Tide::GamePauseMenu;

namespace {

// Drives the pause menu by button name and checks what each press does to the scene's input level,
// its pause state and the menu's alpha. Open() creates the menu, registers its four buttons under
// fixed names and installs a lookup for the buttons of windows that appear later, so it has to run
// before a test clicks by name or reads m_menu. Level 0 is the scene's own, 1 the menu's and 2
// that of a window over the menu. The last two tests skip Open() and call the ways out directly on
// the scene.
class GamePauseMenuTest : public WindowTestScene {
protected:
    // A failed ASSERT here only leaves this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop the test as well.
    void Open() {
        m_menu = new GamePauseMenu(m_scene);
        named["continue"] = m_menu->GetContinueButton();
        named["options"] = m_menu->GetOptionsButton();
        named["help"] = m_menu->GetHelpButton();
        named["main menu"] = m_menu->GetMainMenuButton();
        // Help, settings and the question exist only after a click, so their buttons are looked up
        // by type at level 2 on each call instead of being stored like the menu's own. The result
        // is null while the window in question is not open.
        find = [this](const std::string& name) -> Tide::BaseGameObj* {
            if (name == "help ok") {
                auto* help = FindAtLevel<Tide::HelpDlg>(2);
                return help != nullptr ? help->GetOkButton() : nullptr;
            }
            if (name == "settings ok") {
                auto* settings = FindAtLevel<Tide::SettingsScene>(2);
                return settings != nullptr ? settings->GetOkButton() : nullptr;
            }
            if (name == "yes" || name == "no") {
                auto* question = FindAtLevel<Tide::YesNoDlg>(2);
                if (question == nullptr) return nullptr;
                return name == "yes" ? question->GetYesButton() : question->GetNoButton();
            }
            return nullptr;
        };
        // Lets the opening settle, because the tests read the menu's final alpha of 255 straight
        // after Open().
        ASSERT_TRUE(m_player->WaitTicks(40));
    }

    GamePauseMenu* m_menu = nullptr;
};

} // namespace

TEST_F(GamePauseMenuTest, OpensOverThePausedSceneAndContinueGivesItBackAfterTheMenuHasGone) {
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_EQ(m_menu->GetPreviousGuiLevel(), 0);
    EXPECT_TRUE(m_scene->IsPaused()) << "the scene's own input and clock stop";
    EXPECT_EQ(m_menu->GetColor().a, 255);
    EXPECT_EQ(m_menu->GetCover()->GetColor().a, 128);
    const std::wstring captions[] = {L"TT_CONTINUE", L"TT_OPTIONS", L"TT_HELP", L"TT_P_MAIN_MENU"};
    Tide::AnimSprite* buttons[] = {m_menu->GetContinueButton(), m_menu->GetOptionsButton(),
                                   m_menu->GetHelpButton(), m_menu->GetMainMenuButton()};
    // The getters return plain AnimSprite pointers. The cast proves that each one is a captioned
    // button and gives access to its kind and caption.
    for (int i = 0; i < 4; ++i) {
        auto* button = dynamic_cast<Tide::ButtonWithText*>(buttons[i]);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetKind(), Tide::kButtonMenu);
        EXPECT_EQ(button->GetCaption()->GetTextId(), captions[i]);
        EXPECT_FALSE(button->mDisabled);
    }

    ASSERT_NO_FATAL_FAILURE(Click("continue", 1));
    // Taken from the GUI clock as the start of the fade. With a click at 2.00, the level has to
    // come back between 2.23 and 2.29.
    const double clicked = m_scene->GetGuiClock();
    // Pause and input level end at different moments: the scene runs again at once, while level 1
    // is held until the fade is over.
    EXPECT_FALSE(m_scene->IsPaused());
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the menu still holds the input while it fades";
    ASSERT_TRUE(Wait([&] { return m_scene->GetGuiLevel() == 0; }, "the scene's level back"));
    EXPECT_NEAR(m_scene->GetGuiClock() - clicked, 0.26, 0.03);
    // A separate wait, since the level can drop to 0 while the menu is still listed among the
    // objects of level 1.
    ASSERT_TRUE(Wait([&] { return m_scene->GetGuiLevelObjects(1).empty(); }, "the menu gone"));
}

TEST_F(GamePauseMenuTest, HelpLiesOverTheMenuAndItsOkHandsTheInputBack) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NO_FATAL_FAILURE(Click("help"));
    auto* help = FindAtLevel<Tide::HelpDlg>(2);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(m_scene->GetGuiLevel(), 2);
    // Unlike options and the main-menu question, which bring the menu's alpha to 0, help leaves it
    // at 255.
    EXPECT_EQ(m_menu->GetColor().a, 255) << "the menu stays visible beneath";
    EXPECT_EQ(help->GetImageId(), L"IMAGE_infohelp_help-back_f");
    for (int i = 0; i < Tide::HelpDlg::kLabelCount; ++i) {
        ASSERT_NE(help->GetLabel(i), nullptr);
        EXPECT_TRUE(help->GetLabel(i)->IsVisible());
        EXPECT_FALSE(help->GetLabel(i)->GetTextId().empty());
    }
    EXPECT_TRUE(help->GetOkButton()->GetCaption()->GetText().empty());
    ASSERT_NO_FATAL_FAILURE(Click("help ok"));
    // Searches again by type instead of using the help pointer, which may no longer be valid once
    // the window has closed.
    ASSERT_TRUE(Wait([&] { return FindAtLevel<Tide::HelpDlg>(2) == nullptr; }, "the help gone"));
    // Closing help gives back one level only, from 2 to 1. The scene stays paused because the menu
    // is still open.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_TRUE(m_scene->IsPaused());
}

TEST_F(GamePauseMenuTest, OptionsAndTheMainMenuQuestionHideTheMenuAndNoOrOkBringItBack) {
    ASSERT_NO_FATAL_FAILURE(Open());
    struct Case {
        const char* button;
        const char* answer;
    };
    // Both cases run on the same menu, so the second also shows that the menu can be used again
    // after it was hidden and brought back.
    const Case cases[] = {{"options", "settings ok"}, {"main menu", "no"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_NO_FATAL_FAILURE(Click(c.button));
        EXPECT_EQ(m_menu->GetColor().a, 0);
        EXPECT_EQ(m_scene->GetGuiLevel(), 2);
        ASSERT_NO_FATAL_FAILURE(Click(c.answer));
        // Level and alpha are waited for one after the other, so the test does not depend on both
        // returning in the same tick.
        ASSERT_TRUE(Wait([&] { return m_scene->GetGuiLevel() == 1; }, "the menu's level back"));
        ASSERT_TRUE(Wait([&] { return m_menu->GetColor().a == 255; }, "the menu back"));
        EXPECT_TRUE(m_scene->IsPaused()) << "the scene's input stays off";
        EXPECT_FALSE(m_menu->IsClosing());
    }
    // Checked after the loop because a closing window may still be listed at level 2 when the menu
    // is already back. The lookup goes by window type, so such a leftover cannot be mistaken for
    // the next case's window.
    ASSERT_TRUE(
        Wait([&] { return m_scene->GetGuiLevelObjects(2).empty(); }, "the windows over the menu gone"));
}

TEST_F(GamePauseMenuTest, WithTheOptionsSwitchedOffTheOptionsButtonIsGreyedAndDoesNothing) {
    // Declared before Open() and kept to the end of the test, so that it covers both the building
    // of the menu and the click on the greyed button.
    StreamingOptionsOff streaming;
    ASSERT_NO_FATAL_FAILURE(Open());
    auto* options = dynamic_cast<Tide::ButtonWithText*>(m_menu->GetOptionsButton());
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->mDisabled);
    EXPECT_EQ(options->GetImageId(), L"IMAGE_profileBtn_no");
    EXPECT_EQ(options->GetCaption()->GetColor().r, 128) << "a grey caption";
    // The overlay is searched for by image id among all the menu's children, so its position in
    // the list does not matter.
    bool overlaid = false;
    for (Tide::BaseGameObj* child : m_menu->GetChildren())
        if (auto* sprite = dynamic_cast<Tide::Sprite*>(child))
            overlaid = overlaid || sprite->GetImageId() == L"IMAGE_MenuGame_no-options_f";
    EXPECT_TRUE(overlaid) << "the greyed overlay lies over the button";
    ASSERT_NO_FATAL_FAILURE(Click("options"));
    EXPECT_EQ(FindAtLevel<Tide::SettingsScene>(2), nullptr);
    EXPECT_EQ(m_menu->GetColor().a, 255);
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
}

// ---- Ways out of the game ----

TEST_F(GamePauseMenuTest, TheMainMenuAndTheCreditsStartTheMenuThemeAtTheirOwnSpeed) {
    // Pairs each way out with the first music call it has to make. The two expected calls differ
    // only in their second number, 5.000000 against 0.300000.
    struct Case {
        const char* name;
        void (*leave)(Tide::QuenScene*);
        const char* firstMusic;
    };
    const Case cases[] = {{"main menu", &Tide::GoToMainMenu, "PlayMusicStream 4 5.000000 loop"},
                          {"credits", &Tide::GoToCredits, "PlayMusicStream 4 0.300000 loop"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so that the first music call found belongs to this case
        // and not to the one before.
        testsupport::RecordingGameApp game;
        // The previous case leaves the level at 3. Without this reset the check after leave()
        // would pass even if the call did nothing.
        m_scene->SetGuiLevel(0);
        c.leave(m_scene);
        EXPECT_EQ(m_scene->GetGuiLevel(), 3) << "nothing below the top level takes the mouse";
        std::vector<std::string> music;
        // rfind with position 0 is a prefix test. Other recorded calls are dropped, and music
        // calls after the first are not judged.
        for (const std::string& call : game.calls)
            if (call.rfind("PlayMusicStream", 0) == 0) music.push_back(call);
        ASSERT_FALSE(music.empty());
        EXPECT_EQ(music.front(), c.firstMusic);
    }
}

TEST_F(GamePauseMenuTest, LeavingForTheMainMenuStopsEverySoundButTheWinJingleAndTheCreditsStopNone) {
    testsupport::CountedSounds sounds({"misc/minigame_win", "misc/click"});
    Tide::PlaySound("misc/minigame_win");
    Tide::PlaySound("misc/click");
    // Both sounds must be heard first, or finding the click silent later would prove nothing.
    ASSERT_TRUE(Tide::IsSoundPlaying("misc/minigame_win"));
    ASSERT_TRUE(Tide::IsSoundPlaying("misc/click"));
    Tide::GoToMainMenu(m_scene);
    EXPECT_TRUE(Tide::IsSoundPlaying("misc/minigame_win")) << "the win jingle plays on";
    EXPECT_FALSE(Tide::IsSoundPlaying("misc/click"));

    // The main-menu call stopped the click sound, so it is started again for the credits check.
    // The jingle is still the one started at the top.
    Tide::PlaySound("misc/click");
    Tide::GoToCredits(m_scene);
    EXPECT_TRUE(Tide::IsSoundPlaying("misc/click")) << "the credits leave the sounds to their screen";
    EXPECT_TRUE(Tide::IsSoundPlaying("misc/minigame_win"));
}
