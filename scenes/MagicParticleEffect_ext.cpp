/*
 * Acts on the effect's two timer ids; other ids are ignored and the timer's name plays no part.
 */
#include "scenes/MagicParticleEffect_ext.h"

namespace Tide {

MagicParticleEffect_ext::MagicParticleEffect_ext(ObjScene* scene, const std::wstring& name)
    : MagicParticleEffect(scene, name) {}

void MagicParticleEffect_ext::OnNamedTimer(int id, const std::string&) {
    if (id == kStopTimer)
        Stop(false);
    else if (id == kRemoveTimer)
        Remove();
}

} // namespace Tide
