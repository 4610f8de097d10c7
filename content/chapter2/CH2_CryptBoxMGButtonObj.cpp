/*
 * Dresses a button from its scene node and passes each press to the game, which finds the drum
 * from the button's number and direction.
 */
#include "content/chapter2/CH2_CryptBoxMGButtonObj.h"

#include "scenes/NodeSprite.h"
#include "scenes/SceneNodeRecord.h"

namespace Tide {

CH2_CryptBoxMG::ButtonObj::ButtonObj(CH2_CryptBoxMG* owner, int number, bool down,
                                     const SceneNodeRecord& node)
    : AnimSprite(owner), m_owner(owner), m_number(number), m_down(down) {
    mTypeTag = L"CH2_CryptBoxMG::ButtonObj";
    owner->AddToRender(this, 0);
    NodeSprite::Dress(this, node);
    SetMouseListener(this);
    SetClickable(true);
}

void CH2_CryptBoxMG::ButtonObj::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int /*button*/,
                                            int /*clicks*/) {
    // The arguments are not looked at, so any mouse button or click count turns the drum.
    m_owner->OnButtonPressed(this);
}

void CH2_CryptBoxMG::ButtonObj::OnMouseEnter(BaseGameObj* /*obj*/) {
    SetHighlight(true);
}

void CH2_CryptBoxMG::ButtonObj::OnMouseLeave(BaseGameObj* /*obj*/) {
    SetHighlight(false);
}

} // namespace Tide
