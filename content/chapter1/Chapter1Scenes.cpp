#include "content/chapter1/Chapter1Scenes.h"

#include "scenes/SceneManager.h"

namespace Tide {

void RegisterChapter1Scenes(SceneManager& /*scenes*/) {
    // No scene class of this library exists yet, so there is nothing to register.
}

} // namespace Tide
