/*
 * Checks the developer keys, the time scale, the profiler report, the frame counters and the two
 * debug overlays of the application. A subclass records popups, screenshots and buffered-render
 * switches and opens protected state to the tests. Keys go straight to DebugKeyDown, which does
 * nothing outside debug mode, while Control is held through real window events. The overlay tests
 * add a recording graphics context and a test font, then compare the drawing calls as text. Input
 * state, services and frame counters are shared beyond a single test, so they are reset or set
 * explicitly.
 */
#include "app/TideAppBase.h"

#include "core/CommonHelpers.h"
#include "core/FpsCounter.h"
#include "engine/KEvent.h"
#include "framework/AppServices.h"
#include "framework/Graphics.h"
#include "framework/TideFont.h"
#include "tests/support/BitmapFontFixture.h"
#include "tests/support/TempDir.h"
#include "platform/SdlEvents.h"
#include "platform/SdlWindow.h"
#include "tests/support/FakeClock.h"
#include "tests/support/RecordingBackEnd.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The application with its screen services recorded instead of carried out.
class DiagnosticsApp : public Tide::TideAppBase {
public:
    using TideAppBase::FrameCounter;
    std::vector<std::wstring> calls;

    void Popup(const std::wstring& caption, const std::wstring& text) override {
        calls.push_back(L"popup " + caption + L": " + text);
    }
    void TakeScreenshot() override { calls.push_back(L"screenshot"); }
    void EnableBufferedRender() override { calls.push_back(L"buffered on"); }
    void DisableBufferedRender() override { calls.push_back(L"buffered off"); }

    // Puts a recording context and a font of the test's in place of the developer overlay's own.
    void useOverlayTools(Tide::Graphics* graphics, Tide::TideFont* font) {
        // The old pair is deleted before it is replaced, so the new objects must come from new: a
        // second call would delete them in turn.
        delete mDebugGraphics;
        delete mDebugFont;
        mDebugGraphics = graphics;
        mDebugFont = font;
    }
    int overlayMode() const { return mDebugOverlayMode; }
    bool fpsOverlay() const { return mFpsOverlay; }
    bool hasOverlayTools() const { return mDebugFont && mDebugGraphics; }
    int overlayFontWidth(const std::wstring& text) const { return mDebugFont ? mDebugFont->StringWidth(text) : 0; }
    void count(FrameCounter counter) { CountFrame(counter); }
};

// Records what the overlays draw.
class OverlayGraphics : public Tide::Graphics {
public:
    std::vector<std::wstring> calls;
    // Both forms end in one record format, so a test need not know which one the overlay calls.
    void FillRect(const Tide::Rect& r) override { FillRect(r.x, r.y, r.width, r.height); }
    void FillRect(int x, int y, int w, int h) override {
        calls.push_back(Tide::StrFormatW(L"fill %d,%d,%d,%d in %d,%d,%d,%d", x, y, w, h, color.r, color.g,
                                         color.b, color.a));
    }
    int DrawCodedTextWrapped(const Tide::Rect& r, const std::wstring& text, int spacing, int justification,
                             bool draw) override {
        // The rectangle, layout arguments and current colour come before the text, so one
        // comparison covers them all. Nothing is laid out, and the height answered is 0.
        calls.push_back(
            Tide::StrFormatW(L"wrapped %d,%d,%d,%d spacing %d justify %d draw %d in %d,%d,%d,%d: ", r.x, r.y,
                             r.width, r.height, spacing, justification, int(draw), color.r, color.g, color.b,
                             color.a) +
            text);
        return 0;
    }
    int DrawCodedString(const std::wstring& text, int x, int y, int colour) override {
        calls.push_back(Tide::StrFormatW(L"line %d,%d colour %d in %d,%d,%d,%d: ", x, y, colour, color.r,
                                         color.g, color.b, color.a) +
                        text);
        return 0;
    }
};

// Holds the Control key as the window's key events would.
void holdControl(bool down) {
    // The event starts zeroed, and both the scancode and the key symbol are filled in, as a real
    // key press would have them.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = SDL_SCANCODE_LCTRL;
    e.key.keysym.sym = SDLK_LCTRL;
    SDL_PushEvent(&e);
    // Pumping takes the event from the queue, and that is what makes Control count as held; the
    // window messages it yields are not needed.
    std::vector<platform::WindowMessage> messages;
    platform::SdlEvents::pump(messages);
}

class DeveloperKeys : public ::testing::Test {
protected:
    void SetUp() override {
        // The events need the video system, so it starts first, and a failure ends the set-up
        // here.
        ASSERT_TRUE(platform::SdlWindow::startVideo()) << SDL_GetError();
        std::vector<platform::WindowMessage> drain;
        // Events left in the queue are taken out before the key state is cleared; in the other
        // order they could set it again.
        platform::SdlEvents::pump(drain);
        platform::SdlEvents::resetInputState();
        // The overlay positions below are worked out from this size.
        Tide::AppServices::SetSize(800, 600);
    }
    void TearDown() override {
        // The state is cleared even if a test failed while Control was held, so the next test does
        // not start with it down.
        platform::SdlEvents::resetInputState();
        Tide::AppServices::Reset();
        platform::SdlWindow::stopVideo();
    }

    testsupport::RecordingBackEnd backEnd;
    DiagnosticsApp app;
};

} // namespace

TEST_F(DeveloperKeys, NothingOutsideDebugMode) {
    for (int key : {K_VK_F1, K_VK_F2, K_VK_F3, K_VK_F8, K_VK_F11, K_VK_PRIOR})
        EXPECT_FALSE(app.DebugKeyDown(key)) << key;
    // A refused key must leave no trace: no service called, no overlay tools made and the mode
    // still 0.
    EXPECT_TRUE(app.calls.empty());
    EXPECT_FALSE(app.hasOverlayTools());
    EXPECT_EQ(app.overlayMode(), 0);
}

TEST_F(DeveloperKeys, OverlayFontIsASystemFaceThatDrawsText) {
    // The font comes from the system's font folder; where Arial is missing the packaged DejaVu Sans
    // stands in, so the overlays always have readable text.
    app.SetDebugMode(true);
    // F4 has no action of its own, yet the first key in debug mode makes the overlay tools.
    app.DebugKeyDown(K_VK_F4);
    ASSERT_TRUE(app.hasOverlayTools());
    EXPECT_GT(app.overlayFontWidth(L"DrawFPS: 60 Hz"), 0);
}

TEST_F(DeveloperKeys, OverlayKeysCycleAndToggle) {
    app.SetDebugMode(true);
    std::vector<int> modes;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(app.DebugKeyDown(K_VK_F1));
        modes.push_back(app.overlayMode());
    }
    // The mode runs through 0, 1 and 2 and wraps, so the fourth press is back at 1.
    EXPECT_EQ(modes, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_TRUE(app.hasOverlayTools()); // made on the first key

    EXPECT_TRUE(app.DebugKeyDown(K_VK_F3));
    EXPECT_TRUE(app.fpsOverlay());
    EXPECT_TRUE(app.DebugKeyDown(K_VK_F3));
    EXPECT_FALSE(app.fpsOverlay());
    // The direct call flips the same flag as F3.
    app.ToggleFpsOverlay();
    EXPECT_TRUE(app.fpsOverlay());
}

TEST_F(DeveloperKeys, BufferedRenderScreenshotAndOtherKeys) {
    app.SetDebugMode(true);
    // The answer tells whether the key was used up. F8 and F9 are, while F11 takes its screenshot
    // and still answers false.
    EXPECT_TRUE(app.DebugKeyDown(K_VK_F8));
    EXPECT_TRUE(app.DebugKeyDown(K_VK_F9));
    EXPECT_FALSE(app.DebugKeyDown(K_VK_F11)); // the widgets get it too
    // Without Control the page keys take a screenshot as F11 does.
    EXPECT_FALSE(app.DebugKeyDown(K_VK_PRIOR));
    EXPECT_FALSE(app.DebugKeyDown(K_VK_NEXT));
    EXPECT_FALSE(app.DebugKeyDown(K_VK_F4));
    EXPECT_FALSE(app.DebugKeyDown(K_VK_A));
    // The three screenshots come from F11 and the two page keys; F4 and A add nothing.
    EXPECT_EQ(app.calls, (std::vector<std::wstring>{L"buffered on", L"buffered off", L"screenshot",
                                                    L"screenshot", L"screenshot"}));
    // The page keys leave the time scale alone while Control is up.
    EXPECT_EQ(app.GetTimeScale(), 100);
}

TEST_F(DeveloperKeys, ControlWithPageKeysDoublesAndHalvesTheTimeScaleWithinLimits) {
    app.SetDebugMode(true);
    holdControl(true);
    std::vector<int> scales;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(app.DebugKeyDown(K_VK_PRIOR));
        scales.push_back(app.GetTimeScale());
    }
    // Doubling from 100 stops at 800. A press at the limit changes nothing but is still used up.
    EXPECT_EQ(scales, (std::vector<int>{200, 400, 800, 800}));

    // Halving starts from 100 again, and the first press already reaches the lower limit of 50.
    app.SetTimeScale(100);
    scales.clear();
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(app.DebugKeyDown(K_VK_NEXT));
        scales.push_back(app.GetTimeScale());
    }
    EXPECT_EQ(scales, (std::vector<int>{50, 50}));
    holdControl(false);
    // With Control held the page keys take no screenshots.
    EXPECT_TRUE(app.calls.empty());
}

TEST_F(DeveloperKeys, F2StartsTheProfilerAndShowsItsReportWhenStopped) {
    app.SetDebugMode(true);
    EXPECT_TRUE(app.DebugKeyDown(K_VK_F2));
    EXPECT_TRUE(app.calls.empty());
    EXPECT_TRUE(app.DebugKeyDown(K_VK_F2));
    ASSERT_EQ(app.calls.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The time itself varies between runs, so only the text around it is compared.
    EXPECT_EQ(app.calls[0].rfind(L"popup Perf Results: Total Time: ", 0), 0u);
    EXPECT_EQ(app.calls[0].substr(app.calls[0].size() - 4), L" ms\n");
    // A third press starts a new run rather than showing the report again.
    EXPECT_TRUE(app.DebugKeyDown(K_VK_F2));
    EXPECT_EQ(app.calls.size(), 1u);
    EXPECT_TRUE(app.DebugKeyDown(K_VK_F2));
    EXPECT_EQ(app.calls.size(), 2u);
}

TEST_F(DeveloperKeys, LoopCountsGoToTheirOwnCountersOnTheApplicationClock) {
    testsupport::FakeClock clock(1000);
    // The first reading is 0 at clock 1000, so after the advance by 10 the application's time is
    // 10, the sample start expected below.
    app.GetAppTime(); // the smoothed clock starts at 0 on its first reading
    clock.advance(10);
    // The counters are shared by the whole program. They are taken by reference and given fresh
    // values, so counts from earlier tests do not matter.
    Tide::FpsCounter& draw = Tide::DrawFpsCounter();
    Tide::FpsCounter& update = Tide::UpdateFpsCounter();
    draw = Tide::FpsCounter(L"DrawFPS");
    update = Tide::FpsCounter(L"Update  FPS");
    // This is a copy, not a reference, so it can show afterwards that the third counter was not
    // touched.
    const Tide::FpsCounter dirty = Tide::DirtyFpsCounter();
    for (int i = 0; i < 3; ++i)
        app.count(DiagnosticsApp::FrameCounter::Draw);
    app.count(DiagnosticsApp::FrameCounter::Update);
    EXPECT_EQ(draw.sampleStart, 10u);
    EXPECT_EQ(draw.frames, 2); // the first tick only starts the sample
    EXPECT_EQ(update.sampleStart, 10u);
    // One tick only opened the sample, so no frame is counted yet.
    EXPECT_EQ(update.frames, 0);
    EXPECT_EQ(Tide::DirtyFpsCounter().frames, dirty.frames);
    EXPECT_EQ(Tide::DirtyFpsCounter().sampleStart, dirty.sampleStart);
}

namespace {
struct Overlays : DeveloperKeys {
    void SetUp() override {
        // The base set-up starts video and clears the input first; the overlay parts build on it.
        DeveloperKeys::SetUp();
        testsupport::writeBitmapFont(dir, "font");
        const std::string path = dir.file("font.xml");
        font = new Tide::TideFont();
        ASSERT_TRUE(font->Open(std::wstring(path.begin(), path.end())));
        app.SetDebugMode(true);
        // The key changes neither the overlay mode nor the frame counter flag, so both overlays
        // are still off when a test begins.
        app.DebugKeyDown(K_VK_F4); // makes the overlay tools
        graphics = new OverlayGraphics;
        // The application takes over both objects; the fixture keeps its pointers to read the
        // font's measures and the recorded calls.
        app.useOverlayTools(graphics, font);
    }
    testsupport::TempDir dir;
    Tide::TideFont* font = nullptr;
    OverlayGraphics* graphics = nullptr;
};
} // namespace

TEST_F(Overlays, FrameCountersBoxSitsInTheBottomRightCorner) {
    app.DrawFpsOverlay();
    EXPECT_TRUE(graphics->calls.empty()); // off until F3

    // The rates are set by hand, so no frames have to be counted. A rate of 0 is shown as a dash,
    // the others padded to three places.
    Tide::DrawFpsCounter().rate = 60;
    Tide::DirtyFpsCounter().rate = 0;
    Tide::UpdateFpsCounter().rate = 100;
    Tide::UpdateFFpsCounter().rate = 60;
    app.ToggleFpsOverlay();
    app.DrawFpsOverlay();
    const int spacing = font->GetLineSpacing();
    // The box is as wide as this sample line with its trailing spaces, whatever the real rates
    // are, and five line spacings high.
    const int width = font->StringWidth(L"UpdateF FPS:  60 Hz   ");
    ASSERT_GT(spacing, 0);
    // The box ends at the window's edges: its left is 800 less the width, its top 600 less the
    // height.
    const std::wstring box =
        Tide::StrFormatW(L"%d,%d,%d,%d", 800 - width, 600 - 5 * spacing, width, 5 * spacing);
    EXPECT_EQ(graphics->calls,
              (std::vector<std::wstring>{
                  L"fill " + box + L" in 0,0,0,255",
                  L"wrapped " + box +
                      Tide::StrFormatW(L" spacing %d justify -1 draw 1 in 255,255,255,255: ", spacing) +
                      L"DrawFPS:  60 HzDirtyFPS: - Hz\nUpdate  FPS: 100 Hz\nUpdateF FPS:  60 Hz\nx=0, y=0",
              }));
}

TEST_F(Overlays, SystemInformationAtTheBottomOrTheTopByMode) {
    app.DrawDebugOverlay();
    EXPECT_TRUE(graphics->calls.empty()); // mode 0
    const int spacing = font->GetLineSpacing();
    for (int mode : {1, 2}) {
        // The calls of the previous mode are dropped so that the count and the indexes below start
        // at 0.
        graphics->calls.clear();
        app.DebugKeyDown(K_VK_F1);
        ASSERT_EQ(app.overlayMode(), mode);
        app.DrawDebugOverlay();
        // One background and six lines of text.
        ASSERT_EQ(graphics->calls.size(), 7u);
        // Mode 1 ends at the bottom edge of the 600 high window, mode 2 starts at the top.
        const int top = mode == 1 ? 600 - 6 * spacing : 0;
        // The width is left out of the comparison; left, top, height and the half-transparent
        // black are checked.
        EXPECT_EQ(graphics->calls[0].rfind(Tide::StrFormatW(L"fill 0,%d,", top), 0), 0u)
            << graphics->calls[0];
        EXPECT_NE(graphics->calls[0].find(Tide::StrFormatW(L",%d in 0,0,0,128", 6 * spacing)),
                  std::wstring::npos);
        const std::wstring prefix = L"colour -1 in 255,255,255,255: ";
        // Only the beginnings are compared, because the rest, such as the current time, differs
        // from run to run.
        const std::vector<std::wstring> starts = {
            L"^FFFFFF^Game Version: 1.0, Current Time: ",
            L"^FFFF00^ Windowed",
            L"^FFFF00^BackBuffer: 800x600x32  DisplayMode: 0x0 @ 0Hz",
            L"^FF8000^",
            L"^FF00FF^",
            L"^00FF80^Video Memory: [0 Kb] Used / [0 Kb] Availiable",
        };
        for (size_t i = 0; i < starts.size(); ++i) {
            // Line i stands i line spacings below the top, and its record is one further on
            // because the background comes first.
            const std::wstring expected =
                Tide::StrFormatW(L"line 0,%d ", top + int(i) * spacing) + prefix + starts[i];
            EXPECT_EQ(graphics->calls[i + 1].rfind(expected, 0), 0u) << graphics->calls[i + 1];
        }
    }
}
