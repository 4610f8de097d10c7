/*
 * Sets a figure up from its scene record and passes single left clicks to the owning scene, which
 * decides about picks and exchanges.
 */
#include "content/chapter3/CH3_AquapolisCenterMGCubeFishka.h"

#include "scenes/SceneNodeRecord.h"

namespace Tide {

CH3_AquapolisCenterMGCube::Fishka::Fishka(CH3_AquapolisCenterMGCube* owner, const SceneNodeRecord& node,
                                          int kind, int id)
    : AnimSprite(owner), m_owner(owner), m_kind(kind), m_id(id) {
    mTypeTag = L"CH3_AquapolisCenterMGCube::Fishka";
    SetPosition(node.x, node.y);
    SetSize(node.width, node.height);
    SetImage(node.imageId);
    SetMouseListener(this);
    SetClickable(true);
    SetLayer(kLayer);
}

void CH3_AquapolisCenterMGCube::Fishka::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/,
                                                    int button, int clicks) {
    // A press with a click count of 2 is dropped, so a double click doesn't pick a figure and
    // release it again.
    if (button != 0 || clicks != 1) return;
    m_owner->OnFigureClicked(this);
}

} // namespace Tide
