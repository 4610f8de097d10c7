#pragma once
#include "content/chapter2/CH2_ElevatorMG.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

namespace Tide {

// A direction button of the panel. The press only arms it (and clicks); the release over it moves the
// snake. Leaving the button disarms it.
class CH2_ElevatorMG::Button : public AnimSprite, public ObjMouseListener {
public:
    // Queued in the owner's world on layer 10 at its direction's place, taking clicks.
    Button(CH2_ElevatorMG* owner, int direction);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseUp(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    int GetDirection() const { return m_direction; }
    bool IsPressed() const { return m_pressed; }

private:
    CH2_ElevatorMG* m_owner;
    int m_direction;
    bool m_pressed = false;
};

} // namespace Tide
