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
#include "tests/support/ProgramProcess.h"
#include "tests/support/XGameTree.h"
#include "tests/support/XGameMapping.h"
#include "tests/support/XScreen.h"
#include "tests/support/XServerStageTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using testsupport::ProgramProcess;
using testsupport::XGameMapping;
using testsupport::XGameTree;
using testsupport::XScreen;

namespace {

// The bound on the end after the quit request: a few seconds of saving and teardown, and the five
// the teardown is given at most, with room for a loaded machine; the hang it guards against lasted
// for good.
constexpr int kQuitMs = 30000;
// How long the location is played before the request.
constexpr int kPlayMs = 5000;

// The scene each start continues into, in turn: locations of three chapters and a mini-game.
constexpr const char* kSavedScenes[] = {"CH2-Shore", "CH2-CryptBoxMG", "CH3-Wharf", "CE-AquapolisCenter",
                                        "CH2-Slope"};

// Game coordinates of the main menu's Play button.
constexpr int kPlayX = 392, kPlayY = 467;

using XServerQuit = testsupport::XServerStageTest;

TEST_F(XServerQuit, EveryQuitRequestWhilePlayingEndsTheGameWithItsFilesWritten) {
    Desktop desktop;
    ASSERT_NO_FATAL_FAILURE(desktop.expectOpen());
    XScreen& screen = desktop.screen;

    // The game full screen on the desktop: scaled to its height, centred.
    const XGameMapping at = XGameMapping::inFullScreen(kDesktopWidth, kDesktopHeight);
    const auto menuShown = [&] { return mainMenuShown(screen, at); };
    size_t seen = 0;
    for (const char* scene : kSavedScenes) {
        SCOPED_TRACE(scene);
        desktop.watch->during(std::string("the start continuing into ") + scene);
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
        // Through the loading screen's click to the main menu, and Play, which continues the saved
        // game, until the menu goes.
        ASSERT_NO_FATAL_FAILURE(startToMainMenu(desktop, tree, game, false, at));
        bool left = false;
        ASSERT_NO_FATAL_FAILURE(clickUntil(
            screen, at.x(kPlayX), at.y(kPlayY), menuShown, [&] { return !menuShown(); }, 20, 3000, game,
            left));
        ASSERT_TRUE(left) << tree.log();
        // Once the scene has come, a click at the middle of the picture, as a player's first look.
        std::this_thread::sleep_for(std::chrono::milliseconds(kPlayMs / 2));
        ASSERT_TRUE(screen.click(at.x(680), at.y(384)));
        std::this_thread::sleep_for(std::chrono::milliseconds(kPlayMs / 2));
        ASSERT_TRUE(game.running()) << tree.log() << tree.output();

        const auto accountBefore = std::filesystem::last_write_time(account);
        const int status = XGameTree::quit(game, kQuitMs);
        if (status == -2) game.kill();
        ASSERT_EQ(0, status) << "the game did not end in time\n" << tree.log() << tree.output();
        const std::string log = tree.log();
        ASSERT_NO_FATAL_FAILURE(expectLogClosed(log));
        // On the sample tree the player met no gap (a scene that could not be made, a missing picture).
        for (const std::string& line : testsupport::linesOf(log))
            if (testsupport::IsDataGapLine(line)) ADD_FAILURE() << "the game met a gap: " << line;
        // The player was saved as the game ended; the settings kept full screen.
        EXPECT_GT(std::filesystem::last_write_time(account), accountBefore);
        const std::string saved = testsupport::TempDir::read(account);
        EXPECT_NE(std::string::npos, saved.find("Ann")) << saved;
        EXPECT_EQ(0, tree.savedWindowed());
        expectNoForeignWindow(*desktop.watch, seen);
    }
}

} // namespace
