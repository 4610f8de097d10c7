#include "hud/HintParticleEffectMyPartEffect.h"

#include "scenes/QuenScene.h"

namespace Tide {

HintParticleEffect::MyPartEffect::MyPartEffect(QuenScene* scene, const std::string& effectName,
                                               HintParticleEffect* owner)
    : BaseGameObj(scene), m_effectName(effectName), m_owner(owner) {
    mTypeTag = L"HintParticleEffect::MyPartEffect";
    SetSize(kSize, kSize);
    SetLayer(0);
    scene->AddToRender(this, kHudLevel);
}

void HintParticleEffect::MyPartEffect::OnMoveFinished() {
    BaseGameObj::OnMoveFinished();
    if (m_owner != nullptr) m_owner->OnFlyFinished();
}

} // namespace Tide
