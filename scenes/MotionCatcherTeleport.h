#pragma once
#include "scenes/MotionCatcher.h"

namespace Tide {

// A catcher that leads to another scene when it is activated successfully and no item is held:
// the scene's ambient sound stops and the scene manager changes to the target scene. A mini-game
// replayed from the extras menu (save slot 3) goes back to the main menu instead. A hidden
// teleport carries a hint particle instead of a glint point.
class MotionCatcherTeleport : public MotionCatcher {
public:
    static constexpr int kReplaySaveSlot = 3;
    static constexpr float kChangeDelay = 0.35f;

    MotionCatcherTeleport(ObjScene* scene, const std::wstring& contextName, const std::wstring& targetSceneId,
                          int walkDirection, bool hidden, bool hint, int gestureKind,
                          const std::string& eventName);

    void OnActivated(bool success) override;

    std::wstring GetTargetScene() const { return m_targetSceneId; }

protected:
    std::wstring m_targetSceneId;
};

} // namespace Tide
