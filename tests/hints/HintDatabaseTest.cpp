// The table of every useful action of the game: its ids, scenes and action names, the rows given in
// full, the ids written twice, and the limits every row keeps.

#include "hints/HintRecords.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using testsupport::narrow;

namespace {

// Pairs an action id with the name expected for it. Both are written by hand, so the table of
// groups can be compared with the rows of the hint system without sharing any data with them.
struct Action {
    int id;
    // A name is not unique: MG_PLAY belongs to both 124 and 213, and USE_IZOLENTA to both 191 and
    // 192 within one scene. The comparison therefore puts the id in front of the name.
    const wchar_t* key;
};

// One scene with all the actions expected in it. A scene should have a single group: a second
// group of the same name would be appended to the first one's list, which could then break the
// ascending id order the comparison relies on.
struct SceneGroup {
    // The text before the first hyphen is the chapter, one of CH1, CH2, CH3 or CE, and the chapter
    // test counts rows by the same prefix.
    const wchar_t* scene;
    // The order here is free, because the scene test sorts each group by id. An id entered twice
    // in one group would collapse to its last entry.
    std::vector<Action> actions;
};

// Every scene's actions by id, as the game spells them.
// clang-format off
const std::vector<SceneGroup> kGroups = {
    {L"CH1-CityEmbankment",
     {{0, L"TAKE_VIOLET_PART"}, {1, L"TAKE_NEWSPAPER"}, {2, L"TAKE_MORGEN"}, {3, L"ADD_PEARLS"}}},
    {L"CH1-CityEmbankment-DoloresDoorMG",
     {{137, L"CH1_CITYEMBANKMENT_DOLORESMG_INSERT_YELLOW_PART"},
      {138, L"CH1_CITYEMBANKMENT_DOLORESMG_INSERT_VIOLET_PART"}, {139, L"CH1_CITYEMBANKMENT_DOLORESMG_WIN"}}},
    {L"CH1-CityEmbankment-JukeBoxMG",
     {{122, L"MG_INSERT_DISK"}, {123, L"MG_INSERT_COIN"}, {124, L"MG_PLAY"}, {125, L"MG_TAKE"}}},
    {L"CH1-CityOutscirts-MermaidMG",
     {{6, L"START_GAME"}, {7, L"WIN_GAME"}}},
    {L"CH1-CityOutskirts",
     {{8, L"PICK_LEVER"}, {9, L"ADD_OYSTERS"}, {10, L"TAKE_NET"}, {11, L"ADD_MORGEN"}, {12, L"FINISH_CU"},
      {13, L"TAKE_BOLT"}}},
    {L"CH1-Dam",
     {{46, L"CH1_DAM_TAKE_STONE"}, {47, L"CH1_DAM_APP_SHELL"}, {48, L"CH1_DAM_TAKE_SHAFT"},
      {49, L"CH1_DAM_TAKE_STICK"}, {50, L"CH1_DAM_APP_WHISTLE"}, {51, L"CH1_DAM_TAKE_POWER_UNIT"},
      {52, L"CH1_DAM_GOTO_CITYEMBANKMENT"}}},
    {L"CH1-DamMG",
     {{53, L"CH1_DAMMG_APP_POWER_UNIT"}, {54, L"CH1_DAMMG_APP_BATTERY"}, {55, L"CH1_DAMMG_APP_CLAMP"},
      {56, L"CH1_DAMMG_PRESS_START_BUTTON"}, {57, L"CH1_DAMMG_COMPLETE"}}},
    {L"CH1-DoloresHouse",
     {{58, L"CH1_DOLORES_HOUSE_TAKE_YELLOW_STONE"}, {59, L"CH1_ADD_OCTOPUS"},
      {60, L"CH1_DOLORES_HOUSE_CLICK_ON_VALISE"}, {61, L"CH1_DOLORES_HOUSE_TAKE_IMAGE_BRUSH"},
      {62, L"CH1_DOLORES_HOUSE_TAKE_BALL"}, {63, L"CH1_DOLORES_HOUSE_READ_DIARY"},
      {64, L"CH1_DOLORES_HOUSE_APP_RING_WITH_DOLPHIN"}, {65, L"CH1_DOLORES_HOUSE_CLICK_ON_DOOR"},
      {66, L"CH1_DOLORES_HOUSE_OPEN_HO"}, {67, L"CH1_DOLORES_HOUSE_CASHALOT"},
      {68, L"CH1_DOLORES_HOUSE_OPEN_BOX"}, {69, L"CH1_DOLORES_HOUSE_WAWLE"}}},
    {L"CH1-EntranceVasco",
     {{31, L"TAKE_RING"}, {32, L"READ_LETTER"}, {33, L"ADD_HOSE"}, {34, L"ADD_JERRYCAN"}, {35, L"SET_HOSE"},
      {36, L"TAKE_JERRYCAN"}, {37, L"ADD_BOOMERANG"}, {38, L"ADD_SHARK"}, {39, L"ADD_WHAL"}}},
    {L"CH1-FishermanRoom",
     {{70, L"CH1_FISHERMAN_ROOM_HO"}, {71, L"CH1_FISHERMAN_ROOM_APP_ANHORS"},
      {72, L"CH1_FISHERMAN_ROOM_CLICK_ANHORS"}, {73, L"CH1_FISHERMAN_ROOM_TAKE_BOOMERANG"},
      {74, L"CH1_FISHERMAN_ROOM_BED_CLICK"}, {75, L"CH1_FISHERMAN_ROOM_TAKE_NEWSPAPER"},
      {76, L"CH1_FISHERMAN_ROOM_APP_PART_BOOMERANG"}, {77, L"CH1_FISHERMAN_ROOM_APP_BOLT"},
      {78, L"CH1_FISHERMAN_ROOM_APP_WRENCH"}, {79, L"CH1_FISHERMAN_ROOM_USE_WRENCH"},
      {80, L"CH1_FISHERMAN_ROOM_TAKE_ALL_BOOMERANG"}, {81, L"CH1_FISHERMAN_ROOM_APP_NEWSPAPER"},
      {82, L"CH1_FISHERMAN_ROOM_APP_LADLE"}, {83, L"CH1_FISHERMAN_ROOM_APP_CUFFLINKS"},
      {84, L"CH1_FISHERMAN_ROOM_TAKE_LADLE"}, {85, L"CH1_FISHERMAN_ROOM_TAKE_BOLT"},
      {86, L"CH1_FISHERMAN_ROOM_USE_NAVAJA"}, {87, L"CH1_FISHERMAN_ROOM_TAKE_MERMAID"},
      {88, L"CH1_FISHERMAN_ROOM_SHARK"}}},
    {L"CH1-FishingVillage",
     {{106, L"Take Navaja"}, {107, L"Take Pearl"}, {108, L"Take Isinglass"}, {109, L"Use paint bank"},
      {110, L"Take paint set"}, {111, L"Take Wheel"}, {112, L"Use whistle"}}},
    {L"CH1-FishingVillage-DolphinCageMG",
     {{126, L"CH1_FISHINGVILLAGE_DOLPHIN_USE_YELLOW_STONE"}, {127, L"CH1_FISHINGVILLAGE_DOLPHIN_WIN_MG"}}},
    {L"CH1-HouseShip",
     {{89, L"PUT_LADDER"}, {90, L"ADD_EMPTY_BATTERY"}, {91, L"ADD_SHAFT"}, {92, L"PUSH_HANDLE"},
      {93, L"TAKE_FULL_BATTERY"}, {94, L"ADD_MEDALION"}, {95, L"OPEN_ALBUM"}, {96, L"TAKE_MAP"},
      {97, L"TAKE_CLAMP"}, {98, L"TAKE_PEARLS"}, {99, L"C1_HOUSESHIP_TAKE_EMPTY_BATTERY"}}},
    {L"CH1-Museum",
     {{14, L"OPEN_LUCK"}, {15, L"PICK_WRENCH"}, {16, L"ADD_LADLE"}, {17, L"SET_LEVER"}, {18, L"PICK_COIN"},
      {19, L"SET_JACK"}, {20, L"ADD_JACK_LEVER"}, {21, L"PICK_JACK"}, {22, L"ADD_ISINGLASS"},
      {23, L"SET_CORNER"}, {24, L"PICK_RECORD"}, {25, L"SET_WAVE"}, {26, L"SET_ANHOR"}, {27, L"SET_WHEEL"},
      {28, L"CLICK_SHOWCASE"}, {29, L"PICK_KEY"}, {30, L"ADD_CROWN"}}},
    {L"CH1-Shore",
     {{100, L"TAKE_JOURNAL"}, {101, L"ADD_STONE"}, {102, L"ADD_STICK"}, {103, L"TAKE_LADDER"},
      {104, L"TAKE_SHELL"}, {105, L"TAKE_HEART"}}},
    {L"CH1-SmallIsland",
     {{40, L"CH1_SMALLISLAND_TAKE_SPADE"}, {41, L"CH1_SMALLISLAND_APP_SPADE"},
      {42, L"CH1_SMALLISLAND_UNCOVERED"}, {43, L"CH1_SMALLISLAND_HO"}, {44, L"CH1_SMALLISLAND_APP_WHISTLE"},
      {45, L"CH1_SMALLISLAND_TAKE_MEDALLION"}}},
    {L"CH1-VascoResidence",
     {{113, L"Use figure aquapolis"}, {114, L"Take key"}, {115, L"Use navaja"}, {116, L"Take fire iron"},
      {117, L"Take crystal"}, {118, L"USE POKER"}, {119, L"Use key"}, {120, L"Lock click"},
      {121, L"PLAY MG"}, {309, L"USE_NET_ON_FALCON"}, {317, L"CLICK_ON_KEY_DUNGEON"}}},
    {L"CH1-VascoResidence-CrystalMG",
     {{128, L"CH1_VASCORESIDENCECRYSTALMG_INSERT_CRYSTAL"}, {129, L"CH1_VASCORESIDENCECRYSTALMG_COMPLETE"}}},
    {L"CH1-VascoRoom",
     {{130, L"CH1_VASCOROOM_VASCO"}, {131, L"CH1_VASCOROOM_GAS_MASK"}, {132, L"CH1_VASCOROOM_RING"},
      {133, L"CH1_VASCOROOM_TAKE_SPHERE"}}},
    {L"CH1-VaskoRoom-FarvaterMG",
     {{280, L"CH1_VaskoRoom_FarvaterMG_PUT_PAINTS"}, {281, L"CH1_VaskoRoom_FarvaterMG_COMPLETE"},
      {282, L"CH1_VaskoRoom_FarvaterMG_TAKE_MAP"}}},
    {L"CH1-VaskoRoomMGBilliards",
     {{134, L"CH1_VASCOROOM_BILLIARD_INSERT_BALL"}, {135, L"CH1_VASCOROOM_BILLIARD_PLAY"},
      {136, L"CH1_VASCOROOM_BILLIARD_TAKE_CROWN"}}},
    {L"CH2-Canyon",
     {{179, L"USE_FLAG"}, {180, L"TAKE_MIRROR"}, {181, L"USE_WATER"}, {182, L"TAKE_RUNE2"},
      {183, L"USE_BROKEN_RAKE"}, {184, L"USE_BOOT"}, {185, L"USE_SAW"}, {186, L"USE_INTERACTIVE_TOOTH"},
      {187, L"TAKE_BOOTS"}, {188, L"TAKE_MACHETE"}, {189, L"USE_SCOOP_PART"}, {190, L"ON_CSOOP_CLICK"},
      {191, L"USE_IZOLENTA"}, {192, L"USE_IZOLENTA"}, {193, L"TAKE_SCOOP"}}},
    {L"CH2-CrimsonFlowerMG",
     {{213, L"MG_PLAY"}, {214, L"MG_TAKE_VASE"}}},
    {L"CH2-CryptBoxMG",
     {{140, L"CH2_CRYPTBOXMG_INSERT_CYLINDER"}, {141, L"CH2_CRYPTBOXMG_WIN"}}},
    {L"CH2-CrystalCave",
     {{144, L"CH2_CRYSTAL_CAVE_TAKE_POCKET_KNIFE"}, {145, L"CH2_CRYSTAL_CAVE_TAKE_GOLD_MAN"},
      {146, L"CH2_CRYSTAL_CAVE_NOTE_READED"}}},
    {L"CH2-CrystalIsland",
     {{215, L"CH2_CRISTAL_ISLAND_TAKE_REAGENT"}, {216, L"CH2_CRISTAL_ISLAND_USE_WATERJETS"},
      {217, L"CH2_CRISTAL_ISLAND_USE_PHOSPHORUS"}, {218, L"CH2_CRISTAL_ISLAND_USE_REAGENT"},
      {219, L"CH2_CRISTAL_ISLAND_TAKE_LAMP"}, {220, L"CH2_CRISTAL_ISLAND_USE_LAMP"},
      {493, L"CH2_CRISTAL_ISLAND_GO_WIN"}}},
    {L"CH2-ElevatorMG",
     {{142, L"CH2_ELEVATOR_MG_PUT_RESISTOR"}, {143, L"CH2_ELEVATOR_MG_GAME_FINISHED"}}},
    {L"CH2-ForcesofNatureMG",
     {{194, L"CH2_FORCESOF_NATURE_MG_GOLD_MAN"}, {195, L"CH2_FORCESOF_NATURE_MG_SILVER_MAN"},
      {196, L"CH2_FORCESOF_NATURE_MG_COPPER_MAN"}, {492, L"CH2_FORCESOF_NATURE_MG_TAKE_CRISTAL"}}},
    {L"CH2-Forest",
     {{147, L"USE_EMPTY_WATERJETS"}, {148, L"TAKE_WATERJETS"}, {149, L"USE_POCKET_KNIFE"}, {150, L"CLICK"},
      {151, L"READ_NOTE_IN_BOX"}, {152, L"TAKE_COPPER_MAN"}, {153, L"USE_PISTON"},
      {154, L"TAKE_EMPTY_WATERJETS"}, {155, L"READ_BOOOK"}, {156, L"TAKE_PHOSPHORUS"},
      {157, L"COMPLETE_HO"}}},
    {L"CH2-MountainPath",
     {{158, L"1 CLICK"}, {159, L"2 CLICK"}, {160, L"READ_NOTE_ON_ROCKS"}, {161, L"TAKE_RUNE1"},
      {162, L"TAKE_SCOOP"}, {163, L"USE_BUSH"}, {164, L"USE_FLINT"}, {165, L"TAKE_HONEYCOMB"},
      {166, L"USE_MACHETE"}, {167, L"TAKE_SAW"}, {168, L"TAKE_SILVER_MAN"}, {169, L"COMPLETE_MG"},
      {170, L"TAKE RESISTOR"}, {171, L"READ_LETTER"}, {172, L"COMPLETE HO"}}},
    {L"CH2-Peak",
     {{201, L"USE_MACHETE"}, {202, L"READ_NOTE"}, {203, L"TAKE_FLINT"}, {204, L"USE_SYMBOL"},
      {205, L"COMPLETE_HO"}, {206, L"USE_SCOOP"}, {207, L"COMPLETE_MG"}, {208, L"TAKE_BOWLER"},
      {209, L"TAKE_BROKEN_RAKE"}, {210, L"USE_MIRROR"}, {211, L"TAKE_FLOWER"}, {212, L"TAKE_RUNE4"}}},
    {L"CH2-RazorMG",
     {{197, L"CH2_SHORE_RAZORMG_USE_ITEM_ONE"}, {198, L"TAKE_HORSE_SHOE"},
      {199, L"CH2_SHORE_RAZORMG_USE_ITEM_TWO"}, {200, L"CH2_SHORE_RAZORMG_WIN_MG"}}},
    {L"CH2-ShipHouse",
     {{481, L"CH2_SHIP_HOUSE_USE_HORSESHOE"}, {482, L"CH2_SHIP_HOUSE_USE_ROPE"},
      {483, L"CH2_SHIP_HOUSE_TAKE_LASSO"}, {484, L"CH2_SHIP_HOUSE_TAKE_TAPE"},
      {485, L"CH2_SHIP_HOUSE_TAKE_GLOVES"}, {486, L"CH2_SHIP_HOUSE_READ_BOOK_TABLE"},
      {487, L"CH2_SHIP_HOUSE_READ_BOOK_CASE"}, {488, L"CH2_SHIP_HOUSE_USE_STAR_KEY"},
      {489, L"CH2_SHIP_HOUSE_OPEN_CHEST"}, {490, L"CH2_SHIP_HOUSE_TAKE_NIPPES"}}},
    {L"CH2-Shore",
     {{221, L"CH2_SHORE_WIN_HO"}, {222, L"CH2_SHORE_TAKE_LASSO"}, {223, L"CH2_SHORE_USE_LASSO"},
      {224, L"CH2_SHORE_USE_MEDALION"}, {225, L"CH2_SHORE_TAKE_STAR"}, {226, L"CH2_SHORE_USE_FLOWER"},
      {227, L"CH2_SHORE_TAKE_KEY"}, {228, L"CH2_SHORE_USE_KEY"}}},
    {L"CH2-Shore2",
     {{173, L"TAKE STAFF"}, {174, L"TAKE CYLINDER"}, {175, L"USE_WHISTLE"}, {176, L"COMPLETE HO"},
      {177, L"ADD_BOWLER"}, {178, L"READ_NOTE"}}},
    {L"CH2-Slope",
     {{471, L"CH2_SLOPE_INS_MACHETE"}, {472, L"CH2_SLOPE_TAKE_RUNE_1"}, {473, L"CH2_SLOPE_INS_RUNE_1"},
      {474, L"CH2_SLOPE_INS_RUNE_2"}, {475, L"CH2_SLOPE_INS_RUNE_3"}, {476, L"CH2_SLOPE_INS_RUNE_4"},
      {477, L"CH2_SLOPE_TAKE_BALL"}, {478, L"CH2_SLOPE_INS_BOOTS"}, {479, L"CH2_SLOPE_INS_HONEYCOMB"},
      {480, L"CH2_SLOPE_TAKE_SIMBOL"}}},
    {L"CH2-WhistleMG",
     {{231, L"INS_ALTAR_SHPER"}, {232, L"INS_CHISEL"}, {233, L"INS_WOODEN_STAFF"}, {234, L"PLAY"},
      {235, L"TAKE_WISTLE"}}},
    {L"CH3-AncestorsHall",
     {{257, L"CH3_ANCESTORS_HALL_USE_DECODER"}, {258, L"CH3_ANCESTORS_HALL_USE_LINZ"},
      {259, L"CH3_ANCESTORS_HALL_USE_PLATE"}, {260, L"CH3_ANCESTORS_HALL_TAKE_MEMORY"},
      {261, L"CH3_ANCESTORS_HALL_CLICK_COLONS"}, {262, L"CH3_ANCESTORS_HALL_TAKE_COLPAC"},
      {263, L"CH3_ANCESTORS_HALL_HO"}}},
    {L"CH3-AquapolisCenter",
     {{305, L"CH3_AQUAPOLIS_CENTER_BALTAZAR_SPEECH1"}, {306, L"CH3_AQUAPOLIS_CENTER_TAKE_TABLET"},
      {307, L"CH3_AQUAPOLIS_CENTER_PUT_COVER"}, {308, L"CH3_AQUAPOLIS_CENTER_TAKE_COD_LIVER_OIL"}}},
    {L"CH3-AquapolisCenterMGCube",
     {{299, L"CH3_AQUOPOLIS_CENTER_USE_CUBE"}, {300, L"CH3_AQUOPOLIS_CENTER_TAKE_DECODER"},
      {301, L"CH3_AQUOPOLIS_CENTER_CUBE_WIN"}, {302, L"CH3_AQUOPOLIS_CENTER_CUBE_WIN"}}},
    {L"CH3-AquapolisCenterMGFinal",
     {{315, L"CH3_AquapolisCenterMGFinal_PUT_SCEPTER"}, {316, L"CH3_AquapolisCenterMGFinal_COMPLETE"}}},
    {L"CH3-AquapolisCenterMGTablets",
     {{311, L"CH3_AQUAPOLIS_CENTERMG_TABLETS_TABLE1"}, {312, L"CH3_AQUAPOLIS_CENTERMG_TABLETS_TABLE2"},
      {313, L"CH3_AQUAPOLIS_CENTERMG_TABLETS_TABLE3"}, {314, L"CH3_AQUAPOLIS_CENTERMG_TABLETS_WIN"}}},
    {L"CH3-AquapolisEntrance",
     {{269, L"USE_MUZLE"}, {270, L"TAKE_TABLET3"}, {271, L"USE_BONE_SWORD"}, {272, L"TAKE_ANCHOR"},
      {273, L"TAKE_CUBE"}}},
    {L"CH3-AquapolisEntranceMG",
     {{229, L"USE_GLASS_BALL"}, {230, L"MG_WIN"}, {310, L"USE_GRASS"}}},
    {L"CH3-Velkor-Room",
     {{243, L"CH3_VELKOR_ROOM_TAKE_LENS"}, {244, L"CH3_VELKOR_ROOM_TAKE_LEVER"},
      {245, L"CH3_VELKOR_ROOM_PUT_EEL"}, {246, L"CH3_VELKOR_ROOM_PUT_LENS"},
      {247, L"CH3_VELKOR_ROOM_PUT_MEMORY"}, {248, L"CH3_VELKOR_ROOM_TAKE_DECODER"},
      {491, L"CH3_VELKOR_ROOM_READ_PAPER"}}},
    {L"CH3-SeaHall",
     {{249, L"CH3_SEAHALL_VASCO_SPEAK"}, {250, L"CH3_SEAHALL_USE_BOMB"}, {251, L"CH3_SEAHALL_USE_GAS_MASK"},
      {252, L"CH3_SEAHALL_TAKE_SOURCE_AQUAPOLIS"}, {253, L"CH3_SEAHALL_PUT_SOURCE_EARTH"},
      {254, L"CH3_SEAHALL_PUT_SOURCE_AQUAPOLIS"}, {255, L"CH3_SEAHALL_TAKE_POSEIDON_SCEPTER"},
      {256, L"CH3_SEAHALL_HO_COMPLETE"}}},
    {L"CH3-Underwater-plateau",
     {{236, L"TAKE_CORALL"}, {237, L"USE_CORALL"}, {238, L"TAKE_RASP"}, {239, L"USE_RASP"},
      {240, L"COMPLETE_HO"}, {241, L"USE_RASP"}, {242, L"TAKE_SWORD_FISH"}, {494, L"TAKE_TAKE_CHAIN"}}},
    {L"CH3-UnderwaterJungle",
     {{289, L"TAKE_TABLET1"}, {290, L"ADD_SHELL"}, {291, L"TAKE_GLASS_BALL"}, {292, L"ADD_ANCHOR"},
      {293, L"ADD_CHAIN"}, {294, L"TAKE_SHELL"}, {295, L"TAKE_DECODER"}, {296, L"ADD_CAGE"},
      {297, L"ADD_BAIT"}, {298, L"TAKE_CAGE"}}},
    {L"CH3-Vascos-prison",
     {{264, L"TAKE_HOSE"}, {265, L"TAKE_OCTOPUS_SYMBOL"}, {266, L"ADD_TIN_SHEET"}, {267, L"ADD_WELDING"},
      {268, L"TAKE_EMPTY_CAN"}}},
    {L"CH3-VascosSchooner",
     {{274, L"ON_ROPE_CLICK"}, {275, L"ON_JACKET_CLICK"}, {276, L"TAKE_SMOKE_BOMB"}, {277, L"USE_RING"},
      {278, L"USE_RING"}, {279, L"TAKE_EARTH_SYMBOL"}}},
    {L"CH3-Wharf",
     {{283, L"TAKE_BAIT"}, {284, L"TAKE_DECODER"}, {285, L"WHARF_HO"}, {286, L"ADD_MINEFIELD_MAP"},
      {287, L"ADD_CAN_WITH_FUEL"}, {288, L"PUSH_BUTTON"}}},
    {L"CH3-Wharf-MG-Harpoon",
     {{303, L"CH3_WHARFMG_HARPOON_USE_CH3_COD_LIVER_OIL"}, {304, L"CH3_WHARFMG_HARPOON_WIN"}}},
    {L"CE-AncestralHall",
     {{386, L"CE_ANCESTRALHALL_INSERT_FIGURE_1"}, {387, L"CE_ANCESTRALHALL_INSERT_FIGURE_2"},
      {388, L"CE_ANCESTRALHALL_INSERT_FIGURE_3"}, {389, L"CE_ANCESTRALHALL_TAKE_CROWN_PART"},
      {390, L"CE_ANCESTRALHALL_READ_NOTE"}, {391, L"CE_ANCESTRALHALL_USE_TAPE"},
      {392, L"CE_ANCESTRALHALL_BALTAZAR_TALK"}, {393, L"CE_ANCESTRALHALL_BALTAZAR_TAKE_CUBE"},
      {394, L"CE_ANCESTRALHALL_INSERT_MAZAIC"}, {395, L"CE_ANCESTRALHALL_COMPLETE_HO"},
      {396, L"CE_ANCESTRALHALL_INSERT_ROD"}, {397, L"CE_ANCESTRALHALL_TAKE_CRYSTALL"},
      {398, L"CE_ANCESTRALHALL_USE_PLIERS"}, {399, L"CE_ANCESTRALHALL_USE_TAKE_RUVET2"}}},
    {L"CE-AncestralHall-DeviceMG",
     {{451, L"CE_ANCESTRALHALL_DEVICEMG_INSERT_LEFT_ITEM"},
      {452, L"CE_ANCESTRALHALL_DEVICEMG_INSERT_RIGHT_ITEM"}, {453, L"CE_ANCESTRALHALL_DEVICEMG_TAKE_ITEM"}}},
    {L"CE-AncientCity",
     {{377, L"TAKE_SHOWEL"}, {378, L"USE_JEWELS"}, {379, L"TAKE_BOAREAN"}, {380, L"TAKE_FISH_LIGHTER"},
      {381, L"TAKE_FISHES_LUMINAIRE"}, {382, L"FINISH_HO"}, {383, L"USE_WALL_PART"}, {384, L"OPEN_WALL"},
      {385, L"TAKE_CROWN_PART"}}},
    {L"CE-AquapolisCenter",
     {{368, L"TAKE_ANCHOR"}, {369, L"USE_HARPON"}, {370, L"TAKE_MOZAIK_PART"}, {371, L"USE_CUBE"},
      {372, L"TAKE_ROD"}, {373, L"TAKE_TRIDENT"}, {374, L"USE_CRYSTAL"}, {375, L"USE_BOARD"},
      {376, L"TAKE_ATLANT"}}},
    {L"CE-AquapolisCenter-AtlantisMG",
     {{454, L"CE_AQUAPOLISCENTER_ATLANTISMG_INSERT_LEFT_ITEM"},
      {455, L"CE_AQUAPOLISCENTER_ATLANTISMG_INSERT_RIGHT_ITEM"},
      {456, L"CE_AQUAPOLISCENTER_ATLANTISMG_MG_COMPLETE"}}},
    {L"CE-AquapolisHouse",
     {{346, L"CE_AQUAPOLIS_HOUSE_TAKE_KEY"}, {347, L"CE_AQUAPOLIS_HOUSE_TAKE_PHOTO"},
      {348, L"CE_AQUAPOLIS_HOUSE_TAKE_ATLANTIS"}, {349, L"CE_AQUAPOLIS_HOUSE_READ_LETTER"},
      {350, L"CE_AQUAPOLIS_HOUSE_MOVE_BOOK1"}, {351, L"CE_AQUAPOLIS_HOUSE_MOVE_BOOK2"},
      {352, L"CE_AQUAPOLIS_HOUSE_MOVE_BOOK3"}, {353, L"CE_AQUAPOLIS_HOUSE_PUT_RIVET1"},
      {354, L"CE_AQUAPOLIS_HOUSE_PUT_RIVET2"}, {355, L"CE_AQUAPOLIS_HOUSE_TAKE_DOLPHIN"},
      {356, L"CE_AQUAPOLIS_HOUSE_PUT_KEY"}, {357, L"CE_AQUAPOLIS_HOUSE_CLICK_ON_KEY"},
      {358, L"CE_AQUAPOLIS_HOUSE_HIDDEN_COMPLETE"}, {359, L"CE_AQUAPOLIS_HOUSE_PUT_CARTRIGE"},
      {360, L"CE_AQUAPOLIS_HOUSE_TAKE_HARPOON"}, {361, L"CE_AQUAPOLIS_HOUSE_PUT_COIL"},
      {362, L"CE_AQUAPOLIS_HOUSE_TAKE_FISH_ROD"}, {363, L"CE_AQUAPOLIS_HOUSE_USE_TRIDENT"},
      {364, L"CE_AQUAPOLIS_HOUSE_TAKE_BOARD"}, {365, L"CE_AQUAPOLIS_HOUSE_TAKE_SEA_HORSE"},
      {366, L"CE_AQUAPOLIS_HOUSE_PUT_VALVE"}, {367, L"CE_AQUAPOLIS_HOUSE_CLICK_ON_VALVE"}}},
    {L"CE-CitySquare",
     {{342, L"USE_PORTABLE_RADIO"}, {343, L"USE_CROWN"}, {344, L"TAKE_FIGURINE"}, {345, L"TAKE_FIGURINE"}}},
    {L"CE-Cleft",
     {{400, L"CE_CLEFT_PUT_RADIO"}, {401, L"CE_CLEFT_USE_RAZOR"}, {402, L"CE_CLEFT_TAKE_HOOK"},
      {403, L"CE_CLEFT_TAKE_OPENER"}, {404, L"CE_CLEFT_USE_SHOWEL"}, {405, L"CE_CLEFT_TAKE_PART_CROWN"},
      {406, L"CE_CLEFT_USE_LUMINAIRE"}, {407, L"CE_CLEFT_TAKE_KEY"}, {408, L"CE_CLEFT_USE_WELDING"},
      {409, L"CE_CLEFT_USE_HAMMER"}, {410, L"CE_CLEFT_CLICK_ON_BUTTON"}}},
    {L"CE-Cleft-PortableRadioMG",
     {{318, L"WIN_GAME"}}},
    {L"CE-Submarine",
     {{457, L"CE_SUBMARINE_TAKE_DOLORES"}, {458, L"CE_SUBMARINE_PUT_ACCUMALATOR"},
      {459, L"CE_SUBMARINE_PUT_LEVER"}, {460, L"CE_SUBMARINE_CLICK_LEVER"},
      {461, L"CE_SUBMARINE_WATCH_PHOTO"}, {462, L"CE_SUBMARINE_READ_LETTER"},
      {463, L"CE_SUBMARINE_VASCO_SPEAK"}, {464, L"CE_SUBMARINE_TAKE_CROWN_BLUEPRINT"},
      {465, L"CE_SUBMARINE_PUT_OPENER"}, {466, L"CE_SUBMARINE_OPEN_LUGGAGE"},
      {467, L"CE_SUBMARINE_TAKE_ANTICORRROSIAN"}, {468, L"CE_SUBMARINE_PUT_BATTERIES"},
      {469, L"CE_SUBMARINE_CLICK_RADIO"}, {470, L"CE_SUBMARINE_TAKE_RADIO"}}},
    {L"CE-TempleRuins",
     {{427, L"CE_TEMPLE_RUINS_USE_SPHERE"}, {428, L"CE_TEMPLE_RUINS_TAKE_SHELL"},
      {429, L"CE_TEMPLE_RUINS_READ_NOTE"}, {430, L"CE_TEMPLE_RUINS_SET_SPHERE"},
      {431, L"CE_TEMPLE_RUINS_TAKE_LUMINAIRE"}, {432, L"CE_TEMPLE_RUINS_USE_FISHES"},
      {433, L"CE_TEMPLE_RUINS_USE_FISHES1"}, {434, L"CE_TEMPLE_RUINS_USE_KEY"},
      {435, L"CE_TEMPLE_RUINS_OPEN_DOOR"}, {436, L"CE_TEMPLE_RUINS_USE_WEDGE"},
      {437, L"CE_TEMPLE_RUINS_TAKE_GEVEL"}, {438, L"CE_TEMPLE_RUINS_TAKE_SCIPETR"},
      {439, L"CE_TEMPLE_RUINS_HO"}}},
    {L"CE-TempleRuinsMG",
     {{411, L"CE_TEMPLE_RUINS_TAKE_NOTE"}, {412, L"CE_TEMPLE_RUINS_INSERT_PARTS"},
      {413, L"CE_TEMPLE_RUINS_INSERT_BLUEPRINT"}, {414, L"CE_TEMPLE_RUINS_PLAY"},
      {415, L"CE_TEMPLE_RUINS_TAKE_CROWN"}}},
    {L"CE-UnderwaterPlateau",
     {{328, L"CE_UNDERWATER_PLATEAU_SET_ANHOR"}, {329, L"CE_UNDERWATER_PLATEAU_TAKE_HORSE"},
      {330, L"CE_UNDERWATER_PLATEAU_SET_SCIPETR"}, {331, L"CE_UNDERWATER_PLATEAU_TAKE_FIGURINE"},
      {332, L"CE_UNDERWATER_PLATEAU_SET_CHAIN"}, {333, L"CE_UNDERWATER_PLATEAU_SET_BALLON"},
      {334, L"CE_UNDERWATER_PLATEAU_TAKE_RIVET"}, {335, L"CE_UNDERWATER_PLATEAU_USE_WHISTLE"},
      {336, L"CE_UNDERWATER_PLATEAU_USE_WHISTLE1"}, {337, L"CE_UNDERWATER_PLATEAU_USE_GLOVES"},
      {338, L"CE_UNDERWATER_PLATEAU_TAKE_PISTOLE"}, {339, L"CE_UNDERWATER_PLATEAU_SET_PLIERS"},
      {340, L"CE_UNDERWATER_PLATEAU_FISH"}, {341, L"CE_UNDERWATER_PLATEAU_FISH1"}}},
    {L"CE-VascoFortress",
     {{416, L"ADD_ROPE_WITH_HOOK"}, {417, L"TAKE_RUSTY_PLIERS"}, {418, L"TAKE_HAMMER"},
      {419, L"ADD_FISHING_ROD"}, {420, L"ADD_ANTICORROSIAN"}, {421, L"PUSH_HANDLE"}, {422, L"ADD_OYSTER"},
      {423, L"TAKE_PIECE_OF_CROWN"}}},
    {L"CE-VascoPrison",
     {{440, L"TAKE_SHARP_RAZOR"}, {441, L"WATCH_NOTE"}, {442, L"ADD_HOOK"}, {443, L"ADD_ALGAE"},
      {444, L"USE_ALGAE_HOOK"}, {445, L"TAKE_ROPE_WITH_HOOK"}, {446, L"ADD_WRENCH"},
      {447, L"CE_VASCOPRISON_HO"}, {448, L"ADD_BLANK"}, {449, L"ADD_BLACK_PRINTING_TAPE"},
      {450, L"TAKE_PAPER_WITH_CODE"}}},
    {L"CE-VascoRoom",
     {{319, L"CE_VASCOROOM_USE_SALMAN"}, {320, L"CE_VASCOROOM_TAKE_WRENCH"},
      {321, L"CE_VASCOROOM_SET_DOLORES_PHOTO"}, {322, L"CE_VASCOROOM_SET_VELKOR_PHOTO"},
      {323, L"CE_VASCOROOM_TAKE_BATTERY"}, {324, L"CE_VASCOROOM_USE_RAZOR"},
      {325, L"CE_VASCOROOM_TAKE_COIL"}, {326, L"CE_VASCOROOM_TAKE_LIST"}, {327, L"CE_VASCOROOM_TAKE_TAPE"}}},
    {L"CE-VascoRoom-SafeMG",
     {{424, L"CE_VASCOROOM_SAFEMG_USE_CODE"}, {425, L"CE_VASCOROOM_SAFEMG_TAKE_LEVER"},
      {426, L"CE_VASCOROOM_SAFEMG_TAKE_CE_PIECE_OF_CROWN_2"}}},
};
// clang-format on

// The rows the hint system keeps: the last row of each id.
std::map<int, Tide::HintRecord> KeptRows() {
    // Keyed by id, so walking the map yields the ids in ascending order. The scene test depends on
    // that order when it builds its lists.
    std::map<int, Tide::HintRecord> kept;
    // The rows must be visited in table order, since insert_or_assign overwrites an entry that is
    // already there. With emplace or insert the first row of an id would win instead: 299 would be
    // left with no prerequisites rather than with 300.
    for (const Tide::HintRecord& r : Tide::AllHintRecords())
        kept.insert_or_assign(r.id, r);
    // The map holds copies of the records, so a caller may keep it after the list they were read
    // from is gone.
    return kept;
}

// ---- Ids, scenes and actions ----

TEST(HintDatabase, Holds497RowsOf493IdsFrom0To494Without4And5) {
    // Works on the raw rows rather than on KeptRows(), because the repeated ids have to show up in
    // the row count.
    const std::vector<Tide::HintRecord> rows = Tide::AllHintRecords();
    // 493 different ids plus one extra row for each of the four repeated ids gives 497. The set
    // comparison below cannot see repeats, so this count is what notices an added or dropped
    // duplicate.
    EXPECT_EQ(rows.size(), 497u);
    std::set<int> expected;
    // The upper bound is inclusive: 0 to 494 is 495 numbers, and leaving out 4 and 5 makes 493.
    // When an action is added past 494, this bound, the row count and the test's name change
    // together.
    for (int id = 0; id <= 494; ++id)
        if (id != 4 && id != 5) expected.insert(id);
    // A set drops the repeats, so 299 counts once here although two rows carry it.
    std::set<int> ids;
    for (const Tide::HintRecord& r : rows)
        ids.insert(r.id);
    // Comparing whole sets catches a missing id and an unexpected one in the same check, and the
    // failure message prints both sides.
    EXPECT_EQ(ids, expected);
}

// Brings the hint rows and the hand-written groups into the same shape, a map from scene to a list
// of "id name" texts in id order, and then compares scene by scene. A row moved to another scene
// fails in both the scene it left and the one it joined.
TEST(HintDatabase, EveryScenesGroupHoldsItsIdsAndActions) {
    // Both maps use converted narrow text as keys, so scenes are matched by their characters and
    // not by the addresses of their literals.
    std::map<std::string, std::vector<std::string>> actual, expected;
    // KeptRows() walks by ascending id, so each scene's list comes out sorted without further
    // work. The map it returns stays alive for the whole loop.
    for (const auto& [id, r] : KeptRows())
        actual[narrow(r.scene)].push_back(std::to_string(id) + " " + narrow(r.actionKey));
    for (const SceneGroup& group : kGroups) {
        // Sorts the group by number before the texts are built into a list. Sorting the texts
        // themselves would go wrong in CH1-CityOutskirts, where "10 TAKE_NET" would come before "8
        // PICK_LEVER".
        std::map<int, std::string> byId;
        for (const Action& a : group.actions)
            byId[a.id] = std::to_string(a.id) + " " + narrow(a.key);
        // Appending in id order gives the same sequence as the actual side; the vectors are
        // compared element by element, so order matters.
        for (const auto& entry : byId)
            expected[narrow(group.scene)].push_back(entry.second);
    }
    // Fixes the number of scenes independently of the comparison below. Without it, a scene
    // removed from both the rows and the groups would go unnoticed here.
    EXPECT_EQ(expected.size(), 69u);
    // This has to come before the loop below, because indexing actual with a scene it lacks
    // inserts an empty list and would change its size.
    EXPECT_EQ(actual.size(), 69u);
    // A scene with no rows at all is compared as an empty list, so it fails here under its own
    // name instead of stopping the test.
    for (const auto& [scene, actions] : expected)
        EXPECT_EQ(actual[scene], actions) << scene;
    // The loop above only visits scenes that have a group, so this one covers the other direction.
    // Entries inserted by the indexing above do no harm, as their names come from expected.
    for (const auto& entry : actual)
        EXPECT_TRUE(expected.count(entry.first)) << "a scene with no group: " << entry.first;
}

// Counts kept rows, so a repeated id adds one to its chapter and not two. The four numbers add up
// to 493, the count of different ids.
TEST(HintDatabase, ChaptersHold143And116And81And153Records) {
    std::map<std::string, int> chapters;
    for (const auto& [id, r] : KeptRows()) {
        // For CH1-CityEmbankment-JukeBoxMG the first hyphen is at position 3, which leaves "CH1";
        // later hyphens play no part. A scene without a hyphen would count under its whole name,
        // since substr then runs to the end, and that extra key would fail the comparison.
        const std::string scene = narrow(r.scene);
        chapters[scene.substr(0, scene.find('-'))]++;
    }
    // The parentheses around the map are needed: the preprocessor does not treat braces as
    // grouping, so the commas inside them would split the macro's arguments. The comparison also
    // fails on a fifth chapter, not just on a wrong count.
    EXPECT_EQ(chapters, (std::map<std::string, int>{{"CE", 153}, {"CH1", 143}, {"CH2", 116}, {"CH3", 81}}));
}

// Groups all rows by id to find the repeated ones, then checks what differs between the copies and
// which copy KeptRows() ends up with.
TEST(HintDatabase, FourIdsAreWrittenTwiceAndTheLaterPairIsKept) {
    // Each list keeps the table order, so index 0 is the earlier row and index 1 the later one.
    // The checks on both pairs rely on that.
    std::map<int, std::vector<Tide::HintRecord>> twice;
    for (const Tide::HintRecord& r : Tide::AllHintRecords())
        twice[r.id].push_back(r);
    // Collects only the ids with more than one row. A new accidental duplicate would appear here
    // as a fifth member.
    std::set<int> repeated;
    for (const auto& [id, rows] : twice)
        if (rows.size() > 1) repeated.insert(id);
    // Ends the test on a mismatch, because the lines below index [0] and [1] of these ids. Once it
    // passes, each of the four is known to have at least two rows.
    ASSERT_EQ(repeated, (std::set<int>{299, 300, 303, 304}));
    // A third copy is reported here without stopping the test; the indexing below stays in range
    // even then.
    for (int id : repeated)
        EXPECT_EQ(twice[id].size(), 2u) << id;

    // The earlier pair has the decoder waiting for the cube; the later one the other way round.
    EXPECT_EQ(twice[299][0].prerequisites, std::vector<int>{});
    // In the earlier pair 299 is free and 300 waits for it, so the order would be 299, then 300.
    EXPECT_EQ(twice[300][0].prerequisites, std::vector<int>{299});
    // In the later pair the dependency is reversed: 300 is free and 299 waits for it.
    EXPECT_EQ(twice[299][1].prerequisites, std::vector<int>{300});
    EXPECT_EQ(twice[300][1].prerequisites, std::vector<int>{});
    // Repeats the check through KeptRows(), the view the other tests use, to show that both ids
    // take their later row. Mixing the pairs would be worse than choosing either: the earlier 300
    // waits for 299 and the later 299 waits for 300, so neither could ever come first.
    const std::map<int, Tide::HintRecord> kept = KeptRows();
    EXPECT_EQ(kept.at(299).prerequisites, std::vector<int>{300});
    // With nothing to wait for, 300 is the start of the kept pair, and 299 follows it.
    EXPECT_TRUE(kept.at(300).prerequisites.empty());
    // The harpoon's rows are the same both times.
    for (int id : {303, 304}) {
        // Both references point into the lists held by twice, which stays unchanged while they are
        // in use.
        const Tide::HintRecord& a = twice[id][0];
        const Tide::HintRecord& b = twice[id][1];
        // Converted to strings first, because two rows can hold equal text at different addresses
        // and comparing the raw pointers could then fail.
        EXPECT_EQ(narrow(a.actionKey), narrow(b.actionKey)) << id;
        EXPECT_EQ(narrow(a.requiredItem), narrow(b.requiredItem)) << id;
        // Allows for a few units of rounding in the last place, as exact equality is too strict
        // for coordinates such as 394.35.
        EXPECT_FLOAT_EQ(a.x, b.x) << id;
        EXPECT_FLOAT_EQ(a.y, b.y) << id;
        // Unlike the comparison in the full-row test, this one is sensitive to order, since the
        // two copies are expected to match exactly.
        EXPECT_EQ(a.prerequisites, b.prerequisites) << id;
    }
}

// ---- Rows given in full ----

TEST(HintDatabase, TheRowsGivenInFullAreKeptAsGiven) {
    // The expected form of one close-up entry: its name and the point that goes with it. The name
    // is narrow text, unlike the scene, key and item of the row, so it needs no conversion before
    // it is compared.
    struct CloseUpPoint {
        const char* closeUp;
        float x, y;
    };
    // One expected row, filled by position in the table below. A new field must go in the same
    // place in every initialiser, or the values after it shift.
    struct Full {
        int id;
        const wchar_t* scene;
        const wchar_t* key;
        const wchar_t* item;
        float x, y;
        // Compared with acceptPartial. It is true for 340, 381 and 432, the same three ids the
        // limits test expects from the whole table.
        bool partial;
        // Order counts here: 491 lists CH3-Velkor-Room-DrawingCU first and
        // CH3-Velkor-Room-DrawingCUPaper second, and the check goes index by index.
        std::vector<CloseUpPoint> closeUps;
        // Ids of other rows, in any order, as they are compared as sets. Row 99 names 89, for
        // example, and row 248 names 245, 246 and 247.
        std::vector<int> prerequisites;
    };
    // clang-format off
    const Full rows[] = {
        {89, L"CH1-HouseShip", L"PUT_LADDER", L"CH1-LADDER", 181.65f, 344, false, {}, {}},
        {99, L"CH1-HouseShip", L"C1_HOUSESHIP_TAKE_EMPTY_BATTERY", L"", 242.82f, 119, false,
         {{"CH1-HouseShip-CU-box", 305.88f, 320}}, {89}},
        {90, L"CH1-HouseShip", L"ADD_EMPTY_BATTERY", L"CH1-UNCHARGED-BATTERY", 1013.65f, 370, false,
         {{"CH1-HouseShip-WindmillCU", 956.24f, 449}}, {}},
        {91, L"CH1-HouseShip", L"ADD_SHAFT", L"CH1-SHAFT", 1013.65f, 370, false,
         {{"CH1-HouseShip-WindmillCU", 770.82f, 201}}, {}},
        {248, L"CH3-Velkor-Room", L"CH3_VELKOR_ROOM_TAKE_DECODER", L"", 288, 213, false,
         {{"CH3-Velkor-Room-ProjectorCU", 576.94f, 324}}, {245, 246, 247}},
        {491, L"CH3-Velkor-Room", L"CH3_VELKOR_ROOM_READ_PAPER", L"", 991.8f, 218.7f, false,
         {{"CH3-Velkor-Room-DrawingCU", 1005.7f, 250.5f}, {"CH3-Velkor-Room-DrawingCUPaper", 808, 299}}, {}},
        {340, L"CE-UnderwaterPlateau", L"CE_UNDERWATER_PLATEAU_FISH", L"CE-FISHES-LUMINAIRE",
         1027.76f, 133, true, {}, {}},
        {381, L"CE-AncientCity", L"TAKE_FISHES_LUMINAIRE", L"CE-FISHES-LUMINAIRE", 444.24f, 526, true,
         {}, {}},
        {432, L"CE-TempleRuins", L"CE_TEMPLE_RUINS_USE_FISHES", L"CE-FISHES-LUMINAIRE", 684.24f, 443, true,
         {}, {}},
        {299, L"CH3-AquapolisCenterMGCube", L"CH3_AQUOPOLIS_CENTER_USE_CUBE", L"CH3-CUBE",
         609.88f, 400, false, {}, {300}},
        {300, L"CH3-AquapolisCenterMGCube", L"CH3_AQUOPOLIS_CENTER_TAKE_DECODER", L"", 617.41f, 397, false,
         {}, {}},
        {303, L"CH3-Wharf-MG-Harpoon", L"CH3_WHARFMG_HARPOON_USE_CH3_COD_LIVER_OIL", L"CH3-COD-LIVER-OIL",
         394.35f, 357, false, {}, {}},
        {304, L"CH3-Wharf-MG-Harpoon", L"CH3_WHARFMG_HARPOON_WIN", L"", 705.88f, 583, false, {}, {303}},
    };
    // clang-format on
    const std::map<int, Tide::HintRecord> kept = KeptRows();
    // Every message ends with the id, because the checks run in a loop and the source line alone
    // would not tell which row failed.
    for (const Full& f : rows) {
        // Must come before the lookup: at() throws for an absent id, while this stops the test
        // with the id in the message. The remaining rows are then not checked.
        ASSERT_TRUE(kept.count(f.id)) << f.id;
        // Refers to the record inside kept, which lives until the end of the test, so no copy is
        // needed.
        const Tide::HintRecord& r = kept.at(f.id);
        EXPECT_EQ(narrow(r.scene), narrow(f.scene)) << f.id;
        EXPECT_EQ(narrow(r.actionKey), narrow(f.key)) << f.id;
        EXPECT_EQ(narrow(r.requiredItem), narrow(f.item)) << f.id;
        // Both sides are floats, and a value such as 181.65 has no exact binary form, hence the
        // tolerant comparison.
        EXPECT_FLOAT_EQ(r.x, f.x) << f.id;
        EXPECT_FLOAT_EQ(r.y, f.y) << f.id;
        EXPECT_EQ(r.acceptPartial, f.partial) << f.id;
        // Guards the loop below, which indexes both lists up to the expected size. A shorter
        // actual list would otherwise be read past its end.
        ASSERT_EQ(r.closeUpPoints.size(), f.closeUps.size()) << f.id;
        for (size_t i = 0; i < f.closeUps.size(); ++i) {
            // Compares the characters; a plain equality check on two char pointers would compare
            // addresses.
            EXPECT_STREQ(r.closeUpPoints[i].closeUp, f.closeUps[i].closeUp) << f.id;
            EXPECT_FLOAT_EQ(r.closeUpPoints[i].x, f.closeUps[i].x) << f.id;
            EXPECT_FLOAT_EQ(r.closeUpPoints[i].y, f.closeUps[i].y) << f.id;
        }
        // Turning both lists into sets ignores their order, so 247, 245, 246 would also match row
        // 248. It would hide a repeated prerequisite too, which the limits test checks separately.
        EXPECT_EQ(std::set<int>(r.prerequisites.begin(), r.prerequisites.end()),
                  std::set<int>(f.prerequisites.begin(), f.prerequisites.end()))
            << f.id;
    }
}

// ---- Limits of every row ----

TEST(HintDatabase, EveryRowKeepsTheTablesLimits) {
    // Filled during the loop and compared once at the end, because which ids belong in it can be
    // judged only after all rows have been seen.
    std::set<int> partial;
    for (const auto& [id, r] : KeptRows()) {
        if (r.acceptPartial) partial.insert(id);
        // Row 491 reaches this limit with its two close-ups. A row that needs a third has to raise
        // the number here as well.
        EXPECT_LE(r.closeUpPoints.size(), 2u) << id;
        EXPECT_LE(r.prerequisites.size(), 4u) << id;
        // Created anew for each row, so a close-up may be shared by different rows but not named
        // twice in one. It holds std::string so that equal names match even when they are stored
        // at different addresses.
        std::set<std::string> closeUps;
        for (const Tide::HintRecordCloseUpPoint& p : r.closeUpPoints) {
            // Has to precede the insert, because building a std::string from a null pointer is
            // undefined behaviour.
            ASSERT_NE(p.closeUp, nullptr) << id;
            // insert() returns false in second when the name is already in the set, so the
            // insertion and the duplicate check are one step.
            EXPECT_TRUE(closeUps.insert(p.closeUp).second)
                << id << " names close-up " << p.closeUp << " twice";
        }
        // A set smaller than the list means a repeat: 245, 246, 247 gives 3 and 3, while 245, 245,
        // 247 would give 2 against 3.
        const std::set<int> unique(r.prerequisites.begin(), r.prerequisites.end());
        EXPECT_EQ(unique.size(), r.prerequisites.size()) << id << " names a prerequisite twice";
        // The pointer must not be null even when a row needs no item; such rows hold an empty text
        // instead, as row 99 does. The other tests pass these texts to narrow() without checking
        // them first.
        ASSERT_NE(r.requiredItem, nullptr) << id;
        ASSERT_NE(r.actionKey, nullptr) << id;
    }
    // Only the three actions of the three-piece luminaire are content with one piece.
    EXPECT_EQ(partial, (std::set<int>{340, 381, 432}));
}

} // namespace
