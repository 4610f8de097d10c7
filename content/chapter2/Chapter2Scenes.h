#pragma once

namespace Tide {

class SceneManager;

// Registers the chapter 2 locations and mini-games with the scene manager: for each scene, its kind, its
// parent location and the creator of its class. The program calls it once, when it makes the scene manager.
void RegisterChapter2Scenes(SceneManager& scenes);

} // namespace Tide
