// The ancestors' hall entered at every saved step, on the real scene of the sample tree: the lens
// filled, the storage's lever turned, the memory card and the pearl taken (either first), the table's
// search ended, the decoder laid on the scrolls, the column's code pressed half-way (the attempt kept
// in the save), the column opened and its source cap taken. The look (which catchers answer, which
// pictures show, the close-ups as they open, the column's chips that can still be pressed) and the
// hint button's answer are rebuilt from the saved steps alone, and every entry says that the player
// is in the third chapter.
#include "content/chapter3/CH3_AncestorsHall.h"

#include "core/NamedValueStore.h"
#include "content/chapter3/CH3_AncestorsHallChip.h"
#include "hud/InventoryItemKeys.h"
#include "scenes/CloseUpLoaderBase.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SceneLook.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

using Tide::CH3_AncestorsHall;

namespace {

using Hall = CH3_AncestorsHall;

// Each row's answering catchers are looked up among these names alone, so a catcher added to the
// hall is not checked by the table until it is listed here.
const std::vector<std::string> kHallCatchers = {"WATER_CU", "SCROLLS_CU", "COLUMN_CU", "MEMORY_STORAGE_CU",
                                                "CH3_ANCESTORS_HALL_HO"};
// The full set a row's pictures are checked against. Over the rows, lhandle, patchsphere and
// patchsphere1 come with the turned lever, patchsphere1 goes once card and pearl are both taken,
// decoder comes when it is laid, zapcolumn goes when the column opens and kolpak when the cap is
// taken.
const std::vector<std::string> kHallPictures = {
    "CH3-Ancestors-hall_decoder_f", "CH3-Ancestors-hall_zapcolumn_f",   "CH3-Ancestors-hall_kolpak_f",
    "CH3-Ancestors-hall_lhandle_f", "CH3-Ancestors-hall_patchsphere_f", "CH3-Ancestors-hall_patchsphere1_f"};

// The hint action each saved step marks done when it is played.
const std::pair<const wchar_t*, int> kHintOfHallStep[] = {
    {Hall::kLensKey, Hall::kHintLens},      {Hall::kLeverKey, Hall::kHintPlate},
    {Hall::kCardTakenKey, Hall::kHintCard}, {Hall::kDecoderKey, Hall::kHintDecoder},
    {Hall::kWinKey, Hall::kHintColumn},     {Hall::kCapTakenKey, Hall::kHintCap},
};

// Below zero so that it cannot pass for a hint id: ExpectRow asks for a hint when the value is 0
// or more, for "nothing left" on exactly this value, and checks no hint on other negative values.
constexpr int kHallNothingLeft = -2;

// Attempts count chips from 0 while the scene's nodes count from 1: chip 0 is the node ending in
// 1_f, chip 7 the one ending in 8_f. Keep the two apart when reading the tables below.
std::string HallChipName(int number) {
    return std::string(Hall::kChipNode) + std::to_string(number + 1) + "_f";
}

// Filled by a lambda called on the spot, so the list can be const. PressableChips walks it for
// every column look.
const std::vector<std::string> kEveryChip = [] {
    std::vector<std::string> chips;
    for (int number = 0; number < 8; ++number)
        chips.push_back(HallChipName(number));
    return chips;
}();

// A close-up as it opens: the catcher that opens it, its catchers and pictures, those that answer
// and show, the line it greets the player with, and (the column) the chips still to be pressed and the
// attempt it goes on with.
struct HallCloseUpLook {
    const char* catcher;
    const char* closeUp;
    std::vector<std::string> catchers;
    std::vector<std::string> pictures;
    // Names parted by spaces; an empty string expects that none answers. The same form serves the
    // pictures and chips.
    const char* catchersOn;
    const char* shown;
    const wchar_t* line; // null: none is asked for
    // Null and an empty string differ: null ends the checks before the chips, while an empty
    // string demands that no chip can be pressed, as on the opened column.
    const char* chipsOn; // null: not the column
    // Compared with GetClicks only when chipsOn is set, so the looks of the other close-ups leave
    // it empty.
    std::vector<int> attempt;
};

// The flaps show only before the lever is turned and lever_rotate only after it; the card shows in
// both states until it is taken.
const std::vector<std::string> kStoragePictures = {"CH3-Ancestors-hall-CU-Memory-storage_flap1-1_f",
                                                   "CH3-Ancestors-hall-CU-Memory-storage_flap1-2_f",
                                                   "CH3-Ancestors-hall-CU-Memory-storage_flap1-3_f",
                                                   "CH3-Ancestors-hall-CU-Memory-storage_flap2-1_f",
                                                   "CH3-Ancestors-hall-CU-Memory-storage_flap2-2_f",
                                                   "CH3-Ancestors-hall-CU-Memory-storage_flap2-3_f",
                                                   "inv_MEMORY-CARD_o",
                                                   "lever_rotate"};
// One catcher answers at a time: the first until the lever is turned, the second until the card is
// taken, then neither. The pearl changes nothing here.
const std::vector<std::string> kStorageCatchers = {"CATHCER_USE_CRUTILKU", "CATHCER_TAKE_MEMORU"};
// All are expected hidden in the one scrolls look there is. Once the decoder is laid the hall's
// SCROLLS_CU no longer answers, so no row opens this close-up with them showing.
const std::vector<std::string> kScrollsPictures = {
    "CH3-Ancestors-hall-CU-scrolls_decoder1_f", "CH3-Ancestors-hall-CU-scrolls_decoder2_f",
    "CH3-Ancestors-hall-CU-scrolls_decoder3_f", "CH3-Ancestors-hall-CU-scrolls_decoder4_f",
    "CH3-Ancestors-hall-CU-scrolls_light1_f",   "CH3-Ancestors-hall-CU-scrolls_light2_f",
    "CH3-Ancestors-hall-CU-scrolls_light3_f",   "CH3-Ancestors-hall-CU-scrolls_light4_f"};
// The first answers while the decoder is not laid, the second once the column is open. Between the
// two, while the code is being pressed, neither does.
const std::vector<std::string> kColumnCatchers = {"CATHCER_BBT", "CATHCER_TAKE_SOURCE"};
const std::vector<std::string> kColumnPictures = {"CH3-Ancestors-hall-CU-column_closed_f"};

// Everything in kStoragePictures but lever_rotate: six flaps and the card.
const char* const kFlapsShut =
    "CH3-Ancestors-hall-CU-Memory-storage_flap1-1_f CH3-Ancestors-hall-CU-Memory-storage_flap1-2_f "
    "CH3-Ancestors-hall-CU-Memory-storage_flap1-3_f CH3-Ancestors-hall-CU-Memory-storage_flap2-1_f "
    "CH3-Ancestors-hall-CU-Memory-storage_flap2-2_f CH3-Ancestors-hall-CU-Memory-storage_flap2-3_f "
    "inv_MEMORY-CARD_o";
// Spelled out rather than built from kEveryChip, so a wrong name made by HallChipName shows up as
// a mismatch.
const char* const kAllChips =
    "CH3-Ancestors-hall-CU-column_symbol-1_f CH3-Ancestors-hall-CU-column_symbol-2_f "
    "CH3-Ancestors-hall-CU-column_symbol-3_f CH3-Ancestors-hall-CU-column_symbol-4_f "
    "CH3-Ancestors-hall-CU-column_symbol-5_f CH3-Ancestors-hall-CU-column_symbol-6_f "
    "CH3-Ancestors-hall-CU-column_symbol-7_f CH3-Ancestors-hall-CU-column_symbol-8_f";

const HallCloseUpLook kWaterFirst = {"WATER_CU",
                                     Hall::kWaterCloseUp,
                                     {"CATHCER_LINZ"},
                                     {},
                                     "CATHCER_LINZ",
                                     "",
                                     L"BB_CH3_ANCESTORS_HALL_OPEN_CU_WATER",
                                     nullptr,
                                     {}};
// The looks copy the lists above them, so those lists must stay defined first: objects of one
// source file that are built at run time are built in the order they are written.
const HallCloseUpLook kStorageShut = {"MEMORY_STORAGE_CU",
                                      Hall::kStorageCloseUp,
                                      kStorageCatchers,
                                      kStoragePictures,
                                      "CATHCER_USE_CRUTILKU",
                                      kFlapsShut,
                                      L"BB_CH3_ANCESTORS_HALL_OPEN_CU_STORAGE",
                                      nullptr,
                                      {}};
// Serves two rows, the lever just turned and the pearl taken first, because the card alone decides
// this look.
const HallCloseUpLook kStorageOpen = {"MEMORY_STORAGE_CU",
                                      Hall::kStorageCloseUp,
                                      kStorageCatchers,
                                      kStoragePictures,
                                      "CATHCER_TAKE_MEMORU",
                                      "inv_MEMORY-CARD_o lever_rotate",
                                      L"BB_CH3_ANCESTORS_HALL_OPEN_CU_STORAGE",
                                      nullptr,
                                      {}};
// Reached with the card gone and the pearl left, which is why the hall still lets the storage
// open. The null line means the message is not looked at, not that silence is demanded.
const HallCloseUpLook kStorageEmptied = {"MEMORY_STORAGE_CU",
                                         Hall::kStorageCloseUp,
                                         kStorageCatchers,
                                         kStoragePictures,
                                         "",
                                         "lever_rotate",
                                         nullptr,
                                         nullptr,
                                         {}};
// All eight chips are already drawn and take the mouse before the decoder is laid. This look
// differs from the unlocked one only in the answering CATHCER_BBT and the greeting line.
const HallCloseUpLook kColumnLocked = {"COLUMN_CU",
                                       Hall::kColumnCloseUp,
                                       kColumnCatchers,
                                       kColumnPictures,
                                       "CATHCER_BBT",
                                       "CH3-Ancestors-hall-CU-column_closed_f",
                                       L"BB_CH3_ANCESTORS_HALL_OPEN_CU_COLUMN",
                                       kAllChips,
                                       {}};
const HallCloseUpLook kScrollsBare = {"SCROLLS_CU",
                                      Hall::kScrollsCloseUp,
                                      {"CATHCER_USE_DECODER"},
                                      kScrollsPictures,
                                      "CATHCER_USE_DECODER",
                                      "",
                                      L"BB_CH3_ANCESTORS_HALL_OPEN_CU_SCROLLS",
                                      nullptr,
                                      {}};
const HallCloseUpLook kColumnUnlocked = {"COLUMN_CU",
                                         Hall::kColumnCloseUp,
                                         kColumnCatchers,
                                         kColumnPictures,
                                         "",
                                         "CH3-Ancestors-hall-CU-column_closed_f",
                                         nullptr,
                                         kAllChips,
                                         {}};
// The attempt 7, 0, 5 takes away the nodes symbol-8, symbol-1 and symbol-6, which leaves 2, 3, 4,
// 5 and 7 to press.
const HallCloseUpLook kColumnHalfWay = {"COLUMN_CU",
                                        Hall::kColumnCloseUp,
                                        kColumnCatchers,
                                        kColumnPictures,
                                        "",
                                        "CH3-Ancestors-hall-CU-column_closed_f",
                                        nullptr,
                                        "CH3-Ancestors-hall-CU-column_symbol-2_f "
                                        "CH3-Ancestors-hall-CU-column_symbol-3_f "
                                        "CH3-Ancestors-hall-CU-column_symbol-4_f "
                                        "CH3-Ancestors-hall-CU-column_symbol-5_f "
                                        "CH3-Ancestors-hall-CU-column_symbol-7_f",
                                        {7, 0, 5}};
// The attempt holds seven of the eight chips; number 6 (symbol-7) is absent from it, yet it must
// not be pressable either, since opening the column puts out every chip.
const HallCloseUpLook kColumnOpen = {"COLUMN_CU",
                                     Hall::kColumnCloseUp,
                                     kColumnCatchers,
                                     kColumnPictures,
                                     "CATHCER_TAKE_SOURCE",
                                     "",
                                     nullptr,
                                     "",
                                     // the attempt the last, winning press left unsaved
                                     {7, 0, 5, 1, 4, 3, 2}};

// One saved state and what the hall must make of it: the fields down to items are written into the
// save before the entry, the rest are expectations. Only searched is both, as it also tells
// whether the search's hint must be done.
struct HallLookCase {
    const char* name;
    // Bare keys; ExpectRow puts the hall's prefix in front of them.
    std::vector<const wchar_t*> steps; // scene bools of the hall set true
    bool searched;
    std::vector<int> attempt; // the column's saved attempt: the chips pressed, in order
    std::vector<std::wstring> items;
    const char* catchersOn;
    const char* shown;
    int hint;
    // Read only with a real hint id, so it may be null when nothing is left.
    const char* hintNode;
    // Null ends the row after the hall itself. The last row needs that, as none of its catchers
    // answers any more.
    const HallCloseUpLook* closeUp;
};

// Takes the base list by value, so a shared list such as kLeverTurned stays unchanged when a later
// step is built on it.
std::vector<const wchar_t*> HallWith(std::vector<const wchar_t*> steps, std::vector<const wchar_t*> more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

const std::vector<const wchar_t*> kLeverTurned = {Hall::kLensKey, Hall::kLeverKey};
// The pearl has no entry in kHintOfHallStep, so its key sets a scene bool but marks no hint done.
// These lists build on one another and must keep their order.
const std::vector<const wchar_t*> kStorageDone =
    HallWith(kLeverTurned, {Hall::kCardTakenKey, Hall::kPearlTakenKey});
const std::vector<const wchar_t*> kDecoderLaid = HallWith(kStorageDone, {Hall::kDecoderKey});

const char* const kAllCatchers = "WATER_CU SCROLLS_CU COLUMN_CU MEMORY_STORAGE_CU CH3_ANCESTORS_HALL_HO";
// Shared by three rows: patchsphere1 stays while either the card or the pearl is still in the
// storage.
const char* const kLeverLook = "CH3-Ancestors-hall_zapcolumn_f CH3-Ancestors-hall_kolpak_f "
                               "CH3-Ancestors-hall_lhandle_f CH3-Ancestors-hall_patchsphere_f "
                               "CH3-Ancestors-hall_patchsphere1_f";
const char* const kStorageDoneLook = "CH3-Ancestors-hall_zapcolumn_f CH3-Ancestors-hall_kolpak_f "
                                     "CH3-Ancestors-hall_lhandle_f CH3-Ancestors-hall_patchsphere_f";

// Rows follow the player's progress, with one fork for the order of card and pearl. The hint
// follows the card, not the pearl: with only the card taken it already points to the search,
// though the storage still answers; with only the pearl taken it still asks for the card.
const HallLookCase kHallCases[] = {
    {"arrived",
     {},
     false,
     {},
     {Hall::kEmptyLens, Hall::kPlate},
     kAllCatchers,
     "CH3-Ancestors-hall_zapcolumn_f CH3-Ancestors-hall_kolpak_f",
     Hall::kHintLens,
     "WATER_CU",
     &kWaterFirst},
    {"the lens filled",
     {Hall::kLensKey},
     false,
     {},
     {Hall::kPlate},
     "SCROLLS_CU COLUMN_CU MEMORY_STORAGE_CU CH3_ANCESTORS_HALL_HO",
     "CH3-Ancestors-hall_zapcolumn_f CH3-Ancestors-hall_kolpak_f",
     Hall::kHintPlate,
     "MEMORY_STORAGE_CU",
     &kStorageShut},
    {"the lever turned",
     kLeverTurned,
     false,
     {},
     {},
     "SCROLLS_CU COLUMN_CU MEMORY_STORAGE_CU CH3_ANCESTORS_HALL_HO",
     kLeverLook,
     Hall::kHintCard,
     "MEMORY_STORAGE_CU",
     &kStorageOpen},
    {"the card taken, the pearl still there",
     HallWith(kLeverTurned, {Hall::kCardTakenKey}),
     false,
     {},
     {},
     "SCROLLS_CU COLUMN_CU MEMORY_STORAGE_CU CH3_ANCESTORS_HALL_HO",
     kLeverLook,
     Hall::kHintSearch,
     "CH3_ANCESTORS_HALL_HO",
     &kStorageEmptied},
    {"the pearl taken, the card still there",
     HallWith(kLeverTurned, {Hall::kPearlTakenKey}),
     false,
     {},
     {},
     "SCROLLS_CU COLUMN_CU MEMORY_STORAGE_CU CH3_ANCESTORS_HALL_HO",
     kLeverLook,
     Hall::kHintCard,
     "MEMORY_STORAGE_CU",
     &kStorageOpen},
    {"card and pearl taken: the column still locked",
     kStorageDone,
     false,
     {},
     {},
     "SCROLLS_CU COLUMN_CU CH3_ANCESTORS_HALL_HO",
     kStorageDoneLook,
     Hall::kHintSearch,
     "CH3_ANCESTORS_HALL_HO",
     &kColumnLocked},
    {"the table searched, back with the whole decoder",
     kStorageDone,
     true,
     {},
     {Hall::kDecoder},
     "SCROLLS_CU COLUMN_CU",
     kStorageDoneLook,
     Hall::kHintDecoder,
     "SCROLLS_CU",
     &kScrollsBare},
    {"the decoder on the scrolls",
     kDecoderLaid,
     true,
     {},
     {},
     "COLUMN_CU",
     "CH3-Ancestors-hall_zapcolumn_f CH3-Ancestors-hall_kolpak_f CH3-Ancestors-hall_lhandle_f "
     "CH3-Ancestors-hall_patchsphere_f CH3-Ancestors-hall_decoder_f",
     Hall::kHintColumn,
     "COLUMN_CU",
     &kColumnUnlocked},
    {"the code pressed half-way",
     kDecoderLaid,
     true,
     {7, 0, 5},
     {},
     "COLUMN_CU",
     "CH3-Ancestors-hall_zapcolumn_f CH3-Ancestors-hall_kolpak_f CH3-Ancestors-hall_lhandle_f "
     "CH3-Ancestors-hall_patchsphere_f CH3-Ancestors-hall_decoder_f",
     Hall::kHintColumn,
     "COLUMN_CU",
     &kColumnHalfWay},
    {"the column opened",
     HallWith(kDecoderLaid, {Hall::kWinKey}),
     true,
     {7, 0, 5, 1, 4, 3, 2},
     {},
     "COLUMN_CU",
     "CH3-Ancestors-hall_kolpak_f CH3-Ancestors-hall_lhandle_f CH3-Ancestors-hall_patchsphere_f "
     "CH3-Ancestors-hall_decoder_f",
     Hall::kHintCap,
     "COLUMN_CU",
     &kColumnOpen},
    {"the source cap taken",
     HallWith(kDecoderLaid, {Hall::kWinKey, Hall::kCapTakenKey}),
     true,
     {7, 0, 5, 1, 4, 3, 2},
     {Hall::kSourceCap},
     "",
     "CH3-Ancestors-hall_lhandle_f CH3-Ancestors-hall_patchsphere_f CH3-Ancestors-hall_decoder_f",
     kHallNothingLeft,
     nullptr,
     nullptr},
};

class AncestorsHallLook : public testsupport::LocationRevisit {
protected:
    // Writes the row's save, enters the hall, then checks the hall's look and hint before opening
    // the close-up, so that those are read with nothing on top of the scene.
    void ExpectRow(const HallLookCase& c) {
        // The hall's actions are open, the chapter's others done.
        ASSERT_NO_FATAL_FAILURE(Revisit("hall-look", Hall::kSceneId, c.items, {257, 263}, [&] {
            // Cleared first, so the 1 expected after the entry can only have been written by the
            // entry itself.
            Tide::SetProfileInt(L"IS_WE_IN_CH3", 0);
            Tide::SetProfileInt(Tide::ItemCountKey(Hall::kDecoder), 4);
            for (const wchar_t* key : c.steps) {
                Tide::SetProfileBool(std::wstring(L"CH3-AncestorsHall_") + key, true);
                // Made a wstring so that the text is compared; two wchar_t pointers would be
                // compared by address.
                for (const auto& [step, hint] : kHintOfHallStep)
                    if (std::wstring(step) == key) MarkHintsDone({hint});
            }
            // The attempt as the chips' presses save it.
            for (size_t j = 0; j < c.attempt.size(); ++j) {
                // Each press is kept twice, as a flag under the chip's number and as the chip's
                // number under its place in the order. For 7, 0, 5 that gives flags 7, 0 and 5,
                // then TYPE 0 = 7, TYPE 1 = 0, TYPE 2 = 5 and a size of 3.
                Tide::SetProfileBool(L"CH3-AncestorsHall_CHIP_CLICK " + std::to_wstring(c.attempt[j]), true);
                Tide::SetProfileInt(L"CH3-AncestorsHall_TYPE " + std::to_wstring(j), c.attempt[j]);
            }
            if (!c.attempt.empty())
                Tide::SetProfileInt(L"CH3-AncestorsHall_TYPE_SIZE", static_cast<int>(c.attempt.size()));
            // The search's end is saved under the table's own name, not the hall's. The row does
            // not mark the search hint itself, so the check of kHintSearch below shows that the
            // hall read this key.
            if (c.searched) Tide::SetProfileInt(L"CH3-AncestorsHall-TableHO_complete_no_object_name", 1);
        }));
        // Fatal, because the chip checks at the end use this pointer without testing it again.
        ASSERT_NE(Here<Hall>(), nullptr) << "the hall's own class plays it";
        EXPECT_EQ(Tide::GetProfileInt(L"IS_WE_IN_CH3", 0), 1) << "written at every entry";
        EXPECT_EQ(Done(Hall::kHintSearch), c.searched) << "the search's end is read at every entry";
        EXPECT_EQ(testsupport::AnsweringIn(*m_scene, kHallCatchers), testsupport::Words(c.catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*m_scene, kHallPictures), testsupport::Words(c.shown));
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
        if (c.hint >= 0) {
            // A fatal failure inside the helper leaves only the helper; this wrapper makes the row
            // stop too.
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        } else if (c.hint == kHallNothingLeft) {
            ASSERT_NO_FATAL_FAILURE(ExpectNothingLeftIn(Hall::kSceneId));
        }
        if (c.closeUp == nullptr) return;
        const HallCloseUpLook& look = *c.closeUp;
        ASSERT_NO_FATAL_FAILURE(Open(look.catcher, look.closeUp));
        if (look.line != nullptr) {
            EXPECT_EQ(MessageKey(), look.line);
        }
        Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
        ASSERT_NE(closeUp, nullptr);
        EXPECT_EQ(testsupport::AnsweringIn(*closeUp, look.catchers), testsupport::Words(look.catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*closeUp, look.pictures), testsupport::Words(look.shown));
        if (look.chipsOn == nullptr) return;
        EXPECT_EQ(PressableChips(*closeUp), testsupport::Words(look.chipsOn));
        // Holds on the opened column as well: its chips still exist there and merely cannot be
        // pressed.
        EXPECT_EQ(Here<Hall>()->GetChips().size(), 8u);
        EXPECT_EQ(Here<Hall>()->GetClicks(), look.attempt) << "the saved attempt goes on";
    }

    // The column's chips that are drawn and take clicks.
    static std::set<std::string> PressableChips(const Tide::CloseUpLoaderBase& column) {
        // A chip that is missing, deaf to the mouse or fully transparent is left out, so each of
        // these shows up as a name lacking from the set.
        std::set<std::string> on;
        for (const std::string& name : kEveryChip)
            if (Tide::BaseGameObj* chip = column.FindObject(name);
                chip != nullptr && chip->IsMouseEnabled() && chip->GetColor().a > 0)
                on.insert(name);
        return on;
    }
};

// A fatal failure ends only the ExpectRow call it happens in, so the remaining rows are still
// played; the trace names the row that failed.
TEST_F(AncestorsHallLook, EverySavedStepRebuildsTheSameLook) {
    for (const HallLookCase& c : kHallCases) {
        SCOPED_TRACE(c.name);
        ExpectRow(c);
    }
}

} // namespace
