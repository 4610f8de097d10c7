/*
 * Holds the game's fixed scene data as constant tables and answers look-ups in them by scene id.
 * The scene table gives every scene its kind, parent and back scene; SceneManager walks it through
 * Rows when it registers scenes, while Find picks out a single row. Two further tables describe
 * the hidden-object scenes: a scene of kind 2 has its entry in exactly one of them, either a
 * classic list of objects or a dynamic list of steps with a reward item. The tables are joined
 * only by the id text, so an id has to be spelled the same in each. Nothing here changes at run
 * time, and the look-ups need no set-up call and no particular order.
 */
#include "scenes/SceneRegistryTable.h"

#include <iterator>

namespace Tide {

namespace {

// One classic hidden-object scene and what is to be found in it. The object names can't be worked
// out from the scene id, which is why they are written out in full: the objects of
// "CH2-AbandonedCampHO" begin with "CH2-MountainPath-HO_", and those of "CH2-Shore2HO" with
// "CH2-Shore-2-HO_".
struct HidenObjectListRow {
    // Must match the id in the scene table letter for letter, since the look-up compares whole
    // strings and takes case into account.
    const char* id;
    // All twelve places have to be filled. A shorter initializer still compiles and leaves null
    // pointers at the end, and HidenObjectList turns each place into a std::string without a null
    // test, which is undefined for a null pointer. A thirteenth name does not compile. Place 0 is
    // reserved for the reward's object, such as "inv_CH2-BOOT_o" for "CH2-PeakHO", so the order
    // matters.
    const char* objects[12];
};

// One dynamic hidden-object scene. Unlike the classic row it keeps the reward apart from the list,
// because its list names actions to carry out and not objects lying in the scene.
struct DynamicHidenStepsRow {
    // The scene table's id, not the prefix of the steps: "CH3-UnderwaterPlateauHO" has steps that
    // begin with "CH3-UnderwaterPlateau-HO_", with one more hyphen.
    const char* id;
    // The bare item name, without the "inv_" in front and the "_o" behind that the classic lists
    // use: "CE-VALVE" here, but "inv_CE-VALVE_o" in the list of "CE-AquapolisHouse-ClosetHO". The
    // two forms can't be compared directly.
    const char* rewardItem;
    // In order; the unused places stay null.
    const char* steps[12];
};

// ---- Scene table ----
// Columns: id, class, kind (0 location, 1 mini-game, 2 hidden-object scene), parent, back scene.
// "CH1-Shore" has no scene of its own to go back to (its class names itself there), so it gets no
// back catcher.

const SceneRegistryTable::Row kRows[] = {
    {"CH1-DamMG", "CH1_Dam_MiniGame", 1, "CH1-Dam", "CH1-Dam"},
    {"CH1-CityEmbankment-DoloresDoorMG", "CH1_CityEmbankment_DoloresDoorMiniGame", 1, "CH1-CityEmbankment",
     "CH1-CityEmbankment"},
    {"CH1-FishingVillage-DolphinCageMG", "CH1_FishingVillage_DolphinCage_MiniGame", 1, "CH1-FishingVillage",
     "CH1-FishingVillage"},
    {"CH1-CityEmbankment-JukeBoxMG", "CH1_CityEmbankmentJukeBox_MG", 1, "CH1-CityEmbankment",
     "CH1-CityEmbankment"},
    {"CH1-CityOutscirts-MermaidMG", "CH1_CityOutscirts_MermaidMG", 1, "CH1-CityOutskirts",
     "CH1-CityOutskirts"},
    {"CH1-VascoResidence-CrystalMG", "CH1_VascoResidence_CrystalMG", 1, "CH1-VascoResidence",
     "CH1-VascoResidence"},
    {"CH1-VaskoRoomMGBilliards", "CH1_VaskoRoomBilliards_MG", 1, "CH1-VascoRoom", "CH1-VascoRoom"},
    {"CH1-VaskoRoom-FarvaterMG", "CH1_VaskoRoom_FarvaterMG", 1, "CH1-VascoRoom", "CH1-VascoRoom"},
    {"CH1-SmallIsland-HO", "CH1_SmallIsland_DHO", 2, "", "CH1-SmallIsland"},
    {"CH1-HouseShip-HO", "CH1_HouseShip_DHO", 2, "", "CE-AquapolisHouse"},
    {"CH1-CityOutskirts-HO", "CH1_CityOutskirts_DHO", 2, "", "CH1-CityOutskirts"},
    {"CH1-Museum-HO", "CH1_Museum_DHO", 2, "", "CH1-Museum"},
    {"CH1-DoloresHouse-HO", "CH1_DoloresHouse_HO", 2, "", "CH1-DoloresHouse"},
    {"CH1-FishermanRoomHO", "CH1_FishermanRoom_HO", 2, "", "CH1-FishermanRoom"},
    {"CH1-SmallIsland", "CH1_SmallIsland", 0, "", "SCENE_NONE"},
    {"CH1-Shore", "Chapter1_Shore", 0, "", "SCENE_NONE"},
    {"CH1-HouseShip", "Chapter1_HouseShip", 0, "", "CH1-Shore"},
    {"CH1-Dam", "CH1_Dam", 0, "", "CH1-HouseShip"},
    {"CH1-FishingVillage", "CH1_FishingVillage", 0, "", "CH1-CityOutskirts"},
    {"CH1-CityEmbankment", "CH1_CityEmbankment", 0, "", "SCENE_NONE"},
    {"CH1-CityOutskirts", "CH1_CityOutskirts", 0, "", "CH1-CityEmbankment"},
    {"CH1-Museum", "CH1_Museum", 0, "", "CH1-CityOutskirts"},
    {"CH1-EntranceVasco", "CH1_EntranceVasco", 0, "", "CH1-FishingVillage"},
    {"CH1-DoloresHouse", "Chapter1_DoloresHouse", 0, "", "CH1-CityEmbankment"},
    {"CH1-VascoResidence", "CH1_VascoResidence", 0, "", "CH1-EntranceVasco"},
    {"CH1-FishermanRoom", "Chapter1_FishermanRoom", 0, "", "CH1-FishingVillage"},
    {"CH1-VascoRoom", "Chapter1_VascoRoom", 0, "", "CH1-VascoResidence"},
    {"CH2-ElevatorMG", "CH2_ElevatorMG", 1, "CH2-Canyon", "CH2-Canyon"},
    {"CH2-CryptBoxMG", "CH2_CryptBoxMG", 1, "CH2-MountainPath", "CH2-MountainPath"},
    {"CH2-ForcesofNatureMG", "CH2_ForcesofNatureMG", 1, "CH2-CrystalCave", "CH2-CrystalCave"},
    {"CH2-RazorMG", "CH2_RazorMG", 1, "CH2-Shore", "CH2-Shore"},
    {"CH2-CrimsonFlowerMG", "CH2_CrimsonFlower_MG", 1, "CH2-Peak", "CH2-Peak"},
    {"CH2-WhistleMG", "CH2_WhistleMG", 1, "CH2-Shore2", "CH2-Shore2"},
    {"CH2-PeakHO", "CH2_PeakHO", 2, "", "CH2-Peak"},
    {"CH2-Shore2HO", "CH2_Shore2HO", 2, "", "CH2-Shore2"},
    {"CH2-ForestHO", "CH2_ForestHO", 2, "", "CH2-Forest"},
    {"CH2-AbandonedCampHO", "CH2_AbandonedCampHO", 2, "", "CH2-MountainPath"},
    {"CH2-Shore-NestHO", "CH2_Shore_NestHO", 2, "", "CH2-Shore"},
    {"CH2-CrystalCave", "CH2_CrystalCave", 0, "", "CH2-CrystalIsland"},
    {"CH2-Forest", "CH2_Forest", 0, "", "CH2-CrystalIsland"},
    {"CH2-MountainPath", "CH2_MountainPath", 0, "", "SCENE_NONE"},
    {"CH2-Shore2", "CH2_Shore2", 0, "", "CH2-Slope"},
    {"CH2-Shore", "CH2_Shore", 0, "", "SCENE_NONE"},
    {"CH2-Canyon", "CH2_Canyon", 0, "", "CH2-MountainPath"},
    {"CH2-CrystalIsland", "CH2_CrystalIsland", 0, "", "SCENE_NONE"},
    {"CH2-Peak", "CH2_Peak", 0, "", "CH2-Canyon"},
    {"CH2-Slope", "CH2_Slope", 0, "", "CH2-Peak"},
    {"CH2-ShipHouse", "CH2_ShipHouse", 0, "", "CH2-Shore"},
    {"CH3-Wharf-MG-Harpoon", "CH3_WharfMG_Harpoon", 1, "CH3-Wharf", "CH3-Wharf"},
    {"CH3-AquapolisEntranceMG", "CH3_AquapolisEntranceMG", 1, "CH3-AquapolisEntrance",
     "CH3-AquapolisEntrance"},
    {"CH3-AquapolisCenterMGFinal", "CH3_AquapolisCenterMGFinal", 1, "CH3-AquapolisCenter",
     "CH3-AquapolisCenter"},
    {"CH3-AquapolisCenterMGCube", "CH3_AquapolisCenterMGCube", 1, "CH3-AquapolisCenter",
     "CH3-AquapolisCenter"},
    {"CH3-AquapolisCenterMGTablets", "CH3_AquapolisCenterMGTablets", 1, "CH3-AquapolisCenter",
     "CH3-AquapolisCenter"},
    {"CH3-WharfHO", "CH3_WharfHO", 2, "", "CH3-Wharf"},
    {"CH3-Sea-Hall-HO", "CH3_Sea_Hall_HO", 2, "", "CH3-SeaHall"},
    {"CH3-UnderwaterPlateauHO", "CH3_UnderwaterPlateauHo", 2, "", "CH3-Underwater-plateau"},
    {"CH3-AncestorsHall-TableHO", "CH3_AncestorsHall_TableHO", 2, "", "CH3-AncestorsHall"},
    {"CH3-Underwater-plateau", "CH3_Underwater_Plateau", 0, "", "SCENE_NONE"},
    {"CH3-AquapolisEntrance", "CH3_AquapolisEntrance", 0, "", "CH3-Underwater-plateau"},
    {"CH3-AncestorsHall", "CH3_AncestorsHall", 0, "", "CH3-AquapolisCenter"},
    {"CH3-VascosSchooner", "CH3_VascosSchooner", 0, "", "CH3-Wharf"},
    {"CH3-AquapolisCenter", "CH3_AquapolisCenter", 0, "", "CH3-AquapolisEntrance"},
    {"CH3-Velkor-Room", "CH3_Velkor_Room", 0, "", "CH3-AquapolisCenter"},
    {"CH3-SeaHall", "CH3_SeaHall", 0, "", "CH1-Museum"},
    {"CH3-Vascos-prison", "CH3_Vascos_prison", 0, "", "CH1-VascoResidence"},
    {"CH3-Wharf", "CH3_Wharf", 0, "", "CH3-AquapolisCenter"},
    {"CH3-UnderwaterJungle", "CH3_UnderwaterJungle", 0, "", "CH3-Underwater-plateau"},
    {"CE-AquapolisCenter-AtlantisMG", "CE_AquapolisCenter_AtlantisMG", 1, "CE-AquapolisCenter",
     "CE-AquapolisCenter"},
    {"CE-Cleft-PortableRadioMG", "CE_Cleft_PortableRadioMG", 1, "CE-Cleft", "CE-Cleft"},
    {"CE-VascoRoom-SafeMG", "CE_VascoRoom_SafeMG", 1, "CE-VascoRoom", "CE-VascoRoom"},
    {"CE-AncestralHall-DeviceMG", "CE_AncestralHall_DeviceMG", 1, "CE-AncestralHall", "CE-AncestralHall"},
    {"CE-TempleRuinsMG", "CE_TempleRuinsMG", 1, "CE-TempleRuins", "CE-TempleRuins"},
    {"CE-AncestralHall-Pillar-HO", "CE_AncestralHall_Pillar_HO", 2, "", "CE-AncestralHall"},
    {"CE-AquapolisHouse-ClosetHO", "CE_AquapolisHouse_ClosetHO", 2, "", "CE-AquapolisHouse"},
    {"CE-TempleRuins-Cage-HO", "CE_TempleRuins_Cage_HO", 2, "", "CE-TempleRuins"},
    {"CE-AncientCity-AncientCityHO", "CE_AncientCity_AncientCityHO", 2, "", "CE-AncientCity"},
    {"CE-VascoRoom-BasementHO", "CE_VascoRoom_BasementHO", 2, "", "CE-VascoPrison"},
    {"CE-VascoPrison-MachineryHO", "CE_VascoPrison_MachineryHO", 2, "", "CE-VascoPrison"},
    {"CE-AncestralHall", "CE_AncestralHall", 0, "", "CE-AquapolisCenter"},
    {"CE-VascoRoom", "CE_VascoRoom", 0, "", "SCENE_NONE"},
    {"CE-AquapolisHouse", "CE_AquapolisHouse", 0, "", ""},
    {"CE-VascoFortress", "CE_VascoFortress", 0, "", "CE-Cleft"},
    {"CE-CitySquare", "CE_CitySquare", 0, "", "CE-AncientCity"},
    {"CE-UnderwaterPlateau", "CE_UnderwaterPlateau", 0, "", "CE-AquapolisCenter"},
    {"CE-AquapolisCenter", "CE_AquapolisCenter", 0, "", "CE-AquapolisHouse"},
    {"CE-TempleRuins", "CE_TempleRuins", 0, "", "CE-CitySquare"},
    {"CE-UnderwaterPlateau", "CE_UnderwaterPlateau", 0, "", "CE-AquapolisCenter"},
    {"CE-AquapolisCenter", "CE_AquapolisCenter", 0, "", "CE-AquapolisHouse"},
    {"CE-Cleft", "CE_Cleft", 0, "", "CE-UnderwaterPlateau"},
    {"CE-AncientCity", "CE_AncientCity", 0, "", "CE-Cleft"},
    {"CE-Submarine", "CE_Submarine", 0, "", "CE-Cleft"},
    {"CE-VascoPrison", "CE_VascoPrison", 0, "", "CE-VascoFortress"},
};

// ---- Objects to find ----
// Classic hidden-object scenes: the reward item's object first, then the eleven others.

const HidenObjectListRow kHidenObjectLists[] = {
    {"CH1-FishermanRoomHO",
     {"inv_CH1-JACK_o", "CH1-FishermanRoomHO_mechanism_o", "CH1-FishermanRoomHO_butterfly_o",
      "CH1-FishermanRoomHO_bull_o", "CH1-FishermanRoomHO_saddle_o", "CH1-FishermanRoomHO_knight-emblem_o",
      "CH1-FishermanRoomHO_skull_o", "CH1-FishermanRoomHO_form-of-fish_o", "CH1-FishermanRoomHO_mermaid_o",
      "CH1-FishermanRoomHO_diode_o", "CH1-FishermanRoomHO_mushroom_o", "CH1-FishermanRoomHO_photo_o"}},
    {"CH1-DoloresHouse-HO",
     {"inv_CH1-IMAGE-ANHORS_o", "CH1-DoloresHouse-HO_bottle_o", "CH1-DoloresHouse-HO_bell-right_1",
      "CH1-DoloresHouse-HO_ball_o", "CH1-DoloresHouse-HO_butterfly_o", "CH1-DoloresHouse-HO_spoon_o",
      "CH1-DoloresHouse-HO_magnifier_o", "CH1-DoloresHouse-HO_pocket-watch_o", "CH1-DoloresHouse-HO_chili_o",
      "CH1-DoloresHouse-HO_starfish_o", "CH1-DoloresHouse-HO_powder_o", "CH1-DoloresHouse-HO_bird_o"}},
    {"CH2-PeakHO",
     {"inv_CH2-BOOT_o", "CH2-PeakHO_binoculars_o", "CH2-PeakHO_syringe_o", "CH2-PeakHO_herbarium_o",
      "CH2-PeakHO_envelope_o", "CH2-PeakHO_key_o", "CH2-PeakHO_bottle_o", "CH2-PeakHO_starfish_o",
      "CH2-PeakHO_compass_o", "CH2-PeakHO_frog_o", "CH2-PeakHO_bell_o", "CH2-PeakHO_perl_o"}},
    {"CH2-Shore2HO",
     {"inv_CH2-CHISEL_o", "CH2-Shore-2-HO_sea-horse_o", "CH2-Shore-2-HO_turtles_o",
      "CH2-Shore-2-HO_close-letter_o", "CH2-Shore-2-HO_jewel_o", "CH2-Shore-2-HO_plane_o",
      "CH2-Shore-2-HO_roses_o", "CH2-Shore-2-HO_sheep_o", "CH2-Shore-2-HO_tackle_o",
      "CH2-Shore-2-HO_ice-cream_o", "CH2-Shore-2-HO_watch_o", "CH2-Shore-2-HO_pipe_o"}},
    {"CH2-ForestHO",
     {"inv_CH2-PISTON_o", "CH2-ForestHO_playing-card01_2", "CH2-ForestHO_wing_o", "CH2-ForestHO_watch_o",
      "CH2-ForestHO_gloves_o", "CH2-ForestHO_glasses_o", "CH2-ForestHO_matches_o",
      "CH2-ForestHO_butterfly01_1", "CH2-ForestHO_bug_o", "CH2-ForestHO_lens_o", "CH2-ForestHO_skull_o",
      "CH2-ForestHO_dhell01_3"}},
    {"CH2-AbandonedCampHO",
     {"inv_CH2-FLINT_o", "CH2-MountainPath-HO_whistle_o", "CH2-MountainPath-HO_cross_o",
      "CH2-MountainPath-HO_ruby_o", "CH2-MountainPath-HO_bird-skull_o", "CH2-MountainPath-HO_sock_o",
      "CH2-MountainPath-HO_moth_o", "CH2-MountainPath-HO_horn_o", "CH2-MountainPath-HO_snail_o",
      "CH2-MountainPath-HO_pencil_o", "CH2-MountainPath-HO_corkscrew_o", "CH2-MountainPath-HO_cog_o"}},
    {"CH2-Shore-NestHO",
     {"inv_CH2-MEDALION-SHELL_o", "CH2-Shore-NestHO_mushroom_o", "CH2-Shore-NestHO_cat_o",
      "CH2-Shore-NestHO_shipovnik_o", "CH2-Shore-NestHO_cock_o", "CH2-Shore-NestHO_naperstok_o",
      "CH2-Shore-NestHO_spider_o", "CH2-Shore-NestHO_scissors_o", "CH2-Shore-NestHO_ship_o",
      "CH2-Shore-NestHO_boot_o", "CH2-Shore-NestHO_glasses_o", "CH2-Shore-NestHO_fish_o"}},
    {"CH3-WharfHO",
     {"inv_CH3-MUZZLE_o", "CH3-WharfHO_butterfly_o", "CH3-WharfHO_syringe_o", "CH3-WharfHO_grapes_o",
      "CH3-WharfHO_mask_o", "CH3-WharfHO_plumage_o", "CH3-WharfHO_mushrooms_o", "CH3-WharfHO_quiver_o",
      "CH3-WharfHO_handcuffs_o", "CH3-WharfHO_gem_o", "CH3-WharfHO_anchor_o", "CH3-WharfHO_key_o"}},
    {"CH3-Sea-Hall-HO",
     {"inv_CH3-WELDING_o", "CH3-Sea-Hall-HO_starr_o", "CH3-Sea-Hall-HO_brush_o", "CH3-Sea-Hall-HO_M_o",
      "CH3-Sea-Hall-HO_coin_o", "CH3-Sea-Hall-HO_flover-origami_o", "CH3-Sea-Hall-HO_blesna_o",
      "CH3-Sea-Hall-HO_doll_o", "CH3-Sea-Hall-HO_pencil_o", "CH3-Sea-Hall-HO_key-1_1", "CH3-Sea-Hall-HO_4_o",
      "CH3-Sea-Hall-HO_vilka_o"}},
    {"CE-AncestralHall-Pillar-HO",
     {"inv_CE-HYDROGEN-BALLOON_o", "CE-AncestralHall-Pillar-HO_gem_o", "CE-AncestralHall-Pillar-HO_salt_o",
      "CE-AncestralHall-Pillar-HO_mirror_o", "CE-AncestralHall-Pillar-HO_star_o",
      "CE-AncestralHall-Pillar-HO_clover_o", "CE-AncestralHall-Pillar-HO_paw_o",
      "CE-AncestralHall-Pillar-HO_dolphin_o", "CE-AncestralHall-Pillar-HO_A_o",
      "CE-AncestralHall-Pillar-HO_shell1_1", "CE-AncestralHall-Pillar-HO_cloud_o",
      "CE-AncestralHall-Pillar-HO_bullet_o"}},
    {"CE-AquapolisHouse-ClosetHO",
     {"inv_CE-VALVE_o", "CE-AquapolisHouse-ClosetHO_apple_o", "CE-AquapolisHouse-ClosetHO_bull-with-bell_o",
      "CE-AquapolisHouse-ClosetHO_jack_o", "CE-AquapolisHouse-ClosetHO_mushroom_o",
      "CE-AquapolisHouse-ClosetHO_diode_o", "CE-AquapolisHouse-ClosetHO_mermaid_o",
      "CE-AquapolisHouse-ClosetHO_form-of-fish_o", "CE-AquapolisHouse-ClosetHO_saddle_o",
      "CE-AquapolisHouse-ClosetHO_float_o", "CE-AquapolisHouse-ClosetHO_butterfly_o",
      "CE-AquapolisHouse-ClosetHO_skull_o"}},
    {"CE-TempleRuins-Cage-HO",
     {"inv_CE-PART-OF-WALL_o", "CE-TempleRuins-Cage-HO_knife_o", "CE-TempleRuins-Cage-HO_mask_o",
      "CE-TempleRuins-Cage-HO_number_o", "CE-TempleRuins-Cage-HO_fish-skeleton1_1",
      "CE-TempleRuins-Cage-HO_crown_o", "CE-TempleRuins-Cage-HO_belt_o", "CE-TempleRuins-Cage-HO_submarine_o",
      "CE-TempleRuins-Cage-HO_diamond_o", "CE-TempleRuins-Cage-HO_alarm-clock_o",
      "CE-TempleRuins-Cage-HO_wind-rose_o", "CE-TempleRuins-Cage-HO_flated-ball_o"}},
    {"CE-VascoPrison-MachineryHO",
     {"inv_CE-ACCUMULATOR_o", "CE-VascoPrison-MachineryHO_ancor-02_2", "CE-VascoPrison-MachineryHO_seagull_o",
      "CE-VascoPrison-MachineryHO_octopus-01_1", "CE-VascoPrison-MachineryHO_bird-scull_o",
      "CE-VascoPrison-MachineryHO_lightbulb_o", "CE-VascoPrison-MachineryHO_compass_o",
      "CE-VascoPrison-MachineryHO_starfish_o", "CE-VascoPrison-MachineryHO_duck_o",
      "CE-VascoPrison-MachineryHO_sandglass_o", "CE-VascoPrison-MachineryHO_leaf_o",
      "CE-VascoPrison-MachineryHO_seahorse_o"}},
    {"CE-AncientCity-AncientCityHO",
     {"inv_CE-CRYSTAL-SPHERE_o", "CE-AncientCity-AncientCityHO_rake_o",
      "CE-AncientCity-AncientCityHO_binoculars_o", "CE-AncientCity-AncientCityHO_dart_o",
      "CE-AncientCity-AncientCityHO_bow_o", "CE-AncientCity-AncientCityHO_compass_o",
      "CE-AncientCity-AncientCityHO_rose_o", "CE-AncientCity-AncientCityHO_inflated-fish_o",
      "CE-AncientCity-AncientCityHO_coin_o", "CE-AncientCity-AncientCityHO_mermaid_o",
      "CE-AncientCity-AncientCityHO_record_o", "CE-AncientCity-AncientCityHO_pearl-04_1"}},
    {"CE-VascoRoom-BasementHO",
     {"inv_CE-ACCUMULATOR_o", "CE-VascoRoom_BasementHOa_o", "CE-VascoRoom_BasementHOb_o",
      "CE-VascoRoom_BasementHOc_o", "CE-VascoRoom_BasementHOd_o", "CE-VascoRoom_BasementHOe_o",
      "CE-VascoRoom_BasementHOf_o", "CE-VascoRoom_BasementHOg_o", "CE-VascoRoom_BasementHOh_o",
      "CE-VascoRoom_BasementHOj_o", "CE-VascoRoom_BasementHOk_o", "CE-VascoRoom_BasementHOl_o"}},
};

// ---- Steps ----
// Dynamic hidden-object scenes: the reward item, then the steps in order.

const DynamicHidenStepsRow kDynamicHidenSteps[] = {
    {"CH1-SmallIsland-HO",
     "CH1-WHISTLE",
     {"CH1-SmallIsland-HO_TakeKnife", "CH1-SmallIsland-HO_TakeWateringCan", "CH1-SmallIsland-HO_TakeRope",
      "CH1-SmallIsland-HO_WateringCanTakeWater", "CH1-SmallIsland-HO_MakeFishRod",
      "CH1-SmallIsland-HO_FishRodWorm", "CH1-SmallIsland-HO_CatchFish", "CH1-SmallIsland-HO_TakeMussel",
      "CH1-SmallIsland-HO_TakeWhistle"}},
    {"CH1-HouseShip-HO",
     "CE-VALVE",
     {"CH1-HouseShip-HO_TakeKnife", "CH1-HouseShip-HO_TakeBrush", "CH1-HouseShip-HO_TakePouch",
      "CH1-HouseShip-HO_TakeCoin", "CH1-HouseShip-HO_TakeWater", "CH1-HouseShip-HO_TakeClamp"}},
    {"CH1-Museum-HO",
     "CH1-LADLE",
     {"CH1-Museum-HO_TakePlate", "CH1-Museum-HO_TakePropeller", "CH1-Museum-HO_TakeCompass",
      "CH1-Museum-HO_TakeBattery", "CH1-Museum-HO_TakeBomb", "CH1-Museum-HO_TakeDetonator",
      "CH1-Museum-HO_TakeCrown", "CH1-Museum-HO_TakeScrap", "CH1-Museum-HO_TakeLadle"}},
    {"CH1-CityOutskirts-HO",
     "CH1-GOLD-CUFFLINKS",
     {"CH1-CityOutskirts-HO_TakeScoop", "CH1-CityOutskirts-HO_ScopeTakeSand",
      "CH1-CityOutskirts-HO_TakeScissors", "CH1-CityOutskirts-HO_TakeMagicStick",
      "CH1-CityOutskirts-HO_TakePaint", "CH1-CityOutskirts-HO_TakeBrush", "CH1-CityOutskirts-HO_BrushPaint",
      "CH1-CityOutskirts-HO_PaintCufflinks", "CH1-CityOutskirts-HO_TakeGold"}},
    {"CH3-UnderwaterPlateauHO",
     "CH1-IMAGE-OYSTERS",
     {"CH3-UnderwaterPlateau-HO_TakeTweezers", "CH3-UnderwaterPlateau-HO_TakeLamp",
      "CH3-UnderwaterPlateau-HO_TakeCorkscrew", "CH3-UnderwaterPlateau-HO_TakeRazor",
      "CH3-UnderwaterPlateau-HO_TakeKey", "CH3-UnderwaterPlateau-HO_TakeSeaHorse",
      "CH3-UnderwaterPlateau-HO_TakePearl", "CH3-UnderwaterPlateau-HO_TakeScepter",
      "CH3-UnderwaterPlateau-HO_TakeShell"}},
    {"CH3-AncestorsHall-TableHO",
     "CH3-TIN-SHEET",
     {"CH3-AncestorsHall-TableHO_TakeHandle", "CH3-AncestorsHall-TableHO_TakeOiler",
      "CH3-AncestorsHall-TableHO_TakeButton", "CH3-AncestorsHall-TableHO_TakeScissors",
      "CH3-AncestorsHall-TableHO_TakeCuckoo", "CH3-AncestorsHall-TableHO_TakeEgg",
      "CH3-AncestorsHall-TableHO_TakeConstellation", "CH3-AncestorsHall-TableHO_TakeBull",
      "CH3-AncestorsHall-TableHO_TakeScrewdriver", "CH3-AncestorsHall-TableHO_TakeSheet"}},
};

} // namespace

// ---- Queries ----

std::span<const SceneRegistryTable::Row> SceneRegistryTable::Rows() {
    // The span is a view of the static array, not a copy, so it costs nothing to return and stays
    // valid for the whole run. Rows come in table order. SceneManager::RegisterAllScenes passes
    // each one to RegisterScene, which ignores an id without a scene folder and otherwise
    // overwrites the stored kind, so for an id listed twice the later row has the last word there.
    // Rows that share an id must therefore agree, because Find answers with the earlier one.
    return kRows;
}

// Searches the scene table from the top and returns the first row whose whole id equals the
// argument, or null for an unknown id, so callers must test the result. Asked for "CH1-Dam", it
// passes over "CH1-DamMG", as a shared beginning is no match, and goes on to the location row with
// kind 0 and back scene "CH1-HouseShip". The row belongs to the table: it must not be deleted, and
// the pointer stays good for the whole run.
const SceneRegistryTable::Row* SceneRegistryTable::Find(const std::string& id) {
    // The loop variable has to be a reference. Its address is what gets returned, and with a copy
    // that address would point to a local that is gone once the function ends.
    for (const Row& row : kRows)
        if (id == row.id) return &row;
    // Reached only after every row has been compared, so null means the id is not in the scene
    // table. It says nothing about whether a scene folder of that name exists.
    return nullptr;
}

// Gives a classic hidden-object scene's object names as strings the caller owns, in table order
// with the reward's object first. For "CH2-PeakHO" that is twelve entries, from "inv_CH2-BOOT_o"
// to "CH2-PeakHO_perl_o". A caller that wants only the ordinary objects has to skip entry 0.
std::vector<std::string> SceneRegistryTable::HidenObjectList(const std::string& id) {
    // The first matching row is copied whole, from begin to end of its array, so a result that
    // isn't empty has exactly twelve entries.
    for (const HidenObjectListRow& row : kHidenObjectLists)
        if (id == row.id) return std::vector<std::string>(std::begin(row.objects), std::end(row.objects));
    // An empty list stands for every id that is no classic scene: locations, mini-games, unknown
    // ids, and also the dynamic scenes, whose content comes from DynamicHidenSteps.
    return {};
}

// Gives a dynamic hidden-object scene's step names in the order of its row, without the reward
// item, which DynamicHidenRewardItem supplies. The length differs from scene to scene:
// "CH1-HouseShip-HO" fills six of the twelve places and yields six strings, while
// "CH3-AncestorsHall-TableHO" yields ten.
std::vector<std::string> SceneRegistryTable::DynamicHidenSteps(const std::string& id) {
    // Starts empty and is filled by a matching row alone, so it also serves as the answer for an
    // id that has none.
    std::vector<std::string> steps;
    for (const DynamicHidenStepsRow& row : kDynamicHidenSteps) {
        if (id != row.id) continue;
        // Visits all twelve places and leaves out the null ones, since a std::string can't be
        // built from a null pointer. The test skips a place and does not end the loop, so a gap in
        // the middle of a row would close up and the later steps would still follow in order.
        for (const char* step : row.steps)
            if (step != nullptr) steps.emplace_back(step);
        // One row describes a scene completely. Going on would append the steps of any further row
        // with the same id to this list.
        break;
    }
    // Empty when no row matched, as for a classic scene such as "CH2-PeakHO".
    return steps;
}

// Looks up the reward in the same table as DynamicHidenSteps, so an id that has steps there has
// its reward here too: "CH1-Museum-HO" gives "CH1-LADLE". The prefix of the item need not be that
// of the scene, as "CH1-HouseShip-HO" gives "CE-VALVE".
std::string SceneRegistryTable::DynamicHidenRewardItem(const std::string& id) {
    for (const DynamicHidenStepsRow& row : kDynamicHidenSteps)
        if (id == row.id) return row.rewardItem;
    // An empty string means the id is no dynamic scene. For a classic scene the reward's object is
    // the first entry of HidenObjectList instead.
    return {};
}

} // namespace Tide
