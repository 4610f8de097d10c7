// The achievements screen in the started game: reached from the main menu, it shows what the
// player earned in save slot 2 and what not, lights a hovered place with its text, and its exit
// button leads back to the main menu, which keeps the main game's slot current. Read back from the
// window (1024 wide): the screen's title and its places' words at rest, and a hovered place's text
// readable on its panel.
#include "hud/AchievementsScene.h"

#include "app/AppScreenState.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "core/UserAccounts.h"
#include "framework/Sprite.h"
#include "framework/TextML.h"
#include "framework/WidgetManager.h"
#include "hud/AchievementThresholds.h"
#include "hud/AchievementsSceneAchieveHint.h"
#include "hud/AchievementsSceneAchieveObj.h"
#include "hud/AchievementsSceneExitBtn.h"
#include "menus/MainMenuScene.h"
#include "menus/MainMenuSceneTextBtn.h"
#include "tests/support/FramePixels.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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

// The same game, its frames drawn and read back from the window (the suites that read no
// pixel run on a driver that draws nothing).
class AchievementsScreenLook : public AchievementsScreenPlayed {};

// What the screen shows a player in a window 1024 wide before anything is earned: its title, each
// place's words on the ground (the places show no picture until earned or hovered), and, with the
// pointer on a place, its text readable on the hint panel.
TEST_F(AchievementsScreenLook, AtRestItNamesItselfAndItsPlacesAndAHoveredTextReads) {
    ASSERT_NO_FATAL_FAILURE(OpenFromTheMainMenu());
    // The pointer on the ground, away from every place.
    int restX = 0, restY = 0;
    ASSERT_TRUE(m_player->SceneToWindow(1128, 742, false, restX, restY));
    m_player->MoveToWindow(restX, restY);
    ASSERT_TRUE(m_player->WaitTicks(40));
    m_game->Frames(1);
    const testsupport::WindowFrame rest = testsupport::ReadWindowFrame();
    ASSERT_GT(rest.width, 0);
    auto windowBox = [&](float x, float y, float width, float height, int box[4]) {
        m_player->SceneToWindow(x - width / 2, y - height / 2, false, box[0], box[1]);
        m_player->SceneToWindow(x + width / 2, y + height / 2, false, box[2], box[3]);
    };
    auto dark = [](uint32_t pixel) { return testsupport::Luminance(testsupport::RgbOf(pixel)) < 0.05; };

    // The title, at the top of the hint panel (278 x 168 at 1020, 84), in the part the window shows.
    int title[4];
    windowBox(1020, 25, 250, 40, title);
    auto light = [](uint32_t pixel) { return testsupport::Luminance(testsupport::RgbOf(pixel)) > 0.6; };
    const int titleArea = (title[2] - title[0] + 1) * (title[3] - title[1] + 1);
    EXPECT_GT(testsupport::FindPixels(rest, title[0], title[1], title[2], title[3], light).count,
              titleArea / 2)
        << "the panel is light";
    EXPECT_GT(testsupport::FindPixels(rest, title[0], title[1], title[2], title[3], dark).count, 80)
        << "the screen's title shows on it";

    // Every place whose middle the window shows carries words that stand out from the ground.
    const testsupport::PixelRgb ground{40, 40, 70};
    for (AchievementsScene::AchieveObj* place : m_screen->GetEntries()) {
        if (place->GetX() < 168 || place->GetX() > 1112) continue;
        SCOPED_TRACE("place " + std::to_string(place->GetCounter()) + "/" +
                     std::to_string(place->GetThreshold()));
        int box[4];
        windowBox(place->GetX(), place->GetY(), 60, 16, box);
        const int words = testsupport::FindPixels(rest, box[0], box[1], box[2], box[3], [&](uint32_t pixel) {
                              return testsupport::ContrastRatio(testsupport::RgbOf(pixel), ground) >= 2.5;
                          }).count;
        EXPECT_GT(words, 8) << "the place's words show on the ground";
    }

    // A hovered place: its text on the panel, in a colour that reads on the panel beneath.
    ASSERT_TRUE(m_player->MoveTo("place:12:1")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_screen->GetHint()->GetText()->GetColor().a == 255; }, 60,
                                    "the hint text shows"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(5));
    const testsupport::WindowFrame hovered = testsupport::ReadWindowFrame();
    const Tide::Color ink = m_screen->GetHint()->GetText()->GetColor();
    const testsupport::PixelRgb inkRgb{ink.r, ink.g, ink.b};
    int text[4];
    // The text's box on the panel (one line or two, wherever the text stands in it).
    windowBox(1018, 105, 200, 70, text);
    // The panel beneath: the colour most pixels of the text's box have.
    std::map<uint32_t, int> colours;
    for (int y = text[1]; y <= text[3]; ++y)
        for (int x = text[0]; x <= text[2]; ++x)
            ++colours[hovered.At(x, y)];
    ASSERT_FALSE(colours.empty());
    const uint32_t paper = std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
                               return a.second < b.second;
                           })->first;
    EXPECT_GE(testsupport::ContrastRatio(inkRgb, testsupport::RgbOf(paper)), 4.5)
        << "the text's colour against the panel beneath";
    EXPECT_GT(
        testsupport::FindPixels(hovered, text[0], text[1], text[2], text[3],
                                [&](uint32_t pixel) { return testsupport::NearColour(pixel, inkRgb, 40); })
            .count,
        40)
        << "the text is drawn";
}
