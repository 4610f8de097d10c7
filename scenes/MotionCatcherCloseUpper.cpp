/*
 * Hands an activation on to the scene's host, which opens the close-up; on a scene without a host
 * nothing happens.
 */
#include "scenes/MotionCatcherCloseUpper.h"

#include "scenes/MotionCatcherHost.h"

namespace Tide {

// The null listener matters: the base class calls OnActivated only while it has none.
MotionCatcherCloseUpper::MotionCatcherCloseUpper(ObjScene* scene, const std::wstring& contextName,
                                                 const std::wstring& closeUpId, const std::string& frameType,
                                                 bool noFrame, int gestureKind, const std::string& eventName)
    : MotionCatcher(scene, contextName, nullptr, eventName, gestureKind, 0.0f, true), m_closeUpId(closeUpId),
      m_noFrame(noFrame), m_frameType(frameType) {
    mTypeTag = L"MotionCatcherCloseUpper";
    m_cursorKind = kCursorZoom;
}

void MotionCatcherCloseUpper::OnActivated(bool) {
    MotionCatcherHost* host = Host();
    if (host == nullptr) return;
    if (!host->IsHandEmpty()) host->SuppressNextInventoryClick();
    host->OnCloseUpOpening(m_closeUpId);
    // The id is narrowed character by character, so it survives only in plain ASCII.
    host->OpenCloseUp(m_frameType, std::string(m_closeUpId.begin(), m_closeUpId.end()), mLayer, mRenderGroup,
                      m_noFrame);
}

} // namespace Tide
