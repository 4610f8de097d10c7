#include "hints/HintRecords.h"

namespace Tide {

void AppendHintRecordsChapter1Coast(std::vector<HintRecord>& out) {
    // One row per action: id, scene, action, item, point, partial, close-up points, prerequisites,
    // and the scene object the point lies on.
    // clang-format off
    const HintRecord records[] = {
        // ---- CH1-SmallIsland ----
        {40, L"CH1-SmallIsland", L"CH1_SMALLISLAND_TAKE_SPADE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {41, L"CH1-SmallIsland", L"CH1_SMALLISLAND_APP_SPADE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {42, L"CH1-SmallIsland", L"CH1_SMALLISLAND_UNCOVERED", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {43, L"CH1-SmallIsland", L"CH1_SMALLISLAND_HO", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {44, L"CH1-SmallIsland", L"CH1_SMALLISLAND_APP_WHISTLE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {45, L"CH1-SmallIsland", L"CH1_SMALLISLAND_TAKE_MEDALLION", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH1-Shore ----
        {100, L"CH1-Shore", L"TAKE_JOURNAL", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {101, L"CH1-Shore", L"ADD_STONE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {102, L"CH1-Shore", L"ADD_STICK", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {103, L"CH1-Shore", L"TAKE_LADDER", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {104, L"CH1-Shore", L"TAKE_SHELL", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {105, L"CH1-Shore", L"TAKE_HEART", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH1-HouseShip ----
        {89, L"CH1-HouseShip", L"PUT_LADDER", L"CH1-LADDER", 181.65f, 344.0f, false, {}, {}, nullptr},
        {90, L"CH1-HouseShip", L"ADD_EMPTY_BATTERY", L"CH1-UNCHARGED-BATTERY", 1013.65f, 370.0f, false, {{"CH1-HouseShip-WindmillCU", 956.24f, 449.0f, nullptr}}, {}, nullptr},
        {91, L"CH1-HouseShip", L"ADD_SHAFT", L"CH1-SHAFT", 1013.65f, 370.0f, false, {{"CH1-HouseShip-WindmillCU", 770.82f, 201.0f, nullptr}}, {}, nullptr},
        {92, L"CH1-HouseShip", L"PUSH_HANDLE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {93, L"CH1-HouseShip", L"TAKE_FULL_BATTERY", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {94, L"CH1-HouseShip", L"ADD_MEDALION", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {95, L"CH1-HouseShip", L"OPEN_ALBUM", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {96, L"CH1-HouseShip", L"TAKE_MAP", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {97, L"CH1-HouseShip", L"TAKE_CLAMP", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {98, L"CH1-HouseShip", L"TAKE_PEARLS", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {99, L"CH1-HouseShip", L"C1_HOUSESHIP_TAKE_EMPTY_BATTERY", L"", 242.82f, 119.0f, false, {{"CH1-HouseShip-CU-box", 305.88f, 320.0f, nullptr}}, {89}, nullptr},
        // ---- CH1-Dam ----
        {46, L"CH1-Dam", L"CH1_DAM_TAKE_STONE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {47, L"CH1-Dam", L"CH1_DAM_APP_SHELL", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {48, L"CH1-Dam", L"CH1_DAM_TAKE_SHAFT", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {49, L"CH1-Dam", L"CH1_DAM_TAKE_STICK", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {50, L"CH1-Dam", L"CH1_DAM_APP_WHISTLE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {51, L"CH1-Dam", L"CH1_DAM_TAKE_POWER_UNIT", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {52, L"CH1-Dam", L"CH1_DAM_GOTO_CITYEMBANKMENT", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH1-DamMG ----
        {53, L"CH1-DamMG", L"CH1_DAMMG_APP_POWER_UNIT", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {54, L"CH1-DamMG", L"CH1_DAMMG_APP_BATTERY", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {55, L"CH1-DamMG", L"CH1_DAMMG_APP_CLAMP", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {56, L"CH1-DamMG", L"CH1_DAMMG_PRESS_START_BUTTON", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {57, L"CH1-DamMG", L"CH1_DAMMG_COMPLETE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH1-CityEmbankment ----
        {0, L"CH1-CityEmbankment", L"TAKE_VIOLET_PART", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {1, L"CH1-CityEmbankment", L"TAKE_NEWSPAPER", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {2, L"CH1-CityEmbankment", L"TAKE_MORGEN", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {3, L"CH1-CityEmbankment", L"ADD_PEARLS", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH1-CityEmbankment-DoloresDoorMG ----
        {137, L"CH1-CityEmbankment-DoloresDoorMG", L"CH1_CITYEMBANKMENT_DOLORESMG_INSERT_YELLOW_PART", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {138, L"CH1-CityEmbankment-DoloresDoorMG", L"CH1_CITYEMBANKMENT_DOLORESMG_INSERT_VIOLET_PART", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {139, L"CH1-CityEmbankment-DoloresDoorMG", L"CH1_CITYEMBANKMENT_DOLORESMG_WIN", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH1-CityEmbankment-JukeBoxMG ----
        {122, L"CH1-CityEmbankment-JukeBoxMG", L"MG_INSERT_DISK", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {123, L"CH1-CityEmbankment-JukeBoxMG", L"MG_INSERT_COIN", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {124, L"CH1-CityEmbankment-JukeBoxMG", L"MG_PLAY", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {125, L"CH1-CityEmbankment-JukeBoxMG", L"MG_TAKE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH1-CityOutskirts ----
        {8, L"CH1-CityOutskirts", L"PICK_LEVER", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {9, L"CH1-CityOutskirts", L"ADD_OYSTERS", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {10, L"CH1-CityOutskirts", L"TAKE_NET", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {11, L"CH1-CityOutskirts", L"ADD_MORGEN", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {12, L"CH1-CityOutskirts", L"FINISH_CU", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {13, L"CH1-CityOutskirts", L"TAKE_BOLT", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH1-CityOutscirts-MermaidMG ----
        {6, L"CH1-CityOutscirts-MermaidMG", L"START_GAME", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {7, L"CH1-CityOutscirts-MermaidMG", L"WIN_GAME", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
    };
    // clang-format on
    for (const HintRecord& record : records) out.push_back(record);
}

} // namespace Tide
