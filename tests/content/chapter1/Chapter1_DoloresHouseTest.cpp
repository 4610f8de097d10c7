// Dolores's house entered at every saved step of its valise, its photographs and box, its cabinet and
// its search, on the real scene of the sample tree: which pictures show, which catchers answer, and
// what the valise, the photographs and the cabinet let the player click once opened, all rebuilt
// from the saved steps alone. Also the first entry's cut-scene: skipped it ends with its journal note
// and the story flag; left halfway it is not shown again, and the next entry gives what its end gives.
#include "content/chapter1/Chapter1_DoloresHouse.h"

#include "core/NamedValueStore.h"
#include "hud/JournalSystem.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/CloseUpLoaderBase.h"
#include "tests/support/LocationRevisit.h"
#include "tests/support/SceneLook.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

using testsupport::AnsweringIn;
using testsupport::ShownIn;
using testsupport::wide;
using testsupport::Words;
using Tide::Chapter1_DoloresHouse;

namespace {

constexpr const char* kDoloresSceneCatchers[] = {"CATCHER_ValiseCU", "CATCHER_PhotoCU", "CATCHER_BuffetCU",
                                                 "CATCHER_HO", "CATCHER_CLICK_WINDOW"};
constexpr const char* kDoloresPictures[] = {
    "CH1-DoloresHouse_octopus-full_f",  "CH1-DoloresHouse_box-open-patch_f",
    "CH1-DoloresHouse_stone_f",         "CH1-DoloresHouse_bank-paint_f",
    "CH1-DoloresHouse_ball_o",          "CH1-DoloresHouse_medallion_f",
    "CH1-DoloresHouse_close_f",         "CH1-DoloresHouse_wave_f",
    "CH1-DoloresHouse_whale_o",         "CH1-DoloresHouse_scroll_f",
    "CH1-DoloresHouse_dolphin-patch_f", "CH1-DoloresHouse_cabinet-open-patch_f"};
constexpr const char* kValiseCatchers[] = {"CATCHER_OCTOPUS_ON_VALISE_CLICK", "CATCHER_VALISE_CU_DIARY"};
constexpr const char* kPhotoCatchers[] = {"CATHCER_USE_MEDALION", "CATHCER_CLICK_BOX_WITH_MEDALLION",
                                          "CATHCER_READ_LETTER", "CATCHER_CLICK_PHOTO", "CATHCER_BB_PHOTO"};
constexpr const char* kBuffetCatchers[] = {"CATCHER_RING_ON_DOOR_CLICK"};

// One saved state and the look it must give. `saved` lists the saved values: "i:KEY" a scene int
// of 1, "b:KEY" a scene bool, "search" the completed search. The other fields are space-separated
// names: the scene catchers that answer, the pictures that show, and the catchers of each close-up
// that answer once it is opened (a close-up whose way is off is not opened).
struct DoloresLookCase {
    const char* name;
    const char* saved;
    const char* catchers;
    const char* pictures;
    const char* valise;
    const char* photo;
    const char* buffet;
};

void Save(const char* saved) {
    for (const std::string& word : Words(saved)) {
        const std::wstring key = L"CH1-DoloresHouse_" + wide(word.substr(2));
        if (word == "search")
            Tide::SetProfileInt(L"CH1-DoloresHouse-HO_complete_no_object_name", 1);
        else if (word.rfind("i:", 0) == 0)
            Tide::SetProfileInt(key, 1);
        else
            Tide::SetProfileBool(key, true);
    }
}

class DoloresHouseEntry : public testsupport::LocationRevisit {
protected:
    void Enter(const std::string& tag, const char* saved, bool cutSceneSeen = true) {
        ASSERT_NO_FATAL_FAILURE(Revisit(tag, Chapter1_DoloresHouse::kSceneId, {}, kAllHintsOpen, [&] {
            if (cutSceneSeen) Tide::SetProfileInt(Chapter1_DoloresHouse::kVideoPlayedKey, 1);
            Save(saved);
        }));
        ASSERT_NE(Here<Chapter1_DoloresHouse>(), nullptr) << "the house's own class plays it";
    }
    // Opens the close-up through its way and answers which of `names` answer there.
    template <size_t N>
    std::set<std::string> OpenAndRead(const char* way, const char* closeUp, const char* const (&names)[N]) {
        std::set<std::string> on;
        if (!Answers(way)) return on;
        EXPECT_NO_FATAL_FAILURE(Open(way, closeUp));
        Tide::CloseUpLoaderBase* open = m_scene->GetCurrentCloseUp();
        if (open == nullptr) return on;
        on = AnsweringIn(*open, names);
        EXPECT_NO_FATAL_FAILURE(CloseTheCloseUp());
        return on;
    }
};

class DoloresHouseLook : public DoloresHouseEntry {
protected:
    // Enters at the row's saved step, in the game the first row started, and checks what the
    // row expects; a fatal failure ends only this row.
    void ExpectRow(const DoloresLookCase& c) {
        ASSERT_NO_FATAL_FAILURE(Enter(std::string("dolores-look-") + c.name, c.saved));
        EXPECT_EQ(AnsweringIn(*m_scene, kDoloresSceneCatchers), Words(c.catchers));
        EXPECT_EQ(ShownIn(*m_scene, kDoloresPictures), Words(c.pictures));
        EXPECT_EQ(m_scene->GetGuiLevel(), 0);
        EXPECT_EQ(OpenMonolog(), nullptr) << "the cut-scene was seen";
        // The search's hint is marked at entry once the search is complete.
        EXPECT_EQ(DoneSaved(Chapter1_DoloresHouse::kHintHidenScene), Words(c.saved).count("search") == 1);

        EXPECT_EQ(OpenAndRead("CATCHER_ValiseCU", Chapter1_DoloresHouse::kValiseCloseUp, kValiseCatchers),
                  Words(c.valise));
        EXPECT_EQ(OpenAndRead("CATCHER_PhotoCU", Chapter1_DoloresHouse::kPhotoCloseUp, kPhotoCatchers),
                  Words(c.photo));
        EXPECT_EQ(OpenAndRead("CATCHER_BuffetCU", Chapter1_DoloresHouse::kBuffetCloseUp, kBuffetCatchers),
                  Words(c.buffet));
    }
};

#define WAYS "CATCHER_ValiseCU CATCHER_PhotoCU CATCHER_BuffetCU CATCHER_CLICK_WINDOW "
#define CABINET "CH1-DoloresHouse_dolphin-patch_f CH1-DoloresHouse_cabinet-open-patch_f "
#define PHOTOS "CH1-DoloresHouse_wave_f CH1-DoloresHouse_whale_o "
#define BOX "CH1-DoloresHouse_close_f CH1-DoloresHouse_scroll_f "
#define VALISE_INSIDE "CH1-DoloresHouse_bank-paint_f CH1-DoloresHouse_ball_o "
#define PHOTO_CLICKS "CATCHER_CLICK_PHOTO CATHCER_BB_PHOTO "
#define PHOTO_LOCKED "CATHCER_USE_MEDALION CATHCER_CLICK_BOX_WITH_MEDALLION " PHOTO_CLICKS
#define OPENED "i:IS_YELLOW_STONE_TAKEN i:IS_USE_ICON_OCTOPUS i:IS_YOU_CAN_OPEN_VALISE i:IS_VALISE_OPEN "
#define EMPTIED OPENED "i:IS_NOT_FIRST_ITERATION i:IS_IMAGE_BRUSH_TAKEN i:SetTakeBall "
#define READ "b:isUseMedallion b:isClickBoxWithMedallion b:isReadScroll "
#define RING "i:IS_RING_USED i:IS_RING_APP i:IS_YOU_CAN_GO "

const DoloresLookCase kDoloresSteps[] = {
    // name, saved | scene catchers, pictures, valise, photographs, cabinet
    DoloresLookCase{
        "Arrival", "", WAYS,
        "CH1-DoloresHouse_box-open-patch_f CH1-DoloresHouse_stone_f " VALISE_INSIDE PHOTOS BOX CABINET,
        "CATCHER_OCTOPUS_ON_VALISE_CLICK", PHOTO_LOCKED, "CATCHER_RING_ON_DOOR_CLICK"},
    DoloresLookCase{"StoneTakenWhileLocked", "i:IS_YELLOW_STONE_TAKEN", WAYS,
                    "CH1-DoloresHouse_box-open-patch_f " VALISE_INSIDE PHOTOS BOX CABINET,
                    "CATCHER_OCTOPUS_ON_VALISE_CLICK", PHOTO_LOCKED, "CATCHER_RING_ON_DOOR_CLICK"},
    DoloresLookCase{
        "OctopusUsed", "i:IS_YELLOW_STONE_TAKEN i:IS_USE_ICON_OCTOPUS", WAYS,
        "CH1-DoloresHouse_octopus-full_f CH1-DoloresHouse_box-open-patch_f " VALISE_INSIDE PHOTOS BOX CABINET,
        "CATCHER_OCTOPUS_ON_VALISE_CLICK", PHOTO_LOCKED, "CATCHER_RING_ON_DOOR_CLICK"},
    DoloresLookCase{"ValiseOpen", OPENED, WAYS, VALISE_INSIDE PHOTOS BOX CABINET, "CATCHER_VALISE_CU_DIARY",
                    PHOTO_LOCKED, "CATCHER_RING_ON_DOOR_CLICK"},
    DoloresLookCase{"ValiseEmptied", EMPTIED, WAYS, PHOTOS BOX CABINET, "CATCHER_VALISE_CU_DIARY",
                    PHOTO_LOCKED, "CATCHER_RING_ON_DOOR_CLICK"},
    DoloresLookCase{"MedallionIn", EMPTIED "b:isUseMedallion", WAYS,
                    "CH1-DoloresHouse_medallion_f " PHOTOS BOX CABINET, "CATCHER_VALISE_CU_DIARY",
                    "CATHCER_CLICK_BOX_WITH_MEDALLION " PHOTO_CLICKS, "CATCHER_RING_ON_DOOR_CLICK"},
    DoloresLookCase{"BoxOpened", EMPTIED "b:isUseMedallion b:isClickBoxWithMedallion", WAYS,
                    PHOTOS "CH1-DoloresHouse_scroll_f " CABINET, "CATCHER_VALISE_CU_DIARY",
                    "CATHCER_READ_LETTER " PHOTO_CLICKS, "CATCHER_RING_ON_DOOR_CLICK"},
    DoloresLookCase{"LetterRead", EMPTIED READ, WAYS, PHOTOS CABINET, "CATCHER_VALISE_CU_DIARY", PHOTO_CLICKS,
                    "CATCHER_RING_ON_DOOR_CLICK"},
    // Both pictures taken before the letter: the chest of drawers stays open for the medallion.
    DoloresLookCase{"PicturesTakenFirst", "i:IS_VAWE_TAKEN i:IS_SPERM_WHALE_TAKEN", WAYS,
                    "CH1-DoloresHouse_box-open-patch_f CH1-DoloresHouse_stone_f " VALISE_INSIDE BOX CABINET,
                    "CATCHER_OCTOPUS_ON_VALISE_CLICK", PHOTO_LOCKED, "CATCHER_RING_ON_DOOR_CLICK"},
    DoloresLookCase{"PhotographsDone", EMPTIED READ "i:IS_VAWE_TAKEN i:IS_SPERM_WHALE_TAKEN",
                    "CATCHER_ValiseCU CATCHER_BuffetCU CATCHER_CLICK_WINDOW", CABINET,
                    "CATCHER_VALISE_CU_DIARY", "", "CATCHER_RING_ON_DOOR_CLICK"},
    DoloresLookCase{"RingIn", EMPTIED READ "i:IS_VAWE_TAKEN i:IS_SPERM_WHALE_TAKEN " RING,
                    "CATCHER_ValiseCU CATCHER_BuffetCU CATCHER_CLICK_WINDOW",
                    "CH1-DoloresHouse_cabinet-open-patch_f", "CATCHER_VALISE_CU_DIARY", "",
                    "CATCHER_RING_ON_DOOR_CLICK"},
    DoloresLookCase{
        "CabinetOpen",
        EMPTIED READ "i:IS_VAWE_TAKEN i:IS_SPERM_WHALE_TAKEN " RING "b:IS_YOU_CAN_OPEN_DOOR i:IS_BUFFET_OPEN",
        "CATCHER_ValiseCU CATCHER_HO CATCHER_CLICK_WINDOW", "", "CATCHER_VALISE_CU_DIARY", "", ""},
    DoloresLookCase{"SearchComplete",
                    EMPTIED READ "i:IS_VAWE_TAKEN i:IS_SPERM_WHALE_TAKEN " RING
                                 "b:IS_YOU_CAN_OPEN_DOOR i:IS_BUFFET_OPEN search",
                    "CATCHER_ValiseCU CATCHER_CLICK_WINDOW", "", "CATCHER_VALISE_CU_DIARY", "", ""}};
#undef WAYS
#undef CABINET
#undef PHOTOS
#undef BOX
#undef VALISE_INSIDE
#undef PHOTO_CLICKS
#undef PHOTO_LOCKED
#undef OPENED
#undef EMPTIED
#undef READ
#undef RING

TEST_F(DoloresHouseLook, EverySavedStepRebuildsTheSameLook) {
    for (const DoloresLookCase& c : kDoloresSteps) {
        SCOPED_TRACE(c.name);
        ExpectRow(c);
    }
}

// ---- The first entry's cut-scene ----

TEST_F(DoloresHouseEntry, TheFirstEntryPlaysTheCutSceneAndASkipEndsIt) {
    ASSERT_NO_FATAL_FAILURE(Enter("dolores-cut-scene", "", false));
    auto* house = Here<Chapter1_DoloresHouse>();
    ASSERT_NE(OpenMonolog(), nullptr);
    EXPECT_EQ(OpenMonolog()->GetId(), Chapter1_DoloresHouse::kCutSceneMonolog);
    EXPECT_TRUE(house->hideWorld) << "only the movie is drawn";
    EXPECT_TRUE(Saved(Chapter1_DoloresHouse::kMovieStartedKey));
    EXPECT_EQ(Tide::GetProfileInt(Chapter1_DoloresHouse::kVideoPlayedKey, 0), 0);
    ASSERT_TRUE(m_player->WaitTicks(60));
    ASSERT_TRUE(m_player->Click("story")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitMonologGone("the cut-scene is skipped"));
    EXPECT_FALSE(house->hideWorld);
    EXPECT_EQ(Tide::GetProfileInt(Chapter1_DoloresHouse::kVideoPlayedKey, 0), 1);
    EXPECT_TRUE(Tide::GetProfileBool(Chapter1_DoloresHouse::kStoryFlagKey, false));
    EXPECT_TRUE(NoteAdded(Chapter1_DoloresHouse::kNoteCutScene));
    // Not again.
    ASSERT_NO_FATAL_FAILURE(EnterSaved());
    EXPECT_EQ(OpenMonolog(), nullptr);
}

// A game left in the middle of the cut-scene, its started mark saved and its seen mark not, is
// continued: the next entry does not play the cut-scene again but gives what its end gives, the flag
// the village's later scene waits for and the journal's note among them. The keys are written as
// saved games already hold them, so a game saved halfway by an earlier build goes on the same way.
TEST_F(DoloresHouseEntry, ACutSceneLeftHalfwayGivesItsEndOnTheNextEntryWithoutPlayingAgain) {
    ASSERT_NO_FATAL_FAILURE(Enter("dolores-cut-scene-left", "", false));
    ASSERT_NE(OpenMonolog(), nullptr);
    EXPECT_TRUE(Tide::GetProfileBool(L"CH1-DoloresHouse_VIDEO_MOVIE_PLAY", false));
    EXPECT_EQ(Tide::GetProfileInt(L"Is_Video_Played", 0), 0);
    EXPECT_FALSE(Tide::GetProfileBool(L"MOVIE_WITH_VASCO_AND_DOLORES_ENDED", false));
    EXPECT_FALSE(NoteAdded(Chapter1_DoloresHouse::kNoteCutScene));
    // The game is left and continued: the same location entered anew.
    ASSERT_NO_FATAL_FAILURE(EnterSaved());
    EXPECT_EQ(OpenMonolog(), nullptr) << "the cut-scene is not played again";
    EXPECT_FALSE(Here<Chapter1_DoloresHouse>()->hideWorld);
    EXPECT_EQ(Tide::GetProfileInt(L"Is_Video_Played", 0), 1);
    EXPECT_TRUE(Tide::GetProfileBool(L"MOVIE_WITH_VASCO_AND_DOLORES_ENDED", false));
    EXPECT_TRUE(NoteAdded(Chapter1_DoloresHouse::kNoteCutScene));
}

} // namespace
