// The sample tree's part for the dam's control box and the fairway chart of the antagonist's room:
// their rules and message lines, and their sound effects as short tones.
#include "tools/SamplePart.h"

#include <string>

namespace sampledata {

void AddDamAndChartGames(SamplePartFiles& out) {
    out.strings +=
        R"(    <Text id="CH1-DamMiniGame">Put the battery, the clamp and the power unit in. Then drag the pieces into the empty slots so that every junction joins equal poles, and press the start button.</Text>
    <Text id="CH1-DamMiniGame_try_insert_uncharged_battery_bb">This battery is flat. It has to be charged first.</Text>
    <Text id="CH1-DamMiniGame_no_complete_not_inserted_bb">Some slots are still empty.</Text>
    <Text id="CH1-DamMiniGame_no_complete_bb">The circuits are not closed yet.</Text>
    <Text id="CH1_VaskoRoom_FarvaterMG_RULES">Dip the brush into a pot and paint every field of the chart in its own colour. The water jar rinses the brush.</Text>
    <Text id="CH1_VaskoRoom_FarvaterMG_NEED_PAINTS">I need paints to work on this chart.</Text>
)";
    double hz = 330.0;
    for (const char* sound : {"CH1-Dam/insert_plastic_detail", "CH1-Dam/insert_metal_plate", "CH1-Dam/open_mg_metal",
                              "CH1-Dam/mg_button", "CH1-VascoRoom/insert_paint", "CH1-VascoRoom/paint_sector",
                              "CH1-VascoRoom/brush_paint", "CH1-VascoRoom/open_metal_small_box"}) {
        out.sounds.emplace_back(sound, hz);
        hz += 20.0;
    }
}

} // namespace sampledata
