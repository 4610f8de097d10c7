// The shore played with real mouse events on the sample tree, from the moment the dolphin brings the
// player from the small island: the arrival, the journal and the shell in the puddle, the memory on
// the radio, the cover and the battery, the fisherman's talk and his heart, and the way up to the
// house ship. After every step the hint button is pressed and must point at the object where the next
// action really is. A later visit with the stone and the stick opens the box for the ladder, and with
// the tutorial on, step 6 lets only the way to the house ship through.
#include "content/chapter1/Chapter1_Shore.h"
#include "content/chapter1/Chapter1_ShoreTutorialListener.h"

#include "core/NamedValueStore.h"
#include "hud/HintPanelBtn.h"
#include "scenes/Tutorial.h"
#include "tests/support/Chapter1Steps.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

using Tide::Chapter1_Shore;
using Tide::HintPanelBtn;

namespace {

class ShorePlay : public testsupport::Chapter1Steps {
protected:
    // The profile of a player the dolphin has just brought from the island: its actions done, the
    // medallion and the whistle held, the tutorial answered with no unless `tutorial`; `prepare`
    // writes the rest. A skull still recharging from the last press is not recharged: the scene is
    // asked the question the skull asks.
    void ArriveFromTheIsland(bool tutorial, std::vector<std::wstring> extraItems,
                             const std::function<void()>& prepare = {}) {
        m_rechargeByEntering = false;
        std::vector<std::wstring> items = {L"CH1-MEDALLION", L"CH1-WHISTLE"};
        items.insert(items.end(), extraItems.begin(), extraItems.end());
        ASSERT_NO_FATAL_FAILURE(ArriveAt("shore-play", Chapter1_Shore::kSceneId, items, kAllHintsOpen, [&] {
            Tide::SetProfileBool(L"IS_DLG_SHOWED_TUTORIAL", true);
            if (!tutorial) {
                Tide::SetProfileBool(L"TUTORIAL_SKIPPED", true);
                Tide::SetProfileInt(L"TUTORIAL_SKIPED", 1);
                Tide::Tutorial::SkipTutorial();
            }
            for (int step = 0; step <= 5; ++step)
                Tide::Tutorial::DisableStep(step);
            MarkHintsDone({40, 41, 42, 43, 44, 45});
            Tide::SetProfileBool(L"CH1-SmallIsland_isMedallionTaken", true);
            Tide::SetProfileInt(L"CH1-SmallIsland_shovelState", 3);
            WriteSearchComplete("CH1-SmallIsland-HO");
            if (prepare) prepare();
        }));
        ASSERT_NE(Here<Chapter1_Shore>(), nullptr) << "the shore's own class plays it";
    }
    static void SetShoreSteps(std::initializer_list<const wchar_t*> keys) {
        for (const wchar_t* key : keys)
            Tide::SetProfileBool(std::wstring(L"CH1-Shore_") + key, true);
    }
};

} // namespace

TEST_F(ShorePlay, FromTheArrivalUpTheGangwayToTheHouseShip) {
    ASSERT_NO_FATAL_FAILURE(ArriveFromTheIsland(false, {}));
    ASSERT_NO_FATAL_FAILURE(ShoreArrival());
    ASSERT_NO_FATAL_FAILURE(ShorePuddle());
    ASSERT_NO_FATAL_FAILURE(ShoreRadio());
    ASSERT_NO_FATAL_FAILURE(ShoreHeart());

    // Nothing is left here that the player can do: the sparkles fly to the way to the house ship.
    ASSERT_NO_FATAL_FAILURE(ExpectHintToward("", "SHIP_HOUSE"));
    ASSERT_NE(LeaveThrough("SHIP_HOUSE", "CH1-HouseShip"), nullptr);
    for (const wchar_t* item :
         {L"CH1-MEDALLION", L"CH1-WHISTLE", L"CH1-SHELL", L"CH1-UNCHARGED-BATTERY", L"CH1-HEART"})
        EXPECT_TRUE(SavedHolds(item)) << testsupport::narrow(item);
    for (int id : {100, 104, 105})
        EXPECT_TRUE(DoneSaved(id)) << id;
    for (int id : {101, 102, 103})
        EXPECT_FALSE(DoneSaved(id)) << id;
}

TEST_F(ShorePlay, ALaterVisitWithTheStoneAndTheStickGetsTheLadder) {
    ASSERT_NO_FATAL_FAILURE(ArriveFromTheIsland(false, {L"CH1-STONE", L"CH1-STICK"}, [] {
        SetShoreSteps({L"IS_DELPHI_MOVIE_PLAIED", L"MapLockIsland", L"IS_NOTE_TAKEN", L"IS_SHELL_TAKEN",
                       L"IS_FIRST_TALK_PLAED", L"IS_SECOND_TALK_PLAED", L"IS_HEART_TAKEN"});
        MarkHintsDone({100, 104, 105});
    }));
    ASSERT_NO_FATAL_FAILURE(DismissCongratulation(Chapter1_Shore::kDolphinAchievement));
    ASSERT_NO_FATAL_FAILURE(ShoreBox());
}

TEST_F(ShorePlay, WithTheTutorialOnTheHeartShowsTheWayAndOnlyTheWayAnswers) {
    ASSERT_NO_FATAL_FAILURE(ArriveFromTheIsland(true, {}, [] {
        SetShoreSteps(
            {L"IS_DELPHI_MOVIE_PLAIED", L"MapLockIsland", L"IS_FIRST_TALK_PLAED", L"IS_SECOND_TALK_PLAED"});
    }));
    ASSERT_NO_FATAL_FAILURE(DismissCongratulation(Chapter1_Shore::kDolphinAchievement));
    EXPECT_FALSE(Tide::Tutorial::IsStepActive(Chapter1_Shore::kTravelStep));
    ASSERT_TRUE(m_player->Click("TAKE_HEART")) << m_player->LastError();
    ASSERT_NO_FATAL_FAILURE(TakeFromWindow(L"CH1-HEART"));
    // The window of the heart closed: step 6 shows the gangway.
    ASSERT_TRUE(m_player->WaitUntil([&] { return Tide::Tutorial::IsStepActive(Chapter1_Shore::kTravelStep); },
                                    100, "step 6 starts"))
        << m_player->LastError();
    EXPECT_EQ(Tide::GetProfileInt(L"isTransitTutorialShowed", 0), 1);
    Chapter1_Shore::TutorialListener* teacher = Here<Chapter1_Shore>()->GetTutorialListener();
    ASSERT_NE(teacher->GetBlocker(), nullptr);
    EXPECT_EQ(teacher->GetBlocker()->GetLifted(), m_scene->FindObject("SHIP_HOUSE"));
    EXPECT_FALSE(m_button->IsMouseEnabled());
    // The stones say nothing through the blocker.
    ASSERT_TRUE(m_player->Click("STOWNS_CLICK")) << m_player->LastError();
    EXPECT_GT(teacher->GetBlocker()->GetPresses(), 0);
    ASSERT_NE(LeaveThrough("SHIP_HOUSE", "CH1-HouseShip"), nullptr);
}
