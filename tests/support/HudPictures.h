#pragma once
#include "tests/support/SpriteResources.h"

#include <string>

namespace testsupport {

// The pictures and animations of the player HUD (inventory panel, item-received window, pause-menu
// button, message line), all drawn with the small test images of SpriteResources, so that HUD
// objects show the resources they ask for. Items show the placeholder "EMPTY" in both sizes.
class HudPictures {
public:
    HudPictures() {
        const char* images[] = {"IMAGE_GAME_SCENE_INVENTARY",
                                "IMAGE_GAME_SCENE_INVENTARY_TOP",
                                "IMAGE_INVENTORY_ARROW_W",
                                "IMAGE_INVENTORY_ARROW_E",
                                "IMAGE_inv_arrow_light",
                                "IMAGE_EMPTY64",
                                "IMAGE_EMPTY128",
                                "IMAGE_HIDEN_WINDOW_COMPLETE",
                                "IMAGE_GAMEUI_MENUBTN",
                                "IMAGE_menubtnFront",
                                "IMAGE_FG_BLACK"};
        const char* animations[] = {"ANIM_inventory_diafragm_closed", "ANIM_inventory_diafragm_open",
                                    "ANIM_inventory_diafragm_opened", "ANIM_inventory_diafragm_close"};
        std::string xml = "<?xml version=\"1.0\"?>\n<ResourceManifest>\n  <Resources id=\"hud\">\n"
                          "    <SetDefaults path=\"" +
                          res.dir.path() + "\"/>\n";
        for (const char* id : images)
            xml += std::string("    <Image id=\"") + id + "\" path=\"big.png\"/>\n";
        // The spider has two cels: plain and pinned.
        xml += "    <Image id=\"IMAGE_inventory_spider\" path=\"grid.png\" rows=\"1\" cols=\"2\"/>\n";
        for (const char* id : animations)
            xml +=
                std::string("    <Animation id=\"") + id + "\" imgname=\"grid\" frames=\"0-3\" fps=\"8\"/>\n";
        xml += "  </Resources>\n</ResourceManifest>\n";
        res.dir.write("hud.xml", xml);
        parsed = res.manager.ParseResourcesFile(res.wide("hud.xml"));
    }

    SpriteResources res;
    bool parsed = false;
};

} // namespace testsupport
