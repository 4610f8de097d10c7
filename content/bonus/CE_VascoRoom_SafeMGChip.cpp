/*
 * Builds a chip from its scene node, remembers the node's position as its home, and reports clicks
 * to the mini-game, which decides what a pick means.
 */
#include "content/bonus/CE_VascoRoom_SafeMGChip.h"

#include "scenes/NodeSprite.h"
#include "scenes/SceneNodeRecord.h"

namespace Tide {

CE_VascoRoom_SafeMG::Chip::Chip(CE_VascoRoom_SafeMG* owner, const SceneNodeRecord& node, int cell)
    : AnimSprite(owner), m_owner(owner), m_cell(cell), m_homeX(node.x), m_homeY(node.y) {
    mTypeTag = L"CE_VascoRoom_SafeMG::Chip";
    NodeSprite::Dress(this, node);
    SetMouseListener(this);
    SetClickable(true);
}

void CE_VascoRoom_SafeMG::Chip::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int button,
                                            int clicks) {
    // Other buttons and repeated clicks stop here, so OnChipClicked needs no check.
    if (button != 0 || clicks != 1) return;
    m_owner->OnChipClicked(this);
}

} // namespace Tide
