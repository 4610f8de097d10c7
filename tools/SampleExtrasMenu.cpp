// The sample tree's part for the extras menu the main menu opens and two of its screens: the
// resource group "ce-main" with the menu's pictures (its buttons carry their words), the algae and
// fishes that sway over it, its bubbles, the mini-game replay list with the nine games' places
// drawn into its background, the concept-art viewer with eight numbered pictures, the exit buttons,
// and the texts of the lock message and of the games' names.
#include "tools/SampleCaptions.h"
#include "tools/SamplePart.h"
#include "tools/SampleVertexAnimations.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace sampledata {

namespace {

constexpr Rgb kExtrasDeepSea{14, 40, 70};
constexpr Rgb kExtrasPlate{70, 50, 30};
constexpr Rgb kExtrasGold{240, 210, 120};
constexpr Rgb kExtrasGlass{180, 220, 240};
constexpr Rgb kExtrasLight{200, 220, 160};

enum class ExtrasKind {
    Button,
    PushedButton,
    Glow,
    Ground,
    Plate,
    Glass,
    Lock,
    GamesGround,
    ConceptGround,
    Concept,
    LeftArrow,
    RightArrow
};

// The concept-art arrows stand at the screen's edges: a window 1024 wide shows only design columns
// 128 to 1152, so each arrow's plate keeps to the part of its picture inside them (the left arrow's
// right 78 of its 102 columns, the right arrow's left 72 of its 114). The left arrow steps on to
// the next picture, the right one back to the previous: their words say so.
constexpr int kLeftArrowHidden = 24;
constexpr int kRightArrowShown = 72;

struct ExtrasPicture {
    const char* id; // without "IMAGE_"
    int width, height;
    ExtrasKind kind;
    const char* words; // a button's caption, a ground's title
};

const ExtrasPicture kExtrasPictures[] = {
    // the extras menu
    {"CeMenu_background_f", 1280, 768, ExtrasKind::Ground, "Extras"},
    {"CeMenu_luchi-2_sma", 1280, 768, ExtrasKind::Glow, ""},
    {"CeMenu_luchi-1_sma", 1280, 768, ExtrasKind::Glow, ""},
    {"CeMenu_plajka_f", 1056, 726, ExtrasKind::Plate, ""},
    {"CeMenu_lamp_lm2", 144, 140, ExtrasKind::Glow, ""},
    {"CeMenu_play-base_f", 134, 42, ExtrasKind::Button, "Play"},
    {"CeMenu_play-not-push_lm2", 168, 82, ExtrasKind::Glow, ""},
    {"CeMenu_wallpaperes-base_f", 246, 38, ExtrasKind::Button, "Wallpapers"},
    {"CeMenu_wallpaperes-push_lm2", 264, 56, ExtrasKind::Glow, ""},
    {"CeMenu_music-base_f", 136, 36, ExtrasKind::Button, "Music"},
    {"CeMenu_music-push_lm2", 152, 54, ExtrasKind::Glow, ""},
    {"CeMenu_conceptart-base_f", 284, 36, ExtrasKind::Button, "Concept art"},
    {"CeMenu_conceptart-push_lm2", 302, 54, ExtrasKind::Glow, ""},
    {"CeMenu_minigame-base_f", 248, 36, ExtrasKind::Button, "Mini-games"},
    {"CeMenu_minigame-push_lm2", 266, 54, ExtrasKind::Glow, ""},
    {"CeMenu_video-base_f", 134, 34, ExtrasKind::Button, "Video"},
    {"CeMenu_video-push_lm2", 154, 52, ExtrasKind::Glow, ""},
    {"CeMenu_exit-base_f", 94, 34, ExtrasKind::Button, "Exit"},
    {"CeMenu_exit-push_lm2", 112, 52, ExtrasKind::Glow, ""},
    // the exit of the screens
    {"CE-GUI-Menu-Wallpapers_cancel-normal_f", 230, 46, ExtrasKind::Button, "Back"},
    {"CE-GUI-Menu-Wallpapers_cancel-pushed_f", 230, 46, ExtrasKind::PushedButton, "Back"},
    // the mini-game replay list
    {"CE-GUI-Menu-MiniGames_background_f", 1280, 768, ExtrasKind::GamesGround, "Mini-games"},
    {"CE-GUI-Menu-MiniGames_cancel-pushed_f", 230, 46, ExtrasKind::PushedButton, "Back"},
    {"CE-GUI-Menu-MiniGames_active_lm2", 162, 114, ExtrasKind::Glow, ""},
    {"CE-GUI-Menu-MiniGames_lock_f", 136, 88, ExtrasKind::Lock, "Locked"},
    {"CE-GUI-Menu-MiniGames_glass-patch_f", 742, 518, ExtrasKind::Glass, ""},
    // the concept art
    {"CE-GUI-Menu-Concept_background_f", 1280, 768, ExtrasKind::ConceptGround, "Concept art"},
    {"CE-GUI-Menu-Concept_left-normal_f", 102, 162, ExtrasKind::LeftArrow, "Next"},
    {"CE-GUI-Menu-Concept_right-normal_f", 114, 166, ExtrasKind::RightArrow, "Previous"},
    {"CE-GUI-Menu-Concept_glass-patch_f", 742, 518, ExtrasKind::Glass, ""},
    {"CE-GUI-Menu-Concept_left-hover_lm2", 222, 226, ExtrasKind::Glow, ""},
    {"CE-GUI-Menu-Concept_right-hover_lm2", 214, 164, ExtrasKind::Glow, ""},
};

// The nine games' places on the replay list (centre and size in design pixels), in button order.
struct ExtrasGamePlace {
    int x, y, width, height;
};
const ExtrasGamePlace kExtrasGamePlaces[] = {
    {463, 225, 162, 114}, {649, 225, 162, 114}, {835, 228, 162, 112},
    {461, 368, 162, 112}, {648, 368, 162, 112}, {834, 367, 162, 112},
    {462, 511, 162, 112}, {648, 507, 162, 114}, {834, 507, 162, 112}};

const std::pair<const char*, const char*> kExtrasTexts[] = {
    {"EXTRA_OPEN_CAPTION", "Locked"},
    {"EXTRA_OPEN_TEXT", "Finish the main game to open this part of the extras."},
    {"CE_MG_TEXT_CH1_CITY_EMBANKMENT_JUKE_BOX_MG", "Juke-box"},
    {"CE_MG_TEXT_CH1_CITY_OUTSCIRTS_MERMAID_MG", "Mermaid"},
    {"CE_MG_TEXT_CH2_ELEVATOR_MG", "Elevator"},
    {"CE_MG_TEXT_CH2_FORCESOF_NATURE_MG", "Forces of nature"},
    {"CE_MG_TEXT_CH3_AQUAPOLIS_ENTRANCE_MG", "Aquapolis gate"},
    {"CE_MG_TEXT_CH3_AQUAPOLIS_CENTER_MG_TABLETS", "Tablets"},
    {"CE_MG_TEXT_CH1_VASKOROOM_MG_BILLIARDS", "Billiards"},
    {"CE_MG_TEXT_CE_AQUAPOLISCENTER_ATLANTIS_MG", "Atlantis"},
    {"CE_MG_TEXT_CE_CLEFT_PORTABLE_RADIOMG", "Radio"},
};

// The bubbles rising over the extras menu.
const char* const kExtrasBubbles = R"(# ce-extra/BubblesCEMenu (sample)
ptc 1
emitter BubblesCEMenu
  loop 1
  position 640 760
  rate 14
  life 5000 1500
  speed 60 20
  direction -90 10
  size 10 6
  shape rect 1100 20
  alpha 0 0
  alpha 0.2 150
  alpha 1 0
  texture puff.png 32 32
end
)";

// A soft glow, brightest in the middle, at most 256 pixels across (it is stretched on the screen).
Canvas ExtrasGlow(int width, int height, Rgb colour) {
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
            if (d < 1.0) c.put(x, y, colour, int(150 * (1.0 - d)));
        }
    return c;
}

// A screen's ground at half its size, with its title at the top.
Canvas ExtrasGround(const std::string& ttf, const std::string& title) {
    Canvas c(640, 384);
    c.fill(kExtrasDeepSea);
    for (int y = 0; y < 384; y += 24)
        c.fillRect(0, y, 640, 2, {24, 60, 96});
    c.frame(4, kExtrasGold);
    if (!ttf.empty()) c.drawText(ttf, title, 320, 24, 28, 600, kExtrasGold);
    return c;
}

Canvas ExtrasPictureCanvas(const std::string& ttf, const ExtrasPicture& p) {
    switch (p.kind) {
    case ExtrasKind::Button:
        return CaptionedButton(ttf, p.width * 2, p.height * 2, p.words);
    case ExtrasKind::PushedButton:
        return CaptionedButton(ttf, p.width * 2, p.height * 2, p.words, {214, 190, 140});
    case ExtrasKind::Glow:
        return ExtrasGlow(p.width, p.height, kExtrasLight);
    case ExtrasKind::Ground:
        return ExtrasGround(ttf, p.words);
    case ExtrasKind::GamesGround: {
        // The games' pictures are part of the ground: a framed place for each.
        Canvas c = ExtrasGround(ttf, p.words);
        for (const ExtrasGamePlace& g : kExtrasGamePlaces) {
            const int w = g.width / 2 - 8, h = g.height / 2 - 8;
            c.fillRect(g.x / 2 - w / 2, g.y / 2 - h / 2, w, h, {40, 90, 120});
            c.fillRect(g.x / 2 - w / 2 + 3, g.y / 2 - h / 2 + 3, w - 6, h - 6, {70, 130, 150});
        }
        return c;
    }
    case ExtrasKind::ConceptGround:
        return ExtrasGround(ttf, p.words);
    case ExtrasKind::Plate: {
        Canvas c(264, 182);
        c.fill(kExtrasPlate, 200);
        c.frame(4, kExtrasGold);
        return c;
    }
    case ExtrasKind::Glass: {
        Canvas c(186, 130);
        c.fill(kExtrasGlass, 30);
        c.frame(3, kExtrasGold);
        return c;
    }
    case ExtrasKind::Lock:
        return CaptionedButton(ttf, p.width * 2, p.height * 2, p.words, {150, 150, 150});
    case ExtrasKind::LeftArrow:
    case ExtrasKind::RightArrow: {
        const bool left = p.kind == ExtrasKind::LeftArrow;
        const int x = left ? kLeftArrowHidden : 0, w = left ? p.width - kLeftArrowHidden : kRightArrowShown;
        Canvas c(p.width, p.height);
        c.fill({0, 0, 0}, 0);
        c.fillRect(x, 0, w, p.height, kCaptionEdge);
        c.fillRect(x + 5, 5, w - 10, p.height - 10, kCaptionFace);
        if (!ttf.empty()) {
            c.drawText(ttf, left ? "<" : ">", x + w / 2, p.height / 2 - 14, 64, w - 12, kCaptionInk);
            c.drawText(ttf, p.words, x + w / 2, p.height / 2 + 42, 16, w - 10, kCaptionInk);
        }
        return c;
    }
    case ExtrasKind::Concept:
        break;
    }
    return Canvas(8, 8);
}

// One numbered concept-art picture at half its size.
Canvas ExtrasConceptPicture(const std::string& ttf, int number) {
    Canvas c(371, 266);
    const Rgb tones[] = {{90, 60, 40},   {40, 80, 110}, {60, 100, 60}, {110, 70, 100},
                         {120, 100, 50}, {50, 60, 100}, {100, 50, 50}, {60, 100, 110}};
    c.fill(tones[(number - 1) % 8]);
    c.fillEllipse(60, 60, 250, 150, {200, 190, 160});
    if (!ttf.empty())
        c.drawText(ttf, "Concept art " + std::to_string(number), 185, 133, 36, 340, {30, 20, 10});
    return c;
}

std::string ExtrasFileName(const std::string& id) {
    std::string file = id;
    std::transform(file.begin(), file.end(), file.begin(),
                   [](unsigned char ch) { return char(std::tolower(ch)); });
    return file + ".png";
}

} // namespace

void AddExtrasMenu(SamplePartFiles& out) {
    const std::string& ttf = SampleCaptionFont();
    const std::string folder = "res/images/ce-main/";
    out.resources += "    <Resources id=\"ce-main\">\n"
                     "        <SetDefaults path=\"res/images/ce-main\" idprefix=\"IMAGE_\"/>\n";
    for (const ExtrasPicture& p : kExtrasPictures) {
        out.resources +=
            std::string("        <Image id=\"") + p.id + "\" path=\"" + ExtrasFileName(p.id) + "\"/>\n";
        out.addPicture(folder + ExtrasFileName(p.id), ExtrasPictureCanvas(ttf, p));
    }
    for (int i = 1; i <= 8; ++i) {
        const std::string id = "CE-GUI-Menu-Concept_cocept" + std::to_string(i) + "_f";
        out.resources += "        <Image id=\"" + id + "\" path=\"" + ExtrasFileName(id) + "\"/>\n";
        out.addPicture(folder + ExtrasFileName(id), ExtrasConceptPicture(ttf, i));
    }
    out.resources += "    </Resources>\n";

    for (const auto& [key, text] : kExtrasTexts)
        out.strings += std::string("<Text id=\"") + key + "\">" + text + "</Text>\n";

    out.files.emplace_back("res/particles/ce-extra/BubblesCEMenu.ptc", kExtrasBubbles);

    // The algae sway at the bottom, the fishes swim across the middle.
    const std::string vaoFolder = "res/vertexanimation/CE-MENU/";
    struct Vao {
        const char* name;
        const char* shape;
        float x, y;
        Rgb fill, mark;
    } const vaos[] = {{"AlgaeCEMenu", "flag", 200, 680, {40, 120, 60}, {90, 170, 90}},
                      {"FishesCEMenu", "turtle", 1040, 300, {220, 140, 40}, {250, 210, 120}}};
    for (const Vao& v : vaos) {
        VaoFile file = SampleVertexAnimations::animation(v.shape);
        file.texture = std::string(v.name) + ".png";
        file.centreX = v.x;
        file.centreY = v.y;
        out.files.emplace_back(vaoFolder + v.name + ".vao", file.bytes());
        Canvas texture(128, 64);
        texture.fill({0, 0, 0}, 0);
        texture.fillEllipse(0, 0, 128, 64, v.fill);
        texture.fillEllipse(32, 16, 64, 32, v.mark);
        out.addPicture(vaoFolder + "textures/" + file.texture, texture);
    }
}

} // namespace sampledata
