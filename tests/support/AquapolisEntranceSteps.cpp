/*
 * Plays the Aquapolis entrance with scripted clicks and checks the result of each action before
 * going on. The steps share the attached scene, player and inventory panel, and the saved keys and
 * hint actions they test. Items tie them together: the anchor's close-up yields the sea grass, the
 * gate needs that grass and the glass ball, and the way into the city answers only once the gate
 * is won. When m_interrupted is set, the game is ended and continued at chosen points, and the
 * same end state is expected. Since an ASSERT leaves only its own function, calls to other steps
 * are wrapped in ASSERT_NO_FATAL_FAILURE.
 */
#include "tests/support/AquapolisEntranceSteps.h"
#include "tests/support/PanelStrip.h"

#include "content/chapter3/CH3_AquapolisEntrance.h"
#include "content/chapter3/CH3_AquapolisEntranceMG.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MotionCatcher.h"
#include "tests/support/FishGatePlay.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/TextHelpers.h"

#include <memory>

namespace testsupport {

namespace {

using Entrance = Tide::CH3_AquapolisEntrance;

} // namespace

// Must run on the first entry, while the monologue is still open. The end key is checked as unset
// first, so finding it set afterwards shows that finishing the monologue wrote it.
void AquapolisEntranceSteps::EntranceIntro() {
    ASSERT_NE(Here<Entrance>(), nullptr) << "the entrance's own class plays it";
    ASSERT_NE(OpenMonolog(), nullptr) << "the intro";
    EXPECT_EQ(OpenMonolog()->GetId(), Entrance::kIntroMonolog);
    EXPECT_TRUE(m_scene->hideWorld) << "the world waits under the intro";
    EXPECT_FALSE(Saved(Entrance::kIntroEndKey));
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the entrance's intro"));
    // After an interruption the monologue may already be gone, so it is clicked away only if it is
    // still open. An uninterrupted run clicks without asking, so a monologue that vanished by
    // itself does not slip through unnoticed.
    if (!m_interrupted || OpenMonolog() != nullptr) {
        ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    }
    EXPECT_FALSE(m_scene->hideWorld);
    EXPECT_TRUE(Saved(Entrance::kIntroEndKey));
    EXPECT_TRUE(NoteAdded(Entrance::kNoteIntro));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
}

// One catcher, CU1_ANCHOR, plays three parts in turn: it talks, it takes the sword, and at last it
// gives the anchor. The order of the clicks therefore decides what each one tests. Names with the
// "shelf:" prefix are looked up in the open close-up, those without it in the scene.
void AquapolisEntranceSteps::EntranceAnchor() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Entrance::kHintBoneSword, Entrance::kAnchorCatcher));
    ASSERT_NO_FATAL_FAILURE(Open(Entrance::kAnchorCatcher, Entrance::kAnchorCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH3_AQUAPOLIS_ENTRANCE_CU_ANCHOR");
    ASSERT_TRUE(m_player->Click("shelf:CU1_ANCHOR")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH3_AQUAPOLIS_ENTRANCE_CU_ANCHOR_USE_SAW") << "the grass holds it";
    // A wrong item has to be in the inventory besides the sword. Without one the refusal could not
    // be tested, so the step stops here instead of skipping it.
    const std::wstring other = OtherItem(Entrance::kBoneSword);
    ASSERT_FALSE(other.empty()) << "the test brings a second item";
    ASSERT_NO_FATAL_FAILURE(HoldInView(other));
    ASSERT_TRUE(m_player->Click("shelf:CU1_ANCHOR")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
    // The refused item is still in the hand and has to go back before the sword can be held. The
    // check after it makes sure that neither refusal counted as the cut.
    ASSERT_NO_FATAL_FAILURE(PutBack("shelf:CU1_ANCHOR"));
    EXPECT_FALSE(Entrance::IsBoneSawUsed());

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Entrance::kHintBoneSword, "shelf:CU1_ANCHOR"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Entrance::kBoneSword));
    ASSERT_TRUE(m_player->Click("shelf:CU1_ANCHOR")) << m_player->LastError();
    // This check and the next belong right after the click, while the cut is still running. With
    // any wait before them the cut could end, and the held input and the hint not yet done could
    // no longer be seen.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the cut holds the input";
    EXPECT_FALSE(Done(Entrance::kHintBoneSword)) << "the grass counts once it is cut";
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Entrance::kBoneSword, "shelf:CU1_ANCHOR"));
    // The hint action is the sign that the cut has ended, with or without an interruption. Only
    // then is the sea grass expected, then the input, and last the empty hand.
    ASSERT_TRUE(m_player->WaitUntil([&] { return Done(Entrance::kHintBoneSword); }, 1000, "the grass is cut"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Entrance::kSeaGrass));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(200));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(Entrance::kBoneSword)) << "the sword is used up";
    EXPECT_TRUE(Saved(Entrance::kBoneSawUsedKey));
    EXPECT_TRUE(Saved(Entrance::kSeaGrassTakenKey));
    EXPECT_EQ(Alpha("CH3-AquapolisEntrance_weed_f"), 0);
    ASSERT_EQ(m_scene->GetCurrentCloseUpName(), Entrance::kAnchorCloseUp) << "the anchor is still to take";
    // Fetched only now, because the interruption above may have ended the scene that was on screen
    // at the click; a pointer taken earlier could be stale.
    Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp();
    ASSERT_NE(closeUp, nullptr);
    ASSERT_NE(closeUp->FindCatcher("CU1_ANCHOR"), nullptr);
    EXPECT_EQ(closeUp->FindCatcher("CU1_ANCHOR")->GetCursorKind(), 4) << "the take cursor";

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Entrance::kHintAnchor, "shelf:CU1_ANCHOR"));
    ASSERT_TRUE(m_player->Click("shelf:CU1_ANCHOR")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Entrance::kAnchor));
    // Nothing closes the close-up here: it must go by itself once the anchor is taken. After that
    // its catcher in the scene is dead too, so no later step can open it.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(Entrance::kHintAnchor));
    EXPECT_TRUE(Saved(Entrance::kAnchorTakenKey));
    EXPECT_FALSE(Answers(Entrance::kAnchorCatcher));
    EXPECT_EQ(Alpha("CH3-AquapolisEntrance_anchor_f"), 0);
}

// The cube lies in the scene itself, so it is clicked without opening a close-up, and the hint
// must point straight at the item.
void AquapolisEntranceSteps::EntranceCube() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Entrance::kHintCube, "inv_CH3-CUBE_o"));
    ASSERT_TRUE(m_player->Click("inv_CH3-CUBE_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Entrance::kCube));
    EXPECT_TRUE(Done(Entrance::kHintCube));
    EXPECT_TRUE(Saved(Entrance::kCubeTakenKey));
}

// Needs the glass ball and the sea grass in the inventory, so it comes after EntranceAnchor. Both
// branches have to end at the entrance with the player attached again, as the checks below them
// are shared.
void AquapolisEntranceSteps::EntranceGate() {
    using Gate = Tide::CH3_AquapolisEntranceMG;
    EXPECT_FALSE(Answers(Entrance::kForwardCatcher)) << "the gate is shut";
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward(Gate::kSceneId, Entrance::kGateGameCatcher));
    // The gate's lock takes the ball and the grass from the panel's strip, which keeps its place.
    ASSERT_NO_FATAL_FAILURE(
        ShowInPanel(m_game->app(), *m_scene, *m_player, *m_panel, {L"CH3-GLASS-BALL", L"CH3-SEA-GRASS"}));
    // The pointer names the gate scene being left, which is how Attach is told to pick up the
    // scene after it. The interrupted branch does not use it, since ending the game replaces that
    // scene.
    const Tide::QuenScene* gate = LeaveThrough(Entrance::kGateGameCatcher, Gate::kSceneId);
    ASSERT_NE(gate, nullptr);
    if (m_interrupted) {
        ASSERT_NO_FATAL_FAILURE(EntranceGateInterrupted());
    } else {
        ASSERT_NO_FATAL_FAILURE(PlayFishGateToItsWin(*m_game));
        ASSERT_NO_FATAL_FAILURE(Attach(gate));
    }
    ASSERT_NE(Here<Entrance>(), nullptr);
    EXPECT_FALSE(m_panel->HasItem(Gate::kSeaGrass)) << "the grass went into the gate's lock";
    EXPECT_TRUE(Saved(Entrance::kGateSoundKey)) << "the gate's sound played once";
    EXPECT_FALSE(Answers(Entrance::kGateGameCatcher));
    EXPECT_TRUE(Answers(Entrance::kForwardCatcher));
    EXPECT_GT(Alpha("CH3-AquapolisEntrance_open-gate_f"), 0);
    EXPECT_EQ(Alpha("CH3-AquapolisEntrance_minigame2_f"), 0);
}

// Each round attaches to the gate, applies one item, lets its player go and ends the game. It
// thereby proves that the lock's progress is saved item by item, not only at the win.
void AquapolisEntranceSteps::EntranceGateInterrupted() {
    using Gate = Tide::CH3_AquapolisEntranceMG;
    // The gate on screen, played through its own parts by a player of its own.
    struct GatePlayer {
        // These two pointers are borrowed from the scene on screen, and only the player is owned.
        // A GatePlayer is therefore good for one stay in the gate and is made anew after each
        // interruption.
        Gate* gate = nullptr;
        Tide::InventoryPanel* panel = nullptr;
        std::unique_ptr<ScriptedPlayer> player;
    };
    auto attachGate = [&](GatePlayer& on) {
        // The steps' own player is let go before one for the gate is made. From here until the
        // next Attach or Interrupt, clicks and error texts have to come from on.player, not
        // m_player.
        m_player.reset();
        on.gate = dynamic_cast<Gate*>(m_game->CurrentScene());
        ASSERT_NE(on.gate, nullptr) << "the fish gate is on screen";
        on.panel = dynamic_cast<Tide::InventoryPanel*>(on.gate->GetInventoryPanel());
        ASSERT_NE(on.panel, nullptr);
        // Copied into locals and captured by value, because the player keeps the lookup after this
        // lambda has returned. Capturing the locals by reference would leave it with dangling
        // references.
        Gate* g = on.gate;
        Tide::InventoryPanel* panel = on.panel;
        on.player = std::make_unique<ScriptedPlayer>(
            m_game->app(), *g, [g, panel](const std::string& name) -> Tide::BaseGameObj* {
                // The gate's own parts come first; other names, such as "back", fall through to
                // the key scene's lookup.
                if (Tide::BaseGameObj* part = FindFishGatePart(*g, name)) return part;
                return findInKeyScene(*g, *panel, name);
            });
        ASSERT_TRUE(on.player->WaitForEntry()) << on.player->LastError();
        ASSERT_TRUE(m_game->WaitForScreenFades());
    };
    // The ball and the grass go into the lock one by one, and the game is ended after each.
    for (const wchar_t* item : {Gate::kGlassBall, Gate::kSeaGrass}) {
        GatePlayer on;
        ASSERT_NO_FATAL_FAILURE(attachGate(on));
        if (std::wstring(item) == Gate::kGlassBall) {
            ASSERT_EQ(on.gate->GetGameState(), Gate::kLocked);
        }
        // An item that is no longer in the panel is skipped, and its round ends without an
        // interruption.
        if (!on.panel->HasItem(item)) continue;
        ASSERT_NO_FATAL_FAILURE(HoldFromPanel(*on.player, *on.panel, item));
        ASSERT_TRUE(on.player->Click("apply")) << on.player->LastError();
        ASSERT_TRUE(
            on.player->WaitUntil([&] { return on.panel->GetHandItem() == L"NOTHING" && on.panel->IsIdle(); },
                                 300, "the hand is empty"))
            << on.player->LastError();
        // Checked before the game is ended: if the save still held the item, the continued game
        // would give it back although the lock has it.
        ASSERT_FALSE(SavedHolds(item));
        // The player's lookup points into the gate scene, so it has to go before the interruption
        // ends that scene.
        on.player.reset();
        ASSERT_NO_FATAL_FAILURE(
            Interrupt("after " + narrow(item) + " in the fish gate's lock", Gate::kSceneId));
    }
    // Continued in the gate, which is open now: its play, to the win's pause.
    const Tide::QuenScene* game = m_game->CurrentScene();
    {
        // The inner block destroys this player before Attach makes the next one for the entrance.
        GatePlayer on;
        ASSERT_NO_FATAL_FAILURE(attachGate(on));
        // This state is reached without applying anything in this visit, so it can only come from
        // what was saved after the ball and the grass.
        ASSERT_EQ(on.gate->GetGameState(), Gate::kPlaying) << "the lock keeps the ball and the grass";
        ASSERT_NO_FATAL_FAILURE(PlayFishGateSolution(*on.player, *on.gate));
        ASSERT_TRUE(on.player->WaitUntil([&] { return on.gate->GetGameState() == Gate::kSolved; }, 300,
                                         "the gate opens"))
            << on.player->LastError();
        // The win's pause: the gate is still on screen, solved; it is left by its back catcher.
        ASSERT_EQ(m_game->CurrentScene(), game) << "the win pauses in the gate";
        ASSERT_TRUE(on.player->Click("back")) << on.player->LastError();
    }
    ASSERT_NO_FATAL_FAILURE(Attach(game));
    ASSERT_EQ(m_sceneId, Entrance::kSceneId);
    // Entered again (while it answers), and the game ended in the entrance.
    if (Answers(Entrance::kGateGameCatcher)) {
        // The gate is entered but not played: once won, it must lead back by itself, and Attach
        // has to arrive at the entrance again.
        const Tide::QuenScene* again = LeaveThrough(Entrance::kGateGameCatcher, Gate::kSceneId);
        ASSERT_NE(again, nullptr);
        ASSERT_NO_FATAL_FAILURE(Attach(again));
        ASSERT_EQ(m_sceneId, Entrance::kSceneId) << "the won gate sends the player back";
    }
    // Ending the game here makes EntranceGate's closing checks run on a continued game, so they
    // test what was saved and not only what was in memory.
    ASSERT_NO_FATAL_FAILURE(Interrupt("the entrance after the fish gate's win"));
}

void AquapolisEntranceSteps::EntranceIntoTheCity() {
    // No Attach follows, so no step can click in the city until a caller attaches to it. The
    // forward catcher answers only after EntranceGate.
    ASSERT_NE(LeaveThrough(Entrance::kForwardCatcher, Entrance::kNextScene), nullptr);
}

// Needs the bait and the muzzle in the inventory. The two refusals are tried first, because once
// the muzzle is on, the moray's catcher no longer answers.
void AquapolisEntranceSteps::EntranceMoray() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Entrance::kHintMuzzle, Entrance::kAmphoraCatcher));
    ASSERT_NO_FATAL_FAILURE(Open(Entrance::kAmphoraCatcher, Entrance::kAmphoraCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH3_AQUAPOLIS_ENTRANCE_CU_AMPHORA");
    // The moray guards the tablet: a grab at it meets the moray.
    ASSERT_TRUE(m_player->Click("shelf:inv_CH3-TABLET3_o")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH3_AQUAPOLIS_ENTRANCE_CU_AMPHORA_USE_MUZZLE");
    // The click lands on the tablet itself, so besides the message it must be clear that nothing
    // reached the panel.
    EXPECT_FALSE(m_panel->HasItem(Entrance::kTablet3));
    // The bait is a wrong item with a message of its own, unlike the general refusal that the
    // anchor's close-up gives.
    ASSERT_NO_FATAL_FAILURE(HoldInView(Entrance::kBait));
    ASSERT_TRUE(m_player->Click("shelf:CU2_MURENA")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH3_AQUAPOLIS_ENTRANCE_CU_AMPHORA_USE_MEAT");
    ASSERT_NO_FATAL_FAILURE(PutBack("shelf:CU2_MURENA"));
    EXPECT_FALSE(Entrance::IsMuzzleUsed());

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Entrance::kHintMuzzle, "shelf:CU2_MURENA"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Entrance::kMuzzle));
    ASSERT_TRUE(m_player->Click("shelf:CU2_MURENA")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(Entrance::kMuzzle, "shelf:CU2_MURENA"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Entrance::kHintMuzzle));
    EXPECT_TRUE(Saved(Entrance::kMuzzleUsedKey));
    EXPECT_FALSE(m_panel->HasItem(Entrance::kMuzzle)) << "the muzzle stays on the moray";
    EXPECT_FALSE(CloseUpAnswers(Entrance::kMorayCatcher));
    // Two places are checked: the "shelf:" pictures belong to the close-up, the other two to the
    // room behind it. In each, the old picture must be gone and the new one visible.
    EXPECT_EQ(Alpha("shelf:VAO_MURENA_IDLE"), 0);
    EXPECT_GT(Alpha("shelf:VAO_MURENA_LOCK_HEAD1"), 0);
    EXPECT_EQ(Alpha("VAO_MARAY"), 0);
    EXPECT_GT(Alpha("VAO_MARAY_MASK"), 0);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Entrance::kHintTablet3, "shelf:inv_CH3-TABLET3_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH3-TABLET3_o", Entrance::kTablet3));
    // The tablet is the last thing in the amphora, so the close-up has to close by itself.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(Entrance::kHintTablet3));
    EXPECT_TRUE(Saved(Entrance::kTablet3TakenKey));
    EXPECT_FALSE(Answers(Entrance::kAmphoraCatcher));
    EXPECT_EQ(Alpha("CH3-AquapolisEntrance_CH3-TABLET3_o"), 0);
}

} // namespace testsupport
