#include "content/chapter3/Chapter3Scenes.h"

#include "content/chapter3/CH3_AncestorsHall.h"
#include "content/chapter3/CH3_AquapolisCenter.h"
#include "content/chapter3/CH3_AquapolisCenterMGCube.h"
#include "content/chapter3/CH3_AquapolisCenterMGFinal.h"
#include "content/chapter3/CH3_AquapolisCenterMGTablets.h"
#include "content/chapter3/CH3_AquapolisEntrance.h"
#include "content/chapter3/CH3_AquapolisEntranceMG.h"
#include "content/chapter3/CH3_UnderwaterJungle.h"
#include "content/chapter3/CH3_Underwater_Plateau.h"
#include "content/chapter3/CH3_VascosSchooner.h"
#include "content/chapter3/CH3_Wharf.h"
#include "content/chapter3/CH3_SeaHall.h"
#include "content/chapter3/CH3_Vascos_prison.h"
#include "content/chapter3/CH3_Velkor_Room.h"
#include "content/chapter3/CH3_WharfMG_Harpoon.h"
#include "scenes/SceneManager.h"
#include "scenes/SceneRegistryTable.h"

namespace Tide {

namespace {

// Registers `create` for the scene `id` with the kind and parent of its row of the scene table.
void Register(SceneManager& scenes, const char* id, SceneCreator create) {
    if (const SceneRegistryTable::Row* row = SceneRegistryTable::Find(id))
        scenes.RegisterScene(row->id, create, row->kind, row->parent);
}

} // namespace

void RegisterChapter3Scenes(SceneManager& scenes) {
    // Each class registers its creator here, with the kind and parent of its row of the scene table
    // (SceneRegistryTable); the manager gives the other scene folders the default scene.
    Register(scenes, CH3_AquapolisCenterMGFinal::kSceneId, &CH3_AquapolisCenterMGFinal::Create);
    Register(scenes, CH3_AquapolisEntranceMG::kSceneId, &CH3_AquapolisEntranceMG::Create);
    Register(scenes, CH3_WharfMG_Harpoon::kSceneId, &CH3_WharfMG_Harpoon::Create);
    Register(scenes, CH3_AquapolisCenterMGCube::kSceneId, &CH3_AquapolisCenterMGCube::Create);
    Register(scenes, CH3_AquapolisCenterMGTablets::kSceneId, &CH3_AquapolisCenterMGTablets::Create);
    Register(scenes, CH3_Underwater_Plateau::kSceneId, &CH3_Underwater_Plateau::Create);
    Register(scenes, CH3_UnderwaterJungle::kSceneId, &CH3_UnderwaterJungle::Create);
    Register(scenes, CH3_Wharf::kSceneId, &CH3_Wharf::Create);
    Register(scenes, CH3_VascosSchooner::kSceneId, &CH3_VascosSchooner::Create);
    Register(scenes, CH3_Vascos_prison::kSceneId, &CH3_Vascos_prison::Create);
    Register(scenes, CH3_SeaHall::kSceneId, &CH3_SeaHall::Create);
    Register(scenes, CH3_AquapolisCenter::kSceneId, &CH3_AquapolisCenter::Create);
    Register(scenes, CH3_AncestorsHall::kSceneId, &CH3_AncestorsHall::Create);
    Register(scenes, CH3_AquapolisEntrance::kSceneId, &CH3_AquapolisEntrance::Create);
    Register(scenes, CH3_Velkor_Room::kSceneId, &CH3_Velkor_Room::Create);
}

} // namespace Tide
