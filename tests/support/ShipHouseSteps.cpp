/*
 * Plays the ship house through its three close-ups: the rope and the horseshoe become a lasso on
 * the workbench, the table holds the tape, the glove and a book, and the star gives access to the
 * case with its book and the absorber. Each step opens its close-up through ShipHouseOpenFor and
 * ends with it shut, so the next one can start from the room. The horseshoe needs the rope's step
 * before it and the lasso needs both; the lock needs the star, and the case's contents need the
 * lock. Once the lasso's key is saved, some actions shut the close-up, which ShipHouseReopenIfShut
 * evens out.
 */
#include "tests/support/ShipHouseSteps.h"

#include "content/chapter2/CH2_ShipHouse.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/KeySceneBase.h"

#include <algorithm>
#include <vector>

using Tide::CH2_ShipHouse;

namespace testsupport {

namespace {

// These three catchers lie in the room and open the close-ups. The names are looked up as text, so
// they have to stay letter for letter as written here.
constexpr const char* kShipCaseCatcher = "CATCHER_CLOSED_CASE_CU";
constexpr const char* kShipWorkbenchCatcher = "CATCHER_WORKBENCH_CU";
constexpr const char* kShipTableCatcher = "CATCHER_TABLE_CU";
// The "shelf:" prefix leads to a node inside the open close-up, so these names are of use only
// while it is open. CloseUpAnswers is given the same names without the prefix.
constexpr const char* kShipBenchPlace = "shelf:CATHCER_USE_HORSEHOE_ROPE";
constexpr const char* kShipStarPlace = "shelf:CATHCER_USE_STAR";
constexpr const char* kShipLockPlace = "shelf:CATHCER_USE_STAR_CLICK_OPEN";
constexpr const char* kShipPageOne = "shelf:CH2_SHIPHOUSE_TABLE_BOOK";
constexpr const char* kShipPageTwo = "shelf:CH2-ShipHouse-TableCUbook_page-2_f";
constexpr const wchar_t* kShipOtherItemLine = L"bb_you_must_try_something_else";

// Counts the entries instead of asking whether the note is there, because NoteAdded could not tell
// one entry from two. With the notes 7, 9, 7 the result for 7 is 2. The cast brings std::count's
// wider type down to the int the checks compare with.
int ShipNoteTimesAdded(int note) {
    const std::vector<int> notes = Tide::JournalSystem::GetAddedNotes();
    return static_cast<int>(std::count(notes.begin(), notes.end(), note));
}

} // namespace

// ---- Helpers ----

void ShipHouseSteps::ShipHouseOpenFor(int hint, const std::string& catcher, const std::string& closeUp,
                                      const std::string& node) {
    ASSERT_NE(Here<CH2_ShipHouse>(), nullptr) << "the ship house's own class plays it";
    // The same hint is asked twice, first in the room and then with the close-up open. For the
    // rope it must point to CATCHER_WORKBENCH_CU and then to shelf:CATHCER_USE_HORSEHOE_ROPE. A
    // step played before its turn fails here, before it has used any item. Callers read the
    // close-up's opening line after this returns, so asking the hint must leave that line in
    // place.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(hint, catcher));
    ASSERT_NO_FATAL_FAILURE(Open(catcher, closeUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(hint, node));
}

void ShipHouseSteps::ShipHouseReopenIfShut(const std::string& catcher, const std::string& closeUp) {
    // The lasso's key decides. Before it is saved the close-up stays open and nothing is to be
    // done; afterwards the action shuts it, so it is awaited shut and opened again. Either way the
    // caller goes on with the close-up open, which its checks of "shelf:" nodes need.
    if (!Saved(CH2_ShipHouse::kLassoKey)) return;
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(Open(catcher, closeUp));
}

void ShipHouseSteps::ShipHouseTryOther(const std::wstring& item, const std::string& catcher) {
    // A player who does not carry the item skips the attempt, so the step can be played with or
    // without it. PutBack empties the hand again, which the caller needs before it takes the right
    // item.
    if (!m_panel->HasItem(item)) return;
    ASSERT_NO_FATAL_FAILURE(HoldInView(item));
    ASSERT_TRUE(m_player->Click(catcher)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), kShipOtherItemLine);
    ASSERT_NO_FATAL_FAILURE(PutBack(catcher));
    EXPECT_TRUE(m_panel->HasItem(item)) << "the item goes back unused";
}

// ---- The first visit ----

void ShipHouseSteps::ShipHouseRope() {
    ASSERT_NO_FATAL_FAILURE(ShipHouseOpenFor(CH2_ShipHouse::kHintRope, kShipWorkbenchCatcher,
                                             CH2_ShipHouse::kWorkbenchCloseUp, kShipBenchPlace));
    EXPECT_EQ(MessageKey(), L"BB_SHIP_HOUSE_OPEN_WORKBENCHCU");
    EXPECT_EQ(Alpha("shelf:inv_CH2-LASSO_o"), 0) << "no lasso before both pieces lie there";
    // The first click comes with an empty hand and may bring only the line of text. The rope is
    // taken in hand after that.
    ASSERT_TRUE(m_player->Click(kShipBenchPlace)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_SHIP_HOUSE_MAKE_LASSO");
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH2-ROPE"));
    ASSERT_TRUE(m_player->Click(kShipBenchPlace)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH2-ROPE", kShipBenchPlace));
    // The panel is asked only when the hand is empty, so that the check sees the end of the use
    // and not an item still on its way.
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(L"CH2-ROPE")) << "the rope stays on the bench";
    EXPECT_TRUE(Done(CH2_ShipHouse::kHintRope));
    EXPECT_TRUE(Saved(CH2_ShipHouse::kRopeKey));
    // The saved key is set before the picture is ready, so the rope's picture is polled until it
    // is fully opaque. The two zero checks come after that, when a horseshoe or lasso fading in
    // along with the rope would already show.
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return Alpha("shelf:CH2-ShipHouse-WorkbenchCU_empty-lasso_f") == 255; }, 60,
                            "the rope fades in"))
        << m_player->LastError();
    EXPECT_EQ(Alpha("shelf:CH2-ShipHouse-WorkbenchCU_horseshoe_f"), 0);
    EXPECT_EQ(Alpha("shelf:inv_CH2-LASSO_o"), 0);
    // One catcher takes both pieces, so it has to go on answering after the first and falls silent
    // only with the second, in ShipHouseHorseshoe.
    EXPECT_TRUE(CloseUpAnswers("CATHCER_USE_HORSEHOE_ROPE")) << "the horseshoe is still to come";
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    // The room has its own pictures of what lies on the bench, and they have to agree with the
    // close-up: the rope is there, the horseshoe is not.
    EXPECT_TRUE(Shows("CH2-ShipHouse_empty-lasso_f"));
    EXPECT_FALSE(Shows("CH2-ShipHouse_horseshoe_f"));
    EXPECT_TRUE(Answers(kShipWorkbenchCatcher));
}

void ShipHouseSteps::ShipHouseTape() {
    ASSERT_NO_FATAL_FAILURE(ShipHouseOpenFor(CH2_ShipHouse::kHintTape, kShipTableCatcher,
                                             CH2_ShipHouse::kTableCloseUp, "shelf:CATHCER_INSULATED-TAPE"));
    EXPECT_EQ(MessageKey(), L"BB_CH2_SHIP_HOUSE_TABLE_CU_OPEN");
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_INSULATED-TAPE")) << m_player->LastError();
    // The place and the picture have INSULATED-TAPE in their names, but the item arrives as
    // CH2-TAPE. ShipHouseTryOther is later given that same id for the wrong-item attempts.
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH2-TAPE"));
    ASSERT_NO_FATAL_FAILURE(ShipHouseReopenIfShut(kShipTableCatcher, CH2_ShipHouse::kTableCloseUp));
    EXPECT_TRUE(Done(CH2_ShipHouse::kHintTape));
    EXPECT_TRUE(Saved(CH2_ShipHouse::kTapeKey));
    EXPECT_FALSE(CloseUpAnswers("CATHCER_INSULATED-TAPE"));
    EXPECT_EQ(Alpha("shelf:inv_CH2-INSULATED-TAPE_o"), 0);
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_FALSE(Shows("CH2-ShipHouse_insulationg-tape_f"));
    EXPECT_TRUE(Answers(kShipTableCatcher)) << "the glove and the book are still there";
}

void ShipHouseSteps::ShipHouseGlove() {
    ASSERT_NO_FATAL_FAILURE(ShipHouseOpenFor(CH2_ShipHouse::kHintGlove, kShipTableCatcher,
                                             CH2_ShipHouse::kTableCloseUp, "shelf:inv_CH2-GLOVE_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH2-GLOVE_o", L"CH2-GLOVE"));
    ASSERT_NO_FATAL_FAILURE(ShipHouseReopenIfShut(kShipTableCatcher, CH2_ShipHouse::kTableCloseUp));
    // Accepts a value below zero as well as 0, where the other checks of hidden pictures ask for
    // exactly 0.
    EXPECT_LE(Alpha("shelf:inv_CH2-GLOVE_o"), 0) << "the glove is gone from the table";
    EXPECT_TRUE(Done(CH2_ShipHouse::kHintGlove));
    EXPECT_TRUE(Saved(CH2_ShipHouse::kGloveKey));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_FALSE(Shows("CH2-ShipHouse_gloves_f"));
}

void ShipHouseSteps::ShipHouseTableBook() {
    ASSERT_NO_FATAL_FAILURE(ShipHouseOpenFor(CH2_ShipHouse::kHintTableBook, kShipTableCatcher,
                                             CH2_ShipHouse::kTableCloseUp, "shelf:CATCHER_BOOK_ON_TABLE"));
    // This close-up is opened from inside the table's, so closing the book leads back to the table
    // and not to the room. Two closings are needed to end the step.
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CATCHER_BOOK_ON_TABLE", CH2_ShipHouse::kTableBookCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH2_SHIP_HOUSE_DOLORES_CU_OPEN");
    EXPECT_TRUE(Done(CH2_ShipHouse::kHintTableBook));
    EXPECT_EQ(Alpha(kShipPageOne), 255);
    EXPECT_EQ(Alpha(kShipPageTwo), 0);
    EXPECT_FALSE(CloseUpAnswers("CATHCER_PREVIOUS")) << "the book opens on its first page";

    // The pointer over a page's edge shows its corner, and away from it hides it.
    ASSERT_TRUE(m_player->MoveTo("shelf:CATHCER_NEXT")) << m_player->LastError();
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return Alpha("shelf:CH2-ShipHouse-TableCUbook_corner-right_f") == 255; },
                            60, "the corner shows"))
        << m_player->LastError();
    // The close button serves just as a spot away from the page's edge. The pointer is moved there
    // without a click, so the book stays open.
    ASSERT_TRUE(m_player->MoveTo("shelf:CATHCER_CLOUSE_BOOK")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return Alpha("shelf:CH2-ShipHouse-TableCUbook_corner-right_f") == 0; }, 60, "the corner hides"))
        << m_player->LastError();

    // Opening the book completes the hint action but does not add the note yet. The note comes
    // with the first turn to the second page.
    EXPECT_FALSE(NoteAdded(CH2_ShipHouse::kNoteTableBook));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_NEXT")) << m_player->LastError();
    // The pages cross-fade, so both ends are awaited: page two at 255 and page one at 0. Checking
    // just one of them could pass with both still visible.
    ASSERT_TRUE(m_player->WaitUntil([&] { return Alpha(kShipPageTwo) == 255 && Alpha(kShipPageOne) == 0; },
                                    60, "the second page"))
        << m_player->LastError();
    EXPECT_EQ(ShipNoteTimesAdded(CH2_ShipHouse::kNoteTableBook), 1);
    EXPECT_FALSE(CloseUpAnswers("CATHCER_NEXT"));
    EXPECT_TRUE(CloseUpAnswers("CATHCER_PREVIOUS"));
    // Going back and forward again reaches the second page a second time. The count must remain 1
    // after that.
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_PREVIOUS")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return Alpha(kShipPageOne) == 255 && Alpha(kShipPageTwo) == 0; },
                                    60, "the first page again"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_NEXT")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return Alpha(kShipPageTwo) == 255; }, 60, "the second page again"))
        << m_player->LastError();
    EXPECT_EQ(ShipNoteTimesAdded(CH2_ShipHouse::kNoteTableBook), 1) << "the journal keeps the note once";

    // Closed on its second page, the book opens on its first again.
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CLOUSE_BOOK")) << m_player->LastError();
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUpName() == CH2_ShipHouse::kTableCloseUp; },
                            100, "back at the table"))
        << m_player->LastError();
    // The wait before this one looks only at the close-up's name. Some more ticks pass before the
    // book is clicked again.
    ASSERT_TRUE(m_player->WaitTicks(30));
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CATCHER_BOOK_ON_TABLE", CH2_ShipHouse::kTableBookCloseUp));
    EXPECT_EQ(Alpha(kShipPageOne), 255);
    EXPECT_EQ(Alpha(kShipPageTwo), 0);
    // The two edges show which page is current: on the first page only the next one can be
    // reached. The earlier visit ended on the second page, so this fails if the page is
    // remembered.
    EXPECT_TRUE(CloseUpAnswers("CATHCER_NEXT"));
    EXPECT_FALSE(CloseUpAnswers("CATHCER_PREVIOUS"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CLOUSE_BOOK")) << m_player->LastError();
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUpName() == CH2_ShipHouse::kTableCloseUp; },
                            100, "back at the table"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(30));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_TRUE(Answers(kShipTableCatcher)) << "the book can be read again";
}

// ---- With the horseshoe ----

void ShipHouseSteps::ShipHouseHorseshoe() {
    ASSERT_NO_FATAL_FAILURE(ShipHouseOpenFor(CH2_ShipHouse::kHintHorseshoe, kShipWorkbenchCatcher,
                                             CH2_ShipHouse::kWorkbenchCloseUp, kShipBenchPlace));
    // Read without waiting, since the rope was put down in an earlier step and must already be
    // there when the close-up opens.
    EXPECT_EQ(Alpha("shelf:CH2-ShipHouse-WorkbenchCU_empty-lasso_f"), 255) << "the rope lies there";
    ASSERT_NO_FATAL_FAILURE(ShipHouseTryOther(L"CH2-TAPE", kShipBenchPlace));
    EXPECT_FALSE(Saved(CH2_ShipHouse::kHorseshoeKey));
    // Asked again after the wrong item, which must have left the hint action open and its target
    // the same.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH2_ShipHouse::kHintHorseshoe, kShipBenchPlace));
    // The item is spelled CH2-HORSHOE, the place HORSEHOE and the picture horseshoe. Each is
    // looked up in its own spelling.
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH2-HORSHOE"));
    ASSERT_TRUE(m_player->Click(kShipBenchPlace)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH2-HORSHOE", kShipBenchPlace));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(L"CH2-HORSHOE"));
    EXPECT_TRUE(Done(CH2_ShipHouse::kHintHorseshoe));
    EXPECT_TRUE(Saved(CH2_ShipHouse::kHorseshoeKey));
    // Both pieces make the lasso, which lies ready to be taken.
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return Alpha("shelf:inv_CH2-LASSO_o") == 255; }, 60, "the lasso shows"))
        << m_player->LastError();
    // In the close-up the finished lasso takes the place of its two pieces, so they go to 0 as it
    // reaches 255. The room still shows both pieces after closing, and they vanish there only when
    // the lasso is taken.
    EXPECT_EQ(Alpha("shelf:CH2-ShipHouse-WorkbenchCU_horseshoe_f"), 0);
    EXPECT_EQ(Alpha("shelf:CH2-ShipHouse-WorkbenchCU_empty-lasso_f"), 0);
    EXPECT_FALSE(CloseUpAnswers("CATHCER_USE_HORSEHOE_ROPE"));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_TRUE(Shows("CH2-ShipHouse_horseshoe_f"));
    EXPECT_TRUE(Shows("CH2-ShipHouse_empty-lasso_f"));
}

void ShipHouseSteps::ShipHouseLasso() {
    ASSERT_NO_FATAL_FAILURE(ShipHouseOpenFor(CH2_ShipHouse::kHintLasso, kShipWorkbenchCatcher,
                                             CH2_ShipHouse::kWorkbenchCloseUp, "shelf:inv_CH2-LASSO_o"));
    EXPECT_EQ(Alpha("shelf:inv_CH2-LASSO_o"), 255);
    ASSERT_TRUE(m_player->Click("shelf:inv_CH2-LASSO_o")) << m_player->LastError();
    // Taken, the lasso closes its close-up.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH2-LASSO"));
    EXPECT_TRUE(Done(CH2_ShipHouse::kHintLasso));
    // From here on this key is true, and ShipHouseReopenIfShut reopens the close-up instead of
    // returning at once. Steps played after this one run through that other path.
    EXPECT_TRUE(Saved(CH2_ShipHouse::kLassoKey));
    EXPECT_FALSE(Answers(kShipWorkbenchCatcher));
    EXPECT_FALSE(Shows("CH2-ShipHouse_horseshoe_f"));
    EXPECT_FALSE(Shows("CH2-ShipHouse_empty-lasso_f"));
}

// ---- With the star ----

void ShipHouseSteps::ShipHouseStar() {
    ASSERT_NO_FATAL_FAILURE(ShipHouseOpenFor(CH2_ShipHouse::kHintStar, kShipCaseCatcher,
                                             CH2_ShipHouse::kCaseCloseUp, kShipStarPlace));
    EXPECT_EQ(MessageKey(), L"BB_SHIP_HOUSE_OPEN_CLOSEDCASECU");
    ASSERT_TRUE(m_player->Click(kShipStarPlace)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_SHIP_HOUSE_USE_STAR");
    ASSERT_NO_FATAL_FAILURE(ShipHouseTryOther(L"CH2-TAPE", kShipStarPlace));
    EXPECT_FALSE(Saved(CH2_ShipHouse::kStarUsedKey));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH2_ShipHouse::kHintStar, kShipStarPlace));
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH2-STAR"));
    ASSERT_TRUE(m_player->Click(kShipStarPlace)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH2-STAR", kShipStarPlace));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(L"CH2-STAR"));
    EXPECT_TRUE(Done(CH2_ShipHouse::kHintStar));
    EXPECT_TRUE(Saved(CH2_ShipHouse::kStarUsedKey));
    // Here success is a picture that disappears: the patch over the castle fades from view, so the
    // wait is for 0 and not for 255 as with the rope.
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return Alpha("shelf:CH2-ShipHouse-ClosedCaseCU_castle-patch_f") == 0; }, 60,
                            "the star sits in the castle"))
        << m_player->LastError();
    // The star's place hands over to the lock's. Putting the star in does not open the case; that
    // takes a click of its own, played in ShipHouseLock, and until then the box stays drawn shut.
    EXPECT_FALSE(CloseUpAnswers("CATHCER_USE_STAR"));
    EXPECT_TRUE(CloseUpAnswers("CATHCER_USE_STAR_CLICK_OPEN"));
    EXPECT_EQ(Alpha("shelf:CH2-ShipHouse-ClosedCaseCU_box-close_f"), 255) << "the lock is still shut";
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_TRUE(Shows("CH2-ShipHouse_path-chest_f"));
}

void ShipHouseSteps::ShipHouseLock() {
    ASSERT_NO_FATAL_FAILURE(ShipHouseOpenFor(CH2_ShipHouse::kHintLock, kShipCaseCatcher,
                                             CH2_ShipHouse::kCaseCloseUp, kShipLockPlace));
    // With the star in place the case greets the player through the other kind of line.
    EXPECT_EQ(MessageKey(), L"BB_SHIP_HOUSE_OPEN_CLOSEDCASECU");
    EXPECT_EQ(Alpha("shelf:CH2-ShipHouse-ClosedCaseCU_castle-patch_f"), 0);
    ASSERT_TRUE(m_player->Click(kShipLockPlace)) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the lock holds the input while it opens";
    // The hint action and the key are checked while the input is still locked, so they have to be
    // set by the click and not at the end of the opening. A game ended during the animation then
    // still has the lock open.
    EXPECT_TRUE(Done(CH2_ShipHouse::kHintLock));
    EXPECT_TRUE(Saved(CH2_ShipHouse::kLockOpenKey));
    // The input has to be back before the close-up is opened again, as reopening it needs a click.
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_NO_FATAL_FAILURE(ShipHouseReopenIfShut(kShipCaseCatcher, CH2_ShipHouse::kCaseCloseUp));
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return Alpha("shelf:CH2-ShipHouse-ClosedCaseCU_box-close_f") == 0; }, 60, "the lid opens"))
        << m_player->LastError();
    EXPECT_EQ(Alpha("shelf:CH2-ShipHouse-ClosedCaseCU_catle-close_f"), 0);
    // The lock's catcher gives way to the two things inside, the book and the absorber. Both must
    // answer now, as the next steps start from them.
    EXPECT_FALSE(CloseUpAnswers("CATHCER_USE_STAR_CLICK_OPEN"));
    EXPECT_TRUE(CloseUpAnswers("CATCHER_CASE_BOOK"));
    EXPECT_TRUE(CloseUpAnswers("CATHCER_TAKE_ABSORBER_ELECTRICITY"));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_FALSE(Shows("CH2-ShipHouse_path-chest_f"));
}

void ShipHouseSteps::ShipHouseCaseBook() {
    ASSERT_NO_FATAL_FAILURE(ShipHouseOpenFor(CH2_ShipHouse::kHintCaseBook, kShipCaseCatcher,
                                             CH2_ShipHouse::kCaseCloseUp, "shelf:CATCHER_CASE_BOOK"));
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CATCHER_CASE_BOOK", CH2_ShipHouse::kCaseBookCloseUp));
    EXPECT_TRUE(Done(CH2_ShipHouse::kHintCaseBook));
    EXPECT_TRUE(Saved(CH2_ShipHouse::kCaseBookKey));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CLOSE_CASE_BOOK")) << m_player->LastError();
    // The same key is tested inside ShipHouseReopenIfShut, so in this branch it does not return
    // early: it waits for the case to shut and opens it again. In the other branch the case is
    // simply underneath the book, and its name is awaited.
    if (Saved(CH2_ShipHouse::kLassoKey)) {
        // The rebuild after the book shuts the case as well.
        ASSERT_NO_FATAL_FAILURE(ShipHouseReopenIfShut(kShipCaseCatcher, CH2_ShipHouse::kCaseCloseUp));
    } else {
        ASSERT_TRUE(m_player->WaitUntil(
            [&] { return m_scene->GetCurrentCloseUpName() == CH2_ShipHouse::kCaseCloseUp; }, 100,
            "back at the case"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->WaitTicks(30));
    }
    // Unlike the table's book, this one can be read just once: after closing, its catcher is
    // silent and its picture is gone from both the case and the room.
    EXPECT_FALSE(CloseUpAnswers("CATCHER_CASE_BOOK"));
    EXPECT_EQ(Alpha("shelf:CH2-ShipHouse-ClosedCaseCU_book_f"), 0);
    EXPECT_FALSE(Shows("CH2-ShipHouse_book_f"));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_TRUE(Answers(kShipCaseCatcher)) << "the absorber is still inside";
}

void ShipHouseSteps::ShipHouseAbsorber() {
    ASSERT_NO_FATAL_FAILURE(ShipHouseOpenFor(CH2_ShipHouse::kHintAbsorber, kShipCaseCatcher,
                                             CH2_ShipHouse::kCaseCloseUp,
                                             "shelf:CATHCER_TAKE_ABSORBER_ELECTRICITY"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_TAKE_ABSORBER_ELECTRICITY")) << m_player->LastError();
    // The close-up has to shut whether or not the lasso was taken, so there is no reopening here.
    // The case is left for good.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    // The place is named after an absorber, but the item and the picture in the room go by
    // CH2-WIRE-CUTTER.
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH2-WIRE-CUTTER"));
    EXPECT_TRUE(Done(CH2_ShipHouse::kHintAbsorber));
    EXPECT_TRUE(Saved(CH2_ShipHouse::kAbsorberKey));
    EXPECT_FALSE(Answers(kShipCaseCatcher)) << "the case is finished";
    EXPECT_FALSE(Shows("CH2-ShipHouse_CH2-WIRE-CUTTER_f"));
}

} // namespace testsupport
