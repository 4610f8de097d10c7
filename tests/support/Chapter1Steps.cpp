/*
 * Plays the first chapter's small island, shore, house ship and dam with clicks and held items,
 * checking after each action what the panel, the saved flags, the hint actions and the catchers
 * show. Items link the places: the dam's stone and stick open the shore's box, whose ladder the
 * ship needs, and the ship's charged battery and clamp go back to the dam's control box. Steps
 * therefore have to be called in an order that leaves each its items. An interruption or a charge
 * may replace the current scene, so scene pointers are fetched again after one.
 */
#include "tests/support/Chapter1Steps.h"

#include "tests/support/DamGamePlay.h"
#include "tests/support/SmallIslandHoPlay.h"

#include "app/MusicDuckLevel.h"
#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_Dam.h"
#include "content/chapter1/CH1_Dam_MiniGame.h"
#include "content/chapter1/CH1_SmallIsland.h"
#include "content/chapter1/Chapter1_HouseShip.h"
#include "content/chapter1/Chapter1_HouseShipTutorialListener.h"
#include "content/chapter1/Chapter1_Shore.h"
#include "framework/AnimSprite.h"
#include "hints/HintSystem.h"
#include "hud/HintPanelBtn.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/DynamicHidenScene.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneManager.h"
#include "scenes/Tutorial.h"

using Tide::CH1_Dam;
using Tide::CH1_SmallIsland;
using Tide::Chapter1_HouseShip;
using Tide::Chapter1_Shore;
using Tide::HintPanelBtn;

namespace testsupport {

// ---- Charging ----

void Chapter1Steps::ChargeForTheCloseUp() {
    // Does nothing unless the hint is charged by entering the scene again. That has to happen
    // before a close-up is opened, because entering the scene again loses the open one.
    if (m_rechargeByEntering) {
        ASSERT_NO_FATAL_FAILURE(Recharge());
    }
}

void Chapter1Steps::LeaveTheCloseUpForTheCharge() {
    // Both ways end with the close-up gone: entering the scene again drops it, and otherwise it is
    // closed by hand. The caller has to open it again in either case.
    if (m_rechargeByEntering) {
        ASSERT_NO_FATAL_FAILURE(Recharge());
        return;
    }
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
}

// ---- The small island ----

void Chapter1Steps::IslandBeforeTheMedallion() {
    // This line belongs to the arrival, so it is read before the first click, which could bring
    // another one.
    EXPECT_EQ(MessageKey(), L"BB_CH1_SMALLISLAND_AFTER_FIRST_BLASH_BK");
    // Before the medallion the shovel, the stone and the sand do not answer.
    ASSERT_TRUE(m_player->Click("inv_CH1-SPADE-WITH-SHELL_o"));
    // A shovel taken by mistake would need a moment to reach the panel or its window, so their
    // absence is checked only after some ticks.
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-SPADE-WITH-SHELL"));
    EXPECT_EQ(m_panel->GetWindow(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_SmallIsland::kHintMedallion, "CATHCER_MEDALLION"));
}

void Chapter1Steps::IslandTakeMedallion() {
    CH1_SmallIsland* island = Here<CH1_SmallIsland>();
    ASSERT_NE(island, nullptr);
    ASSERT_TRUE(m_player->Click("CATHCER_MEDALLION")) << m_player->LastError();
    ASSERT_TRUE(island->GetMonolog()) << "the memory plays in a monologue";
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the medallion's memory", "CATHCER_MEDALLION"));
    // The interruption may have built the island anew. The wait below reads through this pointer,
    // so it has to belong to the present scene.
    island = Here<CH1_SmallIsland>();
    ASSERT_NE(island, nullptr);
    // The monologue is not clicked away; it has to end together with its movie.
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return !island->GetMonolog(); }, 3000, "the memory ends with its movie"))
        << m_player->LastError();
    EXPECT_TRUE(CH1_SmallIsland::IsMedallionTaken());
    EXPECT_TRUE(Done(CH1_SmallIsland::kHintMedallion));
    // The medallion's window has to be answered first; the tutorial question comes only after it.
    ASSERT_NO_FATAL_FAILURE(TakeFromWindow(L"CH1-MEDALLION"));
    // The question waits 1.5 s, with the world deaf meanwhile.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    ASSERT_TRUE(m_player->WaitUntil([&] { return Question() != nullptr; }, 250, "the tutorial question"))
        << m_player->LastError();
    // IslandDeclineTutorial clicks the answer as its first action, so the question gets time to
    // settle here.
    ASSERT_TRUE(m_player->WaitTicks(40));
}

void Chapter1Steps::IslandDeclineTutorial() {
    ASSERT_TRUE(m_player->Click("no")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return Question() == nullptr; }, 100, "the question closes"))
        << m_player->LastError();
    // The refusal is kept under three keys, two of them nearly alike: TUTORIAL_SKIPPED is read as
    // a bool and TUTORIAL_SKIPED as a number. They are separate values, and neither spelling may
    // be changed to match the other.
    EXPECT_TRUE(Tide::GetProfileBool(L"IS_DLG_SHOWED_TUTORIAL", false));
    EXPECT_TRUE(Tide::GetProfileBool(L"TUTORIAL_SKIPPED", false));
    EXPECT_EQ(Tide::GetProfileInt(L"TUTORIAL_SKIPED", 0), 1);
    // ShoreHeart builds on this answer: it expects that no travel step is shown.
    EXPECT_FALSE(Tide::Tutorial::IsAnyStepActive());
    ASSERT_TRUE(m_player->WaitTicks(30));
}

void Chapter1Steps::IslandTakeSpade() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_SmallIsland::kHintTakeSpade, "inv_CH1-SPADE-WITH-SHELL_o"));
    ASSERT_TRUE(m_player->Click("inv_CH1-SPADE-WITH-SHELL_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(TakeFromWindow(L"CH1-SPADE-WITH-SHELL"));
    EXPECT_EQ(CH1_SmallIsland::GetShovelState(), CH1_SmallIsland::kShovelTaken);
    EXPECT_TRUE(Done(CH1_SmallIsland::kHintTakeSpade));

    // The sand does not take the shovel with the shell.
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-SPADE-WITH-SHELL"));
    ASSERT_TRUE(m_player->Click("CATCHER_SAND")) << m_player->LastError();
    EXPECT_EQ(CH1_SmallIsland::GetShovelState(), CH1_SmallIsland::kShovelTaken);
    // No click puts the refused shovel back. The hand is expected to empty by itself, and the next
    // step holds the item again.
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
}

void Chapter1Steps::IslandCleanSpade() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_SmallIsland::kHintCleanSpade, "CATCHER_SHOVELCU"));
    // Another hint is asked inside the close-up, so when charging means entering the island again,
    // it has to be done now, while nothing is open.
    ASSERT_NO_FATAL_FAILURE(ChargeForTheCloseUp());
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_SHOVELCU", CH1_SmallIsland::kShovelCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_SmallIsland::kHintCleanSpade, "shelf:CATCHER_STONE"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_STONE")) << m_player->LastError();
    // With an empty hand the stone only talks, and the state stays where IslandTakeSpade left it.
    EXPECT_EQ(MessageKey(), L"BB_CH1_SMALLISLAND_SHOVEL_CLICK");
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-SPADE-WITH-SHELL"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_STONE")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    // Comes while the cleaning holds the input. The clean shovel's window has to appear after it
    // in either kind of run.
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH1-SPADE-WITH-SHELL", "shelf:CATCHER_STONE"));
    ASSERT_NO_FATAL_FAILURE(TakeFromWindow(L"CH1-SPADE"));
    // One item is exchanged for another: the shovel with the shell leaves the panel, the clean one
    // enters it, and the state moves from kShovelTaken to kShovelClean.
    EXPECT_FALSE(m_panel->HasItem(L"CH1-SPADE-WITH-SHELL"));
    EXPECT_EQ(CH1_SmallIsland::GetShovelState(), CH1_SmallIsland::kShovelClean);
    EXPECT_TRUE(Done(CH1_SmallIsland::kHintCleanSpade));
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUp() == nullptr; }, 100,
                                    "the close-up closes itself"))
        << m_player->LastError();
    EXPECT_FALSE(Answers("CATCHER_SHOVELCU"));
}

void Chapter1Steps::IslandDig() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_SmallIsland::kHintDig, "CATCHER_SAND"));
    // The medallion is the wrong item here. The state has to stay at kShovelClean, and the
    // medallion is still needed as the wrong item in ShipLadder.
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-MEDALLION"));
    ASSERT_TRUE(m_player->Click("CATCHER_SAND")) << m_player->LastError();
    EXPECT_EQ(CH1_SmallIsland::GetShovelState(), CH1_SmallIsland::kShovelClean);
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-SPADE"));
    ASSERT_TRUE(m_player->Click("CATCHER_SAND")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH1-SPADE", "CATCHER_SAND"));
    // The dug state is set at the end of the digging and not at the click, so it is waited for
    // before the level is expected back at 0.
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return CH1_SmallIsland::GetShovelState() == CH1_SmallIsland::kSandDug; },
                            1000, "the digging ends"))
        << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    EXPECT_TRUE(Done(CH1_SmallIsland::kHintDig));
    // Both conditions are needed: an idle panel may still hold the shovel before its removal
    // starts, and a missing shovel may still be on its way out.
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsIdle() && !m_panel->HasItem(L"CH1-SPADE"); }, 300,
                                    "the shovel is used up"))
        << m_player->LastError();
    EXPECT_EQ(m_scene->FindObject("CH1-Small-Island_sand-1-1_f")->GetColor().a, 0);
    EXPECT_TRUE(Answers("CATCHER_HO"));
    // Digging only uncovers the search. Its own hint action stays open until IslandSearch has
    // played it.
    EXPECT_FALSE(Done(CH1_SmallIsland::kHintSearch));
}

void Chapter1Steps::IslandSearch() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_SmallIsland::kHintSearch, "CATCHER_HO"));
    // The search's scene is kept for Attach, which has to take up the scene after it. The island's
    // id is then checked, since everything below reads from it.
    const Tide::QuenScene* search = LeaveThrough("CATCHER_HO", CH1_SmallIsland::kHidenScene);
    ASSERT_NE(search, nullptr);
    // The search played to its end; its completion leads back with the whistle.
    ASSERT_NO_FATAL_FAILURE(PlaySmallIslandSearchToItsEnd(*m_game));
    ASSERT_NO_FATAL_FAILURE(Attach(search));
    ASSERT_EQ(m_sceneId, CH1_SmallIsland::kSceneId);
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-WHISTLE"));
    // A search finished without a hint counts toward its achievement, whose pop-up shows here.
    ASSERT_NO_FATAL_FAILURE(DismissCongratulation(Tide::DynamicHidenScene::kAchievementCounter));
    EXPECT_FALSE(Answers("CATCHER_HO"));
    EXPECT_TRUE(Done(CH1_SmallIsland::kHintSearch));
}

void Chapter1Steps::IslandWhistle() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_SmallIsland::kHintWhistle, "CATCHER_DOLPHIN"));
    // With an empty hand the dolphin only talks; the hint action is done by the whistle.
    ASSERT_TRUE(m_player->Click("CATCHER_DOLPHIN")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_SMALLISLAND_DOLPHIN_CLICK");
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-WHISTLE"));
    ASSERT_TRUE(m_player->Click("CATCHER_DOLPHIN")) << m_player->LastError();
    EXPECT_TRUE(Done(CH1_SmallIsland::kHintWhistle));
    // An empty hand reports the name NOTHING and not an empty string.
    EXPECT_EQ(m_panel->GetHandItem(), L"NOTHING");
    EXPECT_TRUE(m_panel->HasItem(L"CH1-WHISTLE")) << "the whistle is kept";
    // Both items are needed later: DamWhistle blows the whistle again, and ShipLadder tries the
    // medallion as the wrong item.
    EXPECT_TRUE(m_panel->HasItem(L"CH1-MEDALLION"));
    // The dolphin leaves 0.75 s later.
    Tide::SceneManager* scenes = m_game->app().GetSceneManager();
    // At 10 ms a tick, 50 ticks are 0.5 s, which is still inside the 0.75 s, so no change may have
    // started.
    ASSERT_TRUE(m_player->WaitTicks(50));
    EXPECT_EQ(scenes->GetCountdown(), -1) << "no change before the dolphin has come";
    // Waits for the shore to be pending, not for it to be on screen. The step ends while the
    // change is under way, so the caller has to take up the next scene.
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return scenes->GetPendingSceneId() == CH1_SmallIsland::kNextScene; }, 100,
                            "the dolphin leaves for the shore"))
        << m_player->LastError();
    for (int id : {40, 41, 42, 43, 44, 45})
        EXPECT_TRUE(DoneSaved(id)) << id;
}

// ---- The shore ----

void Chapter1Steps::ShoreArrival() {
    Chapter1_Shore* shore = Here<Chapter1_Shore>();
    ASSERT_NE(shore, nullptr) << "the shore's own class plays it";
    ASSERT_TRUE(shore->GetMonolog());
    // The id is compared because the shore also plays the radio's memory and the fisherman's talk
    // as monologues.
    EXPECT_EQ(shore->GetMonolog().Get()->GetId(), Chapter1_Shore::kArrivalMonolog);
    // Set while the arrival plays and cleared with its end; left set, the world would stay hidden
    // for the steps that follow.
    EXPECT_TRUE(m_scene->hideWorld);
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the shore's arrival"));
    ASSERT_NO_FATAL_FAILURE(WaitMonologGone("the arrival ends with its movie"));
    EXPECT_FALSE(m_scene->hideWorld);
    // The achievement's pop-up has to be dismissed before the input level can be expected at 0.
    ASSERT_NO_FATAL_FAILURE(DismissCongratulation(Chapter1_Shore::kDolphinAchievement));
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
}

void Chapter1Steps::ShorePuddle() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_Shore::kHintJournal, "PUDDLE_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("PUDDLE_CU", Chapter1_Shore::kPuddleCloseUp));
    // The turtle symbol beside the puddle, before the close-up closes for good.
    ASSERT_NO_FATAL_FAILURE(TakeCollectibles());
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_Shore::kHintJournal, "shelf:CATHCER_NOTE"));
    // The note is taken straight from the close-up with no item window to answer, unlike the shell
    // below.
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_NOTE")) << m_player->LastError();
    EXPECT_TRUE(Saved(L"IS_NOTE_TAKEN"));
    EXPECT_TRUE(Done(Chapter1_Shore::kHintJournal));
    EXPECT_TRUE(Tide::GetProfileBool(L"VELKOR_JOURNAL_ENABLED", false));
    EXPECT_EQ(Tide::GetProfileInt(L"IS_JOURNAL_INITIALIZED", 0), 1) << "the journal button is revealed";
    EXPECT_TRUE(NoteAdded(0));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Chapter1_Shore::kPuddleCloseUp) << "the shell is still there";
    // The hint moves on to the shell once the note is taken, so the note has to come first.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_Shore::kHintShell, "shelf:inv_CH1-SHELL_o"));
    ASSERT_TRUE(m_player->Click("shelf:inv_CH1-SHELL_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(TakeFromWindow(L"CH1-SHELL"));
    EXPECT_TRUE(Saved(L"IS_SHELL_TAKEN"));
    EXPECT_TRUE(Done(Chapter1_Shore::kHintShell));
    // The shell was the last thing in the puddle. The close-up then closes by itself and its
    // catcher stops answering, which ShoreRadio checks again later.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("PUDDLE_CU"));
    EXPECT_TRUE(Saved(L"Is_show_bbt_take"));
}

void Chapter1Steps::ShoreRadio() {
    // The radio's memory, skipped: the second note; the emptied puddle does not open again.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_Shore::kHintHeart, "FISHERMAN_CLICK"));
    ASSERT_TRUE(m_player->Click("RADIO_VIDEO")) << m_player->LastError();
    ASSERT_NE(OpenMonolog(), nullptr);
    EXPECT_EQ(OpenMonolog()->GetId(), Chapter1_Shore::kMemoryMonolog);
    // Saved as played when the memory starts, and the radio's catcher is off at the same moment,
    // so the memory cannot be started a second time by a click.
    EXPECT_TRUE(Saved(L"IS_CHILD_MEMORI_MOVI_PLAED"));
    EXPECT_FALSE(Answers("RADIO_VIDEO"));
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the radio's memory", "RADIO_VIDEO"));
    ASSERT_TRUE(m_player->WaitTicks(60));
    // After an interruption the memory may be gone, and then there is nothing to skip. A run
    // without one has to click in any case, so a monologue missing there fails the step.
    if (!m_interrupted || OpenMonolog() != nullptr) {
        ASSERT_TRUE(m_player->Click("monolog")) << m_player->LastError();
    }
    ASSERT_NO_FATAL_FAILURE(WaitMonologGone("the memory is skipped"));
    EXPECT_TRUE(NoteAdded(1));
    ASSERT_TRUE(m_player->WaitTicks(30));
    // After some ticks with no close-up open, the puddle has not been brought back by the end of
    // the memory.
    EXPECT_EQ(m_scene->GetCurrentCloseUp(), nullptr);

    // The radio: two clicks open the cover, then the battery.
    ASSERT_NO_FATAL_FAILURE(Open("RADIO_CU", Chapter1_Shore::kRadioCloseUp));
    ASSERT_TRUE(m_player->Click("shelf:inv_CH1-UNCHARGED-BATTERY_o")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(20));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-UNCHARGED-BATTERY")) << "the cover keeps the battery";
    // The first click is remembered on its own, so the cover takes two separate clicks, and the
    // second may land on another object of the close-up.
    EXPECT_TRUE(Saved(L"IS_FIRST_CLICK")) << "that click opened the first latch";
    EXPECT_FALSE(Saved(L"IS_COVER_OPENED"));
    ASSERT_TRUE(m_player->Click("shelf:OPEN_COVER")) << m_player->LastError();
    EXPECT_TRUE(Saved(L"IS_COVER_OPENED"));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    // The open cover is saved at once while its movement still holds the input. A click on the
    // battery before that ends would be lost.
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(150));
    ASSERT_TRUE(m_player->Click("shelf:inv_CH1-UNCHARGED-BATTERY_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(TakeFromWindow(L"CH1-UNCHARGED-BATTERY"));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("RADIO_CU"));
}

void Chapter1Steps::ShoreHeart() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_Shore::kHintHeart, "FISHERMAN_CLICK"));
    // One click starts the talk and marks both of its parts as played, so the talk counts as held
    // even if the game is ended during it.
    ASSERT_TRUE(m_player->Click("FISHERMAN_CLICK")) << m_player->LastError();
    ASSERT_NE(OpenMonolog(), nullptr);
    EXPECT_EQ(OpenMonolog()->GetId(), Chapter1_Shore::kTalkMonolog);
    EXPECT_TRUE(Saved(L"IS_FIRST_TALK_PLAED"));
    EXPECT_TRUE(Saved(L"IS_SECOND_TALK_PLAED"));
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the fisherman's talk"));
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            // Each poll clicks an open monologue, so the number of lines does not matter, and a
            // talk already gone after an interruption passes too. The end needs both conditions,
            // as the heart's catcher need not answer at the moment the last line closes.
            if (OpenMonolog() != nullptr) m_player->Click("monolog");
            return OpenMonolog() == nullptr && Answers("TAKE_HEART");
        },
        4000, "the talk ends and the heart is offered"))
        << m_player->LastError();
    // The fisherman's first catcher is off for good. After the heart another name,
    // FISHERMAN_CLICK_AFTER_HEART, answers in its place.
    EXPECT_FALSE(Answers("FISHERMAN_CLICK"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_Shore::kHintHeart, "TAKE_HEART"));
    ASSERT_TRUE(m_player->Click("TAKE_HEART")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(TakeFromWindow(L"CH1-HEART"));
    EXPECT_TRUE(Done(Chapter1_Shore::kHintHeart));
    EXPECT_TRUE(Saved(L"IS_HEART_TAKEN"));
    ASSERT_TRUE(m_player->WaitUntil([&] { return Answers("FISHERMAN_CLICK_AFTER_HEART"); }, 500,
                                    "the fisherman has one more line"))
        << m_player->LastError();
    // The tutorial was skipped: no way shown.
    EXPECT_FALSE(Tide::Tutorial::IsStepActive(Chapter1_Shore::kTravelStep));
    EXPECT_EQ(Tide::GetProfileInt(L"isTransitTutorialShowed", 0), 0);
}

void Chapter1Steps::ShoreBox() {
    // The stone and the stick come from DamStone and DamLodge, so the dam has to be played that
    // far before this step.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_Shore::kHintStone, "BOX_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("BOX_CU", Chapter1_Shore::kBoxCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_Shore::kHintStone, "shelf:ADD_STONE"));
    // The stick before the stone is refused and kept.
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-STICK"));
    ASSERT_TRUE(m_player->Click("shelf:ADD_STONE")) << m_player->LastError();
    // Both flags are looked at, since the stick may neither pass for the stone nor be counted as
    // used itself.
    EXPECT_FALSE(Saved(L"IS_STONE_ADDED"));
    EXPECT_FALSE(Saved(L"IS_STICK_USED"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(m_panel->HasItem(L"CH1-STICK"));

    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-STONE"));
    ASSERT_TRUE(m_player->Click("shelf:ADD_STONE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH1-STONE", "shelf:ADD_STONE"));
    // The stone's flag is set by its click. The stick's flag below comes only when the lid has
    // been levered open, which is why that one is waited for.
    EXPECT_TRUE(Saved(L"IS_STONE_ADDED"));
    EXPECT_TRUE(Done(Chapter1_Shore::kHintStone));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(L"CH1-STONE")) << "the stone is used up";

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_Shore::kHintStick, "shelf:USE_STICK"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-STICK"));
    ASSERT_TRUE(m_player->Click("shelf:USE_STICK")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the lid is levered without interruption";
    EXPECT_FALSE(Saved(L"IS_STICK_USED"));
    // The interruption comes before the wait for the flag, so the lid has to be reported open in
    // an interrupted run as well.
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH1-STICK", "shelf:USE_STICK"));
    ASSERT_TRUE(m_player->WaitUntil([&] { return Saved(L"IS_STICK_USED"); }, 500, "the lid is levered open"))
        << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    EXPECT_TRUE(Done(Chapter1_Shore::kHintStick));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(L"CH1-STICK")) << "the stick is used up";

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_Shore::kHintLadder, "shelf:TAKE_LADDER"));
    ASSERT_TRUE(m_player->Click("shelf:TAKE_LADDER")) << m_player->LastError();
    EXPECT_TRUE(Saved(L"IS_LADDER_TAKEN"));
    EXPECT_TRUE(Done(Chapter1_Shore::kHintLadder));
    // Here the close-up is gone before the item's window is answered; with the puddle's shell it
    // is the other way round.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("BOX_CU"));
    ASSERT_NO_FATAL_FAILURE(TakeFromWindow(L"CH1-LADDER"));
}

// ---- The house ship ----

void Chapter1Steps::ShipLadder() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(89, "ADD_LADDER"));
    // Three tries in turn: the empty hand is told what is missing, the wrong item gets the general
    // refusal, and only the ladder sets the flag. The order matters, as the ladder's use turns the
    // catcher off.
    ASSERT_TRUE(m_player->Click("ADD_LADDER")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_C1_HOUSESHIP_ADD_LADDER");
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-MEDALLION"));
    ASSERT_TRUE(m_player->Click("ADD_LADDER")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
    EXPECT_FALSE(Saved(L"isLadderAdded"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-LADDER"));
    ASSERT_TRUE(m_player->Click("ADD_LADDER")) << m_player->LastError();
    // After this the ladder has to be in its place even if the game was ended at the click.
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH1-LADDER", "ADD_LADDER"));
    EXPECT_TRUE(Saved(L"isLadderAdded"));
    EXPECT_TRUE(Done(89));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(L"CH1-LADDER"));
    EXPECT_FALSE(Answers("ADD_LADDER"));
    // The ladder makes the ship's box reachable, which ShipBox relies on.
    EXPECT_TRUE(Answers("BOX_CU"));
}

void Chapter1Steps::ShipAlbum(bool mapTutorial) {
    ASSERT_NE(Here<Chapter1_HouseShip>(), nullptr) << "the ship's own class plays it";
    // The pearls first: the album answers only after them.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(98, "ALBUM_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("ALBUM_CU", Chapter1_HouseShip::kAlbumCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_C1_HOUSESHIP_ALBUM_CU_OPEN");
    // The close-up is open but its main catcher is off. Taking the pearls switches it on, and
    // without that the clicks on it below would do nothing.
    EXPECT_TRUE(m_scene->GetCurrentCloseUp()->FindCatcher("ALBUM")->IsDisabled())
        << "the album waits for the pearls";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(98, "shelf:inv_CH1-PEARLS_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH1-PEARLS_o", L"CH1-PEARLS"));
    EXPECT_TRUE(Saved(L"IS_PEARL_TAKEN"));
    EXPECT_TRUE(Done(98));

    // The heart unlocks the clasp; an empty hand only hears that something is missing.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(94, "shelf:ALBUM"));
    ASSERT_TRUE(m_player->Click("shelf:ALBUM")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_C1_HOUSESHIP_ADD_MEDALLION_ALBUM_CU");
    EXPECT_FALSE(Saved(L"IS_MEDALLION_ADDED"));
    // The heart comes from ShoreHeart and is used up here.
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-HEART"));
    ASSERT_TRUE(m_player->Click("shelf:ALBUM")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH1-HEART", "shelf:ALBUM"));
    EXPECT_TRUE(Saved(L"IS_MEDALLION_ADDED"));
    EXPECT_TRUE(Done(94));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(L"CH1-HEART"));

    // The clasp, then the album with its story; the page turns by itself after the third line.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(95, "shelf:ALBUM"));
    ASSERT_TRUE(m_player->Click("shelf:ALBUM")) << m_player->LastError();
    EXPECT_TRUE(Saved(L"IS_SNAP_OPEN"));
    // The first click opens only the clasp. The same hint action stays due until the story has
    // turned the page, so the hint has to point at the same catcher a second time.
    EXPECT_FALSE(Saved(L"IS_ALBUM_OPEN"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(95, "shelf:ALBUM"));
    ASSERT_TRUE(m_player->Click("shelf:ALBUM")) << m_player->LastError();
    EXPECT_TRUE(Saved(L"IS_ALBUM_OPEN"));
    EXPECT_FALSE(Saved(L"IS_SECOND_PAGE_OPEN"));
    // The level is 20 while the story is told and has to be 0 once it is over. The second check
    // below would catch music that stays lowered.
    EXPECT_EQ(Tide::GetMusicDuckLevel(), 20);
    ASSERT_NE(OpenMonolog(), nullptr) << "the album tells its story";
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the album's story", "shelf:ALBUM"));
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    EXPECT_TRUE(Saved(L"IS_SECOND_PAGE_OPEN")) << "the story turned the page";
    EXPECT_TRUE(Done(95));
    EXPECT_EQ(Tide::GetMusicDuckLevel(), 0);
    // A state other than 0 counts as filed. The clamp's note is tested with the same rule at the
    // end of this step.
    EXPECT_NE(Tide::JournalSystem::GetNoteState(Chapter1_HouseShip::kNoteAlbum), 0);
    ASSERT_TRUE(m_player->WaitTicks(60));

    // The map unlocks the compass; with the tutorial on its step lets only the compass through.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(96, "shelf:MAP"));
    // Read before the click too, so that the 1 found afterwards is known to come from taking the
    // map.
    EXPECT_EQ(Tide::GetProfileInt(L"IS_MAP_BTN_INIT", 0), 0);
    ASSERT_TRUE(m_player->Click("shelf:MAP")) << m_player->LastError();
    EXPECT_TRUE(Saved(L"IS_MAP_TAKEN"));
    EXPECT_TRUE(Done(96));
    EXPECT_EQ(Tide::GetProfileInt(L"IS_MAP_BTN_INIT", 0), 1);
    // With the tutorial on, taking the map starts a step that holds the input until the compass is
    // clicked, and the map then has to be opened and closed. With it off, the album can be used on
    // at once.
    if (mapTutorial) {
        EXPECT_TRUE(Tide::Tutorial::IsStepActive(Chapter1_HouseShip::kMapTutorialStep));
        EXPECT_EQ(m_scene->GetGuiLevel(), 1);
        ASSERT_TRUE(m_player->Click("shelf:CLAMP")) << m_player->LastError();
        EXPECT_FALSE(Saved(L"IS_CLAMP_TAKEN")) << "the step's blocker keeps the clamp's click";
        // The blocked click gets time to pass before the compass is clicked.
        ASSERT_TRUE(m_player->WaitTicks(60));
        ASSERT_TRUE(m_player->Click("compass")) << m_player->LastError();
        EXPECT_TRUE(Tide::Tutorial::IsStepDisabled(Chapter1_HouseShip::kMapTutorialStep));
        // The step's own window has to go with the step, or it would stay over the map that opens
        // next.
        EXPECT_EQ(Here<Chapter1_HouseShip>()->GetTutorialListener()->GetWindow(), nullptr);
        ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMap() != nullptr; }, 60, "the map opens"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->WaitTicks(60));
        ASSERT_TRUE(m_player->Click("map exit")) << m_player->LastError();
        // The map may be gone while the input is still held, so both are awaited before the clamp
        // is clicked.
        ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMap() == nullptr && m_scene->GetGuiLevel() == 0; },
                                        200, "the map closes"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->WaitTicks(30));
    } else {
        EXPECT_FALSE(Tide::Tutorial::IsStepActive(Chapter1_HouseShip::kMapTutorialStep))
            << "the tutorial is off";
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    }

    // The clamp; closing the album files the clamp's note.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(97, "shelf:CLAMP"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("CLAMP", L"CH1-CLAMP"));
    EXPECT_TRUE(Saved(L"IS_CLAMP_TAKEN"));
    EXPECT_TRUE(Done(97));
    // Checked before the album is closed, which is the action that files the note; taking the
    // clamp alone must not do so.
    EXPECT_EQ(Tide::JournalSystem::GetNoteState(Chapter1_HouseShip::kNoteClamp), 0);
    ASSERT_TRUE(m_player->Click("shelf:CLOSE")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_NE(Tide::JournalSystem::GetNoteState(Chapter1_HouseShip::kNoteClamp), 0);
    EXPECT_FALSE(Answers("ALBUM_CU"));
}

void Chapter1Steps::ShipBox() {
    // BOX_CU answers only once the ladder is in place, so ShipLadder has to be played first.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(99, "BOX_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("BOX_CU", Chapter1_HouseShip::kBoxCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(99, "shelf:inv_CH1-UNCHARGED-BATTERY_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH1-UNCHARGED-BATTERY_o", L"CH1-UNCHARGED-BATTERY"));
    // The battery is all the box has to give, so it closes by itself and stops answering.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Saved(L"isTakeBattery"));
    EXPECT_TRUE(Done(99));
    EXPECT_FALSE(Answers("BOX_CU"));
}

void Chapter1Steps::ShipWindmillBattery() {
    // The first of two visits to the windmill. ADD_ITEMS takes the battery and then the shaft, and
    // its line for the empty hand changes from one missing item to the shaft once the battery is
    // in.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(90, "WINDMILL_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("WINDMILL_CU", Chapter1_HouseShip::kWindmillCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(90, "shelf:ADD_ITEMS"));
    ASSERT_TRUE(m_player->Click("shelf:ADD_ITEMS")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_C1_HOUSESHIP_ADD_ITEM_WINDMILL_CU");
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-UNCHARGED-BATTERY"));
    ASSERT_TRUE(m_player->Click("shelf:ADD_ITEMS")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH1-UNCHARGED-BATTERY", "shelf:ADD_ITEMS"));
    EXPECT_TRUE(Saved(L"IS_UNCHARGED-BATTERY_ADDED"));
    EXPECT_TRUE(Done(90));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_TRUE(m_player->Click("shelf:ADD_ITEMS")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_C1_HOUSESHIP_ADD_SHAFT_ITEM_WINDMILL_CU");
    // Without the shaft there is nothing for the lever to turn, so it stays disabled until
    // ShipWindmillCharge.
    EXPECT_TRUE(m_scene->GetCurrentCloseUp()->FindCatcher("LEVER")->IsDisabled());
    // The windmill still waits for its shaft and does not close by itself, so the step shuts it.
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
}

void Chapter1Steps::ShipWindmillCharge() {
    // Needs the battery left inside by ShipWindmillBattery and the shaft taken in DamLodge.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(91, "WINDMILL_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("WINDMILL_CU", Chapter1_HouseShip::kWindmillCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_C1_HOUSESHIP_WINDMILL_CU_OPEN");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(91, "shelf:ADD_ITEMS"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-SHAFT"));
    ASSERT_TRUE(m_player->Click("shelf:ADD_ITEMS")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH1-SHAFT", "shelf:ADD_ITEMS"));
    EXPECT_TRUE(Saved(L"IS_SHAFT_ADDED"));
    EXPECT_TRUE(Done(91));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(L"CH1-SHAFT"));
    // With both parts in, the place for them is off and the lever takes over as the next thing to
    // click.
    EXPECT_TRUE(m_scene->GetCurrentCloseUp()->FindCatcher("ADD_ITEMS")->IsDisabled());

    ASSERT_NO_FATAL_FAILURE(ExpectHint(92, "shelf:LEVER"));
    ASSERT_TRUE(m_player->Click("shelf:LEVER")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the charging holds the input";
    EXPECT_FALSE(Saved(L"IS_LEVER_TURNED")) << "nothing is saved before the charge is complete";
    ASSERT_TRUE(m_player->WaitUntil([&] { return Saved(L"IS_LEVER_TURNED"); }, 700, "the battery charges"))
        << m_player->LastError();
    EXPECT_TRUE(Done(92));
    // The flag marks the full charge, but the input may be held a little longer. The line about
    // the finished charge is read only after it is back.
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(300));
    EXPECT_EQ(MessageKey(), L"BB_C1_HOUSESHIP_WINDMILL_CU_CHARGE_COMLATE");

    ASSERT_NO_FATAL_FAILURE(ExpectHint(93, "shelf:BUTTERY"));
    // The uncharged battery went in and another item, CH1-BATTERY, comes out. The dam's control
    // box takes that one.
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("BUTTERY", L"CH1-BATTERY"));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Saved(L"IS_BUTTERY_TAKEN"));
    EXPECT_TRUE(Done(93));
    EXPECT_FALSE(Answers("WINDMILL_CU"));
}

// ---- The dam ----

void Chapter1Steps::DamStone() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Dam::kHintStone, "inv_CH1-STONE_o"));
    ASSERT_TRUE(m_player->Click("inv_CH1-STONE_o")) << m_player->LastError();
    // The stone has no use at the dam; it is carried to the shore, where ShoreBox uses it up.
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-STONE"));
    EXPECT_TRUE(Done(CH1_Dam::kHintStone));
}

void Chapter1Steps::DamRope() {
    // The empty hand and a wrong item only talk; the shell cuts the rope.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Dam::kHintCutRope, "CATCHER_ROPE"));
    ASSERT_TRUE(m_player->Click("CATCHER_ROPE")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_DAM_ROPE_CLICK");
    // The whistle is tried as the wrong item. It has to come back unharmed, because DamWhistle
    // needs it.
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-WHISTLE"));
    ASSERT_TRUE(m_player->Click("CATCHER_ROPE")) << m_player->LastError();
    EXPECT_EQ(CH1_Dam::GetLodgeState(), CH1_Dam::kRopeIntact);
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    // The shell comes from ShorePuddle and is used up by the cut.
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-SHELL"));
    ASSERT_TRUE(m_player->Click("CATCHER_ROPE")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the cut holds the input";
    // Called while the cut holds the input and before the state changes, so the wait for kRopeCut
    // has to be met after an interruption too.
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH1-SHELL", "CATCHER_ROPE"));
    ASSERT_TRUE(m_player->WaitUntil([&] { return CH1_Dam::GetLodgeState() == CH1_Dam::kRopeCut; }, 1000,
                                    "the rope is cut through"))
        << m_player->LastError();
    EXPECT_TRUE(Done(CH1_Dam::kHintCutRope));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(200));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_FALSE(m_panel->HasItem(L"CH1-SHELL")) << "the shell is used up";
    // The patch that drew the rope over the scene has to be fully transparent once it is cut.
    EXPECT_EQ(m_scene->FindObject("CH1-Dam_ropes-patch_f")->GetColor().a, 0);

    // The lodge's hint lies on the door, where the rope is clicked once more to open it.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Dam::kHintShaft, "CATCHER_ROPE"));
    EXPECT_FALSE(Answers("CATCHER_LOCKEDLODGECU"));
    // The rope's catcher works twice: it takes the shell, and then with an empty hand opens the
    // door and hands over to the lodge's own catcher.
    ASSERT_TRUE(m_player->Click("CATCHER_ROPE")) << m_player->LastError();
    EXPECT_EQ(CH1_Dam::GetLodgeState(), CH1_Dam::kDoorOpen);
    EXPECT_TRUE(Answers("CATCHER_LOCKEDLODGECU"));
    EXPECT_FALSE(Answers("CATCHER_ROPE"));
}

void Chapter1Steps::DamLodge() {
    // The shaft leaves the close-up open, the stick closes it.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Dam::kHintShaft, "CATCHER_LOCKEDLODGECU"));
    // The hint just asked is followed by another inside the lodge, so any charge by entering again
    // has to come before it opens.
    ASSERT_NO_FATAL_FAILURE(ChargeForTheCloseUp());
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_LOCKEDLODGECU", CH1_Dam::kLodgeCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH1_DAM_LODGE_OPEN");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Dam::kHintShaft, "shelf:inv_CH1-SHAFT_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH1-SHAFT_o", L"CH1-SHAFT"));
    EXPECT_TRUE(Done(CH1_Dam::kHintShaft));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), CH1_Dam::kLodgeCloseUp);
    EXPECT_EQ(m_scene->FindObject("CH1-Dam_shaft-patch_f")->GetColor().a, 0);
    // Entered again for the charge (or the close-up left) the lodge keeps its door open and only the
    // stick inside.
    ASSERT_NO_FATAL_FAILURE(LeaveTheCloseUpForTheCharge());
    EXPECT_EQ(m_scene->FindObject("CH1-Dam_shaft-patch_f")->GetColor().a, 0);
    EXPECT_EQ(m_scene->FindObject("CH1-Dam_stick-patch_f")->GetColor().a, 255);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Dam::kHintStick, "CATCHER_LOCKEDLODGECU"));
    // The charge gained by leaving went into the hint on the door. One more is asked inside, so it
    // is renewed again before the lodge is reopened.
    ASSERT_NO_FATAL_FAILURE(ChargeForTheCloseUp());
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_LOCKEDLODGECU", CH1_Dam::kLodgeCloseUp));
    Tide::BaseGameObj* shaft = m_scene->GetCurrentCloseUp()->FindObject("inv_CH1-SHAFT_o");
    // Three states count as gone: no such object, an invisible one, or one that ignores the mouse.
    // The null test has to stay first, as the other two read through the pointer.
    EXPECT_TRUE(shaft == nullptr || shaft->GetColor().a == 0 || !shaft->IsMouseEnabled())
        << "the shaft is gone";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Dam::kHintStick, "shelf:inv_CH1-STICK_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH1-STICK_o", L"CH1-STICK"));
    EXPECT_TRUE(Done(CH1_Dam::kHintStick));
    // The lodge counts as empty only now that the stick has followed the shaft, and the close-up
    // then closes by itself.
    EXPECT_EQ(CH1_Dam::GetLodgeState(), CH1_Dam::kLodgeEmpty);
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_LOCKEDLODGECU"));
}

void Chapter1Steps::DamWhistle() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Dam::kHintWhistle, "CATCHER_DOLPHINFAR"));
    ASSERT_TRUE(m_player->Click("CATCHER_DOLPHINFAR")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_SMALLISLAND_DOLPHIN_CLICK");
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-WHISTLE"));
    ASSERT_TRUE(m_player->Click("CATCHER_DOLPHINFAR")) << m_player->LastError();
    EXPECT_TRUE(Done(CH1_Dam::kHintWhistle));
    // The action and the new state are set at the click, ahead of the dolphin's arrival. The
    // catchers are checked only after the input is free again.
    EXPECT_EQ(CH1_Dam::GetDolphinState(), CH1_Dam::kDolphinNear);
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the dolphin's coming holds the input";
    EXPECT_EQ(m_panel->GetHandItem(), L"NOTHING");
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, 1000, "the dolphin is here"))
        << m_player->LastError();
    EXPECT_TRUE(m_panel->HasItem(L"CH1-WHISTLE")) << "the whistle is kept";
    // The near catcher takes over from the far one. DamControlPanel opens its close-up through it,
    // so this step has to come first.
    EXPECT_TRUE(Answers("CATCHER_DOLPHINCU"));
    EXPECT_FALSE(Answers("CATCHER_DOLPHINFAR"));
}

void Chapter1Steps::DamControlPanel() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Dam::kHintControlPanel, "CATCHER_DOLPHINCU"));
    ASSERT_NO_FATAL_FAILURE(ChargeForTheCloseUp());
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_DOLPHINCU", CH1_Dam::kDolphinCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH1_DAM_DOLPHIN_OPEN");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Dam::kHintControlPanel, "shelf:CATCHER_POWERUNIT"));
    // The catcher and the item have different names: clicking CATCHER_POWERUNIT gives
    // CH1-CONTROL-PANEL.
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("CATCHER_POWERUNIT", L"CH1-CONTROL-PANEL"));
    EXPECT_TRUE(Done(CH1_Dam::kHintControlPanel));
    EXPECT_EQ(CH1_Dam::GetDolphinState(), CH1_Dam::kPanelTaken);
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_DOLPHINCU"));
}

void Chapter1Steps::DamBeforeTheGame() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(53, "CATCHER_MG"));
    // The way to the city is shut before the game is won, and the two things clicked here only
    // talk. DamGame checks the same way again once it has opened.
    EXPECT_FALSE(Answers("CATHCER_TELEPORT_CITYEMBANKMENT"));
    ASSERT_TRUE(m_player->Click("CATCHER_BRIDGE_CLOSED")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_DAM_BRIDGE_CLOSED_CLICK");
    ASSERT_TRUE(m_player->Click("CATCHER_CITY")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_DAM_CITY_CLICK");
}

void Chapter1Steps::DamGame() {
    // The entered scene is kept so that Attach can take up the scene that follows it after the
    // win.
    const Tide::QuenScene* game = LeaveThrough("CATCHER_MG", "CH1-DamMG");
    ASSERT_NE(game, nullptr);
    // The box played to its win with the panel, the battery and the clamp; it keeps them.
    if (m_interrupted) {
        // Both branches have to come back attached to the dam; the helper does so itself,
        // including its second visit to the box.
        ASSERT_NO_FATAL_FAILURE(DamGameInterrupted());
    } else {
        ASSERT_NO_FATAL_FAILURE(PlayDamMiniGameToItsWin(*m_game));
        ASSERT_NO_FATAL_FAILURE(Attach(game));
    }
    ASSERT_EQ(m_sceneId, "CH1-Dam");
    // Runs from 53 through 57, the last one included, and asks the saved progress because the
    // box's scene has been left.
    for (int id = 53; id <= 57; ++id)
        EXPECT_TRUE(DoneSaved(id)) << id;
    for (const wchar_t* item : {L"CH1-CONTROL-PANEL", L"CH1-BATTERY", L"CH1-CLAMP"})
        EXPECT_FALSE(SavedHolds(item)) << "the box keeps it";

    // The bridge lowers once, with the way over it open.
    CH1_Dam* dam = Here<CH1_Dam>();
    ASSERT_NE(dam, nullptr) << "the dam's own class plays it";
    EXPECT_TRUE(Saved(L"isPlayOpenDoorAnim"));
    if (m_interrupted) {
        // Lowered on the first return, before the game was ended: its lowered frame shows.
        EXPECT_TRUE(dam->GetBridge()->GetColor().a > 0 || Shows("CH1-Dam_most-first-frame_f"));
    } else {
        EXPECT_GT(dam->GetBridge()->GetColor().a, 0);
    }
    // The reverse of DamBeforeTheGame: the game and the closed bridge no longer answer, and the
    // way to the city does.
    EXPECT_FALSE(Answers("CATCHER_MG"));
    EXPECT_FALSE(Answers("CATCHER_BRIDGE_CLOSED"));
    EXPECT_TRUE(Answers("CATHCER_TELEPORT_CITYEMBANKMENT"));
}

void Chapter1Steps::DamGameInterrupted() {
    using Tide::CH1_Dam_MiniGame;
    // The battery goes into the box, and the game is ended there.
    {
        // The inner block destroys this player before Interrupt ends the game it was made for.
        DamGamePlayer box(*m_game);
        ASSERT_NO_FATAL_FAILURE(box.Attach());
        ASSERT_NO_FATAL_FAILURE(box.PutIn(CH1_Dam_MiniGame::kBattery));
        // The battery has to be gone from the saved inventory before the game ends, so that the
        // continued game depends on the box remembering it.
        ASSERT_FALSE(SavedHolds(CH1_Dam_MiniGame::kBattery));
    }
    ASSERT_NO_FATAL_FAILURE(Interrupt("the battery in the control box", "CH1-DamMG"));
    // Continued in the box: the rest put in and the circuits closed.
    const Tide::QuenScene* game = m_game->CurrentScene();
    // The step's own player is let go before the box's player works the same game.
    m_player.reset();
    {
        DamGamePlayer box(*m_game);
        ASSERT_NO_FATAL_FAILURE(box.Attach());
        // The battery went in before the interruption, so as a rule only the other two are still
        // in the panel. Asking the panel for each item avoids holding one that is already in the
        // box.
        for (const wchar_t* item :
             {CH1_Dam_MiniGame::kBattery, CH1_Dam_MiniGame::kClamp, CH1_Dam_MiniGame::kPowerUnit})
            if (box.Panel().HasItem(item)) {
                ASSERT_NO_FATAL_FAILURE(box.PutIn(item));
            }
        ASSERT_EQ(box.Scene().GetGameState(), CH1_Dam_MiniGame::kPlaying) << "the three parts are in";
        // The state already says that play has begun, but the pieces are dragged only after the
        // box has finished opening.
        ASSERT_NO_FATAL_FAILURE(box.WaitBoxOpen());
        for (const DamMove& move : kDamSolution)
            ASSERT_NO_FATAL_FAILURE(box.DragPiece(move.kind, move.circuit, move.slot));
        ASSERT_NO_FATAL_FAILURE(box.PressStart());
        // The win's pause: the box is still on screen, solved; it is left by its back catcher.
        ASSERT_EQ(m_game->CurrentScene(), game) << "the win pauses in the box";
        ASSERT_EQ(box.Scene().GetGameState(), CH1_Dam_MiniGame::kSolved);
        // The click goes through the box's player, because m_player was let go above and is made
        // again only by Attach below.
        ASSERT_TRUE(box.Player().Click("back")) << box.Player().LastError();
    }
    ASSERT_NO_FATAL_FAILURE(Attach(game));
    ASSERT_EQ(m_sceneId, "CH1-Dam");
    // Entered again (while it answers), and the game ended in it.
    if (Answers("CATCHER_MG")) {
        // Whether the won box can be entered again is left open. Both branches interrupt the game
        // once more and finish at the dam, as DamGame expects.
        const Tide::QuenScene* again = LeaveThrough("CATCHER_MG", "CH1-DamMG");
        ASSERT_NE(again, nullptr);
        ASSERT_NO_FATAL_FAILURE(Interrupt("the won control box entered again", "CH1-DamMG"));
        ASSERT_NO_FATAL_FAILURE(WalkThrough("back", "CH1-Dam"));
    } else {
        ASSERT_NO_FATAL_FAILURE(Interrupt("the dam after the control box's win"));
    }
}

void Chapter1Steps::DamJourney() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_Dam::kHintJourney, "CATHCER_TELEPORT_CITYEMBANKMENT"));
    // (Asked after the hint: a charge may have entered the dam again.)
    CH1_Dam* dam = Here<CH1_Dam>();
    ASSERT_NE(dam, nullptr);
    ASSERT_TRUE(m_player->Click("CATHCER_TELEPORT_CITYEMBANKMENT")) << m_player->LastError();
    ASSERT_TRUE(dam->GetMonolog()) << "the journey plays in a monologue";
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the journey", "CATHCER_TELEPORT_CITYEMBANKMENT"));
    // The dam may have been built anew by the interruption, so the pointer is fetched again before
    // the wait reads through it.
    dam = Here<CH1_Dam>();
    ASSERT_NE(dam, nullptr);
    ASSERT_TRUE(m_player->WaitUntil([&] { return !dam->GetMonolog(); }, 3000, "the journey's movie ends"))
        << m_player->LastError();
    EXPECT_TRUE(Done(CH1_Dam::kHintJourney));
    const Tide::QuenScene* last = m_scene;
    // The dam is about to be replaced, so everything that refers to it is dropped first: a later
    // use of these members would reach into a scene that is gone. The old scene is remembered only
    // to be handed to WaitForScene.
    m_player.reset();
    m_scene = nullptr;
    m_panel = nullptr;
    m_button = nullptr;
    ASSERT_NE(m_game->WaitForScene(last), nullptr);
    // Asked of the scene manager, since no scene is attached any more. Whatever plays the
    // embankment next has to attach to it first.
    EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), "CH1-CityEmbankment");
}

} // namespace testsupport
