/*
 * Exercises the Direct3D 9 and Direct3D 8 windows side by side, mostly from tables of cases. The
 * arithmetic tests call an unopened window directly. The others open one through a fixture whose
 * control object works in two directions: a test sets failures, capabilities and device states on
 * it, then reads back the recorded device calls, viewports, resets and presents. The capture of
 * log lines and the shared record of sleeps complete the evidence. Order matters throughout, since
 * a fault has to be set before the call that should meet it, and counts are compared with values
 * saved beforehand.
 */
#include "engine/KImage.h"
#include "engine/KWindow.h"
#include "engine/d3d/KPixelShaderD3D.h"
#include "engine/d3d/KPixelShaderD3D9.h"
#include "engine/d3d/KWindowD3D.h"
#include "engine/d3d/KWindowD3D9.h"
#include "platform/d3d/D3DTypes.h"
#include "tests/engine/d3d/KWindowD3DTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The Direct3D 8 window where it differs from the Direct3D 9 one, and what both windows share,
// each case run on both.
namespace kwindowd3d8test {

using namespace kwindowd3dtest;
namespace d3d = platform::d3d;

// ---- Aspect correction (no device needed) ----

struct AspectCase {
    // Shown by SCOPED_TRACE when a check fails, so each row needs a name that tells it from its
    // twin for the other version.
    const char* name;
    int version;
    int gameWidth, gameHeight;
    int desktopWidth, desktopHeight;
    bool fullScreen;
    // The request, as opposed to the corrected field below, which is the outcome. A row can ask
    // for correction and be refused, as the windowed and very wide rows do.
    bool correction;
    // results
    bool widescreen;
    bool corrected;
    // Factor from game size to actual size. It is 1.0 whenever no correction takes place.
    float scale;
    int actualWidth, actualHeight;
    // Width of the bar on one side, half of what the desktop has left over: (1920 - 1440) / 2 =
    // 240 for the wide desktop.
    int offsetX, offsetY;
    int backBufferWidth, backBufferHeight;
    const char* line; // null: none of the desktop lines
};

TEST(KWindowD3DAspect, TheGameAreaFollowsTheDesktopsShapeInBothVersions) {
    // The scale is the smaller of the two desktop to game ratios, so the picture fits both ways.
    // For 1920x1080 these are 1.875 and 1.40625; the second wins and gives 1440x1080 with bars at
    // the sides. For 1280x1024 they are 1.25 and about 1.33; the first wins and gives 1280x960
    // with 32 rows above. A desktop of exactly the game's shape counts as widescreen, with no
    // offsets.
    const AspectCase cases[] = {
        {"wide desktop", 9, 1024, 768, 1920, 1080, true, true, true, true, 1.40625f, 1440, 1080, 240, 0, 1920, 1080,
         "D3D9: desktop dimensions are 1920x1080: widescreen"},
        {"wide desktop, 8", 8, 1024, 768, 1920, 1080, true, true, true, true, 1.40625f, 1440, 1080, 240, 0, 1920, 1080,
         "D3D8: desktop dimensions are 1920x1080: widescreen"},
        {"narrow desktop", 9, 1024, 768, 1280, 1024, true, true, false, true, 1.25f, 1280, 960, 0, 32, 1280, 1024,
         "D3D9: desktop dimensions are 1280x1024: narrow"},
        {"narrow desktop, 8", 8, 1024, 768, 1280, 1024, true, true, false, true, 1.25f, 1280, 960, 0, 32, 1280, 1024,
         "D3D8: desktop dimensions are 1280x1024: narrow"},
        {"very wide desktop", 9, 1024, 768, 2560, 1080, true, true, false, false, 1.0f, 1024, 768, 0, 0, 1024, 768,
         "D3D9: desktop dimensions are 2560x1080: 4:3 screen"},
        {"very wide desktop, 8", 8, 1024, 768, 2560, 1080, true, true, false, false, 1.0f, 1024, 768, 0, 0, 1024, 768,
         "D3D8: desktop dimensions are 2560x1080: 4:3 screen"},
        // Direct3D 9 has no lower bound on the desktop's aspect; Direct3D 8 wants it wider than tall.
        {"portrait desktop", 9, 1024, 768, 1080, 1920, true, true, false, true, 1.0546875f, 1080, 810, 0, 555, 1080,
         1920, "D3D9: desktop dimensions are 1080x1920: narrow"},
        {"portrait desktop, 8", 8, 1024, 768, 1080, 1920, true, true, false, false, 1.0f, 1024, 768, 0, 0, 1024, 768,
         "D3D8: desktop dimensions are 1080x1920: 4:3 screen"},
        {"same shape", 9, 1024, 768, 2048, 1536, true, true, true, true, 2.0f, 2048, 1536, 0, 0, 2048, 1536,
         "D3D9: desktop dimensions are 2048x1536: widescreen"},
        {"windowed ignores correction", 9, 1024, 768, 1920, 1080, false, true, false, false, 1.0f, 1024, 768, 0, 0,
         1024, 768, nullptr},
        {"correction off", 9, 1024, 768, 1920, 1080, true, false, false, false, 1.0f, 1024, 768, 0, 0, 1024, 768,
         "D3D9: actual game window: 1024 x 768"},
    };
    for (const AspectCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each row, so a line logged by an earlier row can't satisfy this one.
        // It is declared before the window and therefore outlives it.
        testsupport::LogCapture log;
        std::unique_ptr<KWindowD3DBase> owner;
        // In and out values: they start at the game's size, and a corrected row must come back
        // with the desktop's size. Rows without correction must end at the game's size.
        int bw = c.gameWidth, bh = c.gameHeight;
        float scale = 0;
        if (c.version == 9) {
            // The raw pointer keeps the concrete type, which setGame, computeAspectCorrection and
            // scale are called on here. The owner takes the window at once and deletes it through
            // the base type at the end of the row.
            auto* w = new FieldWindow<KWindowD3D9>;
            owner.reset(w);
            w->setGame(c.gameWidth, c.gameHeight, c.fullScreen, c.correction);
            w->computeAspectCorrection(c.desktopWidth, c.desktopHeight, &bw, &bh);
            scale = w->scale();
        } else {
            auto* w = new FieldWindow<KWindowD3D>;
            owner.reset(w);
            w->setGame(c.gameWidth, c.gameHeight, c.fullScreen, c.correction);
            w->computeAspectCorrection(c.desktopWidth, c.desktopHeight, &bw, &bh);
            scale = w->scale();
        }
        // From here on the checks are the same for both versions, so they go through the common
        // base.
        KWindowD3DBase& w = *owner;
        EXPECT_EQ(w.isWidescreen(), c.widescreen);
        EXPECT_EQ(w.isAspectCorrected(), c.corrected);
        EXPECT_FLOAT_EQ(scale, c.scale);
        EXPECT_EQ(w.getActualWidth(), c.actualWidth);
        EXPECT_EQ(w.getActualHeight(), c.actualHeight);
        EXPECT_EQ(w.getOffsetX(), c.offsetX);
        EXPECT_EQ(w.getOffsetY(), c.offsetY);
        EXPECT_EQ(bw, c.backBufferWidth);
        EXPECT_EQ(bh, c.backBufferHeight);
        const std::vector<std::string> lines = log.lines();
        if (c.line) {
            EXPECT_TRUE(log.contains(c.line));
        } else {
            EXPECT_TRUE(lines.empty());
        }
        // Built from the expected size and compared in both directions: the line has to appear
        // when correction applies and has to be absent when it doesn't.
        const std::string enabling = std::string(c.version == 9 ? "D3D9" : "D3D8") +
                                     ": enabling 4:3 aspect correction, actual game window resized to " +
                                     std::to_string(c.actualWidth) + "x" + std::to_string(c.actualHeight);
        EXPECT_EQ(log.contains(enabling), c.corrected);
    }
}

// ---- Clear colour (no device needed) ----

TEST(KWindowD3DClearColor, ChannelsAreTruncatedAndCutToEightBits) {
    // The expected value packs alpha in the top byte, then red, green and blue, although the call
    // takes alpha last.
    struct Case {
        float r, g, b, a;
        uint32_t argb;
    };
    // Each channel is multiplied by 255, truncated toward zero and cut to its low eight bits, with
    // no clamping. So 0.5 gives 127.5 and 0x7F; 1.5 gives 382, or 0x17E, and leaves 0x7E; -0.1
    // gives -25, which wraps to 231, or 0xE7. Rounding or clamping would break these rows.
    const Case cases[] = {
        {1, 0, 0, 1, 0xFFFF0000u},       {0, 1, 0, 0, 0x0000FF00u},     {0, 0, 1, 0.5f, 0x7F0000FFu},
        {0.5f, 0.25f, 1, 0, 0x007F3FFFu}, {0.999f, 0, 0, 0, 0x00FE0000u}, {1.5f, 0, 0, 0, 0x007E0000u},
        {-0.1f, 0, 0, 0, 0x00E70000u},
    };
    KWindowD3D9 d3d9;
    KWindowD3D d3d8;
    // The casts give both pointers one type, which the braced list needs before the loop can
    // deduce what it iterates over.
    for (KWindowD3DBase* w : {static_cast<KWindowD3DBase*>(&d3d9), static_cast<KWindowD3DBase*>(&d3d8)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << w->logPrefix() << " " << c.r << " " << c.g << " " << c.b << " " << c.a);
            w->setClearColor(c.r, c.g, c.b, c.a);
            EXPECT_EQ(w->getClearColorArgb(), c.argb);
        }
    }
}

// Neither window is opened here, so every getter has to answer without a device or a window handle
// behind it.
TEST(KWindowD3DClosed, AClosedWindowAnswersItsDefaults) {
    KWindowD3D9 d3d9;
    KWindowD3D d3d8;
    for (KWindowD3DBase* w : {static_cast<KWindowD3DBase*>(&d3d9), static_cast<KWindowD3DBase*>(&d3d8)}) {
        SCOPED_TRACE(w->logPrefix());
        // 1000 / 60 milliseconds, the length of a frame at 60 Hz.
        EXPECT_DOUBLE_EQ(w->getFrameTime(), 16.666666666666668);
        EXPECT_EQ(w->getDevice(), nullptr);
        EXPECT_EQ(w->getWindowHandle(), nullptr);
        EXPECT_TRUE(w->isHardwareAccelerated());
        EXPECT_DOUBLE_EQ(w->getPixelScale(), 1.0);
        // Filled with a visible character so that the terminator found afterwards must have been
        // written by the call.
        char name[4] = {'x', 'x', 'x', 'x'};
        w->getAdapterName(name, 4);
        EXPECT_EQ(name[0], '\0');
        // Nothing to present, nothing to toggle: no crash, and the toggle still answers true.
        w->flipBackBuffer(false);
        EXPECT_TRUE(w->toggleFullScreen(true));
    }
}

// ---- Clip rectangle and alpha test, on both versions ----

TEST(KWindowD3DClip, TheClipRectangleBecomesTheViewportClampedToTheView) {
    struct Case {
        float x1, y1, x2, y2;
        d3d::Viewport viewport;
    };
    // Corners are truncated to whole pixels first and subtracted afterwards: 10.9 to 11.2 becomes
    // 10 to 11, one pixel wide, where truncating the difference of 0.3 would give none. Corners
    // outside the 320x240 view are pulled to its edge. When the second corner lies before the
    // first, the size is 0 and the origin stays at the first corner.
    const Case cases[] = {
        {10, 20, 110, 220, {10, 20, 100, 200, 0, 1}},
        {-5, -7, 400, 300, {0, 0, 320, 240, 0, 1}},
        {10.9f, 20.5f, 11.2f, 21.9f, {10, 20, 1, 1, 0, 1}},
        {200, 100, 100, 50, {200, 100, 0, 0, 0, 1}},
    };
    for (int version : {9, 8}) {
        // A new fixture per version, so the recorded viewports start afresh. A failed open ends
        // the whole test, including the version still to come.
        D3DWindowFixture f(version);
        ASSERT_TRUE(f.open(320, 240));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << version << ": " << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2);
            f.window->setClipRect(true, c.x1, c.y1, c.x2, c.y2, false);
            EXPECT_TRUE(f.window->isClipActive());
            // A reference into the recorded list, so it is read before the next setClipRect, which
            // adds an entry and may move the storage.
            const d3d::Viewport& v = f.control().viewports.back();
            EXPECT_EQ(v.x, c.viewport.x);
            EXPECT_EQ(v.y, c.viewport.y);
            EXPECT_EQ(v.width, c.viewport.width);
            EXPECT_EQ(v.height, c.viewport.height);
            // Switching the clip off sets another viewport instead of only clearing the flag, and
            // the zero coordinates don't shape it.
            f.window->setClipRect(false, 0, 0, 0, 0, false);
            EXPECT_FALSE(f.window->isClipActive());
            EXPECT_EQ(f.control().viewports.back().width, 320u) << "the game area again";
            EXPECT_EQ(f.control().viewports.back().height, 240u);
        }
        // A lost device takes no clip.
        const size_t before = f.control().viewports.size();
        // The flag alone is enough to make setClipRect do nothing: no viewport is recorded and the
        // clip isn't marked active. It is cleared again below because the next step needs a
        // working clip.
        f.window->setDeviceNotReady(true);
        f.window->setClipRect(true, 1, 1, 2, 2, false);
        EXPECT_EQ(f.control().viewports.size(), before);
        EXPECT_FALSE(f.window->isClipActive());
        f.window->setDeviceNotReady(false);
        // The present ends a clip left open.
        f.window->setClipRect(true, 1, 1, 2, 2, false);
        f.window->flipBackBuffer(false);
        EXPECT_FALSE(f.window->isClipActive());
    }
}

// Without the capability a request to switch the test on is dropped, so the state reads off. With
// it, the state has to survive the change to full screen. Both versions run with and without the
// capability.
TEST(KWindowD3DAlphaTest, OnlyADeviceThatComparesAlphaTakesTheTestAndASwitchKeepsIt) {
    for (int version : {9, 8}) {
        for (bool compares : {true, false}) {
            SCOPED_TRACE(testing::Message() << version << (compares ? " compares" : " does not compare"));
            D3DWindowFixture f(version);
            // Set before the window opens, so the device lacks the comparison from the start.
            if (!compares) f.control().alphaCompareCaps = 0u;
            ASSERT_TRUE(f.open());
            f.window->setAlphaTest(true, 128);
            EXPECT_EQ(f.window->isAlphaTestOn(), compares);
            EXPECT_TRUE(f.window->toggleFullScreen(true));
            EXPECT_EQ(f.window->isAlphaTestOn(), compares);
            f.window->setAlphaTest(false, 0);
            EXPECT_FALSE(f.window->isAlphaTestOn());
        }
    }
}

// ---- Creation on both versions ----

struct DeviceCase {
    const char* name;
    int version;
    // Refuses hardware processing only, so a software attempt can still succeed. The failures
    // count below instead fails that many createDevice calls, whichever kind they are.
    bool failHardware;
    int failures;
    // Reports no hardware vertex processing at all, which makes the window skip the hardware
    // attempt.
    bool noVertexCaps;
    bool opens;
    std::vector<uint32_t> behaviours; // of the createDevice calls, in order
    const char* line;
};

TEST(KWindowD3DCreation, AFailedHardwareDeviceIsTriedOnceMoreWithSoftwareProcessing) {
    const uint32_t hw = d3d::kCreateHardwareVertexProcessing, sw = d3d::kCreateSoftwareVertexProcessing;
    // The first attempt follows the capabilities, and only a failed hardware attempt leads to a
    // second. Two failures therefore exhaust the hardware and software tries, while one failure is
    // final when the capabilities already forced software. The Direct3D 8 failure line also names
    // the pixel format.
    const DeviceCase cases[] = {
        {"hardware", 9, false, 0, false, true, {hw}, "D3D9: display adapter uses hardware vertex processing"},
        {"software retry", 9, true, 0, false, true, {hw, sw}, "D3D9: display adapter uses software vertex processing"},
        {"software retry, 8", 8, true, 0, false, true, {hw, sw},
         "D3D8: display adapter uses software vertex processing"},
        {"no vertex caps", 9, false, 0, true, true, {sw}, "D3D9: display adapter uses software vertex processing"},
        {"both fail", 9, false, 2, false, false, {hw, sw}, "D3D9: CreateDevice returned 0x8876086A, ERROR"},
        {"both fail, 8", 8, false, 2, false, false, {hw, sw},
         "D3D8: CreateDevice returned 0x8876086A for pixel format 22, ERROR"},
        {"software only fails", 9, false, 1, true, false, {sw}, "D3D9: CreateDevice returned 0x8876086A, ERROR"},
    };
    for (const DeviceCase& c : cases) {
        SCOPED_TRACE(c.name);
        D3DWindowFixture f(c.version);
        f.control().createDeviceFailsHardware = c.failHardware;
        f.control().createDeviceFailures = c.failures;
        if (c.noVertexCaps) f.control().vertexProcessingCaps = 0u;
        // Fixes the desktop format, on which the format number in the Direct3D 8 failure line
        // depends.
        f.control().displayMode = d3d::DisplayMode{1024, 768, 60, d3d::kX8R8G8B8};
        EXPECT_EQ(f.open(), c.opens);
        std::vector<uint32_t> behaviours;
        for (const auto& call : f.control().createDeviceCalls)
            behaviours.push_back(call.behaviourFlags);
        EXPECT_EQ(behaviours, c.behaviours);
        EXPECT_TRUE(f.log.contains(c.line));
        // A failed open must still clean up after itself and leave no device behind.
        if (!c.opens) {
            EXPECT_TRUE(f.log.contains(std::string(f.prefix()) + "cleaned up"));
            EXPECT_EQ(f.control().devicesAlive, 0);
        }
    }
}

// Each window class keeps its own current window: opening this one leaves the Direct3D 9 pointer
// null, and destroying it sets its own back to null. The present parameters checked here are the
// windowed ones; full screen uses others.
TEST(KWindowD3D8, OpensWithALockableBackBufferAndItsOwnVersion) {
    D3DWindowFixture f(8);
    ASSERT_TRUE(f.open(320, 240));
    EXPECT_EQ(KWindowD3D::getCurrent(), f.window.get());
    EXPECT_EQ(KWindowD3D9::getCurrent(), nullptr);
    EXPECT_EQ(f.control().sdkVersions, std::vector<unsigned>{220});
    EXPECT_EQ(f.control().opened, std::vector<std::string>{"d3d8.dll"});
    const d3d::PresentParameters& p = f.window->getPresentParameters();
    EXPECT_EQ(p.flags, d3d::kPresentFlagLockableBackBuffer);
    EXPECT_EQ(p.swapEffect, d3d::kSwapDiscard) << "windowed";
    EXPECT_EQ(p.presentationInterval, d3d::kPresentIntervalDefault);
    EXPECT_TRUE(f.log.contains("D3D8: game window successfully created, actual size is 320x240"));
    f.window.reset();
    EXPECT_EQ(KWindowD3D::getCurrent(), nullptr);
    EXPECT_TRUE(f.log.contains("D3D8: cleaned up"));
}

// ---- Present ----

TEST(KWindowD3D8, ALostDeviceCostsNothingAndANotResetOneIsRestored) {
    D3DWindowFixture f(8);
    // The raw pointer is kept to read the minimise counter later, which the fixture's window
    // pointer doesn't offer.
    auto* counting = new MinimizeCounter<KWindowD3D>;
    ASSERT_TRUE(f.openWindow(counting));
    const int presentsBefore = f.control().presents;
    // Consumed one per present: six lost answers for the loop below, then the one that allows a
    // reset for the seventh call.
    f.control().cooperativeLevels = {d3d::kDeviceLost, d3d::kDeviceLost, d3d::kDeviceLost, d3d::kDeviceLost,
                                     d3d::kDeviceLost, d3d::kDeviceLost, d3d::kDeviceNotReset};
    for (int i = 0; i < 6; ++i) {
        f.window->flipBackBuffer(false);
        EXPECT_TRUE(f.window->isDeviceNotReady());
    }
    EXPECT_TRUE(sleeps().empty()) << "no sleeping";
    EXPECT_EQ(f.window->getLostCount(), 0) << "no counting";
    EXPECT_EQ(counting->minimized, 0) << "no minimising";
    EXPECT_EQ(f.control().presents, presentsBefore);
    EXPECT_EQ(f.log.linesStartingWith("=========").size(), 0u);
    f.window->flipBackBuffer(false);
    EXPECT_TRUE(f.log.contains("D3D8: device lost, resetting"));
    EXPECT_EQ(f.control().resetsSucceeded, 1);
    EXPECT_FALSE(f.window->isDeviceNotReady());
    // The restoring call accounts for three presents, not one, so a check for a single present
    // would fail here.
    EXPECT_EQ(f.control().presents, presentsBefore + 3);
}

// Twelve refused resets mean thirteen attempts with a sleep of 3 between them, twelve in all. The
// waiting line is logged once, not once per refusal, and the wait has no limit that would raise an
// assert.
TEST(KWindowD3D8, ASwitchWaitsForItsResetForAsLongAsItTakes) {
    D3DWindowFixture f(8);
    ASSERT_TRUE(f.open());
    f.control().resetFailures = 12;
    EXPECT_TRUE(f.window->toggleFullScreen(true));
    EXPECT_EQ(f.control().resetsAttempted, 13);
    EXPECT_EQ(sleeps(), std::vector<int>(12, 3));
    EXPECT_TRUE(asserts().empty());
    EXPECT_EQ(countLines(f.log, "D3D8: waiting for device in toggleFullScreen, Reset returned 0x88760868"), 1);
    EXPECT_TRUE(f.window->isFullScreen());
    EXPECT_FALSE(f.window->isDeviceNotReady());
    const d3d::PresentParameters& p = f.control().resetParameters.back();
    EXPECT_FALSE(p.windowed);
    EXPECT_EQ(p.swapEffect, d3d::kSwapCopy);
    EXPECT_EQ(p.presentationInterval, d3d::kPresentIntervalOne);
    // In full screen a negative cap discards and presents at once.
    f.window->setMaxFrameRate(-1);
    // The last entry is fetched afresh because changing the cap resets the device again with new
    // parameters; the reference taken above belongs to the earlier reset.
    EXPECT_EQ(f.control().resetParameters.back().swapEffect, d3d::kSwapDiscard);
    EXPECT_EQ(f.control().resetParameters.back().presentationInterval, d3d::kPresentIntervalImmediate);
}

TEST(KWindowD3D8, WindowedWithoutACapPresentsAtTheDesktopsRefreshRate) {
    D3DWindowFixture f(8);
    ASSERT_TRUE(f.open());
    const int refresh = f.window->getDisplayRefreshRate();
    ASSERT_GT(refresh, 0);
    testsupport::FakeClock& clock = f.hooks.clock();
    // This first present only gives the timing a starting point. Without it the measured span
    // wouldn't begin on a frame.
    f.window->flipBackBuffer(false);
    const int64_t start = f.window->getFrameTiming().lastPresent();
    // The test moves the clock by only 1 ms per frame, so the rest of the second has to come from
    // the window's own waiting. At 60 Hz that is 60 ms from the test and about 940 ms from the
    // waits.
    for (int i = 0; i < refresh; ++i) {
        clock.advance(1);
        f.window->flipBackBuffer(false);
    }
    const int64_t elapsed = f.window->getFrameTiming().lastPresent() - start;
    EXPECT_NEAR(double(elapsed), 1000.0, 1.0) << "one second for as many frames as the display shows";

    // With -1 nothing holds the frames back.
    f.window->setMaxFrameRate(-1);
    // The waits of the capped part are still in the shared record and would fail the check below.
    sleeps().clear();
    for (int i = 0; i < 5; ++i) {
        clock.advance(1);
        f.window->flipBackBuffer(false);
    }
    EXPECT_TRUE(sleeps().empty());
}

TEST(KWindowD3D8, TheLockableBackBufferReadsBackAndAnUnwritableSaveFails) {
    D3DWindowFixture f(8);
    ASSERT_TRUE(f.open(40, 30));
    f.window->setClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    // Called after the clear colour is set, so that the back buffer holds it when the image is
    // read.
    f.window->setWorldView(0, 0, 0, 1, true);
    KImage image;
    ASSERT_TRUE(f.window->getBackBufferAsImage(40, 30, &image));
    ASSERT_EQ(image.getWidth(), 40);
    // First and last pixel, so a read that stops short or loses its row stride shows up.
    for (int i : {0, 40 * 30 - 1})
        EXPECT_EQ(image.getPixels()[i], KImage::makePixel(0, 0, 255, 255));
    EXPECT_EQ(f.control().textures.size(), 0u) << "no system-memory copy";

    testsupport::TempDir dir;
    // The subdirectory is never created, so the file can't be opened for writing.
    const std::string bad = dir.file("missing/shot.bmp");
    EXPECT_FALSE(f.window->saveBackBuffer(bad.c_str(), K_IMAGE_BMP, 0, 0));
    EXPECT_TRUE(f.log.contains("D3D8: failed to write '" + bad + "' for saveBackBuffer, ERROR"));
    const std::string good = dir.file("shot.bmp");
    // The last two arguments set the size of the saved image: the 40x30 back buffer is written as
    // 20x15, confirmed by decoding the file again.
    EXPECT_TRUE(f.window->saveBackBuffer(good.c_str(), K_IMAGE_BMP, 20, 15));
    const std::string bytes = testsupport::TempDir::read(good);
    KImage saved;
    ASSERT_TRUE(KImage::decode(K_IMAGE_BMP, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &saved));
    EXPECT_EQ(saved.getWidth(), 20);
    EXPECT_EQ(saved.getHeight(), 15);
}

// The focus as the test sets it (the offscreen driver keeps every visible window in front).
template <class Window> class FocusSwitch : public MinimizeCounter<Window> {
public:
    bool hasFocus() override { return focus; }
    // Starts true so the window opens and enters full screen as the one in front.
    bool focus = true;
};

// One window goes through three stages: focus lost, focus regained, and focus lost while quitting.
// The reset count is measured from one saved value throughout, so the stages depend on their
// order.
TEST(KWindowD3D8, AFullScreenWindowInTheBackgroundLetsItsDeviceGoAndComesBackInFront) {
    D3DWindowFixture f(8);
    auto* window = new FocusSwitch<KWindowD3D>;
    ASSERT_TRUE(f.openWindow(window));
    ASSERT_TRUE(window->toggleFullScreen(true));
    // Declared after the fixture, so it is destroyed before the window. Its one vertex buffer
    // shows whether batches release and recreate their device resources around a reset.
    std::unique_ptr<KBatch> batch(createKBatch());
    ASSERT_TRUE(batch->allocateBuffer(64, 0));
    ASSERT_EQ(f.control().vertexBuffersAlive, 1);
    const int resets = f.control().resetsAttempted;

    // Losing the focus costs one reset and one minimise, and leaves the device marked not ready
    // until a later present finds the window in front.
    window->focus = false;
    window->flipBackBuffer(false);
    EXPECT_TRUE(window->isDeviceNotReady());
    EXPECT_EQ(window->minimized, 1);
    EXPECT_EQ(f.control().resetsAttempted, resets + 1);
    EXPECT_EQ(f.control().vertexBuffersAlive, 0) << "the batches let their buffers go";

    // In front again: the next present resets the device and makes everything again.
    window->focus = true;
    const int presents = f.control().presents;
    window->flipBackBuffer(false);
    EXPECT_FALSE(window->isDeviceNotReady());
    EXPECT_TRUE(f.log.contains("D3D8: device lost, resetting"));
    EXPECT_EQ(f.control().resetsAttempted, resets + 2);
    EXPECT_EQ(f.control().vertexBuffersAlive, 1);
    EXPECT_EQ(f.control().presents, presents + 3);

    // A window quitting in the background keeps its device as it is.
    window->setQuitRequested(true);
    window->focus = false;
    window->flipBackBuffer(false);
    EXPECT_EQ(f.control().resetsAttempted, resets + 2);
    EXPECT_EQ(window->minimized, 1);
}

TEST(KWindowD3D8, PixelShadersBindButTakeNoConstantsFromTheWindow) {
    D3DWindowFixture f(8);
    ASSERT_TRUE(f.open());
    static const uint32_t kCode[] = {0xFFFF0101, 0x0000FFFF};
    // Created after the window opens, since the constructor receives only the code and no device.
    KPixelShaderD3D shader(kCode);
    ASSERT_NE(shader.getShaderObject(), nullptr);
    f.window->setPixelShader(&shader);
    EXPECT_NE(f.control().boundPixelShader, nullptr);
    const float value[4] = {1, 2, 3, 4};
    // The call is accepted but nothing reaches the device, unlike on Direct3D 9, where the next
    // test finds the values.
    f.window->setPixelShaderConstant(0, value);
    EXPECT_TRUE(f.control().pixelShaderConstants.empty());
    f.window->setPixelShader(nullptr);
    EXPECT_EQ(f.control().boundPixelShader, nullptr);
}

// A shader that has no device object is ignored when set: the previous binding stays, which
// differs from passing null to unbind.
TEST(KWindowD3D9Shaders, ConstantsReachTheDeviceAndAShaderWithoutObjectKeepsTheBinding) {
    D3DWindowFixture f(9);
    ASSERT_TRUE(f.open());
    static const uint32_t kCode[] = {0xFFFF0101, 0x0000FFFF};
    KPixelShaderD3D9 shader(kCode);
    KPixelShaderD3D9 empty;
    ASSERT_NE(shader.getShaderObject(), nullptr);
    f.window->setPixelShader(&shader);
    const auto* bound = f.control().boundPixelShader;
    EXPECT_NE(bound, nullptr);
    f.window->setPixelShader(&empty);
    EXPECT_EQ(f.control().boundPixelShader, bound);
    const float value[4] = {1, 2, 3, 4};
    f.window->setPixelShaderConstant(3, value);
    // Checked before indexing, because the lookup by key below would insert an empty entry if the
    // register were absent.
    ASSERT_EQ(f.control().pixelShaderConstants.count(3), 1u);
    EXPECT_EQ(f.control().pixelShaderConstants[3], (std::vector<float>{1, 2, 3, 4}));
}

} // namespace kwindowd3d8test
