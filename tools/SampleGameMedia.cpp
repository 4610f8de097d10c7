// The sample tree's part for the media the game's code names outside the scene folders: the sound
// effects the chapter 1 locations play, the ambient loops, movie tracks and voices they start by
// file, the bonus intro movie, the clouds over the outdoor locations, the cursors of the scenes,
// the hidden-object scenes' arrows and fade-out, the windmill's gear, and the vertex animations of
// the main menu (its waves), the credits (the figures), the achievements (the grass) and the guide and
// journal (crab, bush and turtle).
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestMovieWriter.h"
#include "tools/SamplePart.h"
#include "tools/SampleVertexAnimations.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sampledata {

namespace {

// The sound effects, by the name the locations play them by.
const char* const kEffects[] = {
    "CH1-Dam/click_rope",
    "CH1-Dam/cut_rope",
    "CH1-Dam/insert_metal",
    "CH1-Dam/metal_bridge",
    "CH1-Dam/waves_loop",
    "CH1-Dam/whistle_2",
    "CH1-Dam/wood_old_door",
    "CH1-DoloresHouse/closed_wardrobe",
    "CH1-DoloresHouse/insert_metal",
    "CH1-DoloresHouse/insert_octopus",
    "CH1-DoloresHouse/open_small_chest",
    "CH1-DoloresHouse/open_small_wood_metal_chest",
    "CH1-DoloresHouse/open_wood_cabinet",
    "CH1-HouseShip/click_closed_book",
    "CH1-HouseShip/insert_metal",
    "CH1-HouseShip/lever_in",
    "CH1-HouseShip/open_latch",
    "CH1-HouseShip/set_wood",
    "CH1-Museum/click_wood_roll",
    "CH1-Museum/door_wood_closed",
    "CH1-Museum/insert_medal",
    "CH1-Museum/lever_in",
    "CH1-Museum/lever_out",
    "CH1-Museum/make_coin",
    "CH1-Museum/open_frame_2",
    "CH1-Museum/open_hatch",
    "CH1-Museum/pour_glue",
    "CH1-Museum/pour_gold",
    "CH1-Museum/put_metal_on_wood",
    "CH1-Museum/vinyl_glue",
    "CH1-Shore/click_box",
    "CH1-Shore/click_crab",
    "CH1-Shore/move_wood",
    "CH1-Shore/set_rock_ground",
    "CH1-SmallIsland/click_ground",
    "CH1-SmallIsland/click_rock",
    "CH1-SmallIsland/shovel_clean",
    "CH1-SmallIsland/shovel_sand",
    "CH1-SmallIsland/waves_loop",
    "CH1-VascoRoom/vasco_chair_down",
    "CH3-AncestorsHall/open_book",
    "whistle",
};

// Tracks started by their file: ambient loops, the music under movies, and voices.
const char* const kTracks[] = {
    "ambients/ambient_city.ogg",
    "ambients/ambient_home.ogg",
    "ambients/ambient_nature.ogg",
    "ambients/aquapolis_amb.ogg",
    "ambients2/CH1_CityEmbankment_dol_bazar.ogg",
    "ambients2/preintro.ogg",
    "movies/CH1-VaskoRoom_Office.ogg",
    "movies/MOST.ogg",
    "movies/Pamyat.ogg",
    "movies/StartVideo.ogg",
    "movies/Vasko_Dolores.ogg",
    "movies/Window.ogg",
    "movies/dolphin_01.ogg",
};
const char* const kVoices[] = {
    "CH3-VascoRoom/vasco_14.ogg",
    "CH3-VascoRoom/vasco_14_b.ogg",
    "dolores_02.ogg",
    "dolores_03.ogg",
    "dolores_04.ogg",
    "dolores_05.ogg",
    "dolores_06.ogg",
    "dolores_07.ogg",
    "dolores_08_01.ogg",
    "dolores_08_02.ogg",
    "dolores_08_03.ogg",
    "fisherman_01.ogg",
    "fisherman_02.ogg",
    "fisherman_03.ogg",
    "fisherman_04.ogg",
    "fisherman_05.ogg",
    "vasco_04.ogg",
    "vasco_05.ogg",
    "vasco_08.ogg",
};

std::string Tone(double seconds, double hz) {
    const int rate = 22050;
    return testsupport::encodeOgg(testsupport::sine(int(seconds * rate), 1, rate, hz, 5000), 1, rate);
}

// A cursor picture: a filled mark of its own shape on a clear 64 x 64 ground, drawn from its top
// left where the hot spot is.
Canvas Cursor(int shape) {
    Canvas c(64, 64);
    c.fill({0, 0, 0}, 0);
    const Rgb ink{40, 24, 10}, pale{240, 230, 200};
    switch (shape) {
    case 0: // an open hand: take
        c.fillEllipse(14, 20, 30, 30, ink);
        c.fillEllipse(16, 22, 26, 26, pale);
        for (int i = 0; i < 4; ++i)
            c.fillRect(16 + i * 7, 6, 5, 18, pale);
        break;
    case 1: // a cog: work
        c.fillCircle(30, 30, 20, ink);
        c.fillCircle(30, 30, 16, pale);
        c.fillCircle(30, 30, 6, ink);
        break;
    case 2: // a magnifier: zoom
        c.fillCircle(24, 24, 18, ink);
        c.fillCircle(24, 24, 13, pale);
        for (int i = 0; i < 18; ++i)
            c.fillRect(36 + i, 36 + i, 6, 6, ink);
        break;
    case 3: // an arrow pointing down and back: back
        c.fillRect(24, 4, 14, 34, ink);
        c.fillTriangle(31, 36, 60, 22, ink);
        break;
    case 4: // an arrow pointing ahead: walk
        c.fillRect(24, 26, 14, 34, pale);
        c.fillTriangle(31, 2, 28, 22, pale);
        break;
    default: // a struck-out circle: nothing to do here
        c.fillCircle(30, 30, 20, {160, 30, 20});
        c.fillCircle(30, 30, 14, pale);
        for (int i = 0; i < 30; ++i)
            c.fillRect(14 + i, 44 - i, 5, 5, {160, 30, 20});
        break;
    }
    return c;
}

// A soft white cloud on a clear ground: a veil, under half opaque, so that a location's caption and
// the labels of its sky show through it as it drifts over them.
Canvas Cloud(int width, int height) {
    Canvas c(width, height);
    c.fill({0, 0, 0}, 0);
    const Rgb white{246, 248, 252};
    c.fillEllipse(0, height / 3, width / 2, height * 2 / 3, white, 100);
    c.fillEllipse(width / 4, 0, width / 2, height, white, 120);
    c.fillEllipse(width / 2, height / 4, width / 2, height * 3 / 4, white, 100);
    return c;
}

// A strip of `cels` cels side by side, each a ring turned a little further.
Canvas Spinner(int size, int cels, Rgb colour) {
    Canvas c(size * cels, size);
    c.fill({0, 0, 0}, 0);
    for (int i = 0; i < cels; ++i) {
        c.fillCircle(i * size + size / 2.0, size / 2.0, size * 0.45, colour);
        c.fillCircle(i * size + size / 2.0, size / 2.0, size * 0.25, {250, 245, 230});
        const double angle = 6.283185307 * i / cels;
        c.fillCircle(i * size + size / 2.0 + std::cos(angle) * size * 0.35,
                     size / 2.0 + std::sin(angle) * size * 0.35, size * 0.08, {30, 20, 10});
    }
    return c;
}

// One of the tree's vertex animations under another name, with a texture of its own.
void Animation(SamplePartFiles& out, const std::string& folder, const std::string& name,
               const std::string& shape, float centreX, float centreY, const Canvas& texture) {
    VaoFile file = SampleVertexAnimations::animation(shape);
    file.texture = name + ".png";
    file.centreX = centreX;
    file.centreY = centreY;
    out.files.emplace_back(folder + name + ".vao", file.bytes());
    out.addPicture(folder + "textures/" + file.texture, texture);
}

Canvas Patch(int width, int height, Rgb fillColour, Rgb mark) {
    Canvas c(width, height);
    c.fill({0, 0, 0}, 0);
    c.fillEllipse(0, 0, width, height, fillColour);
    c.fillEllipse(width / 4, height / 4, width / 2, height / 2, mark);
    return c;
}

} // namespace

void AddGameMedia(SamplePartFiles& out) {
    double hz = 300.0;
    for (const char* name : kEffects) {
        out.sounds.emplace_back(name, hz);
        hz = hz > 1400.0 ? 300.0 : hz + 23.0;
    }
    hz = 180.0;
    for (const char* track : kTracks) {
        out.files.emplace_back(std::string("res/sounds/music/") + track, Tone(1.0, hz));
        hz += 11.0;
    }
    for (const char* voice : kVoices) {
        out.files.emplace_back(std::string("res/sounds/voices/") + voice, Tone(0.6, hz));
        hz += 13.0;
    }

    // The bonus intro of the extras: a second of colour bars.
    testsupport::MovieLayout layout;
    layout.frameWidth = 320;
    layout.frameHeight = 240;
    layout.fpsNumerator = 10;
    layout.frames = 10;
    layout.withSound = true;
    layout.channels = 2;
    layout.pixel = [](int frame, int px, int) {
        return ((px / 32) + frame) % 3 == 0 ? testsupport::MovieRgb{40, 90, 160}
                                            : testsupport::frameColour(frame / 5);
    };
    out.files.emplace_back("res/video/intro_ce.ogv", testsupport::makeTestMovie(layout));

    std::string resources = "    <Resources id=\"map\">\n"
                            "        <SetDefaults path=\"res/images/cursors\" idprefix=\"IMAGE_\"/>\n";
    struct CursorPicture {
        const char* id;
        int shape;
    };
    const CursorPicture cursors[] = {{"CURSOR_TAKE", 0},
                                     {"CURSOR_WORK", 1},
                                     {"CURSOR_ARROW_WORK", 1},
                                     {"CURSOR_ZOOM", 2},
                                     {"CURSOR_BACK", 3},
                                     {"CURSOR_WALK", 4},
                                     {"CURSOR_DISABLE_HIDEN_ON", 5},
                                     {"CURSOR_DISABLE_HIDEN_OFF", 5}};
    for (const CursorPicture& cursor : cursors) {
        std::string file = cursor.id;
        std::transform(file.begin(), file.end(), file.begin(),
                       [](char ch) { return char(std::tolower(ch)); });
        out.addPicture("res/images/cursors/" + file + ".png", Cursor(cursor.shape));
        resources += std::string("        <Image id=\"") + cursor.id + "\" path=\"" + file + ".png\"/>\n";
    }
    // The clouds drift over the outdoor locations; odd numbers are the small ones.
    resources += "        <SetDefaults path=\"res/images/clouds\" idprefix=\"IMAGE_\"/>\n";
    for (int i = 1; i <= 8; ++i) {
        const bool small = i % 2 == 1;
        const std::string file = "clouds_" + std::to_string(i) + ".png";
        out.addPicture("res/images/clouds/" + file, Cloud(small ? 172 : 336, small ? 86 : 94));
        resources +=
            "        <Image id=\"OUTDOOR_CLOUDS_" + std::to_string(i) + "\" path=\"" + file + "\"/>\n";
    }
    // The arrows of the moving hidden objects, the fade-out of the museum's search and the gear.
    resources += "        <SetDefaults path=\"res/images/sampleanimations\" idprefix=\"IMAGE_\"/>\n";
    struct Strip {
        const char* id;
        int size, cels;
        Rgb colour;
    };
    const Strip strips[] = {{"ARROW_LINEAR", 64, 4, {250, 210, 60}},
                            {"ARROW_ROTATE", 64, 4, {250, 170, 60}},
                            {"OUT", 64, 4, {200, 200, 220}},
                            {"CH1-HouseShip-WindmillCU_gear", 96, 4, {150, 130, 90}}};
    for (const Strip& strip : strips) {
        std::string file = std::string(strip.id) + ".png";
        std::transform(file.begin(), file.end(), file.begin(),
                       [](char ch) { return char(std::tolower(ch)); });
        out.addPicture("res/images/sampleanimations/" + file, Spinner(strip.size, strip.cels, strip.colour));
        resources += std::string("        <Image id=\"") + strip.id + "\" path=\"" + file +
                     "\" rows=\"1\" cols=\"" + std::to_string(strip.cels) + "\"/>\n";
    }
    resources += "        <SetDefaults path=\"res/images/cursors\" idprefix=\"ANIM_\"/>\n";
    for (const CursorPicture& cursor : cursors)
        resources += std::string("        <Animation id=\"") + cursor.id + "\" imgname=\"IMAGE_" + cursor.id +
                     "\" frames=\"0-0\" fps=\"1\" looped=\"1\"/>\n";
    for (const Strip& strip : strips)
        resources += std::string("        <Animation id=\"") + strip.id + "\" imgname=\"IMAGE_" + strip.id +
                     "\" frames=\"0-" + std::to_string(strip.cels - 1) + "\" fps=\"8\" looped=\"1\"/>\n";
    resources += "    </Resources>\n";
    out.resources += resources;

    // The screens' vertex animations, in a group of their own.
    const std::string folder = "res/vertexanimation/SCREENS/";
    Animation(out, folder, "wave", "flag", 320, 690, Patch(128, 64, {40, 110, 170}, {200, 230, 250}));
    Animation(out, folder, "wave1", "flag", 960, 700, Patch(128, 64, {30, 90, 150}, {180, 220, 245}));
    Animation(out, folder, "CRMEntourage", "turtle", 200, 620,
              Patch(128, 64, {120, 90, 60}, {230, 200, 150}));
    Animation(out, folder, "achieve_Trava", "flag", 1180, 690, Patch(128, 64, {70, 150, 60}, {140, 200, 90}));
    Animation(out, folder, "JournaKrab", "turtle", 1080, 640, Patch(128, 64, {200, 80, 50}, {250, 170, 120}));
    // The bush stands in the book's lower left corner, below the left page's corner (a button of the
    // journal at 221, 618), which it would hide.
    Animation(out, folder, "JournalKyst", "flag", 150, 705, Patch(128, 64, {60, 130, 60}, {150, 200, 110}));
    Animation(out, folder, "JournaChe", "turtle", 560, 520, Patch(128, 64, {70, 140, 60}, {30, 80, 30}));
}

} // namespace sampledata
