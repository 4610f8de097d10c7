#include "core/FrameWait.h"

#include "engine/KMiscTools.h"

#include <chrono>
#include <thread>
#include <utility>

namespace Tide {

namespace {

FrameWait::Sleeper& replacementSleeper() {
    static FrameWait::Sleeper sleeper;
    return sleeper;
}

void sleepFor(int milliseconds) {
    if (const FrameWait::Sleeper& sleeper = replacementSleeper())
        sleeper(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace

void FrameWait::Wait(int milliseconds) {
    const int first = KMiscTools::getMilliseconds();
    for (;;) {
        const int passed = KMiscTools::getMilliseconds() - first;
        if (passed < 0 || passed >= milliseconds) return;
        // Readings are whole milliseconds, so the frame is due in more than `left - 1` ms: sleeping
        // all but the margin wakes before it (but for the sleep's own lateness, which the margin
        // absorbs). A sleep cut short comes back here and sleeps again.
        const int left = milliseconds - passed;
        if (left > kSpinMarginMs) sleepFor(left - kSpinMarginMs);
    }
}

void FrameWait::SetSleeper(Sleeper sleeper) {
    replacementSleeper() = std::move(sleeper);
}

} // namespace Tide
