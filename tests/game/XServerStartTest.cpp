// The start of the game as a player makes it, on a real X server: no SDL_VIDEODRIVER, only DISPLAY.
// A display that is not there ends the start within seconds, saying which display it tried, with a
// failure status and the player's files as they were; it never runs the game with no window. A
// server that resets itself while the game connects (Xvfb does whenever its last client leaves, as
// on a desktop without a window manager where short-lived clients come and go) still shows the
// game's window at every start. Runs only where the test command provides an X server
// (TIDE_TEST_X_DISPLAY); it starts servers of its own beside it.
#include "platform/XServerHold.h"
#include "tests/support/OwnXServer.h"
#include "tests/support/ProgramProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/XGameTree.h"
#include "tests/support/XServerStageTest.h"

#include <X11/Xlib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

using testsupport::OwnXServer;
using testsupport::ProgramProcess;
using testsupport::TempDir;
using testsupport::XGameTree;

namespace {

namespace fs = std::filesystem;

// The bound the player is promised for a start that finds no display.
constexpr int kNoDisplayMs = 10000;
// How long the test's own connections wait for the server's answer.
constexpr int kAnswerMs = 1000;

// A display number no X server answers on: no socket, no lock file, and a connection fails.
std::string displayWithNoServer() {
    for (int n = 917; n < 1017; ++n) {
        const std::string number = std::to_string(n);
        std::error_code ec;
        if (fs::exists("/tmp/.X11-unix/X" + number, ec) || fs::exists("/tmp/.X" + number + "-lock", ec))
            continue;
        Display* d = XOpenDisplay((":" + number).c_str());
        if (d != nullptr) {
            XCloseDisplay(d);
            continue;
        }
        return ":" + number;
    }
    return {};
}

// Every file of a folder, by path, with its contents and time of last change.
struct FileState {
    std::string contents;
    fs::file_time_type changed;
    bool operator==(const FileState&) const = default;
};

std::map<std::string, FileState> filesIn(const std::string& folder) {
    std::map<std::string, FileState> files;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
        if (entry.is_regular_file(ec))
            files[entry.path().string()] = {TempDir::read(entry.path().string()), entry.last_write_time(ec)};
    return files;
}

// Whether a viewable top-level window whose title holds the game's shows on `display`, asked by a
// program of its own (xdotool) that goes at once: a connection held for longer would keep the
// server from resetting itself, which is what the start must get through. A connection made while
// the server resets may be dropped, or wait for an answer for good: the program is ended after a
// bound, and Xlib in this process, which ends the process for a dropped connection, is not used.
bool gameWindowShown(const std::string& display) {
    ProgramProcess search;
    if (!search.start(OwnXServer::findProgram("xdotool"),
                      {"search", "--onlyvisible", "--name", XGameTree::kTitlePart}, {{"DISPLAY", display}},
                      ".", "/dev/null"))
        return false;
    const int status = search.wait(kAnswerMs);
    if (status == -2) search.kill();
    return status == 0;
}

// Clients that connect to the server and leave again, over and over, from a few threads: whenever
// the last of them leaves while the game is not yet connected, the server resets itself and drops
// the connections being made, the game's among them. They speak only the protocol's opening, each
// answer awaited within a bound (Xlib's connection would wait for good on one the server never
// answers).
class ClientsComingAndGoing {
public:
    explicit ClientsComingAndGoing(const std::string& display) {
        for (int i = 0; i < kThreads; ++i)
            m_threads.emplace_back([this, display] {
                while (!m_stop) {
                    const platform::XServerHold client(display.c_str(), kAnswerMs);
                }
            });
    }
    ~ClientsComingAndGoing() {
        m_stop = true;
        for (std::thread& t : m_threads)
            t.join();
    }
    ClientsComingAndGoing(const ClientsComingAndGoing&) = delete;
    ClientsComingAndGoing& operator=(const ClientsComingAndGoing&) = delete;

private:
    static constexpr int kThreads = 4;
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

using XServerStart = testsupport::XServerStageTest;

// A display with no server behind it, with SDL's driver chosen by the game as on a player's desktop
// and with the X11 driver named: the start ends within the bound, says on its standard error and in
// its log which display it could not open, ends with a failure status and leaves the player's
// files as they were (the log aside, which tells of this start).
TEST_F(XServerStart, ADisplayWithNoServerEndsTheStartSayingWhichWithTheFilesUntouched) {
    struct Case {
        const char* name;
        const char* driver;
    };
    const Case cases[] = {
        {"no driver named", ""},
        {"the X11 driver named", "x11"},
    };
    const std::string display = displayWithNoServer();
    ASSERT_FALSE(display.empty()) << "no free display number";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XGameTree tree(true);
        ASSERT_TRUE(tree.ready()) << tree.error();
        const std::string logPath = tree.appData() + "log.txt";
        std::map<std::string, FileState> before = filesIn(tree.appData());
        before.erase(logPath);
        ASSERT_FALSE(before.empty());
        // Later than the files' times, so that a file written again would show it.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));

        ProgramProcess game;
        const auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(tree.start(game, display, {{"SDL_VIDEODRIVER", c.driver}, {"WAYLAND_DISPLAY", ""}}));
        const int status = game.wait(kNoDisplayMs);
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
        if (status == -2) game.kill();
        ASSERT_NE(-2, status) << "still running after " << kNoDisplayMs << " ms\n"
                              << tree.log() << tree.output();
        EXPECT_EQ(1, status) << tree.output();
        const std::string message = "the display \"" + display + "\" (DISPLAY) could not be opened";
        EXPECT_NE(std::string::npos, tree.output().find(message)) << tree.output();
        EXPECT_NE(std::string::npos, tree.log().find("System: " + message)) << tree.log();
        // It waited for the display a while before giving up, but not for good.
        EXPECT_GE(took.count(), 1000);

        std::map<std::string, FileState> after = filesIn(tree.appData());
        after.erase(logPath);
        EXPECT_EQ(before.size(), after.size());
        for (const auto& [path, state] : before) {
            SCOPED_TRACE(path);
            ASSERT_EQ(1u, after.count(path));
            EXPECT_TRUE(state == after[path]) << "written again";
        }
    }
}

// Start after start while other clients come and go: each shows the game's window, and each ends at
// the quit request with status 0. The test command makes a few dozen; more are made by hand with
// --gtest_repeat.
TEST_F(XServerStart, EveryStartWhileClientsComeAndGoShowsTheWindow) {
    constexpr int kStarts = 30;
    OwnXServer server(1280, 1024);
    ASSERT_TRUE(server.ready()) << server.output();
    XGameTree tree(true);
    ASSERT_TRUE(tree.ready()) << tree.error();
    ClientsComingAndGoing others(server.name());
    for (int start = 0; start < kStarts; ++start) {
        SCOPED_TRACE("start " + std::to_string(start + 1));
        ProgramProcess game;
        ASSERT_TRUE(tree.start(game, server.name(), {{"SDL_VIDEODRIVER", ""}, {"WAYLAND_DISPLAY", ""}}));
        const bool shown =
            waitUntil([&] { return gameWindowShown(server.name()) || !game.running(); }, kStepMs) &&
            game.running();
        ASSERT_TRUE(shown) << tree.log() << tree.output();
        const int status = XGameTree::quit(game, kStepMs);
        if (status == -2) game.kill();
        ASSERT_EQ(0, status) << tree.log() << tree.output();
    }
}

} // namespace
