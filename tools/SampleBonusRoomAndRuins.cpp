// Vasco's room's and the temple ruins' part of the sample tree: their message-line texts, their
// sound effects and the music that plays while the eagle eats.
#include "tools/SamplePart.h"

#include "tests/support/SoundFixtures.h"

#include <string>

namespace sampledata {

namespace {

// Builds a part of the sample tree from a text table and a sound table, plus one encoded music
// file. Texts are wrapped into markup lines, and sounds are passed on as names with a pitch that
// climbs along the table. The music is generated last, from the pitch the sound loop leaves
// behind, so the sound table influences its tone too.
struct RoomRuinsText {
    const char* key;
    const char* text;
};

// The last two keys carry the plateau's prefix but stand here with the ruins' lines. The plateau's
// own table, used by AddBonusHallAndPlateau, has neither of them, so check both tables before
// adding a key with that prefix.
const RoomRuinsText kRoomRuinsTexts[] = {
    {"BB_CE_VASCO_ROOM_DRAWER_CU", "A chest of drawers with two empty photo frames on it."},
    {"BB_CE_VASCO_ROOM_EAGLE_CU", "The eagle's perch. Something lies on it."},
    {"BB_CE_VASCO_ROOM_TROPHIES_CU", "Vasco's trophies. A coil is tied up among them."},
    {"BB_CE_VASCO_ROOM_DRAWER_CU_PAPER_CU", "Vasco's papers. Notes in his hand."},
    {"BB_CE_VASCO_ROOM_USE_SALMON", "The eagle will not let me near. It looks hungry."},
    {"BB_CE_VASCO_ROOM_BACK", "That is a long way down. The rope is the only way."},
    {"BB_CE_VASCO_ROOM_TROPHIES_CU_USE_RAZOR", "The rope is tied fast. I need something sharp."},
    {"BB_CE_VASCO_ROOM_USE_SOME_PHOTOS", "Two frames, both empty. Photos belong in them."},
    {"BB_CE_VASCO_ROOM_THIS_DOLORES_PHOTO", "Dolores' photo."},
    {"BB_CE_VASCO_ROOM_THIS_VELKOR_PHOTO", "My own photo."},
    {"BB_CE_TEMPLERUINS_CHEST_CU", "An old chest, locked fast."},
    {"BB_CE_TEMPLERUINS_CAGE_CU", "The kraken's cage. Its lock wants a key."},
    {"BB_CE_TEMPLERUINS_LUMINAIRE_CU", "A luminaire on the column, its lantern open."},
    {"BB_CE_TEMPLERUINS_LUMINAIRE_NOTE_CU", "A note, half hidden under the oyster."},
    {"BB_CE_TEMPLERUINS_USE_LUMINAIRE", "The fish glow. Something could carry them."},
    {"BB_CE_TEMPLERUINS_USE_CRYSTAL_SPHERE", "The lantern is empty. Something round and clear would fit."},
    {"BB_CE_UNDERWATER_PLATEAU_USE_CROWBAR", "It will not open by hand. I need something to force it."},
    {"BB_CE_UNDERWATER_PLATEAU_USE_KEY", "It is locked. I need its key."},
};

// Four sounds of the room, then eight of the ruins. The number of entries also sets the music's
// pitch, so adding one changes more than the list.
const char* const kRoomRuinsSounds[] = {
    "CE-VascoRoom/open_wood_drawer_3",
    "CE-VascoRoom/click_hawk",
    "CE-VascoRoom/cut_lesk",
    "CE-VascoRoom/insert_detail_wood",
    "CE-TempleRuins/open_metal_gate_latch_uw",
    "CE-TempleRuins/catch_fish",
    "CE-TempleRuins/insert_glass",
    "CE-TempleRuins/close_metal_cage",
    "CE-TempleRuins/open_chest",
    "CE-TempleRuins/click_skeleton_lock_uw",
    "CE-TempleRuins/key_metal_insert",
    "CE-TempleRuins/turn_locker_uw",
};

} // namespace

void AddBonusRoomAndRuins(SamplePartFiles& out) {
    for (const RoomRuinsText& t : kRoomRuinsTexts)
        out.strings += std::string("    <Text id=\"") + t.key + "\">" + t.text + "</Text>\n";
    // Must outlive the loop, because the music uses it afterwards. The sounds run from 420 to 420
    // + 11 * 23 = 673 Hz.
    double hz = 420.0;
    for (const char* sound : kRoomRuinsSounds) {
        out.sounds.emplace_back(sound, hz);
        hz += 23.0;
    }
    // Used as the sample count as well as the sample rate, which makes the music exactly one
    // second long. Its tone is 696 Hz, one step above the last sound; a thirteenth sound would
    // move it to 719.
    const int rate = 22050;
    out.files.emplace_back("res/sounds/music/ambients2/CE_Eagle_blocking.ogg",
                           testsupport::encodeOgg(testsupport::sine(rate, 1, rate, hz, 5000), 1, rate));
}

} // namespace sampledata
