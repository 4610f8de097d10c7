/*
 * Plays the sea hall with clicks and checks hints, saved keys, items and picture alphas around
 * them. The steps build on one another through the game's own state: the speech makes the bomb's
 * catcher answer, the mask makes the pocket and the scepter answer, and the pocket yields one of
 * the two stones that the scepter's sockets take. ASSERT is used where the rest of a step depends
 * on the result, EXPECT where the step can go on and report more. Helpers run under
 * ASSERT_NO_FATAL_FAILURE because a fatal failure inside a helper returns only from that helper,
 * and the step would otherwise play on.
 */
#include "tests/support/SeaHallSteps.h"

#include "core/NamedValueStore.h"
#include "content/chapter3/CH3_SeaHall.h"
#include "hud/AchievementThresholds.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/DynamicHidenScene.h"
#include "scenes/KeySceneBase.h"
#include "tests/support/Chapter3SearchesPlay.h"
#include "tests/support/SearchAchievement.h"
#include "tests/support/TextHelpers.h"

namespace testsupport {

namespace {

using Hall = Tide::CH3_SeaHall;

} // namespace

void SeaHallSteps::SeaHallVascoSpeaks() {
    ASSERT_NE(Here<Hall>(), nullptr) << "the hall's own class plays it";
    EXPECT_TRUE(Tide::GetProfileBool(Hall::kVisitedKey, false)) << "the wharf hears of the visit";
    // The baseline for the end of this step: the bomb's catcher is dead here and must answer once
    // the speech is over, which ties the change to the speech.
    EXPECT_FALSE(Answers("CATHCER_BOMB"));
    EXPECT_FALSE(Answers("CATCHER_PocketCU"));
    EXPECT_FALSE(Answers("CATCHER_PoseidonScepterCU"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintSpeech, "CATCHER_VascoCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_VascoCU", Hall::kVascoCloseUp));
    // Fatal, because the next line reads the id through this pointer.
    ASSERT_NE(OpenMonolog(), nullptr) << "he speaks as the close-up opens";
    EXPECT_EQ(OpenMonolog()->GetId(), Hall::kSpeechMonolog);
    EXPECT_TRUE(Done(Hall::kHintSpeech));
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("Vasco's speech in the sea hall"));
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_TRUE(Saved(Hall::kSpeechKey));
    EXPECT_TRUE(NoteAdded(Hall::kNoteVasco));
    EXPECT_FALSE(Answers("CATCHER_VascoCU")) << "his close-up opens once";
    EXPECT_TRUE(Answers("CATHCER_BOMB"));
}

void SeaHallSteps::SeaHallSearch() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintSearch, "CATHCER_HIDDEN"));
    // Read before the search is entered, since the pop-up is asked for at the next number: a count
    // of 2 here means asking about 3 below.
    const int searches = StepSearchesWithoutHint();
    const Tide::QuenScene* search = LeaveThrough("CATHCER_HIDDEN", Hall::kSearchId);
    ASSERT_NE(search, nullptr);
    ASSERT_NO_FATAL_FAILURE(PlaySeaHallHoToItsEnd(*m_game));
    ASSERT_NO_FATAL_FAILURE(Attach(search));
    // The search must have led back to the hall before the item is awaited and the hall's catchers
    // are asked.
    ASSERT_EQ(m_sceneId, Hall::kSceneId);
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH3-WELDING"));
    if (StepSearchPopupAt(searches + 1)) {
        ASSERT_NO_FATAL_FAILURE(DismissCongratulation(Tide::DynamicHidenScene::kAchievementCounter));
    }
    EXPECT_TRUE(Done(Hall::kHintSearch));
    EXPECT_FALSE(Answers("CATHCER_HIDDEN")) << "the search is over";
}

void SeaHallSteps::SeaHallBombAndMask() {
    ASSERT_NE(Here<Hall>(), nullptr);
    // The same catcher takes the bomb and later the mask, so the message key of an empty-handed
    // click tells which of the two the hall is waiting for.
    ASSERT_TRUE(m_player->Click("CATHCER_BOMB")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"CH3_SeaHall_NEED_USE_BOMB_BB");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintBomb, "CATHCER_BOMB"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Hall::kSmokeBomb));
    ASSERT_TRUE(m_player->Click("CATHCER_BOMB")) << m_player->LastError();
    ASSERT_NE(OpenMonolog(), nullptr) << "the smoke bomb's movie runs under an empty line";
    EXPECT_EQ(OpenMonolog()->GetId(), Hall::kBombMonolog);
    EXPECT_TRUE(Done(Hall::kHintBomb));
    EXPECT_TRUE(Saved(Hall::kBombKey));
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the smoke bomb's movie", "CATHCER_BOMB"));
    // The movie's end ends the line.
    ASSERT_NO_FATAL_FAILURE(WaitMonologGone("the smoke bomb's movie ends"));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(Hall::kSmokeBomb)) << "the bomb is used up";
    if (!m_interrupted) {
        // (A game started again after the bomb has never loaded the movie, which draws nothing.)
        EXPECT_EQ(Alpha("video_dimovaya_shashkaFin"), 0);
    }
    // The coughing picture has replaced the standing one, so both alphas are checked: one shown,
    // the other at zero.
    EXPECT_GT(Alpha("vasco"), 0) << "Vasco coughs in the smoke";
    EXPECT_EQ(Alpha("CH3-Sea-hall_Vasco-stands_f"), 0);
    EXPECT_FALSE(Answers("CATCHER_PocketCU")) << "not without the mask";

    ASSERT_TRUE(m_player->Click("CATHCER_BOMB")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"CH3_SeaHall_NEED_USE_GAS_MASK_BB");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintMask, "CATHCER_BOMB"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Hall::kGasMask));
    ASSERT_TRUE(m_player->Click("CATHCER_BOMB")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Hall::kGasMask, "CATHCER_BOMB"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Hall::kHintMask));
    EXPECT_TRUE(Saved(Hall::kMaskKey));
    EXPECT_FALSE(m_panel->HasItem(Hall::kGasMask));
    EXPECT_GT(Alpha("CH3-Sea-hall_protivigas_f"), 0);
    // With the mask on, the shared catcher has nothing left to take, and the two close-ups refused
    // before the speech now open.
    EXPECT_FALSE(Answers("CATHCER_BOMB"));
    EXPECT_TRUE(Answers("CATCHER_PocketCU"));
    EXPECT_TRUE(Answers("CATCHER_PoseidonScepterCU"));
}

void SeaHallSteps::SeaHallPocket() {
    // Compared as a difference, so the check holds whatever was counted earlier: 0 must become 1,
    // and 3 must become 4.
    const int counterBefore = Tide::AchievementThresholds::GetAchievementCounter(Hall::kPocketAchievement);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintSource, "CATCHER_PocketCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_PocketCU", Hall::kPocketCloseUp));
    // The same hint is asked twice: in the hall it points at the way into the close-up, and once
    // that is open at the item inside, which the "shelf:" prefix addresses.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintSource, "shelf:inv_CH3-SOURCE-OF-AQUAPOLIS_o"));
    ASSERT_TRUE(m_player->Click("shelf:inv_CH3-SOURCE-OF-AQUAPOLIS_o")) << m_player->LastError();
    // The pop-up is cleared before the item is awaited and the close-up is expected to shut.
    ASSERT_NO_FATAL_FAILURE(DismissCongratulation(Hall::kPocketAchievement));
    ASSERT_NO_FATAL_FAILURE(Receive(Hall::kSourceOfAquapolis));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(Hall::kHintSource));
    EXPECT_TRUE(Saved(Hall::kSourceTakenKey));
    EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(Hall::kPocketAchievement),
              counterBefore + 1);
    EXPECT_FALSE(Answers("CATCHER_PocketCU"));
}

void SeaHallSteps::SeaHallScepter() {
    // The hint for the first stone already leads here from the hall; the loop's first pass asks it
    // again inside the close-up, where it points at the sockets.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintEarthIn, "CATCHER_PoseidonScepterCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_PoseidonScepterCU", Hall::kScepterCloseUp));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_PUT_SOURCE")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"CH3_SeaHall_NEED_USE_SOURCES_BB");
    EXPECT_FALSE(m_panel->HasItem(Hall::kScepter)) << "the sockets keep the scepter while they wait";
    // The order matters, because each pass expects its own hint to be the current one: Earth is
    // asked for and placed first, then Aquapolis.
    const std::pair<const wchar_t*, int> sources[] = {{Hall::kSourceOfEarth, Hall::kHintEarthIn},
                                                      {Hall::kSourceOfAquapolis, Hall::kHintAquapolisIn}};
    for (const auto& [item, hint] : sources) {
        // Both passes fail on the same lines, so the trace names the stone being placed.
        SCOPED_TRACE(narrow(item));
        ASSERT_NO_FATAL_FAILURE(ExpectHint(hint, "shelf:CATHCER_PUT_SOURCE"));
        ASSERT_NO_FATAL_FAILURE(HoldInView(item));
        ASSERT_TRUE(m_player->Click("shelf:CATHCER_PUT_SOURCE")) << m_player->LastError();
        ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(item, "shelf:CATHCER_PUT_SOURCE"));
        ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
        EXPECT_TRUE(Done(hint));
        EXPECT_FALSE(m_panel->HasItem(item));
    }
    // Asked only after both passes, as the second stone goes in through the same catcher as the
    // first.
    EXPECT_FALSE(CloseUpAnswers("CATHCER_PUT_SOURCE"));
    EXPECT_GT(Alpha("CH3-Sea-hall_red-stone_f"), 0);
    EXPECT_GT(Alpha("CH3-Sea-hall_blue-stone_f"), 0);
    ASSERT_TRUE(m_player->WaitTicks(40)); // the sockets' patches fade out

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Hall::kHintScepter, "shelf:inv_CH3-POSEIDON-SCEPTER_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH3-POSEIDON-SCEPTER_o", Hall::kScepter));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(ExpectMessage(L"CH3_SeaHall_VASCO_AFTER_TAKE_SCEPTER_BB"));
    EXPECT_TRUE(Done(Hall::kHintScepter));
    EXPECT_TRUE(Saved(Hall::kScepterTakenKey));
    EXPECT_FALSE(Answers("CATCHER_PoseidonScepterCU"));
    // The two stones were visible a moment ago, so zero here shows that taking the scepter cleared
    // them along with it.
    for (const char* gone :
         {"CH3-Sea-hall_trezubets_f", "CH3-Sea-hall_red-stone_f", "CH3-Sea-hall_blue-stone_f"})
        EXPECT_EQ(Alpha(gone), 0) << gone;
}

void SeaHallSteps::SeaHallBackToTheMuseum() {
    ASSERT_NO_FATAL_FAILURE(WalkThrough(kSeaHallWayBack, Hall::kBackSceneId));
}

} // namespace testsupport
