// The real program on a real X server without a window manager: the window mode each start opens
// in, and full screen showing the whole picture with clicks landing where it is drawn. The suite
// runs only where the test command provides an X server (TIDE_TEST_X_DISPLAY); it starts X servers
// of its own beside it, one per desktop size it needs (a small 1024x768 desktop that cannot hold
// the game's window, a large 1920x1080 one), clicks through xdotool, and reads the screen and the
// windows through Xlib. Any window but the game's showing on a server fails the test.
#include "tests/support/ProgramProcess.h"
#include "tests/support/XGameTree.h"
#include "tests/support/XGameMapping.h"
#include "tests/support/XScreen.h"
#include "tests/support/XServerStageTest.h"

#include <gtest/gtest.h>

#include <string>

using testsupport::ProgramProcess;
using testsupport::XGameMapping;
using testsupport::XGameTree;
using testsupport::XScreen;
using Rect = testsupport::XRect;
using Rgb = testsupport::XRgb;
using testsupport::near;

namespace {

// The game's window as the X server shows it.
bool gameWindow(XScreen& screen, Rect& rect) {
    return screen.window(XGameTree::kTitlePart, rect);
}

using XServerFullScreen = testsupport::XServerStageTest;

// The game's size on each desktop (the widest size that fits the desktop's shape) and the window
// the X server must show for each mode.
struct StartCase {
    const char* name;
    int desktopWidth, desktopHeight;
    bool settingsWindowed;
    Rect window;
    const char* logMode;
};

TEST_F(XServerFullScreen, EveryStartOpensInTheModeOfTheSettingsAndTheDesktopAlone) {
    const StartCase cases[] = {
        {"large desktop, windowed", 1920, 1080, true, kWindowOnDesktop, "(windowed mode)"},
        {"large desktop, full screen", 1920, 1080, false, {0, 0, 1920, 1080}, "(fullscreen mode)"},
        // A desktop that cannot hold a window of the game's size forces full screen, and the
        // player's window mode stays in the settings for a larger desktop.
        {"small desktop, windowed", 1024, 768, true, {0, 0, 1024, 768}, "(fullscreen mode)"},
        {"small desktop, full screen", 1024, 768, false, {0, 0, 1024, 768}, "(fullscreen mode)"},
    };
    // Each case starts the game several times over the settings the previous start left: a start
    // that once opened in another mode and saved it would show here.
    constexpr int kStarts = 3;
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        Desktop desktop(c.desktopWidth, c.desktopHeight);
        ASSERT_NO_FATAL_FAILURE(desktop.expectOpen());
        XGameTree tree(c.settingsWindowed);
        ASSERT_TRUE(tree.ready()) << tree.error();
        for (int start = 0; start < kStarts; ++start) {
            SCOPED_TRACE("start " + std::to_string(start + 1));
            desktop.watch->during("start " + std::to_string(start + 1));
            ProgramProcess game;
            ASSERT_TRUE(tree.start(game, desktop.server.name()));
            Rect shown;
            waitUntil(
                [&] { return (gameWindow(desktop.screen, shown) && shown == c.window) || !game.running(); },
                kStartMs);
            EXPECT_EQ(shown, c.window) << tree.log() << tree.output();
            EXPECT_NE(tree.log().find(c.logMode), std::string::npos) << tree.log();
            EXPECT_EQ(0, XGameTree::quit(game, kStartMs)) << tree.output();
            EXPECT_EQ(c.settingsWindowed ? 1 : 0, tree.savedWindowed());
        }
        expectNoForeignWindow(*desktop.watch);
    }
}

// Game coordinates of the options window of the 1360x768 game: a spot of its plain panel, and the
// full-screen box (20 x 20) with the main menu's Options button, which opens it.
constexpr int kPanelX = 500, kPanelY = 100;
constexpr int kBoxX = 770, kBoxY = 488;
// The Options button: a spot of its face below the one the main menu is told by, and one on its
// word, where a click takes.
constexpr int kOptionsY = 458;
constexpr int kOptionsX = 702;
constexpr Rgb kPanel = {214, 196, 160};
constexpr Rgb kClearedBox = {90, 70, 50};

TEST_F(XServerFullScreen, AClickInFullScreenLandsOnTheBoxWhereItIsDrawn) {
    Desktop desktop;
    ASSERT_NO_FATAL_FAILURE(desktop.expectOpen());
    XScreen& screen = desktop.screen;
    XGameTree tree(true);
    ASSERT_TRUE(tree.ready()) << tree.error();
    const Rect windowed = kWindowOnDesktop;
    const XGameMapping inWindow = XGameMapping::inWindow(windowed);

    // Through the loading screen's click (repeated until the main menu shows: a click before the
    // loading ends goes unheard) to the main menu, and its Options button.
    ProgramProcess game;
    ASSERT_NO_FATAL_FAILURE(startToMainMenu(desktop, tree, game, true, inWindow));
    const auto menuShown = [&] {
        return mainMenuShown(screen, inWindow) &&
               near(screen.pixel(inWindow.x(kOptionsFaceX), inWindow.y(kOptionsY)), kButtonFace);
    };
    Rect shown;
    // The button is clicked again while the menu still shows it: a click while the menu fades in
    // goes unheard. Once the options window covers it, nothing is clicked there any more.
    const auto optionsShown = [&] {
        return near(screen.pixel(inWindow.x(kPanelX), inWindow.y(kPanelY)), kPanel);
    };
    bool opened = false;
    ASSERT_NO_FATAL_FAILURE(clickUntil(screen, inWindow.x(kOptionsX), inWindow.y(kOptionsY), menuShown,
                                       optionsShown, 20, 8000, game, opened));
    ASSERT_TRUE(opened) << tree.log();
    ASSERT_TRUE(near(screen.pixel(inWindow.x(kBoxX), inWindow.y(kBoxY)), kClearedBox));

    // The box switches to full screen: the window covers the desktop, and the picture fills its
    // height with the game's width centred.
    ASSERT_TRUE(screen.click(inWindow.x(kBoxX), inWindow.y(kBoxY)));
    const Rect wholeDesktop{0, 0, kDesktopWidth, kDesktopHeight};
    EXPECT_TRUE(waitUntil([&] { return gameWindow(screen, shown) && shown == wholeDesktop; }, kStepMs))
        << "the full-screen window shows as " << shown << "\n"
        << tree.log();
    const XGameMapping inFullScreen = XGameMapping::inFullScreen(kDesktopWidth, kDesktopHeight);
    EXPECT_TRUE(waitUntil(
        [&] { return near(screen.pixel(inFullScreen.x(kPanelX), inFullScreen.y(kPanelY)), kPanel); },
        kStepMs))
        << "the options window is not drawn where full screen puts it";
    // The box is drawn at its place (ticked now: no longer the cleared box's colour, nor the panel's).
    const Rgb box = screen.pixel(inFullScreen.x(kBoxX), inFullScreen.y(kBoxY));
    EXPECT_FALSE(near(box, kPanel));
    EXPECT_FALSE(near(box, kClearedBox));
    // The pillars beside the picture are black (once the frames after the switch have covered
    // what the X server showed there before).
    for (int x : {0, 3, 1916, 1919}) {
        Rgb pillar;
        EXPECT_TRUE(waitUntil(
            [&] {
                return near(pillar = screen.pixel(x, 540), {0, 0, 0}, 4);
            },
            kStepMs))
            << x << ": " << pillar.r << "," << pillar.g << "," << pillar.b;
    }

    // A click where the box is drawn reaches it: the game goes back to its window.
    ASSERT_TRUE(screen.click(inFullScreen.x(kBoxX), inFullScreen.y(kBoxY)));
    EXPECT_TRUE(waitUntil([&] { return gameWindow(screen, shown) && shown == windowed; }, kStepMs))
        << "the click in full screen did not reach the box: the window shows as " << shown << "\n"
        << tree.log();
    EXPECT_EQ(0, XGameTree::quit(game, kStartMs)) << tree.output();
    EXPECT_EQ(1, tree.savedWindowed());
    expectNoForeignWindow(*desktop.watch);
}

} // namespace
