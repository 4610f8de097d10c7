#include "hints/HintRecords.h"

namespace Tide {

void AppendHintRecordsChapter1Houses(std::vector<HintRecord>& out) {
    // One row per action: id, scene, action, item, point, partial, close-up points, prerequisites,
    // and the scene object the point lies on. The points are those of the sample scenes of the houses
    // (tools/sample-scenes/chapter1-houses.txt): a step inside a close-up points at the catcher that
    // opens the close-up and, while it is open, at the catcher or pick-up of the step.
    //
    // Dolores's house: the valise opens with the octopus icon (brush, ball and diary lie under its
    // lid; the stone lies beside it), the box of the photographs takes the medallion, the cabinet takes
    // the dolphin ring and then leads into the search. The fisherman's room: the key turns the niche's
    // lock twice before the niche opens; the newspaper is taken before the boomerang on the bed can be
    // mended (part, both bolts, wrench in either order with the bolts, then the tightening); the oven
    // takes the whole newspaper, then the ladle, then the cufflinks. The antagonist's room: everything
    // after the talk with the antagonist (his close-up), which also ends the chapter.
    // clang-format off
    const HintRecord records[] = {
        // ---- CH1-DoloresHouse ----
        {58, L"CH1-DoloresHouse", L"CH1_DOLORES_HOUSE_TAKE_YELLOW_STONE", L"", 420.0f, 520.0f, false, {{"CH1-DoloresHouse-ValiseCU", 400.0f, 470.0f, "inv_CH1-YELLOW-STONE_o"}}, {}, "CATCHER_ValiseCU"},
        {59, L"CH1-DoloresHouse", L"CH1_ADD_OCTOPUS", L"CH1-ICON-OCTOPUS", 420.0f, 520.0f, false, {{"CH1-DoloresHouse-ValiseCU", 620.0f, 450.0f, "CATCHER_OCTOPUS_ON_VALISE_CLICK"}}, {}, "CATCHER_ValiseCU"},
        {60, L"CH1-DoloresHouse", L"CH1_DOLORES_HOUSE_CLICK_ON_VALISE", L"", 420.0f, 520.0f, false, {{"CH1-DoloresHouse-ValiseCU", 620.0f, 450.0f, "CATCHER_OCTOPUS_ON_VALISE_CLICK"}}, {59}, "CATCHER_ValiseCU"},
        {61, L"CH1-DoloresHouse", L"CH1_DOLORES_HOUSE_TAKE_IMAGE_BRUSH", L"", 420.0f, 520.0f, false, {{"CH1-DoloresHouse-ValiseCU", 510.0f, 250.0f, "inv_CH1-BANK-PAINT_o"}}, {60}, "CATCHER_ValiseCU"},
        {62, L"CH1-DoloresHouse", L"CH1_DOLORES_HOUSE_TAKE_BALL", L"", 420.0f, 520.0f, false, {{"CH1-DoloresHouse-ValiseCU", 700.0f, 320.0f, "inv_CH3-BILLIARD-BALL_o"}}, {60}, "CATCHER_ValiseCU"},
        {63, L"CH1-DoloresHouse", L"CH1_DOLORES_HOUSE_READ_DIARY", L"", 420.0f, 520.0f, false, {{"CH1-DoloresHouse-ValiseCU", 540.0f, 340.0f, "CATCHER_VALISE_CU_DIARY"}}, {60}, "CATCHER_ValiseCU"},
        {64, L"CH1-DoloresHouse", L"CH1_DOLORES_HOUSE_APP_RING_WITH_DOLPHIN", L"CH1-DOLPHIN-RING", 960.0f, 220.0f, false, {{"CH1-DoloresHouse-BuffetCU", 640.0f, 300.0f, "CATCHER_RING_ON_DOOR_CLICK"}}, {}, "CATCHER_BuffetCU"},
        {65, L"CH1-DoloresHouse", L"CH1_DOLORES_HOUSE_CLICK_ON_DOOR", L"", 960.0f, 220.0f, false, {{"CH1-DoloresHouse-BuffetCU", 640.0f, 460.0f, "CATCHER_RING_ON_DOOR_CLICK"}}, {64}, "CATCHER_BuffetCU"},
        {66, L"CH1-DoloresHouse", L"CH1_DOLORES_HOUSE_OPEN_HO", L"", 960.0f, 400.0f, false, {}, {65}, "CATCHER_HO"},
        {67, L"CH1-DoloresHouse", L"CH1_DOLORES_HOUSE_CASHALOT", L"", 650.0f, 300.0f, false, {{"CH1-DoloresHouse-PhotoCU", 850.0f, 480.0f, "inv_CH1-SPERM-WHALE-FIGURINE_o"}}, {}, "CATCHER_PhotoCU"},
        {68, L"CH1-DoloresHouse", L"CH1_DOLORES_HOUSE_OPEN_BOX", L"CH1-MEDALLION", 650.0f, 300.0f, false, {{"CH1-DoloresHouse-PhotoCU", 640.0f, 360.0f, "CATHCER_USE_MEDALION"}}, {}, "CATCHER_PhotoCU"},
        {69, L"CH1-DoloresHouse", L"CH1_DOLORES_HOUSE_WAWLE", L"", 650.0f, 300.0f, false, {{"CH1-DoloresHouse-PhotoCU", 430.0f, 500.0f, "inv_CH1-IMAGE-WAVE_o"}}, {}, "CATCHER_PhotoCU"},
        // ---- CH1-FishermanRoom ----
        {70, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_HO", L"", 720.0f, 450.0f, false, {}, {}, "CATCHER_HO"},
        {71, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_APP_ANHORS", L"CH1-KEY-FISHERMAN", 480.0f, 240.0f, false, {{"CH1-FishermanRoom-NicheCU", 860.0f, 380.0f, "CU_NICHE_CATCHER_ANHOR_APP"}}, {}, "CATCHER_NICHE_CU"},
        {72, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_CLICK_ANHORS", L"", 480.0f, 240.0f, false, {{"CH1-FishermanRoom-NicheCU", 860.0f, 380.0f, "CU_NICHE_CATCHER_ANHOR_APP"}}, {71}, "CATCHER_NICHE_CU"},
        {73, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_TAKE_BOOMERANG", L"", 480.0f, 240.0f, false, {{"CH1-FishermanRoom-NicheCU", 520.0f, 340.0f, "CU_NICHE_CATCHER_TAKE_BOOMERANG"}}, {72}, "CATCHER_NICHE_CU"},
        {74, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_BED_CLICK", L"", 400.0f, 520.0f, false, {}, {75}, "CATCHER_BED_CU"},
        {75, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_TAKE_NEWSPAPER", L"", 400.0f, 520.0f, false, {{"CH1-FishermanRoom-BedCU", 640.0f, 430.0f, "CATCHER_NEWSPAPER_CU"}, {"CH1-FishermanRoom-NewspaperCU", 640.0f, 384.0f, "CATCHER_CLICK_NEWSPAPER"}}, {}, "CATCHER_BED_CU"},
        {76, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_APP_PART_BOOMERANG", L"CH1-PART-BOOMERANG", 400.0f, 520.0f, false, {{"CH1-FishermanRoom-BedCU", 560.0f, 440.0f, "CATCHER_CLICK_BOOMERANG"}}, {74}, "CATCHER_BED_CU"},
        {77, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_APP_BOLT", L"CH1-BOLT", 400.0f, 520.0f, false, {{"CH1-FishermanRoom-BedCU", 685.0f, 440.0f, "CATCHER_CLICK_BOOMERANG"}}, {76}, "CATCHER_BED_CU"},
        {78, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_APP_WRENCH", L"CH1-WRENCH", 400.0f, 520.0f, false, {{"CH1-FishermanRoom-BedCU", 685.0f, 440.0f, "CATCHER_CLICK_BOOMERANG"}}, {74}, "CATCHER_BED_CU"},
        {79, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_USE_WRENCH", L"", 400.0f, 520.0f, false, {{"CH1-FishermanRoom-BedCU", 870.0f, 560.0f, "CH1-FishermanRoom-BedCU_wrenchpatch_f"}}, {77, 78}, "CATCHER_BED_CU"},
        {80, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_TAKE_ALL_BOOMERANG", L"", 400.0f, 520.0f, false, {{"CH1-FishermanRoom-BedCU", 800.0f, 440.0f, "CATCHER_CLICK_WRENCH"}}, {79}, "CATCHER_BED_CU"},
        {81, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_APP_NEWSPAPER", L"CH1-GAZETA", 1010.0f, 420.0f, false, {{"CH1-FishermanRoom-OvenCU", 640.0f, 440.0f, "CU_OVEN_CATCHER_CLICK"}}, {75}, "CATCHER_OVEN_CU"},
        {82, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_APP_LADLE", L"CH1-LADLE", 1010.0f, 420.0f, false, {{"CH1-FishermanRoom-OvenCU", 640.0f, 440.0f, "CU_OVEN_CATCHER_CLICK"}}, {81}, "CATCHER_OVEN_CU"},
        {83, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_APP_CUFFLINKS", L"CH1-GOLD-CUFFLINKS", 1010.0f, 420.0f, false, {{"CH1-FishermanRoom-OvenCU", 640.0f, 440.0f, "CU_OVEN_CATCHER_CLICK"}}, {82}, "CATCHER_OVEN_CU"},
        {84, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_TAKE_LADLE", L"", 1010.0f, 420.0f, false, {{"CH1-FishermanRoom-OvenCU", 640.0f, 440.0f, "CU_OVEN_CATCHER_CLICK"}}, {83}, "CATCHER_OVEN_CU"},
        {85, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_TAKE_BOLT", L"", 260.0f, 200.0f, false, {{"CH1-FishermanRoom-WindowCU", 700.0f, 490.0f, "CU_BOLT"}}, {}, "CATCHER_WINDOW_CU"},
        {86, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_USE_NAVAJA", L"CH1-NAVAJA", 790.0f, 190.0f, false, {{"CH1-FishermanRoom-SheepCU", 640.0f, 330.0f, "CATCHER_CLICK_SHEEP"}}, {}, "CATCHER_SHIP_CU"},
        {87, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_TAKE_MERMAID", L"", 790.0f, 190.0f, false, {{"CH1-FishermanRoom-SheepCU", 640.0f, 330.0f, "CATCHER_CLICK_SHEEP"}}, {86}, "CATCHER_SHIP_CU"},
        {88, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_SHARK", L"", 480.0f, 240.0f, false, {{"CH1-FishermanRoom-NicheCU", 680.0f, 420.0f, "inv_CH1-SHARK-FIGURINE_o"}}, {72}, "CATCHER_NICHE_CU"},
        // ---- CH1-VascoRoom ----
        {130, L"CH1-VascoRoom", L"CH1_VASCOROOM_VASCO", L"", 620.0f, 340.0f, false, {}, {}, "CATCHER_VASCO_CU"},
        {131, L"CH1-VascoRoom", L"CH1_VASCOROOM_GAS_MASK", L"", 680.0f, 490.0f, false, {}, {130}, "inv_CH3-GAS-MASK_o"},
        {132, L"CH1-VascoRoom", L"CH1_VASCOROOM_RING", L"", 970.0f, 450.0f, false, {{"CH1-VascoRoom-DrawingsCU", 790.0f, 310.0f, "inv_CH3-VASCO-SIGNET_o"}}, {130}, "CATCHER_CLOSEUP_DRAWINGS"},
        {133, L"CH1-VascoRoom", L"CH1_VASCOROOM_TAKE_SPHERE", L"", 970.0f, 450.0f, false, {{"CH1-VascoRoom-DrawingsCU", 820.0f, 460.0f, "inv_CH3-AQUAPOLIS-TOWER-FIGURINE_o"}}, {130}, "CATCHER_CLOSEUP_DRAWINGS"},
        // ---- CH1-VaskoRoom-FarvaterMG ----
        {280, L"CH1-VaskoRoom-FarvaterMG", L"CH1_VaskoRoom_FarvaterMG_PUT_PAINTS", L"CH1-PAINT-SET", 640.0f, 540.0f, false, {}, {}, "CH1-VaskoRoom-FarvaterMG_tray"},
        {281, L"CH1-VaskoRoom-FarvaterMG", L"CH1_VaskoRoom_FarvaterMG_COMPLETE", L"", 560.0f, 230.0f, false, {}, {280}, "CH1-VaskoRoom-FarvaterMG_chart"},
        {282, L"CH1-VaskoRoom-FarvaterMG", L"CH1_VaskoRoom_FarvaterMG_TAKE_MAP", L"", 980.0f, 290.0f, false, {}, {281}, "CATHCER_MAP"},
        // ---- CH1-VaskoRoomMGBilliards ----
        {134, L"CH1-VaskoRoomMGBilliards", L"CH1_VASCOROOM_BILLIARD_INSERT_BALL", L"CH3-BILLIARD-BALL", 640.0f, 300.0f, false, {}, {}, "CH1-VaskoRoomMGBilliards_romb_f"},
        {135, L"CH1-VaskoRoomMGBilliards", L"CH1_VASCOROOM_BILLIARD_PLAY", L"", 640.0f, 450.0f, false, {}, {134}, "CH1-VaskoRoomMGBilliards_table"},
        {136, L"CH1-VaskoRoomMGBilliards", L"CH1_VASCOROOM_BILLIARD_TAKE_CROWN", L"", 640.0f, 560.0f, false, {}, {135}, "CATHCER_CLICK_TAKE"},
    };
    // clang-format on
    for (const HintRecord& record : records)
        out.push_back(record);
}

} // namespace Tide
