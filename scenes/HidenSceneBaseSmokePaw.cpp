/*
 * Sets up a short-lived particle effect at a point, with a timer armed to end it.
 */
#include "scenes/HidenSceneBaseSmokePaw.h"

namespace Tide {

HidenSceneBase::SmokePaw::SmokePaw(HidenSceneBase* scene, float x, float y)
    : MagicParticleEffect_ext(scene, L"give_up") {
    SetPosition(x, y);
    SetLayer(0);
    AddToRender(4);
    Start();
    SetTimer(kLifeSeconds, kRemoveTimer);
}

} // namespace Tide
