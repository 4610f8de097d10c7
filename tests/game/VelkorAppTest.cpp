/*
 * Checks the game application by calling it directly and then reading back its widgets, streams
 * and flags. A screen change takes two calls: SetNextScreen stores the state and the fade request,
 * then ChangeScreen opens that screen and takes out the one passed to it. Time passes by hand,
 * through RunFrames for screens and scenes and through UpdateF for music fades. Where a game tree
 * is used it is declared before the application, so it outlives it. The static helpers and the
 * registered game services are two ways to the same state, and later tests compare them. Some
 * state lives outside the application, such as the pointer's visibility and the duck level, so
 * tests that change it put it back.
 */
#include "game/VelkorApp.h"

#include "app/AppScreenState.h"
#include "app/GameAppServices.h"
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "engine/KInput.h"
#include "extras/Aquarium.h"
#include "extras/Dolphin.h"
#include "hud/AchievementsScene.h"
#include "menus/CreditsScene.h"
#include "menus/LoadingScene.h"
#include "menus/MainMenuScene.h"
#include "scenes/MP_Manager.h"
#include "scenes/MiniGameSkipSwitch.h"
#include "scenes/QuenScene.h"
#include "scenes/SceneManager.h"
#include "scenes/ShadowSceneWidget.h"
#include "tests/support/GameTestApp.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>

using testsupport::FakeSound;
using testsupport::GameTestApp;
using testsupport::GameTree;

namespace {

// One desktop size with the window size and wide flag it must lead to. The ratio alone does not
// settle the size: 1920x1080 and 1280x720 are both about 1.78, yet they get 1360x768 and 1024x600.
struct WindowSizeCase {
    const char* name;
    int desktopWidth, desktopHeight;
    int width, height;
    bool wide;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const WindowSizeCase& c, std::ostream* os) {
    *os << c.name;
}

class VelkorAppWindowSize : public ::testing::TestWithParam<WindowSizeCase> {};

TEST_P(VelkorAppWindowSize, FollowsTheDesktopAspect) {
    const WindowSizeCase& c = GetParam();
    int width = 0, height = 0;
    // Starts as the opposite of the expected flag, so the check fails if the function leaves it
    // unwritten. The zero sizes above do the same for width and height.
    bool wide = !c.wide;
    Tide::VelkorApp::ChooseWindowSize(c.desktopWidth, c.desktopHeight, width, height, wide);
    EXPECT_EQ(width, c.width);
    EXPECT_EQ(height, c.height);
    EXPECT_EQ(wide, c.wide);
}

// The 1.6 desktops count as wide too: 1680x1050 gets 1280x768. The last row has a desktop of 0 by
// 0, which must still give a usable 1024x768 window. The lambda's names become parts of test
// names, so they must be unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Desktops, VelkorAppWindowSize,
                         ::testing::Values(WindowSizeCase{"FullHd", 1920, 1080, 1360, 768, true},
                                           WindowSizeCase{"Laptop1366", 1366, 768, 1280, 720, true},
                                           WindowSizeCase{"Hd720", 1280, 720, 1024, 600, true},
                                           WindowSizeCase{"Wide1680", 1680, 1050, 1280, 768, true},
                                           WindowSizeCase{"Wide1280", 1280, 800, 1024, 640, true},
                                           WindowSizeCase{"FiveByFour", 1280, 1024, 1024, 768, false},
                                           WindowSizeCase{"FourByThree", 1024, 768, 1024, 768, false},
                                           // The float ratio lies just above 1.7 and just below 1.4.
                                           WindowSizeCase{"JustAbove17", 1360, 800, 1024, 600, true},
                                           WindowSizeCase{"JustBelow14", 1400, 1000, 1024, 768, false},
                                           WindowSizeCase{"NoDesktop", 0, 0, 1024, 768, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VelkorApp, ConstructorNamesTheGameAndSetsUpTheParticleLibrary) {
    // Set to true before the application is built, so that false afterwards shows the constructor
    // has reset the switch.
    Tide::g_miniGameSkipSwitch = true;
    GameTestApp app;
    EXPECT_EQ(app.GetTitle(), L"Hollow Runes: Velkor' Legacy Collector's Edition");
    EXPECT_EQ(app.GetAppDataFolderName(), L"HollowRunes_VelkorLegacy_ce");
    EXPECT_EQ(app.GetVersion(), L"1.0");
    EXPECT_FALSE(app.IsVSyncEnabled());
    EXPECT_FALSE(Tide::g_miniGameSkipSwitch);

    // The particle manager is a singleton reached without the application, so these checks read
    // what the constructor left in it.
    const MP_Manager& particles = MP_Manager::GetInstance();
    EXPECT_TRUE(particles.IsInitialized());
    EXPECT_NE(particles.GetPlatform(), nullptr);
    EXPECT_FLOAT_EQ(particles.GetStartingAtlasScale(), 1.0f);
    EXPECT_FLOAT_EQ(particles.GetScaleStep(), 0.1f);
    EXPECT_TRUE(particles.IsCleverAtlasMode());
    EXPECT_EQ(particles.GetAtlasWidth(), 2048);
    EXPECT_EQ(particles.GetAtlasHeight(), 2048);
}

// Which screen each state opens, and that the screen asking for the change goes.
struct ScreenCase {
    const char* name;
    int state;
    // A type check held as a plain function pointer, which lets rows for different screen classes
    // share one parameter type.
    bool (*isExpected)(Tide::Widget*);
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

// Gives false for a null widget as well as for one of another class, because dynamic_cast returns
// null in both cases. A class derived from T also counts.
template <typename T> bool Is(Tide::Widget* w) {
    return dynamic_cast<T*>(w) != nullptr;
}

class VelkorAppScreens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(VelkorAppScreens, StateOpensItsScreenAndTheClosingOneGoes) {
    GameTree tree;
    GameTestApp app;
    // The closing screen is a credits screen in each row. In the Credits row old and new therefore
    // share a class, and the single match further down also shows that the old one has left the
    // manager.
    auto* closing = new Tide::CreditsScene(&app);
    app.GetWidgetManager()->AddWidget(closing);
    app.SetNextScreen(GetParam().state, false);
    app.ChangeScreen(closing);

    EXPECT_FALSE(app.GetWidgetManager()->HasWidget(closing));
    int matches = 0;
    Tide::Widget* focus = app.GetWidgetManager()->mFocusWidget;
    for (Tide::Widget* w : app.GetWidgetManager()->Children())
        if (GetParam().isExpected(w)) ++matches;
    // Exactly one, so a state that opened its screen twice would fail as well as one that opened
    // nothing.
    EXPECT_EQ(matches, 1);
    // The new screen must also take the focus; being among the children is not enough for it to
    // get the keys.
    EXPECT_TRUE(focus != nullptr && GetParam().isExpected(focus));
    EXPECT_TRUE(app.Screens<Tide::ShadowSceneWidget>().empty()) << "no fade was asked for";
    app.DeleteQueuedWidgets();
}

INSTANTIATE_TEST_SUITE_P(
    States, VelkorAppScreens,
    ::testing::Values(ScreenCase{"MainMenu", Tide::kScreenMainMenu, &Is<Tide::MainMenuScene>},
                      ScreenCase{"Credits", Tide::kScreenCredits, &Is<Tide::CreditsScene>},
                      ScreenCase{"Achievements", Tide::kScreenAchievements, &Is<Tide::AchievementsScene>},
                      ScreenCase{"Aquarium", Tide::kScreenAquarium, &Is<Tide::Aquarium>},
                      ScreenCase{"Dolphin", Tide::kScreenDolphin, &Is<Tide::Dolphin>}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VelkorApp, MainMenuScreenIsKeptAsTheApplicationsMenu) {
    GameTree tree;
    GameTestApp app;
    app.SetNextScreen(Tide::kScreenMainMenu, true);
    // Null means that no screen asked for the change, so there is nothing to take out.
    app.ChangeScreen(nullptr);
    ASSERT_EQ(app.Screens<Tide::MainMenuScene>().size(), 1u);
    EXPECT_EQ(app.GetMainMenu(), app.Screens<Tide::MainMenuScene>().front());
    // The fade-in request brings a fade from black and is used up.
    ASSERT_EQ(app.Screens<Tide::ShadowSceneWidget>().size(), 1u);
    EXPECT_EQ(app.Screens<Tide::ShadowSceneWidget>().front()->GetMode(), Tide::ShadowSceneWidget::kFadeIn);
    // A request left standing would bring a fade to the next screen change too, even if none was
    // asked for there.
    EXPECT_FALSE(app.GetFadeInNextScreen());
}

TEST(VelkorApp, UnknownStateOpensNothingButStillClosesTheScreen) {
    GameTree tree;
    GameTestApp app;
    auto* closing = new Tide::CreditsScene(&app);
    app.GetWidgetManager()->AddWidget(closing);
    // State 3 has no screen to open. With the closing screen gone as well, the manager must end up
    // with no children at all, which also rules out a stray fade.
    app.SetNextScreen(3, false);
    app.ChangeScreen(closing);
    EXPECT_TRUE(app.GetWidgetManager()->Children().empty());
    app.DeleteQueuedWidgets();
}

TEST(VelkorApp, ContinueGoesToTheStoredSceneOrTheFirstIsland) {
    GameTree tree;
    // Neither scene has a folder of its own: the default scene stands in for both.
    tree.write("Res/Scenes/SCENE_DEFAULT/scene_base.btl", std::string(4, '\0'));
    {
        // Each block has an application of its own, so the second starts without the first one's
        // scene manager. The stored scene is set after the application is built and before
        // ChangeScreen, which reads it.
        GameTestApp app;
        Tide::SetProfileString(Tide::kCurrentSceneKey, L"");
        app.SetNextScreen(Tide::kScreenContinue, false);
        app.ChangeScreen(nullptr);
        ASSERT_NE(app.GetSceneManager(), nullptr);
        // Continue is a request and not a lasting state: once handled, the application reports the
        // game state.
        EXPECT_EQ(app.GetScreenState(), Tide::kScreenGame);
        // The scene is entered by a frame, not by the change itself, so one has to run before the
        // current scene is asked for.
        app.RunFrames(1);
        EXPECT_EQ(app.GetSceneManager()->GetCurrentSceneId(), Tide::kFirstSceneId);
        EXPECT_NE(app.GetSceneManager()->GetCurrentScene(), nullptr);
    }
    {
        GameTestApp app;
        Tide::SetProfileString(Tide::kCurrentSceneKey, L"CH2-Harbour");
        app.SetNextScreen(Tide::kScreenContinue, false);
        app.ChangeScreen(nullptr);
        app.RunFrames(1);
        // The key is stored as a wide string and comes back as the manager's narrow scene id.
        EXPECT_EQ(app.GetSceneManager()->GetCurrentSceneId(), "CH2-Harbour");
        ASSERT_NE(app.GetSceneManager()->GetCurrentScene(), nullptr);
        // The focus belongs to the scene and not to the scene manager that holds it.
        EXPECT_EQ(app.GetWidgetManager()->mFocusWidget,
                  static_cast<Tide::Widget*>(app.GetSceneManager()->GetCurrentScene()));
    }
}

// The bonus screens' way out (their exit buttons are played in the started game): the main menu
// with a fade-in, asked to open the sea-life menu again.
template <class Screen> void ExpectLeadsBackToTheMainMenu(int state) {
    // The screen class and the state must belong together, or the size check after ChangeScreen
    // ends the helper. That ASSERT returns from the helper alone, so the test still goes on to its
    // next call.
    GameTree tree;
    GameTestApp app;
    app.SetNextScreen(state, false);
    app.ChangeScreen(nullptr);
    ASSERT_EQ(app.Screens<Screen>().size(), 1u);
    Screen* screen = app.Screens<Screen>().front();
    app.RunFrames(2);
    screen->Leave();
    screen->Leave(); // a second time while leaving changes nothing
    // The request is a static flag of the menu class, so it can be set before any menu exists. It
    // is read here before the next frames run, while it is still waiting.
    EXPECT_TRUE(Tide::MainMenuScene::IsMarineMenuRequested());
    app.RunFrames(2);
    app.DeleteQueuedWidgets();
    EXPECT_TRUE(app.Screens<Screen>().empty());
    // One menu and one fade, although Leave was called twice.
    EXPECT_EQ(app.Screens<Tide::MainMenuScene>().size(), 1u);
    EXPECT_EQ(app.Screens<Tide::ShadowSceneWidget>().size(), 1u);
}

TEST(VelkorApp, BonusScreensLeadBackToTheMainMenuWithAFadeIn) {
    ExpectLeadsBackToTheMainMenu<Tide::Aquarium>(Tide::kScreenAquarium);
    ExpectLeadsBackToTheMainMenu<Tide::Dolphin>(Tide::kScreenDolphin);
}

TEST(VelkorApp, PlayMusicPlaysTracksButNeverTheAmbientOrVoiceStream) {
    GameTree tree;
    GameTestApp app;
    FakeSound* ambient = app.StartStream(0, 10);
    // StartStream leaves the stream playing, so it is stopped first; otherwise the playing flag
    // would say nothing about PlayMusic. The play count is taken after this for the same reason.
    ambient->stopStream();
    FakeSound* track = app.StartStream(5, 10);
    track->stopStream();
    const int ambientPlays = ambient->plays;
    app.PlayMusic(0);
    EXPECT_EQ(ambient->plays, ambientPlays);
    app.PlayMusic(5);
    EXPECT_TRUE(track->playing);
    EXPECT_TRUE(track->looping);
}

TEST(VelkorApp, MusicFadeReachesItsTargetAfterItsDuration) {
    GameTree tree;
    GameTestApp app;
    FakeSound* a = app.StartStream(4, 60);
    FakeSound* b = app.StartStream(9, 45);
    // One UpdateF(1.0f) is a step of 10 ms, so 0.3 seconds take 30 steps. After 15 of them the
    // level is halfway from 60 to 20, which is 40; the tolerance of 1 allows for rounding.
    app.FadeMusicTo(20, 0.3f);
    ASSERT_TRUE(app.IsMusicFadeActive());
    for (int step = 0; step < 15; ++step)
        app.UpdateF(1.0f);
    // Halfway from the loudest track's 60 towards 20, on every playing track.
    EXPECT_NEAR(a->volume(), 40, 1);
    // The fade has one level for the playing tracks and does not scale each from its own volume:
    // the track that began at 45 is at about 40 here too.
    EXPECT_EQ(b->volume(), a->volume());
    for (int step = 0; step < 15; ++step)
        app.UpdateF(1.0f);
    EXPECT_EQ(a->volume(), 20);
    EXPECT_EQ(b->volume(), 20);
    // The target is reached before the fade reports its end, so a few more steps are run before
    // the flag is checked.
    for (int step = 0; step < 2; ++step)
        app.UpdateF(1.0f);
    EXPECT_FALSE(app.IsMusicFadeActive());
    EXPECT_EQ(a->volume(), 20);
}

TEST(VelkorApp, MusicFadeWithoutPlayingTracksDoesNothing) {
    GameTree tree;
    GameTestApp app;
    // Stream 0 is playing but does not count as a music track, so the fade finds nothing to start
    // from.
    FakeSound* ambient = app.StartStream(0, 70);
    app.FadeMusicTo(20, 0.3f);
    EXPECT_FALSE(app.IsMusicFadeActive());
    // 40 steps are more than the 30 this fade would take, so a fade that had started would show in
    // the volume.
    for (int step = 0; step < 40; ++step)
        app.UpdateF(1.0f);
    EXPECT_EQ(ambient->volume(), 70);
}

TEST(VelkorApp, DuckingUsesTheDuckLevelAndRestoringTheMusicVolume) {
    GameTree tree;
    GameTestApp app;
    app.SetMusicVolume(80, false);
    FakeSound* track = app.StartStream(6, 80);
    // The duck level is set apart from any application. The quiet level is 20, which the track
    // must reach below.
    Tide::SetMusicDuckLevelQuiet();
    app.DuckMusic();
    for (int step = 0; step < 32; ++step)
        app.UpdateF(1.0f);
    EXPECT_EQ(track->volume(), 20);
    // Restoring returns to the music volume set at the start, 80, and not to a level remembered
    // from the track.
    app.RestoreMusic();
    for (int step = 0; step < 32; ++step)
        app.UpdateF(1.0f);
    EXPECT_EQ(track->volume(), 80);
    // Puts the level at 0 again, since it would otherwise outlive this application and reach later
    // tests.
    Tide::SetMusicDuckLevelSilent();
    EXPECT_EQ(Tide::GetMusicDuckLevel(), 0);
}

TEST(VelkorApp, VoiceAndAmbientStreamsFollowTheirOwnVolumes) {
    GameTree tree;
    GameTestApp app;
    EXPECT_EQ(app.GetVoiceVolume(), 50);
    // Both streams start at volume 1, a value used nowhere else here, so 35 and 64 can come from
    // the setters alone.
    FakeSound* ambient = app.StartStream(0, 1);
    FakeSound* voice = app.StartStream(1, 1);

    app.SetVoiceVolume(35);
    EXPECT_EQ(app.GetVoiceVolume(), 35);
    EXPECT_EQ(voice->volume(), 35);

    // The ambient stream follows the sound-effect volume. The voice stream keeps its 35.
    app.SetSfxVolume(64, false);
    EXPECT_EQ(ambient->volume(), 64);
    EXPECT_EQ(voice->volume(), 35);

    voice->volumes.clear();
    // The music volume reaches neither of the two streams, though both are playing.
    app.SetMusicVolume(40, false);
    EXPECT_EQ(app.GetMusicVolume(), 40);
    EXPECT_EQ(ambient->volume(), 64);
    EXPECT_EQ(voice->volume(), 35);
}

TEST(VelkorApp, DeactivationDimsTheScreen) {
    GameTree tree;
    GameTestApp app;
    app.OnDeactivated();
    ASSERT_EQ(app.Screens<Tide::ShadowSceneWidget>().size(), 1u);
    // The dimming is there at once, without a frame having run.
    Tide::ShadowSceneWidget* dim = app.Screens<Tide::ShadowSceneWidget>().front();
    EXPECT_EQ(dim->GetMode(), Tide::ShadowSceneWidget::kDim);
    EXPECT_EQ(dim->GetAlpha(), 200);
}

TEST(VelkorApp, ShutdownRemovesEveryScreen) {
    GameTree tree;
    GameTestApp app;
    app.SetNextScreen(Tide::kScreenMainMenu, false);
    app.ChangeScreen(nullptr);
    // Neither change names a closing screen, so the menu is not asked to go when the game opens.
    // The release has to clear whatever both have added.
    app.SetNextScreen(Tide::kScreenGame, false);
    app.ChangeScreen(nullptr);
    ASSERT_FALSE(app.GetWidgetManager()->Children().empty());
    app.SaveAndRelease();
    EXPECT_TRUE(app.GetWidgetManager()->Children().empty());
    // Both pointers must be null afterwards, because the widgets they named have left the manager.
    EXPECT_EQ(app.GetSceneManager(), nullptr);
    EXPECT_EQ(app.GetMainMenu(), nullptr);
}

TEST(VelkorApp, LoadingScreenCanLeadStraightIntoTheStoredScene) {
    GameTree tree;
    GameTestApp app;
    Tide::SetProfileString(Tide::kCurrentSceneKey, L"CH1-Lighthouse");
    auto* loading = new Tide::LoadingScene(&app);
    app.GetWidgetManager()->AddWidget(loading);
    // Takes the place of SetNextScreen and ChangeScreen: it removes the loading screen and puts up
    // the scene manager in one call.
    app.EnterCurrentScene(loading);
    EXPECT_FALSE(app.GetWidgetManager()->HasWidget(loading));
    ASSERT_NE(app.GetSceneManager(), nullptr);
    EXPECT_TRUE(app.GetWidgetManager()->HasWidget(app.GetSceneManager()));
    // No frame has run yet, so the stored scene is still pending and not current.
    EXPECT_EQ(app.GetSceneManager()->GetPendingSceneId(), "CH1-Lighthouse");
    app.DeleteQueuedWidgets();
}

TEST(VelkorApp, IsTheRegisteredGameWhileItLives) {
    GameTree tree;
    {
        GameTestApp app;
        // The registration lasts as long as the object. Code that asks for the services therefore
        // needs a living application, and gets null after its end.
        EXPECT_EQ(Tide::GameAppServices::Get(), static_cast<Tide::GameAppServices*>(&app));
    }
    EXPECT_EQ(Tide::GameAppServices::Get(), nullptr);
}

// Cursor and music state of the application, as one line to compare.
std::string GameState(GameTestApp& app) {
    bool custom = false;
    // Read before the line is put together, because the call both says whether the setting exists
    // and fills in its value. The value is used only if the setting exists.
    const bool stored = app.GetAppPropertyBool(Tide::kCustomCursorsSetting, &custom);
    // The parts have a fixed order: cursor number, who draws it, pointer, setting, fade. Cursor 11
    // with the system cursor, a hidden pointer, nothing stored and no fade gives "cursor 11 system
    // hidden no setting".
    return "cursor " + std::to_string(app.GetCursor()) +
           (app.IsCustomCursorEnabled() ? " drawn" : " system") +
           (KInput::isPointerHidden() ? " hidden" : " shown") +
           (stored ? (custom ? " setting on" : " setting off") : " no setting") +
           (app.IsMusicFadeActive() ? " fading" : "");
}

// One static helper of the game application beside the same request through its services.
struct StaticCase {
    const char* name;
    // The start values of the cursor rows are the opposite of what the helper must leave. Arrow
    // starts drawn and hidden and has to end as system and shown, so a helper that did nothing
    // would be noticed.
    bool startDrawn;
    bool startHidden;
    // Plain function pointers, which the table's lambdas can turn into because they capture
    // nothing.
    void (*viaStatic)(Tide::TideAppBase* app);
    void (*viaServices)(Tide::GameAppServices* game);
    const char* expected;
};

void PrintTo(const StaticCase& c, std::ostream* os) {
    *os << c.name;
}

// In the last four rows the cursor stays at 3, the number set before the call, which shows that
// the setting and music helpers leave the cursor alone.
const StaticCase kStaticCases[] = {
    {"Arrow", true, true, [](Tide::TideAppBase* a) { Tide::VelkorApp::UseSystemArrowCursor(a); },
     [](Tide::GameAppServices* g) { g->UseSystemArrowCursor(); }, "cursor 0 system shown no setting"},
    {"Hand", true, true, [](Tide::TideAppBase* a) { Tide::VelkorApp::UseSystemHandCursor(a); },
     [](Tide::GameAppServices* g) { g->UseSystemHandCursor(); }, "cursor 1 system shown no setting"},
    {"Walk", false, true, [](Tide::TideAppBase* a) { Tide::VelkorApp::UseSystemWalkCursor(a, 3); },
     [](Tide::GameAppServices* g) { g->UseSystemWalkCursor(3); }, "cursor 0 drawn shown no setting"},
    {"Zoom", false, true, [](Tide::TideAppBase* a) { Tide::VelkorApp::UseSystemZoomCursor(a); },
     [](Tide::GameAppServices* g) { g->UseSystemZoomCursor(); }, "cursor 0 drawn shown no setting"},
    {"Custom", true, false, [](Tide::TideAppBase* a) { Tide::VelkorApp::UseCustomCursor(a); },
     [](Tide::GameAppServices* g) { g->UseCustomCursor(); }, "cursor 11 system hidden no setting"},
    {"CustomCursorsOn", false, false,
     [](Tide::TideAppBase* a) { Tide::VelkorApp::SetCustomCursorsEnabled(a, true); },
     [](Tide::GameAppServices* g) { g->SetCustomCursorsEnabled(true); }, "cursor 3 system shown setting on"},
    {"CustomCursorsOff", false, false,
     [](Tide::TideAppBase* a) { Tide::VelkorApp::SetCustomCursorsEnabled(a, false); },
     [](Tide::GameAppServices* g) { g->SetCustomCursorsEnabled(false); },
     "cursor 3 system shown setting off"},
    {"Duck", false, false, [](Tide::TideAppBase* a) { Tide::VelkorApp::DuckMusic(a); },
     [](Tide::GameAppServices* g) { g->DuckMusic(); }, "cursor 3 system shown no setting fading"},
    {"Restore", false, false, [](Tide::TideAppBase* a) { Tide::VelkorApp::RestoreMusic(a); },
     [](Tide::GameAppServices* g) { g->RestoreMusic(); }, "cursor 3 system shown no setting fading"},
};

class VelkorAppStatics : public ::testing::TestWithParam<StaticCase> {};

TEST_P(VelkorAppStatics, DoWhatTheGameServicesDo) {
    const StaticCase& c = GetParam();
    GameTree tree;
    std::string results[2];
    // Each route gets a fresh application in the same start state, so the first call cannot colour
    // the second result.
    for (int route = 0; route < 2; ++route) {
        SCOPED_TRACE(route == 0 ? "static" : "services");
        GameTestApp app;
        // Ducking and restoring need a playing track, since a fade without one does not start and
        // " fading" would be missing from the line.
        app.StartStream(9, 70);
        app.SetCursor(3);
        app.EnableCustomCursor(c.startDrawn);
        if (c.startHidden)
            KInput::hidePointer();
        else
            KInput::showPointer();
        if (route == 0)
            c.viaStatic(&app);
        else
            c.viaServices(Tide::GameAppServices::Get());
        // Taken inside the loop, while this turn's application is still alive.
        results[route] = GameState(app);
    }
    // Both are held against the expected line and not just against each other, so two routes that
    // are wrong in the same way still fail.
    EXPECT_EQ(results[0], c.expected);
    EXPECT_EQ(results[1], c.expected);
    // The pointer's visibility belongs to KInput and outlives the application; the Custom row
    // would leave it hidden for the next test.
    KInput::showPointer();
}

INSTANTIATE_TEST_SUITE_P(Helpers, VelkorAppStatics, ::testing::ValuesIn(kStaticCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VelkorApp, CustomCursorQuestionAnswersAlikeBothWays) {
    GameTree tree;
    GameTestApp app;
    Tide::GameAppServices* game = Tide::GameAppServices::Get();
    // Going on, off and on again shows that the answer follows the stored setting each time and is
    // not kept from the first question.
    for (bool on : {true, false, true}) {
        SCOPED_TRACE(on);
        app.SetAppPropertyBool(Tide::kCustomCursorsSetting, on, false);
        EXPECT_EQ(Tide::VelkorApp::IsCustomCursorsEnabled(&app), on);
        EXPECT_EQ(game->IsCustomCursorsEnabled(), on);
    }
}

TEST(VelkorApp, StaticHelpersLeaveAnApplicationThatIsNoGameAlone) {
    GameTree tree;
    // The helpers take the base application type, so they can be handed one that is not the game.
    // They must then do nothing, and the question must answer false.
    Tide::QuenApp plain;
    plain.SetCursor(3);
    Tide::VelkorApp::UseSystemHandCursor(&plain);
    Tide::VelkorApp::UseCustomCursor(&plain);
    Tide::VelkorApp::DuckMusic(&plain);
    EXPECT_EQ(plain.GetCursor(), 3);
    EXPECT_FALSE(Tide::VelkorApp::IsCustomCursorsEnabled(&plain));
}

TEST(VelkorApp, ScreensChangeThroughTheGameServicesAsThroughTheApplication) {
    GameTree tree;
    GameTestApp app;
    Tide::GameAppServices* game = Tide::GameAppServices::Get();
    auto* closing = new Tide::Aquarium(&app);
    app.GetWidgetManager()->AddWidget(closing);
    game->SetNextScreen(Tide::kScreenCredits, true);
    // The request went in through the services and is read from the application, so both must work
    // on one stored state.
    EXPECT_EQ(app.GetScreenState(), Tide::kScreenCredits);
    EXPECT_TRUE(game->GetFadeInNextScreen());
    game->ChangeScreen(closing);
    EXPECT_FALSE(app.GetWidgetManager()->HasWidget(closing));
    EXPECT_EQ(app.Screens<Tide::CreditsScene>().size(), 1u);
    EXPECT_EQ(app.Screens<Tide::ShadowSceneWidget>().size(), 1u);
    EXPECT_FALSE(game->GetFadeInNextScreen());
    app.DeleteQueuedWidgets();
}

TEST(VelkorApp, GameServicesShareTheApplicationsFlags) {
    GameTree tree;
    GameTestApp app;
    Tide::GameAppServices* game = Tide::GameAppServices::Get();
    EXPECT_EQ(game->GetHintSystem(), app.GetHintSystem());
    EXPECT_NE(game->GetHintSystem(), nullptr);
    EXPECT_EQ(game->IsWideScreen(), app.IsWideScreen());

    // The intro flag holds the music back, whoever sets it.
    FakeSound* track = app.StartStream(5, 50);
    // Stopped first, so that the track can be playing again only through PlayMusic.
    track->stopStream();
    game->SetIntroPlaying(true);
    EXPECT_TRUE(app.IsIntroPlaying());
    game->PlayMusic(5);
    EXPECT_FALSE(track->playing);
    game->SetIntroPlaying(false);
    game->PlayMusic(5);
    EXPECT_TRUE(track->playing);

    // Both values are tried, so a flag stuck at either one fails.
    for (bool value : {true, false}) {
        SCOPED_TRACE(value);
        game->SetNeedsUserName(value);
        EXPECT_EQ(app.NeedsUserName(), value);
        game->SetProfilesValid(value);
        EXPECT_EQ(app.AreProfilesValid(), value);
    }

    // The voice volume is the application's setting.
    game->SetVoiceVolume(35);
    EXPECT_EQ(app.GetVoiceVolume(), 35);
    // Starts at 0, so the 35 below has to come from the stored property.
    int stored = 0;
    EXPECT_TRUE(app.GetAppPropertyInt(L"VoiceVolume", &stored));
    EXPECT_EQ(stored, 35);

    // The menu the intro's end marks as seen is the one the services name.
    app.SetNextScreen(Tide::kScreenMainMenu, false);
    // The menu must be open before the movie's end is reported, as it is the menu that gets
    // marked.
    app.ChangeScreen(nullptr);
    ASSERT_NE(app.GetMainMenu(), nullptr);
    EXPECT_EQ(game->GetMainMenu(), app.GetMainMenu());
    app.GetFirstMovieListener()->OnMovieFinished();
    EXPECT_TRUE(app.GetMainMenu()->mIntroSeen);
}

TEST(VelkorApp, PlayMusicStreamThroughTheGameServicesUsesTheChosenVolume) {
    GameTree tree;
    for (bool sfx : {false, true}) {
        SCOPED_TRACE(sfx ? "sound-effect volume" : "music volume");
        GameTestApp app;
        FakeSound* track = app.StartStream(7, 10);
        track->stopStream();
        // The two volumes differ, so the number recorded below tells which of them was used.
        app.SetMusicVolume(64, false);
        app.SetSfxVolume(30, false);
        // Drops the volumes recorded during the set-up, so the list holds just what
        // PlayMusicStream sets.
        track->volumes.clear();
        // No UpdateF follows, so the fade-in stays at its start and exactly two volumes are
        // recorded: 30 then 0 with the sound-effect volume, 64 then 0 with the music volume.
        Tide::GameAppServices::Get()->PlayMusicStream(7, 0.3f, true, sfx);
        EXPECT_TRUE(track->playing);
        EXPECT_TRUE(track->looping);
        // The stream's volume is set, then its fade-in starts from silence.
        EXPECT_EQ(track->volumes, (std::vector<int>{sfx ? 30 : 64, 0}));
    }
}

} // namespace
