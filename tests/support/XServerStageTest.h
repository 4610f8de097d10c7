#pragma once
#include "tests/support/OwnXServer.h"
#include "tests/support/ProgramProcess.h"
#include "tests/support/TextHelpers.h"
#include "tests/support/XForeignWindowWatch.h"
#include "tests/support/XGameMapping.h"
#include "tests/support/XGameTree.h"
#include "tests/support/XScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// The base of the suites that play the game program on X servers of their own: they run only in the
// test command's X server stage (TIDE_TEST_X_DISPLAY names its display), which must have Xvfb and
// xdotool. It holds what they share: the bounds on waiting, the main menu as the screen shows it, and
// the ways a player's clicks get through it.
class XServerStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("TIDE_TEST_X_DISPLAY");
        if (display == nullptr || *display == '\0') GTEST_SKIP() << "no X server for this stage";
        ASSERT_FALSE(OwnXServer::findProgram("xdotool").empty()) << "the X server stage needs xdotool";
        ASSERT_FALSE(OwnXServer::findProgram("Xvfb").empty()) << "the X server stage needs Xvfb";
    }

    // Bounds on waiting for what the program does; generous, because the sanitizers and the software
    // renderer make it slow. They are no measure of speed.
    static constexpr int kStartMs = 120000;
    static constexpr int kStepMs = 30000;

    // The large desktop, and where the game's window stands on it: centred.
    static constexpr int kDesktopWidth = 1920, kDesktopHeight = 1080;
    static constexpr XRect kWindowOnDesktop{280, 156, 1360, 768};

    // Game coordinates of the main menu: the faces of Play, Options and Quit and a spot of the sky
    // above tell it from the pictures before it. The loading screen's "Click to continue" bar, which
    // is plain ground in the main menu.
    static constexpr int kPlayFaceX = 320, kOptionsFaceX = 680, kQuitFaceX = 1010, kFacesY = 444;
    static constexpr int kSkyX = 500, kSkyY = 100;
    static constexpr XRgb kSky = {20, 30, 59};
    static constexpr XRgb kButtonFace = {240, 226, 188};
    static constexpr int kContinueX = 450, kContinueY = 711;

    // A desktop of the test's own beside the stage's: its X server, its screen read back, and the
    // watch on the windows other than the game's (left out where the test raises boxes on purpose:
    // the watch would ask them to close).
    struct Desktop {
        explicit Desktop(int width = kDesktopWidth, int height = kDesktopHeight, bool watched = true)
            : server(width, height), screen(server.name()) {
            if (watched) watch.emplace(server.name(), XGameTree::kTitlePart);
        }
        // Fails the test unless the server runs and the screen and the watch are open.
        void expectOpen() const {
            ASSERT_TRUE(server.ready()) << server.output();
            ASSERT_TRUE(screen.open());
            if (watch) {
                ASSERT_TRUE(watch->open());
            }
        }

        OwnXServer server;
        XScreen screen;
        std::optional<XForeignWindowWatch> watch;
    };

    // Polls `done` until it holds or `ms` pass; whether it held.
    static bool waitUntil(const std::function<bool()>& done, int ms) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return true;
    }

    // Whether the screen shows the main menu where `at` maps the game.
    static bool mainMenuShown(XScreen& screen, const XGameMapping& at) {
        return near(screen.pixel(at.x(kOptionsFaceX), at.y(kFacesY)), kButtonFace) &&
               near(screen.pixel(at.x(kPlayFaceX), at.y(kFacesY)), kButtonFace) &&
               near(screen.pixel(at.x(kQuitFaceX), at.y(kFacesY)), kButtonFace) &&
               near(screen.pixel(at.x(kSkyX), at.y(kSkyY)), kSky);
    }

    // Clicks at the screen's (x, y) while `clickable` holds, until `done` does, at most `attempts`
    // times, each given `ms`; a click while the game fades its picture in goes unheard, hence again.
    // `reached`: whether `done` came while the game still ran.
    static void clickUntil(XScreen& screen, int x, int y, const std::function<bool()>& clickable,
                           const std::function<bool()>& done, int attempts, int ms, ProgramProcess& game,
                           bool& reached) {
        reached = false;
        for (int attempt = 0; attempt < attempts && !reached && game.running(); ++attempt) {
            if (clickable()) {
                ASSERT_TRUE(screen.click(x, y));
            }
            reached = waitUntil(done, ms);
        }
    }

    // Through the loading screen's click (repeated until the main menu shows: a click before the
    // loading ends goes unheard) to the main menu, the game mapped by `at`.
    static void clickToMainMenu(XScreen& screen, const XGameMapping& at, ProgramProcess& game,
                                const XGameTree& tree) {
        bool menu = false;
        ASSERT_NO_FATAL_FAILURE(clickUntil(
            screen, at.x(kContinueX), at.y(kContinueY), [] { return true; },
            [&] { return mainMenuShown(screen, at); }, 40, 3000, game, menu));
        ASSERT_TRUE(menu) << tree.log();
    }

    // Starts the game of `tree` on the large desktop, waits until its window shows (at
    // kWindowOnDesktop when `windowed`, across the desktop otherwise) and clicks through the loading
    // screen to the main menu, the game mapped by `at`.
    static void startToMainMenu(Desktop& desktop, const XGameTree& tree, ProgramProcess& game, bool windowed,
                                const XGameMapping& at) {
        ASSERT_TRUE(tree.start(game, desktop.server.name()));
        XRect shown;
        const auto placed = [&] {
            return windowed ? shown == kWindowOnDesktop : shown.width == kDesktopWidth;
        };
        ASSERT_TRUE(waitUntil([&] { return desktop.screen.window(XGameTree::kTitlePart, shown) && placed(); },
                              kStartMs))
            << shown << "\n"
            << tree.log() << tree.output();
        ASSERT_NO_FATAL_FAILURE(clickToMainMenu(desktop.screen, at, game, tree));
    }

    // The game ends at the system's quit request with status 0, its log closed.
    static void expectQuitInOrder(ProgramProcess& game, const XGameTree& tree) {
        EXPECT_EQ(0, XGameTree::quit(game, kStepMs)) << tree.output();
        EXPECT_NE(std::string::npos, tree.log().rfind("End log")) << tree.log();
    }

    // The log was closed in order: its last line is the end's.
    static void expectLogClosed(const std::string& log) {
        const std::vector<std::string> lines = linesOf(log);
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(std::string::npos, lines.back().find("End log")) << log;
    }

    // No window but the game's showed on the server since the watch's `seen` first; `seen` moves on.
    // Each window is named with what the test told the watch it was doing then (the start, the scene).
    static void expectNoForeignWindow(XForeignWindowWatch& watch, size_t& seen) {
        watch.look();
        const std::vector<XForeignWindowWatch::Sighting> sightings = watch.sightings();
        for (size_t i = seen; i < sightings.size(); ++i)
            ADD_FAILURE() << "a window other than the game's showed"
                          << (sightings[i].during.empty() ? "" : " during " + sightings[i].during) << ": \""
                          << sightings[i].title << "\"";
        seen = sightings.size();
    }
    // No window but the game's showed on the server while the test played.
    static void expectNoForeignWindow(XForeignWindowWatch& watch) {
        size_t seen = 0;
        expectNoForeignWindow(watch, seen);
    }
};

} // namespace testsupport
