#pragma once
#include "content/chapter2/CH2_CryptBoxMG.h"
#include "framework/AnimSprite.h"

namespace Tide {

// One drum of the box. It takes no clicks; its buttons turn it. It stands at its own x and at the
// height of its position (1 at the bottom, 5 at the top).
class CH2_CryptBoxMG::RollObject : public AnimSprite {
public:
    static constexpr float kMoveSpeed = 50.0f;

    // Queued in the owner's world, at position 3, with the place, size, layer and image of its node.
    RollObject(CH2_CryptBoxMG* owner, int number, const SceneNodeRecord& node);

    // The height of position `p`; the drum's current height for a position outside 1 .. 5.
    float SlotPosition(int p) const;
    // One step toward `target`, moving (the wrap 5 -> 1 and 1 -> 5 jumps); `direct` moves straight to
    // the target.
    void StepTo(int target, bool direct);
    // Stands at once at the height of its position.
    void PlaceAtPosition();

    int GetNumber() const { return m_number; }
    int GetPosition() const { return m_position; }
    void SetDrumPosition(int position) { m_position = position; }

private:
    CH2_CryptBoxMG* m_owner;
    int m_number;
    int m_position = kStartPosition;
};

} // namespace Tide
