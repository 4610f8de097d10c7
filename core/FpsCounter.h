#pragma once
#include <functional>
#include <string>

namespace Tide {

// Counts how often something happens per second, sampled over at least a second. The main loop
// keeps four of them (drawn frames, frames that drew anything, fixed updates and variable
// updates) for the developer overlay.
struct FpsCounter {
    explicit FpsCounter(std::wstring counterName) : name(std::move(counterName)) {}

    std::wstring name;
    int frames = 0;           // counted since the sample start
    unsigned sampleStart = 0; // application clock, ms; 0 until the first tick
    int rate = 0;             // per second over the last full sample; 0 until one was taken
};

// The application clock the counters read; tests give their own.
using FpsClock = std::function<unsigned()>;

// Counts one event. The first tick only starts the sample; a tick more than a second after the
// sample start turns the count into a rate and starts a new sample.
void TickFpsCounter(FpsCounter& counter, const FpsClock& clock);

// "<name>: <rate> Hz", the rate three wide, or "-" before the first full second.
std::wstring FormatFpsCounter(FpsCounter& counter);

// The four counters of the main loop.
FpsCounter& DrawFpsCounter();    // "DrawFPS": presented frames
FpsCounter& DirtyFpsCounter();   // "DirtyFPS": frames in which the widgets drew anything
FpsCounter& UpdateFpsCounter();  // "Update  FPS": fixed 10 ms updates
FpsCounter& UpdateFFpsCounter(); // "UpdateF FPS": variable updates

} // namespace Tide
