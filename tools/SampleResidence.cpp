// The residence hall's part of the sample tree: the dungeon door, a door of the hall's own that the
// hall draws itself and opens while the pointer rests on the way into the dungeon.
#include "tools/SamplePart.h"
#include "tools/SampleVertexAnimations.h"

#include <string>

namespace sampledata {

void AddResidence(SamplePartFiles& out) {
    // The location's swinging door, standing over the dungeon door of the hall's description; its
    // texture is the door's own, written beside it with the hall's animations.
    VaoFile door = SampleVertexAnimations::animation("door");
    door.centreX = 230.0f;
    door.centreY = 380.0f;
    out.files.emplace_back("res/scenes/CH1-VascoResidence/VAO/DungeonDoor.vao", door.bytes());

    // The hall's sound effects, each a short tone of its own.
    const char* const sounds[] = {"fireplace_loop", "fireplace_loop_closeup", "dolores_loop", "insert_sphere",
                                  "insert_key",     "click_chain",            "open_skeleon_lock",
                                  "cloth_02",       "knife_wallpaper",        "take_crystal",
                                  "open_prison",    "catch_hawk",             "click_hawk",
                                  "prison_door_open"};
    double hz = 220.0;
    for (const char* sound : sounds) {
        out.sounds.emplace_back(std::string("CH1-VascoResidence/") + sound, hz);
        hz += 15.0;
    }
}

} // namespace sampledata
