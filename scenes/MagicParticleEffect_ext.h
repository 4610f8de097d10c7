#pragma once
#include "scenes/MagicParticleEffect.h"

namespace Tide {

// The particle effect of scene files: it acts on its own timers, stopping its emission at
// kStopTimer (the living particles finish) and leaving the scene at kRemoveTimer.
class MagicParticleEffect_ext : public MagicParticleEffect {
public:
    MagicParticleEffect_ext(ObjScene* scene, const std::wstring& name);

    void OnNamedTimer(int id, const std::string& name) override;
};

} // namespace Tide
