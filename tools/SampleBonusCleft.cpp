// The bonus chapter's cleft and submarine: their message-line and monologue texts, sound effects,
// Vasco's voices in the submarine and the music under the cleft's begin video.
#include "tools/SamplePart.h"

#include "tests/support/SoundFixtures.h"

#include <string>

namespace sampledata {

namespace {

// Turns the tables below into one part of a sample tree: each text becomes a markup line, each
// effect a name with a pitch, and each voice an encoded file. A single running pitch passes
// through the effects, then the voices, and ends in the music track, so the order of the loops
// decides every tone. CleftTone does the encoding for voices and music, while effects are handed
// over as bare pitches.
struct CleftText {
    const char* key;
    const char* text;
};

const CleftText kCleftTexts[] = {
    {"TT_CE_CLEFT_BEGIN_VIDEO_1", "Something huge moves in the dark water..."},
    {"TT_CE_CLEFT_BEGIN_VIDEO_2", "The kraken! It is tearing at the submarine!"},
    {"BB_CE_CLEFT_NEED_RADIO", "Not yet. I should find out more about this place first."},
    {"CE_Cleft_NEED_USE_PORTABLE_RADIO_BB", "Something with an aerial could move these stones."},
    {"CE_Cleft_NEED_USE_RAZOR_BB", "The seaweed is too tough to tear by hand."},
    {"CE_Cleft_NEED_USE_SHOVEL_BB", "Something is buried in the sludge. I need to dig."},
    {"CE_Cleft_NEED_USE_FISHES_LUMINAIRE_BB", "It is pitch dark in there. I need a light."},
    {"CE_Cleft_NEED_USE_WELDING_BB", "The hole has to be sealed before the door can open."},
    {"CE_Cleft_NEED_USE_HAMMER_BB", "The glass protects the button. It has to be broken."},
    {"BB_CE_Cleft_CLICK_ON_HATCH", "The hatch is shut tight."},
    {"CE_Cleft_CrownSludgeCU_OPENED_BB", "Something glints in the sludge."},
    {"CE_Cleft_DarkCaveCU_OPENED_BB", "A dark cave. There is a socket in the rock."},
    {"CE_Cleft_SubmarineDoorCU_OPENED_BB", "The submarine's door. There is a hole beside it."},
    {"BB_CE_Submarine_NEED_USE_OPENER", "The luggage is locked. It needs a special opener."},
    {"BB_CE_Submarine_NEED_PUT_LEVER", "The lever is missing."},
    {"BB_CE_Submarine_NEED_PUT_ACCUMULATOR", "There is no power without an accumulator."},
    {"BB_CE_Submarine_NEED_PUT_BUTTERIES", "The radio has no batteries."},
    {"BB_CE_Submarine_ControlPanelCU_OPENED", "The control panel of the submarine."},
    {"BB_CE_Submarine_FrontSeatCU_OPENED", "Papers and a portable radio on the seat."},
    {"BB_CE_Submarine_LuggageCU_OPENED", "Vasco's luggage."},
    {"BB_CE_Submarine_VascoCU_OPENED", "Vasco sits at the helm."},
    {"TT_CE_SUBMARINE_VASCO_SPEAK", "Vasco: You again. The kraken has trapped us both down here."},
    {"TT_CE_SUBMARINE_VASCO_SPEAK2", "Vasco: Take this blueprint of the crown. Start the engine and we talk."},
    {"TT_CE_SUBMARINE_VASCO_SPEAK_IDLE", "Vasco: What are you waiting for?"},
    {"TT_CUT_CE_SUBMARINE_VASCO_CONVERSATION", "Vasco: The engine runs. Now call the town with the radio."},
};

// Eighteen entries, and their number matters beyond this table: one more sound would raise every
// voice and the music by 23 Hz, because the pitch runs on after the loop.
const char* const kCleftSounds[] = {
    "CE-Cleft/use_radio",
    "CE-Cleft/knife_seaweeds",
    "CE-Cleft/shovel_sea_ground",
    "CE-Cleft/click_ground",
    "CE-Cleft/insert_sphere_in_rock",
    "CE-Cleft/welding_submarine",
    "CE-Cleft/use_hammer",
    "CE-Cleft/click_glass_uw",
    "CE-Cleft/open_hatch",
    "CE-Cleft/bubbles_submarine_loop",
    "CE-Submarine/insert_in_glove_box",
    "CE-Submarine/open_glove_box",
    "CE-Submarine/lever_in",
    "CE-Submarine/insert_acc",
    "CE-Submarine/turn_lever_start_boat",
    "CE-Submarine/insert_battery",
    "CE-Submarine/close_battery_cover",
    "CE-Submarine/boat_loop",
};

// Relative names; the voices folder and the .ogg extension are added when the files are written.
const char* const kSubmarineVoices[] = {
    "CE-Submarine/vasco_17_1",
    "CE-Submarine/vasco_17_2",
    "CE-Submarine/vasco_18",
    "CE-Submarine/vasco_19",
};

// Returns the encoded bytes of a sine tone. The length is turned into a sample count and cut to a
// whole number: 0.6 seconds at 22050 samples per second gives 13230.
std::string CleftTone(double seconds, double hz) {
    const int rate = 22050;
    return testsupport::encodeOgg(testsupport::sine(int(seconds * rate), 1, rate, hz, 5000), 1, rate);
}

} // namespace

void AddBonusCleftAndSubmarine(SamplePartFiles& out) {
    for (const CleftText& t : kCleftTexts)
        out.strings += std::string("    <Text id=\"") + t.key + "\">" + t.text + "</Text>\n";
    // Shared by both loops and the music line below, and deliberately not reset between them. The
    // effects take 350, 373 and so on up to 350 + 17 * 23 = 741.
    double hz = 350.0;
    for (const char* sound : kCleftSounds) {
        out.sounds.emplace_back(sound, hz);
        hz += 23.0;
    }
    // Starts at 764, where the effects left off, and climbs by 17: the four voices get 764, 781,
    // 798 and 815 Hz.
    for (const char* voice : kSubmarineVoices) {
        // The explicit std::string is needed because two plain C strings cannot be joined with a
        // plus sign.
        out.files.emplace_back(std::string("res/sounds/voices/") + voice + ".ogg", CleftTone(0.6, hz));
        hz += 17.0;
    }
    // Takes the pitch left after the last voice, 832 Hz, and lasts a full second, longer than the
    // voices.
    out.files.emplace_back("res/sounds/music/movies/cracken_against_sub.ogg", CleftTone(1.0, hz));
}

} // namespace sampledata
