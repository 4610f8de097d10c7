#pragma once

namespace Tide {

class TideAppBase;

// A run of the game that stops by itself after a set number of frames, for the end-to-end tests
// and the start-up benchmark: they start the real program and need it to end on its own, leaving
// a picture of its last frame. Asked for through the environment, so that a player's start never
// takes this path:
//   TIDE_TEST_FRAMES=N       run N frames (fewer when the game quits first), then shut down as
//                            when the window is closed;
//   TIDE_TEST_SCREENSHOT=1   before shutting down, save the last frame with the game's own
//                            screenshot service (the "_screenshots" folder on the desktop);
//   TIDE_TEST_BLOCK_TEARDOWN=1  once the game has shut down (its profile and settings saved),
//                            block the teardown that follows for good, as a driver that never
//                            lets its context go does (with or without a frame count);
//   TIDE_TEST_LOAD_STEP_MS=N each resource of the start-up's load takes N milliseconds more, as on
//                            a machine loaded by other work (at most a minute).
class FrameLimitedRun {
public:
    static constexpr const char* kFramesVariable = "TIDE_TEST_FRAMES";
    static constexpr const char* kScreenshotVariable = "TIDE_TEST_SCREENSHOT";
    static constexpr const char* kBlockTeardownVariable = "TIDE_TEST_BLOCK_TEARDOWN";
    static constexpr const char* kLoadStepVariable = "TIDE_TEST_LOAD_STEP_MS";

    // The frame count asked for; 0 when the variable is absent or not a positive number.
    static int RequestedFrames();

    // With a frame count asked for, runs the main loop that long and shuts down, and answers true;
    // otherwise does nothing and answers false (the caller then runs TideAppBase::Start).
    static bool RunIfRequested(TideAppBase* app);

    // With the blocked teardown asked for, never returns; otherwise returns at once.
    static void BlockTeardownIfRequested();

    // With the slow load asked for, waits its time; otherwise returns at once.
    static void SlowLoadStepIfRequested();
};

} // namespace Tide
