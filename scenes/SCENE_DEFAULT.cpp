/*
 * Passes construction to KeySceneBase and startup directly to HoGameScene's InitScene, bypassing
 * any override in between.
 */
#include "scenes/SCENE_DEFAULT.h"

namespace Tide {

SCENE_DEFAULT::SCENE_DEFAULT(TideAppBase* app, const std::string& backSceneId)
    : KeySceneBase(app, backSceneId, true) {}

void SCENE_DEFAULT::InitScene() {
    HoGameScene::InitScene();
}

} // namespace Tide
