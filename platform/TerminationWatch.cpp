#include "platform/TerminationWatch.h"

#include <signal.h>

#include <atomic>
#include <mutex>

namespace platform {
namespace {

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT};
constexpr int kTerminationSignalCount = int(sizeof kTerminationSignals / sizeof kTerminationSignals[0]);

std::mutex g_watchLock;
int g_watchHolders = 0;
struct sigaction g_previousActions[kTerminationSignalCount];
// Lock-free, so that the signal handler may set it.
std::atomic<bool> g_terminationRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void onTermination(int) {
    g_terminationRequested.store(true);
}

} // namespace

TerminationWatch::TerminationWatch() {
    std::lock_guard<std::mutex> guard(g_watchLock);
    if (g_watchHolders++ > 0) return;
    struct sigaction action {};
    action.sa_handler = onTermination;
    sigemptyset(&action.sa_mask);
    // Interrupted calls go on: the holder polls; nothing must fail for the signal's sake.
    action.sa_flags = SA_RESTART;
    for (int i = 0; i < kTerminationSignalCount; ++i)
        sigaction(kTerminationSignals[i], &action, &g_previousActions[i]);
}

TerminationWatch::~TerminationWatch() {
    std::lock_guard<std::mutex> guard(g_watchLock);
    if (--g_watchHolders > 0) return;
    for (int i = 0; i < kTerminationSignalCount; ++i)
        sigaction(kTerminationSignals[i], &g_previousActions[i], nullptr);
}

bool TerminationWatch::requested() {
    return g_terminationRequested.load();
}

} // namespace platform
