#pragma once
#include "content/bonus/CE_VascoRoom_SafeMG.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

namespace Tide {

// The dial on the painting. A press starts a turn (the capture area then follows the mouse); the
// angle it keeps between turns is the rotation it was left at. When its slide out of view ends the
// game goes on with the chips.
class CE_VascoRoom_SafeMG::HandelSafe : public AnimSprite, public ObjMouseListener {
public:
    static constexpr int kLayer = 5;

    HandelSafe(CE_VascoRoom_SafeMG* owner, const SceneNodeRecord& node);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMoveFinished() override;

    float GetDialAngle() const { return m_angle; }
    void SetDialAngle(float angle) { m_angle = angle; }

private:
    CE_VascoRoom_SafeMG* m_owner;
    float m_angle = 0.0f;
};

} // namespace Tide
