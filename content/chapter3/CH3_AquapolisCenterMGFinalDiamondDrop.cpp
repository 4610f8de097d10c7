/*
 * Starts a drop at its sender's picture and reports the end of its move to the scene. It keeps the
 * sender's cell number, not the gem, so the report does not need the gem.
 */
#include "content/chapter3/CH3_AquapolisCenterMGFinalDiamondDrop.h"

namespace Tide {

CH3_AquapolisCenterMGFinal::Diamond::Drop::Drop(CH3_AquapolisCenterMGFinal* scene, const Diamond* sender,
                                                int direction)
    : AnimSprite(scene), m_game(scene), m_sender(sender->GetCell()), m_direction(direction) {
    mTypeTag = L"CH3_AquapolisCenterMGFinal::Diamond::Drop";
    scene->AddToRender(this, 0);
    SetLayer(kGemLayer - 1);
    SetImage(std::string(kDropImage));
    SetSize(kWidth, kHeight);
    // A gem without a picture lends its own position.
    const BaseGameObj* from = sender->GetSprite() != nullptr
                                  ? static_cast<const BaseGameObj*>(sender->GetSprite())
                                  : static_cast<const BaseGameObj*>(sender);
    SetPosition(from->GetX(), from->GetY());
}

void CH3_AquapolisCenterMGFinal::Diamond::Drop::OnMoveFinished() {
    AnimSprite::OnMoveFinished();
    // A drop already removed reports nothing.
    if (!IsRemoved()) m_game->OnDropArrived(this, m_sender, m_direction);
}

} // namespace Tide
