/*
 * Supplies the shared bell and flat iron search with this closet's data: the object names, texts
 * and hint points packed into one layout, and the list of objects to find. Create looks up the
 * back scene, builds the scene around that layout and then hands it the find list. The puzzle's
 * steps themselves run in the base class.
 */
#include "content/hidden_object/CE_AquapolisHouse_ClosetHO.h"

#include "scenes/SceneRegistryTable.h"

namespace Tide {

namespace {

BellAndFlatironSearch::Layout ClosetLayout() {
    using Ho = CE_AquapolisHouse_ClosetHO;
    // The braces value-initialise the layout, so a field not assigned below holds its default and
    // not garbage.
    BellAndFlatironSearch::Layout layout{};
    layout.bull = Ho::kBull;
    layout.hidden = Ho::kFloat;
    layout.flatiron = Ho::kFlatiron;
    layout.flatironShadow = Ho::kFlatironShadow;
    layout.bell = Ho::kBell;
    layout.pictureTarget = Ho::kPictureTarget;
    layout.bullTarget = Ho::kBullTarget;
    layout.bullCover = Ho::kBullWithoutBell;
    layout.pictureVao = Ho::kPictureVao;
    layout.bellText = Ho::kBellText;
    layout.flatironText = Ho::kFlatironText;
    layout.bellTextAlways = true;
    // Before a step the hint points at one end of it (the bell, the picture) and lights the other
    // (the bull, the flat iron); after it, at the freed object.
    layout.bullHint = {{Ho::kBellPointX, Ho::kBellPointY},
                       {Ho::kBullPointX, Ho::kBullPointY},
                       {Ho::kBullPointX, Ho::kBullPointY}};
    layout.hiddenHint = {{Ho::kPicturePointX, Ho::kPicturePointY},
                         {Ho::kFlatironPointX, Ho::kFlatironPointY},
                         {Ho::kFloatPointX, Ho::kFloatPointY}};
    return layout;
}

} // namespace

CE_AquapolisHouse_ClosetHO::CE_AquapolisHouse_ClosetHO(TideAppBase* app, const std::string& backSceneId)
    : BellAndFlatironSearch(app, backSceneId, ClosetLayout()) {}

QuenScene* CE_AquapolisHouse_ClosetHO::Create(TideAppBase* app) {
    const SceneRegistryTable::Row* row = SceneRegistryTable::Find(kSceneId);
    // Without a registry row for this scene, the built-in back scene id is used.
    auto* scene = new CE_AquapolisHouse_ClosetHO(app, row != nullptr ? row->backScene : kBackSceneId);
    scene->SetObjectList(FindList());
    return scene;
}

const std::vector<std::string>& CE_AquapolisHouse_ClosetHO::FindList() {
    // Built on the first call and shared afterwards, so the returned reference stays valid. The
    // bull and the float use the same constants as the layout, which keeps the names the same in
    // both places.
    static const std::vector<std::string> list = {
        "inv_CE-VALVE_o",
        "CE-AquapolisHouse-ClosetHO_apple_o",
        kBull,
        "CE-AquapolisHouse-ClosetHO_jack_o",
        "CE-AquapolisHouse-ClosetHO_mushroom_o",
        "CE-AquapolisHouse-ClosetHO_diode_o",
        "CE-AquapolisHouse-ClosetHO_mermaid_o",
        "CE-AquapolisHouse-ClosetHO_form-of-fish_o",
        "CE-AquapolisHouse-ClosetHO_saddle_o",
        kFloat,
        "CE-AquapolisHouse-ClosetHO_butterfly_o",
        "CE-AquapolisHouse-ClosetHO_skull_o",
    };
    return list;
}

} // namespace Tide
