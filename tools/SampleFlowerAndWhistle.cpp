// Chapter 2's crimson flower and whistle carving games: the flower's root line, the two games'
// texts and the sounds they play. Their boards are the scene descriptions chapter2-flower.txt and
// chapter2-whistle.txt.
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

    double hz = 420.0;
    for (const char* sound : {"CH2-Peak/rubber_move", "CH2-Peak/win_bucket"}) {
        out.sounds.emplace_back(sound, hz);
        hz += 30.0;
    }
}

} // namespace sampledata
