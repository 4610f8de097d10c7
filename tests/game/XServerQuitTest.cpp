// The system's quit request (SIGTERM, as closing the window or a session's end sends it) while a
// player plays, on a real X server: start after start, a saved game is continued from the main menu
// into its scene (a location or a mini-game of the later chapters), clicked at, and the game is asked
// to quit a few seconds later. Each start must end, with
// status 0, its log closed and the player's files written, within a bound far below the hang once
// seen in the window's teardown. Runs only where the test command provides an X server
// (TIDE_TEST_X_DISPLAY); it starts one of its own beside it, full screen as a small desktop makes it.
#include "core/GameNames.h"
#include "core/Profile.h"
#include "tests/support/DataGaps.h"
#include "tests/support/OwnXServer.h"
#include "tests/support/ProgramProcess.h"
#include "tests/support/XForeignWindowWatch.h"
#include "tests/support/XGameTree.h"
#include "tests/support/XScreen.h"
#include "tests/support/XServerStageTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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
// The bound on the end after the quit request: a few seconds of saving and teardown, and the five
// the teardown is given at most, with room for a loaded machine; the hang it guards against lasted
// for good.
constexpr int kQuitMs = 30000;
// How long the location is played before the request.
constexpr int kPlayMs = 5000;

// The scene each start continues into, in turn: locations of three chapters and a mini-game.
constexpr const char* kSavedScenes[] = {"CH2-Shore", "CH2-CryptBoxMG", "CH3-Wharf", "CE-AquapolisCenter",
                                        "CH2-Slope"};

// The 1360x768 game full screen on a 1920x1080 desktop: scaled to its height, centred.
constexpr int kDesktopWidth = 1920, kDesktopHeight = 1080;
constexpr double kScale = 1080.0 / 768.0;
const double kOffsetX = (kDesktopWidth - int(1360 * kScale)) / 2.0;
int screenX(int gameX) {
    return int(kOffsetX + (gameX + 0.5) * kScale);
}
int screenY(int gameY) {
    return int((gameY + 0.5) * kScale);
}

// Game coordinates of the main menu: the faces of Play, Options and Quit and the sky above tell it
// from the pictures before it; the loading screen's "Click to continue" bar; the Play button.
constexpr int kPlayFaceX = 320, kOptionsFaceX = 680, kQuitFaceX = 1010, kFacesY = 444;
constexpr int kSkyX = 500, kSkyY = 100;
constexpr XRgb kSky = {20, 30, 59};
constexpr XRgb kButtonFace = {240, 226, 188};
constexpr int kContinueX = 450, kContinueY = 711;
constexpr int kPlayX = 392, kPlayY = 467;

// Polls `done` until it holds or `ms` pass; whether it held.
bool waitUntil(const std::function<bool()>& done, int ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

using XServerQuit = testsupport::XServerStageTest;

TEST_F(XServerQuit, EveryQuitRequestWhilePlayingEndsTheGameWithItsFilesWritten) {
    OwnXServer server(kDesktopWidth, kDesktopHeight);
    ASSERT_TRUE(server.ready()) << server.output();
    XScreen screen(server.name());
    ASSERT_TRUE(screen.open());
    XForeignWindowWatch watch(server.name(), XGameTree::kTitlePart);
    ASSERT_TRUE(watch.open());

    const auto menuShown = [&] {
        return near(screen.pixel(screenX(kOptionsFaceX), screenY(kFacesY)), kButtonFace) &&
               near(screen.pixel(screenX(kPlayFaceX), screenY(kFacesY)), kButtonFace) &&
               near(screen.pixel(screenX(kQuitFaceX), screenY(kFacesY)), kButtonFace) &&
               near(screen.pixel(screenX(kSkyX), screenY(kSkyY)), kSky);
    };
    size_t seen = 0;
    for (const char* scene : kSavedScenes) {
        SCOPED_TRACE(scene);
        // A player whose saved game goes on in the scene; full screen.
        XGameTree tree(false, [scene](Tide::Profile& account) {
            // Integers go under their lower-case names, as the game stores them.
            account.SetInt(L"is_first_play_click", 1);
            account.SetString(Tide::kCurrentSceneKey,
                              std::wstring(scene, scene + std::char_traits<char>::length(scene)));
        });
        ASSERT_TRUE(tree.ready()) << tree.error();
        const std::string account = tree.appData() + "users/User_0.xml";
        ProgramProcess game;
        ASSERT_TRUE(tree.start(game, server.name()));
        XRect shown;
        ASSERT_TRUE(waitUntil(
            [&] { return screen.window(XGameTree::kTitlePart, shown) && shown.width == kDesktopWidth; },
            kStartMs))
            << shown << "\n"
            << tree.log() << tree.output();
        // Through the loading screen's click (repeated: a click before the loading ends goes
        // unheard) to the main menu, and Play, which continues the saved game, until the menu goes.
        bool menu = false;
        for (int attempt = 0; attempt < 40 && !menu && game.running(); ++attempt) {
            ASSERT_TRUE(screen.click(screenX(kContinueX), screenY(kContinueY)));
            menu = waitUntil(menuShown, 3000);
        }
        ASSERT_TRUE(menu) << tree.log();
        bool left = false;
        for (int attempt = 0; attempt < 20 && !left && game.running(); ++attempt) {
            if (menuShown()) {
                ASSERT_TRUE(screen.click(screenX(kPlayX), screenY(kPlayY)));
            }
            left = waitUntil([&] { return !menuShown(); }, 3000);
        }
        ASSERT_TRUE(left) << tree.log();
        // Once the scene has come, a click at the middle of the picture, as a player's first look.
        std::this_thread::sleep_for(std::chrono::milliseconds(kPlayMs / 2));
        ASSERT_TRUE(screen.click(screenX(680), screenY(384)));
        std::this_thread::sleep_for(std::chrono::milliseconds(kPlayMs / 2));
        ASSERT_TRUE(game.running()) << tree.log() << tree.output();

        const auto accountBefore = std::filesystem::last_write_time(account);
        const int status = XGameTree::quit(game, kQuitMs);
        if (status == -2) game.kill();
        ASSERT_EQ(0, status) << "the game did not end in time\n" << tree.log() << tree.output();
        const std::vector<std::string> lines = linesOf(tree.log());
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(std::string::npos, lines.back().find("End log")) << tree.log();
        // On the sample tree the player met no gap (a scene that could not be made, a missing picture).
        for (const std::string& line : lines)
            if (testsupport::IsDataGapLine(line)) ADD_FAILURE() << "the game met a gap: " << line;
        // The player was saved as the game ended; the settings kept full screen.
        EXPECT_GT(std::filesystem::last_write_time(account), accountBefore);
        const std::string saved = testsupport::TempDir::read(account);
        EXPECT_NE(std::string::npos, saved.find("Ann")) << saved;
        EXPECT_EQ(0, tree.savedWindowed());
        watch.look();
        for (size_t i = seen; i < watch.foreign().size(); ++i)
            ADD_FAILURE() << "a window other than the game's showed: \"" << watch.foreign()[i] << "\"";
        seen = watch.foreign().size();
    }
}

} // namespace
