/*
 * Hands the scene manager an id, a creator function and a kind for two sample scenes, one a
 * location, the other a hidden-object scene.
 */
#include "content/sample/SampleScenes.h"

#include "content/sample/SampleDynamicHo.h"
#include "content/sample/SampleWorkshop.h"
#include "scenes/SceneManager.h"

namespace Tide {

void RegisterSampleScenes(SceneManager& scenes) {
    scenes.RegisterScene(SampleWorkshop::kSceneId, &SampleWorkshop::Create, SceneManager::kLocation, "");
    scenes.RegisterScene(SampleDynamicHo::kSceneId, &SampleDynamicHo::Create, SceneManager::kHiddenObjectScene, "");
}

} // namespace Tide
