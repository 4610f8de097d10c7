// The start of the game as a player makes it, on a real X server: no SDL_VIDEODRIVER, only DISPLAY.
// A display that is not there or refuses ends the start within seconds, saying which display it
// tried and what it did, with a failure status and the player's files as they were; it never runs
// the game with no window. A server that took the connection is alive: the start waits for its
// answer, telling the player so, within one budget for the whole start. A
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
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstring>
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

// A display number no X server answers on: no socket, no lock file, and a connection fails; the
// first from `from` on.
std::string displayWithNoServer(int from = 917) {
    for (int n = from; n < from + 100; ++n) {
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

// A stand-in for an X server on a display of its own, listening where Xlib and the game look for
// a local server (the abstract socket): it either answers every connection with a refusal, as a
// server that wants an authorisation the client lacks does, or takes them and never answers, as a
// server that hangs does.
class FakeXServer {
public:
    enum class Manner { Refuses, NeverAnswers };

    explicit FakeXServer(Manner manner) {
        for (int from = 1017; from < 1117 && m_fd < 0; ++from) {
            const std::string display = displayWithNoServer(from);
            if (display.empty()) return;
            const std::string path = "/tmp/.X11-unix/X" + display.substr(1);
            const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0) return;
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path + 1, path.c_str(), path.size());
            const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + path.size());
            if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 && listen(fd, 64) == 0) {
                m_fd = fd;
                m_name = display;
            } else {
                close(fd);
            }
        }
        if (m_fd < 0) return;
        m_thread = std::thread([this, manner] {
            for (;;) {
                const int client = accept(m_fd, nullptr, nullptr);
                if (client < 0) return; // the listener was shut down
                ++m_accepted;
                if (manner == Manner::Refuses)
                    refuse(client);
                else
                    m_held.push_back(client);
            }
        });
    }
    ~FakeXServer() {
        if (m_fd < 0) return;
        shutdown(m_fd, SHUT_RDWR);
        m_thread.join();
        close(m_fd);
        for (int client : m_held)
            close(client);
    }
    FakeXServer(const FakeXServer&) = delete;
    FakeXServer& operator=(const FakeXServer&) = delete;

    // The display name (":N"); empty when no socket could be made.
    const std::string& name() const { return m_name; }
    // How many connections it has taken.
    int accepted() const { return m_accepted; }

    static constexpr const char* kRefusal = "Authorization required, but no authorization protocol specified";

private:
    // Reads the client's opening, answers it with the protocol's refusal and closes the connection.
    static void refuse(int client) {
        uint8_t opening[12];
        size_t have = 0;
        pollfd wait{client, POLLIN, 0};
        while (have < sizeof opening && poll(&wait, 1, kAnswerMs) == 1) {
            const ssize_t got = read(client, opening + have, sizeof opening - have);
            if (got <= 0) break;
            have += size_t(got);
        }
        const std::string reason = kRefusal;
        const size_t padded = (reason.size() + 3) / 4 * 4;
        std::vector<uint8_t> answer(8 + padded, 0);
        answer[0] = 0; // failed
        answer[1] = uint8_t(reason.size());
        answer[2] = 11; // protocol 11.0, little-endian as the client asked
        answer[6] = uint8_t(padded / 4);
        std::memcpy(answer.data() + 8, reason.data(), reason.size());
        if (have == sizeof opening) (void)send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        close(client);
    }

    int m_fd = -1;
    std::string m_name;
    std::thread m_thread;
    std::atomic<int> m_accepted{0};
    std::vector<int> m_held;
};

using XServerStart = testsupport::XServerStageTest;

// A display with no server behind it, and one whose server refuses every connection, with SDL's
// driver chosen by the game as on a player's desktop and with the X11 driver named: the start ends
// within the bound, says on its standard error and in its log which display it could not open and
// what that display did, ends with a failure status and leaves the player's files as they were (the
// log aside, which tells of this start).
TEST_F(XServerStart, ADisplayWithNoServerOrARefusingOneEndsTheStartSayingWhichWithTheFilesUntouched) {
    struct Case {
        const char* name;
        bool refusingServer;
        const char* driver;
        const char* what;
    };
    const Case cases[] = {
        {"no server, no driver named", false, "", "no X server is there"},
        {"no server, the X11 driver named", false, "x11", "no X server is there"},
        {"a refusing server, no driver named", true, "",
         "the X server refused the connection (\"Authorization"},
        {"a refusing server, the X11 driver named", true, "x11",
         "the X server refused the connection (\"Authorization"},
    };
    const std::string noServer = displayWithNoServer();
    ASSERT_FALSE(noServer.empty()) << "no free display number";
    const FakeXServer refusing(FakeXServer::Manner::Refuses);
    ASSERT_FALSE(refusing.name().empty()) << "no display number for the refusing server";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string display = c.refusingServer ? refusing.name() : noServer;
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
        const std::string message =
            "the display \"" + display + "\" (DISPLAY) could not be opened: " + std::string(c.what);
        EXPECT_NE(std::string::npos, tree.output().find(message)) << tree.output();
        EXPECT_NE(std::string::npos, tree.log().find("System: " + message)) << tree.log();
        // Nothing was waited for that did not come: the player is not told of a wait.
        EXPECT_EQ(std::string::npos, tree.output().find("waiting for the display")) << tree.output();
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

// A server that takes the connection and never answers: the whole start, every renderer's attempt
// included, ends within the one budget (shortened for the test), saying that the server did not
// answer, after telling the player that the game waits for it.
TEST_F(XServerStart, AServerThatNeverAnswersEndsTheStartWithinOneBudget) {
    constexpr int kBudgetMs = 8000;
    const FakeXServer silent(FakeXServer::Manner::NeverAnswers);
    ASSERT_FALSE(silent.name().empty()) << "no display number for the silent server";
    XGameTree tree(true);
    ASSERT_TRUE(tree.ready()) << tree.error();
    ProgramProcess game;
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(tree.start(game, silent.name(),
                           {{"SDL_VIDEODRIVER", ""},
                            {"WAYLAND_DISPLAY", ""},
                            {"TIDE_TEST_DISPLAY_BUDGET_MS", std::to_string(kBudgetMs)}}));
    // A wait for each of the three renderers would take three budgets; one, with all the rest of the
    // start, ends well within two and a half.
    constexpr int kWaitMs = 5 * kBudgetMs / 2;
    const int status = game.wait(kWaitMs);
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    if (status == -2) game.kill();
    ASSERT_NE(-2, status) << "still running after " << kWaitMs << " ms\n"
                          << tree.log() << tree.output();
    EXPECT_EQ(1, status) << tree.output();
    EXPECT_GE(took.count(), kBudgetMs - 500) << "gave up before its budget";
    const std::string message = "the display \"" + silent.name() +
                                "\" (DISPLAY) could not be opened: the X server took the connection and did "
                                "not answer within 8 seconds";
    EXPECT_NE(std::string::npos, tree.output().find(message)) << tree.output();
    EXPECT_NE(std::string::npos, tree.log().find("System: " + message)) << tree.log();
    const std::string waiting = "waiting for the display \"" + silent.name() + "\" (DISPLAY)";
    EXPECT_NE(std::string::npos, tree.output().find(waiting)) << tree.output();
    EXPECT_NE(std::string::npos, tree.log().find("System: " + waiting)) << tree.log();
}

// The player gives up on a start that waits for a silent server (SIGTERM, or the terminal closed):
// the start stops waiting at once and ends as a start asked to end does, with status 0 and the
// player's files as they were, not at the end of the wait nor at the end's own bound. Asked before
// the start has told of its wait (the notice is due three seconds into it), it says nothing of
// waiting: it is ending.
TEST_F(XServerStart, ARequestToEndWhileTheStartWaitsForTheServerEndsItAtOnce) {
    const FakeXServer silent(FakeXServer::Manner::NeverAnswers);
    ASSERT_FALSE(silent.name().empty()) << "no display number for the silent server";
    const std::string waiting = "waiting for the display \"" + silent.name() + "\" (DISPLAY)";
    const struct {
        int signal;
        bool afterNotice;
        const char* name;
    } cases[] = {{SIGTERM, true, "SIGTERM after the notice"},
                 {SIGHUP, true, "SIGHUP after the notice"},
                 {SIGTERM, false, "SIGTERM before the notice"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XGameTree tree(true);
        ASSERT_TRUE(tree.ready()) << tree.error();
        const std::map<std::string, FileState> before = filesIn(tree.appData());
        ASSERT_FALSE(before.empty());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const int accepted = silent.accepted();
        const auto started = std::chrono::steady_clock::now();
        ProgramProcess game;
        ASSERT_TRUE(tree.start(game, silent.name(), {{"SDL_VIDEODRIVER", ""}, {"WAYLAND_DISPLAY", ""}}));
        if (c.afterNotice) {
            ASSERT_TRUE(waitUntil(
                [&] { return tree.output().find(waiting) != std::string::npos || !game.running(); }, kStepMs));
        } else {
            // The start's own connection taken: it waits for the server's answer now.
            ASSERT_TRUE(waitUntil([&] { return silent.accepted() > accepted || !game.running(); }, kStepMs));
        }
        const auto asked = std::chrono::steady_clock::now();
        ASSERT_TRUE(game.running()) << tree.output();
        ASSERT_EQ(0, ::kill(game.pid(), c.signal));
        // The wait is 30 s and the end's bound 15 s; a start that stops waiting ends within moments.
        constexpr int kEndMs = 10000;
        const int status = game.wait(kEndMs);
        if (status == -2) game.kill();
        ASSERT_NE(-2, status) << "still running " << kEndMs << " ms after the request\n" << tree.output();
        EXPECT_EQ(0, status) << tree.output();
        EXPECT_TRUE(before == filesIn(tree.appData())) << "a file was written\n" << tree.output();
        // Held to it only where the request surely came before the notice was due, three seconds
        // after the program's start at the earliest (a loaded machine may hold the test back between
        // seeing the connection and sending the signal).
        const auto late = std::chrono::duration_cast<std::chrono::milliseconds>(asked - started);
        if (!c.afterNotice && late.count() < 2000) {
            EXPECT_EQ(std::string::npos, tree.output().find(waiting)) << tree.output();
            EXPECT_EQ(std::string::npos, tree.log().find(waiting)) << tree.log();
        }
    }
}

// A server too busy to answer for longer than a refusing display is asked (stopped, then resumed
// after twelve seconds): the game waits, says on its standard error and in its log that it waits
// for the display, and shows its window once the server answers; it names the video driver it runs
// on in its log, and ends at the quit request with status 0.
TEST_F(XServerStart, AServerThatAnswersLateStillShowsTheWindow) {
    constexpr int kStoppedMs = 12000;
    OwnXServer server(1280, 1024);
    ASSERT_TRUE(server.ready()) << server.output();
    XGameTree tree(true);
    ASSERT_TRUE(tree.ready()) << tree.error();
    server.pause();
    ProgramProcess game;
    ASSERT_TRUE(tree.start(game, server.name(), {{"SDL_VIDEODRIVER", ""}, {"WAYLAND_DISPLAY", ""}}));
    const auto stopped = std::chrono::steady_clock::now();
    const std::string waiting = "waiting for the display \"" + server.name() + "\" (DISPLAY)";
    const bool told = waitUntil(
        [&] { return tree.output().find(waiting) != std::string::npos || !game.running(); }, kStoppedMs);
    std::this_thread::sleep_until(stopped + std::chrono::milliseconds(kStoppedMs));
    const bool waited = game.running();
    server.resume();
    ASSERT_TRUE(told && waited) << tree.log() << tree.output();
    const bool shown =
        waitUntil([&] { return gameWindowShown(server.name()) || !game.running(); }, kStepMs) &&
        game.running();
    ASSERT_TRUE(shown) << tree.log() << tree.output();
    const int status = XGameTree::quit(game, kStepMs);
    if (status == -2) game.kill();
    EXPECT_EQ(0, status) << tree.log() << tree.output();
    const std::string log = tree.log();
    EXPECT_NE(std::string::npos, log.find("System: " + waiting)) << log;
    EXPECT_NE(std::string::npos, log.find("System: the x11 video driver started on the display \"" +
                                          server.name() + "\" (DISPLAY)"))
        << log;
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
