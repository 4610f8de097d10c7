#pragma once
#include "scenes/HidenSceneBase.h"
#include "scenes/MagicParticleEffect_ext.h"

namespace Tide {

// The puff of smoke where a found object stood: the particle effect "give_up" in the HUD level,
// started at once and gone 5 s later.
class HidenSceneBase::SmokePaw : public MagicParticleEffect_ext {
public:
    static constexpr float kLifeSeconds = 5.0f;

    SmokePaw(HidenSceneBase* scene, float x, float y);
};

} // namespace Tide
