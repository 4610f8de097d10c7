// The part of the sample tree for the portable radio in the cleft: the pictures its code sets by
// name (the stones, the claw's tongs and rod in three colours, the step icons and their cross, the
// buttons and their lights), its rules text and lines, and its two sounds. The underwater ambience
// is the plateau's (SampleChapter3Plateau.cpp).
#include "tools/SampleCaptions.h"
#include "tools/SamplePart.h"

#include <string>
#include <utility>
#include <vector>

namespace sampledata {

namespace {

// Describes placeholder pictures as data, draws them, and registers them in a resource list.
// RadioPictures builds the descriptions, partly by combining names with colours and states; the
// entry point walks them, writing for each a resource line and a picture that RadioCanvas paints.
// The picture's name ties these together, since it serves as id, as path and as file name. Texts
// and two sounds are added afterwards.
struct RadioPicture {
    std::string name; // after "IMAGE_CE-Cleft-PortableRadioMG_"
    int width, height;
    Rgb colour;
    // Only painted onto the picture and not written into the markup, which is why an arrow such as
    // a less-than sign is harmless here.
    std::string caption;
    // Chooses an ellipse filling the whole size instead of a rectangle.
    bool round;
};

Canvas RadioCanvas(const RadioPicture& p) {
    Canvas c(p.width, p.height);
    // Alpha 0 makes the background transparent, so the corners around an ellipse stay clear.
    c.fill({0, 0, 0}, 0);
    if (p.round)
        c.fillEllipse(0, 0, p.width, p.height, p.colour, 230);
    else
        c.fillRect(0, 0, p.width, p.height, p.colour, 230);
    const std::string font = SampleCaptionFont();
    // Without a caption font the picture is still made, just unlabelled. The text is placed at the
    // centre with a limit 4 less than the width, so 50 for a 54 wide icon.
    if (!font.empty())
        c.drawText(font, p.caption, p.width / 2, p.height / 2, 14, p.width - 4, Rgb{20, 20, 20});
    return c;
}

// Yields 37 pictures: 16 listed outright, 9 for the tongs in three colours, and 12 for six buttons
// in two states.
std::vector<RadioPicture> RadioPictures() {
    std::vector<RadioPicture> pictures = {
        {"01-stone_f", 270, 142, {150, 140, 120}, "stone 1", true},
        {"02-stone-01_f", 278, 148, {140, 130, 115}, "stone 2", true},
        {"03-stone-02_f", 216, 208, {130, 125, 110}, "stone 3", true},
        {"04-stone-02_f", 214, 216, {145, 135, 120}, "stone 4", true},
        {"05-stone-03_f", 272, 212, {135, 128, 112}, "stone 5", true},
        {"06-stone-03-04_f", 290, 176, {150, 138, 118}, "stone 6", true},
        {"07-stone-06_f", 258, 132, {138, 130, 116}, "stone 7", true},
        {"08-stone-05_f", 258, 200, {142, 134, 120}, "stone 8", true},
        {"09-stone-08_f", 142, 148, {128, 122, 110}, "stone 9", true},
        {"10-stone-09_f", 232, 78, {148, 140, 124}, "stone 10", true},
        {"11-stone-06-08_f", 128, 72, {132, 126, 114}, "stone 11", true},
        {"left-icon_f", 54, 54, {120, 200, 230}, "<", false},
        {"right-icon_f", 54, 54, {120, 200, 230}, ">", false},
        {"bottom-icon_f", 54, 54, {120, 200, 230}, "v", false},
        {"tongs-icon_f", 54, 54, {230, 200, 120}, "grab", false},
        {"not-right-symbol_f", 78, 78, {220, 40, 40}, "X", true},
    };
    const std::pair<const char*, Rgb> colours[] = {
        {"black", {40, 40, 40}}, {"red", {210, 50, 40}}, {"orange", {240, 150, 40}}};
    for (const auto& [colour, rgb] : colours) {
        // A std::string is needed here, as a literal and a plain C string cannot be added.
        const std::string c = colour;
        pictures.push_back({"tongs-left-" + c + "_f", 36, 42, rgb, "L", false});
        pictures.push_back({"tongs-right-" + c + "_f", 36, 42, rgb, "R", false});
        pictures.push_back({"tongs-center-" + c + "_f", 30, 424, rgb, "", false});
    }
    for (const char* button : {"left", "right", "bottom", "tongs", "start", "backspace"}) {
        const std::string b = button;
        pictures.push_back({b + "-button-normal_f", 90, 60, {90, 110, 130}, b, false});
        pictures.push_back({b + "-button-light_f", 90, 60, {170, 210, 240}, b, false});
    }
    return pictures;
}

} // namespace

void AddBonusRadio(SamplePartFiles& out) {
    // The default path must name the folder the pictures are added to below, since each resource
    // line gives only a file name. The element stays open until the loop is done.
    out.resources += "    <Resources id=\"ce_cleft_portable_radio_mg\">\n"
                     "        <SetDefaults path=\"res/images/ce_cleft_portable_radio_mg\" "
                     "idprefix=\"IMAGE_CE-Cleft-PortableRadioMG_\"/>\n";
    // The temporary list lives until the loop ends, so the references into it stay valid.
    for (const RadioPicture& p : RadioPictures()) {
        out.resources += "        <Image id=\"" + p.name + "\" path=\"" + p.name + ".png\"/>\n";
        out.addPicture("res/images/ce_cleft_portable_radio_mg/" + p.name + ".png", RadioCanvas(p));
    }
    out.resources += "    </Resources>\n";

    // In a raw string the quotes need no escapes and line breaks count, so the closing delimiter
    // on its own line ends the last entry with a newline.
    out.strings +=
        R"(    <Text id="CE_CLEFT_PORTABLERADIOMG">Program the claw to lift every stone off the radio. Add up to eight steps (left, right, down), end with the grab, and press start. The claw moves only through empty cells, and a stone lifts only when no stone lies over it.</Text>
    <Text id="CE_CLEFT_PORTABLERADIOMG_MAXIMUM_ACTIONS_IN PANEL">The program has no room for another step.</Text>
    <Text id="CE_CLEFT_PORTABLERADIOMG_THE_KEY_ACTION_IS_ALREADY_USED">The grab ends the program. Nothing can come after it.</Text>
    <Text id="CE_CLEFT_PORTABLERADIOMG_THE_STONE_IS_BLOCKED">Another stone is lying on this one.</Text>
)";
    out.sounds.emplace_back("CE-Cleft/click_digital_uw", 980.0);
    out.sounds.emplace_back("CE-Cleft/underwater_lift", 330.0);
}

} // namespace sampledata
