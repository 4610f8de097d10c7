// The exit watchdog in a forked copy of the test process: a teardown that blocks for good still
// ends with the given status once the time is up, after the handler (which may block too); a process
// that ends first is not touched. The start watchdog ends a start the same way, unless it is disarmed
// (the window showed) or armed again (a later step's bound) first.
#include "platform/ExitWatchdog.h"
#include "platform/StartWatchdog.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

using platform::ExitWatchdog;
using platform::StartWatchdog;

namespace {

// A bound on the child's end: generous, no measure of speed.
constexpr int kEndMs = 20000;

int g_handlerPipe = -1;
bool g_handlerBlocks = false;

void recordExpiry(int) {
    const char mark = 'h';
    if (::write(g_handlerPipe, &mark, 1) != 1) _exit(99);
    while (g_handlerBlocks)
        ::pause();
}

struct Child {
    pid_t pid = -1;
    int status = -2; // the exit status; -1 when it did not exit normally, -2 while it runs
    bool handled = false;
};

// Forks a child that sets the handler's behaviour and runs `body`; waits for its end (killing it
// past the bound) and reads whether the handler ran.
Child runChild(bool handlerBlocks, void (*body)()) {
    Child child;
    int fds[2];
    if (::pipe(fds) != 0) return child;
    child.pid = fork();
    if (child.pid == 0) {
        close(fds[0]);
        g_handlerPipe = fds[1];
        g_handlerBlocks = handlerBlocks;
        body();
        _exit(98);
    }
    close(fds[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEndMs);
    while (child.pid > 0) {
        int status = 0;
        if (waitpid(child.pid, &status, WNOHANG) == child.pid) {
            child.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(child.pid, SIGKILL);
            waitpid(child.pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    char mark = 0;
    child.handled = ::read(fds[0], &mark, 1) == 1 && mark == 'h';
    close(fds[0]);
    return child;
}

struct BlockedCase {
    const char* name;
    int status;
    bool handlerBlocks;
};

TEST(ExitWatchdog, ABlockedTeardownEndsWithTheStatusAfterTheHandler) {
    static int s_status = 0;
    const BlockedCase cases[] = {
        {"status 0", 0, false},
        {"a start-up failure's status", 1, false},
        {"a handler that blocks too", 0, true},
    };
    for (const BlockedCase& c : cases) {
        SCOPED_TRACE(c.name);
        s_status = c.status;
        const Child child = runChild(c.handlerBlocks, [] {
            if (!ExitWatchdog::arm(200, s_status, recordExpiry)) _exit(97);
            // A second, longer bound leaves the end to the first.
            if (!ExitWatchdog::arm(60000, 42, nullptr)) _exit(96);
            for (;;)
                ::pause();
        });
        ASSERT_GT(child.pid, 0);
        EXPECT_EQ(c.status, child.status);
        EXPECT_TRUE(child.handled);
    }
}

// The bound from the request to end and the shorter one from the saves: whichever is armed first,
// the one that runs out first ends the process, with its own status and handler, and the other
// does nothing after it.
TEST(ExitWatchdog, TheFirstBoundToRunOutEndsTheProcess) {
    static bool s_shortFirst = false;
    for (bool shortFirst : {true, false}) {
        SCOPED_TRACE(shortFirst ? "the short bound armed first" : "the short bound armed second");
        s_shortFirst = shortFirst;
        const Child child = runChild(false, [] {
            const auto armLong = [] { return ExitWatchdog::arm(60000, 42, nullptr); };
            const auto armShort = [] { return ExitWatchdog::arm(300, 5, recordExpiry); };
            const bool armed = s_shortFirst ? armShort() && armLong() : armLong() && armShort();
            if (!armed) _exit(97);
            for (;;)
                ::pause();
        });
        ASSERT_GT(child.pid, 0);
        EXPECT_EQ(5, child.status);
        EXPECT_TRUE(child.handled);
    }
}

TEST(ExitWatchdog, AProcessThatEndsFirstKeepsItsOwnEnd) {
    const Child child = runChild(false, [] {
        if (!ExitWatchdog::arm(60000, 0, recordExpiry)) _exit(97);
        _exit(3);
    });
    ASSERT_GT(child.pid, 0);
    EXPECT_EQ(3, child.status);
    EXPECT_FALSE(child.handled);
}

struct StartCase {
    const char* name;
    void (*body)();
    int status;
    bool handled;
};

TEST(StartWatchdog, AStartThatOutlivesItsBoundEndsAfterTheHandlerUnlessDisarmedOrArmedAgain) {
    const StartCase cases[] = {
        {"a stuck start",
         [] {
             if (!StartWatchdog::arm(200, 1, recordExpiry)) _exit(97);
             for (;;)
                 ::pause();
         },
         1, true},
        {"a handler that blocks too",
         [] {
             g_handlerBlocks = true;
             if (!StartWatchdog::arm(200, 1, recordExpiry)) _exit(97);
             for (;;)
                 ::pause();
         },
         1, true},
        {"disarmed once the window showed",
         [] {
             if (!StartWatchdog::arm(200, 1, recordExpiry)) _exit(97);
             StartWatchdog::disarm();
             std::this_thread::sleep_for(std::chrono::milliseconds(800));
             _exit(3);
         },
         3, false},
        {"armed again with a longer bound",
         [] {
             if (!StartWatchdog::arm(200, 1, recordExpiry)) _exit(97);
             if (!StartWatchdog::arm(60000, 1, recordExpiry)) _exit(96);
             std::this_thread::sleep_for(std::chrono::milliseconds(800));
             _exit(3);
         },
         3, false},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Child child = runChild(false, c.body);
        ASSERT_GT(child.pid, 0);
        EXPECT_EQ(c.status, child.status);
        EXPECT_EQ(c.handled, child.handled);
    }
}

} // namespace
