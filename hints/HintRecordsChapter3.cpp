#include "hints/HintRecords.h"

namespace Tide {

void AppendHintRecordsChapter3(std::vector<HintRecord>& out) {
    // One row per action: id, scene, action, item, point, partial, close-up points, prerequisites,
    // and the scene object the point lies on.
    // clang-format off
    const HintRecord records[] = {
        // ---- CH3-AncestorsHall ----
        {257, L"CH3-AncestorsHall", L"CH3_ANCESTORS_HALL_USE_DECODER", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {258, L"CH3-AncestorsHall", L"CH3_ANCESTORS_HALL_USE_LINZ", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {259, L"CH3-AncestorsHall", L"CH3_ANCESTORS_HALL_USE_PLATE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {260, L"CH3-AncestorsHall", L"CH3_ANCESTORS_HALL_TAKE_MEMORY", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {261, L"CH3-AncestorsHall", L"CH3_ANCESTORS_HALL_CLICK_COLONS", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {262, L"CH3-AncestorsHall", L"CH3_ANCESTORS_HALL_TAKE_COLPAC", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {263, L"CH3-AncestorsHall", L"CH3_ANCESTORS_HALL_HO", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH3-AquapolisCenter ----
        {305, L"CH3-AquapolisCenter", L"CH3_AQUAPOLIS_CENTER_BALTAZAR_SPEECH1", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {306, L"CH3-AquapolisCenter", L"CH3_AQUAPOLIS_CENTER_TAKE_TABLET", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {307, L"CH3-AquapolisCenter", L"CH3_AQUAPOLIS_CENTER_PUT_COVER", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {308, L"CH3-AquapolisCenter", L"CH3_AQUAPOLIS_CENTER_TAKE_COD_LIVER_OIL", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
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
        {249, L"CH3-SeaHall", L"CH3_SEAHALL_VASCO_SPEAK", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {250, L"CH3-SeaHall", L"CH3_SEAHALL_USE_BOMB", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {251, L"CH3-SeaHall", L"CH3_SEAHALL_USE_GAS_MASK", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {252, L"CH3-SeaHall", L"CH3_SEAHALL_TAKE_SOURCE_AQUAPOLIS", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {253, L"CH3-SeaHall", L"CH3_SEAHALL_PUT_SOURCE_EARTH", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {254, L"CH3-SeaHall", L"CH3_SEAHALL_PUT_SOURCE_AQUAPOLIS", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {255, L"CH3-SeaHall", L"CH3_SEAHALL_TAKE_POSEIDON_SCEPTER", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {256, L"CH3-SeaHall", L"CH3_SEAHALL_HO_COMPLETE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH3-Underwater-plateau ----
        {236, L"CH3-Underwater-plateau", L"TAKE_CORALL", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {237, L"CH3-Underwater-plateau", L"USE_CORALL", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {238, L"CH3-Underwater-plateau", L"TAKE_RASP", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {239, L"CH3-Underwater-plateau", L"USE_RASP", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {240, L"CH3-Underwater-plateau", L"COMPLETE_HO", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {241, L"CH3-Underwater-plateau", L"USE_RASP", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {242, L"CH3-Underwater-plateau", L"TAKE_SWORD_FISH", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {494, L"CH3-Underwater-plateau", L"TAKE_TAKE_CHAIN", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH3-UnderwaterJungle ----
        {289, L"CH3-UnderwaterJungle", L"TAKE_TABLET1", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {290, L"CH3-UnderwaterJungle", L"ADD_SHELL", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {291, L"CH3-UnderwaterJungle", L"TAKE_GLASS_BALL", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {292, L"CH3-UnderwaterJungle", L"ADD_ANCHOR", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {293, L"CH3-UnderwaterJungle", L"ADD_CHAIN", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {294, L"CH3-UnderwaterJungle", L"TAKE_SHELL", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {295, L"CH3-UnderwaterJungle", L"TAKE_DECODER", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {296, L"CH3-UnderwaterJungle", L"ADD_CAGE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {297, L"CH3-UnderwaterJungle", L"ADD_BAIT", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {298, L"CH3-UnderwaterJungle", L"TAKE_CAGE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH3-Vascos-prison ----
        {264, L"CH3-Vascos-prison", L"TAKE_HOSE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {265, L"CH3-Vascos-prison", L"TAKE_OCTOPUS_SYMBOL", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {266, L"CH3-Vascos-prison", L"ADD_TIN_SHEET", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {267, L"CH3-Vascos-prison", L"ADD_WELDING", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {268, L"CH3-Vascos-prison", L"TAKE_EMPTY_CAN", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH3-VascosSchooner ----
        {274, L"CH3-VascosSchooner", L"ON_ROPE_CLICK", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {275, L"CH3-VascosSchooner", L"ON_JACKET_CLICK", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {276, L"CH3-VascosSchooner", L"TAKE_SMOKE_BOMB", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {277, L"CH3-VascosSchooner", L"USE_RING", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {278, L"CH3-VascosSchooner", L"USE_RING", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {279, L"CH3-VascosSchooner", L"TAKE_EARTH_SYMBOL", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH3-Wharf ----
        {283, L"CH3-Wharf", L"TAKE_BAIT", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {284, L"CH3-Wharf", L"TAKE_DECODER", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {285, L"CH3-Wharf", L"WHARF_HO", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {286, L"CH3-Wharf", L"ADD_MINEFIELD_MAP", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {287, L"CH3-Wharf", L"ADD_CAN_WITH_FUEL", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {288, L"CH3-Wharf", L"PUSH_BUTTON", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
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
