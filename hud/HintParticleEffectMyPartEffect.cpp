/*
 * Passes start, stop and loop calls on to the base particle effect and records each request beside
 * it, so the getters answer what was asked last. The end of a move goes to the owning hint effect.
 */
#include "hud/HintParticleEffectMyPartEffect.h"

#include "scenes/QuenScene.h"

namespace Tide {

// The name is widened char by char, which suits plain ASCII names only.
HintParticleEffect::MyPartEffect::MyPartEffect(QuenScene* scene, const std::string& effectName,
                                               HintParticleEffect* owner)
    : MagicParticleEffect(scene, std::wstring(effectName.begin(), effectName.end())),
      m_effectName(effectName), m_owner(owner) {
    mTypeTag = L"HintParticleEffect::MyPartEffect";
    SetSize(kSize, kSize);
    SetLayer(0);
    scene->AddToRender(this, kHudLevel);
}

void HintParticleEffect::MyPartEffect::Start() {
    MagicParticleEffect::Start();
    m_playState = kPlaying;
}

void HintParticleEffect::MyPartEffect::Stop(bool immediately) {
    MagicParticleEffect::Stop(immediately);
    // A soft stop after an immediate one leaves kStopped in place.
    if (immediately)
        m_playState = kStopped;
    else if (m_playState != kStopped)
        m_playState = kInterrupted;
}

void HintParticleEffect::MyPartEffect::SetLoopMode(int mode) {
    MagicParticleEffect::SetLoopMode(mode);
    m_loopMode = mode;
}

void HintParticleEffect::MyPartEffect::OnMoveFinished() {
    MagicParticleEffect::OnMoveFinished();
    if (m_owner != nullptr) m_owner->OnFlyFinished();
}

} // namespace Tide
