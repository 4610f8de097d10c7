// Achievement counters advanced in a playable scene and the congratulation pop-ups they queue: the
// pending states, where and when a pop-up opens, the order of several, and the pop-up's own clock.
#include "hud/AchievementsViewSistem.h"

#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "framework/Text.h"
#include "framework/TextML.h"
#include "hud/AchievementPending.h"
#include "hud/AchievementThresholds.h"
#include "hud/AchievementsCongratulation.h"
#include "hud/PlayerHud.h"
#include "scenes/HoGameScene.h"
#include "tests/support/HudPictures.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testsupport::narrow;
using Tide::AchievementsCongratulation;

namespace {

// A playable scene that counts the pop-ups it was told of.
class CountingScene : public Tide::HoGameScene {
public:
    CountingScene() : HoGameScene(nullptr, "SCENE_NONE") {}
    // Counts in place of the inherited handling, which does not run here. Tests read the number to
    // check that each closed pop-up is reported once.
    void OnPopupClosed() override { ++popupsClosed; }
    int popupsClosed = 0;
};

// Runs one playable scene at a time with a live HUD, which makes the scene's pop-up viewer the
// achievement system. A test enters a location with Make, queues achievements through Viewer,
// ticks until the viewer's polling opens a pop-up, and clicks it away. Pending pop-ups are held
// outside the scene, so they survive a change of location.
class AchievementsViewSistemTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Tide::CreateUser(L"Tester")); }
    // The scene goes before the HUD, the pictures and the profile sandbox, which are members and
    // outlive this call.
    void TearDown() override { scene.reset(); }

    CountingScene& Make(const std::string& location) {
        // Calling Make again stands for walking to another location. The new scene is built before
        // the old one is destroyed, and every reference or pop-up pointer taken from the old one
        // is invalid afterwards.
        scene = std::make_unique<CountingScene>();
        scene->Resize(0, 0, 1024, 768);
        // Place-bound pop-ups compare against this name, so it must be set before the first tick.
        scene->SetLocationName(location);
        scene->FlushPendingObjects();
        return *scene;
    }
    Tide::ScenePopupViewer& Viewer() { return *scene->GetPopupViewer(); }

    void Tick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            scene->Update();
            scene->UpdateF(1.0f);
        }
    }
    // The open pop-up of the scene, or null.
    AchievementsCongratulation* Popup() {
        // Pop-ups live on interface level 1. One that is closed may still be in the list, marked
        // as removed, and must not count as open.
        for (Tide::BaseGameObj* obj : scene->GetGuiLevelObjects(1))
            if (auto* popup = dynamic_cast<AchievementsCongratulation*>(obj); popup && !popup->IsRemoved())
                return popup;
        return nullptr;
    }
    // Ticks until a pop-up is open, at most `maxTicks`; the ticks it took, or -1.
    int TicksUntilPopup(int maxTicks) {
        // The check follows the tick, so a result of 3 means that the third tick opened it. A
        // pop-up already open would give 1, so callers close it first.
        for (int i = 1; i <= maxTicks; ++i) {
            Tick();
            if (Popup() != nullptr) return i;
        }
        return -1;
    }
    // A click where the window shows the centre of the screen, through the scene's routing.
    void Click() {
        scene->FlushPendingObjects();
        // All four interface levels get fresh rectangles, as the routing has to see whatever might
        // lie over the pop-up.
        for (int level = 1; level <= 4; ++level)
            for (Tide::BaseGameObj* obj : scene->GetGuiLevelObjects(level))
                obj->ComputeScreenRect();
        const Tide::FPoint s = scene->SceneToScreen(640.0f, 384.0f, true);
        // Sent twice, as the scene routes every second move.
        scene->MouseMove(int(s.x), int(s.y));
        scene->MouseMove(int(s.x), int(s.y));
        scene->OnMouseDown(int(s.x), int(s.y), 0, 1);
        scene->OnMouseUp(int(s.x), int(s.y), 0, 1);
    }
    // Clicks the open pop-up away once it takes clicks; the counter it showed, or -1.
    int CloseOpenPopup() {
        AchievementsCongratulation* popup = Popup();
        if (popup == nullptr) return -1;
        // Read before the click, since the pop-up object may no longer exist once it has faded.
        const int counter = popup->GetCounter();
        // A tick is a hundredth of a second. The click lock and the fade-out last half a second
        // each, so 51 ticks is one more than either needs.
        Tick(51);
        Click();
        Tick(51);
        return counter;
    }

    testsupport::ProfileSandbox box;
    testsupport::RecordingMessageBoxSink boxes;
    testsupport::HudPictures pictures;
    // Declared before the scene, so the HUD is already running when Make builds one and is
    // destroyed after it.
    Tide::PlayerHud hud;
    std::unique_ptr<CountingScene> scene;
};

} // namespace

TEST_F(AchievementsViewSistemTest, EveryScenesViewerIsTheAchievementSystemWhileTheHudRuns) {
    Make("HO1");
    auto* viewer = dynamic_cast<Tide::AchievementsViewSistem*>(scene->GetPopupViewer());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetScene(), scene.get());
}

TEST_F(AchievementsViewSistemTest, AFirstCompletionQueuesTierZeroInItsLocationAndOpensThreeTicksLater) {
    Make("HO1");
    // The second argument is the pending state: 2 ties the pop-up to the location where it was
    // earned, 1 lets it open in any scene.
    Viewer().AdvanceAchievement(4, 2);
    EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(4), 1);
    EXPECT_EQ(Tide::GetPendingCongratulationState(4), 2);
    EXPECT_EQ(narrow(Tide::GetPendingCongratulationScene(4)), "HO1");
    // The tier is still 0 while the pop-up waits; it moves on when the pop-up opens, not when the
    // achievement is queued.
    EXPECT_EQ(Tide::GetPendingCongratulationTier(4), 0);

    ASSERT_EQ(TicksUntilPopup(10), 3);
    AchievementsCongratulation* popup = Popup();
    EXPECT_EQ(popup->GetCounter(), 4);
    EXPECT_EQ(narrow(popup->GetNameText()->GetTextId()), "TT_ACHIEVE_COMPLETE_HO_WITHOUT_HINT_1");
    // The tier's picture, at its place in the pop-up.
    EXPECT_EQ(popup->GetPicture()->GetX(), 850.0f);
    EXPECT_EQ(popup->GetPicture()->GetWidth(), 84.0f);
    EXPECT_EQ(scene->GetGuiLevel(), 1);
    // Consumed: nothing pending, the next pop-up of the counter is tier 1.
    EXPECT_EQ(Tide::GetPendingCongratulationState(4), 0);
    EXPECT_EQ(Tide::GetPendingCongratulationTier(4), 1);
    EXPECT_EQ(narrow(Tide::GetPendingCongratulationScene(4)), "");
}

TEST_F(AchievementsViewSistemTest, PassingNoThresholdQueuesNothing) {
    Make("HO1");
    Viewer().AdvanceAchievement(4, 2);
    ASSERT_EQ(TicksUntilPopup(10), 3);
    // The first pop-up has to be closed, as an open one holds interface level 1 and would block
    // the next. Counter 4 then stands at 1.
    ASSERT_EQ(CloseOpenPopup(), 4);
    Viewer().AdvanceAchievement(4, 2); // 2: no threshold
    EXPECT_EQ(Tide::GetPendingCongratulationState(4), 0);
    // Twenty ticks are several times the usual wait of three, so -1 means that nothing was queued
    // rather than that it is late.
    EXPECT_EQ(TicksUntilPopup(20), -1);
    Viewer().AdvanceAchievement(4, 2); // 3: the second tier
    ASSERT_EQ(TicksUntilPopup(10), 3);
    EXPECT_EQ(narrow(Popup()->GetNameText()->GetTextId()), "TT_ACHIEVE_COMPLETE_HO_WITHOUT_HINT_3");
}

TEST_F(AchievementsViewSistemTest, APlaceBoundPopupWaitsForItsLocation) {
    Make("HO1");
    Viewer().AdvanceAchievement(4, 2);
    // The player left before it opened.
    Make("Harbour");
    // The viewer polls in the harbour too but finds the name HO1 on the request. It must leave the
    // request untouched, still in state 2, for the later return.
    EXPECT_EQ(TicksUntilPopup(30), -1);
    EXPECT_EQ(Tide::GetPendingCongratulationState(4), 2);
    Make("HO1");
    EXPECT_EQ(TicksUntilPopup(10), 3);
}

TEST_F(AchievementsViewSistemTest, AnAnySceneAchievementOpensInTheNextScene) {
    Make("Shore");
    Viewer().AdvanceAchievement(7, 1);
    // No tick has passed on the shore, so the pop-up had no chance to open there and has to be
    // carried over.
    Make("Harbour");
    ASSERT_EQ(TicksUntilPopup(10), 3);
    EXPECT_EQ(Popup()->GetCounter(), 7);
}

TEST_F(AchievementsViewSistemTest, NoPopupOpensWhileAGuiLevelIsActive) {
    Make("HO1");
    // Level 2 stands for another window being open. The request must wait and not be dropped, and
    // opens once the level is back at 0.
    scene->SetGuiLevel(2);
    Viewer().AdvanceAchievement(7, 1);
    EXPECT_EQ(TicksUntilPopup(30), -1);
    scene->SetGuiLevel(0);
    EXPECT_EQ(TicksUntilPopup(10), 3);
}

TEST_F(AchievementsViewSistemTest, TwoAtOnceOpenOneAfterTheOtherPlaceBoundFirstThenLowerCounter) {
    Make("HO1");
    // Queued in the reverse of the expected order, so the result cannot come from the order of the
    // calls. Counter 4 wins through state 2, then 7 comes before 9 within state 1.
    Viewer().AdvanceAchievement(9, 1);
    Viewer().AdvanceAchievement(7, 1);
    Viewer().AdvanceAchievement(4, 2);
    ASSERT_EQ(TicksUntilPopup(10), 3);
    std::vector<int> order;
    for (int n = 0; n < 3; ++n) {
        order.push_back(CloseOpenPopup());
        // The next one of the same state opens as the last one closes; the others after the polling.
        if (Popup() == nullptr) TicksUntilPopup(10);
    }
    EXPECT_EQ(order, (std::vector<int>{4, 7, 9}));
    EXPECT_EQ(scene->popupsClosed, 3);
    EXPECT_EQ(scene->GetGuiLevel(), 0);
}

TEST_F(AchievementsViewSistemTest, TheNextOfTheSameStateOpensTheMomentOneCloses) {
    Make("HO1");
    Viewer().AdvanceAchievement(7, 1);
    Viewer().AdvanceAchievement(9, 1);
    ASSERT_EQ(TicksUntilPopup(10), 3);
    EXPECT_EQ(CloseOpenPopup(), 7);
    // CloseOpenPopup stops right after the fade, too early for another three-tick wait, so 9 must
    // have been opened by the closing of 7.
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->GetCounter(), 9);
}

TEST_F(AchievementsViewSistemTest, ThePopupTakesClicksOnlyAfterHalfASecondAndFadesOutForHalfASecond) {
    Make("HO1");
    Viewer().AdvanceAchievement(12, 1);
    ASSERT_EQ(TicksUntilPopup(10), 3);
    AchievementsCongratulation* popup = Popup();
    EXPECT_TRUE(popup->IsLocked());
    // The click after 40 ticks falls inside the 50-tick lock. Had it been accepted, the pop-up
    // would be fading 20 ticks later; full alpha and an open lock show that it was not.
    Tick(40);
    Click(); // 0.4 s: ignored
    Tick(20);
    EXPECT_EQ(Popup(), popup);
    EXPECT_EQ(popup->GetColor().a, Tide::AchievementsCongratulation::kDimmerAlpha);
    EXPECT_EQ(popup->GetWindow()->GetColor().a, 255);
    EXPECT_FALSE(popup->IsLocked());
    Click(); // closes
    EXPECT_TRUE(popup->IsLocked());
    Tick(40);
    // ASSERT guards the next line, which reads through a pointer that is dangling once the pop-up
    // has gone.
    ASSERT_EQ(Popup(), popup) << "still fading";
    EXPECT_LT(popup->GetWindow()->GetColor().a, 255);
    Click(); // ignored while it closes
    // 40 + 15 = 55 ticks since the closing click, just past the half second. From here on the old
    // pointer must not be used.
    Tick(15);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(scene->GetGuiLevel(), 0);
    EXPECT_EQ(scene->popupsClosed, 1);
    EXPECT_TRUE(scene->GetGuiLevelObjects(1).empty()) << "all its parts are gone";
}

TEST_F(AchievementsViewSistemTest, AnAchievementWithoutPictureClosesAtOnceAndTheNextFollows) {
    Make("HO1");
    // Counter 4 has no fifth tier.
    Tide::SetPendingCongratulationState(4, 1);
    // The tiers of counter 4 run from 0 to 3, so tier 4 has an empty picture name. The pop-up
    // still opens, but with nothing to show.
    Tide::SetPendingCongratulationTier(4, 4);
    Tide::SetPendingCongratulationState(8, 1);
    ASSERT_EQ(TicksUntilPopup(10), 3);
    EXPECT_EQ(Popup()->GetCounter(), 4);
    // Two ticks and no click: neither the half-second lock nor the fade holds up the next one in
    // line.
    Tick(2);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->GetCounter(), 8);
    // Opening counts as consumed even without a picture, so the tier goes from 4 to 5.
    EXPECT_EQ(Tide::GetPendingCongratulationTier(4), 5);
}

TEST_F(AchievementsViewSistemTest, AScenesOwnAdvanceRestartsThePollingCount) {
    Make("HO1");
    // Two ticks of the three-tick wait are used up. Without a restart the pop-up would open on the
    // very next tick and the result would be 1.
    Tick(2);
    scene->AdvanceAchievement(7, 1);
    EXPECT_EQ(TicksUntilPopup(10), 3);
}
