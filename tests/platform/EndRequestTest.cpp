// The request to end, in a forked copy of the test process: from the system's signal or the
// program's own request, the process ends within the bound, whatever it is doing (a copy holding
// the single-instance name too); the system's request reaches the event loop once.
#include "platform/EndRequest.h"
#include "platform/SingleInstance.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <string>

using platform::EndRequest;
using platform::SingleInstance;

namespace {

constexpr int kBoundStatus = 7;

void onBound(int) {}

TEST(EndRequest, EveryRequestEndsTheProcessWithinTheBound) {
    struct Case {
        const char* name;
        int signal; // 0: the program's own request
    };
    const Case cases[] = {
        {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}, {"the window's close", 0}};
    static int s_signal = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s_signal = c.signal;
        const int status = testsupport::runInChild([] {
            alarm(60); // a process the bound never ends dies here, with a signal instead of a pass
            // As a terminal's foreground program has them, whatever started the test (a background
            // job is started ignoring SIGINT, and an ignored signal stays so).
            if (s_signal != 0) ::signal(s_signal, SIG_DFL);
            const std::string name = "tide-test-end-" + std::to_string(getpid());
            if (EndRequest::requested()) return 1;
            if (!EndRequest::listen(300, kBoundStatus, onBound)) return 2;
            if (SingleInstance::claimOrSignal(name)) return 3;
            if (s_signal != 0)
                ::raise(s_signal);
            else
                EndRequest::request();
            if (!EndRequest::requested()) return 4;
            // The system's request is the event loop's close once; the program's own is no close.
            if (EndRequest::takeSystemRequest() != (s_signal != 0)) return 5;
            if (EndRequest::takeSystemRequest()) return 6;
            // The process does not end by itself: the bound ends it, with its status.
            for (;;)
                pause();
        });
        ASSERT_NE(-2, status) << "the child could not be forked safely";
        EXPECT_EQ(kBoundStatus, status);
    }
}

// Without a listener (tests that start the application in their own process), a request does
// nothing: the process goes on.
TEST(EndRequest, WithoutAListenerARequestChangesNothing) {
    const int status = testsupport::runInChild([] {
        EndRequest::request();
        if (EndRequest::requested()) return 1;
        return EndRequest::takeSystemRequest() ? 2 : 0;
    });
    ASSERT_NE(-2, status) << "the child could not be forked safely";
    EXPECT_EQ(0, status);
}

} // namespace
