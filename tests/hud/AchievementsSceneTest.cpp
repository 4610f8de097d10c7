// The achievements screen on its own: its places and what the counters of save slot 2 make of
// them, the hint panel of a hovered place, the exit button and the save slot it leaves behind.
#include "hud/AchievementsScene.h"

#include "app/AppScreenState.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "core/UserAccounts.h"
#include "framework/Sprite.h"
#include "framework/TextML.h"
#include "hud/AchievementThresholds.h"
#include "hud/AchievementsSceneAchieveHint.h"
#include "hud/AchievementsSceneAchieveObj.h"
#include "hud/AchievementsSceneExitBtn.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingGameApp.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using testsupport::narrow;
using Tide::AchievementsScene;

namespace {

// Drives an achievements screen by hand, with no running game around it. Counters must be written
// before Open, which builds the screen and runs one tick. After that the tests advance time with
// Tick and send mouse input through the screen's own routing, and the recording game app keeps the
// screen state the exit asks for.
class AchievementsSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The user comes first, as the counters and save slots belong to a profile.
        ASSERT_TRUE(Tide::CreateUser(L"Tester"));
        Tide::GameAppServices::Register(&game);
    }
    void TearDown() override {
        // The screen is destroyed while the game services are still registered. Its destruction
        // also gives the save slot back, so it must happen before the sandbox member goes.
        screen.reset();
        Tide::GameAppServices::Unregister(&game);
    }

    // Counters of save slot 2, written while slot 0 is played.
    static void SetCounters(std::initializer_list<std::pair<int, int>> counters) {
        Tide::SetSaveSlot(2);
        for (const auto& [counter, value] : counters)
            Tide::SetProfileInt(Tide::AchievementThresholds::CounterKey(counter), value);
        // Going back to slot 0 matters: the screen remembers the slot it finds on opening, and
        // leaving slot 2 active would hide whether it switches by itself.
        Tide::SetSaveSlot(0);
    }
    void Open() {
        screen = std::make_unique<AchievementsScene>(nullptr);
        screen->Resize(0, 0, 1024, 768);
        // One tick lets the places settle on the stored counters, so tests can read their alpha
        // directly after Open.
        Tick();
    }
    void Tick(int ticks = 1) {
        // A tick is one Update followed by one UpdateF with a step of 1.0. Fades and delays are
        // counted in these ticks.
        for (int i = 0; i < ticks; ++i) {
            screen->Update();
            screen->UpdateF(1.0f);
        }
    }
    AchievementsScene::AchieveObj* Place(int counter, int threshold) {
        // The counter alone is not enough, as counters 4 and 6 have a place for each of their four
        // thresholds. An unknown pair gives null, which callers assert on.
        for (AchievementsScene::AchieveObj* place : screen->GetEntries())
            if (place->GetCounter() == counter && place->GetThreshold() == threshold) return place;
        return nullptr;
    }
    // The pointer moves onto a world point, through the screen's routing.
    void MoveTo(float x, float y) {
        // New objects wait in a pending list. They are flushed into the world list first, so that
        // the loop below reaches them and the mouse routing has current screen rectangles to test
        // against.
        screen->FlushPendingObjects();
        for (Tide::BaseGameObj* obj : screen->GetWorldObjects())
            obj->ComputeScreenRect();
        // The last argument is false for a point of the scrolling world; interface points
        // elsewhere in these tests pass true.
        const Tide::FPoint s = screen->SceneToScreen(x, y, false);
        // The move is sent twice because the scene routes every second move. A single one could
        // leave the hover state as it was.
        screen->MouseMove(int(s.x), int(s.y));
        screen->MouseMove(int(s.x), int(s.y));
    }
    void ClickAt(float x, float y) {
        // The hover comes first, so that the press lands on an object the pointer is already over,
        // as with a real mouse.
        MoveTo(x, y);
        const Tide::FPoint s = screen->SceneToScreen(x, y, false);
        screen->OnMouseDown(int(s.x), int(s.y), 0, 1);
        screen->OnMouseUp(int(s.x), int(s.y), 0, 1);
    }

    testsupport::ProfileSandbox box;
    testsupport::RecordingMessageBoxSink boxes;
    testsupport::RecordingGameApp game;
    std::unique_ptr<AchievementsScene> screen;
};

} // namespace

TEST_F(AchievementsSceneTest, TwentyTwoPlacesOneForEveryAchievementButTheAllAchievementsOne) {
    Open();
    // The table's 23 pairs less the one of counter 2.
    ASSERT_EQ(screen->GetEntries().size(), 22u);
    std::set<int> counters;
    for (AchievementsScene::AchieveObj* place : screen->GetEntries())
        counters.insert(place->GetCounter());
    EXPECT_EQ(counters.count(2), 0u);
    EXPECT_EQ(counters.count(13), 1u);
    // The set folds the four places of counters 4 and 6 into one entry each: 17 counters less
    // counter 2 leaves 16.
    EXPECT_EQ(counters.size(), 16u);
    // A place covers its hover picture.
    AchievementsScene::AchieveObj* turtles = Place(0, 1);
    ASSERT_NE(turtles, nullptr);
    EXPECT_EQ(turtles->GetX(), 1084.0f);
    EXPECT_EQ(turtles->GetWidth(), 310.0f);
    EXPECT_EQ(turtles->GetLayer(), 27);
    EXPECT_EQ(turtles->GetEarnedPicture()->GetX(), 1072.0f);
    EXPECT_EQ(turtles->GetEarnedPicture()->GetHeight(), 324.0f);
    EXPECT_EQ(turtles->GetHoverPicture()->GetY(), 439.0f);
    EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), 2) << "open on the counters' slot";
}

TEST_F(AchievementsSceneTest, WithNoCountersNoPictureShows) {
    Open();
    for (AchievementsScene::AchieveObj* place : screen->GetEntries()) {
        EXPECT_FALSE(place->IsEarned());
        // The pictures exist even for an unearned place and are hidden by alpha 0, so the getters
        // can be used without a null check here.
        EXPECT_EQ(place->GetEarnedPicture()->GetColor().a, 0);
        EXPECT_EQ(place->GetHoverPicture()->GetColor().a, 0);
    }
}

TEST_F(AchievementsSceneTest, APlaceIsEarnedWhenItsCounterReachedItsThreshold) {
    // Counter 4 at 5 covers thresholds 1, 3 and 5 but not 10. Here "at least" counts, unlike
    // Advance, which fires on equality. Counter 13 is stored as 0 and counter 6 not at all, and
    // both must read as not earned.
    SetCounters({{4, 5}, {7, 1}, {13, 0}});
    Open();
    struct Case {
        int counter, threshold;
        bool earned;
    };
    for (const Case& c : {Case{4, 1, true}, Case{4, 3, true}, Case{4, 5, true}, Case{4, 10, false},
                          Case{7, 1, true}, Case{6, 1, false}, Case{13, 1, false}}) {
        AchievementsScene::AchieveObj* place = Place(c.counter, c.threshold);
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->IsEarned(), c.earned) << c.counter << "/" << c.threshold;
        // Just the tick inside Open has passed, so an earned picture stands at full alpha at once
        // and does not fade in.
        EXPECT_EQ(place->GetEarnedPicture()->GetColor().a, c.earned ? 255 : 0)
            << c.counter << "/" << c.threshold;
    }
}

TEST_F(AchievementsSceneTest, HoveringAPlaceLightsItAndShowsItsTextInThePanel) {
    Open();
    AchievementsScene::AchieveObj* crystal = Place(12, 1);
    ASSERT_NE(crystal, nullptr);
    AchievementsScene::AchieveHint* hint = screen->GetHint();
    EXPECT_EQ(hint->GetText()->GetColor().a, 0);
    MoveTo(crystal->GetX(), crystal->GetY());
    // The hint state and the text change with the mouse move itself, before any tick; what needs
    // time is the fading of the panel text and the hover picture.
    EXPECT_TRUE(crystal->IsHintShown());
    // Without a text table the place's text is its key.
    EXPECT_EQ(narrow(hint->GetText()->GetText()), "TT_ACHIEVE_GET_CRYSTAL");
    // Enough ticks for both fades to finish, so the alpha can be compared with exactly 255.
    Tick(35);
    EXPECT_EQ(hint->GetText()->GetColor().a, 255);
    EXPECT_EQ(crystal->GetHoverPicture()->GetColor().a, 255);
    EXPECT_EQ(crystal->GetEarnedPicture()->GetColor().a, 0) << "not earned";

    // Away onto the bare background: the text and the light go.
    MoveTo(1200.0f, 40.0f);
    // The fade-out starts from full alpha and must be over within these 25 ticks.
    Tick(25);
    EXPECT_EQ(hint->GetText()->GetColor().a, 0);
    EXPECT_EQ(crystal->GetHoverPicture()->GetColor().a, 0);
}

TEST(AchievementsSceneHint, TextHeightChoosesItsCentre) {
    EXPECT_EQ(AchievementsScene::AchieveHint::TextCentreY(18.0f), 115.0f);
    EXPECT_EQ(AchievementsScene::AchieveHint::TextCentreY(36.0f), 109.0f);
    // Taller text gets a centre with a smaller y: one line of 18 sits at 115 and two of 36 at 109,
    // and a third line must go further the same way.
    EXPECT_LT(AchievementsScene::AchieveHint::TextCentreY(54.0f), 109.0f);
}

TEST_F(AchievementsSceneTest, TheExitButtonLeavesForTheMainMenuOnTheSlotOfBefore) {
    // Slot 1 differs from both the usual slot 0 and the counters' slot 2, so a return to the wrong
    // slot cannot go unnoticed.
    Tide::SetSaveSlot(1);
    Open();
    EXPECT_EQ(screen->GetPreviousSaveSlot(), 1);
    AchievementsScene::ExitBtn* exit = screen->GetExitButton();
    ClickAt(exit->GetX(), exit->GetY());
    EXPECT_TRUE(exit->IsPressed());
    EXPECT_FALSE(exit->IsMouseEnabled()) << "a second click finds it deaf";
    // The click starts a delay of about 30 ticks. At 29 the screen is still on slot 2, and by 31
    // the slot is restored and the main menu requested.
    Tick(29);
    EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), 2);
    Tick(2);
    EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), 1);
    EXPECT_EQ(game.screenState, Tide::kScreenMainMenu);
    // The screen keeps interface level 3 after the exit instead of returning to 0.
    EXPECT_EQ(screen->GetGuiLevel(), 3);
}

TEST_F(AchievementsSceneTest, AScreenClosedWithoutItsExitStillGivesTheSlotBack) {
    Tide::SetSaveSlot(1);
    Open();
    // No exit click and no delay: the destructor alone has to restore slot 1.
    screen.reset();
    EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), 1);
}
