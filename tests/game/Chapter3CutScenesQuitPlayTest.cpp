// Chapter 3's talks and cut-scenes quit half-way, in the started game on the sample tree: each is
// begun with real clicks, the game is ended as a player ends it (its saves written by the normal
// path) while it runs, and the kept game is continued. What the scene gives at its end (a journal
// note, an achievement's count, the stolen source, a mini-game's win) is not lost: it was given with
// the scene's once-only step, or the scene gives it, or plays again, at the next entry.
#include "content/chapter3/CH3_AquapolisCenter.h"
#include "content/chapter3/CH3_AquapolisCenterMGCube.h"
#include "content/chapter3/CH3_SeaHall.h"
#include "content/chapter3/CH3_Vascos_prison.h"
#include "content/chapter3/CH3_Velkor_Room.h"
#include "content/chapter3/CH3_Wharf.h"

#include "core/CommonHelpers.h"
#include "core/NamedValueStore.h"
#include "hud/AchievementThresholds.h"
#include "menus/CutSceneMonolog.h"
#include "scenes/KeySceneBase.h"
#include "tests/support/AquapolisGamesPlay.h"
#include "tests/support/LocationPlay.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Center = Tide::CH3_AquapolisCenter;
using Prison = Tide::CH3_Vascos_prison;
using Room = Tide::CH3_Velkor_Room;
using SeaHall = Tide::CH3_SeaHall;
using Wharf = Tide::CH3_Wharf;

int Counter(int id) {
    return Tide::AchievementThresholds::GetAchievementCounter(id);
}

void SetStep(const char* sceneId, const wchar_t* key) {
    Tide::SetProfileBool(Tide::StringToWString(sceneId) + L"_" + key, true);
}

class Chapter3CutScenesQuitPlay : public testsupport::LocationPlay {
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
            [&] { return OpenMonolog() != nullptr && OpenMonolog()->GetId() == id; }, 900, what))
            << m_player->LastError();
    }
};

} // namespace

TEST_F(Chapter3CutScenesQuitPlay, DoloresFirstTalkQuitKeepsItsCountAndGivesItsNoteAndHerSymbol) {
    ASSERT_NO_FATAL_FAILURE(
        ArriveAt("ch3-quit-prison", Prison::kSceneId, {}, {Prison::kHintHose, Prison::kHintSymbol}));
    // The hose lies over the way to her.
    ASSERT_TRUE(m_player->Click("inv_CH1-HOSE_o")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Prison::kHose));
    const int before = Counter(Prison::kTalkAchievement);
    ASSERT_NO_FATAL_FAILURE(ExpectHint(Prison::kHintSymbol, "CATCHER_DOLORES_CU"));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_DOLORES_CU", Prison::kDoloresCloseUp));
    ASSERT_NO_FATAL_FAILURE(WaitMonolog(Prison::kFirstTalkMonolog, "her first talk"));
    ASSERT_NO_FATAL_FAILURE(QuitAndContinue("ch3-quit-prison", Prison::kSceneId));

    EXPECT_EQ(Counter(Prison::kTalkAchievement), before + 1);
    EXPECT_TRUE(NoteAdded(Prison::kNoteDolores));
    // The count came with the talk's start: its pop-up, not seen before the quit, greets the player.
    ASSERT_NO_FATAL_FAILURE(DismissCongratulation(Prison::kTalkAchievement));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_DOLORES_CU", Prison::kDoloresCloseUp));
    EXPECT_EQ(OpenMonolog(), nullptr) << "the first talk is not told twice";
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_TAKE_OCTOPUS_SYMBOL")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(Receive(Prison::kOctopusSymbol));
    EXPECT_EQ(Counter(Prison::kTalkAchievement), before + 1) << "counted once";
}

TEST_F(Chapter3CutScenesQuitPlay, VascosSpeechInTheSeaHallQuitGivesItsNote) {
    ASSERT_NO_FATAL_FAILURE(
        ArriveAt("ch3-quit-sea-hall", SeaHall::kSceneId, {}, {SeaHall::kHintSpeech, SeaHall::kHintSearch}));
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_VascoCU", SeaHall::kVascoCloseUp));
    ASSERT_NO_FATAL_FAILURE(WaitMonolog(SeaHall::kSpeechMonolog, "his speech"));
    ASSERT_NO_FATAL_FAILURE(QuitAndContinue("ch3-quit-sea-hall", SeaHall::kSceneId));

    EXPECT_TRUE(NoteAdded(SeaHall::kNoteVasco));
    EXPECT_FALSE(Answers("CATCHER_VascoCU")) << "he has spoken";
    EXPECT_TRUE(Answers("CATHCER_BOMB"));
}

TEST_F(Chapter3CutScenesQuitPlay, BaltazarsFirstSpeechQuitKeepsItsCountAndGivesItsNote) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("ch3-quit-baltazar", Center::kSceneId, {L"CH3-CUBE"},
                                     {Center::kHintSpeech, Center::kHintTablet}));
    const int before = Counter(Center::kSpeechAchievement);
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_BaltazarCU", Center::kBaltazarCloseUp));
    ASSERT_NO_FATAL_FAILURE(WaitMonolog(Center::kSpeech1Monolog, "Baltazar's first speech"));
    ASSERT_NO_FATAL_FAILURE(QuitAndContinue("ch3-quit-baltazar", Center::kSceneId));

    EXPECT_EQ(Counter(Center::kSpeechAchievement), before + 1);
    EXPECT_TRUE(NoteAdded(Center::kSpeechNote));
}

TEST_F(Chapter3CutScenesQuitPlay, TheTheftQuitBeforeTheSourceIsGoneHappensAgainWithItsCountAndNote) {
    ASSERT_NO_FATAL_FAILURE(
        ArriveAt("ch3-quit-theft", Center::kSceneId, {Center::kSourceCap}, {Center::kHintCap, Center::kHintOil}, [] {
            for (const wchar_t* key : {Center::kSpeech1Key, Center::kTabletTakenKey, Center::kCapClickedKey})
                SetStep(Center::kSceneId, key);
        }));
    const int before = Counter(Center::kTheftAchievement);
    ASSERT_NO_FATAL_FAILURE(Open("CATCHER_SourceCU", Center::kSourceCloseUp));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Center::kSourceCap));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_SOURCE_CAP")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return !SavedHolds(Center::kSourceCap); }, 100, "the cap is in"))
        << m_player->LastError();
    ASSERT_FALSE(Tide::GetProfileBool(Center::kSourceStolenKey, false)) << "the theft has not happened yet";
    ASSERT_NO_FATAL_FAILURE(QuitAndContinue("ch3-quit-theft", Center::kSceneId));

    ASSERT_TRUE(m_player->WaitUntil([&] { return Tide::GetProfileBool(Center::kSourceStolenKey, false); }, 900,
                                    "the source is stolen"))
        << m_player->LastError();
    EXPECT_EQ(Counter(Center::kTheftAchievement), before + 1);
    ASSERT_NO_FATAL_FAILURE(WaitMonolog(Center::kTheftMonolog, "the theft"));
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    EXPECT_TRUE(NoteAdded(Center::kTheftNote));
    EXPECT_FALSE(Answers("CATCHER_SourceCU")) << "the centre has its second look";
}

TEST_F(Chapter3CutScenesQuitPlay, VelkorsMemoriesQuitPlayAgainAndGiveTheirNote) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("ch3-quit-memories", Room::kSceneId, {Room::kMemoryCard},
                                     {Room::kHintPutCard, Room::kHintTakeDecoder}, [] {
                                         for (const wchar_t* key : {Room::kLensTakenKey, Room::kPaperReadKey,
                                                                    Room::kLeverTakenKey, Room::kEelUsedKey,
                                                                    Room::kLensUsedKey})
                                             SetStep(Room::kSceneId, key);
                                     }));
    ASSERT_NO_FATAL_FAILURE(Open(Room::kProjectorCatcher, Room::kProjectorCloseUp));
    ASSERT_NO_FATAL_FAILURE(HoldInView(Room::kMemoryCard));
    ASSERT_TRUE(m_player->Click("shelf:CATHCER_USE_LENS_MEMORY")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(WaitMonolog(Room::kMemoriesMonolog, "the memories"));
    ASSERT_NO_FATAL_FAILURE(QuitAndContinue("ch3-quit-memories", Room::kSceneId));

    EXPECT_FALSE(NoteAdded(Room::kNoteMemories));
    ASSERT_NO_FATAL_FAILURE(WaitMonolog(Room::kMemoriesMonolog, "the memories again"));
    ASSERT_NO_FATAL_FAILURE(ClickMonologAway());
    EXPECT_TRUE(NoteAdded(Room::kNoteMemories));
    ASSERT_NO_FATAL_FAILURE(QuitAndContinue("ch3-quit-memories", Room::kSceneId));
    EXPECT_EQ(OpenMonolog(), nullptr) << "seen to their end, they play no more";
}

TEST_F(Chapter3CutScenesQuitPlay, TheSubmarinesArrivalQuitGivesItsNote) {
    ASSERT_NO_FATAL_FAILURE(ArriveAt("ch3-quit-wharf", Wharf::kSceneId, {}, {0, -1},
                                     [] { Tide::SetProfileBool(Wharf::kSourceStolenKey, true); }));
    ASSERT_TRUE(Tide::GetProfileBool(Tide::StringToWString(Wharf::kSceneId) + L"_" + Wharf::kSubmarineKey, false))
        << "the submarine surfaces";
    ASSERT_FALSE(NoteAdded(Wharf::kNoteSubmarine)) << "still surfacing";
    ASSERT_NO_FATAL_FAILURE(QuitAndContinue("ch3-quit-wharf", Wharf::kSceneId));
    EXPECT_TRUE(NoteAdded(Wharf::kNoteSubmarine));
}

TEST_F(Chapter3CutScenesQuitPlay, TheCubeMachinesMovieQuitKeepsItsWinDone) {
    using Cube = Tide::CH3_AquapolisCenterMGCube;
    ASSERT_NO_FATAL_FAILURE(
        ArriveAt("ch3-quit-cube", Center::kSceneId, {L"CH3-CUBE"}, {Cube::kHintCube, Cube::kHintCage}));
    // Kept as its mark: the continued game's centre may be made in the memory this one leaves.
    const testsupport::SceneMark centre = m_scene;
    ASSERT_NE(LeaveThrough("CATHCER_MGCube", Cube::kSceneId), nullptr);
    // The figures brought home: the machine's movie plays, and the game is ended under it.
    ASSERT_NO_FATAL_FAILURE(testsupport::PlayCubeToItsWin(*m_game, testsupport::CubeStop::kInMovie));
    ASSERT_NO_FATAL_FAILURE(QuitAndContinue("ch3-quit-cube", Cube::kSceneId));

    // The won machine counts as won: the hint button leads on past it once the cage is taken.
    EXPECT_TRUE(DoneSaved(Cube::kHintWon));
    m_player.reset();
    ASSERT_NO_FATAL_FAILURE(testsupport::PlayCubeToItsWin(*m_game));
    ASSERT_NO_FATAL_FAILURE(Attach(centre));
    ASSERT_EQ(m_sceneId, Center::kSceneId);
    for (int id : {Cube::kHintCube, Cube::kHintDecoder, Cube::kHintWon, Cube::kHintCage})
        EXPECT_TRUE(DoneSaved(id)) << id;
    EXPECT_TRUE(SavedHolds(Cube::kCage));
    EXPECT_FALSE(Answers("CATHCER_MGCube"));
}
