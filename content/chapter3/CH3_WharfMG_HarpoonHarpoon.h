#pragma once
#include "content/chapter3/CH3_WharfMG_Harpoon.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

namespace Tide {

// The harpoon gun: it blocks the mouse for what lies below it and ignores clicks; the levers and the
// dart ride on it. It keeps the angle it is turning to.
class CH3_WharfMG_Harpoon::Harpoon : public AnimSprite, public ObjMouseListener {
public:
    static constexpr float kPivotU = 0.326f;
    static constexpr float kPivotV = -0.339f;

    Harpoon(CH3_WharfMG_Harpoon* owner, const SceneNodeRecord& node);

    int GetTargetAngle() const { return m_targetAngle; }
    void SetTargetAngle(int angle) { m_targetAngle = angle; }

private:
    int m_targetAngle = 0;
};

} // namespace Tide
