/*
 * Holds the fixed table of inhabitants and answers lookups on it by node name, index or picture. A
 * collectible's node name gives an index through GetSeaInhabitantIndex, and that index leads to
 * the picture, the text key and the profile values. Table lookups by index turn a bad index into
 * an empty string, so the -1 of an unknown node can be passed on to them. The profile functions do
 * not check the index and need the save slot open.
 */
#include "extras/SeaInhabitants.h"

#include "core/NamedValueStore.h"
#include "engine/KLog.h"

#include <cstdio>
#include <string_view>

namespace Tide {

namespace {

// A row's position in the table is the inhabitant's index, which is also part of the profile keys.
// Reordering rows would therefore attach existing saves to other creatures, and the album's page
// table, which follows the same order, would no longer match.
struct Row {
    const char* image;
    const char* textKey;
    MorphPlacement placement;
    const char* node;
};

// The text keys of 5, 6 and 9 are spelled as the string table spells them. Needle fish and lionfish
// are the inhabitants of the fisherman's room and the ancestors' hall, the two collectible nodes no
// other inhabitant claims.
constexpr Row kRows[kSeaInhabitantCount] = {
    {"IMAGE_Morph_blue_marlin_f", "TT_SEA_INHABITANT_BLUE_MARLIN", {861, 150, 110, 82}, "CH1-Dam_CH1-Dam_l"},
    {"IMAGE_Morph_zebrosoma_f",
     "TT_SEA_INHABITANT_ZEBROSOMA",
     {855, 154, 86, 80},
     "CH1-CityEmbankment_CH1-CityEmbankment_l"},
    {"IMAGE_Morph_stingray_f", "TT_SEA_INHABITANT_STINGRAY", {831, 173, 152, 110}, "CH1-Shore_CH1-Shore_l"},
    {"IMAGE_Morph_skalar_f",
     "TT_SEA_INHABITANT_SKALAR",
     {854, 158, 72, 108},
     "CH2-ShipHouse_sea-inhabitant_l"},
    {"IMAGE_Morph_crayfish_f", "TT_SEA_INHABITANT_CRAYFISH", {863, 159, 118, 76}, "CH2-Canyon_CH2-Canyon_l"},
    {"IMAGE_Morph_flying_fish_f",
     "TT_SEA_INHABITANTLYINGISH",
     {862, 152, 98, 72},
     "CH1-FishingVillage_CH1-FishingVillage_l"},
    {"IMAGE_Morph_needle_fish_f",
     "TT_SEA_INHABITANT_NEEDLEISH",
     {853, 157, 98, 88},
     "CH1-FishermanRoom_CH1-FishermanRoom_l"},
    {"IMAGE_Morph_lionfish_f",
     "TT_SEA_INHABITANT_LIONFISH",
     {859, 152, 112, 106},
     "CH3-Ancestors-hall_CH3-Ancestors-hall_l"},
    {"IMAGE_Morph_angler_f",
     "TT_SEA_INHABITANT_ANGLER",
     {861, 152, 112, 80},
     "CH1-VascoRoom_ch1-vasco-room_l"},
    {"IMAGE_Morph_moon_fish_f",
     "TT_SEA_INHABITANT_MOONISH",
     {856, 155, 84, 106},
     "CH3-UnderwaterJungle_sea-inhabitant_l"},
    {"IMAGE_Morph_crab_f", "TT_SEA_INHABITANT_CRAB", {855, 153, 100, 60}, "CH2-Shore2_sea-inhabitant_l"},
    {"IMAGE_Morph_squid_f",
     "TT_SEA_INHABITANT_SQUID",
     {857, 156, 108, 90},
     "CH3-AquapolisEntrance_CH3-Aquapolis-entrance_l"},
    {"IMAGE_Morph_mussel_f", "TT_SEA_INHABITANT_MUSSEL", {849, 160, 104, 76}, "CH2-Slope_CH2-Slope_l"},
    {"IMAGE_Morph_nautilus_f",
     "TT_SEA_INHABITANT_NAUTILUS",
     {851, 155, 104, 92},
     "CH1-Museum_sea-inhabitant_l"},
    {"IMAGE_Morph_shrimp_f",
     "TT_SEA_INHABITANT_SHRIMP",
     {865, 162, 134, 60},
     "CH1-SmallIsland_CH1-SmallIsland_l"},
    {"IMAGE_Morph_octopus_f", "TT_SEA_INHABITANT_OCTOPUS", {870, 158, 128, 72}, "CH3-Wharf_CH3-Wharf_l"},
    {"IMAGE_Morph_murena_f",
     "TT_SEA_INHABITANT_MURENA",
     {858, 164, 124, 102},
     "CH2-CrystalCave_CH2-crystal-cave_l"},
    {"IMAGE_Morph_jellyfish_f",
     "TT_SEA_INHABITANT_JELLYFISH",
     {625, 57, 62, 64},
     "CH3-Underwater-plateau_CH3-underwater-plateau_l"},
    {"IMAGE_Morph_sea_urchin_f",
     "TT_SEA_INHABITANT_SEA_URCHIN",
     {857, 161, 128, 112},
     "CH2-CrystalIsland_CH2-CrystalIsland_l"},
    {"IMAGE_Morph_sea_horse_f",
     "TT_SEA_INHABITANT_SEA_HORSE",
     {850, 151, 74, 100},
     "CH3-Sea-hall_CH3-Sea-hall_l"},
};

// The frame has its own entry because it belongs to no inhabitant. Its centre and size make it
// span 772 to 1162 across and 2 to 250 down.
constexpr const char* kFrameImage = "IMAGE_Morph_found_object_score_window_f";
constexpr MorphPlacement kFramePlacement = {967, 126, 390, 248};

bool InRange(int index) {
    return index >= 0 && index < kSeaInhabitantCount;
}

// The buffer has room to spare: the longer pattern has 28 characters before the number, an int
// needs at most 11, and the terminator brings that to 40 of 64. Copying char by char into a wide
// string is enough for these ASCII keys.
std::wstring IndexedKey(const char* pattern, int index) {
    char key[64];
    std::snprintf(key, sizeof key, pattern, index);
    return std::wstring(key, key + std::char_traits<char>::length(key));
}

} // namespace

// Compares the name with each row in turn and returns the first match.
int GetSeaInhabitantIndex(const std::string& nodeName) {
    for (int i = 0; i < kSeaInhabitantCount; ++i)
        if (nodeName == kRows[i].node) return i;
    logMessage("Tide::GetSeaInhabitantIndex : WARNING : no sea inhabitant belongs to the node \"%s\"",
               nodeName.c_str());
    return -1;
}

std::string GetSeaInhabitantNode(int index) {
    return InRange(index) ? kRows[index].node : std::string();
}

// Writes for whatever index it is given. Index 20 would reach the key that the album sets to false
// for its dolphin page, so callers should pass 0 to 19.
void SetSeaInhabitantTaken(int index) {
    SetProfileBool(IndexedKey("SeaInhabitant_is_taken_%d", index), true);
}

// A key that was never written reads as false, so a new profile starts with nothing found.
bool IsSeaInhabitantTaken(int index) {
    return GetProfileBool(IndexedKey("SeaInhabitant_is_taken_%d", index), false);
}

void SetSeaInhabitantSerial(int index, int serial) {
    SetProfileInt(IndexedKey("SeaInhabitant_serial_number_%d", index), serial);
}

// The default is -1 because 0 is a real serial, that of the first find.
int GetSeaInhabitantSerial(int index) {
    return GetProfileInt(IndexedKey("SeaInhabitant_serial_number_%d", index), -1);
}

// The reveal window treats an empty result as nothing to show and closes at once.
std::string GetSeaInhabitantImage(int index) {
    return InRange(index) ? kRows[index].image : std::string();
}

std::string GetSeaInhabitantTextKey(int index) {
    return InRange(index) ? kRows[index].textKey : std::string();
}

// Looks a picture up by its exact name, first as the frame and then among the rows. The result is
// a copy, and an unknown or empty name gives nullopt, which callers must test before use.
std::optional<MorphPlacement> GetMorphPlacement(const std::string& imageId) {
    if (imageId == kFrameImage) return kFramePlacement;
    for (const Row& row : kRows)
        if (imageId == row.image) return row.placement;
    return std::nullopt;
}

// The centre part of the placement: the crab's picture gives (855, 153) and the frame (967, 126).
std::optional<std::pair<float, float>> GetMorphPosition(const std::string& imageId) {
    if (auto p = GetMorphPlacement(imageId)) return std::make_pair(p->x, p->y);
    return std::nullopt;
}

// The size part of the same lookup: the crab's picture gives (100, 60). An unknown picture gives
// nullopt, not a size of zero.
std::optional<std::pair<float, float>> GetMorphSize(const std::string& imageId) {
    if (auto p = GetMorphPlacement(imageId)) return std::make_pair(p->width, p->height);
    return std::nullopt;
}

} // namespace Tide
