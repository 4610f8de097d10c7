/*
 * Creates the mini-game's clickable medal sprite, which registers itself as its own mouse listener
 * and passes a single left press on to its owner's OnChipClicked.
 */
#include "content/chapter3/CH3_AquapolisCenterMGTabletsChip.h"

#include "scenes/NodeSprite.h"
#include "scenes/SceneNodeRecord.h"

namespace Tide {

// With number 5 the index is 4 and the starting cell is 5.
CH3_AquapolisCenterMGTablets::Chip::Chip(CH3_AquapolisCenterMGTablets* owner, const SceneNodeRecord& node,
                                         int kind, int number)
    : AnimSprite(owner), m_owner(owner), m_kind(kind), m_index(number - 1), m_cell(number) {
    mTypeTag = L"CH3_AquapolisCenterMGTablets::Chip";
    NodeSprite::Dress(this, node);
    SetMouseListener(this);
    SetClickable(true);
}

void CH3_AquapolisCenterMGTablets::Chip::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/,
                                                     int button, int clicks) {
    if (button != 0 || clicks != 1) return;
    m_owner->OnChipClicked(this);
}

} // namespace Tide
