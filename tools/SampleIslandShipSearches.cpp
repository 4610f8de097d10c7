// The part of the sample tree that the small island's and the house ship's step searches add: the
// names the house ship's panel shows, the lines a spot says when it is clicked while its object still
// lies in the panel, and the sounds of their steps.
#include "tools/SamplePart.h"

namespace sampledata {

void AddIslandShipSearches(SamplePartFiles& out) {
    const char* const sounds[] = {
        "CH1-SmallIsland/water_loop",  "CH1-SmallIsland/cut_rope",     "CH1-SmallIsland/take_water",
        "CH1-SmallIsland/pour_water",  "CH1-SmallIsland/took_worm",    "CH1-SmallIsland/took_fish",
        "CH1-SmallIsland/feed_seagull", "CH1-SmallIsland/feed_crab",   "CH1-HouseShip/cut_web",
        "CH1-HouseShip/brush_dust",    "CH1-HouseShip/insert_coinbag", "CH1-HouseShip/pour_water",
        "CH1-HouseShip/pour_water_veget"};
    double hz = 340.0;
    for (const char* sound : sounds) {
        out.sounds.emplace_back(sound, hz);
        hz += 14.0;
    }
    out.strings += R"(    <Text id="CH1-SmallIsland-HO_CutRope_c">The knife would cut this rope.</Text>
    <Text id="CH1-SmallIsland-HO_WateringCanTakeWater_c">The watering can could be filled here.</Text>
    <Text id="CH1-SmallIsland-HO_CatchFish_c">There are fish here; a rod with a bait would catch one.</Text>
    <Text id="CH1-SmallIsland-HO_GetOutWorm_c">Some water would bring the worms up.</Text>
    <Text id="CH1-SmallIsland-HO_MakeFishRod_c">This rod has no line.</Text>
    <Text id="CH1-SmallIsland-HO_WormInTheHook_c">The hook wants this worm.</Text>
    <Text id="CH1-SmallIsland-HO_TakeMussel_c">The seagull might trade its mussel for a fish.</Text>
    <Text id="CH1-SmallIsland-HO_TakeWhistle_c">The crab looks hungry.</Text>
    <Text id="CH1-HouseShip-HO_TakeKnife_i">Knife</Text>
    <Text id="CH1-HouseShip-HO_TakeBrush_i">Brush</Text>
    <Text id="CH1-HouseShip-HO_TakePouch_i">Pouch</Text>
    <Text id="CH1-HouseShip-HO_TakeCoin_i">Coin</Text>
    <Text id="CH1-HouseShip-HO_TakeWater_i">Water</Text>
    <Text id="CH1-HouseShip-HO_TakeClamp_i">Clamp</Text>
    <Text id="BB_C1_HOUSESHIP_HO_USE_KNIFE">Something sharp would cut this web.</Text>
    <Text id="BB_C1_HOUSESHIP_HO_USE_BRUSH">The dust could be swept away.</Text>
    <Text id="BB_C1_HOUSESHIP_HO_USE_POUCH">The slot takes a coin bag.</Text>
    <Text id="BB_C1_HOUSESHIP_HO_USE_COIN">The watering can wants a coin.</Text>
    <Text id="BB_C1_HOUSESHIP_HO_USE_WATER">The plant is dry.</Text>
)";
}

} // namespace sampledata
