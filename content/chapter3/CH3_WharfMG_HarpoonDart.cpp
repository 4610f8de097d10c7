#include "content/chapter3/CH3_WharfMG_HarpoonDart.h"

#include "scenes/SceneNodeRecord.h"

namespace Tide {

CH3_WharfMG_Harpoon::Dart::Dart(CH3_WharfMG_Harpoon* owner, const SceneNodeRecord& node)
    : AnimSprite(owner), m_owner(owner) {
    mTypeTag = L"CH3_WharfMG_Harpoon::Dart";
    Place(node.layer, node.x, node.y, node.width, node.height);
    SetImage(node.imageId);
    SetMouseListener(this);
    SetClickable(true);
    SetMouseEnabled(true);
}

void CH3_WharfMG_Harpoon::Dart::OnMoveFinished() {
    AnimSprite::OnMoveFinished();
    m_owner->OnDartArrived();
}

} // namespace Tide
