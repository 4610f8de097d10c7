/*
 * Turns mouse input on a lever into calls on the scene: every press sets the gun's pivot, and a
 * single left press then passes the lever itself to OnLever.
 */
#include "content/chapter3/CH3_WharfMG_HarpoonButton.h"

#include "scenes/NodeSprite.h"
#include "scenes/SceneNodeRecord.h"

namespace Tide {

CH3_WharfMG_Harpoon::Button::Button(CH3_WharfMG_Harpoon* owner, const SceneNodeRecord& node, int index)
    : AnimSprite(owner), m_owner(owner), m_index(index) {
    mTypeTag = L"CH3_WharfMG_Harpoon::Button";
    NodeSprite::Dress(this, node);
    SetMouseListener(this);
    SetClickable(true);
    SetMouseEnabled(true);
}

void CH3_WharfMG_Harpoon::Button::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int button,
                                              int clicks) {
    // The gun turns about its pivot, whatever the press.
    m_owner->SetGunPivot();
    // A press with clicks at 2, or with another button, stops here, though the pivot has already
    // been set.
    if (button != 0 || clicks != 1) return;
    m_owner->OnLever(this);
}

void CH3_WharfMG_Harpoon::Button::OnMouseEnter(BaseGameObj* /*obj*/) {
    SetHighlight(true);
}

void CH3_WharfMG_Harpoon::Button::OnMouseLeave(BaseGameObj* /*obj*/) {
    SetHighlight(false);
}

} // namespace Tide
