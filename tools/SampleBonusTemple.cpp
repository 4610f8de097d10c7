// The part of the sample tree for the temple ruins' light-beam puzzle and the temple cage's search:
// the beam's two flickering frames and the blue button the puzzle makes in code, the puzzle's rules
// and the lines of its lock, the lines of the cage's click areas, and the sounds of both. Their
// scenes are the description bonus-temple.txt.
#include "tools/SamplePart.h"

#include <string>

namespace sampledata {

namespace {

// A beam frame: a long band of light, brighter along its middle; `phase` shifts its ripples.
Canvas TempleBeamFrame(int phase) {
    Canvas c(1057, 32);
    c.fill(Rgb{0, 0, 0}, 0);
    for (int x = 0; x < c.width(); ++x) {
        const bool bright = ((x / 24) + phase) % 2 == 0;
        for (int y = 6; y < 26; ++y) {
            const int edge = y < 16 ? y - 6 : 25 - y;
            c.put(x, y, bright ? Rgb{150, 230, 255} : Rgb{90, 180, 240}, 60 + edge * 19);
        }
    }
    return c;
}

} // namespace

void AddBonusTemple(SamplePartFiles& out) {
    out.resources += "    <Resources id=\"bonus_temple\">\n"
                     "        <SetDefaults path=\"res/images/bonus_temple\" idprefix=\"IMAGE_\"/>\n"
                     "        <Image id=\"CE-TempleRuins_wave0\" path=\"wave0.png\"/>\n"
                     "        <Image id=\"CE-TempleRuins_wave1\" path=\"wave1.png\"/>\n"
                     "        <Image id=\"CE-TempleRuins_blue-button_f\" path=\"blue_button.png\"/>\n"
                     "    </Resources>\n";
    out.addPicture("res/images/bonus_temple/wave0.png", TempleBeamFrame(0));
    out.addPicture("res/images/bonus_temple/wave1.png", TempleBeamFrame(1));
    Canvas button(68, 66);
    button.fill(Rgb{0, 0, 0}, 0);
    button.fillEllipse(2, 2, 64, 62, Rgb{40, 90, 200});
    button.fillEllipse(16, 14, 36, 34, Rgb{120, 180, 255});
    out.addPicture("res/images/bonus_temple/blue_button.png", button);

    out.strings +=
        "    <Text id=\"CE_TEMPLE_RUINS_MG_HINT\">Drag the blue buttons. The beams between them must "
        "touch all eight round targets at once.</Text>\n"
        "    <Text id=\"CE_TEMPLE_RUINS_NEED_INS_PARTS\">The crown is missing its parts.</Text>\n"
        "    <Text id=\"CE_TEMPLE_RUINS_NEED_BLUEPRINT\">The parts are turned every which way. A plan of "
        "the crown would help.</Text>\n"
        "    <Text id=\"CE_TEMPLE_RUINS_BEFORE_INS_PARTS\">The plan shows a crown, but its parts are not "
        "here yet.</Text>\n"
        "    <Text id=\"BB_CE_TempleRuins_Cage_HO_BALL_CATCHER\">The ball is flat. Something could pump "
        "air into it.</Text>\n"
        "    <Text id=\"BB_CE_TempleRuins_Cage_HO_BELL_CATCHER\">The bell has lost its clapper.</Text>\n"
        "    <Text id=\"BB_CE_TempleRuins_Cage_HO_CRAB_CATCHER\">The crab will not let go of the "
        "diamond.</Text>\n";

    double hz = 610.0;
    for (const char* name : {"CE-TempleRuins/magic_loop_02", "CE-TempleRuins/win_mg_magic",
                             "CE-TempleRuins/insert_crown_details", "CE-TempleRuins/action_paper_2",
                             "CE-TempleRuins/crown_mg_turn", "CE-TempleRuins/bell_uw",
                             "CE-TempleRuins/insert_hose", "CE-TempleRuins/click_crab_2"}) {
        out.sounds.emplace_back(name, hz);
        hz += 25.0;
    }
}

} // namespace sampledata
