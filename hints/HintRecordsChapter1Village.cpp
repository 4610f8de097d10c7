/*
 * Fills the caller's hint list with the rows for the fishing village, the museum and the entrance
 * and residence of Vasco, along with the separate puzzle scenes tied to them. The rows are plain
 * data built on the stack, then copied in written order behind whatever the list already holds.
 * What ties them together is the ids: a row's prerequisites name other rows by number, and such
 * links cross scenes, as 112 in the village waits for 127 in the dolphin cage. Row 309 waits for
 * 304, an id outside this table, so links cannot be checked against this array alone.
 */
#include "hints/HintRecords.h"

namespace Tide {

// Position in the table is not playing order; the prerequisites carry that. The dungeon door runs
// 113, 114, 119, 317, 120, although 317 is written last, and 117 stands before the 118 it waits
// for. When renumbering a row, change each list that names it, and keep the links free of cycles,
// or the rows would wait for each other. Rows on one catcher may differ only by close-up point and
// item: 25, 26 and 27 share CATCHER_CLICK_PICTURES at x 740, 640 and 540. The vector is not
// cleared first, so a second call on it adds every row again.
void AppendHintRecordsChapter1Village(std::vector<HintRecord>& out) {
    // One row per action: id, scene, action, item, point, partial, close-up points, prerequisites,
    // and the scene object the point lies on. The points lie on the catchers and pick-ups of the
    // village's scene descriptions; a close-up point lies on the object of that close-up that takes
    // the click.
    // clang-format off
    const HintRecord records[] = {
        // ---- CH1-FishingVillage ----
        {106, L"CH1-FishingVillage", L"Take Navaja", L"", 200.0f, 420.0f, false, {}, {}, "inv_CH1-NAVAJA_o"},
        // The pearl lies in the middle shell: the click there opens the shell, the next takes it.
        {107, L"CH1-FishingVillage", L"Take Pearl", L"", 960.0f, 560.0f, false,
         {{"CH1-FishingVillage-ShellsCU", 912.0f, 378.0f, "CATCHER_CH1_PEARL_1"}}, {}, "CATCHER_SHELLS"},
        {108, L"CH1-FishingVillage", L"Take Isinglass", L"", 490.0f, 545.0f, false, {}, {}, "inv_CH1-ISINGLASS_o"},
        {109, L"CH1-FishingVillage", L"Use paint bank", L"CH1-BANK-PAINT", 330.0f, 520.0f, false,
         {{"CH1-FishingVillage-BrokenBoatCU", 540.0f, 380.0f, "CU1_CATCHER_PAINT_SET"}}, {}, "CATCHER_BROKEN_BOAT"},
        {110, L"CH1-FishingVillage", L"Take paint set", L"", 330.0f, 520.0f, false,
         {{"CH1-FishingVillage-BrokenBoatCU", 540.0f, 380.0f, "inv_CH1-PAINT-SET_o"}}, {109}, "CATCHER_BROKEN_BOAT"},
        {111, L"CH1-FishingVillage", L"Take Wheel", L"", 330.0f, 520.0f, false,
         {{"CH1-FishingVillage-BrokenBoatCU", 800.0f, 300.0f, "inv_CH1-IMAGE-WHEEL_o"}}, {}, "CATCHER_BROKEN_BOAT"},
        // The whistle calls the freed dolphin: only once the cage is open.
        {112, L"CH1-FishingVillage", L"Use whistle", L"CH1-WHISTLE", 701.0f, 244.0f, false, {}, {127}, "CATCHER_MOVE_FORWARD"},
        // ---- CH1-FishingVillage-DolphinCageMG ----
        {126, L"CH1-FishingVillage-DolphinCageMG", L"CH1_FISHINGVILLAGE_DOLPHIN_USE_YELLOW_STONE", L"CH1-YELLOW-STONE", 1040.0f, 530.0f, false, {}, {}, "CH1-FishingVillage-DolphinCageMG_stone-patch_f"},
        {127, L"CH1-FishingVillage-DolphinCageMG", L"CH1_FISHINGVILLAGE_DOLPHIN_WIN_MG", L"", 644.0f, 301.0f, false, {}, {126}, "CH1-FishingVillage-DolphinCageMG_board"},
        // ---- CH1-Museum ----
        // Done when the hidden-object scene behind the hatch is complete; the hatch opens with the
        // first click on the same place.
        {14, L"CH1-Museum", L"OPEN_LUCK", L"", 450.0f, 560.0f, false, {}, {}, "CATCHER_MUSEUM_HO"},
        {15, L"CH1-Museum", L"PICK_WRENCH", L"", 260.0f, 380.0f, false,
         {{"CH1-Museum-MachineCU", 440.0f, 570.0f, "inv_CH1-WRENCH_o"}}, {}, "CATCHER_MACHINE_CU"},
        {16, L"CH1-Museum", L"ADD_LADLE", L"CH1-LADLE-GOLD", 260.0f, 380.0f, false,
         {{"CH1-Museum-MachineCU", 560.0f, 230.0f, "CATCHER_CLICK_MACHINE"}}, {}, "CATCHER_MACHINE_CU"},
        {17, L"CH1-Museum", L"SET_LEVER", L"", 260.0f, 380.0f, false,
         {{"CH1-Museum-MachineCU", 820.0f, 360.0f, "CATCHER_CLICK_LEVER"}}, {16}, "CATCHER_MACHINE_CU"},
        {18, L"CH1-Museum", L"PICK_COIN", L"", 260.0f, 380.0f, false,
         {{"CH1-Museum-MachineCU", 560.0f, 510.0f, "CATCHER_CLICK_COIN"}}, {17}, "CATCHER_MACHINE_CU"},
        {19, L"CH1-Museum", L"SET_JACK", L"CH1-JACK", 560.0f, 330.0f, false,
         {{"CH1-Museum-RackCU", 460.0f, 500.0f, "CATCHER_CLICK_PUSH_JACK"}}, {}, "CATCHER_RACK_CU"},
        {20, L"CH1-Museum", L"ADD_JACK_LEVER", L"CH1-LEVER-JACK", 560.0f, 330.0f, false,
         {{"CH1-Museum-RackCU", 530.0f, 480.0f, "CATCHER_ADD_LEVER"}}, {19}, "CATCHER_RACK_CU"},
        {21, L"CH1-Museum", L"PICK_JACK", L"", 560.0f, 330.0f, false,
         {{"CH1-Museum-RackCU", 460.0f, 500.0f, "CATCHER_CLICK_JACK"}}, {20}, "CATCHER_RACK_CU"},
        {22, L"CH1-Museum", L"ADD_ISINGLASS", L"CH1-ISINGLASS", 560.0f, 330.0f, false,
         {{"CH1-Museum-RackCU", 760.0f, 280.0f, "CATCHER_CLICK_MOMENT"}}, {21}, "CATCHER_RACK_CU"},
        {23, L"CH1-Museum", L"SET_CORNER", L"", 560.0f, 330.0f, false,
         {{"CH1-Museum-RackCU", 850.0f, 230.0f, "CATCHER_CLICK_CORNER"}}, {22}, "CATCHER_RACK_CU"},
        {24, L"CH1-Museum", L"PICK_RECORD", L"", 560.0f, 330.0f, false,
         {{"CH1-Museum-RackCU", 760.0f, 280.0f, "CATCHER_CLICK_PLATE"}}, {23}, "CATCHER_RACK_CU"},
        {25, L"CH1-Museum", L"SET_WAVE", L"CH1-IMAGE-WAVE", 1010.0f, 360.0f, false,
         {{"CH1-Museum-ShowcaseCU", 740.0f, 250.0f, "CATCHER_CLICK_PICTURES"}}, {}, "CATCHER_SHOWCASE_CU"},
        {26, L"CH1-Museum", L"SET_ANHOR", L"CH1-IMAGE-ANHORS", 1010.0f, 360.0f, false,
         {{"CH1-Museum-ShowcaseCU", 640.0f, 250.0f, "CATCHER_CLICK_PICTURES"}}, {}, "CATCHER_SHOWCASE_CU"},
        {27, L"CH1-Museum", L"SET_WHEEL", L"CH1-IMAGE-WHEEL", 1010.0f, 360.0f, false,
         {{"CH1-Museum-ShowcaseCU", 540.0f, 250.0f, "CATCHER_CLICK_PICTURES"}}, {}, "CATCHER_SHOWCASE_CU"},
        // Done by itself with the third medal: the panel drops.
        {28, L"CH1-Museum", L"CLICK_SHOWCASE", L"", 1010.0f, 360.0f, false,
         {{"CH1-Museum-ShowcaseCU", 640.0f, 330.0f, "CATCHER_CLICK_PICTURES"}}, {25, 26, 27}, "CATCHER_SHOWCASE_CU"},
        {29, L"CH1-Museum", L"PICK_KEY", L"", 1010.0f, 360.0f, false,
         {{"CH1-Museum-ShowcaseCU", 640.0f, 420.0f, "inv_CH1-KEY-FISHERMAN_o"}}, {28}, "CATCHER_SHOWCASE_CU"},
        {30, L"CH1-Museum", L"ADD_CROWN", L"CH1-IMAGE-CORONA", 800.0f, 330.0f, false,
         {{"CH1-Museum-DoorCU", 640.0f, 300.0f, "CATCHER_CLICK_DOOR"}}, {}, "CATCHER_DOOR_CU"},
        // ---- CH1-EntranceVasco ----
        {31, L"CH1-EntranceVasco", L"TAKE_RING", L"", 330.0f, 470.0f, false,
         {{"CH1-EntranceVasco-RingCU", 530.0f, 340.0f, "CATCHER_CLICK_RING"}}, {}, "CATCHER_RING_CU"},
        // Done when the letter is put away again: while it is open the hint points at it.
        {32, L"CH1-EntranceVasco", L"READ_LETTER", L"", 330.0f, 470.0f, false,
         {{"CH1-EntranceVasco-RingCU", 720.0f, 470.0f, "CATCHER_RING_LETTER"},
          {"CH1-EntranceVasco-RingCUletter", 640.0f, 384.0f, "CATCHER_CLICK_LETTER"}}, {31}, "CATCHER_RING_CU"},
        {33, L"CH1-EntranceVasco", L"ADD_HOSE", L"CH1-HOSE", 250.0f, 300.0f, false,
         {{"CH1-EntranceVasco-GasolineTankCU", 560.0f, 320.0f, "CATCHER_CLICK_HOSE"}}, {}, "CATCHER_CAR_CU"},
        {34, L"CH1-EntranceVasco", L"ADD_JERRYCAN", L"CH3-EMPTY-CAN", 250.0f, 300.0f, false,
         {{"CH1-EntranceVasco-GasolineTankCU", 700.0f, 500.0f, "CATCHER_CLICK_HOSE"}}, {}, "CATCHER_CAR_CU"},
        {35, L"CH1-EntranceVasco", L"SET_HOSE", L"", 250.0f, 300.0f, false,
         {{"CH1-EntranceVasco-GasolineTankCU", 640.0f, 400.0f, "CATCHER_CLICK_HOSE_NO_CONNECT"}}, {33, 34}, "CATCHER_CAR_CU"},
        {36, L"CH1-EntranceVasco", L"TAKE_JERRYCAN", L"", 250.0f, 300.0f, false,
         {{"CH1-EntranceVasco-GasolineTankCU", 720.0f, 520.0f, "CATCHER_CLICK_PICK_JERRYCAN"}}, {35}, "CATCHER_CAR_CU"},
        {37, L"CH1-EntranceVasco", L"ADD_BOOMERANG", L"CH1-BOOMERANG", 780.0f, 330.0f, false, {}, {}, "CATCHER_CLICK_BOOMERANG"},
        // The door's close-up opens only once the bridge is down.
        {38, L"CH1-EntranceVasco", L"ADD_SHARK", L"CH1-SHARK-FIGURINE", 1000.0f, 230.0f, false,
         {{"CH1-EntranceVasco-DoorCU", 720.0f, 320.0f, "CATCHER_DOOR_CLICK"}}, {37}, "CATCHER_DOOR_CU"},
        {39, L"CH1-EntranceVasco", L"ADD_WHAL", L"CH1-SPERM-WHALE-FIGURINE", 1000.0f, 230.0f, false,
         {{"CH1-EntranceVasco-DoorCU", 560.0f, 320.0f, "CATCHER_DOOR_CLICK"}}, {37}, "CATCHER_DOOR_CU"},
        // ---- CH1-VascoResidence ----
        {113, L"CH1-VascoResidence", L"Use figure aquapolis", L"CH3-AQUAPOLIS-TOWER-FIGURINE", 880.0f, 420.0f, false,
         {{"CH1-VascoResidence-ModelCU", 640.0f, 300.0f, "CU1_CATCHER_AQUAPOLIS"}}, {}, "CATCHER_AquapolisCU"},
        {114, L"CH1-VascoResidence", L"Take key", L"", 880.0f, 420.0f, false,
         {{"CH1-VascoResidence-ModelCU", 640.0f, 460.0f, "CU1_CATCHER_KEY"}}, {113}, "CATCHER_AquapolisCU"},
        {115, L"CH1-VascoResidence", L"Use navaja", L"CH1-NAVAJA", 1040.0f, 260.0f, false,
         {{"CH1-VascoResidence-GobelenCU", 820.0f, 300.0f, "CU3_CATCHER_GOBELEN"}}, {}, "CATCHER_GobelenCU"},
        {116, L"CH1-VascoResidence", L"Take fire iron", L"", 1040.0f, 260.0f, false,
         {{"CH1-VascoResidence-GobelenCU", 820.0f, 400.0f, "CU3_CATCHER_FIRE_IRON"}}, {115}, "CATCHER_GobelenCU"},
        // Given by itself when the crystal's animation ends: the fireplace again.
        {117, L"CH1-VascoResidence", L"Take crystal", L"", 420.0f, 460.0f, false,
         {{"CH1-VascoResidence-CrystalCU", 748.0f, 357.0f, "CU4_CRYSTAL"}}, {118}, "CATCHER_CrystalCU"},
        {118, L"CH1-VascoResidence", L"USE POKER", L"CH1-POKER", 420.0f, 460.0f, false,
         {{"CH1-VascoResidence-CrystalCU", 748.0f, 357.0f, "CU4_CRYSTAL"}}, {116}, "CATCHER_CrystalCU"},
        {119, L"CH1-VascoResidence", L"Use key", L"CH1-KEY-DUNGEON", 230.0f, 380.0f, false,
         {{"CH1-VascoResidence-DungeonDoorCU", 480.0f, 420.0f, "CU2_CATCHER_TURTLE_LOCK"}}, {114}, "CATCHER_DungeonDoorCU"},
        {120, L"CH1-VascoResidence", L"Lock click", L"", 230.0f, 380.0f, false,
         {{"CH1-VascoResidence-DungeonDoorCU", 640.0f, 550.0f, "CU2_CATCHER_VALVE"}}, {317}, "CATCHER_DungeonDoorCU"},
        {121, L"CH1-VascoResidence", L"PLAY MG", L"", 690.0f, 460.0f, false, {}, {117}, "CATCHER_CrystalMG"},
        // The falcon sits in the hall only in chapter 3, which the wharf's won harpoon game opens.
        {309, L"CH1-VascoResidence", L"USE_NET_ON_FALCON", L"CH1-NET", 590.0f, 200.0f, false, {}, {304}, "CATCHER_EAGLE"},
        {317, L"CH1-VascoResidence", L"CLICK_ON_KEY_DUNGEON", L"", 230.0f, 380.0f, false,
         {{"CH1-VascoResidence-DungeonDoorCU", 480.0f, 420.0f, "CU2_CATCHER_TURTLE_LOCK"}}, {119}, "CATCHER_DungeonDoorCU"},
        // ---- CH1-VascoResidence-CrystalMG ----
        {128, L"CH1-VascoResidence-CrystalMG", L"CH1_VASCORESIDENCECRYSTALMG_INSERT_CRYSTAL", L"CH1-CRYSTAL", 637.0f, 289.0f, false, {}, {}, "CH1-VascoResidence-CrystalMG_crystal-patch_f"},
        {129, L"CH1-VascoResidence-CrystalMG", L"CH1_VASCORESIDENCECRYSTALMG_COMPLETE", L"", 637.0f, 400.0f, false, {}, {128}, "CH1-VascoResidence-CrystalMG_vault"},
    };
    // clang-format on
    for (const HintRecord& record : records) out.push_back(record);
}

} // namespace Tide
