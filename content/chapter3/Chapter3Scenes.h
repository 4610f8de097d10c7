#pragma once

namespace Tide {

class SceneManager;

// Registers the chapter 3 locations and mini-games, the game's final puzzle among them with the scene
// manager: for each scene, its kind, its parent location and the creator of its class. The program calls it
// once, when it makes the scene manager.
void RegisterChapter3Scenes(SceneManager& scenes);

} // namespace Tide
