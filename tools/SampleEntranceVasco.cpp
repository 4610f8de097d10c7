// The residence entrance's part of the sample tree: the residence door, a vertex animation of the
// location's own folder that swings open under the pointer once the way up is open, and the
// entrance's sounds.
#include "tools/SamplePart.h"
#include "tools/SampleVertexAnimations.h"

#include <string>

namespace sampledata {

void AddEntranceVasco(SamplePartFiles& out) {
    // The tree's location door, under the name the entrance opens it by.
    const std::string folder = "res/scenes/CH1-EntranceVasco/VAO/";
    const VaoFile door = SampleVertexAnimations::animation("door");
    out.files.emplace_back(folder + "VascoDoorHouse.vao", door.bytes());
    out.addPicture(folder + "textures/" + door.texture, SampleVertexAnimations::texture("door"));

    double hz = 350.0;
    for (const char* name :
         {"CH1-EntranceVasco/water_stream_station", "CH1-EntranceVasco/insert_hose",
          "CH1-EntranceVasco/set_can", "CH1-EntranceVasco/pour_fuel", "CH1-EntranceVasco/insert_metal_latch",
          "CH1-EntranceVasco/door_open_residence"}) {
        out.sounds.emplace_back(name, hz);
        hz += 40.0;
    }
}

} // namespace sampledata
