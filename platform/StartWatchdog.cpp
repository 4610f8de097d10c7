#include "platform/StartWatchdog.h"

#include "platform/ExitWatchdog.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {
namespace {

// Never destroyed: the waiting thread is detached and may outlive the exit handlers.
struct WatchState {
    std::mutex lock;
    std::condition_variable changed;
    // Each arm and disarm starts a new generation; a wait of an older one ends without a word.
    unsigned generation = 0;
};

WatchState& watchState() {
    static WatchState* s = new WatchState;
    return *s;
}

} // namespace

bool StartWatchdog::arm(int timeoutMs, int status, ExpiryHandler onExpiry) {
    WatchState& s = watchState();
    unsigned mine;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        mine = ++s.generation;
    }
    s.changed.notify_all();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    try {
        std::thread([&s, mine, deadline, timeoutMs, status, onExpiry] {
            {
                std::unique_lock<std::mutex> guard(s.lock);
                if (s.changed.wait_until(guard, deadline, [&] { return s.generation != mine; })) return;
            }
            ExitWatchdog::endAfterHandler(onExpiry, timeoutMs, status);
        }).detach();
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void StartWatchdog::disarm() {
    WatchState& s = watchState();
    {
        std::lock_guard<std::mutex> guard(s.lock);
        ++s.generation;
    }
    s.changed.notify_all();
}

} // namespace platform
