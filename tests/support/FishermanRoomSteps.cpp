/*
 * Plays the fisherman's room step by step as a player would, checking hints, messages, inventory
 * and saved progress along the way. Most steps share one path: the hint points at a catcher in the
 * room, the close-up is opened, the hint now points inside it, and an item is used or taken there.
 * The steps build on each other through the inventory and the profile: the newspaper feeds the
 * fire, the fire serves the ladle, and the wrench, the bolts and the niche's part must all be
 * there before the boomerang. InterruptAfterUse and InterruptInMonolog sit right after the actions
 * whose progress has to survive a break.
 */
#include "tests/support/FishermanRoomSteps.h"

#include "tests/support/FishermanRoomHoPlay.h"
#include "tests/support/SearchAchievement.h"
#include "tests/support/TextHelpers.h"

#include "core/NamedValueStore.h"
#include "content/chapter1/Chapter1_FishermanRoom.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/KeySceneBase.h"

namespace testsupport {

namespace {

using StepsFishermanRoom = Tide::Chapter1_FishermanRoom;

constexpr const char* kVillageScene = "CH1-FishingVillage";

} // namespace

// ---- Helpers ----

int FishermanRoomSteps::Pieces(const wchar_t* item) const {
    // Items collected in parts stay one inventory entry with a count, which is why the newspaper
    // and the bolts are waited for as a count of 2 and not by HasItem.
    return m_panel->GetItemCount(item);
}

// Reads the room's progress from the profile and not from the scene object, so a check shows what
// was really saved. A key that was never written gives 0.
int FishermanRoomSteps::RoomStep(const wchar_t* key) {
    return Tide::GetProfileInt(std::wstring(L"CH1-FishermanRoom_") + key, 0);
}

bool FishermanRoomSteps::RoomFlag(const wchar_t* key) {
    return Tide::GetProfileBool(std::wstring(L"CH1-FishermanRoom_") + key, false);
}

// Names inside a close-up carry the "shelf:" prefix, which is added here. A failed assertion
// returns from this helper alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop as well.
void FishermanRoomSteps::ClickShelf(const std::string& name) {
    ASSERT_TRUE(m_player->Click("shelf:" + name)) << m_player->LastError();
}

// Carries the wrench from the bed to the bolts with window mouse events. The room must already
// offer the wrench, which it does once the bolts are placed. The outcome is not checked here; the
// caller waits for the input and reads the saved flag.
void FishermanRoomSteps::DragWrench() {
    Tide::DreamInteractiveObjExt* wrench = Here<StepsFishermanRoom>()->GetWrench();
    ASSERT_NE(wrench, nullptr);
    Tide::BaseGameObj* target = Find("shelf:CATCHER_CLICK_WRENCH");
    ASSERT_NE(target, nullptr);
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
    // Both ends are converted before the first click, because the wrench leaves its place as soon
    // as it follows the pointer.
    ASSERT_TRUE(m_player->SceneToWindow(wrench->GetX(), wrench->GetY(), false, fromX, fromY));
    ASSERT_TRUE(m_player->SceneToWindow(target->GetX(), target->GetY(), false, toX, toY));
    // A click takes it up, it follows the pointer, and a click over the bolts puts it down.
    m_player->ClickAtWindow(fromX, fromY);
    ASSERT_TRUE(m_player->WaitTicks(10));
    // Multiplying before dividing keeps the integer steps even: from 100 to 160, step 1 gives 105
    // and step 12 gives exactly 160, so the last move ends on the target without a rounding gap.
    for (int step = 1; step <= 12; ++step) {
        m_player->MoveToWindow(fromX + (toX - fromX) * step / 12, fromY + (toY - fromY) * step / 12);
        ASSERT_TRUE(m_player->WaitTicks(2));
    }
    m_player->ClickAtWindow(toX, toY);
}

// ---- The first visit ----

void FishermanRoomSteps::FishermanRoomSearch() {
    ASSERT_NE(Here<StepsFishermanRoom>(), nullptr) << "the room's own class plays it";
    ASSERT_NO_FATAL_FAILURE(ExpectHint(StepsFishermanRoom::kHintSearch, "CATCHER_HO"));
    // The count is taken before the search starts, so that the check afterwards can ask for
    // exactly one more, whatever the profile held before.
    const int searches = StepSearchesWithoutHint();
    const Tide::QuenScene* search = LeaveThrough("CATCHER_HO", StepsFishermanRoom::kHidenSceneId);
    ASSERT_NE(search, nullptr);
    ASSERT_NO_FATAL_FAILURE(PlayFishermanRoomHoToItsEnd(*m_game));
    EXPECT_EQ(Tide::GetProfileInt(wide(StepsFishermanRoom::kHidenSceneId) + L"_complete_no_object_name", 0),
              1);
    // The search has replaced the room on screen, so the steps attach to the new scene before
    // touching it, and the id check makes sure that it is the room again.
    ASSERT_NO_FATAL_FAILURE(Attach(search));
    ASSERT_EQ(m_sceneId, StepsFishermanRoom::kSceneId);
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-JACK"));
    // A search finished without a hint counts toward the searches' achievement, whose pop-up comes
    // up here when the count reaches one of its tiers.
    EXPECT_EQ(StepSearchesWithoutHint(), searches + 1) << "a search played without a hint counts";
    // The pop-up is expected only at the counts that bring one, and it is dismissed before the
    // room is checked any further.
    if (StepSearchPopupAt(searches + 1)) {
        ASSERT_NO_FATAL_FAILURE(DismissCongratulation(Tide::DynamicHidenScene::kAchievementCounter));
    }
    EXPECT_TRUE(Done(StepsFishermanRoom::kHintSearch));
    EXPECT_FALSE(Answers("CATCHER_HO"));
}

// Gets the second half of the newspaper, so one half must already be in the inventory. The way
// leads through two nested close-ups, the bed and the newspaper on it, and the same catcher is
// clicked twice: once for the cut-scene and once to take the paper.
void FishermanRoomSteps::FishermanRoomNewspaper() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(StepsFishermanRoom::kHintNewspaperTaken, "CATCHER_BED_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BED_CU", StepsFishermanRoom::kBedCloseUp));
    ASSERT_NO_FATAL_FAILURE(
        ExpectHint(StepsFishermanRoom::kHintNewspaperTaken, "shelf:CATCHER_NEWSPAPER_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CATCHER_NEWSPAPER_CU", StepsFishermanRoom::kNewspaperCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHERMAN_ROOM_NEWSPAPER_CU");
    // The first click plays the window cut-scene; the newspaper is taken afterwards.
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_NEWSPAPER"));
    ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMonolog() != nullptr; }, 60, "the cut-scene starts"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(InterruptInMonolog("the window cut-scene"));
    if (m_interrupted && OpenMonolog() == nullptr) {
        // Continued in the room: the newspaper is reached again from the bed, and a cut-scene not
        // seen to its end is played again by its click.
        if (m_scene->GetCurrentCloseUp() == nullptr) {
            // An interruption may leave the room with no close-up open. The newspaper can be
            // reached from the bed alone, so that is opened first.
            ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BED_CU", StepsFishermanRoom::kBedCloseUp));
        }
        ASSERT_NO_FATAL_FAILURE(Open("shelf:CATCHER_NEWSPAPER_CU", StepsFishermanRoom::kNewspaperCloseUp));
        // Once the cut-scene is saved as seen, another click would take the newspaper early, and
        // the check below that it is still untaken would fail.
        if (!RoomFlag(StepsFishermanRoom::kCutSceneSeenKey)) {
            ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_NEWSPAPER"));
            ASSERT_TRUE(
                m_player->WaitUntil([&] { return OpenMonolog() != nullptr; }, 60, "the cut-scene plays again"))
                << m_player->LastError();
        }
    }
    ASSERT_NO_FATAL_FAILURE(WaitMonologGone("the window cut-scene ends with its movie"));
    // Seeing the cut-scene and taking the newspaper are saved separately; at this point the first
    // must be set and the second must not.
    EXPECT_TRUE(RoomFlag(StepsFishermanRoom::kCutSceneSeenKey));
    EXPECT_FALSE(Done(StepsFishermanRoom::kHintNewspaperTaken));
    ASSERT_EQ(m_scene->GetCurrentCloseUpName(), StepsFishermanRoom::kNewspaperCloseUp);
    ASSERT_NO_FATAL_FAILURE(
        ExpectHint(StepsFishermanRoom::kHintNewspaperTaken, "shelf:CATCHER_CLICK_NEWSPAPER"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_NEWSPAPER"));
    // Taking the paper leads back one level, to the bed's close-up and not to the room, so the
    // checks below look at the bed.
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_scene->GetCurrentCloseUpName() == StepsFishermanRoom::kBedCloseUp; }, 60,
        "back on the bed"))
        << m_player->LastError();
    // The item is still on its way when the close-up changes, so the count is waited for before
    // Receive is called.
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return Pieces(L"CH1-GAZETA") == 2; }, 400, "the second half arrives"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-GAZETA"));
    EXPECT_TRUE(Done(StepsFishermanRoom::kHintNewspaperTaken));
    EXPECT_TRUE(Done(StepsFishermanRoom::kHintBedRefreshed));
    EXPECT_FALSE(CloseUpAnswers("CATCHER_NEWSPAPER_CU"));
    EXPECT_TRUE(CloseUpAnswers("CATCHER_CLICK_BOOMERANG")) << "the broken boomerang lies open";
    // Pictures are checked by their alpha: 0 means that the newspaper is no longer drawn on the
    // bed.
    EXPECT_EQ(Find("CH1-FishermanRoom_newspaper_f")->GetColor().a, 0);
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
}

// Lights the oven with the complete newspaper. The knife must be in the inventory too, since it
// serves as the wrong item that the oven has to refuse.
void FishermanRoomSteps::FishermanRoomFire() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(StepsFishermanRoom::kHintNewspaperInOven, "CATCHER_OVEN_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_OVEN_CU", StepsFishermanRoom::kOvenCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHERMAN_ROOM_OVEN_CU");
    // An empty hand is told what the cold oven wants; another item only talks and goes back.
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CU_OVEN_CATCHER_CLICK"));
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHERMAN_ROOM_USE_NEWSPAPER");
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH1-NAVAJA"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CU_OVEN_CATCHER_CLICK"));
    EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
    // After the refusal the knife is put back, and the saved step must still be 0: a wrong item
    // may neither be used up nor move the oven forward.
    ASSERT_NO_FATAL_FAILURE(PutBack("shelf:CU_OVEN_CATCHER_CLICK"));
    EXPECT_EQ(RoomStep(StepsFishermanRoom::kNewspaperInOvenKey), 0);
    EXPECT_TRUE(m_panel->HasItem(L"CH1-NAVAJA"));

    // The hint is asked for again to show that the failed attempts did not change the next goal.
    ASSERT_NO_FATAL_FAILURE(
        ExpectHint(StepsFishermanRoom::kHintNewspaperInOven, "shelf:CU_OVEN_CATCHER_CLICK"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH1-GAZETA"));
    // The GUI level is read straight after this click with no wait between, because the input is
    // held for a short time only.
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CU_OVEN_CATCHER_CLICK"));
    // The fire takes hold with the input held, then gives it back.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH1-GAZETA", "shelf:CU_OVEN_CATCHER_CLICK"));
    // The final state is compared once the input is free again, when the fire has finished
    // starting and its pictures are showing.
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_TRUE(Done(StepsFishermanRoom::kHintNewspaperInOven));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-GAZETA"));
    EXPECT_GT(Find("CH1-FishermanRoom_patch-for-flame_f")->GetColor().a, 0);
    EXPECT_GT(Find("shelf:BIG_FIRE")->GetColor().a, 0);
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
}

// Opens the window and takes the bolt there. One bolt must already be held, since the count is
// expected to reach 2.
void FishermanRoomSteps::FishermanRoomBolt() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(StepsFishermanRoom::kHintBolt, "CATCHER_WINDOW_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_WINDOW_CU", StepsFishermanRoom::kWindowCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(StepsFishermanRoom::kHintBolt, "shelf:CU_BOLT"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CU_BOLT"));
    // The close-up shuts by itself after the bolt is taken, so this waits for it and does not
    // close it by hand.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_TRUE(m_player->WaitUntil([&] { return Pieces(L"CH1-BOLT") == 2; }, 400, "the second bolt arrives"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-BOLT"));
    EXPECT_TRUE(Done(StepsFishermanRoom::kHintBolt));
    EXPECT_FALSE(Answers("CATCHER_WINDOW_CU"));
}

// Two clicks on one catcher do different things: with the knife in hand the first cuts the rope,
// and with an empty hand the second takes the mermaid. The hint follows, from the rope to the
// mermaid, though its target stays the same.
void FishermanRoomSteps::FishermanRoomMermaid() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(StepsFishermanRoom::kHintRopeCut, "CATCHER_SHIP_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_SHIP_CU", StepsFishermanRoom::kSheepCloseUp));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_SHEEP"));
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHERMAN_ROOM_USE_NAVAJA");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(StepsFishermanRoom::kHintRopeCut, "shelf:CATCHER_CLICK_SHEEP"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH1-NAVAJA"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_SHEEP"));
    // The next click needs an empty hand and free input, so both are waited for before the cut is
    // checked.
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_TRUE(Done(StepsFishermanRoom::kHintRopeCut));
    EXPECT_TRUE(m_panel->HasItem(L"CH1-NAVAJA")) << "the knife is kept";
    EXPECT_EQ(Find("shelf:CH1-FishermanRoom-SheepCU_tros_f")->GetColor().a, 0);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(StepsFishermanRoom::kHintMermaid, "shelf:CATCHER_CLICK_SHEEP"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_SHEEP"));
    // With the mermaid gone nothing is left here: the close-up shuts by itself, and its catcher in
    // the room stops answering.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-MERMAID"));
    EXPECT_TRUE(Done(StepsFishermanRoom::kHintMermaid));
    EXPECT_FALSE(Answers("CATCHER_SHIP_CU"));
}

// ---- With the wrench and the ladle ----

void FishermanRoomSteps::FishermanRoomWrench() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(StepsFishermanRoom::kHintWrenchApplied, "CATCHER_BED_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BED_CU", StepsFishermanRoom::kBedCloseUp));
    // An empty hand is told what the boomerang needs first; the bolts before the part are refused
    // and kept.
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_BOOMERANG"));
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHERMAN_ROOM_USE_PART_BOOMERANG");
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH1-BOLT"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_BOOMERANG"));
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHERMAN_ROOM_CANT_USE_BOLTS");
    ASSERT_NO_FATAL_FAILURE(PutBack("shelf:CATCHER_CLICK_BOOMERANG"));
    // A refusal has two sides: no bolt step is saved, and both bolts are still held.
    EXPECT_EQ(RoomStep(StepsFishermanRoom::kBoltsUsedKey), 0) << "no bolts before the part";
    EXPECT_EQ(Pieces(L"CH1-BOLT"), 2);

    ASSERT_NO_FATAL_FAILURE(
        ExpectHint(StepsFishermanRoom::kHintWrenchApplied, "shelf:CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH1-WRENCH"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH1-WRENCH", "shelf:CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(StepsFishermanRoom::kHintWrenchApplied));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-WRENCH"));
    EXPECT_GT(Find("CH1-FishermanRoom_wrench_f")->GetColor().a, 0) << "the wrench waits on the bed";
    // The wrench is drawn on the bed but cannot be used yet; that has to wait until the part and
    // the bolts are on the boomerang.
    EXPECT_EQ(RoomStep(StepsFishermanRoom::kCanMountKey), 0);
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
}

// Makes the gold ladle in three uses of one catcher: the ladle goes in, then the cufflinks, and
// then the result is taken out. FishermanRoomFire must have been played before, as the oven has to
// be burning.
void FishermanRoomSteps::FishermanRoomGoldLadle() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(StepsFishermanRoom::kHintLadleIn, "CATCHER_OVEN_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_OVEN_CU", StepsFishermanRoom::kOvenCloseUp));
    // The fire lit on the last visit still burns.
    EXPECT_GT(Find("shelf:BIG_FIRE")->GetColor().a, 0);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(StepsFishermanRoom::kHintLadleIn, "shelf:CU_OVEN_CATCHER_CLICK"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH1-LADLE"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CU_OVEN_CATCHER_CLICK"));
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH1-LADLE", "shelf:CU_OVEN_CATCHER_CLICK"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(StepsFishermanRoom::kHintLadleIn));
    // The hint moves on to the cufflinks only after the ladle is in, which fixes the order of the
    // two items.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(StepsFishermanRoom::kHintCufflinksIn, "shelf:CU_OVEN_CATCHER_CLICK"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH1-GOLD-CUFFLINKS"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CU_OVEN_CATCHER_CLICK"));
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH1-GOLD-CUFFLINKS", "shelf:CU_OVEN_CATCHER_CLICK"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(StepsFishermanRoom::kHintCufflinksIn));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(StepsFishermanRoom::kHintGoldLadle, "shelf:CU_OVEN_CATCHER_CLICK"));
    // This time the hand is empty, so the same catcher gives the finished ladle and afterwards no
    // longer answers.
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("CU_OVEN_CATCHER_CLICK", L"CH1-LADLE-GOLD"));
    EXPECT_TRUE(Done(StepsFishermanRoom::kHintGoldLadle));
    EXPECT_FALSE(CloseUpAnswers("CU_OVEN_CATCHER_CLICK"));
    // Both ingredients must have left the inventory; the item's name is printed so that a failure
    // tells which one stayed.
    for (const wchar_t* item : {L"CH1-LADLE", L"CH1-GOLD-CUFFLINKS"})
        EXPECT_FALSE(m_panel->HasItem(item)) << narrow(item);
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
}

// ---- With the fisherman's key ----

void FishermanRoomSteps::FishermanRoomNiche() {
    // One catcher serves the whole lock: it takes the key, then turns it, then opens the door.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(StepsFishermanRoom::kHintKeyIn, "CATCHER_NICHE_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_NICHE_CU", StepsFishermanRoom::kNicheCloseUp));
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHERMAN_ROOM_NICHE_CU");
    ASSERT_NO_FATAL_FAILURE(ExpectHint(StepsFishermanRoom::kHintKeyIn, "shelf:CU_NICHE_CATCHER_ANHOR_APP"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH1-KEY-FISHERMAN"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CU_NICHE_CATCHER_ANHOR_APP"));
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH1-KEY-FISHERMAN", "shelf:CU_NICHE_CATCHER_ANHOR_APP"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(StepsFishermanRoom::kHintKeyIn));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-KEY-FISHERMAN"));
    ASSERT_NO_FATAL_FAILURE(
        ExpectHint(StepsFishermanRoom::kHintNicheOpen, "shelf:CU_NICHE_CATCHER_ANHOR_APP"));
    // The first click turns the key, the second opens the door.
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CU_NICHE_CATCHER_ANHOR_APP"));
    // A fixed wait is used because the next check is that something has not happened, and there is
    // no condition to wait for.
    ASSERT_TRUE(m_player->WaitTicks(20));
    EXPECT_FALSE(Done(StepsFishermanRoom::kHintNicheOpen));
    // The turned key is saved as its own step, so a niche unlocked but not yet opened is a state
    // of its own.
    EXPECT_EQ(RoomStep(StepsFishermanRoom::kNicheUnlockedKey), 1);
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CU_NICHE_CATCHER_ANHOR_APP"));
    ASSERT_TRUE(m_player->WaitTicks(20));
    EXPECT_TRUE(Done(StepsFishermanRoom::kHintNicheOpen));
    EXPECT_GT(Find(StepsFishermanRoom::kSceneId + std::string("_open-niche_f"))->GetColor().a, 0);
    ASSERT_NO_FATAL_FAILURE(
        ExpectHint(StepsFishermanRoom::kHintPartTaken, "shelf:CU_NICHE_CATCHER_TAKE_BOOMERANG"));
    // The part is taken for the boomerang, while the shark is left for FishermanRoomShark, which
    // relies on the niche still answering.
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("CU_NICHE_CATCHER_TAKE_BOOMERANG", L"CH1-PART-BOOMERANG"));
    EXPECT_TRUE(Done(StepsFishermanRoom::kHintPartTaken));
    // The shark is still inside: the niche stays open until it is closed, and answers again.
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), StepsFishermanRoom::kNicheCloseUp);
    EXPECT_FALSE(CloseUpAnswers("CU_NICHE_CATCHER_TAKE_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_TRUE(Answers("CATCHER_NICHE_CU"));
}

// Mends the boomerang in a fixed order: the part, both bolts, the wrench, and then the finished
// item. It needs the wrench left on the bed by FishermanRoomWrench, the part from the niche and
// two bolts.
void FishermanRoomSteps::FishermanRoomBoomerang() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(StepsFishermanRoom::kHintPartFitted, "CATCHER_BED_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BED_CU", StepsFishermanRoom::kBedCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(StepsFishermanRoom::kHintPartFitted, "shelf:CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH1-PART-BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH1-PART-BOOMERANG", "shelf:CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(StepsFishermanRoom::kHintPartFitted));
    // GetWrench gives null while the wrench cannot be taken up, although its picture already lies
    // on the bed; after the bolts it must give an object.
    EXPECT_EQ(Here<StepsFishermanRoom>()->GetWrench(), nullptr) << "the wrench waits for the bolts";

    // Both bolts on the boomerang; the wrench that came first can now be taken up from the bed.
    ASSERT_NO_FATAL_FAILURE(
        ExpectHint(StepsFishermanRoom::kHintBoltsPlaced, "shelf:CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH1-BOLT"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(InterruptAfterUse(L"CH1-BOLT", "shelf:CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(StepsFishermanRoom::kHintBoltsPlaced));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-BOLT"));
    ASSERT_NE(Here<StepsFishermanRoom>()->GetWrench(), nullptr)
        << "the wrench on the bed can be taken up now";
    ASSERT_NO_FATAL_FAILURE(
        ExpectHint(StepsFishermanRoom::kHintTightening, "shelf:CH1-FishermanRoom-BedCU_wrenchpatch_f"));
    ASSERT_NO_FATAL_FAILURE(DragWrench());
    // The drag ends with a mere click, so the tightening is waited out here before its hint, its
    // saved flag and the wrench's picture are checked.
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_TRUE(Done(StepsFishermanRoom::kHintTightening));
    EXPECT_TRUE(RoomFlag(StepsFishermanRoom::kWrenchDroppedKey));
    EXPECT_EQ(Find("CH1-FishermanRoom_wrench_f")->GetColor().a, 0);

    ASSERT_NO_FATAL_FAILURE(
        ExpectHint(StepsFishermanRoom::kHintBoomerangTaken, "shelf:CATCHER_CLICK_WRENCH"));
    // The finished boomerang is taken through the wrench's catcher, where the bolts were
    // tightened, and not through the boomerang's own.
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("CATCHER_CLICK_WRENCH", L"CH1-BOOMERANG"));
    EXPECT_TRUE(Done(StepsFishermanRoom::kHintBoomerangTaken));
    // With the work done, none of the bed's three catchers may answer any more.
    for (const char* catcher : {"CATCHER_CLICK_BOOMERANG", "CATCHER_CLICK_WRENCH", "CATCHER_NEWSPAPER_CU"})
        EXPECT_FALSE(CloseUpAnswers(catcher)) << catcher;
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_EQ(Here<StepsFishermanRoom>()->GetWrench(), nullptr) << "the wrench goes with the bed's close-up";
}

// Takes the last thing left in the niche, so FishermanRoomNiche must have opened the door before.
// No item is used: the figurine is clicked itself.
void FishermanRoomSteps::FishermanRoomShark() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(StepsFishermanRoom::kHintShark, "CATCHER_NICHE_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_NICHE_CU", StepsFishermanRoom::kNicheCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(StepsFishermanRoom::kHintShark, "shelf:inv_CH1-SHARK-FIGURINE_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH1-SHARK-FIGURINE_o", L"CH1-SHARK-FIGURINE"));
    // The niche is empty: it closes and stays shut.
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    EXPECT_TRUE(Done(StepsFishermanRoom::kHintShark));
    EXPECT_FALSE(Answers("CATCHER_NICHE_CU"));
}

void FishermanRoomSteps::FishermanRoomToTheVillage() {
    // The pointer is moved onto the ship model first, and the inventory panel is then given time
    // to close.
    ASSERT_TRUE(m_player->MoveTo("ship-model")) << m_player->LastError();
    // Both conditions are needed: the panel has to be shut and also at rest before the walk back
    // to the village starts.
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return !m_panel->IsOpen() && m_panel->IsIdle(); }, 300, "the panel closes"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WalkThrough("back", kVillageScene));
}

} // namespace testsupport
