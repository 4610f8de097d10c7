// The extras menu and its mini-game replay list and concept art, in one game started on the sample
// tree and played with real mouse events from the main menu: the locks of a fresh player and their
// message, the unlock through the shared slot's copy of the main game's win, the concept-art ring
// and its arrows whole in a window 1024 wide,
// seeded random clicks over every extras screen (the menu, the replay list, the concept art, the
// soundtrack, the videos, the wallpapers), and last a replayed chapter 1 mini-game started in the
// emptied replay slot without touching the player's own saves, left by its back catcher for the
// main menu with the extras menu and the replay list open again, then each other main-game replay
// started from the list and left the same way.
#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "core/SaveSlotWindow.h"
#include "core/UserAccounts.h"
#include "app/AppScreenState.h"
#include "extras/CeConcept.h"
#include "extras/CeContentDlgBaseExitBtn.h"
#include "extras/CeMG.h"
#include "extras/CeMGMgBtn.h"
#include "extras/CeMain.h"
#include "extras/CeMainBtn.h"
#include "extras/CeCutSceneMonolog.h"
#include "extras/CeMusic.h"
#include "extras/CeMusicMusicBtn.h"
#include "extras/CeVideo.h"
#include "extras/CeWallpapers.h"
#include "extras/CeWallpapersWallpaperObj.h"
#include "framework/SoundEffectTable.h"
#include "menus/InfoDlg.h"
#include "menus/ButtonWithText.h"
#include "menus/MainMenuScene.h"
#include "menus/MainMenuSceneVaoBtn.h"
#include "platform/TextCodec.h"
#include "scenes/HoGameScene.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/SceneLightMap.h"
#include "scenes/SceneManager.h"
#include "tests/support/FramePixels.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tools/SampleCaptions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;
using Tide::BaseGameObj;
using Tide::CeConcept;
using Tide::CeMain;
using Tide::CeMG;

namespace {

std::string SlotFile(int slot) {
    return platform::TextCodec::toUtf8(Tide::GetAppDataFolder()) + "users/User_0" +
           (slot > 0 ? "_Slot_" + std::to_string(slot) : std::string()) + ".xml";
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ExtrasScreens : public testsupport::SampleTreeTest {
protected:
    static void SetUpTestSuite() {
        SampleTreeTest::SetUpTestSuite();
        if (!TreeWritten()) return;
        s_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "extras-screens");
        if (!s_game->ok()) return;
        Tide::CreateUser(L"Ann");
        s_game->app().SetNeedsUserName(false);
        s_game->app().SetNextScreen(Tide::kScreenMainMenu, false);
        s_game->app().ChangeScreen(nullptr);
    }
    static void TearDownTestSuite() {
        s_game.reset();
        SampleTreeTest::TearDownTestSuite();
    }
    void SetUp() override {
        ASSERT_TRUE(TreeWritten());
        ASSERT_TRUE(s_game && s_game->ok()) << (s_game ? s_game->error() : "");
        ASSERT_TRUE(WaitForMenu());
    }
    void TearDown() override {
        m_player.reset();
        for (const std::string& gap : s_game->DataGaps())
            ADD_FAILURE() << gap;
    }

    // Waits for a main menu that takes input, and plays on it.
    bool WaitForMenu() {
        for (int i = 0; i < 600 && (Menu() == nullptr || s_game->CurrentScene() != nullptr); ++i)
            s_game->Frames(1);
        if (Menu() == nullptr) return false;
        m_player = std::make_unique<ScriptedPlayer>(s_game->app(), *Menu(),
                                                    [this](const std::string& n) { return Find(n); });
        return m_player->WaitTicks(2) && s_game->WaitForScreenFades();
    }
    static Tide::MainMenuScene* Menu() { return s_game->app().GetMainMenu(); }
    template <class T> static T* Open(int level = CeMain::kGuiLevel) {
        if (Menu() == nullptr) return nullptr;
        for (BaseGameObj* obj : Menu()->GetGuiLevelObjects(level))
            if (auto* found = dynamic_cast<T*>(obj); found != nullptr && !obj->IsRemoved()) return found;
        return nullptr;
    }
    BaseGameObj* Find(const std::string& name) {
        if (name == "extras") return Menu()->GetExtrasButton()->GetNormalPicture();
        if (name == "ok")
            if (auto* dialog = Open<Tide::InfoDlg>(3)) return dialog->GetOkButton();
        const struct {
            const char* name;
            int button;
        } buttons[] = {{"play", CeMain::kPlay},
                       {"wallpapers", CeMain::kWallpapers},
                       {"music", CeMain::kMusic},
                       {"concept art", CeMain::kConceptArt},
                       {"mini-games", CeMain::kMiniGames},
                       {"video", CeMain::kVideo},
                       {"menu exit", CeMain::kExit}};
        if (CeMain* menu = Open<CeMain>())
            for (const auto& b : buttons)
                if (name == b.name) return menu->GetButton(b.button);
        if (CeConcept* viewer = Open<CeConcept>()) {
            if (name == "left") return viewer->GetLeftArrow();
            if (name == "right") return viewer->GetRightArrow();
        }
        if (CeMG* games = Open<CeMG>())
            if (name.rfind("game ", 0) == 0) return games->GetButton(std::stoi(name.substr(5)));
        if (name == "exit") {
            if (auto* exit = Open<Tide::CeContentDlgBase::ExitBtn>()) return exit;
            if (Tide::CeMusic* music = Open<Tide::CeMusic>()) return music->GetCloseButton();
        }
        if (name == "box") return Box();
        if (name == "preview" && Previewing() >= 0)
            return Open<Tide::CeWallpapers>()->GetWallpapers()[size_t(Previewing())]->GetBlocker();
        return nullptr;
    }
    void Click(const std::string& name, int settle = 5) {
        ASSERT_TRUE(m_player->Click(name)) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitTicks(settle));
    }
    // The main menu's extras button, and the extras menu's fade-in.
    void OpenExtras() {
        Click("extras");
        ASSERT_TRUE(m_player->WaitUntil([] { return Open<CeMain>() != nullptr; }, 150, "the extras menu"))
            << m_player->LastError();
        ASSERT_TRUE(s_game->WaitForScreenFades());
        ASSERT_TRUE(m_player->WaitUntil([] { return Open<CeMain>()->GetColor().a == 255; }, 60,
                                        "the extras menu faded in"))
            << m_player->LastError();
        EXPECT_TRUE(Menu()->IsExtrasOpen());
    }
    // A sub-screen's exit, back to the extras menu.
    void LeaveSubScreen() {
        Click("exit");
        ASSERT_TRUE(m_player->WaitUntil(
            [] {
                return Open<CeMain>() != nullptr && Menu()->GetGuiLevel() == 1 &&
                       Open<CeConcept>() == nullptr && Open<CeMG>() == nullptr &&
                       Open<Tide::CeMusic>() == nullptr && Open<Tide::CeVideo>() == nullptr &&
                       Open<Tide::CeWallpapers>() == nullptr;
            },
            80, "back at the extras menu"))
            << m_player->LastError();
    }
    void LeaveExtras() {
        Click("menu exit");
        ASSERT_TRUE(
            m_player->WaitUntil([] { return Open<CeMain>() == nullptr && Menu()->GetGuiLevel() == 0; }, 100,
                                "the main menu answers again"))
            << m_player->LastError();
        EXPECT_FALSE(Menu()->IsExtrasOpen());
    }
    static void SetGameWon(int value) {
        Tide::SaveSlotWindow shared;
        Tide::SetProfileInt(L"IS_GAME_WIN_1113", value);
    }
    // The video replay's cinema frame, while a movie plays.
    static Tide::CeCutSceneMonolog* Box() {
        for (int level = 1; level <= 4; ++level)
            for (BaseGameObj* obj : Menu()->GetGuiLevelObjects(level))
                if (auto* box = dynamic_cast<Tide::CeCutSceneMonolog*>(obj);
                    box != nullptr && !box->IsRemoved())
                    return box;
        return nullptr;
    }
    static Tide::InfoDlg* Dialog() { return Open<Tide::InfoDlg>(3); }
    // The wallpaper whose preview shows, or -1.
    static int Previewing() {
        if (auto* walls = Open<Tide::CeWallpapers>())
            for (size_t i = 0; i < walls->GetWallpapers().size(); ++i)
                if (walls->GetWallpapers()[i]->IsPreviewing()) return int(i);
        return -1;
    }
    // Closes what a random click left open over a screen, the way a player does: a movie, a
    // dialog, a wallpaper's preview.
    void CloseLeftOvers() {
        for (int round = 0; round < 8 && (Box() != nullptr || Dialog() != nullptr || Previewing() >= 0);
             ++round) {
            if (Box() != nullptr) {
                ASSERT_TRUE(m_player->WaitTicks(50));
                (void)m_player->Click("box");
                ASSERT_TRUE(m_player->WaitUntil([] { return Box() == nullptr; }, 80, "the movie closed"));
            } else if (Dialog() != nullptr) {
                ASSERT_TRUE(m_player->WaitTicks(40));
                (void)m_player->Click("ok");
                ASSERT_TRUE(m_player->WaitUntil([] { return Dialog() == nullptr; }, 80, "the dialog closed"));
            } else {
                ASSERT_TRUE(m_player->WaitTicks(40));
                (void)m_player->Click("preview");
                ASSERT_TRUE(m_player->WaitUntil([] { return Previewing() < 0; }, 80, "the preview closed"));
            }
        }
        ASSERT_EQ(Box(), nullptr);
        ASSERT_EQ(Dialog(), nullptr);
        ASSERT_LT(Previewing(), 0);
        ASSERT_TRUE(
            m_player->WaitUntil([] { return Menu()->GetGuiLevel() == 1; }, 80, "the screen takes input"));
    }
    // Seeded clicks anywhere on the screen but on what would leave it; afterwards the screen is
    // still there.
    template <class Screen> void Monkey(unsigned seed, const std::vector<BaseGameObj*>& avoid) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> x(20, 1260), y(20, 748);
        for (int i = 0; i < 60; ++i) {
            const float px = x(random), py = y(random);
            bool skip = false;
            for (BaseGameObj* obj : avoid)
                skip = skip || (std::abs(px - obj->GetX()) < obj->GetWidth() / 2 + 6 &&
                                std::abs(py - obj->GetY()) < obj->GetHeight() / 2 + 6);
            if (skip) continue;
            int wx = 0, wy = 0;
            if (!m_player->SceneToWindow(px, py, true, wx, wy)) continue;
            m_player->ClickAtWindow(wx, wy);
            ASSERT_TRUE(m_player->WaitTicks(random() % 25));
            ASSERT_NE(Menu(), nullptr) << "the main menu is still there after click " << i;
        }
        ASSERT_NO_FATAL_FAILURE(CloseLeftOvers());
        ASSERT_NE(Open<Screen>(), nullptr) << "the screen is still open";
    }

    inline static std::unique_ptr<ScriptedVelkorGame> s_game;
    std::unique_ptr<ScriptedPlayer> m_player;
};

TEST_F(ExtrasScreens, AFreshPlayerFindsThreeButtonsGreyedAndAnsweredWithTheMessage) {
    OpenExtras();
    CeMain* menu = Open<CeMain>();
    ASSERT_NE(menu, nullptr);
    for (int b = 0; b < CeMain::kButtonCount; ++b) {
        const bool lockable = b == CeMain::kPlay || b == CeMain::kMiniGames || b == CeMain::kVideo;
        EXPECT_EQ(menu->GetButton(b)->IsLocked(), lockable) << b;
        EXPECT_EQ(menu->GetButton(b)->GetColor().r, lockable ? 100 : 255) << b;
    }
    ASSERT_TRUE(m_player->MoveTo("mini-games")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(35));
    EXPECT_EQ(menu->GetButton(CeMain::kMiniGames)->GetLight()->GetColor().a, 255) << "a locked button lights";
    Click("mini-games", 30);
    auto* dialog = Open<Tide::InfoDlg>(3);
    ASSERT_NE(dialog, nullptr) << "the lock's message";
    EXPECT_EQ(Open<CeMG>(), nullptr);
    Click("ok", 40);
    ASSERT_TRUE(
        m_player->WaitUntil([] { return Open<Tide::InfoDlg>(3) == nullptr && Menu()->GetGuiLevel() == 1; },
                            60, "the message closes"))
        << m_player->LastError();
    LeaveExtras();
}

TEST_F(ExtrasScreens, TheLocksReadTheSharedSlotAndLeaveTheCurrentSlotAsItWas) {
    SetGameWon(1);
    // A slot other than the main game's is current when the menu is built (as after the extras'
    // Play): building the menu must not switch it.
    Tide::SetSaveSlot(1);
    OpenExtras();
    EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), 1) << "the locks' read gave back the slot";
    Tide::SetSaveSlot(0);
    CeMain* menu = Open<CeMain>();
    for (int b = 0; b < CeMain::kButtonCount; ++b) {
        EXPECT_FALSE(menu->GetButton(b)->IsLocked()) << b;
        EXPECT_EQ(menu->GetButton(b)->GetColor().r, 255) << b;
    }
    LeaveExtras();
}

TEST_F(ExtrasScreens, TheConceptArtTurnsInARingBothWays) {
    SetGameWon(1);
    OpenExtras();
    Click("concept art", 40);
    CeConcept* viewer = Open<CeConcept>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetPicture()->GetImageId(), L"IMAGE_CE-GUI-Menu-Concept_cocept1_f");
    ASSERT_TRUE(m_player->MoveTo("left")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(2));
    EXPECT_EQ(viewer->GetLeftLight()->GetColor().a, 255) << "hovering lights the arrow";
    Click("left");
    EXPECT_EQ(viewer->GetIndex(), 1);
    EXPECT_EQ(viewer->GetPicture()->GetImageId(), L"IMAGE_CE-GUI-Menu-Concept_cocept2_f");
    EXPECT_FALSE(viewer->GetLeftArrow()->IsVisible()) << "the pressed arrow vanishes";
    ASSERT_TRUE(m_player->WaitTicks(25));
    EXPECT_TRUE(viewer->GetLeftArrow()->IsVisible()) << "and is back after 0.2 s";
    for (int i = 0; i < 7; ++i)
        Click("left", 25);
    EXPECT_EQ(viewer->GetIndex(), 0) << "eight steps forward come round";
    Click("right", 25);
    EXPECT_EQ(viewer->GetIndex(), 7);
    EXPECT_EQ(viewer->GetPicture()->GetImageId(), L"IMAGE_CE-GUI-Menu-Concept_cocept8_f");
    // Under the pointer the arrow is lit (its flicker may have begun to fade it since the click).
    EXPECT_GT(viewer->GetRightLight()->GetColor().a, 150) << "the arrow just clicked is still lit";
    ASSERT_TRUE(m_player->MoveTo("exit")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(2));
    // Out at once; the light's own flicker may already have begun, at its next phase, to bring it
    // slowly back (a fade of over a second), which two frames raise by a few steps at most.
    EXPECT_LT(viewer->GetRightLight()->GetColor().a, 10) << "leaving the arrow puts its light out";
    LeaveSubScreen();
    // Every opening starts at the first picture.
    Click("concept art", 40);
    ASSERT_NE(Open<CeConcept>(), nullptr);
    EXPECT_EQ(Open<CeConcept>()->GetIndex(), 0);
    LeaveSubScreen();
    LeaveExtras();
}

// The same game, its frames drawn and read back from the window (the suites that read no
// pixel run on a driver that draws nothing).
class ExtrasScreensLook : public ExtrasScreens {};

// The arrows stand at the design's edges; a window 1024 wide shows the design columns 128 to 1152.
// Each arrow's plate shows whole in it, its edge on both sides, and a click in the middle of the
// plate as the player sees it steps the pictures: the left arrow on to the next, the right one back.
TEST_F(ExtrasScreensLook, TheConceptArtArrowsShowWholeInTheWindowAndAnswerOnTheirPlates) {
    SetGameWon(1);
    OpenExtras();
    Click("concept art", 40);
    CeConcept* viewer = Open<CeConcept>();
    ASSERT_NE(viewer, nullptr);
    struct Case {
        const char* arrow;
        int indexAfter; // from the first picture
    };
    const Case cases[] = {{"left", 1}, {"right", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrow);
        Tide::BaseGameObj* arrow = std::string(c.arrow) == "left"
                                       ? static_cast<Tide::BaseGameObj*>(viewer->GetLeftArrow())
                                       : viewer->GetRightArrow();
        m_player->MoveToWindow(512, 700);
        ASSERT_TRUE(m_player->WaitTicks(5));
        const testsupport::WindowFrame frame = testsupport::ReadWindowFrame();
        ASSERT_GT(frame.width, 0);
        testsupport::WindowRect box;
        ASSERT_TRUE(testsupport::SceneBoxInWindow(*m_player, arrow->GetX(), arrow->GetY(), arrow->GetWidth(),
                                                  arrow->GetHeight(), arrow->IsGui(), box));
        // The plate's face is light (the arrow's flickering light, added over it, only lightens it);
        // the screen's ground around it is dark.
        const testsupport::PixelBox plate =
            testsupport::FindPixels(frame, box.left, box.top, box.right, box.bottom, [](uint32_t pixel) {
                return testsupport::Luminance(testsupport::RgbOf(pixel)) > 0.55;
            });
        ASSERT_GT(plate.count, 1500) << "the arrow's plate shows";
        // The plate's edge shows beyond its face on both sides: the window does not cut it.
        EXPECT_GT(plate.left, 0) << "the plate runs out of the window on the left";
        EXPECT_LT(plate.right, frame.width - 1) << "the plate runs out of the window on the right";
        m_player->ClickAtWindow((plate.left + plate.right) / 2, (plate.top + plate.bottom) / 2);
        ASSERT_TRUE(m_player->WaitTicks(25));
        EXPECT_EQ(viewer->GetIndex(), c.indexAfter);
    }
    LeaveSubScreen();
    LeaveExtras();
}

TEST_F(ExtrasScreens, RandomClicksOverEachScreenLeaveItStandingAndLeavable) {
    SetGameWon(1);
    OpenExtras();
    CeMain* menu = Open<CeMain>();
    // On the menu every button leaves it (for a screen of its own, the bonus chapter or the main
    // menu): the dead areas between them are clicked.
    std::vector<BaseGameObj*> avoid;
    for (int b = 0; b < CeMain::kButtonCount; ++b)
        avoid.push_back(menu->GetButton(b));
    Monkey<CeMain>(1234, avoid);

    Click("concept art", 40);
    Monkey<CeConcept>(99, {Open<Tide::CeContentDlgBase::ExitBtn>()});
    LeaveSubScreen();

    // The replay list without starting a replay (that is the last test's).
    Click("mini-games", 40);
    avoid = {Open<Tide::CeContentDlgBase::ExitBtn>()};
    for (int i = 0; i < CeMG::kGameCount; ++i)
        avoid.push_back(Open<CeMG>()->GetButton(i));
    Monkey<CeMG>(7, avoid);
    LeaveSubScreen();

    // The media screens: titles played and saved, movies started and skipped, wallpapers previewed
    // and saved, whatever the stream hits.
    Click("music", 40);
    ASSERT_NE(Open<Tide::CeMusic>(), nullptr);
    Monkey<Tide::CeMusic>(36, {Open<Tide::CeMusic>()->GetCloseButton()});
    LeaveSubScreen();

    Click("video", 40);
    ASSERT_NE(Open<Tide::CeVideo>(), nullptr);
    Monkey<Tide::CeVideo>(361, {Open<Tide::CeContentDlgBase::ExitBtn>()});
    LeaveSubScreen();

    Click("wallpapers", 40);
    ASSERT_NE(Open<Tide::CeWallpapers>(), nullptr);
    Monkey<Tide::CeWallpapers>(362, {Open<Tide::CeContentDlgBase::ExitBtn>()});
    LeaveSubScreen();
    LeaveExtras();
    EXPECT_FALSE(Tide::MovieReplayActive);
}

TEST_F(ExtrasScreens, AReplayStartsTheMiniGameInTheEmptiedReplaySlotAndLeavesTheOwnSavesAlone) {
    SetGameWon(1);
    OpenExtras();
    Click("mini-games", 40);
    CeMG* games = Open<CeMG>();
    ASSERT_NE(games, nullptr);
    // The bonus chapter is not won: its two games are locks, and only they.
    for (int i = 0; i < CeMG::kGameCount; ++i)
        EXPECT_EQ(games->GetButton(i)->IsLock(), i >= 7) << CeMG::kGames[i].sceneId;
    const std::string own[3] = {ReadFile(SlotFile(0)), ReadFile(SlotFile(1)), ReadFile(SlotFile(2))};
    ASSERT_FALSE(own[0].empty());
    ASSERT_FALSE(own[2].empty());

    Click("game 0", 1);
    EXPECT_EQ(s_game->app().GetScreenState(), Tide::kScreenContinue);
    EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), CeMG::kReplaySlot);
    m_player.reset();
    Tide::QuenScene* scene = s_game->WaitForScene(nullptr, 800);
    ASSERT_NE(scene, nullptr) << "the mini-game opens";
    auto* game = dynamic_cast<Tide::HoGameScene*>(scene);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Tide::WStringToString(Tide::GetProfileString(L"CURENT_SCENE", L"")),
              "CH1-CityEmbankment-JukeBoxMG");
    EXPECT_EQ(Tide::GetProfileInt(L"CH1-CityEmbankment-JukeBoxMG_GAME_STATE", -1), 0);

    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(ReadFile(SlotFile(slot)), own[slot]) << "slot " << slot << " is untouched";

    // The game's back catcher leads a replay back to the main menu, which opens the extras menu
    // and the replay list over it.
    {
        ScriptedPlayer inGame(s_game->app(), *game, [game](const std::string& n) -> BaseGameObj* {
            return n == "back" ? game->GetBackCatcher() : nullptr;
        });
        ASSERT_TRUE(inGame.WaitForEntry());
        ASSERT_TRUE(s_game->WaitForScreenFades());
        ASSERT_TRUE(inGame.Click("back")) << inGame.LastError();
    }
    for (int i = 0; i < 400 && (Menu() == nullptr || Open<CeMG>() == nullptr); ++i)
        s_game->Frames(1);
    ASSERT_NE(Menu(), nullptr) << "the replay's back leads to the main menu";
    EXPECT_EQ(s_game->CurrentScene(), nullptr);
    EXPECT_NE(Open<CeMain>(), nullptr) << "with the extras menu open";
    EXPECT_NE(Open<CeMG>(), nullptr) << "and the replay list over it";
    EXPECT_TRUE(Menu()->IsExtrasOpen());
    EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), 0)
        << "the menu makes the main game's slot current";
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(ReadFile(SlotFile(slot)), own[slot]) << "slot " << slot << " is untouched after the replay";

    // The other main-game replays, each started from its button once: its own scene in the replay slot,
    // its state and extra values written, and its back catcher leading to the list again.
    for (int i = 1; i <= 6; ++i) {
        const CeMG::Game& row = CeMG::kGames[i];
        SCOPED_TRACE(row.sceneId);
        ASSERT_TRUE(WaitForMenu());
        ASSERT_NE(Open<CeMG>(), nullptr);
        Click("game " + std::to_string(i), 1);
        EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), CeMG::kReplaySlot);
        m_player.reset();
        auto* replayed = dynamic_cast<Tide::HoGameScene*>(s_game->WaitForScene(nullptr, 800));
        ASSERT_NE(replayed, nullptr) << "the mini-game opens";
        EXPECT_EQ(s_game->app().GetSceneManager()->GetCurrentSceneId(), row.sceneId);
        const Tide::SceneCreator creator = s_game->app().GetSceneManager()->GetSceneCreator(row.sceneId);
        EXPECT_TRUE(creator != nullptr && creator != &Tide::CreateSceneDefault) << "played by its own scene";
        EXPECT_EQ(Tide::GetProfileInt(Tide::StringToWString(std::string(row.sceneId) + "_GAME_STATE"), -1), 0);
        for (const char* extra : row.extraValues)
            if (extra != nullptr) {
                const std::string key = Tide::StrFormat(extra, row.sceneId);
                EXPECT_TRUE(Tide::GetProfileBool(Tide::StringToWString(key), false)) << key;
            }
        ScriptedPlayer inGame(s_game->app(), *replayed, [replayed](const std::string& n) -> BaseGameObj* {
            return n == "back" ? replayed->GetBackCatcher() : nullptr;
        });
        ASSERT_TRUE(inGame.WaitForEntry());
        ASSERT_TRUE(s_game->WaitForScreenFades());
        // Some games hold input a moment as they set up their board (the billiards resets its round).
        ASSERT_TRUE(inGame.WaitUntil(
            [&] { return replayed->GetGuiLevel() == 0 && !replayed->HasDelayedGuiLevel(); }, 300,
            "the game takes input"))
            << inGame.LastError();
        ASSERT_TRUE(inGame.Click("back")) << inGame.LastError();
        for (int f = 0; f < 400 && (Menu() == nullptr || Open<CeMG>() == nullptr); ++f)
            s_game->Frames(1);
        ASSERT_NE(Open<CeMG>(), nullptr) << "back at the replay list, not "
                                          << (s_game->CurrentScene() != nullptr
                                                  ? s_game->app().GetSceneManager()->GetCurrentSceneId()
                                                  : std::string("the menu"));
    }
    for (int slot = 0; slot < 3; ++slot)
        EXPECT_EQ(ReadFile(SlotFile(slot)), own[slot]) << "slot " << slot << " is untouched after the replays";
}

} // namespace
