// Chapter 2's crimson flower and whistle carving games: the flower's root line, the two games'
// texts and the sounds they play. The whistle's tool animations are the tree's step animations
// ("steps-N"), whose markers raise one event per step. Their boards are the scene descriptions
// chapter2-flower.txt and chapter2-whistle.txt.
#include "tools/SamplePart.h"

#include <string>

namespace sampledata {

void AddFlowerAndWhistle(SamplePartFiles& out) {
    out.resources += "    <Resources id=\"crimsonflower\">\n"
                     "        <SetDefaults path=\"res/images/crimsonflower\" idprefix=\"IMAGE_\"/>\n"
                     "        <Image id=\"CH2-CrimsonFlowerMG_root-line_f\" path=\"root_line.png\"/>\n"
                     "    </Resources>\n";
    // The line is stretched and turned by the game; a thin brown band with a light edge.
    Canvas line(1270, 10);
    line.fill(Rgb{120, 80, 40});
    line.fillRect(0, 0, 1270, 2, Rgb{200, 170, 120});
    out.addPicture("res/images/crimsonflower/root_line.png", line);

    out.strings +=
        "    <Text id=\"CH2_CRIMSON_FLOWER_MG_HINT\">Drag the loose root points until no root line "
        "crosses another. Red lines still cross.</Text>\n";

    out.strings +=
        "    <Text id=\"CH2_WHISTLE_MG_HINT\">Take up a tool and click it onto the wood. The five tools "
        "carve the whistle in their order, from the first to the fifth; a wrong tool breaks the "
        "piece.</Text>\n"
        "    <Text id=\"CH2_WHISTLE_MG_MISTAKE\">Wrong tool! The piece broke; I have to start "
        "again.</Text>\n"
        "    <Text id=\"CH2_WHISTLE_MG_INS_TOOL\">The whistle is not finished yet.</Text>\n";

    double hz = 420.0;
    for (const char* sound :
         {"CH2-Peak/rubber_move", "CH2-Peak/win_bucket", "CH2-Shore2/open_lock_mech_metal",
          "CH2-Shore2/insert_instrument", "CH2-Shore2/insert_wood_metal", "CH2-Shore2/wood_break",
          "CH2-Shore2/wood_work_first", "CH2-Shore2/wood_work_second", "CH2-Shore2/wood_work_third",
          "CH2-Shore2/wood_work_fourth", "CH2-Shore2/paint_wood"}) {
        out.sounds.emplace_back(sound, hz);
        hz += 30.0;
    }
}

} // namespace sampledata
