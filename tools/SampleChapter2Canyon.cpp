// The canyon's part of the sample tree: its message-line texts and the sounds of its close-ups.
#include "tools/SamplePart.h"

namespace sampledata {

// Adds to what out already holds in two separate steps: the texts go in as one finished block,
// then a loop adds a name and a tone for each sound. Nothing is cleared or checked for duplicates,
// so a second call on the same object would add the whole part again.
void AddChapter2Canyon(SamplePartFiles& out) {
    // A raw string keeps its quotes and line breaks as typed, so a text added here must already
    // have markup characters such as an ampersand escaped.
    out.strings +=
        R"(    <Text id="BB_CH2_CANYON_CU_MIRROR">An old mirror in the rock. It is too dirty to see anything in it.</Text>
    <Text id="BB_CH2_CANYON_CU_FLINT_VEIN">A flint vein. Hot lava runs over something that shines.</Text>
    <Text id="BB_CH2_CANYON_CU_TABLE">The miners' table, with a vice. Some tools could be mended here.</Text>
    <Text id="BB_CH2_CANYON_USE_FLAG">I need a cloth to wipe the dirt off.</Text>
    <Text id="BB_CH2_CANYON_USE_KNIFE_ICE">Too hot to touch. Water would cool the lava.</Text>
    <Text id="BB_CH2_CANYON_USE_CSOOP_PART">A shovel's handle, but where is its scoop?</Text>
    <Text id="BB_CH2_CANYON_USE_TAPE">The scoop is loose on the handle. Something should hold it.</Text>
    <Text id="BB_CH2_CANYON_USE_TAPE_ON_SHOVEL">The tape should go round the shovel.</Text>
    <Text id="BB_CH2_CANYON_USE_BROKE_RAKE">The vice is empty.</Text>
    <Text id="BB_CH2_CANYON_USE_SAW">The teeth would come off with a saw.</Text>
    <Text id="BB_CH2_CANYON_USE_ONE_BOOT">A boot would fit on this last.</Text>
    <Text id="BB_CH2_CANYON_USE_TOOTH_ON_BOOT">The rake's teeth would make this boot a climbing boot.</Text>
)";
    // The tone rises 20 Hz a sound, so the fourteen names run from 600 to 860 Hz and no two share
    // one. A name put in the middle shifts those after it.
    double hz = 600.0;
    for (const char* sound :
         {"CH2-Canyon/creak_metal_rope_loop", "CH2-Canyon/lava_closeup_loop", "CH2-Canyon/clean_glass",
          "CH2-Canyon/click_dust", "CH2-Canyon/water_pour_on_fire", "CH2-Canyon/click_lava",
          "CH2-Canyon/put_shovel", "CH2-Canyon/put_tape", "CH2-Canyon/insert_wood_handle",
          "CH2-Canyon/vice_turn", "CH2-Canyon/saw_metal", "CH2-Canyon/insert_shoe", "CH2-Canyon/mask_tape",
          "CH2-Canyon/insert_metal_in_shoe"}) {
        out.sounds.emplace_back(sound, hz);
        hz += 20.0;
    }
}

} // namespace sampledata
