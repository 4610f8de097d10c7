// The sea-life screens of the real program on a real X server, reached as a player reaches them:
// real clicks from the main menu's album button into the sea-life menu, and from there into each of
// its screens (the sea-creature album, the aquarium, the dolphin pool), read back from the screen.
// Each start ends with the system's quit request, which must end the game in order. Any window but
// the game's showing on the server fails the test. Runs only where the test command provides an X
// server (TIDE_TEST_X_DISPLAY); it starts one of its own beside it, large enough for the game's
// window.
#include "tests/support/OwnXServer.h"
#include "tests/support/ProgramProcess.h"
#include "tests/support/XForeignWindowWatch.h"
#include "tests/support/XGameTree.h"
#include "tests/support/XScreen.h"
#include "tests/support/XServerStageTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

using testsupport::OwnXServer;
using testsupport::ProgramProcess;
using testsupport::XForeignWindowWatch;
using testsupport::XGameTree;
using testsupport::XRect;
using testsupport::XRgb;
using testsupport::XScreen;

namespace {

// Bounds on waiting for what the program does; generous, because the sanitizers and the software
// renderer make it slow. They are no measure of speed.
constexpr int kStartMs = 120000;
constexpr int kStepMs = 30000;

// The 1360x768 game in its window, centred on a 1920x1080 desktop.
const XRect kWindow{280, 156, 1360, 768};
int screenX(int gameX) {
    return kWindow.x + gameX;
}
int screenY(int gameY) {
    return kWindow.y + gameY;
}
// The screens are laid out for 1280 columns, centred in the game's 1360.
constexpr int kDesignLeft = 40;

// Game coordinates of the main menu (see the full-screen suite): faces of Play, Options and Quit
// and the sky; the loading screen's "Click to continue" bar; the album button.
constexpr int kPlayFaceX = 320, kOptionsFaceX = 680, kQuitFaceX = 1010, kFacesY = 444;
constexpr int kSkyX = 500, kSkyY = 100;
constexpr XRgb kSky = {20, 30, 59};
constexpr XRgb kButtonFace = {240, 226, 188};
constexpr int kContinueX = 450, kContinueY = 711;
constexpr int kAlbumButtonX = 649 + kDesignLeft, kAlbumButtonY = 320;

// A spot near the top left of the screens, and the sea-life menu's colour there (its plain
// background); its hot areas' row.
constexpr int kSpotX = 60 + kDesignLeft, kSpotY = 40;
constexpr XRgb kSeaLifeMenu = {20, 60, 100};
constexpr int kAreasY = 344;

// Polls `done` until it holds or `ms` pass; whether it held.
bool waitUntil(const std::function<bool()>& done, int ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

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
    OwnXServer server(1920, 1080);
    ASSERT_TRUE(server.ready()) << server.output();
    XScreen screen(server.name());
    ASSERT_TRUE(screen.open());
    XForeignWindowWatch watch(server.name(), XGameTree::kTitlePart);
    ASSERT_TRUE(watch.open());
    XGameTree tree(true);
    ASSERT_TRUE(tree.ready()) << tree.error();

    const auto at = [&](int gameX, int gameY) { return screen.pixel(screenX(gameX), screenY(gameY)); };
    const auto menuShown = [&] {
        return near(at(kOptionsFaceX, kFacesY), kButtonFace) && near(at(kPlayFaceX, kFacesY), kButtonFace) &&
               near(at(kQuitFaceX, kFacesY), kButtonFace) && near(at(kSkyX, kSkyY), kSky);
    };
    const auto seaLifeMenuShown = [&] { return near(at(kSpotX, kSpotY), kSeaLifeMenu); };
    size_t seen = 0;
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramProcess game;
        ASSERT_TRUE(tree.start(game, server.name()));
        XRect shown;
        ASSERT_TRUE(waitUntil([&] { return screen.window(XGameTree::kTitlePart, shown) && shown == kWindow; },
                              kStartMs))
            << shown << "\n"
            << tree.log() << tree.output();
        bool menu = false;
        for (int attempt = 0; attempt < 40 && !menu && game.running(); ++attempt) {
            ASSERT_TRUE(screen.click(screenX(kContinueX), screenY(kContinueY)));
            menu = waitUntil(menuShown, 3000);
        }
        ASSERT_TRUE(menu) << tree.log();
        // The album button, clicked again while the menu still shows (a click while it fades in
        // goes unheard), opens the sea-life menu over it.
        bool opened = false;
        for (int attempt = 0; attempt < 20 && !opened && game.running(); ++attempt) {
            if (menuShown()) {
                ASSERT_TRUE(screen.click(screenX(kAlbumButtonX), screenY(kAlbumButtonY)));
            }
            opened = waitUntil(seaLifeMenuShown, 3000);
        }
        ASSERT_TRUE(opened) << tree.log();
        // The area opens its screen, which covers the menu.
        bool left = false;
        for (int attempt = 0; attempt < 10 && !left && game.running(); ++attempt) {
            if (seaLifeMenuShown()) {
                ASSERT_TRUE(screen.click(screenX(c.designX + kDesignLeft), screenY(kAreasY)));
            }
            left = waitUntil([&] { return near(at(kSpotX, kSpotY), c.look); }, 3000);
        }
        const XRgb spot = at(kSpotX, kSpotY);
        EXPECT_TRUE(left) << spot.r << "," << spot.g << "," << spot.b << "\n" << tree.log();
        EXPECT_EQ(0, XGameTree::quit(game, kStepMs)) << tree.output();
        EXPECT_NE(std::string::npos, tree.log().rfind("End log")) << tree.log();
        watch.look();
        for (size_t i = seen; i < watch.foreign().size(); ++i)
            ADD_FAILURE() << "a window other than the game's showed: \"" << watch.foreign()[i] << "\"";
        seen = watch.foreign().size();
    }
}

} // namespace
