#include "hints/HintRecords.h"

namespace Tide {

void AppendHintRecordsChapter2(std::vector<HintRecord>& out) {
    // One row per action: id, scene, action, item, point, partial, close-up points, prerequisites,
    // and the scene object the point lies on.
    // clang-format off
    const HintRecord records[] = {
        // ---- CH2-Canyon ----
        {179, L"CH2-Canyon", L"USE_FLAG", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {180, L"CH2-Canyon", L"TAKE_MIRROR", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {181, L"CH2-Canyon", L"USE_WATER", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {182, L"CH2-Canyon", L"TAKE_RUNE2", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {183, L"CH2-Canyon", L"USE_BROKEN_RAKE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {184, L"CH2-Canyon", L"USE_BOOT", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {185, L"CH2-Canyon", L"USE_SAW", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {186, L"CH2-Canyon", L"USE_INTERACTIVE_TOOTH", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {187, L"CH2-Canyon", L"TAKE_BOOTS", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {188, L"CH2-Canyon", L"TAKE_MACHETE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {189, L"CH2-Canyon", L"USE_SCOOP_PART", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {190, L"CH2-Canyon", L"ON_CSOOP_CLICK", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {191, L"CH2-Canyon", L"USE_IZOLENTA", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {192, L"CH2-Canyon", L"USE_IZOLENTA", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {193, L"CH2-Canyon", L"TAKE_SCOOP", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH2-CrimsonFlowerMG ----
        {213, L"CH2-CrimsonFlowerMG", L"MG_PLAY", L"", 620.0f, 305.0f, false, {}, {}, "CH2-CrimsonFlowerMG_pot_f"},
        {214, L"CH2-CrimsonFlowerMG", L"MG_TAKE_VASE", L"", 620.0f, 290.0f, false, {}, {213}, "CH2-CrimsonFlowerMG_pot-up_f"},
        // ---- CH2-CryptBoxMG ----
        {140, L"CH2-CryptBoxMG", L"CH2_CRYPTBOXMG_INSERT_CYLINDER", L"CH2-CYLINDER", 630.0f, 300.0f, false, {}, {}, "CH2-CryptBoxMG_box-key_f"},
        {141, L"CH2-CryptBoxMG", L"CH2_CRYPTBOXMG_WIN", L"", 580.0f, 250.0f, false, {}, {140}, "CH2-CryptBoxMG_baraban-3_f"},
        // ---- CH2-CrystalCave ----
        {144, L"CH2-CrystalCave", L"CH2_CRYSTAL_CAVE_TAKE_POCKET_KNIFE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {145, L"CH2-CrystalCave", L"CH2_CRYSTAL_CAVE_TAKE_GOLD_MAN", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {146, L"CH2-CrystalCave", L"CH2_CRYSTAL_CAVE_NOTE_READED", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH2-CrystalIsland ----
        {215, L"CH2-CrystalIsland", L"CH2_CRISTAL_ISLAND_TAKE_REAGENT", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {216, L"CH2-CrystalIsland", L"CH2_CRISTAL_ISLAND_USE_WATERJETS", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {217, L"CH2-CrystalIsland", L"CH2_CRISTAL_ISLAND_USE_PHOSPHORUS", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {218, L"CH2-CrystalIsland", L"CH2_CRISTAL_ISLAND_USE_REAGENT", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {219, L"CH2-CrystalIsland", L"CH2_CRISTAL_ISLAND_TAKE_LAMP", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {220, L"CH2-CrystalIsland", L"CH2_CRISTAL_ISLAND_USE_LAMP", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {493, L"CH2-CrystalIsland", L"CH2_CRISTAL_ISLAND_GO_WIN", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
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
        {158, L"CH2-MountainPath", L"1 CLICK", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {159, L"CH2-MountainPath", L"2 CLICK", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {160, L"CH2-MountainPath", L"READ_NOTE_ON_ROCKS", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {161, L"CH2-MountainPath", L"TAKE_RUNE1", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {162, L"CH2-MountainPath", L"TAKE_SCOOP", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {163, L"CH2-MountainPath", L"USE_BUSH", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {164, L"CH2-MountainPath", L"USE_FLINT", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {165, L"CH2-MountainPath", L"TAKE_HONEYCOMB", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {166, L"CH2-MountainPath", L"USE_MACHETE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {167, L"CH2-MountainPath", L"TAKE_SAW", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {168, L"CH2-MountainPath", L"TAKE_SILVER_MAN", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {169, L"CH2-MountainPath", L"COMPLETE_MG", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {170, L"CH2-MountainPath", L"TAKE RESISTOR", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {171, L"CH2-MountainPath", L"READ_LETTER", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {172, L"CH2-MountainPath", L"COMPLETE HO", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH2-Peak ----
        {201, L"CH2-Peak", L"USE_MACHETE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {202, L"CH2-Peak", L"READ_NOTE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {203, L"CH2-Peak", L"TAKE_FLINT", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {204, L"CH2-Peak", L"USE_SYMBOL", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {205, L"CH2-Peak", L"COMPLETE_HO", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {206, L"CH2-Peak", L"USE_SCOOP", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {207, L"CH2-Peak", L"COMPLETE_MG", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {208, L"CH2-Peak", L"TAKE_BOWLER", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {209, L"CH2-Peak", L"TAKE_BROKEN_RAKE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {210, L"CH2-Peak", L"USE_MIRROR", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {211, L"CH2-Peak", L"TAKE_FLOWER", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {212, L"CH2-Peak", L"TAKE_RUNE4", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH2-RazorMG ----
        {197, L"CH2-RazorMG", L"CH2_SHORE_RAZORMG_USE_ITEM_ONE", L"CH2-GLOVE", 620.0f, 250.0f, false, {}, {}, "ENERGY"},
        {198, L"CH2-RazorMG", L"TAKE_HORSE_SHOE", L"", 190.0f, 330.0f, false, {}, {197}, "CH2-HORSHOE"},
        {199, L"CH2-RazorMG", L"CH2_SHORE_RAZORMG_USE_ITEM_TWO", L"CH2-WIRE-CUTTER", 200.0f, 150.0f, false, {}, {198}, "CH2-RazorMG_wire-left-1_f"},
        {200, L"CH2-RazorMG", L"CH2_SHORE_RAZORMG_WIN_MG", L"", 620.0f, 480.0f, false, {}, {199}, "CH2-RazorMG_button-top-3_f"},
        // ---- CH2-ShipHouse ----
        {481, L"CH2-ShipHouse", L"CH2_SHIP_HOUSE_USE_HORSESHOE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {482, L"CH2-ShipHouse", L"CH2_SHIP_HOUSE_USE_ROPE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {483, L"CH2-ShipHouse", L"CH2_SHIP_HOUSE_TAKE_LASSO", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {484, L"CH2-ShipHouse", L"CH2_SHIP_HOUSE_TAKE_TAPE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {485, L"CH2-ShipHouse", L"CH2_SHIP_HOUSE_TAKE_GLOVES", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {486, L"CH2-ShipHouse", L"CH2_SHIP_HOUSE_READ_BOOK_TABLE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {487, L"CH2-ShipHouse", L"CH2_SHIP_HOUSE_READ_BOOK_CASE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {488, L"CH2-ShipHouse", L"CH2_SHIP_HOUSE_USE_STAR_KEY", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {489, L"CH2-ShipHouse", L"CH2_SHIP_HOUSE_OPEN_CHEST", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {490, L"CH2-ShipHouse", L"CH2_SHIP_HOUSE_TAKE_NIPPES", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH2-Shore ----
        {221, L"CH2-Shore", L"CH2_SHORE_WIN_HO", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {222, L"CH2-Shore", L"CH2_SHORE_TAKE_LASSO", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {223, L"CH2-Shore", L"CH2_SHORE_USE_LASSO", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {224, L"CH2-Shore", L"CH2_SHORE_USE_MEDALION", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {225, L"CH2-Shore", L"CH2_SHORE_TAKE_STAR", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {226, L"CH2-Shore", L"CH2_SHORE_USE_FLOWER", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {227, L"CH2-Shore", L"CH2_SHORE_TAKE_KEY", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {228, L"CH2-Shore", L"CH2_SHORE_USE_KEY", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH2-Shore2 ----
        {173, L"CH2-Shore2", L"TAKE STAFF", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {174, L"CH2-Shore2", L"TAKE CYLINDER", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {175, L"CH2-Shore2", L"USE_WHISTLE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {176, L"CH2-Shore2", L"COMPLETE HO", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {177, L"CH2-Shore2", L"ADD_BOWLER", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {178, L"CH2-Shore2", L"READ_NOTE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH2-Slope ----
        {471, L"CH2-Slope", L"CH2_SLOPE_INS_MACHETE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {472, L"CH2-Slope", L"CH2_SLOPE_TAKE_RUNE_1", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {473, L"CH2-Slope", L"CH2_SLOPE_INS_RUNE_1", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {474, L"CH2-Slope", L"CH2_SLOPE_INS_RUNE_2", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {475, L"CH2-Slope", L"CH2_SLOPE_INS_RUNE_3", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {476, L"CH2-Slope", L"CH2_SLOPE_INS_RUNE_4", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {477, L"CH2-Slope", L"CH2_SLOPE_TAKE_BALL", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {478, L"CH2-Slope", L"CH2_SLOPE_INS_BOOTS", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {479, L"CH2-Slope", L"CH2_SLOPE_INS_HONEYCOMB", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {480, L"CH2-Slope", L"CH2_SLOPE_TAKE_SIMBOL", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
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
