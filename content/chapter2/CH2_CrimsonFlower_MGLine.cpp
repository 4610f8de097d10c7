/*
 * Keeps a stretched picture laid between two roots and answers whether it crosses another such
 * line. Position, turn and clip box are worked out afresh from the two ends in Update, which must
 * run after either end moves. The ends are borrowed pointers that ForgetRoot can null, and a line
 * missing an end neither moves nor crosses anything.
 */
#include "content/chapter2/CH2_CrimsonFlower_MGLine.h"

#include "core/GeometryHelpers.h"
#include "content/chapter2/CH2_CrimsonFlower_MGRoot.h"

#include <algorithm>
#include <cmath>

namespace Tide {

namespace {

constexpr float kFlowerLineDegreesPerRadian = 57.2957763671875f;
constexpr float kFlowerLinePi = 3.14159265358979f;

} // namespace

CH2_CrimsonFlower_MG::Line::Line(CH2_CrimsonFlower_MG* scene, Root* a, Root* b, bool visible)
    : Sprite(scene), m_a(a), m_b(b) {
    mTypeTag = L"CH2_CrimsonFlower_MG::Line";
    SetImage(std::string(kLineImage));
    SetSize(kWidth, kHeight);
    SetLayer(std::max(a->GetLayer(), b->GetLayer()) + 1);
    SetVisible(visible);
    scene->AddToRender(this, 0);
    Update();
}

void CH2_CrimsonFlower_MG::Line::Update() {
    if (m_a == nullptr || m_b == nullptr) return;
    const float ax = m_a->GetX(), ay = m_a->GetY(), bx = m_b->GetX(), by = m_b->GetY();
    const float dx = ax - bx, dy = ay - by;
    const float squared = dx * dx + dy * dy;
    float angle = 0.0f;
    // Ends on the same spot have no direction, so the angle stays 0 and nothing is divided by
    // zero.
    if (squared > 0.0f) {
        const float length = FastSqrt(squared);
        const float c = dx / length;
        // Rounding in the length can push the cosine just past 1 or -1, where acos gives NaN.
        angle = c <= -1.0f ? kFlowerLinePi : c >= 1.0f ? 0.0f : std::acos(c);
        // acos covers only half a turn, so dy picks the other half: dx 0 gives 90 degrees with dy
        // 100, but 270 with dy -100.
        if (dy / length < 0.0f) angle = 2.0f * kFlowerLinePi - angle;
    }
    SetRotation(angle * kFlowerLineDegreesPerRadian);
    const float mx = (ax + bx) * 0.5f, my = (ay + by) * 0.5f;
    SetPosition(mx, my);
    const float thickness = std::min(kWidth, kHeight);
    // The added thickness of 10 keeps the box of a level or upright line from shrinking to
    // nothing.
    SetClipRect(mx, my, std::fabs(dx) + thickness, std::fabs(dy) + thickness);
    SetClear(true);
}

CH2_CrimsonFlower_MG::Segment CH2_CrimsonFlower_MG::Line::GetSegment() const {
    return Segment{m_a->GetIndex(), m_b->GetIndex(), FPoint{m_a->GetX(), m_a->GetY()},
                   FPoint{m_b->GetX(), m_b->GetY()}};
}

bool CH2_CrimsonFlower_MG::Line::Crosses(const Line& other) const {
    if (m_a == nullptr || m_b == nullptr || other.m_a == nullptr || other.m_b == nullptr) return false;
    return CH2_CrimsonFlower_MG::Crosses(GetSegment(), other.GetSegment());
}

void CH2_CrimsonFlower_MG::Line::SetClear(bool clear) {
    m_clear = clear;
    const int alpha = GetColor().a;
    if (clear)
        SetColor(255, 255, 255, alpha);
    else
        SetColor(255, 100, 100, alpha);
}

void CH2_CrimsonFlower_MG::Line::ForgetRoot(const Root* root) {
    if (m_a == root) m_a = nullptr;
    if (m_b == root) m_b = nullptr;
}

} // namespace Tide
