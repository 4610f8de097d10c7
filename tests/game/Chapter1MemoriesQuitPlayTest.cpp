// Chapter 1's memories and movies quit half-way, in the started game on the sample tree: each is begun with
// real clicks, the game is ended as a player ends it (its saves written by the normal path) while it
// plays, and the kept game is continued. The journal note a memory gives at its end is not lost: a
// memory plays once, and the next entry gives what its end would have given.
#include "content/chapter1/CH1_FishingVillage.h"
#include "content/chapter1/Chapter1_HouseShip.h"
#include "content/chapter1/Chapter1_Shore.h"

#include "app/MusicDuckLevel.h"
#include "core/NamedValueStore.h"
#include "hud/JournalSystem.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"
#include "scenes/Tutorial.h"
#include "tests/support/AchievementPopUp.h"
#include "tests/support/LocationPlay.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace chapter1memoriesquit {

using Ship = Tide::Chapter1_HouseShip;
using Village = Tide::CH1_FishingVillage;
using Shore = Tide::Chapter1_Shore;

class Chapter1MemoriesQuitPlay : public testsupport::LocationPlay {
protected:
    void SetUp() override {
        LocationPlay::SetUp();
        m_savedPlayer = true;
        m_rechargeByEntering = false;
    }
    // The tutorial answered with no, the island done, the journal found.
    static void PastTheIsland() {
        Tide::SetProfileBool(L"IS_DLG_SHOWED_TUTORIAL", true);
        Tide::SetProfileBool(L"TUTORIAL_SKIPPED", true);
        Tide::SetProfileInt(L"TUTORIAL_SKIPED", 1);
        Tide::Tutorial::SkipTutorial();
        for (int step = 0; step <= 6; ++step)
            Tide::Tutorial::DisableStep(step);
        MarkHintsDone({40, 41, 42, 43, 44, 45});
        Tide::SetProfileBool(L"CH1-SmallIsland_isMedallionTaken", true);
        Tide::SetProfileInt(L"CH1-SmallIsland_shovelState", 3);
        WriteSearchComplete("CH1-SmallIsland-HO");
        Tide::SetProfileBool(Shore::kJournalEnabledKey, true);
        Tide::SetProfileInt(L"IS_JOURNAL_INITIALIZED", 1);
    }
    static void SetStep(const char* sceneId, const wchar_t* key) {
        Tide::SetProfileBool(testsupport::wide(sceneId) + L"_" + key, true);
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
    // The pop-up of the dolphins' friendship, which greets every first entry of the shore.
    void DismissFriendship() {
        ASSERT_TRUE(m_player->WaitTicks(30));
        if (testsupport::AchievementPopUp(*m_scene) != nullptr) {
            ASSERT_NO_FATAL_FAILURE(DismissCongratulation(Shore::kDolphinAchievement));
        }
    }
};


TEST_F(Chapter1MemoriesQuitPlay, TheRadiosMemoryQuitGivesItsNote) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("ch1-memories-radio", Shore::kSceneId,
                                     {L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-SHELL"}, kAllHintsOpen, [] {
                                         PastTheIsland();
                                         for (const wchar_t* key :
                                              {Shore::kArrivalPlayedKey, Shore::kIslandOnMapKey,
                                               Shore::kNoteTakenKey, Shore::kShellTakenKey})
                                             SetStep(Shore::kSceneId, key);
                                         MarkHintsDone({Shore::kHintJournal, Shore::kHintShell});
                                     }));
    ASSERT_NO_FATAL_FAILURE(DismissFriendship());
    ASSERT_TRUE(m_player->Click("RADIO_VIDEO")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitMonolog(Shore::kMemoryMonolog, "the memory"));
    ASSERT_NO_FATAL_FAILURE(QuitAndContinue("ch1-memories-radio", Shore::kSceneId));

    EXPECT_TRUE(NoteAdded(Shore::kNoteMemory)) << "the memory's note comes with the next entry";
    EXPECT_FALSE(Answers("RADIO_VIDEO")) << "the memory plays once";
    ASSERT_NO_FATAL_FAILURE(DismissFriendship());
    ASSERT_NO_FATAL_FAILURE(QuitAndContinue("ch1-memories-radio", Shore::kSceneId));
    EXPECT_TRUE(NoteAdded(Shore::kNoteMemory));
    EXPECT_EQ(Tide::JournalSystem::GetNoteState(Shore::kNoteMemory), Tide::JournalSystem::kNew);
}

TEST_F(Chapter1MemoriesQuitPlay, TheAlbumsStoryQuitGivesItsNoteAndLeavesTheMusicAlone) {
    ASSERT_NO_FATAL_FAILURE(
        ArriveAt("ch1-memories-album", "CH1-HouseShip", {L"CH1-MEDALLION", L"CH1-PEARLS"}, kAllHintsOpen, [] {
            PastTheIsland();
            Tide::SetProfileInt(Shore::kTravelTutorialKey, 1);
            MarkHintsDone({100, 101, 102, 103, 104, 105, Ship::kHintPearls, Ship::kHintHeart});
            for (const wchar_t* key : {Ship::kPearlTakenKey, Ship::kMedallionAddedKey, Ship::kSnapOpenKey})
                SetStep("CH1-HouseShip", key);
        }));
    ASSERT_NO_FATAL_FAILURE(Open("ALBUM_CU", Ship::kAlbumCloseUp));
    ASSERT_TRUE(m_player->Click("shelf:ALBUM")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitMonolog(Ship::kAlbumMonolog, "the story"));
    ASSERT_EQ(Tide::GetMusicDuckLevel(), 20) << "the story keeps the music quiet";
    ASSERT_NO_FATAL_FAILURE(QuitAndContinue("ch1-memories-album", "CH1-HouseShip"));

    EXPECT_EQ(Tide::GetMusicDuckLevel(), 0) << "the story that turned the music down is gone";
    EXPECT_TRUE(NoteAdded(Ship::kNoteAlbum)) << "the story's note comes with the next entry";
    // The open album's click turns the page, and the map and the clamp come after it.
    ASSERT_NO_FATAL_FAILURE(Open("ALBUM_CU", Ship::kAlbumCloseUp));
    ASSERT_TRUE(m_player->Click("shelf:ALBUM")) << m_player->LastError();
    EXPECT_EQ(OpenMonolog(), nullptr) << "the story is told once";
    EXPECT_TRUE(Saved(Ship::kSecondPageKey));
    EXPECT_TRUE(DoneSaved(Ship::kHintPage));
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_TRUE(CloseUpAnswers("MAP"));
    EXPECT_EQ(Tide::GetMusicDuckLevel(), 0);
}

TEST_F(Chapter1MemoriesQuitPlay, TheVillageBridgesMovieQuitGivesItsNote) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("ch1-memories-bridge", "CH1-FishingVillage",
                                     {L"CH1-MEDALLION", L"CH1-WHISTLE"}, kAllHintsOpen, [] {
                                         PastTheIsland();
                                         SetStep("CH1-FishingVillage", Village::kFirstPlayKey);
                                     }));
    ASSERT_EQ(OpenMonolog(), nullptr);
    ASSERT_TRUE(m_player->Click("CATCHER_MOVE_RIGHT")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitMonolog(Village::kBridgeMonolog, "the bridge's movie"));
    ASSERT_NO_FATAL_FAILURE(QuitAndContinue("ch1-memories-bridge", "CH1-FishingVillage"));

    EXPECT_TRUE(NoteAdded(Village::kNoteBridge)) << "the movie's note comes with the next entry";
    EXPECT_FALSE(Answers("CATCHER_MOVE_RIGHT")) << "the bridge is broken: the movie plays once";
    EXPECT_EQ(OpenMonolog(), nullptr);
}

} // namespace chapter1memoriesquit
