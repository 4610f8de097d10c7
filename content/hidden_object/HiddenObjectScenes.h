#pragma once

namespace Tide {

class SceneManager;

// Registers the hidden-object and dynamic hidden-object scenes of every chapter with the scene manager: for
// each scene, its kind, its parent location and the creator of its class. The program calls it once, when it
// makes the scene manager.
void RegisterHiddenObjectScenes(SceneManager& scenes);

} // namespace Tide
