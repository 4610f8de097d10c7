#include "content/bonus/BonusScenes.h"

#include "scenes/SceneManager.h"

namespace Tide {

void RegisterBonusScenes(SceneManager& /*scenes*/) {
    // No scene class of this library exists yet, so there is nothing to register.
}

} // namespace Tide
