#pragma once
#include "content/chapter2/CH2_CryptBoxMG.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

namespace Tide {

// An up or down button of a drum. A press turns the drum (and its partner) one step; the button lights
// while the mouse is over it.
class CH2_CryptBoxMG::ButtonObj : public AnimSprite, public ObjMouseListener {
public:
    // Queued in the owner's world with the place, size, layer and image of its node, taking clicks.
    ButtonObj(CH2_CryptBoxMG* owner, int number, bool down, const SceneNodeRecord& node);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    int GetNumber() const { return m_number; }
    bool IsDown() const { return m_down; }

private:
    CH2_CryptBoxMG* m_owner;
    int m_number;
    bool m_down;
};

} // namespace Tide
