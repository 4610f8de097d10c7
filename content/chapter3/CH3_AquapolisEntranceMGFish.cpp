/*
 * Sets up one fish that takes the mouse itself, together with the glow that marks it as selected.
 * The mouse handlers change the highlight and nothing else; a release goes to the scene, which
 * owns the selection and the board.
 */
#include "content/chapter3/CH3_AquapolisEntranceMGFish.h"

#include "core/CommonHelpers.h"
#include "scenes/NodeSprite.h"
#include "scenes/SceneNodeRecord.h"

namespace Tide {

namespace fish_gate_fish {

constexpr float kGlowWidth = 132.0f;
constexpr float kGlowHeight = 72.0f;
constexpr float kRedGlowOffset = -0.06f;

} // namespace fish_gate_fish

CH3_AquapolisEntranceMG::Fish::Fish(CH3_AquapolisEntranceMG* owner, const SceneNodeRecord& node, int id)
    : AnimSprite(owner), m_owner(owner), m_id(id) {
    mTypeTag = L"CH3_AquapolisEntranceMG::Fish";
    NodeSprite::Dress(this, node);
    SetMouseListener(this);
    SetClickable(true);
    SetMouseEnabled(true);
    // The glow, one layer below the fish, follows it wherever it swims.
    m_glow = new AnimSprite(owner);
    owner->AddToRender(m_glow, 0);
    const bool red = IsRed();
    // The glow starts at the node's own position, so it must be placed before AttachTo ties it to
    // the fish.
    m_glow->Place(node.layer + 1, node.x, node.y, fish_gate_fish::kGlowWidth, fish_gate_fish::kGlowHeight);
    // Images are numbered from 1 within each colour: red id 3 takes red image 3, while blue id 7
    // takes blue image 7 - 5 = 2.
    m_glow->SetImage(
        red ? StrFormat("IMAGE_CH3-AquapolisEntranceMG_red-fish-active-%d_a", id)
            : StrFormat("IMAGE_CH3-AquapolisEntranceMG_blue-fish-active-%d_a", id - kFishPerColour));
    m_glow->SetAlpha(0);
    m_glow->AttachTo(this, false, true, false, true, red ? fish_gate_fish::kRedGlowOffset : 0.0f, 0.0f);
}

void CH3_AquapolisEntranceMG::Fish::OnMouseUp(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int /*button*/,
                                              int /*clicks*/) {
    m_owner->OnFishReleased(this);
}

void CH3_AquapolisEntranceMG::Fish::OnMouseEnter(BaseGameObj* /*obj*/) {
    SetHighlight(true);
}

void CH3_AquapolisEntranceMG::Fish::OnMouseLeave(BaseGameObj* /*obj*/) {
    SetHighlight(false);
}

} // namespace Tide
