#pragma once
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"
#include "menus/CreditsScene.h"

namespace Tide {

// The close button of the credits: invisible until the pointer is over it. A left release over it
// leaves the screen 0.3 s later, even when the press began elsewhere; a press alone does nothing.
class CreditsScene::ExitBtn : public AnimSprite, public ObjMouseListener {
public:
    static constexpr float kLeaveDelay = 0.3f;

    explicit ExitBtn(CreditsScene* scene);

    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseUp(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    bool IsPressed() const { return m_pressed; }

private:
    CreditsScene* m_scene;
    bool m_pressed = false;
};

} // namespace Tide
