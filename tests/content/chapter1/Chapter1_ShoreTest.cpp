// The shore entered at every saved step of its puzzles, on the real scene of the sample tree: the look
// (which pictures of the journal, shell, stone gap, stick gap, ladder, radio cover and battery lie,
// which catchers answer, whether the fisherman stands or offers the heart) is rebuilt from the saved
// steps alone. Also what an entry does besides: the arrival with the world hidden and the island on
// the map at the first one, the way back moved out of the view, and the travel tutorial.
#include "content/chapter1/Chapter1_Shore.h"
#include "content/chapter1/Chapter1_ShoreTutorialListener.h"

#include "core/NamedValueStore.h"
#include "hud/AchievementThresholds.h"
#include "hud/MapLocationTable.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/SceneManager.h"
#include "scenes/Tutorial.h"
#include "tests/support/SceneRevisit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

using Tide::Chapter1_Shore;

namespace {

// The saved steps a case sets (scene bools of the shore).
enum Step : unsigned {
    kNote = 1u << 0,
    kShell = 1u << 1,
    kMemory = 1u << 2,
    kStone = 1u << 3,
    kStick = 1u << 4,
    kLadder = 1u << 5,
    kLatch = 1u << 6,
    kCover = 1u << 7,
    kBattery = 1u << 8,
    kTalk = 1u << 9,
    kHeart = 1u << 10,
};

const std::vector<std::pair<Step, const wchar_t*>>& StepKeys() {
    static const std::vector<std::pair<Step, const wchar_t*>> keys = {
        {kNote, L"IS_NOTE_TAKEN"},          {kShell, L"IS_SHELL_TAKEN"},
        {kMemory, L"IS_CHILD_MEMORI_MOVI_PLAED"}, {kStone, L"IS_STONE_ADDED"},
        {kStick, L"IS_STICK_USED"},         {kLadder, L"IS_LADDER_TAKEN"},
        {kLatch, L"IS_FIRST_CLICK"},        {kCover, L"IS_COVER_OPENED"},
        {kBattery, L"IS_CH1-UNCHARGED-BATTERY_TAKEN"},
    };
    return keys;
}

// What must be seen: the pictures that still lie and the catchers that answer.
struct ShoreLookCase {
    const char* name;
    unsigned steps;
    std::vector<const char*> gone;
    std::vector<const char*> answering;
};

constexpr const char* kShorePictures[] = {"CH1-Shore_journal_f",       "CH1-Shore_shell_f",
                                          "CH1-Shore_without-stone_f", "CH1-Shore_without-stick_f",
                                          "CH1-Shore_ladder_f",        "CH1-Shore_open-radio-patch_f",
                                          "CH1-Shore_batteray_f",      "fisher"};
constexpr const char* kShoreCatchers[] = {"PUDDLE_CU",
                                          "RADIO_CU",
                                          "BOX_CU",
                                          "RADIO_VIDEO",
                                          "FISHERMAN_CLICK",
                                          "TAKE_HEART",
                                          "FISHERMAN_CLICK_AFTER_HEART"};
const std::vector<const char*> kUntouched = {"PUDDLE_CU", "RADIO_CU", "BOX_CU", "RADIO_VIDEO", "FISHERMAN_CLICK"};

class ShoreEntry : public testsupport::SceneRevisit<Chapter1_Shore> {
protected:
    // Lets `prepare` write the saved steps and enters the shore: the test's first entry starts the
    // game, a later one plays on in it from a new player's state.
    void Enter(const std::function<void()>& prepare) {
        ASSERT_NO_FATAL_FAILURE(Revisit("shore", "CH1-Shore", prepare));
    }
    // The arrival seen and the tutorial's way step over: an ordinary later entry.
    static void LaterEntry() {
        Tide::SetProfileBool(L"CH1-Shore_IS_DELPHI_MOVIE_PLAIED", true);
        Tide::SetProfileBool(L"CH1-Shore_MapLockIsland", true);
        Tide::Tutorial::DisableStep(Chapter1_Shore::kTravelStep);
    }
};

class ShoreLook : public ShoreEntry {
protected:
    // Enters at the row's saved step, in the game the first row started, and checks what the
    // row expects; a fatal failure ends only this row.
    void ExpectRow(const ShoreLookCase& c) {
        ASSERT_NO_FATAL_FAILURE(Enter([&] {
            LaterEntry();
            for (const auto& [step, key] : StepKeys())
                Tide::SetProfileBool(std::wstring(L"CH1-Shore_") + key, (c.steps & step) != 0);
            // The talk sets both of its flags at once.
            Tide::SetProfileBool(L"CH1-Shore_IS_FIRST_TALK_PLAED", (c.steps & kTalk) != 0);
            Tide::SetProfileBool(L"CH1-Shore_IS_SECOND_TALK_PLAED", (c.steps & kTalk) != 0);
            Tide::SetProfileBool(L"CH1-Shore_IS_HEART_TAKEN", (c.steps & kHeart) != 0);
        }));
        for (const char* picture : kShorePictures) {
            const bool gone = std::find_if(c.gone.begin(), c.gone.end(), [&](const char* g) {
                                  return std::string(g) == picture;
                              }) != c.gone.end();
            EXPECT_EQ(Alpha(picture), gone ? 0 : 255) << picture;
        }
        for (const char* catcher : kShoreCatchers) {
            const bool on = std::find_if(c.answering.begin(), c.answering.end(), [&](const char* a) {
                                return std::string(a) == catcher;
                            }) != c.answering.end();
            EXPECT_EQ(Answers(catcher), on) << catcher;
        }
        // The crab, the stones and the way to the house ship always answer; nothing locks the input.
        EXPECT_TRUE(Answers("KRAB"));
        EXPECT_TRUE(Answers("STOWNS_CLICK"));
        EXPECT_TRUE(Answers("SHIP_HOUSE"));
        // Every entry counts one step toward the dolphins' friendship (its first one is this test's).
        EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(Chapter1_Shore::kDolphinAchievement), 1);
        EXPECT_FALSE(m_scene->GetMonolog()) << "no arrival at a later entry";
        EXPECT_FALSE(m_scene->hideWorld);
        EXPECT_FALSE(Tide::Tutorial::IsAnyStepActive());
        // Nothing here starts a scene change.
        ASSERT_TRUE(m_player->WaitTicks(60));
        EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentScene(), m_scene);
    }
};

const ShoreLookCase kShoreSteps[] = {
    ShoreLookCase{"Untouched", 0, {}, kUntouched},
    ShoreLookCase{"JournalTaken", kNote, {"CH1-Shore_journal_f"}, kUntouched},
    // The shell alone leaves the puddle open until the journal is taken.
    ShoreLookCase{"ShellTakenFirst", kShell, {"CH1-Shore_shell_f"}, kUntouched},
    ShoreLookCase{"PuddleEmptied",
                  kNote | kShell,
                  {"CH1-Shore_journal_f", "CH1-Shore_shell_f"},
                  {"RADIO_CU", "BOX_CU", "RADIO_VIDEO", "FISHERMAN_CLICK"}},
    ShoreLookCase{"MemoryWatched", kMemory, {}, {"PUDDLE_CU", "RADIO_CU", "BOX_CU", "FISHERMAN_CLICK"}},
    ShoreLookCase{"FirstLatchOpen", kLatch, {}, kUntouched},
    ShoreLookCase{"CoverOpen", kLatch | kCover, {"CH1-Shore_open-radio-patch_f"}, kUntouched},
    ShoreLookCase{"BatteryTaken",
                  kLatch | kCover | kBattery,
                  {"CH1-Shore_open-radio-patch_f", "CH1-Shore_batteray_f"},
                  {"PUDDLE_CU", "BOX_CU", "RADIO_VIDEO", "FISHERMAN_CLICK"}},
    ShoreLookCase{"StoneAdded", kStone, {"CH1-Shore_without-stone_f"}, kUntouched},
    ShoreLookCase{"LidLevered",
                  kStone | kStick,
                  {"CH1-Shore_without-stone_f", "CH1-Shore_without-stick_f"},
                  kUntouched},
    ShoreLookCase{"LadderTaken",
                  kStone | kStick | kLadder,
                  {"CH1-Shore_without-stone_f", "CH1-Shore_without-stick_f", "CH1-Shore_ladder_f"},
                  {"PUDDLE_CU", "RADIO_CU", "RADIO_VIDEO", "FISHERMAN_CLICK"}},
    // The heart offered: the fisherman's picture gives way to his animation with the heart.
    ShoreLookCase{
        "HeartOffered", kTalk, {"fisher"}, {"PUDDLE_CU", "RADIO_CU", "BOX_CU", "RADIO_VIDEO", "TAKE_HEART"}},
    ShoreLookCase{"HeartTaken",
                  kTalk | kHeart,
                  {},
                  {"PUDDLE_CU", "RADIO_CU", "BOX_CU", "RADIO_VIDEO", "FISHERMAN_CLICK_AFTER_HEART"}},
    ShoreLookCase{
        "AllDone",
        kNote | kShell | kMemory | kStone | kStick | kLadder | kLatch | kCover | kBattery | kTalk | kHeart,
        {"CH1-Shore_journal_f", "CH1-Shore_shell_f", "CH1-Shore_without-stone_f", "CH1-Shore_without-stick_f",
         "CH1-Shore_ladder_f", "CH1-Shore_open-radio-patch_f", "CH1-Shore_batteray_f"},
        {"FISHERMAN_CLICK_AFTER_HEART"}}};

TEST_F(ShoreLook, EverySavedStepRebuildsTheSameLook) {
    for (const ShoreLookCase& c : kShoreSteps) {
        SCOPED_TRACE(c.name);
        ExpectRow(c);
    }
}

TEST_F(ShoreEntry, TheFirstEntryPlaysTheArrivalWithTheWorldHiddenAndPutsTheIslandOnTheMap) {
    ASSERT_NO_FATAL_FAILURE(Enter([] { Tide::Tutorial::DisableStep(Chapter1_Shore::kTravelStep); }));
    EXPECT_TRUE(Tide::GetProfileBool(L"CH1-Shore_IS_DELPHI_MOVIE_PLAIED", false));
    EXPECT_TRUE(Tide::GetProfileBool(L"CH1-Shore_MapLockIsland", false));
    EXPECT_EQ(Tide::GetMapState("CH1-SmallIsland"), 2) << "the island is a new place on the map";
    ASSERT_TRUE(m_scene->GetMonolog()) << "the arrival plays in a monologue";
    EXPECT_EQ(m_scene->GetMonolog().Get()->GetId(), Chapter1_Shore::kArrivalMonolog);
    EXPECT_TRUE(m_scene->hideWorld);
    // The movie is drawn above the hidden world.
    Tide::BaseGameObj* movie = m_scene->FindObject("Dolphin_MOVIE");
    ASSERT_NE(movie, nullptr);
    ASSERT_TRUE(m_player->WaitUntil([&] { return movie->IsGui(); }, 100, "the movie goes above the world"))
        << m_player->LastError();
    EXPECT_TRUE(m_scene->hideWorld);
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_scene->GetMonolog(); }, 3000, "the arrival ends with its movie"))
        << m_player->LastError();
    EXPECT_FALSE(m_scene->hideWorld);
    // The way back is out of the view at every entry.
    ASSERT_NE(m_scene->GetBackCatcher(), nullptr);
    EXPECT_FLOAT_EQ(m_scene->GetBackCatcher()->GetX(), 3000.0f);
    EXPECT_FLOAT_EQ(m_scene->GetBackCatcher()->GetY(), 3000.0f);
}

TEST_F(ShoreEntry, AMapPlaceTheIslandAlreadyHasIsNotTakenAgainAtALaterEntry) {
    ASSERT_NO_FATAL_FAILURE(Enter([] {
        LaterEntry();
        Tide::SetMapState("CH1-SmallIsland", Tide::kMapOpen);
    }));
    EXPECT_EQ(Tide::GetMapState("CH1-SmallIsland"), Tide::kMapOpen);
    EXPECT_FLOAT_EQ(m_scene->GetBackCatcher()->GetX(), 3000.0f);
}

TEST_F(ShoreEntry, WithTheTalkHeardAndTheHeartTakenTheTutorialShowsTheWayToTheHouseShip) {
    ASSERT_NO_FATAL_FAILURE(Enter([] {
        Tide::SetProfileBool(L"CH1-Shore_IS_DELPHI_MOVIE_PLAIED", true);
        Tide::SetProfileBool(L"CH1-Shore_IS_FIRST_TALK_PLAED", true);
        Tide::SetProfileBool(L"CH1-Shore_IS_SECOND_TALK_PLAED", true);
        Tide::SetProfileBool(L"CH1-Shore_IS_HEART_TAKEN", true);
    }));
    EXPECT_TRUE(Tide::Tutorial::IsStepActive(Chapter1_Shore::kTravelStep));
    EXPECT_EQ(Tide::GetProfileInt(L"isTransitTutorialShowed", 0), 1);
    Chapter1_Shore::TutorialListener* teacher = m_scene->GetTutorialListener();
    ASSERT_NE(teacher->GetWindow(), nullptr);
    EXPECT_EQ(teacher->GetWindow()->GetStep(), Chapter1_Shore::kTravelStep);
    ASSERT_NE(teacher->GetBlocker(), nullptr);
    EXPECT_EQ(teacher->GetBlocker()->GetLifted(), m_scene->FindObject("SHIP_HOUSE"));
    ASSERT_NE(teacher->GetArrow(), nullptr);
    EXPECT_FLOAT_EQ(teacher->GetArrow()->GetTo().x, 548.82f);
    ASSERT_NE(m_scene->GetHintButton(), nullptr);
    EXPECT_FALSE(m_scene->GetHintButton()->IsMouseEnabled());

    // Ended (as its window's skip button ends it): everything goes and the step stays off.
    Tide::Tutorial::EndStep(Chapter1_Shore::kTravelStep);
    EXPECT_TRUE(Tide::Tutorial::IsStepDisabled(Chapter1_Shore::kTravelStep));
    EXPECT_EQ(teacher->GetWindow(), nullptr);
    EXPECT_EQ(teacher->GetBlocker(), nullptr);
    EXPECT_TRUE(m_scene->GetHintButton()->IsMouseEnabled());
}

TEST_F(ShoreEntry, ASkippedTutorialShowsNoWayAndLeavesItsFlagUnset) {
    ASSERT_NO_FATAL_FAILURE(Enter([] {
        LaterEntry();
        Tide::SetProfileBool(L"CH1-Shore_IS_FIRST_TALK_PLAED", true);
        Tide::SetProfileBool(L"CH1-Shore_IS_SECOND_TALK_PLAED", true);
        Tide::SetProfileBool(L"CH1-Shore_IS_HEART_TAKEN", true);
    }));
    EXPECT_FALSE(Tide::Tutorial::IsStepActive(Chapter1_Shore::kTravelStep));
    EXPECT_EQ(Tide::GetProfileInt(L"isTransitTutorialShowed", 0), 0);
    EXPECT_EQ(m_scene->GetTutorialListener()->GetWindow(), nullptr);
}

TEST_F(ShoreEntry, WithoutTheHeartTheTutorialWaits) {
    ASSERT_NO_FATAL_FAILURE(Enter([] {
        Tide::SetProfileBool(L"CH1-Shore_IS_DELPHI_MOVIE_PLAIED", true);
        Tide::SetProfileBool(L"CH1-Shore_IS_FIRST_TALK_PLAED", true);
        Tide::SetProfileBool(L"CH1-Shore_IS_SECOND_TALK_PLAED", true);
    }));
    EXPECT_FALSE(Tide::Tutorial::IsStepActive(Chapter1_Shore::kTravelStep));
    EXPECT_EQ(Tide::GetProfileInt(L"isTransitTutorialShowed", 0), 0);
}

} // namespace
