// The fisherman's room played with real mouse events on the sample tree, from the state a player
// arrives in from the fishing village (the fisherman's key, the knife, the wrench, the ladle, the
// gold cufflinks, one bolt and one half of the newspaper held; everything before the room done): the
// search (whose result the test writes as the search stores it, since it has no class of its own
// yet), the niche opened with the key, the newspaper read in its window cut-scene and taken, the part
// and the wrench put on the broken boomerang, the oven lit with the whole newspaper and the gold
// melted, the window's bolt, both bolts on the boomerang and the wrench dragged onto them, the
// finished boomerang, the mermaid cut free, and the way back to the village. After every step the
// hint button must point at the object where the next action really is.
#include "content/chapter1/Chapter1_FishermanRoom.h"

#include "app/core/CommonHelpers.h"
#include "app/core/NamedValueStore.h"
#include "hints/HintObj.h"
#include "hud/JournalSystem.h"
#include "hud/InventoryItemKeys.h"
#include "hud/InventoryPanel.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/MotionCatcher.h"
#include "tests/support/LocationPlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Room = Tide::Chapter1_FishermanRoom;

namespace {

constexpr const char* kVillage = "CH1-FishingVillage";
// The search's reward, used elsewhere.
constexpr const wchar_t* kJack = L"CH1-JACK";

class FishermanRoomPlay : public testsupport::LocationPlay {
protected:
    void Arrive() {
        ASSERT_NO_FATAL_FAILURE(ArriveAt("fisherman-play", Room::kSceneId,
                                         {L"CH1-KEY-FISHERMAN", L"CH1-NAVAJA", L"CH1-LADLE",
                                          L"CH1-GOLD-CUFFLINKS", L"CH1-GAZETA", L"CH1-BOLT", L"CH1-WRENCH"},
                                         OpenHints{Room::kHintSearch, Room::kHintShark}));
        ASSERT_NE(Here<Room>(), nullptr) << "the room's own class plays it";
    }
    int Pieces(const wchar_t* item) const { return m_panel->GetItemCount(item); }
    // A saved step value of the room.
    static int Step(const wchar_t* key) {
        return Tide::GetProfileInt(std::wstring(L"CH1-FishermanRoom_") + key, 0);
    }
    static bool Flag(const wchar_t* key) {
        return Tide::GetProfileBool(std::wstring(L"CH1-FishermanRoom_") + key, false);
    }
    // A catcher of the open close-up is there and takes clicks.
    bool CloseUpAnswers(const char* catcher) const {
        Tide::CloseUpLoaderBase* cu = m_scene->GetCurrentCloseUp();
        Tide::MotionCatcher* c = cu != nullptr ? cu->FindCatcher(catcher) : nullptr;
        return c != nullptr && !c->IsDisabled();
    }
    void ClickShelf(const std::string& name) {
        ASSERT_TRUE(m_player->Click("shelf:" + name)) << m_player->LastError();
    }
    void WaitInputBack() {
        ASSERT_TRUE(
            m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, 600, "the input comes back"))
            << m_player->LastError();
    }
    // Carries the bed's wrench from where it lies onto its target, with real clicks and mouse moves.
    void DragWrench() {
        Tide::DreamInteractiveObjExt* wrench = Here<Room>()->GetWrench();
        ASSERT_NE(wrench, nullptr);
        Tide::BaseGameObj* target = Find("shelf:CATCHER_CLICK_WRENCH");
        ASSERT_NE(target, nullptr);
        int fromX = 0, fromY = 0, toX = 0, toY = 0;
        ASSERT_TRUE(m_player->SceneToWindow(wrench->GetX(), wrench->GetY(), false, fromX, fromY));
        ASSERT_TRUE(m_player->SceneToWindow(target->GetX(), target->GetY(), false, toX, toY));
        // A click takes it up, it follows the pointer, and a click over the bolts puts it down.
        m_player->ClickAtWindow(fromX, fromY);
        ASSERT_TRUE(m_player->WaitTicks(10));
        for (int step = 1; step <= 12; ++step) {
            m_player->MoveToWindow(fromX + (toX - fromX) * step / 12, fromY + (toY - fromY) * step / 12);
            ASSERT_TRUE(m_player->WaitTicks(2));
        }
        m_player->ClickAtWindow(toX, toY);
    }
};

TEST_F(FishermanRoomPlay, FromTheSearchToTheBoomerangAndBackToTheVillage) {
    ASSERT_NO_FATAL_FAILURE(Arrive());
    EXPECT_EQ(Pieces(L"CH1-BOLT"), 1);

    // The search first: the lowest action of the room.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintSearch, "CATCHER_HO"));
    ASSERT_NE(LeaveThrough("CATCHER_HO", Room::kHidenSceneId), nullptr);
    // The search has no class of its own yet: the test writes its completion and its reward.
    WriteSearchComplete(Room::kHidenSceneId);
    AddToInventory(kJack);
    ASSERT_NO_FATAL_FAILURE(ReturnTo(Room::kSceneId));
    EXPECT_TRUE(Done(Room::kHintSearch));
    EXPECT_FALSE(Answers("CATCHER_HO"));

    // The niche: the key in, turned, the door clicked open; the part and the shark taken.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintKeyIn, "CATCHER_NICHE_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_NICHE_CU", Room::kNicheCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHERMAN_ROOM_NICHE_CU");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintKeyIn, "shelf:CU_NICHE_CATCHER_ANHOR_APP"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-KEY-FISHERMAN"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CU_NICHE_CATCHER_ANHOR_APP"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Room::kHintKeyIn));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-KEY-FISHERMAN"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintNicheOpen, "shelf:CU_NICHE_CATCHER_ANHOR_APP"));
    // The first click turns the key, the second opens the door.
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CU_NICHE_CATCHER_ANHOR_APP"));
    ASSERT_TRUE(m_player->WaitTicks(20));
    EXPECT_FALSE(Done(Room::kHintNicheOpen));
    EXPECT_EQ(Step(Room::kNicheUnlockedKey), 1);
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CU_NICHE_CATCHER_ANHOR_APP"));
    ASSERT_TRUE(m_player->WaitTicks(20));
    EXPECT_TRUE(Done(Room::kHintNicheOpen));
    EXPECT_GT(Find(Room::kSceneId + std::string("_open-niche_f"))->GetColor().a, 0);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintPartTaken, "shelf:CU_NICHE_CATCHER_TAKE_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CU_NICHE_CATCHER_TAKE_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-PART-BOOMERANG"));
    EXPECT_TRUE(Done(Room::kHintPartTaken));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintShark, "shelf:inv_CH1-SHARK-FIGURINE_o"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("inv_CH1-SHARK-FIGURINE_o"));
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-SHARK-FIGURINE"));
    // The niche is empty: it closes and stays shut.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(Room::kHintShark));
    EXPECT_FALSE(Answers("CATCHER_NICHE_CU"));

    // The newspaper on the bed: the window cut-scene, then the newspaper taken.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintNewspaperTaken, "CATCHER_BED_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BED_CU", Room::kBedCloseUp));
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CATCHER_NEWSPAPER_CU", Room::kNewspaperCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHERMAN_ROOM_NEWSPAPER_CU");
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_NEWSPAPER"));
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMonolog() != nullptr; }, 60, "the cut-scene starts"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitMonologGone("the window cut-scene ends with its movie"));
    EXPECT_TRUE(Flag(Room::kCutSceneSeenKey));
    EXPECT_FALSE(Done(Room::kHintNewspaperTaken));
    ASSERT_EQ(m_scene->GetCurrentCloseUpName(), Room::kNewspaperCloseUp);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintNewspaperTaken, "shelf:CATCHER_CLICK_NEWSPAPER"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_NEWSPAPER"));
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUpName() == Room::kBedCloseUp; }, 60,
                                    "back on the bed"))
        << m_player->LastError();
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return Pieces(L"CH1-GAZETA") == 2; }, 400, "the second half arrives"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-GAZETA"));
    EXPECT_TRUE(Done(Room::kHintNewspaperTaken));
    EXPECT_TRUE(Done(Room::kHintBedRefreshed));
    EXPECT_FALSE(CloseUpAnswers("CATCHER_NEWSPAPER_CU"));
    EXPECT_EQ(Find("CH1-FishermanRoom_newspaper_f")->GetColor().a, 0);

    // The part, then the wrench before the bolts: the wrench waits on the bed.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintPartFitted, "shelf:CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-PART-BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Room::kHintPartFitted));
    // One bolt is not both: it is no help yet.
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-BOLT"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_BOOMERANG"));
    EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
    EXPECT_EQ(Pieces(L"CH1-BOLT"), 1);
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_BOOMERANG", 1)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    // The item flies back to its cell before the next one is taken up.
    ASSERT_TRUE(m_player->WaitTicks(40));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintWrenchApplied, "shelf:CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-WRENCH"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Room::kHintWrenchApplied));
    EXPECT_GT(Find("CH1-FishermanRoom_wrench_f")->GetColor().a, 0);
    ASSERT_TRUE(m_player->Click("close-up exit")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitClosed());

    // The oven: the whole newspaper lights it, then the ladle and the cufflinks; the gold taken.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintNewspaperInOven, "CATCHER_OVEN_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_OVEN_CU", Room::kOvenCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHERMAN_ROOM_OVEN_CU");
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-LADLE"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CU_OVEN_CATCHER_CLICK"));
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHERMAN_ROOM_NO_FIRE_APPLYCATION");
    ASSERT_TRUE(m_player->Click("shelf:CU_OVEN_CATCHER_CLICK", 1)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    // The item flies back to its cell before the next one is taken up.
    ASSERT_TRUE(m_player->WaitTicks(40));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintNewspaperInOven, "shelf:CU_OVEN_CATCHER_CLICK"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-GAZETA"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CU_OVEN_CATCHER_CLICK"));
    // The fire takes hold with the input held, then gives it back.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_TRUE(Done(Room::kHintNewspaperInOven));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-GAZETA"));
    EXPECT_GT(Find("CH1-FishermanRoom_patch-for-flame_f")->GetColor().a, 0);
    EXPECT_GT(Find("shelf:BIG_FIRE")->GetColor().a, 0);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintLadleIn, "shelf:CU_OVEN_CATCHER_CLICK"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-LADLE"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CU_OVEN_CATCHER_CLICK"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Room::kHintLadleIn));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintCufflinksIn, "shelf:CU_OVEN_CATCHER_CLICK"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-GOLD-CUFFLINKS"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CU_OVEN_CATCHER_CLICK"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Room::kHintCufflinksIn));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintGoldLadle, "shelf:CU_OVEN_CATCHER_CLICK"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CU_OVEN_CATCHER_CLICK"));
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-LADLE-GOLD"));
    EXPECT_TRUE(Done(Room::kHintGoldLadle));
    EXPECT_FALSE(CloseUpAnswers("CU_OVEN_CATCHER_CLICK"));
    ASSERT_TRUE(m_player->Click("close-up exit")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitClosed());

    // The window's bolt makes the pair.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintBolt, "CATCHER_WINDOW_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_WINDOW_CU", Room::kWindowCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintBolt, "shelf:CU_BOLT"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CU_BOLT"));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_TRUE(m_player->WaitUntil([&] { return Pieces(L"CH1-BOLT") == 2; }, 400, "the second bolt arrives"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-BOLT"));
    EXPECT_TRUE(Done(Room::kHintBolt));
    EXPECT_FALSE(Answers("CATCHER_WINDOW_CU"));

    // Both bolts on the boomerang; the wrench that came first is dragged onto them.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintBoltsPlaced, "CATCHER_BED_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BED_CU", Room::kBedCloseUp));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-BOLT"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Room::kHintBoltsPlaced));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-BOLT"));
    ASSERT_NE(Here<Room>()->GetWrench(), nullptr) << "the wrench on the bed can be taken up now";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintTightening, "shelf:CH1-FishermanRoom-BedCU_wrenchpatch_f"));
    ASSERT_NO_FATAL_FAILURE(DragWrench());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_TRUE(Done(Room::kHintTightening));
    EXPECT_TRUE(Flag(Room::kWrenchDroppedKey));
    EXPECT_EQ(Find("CH1-FishermanRoom_wrench_f")->GetColor().a, 0);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintBoomerangTaken, "shelf:CATCHER_CLICK_WRENCH"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_WRENCH"));
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-BOOMERANG"));
    EXPECT_TRUE(Done(Room::kHintBoomerangTaken));
    for (const char* catcher : {"CATCHER_CLICK_BOOMERANG", "CATCHER_CLICK_WRENCH", "CATCHER_NEWSPAPER_CU"})
        EXPECT_FALSE(CloseUpAnswers(catcher)) << catcher;
    ASSERT_TRUE(m_player->Click("close-up exit")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_EQ(Here<Room>()->GetWrench(), nullptr) << "the wrench goes with the bed's close-up";

    // The ship: the knife cuts the rope and goes back to the panel; the mermaid is taken.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintRopeCut, "CATCHER_SHIP_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_SHIP_CU", Room::kSheepCloseUp));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_SHEEP"));
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHERMAN_ROOM_USE_NAVAJA");
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-NAVAJA"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_SHEEP"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_TRUE(Done(Room::kHintRopeCut));
    EXPECT_TRUE(m_panel->HasItem(L"CH1-NAVAJA"));
    EXPECT_EQ(Find("shelf:CH1-FishermanRoom-SheepCU_tros_f")->GetColor().a, 0);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintMermaid, "shelf:CATCHER_CLICK_SHEEP"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_SHEEP"));
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-MERMAID"));
    EXPECT_TRUE(Done(Room::kHintMermaid));
    EXPECT_FALSE(Answers("CATCHER_SHIP_CU"));

    // Every action of the room is done: what the player carries away.
    for (int id = Room::kHintSearch; id <= Room::kHintShark; ++id)
        EXPECT_TRUE(Done(id)) << id;
    for (const wchar_t* item :
         {L"CH1-BOOMERANG", L"CH1-MERMAID", L"CH1-LADLE-GOLD", L"CH1-SHARK-FIGURINE", L"CH1-NAVAJA", kJack})
        EXPECT_TRUE(m_panel->HasItem(item)) << Tide::WStringToString(item);
    for (const wchar_t* item : {L"CH1-KEY-FISHERMAN", L"CH1-WRENCH", L"CH1-LADLE", L"CH1-GOLD-CUFFLINKS",
                                L"CH1-BOLT", L"CH1-GAZETA", L"CH1-PART-BOOMERANG"})
        EXPECT_FALSE(m_panel->HasItem(item)) << Tide::WStringToString(item);
    // The room writes no journal note of its own.
    EXPECT_TRUE(Tide::JournalSystem::GetAddedNotes().empty());

    // The way back leads to the village, once the panel has slid away from it.
    ASSERT_TRUE(m_player->MoveTo("ship-model")) << m_player->LastError();
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return !m_panel->IsOpen() && m_panel->IsIdle(); }, 300, "the panel closes"))
        << m_player->LastError();
    ASSERT_NE(LeaveThrough("back", kVillage), nullptr);
}

// After the cut-scene, closing the newspaper's close-up with an empty hand takes the newspaper as a
// click on it does, and its half is given once although closing runs the newspaper's refresh again
// from within itself. An item held over the newspaper does nothing.
TEST_F(FishermanRoomPlay, ClosingTheNewspaperTakesItOnce) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("fisherman-newspaper", Room::kSceneId, {L"CH1-NAVAJA"},
                                     OpenHints{Room::kHintSearch, Room::kHintShark}, [] {
                                         Tide::SetProfileBool(L"CH1-FishermanRoom_MOV_WINDOW_END", true);
                                     }));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BED_CU", Room::kBedCloseUp));
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CATCHER_NEWSPAPER_CU", Room::kNewspaperCloseUp));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-NAVAJA"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_NEWSPAPER"));
    ASSERT_TRUE(m_player->WaitTicks(20));
    EXPECT_EQ(Step(Room::kNewspaperTakenKey), 0);
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Room::kNewspaperCloseUp);
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_NEWSPAPER", 1)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    // The item flies back to its cell before the next one is taken up.
    ASSERT_TRUE(m_player->WaitTicks(40));

    ASSERT_TRUE(m_player->Click("close-up exit")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUpName() == Room::kBedCloseUp; }, 60,
                                    "back on the bed"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-GAZETA"));
    ASSERT_TRUE(m_player->WaitTicks(60));
    EXPECT_EQ(Pieces(L"CH1-GAZETA"), 1);
    EXPECT_EQ(Step(Room::kNewspaperTakenKey), 1);
    EXPECT_TRUE(Done(Room::kHintNewspaperTaken));
    EXPECT_TRUE(Done(Room::kHintBedRefreshed));
    EXPECT_FALSE(CloseUpAnswers("CATCHER_NEWSPAPER_CU"));
    EXPECT_TRUE(CloseUpAnswers("CATCHER_CLICK_BOOMERANG"));
}

// The wrench put on after both bolts tightens them by itself, with the input held until it ends; the
// finished boomerang is then taken with an empty hand. Before the part, the bolts are refused.
TEST_F(FishermanRoomPlay, TheWrenchAfterTheBoltsTightensByItself) {
    ASSERT_NO_FATAL_FAILURE(
        ArriveAt("fisherman-tightening", Room::kSceneId, {L"CH1-PART-BOOMERANG", L"CH1-BOLT", L"CH1-WRENCH"},
                 OpenHints{Room::kHintPartFitted, Room::kHintBoomerangTaken}, [] {
                     Tide::SetProfileInt(Tide::ItemCountKey(L"CH1-BOLT"), 2);
                     for (const wchar_t* key : {L"IS_NEWSPAPER_TAKEN", L"IS_CLOSE_UP_OPEND_SECOND_TIME"})
                         Tide::SetProfileInt(std::wstring(L"CH1-FishermanRoom_") + key, 1);
                     Tide::SetProfileBool(L"CH1-FishermanRoom_MOV_WINDOW_END", true);
                     Tide::SetProfileBool(L"CH1-FishermanRoom_IsAddedNewspaper", true);
                 }));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BED_CU", Room::kBedCloseUp));
    // An empty hand is told what the boomerang needs first.
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_BOOMERANG"));
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHERMAN_ROOM_USE_PART_BOOMERANG");
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-BOLT"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_BOOMERANG"));
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHERMAN_ROOM_CANT_USE_BOLTS");
    EXPECT_EQ(Step(Room::kBoltsUsedKey), 0) << "no bolts before the part";
    EXPECT_EQ(Pieces(L"CH1-BOLT"), 2);
    if (m_panel->GetHandItem() != L"NOTHING")
        ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_BOOMERANG", 1)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    // The item flies back to its cell before the next one is taken up.
    ASSERT_TRUE(m_player->WaitTicks(40));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintPartFitted, "shelf:CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-PART-BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintBoltsPlaced, "shelf:CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-BOLT"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_EQ(Step(Room::kReadyForMountKey), 1);
    EXPECT_FALSE(m_panel->HasItem(L"CH1-BOLT"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintWrenchApplied, "shelf:CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-WRENCH"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_EQ(Step(Room::kCanMountKey), 1);
    EXPECT_EQ(Step(Room::kTighteningPlayedKey), 1);
    EXPECT_TRUE(Done(Room::kHintTightening));
    EXPECT_EQ(Here<Room>()->GetWrench(), nullptr) << "nothing to drag: the wrench came last";
    Tide::MotionCatcher* take = m_scene->GetCurrentCloseUp()->FindCatcher("CATCHER_CLICK_WRENCH");
    ASSERT_NE(take, nullptr);
    EXPECT_EQ(take->GetCursorKind(), Tide::MotionCatcher::kCursorTake);

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Room::kHintBoomerangTaken, "shelf:CATCHER_CLICK_WRENCH"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_WRENCH"));
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-BOOMERANG"));
    EXPECT_TRUE(Done(Room::kHintBoomerangTaken));
    EXPECT_FALSE(CloseUpAnswers("CATCHER_CLICK_WRENCH"));

    // Entering again shows the finished bed at once and gives nothing twice.
    ASSERT_NO_FATAL_FAILURE(ReturnTo(Room::kSceneId));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BED_CU", Room::kBedCloseUp));
    ASSERT_TRUE(m_player->WaitTicks(60));
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    EXPECT_EQ(m_panel->GetWindow(), nullptr);
    EXPECT_EQ(Pieces(L"CH1-BOOMERANG"), 1);
}

} // namespace
