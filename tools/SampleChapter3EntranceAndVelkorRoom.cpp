// The Aquapolis entrance's and Velkor's room's part of the sample tree: their message-line and
// monologue texts, sound effects, the music of the intro and of the memories, and Velkor's voice lines.
#include "tools/SamplePart.h"

#include "tests/support/SoundFixtures.h"

#include <string>

namespace sampledata {

namespace {

// Holds literals only, so the table needs no set-up or clean-up and can be read at any time.
struct EntranceRoomText {
    const char* key;
    const char* text;
};

// The keys follow several patterns: some begin with BB or TT, some with CH3 alone, and the three
// that end in CU_OPENED for Velkor's room are joined with hyphens. Copy a key whole when changing
// its text, since a rule drawn from one neighbour would not fit the next.
const EntranceRoomText kEntranceRoomTexts[] = {
    {"TT_CH3_AQUAPOLIS_ENTRANCE_CS_TEXT", "Aquapolis. I have seen these walls before, in my dreams."},
    {"BB_CH3_AQUAPOLIS_ENTRANCE_CU_AMPHORA", "A moray has made its home by this amphora."},
    {"BB_CH3_AQUAPOLIS_ENTRANCE_CU_ANCHOR", "An old anchor, grown over with sea grass."},
    {"BB_CH3_AQUAPOLIS_ENTRANCE_CU_ANCHOR_USE_SAW", "The grass holds it fast. I need something sharp."},
    {"BB_CH3_AQUAPOLIS_ENTRANCE_CU_AMPHORA_USE_MEAT", "Feeding it will not make it let go of the tablet."},
    {"BB_CH3_AQUAPOLIS_ENTRANCE_CU_AMPHORA_USE_MUZZLE", "Its teeth are too sharp. Its mouth must be tied."},
    {"CH3-Velkor-Room-DrawingCU_OPENED", "A drawing of the projector, and a paper beside it."},
    {"CH3-Velkor-Room-MechanismCU_OPENED", "The mechanism has no power. Something must feed its socket."},
    {"CH3-Velkor-Room-ProjectorCU_OPENED", "The projector wants a lens and a memory card."},
    {"CH3_Velkor_Room_NEED_USE_EEL_BB", "Something living and electric would fit this socket."},
    {"CH3_Velkor_Room_NEED_USE_EMPTY_LENS_BB", "The lens is empty. It must be filled first."},
    {"CH3_Velkor_Room_NEED_ADD_LENS_BB", "The card is in. Now the lens."},
    {"CH3_Velkor_Room_NEED_ADD_MEMORY_BB", "The lens is in. Now the memory card."},
    {"CH3_Velkor_Room_NEED_USE_LENS_AND_MEMORY_BB", "The projector needs a lens and a memory card."},
    {"CH3_Velkor_Room_NEED_ADD_ELECTRICITY_BB", "All set, but the projector has no power."},
    {"CH3_Velkor_Room_NEED_ADD_LENS_AND_MEMORY_BB",
     "Power at last. The projector still needs a lens and a card."},
    {"CH3_Velkor_Room_AFTER_MEMORIES_BB", "So that is who I am. The decoder is still in the projector."},
    {"TT_CH3_Velkor_Room_MEMORIES", "I remember this room. I grew up here, among the machines."},
    {"TT_CH3_Velkor_Room_MEMORIES_2", "My father built the projector to keep what the city knew."},
    {"TT_CH3_Velkor_Room_MEMORIES_3", "Then the water came, and I was sent away to the surface."},
    {"TT_CH3_Velkor_Room_MEMORIES_4", "Now I am back, and the city is waiting for me."},
};

// These are names without a root folder or extension, unlike the full paths of the tracks below.
// Their order sets their tones.
const char* const kEntranceRoomSounds[] = {
    "CH3-AquapolisEntrance/clean_ancor",
    "CH3-AquapolisEntrance/murena_belt",
    "CH3-AquapolisEntrance/murena_closeup",
    "CH3-Velkor-Room/electricity_loop",
    "CH3-Velkor-Room/put_eel",
    "CH3-Velkor-Room/insert_lens",
    "CH3-Velkor-Room/insert_memory_card",
};

// Music and voices: path and tone.
const std::pair<const char*, double> kEntranceRoomTracks[] = {
    {"res/sounds/music/ambients2/aquapolis_memories.ogg", 330.0},
    {"res/sounds/music/ambients2/velkor_memories.ogg", 294.0},
    {"res/sounds/voices/CH3-AqupolisEntrance/Velkor_02.ogg", 410.0},
    {"res/sounds/voices/CH3-VelkorRoom/Velkor_03.ogg", 430.0},
};

} // namespace

// Walks three tables and turns each into entries of out: texts into markup, effects into name and
// tone, tracks into finished files. A new text, effect or track therefore needs only a new row,
// and the code below stays as it is.
void AddChapter3EntranceAndVelkorRoom(SamplePartFiles& out) {
    for (const EntranceRoomText& t : kEntranceRoomTexts)
        out.strings += std::string("    <Text id=\"") + t.key + "\">" + t.text + "</Text>\n";
    // Seven effects in steps of 29 Hz run from 610 to 784 Hz, above the highest track tone of 430
    // Hz, so an effect can't be taken for music or a voice.
    double hz = 610.0;
    for (const char* sound : kEntranceRoomSounds) {
        out.sounds.emplace_back(sound, hz);
        hz += 29.0;
    }
    // The same rate goes to the sine and to the encoder; if only one of them changed, the tone
    // would play at the wrong speed and pitch.
    const int rate = 22050;
    // Here the tone comes from the table instead of a running count, so a row can be moved or
    // added without changing the others. Music and voices get the same length, 11025 samples or
    // half a second.
    for (const auto& [path, tone] : kEntranceRoomTracks)
        out.files.emplace_back(
            path, testsupport::encodeOgg(testsupport::sine(rate / 2, 1, rate, tone, 5000), 1, rate));
}

} // namespace sampledata
