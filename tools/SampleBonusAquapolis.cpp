// The Aquapolis house's and the bonus Aquapolis centre's part of the sample tree: the centre's two
// doors (vertex animations of its own folder, under the names it opens them by), the girl's and
// Dolores' voices, the begin, child and death-ray music, the two locations' texts and sounds.
#include "tests/support/SoundFixtures.h"
#include "tools/SamplePart.h"
#include "tools/SampleVertexAnimations.h"

#include <string>
#include <utility>

namespace sampledata {

namespace {

// Fills one part of a sample file tree from constant tables, so that texts, sounds and tracks can
// be added as data. The one entry point walks the tables in turn and appends to the caller's
// collections: markup lines to the strings, name and pitch pairs to the sounds, and path and
// content pairs to the files. Sounds get their pitch from their place in the table, whereas tracks
// carry their own and are encoded here. The door animation is the exception to the tables, being
// built once by a helper and stored under two names.
struct AquapolisText {
    // Goes between the quotes of the id attribute exactly as spelled, so it must not contain a
    // double quote.
    const char* key;
    // Becomes the element's content without any escaping, so an ampersand or a less-than sign here
    // would spoil the markup; apostrophes do no harm.
    const char* text;
};

const AquapolisText kAquapolisTexts[] = {
    // The house.
    {"CE_AquapolisHouse_TableCU_OPENED_BB", "Velkor's table. Books, a locked album and a note."},
    {"CE_AquapolisHouse_ClosetCU_OPENED_BB", "The closet is locked. Where is its key?"},
    {"CE_AquapolisHouse_HarpoonGunCU_OPENED_BB", "A harpoon gun, but it is not loaded."},
    {"CE_AquapolisHouse_ParquetCU_OPENED_BB", "One board of the parquet is loose."},
    {"CE_AquapolisHouse_WindowCU_OPENED_BB", "The window grid is worked by a valve, and the valve is gone."},
    {"CE_AquapolisHouse_NEED_USE_RIVET_BB", "The album's clasp needs two rivets."},
    {"CE_AquapolisHouse_NEED_USE_CARTRIDGE_BB", "The gun needs a cartridge clip."},
    {"CE_AquapolisHouse_NEED_USE_VALVE_BB", "There is nothing to turn without a valve."},
    {"CE_AquapolisHouse_NEED_USE_KEY_BB", "The closet needs its key."},
    {"CE_AquapolisHouse_NEED_USE_TRIDENT_BB", "The board is stuck. Something with prongs could lift it."},
    {"CE_AquapolisHouse_NEED_USE_COIL_BB", "A fishing rod without its coil."},
    {"TT_CE_AQUAPOLIS_HOUSE_BEGIN_VIDEO_1", "Velkor wrote to me from Aquapolis. He never wrote without a reason."},
    {"TT_CE_AQUAPOLIS_HOUSE_BEGIN_VIDEO_2", "The city is in danger again, and this time a child is lost in it."},
    {"TT_CE_AQUAPOLIS_HOUSE_BEGIN_VIDEO_3", "The house is where he left his things. I must find my way to the centre."},
    {"TT_CE_AQUAPOLIS_HOUSE_BEGIN_VIDEO_4", "Whatever waits there, I will not leave the child alone."},
    // The centre.
    {"BB_CE_AQUAPOLISCENTER_STATUE_OPEN_CU", "The statue's hand is closed around something."},
    {"BB_CE_AQUAPOLISCENTER_SECRET_PLACE_OPEN_CU", "A hiding place behind thick glass."},
    {"BB_CE_AQUAPOLISCENTER_CHILD_OPEN_CU", "Don't be afraid. I am here to help you."},
    {"BB_CE_AQUAPOLISCENTER_SOURCE_OPEN_CU", "The source is dark. Its crystal is missing."},
    {"BB_CE_AQUAPOLISCENTER_USE_BOARD_EMTY_CLICK", "The gap is too wide to step over. A board would bridge it."},
    {"BB_CE_AQUAPOLISCENTER_GATE_CLOSED", "The gates are overgrown and shut."},
    {"BB_CE_AQUAPOLISCENTER_STATUE_CUBE_EMPTY_CLICK", "The statue's other hand would hold a cube."},
    {"BB_CE_AQUAPOLISCENTER_SECRET_PLACE_USE_HARPON_EMPTY_CLICK", "This glass will not break by hand."},
    {"BB_CE_AQUAPOLISCENTER_SOURCE_USE_CRYSTAL_EMPTY_CLICK", "A crystal would fit into the source."},
    {"BB_CE_AQUAPOLISCENTER_SPEAK_WITH_CHILD", "My mother went to the gates and never came back. Take this, it was hers."},
    {"BB_CE_AQUAPOLISCENTER_GIRL_SPEAK_WITHOUT_ATLANT", "Please find my mother."},
};

// Names without root folder or extension, unlike the full paths in the track table below. The
// position decides the pitch, so a sound inserted in the middle shifts all later ones by one step;
// append at the end to keep the existing tones.
const char* const kAquapolisSounds[] = {
    "CE-AquapolisHouse/book_away",        "CE-AquapolisHouse/open_clasp",
    "CE-AquapolisHouse/open_book",        "CE-AquapolisHouse/closed_book",
    "CE-AquapolisHouse/harpoon_load",     "CE-AquapolisHouse/insert_metal_2",
    "CE-AquapolisHouse/turn_valve",       "CE-AquapolisHouse/insert_key",
    "CE-AquapolisHouse/closed_wardrobe_02", "CE-AquapolisHouse/open_wardrobe",
    "CE-AquapolisHouse/move_parket",      "CE-AquapolisHouse/click_wood_parket_creak",
    "CE-AquapolisHouse/insert_detail_4",  "CE-AquapolisCenter/insert_wood_hard",
    "CE-AquapolisCenter/put_cube",        "CE-AquapolisCenter/click_stone_rock_statue",
    "CE-AquapolisCenter/harpoon_use",     "CE-AquapolisCenter/insert_crystal",
    "CE-AquapolisCenter/open_metal_gate_latch", "CE-AquapolisCenter/stream_strong_loop",
};

// Music and voices: path and tone.
const std::pair<const char*, double> kAquapolisTracks[] = {
    {"res/sounds/music/ambients2/CE_Intro.ogg", 262.0},
    {"res/sounds/music/ambients2/CE_Child.ogg", 294.0},
    {"res/sounds/music/ambients2/CE_Death_ray.ogg", 220.0},
    {"res/sounds/voices/CE-AquapolisHouse/Dolores_06_intro_cs_1.ogg", 400.0},
    {"res/sounds/voices/CE-AquapolisHouse/Dolores_06_intro_cs_2.ogg", 410.0},
    {"res/sounds/voices/CE-AquapolisHouse/Dolores_06_intro_cs_3.ogg", 420.0},
    {"res/sounds/voices/CE-AquapolisHouse/Dolores_06_intro_cs_4.ogg", 430.0},
    {"res/sounds/voices/CE-AquapolisCenter/Borean_Girl_01.ogg", 520.0},
    {"res/sounds/voices/CE-AquapolisCenter/Borean_Girl_01_idle.ogg", 540.0},
};

} // namespace

// Only adds to the strings, sounds and files it is given and clears none of them, so several parts
// can fill the same object one after another. Calling it twice on one object would enter these
// texts and sounds twice.
void AddBonusAquapolis(SamplePartFiles& out) {
    for (const AquapolisText& t : kAquapolisTexts)
        out.strings += std::string("    <Text id=\"") + t.key + "\">" + t.text + "</Text>\n";

    // The centre's gates and hall door, under the names the centre opens them by.
    const std::string folder = "res/scenes/CE-AquapolisCenter/VAO/";
    // One animation serves both doors: the two files written below have the same content and
    // differ only in name.
    const VaoFile door = SampleVertexAnimations::animation("door");
    // These names become file names, for example
    // res/scenes/CE-AquapolisCenter/VAO/GatesCenter.vao, so renaming one here moves the file.
    for (const char* name : {"GatesCenter", "DoorCenter"})
        out.files.emplace_back(folder + name + ".vao", door.bytes());
    // The file name comes from the animation itself, so the picture stays in step with the
    // animation if its texture is renamed. It is added once, outside the loop, because both doors
    // share it.
    out.addPicture(folder + "textures/" + door.texture, SampleVertexAnimations::texture("door"));

    // Steps of 13 Hz keep the sounds apart by ear: book_away gets 640, open_clasp 653, and the
    // twentieth and last, stream_strong_loop, 640 + 19 * 13 = 887.
    double hz = 640.0;
    for (const char* sound : kAquapolisSounds) {
        out.sounds.emplace_back(sound, hz);
        hz += 13.0;
    }
    // Samples per second. The same value must reach both the tone generator and the encoder, or
    // the track would play at the wrong speed and pitch. Half of it, 11025 samples, makes each
    // track half a second long.
    const int rate = 22050;
    for (const auto& [path, tone] : kAquapolisTracks)
        out.files.emplace_back(
            path, testsupport::encodeOgg(testsupport::sine(rate / 2, 1, rate, tone, 5000), 1, rate));
}

} // namespace sampledata
