/*
 * Turns clicks on a ring into angle changes. The ring keeps no angle of its own: it reads and
 * writes the shared Rings model under its source and ring index, and SetAngle is the one path by
 * which turning, solving, resetting and loading change both model and picture. A click first tells
 * the scene, which blocks input, and then turns this ring and those linked to it.
 */
#include "content/chapter1/CH1_VascoResidence_CrystalMGDiskObj.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_VascoResidence_CrystalMGRings.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "scenes/NodeSprite.h"
#include "scenes/SceneNodeRecord.h"

namespace Tide {

namespace {

constexpr float kDiskCursorHotspotX = 28.0f;
constexpr float kDiskCursorHotspotY = 29.0f;
constexpr float kDiskCursorSize = 64.0f;

} // namespace

using DiskObj = CH1_VascoResidence_CrystalMG::GameObj::DiskObj;

// The source must be fully constructed by now, as GetAngle asks it for its index. SetRotation
// places the picture only and leaves the model as it is.
DiskObj::DiskObj(CH1_VascoResidence_CrystalMG* owner, GameObj* source, int index)
    : AnimSprite(owner), m_owner(owner), m_source(source), m_index(index) {
    mTypeTag = L"CH1_VascoResidence_CrystalMG::GameObj::DiskObj";
    owner->AddToRender(this, 0);
    SetRotation(GetAngle());
    SetMouseListener(this);
    SetClickable(true);
}

void DiskObj::TakeNode(const SceneNodeRecord& node) {
    NodeSprite::Dress(this, node);
}

float DiskObj::GetAngle() const {
    return m_owner->GetRingsModel().GetAngle(m_source->GetIndex(), m_index);
}

// The model changes before the picture starts to move, so a trace or save made during the turn
// already sees the final angle.
void DiskObj::SetAngle(float angle, float seconds) {
    m_owner->GetRings().SetAngle(m_source->GetIndex(), m_index, angle);
    RotateTo(angle, seconds > 0.0f ? seconds : 0.0f, Linear);
}

// The picture is sent to the plain sum: a ring stored at 330 turns on to 360, not back to 0.
void DiskObj::Turn(float seconds) {
    SetAngle(GetAngle() + Rings::kTurnDegrees, seconds);
}

void DiskObj::GoToTarget(float seconds) {
    SetAngle(m_owner->GetRingsModel().GetRing(m_source->GetIndex(), m_index).target, seconds);
}

void DiskObj::GoToStart(float seconds) {
    SetAngle(m_owner->GetRingsModel().GetRing(m_source->GetIndex(), m_index).start, seconds);
}

bool DiskObj::IsAtTarget() const {
    return m_owner->GetRingsModel().IsAtTarget(m_source->GetIndex(), m_index);
}

bool DiskObj::IsAtPassAngle() const {
    return m_owner->GetRingsModel().IsAtPassAngle(m_source->GetIndex(), m_index);
}

void DiskObj::Save() const {
    SetSceneFloat(StrFormatW(CH1_VascoResidence_CrystalMG::kAngleKeyFormat, m_source->GetIndex(), m_index),
                  GetAngle());
}

// A key that was never saved gives 0. The picture jumps to the loaded angle without a turn.
void DiskObj::Load() {
    SetAngle(
        GetSceneFloat(
            StrFormatW(CH1_VascoResidence_CrystalMG::kAngleKeyFormat, m_source->GetIndex(), m_index), 0.0f),
        0.0f);
}

// ---- Mouse ----

void DiskObj::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int button, int clicks) {
    // Other buttons, and presses that report a click count other than 1, are ignored.
    if (button != 0 || clicks != 1) return;
    m_owner->OnRingClicked();
    // The ring and the one it drives turn together.
    const std::vector<Rings::RingId> linked =
        m_owner->GetRingsModel().GetRing(m_source->GetIndex(), m_index).linked;
    Turn(CH1_VascoResidence_CrystalMG::kTurnSeconds);
    PlaySound(CH1_VascoResidence_CrystalMG::kTurnSound);
    // Linked rings go through Turn and not through this handler, so their own links are not
    // followed and one click cannot set off a chain.
    for (const Rings::RingId& id : linked)
        if (GameObj* source = m_owner->FindSource(id.source))
            if (DiskObj* disk = source->FindDisk(id.ring))
                disk->Turn(CH1_VascoResidence_CrystalMG::kTurnSeconds);
}

void DiskObj::OnMouseEnter(BaseGameObj* /*obj*/) {
    m_owner->SetCursor(L"ANIM_CURSOR_WORK", kDiskCursorHotspotX, kDiskCursorHotspotY, kDiskCursorSize,
                       kDiskCursorSize);
    SetHighlight(true);
}

void DiskObj::OnMouseLeave(BaseGameObj* /*obj*/) {
    SetHighlight(false);
    m_owner->SetCursor(L"ANIM_CURSOR_ARROW", kDiskCursorHotspotX, kDiskCursorHotspotY, kDiskCursorSize,
                       kDiskCursorSize);
}

} // namespace Tide
