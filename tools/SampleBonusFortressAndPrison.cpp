// Vasco's fortress's and his prison's part of the sample tree: their message-line texts and sound
// effects.
#include "tools/SamplePart.h"

namespace sampledata {

namespace {

// Supplies a part of the sample tree that consists of text lines and sound effects alone, with no
// files or pictures of its own. The entry point first copies the text table into the strings as
// markup, then hands over each sound name with a rising pitch. Nothing is encoded here; a sound is
// only a name and a frequency in the caller's list.
struct FortressPrisonText {
    // Written out letter for letter as the id, long suffixes included; no case or spelling is
    // adjusted on the way.
    const char* key;
    // Copied into the markup as it stands, so characters with a meaning there, such as an
    // ampersand, have to be avoided.
    const char* text;
};

const FortressPrisonText kFortressPrisonTexts[] = {
    {"BB_CE_VASCO_FORTRESS_WAY_BLOCKED_FIRST", "The grapnel has fallen. There is no way up to the captain's room now."},
    {"BB_CE_VASCO_FORTRESS_WAY_BLOCKED", "The way up is blocked."},
    {"BB_CE_VASCO_FORTRESS_ADD_ROPE_WITH_HOOK", "The wall is too high to climb. A rope with a hook would do it."},
    {"BB_CE_VASCO_FORTRESS_STAIRS_CLICK", "The stairs are broken. Nobody goes up this way."},
    {"BB_CE_VASCO_FORTRESS_SALMON_FAMILY_CU_ADD_FISHING_ROD_OR_SALMON", "They are too quick to catch by hand."},
    {"BB_CE_VASCO_FORTRESS_RUSTY_HATCH_CU_ADD_ANTICORROSIAN", "The hatch is rusted shut. Something must eat the rust away."},
    {"BB_CE_VASCO_FORTRESS_CRAB_CU_ADD_OYSTER", "The crab will not let go of it for nothing."},
    {"BB_CE_VASCO_FORTRESS_SALMON_FAMILY_CU_OPEN", "A whole family of salmon."},
    {"BB_CE_VASCO_FORTRESS_TOOLBOX_CU_OPEN", "An old toolbox."},
    {"BB_CE_VASCO_FORTRESS_RUSTY_HATCH_CU_OPEN", "A rusty hatch in the rock."},
    {"BB_CE_VASCO_FORTRESS_CRAB_CU_OPEN", "The crab holds a piece of the crown."},
    {"BB_CE_VASCO_PRISON_TABLE_CU_OPEN", "A table with a note on it."},
    {"BB_CE_VASCO_PRISON_MACHINERY_CU_OPEN", "The cover of the machinery is bolted on."},
    {"BB_CE_VASCO_PRISON_TYPEWRITER_CU_OPEN", "An old typewriter, without paper or tape."},
    {"BB_CE_VASCO_PRISON_TABLE_CU_ADD_HOOK_AND_ALGAE", "A hook and something to tie it with would make a good rope."},
    {"BB_CE_VASCO_PRISON_MACHINERY_CU_ADD_WRENCH", "The bolts need a wrench."},
    {"BB_CE_VASCO_PRISON_TYPEWRITER_CU_ADD_PAPER_BLANK_AND_BLACK_PRINTING_TAPE",
     "It needs a blank sheet and a printing tape."},
};

// Fortress sounds first, then the prison's. The order is audible: the ninth fortress sound has 486
// Hz and the first prison sound, water_stream_loop, 350 + 9 * 17 = 503.
const char* const kFortressPrisonSounds[] = {
    "CE-VascoFortress/waves_loop",
    "CE-VascoFortress/throw_hook",
    "CE-VascoFortress/take_fish",
    "CE-VascoFortress/click_closed_door",
    "CE-VascoFortress/open_door_entrance_metal",
    "CE-VascoFortress/spray_anticor",
    "CE-VascoFortress/crab_shell",
    "CE-VascoFortress/click_crab_2",
    "CE-VascoFortress/crab_movement",
    "CE-VascoPrison/water_stream_loop",
    "CE-VascoPrison/click_green_leaves",
    "CE-VascoPrison/put_metal_on_wood",
    "CE-VascoPrison/open_hatch_squeak",
    "CE-VascoPrison/insert_paper_typewriter",
    "CE-VascoPrison/insert_tape",
    "CE-VascoPrison/typing",
    "CE-VascoPrison/use_seeweeds",
};

} // namespace

// Appends to whatever the object already holds, so it does not depend on being called before or
// after other parts.
void AddBonusFortressAndPrison(SamplePartFiles& out) {
    for (const FortressPrisonText& t : kFortressPrisonTexts)
        out.strings += std::string("    <Text id=\"") + t.key + "\">" + t.text + "</Text>\n";
    // Pitches differ within this table, ending at 350 + 16 * 17 = 622 Hz, but not across parts:
    // the cleft's effects start at 350 as well. A tone therefore identifies a sound only together
    // with its table.
    double hz = 350.0;
    for (const char* sound : kFortressPrisonSounds) {
        out.sounds.emplace_back(sound, hz);
        hz += 17.0;
    }
}

} // namespace sampledata
