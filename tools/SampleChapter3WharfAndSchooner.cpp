// The wharf's and Vasco's schooner's part of the sample tree: their message-line texts, sound
// effects and the trawler's music through the minefield.
#include "tools/SamplePart.h"

#include "tests/support/SoundFixtures.h"

#include <string>

namespace sampledata {

namespace {

// An id and its text, both pointing to string literals, so an entry can be copied or dropped
// freely.
struct WharfText {
    const char* key;
    const char* text;
};

// The wharf's keys begin with BB_C3_ and the schooner's with BB_CH3_. They are written unchanged
// into the ids, so making the two alike would rename entries.
const WharfText kWharfTexts[] = {
    {"BB_C3_WHARF_SUBMARINE_ARRIVES", "A submarine! Vasco must be close."},
    {"BB_C3_WHARF_BROKEN_BRIDGE", "The bridge is broken. I cannot get across."},
    {"BB_C3_WHARF_TRALSHIK_BOAT", "An old trawler. Its cabin may still work."},
    {"BB_C3_WHARF_TRALSHIK_CU_OPEN", "The trawler needs fuel and a safe way through the mines."},
    {"BB_C3_WHARF_TRALSHIK_CU_ADD_ITEMS", "The tank is empty, and I have no map of the minefield."},
    {"BB_C3_WHARF_TRALSHIK_CU_ADD_MAP", "Without a map of the minefield the trawler will not get far."},
    {"BB_C3_WHARF_TRALSHIK_AFTER_BB", "The way to the schooner is clear."},
    {"BB_CH3_VASCOS_SCHOONER_CU_DEVICE_OPEN", "A strange device. It holds a crystal."},
    {"BB_CH3_VASCOS_SCHOONER_CU_DEVICE_USE_RING", "The slot has the shape of a seahorse."},
    {"BB_CH3_VASCOS_SCHOONER_CU_EQUIPMENT_OPEN", "Something lies under the net and the jacket."},
};

// The order decides the pitches given below, so add new names at the end to keep the present ones.
const char* const kWharfSounds[] = {
    "CH3-Wharf/water_laps_boat_loop",
    "CH3-Wharf/insert_card",
    "CH3-Wharf/pour_gasoline",
    "CH3-Wharf/button_boat",
    "CH3-VascosSchooner/waves_loop",
    "CH3-VascosSchooner/remove_nets",
    "CH3-VascosSchooner/insert_seahorse_ring",
};

} // namespace

void AddChapter3WharfAndSchooner(SamplePartFiles& out) {
    // Keys and texts are joined into XML without escaping; a bare ampersand or less-than sign in
    // the table would break the strings.
    for (const WharfText& t : kWharfTexts)
        out.strings += std::string("    <Text id=\"") + t.key + "\">" + t.text + "</Text>\n";
    // The seven sounds get 330 to 504 Hz in steps of 29.
    double hz = 330.0;
    for (const char* sound : kWharfSounds) {
        out.sounds.emplace_back(sound, hz);
        hz += 29.0;
    }
    // As many samples as the rate make exactly one second of mono tone, at a fixed 180 Hz that
    // does not depend on the sounds above.
    const int rate = 22050;
    out.files.emplace_back("res/sounds/music/ambients2/tralshik.ogg",
                           testsupport::encodeOgg(testsupport::sine(rate, 1, rate, 180.0, 5000), 1, rate));
}

} // namespace sampledata
