// The way out around the program's own shutdown, in a forked copy of the test process: the end
// runs the application's saves once and ends with their status, whatever else asks for it
// meanwhile, and saves that block are ended by the watchdog.
#include "platform/ExitSave.h"
#include "tests/support/ChildProcess.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

using platform::ExitSave;

namespace {

std::atomic<int> g_saves{0};

// Saves (counted) for a while, then answers 10 + the number of saves begun.
int slowSave(const char* reason) {
    if (std::strcmp(reason, "test") != 0) return 90;
    // The saves run as the end: no box may wait on a person now.
    if (!ExitSave::isEnding()) return 91;
    ++g_saves;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return 10 + g_saves.load();
}

int blockedSave(const char*) {
    for (;;)
        ::pause();
}

struct EndCase {
    const char* name;
    ExitSave::Handler handler;
    // A second thread asks for the end while the first saves.
    bool secondCaller;
    int status;
};

TEST(ExitSave, TheEndRunsTheSavesOnceAndEndsWithTheirStatus) {
    static const EndCase* s_case = nullptr;
    const EndCase cases[] = {
        {"the saves' status", slowSave, false, 11},
        {"a second caller waits for the first one's end", slowSave, true, 11},
        {"without saves", nullptr, false, ExitSave::kNoHandlerStatus},
        {"saves that never end are ended by the watchdog", blockedSave, false, ExitSave::kNoHandlerStatus},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        s_case = &c;
        const int status = testsupport::runInChild([]() -> int {
            ExitSave::setHandler(s_case->handler);
            if (s_case->secondCaller) {
                std::thread([] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    ExitSave::saveAndEnd("test");
                }).detach();
            }
            ExitSave::saveAndEnd("test");
        });
        ASSERT_NE(-2, status) << "the child could not be forked safely";
        EXPECT_EQ(c.status, status);
    }
}

} // namespace
