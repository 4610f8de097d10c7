/*
 * Times named sections in two phases. While a run is on, Record only appends time-stamped events;
 * Stop then replays them in order into the per-section figures that GetReport prints, so the
 * report has no sections until Stop has run.
 */
#include "core/Profiler.h"

#include "core/CommonHelpers.h"

#include <algorithm>

namespace Tide {

Profiler::Profiler(Clock clock) : mClock(std::move(clock)) {}

void Profiler::Start() {
    mSections.clear();
    mEvents.clear();
    mTotalTime = 0;
    mBookkeeping = 0;
    mRunning = true;
    mStartTime = mClock();
}

unsigned long Profiler::Stop() {
    const unsigned replayStart = mClock();
    for (const Event& event : mEvents)
        Replay(event);
    mBookkeeping += mClock() - replayStart;
    mRunning = false;
    const unsigned now = mClock();
    // The replay ran after the measured work but before this clock reading, so its time is taken
    // out: start 100, replay from 600 to 620 and now 620 give 620 - 20 - 100 = 500.
    mTotalTime = now - mBookkeeping - mStartTime;
    return mTotalTime;
}

void Profiler::Record(const std::string& section, bool begin) {
    if (!mRunning) return;
    mEvents.push_back({section, mClock(), begin});
}

void Profiler::Replay(const Event& event) {
    if (event.begin) {
        Section& s = mSections[event.section];
        ++s.calls;
        // Only the outermost begin sets the start: begins at 10 and 20 with ends at 30 and 50
        // count two calls but one span of 40.
        if (s.depth++ == 0) s.start = event.time;
        return;
    }
    auto it = mSections.find(event.section);
    if (it == mSections.end()) return;
    Section& s = it->second;
    // An end without its begin (recorded before the start) must not drive the depth negative.
    if (s.depth == 0) return;
    if (--s.depth == 0) {
        const unsigned elapsed = event.time - s.start;
        s.total += elapsed;
        s.longest = std::max(s.longest, elapsed);
    }
}

std::string Profiler::GetReport() const {
    std::string report = StrFormat("Total Time: %lu ms\n", mTotalTime);
    for (const auto& [name, s] : mSections) {
        // A run shorter than a millisecond has no share to give.
        const double share = mTotalTime != 0 ? double(s.total) / double(mTotalTime) * 100.0 : 0.0;
        report += StrFormat("%s (%d calls, %%%.2f time): %lu ms (%.2f avg, %u longest)\n", name.c_str(),
                            s.calls, share, s.total, double(s.total) / double(s.calls), s.longest);
    }
    return report;
}

} // namespace Tide
