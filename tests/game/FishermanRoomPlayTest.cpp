// The fisherman's room played with real mouse events on the sample tree over its three visits in the
// chapter, each arriving with what a player brings at that point (the visits in between written as
// they leave the inventory and the hint actions). The first, from the fishing village: the search
// played to its jack, the newspaper read in its window cut-scene and taken, the oven lit with the
// whole newspaper, the window's bolt, and the mermaid cut free from the ship. The second, after the
// museum: the wrench put on the broken boomerang, where it waits, and the gold of the cufflinks
// melted into the ladle. The third, with the fisherman's key from the museum: the niche opened, the
// boomerang mended with its part and both bolts and the waiting wrench dragged onto them, the shark
// taken last, and the way back to the village. The hint button is asked before every step and must
// point at the object where the next action really is. Two more cases play other orders on the bed.
#include "tests/support/FishermanRoomSteps.h"

#include "core/NamedValueStore.h"
#include "app/GameAppServices.h"
#include "content/chapter1/Chapter1_FishermanRoom.h"
#include "hud/InventoryItemKeys.h"
#include "hud/InventoryPanel.h"
#include "hud/JournalSystem.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MotionCatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using PlayedFishermanRoom = Tide::Chapter1_FishermanRoom;

using testsupport::HintRange;

namespace {

std::vector<int> Join(std::vector<int> ids, const std::vector<int>& more) {
    ids.insert(ids.end(), more.begin(), more.end());
    return ids;
}

// The hint actions done before the room's first visit: the chapter's first half, the city
// embankment's window and newspaper, the outskirts' lever and bolt, and the fishing village's first
// visit.
std::vector<int> FishermanDoneBeforeTheFirstVisit() {
    return Join(Join(HintRange(40, 57), HintRange(89, 105)), {0, 1, 8, 13, 106, 107, 108, 111});
}

class FishermanRoomPlay : public testsupport::FishermanRoomSteps {
protected:
    // Writes the inventory (with both bolts) and the hint actions done that the player brings to
    // the next visit and enters the room again. The panel is let close first, so that nothing it
    // saves afterwards overwrites what is written.
    void ComeBackWith(const std::vector<std::wstring>& items, const std::vector<int>& done) {
        ASSERT_TRUE(m_player->MoveTo("ship-model")) << m_player->LastError();
        ASSERT_NO_FATAL_FAILURE(WaitPanelSettled());
        SetInventory(items);
        Tide::SetProfileInt(Tide::ItemCountKey(L"CH1-BOLT"), 2);
        MarkHintsDone(done);
        ASSERT_NO_FATAL_FAILURE(ReturnTo(PlayedFishermanRoom::kSceneId));
    }

    // Arrives with thirteen items, more than two pages, and opens the panel.
    void ArriveWithAnOpenFullPanel() {
        ASSERT_NO_FATAL_FAILURE(
            ArriveAt("fisherman-panel", PlayedFishermanRoom::kSceneId,
                     {L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-PEARLS", L"CH1-UNCHARGED-BATTERY",
                      L"CH1-VIOLET-DOOR-PART", L"CH1-GAZETA", L"CH1-LEVER-JACK", L"CH1-BOLT", L"CH1-NAVAJA",
                      L"CH1-ISINGLASS", L"CH1-IMAGE-WHEEL", L"CH1-WRENCH", L"CH1-LADLE"},
                     kAllHintsOpen));
        ASSERT_TRUE(m_player->MoveTo("spider")) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsOpen() && m_panel->IsIdle(); }, 100,
                                        "the panel opens"))
            << m_player->LastError();
    }
};

TEST_F(FishermanRoomPlay, ThreeVisitsFromTheSearchToTheBoomerangAndBackToTheVillage) {
    // As in the chapter's playthrough, an empty skull is not charged by entering again (the visits
    // enter the location again anyway): the scene is asked the question the skull asks.
    m_rechargeByEntering = false;
    ASSERT_NO_FATAL_FAILURE(ArriveAt(
        "fisherman-play", PlayedFishermanRoom::kSceneId,
        {L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-PEARLS", L"CH1-UNCHARGED-BATTERY", L"CH1-VIOLET-DOOR-PART",
         L"CH1-GAZETA", L"CH1-LEVER-JACK", L"CH1-BOLT", L"CH1-NAVAJA", L"CH1-ISINGLASS", L"CH1-IMAGE-WHEEL"},
        kAllHintsOpen, [] {
            MarkHintsDone(FishermanDoneBeforeTheFirstVisit());
            Tide::SetProfileInt(Tide::ItemCountKey(L"CH1-PEARLS"), 2);
            // The village was seen on the way in.
            Tide::SetProfileBool(L"CH1-FishingVillage_FirstPlayAction", true);
        }));
    EXPECT_EQ(Pieces(L"CH1-GAZETA"), 1) << "half of the newspaper";
    EXPECT_EQ(Pieces(L"CH1-BOLT"), 1);

    // ---- The first visit ----
    ASSERT_NO_FATAL_FAILURE(FishermanRoomSearch());
    ASSERT_NO_FATAL_FAILURE(FishermanRoomNewspaper());
    ASSERT_NO_FATAL_FAILURE(FishermanRoomFire());
    ASSERT_NO_FATAL_FAILURE(FishermanRoomBolt());
    ASSERT_NO_FATAL_FAILURE(FishermanRoomMermaid());
    ExpectDone({70, 74, 75, 81, 85, 86, 87}, true);
    ExpectDone({71, 72, 73, 76, 77, 78, 79, 80, 82, 83, 84, 88}, false);
    ExpectInventory({L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-PEARLS", L"CH1-UNCHARGED-BATTERY",
                     L"CH1-VIOLET-DOOR-PART", L"CH1-LEVER-JACK", L"CH1-BOLT", L"CH1-NAVAJA", L"CH1-ISINGLASS",
                     L"CH1-IMAGE-WHEEL", L"CH1-JACK", L"CH1-MERMAID"});

    // ---- The second visit: after the mermaid's elevator, the museum's first visit, the
    // embankment's statue and the outskirts' showcase and search ----
    ASSERT_NO_FATAL_FAILURE(ComeBackWith({L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-UNCHARGED-BATTERY",
                                          L"CH1-VIOLET-DOOR-PART", L"CH1-BOLT", L"CH1-NAVAJA", L"CH1-LADLE",
                                          L"CH1-WRENCH", L"CH1-RECORD", L"CH1-GOLD-CUFFLINKS"},
                                         Join({6, 7, 14, 15, 27, 2, 3, 11, 12}, HintRange(19, 24))));
    ASSERT_NO_FATAL_FAILURE(FishermanRoomWrench());
    ASSERT_NO_FATAL_FAILURE(FishermanRoomGoldLadle());
    ExpectDone({78, 82, 83, 84}, true);
    ExpectDone({71, 72, 73, 76, 77, 79, 80, 88}, false);
    ExpectInventory({L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-UNCHARGED-BATTERY", L"CH1-VIOLET-DOOR-PART",
                     L"CH1-BOLT", L"CH1-NAVAJA", L"CH1-RECORD", L"CH1-LADLE-GOLD"});

    // ---- The third visit: from the museum's coin to its fisherman's key ----
    ASSERT_NO_FATAL_FAILURE(ComeBackWith(
        {L"CH1-WHISTLE", L"CH1-UNCHARGED-BATTERY", L"CH1-BOLT", L"CH1-NAVAJA", L"CH1-SPERM-WHALE-FIGURINE",
         L"CH1-KEY-FISHERMAN"},
        Join(Join({16, 17, 18, 58, 67, 68, 69, 126, 127, 112, 31, 32, 64, 65, 66, 25, 26, 28, 29},
                  HintRange(122, 125)),
             HintRange(137, 139))));
    ASSERT_NO_FATAL_FAILURE(FishermanRoomNiche());
    ASSERT_NO_FATAL_FAILURE(FishermanRoomBoomerang());
    ASSERT_NO_FATAL_FAILURE(FishermanRoomShark());

    // Every action of the room is done: what the player carries away.
    ExpectDone(HintRange(PlayedFishermanRoom::kHintSearch, PlayedFishermanRoom::kHintShark), true);
    ExpectInventory({L"CH1-WHISTLE", L"CH1-UNCHARGED-BATTERY", L"CH1-NAVAJA", L"CH1-SPERM-WHALE-FIGURINE",
                     L"CH1-SHARK-FIGURINE", L"CH1-BOOMERANG"});
    // The room writes no journal note of its own.
    EXPECT_TRUE(Tide::JournalSystem::GetAddedNotes().empty());
    ASSERT_NO_FATAL_FAILURE(FishermanRoomToTheVillage());
}

// After the cut-scene, closing the newspaper's close-up with an empty hand takes the newspaper as a
// click on it does, and its half is given once although closing runs the newspaper's refresh again
// from within itself. An item held over the newspaper does nothing.
TEST_F(FishermanRoomPlay, ClosingTheNewspaperTakesItOnce) {
    ASSERT_NO_FATAL_FAILURE(
        ArriveAt("fisherman-newspaper", PlayedFishermanRoom::kSceneId, {L"CH1-NAVAJA"},
                 OpenHints{PlayedFishermanRoom::kHintSearch, PlayedFishermanRoom::kHintShark},
                 [] { Tide::SetProfileBool(L"CH1-FishermanRoom_MOV_WINDOW_END", true); }));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BED_CU", PlayedFishermanRoom::kBedCloseUp));
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CATCHER_NEWSPAPER_CU", PlayedFishermanRoom::kNewspaperCloseUp));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-NAVAJA"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_NEWSPAPER"));
    ASSERT_TRUE(m_player->WaitTicks(20));
    EXPECT_EQ(RoomStep(PlayedFishermanRoom::kNewspaperTakenKey), 0);
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), PlayedFishermanRoom::kNewspaperCloseUp);
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_NEWSPAPER", 1)) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    // The item flies back to its cell before the next one is taken up.
    ASSERT_TRUE(m_player->WaitTicks(40));

    ASSERT_TRUE(m_player->Click("close-up exit")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_scene->GetCurrentCloseUpName() == PlayedFishermanRoom::kBedCloseUp; }, 60,
        "back on the bed"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-GAZETA"));
    ASSERT_TRUE(m_player->WaitTicks(60));
    EXPECT_EQ(Pieces(L"CH1-GAZETA"), 1);
    EXPECT_EQ(RoomStep(PlayedFishermanRoom::kNewspaperTakenKey), 1);
    EXPECT_TRUE(Done(PlayedFishermanRoom::kHintNewspaperTaken));
    EXPECT_TRUE(Done(PlayedFishermanRoom::kHintBedRefreshed));
    EXPECT_FALSE(CloseUpAnswers("CATCHER_NEWSPAPER_CU"));
    EXPECT_TRUE(CloseUpAnswers("CATCHER_CLICK_BOOMERANG"));
}

// The wrench put on after both bolts tightens them by itself, with the input held until it ends; the
// finished boomerang is then taken with an empty hand. Before the part, the bolts are refused.
TEST_F(FishermanRoomPlay, TheWrenchAfterTheBoltsTightensByItself) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt(
        "fisherman-tightening", PlayedFishermanRoom::kSceneId,
        {L"CH1-PART-BOOMERANG", L"CH1-BOLT", L"CH1-WRENCH"},
        OpenHints{PlayedFishermanRoom::kHintPartFitted, PlayedFishermanRoom::kHintBoomerangTaken}, [] {
            Tide::SetProfileInt(Tide::ItemCountKey(L"CH1-BOLT"), 2);
            for (const wchar_t* key : {L"IS_NEWSPAPER_TAKEN", L"IS_CLOSE_UP_OPEND_SECOND_TIME"})
                Tide::SetProfileInt(std::wstring(L"CH1-FishermanRoom_") + key, 1);
            Tide::SetProfileBool(L"CH1-FishermanRoom_MOV_WINDOW_END", true);
            Tide::SetProfileBool(L"CH1-FishermanRoom_IsAddedNewspaper", true);
        }));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BED_CU", PlayedFishermanRoom::kBedCloseUp));
    // An empty hand is told what the boomerang needs first.
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_BOOMERANG"));
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHERMAN_ROOM_USE_PART_BOOMERANG");
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-BOLT"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_BOOMERANG"));
    EXPECT_EQ(MessageKey(), L"BB_CH1_FISHERMAN_ROOM_CANT_USE_BOLTS");
    EXPECT_EQ(RoomStep(PlayedFishermanRoom::kBoltsUsedKey), 0) << "no bolts before the part";
    EXPECT_EQ(Pieces(L"CH1-BOLT"), 2);
    if (m_panel->GetHandItem() != L"NOTHING") {
        ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_BOOMERANG", 1)) << m_player->LastError();
    }
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    // The item flies back to its cell before the next one is taken up.
    ASSERT_TRUE(m_player->WaitTicks(40));

    ASSERT_NO_FATAL_FAILURE(
        ExpectHint(PlayedFishermanRoom::kHintPartFitted, "shelf:CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-PART-BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(
        ExpectHint(PlayedFishermanRoom::kHintBoltsPlaced, "shelf:CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-BOLT"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_EQ(RoomStep(PlayedFishermanRoom::kReadyForMountKey), 1);
    EXPECT_FALSE(m_panel->HasItem(L"CH1-BOLT"));
    ASSERT_NO_FATAL_FAILURE(
        ExpectHint(PlayedFishermanRoom::kHintWrenchApplied, "shelf:CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-WRENCH"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    EXPECT_EQ(RoomStep(PlayedFishermanRoom::kCanMountKey), 1);
    EXPECT_EQ(RoomStep(PlayedFishermanRoom::kTighteningPlayedKey), 1);
    EXPECT_TRUE(Done(PlayedFishermanRoom::kHintTightening));
    EXPECT_EQ(Here<PlayedFishermanRoom>()->GetWrench(), nullptr) << "nothing to drag: the wrench came last";
    Tide::MotionCatcher* take = m_scene->GetCurrentCloseUp()->FindCatcher("CATCHER_CLICK_WRENCH");
    ASSERT_NE(take, nullptr);
    EXPECT_EQ(take->GetCursorKind(), Tide::MotionCatcher::kCursorTake);

    ASSERT_NO_FATAL_FAILURE(
        ExpectHint(PlayedFishermanRoom::kHintBoomerangTaken, "shelf:CATCHER_CLICK_WRENCH"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_WRENCH"));
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-BOOMERANG"));
    EXPECT_TRUE(Done(PlayedFishermanRoom::kHintBoomerangTaken));
    EXPECT_FALSE(CloseUpAnswers("CATCHER_CLICK_WRENCH"));

    // Entering again shows the finished bed at once and gives nothing twice.
    ASSERT_NO_FATAL_FAILURE(ReturnTo(PlayedFishermanRoom::kSceneId));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BED_CU", PlayedFishermanRoom::kBedCloseUp));
    ASSERT_TRUE(m_player->WaitTicks(60));
    EXPECT_EQ(m_scene->GetGuiLevel(), 0);
    EXPECT_EQ(m_panel->GetWindow(), nullptr);
    EXPECT_EQ(Pieces(L"CH1-BOOMERANG"), 1);
}

// The wrench put on the broken boomerang first waits there: an empty-hand click on it, where its
// catcher reaches past the boomerang's, finishes nothing until the part and both bolts are on and
// the wrench has tightened them.
TEST_F(FishermanRoomPlay, TheWrenchAloneDoesNotFinishTheBoomerang) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt(
        "fisherman-wrench-first", PlayedFishermanRoom::kSceneId,
        {L"CH1-PART-BOOMERANG", L"CH1-BOLT", L"CH1-WRENCH"},
        OpenHints{PlayedFishermanRoom::kHintPartFitted, PlayedFishermanRoom::kHintBoomerangTaken}, [] {
            Tide::SetProfileInt(Tide::ItemCountKey(L"CH1-BOLT"), 2);
            for (const wchar_t* key : {L"IS_NEWSPAPER_TAKEN", L"IS_CLOSE_UP_OPEND_SECOND_TIME"})
                Tide::SetProfileInt(std::wstring(L"CH1-FishermanRoom_") + key, 1);
            Tide::SetProfileBool(L"CH1-FishermanRoom_MOV_WINDOW_END", true);
            Tide::SetProfileBool(L"CH1-FishermanRoom_IsAddedNewspaper", true);
        }));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BED_CU", PlayedFishermanRoom::kBedCloseUp));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-WRENCH"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_EQ(RoomStep(PlayedFishermanRoom::kWrenchUsedKey), 1);
    ASSERT_TRUE(CloseUpAnswers("CATCHER_CLICK_WRENCH"));

    // The wrench's catcher where the boomerang's does not lie over it.
    Tide::BaseGameObj* wrench = Find("shelf:CATCHER_CLICK_WRENCH");
    Tide::BaseGameObj* boomerang = Find("shelf:CATCHER_CLICK_BOOMERANG");
    ASSERT_NE(wrench, nullptr);
    ASSERT_NE(boomerang, nullptr);
    const Tide::FPoint bare = wrench->LocalToWorld(0.9f, 0.0f);
    ASSERT_FALSE(boomerang->HitTest(bare.x, bare.y, bare.x, bare.y, false));
    int x = 0, y = 0;
    ASSERT_TRUE(m_player->SceneToWindow(bare.x, bare.y, false, x, y));
    auto clickWrench = [&] {
        m_player->ClickAtWindow(x, y);
        ASSERT_TRUE(m_player->WaitTicks(30));
    };

    ASSERT_NO_FATAL_FAILURE(clickWrench());
    EXPECT_FALSE(RoomFlag(PlayedFishermanRoom::kBoomerangDoneKey)) << "nothing but the wrench is on";
    EXPECT_FALSE(m_panel->HasItem(L"CH1-BOOMERANG"));
    EXPECT_EQ(m_panel->GetWindow(), nullptr);

    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-PART-BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(ClickShelf("CATCHER_CLICK_BOOMERANG"));
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    // The click reaches the wrench: it asks for the bolts' tightening, and finishes nothing yet.
    ASSERT_NO_FATAL_FAILURE(clickWrench());
    ASSERT_NO_FATAL_FAILURE(ExpectMessage(L"BB_CH1_FISHERMAN_ROOM_USE_WRENCH_ON_BOOMERANG"));
    EXPECT_FALSE(RoomFlag(PlayedFishermanRoom::kBoomerangDoneKey));
    EXPECT_FALSE(Done(PlayedFishermanRoom::kHintBoltsPlaced));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-BOOMERANG"));
}

// The open panel's scroll arrows lie under HUD buttons' places (the guide button's over the east
// arrow, the menu button's over the west one): both answer a click at their centres.
TEST_F(FishermanRoomPlay, BothScrollArrowsAnswerAtTheirCentres) {
    ASSERT_NO_FATAL_FAILURE(ArriveWithAnOpenFullPanel());
    auto clickArrow = [&](bool west) {
        Tide::AnimSprite* arrow = m_panel->GetArrow(west);
        int x = 0, y = 0;
        ASSERT_TRUE(m_player->SceneToWindow(arrow->GetX(), arrow->GetY(), arrow->IsGui(), x, y));
        m_player->ClickAtWindow(x, y);
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsIdle(); }, 100, "the strip pages"))
            << m_player->LastError();
    };
    ASSERT_NO_FATAL_FAILURE(clickArrow(false));
    EXPECT_EQ(m_panel->GetFirstVisible(), 6) << "the east arrow pages";
    ASSERT_NO_FATAL_FAILURE(clickArrow(false));
    EXPECT_EQ(m_panel->GetFirstVisible(), 7);
    ASSERT_NO_FATAL_FAILURE(clickArrow(true));
    EXPECT_EQ(m_panel->GetFirstVisible(), 1) << "the west arrow pages";
    EXPECT_EQ(m_scene->GetGuiLevel(), 0) << "no menu or guide opened";
}

// The spider lies over the middle of the way back, and the panel it pins open covers the way back's
// place: the way back is then the band along the pinned panel's top edge.
TEST_F(FishermanRoomPlay, APinnedPanelLeavesTheWayBack) {
    ASSERT_NO_FATAL_FAILURE(ArriveWithAnOpenFullPanel());
    ASSERT_TRUE(m_player->Click("spider")) << m_player->LastError();
    ASSERT_TRUE(m_panel->IsPinned());
    ASSERT_TRUE(m_player->MoveTo("ship-model")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(60));
    ASSERT_TRUE(m_panel->IsOpen()) << "the pin keeps the panel open";
    ASSERT_NO_FATAL_FAILURE(WalkThrough("back", "CH1-FishingVillage"));
}

// The band of a pinned panel is shown as the bottom edge's way back is: the pointer over it turns
// into the way-back cursor, and leaving it gives the arrow back.
TEST_F(FishermanRoomPlay, APinnedPanelsWayBackShowsTheWayBackCursor) {
    ASSERT_NO_FATAL_FAILURE(ArriveWithAnOpenFullPanel());
    // The game's own cursors drawn, so that the scene's cursor is the one the player sees.
    Tide::GameAppServices* services = Tide::GameAppServices::Get();
    ASSERT_NE(services, nullptr);
    struct OwnCursors {
        Tide::GameAppServices* services;
        bool was;
        ~OwnCursors() { services->SetCustomCursorsEnabled(was); }
    } ownCursors{services, services->IsCustomCursorsEnabled()};
    services->SetCustomCursorsEnabled(true);
    ASSERT_TRUE(m_player->Click("spider")) << m_player->LastError();
    ASSERT_TRUE(m_panel->IsPinned());
    ASSERT_TRUE(m_player->MoveTo("ship-model")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_NE(m_scene->GetCursorName(), L"ANIM_CURSOR_BACK");
    Tide::BaseGameObj* back = m_scene->GetBackCatcher();
    ASSERT_NE(back, nullptr);
    ASSERT_LT(back->GetHeight(), 100.0f) << "the way back is the band along the panel's top";
    // Along the band, from its middle to near its two ends.
    for (const float along : {0.0f, -0.4f, 0.4f}) {
        SCOPED_TRACE(along);
        int x = 0, y = 0;
        ASSERT_TRUE(
            m_player->SceneToWindow(back->GetX() + along * back->GetWidth(), back->GetY(), back->IsGui(), x, y));
        m_player->MoveToWindow(x, y);
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCursorName() == L"ANIM_CURSOR_BACK"; }, 30,
                                        "the way-back cursor over the band"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->MoveTo("ship-model")) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCursorName() != L"ANIM_CURSOR_BACK"; }, 30,
                                        "the cursor leaves the band"))
            << m_player->LastError();
    }
    ASSERT_NO_FATAL_FAILURE(WalkThrough("back", "CH1-FishingVillage"));
}

// The east arrow of the open panel takes a click at its place, not a HUD button whose place it lies
// over.
TEST_F(FishermanRoomPlay, TheOpenPanelsEastArrowTakesAClickAtItsPlace) {
    ASSERT_NO_FATAL_FAILURE(ArriveWithAnOpenFullPanel());
    int x = 0, y = 0;
    // The arrow's place on the open panel: where it stands on the closed panel, raised with it.
    ASSERT_TRUE(m_player->SceneToWindow(951.0f, 813.0f - 90.0f, true, x, y));
    m_player->ClickAtWindow(x, y);
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsIdle(); }, 100, "the strip pages"))
        << m_player->LastError();
    EXPECT_EQ(m_panel->GetFirstVisible(), 6) << "the east arrow pages";
    EXPECT_EQ(m_scene->GetGuiLevel(), 0) << "no journal, guide or menu opened";
}

} // namespace
