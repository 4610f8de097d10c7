// The part of the sample tree for the lock of Dolores's door and the crystal lock of the residence:
// the door's opening animation, the rules texts of both games and their sounds. (The plate's opening
// sound of the embankment's games comes with the juke-box.)
#include "tools/SamplePart.h"
#include "tools/SampleVertexAnimations.h"

#include <string>

namespace sampledata {

void AddLockGames(SamplePartFiles& out) {
    // The door swinging open behind the maze once it is solved.
    VaoFile door = SampleVertexAnimations::animation("door");
    door.centreX = 800.0f;
    door.centreY = 313.0f;
    const std::string folder = "res/scenes/CH1-CityEmbankment-DoloresDoorMG/VAO/";
    out.files.emplace_back(folder + "MgDoloresFinal.vao", door.bytes());
    out.addPicture(folder + "textures/" + door.texture, SampleVertexAnimations::texture("door"));

    out.strings +=
        R"(    <Text id="CH1_CityEmbankment_DoloresDoorMiniGame">Steer the chip with the arrows: take every pearl, then stop on the exit.</Text>
    <Text id="CH1_VascoResidence_CrystalMG">Turn the rings until all three beams meet in the crystal. Some rings turn another ring with them.</Text>
)";

    double hz = 700.0;
    for (const char* name : {"CH1-CityEmbankment/insert_medal", "CH1-CityEmbankment/metal_button_game",
                             "CH1-CityEmbankment/mg_metal_button_take", "CH1-VascoResidence/insert_crystal",
                             "CH1-VascoResidence/mg_metal_button_move", "CH1-VascoResidence/open_vault"}) {
        out.sounds.emplace_back(name, hz);
        hz += 25.0;
    }
}

} // namespace sampledata
