#pragma once
#include "platform/Clock.h"

#include <atomic>
#include <cstdint>

namespace testsupport {

// Replaces the millisecond clock for its lifetime with one the test moves by hand.
class FakeClock {
public:
    explicit FakeClock(int64_t start = 0) : m_now(start) {
        platform::Clock::setSource([this] { return m_now.load(); });
    }
    ~FakeClock() { platform::Clock::setSource({}); }
    void advance(int64_t ms) { m_now += ms; }
    void set(int64_t ms) { m_now = ms; }

private:
    std::atomic<int64_t> m_now;
};

} // namespace testsupport
