// The ship house entered at every saved step of its three places, on the real scene of the sample
// tree: the workbench (rope, horseshoe, lasso), the table (tape, glove, book) and the case (star, lock,
// book, absorber), and the steps that nothing in the game writes (the tied oars' ropes, the table
// book, the boot, the rake, the paddle). The look of the house and of the close-up a row opens (which
// catchers answer, which pictures show) and the hint button's answer are rebuilt from the saved steps
// alone. Then the lasso made with the horseshoe laid first, with real clicks.
#include "content/chapter2/CH2_ShipHouse.h"

#include "core/NamedValueStore.h"
#include "hud/InventoryPanel.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MotionCatcher.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SceneLook.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

using Tide::CH2_ShipHouse;

using testsupport::AnsweringIn;
using testsupport::ShownIn;
using testsupport::Words;

namespace {

constexpr const char* kShipCatchers =
    "CATHCER_BB CATCHER_CLOSED_CASE_CU CATCHER_WORKBENCH_CU CATCHER_TABLE_CU CATCHER_TIED_OARS_CU";
constexpr const char* kShipPictures =
    "CH2-ShipHouse_horseshoe_f CH2-ShipHouse_empty-lasso_f CH2-ShipHouse_book_f CH2-ShipHouse_path-chest_f "
    "CH2-ShipHouse_CH2-WIRE-CUTTER_f CH2-ShipHouse_insulationg-tape_f CH2-ShipHouse_gloves_f";

// The catchers and pictures of each close-up a row may open.
struct ShipCloseUpNames {
    const char* id;
    const char* catchers;
    const char* pictures;
};
const ShipCloseUpNames kShipCloseUps[] = {
    {CH2_ShipHouse::kCaseCloseUp,
     "CATHCER_USE_STAR CATHCER_USE_STAR_CLICK_OPEN CATCHER_CASE_BOOK CATHCER_TAKE_ABSORBER_ELECTRICITY",
     "CH2-ShipHouse-ClosedCaseCU_castle-patch_f CH2-ShipHouse-ClosedCaseCU_catle-close_f "
     "CH2-ShipHouse-ClosedCaseCU_box-close_f CH2-ShipHouse-ClosedCaseCU_book_f"},
    {CH2_ShipHouse::kWorkbenchCloseUp, "CATHCER_USE_HORSEHOE_ROPE",
     "CH2-ShipHouse-WorkbenchCU_horseshoe_f CH2-ShipHouse-WorkbenchCU_empty-lasso_f inv_CH2-LASSO_o"},
    {CH2_ShipHouse::kTableCloseUp, "CATHCER_INSULATED-TAPE CATCHER_BOOK_ON_TABLE",
     "inv_CH2-INSULATED-TAPE_o inv_CH2-GLOVE_o CH2-ShipHouse-TableCU_book"},
    {CH2_ShipHouse::kOarsCloseUp, "CATHCER_USE_MACHETE CATHCER_TAKE_PADDLE",
     "CH2-ShipHouse-TiedOarsCU_vao-patch-1_f CH2-ShipHouse-TiedOarsCU_vao-patch-2_f"},
};

// What playing a saved step leaves besides it: the hint action it marks done, and the pick-up it
// takes (a pick-up keeps its own taken mark).
struct ShipStepMarks {
    const char* step;
    int hint;
    const char* pickUp;
};
const ShipStepMarks kShipStepMarks[] = {
    {"isUseHourehoe", 481, nullptr},
    {"isUseRope", 482, nullptr},
    {"isTakeLasso", 483, "inv_CH2-LASSO_o"},
    {"isTakeInsulatedTape", 484, nullptr},
    {"isTakeGlove", 485, "inv_CH2-GLOVE_o"},
    {"isUseStar", 488, nullptr},
    {"isUseStarClickOpen", 489, nullptr},
    {"isOpenCaseBook", 487, nullptr},
    {"isTakeAbsorberElectricity", 490, nullptr},
};

// The hint button's answers besides a hint id.
constexpr int kShipNotAsked = -1;
constexpr int kShipNothingHere = -2;

struct ShipLookCase {
    const char* name;
    const char* steps;     // scene values of the house written true
    const char* items;     // the inventory
    const char* hintsDone; // besides those of the steps (the table book is read without a step)
    const char* answer;    // of kShipCatchers
    const char* shown;     // of kShipPictures
    int hint;
    const char* hintNode;
    // A close-up opened after the look (by its catcher), the line it greets with, and its look.
    const char* catcher;
    const char* closeUp;
    const char* line;
    const char* closeUpAnswer;
    const char* closeUpShown;
};

constexpr const char* kShipAllAnswer = kShipCatchers;
constexpr const char* kShipUntouched =
    "CH2-ShipHouse_book_f CH2-ShipHouse_path-chest_f CH2-ShipHouse_CH2-WIRE-CUTTER_f "
    "CH2-ShipHouse_insulationg-tape_f CH2-ShipHouse_gloves_f";
constexpr const char* kShipLassoDone = "isUseHourehoe isUseRope isTakeLasso";
constexpr const char* kShipNoLasso =
    "CATHCER_BB CATCHER_CLOSED_CASE_CU CATCHER_TABLE_CU CATCHER_TIED_OARS_CU";
constexpr const char* kShipTableDone = "isUseHourehoe isUseRope isTakeLasso isTakeInsulatedTape isTakeGlove";
constexpr const char* kShipTableDoneShown =
    "CH2-ShipHouse_book_f CH2-ShipHouse_path-chest_f CH2-ShipHouse_CH2-WIRE-CUTTER_f";

const ShipLookCase kShipSteps[] = {
    {"arrived with the rope", "", "CH2-ROPE", "", kShipAllAnswer, kShipUntouched, 482, "CATCHER_WORKBENCH_CU",
     "CATCHER_CLOSED_CASE_CU", CH2_ShipHouse::kCaseCloseUp, "BB_SHIP_HOUSE_OPEN_CLOSEDCASECU",
     "CATHCER_USE_STAR CATHCER_USE_STAR_CLICK_OPEN CATCHER_CASE_BOOK CATHCER_TAKE_ABSORBER_ELECTRICITY",
     "CH2-ShipHouse-ClosedCaseCU_castle-patch_f CH2-ShipHouse-ClosedCaseCU_catle-close_f "
     "CH2-ShipHouse-ClosedCaseCU_box-close_f CH2-ShipHouse-ClosedCaseCU_book_f"},
    {"arrived with the horseshoe", "", "CH2-HORSHOE", "", kShipAllAnswer, kShipUntouched, 481,
     "CATCHER_WORKBENCH_CU", "CATCHER_WORKBENCH_CU", CH2_ShipHouse::kWorkbenchCloseUp,
     "BB_SHIP_HOUSE_OPEN_WORKBENCHCU", "CATHCER_USE_HORSEHOE_ROPE", ""},
    {"rope on the bench", "isUseRope", "", "", kShipAllAnswer,
     "CH2-ShipHouse_empty-lasso_f CH2-ShipHouse_book_f CH2-ShipHouse_path-chest_f "
     "CH2-ShipHouse_CH2-WIRE-CUTTER_f "
     "CH2-ShipHouse_insulationg-tape_f CH2-ShipHouse_gloves_f",
     484, "CATCHER_TABLE_CU", "CATCHER_WORKBENCH_CU", CH2_ShipHouse::kWorkbenchCloseUp, nullptr,
     "CATHCER_USE_HORSEHOE_ROPE", "CH2-ShipHouse-WorkbenchCU_empty-lasso_f"},
    {"horseshoe on the bench", "isUseHourehoe", "CH2-ROPE", "", kShipAllAnswer,
     "CH2-ShipHouse_horseshoe_f CH2-ShipHouse_book_f CH2-ShipHouse_path-chest_f "
     "CH2-ShipHouse_CH2-WIRE-CUTTER_f "
     "CH2-ShipHouse_insulationg-tape_f CH2-ShipHouse_gloves_f",
     482, "CATCHER_WORKBENCH_CU", "CATCHER_WORKBENCH_CU", CH2_ShipHouse::kWorkbenchCloseUp, nullptr,
     "CATHCER_USE_HORSEHOE_ROPE", "CH2-ShipHouse-WorkbenchCU_horseshoe_f"},
    {"the lasso made", "isUseHourehoe isUseRope", "", "", kShipAllAnswer,
     "CH2-ShipHouse_horseshoe_f CH2-ShipHouse_empty-lasso_f CH2-ShipHouse_book_f CH2-ShipHouse_path-chest_f "
     "CH2-ShipHouse_CH2-WIRE-CUTTER_f CH2-ShipHouse_insulationg-tape_f CH2-ShipHouse_gloves_f",
     483, "CATCHER_WORKBENCH_CU", "CATCHER_WORKBENCH_CU", CH2_ShipHouse::kWorkbenchCloseUp, nullptr, "",
     "inv_CH2-LASSO_o"},
    {"the lasso taken", kShipLassoDone, "", "", kShipNoLasso, kShipUntouched, 484, "CATCHER_TABLE_CU",
     "CATCHER_TABLE_CU", CH2_ShipHouse::kTableCloseUp, "BB_CH2_SHIP_HOUSE_TABLE_CU_OPEN",
     "CATHCER_INSULATED-TAPE CATCHER_BOOK_ON_TABLE",
     "inv_CH2-INSULATED-TAPE_o inv_CH2-GLOVE_o CH2-ShipHouse-TableCU_book"},
    {"the tape taken", "isUseHourehoe isUseRope isTakeLasso isTakeInsulatedTape", "", "", kShipNoLasso,
     "CH2-ShipHouse_book_f CH2-ShipHouse_path-chest_f CH2-ShipHouse_CH2-WIRE-CUTTER_f CH2-ShipHouse_gloves_f",
     485, "CATCHER_TABLE_CU", "CATCHER_TABLE_CU", CH2_ShipHouse::kTableCloseUp, nullptr,
     "CATCHER_BOOK_ON_TABLE", "inv_CH2-GLOVE_o CH2-ShipHouse-TableCU_book"},
    {"the glove taken", kShipTableDone, "", "", kShipNoLasso, kShipTableDoneShown, 486, "CATCHER_TABLE_CU",
     "CATCHER_TABLE_CU", CH2_ShipHouse::kTableCloseUp, nullptr, "CATCHER_BOOK_ON_TABLE",
     "CH2-ShipHouse-TableCU_book"},
    {"the table read, the star brought", kShipTableDone, "CH2-STAR", "486", kShipNoLasso, kShipTableDoneShown,
     488, "CATCHER_CLOSED_CASE_CU", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"the star in the castle",
     "isUseHourehoe isUseRope isTakeLasso isTakeInsulatedTape isTakeGlove isUseStar", "", "486", kShipNoLasso,
     kShipTableDoneShown, 489, "CATCHER_CLOSED_CASE_CU", "CATCHER_CLOSED_CASE_CU",
     CH2_ShipHouse::kCaseCloseUp, "BB_SHIP_HOUSE_OPEN_CLOSEDCASECU",
     "CATHCER_USE_STAR_CLICK_OPEN CATCHER_CASE_BOOK CATHCER_TAKE_ABSORBER_ELECTRICITY",
     "CH2-ShipHouse-ClosedCaseCU_catle-close_f CH2-ShipHouse-ClosedCaseCU_box-close_f "
     "CH2-ShipHouse-ClosedCaseCU_book_f"},
    {"the lock open",
     "isUseHourehoe isUseRope isTakeLasso isTakeInsulatedTape isTakeGlove isUseStar isUseStarClickOpen", "",
     "486", kShipNoLasso, "CH2-ShipHouse_book_f CH2-ShipHouse_CH2-WIRE-CUTTER_f", 487,
     "CATCHER_CLOSED_CASE_CU", "CATCHER_CLOSED_CASE_CU", CH2_ShipHouse::kCaseCloseUp, nullptr,
     "CATCHER_CASE_BOOK CATHCER_TAKE_ABSORBER_ELECTRICITY", "CH2-ShipHouse-ClosedCaseCU_book_f"},
    {"the case's book read",
     "isUseHourehoe isUseRope isTakeLasso isTakeInsulatedTape isTakeGlove isUseStar isUseStarClickOpen "
     "isOpenCaseBook",
     "", "486", kShipNoLasso, "CH2-ShipHouse_CH2-WIRE-CUTTER_f", 490, "CATCHER_CLOSED_CASE_CU",
     "CATCHER_CLOSED_CASE_CU", CH2_ShipHouse::kCaseCloseUp, nullptr, "CATHCER_TAKE_ABSORBER_ELECTRICITY", ""},
    {"the absorber taken",
     "isUseHourehoe isUseRope isTakeLasso isTakeInsulatedTape isTakeGlove isUseStar isUseStarClickOpen "
     "isOpenCaseBook isTakeAbsorberElectricity",
     "CH2-WIRE-CUTTER", "486", "CATHCER_BB CATCHER_TABLE_CU CATCHER_TIED_OARS_CU", "", kShipNothingHere,
     nullptr, "CATCHER_TIED_OARS_CU", CH2_ShipHouse::kOarsCloseUp, "BB_SHIP_HOUSE_OPEN_TIEDOARSCU",
     "CATHCER_USE_MACHETE", "CH2-ShipHouse-TiedOarsCU_vao-patch-1_f CH2-ShipHouse-TiedOarsCU_vao-patch-2_f"},
    // Steps that nothing in the game writes. A wire cutter picked up, the rake and its teeth, the
    // paddle, and the table book alone change nothing the sample house shows.
    {"never written: wire cutter, rake, teeth, paddle, table book",
     "isTakeNippers isUseRake isInteractiveRake isTakePaddle isOpenBook", "CH2-ROPE", "", kShipAllAnswer,
     kShipUntouched, 482, "CATCHER_WORKBENCH_CU", "CATCHER_TABLE_CU", CH2_ShipHouse::kTableCloseUp, nullptr,
     "CATHCER_INSULATED-TAPE CATCHER_BOOK_ON_TABLE",
     "inv_CH2-INSULATED-TAPE_o inv_CH2-GLOVE_o CH2-ShipHouse-TableCU_book"},
    // The table book with the tape and the glove taken, or a boot, would shut the table.
    {"never written: the table book read with the tape and the glove taken",
     "isTakeInsulatedTape isTakeGlove isOpenBook", "", "",
     "CATHCER_BB CATCHER_CLOSED_CASE_CU CATCHER_WORKBENCH_CU "
     "CATCHER_TIED_OARS_CU",
     "CH2-ShipHouse_book_f CH2-ShipHouse_path-chest_f CH2-ShipHouse_CH2-WIRE-CUTTER_f", kShipNotAsked,
     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {"never written: a boot taken", "isTakeBoot", "", "",
     "CATHCER_BB CATCHER_CLOSED_CASE_CU CATCHER_WORKBENCH_CU CATCHER_TIED_OARS_CU", kShipUntouched,
     kShipNotAsked, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    // The ropes cut would free the paddle; nothing in the house cuts them.
    {"never written: the oars' ropes cut", "isUseMachete", "", "", kShipAllAnswer, kShipUntouched,
     kShipNotAsked, nullptr, "CATCHER_TIED_OARS_CU", CH2_ShipHouse::kOarsCloseUp, nullptr,
     "CATHCER_TAKE_PADDLE", ""},
};

class ShipHouseLook : public testsupport::LocationRevisit {
protected:
    void ExpectRow(const ShipLookCase& c) {
        ASSERT_NO_FATAL_FAILURE(
            Revisit("ship-house-look", CH2_ShipHouse::kSceneId, ItemsOf(c.items), {481, 490}, [&] {
                for (const std::string& step : Words(c.steps)) {
                    Tide::SetProfileBool(L"CH2-ShipHouse_" + testsupport::wide(step), true);
                    for (const ShipStepMarks& m : kShipStepMarks) {
                        if (step != m.step) continue;
                        MarkHintsDone({m.hint});
                        if (m.pickUp != nullptr)
                            Tide::SetProfileBool(L"CH2-ShipHouse_Inventory_" + testsupport::wide(m.pickUp),
                                                 true);
                    }
                }
                for (const std::string& id : Words(c.hintsDone))
                    MarkHintsDone({std::stoi(id)});
            }));
        ASSERT_NE(Here<CH2_ShipHouse>(), nullptr) << "the ship house's own class plays it";
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
        EXPECT_EQ(AnsweringIn(*m_scene, Words(kShipCatchers)), Words(c.answer));
        EXPECT_EQ(ShownIn(*m_scene, Words(kShipPictures)), Words(c.shown));
        // Saved steps are never cleared by an entry.
        for (const std::string& step : Words(c.steps))
            EXPECT_TRUE(Saved(testsupport::wide(step))) << step;
        if (c.hint >= 0) {
            ASSERT_NO_FATAL_FAILURE(ExpectHint(c.hint, c.hintNode));
        } else if (c.hint == kShipNothingHere) {
            AskHint();
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_NE(SceneOfHint(Hints().GetCurrentHintId()), CH2_ShipHouse::kSceneId);
        }
        if (c.catcher == nullptr) return;
        ASSERT_NO_FATAL_FAILURE(Open(c.catcher, c.closeUp));
        if (c.line != nullptr) {
            EXPECT_EQ(MessageKey(), testsupport::wide(c.line));
        }
        const Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
        for (const ShipCloseUpNames& names : kShipCloseUps) {
            if (std::string(names.id) != c.closeUp) continue;
            EXPECT_EQ(AnsweringIn(*closeUp, Words(names.catchers)), Words(c.closeUpAnswer)) << c.closeUp;
            EXPECT_EQ(ShownIn(*closeUp, Words(names.pictures)), Words(c.closeUpShown)) << c.closeUp;
        }
        if (std::string(c.closeUp) == CH2_ShipHouse::kTableCloseUp) {
            // The tape lies turned, and so does the catcher it is taken through.
            const Tide::MotionCatcher* tape = closeUp->FindCatcher("CATHCER_INSULATED-TAPE");
            ASSERT_NE(tape, nullptr);
            EXPECT_FLOAT_EQ(tape->GetRotation(), 30.0f);
        }
        ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    }

    static std::vector<std::wstring> ItemsOf(const char* items) {
        std::vector<std::wstring> list;
        for (const std::string& item : Words(items))
            list.push_back(testsupport::wide(item));
        return list;
    }
};

TEST_F(ShipHouseLook, EverySavedStepRebuildsTheSameLookAndHint) {
    for (const ShipLookCase& c : kShipSteps) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(ExpectRow(c));
    }

    // The horseshoe laid before the rope makes the same lasso.
    ASSERT_NO_FATAL_FAILURE(
        Revisit("ship-house-look", CH2_ShipHouse::kSceneId, {L"CH2-HORSHOE", L"CH2-ROPE"}, {481, 490}));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_WORKBENCH_CU", CH2_ShipHouse::kWorkbenchCloseUp));
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH2-HORSHOE"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_HORSEHOE_ROPE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(CH2_ShipHouse::kHintHorseshoe));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH2_ShipHouse::kHintRope, "shelf:CATHCER_USE_HORSEHOE_ROPE"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH2-ROPE"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_HORSEHOE_ROPE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(CH2_ShipHouse::kHintRope));
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return Alpha("shelf:inv_CH2-LASSO_o") == 255; }, 60, "the lasso shows"))
        << m_player->LastError();
    EXPECT_FALSE(CloseUpAnswers("CATHCER_USE_HORSEHOE_ROPE"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH2_ShipHouse::kHintLasso, "shelf:inv_CH2-LASSO_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH2-LASSO_o", L"CH2-LASSO"));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_WORKBENCH_CU"));
    ExpectNoDataGaps();
}

} // namespace
