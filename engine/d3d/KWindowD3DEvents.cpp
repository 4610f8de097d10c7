#include "engine/d3d/KWindowD3DBase.h"

#include "engine/KInput.h"
#include "engine/KWindowMessages.h"
#include "platform/SdlEvents.h"
#include "platform/SdlWindow.h"
#include "platform/WinMessages.h"

#include <vector>

// The Direct3D game window's messages: pumped from the platform, turned into engine events by the
// window procedure, and waited for while the game sits in the background.

void KWindowD3DBase::processEvents() {
    if (!m_window) return;
    if (KWindowMessages::raiseCheckDue(m_timing.lastPresent(), m_lastRaiseCheck)) raiseOnRequest();
    m_pumpedSincePresent = true;
    pumpMessages();
}

void KWindowD3DBase::pumpMessages() {
    std::vector<platform::WindowMessage> messages;
    platform::SdlEvents::pump(messages);
    for (const platform::WindowMessage& m : messages)
        dispatch(m);
}

// A second copy of the game that was started asks this one to come to the front, and stops.
void KWindowD3DBase::raiseOnRequest() {
    KWindowMessages::raiseOnRequest(m_window.get());
}

// One message: Alt+Enter becomes the accelerator's command, everything else goes to the window
// procedure. Messages of other windows are not this window's.
void KWindowD3DBase::dispatch(const platform::WindowMessage& m) {
    if (!m_window) return;
    if (m.windowId != 0 && m.windowId != m_window->id()) return;
    if (m.message == platform::msg::kSysKeyDown && m.wParam == uint32_t(platform::vk::kReturn) &&
        (m.lParam & platform::kKeyAltHeldBit)) {
        platform::WindowMessage command;
        command.windowId = m.windowId;
        command.message = platform::msg::kCommand;
        command.wParam = (1u << 16) | platform::kToggleFullScreenCommand;
        windowProc(command);
        return;
    }
    windowProc(m);
}

void KWindowD3DBase::onActivate(uint32_t wParam) {
    KWindowMessages::onActivate(wParam, {m_window.get(), m_fullScreen, &m_skipOneWait, [this] { releasePointerClip(); },
                                         [this] { minimize(); }});
}

void KWindowD3DBase::windowProc(const platform::WindowMessage& m) {
    namespace msg = platform::msg;
    if (!m_window) return;
    KWindowMessages::focusOnClick(m_window.get(), m);

    // 1.-3. The pre-filter, the event and the application's callback.
    const bool buildEvent = !m_win32Callback || m_win32Callback(m_window->handle(), m.message, m.wParam, m.lParam);
    if (buildEvent) {
        if (m.message == msg::kActivate) onActivate(m.wParam);
        if (!KInput::dispatchMessage(m, m_eventCallback)) return;
        // The Direct3D 9 window stops after the application saw an activation change.
        const bool activation = m.message == msg::kActivate &&
                                ((m.wParam & 0xFFFF) == platform::kActivateInactive || (m.wParam >> 16) == 0);
        if (m_eventCallback && activation && m_version != 8) return;
    }

    // 5. The window's own handling.
    KWindowMessages::handleOwn(m, {&m_quitRequested, &m_pointerOutside, m_fullScreen, hasFocus(), m_windowCursor});
}

// A window in the background waits for messages until it is in front again; the first present
// after it was deactivated in windowed mode does not wait.
void KWindowD3DBase::waitWhileInBackground() {
    if (m_skipOneWait) {
        m_skipOneWait = false;
        return;
    }
    KWindowMessages::waitWhileInBackground(
        m_window.get(), m_quitRequested, [this](const platform::WindowMessage& m) { dispatch(m); },
        [this] { resetFrameTiming(); });
}
