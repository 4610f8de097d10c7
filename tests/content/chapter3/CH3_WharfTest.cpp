// The wharf entered at every saved step, on the real scene of the sample tree: the harpoon game's
// states 2, 0, 3, 4 and 1, each found with its guard flag unset (answered at this entry) and set
// (answered before), the saved win, the bait and the decoder's piece taken, the search complete, the
// submarine before, at and after its arrival, the map and the fuel in the trawler (either or both)
// and the trawler gone. The look (which catchers answer, which pictures show, the trawler's cabin as
// it opens), what the entry saves and the hint button's answer are rebuilt from the saved steps alone.
#include "content/chapter3/CH3_VascosSchooner.h"
#include "content/chapter3/CH3_Wharf.h"

#include "core/NamedValueStore.h"
#include "hints/HintObj.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/KeySceneBase.h"
#include "scenes/VertexAnimObj.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SceneLook.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

using Tide::CH3_Wharf;

// Named, as the test program is built in unity units with other location tables.
namespace wharf_look {

using Wharf = CH3_Wharf;

// Each row is compared over this full list: a catcher missing from the row's string is expected to
// be silent, and not merely left unchecked.
const std::vector<std::string> kWharfCatchers = {"CATCHER_BROKEN_BRIDGE",
                                                 "CATCHER_BOAT",
                                                 "HARPOON_MG",
                                                 "CATCHER_HO",
                                                 "CATCHER_TRALSHIK_CU",
                                                 "FISHING_VILLAGE_TELEPORT",
                                                 "FISHING_VASCOS_SCHOONER_TELEPORT"};
// Some of these exclude each other: harpoon1 gives way to harpoon2 with the win, and the stairs to
// the drowned stairs once the trawler is gone. Listing both sides catches a look that shows the
// two together.
const std::vector<std::string> kWharfPictures = {"CH3-Wharf_harpoon1_f",
                                                 "CH3-Wharf_harpoon2_f",
                                                 "CH3-Wharf_balka-after-mg_f",
                                                 "Stick_VAO",

                                                 "CH3-Wharf_stairs_f",
                                                 "CH3-Wharf_drown-stairs_f",
                                                 "Mine_VAO",
                                                 "CH3-Wharf_lodka_f",
                                                 "CH3-Wharf_lamp-light_lm2",
                                                 "CH3-Wharf_ball-light_lm2",
                                                 "EntourageFlag",

                                                 "inv_CH3-BAIT_o",
                                                 "inv_CH3-DECODER_o"};
// The submarine's animations are not hidden but played: which of them plays.
const std::vector<std::string> kSubmarineAnimations = {"Submarine_VAO", "SubmarineIdle_VAO"};

// What the entry itself may save: the guards, the game seen in play, the win and the submarine.
const wchar_t* const kGuardNotStarted = L"NOT_STARTED";
// The guards are kept as bare state names; WharfGuard turns them into keys.
const wchar_t* const kGuardInProcess = L"IN_PROCESS";
const wchar_t* const kGuardWithout = L"WIN_NOT_COMPLETE_WITHOUT_INVENTORY";
const wchar_t* const kGuardWith = L"WIN_NOT_COMPLETE_WITH_INVENTORY";
const wchar_t* const kGuardWin = L"WIN";
// Keys stand here without the scene's prefix, which SavedWharfValues adds when it reads them. The
// first five must spell out exactly what WharfGuard builds, since the expected lists are made with
// that function.
const std::vector<std::wstring> kWharfSavedAfter = {
    L"CH3-Wharf-MG-Harpoon_log_GAME_NOT_STARTED",
    L"CH3-Wharf-MG-Harpoon_log_GAME_IN_PROCESS",
    L"CH3-Wharf-MG-Harpoon_log_GAME_WIN_NOT_COMPLETE_WITHOUT_INVENTORY",
    L"CH3-Wharf-MG-Harpoon_log_GAME_WIN_NOT_COMPLETE_WITH_INVENTORY",
    L"CH3-Wharf-MG-Harpoon_log_GAME_WIN",
    Wharf::kMiniGameSeenKey,
    Wharf::kHarpoonWonKey,
    Wharf::kSubmarineKey};

// Builds a guard's key from its state, still without the scene's prefix: kGuardWin becomes
// CH3-Wharf-MG-Harpoon_log_GAME_WIN. The caller adds CH3-Wharf_ in front when it saves the value.
std::wstring WharfGuard(const wchar_t* state) {
    return std::wstring(L"CH3-Wharf-MG-Harpoon_log_GAME_") + state;
}

// The hint-graph passage the harpoon's win closes.
constexpr const wchar_t* kVascoRoomPassage = L"HINT_GRAPH|CH1-VascoResidence|CH1-VascoRoom";

// The pick-ups of the wharf, as the game saves them taken.
constexpr const wchar_t* kBaitTaken = L"Inventory_inv_CH3-BAIT_o";
// Goes through the row's steps like the scene's own bools, so it is saved under the scene's prefix
// as CH3-Wharf_Inventory_inv_CH3-DECODER_o.
constexpr const wchar_t* kDecoderTaken = L"Inventory_inv_CH3-DECODER_o";

// The hint action each saved step marks done when it is played.
const std::pair<const wchar_t*, int> kHintOfWharfStep[] = {
    {kBaitTaken, Wharf::kHintBait},
    {kDecoderTaken, Wharf::kHintDecoder},
    {Wharf::kMapAddedKey, Wharf::kHintMap},
    {Wharf::kFuelAddedKey, Wharf::kHintFuel},
    {Wharf::kButtonPushedKey, Wharf::kHintButton},
};

// The three special values are negative, so they cannot be taken for an action's id, which is
// checked only from 0 up. This one matches no branch in ExpectRow, and the button is left alone.
constexpr int kWharfHintNotAsked = -2;
// The next goal lies in the harpoon game, so the hint is expected to lead there and to point at
// the row's node instead of naming one of the wharf's actions.
constexpr int kWharfHintTowardHarpoon = -3;
// The same for the way on to the schooner, once the trawler is gone.
constexpr int kWharfHintTowardSchooner = -4;

// The trawler's cabin as it opens.
struct WharfCabinLook {
    const char* catchersOn;
    const char* shown;
    bool fuelPoured; // the fuel's animation stands on its last frame
};
// The two take turns: items can be added until both the map and the fuel are in, and only then
// does the button answer.
const std::vector<std::string> kCabinCatchers = {"CATHCER_ADD_ITEMS", "CATHCER_PUSH_BTN"};
// The pressed button is in the list but in no expected look, so a cabin that opens with the button
// already pressed fails the row.
const std::vector<std::string> kCabinPictures = {
    "CH3-Wharf-CU-tralshik_pressed-button_f", "CH3-Wharf-CU-tralshik_map_f",
    "CH3-Wharf-CU-tralshik_red-lamp_lm2", "CH3-Wharf-CU-tralshik_green-lamp_lm2"};
// The lamp follows the fuel and not the map: it is red here and with the map alone, and green as
// soon as the fuel is in.
const WharfCabinLook kCabinEmpty = {"CATHCER_ADD_ITEMS", "CH3-Wharf-CU-tralshik_red-lamp_lm2", false};
const WharfCabinLook kCabinMap = {"CATHCER_ADD_ITEMS",
                                  "CH3-Wharf-CU-tralshik_map_f CH3-Wharf-CU-tralshik_red-lamp_lm2", false};
// The fuel may go in before the map. The lamp is green already, yet the cabin still waits for an
// item.
const WharfCabinLook kCabinFuel = {"CATHCER_ADD_ITEMS", "CH3-Wharf-CU-tralshik_green-lamp_lm2", true};
const WharfCabinLook kCabinLoaded = {
    "CATHCER_PUSH_BTN", "CH3-Wharf-CU-tralshik_map_f CH3-Wharf-CU-tralshik_green-lamp_lm2", true};

// Where the rest of the game stands.
struct WharfWorld {
    // These three are saved apart from the wharf's own steps: the search through
    // WriteSearchComplete, the other two under complete keys that take no scene prefix.
    bool searchDone;
    bool sourceStolen;
    bool seaHallSeen;
};
// The four worlds are successive points of the story, each adding one fact to the one before. The
// row with the sea hall seen but the source not stolen breaks that order and writes its own world.
constexpr WharfWorld kWorldAtFirst{false, false, false};
constexpr WharfWorld kWorldSearched{true, false, false};
constexpr WharfWorld kWorldSourceStolen{true, true, false};
constexpr WharfWorld kWorldSeaHallSeen{true, true, true};

// One saved position and all that the entry must show, save and answer. Rows fill it by position,
// so the order of the fields is part of the table.
struct WharfLookCase {
    const char* name;
    // Written as it stands to the game's own key. It also decides whether the harpoon's hint
    // actions count as done: they do for 1, 3 and 4, and stay open for 0 and 2.
    int gameState;                      // the harpoon game's saved state
    std::vector<const wchar_t*> guards; // guards already set (answered at an earlier entry)
    std::vector<const wchar_t*> steps;  // scene bools of the wharf set true
    WharfWorld world;
    std::vector<std::wstring> items;
    const char* catchersOn;
    const char* shown;
    // The full set and not only what is new: guards and steps that were set before the entry must
    // be repeated here, or the comparison fails.
    std::vector<std::wstring> savedAfter; // of kWharfSavedAfter, those true after the entry
    bool passageClosed;                   // the harpoon's win closed the hint's way into Vasco's room
    const wchar_t* message;               // the message line after the entry
    int hint;
    const char* hintNode;
    const WharfCabinLook* cabin; // null: the cabin is not opened
    // Has a default and stands last, so that only the two rows with a submarine in sight need to
    // name it. In the others neither animation may play.
    const char* submarine = "";  // of kSubmarineAnimations, those playing
};

// The wharf before the harpoon's win and before the trawler leaves.
constexpr const char* kLockedCatchers =
    "CATCHER_BROKEN_BRIDGE CATCHER_BOAT HARPOON_MG CATCHER_HO CATCHER_TRALSHIK_CU";
// The part of the look that the win does not touch. It holds until the trawler leaves, so the
// locked and the won look are both built on it.
constexpr const char* kTrawlerAtPier =
    "CH3-Wharf_stairs_f Mine_VAO CH3-Wharf_lodka_f CH3-Wharf_lamp-light_lm2 CH3-Wharf_ball-light_lm2 "
    "EntourageFlag";
// Both pick-ups are in this look, so rows where one has been taken spell their pictures out. The
// table keeps c_str() of this string and the next one, so both must stand above the table and stay
// unchanged.
const std::string kLockedLook =
    std::string("CH3-Wharf_harpoon1_f Stick_VAO inv_CH3-BAIT_o inv_CH3-DECODER_o ") + kTrawlerAtPier;
// Contains neither pick-up, so it fits only rows whose steps include kBaitTaken and kDecoderTaken.
const std::string kWonLook = std::string("CH3-Wharf_harpoon2_f CH3-Wharf_balka-after-mg_f ") + kTrawlerAtPier;
// The win removes the broken bridge and the harpoon game and opens the way to the village.
// CATCHER_HO is missing for another reason: the search is complete in the rows that use this list.
constexpr const char* kWonCatchers = "CATCHER_BOAT CATCHER_TRALSHIK_CU FISHING_VILLAGE_TELEPORT";

// The saved win is left out on purpose of this list: with game state 1 it lets a row tell the
// state from the saved win.
const std::vector<const wchar_t*> kPickedUp = {kBaitTaken, kDecoderTaken};
// The pick-ups plus the saved win, the base for the submarine and trawler rows.
const std::vector<const wchar_t*> kWon = {kBaitTaken, kDecoderTaken, Wharf::kHarpoonWonKey};
const std::vector<const wchar_t*> kAllGuards = {kGuardNotStarted, kGuardInProcess, kGuardWithout, kGuardWith,
                                                kGuardWin};
// Takes the first list by value, so the shared kWon is copied and not changed. With(kWon,
// {Wharf::kSubmarineKey}) gives four keys: the two pick-ups, the win and the submarine.
std::vector<const wchar_t*> With(std::vector<const wchar_t*> list, const std::vector<const wchar_t*>& more) {
    list.insert(list.end(), more.begin(), more.end());
    return list;
}
// Builds a row's expected saves: states become guard keys, while the keys in more are taken as
// they are. Guards({kGuardWin}, {Wharf::kHarpoonWonKey}) gives two entries, the win's guard key
// and the saved win.
std::vector<std::wstring> Guards(std::vector<const wchar_t*> states,
                                 const std::vector<std::wstring>& more = {}) {
    std::vector<std::wstring> keys;
    for (const wchar_t* state : states)
        keys.push_back(WharfGuard(state));
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// The entry acts on a game state only while that state's guard is unset. In state 0 with only
// NOT_STARTED set, it adds IN_PROCESS and kMiniGameSeenKey; with IN_PROCESS already set it saves
// nothing new. States 3 and 4 silence the broken bridge on the first entry alone. State 1 closes
// the passage only when its guard is new, and with the guard set but no saved win the wharf still
// looks unwon.
const WharfLookCase kWharfCases[] = {
    // ---- The harpoon game's states, in the order 2, 0, 3, 4, 1 ----
    {"2, never entered: its guard is set, nothing else",
     2,
     {},
     {},
     kWorldAtFirst,
     {},
     kLockedCatchers,
     kLockedLook.c_str(),
     Guards({kGuardNotStarted}),
     false,
     L"",
     Wharf::kHintBait,
     "inv_CH3-BAIT_o",
     &kCabinEmpty},
    {"2, answered before",
     2,
     {kGuardNotStarted},
     {},
     kWorldAtFirst,
     {},
     kLockedCatchers,
     kLockedLook.c_str(),
     Guards({kGuardNotStarted}),
     false,
     L"",
     Wharf::kHintBait,
     "inv_CH3-BAIT_o",
     nullptr},
    {"0, first seen in play: the game is marked as seen",
     0,
     {kGuardNotStarted},
     {},
     kWorldAtFirst,
     {},
     kLockedCatchers,
     kLockedLook.c_str(),
     Guards({kGuardNotStarted, kGuardInProcess}, {Wharf::kMiniGameSeenKey}),
     false,
     L"",
     Wharf::kHintBait,
     "inv_CH3-BAIT_o",
     nullptr},
    {"0, answered before: not marked again",
     0,
     {kGuardInProcess},
     {},
     kWorldAtFirst,
     {},
     kLockedCatchers,
     kLockedLook.c_str(),
     Guards({kGuardInProcess}),
     false,
     L"",
     Wharf::kHintBait,
     "inv_CH3-BAIT_o",
     nullptr},
    {"3, first found: the broken bridge falls silent",
     3,
     {kGuardNotStarted, kGuardInProcess},
     {},
     kWorldAtFirst,
     {},
     "CATCHER_BOAT HARPOON_MG CATCHER_HO CATCHER_TRALSHIK_CU",
     kLockedLook.c_str(),
     Guards({kGuardNotStarted, kGuardInProcess, kGuardWithout}),
     false,
     L"",
     Wharf::kHintBait,
     "inv_CH3-BAIT_o",
     nullptr},
    {"3, answered before: the bridge answers again",
     3,
     {kGuardWithout},
     {},
     kWorldAtFirst,
     {},
     kLockedCatchers,
     kLockedLook.c_str(),
     Guards({kGuardWithout}),
     false,
     L"",
     Wharf::kHintBait,
     "inv_CH3-BAIT_o",
     nullptr},
    {"4, first found (3 answered before): the broken bridge falls silent",
     4,
     {kGuardWithout},
     {},
     kWorldAtFirst,
     {},
     "CATCHER_BOAT HARPOON_MG CATCHER_HO CATCHER_TRALSHIK_CU",
     kLockedLook.c_str(),
     Guards({kGuardWithout, kGuardWith}),
     false,
     L"",
     Wharf::kHintBait,
     "inv_CH3-BAIT_o",
     nullptr},
    {"4, answered before",
     4,
     {kGuardWith},
     {},
     kWorldAtFirst,
     {},
     kLockedCatchers,
     kLockedLook.c_str(),
     Guards({kGuardWith}),
     false,
     L"",
     Wharf::kHintBait,
     "inv_CH3-BAIT_o",
     nullptr},
    {"1, first found: the win is saved, shown at once and closes the hint's way into Vasco's room",
     1,
     {kGuardNotStarted, kGuardInProcess, kGuardWithout, kGuardWith},
     kPickedUp,
     kWorldSearched,
     {},
     kWonCatchers,
     kWonLook.c_str(),
     Guards(kAllGuards, {Wharf::kHarpoonWonKey}),
     true,
     L"",
     kWharfHintNotAsked,
     nullptr,
     nullptr},
    {"1, answered before, the win saved",
     1,
     {kGuardWin},
     kWon,
     kWorldSearched,
     {},
     kWonCatchers,
     kWonLook.c_str(),
     Guards({kGuardWin}, {Wharf::kHarpoonWonKey}),
     false,
     L"",
     kWharfHintNotAsked,
     nullptr,
     nullptr},
    {"1, answered before, the win not saved: the look follows the saved win, not the state",
     1,
     {kGuardWin},
     kPickedUp,
     kWorldSearched,
     {},
     "CATCHER_BROKEN_BRIDGE CATCHER_BOAT HARPOON_MG CATCHER_TRALSHIK_CU",
     "CH3-Wharf_harpoon1_f Stick_VAO CH3-Wharf_stairs_f Mine_VAO CH3-Wharf_lodka_f CH3-Wharf_lamp-light_lm2 "
     "CH3-Wharf_ball-light_lm2 EntourageFlag",
     Guards({kGuardWin}),
     false,
     L"",
     kWharfHintNotAsked,
     nullptr,
     nullptr},

    // ---- The pier, the search and the harpoon (the cod liver oil in hand) ----
    {"the bait taken",
     2,
     {kGuardNotStarted},
     {kBaitTaken},
     kWorldAtFirst,
     {L"CH3-COD-LIVER-OIL", Wharf::kBait},
     kLockedCatchers,
     "CH3-Wharf_harpoon1_f Stick_VAO inv_CH3-DECODER_o CH3-Wharf_stairs_f Mine_VAO CH3-Wharf_lodka_f "
     "CH3-Wharf_lamp-light_lm2 CH3-Wharf_ball-light_lm2 EntourageFlag",
     Guards({kGuardNotStarted}),
     false,
     L"",
     Wharf::kHintDecoder,
     "inv_CH3-DECODER_o",
     nullptr},
    {"the bait and the decoder's piece taken",
     2,
     {kGuardNotStarted},
     kPickedUp,
     kWorldAtFirst,
     {L"CH3-COD-LIVER-OIL", Wharf::kBait, Wharf::kDecoder},
     kLockedCatchers,
     "CH3-Wharf_harpoon1_f Stick_VAO CH3-Wharf_stairs_f Mine_VAO CH3-Wharf_lodka_f CH3-Wharf_lamp-light_lm2 "
     "CH3-Wharf_ball-light_lm2 EntourageFlag",
     Guards({kGuardNotStarted}),
     false,
     L"",
     Wharf::kHintSearch,
     "CATCHER_HO",
     nullptr},
    {"the search complete: its hint action is marked by the entry",
     2,
     {kGuardNotStarted},
     kPickedUp,
     kWorldSearched,
     {L"CH3-COD-LIVER-OIL", Wharf::kBait, Wharf::kDecoder},
     "CATCHER_BROKEN_BRIDGE CATCHER_BOAT HARPOON_MG CATCHER_TRALSHIK_CU",
     "CH3-Wharf_harpoon1_f Stick_VAO CH3-Wharf_stairs_f Mine_VAO CH3-Wharf_lodka_f CH3-Wharf_lamp-light_lm2 "
     "CH3-Wharf_ball-light_lm2 EntourageFlag",
     Guards({kGuardNotStarted}),
     false,
     L"",
     kWharfHintTowardHarpoon,
     "HARPOON_MG",
     nullptr},

    // ---- The submarine ----
    {"the source stolen: the submarine surfaces, once",
     1,
     {kGuardWin},
     kWon,
     kWorldSourceStolen,
     {},
     kWonCatchers,
     kWonLook.c_str(),
     Guards({kGuardWin}, {Wharf::kHarpoonWonKey, Wharf::kSubmarineKey}),
     false,
     L"BB_C3_WHARF_SUBMARINE_ARRIVES",
     kWharfHintNotAsked,
     nullptr,
     nullptr,
     "Submarine_VAO"},
    {"the submarine arrived before: it waits",
     1,
     {kGuardWin},
     With(kWon, {Wharf::kSubmarineKey}),
     kWorldSourceStolen,
     {},
     kWonCatchers,
     kWonLook.c_str(),
     Guards({kGuardWin}, {Wharf::kHarpoonWonKey, Wharf::kSubmarineKey}),
     false,
     L"",
     kWharfHintNotAsked,
     nullptr,
     nullptr,
     "SubmarineIdle_VAO"},
    {"the sea hall seen: the submarine is gone",
     1,
     {kGuardWin},
     With(kWon, {Wharf::kSubmarineKey}),
     kWorldSeaHallSeen,
     {},
     kWonCatchers,
     kWonLook.c_str(),
     Guards({kGuardWin}, {Wharf::kHarpoonWonKey, Wharf::kSubmarineKey}),
     false,
     L"",
     kWharfHintNotAsked,
     nullptr,
     nullptr},
    {"the sea hall seen before the source was stolen: no submarine, none saved",
     1,
     {kGuardWin},
     kWon,
     {true, false, true},
     {},
     kWonCatchers,
     kWonLook.c_str(),
     Guards({kGuardWin}, {Wharf::kHarpoonWonKey}),
     false,
     L"",
     kWharfHintNotAsked,
     nullptr,
     nullptr},

    // ---- The trawler ----
    {"the map and the fuel in hand, the cabin empty",
     1,
     {kGuardWin},
     With(kWon, {Wharf::kSubmarineKey}),
     kWorldSeaHallSeen,
     {Wharf::kMap, Wharf::kFuel},
     kWonCatchers,
     kWonLook.c_str(),
     Guards({kGuardWin}, {Wharf::kHarpoonWonKey, Wharf::kSubmarineKey}),
     false,
     L"",
     Wharf::kHintMap,
     "CATCHER_TRALSHIK_CU",
     &kCabinEmpty},
    {"the map in the trawler",
     1,
     {kGuardWin},
     With(kWon, {Wharf::kSubmarineKey, Wharf::kMapAddedKey}),
     kWorldSeaHallSeen,
     {Wharf::kFuel},
     kWonCatchers,
     kWonLook.c_str(),
     Guards({kGuardWin}, {Wharf::kHarpoonWonKey, Wharf::kSubmarineKey}),
     false,
     L"",
     Wharf::kHintFuel,
     "CATCHER_TRALSHIK_CU",
     &kCabinMap},
    {"the fuel in the trawler",
     1,
     {kGuardWin},
     With(kWon, {Wharf::kSubmarineKey, Wharf::kFuelAddedKey}),
     kWorldSeaHallSeen,
     {Wharf::kMap},
     kWonCatchers,
     kWonLook.c_str(),
     Guards({kGuardWin}, {Wharf::kHarpoonWonKey, Wharf::kSubmarineKey}),
     false,
     L"",
     Wharf::kHintMap,
     "CATCHER_TRALSHIK_CU",
     &kCabinFuel},
    {"both in: the engine button waits",
     1,
     {kGuardWin},
     With(kWon, {Wharf::kSubmarineKey, Wharf::kMapAddedKey, Wharf::kFuelAddedKey}),
     kWorldSeaHallSeen,
     {},
     kWonCatchers,
     kWonLook.c_str(),
     Guards({kGuardWin}, {Wharf::kHarpoonWonKey, Wharf::kSubmarineKey}),
     false,
     L"",
     Wharf::kHintButton,
     "CATCHER_TRALSHIK_CU",
     &kCabinLoaded},
    {"the trawler gone through the minefield: the way to the schooner, without the movie",
     1,
     {kGuardWin},
     With(kWon, {Wharf::kSubmarineKey, Wharf::kMapAddedKey, Wharf::kFuelAddedKey, Wharf::kButtonPushedKey}),
     kWorldSeaHallSeen,
     {L"CH3-VASCO-SIGNET"},
     "FISHING_VILLAGE_TELEPORT FISHING_VASCOS_SCHOONER_TELEPORT",
     "CH3-Wharf_harpoon2_f CH3-Wharf_balka-after-mg_f CH3-Wharf_drown-stairs_f",
     Guards({kGuardWin}, {Wharf::kHarpoonWonKey, Wharf::kSubmarineKey}),
     false,
     L"",
     kWharfHintTowardSchooner,
     "FISHING_VASCOS_SCHOONER_TELEPORT",
     nullptr},
};

// Which of `names` are vertex animations of `place` that play.
std::set<std::string> PlayingIn(const Tide::KeySceneBase& place, const std::vector<std::string>& names) {
    // The cast gives null for an object that is not a vertex animation, and such a name is simply
    // left out. A misspelt name therefore reads as not playing and is not reported as an error.
    std::set<std::string> playing;
    for (const std::string& name : names)
        if (auto* vao = dynamic_cast<Tide::VertexAnimObj*>(place.FindObject(name));
            vao != nullptr && vao->IsPlaying())
            playing.insert(name);
    return playing;
}

// Reads back each key of kWharfSavedAfter, with false for a value that was not saved. The scene's
// prefix is used for reading only: the keys returned lack it, so they compare directly with a
// row's savedAfter.
std::set<std::wstring> SavedWharfValues() {
    std::set<std::wstring> saved;
    for (const std::wstring& key : kWharfSavedAfter)
        if (Tide::GetProfileBool(L"CH3-Wharf_" + key, false)) saved.insert(key);
    return saved;
}

// Makes the wide keys printable in a failure message. It converts character by character, which
// suits plain ASCII keys only; the comparison itself uses the wide strings.
std::string Narrow(const std::set<std::wstring>& keys) {
    std::string text;
    for (const std::wstring& key : keys)
        text += std::string(key.begin(), key.end()) + " ";
    return text;
}

// Keeps the checks of one row in a method, so that the row can stop early with a plain return.
class WharfLook : public testsupport::LocationRevisit {
protected:
    // Saves the row's position, enters the wharf, then checks the scene, the saves, the message,
    // the hint and last the cabin. The order matters at the end: opening the cabin changes the
    // message and covers the scene with a close-up. The method returns void because the ASSERT
    // macros need that.
    void ExpectRow(const WharfLookCase& c) {
        // The wharf's and the schooner's actions are open, the harpoon game's too until it is won.
        const bool won = c.gameState == 1 || c.gameState == 3 || c.gameState == 4;
        // The lambda fills the save that the entry is rebuilt from, so whatever a row depends on
        // has to be written inside it. It may capture by reference because it is used up within
        // this statement.
        ASSERT_NO_FATAL_FAILURE(Revisit("wharf-look", Wharf::kSceneId, c.items, {274, 288}, [&] {
            // These three ids lie inside the span opened above and are closed again for each row,
            // so the button has no reason to offer them.
            MarkHintsDone(testsupport::HintRange(280, 282));
            // These two lie outside the span opened above, so they are set one by one. The 0 is
            // written out too, which makes an unwon game explicit.
            for (int id : {303, 304})
                Tide::SetProfileInt(Tide::HintObj::DoneKey(id), won ? 1 : 0);
            // Stored under the mini-game's own name, without the scene's prefix that the guards
            // and steps get.
            Tide::SetProfileInt(L"CH3-Wharf-MG-Harpoon_GAME_STATE", c.gameState);
            // Opened in each row beforehand, so that a passage closed by the entry can be told
            // from one that was not there.
            Tide::SetProfileInt(kVascoRoomPassage, 1);
            // The guards get the scene's prefix here and none of the hint marks that the steps
            // below may bring.
            for (const wchar_t* state : c.guards)
                Tide::SetProfileBool(L"CH3-Wharf_" + WharfGuard(state), true);
            for (const wchar_t* key : c.steps) {
                // Example: kBaitTaken is saved as CH3-Wharf_Inventory_inv_CH3-BAIT_o, and the loop
                // below then marks kHintBait done.
                Tide::SetProfileBool(std::wstring(L"CH3-Wharf_") + key, true);
                // Not each step has an action of its own: the saved win and the submarine are
                // missing from the table, so they set their bool and mark nothing.
                for (const auto& [step, hint] : kHintOfWharfStep)
                    if (std::wstring(step) == key) MarkHintsDone({hint});
            }
            // Only the search itself is written. Its hint action is not marked by this line, as
            // the check of kHintSearch further down is there to see the entry do it.
            if (c.world.searchDone) WriteSearchComplete(Wharf::kSearchId);
            // Written for false as well as true, so both facts are explicit in each row.
            Tide::SetProfileBool(Wharf::kSourceStolenKey, c.world.sourceStolen);
            Tide::SetProfileBool(Wharf::kSeaHallVisitedKey, c.world.seaHallSeen);
        }));
        // Fatal, because the checks below would say little about the wharf if another class were
        // playing the scene.
        ASSERT_NE(Here<Wharf>(), nullptr) << "the wharf's own class plays it";
        EXPECT_EQ(testsupport::AnsweringIn(*m_scene, kWharfCatchers), testsupport::Words(c.catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*m_scene, kWharfPictures), testsupport::Words(c.shown));
        // The submarine is told by which animation plays: Submarine_VAO as it surfaces,
        // SubmarineIdle_VAO when it had arrived before. A row that names neither expects both to
        // stand still.
        EXPECT_EQ(PlayingIn(*m_scene, kSubmarineAnimations), testsupport::Words(c.submarine));
        // Turned into a set, so the order in which a row lists its keys is free.
        const std::set<std::wstring> expectedSaved(c.savedAfter.begin(), c.savedAfter.end());
        // The sets must be equal, so an entry that saves too much fails just like one that saves
        // too little. For instance, state 0 answered before must not save kMiniGameSeenKey again.
        EXPECT_EQ(SavedWharfValues(), expectedSaved)
            << "saved: " << Narrow(SavedWharfValues()) << "; expected: " << Narrow(expectedSaved);
        // Only the first entry with state 1 turns the 1 saved above into 0. The default of -1
        // makes a value that has disappeared fail in both cases.
        EXPECT_EQ(Tide::GetProfileInt(kVascoRoomPassage, -1), c.passageClosed ? 0 : 1);
        // Has to be read before the cabin is opened, which puts up a message of its own. Among the
        // rows only the surfacing submarine leaves one here.
        EXPECT_EQ(MessageKey(), c.message);
        EXPECT_EQ(Done(Wharf::kHintSearch), c.world.searchDone) << "marked by the entry once complete";
        EXPECT_EQ(OpenMonolog(), nullptr) << "the departure is not played again";
        // The two special goals are compared first. With kWharfHintNotAsked, which is -2, no
        // branch is taken at all.
        if (c.hint == kWharfHintTowardHarpoon) {
            ASSERT_NO_FATAL_FAILURE(ExpectHintToward(Wharf::kMiniGameId, c.hintNode));
        } else if (c.hint == kWharfHintTowardSchooner) {
            // The schooner's scene id comes from that scene's own class, which is why its header
            // is included here.
            ASSERT_NO_FATAL_FAILURE(ExpectHintToward(Tide::CH3_VascosSchooner::kSceneId, c.hintNode));
        } else if (c.hint >= 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        }
        // Rows without a cabin end here, after the wharf itself has been checked in full.
        if (c.cabin == nullptr) return;
        ASSERT_NO_FATAL_FAILURE(Open("CATCHER_TRALSHIK_CU", Wharf::kTrawlerCloseUp));
        // The message proves that the close-up opened through its usual path, beyond the close-up
        // merely being there.
        EXPECT_EQ(MessageKey(), L"BB_C3_WHARF_TRALSHIK_CU_OPEN");
        Tide::CloseUpLoaderBase* cabin = m_scene->GetCurrentCloseUp();
        // Fatal, since the pointer is used on the following lines.
        ASSERT_NE(cabin, nullptr);
        EXPECT_EQ(testsupport::AnsweringIn(*cabin, kCabinCatchers), testsupport::Words(c.cabin->catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*cabin, kCabinPictures), testsupport::Words(c.cabin->shown));
        // The fuel is an animation and not a picture, so ShownIn cannot tell whether it has been
        // poured; its frame has to be looked at.
        auto* liquid = dynamic_cast<Tide::VertexAnimObj*>(cabin->FindObject("Liqid_VAO"));
        ASSERT_NE(liquid, nullptr);
        // Poured means stopped on the last frame. Frames count from 0, so with 30 of them the
        // animation must stand at 29 or beyond. The test for more than one frame is needed because
        // a single frame would be first and last at once, and an unpoured tank would pass as full.
        EXPECT_EQ(!liquid->IsPlaying() && liquid->GetFrameCount() > 1 &&
                      liquid->GetFrame() >= float(liquid->GetFrameCount() - 1),
                  c.cabin->fuelPoured)
            << "frame " << liquid->GetFrame() << " of " << liquid->GetFrameCount();
    }
};

// Plays the rows one after another in a single test, so each one has to set up all that it relies
// on and may not build on the row before.
TEST_F(WharfLook, EverySavedStepRebuildsTheSameLook) {
    for (const WharfLookCase& c : kWharfCases) {
        SCOPED_TRACE(c.name);
        // Without the wrapper, a fatal failure in ExpectRow would only leave that method and the
        // loop would go on. With it, the first such failure ends the test, while failed EXPECT
        // checks still let the next rows run.
        ASSERT_NO_FATAL_FAILURE(ExpectRow(c));
    }
}

} // namespace wharf_look
