// The crystal island's and the crystal cave's part of the sample tree: their message-line texts,
// sound effects and Vasco's laugh at the end of the chapter's final cut (his line itself comes with
// the extras' replay of that cut).
#include "tools/SamplePart.h"

#include "tests/support/SoundFixtures.h"

#include <string>

namespace sampledata {

namespace {

struct CrystalText {
    const char* key;
    const char* text;
};

const CrystalText kCrystalTexts[] = {
    {"BB_CH2_CRYSTAL_ISLAND_USE_LAMP", "The cave is pitch dark. I need some light in there."},
    {"BB_CH2_CRYSTAL_ISLAND_USE_WATERJETS", "That scorpion will not let me near the lantern."},
    {"BB_CH2_CRYSTAL_ISLAND_USE_PHOSPHORUS_AND_REAGENT",
     "The lantern is empty. Something that glows could fill it."},
    {"BB_CH2_CRYSTAL_CAVE_CU_SCELETON", "Poor soul. He got this far and no further."},
};

const char* const kCrystalSounds[] = {
    "CH2-CrystalIsland/waves_loop",    "CH2-CrystalIsland/put_lamp_stone", "CH2-CrystalIsland/spray_water",
    "CH2-CrystalIsland/click_scorpio", "CH2-CrystalIsland/pour_liquid",    "CH2-CrystalCave/cave_amb",
};

} // namespace

void AddChapter2CrystalIsland(SamplePartFiles& out) {
    for (const CrystalText& t : kCrystalTexts)
        out.strings += std::string("    <Text id=\"") + t.key + "\">" + t.text + "</Text>\n";
    double hz = 520.0;
    for (const char* sound : kCrystalSounds) {
        out.sounds.emplace_back(sound, hz);
        hz += 37.0;
    }
    const int rate = 22050;
    out.files.emplace_back(
        "res/sounds/voices/CH2-CrystalIsland/vasco_12_laught.ogg",
        testsupport::encodeOgg(testsupport::sine(rate / 2, 1, rate, 450.0, 5000), 1, rate));
}

} // namespace sampledata
