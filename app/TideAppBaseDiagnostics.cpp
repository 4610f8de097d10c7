#include "app/TideAppBase.h"

// The developer tools of the application: developer keys, frame counters, overlays and the crash
// report hook-up. Until they are built the keys do nothing and nothing is drawn.

namespace Tide {

bool TideAppBase::DebugKeyDown(int /*key*/) {
    return false;
}

void TideAppBase::ToggleFpsOverlay() {
    mFpsOverlay = !mFpsOverlay;
}

void TideAppBase::DrawFpsOverlay() {}

void TideAppBase::DrawDebugOverlay() {}

void TideAppBase::CountFrame(FrameCounter /*counter*/) {}

void TideAppBase::InstallCrashHandlers() {}

} // namespace Tide
