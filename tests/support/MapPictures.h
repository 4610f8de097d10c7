#pragma once
#include "tests/support/SpriteResources.h"

#include <string>
#include <vector>

namespace testsupport {

// The pictures of the compass and the map window, and the map's caption font, all made of the small
// test images of SpriteResources, so that the map's objects show the resources they ask for.
// `artImages` adds the pictures of the map's art nodes (locations and roads).
class MapPictures {
public:
    explicit MapPictures(const std::vector<std::string>& artImages = {}) {
        std::vector<std::string> images = {
            "IMAGE_MenuInventory_compas-base_f",
            "IMAGE_MenuInventory_compas-glass_f",
            "IMAGE_MenuInventory_compas-light_lm2",
            "IMAGE_Velkor-MAP_background_f",
            "IMAGE_Velkor-MAP_paper-interactive-map_f",
            "IMAGE_Velkor-MAP_paper-usual-map_f",
            "IMAGE_Velkor-MAP_exit-not-push_lm2",
            "IMAGE_Velkor-MAP_journal-light_lm2",
            "IMAGE_Velkor-MAP_crab-patch_f",
            "IMAGE_Velkor-MAP_total-light_lm2",
            "IMAGE_Velkor-MAP_locked-in-3CH-patch_f",
            "IMAGE_Velkor-MAP_cross_f",
            "IMAGE_Velkor-MAP_yellow-cog_f",
            "IMAGE_Velkor-MAP_blue-cog_f",
            "IMAGE_FG_BLACK",
        };
        images.insert(images.end(), artImages.begin(), artImages.end());
        std::string xml = "<?xml version=\"1.0\"?>\n<ResourceManifest>\n  <Resources id=\"map\">\n"
                          "    <SetDefaults path=\"" +
                          res.dir.path() + "\"/>\n";
        for (const std::string& id : images)
            xml += "    <Image id=\"" + id + "\" path=\"big.png\"/>\n";
        xml += "    <Font id=\"FONT_Georgia32\" path=\"mainfont.xml\"/>\n";
        xml += "  </Resources>\n</ResourceManifest>\n";
        res.dir.write("map.xml", xml);
        parsed = res.manager.ParseResourcesFile(res.wide("map.xml"));
    }

    SpriteResources res;
    bool parsed = false;
};

} // namespace testsupport
