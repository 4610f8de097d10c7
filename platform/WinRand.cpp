#include "platform/WinRand.h"

#include <atomic>
#include <ctime>
#include <utility>

namespace platform {
namespace {
std::atomic<uint32_t> g_state{1};

WinRand::TimeSource& timeSource() {
    static WinRand::TimeSource source;
    return source;
}
} // namespace

void WinRand::seed(unsigned int seed) {
    g_state.store(seed);
}

int WinRand::next() {
    uint32_t old = g_state.load(), updated;
    do {
        updated = old * 214013u + 2531011u;
    } while (!g_state.compare_exchange_weak(old, updated));
    return int((updated >> 16) & 0x7FFF);
}

unsigned int WinRand::seedFromTime() {
    const int64_t seconds = timeSource() ? timeSource()() : int64_t(std::time(nullptr));
    // `srand` takes an unsigned int: the time is cut to its low 32 bits, as that call does.
    const auto value = static_cast<unsigned int>(static_cast<uint64_t>(seconds));
    seed(value);
    return value;
}

void WinRand::setTimeSource(TimeSource source) {
    timeSource() = std::move(source);
}

} // namespace platform
