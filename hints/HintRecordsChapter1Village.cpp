#include "hints/HintRecords.h"

namespace Tide {

void AppendHintRecordsChapter1Village(std::vector<HintRecord>& out) {
    // One row per action: id, scene, action, item, point, partial, close-up points, prerequisites,
    // and the scene object the point lies on.
    // clang-format off
    const HintRecord records[] = {
        // ---- CH1-FishingVillage ----
        {106, L"CH1-FishingVillage", L"Take Navaja", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {107, L"CH1-FishingVillage", L"Take Pearl", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {108, L"CH1-FishingVillage", L"Take Isinglass", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {109, L"CH1-FishingVillage", L"Use paint bank", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {110, L"CH1-FishingVillage", L"Take paint set", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {111, L"CH1-FishingVillage", L"Take Wheel", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {112, L"CH1-FishingVillage", L"Use whistle", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH1-FishingVillage-DolphinCageMG ----
        {126, L"CH1-FishingVillage-DolphinCageMG", L"CH1_FISHINGVILLAGE_DOLPHIN_USE_YELLOW_STONE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {127, L"CH1-FishingVillage-DolphinCageMG", L"CH1_FISHINGVILLAGE_DOLPHIN_WIN_MG", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH1-Museum ----
        {14, L"CH1-Museum", L"OPEN_LUCK", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {15, L"CH1-Museum", L"PICK_WRENCH", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {16, L"CH1-Museum", L"ADD_LADLE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {17, L"CH1-Museum", L"SET_LEVER", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {18, L"CH1-Museum", L"PICK_COIN", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {19, L"CH1-Museum", L"SET_JACK", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {20, L"CH1-Museum", L"ADD_JACK_LEVER", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {21, L"CH1-Museum", L"PICK_JACK", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {22, L"CH1-Museum", L"ADD_ISINGLASS", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {23, L"CH1-Museum", L"SET_CORNER", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {24, L"CH1-Museum", L"PICK_RECORD", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {25, L"CH1-Museum", L"SET_WAVE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {26, L"CH1-Museum", L"SET_ANHOR", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {27, L"CH1-Museum", L"SET_WHEEL", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {28, L"CH1-Museum", L"CLICK_SHOWCASE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {29, L"CH1-Museum", L"PICK_KEY", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {30, L"CH1-Museum", L"ADD_CROWN", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH1-EntranceVasco ----
        {31, L"CH1-EntranceVasco", L"TAKE_RING", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {32, L"CH1-EntranceVasco", L"READ_LETTER", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {33, L"CH1-EntranceVasco", L"ADD_HOSE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {34, L"CH1-EntranceVasco", L"ADD_JERRYCAN", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {35, L"CH1-EntranceVasco", L"SET_HOSE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {36, L"CH1-EntranceVasco", L"TAKE_JERRYCAN", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {37, L"CH1-EntranceVasco", L"ADD_BOOMERANG", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {38, L"CH1-EntranceVasco", L"ADD_SHARK", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {39, L"CH1-EntranceVasco", L"ADD_WHAL", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH1-VascoResidence ----
        {113, L"CH1-VascoResidence", L"Use figure aquapolis", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {114, L"CH1-VascoResidence", L"Take key", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {115, L"CH1-VascoResidence", L"Use navaja", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {116, L"CH1-VascoResidence", L"Take fire iron", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {117, L"CH1-VascoResidence", L"Take crystal", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {118, L"CH1-VascoResidence", L"USE POKER", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {119, L"CH1-VascoResidence", L"Use key", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {120, L"CH1-VascoResidence", L"Lock click", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {121, L"CH1-VascoResidence", L"PLAY MG", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {309, L"CH1-VascoResidence", L"USE_NET_ON_FALCON", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {317, L"CH1-VascoResidence", L"CLICK_ON_KEY_DUNGEON", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH1-VascoResidence-CrystalMG ----
        {128, L"CH1-VascoResidence-CrystalMG", L"CH1_VASCORESIDENCECRYSTALMG_INSERT_CRYSTAL", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {129, L"CH1-VascoResidence-CrystalMG", L"CH1_VASCORESIDENCECRYSTALMG_COMPLETE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
    };
    // clang-format on
    for (const HintRecord& record : records) out.push_back(record);
}

} // namespace Tide
