// The sample tree's collectibles: the pictures of their pop-up windows (the turtle and money
// counters, the sea inhabitant's reveal window with the twenty inhabitants), loaded at start-up with
// the group "SeaInhabitant" since a collectible may be taken in any scene; the windows' texts; and
// the two sounds of a take.
#include "tools/SampleCaptions.h"
#include "tools/SamplePart.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace sampledata {

void AddCollectibles(SamplePartFiles& out);

namespace {

struct CollectiblePicture {
    const char* id; // without "IMAGE_"
    int width, height;
    const char* caption;
};

const CollectiblePicture kCollectiblePictures[] = {
    {"Turtle_turtle-object-score-window_f", 234, 100, "Turtles"},
    {"GUI-MENU-MenuDolphin_frame_f", 292, 142, "Money"},
    {"Morph_found_object_score_window_f", 390, 248, "Sea inhabitant"},
    {"Morph_blue_marlin_f", 110, 82, "Marlin"},
    {"Morph_zebrosoma_f", 86, 80, "Tang"},
    {"Morph_stingray_f", 152, 110, "Stingray"},
    {"Morph_skalar_f", 72, 108, "Angel"},
    {"Morph_crayfish_f", 118, 76, "Crayfish"},
    {"Morph_flying_fish_f", 98, 72, "Flyer"},
    {"Morph_needle_fish_f", 98, 88, "Needle"},
    {"Morph_lionfish_f", 112, 106, "Lionfish"},
    {"Morph_angler_f", 112, 80, "Angler"},
    {"Morph_moon_fish_f", 84, 106, "Moon"},
    {"Morph_crab_f", 100, 60, "Crab"},
    {"Morph_squid_f", 108, 90, "Squid"},
    {"Morph_mussel_f", 104, 76, "Mussel"},
    {"Morph_nautilus_f", 104, 92, "Nautilus"},
    {"Morph_shrimp_f", 134, 60, "Shrimp"},
    {"Morph_octopus_f", 128, 72, "Octopus"},
    {"Morph_murena_f", 124, 102, "Moray"},
    {"Morph_jellyfish_f", 62, 64, "Jelly"},
    {"Morph_sea_urchin_f", 128, 112, "Urchin"},
    {"Morph_sea_horse_f", 74, 100, "Seahorse"},
};

struct CollectibleText {
    const char* id;
    const char* text;
};

const CollectibleText kCollectibleTexts[] = {
    {"HIDDEN_TURTLES_SYMBOLS_CAPTION", "Turtle symbols"},
    {"HIDDEN_TURTLES_SYMBOLS_TEXT",
     "You found a turtle symbol! Thirty-five of them are hidden in the game. Find them all."},
    {"TT_SEA_INHABITANT_SEA_TUTORIAL_CAPT", "Sea inhabitants"},
    {"TT_SEA_INHABITANT_SEA_TUTORIAL_TEXT",
     "You found a sea inhabitant! Twenty live hidden in the game; the album of the main menu keeps "
     "those you find."},
    {"TT_MONEY_TUTORIAL_CAPT", "Money shells"},
    {"TT_MONEY_TUTORIAL_TEXT",
     "You found a money shell! Spend the money in the aquarium and the dolphin pool of the main menu."},
    {"TT_SEA_INHABITANT_SEA_CONGRATULATIONWND_CONGRATULATION", "Congratulations!"},
    {"TT_SEA_INHABITANT_SEA_CONGRATULATIONWND_YOU_GOT_ACHIEVE", "You found:"},
    {"TT_SEA_INHABITANT_BLUE_MARLIN", "Blue marlin"},
    {"TT_SEA_INHABITANT_ZEBROSOMA", "Yellow tang"},
    {"TT_SEA_INHABITANT_STINGRAY", "Stingray"},
    {"TT_SEA_INHABITANT_SKALAR", "Angelfish"},
    {"TT_SEA_INHABITANT_CRAYFISH", "Crayfish"},
    {"TT_SEA_INHABITANTLYINGISH", "Flying fish"},
    {"TT_SEA_INHABITANT_NEEDLEISH", "Needlefish"},
    {"TT_SEA_INHABITANT_LIONFISH", "Lionfish"},
    {"TT_SEA_INHABITANT_ANGLER", "Anglerfish"},
    {"TT_SEA_INHABITANT_MOONISH", "Moonfish"},
    {"TT_SEA_INHABITANT_CRAB", "Crab"},
    {"TT_SEA_INHABITANT_SQUID", "Squid"},
    {"TT_SEA_INHABITANT_MUSSEL", "Mussel"},
    {"TT_SEA_INHABITANT_NAUTILUS", "Nautilus"},
    {"TT_SEA_INHABITANT_SHRIMP", "Shrimp"},
    {"TT_SEA_INHABITANT_OCTOPUS", "Octopus"},
    {"TT_SEA_INHABITANT_MURENA", "Moray eel"},
    {"TT_SEA_INHABITANT_JELLYFISH", "Jellyfish"},
    {"TT_SEA_INHABITANT_SEA_URCHIN", "Sea urchin"},
    {"TT_SEA_INHABITANT_SEA_HORSE", "Seahorse"},
};

// The money frame stands at the top right of the screen, its centre at design column 1131 and its
// count at 1100; a window 1024 wide shows the design columns up to 1152. Its word sits above the
// count, inside the shown part, and the plate is dark so that the light count reads on it.
constexpr const char* kMoneyFrame = "GUI-MENU-MenuDolphin_frame_f";
constexpr float kMoneyFrameLeft = 1131.0f - 292.0f / 2.0f;
constexpr float kMoneyCountX = 1100.0f, kShownRight = 1152.0f;

Canvas MoneyFrame(const std::string& font, int width, int height, const std::string& caption) {
    Canvas c(width, height);
    c.fill(kCaptionEdge);
    c.fillRect(6, 6, width - 12, height - 12, kShapeFace);
    const int wordX = int(kMoneyCountX - kMoneyFrameLeft);
    const int shownWidth = int(kShownRight - kMoneyFrameLeft);
    const int room = 2 * std::min(wordX, shownWidth - wordX) - 12;
    if (!font.empty()) c.drawText(font, caption, wordX, height / 5 + 4, height / 5, room, kShapeEdge);
    return c;
}

// The turtle symbols' counter: the game writes the count ("12/35") centred on design column 304 of a
// frame centred on 242, that is on column 179 of the picture, so the word keeps left of the count's
// widest extent.
constexpr const char* kTurtleFrame = "Turtle_turtle-object-score-window_f";
constexpr int kTurtleCountLeft = 304 - 242 + 234 / 2 - 32;

// The sea inhabitant's window: its two lines and the inhabitant's name are written across the upper
// middle of the frame and the inhabitant's picture stands at its left, so the word keeps to a small
// strip at the bottom right, inside the part of the frame a 4:3 window shows (the frame reaches 10
// columns past it).
constexpr const char* kRevealFrame = "Morph_found_object_score_window_f";
constexpr int kRevealWordLeft = 250, kRevealWordRight = 360, kRevealWordTop = 204, kRevealWordBottom = 232;

Canvas PlateWithWordAt(const std::string& font, int width, int height, const std::string& caption, int left,
                       int top, int right, int bottom) {
    Canvas c(width, height);
    const int edge = std::max(1, std::min(width, height) / 12);
    c.fill(kCaptionEdge);
    c.fillRect(edge, edge, width - 2 * edge, height - 2 * edge, kCaptionFace);
    if (!font.empty())
        c.drawText(font, caption, (left + right) / 2, (top + bottom) / 2, bottom - top, right - left,
                   kCaptionInk);
    return c;
}

Canvas PictureOf(const std::string& font, const CollectiblePicture& picture) {
    const std::string id = picture.id;
    if (id == kMoneyFrame) return MoneyFrame(font, picture.width, picture.height, picture.caption);
    if (id == kTurtleFrame)
        return PlateWithWordAt(font, picture.width, picture.height, picture.caption, 14, 30,
                               kTurtleCountLeft - 8, picture.height - 30);
    if (id == kRevealFrame)
        return PlateWithWordAt(font, picture.width, picture.height, picture.caption, kRevealWordLeft,
                               kRevealWordTop, kRevealWordRight, kRevealWordBottom);
    return CaptionedButton(font, picture.width, picture.height, picture.caption);
}

// Picture files are named in lower case, as the manifest reader gives their paths.
std::string CollectibleFileName(const std::string& id) {
    std::string name = id;
    for (char& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return name + ".png";
}

} // namespace

void AddCollectibles(SamplePartFiles& out) {
    out.resources += "    <Resources id=\"SeaInhabitant\">\n"
                     "        <SetDefaults path=\"res/images/collectibles\" idprefix=\"IMAGE_\"/>\n";
    const std::string& font = SampleCaptionFont();
    for (const CollectiblePicture& picture : kCollectiblePictures) {
        const std::string file = CollectibleFileName(picture.id);
        out.resources += "        <Image id=\"" + std::string(picture.id) + "\" path=\"" + file + "\"/>\n";
        out.addPicture("res/images/collectibles/" + file, PictureOf(font, picture));
    }
    out.resources += "    </Resources>\n";
    for (const CollectibleText& text : kCollectibleTexts)
        out.strings += "    <Text id=\"" + std::string(text.id) + "\">" + text.text + "</Text>\n";
    out.sounds.emplace_back("misc/Bonus/get_creature", 988.0);
    out.sounds.emplace_back("misc/Bonus/get_rakushka", 1319.0);
}

} // namespace sampledata
