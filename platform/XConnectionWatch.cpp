#include "platform/XConnectionWatch.h"

#include "platform/ExitSave.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace platform {
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using IoErrorHandler = int (*)(Display*);

std::mutex g_xLock;
ErrorHandler g_previousError = nullptr;
IoErrorHandler g_previousIoError = nullptr;
// The process that installed the handlers: a process forked from it (SDL's message box) inherits
// them and must end as Xlib would have it, never save the program's files.
pid_t g_xOwner = 0;
std::atomic<unsigned long> g_xWindow{0};
std::atomic<Display*> g_xDisplay{nullptr};
std::atomic<bool> g_windowGone{false};
std::atomic<bool> g_closeRequest{false};

int onXError(Display* display, XErrorEvent* error) {
    const unsigned long window = g_xWindow.load();
    if (getpid() == g_xOwner && window != 0) {
        // The window destroyed from outside: every request on it (and, as the program then closes,
        // on what hung from it) fails. The first such error is the close request; none of them ends
        // the program.
        if (g_windowGone.load() || error->resourceid == window) {
            if (!g_windowGone.exchange(true)) g_closeRequest.store(true);
            return 0;
        }
    }
    return g_previousError ? g_previousError(display, error) : 0;
}

// Xlib ends the process when this returns, so it never does.
int onXIoError(Display* display) {
    if (getpid() != g_xOwner) {
        if (g_previousIoError) g_previousIoError(display);
        _exit(1);
    }
    ExitSave::saveAndEnd("the connection to the display was lost");
}

// What SDL tells of its window on X11; false for no window, or one of another system's.
bool x11WindowInfo(void* sdlWindow, SDL_SysWMinfo& info) {
    if (sdlWindow == nullptr) return false;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(static_cast<SDL_Window*>(sdlWindow), &info) && info.subsystem == SDL_SYSWM_X11;
}

} // namespace

void XConnectionWatch::watch(void* sdlWindow) {
    SDL_SysWMinfo info;
    if (!x11WindowInfo(sdlWindow, info)) return;
    std::lock_guard<std::mutex> guard(g_xLock);
    g_xWindow.store(static_cast<unsigned long>(info.info.x11.window));
    g_xDisplay.store(info.info.x11.display);
    g_windowGone.store(false);
    g_closeRequest.store(false);
    g_xOwner = getpid();
    // Put in front again for each window: SDL puts back the handlers it found as its video stops,
    // and a later start of the video (a test's, a renderer's fallback) would leave the watch behind.
    const ErrorHandler error = XSetErrorHandler(onXError);
    if (error != onXError) g_previousError = error;
    const IoErrorHandler ioError = XSetIOErrorHandler(onXIoError);
    if (ioError != onXIoError) g_previousIoError = ioError;
}

void XConnectionWatch::forget(void* sdlWindow) {
    SDL_SysWMinfo info;
    if (!x11WindowInfo(sdlWindow, info)) return;
    unsigned long expected = static_cast<unsigned long>(info.info.x11.window);
    // Errors about a window already gone stay ignored while the program closes it.
    if (!g_windowGone.load()) g_xWindow.compare_exchange_strong(expected, 0);
}

void XConnectionWatch::settle() {
    Display* display = g_xDisplay.load();
    if (display != nullptr && g_windowGone.load()) XSync(display, False);
}

bool XConnectionWatch::takeCloseRequest() {
    return g_closeRequest.exchange(false);
}

} // namespace platform
