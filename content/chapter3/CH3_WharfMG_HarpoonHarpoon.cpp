/*
 * Sets up the gun sprite as its own mouse listener, with no handlers overridden.
 */
#include "content/chapter3/CH3_WharfMG_HarpoonHarpoon.h"

#include "scenes/NodeSprite.h"
#include "scenes/SceneNodeRecord.h"

namespace Tide {

CH3_WharfMG_Harpoon::Harpoon::Harpoon(CH3_WharfMG_Harpoon* owner, const SceneNodeRecord& node)
    : AnimSprite(owner) {
    mTypeTag = L"CH3_WharfMG_Harpoon::Harpoon";
    NodeSprite::Dress(this, node);
    // Comes after Dress, so the gun starts at 0 like m_targetAngle.
    SetRotation(0.0f);
    SetMouseListener(this);
    SetClickable(true);
    SetMouseEnabled(true);
}

} // namespace Tide
