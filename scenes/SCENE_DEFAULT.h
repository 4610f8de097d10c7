#pragma once
#include "scenes/KeySceneBase.h"

#include <string>

namespace Tide {

// The scene of every folder under "Res/Scenes/" that has no scene class of its own: a plain location
// built from its scene file, with the inventory panel and hint button of a location. Its teleports
// and close-ups work by themselves; clicks, item drops and pick-ups reach only the empty hooks. It
// lets the world be walked before any location class exists.
class SCENE_DEFAULT : public KeySceneBase {
public:
    SCENE_DEFAULT(TideAppBase* app, const std::string& backSceneId);

    // The playable scene's own start (the ambient dust), nothing else.
    void InitScene() override;
};

} // namespace Tide
