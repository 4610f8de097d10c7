/*
 * Supplies the chapter 3 rows of the hint database by copying a fixed table to the end of the
 * caller's vector, leaving what is already there in place. Rows are grouped by scene and not
 * sorted by id. HintSystem::BuildDatabase turns each row into a hint object stored under its id,
 * so when an id occurs twice the row appended last wins. That makes the order of rows part of the
 * data: the repeated entries for 299, 300, 303 and 304 have to stay below the first ones.
 * Prerequisites are plain ids, so a row may name one that stands further down, as 240 does with
 * 494.
 */
#include "hints/HintRecords.h"

namespace Tide {

// The id identifies a row, not the action text: 239 and 241 share USE_RASP, and 277 and 278 share
// USE_RING. Renumbering a row means changing each prerequisite list that names it. An action
// without an item has an empty item string. With the later rows in force the cube scene runs 300,
// 299, 301, 302. If only the later 300 were removed, the earlier one, which requires 299, would
// stand beside the later 299, which requires 300, and the two would wait on each other. Close-up
// points may be nested: 491 has one in DrawingCU and another in DrawingCUPaper.
void AppendHintRecordsChapter3(std::vector<HintRecord>& out) {
    // One row per action: id, scene, action, item, point, partial, close-up points, prerequisites,
    // and the scene object the point lies on.
    // clang-format off
    const HintRecord records[] = {
        // ---- CH3-AncestorsHall ----
        {257, L"CH3-AncestorsHall", L"CH3_ANCESTORS_HALL_USE_DECODER", L"CH3-DECODER", 520.0f, 250.0f, false, {{"CH3-Ancestors-hall-CU-scrolls", 640.0f, 380.0f, "CATHCER_USE_DECODER"}}, {}, "SCROLLS_CU"},
        {258, L"CH3-AncestorsHall", L"CH3_ANCESTORS_HALL_USE_LINZ", L"CH3-EMPTY-PROJECTOR-LENS", 300.0f, 430.0f, false, {{"CH3-Ancestors-hall-CU-water", 640.0f, 400.0f, "CATHCER_LINZ"}}, {}, "WATER_CU"},
        {259, L"CH3-AncestorsHall", L"CH3_ANCESTORS_HALL_USE_PLATE", L"CH3-PLATE", 1000.0f, 380.0f, false, {{"CH3-Ancestors-hall-CU-Memory-storage", 820.0f, 390.0f, "CATHCER_USE_CRUTILKU"}}, {}, "MEMORY_STORAGE_CU"},
        {260, L"CH3-AncestorsHall", L"CH3_ANCESTORS_HALL_TAKE_MEMORY", L"", 1000.0f, 380.0f, false, {{"CH3-Ancestors-hall-CU-Memory-storage", 560.0f, 400.0f, "CATHCER_TAKE_MEMORU"}}, {259}, "MEMORY_STORAGE_CU"},
        {261, L"CH3-AncestorsHall", L"CH3_ANCESTORS_HALL_CLICK_COLONS", L"", 760.0f, 300.0f, false, {{"CH3-Ancestors-hall-CU-column", 640.0f, 384.0f, "CH3-Ancestors-hall-CU-column_closed_f"}}, {257}, "COLUMN_CU"},
        {262, L"CH3-AncestorsHall", L"CH3_ANCESTORS_HALL_TAKE_COLPAC", L"", 760.0f, 300.0f, false, {{"CH3-Ancestors-hall-CU-column", 640.0f, 350.0f, "CATHCER_TAKE_SOURCE"}}, {261}, "COLUMN_CU"},
        {263, L"CH3-AncestorsHall", L"CH3_ANCESTORS_HALL_HO", L"", 640.0f, 530.0f, false, {}, {}, "CH3_ANCESTORS_HALL_HO"},
        // ---- CH3-AquapolisCenter ----
        {305, L"CH3-AquapolisCenter", L"CH3_AQUAPOLIS_CENTER_BALTAZAR_SPEECH1", L"", 820.0f, 330.0f, false, {}, {}, "CATCHER_BaltazarCU"},
        {306, L"CH3-AquapolisCenter", L"CH3_AQUAPOLIS_CENTER_TAKE_TABLET", L"", 820.0f, 330.0f, false, {{"CH3-AquapolisCenter-BaltazarCU", 480.0f, 430.0f, "inv_CH3-TABLET2_o"}}, {305}, "CATCHER_BaltazarCU"},
        {307, L"CH3-AquapolisCenter", L"CH3_AQUAPOLIS_CENTER_PUT_COVER", L"CH3-SOURCE-CAP", 340.0f, 450.0f, false, {{"CH3-AquapolisCenter-SourceCU", 640.0f, 340.0f, "CATHCER_USE_SOURCE_CAP"}}, {306}, "CATCHER_SourceCU"},
        {308, L"CH3-AquapolisCenter", L"CH3_AQUAPOLIS_CENTER_TAKE_COD_LIVER_OIL", L"", 820.0f, 330.0f, false, {{"CH3-AquapolisCenter-BaltazarCU", 480.0f, 430.0f, "inv_CH3-COD-LIVER-OIL_o"}}, {307}, "CATCHER_BaltazarCU"},
        // ---- CH3-AquapolisCenterMGCube ----
        {299, L"CH3-AquapolisCenterMGCube", L"CH3_AQUOPOLIS_CENTER_USE_CUBE", L"CH3-CUBE", 609.88f, 400.0f, false, {}, {}, "CH3-AquapolisCenterMGCube_dark"},
        {300, L"CH3-AquapolisCenterMGCube", L"CH3_AQUOPOLIS_CENTER_TAKE_DECODER", L"", 617.41f, 397.0f, false, {}, {299}, "inv_CH3-DECODER_o"},
        {301, L"CH3-AquapolisCenterMGCube", L"CH3_AQUOPOLIS_CENTER_CUBE_WIN", L"", 610.0f, 330.0f, false, {}, {299}, "CH3-AquapolisCenterMGCube_back-of-the-grid_f"},
        {302, L"CH3-AquapolisCenterMGCube", L"CH3_AQUOPOLIS_CENTER_CUBE_WIN", L"", 610.0f, 370.0f, false, {}, {301}, "CH3-AquapolisCenterMGCube_cage_f"},
        // ---- CH3-AquapolisCenterMGFinal ----
        {315, L"CH3-AquapolisCenterMGFinal", L"CH3_AquapolisCenterMGFinal_PUT_SCEPTER", L"CH3-POSEIDON-SCEPTER", 654.0f, 309.0f, false, {}, {}, "CH3-AquapolisCenterMGFinal_fon-final_a"},
        {316, L"CH3-AquapolisCenterMGFinal", L"CH3_AquapolisCenterMGFinal_COMPLETE", L"", 654.0f, 309.0f, false, {}, {315}, "CH3-AquapolisCenterMGFinal_fon2_f"},
        // ---- CH3-AquapolisCenterMGTablets ----
        {311, L"CH3-AquapolisCenterMGTablets", L"CH3_AQUAPOLIS_CENTERMG_TABLETS_TABLE1", L"CH3-TABLET1", 480.0f, 300.0f, false, {}, {}, "CH3-AquapolisCenterMGTablets_CH3-TABLET1_f"},
        {312, L"CH3-AquapolisCenterMGTablets", L"CH3_AQUAPOLIS_CENTERMG_TABLETS_TABLE2", L"CH3-TABLET2", 644.0f, 160.0f, false, {}, {}, "CH3-AquapolisCenterMGTablets_CH3-TABLET2_f"},
        {313, L"CH3-AquapolisCenterMGTablets", L"CH3_AQUAPOLIS_CENTERMG_TABLETS_TABLE3", L"CH3-TABLET3", 808.0f, 300.0f, false, {}, {}, "CH3-AquapolisCenterMGTablets_CH3-TABLET3_f"},
        {314, L"CH3-AquapolisCenterMGTablets", L"CH3_AQUAPOLIS_CENTERMG_TABLETS_WIN", L"", 540.0f, 297.0f, false, {}, {311, 312, 313}, "CH3-AquapolisCenterMGTablets_fishka-fish_1"},
        // ---- CH3-AquapolisEntrance ----
        {269, L"CH3-AquapolisEntrance", L"USE_MUZLE", L"CH3-MUZZLE", 950.0f, 440.0f, false, {{"CH3-Aquapolis-entrance-CUAmphore", 650.0f, 330.0f, "CU2_MURENA"}}, {}, "CATCHER_CU_AMPHORE"},
        {270, L"CH3-AquapolisEntrance", L"TAKE_TABLET3", L"", 950.0f, 440.0f, false, {{"CH3-Aquapolis-entrance-CUAmphore", 760.0f, 470.0f, "inv_CH3-TABLET3_o"}}, {269}, "CATCHER_CU_AMPHORE"},
        {271, L"CH3-AquapolisEntrance", L"USE_BONE_SWORD", L"CH3-BONE-SWORD", 330.0f, 440.0f, false, {{"CH3-Aquapolis-entrance-CUAnchor", 640.0f, 400.0f, "CU1_ANCHOR"}}, {}, "CATCHER_CU_ANCHOR"},
        {272, L"CH3-AquapolisEntrance", L"TAKE_ANCHOR", L"", 330.0f, 440.0f, false, {{"CH3-Aquapolis-entrance-CUAnchor", 640.0f, 400.0f, "CU1_ANCHOR"}}, {271}, "CATCHER_CU_ANCHOR"},
        {273, L"CH3-AquapolisEntrance", L"TAKE_CUBE", L"", 560.0f, 520.0f, false, {}, {}, "inv_CH3-CUBE_o"},
        // ---- CH3-AquapolisEntranceMG ----
        {229, L"CH3-AquapolisEntranceMG", L"USE_GLASS_BALL", L"CH3-GLASS-BALL", 640.0f, 560.0f, false, {}, {}, "CH3-AquapolisEntranceMG_ball-patch_f"},
        {230, L"CH3-AquapolisEntranceMG", L"MG_WIN", L"", 252.0f, 114.0f, false, {}, {310}, "CH3-AquapolisEntranceMG_red-fish-1_a"},
        {310, L"CH3-AquapolisEntranceMG", L"USE_GRASS", L"CH3-SEA-GRASS", 640.0f, 330.0f, false, {}, {229}, "CH3-AquapolisEntranceMG_cover_a"},
        // ---- CH3-Velkor-Room ----
        {243, L"CH3-Velkor-Room", L"CH3_VELKOR_ROOM_TAKE_LENS", L"", 990.0f, 240.0f, false, {{"CH3-Velkor-Room-DrawingCU", 520.0f, 420.0f, "inv_CH3-EMPTY-PROJECTOR-LENS_o"}}, {}, "CATCHER_DrawingCU"},
        {244, L"CH3-Velkor-Room", L"CH3_VELKOR_ROOM_TAKE_LEVER", L"", 640.0f, 380.0f, false, {{"CH3-Velkor-Room-MechanismCU", 480.0f, 380.0f, "inv_CH3-PLATE_o"}}, {}, "CATCHER_MechanismCU"},
        {245, L"CH3-Velkor-Room", L"CH3_VELKOR_ROOM_PUT_EEL", L"CH3-CAGE-WITH-EEL", 640.0f, 380.0f, false, {{"CH3-Velkor-Room-MechanismCU", 780.0f, 420.0f, "CATHCER_USE_EEL"}}, {}, "CATCHER_MechanismCU"},
        {246, L"CH3-Velkor-Room", L"CH3_VELKOR_ROOM_PUT_LENS", L"CH3-LENS", 288.0f, 213.0f, false, {{"CH3-Velkor-Room-ProjectorCU", 500.0f, 460.0f, "CATHCER_USE_LENS_MEMORY"}}, {}, "CATCHER_ProjectorCU"},
        {247, L"CH3-Velkor-Room", L"CH3_VELKOR_ROOM_PUT_MEMORY", L"CH3-MEMORY-CARD", 288.0f, 213.0f, false, {{"CH3-Velkor-Room-ProjectorCU", 690.0f, 460.0f, "CATHCER_USE_LENS_MEMORY"}}, {}, "CATCHER_ProjectorCU"},
        {248, L"CH3-Velkor-Room", L"CH3_VELKOR_ROOM_TAKE_DECODER", L"", 288.0f, 213.0f, false, {{"CH3-Velkor-Room-ProjectorCU", 576.94f, 324.0f, "CATHCER_TAKE_DECODER"}}, {245, 246, 247}, "CATCHER_ProjectorCU"},
        {491, L"CH3-Velkor-Room", L"CH3_VELKOR_ROOM_READ_PAPER", L"", 991.8f, 218.7f, false, {{"CH3-Velkor-Room-DrawingCU", 1005.7f, 250.5f, "CATCHER_DrawingCUPaper"}, {"CH3-Velkor-Room-DrawingCUPaper", 808.0f, 299.0f, "CATHCER_CLICK_ON_PAPER"}}, {}, "CATCHER_DrawingCU"},
        // ---- CH3-SeaHall ----
        {249, L"CH3-SeaHall", L"CH3_SEAHALL_VASCO_SPEAK", L"", 560.0f, 330.0f, false, {}, {}, "CATCHER_VascoCU"},
        {250, L"CH3-SeaHall", L"CH3_SEAHALL_USE_BOMB", L"CH3-SMOKE-BOMB", 560.0f, 330.0f, false, {}, {249}, "CATHCER_BOMB"},
        {251, L"CH3-SeaHall", L"CH3_SEAHALL_USE_GAS_MASK", L"CH3-GAS-MASK", 560.0f, 330.0f, false, {}, {250}, "CATHCER_BOMB"},
        {252, L"CH3-SeaHall", L"CH3_SEAHALL_TAKE_SOURCE_AQUAPOLIS", L"", 600.0f, 380.0f, false, {{"CH3-SeaHall-PocketCU", 640.0f, 400.0f, "inv_CH3-SOURCE-OF-AQUAPOLIS_o"}}, {251}, "CATCHER_PocketCU"},
        {253, L"CH3-SeaHall", L"CH3_SEAHALL_PUT_SOURCE_EARTH", L"CH3-SOURCE-OF-EARTH", 900.0f, 300.0f, false, {{"CH3-SeaHall-PoseidonScepterCU", 640.0f, 384.0f, "CATHCER_PUT_SOURCE"}}, {251}, "CATCHER_PoseidonScepterCU"},
        {254, L"CH3-SeaHall", L"CH3_SEAHALL_PUT_SOURCE_AQUAPOLIS", L"CH3-SOURCE-OF-AQUAPOLIS", 900.0f, 300.0f, false, {{"CH3-SeaHall-PoseidonScepterCU", 640.0f, 384.0f, "CATHCER_PUT_SOURCE"}}, {252}, "CATCHER_PoseidonScepterCU"},
        {255, L"CH3-SeaHall", L"CH3_SEAHALL_TAKE_POSEIDON_SCEPTER", L"", 900.0f, 300.0f, false, {{"CH3-SeaHall-PoseidonScepterCU", 640.0f, 384.0f, "inv_CH3-POSEIDON-SCEPTER_o"}}, {253, 254}, "CATCHER_PoseidonScepterCU"},
        {256, L"CH3-SeaHall", L"CH3_SEAHALL_HO_COMPLETE", L"", 250.0f, 430.0f, false, {}, {249}, "CATHCER_HIDDEN"},
        // ---- CH3-Underwater-plateau ----
        {236, L"CH3-Underwater-plateau", L"TAKE_CORALL", L"", 400.0f, 500.0f, false, {}, {}, "CATCHER_CORALL"},
        {237, L"CH3-Underwater-plateau", L"USE_CORALL", L"CH3-CORAL-BRANCH", 880.0f, 470.0f, false, {{"CH3-Underwater-plateau-RaspCU", 640.0f, 400.0f, "CU2_CATCHER_CORALL"}}, {236}, "CATCHER_CU_RASP"},
        {238, L"CH3-Underwater-plateau", L"TAKE_RASP", L"", 880.0f, 470.0f, false, {{"CH3-Underwater-plateau-RaspCU", 640.0f, 420.0f, "inv_CH3-RASP_o"}}, {237}, "CATCHER_CU_RASP"},
        {239, L"CH3-Underwater-plateau", L"USE_RASP", L"CH3-RASP", 650.0f, 540.0f, false, {{"CH3-Underwater-plateau-CUchain", 680.0f, 410.0f, "CU1_CATCHER_CHAIN"}}, {238}, "CATCHER_CU_CHAIN"},
        {240, L"CH3-Underwater-plateau", L"COMPLETE_HO", L"", 790.0f, 250.0f, false, {}, {494}, "CATHCER_TELEPORT_HO"},
        {241, L"CH3-Underwater-plateau", L"USE_RASP", L"CH3-RASP", 540.0f, 330.0f, false, {{"CH3-Underwater-plateau-skeletonCU", 660.0f, 384.0f, "CU3_CATCHER_SKULL_CLICK"}}, {494}, "CATCHER_CU_SCELETON"},
        {242, L"CH3-Underwater-plateau", L"TAKE_SWORD_FISH", L"", 540.0f, 330.0f, false, {{"CH3-Underwater-plateau-skeletonCU", 760.0f, 384.0f, "inv_CH3-BONE-SWORD_o"}}, {241}, "CATCHER_CU_SCELETON"},
        {494, L"CH3-Underwater-plateau", L"TAKE_TAKE_CHAIN", L"", 650.0f, 540.0f, false, {{"CH3-Underwater-plateau-CUchain", 680.0f, 410.0f, "CU1_CATCHER_CHAIN"}}, {239}, "CATCHER_CU_CHAIN"},
        // ---- CH3-UnderwaterJungle ----
        {289, L"CH3-UnderwaterJungle", L"TAKE_TABLET1", L"", 1040.0f, 520.0f, false, {}, {}, "inv_CH3-TABLET1_o"},
        {290, L"CH3-UnderwaterJungle", L"ADD_SHELL", L"CH3-SHELL", 420.0f, 500.0f, false, {{"CH3-UnderwaterJungle-CrabCU", 520.0f, 420.0f, "CATHCER_ADD_SHELL"}}, {294}, "CATCHER_CRAB_CU"},
        {291, L"CH3-UnderwaterJungle", L"TAKE_GLASS_BALL", L"", 420.0f, 500.0f, false, {{"CH3-UnderwaterJungle-CrabCU", 780.0f, 440.0f, "CATHCER_TAKE_GLASS_BALL"}}, {290}, "CATCHER_CRAB_CU"},
        {292, L"CH3-UnderwaterJungle", L"ADD_ANCHOR", L"CH3-ANCHOR", 640.0f, 320.0f, false, {{"CH3-UnderwaterJungle-StoneanchorCU", 640.0f, 400.0f, "CATHCER_ADD_ITEMS"}}, {}, "CATCHER_STONE_CU"},
        {293, L"CH3-UnderwaterJungle", L"ADD_CHAIN", L"CH3-CHAIN", 640.0f, 320.0f, false, {{"CH3-UnderwaterJungle-StoneanchorCU", 640.0f, 400.0f, "CATHCER_ADD_ITEMS"}}, {}, "CATCHER_STONE_CU"},
        {294, L"CH3-UnderwaterJungle", L"TAKE_SHELL", L"", 640.0f, 320.0f, false, {{"CH3-UnderwaterJungle-ShellCU", 540.0f, 420.0f, "inv_CH3-SHELL_o"}}, {292, 293}, "CATCHER_SHELL_CU"},
        {295, L"CH3-UnderwaterJungle", L"TAKE_DECODER", L"", 640.0f, 320.0f, false, {{"CH3-UnderwaterJungle-ShellCU", 740.0f, 420.0f, "inv_CH3-DECODER_o"}}, {292, 293}, "CATCHER_SHELL_CU"},
        {296, L"CH3-UnderwaterJungle", L"ADD_CAGE", L"CH3-CAGE", 770.0f, 500.0f, false, {}, {}, "CATHCER_ADD_CAGE"},
        {297, L"CH3-UnderwaterJungle", L"ADD_BAIT", L"CH3-BAIT", 770.0f, 500.0f, false, {}, {296}, "CATHCER_ADD_BAIT"},
        {298, L"CH3-UnderwaterJungle", L"TAKE_CAGE", L"", 770.0f, 500.0f, false, {}, {297}, "CATHCER_TAKE_CAGE"},
        // ---- CH3-Vascos-prison ----
        {264, L"CH3-Vascos-prison", L"TAKE_HOSE", L"", 640.0f, 520.0f, false, {}, {}, "inv_CH1-HOSE_o"},
        {265, L"CH3-Vascos-prison", L"TAKE_OCTOPUS_SYMBOL", L"", 400.0f, 320.0f, false, {{"CH3-Vascos-prison-CU-Dolores", 640.0f, 470.0f, "CATHCER_TAKE_OCTOPUS_SYMBOL"}}, {}, "CATCHER_DOLORES_CU"},
        {266, L"CH3-Vascos-prison", L"ADD_TIN_SHEET", L"CH3-TIN-SHEET", 880.0f, 420.0f, false, {{"CH3-Vascos-prison-CU-Canister", 640.0f, 340.0f, "CATHCER_ADD_TIN_SHEET"}}, {}, "CATCHER_CAN_CU"},
        {267, L"CH3-Vascos-prison", L"ADD_WELDING", L"CH3-WELDING", 880.0f, 420.0f, false, {{"CH3-Vascos-prison-CU-Canister", 640.0f, 340.0f, "CATHCER_ADD_WELDING"}}, {266}, "CATCHER_CAN_CU"},
        {268, L"CH3-Vascos-prison", L"TAKE_EMPTY_CAN", L"", 880.0f, 420.0f, false, {{"CH3-Vascos-prison-CU-Canister", 640.0f, 400.0f, "inv_CH3-EMPTY-CAN_o"}}, {267}, "CATCHER_CAN_CU"},
        // ---- CH3-VascosSchooner ----
        {274, L"CH3-VascosSchooner", L"ON_ROPE_CLICK", L"", 360.0f, 420.0f, false, {{"CH3-VascosSchooner-RescueEquipmentCU", 780.0f, 300.0f, "CU1_CATHCER_ROPE"}}, {}, "CATCHER_CU_RESQUE_EQUIPMENT"},
        {275, L"CH3-VascosSchooner", L"ON_JACKET_CLICK", L"", 360.0f, 420.0f, false, {{"CH3-VascosSchooner-RescueEquipmentCU", 480.0f, 440.0f, "CU1_CATHCER_JACKET"}}, {}, "CATCHER_CU_RESQUE_EQUIPMENT"},
        {276, L"CH3-VascosSchooner", L"TAKE_SMOKE_BOMB", L"", 360.0f, 420.0f, false, {{"CH3-VascosSchooner-RescueEquipmentCU", 640.0f, 420.0f, "inv_CH3-SMOKE-BOMB_o"}}, {274, 275}, "CATCHER_CU_RESQUE_EQUIPMENT"},
        {277, L"CH3-VascosSchooner", L"USE_RING", L"", 880.0f, 380.0f, false, {{"CH3-VascosSchooner-SourceDeviceCU", 430.0f, 420.0f, "CU2_CATHCER_PAPER"}, {"CH3-VascosSchooner-SourceDeviceCUpaper", 640.0f, 384.0f, "CU3_PAPER_CLOSE"}}, {}, "CATCHER_CU_SOURCE_DEVICE"},
        {278, L"CH3-VascosSchooner", L"USE_RING", L"CH3-VASCO-SIGNET", 880.0f, 380.0f, false, {{"CH3-VascosSchooner-SourceDeviceCU", 680.0f, 250.0f, "CU2_CATHCER_RING_PATCH"}}, {277}, "CATCHER_CU_SOURCE_DEVICE"},
        {279, L"CH3-VascosSchooner", L"TAKE_EARTH_SYMBOL", L"", 880.0f, 380.0f, false, {{"CH3-VascosSchooner-SourceDeviceCU", 820.0f, 430.0f, "CU2_CATHCER_TAKE"}}, {278}, "CATCHER_CU_SOURCE_DEVICE"},
        // ---- CH3-Wharf ----
        {283, L"CH3-Wharf", L"TAKE_BAIT", L"", 860.0f, 540.0f, false, {}, {}, "inv_CH3-BAIT_o"},
        {284, L"CH3-Wharf", L"TAKE_DECODER", L"", 330.0f, 530.0f, false, {}, {}, "inv_CH3-DECODER_o"},
        {285, L"CH3-Wharf", L"WHARF_HO", L"", 1000.0f, 440.0f, false, {}, {}, "CATCHER_HO"},
        {286, L"CH3-Wharf", L"ADD_MINEFIELD_MAP", L"CH3-MINEFIELD-MAP", 630.0f, 410.0f, false, {{"CH3-Wharf-CU-tralshik", 500.0f, 400.0f, "CATHCER_ADD_ITEMS"}}, {}, "CATCHER_TRALSHIK_CU"},
        {287, L"CH3-Wharf", L"ADD_CAN_WITH_FUEL", L"CH3-CAN-WITH-FUEL", 630.0f, 410.0f, false, {{"CH3-Wharf-CU-tralshik", 500.0f, 400.0f, "CATHCER_ADD_ITEMS"}}, {}, "CATCHER_TRALSHIK_CU"},
        {288, L"CH3-Wharf", L"PUSH_BUTTON", L"", 630.0f, 410.0f, false, {{"CH3-Wharf-CU-tralshik", 850.0f, 400.0f, "CATHCER_PUSH_BTN"}}, {286, 287}, "CATCHER_TRALSHIK_CU"},
        // ---- CH3-Wharf-MG-Harpoon ----
        {303, L"CH3-Wharf-MG-Harpoon", L"CH3_WHARFMG_HARPOON_USE_CH3_COD_LIVER_OIL", L"CH3-COD-LIVER-OIL", 394.35f, 357.0f, false, {}, {}, "CH3-Wharf-MG-Harpoon_rust_f"},
        {304, L"CH3-Wharf-MG-Harpoon", L"CH3_WHARFMG_HARPOON_WIN", L"", 705.88f, 583.0f, false, {}, {303}, "CH3-Wharf-MG-Harpoon_lever1_a"},
        // The cube machine and the harpoon are entered a second time; these later entries are the
        // ones the service keeps (the decoder comes before the cube now).
        {299, L"CH3-AquapolisCenterMGCube", L"CH3_AQUOPOLIS_CENTER_USE_CUBE", L"CH3-CUBE", 609.88f, 400.0f, false, {}, {300}, "CH3-AquapolisCenterMGCube_dark"},
        {300, L"CH3-AquapolisCenterMGCube", L"CH3_AQUOPOLIS_CENTER_TAKE_DECODER", L"", 617.41f, 397.0f, false, {}, {}, "inv_CH3-DECODER_o"},
        {303, L"CH3-Wharf-MG-Harpoon", L"CH3_WHARFMG_HARPOON_USE_CH3_COD_LIVER_OIL", L"CH3-COD-LIVER-OIL", 394.35f, 357.0f, false, {}, {}, "CH3-Wharf-MG-Harpoon_rust_f"},
        {304, L"CH3-Wharf-MG-Harpoon", L"CH3_WHARFMG_HARPOON_WIN", L"", 705.88f, 583.0f, false, {}, {303}, "CH3-Wharf-MG-Harpoon_lever1_a"},
    };
    // clang-format on
    for (const HintRecord& record : records) out.push_back(record);
}

} // namespace Tide
