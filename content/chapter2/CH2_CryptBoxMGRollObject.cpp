/*
 * Keeps a drum's position number and its height on screen together. The number changes at once,
 * while the picture may still be moving towards the matching height.
 */
#include "content/chapter2/CH2_CryptBoxMGRollObject.h"

#include "scenes/NodeSprite.h"
#include "scenes/SceneNodeRecord.h"

namespace Tide {

namespace {

// The heights of positions 1 .. 5.
constexpr float kCryptDrumHeights[] = {490.0f, 370.0f, 250.0f, 135.0f, 25.0f};

} // namespace

CH2_CryptBoxMG::RollObject::RollObject(CH2_CryptBoxMG* owner, int number, const SceneNodeRecord& node)
    : AnimSprite(owner), m_owner(owner), m_number(number) {
    mTypeTag = L"CH2_CryptBoxMG::RollObject";
    owner->AddToRender(this, 0);
    NodeSprite::Dress(this, node);
}

float CH2_CryptBoxMG::RollObject::SlotPosition(int p) const {
    // A position outside 1 .. 5 has no height, so the drum stays where it is.
    return IsValidPosition(p) ? kCryptDrumHeights[p - 1] : GetY();
}

void CH2_CryptBoxMG::RollObject::PlaceAtPosition() {
    AnimSprite::SetPosition(GetX(), SlotPosition(m_position));
}

void CH2_CryptBoxMG::RollObject::StepTo(int target, bool direct) {
    if (direct) {
        MoveTo(kMoveSpeed, false, GetX(), SlotPosition(target));
        m_position = target;
        return;
    }
    const int p = m_position;
    if (!IsValidPosition(p) || target == p) {
        MoveTo(kMoveSpeed, false, GetX(), SlotPosition(p));
        return;
    }
    // Unless direct, the target gives only the direction. From 5, target 6 leads to position 1,
    // and the height jumps from 25 to 490.
    const int next = Step(p, target > p ? 1 : -1);
    if ((target > p && p == 5) || (target < p && p == 1))
        AnimSprite::SetPosition(GetX(), SlotPosition(next)); // the wrap round shows no move
    else
        MoveTo(kMoveSpeed, false, GetX(), SlotPosition(next));
    m_position = next;
}

} // namespace Tide
