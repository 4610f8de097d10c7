// The watch on the termination signals, in a forked copy of the test process: held, it hears them
// (and the handler in place before it does not); let go by its last holder, it hands them back to
// that handler.
#include "platform/TerminationWatch.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <atomic>

using platform::TerminationWatch;

namespace {

std::atomic<int> g_earlierHandlerCalls{0};

void earlierHandler(int) {
    ++g_earlierHandlerCalls;
}

TEST(TerminationWatch, HeldItHearsTheRequestLetGoTheEarlierHandlerDoes) {
    static int s_signal = 0;
    // SIGHUP too: the terminal that started the game closing asks it to end, as the others do.
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        s_signal = signal;
        const int status = testsupport::runInChild([] {
            ::signal(s_signal, earlierHandler);
            if (TerminationWatch::requested()) return 1;
            {
                TerminationWatch watch;
                {
                    // A second holder letting go leaves the first one's watch in place.
                    TerminationWatch nested;
                }
                ::raise(s_signal);
                if (!TerminationWatch::requested()) return 2;
                if (g_earlierHandlerCalls != 0) return 3;
            }
            ::raise(s_signal);
            if (g_earlierHandlerCalls != 1) return 4;
            return 0;
        });
        ASSERT_NE(-2, status) << "the child could not be forked safely";
        EXPECT_EQ(0, status);
    }
}

// A signal the program was started ignoring (SIGHUP under nohup, SIGINT in a script's background
// job) stays ignored while the watch is held and after: the program goes on.
TEST(TerminationWatch, ASignalTheProgramWasStartedIgnoringStaysIgnored) {
    static int s_signal = 0;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        s_signal = signal;
        const int status = testsupport::runInChild([] {
            ::signal(s_signal, SIG_IGN);
            {
                TerminationWatch watch;
                ::raise(s_signal);
                if (TerminationWatch::requested()) return 1;
            }
            struct sigaction now {};
            if (sigaction(s_signal, nullptr, &now) != 0) return 2;
            return now.sa_handler == SIG_IGN ? 0 : 3;
        });
        ASSERT_NE(-2, status) << "the child could not be forked safely";
        EXPECT_EQ(0, status) << "1: heard; 3: no longer ignored";
    }
}

// A thread that sleeps until the request comes is woken by the byte the handler writes.
TEST(TerminationWatch, ARequestWritesToTheDescriptorToldOfIt) {
    const int status = testsupport::runInChild([] {
        // As a terminal's foreground program has it, whatever started the test.
        ::signal(SIGTERM, SIG_DFL);
        int wake[2];
        if (::pipe(wake) != 0) return 1;
        TerminationWatch::notifyOnRequest(wake[1]);
        TerminationWatch watch;
        ::raise(SIGTERM);
        char mark = 0;
        if (::read(wake[0], &mark, 1) != 1) return 2;
        return TerminationWatch::requested() ? 0 : 3;
    });
    ASSERT_NE(-2, status) << "the child could not be forked safely";
    EXPECT_EQ(0, status);
}

} // namespace
