#include "hints/HintRecords.h"

namespace Tide {

void AppendHintRecordsChapter1Houses(std::vector<HintRecord>& out) {
    // One row per action: id, scene, action, item, point, partial, close-up points, prerequisites,
    // and the scene object the point lies on.
    // clang-format off
    const HintRecord records[] = {
        // ---- CH1-DoloresHouse ----
        {58, L"CH1-DoloresHouse", L"CH1_DOLORES_HOUSE_TAKE_YELLOW_STONE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {59, L"CH1-DoloresHouse", L"CH1_ADD_OCTOPUS", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {60, L"CH1-DoloresHouse", L"CH1_DOLORES_HOUSE_CLICK_ON_VALISE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {61, L"CH1-DoloresHouse", L"CH1_DOLORES_HOUSE_TAKE_IMAGE_BRUSH", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {62, L"CH1-DoloresHouse", L"CH1_DOLORES_HOUSE_TAKE_BALL", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {63, L"CH1-DoloresHouse", L"CH1_DOLORES_HOUSE_READ_DIARY", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {64, L"CH1-DoloresHouse", L"CH1_DOLORES_HOUSE_APP_RING_WITH_DOLPHIN", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {65, L"CH1-DoloresHouse", L"CH1_DOLORES_HOUSE_CLICK_ON_DOOR", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {66, L"CH1-DoloresHouse", L"CH1_DOLORES_HOUSE_OPEN_HO", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {67, L"CH1-DoloresHouse", L"CH1_DOLORES_HOUSE_CASHALOT", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {68, L"CH1-DoloresHouse", L"CH1_DOLORES_HOUSE_OPEN_BOX", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {69, L"CH1-DoloresHouse", L"CH1_DOLORES_HOUSE_WAWLE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH1-FishermanRoom ----
        {70, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_HO", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {71, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_APP_ANHORS", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {72, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_CLICK_ANHORS", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {73, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_TAKE_BOOMERANG", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {74, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_BED_CLICK", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {75, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_TAKE_NEWSPAPER", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {76, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_APP_PART_BOOMERANG", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {77, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_APP_BOLT", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {78, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_APP_WRENCH", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {79, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_USE_WRENCH", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {80, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_TAKE_ALL_BOOMERANG", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {81, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_APP_NEWSPAPER", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {82, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_APP_LADLE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {83, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_APP_CUFFLINKS", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {84, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_TAKE_LADLE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {85, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_TAKE_BOLT", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {86, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_USE_NAVAJA", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {87, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_TAKE_MERMAID", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {88, L"CH1-FishermanRoom", L"CH1_FISHERMAN_ROOM_SHARK", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH1-VascoRoom ----
        {130, L"CH1-VascoRoom", L"CH1_VASCOROOM_VASCO", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {131, L"CH1-VascoRoom", L"CH1_VASCOROOM_GAS_MASK", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {132, L"CH1-VascoRoom", L"CH1_VASCOROOM_RING", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {133, L"CH1-VascoRoom", L"CH1_VASCOROOM_TAKE_SPHERE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH1-VaskoRoom-FarvaterMG ----
        {280, L"CH1-VaskoRoom-FarvaterMG", L"CH1_VaskoRoom_FarvaterMG_PUT_PAINTS", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {281, L"CH1-VaskoRoom-FarvaterMG", L"CH1_VaskoRoom_FarvaterMG_COMPLETE", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {282, L"CH1-VaskoRoom-FarvaterMG", L"CH1_VaskoRoom_FarvaterMG_TAKE_MAP", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        // ---- CH1-VaskoRoomMGBilliards ----
        {134, L"CH1-VaskoRoomMGBilliards", L"CH1_VASCOROOM_BILLIARD_INSERT_BALL", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {135, L"CH1-VaskoRoomMGBilliards", L"CH1_VASCOROOM_BILLIARD_PLAY", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
        {136, L"CH1-VaskoRoomMGBilliards", L"CH1_VASCOROOM_BILLIARD_TAKE_CROWN", L"", 0.0f, 0.0f, false, {}, {}, nullptr},
    };
    // clang-format on
    for (const HintRecord& record : records) out.push_back(record);
}

} // namespace Tide
