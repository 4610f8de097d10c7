// The part of the sample tree for the search on the underwater plateau's sea floor: the names its
// panel shows, the lines its spots say while their object waits in the panel, the sounds of its
// steps and of the box's tile puzzle, the puzzle's pictures (its backdrop, the box, eight numbered
// tiles and the blank, the close light and the solve spot) and the sea floor's ambient track.
#include "tests/support/SoundFixtures.h"
#include "tools/SampleCaptions.h"
#include "tools/SamplePart.h"

#include <string>

namespace sampledata {

namespace {

Canvas PlateauPicture(int w, int h, Rgb colour, const std::string& caption, int textHeight) {
    Canvas c(w, h);
    c.fill(colour);
    c.frame(2, Rgb{30, 26, 20});
    const std::string& font = SampleCaptionFont();
    if (!font.empty() && !caption.empty())
        c.drawText(font, caption, w / 2, h / 2, textHeight, w - 6, Rgb{20, 20, 20});
    return c;
}

} // namespace

void AddChapter3Plateau(SamplePartFiles& out) {
    // ---- The box's tile puzzle ----
    out.resources += "    <Resources id=\"plateau_box_mg\">\n"
                     "        <SetDefaults path=\"res/images/plateau_box_mg\" idprefix=\"IMAGE_\"/>\n";
    for (int image = 1; image <= 9; ++image)
        out.resources += "        <Image id=\"MgInsideHO_0" + std::to_string(image) + "_f\" path=\"tile" +
                         std::to_string(image) + ".png\"/>\n";
    out.resources += "        <Image id=\"MgInsideHO_back_f\" path=\"box.png\"/>\n"
                     "        <Image id=\"MgInsideHO_close-button-light_lm2\" path=\"close_light.png\"/>\n"
                     "        <Image id=\"CH3-UnderwaterPlateau_buttonclick_f\" path=\"solve_spot.png\"/>\n"
                     "    </Resources>\n";
    // Tile v + 1 shows the number v + 1; the blank (image 9) is drawn clear by the scene.
    for (int image = 1; image <= 9; ++image)
        out.addPicture("res/images/plateau_box_mg/tile" + std::to_string(image) + ".png",
                       PlateauPicture(36, 36, Rgb{200, 170 + image * 8, 120}, std::to_string(image), 24));
    out.addPicture("res/images/plateau_box_mg/box.png", PlateauPicture(348, 342, Rgb{110, 80, 50}, "", 0));
    Canvas light(70, 72);
    light.fillEllipse(0, 0, 70, 72, Rgb{255, 230, 150}, 160);
    out.addPicture("res/images/plateau_box_mg/close_light.png", light);
    out.addPicture("res/images/plateau_box_mg/solve_spot.png",
                   PlateauPicture(72, 44, Rgb{120, 90, 60}, "", 0));

    // ---- Texts ----
    out.strings += R"(    <Text id="CH3-UnderwaterPlateau-HO_TakeTweezers_i">Tweezers</Text>
    <Text id="CH3-UnderwaterPlateau-HO_TakeLamp_i">Lamp</Text>
    <Text id="CH3-UnderwaterPlateau-HO_TakeCorkscrew_i">Corkscrew</Text>
    <Text id="CH3-UnderwaterPlateau-HO_TakeRazor_i">Razor</Text>
    <Text id="CH3-UnderwaterPlateau-HO_TakeKey_i">Key</Text>
    <Text id="CH3-UnderwaterPlateau-HO_TakeSeaHorse_i">Sea horse</Text>
    <Text id="CH3-UnderwaterPlateau-HO_TakePearl_i">Pearl</Text>
    <Text id="CH3-UnderwaterPlateau-HO_TakeScepter_i">Scepter</Text>
    <Text id="CH3-UnderwaterPlateau-HO_TakeShell_i">Shell</Text>
    <Text id="BB_CH3_UNDERWATERPLATEAU_HO_TAKE_LAMP_C">The lamp is stuck in the broken glass. Something fine could pick it out.</Text>
    <Text id="BB_CH3_UNDERWATERPLATEAU_HO_TAKE_CORKSCREW_C">A lamp would light this dark corner.</Text>
    <Text id="BB_CH3_UNDERWATERPLATEAU_HO_OPEN_BOTTLE_C">The bottle is corked tight.</Text>
    <Text id="BB_CH3_UNDERWATERPLATEAU_HO_SAVE_FISH_C">The fish is caught in the net. Something sharp would cut it.</Text>
    <Text id="BB_CH3_UNDERWATERPLATEAU_HO_OPEN_CAGE_C">The cage is locked.</Text>
    <Text id="BB_CH3_UNDERWATERPLATEAU_HO_TAKE_PEARL_C">The sledge is too heavy to move by hand.</Text>
    <Text id="BB_CH3_UNDERWATERPLATEAU_HO_TAKE_SCEPTER_C">The scales want a weight.</Text>
    <Text id="BB_CH3_UNDERWATERPLATEAU_HO_TAKE_SHELL_C">The statue holds nothing in its hand.</Text>
)";

    // ---- Sounds and the ambient track ----
    double hz = 640.0;
    for (const char* sound :
         {"CH3-Underwater-plateau/take_bulb", "CH3-Underwater-plateau/insert_lamp",
          "CH3-Underwater-plateau/cork_bottle", "CH3-Underwater-plateau/turn_paper",
          "CH3-Underwater-plateau/free_fish", "CH3-Underwater-plateau/action_open_box",
          "CH3-Underwater-plateau/seehorse_run", "CH3-Underwater-plateau/insert_pearl",
          "CH3-Underwater-plateau/insert_scepter", "CH3-Underwater-plateau/click_wood_02"}) {
        out.sounds.emplace_back(sound, hz);
        hz += 17.0;
    }
    const int rate = 22050;
    out.files.emplace_back("res/sounds/music/ambients/underwater_amb.ogg",
                           testsupport::encodeOgg(testsupport::sine(rate, 1, rate, 120.0, 4000), 1, rate));
}

} // namespace sampledata
