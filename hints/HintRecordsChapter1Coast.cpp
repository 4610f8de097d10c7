/*
 * Supplies the hint rows for the opening scenes of chapter 1, from the small island to the city
 * outskirts. The rows form chains through their prerequisite ids, not through their position: row
 * 2 waits for row 3, which stands below it. A chain may cross scenes: 53, 54 and 55 in CH1-DamMG
 * allow 56, then 57, and 57 allows 52 back in CH1-Dam. Every prerequisite named here is the id of
 * another row in the same table, so removing or renumbering a row means correcting the rows that
 * wait for it.
 */
#include "hints/HintRecords.h"

namespace Tide {

// Appends to `out` without clearing it, so rows already there stay in front. Each row is copied
// with its lists, and its text pointers refer to string literals, so the rows outlive the local
// table. Item and prerequisites are separate conditions: row 94 needs CH1-HEART held and 98 done,
// while 92 needs no item but both 90 and 91 done. Row 94 points at (760, 470) in the scene and at
// (640, 380) while CH1-HouseShip-AlbumCU is open. The id also names the done flag in the profile,
// so a changed id loses the progress stored under the old one.
void AppendHintRecordsChapter1Coast(std::vector<HintRecord>& out) {
    // One row per action: id, scene, action, item, point, partial, close-up points, prerequisites,
    // and the scene object the point lies on. The points lie on the nodes of the chapter's scene
    // files; an action inside a close-up points at the catcher that opens it while the close-up is
    // shut. Where an action's catcher is switched on only by a step that has no row of its own (the
    // rope opened by a second click, the fisherman's talk, the box opened by a second click), the
    // point lies where that step's catcher and the action's catcher overlap.
    // clang-format off
    const HintRecord records[] = {
        // ---- CH1-SmallIsland ----
        {40, L"CH1-SmallIsland", L"CH1_SMALLISLAND_TAKE_SPADE", L"", 200.0f, 345.0f, false, {}, {45}, "inv_CH1-SPADE-WITH-SHELL_o"},
        {41, L"CH1-SmallIsland", L"CH1_SMALLISLAND_APP_SPADE", L"CH1-SPADE-WITH-SHELL", 440.0f, 470.0f, false, {{"CH1-SmallIsland-ShovelCU", 470.0f, 440.0f, "CATCHER_STONE"}}, {40}, "CATCHER_SHOVELCU"},
        {42, L"CH1-SmallIsland", L"CH1_SMALLISLAND_UNCOVERED", L"CH1-SPADE", 930.0f, 400.0f, false, {}, {41}, "CATCHER_SAND"},
        {43, L"CH1-SmallIsland", L"CH1_SMALLISLAND_HO", L"", 815.0f, 420.0f, false, {}, {42}, "CATCHER_HO"},
        {44, L"CH1-SmallIsland", L"CH1_SMALLISLAND_APP_WHISTLE", L"CH1-WHISTLE", 1030.0f, 300.0f, false, {}, {42}, "CATCHER_DOLPHIN"},
        {45, L"CH1-SmallIsland", L"CH1_SMALLISLAND_TAKE_MEDALLION", L"", 620.0f, 300.0f, false, {}, {}, "CATHCER_MEDALLION"},
        // ---- CH1-Shore ----
        {100, L"CH1-Shore", L"TAKE_JOURNAL", L"", 700.0f, 540.0f, false, {{"CH1-Shore-PuddleCU", 840.0f, 190.0f, "CATHCER_NOTE"}}, {}, "PUDDLE_CU"},
        {101, L"CH1-Shore", L"ADD_STONE", L"CH1-STONE", 470.0f, 470.0f, false, {{"CH1-Shore-BoxCU", 560.0f, 430.0f, "ADD_STONE"}}, {}, "BOX_CU"},
        {102, L"CH1-Shore", L"ADD_STICK", L"CH1-STICK", 470.0f, 470.0f, false, {{"CH1-Shore-BoxCU", 760.0f, 420.0f, "USE_STICK"}}, {101}, "BOX_CU"},
        {103, L"CH1-Shore", L"TAKE_LADDER", L"", 470.0f, 470.0f, false, {{"CH1-Shore-BoxCU", 700.0f, 300.0f, "TAKE_LADDER"}}, {102}, "BOX_CU"},
        {104, L"CH1-Shore", L"TAKE_SHELL", L"", 700.0f, 540.0f, false, {{"CH1-Shore-PuddleCU", 500.0f, 450.0f, "inv_CH1-SHELL_o"}}, {}, "PUDDLE_CU"},
        {105, L"CH1-Shore", L"TAKE_HEART", L"", 285.0f, 380.0f, false, {}, {}, "TAKE_HEART"},
        // ---- CH1-HouseShip ----
        {89, L"CH1-HouseShip", L"PUT_LADDER", L"CH1-LADDER", 181.65f, 344.0f, false, {}, {}, "ADD_LADDER"},
        {90, L"CH1-HouseShip", L"ADD_EMPTY_BATTERY", L"CH1-UNCHARGED-BATTERY", 1013.65f, 370.0f, false, {{"CH1-HouseShip-WindmillCU", 956.24f, 449.0f, "ADD_ITEMS"}}, {}, "WINDMILL_CU"},
        {91, L"CH1-HouseShip", L"ADD_SHAFT", L"CH1-SHAFT", 1013.65f, 370.0f, false, {{"CH1-HouseShip-WindmillCU", 770.82f, 201.0f, "ADD_ITEMS"}}, {}, "WINDMILL_CU"},
        {92, L"CH1-HouseShip", L"PUSH_HANDLE", L"", 1013.65f, 370.0f, false, {{"CH1-HouseShip-WindmillCU", 450.0f, 450.0f, "LEVER"}}, {90, 91}, "WINDMILL_CU"},
        {93, L"CH1-HouseShip", L"TAKE_FULL_BATTERY", L"", 1013.65f, 370.0f, false, {{"CH1-HouseShip-WindmillCU", 950.0f, 440.0f, "BUTTERY"}}, {92}, "WINDMILL_CU"},
        {94, L"CH1-HouseShip", L"ADD_MEDALION", L"CH1-HEART", 760.0f, 470.0f, false, {{"CH1-HouseShip-AlbumCU", 640.0f, 380.0f, "ALBUM"}}, {98}, "ALBUM_CU"},
        {95, L"CH1-HouseShip", L"OPEN_ALBUM", L"", 760.0f, 470.0f, false, {{"CH1-HouseShip-AlbumCU", 640.0f, 380.0f, "ALBUM"}}, {94}, "ALBUM_CU"},
        {96, L"CH1-HouseShip", L"TAKE_MAP", L"", 760.0f, 470.0f, false, {{"CH1-HouseShip-AlbumCU", 520.0f, 430.0f, "MAP"}}, {95}, "ALBUM_CU"},
        {97, L"CH1-HouseShip", L"TAKE_CLAMP", L"", 760.0f, 470.0f, false, {{"CH1-HouseShip-AlbumCU", 790.0f, 430.0f, "CLAMP"}}, {96}, "ALBUM_CU"},
        {98, L"CH1-HouseShip", L"TAKE_PEARLS", L"", 760.0f, 470.0f, false, {{"CH1-HouseShip-AlbumCU", 300.0f, 560.0f, "inv_CH1-PEARLS_o"}}, {}, "ALBUM_CU"},
        {99, L"CH1-HouseShip", L"C1_HOUSESHIP_TAKE_EMPTY_BATTERY", L"", 242.82f, 119.0f, false, {{"CH1-HouseShip-CU-box", 305.88f, 320.0f, "inv_CH1-UNCHARGED-BATTERY_o"}}, {89}, "BOX_CU"},
        // ---- CH1-Dam ----
        {46, L"CH1-Dam", L"CH1_DAM_TAKE_STONE", L"", 760.0f, 560.0f, false, {}, {}, "inv_CH1-STONE_o"},
        {47, L"CH1-Dam", L"CH1_DAM_APP_SHELL", L"CH1-SHELL", 300.0f, 380.0f, false, {}, {}, "CATCHER_ROPE"},
        {48, L"CH1-Dam", L"CH1_DAM_TAKE_SHAFT", L"", 300.0f, 380.0f, false, {{"CH1-Dam-LockedLodgeCU", 760.0f, 420.0f, "inv_CH1-SHAFT_o"}}, {47}, "CATCHER_LOCKEDLODGECU"},
        {49, L"CH1-Dam", L"CH1_DAM_TAKE_STICK", L"", 300.0f, 380.0f, false, {{"CH1-Dam-LockedLodgeCU", 520.0f, 400.0f, "inv_CH1-STICK_o"}}, {47}, "CATCHER_LOCKEDLODGECU"},
        {50, L"CH1-Dam", L"CH1_DAM_APP_WHISTLE", L"CH1-WHISTLE", 500.0f, 215.0f, false, {}, {}, "CATCHER_DOLPHINFAR"},
        {51, L"CH1-Dam", L"CH1_DAM_TAKE_POWER_UNIT", L"", 520.0f, 300.0f, false, {{"CH1-Dam-DolphinCU", 700.0f, 360.0f, "CATCHER_POWERUNIT"}}, {50}, "CATCHER_DOLPHINCU"},
        {52, L"CH1-Dam", L"CH1_DAM_GOTO_CITYEMBANKMENT", L"", 858.0f, 400.0f, false, {}, {57}, "CATHCER_TELEPORT_CITYEMBANKMENT"},
        // ---- CH1-DamMG ----
        {53, L"CH1-DamMG", L"CH1_DAMMG_APP_POWER_UNIT", L"CH1-CONTROL-PANEL", 230.0f, 470.0f, false, {}, {}, "CH1-DamMG_power-unit-01_f"},
        {54, L"CH1-DamMG", L"CH1_DAMMG_APP_BATTERY", L"CH1-BATTERY", 230.0f, 330.0f, false, {}, {}, "CH1-DamMG_battery_f"},
        {55, L"CH1-DamMG", L"CH1_DAMMG_APP_CLAMP", L"CH1-CLAMP", 300.0f, 196.0f, false, {}, {}, "CH1-DamMG_clem-02_f"},
        {56, L"CH1-DamMG", L"CH1_DAMMG_PRESS_START_BUTTON", L"", 1060.0f, 560.0f, false, {}, {53, 54, 55}, "CH1-DamMG_not-push-button-start_f"},
        {57, L"CH1-DamMG", L"CH1_DAMMG_COMPLETE", L"", 1060.0f, 560.0f, false, {}, {56}, "CH1-DamMG_not-push-button-start_f"},
        // ---- CH1-CityEmbankment ----
        {0, L"CH1-CityEmbankment", L"TAKE_VIOLET_PART", L"", 500.0f, 170.0f, false, {{"CH1-CityEmbankment-WindowCU", 620.0f, 470.0f, "CATCHER_CLICK_DOOR_PART"}}, {}, "CATCHER_WINDOW_CU"},
        {1, L"CH1-CityEmbankment", L"TAKE_NEWSPAPER", L"", 460.0f, 560.0f, false, {{"CH1-CityeEmbankment-GazetaCU", 640.0f, 380.0f, "CATCHER_CLICK_NEWSPAPER"}}, {}, "CATCHER_NEWSPAPER_CU"},
        {2, L"CH1-CityEmbankment", L"TAKE_MORGEN", L"", 880.0f, 500.0f, false, {}, {3}, "CATCHER_CLICK_MORGENSHTERN"},
        {3, L"CH1-CityEmbankment", L"ADD_PEARLS", L"CH1-PEARLS", 880.0f, 330.0f, false, {{"CH1-CityEmbankment-StatueCU", 640.0f, 330.0f, "CATCHER_CLICK_STATUE"}}, {}, "CATCHER_STATUE_CU"},
        // ---- CH1-CityEmbankment-DoloresDoorMG ----
        {137, L"CH1-CityEmbankment-DoloresDoorMG", L"CH1_CITYEMBANKMENT_DOLORESMG_INSERT_YELLOW_PART", L"CH1-YELLOW-DOOR-PART", 300.0f, 250.0f, false, {}, {}, "CH1-CityEmbankment-DoloresDoorMG_Dolores-door-part-yellow_f"},
        {138, L"CH1-CityEmbankment-DoloresDoorMG", L"CH1_CITYEMBANKMENT_DOLORESMG_INSERT_VIOLET_PART", L"CH1-VIOLET-DOOR-PART", 300.0f, 370.0f, false, {}, {}, "CH1-CityEmbankment-DoloresDoorMG_Dolores-door-part-violet_f"},
        {139, L"CH1-CityEmbankment-DoloresDoorMG", L"CH1_CITYEMBANKMENT_DOLORESMG_WIN", L"", 360.0f, 510.0f, false, {}, {137, 138}, "CH1-CityEmbankment-DoloresDoorMG_right-button-in_f"},
        // ---- CH1-CityEmbankment-JukeBoxMG ----
        {122, L"CH1-CityEmbankment-JukeBoxMG", L"MG_INSERT_DISK", L"CH1-RECORD", 640.0f, 200.0f, false, {}, {}, "CH1-CityEmbankment-JukeBoxMG_cover-programmer-animation_f"},
        {123, L"CH1-CityEmbankment-JukeBoxMG", L"MG_INSERT_COIN", L"CH1-GOLD-COIN", 1060.0f, 450.0f, false, {}, {122}, "CH1-CityEmbankment-JukeBoxMG_coin-slot_f"},
        {124, L"CH1-CityEmbankment-JukeBoxMG", L"MG_PLAY", L"", 220.0f, 560.0f, false, {}, {123}, "CATHCER_CLICK_FIRE"},
        {125, L"CH1-CityEmbankment-JukeBoxMG", L"MG_TAKE", L"", 1060.0f, 150.0f, false, {}, {124}, "CATHCER_CLICK_TAKE_INV"},
        // ---- CH1-CityOutskirts ----
        {8, L"CH1-CityOutskirts", L"PICK_LEVER", L"", 900.0f, 500.0f, false, {{"CH1-CityOutskirts-BoxCU", 640.0f, 300.0f, "CATCHER_LEVER_CLICK"}}, {}, "CATCHER_BOX_CU"},
        {9, L"CH1-CityOutskirts", L"ADD_OYSTERS", L"CH1-IMAGE-OYSTERS", 900.0f, 500.0f, false, {{"CH1-CityOutskirts-BoxCU", 640.0f, 400.0f, "CATCHER_BOX_CLICK"}}, {8}, "CATCHER_BOX_CU"},
        {10, L"CH1-CityOutskirts", L"TAKE_NET", L"", 900.0f, 500.0f, false, {{"CH1-CityOutskirts-BoxCU", 640.0f, 420.0f, "CATCHER_NET_CLICK"}}, {9}, "CATCHER_BOX_CU"},
        {11, L"CH1-CityOutskirts", L"ADD_MORGEN", L"CH1-MORGENSTERNHAND", 420.0f, 300.0f, false, {{"CH1-CityOutskirts-ShowcaseCU", 640.0f, 380.0f, "CATCHER_MORGEN_CLICK"}}, {}, "CATCHER_SHOWCASE_CU"},
        {12, L"CH1-CityOutskirts", L"FINISH_CU", L"", 420.0f, 300.0f, false, {}, {11}, "CATCHER_CITYOUTSCIRTS_HO"},
        {13, L"CH1-CityOutskirts", L"TAKE_BOLT", L"", 1040.0f, 260.0f, false, {{"CH1-CityOutskirts-WarningCU", 520.0f, 480.0f, "CATCHER_CLICK_BOLT"}}, {}, "CATCHER_WARNING_CU"},
        // ---- CH1-CityOutscirts-MermaidMG ----
        {6, L"CH1-CityOutscirts-MermaidMG", L"START_GAME", L"CH1-MERMAID", 1000.0f, 300.0f, false, {}, {}, "CH1-CityOutscirts-MermaidMG_marmaid-patch_f"},
        {7, L"CH1-CityOutscirts-MermaidMG", L"WIN_GAME", L"", 1060.0f, 460.0f, false, {}, {6}, "CH1-CityOutscirts-MermaidMG_button-throw_f"},
    };
    // clang-format on
    for (const HintRecord& record : records) out.push_back(record);
}

} // namespace Tide
