#include "content/chapter3/Chapter3Scenes.h"

#include "scenes/SceneManager.h"

namespace Tide {

void RegisterChapter3Scenes(SceneManager& /*scenes*/) {
    // No scene class of this library exists yet, so there is nothing to register.
}

} // namespace Tide
