// The underwater plateau's and the underwater jungle's part of the sample tree: their message-line
// texts, their sound effects and the hero's first words on waking up chained on the plateau. The
// plateau's ambient track comes with its sea-floor search (SampleChapter3Plateau.cpp).
#include "tools/SamplePart.h"

#include "tests/support/SoundFixtures.h"

#include <string>

namespace sampledata {

namespace {

// One message line. Both pointers refer to string literals, which live as long as the program, so
// the table owns nothing and needs no cleanup.
struct PlateauJungleText {
    const char* key;
    const char* text;
};

// Each key is copied letter for letter into a Text id, so correcting a spelling such as SCELETON
// or CORALL here would change the id itself. The plateau's keys begin with BB_CH3_ and the
// jungle's with BB_C3_.
const PlateauJungleText kPlateauJungleTexts[] = {
    // The catcher of everything out of reach is named like a line of its own.
    {"BB_CANT_REACH", "I cannot reach that from here."},
    {"BB_CH3_UNDERWATER_PLATEAU_CU_CHAIN", "I am chained to the sea floor. I have to get free."},
    {"BB_CH3_UNDERWATER_PLATEAU_CANT_REACH_ANYTHING", "The chain holds me back. I cannot reach that."},
    {"BB_CH3_UNDERWATER_PLATEAU_CU_CHAIN_USE_RASP",
     "The shackles are rusty. Something rough could cut them."},
    {"BB_CH3_UNDERWATER_PLATEAU_CU_RASP", "A rasp, wedged fast between the rocks."},
    {"BB_CH3_UNDERWATER_PLATEAU_CU_RASP_USE_CORALL", "I need something to pry the rasp loose."},
    {"BB_CH3_UNDERWATER_PLATEAU_CU_SCELETON", "A sawfish skeleton. Its saw looks sharp."},
    {"BB_CH3_UNDERWATER_PLATEAU_CU_SCELETON_USE_RASP_ON_FISH", "The bone sword is fixed to the skull."},
    {"BB_C3_UNDERWATER_JUNGLE_ADD_CAGE", "The eel swims here. A trap would catch it."},
    {"BB_C3_UNDERWATER_JUNGLE_ADD_BAIT", "The cage is empty. The eel wants a bait."},
    {"BB_C3_UNDERWATER_JUNGLE_OCTOPUS_CLICK", "The octopus will not let go of the stone."},
    {"BB_C3_UNDERWATER_JUNGLE_CRAB_CU_OPEN", "The crab sits on a glass ball."},
    {"BB_C3_UNDERWATER_JUNGLE_CRAB_CU_ADD_SHELL", "The crab needs a new shell to move into."},
    {"BB_C3_UNDERWATER_JUNGLE_STONE_CU_OPEN", "An old stone anchor. The octopus is tied to it."},
    {"BB_C3_UNDERWATER_JUNGLE_STONE_CU_ADD_ANCHOR_AND_CHAIN", "An anchor and a chain would hold the stone."},
    {"BB_C3_UNDERWATER_JUNGLE_STONE_CU_ADD_ANCHOR", "The chain is fast. Now the anchor."},
    {"BB_C3_UNDERWATER_JUNGLE_SHELL_CU_OPEN", "The octopus was hiding these."},
};

// The order matters, because the loop below gives each name its pitch by position. New names at
// the end leave the existing pitches alone.
const char* const kPlateauJungleSounds[] = {
    "CH3-Underwater-plateau/underwater_bubbles_loop",
    "CH3-Underwater-plateau/click_chain",
    "CH3-Underwater-plateau/rasp_chain",
    "CH3-Underwater-plateau/take_rasp",
    "CH3-Underwater-plateau/bone_saw",
    "CH3-Underwater-plateau/click_bone",
    "CH3-UnderwaterJungle/eel_swim",
    "CH3-UnderwaterJungle/set_cage",
    "CH3-UnderwaterJungle/put_meat",
    "CH3-UnderwaterJungle/cage_eel",
    "CH3-UnderwaterJungle/crab_movement",
    "CH3-UnderwaterJungle/click_crab",
    "CH3-UnderwaterJungle/anchor",
    "CH3-UnderwaterJungle/use_chain",
    "CH3-UnderwaterJungle/octopus_departures",
};

} // namespace

void AddChapter3PlateauAndJungle(SamplePartFiles& out) {
    // Wrapping the first literal in std::string makes the whole chain string concatenation; two
    // plain character pointers can't be added. Nothing is escaped on the way, so keys and texts
    // must already be valid XML: no bare ampersand or less-than sign, and no double quote in a
    // key.
    for (const PlateauJungleText& t : kPlateauJungleTexts)
        out.strings += std::string("    <Text id=\"") + t.key + "\">" + t.text + "</Text>\n";
    // The fifteen sounds get 300, 323, 346 Hz and so on up to 622, so no two of them share a
    // pitch.
    double hz = 300.0;
    for (const char* sound : kPlateauJungleSounds) {
        out.sounds.emplace_back(sound, hz);
        hz += 23.0;
    }
    // The rate is used three times below: for the length, for the sine and for the encoder. They
    // have to agree, or the tone would play at another speed and pitch.
    const int rate = 22050;
    // The voice is stored as a finished Ogg file under its full path, while the effects above are
    // listed only as a name and a pitch. Half the rate is 11025 samples, so this mono tone lasts
    // half a second.
    out.files.emplace_back(
        "res/sounds/voices/CH3-UnderwaterPlateau/Velkor_01.ogg",
        testsupport::encodeOgg(testsupport::sine(rate / 2, 1, rate, 380.0, 5000), 1, rate));
}

} // namespace sampledata
