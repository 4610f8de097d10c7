/*
 * Holds presents to a frame cap by short sleeps, then averages the last eight frame times, both
 * measured from the reading in m_last, whose negative value makes the first present skip the wait
 * and record 0.
 */
#include "engine/KFrameTiming.h"

#include "platform/Clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

KFrameTiming::KFrameTiming(Sleeper sleeper) : m_sleeper(std::move(sleeper)) {}

void KFrameTiming::reset() {
    m_last = -1;
    m_count = 0;
    m_average = 0.0;
}

void KFrameTiming::present(int cap, int64_t* elapsedBeforeWait) {
    int64_t now = platform::Clock::milliseconds();
    if (elapsedBeforeWait) *elapsedBeforeWait = m_last < 0 ? 0 : now - m_last;
    if (cap > 0 && m_last >= 0) {
        const double period = 1000.0 / double(cap);
        // With a cap of 60 the targets run 16, 17, 17 as the remainder goes from 0 to 0.67 to
        // 0.33.
        const int64_t target = int64_t(period + m_remainder);
        int64_t elapsed = std::max<int64_t>(now - m_last, 1);
        while (elapsed < target) {
            if (m_sleeper)
                m_sleeper(1);
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            now = platform::Clock::milliseconds();
            elapsed = std::max<int64_t>(now - m_last, 1);
        }
        // No clamp: after a long frame the next ones run uncapped until the debt is paid.
        m_remainder = m_remainder + period - double(elapsed);
    }
    const int64_t frame = m_last < 0 ? 0 : std::clamp<int64_t>(now - m_last, 0, kMaxFrameTime);
    m_last = now;
    std::copy(m_history + 1, m_history + kHistory, m_history);
    m_history[kHistory - 1] = double(frame);
    m_count = std::min(m_count + 1, kHistory);
    double sum = 0.0;
    // Recorded times sit at the end of the array, the newest last.
    for (int i = kHistory - m_count; i < kHistory; ++i)
        sum += m_history[i];
    m_average = sum / m_count;
}

double KFrameTiming::getFrameTime() const {
    return m_average > 0.0 ? m_average : kDefaultFrameTime;
}
