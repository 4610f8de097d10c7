#include "platform/SdlWindow.h"

#include "platform/EndRequest.h"
#include "platform/StartWatchdog.h"
#include "platform/XConnectionWatch.h"
#include "platform/XServerHold.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace platform {
namespace {
constexpr int kFallbackBitsPerPixel = 32;
constexpr int kFallbackRefreshRate = 60;
// How long a display that refuses the connection (or has no server) is asked again, and the pauses
// between the asks.
constexpr Uint32 kRefusedWaitMs = 4000;
constexpr Uint32 kVideoFirstRetryMs = 25;
constexpr Uint32 kVideoLastRetryMs = 250;
// The start's one budget: how long an X server that took the connection gets to answer it, counted
// from the start's first ask, whichever of the renderers asks. A loaded desktop may take many
// seconds to answer a new client; a server that is only slow is not a dead one.
constexpr Uint32 kStartBudgetMs = 30000;
// After this long without an answer the player is told that the game waits for the display.
constexpr Uint32 kWaitNoticeMs = 3000;
// The least time SDL's own connection gets once the server has answered ours, even where the wait
// for that answer spent the budget.
constexpr int kConnectMinMs = 10000;
// The exit status of a start ended because its display never finished the connection: the same as
// for a start that found no display.
constexpr int kNoDisplayStatus = 1;
// Test hook: a shorter budget in milliseconds (at least 1000, never longer than kStartBudgetMs), so
// that a test of a server that never answers does not wait the player's full budget. Players never
// set it.
constexpr char kBudgetVariable[] = "TIDE_TEST_DISPLAY_BUDGET_MS";

// Why the last start of the video subsystem failed; empty after one that succeeded.
std::string g_videoFailure;
// Where the notices of a start go; null: the terminal's only, on standard error.
SdlWindow::NoticeHandler g_notice = nullptr;

// The start under way: from its first ask of the display until the video runs. Its budget is
// spent once, whatever number of renderers ask after one another.
struct DisplayStart {
    bool begun = false;
    Uint32 begin = 0;
    bool noticeGiven = false;
    // The start waited its full time in vain: later asks in the process ask once, on what is left.
    bool givenUp = false;
    // The video started: a later start (after it has stopped) has a budget of its own.
    bool started = false;
    // ... on a display (not a headless driver).
    bool onDisplay = false;
};
DisplayStart g_start;

Uint32 startBudgetMs() {
    const char* text = std::getenv(kBudgetVariable);
    if (text == nullptr || *text == '\0') return kStartBudgetMs;
    char* end = nullptr;
    const long ms = std::strtol(text, &end, 10);
    if (*end != '\0' || ms < 1000 || ms > long(kStartBudgetMs)) return kStartBudgetMs;
    return Uint32(ms);
}

void notify(const std::string& text, bool terminalToo) {
    if (g_notice != nullptr)
        g_notice(text, terminalToo);
    else if (terminalToo)
        std::fprintf(stderr, "%s\n", text.c_str());
}

std::string seconds(Uint32 ms) {
    const Uint32 s = (ms + 500) / 1000;
    return std::to_string(s) + (s == 1 ? " second" : " seconds");
}

// What a start that SDL's connection left stuck says as it ends.
std::string g_connectOverrun;

void reportConnectOverrun(int) {
    notify(g_connectOverrun, true);
}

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
    // a display that refuses is asked again for a few seconds before the start gives up. While SDL
    // connects, a connection of our own keeps the server from resetting (XServerHold); a server
    // that takes that one is there, and gets the start's whole budget to answer it (a loaded
    // machine's server may be slow); one that has not answered is not given SDL's connection,
    // which would wait on it for good.
    if (!g_start.begun || g_start.started) {
        g_start = DisplayStart();
        g_start.begun = true;
        g_start.begin = SDL_GetTicks();
    }
    const Uint32 budget = startBudgetMs();
    const Uint32 refusedWait = std::min(kRefusedWaitMs, budget);
    const auto elapsed = [] { return SDL_GetTicks() - g_start.begin; };
    const auto left = [&] { return elapsed() >= budget ? 0 : int(budget - elapsed()); };
    // Once, after the first few seconds of waiting for a server that is there; never once the game
    // was asked to end (a signal cuts the first wait short, and the start then ends, not waits).
    const auto tellWaiting = [&](const char* what) {
        if (g_start.noticeGiven || EndRequest::requested()) return;
        g_start.noticeGiven = true;
        notify("waiting for the display " + drivers.displays + ": " + what + " (the game waits up to " +
                   seconds(budget) + ")",
               true);
    };
    Uint32 pause = kVideoFirstRetryMs;
    std::string why;
    for (;;) {
        // The first part of the wait ends where the player is told of it.
        int firstWait = left();
        if (!g_start.noticeGiven && elapsed() < kWaitNoticeMs)
            firstWait = std::min(firstWait, int(kWaitNoticeMs - elapsed()));
        XServerHold hold(drivers.x11Display, firstWait);
        if (hold.silent() && left() > 0)
            tellWaiting("the X server took the connection and has not answered yet");
        // A wait cut short by a signal goes on to the end of the budget, unless the signal asked the
        // game to end: the start then stops waiting, and ends as a start asked to end does.
        while (hold.silent() && left() > 0 && !EndRequest::requested())
            hold.waitLonger(left());
        if (EndRequest::requested()) {
            why = "the game was asked to end while it waited for the X server";
            break;
        }
        if (hold.silent()) {
            why = "the X server took the connection and did not answer within " + seconds(budget);
            break;
        }
        // The server answered ours, but may stop answering before SDL's connection is through (a
        // server stopped, or starved of time on a loaded machine): SDL would then wait for good, and
        // the start, with it, would never end. A guard ends it, saying so, once the budget is spent.
        // So too after a refusal of ours, which asks with no authorisation: a desktop's server that
        // wants its cookie refuses ours and lets SDL's in.
        const bool guarded = hold.answered();
        if (guarded) {
            g_connectOverrun = "the display " + drivers.displays +
                               " could not be opened: the X server answered and then did not finish the "
                               "connection within the start's " +
                               seconds(budget) + "; the game needs a desktop to show its window";
            StartWatchdog::arm(std::max(left(), kConnectMinMs), kNoDisplayStatus, &reportConnectOverrun);
        }
        const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        if (guarded) StartWatchdog::disarm();
        if (started) {
            g_videoFailure.clear();
            g_start.started = true;
            g_start.onDisplay = !headlessDriver();
            // A player's log names the driver the window opens on (a headless run names it itself).
            if (g_start.onDisplay) {
                const char* driver = SDL_GetCurrentVideoDriver();
                notify("the " + std::string(driver ? driver : "unknown") +
                           " video driver started on the display " + drivers.displays +
                           (g_start.noticeGiven ? ", which let the game in after " + seconds(elapsed())
                                                : std::string()),
                       false);
            }
            return true;
        }
        // A server that took the connection and closed it unanswered, or answered ours and not
        // SDL's, is there and resetting itself (or too busy to finish): asked again within the
        // budget. One that is not there, or says no, ends the start within moments.
        bool alive = false;
        if (hold.absent()) {
            why = "no X server is there";
        } else if (hold.refused()) {
            why = "the X server refused the connection" +
                  (hold.refusal().empty() ? std::string() : " (\"" + hold.refusal() + "\")");
        } else if (hold.dropped()) {
            why = "the X server kept closing the connection without an answer";
            alive = true;
        } else if (hold.answered()) {
            why = std::string("the X server answered, but SDL could not connect (") + SDL_GetError() + ")";
            alive = true;
        } else {
            why = std::string("SDL could not open it (") + SDL_GetError() + ")";
        }
        const Uint32 limit = alive ? budget : refusedWait;
        if (g_start.givenUp || elapsed() >= limit) {
            why += ", asked for " + seconds(limit);
            break;
        }
        if (EndRequest::requested()) {
            why += "; then the game was asked to end";
            break;
        }
        if (alive && elapsed() >= kWaitNoticeMs) tellWaiting("the X server has not let the game in yet");
        SDL_Delay(pause);
        pause = std::min<Uint32>(pause * 2, kVideoLastRetryMs);
    }
    g_start.givenUp = true;
    g_videoFailure = "the display " + drivers.displays + " could not be opened: " + why +
                     "; the game needs a desktop to show its window";
    return false;
}

void SdlWindow::setNoticeHandler(NoticeHandler handler) {
    g_notice = handler;
}

int SdlWindow::startTimeLeftMs() {
    if (g_start.started && g_start.onDisplay) {
        const Uint32 elapsed = SDL_GetTicks() - g_start.begin;
        const Uint32 budget = startBudgetMs();
        return elapsed >= budget ? 0 : int(budget - elapsed);
    }
    return -1;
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
    const PointerClip clip =
        width <= 0 || height <= 0 ? PointerClip{0, 0, 0, 0} : PointerClip{x, y, width, height};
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
