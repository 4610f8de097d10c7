/*
 * Fills in the shared bell-and-flat-iron search for this room. The constructor hands the base a
 * layout of object names, texts and hint points; Create then sets the list of objects to find
 * before it returns the scene. At the start the base search is set up first and the ambient loop
 * follows.
 */
#include "content/hidden_object/CH1_FishermanRoom_HO.h"

#include "scenes/SceneAmbient.h"
#include "scenes/SceneRegistryTable.h"

namespace Tide {

namespace {

BellAndFlatironSearch::Layout FishermanRoomLayout() {
    using Ho = CH1_FishermanRoom_HO;
    // The empty braces give a field not assigned below its default instead of an indeterminate
    // value.
    BellAndFlatironSearch::Layout layout{};
    layout.bull = Ho::kBull;
    layout.hidden = Ho::kPhoto;
    layout.flatiron = Ho::kFlatiron;
    layout.flatironShadow = Ho::kFlatironShadow;
    layout.bell = Ho::kBell;
    layout.pictureTarget = Ho::kPictureTarget;
    layout.bullTarget = Ho::kBullTarget;
    layout.bullCover = Ho::kBullPatch;
    layout.pictureVao = Ho::kPictureVao;
    layout.bellText = Ho::kBellText;
    layout.flatironText = Ho::kFlatironText;
    layout.bellTextAlways = false;
    // The bull is shown where it stands, before the bell with the bell's place lit as well.
    layout.bullHint = {{Ho::kBullPointX, Ho::kBullPointY},
                       {Ho::kBellPointX, Ho::kBellPointY},
                       {Ho::kBullPointX, Ho::kBullPointY}};
    // The points are bare pairs, so their order counts: flat iron, picture, photo. The bull's list
    // above begins with the bull itself, not with the tool.
    layout.hiddenHint = {{Ho::kFlatironPointX, Ho::kFlatironPointY},
                         {Ho::kPicturePointX, Ho::kPicturePointY},
                         {Ho::kPhotoPointX, Ho::kPhotoPointY}};
    return layout;
}

} // namespace

// ---- Creation ----

CH1_FishermanRoom_HO::CH1_FishermanRoom_HO(TideAppBase* app, const std::string& backSceneId)
    : BellAndFlatironSearch(app, backSceneId, FishermanRoomLayout()) {}

QuenScene* CH1_FishermanRoom_HO::Create(TideAppBase* app) {
    const SceneRegistryTable::Row* row = SceneRegistryTable::Find(kSceneId);
    // The table's back scene wins; the constant serves when the table has no row for this id.
    auto* scene = new CH1_FishermanRoom_HO(app, row != nullptr ? row->backScene : kBackSceneId);
    scene->SetObjectList(FindList());
    return scene;
}

const std::vector<std::string>& CH1_FishermanRoom_HO::FindList() {
    // Built on the first call and then shared by reference.
    static const std::vector<std::string> list = {
        "inv_CH1-JACK_o",
        "CH1-FishermanRoomHO_mechanism_o",
        "CH1-FishermanRoomHO_butterfly_o",
        kBull,
        "CH1-FishermanRoomHO_saddle_o",
        "CH1-FishermanRoomHO_knight-emblem_o",
        "CH1-FishermanRoomHO_skull_o",
        "CH1-FishermanRoomHO_form-of-fish_o",
        "CH1-FishermanRoomHO_mermaid_o",
        "CH1-FishermanRoomHO_diode_o",
        "CH1-FishermanRoomHO_mushroom_o",
        kPhoto,
    };
    return list;
}

// ---- Start ----

void CH1_FishermanRoom_HO::InitScene() {
    BellAndFlatironSearch::InitScene();
    PlayAmbientLoop(kAmbient, true);
}

} // namespace Tide
