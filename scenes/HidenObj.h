#pragma once
#include "framework/AnimSprite.h"

#include <string>

namespace Tide {

class HidenPanelSlot;
class HidenSceneBase;

// A findable object of a hidden-object scene (kind "o", or a member of a digit group). Found, it
// rises into the HUD level, puffs smoke, grows and fades while a strike line runs over its slot's
// words; the slot forgets it half a second later. An object whose node is marked "hoIsInContainer"
// lies in a closed container until the scene says it is opened.
class HidenObj : public AnimSprite {
public:
    enum Timer { kTimerFound = 0, kTimerSlot = 1 };
    static constexpr float kSlotDelay = 0.5f;
    static constexpr float kFadeSeconds = 1.0f;
    static constexpr float kGrowFactor = 1.2f;

    HidenObj(HidenSceneBase* scene, bool inContainerFlag);

    // Plain object actions (no animation of its own while it fades).
    void UpdateActions(float step) override;
    void OnTimer(int id) override;

    // The node flag is set and the saved in-container value is still true.
    bool IsInContainer() const;
    void SetInContainer(bool inContainer);
    bool HasContainerFlag() const { return m_inContainerFlag != 0; }

    // The found effects toward the slot text centred at (x, y).
    void PlayFoundEffect(float x, float y);
    void SetSlot(HidenPanelSlot* slot) { m_slot = slot; }
    HidenPanelSlot* GetSlot() const { return m_slot; }
    float GetTargetX() const { return m_targetX; }
    float GetTargetY() const { return m_targetY; }

private:
    std::string ObjectName() const;

    HidenSceneBase* m_scene;
    unsigned char m_inContainerFlag = 0;
    float m_targetX = 0.0f, m_targetY = 0.0f;
    HidenPanelSlot* m_slot = nullptr;
};

} // namespace Tide
