#pragma once
#include "engine/KWindow.h"

#include <cstdint>
#include <functional>

namespace platform {
class SdlWindow;
struct WindowMessage;
} // namespace platform

// What every renderer's window does with its messages on our SDL layer, besides turning them into
// engine events: its own handling after the application saw a message, coming to the front when a
// second copy of the game asks, and waiting in the background.
namespace KWindowMessages {

// The window's state its own handling reads and changes.
struct PointerState {
    bool* quitRequested;
    bool* pointerOutside;
    bool fullScreen;
    bool hasFocus;
    KCursorHandle windowCursor;
};

// A close asks to quit; the cursor message shows the window's cursor or keeps the pointer hidden;
// in a window, the pointer leaving the client area shows the system pointer while the game hides
// it, and coming back (with the focus) hides it again.
void handleOwn(const platform::WindowMessage& message, const PointerState& state);

// What a window does when it is activated or deactivated (the activation message's wParam): going
// to the background lets the pointer go, and in full screen minimises the window (`minimize`), in a
// window shows the system pointer and lets the next present go on without waiting; coming back
// hides the pointer again in a window, or raises and restores the full-screen window.
struct Activation {
    platform::SdlWindow* window;
    bool fullScreen;
    bool* skipOneWait;
    std::function<void()> releasePointerClip;
    std::function<void()> minimize;
};
void onActivate(uint32_t wParam, const Activation& activation);

// A press of a mouse button on the window while it is in the background takes the input focus, as
// a click on a window does where a window manager gives it: without one (a bare X server), nothing
// else would, and the game would stay paused under its veil. The focus coming back then activates
// the window as usual.
void focusOnClick(platform::SdlWindow* window, const platform::WindowMessage& message);

// A second copy of the game that was started asks this one to come to the front, and stops.
void raiseOnRequest(platform::SdlWindow* window);

// A second copy's request is looked for at most this often while frames are presented: asking the
// socket costs a system call, and a tenth of a second is soon enough for a window to come forward.
constexpr int64_t kRaiseCheckMilliseconds = 100;

// Whether a look for a second copy's request is due, given the clock reading of the window's last
// present (below 0 when there was none since the window opened or last waited in the background):
// due with no present, and then once the interval has passed since the last look (or the clock went
// back). `lastCheck` holds the reading of the last look and is updated when one is due.
bool raiseCheckDue(int64_t lastPresent, int64_t& lastCheck);

// Waits for messages, handing each to `dispatch`, while the window is not in front and no quit was
// asked; `afterWait` runs after each wait (the window forgets its frame times there).
void waitWhileInBackground(platform::SdlWindow* window, const bool& quitRequested,
                           const std::function<void(const platform::WindowMessage&)>& dispatch,
                           const std::function<void()>& afterWait);

} // namespace KWindowMessages
