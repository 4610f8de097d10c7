#pragma once
#include "framework/ObjMouseListener.h"
#include "menus/MainMenuSceneRockObj.h"

#include <string>

namespace Tide {

class Sprite;

// A swinging picture button of the main menu (album, extras, guide): three pictures attached to a
// rocking, slowly turning holder; the normal picture takes the mouse. Hovering shows only the hover
// picture; a left click shows only the pressed one, blocks the menu's input for 0.2 s and then runs
// the menu's action for the button.
class MainMenuScene::VaoBtn : public RockObj, public ObjMouseListener {
public:
    // Timer ids: the end of a press, turn left, turn right.
    static constexpr int kPressEnd = 100;
    static constexpr int kTurnLeft = 101;
    static constexpr int kTurnRight = 102;
    static constexpr float kPressSeconds = 0.2f;

    // One picture: image id, centre, size.
    struct Picture {
        const char* image;
        float x, y, width, height;
    };

    VaoBtn(MainMenuScene* menu, const Picture& normal, const Picture& hover, const Picture& pressed);

    void OnTimer(int id) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    Sprite* GetNormalPicture() const { return m_normal; }
    Sprite* GetHoverPicture() const { return m_hover; }
    Sprite* GetPressedPicture() const { return m_pressed; }

private:
    // Shows one of the three pictures and hides the others.
    void ShowOnly(Sprite* shown);

    MainMenuScene* m_menu;
    Sprite* m_normal = nullptr;
    Sprite* m_hover = nullptr;
    Sprite* m_pressed = nullptr;
};

} // namespace Tide
