// Vasco's room entered at every saved step of its places, on the real scene of the sample tree, in
// the bonus chapter's save slot: the eagle (fed, its movie over), the drawer (one photo, both photos
// and the drawer open, the batteries and the sheet taken), the perch (wrench, tape), the trophies
// (rope cut, coil taken before or after the money shell) and the safe at each of its states. The
// look (which catchers answer, which pictures show, the open close-up's catchers and pictures) and
// the hint button's answer are rebuilt from the saved steps alone.
#include "content/bonus/CE_VascoRoom.h"

#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "scenes/CloseUpLoaderBase.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SceneLook.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using CeRoom = Tide::CE_VascoRoom;

// All eight are asked of the scene in every row, so a row also checks the names it leaves out.
// CATCHER_EAGLE, CATCHER_DRAWER_BLOCK and CATCHER_EAGLE_CU are the three that go when the eagle is
// gone and the perch is empty.
const std::vector<std::string> kCeRoomCatchers = {
    "CATCHER_MG",       "CATCHER_BACK",        "CATCHER_EAGLE",     "CATCHER_DRAWER_BLOCK",
    "CATCHER_EAGLE_CU", "CATCHER_TROPHIES_CU", "CATCHER_DRAWER_CU", "CATCHER_ROPE"};
// CROW_VAO is looked up like the pictures though it is the one name without their prefix. It is
// expected in every row that does not start from kCeEagleGone.
const std::vector<std::string> kCeRoomPictures = {"CE-Vascos-Room_mg-patch-up_f",
                                                  "CE-Vascos-Room_mg-patch-down_f",
                                                  "CE-Vascos-Room_full-mg_f",
                                                  "CE-Vascos-Room_crown-part_f",
                                                  "CE-Vascos-Room_lever_f",
                                                  "CE-Vascos-Room_photo1_f",
                                                  "CE-Vascos-Room_photo2_f",
                                                  "CE-Vascos-Room_chestcu_f",
                                                  "CE-Vascos-Room_wrench_f",
                                                  "CE-Vascos-Room_coil_f",
                                                  "CROW_VAO"};
// Catchers of the drawer, the perch and the trophies together, all asked of the one close-up that
// is open. The rows thus also check that CATCHER_PHOTOS gives way to CATCHER_D_PHOTO and
// CATCHER_V_PHOTO once the drawer is open.
const std::vector<std::string> kCeRoomCloseUpCatchers = {
    "CATCHER_PHOTOS", "CATCHER_D_PHOTO", "CATCHER_V_PHOTO", "CATCHER_PAPERS_CU", "CATCHER_BATTERY",
    "CATCHER_LIST",   "CATCHER_WRENCH",  "CATCHER_TYPE",    "CATCHER_RAZOR",     "CATCHER_COIL"};
// A photo has two pictures: position1 while the drawer is shut and position2 once it is open.
// Velkor's position1 is expected in no row, because the rows that have his photo in also have the
// drawer open; listing it here checks that it stays hidden.
const std::vector<std::string> kCeRoomCloseUpPictures = {
    "CH1-VascoRoom-DrawerCU_CE-DOLORES-PHOTO-position1_f",
    "CH1-VascoRoom-DrawerCU_CE-DOLORES-PHOTO-position2_f",
    "CH1-VascoRoom-DrawerCU_CE-VELKOR-PHOTO-position1_f",
    "CH1-VascoRoom-DrawerCU_CE-VELKOR-PHOTO-position2_f",
    "CH1-VascoRoom-DrawerCU_drawer_f",
    "CH1-VascoRoom-DrawerCU_CE-RADIO-BATTERIES_f",
    "CH1-VascoRoom-DrawerCU_papers_f",
    "CE-VascoRoom-DrawerCU_CE-PAPER-BLANK_f",
    "CE-VascoRoom-EagleCU_CE-WRENCH_f",
    "CE-VascoRoom-EagleCU_CE-PRINTING-TAPE_f",
    "CE-VascoRoom-TrophiesCU_rope_f",
    "CE-VascoRoom-TrophiesCU_left-rope_f",
    "CE-VascoRoom-TrophiesCU_CE-COIL_f"};

// The hint action each saved step marks done when it is played.
const std::pair<const wchar_t*, int> kHintOfCeRoomStep[] = {
    {CeRoom::kSalmonKey, CeRoom::kHintSalmon},
    {CeRoom::kWrenchKey, CeRoom::kHintWrench},
    {CeRoom::kDoloresPhotoKey, CeRoom::kHintDoloresPhoto},
    {CeRoom::kVelkorPhotoKey, CeRoom::kHintVelkorPhoto},
    {CeRoom::kBatteryKey, CeRoom::kHintBatteries},
    {CeRoom::kRazorKey, CeRoom::kHintRazor},
    {CeRoom::kCoilKey, CeRoom::kHintCoil},
    {CeRoom::kSheetKey, CeRoom::kHintSheet},
    {CeRoom::kTapeKey, CeRoom::kHintTape},
};

// Any negative number would do, since ExpectRow asks for the hint from 0 upwards. Rows that use it
// leave hintNode null.
constexpr int kCeRoomHintNotAsked = -2;

using CeRoomInts = std::vector<std::pair<const wchar_t*, int>>;
using CeRoomFlags = std::vector<const wchar_t*>;

struct CeRoomLookCase {
    const char* name;
    // Each key is only a tail; ExpectRow puts CE-VascoRoom_ in front and stores the number.
    // kVideoPlayedKey and kDrawerKey have no entry in kHintOfCeRoomStep, so saving them marks no
    // hint.
    CeRoomInts steps;      // scene ints of the room
    // These get the same prefix but mark no hint. The trophies' shell is one of them: adding
    // kTrophiesShellKey to a taken coil is what silences CATCHER_TROPHIES_CU.
    CeRoomFlags flags;     // scene bools of the room set true (one-time fades played, shells taken)
    // Full names, stored without the room's prefix: CE-VascoRoom-SafeMG_GAME_STATE has a hyphen
    // where the room's own names have an underscore. The names in safeFlags are whole too.
    CeRoomInts safe;       // the safe's profile values (its state)
    CeRoomFlags safeFlags; // the safe's profile flags set true
    // What is carried has a part in which hint is due: with the wrench and tape taken and the
    // razor carried, kHintRazor is expected at the trophies.
    std::vector<std::wstring> items;
    const char* catchersOn;
    const char* shown;
    int hint;
    // The scene node the hint must lead to. When the step lies in a close-up it is the catcher of
    // that close-up, as CATCHER_DRAWER_CU is for kHintBatteries.
    const char* hintNode;
    const char* opener; // the room's catcher of the close-up looked into; null: none is opened
    const char* closeUp;
    // An empty string is compared as strictly as a filled one when a close-up is open: none of the
    // names in kCeRoomCloseUpCatchers may answer. The trophies with the coil taken are such a
    // case, as that list has no name for the shell.
    const char* closeUpCatchersOn;
    const char* closeUpShown;
};

// Steps a player has made by the time the drawer opens: the eagle fed and gone, and the perch's
// wrench and tape taken (the hint offers the perch first while anything lies there).
const CeRoomInts kCeEagleGone = {
    {CeRoom::kSalmonKey, 1}, {CeRoom::kVideoPlayedKey, 1}, {CeRoom::kWrenchKey, 1}, {CeRoom::kTapeKey, 1}};
// One fade flag each for the crow, the wrench and the tape, the three things gone by the end of
// kCeEagleGone. Steps and fades are saved as separate values, so a row built on those steps takes
// this list as well to describe a room where these fades are over.
const CeRoomFlags kCeEagleGoneFaded = {CeRoom::kCrowFaded, CeRoom::kWrenchFaded, CeRoom::kTapeFaded};

// base comes in by value, so the shared list stays as it was and each row gets its own copy. The
// extra entries go to the end and nothing is merged: the four steps of kCeEagleGone with one photo
// give five, which ExpectRow writes in that order.
CeRoomInts CeRoomWith(CeRoomInts base, const CeRoomInts& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}
// The type of the first argument picks the overload, as the braced list passed second has no type
// of its own.
CeRoomFlags CeRoomWith(CeRoomFlags base, const CeRoomFlags& more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
}

// The same eight names as kCeRoomCatchers, for rows in which the eagle is still there and
// something is left both on the perch and among the trophies.
constexpr const char* kCeAllRoomCatchers =
    "CATCHER_MG CATCHER_BACK CATCHER_EAGLE CATCHER_DRAWER_BLOCK CATCHER_EAGLE_CU CATCHER_TROPHIES_CU "
    "CATCHER_DRAWER_CU CATCHER_ROPE";
// Three fewer. CATCHER_EAGLE and CATCHER_DRAWER_BLOCK go with the eagle, while CATCHER_EAGLE_CU
// goes with the wrench and tape: the row that takes those two with the eagle still there loses
// CATCHER_EAGLE_CU alone.
constexpr const char* kCeRoomCatchersEagleGone =
    "CATCHER_MG CATCHER_BACK CATCHER_TROPHIES_CU CATCHER_DRAWER_CU CATCHER_ROPE";
// Must stay below kCeEagleGone, because these objects are built from top to bottom and this one
// copies it at start-up. Seven steps result; kDrawerKey is saved beside the two photos, since the
// open drawer is a value of its own.
const CeRoomInts kCeBothPhotos = CeRoomWith(
    kCeEagleGone, {{CeRoom::kDoloresPhotoKey, 1}, {CeRoom::kVelkorPhotoKey, 1}, {CeRoom::kDrawerKey, 1}});
const CeRoomFlags kCeBothPhotosFaded = CeRoomWith(
    kCeEagleGoneFaded, {CeRoom::kDoloresPhotoFaded, CeRoom::kVelkorPhotoFaded, CeRoom::kDrawerFaded});

// In the safe rows, state 0 with the open flag hides the patch, the crown piece and the lever;
// without the flag the pictures are those of the room on arrival. State 4 shows mg-patch-up and
// full-mg, and each taken flag hides just its own piece. State 1 hides both pieces without either
// flag and silences CATCHER_MG.
const CeRoomLookCase kCeRoomCases[] = {
    {"arrived with the salmon",
     {},
     {},
     {},
     {},
     {CeRoom::kSalmon},
     kCeAllRoomCatchers,
     "CE-Vascos-Room_mg-patch-down_f CE-Vascos-Room_crown-part_f CE-Vascos-Room_lever_f "
     "CE-Vascos-Room_wrench_f CE-Vascos-Room_coil_f CROW_VAO",
     CeRoom::kHintSalmon,
     "CATCHER_EAGLE",
     "CATCHER_TROPHIES_CU",
     CeRoom::kTrophiesCloseUp,
     // The coil's catcher answers, but the rope's lies over it until the rope is cut.
     "CATCHER_RAZOR CATCHER_COIL",
     "CE-VascoRoom-TrophiesCU_rope_f"},
    {"eagle fed, its movie over",
     kCeEagleGone,
     kCeEagleGoneFaded,
     {},
     {},
     {CeRoom::kDoloresPhoto},
     kCeRoomCatchersEagleGone,
     "CE-Vascos-Room_mg-patch-down_f CE-Vascos-Room_crown-part_f CE-Vascos-Room_lever_f "
     "CE-Vascos-Room_coil_f",
     CeRoom::kHintDoloresPhoto,
     "CATCHER_DRAWER_CU",
     "CATCHER_DRAWER_CU",
     CeRoom::kDrawerCloseUp,
     "CATCHER_PHOTOS",
     ""},
    {"Dolores' photo in",
     CeRoomWith(kCeEagleGone, {{CeRoom::kDoloresPhotoKey, 1}}),
     CeRoomWith(kCeEagleGoneFaded, {CeRoom::kDoloresPhotoFaded}),
     {},
     {},
     {CeRoom::kVelkorPhoto},
     kCeRoomCatchersEagleGone,
     "CE-Vascos-Room_mg-patch-down_f CE-Vascos-Room_crown-part_f CE-Vascos-Room_lever_f "
     "CE-Vascos-Room_coil_f CE-Vascos-Room_photo1_f",
     CeRoom::kHintVelkorPhoto,
     "CATCHER_DRAWER_CU",
     "CATCHER_DRAWER_CU",
     CeRoom::kDrawerCloseUp,
     "CATCHER_PHOTOS",
     "CH1-VascoRoom-DrawerCU_CE-DOLORES-PHOTO-position1_f"},
    {"both photos in, the drawer open",
     kCeBothPhotos,
     kCeBothPhotosFaded,
     {},
     {},
     {},
     kCeRoomCatchersEagleGone,
     "CE-Vascos-Room_mg-patch-down_f CE-Vascos-Room_crown-part_f CE-Vascos-Room_lever_f "
     "CE-Vascos-Room_coil_f CE-Vascos-Room_photo1_f CE-Vascos-Room_photo2_f "
     "CE-Vascos-Room_chestcu_f",
     CeRoom::kHintBatteries,
     "CATCHER_DRAWER_CU",
     "CATCHER_DRAWER_CU",
     CeRoom::kDrawerCloseUp,
     "CATCHER_D_PHOTO CATCHER_V_PHOTO CATCHER_PAPERS_CU CATCHER_BATTERY",
     "CH1-VascoRoom-DrawerCU_CE-DOLORES-PHOTO-position2_f CH1-VascoRoom-DrawerCU_CE-VELKOR-PHOTO-position2_f "
     "CH1-VascoRoom-DrawerCU_drawer_f CH1-VascoRoom-DrawerCU_CE-RADIO-BATTERIES_f "
     "CH1-VascoRoom-DrawerCU_papers_f CE-VascoRoom-DrawerCU_CE-PAPER-BLANK_f"},
    {"batteries taken",
     CeRoomWith(kCeBothPhotos, {{CeRoom::kBatteryKey, 1}}),
     CeRoomWith(kCeBothPhotosFaded, {CeRoom::kBatteryFaded}),
     {},
     {},
     {},
     kCeRoomCatchersEagleGone,
     "CE-Vascos-Room_mg-patch-down_f CE-Vascos-Room_crown-part_f CE-Vascos-Room_lever_f "
     "CE-Vascos-Room_coil_f CE-Vascos-Room_photo1_f CE-Vascos-Room_photo2_f "
     "CE-Vascos-Room_chestcu_f",
     CeRoom::kHintSheet,
     "CATCHER_DRAWER_CU",
     "CATCHER_DRAWER_CU",
     CeRoom::kDrawerCloseUp,
     "CATCHER_D_PHOTO CATCHER_V_PHOTO CATCHER_PAPERS_CU CATCHER_LIST",
     "CH1-VascoRoom-DrawerCU_CE-DOLORES-PHOTO-position2_f CH1-VascoRoom-DrawerCU_CE-VELKOR-PHOTO-position2_f "
     "CH1-VascoRoom-DrawerCU_drawer_f CH1-VascoRoom-DrawerCU_papers_f "
     "CE-VascoRoom-DrawerCU_CE-PAPER-BLANK_f"},
    // Nothing of the drawer is left to do; the perch is next.
    {"sheet taken",
     CeRoomWith(kCeBothPhotos, {{CeRoom::kBatteryKey, 1}, {CeRoom::kSheetKey, 1}}),
     CeRoomWith(kCeBothPhotosFaded, {CeRoom::kBatteryFaded, CeRoom::kSheetFaded}),
     {},
     {},
     {CeRoom::kRazor},
     kCeRoomCatchersEagleGone,
     "CE-Vascos-Room_mg-patch-down_f CE-Vascos-Room_crown-part_f CE-Vascos-Room_lever_f "
     "CE-Vascos-Room_coil_f CE-Vascos-Room_photo1_f CE-Vascos-Room_photo2_f "
     "CE-Vascos-Room_chestcu_f",
     CeRoom::kHintRazor,
     "CATCHER_TROPHIES_CU",
     "CATCHER_DRAWER_CU",
     CeRoom::kDrawerCloseUp,
     "CATCHER_D_PHOTO CATCHER_V_PHOTO CATCHER_PAPERS_CU",
     "CH1-VascoRoom-DrawerCU_CE-DOLORES-PHOTO-position2_f CH1-VascoRoom-DrawerCU_CE-VELKOR-PHOTO-position2_f "
     "CH1-VascoRoom-DrawerCU_drawer_f CH1-VascoRoom-DrawerCU_papers_f"},
    {"wrench taken",
     {{CeRoom::kWrenchKey, 1}},
     {CeRoom::kWrenchFaded},
     {},
     {},
     {},
     kCeAllRoomCatchers,
     "CE-Vascos-Room_mg-patch-down_f CE-Vascos-Room_crown-part_f CE-Vascos-Room_lever_f "
     "CE-Vascos-Room_coil_f CROW_VAO",
     CeRoom::kHintTape,
     "CATCHER_EAGLE_CU",
     "CATCHER_EAGLE_CU",
     CeRoom::kEagleCloseUp,
     "CATCHER_TYPE",
     "CE-VascoRoom-EagleCU_CE-PRINTING-TAPE_f"},
    {"tape taken",
     {{CeRoom::kTapeKey, 1}},
     {CeRoom::kTapeFaded},
     {},
     {},
     {},
     kCeAllRoomCatchers,
     "CE-Vascos-Room_mg-patch-down_f CE-Vascos-Room_crown-part_f CE-Vascos-Room_lever_f "
     "CE-Vascos-Room_wrench_f CE-Vascos-Room_coil_f CROW_VAO",
     CeRoom::kHintWrench,
     "CATCHER_EAGLE_CU",
     "CATCHER_EAGLE_CU",
     CeRoom::kEagleCloseUp,
     "CATCHER_WRENCH",
     "CE-VascoRoom-EagleCU_CE-WRENCH_f"},
    {"wrench and tape taken",
     {{CeRoom::kWrenchKey, 1}, {CeRoom::kTapeKey, 1}},
     {CeRoom::kWrenchFaded, CeRoom::kTapeFaded},
     {},
     {},
     {CeRoom::kRazor},
     "CATCHER_MG CATCHER_BACK CATCHER_EAGLE CATCHER_DRAWER_BLOCK CATCHER_TROPHIES_CU CATCHER_DRAWER_CU "
     "CATCHER_ROPE",
     "CE-Vascos-Room_mg-patch-down_f CE-Vascos-Room_crown-part_f CE-Vascos-Room_lever_f "
     "CE-Vascos-Room_coil_f CROW_VAO",
     CeRoom::kHintRazor,
     "CATCHER_TROPHIES_CU",
     nullptr,
     nullptr,
     "",
     ""},
    {"rope cut, the perch emptied",
     {{CeRoom::kRazorKey, 1}, {CeRoom::kWrenchKey, 1}, {CeRoom::kTapeKey, 1}},
     {CeRoom::kCoilFaded, CeRoom::kWrenchFaded, CeRoom::kTapeFaded},
     {},
     {},
     {},
     "CATCHER_MG CATCHER_BACK CATCHER_EAGLE CATCHER_DRAWER_BLOCK CATCHER_TROPHIES_CU CATCHER_DRAWER_CU "
     "CATCHER_ROPE",
     "CE-Vascos-Room_mg-patch-down_f CE-Vascos-Room_crown-part_f CE-Vascos-Room_lever_f "
     "CE-Vascos-Room_coil_f CROW_VAO",
     CeRoom::kHintCoil,
     "CATCHER_TROPHIES_CU",
     "CATCHER_TROPHIES_CU",
     CeRoom::kTrophiesCloseUp,
     "CATCHER_COIL",
     "CE-VascoRoom-TrophiesCU_left-rope_f CE-VascoRoom-TrophiesCU_CE-COIL_f"},
    // The coil taken before the money shell: the close-up still answers for the shell.
    {"coil taken, the shell still there",
     {{CeRoom::kRazorKey, 1}, {CeRoom::kCoilKey, 1}},
     {CeRoom::kCoilFaded},
     {},
     {},
     {},
     kCeAllRoomCatchers,
     "CE-Vascos-Room_mg-patch-down_f CE-Vascos-Room_crown-part_f CE-Vascos-Room_lever_f "
     "CE-Vascos-Room_wrench_f CROW_VAO",
     kCeRoomHintNotAsked,
     nullptr,
     "CATCHER_TROPHIES_CU",
     CeRoom::kTrophiesCloseUp,
     "",
     "CE-VascoRoom-TrophiesCU_left-rope_f"},
    {"coil and shell taken",
     {{CeRoom::kRazorKey, 1}, {CeRoom::kCoilKey, 1}},
     {CeRoom::kCoilFaded, CeRoom::kTrophiesShellKey},
     {},
     {},
     {},
     "CATCHER_MG CATCHER_BACK CATCHER_EAGLE CATCHER_DRAWER_BLOCK CATCHER_EAGLE_CU CATCHER_DRAWER_CU "
     "CATCHER_ROPE",
     "CE-Vascos-Room_mg-patch-down_f CE-Vascos-Room_crown-part_f CE-Vascos-Room_lever_f "
     "CE-Vascos-Room_wrench_f CROW_VAO",
     kCeRoomHintNotAsked,
     nullptr,
     nullptr,
     nullptr,
     "",
     ""},
    // The safe's picture follows its game's state.
    {"safe in play, its code lock open",
     {},
     {},
     {{L"CE-VascoRoom-SafeMG_GAME_STATE", 0}},
     {L"CE_VASCOROOM_SAFEMG_OPEN_SAFE"},
     {},
     kCeAllRoomCatchers,
     "CE-Vascos-Room_wrench_f CE-Vascos-Room_coil_f CROW_VAO",
     kCeRoomHintNotAsked,
     nullptr,
     nullptr,
     nullptr,
     "",
     ""},
    {"safe in play, its code lock shut",
     {},
     {},
     {{L"CE-VascoRoom-SafeMG_GAME_STATE", 0}},
     {},
     {},
     kCeAllRoomCatchers,
     "CE-Vascos-Room_mg-patch-down_f CE-Vascos-Room_crown-part_f CE-Vascos-Room_lever_f "
     "CE-Vascos-Room_wrench_f CE-Vascos-Room_coil_f CROW_VAO",
     kCeRoomHintNotAsked,
     nullptr,
     nullptr,
     nullptr,
     "",
     ""},
    {"safe solved, nothing taken",
     {},
     {},
     {{L"CE-VascoRoom-SafeMG_GAME_STATE", 4}},
     {},
     {},
     kCeAllRoomCatchers,
     "CE-Vascos-Room_mg-patch-up_f CE-Vascos-Room_full-mg_f CE-Vascos-Room_crown-part_f "
     "CE-Vascos-Room_lever_f "
     "CE-Vascos-Room_wrench_f CE-Vascos-Room_coil_f CROW_VAO",
     kCeRoomHintNotAsked,
     nullptr,
     nullptr,
     nullptr,
     "",
     ""},
    {"safe solved, the lever taken",
     {},
     {},
     {{L"CE-VascoRoom-SafeMG_GAME_STATE", 4}},
     {L"isTakeCeLever"},
     {},
     kCeAllRoomCatchers,
     "CE-Vascos-Room_mg-patch-up_f CE-Vascos-Room_full-mg_f CE-Vascos-Room_crown-part_f "
     "CE-Vascos-Room_wrench_f "
     "CE-Vascos-Room_coil_f CROW_VAO",
     kCeRoomHintNotAsked,
     nullptr,
     nullptr,
     nullptr,
     "",
     ""},
    {"safe solved, the crown piece taken",
     {},
     {},
     {{L"CE-VascoRoom-SafeMG_GAME_STATE", 4}},
     {L"isTakeCePieceOfCrown2"},
     {},
     kCeAllRoomCatchers,
     "CE-Vascos-Room_mg-patch-up_f CE-Vascos-Room_full-mg_f CE-Vascos-Room_lever_f CE-Vascos-Room_wrench_f "
     "CE-Vascos-Room_coil_f CROW_VAO",
     kCeRoomHintNotAsked,
     nullptr,
     nullptr,
     nullptr,
     "",
     ""},
    {"safe solved, both taken",
     {},
     {},
     {{L"CE-VascoRoom-SafeMG_GAME_STATE", 4}},
     {L"isTakeCeLever", L"isTakeCePieceOfCrown2"},
     {},
     kCeAllRoomCatchers,
     "CE-Vascos-Room_mg-patch-up_f CE-Vascos-Room_full-mg_f CE-Vascos-Room_wrench_f CE-Vascos-Room_coil_f "
     "CROW_VAO",
     kCeRoomHintNotAsked,
     nullptr,
     nullptr,
     nullptr,
     "",
     ""},
    {"safe finished",
     {},
     {},
     {{L"CE-VascoRoom-SafeMG_GAME_STATE", 1}},
     {},
     {},
     "CATCHER_BACK CATCHER_EAGLE CATCHER_DRAWER_BLOCK CATCHER_EAGLE_CU CATCHER_TROPHIES_CU CATCHER_DRAWER_CU "
     "CATCHER_ROPE",
     "CE-Vascos-Room_mg-patch-up_f CE-Vascos-Room_full-mg_f CE-Vascos-Room_wrench_f CE-Vascos-Room_coil_f "
     "CROW_VAO",
     kCeRoomHintNotAsked,
     nullptr,
     nullptr,
     nullptr,
     "",
     ""},
};

class BonusVascoRoomLook : public testsupport::LocationRevisit {
protected:
    void ExpectRow(const CeRoomLookCase& c) {
        // ASSERT_NO_FATAL_FAILURE is needed because a fatal failure inside Revisit returns only
        // from Revisit; without it the checks below would go on with a scene that may not have
        // been entered.
        ASSERT_NO_FATAL_FAILURE(Revisit(
            "vasco-room-look", CeRoom::kSceneId, c.items, {CeRoom::kHintSalmon, CeRoom::kHintTape}, [&] {
                Tide::SetSaveSlot(1);
                for (const auto& [key, value] : c.steps) {
                    Tide::SetProfileInt(std::wstring(L"CE-VascoRoom_") + key, value);
                    // Marks the hint of a step already made, comparing the text of the keys and
                    // not their addresses. In the row with the wrench taken this marks
                    // kHintWrench, and kHintTape is then the expected answer.
                    for (const auto& [step, hint] : kHintOfCeRoomStep)
                        if (std::wstring(step) == key) MarkHintsDone({hint});
                }
                for (const wchar_t* key : c.flags)
                    Tide::SetProfileBool(std::wstring(L"CE-VascoRoom_") + key, true);
                // No prefix here: the safe's names are already whole, and a prefix would store the
                // state under a name other than the one the row gives.
                for (const auto& [key, value] : c.safe)
                    Tide::SetProfileInt(key, value);
                for (const wchar_t* key : c.safeFlags)
                    Tide::SetProfileBool(key, true);
            }));
        ASSERT_NE(Here<CeRoom>(), nullptr) << "the room's own class plays it";
        // Both sides are sets, so the order of names in a row doesn't matter, but one extra or
        // missing name fails the comparison.
        EXPECT_EQ(testsupport::AnsweringIn(*m_scene, kCeRoomCatchers), testsupport::Words(c.catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*m_scene, kCeRoomPictures), testsupport::Words(c.shown));
        if (c.hint >= 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        }
        if (c.opener == nullptr) return;
        // Opened only after the room's own look and hint have been compared, so opening can't
        // disturb those results.
        ASSERT_NO_FATAL_FAILURE(Open(c.opener, c.closeUp));
        Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
        ASSERT_NE(closeUp, nullptr);
        EXPECT_EQ(testsupport::AnsweringIn(*closeUp, kCeRoomCloseUpCatchers),
                  testsupport::Words(c.closeUpCatchersOn));
        // Hidden pictures count as well: with the batteries taken, the drawer must no longer show
        // CE-RADIO-BATTERIES_f but must still show the blank paper.
        EXPECT_EQ(testsupport::ShownIn(*closeUp, kCeRoomCloseUpPictures), testsupport::Words(c.closeUpShown));
    }
};

TEST_F(BonusVascoRoomLook, EverySavedStepRebuildsTheSameLook) {
    for (const CeRoomLookCase& c : kCeRoomCases) {
        SCOPED_TRACE(c.name);
        // An ASSERT in ExpectRow returns to this loop and the next row is still tried, so one
        // failing state doesn't hide the others.
        ExpectRow(c);
    }
}

} // namespace
