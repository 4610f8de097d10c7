// The fishing village played with real clicks in the started game on the sample tree, from the
// arrival out of the city outskirts (the whistle, the paint and the yellow stone held, the actions of
// the other locations done) to the dolphin's ride to the residence entrance: the trapped dolphin's
// movie, the knife, the shells' pearl, the isinglass, the broken boat's paint set and wheel, the
// bridge that breaks, the cage's lock and the whistle. The hint button is asked before every step and
// must point where the next action is. The cage's lock has no scene class of its own yet: the test
// writes what it stores when won (its "GAME_STATE", the stone used up, its hint actions done).
#include "content/chapter1/CH1_FishingVillage.h"

#include "app/core/NamedValueStore.h"
#include "hints/HintSystem.h"
#include "hud/InventoryItemKeys.h"
#include "hud/InventoryPanel.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneManager.h"
#include "scenes/VaoDoors.h"
#include "tests/support/LocationPlay.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Tide::CH1_FishingVillage;

namespace {

constexpr const char* kVillage = CH1_FishingVillage::kSceneId;
constexpr const char* kLock = CH1_FishingVillage::kMiniGameId;
constexpr int kLockStone = 126;
constexpr int kLockWon = 127;
constexpr int kVisibleCells = 6;

class FishingVillagePlay : public testsupport::LocationPlay {
protected:
    // Arrives from the city outskirts with what a player brings; the village's actions and the lock's
    // are open, every other one done.
    void Arrive(const std::function<void()>& prepare = {}) {
        ASSERT_NO_FATAL_FAILURE(ArriveAt("village-play", kVillage,
                                         {L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-BANK-PAINT", L"CH1-YELLOW-STONE"},
                                         {CH1_FishingVillage::kHintKnife, CH1_FishingVillage::kHintWhistle}, [&] {
                                             for (int id : {kLockStone, kLockWon})
                                                 Tide::SetProfileInt(L"HINT_OBJ_" + std::to_wstring(id), 0);
                                             if (prepare) prepare();
                                         }));
        ASSERT_NE(Village(), nullptr) << "the village's own class plays it";
    }
    CH1_FishingVillage* Village() const { return Here<CH1_FishingVillage>(); }
    // The panel shows six cells: it is scrolled with its arrows until `id` is in view, then the item
    // is taken into the hand.
    void HoldInView(const std::wstring& id) {
        ASSERT_TRUE(m_player->MoveTo("panel")) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsOpen(); }, 80, "the panel opens"))
            << m_player->LastError();
        for (int step = 0; step < 10; ++step) {
            const int index = m_panel->GetModel().IndexOf(id);
            ASSERT_GE(index, 0) << "not held";
            const int first = m_panel->GetFirstVisible();
            if (index >= first && index < first + kVisibleCells) break;
            ASSERT_TRUE(m_player->Click(index < first ? "west arrow" : "east arrow")) << m_player->LastError();
            ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->GetFirstVisible() != first && m_panel->IsIdle(); },
                                            120, "the strip scrolls"))
                << m_player->LastError();
        }
        ASSERT_NO_FATAL_FAILURE(Hold(id));
    }
    Tide::BaseGameObj* Find(const std::string& name) override {
        if (m_panel != nullptr && name == "west arrow") return m_panel->GetArrow(true);
        if (m_panel != nullptr && name == "east arrow") return m_panel->GetArrow(false);
        return LocationPlay::Find(name);
    }
    void Take(const std::string& pickUp, const std::wstring& item) {
        ASSERT_TRUE(m_player->Click(pickUp)) << m_player->LastError();
        ASSERT_NO_FATAL_FAILURE(Receive(item));
    }
};

TEST_F(FishingVillagePlay, FromTheArrivalToTheDolphinsRide) {
    ASSERT_NO_FATAL_FAILURE(Arrive());

    // The trapped dolphin's movie on the first visit, the world hidden behind it; leaving is not
    // possible while it runs.
    ASSERT_NE(OpenMonolog(), nullptr);
    EXPECT_TRUE(m_scene->hideWorld);
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    EXPECT_FALSE(m_scene->hideWorld);
    EXPECT_TRUE(Tide::GetProfileBool(L"CH1-FishingVillage_FirstPlayAction", false));
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHING_VILLAGE_DOLPHIN_LOCKED");
    EXPECT_TRUE(NoteAdded(CH1_FishingVillage::kNoteDolphin));

    // The knife and the pearl.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_FishingVillage::kHintKnife, "inv_CH1-NAVAJA_o"));
    ASSERT_NO_FATAL_FAILURE(Take("inv_CH1-NAVAJA_o", L"CH1-NAVAJA"));
    EXPECT_TRUE(Done(CH1_FishingVillage::kHintKnife));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_FishingVillage::kHintPearl, "CATCHER_SHELLS"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_SHELLS", CH1_FishingVillage::kShellsCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHING_VILLAGE_PEARLS_NOT_TAKEN");
    auto* second = dynamic_cast<Tide::MotionCatcher*>(m_scene->GetCurrentCloseUp()->FindObject("CATCHER_CH1_PEARL_2"));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsDisabled()) << "the second pearl is never offered";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_FishingVillage::kHintPearl, "shelf:CATCHER_CH1_PEARL_1"));
    // The first click on the pearl's place opens the shell over it; the next takes the pearl.
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CH1_PEARL_1")) << m_player->LastError();
    EXPECT_TRUE(Tide::GetProfileBool(L"CH1-FishingVillage_MID_SHELL_OPEN", false));
    EXPECT_FALSE(Tide::GetProfileBool(L"CH1-FishingVillage_IS_PEARL_TAKEN", false));
    ASSERT_TRUE(m_player->Click("shelf:CU2_CATCHER_TOP_SHELL_CLICK")) << m_player->LastError();
    EXPECT_TRUE(Tide::GetProfileBool(L"CH1-FishingVillage_TOP_SHELL_OPEN", false));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CH1_PEARL_1")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-PEARLS"));
    EXPECT_TRUE(Done(CH1_FishingVillage::kHintPearl));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_FALSE(Answers("CATCHER_SHELLS")) << "nothing is left in the shells";

    // The isinglass, then the broken boat: the paint into the set, the set and the wheel.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_FishingVillage::kHintIsinglass, "inv_CH1-ISINGLASS_o"));
    ASSERT_NO_FATAL_FAILURE(Take("inv_CH1-ISINGLASS_o", L"CH1-ISINGLASS"));
    EXPECT_TRUE(Done(CH1_FishingVillage::kHintIsinglass));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_FishingVillage::kHintPaintUsed, "CATCHER_BROKEN_BOAT"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BROKEN_BOAT", CH1_FishingVillage::kBrokenBoatCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_FishingVillage::kHintPaintUsed, "shelf:CU1_CATCHER_PAINT_SET"));
    // An empty hand and a wrong item only talk; the set cannot be taken before the paint is in.
    ASSERT_TRUE(m_player->Click("shelf:CU1_CATCHER_PAINT_SET")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHING_VILLAGE_PAINT_SET_CLICK");
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH1-MEDALLION"));
    ASSERT_TRUE(m_player->Click("shelf:CU1_CATCHER_PAINT_SET")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
    EXPECT_FALSE(Tide::GetProfileBool(L"CH1-FishingVillage_IS_PAINT_BANK_USED", false));
    ASSERT_TRUE(m_player->Click("shelf:CU1_CATCHER_PAINT_SET", 1)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH1-BANK-PAINT"));
    ASSERT_TRUE(m_player->Click("shelf:CU1_CATCHER_PAINT_SET")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(CH1_FishingVillage::kHintPaintUsed));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-BANK-PAINT")) << "the paint is used up";
    ASSERT_TRUE(m_player->WaitTicks(30));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_FishingVillage::kHintPaintSet, "shelf:inv_CH1-PAINT-SET_o"));
    ASSERT_NO_FATAL_FAILURE(Take("shelf:inv_CH1-PAINT-SET_o", L"CH1-PAINT-SET"));
    EXPECT_TRUE(Done(CH1_FishingVillage::kHintPaintSet));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_FishingVillage::kHintWheel, "shelf:inv_CH1-IMAGE-WHEEL_o"));
    ASSERT_NO_FATAL_FAILURE(Take("shelf:inv_CH1-IMAGE-WHEEL_o", L"CH1-IMAGE-WHEEL"));
    EXPECT_TRUE(Done(CH1_FishingVillage::kHintWheel));
    // The money shell still lies there, so the close-up stays open until it is closed.
    EXPECT_NE(m_scene->GetCurrentCloseUp(), nullptr);
    ASSERT_TRUE(m_player->Click("close-up exit")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Answers("CATCHER_BROKEN_BOAT"));

    // The bridge breaks under the first step onto it (an item held is ignored there).
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH1-MEDALLION"));
    ASSERT_TRUE(m_player->Click("CATCHER_MOVE_RIGHT")) << m_player->LastError();
    EXPECT_EQ(OpenMonolog(), nullptr);
    EXPECT_FALSE(Tide::GetProfileBool(L"CH1-FishingVillage_BROKEN_BRIDGE", false));
    ASSERT_TRUE(m_player->Click("CATCHER_MOVE_RIGHT", 1)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_TRUE(m_player->Click("CATCHER_MOVE_RIGHT")) << m_player->LastError();
    ASSERT_NE(OpenMonolog(), nullptr) << "the bridge's movie";
    EXPECT_TRUE(Tide::GetProfileBool(L"CH1-FishingVillage_BROKEN_BRIDGE", false));
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHING_VILLAGE_AFTER_EAGLE");
    EXPECT_TRUE(NoteAdded(CH1_FishingVillage::kNoteBridge));
    EXPECT_FALSE(Answers("CATCHER_MOVE_RIGHT"));
    ASSERT_TRUE(m_player->Click("CATCHER_BB")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHING_VILLAGE_RIGHT_TP");

    // Before the lock is won the whistle on the way forward only talks and goes back unused.
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH1-WHISTLE"));
    ASSERT_TRUE(m_player->Click("CATCHER_MOVE_FORWARD")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHING_VILLAGE_FORWARD_TP");
    EXPECT_FALSE(Tide::GetProfileBool(L"CH1-FishingVillage_USE_WHISTLE", false));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(m_panel->HasItem(L"CH1-WHISTLE")) << "the whistle goes back unused";
    ASSERT_TRUE(m_player->Click("CATCHER_DOLPHIN_BB")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHING_VILLAGE_DOLPHIN_IN_CAGE");

    // Nothing is left here before the lock: the hint points the way into it.
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward(kLock, "CATCHER_MG"));
    ASSERT_NE(LeaveThrough("CATCHER_MG", kLock), nullptr);
    m_game->Frames(40);
    Tide::SetProfileInt(L"CH1-FishingVillage-DolphinCageMG_GAME_STATE", 1);
    for (int id : {kLockStone, kLockWon})
        Hints().SetDone(id);
    RemoveFromInventory(L"CH1-YELLOW-STONE");
    ASSERT_NO_FATAL_FAILURE(ReturnTo(kVillage));

    // The first return: the cage opens and the dolphin comes out; the way forward waits for the
    // whistle.
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            Tide::BaseGameObj* dolphin = m_scene->FindObject("VAO_DOLPHIN");
            return dolphin != nullptr && dolphin->GetColor().a > 0;
        },
        600, "the dolphin comes out"))
        << m_player->LastError();
    EXPECT_FALSE(Answers("CATCHER_MG"));
    EXPECT_FALSE(Answers("CATCHER_TP_FORWARD"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(CH1_FishingVillage::kHintWhistle, "CATCHER_MOVE_FORWARD"));
    ASSERT_TRUE(m_player->Click("CATCHER_MOVE_FORWARD")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHING_VILLAGE_USE_WHISTLE");
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH1-NAVAJA"));
    ASSERT_TRUE(m_player->Click("CATCHER_MOVE_FORWARD")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
    ASSERT_TRUE(m_player->Click("CATCHER_MOVE_FORWARD", 1)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());

    // The whistle calls the dolphin: the ride's movie, then the residence entrance.
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH1-WHISTLE"));
    ASSERT_TRUE(m_player->Click("CATCHER_MOVE_FORWARD")) << m_player->LastError();
    EXPECT_TRUE(Done(CH1_FishingVillage::kHintWhistle));
    EXPECT_TRUE(Tide::GetProfileBool(L"CH1-FishingVillage_USE_WHISTLE", false));
    ASSERT_NE(OpenMonolog(), nullptr) << "the ride's movie";
    // The ride's line is clicked away (unless its movie has ended it); the village then leaves.
    const Tide::QuenScene* village = m_scene;
    ASSERT_TRUE(m_player->WaitTicks(60));
    if (OpenMonolog() != nullptr) ASSERT_TRUE(m_player->Click("story")) << m_player->LastError();
    m_player.reset();
    m_scene = nullptr;
    ASSERT_NE(m_game->WaitForScene(village), nullptr);
    EXPECT_TRUE(Tide::GetProfileBool(L"CH1-FishingVillage_MOV_DOLPHIN_END", false));
    EXPECT_TRUE(NoteAdded(CH1_FishingVillage::kNoteDolphin));
    EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), CH1_FishingVillage::kNextScene);

    for (int id = CH1_FishingVillage::kHintKnife; id <= CH1_FishingVillage::kHintWhistle; ++id)
        EXPECT_TRUE(DoneSaved(id)) << id;
    for (const wchar_t* item : {L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-NAVAJA", L"CH1-PEARLS", L"CH1-ISINGLASS",
                                L"CH1-PAINT-SET", L"CH1-IMAGE-WHEEL"})
        EXPECT_TRUE(SavedHolds(item)) << "missing";
    for (const wchar_t* item : {L"CH1-BANK-PAINT", L"CH1-YELLOW-STONE"})
        EXPECT_FALSE(SavedHolds(item)) << "used up";
}

TEST_F(FishingVillagePlay, AfterTheRideTheWayForwardIsAWalk) {
    ASSERT_NO_FATAL_FAILURE(Arrive([] {
        Tide::SetProfileBool(L"CH1-FishingVillage_FirstPlayAction", true);
        Tide::SetProfileInt(L"CH1-FishingVillage-DolphinCageMG_GAME_STATE", 1);
        Tide::SetProfileBool(L"CH1-FishingVillage_CH1-FishingVillage-DolphinCageMG_log_GAME_WIN", true);
        Tide::SetProfileBool(L"CH1-FishingVillage_USE_WHISTLE", true);
    }));
    EXPECT_FALSE(Answers("CATCHER_MOVE_FORWARD"));
    ASSERT_TRUE(Answers("CATCHER_TP_FORWARD"));
    EXPECT_EQ(m_scene->FindCatcher("CATCHER_TP_FORWARD")->GetWalkDirection(), 8);
    ASSERT_NE(LeaveThrough("CATCHER_TP_FORWARD", CH1_FishingVillage::kNextScene), nullptr);
}

TEST_F(FishingVillagePlay, TheFishermansDoorOpensUnderThePointerAndTheWayThroughItLeadsToHisRoom) {
    ASSERT_NO_FATAL_FAILURE(Arrive([] { Tide::SetProfileBool(L"CH1-FishingVillage_FirstPlayAction", true); }));
    Tide::VaoDoors* door = Village()->GetDoor();
    ASSERT_NE(door, nullptr);
    ASSERT_TRUE(m_player->MoveTo("CATCHER_TP_LEFT")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return door->IsPlaying() && !door->IsReverse(); }, 60, "the door opens"))
        << m_player->LastError();
    // The door's click area lies on the way in, and the click still reaches the way.
    ASSERT_NE(LeaveThrough("CATCHER_TP_LEFT", "CH1-FishermanRoom"), nullptr);
}

} // namespace
