#include "platform/WinRand.h"

#include <atomic>
#include <cstdint>

namespace platform {
namespace {
std::atomic<uint32_t> g_state{1};
}

void WinRand::seed(unsigned int seed) { g_state.store(seed); }

int WinRand::next() {
    uint32_t old = g_state.load(), updated;
    do {
        updated = old * 214013u + 2531011u;
    } while (!g_state.compare_exchange_weak(old, updated));
    return int((updated >> 16) & 0x7FFF);
}

} // namespace platform
