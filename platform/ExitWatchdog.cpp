#include "platform/ExitWatchdog.h"

#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <memory>
#include <system_error>
#include <thread>

namespace platform {
namespace {

// The first bound to run out ends the process; a later one finds this set and leaves the end to it.
std::atomic<bool> g_expired{false};
// How long the handler gets.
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
            endAfterHandler(onExpiry, timeoutMs, status);
        }).detach();
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void ExitWatchdog::endAfterHandler(ExpiryHandler onExpiry, int timeoutMs, int status) {
    if (onExpiry) {
        try {
            auto handled = std::make_shared<std::atomic<bool>>(false);
            std::thread([onExpiry, timeoutMs, handled] {
                onExpiry(timeoutMs);
                *handled = true;
            }).detach();
            for (int waited = 0; waited < kHandlerMs && !*handled; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } catch (const std::system_error&) {
        }
    }
    _exit(status);
}

} // namespace platform
