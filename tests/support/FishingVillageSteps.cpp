#include "tests/support/FishingVillageSteps.h"

#include "tests/support/DolphinCagePlay.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/TextHelpers.h"

#include "core/NamedValueStore.h"
#include "content/chapter1/CH1_FishingVillage.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/VaoDoors.h"

using Tide::CH1_FishingVillage;

namespace testsupport {

namespace {

using Village = CH1_FishingVillage;

constexpr const wchar_t* kWhistle = L"CH1-WHISTLE";

} // namespace

// ---- The first visit ----

void FishingVillageSteps::VillageArrival() {
    ASSERT_NE(Here<Village>(), nullptr) << "the village's own class plays it";
    ASSERT_NE(OpenMonolog(), nullptr) << "the trapped dolphin's movie";
    EXPECT_EQ(OpenMonolog()->GetId(), Village::kTrappedMonolog);
    EXPECT_TRUE(m_scene->hideWorld);
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the trapped dolphin's movie"));
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    EXPECT_FALSE(m_scene->hideWorld);
    EXPECT_TRUE(Saved(Village::kFirstPlayKey));
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHING_VILLAGE_DOLPHIN_LOCKED");
    EXPECT_TRUE(NoteAdded(Village::kNoteDolphin));
}

void FishingVillageSteps::VillageKnife() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Village::kHintKnife, "inv_CH1-NAVAJA_o"));
    ASSERT_TRUE(m_player->Click("inv_CH1-NAVAJA_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-NAVAJA"));
    EXPECT_TRUE(Done(Village::kHintKnife));
}

void FishingVillageSteps::VillagePearl() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Village::kHintPearl, "CATCHER_SHELLS"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_SHELLS", Village::kShellsCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHING_VILLAGE_PEARLS_NOT_TAKEN");
    auto* second = m_scene->GetCurrentCloseUp()->FindCatcher("CATCHER_CH1_PEARL_2");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsDisabled()) << "the second pearl is never offered";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Village::kHintPearl, "shelf:CATCHER_CH1_PEARL_1"));
    // The first click on the pearl's place opens the shell over it; the next takes the pearl.
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CH1_PEARL_1")) << m_player->LastError();
    EXPECT_TRUE(Saved(Village::kMidShellKey));
    EXPECT_FALSE(Saved(Village::kPearlTakenKey));
    ASSERT_TRUE(m_player->Click("shelf:CU2_CATCHER_TOP_SHELL_CLICK")) << m_player->LastError();
    EXPECT_TRUE(Saved(Village::kTopShellKey));
    // The album's pearl waits in the panel for its pair.
    const int pearls = m_panel->GetItemCount(L"CH1-PEARLS");
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("CATCHER_CH1_PEARL_1", L"CH1-PEARLS"));
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->GetItemCount(L"CH1-PEARLS") == pearls + 1; }, 300,
                                    "the pearl joins the other"))
        << m_player->LastError();
    EXPECT_TRUE(Done(Village::kHintPearl));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_SHELLS")) << "nothing is left in the shells";
}

void FishingVillageSteps::VillageIsinglass() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Village::kHintIsinglass, "inv_CH1-ISINGLASS_o"));
    ASSERT_TRUE(m_player->Click("inv_CH1-ISINGLASS_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-ISINGLASS"));
    EXPECT_TRUE(Done(Village::kHintIsinglass));
    EXPECT_TRUE(Saved(Village::kIsinglassTakenKey));
}

void FishingVillageSteps::VillageWheel() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Village::kHintWheel, "CATCHER_BROKEN_BOAT"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BROKEN_BOAT", Village::kBrokenBoatCloseUp));
    // Without the paint the set cannot be taken; an empty hand and another item only talk.
    Tide::BaseGameObj* set = Find("shelf:inv_CH1-PAINT-SET_o");
    ASSERT_NE(set, nullptr);
    EXPECT_FALSE(set->IsMouseEnabled());
    ASSERT_TRUE(m_player->Click("shelf:CU1_CATCHER_PAINT_SET")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHING_VILLAGE_PAINT_SET_CLICK");
    ASSERT_NO_FATAL_FAILURE(HoldInView(kWhistle));
    ASSERT_TRUE(m_player->Click("shelf:CU1_CATCHER_PAINT_SET")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
    ASSERT_NO_FATAL_FAILURE(PutBack("shelf:CU1_CATCHER_PAINT_SET"));
    EXPECT_FALSE(Saved(Village::kPaintUsedKey));
    EXPECT_TRUE(m_panel->HasItem(kWhistle));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Village::kHintWheel, "shelf:inv_CH1-IMAGE-WHEEL_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH1-IMAGE-WHEEL_o", L"CH1-IMAGE-WHEEL"));
    EXPECT_TRUE(Done(Village::kHintWheel));
    EXPECT_TRUE(Saved(Village::kWheelTakenKey));
    // The paint set and the money shell still lie there, so the close-up stays open until it is
    // closed, and the boat still answers.
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Village::kBrokenBoatCloseUp);
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_TRUE(Answers("CATCHER_BROKEN_BOAT"));
}

void FishingVillageSteps::VillageBridge() {
    ASSERT_NO_FATAL_FAILURE(HoldInView(kWhistle));
    ASSERT_TRUE(m_player->Click("CATCHER_MOVE_RIGHT")) << m_player->LastError();
    EXPECT_EQ(OpenMonolog(), nullptr);
    EXPECT_FALSE(Saved(Village::kBrokenBridgeKey));
    ASSERT_NO_FATAL_FAILURE(PutBack("CATCHER_MOVE_RIGHT"));
    ASSERT_TRUE(m_player->Click("CATCHER_MOVE_RIGHT")) << m_player->LastError();
    ASSERT_NE(OpenMonolog(), nullptr) << "the bridge's movie";
    EXPECT_EQ(OpenMonolog()->GetId(), Village::kBridgeMonolog);
    EXPECT_TRUE(Saved(Village::kBrokenBridgeKey));
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the bridge's movie", "CATCHER_MOVE_RIGHT"));
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    if (!m_interrupted) {
        // (A bridge whose movie the game was ended under shows no message after it.)
        EXPECT_EQ(MessageKey(), L"BB_CH1_FISHING_VILLAGE_AFTER_EAGLE");
    }
    EXPECT_TRUE(NoteAdded(Village::kNoteBridge));
    EXPECT_FALSE(Answers("CATCHER_MOVE_RIGHT"));
    ASSERT_TRUE(m_player->Click("CATCHER_BB")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHING_VILLAGE_RIGHT_TP");
}

void FishingVillageSteps::VillageToTheFishermansRoom() {
    Village* village = Here<Village>();
    ASSERT_NE(village, nullptr);
    Tide::VaoDoors* door = village->GetDoor();
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(m_player->MoveTo("CATCHER_TP_LEFT")) << m_player->LastError();
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return door->IsPlaying() && !door->IsReverse(); }, 60, "the door opens"))
        << m_player->LastError();
    // The door's click area lies on the way in, and the click still reaches the way.
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_TP_LEFT", "CH1-FishermanRoom"));
}

// ---- With the yellow stone ----

void FishingVillageSteps::VillageLock() {
    // While the cage is shut the whistle on the way forward only talks and goes back unused; once
    // Vasco's bathyscaphe has been seen leaving, the way forward says where it went instead.
    const bool afterTheBathyscaphe = Tide::GetProfileBool(Village::kVascoMovieEndedKey, false);
    ASSERT_NO_FATAL_FAILURE(HoldInView(kWhistle));
    ASSERT_TRUE(m_player->Click("CATCHER_MOVE_FORWARD")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), afterTheBathyscaphe ? L"BB_CH1_FISHING_VILLAGE_AFTER_BATISKAF"
                                                : L"BB_CH1_FISHING_VILLAGE_FORWARD_TP");
    EXPECT_FALSE(Tide::GetProfileBool(Village::kWhistleUsedKey, false));
    if (afterTheBathyscaphe)
        ASSERT_NO_FATAL_FAILURE(PutBack("CATCHER_MOVE_FORWARD"));
    else
        ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(m_panel->HasItem(kWhistle)) << "the whistle goes back unused";
    ASSERT_TRUE(m_player->Click("CATCHER_DOLPHIN_BB")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHING_VILLAGE_DOLPHIN_IN_CAGE");

    // Nothing of the village's own is open before the lock: the hint shows the way into it.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(126, "CATCHER_MG"));
    // The lock's panel shows its strip where this one was left: the stone is brought into view.
    ASSERT_NO_FATAL_FAILURE(ShowInPanel(m_game->app(), *m_scene, *m_player, *m_panel, {L"CH1-YELLOW-STONE"}));
    const Tide::QuenScene* lock = LeaveThrough("CATCHER_MG", Village::kMiniGameId);
    ASSERT_NE(lock, nullptr);
    if (m_interrupted) {
        // Ended in its win pause, left by its back catcher, entered again while it answers, and ended.
        ASSERT_NO_FATAL_FAILURE(PlayDolphinCageToItsWin(*m_game, true));
        ASSERT_NO_FATAL_FAILURE(InterruptInWinPause(Village::kMiniGameId, Village::kSceneId, "CATCHER_MG"));
    } else {
        ASSERT_NO_FATAL_FAILURE(PlayDolphinCageToItsWin(*m_game));
        ASSERT_NO_FATAL_FAILURE(Attach(lock));
    }
    ASSERT_EQ(m_sceneId, Village::kSceneId);
    for (int id : {126, 127})
        EXPECT_TRUE(DoneSaved(id)) << id;
    EXPECT_FALSE(SavedHolds(L"CH1-YELLOW-STONE")) << "the lock keeps the stone";

    // The first return from the won lock: the cage opens and the dolphin comes out; the way forward
    // waits for the whistle.
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            Tide::BaseGameObj* dolphin = m_scene->FindObject("VAO_DOLPHIN");
            return dolphin != nullptr && dolphin->GetColor().a > 0;
        },
        600, "the dolphin comes out"))
        << m_player->LastError();
    EXPECT_TRUE(Saved(Village::kCageOpenKey));
    EXPECT_TRUE(Saved(Village::kDolphinFreeKey));
    EXPECT_FALSE(Answers("CATCHER_MG"));
    EXPECT_FALSE(Answers("CATCHER_DOLPHIN_BB"));
    EXPECT_FALSE(Answers("CATCHER_TP_FORWARD"));
    EXPECT_TRUE(Answers("CATCHER_MOVE_FORWARD"));
}

void FishingVillageSteps::VillageRide() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Village::kHintWhistle, "CATCHER_MOVE_FORWARD"));
    ASSERT_TRUE(m_player->Click("CATCHER_MOVE_FORWARD")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHING_VILLAGE_USE_WHISTLE");
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH1-NAVAJA"));
    ASSERT_TRUE(m_player->Click("CATCHER_MOVE_FORWARD")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
    ASSERT_NO_FATAL_FAILURE(PutBack("CATCHER_MOVE_FORWARD"));
    EXPECT_FALSE(Done(Village::kHintWhistle));

    // The whistle calls the dolphin: the ride's movie, then the residence entrance.
    ASSERT_NO_FATAL_FAILURE(HoldInView(kWhistle));
    ASSERT_TRUE(m_player->Click("CATCHER_MOVE_FORWARD")) << m_player->LastError();
    EXPECT_TRUE(Done(Village::kHintWhistle));
    EXPECT_TRUE(Tide::GetProfileBool(Village::kWhistleUsedKey, false));
    ASSERT_NE(OpenMonolog(), nullptr) << "the ride's movie";
    EXPECT_EQ(OpenMonolog()->GetId(), Village::kRideMonolog);
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the ride's movie"));
    // The ride's line is clicked away (unless its movie has ended it); the village then leaves.
    const Tide::QuenScene* village = m_scene;
    ASSERT_TRUE(m_player->WaitTicks(60));
    if (m_interrupted && OpenMonolog() == nullptr && m_game->CurrentScene() == village) {
        // The game was ended under the ride: the whistle has called the dolphin, the way ahead is open.
        ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_TP_FORWARD", Village::kNextScene));
        EXPECT_TRUE(SavedHolds(kWhistle)) << "the whistle is kept";
        return;
    }
    if (OpenMonolog() != nullptr) {
        ASSERT_TRUE(m_player->Click("story")) << m_player->LastError();
    }
    ASSERT_NO_FATAL_FAILURE(Attach(village));
    ASSERT_EQ(m_sceneId, Village::kNextScene);
    EXPECT_TRUE(
        Tide::GetProfileBool(std::wstring(L"CH1-FishingVillage_") + Village::kRideMovieEndKey, false));
    EXPECT_TRUE(SavedHolds(kWhistle)) << "the whistle is kept";
}

void FishingVillageSteps::VillageWalkToTheEntrance() {
    EXPECT_FALSE(Answers("CATCHER_MOVE_FORWARD"));
    ASSERT_TRUE(Answers("CATCHER_TP_FORWARD"));
    EXPECT_EQ(m_scene->FindCatcher("CATCHER_TP_FORWARD")->GetWalkDirection(), 8);
    ASSERT_NO_FATAL_FAILURE(WalkThrough("CATCHER_TP_FORWARD", Village::kNextScene));
}

// ---- Chapter 3 ----

void FishingVillageSteps::VillageDolphinInChapter3() {
    ASSERT_NE(Here<Village>(), nullptr) << "the village's own class plays it";
    ASSERT_TRUE(Tide::GetProfileBool(Village::kChapter3Key, false));
    EXPECT_EQ(OpenMonolog(), nullptr) << "no movie of chapter 1 plays again";
    EXPECT_TRUE(Answers(kVillageWayToTheWharf));
    EXPECT_TRUE(Answers(kVillageWayToTheEntrance));
    for (const char* gone : {"CATCHER_MOVE_RIGHT", "CATCHER_BB", "CATCHER_MOVE_FORWARD"})
        EXPECT_FALSE(Answers(gone)) << gone;
    ASSERT_TRUE(Answers("CHAPTER3_DOLPHIN_BB"));
    ASSERT_TRUE(m_player->Click("CHAPTER3_DOLPHIN_BB")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(ExpectMessage(L"BB_CH1_FISHING_VILLAGE_DOLPHIN_IN_CHAPTER3"));
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
}

void FishingVillageSteps::VillagePaintSet() {
    ASSERT_NE(Here<Village>(), nullptr) << "the village's own class plays it";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Village::kHintPaintUsed, "CATCHER_BROKEN_BOAT"));
    if (m_rechargeByEntering) {
        ASSERT_NO_FATAL_FAILURE(Recharge());
    }
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BROKEN_BOAT", Village::kBrokenBoatCloseUp));
    Tide::BaseGameObj* set = Find("shelf:inv_CH1-PAINT-SET_o");
    ASSERT_NE(set, nullptr);
    EXPECT_FALSE(set->IsMouseEnabled()) << "the set waits for the paint";

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Village::kHintPaintUsed, "shelf:CU1_CATCHER_PAINT_SET"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH1-BANK-PAINT"));
    ASSERT_TRUE(m_player->Click("shelf:CU1_CATCHER_PAINT_SET")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH1-BANK-PAINT", "shelf:CU1_CATCHER_PAINT_SET"));
    if (m_interrupted) {
        set = Find("shelf:inv_CH1-PAINT-SET_o");
        ASSERT_NE(set, nullptr) << "the boat's close-up is open again";
    }
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Village::kHintPaintUsed));
    EXPECT_TRUE(Saved(Village::kPaintUsedKey));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-BANK-PAINT")) << "the paint is used up";
    EXPECT_FALSE(CloseUpAnswers("CU1_CATCHER_PAINT_SET"));
    EXPECT_TRUE(set->IsMouseEnabled());

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Village::kHintPaintSet, "shelf:inv_CH1-PAINT-SET_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH1-PAINT-SET_o", L"CH1-PAINT-SET"));
    EXPECT_TRUE(Done(Village::kHintPaintSet));
    EXPECT_TRUE(Saved(Village::kPaintSetTakenKey));
    // With the money shell taken too the close-up closes by itself; while it lies there, the
    // close-up stays and is left by its button.
    const bool shellTaken = Saved(Village::kLilyShellKey);
    ASSERT_TRUE(m_player->WaitTicks(40));
    if (shellTaken) {
        ASSERT_NO_FATAL_FAILURE(WaitClosed());
        EXPECT_FALSE(Answers("CATCHER_BROKEN_BOAT")) << "nothing is left in the boat";
    } else {
        EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Village::kBrokenBoatCloseUp);
        ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
        EXPECT_TRUE(Answers("CATCHER_BROKEN_BOAT")) << "the money shell is still there";
    }
    EXPECT_EQ(Alpha("CH1-FishingVillage_paints-set-patch_f"), 0);
    EXPECT_EQ(Alpha("CH1-FishingVillage_without-paint-patch_f"), 0);
    EXPECT_TRUE(m_panel->HasItem(L"CH1-PAINT-SET"));
}

void FishingVillageSteps::VillageToTheWharf() {
    ASSERT_TRUE(Answers(kVillageWayToTheWharf));
    // The girder the harpoon shot over the broken bridge lies there once the wharf's game is won.
    const bool harpoonWon = Tide::GetProfileInt(wide(Village::kHarpoonGameId) + L"_GAME_STATE", 2) == 1;
    EXPECT_EQ(Alpha("CH1-FishingVillage_girder_f"), harpoonWon ? 255 : 0);
    ASSERT_NO_FATAL_FAILURE(WalkThrough(kVillageWayToTheWharf, "CH3-Wharf"));
}

void FishingVillageSteps::VillageBackToTheOutskirts() {
    ASSERT_NO_FATAL_FAILURE(WalkThrough("back", Village::kBackSceneId));
}

} // namespace testsupport
