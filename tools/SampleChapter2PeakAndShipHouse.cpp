// Chapter 2's peak and ship house: the lines their places speak and the sounds they play. Their
// scenes and close-ups are the scene descriptions chapter2-peak.txt and chapter2-ship-house.txt.
#include "tools/SamplePart.h"

#include <string>
#include <utility>

namespace sampledata {

// The texts come from a local table and are wrapped in their markup one by one, while the sounds
// go in as name and tone pairs. Both loops keep the order of their lists and append to out.
void AddChapter2PeakAndShipHouse(SamplePartFiles& out) {
    // The peak's keys begin with BB_CH1 although its sounds lie under CH2-Peak, and only the last
    // two ship house keys carry a chapter. A key can't be worked out from the place's folder, so
    // copy it exactly.
    const std::pair<const char*, const char*> lines[] = {
        {"BB_CH1_PEAK_USE_MACHETE", "The flag is tied on fast. Something sharp would cut it down."},
        {"BB_CH1_PEAK_USE_SCIENCE_SYMBOL", "The lock has a hole shaped like a symbol."},
        {"BB_CH1_PEAK_USE_SCOOP", "The ground is too hard for my hands. I need something to dig with."},
        {"BB_CH1_PEAK_USE_MIRROR", "It is too dark in there. If only I could bring some light in."},
        {"BB_CH1_PEAK_CU_BAG", "An alpinist's bag, left behind."},
        {"BB_CH1_PEAK_CU_FLAG", "A flag on the very top."},
        {"BB_CH1_PEAK_CU_FLOWER", "Something lies buried in this flower bed."},
        {"BB_CH1_PEAK_CU_BOX", "A locked toolbox."},
        {"BB_CH1_PEAK_CU_FLOWER_CAVE_OPEN", "A flower grows in the dark of the cave."},
        {"BB_SHIP_HOUSE_BB_WINDOWS", "The sea is calm today."},
        {"BB_SHIP_HOUSE_USE_STAR", "The castle of the case has a star-shaped hole."},
        {"BB_SHIP_HOUSE_MAKE_LASSO", "With a rope and something heavy I could make a lasso here."},
        {"BB_SHIP_HOUSE_OPEN_CLOSEDCASECU", "An old sea case."},
        {"BB_SHIP_HOUSE_OPEN_WORKBENCHCU", "A workbench with all sorts of tools."},
        {"BB_SHIP_HOUSE_OPEN_TIEDOARSCU", "The oars are tied to the wall."},
        {"BB_CH2_SHIP_HOUSE_TABLE_CU_OPEN", "Dolores's table."},
        {"BB_CH2_SHIP_HOUSE_DOLORES_CU_OPEN", "Dolores's book. Let me read it."},
    };
    // The first piece is made a std::string because two plain character pointers can't be joined
    // with a plus. Key and text go in unescaped, so the table must hold text that is already valid
    // between tags.
    for (const auto& [key, text] : lines)
        out.strings += std::string("    <Text id=\"") + key + "\">" + text + "</Text>\n";

    // Twelve sounds in steps of 25 Hz run from 300 to 575 Hz, the seven of the peak first and the
    // ship house's five from 475 Hz on.
    double hz = 300.0;
    for (const char* sound :
         {"CH2-Peak/wind_cold_loop", "CH2-Peak/machete_flag", "CH2-Peak/cloth_03",
          "CH2-Peak/insert_metal_open_wood", "CH2-Peak/shovel_dirt", "CH2-Peak/click_ground",
          "CH2-Peak/put_mirror", "CH2-ShipHouse/insert_metal", "CH2-ShipHouse/closed_chest",
          "CH2-ShipHouse/open_chest_lock", "CH2-ShipHouse/put_metal_on_wood", "CH2-ShipHouse/put_rope"}) {
        out.sounds.emplace_back(sound, hz);
        hz += 25.0;
    }
}

} // namespace sampledata
