// The bonus chapter's talks and begin videos quit half-way, in the started game on the sample tree and
// in the bonus chapter's save slot: each is begun with real clicks, the game is ended as a player ends
// it (its saves written by the normal path) while it runs, and the kept game is continued as the extras
// menu's Play continues it. What the scene gives at its end is not lost: the girl in the Aquapolis
// centre tells her talk again (only its end lets her hold out the coat of arms), and a begin video seen
// once only gives its journal note at the next entry.
#include "content/bonus/CE_AquapolisCenter.h"
#include "content/bonus/CE_AquapolisHouse.h"
#include "content/bonus/CE_Cleft.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"
#include "tests/support/BonusLocationPlay.h"

#include <gtest/gtest.h>

#include <string>

namespace bonuscutscenesquit {

using Centre = Tide::CE_AquapolisCenter;
using Cleft = Tide::CE_Cleft;
using House = Tide::CE_AquapolisHouse;

void SetStep(const char* sceneId, const wchar_t* key) {
    Tide::SetProfileBool(Tide::StringToWString(sceneId) + L"_" + key, true);
}

bool Step(const char* sceneId, const wchar_t* key) {
    return Tide::GetProfileBool(Tide::StringToWString(sceneId) + L"_" + key, false);
}

class BonusCutScenesQuitPlay : public testsupport::BonusLocationPlay {
protected:
    void SetUp() override {
        BonusLocationPlay::SetUp();
        m_savedPlayer = true;
        m_rechargeByEntering = false;
    }
    // Ends the game while it runs and continues the kept game, in the bonus chapter's slot, in `sceneId`.
    void QuitAndContinue(const std::string& name, const char* sceneId) {
        ASSERT_NO_FATAL_FAILURE(QuitAndKeep(name));
        ASSERT_NO_FATAL_FAILURE(CopyKept(name));
        ASSERT_NO_FATAL_FAILURE(StartGame(name + "-continued"));
        Tide::SetSaveSlot(kBonusSlot);
        ASSERT_NO_FATAL_FAILURE(EnterSaved());
        ASSERT_EQ(m_sceneId, sceneId);
    }
    void WaitMonolog(int id, const char* what) {
        ASSERT_TRUE(m_player->WaitUntil(
            [&] { return OpenMonolog() != nullptr && OpenMonolog()->GetId() == id; }, 300, what))
            << m_player->LastError();
    }
};


TEST_F(BonusCutScenesQuitPlay, TheGirlsTalkQuitIsToldAgainAndHerCoatOfArmsIsTaken) {
    ASSERT_NO_FATAL_FAILURE(ArriveInBonus("bonus-quit-girl", Centre::kSceneId, {}, {0, -1}, [] {
        Tide::SetProfileBool(Tide::StringToWString(Centre::kSceneId) + L"_" + Centre::kFirstLoadKey, false);
        for (const wchar_t* key : {Centre::kAnchorTakenKey, Centre::kTridentTakenKey, Centre::kBoardUsedKey})
            SetStep(Centre::kSceneId, key);
    }));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_AQUAPOLIS_CHILD_CU", Centre::kChildCloseUp));
    ASSERT_NO_FATAL_FAILURE(WaitMonolog(Centre::kTalkMonolog, "her talk"));
    ASSERT_FALSE(Step(Centre::kSceneId, Centre::kSpeakFinishedKey)) << "she still talks";
    ASSERT_NO_FATAL_FAILURE(QuitAndContinue("bonus-quit-girl", Centre::kSceneId));

    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_AQUAPOLIS_CHILD_CU", Centre::kChildCloseUp));
    ASSERT_NO_FATAL_FAILURE(WaitMonolog(Centre::kTalkMonolog, "her talk told again"));
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    EXPECT_TRUE(Step(Centre::kSceneId, Centre::kSpeakFinishedKey));
    EXPECT_TRUE(NoteAdded(Centre::kTalkNote));
    ASSERT_TRUE(CloseUpAnswers("CATCHER_CLICK_TAKE_ATLANT")) << "she holds out the coat of arms";
    ASSERT_TRUE(m_player->Click("shelf:CATCHER_CLICK_TAKE_ATLANT")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Centre::kCoat));
    EXPECT_TRUE(Step(Centre::kSceneId, Centre::kCoatTakenKey));
    ASSERT_NO_FATAL_FAILURE(CloseTheCloseUp());
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_AQUAPOLIS_CHILD_CU", Centre::kChildCloseUp));
    EXPECT_EQ(OpenMonolog(), nullptr) << "heard to its end, the talk is told no more";
}

TEST_F(BonusCutScenesQuitPlay, TheCleftsBeginVideoQuitGivesItsNote) {
    ASSERT_NO_FATAL_FAILURE(ArriveInBonus("bonus-quit-cleft", Cleft::kSceneId, {}, {0, -1}));
    ASSERT_NO_FATAL_FAILURE(WaitMonolog(Cleft::kBeginMonolog, "the begin video"));
    ASSERT_TRUE(Step(Cleft::kSceneId, Cleft::kVideoPlayedKey)) << "seen once only";
    ASSERT_FALSE(NoteAdded(Cleft::kNoteBegin)) << "the video still plays";
    ASSERT_NO_FATAL_FAILURE(QuitAndContinue("bonus-quit-cleft", Cleft::kSceneId));

    EXPECT_EQ(OpenMonolog(), nullptr) << "the video plays no more";
    EXPECT_TRUE(NoteAdded(Cleft::kNoteBegin));
}

TEST_F(BonusCutScenesQuitPlay, TheHousesBeginVideoQuitGivesItsNote) {
    ASSERT_NO_FATAL_FAILURE(ArriveInBonus("bonus-quit-house", House::kSceneId, {}, {0, -1}));
    ASSERT_NO_FATAL_FAILURE(WaitInputBack());
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_TableCU", House::kTableCloseUp));
    ASSERT_NO_FATAL_FAILURE(Open("shelf:CATCHER_TableCUVelkorNote", House::kNoteCloseUp));
    ASSERT_NO_FATAL_FAILURE(WaitMonolog(House::kBeginMonolog, "the begin video"));
    ASSERT_TRUE(Step(House::kSceneId, House::kVideoPlayedKey)) << "seen once only";
    ASSERT_FALSE(NoteAdded(House::kBeginNote)) << "the video still plays";
    ASSERT_NO_FATAL_FAILURE(QuitAndContinue("bonus-quit-house", House::kSceneId));

    EXPECT_TRUE(NoteAdded(House::kBeginNote));
}

} // namespace bonuscutscenesquit
