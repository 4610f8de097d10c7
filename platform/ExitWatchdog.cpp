#include "platform/ExitWatchdog.h"

#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

namespace platform {
namespace {

// The first bound to run out ends the process; a later one finds this set and leaves the end to it.
std::atomic<bool> g_expired{false};
std::atomic<bool> g_expiryHandled{false};
// How long the handler gets: it may wait on a lock the blocked teardown holds (the log's), and the
// process must end all the same.
constexpr int kHandlerMs = 1000;

// Sleeps until `deadline` on the monotonic clock, through any signal that interrupts the sleep.
void sleepUntil(const timespec& deadline) {
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
    }
}

} // namespace

bool ExitWatchdog::arm(int timeoutMs, int status, ExpiryHandler onExpiry) {
    timespec deadline{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += timeoutMs / 1000;
    deadline.tv_nsec += long(timeoutMs % 1000) * 1000000L;
    if (deadline.tv_nsec >= 1000000000L) {
        deadline.tv_sec += 1;
        deadline.tv_nsec -= 1000000000L;
    }
    try {
        // Detached, and touching nothing that exit destroys: it outlives main's return and the
        // exit handlers, and when the process ends first it simply goes with it.
        std::thread([deadline, timeoutMs, status, onExpiry] {
            sleepUntil(deadline);
            if (g_expired.exchange(true)) {
                for (;;)
                    pause();
            }
            if (onExpiry) {
                try {
                    std::thread([onExpiry, timeoutMs] {
                        onExpiry(timeoutMs);
                        g_expiryHandled = true;
                    }).detach();
                    for (int waited = 0; waited < kHandlerMs && !g_expiryHandled; waited += 10)
                        std::this_thread::sleep_for(std::chrono::milliseconds(10));
                } catch (const std::system_error&) {
                }
            }
            _exit(status);
        }).detach();
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

} // namespace platform
