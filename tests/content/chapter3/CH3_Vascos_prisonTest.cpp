// Vasco's prison entered at every saved step of its places, on the real scene of the sample tree:
// the hose, Dolores (her first talk begun, the symbol taken) and the canister (the sheet laid on,
// welded, the can and the money shell taken in either order). The look (which catchers answer,
// which pictures show, the open close-up's catchers and pictures, whether the can answers) and the
// hint button's answer are rebuilt from the saved steps alone.
#include "content/chapter3/CH3_Vascos_prison.h"

#include "core/NamedValueStore.h"
#include "scenes/CloseUpLoaderBase.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SceneLook.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Tide::CH3_Vascos_prison;

namespace {

using Prison = CH3_Vascos_prison;

// Dolores's catcher answers in every row, even after the symbol is taken. The canister's falls
// silent only when both the can and the shell are gone.
const std::vector<std::string> kPrisonCatchers = {"CATCHER_DOLORES_CU", "CATCHER_CAN_CU"};
// The hose is a pick-up lying in the room itself, so its picture is looked for here and the first
// hint points straight at it instead of at a catcher.
const std::vector<std::string> kPrisonPictures = {"CH3-Vascos-prison_canister_f",
                                                  "CH3-Vascos-prison_list-jesti_f",
                                                  "CH3-Vascos-prison_latka_f", "inv_CH1-HOSE_o"};
// Holds the catchers of both close-ups. The whole list is asked of whichever one is open, and a
// row names just those expected to answer there; the pictures below work the same way.
const std::vector<std::string> kCloseUpCatchers = {"CATHCER_CLICK_DOLORES", "CATHCER_TAKE_OCTOPUS_SYMBOL",
                                                   "CATHCER_ADD_TIN_SHEET", "CATHCER_ADD_WELDING"};
const std::vector<std::string> kCloseUpPictures = {
    "DoloresGiveIdle_VAO", "DoloresTalk_VAO", "CH3-Vascos-prison-CU-Canister_platezap_f",
    "CH3-Vascos-prison-CU-Canister_canister_f", "inv_CH3-EMPTY-CAN_o"};

// The hint action each saved step marks done when it is played.
const std::pair<const wchar_t*, int> kHintOfPrisonStep[] = {
    {L"Inventory_inv_CH1-HOSE_o", Prison::kHintHose}, {Prison::kSymbolTakenKey, Prison::kHintSymbol},
    {Prison::kTinSheetKey, Prison::kHintTinSheet},    {Prison::kWeldedKey, Prison::kHintWelding},
    {Prison::kCanTakenKey, Prison::kHintCan},
};

// Below zero, so ExpectRow passes over the hint check. The two rows with the can taken use it, as
// their steps have already marked the prison's last hint done.
constexpr int kPrisonHintNotAsked = -2;

// Unlike the schooner's table, each row holds its close-up's expected look directly, with no
// shared record behind a pointer.
struct PrisonLookCase {
    const char* name;
    // Saved under the prison's prefix. The key for Dolores holding the symbol out and the one for
    // the shell have no entry in kHintOfPrisonStep, so they change the look without moving the
    // hint.
    std::vector<const wchar_t*> steps; // scene bools of the prison set true
    std::vector<std::wstring> items;
    const char* catchersOn;
    const char* shown;
    int hint;
    // Where the hint should point, which may be a different place from opener: after the hose is
    // taken the hint leads to Dolores while the row looks into the canister.
    const char* hintNode;
    const char* opener; // the room's catcher of the close-up looked into; null: none is opened
    const char* closeUp;
    const char* closeUpCatchersOn;
    const char* closeUpShown;
    // Stays false in the rows that open Dolores or nothing, where it is not read.
    bool canAnswers; // the can's pick-up takes clicks (looked at only with the canister's close-up)
};

// The same text as the first key of kHintOfPrisonStep. They match because ExpectRow compares them
// as strings.
constexpr const wchar_t* kHoseTaken = L"Inventory_inv_CH1-HOSE_o";

// For "welded", five keys are saved and four of them mark a hint done (hose, symbol, sheet, seam),
// which leaves the can as the next hint. Adding the shell makes six keys but still four hints, so
// the can stays next. Taking the can instead clears the canister's pictures from the room, while
// its catcher keeps answering for the shell.
const PrisonLookCase kPrisonCases[] = {
    {"arrived",
     {},
     {},
     "CATCHER_DOLORES_CU CATCHER_CAN_CU",
     "CH3-Vascos-prison_canister_f inv_CH1-HOSE_o",
     Prison::kHintHose,
     "inv_CH1-HOSE_o",
     nullptr,
     nullptr,
     "",
     "",
     false},
    {"hose taken",
     {kHoseTaken},
     {},
     "CATCHER_DOLORES_CU CATCHER_CAN_CU",
     "CH3-Vascos-prison_canister_f",
     Prison::kHintSymbol,
     "CATCHER_DOLORES_CU",
     "CATCHER_CAN_CU",
     Prison::kCanisterCloseUp,
     "CATHCER_ADD_TIN_SHEET",
     "CH3-Vascos-prison-CU-Canister_canister_f",
     false},
    {"Dolores holds the symbol out",
     {kHoseTaken, Prison::kDoloresGivesKey},
     {},
     "CATCHER_DOLORES_CU CATCHER_CAN_CU",
     "CH3-Vascos-prison_canister_f",
     Prison::kHintSymbol,
     "CATCHER_DOLORES_CU",
     "CATCHER_DOLORES_CU",
     Prison::kDoloresCloseUp,
     "CATHCER_TAKE_OCTOPUS_SYMBOL",
     "DoloresGiveIdle_VAO",
     false},
    {"symbol taken",
     {kHoseTaken, Prison::kDoloresGivesKey, Prison::kSymbolTakenKey},
     {Prison::kTinSheet},
     "CATCHER_DOLORES_CU CATCHER_CAN_CU",
     "CH3-Vascos-prison_canister_f",
     Prison::kHintTinSheet,
     "CATCHER_CAN_CU",
     "CATCHER_DOLORES_CU",
     Prison::kDoloresCloseUp,
     "CATHCER_CLICK_DOLORES",
     "",
     false},
    {"sheet laid on",
     {kHoseTaken, Prison::kDoloresGivesKey, Prison::kSymbolTakenKey, Prison::kTinSheetKey},
     {Prison::kWelding},
     "CATCHER_DOLORES_CU CATCHER_CAN_CU",
     "CH3-Vascos-prison_canister_f CH3-Vascos-prison_list-jesti_f",
     Prison::kHintWelding,
     "CATCHER_CAN_CU",
     "CATCHER_CAN_CU",
     Prison::kCanisterCloseUp,
     "CATHCER_ADD_WELDING",
     "CH3-Vascos-prison-CU-Canister_platezap_f CH3-Vascos-prison-CU-Canister_canister_f",
     false},
    // The can answers as soon as the seam is done, with the money shell still there.
    {"welded",
     {kHoseTaken, Prison::kDoloresGivesKey, Prison::kSymbolTakenKey, Prison::kTinSheetKey,
      Prison::kWeldedKey},
     {},
     "CATCHER_DOLORES_CU CATCHER_CAN_CU",
     "CH3-Vascos-prison_canister_f CH3-Vascos-prison_latka_f",
     Prison::kHintCan,
     "CATCHER_CAN_CU",
     "CATCHER_CAN_CU",
     Prison::kCanisterCloseUp,
     "",
     "inv_CH3-EMPTY-CAN_o",
     true},
    {"can taken, the shell still there",
     {kHoseTaken, Prison::kDoloresGivesKey, Prison::kSymbolTakenKey, Prison::kTinSheetKey, Prison::kWeldedKey,
      Prison::kCanTakenKey},
     {},
     "CATCHER_DOLORES_CU CATCHER_CAN_CU",
     "",
     kPrisonHintNotAsked,
     nullptr,
     "CATCHER_CAN_CU",
     Prison::kCanisterCloseUp,
     "",
     "",
     false},
    {"shell taken, the can still there",
     {kHoseTaken, Prison::kDoloresGivesKey, Prison::kSymbolTakenKey, Prison::kTinSheetKey, Prison::kWeldedKey,
      Prison::kShellTakenKey},
     {},
     "CATCHER_DOLORES_CU CATCHER_CAN_CU",
     "CH3-Vascos-prison_canister_f CH3-Vascos-prison_latka_f",
     Prison::kHintCan,
     "CATCHER_CAN_CU",
     "CATCHER_CAN_CU",
     Prison::kCanisterCloseUp,
     "",
     "inv_CH3-EMPTY-CAN_o",
     true},
    {"can and shell taken",
     {kHoseTaken, Prison::kDoloresGivesKey, Prison::kSymbolTakenKey, Prison::kTinSheetKey, Prison::kWeldedKey,
      Prison::kCanTakenKey, Prison::kShellTakenKey},
     {},
     "CATCHER_DOLORES_CU",
     "",
     kPrisonHintNotAsked,
     nullptr,
     nullptr,
     nullptr,
     "",
     "",
     false},
};

// Follows the same course as the schooner's fixture, with two checks of its own: that no talk
// starts on opening, and that the can answers.
class VascosPrisonLook : public testsupport::LocationRevisit {
protected:
    void ExpectRow(const PrisonLookCase& c) {
        ASSERT_NO_FATAL_FAILURE(
            Revisit("prison-look", Prison::kSceneId, c.items, {Prison::kHintHose, Prison::kHintCan}, [&] {
                for (const wchar_t* key : c.steps) {
                    Tide::SetProfileBool(std::wstring(L"CH3-Vascos-prison_") + key, true);
                    // More than one step may be marked in a row, one call for each saved key found
                    // in the list.
                    for (const auto& [step, hint] : kHintOfPrisonStep)
                        if (std::wstring(step) == key) MarkHintsDone({hint});
                }
            }));
        ASSERT_NE(Here<Prison>(), nullptr) << "the prison's own class plays it";
        EXPECT_EQ(testsupport::AnsweringIn(*m_scene, kPrisonCatchers), testsupport::Words(c.catchersOn));
        EXPECT_EQ(testsupport::ShownIn(*m_scene, kPrisonPictures), testsupport::Words(c.shown));
        if (c.hint >= 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        }
        // The first and last rows stop here, with the room and any requested hint already checked.
        if (c.opener == nullptr) return;
        ASSERT_NO_FATAL_FAILURE(Open(c.opener, c.closeUp));
        // Checked for both close-ups, before their catchers are read.
        EXPECT_EQ(OpenMonolog(), nullptr) << "no talk at a later opening";
        Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
        ASSERT_NE(closeUp, nullptr);
        EXPECT_EQ(testsupport::AnsweringIn(*closeUp, kCloseUpCatchers),
                  testsupport::Words(c.closeUpCatchersOn));
        EXPECT_EQ(testsupport::ShownIn(*closeUp, kCloseUpPictures), testsupport::Words(c.closeUpShown));
        // Building a string makes this a comparison of text, not of two pointers. Dolores's
        // close-up skips the can's check.
        if (c.closeUp == std::string(Prison::kCanisterCloseUp)) {
            Tide::BaseGameObj* can = closeUp->FindObject("inv_CH3-EMPTY-CAN_o");
            // The can must exist, take clicks and not be fully transparent; failing one of the
            // three counts as not answering. A can that is absent therefore satisfies a row
            // expecting false, and the null test comes first so that it is never dereferenced.
            EXPECT_EQ(can != nullptr && can->IsMouseEnabled() && can->GetColor().a > 0, c.canAnswers);
        }
    }
};

TEST_F(VascosPrisonLook, EverySavedStepRebuildsTheSameLook) {
    for (const PrisonLookCase& c : kPrisonCases) {
        SCOPED_TRACE(c.name);
        // Called without a fatal-failure guard, so a row that stops early ends by itself and the
        // remaining rows are still checked.
        ExpectRow(c);
    }
}

} // namespace
