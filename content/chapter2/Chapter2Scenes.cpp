#include "content/chapter2/Chapter2Scenes.h"

#include "scenes/SceneManager.h"

namespace Tide {

void RegisterChapter2Scenes(SceneManager& /*scenes*/) {
    // No scene class of this library exists yet, so there is nothing to register: the manager gives
    // each scene folder the default scene. A class registers its creator here, with the kind and
    // parent of its row of the scene table (SceneRegistryTable), whose back scene and, for a
    // hidden-object scene, objects to find or steps and reward the creator hands the new scene:
    //     const auto* row = SceneRegistryTable::Find("CH1-Dam");
    //     scenes.RegisterScene(row->id, &CreateCH1Dam, row->kind, row->parent);
}

} // namespace Tide
