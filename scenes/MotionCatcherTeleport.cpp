/*
 * Leads to another scene on activation, with the base class calling OnActivated because the
 * constructor passes no listener.
 */
#include "scenes/MotionCatcherTeleport.h"

#include "core/Profile.h"
#include "scenes/MotionCatcherHost.h"
#include "scenes/SceneManager.h"

namespace Tide {

MotionCatcherTeleport::MotionCatcherTeleport(ObjScene* scene, const std::wstring& contextName,
                                             const std::wstring& targetSceneId, int walkDirection,
                                             bool hidden, bool hint, int gestureKind,
                                             const std::string& eventName)
    : MotionCatcher(scene, contextName, nullptr, eventName, gestureKind, 0.0f, hint),
      m_targetSceneId(targetSceneId) {
    mTypeTag = L"MotionCatcherTeleport";
    m_walkDirection = walkDirection;
    m_particleHint = hidden;
    m_cursorKind = hidden ? kCursorZoom : kCursorWalk;
}

void MotionCatcherTeleport::OnActivated(bool success) {
    MotionCatcherHost* host = Host();
    // Tested first, so that a click with an item in hand leaves the ambient sound running too.
    if (host != nullptr && !host->IsHandEmpty()) return;
    if (host != nullptr) host->StopAmbient();
    if (!success) return;
    Profile* profile = Profile::GetInstance();
    // Without a profile the replay test is skipped and the scene changes as usual.
    if (profile != nullptr && profile->GetSaveSlot() == kReplaySaveSlot) {
        if (host != nullptr) host->GoToMainMenu();
        return;
    }
    // Narrowing goes character by character, so scene ids must be plain ASCII.
    ChangeScene(std::string(m_targetSceneId.begin(), m_targetSceneId.end()), kChangeDelay);
}

} // namespace Tide
