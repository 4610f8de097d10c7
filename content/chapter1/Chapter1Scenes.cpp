/*
 * Gives the scene manager a creator for each chapter 1 scene listed here. RegisterChapter1Scenes
 * passes the id and the creator of a class to Register, which looks the id up in the scene table
 * and adds the kind and parent found there. No scene is built in this code; it only passes
 * function pointers on.
 */
#include "content/chapter1/Chapter1Scenes.h"

#include "content/chapter1/CH1_CityEmbankment.h"
#include "content/chapter1/CH1_CityEmbankment_DoloresDoorMiniGame.h"
#include "content/chapter1/CH1_CityEmbankmentJukeBox_MG.h"
#include "content/chapter1/CH1_CityOutscirts_MermaidMG.h"
#include "content/chapter1/CH1_CityOutskirts.h"
#include "content/chapter1/CH1_Dam.h"
#include "content/chapter1/CH1_Dam_MiniGame.h"
#include "content/chapter1/CH1_EntranceVasco.h"
#include "content/chapter1/CH1_FishingVillage.h"
#include "content/chapter1/CH1_FishingVillage_DolphinCage_MiniGame.h"
#include "content/chapter1/CH1_Museum.h"
#include "content/chapter1/CH1_SmallIsland.h"
#include "content/chapter1/CH1_VascoResidence.h"
#include "content/chapter1/CH1_VascoResidence_CrystalMG.h"
#include "content/chapter1/CH1_VaskoRoomBilliards_MG.h"
#include "content/chapter1/Chapter1_DoloresHouse.h"
#include "content/chapter1/Chapter1_FishermanRoom.h"
#include "content/chapter1/Chapter1_HouseShip.h"
#include "content/chapter1/Chapter1_Shore.h"
#include "content/chapter1/CH1_VaskoRoom_FarvaterMG.h"
#include "content/chapter1/Chapter1_VascoRoom.h"
#include "scenes/SceneManager.h"
#include "scenes/SceneRegistryTable.h"

namespace Tide {

namespace {

// Registers `create` for the scene `id` with the kind and parent of its row of the scene table.
void Register(SceneManager& scenes, const char* id, SceneCreator create) {
    // An id without a row in the table is skipped without a message, so a scene that was left out
    // of the table is not registered from here even though its line stands below.
    if (const SceneRegistryTable::Row* row = SceneRegistryTable::Find(id))
        scenes.RegisterScene(row->id, create, row->kind, row->parent);
}

} // namespace

// A new scene needs three things to be registered: its header included above, a line here, and a
// row in the scene table under the same id.
void RegisterChapter1Scenes(SceneManager& scenes) {
    // Each class registers its creator here, with the kind and parent of its row of the scene table
    // (SceneRegistryTable); the manager gives the other scene folders the default scene.
    Register(scenes, CH1_SmallIsland::kSceneId, &CH1_SmallIsland::Create);
    Register(scenes, CH1_Dam::kSceneId, &CH1_Dam::Create);
    Register(scenes, CH1_Dam_MiniGame::kSceneId, &CH1_Dam_MiniGame::Create);
    Register(scenes, CH1_CityEmbankment::kSceneId, &CH1_CityEmbankment::Create);
    Register(scenes, CH1_CityEmbankment_DoloresDoorMiniGame::kSceneId,
             &CH1_CityEmbankment_DoloresDoorMiniGame::Create);
    Register(scenes, CH1_CityEmbankmentJukeBox_MG::kSceneId, &CH1_CityEmbankmentJukeBox_MG::Create);
    Register(scenes, CH1_CityOutskirts::kSceneId, &CH1_CityOutskirts::Create);
    // The spelling of this class differs from CH1_CityOutskirts above; both must be written as
    // their headers declare them.
    Register(scenes, CH1_CityOutscirts_MermaidMG::kSceneId, &CH1_CityOutscirts_MermaidMG::Create);
    Register(scenes, CH1_EntranceVasco::kSceneId, &CH1_EntranceVasco::Create);
    Register(scenes, CH1_FishingVillage::kSceneId, &CH1_FishingVillage::Create);
    Register(scenes, CH1_FishingVillage_DolphinCage_MiniGame::kSceneId,
             &CH1_FishingVillage_DolphinCage_MiniGame::Create);
    Register(scenes, CH1_Museum::kSceneId, &CH1_Museum::Create);
    // The class prefix plays no part in the registration: Register works only with the id and the
    // creator it is given.
    Register(scenes, Chapter1_Shore::kSceneId, &Chapter1_Shore::Create);
    Register(scenes, Chapter1_HouseShip::kSceneId, &Chapter1_HouseShip::Create);
    Register(scenes, Chapter1_FishermanRoom::kSceneId, &Chapter1_FishermanRoom::Create);
    Register(scenes, CH1_VascoResidence::kSceneId, &CH1_VascoResidence::Create);
    Register(scenes, CH1_VascoResidence_CrystalMG::kSceneId, &CH1_VascoResidence_CrystalMG::Create);
    Register(scenes, Chapter1_DoloresHouse::kSceneId, &Chapter1_DoloresHouse::Create);
    Register(scenes, Chapter1_VascoRoom::kSceneId, &Chapter1_VascoRoom::Create);
    // Find looks for the row of "CH1-VaskoRoom-FarvaterMG"; if it is there, the manager gets
    // Create, which returns a new scene object on each call.
    Register(scenes, CH1_VaskoRoom_FarvaterMG::kSceneId, &CH1_VaskoRoom_FarvaterMG::Create);
    Register(scenes, CH1_VaskoRoomBilliards_MG::kSceneId, &CH1_VaskoRoomBilliards_MG::Create);
}

} // namespace Tide
