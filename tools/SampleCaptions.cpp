#include "tools/SampleCaptions.h"

#include "tools/SampleDataWriter.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace sampledata {

namespace {

const SampleCaption kCaptions[] = {
    // main menu: the pictures the buttons stand on (what shows at rest); their glows under the
    // pointer and their pressed pictures are added over them without words of their own (the
    // menu's pictures)
    {"MainMenu_play-base_f", "Play"},
    {"MainMenu_options-base_f", "Options"},
    {"MainMenu_no-options_f", "No options"},
    {"MainMenu_exit-base_f", "Quit"},
    {"MainMenu_achivements-base_f", "Achievements"},
    {"MainMenu_credits-base_f", "Credits"},
    {"MainMenu_if-not-you-base_f", "Change player"},
    // the swinging buttons: normal, hover and pressed pictures
    {"MainMenu_album-light_f", "Sea life"},
    {"MainMenu_album-not-push_f", "Sea life"},
    {"MainMenu_album-base_f", "Sea life"},
    {"MainMenu_extras-light_f", "Extras"},
    {"MainMenu_extras-not-push_f", "Extras"},
    {"MainMenu_extras-base_f", "Extras"},
    {"MainMenu_guide-light_f", "Guide"},
    {"MainMenu_guide-not-push_f", "Guide"},
    {"MainMenu_guide-base_f", "Guide"},
    // loading screen: what it says while it loads and when a click leads on
    {"LoadingMenu_loading_text_loading_f", "Loading..."},
    {"LoadingMenu_loading_text_continue_f", "Click to continue"},
    // credits
    {"Credits_close_on_f", "Close"},
    // sea-life menu: the pressed pictures and the exit
    {"MenuMarineInhabitants_sea-creatures-album-pressed_f", "Album"},
    {"MenuMarineInhabitants_aquarium-presssed_f", "Aquarium"},
    {"MenuMarineInhabitants_dolphin's-pool-pressed_f", "Dolphin pool"},
    {"MenuMarineInhabitants_exit-pressed_f", "Back"},
    // strategy guide
    {"CE-GUI-Strategy-Guide_exit_lm2", "Close"},
    {"CE-GUI-Strategy-Guide_menu_lm2", "Contents"},
    {"CE-GUI-Strategy-Guide_left-arrow_f", "< Previous"},
    {"CE-GUI-Strategy-Guide_right-arrow_f", "Next >"},
    // achievements screen
    {"Achivments_button-base_f", "Back"},
    {"Achivments_button-push_f", "Back"},
    // player HUD and tutorial
    {"GAMEUI_MENUBTN", "Menu"},
    {"GameSceneGui_guide_f", "Guide"},
    {"GameSceneGui_hint-darkhint_f", "Hint"},
    {"GameSceneGui_hint-skipblack", "Skip"},
    // the tutorial window: below its text the way out of the whole tutorial, above it the close of
    // this one tip
    {"TutorialWindow_skip_button", "Skip tutorial"},
    {"TutorialWindow_skip_button1", "Close"},
    // the journal on the HUD: the book's cover at rest and under the pointer; the pin that keeps the
    // inventory open (its second cel, pinned, says so)
    {"inventory_journa-induced_f", "Journal"},
    {"journal-open_f", "Journal"},
    {"inventory_spider", "Pin"},
    // the journal's page corners, shown under the pointer where another spread waits
    {"Journal_corner-left_f", "<"},
    {"Journal_corner-right_f", ">"},
    // the mini-game panel: start again and the rules
    {"MenuInventory_mg-button-reset_f", "Reset"},
    {"MenuInventory_mg-button-info_f", "Rules"},
};

const SampleBackdropButton kBackdropButtons[] = {
    // message box: its OK button's picture is hidden, its caption shows
    {"options_infoback", "", 639, 500, 216, 60},
    // question box: yes and no
    {"options_confirmback", "", 584, 497, 108, 62},
    {"options_confirmback", "", 694, 498, 108, 62},
    // player-name dialog: OK and cancel
    {"options_profileenter", "", 575, 510, 108, 62},
    {"options_profileenter", "", 687, 510, 108, 62},
    // help page: its OK button has no caption and only a hover glow
    {"infohelp_help-back_f", "OK", 634, 592, 144, 74},
    // options window: OK and difficulty show only a glow under the pointer
    {"options_optionsback", "OK", 626, 584, 200, 46},
    {"options_optionsback", "Difficulty", 640, 517, 130, 30},
    {"options_optionsback", "", 715, 515, 28, 24},
    // options window: what the sliders and boxes set, each slider's words clear of its knob (from
    // 28 pixels above the bar) and of the knob above
    {"options_optionsback", "Options", 630, 80, 300, 50, false},
    {"options_optionsback", "Sound effects", 627, 214, 252, 30, false},
    {"options_optionsback", "Music", 627, 290, 252, 30, false},
    {"options_optionsback", "Voices", 627, 366, 252, 30, false},
    {"options_optionsback", "Custom cursor", 620, 456, 170, 28, false},
    {"options_optionsback", "Full screen", 620, 488, 170, 28, false},
    // difficulty dialog: its OK shows only a glow and its caption
    {"difficultylevel_difficulty-back_f", "", 652, 603, 196, 56},
    // credits: the close button shows under the pointer only
    {"Credits_background_f", "Close", 1038, 436, 160, 108},
    // strategy guide: close and contents show under the pointer only
    {"CE-GUI-Strategy-Guide_background_f", "Close", 497, 718, 182, 82},
    {"CE-GUI-Strategy-Guide_background_f", "Contents", 771, 719, 182, 82},
    // sea-life menu: three places to go and the way back
    {"MenuMarineInhabitants_background_f", "Album", 390, 344, 230, 260},
    {"MenuMarineInhabitants_background_f", "Aquarium", 627, 344, 230, 260},
    {"MenuMarineInhabitants_background_f", "Dolphin pool", 864, 344, 230, 260},
    {"MenuMarineInhabitants_background_f", "Back", 628, 585, 182, 76},
    // map window: its exit and the way to the journal glow under the pointer only
    {"Velkor-MAP_background_f", "Close", 653.18f, 714, 178, 78},
    {"Velkor-MAP_background_f", "Journal", 876.24f, 714, 178, 78},
    // journal: exit and map glow under the pointer only; without the map a patch covers both and
    // holds the exit alone; the page corners show only under the pointer
    {"Journal_background_f", "Close", 497, 718, 178, 78},
    {"Journal_background_f", "Map", 771, 719, 178, 78},
    {"Journal_background_f", "<", 221, 618, 80, 60},
    {"Journal_background_f", ">", 1062, 565, 110, 90},
    {"Journal_no-map-patch_f", "Close", 633, 716, 178, 78},
    // the HUD's corner: the compass (78 x 100 at 182, 656) stands over the journal's cover (136 x 130
    // at 219, 698), and the "Menu" plate (176 x 50 at 297, 743) over the cover's lower right; each
    // word lies where nothing else does: the compass's above the cover, the cover's between the
    // compass and the plate
    {"MenuInventory_compas-base_f", "Map", 182, 619, 70, 24},
    {"inventory_journa-induced_f", "Journal", 254, 684, 64, 34, false},
    {"journal-open_f", "Journal", 254, 684, 64, 34, false},
    // the window of an item received (and of a search completed): a click anywhere leads on
    {"HIDEN_WINDOW_COMPLETE", "Click to continue", 639, 592, 290, 40, false},
};

const SampleBackdrop kBackdrops[] = {
    {"options_infoback", 639, 393, 298, 320},
    {"options_confirmback", 640, 370, 316, 360},
    {"options_profileenter", 632, 380, 316, 362},
    {"infohelp_help-back_f", 640, 337, 900, 618},
    {"options_optionsback", 684, 336, 556, 652},
    {"difficultylevel_difficulty-back_f", 652, 335, 542, 638},
    {"Credits_background_f", 640, 384, 1280, 768},
    {"CE-GUI-Strategy-Guide_background_f", 640, 384, 1280, 768},
    {"MenuMarineInhabitants_background_f", 640, 384, 1280, 768},
    {"Velkor-MAP_background_f", 640, 384, 1280, 768},
    {"Journal_background_f", 640, 384, 1280, 768},
    {"Journal_no-map-patch_f", 633, 709, 518, 118},
    {"HIDEN_WINDOW_COMPLETE", 639, 363, 330, 534},
    {"MenuInventory_compas-base_f", 182, 656, 78, 100},
    {"inventory_journa-induced_f", 219, 698, 136, 130},
    {"journal-open_f", 219, 698, 136, 130},
};

// A plate with its caption; without one, the dark shape a button's own light caption shows on.
void DrawPlate(Canvas& canvas, const std::string& ttf, int x, int y, int width, int height,
               const std::string& caption, Rgb face, Rgb ink, bool plate = true) {
    const int edge = std::max(1, std::min(width, height) / 12);
    if (plate) {
        canvas.fillRect(x, y, width, height, caption.empty() ? kShapeEdge : kCaptionEdge);
        canvas.fillRect(x + edge, y + edge, width - 2 * edge, height - 2 * edge,
                        caption.empty() ? kShapeFace : face);
    }
    if (!caption.empty() && !ttf.empty())
        canvas.drawText(ttf, caption, x + width / 2, y + height / 2, std::max(8, height / 2),
                        std::max(8, width - 4 * edge), ink);
}

} // namespace

std::span<const SampleCaption> SampleButtonCaptions() {
    return kCaptions;
}

std::span<const SampleBackdropButton> SampleBackdropButtons() {
    return kBackdropButtons;
}

std::span<const SampleBackdrop> SampleBackdrops() {
    return kBackdrops;
}

std::string SampleCaptionOf(const std::string& picture) {
    for (const SampleCaption& c : kCaptions)
        if (picture == c.picture) return c.caption;
    return "";
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return "";
    const std::streamoff size = in.tellg();
    if (size <= 0) return "";
    std::string bytes(static_cast<size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(bytes.data(), size)) return "";
    return bytes;
}

const std::string& SampleCaptionFont() {
    static const std::string font = ReadWholeFile(SampleDataWriter::defaultFontFile());
    return font;
}

void DrawCaptionPlate(Canvas& canvas, const std::string& ttf, int x, int y, int width, int height,
                      const std::string& caption, Rgb face, Rgb ink) {
    DrawPlate(canvas, ttf, x, y, width, height, caption, face, ink);
}

Canvas SoftGlow(int width, int height, Rgb colour, int alpha) {
    Canvas canvas(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double dx = (x + 0.5) / width * 2.0 - 1.0, dy = (y + 0.5) / height * 2.0 - 1.0;
            const double d = dx * dx + dy * dy;
            if (d < 1.0) canvas.put(x, y, colour, int(alpha * (1.0 - d)));
        }
    return canvas;
}

Canvas CaptionGlow(int width, int height) {
    return SoftGlow(width, height, kGlowColour, kGlowAlpha);
}

Canvas CaptionHalo(int width, int height, Rgb colour, int band) {
    Canvas canvas(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int edge = std::min(std::min(x, width - 1 - x), std::min(y, height - 1 - y));
            if (edge < band) canvas.put(x, y, colour, 220 * (band - edge) / band);
        }
    return canvas;
}

Canvas CaptionedButton(const std::string& ttf, int width, int height, const std::string& caption, Rgb face,
                       Rgb ink) {
    Canvas canvas(width, height);
    DrawPlate(canvas, ttf, 0, 0, width, height, caption, face, ink);
    return canvas;
}

void DrawBackdropButtons(Canvas& canvas, const std::string& ttf, const std::string& backdrop) {
    const auto box = std::find_if(std::begin(kBackdrops), std::end(kBackdrops),
                                  [&](const SampleBackdrop& b) { return backdrop == b.picture; });
    if (box == std::end(kBackdrops)) return;
    const float scaleX = canvas.width() / box->width, scaleY = canvas.height() / box->height;
    const float left = box->x - box->width / 2, top = box->y - box->height / 2;
    for (const SampleBackdropButton& b : kBackdropButtons) {
        if (backdrop != b.backdrop) continue;
        const int px = int((b.x - b.width / 2 - left) * scaleX),
                  py = int((b.y - b.height / 2 - top) * scaleY);
        DrawPlate(canvas, ttf, px, py, std::max(4, int(b.width * scaleX)),
                  std::max(4, int(b.height * scaleY)), b.caption, kCaptionFace, kCaptionInk, b.plate);
    }
}

} // namespace sampledata
