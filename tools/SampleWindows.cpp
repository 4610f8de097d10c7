// The sample tree's in-game windows: the pause menu with its help page, the settings window, the
// profiles window and the player-name dialog. Their pictures are placeholders at their sizes on
// screen (cel pictures side by side), loaded at start-up with the "map" group since the windows open
// over the main menu and over every playable scene; also the drawn arrow cursor, the name field's
// font, the texts the windows show and the voice sample the settings window plays when the voice
// volume moves.
#include "tests/support/SoundFixtures.h"
#include "tools/SampleCaptions.h"
#include "tools/SamplePart.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace sampledata {

void AddWindows(SamplePartFiles& out);

namespace {

const Rgb kWindowPaper{214, 196, 160};
const Rgb kWindowInk{69, 27, 8};
const Rgb kWindowGlow{250, 220, 140};
const Rgb kGrey{120, 120, 120};

struct WindowPicture {
    const char* id; // without "IMAGE_"
    int width, height;
    int cels; // side by side
    Rgb fill;
};

const WindowPicture kWindowPictures[] = {
    // pause menu and help page
    {"options_menuback", 235, 268, 1, kWindowPaper},
    {"MenuGame_no-options_f", 174, 36, 1, kGrey},
    {"infohelp_help-back_f", 225, 154, 1, kWindowPaper},
    // settings window
    {"options_optionsback", 139, 163, 1, kWindowPaper},
    {"options_progressbar", 126, 10, 1, {150, 90, 40}},
    {"options_slider", 34, 56, 3, {90, 60, 30}},
    {"options_checkbutton", 20, 20, 2, {60, 40, 20}},
    {"button-ok-light_lm2", 100, 23, 3, kWindowGlow},
    {"MenuOptions_difficulty-levels_lm2", 28, 24, 1, kWindowGlow},
    {"MenuOptions_music-unactive_f", 172, 30, 1, kGrey},
    {"MenuOptions_sound-unactive_f", 171, 30, 1, kGrey},
    {"MenuOptions_fullscreen-point-unactive_f", 30, 30, 1, kGrey},
    {"MenuOptions_cursor-point-unactive_f", 30, 30, 1, kGrey},
    // profiles window and player-name dialog
    {"options_profileback", 115, 148, 1, kWindowPaper},
    {"options_profileenter", 158, 181, 1, kWindowPaper},
};

// The windows' backgrounds: plain paper with a dark edge, so that the dark texts over them read,
// at half their size on the screen, with the buttons and labels that lie on them. The player-name
// dialog's name field is a lighter box where the typed name shows.
const char* const kWindowBackgrounds[] = {"options_menuback", "infohelp_help-back_f", "options_optionsback",
                                          "options_profileback", "options_profileenter"};

struct WindowBox {
    const char* id;
    float width, height; // on the screen
};
const WindowBox kWindowBoxes[] = {
    {"options_menuback", 470, 536},    {"infohelp_help-back_f", 900, 618}, {"options_optionsback", 556, 652},
    {"options_profileback", 460, 592}, {"options_profileenter", 316, 362},
};

Canvas WindowBackground(const std::string& ttf, const WindowPicture& p) {
    float width = float(p.width * 2), height = float(p.height * 2);
    for (const WindowBox& box : kWindowBoxes)
        if (std::string(p.id) == box.id) width = box.width, height = box.height;
    Canvas canvas(int(width / 2), int(height / 2));
    if (std::string(p.id) == "options_menuback") {
        // The pause menu's picture is centred left of its title and buttons (at 569 against 634 on
        // the screen): the paper lies under them, centred on them, from the picture's right edge,
        // and the picture's left part stays clear.
        const int clear = 65; // 130 on the screen: the paper spans 464 to 804, centred on 634
        canvas.fillRect(clear, 0, canvas.width() - clear, canvas.height(), kWindowInk);
        canvas.fillRect(clear + 4, 4, canvas.width() - clear - 8, canvas.height() - 8, kWindowPaper);
        return canvas;
    }
    if (std::string(p.id) == "options_optionsback") {
        // The settings window's picture (556 wide at 684) is centred right of what lies on it (the
        // bars at 627, the OK button at 626, the boxes' row from 535 to 735): the paper lies under
        // them, centred on them, from the picture's left edge (406 to 854 on the screen, centred on
        // 630), and the picture's right part stays clear.
        const int clear = 54; // 108 on the screen
        canvas.fillRect(0, 0, canvas.width() - clear, canvas.height(), kWindowInk);
        canvas.fillRect(4, 4, canvas.width() - clear - 8, canvas.height() - 8, kWindowPaper);
        DrawBackdropButtons(canvas, ttf, p.id);
        return canvas;
    }
    canvas.fill(kWindowPaper);
    canvas.frame(4, kWindowInk);
    if (std::string(p.id) == "options_profileenter") {
        // The name field: 250 x 30 at (635, 405) on the screen, the dialog at (632, 380). The name
        // is drawn at 30 pixels with its line starting at the field's top; the sample font's
        // descenders (g, j, p, q, y) reach below the field's 30 rows, so the light box goes 12
        // pixels further down to hold them.
        const int x = int((635 - 125 - (632 - 158)) / 2.0), y = int((405 - 15 - (380 - 181)) / 2.0);
        canvas.fillRect(x - 2, y - 2, 125 + 4, 21 + 4, kWindowInk);
        canvas.fillRect(x, y, 125, 21, {250, 244, 226});
    }
    DrawBackdropButtons(canvas, ttf, p.id);
    return canvas;
}

Canvas WindowCels(const WindowPicture& p) {
    Canvas canvas(p.width * p.cels, p.height);
    for (int cel = 0; cel < p.cels; ++cel) {
        const Rgb shade{std::min(255, p.fill.r + 30 * cel), std::min(255, p.fill.g + 30 * cel),
                        std::min(255, p.fill.b + 30 * cel)};
        canvas.fillRect(cel * p.width, 0, p.width, p.height, shade);
        // A cleared check box (cel 1) stays empty; every other cel gets its mark.
        if (!(p.cels == 2 && cel == 1))
            canvas.fillRect(cel * p.width + p.width / 4, p.height / 4, std::max(1, p.width / 2),
                            std::max(1, p.height / 2), kWindowInk);
    }
    return canvas;
}

struct WindowLine {
    const char* id;
    const char* text;
};

const WindowLine kWindowTexts[] = {
    // pause menu
    {"TT_MENU", "Menu"},
    {"TT_CONTINUE", "Continue"},
    {"TT_OPTIONS", "Options"},
    {"TT_HELP", "Help"},
    {"TT_P_MAIN_MENU", "Main menu"},
    {"DLG_GAME_CAPTION", "Leave the game"},
    {"DLG_GO_TO_MAIN_MENU", "Go back to the main menu? Your progress is saved."},
    // help page
    {"TT_mCursorTextID", "Arrow: nothing to do here"},
    {"TT_mFingerTextID", "Finger: take or use"},
    {"TT_mHandTextID", "Hand: pick up"},
    {"TT_mDirectionTextID", "Arrow: go there"},
    {"TT_mZooTT_mTextID", "Glass: look closer"},
    {"TT_mZoom_TextID", "Close-up"},
    {"TT_mJournalTextID", "Journal and map"},
    {"TT_mHintTextID", "Hint"},
    {"TT_mInvTextID", "Inventory"},
    {"TT_mMenu_TextID", "Menu"},
    {"TT_mSkip_TextID", "Skip a puzzle"},
    {"TT_mHOTextID", "Find the listed objects"},
    // settings window
    {"SMALL_RESOLUTION_CAPTION", "Screen"},
    {"SMALL_RESOLUTION_TEXT", "The screen is too small for a window; the game stays in full screen."},
    // profiles window and player-name dialog
    {"TT_CHANGE_PLAYER", "Players"},
    {"TT_ADD", "Add"},
    {"TT_DELETE", "Delete"},
    {"TT_DELETE_PLAYER", "Delete player"},
    {"TT_DEL_PLAYER_CONFRM", "Delete this player and the game saved under the name?"},
    {"TT_NEW_PLAYER", "New player"},
    {"TT_NAME_EXISTS", "A player of that name exists already."},
};

} // namespace

void AddWindows(SamplePartFiles& out) {
    const std::string& ttf = SampleCaptionFont();
    std::string resources = "    <Resources id=\"map\">\n"
                            "        <SetDefaults path=\"res/images/windows\" idprefix=\"IMAGE_\"/>\n";
    for (const WindowPicture& p : kWindowPictures) {
        // The tree keeps its file names lower-case; the game finds them whatever their case.
        std::string file = std::string(p.id) + ".png";
        for (char& c : file)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        resources += std::string("        <Image id=\"") + p.id + "\" path=\"" + file + "\"";
        if (p.cels > 1) resources += " rows=\"1\" cols=\"" + std::to_string(p.cels) + "\"";
        resources += "/>\n";
        const bool background = std::find_if(std::begin(kWindowBackgrounds), std::end(kWindowBackgrounds),
                                             [&](const char* id) { return std::string(id) == p.id; }) !=
                                std::end(kWindowBackgrounds);
        out.addPicture("res/images/windows/" + file, background ? WindowBackground(ttf, p) : WindowCels(p));
    }
    // The drawn cursor the settings window switches on: a pale arrow head at the top left.
    Canvas arrow(64, 64);
    arrow.fill({0, 0, 0}, 0);
    for (int y = 0; y < 40; ++y)
        arrow.fillRect(0, y, std::max(1, y * 2 / 3), 1, y < 4 ? kWindowInk : Rgb{240, 230, 200});
    out.addPicture("res/images/windows/cursor_arrow.png", arrow);
    resources +=
        "        <Image id=\"CURSOR_ARROW\" path=\"cursor_arrow.png\"/>\n"
        "        <SetDefaults path=\"res/images/windows\" idprefix=\"ANIM_\"/>\n"
        "        <Animation id=\"CURSOR_ARROW\" imgname=\"IMAGE_CURSOR_ARROW\" frames=\"0-0\" fps=\"1\" "
        "looped=\"1\"/>\n";
    resources += "        <SetDefaults path=\"res/fonts\" idprefix=\"FONT_\"/>\n"
                 "        <Font id=\"MINION24_ONLY_USER_NAME\" path=\"dejavu24.xml\"/>\n"
                 "    </Resources>\n";
    out.resources += resources;

    for (const WindowLine& line : kWindowTexts)
        out.strings += std::string("    <Text id=\"") + line.id + "\">" + line.text + "</Text>\n";

    // The voice volume's test line: a one-second tone.
    const int rate = 22050;
    out.files.emplace_back("res/sounds/voices/test_sound.ogg",
                           testsupport::encodeOgg(testsupport::sine(rate, 1, rate, 440.0, 6000), 1, rate));
}

} // namespace sampledata
