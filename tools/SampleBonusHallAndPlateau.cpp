// The part of the sample tree for the bonus chapter's ancestral hall and underwater plateau: their
// message-line texts and close-up greetings, the generic wrong-item remarks of the harder modes,
// Baltazar's two talks with their voices, the sounds of their steps, and the music of the hall's
// opening and of the plateau's cut-scenes. Their scenes are the descriptions bonus-ancestral-hall.txt
// and bonus-underwater-plateau.txt.
#include "tools/SamplePart.h"

#include "tests/support/SoundFixtures.h"

#include <string>

namespace sampledata {

namespace {

// Produces texts, effects and encoded tracks for two locations from three constant tables. The
// texts become markup lines and the effects name and pitch pairs, with the pitch counted up along
// the table. Music and voices take another path: each has a fixed frequency, is generated as a
// sine tone, encoded, and stored under its full path. The three loops are independent, since no
// pitch carries over from the effects to the tracks.
struct HallPlateauText {
    // Used as the id in the markup. Nothing checks for duplicates, so a key repeated in the table
    // would simply be written twice.
    const char* key;
    // Inserted raw between the opening and closing tag; a less-than sign or an ampersand would be
    // read as markup.
    const char* text;
};

const HallPlateauText kHallPlateauTexts[] = {
    // The hall.
    {"BB_CE_ANCESTRALHALL_PILLAR_CU_OPEN", "The pillar has a round hollow at its top."},
    {"BB_CE_ANCESTRALHALL_PILLAR_CU_CLICK", "Something round would fit into this hollow."},
    {"BB_CE_ANCESTRALHALL_ARMOR_CU_OPEN", "A Borean armour. Its gloves are chained to it."},
    {"BB_CE_ANCESTRALHALL_ARMOR_CU_CLICK", "The chain is strong. I need something sharp to cut it."},
    {"BB_CE_ANCESTRALHALL_BALTAZAR_CU_OPEN", "Baltazar is waiting for me."},
    {"BB_CE_ANCESTRALHALL_BALTAZAR_CLICK_AFTER_TALK", "Baltazar has told me what he knows."},
    {"BB_CE_ANCESTRALHALL_TABLE_CU_OPEN", "A table with old scrolls, an inkwell and three empty places."},
    {"BB_CE_ANCESTRALHALL_TABLE_CU_INSERT_FIGURES", "Three figurines once stood here."},
    {"BB_CE_ANCESTRALHALL_TABLE_CU_INCWELL_CLICK", "The ink is still wet."},
    {"BB_CE_ANCESTRALHALL_CRYSTAL_CU_OPEN", "A mechanism with a long slot in its side."},
    {"BB_CE_ANCESTRALHALL_CRYSTALMECHANISM_CU_CLICK", "A long rod would fit into the slot."},
    {"TT_CE_ANCESTRALHALL_BALTAZAR_1", "You came back. The evil you saw in the window grows stronger."},
    {"TT_CE_ANCESTRALHALL_BALTAZAR_1_2", "Take this cube. It will open what is closed to you."},
    {"TT_CE_ANCESTRALHALL_BALTAZAR_2", "Hurry. There is not much time."},
    // The plateau.
    {"BB_CE_UNDERWATER_PLATEAU_FIRST_VISIT", "A dolphin is trapped under that boat. I have to free it."},
    {"BB_CE_UNDERWATER_PLATEAU_STONE_CU", "A stone with the outline of an anchor."},
    {"BB_CE_UNDERWATER_PLATEAU_BOAT_CU", "The boat lies on the dolphin. Its chain hangs loose."},
    {"BB_CE_UNDERWATER_PLATEAU_STATUE_CU", "A broken statue with a closed hand."},
    {"BB_CE_UNDERWATER_PLATEAU_URCHIN_CU", "A sea urchin sits on something metal."},
    {"BB_CE_UNDERWATER_PLATEAU_COVERED_DOLPHIN", "The poor dolphin cannot move under the boat."},
    {"BB_CE_UNDERWATER_PLATEAU_USE_WHISTLE", "The dolphin is free. How could I call it?"},
    {"BB_CE_UNDERWATER_PLATEAU_USE_ANHOR", "The outline of an anchor. Something of that shape belongs here."},
    {"BB_CE_UNDERWATER_PLATEAU_USE_RUSTY_PLIERS", "The stone is rough enough to clean rust off."},
    {"BB_CE_UNDERWATER_PLATEAU_USE_SCEPTER", "The hand once held something long."},
    {"BB_CE_UNDERWATER_PLATEAU_USE_BALLOON", "Something light tied to the chain would lift the boat."},
    {"BB_CE_UNDERWATER_PLATEAU_USE_GLOVES", "I will not touch those spikes with my bare hands."},
};

// The hall's six sounds come first, which puts the plateau's first one, underwater_bubbles_loop,
// at 420 + 6 * 17 = 522 Hz. Moving entries changes their tones, though not their names.
const char* const kHallPlateauSounds[] = {
    "CE-AncestralHall/insert_metal_in_rock", "CE-AncestralHall/open_metal_secret",
    "CE-AncestralHall/squish_tape",          "CE-AncestralHall/insert_globe",
    "CE-AncestralHall/pliers_chain",         "CE-AncestralHall/open_sphere",
    "CE-UnderwaterPlateau/underwater_bubbles_loop", "CE-UnderwaterPlateau/catch_fish",
    "CE-UnderwaterPlateau/insert_ancor",     "CE-UnderwaterPlateau/clear_pliers",
    "CE-UnderwaterPlateau/insert_skipetr",   "CE-UnderwaterPlateau/click_stone_rock_statue_uw",
    "CE-UnderwaterPlateau/use_chain",        "CE-UnderwaterPlateau/boat_away",
    "CE-UnderwaterPlateau/sea_urchin_away",
};

// Music and voices as files of the tree, each a short tone of its own pitch.
struct HallPlateauFile {
    // Complete path inside the tree, extension included; it is used unchanged, so it has to end in
    // .ogg to match the encoded content.
    const char* path;
    // Frequency of the tone in Hz, fixed per entry, so this table can be reordered or extended
    // without changing how existing tracks sound.
    double hz;
};

// The voices lie lowest, at 196 to 220 Hz, and the music above them, at 262 to 349, so the two
// groups can be told apart by ear.
const HallPlateauFile kHallPlateauFiles[] = {
    {"res/sounds/music/ambients2/evil_in_window.ogg", 262.0},
    {"res/sounds/music/ambients2/CE_Submarine.ogg", 277.0},
    {"res/sounds/music/ambients2/CE_Underwater_ride_on_dolphin_p1.ogg", 311.0},
    {"res/sounds/music/ambients2/CE_Underwater_ride_on_dolphin_p2.ogg", 349.0},
    {"res/sounds/voices/CE-AncestralHall/Baltazar_05_1.ogg", 196.0},
    {"res/sounds/voices/CE-AncestralHall/Baltazar_05_2.ogg", 208.0},
    {"res/sounds/voices/CE-AncestralHall/Baltazar_06.ogg", 220.0},
};

} // namespace

// Adds to the strings, sounds and files of the given object and leaves earlier content in place.
void AddBonusHallAndPlateau(SamplePartFiles& out) {
    for (const HallPlateauText& t : kHallPlateauTexts)
        out.strings += std::string("    <Text id=\"") + t.key + "\">" + t.text + "</Text>\n";
    // Counts up for the effects only and is dropped after their loop; the last of the fifteen,
    // sea_urchin_away, gets 420 + 14 * 17 = 658.
    double hz = 420.0;
    for (const char* sound : kHallPlateauSounds) {
        out.sounds.emplace_back(sound, hz);
        hz += 17.0;
    }
    // Passed to the generator and the encoder alike so that length and pitch come out right. Half
    // of it is the sample count: 11025 samples last half a second, in which the 196 Hz voice makes
    // 98 cycles.
    const int rate = 22050;
    for (const HallPlateauFile& file : kHallPlateauFiles)
        out.files.emplace_back(file.path,
                               testsupport::encodeOgg(testsupport::sine(rate / 2, 1, rate, file.hz, 5000), 1, rate));
}

} // namespace sampledata
