// The dam's part of the sample tree: the bridge to the city lowering, the animation the dam plays
// once when its control box has been set going.
#include "tools/SamplePart.h"

#include <string>

namespace sampledata {

namespace {

constexpr int kCel = 180;
constexpr int kHeight = 128;

// Four cels side by side: the bridge from raised (a tall span on the left) to lowered (flat across).
Canvas BridgeStrip() {
    Canvas canvas(4 * kCel, kHeight);
    const Rgb sky{0, 0, 0};
    canvas.fill(sky, 0);
    for (int cel = 0; cel < 4; ++cel) {
        const int left = cel * kCel;
        const int span = 30 + cel * 50;  // how far the deck reaches
        const int rise = 100 - cel * 30; // how high its end still stands
        canvas.fillRect(left + 4, kHeight - 24, 20, 20, Rgb{90, 80, 70});
        for (int step = 0; step < span; step += 2)
            canvas.fillRect(left + 20 + step, kHeight - 24 - rise * step / span / 2 - rise / 2, 3, 10,
                            Rgb{138, 122, 106});
    }
    return canvas;
}

} // namespace

void AddDam(SamplePartFiles& out) {
    out.resources +=
        "    <Resources id=\"dam\">\n"
        "        <SetDefaults path=\"res/images/dam\" idprefix=\"IMAGE_\"/>\n"
        "        <Image id=\"dam_bridge\" path=\"bridge_strip.png\" rows=\"1\" cols=\"4\"/>\n"
        "        <SetDefaults path=\"res/images/dam\" idprefix=\"ANIM_\"/>\n"
        "        <Animation id=\"MOST\" imgname=\"IMAGE_dam_bridge\" frames=\"0-3\" fps=\"4\"/>\n"
        "    </Resources>\n";
    out.addPicture("res/images/dam/bridge_strip.png", BridgeStrip());
}

} // namespace sampledata
