/*
 * Builds the scene from its registry row and, once the base class has set it up, has the listed
 * objects found without a click.
 */
#include "content/hidden_object/CE_VascoRoom_BasementHO.h"

#include "scenes/SceneRegistryTable.h"

namespace Tide {

CE_VascoRoom_BasementHO::CE_VascoRoom_BasementHO(TideAppBase* app, const std::string& backSceneId)
    : HidenSceneBase(app, backSceneId) {}

QuenScene* CE_VascoRoom_BasementHO::Create(TideAppBase* app) {
    const SceneRegistryTable::Row* row = SceneRegistryTable::Find(kSceneId);
    // A missing row or an empty back scene name falls back to kBackSceneId.
    auto* scene = new CE_VascoRoom_BasementHO(
        app, row != nullptr && row->backScene[0] != '\0' ? row->backScene : kBackSceneId);
    scene->SetObjectList(SceneRegistryTable::HidenObjectList(kSceneId));
    return scene;
}

void CE_VascoRoom_BasementHO::InitScene() {
    HidenSceneBase::InitScene();
    FindAllObjects();
}

} // namespace Tide
