#include "content/bonus/BonusScenes.h"

#include "content/bonus/CE_AncestralHall.h"
#include "content/bonus/CE_AncestralHall_DeviceMG.h"
#include "content/bonus/CE_AncientCity.h"
#include "content/bonus/CE_AquapolisCenter.h"
#include "content/bonus/CE_AquapolisCenter_AtlantisMG.h"
#include "content/bonus/CE_AquapolisHouse.h"
#include "content/bonus/CE_CitySquare.h"
#include "content/bonus/CE_Cleft.h"
#include "content/bonus/CE_Cleft_PortableRadioMG.h"
#include "content/bonus/CE_Submarine.h"
#include "content/bonus/CE_TempleRuins.h"
#include "content/bonus/CE_TempleRuinsMG.h"
#include "content/bonus/CE_UnderwaterPlateau.h"
#include "content/bonus/CE_VascoFortress.h"
#include "content/bonus/CE_VascoPrison.h"
#include "content/bonus/CE_VascoRoom.h"
#include "content/bonus/CE_VascoRoom_SafeMG.h"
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

void RegisterBonusScenes(SceneManager& scenes) {
    // Each class registers its creator here, with the kind and parent of its row of the scene table
    // (SceneRegistryTable); the manager gives the other scene folders the default scene.
    Register(scenes, CE_Cleft_PortableRadioMG::kSceneId, &CE_Cleft_PortableRadioMG::Create);
    Register(scenes, CE_VascoRoom_SafeMG::kSceneId, &CE_VascoRoom_SafeMG::Create);
    Register(scenes, CE_AquapolisCenter_AtlantisMG::kSceneId, &CE_AquapolisCenter_AtlantisMG::Create);
    Register(scenes, CE_TempleRuinsMG::kSceneId, &CE_TempleRuinsMG::Create);
    Register(scenes, CE_AncestralHall_DeviceMG::kSceneId, &CE_AncestralHall_DeviceMG::Create);
    Register(scenes, CE_AncestralHall::kSceneId, &CE_AncestralHall::Create);
    Register(scenes, CE_VascoRoom::kSceneId, &CE_VascoRoom::Create);
    Register(scenes, CE_AquapolisHouse::kSceneId, &CE_AquapolisHouse::Create);
    Register(scenes, CE_VascoFortress::kSceneId, &CE_VascoFortress::Create);
    Register(scenes, CE_CitySquare::kSceneId, &CE_CitySquare::Create);
    Register(scenes, CE_UnderwaterPlateau::kSceneId, &CE_UnderwaterPlateau::Create);
    Register(scenes, CE_AquapolisCenter::kSceneId, &CE_AquapolisCenter::Create);
    Register(scenes, CE_TempleRuins::kSceneId, &CE_TempleRuins::Create);
    Register(scenes, CE_Cleft::kSceneId, &CE_Cleft::Create);
    Register(scenes, CE_AncientCity::kSceneId, &CE_AncientCity::Create);
    Register(scenes, CE_Submarine::kSceneId, &CE_Submarine::Create);
    Register(scenes, CE_VascoPrison::kSceneId, &CE_VascoPrison::Create);
}

} // namespace Tide
