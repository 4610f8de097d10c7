#pragma once
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"
#include "hud/AchievementsScene.h"

namespace Tide {

class Sprite;

// The exit button of the achievements screen: lit while hovered; a left click shows it pressed,
// takes no more clicks and leaves the screen 0.3 s later.
class AchievementsScene::ExitBtn : public AnimSprite, public ObjMouseListener {
public:
    static constexpr float kPressSeconds = 0.3f;

    explicit ExitBtn(AchievementsScene* screen);

    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;
    void OnMouseUp(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    Sprite* GetPressedLook() const { return m_pressed; }
    bool IsPressed() const { return m_wasPressed; }

private:
    AchievementsScene* m_screen;
    Sprite* m_pressed = nullptr;
    bool m_wasPressed = false;
};

} // namespace Tide
