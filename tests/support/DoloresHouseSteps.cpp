#include "tests/support/DoloresHouseSteps.h"

#include "tests/support/DoloresHouseHoPlay.h"
#include "tests/support/SearchAchievement.h"
#include "tests/support/TextHelpers.h"

#include "app/core/NamedValueStore.h"
#include "content/chapter1/Chapter1_DoloresHouse.h"
#include "hud/AchievementThresholds.h"
#include "hud/InventoryPanel.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/KeySceneBase.h"

using Tide::Chapter1_DoloresHouse;

namespace testsupport {

namespace {

// A scene int of the house, as the profile keeps it.
bool HouseInt(const wchar_t* key) {
    return Tide::GetProfileInt(std::wstring(L"CH1-DoloresHouse_") + key, 0) != 0;
}

} // namespace

// ---- The first visit ----

void DoloresHouseSteps::DoloresCutScene() {
    auto* house = Here<Chapter1_DoloresHouse>();
    ASSERT_NE(house, nullptr) << "the house's own class plays it";
    ASSERT_NE(OpenMonolog(), nullptr) << "the first entry plays the cut-scene";
    EXPECT_EQ(OpenMonolog()->GetId(), Chapter1_DoloresHouse::kCutSceneMonolog);
    EXPECT_TRUE(house->hideWorld) << "only the movie is drawn";
    EXPECT_EQ(Tide::GetProfileInt(Chapter1_DoloresHouse::kVideoPlayedKey, 0), 0);
    ASSERT_TRUE(m_player->WaitTicks(60));
    ASSERT_TRUE(m_player->Click("story")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitMonologGone("the cut-scene is skipped"));
    EXPECT_FALSE(house->hideWorld);
    EXPECT_EQ(Tide::GetProfileInt(Chapter1_DoloresHouse::kVideoPlayedKey, 0), 1);
    EXPECT_TRUE(Tide::GetProfileBool(Chapter1_DoloresHouse::kStoryFlagKey, false));
    EXPECT_TRUE(NoteAdded(Chapter1_DoloresHouse::kNoteCutScene));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(200));
}

void DoloresHouseSteps::DoloresStone() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintStone, "CATCHER_ValiseCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_ValiseCU", Chapter1_DoloresHouse::kValiseCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintStone, "shelf:inv_CH1-YELLOW-STONE_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH1-YELLOW-STONE_o", L"CH1-YELLOW-STONE"));
    EXPECT_TRUE(Done(Chapter1_DoloresHouse::kHintStone));
    EXPECT_TRUE(HouseInt(Chapter1_DoloresHouse::kStoneTakenKey));
    // The valise is still locked: its lid lies over the brush and the ball.
    EXPECT_FALSE(HouseInt(Chapter1_DoloresHouse::kOctopusUsedKey));
    EXPECT_FALSE(HouseInt(Chapter1_DoloresHouse::kCanOpenValiseKey));
    Tide::BaseGameObj* lid = Find("shelf:CH1-DoloresHouse-ValiseCU_box-close_f");
    ASSERT_NE(lid, nullptr);
    EXPECT_GT(lid->GetColor().a, 0) << "the lid is closed";
    EXPECT_FALSE(m_panel->HasItem(L"CH1-BANK-PAINT"));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    EXPECT_FALSE(Shows("CH1-DoloresHouse_stone_f"));
    EXPECT_TRUE(Shows("CH1-DoloresHouse_box-open-patch_f")) << "the valise stays shut in the room";
    EXPECT_TRUE(Answers("CATCHER_ValiseCU")) << "the octopus is still wanted there";
}

void DoloresHouseSteps::DoloresPhotographs() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintWhale, "CATCHER_PhotoCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_PhotoCU", Chapter1_DoloresHouse::kPhotoCloseUp));
    ASSERT_NO_FATAL_FAILURE(
        ExpectHint(Chapter1_DoloresHouse::kHintWhale, "shelf:inv_CH1-SPERM-WHALE-FIGURINE_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH1-SPERM-WHALE-FIGURINE_o", L"CH1-SPERM-WHALE-FIGURINE"));
    EXPECT_TRUE(Done(Chapter1_DoloresHouse::kHintWhale));

    // The box takes the medallion.
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintMedallion, "shelf:CATHCER_USE_MEDALION"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH1-MEDALLION"));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_MEDALION")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Chapter1_DoloresHouse::kHintMedallion));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-MEDALLION")) << "the box keeps the medallion";
    EXPECT_TRUE(Saved(Chapter1_DoloresHouse::kMedallionUsedKey));

    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintWave, "shelf:inv_CH1-IMAGE-WAVE_o"));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("inv_CH1-IMAGE-WAVE_o", L"CH1-IMAGE-WAVE"));
    EXPECT_TRUE(Done(Chapter1_DoloresHouse::kHintWave));
    // Both pictures are taken, but the letter is still to be read: the photographs stay open.
    ASSERT_TRUE(m_player->WaitTicks(40));
    EXPECT_EQ(m_scene->GetCurrentCloseUpName(), Chapter1_DoloresHouse::kPhotoCloseUp)
        << "the letter is still to be read";
    EXPECT_TRUE(Answers("CATCHER_PhotoCU"));

    // The box opens and the letter is read: a voiced comic of three pages.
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
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUp() == nullptr; }, 150,
                                    "the photographs close"))
        << m_player->LastError() << " open: " << m_scene->GetCurrentCloseUpName();
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_TRUE(NoteAdded(Chapter1_DoloresHouse::kNoteLetter));
    EXPECT_TRUE(Saved(Chapter1_DoloresHouse::kLetterReadKey));
    EXPECT_FALSE(Answers("CATCHER_PhotoCU"));
    EXPECT_FALSE(Shows("CH1-DoloresHouse_scroll_f"));
    EXPECT_FALSE(Shows("CH1-DoloresHouse_wave_f"));
    EXPECT_FALSE(Shows("CH1-DoloresHouse_whale_o"));
}

// ---- The visit with the dolphin ring ----

void DoloresHouseSteps::DoloresCabinet() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintRing, "CATCHER_BuffetCU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BuffetCU", Chapter1_DoloresHouse::kBuffetCloseUp));
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintRing, "shelf:CATCHER_RING_ON_DOOR_CLICK"));
    ASSERT_NO_FATAL_FAILURE(HoldInView(L"CH1-DOLPHIN-RING"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_RING_ON_DOOR_CLICK")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitHandEmpty());
    EXPECT_TRUE(Done(Chapter1_DoloresHouse::kHintRing));
    EXPECT_FALSE(m_panel->HasItem(L"CH1-DOLPHIN-RING")) << "the socket keeps the ring";
    EXPECT_TRUE(HouseInt(Chapter1_DoloresHouse::kCanGoKey));

    // A click opens the cabinet; the input waits while its doors open, then the close-up closes.
    ASSERT_NO_FATAL_FAILURE(
        ExpectHint(Chapter1_DoloresHouse::kHintCabinetOpened, "shelf:CATCHER_RING_ON_DOOR_CLICK"));
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_RING_ON_DOOR_CLICK")) << m_player->LastError();
    EXPECT_TRUE(Done(Chapter1_DoloresHouse::kHintCabinetOpened));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1) << "the doors open undisturbed";
    ASSERT_NO_FATAL_FAILURE(WaitClosed());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack(100));
    EXPECT_FALSE(Answers("CATCHER_BuffetCU"));
    EXPECT_TRUE(Answers("CATCHER_HO"));
    EXPECT_FALSE(Shows("CH1-DoloresHouse_cabinet-open-patch_f"));
}

void DoloresHouseSteps::DoloresSearch() {
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Chapter1_DoloresHouse::kHintHidenScene, "CATCHER_HO"));
    const int searches = StepSearchesWithoutHint();
    const Tide::QuenScene* search = LeaveThrough("CATCHER_HO", Chapter1_DoloresHouse::kHidenSceneId);
    ASSERT_NE(search, nullptr);
    // The scissors, the nippers and every object found; the completion leads back with the image.
    ASSERT_NO_FATAL_FAILURE(PlayDoloresHouseHoToItsEnd(*m_game));
    ASSERT_NO_FATAL_FAILURE(Attach(search));
    ASSERT_EQ(m_sceneId, Chapter1_DoloresHouse::kSceneId);
    ASSERT_NO_FATAL_FAILURE(Receive(L"CH1-IMAGE-ANHORS"));
    // A search finished without a hint counts toward the searches' achievement, whose pop-up comes
    // up here when the count reaches one of its tiers.
    EXPECT_EQ(StepSearchesWithoutHint(), searches + 1) << "a search played without a hint counts";
    if (StepSearchPopupAt(searches + 1)) {
        ASSERT_NO_FATAL_FAILURE(DismissCongratulation(Tide::DynamicHidenScene::kAchievementCounter));
    }
    EXPECT_EQ(
        Tide::GetProfileInt(wide(Chapter1_DoloresHouse::kHidenSceneId) + L"_complete_no_object_name", 0), 1);
    EXPECT_TRUE(Done(Chapter1_DoloresHouse::kHintHidenScene));
    EXPECT_FALSE(Answers("CATCHER_HO"));
    EXPECT_FALSE(Answers("CATCHER_BuffetCU"));
    EXPECT_EQ(OpenMonolog(), nullptr) << "the cut-scene is not played again";
}

} // namespace testsupport
