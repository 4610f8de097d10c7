// The bonus chapter's Aquapolis house entered at every saved step, on the real scene of the sample
// tree, in the bonus chapter's save slot: the table's items taken, the note read, the books pushed
// aside and the clasp opened rivet by rivet; the closet's key put in and turned, its search complete
// (and the first chapter's ship search, which the house serves too); the harpoon gun loaded and taken;
// the parquet raised, its board taken, its coil put in; the valve put on and the window open, with the
// centre's statue seen through it. The look (which catchers answer, which pictures show, a close-up as
// it opens) and the hint button's answer are rebuilt from the saved steps alone.
#include "content/bonus/CE_AquapolisHouse.h"

#include "core/NamedValueStore.h"
#include "scenes/DifficultyMode.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/VertexAnimObj.h"
#include "tests/support/BonusLocationPlay.h"
#include "tests/support/SceneLook.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace houselook {

using House = Tide::CE_AquapolisHouse;

// Only the names listed here are looked at, so a new catcher of the house must be added before a
// row can notice it. The spelling CATHCER is part of the names looked up; correcting it here would
// ask for a different object.
const std::vector<std::string> kHouseCatchers = {"CATCHER_TableCU",   "CATCHER_ClosetCU", "CATCHER_HarpoonGunCU",
                                                 "CATCHER_ParquetCU", "CATCHER_WindowCU", "CATHCER_HIDDEN",
                                                 "CATHCER_CEAquapolisCenter"};
// (The scene's second key position is the scene file's to keep out of sight: the house only hides it
// before the key is put in.)
const std::vector<std::string> kHousePictures = {
    "CE-AquapolisHouse_CE-ATLANTIS-COAT1_f", "CE-AquapolisHouse_velkor-photo_f",
    "CE-AquapolisHouse_CE-CABINET-KEY_f",    "CE-AquapolisHouse_CE-DOLPHIN-WHISTLE_f",
    "CE-AquapolisHouse_book-03_f",           "CE-AquapolisHouse_book-13_f",
    "CE-AquapolisHouse_book-02_f",           "CE-AquapolisHouse_book-12_f",
    "CE-AquapolisHouse_book-01_f",           "CE-AquapolisHouse_book-11_f",
    "CE-AquapolisHouse_book-close_f",        "CE-AquapolisHouse_velkor-note_f",
    "CE-AquapolisHouse_keyposition1_f",
    "CE-AquapolisHouse_door-close_f",        "CE-AquapolisHouse_plants-open-door-patch_f",
    "CE-AquapolisHouse_CE-CARTRIDGE-CLIP_f", "CE-AquapolisHouse_harpoon_f",
    "CE-AquapolisHouse_CE-COIL_f",           "CE-AquapolisHouse_fishing-rod_f",
    "CE-AquapolisHouse_floor-desk-01_f",     "CE-AquapolisHouse_floor-desk-02_f",
    "CE-AquapolisHouse_CE-SEA-HORSE1_f",     "CE-AquapolisHouse_CE-CUBE_f",
    "CE-AquapolisHouse_staff_f",             "CE-AquapolisHouse_CE-VALVE_f",
    "CE-AquapolisHouse_close-window_f"};

// A close-up as it opens: its catchers and pictures, and those that answer and show.
struct HouseCloseUp {
    // The catcher in the house's scene that opens the close-up.
    const char* catcher;
    // The close-up's id, handed to Open together with the catcher.
    const char* id;
    // The names to examine inside the close-up, whatever their state. Each row of the case table
    // says which of them answer or show, and the others must then be off.
    std::vector<std::string> catchers;
    std::vector<std::string> pictures;
};
// The clasp has a picture for each stage. With only the first rivet in, that rivet and the open
// left lock show; with both in, the two lock pictures give way to the open book with the whistle
// on it, and CATHCER_LOCK no longer answers.
const HouseCloseUp kTable = {
    "CATCHER_TableCU",
    House::kTableCloseUp,
    {"CATCHER_TableCUVelkorNote", "CATHCER_BOOK1", "CATHCER_BOOK2", "CATHCER_BOOK3", "CATHCER_LOCK"},
    {"CE-AquapolisHouse-TableCU_velkor-note_f", "vao_Book1", "vao_Book2", "vao_Book3",
     "CE-AquapolisHouse-TableCU_CE-RIVET1_f", "CE-AquapolisHouse-TableCU_open-left-lock_f",
     "CE-AquapolisHouse-TableCU_CE-RIVET2_f", "CE-AquapolisHouse-TableCU_open-right-lock_f",
     "CE-AquapolisHouse-TableCU_open-book_f", "inv_CE-DOLPHIN-WHISTLE_o"}};
// Both catchers concern the same key: once it is in the lock, the place to put it stops answering
// and the key itself answers, to be turned.
const HouseCloseUp kCloset = {"CATCHER_ClosetCU",
                              House::kClosetCloseUp,
                              {"CATHCER_PUT_KEY", "CATHCER_CLICK_ON_KEY"},
                              {"CE-AquapolisHouse-ClosetCU_keyposition1_f"}};
// When the gun is loaded the clip's picture appears, and the catcher for using the cartridge hands
// over to the one for taking.
const HouseCloseUp kGun = {"CATCHER_HarpoonGunCU",
                           House::kHarpoonCloseUp,
                           {"CATHCER_USE_CARTRIDGE", "CATHCER_TAKE_CARTRIDGE"},
                           {"CE-AquapolisHouse-HarpoonGunCU_CE-CARTRIDGE-CLIP_f"}};
// The coil's catcher answers before the board has been raised and stays on until the coil is in.
// The trident's catcher gives way to the board's once the trident is used, so two catchers can
// answer at once.
const HouseCloseUp kParquet = {
    "CATCHER_ParquetCU",
    House::kParquetCloseUp,
    {"CATHCER_USE_TRIDENT", "CATHCER_TAKE_BOARD", "CATHCER_USE_COIL"},
    {"vao_Parquet", "CE-AquapolisHouse-ParquetCU_trident-patch_f", "CE-AquapolisHouse-ParquetCU_CE-COIL_f"}};
// With the valve on, its picture, its shadow and the strelka3 picture show, and the turning
// catcher answers. No row expects the open grid's picture; it is listed so that a grid shown open
// too early fails.
const HouseCloseUp kWindow = {"CATCHER_WindowCU",
                              House::kWindowCloseUp,
                              {"CATHCER_USE_VALVE", "CATHCER_ROTATE_VALVE"},
                              {"CE-AquapolisHouse-WindowCU_grid-close_f", "CE-AquapolisHouse-WindowCU_grid-open1_f",
                               "CE-AquapolisHouse-WindowCU_CE-VALVE_f", "CE-AquapolisHouse-WindowCU_valve-shadow_f",
                               "CE-AquapolisHouse-WindowCU_strelka3_lm2"}};

// The hint action each saved step marks done when it is played.
const std::pair<const wchar_t*, int> kHintOfHouseStep[] = {
    {House::kKeyTakenKey, 346},  {House::kPhotoTakenKey, 347},   {House::kCoatTakenKey, 348},
    {House::kLetterReadKey, 349}, {House::kBook1Key, 350},        {House::kBook2Key, 351},
    {House::kBook3Key, 352},      {House::kRivet1Key, 353},       {House::kRivet2Key, 354},
    {House::kWhistleTakenKey, 355}, {House::kKeyUsedKey, 356},    {House::kKeyTurnedKey, 357},
    {House::kCartridgeUsedKey, 359}, {House::kGunTakenKey, 360},  {House::kCoilUsedKey, 361},
    {House::kRodTakenKey, 362},   {House::kTridentUsedKey, 363},  {House::kBoardTakenKey, 364},
    {House::kSeaHorseTakenKey, 365}, {House::kValveUsedKey, 366}, {House::kWindowOpenedKey, 367},
};

using Steps = std::vector<const wchar_t*>;
// Joins two step lists. The first is taken by value, so the shared lists below are not changed by
// building on them. The lists are made from one another at start-up, in the order they stand in
// the file, so a list must come after those it uses.
Steps operator+(Steps a, const Steps& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The table as the first visit leaves it; the closet opened; the whole first visit (the search done
// and the window open).
const Steps kTableFirstVisit = {House::kKeyTakenKey, House::kPhotoTakenKey, House::kCoatTakenKey, House::kLetterReadKey,
                                House::kVideoPlayedKey, House::kBook1Key, House::kBook2Key, House::kBook3Key};
// Both steps are needed for an open closet: the key put in the lock, then turned. A row that sets
// only the first shows the door still closed.
const Steps kClosetOpen = {House::kKeyUsedKey, House::kKeyTurnedKey};
// Fourteen steps in all. The rivets are not among them, so the clasp on the table is still shut in
// rows built on this list. The video and the shell have no entry in the hint table, so setting
// them marks no hint done.
const Steps kFirstVisit = kTableFirstVisit + kClosetOpen +
                          Steps{House::kSeaHorseTakenKey, House::kShellTakenKey, House::kValveUsedKey,
                                House::kWindowOpenedKey};

// Stands in a row's hint field for a house with nothing left to do. ExpectRow tests only for a
// negative value, so it cannot be mistaken for a hint number.
constexpr int kNothingLeft = -2;

// One saved state and everything that must follow from it: what the scene shows and answers, what
// the hint button says and, if wanted, how one close-up opens.
struct HouseLookCase {
    const char* name;
    // Saved keys without the house's prefix, which ExpectRow puts in front of them.
    Steps steps;
    // Progress saved outside the house's own steps. Either search shuts the way into the closet.
    // The two centre flags are set together in the rows, and then the cube's picture shows and the
    // staff's does not.
    bool closetSearch, shipSearch, centreCube, centreRod;
    // What the player carries on arrival. It is given apart from the steps, so a row has to keep
    // the two in agreement: with the cabinet key used, for instance, the key is no longer listed.
    std::vector<std::wstring> items;
    // Names separated by spaces. Those in the watched list but not named here must be off; an
    // empty string means that none is on.
    const char* catchersOn;
    const char* shown;
    // The hint the button must give, with the scene node it must point to in the next field. A
    // negative value means no hint is left, and the node is then not read.
    int hint;
    const char* hintNode;
    // The close-up to open after the scene has been checked, or null for none; the two fields
    // after it are read only when it is set. It need not be the one the hint points to.
    const HouseCloseUp* closeUp;
    const char* closeUpCatchersOn;
    const char* closeUpShown;
};

// The five ways into close-ups at the start. The closet's search and the passage to the centre are
// left out: the first replaces the closet's opener once the key is turned, the second the window's
// once the window is open.
const char* const kAllOpeners = "CATCHER_TableCU CATCHER_ClosetCU CATCHER_HarpoonGunCU CATCHER_ParquetCU CATCHER_WindowCU";
// The literals run together into one string, so each part but the last must end in a space, or two
// picture names would merge into one.
const char* const kFresh =
    "CE-AquapolisHouse_CE-ATLANTIS-COAT1_f CE-AquapolisHouse_velkor-photo_f CE-AquapolisHouse_CE-CABINET-KEY_f "
    "CE-AquapolisHouse_CE-DOLPHIN-WHISTLE_f CE-AquapolisHouse_book-03_f CE-AquapolisHouse_book-02_f "
    "CE-AquapolisHouse_book-01_f CE-AquapolisHouse_book-close_f CE-AquapolisHouse_velkor-note_f "
    "CE-AquapolisHouse_door-close_f CE-AquapolisHouse_harpoon_f CE-AquapolisHouse_fishing-rod_f "
    "CE-AquapolisHouse_floor-desk-01_f CE-AquapolisHouse_CE-SEA-HORSE1_f CE-AquapolisHouse_staff_f "
    "CE-AquapolisHouse_close-window_f";
// The table after the first visit: the whistle's album still shut under the books pushed aside.
#define HOUSE_TABLE_DONE                                                                                     \
    "CE-AquapolisHouse_CE-DOLPHIN-WHISTLE_f CE-AquapolisHouse_book-13_f CE-AquapolisHouse_book-12_f "        \
    "CE-AquapolisHouse_book-11_f CE-AquapolisHouse_book-close_f "
// These pieces are macros because only literals can be joined by writing them side by side; a
// const char* could not be. Each ends in a space so that anything may follow. A row using this one
// must not name the closed door's picture as well.
#define HOUSE_CLOSET_OPEN "CE-AquapolisHouse_keyposition1_f CE-AquapolisHouse_plants-open-door-patch_f "
// The gun, the rod and the staff as long as nobody has touched them. Rows in which one is gone
// spell out the remaining pictures instead. Appended at the end, these names are out of the order
// of kHousePictures, so the comparison has to ignore order.
#define HOUSE_REST_FRESH                                                                                     \
    "CE-AquapolisHouse_harpoon_f CE-AquapolisHouse_fishing-rod_f CE-AquapolisHouse_staff_f "
// The valve's picture shows from the moment the valve is on, not only when the window is open. The
// row with the valve on and the window shut therefore uses it together with the closed window's
// picture.
#define HOUSE_WINDOW_OPEN "CE-AquapolisHouse_CE-VALVE_f "

// The rows follow the player's progress, but each is entered from its saved state alone and does
// not build on the one before. The hint depends on what is carried: with the first visit done and
// the trident in the bag it is the trident's, at the parquet. Two rows differ only in which search
// is complete, and in the valve that the closet's search leaves in the bag; both must find the
// closet's way shut and give the sea horse's hint.
const HouseLookCase kHouseCases[] = {
    {"a new bonus game", {}, false, false, false, false, {}, kAllOpeners, kFresh, House::kHintKey,
     "CATCHER_TableCU", &kTable, "CATCHER_TableCUVelkorNote CATHCER_BOOK1 CATHCER_BOOK2 CATHCER_BOOK3",
     "CE-AquapolisHouse-TableCU_velkor-note_f vao_Book1 vao_Book2 vao_Book3"},
    {"the table's items taken, the note read, two books aside",
     {House::kKeyTakenKey, House::kPhotoTakenKey, House::kCoatTakenKey, House::kLetterReadKey, House::kVideoPlayedKey,
      House::kBook1Key, House::kBook2Key},
     false, false, false, false, {House::kCabinetKey}, kAllOpeners,
     "CE-AquapolisHouse_CE-DOLPHIN-WHISTLE_f CE-AquapolisHouse_book-13_f CE-AquapolisHouse_book-12_f "
     "CE-AquapolisHouse_book-01_f CE-AquapolisHouse_book-close_f CE-AquapolisHouse_door-close_f "
     "CE-AquapolisHouse_floor-desk-01_f CE-AquapolisHouse_CE-SEA-HORSE1_f CE-AquapolisHouse_close-window_f " HOUSE_REST_FRESH,
     House::kHintBook3, "CATCHER_TableCU", &kTable, "CATHCER_BOOK3", "vao_Book3"},
    {"the three books aside, the first rivet in", kTableFirstVisit + Steps{House::kRivet1Key}, false, false, false,
     false, {House::kRivet2}, kAllOpeners,
     HOUSE_TABLE_DONE "CE-AquapolisHouse_door-close_f CE-AquapolisHouse_floor-desk-01_f "
                      "CE-AquapolisHouse_CE-SEA-HORSE1_f CE-AquapolisHouse_close-window_f " HOUSE_REST_FRESH,
     House::kHintRivet2, "CATCHER_TableCU", &kTable, "CATHCER_LOCK",
     "CE-AquapolisHouse-TableCU_CE-RIVET1_f CE-AquapolisHouse-TableCU_open-left-lock_f"},
    {"both rivets in: the album open on the whistle", kTableFirstVisit + Steps{House::kRivet1Key, House::kRivet2Key},
     false, false, false, false, {}, kAllOpeners,
     "CE-AquapolisHouse_CE-DOLPHIN-WHISTLE_f CE-AquapolisHouse_book-13_f CE-AquapolisHouse_book-12_f "
     "CE-AquapolisHouse_book-11_f CE-AquapolisHouse_door-close_f CE-AquapolisHouse_floor-desk-01_f "
     "CE-AquapolisHouse_CE-SEA-HORSE1_f CE-AquapolisHouse_close-window_f " HOUSE_REST_FRESH,
     House::kHintWhistle, "CATCHER_TableCU", &kTable, "",
     "CE-AquapolisHouse-TableCU_CE-RIVET1_f CE-AquapolisHouse-TableCU_CE-RIVET2_f "
     "CE-AquapolisHouse-TableCU_open-book_f inv_CE-DOLPHIN-WHISTLE_o"},
    {"the cabinet key in the closet's lock", kTableFirstVisit + Steps{House::kKeyUsedKey}, false, false, false,
     false, {}, kAllOpeners,
     HOUSE_TABLE_DONE "CE-AquapolisHouse_keyposition1_f CE-AquapolisHouse_door-close_f "
                      "CE-AquapolisHouse_floor-desk-01_f CE-AquapolisHouse_CE-SEA-HORSE1_f "
                      "CE-AquapolisHouse_close-window_f " HOUSE_REST_FRESH,
     House::kHintTurnKey, "CATCHER_ClosetCU", &kCloset, "CATHCER_CLICK_ON_KEY",
     "CE-AquapolisHouse-ClosetCU_keyposition1_f"},
    {"the closet open: its search waits", kTableFirstVisit + kClosetOpen, false, false, false, false, {},
     "CATCHER_TableCU CATCHER_HarpoonGunCU CATCHER_ParquetCU CATCHER_WindowCU CATHCER_HIDDEN",
     HOUSE_TABLE_DONE HOUSE_CLOSET_OPEN "CE-AquapolisHouse_floor-desk-01_f CE-AquapolisHouse_CE-SEA-HORSE1_f "
                                        "CE-AquapolisHouse_close-window_f " HOUSE_REST_FRESH,
     House::kHintSearch, "CATHCER_HIDDEN", nullptr, nullptr, nullptr},
    {"the closet's search complete: its way shut", kTableFirstVisit + kClosetOpen, true, false, false, false,
     {House::kValve}, "CATCHER_TableCU CATCHER_HarpoonGunCU CATCHER_ParquetCU CATCHER_WindowCU",
     HOUSE_TABLE_DONE HOUSE_CLOSET_OPEN "CE-AquapolisHouse_floor-desk-01_f CE-AquapolisHouse_CE-SEA-HORSE1_f "
                                        "CE-AquapolisHouse_close-window_f " HOUSE_REST_FRESH,
     House::kHintSeaHorse, "CATCHER_ParquetCU", &kWindow, "CATHCER_USE_VALVE",
     "CE-AquapolisHouse-WindowCU_grid-close_f"},
    {"the first chapter's ship search complete: the closet's way shut as well", kTableFirstVisit + kClosetOpen,
     false, true, false, false, {}, "CATCHER_TableCU CATCHER_HarpoonGunCU CATCHER_ParquetCU CATCHER_WindowCU",
     HOUSE_TABLE_DONE HOUSE_CLOSET_OPEN "CE-AquapolisHouse_floor-desk-01_f CE-AquapolisHouse_CE-SEA-HORSE1_f "
                                        "CE-AquapolisHouse_close-window_f " HOUSE_REST_FRESH,
     House::kHintSeaHorse, "CATCHER_ParquetCU", nullptr, nullptr, nullptr},
    {"the valve on, the window still shut",
     kTableFirstVisit + kClosetOpen + Steps{House::kSeaHorseTakenKey, House::kShellTakenKey, House::kValveUsedKey},
     true, false, false, false, {}, "CATCHER_TableCU CATCHER_HarpoonGunCU CATCHER_ParquetCU CATCHER_WindowCU",
     HOUSE_TABLE_DONE HOUSE_CLOSET_OPEN HOUSE_WINDOW_OPEN
     "CE-AquapolisHouse_floor-desk-01_f CE-AquapolisHouse_close-window_f " HOUSE_REST_FRESH,
     House::kHintTurnValve, "CATCHER_WindowCU", &kWindow, "CATHCER_ROTATE_VALVE",
     "CE-AquapolisHouse-WindowCU_grid-close_f CE-AquapolisHouse-WindowCU_CE-VALVE_f "
     "CE-AquapolisHouse-WindowCU_valve-shadow_f CE-AquapolisHouse-WindowCU_strelka3_lm2"},
    {"back with the trident", kFirstVisit, true, false, false, false, {House::kTrident},
     "CATCHER_TableCU CATCHER_HarpoonGunCU CATCHER_ParquetCU CATHCER_CEAquapolisCenter",
     HOUSE_TABLE_DONE HOUSE_CLOSET_OPEN HOUSE_WINDOW_OPEN "CE-AquapolisHouse_floor-desk-01_f " HOUSE_REST_FRESH,
     House::kHintTrident, "CATCHER_ParquetCU", &kParquet, "CATHCER_USE_TRIDENT CATHCER_USE_COIL",
     "vao_Parquet CE-AquapolisHouse-ParquetCU_trident-patch_f"},
    {"the board raised", kFirstVisit + Steps{House::kTridentUsedKey}, true, false, false, false, {},
     "CATCHER_TableCU CATCHER_HarpoonGunCU CATCHER_ParquetCU CATHCER_CEAquapolisCenter",
     HOUSE_TABLE_DONE HOUSE_CLOSET_OPEN HOUSE_WINDOW_OPEN "CE-AquapolisHouse_floor-desk-02_f " HOUSE_REST_FRESH,
     House::kHintBoard, "CATCHER_ParquetCU", &kParquet, "CATHCER_TAKE_BOARD CATHCER_USE_COIL", "vao_Parquet"},
    {"the board taken, the gun loaded; the centre's statue opened",
     kFirstVisit + Steps{House::kTridentUsedKey, House::kBoardTakenKey, House::kCartridgeUsedKey}, true, false, true,
     true, {}, "CATCHER_TableCU CATCHER_HarpoonGunCU CATCHER_ParquetCU CATHCER_CEAquapolisCenter",
     HOUSE_TABLE_DONE HOUSE_CLOSET_OPEN HOUSE_WINDOW_OPEN
     "CE-AquapolisHouse_CE-CARTRIDGE-CLIP_f CE-AquapolisHouse_harpoon_f CE-AquapolisHouse_fishing-rod_f "
     "CE-AquapolisHouse_CE-CUBE_f",
     House::kHintGun, "CATCHER_HarpoonGunCU", &kGun, "CATHCER_TAKE_CARTRIDGE",
     "CE-AquapolisHouse-HarpoonGunCU_CE-CARTRIDGE-CLIP_f"},
    {"the gun taken, the coil in",
     kFirstVisit + Steps{House::kTridentUsedKey, House::kBoardTakenKey, House::kCartridgeUsedKey, House::kGunTakenKey,
                         House::kCoilUsedKey},
     true, false, false, false, {}, "CATCHER_TableCU CATCHER_ParquetCU CATHCER_CEAquapolisCenter",
     HOUSE_TABLE_DONE HOUSE_CLOSET_OPEN HOUSE_WINDOW_OPEN
     "CE-AquapolisHouse_CE-COIL_f CE-AquapolisHouse_fishing-rod_f CE-AquapolisHouse_staff_f",
     House::kHintRod, "CATCHER_ParquetCU", &kParquet, "", "CE-AquapolisHouse-ParquetCU_CE-COIL_f"},
    {"everything done",
     kFirstVisit + Steps{House::kTridentUsedKey, House::kBoardTakenKey, House::kCartridgeUsedKey, House::kGunTakenKey,
                         House::kCoilUsedKey, House::kRodTakenKey, House::kRivet1Key, House::kRivet2Key,
                         House::kWhistleTakenKey},
     true, false, true, true, {}, "CATHCER_CEAquapolisCenter",
     "CE-AquapolisHouse_book-13_f CE-AquapolisHouse_book-12_f CE-AquapolisHouse_book-11_f " HOUSE_CLOSET_OPEN
         HOUSE_WINDOW_OPEN "CE-AquapolisHouse_CE-CUBE_f",
     kNothingLeft, nullptr, nullptr, nullptr, nullptr},
};

class AquapolisHouseLook : public testsupport::BonusLocationPlay {
protected:
    // Saves the row's state, enters the house and compares. The order counts: the scene and the
    // hint are checked first, while no close-up is open, and the close-up is opened last.
    void ExpectRow(const HouseLookCase& c) {
        // The house's actions are open; the centre's and the rest of the chapter's are done.
        ASSERT_NO_FATAL_FAILURE(ArriveInBonus("house-look", House::kSceneId, c.items, {346, 367}, [&] {
            // The house's own keys are saved under this prefix, while the centre's keys and the
            // ship search's key further down are already complete names. The first-run mark is
            // cleared, so the row is a return to the house and not a first entry.
            Tide::SetProfileBool(std::wstring(L"CE-AquapolisHouse_") + House::kFirstRunKey, false);
            for (const wchar_t* key : c.steps) {
                Tide::SetProfileBool(std::wstring(L"CE-AquapolisHouse_") + key, true);
                // A step and its hint are separate records, so both are set here as they would be
                // in play. The texts are compared, not the pointers. A key without an entry in the
                // table simply marks no hint.
                for (const auto& [step, hint] : kHintOfHouseStep)
                    if (std::wstring(step) == key) MarkHintsDone({hint});
            }
            // The closet's search is recorded as a number under its own key, not as one of the
            // house's steps, and its hint has to be marked done by hand.
            if (c.closetSearch) {
                Tide::SetProfileInt(L"CE-AquapolisHouse-ClosetHO_complete_no_object_name", 1);
                MarkHintsDone({House::kHintSearch});
            }
            // Here the search's hint is left unmarked on purpose of the check further down, which
            // expects it done after arrival.
            if (c.shipSearch) Tide::SetProfileInt(House::kShipSearchCompleteKey, 1);
            // Both centre keys are written in every row, false as well as true, so the row's value
            // holds whatever was there before.
            Tide::SetProfileBool(House::kCentreCubeUsedKey, c.centreCube);
            Tide::SetProfileBool(House::kCentreRodTakenKey, c.centreRod);
        }));
        // An assertion, not an expectation: if another class plays the scene, the checks that
        // follow would say nothing about the house.
        ASSERT_NE(Here<House>(), nullptr) << "the house's own class plays it";
        EXPECT_EQ(testsupport::AnsweringIn(*m_scene, kHouseCatchers), testsupport::Words(c.catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*m_scene, kHousePictures), testsupport::Words(c.shown));
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
        // For the closet's search the set-up marked this hint itself. For the ship search it saved
        // only the completion, so this holds only if the hint gets marked on the way into the
        // house.
        EXPECT_EQ(Done(House::kHintSearch), c.closetSearch || c.shipSearch);
        if (c.hint >= 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        } else {
            ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(House::kSceneId));
        }
        // Rows without a close-up end here, after the scene and the hint have been checked.
        if (c.closeUp == nullptr) return;
        ASSERT_NO_FATAL_FAILURE(Open(c.closeUp->catcher, c.closeUp->id));
        Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
        ASSERT_NE(closeUp, nullptr);
        // A close-up opened on a saved state must come up without a monolog over it.
        EXPECT_EQ(OpenMonolog(), nullptr);
        EXPECT_EQ(testsupport::AnsweringIn(*closeUp, c.closeUp->catchers), testsupport::Words(c.closeUpCatchersOn));
        EXPECT_EQ(testsupport::ShownIn(*closeUp, c.closeUp->pictures), testsupport::Words(c.closeUpShown));
        // The address tells which close-up the row uses. Two rows get this far: the one with the
        // board just raised, and the one with the board taken and the coil in, where the
        // animation's picture no longer shows but its frame must still be the last.
        if (c.closeUp == &kParquet && Saved(House::kTridentUsedKey)) {
            // A raised board shows its animation's last frame at once.
            auto* raise = closeUp->FindVertexAnimObj("vao_Parquet");
            ASSERT_NE(raise, nullptr);
            EXPECT_FALSE(raise->IsPlaying());
            // Frames count from 0, so an animation of 30 frames rests on frame 29.
            EXPECT_EQ(raise->GetFrame(), float(raise->GetFrameCount() - 1));
        }
    }
};

// Each close-up's greeting, which the hardest mode shows as written too.
const std::pair<const HouseCloseUp*, const wchar_t*> kGreetings[] = {
    {&kTable, L"CE_AquapolisHouse_TableCU_OPENED_BB"},     {&kCloset, L"CE_AquapolisHouse_ClosetCU_OPENED_BB"},
    {&kGun, L"CE_AquapolisHouse_HarpoonGunCU_OPENED_BB"}, {&kParquet, L"CE_AquapolisHouse_ParquetCU_OPENED_BB"},
    {&kWindow, L"CE_AquapolisHouse_WindowCU_OPENED_BB"},
};

// Runs the table, then enters the house once more in the hardest mode to compare the lines spoken.
TEST_F(AquapolisHouseLook, EverySavedStepRebuildsTheSameLook) {
    for (const HouseLookCase& c : kHouseCases) {
        SCOPED_TRACE(c.name);
        // The call is not wrapped in an assertion, so a row that breaks off ends only itself and
        // the remaining rows still run. The trace above names the row in the failure.
        ExpectRow(c);
    }

    // In the hardest mode the close-ups still greet with their own lines, while an empty hand on an
    // item's place gets one of the generic remarks.
    ASSERT_NO_FATAL_FAILURE(ArriveInBonus("house-look", House::kSceneId, {}, {346, 367}, [] {
        // The mode is set together with the saved state. No step is saved and no item is given, so
        // all five openers answer and the hand is empty for the click on the closet.
        Tide::SetHardMode(Tide::kHardModeHardcore);
        Tide::SetProfileBool(std::wstring(L"CE-AquapolisHouse_") + House::kFirstRunKey, false);
    }));
    // All five close-ups are opened in one stay in the house, one after another.
    for (const auto& [closeUp, line] : kGreetings) {
        SCOPED_TRACE(closeUp->id);
        ASSERT_NO_FATAL_FAILURE(Open(closeUp->catcher, closeUp->id));
        EXPECT_EQ(MessageKey(), line);
        // The closet stands in for the other places that want an item: it is the only one clicked
        // with an empty hand here.
        if (closeUp == &kCloset) {
            ASSERT_TRUE(m_player->Click("shelf:CATHCER_PUT_KEY")) << m_player->LastError();
            // Only the line that must not appear is named. Which of the generic remarks comes
            // instead is left open.
            EXPECT_NE(MessageKey(), L"CE_AquapolisHouse_NEED_USE_KEY_BB");
        }
        // The close-up has to be closed before the next round, whose opener lies in the scene
        // behind it.
        ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    }
}

} // namespace houselook
