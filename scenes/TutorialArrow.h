#pragma once
#include "core/FPoint.h"
#include "scenes/Tutorial.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

class QuenScene;

// The tutorial's pointing arrow: the looping "arrow" animation turned to point from one point to
// another, its tip kept `gap` short of the target. It can follow an object, aiming at the object's
// position less an offset on every update.
class Tutorial::TutorialArrow : public VertexAnimObj {
public:
    static constexpr const wchar_t* kAnimation = L"arrow";
    static constexpr float kWidth = 139.5f, kHeight = 65.25f;

    TutorialArrow(QuenScene* scene, float fromX, float fromY, float toX, float toY, float gap,
                  int renderGroup, int layer);

    void UpdateActions(float step) override;

    // Follows `object` (null stops following).
    void SetTarget(BaseGameObj* object) { m_target = object; }
    // Subtracted from the followed object's position.
    void SetTargetOffset(float dx, float dy) { m_offset = FPoint{dx, dy}; }
    // Turns and places the arrow from the stored points.
    void Aim();

    FPoint GetFrom() const { return m_from; }
    FPoint GetTo() const { return m_to; }
    float GetGap() const { return m_gap; }
    BaseGameObj* GetTarget() const { return m_target; }

private:
    FPoint m_from;
    FPoint m_to;
    float m_gap;
    BaseGameObj* m_target = nullptr;
    FPoint m_offset{0.0f, 0.0f};
};

} // namespace Tide
