/*
 * Forwards each press on a star's button to the owning puzzle, with the star number and direction
 * fixed at construction; the button itself changes nothing but its own highlight.
 */
#include "content/chapter2/CH2_RazorMGButtonObj.h"

#include "scenes/NodeSprite.h"
#include "scenes/SceneNodeRecord.h"

namespace Tide {

CH2_RazorMG::ButtonObj::ButtonObj(CH2_RazorMG* owner, const SceneNodeRecord& node, int number, bool down)
    : AnimSprite(owner), m_owner(owner), m_number(number), m_down(down) {
    mTypeTag = L"CH2_RazorMG::ButtonObj";
    NodeSprite::Dress(this, node);
    // The object is its own mouse listener, so the three handlers below receive its events.
    SetMouseListener(this);
    SetClickable(true);
    SetMouseEnabled(true);
}

void CH2_RazorMG::ButtonObj::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int /*button*/,
                                         int /*clicks*/) {
    m_owner->OnButton(this, m_number, m_down);
}

void CH2_RazorMG::ButtonObj::OnMouseEnter(BaseGameObj* /*obj*/) {
    SetHighlight(true);
}

void CH2_RazorMG::ButtonObj::OnMouseLeave(BaseGameObj* /*obj*/) {
    SetHighlight(false);
}

} // namespace Tide
