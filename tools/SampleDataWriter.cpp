#include "tools/SampleDataWriter.h"

#include "engine/KImage.h"
#include "tests/support/SoundFixtures.h"
#include "tests/support/TestMovieWriter.h"
#include "tools/SampleCaptions.h"
#include "tools/SampleParticleEffects.h"
#include "tools/SampleSceneDescription.h"
#include "tools/SampleSceneWriter.h"
#include "tools/SampleVertexAnimations.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#ifndef TIDE_SAMPLE_FONT
#define TIDE_SAMPLE_FONT ""
#endif
#ifndef TIDE_SAMPLE_SCENES
#define TIDE_SAMPLE_SCENES ""
#endif

namespace sampledata {

namespace {

namespace fs = std::filesystem;

// How much of the HUD's menu and guide pictures their plates fill, from the side away from the
// search list.
constexpr int kHudPlateShown = 120;

Canvas logo(int width, int height, Rgb panel, Rgb mark, bool circle) {
    Canvas c(width, height);
    c.fill(panel);
    const double unit = height / 768.0;
    c.frame(std::max(1, int(12 * unit)), mark);
    if (circle)
        c.fillCircle(width / 2.0, height / 2.0, 200 * unit, mark);
    else
        c.fillTriangle(width / 2.0, height / 2.0 - 190 * unit, height / 2.0 + 170 * unit, 220 * unit, mark);
    return c;
}

// A plain placeholder picture: a panel with a frame and a diagonal band, so that scaling and
// placement stay visible.
Canvas panel(int width, int height, Rgb fillColour, Rgb edge) {
    Canvas c(width, height);
    c.fill(fillColour);
    c.frame(std::max(1, std::min(width, height) / 16), edge);
    for (int y = 0; y < height; ++y) {
        const int x = y * width / height;
        c.fillRect(x - width / 32, y, width / 16 + 1, 1, edge);
    }
    return c;
}


std::string ogg(double seconds, double hz, int channels = 1) {
    const int rate = 22050;
    const int frames = int(seconds * rate);
    std::vector<int16_t> samples = testsupport::sine(frames, channels, rate, hz, 6000);
    // A short fade at both ends keeps looped tracks and effects free of clicks.
    const int ramp = std::min(frames / 2, rate / 50);
    for (int i = 0; i < ramp; ++i)
        for (int c = 0; c < channels; ++c) {
            samples[size_t(i) * channels + c] = int16_t(samples[size_t(i) * channels + c] * i / ramp);
            const size_t tail = size_t(frames - 1 - i) * channels + c;
            samples[tail] = int16_t(samples[tail] * i / ramp);
        }
    return testsupport::encodeOgg(samples, channels, rate);
}

// The font the buttons' captions are drawn with, read once.
const std::string& captionFont() {
    static const std::string& ttf = SampleCaptionFont();
    return ttf;
}

// The music table of the game, in the folder "res/sounds/music/".
const char* const kMusicFiles[] = {
    "menu_theme_1_1.ogg",
    "city_theme_1_1.ogg",
    "ho_theme_1_1.ogg",
    "theme_1_1.ogg",
    "movies/first.ogg",
    "act_1_theme_indoors_1_2.ogg",
    "act_1_theme_outdoors_1_1.ogg",
    "act_2_theme_2_1.ogg",
    "act_2_theme_1_1.ogg",
    "act_3_theme_indoors_2_1.ogg",
    "act_3_theme_outdoors_1_1.ogg",
    "ce_theme_1_1.ogg",
    "action_theme_1_1.ogg",
    "game_theme_1_1.ogg",
    "game_theme_2_1.ogg",
    "game_theme_3_1.ogg",
    "game_theme_4_1.ogg",
    "game_theme_5_1.ogg",
    "game_theme_6_1.ogg",
    "game_theme_7_1.ogg",
};

// Sound effects of the sound table: name, the line's parameters, tone.
struct Effect {
    const char* name;
    const char* parameters;
    double hz;
};
const Effect kEffects[] = {
    {"misc/note_add", "V80", 880},
    {"misc/click", "V60 P40", 1320},
    {"misc/achievement", "V90 M50 T1.5", 660},
    {"misc/inventory_take", "V75 P60", 523},
    // An item arrives in the inventory; a close-up opens without and with a frame; a hint is used;
    // the hint button's charge is full.
    {"misc/item_recieve", "V80", 784},
    {"misc/open_note_closeup", "V70", 740},
    {"misc/open_not_note_closeup", "V70", 622},
    {"misc/use_hint_1", "V80", 988},
    {"misc/hint_ready", "V70", 1175},
};

} // namespace

std::string xmlEscape(const std::string& text) {
    std::string out;
    for (char ch : text) {
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += ch;
        }
    }
    return out;
}

std::string SampleDataWriter::defaultFontFile() {
    return TIDE_SAMPLE_FONT;
}

std::string SampleDataWriter::defaultSceneFolder() {
    return TIDE_SAMPLE_SCENES;
}

bool SampleDataWriter::fail(const std::string& message) {
    if (m_error.empty()) m_error = message;
    return false;
}

bool SampleDataWriter::writeBytes(const std::string& relative, const std::string& bytes) {
    if (bytes.empty()) return fail("nothing was made for " + relative);
    const fs::path path = fs::path(m_root) / relative;
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    if (!out) return fail("could not write " + path.string());
    return true;
}

bool SampleDataWriter::writeText(const std::string& relative, const std::string& text) {
    return writeBytes(relative, text);
}

bool SampleDataWriter::write(const std::string& folder) {
    m_error.clear();
    m_root = folder;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return fail("could not create " + folder);
    // What would stop the tree half-way is looked for before the parts are drawn, which takes a
    // while: the font, and the folders every tree is written into.
    const std::string font = m_options.fontFile.empty() ? defaultFontFile() : m_options.fontFile;
    if (font.empty() || ReadWholeFile(font).empty())
        return fail("no TrueType font to copy (install fonts-dejavu-core or pass --font): " + font);
    for (const char* sub : {"res/resdb", "res/images", "res/fonts", "res/sounds/sfx"}) {
        const fs::path dir = fs::path(folder) / sub;
        fs::create_directories(dir, ec);
        if (!fs::is_directory(dir, ec)) return fail("could not create " + dir.string());
    }
    m_parts = SamplePartFiles();
    for (SamplePart part : SampleParts()) {
        SamplePartFiles files;
        part(files);
        m_parts.resources += files.resources;
        m_parts.strings += files.strings;
        m_parts.sounds.insert(m_parts.sounds.end(), files.sounds.begin(), files.sounds.end());
        m_parts.files.insert(m_parts.files.end(), files.files.begin(), files.files.end());
    }
    return writeParts() && writeResourceDatabase() && writeSplashes() && writePictures() && writeFonts() &&
           writeSounds() && writeMovie() && writeParticleEffects() && writeVertexAnimations() &&
           writeScenes();
}

bool SampleDataWriter::writeResourceDatabase() {
    const std::string manifest = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- Placeholder resources of the start-up groups. -->
<ResourceManifest>
    <Resources id="map">
        <SetDefaults path="res/images" idprefix="IMAGE_"/>
        <Image id="CURSOR_NONE" path="cursors/cursor_none.png"/>
        <Image id="NOT_CUSTOM_WALK_1" path="cursors/walk_1.png"/>
        <Image id="NOT_CUSTOM_WALK_2" path="cursors/walk_2.png"/>
        <Image id="NOT_CUSTOM_WALK_3" path="cursors/walk_3.png"/>
        <Image id="NOT_CUSTOM_WALK_4" path="cursors/walk_4.png"/>
        <Image id="NOT_CUSTOM_WALK_5" path="cursors/walk_5.png"/>
        <Image id="NOT_CUSTOM_WALK_6" path="cursors/walk_6.png"/>
        <Image id="NOT_CUSTOM_WALK_7" path="cursors/walk_7.png"/>
        <Image id="NOT_CUSTOM_WALK_8" path="cursors/walk_8.png"/>
        <Image id="NOT_CUSTOM_WALK_9" path="cursors/walk_9.png"/>
        <Image id="NOT_CUSTOM_ZOOM" path="cursors/zoom.png"/>
        <Image id="FG_BLACK" path="fg_black.png"/>
        <Image id="MAP_BACKGROUND" path="map/background.png"/>
        <SetDefaults path="res/fonts" idprefix="FONT_"/>
        <Font id="DEFAULT" path="dejavu16.xml"/>
        <!-- The player HUD of every playable scene: inventory panel, item-received window, message
             line and pause-menu button. -->
        <SetDefaults path="res/images/hud" idprefix="IMAGE_"/>
        <Image id="GAME_SCENE_INVENTARY" path="inventory.png"/>
        <Image id="GAME_SCENE_INVENTARY_TOP" path="inventory_top.png"/>
        <Image id="INVENTORY_ARROW_W" path="arrow_w.png"/>
        <Image id="INVENTORY_ARROW_E" path="arrow_e.png"/>
        <Image id="inv_arrow_light" path="arrow_light.png"/>
        <Image id="inv_light-left_f" path="light_left.png"/>
        <Image id="inv_light-right_f" path="light_right.png"/>
        <Image id="inventory_spider" path="spider.png" rows="1" cols="2"/>
        <Image id="inventory_diafragm" path="diaphragm.png" rows="1" cols="4"/>
        <Image id="HIDEN_WINDOW_COMPLETE" path="item_window.png"/>
        <Image id="GAMEUI_MENUBTN" path="menu_button.png"/>
        <Image id="menubtnFront" path="menu_button_light.png"/>
        <SetDefaults path="res/images/hud" idprefix="ANIM_"/>
        <Animation id="inventory_diafragm_closed" imgname="IMAGE_inventory_diafragm" frames="0-0" fps="1"/>
        <Animation id="inventory_diafragm_open" imgname="IMAGE_inventory_diafragm" frames="0-3" fps="16"/>
        <Animation id="inventory_diafragm_opened" imgname="IMAGE_inventory_diafragm" frames="3-3" fps="1"/>
        <Animation id="inventory_diafragm_close" imgname="IMAGE_inventory_diafragm" frames="3-0" fps="16"/>
        <!-- The hint button at the bottom right and the strategy-guide button beside it. -->
        <SetDefaults path="res/images/hud/hint" idprefix="IMAGE_"/>
        <Image id="HINT_SKULL" path="skull.png"/>
        <Image id="HINT_SKULL_BACK2" path="back_plate.png"/>
        <Image id="sphere_f" path="sphere.png"/>
        <Image id="hint_water" path="water.png" rows="4" cols="1"/>
        <Image id="GameSceneGui_hint-red_lm" path="red_light.png"/>
        <Image id="GameSceneGui_hint-darkhint_f" path="label_hint.png"/>
        <Image id="GameSceneGui_hint-skipblack" path="label_skip.png"/>
        <Image id="hint-eyeslight_lm2" path="eyes_light.png"/>
        <Image id="GameSceneGui_guide_f" path="guide_button.png"/>
        <SetDefaults path="res/images/hud/hint" idprefix="ANIM_"/>
        <Animation id="hint_water" imgname="IMAGE_hint_water" frames="0-3" fps="8" looped="1"/>
        <!-- The frames of the close-ups: square (edges, corners, close button) and round. -->
        <SetDefaults path="res/images/hud/closeup" idprefix="IMAGE_"/>
        <Image id="LINEW" path="edge_w.png" rows="2" cols="1"/>
        <Image id="LINEH" path="edge_h.png" rows="1" cols="2"/>
        <Image id="CONERS" path="corners.png" rows="2" cols="2"/>
        <Image id="XBT" path="close.png" rows="1" cols="3"/>
        <Image id="XBTC" path="close_round.png" rows="1" cols="3"/>
        <Image id="CIRCLECU_BIG" path="circle_big.png"/>
        <Image id="CIRCLECU_MIDDLE" path="circle_middle.png"/>
        <Image id="CIRCLECU_SMALL" path="circle_small.png"/>
        <Image id="ScopeSquare_corner-top-right-light_lm2" path="close_light.png"/>
        <!-- The glint sparkle the easy difficulty shows over hint points. -->
        <SetDefaults path="res/images/particles" idprefix="IMAGE_"/>
        <Image id="PART5" path="part5.png"/>
        <SetDefaults path="res/fonts" idprefix="FONT_"/>
        <Font id="MINION24" path="dejavu24.xml"/>
        <Font id="MINION24_OUTLINE" path="dejavu24.xml"/>
        <Font id="Georgia32" path="dejavu32.xml"/>
        <Font id="VANI24" path="dejavu24.xml"/>
    </Resources>
    <Resources id="achieveWnd">
        <SetDefaults path="res/images/achievements" idprefix="IMAGE_"/>
        <Image id="ACHIEVEMENT_WINDOW" path="window.png"/>
        <SetDefaults path="res/sounds/sfx/misc" idprefix="SOUND_"/>
        <Sound id="ACHIEVEMENT" path="achievement.ogg" volume="90"/>
    </Resources>
    <Resources id="SeaInhabitant">
        <SetDefaults path="res/images/sea" idprefix="IMAGE_"/>
        <Image id="SEA_INHABITANT" path="inhabitant.png" rows="1" cols="4"/>
        <SetDefaults path="res/images/sea" idprefix="ANIM_"/>
        <Animation id="SEA_INHABITANT" imgname="IMAGE_SEA_INHABITANT" frames="0-3" fps="8" looped="1"/>
    </Resources>
    <Resources id="TutorialWindow">
        <SetDefaults path="res/images/tutorial" idprefix="IMAGE_TutorialWindow_"/>
        <Image id="background_f" path="background_f.png"/>
        <Image id="skip_button" path="skip_button.png"/>
        <Image id="skip_button1" path="skip_button1.png"/>
        <SetDefaults path="res/fonts" idprefix="FONT_"/>
        <Font id="Arial20ItalicsBrown" path="dejavu20brown.xml"/>
    </Resources>
    <Resources id="menu_marine_inhabitants">
        <SetDefaults path="res/images/marine" idprefix="IMAGE_"/>
        <Image id="MENU_MARINE_BACKGROUND" path="background.png"/>
        <SetDefaults path="res/fonts" idprefix="FONT_"/>
        <Font id="MARINE" path="marine.xml"/>
    </Resources>
    <Resources id="mainmenu">
        <SetDefaults path="res/images/mainmenu" idprefix="IMAGE_"/>
        <Image id="MAINMENU_BACKGROUND" path="background.png"/>
        <SetDefaults path="res/sounds/music" idprefix="MUSIC_"/>
        <Music id="MENU_THEME" path="menu_theme_1_1.ogg" volume="85"/>
    </Resources>
)" + m_parts.resources + R"(</ResourceManifest>
)";
    const std::string manifest2 = R"(<?xml version="1.0" encoding="utf-8"?>
<!-- Resources read once the intro starts. -->
<ResourceManifest>
    <Resources id="loading">
        <SetDefaults path="res/images/loading" idprefix="IMAGE_"/>
        <Image id="LOADING_BACKGROUND" path="background.png"/>
        <SetDefaults path="res/video" idprefix="VIDEO_"/>
        <Movie id="FIRST" path="first.ogv"/>
    </Resources>
</ResourceManifest>
)";
    const std::string strings = R"(<?xml version="1.0" encoding="utf-8"?>
<Stringlist lang="en">
    <Text id="TT_LOADING">Loading...</Text>
    <Text id="TT_MAINMENU_NEW_GAME">New game</Text>
    <Text id="TT_MAINMENU_CONTINUE">Continue</Text>
    <Text id="TT_MAINMENU_OPTIONS">Options</Text>
    <Text id="TT_MAINMENU_EXIT">Exit</Text>
    <Text id="TT_TUTORIAL_CAPTION">Welcome</Text>
    <Text id="TT_TUTORIAL_TEXT">This is sample data: the pictures and sounds are placeholders.</Text>
    <Text id="TT_HINT_KEY_SCENE_NONE">There is nothing more to do here for now.</Text>
    <Text id="TT_HINT_CLOSE_UP_NONE">There is nothing more to do in this close view.</Text>
    <Text id="BB_SAMPLE_LINE">Nothing to see here yet.</Text>
    <Text id="BB_SAMPLE_WORKSHOP_LOCKED">The box is locked. The key must be somewhere around.</Text>
    <Text id="BB_SAMPLE_WORKSHOP_WRONG_ITEM">That does not fit the lock.</Text>
    <Text id="BB_SAMPLE_WORKSHOP_OPENED">The key turns and the box opens.</Text>
    <Text id="BB_SAMPLE_WORKSHOP_ALREADY_OPEN">The box is open and empty.</Text>
    <Text id="BB_SAMPLE_WORKSHOP_JAR">An empty jar.</Text>
    <Text id="HIDEN_COMPLETE_WINDOW_TEXT1">You have found</Text>
    <Text id="HIDEN_COMPLETE_WINDOW_TEXT2">Now in your inventory.</Text>
)" + m_parts.strings + R"(</Stringlist>
)";
    // Each line: the sound's name, then V volume, P pan, M music percent, T music time. The format
    // has no comment lines: any line names a sound.
    std::string sounds;
    for (const Effect& e : kEffects)
        sounds += std::string(e.name) + " " + e.parameters + "\n";
    for (const auto& [name, hz] : m_parts.sounds)
        sounds += name + " V80\n";
    // The player's settings file in the application-data folder overrides these key by key.
    const std::string settings = R"(<?xml version="1.0" encoding="utf-8"?>
<Properties>
    <Boolean id="IsWindowed">true</Boolean>
    <Integer id="MusicVolume">85</Integer>
    <Integer id="SfxVolume">85</Integer>
    <Boolean id="Muted">false</Boolean>
    <Boolean id="WaitForVSync">false</Boolean>
    <Boolean id="IsBuferedRender">false</Boolean>
</Properties>
)";
    const std::string defaults = R"(<?xml version="1.0" encoding="utf-8"?>
<Properties>
</Properties>
)";
    // Characters that may not begin a line. The ideographic ones are UTF-8, which the game's XML
    // reader only decodes after a byte-order mark.
    const std::string preEnd = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                               "<PreEnd>.,;:!?)]}\xE3\x80\x82\xE3\x80\x81</PreEnd>\n";
    return writeText("res/resdb/resources.xml", manifest) &&
           writeText("res/resdb/resources2.xml", manifest2) && writeText("res/resdb/strings.xml", strings) &&
           writeText("res/resdb/sounds.ini", sounds) && writeText("res/resdb/settings.xml", settings) &&
           writeText("res/resdb/default.xml", defaults) && writeText("res/resdb/preEndSymbols.xml", preEnd);
}

bool SampleDataWriter::writeSplashes() {
    const std::string showing = std::to_string(m_options.splashShowingMs);
    const std::string showed = std::to_string(m_options.splashShowedMs);
    // The publisher logo comes in two sizes; the game draws the one that best fits the window.
    const std::string list = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Splashes>\n"
                             "    <Splash fileName=\"res/images/splash/publisher.png\" "
                             "additionFileName1=\"res/images/splash/publisher_small.png\" showingTime=\"" +
                             showing + "\" showedTime=\"" + showed +
                             "\"/>\n"
                             "    <Splash fileName=\"res/images/splash/studio.png\" showingTime=\"" +
                             showing + "\" showedTime=\"" + showed + "\"/>\n</Splashes>\n";
    return writeText("splashes.xml", list) &&
           writeBytes("res/images/splash/publisher.png",
                      logo(kLogoWidth, kLogoHeight, kPublisherPanel, kPublisherMark, true).png()) &&
           writeBytes("res/images/splash/publisher_small.png",
                      logo(kLogoWidth / 2, kLogoHeight / 2, kPublisherPanel, kPublisherMark, true).png()) &&
           writeBytes("res/images/splash/studio.png",
                      logo(kLogoWidth, kLogoHeight, kStudioPanel, kStudioMark, false).png());
}

bool SampleDataWriter::writePictures() {
    const Rgb sand{222, 200, 150}, ink{70, 50, 30}, sea{40, 90, 150}, foam{200, 230, 240};
    Canvas cursor(32, 32); // fully transparent: the scenes draw their own cursor
    // The tutorial window: plain sand under its dark text, with a dark edge, inside a clear margin
    // of 8 pixels (16 on the screen) on its left and right: the window of the island's close-up tip
    // is centred 209 pixels from the right edge of a 4:3 window, and the margin keeps its frame in
    // view there.
    Canvas tutorialWindow(217, 211);
    const int tutorialMargin = 8;
    tutorialWindow.fillRect(tutorialMargin, 0, 217 - 2 * tutorialMargin, 211, ink);
    tutorialWindow.fillRect(tutorialMargin + 4, 4, 217 - 2 * tutorialMargin - 8, 211 - 8, sand);
    Canvas inhabitant(256, 64);
    const Rgb fins[4] = {{240, 120, 60}, {240, 180, 60}, {120, 200, 90}, {80, 160, 220}};
    for (int i = 0; i < 4; ++i) {
        inhabitant.fillRect(i * 64, 0, 64, 64, sea, 255);
        inhabitant.fillCircle(i * 64 + 32, 32, 12 + 4 * i, fins[i]);
    }
    Canvas item64 = panel(64, 64, {180, 180, 180}, {90, 90, 90});
    Canvas item128 = panel(128, 128, {180, 180, 180}, {90, 90, 90});
    // The pointers of the system cursors over a walk (a disc with a dot toward the direction, laid
    // out as on a number pad: 8 ahead, 2 back, 4 left, 6 right) or a close-up (a ring), and the
    // black of the scenes' fades.
    const Rgb pointer{250, 220, 90}, pointerEdge{40, 30, 10};
    for (int direction = 1; direction <= 9; ++direction) {
        Canvas walk(32, 32);
        walk.fillCircle(16, 16, 12, pointerEdge);
        walk.fillCircle(16, 16, 10, pointer);
        const int dx = (direction - 1) % 3 - 1, dy = 1 - (direction - 1) / 3;
        walk.fillCircle(16 + 7 * dx, 16 + 7 * dy, 4, pointerEdge);
        if (!writeBytes("res/images/cursors/walk_" + std::to_string(direction) + ".png", walk.png()))
            return false;
    }
    Canvas zoom(32, 32);
    zoom.fillCircle(16, 16, 12, pointerEdge);
    zoom.fillCircle(16, 16, 10, pointer);
    zoom.fillCircle(16, 16, 6, pointerEdge);
    Canvas black(16, 16);
    black.fill({0, 0, 0});
    return writeBytes("res/images/cursors/cursor_none.png", cursor.png()) &&
           writeBytes("res/images/cursors/zoom.png", zoom.png()) &&
           writeBytes("res/images/fg_black.png", black.png()) &&
           writeBytes("res/images/map/background.png", panel(512, 384, sand, ink).png()) &&
           writeBytes("res/images/achievements/window.png",
                      panel(256, 192, {60, 40, 90}, {230, 200, 90}).png()) &&
           writeBytes("res/images/sea/inhabitant.png", inhabitant.png()) &&
           writeBytes("res/images/tutorial/background_f.png", tutorialWindow.png()) &&
           writeBytes("res/images/tutorial/skip_button.png",
                      CaptionedButton(captionFont(), 222, 110, SampleCaptionOf("TutorialWindow_skip_button"))
                          .png()) &&
           writeBytes("res/images/tutorial/skip_button1.png",
                      CaptionedButton(captionFont(), 222, 110, SampleCaptionOf("TutorialWindow_skip_button1"),
                                      {255, 244, 200})
                          .png()) &&
           writeBytes("res/images/marine/background.png", panel(512, 384, sea, foam).png()) &&
           writeBytes("res/images/mainmenu/background.png", panel(512, 384, {20, 50, 80}, foam).png()) &&
           writeBytes("res/images/loading/background.png", panel(512, 384, {10, 20, 30}, foam).png()) &&
           writeBytes("res/images/invitems/empty64.png", item64.png()) &&
           writeBytes("res/images/invitems/empty128.png", item128.png()) && writeHudPictures();
}

bool SampleDataWriter::writeHudPictures() {
    const Rgb wood{110, 70, 40}, brass{210, 170, 80}, parchment{235, 220, 180}, dark{30, 20, 10};
    // The strip's frame leaves the cells' window open.
    Canvas top(408, 82);
    top.frame(6, brass);
    Canvas light(28, 28);
    light.fillCircle(14, 14, 12, {255, 240, 160});
    // The pin that keeps the panel open: two cels, loose and pinned, at their size on the screen.
    Canvas spider(152, 66);
    DrawCaptionPlate(spider, captionFont(), 0, 0, 76, 66, SampleCaptionOf("inventory_spider"));
    DrawCaptionPlate(spider, captionFont(), 76, 0, 76, 66, "Pinned", {214, 190, 140});
    // Four cels from shut to open.
    Canvas diaphragm(140, 38);
    for (int i = 0; i < 4; ++i) {
        diaphragm.fillCircle(i * 35 + 17, 19, 16, dark);
        if (i > 0) diaphragm.fillCircle(i * 35 + 17, 19, 4 * i, brass);
    }
    // The glows over both ends of the strip (drawn additively, so dark is nothing): rings of rising
    // warmth toward the middle.
    const auto glow = [](int w, int h) {
        Canvas c(w, h);
        for (int ring = 0; ring < 6; ++ring) {
            const int inset = ring * std::min(w, h) / 14;
            const int warmth = 20 + ring * 14;
            c.fillEllipse(inset, inset, w - 2 * inset, h - 2 * inset, {warmth, warmth * 3 / 4, warmth / 3});
        }
        return c;
    };
    // The arrows point along the strip, one column at a time.
    Canvas west(54, 40), east(54, 40);
    for (int x = 0; x < 38; ++x) {
        const int half = x / 2;
        west.fillRect(8 + x, 20 - half, 1, 2 * half + 1, brass);
        east.fillRect(45 - x, 20 - half, 1, 2 * half + 1, brass);
    }
    // The window of an item received: plain paper under its dark texts, saying that a click leads on.
    Canvas itemWindow(330, 534);
    itemWindow.fill(parchment);
    itemWindow.frame(8, wood);
    DrawBackdropButtons(itemWindow, captionFont(), "HIDEN_WINDOW_COMPLETE");
    // The menu plate's picture (176 x 50 at design column 297) reaches under a search's list, whose
    // first column is centred at column 410: the plate and its word fill its left part only, the
    // rest stays clear so that the list's words show.
    Canvas menuPlate(176, 50);
    DrawCaptionPlate(menuPlate, captionFont(), 0, 0, kHudPlateShown, 50, SampleCaptionOf("GAMEUI_MENUBTN"));
    return writeBytes("res/images/hud/inventory.png", panel(408, 82, wood, brass).png()) &&
           writeBytes("res/images/hud/inventory_top.png", top.png()) &&
           writeBytes("res/images/hud/arrow_w.png", west.png()) &&
           writeBytes("res/images/hud/arrow_e.png", east.png()) &&
           writeBytes("res/images/hud/arrow_light.png", light.png()) &&
           writeBytes("res/images/hud/light_left.png", glow(157, 102).png()) &&
           writeBytes("res/images/hud/light_right.png", glow(175, 107).png()) &&
           writeBytes("res/images/hud/spider.png", spider.png()) &&
           writeBytes("res/images/hud/diaphragm.png", diaphragm.png()) &&
           writeBytes("res/images/hud/item_window.png", itemWindow.png()) &&
           writeBytes("res/images/hud/menu_button.png", menuPlate.png()) &&
           // The plate's light under the pointer is added over the plate's word, a little up and
           // left of it: a soft glow without words of its own.
           writeBytes("res/images/hud/menu_button_light.png", CaptionGlow(156, 70).png()) &&
           writeHintButtonPictures() && writeCloseUpFramePictures();
}

namespace {

// A ring filling the w x h picture, `thickness` wide, open (transparent) inside.
Canvas ring(int w, int h, int thickness, Rgb colour, Rgb edge) {
    Canvas c(w, h);
    c.fillEllipse(0, 0, w, h, edge);
    c.fillEllipse(2, 2, w - 4, h - 4, colour);
    c.fillEllipse(thickness, thickness, w - 2 * thickness, h - 2 * thickness, {0, 0, 0}, 0);
    return c;
}

// A cross of two bars from corner to corner of the box at (x, y), w x h.
void cross(Canvas& c, int x, int y, int w, int h, int width, Rgb colour) {
    for (int i = 0; i < w; ++i) {
        const int along = i * h / w;
        c.fillRect(x + i, y + along - width / 2, 1, width, colour);
        c.fillRect(x + i, y + h - 1 - along - width / 2, 1, width, colour);
    }
}

} // namespace

bool SampleDataWriter::writeHintButtonPictures() {
    const Rgb bone{226, 214, 186}, boneEdge{120, 104, 80}, dark{28, 24, 30}, water{60, 140, 210};
    const Rgb glass{150, 190, 220}, red{230, 40, 30}, glow{255, 236, 150};
    // Pictures at half their size on screen, like the other HUD pictures.
    Canvas skull(72, 81);
    skull.fillEllipse(6, 2, 60, 56, boneEdge);
    skull.fillEllipse(8, 4, 56, 52, bone);
    skull.fillRect(20, 50, 32, 26, bone);
    skull.fillEllipse(18, 22, 14, 14, dark);
    skull.fillEllipse(40, 22, 14, 14, dark);
    skull.fillTriangle(36, 38, 48, 5, dark);
    Canvas sphere(52, 49);
    sphere.fillEllipse(0, 0, 52, 49, {60, 90, 120});
    sphere.fillEllipse(3, 3, 46, 43, glass);
    // Four cels of a wave, one above the other.
    Canvas waves(53, 20);
    for (int cel = 0; cel < 4; ++cel)
        for (int x = 0; x < 53; ++x) {
            const int crest = 2 + int(1.5 * std::sin((x + cel * 4) * 0.45));
            waves.fillRect(x, cel * 5 + crest, 1, 5 - crest, water);
        }
    Canvas redLight(43, 29);
    redLight.fillEllipse(0, 0, 43, 29, red, 160);
    redLight.fillEllipse(10, 7, 23, 15, {255, 120, 90});
    Canvas eyes(45, 33);
    eyes.fillEllipse(4, 8, 16, 16, glow);
    eyes.fillEllipse(25, 8, 16, 16, glow);
    // The labels and the guide button carry their words, at twice the size of the other pictures.
    Canvas hintLabel =
        CaptionedButton(captionFont(), 60, 38, SampleCaptionOf("GameSceneGui_hint-darkhint_f"));
    Canvas skipLabel = CaptionedButton(captionFont(), 60, 38, SampleCaptionOf("GameSceneGui_hint-skipblack"),
                                       {250, 200, 190});
    // The guide button's picture (176 x 56 at design column 978) reaches under a search's list,
    // whose last column is centred at column 870: the plate fills its right part only.
    Canvas guide(176, 56);
    DrawCaptionPlate(guide, captionFont(), 176 - kHudPlateShown, 0, kHudPlateShown, 56,
                     SampleCaptionOf("GameSceneGui_guide_f"));
    return writeBytes("res/images/hud/hint/skull.png", skull.png()) &&
           writeBytes("res/images/hud/hint/back_plate.png", panel(143, 81, {70, 50, 40}, boneEdge).png()) &&
           writeBytes("res/images/hud/hint/sphere.png", sphere.png()) &&
           writeBytes("res/images/hud/hint/water.png", waves.png()) &&
           writeBytes("res/images/hud/hint/red_light.png", redLight.png()) &&
           writeBytes("res/images/hud/hint/label_hint.png", hintLabel.png()) &&
           writeBytes("res/images/hud/hint/label_skip.png", skipLabel.png()) &&
           writeBytes("res/images/hud/hint/eyes_light.png", eyes.png()) &&
           writeBytes("res/images/hud/hint/guide_button.png", guide.png());
}

bool SampleDataWriter::writeCloseUpFramePictures() {
    const Rgb brass{200, 160, 80}, edge{90, 64, 30}, light{250, 240, 200}, red{170, 40, 30};
    // The edges: two cels each (top and bottom, left and right), 700 long and 42 thick on screen.
    Canvas edgeW(350, 42), edgeH(42, 350);
    for (int cel = 0; cel < 2; ++cel) {
        edgeW.fillRect(0, cel * 21 + 3, 350, 15, edge);
        edgeW.fillRect(0, cel * 21 + 6, 350, 9, brass);
        edgeH.fillRect(cel * 21 + 3, 0, 15, 350, edge);
        edgeH.fillRect(cel * 21 + 6, 0, 9, 350, brass);
    }
    // Four corners, each a brass square with a stud.
    Canvas corners(112, 114);
    for (int cel = 0; cel < 4; ++cel) {
        const int x = (cel % 2) * 56, y = (cel / 2) * 57;
        corners.fillRect(x + 8, y + 8, 40, 41, edge);
        corners.fillRect(x + 11, y + 11, 34, 35, brass);
        corners.fillCircle(x + 28, y + 28.5, 7, light);
    }
    // The close buttons: idle, hovered and pressed cels.
    const Rgb cels[3] = {red, {220, 70, 50}, {120, 20, 15}};
    Canvas close(207, 71), closeRound(150, 50);
    for (int cel = 0; cel < 3; ++cel) {
        close.fillEllipse(cel * 69 + 10, 10, 50, 50, edge);
        close.fillEllipse(cel * 69 + 13, 13, 44, 44, cels[cel]);
        cross(close, cel * 69 + 24, 24, 22, 22, 4, light);
        closeRound.fillEllipse(cel * 50 + 2, 2, 46, 46, edge);
        closeRound.fillEllipse(cel * 50 + 5, 5, 40, 40, cels[cel]);
        cross(closeRound, cel * 50 + 16, 16, 18, 18, 3, light);
    }
    Canvas closeLight(40, 40);
    closeLight.fillEllipse(0, 0, 40, 40, light, 120);
    closeLight.fillEllipse(8, 8, 24, 24, light);
    return writeBytes("res/images/hud/closeup/edge_w.png", edgeW.png()) &&
           writeBytes("res/images/hud/closeup/edge_h.png", edgeH.png()) &&
           writeBytes("res/images/hud/closeup/corners.png", corners.png()) &&
           writeBytes("res/images/hud/closeup/close.png", close.png()) &&
           writeBytes("res/images/hud/closeup/close_round.png", closeRound.png()) &&
           writeBytes("res/images/hud/closeup/circle_big.png", ring(281, 295, 24, brass, edge).png()) &&
           writeBytes("res/images/hud/closeup/circle_middle.png", ring(203, 199, 20, brass, edge).png()) &&
           writeBytes("res/images/hud/closeup/circle_small.png", ring(171, 174, 18, brass, edge).png()) &&
           writeBytes("res/images/hud/closeup/close_light.png", closeLight.png());
}

namespace {

// One bitmap font description and its glyph page: the printable ASCII characters of the TrueType
// font rendered once at `pixelHeight`. Each glyph's cell spans its whole advance and the whole line
// height, so the face needs no offsets. The description's ascent is the font's own, less the two
// pixels the reader adds back; text objects step their lines by it.
bool BitmapFont(const std::string& ttf, int pixelHeight, const std::string& name, const std::string& stem,
                Rgb ink, std::string& description, std::string& png, std::string& error) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "FreeType could not start";
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(ttf.data()), FT_Long(ttf.size()), 0,
                           &face) != 0) {
        FT_Done_FreeType(library);
        error = "FreeType could not read the sample font";
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelHeight));
    const int ascent = int(face->size->metrics.ascender >> 6);
    const int descent = int(-face->size->metrics.descender >> 6);
    const int lineHeight = ascent + descent;
    // Empty columns and rows between the cells: the face draws a cell one pixel wider and taller
    // than its record, and a scaled glyph is filtered over one more.
    const int kGap = 2;
    bool fits = false;
    for (int side = 256; side <= 1024 && !fits; side *= 2) {
        Canvas page(side, side);
        std::string table;
        int x = 0, y = 0;
        fits = true;
        for (int code = 32; code < 127 && fits; ++code) {
            if (FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot g = face->glyph;
            const int advance = int(g->advance.x >> 6);
            const int cellWidth = std::max(advance, int(g->bitmap_left) + int(g->bitmap.width));
            if (x + cellWidth > page.width()) {
                x = 0;
                y += lineHeight + kGap;
            }
            if (y + lineHeight > page.height()) {
                fits = false;
                break;
            }
            for (unsigned row = 0; row < g->bitmap.rows; ++row)
                for (unsigned col = 0; col < g->bitmap.width; ++col) {
                    const int px = x + g->bitmap_left + int(col), py = y + ascent - g->bitmap_top + int(row);
                    const int coverage = g->bitmap.buffer[row * unsigned(g->bitmap.pitch) + col];
                    if (px >= 0 && py >= 0 && px < page.width() && py < page.height() && coverage > 0)
                        page.put(px, py, ink, coverage);
                }
            table += "        <Char code=\"" + xmlEscape(std::string(1, char(code))) +
                     "\" graphic_id=\"0\" sx1=\"" + std::to_string(x) + "\" sy1=\"" + std::to_string(y) +
                     "\" sx2=\"" + std::to_string(x + cellWidth) + "\" sy2=\"" +
                     std::to_string(y + lineHeight) + "\" advance=\"" + std::to_string(advance) +
                     "\" x_offset=\"0\" y_offset=\"0\"/>\n";
            x += cellWidth + kGap;
        }
        if (!fits) continue;
        description = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ZevezFont name=\"" + name +
                      "\" style=\"Regular\" size=\"" + std::to_string(pixelHeight) + "\" ascent=\"" +
                      std::to_string(ascent - 2) + "\" descent=\"" + std::to_string(descent) +
                      "\" height=\"" + std::to_string(lineHeight) +
                      "\" kerning=\"0\">\n    <ImagePlanes>\n        <Plane id=\"0\" path=\"" + stem +
                      "_0.png\"/>\n    </ImagePlanes>\n    <FontTable>\n" + table +
                      "    </FontTable>\n</ZevezFont>\n";
        png = page.png();
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    if (!fits) error = "the characters of the bitmap font " + stem + " do not fit on one page";
    return fits;
}

} // namespace

bool SampleDataWriter::writeFonts() {
    const std::string source = m_options.fontFile.empty() ? defaultFontFile() : m_options.fontFile;
    const std::string ttf = ReadWholeFile(source);
    if (source.empty() || ttf.empty())
        return fail("no TrueType font to copy (install fonts-dejavu-core or pass --font): " + source);
    if (!writeBytes("res/fonts/dejavusans.ttf", ttf)) return false;

    // The game's fonts are bitmap fonts: one per size the manifests name ("dejavu<size>.xml"), and
    // the sea-life menu's own. Their letters are white, which a text's colour tints, but for a font
    // the game names by its colour: the tutorial window's brown one ("Arial20ItalicsBrown"), whose
    // texts keep the white of a new text and read brown on the window's sand.
    struct Made {
        int size;
        const char* name;
        const char* stem;
        Rgb ink;
    };
    const Rgb white{255, 255, 255}, brown{84, 48, 22};
    const Made kMade[] = {
        {16, "DejaVu16", "dejavu16", white},           {18, "DejaVu18", "dejavu18", white},
        {20, "DejaVu20", "dejavu20", white},           {24, "DejaVu24", "dejavu24", white},
        {32, "DejaVu32", "dejavu32", white},           {22, "Marine", "marine", white},
        {20, "DejaVu20Brown", "dejavu20brown", brown},
    };
    for (const Made& m : kMade) {
        std::string description, png, error;
        if (!BitmapFont(ttf, m.size, m.name, m.stem, m.ink, description, png, error)) return fail(error);
        if (!writeBytes(std::string("res/fonts/") + m.stem + "_0.png", png) ||
            !writeText(std::string("res/fonts/") + m.stem + ".xml", description))
            return false;
    }
    return true;
}

bool SampleDataWriter::writeSounds() {
    // Each track a different, short tone: enough to hear which one plays.
    double hz = 220;
    for (const char* file : kMusicFiles) {
        if (!writeBytes(std::string("res/sounds/music/") + file, ogg(0.75, hz))) return false;
        hz *= 1.0594630943592953; // one semitone up
    }
    for (const Effect& e : kEffects)
        if (!writeBytes(std::string("res/sounds/sfx/") + e.name + ".ogg", ogg(0.25, e.hz))) return false;
    return true;
}

bool SampleDataWriter::writeParts() {
    for (const auto& [path, bytes] : m_parts.files)
        if (!writeBytes(path, bytes)) return false;
    for (const auto& [name, hz] : m_parts.sounds)
        if (!writeBytes("res/sounds/sfx/" + name + ".ogg", ogg(0.25, hz))) return false;
    return true;
}

bool SampleDataWriter::writeParticleEffects() {
    for (const SampleParticleEffects::Effect& e : SampleParticleEffects::all())
        if (!writeText(SampleParticleEffects::path(e.name), SampleParticleEffects::fileText(e))) return false;
    // Soft round textures, white so that the emitters' colours tint them; the default particle
    // picture and the glint sparkle's picture beside them.
    auto soft = [](int size) {
        Canvas c(size, size);
        const double r = size / 2.0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const double dx = x + 0.5 - r, dy = y + 0.5 - r;
                const double d = std::sqrt(dx * dx + dy * dy) / r;
                if (d < 1.0) c.put(x, y, {255, 255, 255}, int(255 * (1.0 - d)));
            }
        return c;
    };
    return writeBytes("res/particles/textures/dust.png", soft(8).png()) &&
           writeBytes("res/particles/textures/spark.png", soft(16).png()) &&
           writeBytes("res/particles/textures/puff.png", soft(32).png()) &&
           writeBytes("res/particles/textures/glow.png", soft(32).png()) &&
           writeBytes("res/images/particles/default_part.png", soft(32).png()) &&
           writeBytes("res/images/particles/part5.png", soft(16).png());
}

bool SampleDataWriter::writeVertexAnimations() {
    std::string error;
    if (!SampleVertexAnimations::writeCommon(m_root, error)) return fail(error);
    return true;
}

bool SampleDataWriter::writeMovie() {
    // Two seconds of colour bars that change every half second, with a tone.
    testsupport::MovieLayout layout;
    layout.frameWidth = 320;
    layout.frameHeight = 240;
    layout.fpsNumerator = 10;
    layout.frames = 20;
    layout.withSound = true;
    layout.channels = 2;
    layout.pixel = [](int frame, int px, int) {
        const testsupport::MovieRgb base = testsupport::frameColour(frame / 5);
        const bool band = ((px / 40) + frame) % 4 == 0;
        return band ? testsupport::MovieRgb{240, 240, 240} : base;
    };
    return writeBytes("res/video/first.ogv", testsupport::makeTestMovie(layout));
}

bool SampleDataWriter::writeScenes() {
    const std::string folder = m_options.sceneFolder.empty() ? defaultSceneFolder() : m_options.sceneFolder;
    SampleSceneDescription description;
    if (!description.parseFolder(folder)) return fail("scene descriptions: " + description.errorText());
    SampleSceneWriter scenes;
    if (!scenes.collect(description)) return fail("scene descriptions: " + scenes.errorText());
    const std::string source = m_options.fontFile.empty() ? defaultFontFile() : m_options.fontFile;
    const std::string ttf = ReadWholeFile(source);
    if (!scenes.write(m_root, ttf)) return fail(scenes.errorText());
    return true;
}

} // namespace sampledata
