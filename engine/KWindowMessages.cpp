/*
 * Handles window messages for windows on the SDL layer, turning close, cursor, activation and
 * click messages into changes of pointer, focus and quit state. The functions keep no state of
 * their own: handleOwn, onActivate and raiseCheckDue write through pointers or references to the
 * caller's variables. In the background, waitWhileInBackground takes over the loop, hands messages
 * to the caller's dispatch and looks for raise requests until the focus returns or a quit is
 * asked.
 */
#include "engine/KWindowMessages.h"

#include "engine/KInput.h"
#include "engine/KLog.h"
#include "platform/EndRequest.h"
#include "platform/SdlCursor.h"
#include "platform/SdlEvents.h"
#include "platform/SdlWindow.h"
#include "platform/SingleInstance.h"
#include "platform/WinMessages.h"

#include <vector>

namespace KWindowMessages {

namespace {
// How long one wait for a message lasts while the window is in the background.
constexpr int kBackgroundWaitMilliseconds = 100;
} // namespace

void handleOwn(const platform::WindowMessage& m, const PointerState& state) {
    namespace msg = platform::msg;
    switch (m.message) {
    case msg::kClose:
        *state.quitRequested = true;
        // The end has begun: the game no longer answers a copy started now as the running one.
        platform::EndRequest::request();
        break;
    case msg::kSetCursor:
        if (KInput::isPointerHidden()) {
            KInput::hidePointer();
        } else {
            KInput::showPointer();
            platform::SdlCursor::set(state.windowCursor);
        }
        break;
    case msg::kNcMouseMove:
        // The flag lets only the first move outside act; further ones change nothing until a move
        // inside clears it.
        if (!state.fullScreen && !*state.pointerOutside) {
            if (KInput::isPointerHidden()) platform::SdlCursor::setVisible(true);
            *state.pointerOutside = true;
        }
        break;
    case msg::kMouseMove:
        // Without the focus the flag stays set, so the pointer is hidden again only at the first
        // move inside once the focus is back.
        if (!state.fullScreen && *state.pointerOutside && state.hasFocus) {
            if (KInput::isPointerHidden()) platform::SdlCursor::setVisible(false);
            *state.pointerOutside = false;
        }
        break;
    default:
        break;
    }
}

void onActivate(uint32_t wParam, const Activation& a) {
    // The low 16 bits hold the activation state and the high 16 bits the minimised flag:
    // 0x00010001 splits into state 1 and minimised.
    const bool inactive = (wParam & 0xFFFF) == platform::kActivateInactive;
    const bool minimized = (wParam >> 16) != 0;
    if (inactive) {
        a.releasePointerClip();
        if (a.fullScreen) {
            a.minimize();
        } else {
            // Shows the system cursor without calling KInput::showPointer; the activation branch
            // below asks isPointerHidden again to decide whether to hide it.
            if (KInput::isPointerHidden()) platform::SdlCursor::setVisible(true);
            *a.skipOneWait = true;
        }
    } else if (!minimized) {
        if (a.fullScreen) {
            a.window->raise();
            a.window->restore();
        } else if (KInput::isPointerHidden()) {
            platform::SdlCursor::setVisible(false);
        }
    } else if (a.fullScreen) {
        a.window->raise();
        a.window->restore();
    }
}

void focusOnClick(platform::SdlWindow* window, const platform::WindowMessage& m) {
    namespace msg = platform::msg;
    switch (m.message) {
    case msg::kLButtonDown:
    case msg::kLButtonDblClk:
    case msg::kRButtonDown:
    case msg::kRButtonDblClk:
    case msg::kMButtonDown:
    case msg::kMButtonDblClk:
        break;
    default:
        return;
    }
    // A window that already has the focus returns here, so ordinary clicks in play cost no log
    // line or focus call.
    if (!window || window->hasFocus()) return;
    logMessage("System: a click on the window in the background takes the focus");
    if (!window->takeInputFocus())
        logMessage("System: the window cannot take the focus: %s", platform::SdlWindow::lastError().c_str());
}

void raiseOnRequest(platform::SdlWindow* window) {
    if (!window || !platform::SingleInstance::takeRaiseRequest()) return;
    logMessage("System: another copy of the game was started; this window comes to the front");
    window->restore();
    window->raise();
}

bool raiseCheckDue(int64_t lastPresent, int64_t& lastCheck) {
    // With a last look at 1000, a present at 1050 is not due; one at 1100 is, and becomes the new
    // last look. A negative present is stored as well, which makes the next present due at once.
    if (lastPresent >= 0 && lastCheck >= 0 && lastPresent >= lastCheck &&
        lastPresent - lastCheck < kRaiseCheckMilliseconds)
        return false;
    lastCheck = lastPresent;
    return true;
}

void waitWhileInBackground(platform::SdlWindow* window, const bool& quitRequested,
                           const std::function<void(const platform::WindowMessage&)>& dispatch,
                           const std::function<void()>& afterWait) {
    std::vector<platform::WindowMessage> messages;
    // quitRequested is a reference read anew each round, so a quit set by `dispatch` ends the loop
    // once the current batch and afterWait are done.
    while (window && !window->hasFocus() && !quitRequested) {
        messages.clear();
        // The time limit lets the loop reach the raise check below even when no message arrives.
        platform::SdlEvents::waitOne(messages, kBackgroundWaitMilliseconds);
        for (const platform::WindowMessage& m : messages)
            dispatch(m);
        raiseOnRequest(window);
        afterWait();
    }
}

} // namespace KWindowMessages
