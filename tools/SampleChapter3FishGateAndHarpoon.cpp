// The part of the sample tree for chapter 3's fish gate and harpoon gun: the selection glows of the
// fish, the rules texts, the answers, the sounds of both games and the gate's underwater ambience.
#include "tests/support/SoundFixtures.h"
#include "tools/SampleCaptions.h"
#include "tools/SamplePart.h"

#include <string>

namespace sampledata {

namespace {

// A soft oval glow of w x h in `colour` with `caption` across it.
Canvas FishGateGlow(int w, int h, Rgb colour, const std::string& caption) {
    Canvas c(w, h);
    // Alpha 0 leaves the canvas clear outside the oval, so the corners of the rectangle don't
    // show. The ellipse then goes on at alpha 150, which keeps the glow see-through.
    c.fill({0, 0, 0}, 0);
    c.fillEllipse(0, 0, w, h, colour, 150);
    const std::string& font = SampleCaptionFont();
    // Without a caption font the glow is still returned at full size, just without words. The
    // width limit leaves 4 pixels on each side: 124 for a glow 132 wide.
    if (!font.empty()) c.drawText(font, caption, w / 2, h / 2, 18, w - 8, Rgb{20, 20, 20});
    return c;
}

} // namespace

// Appends to `out` and clears nothing, so what other parts have put there stays. The manifest
// text, the pictures, the strings and the sounds go to separate members, which is why a picture
// may be added after its manifest entry.
void AddChapter3FishGateAndHarpoon(SamplePartFiles& out) {
    // ---- The fish gate's selection glows ----
    out.resources += "    <Resources id=\"aquapolis_entrance_mg\">\n"
                     "        <SetDefaults path=\"res/images/aquapolis_entrance_mg\" "
                     "idprefix=\"IMAGE_CH3-AquapolisEntranceMG_\"/>\n";
    // The id and the file name are built differently from the same number: for n = 3 the red entry
    // has the id red-fish-active-3_a, to which the prefix above is added, and the file
    // red_active3.png.
    for (int n = 1; n <= 5; ++n) {
        const std::string k = std::to_string(n);
        out.resources +=
            "        <Image id=\"red-fish-active-" + k + "_a\" path=\"red_active" + k + ".png\"/>\n";
        out.resources +=
            "        <Image id=\"blue-fish-active-" + k + "_a\" path=\"blue_active" + k + ".png\"/>\n";
    }
    out.resources += "    </Resources>\n";
    // The range and the file names must match the manifest loop above, and the folder must match
    // its SetDefaults path. A sixth fish added to one loop alone would leave an entry without a
    // picture or a picture without an entry.
    for (int n = 1; n <= 5; ++n) {
        const std::string k = std::to_string(n);
        out.addPicture("res/images/aquapolis_entrance_mg/red_active" + k + ".png",
                       FishGateGlow(132, 72, Rgb{255, 200, 120}, "red " + k));
        out.addPicture("res/images/aquapolis_entrance_mg/blue_active" + k + ".png",
                       FishGateGlow(132, 72, Rgb{150, 220, 255}, "blue " + k));
    }

    // The raw string goes out as it stands, including its first indent and last line break, so the
    // next append starts on a fresh line. The text is XML: an ampersand or a less-than sign in it
    // would have to be written as an entity.
    out.strings +=
        R"(    <Text id="TT_CH3_AquapolisEntrance_GAME">Select a fish and move it with the feeders: down by three places, up by two. On a gate's row a fish swims through to the next channel. Park the red fish at the top of the right channel and the blue fish at the bottom of the left one.</Text>
    <Text id="BB_CH3_AquapolisEntrance_ADD_BALL">A round socket is empty. Something glassy would fit in it.</Text>
    <Text id="BB_CH3_AquapolisEntrance_ADD_SEA_GRASS">The feeder is empty. The fish want something to eat.</Text>
    <Text id="BB_CH3_AquapolisEntrance_YOU_LOSE_TRY_AGAIN">The fish are stuck. I should start again.</Text>
    <Text id="CH3_WHARFMG_HARPOON_DESCRIPTION">Aim the harpoon with the three levers and fire it with the fourth. Knock the targets down from left to right.</Text>
    <Text id="CH3_WHARFMG_HARPOON_CLICK">The gun is rusted solid. It needs oiling.</Text>
    <Text id="CH3_WHARFMG_HARPOON_MUST_DESTROY_FIRST_TARGET">I must knock down the first target first.</Text>
    <Text id="CH3_WHARFMG_HARPOON_MUST_DESTROY_SECOND_TARGET">The second target must go before the third.</Text>
)";

    // The position in the list sets the pitch: the twelve names run from 640 Hz to 860 Hz in steps
    // of 20. A name put in the middle raises the pitch of each one after it.
    double hz = 640.0;
    for (const char* name :
         {"CH3-AquapolisEntrance/insert_metal_detail_2", "CH3-AquapolisEntrance/add_green_leaves",
          "CH3-AquapolisEntrance/open_mg", "CH3-AquapolisEntrance/mg_fish_button",
          "CH3-AquapolisEntrance/mg_fish_move", "CH3-AquapolisEntrance/gate_aquapolis", "CH3-Wharf/oil_pour",
          "CH3-Wharf/move_harpun", "CH3-Wharf/harpoon_miss", "CH3-Wharf/arrow_01", "CH3-Wharf/arrow_02",
          "CH3-Wharf/arrow_03"}) {
        out.sounds.emplace_back(name, hz);
        hz += 20.0;
    }
    // The gate's underwater ambience is the plateau's (SampleChapter3Plateau.cpp).
}

} // namespace sampledata
