// The part of the sample tree for the crystal cave's tile box and the shore's star panel: the tile
// pictures of the twelve kinds, the panel's digits and star light, the rules texts, the answers and
// the sounds of both games.
#include "tools/SampleCaptions.h"
#include "tools/SamplePart.h"

#include <string>

namespace sampledata {

namespace {

// A picture of w x h in `colour`, framed, with `caption` across it.
Canvas CaptionedPicture(int w, int h, Rgb colour, const std::string& caption, int textHeight) {
    Canvas c(w, h);
    c.fill(colour);
    c.frame(2, Rgb{40, 36, 30});
    const std::string& font = SampleCaptionFont();
    if (!font.empty()) c.drawText(font, caption, w / 2, h / 2, textHeight, w - 6, Rgb{20, 20, 20});
    return c;
}

} // namespace

void AddChapter2TileAndStarGames(SamplePartFiles& out) {
    // ---- The tiles: one picture a kind ----
    out.resources += "    <Resources id=\"forces_of_nature_mg\">\n"
                     "        <SetDefaults path=\"res/images/forces_of_nature_mg\" "
                     "idprefix=\"IMAGE_CH2-CrimsonFlowerMG_game-fishk-\"/>\n";
    for (int kind = 1; kind <= 12; ++kind)
        out.resources += "        <Image id=\"" + std::to_string(kind) + "_f\" path=\"kind" +
                         std::to_string(kind) + ".png\"/>\n";
    out.resources += "    </Resources>\n";
    for (int kind = 1; kind <= 12; ++kind) {
        const Rgb colour{90 + (kind * 53) % 160, 90 + (kind * 97) % 160, 90 + (kind * 31) % 160};
        out.addPicture("res/images/forces_of_nature_mg/kind" + std::to_string(kind) + ".png",
                       CaptionedPicture(60, 88, colour, std::to_string(kind), 30));
    }

    // ---- The star panel: digits and the star light ----
    out.resources += "    <Resources id=\"razor_mg\">\n"
                     "        <SetDefaults path=\"res/images/razor_mg\" idprefix=\"IMAGE_CH2-RazorMG_\"/>\n";
    for (int digit = 0; digit <= 9; ++digit)
        out.resources += "        <Image id=\"number-" + std::to_string(digit) + "_f\" path=\"digit" +
                         std::to_string(digit) + ".png\"/>\n";
    out.resources += "        <Image id=\"light-star-final_lm2\" path=\"star_light.png\"/>\n"
                     "    </Resources>\n";
    for (int digit = 0; digit <= 9; ++digit)
        out.addPicture("res/images/razor_mg/digit" + std::to_string(digit) + ".png",
                       CaptionedPicture(24, 34, Rgb{240, 240, 230}, std::to_string(digit), 26));
    Canvas light(88, 456);
    light.fillEllipse(0, 0, 88, 456, Rgb{255, 240, 160}, 120);
    out.addPicture("res/images/razor_mg/star_light.png", light);

    out.strings +=
        R"(    <Text id="CH2_ForcesofNatureMG_DESCRIPTION">Take the tiles off in pairs of the same kind. A tile can be taken when nothing lies on it and its left or right side is free.</Text>
    <Text id="TT_CH2_RazorMG_TEXT">Move the stars with their buttons until the display shows 9. Some buttons move other stars too.</Text>
    <Text id="BB_CH2_RazorMG_TAKE_HORSESHOE">The horseshoe is in the way. I should take it first.</Text>
    <Text id="BB_CH2_RazorMG_WHATS_WRONG?">The wires are still live. I need to cut them.</Text>
    <Text id="BB_CH2_RazorMG_WHATS_WRONG2?">Ouch! It is electrified. I need something to protect my hands.</Text>
)";

    double hz = 820.0;
    for (const char* name :
         {"CH2-CrystalCave/insert_metal_hard", "CH2-CrystalCave/open_mg_majong",
          "CH2-CrystalCave/plastic_select_click", "CH2-CrystalCave/plastic_remove_click",
          "CH2-CrystalCave/open_wood", "CH2-Shore/electricity_loop", "CH2-Shore/take_horseshoe",
          "CH2-Shore/cut_wires", "CH2-Shore/click_electricity_2", "CH2-Shore/metal_button_game"}) {
        out.sounds.emplace_back(name, hz);
        hz += 20.0;
    }
}

} // namespace sampledata
