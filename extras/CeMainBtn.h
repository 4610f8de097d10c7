#pragma once
#include "extras/CeMain.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

#include <string>

namespace Tide {

// One button of the extras menu: its picture and a light over it that fades in while the pointer
// is on it. A lockable button reads, when it is made, whether the main game has been won (the
// shared save slot's "IS_GAME_WIN_1113"); a locked one is drawn greyed and answers a press with a
// message instead of its action.
class CeMain::Btn : public AnimSprite, public ObjMouseListener {
public:
    static constexpr float kLightSeconds = 0.3f;
    // The tint of a locked button and its light.
    static constexpr int kLockedGrey = 100;

    Btn(CeMain* owner, int guiLevel, const std::string& baseImageId, const std::string& lightImageId,
        bool lockable, float x, float y, float width, float height, float lightX, float lightY,
        float lightWidth, float lightHeight);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    bool IsLockable() const { return m_lockable; }
    bool IsUnlocked() const { return m_unlocked; }
    bool IsLocked() const { return m_lockable && !m_unlocked; }
    AnimSprite* GetLight() const { return m_light; }

private:
    CeMain* m_owner;
    AnimSprite* m_light = nullptr;
    bool m_lockable;
    bool m_unlocked = false;
};

} // namespace Tide
