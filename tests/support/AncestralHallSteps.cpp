/*
 * Plays the hall one step at a time and checks the game after each action. A typical step asks for
 * the hint, opens a close-up, tries it with an empty hand, holds the needed item, uses it, and
 * then compares the saved progress, the inventory, the areas that answer clicks and the visibility
 * of the sprites. Progress is read from saved keys under the hall's prefix, so the steps follow
 * what the game has stored and not a count of their own. The table's steps share one close-up and
 * end in LeaveTable, which works out whether the table is finished. Steps that go to another scene
 * hand over to a separate player and attach to the hall again on return.
 */
#include "tests/support/AncestralHallSteps.h"

#include "core/NamedValueStore.h"
#include "content/bonus/CE_AncestralHall.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/KeySceneBase.h"
#include "tests/support/AncestralHallDevicePlay.h"
#include "tests/support/TextHelpers.h"
#include "tests/support/BonusSearchesPlay.h"

namespace testsupport {

namespace {

using Hall = Tide::CE_AncestralHall;

// The hint action that places each figurine.
int FigurineHint(const std::wstring& figurine) {
    if (figurine == Hall::kBlueFigurine) return Hall::kHintBlue;
    if (figurine == Hall::kBronzeFigurine) return Hall::kHintBronze;
    if (figurine == Hall::kGoldFigurine) return Hall::kHintGold;
    // No hint belongs to any other name; HallFigurine rejects the -1 before using it.
    return -1;
}

} // namespace

int AncestralHallSteps::HallInt(const wchar_t* key, int fallback) {
    // The fallback is the value a key reads as when nothing has been saved under it. The tape's
    // callers pass 3, so an unsaved tape is told apart from the finished value 4.
    return Tide::GetProfileInt(std::wstring(L"CE-AncestralHall_") + key, fallback);
}

bool AncestralHallSteps::HallBool(const wchar_t* key) {
    return Tide::GetProfileBool(std::wstring(L"CE-AncestralHall_") + key, false);
}

// ---- The first visit ----

void AncestralHallSteps::HallOpening() {
    ASSERT_NE(Here<Hall>(), nullptr) << "the hall's own class plays it";
    ASSERT_NE(OpenMonolog(), nullptr) << "the opening";
    EXPECT_EQ(OpenMonolog()->GetId(), Hall::kOpening);
    EXPECT_TRUE(m_scene->hideWorld) << "nothing of the hall is drawn before the evil in the window";
    // The flag must still be unset while the opening is on screen. It is expected to be set after
    // closing, so a game ended in the middle does not count the opening as seen.
    EXPECT_FALSE(HallBool(Hall::kOpeningSeenKey));
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the hall's opening"));
    ASSERT_NO_FATAL_FAILURE(WaitMonologGone("the evil in the window"));
    EXPECT_FALSE(m_scene->hideWorld);
    EXPECT_TRUE(HallBool(Hall::kOpeningSeenKey)) << "saved when the opening closed";
    EXPECT_TRUE(NoteAdded(Hall::kOpeningNote));
    EXPECT_EQ(Alpha("EVIL_IN_WINDOW"), 0) << "the movie has faded away";
    // The monolog being gone does not mean that clicks work yet; the next step needs free input.
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(200));
}

void AncestralHallSteps::HallBaltazar() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintTalk, "CATCHER_CU_BALTAZAR"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_BALTAZAR", Hall::kBaltazarCloseUp));
    // He starts talking by himself.
    ASSERT_NE(OpenMonolog(), nullptr) << "Baltazar's first talk";
    EXPECT_EQ(OpenMonolog()->GetId(), Hall::kFirstTalk);
    EXPECT_TRUE(Done(Hall::kHintTalk));
    // The saved value becomes 1 while the first talk is still open, not when it is clicked away.
    // Taking the cube makes it 2.
    EXPECT_EQ(HallInt(Hall::kBaltazarKey), 1);
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    // While the value is 1 the cube is the one thing to click on him: the talking area stays shut
    // until the cube is taken, then the two swap over.
    EXPECT_TRUE(CloseUpAnswers("CATHCER_BALTAZAR_CU_TAKE_CUBE"));
    EXPECT_FALSE(CloseUpAnswers("CATHCER_BALTAZAR_CU_CLICK")) << "he has said what he had to say";
    EXPECT_GT(Alpha("shelf:BaltazarHallGive_VAO"), 0) << "his hand offers the cube";

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintCube, "shelf:CATHCER_BALTAZAR_CU_TAKE_CUBE"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_BALTAZAR_CU_TAKE_CUBE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Hall::kCube));
    EXPECT_TRUE(Done(Hall::kHintCube));
    EXPECT_EQ(HallInt(Hall::kBaltazarKey), 2);
    EXPECT_FALSE(CloseUpAnswers("CATHCER_BALTAZAR_CU_TAKE_CUBE"));
    EXPECT_EQ(Alpha("shelf:BaltazarHallGive_VAO"), 0);

    // A click replays the short talk.
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_BALTAZAR_CU_CLICK")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMonolog() != nullptr; }, 60, "the second talk"))
        << m_player->LastError();
    EXPECT_EQ(OpenMonolog()->GetId(), Hall::kSecondTalk);
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    // Replaying the talk must leave the progress at 2, or the cube could be offered a second time.
    EXPECT_EQ(HallInt(Hall::kBaltazarKey), 2);
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_TRUE(Answers("CATCHER_CU_BALTAZAR")) << "Baltazar stays to be talked to";

    // This is a different area from the one that opens his close-up: clicking it gives just a
    // message, and its text depends on his having talked.
    ASSERT_TRUE(m_player->Click("CATCHER_BALTAZAR_CLICK")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_ANCESTRALHALL_BALTAZAR_CLICK_AFTER_TALK");
}

void AncestralHallSteps::HallRivet() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintRivet, "inv_CE-RIVET2_o"));
    // The rivet is picked up straight from the hall, with no close-up to open or close.
    ASSERT_TRUE(m_player->Click("inv_CE-RIVET2_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Hall::kRivet));
    EXPECT_TRUE(Done(Hall::kHintRivet));
    // The rivet has landed in the panel before anything asks where it goes.
    ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());
    EXPECT_TRUE(m_panel->HasItem(Hall::kRivet));
}

// ---- With the mosaic piece ----

void AncestralHallSteps::HallPillar() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintMosaic, "CATCHER_CU_PILLAR"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_PILLAR", Hall::kPillarCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_ANCESTRALHALL_PILLAR_CU_OPEN") << "the greeting in every mode";
    EXPECT_EQ(Alpha("shelf:CE-AncestralHall-PillarCU_kupol_f"), 0);
    // The same area is clicked twice in this step. With an empty hand it gives a message and
    // changes nothing; with the mosaic piece in hand it starts the dome.
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_PILLAR_CU_CLICK")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_ANCESTRALHALL_PILLAR_CU_CLICK");

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintMosaic, "shelf:CATHCER_PILLAR_CU_CLICK"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Hall::kMosaic));
    // Read before the click, because the click starts the door moving and the later comparison
    // needs its resting height.
    const float doorY = Find("shelf:CE-AncestralHall-PillarCU_door_f")->GetY();
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_PILLAR_CU_CLICK")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the dome holds the input while the door slides";
    // The progress is saved at the click, before the door has finished sliding. The armor does the
    // opposite and saves at the end of its animation.
    EXPECT_EQ(HallInt(Hall::kPillarKey), 1);
    EXPECT_TRUE(Done(Hall::kHintMosaic));
    ASSERT_TRUE(m_player->WaitTicks(60));
    // The door is looked up afresh after the wait, and these checks are skipped if it is no longer
    // found. A smaller Y is higher on the screen.
    if (Tide::BaseGameObj* door = Find("shelf:CE-AncestralHall-PillarCU_door_f")) {
        EXPECT_LT(door->GetY(), doorY) << "the door slides up";
        Tide::BaseGameObj* dome = Find("shelf:CE-AncestralHall-PillarCU_kupol_f");
        ASSERT_NE(dome, nullptr);
        EXPECT_EQ(dome->GetParent(), door) << "the dome rides on the door";
    }
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(300));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Hall::kMosaic, "shelf:CATHCER_PILLAR_CU_CLICK"));
    EXPECT_FALSE(m_panel->HasItem(Hall::kMosaic));
    // The pillar's close-up area gives way to the entrance of the search, so exactly one of the
    // two should answer at this point.
    EXPECT_FALSE(Answers("CATCHER_CU_PILLAR"));
    EXPECT_TRUE(Answers("CATHCER_TELEPORT_HO")) << "the way into the pillar's search";
    EXPECT_GT(Alpha("CE-AncestralHall_column_f"), 0);
}

void AncestralHallSteps::HallPillarSearch() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintSearch, "CATHCER_TELEPORT_HO"));
    Tide::QuenScene* search = LeaveThrough("CATHCER_TELEPORT_HO", Hall::kSearchId);
    ASSERT_NE(search, nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayPillarHoToItsEnd(*m_game));
    // Attach is given the scene being left. The hall's identity is checked right after it, before
    // anything in the hall is touched.
    ASSERT_NO_FATAL_FAILURE(Attach(search));
    ASSERT_EQ(m_sceneId, Hall::kSceneId);
    // The search's prize arrives on coming back to the hall, so it is waited for here and not
    // inside the search.
    ASSERT_NO_FATAL_FAILURE(Receive(L"CE-HYDROGEN-BALLOON"));
    EXPECT_TRUE(Done(Hall::kHintSearch)) << "marked by the entry once the search is complete";
    EXPECT_FALSE(Answers("CATHCER_TELEPORT_HO"));
    EXPECT_EQ(OpenMonolog(), nullptr) << "the opening comes once";
}

// ---- With the sharp pliers ----

void AncestralHallSteps::HallGloves() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintGloves, "CATCHER_CU_BOREANARMOR"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_BOREANARMOR", Hall::kArmorCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_ANCESTRALHALL_ARMOR_CU_OPEN") << "the greeting in every mode";
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_BOREANARMOR_CU_CLICK")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_ANCESTRALHALL_ARMOR_CU_CLICK");

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintGloves, "shelf:CATHCER_BOREANARMOR_CU_CLICK"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Hall::kPliers));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_BOREANARMOR_CU_CLICK")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the pliers at work hold the input";
    // Still 0 just after the click: the cut has to run to its end before the armor counts as done.
    // Receiving the gloves below is what shows that it has.
    EXPECT_EQ(HallInt(Hall::kArmorKey), 0) << "the gloves come free at the end of the cut";
    ASSERT_NO_FATAL_FAILURE(Receive(Hall::kGloves));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(300));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    // The interruption comes after the close-up has closed, when the cut is over and the gloves
    // are in. The continued game must then show the pliers used up and the armor shut.
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Hall::kPliers, "shelf:CATHCER_BOREANARMOR_CU_CLICK"));
    EXPECT_TRUE(Done(Hall::kHintGloves));
    EXPECT_EQ(HallInt(Hall::kArmorKey), 1);
    EXPECT_FALSE(m_panel->HasItem(Hall::kPliers)) << "the pliers are used up";
    EXPECT_FALSE(Answers("CATCHER_CU_BOREANARMOR"));
    EXPECT_EQ(Alpha("CE-AncestralHall_glove_f"), 0);
}

// ---- The table ----

void AncestralHallSteps::OpenTable() {
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_TABLESCROLLS", Hall::kTableCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_ANCESTRALHALL_TABLE_CU_OPEN");
}

void AncestralHallSteps::LeaveTable() {
    // The table is finished when the crown piece is taken (2), the tape is blackened (4) and the
    // paper is read. The three may come in any order, so each table step ends by asking. With 2
    // and 4 saved but the paper unread, the result is false and the close-up has to be closed by a
    // click.
    const bool finished =
        HallInt(Hall::kFiguresKey) == 2 && HallInt(Hall::kTapeKey, 3) == 4 && HallBool(Hall::kPaperKey);
    if (finished) {
        // The last of the three steps closes the table for good.
        ASSERT_NO_FATAL_FAILURE(WaitClosed());
        EXPECT_FALSE(Answers("CATCHER_CU_TABLESCROLLS"));
        EXPECT_EQ(Alpha("CE-AncestralHall_scroll_f"), 0);
        EXPECT_EQ(Alpha("CE-AncestralHall_part-crown_f"), 0);
        return;
    }
    // An unfinished table must not close by itself, so finding another close-up name here means
    // that it shut too early.
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Hall::kTableCloseUp) << "the table is not finished yet";
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_TRUE(Answers("CATCHER_CU_TABLESCROLLS"));
}

void AncestralHallSteps::HallFigurine(const std::wstring& figurine) {
    const int hint = FigurineHint(figurine);
    ASSERT_GE(hint, 0) << "a Borean figurine";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(hint, "CATCHER_CU_TABLESCROLLS"));
    ASSERT_NO_FATAL_FAILURE(OpenTable());
    ASSERT_NO_FATAL_FAILURE(ExpectHint(hint, "shelf:CATHCER_FUGURES"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(figurine));
    // Taking an item from the panel must leave the table open, otherwise the click below would
    // have nothing to land on.
    ASSERT_EQ(m_scene->GetCurrentCloseUpName(), Hall::kTableCloseUp);
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_FUGURES")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    // Interrupted as soon as the hand is empty, without waiting for the plate. The checks below
    // therefore also hold for a game continued from the save.
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(figurine, "shelf:CATHCER_FUGURES"));
    EXPECT_TRUE(Done(hint));
    EXPECT_FALSE(m_panel->HasItem(figurine));
    // The game is asked whether the set is complete, so the figurines can be placed in any order
    // and the last one is recognized whichever it is.
    if (Tide::CE_AncestralHall::AreAllFiguresInserted()) {
        // The last one in opens the secret plate over the crown piece.
        EXPECT_EQ(HallInt(Hall::kFiguresKey), 1);
        ASSERT_NO_FATAL_FAILURE(WaitInputBack(300));
        EXPECT_TRUE(CloseUpAnswers("CATHCER_CROWN_TAKE"));
        EXPECT_FALSE(CloseUpAnswers("CATHCER_FUGURES"));
        for (const char* name : {"CE-AncestralHall_borianec-1_f", "CE-AncestralHall_borianec-2_f",
                                 "CE-AncestralHall_borianec-3_f", "CE-AncestralHall_borianec-4_f"})
            EXPECT_GT(Alpha(name), 0) << name;
    } else {
        EXPECT_EQ(HallInt(Hall::kFiguresKey), 0);
        EXPECT_EQ(m_scene->GetGuiLevel(), 0) << "the plate stays shut";
        EXPECT_FALSE(CloseUpAnswers("CATHCER_CROWN_TAKE"));
    }
    // The crown piece is still in the table at this point, so the figures value is below 2 and
    // LeaveTable takes its unfinished branch.
    ASSERT_NO_FATAL_FAILURE(LeaveTable());
}

void AncestralHallSteps::HallCrownPiece() {
    // Needs all the figurines placed beforehand, since the crown piece does not answer clicks
    // until then.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintCrown, "CATCHER_CU_TABLESCROLLS"));
    ASSERT_NO_FATAL_FAILURE(OpenTable());
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintCrown, "shelf:CATHCER_CROWN_TAKE"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CROWN_TAKE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Hall::kCrownPiece));
    EXPECT_TRUE(Done(Hall::kHintCrown));
    EXPECT_EQ(HallInt(Hall::kFiguresKey), 2);
    ASSERT_NO_FATAL_FAILURE(LeaveTable());
    // Checked again outside LeaveTable because the crown piece must vanish from the hall's view
    // even when the tape or the paper is still to be done.
    EXPECT_EQ(Alpha("CE-AncestralHall_part-crown_f"), 0);
}

void AncestralHallSteps::HallInkTape() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintTape, "CATCHER_CU_TABLESCROLLS"));
    ASSERT_NO_FATAL_FAILURE(OpenTable());
    // An empty hand on the inkwell gives just a message. The hint asked for next must still point
    // at the inkwell, which shows that the click used nothing up.
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_INKWELL")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_ANCESTRALHALL_TABLE_CU_INCWELL_CLICK");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintTape, "shelf:CATHCER_INKWELL"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Hall::kTape));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_INKWELL")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the inking holds the input";
    // The black tape is waited for before the input, as it is handed over during the inking.
    ASSERT_NO_FATAL_FAILURE(Receive(Hall::kBlackTape));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(300));
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Hall::kTape, "shelf:CATHCER_INKWELL"));
    EXPECT_TRUE(Done(Hall::kHintTape));
    EXPECT_EQ(HallInt(Hall::kTapeKey, 3), 4);
    EXPECT_FALSE(m_panel->HasItem(Hall::kTape)) << "the tape is given back black";
    // If the tape was the last of the three steps, the table has closed or is closing and there is
    // no inkwell to ask about. The check is made just while the table is the current close-up.
    if (m_scene->GetCurrentCloseUpName() == Hall::kTableCloseUp) {
        EXPECT_FALSE(CloseUpAnswers("CATHCER_INKWELL"));
    }
    ASSERT_NO_FATAL_FAILURE(LeaveTable());
}

void AncestralHallSteps::HallPaper() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintPaper, "CATCHER_CU_TABLESCROLLS"));
    ASSERT_NO_FATAL_FAILURE(OpenTable());
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintPaper, "shelf:CATCHER_TABLESCROLLS_PAPER_FAKE"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_TABLESCROLLS_PAPER_FAKE")) << m_player->LastError();
    // The paper opens a second close-up in place of the table's, so the current name is what tells
    // the two apart.
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUpName() == Hall::kPaperCloseUp; },
                                    100, "the paper's close-up opens"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(30));
    // The note is added when the paper opens, while the paper's saved flag is checked after the
    // click that puts it away.
    EXPECT_TRUE(NoteAdded(Hall::kPaperNote));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintPaper, "shelf:CATHCER_TABLESCROLLSPAPERCU_CLICK"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_TABLESCROLLSPAPERCU_CLICK")) << m_player->LastError();
    // Waits for the paper's close-up to be gone and not for the table's to return: when the paper
    // was the last step, the table closes for good.
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUpName() != Hall::kPaperCloseUp; },
                                    100, "the paper is read"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_TRUE(Done(Hall::kHintPaper));
    EXPECT_TRUE(HallBool(Hall::kPaperKey));
    if (m_scene->GetCurrentCloseUpName() == Hall::kTableCloseUp) {
        EXPECT_FALSE(CloseUpAnswers("CATCHER_TABLESCROLLS_PAPER_FAKE")) << "read once";
        EXPECT_EQ(Alpha("shelf:CE-AncestralHall-TableScrollsCU_scroll_f"), 0);
    }
    ASSERT_NO_FATAL_FAILURE(LeaveTable());
    EXPECT_EQ(Alpha("CE-AncestralHall_scroll_f"), 0);
}

// ---- With the rod ----

void AncestralHallSteps::HallCrystal() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintRod, "CATCHER_CU_CRYSTALMECHANISM"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_CRYSTALMECHANISM", Hall::kCrystalCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CE_ANCESTRALHALL_CRYSTAL_CU_OPEN");
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CRYSTALMECHANISM_CU_CLICK")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CE_ANCESTRALHALL_CRYSTALMECHANISM_CU_CLICK");

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintRod, "shelf:CATHCER_CRYSTALMECHANISM_CU_CLICK"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Hall::kRod));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CRYSTALMECHANISM_CU_CLICK")) << m_player->LastError();
    // The rod leaves the hand before the mechanism has finished opening, which is why the input is
    // still expected to be held on the next check.
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the mechanism opening holds the input";
    EXPECT_TRUE(Done(Hall::kHintRod));
    // The crystal's value is 1 once the rod is used and 2 once the crystal is taken. It is already
    // 1 while the flaps are moving, so the interruption that follows must find the rod's work
    // kept.
    EXPECT_EQ(HallInt(Hall::kCrystalKey), 1);
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Hall::kRod, "shelf:CATHCER_CRYSTALMECHANISM_CU_CLICK"));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(600));
    ASSERT_TRUE(m_player->WaitTicks(30)); // the crystal fades in
    EXPECT_EQ(Alpha("shelf:CE-AncestralHall-CrystalMechanismCU_flap1-1_f"), 0) << "the flaps are open";
    // The crystal must also show in the hall's own view while it waits to be taken; after the take
    // the same sprite is checked to be gone.
    EXPECT_GT(Alpha("CE-AncestralHall_crystall_f"), 0);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintCrystal, "shelf:CATHCER_CRYSTALMECHANISM_CU_TAKE"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CRYSTALMECHANISM_CU_TAKE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Hall::kCrystal));
    // With the crystal taken nothing is left to do here, so the close-up has to close without a
    // click.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(Hall::kHintCrystal));
    EXPECT_EQ(HallInt(Hall::kCrystalKey), 2);
    EXPECT_FALSE(Answers("CATCHER_CU_CRYSTALMECHANISM"));
    EXPECT_EQ(Alpha("CE-AncestralHall_crystall_f"), 0);
}

// ---- With the two sea horses ----

void AncestralHallSteps::HallDevice() {
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward(Hall::kDeviceId, "CATHCER_TELEPORT_MG"));
    Tide::QuenScene* device = LeaveThrough("CATHCER_TELEPORT_MG", Hall::kDeviceId);
    ASSERT_NE(device, nullptr);
    // The interrupted run takes a longer way through the device, but both runs meet at the final
    // call below, which does whatever is still left.
    if (m_interrupted) {
        // The game is ended right after each sea horse leaves the inventory for the device, and goes on
        // in the device with what it kept.
        for (const wchar_t* horse : {L"CE-SEA-HORSE2", L"CE-SEA-HORSE1"}) {
            // The device fills its left side first, so this list has to name the left horse first.
            // In another order the inventory check after the call would fail.
            ASSERT_NO_FATAL_FAILURE(PutASeaHorseIntoTheHallDevice(*m_game));
            ASSERT_FALSE(SavedHolds(horse));
            ASSERT_NO_FATAL_FAILURE(Interrupt("after " + narrow(horse) + " in the hall device", Hall::kDeviceId));
            EXPECT_FALSE(SavedHolds(horse)) << "the horse stays in the device";
            // True in the first pass alone, when the other horse is still in the inventory. After
            // the second pass both are in and the game has started, so there is no half-filled
            // device to look at.
            if (SavedHolds(L"CE-SEA-HORSE1")) {
                EXPECT_EQ(Alpha("CE-AncestralHall-DeviceMG_left-panel-with-horse_f"), 255)
                    << "the left panel shows its horse";
            }
            // The device is played with a player of its own, so the one set up by the interruption
            // is dropped before the next call.
            m_player.reset();
        }
        // Won, and the game ended in the win's pause, before the clip is taken; continued there, the
        // device is left by its back catcher and entered again for the clip.
        ASSERT_NO_FATAL_FAILURE(PlayAncestralHallDeviceToItsEnd(*m_game, true));
        ASSERT_NO_FATAL_FAILURE(Interrupt("the device's win pause", Hall::kDeviceId));
        // The game was ended and continued, so the earlier pointer no longer stands for the scene
        // on screen and is fetched again.
        device = m_game->CurrentScene();
        ASSERT_TRUE(m_player->Click("back")) << m_player->LastError();
        ASSERT_NO_FATAL_FAILURE(Attach(device));
        ASSERT_EQ(m_sceneId, Hall::kSceneId);
        ASSERT_TRUE(Answers("CATHCER_TELEPORT_MG")) << "the clip is still to be taken";
        device = LeaveThrough("CATHCER_TELEPORT_MG", Hall::kDeviceId);
        ASSERT_NE(device, nullptr);
    }
    // In an uninterrupted run this plays the whole device. After the detour above the board is
    // already won, so it just takes the clip and waits for the way back.
    ASSERT_NO_FATAL_FAILURE(PlayAncestralHallDeviceToItsEnd(*m_game));
    ASSERT_NO_FATAL_FAILURE(Attach(device));
    ASSERT_EQ(m_sceneId, Hall::kSceneId);
    EXPECT_TRUE(m_panel->HasItem(L"CE-CARTRIDGE-CLIP"));
    // The fallback of 2 differs from the expected 1, so a device whose state was never saved fails
    // the check and is not taken for finished.
    EXPECT_EQ(Tide::GetProfileInt(L"CE-AncestralHall-DeviceMG_GAME_STATE", 2), 1);
    EXPECT_FALSE(Answers("CATHCER_TELEPORT_MG")) << "the finished device is shut";
    // Finishing the device also clears its closed door, both horses, the harpoon and the start
    // sprite from the hall's view.
    for (const char* name : {"CE-AncestralHall_door-closed_f", "CE-AncestralHall_konek1_f",
                             "CE-AncestralHall_konek2_f", "CE-AncestralHall_garpun_f", "CE-AncestralHall_mg-start_f"})
        EXPECT_EQ(Alpha(name), 0) << name;
}

} // namespace testsupport
