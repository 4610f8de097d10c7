// The sample tree's screens around the game: the loading screen's backdrop, bar, slider and texts;
// the main menu's backdrop, buttons, lights, rocking pictures and player-name font; the credits'
// night picture, close button and logos with a text for every credit; the sea-life menu; the
// difficulty dialog's backdrop and texts; the messages and questions of the menu; and the menu's
// ambient loop, the story intro's ambient and its first voice line.
#include "tests/support/SoundFixtures.h"
#include "tools/SampleCaptions.h"
#include "tools/SamplePart.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace sampledata {

void AddMenus(SamplePartFiles& out);

namespace {

const Rgb kNight{20, 30, 60};
const Rgb kFoam{200, 230, 240};
const Rgb kMenuGlow{250, 220, 140};
// The text buttons' glows under the pointer and pressed: added over the buttons' words, so dim
// enough that the dark words stay dark on their light plates.
const Rgb kMenuButtonGlow{48, 40, 20};
const Rgb kMenuPressGlow{64, 52, 28};
const Rgb kMenuWood{110, 70, 40};

struct MenuPicture {
    const char* id; // without "IMAGE_"
    int width, height;
    Rgb fill;
};

// A framed placeholder, at most 256 pixels on its longer side (the game scales it to its box).
Canvas MenuPlaceholder(int width, int height, Rgb fill) {
    const int longer = std::max(width, height);
    if (longer > 256) {
        width = std::max(8, width * 256 / longer);
        height = std::max(8, height * 256 / longer);
    }
    Canvas c(width, height);
    c.fill(fill);
    c.frame(std::max(1, std::min(width, height) / 16), kFoam);
    return c;
}

// A soft glow filling the picture, brightest in the middle: the lights are drawn added to what lies
// beneath, so a flat rectangle would hide the screen behind a bright box.
Canvas MenuGlow(int width, int height, Rgb colour) {
    const int longer = std::max(width, height);
    if (longer > 256) {
        width = std::max(8, width * 256 / longer);
        height = std::max(8, height * 256 / longer);
    }
    Canvas c(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double dx = (x + 0.5) / width * 2.0 - 1.0, dy = (y + 0.5) / height * 2.0 - 1.0;
            const double d = dx * dx + dy * dy;
            if (d < 1.0) c.put(x, y, colour, int(160 * (1.0 - d)));
        }
    return c;
}

// A picture that lies over the whole screen, clear but for a band of ground along its bottom, so
// that what lies behind it shows.
Canvas MenuGround(int width, int height, Rgb colour, double share) {
    Canvas c(width, height);
    const int band = int(height * share);
    for (int x = 0; x < width; ++x) {
        const int crest = band - int(band * 0.25 * (1.0 + std::sin(x * 6.283 / width * 3.0)));
        c.fillRect(x, height - crest, 1, crest, colour);
    }
    return c;
}

const MenuPicture kLoadingPictures[] = {
    {"LoadingMenu_background_f", 1280, 768, {10, 20, 30}},
    {"LoadingMenu_loading-full_f", 564, 40, {30, 70, 100}},
    {"LoadingMenu_slider-start_f", 26, 40, kMenuGlow},
    {"LoadingMenu_loading_text_loading_f", 88, 36, kMenuWood},
    {"LoadingMenu_loading_text_continue_f", 104, 26, kMenuWood},
};

const MenuPicture kMenuPictures[] = {
    {"MainMenu_collector-ed_f", 340, 32, kMenuWood},
    {"MainMenu_if-not-you-base_f", 236, 48, kMenuWood},
    {"MainMenu_velkor-legacy_f", 488, 112, {90, 60, 120}},
    {"MainMenu_options-base_f", 168, 54, kMenuWood},
    {"MainMenu_exit-base_f", 134, 90, kMenuWood},
    {"MainMenu_achivements-base_f", 226, 70, kMenuWood},
    {"MainMenu_play-base_f", 206, 114, kMenuWood},
    {"MainMenu_credits-base_f", 156, 44, kMenuWood},
    {"MainMenu_foreground_f", 64, 32, {30, 60, 40}},
    {"MainMenu_no-options_f", 190, 84, {120, 120, 120}},
    {"MainMenu_lantern2_lm2", 274, 274, kMenuGlow},
    {"MainMenu_lantern1_lm2", 314, 314, kMenuGlow},
    {"MainMenu_ball_lm2", 1270, 426, {60, 60, 30}},
    {"MainMenu_ball2-programming-animation_f", 316, 372, {40, 80, 120}},
    {"MainMenu_ball-programming-animation_f", 444, 430, {40, 80, 120}},
    {"MainMenu_back-programming-animation_f", 1280, 951, kNight},
    {"MainMenu_album-light_f", 202, 128, {80, 120, 160}},
    {"MainMenu_album-not-push_f", 202, 126, {110, 150, 190}},
    {"MainMenu_album-base_f", 194, 112, {60, 90, 130}},
    {"MainMenu_extras-light_f", 210, 134, {80, 120, 160}},
    {"MainMenu_extras-not-push_f", 210, 134, {110, 150, 190}},
    {"MainMenu_extras-base_f", 210, 132, {60, 90, 130}},
    {"MainMenu_guide-light_f", 238, 152, {80, 120, 160}},
    {"MainMenu_guide-not-push_f", 238, 152, {110, 150, 190}},
    {"MainMenu_guide-base_f", 238, 152, {60, 90, 130}},
    {"MainMenu_play-light_lm2", 262, 172, kMenuButtonGlow},
    {"MainMenu_play-not-push_lm2", 262, 172, kMenuPressGlow},
    {"MainMenu_options-light_lm2", 230, 110, kMenuButtonGlow},
    {"MainMenu_options-not-push_lm2", 230, 110, kMenuPressGlow},
    {"MainMenu_exit-light_lm2", 188, 148, kMenuButtonGlow},
    {"MainMenu_exit-not-push_lm2", 188, 148, kMenuPressGlow},
    {"MainMenu_achievements-light_lm2", 294, 134, kMenuButtonGlow},
    {"MainMenu_achievements-not-push_lm2", 294, 134, kMenuPressGlow},
    {"MainMenu_credits-light_lm2", 216, 104, kMenuButtonGlow},
    {"MainMenu_credits-not-push_lm2", 216, 104, kMenuPressGlow},
    {"MainMenu_if-not-you-light_lm2", 236, 48, kMenuButtonGlow},
    {"MainMenu_if-not-you-not-push_lm2", 236, 48, kMenuPressGlow},
    // the sea-life menu the album button opens
    {"MenuMarineInhabitants_background_f", 1280, 768, {20, 60, 100}},
    {"MenuMarineInhabitants_aquarium-light_lm", 250, 184, kMenuGlow},
    {"MenuMarineInhabitants_dolphin's-pool-light_lm", 250, 184, kMenuGlow},
    {"MenuMarineInhabitants_sea-creatures-album-light_lm", 250, 184, kMenuGlow},
    {"MenuMarineInhabitants_exit-pressed_f", 182, 76, kMenuWood},
    {"MenuMarineInhabitants_sea-creatures-album-pressed_f", 198, 92, kMenuWood},
    {"MenuMarineInhabitants_aquarium-presssed_f", 198, 92, kMenuWood},
    {"MenuMarineInhabitants_dolphin's-pool-pressed_f", 194, 88, kMenuWood},
    // the difficulty dialog of the first play
    {"difficultylevel_difficulty-back_f", 470, 560, {235, 220, 180}},
};

const MenuPicture kCreditsPictures[] = {
    {"Credits_background_f", 1280, 768, kNight},
    {"Credits_grass_patch_f", 138, 212, {30, 70, 40}},
    {"Credits_back_patch_f", 1280, 524, {25, 35, 70}},
    {"Credits_patch_f", 518, 382, {30, 40, 80}},
    {"Credits_lamp_light_1_sma", 708, 500, {80, 70, 30}},
    {"Credits_lamp_light_2_sma", 708, 496, {80, 70, 30}},
    {"Credits_close_on_f", 160, 108, kMenuWood},
    {"Credits_QUENlogo_f", 236, 192, {90, 60, 120}},
    {"Credits_logo_f", 704, 168, {90, 60, 120}},
    {"Credits_collectorlogo_f", 238, 14, kMenuWood},
    {"Credits_musiclogo_f", 172, 130, {60, 120, 90}},
    {"Credits_particleslogo_f", 180, 90, {60, 120, 90}},
    {"Credits_publisherlogo_f", 236, 120, {60, 120, 90}},
};

struct MenuLine {
    const char* id;
    const char* text;
};

// A credit text: an optional heading before "|", then one row per line, the role before the first
// space and the name (with "_" for its spaces) after it.
const MenuLine kMenuTexts[] = {
    {"TT_CANCEL", "Cancel"},
    {"TT_EXIT", "Exit"},
    {"TT_EXIT_CONFRM", "Do you really want to quit the game?"},
    {"TT_REPLAY_CAPTION", "Play again"},
    {"TT_REPLAY_TEXT", "You have finished the game. Start it again from the beginning?"},
    {"CORRUPT_PROFILE_CAPTION", "Damaged player file"},
    {"CORRUPT_PROFILE_TEXT", "A player file was damaged and has been restored from its backup."},
    {"TT_COLLECTOR_OPEN_CAPTION", "Congratulations"},
    {"TT_COLLECTOR_OPEN_TEXT", "The bonus chapter is open in the extras."},
    {"TT_COLLECTOR_COMPLETE_CAPTION", "Congratulations"},
    {"TT_COLLECTOR_COMPLETE_TEXT", "You have finished the bonus chapter."},
    {"GAME_MODE_CAPTION", "Difficulty"},
    {"GAME_MODE_CASUAL_CAPTION", "Casual"},
    {"GAME_MODE_CASUAL_TEXT", "Sparkles and a fast hint."},
    {"GAME_MODE_ADVANCED_CAPTION", "Advanced"},
    {"GAME_MODE_ADVANCED_TEXT", "No sparkles and a slower hint."},
    {"GAME_MODE_HARDCORE_CAPTION", "Hardcore"},
    {"GAME_MODE_HARDCORE_TEXT", "The slowest hint, emptied in each scene."},
    {"GAME_MODE_INTERACTIVE_CAPTION", "Interactive"},
    {"GAME_MODE_INTERACTIVE_TEXT", "Remarks while you play."},
    {"TT_CREDITS_DIRECTOR", "Director|Director Sample_Person\n"},
    {"TT_CREDITS_PRODUCER", "Producer|Producer Sample_Person\n"},
    {"TT_CREDITS_SCREEN_WRITERS", "Story|Writer First_Writer\nWriter Second_Writer\n"},
    {"TT_CREDITS_LEAD_GAME_DESIGNER", "Lead game designer|Design Sample_Person\n"},
    {"TT_CREDITS_GAME_DESIGN", "Game design|Levels Sample_Person\nPuzzles Sample_Person\n"},
    {"TT_CREDITS_TECHTICAL_DIRECTOR", "Technical director|Engine Sample_Person\n"},
    {"TT_CREDITS_LEAD_PROGRAMMER", "Lead programmer|Code Sample_Person\n"},
    {"TT_CREDITS_PROGRAMMERS", "Programmers|Scenes Sample_Person\nMenus Sample_Person\n"},
    {"TT_CREDITS_ART_DIRECTOR", "Art director|Art Sample_Person\n"},
    {"TT_CREDITS_ARTISTS", "Artists|Scenes Sample_Person\nItems Sample_Person\n"},
    {"TT_CREDITS_SCENE_CUTTER", "Scene cutting|Cuts Sample_Person\n"},
    {"TT_CREDITS_QA", "Quality|Testing Sample_Person\n"},
    {"TT_CREDITS_LEAD_ANIMATOR", "Lead animator|Motion Sample_Person\n"},
    {"TT_CREDITS_3D_TEAM", "3D team|Models Sample_Person\n"},
    {"TT_CREDITS_THANKS", "Thanks|Everyone who played\n"},
    {"TT_CREDITS_MUSIC_AND_SOUND", "Music and sound|Music Sample_Person\n"},
    {"TT_CREDITS_MUSIC_STUDIO", "Sample_Studio\n"},
    {"TT_CREDITS_MUSIC_STUDIO_STAFF", "Sound Sample_Person\n"},
    {"TT_CREDITS_PARTICLES", "Particle effects|Effects Sample_Maker\n"},
    {"TT_CREDITS_PUBLISHER_1", "Publisher|Publishing Sample_Publisher\n"},
    {"TT_CREDITS_PUBLISHER_2", "Producer Sample_Person\n"},
    {"TT_CREDITS_PUBLISHER_3", "Marketing Sample_Person\n"},
    {"TT_CREDITS_PUBLISHER_4", "Testing Sample_Person\n"},
    {"TT_CREDITS_PUBLISHER_5", "Support Sample_Person\n"},
    {"TT_CREDITS_PUBLISHER_6", "Thanks Sample_Person\n"},
};

// The texts go into XML: the line breaks as the string table's own line-break entity.
std::string MenuXmlText(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == '\n' ? std::string("&cr;") : std::string(1, c);
    return out;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The placeholder of one picture: a button's with its caption (lighter under the pointer, darker
// pressed), a light as a soft glow, the pictures over the whole screen clear where the screen
// behind them shows, and a framed panel for the rest, with the buttons that lie on it.
Canvas MenuPictureCanvas(const std::string& ttf, const MenuPicture& p) {
    const std::string id = p.id;
    const std::string caption = SampleCaptionOf(id);
    if (!caption.empty()) {
        // Twice the size on the screen at most 256 wide, so that the words stay sharp.
        const int scale = p.width * 2 <= 512 ? 2 : 1;
        Rgb face = kCaptionFace;
        if (id.find("light") != std::string::npos) face = {255, 244, 200};
        if (id.find("not-push") != std::string::npos || id.find("-base_f") != std::string::npos)
            face = id.find("MainMenu_album") != std::string::npos ||
                           id.find("MainMenu_extras") != std::string::npos ||
                           id.find("MainMenu_guide") != std::string::npos
                       ? Rgb{214, 190, 140}
                       : kCaptionFace;
        if (id.find("pressed") != std::string::npos || id.find("presssed") != std::string::npos)
            face = {214, 190, 140};
        // The loading screen's words lie under its bar, which is added to them: light on dark.
        if (id.rfind("LoadingMenu_", 0) == 0)
            return CaptionedButton(ttf, p.width * scale, p.height * scale, caption, {16, 24, 40},
                                   {250, 236, 170});
        return CaptionedButton(ttf, p.width * scale, p.height * scale, caption, face);
    }
    // The titles carry the game's name.
    if (id == "MainMenu_velkor-legacy_f" || id == "MainMenu_collector-ed_f") {
        Canvas c(p.width, p.height);
        if (!ttf.empty())
            c.drawText(ttf, id == "MainMenu_velkor-legacy_f" ? "Hollow Runes: Velkor Legacy" : "Sample data",
                       p.width / 2, p.height / 2, p.height * 2 / 3, p.width - 8, kMenuGlow);
        return c;
    }
    if (id == "MainMenu_foreground_f") return MenuGround(320, 192, {30, 60, 40}, 0.08);
    // The night sky behind the menu (1280 x 951 at (640, 265)) reaches down behind the ground, where
    // the player's name is written in white (x 490 to 536, y 698 to 722): plain night, with no
    // framing band of foam for the name to fade into.
    if (id == "MainMenu_back-programming-animation_f") {
        Canvas c(256, 190);
        c.fill(p.fill);
        return c;
    }
    if (id == "Credits_back_patch_f") return MenuGround(320, 131, {25, 35, 70}, 0.3);
    if (id == "Credits_patch_f" || id == "Credits_grass_patch_f")
        return MenuGround(p.width / 2, p.height / 2, p.fill, 0.35);
    // The sea-life menu's lights lie over the plates' words: only their edge shines.
    if (id.rfind("MenuMarineInhabitants_", 0) == 0 && EndsWith(id, "-light_lm"))
        return CaptionHalo(p.width, p.height, p.fill, 12);
    if (EndsWith(id, "_lm2") || EndsWith(id, "_lm") || EndsWith(id, "_sma"))
        return MenuGlow(p.width, p.height, p.fill);
    for (const SampleBackdrop& b : SampleBackdrops())
        if (id == b.picture) {
            // At half its size on the screen, so that the words of its buttons stay readable.
            Canvas c(int(b.width / 2), int(b.height / 2));
            c.fill(p.fill);
            c.frame(3, kFoam);
            DrawBackdropButtons(c, ttf, id);
            return c;
        }
    return MenuPlaceholder(p.width, p.height, p.fill);
}

void AddGroup(SamplePartFiles& out, const std::string& ttf, const std::string& group,
              const std::string& folder, const MenuPicture* begin, const MenuPicture* end) {
    out.resources += "    <Resources id=\"" + group + "\">\n        <SetDefaults path=\"res/images/" +
                     folder + "\" idprefix=\"IMAGE_\"/>\n";
    for (const MenuPicture* p = begin; p != end; ++p) {
        // File names in lower case, as the manifest's reader gives them back.
        std::string file = p->id;
        std::replace(file.begin(), file.end(), '\'', '_');
        std::transform(file.begin(), file.end(), file.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        file += ".png";
        out.resources += std::string("        <Image id=\"") + p->id + "\" path=\"" + file + "\"/>\n";
        out.addPicture("res/images/" + folder + "/" + file, MenuPictureCanvas(ttf, *p));
    }
}

std::string MenuTone(double seconds, double hz) {
    const int rate = 22050;
    return testsupport::encodeOgg(testsupport::sine(int(rate * seconds), 1, rate, hz, 4000), 1, rate);
}

} // namespace

void AddMenus(SamplePartFiles& out) {
    const std::string& ttf = SampleCaptionFont();
    // The loading screen shows before the second manifest is read: its pictures are declared at
    // start-up, and drawn as soon as they are shown.
    AddGroup(out, ttf, "map", "loadingmenu", std::begin(kLoadingPictures), std::end(kLoadingPictures));
    out.resources += "    </Resources>\n";
    AddGroup(out, ttf, "mainmenu", "mainmenu", std::begin(kMenuPictures), std::end(kMenuPictures));
    out.resources += "        <SetDefaults path=\"res/fonts\" idprefix=\"FONT_\"/>\n"
                     "        <Font id=\"Georgia32contour\" path=\"dejavu32.xml\"/>\n"
                     "    </Resources>\n";
    AddGroup(out, ttf, "credits", "credits", std::begin(kCreditsPictures), std::end(kCreditsPictures));
    out.resources += "    </Resources>\n";

    for (const MenuLine& line : kMenuTexts)
        out.strings +=
            std::string("    <Text id=\"") + line.id + "\">" + MenuXmlText(line.text) + "</Text>\n";

    out.files.emplace_back("res/sounds/music/Main-Menu_amb.ogg", MenuTone(1.0, 196.0));
    out.files.emplace_back("res/sounds/music/movies/Intro.ogg", MenuTone(1.0, 247.0));
    out.files.emplace_back("res/sounds/voices/vasco_01.ogg", MenuTone(0.5, 330.0));
}

} // namespace sampledata
