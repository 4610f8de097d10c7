// The fishing village's part of the sample tree: the fisherman's door on the left, a vertex
// animation of the village's own that swings open under the pointer, and the village's sounds.
#include "tools/SamplePart.h"
#include "tools/SampleVertexAnimations.h"

namespace sampledata {

void AddFishingVillage(SamplePartFiles& out) {
    const std::string folder = "res/scenes/CH1-FishingVillage/VAO/";
    // The tree's location door, under the name the village plays it by.
    const VaoFile door = SampleVertexAnimations::animation("door");
    out.files.emplace_back(folder + "FishVilliageDoor.vao", door.bytes());
    out.addPicture(folder + "textures/" + door.texture, SampleVertexAnimations::texture("door"));

    double hz = 330.0;
    for (const char* name : {"CH1-FishingVillage/water_laps_boat_loop", "CH1-FishingVillage/dolphin_trapped_closeup",
                             "CH1-FishingVillage/open_trap", "CH1-FishingVillage/insert_paint",
                             "CH1-FishingVillage/open_mid", "CH1-FishingVillage/parom_away"}) {
        out.sounds.emplace_back(name, hz);
        hz += 40.0;
    }
}

} // namespace sampledata
