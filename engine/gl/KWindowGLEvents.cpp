#include "engine/gl/KWindowGL.h"

#include "engine/KInput.h"
#include "engine/KWindowMessages.h"
#include "engine/gl/KGLRenderState.h"
#include "engine/gl/KWindowGLInternal.h"
#include "platform/SdlEvents.h"
#include "platform/SdlWindow.h"
#include "platform/WinMessages.h"

#include <vector>

// The OpenGL game window's messages: pumped from the platform, routed to their window, turned
// into engine events, and waited for while the game sits in the background.

using KWindowGLInternal::g_windows;

unsigned KWindowGL::s_pumps = 0;

// ---- Messages ----

void KWindowGL::processEvents() {
    if (!m_window) return;
    if (!m_accelerationTest && KWindowMessages::raiseCheckDue(m_timing.lastPresent(), m_lastRaiseCheck))
        raiseOnRequest();
    m_pumpedSincePresent = true;
    pumpMessages();
}

void KWindowGL::pumpMessages() {
    std::vector<platform::WindowMessage> messages;
    platform::SdlEvents::pump(messages);
    // The platform takes in a new window or drawable size while its messages are pumped: the
    // clip box made for the old size must not stand.
    ++s_pumps;
    for (const platform::WindowMessage& m : messages)
        dispatch(m);
}

void KWindowGL::dispatch(const platform::WindowMessage& m) {
    KWindowGL* target = this;
    if (m.windowId != 0) {
        auto it = g_windows.find(m.windowId);
        if (it != g_windows.end()) target = it->second;
    }
    if (!target->m_window) return;
    // The Alt+Enter accelerator: the key becomes the command the application toggles on.
    if (m.message == platform::msg::kSysKeyDown && m.wParam == uint32_t(platform::vk::kReturn) &&
        (m.lParam & platform::kKeyAltHeldBit)) {
        platform::WindowMessage command;
        command.windowId = m.windowId;
        command.message = platform::msg::kCommand;
        command.wParam = (1u << 16) | platform::kToggleFullScreenCommand;
        target->handleMessage(command);
        return;
    }
    target->handleMessage(m);
}

void KWindowGL::onActivate(uint32_t wParam) {
    KWindowMessages::onActivate(wParam, {m_window.get(), m_fullScreen, &m_skipOneWait, [this] { releasePointerClip(); },
                                         [this] { m_window->minimize(); }});
}

void KWindowGL::handleMessage(const platform::WindowMessage& m) {
    namespace msg = platform::msg;
    if (!m_window) return;
    KWindowMessages::focusOnClick(m_window.get(), m);
    bool buildEvent = true;
    if (m_win32Callback && !m_win32Callback(m_window->handle(), m.message, m.wParam, m.lParam))
        buildEvent = false;
    if (buildEvent) {
        if (m.message == msg::kActivate) onActivate(m.wParam);
        if (!KInput::dispatchMessage(m, m_eventCallback)) return;
    }
    KWindowMessages::handleOwn(m, {&m_quitRequested, &m_pointerOutside, m_fullScreen, hasFocus(), m_windowCursor});
}

void KWindowGL::raiseOnRequest() {
    KWindowMessages::raiseOnRequest(m_window.get());
}

void KWindowGL::waitWhileInBackground() {
    if (m_skipOneWait) {
        m_skipOneWait = false;
        return;
    }
    // In front, as nearly every frame: no wait.
    if (!m_window || m_window->hasFocus() || m_quitRequested) return;
    KWindowMessages::waitWhileInBackground(
        m_window.get(), m_quitRequested, [this](const platform::WindowMessage& m) { dispatch(m); },
        [this] { m_timing.reset(); });
    ++s_pumps;
}
