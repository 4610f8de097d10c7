/*
 * Builds the dart from its scene node and reports the end of its move to the scene.
 */
#include "content/chapter3/CH3_WharfMG_HarpoonDart.h"

#include "scenes/NodeSprite.h"
#include "scenes/SceneNodeRecord.h"

namespace Tide {

CH3_WharfMG_Harpoon::Dart::Dart(CH3_WharfMG_Harpoon* owner, const SceneNodeRecord& node)
    : AnimSprite(owner), m_owner(owner) {
    mTypeTag = L"CH3_WharfMG_Harpoon::Dart";
    NodeSprite::Dress(this, node);
    SetMouseListener(this);
    SetClickable(true);
    SetMouseEnabled(true);
}

void CH3_WharfMG_Harpoon::Dart::OnMoveFinished() {
    // The base class handles the end of the move first, then the scene reacts.
    AnimSprite::OnMoveFinished();
    m_owner->OnDartArrived();
}

} // namespace Tide
