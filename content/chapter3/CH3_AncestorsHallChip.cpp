/*
 * Builds a clickable column symbol from its scene node and passes each accepted press to the
 * owning hall, which keeps the order of presses.
 */
#include "content/chapter3/CH3_AncestorsHallChip.h"

#include "scenes/NodeSprite.h"
#include "scenes/SceneNodeRecord.h"

#include <cctype>

namespace Tide {

CH3_AncestorsHall::Chip::Chip(CH3_AncestorsHall* owner, const SceneNodeRecord& node)
    : AnimSprite(owner), m_owner(owner), m_number(NumberOf(node.objectName)) {
    mTypeTag = L"CH3_AncestorsHall::Chip";
    NodeSprite::Dress(this, node);
    SetMouseListener(this);
    SetClickable(true);
}

// A name ending in "-1_f" has '1' third from its end and gives 0; a '0' there gives -1, like no
// digit.
int CH3_AncestorsHall::Chip::NumberOf(const std::string& nodeName) {
    if (nodeName.size() < 3) return -1;
    const char digit = nodeName[nodeName.size() - 3];
    if (std::isdigit(static_cast<unsigned char>(digit)) == 0) return -1;
    return digit - '0' - 1;
}

void CH3_AncestorsHall::Chip::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int button,
                                          int clicks) {
    if (button != 0 || clicks != 1) return;
    m_owner->OnChipClicked(this);
}

} // namespace Tide
