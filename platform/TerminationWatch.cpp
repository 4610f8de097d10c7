#include "platform/TerminationWatch.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>

namespace platform {
namespace {

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kTerminationSignalCount = int(sizeof kTerminationSignals / sizeof kTerminationSignals[0]);

std::mutex g_watchLock;
int g_watchHolders = 0;
struct sigaction g_previousActions[kTerminationSignalCount];
// Whether the watch took the signal: one the program was started ignoring stays ignored.
bool g_taken[kTerminationSignalCount] = {};
// Lock-free, so that the signal handler may set it.
std::atomic<bool> g_terminationRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);
std::atomic<int> g_notifyDescriptor{-1};
static_assert(std::atomic<int>::is_always_lock_free);

void onTermination(int) {
    const int savedErrno = errno;
    g_terminationRequested.store(true);
    const int descriptor = g_notifyDescriptor.load();
    if (descriptor >= 0) {
        // A full pipe already holds a byte that wakes the waiter: nothing is lost by a failed write.
        const char mark = 't';
        ssize_t ignored = write(descriptor, &mark, 1);
        (void)ignored;
    }
    errno = savedErrno;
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
    // A signal the program was started ignoring is left so: the game run under nohup outlives the
    // terminal it was started from, and a job a script started in the background is not the one
    // an interrupt at the terminal is meant for.
    for (int i = 0; i < kTerminationSignalCount; ++i) {
        g_taken[i] = sigaction(kTerminationSignals[i], nullptr, &g_previousActions[i]) == 0 &&
                     g_previousActions[i].sa_handler != SIG_IGN;
        if (g_taken[i]) sigaction(kTerminationSignals[i], &action, nullptr);
    }
}

TerminationWatch::~TerminationWatch() {
    std::lock_guard<std::mutex> guard(g_watchLock);
    if (--g_watchHolders > 0) return;
    for (int i = 0; i < kTerminationSignalCount; ++i)
        if (g_taken[i]) sigaction(kTerminationSignals[i], &g_previousActions[i], nullptr);
}

bool TerminationWatch::requested() {
    return g_terminationRequested.load();
}

void TerminationWatch::notifyOnRequest(int descriptor) {
    g_notifyDescriptor.store(descriptor);
}

} // namespace platform
