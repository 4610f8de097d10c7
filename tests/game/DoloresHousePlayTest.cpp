// Dolores's house played with real mouse events on the sample tree, from the state a player arrives
// in from the city embankment (the octopus icon, the medallion and the dolphin ring held, every action
// outside the house done): the cut-scene skipped, the yellow stone taken while the valise is still
// locked, the valise opened with the octopus and emptied, the diary read, the cabinet opened with the
// ring and the search entered (its result written as the search stores it, since the search has no
// class of its own yet), the figurine and the wave image taken, the box opened with the medallion, the
// comic letter read, and the way back to the embankment. After every step the hint button is pressed
// and must point at the object where the next action really is.
#include "content/chapter1/Chapter1_DoloresHouse.h"

#include "app/core/NamedValueStore.h"
#include "hud/AchievementThresholds.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "tests/support/LocationPlay.h"

#include <gtest/gtest.h>

#include <string>

using Tide::Chapter1_DoloresHouse;

namespace {

class DoloresHousePlay : public testsupport::LocationPlay {
protected:
    void Arrive() {
        ASSERT_NO_FATAL_FAILURE(ArriveAt("dolores-play", Chapter1_DoloresHouse::kSceneId,
                                         {L"CH1-ICON-OCTOPUS", L"CH1-MEDALLION", L"CH1-DOLPHIN-RING"},
                                         {Chapter1_DoloresHouse::kHintStone, Chapter1_DoloresHouse::kHintWave}));
        ASSERT_NE(Here<Chapter1_DoloresHouse>(), nullptr) << "the house's own class plays it";
    }
    // Clicks a pick-up of the open close-up and takes the item into the panel.
    void Take(const std::string& pickUp, const std::wstring& item) {
        ASSERT_TRUE(m_player->Click("shelf:" + pickUp)) << m_player->LastError();
        ASSERT_NO_FATAL_FAILURE(Receive(item));
    }
    void CloseTheCloseUp() {
        ASSERT_TRUE(m_player->Click("close-up exit")) << m_player->LastError();
        ASSERT_NO_FATAL_FAILURE(WaitClosed());
    }
};

} // namespace

TEST_F(DoloresHousePlay, FromTheCutSceneToTheWayBack) {
    ASSERT_NO_FATAL_FAILURE(Arrive());

    // The cut-scene of the first entry, skipped.
    ASSERT_NE(OpenMonolog(), nullptr);
    ASSERT_TRUE(m_player->WaitTicks(60));
    ASSERT_TRUE(m_player->Click("story")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitMonologGone("the cut-scene is skipped"));
    EXPECT_TRUE(NoteAdded(Chapter1_DoloresHouse::kNoteCutScene));
    EXPECT_TRUE(Tide::GetProfileBool(Chapter1_DoloresHouse::kStoryFlagKey, false));

    // The valise: the stone beside the lock while it is locked.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintStone, "CATCHER_ValiseCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_ValiseCU", Chapter1_DoloresHouse::kValiseCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintStone, "shelf:inv_CH1-YELLOW-STONE_o"));
    ASSERT_NO_FATAL_FAILURE(Take("inv_CH1-YELLOW-STONE_o", L"CH1-YELLOW-STONE"));
    EXPECT_TRUE(Done(Chapter1_DoloresHouse::kHintStone));
    EXPECT_FALSE(Saved(Chapter1_DoloresHouse::kOctopusUsedKey)) << "still locked";

    // A click with an empty hand before the octopus opens nothing.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintOctopus, "shelf:CATCHER_OCTOPUS_ON_VALISE_CLICK"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_OCTOPUS_ON_VALISE_CLICK")) << m_player->LastError();
    EXPECT_FALSE(Saved(Chapter1_DoloresHouse::kCanOpenValiseKey));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-ICON-OCTOPUS"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_OCTOPUS_ON_VALISE_CLICK")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Chapter1_DoloresHouse::kHintOctopus));
    EXPECT_TRUE(NoteAdded(Chapter1_DoloresHouse::kNoteOctopus));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-ICON-OCTOPUS"));

    ASSERT_NO_FATAL_FAILURE(
        ExpectHint(Chapter1_DoloresHouse::kHintValiseOpened, "shelf:CATCHER_OCTOPUS_ON_VALISE_CLICK"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_OCTOPUS_ON_VALISE_CLICK")) << m_player->LastError();
    EXPECT_TRUE(Done(Chapter1_DoloresHouse::kHintValiseOpened));
    ASSERT_TRUE(m_player->WaitTicks(40)) << "the lid fades";
    EXPECT_TRUE(Answers("CATCHER_ValiseCU"));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintBrush, "shelf:inv_CH1-BANK-PAINT_o"));
    ASSERT_NO_FATAL_FAILURE(Take("inv_CH1-BANK-PAINT_o", L"CH1-BANK-PAINT"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintBall, "shelf:inv_CH3-BILLIARD-BALL_o"));
    ASSERT_NO_FATAL_FAILURE(Take("inv_CH3-BILLIARD-BALL_o", L"CH3-BILLIARD-BALL"));

    // The diary, a close-up inside the valise's.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintDiary, "shelf:CATCHER_VALISE_CU_DIARY"));
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CATCHER_VALISE_CU_DIARY", Chapter1_DoloresHouse::kDiaryCloseUp));
    EXPECT_TRUE(Done(Chapter1_DoloresHouse::kHintDiary));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_VALISE_CU_DIARY_CLICK")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_scene->GetCurrentCloseUpName() == Chapter1_DoloresHouse::kValiseCloseUp; }, 150,
        "back in the valise"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(30));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());

    // The cabinet: the ring, then a click opens it and it closes by itself.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintRing, "CATCHER_BuffetCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BuffetCU", Chapter1_DoloresHouse::kBuffetCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintRing, "shelf:CATCHER_RING_ON_DOOR_CLICK"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-DOLPHIN-RING"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_RING_ON_DOOR_CLICK")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Chapter1_DoloresHouse::kHintRing));
    ASSERT_NO_FATAL_FAILURE(
        ExpectHint(Chapter1_DoloresHouse::kHintCabinetOpened, "shelf:CATCHER_RING_ON_DOOR_CLICK"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_RING_ON_DOOR_CLICK")) << m_player->LastError();
    EXPECT_TRUE(Done(Chapter1_DoloresHouse::kHintCabinetOpened));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the doors open undisturbed";
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, 100, "the input comes back"))
        << m_player->LastError();
    EXPECT_FALSE(Answers("CATCHER_BuffetCU"));

    // The search: its result written as it stores it.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintHidenScene, "CATCHER_HO"));
    ASSERT_NE(LeaveThrough("CATCHER_HO", Chapter1_DoloresHouse::kHidenSceneId), nullptr);
    WriteSearchComplete(Chapter1_DoloresHouse::kHidenSceneId);
    ASSERT_NO_FATAL_FAILURE(ReturnTo(Chapter1_DoloresHouse::kSceneId));
    EXPECT_TRUE(Done(Chapter1_DoloresHouse::kHintHidenScene));
    EXPECT_FALSE(Answers("CATCHER_HO"));
    EXPECT_EQ(OpenMonolog(), nullptr) << "the cut-scene is not played again";

    // The photographs: the figurine, the medallion and the wave image.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintWhale, "CATCHER_PhotoCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_PhotoCU", Chapter1_DoloresHouse::kPhotoCloseUp));
    ASSERT_NO_FATAL_FAILURE(
        ExpectHint(Chapter1_DoloresHouse::kHintWhale, "shelf:inv_CH1-SPERM-WHALE-FIGURINE_o"));
    ASSERT_NO_FATAL_FAILURE(Take("inv_CH1-SPERM-WHALE-FIGURINE_o", L"CH1-SPERM-WHALE-FIGURINE"));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintMedallion, "shelf:CATHCER_USE_MEDALION"));
    ASSERT_NO_FATAL_FAILURE(Hold(L"CH1-MEDALLION"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_MEDALION")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Chapter1_DoloresHouse::kHintMedallion));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintWave, "shelf:inv_CH1-IMAGE-WAVE_o"));
    ASSERT_NO_FATAL_FAILURE(Take("inv_CH1-IMAGE-WAVE_o", L"CH1-IMAGE-WAVE"));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Chapter1_DoloresHouse::kPhotoCloseUp)
        << "the letter is still to be read";

    // The box and the letter: a voiced comic of three pages.
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_CLICK_BOX_WITH_MEDALLION")) << m_player->LastError();
    EXPECT_TRUE(Saved(Chapter1_DoloresHouse::kBoxOpenedKey));
    ASSERT_TRUE(m_player->WaitTicks(30));
    const int counterBefore =
        Tide::AchievementThresholds::GetAchievementCounter(Chapter1_DoloresHouse::kLetterAchievement);
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CATHCER_READ_LETTER", Chapter1_DoloresHouse::kLetterCloseUp));
    ASSERT_NE(OpenMonolog(), nullptr);
    EXPECT_EQ(OpenMonolog()->GetId(), Chapter1_DoloresHouse::kComicMonolog);
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    // The comic's step reaches the letter's achievement.
    ASSERT_NO_FATAL_FAILURE(DismissCongratulation(Chapter1_DoloresHouse::kLetterAchievement));
    EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(Chapter1_DoloresHouse::kLetterAchievement),
              counterBefore + 1);
    ASSERT_TRUE(m_player->WaitTicks(30));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_PHOTO_CU_LETTER_CLICK")) << m_player->LastError();
    // The letter closes, and with it the emptied photographs.
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_scene->GetCurrentCloseUpName() != Chapter1_DoloresHouse::kLetterCloseUp; }, 150,
        "the letter closes"))
        << m_player->LastError();
    EXPECT_TRUE(NoteAdded(Chapter1_DoloresHouse::kNoteLetter));
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUp() == nullptr; }, 150,
                                    "the photographs close"))
        << m_player->LastError() << " open: " << m_scene->GetCurrentCloseUpName();
    EXPECT_TRUE(NoteAdded(Chapter1_DoloresHouse::kNoteLetter));
    EXPECT_TRUE(Saved(Chapter1_DoloresHouse::kLetterReadKey));
    EXPECT_FALSE(Answers("CATCHER_PhotoCU"));

    // Nothing is left here: the hint has no action in the house any more.
    AskHint();
    EXPECT_NE(SceneOfHint(Hints().GetCurrentHintId()), m_sceneId);
    ASSERT_NE(LeaveThrough("back", Chapter1_DoloresHouse::kBackSceneId), nullptr);

    for (int id = Chapter1_DoloresHouse::kHintStone; id <= Chapter1_DoloresHouse::kHintWave; ++id)
        EXPECT_TRUE(DoneSaved(id)) << id;
    for (const wchar_t* item : {L"CH1-YELLOW-STONE", L"CH1-BANK-PAINT", L"CH3-BILLIARD-BALL",
                                L"CH1-SPERM-WHALE-FIGURINE", L"CH1-IMAGE-WAVE"})
        EXPECT_TRUE(SavedHolds(item)) << "an item is missing";
    for (const wchar_t* item : {L"CH1-ICON-OCTOPUS", L"CH1-MEDALLION", L"CH1-DOLPHIN-RING"})
        EXPECT_FALSE(SavedHolds(item)) << "used up";
}
