#pragma once
#include "extras/Dolphin.h"
#include "framework/ObjMouseListener.h"
#include "framework/Sprite.h"

namespace Tide {

// The dolphin pool's exit: an additive light at alpha 0 over the painted button, lit while the
// pointer is on it; a press released on it leaves the pool. It ignores the mouse while the fish is
// carried.
class Dolphin::ExitButton : public Sprite, public ObjMouseListener {
public:
    ExitButton(Dolphin* pool, Sprite* light);

    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseUp(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    Sprite* GetLight() const { return m_light; }

private:
    Dolphin* m_pool;
    Sprite* m_light;
    bool m_pressed = false;
};

} // namespace Tide
