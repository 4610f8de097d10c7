#pragma once
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"
#include "menus/MainMenuScene.h"

#include <string>

namespace Tide {

// An invisible glow button of the main menu: its glow picture, drawn additively, fades in while the
// pointer is over it; a left click blocks the menu's input, shows the pressed picture and, 0.3 s
// later, gives the input back and runs the menu's action for the button.
class MainMenuScene::TextBtn : public AnimSprite, public ObjMouseListener {
public:
    static constexpr int kPressEnd = 0;
    static constexpr float kPressSeconds = 0.3f;

    TextBtn(MainMenuScene* menu, const std::string& glowImage, const std::string& pressedImage, float x,
            float y, float width, float height);

    void OnTimer(int id) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    bool IsPressed() const { return m_pressedNow; }

private:
    MainMenuScene* m_menu;
    std::string m_glowImage;
    std::string m_pressedImage;
    bool m_pressedNow = false;
};

} // namespace Tide
