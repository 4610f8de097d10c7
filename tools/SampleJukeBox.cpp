// The juke-box's part of the sample tree: the pieces of its ball table (the two bars, the triangle
// and its bolt, the ball), its sounds and its texts.
#include "tools/SamplePart.h"

#include <string>

namespace sampledata {

namespace {

// The triangle deflector: its outline runs along the top and the right edge, the long side from the
// top left corner down to the bottom right one, as the table's walls have it.
Canvas Triangle(int size, Rgb fill, Rgb edge) {
    Canvas c(size, size);
    const double half = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double u = (x + 0.5 - half) / half, v = (y + 0.5 - half) / half;
            if (u > 0.82 || v < -0.864 || u - v < 0.059) continue;
            const bool border = u > 0.72 || v < -0.764 || u - v < 0.2;
            c.put(x, y, border ? edge : fill, 255);
        }
    return c;
}

Canvas Bar(int width, int height, Rgb fill, Rgb edge) {
    Canvas c(width, height);
    c.fill(fill);
    c.frame(2, edge);
    return c;
}

Canvas Round(int width, int height, Rgb colour) {
    Canvas c(width, height);
    c.fillEllipse(0, 0, width, height, colour);
    return c;
}

} // namespace

void AddJukeBox(SamplePartFiles& out) {
    out.resources += R"(    <Resources id="jukebox">
        <!-- The juke-box's ball table: its deflectors, the triangles' bolts and the ball. -->
        <SetDefaults path="res/images/jukebox" idprefix="IMAGE_"/>
        <Image id="fishkavertik" path="bar_vertical.png"/>
        <Image id="fishkagorizont" path="bar_horizontal.png"/>
        <Image id="CH1-CityEmbankment-JukeBoxMG_treangle-texture_f" path="triangle.png"/>
        <Image id="CH1-CityEmbankment-JukeBoxMG_bolt-texture_f" path="bolt.png"/>
        <Image id="CH1-CityEmbankment-JukeBoxMG_ball_f" path="ball.png"/>
    </Resources>
)";
    const Rgb wood{170, 120, 60}, dark{90, 60, 30};
    out.addPicture("res/images/jukebox/bar_vertical.png", Bar(16, 66, wood, dark));
    out.addPicture("res/images/jukebox/bar_horizontal.png", Bar(60, 22, wood, dark));
    out.addPicture("res/images/jukebox/triangle.png", Triangle(62, wood, dark));
    out.addPicture("res/images/jukebox/bolt.png", Round(22, 22, {120, 120, 130}));
    out.addPicture("res/images/jukebox/ball.png", Round(26, 32, {230, 230, 240}));

    out.strings +=
        R"(    <Text id="CH1_CITY_EMBAN_KMENT_JUKEBOX_MG_HINT">Aim, flip the pieces, shoot at the hole.</Text>
    <Text id="CH1_CITY_EMBAN_KMENT_JUKEBOX_MG_INSERT_DISK">The juke-box has no record to play.</Text>
    <Text id="CH1_CITY_EMBAN_KMENT_JUKEBOX_MG_INSERT_COIN">The record is in. Now it wants a coin.</Text>
    <Text id="CH1_CITY_EMBAN_KMENT_JUKEBOX_MG_FIRST_INSERT_DISK">No record to play.</Text>
    <Text id="CH1_CITY_EMBAN_KMENT_JUKEBOX_MG_MISTAKE">The ball is lost. Try another way.</Text>
)";

    double hz = 600.0;
    for (const char* name :
         {"insert_vinyl", "insert_coin", "open_mg_plate", "vynil_minigame_win_plate_move", "wood_mistake",
          "mg_win", "vynil_minigame_win_music", "click_wood", "move_metal_latch", "wood_impact_small"}) {
        out.sounds.emplace_back(std::string("CH1-CityEmbankment/") + name, hz);
        hz += 30.0;
    }
}

} // namespace sampledata
