/*
 * Plays the second shore with scripted clicks and checks after each action what it changed in
 * messages, hints, items, pictures and saved values. Items link the steps: the search gives the
 * chisel and the pantheon the staff, both go into the carving, and the whistle carved there is
 * blown in the last step. Steps that go to another scene have to attach to the next one, since
 * m_scene, m_sceneId and m_player belong to the scene being played. With m_interrupted set, the
 * carving and the whistle take longer paths on which the game is ended midway. Helper calls are
 * wrapped because a fatal failure inside a helper returns from that helper alone.
 */
#include "tests/support/SecondShoreSteps.h"

#include "core/NamedValueStore.h"
#include "content/chapter2/CH2_Shore2.h"
#include "content/hidden_object/CH2_Shore2HO.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/KeySceneBase.h"
#include "scenes/SceneManager.h"
#include "tests/support/ClassicSearchPlay.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/WhistleCarvingPlay.h"

#include <string>

using Tide::CH2_Shore2;

namespace testsupport {

namespace {

using Shore2 = CH2_Shore2;
using BeachSearch = Tide::CH2_Shore2HO;

constexpr const wchar_t* kWhistle = L"CH2-WHISTLE";

// Puts the shore's prefix before the key, so a key "x" is read as "CH2-Shore2_x". A value that was
// never saved reads as false, so a false result means either not saved yet or saved as false.
bool Shore2Saved(const std::wstring& key) {
    return Tide::GetProfileBool(std::wstring(L"CH2-Shore2_") + key, false);
}

// The same lookup under the search's prefix. It asks the profile and not the scene object, so the
// conditions handed to Carry need no pointer to the search.
bool SearchSaved(const wchar_t* key) {
    return Tide::GetProfileBool(std::wstring(L"CH2-Shore2HO_") + key, false);
}

} // namespace

void SecondShoreSteps::Shore2Arrival() {
    ASSERT_NE(Here<Shore2>(), nullptr) << "the second shore's own class plays it";
    // kVisitedKey goes to the profile as it stands, without the prefix that Shore2Saved adds for
    // the shore's other keys.
    EXPECT_TRUE(Tide::GetProfileBool(Shore2::kVisitedKey, false));
    EXPECT_FALSE(Answers("CATCHER_TP_FORWARD")) << "the way back opens with the dolphin";
}

void SecondShoreSteps::Shore2Search() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore2::kHintSearch, "CATHCER_TELEPORT_HO"));
    const Tide::QuenScene* shore = m_scene;
    ASSERT_NE(LeaveThrough("CATHCER_TELEPORT_HO", Shore2::kSearchId), nullptr);
    // The scene id alone does not tell which class plays the search, and the tools below are
    // reached through members of BeachSearch, so the cast has to succeed first.
    auto* search = dynamic_cast<BeachSearch*>(m_game->CurrentScene());
    ASSERT_NE(search, nullptr) << "the search is played by its own class";
    const Tide::QuenScene* searchScene = search;
    {
        // The function turns a tool's name into the search's own object and gives null for any
        // other name. It keeps the plain search pointer, so the play must not be used after the
        // search is gone; the block ends its life before the shore is attached.
        ClassicSearchPlay play(*m_game, *search, [search](const std::string& name) -> Tide::BaseGameObj* {
            if (name == BeachSearch::kTweezers) return search->GetTweezers();
            if (name == BeachSearch::kPaper) return search->GetPaper();
            if (name == BeachSearch::kKnife) return search->GetKnife();
            return nullptr;
        });
        play.WaitForEntry();
        // The order follows the beach's rules: the tweezers have to bring the paper out of the
        // bottle before the paper can be carried. Each Carry is given the saved key that tells
        // that its tool has done its work.
        ASSERT_NO_FATAL_FAILURE(play.Carry(BeachSearch::kTweezers, BeachSearch::kBottleCatcher,
                                           [] { return SearchSaved(BeachSearch::kTweezersEndKey); }));
        ASSERT_NO_FATAL_FAILURE(play.Carry(BeachSearch::kPaper, BeachSearch::kPaperCatcher,
                                           [] { return SearchSaved(BeachSearch::kPaperUsedKey); }));
        ASSERT_TRUE(play.Player().WaitTicks(60));
        // The paper's catcher serves twice: first the paper is carried to it, then, after a pause,
        // a plain click on it folds the letter. The key is read with no wait in between, so it
        // must be saved by the click and not at some later moment.
        ASSERT_TRUE(play.Player().Click(BeachSearch::kPaperCatcher)) << play.Player().LastError();
        ASSERT_TRUE(SearchSaved(BeachSearch::kLetterClosedKey));
        ASSERT_TRUE(play.Player().WaitTicks(60));
        ASSERT_NO_FATAL_FAILURE(play.Carry(BeachSearch::kKnife, BeachSearch::kBagCatcher,
                                           [] { return SearchSaved(BeachSearch::kBagEndKey); }));
        ASSERT_NO_FATAL_FAILURE(play.FindEverythingAndLeave());
    }
    (void)shore;
    ASSERT_NO_FATAL_FAILURE(Attach(searchScene));
    ASSERT_EQ(m_sceneId, Shore2::kSceneId);
    // The chisel is awaited only after the shore is attached, because the search's reward arrives
    // in the location and not in the search.
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH2-CHISEL"));
    EXPECT_TRUE(Done(Shore2::kHintSearch));
    EXPECT_FALSE(Answers("CATHCER_TELEPORT_HO"));
}

void SecondShoreSteps::Shore2FillTheBowler() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore2::kHintBowler, "CATCHER_CU_WATER"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_WATER", Shore2::kWaterCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH2_SHORE2_CU_WATER_OPEN");
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_ADD_BOWLER")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2_SHORE2_CU_WATER_ADD_BOWLER");
    // One hint action has two targets. With the close-up shut it points to CATCHER_CU_WATER, with
    // it open to the place inside, whose name carries the "shelf:" prefix. The click with an empty
    // hand must not have changed that.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore2::kHintBowler, "shelf:CATCHER_ADD_BOWLER"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH2-BOWLER"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_ADD_BOWLER")) << m_player->LastError();
    // The lock is read straight after the click, before anything waits, because it is gone again
    // once WaitInputBack returns.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the picture is locked while the water runs";
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH2-BOWLER", "shelf:CATCHER_ADD_BOWLER"));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH2-BOWLER-WATER"));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(m_panel->HasItem(L"CH2-BOWLER")) << "the empty bowler became the full one";
    EXPECT_TRUE(Done(Shore2::kHintBowler));
    EXPECT_TRUE(Shore2Saved(Shore2::kBowlerFilledKey));
    EXPECT_FALSE(Answers("CATCHER_CU_WATER"));
}

void SecondShoreSteps::Shore2Pantheon() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore2::kHintNote, "CATCHER_CU_PANTHEON"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CU_PANTHEON", Shore2::kPantheonCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH2_SHORE2_CU_PANTHEON");
    EXPECT_TRUE(NoteAdded(Shore2::kNotePantheon));
    ASSERT_TRUE(m_player->Click("shelf:CU_CATCHER")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2_SHORE2_PANTHEON_WALL");

    // The note is read when its close-up closes, not when it opens.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore2::kHintNote, "shelf:CU_CATCHER_NOTE"));
    ASSERT_TRUE(m_player->Click("shelf:CU_CATCHER_NOTE")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUpName() == Shore2::kNoteCloseUp; },
                                    100, "the note opens"))
        << m_player->LastError();
    // The pause gives a mark set too early time to appear. Without it, the next check could pass
    // just because the note had only been opened a moment ago.
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_FALSE(Done(Shore2::kHintNote));
    ASSERT_TRUE(m_player->Click("close-up exit")) << m_player->LastError();
    // Both halves are awaited together: the pantheon's close-up has to be back under the note's,
    // and the hint action has to be done.
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            return m_scene->GetCurrentCloseUpName() == Shore2::kPantheonCloseUp && Done(Shore2::kHintNote);
        },
        100, "back in the pantheon with the note read"))
        << m_player->LastError();
    EXPECT_TRUE(Shore2Saved(Shore2::kNoteReadKey));
    // CloseUpAnswers takes the bare name of a node in the open close-up, while Click and Alpha
    // need "shelf:" before it. The picture asked for on the next line has no prefix, so it is the
    // one on the shore itself.
    EXPECT_FALSE(CloseUpAnswers("CU_CATCHER_NOTE"));
    EXPECT_EQ(Alpha("CH2-Shore2_note_f"), 0);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore2::kHintStaff, "shelf:inv_CH2-WOODEN-STAFF_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH2-WOODEN-STAFF_o", L"CH2-WOODEN-STAFF"));
    EXPECT_TRUE(Done(Shore2::kHintStaff));
    EXPECT_EQ(Alpha("CH2-Shore2_staff-patch_f"), 0);
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Shore2::kPantheonCloseUp) << "the cylinder still lies there";
    EXPECT_TRUE(Answers("CATCHER_CU_PANTHEON"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore2::kHintCylinder, "shelf:inv_CH2-CYLINDER_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH2-CYLINDER_o", L"CH2-CYLINDER"));
    EXPECT_TRUE(Done(Shore2::kHintCylinder));
    // No exit is clicked here: taking the second of the two items has to shut the close-up. After
    // the first one it had to stay open.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_CU_PANTHEON"));
}

void SecondShoreSteps::Shore2Carving() {
    // The hint is asked with the id of the carving's scene, where the other steps give the number
    // of a hint action.
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward(Shore2::kMiniGameId, "CATHCER_TELEPORT_MG"));
    const Tide::QuenScene* bench = LeaveThrough("CATHCER_TELEPORT_MG", Shore2::kMiniGameId);
    ASSERT_NE(bench, nullptr);
    // Both branches end with the whistle taken, so the checks below serve for both; just the scene
    // handed to Attach differs.
    if (m_interrupted) {
        ASSERT_NO_FATAL_FAILURE(Shore2CarvingInterrupted());
        bench = nullptr; // the shore is on screen again
    } else {
        ASSERT_NO_FATAL_FAILURE(PlayWhistleCarvingToItsEnd(*m_game));
    }
    ASSERT_NO_FATAL_FAILURE(Attach(bench));
    ASSERT_EQ(m_sceneId, Shore2::kSceneId);
    ASSERT_NO_FATAL_FAILURE(Receive(kWhistle));
    for (int id = 231; id <= 235; ++id)
        EXPECT_TRUE(DoneSaved(id)) << id;
    EXPECT_FALSE(Answers("CATHCER_TELEPORT_MG"));
    for (const char* picture :
         {"CH2-Shore2_close-mg_f", "CH2-Shore2_rog-patch_f", "CH2-Shore2_rog1_f", "CH2-Shore2_rog2_f"})
        EXPECT_EQ(Alpha(picture), 0) << picture;
}

void SecondShoreSteps::Shore2Whistle() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore2::kHintWhistle, "CATHCER_USE_WHISTLE"));
    ASSERT_TRUE(m_player->Click("CATHCER_USE_WHISTLE")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2_SHORE2_USE_WHISTLE");
    const std::wstring other = OtherItem(kWhistle);
    // Without a second item the wrong-item check could not be played, so the step fails here
    // instead of passing over it.
    ASSERT_FALSE(other.empty()) << "the player brings more than the whistle";
    ASSERT_NO_FATAL_FAILURE(HoldInView(other));
    ASSERT_TRUE(m_player->Click("CATHCER_USE_WHISTLE")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
    ASSERT_NO_FATAL_FAILURE(PutBack("CATHCER_USE_WHISTLE"));
    // No cut-scene may be open yet. One started by the empty hand or the wrong item would satisfy
    // the wait after the real use at once and hide the mistake.
    EXPECT_EQ(OpenMonolog(), nullptr);

    ASSERT_NO_FATAL_FAILURE(HoldInView(kWhistle));
    const Tide::QuenScene* shore = m_scene;
    ASSERT_TRUE(m_player->Click("CATHCER_USE_WHISTLE")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMonolog() != nullptr; }, 100, "the dolphin's cut-scene"))
        << m_player->LastError();
    EXPECT_EQ(OpenMonolog()->GetId(), Shore2::kDolphinMonolog);
    EXPECT_FALSE(Shore2Saved(Shore2::kWhistleUsedKey)) << "blown once the dolphin has come";
    if (m_interrupted) {
        ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the dolphin's cut-scene"));
        // The scene kept before the interruption may no longer be the one on screen, and
        // WaitForScene below needs the scene that is really being left.
        shore = m_scene;
        // Three states are possible after the interruption. If the cut-scene is open again it just
        // goes on, if the used key is saved the whistle must not be blown a second time, and if
        // neither holds the use is repeated from taking the whistle in hand.
        if (OpenMonolog() == nullptr && !Shore2Saved(Shore2::kWhistleUsedKey)) {
            // Not blown yet: the whistle is blown again.
            ASSERT_NO_FATAL_FAILURE(HoldInView(kWhistle));
            ASSERT_TRUE(m_player->Click("CATHCER_USE_WHISTLE")) << m_player->LastError();
            ASSERT_TRUE(
                m_player->WaitUntil([&] { return OpenMonolog() != nullptr; }, 100, "the dolphin's cut-scene"))
                << m_player->LastError();
        }
    }
    // The cut-scene's line is clicked away (unless its movie has ended it), and the first shore
    // follows; it is taken over when a location class with its hint button plays it.
    ASSERT_TRUE(m_player->WaitTicks(60));
    ASSERT_NO_FATAL_FAILURE(ClickStory());
    Tide::QuenScene* next = m_game->WaitForScene(shore);
    ASSERT_NE(next, nullptr) << "the first shore comes";
    EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), Shore2::kNextScene);
    auto* location = dynamic_cast<Tide::KeySceneBase*>(next);
    // If the next scene cannot be taken over, the player is dropped, since it was made for the
    // shore that has just been left. The checks that follow therefore ask for saved values and use
    // neither m_player nor m_panel.
    if (location != nullptr && location->GetHintButton() != nullptr)
        ASSERT_NO_FATAL_FAILURE(Attach(shore));
    else
        m_player.reset();
    EXPECT_TRUE(Tide::GetProfileBool(L"CH2-Shore2_PM_isWhistleUsed", false));
    EXPECT_TRUE(SavedHolds(kWhistle)) << "the whistle is kept";
    EXPECT_TRUE(DoneSaved(Shore2::kHintWhistle)) << "the blown whistle's action is done";
}

void SecondShoreSteps::Shore2CarvingInterrupted() {
    // The parts go into the carving, and the game is ended there.
    ASSERT_NO_FATAL_FAILURE(PutThePartsIntoTheCarving(*m_game));
    ASSERT_NO_FATAL_FAILURE(Interrupt("the parts in the whistle carving", Shore2::kMiniGameId));
    // The carving's helpers take just the game, so this step lets its own player go before each of
    // them. Attach provides a new one when the step has to click again.
    m_player.reset();
    ASSERT_NO_FATAL_FAILURE(CarveTheWhistle(*m_game));
    // The win's pause, the whistle waiting to be taken: the carving is left by its back catcher.
    const Tide::QuenScene* bench = m_game->CurrentScene();
    // The carving is already on screen, so there is no scene to wait away from and null is passed.
    // After the click on "back" the carving itself is passed, as the scene being left.
    ASSERT_NO_FATAL_FAILURE(Attach(nullptr));
    ASSERT_TRUE(m_player->Click("back")) << m_player->LastError();
    m_player.reset();
    ASSERT_NO_FATAL_FAILURE(Attach(bench));
    ASSERT_EQ(m_sceneId, Shore2::kSceneId);
    // Entered again, the game is ended in it, and the whistle taken.
    ASSERT_TRUE(Answers("CATHCER_TELEPORT_MG")) << "the whistle is still to be taken";
    ASSERT_NE(LeaveThrough("CATHCER_TELEPORT_MG", Shore2::kMiniGameId), nullptr);
    ASSERT_NO_FATAL_FAILURE(Interrupt("the finished carving entered again", Shore2::kMiniGameId));
    m_player.reset();
    ASSERT_NO_FATAL_FAILURE(TakeTheCarvedWhistle(*m_game));
}

} // namespace testsupport
