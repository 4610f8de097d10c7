#include "content/chapter2/Chapter2Scenes.h"

#include "scenes/SceneManager.h"

namespace Tide {

void RegisterChapter2Scenes(SceneManager& /*scenes*/) {
    // No scene class of this library exists yet, so there is nothing to register.
}

} // namespace Tide
