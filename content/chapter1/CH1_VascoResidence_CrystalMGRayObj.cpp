/*
 * Draws a beam as one long picture that is centred between two points, rotated along the line and
 * cropped to its length, with a cap at each end. MakeCaps has to run before SetEnds and Show for
 * the caps to follow.
 */
#include "content/chapter1/CH1_VascoResidence_CrystalMGRayObj.h"

#include "framework/EaseType.h"
#include "scenes/NodeSprite.h"
#include "scenes/SceneNodeRecord.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tide {

using RayObj = CH1_VascoResidence_CrystalMG::GameObj::RayObj;

RayObj::RayObj(CH1_VascoResidence_CrystalMG* owner, const SceneNodeRecord& node)
    : AnimSprite(owner), m_owner(owner) {
    mTypeTag = L"CH1_VascoResidence_CrystalMG::GameObj::RayObj";
    TakeNode(node);
    owner->AddToRender(this, 0);
}

void RayObj::TakeNode(const SceneNodeRecord& node) {
    NodeSprite::Dress(this, node);
}

void RayObj::MakeCaps() {
    BaseGameObj* capTemplate = m_owner->FindObject(CH1_VascoResidence_CrystalMG::kCapTemplate);
    // Repeated calls make no second pair while the first cap exists.
    if (capTemplate == nullptr || m_cap1 != nullptr) return;
    m_cap1 = CH1_VascoResidence_CrystalMG::CreateNodeSprite(m_owner, capTemplate);
    m_cap2 = CH1_VascoResidence_CrystalMG::CreateNodeSprite(m_owner, capTemplate);
    m_cap1->SetAlpha(GetColor().a);
    m_cap2->SetAlpha(GetColor().a);
}

void RayObj::SetEnds(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1, dy = y2 - y1;
    const float length = std::sqrt(dx * dx + dy * dy);
    float rotation = 0.0f;
    // Two equal points would divide by zero, so they keep rotation 0.
    if (length > 0.0f) {
        // Rounding can push the quotient just past 1, where acos has no result. The angle has no
        // sign yet: from (0,0) to (30,40) it is acos(0.6), about 53 degrees, and to (30,-40) the
        // next line makes it -53.
        rotation = std::acos(std::clamp(dx / length, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
        if (y2 < y1) rotation = -rotation;
    }
    SetPosition((x1 + x2) / 2.0f, (y1 + y2) / 2.0f);
    SetRotation(rotation);
    // The middle part of the picture, as long as the beam.
    const float width = GetWidth();
    if (width > 0.0f) {
        // Cuts the same share from both sides: width 200 and length 50 give a margin of 0.375,
        // leaving 0.375 to 0.625, a quarter of the picture. A beam longer than the picture gets
        // margin 0 and is not stretched.
        const float margin = std::clamp((width - length) / (2.0f * width), 0.0f, 1.0f);
        SetCrop(margin, 0.0f, std::clamp(1.0f - margin, 0.0f, 1.0f), 1.0f);
    }
    if (m_cap1 != nullptr) {
        m_cap1->SetPosition(x1, y1);
        m_cap1->SetRotation(rotation);
    }
    if (m_cap2 != nullptr) {
        m_cap2->SetPosition(x2, y2);
        m_cap2->SetRotation(rotation);
    }
}

void RayObj::Show(bool visible, float seconds) {
    const int alpha = visible ? 255 : 0;
    const float time = seconds > 0.0f ? seconds : 0.0f;
    FadeTo(alpha, time, Linear);
    if (m_cap1 != nullptr) m_cap1->FadeTo(alpha, time, Linear);
    if (m_cap2 != nullptr) m_cap2->FadeTo(alpha, time, Linear);
}

// Show and SetEnds skip a cap that was cleared here.
void RayObj::Forget(BaseGameObj* obj) {
    if (obj == static_cast<BaseGameObj*>(m_cap1)) m_cap1 = nullptr;
    if (obj == static_cast<BaseGameObj*>(m_cap2)) m_cap2 = nullptr;
}

} // namespace Tide
