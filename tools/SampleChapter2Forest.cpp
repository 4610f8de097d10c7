// The forest behind the crystal island: its message-line texts and the sounds it plays. The forest
// and its close-ups are the scene description chapter2-forest.txt; its search has its own part.
#include "tools/SamplePart.h"

#include <string>

namespace sampledata {

void AddChapter2Forest(SamplePartFiles& out) {
    out.strings +=
        "    <Text id=\"BB_CH2_FOREST_CU_BROKEN_WATERJET\">A water jet, broken. Its piston is "
        "missing.</Text>\n"
        "    <Text id=\"BB_CH2_FOREST_CU_BROKEN_STEAMPLANE\">What is left of a steam plane.</Text>\n"
        "    <Text id=\"BB_CH2_FOREST_CU_STREAM\">Clear running water.</Text>\n"
        "    <Text id=\"BB_CH2_FOREST_CU_BOX\">An exhibit box, its lid screwed down.</Text>\n"
        "    <Text id=\"BB_CH2_FOREST_USE_PISTON\">A piston would fit here.</Text>\n"
        "    <Text id=\"BB_CH2_FOREST_USE_EMPTY_WATERJET\">I need something to carry the water "
        "in.</Text>\n"
        "    <Text id=\"BB_CH2_FOREST_USE_POCKET_KNIFE\">The screws are tight. A blade could turn "
        "them.</Text>\n";

    double hz = 360.0;
    for (const char* sound :
         {"CH2-Forest/parrot_loop", "CH2-Forest/butterfly_click", "CH2-Forest/insert_metal_detail",
          "CH2-Forest/water_pump", "CH2-Forest/collect_water_01", "CH2-Forest/wood_screw",
          "CH2-Forest/click_wood"}) {
        out.sounds.emplace_back(sound, hz);
        hz += 35.0;
    }
}

} // namespace sampledata
