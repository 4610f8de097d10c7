/*
 * Mouse events only set a hover flag; each update hands it to SetHighlight while highlighting is
 * enabled.
 */
#include "scenes/GhostItem.h"

namespace Tide {

GhostItem::GhostItem(ObjScene* scene) : AnimSpriteExt(scene) {
    mTypeTag = L"GhostItem";
    SetMouseListener(this);
}

void GhostItem::SetMouseEnabled(bool enabled) {
    AnimSpriteExt::SetMouseEnabled(enabled);
    // Cleared by hand, so a button disabled under the pointer does not stay lit.
    if (!enabled) m_hover = false;
}

void GhostItem::UpdateActions(float step) {
    AnimSpriteExt::UpdateActions(step);
    if (m_highlightEnabled) SetHighlight(m_hover);
}

void GhostItem::OnMouseMove(BaseGameObj*, float, float) {
    m_hover = true;
}

void GhostItem::OnMouseEnter(BaseGameObj*) {
    m_hover = true;
}

void GhostItem::OnMouseLeave(BaseGameObj*) {
    m_hover = false;
}

} // namespace Tide
