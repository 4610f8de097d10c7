#pragma once
#include "content/chapter3/CH3_AquapolisEntranceMG.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

namespace Tide {

// One feeder of the gate: the picture from its node and, above the channels' top, a hit area that
// takes the mouse for it. A release on the area (whatever the button) moves the selected fish in the
// feeder's direction; the pointer over it lights the picture.
class CH3_AquapolisEntranceMG::Button : public AnimSprite, public ObjMouseListener {
public:
    Button(CH3_AquapolisEntranceMG* owner, const SceneNodeRecord& node, int index, int direction);

    void OnMouseUp(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    int GetIndex() const { return m_index; }
    int GetDirection() const { return m_direction; }
    BaseGameObj* GetHitArea() const { return m_hitArea; }
    // The scene forgets the area when it deletes it.
    void ForgetHitArea() { m_hitArea = nullptr; }

private:
    CH3_AquapolisEntranceMG* m_owner;
    int m_index;
    int m_direction;
    BaseGameObj* m_hitArea = nullptr;
};

} // namespace Tide
