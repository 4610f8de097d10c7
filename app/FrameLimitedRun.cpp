/*
 * Drives the application's main loop from environment variables instead of a player's input.
 * RunIfRequested prepares the loop, runs the frames, takes the optional picture and then shuts
 * down, in that order, because the picture needs the window and its last frame. The two waits work
 * without a frame count and are called on their own.
 */
#include "app/FrameLimitedRun.h"

#include "app/TideAppBase.h"
#include "engine/KWindow.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <thread>

namespace Tide {

int FrameLimitedRun::RequestedFrames() {
    const char* text = std::getenv(kFramesVariable);
    if (!text || !*text) return 0;
    char* end = nullptr;
    errno = 0;
    const long frames = std::strtol(text, &end, 10);
    // The whole text has to be a number: "12x" leaves *end at 'x' and gives 0. errno is cleared
    // beforehand because strtol reports an out-of-range value only through it.
    if (errno != 0 || *end != '\0' || frames <= 0 || frames > INT_MAX) return 0;
    return int(frames);
}

bool FrameLimitedRun::RunIfRequested(TideAppBase* app) {
    const int frames = RequestedFrames();
    if (!app || frames == 0) return false;
    app->PreLoop();
    // The same conditions as TideAppBase::Start, with the count on top.
    for (int i = 0; i < frames; ++i) {
        // Tested before each frame, so a quit during RunFrame still reaches the screenshot and the
        // shutdown below.
        KWindow* window = app->GetWindow();
        if (app->IsQuitting() || !window || window->isQuitRequested()) break;
        app->RunFrame();
    }
    const char* screenshot = std::getenv(kScreenshotVariable);
    // The frame just presented is still in the back buffer of the offscreen driver the tests use.
    if (screenshot && *screenshot && app->GetWindow()) app->TakeScreenshot();
    app->Shutdown();
    return true;
}

void FrameLimitedRun::BlockTeardownIfRequested() {
    const char* block = std::getenv(kBlockTeardownVariable);
    if (!block || !*block) return;
    for (;;)
        std::this_thread::sleep_for(std::chrono::hours(1));
}

void FrameLimitedRun::SlowLoadStepIfRequested() {
    const char* text = std::getenv(kLoadStepVariable);
    if (!text || !*text) return;
    char* end = nullptr;
    errno = 0;
    const long ms = std::strtol(text, &end, 10);
    constexpr long kMaxStepMs = 60000;
    if (errno != 0 || *end != '\0' || ms <= 0 || ms > kMaxStepMs) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace Tide
