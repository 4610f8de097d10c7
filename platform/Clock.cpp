#include "platform/Clock.h"

#include <atomic>
#include <ctime>
#include <mutex>

namespace platform {
namespace {
std::mutex g_sourceLock;
Clock::Source g_source;
// Whether a source is set: read on every call without the lock, which only a set source needs.
std::atomic<bool> g_hasSource{false};
int64_t startMilliseconds() {
    static const int64_t start = Clock::systemMilliseconds();
    return start;
}
} // namespace

int64_t Clock::systemMilliseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

int64_t Clock::milliseconds() {
    if (g_hasSource.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> guard(g_sourceLock);
        if (g_source) return g_source();
    }
    return systemMilliseconds() - startMilliseconds();
}

void Clock::setSource(Source source) {
    startMilliseconds();
    std::lock_guard<std::mutex> guard(g_sourceLock);
    g_source = std::move(source);
    g_hasSource.store(bool(g_source), std::memory_order_release);
}

} // namespace platform
