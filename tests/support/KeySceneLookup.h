#pragma once
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MotionCatcherTeleport.h"
#include "tests/support/TextHelpers.h"

#include <string>

namespace testsupport {

// Objects of a location by the names a scripted player uses: the scene's own, the open close-up's
// ("shelf:<name>"), the back catcher ("back"), the inventory panel's strip ("panel"), an item's cell
// ("cell:<id>") and the item window ("window"). Null when there is no such object.
inline Tide::BaseGameObj* findInKeyScene(Tide::KeySceneBase& scene, Tide::InventoryPanel& panel,
                                         const std::string& name) {
    if (name == "back") return scene.GetBackCatcher();
    if (name == "panel") return &panel;
    if (name == "window") return panel.GetWindow();
    if (name.rfind("cell:", 0) == 0) return panel.GetCell(wide(name.substr(5)));
    if (name.rfind("shelf:", 0) == 0) {
        Tide::CloseUpLoaderBase* closeUp = scene.GetCurrentCloseUp();
        return closeUp != nullptr ? closeUp->FindObject(name.substr(6)) : nullptr;
    }
    return scene.FindObject(name);
}

} // namespace testsupport
