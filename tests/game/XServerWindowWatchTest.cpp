// The watch the X server suites keep on the server's windows: a window other than the game's is
// reported once and asked to close; the game's own windows, however short their lives, never are.
// Runs only where the test command provides an X server (TIDE_TEST_X_DISPLAY); it starts one of its
// own beside it.
#include "tests/support/OwnXServer.h"
#include "tests/support/XForeignWindowWatch.h"
#include "tests/support/XServerStageTest.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using testsupport::OwnXServer;
using testsupport::XForeignWindowWatch;

namespace {

constexpr const char* kGameTitle = "Hollow Runes";

// A mapped top-level window, titled `title` unless it is empty.
Window mapWindow(Display* d, const std::string& title) {
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 64, 48, 0, 0, 0);
    if (!title.empty()) XStoreName(d, w, title.c_str());
    XMapWindow(d, w);
    XSync(d, False);
    return w;
}

using XServerWindowWatch = testsupport::XServerStageTest;

TEST_F(XServerWindowWatch, AnUntitledOrOtherWindowIsReportedOnceTheGamesNever) {
    OwnXServer server(320, 240);
    ASSERT_TRUE(server.ready()) << server.output();
    Display* d = XOpenDisplay(server.name().c_str());
    ASSERT_NE(nullptr, d);
    XForeignWindowWatch watch(server.name(), kGameTitle);
    ASSERT_TRUE(watch.open());

    mapWindow(d, std::string(kGameTitle) + " 1.0");
    mapWindow(d, "");
    mapWindow(d, "Warning");
    // An unmapped window is no one's to see.
    XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 8, 8, 0, 0, 0);
    XSync(d, False);
    watch.look();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    watch.look();
    EXPECT_EQ((std::vector<std::string>{"(no title)", "Warning"}), watch.foreign());
    XCloseDisplay(d);
}

// The game's window goes as the game ends, between the watch's look at its attributes and at its
// title; it must not read as a window without a title. Many short-lived game windows, each destroyed
// after a few milliseconds, make that moment come within a test's time.
TEST_F(XServerWindowWatch, GameWindowsGoingAtAnyMomentNeverCountAsForeign) {
    OwnXServer server(320, 240);
    ASSERT_TRUE(server.ready()) << server.output();
    Display* d = XOpenDisplay(server.name().c_str());
    ASSERT_NE(nullptr, d);
    XForeignWindowWatch watch(server.name(), kGameTitle);
    ASSERT_TRUE(watch.open());

    // Several windows at once, destroyed in turn, so that the watch's list always holds some about
    // to go.
    std::vector<Window> alive;
    for (int i = 0; i < 3000; ++i) {
        alive.push_back(mapWindow(d, kGameTitle));
        if (alive.size() > 8) {
            XDestroyWindow(d, alive.front());
            alive.erase(alive.begin());
            XSync(d, False);
        }
    }
    for (Window w : alive)
        XDestroyWindow(d, w);
    XSync(d, False);
    watch.look();
    EXPECT_TRUE(watch.foreign().empty()) << watch.foreign().size() << " seen, the first: \""
                                         << watch.foreign().front() << "\"";
    XCloseDisplay(d);
}

} // namespace
