#include "platform/SdlWindow.h"

#include "platform/XConnectionWatch.h"
#include "platform/XServerHold.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {
namespace {
constexpr int kFallbackBitsPerPixel = 32;
constexpr int kFallbackRefreshRate = 60;
// How long a display that refuses the connection is asked again, and the pauses between the asks.
constexpr Uint32 kVideoWaitMs = 4000;
constexpr Uint32 kVideoFirstRetryMs = 25;
constexpr Uint32 kVideoLastRetryMs = 250;
// How long the X server gets to answer the connection held while SDL connects.
constexpr int kServerAnswerMs = 1000;

// Why the last start of the video subsystem failed; empty after one that succeeded.
std::string g_videoFailure;
// A start waited its full time for the display in vain.
bool g_displayGivenUp = false;

DisplayMode toMode(const SDL_DisplayMode& m) {
    DisplayMode mode;
    mode.width = m.w;
    mode.height = m.h;
    // SDL counts the colour bits; Windows counts the bytes of a pixel, so 24-bit colour reads 32.
    mode.bitsPerPixel = SDL_BYTESPERPIXEL(m.format) * 8;
    if (mode.bitsPerPixel == 0) mode.bitsPerPixel = kFallbackBitsPerPixel;
    mode.refreshRate = m.refresh_rate;
    return mode;
}

bool headlessDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

bool builtWith(const char* driver) {
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
        if (SDL_strcasecmp(SDL_GetVideoDriver(i), driver) == 0) return true;
    return false;
}

std::string quoted(const char* text) {
    return std::string("\"") + text + "\"";
}

// The drivers the video start may use, as SDL's driver list takes them, and the displays they
// open, for the message when none does; without a driver, why.
struct VideoDrivers {
    std::string list;
    // The X display the drivers may open (DISPLAY), when the X11 driver is among them.
    const char* x11Display = nullptr;
    std::string displays;
    std::string problem;
};

VideoDrivers videoDrivers() {
    VideoDrivers drivers;
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* named = std::getenv("SDL_VIDEODRIVER");
    if (named && *named) {
        // Named outright (the tests name the headless ones): that driver alone, on whatever it opens.
        std::string known;
        std::string rest = named;
        for (size_t at = 0; at <= rest.size();) {
            const size_t comma = std::min(rest.find(',', at), rest.size());
            const std::string one = rest.substr(at, comma - at);
            if (!one.empty() && builtWith(one.c_str())) known += (known.empty() ? "" : ",") + one;
            at = comma + 1;
        }
        if (known.empty()) {
            drivers.problem =
                "the video driver " + quoted(named) + " that SDL_VIDEODRIVER names is not available";
            return drivers;
        }
        drivers.list = known;
        const bool x11 = known.find("x11") != std::string::npos;
        if (x11) drivers.x11Display = x;
        if (x11 && x && *x)
            drivers.displays = quoted(x) + " (DISPLAY)";
        else if (known.find("wayland") != std::string::npos && wayland && *wayland)
            drivers.displays = quoted(wayland) + " (WAYLAND_DISPLAY)";
        else
            drivers.displays = "of the video driver " + quoted(named);
        return drivers;
    }
    // Otherwise only a desktop's: SDL would fall back on its offscreen driver, and the game would
    // run with no window anyone sees.
    if (x && *x && builtWith("x11")) {
        drivers.list = "x11";
        drivers.x11Display = x;
        drivers.displays = quoted(x) + " (DISPLAY)";
    }
    if (wayland && *wayland && builtWith("wayland")) {
        drivers.list += drivers.list.empty() ? "wayland" : ",wayland";
        drivers.displays += (drivers.displays.empty() ? "" : " or ") + quoted(wayland) + " (WAYLAND_DISPLAY)";
    }
    if (drivers.list.empty())
        drivers.problem = "no display is named (DISPLAY and WAYLAND_DISPLAY are not set); the game needs a "
                          "desktop to show its window";
    return drivers;
}
} // namespace

bool SdlWindow::startVideo() {
    // Counted: a video subsystem already running is held once more.
    if (SDL_WasInit(SDL_INIT_VIDEO)) return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    const VideoDrivers drivers = videoDrivers();
    if (drivers.list.empty()) {
        g_videoFailure = drivers.problem;
        return false;
    }
    // Over the environment's own value: SDL takes no plain hint while SDL_VIDEODRIVER is set, and
    // an empty one would let it fall back on its offscreen driver.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.list.c_str(), SDL_HINT_OVERRIDE);
    // An X server that runs no window manager resets itself whenever its last client leaves, and
    // drops the connections still being made meanwhile: a start that connects just as another
    // client goes (the previous game, a script's probe) has its connection closed, all the more
    // often on a busy machine, where the reset takes longer. The reset is over within moments, so
    // the display is asked again for a few seconds before the start gives up. Once a start has
    // waited that long in vain, later calls in the process ask only once. While SDL connects, a
    // connection of our own keeps the server from resetting (XServerHold); a server that takes
    // that one and does not answer is not given SDL's, which would wait on it for good.
    const Uint32 begin = SDL_GetTicks();
    Uint32 pause = kVideoFirstRetryMs;
    for (;;) {
        const XServerHold hold(drivers.x11Display, kServerAnswerMs);
        if (hold.silent())
            SDL_SetError("the X server took a connection and did not answer it");
        else if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
            g_videoFailure.clear();
            g_displayGivenUp = false;
            return true;
        }
        if (g_displayGivenUp || SDL_GetTicks() - begin >= kVideoWaitMs) break;
        SDL_Delay(pause);
        pause = std::min<Uint32>(pause * 2, kVideoLastRetryMs);
    }
    g_displayGivenUp = true;
    g_videoFailure = "the display " + drivers.displays + " could not be opened within " +
                     std::to_string(kVideoWaitMs / 1000) + " seconds (" + SDL_GetError() +
                     "); the game needs a desktop to show its window";
    return false;
}

std::string SdlWindow::videoFailure() {
    return g_videoFailure;
}

void SdlWindow::stopVideo() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

DisplayMode SdlWindow::desktopMode() {
    DisplayMode mode;
    SDL_DisplayMode m;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &m) == 0) mode = toMode(m);
    if (mode.bitsPerPixel == 0) mode.bitsPerPixel = kFallbackBitsPerPixel;
    if (mode.refreshRate <= 0) mode.refreshRate = kFallbackRefreshRate;
    return mode;
}

std::vector<DisplayMode> SdlWindow::displayModes() {
    std::vector<DisplayMode> modes;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return modes;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) == 0 && m.w > 0 && m.h > 0) modes.push_back(toMode(m));
    }
    // Some drivers (offscreen) list no usable mode; the desktop's current one always is one.
    if (modes.empty()) {
        const DisplayMode desktop = desktopMode();
        if (desktop.width > 0 && desktop.height > 0) modes.push_back(desktop);
    }
    return modes;
}

bool SdlWindow::fitsOnDesktop(int width, int height) {
    // A desktop that cannot be read is not known to be too small: the window mode is then the
    // player's, and opening the window tells whether there is a display at all.
    SDL_Rect usable;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDisplayUsableBounds(0, &usable) != 0) return true;
    // The caption and frame are the window manager's; a caption of 30 pixels is a fair margin.
    constexpr int kCaption = 30;
    return width > 0 && height > 0 && width <= usable.w && height + kCaption <= usable.h;
}

std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& titleUtf8, int width, int height,
                                             bool fullScreen, bool depthBuffer, bool hidden,
                                             Failure* failure) {
    auto fail = [failure](Failure f) {
        if (failure) *failure = f;
        return std::unique_ptr<SdlWindow>();
    };
    if (failure) *failure = Failure::None;
    if (!startVideo()) return fail(Failure::Video);
    std::unique_ptr<SdlWindow> window(new SdlWindow);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBuffer ? 16 : 0);
    Uint32 flags = SDL_WINDOW_OPENGL | (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    if (fullScreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Made borderless over the desktop by itself, as a switch to full screen does: without a
        // window manager SDL's request alone leaves the X window at the size asked for.
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(0, &bounds) == 0) {
            flags |= SDL_WINDOW_BORDERLESS;
            x = bounds.x, y = bounds.y, width = bounds.w, height = bounds.h;
        }
    }
    window->m_window = SDL_CreateWindow(titleUtf8.c_str(), x, y, width, height, flags);
    if (!window->m_window) {
        stopVideo();
        return fail(Failure::Window);
    }
    window->m_headless = headlessDriver();
    window->m_context = SDL_GL_CreateContext(window->m_window);
    if (!window->m_context) return fail(Failure::Context);
    if (!window->makeCurrent()) return fail(Failure::MakeCurrent);
    XConnectionWatch::watch(window->m_window);
    return window;
}

SdlWindow::~SdlWindow() {
    if (!m_window) return;
    XConnectionWatch::forget(m_window);
    SDL_SetWindowMouseRect(m_window, nullptr);
    if (m_context) {
        if (SDL_GL_GetCurrentContext() == m_context) SDL_GL_MakeCurrent(m_window, nullptr);
        SDL_GL_DeleteContext(m_context);
    }
    SDL_DestroyWindow(m_window);
    XConnectionWatch::settle();
    stopVideo();
}

std::string SdlWindow::lastError() {
    return SDL_GetError();
}

uint32_t SdlWindow::id() const {
    return SDL_GetWindowID(m_window);
}

bool SdlWindow::makeCurrent() {
    return SDL_GL_MakeCurrent(m_window, m_context) == 0;
}

void SdlWindow::swap() {
    SDL_GL_SwapWindow(m_window);
}

bool SdlWindow::setSwapInterval(int interval) {
    return SDL_GL_SetSwapInterval(interval) == 0;
}

bool SdlWindow::setFullScreen(bool fullScreen) {
    if (!fullScreen) {
        if (SDL_SetWindowFullscreen(m_window, 0) != 0) return false;
        SDL_SetWindowBordered(m_window, SDL_TRUE);
        return true;
    }
    // SDL asks the window manager for full screen and counts the window at the desktop's size at
    // once. Without a window manager nobody acts on the request and the window keeps its size,
    // so the picture made for the desktop's size would be cut off and the pointer mapped wrongly.
    // The window is therefore made borderless and laid over the desktop first, by itself: a
    // window manager then only confirms what is already there.
    SDL_Rect before, bounds;
    SDL_GetWindowPosition(m_window, &before.x, &before.y);
    SDL_GetWindowSize(m_window, &before.w, &before.h);
    const int display = SDL_GetWindowDisplayIndex(m_window);
    const bool laidOver = SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) == 0;
    if (laidOver) {
        SDL_SetWindowBordered(m_window, SDL_FALSE);
        SDL_SetWindowPosition(m_window, bounds.x, bounds.y);
        SDL_SetWindowSize(m_window, bounds.w, bounds.h);
    }
    if (SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) return true;
    // Refused: the window goes back to where it was.
    if (laidOver) {
        SDL_SetWindowBordered(m_window, SDL_TRUE);
        SDL_SetWindowSize(m_window, before.w, before.h);
        SDL_SetWindowPosition(m_window, before.x, before.y);
    }
    return false;
}

void SdlWindow::setClientSize(int width, int height) {
    SDL_SetWindowSize(m_window, width, height);
}

void SdlWindow::centerOnDesktop() {
    SDL_SetWindowPosition(m_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void SdlWindow::setTitle(const std::string& titleUtf8) {
    SDL_SetWindowTitle(m_window, titleUtf8.c_str());
}

void SdlWindow::show() {
    SDL_ShowWindow(m_window);
}

void SdlWindow::raise() {
    SDL_RaiseWindow(m_window);
}

void SdlWindow::minimize() {
    SDL_MinimizeWindow(m_window);
}

void SdlWindow::restore() {
    SDL_RestoreWindow(m_window);
}

bool SdlWindow::takeInputFocus() {
    if (m_headless) return true;
    SDL_RaiseWindow(m_window);
    return SDL_SetWindowInputFocus(m_window) == 0;
}

bool SdlWindow::isMinimized() const {
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED) != 0;
}

bool SdlWindow::hasFocus() const {
    const Uint32 flags = SDL_GetWindowFlags(m_window);
    if (flags & SDL_WINDOW_INPUT_FOCUS) return true;
    return m_headless && (flags & SDL_WINDOW_SHOWN) && !(flags & SDL_WINDOW_MINIMIZED);
}

void SdlWindow::windowSize(int* width, int* height) const {
    SDL_GetWindowSize(m_window, width, height);
}

void SdlWindow::drawableSize(int* width, int* height) const {
    SDL_GL_GetDrawableSize(m_window, width, height);
}

void SdlWindow::clipPointer(int x, int y, int width, int height) {
    const PointerClip clip = width <= 0 || height <= 0 ? PointerClip{0, 0, 0, 0} : PointerClip{x, y, width, height};
    if (clip == m_pointerClip) return;
    m_pointerClip = clip;
    if (clip.width == 0) {
        SDL_SetWindowMouseRect(m_window, nullptr);
        return;
    }
    SDL_Rect rect{x, y, width, height};
    SDL_SetWindowMouseRect(m_window, &rect);
}

} // namespace platform
