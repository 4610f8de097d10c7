/*
 * Builds one feeder as two objects: the picture dressed from its scene node and a separate
 * invisible-to-the-rules area that takes the mouse. The area reports to the picture object, which
 * lights itself on hover and passes a release to the scene with its direction. Whether a fish can
 * move is decided by the scene.
 */
#include "content/chapter3/CH3_AquapolisEntranceMGButton.h"

#include "scenes/NodeSprite.h"
#include "scenes/SceneNodeRecord.h"

namespace Tide {

namespace fish_gate_button {

constexpr float kHitWidth = 148.0f;
constexpr float kHitHeight = 74.0f;
constexpr float kDownHitX = 422.0f;
constexpr float kUpHitX = 847.0f;
constexpr float kHitY = 41.0f;

} // namespace fish_gate_button

CH3_AquapolisEntranceMG::Button::Button(CH3_AquapolisEntranceMG* owner, const SceneNodeRecord& node,
                                        int index, int direction)
    : AnimSprite(owner), m_owner(owner), m_index(index), m_direction(direction) {
    mTypeTag = L"CH3_AquapolisEntranceMG::Button";
    NodeSprite::Dress(this, node);
    m_hitArea = new BaseGameObj(owner);
    m_hitArea->mTypeTag = L"CH3_AquapolisEntranceMG::Button hit area";
    owner->AddToRender(m_hitArea, 0);
    // The area ignores the node's position and takes its layer alone; x is 422 for the down feeder
    // and 847 for any other direction.
    m_hitArea->Place(node.layer, direction == kDown ? fish_gate_button::kDownHitX : fish_gate_button::kUpHitX,
                     fish_gate_button::kHitY, fish_gate_button::kHitWidth, fish_gate_button::kHitHeight);
    m_hitArea->SetMouseListener(this);
    m_hitArea->SetClickable(true);
    m_hitArea->SetMouseEnabled(true);
}

void CH3_AquapolisEntranceMG::Button::OnMouseUp(BaseGameObj* /*obj*/, float /*x*/, float /*y*/,
                                                int /*button*/, int /*clicks*/) {
    m_owner->OnFeederReleased(m_direction);
}

void CH3_AquapolisEntranceMG::Button::OnMouseEnter(BaseGameObj* /*obj*/) {
    SetHighlight(true);
}

void CH3_AquapolisEntranceMG::Button::OnMouseLeave(BaseGameObj* /*obj*/) {
    SetHighlight(false);
}

} // namespace Tide
