// The sea-life screens of the real program on a real X server, reached as a player reaches them:
// real clicks from the main menu's album button into the sea-life menu, and from there into each of
// its screens (the sea-creature album, the aquarium, the dolphin pool), read back from the screen.
// Each start ends with the system's quit request, which must end the game in order. Any window but
// the game's showing on the server fails the test. Runs only where the test command provides an X
// server (TIDE_TEST_X_DISPLAY); it starts one of its own beside it, large enough for the game's
// window.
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
using testsupport::XRgb;
using testsupport::XScreen;

namespace {

// The screens are laid out for 1280 columns, centred in the game's 1360.
constexpr int kDesignLeft = 40;

// Game coordinates of the main menu's album button.
constexpr int kAlbumButtonX = 649 + kDesignLeft, kAlbumButtonY = 320;

// A spot near the top left of the screens, and the sea-life menu's colour there (its plain
// background); its hot areas' row.
constexpr int kSpotX = 60 + kDesignLeft, kSpotY = 40;
constexpr XRgb kSeaLifeMenu = {20, 60, 100};
constexpr int kAreasY = 344;

using XServerSeaLife = testsupport::XServerStageTest;

// Each hot area of the sea-life menu, left to right, the colour its screen shows at the spot (the
// album's paper, the aquarium's water, the pool's shop panel). No window but the game's may show.
struct AreaCase {
    const char* name;
    int designX;
    XRgb look;
};

TEST_F(XServerSeaLife, EachScreenOpensFromTheSeaLifeMenuOfTheMainMenu) {
    const AreaCase cases[] = {
        {"the sea-creature album", 390, {236, 222, 186}},
        {"the aquarium", 627, {30, 90, 130}},
        {"the dolphin pool", 864, {99, 66, 33}},
    };
    Desktop desktop;
    ASSERT_NO_FATAL_FAILURE(desktop.expectOpen());
    XScreen& screen = desktop.screen;
    XGameTree tree(true);
    ASSERT_TRUE(tree.ready()) << tree.error();

    // The 1360x768 game in its window, centred on the desktop.
    const XGameMapping inWindow = XGameMapping::inWindow(kWindowOnDesktop);
    const auto at = [&](int gameX, int gameY) { return screen.pixel(inWindow.x(gameX), inWindow.y(gameY)); };
    const auto menuShown = [&] { return mainMenuShown(screen, inWindow); };
    const auto seaLifeMenuShown = [&] { return near(at(kSpotX, kSpotY), kSeaLifeMenu); };
    size_t seen = 0;
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.watch->during(std::string("the start opening ") + c.name);
        ProgramProcess game;
        ASSERT_NO_FATAL_FAILURE(startToMainMenu(desktop, tree, game, true, inWindow));
        // The album button, clicked again while the menu still shows (a click while it fades in
        // goes unheard), opens the sea-life menu over it.
        bool opened = false;
        ASSERT_NO_FATAL_FAILURE(clickUntil(screen, inWindow.x(kAlbumButtonX), inWindow.y(kAlbumButtonY),
                                           menuShown, seaLifeMenuShown, 20, 3000, game, opened));
        ASSERT_TRUE(opened) << tree.log();
        // The area opens its screen, which covers the menu.
        bool left = false;
        ASSERT_NO_FATAL_FAILURE(clickUntil(
            screen, inWindow.x(c.designX + kDesignLeft), inWindow.y(kAreasY), seaLifeMenuShown,
            [&] { return near(at(kSpotX, kSpotY), c.look); }, 10, 3000, game, left));
        const XRgb spot = at(kSpotX, kSpotY);
        EXPECT_TRUE(left) << spot.r << "," << spot.g << "," << spot.b << "\n" << tree.log();
        expectQuitInOrder(game, tree);
        expectNoForeignWindow(*desktop.watch, seen);
    }
}

} // namespace
