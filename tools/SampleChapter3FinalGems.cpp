// The part of the sample tree for the final gem puzzle in the heart of Aquapolis: the gems of the four
// grades, the drop, the digits of the drop counter, the burst of a gem, the music under the final
// movie, the texts and the sounds.
#include "tests/support/SoundFixtures.h"
#include "tools/SampleCaptions.h"
#include "tools/SampleParticleEffects.h"
#include "tools/SamplePart.h"

#include <string>

namespace sampledata {

namespace {

// A gem picture of w x h in `colour`: an ellipse with its grade written on it.
Canvas FinalGemPicture(int w, int h, Rgb colour, const std::string& caption) {
    Canvas c(w, h);
    c.fillEllipse(0, 0, w, h, colour, 255);
    const std::string& font = SampleCaptionFont();
    if (!font.empty()) c.drawText(font, caption, w / 2, h / 2, 22, w - 10, Rgb{20, 20, 20});
    return c;
}

Canvas FinalDigitPicture(int digit) {
    Canvas c(24, 36);
    c.fill(Rgb{230, 230, 220});
    c.frame(2, Rgb{40, 36, 30});
    const std::string& font = SampleCaptionFont();
    if (!font.empty()) c.drawText(font, std::to_string(digit), 12, 18, 28, 20, Rgb{20, 20, 20});
    return c;
}

} // namespace

void AddChapter3FinalGems(SamplePartFiles& out) {
    struct Gem {
        const char* name;
        int w, h;
        Rgb colour;
        const char* caption;
    };
    const Gem gems[] = {
        {"stone-violet-poz1_a", 80, 112, Rgb{150, 90, 200}, "1 violet"},
        {"stone-yellow-poz1_a", 94, 100, Rgb{230, 210, 80}, "2 yellow"},
        {"stone-green-poz1_a", 104, 110, Rgb{90, 190, 110}, "3 green"},
        {"stone-red-poz1_a", 98, 102, Rgb{210, 70, 60}, "4 red"},
    };
    out.resources += "    <Resources id=\"final_gems_mg\">\n"
                     "        <SetDefaults path=\"res/images/final_gems_mg\" "
                     "idprefix=\"IMAGE_CH3-AquapolisCenterMGFinal_\"/>\n";
    for (const Gem& gem : gems) {
        out.resources +=
            std::string("        <Image id=\"") + gem.name + "\" path=\"" + gem.name + ".png\"/>\n";
        out.addPicture(std::string("res/images/final_gems_mg/") + gem.name + ".png",
                       FinalGemPicture(gem.w, gem.h, gem.colour, gem.caption));
    }
    for (int digit = 0; digit <= 6; ++digit) {
        out.resources += "        <Image id=\"num" + std::to_string(digit) + "_f\" path=\"num" +
                         std::to_string(digit) + ".png\"/>\n";
        out.addPicture("res/images/final_gems_mg/num" + std::to_string(digit) + ".png",
                       FinalDigitPicture(digit));
    }
    out.resources += "        <Image id=\"DROP\" path=\"drop.png\"/>\n"
                     "    </Resources>\n";
    Canvas drop(16, 21);
    drop.fillEllipse(0, 0, 16, 21, Rgb{120, 200, 255}, 255);
    out.addPicture("res/images/final_gems_mg/drop.png", drop);

    // The burst of a gem: the sample burst under the puzzle's own name.
    for (const SampleParticleEffects::Effect& effect : SampleParticleEffects::all()) {
        if (std::string(effect.name) != "give_up") continue;
        SampleParticleEffects::Effect blast = effect;
        blast.name = "JewelBlast";
        out.files.emplace_back("res/particles/CH3-AquapolisCenterMGFinal/JewelBlast.ptc",
                               SampleParticleEffects::fileText(blast));
    }

    // The music under the final movie: two seconds of a low tone.
    const int rate = 22050;
    out.files.emplace_back(
        "res/sounds/music/ambients2/Ch3_final.ogg",
        testsupport::encodeOgg(testsupport::sine(2 * rate, 1, rate, 196.0, 5000), 1, rate));

    out.strings +=
        R"(    <Text id="CH3_AquapolisCenterMGFinal_RULES">Clear every gem from the board. Each click spends a drop and raises a gem one grade; a red gem raised again bursts and sends a drop to the nearest gem in each direction. Clear four boards.</Text>
    <Text id="BB_CH3_AquapolisCenterMGFinal_USE_SCEPETR">Something long and pointed fits into this socket.</Text>
    <Text id="CH3_AquapolisCenterMGFinal_TRY_AGAIN_BB">No drops are left. The gems are back where they were.</Text>
)";

    double hz = 640.0;
    for (const char* name : {"CH3-AquapolisCenter/insert_trident", "CH3-AquapolisCenter/click_gem",
                             "CH3-AquapolisCenter/expl_gem"}) {
        out.sounds.emplace_back(name, hz);
        hz += 40.0;
    }
}

} // namespace sampledata
