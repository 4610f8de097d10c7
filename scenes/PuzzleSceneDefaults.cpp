#include "scenes/PuzzleSceneDefaults.h"

#include "scenes/DynamicHidenScene.h"
#include "scenes/HidenSceneBase.h"
#include "scenes/MiniGameSceneBase.h"
#include "scenes/SceneManager.h"
#include "scenes/SceneRegistryTable.h"

#include <vector>

namespace Tide {

namespace {

QuenScene* CreateHidenScene(TideAppBase* app, const SceneRegistryTable::Row& row) {
    const std::vector<std::string> objects = SceneRegistryTable::HidenObjectList(row.id);
    if (objects.empty()) return nullptr;
    auto* scene = new HidenSceneBase(app, row.backScene);
    scene->SetObjectList(objects);
    return scene;
}

} // namespace

QuenScene* CreatePuzzleBaseScene(TideAppBase* app, const std::string& sceneId) {
    const SceneRegistryTable::Row* row = SceneRegistryTable::Find(sceneId);
    if (row == nullptr) return nullptr;
    QuenScene* scene = nullptr;
    if (row->kind == SceneManager::kHiddenObjectScene) {
        // A classic hidden-object scene has an object list.
        scene = CreateHidenScene(app, *row);
        // A dynamic hidden-object scene has steps instead.
        if (scene == nullptr) scene = DynamicHidenScene::CreateFromTable(app, row->id);
    } else if (row->kind == SceneManager::kMiniGame) {
        // A mini-game opens locked on its base, its back catcher leading to the parent location.
        scene = new MiniGameSceneBase(app, row->backScene, false);
    }
    return scene;
}

} // namespace Tide
