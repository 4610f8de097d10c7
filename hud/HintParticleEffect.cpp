/*
 * Plays a hint in two stages: one emitter flies to a target point, then a second one plays there.
 * FlyTo stores the target and starts the flight, and OnFlyFinished uses that stored target for the
 * second stage. The emitters are scene objects of their own, so visibility, drawing order and
 * removal are passed on to them here.
 */
#include "hud/HintParticleEffect.h"

#include "hud/HintParticleEffectMyPartEffect.h"
#include "scenes/QuenScene.h"

namespace Tide {

// ---- Construction ----

HintParticleEffect::HintParticleEffect(QuenScene* scene) : BaseGameObj(scene), m_quenScene(scene) {
    mTypeTag = L"HintParticleEffect";
    SetLayer(0);
    scene->AddToRender(this, kHudLevel);
    m_fly = new MyPartEffect(scene, "hint_fly", this);
    m_fly->SetLoopMode(1);
    m_fly->Stop(true);
    m_circle = new MyPartEffect(scene, "hint_circle", this);
    m_circle->SetLoopMode(0);
    m_circle->Stop(true);
}

// An effect deleted with its scene hands its emitters over here; one removed during play did so when
// it was removed.
HintParticleEffect::~HintParticleEffect() {
    ReleaseEmitters();
}

void HintParticleEffect::OnRemovedFromScene() {
    ReleaseEmitters();
    BaseGameObj::OnRemovedFromScene();
}

void HintParticleEffect::ReleaseEmitters() {
    // Pointers to the members let the loop null them, so a second release, from the destructor
    // after a removal, finds nothing to do.
    for (MyPartEffect** emitter : {&m_fly, &m_circle}) {
        if (*emitter == nullptr) continue;
        (*emitter)->SetOwner(nullptr);
        if (!(*emitter)->IsRemoved()) (*emitter)->Remove();
        *emitter = nullptr;
    }
}

// ---- Frames ----

void HintParticleEffect::UpdateActions(float step) {
    BaseGameObj::UpdateActions(step);
    if (m_fly != nullptr) m_quenScene->BringToFront(m_fly);
    if (m_circle != nullptr) m_quenScene->BringToFront(m_circle);
}

void HintParticleEffect::SetShown(bool shown) {
    SetVisible(shown);
    if (m_fly != nullptr) m_fly->SetVisible(shown);
    if (m_circle != nullptr) m_circle->SetVisible(shown);
}

// ---- Flight ----

void HintParticleEffect::FlyTo(bool removeAfter, float x, float y) {
    if (m_fly == nullptr || m_circle == nullptr) return;
    m_target = FPoint{x, y};
    m_removeAfter = removeAfter;
    // Each flight starts from the fixed point, so a call during a flight begins it anew.
    m_fly->SetPosition(kFlyStartX, kFlyStartY);
    m_fly->Stop(true);
    m_fly->Start();
    m_fly->MoveTo(kFlySpeed, true, x, y);
    m_circle->Stop(true);
}

void HintParticleEffect::OnFlyFinished() {
    if (m_fly == nullptr || m_circle == nullptr) return;
    m_fly->Stop(false);
    m_circle->SetPosition(m_target.x, m_target.y);
    m_circle->Start();
    // Without removal both emitters stay owned, ready for the next FlyTo.
    if (!m_removeAfter) return;
    // The emitters outlive the effect until their particles have died.
    for (MyPartEffect** emitter : {&m_fly, &m_circle}) {
        (*emitter)->SetOwner(nullptr);
        (*emitter)->RemoveAfter(kEmitterRemoveDelay);
        *emitter = nullptr;
    }
    // Both members are null by now, so the release on removal cannot cut the emitters' delay
    // short.
    Remove();
}

} // namespace Tide
