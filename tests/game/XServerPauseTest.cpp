// The pause a player sees when the game's window loses the focus, on a real X server with no window
// manager: the picture dims under a grey pause sign and stands still; a click on the window takes
// the focus back (no window manager hands it out there) and the game goes on. Runs only where the
// test command provides an X server (TIDE_TEST_X_DISPLAY); it starts one of its own beside it,
// large enough for the game's window.
#include "tests/support/ProgramProcess.h"
#include "tests/support/XGameMapping.h"
#include "tests/support/XGameTree.h"
#include "tests/support/XScreen.h"
#include "tests/support/XServerStageTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

using testsupport::ProgramProcess;
using testsupport::XGameMapping;
using testsupport::XGameTree;
using testsupport::XRgb;
using testsupport::XScreen;

namespace {

// The left bar of the pause sign, in the middle of the 1360x768 game: grey at alpha 100 over the
// picture darkened by the veil, so about 80 to 115 in each colour whatever lies below.
constexpr int kPauseBarX = 645, kPauseBarY = 384;
// The sky of the main menu under the veil: about a fifth of its colour.
constexpr XRgb kVeiledSky = {4, 6, 13};
// How long the pause must hold by itself: the veil would have faded in half a second had the game
// gone on.
constexpr int kHeldMs = 2000;

bool greyOfThePauseSign(XRgb p) {
    const auto within = [](int v) { return v >= 70 && v <= 125; };
    return within(p.r) && within(p.g) && within(p.b);
}

using XServerPause = testsupport::XServerStageTest;

TEST_F(XServerPause, TheLostFocusPauseShowsItsSignAndAClickOnTheWindowResumesTheGame) {
    Desktop desktop;
    ASSERT_NO_FATAL_FAILURE(desktop.expectOpen());
    XScreen& screen = desktop.screen;
    XGameTree tree(true);
    ASSERT_TRUE(tree.ready()) << tree.error();

    const XGameMapping inWindow = XGameMapping::inWindow(kWindowOnDesktop);
    const auto at = [&](int gameX, int gameY) { return screen.pixel(inWindow.x(gameX), inWindow.y(gameY)); };
    const auto menuShown = [&] { return mainMenuShown(screen, inWindow); };
    const auto paused = [&] {
        return greyOfThePauseSign(at(kPauseBarX, kPauseBarY)) && near(at(kSkyX, kSkyY), kVeiledSky, 8);
    };

    ProgramProcess game;
    ASSERT_NO_FATAL_FAILURE(startToMainMenu(desktop, tree, game, true, inWindow));

    // Another program takes the focus: the game pauses under its veil and stays paused.
    ASSERT_TRUE(screen.takeFocusAway());
    ASSERT_TRUE(waitUntil(paused, kStepMs)) << tree.log();
    std::this_thread::sleep_for(std::chrono::milliseconds(kHeldMs));
    const XRgb sign = at(kPauseBarX, kPauseBarY);
    EXPECT_TRUE(paused()) << sign.r << "," << sign.g << "," << sign.b;

    // A click on the window, on the sky away from the menu's buttons: the game takes the focus
    // back, the veil fades and the menu shows again.
    ASSERT_TRUE(screen.click(inWindow.x(kSkyX), inWindow.y(kSkyY)));
    EXPECT_TRUE(waitUntil(menuShown, kStepMs)) << tree.log();

    expectQuitInOrder(game, tree);
    expectNoForeignWindow(*desktop.watch);
}

} // namespace
