#pragma once
#include "extras/Aquarium.h"
#include "framework/ObjMouseListener.h"
#include "framework/Sprite.h"

namespace Tide {

// The aquarium's exit: an additive light at alpha 0 that lights while the pointer is on it; a
// press released on it leaves the aquarium.
class Aquarium::ExitButton : public Sprite, public ObjMouseListener {
public:
    explicit ExitButton(Aquarium* aquarium);

    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseUp(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    Sprite* GetLight() const { return m_light; }

private:
    Aquarium* m_aquarium;
    Sprite* m_light = nullptr;
    bool m_pressed = false;
};

} // namespace Tide
