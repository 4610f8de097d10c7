// Chapter 2's shore played with real clicks in the started game on the sample tree, over its visits:
// the arrival where chapter 1 ends (the whistle left behind, the opening movie), the rope, the crow,
// Dolores' first talk, and the razor panel's gloves and horseshoe; the lasso over the branch, the
// nest's search played for its medallion shell, the star; the razor panel won with the wire cutter,
// which opens the way up the mountain; back from the second shore with the purple flower, Dolores'
// talks, Vasco's coming, her leaving, Vasco's key, and the boat to the crystal island. The hint button
// is asked before every step. What other locations give (the gloves, the lasso, the wire cutter, the
// flower) is brought as a player would bring it.
#include "tests/support/Chapter2ShoreSteps.h"

#include "core/NamedValueStore.h"
#include "content/chapter2/CH2_Shore.h"
#include "hud/InventoryPanel.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

using Tide::CH2_Shore;

namespace {

class Chapter2ShorePlay : public testsupport::Chapter2ShoreSteps {
protected:
    // Writes what the player brings to the next visit and enters the shore again; the panel is let
    // close first, so that nothing it saves afterwards overwrites what is written.
    void ComeBackWith(const std::vector<std::wstring>& items, const std::function<void()>& prepare) {
        ASSERT_TRUE(m_player->MoveTo("CATCHER_BOAT_CU")) << m_player->LastError();
        ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());
        SetInventory(items);
        prepare();
        ASSERT_NO_FATAL_FAILURE(ReturnTo(CH2_Shore::kSceneId));
        EXPECT_EQ(OpenMonolog(), nullptr) << "the opening movie plays once";
    }
};

} // namespace

TEST_F(Chapter2ShorePlay, EveryVisitFromChapterOnesEndToTheBoatToTheCrystalIsland) {
    m_rechargeByEntering = false;
    // The shore's rows and the razor panel's stay open; the rest of the chapter (the peak, the
    // crystal island and the games beyond the mountain) is behind the player.
    ASSERT_NO_FATAL_FAILURE(ArriveAt("ch2-shore-play", CH2_Shore::kSceneId, {L"CH1-WHISTLE", L"CH2-GLOVE"},
                                     OpenHints{197, 228},
                                     [] { MarkHintsDone(testsupport::HintRange(201, 220)); }));

    // ---- The first visit ----
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreArrival());
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreRope());
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreCrow());
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreFirstTalk());
    ExpectInventory({L"CH2-GLOVE", L"CH2-ROPE"});
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreRazorHorseShoe());
    ExpectInventory({L"CH2-ROPE", L"CH2-HORSHOE"});

    // ---- The rope and the horseshoe made into the lasso in the ship house ----
    ASSERT_NO_FATAL_FAILURE(ComeBackWith({L"CH2-LASSO"}, [] {}));
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreLasso());
    ExpectDone({222, 223}, true);
    ExpectDone({221, 224, 225, 226, 227, 228}, false);

    // ---- The nest's search, for the medallion shell ----
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreNest());
    EXPECT_TRUE(DoneSaved(CH2_Shore::kHintNest)) << "the complete nest is marked by the shore";
    EXPECT_FALSE(Answers("CATHCER_TELEPORT_HO"));
    ExpectInventory({L"CH2-MEDALION-SHELL"});
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreMedallionAndStar());
    ExpectInventory({L"CH2-STAR"});

    // ---- The star opened the ship house's case for the wire cutter ----
    ASSERT_NO_FATAL_FAILURE(ComeBackWith({L"CH2-WIRE-CUTTER"}, [] {}));
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreRazorWon());
    ExpectDone({197, 198, 199, 200}, true);
    ExpectInventory({});

    // ---- Back from the second shore with the purple flower ----
    ASSERT_NO_FATAL_FAILURE(
        ComeBackWith({L"CH2-PURPLE-FLOWER"}, [] { Tide::SetProfileBool(L"isVisitShore2", true); }));
    EXPECT_TRUE(Saved(CH2_Shore::kStarTakenKey)) << "the star stays taken after the second shore";
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreFlowerToTheKey());
    ExpectInventory({L"CH2-KEY"});
    ExpectNotes({CH2_Shore::kNoteArrival, CH2_Shore::kNoteFirstTalk, CH2_Shore::kNoteStar,
                 CH2_Shore::kNoteDoloresLeaves});
    ASSERT_NO_FATAL_FAILURE(Ch2ShoreBoat());
    ExpectDone({221, 222, 223, 224, 225, 226, 227, 228}, true);
    ExpectInventory({});
}

// The key turned in the boat's lock and the game quit during the boat's movie (the key has left the
// inventory): the continued game sails again and lands on the crystal island, the boat's action done.
// Vasco's key lying as a pick-up is not offered again once his hand gave it.
TEST_F(Chapter2ShorePlay, TheGameQuitDuringTheBoatsMovieSailsToTheIslandWhenContinued) {
    m_savedPlayer = true;
    m_rechargeByEntering = false;
    ASSERT_NO_FATAL_FAILURE(
        ArriveAt("ch2-shore-boat-quit", CH2_Shore::kSceneId, {CH2_Shore::kBoatKey}, OpenHints{228, 228}, [] {
            // Vasco has given the key from his hand: the shore as the player stands before the boat.
            for (const wchar_t* step :
                 {L"isFirstIn", L"IS_CLICK_CROW", L"IS_TAKE_FOOT", L"IS_USE_LASSO", L"IS_NEW_STATE_DOLORES_KEY",
                  L"IS_USE_MEDDALION", L"isTakeStar", L"IS_FIRST_TALK", L"IS_VASKO_DOLORES", L"IS_DOLORES_CU_WIN",
                  L"IS_VASKO_AND_DOLORES", L"IS_DOLORES_OUT", L"IS_DOLORES_GO_WAY", L"IS_VASKO_TALK_FIRST",
                  L"IS_VASKO_GIVE_KEY", L"IS_TAKE_KEY"})
                Tide::SetProfileBool(std::wstring(L"CH2-Shore_") + step, true);
            Tide::SetProfileBool(L"CH2-Shore_IS_FIRST_RUN", false);
            Tide::SetProfileBool(L"isVisitShore2", true);
            Tide::SetProfileInt(L"CH2-RazorMG_GAME_STATE", 1);
            WriteSearchComplete(CH2_Shore::kNestSearchId);
        }));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_VASCO_CU", CH2_Shore::kVascoCloseUp));
    Tide::BaseGameObj* secondKey = Find("shelf:inv_CH2-KEY_o");
    ASSERT_NE(secondKey, nullptr);
    EXPECT_FALSE(secondKey->IsMouseEnabled()) << "the key he gave is not offered a second time";
    EXPECT_EQ(secondKey->GetColor().a, 0);
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());

    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BOAT_CU", CH2_Shore::kBoatCloseUp));
    ASSERT_NO_FATAL_FAILURE(HoldInView(CH2_Shore::kBoatKey));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_FISH")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return OpenMonolog() != nullptr && OpenMonolog()->GetId() == CH2_Shore::kBoatMonolog; }, 300,
        "the boat's movie"))
        << m_player->LastError();
    ASSERT_FALSE(SavedHolds(CH2_Shore::kBoatKey)) << "the lock keeps the key";
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("ch2-shore-boat-quit"));

    ASSERT_NO_FATAL_FAILURE(ContinueKept("ch2-shore-boat-quit", "ch2-shore-boat-continued"));
    ASSERT_EQ(m_sceneId, CH2_Shore::kSceneId);
    EXPECT_TRUE(Done(CH2_Shore::kHintBoat)) << "the key turned in the lock";
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return OpenMonolog() != nullptr && OpenMonolog()->GetId() == CH2_Shore::kBoatMonolog; }, 300,
        "the boat's movie again"))
        << m_player->LastError();
    const Tide::QuenScene* shore = m_scene;
    ASSERT_TRUE(m_player->WaitTicks(60));
    ASSERT_TRUE(m_player->Click("story")) << m_player->LastError();
    m_player.reset();
    ASSERT_NO_FATAL_FAILURE(Attach(shore));
    EXPECT_EQ(m_sceneId, CH2_Shore::kCrystalIslandId);
    EXPECT_TRUE(Tide::GetProfileBool(L"CH2-Shore_IS_USE_KEY", false));
    ExpectInventory({});
}

// The game quit during the opening movie, where chapter 1 ends: the movie is seen once (its step is
// saved as it begins), so the continued game gives at the entry what its end gives, the journal note
// and the word that shows the way.
TEST_F(Chapter2ShorePlay, TheGameQuitDuringTheOpeningMovieGivesItsNoteWhenContinued) {
    m_savedPlayer = true;
    m_rechargeByEntering = false;
    ASSERT_NO_FATAL_FAILURE(
        ArriveAt("ch2-shore-arrival-quit", CH2_Shore::kSceneId, {L"CH1-WHISTLE"}, OpenHints{197, 228}));
    ASSERT_NE(OpenMonolog(), nullptr) << "the opening movie";
    ASSERT_EQ(OpenMonolog()->GetId(), CH2_Shore::kArrivalMonolog);
    ASSERT_FALSE(NoteAdded(CH2_Shore::kNoteArrival)) << "the movie still plays";
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("ch2-shore-arrival-quit"));

    ASSERT_NO_FATAL_FAILURE(ContinueKept("ch2-shore-arrival-quit", "ch2-shore-arrival-continued"));
    ASSERT_EQ(m_sceneId, CH2_Shore::kSceneId);
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_EQ(OpenMonolog(), nullptr) << "the opening movie plays once";
    EXPECT_FALSE(m_scene->hideWorld);
    EXPECT_TRUE(NoteAdded(CH2_Shore::kNoteArrival)) << "the note its end gives";
    EXPECT_EQ(MessageKey(), L"BB_CH2_SHORE_GO_FIRST_SHORE");
    EXPECT_TRUE(Saved(CH2_Shore::kFirstInKey));
}

// The purple flower given and the game quit during the two's talk (the flower went back from the hand
// to the panel): the continued game, the talks opened again holding another item, takes the flower
// from the panel when Dolores leaves, and the held item stays the player's.
TEST_F(Chapter2ShorePlay, TheGameQuitDuringTheTalksTakesTheFlowerNotTheHeldItemWhenContinued) {
    m_savedPlayer = true;
    m_rechargeByEntering = false;
    const std::wstring silverMan = L"CH2-SILVER-MAN";
    ASSERT_NO_FATAL_FAILURE(ArriveAt("ch2-shore-talk-quit", CH2_Shore::kSceneId,
                                     {CH2_Shore::kPurpleFlower, silverMan}, OpenHints{226, 228}, [] {
                                         for (const wchar_t* step :
                                              {L"isFirstIn", L"IS_CLICK_CROW", L"IS_TAKE_FOOT", L"IS_USE_LASSO",
                                               L"IS_NEW_STATE_DOLORES_KEY", L"IS_USE_MEDDALION", L"isTakeStar"})
                                             Tide::SetProfileBool(std::wstring(L"CH2-Shore_") + step, true);
                                         Tide::SetProfileBool(L"CH2-Shore_IS_FIRST_RUN", false);
                                         Tide::SetProfileBool(L"isVisitShore2", true);
                                         Tide::SetProfileInt(L"CH2-RazorMG_GAME_STATE", 1);
                                         WriteSearchComplete(CH2_Shore::kNestSearchId);
                                     }));
    auto talk = [&](int id) {
        auto isOpen = [&] { return OpenMonolog() != nullptr && OpenMonolog()->GetId() == id; };
        ASSERT_TRUE(m_player->WaitUntil(isOpen, 300, "the monologue")) << id << m_player->LastError();
        for (int click = 0; click < 40 && isOpen(); ++click) {
            ASSERT_TRUE(m_player->WaitTicks(60));
            // (The line gone with its monologue, ended by itself meanwhile, is no failure.)
            if (isOpen() && !m_player->Click("story")) ASSERT_FALSE(isOpen()) << m_player->LastError();
        }
        ASSERT_TRUE(m_player->WaitUntil([&] { return !isOpen(); }, 300, "the monologue ends"))
            << m_player->LastError();
    };
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_DOLORES_CU", CH2_Shore::kDoloresCloseUp));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_FIRST_TALK")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(talk(CH2_Shore::kSecondTalkMonolog));
    ASSERT_NO_FATAL_FAILURE(HoldInView(CH2_Shore::kPurpleFlower));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_FLOWER")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(talk(CH2_Shore::kVascoDoloresMonolog));
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return OpenMonolog() != nullptr && OpenMonolog()->GetId() == CH2_Shore::kTogetherMonolog; }, 300,
        "the two's talk"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("ch2-shore-talk-quit"));

    ASSERT_NO_FATAL_FAILURE(ContinueKept("ch2-shore-talk-quit", "ch2-shore-talk-continued"));
    ASSERT_EQ(m_sceneId, CH2_Shore::kSceneId);
    ASSERT_TRUE(m_panel->HasItem(CH2_Shore::kPurpleFlower)) << "the hand's flower went back to the panel";
    ASSERT_NO_FATAL_FAILURE(HoldInView(silverMan));
    ASSERT_TRUE(m_player->Click("CATCHER_DOLORES_AND_VASCO_CU")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(talk(CH2_Shore::kTogetherMonolog));
    ASSERT_NO_FATAL_FAILURE(talk(CH2_Shore::kDoloresLeavesMonolog));
    EXPECT_TRUE(Done(CH2_Shore::kHintFlower));
    EXPECT_TRUE(Saved(CH2_Shore::kDoloresGoneKey));
    EXPECT_FALSE(SavedHolds(CH2_Shore::kPurpleFlower)) << "she took the flower";
    EXPECT_TRUE(SavedHolds(silverMan) || m_panel->GetHandItem() == silverMan) << "the figure stays";
}
