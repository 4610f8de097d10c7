// The sample tree's part for the media screens of the extras (soundtrack, video replay, wallpapers):
// their pictures in the extras' resource group "ce-main", each with a readable caption; the files
// the soundtrack saves ("res/music/", Ogg tones under the names the screen copies, as the copy never
// decodes them), the wallpapers' JPEG files in their three sizes, the replay's movies, sounds and
// voices that no other part writes, and the screens' texts.
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestMovieWriter.h"
#include "tools/SampleCaptions.h"
#include "tools/SampleDataWriter.h"
#include "tools/SamplePart.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace sampledata {

void AddExtrasMedia(SamplePartFiles& out);

// Named, so that the unity build keeps these helpers apart from the other parts' own.
namespace extrasmedia {

constexpr Rgb kInk{250, 240, 210};

// A plain picture: a filled plate with a frame and its caption, `scale` of the size it is shown at.
Canvas Plate(const std::string& ttf, int width, int height, Rgb fill, const std::string& caption,
             int alpha = 255) {
    Canvas c(width, height);
    c.fill(fill, alpha);
    c.frame(std::max(1, width / 80), {230, 200, 120});
    if (!caption.empty())
        c.drawText(ttf, caption, width / 2, height / 2, std::max(10, height / 8), width - 8, kInk);
    return c;
}

// A screen's background at half size: the title at the top and, for the boards, a framed box with
// its caption at each place of the board (the buttons over them are lights, invisible at rest).
struct BoardPlace {
    int x, y;
    const char* caption;
};
// A slot under each place, as an offset from its centre in design pixels: the wallpapers' three
// size buttons (72 x 22 each, their labels' boxes) get a dark slot apiece, so that the labels read
// as three buttons.
struct BoardSlot {
    int dx, dy;
};
Canvas Board(const std::string& ttf, Rgb fill, const std::string& title,
             const std::vector<BoardPlace>& places, const std::vector<BoardSlot>& slots = {}) {
    Canvas c(640, 384);
    c.fill(fill);
    c.drawText(ttf, title, 320, 40, 28, 600, kInk);
    for (const BoardPlace& p : places) {
        const int x = p.x / 2, y = p.y / 2;
        c.fillRect(x - 40, y - 28, 81, 48, {30, 40, 60});
        c.fillRect(x - 38, y - 26, 77, 44, {70, 90, 120});
        c.drawText(ttf, p.caption, x, y - 4, 11, 74, kInk);
        for (const BoardSlot& slot : slots)
            c.fillRect((p.x + slot.dx - 35) / 2, (p.y + slot.dy - 10) / 2, 35, 10, {18, 26, 24});
    }
    return c;
}

std::string Jpeg(int width, int height, Rgb colour) {
    std::vector<unsigned char> rgb(size_t(width) * height * 3);
    // Broad bands on a large picture keep its file small.
    const int band = std::max(8, width / 16);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* px = &rgb[(size_t(y) * width + x) * 3];
            const bool stripe = ((x + y) / band) % 2 == 0;
            px[0] = static_cast<unsigned char>(stripe ? colour.r : colour.r / 2);
            px[1] = static_cast<unsigned char>(stripe ? colour.g : colour.g / 2);
            px[2] = static_cast<unsigned char>(stripe ? colour.b : colour.b / 2);
        }
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 80, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = &rgb[size_t(cinfo.next_scanline) * width * 3];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return bytes;
}

std::string Tone(double seconds, double hz) {
    const int rate = 22050;
    return testsupport::encodeOgg(testsupport::sine(int(seconds * rate), 1, rate, hz, 5000), 1, rate);
}

// A short movie of moving colour bars, two seconds, with sound.
std::string ReplayMovie(int seed) {
    testsupport::MovieLayout layout;
    layout.frameWidth = 160;
    layout.frameHeight = 96;
    layout.fpsNumerator = 5;
    layout.frames = 10;
    layout.withSound = true;
    layout.pixel = [seed](int frame, int px, int) {
        return (px / 20 + frame) % 4 == 0 ? testsupport::MovieRgb{230, 230, 230}
                                          : testsupport::frameColour(seed + frame / 5);
    };
    return testsupport::makeTestMovie(layout);
}

struct Wallpaper {
    const char* name;
    const char* caption;
    Rgb colour;
};
constexpr Wallpaper kWallpapers[] = {
    {"CH2-Shore", "Shore", {200, 170, 110}},
    {"CH2-ShipHouse", "Ship house", {140, 100, 70}},
    {"CH2-Canyon", "Canyon", {170, 90, 60}},
    {"CH2-CrystalIsland", "Crystal island", {90, 160, 200}},
    {"CH2-Forest", "Forest", {60, 130, 70}},
    {"CH3-UnderwaterJungle", "Underwater jungle", {40, 120, 110}},
    {"CH3-AquapolisEntrance", "Aquapolis", {70, 90, 170}},
    {"CH2-Shore2", "Shore at dusk", {190, 120, 140}},
    {"CE-AncientCity", "Ancient city", {150, 140, 100}},
};
constexpr int kWallpaperPlaces[9][2] = {{461, 225}, {649, 225}, {834, 225}, {461, 368}, {649, 368},
                                        {834, 368}, {461, 507}, {649, 507}, {834, 507}};

struct Texts {
    const char* key;
    const char* text;
};
constexpr Texts kTexts[] = {
    {"ce-track1", "Main theme"},
    {"ce-track2", "Mini-game theme"},
    {"ce-track3", "Search theme"},
    {"ce-track4", "Game theme 1"},
    {"ce-track5", "Game theme 2"},
    {"ce-track6", "Game theme 3"},
    {"ce-track7", "Game theme 4"},
    {"music_caption_dlg", "Soundtrack"},
    {"music_saved", "The track was saved in your Documents folder."},
    {"music_save_failed", "The track could not be saved in your Documents folder."},
    {"wallpaper_caption_dlg", "Wallpaper"},
    {"wallpaper_saved", "The wallpaper was saved in your Documents folder."},
    {"wallpaper_save_failed", "The wallpaper could not be saved in your Documents folder."},
    {"TT_CH3_AquapolisCenter_Baltazar_Stolen_Source", "The source of the city's light is gone!"},
    {"CUT_TO_CRISTAL_ISLAND_FINAL", "The crystal is ours. Back to the surface."},
};

} // namespace extrasmedia

void AddExtrasMedia(SamplePartFiles& out) {
    using namespace extrasmedia;
    const std::string& ttf = SampleCaptionFont();
    const std::string folder = "res/images/ce-extras/";
    std::string resources = "    <Resources id=\"ce-main\">\n"
                            "        <SetDefaults path=\"" +
                            folder + "\" idprefix=\"IMAGE_\"/>\n";
    auto add = [&](const std::string& id, const Canvas& canvas) {
        out.addPicture(folder + id + ".png", canvas);
        resources += "        <Image id=\"" + id + "\" path=\"" + id + ".png\"/>\n";
    };
    auto button = [&](const std::string& id, int width, int height, const std::string& caption) {
        add(id, CaptionedButton(ttf, width, height, caption));
    };
    auto glow = [&](const std::string& id, int width, int height) { add(id, CaptionGlow(width, height)); };

    // The soundtrack: the jukebox's frame leaves its middle clear for the titles.
    add("MenuMusic_background_f", Plate(ttf, 640, 384, {40, 28, 30}, ""));
    button("MenuMusic_button-close-not-push_f", 132, 108, "Close");
    glow("MenuMusic_light1_lm2", 188, 105);
    glow("MenuMusic_light-2_lm2", 116, 118);
    button("MenuMusic_button-savetrack-pressed_f", 196, 72, "Saving");
    {
        Canvas jukebox(447, 373);
        jukebox.fill({0, 0, 0}, 0);
        jukebox.frame(10, {150, 90, 40});
        jukebox.fillRect(160, 110, 150, 200, {30, 20, 30}, 200);
        jukebox.drawText(ttf, "Jukebox", 223, 30, 24, 300, kInk);
        add("MenuMusic_button-jukebox_f", jukebox);
    }
    button("MenuMusic_button-leftbutton_f", 96, 98, "Prev");
    button("MenuMusic_button-rightbutton_f", 76, 78, "Next");
    button("MenuMusic_button-playbutton_f", 82, 84, "Play");
    button("MenuMusic_button-stopbutton_f", 90, 90, "Stop");
    button("MenuMusic_button-savetrack-base_f", 262, 120, "Save track");

    // The video board: a box with its movie's name at each place, locks over the bonus chapter's.
    add("CE-GUI-Menu-Video_background_f", Board(ttf, {24, 30, 48}, "Videos",
                                                {{463, 225, "1 Memory"},
                                                 {649, 225, "2 Dolores"},
                                                 {835, 228, "3 Window"},
                                                 {461, 368, "4 Office"},
                                                 {648, 368, "5 Crystal"},
                                                 {834, 367, "6 Source"},
                                                 {462, 511, "7 Explosion"},
                                                 {648, 507, "8 Kraken"},
                                                 {834, 507, "9 Final"}}));
    for (int i = 1; i <= 9; ++i)
        glow("CE-GUI-Menu-Video_active" + std::to_string(i) + "_lm2", 81, 56);
    for (int i = 7; i <= 9; ++i)
        add("CE-GUI-Menu-Video_lock" + std::to_string(i) + "_f", Plate(ttf, 134, 88, {60, 50, 50}, "Locked"));
    add("CE-GUI-Menu-Video_glass-patch_f", Plate(ttf, 371, 259, {200, 220, 255}, "", 24));

    // The wallpaper board; its exit button is the extras menu's part's, shared by every screen.
    std::vector<BoardPlace> places;
    for (int i = 0; i < 9; ++i)
        places.push_back({kWallpaperPlaces[i][0], kWallpaperPlaces[i][1], kWallpapers[i].caption});
    // The size buttons' places under each painting, as the wallpaper screen puts them.
    add("CE-GUI-Menu-Wallpapers_background_f",
        Board(ttf, {30, 44, 40}, "Wallpapers", places, {{-38, 54}, {38, 54}, {0, 76}}));
    add("CE-GUI-Menu-Wallpapers_glass-patch_f", Plate(ttf, 371, 259, {200, 220, 255}, "", 24));
    for (int i = 1; i <= 9; ++i)
        glow("CE-GUI-Menu-Wallpapers_active" + std::to_string(i) + "_lm2", 81, 72);
    glow("MenuWallpapers_1-1024x768_f", 72, 22);
    glow("MenuWallpapers_1-1280x768_f", 72, 22);
    glow("MenuWallpapers_1-1980x1080_f", 72, 22);
    for (const Wallpaper& w : kWallpapers) {
        add(std::string(w.name) + "-1280", Plate(ttf, 320, 192, w.colour, w.caption));
        // Each saved picture has the size its label names.
        const struct {
            const char* suffix;
            int width, height;
        } sizes[] = {{"-1024", 1024, 768}, {"-1280", 1280, 768}, {"-1980", 1980, 1080}};
        for (const auto& size : sizes)
            out.files.emplace_back(std::string("res/images/ce-wallpappers/") + w.name + size.suffix + ".jpg",
                                   Jpeg(size.width, size.height, w.colour));
    }
    resources += "    </Resources>\n";
    out.resources += resources;

    // The soundtrack's files to save.
    double hz = 330.0;
    for (const char* file : {"MainTheme.mp3", "MiniGameTheme.mp3", "HOTheme.mp3", "GameTheme1.mp3",
                             "GameTheme2.mp3", "GameTheme3.mp3", "GameTheme4.mp3"}) {
        out.files.emplace_back(std::string("res/music/") + file, extrasmedia::Tone(0.5, hz));
        hz += 40.0;
    }

    // The replay's movies, sounds and voices no other part writes.
    int seed = 3;
    for (const char* movie :
         {"res/scenes/CH2-CrystalIsland/video/final.ogv",
          "res/scenes/CH3-AquapolisCenter/video/stolen_source.ogv",
          "res/scenes/CE-AncientCity/video/the_explosion.ogv", "res/scenes/CE-CitySquare/video/final.ogv"})
        out.files.emplace_back(movie, ReplayMovie(seed++));
    for (const char* track :
         {"swiming_back.ogg", "steal_crystal.ogg", "CE_Kraken_goes_to_city.ogg", "CE_Angry_kraken.ogg"}) {
        out.files.emplace_back(std::string("res/sounds/music/ambients2/") + track,
                               extrasmedia::Tone(1.0, hz));
        hz += 25.0;
    }
    out.files.emplace_back("res/sounds/voices/Ch3-AquapolisCenter/vasco_13_full.ogg",
                           extrasmedia::Tone(0.6, 410.0));
    out.files.emplace_back("res/sounds/voices/CH2-CrystalIsland/vasco_12.ogg", extrasmedia::Tone(0.6, 430.0));

    for (const Texts& t : kTexts)
        out.strings += std::string("    <Text id=\"") + t.key + "\">" + xmlEscape(t.text) + "</Text>\n";
}

} // namespace sampledata
