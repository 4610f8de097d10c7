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
#include <memory>
#include <string>
#include <thread>
#include <vector>

using testsupport::OwnXServer;
using testsupport::XForeignWindowWatch;
using Sighting = testsupport::XForeignWindowWatch::Sighting;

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

// A small X server of the test's own, a connection of the test's to it, and the watch on it.
class XServerWindowWatch : public testsupport::XServerStageTest {
protected:
    void SetUp() override {
        XServerStageTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        m_server = std::make_unique<OwnXServer>(320, 240);
        ASSERT_TRUE(m_server->ready()) << m_server->output();
        m_display = XOpenDisplay(m_server->name().c_str());
        ASSERT_NE(nullptr, m_display);
        m_watch = std::make_unique<XForeignWindowWatch>(m_server->name(), kGameTitle);
        ASSERT_TRUE(m_watch->open());
    }
    void TearDown() override {
        m_watch.reset();
        if (m_display != nullptr) XCloseDisplay(m_display);
        m_server.reset();
    }

    Display* display() const { return m_display; }
    const std::string& serverName() const { return m_server->name(); }
    XForeignWindowWatch& watch() { return *m_watch; }

private:
    Display* m_display = nullptr;
    std::unique_ptr<OwnXServer> m_server;
    std::unique_ptr<XForeignWindowWatch> m_watch;
};

TEST_F(XServerWindowWatch, AnUntitledOrOtherWindowIsReportedOnceTheGamesNever) {
    Display* d = display();
    mapWindow(d, std::string(kGameTitle) + " 1.0");
    mapWindow(d, "");
    mapWindow(d, "Warning");
    // An unmapped window is no one's to see.
    XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 8, 8, 0, 0, 0);
    XSync(d, False);
    watch().look();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    watch().look();
    EXPECT_EQ((std::vector<std::string>{"(no title)", "Warning"}), watch().foreign());
}

// The game's window goes as the game ends, between the watch's look at its attributes and at its
// title; it must not read as a window without a title. Many short-lived game windows, each destroyed
// after a few milliseconds, make that moment come within a test's time.
TEST_F(XServerWindowWatch, GameWindowsGoingAtAnyMomentNeverCountAsForeign) {
    Display* d = display();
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
    watch().look();
    EXPECT_TRUE(watch().foreign().empty()) << watch().foreign().size() << " seen, the first: \""
                                           << watch().foreign().front() << "\"";
}

// The server hands the ids of a client that left to the next client: a game started after another
// on the same server makes its windows with the ids the first one's had. A box of the second start
// is a window of its own, reported with the start it showed in, even where it has the id of a box
// of the first.
TEST_F(XServerWindowWatch, ABoxOfALaterStartIsReportedWithItsStartThoughItHasAnEarlierBoxsId) {
    std::vector<Window> boxes;
    for (const char* start : {"start 1", "start 2"}) {
        SCOPED_TRACE(start);
        watch().during(start);
        const size_t before = watch().sightings().size();
        Display* game = XOpenDisplay(serverName().c_str());
        ASSERT_NE(nullptr, game);
        boxes.push_back(mapWindow(game, "Warning"));
        // Seen before the game goes (the watch looks every few milliseconds); a bound, no measure.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (watch().sightings().size() == before && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        XCloseDisplay(game);
        // The server has let the game go once its box is gone: the next client takes its place.
        XWindowAttributes a;
        while (XGetWindowAttributes(display(), boxes.back(), &a) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(boxes[0], boxes[1]) << "the second start's box did not get the first one's id";
    watch().look();
    EXPECT_EQ((std::vector<Sighting>{{"Warning", "start 1"}, {"Warning", "start 2"}}), watch().sightings());
}

} // namespace
