/*
 * Plays Vasco's room in its two visits: the farewell that ends chapter 1, and the chapter 3 steps
 * from his talk through the desk and the two mini-games to the way out. Actions go through the
 * attached player, and results are read from the scene, the panel and the saved profile. Where
 * m_interrupted is set, a step also ends the game midway and continues from what was kept. The
 * mini-games are driven by helpers that take the game itself, so the room has to be attached again
 * after them. The farewell alone ends with nothing attached, because the room no longer exists.
 */
#include "tests/support/VascoRoomSteps.h"

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_VaskoRoomBilliards_MG.h"
#include "content/chapter1/Chapter1_VascoRoom.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"
#include "scenes/SceneManager.h"
#include "tests/support/BilliardsPlay.h"
#include "tests/support/BilliardsPlayData.h"
#include "tests/support/FairwayChartPlay.h"
#include "tests/support/TextHelpers.h"

using Tide::Chapter1_VascoRoom;

namespace testsupport {

// Gives -1 when no monologue is open, so the waits can poll it in the gap between the speech and
// the farewell without touching a null pointer. A comparison with an expected monologue then
// simply fails and prints -1.
int VascoRoomSteps::VascoRoomMonologId() const {
    return OpenMonolog() != nullptr ? OpenMonolog()->GetId() : -1;
}

// An empty `held` plays the farewell with a free hand. Otherwise the named item must be in the
// panel; it is taken in hand first, to show that opening the close-up sends it back and that it
// survives the change of chapter.
void VascoRoomSteps::VascoRoomFarewell(const std::wstring& held) {
    ASSERT_NE(Here<Chapter1_VascoRoom>(), nullptr) << "the room's own class plays it";
    EXPECT_FALSE(Answers("CATCHER_CLOSEUP_DRAWINGS")) << "his desk waits for chapter 3";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_VascoRoom::kHintVasco, "CATCHER_VASCO_CU"));
    if (!held.empty()) {
        ASSERT_NO_FATAL_FAILURE(Hold(held));
    }
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_VASCO_CU", Chapter1_VascoRoom::kVascoCloseUp));
    // This holds for both cases: the hand must be empty once his close-up is open, whether or not
    // something was carried in.
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    if (!held.empty()) {
        EXPECT_TRUE(m_panel->HasItem(held)) << "the held item went back to the panel";
    }
    EXPECT_EQ(VascoRoomMonologId(), Chapter1_VascoRoom::kSpeechMonolog);

    // The speech skipped: his close-up closes and the farewell begins.
    ASSERT_TRUE(m_player->WaitTicks(60));
    ASSERT_TRUE(m_player->Click("story")) << m_player->LastError();
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return VascoRoomMonologId() == Chapter1_VascoRoom::kFarewellMonolog; }, 600,
                            "the farewell begins"))
        << m_player->LastError();
    // The farewell is left running for a while, so the checks below look at the middle of it and
    // not at its first moment. That nothing is saved yet is also what makes the replay after an
    // interruption correct.
    ASSERT_TRUE(m_player->WaitTicks(40));
    EXPECT_EQ(m_scene->GetCurrentCloseUp(), nullptr);
    EXPECT_FALSE(DoneSaved(Chapter1_VascoRoom::kHintVasco)) << "nothing is saved before the end";
    EXPECT_FALSE(Saved(Chapter1_VascoRoom::kCutSceneEndKey));
    if (m_interrupted) {
        // The game ended in the farewell: nothing of it was kept, so his speech and the farewell
        // come again from his close-up.
        ASSERT_NO_FATAL_FAILURE(Interrupt("in Vasco's farewell"));
        // The way into his close-up has to answer again, which it does only if the unfinished
        // farewell left no trace. The hand is empty this time, so only the monologues are checked.
        ASSERT_NO_FATAL_FAILURE(Open("CATCHER_VASCO_CU", Chapter1_VascoRoom::kVascoCloseUp));
        EXPECT_EQ(VascoRoomMonologId(), Chapter1_VascoRoom::kSpeechMonolog) << "the speech plays again";
        ASSERT_TRUE(m_player->WaitTicks(60));
        ASSERT_TRUE(m_player->Click("story")) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil(
            [&] { return VascoRoomMonologId() == Chapter1_VascoRoom::kFarewellMonolog; }, 600,
            "the farewell begins again"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->WaitTicks(40));
    }

    // The farewell skipped (or over with its movie): the chapter ends. The player lets go at once,
    // for the room is gone 0.35 s after the last line.
    const Tide::QuenScene* room = m_scene;
    // EXPECT is used here on purpose: an ASSERT would return at once on a failure and skip the
    // releases below, leaving the player and the pointers tied to a room that is about to go.
    EXPECT_NO_FATAL_FAILURE(ClickStory());
    // From here on only m_game and the profile may be used. A caller that wants to play on has to
    // attach to the new scene first.
    m_player.reset();
    m_scene = nullptr;
    m_panel = nullptr;
    m_button = nullptr;
    ASSERT_NE(m_game->WaitForScene(room), nullptr) << "the next chapter comes";
    EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), Chapter1_VascoRoom::kNextChapterScene);

    // What the end wrote: his action done, the farewell seen, and the chapter 2 shore as the place
    // a continued game starts from; the inventory goes on as it was.
    EXPECT_TRUE(DoneSaved(Chapter1_VascoRoom::kHintVasco));
    // The key is read from the profile by its full name, the room's prefix followed by the end
    // key, as the room is no longer there to be asked.
    EXPECT_TRUE(
        Tide::GetProfileBool(std::wstring(L"CH1-VascoRoom_") + Chapter1_VascoRoom::kCutSceneEndKey, false));
    EXPECT_EQ(Tide::GetProfileString(Tide::kCurrentSceneKey, L""),
              wide(Chapter1_VascoRoom::kNextChapterScene));
    if (!held.empty()) {
        EXPECT_TRUE(SavedHolds(held));
    }
}

// ---- Chapter 3 ----

void VascoRoomSteps::VascoRoomDialogue() {
    ASSERT_NE(Here<Chapter1_VascoRoom>(), nullptr) << "the room's own class plays it";
    EXPECT_TRUE(Done(Chapter1_VascoRoom::kHintVasco)) << "marked at every chapter 3 entry";
    // The mask's action points at Vasco as long as he sits there. After he has left,
    // VascoRoomGasMask expects the same action to point at the mask itself.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_VascoRoom::kHintGasMask, "CATCHER_VASCO_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_VASCO_CU", Chapter1_VascoRoom::kVascoCloseUp));
    EXPECT_EQ(VascoRoomMonologId(), Chapter1_VascoRoom::kDialogueMonolog);
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("Vasco's talk", "CATCHER_VASCO_CU"));
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    // The limit is far higher than in the other waits because the whole get-up has to play. The
    // saved key can appear before the monologue is over, so its end is awaited separately before
    // the room is checked.
    ASSERT_TRUE(m_player->WaitUntil([&] { return Saved(Chapter1_VascoRoom::kVascoGoneKey); }, 1500,
                                    "he gets up and leaves"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitMonologGone("the get-up ends"));
    EXPECT_EQ(m_scene->GetCurrentCloseUp(), nullptr);
    EXPECT_FALSE(Answers("CATCHER_VASCO_CU"));
    ASSERT_TRUE(m_player->WaitTicks(30));
}

// Relies on VascoRoomDialogue having been played. The mask is taken straight from the room,
// without a close-up.
void VascoRoomSteps::VascoRoomGasMask() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_VascoRoom::kHintGasMask, "inv_CH3-GAS-MASK_o"));
    ASSERT_TRUE(m_player->Click("inv_CH3-GAS-MASK_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH3-GAS-MASK"));
    EXPECT_TRUE(Done(Chapter1_VascoRoom::kHintGasMask));
}

void VascoRoomSteps::VascoRoomDrawings() {
    // The desk hints at one item at a time: the ring while it lies there, then the figurine.
    // Taking them in this order lets each hint be checked before its item is gone.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_VascoRoom::kHintRing, "CATCHER_CLOSEUP_DRAWINGS"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CLOSEUP_DRAWINGS", Chapter1_VascoRoom::kDrawingsCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_VascoRoom::kHintRing, "shelf:inv_CH3-VASCO-SIGNET_o"));
    ASSERT_TRUE(m_player->Click("shelf:inv_CH3-VASCO-SIGNET_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH3-VASCO-SIGNET"));
    EXPECT_TRUE(Done(Chapter1_VascoRoom::kHintRing));
    EXPECT_TRUE(Saved(Chapter1_VascoRoom::kRingTakenKey));
    ASSERT_NO_FATAL_FAILURE(
        ExpectHint(Chapter1_VascoRoom::kHintFigurine, "shelf:inv_CH3-AQUAPOLIS-TOWER-FIGURINE_o"));
    ASSERT_TRUE(m_player->Click("shelf:inv_CH3-AQUAPOLIS-TOWER-FIGURINE_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH3-AQUAPOLIS-TOWER-FIGURINE"));
    EXPECT_TRUE(Done(Chapter1_VascoRoom::kHintFigurine));
    EXPECT_TRUE(Saved(Chapter1_VascoRoom::kFigurineTakenKey));

    // The note, leafed once in its own close-up, and back at the drawings.
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CATCHER_CLOSEUP_LETTER", Chapter1_VascoRoom::kNoteCloseUp));
    // The click starts the sheet's movement, which raises the GUI level. The exit is clicked only
    // when the level is back at 0, since a held input would swallow the click.
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CLICK_CLOSE_NOTE")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, 200, "the sheet lies again"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->Click("close-up exit")) << m_player->LastError();
    // The note was opened from the drawings, so its exit leads back to them and not to the room.
    // The wait therefore compares the close-up's name, and a second exit is needed at the end of
    // the step.
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_scene->GetCurrentCloseUpName() == Chapter1_VascoRoom::kDrawingsCloseUp; }, 150,
        "back at the drawings"))
        << m_player->LastError();
    EXPECT_TRUE(NoteAdded(Chapter1_VascoRoom::kNoteLetter));
    EXPECT_TRUE(Saved(Chapter1_VascoRoom::kLetterReadKey));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
}

void VascoRoomSteps::VascoRoomBilliards() {
    ASSERT_NO_FATAL_FAILURE(
        ExpectHintToward(Chapter1_VascoRoom::kBilliardsId, "CATHCER_TELEPORT_MG_BILIARD"));
    // The ball is checked before leaving, so a missing item fails here with its source named and
    // not somewhere inside the game.
    ASSERT_TRUE(m_panel->HasItem(L"CH3-BILLIARD-BALL")) << "the ball from Dolores's valise";
    const Tide::QuenScene* game =
        LeaveThrough("CATHCER_TELEPORT_MG_BILIARD", Chapter1_VascoRoom::kBilliardsId);
    ASSERT_NE(game, nullptr);
    if (m_interrupted) {
        // Ended after the ball went onto the table, and with the game won, the crown still to take.
        m_player.reset();
        // The attached player is released before each helper that plays on *m_game itself;
        // Interrupt comes between them and restarts into the billiards.
        ASSERT_NO_FATAL_FAILURE(PlayBilliardsToItsWin(*m_game, BilliardsStop::kAfterBall));
        // The house of the kept drags lays the table out at the next start.
        struct Seeded {
            Seeded() { Tide::CH1_VaskoRoomBilliards_MG::SetRandomSeed(kBilliardsSeed); }
            ~Seeded() { Tide::CH1_VaskoRoomBilliards_MG::ClearRandomSeed(); }
        } seeded;
        ASSERT_NO_FATAL_FAILURE(
            Interrupt("after the ball on the billiard table", Chapter1_VascoRoom::kBilliardsId));
        m_player.reset();
        ASSERT_NO_FATAL_FAILURE(PlayBilliardsToItsWin(*m_game, BilliardsStop::kWon));
        ASSERT_NO_FATAL_FAILURE(Interrupt("in the won billiards", Chapter1_VascoRoom::kBilliardsId));
        m_player.reset();
        // The pointer from LeaveThrough belongs to the game as it was before the restarts. It is
        // replaced by the current scene, since Attach below has to wait for the scene that follows
        // this one.
        game = m_game->CurrentScene();
    }
    // Both paths meet here. Without interruptions this call plays the whole game; after them only
    // the crown is left to take before the room returns.
    ASSERT_NO_FATAL_FAILURE(PlayBilliardsToItsWin(*m_game));
    ASSERT_NO_FATAL_FAILURE(Attach(game));
    ASSERT_EQ(m_sceneId, Chapter1_VascoRoom::kSceneId);
    ASSERT_NE(Here<Chapter1_VascoRoom>(), nullptr);
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    // The actions are checked in their saved form, because they were done in the game's scene and
    // the room is attached now. The printed id tells which one is missing.
    for (int id : {134, 135, 136})
        EXPECT_TRUE(DoneSaved(id)) << id;
    EXPECT_TRUE(m_panel->HasItem(L"CH1-IMAGE-CORONA"));
    EXPECT_FALSE(m_panel->HasItem(L"CH3-BILLIARD-BALL")) << "the table keeps the ball";
    EXPECT_FALSE(Answers("CATHCER_TELEPORT_MG_BILIARD")) << "the won game does not open again";
}

void VascoRoomSteps::VascoRoomFairwayChart() {
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward(Chapter1_VascoRoom::kFairwayId, "CATHCER_TELEPORT_MG_FARVATER"));
    ASSERT_TRUE(m_panel->HasItem(L"CH1-PAINT-SET")) << "the paint set from the village's boat";
    const Tide::QuenScene* game =
        LeaveThrough("CATHCER_TELEPORT_MG_FARVATER", Chapter1_VascoRoom::kFairwayId);
    ASSERT_NE(game, nullptr);
    if (m_interrupted) {
        // Ended after the paint set went onto the tray, and with the chart painted, the map in the box.
        m_player.reset();
        // The chart is stopped twice like the billiards: first with the paint set spent but
        // nothing finished, then with the painting done and its reward untaken. No random seed is
        // set for it.
        ASSERT_NO_FATAL_FAILURE(PlayFairwayChartToItsWin(*m_game, FairwayStop::kAfterPaints));
        ASSERT_NO_FATAL_FAILURE(
            Interrupt("after the paint set on the chart's tray", Chapter1_VascoRoom::kFairwayId));
        m_player.reset();
        ASSERT_NO_FATAL_FAILURE(PlayFairwayChartToItsWin(*m_game, FairwayStop::kPainted));
        ASSERT_NO_FATAL_FAILURE(Interrupt("in the painted chart", Chapter1_VascoRoom::kFairwayId));
        m_player.reset();
        // Needed for the same reason as in VascoRoomBilliards: the scene entered at first has been
        // replaced by the restarts.
        game = m_game->CurrentScene();
    }
    ASSERT_NO_FATAL_FAILURE(PlayFairwayChartToItsWin(*m_game));
    ASSERT_NO_FATAL_FAILURE(Attach(game));
    ASSERT_EQ(m_sceneId, Chapter1_VascoRoom::kSceneId);
    ASSERT_NE(Here<Chapter1_VascoRoom>(), nullptr);
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    for (int id : {280, 281, 282})
        EXPECT_TRUE(DoneSaved(id)) << id;
    // The reward is in the panel and the spent item is not, which after interruptions also shows
    // that neither was given back or lost by a restart.
    EXPECT_TRUE(m_panel->HasItem(L"CH3-MINEFIELD-MAP"));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-PAINT-SET")) << "the tray keeps the paint set";
    EXPECT_FALSE(Answers("CATHCER_TELEPORT_MG_FARVATER")) << "the finished chart does not open again";
}

void VascoRoomSteps::VascoRoomToTheResidence() {
    // The hint's target is the same "back" edge that the walk uses, so the room's tasks must be
    // finished before this step is called.
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward(Chapter1_VascoRoom::kBackSceneId, "back"));
    ASSERT_NO_FATAL_FAILURE(WalkThrough("back", Chapter1_VascoRoom::kBackSceneId));
}

} // namespace testsupport
