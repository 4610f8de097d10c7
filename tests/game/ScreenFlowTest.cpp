// The screens around the game in the game started on the sample tree, played with real mouse and
// keyboard events: a cold start with an empty data folder through the studio logo, the loading
// screen, the first player's name, Play, the difficulty dialog and the story's intro into the first
// island; and the menu after the main game was won: the bonus chapter's message once, and Play's
// replay question, which keeps the finished game on cancel and starts afresh on OK.
#include "app/AppScreenState.h"
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "core/UserAccounts.h"
#include "framework/StringManager.h"
#include "framework/TextML.h"
#include "framework/WidgetManager.h"
#include "menus/ButtonWithText.h"
#include "menus/InfoDlg.h"
#include "menus/LoadingScene.h"
#include "menus/LoadingSceneReCover.h"
#include "menus/MainMenuScene.h"
#include "menus/MainMenuSceneTextBtn.h"
#include "menus/UserNameDlg.h"
#include "menus/YesNoDlg.h"
#include "scenes/HardMode.h"
#include "scenes/MovieWidget.h"
#include "scenes/SceneManager.h"
#include "scenes/XmlScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TextHelpers.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;
using Tide::MainMenuScene;

namespace {

constexpr const wchar_t* kGameWon = L"IS_GAME_WIN_1113";
constexpr const wchar_t* kFirstPlay = L"IS_FIRST_PLAY_CLICK";

class ScreenFlow : public testsupport::SampleTreeTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(TreeWritten());
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "screen-flow");
        ASSERT_TRUE(m_game->ok()) << m_game->error();
    }
    void TearDown() override {
        m_player.reset();
        m_game.reset();
        // The screens found their pictures, fonts and texts in the sample tree.
        for (const auto& box : m_boxes.boxes)
            ADD_FAILURE() << box.caption << ": " << box.text;
    }

    Tide::VelkorApp& App() { return m_game->app(); }
    template <class T> T* Screen() {
        for (Tide::Widget* w : App().GetWidgetManager()->Children())
            if (auto* screen = dynamic_cast<T*>(w)) return screen;
        return nullptr;
    }
    template <class T> T* WaitForScreen(int frames) {
        for (int i = 0; i < frames && Screen<T>() == nullptr; ++i)
            m_game->Frames(1);
        return Screen<T>();
    }
    // The first object of type T on a GUI level of the menu.
    template <class T> T* OnLevel(int level) {
        for (Tide::BaseGameObj* obj : m_menu->GetGuiLevelObjects(level))
            if (auto* t = dynamic_cast<T*>(obj); t != nullptr && !obj->IsRemoved()) return t;
        return nullptr;
    }
    // Names on the menu: its buttons, and the buttons of the dialog open over it.
    Tide::BaseGameObj* FindOnMenu(const std::string& name) {
        if (name == "play") return m_menu->GetPlayButton();
        if (name == "name ok")
            if (auto* dlg = OnLevel<Tide::UserNameDlg>(1)) return dlg->GetOkButton();
        if (name == "mode ok" && m_menu->GetHardMode() != nullptr)
            return m_menu->GetHardMode()->GetOkButton();
        for (int level = 1; level <= 3; ++level) {
            if (auto* info = OnLevel<Tide::InfoDlg>(level); info != nullptr && name == "info ok")
                return info->GetOkButton();
            if (auto* question = OnLevel<Tide::YesNoDlg>(level)) {
                if (name == "yes") return question->GetYesButton();
                if (name == "no") return question->GetNoButton();
            }
        }
        return nullptr;
    }
    // The menu the application keeps, with a scripted player on it, once its fade is over.
    void OnTheMenu() {
        m_player.reset();
        for (int i = 0; i < 300 && App().GetMainMenu() == nullptr; ++i)
            m_game->Frames(1);
        m_menu = App().GetMainMenu();
        ASSERT_NE(m_menu, nullptr) << "no main menu";
        ASSERT_TRUE(m_game->WaitForScreenFades());
        m_player = std::make_unique<ScriptedPlayer>(App(), *m_menu,
                                                    [this](const std::string& n) { return FindOnMenu(n); });
        m_game->Frames(2);
    }
    void OpenTheMenu() {
        App().SetNextScreen(Tide::kScreenMainMenu, false);
        App().ChangeScreen(App().GetMainMenu());
        ASSERT_NO_FATAL_FAILURE(OnTheMenu());
    }
    // The text key of a message or question box open on the menu; empty when none is.
    std::string OpenBoxText() {
        for (int level = 1; level <= 3; ++level) {
            if (auto* info = OnLevel<Tide::InfoDlg>(level))
                return testsupport::narrow(info->GetTextBox()->GetTextId());
            if (auto* question = OnLevel<Tide::YesNoDlg>(level))
                return testsupport::narrow(question->GetTextBox()->GetTextId());
        }
        return "";
    }
    void ClickOnMenu(const std::string& name) {
        ASSERT_TRUE(m_player->WaitUntil([&] { return FindOnMenu(name) != nullptr; }, 100, name + " shows"))
            << m_player->LastError();
        // A box fades in over a quarter of a second.
        ASSERT_TRUE(m_player->WaitTicks(30));
        ASSERT_TRUE(m_player->Click(name)) << m_player->LastError();
    }

    testsupport::RecordingMessageBoxSink m_boxes;
    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;
    MainMenuScene* m_menu = nullptr;
};

} // namespace

TEST_F(ScreenFlow, AColdStartLeadsThroughLoadingNameDifficultyAndIntroIntoTheFirstIsland) {
    ASSERT_TRUE(App().NeedsUserName()) << "the data folder starts empty";
    // The studio logo, skipped.
    App().StartIntro();
    auto* logo = WaitForScreen<Tide::MovieWidget>(200);
    ASSERT_NE(logo, nullptr);
    {
        ScriptedPlayer player(App(), *logo, [](const std::string&) { return nullptr; });
        player.Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    }

    // The loading screen: a click while its bar fills does nothing, one afterwards goes on.
    auto* loading = WaitForScreen<Tide::LoadingScene>(200);
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(m_game->WaitForScreenFades());
    {
        ScriptedPlayer player(App(), *loading, [loading](const std::string&) {
            return static_cast<Tide::BaseGameObj*>(loading->GetClickCatcher());
        });
        ASSERT_FALSE(loading->IsReady());
        ASSERT_TRUE(player.Click("catcher")) << player.LastError();
        ASSERT_TRUE(player.WaitTicks(10));
        EXPECT_FALSE(loading->IsLeaving());
        EXPECT_EQ(App().GetMainMenu(), nullptr);
        ASSERT_TRUE(player.WaitUntil([&] { return loading->IsReady(); }, 400, "the bar is full"))
            << player.LastError();
        // The screen closes within the click's frames.
        ASSERT_TRUE(player.Click("catcher")) << player.LastError();
    }

    // No player yet: the menu asks for a name first.
    ASSERT_NO_FATAL_FAILURE(OnTheMenu());
    ASSERT_TRUE(m_player->WaitUntil([&] { return OnLevel<Tide::UserNameDlg>(1) != nullptr; }, 50,
                                    "the name dialog opens"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(40));
    m_player->Type("Ann");
    m_player->Key(SDLK_RETURN, SDL_SCANCODE_RETURN);
    ASSERT_TRUE(m_player->WaitUntil([&] { return !App().NeedsUserName(); }, 50, "the player is made"))
        << m_player->LastError();
    EXPECT_EQ(testsupport::narrow(Tide::GetCurrentUserName()), "Ann");
    EXPECT_EQ(testsupport::narrow(m_menu->GetPlayerName()->GetText()), "Ann");
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_menu->GetGuiLevel() == 0; }, 100, "the dialog closes"))
        << m_player->LastError();

    // Play: the first play asks for the difficulty, then the story's intro plays with its subtitle.
    ASSERT_NO_FATAL_FAILURE(ClickOnMenu("play"));
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_menu->GetHardMode() != nullptr; }, 60, "the difficulty opens"))
        << m_player->LastError();
    // From OK on the menu's music fades out and the first island's fades in: only tracks that play
    // fade, so the log has no warning about a track that never played.
    testsupport::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(ClickOnMenu("mode ok"));
    auto* intro = WaitForScreen<Tide::MovieWidget>(100);
    ASSERT_NE(intro, nullptr) << "the story's intro plays";
    ASSERT_EQ(intro->GetSubtitles().size(), 1u);
    EXPECT_EQ(testsupport::narrow(intro->GetSubtitles().front().text),
              testsupport::narrow(App().GetStringManager()->GetString(L"TT_MAIN_MANU_INTRO_MOVIE")));
    EXPECT_EQ(Tide::GetProfileInt(kFirstPlay, 0), 1);
    EXPECT_TRUE(App().IsIntroPlaying());
    m_player.reset();
    m_game->Frames(100);
    {
        ScriptedPlayer player(App(), *intro, [](const std::string&) { return nullptr; });
        player.Key(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    }

    Tide::QuenScene* scene = m_game->WaitForScene(nullptr, 600);
    ASSERT_NE(scene, nullptr) << "the intro led into no scene";
    EXPECT_EQ(App().GetSceneManager()->GetCurrentSceneId(), Tide::kFirstSceneId);
    EXPECT_EQ(App().GetMainMenu(), nullptr);
    EXPECT_FALSE(App().IsIntroPlaying());
    m_game->Frames(60);
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("FadeOutStream"), std::string::npos) << line;
}

TEST_F(ScreenFlow, AfterTheGameIsWonTheMenuTellsOfTheBonusOnceAndPlayOffersAFreshStart) {
    ASSERT_TRUE(Tide::CreateUser(L"Ann"));
    App().SetNeedsUserName(false);
    Tide::SetProfileInt(kGameWon, 1);
    Tide::SetProfileInt(kFirstPlay, 1);
    Tide::SetProfileString(Tide::kCurrentSceneKey, L"CH1-Dam");

    ASSERT_NO_FATAL_FAILURE(OpenTheMenu());
    EXPECT_EQ(OpenBoxText(), "TT_COLLECTOR_OPEN_TEXT");
    EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), 0);
    ASSERT_NO_FATAL_FAILURE(ClickOnMenu("info ok"));
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenBoxText().empty(); }, 60, "the message closes"))
        << m_player->LastError();

    // The next menu says nothing.
    ASSERT_NO_FATAL_FAILURE(OpenTheMenu());
    ASSERT_TRUE(m_player->WaitTicks(20));
    EXPECT_EQ(OpenBoxText(), "");

    // Play after the end asks first; cancel keeps the finished game.
    ASSERT_NO_FATAL_FAILURE(ClickOnMenu("play"));
    ASSERT_TRUE(m_player->WaitUntil([&] { return !OpenBoxText().empty(); }, 60, "the question opens"))
        << m_player->LastError();
    EXPECT_EQ(OpenBoxText(), "TT_REPLAY_TEXT");
    ASSERT_NO_FATAL_FAILURE(ClickOnMenu("no"));
    ASSERT_TRUE(m_player->WaitTicks(40));
    EXPECT_EQ(Tide::GetProfileInt(kGameWon, 0), 1);
    EXPECT_EQ(m_menu->GetHardMode(), nullptr);
    EXPECT_FALSE(m_menu->IsClosing());

    // OK wipes the game and starts the first play: the difficulty dialog opens.
    ASSERT_NO_FATAL_FAILURE(ClickOnMenu("play"));
    ASSERT_NO_FATAL_FAILURE(ClickOnMenu("yes"));
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_menu->GetHardMode() != nullptr; }, 60, "the difficulty opens"))
        << m_player->LastError();
    EXPECT_EQ(Tide::GetProfileInt(kGameWon, 0), 0);
    EXPECT_EQ(Tide::GetProfileInt(kFirstPlay, 0), 0);
    EXPECT_EQ(Tide::GetProfileString(Tide::kCurrentSceneKey, L""), L"");
    EXPECT_EQ(testsupport::narrow(Tide::GetCurrentUserName()), "Ann") << "the player stays";
}
