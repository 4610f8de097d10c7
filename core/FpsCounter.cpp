#include "core/FpsCounter.h"

#include "core/CommonHelpers.h"

namespace Tide {

void TickFpsCounter(FpsCounter& counter, const FpsClock& clock) {
    if (counter.sampleStart == 0) {
        counter.sampleStart = clock();
        counter.frames = 0;
        return;
    }
    // One reading of the clock decides and measures, so the time divided by is always the more
    // than a second that was tested (never 0) and the rate never exceeds the frames counted.
    const unsigned now = clock();
    const unsigned elapsed = now - counter.sampleStart;
    if (elapsed > 1000) {
        counter.rate = int(1000.0 / double(elapsed) * counter.frames);
        counter.frames = 0;
        counter.sampleStart = now;
    }
    ++counter.frames;
}

std::wstring FormatFpsCounter(FpsCounter& counter) {
    const std::wstring rate = counter.rate != 0 ? StrFormatW(L"%3d", counter.rate) : std::wstring(L"-");
    return StrFormatW(L"%s: %s Hz", counter.name.c_str(), rate.c_str());
}

FpsCounter& DrawFpsCounter() {
    static FpsCounter counter(L"DrawFPS");
    return counter;
}

FpsCounter& DirtyFpsCounter() {
    static FpsCounter counter(L"DirtyFPS");
    return counter;
}

FpsCounter& UpdateFpsCounter() {
    static FpsCounter counter(L"Update  FPS");
    return counter;
}

FpsCounter& UpdateFFpsCounter() {
    static FpsCounter counter(L"UpdateF FPS");
    return counter;
}

} // namespace Tide
