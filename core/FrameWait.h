#pragma once
#include <functional>

namespace Tide {

// Holds the main loop until its next frame is due without keeping a core busy: it sleeps until
// about a millisecond before the end of the wait and spins on the millisecond clock only for the
// rest, since a sleep can overshoot by a fraction of a millisecond and the frame cap must hold.
// The clock is the engine's millisecond clock (tests replace its source); the sleep can be
// replaced too, so that tests see how much of a wait was slept and how much was spun.
class FrameWait {
public:
    using Sleeper = std::function<void(int milliseconds)>;

    // The end of every wait that is spun rather than slept.
    static constexpr int kSpinMarginMs = 1;

    // Returns once the millisecond clock has moved `milliseconds` on from its first reading here,
    // or at once when the clock goes backwards. Nothing is waited for 0 or less.
    static void Wait(int milliseconds);

    // Replaces the sleep; an empty function restores the system's.
    static void SetSleeper(Sleeper sleeper);
};

} // namespace Tide
