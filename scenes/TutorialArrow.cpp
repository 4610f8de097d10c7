/*
 * Places and turns an arrow sprite from two stored points. The constructor sets the sprite up and
 * aims it once; with a target set, each update moves the end point along with the target and aims
 * again, while the start point stays fixed.
 */
#include "scenes/TutorialArrow.h"

#include "scenes/QuenScene.h"

#include <cmath>

namespace Tide {

namespace {
constexpr double kDegreesPerRadian = 180.0 / 3.141592653589793;
} // namespace

Tutorial::TutorialArrow::TutorialArrow(QuenScene* scene, float fromX, float fromY, float toX, float toY,
                                       float gap, int renderGroup, int layer)
    : VertexAnimObj(scene), m_from{fromX, fromY}, m_to{toX, toY}, m_gap(gap) {
    mTypeTag = L"TutorialArrow";
    mRenderGroup = renderGroup;
    SetLayer(layer);
    if (scene != nullptr) scene->AddToRender(this, renderGroup);
    PlayAnimationByName(kAnimation, 0.0f);
    SetLoop(true);
    // Must precede Aim, which reads the width.
    SetSize(kWidth, kHeight);
    SetAlpha(255);
    Aim();
}

void Tutorial::TutorialArrow::Aim() {
    const float dx = m_to.x - m_from.x;
    const float dy = m_to.y - m_from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // Coinciding points give no direction: the arrow keeps its turn and stands at the target.
    if (length <= 0.0f) {
        SetPosition(m_to.x, m_to.y);
        return;
    }
    const float ux = dx / length;
    const float uy = dy / length;
    float angle = static_cast<float>(std::acos(static_cast<double>(ux)) * kDegreesPerRadian);
    // acos yields 0 to 180 and cannot tell up from down; a target straight above gives 90, turned
    // into -90 here.
    if (m_from.y > m_to.y) angle = -angle;
    SetRotation(angle);
    // Half the width plus the gap: 69.75 + 10 = 79.75 back along the line for a gap of 10.
    const float back = GetWidth() / 2.0f + m_gap;
    SetPosition(m_to.x - ux * back, m_to.y - uy * back);
}

void Tutorial::TutorialArrow::UpdateActions(float step) {
    BaseGameObj::UpdateActions(step);
    // The target is not owned and is read on every update, so call SetTarget with null before it
    // is destroyed.
    if (m_target == nullptr) return;
    m_to = FPoint{m_target->GetX() - m_offset.x, m_target->GetY() - m_offset.y};
    Aim();
}

} // namespace Tide
