/*
 * Drives the Direct3D 9 game window through its life on a controllable device layer: opening,
 * device loss and reset, mode switches, frame pacing, drawing, messages and reading the back
 * buffer. A test usually sets the layer's answers and failures through the fixture's control
 * block, calls the window, then compares counters, log lines or pixels. Time comes from a fake
 * clock and sleeps are recorded, so timings can be checked exactly. Settings such as aspect
 * correction and game requirements go in before createGameWindow, which is why some tests build
 * the window by hand. Event and message lists are shared by the callbacks and are cleared where a
 * test needs a fresh start.
 */
#include "engine/KImage.h"
#include "engine/KInput.h"
#include "engine/KWindow.h"
#include "engine/d3d/KBatchD3D9.h"
#include "engine/d3d/KGraphicD3D.h"
#include "engine/d3d/KGraphicD3D9.h"
#include "engine/d3d/KPixelShaderD3D9.h"
#include "engine/d3d/KWindowD3D9.h"
#include "engine/KMiscTools.h"
#include "platform/FileSystem.h"
#include "platform/SingleInstance.h"
#include "platform/d3d/D3DDevice.h"
#include "platform/d3d/D3DSurface.h"
#include "platform/d3d/D3DTexture.h"
#include "platform/d3d/D3DTypes.h"
#include "tests/engine/d3d/KWindowD3DTestSupport.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace kwindowd3d9test {

using namespace kwindowd3dtest;
namespace d3d = platform::d3d;

// ---- Opening, and the way to OpenGL when Direct3D cannot open ----

struct FallbackCase {
    const char* name;
    bool installLayer;  // false: the program's own layer with the setting unset
    bool unopenable;    // both libraries cannot be opened
    // The library opens but does not offer its create function, so the failure comes one step
    // later than with a missing library.
    bool noEntry;
    // The create function is found and called but answers null, the last of the three ways in
    // which getting the interface can fail here.
    bool createNull;
    const char* d3d9Line;
    const char* d3d8Line;
};

TEST(KWindowD3D9, CreationFailuresAreLoggedThenTheRenderersAreTriedDownToOpenGL) {
    const FallbackCase cases[] = {
        {"setting unset", false, false, false, false, "D3D9: couldn't open d3d9.dll, ERROR",
         "D3D8: couldn't open d3d8.dll, ERROR"},
        {"library missing", true, true, false, false, "D3D9: couldn't open d3d9.dll, ERROR",
         "D3D8: couldn't open d3d8.dll, ERROR"},
        {"entry missing", true, false, true, false, "D3D9: couldn't map Direct3DCreate9, ERROR",
         "D3D8: couldn't map Direct3DCreate8, ERROR"},
        {"create answers null", true, false, false, true, "D3D9: failed to initialize Direct3D9 interface, ERROR",
         "D3D8: failed to initialize Direct3D8 interface, ERROR"},
    };
    for (const FallbackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Null stands for an unset setting. It matters in the first case, where no test layer is
        // installed and the program's own layer decides.
        RendererSetting setting(nullptr);
        testsupport::LogCapture log;
        // Held by pointer because the first case must run without it. It is declared before the
        // opened window, so it is destroyed after it.
        std::unique_ptr<testsupport::ScopedFailingDirect3D> layer;
        if (c.installLayer) {
            layer = std::make_unique<testsupport::ScopedFailingDirect3D>();
            if (c.unopenable) layer->control().unopenable = {"d3d9.dll", "d3d8.dll"};
            layer->control().noEntry = c.noEntry;
            layer->control().createReturnsNull = c.createNull;
        }
        // The application's order: Direct3D 9, Direct3D 8, OpenGL.
        std::unique_ptr<KWindow> opened;
        int chosen = K_RENDERER_NONE;
        // Each attempt uses a new window object. One that failed is destroyed at the end of its
        // turn, before the next renderer is tried, so its destructor's log lines would fall
        // between the two attempts.
        for (int type : {K_RENDERER_D3D9, K_RENDERER_D3D8, K_RENDERER_OPENGL}) {
            std::unique_ptr<KWindow> window(createKWindow(type));
            ASSERT_NE(window, nullptr);
            if (window->createGameWindow(320, 240, 32, true, "fallback")) {
                opened = std::move(window);
                chosen = type;
                break;
            }
        }
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(chosen, K_RENDERER_OPENGL);
        EXPECT_EQ(getRendererType(), K_RENDERER_OPENGL);
        opened.reset();

        const std::vector<std::string> lines = log.lines();
        // indexOfLine answers lines.size() for a line that is not there, so a missing line sorts
        // behind all real ones.
        const size_t creating9 = indexOfLine(lines, "D3D9: creating 320x240 game window (windowed mode)");
        const size_t failed9 = indexOfLine(lines, c.d3d9Line);
        const size_t creating8 = indexOfLine(lines, "D3D8: creating 320x240 game window (windowed mode)");
        const size_t failed8 = indexOfLine(lines, c.d3d8Line);
        const size_t gl = indexOfLine(lines, "OpenGL: creating 320x240 game window (windowed mode)");
        EXPECT_LT(creating9, failed9);
        EXPECT_EQ(failed9 + 1, creating8) << "nothing else is logged between the two attempts";
        EXPECT_LT(creating8, failed8);
        EXPECT_EQ(failed8 + 1, gl);
        // Closes the chain of comparisons: the OpenGL line is really in the log, and as each of
        // the others must come before it, they are there too.
        EXPECT_LT(gl, lines.size());
        // No window was made, so there is nothing to clean up and nothing is said about it.
        EXPECT_EQ(indexOfLine(lines, "D3D9: cleaned up"), lines.size());
        EXPECT_EQ(indexOfLine(lines, "D3D8: cleaned up"), lines.size());
    }
}

TEST(KWindowD3D9, OpensOnTheLayerAndLogsItsFormatsAndCapabilities) {
    D3DWindowFixture f(9);
    ASSERT_TRUE(f.open(320, 240));
    KWindowD3D9* window = KWindowD3D9::getCurrent();
    ASSERT_EQ(window, f.window.get());
    EXPECT_EQ(KWindow::getCurrentGameWindow(), window);
    // Comparing the whole vector checks two things: the interface was asked for with version 32,
    // and it was asked for once.
    EXPECT_EQ(f.control().sdkVersions, std::vector<unsigned>{32});
    EXPECT_TRUE(f.log.contains("D3D9: device created successfully"));
    EXPECT_TRUE(f.log.contains("D3D9: X8R8G8B8 textures are supported"));
    EXPECT_TRUE(f.log.contains("D3D9: game window successfully created, actual size is 320x240"));
    // The window opens its first scene itself, so the game can draw before it has presented
    // anything.
    EXPECT_TRUE(window->isInScene());
    EXPECT_EQ(window->getActualWidth(), 320);
    EXPECT_EQ(window->getViewWidth(), 320);
    EXPECT_EQ(window->getViewHeight(), 240);
    // This is a reference into the window, so its values have to be read before the window is
    // reset further down.
    const d3d::PresentParameters& p = window->getPresentParameters();
    EXPECT_EQ(p.backBufferWidth, 320u);
    EXPECT_EQ(p.backBufferHeight, 240u);
    EXPECT_TRUE(p.windowed);
    EXPECT_EQ(p.swapEffect, d3d::kSwapDiscard);
    EXPECT_EQ(p.presentationInterval, d3d::kPresentIntervalOne);
    EXPECT_TRUE(p.enableAutoDepthStencil);
    EXPECT_EQ(p.autoDepthStencilFormat, d3d::kD16) << "the first fitting depth format";
    EXPECT_TRUE(window->hasDepthBuffer());
    // Both buffers start black: two cleared frames presented before the first game frame.
    EXPECT_GE(f.control().presents, 2);
    f.window.reset();
    // Destroying the window clears both current-window pointers; code that asks for the current
    // window afterwards gets null and not a dangling pointer.
    EXPECT_EQ(KWindowD3D9::getCurrent(), nullptr);
    EXPECT_EQ(KWindow::getCurrentGameWindow(), nullptr);
    EXPECT_TRUE(f.log.contains("D3D9: cleaned up"));
    EXPECT_EQ(f.control().devicesAlive, 0);
}

// Both cases get past opening Direct3D and fail on what the device reports: a largest texture of
// 1024 where the game needs 2048, or no usable depth format.
TEST(KWindowD3D9, UnmetRequirementsAndMissingDepthFormatsFailTheCreation) {
    struct Case {
        const char* name;
        int minTexture;
        int minVideoMemory;
        unsigned maxTexture;
        bool noDepth;
        const char* line;
    };
    const Case cases[] = {
        {"textures too small", 2048, 0, 1024, false, "D3D9: minimum requirement of 2048x2048 textures not met, ERROR"},
        {"no depth format", 512, 0, 4096, true,
         "D3D9: couldn't find suitable depth buffer format for backbuffer format 0x16, ERROR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        D3DWindowFixture f(9);
        f.control().maxTextureSize = c.maxTexture;
        // The window takes the first depth format that fits, so each of these formats has to be
        // refused before the creation fails.
        if (c.noDepth)
            for (int format : {d3d::kD16, d3d::kD15S1, d3d::kD24X8, d3d::kD32, d3d::kD24S8, d3d::kD24X4S4})
                f.control().depthFormats[format] = d3d::kNotAvailable;
        // The window is made by hand because the requirements must be set before createGameWindow
        // checks them. The downcast holds because the Direct3D 9 renderer was asked for.
        f.window.reset(static_cast<KWindowD3DBase*>(createKWindow(K_RENDERER_D3D9)));
        f.window->setGameRequirements(c.minTexture, c.minVideoMemory, 0);
        EXPECT_FALSE(f.window->createGameWindow(320, 240, 32, true, "requirements"));
        EXPECT_TRUE(f.log.contains(c.line));
        // The window object still exists here, so this line comes from the failed
        // createGameWindow, which undoes its own work, and not from the destructor.
        EXPECT_TRUE(f.log.contains("D3D9: cleaned up"));
        EXPECT_EQ(f.control().devicesAlive, 0);
        EXPECT_EQ(KWindowD3D9::getCurrent(), nullptr);
    }
}

// ---- Present: device loss ----

TEST(KWindowD3D9, LostPresentsSleepAndTheFifthMinimisesTheWindow) {
    D3DWindowFixture f(9);
    // The plain pointer stays behind only to read the counter. The fixture's window holds the
    // object, so nothing is deleted here.
    auto* counting = new MinimizeCounter<KWindowD3D9>;
    ASSERT_TRUE(f.openWindow(counting));
    const int presentsBefore = f.control().presents;
    // One answer for each of the five presents below: a present that finds the device lost goes no
    // further and uses up one entry.
    f.control().cooperativeLevels = {d3d::kDeviceLost, d3d::kDeviceLost, d3d::kDeviceLost, d3d::kDeviceLost,
                                     d3d::kDeviceLost};
    // The count climbs 1, 2, 3, 4. The fifth lost present minimises the window and starts the
    // count again at 0, so a device that stays lost does not minimise it on every frame.
    const int expectedCounts[] = {1, 2, 3, 4, 0};
    const int expectedMinimised[] = {0, 0, 0, 0, 1};
    for (int i = 0; i < 5; ++i) {
        f.window->flipBackBuffer(false);
        EXPECT_EQ(f.window->getLostCount(), expectedCounts[i]);
        EXPECT_EQ(counting->minimized, expectedMinimised[i]);
        EXPECT_TRUE(f.window->isDeviceNotReady());
    }
    EXPECT_EQ(f.control().presents, presentsBefore) << "a lost device presents nothing";
    EXPECT_EQ(countLines(f.log, "=========D3D9: device lost, sleep 10=========="), 5);
    EXPECT_EQ(sleeps(), std::vector<int>(5, 10));
}

TEST(KWindowD3D9, ANotResetDeviceIsReleasedResetAndEverythingMadeAgain) {
    D3DWindowFixture f(9);
    ASSERT_TRUE(f.open());
    // The shader refers to this array and does not copy it, and the reset creates the shader from
    // it again. The array therefore has to live at least as long as the shader.
    static const uint32_t kShaderCode[] = {0xFFFF0101, 0x0000FFFF};
    KPixelShaderD3D9 shader(kShaderCode);
    // createKBatch is not told a renderer, so the window has to be open first. The batch is
    // declared after the fixture and is therefore destroyed before the window.
    std::unique_ptr<KBatch> batch(createKBatch());
    ASSERT_NE(batch, nullptr);
    ASSERT_TRUE(batch->allocateBuffer(64, 0));
    const int shadersBefore = f.control().pixelShadersCreated;
    // Taken after allocateBuffer, so the batch's first buffer is already in the count. The list
    // keeps growing with each creation, and one more entry after the reset means one new buffer.
    const size_t buffersBefore = f.control().vertexBuffers.size();
    const int presentsBefore = f.control().presents;

    // A single answer is enough: the Reset succeeds, and the checks after it find a working
    // device.
    f.control().cooperativeLevels = {d3d::kDeviceNotReset};
    f.window->flipBackBuffer(false);
    EXPECT_TRUE(f.log.contains("D3D9: device lost, resetting"));
    EXPECT_EQ(f.control().resetsAttempted, 1);
    EXPECT_EQ(f.control().resetsSucceeded, 1);
    EXPECT_FALSE(f.window->isDeviceNotReady());
    EXPECT_EQ(f.window->getLostCount(), 0);
    EXPECT_EQ(f.control().pixelShadersCreated, shadersBefore + 1) << "the shader is made again";
    EXPECT_EQ(f.control().vertexBuffers.size(), buffersBefore + 1) << "the batch's buffer is made again";
    // Both buffers cleared to opaque black, then the frame itself.
    EXPECT_EQ(f.control().presents, presentsBefore + 3);
    EXPECT_EQ(std::count(f.control().clears.begin(), f.control().clears.end(), 0xFF000000u), 2);
    // The reset happens between two frames, and the window must come out of it with a scene open,
    // or the game's next draw calls would fall outside one.
    EXPECT_TRUE(f.window->isInScene());
}

TEST(KWindowD3D9, AFailedResetInThePresentIsLoggedAndTriedAgainAtTheNext) {
    D3DWindowFixture f(9);
    ASSERT_TRUE(f.open());
    // The device stays not reset until a Reset succeeds: the check before the present, the one
    // after it, and the next present's check all see it.
    f.control().cooperativeLevels = {d3d::kDeviceNotReset, d3d::kDeviceNotReset, d3d::kDeviceNotReset};
    // One Reset is refused and the following one succeeds.
    f.control().resetFailures = 1;
    f.window->flipBackBuffer(false);
    EXPECT_TRUE(f.log.contains("D3D9: Reset returned 0x88760868 for flipBackBuffer, ERROR"));
    // The device is checked twice during this present, yet only the first check leads to a Reset.
    // The second just notices that the device is still not ready and leaves the retry to the next
    // frame.
    EXPECT_EQ(f.control().resetsAttempted, 1);
    EXPECT_EQ(f.control().resetsSucceeded, 0);
    f.window->flipBackBuffer(false);
    EXPECT_EQ(f.control().resetsAttempted, 2);
    EXPECT_EQ(f.control().resetsSucceeded, 1);
    // Each attempt announces itself, so there are two of these lines, while the error line appears
    // once because the second Reset succeeded.
    EXPECT_EQ(countLines(f.log, "D3D9: device lost, resetting"), 2);
    EXPECT_EQ(countLines(f.log, "D3D9: Reset returned 0x88760868 for flipBackBuffer, ERROR"), 1);
}

// ---- Switching modes ----

TEST(KWindowD3D9, ASwitchEndsTheProgramOnlyWhenItsLastResetFailsToo) {
    struct Case {
        int failures;
        bool ends;
    };
    // The values sit at the edge of the retry limit: with 5 failures the sixth and last Reset
    // succeeds, with 6 it fails too and the program ends.
    for (const Case c : {Case{0, false}, Case{5, false}, Case{6, true}}) {
        SCOPED_TRACE(c.failures);
        D3DWindowFixture f(9);
        ASSERT_TRUE(f.open());
        f.control().resetFailures = c.failures;
        // The call answers true even in the case that ends the program, because the test records
        // the assert and lets execution go on.
        EXPECT_TRUE(f.window->toggleFullScreen(true));
        // One attempt more than there were failures, up to six: 0 failures give 1 attempt, 5 give
        // 6, and 6 still give 6.
        EXPECT_EQ(f.control().resetsAttempted, std::min(c.failures + 1, 6));
        // The pause of 30 comes between attempts and not after the last one, so 6 failures give 5
        // sleeps, just as 5 failures do.
        EXPECT_EQ(sleeps(), std::vector<int>(size_t(std::min(c.failures, 5)), 30));
        // The waiting line is logged for the first refusal and not repeated for the retries.
        EXPECT_EQ(countLines(f.log, "D3D9: waiting for device in toggleFullScreen, Reset returned 0x88760868"),
                  c.failures > 0 ? 1 : 0);
        if (c.ends) {
            ASSERT_EQ(asserts().size(), 1u);
            EXPECT_EQ(asserts()[0].source, "KWindowD3D9");
            EXPECT_EQ(asserts()[0].line, 757);
        } else {
            EXPECT_TRUE(asserts().empty());
            EXPECT_TRUE(f.window->isFullScreen());
            EXPECT_FALSE(f.window->isDeviceNotReady());
            EXPECT_TRUE(f.window->isInScene());
            EXPECT_TRUE(f.log.contains("D3D9: toggling display mode to fullscreen, depth 32"));
            // The last entry holds the parameters of the most recent Reset, so this checks what
            // the device was told and not just what the window believes.
            EXPECT_FALSE(f.control().resetParameters.back().windowed);
            // And back.
            EXPECT_TRUE(f.window->toggleFullScreen(false));
            EXPECT_FALSE(f.window->isFullScreen());
            EXPECT_TRUE(f.control().resetParameters.back().windowed);
            EXPECT_EQ(f.window->getActualWidth(), 320);
        }
    }
}

// ---- Frame-rate cap ----

TEST(KWindowD3D9, OnlyASignChangeOfTheFrameRateCapResetsTheDevice) {
    D3DWindowFixture f(9);
    ASSERT_TRUE(f.open());
    struct Step {
        int cap;
        int resets;        // resets so far
        uint32_t interval; // the presentation interval the parameters hold
    };
    // The steps build on each other and on the window's first state, interval one. A cap of 60
    // changes nothing, -1 switches to immediate with the first reset, -5 is negative as well and
    // needs none, 0 switches back with the second, and 30 stays on that side.
    const Step steps[] = {
        {60, 0, d3d::kPresentIntervalOne},        {-1, 1, d3d::kPresentIntervalImmediate},
        {-5, 1, d3d::kPresentIntervalImmediate},  {0, 2, d3d::kPresentIntervalOne},
        {30, 2, d3d::kPresentIntervalOne},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.cap);
        f.window->setMaxFrameRate(s.cap);
        EXPECT_EQ(f.control().resetsAttempted, s.resets);
        EXPECT_EQ(f.window->getPresentParameters().presentationInterval, s.interval);
        EXPECT_FALSE(f.window->isDeviceNotReady());
        EXPECT_TRUE(f.window->isInScene());
    }
    // The last step left the cap at 30, so -1 changes the sign again and needs a Reset, which is
    // the one that fails.
    f.control().resetFailures = 1;
    f.window->setMaxFrameRate(-1);
    EXPECT_TRUE(f.log.contains("D3D9: Reset returned 0x88760868 for setMaxFrameRate, ERROR"));
    EXPECT_FALSE(f.window->isDeviceNotReady()) << "the steps go on after a failed reset";
}

// ---- Frame timing ----

TEST(KWindowD3D9, FrameTimeAveragesThePresentsSinceTheLastReset) {
    D3DWindowFixture f(9);
    ASSERT_TRUE(f.open());
    // A cap of 0 sets no limit, so the clock moves only by what the test advances and the averages
    // come out exact.
    f.window->setMaxFrameRate(0);
    // With no frame measured yet the window answers the period of 60 frames a second, 1000 / 60,
    // so that callers never divide by zero or see a frame without length.
    EXPECT_DOUBLE_EQ(f.window->getFrameTime(), 16.666666666666668);
    testsupport::FakeClock& clock = f.hooks.clock();
    // The first present records no frame time.
    f.window->flipBackBuffer(false);
    EXPECT_DOUBLE_EQ(f.window->getFrameTime(), 16.666666666666668);
    clock.advance(20);
    f.window->flipBackBuffer(false);
    EXPECT_DOUBLE_EQ(f.window->getFrameTime(), 10.0); // (0 + 20) / 2
    clock.advance(40);
    f.window->flipBackBuffer(false);
    EXPECT_DOUBLE_EQ(f.window->getFrameTime(), 20.0); // (0 + 20 + 40) / 3
    // A long stall counts as 2000 ms at most.
    clock.advance(5000);
    f.window->flipBackBuffer(false);
    EXPECT_DOUBLE_EQ(f.window->getFrameTime(), (0 + 20 + 40 + 2000) / 4.0);

    // Forgets the recorded frames and also the moment of the last present, so a long pause such as
    // loading does not count as a frame.
    f.window->resetFrameTiming();
    EXPECT_DOUBLE_EQ(f.window->getFrameTime(), 16.666666666666668);
    // These 100 are not measured, since the first present after the reset has no earlier one to
    // count from. It enters as 0 and the next as 30: (0 + 30) / 2 = 15.
    clock.advance(100);
    f.window->flipBackBuffer(false);
    clock.advance(30);
    f.window->flipBackBuffer(false);
    EXPECT_DOUBLE_EQ(f.window->getFrameTime(), 15.0) << "the times before the reset are gone";
    EXPECT_TRUE(sleeps().empty()) << "no cap, no limiter";
}

TEST(KWindowD3D9, ACapHoldsFramesToItsPeriodCarryingTheFraction) {
    D3DWindowFixture f(9);
    ASSERT_TRUE(f.open());
    // The period is 1000 / 60, about 16.67, while the clock counts whole milliseconds, so single
    // frames have to alternate between 16 and 17.
    f.window->setMaxFrameRate(60);
    testsupport::FakeClock& clock = f.hooks.clock();
    // Gives the limiter a present to count from before the measured frames begin.
    f.window->flipBackBuffer(false);
    std::vector<int64_t> frames;
    for (int i = 0; i < 6; ++i) {
        const int64_t before = f.window->getFrameTiming().lastPresent();
        // The game's own work takes 2 of each period. The other 14 or 15 have to come from the
        // limiter's waiting, which moves the fake clock on.
        clock.advance(2);
        f.window->flipBackBuffer(false);
        frames.push_back(f.window->getFrameTiming().lastPresent() - before);
    }
    for (int64_t frame : frames)
        EXPECT_TRUE(frame == 16 || frame == 17) << frame;
    // Three periods make exactly 50. Dropping the fraction each time would give 3 x 16 = 48 and
    // rounding it up 3 x 17 = 51, so a sum of 50 shows that the remainder is carried over.
    EXPECT_EQ(frames[0] + frames[1] + frames[2], 50);
    EXPECT_EQ(frames[3] + frames[4] + frames[5], 50);
}

// The whole back buffer as the device holds it, rows from the top, 0x00RRGGBB words.
std::vector<uint32_t> readWholeBackBuffer(KWindowD3DBase& window) {
    // Stays empty when a step fails, so the callers assert the size before they index into it.
    std::vector<uint32_t> out;
    d3d::Device* device = window.getDevice();
    d3d::Surface* backBuffer = nullptr;
    if (d3d::failed(device->getBackBuffer(0, &backBuffer)) || !backBuffer) return out;
    d3d::SurfaceDesc desc;
    backBuffer->getDesc(&desc);
    d3d::Texture* copy = nullptr;
    d3d::Surface* level = nullptr;
    // The pixels are read through a system-memory copy, since getRenderTargetData needs a target
    // of the same size and format as the back buffer. The chain stops at the first failure, and
    // the releases below are reached either way.
    if (d3d::succeeded(device->createTexture(desc.width, desc.height, 1, 0, desc.format, d3d::kPoolSystemMemory, &copy)) &&
        d3d::succeeded(copy->getSurfaceLevel(0, &level)) && d3d::succeeded(device->getRenderTargetData(backBuffer, level))) {
        d3d::LockedRect locked;
        if (d3d::succeeded(copy->lockRect(0, &locked, nullptr, d3d::kLockReadOnly)) &&
            d3d::bytesPerPixel(desc.format) == 4) {
            for (unsigned y = 0; y < desc.height; ++y)
                for (unsigned x = 0; x < desc.width; ++x) {
                    uint32_t v;
                    // Rows are stepped by the pitch, which may be larger than width x 4. memcpy
                    // reads the word without assuming anything about alignment.
                    std::memcpy(&v, static_cast<const uint8_t*>(locked.bits) + y * unsigned(locked.pitch) + x * 4, 4);
                    // Drops the top byte, which carries no colour, so that white compares as
                    // 0xFFFFFF whatever the device left there.
                    out.push_back(v & 0xFFFFFF);
                }
            copy->unlockRect(0);
        }
    }
    // The surface level belongs to the copy, so it is released before its texture.
    d3d::releaseAndClear(level);
    d3d::releaseAndClear(copy);
    d3d::releaseAndClear(backBuffer);
    return out;
}

TEST(KWindowD3D9, LetterboxedFullScreenPresentsBarsAndMapsThePointerIntoTheGame) {
    D3DWindowFixture f(9);
    // Made by hand because aspect correction has to be set before createGameWindow works out the
    // game area.
    f.window.reset(static_cast<KWindowD3DBase*>(createKWindow(K_RENDERER_D3D9)));
    f.window->setAspectCorrection(true);
    const int dw = f.window->getDesktopWidth(), dh = f.window->getDesktopHeight();
    // The offsets and pixel positions below hold for this desktop size alone, so another size
    // skips the test.
    if (dw != 1024 || dh != 768) GTEST_SKIP() << "desktop is " << dw << "x" << dh << ", not the offscreen 1024x768";
    // The width limits the scale: 1024 / 640 = 1.6, against 768 / 400 = 1.92. The game becomes
    // 1024 x 640, and the 128 rows left over make two bars of 64.
    ASSERT_TRUE(f.window->createGameWindow(640, 400, 32, false, "letterbox"));
    EXPECT_TRUE(f.log.contains("D3D9: desktop dimensions are 1024x768: narrow"));
    EXPECT_TRUE(f.log.contains("D3D9: switched to fullscreen mode, 1024x768x32"));
    EXPECT_EQ(f.window->getOffsetY(), 64);
    EXPECT_EQ(f.window->getActualHeight(), 640);
    // The back buffer covers the whole desktop and not just the game area; otherwise there would
    // be no bars to draw.
    EXPECT_EQ(f.window->getPresentParameters().backBufferHeight, 768u);
    // The game area is the viewport the game draws in.
    const d3d::Viewport v = f.window->getGameViewport();
    EXPECT_EQ(v.y, 64u);
    EXPECT_EQ(v.width, 1024u);
    EXPECT_EQ(v.height, 640u);

    // White everywhere, then the present covers what lies outside the game area.
    d3d::Viewport whole;
    whole.width = 1024;
    whole.height = 768;
    // A clear is confined to the current viewport, so the viewport has to be widened first or the
    // bars' area would stay as it was.
    f.window->getDevice()->setViewport(whole);
    f.window->getDevice()->clear(d3d::kClearTarget, 0xFFFFFFFF, 1, 0);
    f.window->flipBackBuffer(false);
    const std::vector<uint32_t> frame = readWholeBackBuffer(*f.window);
    ASSERT_EQ(frame.size(), size_t(1024 * 768));
    // The index is row x 1024 + column. The game covers rows 64 to 703, so the checks sit on
    // either side of row 64 and at row 704, where the lower bar starts.
    EXPECT_EQ(frame[10 * 1024 + 512], 0u) << "bar above";
    EXPECT_EQ(frame[63 * 1024 + 512], 0u) << "last row of the bar above";
    EXPECT_EQ(frame[64 * 1024 + 512], 0xFFFFFFu) << "first game row";
    EXPECT_EQ(frame[384 * 1024 + 5], 0xFFFFFFu) << "game area";
    EXPECT_EQ(frame[701 * 1024 + 512], 0xFFFFFFu) << "the game's last rows";
    EXPECT_EQ(frame[704 * 1024 + 512], 0u) << "first row of the bar below";
    EXPECT_EQ(frame[760 * 1024 + 512], 0u) << "bar below";

    // The pointer maps from the screen into game coordinates.
    int ox = -1, oy = -1;
    float scale = 0;
    // A screen position becomes a game position by subtracting the offset and multiplying by the
    // scale: the screen's middle row 384 gives (384 - 64) x 0.625 = 200, the middle of 400.
    KInput::getMouseTransform(&ox, &oy, &scale);
    EXPECT_EQ(ox, 0);
    EXPECT_EQ(oy, 64);
    EXPECT_FLOAT_EQ(scale, 400.0f / 640.0f);

    // A dialog leaves full screen, and the next frame brings it back.
    f.window->leaveFullScreenForDialog();
    EXPECT_FALSE(f.window->isFullScreen());
    EXPECT_EQ(f.window->getActualHeight(), 400);
    f.window->flipBackBuffer(false);
    EXPECT_TRUE(f.window->isFullScreen());
    EXPECT_EQ(f.window->getActualHeight(), 640);
}

TEST(KWindowD3D9, PillarBoxesAndTheScreenFadeCoverTheirParts) {
    D3DWindowFixture f(9);
    f.window.reset(static_cast<KWindowD3DBase*>(createKWindow(K_RENDERER_D3D9)));
    f.window->setAspectCorrection(true);
    const int dw = f.window->getDesktopWidth(), dh = f.window->getDesktopHeight();
    if (dw != 1024 || dh != 768) GTEST_SKIP() << "desktop is " << dw << "x" << dh << ", not the offscreen 1024x768";
    // A square game on a 4:3 desktop: scale 1.2, 768 x 768 in the middle, pillars of 128.
    ASSERT_TRUE(f.window->createGameWindow(640, 640, 32, false, "pillars"));
    // The desktop is wider in proportion than the square game, so the space left over lies at the
    // sides: (1024 - 768) / 2 = 128 each.
    EXPECT_TRUE(f.window->isWidescreen());
    EXPECT_EQ(f.window->getOffsetX(), 128);
    EXPECT_EQ(f.window->getActualWidth(), 768);

    // Used before each present, since bars and fade can only be told apart from the game area when
    // everything was white beforehand.
    auto whiteFrame = [&] {
        d3d::Viewport whole;
        whole.width = 1024;
        whole.height = 768;
        f.window->getDevice()->setViewport(whole);
        f.window->getDevice()->clear(d3d::kClearTarget, 0xFFFFFFFF, 1, 0);
    };
    whiteFrame();
    f.window->flipBackBuffer(false);
    std::vector<uint32_t> frame = readWholeBackBuffer(*f.window);
    ASSERT_EQ(frame.size(), size_t(1024 * 768));
    // The start of the middle row; adding a column gives the pixel. The game covers columns 128 to
    // 895, so the right pillar starts at 896.
    const int row = 384 * 1024;
    EXPECT_EQ(frame[row + 5], 0u) << "left pillar";
    EXPECT_EQ(frame[row + 127], 0u) << "last column of the left pillar";
    EXPECT_EQ(frame[row + 128], 0xFFFFFFu) << "first game column";
    EXPECT_EQ(frame[row + 893], 0xFFFFFFu) << "the game's last columns";
    EXPECT_EQ(frame[row + 896], 0u) << "first column of the right pillar";
    EXPECT_EQ(frame[row + 1020], 0u) << "right pillar";
    // The game fills the full height of 768, so this row near the top belongs to the game.
    EXPECT_EQ(frame[5 * 1024 + 512], 0xFFFFFFu) << "no bar above";

    // A fade of 0.25 lays black at alpha 0.75 over the game area, not beyond.
    f.window->setScreenFade(0.25f);
    whiteFrame();
    f.window->flipBackBuffer(false);
    frame = readWholeBackBuffer(*f.window);
    ASSERT_EQ(frame.size(), size_t(1024 * 768));
    // A quarter of the white remains: 255 x 0.25 is about 64. The margin of 2 leaves room for
    // rounding in the blend.
    EXPECT_NEAR(int(frame[row + 512] & 0xFF), 64, 2);
    EXPECT_EQ(frame[row + 5], 0u);
}

// ---- The 2D view ----

TEST(KWindowD3D9, TheWorldViewTurnsAndZoomsTheGameAboutTheScreenCentre) {
    D3DWindowFixture f(9);
    ASSERT_TRUE(f.open(64, 64));
    struct Point {
        int x, y;
        // Whether the pixel should be red, which means the filled quarter has been moved onto it.
        bool covered;
    };
    struct Case {
        const char* name;
        float angle, zoom;
        std::vector<Point> points;
    };
    // The game's top-left quarter filled red under each view.
    const Case cases[] = {
        {"plain", 0, 1, {{8, 8, true}, {31, 31, true}, {33, 33, false}, {40, 8, false}, {8, 40, false}}},
        {"half size", 0, 0.5f, {{8, 8, false}, {20, 20, true}, {30, 30, true}, {40, 40, false}}},
        {"double size", 0, 2, {{8, 8, true}, {2, 2, true}, {40, 40, false}, {40, 8, false}}},
        {"half turn", 180, 1, {{8, 8, false}, {56, 56, true}, {40, 40, true}, {56, 8, false}}},
        {"quarter turn", 90, 1, {{8, 56, true}, {8, 8, false}, {56, 56, false}, {56, 8, false}}},
    };
    // Under half size a game coordinate x lands at 32 + (x - 32) x 0.5, so the quarter from 0 to
    // 32 covers 16 to 32: (20, 20) is red and (8, 8) is not. Double size stretches it to -32 to
    // 32, a half turn moves it to the bottom right and a quarter turn to the bottom left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.window->setClearColor(0, 0, 0, 1);
        // The first call clears the frame under the plain view, which removes the previous case's
        // red. The second sets the view under test without clearing.
        f.window->setWorldView(0, 0, 0, 1, true);
        f.window->setWorldView(0, 0, c.angle, c.zoom, false);
        KGraphicD3D9::fillColorRect(0, 0, 32, 32, 1, 0, 0, 1);
        KImage image;
        ASSERT_TRUE(f.window->getBackBufferAsImage(64, 64, &image));
        for (const Point& p : c.points) {
            // Pixels are stored row by row, 64 to a row, with red in the lowest byte. The
            // threshold of 128 tells red from black without asking for exact values.
            const uint32_t pixel = image.getPixels()[p.y * 64 + p.x];
            EXPECT_EQ((pixel & 0xFF) > 128, p.covered) << p.x << "," << p.y << " is " << std::hex << pixel;
        }
    }
    f.window->resetWorldView();
}

TEST(KWindowD3D9, DrawingInsideAClipRectangleStaysWhereTheGameDrewIt) {
    // Both back ends must agree, so the same drawing runs on a new window of each version.
    for (int version : {9, 8}) {
        SCOPED_TRACE(version);
        D3DWindowFixture f(version);
        ASSERT_TRUE(f.open(64, 64));
        f.window->setClearColor(0, 0, 0, 1);
        f.window->setWorldView(0, 0, 0, 1, true);
        // The rectangle covers x from 16 to 47 and y from 8 to 39: the right and bottom edges, 48
        // and 40, lie outside it, as the checks on both sides show.
        f.window->setClipRect(true, 16, 8, 48, 40, false);
        auto fill = version == 9 ? &KGraphicD3D9::fillColorRect : &KGraphicD3D::fillColorRect;
        // The whole game in red: only the clip's area takes it.
        fill(0, 0, 64, 64, 1, 0, 0, 1);
        // A small square at the game's (20, 12): inside the clip, at its own place.
        fill(20, 12, 24, 16, 0, 1, 0, 1);
        // The clip has to be off before the next square, which lies below it and would otherwise
        // not appear.
        f.window->setClipRect(false, 0, 0, 0, 0, false);
        fill(40, 50, 44, 54, 0, 0, 1, 1);
        KImage image;
        ASSERT_TRUE(f.window->getBackBufferAsImage(64, 64, &image));
        // Colours come out as 0xBBGGRR, so the red fill reads as 0x0000FF and the blue square as
        // 0xFF0000.
        auto at = [&](int x, int y) { return image.getPixels()[y * 64 + x] & 0xFFFFFF; };
        EXPECT_EQ(at(8, 8), 0x000000u) << "outside the clip";
        EXPECT_EQ(at(15, 20), 0x000000u) << "just left of the clip";
        EXPECT_EQ(at(16, 8), 0x0000FFu) << "the clip's first pixel";
        EXPECT_EQ(at(47, 39), 0x0000FFu) << "the clip's last pixel";
        EXPECT_EQ(at(48, 39), 0x000000u) << "just right of the clip";
        EXPECT_EQ(at(30, 40), 0x000000u) << "just below the clip";
        EXPECT_EQ(at(19, 13), 0x0000FFu);
        // The clip cuts the drawing but does not move it. If its corner were added as an offset,
        // the square would start at (36, 20) instead of (20, 12).
        EXPECT_EQ(at(20, 12), 0x00FF00u) << "the square's first pixel";
        EXPECT_EQ(at(23, 15), 0x00FF00u) << "the square's last pixel";
        EXPECT_EQ(at(24, 16), 0x0000FFu);
        EXPECT_EQ(at(42, 52), 0xFF0000u) << "after the clip the whole view draws again";
    }
}

// ---- Messages ----

TEST(KWindowD3D9, MessagesBecomeEventsWithCharactersTwiceAndDoubleClicksAsPresses) {
    D3DWindowFixture f(9);
    ASSERT_TRUE(f.open());
    f.window->setEventCallback(recordEvent);
    namespace msg = platform::msg;
    struct Case {
        uint32_t message;
        uint32_t wParam;
        // The expected event types in the order of delivery; an empty list means that the message
        // makes no event.
        std::vector<int> types;
    };
    const Case cases[] = {
        {msg::kChar, 'a', {K_EVENT_CHAR, K_EVENT_UNICHAR}},
        {msg::kChar, 0x263A, {K_EVENT_UNICHAR}},
        {msg::kLButtonDblClk, 0, {K_EVENT_MOUSEDOWN, K_EVENT_DBLCLICK}},
        {msg::kRButtonDown, 0, {K_EVENT_MOUSEDOWN}},
        {msg::kMButtonUp, 0, {K_EVENT_MOUSEUP}},
        {msg::kSetCursor, 1, {}},
    };
    // A character that fits in one byte gives both character events, while 0x263A does not fit and
    // gives only the wide one. A double click is reported as a press first, so a game that handles
    // presses alone does not miss the second click.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The recorded events are shared, so each case starts by clearing them; otherwise it would
        // see its predecessor's events as well.
        events().clear();
        platform::WindowMessage m;
        m.message = c.message;
        m.wParam = c.wParam;
        m.lParam = platform::makeLParam(5, 6);
        // The message goes straight to the window procedure, so the result does not depend on what
        // waits in the event queue.
        f.window->windowProc(m);
        std::vector<int> types;
        for (const KEvent& e : events())
            types.push_back(e.type);
        EXPECT_EQ(types, c.types);
    }
    // The single-byte character carries only its byte.
    events().clear();
    platform::WindowMessage ch;
    ch.message = msg::kChar;
    ch.wParam = 'z';
    ch.lParam = 77;
    f.window->windowProc(ch);
    ASSERT_EQ(events().size(), 2u);
    EXPECT_EQ(events()[0].keyByte, 'z');
    EXPECT_EQ(events()[0].engineKey, 100);
    // The byte event leaves message and lParam at zero, while the wide one below carries both from
    // the original message.
    EXPECT_EQ(events()[0].message, 0u);
    EXPECT_EQ(events()[0].lParam, 0);
    EXPECT_EQ(events()[1].character, uint32_t('z'));
    EXPECT_EQ(events()[1].message, msg::kChar);
    EXPECT_EQ(events()[1].lParam, 77);
    // The double click's press is a full copy with the button.
    events().clear();
    platform::WindowMessage dbl;
    dbl.message = msg::kRButtonDblClk;
    f.window->windowProc(dbl);
    ASSERT_EQ(events().size(), 2u);
    EXPECT_EQ(events()[0].buttonIndex, 2);
    // The press keeps the double-click message it came from; only its event type says that it is a
    // press.
    EXPECT_EQ(events()[0].message, msg::kRButtonDblClk);
    EXPECT_EQ(events()[1].buttonIndex, 2);
}

// The callback is a plain function without a user pointer, so it records into this static list.
// The list lives through the whole run and has to be cleared before use.
std::vector<platform::WindowMessage>& filteredMessages() {
    static std::vector<platform::WindowMessage> messages;
    return messages;
}
// Answering true lets the window go on with the message, so the filter watches without changing
// anything.
bool recordMessage(KWindowHandle, uint32_t message, uint32_t wParam, int32_t lParam) {
    filteredMessages().push_back({0, message, wParam, lParam});
    return true;
}

TEST(KWindowD3D9, ThePumpTurnsAltEnterIntoTheToggleCommandAndACloseIntoQuit) {
    for (int version : {9, 8}) {
        SCOPED_TRACE(version);
        D3DWindowFixture f(version);
        ASSERT_TRUE(f.open());
        filteredMessages().clear();
        f.window->setEventCallback(recordEvent);
        f.window->setWin32Callback(recordMessage);
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = SDL_SCANCODE_RETURN;
        e.key.keysym.sym = SDLK_RETURN;
        e.key.keysym.mod = KMOD_LALT;
        // SDL copies the event into its queue, so the same variable can be altered and pushed
        // again for the K key.
        SDL_PushEvent(&e);
        e.key.keysym.scancode = SDL_SCANCODE_K;
        e.key.keysym.sym = SDLK_k;
        e.key.keysym.mod = KMOD_NONE;
        SDL_PushEvent(&e);
        SDL_Event close{};
        close.type = SDL_WINDOWEVENT;
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        SDL_PushEvent(&close);
        // One call handles the three queued events: Alt+Enter, the K key and the close request.
        f.window->processEvents();
        // The command's low word is 1024 and its high word 1, which is how Windows marks a command
        // that comes from an accelerator key.
        bool toggle = false;
        for (const platform::WindowMessage& m : filteredMessages())
            toggle = toggle || (m.message == platform::msg::kCommand && m.wParam == ((1u << 16) | 1024u));
        EXPECT_TRUE(toggle);
        ASSERT_EQ(events().size(), 1u) << "the command makes no event; the key does";
        EXPECT_EQ(events()[0].type, K_EVENT_KEYDOWN);
        EXPECT_EQ(events()[0].engineKey, K_VK_K);
        EXPECT_TRUE(f.window->isQuitRequested());
        // The close request has already set the flag, so it is cleared to show that terminate sets
        // it by itself.
        f.window->setQuitRequested(false);
        f.window->terminate();
        EXPECT_TRUE(f.window->isQuitRequested());
        // The posted quit comes back through the pump as a close.
        f.window->setQuitRequested(false);
        f.window->processEvents();
        EXPECT_TRUE(f.window->isQuitRequested());
    }
}

// Answering false withholds the message from the event callback, the opposite of recordMessage.
bool refuseEverything(KWindowHandle, uint32_t, uint32_t, int32_t) {
    return false;
}

TEST(KWindowD3D9, APreFilterThatRefusesStopsTheEventButNotTheWindowsOwnHandling) {
    D3DWindowFixture f(9);
    ASSERT_TRUE(f.open());
    f.window->setEventCallback(recordEvent);
    f.window->setWin32Callback(refuseEverything);
    platform::WindowMessage key;
    key.message = platform::msg::kKeyDown;
    key.wParam = platform::vk::kSpace;
    f.window->windowProc(key);
    EXPECT_TRUE(events().empty());
    platform::WindowMessage close;
    close.message = platform::msg::kClose;
    // The refused close makes no event, but the quit flag is still set: a filter cannot keep the
    // player from closing the window.
    f.window->windowProc(close);
    EXPECT_TRUE(events().empty());
    EXPECT_TRUE(f.window->isQuitRequested());
}

// What a second copy of the game does: connects to the first one's socket and asks it to come up.
void askFirstCopyToRaise(const std::string& name) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // The first byte of sun_path stays zero, which on Linux makes this an abstract socket name
    // without a file. The name starts at the second byte and must fit in what remains of the
    // array.
    std::memcpy(addr.sun_path + 1, name.data(), name.size());
    // The length is part of an abstract name: it counts the leading zero and the name's characters
    // and nothing after them. Passing the full structure size would name a different socket.
    const socklen_t len = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&addr), len), 0);
    ASSERT_EQ(write(fd, "raise", 5), 5);
    close(fd);
}

TEST(KWindowD3D9, TheMessagePumpAnswersASecondCopyAndMessageBoxesLeaveFullScreen) {
    // The process id keeps test runs that go on at the same time from meeting on one name.
    const std::string name = "tide-d3d-window-test-" + std::to_string(getpid());
    // False means that no other copy holds the name and this process now owns it; the socket that
    // the helper connects to exists from here on.
    ASSERT_FALSE(platform::SingleInstance::claimOrSignal(name));
    D3DWindowFixture f(9);
    ASSERT_TRUE(f.open(320, 240, false));
    askFirstCopyToRaise(name);
    f.window->processEvents();
    EXPECT_TRUE(f.log.contains("System: another copy of the game was started; this window comes to the front"));
    // Asking also takes the request away, so false here shows that processEvents has already used
    // it up.
    EXPECT_FALSE(platform::SingleInstance::takeRaiseRequest()) << "the pump took the request";
    // The messages are pumped once a frame: a frame that pumped leaves a later request to the next
    // frame's pump; a loop that only presents answers it at the present. The request is looked for
    // once a tenth of a second of presents has passed since the last look.
    testsupport::FakeClock& clock = f.hooks.clock();
    // Moves well past the last look, so the following frame starts with a new look and the times
    // below count from there.
    clock.advance(1000);
    f.window->flipBackBuffer(false);
    f.window->processEvents();
    askFirstCopyToRaise(name);
    clock.advance(100);
    f.window->flipBackBuffer(false);
    // True means that the request was still waiting: the frame before had pumped, so this present
    // left it alone. The call also clears it for the next step.
    EXPECT_TRUE(platform::SingleInstance::takeRaiseRequest()) << "the present pumped again in a frame that pumped";
    askFirstCopyToRaise(name);
    // No pump has run since the last present, and 100 + 40 = 140 have passed since the last look,
    // so this present looks and takes the request.
    clock.advance(40);
    f.window->flipBackBuffer(false);
    EXPECT_FALSE(platform::SingleInstance::takeRaiseRequest()) << "a present-only loop left the request";
    askFirstCopyToRaise(name);
    // Only 100 have passed since that look. That is not yet enough, so the request is still there
    // afterwards.
    clock.advance(100);
    f.window->flipBackBuffer(false);
    EXPECT_TRUE(platform::SingleInstance::takeRaiseRequest())
        << "the present looked within a tenth of a second of presents since the last look";
    platform::SingleInstance::release();

    ASSERT_TRUE(f.window->isFullScreen());
    testsupport::RecordingMessageBoxSink sink;
    // Silent mode is turned off so that the boxes reach the sink, which records them instead of
    // showing them.
    KMiscTools::setSilentMode(false);
    KMiscTools::messageBox("Error", "a box in full screen");
    ASSERT_EQ(sink.boxes.size(), 1u);
    // The window leaves full screen for the box so that the box is not hidden behind it, and the
    // next present restores the mode.
    EXPECT_FALSE(f.window->isFullScreen());
    f.window->flipBackBuffer(false);
    EXPECT_TRUE(f.window->isFullScreen());
    f.window.reset();
    // With the window gone there is no mode to leave, and the box must still be shown.
    KMiscTools::messageBox("Error", "no window");
    EXPECT_EQ(sink.boxes.size(), 2u);
}

// ---- The back buffer ----

TEST(KWindowD3D9, TheClearedFrameReadsBackAndSavesAndAnUnopenableFileFails) {
    D3DWindowFixture f(9);
    ASSERT_TRUE(f.open(64, 48));
    f.window->setClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    // 0.5 x 255 = 127.5 is cut down to 127, which is 0x7F. The bytes are alpha, red, green, blue
    // from the top.
    EXPECT_EQ(f.window->getClearColorArgb(), 0xFFFF7F00u);
    // The last argument asks for the clear; setting the clear colour alone would not change the
    // frame.
    f.window->setWorldView(0, 0, 0, 1, true);
    KImage image;
    ASSERT_TRUE(f.window->getBackBufferAsImage(64, 48, &image));
    ASSERT_EQ(image.getWidth(), 64);
    ASSERT_EQ(image.getHeight(), 48);
    EXPECT_FALSE(image.hasAlpha());
    // The first pixel, one in the middle at row 31 and column 17, and the last one, so a copy that
    // is shifted or cut short shows up.
    for (int i : {0, 31 * 64 + 17, 64 * 48 - 1}) {
        const uint32_t p = image.getPixels()[i];
        EXPECT_EQ(p & 0xFF, 255u);
        // In the image red is the lowest byte and blue the third, the reverse of the clear
        // colour's order. Green may differ by 1 through rounding.
        EXPECT_NEAR(int((p >> 8) & 0xFF), 127, 1);
        EXPECT_EQ((p >> 16) & 0xFF, 0u);
        EXPECT_EQ(p >> 24, 255u);
    }
    // Scaled on request.
    KImage half;
    ASSERT_TRUE(f.window->getBackBufferAsImage(32, 24, &half));
    EXPECT_EQ(half.getWidth(), 32);

    testsupport::TempDir dir;
    const std::string good = dir.file("shot.bmp");
    EXPECT_TRUE(f.window->saveBackBuffer(good.c_str(), K_IMAGE_BMP, 0, 0));
    const std::string bytes = testsupport::TempDir::read(good);
    KImage saved;
    // Decoding the file again proves that a readable bitmap was written, which the return value
    // alone would not show.
    ASSERT_TRUE(KImage::decode(K_IMAGE_BMP, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &saved));
    EXPECT_EQ(saved.getWidth(), 64) << "width and height 0 mean the game size";
    EXPECT_EQ(saved.getHeight(), 48);

    // The folder does not exist, so the file cannot be opened. The back buffer itself is fine, and
    // the failure lies in the writing alone.
    const std::string bad = dir.file("no-such-folder/shot.bmp");
    EXPECT_FALSE(f.window->saveBackBuffer(bad.c_str(), K_IMAGE_BMP, 0, 0));
    EXPECT_TRUE(f.log.contains("D3D9: failed to write '" + bad + "' for saveBackBuffer, ERROR"));
}

TEST(KWindowD3D9, FailedBackBufferCopiesAreLoggedAndNothingIsWritten) {
    D3DWindowFixture f(9);
    ASSERT_TRUE(f.open(64, 48));
    testsupport::TempDir dir;
    const std::string path = dir.file("never.bmp");
    // Set after the window is open, so the failure hits the copy made for saving and not a texture
    // that the window needs for itself.
    f.control().textureFailNext = 1;
    f.control().textureFailCode = d3d::kOutOfVideoMemory;
    EXPECT_FALSE(f.window->saveBackBuffer(path.c_str(), K_IMAGE_BMP, 0, 0));
    EXPECT_TRUE(f.log.contains("D3D9: CreateTexture returned 0x8876017C for getBackBufferAsImage, ERROR"));
    // The pixels are fetched before the file is opened, so a failed copy leaves no empty file
    // behind.
    EXPECT_FALSE(platform::FileSystem::exists(path));
}

} // namespace kwindowd3d9test
