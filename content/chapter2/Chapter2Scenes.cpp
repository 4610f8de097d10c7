#include "content/chapter2/Chapter2Scenes.h"

#include "content/chapter2/CH2_Canyon.h"
#include "content/chapter2/CH2_CrimsonFlower_MG.h"
#include "content/chapter2/CH2_CryptBoxMG.h"
#include "content/chapter2/CH2_CrystalCave.h"
#include "content/chapter2/CH2_CrystalIsland.h"
#include "content/chapter2/CH2_ElevatorMG.h"
#include "content/chapter2/CH2_Peak.h"
#include "content/chapter2/CH2_Forest.h"
#include "content/chapter2/CH2_ForcesofNatureMG.h"
#include "content/chapter2/CH2_MountainPath.h"
#include "content/chapter2/CH2_RazorMG.h"
#include "content/chapter2/CH2_ShipHouse.h"
#include "content/chapter2/CH2_Shore.h"
#include "content/chapter2/CH2_Shore2.h"
#include "content/chapter2/CH2_Slope.h"
#include "content/chapter2/CH2_WhistleMG.h"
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

void RegisterChapter2Scenes(SceneManager& scenes) {
    // Each class registers its creator here, with the kind and parent of its row of the scene table
    // (SceneRegistryTable); the manager gives the other scene folders the default scene.
    Register(scenes, CH2_ElevatorMG::kSceneId, &CH2_ElevatorMG::Create);
    Register(scenes, CH2_CryptBoxMG::kSceneId, &CH2_CryptBoxMG::Create);
    Register(scenes, CH2_ForcesofNatureMG::kSceneId, &CH2_ForcesofNatureMG::Create);
    Register(scenes, CH2_RazorMG::kSceneId, &CH2_RazorMG::Create);
    Register(scenes, CH2_CrimsonFlower_MG::kSceneId, &CH2_CrimsonFlower_MG::Create);
    Register(scenes, CH2_WhistleMG::kSceneId, &CH2_WhistleMG::Create);
    Register(scenes, CH2_Canyon::kSceneId, &CH2_Canyon::Create);
    Register(scenes, CH2_CrystalIsland::kSceneId, &CH2_CrystalIsland::Create);
    Register(scenes, CH2_CrystalCave::kSceneId, &CH2_CrystalCave::Create);
    Register(scenes, CH2_MountainPath::kSceneId, &CH2_MountainPath::Create);
    Register(scenes, CH2_Peak::kSceneId, &CH2_Peak::Create);
    Register(scenes, CH2_ShipHouse::kSceneId, &CH2_ShipHouse::Create);
    Register(scenes, CH2_Shore::kSceneId, &CH2_Shore::Create);
    Register(scenes, CH2_Slope::kSceneId, &CH2_Slope::Create);
    Register(scenes, CH2_Shore2::kSceneId, &CH2_Shore2::Create);
    Register(scenes, CH2_Forest::kSceneId, &CH2_Forest::Create);
}

} // namespace Tide
