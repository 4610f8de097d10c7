// The part of the sample tree that chapter 2's five classic searches add: the sounds of their
// tools, clicks and loops, and the lines a target says when it is clicked without its tool.
#include "tools/SamplePart.h"

#include <string>

namespace sampledata {

void AddChapterTwoSearches(SamplePartFiles& out) {
    const char* const sounds[] = {
        // the abandoned camp
        "CH2-MountainPath/knife_blade_open", "CH2-MountainPath/cloth_04",
        "CH2-MountainPath/click_green_leaves",
        // the forest
        "CH2-Forest/feed_parrot", "CH2-Forest/bat_wing", "CH2-Forest/insert_glass_in_glass",
        "CH2-Forest/click_parrot",
        // the peak, its two loops included
        "CH2-Peak/burner_loop", "CH2-Peak/kettle_water", "CH2-Peak/match_burner", "CH2-Peak/put_kettle",
        "CH2-Peak/melt_ice", "CH2-Peak/open_tin_can", "CH2-Peak/click_ice", "CH2-Peak/click_metal_tin_can",
        // the second shore
        "CH2-Shore2/take_paper", "CH2-Shore2/insert_paper", "CH2-Shore2/rip_bag", "CH2-Shore2/click_glass",
        "CH2-Shore2/action_paper_2", "CH2-Shore2/click_paper", "CH2-Shore2/click_bag",
        // the nest
        "CH2-Shore/feed_chicks", "CH2-Shore/insert_leaves_sail", "CH2-Shore/leaves_knife",
        "CH2-Shore/click_green_leaves", "CH2-Shore/open_case_soft"};
    double hz = 440.0;
    for (const char* sound : sounds) {
        out.sounds.emplace_back(sound, hz);
        hz += 15.0;
    }
    out.strings +=
        R"(    <Text id="BB_CH2_AbandonedCampHO_FROG">The frog does not want to be disturbed.</Text>
    <Text id="BB_CH2_FOREST_HO_CATCHER_GLASSES">The frame has lost both of its lenses.</Text>
    <Text id="BB_CH2_FOREST_HO_CATCHER_PARROT">The parrot looks hungry.</Text>
    <Text id="BB_CH2_FOREST_HO_CATCHER_BAT">The bat would like something soft for its nest.</Text>
    <Text id="BB_CH2_PEAK_HO_FIRE_SPOT_USE_MATCH_BOX">The burner has to be lit first.</Text>
    <Text id="BB_CH2_PEAK_HO_FIRE_SPOT">A camping burner. It needs a flame.</Text>
    <Text id="BB_CH2_PEAK_HO_BINOCULAR">The binoculars are frozen in the ice.</Text>
    <Text id="BB_CH2_PEAK_HO_PEARL_BANK">A closed tin can. I need something to open it.</Text>
    <Text id="BB_CH2_SHORE2_HO_CATCHER_TWEEZERS">There is a paper in the bottle. I cannot reach it with my fingers.</Text>
    <Text id="BB_CH2_SHORE2_HO_CATCHER_PAPER">Something could be laid here.</Text>
    <Text id="BB_CH2_SHORE2_HO_CATCHER_BAG">The bag is tied tight. It has to be cut open.</Text>
    <Text id="CH2_SHORE_NEST_HO_CHICKEN">The chicks are hungry.</Text>
    <Text id="CH2_SHORE_NEST_HO_SHIP">The toy ship has no sail.</Text>
    <Text id="CH2_SHORE_NEST_HO_LEAF">A big leaf. It could be cut down.</Text>
)";
}

} // namespace sampledata
