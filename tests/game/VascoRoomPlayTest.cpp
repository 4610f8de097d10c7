// The antagonist's room played with real mouse events on the sample tree. Chapter 1, on the chapter's
// step: the player arrives from the residence hall and opens his close-up with an item in hand, which
// goes back into the panel; his speech and the farewell cut-scene are skipped, and the chapter ends at
// the chapter 2 shore with his hint action done. Chapter 3: his dialogue, his getting up and leaving,
// the gas mask behind him, the signet ring and the tower figurine from the drawings, and the note
// leafed once the ring is taken.
// After every step the hint button is pressed and must point at the object where the next action is.
#include "content/chapter1/Chapter1_VascoRoom.h"

#include "app/core/NamedValueStore.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "tests/support/TextHelpers.h"
#include "tests/support/VascoRoomSteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Tide::Chapter1_VascoRoom;

namespace {

// The billiards' first action: the ball set on the rhombus.
constexpr int kHintBilliardsBall = 134;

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
    void Arrive(const std::string& tag, bool chapter3, const std::vector<std::wstring>& items) {
        ASSERT_NO_FATAL_FAILURE(
            ArriveAt(tag, Chapter1_VascoRoom::kSceneId, items,
                     {Chapter1_VascoRoom::kHintVasco,
                      chapter3 ? kHintBilliardsBall : Chapter1_VascoRoom::kHintFigurine},
                     [&] { Tide::SetProfileBool(Chapter1_VascoRoom::kChapter3Key, chapter3); }));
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

TEST_F(VascoRoomPlay, Chapter3FromHisDialogueToTheLeafedNote) {
    ASSERT_NO_FATAL_FAILURE(Arrive("vasco-play-ch3", true, {L"CH3-BILLIARD-BALL"}));
    EXPECT_TRUE(Done(Chapter1_VascoRoom::kHintVasco)) << "marked at every chapter 3 entry";

    // His dialogue, then he gets up and leaves.
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_VASCO_CU", Chapter1_VascoRoom::kVascoCloseUp));
    EXPECT_EQ(MonologId(), Chapter1_VascoRoom::kDialogueMonolog);
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    ASSERT_TRUE(m_player->WaitUntil([&] { return Saved(Chapter1_VascoRoom::kVascoGoneKey); }, 1500,
                                    "he gets up and leaves"))
        << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitMonologGone("the get-up ends"));
    EXPECT_EQ(m_scene->GetCurrentCloseUp(), nullptr);
    EXPECT_FALSE(Answers("CATCHER_VASCO_CU"));
    ASSERT_TRUE(m_player->WaitTicks(30));

    // The gas mask lay behind him.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_VascoRoom::kHintGasMask, "inv_CH3-GAS-MASK_o"));
    ASSERT_TRUE(m_player->Click("inv_CH3-GAS-MASK_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH3-GAS-MASK"));
    EXPECT_TRUE(Done(Chapter1_VascoRoom::kHintGasMask));

    // The drawings: the ring, the figurine, and the note leafed once.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_VascoRoom::kHintRing, "CATCHER_CLOSEUP_DRAWINGS"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_CLOSEUP_DRAWINGS", Chapter1_VascoRoom::kDrawingsCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_VascoRoom::kHintRing, "shelf:inv_CH3-VASCO-SIGNET_o"));
    ASSERT_TRUE(m_player->Click("shelf:inv_CH3-VASCO-SIGNET_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH3-VASCO-SIGNET"));
    ASSERT_NO_FATAL_FAILURE(
        ExpectHint(Chapter1_VascoRoom::kHintFigurine, "shelf:inv_CH3-AQUAPOLIS-TOWER-FIGURINE_o"));
    ASSERT_TRUE(m_player->Click("shelf:inv_CH3-AQUAPOLIS-TOWER-FIGURINE_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH3-AQUAPOLIS-TOWER-FIGURINE"));
    EXPECT_TRUE(Saved(Chapter1_VascoRoom::kFigurineTakenKey));

    ASSERT_NO_FATAL_FAILURE(Open("shelf:CATCHER_CLOSEUP_LETTER", Chapter1_VascoRoom::kNoteCloseUp));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CLICK_CLOSE_NOTE")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, 200, "the sheet lies again"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->Click("close-up exit")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_scene->GetCurrentCloseUpName() == Chapter1_VascoRoom::kDrawingsCloseUp; }, 150,
        "back at the drawings"))
        << m_player->LastError();
    EXPECT_TRUE(NoteAdded(Chapter1_VascoRoom::kNoteLetter));
    EXPECT_TRUE(Saved(Chapter1_VascoRoom::kLetterReadKey));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());

    // Nothing of this room's is left: the hint shows the way into the billiards for the ball.
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("CH1-VaskoRoomMGBilliards", "CATHCER_TELEPORT_MG_BILIARD"));
    for (int id = Chapter1_VascoRoom::kHintVasco; id <= Chapter1_VascoRoom::kHintFigurine; ++id)
        EXPECT_TRUE(DoneSaved(id)) << id;
}
