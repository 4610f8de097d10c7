// Vasco's prison's and the sea hall's part of the sample tree: their message-line and monologue
// texts, sound effects, Dolores' and Vasco's voices and the smoke bomb's music.
#include "tools/SamplePart.h"

#include "tests/support/SoundFixtures.h"

#include <string>

namespace sampledata {

namespace {

// A pair of string literals, an id and its text; neither is copied until the line is built in
// AddChapter3PrisonAndSeaHall.
struct PrisonHallText {
    const char* key;
    const char* text;
};

// The keys follow no single pattern: some begin with BB_, others with TT_ or CH3 and some of those
// end in _BB. They are written out whole for that reason, not put together from a prefix and a
// name.
const PrisonHallText kPrisonHallTexts[] = {
    {"BB_C3_VASCOS_PRISON_DOLORES_CU_OPEN", "Dolores! Vasco has locked her up down here."},
    {"BB_C3_VASCOS_PRISON_DOLORES_FIRST_TALK_1",
     "Dolores: You came! Vasco wants the scepter of Poseidon. He is already in the sea hall."},
    {"BB_C3_VASCOS_PRISON_DOLORES_FIRST_TALK_2", "Dolores: Take this symbol. It opens my valise at home."},
    {"BB_C3_VASCOS_PRISON_DOLORES_SECOND_TALK", "Dolores: Hurry, stop him!"},
    {"BB_C3_VASCOS_PRISON_CAN_CU_OPEN", "An old canister with a hole in its side."},
    {"BB_C3_VASCOS_PRISON_CAN_CU_ADD_TIN_SHEET", "The hole needs covering with something."},
    {"BB_C3_VASCOS_PRISON_CAN_CU_ADD_TIN_SHEET_AT_FIRST",
     "There is nothing to weld yet. The hole needs a sheet first."},
    {"BB_C3_VASCOS_PRISON_CAN_CU_ADD_WELDING", "The sheet has to be fixed on for good."},
    {"CH3-SeaHall-VascoCU_OPENED", "Vasco stands guard before the scepter."},
    {"CH3-SeaHall-PocketCU_OPENED", "Something glows in his pocket."},
    {"CH3-SeaHall-PoseidonScepterCU_OPENED", "The scepter of Poseidon. Two sockets are empty."},
    {"TT_CH3_SeaHall_VASCO_SPEECH_1_1", "Vasco: So you found your way up here. The scepter is mine."},
    {"TT_CH3_SeaHall_VASCO_SPEECH_1_2", "Vasco: Nobody comes near it while I stand here."},
    {"CH3_SeaHall_NEED_USE_BOMB_BB", "He will not move. Something must drive him off."},
    {"CH3_SeaHall_NEED_USE_GAS_MASK_BB", "I cannot go into that smoke without protection."},
    {"CH3_SeaHall_NEED_USE_SOURCES_BB", "Two sockets. Two sources of power belong here."},
    {"CH3_SeaHall_VASCO_AFTER_TAKE_SCEPTER_BB", "Vasco: No! Give it back!"},
};

// These names go out as name and pitch pairs, with no folder or extension added.
const char* const kPrisonHallSounds[] = {
    "CH3-Vascos-prison/metal_thin_02",
    "CH3-Vascos-prison/blowtorch",
    "CH3-SeaHall/mask_wear",
    "CH3-SeaHall/insert_medal",
};

// These are paths below res/sounds/voices/ without their extension; the loop that writes them adds
// both.
const char* const kPrisonHallVoices[] = {
    "CH3-VascoPrison/Dolores_05_vasco_prison_1",
    "CH3-VascoPrison/Dolores_05_vasco_prison_2",
    "CH3-VascoPrison/Dolores_05_idle",
    "CH3-SeaHall/vasco_15_1",
    "CH3-SeaHall/vasco_15_2",
    "CH3-SeaHall/vasco_16",
};

// Returns the encoded bytes of a mono tone. The length is turned into whole samples by cutting off
// the fraction: 0.6 seconds gives 13230 samples and 1.0 gives 22050. A length shorter than one
// sample would ask for none.
std::string PrisonHallTone(double seconds, double hz) {
    const int rate = 22050;
    return testsupport::encodeOgg(testsupport::sine(int(seconds * rate), 1, rate, hz, 5000), 1, rate);
}

} // namespace

void AddChapter3PrisonAndSeaHall(SamplePartFiles& out) {
    // The table is written in its own order, one Text element to a line. Its strings go in
    // unescaped, so they have to be valid XML as they stand.
    for (const PrisonHallText& t : kPrisonHallTexts)
        out.strings += std::string("    <Text id=\"") + t.key + "\">" + t.text + "</Text>\n";
    // One pitch runs through all that follows and is not reset between the loops. The four effects
    // take 330, 371, 412 and 453 Hz, which leaves 494 for the first voice.
    double hz = 330.0;
    for (const char* sound : kPrisonHallSounds) {
        out.sounds.emplace_back(sound, hz);
        hz += 41.0;
    }
    // The six voices go on from 494 Hz in steps of 13, up to 559. Adding an effect above would
    // shift all of them by 41 Hz.
    for (const char* voice : kPrisonHallVoices) {
        out.files.emplace_back(std::string("res/sounds/voices/") + voice + ".ogg", PrisonHallTone(0.6, hz));
        hz += 13.0;
    }
    // The music takes the pitch left after the last voice, 572 Hz, so it differs from every tone
    // before it. At one second it is longer than the voices.
    out.files.emplace_back("res/sounds/music/ambients2/Vasco_with_smoke_bomb.ogg", PrisonHallTone(1.0, hz));
}

} // namespace sampledata
