#include "platform/SdlWindow.h"

#include "platform/XConnectionWatch.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace platform {
namespace {
constexpr int kFallbackBitsPerPixel = 32;
constexpr int kFallbackRefreshRate = 60;
constexpr int kVideoAttempts = 5;
constexpr Uint32 kVideoRetryMs = 50;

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
} // namespace

bool SdlWindow::startVideo() {
    // A busy X server now and then refuses a new connection and takes the next one. Reading that
    // as "no display" would let the start-up choose the game's size and window mode from a
    // desktop it never saw, so the connection is asked for a few times before giving up.
    for (int attempt = 0; attempt < kVideoAttempts; ++attempt) {
        if (attempt > 0) SDL_Delay(kVideoRetryMs);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    }
    return false;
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
