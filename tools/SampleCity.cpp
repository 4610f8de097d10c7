// The city's part of the sample tree: the doors of the embankment (Dolores's) and of the outskirts
// (the museum's), each the tree's location door under the name its location plays it by, and the
// sounds of the two locations.
#include "tools/SamplePart.h"
#include "tools/SampleVertexAnimations.h"

namespace sampledata {

void AddCity(SamplePartFiles& out) {
    const VaoFile door = SampleVertexAnimations::animation("door");
    for (const auto& [scene, name] : {std::pair{"CH1-CityEmbankment", "DoorOpen"},
                                      std::pair{"CH1-CityOutskirts", "DoorMuseum"}}) {
        const std::string folder = std::string("res/scenes/") + scene + "/VAO/";
        out.files.emplace_back(folder + name + ".vao", door.bytes());
        out.addPicture(folder + "textures/" + door.texture, SampleVertexAnimations::texture("door"));
    }

    double hz = 520.0;
    for (const char* name : {"CH1-CityEmbankment/jewel_insert", "CH1-CityOutskirts/water_wheel_loop",
                             "CH1-CityOutskirts/insert_metal_detail_2", "CH1-CityOutskirts/open_old_chest",
                             "CH1-CityOutskirts/break_wood", "CH1-CityOutskirts/click_wood"}) {
        out.sounds.emplace_back(name, hz);
        hz += 40.0;
    }
}

} // namespace sampledata
