#pragma once

namespace Tide {

class SceneManager;

// Registers the sample location of the placeholder data tree ("SAMPLE-Workshop") with its scene
// class. The scene exists only in the sample tree: with the real data, which has no such folder,
// the call registers nothing. The program calls it once, when it makes the scene manager, after the
// chapters.
void RegisterSampleScenes(SceneManager& scenes);

} // namespace Tide
