#include "content/hidden_object/HiddenObjectScenes.h"

#include "scenes/SceneManager.h"

namespace Tide {

void RegisterHiddenObjectScenes(SceneManager& /*scenes*/) {
    // No scene class of this library exists yet, so there is nothing to register.
}

} // namespace Tide
