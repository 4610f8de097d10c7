/*
 * Plays chapter 2's first shore with real clicks and checks the saved flags, items, hint ids and
 * notes that each action leaves. The steps share the attached scene, the player and the inventory
 * panel, and lean on each other: the crow's step holds the rope, the lasso opens the way to the
 * nest, and the nest gives the shell that buys the star. For the nest and the razor panel a step
 * leaves the shore, lets another player drive the game there, and attaches itself again on return.
 * An interrupted play takes the same route but ends the game at marked moments, then accepts
 * either state the restart may give back.
 */
#include "tests/support/Chapter2ShoreSteps.h"

#include "core/NamedValueStore.h"
#include "content/chapter2/CH2_RazorMG.h"
#include "content/chapter2/CH2_Shore.h"
#include "content/hidden_object/CH2_Shore_NestHO.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/KeySceneBase.h"
#include "tests/support/AchievementPopUp.h"
#include "tests/support/ClassicSearchPlay.h"
#include "tests/support/RazorPanelPlay.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <string>

using Tide::CH2_Shore;

namespace testsupport {

namespace {

using Shore = CH2_Shore;
using Nest = Tide::CH2_Shore_NestHO;
using Razor = Tide::CH2_RazorMG;

// Reads the search's progress from the profile rather than from the scene, so the answer also
// holds for a search entered again from a save. A key that was not yet written counts as not done.
bool NestSaved(const wchar_t* key) {
    return Tide::GetProfileBool(std::wstring(L"CH2-Shore-NestHO_") + key, false);
}

} // namespace

// Needs the nest's search on screen and ends by leaving it; the caller attaches to the scene that
// follows. Progress already in the profile is skipped, so a half-played search can be finished as
// well as a fresh one.
void PlayShoreNestToItsEnd(ScriptedVelkorGame& game) {
    auto* search = dynamic_cast<Nest*>(game.CurrentScene());
    ASSERT_NE(search, nullptr) << "the nest's search is on screen";
    // Gives the player the objects behind the three tools it carries. Another name yields null, so
    // a tool added to the table below needs its line here too.
    ClassicSearchPlay play(game, *search, [search](const std::string& name) -> Tide::BaseGameObj* {
        if (name == Nest::kWorm) return search->GetWorm();
        if (name == Nest::kKnife) return search->GetKnife();
        if (name == Nest::kLeaf) return search->GetLeaf();
        return nullptr;
    });
    ASSERT_NO_FATAL_FAILURE(play.WaitForEntry());
    // The case is clicked open at most once: with its key saved, both the click and the wait for
    // the fade are left out.
    if (!NestSaved(Nest::kCaseClickKey)) {
        ASSERT_TRUE(play.Player().Click(Nest::kBoxCatcher)) << play.Player().LastError();
        // The cock fades in with the open case.
        ASSERT_TRUE(play.Player().WaitTicks(60));
    }
    // The rows are in playing order: the knife is used on the leaf's catcher before the leaf
    // itself is carried to the ship. Each row's key tells both whether to skip the use and when
    // the carrying has succeeded.
    const struct {
        const char* tool;
        const char* target;
        const wchar_t* done;
    } uses[] = {{Nest::kKnife, Nest::kLeafCatcher, Nest::kKnifeUsedKey},
                {Nest::kLeaf, Nest::kShipCatcher, Nest::kLeafUsedKey},
                {Nest::kWorm, Nest::kChickenCatcher, Nest::kWormUsedKey}};
    for (const auto& use : uses) {
        if (NestSaved(use.done)) continue;
        // A local copy lets the lambda capture the key's pointer by value instead of a reference
        // to the loop's row.
        const wchar_t* done = use.done;
        ASSERT_NO_FATAL_FAILURE(play.Carry(use.tool, use.target, [done] { return NestSaved(done); }));
    }
    ASSERT_NO_FATAL_FAILURE(play.FindEverythingAndLeave());
}

// Waits for the monologue `id` of the shore to open and clicks it away, leaving the one it leads to
// (the talks run on into each other) for the next check.
#define CH2_SHORE_TALK(id)                                                                                   \
    do {                                                                                                     \
        auto isOpen = [&] { return OpenMonolog() != nullptr && OpenMonolog()->GetId() == (id); };            \
        ASSERT_TRUE(m_player->WaitUntil(isOpen, 300, "the monologue " #id)) << m_player->LastError();        \
        for (int click = 0; click < 40 && isOpen(); ++click) {                                               \
            ASSERT_TRUE(m_player->WaitTicks(60));                                                            \
            if (isOpen()) {                                                                                  \
                ASSERT_TRUE(m_player->Click("story")) << m_player->LastError();                              \
            }                                                                                                \
        }                                                                                                    \
        ASSERT_TRUE(m_player->WaitUntil([&] { return !isOpen(); }, 300, "the monologue ends"))               \
            << m_player->LastError();                                                                        \
    } while (false)

// ---- The first visit ----

void Chapter2ShoreSteps::Ch2ShoreArrival() {
    // The movie is expected at once, without a click or a wait, so the shore must have been
    // entered for the first time just before this step.
    ASSERT_NE(Here<Shore>(), nullptr) << "the shore's own class plays it";
    ASSERT_NE(OpenMonolog(), nullptr) << "the opening movie";
    EXPECT_EQ(OpenMonolog()->GetId(), Shore::kArrivalMonolog);
    EXPECT_TRUE(m_scene->hideWorld);
    EXPECT_FALSE(m_panel->HasItem(Shore::kWhistle)) << "the whistle stays in chapter 1";
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the shore's opening movie"));
    // Played straight through, the movie is clicked away unconditionally, so a missing one fails
    // the step. After an interruption it may be over already, and it is clicked only if a
    // monologue is open.
    if (!m_interrupted || OpenMonolog() != nullptr) {
        ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    }
    EXPECT_FALSE(m_scene->hideWorld);
    EXPECT_EQ(MessageKey(), L"BB_CH2_SHORE_GO_FIRST_SHORE");
    EXPECT_TRUE(NoteAdded(Shore::kNoteArrival));
    EXPECT_TRUE(Saved(Shore::kFirstInKey));
    EXPECT_FALSE(Saved(Shore::kFirstRunKey));
}

// The rope gained here is the item that the crow's step holds up, so this step has to come first.
void Chapter2ShoreSteps::Ch2ShoreRope() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore::kHintRope, "CATHCER_TAKE_FOOT"));
    ASSERT_TRUE(m_player->Click("CATHCER_TAKE_FOOT")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Shore::kRope));
    EXPECT_TRUE(Done(Shore::kHintRope));
    EXPECT_TRUE(Saved(Shore::kRopeTakenKey));
    EXPECT_FALSE(Answers("CATHCER_TAKE_FOOT"));
}

// Tries both sides of the crow's rule: a click with an item in hand must change nothing, a click
// with an empty hand must send it off. Its going frees the branch that the lasso's step opens
// later.
void Chapter2ShoreSteps::Ch2ShoreCrow() {
    EXPECT_FALSE(Answers("CATCHER_BRANCH_CU")) << "the crow sits on the branch";
    ASSERT_NO_FATAL_FAILURE(HoldInView(Shore::kRope));
    ASSERT_TRUE(m_player->Click("CATHCER_CROW")) << m_player->LastError();
    EXPECT_FALSE(Saved(Shore::kCrowKey)) << "an item held does not send the crow off";
    // The rope must leave the hand before the second click, or that click would again be one with
    // an item held and the crow would stay.
    ASSERT_NO_FATAL_FAILURE(PutBack("CATHCER_CROW"));
    ASSERT_TRUE(m_player->Click("CATHCER_CROW")) << m_player->LastError();
    EXPECT_TRUE(Saved(Shore::kCrowKey));
    EXPECT_FALSE(Answers("CATHCER_CROW"));
    EXPECT_TRUE(Answers("CATCHER_BRANCH_CU"));
}

// Needs the crow gone and the lasso in the inventory. The same hint id is asked twice, since its
// target moves: on the shore it is the branch, inside the close-up it is the spot for the lasso.
void Chapter2ShoreSteps::Ch2ShoreLasso() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore::kHintLasso, "CATCHER_BRANCH_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BRANCH_CU", Shore::kBranchCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH2_SHORE_BRANCH_CU_OPEN");
    // Clicked with an empty hand first: this must bring just the message and leave the hint's
    // action open, which the next hint check confirms. The prefix "shelf:" addresses an object of
    // the open close-up; CloseUpAnswers takes the bare name.
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_LASSO")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2-SHORE_USE_LASSO");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore::kHintLasso, "shelf:CATHCER_LASSO"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Shore::kLasso));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_LASSO")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Shore::kLasso, "shelf:CATHCER_LASSO"));
    // The close-up closes by itself after the use. Both waits come before the checks, because the
    // catchers asked below belong to the shore behind it.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_TRUE(Done(Shore::kHintLasso));
    EXPECT_TRUE(Saved(Shore::kLassoUsedKey));
    EXPECT_FALSE(m_panel->HasItem(Shore::kLasso)) << "the lasso hangs on the branch";
    EXPECT_GT(Alpha("CH2-Shore_arkan_f"), 0);
    EXPECT_FALSE(Answers("CATCHER_BRANCH_CU"));
    EXPECT_TRUE(Answers("CATHCER_TELEPORT_HO"));
}

void Chapter2ShoreSteps::Ch2ShoreFirstTalk() {
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_DOLORES_OLD_CU", Shore::kOldDoloresCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH2_SHORE_DOLORES_OLD_CU_OPEN");
    EXPECT_FALSE(CloseUpAnswers("CATHCER_USE_MEDALION_OLD")) << "nothing to give before the nest";
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_FIRST_TALK_OLD_CU")) << m_player->LastError();
    ASSERT_NE(OpenMonolog(), nullptr);
    // Both talks start from the same catcher, so they are told apart by the text key of their
    // first line.
    EXPECT_EQ(OpenMonolog()->GetLines().front().textKey, L"CUT_DOLORES_FIRST_TALK_OLD_CU");
    // The clicking away that follows has no check for an open monologue, unlike in the arrival, so
    // the talk must be on screen again after the interruption. The catcher passed along is the one
    // that starts it.
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("Dolores' first talk", "shelf:CATHCER_FIRST_TALK_OLD_CU"));
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    EXPECT_TRUE(NoteAdded(Shore::kNoteFirstTalk));
    EXPECT_TRUE(Saved(Shore::kPointsTheWayKey));
    // Asked again, she only says the short line.
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_FIRST_TALK_OLD_CU")) << m_player->LastError();
    ASSERT_NE(OpenMonolog(), nullptr);
    EXPECT_EQ(OpenMonolog()->GetLines().front().textKey, L"CUT_DOLORES_FIRST_TALK_OLD_CU_IDLE");
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_GT(Alpha("DOLORES_IDLE_UKAZIVAET_VAO"), 0) << "she points the way";
}

void Chapter2ShoreSteps::Ch2ShoreRazorHorseShoe() {
    EXPECT_FALSE(Answers("CATHCER_TELEPORT_MOUNTAIN")) << "the chains bar the way up";
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward(Shore::kRazorGameId, "CATHCER_TELEPORT_MG"));
    // The shore's hint points at the way to the panel, but the id behind it belongs to the panel's
    // own action, here the gloves.
    EXPECT_EQ(Hints().GetCurrentHintId(), Razor::kHintGloves);
    // The returned scene is the panel now on screen. It is kept so that Attach can be told which
    // scene is being left and settles on the one after it, the shore.
    const Tide::QuenScene* panel = LeaveThrough("CATHCER_TELEPORT_MG", Shore::kRazorGameId);
    ASSERT_NE(panel, nullptr);
    // The interrupted branch attaches to the shore itself before it returns, so Attach is called
    // here in the other branch alone.
    if (m_interrupted) {
        ASSERT_NO_FATAL_FAILURE(Ch2ShoreRazorGlovesInterrupted());
    } else {
        ASSERT_NO_FATAL_FAILURE(PlayStarPanelToTheHorseShoe(*m_game));
        ASSERT_NO_FATAL_FAILURE(Attach(panel));
    }
    ASSERT_EQ(m_sceneId, Shore::kSceneId);
    // This visit does half of the panel's work: two actions done, two still open. That is why its
    // way must still answer and the chains must still hang.
    ExpectDone({Razor::kHintGloves, Razor::kHintHorseShoe}, true);
    ExpectDone({Razor::kHintWires, Razor::kHintWon}, false);
    EXPECT_FALSE(m_panel->HasItem(Razor::kGlove)) << "the panel keeps the gloves";
    EXPECT_TRUE(m_panel->HasItem(Razor::kHorseShoeItem));
    EXPECT_TRUE(Answers("CATHCER_TELEPORT_MG")) << "the wires still wait";
    EXPECT_FALSE(Answers("CATHCER_TELEPORT_MOUNTAIN"));
    EXPECT_GT(Alpha("CH2-Shore_cepi_f"), 0) << "the chains";
}

// ---- With the lasso ----

void Chapter2ShoreSteps::Ch2ShoreNest() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore::kHintNest, "CATHCER_TELEPORT_HO"));
    const Tide::QuenScene* search = LeaveThrough("CATHCER_TELEPORT_HO", Shore::kNestSearchId);
    ASSERT_NE(search, nullptr);
    // The search is driven through the game, not through this step's player, which is bound to the
    // shore. Attach then brings the step back to the shore, where the shell is received.
    ASSERT_NO_FATAL_FAILURE(PlayShoreNestToItsEnd(*m_game));
    ASSERT_NO_FATAL_FAILURE(Attach(search));
    ASSERT_EQ(m_sceneId, Shore::kSceneId);
    ASSERT_NO_FATAL_FAILURE(Receive(Shore::kMedallionShell));
    // The pop-ups are clicked away before the shore's catchers are asked again.
    ASSERT_NO_FATAL_FAILURE(CloseAchievementPopUps(*m_player, *m_scene));
    EXPECT_TRUE(Done(Shore::kHintNest));
    EXPECT_EQ(Tide::GetProfileInt(L"CH2-Shore-NestHO_complete_no_object_name", 0), 1);
    EXPECT_FALSE(Answers("CATHCER_TELEPORT_HO"));
}

// ---- With the medallion shell ----

void Chapter2ShoreSteps::Ch2ShoreMedallionAndStar() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore::kHintMedallion, "CATCHER_DOLORES_OLD_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_DOLORES_OLD_CU", Shore::kOldDoloresCloseUp));
    // The close-up is the one of the first talk, but it now offers another catcher: the talk's is
    // gone and the shell's has taken over.
    EXPECT_FALSE(CloseUpAnswers("CATHCER_FIRST_TALK_OLD_CU"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_MEDALION_OLD")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2_SHORE_USE_MEDALION");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore::kHintMedallion, "shelf:CATHCER_USE_MEDALION_OLD"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Shore::kMedallionShell));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_MEDALION_OLD")) << m_player->LastError();
    // The restart may end in two ways: the talk is open again, or the shell is back in the
    // inventory and has to be handed over once more. Both lead to the open talk that the next line
    // waits for; if neither came about, that wait would fail.
    if (m_interrupted) {
        ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMonolog() != nullptr; }, 300, "Dolores' talk"))
            << m_player->LastError();
        ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("Dolores' talk over the medallion shell"));
        if (OpenMonolog() == nullptr && SavedHolds(Shore::kMedallionShell)) {
            // Given back: she is handed it again.
            ASSERT_NO_FATAL_FAILURE(HoldInView(Shore::kMedallionShell));
            ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_MEDALION_OLD")) << m_player->LastError();
        }
    }
    // The macro clicks up to 40 times with 60 ticks before each click, 2400 ticks at most. It
    // looks at the id again after each pause, so that a click meant for this monologue does not
    // land on the one that follows.
    CH2_SHORE_TALK(Shore::kMedallionMonolog);
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Shore::kHintMedallion));
    EXPECT_TRUE(Saved(Shore::kMedallionGivenKey));
    EXPECT_FALSE(m_panel->HasItem(Shore::kMedallionShell));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore::kHintStar, "shelf:inv_CH2-STAR_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH2-STAR_o", Shore::kStar));
    // Taking the star closes the close-up without a click. This is waited for, since the step
    // opens it again to see what is left in it.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(Shore::kHintStar));
    EXPECT_TRUE(NoteAdded(Shore::kNoteStar));
    EXPECT_TRUE(Saved(Shore::kStarTakenKey));
    // Opened again she offers no second star.
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_DOLORES_OLD_CU", Shore::kOldDoloresCloseUp));
    EXPECT_EQ(Alpha("shelf:inv_CH2-STAR_o"), 0);
    EXPECT_TRUE(CloseUpAnswers("CATHCER_TAKE_STAR_EMPTY_TALK_OLD"));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
}

// ---- With the wire cutter ----

void Chapter2ShoreSteps::Ch2ShoreRazorWon() {
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward(Shore::kRazorGameId, "CATHCER_TELEPORT_MG"));
    // The gloves and the horseshoe are done, so the same way now stands for the wires. This order
    // depends on the horseshoe's step having been played.
    EXPECT_EQ(Hints().GetCurrentHintId(), Razor::kHintWires);
    const Tide::QuenScene* panel = LeaveThrough("CATHCER_TELEPORT_MG", Shore::kRazorGameId);
    ASSERT_NE(panel, nullptr);
    if (m_interrupted) {
        ASSERT_NO_FATAL_FAILURE(Ch2ShoreRazorWinInterrupted());
    } else {
        ASSERT_NO_FATAL_FAILURE(PlayStarPanelToItsWin(*m_game));
        ASSERT_NO_FATAL_FAILURE(Attach(panel));
    }
    ASSERT_EQ(m_sceneId, Shore::kSceneId);
    ASSERT_NO_FATAL_FAILURE(CloseAchievementPopUps(*m_player, *m_scene));
    ExpectDone({Razor::kHintGloves, Razor::kHintHorseShoe, Razor::kHintWires, Razor::kHintWon}, true);
    // The default of -1 keeps a state that was never saved from passing for a win.
    EXPECT_EQ(Tide::GetProfileInt(L"CH2-RazorMG_GAME_STATE", -1), 1) << "won";
    EXPECT_FALSE(m_panel->HasItem(Razor::kWireCutter)) << "the panel keeps the cutter";
    EXPECT_FALSE(Answers("CATHCER_TELEPORT_MG"));
    EXPECT_TRUE(Answers("CATHCER_TELEPORT_MOUNTAIN"));
    EXPECT_EQ(Alpha("CH2-Shore_cepi_f"), 0) << "the chains are gone";
}

// Starts with the panel on screen and ends attached to the shore, as the uninterrupted branch of
// the caller does.
void Chapter2ShoreSteps::Ch2ShoreRazorGlovesInterrupted() {
    // The gloves go onto the panel, and the game is ended there.
    {
        // The braces end this player's life before the game is ended below, so it does not outlive
        // the scene it plays.
        StarPanelPlayer razor(*m_game);
        ASSERT_NO_FATAL_FAILURE(razor.Attach());
        ASSERT_EQ(razor.Scene().GetGameState(), Razor::kLocked);
        ASSERT_NO_FATAL_FAILURE(razor.PutOnGloves());
        ASSERT_FALSE(SavedHolds(Razor::kGlove));
    }
    ASSERT_NO_FATAL_FAILURE(Interrupt("the gloves on the star panel", Shore::kRazorGameId));
    // Continued in the panel: the horseshoe taken, and back to the shore.
    const Tide::QuenScene* game = m_game->CurrentScene();
    // The step's own player is dropped while the panel's player is at work; Attach makes a new one
    // on the shore. The scene to leave was read after the restart, because the one from before is
    // gone.
    m_player.reset();
    {
        StarPanelPlayer razor(*m_game);
        ASSERT_NO_FATAL_FAILURE(razor.Attach());
        // The restart may return the gloves to the inventory or keep them on the panel. They are
        // put on again in the first case, and both cases must then have the electricity off.
        if (razor.Panel().HasItem(Razor::kGlove)) {
            ASSERT_NO_FATAL_FAILURE(razor.PutOnGloves());
        }
        ASSERT_TRUE(Razor::IsVaoConverterEnd()) << "the electricity is off";
        ASSERT_NO_FATAL_FAILURE(razor.TakeHorseShoe());
        ASSERT_NO_FATAL_FAILURE(razor.LeaveByBack());
    }
    ASSERT_NO_FATAL_FAILURE(Attach(game));
}

void Chapter2ShoreSteps::Ch2ShoreRazorWinInterrupted() {
    // The wire cutter goes onto the panel, and the game is ended there.
    {
        StarPanelPlayer razor(*m_game);
        ASSERT_NO_FATAL_FAILURE(razor.Attach());
        ASSERT_EQ(razor.Scene().GetGameState(), Razor::kLocked);
        ASSERT_NO_FATAL_FAILURE(razor.CutWires());
        ASSERT_FALSE(SavedHolds(Razor::kWireCutter));
    }
    ASSERT_NO_FATAL_FAILURE(Interrupt("the wire cutter on the star panel", Shore::kRazorGameId));
    // Continued in the panel: the solution pressed.
    const Tide::QuenScene* game = m_game->CurrentScene();
    m_player.reset();
    {
        StarPanelPlayer razor(*m_game);
        ASSERT_NO_FATAL_FAILURE(razor.Attach());
        // Still locked means that the cut was not kept, and then the cutter must be back, or the
        // panel could not be finished. Otherwise the cut holds and the play goes straight on to
        // the buttons.
        if (razor.Scene().GetGameState() == Razor::kLocked) {
            ASSERT_TRUE(razor.Panel().HasItem(Razor::kWireCutter)) << "the cutter is given back";
            ASSERT_NO_FATAL_FAILURE(razor.CutWires());
        }
        // After the cut or the restart the buttons need not take clicks at once, and the solution
        // is made of clicks on them, so it waits for them first.
        ASSERT_TRUE(razor.Player().WaitUntil([&] { return StarPanelButtonsLive(razor.Scene()); }, 600,
                                             "the buttons take clicks"))
            << razor.Player().LastError();
        ASSERT_NO_FATAL_FAILURE(razor.Solve());
        // The win's pause: the panel is still on screen, won; it is left by its back catcher.
        ASSERT_EQ(m_game->CurrentScene(), game) << "the win pauses in the panel";
        ASSERT_TRUE(razor.Player().Click("back")) << razor.Player().LastError();
        ASSERT_NO_FATAL_FAILURE(razor.WaitForTheShore());
    }
    ASSERT_NO_FATAL_FAILURE(Attach(game));
    ASSERT_EQ(m_sceneId, Shore::kSceneId);
    ASSERT_NO_FATAL_FAILURE(CloseAchievementPopUps(*m_player, *m_scene));
    // The won panel's way no longer answers: the game is ended on the shore.
    ASSERT_FALSE(Answers("CATHCER_TELEPORT_MG")) << "the won panel is not entered again";
    // The second interruption restarts the game on the shore, so the caller's checks of the win,
    // the cutter and the chains are made on what the save brought back.
    ASSERT_NO_FATAL_FAILURE(Interrupt("the shore after the star panel's win"));
}

// ---- After the second shore ----

void Chapter2ShoreSteps::Ch2ShoreFlowerToTheKey() {
    EXPECT_FALSE(Answers("CATCHER_DOLORES_OLD_CU")) << "the first close-up has nothing more to give";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore::kHintFlower, "CATCHER_DOLORES_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_DOLORES_CU", Shore::kDoloresCloseUp));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_FIRST_TALK")) << m_player->LastError();
    CH2_SHORE_TALK(Shore::kSecondTalkMonolog);
    EXPECT_TRUE(Saved(Shore::kFirstTalkKey));
    // Her talk gives way to the flower's catcher, and the flower has to be given before anything
    // can be taken. The hint keeps the flower's id all through the talk.
    EXPECT_FALSE(CloseUpAnswers("CATHCER_FIRST_TALK"));
    EXPECT_FALSE(CloseUpAnswers("CATHCER_TAKE_BOREYTS"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore::kHintFlower, "shelf:CATHCER_USE_FLOWER"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Shore::kPurpleFlower));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_FLOWER")) << m_player->LastError();
    // As with the medallion shell, the restart leaves either a monologue on screen or the flower
    // back in the inventory. Here the second case needs more: her close-up is opened anew and its
    // talk clicked away before the flower can be handed over.
    if (m_interrupted) {
        ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMonolog() != nullptr; }, 300, "Vasco's coming"))
            << m_player->LastError();
        ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("Vasco's coming, the flower in Dolores' hand"));
        if (OpenMonolog() == nullptr && SavedHolds(Shore::kPurpleFlower)) {
            // Given back (she takes it only as she leaves): opened again, her close-up has her talk
            // first, and she is handed the flower again.
            ASSERT_NO_FATAL_FAILURE(Open("CATCHER_DOLORES_CU", Shore::kDoloresCloseUp));
            ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
            ASSERT_NO_FATAL_FAILURE(HoldInView(Shore::kPurpleFlower));
            ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_FLOWER")) << m_player->LastError();
        }
    }
    // The close-up closes; Vasco comes in his movie; the two talk in their close-up; she leaves.
    CH2_SHORE_TALK(Shore::kVascoDoloresMonolog);
    // The talks follow each other without a click to start them, and the macro returns once its
    // own id is off the screen. The flags between the calls therefore show how far the chain has
    // come, and the calls must keep this order.
    EXPECT_TRUE(Saved(Shore::kVascoIdleKey));
    CH2_SHORE_TALK(Shore::kTogetherMonolog);
    EXPECT_TRUE(Saved(Shore::kTogetherOpenedKey));
    CH2_SHORE_TALK(Shore::kDoloresLeavesMonolog);
    // Checked after her last talk and not after the click with the flower, because she keeps the
    // flower only when she leaves.
    EXPECT_TRUE(Done(Shore::kHintFlower));
    EXPECT_TRUE(Saved(Shore::kDoloresGoneKey));
    EXPECT_TRUE(NoteAdded(Shore::kNoteDoloresLeaves));
    EXPECT_FALSE(m_panel->HasItem(Shore::kPurpleFlower));
    // Vasco's close-up opens by itself and he talks.
    CH2_SHORE_TALK(Shore::kVascoMonolog);
    // No step opened this close-up, so its name is checked before the key is looked for in it.
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Shore::kVascoCloseUp);
    EXPECT_TRUE(Saved(Shore::kVascoHoldsKeyKey));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore::kHintKey, "shelf:CATHCER_TAKE_KEY"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_TAKE_KEY")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Shore::kBoatKey));
    EXPECT_TRUE(Done(Shore::kHintKey));
    EXPECT_TRUE(CloseUpAnswers("CATHCER_VASKO_TALK_CU"));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_FALSE(Answers("CATHCER_TELEPORT_SHIP_HOUSE")) << "the door is shut behind Dolores";
}

// Needs the boat key from Vasco and ends on the crystal island, not on the shore.
void Chapter2ShoreSteps::Ch2ShoreBoat() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore::kHintBoat, "CATCHER_BOAT_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BOAT_CU", Shore::kBoatCloseUp));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_FISH")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH2-SHORE_USE_KEY");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Shore::kHintBoat, "shelf:CATHCER_FISH"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Shore::kBoatKey));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_FISH")) << m_player->LastError();
    // Remembered now, since the scene has to be named to Attach after the shore is gone.
    const Tide::QuenScene* shore = m_scene;
    // The boat's movie: once it is clicked away the shore changes the scene and is gone, so the
    // player waits for the next scene rather than for the shore's monologue to end.
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return OpenMonolog() != nullptr && OpenMonolog()->GetId() == Shore::kBoatMonolog; }, 300,
        "the boat's movie"))
        << m_player->LastError();
    EXPECT_FALSE(SavedHolds(Shore::kBoatKey)) << "the lock keeps the key";
    if (m_interrupted) {
        ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the boat's movie"));
        // The restart built a new shore. With the old pointer, Attach would take that new shore
        // for the scene after the boat's journey.
        shore = m_scene;
        ASSERT_NE(OpenMonolog(), nullptr) << "the boat sails again";
        EXPECT_EQ(OpenMonolog()->GetId(), Shore::kBoatMonolog);
    }
    ASSERT_TRUE(m_player->WaitTicks(60));
    ASSERT_TRUE(m_player->Click("story")) << m_player->LastError();
    // The player is bound to the shore and is let go before the scene changes under it.
    m_player.reset();
    ASSERT_NO_FATAL_FAILURE(Attach(shore));
    // The island is attached by now, so the shore's results are read from the profile, the flag by
    // its full key with the shore's prefix.
    EXPECT_TRUE(DoneSaved(Shore::kHintBoat));
    EXPECT_TRUE(Tide::GetProfileBool(L"CH2-Shore_IS_USE_KEY", false));
    EXPECT_EQ(m_sceneId, Shore::kCrystalIslandId);
}

#undef CH2_SHORE_TALK

} // namespace testsupport
