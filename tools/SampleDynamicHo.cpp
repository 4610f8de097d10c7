// The part of the sample tree that the dynamic hidden-object scenes need beside their scene folders:
// the panel and its cells (in the start-up group "map", so every such scene finds them), the names
// the panel shows for the steps of the sample search and of the small island's search, the line the
// sample search says when an object must be picked up first, and the reward's description.
#include "tools/SamplePart.h"

namespace sampledata {

namespace {

// The panel: a dark wooden strip with a lighter rim.
Canvas PanelPicture() {
    Canvas c(816, 164);
    c.fill(Rgb{58, 40, 26});
    c.frame(6, Rgb{140, 104, 62});
    return c;
}

// Six cells side by side, each a sunken square.
Canvas CellsPicture() {
    Canvas c(576, 92);
    c.fill(Rgb{0, 0, 0}, 0);
    for (int i = 0; i < 6; ++i) {
        c.fillRect(i * 96 + 6, 6, 84, 80, Rgb{34, 24, 16});
        c.fillRect(i * 96 + 10, 10, 76, 72, Rgb{80, 62, 42});
    }
    return c;
}

} // namespace

void AddDynamicHo(SamplePartFiles& out) {
    out.resources += R"(    <Resources id="map">
        <SetDefaults path="res/images/hud" idprefix="IMAGE_"/>
        <Image id="MenuInventory_menu-basis-center_f" path="dynamic_panel.png"/>
        <Image id="MenuInventory_hidden-cells_f" path="dynamic_cells.png"/>
    </Resources>
)";
    out.addPicture("res/images/hud/dynamic_panel.png", PanelPicture());
    out.addPicture("res/images/hud/dynamic_cells.png", CellsPicture());
    out.strings += R"(    <Text id="SAMPLE-DynamicHO_TakeKnife_i">Knife</Text>
    <Text id="SAMPLE-DynamicHO_TakeKey_i">Key</Text>
    <Text id="SAMPLE-DynamicHO_TakeCompass_i">Compass</Text>
    <Text id="BB_SAMPLE_DYNAMIC_HO_PICK_UP">Take it from the panel first.</Text>
    <Text id="CH1-SmallIsland-HO_TakeKnife_i">Knife</Text>
    <Text id="CH1-SmallIsland-HO_TakeWateringCan_i">Watering can</Text>
    <Text id="CH1-SmallIsland-HO_TakeRope_i">Rope</Text>
    <Text id="CH1-SmallIsland-HO_WateringCanTakeWater_i">Water</Text>
    <Text id="CH1-SmallIsland-HO_MakeFishRod_i">Fishing rod</Text>
    <Text id="CH1-SmallIsland-HO_FishRodWorm_i">Worm</Text>
    <Text id="CH1-SmallIsland-HO_CatchFish_i">Fish</Text>
    <Text id="CH1-SmallIsland-HO_TakeMussel_i">Mussel</Text>
    <Text id="CH1-SmallIsland-HO_TakeWhistle_i">Whistle</Text>
)";
}

} // namespace sampledata
