#include "platform/ExitSave.h"

#include "platform/ExitWatchdog.h"

#include <unistd.h>

#include <atomic>

namespace platform {
namespace {

std::atomic<ExitSave::Handler> g_exitSaveHandler{nullptr};
std::atomic<bool> g_exitSaveEnding{false};

} // namespace

void ExitSave::setHandler(Handler handler) {
    g_exitSaveHandler.store(handler);
}

bool ExitSave::isEnding() {
    return g_exitSaveEnding.load();
}

void ExitSave::saveAndEnd(const char* reason) {
    if (g_exitSaveEnding.exchange(true)) {
        // The first caller saves and ends the process; this thread must not go back into code that
        // may touch what the end is about (a lost display, a box still up).
        for (;;)
            pause();
    }
    // The saves touch files alone, but a file system can block them: the watchdog ends the process
    // all the same (or a bound armed before, when it runs out first).
    ExitWatchdog::arm(kSaveTimeoutMs, kNoHandlerStatus, nullptr);
    const Handler handler = g_exitSaveHandler.load();
    const int status = handler ? handler(reason) : kNoHandlerStatus;
    // Nothing else runs: the libraries' exit handlers would talk to the display (or wait on the box
    // that is still up).
    _exit(status);
}

} // namespace platform
