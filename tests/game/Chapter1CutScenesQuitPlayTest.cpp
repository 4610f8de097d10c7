// Chapter 1's movies and told stories quit half-way, in the started game on the sample tree: each is
// begun with real clicks, the game is ended as a player ends it (its saves written by the normal path)
// while it runs, and the kept game is continued. Most are seen only once (their once-only step is saved
// as they begin), so the journal note each gives at its end is given at the next entry instead; Vasco's
// cut-scene in the residence, quit under its last line, plays again with its note and its count.
#include "content/chapter1/CH1_CityEmbankment.h"
#include "content/chapter1/CH1_FishingVillage.h"
#include "content/chapter1/CH1_VascoResidence.h"
#include "content/chapter1/Chapter1_HouseShip.h"
#include "content/chapter1/Chapter1_Shore.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "hud/AchievementThresholds.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MovieObj.h"
#include "scenes/Tutorial.h"
#include "tests/support/LocationPlay.h"

#include <gtest/gtest.h>

#include <string>

namespace chapter1cutscenesquit {

using Embankment = Tide::CH1_CityEmbankment;
using HouseShip = Tide::Chapter1_HouseShip;
using Shore = Tide::Chapter1_Shore;
using Village = Tide::CH1_FishingVillage;
using Residence = Tide::CH1_VascoResidence;

void SetStep(const char* sceneId, const wchar_t* key) {
    Tide::SetProfileBool(Tide::StringToWString(sceneId) + L"_" + key, true);
}

bool Step(const char* sceneId, const wchar_t* key) {
    return Tide::GetProfileBool(Tide::StringToWString(sceneId) + L"_" + key, false);
}

// The tutorial answered and its steps over, as for a player past the shore.
void TutorialOver() {
    Tide::SetProfileBool(L"IS_DLG_SHOWED_TUTORIAL", true);
    Tide::SetProfileBool(L"TUTORIAL_SKIPPED", true);
    Tide::SetProfileInt(L"TUTORIAL_SKIPED", 1);
    Tide::Tutorial::SkipTutorial();
    for (int step = 0; step <= 6; ++step)
        Tide::Tutorial::DisableStep(step);
    Tide::SetProfileInt(Shore::kTravelTutorialKey, 1);
}

class Chapter1CutScenesQuitPlay : public testsupport::LocationPlay {
protected:
    void SetUp() override {
        LocationPlay::SetUp();
        m_savedPlayer = true;
        m_rechargeByEntering = false;
    }
    // Ends the game while it runs and continues the kept game in `sceneId`.
    void QuitAndContinue(const std::string& name, const char* sceneId) {
        ASSERT_NO_FATAL_FAILURE(QuitAndKeep(name));
        ASSERT_NO_FATAL_FAILURE(ContinueKept(name, name + "-continued"));
        ASSERT_EQ(m_sceneId, sceneId);
    }
    void WaitMonolog(int id, const char* what) {
        ASSERT_TRUE(m_player->WaitUntil(
            [&] { return OpenMonolog() != nullptr && OpenMonolog()->GetId() == id; }, 300, what))
            << m_player->LastError();
    }
};


TEST_F(Chapter1CutScenesQuitPlay, TheShoresMemoryQuitGivesItsNote) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("ch1-quit-memory", Shore::kSceneId, {}, {0, -1}, [] {
        TutorialOver();
        Tide::SetProfileBool(Shore::kJournalEnabledKey, true);
        Tide::SetProfileInt(L"IS_JOURNAL_INITIALIZED", 1);
        for (const wchar_t* key : {Shore::kArrivalPlayedKey, Shore::kNoteTakenKey, Shore::kShellTakenKey,
                                   Shore::kPuddleEmptyToldKey})
            SetStep(Shore::kSceneId, key);
    }));
    // The dolphin's count, advanced at every entry, greets the player first.
    ASSERT_NO_FATAL_FAILURE(DismissCongratulation(Shore::kDolphinAchievement));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_TRUE(m_player->Click("RADIO_VIDEO")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitMonolog(Shore::kMemoryMonolog, "the memory"));
    ASSERT_TRUE(Step(Shore::kSceneId, Shore::kMemoryPlayedKey)) << "seen once only";
    ASSERT_FALSE(NoteAdded(1)) << "the memory still plays";
    ASSERT_NO_FATAL_FAILURE(QuitAndContinue("ch1-quit-memory", Shore::kSceneId));

    EXPECT_TRUE(NoteAdded(1));
    EXPECT_FALSE(Answers("RADIO_VIDEO")) << "the memory plays no more";
}

// Dolores's movie plays in the window's close-up, which the sample tree draws as a still picture (its
// close-ups hold no movies): the game a quit during the movie left behind is entered as it was saved, the
// movie seen and its note not given.
TEST_F(Chapter1CutScenesQuitPlay, DoloresMovieAtTheWindowQuitGivesItsNoteAndLeavesTheDoorPart) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("ch1-quit-window", Embankment::kSceneId, {}, {0, -1}, [] {
        TutorialOver();
        Tide::SetProfileBool(Tide::StringToWString(Embankment::kSceneId) + L"_" + Embankment::kFirstLoadKey, false);
        SetStep(Embankment::kSceneId, Embankment::kWindowMoviePlayedKey);
    }));
    EXPECT_TRUE(NoteAdded(Embankment::kNoteWindow));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_WINDOW_CU", Embankment::kWindowCloseUp));
    ASSERT_NO_FATAL_FAILURE(TakeFromCloseUp("CATCHER_CLICK_DOOR_PART", L"CH1-VIOLET-DOOR-PART"));
}

TEST_F(Chapter1CutScenesQuitPlay, TheBridgesMovieInTheVillageQuitGivesItsNote) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("ch1-quit-bridge", Village::kSceneId, {}, {0, -1}, [] {
        TutorialOver();
        SetStep(Village::kSceneId, Village::kFirstPlayKey);
    }));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_TRUE(m_player->Click("CATCHER_MOVE_RIGHT")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitMonolog(Village::kBridgeMonolog, "the bridge's movie"));
    ASSERT_TRUE(Step(Village::kSceneId, Village::kBrokenBridgeKey)) << "seen once only";
    ASSERT_FALSE(NoteAdded(Village::kNoteBridge)) << "the movie still plays";
    ASSERT_NO_FATAL_FAILURE(QuitAndContinue("ch1-quit-bridge", Village::kSceneId));

    EXPECT_TRUE(NoteAdded(Village::kNoteBridge));
    EXPECT_FALSE(Answers("CATCHER_MOVE_RIGHT")) << "the bridge is down for good";
}

TEST_F(Chapter1CutScenesQuitPlay, TheAlbumsStoryInTheHouseShipQuitGivesItsNote) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("ch1-quit-album", HouseShip::kSceneId, {}, {0, -1}, [] {
        TutorialOver();
        Tide::SetProfileBool(Shore::kJournalEnabledKey, true);
        Tide::SetProfileInt(L"IS_JOURNAL_INITIALIZED", 1);
        for (const wchar_t* key : {HouseShip::kPearlTakenKey, HouseShip::kMedallionAddedKey, HouseShip::kSnapOpenKey})
            SetStep(HouseShip::kSceneId, key);
    }));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_NO_FATAL_FAILURE(Open("ALBUM_CU", HouseShip::kAlbumCloseUp));
    ASSERT_TRUE(m_player->Click("shelf:ALBUM")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitMonolog(HouseShip::kAlbumMonolog, "the album's story"));
    ASSERT_TRUE(Step(HouseShip::kSceneId, HouseShip::kAlbumOpenKey)) << "told once only";
    ASSERT_FALSE(NoteAdded(HouseShip::kNoteAlbum)) << "the story is still told";
    ASSERT_NO_FATAL_FAILURE(QuitAndContinue("ch1-quit-album", HouseShip::kSceneId));

    EXPECT_TRUE(NoteAdded(HouseShip::kNoteAlbum));
    // The page the story would have turned is turned by a click.
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_NO_FATAL_FAILURE(Open("ALBUM_CU", HouseShip::kAlbumCloseUp));
    EXPECT_EQ(OpenMonolog(), nullptr) << "the story is not told twice";
    ASSERT_TRUE(m_player->Click("shelf:ALBUM")) << m_player->LastError();
    EXPECT_TRUE(Step(HouseShip::kSceneId, HouseShip::kSecondPageKey));
}

TEST_F(Chapter1CutScenesQuitPlay, VascosCutSceneQuitUnderItsLastLinePlaysAgainWithItsNoteAndCount) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("ch1-quit-residence", Residence::kSceneId, {}, {0, -1}, TutorialOver));
    const int before = Tide::AchievementThresholds::GetAchievementCounter(Residence::kAchievement);
    ASSERT_NO_FATAL_FAILURE(WaitMonolog(Residence::kEntryMonolog, "Vasco's cut-scene"));
    auto* movie = m_scene->FindObjectAs<Tide::MovieObj>("MOV_EVIL_MAN");
    ASSERT_NE(movie, nullptr);
    ASSERT_TRUE(m_player->WaitUntil([&] { return movie->IsFinished(); }, 3600, "the movie ends")) << m_player->LastError();
    ASSERT_NE(OpenMonolog(), nullptr) << "its last line still shows";
    ASSERT_FALSE(NoteAdded(Residence::kJournalNote));
    ASSERT_NO_FATAL_FAILURE(QuitAndContinue("ch1-quit-residence", Residence::kSceneId));

    ASSERT_NO_FATAL_FAILURE(WaitMonolog(Residence::kEntryMonolog, "the cut-scene again"));
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    EXPECT_TRUE(Step(Residence::kSceneId, Residence::kCutSceneEndKey));
    EXPECT_TRUE(NoteAdded(Residence::kJournalNote));
    ASSERT_NO_FATAL_FAILURE(DismissCongratulation(Residence::kAchievement));
    EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(Residence::kAchievement), before + 1);
}

} // namespace chapter1cutscenesquit
