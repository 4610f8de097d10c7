/*
 * Lets a developer steer and measure the running application. ProcessEvents in the main loop
 * offers key presses to DebugKeyDown first, and that method also creates the font and Graphics
 * both overlays depend on, so neither overlay draws before a key has been pressed in debug mode.
 * The main loop reports its stages through CountFrame, and DrawFpsOverlay prints the resulting
 * counters. Present draws both overlays last, just before the back buffer is flipped.
 */
#include "app/TideAppBase.h"

#include "core/CommonHelpers.h"
#include "core/CrashReport.h"
#include "core/FpsCounter.h"
#include "core/Profiler.h"
#include "engine/KInput.h"
#include "engine/KMiscTools.h"
#include "engine/KWindow.h"
#include "framework/Graphics.h"
#include "framework/TideFont.h"
#include "platform/FileSystem.h"
#include "platform/GamePath.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

// The developer tools of the application: developer keys (active in debug mode, Control+D), the
// frame counters and their overlay, the system-information overlay, the section profiler and the
// crash report hook-up.

namespace Tide {
namespace {

// Limits for mTimeScale, a percentage that RunFrame applies to the elapsed time: 100 is real
// speed, 800 eight times as fast and 50 half speed.
constexpr int kMaxTimeScale = 800;
constexpr int kMinTimeScale = 50;
constexpr int kOverlayPointSize = 8;
constexpr int kDebugOverlayModes = 3;
constexpr int kAdapterNameSize = 256;

// Renderer types as the window factory numbers them.
constexpr int kRendererD3D8 = 0;
constexpr int kRendererOpenGL = 1;
constexpr int kRendererD3D9 = 3;

// Built on first use. Its clock looks the application up at each reading, so it gives 0 rather
// than following a null pointer when there is none.
Profiler& DeveloperProfiler() {
    static Profiler profiler([] {
        TideAppBase* app = TideAppBase::GetApp();
        return app ? unsigned(app->GetAppTime()) : 0u;
    });
    return profiler;
}

// Either Control key counts here, whereas the debug mode toggle in ProcessEvents accepts the right
// one only.
bool ControlHeld() {
    return KInput::isKeyDown(K_VK_L_CONTROL) || KInput::isKeyDown(K_VK_R_CONTROL);
}

// An unlisted type gives an empty string, so the overlay line still prints, with only the window
// mode on it.
const wchar_t* RendererName(int type) {
    switch (type) {
    case kRendererD3D9:
        return L"DX9";
    case kRendererD3D8:
        return L"DX8";
    case kRendererOpenGL:
        return L"OpenGL";
    default:
        return L"";
    }
}

} // namespace

// Returns true when the key is used up; ProcessEvents then keeps it from the widgets. Whichever
// key comes first in debug mode creates the overlay font and Graphics, which later calls reuse.
bool TideAppBase::DebugKeyDown(int key) {
    if (!mDebugMode) return false;
    if (!mDebugFont) {
        // Linux systems seldom carry Arial; the DejaVu Sans the game's packages install stands in.
        std::wstring face = GetFontsFolder() + L"Arial.ttf";
        if (!platform::FileSystem::exists(platform::GamePath::toFileSystem(face)))
            face = GetFontsFolder() + L"truetype/dejavu/DejaVuSans.ttf";
        mDebugFont = new TideFont(face);
        mDebugFont->SetPointSize(kOverlayPointSize);
    }
    if (!mDebugGraphics) {
        mDebugGraphics = new Graphics(nullptr);
        mDebugGraphics->SetFont(mDebugFont);
    }
    switch (key) {
    case K_VK_F1:
        // Steps 0, 1, 2 and back to 0: hidden, at the bottom of the screen, at the top.
        mDebugOverlayMode = (mDebugOverlayMode + 1) % kDebugOverlayModes;
        return true;
    case K_VK_F2:
        // One key does both jobs: the first press starts profiling, the next stops it and pops up
        // the report.
        if (!DeveloperProfiler().IsRunning()) {
            DeveloperProfiler().Start();
        } else {
            DeveloperProfiler().Stop();
            Popup(L"Perf Results", StringToWString(DeveloperProfiler().GetReport()));
        }
        return true;
    case K_VK_F3:
        ToggleFpsOverlay();
        return true;
    case K_VK_F8:
        EnableBufferedRender();
        return true;
    case K_VK_F9:
        DisableBufferedRender();
        return true;
    // Page Down without Control goes on as Page Up, and Page Up without Control as F11: in
    // developer mode both then take a screenshot.
    case K_VK_NEXT:
        if (ControlHeld()) {
            // Halving ends at the lower limit: 200 gives 100, then 50, and a further press leaves
            // 50.
            mTimeScale = std::max(mTimeScale / 2, kMinTimeScale);
            return true;
        }
        [[fallthrough]];
    case K_VK_PRIOR:
        if (ControlHeld()) {
            // Doubling ends at the upper limit: 400 gives 800 and stays there. As both limits lie
            // on the doubling series of 100, real speed can be reached again exactly.
            mTimeScale = std::min(mTimeScale * 2, kMaxTimeScale);
            return true;
        }
        [[fallthrough]];
    case K_VK_F11:
        TakeScreenshot();
        return false; // the widgets see the key too
    default:
        return false;
    }
}

void TideAppBase::ToggleFpsOverlay() {
    mFpsOverlay = !mFpsOverlay;
}

void TideAppBase::DrawFpsOverlay() {
    if (!mFpsOverlay || !mDebugFont || !mDebugGraphics) return;
    const std::wstring updateF = FormatFpsCounter(UpdateFFpsCounter());
    const std::wstring text = FormatFpsCounter(DrawFpsCounter()) + FormatFpsCounter(DirtyFpsCounter()) +
                              L"\n" + FormatFpsCounter(UpdateFpsCounter()) + L"\n" + updateF + L"\n" +
                              StrFormatW(L"x=%i, y=%i", KInput::getMouseX(), KInput::getMouseY());
    // The box fits the bottom right corner and takes its width from the UpdateF line plus three
    // spaces. With a spacing of 12 and a width of 120 on an 800x600 screen it starts at 680, 540.
    const int spacing = mDebugFont->GetLineSpacing();
    const int height = 5 * spacing;
    const int width = mDebugFont->StringWidth(updateF + L"   ");
    const Rect box{mWidth - width, mHeight - height, width, height};
    Graphics& g = *mDebugGraphics;
    g.SetColor(Color{0, 0, 0, 255});
    g.FillRect(box);
    g.SetColor(Color{255, 255, 255, 255});
    g.DrawCodedTextWrapped(box, text, spacing, -1, true);
}

void TideAppBase::DrawDebugOverlay() {
    if ((mDebugOverlayMode != 1 && mDebugOverlayMode != 2) || !mDebugFont || !mDebugGraphics) return;
    const time_t now = time(nullptr);
    std::string when = ctime(&now);
    // ctime ends its text with a newline, which would otherwise end up inside the first overlay
    // line.
    if (!when.empty() && when.back() == '\n') when.pop_back();

    int videoMemory = 0, textureMemory = 0, desktopWidth = 0, desktopHeight = 0, refreshRate = 0;
    // Zeroed so that the name is a valid empty string when there is no window to fill it in.
    char adapter[kAdapterNameSize] = {};
    if (mWindow) {
        videoMemory = mWindow->getVideoMemoryKB();
        textureMemory = mWindow->getTextureMemoryKB();
        desktopWidth = mWindow->getDesktopWidth();
        desktopHeight = mWindow->getDesktopHeight();
        refreshRate = mWindow->getDisplayRefreshRate();
        mWindow->getAdapterName(adapter, kAdapterNameSize);
    }
    const std::vector<std::wstring> lines = {
        StrFormatW(L"^FFFFFF^Game Version: %s, Current Time: %S", mVersion.c_str(), when.c_str()),
        StrFormatW(L"^FFFF00^%s %s", RendererName(mRendererType), mWindowed ? L"Windowed" : L"Fullscreen"),
        StrFormatW(L"^FFFF00^BackBuffer: %dx%dx%d  DisplayMode: %dx%d @ %dHz", mWidth, mHeight, mColorDepth,
                   desktopWidth, desktopHeight, refreshRate),
        StrFormatW(L"^FF8000^%S", adapter),
        StrFormatW(L"^FF00FF^%S", KMiscTools::getOSDescription()),
        StrFormatW(L"^00FF80^Video Memory: [%d Kb] Used / [%d Kb] Availiable", videoMemory - textureMemory,
                   videoMemory),
    };
    Graphics& g = *mDebugGraphics;
    const int spacing = mDebugFont->GetLineSpacing();
    int width = 0;
    for (const std::wstring& line : lines)
        width = std::max(width, mDebugFont->StringWidth(line));
    const int height = int(lines.size()) * spacing;
    // Mode 1 rests the block on the bottom edge: six lines at a spacing of 12 are 72 high, so on a
    // 600 high screen they start at 528. Mode 2 starts at 0.
    const int top = mDebugOverlayMode == 1 ? mHeight - height : 0;
    g.SetColor(Color{0, 0, 0, 128});
    g.FillRect(0, top, width, height);
    g.SetColor(Color{255, 255, 255, 255});
    for (size_t i = 0; i < lines.size(); ++i)
        g.DrawCodedString(lines[i], 0, top + int(i) * spacing, -1);
}

// The counters tick at different rates. Draw ticks once per Present, UpdateF once per UpdateF
// call, Update once per fixed step (so several times or not at all in a frame), and Dirty only
// when DrawScreen returned true.
void TideAppBase::CountFrame(FrameCounter counter) {
    const FpsClock clock = [this] { return unsigned(GetAppTime()); };
    switch (counter) {
    case FrameCounter::Draw:
        TickFpsCounter(DrawFpsCounter(), clock);
        break;
    case FrameCounter::Dirty:
        TickFpsCounter(DirtyFpsCounter(), clock);
        break;
    case FrameCounter::Update:
        TickFpsCounter(UpdateFpsCounter(), clock);
        break;
    case FrameCounter::UpdateF:
        TickFpsCounter(UpdateFFpsCounter(), clock);
        break;
    }
}

// PreLoop calls this before it starts the loading thread, so the hook-up is already made when that
// thread runs.
void TideAppBase::InstallCrashHandlers() {
    InstallCrashReport();
}

} // namespace Tide
