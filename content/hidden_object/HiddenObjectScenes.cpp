/*
 * Hands the scene manager an id, a creator function, a kind and a parent for each of 21
 * hidden-object scene classes. Nothing is built or kept here: the calls are independent of one
 * another, and the manager passed in is the only object they work on. All of them use the same
 * kind and an empty parent, so the entries differ only in the class that supplies the id and the
 * creator.
 */
#include "content/hidden_object/HiddenObjectScenes.h"

#include "content/hidden_object/CE_AncestralHall_Pillar_HO.h"
#include "content/hidden_object/CE_AncientCity_AncientCityHO.h"
#include "content/hidden_object/CE_AquapolisHouse_ClosetHO.h"
#include "content/hidden_object/CE_TempleRuins_Cage_HO.h"
#include "content/hidden_object/CE_VascoPrison_MachineryHO.h"
#include "content/hidden_object/CE_VascoRoom_BasementHO.h"
#include "content/hidden_object/CH1_DoloresHouse_HO.h"
#include "content/hidden_object/CH1_FishermanRoom_HO.h"
#include "content/hidden_object/CH1_CityOutskirts_DHO.h"
#include "content/hidden_object/CH1_HouseShip_DHO.h"
#include "content/hidden_object/CH1_Museum_DHO.h"
#include "content/hidden_object/CH1_SmallIsland_DHO.h"
#include "content/hidden_object/CH2_AbandonedCampHO.h"
#include "content/hidden_object/CH2_ForestHO.h"
#include "content/hidden_object/CH2_PeakHO.h"
#include "content/hidden_object/CH2_Shore2HO.h"
#include "content/hidden_object/CH2_Shore_NestHO.h"
#include "content/hidden_object/CH3_AncestorsHall_TableHO.h"
#include "content/hidden_object/CH3_Sea_Hall_HO.h"
#include "content/hidden_object/CH3_UnderwaterPlateauHo.h"
#include "content/hidden_object/CH3_WharfHO.h"
#include "scenes/SceneManager.h"

namespace Tide {

void RegisterHiddenObjectScenes(SceneManager& scenes) {
    // No scene class of this library exists yet, so there is nothing to register: the manager gives
    // each scene folder the default scene. A class registers its creator here, with the kind and
    // parent of its row of the scene table (SceneRegistryTable), whose back scene and, for a
    // hidden-object scene, objects to find or steps and reward the creator hands the new scene:
    //     const auto* row = SceneRegistryTable::Find("CH1-Dam");
    //     scenes.RegisterScene(row->id, &CreateCH1Dam, row->kind, row->parent);
    scenes.RegisterScene(CH1_SmallIsland_DHO::kSceneId, &CH1_SmallIsland_DHO::Create,
                         SceneManager::kHiddenObjectScene, "");
    // Create is passed as an address and not called, so registering makes no scene; the manager
    // holds the means to make one later.
    scenes.RegisterScene(CH1_HouseShip_DHO::kSceneId, &CH1_HouseShip_DHO::Create,
                         SceneManager::kHiddenObjectScene, "");
    scenes.RegisterScene(CH1_CityOutskirts_DHO::kSceneId, &CH1_CityOutskirts_DHO::Create,
                         SceneManager::kHiddenObjectScene, "");
    scenes.RegisterScene(CH1_Museum_DHO::kSceneId, &CH1_Museum_DHO::Create, SceneManager::kHiddenObjectScene,
                         "");
    // The classes named DHO above and those named HO from here on are registered with the same
    // kind, so the kind does not tell them apart.
    scenes.RegisterScene(CH1_DoloresHouse_HO::kSceneId, &CH1_DoloresHouse_HO::Create,
                         SceneManager::kHiddenObjectScene, "");
    scenes.RegisterScene(CH1_FishermanRoom_HO::kSceneId, &CH1_FishermanRoom_HO::Create,
                         SceneManager::kHiddenObjectScene, "");
    // The id is read from the class itself, so changing kSceneId there changes the registration
    // too, with no second copy of the text to keep in step.
    scenes.RegisterScene(CH2_AbandonedCampHO::kSceneId, &CH2_AbandonedCampHO::Create,
                         SceneManager::kHiddenObjectScene, "");
    // Create has to be a static function of the one form that RegisterScene takes; an ordinary
    // member function would not convert to it.
    scenes.RegisterScene(CH2_ForestHO::kSceneId, &CH2_ForestHO::Create, SceneManager::kHiddenObjectScene, "");
    scenes.RegisterScene(CH2_PeakHO::kSceneId, &CH2_PeakHO::Create, SceneManager::kHiddenObjectScene, "");
    scenes.RegisterScene(CH2_Shore2HO::kSceneId, &CH2_Shore2HO::Create, SceneManager::kHiddenObjectScene, "");
    scenes.RegisterScene(CH2_Shore_NestHO::kSceneId, &CH2_Shore_NestHO::Create,
                         SceneManager::kHiddenObjectScene, "");
    scenes.RegisterScene(CH3_UnderwaterPlateauHo::kSceneId, &CH3_UnderwaterPlateauHo::Create,
                         SceneManager::kHiddenObjectScene, "");
    // The box lock's CloseUpMiniGame belongs to this scene. It is a sprite on the scene's render
    // lists and not a scene, so it has no entry of its own.
    scenes.RegisterScene(CH3_AncestorsHall_TableHO::kSceneId, &CH3_AncestorsHall_TableHO::Create,
                         SceneManager::kHiddenObjectScene, "");
    scenes.RegisterScene(CH3_Sea_Hall_HO::kSceneId, &CH3_Sea_Hall_HO::Create,
                         SceneManager::kHiddenObjectScene, "");
    scenes.RegisterScene(CH3_WharfHO::kSceneId, &CH3_WharfHO::Create, SceneManager::kHiddenObjectScene, "");
    scenes.RegisterScene(CE_TempleRuins_Cage_HO::kSceneId, &CE_TempleRuins_Cage_HO::Create,
                         SceneManager::kHiddenObjectScene, "");
    scenes.RegisterScene(CE_AncientCity_AncientCityHO::kSceneId, &CE_AncientCity_AncientCityHO::Create,
                         SceneManager::kHiddenObjectScene, "");
    scenes.RegisterScene(CE_VascoRoom_BasementHO::kSceneId, &CE_VascoRoom_BasementHO::Create,
                         SceneManager::kHiddenObjectScene, "");
    // Reading kSceneId and Create needs the full class, which is why a new scene takes an include
    // above as well as a call here; a forward declaration would not compile.
    scenes.RegisterScene(CE_VascoPrison_MachineryHO::kSceneId, &CE_VascoPrison_MachineryHO::Create,
                         SceneManager::kHiddenObjectScene, "");
    scenes.RegisterScene(CE_AncestralHall_Pillar_HO::kSceneId, &CE_AncestralHall_Pillar_HO::Create,
                         SceneManager::kHiddenObjectScene, "");
    scenes.RegisterScene(CE_AquapolisHouse_ClosetHO::kSceneId, &CE_AquapolisHouse_ClosetHO::Create,
                         SceneManager::kHiddenObjectScene, "");
}

} // namespace Tide
