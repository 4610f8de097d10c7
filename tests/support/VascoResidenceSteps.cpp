/*
 * Plays the residence hall step by step as a player would, and after each action checks the
 * visible state, the inventory, the hint marks and the saved keys. The steps depend on each other
 * through the game's progress: the knife yields the poker, the poker the crystal, and the crystal
 * the open door; later the figurine yields the key that opens the dungeon. They share the attached
 * player, scene and panel, which change when a step walks into another scene or restarts the game.
 * Nested steps are wrapped in ASSERT_NO_FATAL_FAILURE because a fatal gtest failure only returns
 * from the function it occurs in.
 */
#include "tests/support/VascoResidenceSteps.h"

#include "content/chapter1/CH1_VascoResidence.h"
#include "content/chapter1/CH1_VascoResidence_CrystalMG.h"
#include "hud/AchievementThresholds.h"
#include "hud/InventoryPanel.h"
#include "scenes/KeySceneBase.h"
#include "tests/support/CrystalBeamPlay.h"
#include "tests/support/TextHelpers.h"

using Tide::CH1_VascoResidence;
using CrystalGame = Tide::CH1_VascoResidence_CrystalMG;

namespace testsupport {

// ---- The first visit ----

void VascoResidenceSteps::ResidenceArrival() {
    // Here also checks the scene's class, so a hall played by some other class stops the step at
    // the next line instead of failing later on its members.
    CH1_VascoResidence* hall = Here<CH1_VascoResidence>();
    ASSERT_NE(hall, nullptr) << "the hall's own class plays it";
    // The counter is read before the cut-scene is clicked away, since the achievement comes with
    // its end. Comparing with this value plus one keeps the check valid for a profile that already
    // counts some: from 0 it must reach 1, from 4 it must reach 5.
    const int counterBefore =
        Tide::AchievementThresholds::GetAchievementCounter(CH1_VascoResidence::kAchievement);

    // Vasco's cut-scene plays at once under a black cover; its line is clicked away.
    ASSERT_TRUE(hall->GetMonolog()) << "the cut-scene plays in a monologue";
    ASSERT_NE(hall->GetCover(), nullptr);
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("Vasco's cut-scene"));
    // After an interruption the old hall pointer may belong to a scene that is gone, so it is
    // fetched again before any use. The wait for the cover further down captures the variable by
    // reference and therefore looks at the new hall.
    if (m_interrupted) {
        // Not seen to its end: the hall plays it again from its start.
        hall = Here<CH1_VascoResidence>();
        ASSERT_NE(hall, nullptr);
        ASSERT_TRUE(hall->GetMonolog()) << "the cut-scene plays again";
        ASSERT_NE(hall->GetCover(), nullptr);
    }
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    ASSERT_TRUE(m_player->WaitUntil([&] { return hall->GetCover() == nullptr; }, 100, "the cover goes"))
        << m_player->LastError();
    // The end key, the journal note and the achievement are checked only once the cover is gone,
    // so they describe a cut-scene that ran to its end.
    EXPECT_TRUE(Saved(CH1_VascoResidence::kCutSceneEndKey));
    EXPECT_TRUE(NoteAdded(CH1_VascoResidence::kJournalNote));
    ASSERT_NO_FATAL_FAILURE(DismissCongratulation(CH1_VascoResidence::kAchievement));
    EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(CH1_VascoResidence::kAchievement),
              counterBefore + 1);

    // The door to Vasco's room is shut and says so.
    EXPECT_FALSE(Answers(kResidenceWayToVasco));
    // The shut door has a click area of its own, apart from kResidenceWayToVasco. The first one
    // talks while the door is shut, the second one leads on once it is open, and
    // ResidenceCrystalGame checks that they have changed places.
    ASSERT_TRUE(m_player->Click("CATCHER_MOVE_FORWARD")) << m_player->LastError();
    EXPECT_TRUE(m_player->WaitUntil([&] { return MessageKey() == L"BB_CH1_VASCO_RESIDENCE_VASCO_DOOR"; }, 100,
                                    "the door talks"))
        << m_player->LastError();
}

// Needs CH1-NAVAJA in the panel and leaves CH1-POKER there. The close-up stays open between the
// cut and the taking of the fire iron, and closes by itself after the second.
void VascoResidenceSteps::ResidenceTapestry() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_VascoResidence::kHintNavaja, "CATCHER_GobelenCU"));
    // The same hint is asked twice within this step, first in the hall and then inside the
    // close-up. When the flag is set, Recharge runs between the two, while no close-up is open
    // yet.
    if (m_rechargeByEntering) {
        ASSERT_NO_FATAL_FAILURE(Recharge());
    }
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_GobelenCU", CH1_VascoResidence::kTapestryCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_VascoResidence::kHintNavaja, "shelf:CU3_CATCHER_GOBELEN"));
    EXPECT_FALSE(CloseUpAnswers("CU3_CATCHER_FIRE_IRON")) << "the fire iron is behind the tapestry";
    // An empty hand only talks.
    ASSERT_TRUE(m_player->Click("shelf:CU3_CATCHER_GOBELEN")) << m_player->LastError();
    // The message alone would not prove that nothing happened, so the saved key is checked too: a
    // bare click must not count as the cut.
    EXPECT_EQ(MessageKey(), L"BB_CH1_VASCO_RESIDENCE_USE_NAVAJA");
    EXPECT_FALSE(Saved(CH1_VascoResidence::kNavajaUsedKey));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-NAVAJA"));
    ASSERT_TRUE(m_player->Click("shelf:CU3_CATCHER_GOBELEN")) << m_player->LastError();
    // The item leaves the hand before the animation is over, so an empty hand means that the use
    // was accepted, not that the scene is ready for the next click. The GUI level of 1 below shows
    // the difference.
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Saved(CH1_VascoResidence::kNavajaUsedKey));
    EXPECT_TRUE(Done(CH1_VascoResidence::kHintNavaja));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-NAVAJA")) << "the knife is used up";
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the cut holds the input";
    // This has to come before the wait for the input: the cut is already saved here but still
    // running, which is the moment an interruption should hit.
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH1-NAVAJA", "shelf:CU3_CATCHER_GOBELEN"));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());

    // The fire iron refused clicks before the cut. That the hint now points at it shows the
    // tapestry no longer covers it.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_VascoResidence::kHintPoker, "shelf:CU3_CATCHER_FIRE_IRON"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("CU3_CATCHER_FIRE_IRON", L"CH1-POKER"));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(CH1_VascoResidence::kHintPoker));
    // With the knife used and the poker taken the close-up has nothing left to offer, so its way
    // in must stop answering.
    EXPECT_FALSE(Answers("CATCHER_GobelenCU"));
}

void VascoResidenceSteps::ResidenceFireplace() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_VascoResidence::kHintPokerUsed, "CATCHER_CrystalCU"));
    if (m_rechargeByEntering) {
        ASSERT_NO_FATAL_FAILURE(Recharge());
    }
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CrystalCU", CH1_VascoResidence::kFireplaceCloseUp));
    // The hint's action is the same as in the hall, but its target has moved from the way into the
    // close-up to the crystal inside it.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_VascoResidence::kHintPokerUsed, "shelf:CU4_CRYSTAL"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-POKER"));
    // The click that takes the crystal is made with the poker in hand, so this one action both
    // spends the poker and brings the crystal. That is why two hint actions are checked as done
    // below.
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("CU4_CRYSTAL", L"CH1-CRYSTAL"));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_TRUE(Done(CH1_VascoResidence::kHintPokerUsed));
    EXPECT_TRUE(Done(CH1_VascoResidence::kHintCrystal));
    EXPECT_FALSE(Answers("CATCHER_CrystalCU"));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-POKER")) << "the poker is used up";
}

void VascoResidenceSteps::ResidenceCrystalGame() {
    // Nothing of the hall's own is left: the hint shows the way into the lock's game, where the
    // crystal goes first.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CrystalGame::kCrystalHint, "CATCHER_CrystalMG"));
    EXPECT_FALSE(Answers(kResidenceWayToVasco));
    // The game's scene pointer is kept because Attach needs it after the win, when the hall takes
    // over again.
    const Tide::QuenScene* game = LeaveThrough("CATCHER_CrystalMG", CrystalGame::kSceneId);
    ASSERT_NE(game, nullptr);
    // The crystal into its socket, the rings turned until the beams meet; the game goes back by itself.
    if (m_interrupted) {
        // Ended in its win pause, left by its back catcher, entered again while it answers, and ended.
        ASSERT_NO_FATAL_FAILURE(PlayCrystalBeamMiniGameToItsWin(*m_game, true));
        // This stands in for the Attach of the other branch: on both paths the hall must be the
        // attached scene afterwards, which the two checks below confirm before its state is read.
        ASSERT_NO_FATAL_FAILURE(
            InterruptInWinPause(CrystalGame::kSceneId, CH1_VascoResidence::kSceneId, "CATCHER_CrystalMG"));
    } else {
        ASSERT_NO_FATAL_FAILURE(PlayCrystalBeamMiniGameToItsWin(*m_game));
        ASSERT_NO_FATAL_FAILURE(Attach(game));
    }
    ASSERT_EQ(m_sceneId, CH1_VascoResidence::kSceneId);
    ASSERT_NE(Here<CH1_VascoResidence>(), nullptr);

    // The first return: the death ray, and the door opens while the world waits.
    EXPECT_TRUE(Saved(L"CH1-VascoResidence-CrystalMG_log_GAME_WIN"));
    // The door opens while the input is held, so its key and its click areas are read only after
    // the input is back.
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_TRUE(Saved(CH1_VascoResidence::kVascoDoorOpenKey));
    EXPECT_TRUE(Answers(kResidenceWayToVasco));
    EXPECT_FALSE(Answers("CATCHER_MOVE_FORWARD"));
    EXPECT_FALSE(Answers("CATCHER_CrystalMG")) << "the won game does not open again";
    // One of these actions belongs to the hall and two to the lock's game. They are looked up in
    // their saved form, and the id is printed so that a failure names its action.
    for (int id : {CH1_VascoResidence::kHintMiniGame, CrystalGame::kCrystalHint, CrystalGame::kVaultHint})
        EXPECT_TRUE(DoneSaved(id)) << id;
    EXPECT_FALSE(m_panel->HasItem(L"CH1-CRYSTAL")) << "the lock keeps the crystal";
}

// ---- Chapter 3 ----

void VascoResidenceSteps::ResidenceFalcon() {
    // Expects a hall where the falcon already sits and CH1-NET is in the panel. The way to Vasco's
    // room is checked before and after, so the step proves that the catch is what frees it.
    ASSERT_NE(Here<CH1_VascoResidence>(), nullptr) << "the hall's own class plays it";
    EXPECT_FALSE(Answers(kResidenceWayToVasco)) << "the falcon sits in the way";
    EXPECT_TRUE(Answers("CATCHER_EAGLE"));

    // An empty hand only talks.
    ASSERT_TRUE(m_player->Click("CATCHER_EAGLE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(ExpectMessage(L"BB_CH1_VASCO_RESIDENCE_USE_NET"));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_VascoResidence::kHintFalcon, "CATCHER_EAGLE"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-NET"));
    ASSERT_TRUE(m_player->Click("CATCHER_EAGLE")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the world waits while the net falls";
    // Unlike the knife, the net is still in hand right after the click. The order of the waits
    // follows from this: first the input comes back, then the hand empties, and only then is the
    // catch complete enough to be interrupted and checked.
    EXPECT_EQ(m_panel->GetHandItem(), L"CH1-NET") << "the net is spent only when the falcon is down";
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH1-NET", "CATCHER_EAGLE"));
    EXPECT_TRUE(Saved(CH1_VascoResidence::kFalconCaughtKey));
    EXPECT_TRUE(Done(CH1_VascoResidence::kHintFalcon));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-NET"));
    EXPECT_FALSE(Answers("CATCHER_EAGLE"));
    EXPECT_TRUE(Answers(kResidenceWayToVasco));
}

void VascoResidenceSteps::ResidenceToVascosRoom() {
    ASSERT_TRUE(Answers(kResidenceWayToVasco));
    ASSERT_NO_FATAL_FAILURE(WalkThrough(kResidenceWayToVasco, "CH1-VascoRoom"));
}

void VascoResidenceSteps::ResidenceFigurine() {
    ASSERT_NE(Here<CH1_VascoResidence>(), nullptr) << "the hall's own class plays it";
    // Coming back with the figurine must not start a cut-scene; an open monologue would take the
    // clicks meant for the model.
    EXPECT_EQ(OpenMonolog(), nullptr);
    // The model: the figurine goes in, the tower turns and shows the key.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_VascoResidence::kHintFigure, "CATCHER_AquapolisCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_AquapolisCU", CH1_VascoResidence::kModelCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_VascoResidence::kHintFigure, "shelf:CU1_CATCHER_AQUAPOLIS"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH3-AQUAPOLIS-TOWER-FIGURINE"));
    ASSERT_TRUE(m_player->Click("shelf:CU1_CATCHER_AQUAPOLIS")) << m_player->LastError();
    // The interruption comes straight after the click, before the hand is known to be empty, so it
    // falls into the turning of the tower rather than after it.
    ASSERT_NO_FATAL_FAILURE(
        InterruptAfterUse(L"CH3-AQUAPOLIS-TOWER-FIGURINE", "shelf:CU1_CATCHER_AQUAPOLIS"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_TRUE(Done(CH1_VascoResidence::kHintFigure));
    EXPECT_TRUE(Saved(CH1_VascoResidence::kTowerPlayedKey));
    EXPECT_FALSE(m_panel->HasItem(L"CH3-AQUAPOLIS-TOWER-FIGURINE")) << "the model keeps the figurine";
    // The key can be asked for only now: the tower has finished turning and the input is free.
    // Taking it closes the close-up, so no exit is clicked.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_VascoResidence::kHintKey, "shelf:CU1_CATCHER_KEY"));
    ASSERT_TRUE(m_player->Click("shelf:CU1_CATCHER_KEY")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-KEY-DUNGEON"));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(CH1_VascoResidence::kHintKey));
    EXPECT_FALSE(Answers("CATCHER_AquapolisCU"));
}

void VascoResidenceSteps::ResidenceDungeon() {
    // The dungeon door: the key into the turtle lock, a click turns it, then the valve.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_VascoResidence::kHintKeyInLock, "CATCHER_DungeonDoorCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_DungeonDoorCU", CH1_VascoResidence::kDungeonCloseUp));
    // The valve must refuse clicks until the lock is turned. The same test is awaited near the end
    // of the step, where it has to succeed.
    EXPECT_FALSE(CloseUpAnswers("CU2_CATCHER_VALVE"));
    ASSERT_TRUE(m_player->Click("shelf:CU2_CATCHER_MADAM")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(ExpectMessage(L"BB_CH1_VASCO_RESIDENCE_MADAM"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_VascoResidence::kHintKeyInLock, "shelf:CU2_CATCHER_TURTLE_LOCK"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-KEY-DUNGEON"));
    // The turtle lock is clicked twice with different results. With the key in hand the click puts
    // it in; the later one, with an empty hand, turns it. Each has its own hint action, so the two
    // cannot be mistaken for one another.
    ASSERT_TRUE(m_player->Click("shelf:CU2_CATCHER_TURTLE_LOCK")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH1-KEY-DUNGEON", "shelf:CU2_CATCHER_TURTLE_LOCK"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(CH1_VascoResidence::kHintKeyInLock));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-KEY-DUNGEON")) << "the lock keeps the key";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_VascoResidence::kHintLockTurned, "shelf:CU2_CATCHER_TURTLE_LOCK"));
    ASSERT_TRUE(m_player->Click("shelf:CU2_CATCHER_TURTLE_LOCK")) << m_player->LastError();
    // The turn counts as done at the click, while its animation still holds the input. The valve
    // is armed later, hence the two waits before it is used.
    EXPECT_TRUE(Done(CH1_VascoResidence::kHintLockTurned));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return CloseUpAnswers("CU2_CATCHER_VALVE"); }, 200, "the valve is armed"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_VascoResidence::kHintValve, "shelf:CU2_CATCHER_VALVE"));
    ASSERT_TRUE(m_player->Click("shelf:CU2_CATCHER_VALVE")) << m_player->LastError();
    // The valve closes the close-up by itself, and the way down is checked only after the input is
    // back in the hall.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_TRUE(Done(CH1_VascoResidence::kHintValve));
    EXPECT_TRUE(Answers(kResidenceWayToThePrison));
    EXPECT_FALSE(Answers("CATCHER_DungeonDoorCU"));
}

void VascoResidenceSteps::ResidenceToThePrison() {
    // With the hall's own tasks finished the hint is asked toward another location, and it must
    // point at the same click area the player then walks through.
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH3-Vascos-prison", kResidenceWayToThePrison));
    ASSERT_NO_FATAL_FAILURE(WalkThrough(kResidenceWayToThePrison, "CH3-Vascos-prison"));
}

} // namespace testsupport
