// The sample tree's achievements: the congratulation pop-up's window, the dimmer and the picture of
// every achievement (loaded at start-up with "achieveWnd"), the achievements screen's pictures
// (group "achieve"), the texts of both, and the sound of the screen's exit button.
#include "tools/SampleCaptions.h"
#include "tools/SamplePart.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace sampledata {

void AddAchievements(SamplePartFiles& out);

namespace {

const Rgb kAchieveWood{110, 70, 40};
const Rgb kGold{230, 200, 90};
const Rgb kMoss{60, 110, 60};
const Rgb kDusk{40, 40, 70};
const Rgb kPlaceEdge{170, 160, 190};

// A framed placeholder with a diagonal band, at most 256 pixels on its longer side.
Canvas AchievePlaceholder(int width, int height, Rgb fill, Rgb edge) {
    const int longer = std::max(width, height);
    if (longer > 256) {
        width = std::max(8, width * 256 / longer);
        height = std::max(8, height * 256 / longer);
    }
    Canvas c(width, height);
    c.fill(fill);
    c.frame(std::max(1, std::min(width, height) / 16), edge);
    for (int y = 0; y < height; ++y)
        c.fillRect(y * width / height - width / 32, y, width / 16 + 1, 1, edge);
    return c;
}

// A soft glow for the screen's flickering lamps, which are added to what lies beneath.
Canvas AchieveGlow(int width, int height) {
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
            if (d < 1.0) c.put(x, y, {70, 60, 30}, int(120 * (1.0 - d)));
        }
    return c;
}

// Light paper under the dark brown words of the pop-up and of the screen's hint panel.
const Rgb kAchievePaper{240, 226, 188};
const Rgb kAchieveInk{69, 27, 8};

// A framed plate with its words, at its size on the screen.
Canvas AchieveWords(const std::string& ttf, int width, int height, Rgb fill, Rgb edge, Rgb ink,
                    const std::string& words) {
    Canvas c(width, height);
    c.fill(fill);
    c.frame(std::max(2, std::min(width, height) / 20), edge);
    if (!ttf.empty() && !words.empty())
        c.drawText(ttf, words, width / 2, height / 2, std::clamp(height / 5, 9, 22), width - 8, ink);
    return c;
}

struct AchievePicture {
    const char* id; // without "IMAGE_"
    int width, height;
};

// The pop-up: its window and every achievement's picture, at their sizes on screen.
const AchievePicture kPopupPictures[] = {
    {"found_achive_score_window_f_rect", 390, 248},
    {"25turtles_f_rect", 112, 78},
    {"done_SE_f_rect", 88, 110},
    {"all_achives_f_rect", 96, 120},
    {"done_CE_f_rect", 106, 66},
    {"HO_noSkip_f_rect", 84, 78},
    {"3HO_noSkip_f_rect", 106, 94},
    {"5HO_noSkip_f_rect", 106, 60},
    {"10HO_noSkip_f_rect", 112, 70},
    {"done_CE_SE_f_rect", 118, 80},
    {"MG_noSkip_f_rect", 58, 48},
    {"3MG_noSkip_f_rect", 76, 66},
    {"5MG_noSkip_f_rect", 78, 86},
    {"10MG_noSkip_f_rect", 78, 104},
    {"friendship_dolphin_f_rect", 86, 124},
    {"remember_Dolores_f_rect", 96, 84},
    {"remember_Vasco_f_rect", 120, 96},
    {"found_flower_f_rect", 84, 94},
    {"create_whistle_f_rect", 74, 78},
    {"found_crystall_f_rect", 134, 172},
    {"remember_Baltazar_f_rect", 96, 92},
    {"clean_spring_f_rect", 78, 88},
    {"rescue_Dolores_f_rect", 66, 88},
    {"win_Vasco_f_rect", 94, 98},
};

// The screen's places: earned ("-02_f") and hover ("-01_f") pictures share a stem.
// Each place names its achievement in a word or two; the hint panel gives the whole text.
struct AchievePlace {
    const char* stem;
    int earnedWidth, earnedHeight, hoverWidth, hoverHeight;
    int hoverX, hoverY; // the hover picture's centre on the screen, the middle of the place's hit box
    const char* words;
};
const AchievePlace kPlaces[] = {
    {"turtles", 394, 324, 310, 196, 1084, 439, "Turtles"},
    {"done-SE", 326, 288, 246, 204, 270, 505, "Main story"},
    {"done-CE", 192, 140, 226, 166, 710, 482, "Bonus chapter"},
    {"done-CE-SE", 160, 116, 180, 136, 456, 540, "Whole game"},
    {"friendship-dolphin", 140, 294, 172, 314, 824, 198, "Dolphins"},
    {"remember-Dolores", 114, 120, 114, 128, 534, 416, "Dolores"},
    {"rememberVasco", 418, 266, 294, 196, 383, 98, "Vasco"},
    {"found-flower", 196, 124, 132, 138, 630, 699, "Flower"},
    {"create-whistle", 214, 220, 106, 142, 358, 386, "Whistle"},
    {"found-crystall", 404, 348, 236, 140, 647, 365, "Crystal"},
    {"remember-Baltazar", 270, 260, 234, 250, 832, 362, "Balthazar"},
    {"clean-spring", 316, 462, 138, 400, 207, 355, "Spring"},
    {"rescue-Dolores", 150, 156, 116, 152, 1076, 536, "Rescue"},
    {"win-Vasco", 170, 140, 176, 166, 1014, 267, "Victory"},
    {"HO-noSkip", 172, 224, 186, 180, 663, 607, "1 search"},
    {"3-HO-noSkip", 256, 254, 228, 242, 883, 521, "3 searches"},
    {"5-HO-noSkip", 280, 216, 216, 148, 802, 613, "5 searches"},
    {"10-HO-noSkip", 216, 128, 234, 146, 838, 681, "10 searches"},
    {"MG-noSkip", 42, 42, 74, 74, 361, 243, "1 puzzle"},
    {"3-MG-noSkip", 42, 42, 62, 62, 397, 215, "3 puzzles"},
    {"5-MG-noSkip", 40, 38, 72, 70, 443, 245, "5 puzzles"},
    {"10-MG-noSkip", 38, 34, 70, 68, 479, 223, "10 puzzles"},
};

// The hint panel (278 x 168, centred at design column 1020) holds the screen's title above the
// place where a hovered achievement's text shows; a window 1024 wide shows the design columns up to
// 1152, so the title is centred in the panel's shown part.
constexpr int kPanelShownCentre = (1152 - (1020 - 278 / 2)) / 2;

// The screen's other pictures.
const AchievePicture kScreenPictures[] = {
    {"Achivments_background_f", 1280, 768},      {"Achivments_windows-gui-text_f", 278, 168},
    {"Achivments_button-base_f", 222, 104},      {"Achivments_button-push_f", 178, 78},
    {"Achivments_vao-patch1_f", 108, 164},       {"Achivments_vao-patch2_f", 144, 126},
    {"Achivments_normal-shine-1_lm2", 406, 268}, {"Achivments_normal-hine-2_lm2", 398, 278},
    {"Achivments_normal-light-1_lm2", 496, 220}, {"Achivments_normal-ight-2_lm2", 512, 222},
};

struct Text {
    const char* id;
    const char* text;
};
const Text kAchieveTexts[] = {
    {"TT_ACHIEVE_CONGRATULATIONWND_CONGRATULATION", "Congratulations!"},
    {"TT_ACHIEVE_CONGRATULATIONWND_YOU_GOT_ACHIEVE", "You got an achievement:"},
    {"TT_ACHIEVE_COLLECTED_ALL_HIDDEN_ITEMS", "Collector: every turtle found"},
    {"TT_ACHIEVE_COMPLETE_SE", "The main story completed"},
    {"TT_ACHIEVE_COLLECTED_ALL_ACHIEVEMENTS", "Every achievement earned"},
    {"TT_ACHIEVE_COMPLETE_CE", "The bonus chapter completed"},
    {"TT_ACHIEVE_COMPLETE_HO_WITHOUT_HINT_1", "A hidden-object scene without a hint"},
    {"TT_ACHIEVE_COMPLETE_HO_WITHOUT_HINT_3", "Three hidden-object scenes without a hint"},
    {"TT_ACHIEVE_COMPLETE_HO_WITHOUT_HINT_5", "Five hidden-object scenes without a hint"},
    {"TT_ACHIEVE_COMPLETE_HO_WITHOUT_HINT_10", "Ten hidden-object scenes without a hint"},
    {"TT_ACHIEVE_COMPLETE_GAME", "The whole game completed"},
    {"TT_ACHIEVE_COMPLETE_MG_WITHOUT_SKIP_1", "A puzzle solved without skipping"},
    {"TT_ACHIEVE_COMPLETE_MG_WITHOUT_SKIP_3", "Three puzzles solved without skipping"},
    {"TT_ACHIEVE_COMPLETE_MG_WITHOUT_SKIP_5", "Five puzzles solved without skipping"},
    {"TT_ACHIEVE_COMPLETE_MG_WITHOUT_SKIP_10", "Ten puzzles solved without skipping"},
    {"TT_ACHIEVE_FRIENDS_WITH_DOLPHINS", "Friend of the dolphins"},
    {"TT_ACHIEVE_DOLORES_REMEMBERED", "Dolores remembered"},
    {"TT_ACHIEVE_REMEMBER_VASCO", "Vasco remembered"},
    {"TT_ACHIEVE_GOT_SCARLET_FLOWER", "The scarlet flower found"},
    {"TT_ACHIEVE_CREATED_DOLPHIN_WHISTLE", "The dolphin whistle made"},
    {"TT_ACHIEVE_GET_CRYSTAL", "The crystal found"},
    {"TT_ACHIEVE_REMEMBERED_BALTHAZAR", "Balthazar remembered"},
    {"TT_ACHIEVE_REPAIRED_SOURCE", "The spring made clean"},
    {"TT_ACHIEVE_DOLORES_SAVED", "Dolores rescued"},
    {"TT_ACHIEVE_VASCO_DEFEATED", "Vasco defeated"},
};

// Picture files are named in lower case, as the manifest reader gives their paths.
std::string FileName(const std::string& id) {
    std::string name = id;
    for (char& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return name + ".png";
}

std::string AchieveImageLine(const std::string& id, const std::string& file) {
    return "        <Image id=\"" + id + "\" path=\"" + file + "\"/>\n";
}

} // namespace

void AddAchievements(SamplePartFiles& out) {
    // The pop-up, loaded at start-up.
    out.resources += "    <Resources id=\"achieveWnd\">\n"
                     "        <SetDefaults path=\"res/images/achievements/popup\" idprefix=\"IMAGE_\"/>\n";
    out.resources += AchieveImageLine("backBlack", "back_black.png");
    Canvas black(16, 16);
    black.fill({0, 0, 0});
    out.addPicture("res/images/achievements/popup/back_black.png", black);
    for (const AchievePicture& picture : kPopupPictures) {
        const std::string file = FileName(picture.id);
        out.resources += AchieveImageLine(picture.id, file);
        const bool window = std::string(picture.id).rfind("found_achive", 0) == 0;
        // The window is paper: the pop-up's words are dark brown.
        out.addPicture(
            "res/images/achievements/popup/" + file,
            window ? AchieveWords("", picture.width, picture.height, kAchievePaper, kGold, kAchieveInk, "")
                   : AchievePlaceholder(picture.width, picture.height, kAchieveWood, kGold));
    }
    // The font "FONT_GEORGIA18" of the pop-up, the screen and the journal's hand-written notes: with
    // the start-up group, since a pop-up may open in any scene.
    out.resources += "        <SetDefaults path=\"res/fonts\" idprefix=\"FONT_\"/>\n"
                     "        <Font id=\"GEORGIA18\" path=\"dejavu18.xml\"/>\n"
                     "    </Resources>\n";

    // The screen, loaded when it opens.
    out.resources += "    <Resources id=\"achieve\">\n"
                     "        <SetDefaults path=\"res/images/achievements/screen\" idprefix=\"IMAGE_\"/>\n";
    for (const AchievePicture& picture : kScreenPictures) {
        const std::string file = FileName(picture.id);
        out.resources += AchieveImageLine(picture.id, file);
        const bool light = std::string(picture.id).find("_lm2") != std::string::npos;
        // The exit button's pictures carry their words.
        const std::string caption = SampleCaptionOf(picture.id);
        const std::string id = picture.id;
        if (!caption.empty())
            out.addPicture("res/images/achievements/screen/" + file,
                           CaptionedButton(SampleCaptionFont(), picture.width, picture.height, caption));
        else if (light)
            out.addPicture("res/images/achievements/screen/" + file,
                           AchieveGlow(picture.width, picture.height));
        else if (id == "Achivments_windows-gui-text_f") {
            Canvas panel =
                AchieveWords("", picture.width, picture.height, kAchievePaper, kGold, kAchieveInk, "");
            if (!SampleCaptionFont().empty())
                panel.drawText(SampleCaptionFont(), "Achievements", kPanelShownCentre, 26, 26,
                               2 * kPanelShownCentre - 16, kAchieveInk);
            out.addPicture("res/images/achievements/screen/" + file, panel);
        } else if (id == "Achivments_background_f") {
            // At half size: every place's words, faint, at its middle, so that a player sees where
            // to point before anything is earned (the places overlap: no outlines). The small
            // places of the puzzles lie close together and show only their number.
            Canvas ground = AchieveWords("", 640, 384, kDusk, kGold, kGold, "");
            if (!SampleCaptionFont().empty())
                for (const AchievePlace& place : kPlaces) {
                    std::string words = place.words;
                    if (place.hoverWidth < 100) words = words.substr(0, words.find(' '));
                    ground.drawText(SampleCaptionFont(), words, place.hoverX / 2, place.hoverY / 2, 9,
                                    place.hoverWidth / 2, kPlaceEdge);
                }
            out.addPicture("res/images/achievements/screen/" + file, ground);
        } else if (id.rfind("Achivments_vao-patch", 0) == 0) {
            // The patches cover the grass's edges on the painted ground; the placeholder ground has
            // nothing to cover.
            Canvas clear(8, 8);
            clear.fill({0, 0, 0}, 0);
            out.addPicture("res/images/achievements/screen/" + file, clear);
        } else
            out.addPicture(
                "res/images/achievements/screen/" + file,
                AchievePlaceholder(picture.width, picture.height, light ? Rgb{90, 80, 40} : kDusk, kGold));
    }
    for (const AchievePlace& place : kPlaces) {
        const std::string stem = std::string("Achivments_") + place.stem;
        out.resources += AchieveImageLine(stem + "-02_f", FileName(stem + "-02_f"));
        out.resources += AchieveImageLine(stem + "-01_f", FileName(stem + "-01_f"));
        out.addPicture("res/images/achievements/screen/" + FileName(stem + "-02_f"),
                       AchieveWords(SampleCaptionFont(), place.earnedWidth, place.earnedHeight, kMoss, kGold,
                                    kAchievePaper, place.words));
        out.addPicture("res/images/achievements/screen/" + FileName(stem + "-01_f"),
                       AchieveWords(SampleCaptionFont(), place.hoverWidth, place.hoverHeight, kGold,
                                    kAchieveWood, kAchieveInk, place.words));
    }
    out.resources += "    </Resources>\n";

    for (const Text& text : kAchieveTexts)
        out.strings += std::string("    <Text id=\"") + text.id + "\">" + text.text + "</Text>\n";

    // "misc/journal_close_1", the exit's other sound, is the journal's.
    out.sounds.emplace_back("misc/cursor", 1480.0);
}

} // namespace sampledata
