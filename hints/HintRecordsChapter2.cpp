/*
 * Appends the second chapter's hint rows, grouped by scene, to a vector the caller supplies. Each
 * row pairs a point in the main scene with the points to use inside close-ups, and names by id the
 * rows that must come first. Those ids form one graph over the whole chapter: 493 on the island
 * waits for 492 in another scene, which in turn waits for 194, 195 and 196. A build of the local
 * array and one copying loop are all the control flow, so changing a hint means editing data, with
 * the prerequisites kept in step.
 */
#include "hints/HintRecords.h"

namespace Tide {

// Identify a row by its id, since action texts repeat: USE_MACHETE occurs in two scenes, and 191
// and 192 are both USE_IZOLENTA in CH2-Canyon, told apart by item, CH2-TAPE against none. Several
// prerequisites join branches: 169 needs 168, 171 and 174, where 168 and 171 (through 170) lead
// back to 166, and 174 leads to 178 in CH2-Shore2. Nested close-ups list their points from outer
// to inner, as 151 does with the box, then its letter. Appending may reallocate the vector, so
// references or iterators into it taken before the call must not be used afterwards.
void AppendHintRecordsChapter2(std::vector<HintRecord>& out) {
    // One row per action: id, scene, action, item, point, partial, close-up points, prerequisites,
    // and the scene object the point lies on.
    // clang-format off
    const HintRecord records[] = {
        // ---- CH2-Canyon ----
        {179, L"CH2-Canyon", L"USE_FLAG", L"CH2-FLAG", 900.0f, 230.0f, false, {{"CH2-Canyon-MirrorCU", 640.0f, 384.0f, "CU1_CATCHER_MIRROR"}}, {}, "CATCHER_CU_MIRROR"},
        {180, L"CH2-Canyon", L"TAKE_MIRROR", L"", 900.0f, 230.0f, false, {{"CH2-Canyon-MirrorCU", 640.0f, 384.0f, "CU1_CATCHER_MIRROR"}}, {179}, "CATCHER_CU_MIRROR"},
        {181, L"CH2-Canyon", L"USE_WATER", L"CH2-BOWLER-WATER", 1020.0f, 430.0f, false, {{"CH2-Canyon-FlintVeinCU", 640.0f, 400.0f, "CU2_CATCHER"}}, {}, "CATCHER_CU_FLINT"},
        {182, L"CH2-Canyon", L"TAKE_RUNE2", L"", 1020.0f, 430.0f, false, {{"CH2-Canyon-FlintVeinCU", 640.0f, 420.0f, "inv_CH2-BOREAN-RUNE-2_o"}}, {181}, "CATCHER_CU_FLINT"},
        {183, L"CH2-Canyon", L"USE_BROKEN_RAKE", L"CH2-BROKE-RAKE", 640.0f, 500.0f, false, {{"CH2-Canyon-MinersTableCU", 640.0f, 290.0f, "CU3_CATHER_TISKI"}}, {}, "CATCHER_CU_TABLE"},
        {184, L"CH2-Canyon", L"USE_BOOT", L"CH2-BOOT", 640.0f, 500.0f, false, {{"CH2-Canyon-MinersTableCU", 920.0f, 300.0f, "CU3_CATHER_BOOTS"}}, {}, "CATCHER_CU_TABLE"},
        {185, L"CH2-Canyon", L"USE_SAW", L"CH2-SAW", 640.0f, 500.0f, false, {{"CH2-Canyon-MinersTableCU", 640.0f, 290.0f, "CU3_CATHER_TISKI"}}, {183}, "CATCHER_CU_TABLE"},
        {186, L"CH2-Canyon", L"USE_INTERACTIVE_TOOTH", L"", 640.0f, 500.0f, false, {{"CH2-Canyon-MinersTableCU", 640.0f, 530.0f, "CH2-Canyon-MinersTableCU_zybi-botinki_a"}}, {184, 185}, "CATCHER_CU_TABLE"},
        {187, L"CH2-Canyon", L"TAKE_BOOTS", L"", 640.0f, 500.0f, false, {{"CH2-Canyon-MinersTableCU", 920.0f, 300.0f, "inv_CH2-CLIMBING-BOOTS_o"}}, {186}, "CATCHER_CU_TABLE"},
        {188, L"CH2-Canyon", L"TAKE_MACHETE", L"", 640.0f, 500.0f, false, {{"CH2-Canyon-MinersTableCU", 920.0f, 560.0f, "CU3_TAKE_MACHETE"}}, {}, "CATCHER_CU_TABLE"},
        {189, L"CH2-Canyon", L"USE_SCOOP_PART", L"CH2-CSOOP-PART", 640.0f, 500.0f, false, {{"CH2-Canyon-MinersTableCU", 360.0f, 310.0f, "CU3_CATCHER"}}, {}, "CATCHER_CU_TABLE"},
        {190, L"CH2-Canyon", L"ON_CSOOP_CLICK", L"", 640.0f, 500.0f, false, {{"CH2-Canyon-MinersTableCU", 360.0f, 310.0f, "CU3_CATCHER"}}, {189}, "CATCHER_CU_TABLE"},
        {191, L"CH2-Canyon", L"USE_IZOLENTA", L"CH2-TAPE", 640.0f, 500.0f, false, {{"CH2-Canyon-MinersTableCU", 360.0f, 310.0f, "CU3_CATCHER"}}, {}, "CATCHER_CU_TABLE"},
        {192, L"CH2-Canyon", L"USE_IZOLENTA", L"", 640.0f, 500.0f, false, {{"CH2-Canyon-MinersTableCU", 360.0f, 530.0f, "CH2-Canyon-MinersTableCU_izolenta_a"}}, {190, 191}, "CATCHER_CU_TABLE"},
        {193, L"CH2-Canyon", L"TAKE_SCOOP", L"", 640.0f, 500.0f, false, {{"CH2-Canyon-MinersTableCU", 360.0f, 310.0f, "inv_CH2-CSOOP_o"}}, {192}, "CATCHER_CU_TABLE"},
        // ---- CH2-CrimsonFlowerMG ----
        {213, L"CH2-CrimsonFlowerMG", L"MG_PLAY", L"", 620.0f, 305.0f, false, {}, {}, "CH2-CrimsonFlowerMG_pot_f"},
        {214, L"CH2-CrimsonFlowerMG", L"MG_TAKE_VASE", L"", 620.0f, 290.0f, false, {}, {213}, "CH2-CrimsonFlowerMG_pot-up_f"},
        // ---- CH2-CryptBoxMG ----
        {140, L"CH2-CryptBoxMG", L"CH2_CRYPTBOXMG_INSERT_CYLINDER", L"CH2-CYLINDER", 630.0f, 300.0f, false, {}, {}, "CH2-CryptBoxMG_box-key_f"},
        {141, L"CH2-CryptBoxMG", L"CH2_CRYPTBOXMG_WIN", L"", 580.0f, 250.0f, false, {}, {140}, "CH2-CryptBoxMG_baraban-3_f"},
        // ---- CH2-CrystalCave ----
        {144, L"CH2-CrystalCave", L"CH2_CRYSTAL_CAVE_TAKE_POCKET_KNIFE", L"", 860.0f, 470.0f, false, {{"CH2-CrystalCave-ExplorersSkeletonCU", 460.0f, 470.0f, "inv_CH2-POCKET-KNIFE_o"}}, {}, "CU_CATCHER_SCELETON"},
        {145, L"CH2-CrystalCave", L"CH2_CRYSTAL_CAVE_TAKE_GOLD_MAN", L"", 860.0f, 470.0f, false, {{"CH2-CrystalCave-ExplorersSkeletonCU", 820.0f, 350.0f, "inv_CH2-GOLD-MAN_o"}}, {}, "CU_CATCHER_SCELETON"},
        {146, L"CH2-CrystalCave", L"CH2_CRYSTAL_CAVE_NOTE_READED", L"", 860.0f, 470.0f, false, {{"CH2-CrystalCave-ExplorersSkeletonCU", 640.0f, 300.0f, "CU_CATCHER_BOOK"}, {"CH2-CrystalCave-ExplorersSkeletonCUletter", 640.0f, 384.0f, "CU_CATCHER"}}, {}, "CU_CATCHER_SCELETON"},
        // ---- CH2-CrystalIsland ----
        {215, L"CH2-CrystalIsland", L"CH2_CRISTAL_ISLAND_TAKE_REAGENT", L"", 590.0f, 520.0f, false, {{"CH2-CrystalIsland-PilotsEjectionSeatCU", 520.0f, 400.0f, "inv_CH2-REAGENT_o"}}, {}, "CATCHER_PILOT_SEJECTION_SEAT"},
        {216, L"CH2-CrystalIsland", L"CH2_CRISTAL_ISLAND_USE_WATERJETS", L"CH2-WATERJETS", 850.0f, 450.0f, false, {{"CH2-CrystalIsland-ScorpionCU", 640.0f, 470.0f, "CATHCER_USE_WATERJETS"}}, {}, "CATCHER_SCORPION"},
        {217, L"CH2-CrystalIsland", L"CH2_CRISTAL_ISLAND_USE_PHOSPHORUS", L"CH2-PHOSPHORUS", 850.0f, 450.0f, false, {{"CH2-CrystalIsland-ScorpionCU", 526.0f, 300.0f, "CATHCER_USE_PHOSPHORUS_AND_REAGENT"}}, {216}, "CATCHER_SCORPION"},
        {218, L"CH2-CrystalIsland", L"CH2_CRISTAL_ISLAND_USE_REAGENT", L"CH2-REAGENT", 850.0f, 450.0f, false, {{"CH2-CrystalIsland-ScorpionCU", 526.0f, 300.0f, "CATHCER_USE_PHOSPHORUS_AND_REAGENT"}}, {216}, "CATCHER_SCORPION"},
        {219, L"CH2-CrystalIsland", L"CH2_CRISTAL_ISLAND_TAKE_LAMP", L"", 850.0f, 450.0f, false, {{"CH2-CrystalIsland-ScorpionCU", 526.0f, 300.0f, "CATHCER_TAKE_LAMP"}}, {217, 218}, "CATCHER_SCORPION"},
        {220, L"CH2-CrystalIsland", L"CH2_CRISTAL_ISLAND_USE_LAMP", L"CH2-LAMP", 272.0f, 300.0f, false, {}, {219}, "CATHCER_USE_LAMP"},
        {493, L"CH2-CrystalIsland", L"CH2_CRISTAL_ISLAND_GO_WIN", L"", 640.0f, 600.0f, false, {}, {492}, "beach"},
        // ---- CH2-ElevatorMG ----
        {142, L"CH2-ElevatorMG", L"CH2_ELEVATOR_MG_PUT_RESISTOR", L"CH2-RESISTOR", 160.0f, 150.0f, false, {}, {}, "CH2-ElevatorMG_tranzistr-patch_f"},
        {143, L"CH2-ElevatorMG", L"CH2_ELEVATOR_MG_GAME_FINISHED", L"", 660.0f, 304.0f, false, {}, {142}, "CH2-ElevatorMG_control-open_f"},
        // ---- CH2-ForcesofNatureMG ----
        {194, L"CH2-ForcesofNatureMG", L"CH2_FORCESOF_NATURE_MG_GOLD_MAN", L"CH2-GOLD-MAN", 1110.0f, 140.0f, false, {}, {}, "CH2-CrimsonFlowerMG_gold-man_f"},
        {195, L"CH2-ForcesofNatureMG", L"CH2_FORCESOF_NATURE_MG_SILVER_MAN", L"CH2-SILVER-MAN", 1110.0f, 270.0f, false, {}, {}, "CH2-CrimsonFlowerMG_silver-man_f"},
        {196, L"CH2-ForcesofNatureMG", L"CH2_FORCESOF_NATURE_MG_COPPER_MAN", L"CH2-COPPER-MAN", 1110.0f, 400.0f, false, {}, {}, "CH2-CrimsonFlowerMG_copper-man_f"},
        {492, L"CH2-ForcesofNatureMG", L"CH2_FORCESOF_NATURE_MG_TAKE_CRISTAL", L"", 1110.0f, 540.0f, false, {}, {194, 195, 196}, "inv_CH2-CAVE-CRYSTAL_o"},
        // ---- CH2-Forest ----
        {147, L"CH2-Forest", L"USE_EMPTY_WATERJETS", L"CH2-EMPTY-WATERJETS", 660.0f, 560.0f, false,
         {{"CH2-Forest-StreamCU", 640.0f, 420.0f, "CU3_CATCHER"}}, {154}, "CATCHER_CU_STREAM"},
        // Done by itself when the filling ends.
        {148, L"CH2-Forest", L"TAKE_WATERJETS", L"", 660.0f, 560.0f, false,
         {{"CH2-Forest-StreamCU", 640.0f, 420.0f, "CU3_CATCHER"}}, {147}, "CATCHER_CU_STREAM"},
        // The butterfly sits on the box until it is shooed away; the point lies on both.
        {149, L"CH2-Forest", L"USE_POCKET_KNIFE", L"CH2-POCKET-KNIFE", 920.0f, 430.0f, false,
         {{"CH2-Forest-ExhibitBoxCU", 640.0f, 400.0f, "CU4_CATCHER_USE_OBJ"}}, {}, "CATCHER_CU_EXHIBIT_BOX"},
        {150, L"CH2-Forest", L"CLICK", L"", 920.0f, 430.0f, false,
         {{"CH2-Forest-ExhibitBoxCU", 640.0f, 400.0f, "CU4_CATCHER_CLICK"}}, {149}, "CATCHER_CU_EXHIBIT_BOX"},
        {151, L"CH2-Forest", L"READ_NOTE_IN_BOX", L"", 920.0f, 430.0f, false,
         {{"CH2-Forest-ExhibitBoxCU", 520.0f, 420.0f, "CU4_CATCHER_CU"},
          {"CH2-Forest-ExhibitBoxCU-Letter", 640.0f, 384.0f, "CU44_CATCHER_CLICK"}}, {150}, "CATCHER_CU_EXHIBIT_BOX"},
        {152, L"CH2-Forest", L"TAKE_COPPER_MAN", L"", 920.0f, 430.0f, false,
         {{"CH2-Forest-ExhibitBoxCU", 780.0f, 420.0f, "inv_CH2-COPPER-MAN_o"}}, {150}, "CATCHER_CU_EXHIBIT_BOX"},
        {153, L"CH2-Forest", L"USE_PISTON", L"CH2-PISTON", 300.0f, 420.0f, false,
         {{"CH2-Forest-BrokenWaterJetCU", 680.0f, 420.0f, "CU1_CATCHER_PATCH"}}, {}, "CATCHER_CU_BROKEN_WATER_JET"},
        {154, L"CH2-Forest", L"TAKE_EMPTY_WATERJETS", L"", 300.0f, 420.0f, false,
         {{"CH2-Forest-BrokenWaterJetCU", 680.0f, 420.0f, "inv_CH2-EMPTY-WATERJETS_o"}}, {153}, "CATCHER_CU_BROKEN_WATER_JET"},
        {155, L"CH2-Forest", L"READ_BOOOK", L"", 560.0f, 250.0f, false,
         {{"CH2-Forest-BrokenSteamplaneCU", 520.0f, 400.0f, "CU2_CATCHER_BOOK"},
          {"CH2-Forest-BrokenSteamplaneCUbook", 640.0f, 384.0f, "CU2_CATCHER"}}, {}, "CATCHER_CU_BROKEN_STEAMPLANE"},
        {156, L"CH2-Forest", L"TAKE_PHOSPHORUS", L"", 560.0f, 250.0f, false,
         {{"CH2-Forest-BrokenSteamplaneCU", 800.0f, 420.0f, "inv_CH2-PHOSPHORUS_o"}}, {}, "CATCHER_CU_BROKEN_STEAMPLANE"},
        // The way into the search, until the search is complete.
        {157, L"CH2-Forest", L"COMPLETE_HO", L"", 1060.0f, 250.0f, false, {}, {}, "CATHCER_TELEPORT_HO"},
        // ---- CH2-MountainPath ----
        {158, L"CH2-MountainPath", L"1 CLICK", L"", 380.0f, 480.0f, false, {{"CH2-MountainPath-StoneBlockageCU", 560.0f, 330.0f, "CU1_STONE1"}}, {}, "CATCHER_CU_STONE_BLOCKAGE"},
        {159, L"CH2-MountainPath", L"2 CLICK", L"", 380.0f, 480.0f, false, {{"CH2-MountainPath-StoneBlockageCU", 720.0f, 330.0f, "CU1_STONE2"}}, {158}, "CATCHER_CU_STONE_BLOCKAGE"},
        {160, L"CH2-MountainPath", L"READ_NOTE_ON_ROCKS", L"", 380.0f, 480.0f, false, {{"CH2-MountainPath-StoneBlockageCU", 700.0f, 470.0f, "CU1_CATCHER_NOTE"}}, {159}, "CATCHER_CU_STONE_BLOCKAGE"},
        {161, L"CH2-MountainPath", L"TAKE_RUNE1", L"", 380.0f, 480.0f, false, {}, {}, "CATCHER_CU_STONE_BLOCKAGE"},
        {162, L"CH2-MountainPath", L"TAKE_SCOOP", L"", 380.0f, 480.0f, false, {{"CH2-MountainPath-StoneBlockageCU", 560.0f, 470.0f, "inv_CH2-CSOOP-PART_o"}}, {159}, "CATCHER_CU_STONE_BLOCKAGE"},
        {163, L"CH2-MountainPath", L"USE_BUSH", L"CH2-BUSH", 620.0f, 560.0f, false, {{"CH2-MountainPath-FireplaceCU", 640.0f, 430.0f, "CU3_CATCHER_BUSH"}}, {}, "CATCHER_CU_FIRE_PLACE"},
        {164, L"CH2-MountainPath", L"USE_FLINT", L"CH2-FLINT", 620.0f, 560.0f, false, {{"CH2-MountainPath-FireplaceCU", 640.0f, 430.0f, "CU3_CATCHER_FLINT"}}, {163}, "CATCHER_CU_FIRE_PLACE"},
        {165, L"CH2-MountainPath", L"TAKE_HONEYCOMB", L"", 1010.0f, 240.0f, false, {{"CH2-MountainPath-BeeHiveCU", 640.0f, 420.0f, "inv_CH2-HONEYCOMB_o"}}, {164}, "CATCHER_CU_BEE_HIVE"},
        {166, L"CH2-MountainPath", L"USE_MACHETE", L"CH2-MACHETE", 773.0f, 306.0f, false, {{"CH2-MountainPath-ClosedTentCU", 640.0f, 400.0f, "CU2_CATCHER_TENT_PATCH"}}, {}, "CATCHER_CU_CLOSED_TENT"},
        {167, L"CH2-MountainPath", L"TAKE_SAW", L"", 773.0f, 306.0f, false, {{"CH2-MountainPath-ClosedTentCU", 820.0f, 500.0f, "inv_CH2-SAW_o"}}, {166}, "CATCHER_CU_CLOSED_TENT"},
        {168, L"CH2-MountainPath", L"TAKE_SILVER_MAN", L"", 773.0f, 306.0f, false, {{"CH2-MountainPath-ClosedTentCU", 560.0f, 450.0f, "inv_CH2-SILVER-MAN_o"}}, {166}, "CATCHER_CU_CLOSED_TENT"},
        {169, L"CH2-MountainPath", L"COMPLETE_MG", L"", 773.0f, 306.0f, false, {{"CH2-MountainPath-ClosedTentCU", 800.0f, 330.0f, "CU2_CATHCER_TELEPORT_MG"}}, {168, 171, 174}, "CATCHER_CU_CLOSED_TENT"},
        {170, L"CH2-MountainPath", L"TAKE RESISTOR", L"", 773.0f, 306.0f, false, {{"CH2-MountainPath-ClosedTentCU", 440.0f, 470.0f, "inv_CH2-RESISTOR_o"}}, {166}, "CATCHER_CU_CLOSED_TENT"},
        {171, L"CH2-MountainPath", L"READ_LETTER", L"", 773.0f, 306.0f, false, {{"CH2-MountainPath-ClosedTentCU", 700.0f, 520.0f, "CU2_CATCHER_LETTER"}}, {170}, "CATCHER_CU_CLOSED_TENT"},
        {172, L"CH2-MountainPath", L"COMPLETE HO", L"", 960.0f, 540.0f, false, {}, {}, "CATHCER_TELEPORT_HO"},
        // ---- CH2-Peak ----
        {201, L"CH2-Peak", L"USE_MACHETE", L"CH2-MACHETE", 710.0f, 210.0f, false, {{"CH2-Peak-FlagStaffCU", 680.0f, 320.0f, "CU1_FLAG_CLICK"}}, {}, "CATCHER_CU_FLAG"},
        {202, L"CH2-Peak", L"READ_NOTE", L"", 990.0f, 560.0f, false, {{"CH2-Peak-AlpinistBagCU", 760.0f, 360.0f, "CU2_CATCHER_CU_BAG"}}, {203}, "CATCHER_CU_BAG"},
        {203, L"CH2-Peak", L"TAKE_FLINT", L"", 990.0f, 560.0f, false, {{"CH2-Peak-AlpinistBagCU", 520.0f, 440.0f, "inv_CH2-FLINT_o"}}, {}, "CATCHER_CU_BAG"},
        {204, L"CH2-Peak", L"USE_SYMBOL", L"CH2-SCIENCE-SYMBOL", 860.0f, 420.0f, false, {{"CH2-Peak-ToolboxCU", 640.0f, 340.0f, "CU3_CATCHER_CU_TOOLBOX"}}, {}, "CATCHER_CU_TOOLBOX"},
        {205, L"CH2-Peak", L"COMPLETE_HO", L"", 860.0f, 420.0f, false, {}, {204}, "CATHCER_TELEPORT_HO"},
        {206, L"CH2-Peak", L"USE_SCOOP", L"CH2-CSOOP", 384.0f, 600.0f, false, {{"CH2-Peak-FlowerCU", 640.0f, 420.0f, "CU4_SCOOP_CLICK"}}, {209}, "CATCHER_CU_FLOWER"},
        {207, L"CH2-Peak", L"COMPLETE_MG", L"", 384.0f, 602.0f, false, {}, {206}, "CATHCER_TELEPORT_MG"},
        {208, L"CH2-Peak", L"TAKE_BOWLER", L"", 384.0f, 602.0f, false, {}, {206}, "CATHCER_TELEPORT_MG"},
        {209, L"CH2-Peak", L"TAKE_BROKEN_RAKE", L"", 384.0f, 600.0f, false, {{"CH2-Peak-FlowerCU", 420.0f, 320.0f, "inv_CH2-BROKE-RAKE_o"}}, {}, "CATCHER_CU_FLOWER"},
        {210, L"CH2-Peak", L"USE_MIRROR", L"CH2-MIRROR", 560.0f, 420.0f, false, {{"CH2-Peak-CaveFlowerCU", 470.0f, 300.0f, "CU6_CATCHER_MIRROR"}}, {}, "CATCHER_CU_CAVE"},
        {211, L"CH2-Peak", L"TAKE_FLOWER", L"", 560.0f, 420.0f, false, {{"CH2-Peak-CaveFlowerCU", 640.0f, 420.0f, "CU6_CATCHER_FLOWER"}}, {210}, "CATCHER_CU_CAVE"},
        {212, L"CH2-Peak", L"TAKE_RUNE4", L"", 560.0f, 420.0f, false, {{"CH2-Peak-CaveFlowerCU", 800.0f, 480.0f, "CU6_CATCHER_RUNE"}}, {211}, "CATCHER_CU_CAVE"},
        // ---- CH2-RazorMG ----
        {197, L"CH2-RazorMG", L"CH2_SHORE_RAZORMG_USE_ITEM_ONE", L"CH2-GLOVE", 620.0f, 250.0f, false, {}, {}, "ENERGY"},
        {198, L"CH2-RazorMG", L"TAKE_HORSE_SHOE", L"", 190.0f, 330.0f, false, {}, {197}, "CH2-HORSHOE"},
        {199, L"CH2-RazorMG", L"CH2_SHORE_RAZORMG_USE_ITEM_TWO", L"CH2-WIRE-CUTTER", 200.0f, 150.0f, false, {}, {198}, "CH2-RazorMG_wire-left-1_f"},
        {200, L"CH2-RazorMG", L"CH2_SHORE_RAZORMG_WIN_MG", L"", 620.0f, 480.0f, false, {}, {199}, "CH2-RazorMG_button-top-3_f"},
        // ---- CH2-ShipHouse ----
        {481, L"CH2-ShipHouse", L"CH2_SHIP_HOUSE_USE_HORSESHOE", L"CH2-HORSHOE", 960.0f, 500.0f, false, {{"CH2-ShipHouse-WorkbenchCU", 640.0f, 400.0f, "CATHCER_USE_HORSEHOE_ROPE"}}, {}, "CATCHER_WORKBENCH_CU"},
        {482, L"CH2-ShipHouse", L"CH2_SHIP_HOUSE_USE_ROPE", L"CH2-ROPE", 960.0f, 500.0f, false, {{"CH2-ShipHouse-WorkbenchCU", 640.0f, 400.0f, "CATHCER_USE_HORSEHOE_ROPE"}}, {}, "CATCHER_WORKBENCH_CU"},
        {483, L"CH2-ShipHouse", L"CH2_SHIP_HOUSE_TAKE_LASSO", L"", 960.0f, 500.0f, false, {{"CH2-ShipHouse-WorkbenchCU", 640.0f, 400.0f, "inv_CH2-LASSO_o"}}, {481, 482}, "CATCHER_WORKBENCH_CU"},
        {484, L"CH2-ShipHouse", L"CH2_SHIP_HOUSE_TAKE_TAPE", L"", 640.0f, 520.0f, false, {{"CH2-ShipHouse-TableCU", 500.0f, 380.0f, "CATHCER_INSULATED-TAPE"}}, {}, "CATCHER_TABLE_CU"},
        {485, L"CH2-ShipHouse", L"CH2_SHIP_HOUSE_TAKE_GLOVES", L"", 640.0f, 520.0f, false, {{"CH2-ShipHouse-TableCU", 780.0f, 380.0f, "inv_CH2-GLOVE_o"}}, {}, "CATCHER_TABLE_CU"},
        {486, L"CH2-ShipHouse", L"CH2_SHIP_HOUSE_READ_BOOK_TABLE", L"", 640.0f, 520.0f, false, {{"CH2-ShipHouse-TableCU", 640.0f, 500.0f, "CATCHER_BOOK_ON_TABLE"}}, {}, "CATCHER_TABLE_CU"},
        {487, L"CH2-ShipHouse", L"CH2_SHIP_HOUSE_READ_BOOK_CASE", L"", 300.0f, 480.0f, false, {{"CH2-ShipHouse-ClosedCaseCU", 520.0f, 420.0f, "CATCHER_CASE_BOOK"}}, {489}, "CATCHER_CLOSED_CASE_CU"},
        {488, L"CH2-ShipHouse", L"CH2_SHIP_HOUSE_USE_STAR_KEY", L"CH2-STAR", 300.0f, 480.0f, false, {{"CH2-ShipHouse-ClosedCaseCU", 640.0f, 330.0f, "CATHCER_USE_STAR"}}, {}, "CATCHER_CLOSED_CASE_CU"},
        {489, L"CH2-ShipHouse", L"CH2_SHIP_HOUSE_OPEN_CHEST", L"", 300.0f, 480.0f, false, {{"CH2-ShipHouse-ClosedCaseCU", 640.0f, 330.0f, "CATHCER_USE_STAR_CLICK_OPEN"}}, {488}, "CATCHER_CLOSED_CASE_CU"},
        {490, L"CH2-ShipHouse", L"CH2_SHIP_HOUSE_TAKE_NIPPES", L"", 300.0f, 480.0f, false, {{"CH2-ShipHouse-ClosedCaseCU", 760.0f, 420.0f, "CATHCER_TAKE_ABSORBER_ELECTRICITY"}}, {487}, "CATCHER_CLOSED_CASE_CU"},
        // ---- CH2-Shore ----
        {221, L"CH2-Shore", L"CH2_SHORE_WIN_HO", L"", 760.0f, 180.0f, false, {}, {223}, "CATHCER_TELEPORT_HO"},
        {222, L"CH2-Shore", L"CH2_SHORE_TAKE_LASSO", L"", 250.0f, 600.0f, false, {}, {}, "CATHCER_TAKE_FOOT"},
        {223, L"CH2-Shore", L"CH2_SHORE_USE_LASSO", L"CH2-LASSO", 760.0f, 160.0f, false, {{"CH2-Shore-BranchCU", 640.0f, 330.0f, "CATHCER_LASSO"}}, {222}, "CATCHER_BRANCH_CU"},
        {224, L"CH2-Shore", L"CH2_SHORE_USE_MEDALION", L"CH2-MEDALION-SHELL", 330.0f, 370.0f, false, {{"CH2-Shore-CUDolores-Old", 520.0f, 470.0f, "CATHCER_USE_MEDALION_OLD"}}, {221}, "CATCHER_DOLORES_OLD_CU"},
        {225, L"CH2-Shore", L"CH2_SHORE_TAKE_STAR", L"", 330.0f, 370.0f, false, {{"CH2-Shore-CUDolores-Old", 520.0f, 470.0f, "inv_CH2-STAR_o"}}, {224}, "CATCHER_DOLORES_OLD_CU"},
        {226, L"CH2-Shore", L"CH2_SHORE_USE_FLOWER", L"CH2-PURPLE-FLOWER", 330.0f, 490.0f, false, {{"CH2-Shore-CUDolores", 520.0f, 470.0f, "CATHCER_USE_FLOWER"}}, {225}, "CATCHER_DOLORES_CU"},
        {227, L"CH2-Shore", L"CH2_SHORE_TAKE_KEY", L"", 450.0f, 430.0f, false, {{"CH2-Shore-VascoCU", 520.0f, 450.0f, "CATHCER_TAKE_KEY"}}, {226}, "CATCHER_VASCO_CU"},
        {228, L"CH2-Shore", L"CH2_SHORE_USE_KEY", L"CH2-KEY", 840.0f, 560.0f, false, {{"CH2-Shore-BoatCU", 640.0f, 400.0f, "CATHCER_FISH"}}, {227}, "CATCHER_BOAT_CU"},
        // ---- CH2-Shore2 ----
        {173, L"CH2-Shore2", L"TAKE STAFF", L"", 320.0f, 380.0f, false, {{"CH2-Shore2-RuinedPantheonCU", 480.0f, 430.0f, "inv_CH2-WOODEN-STAFF_o"}}, {178}, "CATCHER_CU_PANTHEON"},
        {174, L"CH2-Shore2", L"TAKE CYLINDER", L"", 320.0f, 380.0f, false, {{"CH2-Shore2-RuinedPantheonCU", 660.0f, 480.0f, "inv_CH2-CYLINDER_o"}}, {178}, "CATCHER_CU_PANTHEON"},
        {175, L"CH2-Shore2", L"USE_WHISTLE", L"CH2-WHISTLE", 880.0f, 220.0f, false, {}, {176, 177, 178}, "CATHCER_USE_WHISTLE"},
        {176, L"CH2-Shore2", L"COMPLETE HO", L"", 980.0f, 500.0f, false, {}, {}, "CATHCER_TELEPORT_HO"},
        {177, L"CH2-Shore2", L"ADD_BOWLER", L"CH2-BOWLER", 560.0f, 560.0f, false, {{"CH2-Shore2-WaterCU", 640.0f, 384.0f, "CATCHER_ADD_BOWLER"}}, {}, "CATCHER_CU_WATER"},
        {178, L"CH2-Shore2", L"READ_NOTE", L"", 320.0f, 380.0f, false, {{"CH2-Shore2-RuinedPantheonCU", 840.0f, 470.0f, "CU_CATCHER_NOTE"}}, {}, "CATCHER_CU_PANTHEON"},
        // ---- CH2-Slope ----
        {471, L"CH2-Slope", L"CH2_SLOPE_INS_MACHETE", L"CH2-MACHETE", 300.0f, 480.0f, false, {{"CH2-Slope-BushCU", 680.0f, 380.0f, "CATHCER_CLICK_USE_MACHETE"}}, {}, "CATCHER_CLOSEUP_BUSH"},
        {472, L"CH2-Slope", L"CH2_SLOPE_TAKE_RUNE_1", L"", 300.0f, 480.0f, false, {{"CH2-Slope-BushCU", 680.0f, 470.0f, "CATHCER_CLICK_TAKE_RUNE_1"}}, {471}, "CATCHER_CLOSEUP_BUSH"},
        {473, L"CH2-Slope", L"CH2_SLOPE_INS_RUNE_1", L"CH2-BOREAN-RUNE-1", 1000.0f, 340.0f, false, {{"CH2-Slope-StatueCU", 640.0f, 385.0f, "CATHCER_CLICK_INS_RUNES"}}, {472}, "CATCHER_CLOSEUP_STATUE"},
        {474, L"CH2-Slope", L"CH2_SLOPE_INS_RUNE_2", L"CH2-BOREAN-RUNE-2", 1000.0f, 340.0f, false, {{"CH2-Slope-StatueCU", 640.0f, 385.0f, "CATHCER_CLICK_INS_RUNES"}}, {}, "CATCHER_CLOSEUP_STATUE"},
        {475, L"CH2-Slope", L"CH2_SLOPE_INS_RUNE_3", L"CH2-BOREAN-RUNE-3", 1000.0f, 340.0f, false, {{"CH2-Slope-StatueCU", 640.0f, 385.0f, "CATHCER_CLICK_INS_RUNES"}}, {}, "CATCHER_CLOSEUP_STATUE"},
        {476, L"CH2-Slope", L"CH2_SLOPE_INS_RUNE_4", L"CH2-BOREAN-RUNE-4", 1000.0f, 340.0f, false, {{"CH2-Slope-StatueCU", 640.0f, 385.0f, "CATHCER_CLICK_INS_RUNES"}}, {}, "CATCHER_CLOSEUP_STATUE"},
        {477, L"CH2-Slope", L"CH2_SLOPE_TAKE_BALL", L"", 1000.0f, 340.0f, false, {{"CH2-Slope-StatueCU", 880.0f, 240.0f, "CATHCER_CLICK_TAKE_BALL"}}, {473, 474, 475, 476}, "CATCHER_CLOSEUP_STATUE"},
        {478, L"CH2-Slope", L"CH2_SLOPE_INS_BOOTS", L"CH2-CLIMBING-BOOTS", 560.0f, 260.0f, false, {{"CH2-Slope-GlacierCU", 640.0f, 400.0f, "CATHCER_CLICK_USE_WATER_KNIFE"}}, {472, 480}, "CATCHER_CLOSEUP_GLACIER"},
        {479, L"CH2-Slope", L"CH2_SLOPE_INS_HONEYCOMB", L"CH2-HONEYCOMB", 760.0f, 510.0f, false, {{"CH2-Slope-BearCubCU", 640.0f, 360.0f, "CATHCER_CLICK_IS_HONEYCOMB"}}, {}, "CATCHER_CLOSEUP_BEAR_CUB"},
        {480, L"CH2-Slope", L"CH2_SLOPE_TAKE_SIMBOL", L"", 760.0f, 510.0f, false, {{"CH2-Slope-BearCubCU", 800.0f, 540.0f, "CATHCER_CLICK_TAKE_SIMBOL"}}, {479}, "CATCHER_CLOSEUP_BEAR_CUB"},
        // ---- CH2-WhistleMG ----
        {231, L"CH2-WhistleMG", L"INS_ALTAR_SHPER", L"CH2-ALTAR-SHPER", 640.0f, 170.0f, false, {}, {}, "CH2-WhistleMG_sphere-patch_f"},
        {232, L"CH2-WhistleMG", L"INS_CHISEL", L"CH2-CHISEL", 640.0f, 540.0f, false, {}, {231}, "CH2-WhistleMG_tool-3_a"},
        {233, L"CH2-WhistleMG", L"INS_WOODEN_STAFF", L"CH2-WOODEN-STAFF", 640.0f, 300.0f, false, {}, {231}, "inv_CH2-WHISTLE_o"},
        {234, L"CH2-WhistleMG", L"PLAY", L"", 640.0f, 300.0f, false, {}, {232, 233}, "inv_CH2-WHISTLE_o"},
        {235, L"CH2-WhistleMG", L"TAKE_WISTLE", L"", 640.0f, 300.0f, false, {}, {234}, "inv_CH2-WHISTLE_o"},
    };
    // clang-format on
    for (const HintRecord& record : records) out.push_back(record);
}

} // namespace Tide
