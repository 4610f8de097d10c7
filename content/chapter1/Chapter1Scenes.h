#pragma once

namespace Tide {

class SceneManager;

// Registers the chapter 1 locations and mini-games with the scene manager: for each scene, its kind, its
// parent location and the creator of its class. The program calls it once, when it makes the scene manager.
void RegisterChapter1Scenes(SceneManager& scenes);

} // namespace Tide
