// The part of the sample tree for the Atlantis device of the bonus chapter: the bubbles and their blue
// glow, the five piece types with the ray directions drawn on them and their glow, the rules text and
// the sounds.
#include "tools/SampleCaptions.h"
#include "tools/SamplePart.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace sampledata {

namespace {

constexpr double kPi = 3.14159265358979323846;

// A round piece of w x h with a bar along each ray direction (dx, dy) of the hexagonal grid: a
// horizontal step points along x, a diagonal one 60 degrees up or down.
Canvas AtlantisPiece(int w, int h, const std::vector<std::pair<int, int>>& directions,
                     const std::string& caption) {
    Canvas c(w, h);
    c.fill({0, 0, 0}, 0);
    c.fillEllipse(0, 0, w, h, Rgb{200, 170, 90}, 255);
    for (const auto& [dx, dy] : directions) {
        const double angle =
            dy == 0 ? (dx > 0 ? 0.0 : kPi) : std::atan2(double(dy) * std::sqrt(3.0), double(dx));
        for (int r = 4; r < w / 2 - 4; ++r) {
            const double x = w / 2.0 + r * std::cos(angle), y = h / 2.0 + r * std::sin(angle);
            c.fillRect(int(x) - 2, int(y) - 2, 5, 5, Rgb{90, 40, 20});
        }
    }
    const std::string font = SampleCaptionFont();
    if (!font.empty()) c.drawText(font, caption, w / 2, h / 2, 18, w - 16, Rgb{20, 20, 20});
    return c;
}

Canvas AtlantisGlow(int w, int h, Rgb colour, int alpha) {
    Canvas c(w, h);
    c.fill({0, 0, 0}, 0);
    c.fillEllipse(0, 0, w, h, colour, alpha);
    return c;
}

} // namespace

void AddBonusAtlantis(SamplePartFiles& out) {
    const std::vector<std::pair<int, int>> rays[5] = {
        {{-1, -1}, {1, 1}, {-1, 0}, {1, 0}, {1, -1}, {-1, 1}},
        {{-1, -1}, {1, 1}},
        {{1, -1}, {-1, 1}},
        {{-1, -1}, {1, 1}, {1, -1}, {-1, 1}},
        {{-1, 0}, {1, 0}},
    };
    const std::string folder = "res/images/ce_atlantis_mg/";
    out.resources += "    <Resources id=\"ce_atlantis_mg\">\n"
                     "        <SetDefaults path=\"res/images/ce_atlantis_mg\" "
                     "idprefix=\"IMAGE_CE-AquapolisCenter-AtlantisMG_\"/>\n"
                     "        <Image id=\"bubble_f\" path=\"bubble.png\"/>\n"
                     "        <Image id=\"svet-bubble-blue-choice-add_a\" path=\"bubble_glow.png\"/>\n"
                     "        <Image id=\"svet-bubble-killer1-add_a\" path=\"killer_glow.png\"/>\n";
    for (int type = 0; type < 5; ++type) {
        const std::string t = std::to_string(type);
        out.resources += "        <Image id=\"bubble-killer" + t + "_a\" path=\"killer" + t + ".png\"/>\n";
        out.addPicture(folder + "killer" + t + ".png", AtlantisPiece(92, 90, rays[type], "type " + t));
    }
    out.resources += "    </Resources>\n";
    Canvas bubble(74, 74);
    bubble.fill({0, 0, 0}, 0);
    bubble.fillEllipse(0, 0, 74, 74, Rgb{150, 200, 230}, 200);
    bubble.fillEllipse(14, 12, 20, 16, Rgb{240, 250, 255}, 230);
    out.addPicture(folder + "bubble.png", bubble);
    out.addPicture(folder + "bubble_glow.png", AtlantisGlow(104, 102, Rgb{60, 140, 255}, 170));
    out.addPicture(folder + "killer_glow.png", AtlantisGlow(162, 160, Rgb{255, 220, 120}, 90));

    out.strings +=
        R"(    <Text id="CE_AquapolisCenter_AtlantisMG">Light every bubble. Drag the three pieces from the top onto the bubbles: a piece lights every bubble along the lines drawn on it. Click a placed piece to take it off. Light all the bubbles of three boards.</Text>
)";

    double hz = 700.0;
    for (const char* name : {"CE-AquapolisCenter/insert_atlant", "CE-AquapolisCenter/take_pop",
                             "CE-AquapolisCenter/insert_pop", "CE-AquapolisCenter/mg_change_task",
                             "CE-AquapolisCenter/close_metal_slide", "CE-AquapolisCenter/open_metal_slide"}) {
        out.sounds.emplace_back(name, hz);
        hz += 30.0;
    }
}

} // namespace sampledata
