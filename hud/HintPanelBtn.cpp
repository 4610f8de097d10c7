#include "hud/HintPanelBtn.h"

#include "core/Profile.h"
#include "framework/EaseType.h"
#include "framework/SoundEffectTable.h"
#include "framework/Sprite.h"
#include "hud/HintPanelBtnStrategicGuide.h"
#include "hud/HintParticleEffectMyPartEffect.h"
#include "hud/InventoryPanel.h"
#include "scenes/DifficultyMode.h"
#include "scenes/HintPanelBtn_listener.h"
#include "scenes/QuenScene.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Tide {

namespace {

// The parts: picture, centre and size.
struct PartPlace {
    const char* image;
    float x, y, width, height;
};
constexpr PartPlace kBackPlate{"IMAGE_HINT_SKULL_BACK2", 1092.0f, 687.0f, 286.0f, 162.0f};
constexpr PartPlace kSphere{"IMAGE_sphere_f", 1069.0f, 711.0f, 104.0f, 98.0f};
constexpr PartPlace kWater{"ANIM_hint_water", 1070.0f, 670.0f, 106.0f, 10.0f};
constexpr PartPlace kRedLight{"IMAGE_GameSceneGui_hint-red_lm", 1087.0f, 677.0f, 86.0f, 58.0f};
constexpr PartPlace kHintLabel{"IMAGE_GameSceneGui_hint-darkhint_f", 1074.0f, 713.0f, 60.0f, 38.0f};
constexpr PartPlace kSkipLabel{"IMAGE_GameSceneGui_hint-skipblack", 1074.0f, 713.0f, 60.0f, 38.0f};
constexpr PartPlace kEyeLight{"IMAGE_hint-eyeslight_lm2", 1069.0f, 712.0f, 90.0f, 66.0f};
constexpr const char* kSkullImage = "IMAGE_HINT_SKULL";
constexpr const char* kFullChargeEffect = "hint_maiage";

// Ready pulse: phase speeds per tick, weights and floor.
constexpr float kPhase1Speed = 0.01f, kPhase2Speed = 0.03f, kPhase3Speed = 0.005f;
constexpr float kPulseWeight1 = 100.0f, kPulseWeight2 = 20.0f, kPulseWeight3 = 50.0f, kPulseFloor = 85.0f;
constexpr float kPulseMax = 255.0f;
constexpr float kPulseDecay = 10.0f;
constexpr float kDrainRate = 5.0f;
// A drained button starts charging again from just above empty.
constexpr float kRestartFill = 0.1f;
// Eye glow: phase speed per tick, brightest alpha, fade-out time.
constexpr float kEyePhaseSpeed = 0.01f, kEyeMaxAlpha = 155.0f, kEyeFadeTime = 0.3f;
// Sphere and water: the water line of an empty sphere, its rise when full, its highest centre.
constexpr float kEmptyWaterLine = 735.0f, kWaterRise = 81.0f, kWaterTop = 668.0f;
constexpr float kWholeSphere = 0.99f, kWaterFadeStart = 0.9f;
constexpr float kParticleShownFrom = 0.99f;
constexpr int kShowEffectTimer = 0;

HintPanelBtn::TutorialGate& Gate() {
    static HintPanelBtn::TutorialGate gate = nullptr;
    return gate;
}

} // namespace

void HintPanelBtn::SetTutorialGate(TutorialGate gate) {
    Gate() = gate;
}

// ---- Construction ----

HintPanelBtn::HintPanelBtn(QuenScene* scene, const std::wstring& keyPrefix, bool hintMode,
                           HintPanelBtn_listener* listener)
    : AnimSprite(scene), m_quenScene(scene), m_hintMode(hintMode),
      m_fillRate(HintRechargeRate(GetHardMode())), m_listener(listener),
      m_state(keyPrefix + L"HINT_PANEL_BTN_STATE", 0), m_fill(keyPrefix + L"HINT_PANEL_BTN_FILL", 0.0f),
      m_phase1(keyPrefix + L"HINT_PANEL_SIN1", 0.0f), m_phase2(keyPrefix + L"HINT_PANEL_SIN2", 0.0f),
      m_phase3(keyPrefix + L"HINT_PANEL_SIN3", 0.0f), m_lightAlpha(keyPrefix + L"HINT_LIGHT_ALPHA", 0.0f),
      m_eyePhase(keyPrefix + L"HINT_HINT_ALPHA", 0.0f) {
    mTypeTag = L"HintPanelBtn";
    SetImage(std::string(kSkullImage));
    SetPosition(kX, kY);
    SetSize(kWidth, kHeight);
    SetLayer(0);

    // Drawing order within the level is the order the parts are queued in. A part is set in its
    // place, queued and attached to the button; `place` gives it its picture first.
    auto attach = [this](auto* part, const PartPlace& at) {
        part->SetPosition(at.x, at.y);
        part->SetSize(at.width, at.height);
        part->SetLayer(0);
        m_quenScene->AddToRender(part, kHudLevel);
        const FPoint local = WorldToLocal(at.x, at.y);
        part->AttachTo(this, false, false, false, true, local.x, local.y);
        return part;
    };
    auto place = [&attach](auto* part, const PartPlace& at) {
        part->SetImage(std::string(at.image));
        return attach(part, at);
    };
    m_backPlate = place(new AnimSprite(scene), kBackPlate);
    m_sphere = place(new AnimSprite(scene), kSphere);
    m_water = new AnimSprite(scene);
    m_water->PlayAnimation(std::string(kWater.image), true);
    attach(m_water, kWater);

    // The full-charge sparkles keep the place their effect file gives them (over the sphere when the
    // file cannot be read); they are not attached.
    m_particle = new HintParticleEffect::MyPartEffect(scene, kFullChargeEffect, nullptr);
    if (!m_particle->HasEmitter()) m_particle->SetPosition(kSphere.x, kSphere.y);
    m_particle->SetLoopMode(1);
    m_particle->Start();

    scene->AddToRender(this, kHudLevel);
    SetMouseListener(this);
    SetClickable(true);

    m_redLight = place(new Sprite(scene), kRedLight);

    m_label = place(new AnimSprite(scene), hintMode ? kHintLabel : kSkipLabel);
    m_eyeLight = place(new AnimSprite(scene), kEyeLight);
    m_eyeLight->mAdditive = true;
    m_eyeLight->SetAlpha(0);

    m_hintEffect = new HintParticleEffect(scene);
    m_hintEffect->SetPosition(kEyeLight.x, kEyeLight.y);
    const FPoint effectLocal = WorldToLocal(kEyeLight.x, kEyeLight.y);
    m_hintEffect->AttachTo(this, false, false, false, true, effectLocal.x, effectLocal.y);

    m_guide = new StrategicGuide(scene);
    const FPoint guideLocal = WorldToLocal(StrategicGuide::kX, StrategicGuide::kY);
    m_guide->AttachTo(this, false, false, false, true, guideLocal.x, guideLocal.y);

    // A damaged profile (a value that is no number, a charge out of range) must not jam the button.
    for (ProfileFloatValue* value : {&m_fill, &m_phase1, &m_phase2, &m_phase3, &m_lightAlpha, &m_eyePhase})
        if (!std::isfinite(value->Get())) value->Set(0.0f);
    m_fill.Set(std::clamp(m_fill.Get(), 0.0f, kFullCharge));
    // Hardcore players start every scene with an empty charge.
    if (GetHardMode() == kHardModeHardcore) ResetCharge();
    if (Profile::GetInstance()->GetSaveSlot() == kReplaySaveSlot) SetPosition(kOutOfViewX, 0.0f);
    UpdateSphere();
}

// A button deleted with its scene hands its parts over here; one removed during play did so when it
// was removed.
HintPanelBtn::~HintPanelBtn() {
    ReleaseParts();
}

void HintPanelBtn::OnRemovedFromScene() {
    ReleaseParts();
    AnimSprite::OnRemovedFromScene();
}

void HintPanelBtn::ReleaseParts() {
    // Whatever is still attached (the parts and effects on their way), and the sparkles that are not.
    std::vector<BaseGameObj*> parts(GetChildren().begin(), GetChildren().end());
    for (BaseGameObj* part : {static_cast<BaseGameObj*>(m_backPlate), static_cast<BaseGameObj*>(m_sphere),
                              static_cast<BaseGameObj*>(m_water), static_cast<BaseGameObj*>(m_redLight),
                              static_cast<BaseGameObj*>(m_particle), static_cast<BaseGameObj*>(m_label),
                              static_cast<BaseGameObj*>(m_eyeLight), static_cast<BaseGameObj*>(m_hintEffect),
                              static_cast<BaseGameObj*>(m_guide)})
        if (part != nullptr && std::find(parts.begin(), parts.end(), part) == parts.end())
            parts.push_back(part);
    for (BaseGameObj* part : parts)
        if (!part->IsRemoved()) part->Remove();
    m_backPlate = m_sphere = m_water = m_label = m_eyeLight = nullptr;
    m_redLight = nullptr;
    m_particle = nullptr;
    m_hintEffect = nullptr;
    m_guide = nullptr;
}

// ---- Frames ----

void HintPanelBtn::UpdateActions(float step) {
    AnimSprite::UpdateActions(step);
    if (m_guide == nullptr) return;
    m_quenScene->BringToFront(m_guide);
    // The guide button lies over the open inventory's east arrow: the arrows stay in front of it.
    InventoryPanel::KeepArrowsInFrontIn(m_quenScene);
    UpdateCharge(step);
    m_redLight->SetAlpha(int(float(int(m_fill.Get())) / kFullCharge * 255.0f));
    UpdateEyeLight(step);
    m_particle->SetVisible(m_fill.Get() / kFullCharge >= kParticleShownFrom);
    UpdateSphere();
}

void HintPanelBtn::UpdateCharge(float step) {
    switch (m_state.Get()) {
    case kCharging:
        if (!m_active || !m_rechargeEnabled || GetHardMode() == kHardModeHardcore) break;
        m_fill.Set(m_fill.Get() + step * m_fillRate);
        if (m_fill.Get() > kFullCharge) {
            m_fill.Set(kFullCharge);
            m_state.Set(kReady);
            PlaySound(kReadySound);
            if (m_hovered) SetHighlight(true);
            m_phase1.Set(0.0f);
            m_phase2.Set(0.0f);
            m_phase3.Set(0.0f);
        }
        break;
    case kReady: {
        m_phase1.Set(m_phase1.Get() + step * kPhase1Speed);
        m_phase2.Set(m_phase2.Get() + step * kPhase2Speed);
        m_phase3.Set(m_phase3.Get() + step * kPhase3Speed);
        const float pulse = kPulseWeight1 * std::fabs(std::sin(m_phase1.Get())) +
                            kPulseWeight2 * std::fabs(std::sin(m_phase2.Get())) +
                            kPulseWeight3 * std::fabs(std::sin(m_phase3.Get())) + kPulseFloor;
        m_lightAlpha.Set(std::min(pulse, kPulseMax));
        break;
    }
    case kSpent:
        m_lightAlpha.Set(m_lightAlpha.Get() - step * kPulseDecay);
        if (m_lightAlpha.Get() < 0.0f) {
            m_lightAlpha.Set(0.0f);
            m_state.Set(kDraining);
        }
        break;
    case kDraining:
        m_fill.Set(m_fill.Get() - step * kDrainRate);
        if (m_fill.Get() < 0.0f) {
            m_fill.Set(kRestartFill);
            m_state.Set(kCharging);
        }
        break;
    default:
        // A state no button writes (a damaged profile) starts the charge over.
        ResetCharge();
        break;
    }
}

void HintPanelBtn::UpdateEyeLight(float step) {
    const bool ready = m_state.Get() == kReady;
    switch (m_eyeState) {
    case kEyeInitial:
        if (ready) {
            m_eyeState = kEyeGlowing;
        } else {
            m_label->SetAlpha(255);
            m_eyeState = kEyeDark;
        }
        break;
    case kEyeDark:
        if (ready) m_eyeState = kEyeGlowing;
        break;
    default:
        if (!ready) {
            m_eyeState = kEyeDark;
            m_eyePhase.Set(0.0f);
            m_eyeLight->FadeTo(0, kEyeFadeTime, Linear);
            return;
        }
        break;
    }
    if (m_eyeState != kEyeGlowing) return;
    m_eyePhase.Set(m_eyePhase.Get() + step * kEyePhaseSpeed);
    // Set as a fade of no time, which also ends a fade-out still running.
    m_eyeLight->FadeTo(int(kEyeMaxAlpha * std::fabs(std::sin(m_eyePhase.Get()))), 0.0f, Linear);
}

void HintPanelBtn::UpdateSphere() {
    if (m_sphere == nullptr) return;
    const float full = m_fill.Get() / kFullCharge;
    m_waterLine = kEmptyWaterLine - kWaterRise * full + (GetY() - kY);
    const float sphereTop = m_sphere->GetY() - m_sphere->GetHeight() / 2.0f;
    m_sphereFraction = 1.0f - (m_waterLine - sphereTop) / m_sphere->GetHeight();
    m_sphere->CropToBottom(m_sphereFraction >= kWholeSphere ? 1.0f : m_sphereFraction);
    m_water->SetPosition(m_water->GetX(), std::max(m_waterLine, kWaterTop));
    float alpha = 255.0f;
    if (m_sphereFraction >= kWaterFadeStart)
        alpha = std::clamp((1.0f - (m_sphereFraction - kWaterFadeStart) * 10.0f) * 255.0f, 0.0f, 255.0f);
    m_water->SetAlpha(int(alpha));
}

void HintPanelBtn::OnTimer(int id) {
    AnimSprite::OnTimer(id);
    if (id == kShowEffectTimer && m_hintEffect != nullptr) m_hintEffect->SetShown(true);
}

// ---- Mouse ----

void HintPanelBtn::OnMouseMove(BaseGameObj* /*obj*/, float /*x*/, float /*y*/) {
    m_hovered = true;
    if (m_state.Get() == kReady) SetHighlight(true);
}

void HintPanelBtn::OnMouseLeave(BaseGameObj* /*obj*/) {
    m_hovered = false;
    SetHighlight(false);
}

void HintPanelBtn::OnLeftButtonDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/) {
    if (Gate() != nullptr && !Gate()()) return;
    if (m_state.Get() != kReady) return;
    PlaySound(kUseSound);
    if (m_listener == nullptr) return;
    bool handled = false;
    FPoint point{0.0f, 0.0f};
    if (m_listener->OnHintRequest(handled, point)) {
        m_state.Set(kSpent);
        SetHighlight(false);
    }
    if (handled && m_hintEffect != nullptr) m_hintEffect->FlyTo(false, point.x, point.y);
}

// ---- Operations ----

void HintPanelBtn::ResetCharge() {
    m_state.Set(kCharging);
    m_fill.Set(0.0f);
}

void HintPanelBtn::BringToFront() {
    for (BaseGameObj* part : {static_cast<BaseGameObj*>(m_backPlate), static_cast<BaseGameObj*>(m_sphere),
                              static_cast<BaseGameObj*>(m_water), static_cast<BaseGameObj*>(m_particle),
                              static_cast<BaseGameObj*>(this), static_cast<BaseGameObj*>(m_redLight),
                              static_cast<BaseGameObj*>(m_label), static_cast<BaseGameObj*>(m_eyeLight)})
        if (part != nullptr) m_quenScene->BringToFront(part);
}

void HintPanelBtn::SlideOut() {
    // The button of a replayed mini-game stays out of view.
    if (Profile::GetInstance()->GetSaveSlot() == kReplaySaveSlot) return;
    if (m_hintEffect != nullptr) m_hintEffect->SetShown(false);
    MoveToEased(Linear, kSlideTime, kX, kY + kSlideDistance);
}

void HintPanelBtn::SlideIn() {
    if (Profile::GetInstance()->GetSaveSlot() == kReplaySaveSlot) return;
    MoveToEased(Linear, kSlideTime, kX, kY);
    SetTimer(kShowEffectDelay, kShowEffectTimer);
}

HintParticleEffect* HintPanelBtn::ShowHintEffect(float x, float y) {
    auto* effect = new HintParticleEffect(m_quenScene);
    effect->SetPosition(GetX(), GetY());
    effect->AttachTo(this, false, false, false, true, 0.0f, 0.0f);
    effect->FlyTo(true, x, y);
    return effect;
}

} // namespace Tide
