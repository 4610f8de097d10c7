/*
 * Turns the launcher through a list of aims and shoots balls along the current one. A click goes
 * through StepAngle and NextAim to SetAngle, which saves the aim with the walking direction; Load
 * brings both back through the same SetAngle. Fire reads the aim from m_index, not from the
 * sprite's rotation, so it already uses the new aim while the gun is still turning.
 */
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MGGun.h"

#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MGBall.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "scenes/NodeSprite.h"
#include "scenes/SceneNodeRecord.h"

#include <cmath>
#include <numbers>

namespace Tide {

namespace {

constexpr float kGunCursorHotspotX = 28.0f;
constexpr float kGunCursorHotspotY = 29.0f;
constexpr float kGunCursorSize = 64.0f;

} // namespace

CH1_CityEmbankmentJukeBox_MG::Gun::Gun(CH1_CityEmbankmentJukeBox_MG* scene, const SceneNodeRecord& node)
    : Sprite(scene), m_scene(scene) {
    mTypeTag = L"CH1_CityEmbankmentJukeBox_MG::Gun";
    NodeSprite::Dress(this, node);
    SetMouseListener(this);
    SetClickable(true);
}

// ---- Aiming ----

void CH1_CityEmbankmentJukeBox_MG::Gun::NextAim(int count, int& index, int& direction) {
    if (count < 2) return;
    index += direction;
    // Past an end the direction turns, and two steps back land on the neighbour of the end aim.
    // With three aims, 2 going up becomes 3, then 3 - 2 = 1 going down.
    if (index < 0 || index > count - 1) {
        direction = -direction;
        index += 2 * direction;
    }
}

void CH1_CityEmbankmentJukeBox_MG::Gun::StepAngle(float seconds) {
    if (m_angles.size() < 2) return;
    int index = m_index;
    // Changes m_direction in place but only a copy of the index: SetAngle stores the index and
    // saves both.
    NextAim(int(m_angles.size()), index, m_direction);
    SetAngle(index, seconds);
    // Input is held back for as long as the turn lasts.
    m_scene->SetGuiLevel(1);
    m_scene->SetGuiLevelDelayed(0, seconds);
}

void CH1_CityEmbankmentJukeBox_MG::Gun::SetAngle(int index, float seconds) {
    if (m_angles.empty()) return;
    // A saved aim outside the list (another version's data) falls back to the nearest one.
    if (index < 0) index = 0;
    if (index >= int(m_angles.size())) index = int(m_angles.size()) - 1;
    m_index = index;
    RotateTo(m_angles[size_t(index)], seconds, EaseType::Linear);
    Save();
}

void CH1_CityEmbankmentJukeBox_MG::Gun::Save() {
    SetSceneInt(kGunIndexKey, m_index);
    SetSceneInt(kGunDirectionKey, m_direction);
}

void CH1_CityEmbankmentJukeBox_MG::Gun::Load() {
    // Read before SetAngle, whose Save would otherwise overwrite the stored direction. A stored 0
    // becomes 1, so NextAim cannot stand still.
    m_direction = GetSceneInt(kGunDirectionKey, 1) < 0 ? -1 : 1;
    SetAngle(GetSceneInt(kGunIndexKey, kGunDefaultIndex), 0.0f);
}

// ---- Firing ----

FPoint CH1_CityEmbankmentJukeBox_MG::Gun::GetPivot() const {
    return LocalToWorld(mRotationCentreX, mRotationCentreY);
}

FPoint CH1_CityEmbankmentJukeBox_MG::Gun::Muzzle(FPoint pivot, float degrees, FPoint& direction) {
    const float a = degrees * float(std::numbers::pi) / 180.0f;
    const float c = std::cos(a), s = std::sin(a);
    direction = FPoint{c, s};
    const float dx = kMuzzleX - pivot.x, dy = kMuzzleY - pivot.y;
    // Turns the muzzle's offset about the pivot by the standard rotation. At 0 degrees this gives
    // (kMuzzleX, kMuzzleY) and the direction (1, 0); at 90 degrees an offset (dx, dy) becomes
    // (-dy, dx) and the direction (0, 1).
    return FPoint{pivot.x + c * dx - s * dy, pivot.y + s * dx + c * dy};
}

CH1_CityEmbankmentJukeBox_MG::Ball* CH1_CityEmbankmentJukeBox_MG::Gun::Fire() {
    if (m_angles.empty()) return nullptr;
    FPoint direction;
    const FPoint start = Muzzle(GetPivot(), m_angles[size_t(m_index)], direction);
    return new Ball(m_scene, direction, start, kBallLifetime);
}

// ---- Input ----

void CH1_CityEmbankmentJukeBox_MG::Gun::OnMouseEnter(BaseGameObj* /*obj*/) {
    if (!m_active) return;
    SetHighlight(true);
    m_scene->SetCursor(L"ANIM_CURSOR_WORK", kGunCursorHotspotX, kGunCursorHotspotY, kGunCursorSize,
                       kGunCursorSize);
}

void CH1_CityEmbankmentJukeBox_MG::Gun::OnMouseLeave(BaseGameObj* /*obj*/) {
    if (!m_active) return;
    SetHighlight(false);
    m_scene->SetCursor(L"ANIM_CURSOR_ARROW", kGunCursorHotspotX, kGunCursorHotspotY, kGunCursorSize,
                       kGunCursorSize);
}

void CH1_CityEmbankmentJukeBox_MG::Gun::OnMouseUp(BaseGameObj* /*obj*/, float /*x*/, float /*y*/,
                                                  int /*button*/, int /*clicks*/) {
    if (!m_active) return;
    StepAngle(kStepSeconds);
    PlaySound(kGunSound);
}

} // namespace Tide
