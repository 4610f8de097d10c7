// The antagonist's room played with real mouse events on the sample tree. Chapter 1, on the chapter's
// step: the player arrives from the residence hall and opens his close-up with an item in hand, which
// goes back into the panel; his speech and the farewell cut-scene are skipped, and the chapter ends at
// the chapter 2 shore with his hint action done. Chapter 3: his dialogue, his getting up and leaving,
// the gas mask behind him, the signet ring and the tower figurine from the drawings, the note
// leafed once the ring is taken, then the billiards won for the crown with the ball from Dolores's
// valise and the fairway chart painted for the minefield map with the paint set from the village;
// the billiards ended right after the ball is set, and continued from a laid table; the chart ended
// on its last stroke, and continued with its box opening.
// After every step the hint button is pressed and must point at the object where the next action is.
#include "content/chapter1/CH1_VaskoRoomBilliards_MG.h"
#include "content/chapter1/Chapter1_VascoRoom.h"

#include "core/NamedValueStore.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "tests/support/BilliardsPlay.h"
#include "tests/support/BilliardsPlayData.h"
#include "tests/support/FairwayChartPlay.h"
#include "tests/support/TextHelpers.h"
#include "tests/support/VascoRoomSteps.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Tide::Chapter1_VascoRoom;

namespace {

// The billiards' first action: the ball set on the rhombus.
constexpr int kHintBilliardsBall = 134;
// The fairway chart's actions: the paint set on the tray, the chart painted, the map taken.
constexpr int kHintFairwayPaints = 280;
constexpr int kHintFairwayComplete = 281;
constexpr int kHintFairwayMap = 282;
// The residence hall's model, where the tower figurine goes.
constexpr int kHintResidenceFigure = 113;

// The hint actions done when the player first comes into the room: the first half's, and every one
// of the second half's before it (the city, the village, the fisherman's room, the museum, Dolores's
// house, the entrance, the hall and their games).
std::vector<int> VascoRoomDoneAtTheFirstVisit() {
    std::vector<int> ids = {0,   1,   2,   3,   6,   7,   8,   11,  12,  13,  14,  15,  16,  17,  18,  19,
                            20,  21,  22,  23,  24,  25,  26,  27,  28,  29,  31,  32,  37,  38,  39,  58,
                            64,  65,  66,  67,  68,  69,  70,  71,  72,  73,  74,  75,  76,  77,  78,  79,
                            80,  81,  82,  83,  84,  85,  86,  87,  88,  106, 107, 108, 111, 112, 115, 116,
                            117, 118, 121, 122, 123, 124, 125, 126, 127, 128, 129, 137, 138, 139};
    for (int id = 40; id <= 57; ++id)
        ids.push_back(id);
    for (int id = 89; id <= 105; ++id)
        ids.push_back(id);
    return ids;
}

class VascoRoomPlay : public testsupport::VascoRoomSteps {
protected:
    // The room's hint actions are open, and in chapter 3 also the billiards' first one (the ball).
    // `open` are other hint actions kept open, and `prepare` writes the rest of the saved state.
    void Arrive(const std::string& tag, bool chapter3, const std::vector<std::wstring>& items,
                const std::vector<int>& open = {}, const std::function<void()>& prepare = {}) {
        ASSERT_NO_FATAL_FAILURE(ArriveAt(tag, Chapter1_VascoRoom::kSceneId, items,
                                         {Chapter1_VascoRoom::kHintVasco,
                                          chapter3 ? kHintBilliardsBall : Chapter1_VascoRoom::kHintFigurine},
                                         [&] {
                                             Tide::SetProfileBool(Chapter1_VascoRoom::kChapter3Key, chapter3);
                                             for (int id : open)
                                                 Tide::SetProfileInt(L"HINT_OBJ_" + std::to_wstring(id), 0);
                                             if (prepare) prepare();
                                         }));
        ASSERT_NE(Here<Chapter1_VascoRoom>(), nullptr) << "the room's own class plays it";
    }
    int MonologId() const { return OpenMonolog() != nullptr ? OpenMonolog()->GetId() : -1; }
    void WaitMonolog(int id, const std::string& what) {
        ASSERT_TRUE(m_player->WaitUntil([&] { return MonologId() == id; }, 600, what))
            << m_player->LastError();
        ASSERT_TRUE(m_player->WaitTicks(40));
    }
};

} // namespace

TEST_F(VascoRoomPlay, Chapter1EndsWithHisSpeechAndTheFarewellAtTheChapter2Shore) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("vasco-play-ch1", Chapter1_VascoRoom::kSceneId,
                                     {L"CH1-WHISTLE", L"CH1-UNCHARGED-BATTERY", L"CH1-PEARLS"}, kAllHintsOpen,
                                     [] { MarkHintsDone(VascoRoomDoneAtTheFirstVisit()); }));
    ASSERT_NO_FATAL_FAILURE(VascoRoomFarewell(L"CH1-PEARLS"));
    for (const wchar_t* item : {L"CH1-UNCHARGED-BATTERY", L"CH1-PEARLS"})
        EXPECT_TRUE(SavedHolds(item)) << testsupport::narrow(item) << " goes on into chapter 2";
    // The chapter 2 shore takes the whistle on its first arrival.
    EXPECT_FALSE(SavedHolds(L"CH1-WHISTLE"));
    for (int id = Chapter1_VascoRoom::kHintGasMask; id <= Chapter1_VascoRoom::kHintFigurine; ++id)
        EXPECT_FALSE(DoneSaved(id)) << id << " waits for chapter 3";
}

TEST_F(VascoRoomPlay, Chapter3FromHisDialogueToTheLeafedNoteAndBackToTheHallWithTheFigurine) {
    ASSERT_NO_FATAL_FAILURE(Arrive("vasco-play-ch3", true, {L"CH3-BILLIARD-BALL"}, {kHintResidenceFigure}));
    EXPECT_TRUE(Done(Chapter1_VascoRoom::kHintVasco)) << "marked at every chapter 3 entry";

    ASSERT_NO_FATAL_FAILURE(VascoRoomDialogue());
    ASSERT_NO_FATAL_FAILURE(VascoRoomGasMask());
    ASSERT_NO_FATAL_FAILURE(VascoRoomDrawings());
    for (int id = Chapter1_VascoRoom::kHintVasco; id <= Chapter1_VascoRoom::kHintFigurine; ++id)
        EXPECT_TRUE(DoneSaved(id)) << id;
    // The billiards waits for later: the figurine leads back to the hall's model first.
    ASSERT_NO_FATAL_FAILURE(VascoRoomToTheResidence());
    for (const wchar_t* item : {L"CH3-GAS-MASK", L"CH3-VASCO-SIGNET", L"CH3-AQUAPOLIS-TOWER-FIGURINE"})
        EXPECT_TRUE(SavedHolds(item)) << testsupport::narrow(item);
}

TEST_F(VascoRoomPlay, Chapter3LaterTheBilliardsGivesTheCrownAndTheFairwayChartTheMinefieldMap) {
    // He has left, the drawings are taken and the note read; the ball and the paint set are brought.
    ASSERT_NO_FATAL_FAILURE(
        Arrive("vasco-play-ch3-games", true, {L"CH3-BILLIARD-BALL", L"CH1-PAINT-SET"},
               {kHintFairwayPaints, kHintFairwayComplete, kHintFairwayMap}, [] {
                   for (const wchar_t* key :
                        {Chapter1_VascoRoom::kVascoGoneKey, Chapter1_VascoRoom::kRingTakenKey,
                         Chapter1_VascoRoom::kFigurineTakenKey, Chapter1_VascoRoom::kLetterReadKey})
                       Tide::SetProfileBool(std::wstring(L"CH1-VascoRoom_") + key, true);
                   MarkHintsDone({Chapter1_VascoRoom::kHintGasMask, Chapter1_VascoRoom::kHintRing,
                                  Chapter1_VascoRoom::kHintFigurine});
               }));
    EXPECT_FALSE(Answers("CATCHER_VASCO_CU")) << "he has gone";
    ASSERT_NO_FATAL_FAILURE(VascoRoomBilliards());
    ASSERT_NO_FATAL_FAILURE(VascoRoomFairwayChart());
    EXPECT_TRUE(NoteAdded(Chapter1_VascoRoom::kNoteFairway));
    ExpectInventory({L"CH1-IMAGE-CORONA", L"CH3-MINEFIELD-MAP"});
}

TEST_F(VascoRoomPlay, Chapter3TheBilliardsEndedRightAfterTheBallGoOnFromALaidTable) {
    // The game is ended while the ball just set on the rhombus has not yet brought the balls out.
    m_savedPlayer = true;
    ASSERT_NO_FATAL_FAILURE(Arrive("vasco-play-ch3-billiards-quit", true, {L"CH3-BILLIARD-BALL"}, {}, [] {
        for (const wchar_t* key : {Chapter1_VascoRoom::kVascoGoneKey, Chapter1_VascoRoom::kRingTakenKey,
                                   Chapter1_VascoRoom::kFigurineTakenKey, Chapter1_VascoRoom::kLetterReadKey})
            Tide::SetProfileBool(std::wstring(L"CH1-VascoRoom_") + key, true);
        MarkHintsDone({Chapter1_VascoRoom::kHintGasMask, Chapter1_VascoRoom::kHintRing,
                       Chapter1_VascoRoom::kHintFigurine});
    }));
    ASSERT_NE(LeaveThrough("CATHCER_TELEPORT_MG_BILIARD", Chapter1_VascoRoom::kBilliardsId), nullptr);
    ASSERT_NO_FATAL_FAILURE(
        testsupport::PlayBilliardsToItsWin(*m_game, testsupport::BilliardsStop::kAfterBall));
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("vasco-play-ch3-billiards-quit"));
    // The house of the kept drags lays the table out at the start.
    struct Seeded {
        Seeded() { Tide::CH1_VaskoRoomBilliards_MG::SetRandomSeed(testsupport::kBilliardsSeed); }
        ~Seeded() { Tide::CH1_VaskoRoomBilliards_MG::ClearRandomSeed(); }
    } seeded;
    ASSERT_NO_FATAL_FAILURE(
        ContinueKept("vasco-play-ch3-billiards-quit", "vasco-play-ch3-billiards-continued"));
    ASSERT_EQ(m_sceneId, Chapter1_VascoRoom::kBilliardsId);
    EXPECT_FALSE(SavedHolds(L"CH3-BILLIARD-BALL")) << "the table keeps the ball";

    // Continued: the balls lie on the table, and the game is played to the crown.
    m_player.reset();
    const Tide::QuenScene* game = m_game->CurrentScene();
    ASSERT_NO_FATAL_FAILURE(testsupport::PlayBilliardsToItsWin(*m_game));
    ASSERT_NO_FATAL_FAILURE(Attach(game));
    ASSERT_EQ(m_sceneId, Chapter1_VascoRoom::kSceneId);
    EXPECT_TRUE(DoneSaved(kHintBilliardsBall));
    ExpectInventory({L"CH1-IMAGE-CORONA"});
}

TEST_F(VascoRoomPlay, Chapter3TheFairwayChartEndedOnItsLastStrokeOpensItsBoxAtTheNextStart) {
    // The game is ended on the stroke that paints the last field, before the box has opened.
    m_savedPlayer = true;
    ASSERT_NO_FATAL_FAILURE(
        Arrive("vasco-play-ch3-chart-quit", true, {L"CH1-PAINT-SET"},
               {kHintFairwayPaints, kHintFairwayComplete, kHintFairwayMap}, [] {
                   for (const wchar_t* key :
                        {Chapter1_VascoRoom::kVascoGoneKey, Chapter1_VascoRoom::kRingTakenKey,
                         Chapter1_VascoRoom::kFigurineTakenKey, Chapter1_VascoRoom::kLetterReadKey})
                       Tide::SetProfileBool(std::wstring(L"CH1-VascoRoom_") + key, true);
                   MarkHintsDone({Chapter1_VascoRoom::kHintGasMask, Chapter1_VascoRoom::kHintRing,
                                  Chapter1_VascoRoom::kHintFigurine, kHintBilliardsBall});
               }));
    ASSERT_NE(LeaveThrough("CATHCER_TELEPORT_MG_FARVATER", Chapter1_VascoRoom::kFairwayId), nullptr);
    ASSERT_NO_FATAL_FAILURE(
        testsupport::PlayFairwayChartToItsWin(*m_game, testsupport::FairwayStop::kPainted));
    ASSERT_NO_FATAL_FAILURE(QuitAndKeep("vasco-play-ch3-chart-quit"));
    ASSERT_NO_FATAL_FAILURE(ContinueKept("vasco-play-ch3-chart-quit", "vasco-play-ch3-chart-continued"));
    ASSERT_EQ(m_sceneId, Chapter1_VascoRoom::kFairwayId);

    // Continued: the painted chart opens its box, and its map is taken.
    m_player.reset();
    const Tide::QuenScene* game = m_game->CurrentScene();
    ASSERT_NO_FATAL_FAILURE(testsupport::PlayFairwayChartToItsWin(*m_game));
    ASSERT_NO_FATAL_FAILURE(Attach(game));
    ASSERT_EQ(m_sceneId, Chapter1_VascoRoom::kSceneId);
    for (int id : {kHintFairwayPaints, kHintFairwayComplete, kHintFairwayMap})
        EXPECT_TRUE(DoneSaved(id)) << id;
    ExpectInventory({L"CH3-MINEFIELD-MAP"});
}
