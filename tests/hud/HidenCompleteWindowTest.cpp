// The reward window of a completed hidden-object scene: the fresh window and its click lock, the
// way back to the location behind the scene, the reopened window in the location that hands the
// item over once, and the shared brown title look.
#include "hud/HidenCompleteWindow.h"

#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "framework/Text.h"
#include "hud/AchievementPending.h"
#include "hud/InventoryPanel.h"
#include "hud/PlayerHud.h"
#include "scenes/HoGameScene.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/SceneManager.h"
#include "tests/support/HudPictures.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using testsupport::narrow;
using Tide::HidenCompleteWindow;

namespace {

// Finds the open reward window on interface level 4, or null. Pending objects are flushed first,
// since a window opened a moment ago is not in the list yet, and one marked as removed is skipped
// because it may stay listed after closing. As a template it serves the hidden-object scene and
// the location alike.
template <class Scene> HidenCompleteWindow* WindowOf(Scene& scene) {
    scene.FlushPendingObjects();
    for (Tide::BaseGameObj* obj : scene.GetGuiLevelObjects(4))
        if (auto* window = dynamic_cast<HidenCompleteWindow*>(obj); window && !window->IsRemoved())
            return window;
    return nullptr;
}

template <class Scene> void Tick(Scene& scene, int ticks = 1) {
    for (int i = 0; i < ticks; ++i) {
        scene.Update();
        scene.UpdateF(1.0f);
    }
}

// A left click at an interface point, through the scene's own routing.
void Click(Tide::QuenScene& scene, float x, float y) {
    scene.FlushPendingObjects();
    // Rectangles are refreshed on every interface level before the pointer moves, so the routing
    // picks its target from current positions.
    for (int level = 1; level <= 4; ++level)
        for (Tide::BaseGameObj* obj : scene.GetGuiLevelObjects(level))
            obj->ComputeScreenRect();
    const Tide::FPoint s = scene.SceneToScreen(x, y, true);
    scene.MouseMove(int(s.x), int(s.y));
    scene.MouseMove(int(s.x), int(s.y));
    scene.OnMouseDown(int(s.x), int(s.y), 0, 1);
    scene.OnMouseUp(int(s.x), int(s.y), 0, 1);
}

// Sets up both ends of a reward: the finished hidden-object scene and the location that receives
// the item. A real scene manager stands between them, and its pending scene id shows where a click
// would lead. The reward itself passes from one to the other through two profile values.
class HidenCompleteWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Tide::CreateUser(L"Tester"));
        // Both scenes that tests name as a target get a base file under the temporary game folder,
        // which is made the current directory before the manager is built.
        game.write("Res/Scenes/Harbour/scene_base.btl", std::string(4, '\0'));
        game.write("Res/Scenes/Elsewhere/scene_base.btl", std::string(4, '\0'));
        current = std::make_unique<testsupport::ScopedCurrentDir>(game.path());
        manager = std::make_unique<Tide::SceneManager>();
    }
    void TearDown() override {
        // Torn down against the order of creation: scenes first, then the manager, then the way
        // back to the old directory. The last step has to come before the temporary folder itself,
        // a member, is destroyed.
        hidden.reset();
        location.reset();
        manager.reset();
        current.reset();
    }

    // A finished hidden-object scene whose back catcher leads to the harbour.
    Tide::HoGameScene& MakeHidden() {
        hidden = std::make_unique<Tide::HoGameScene>(nullptr, "Harbour");
        hidden->Resize(0, 0, 1024, 768);
        // The scene has its own location name, distinct from the Harbour it leads back to. The
        // pop-up test relies on that difference.
        hidden->SetLocationName("HarbourHO");
        hidden->CreateBackCatcher();
        hidden->FlushPendingObjects();
        return *hidden;
    }
    Tide::KeySceneBase& MakeLocation() {
        // The constructor itself looks for a pending reward, so a test must store the profile
        // values before this call. A second call destroys the previous location and everything
        // found in it.
        location = std::make_unique<Tide::KeySceneBase>(nullptr, "SCENE_NONE", false);
        location->Resize(0, 0, 1024, 768);
        location->FlushPendingObjects();
        return *location;
    }

    testsupport::ProfileSandbox box;
    testsupport::RecordingMessageBoxSink boxes;
    testsupport::HudPictures pictures;
    testsupport::TempDir game;
    std::unique_ptr<testsupport::ScopedCurrentDir> current;
    std::unique_ptr<Tide::SceneManager> manager;
    Tide::PlayerHud hud;
    std::unique_ptr<Tide::HoGameScene> hidden;
    std::unique_ptr<Tide::KeySceneBase> location;
};

} // namespace

TEST_F(HidenCompleteWindowTest, CompletionStoresThePendingRewardAndOpensAFreshWindow) {
    Tide::HoGameScene& scene = MakeHidden();
    // Goes through the HUD interface that scenes use, while the later tests call the free function
    // directly.
    Tide::KeySceneHud::Get().OpenHidenCompleteWindow(scene, "CH1-JACK");
    EXPECT_EQ(Tide::GetProfileInt(L"HIDEN_COMPLETE_WINDOW", 0), 1);
    EXPECT_EQ(narrow(Tide::GetProfileString(L"HIDEN_COMPLETE_WINDOW_ITEM", L"")), "CH1-JACK");

    HidenCompleteWindow* window = WindowOf(scene);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsFresh());
    EXPECT_EQ(narrow(window->GetItemId()), "CH1-JACK");
    EXPECT_EQ(window->GetX(), 639.0f);
    EXPECT_EQ(window->GetHeight(), 534.0f);
    // A fresh window starts transparent and fades in, reaching 255 within the 35 ticks below, but
    // it takes interface level 2 at once.
    EXPECT_EQ(window->GetColor().a, 0);
    EXPECT_EQ(scene.GetGuiLevel(), 2);
    ASSERT_NE(window->GetItemPicture(), nullptr);
    EXPECT_EQ(window->GetItemPicture()->GetWidth(), 128.0f);
    ASSERT_NE(window->GetReCover(), nullptr);
    EXPECT_EQ(window->GetReCover()->mRenderGroup, 2);
    // No text table: the description names the item it misses.
    EXPECT_EQ(narrow(window->GetDescription()->GetText()), "Not txt CH1-JACK");
    Tick(scene, 35);
    EXPECT_EQ(window->GetColor().a, 255);
}

TEST_F(HidenCompleteWindowTest, ClicksOfTheFirstSecondAreIgnoredThenOneLeavesForTheBackCatchersTarget) {
    Tide::HoGameScene& scene = MakeHidden();
    Tide::OpenHidenCompleteWindow(scene, "CH1-JACK");
    HidenCompleteWindow* window = WindowOf(scene);
    ASSERT_NE(window, nullptr);
    // Clicks fall at ticks 10, 20 and so on up to 90, all inside the first second of 100 ticks.
    // Each must leave the pending scene empty and the lock in place.
    for (int tenth = 1; tenth <= 9; ++tenth) {
        Tick(scene, 10);
        Click(scene, 200.0f, 200.0f);
        ASSERT_EQ(manager->GetPendingSceneId(), "") << "at " << tenth << " tenths of a second";
        EXPECT_TRUE(window->IsClickLocked());
    }
    // 90 + 11 = 101 ticks, one past the full second.
    Tick(scene, 11);
    EXPECT_FALSE(window->IsClickLocked());
    // Anywhere on the wide view, also beyond the design area.
    Click(scene, 1200.0f, 700.0f);
    EXPECT_EQ(manager->GetPendingSceneId(), "Harbour");
    EXPECT_TRUE(window->IsClickLocked());

    // A second click asks for nothing more.
    manager->RequestSceneChange("Elsewhere", 5.0f);
    Tick(scene, 5);
    Click(scene, 640.0f, 384.0f);
    EXPECT_EQ(manager->GetPendingSceneId(), "Elsewhere");
}

TEST_F(HidenCompleteWindowTest, APopupEarnedWithTheCompletionOpensInTheLocationTheWindowLeadsTo) {
    Tide::HoGameScene& scene = MakeHidden();
    Tide::OpenHidenCompleteWindow(scene, "CH1-JACK");
    Tide::SetPendingCongratulationState(4, 2);
    // The name matches the hidden scene's own location, so leaving must rewrite it to the target;
    // otherwise the pop-up would wait for a scene the player has just finished. Counter 9 is bound
    // elsewhere and shows that other names are not touched.
    Tide::SetPendingCongratulationScene(4, L"HarbourHO");
    Tide::SetPendingCongratulationState(9, 2);
    Tide::SetPendingCongratulationScene(9, L"Elsewhere");
    // Past the one-second lock, so this click is the one that leaves.
    Tick(scene, 101);
    Click(scene, 640.0f, 384.0f);
    EXPECT_EQ(narrow(Tide::GetPendingCongratulationScene(4)), "Harbour");
    EXPECT_EQ(narrow(Tide::GetPendingCongratulationScene(9)), "Elsewhere") << "another place keeps its own";
}

TEST_F(HidenCompleteWindowTest, TheNextLocationReopensTheWindowAndHandsTheItemOverOnce) {
    Tide::SetProfileInt(L"HIDEN_COMPLETE_WINDOW", 1);
    Tide::SetProfileString(L"HIDEN_COMPLETE_WINDOW_ITEM", L"CH1-JACK");
    Tide::KeySceneBase& scene = MakeLocation();
    auto* panel = dynamic_cast<Tide::InventoryPanel*>(scene.GetInventoryPanel());
    ASSERT_NE(panel, nullptr);
    HidenCompleteWindow* window = WindowOf(scene);
    ASSERT_NE(window, nullptr);
    // The reopened window is not fresh: it stands at full alpha from the start and has no cover
    // object.
    EXPECT_FALSE(window->IsFresh());
    EXPECT_EQ(window->GetColor().a, 255);
    EXPECT_EQ(window->GetReCover(), nullptr);
    EXPECT_EQ(scene.GetGuiLevel(), 2);
    EXPECT_TRUE(panel->IsOpen()) << "snapped open to receive the item";

    // The handover comes about 20 ticks after opening. At 19 the reward is still pending, and by
    // 21 the flag is cleared.
    Tick(scene, 19);
    EXPECT_FALSE(panel->HasItem(L"CH1-JACK"));
    EXPECT_EQ(Tide::GetProfileInt(L"HIDEN_COMPLETE_WINDOW", 0), 1);
    Tick(scene, 2);
    // The flag goes before the item has arrived in the panel, so a location entered in between
    // finds no second reward to hand over.
    EXPECT_EQ(Tide::GetProfileInt(L"HIDEN_COMPLETE_WINDOW", 0), 0);
    bool arrived = false;
    // The flight has no fixed length here, so the loop waits for the item and an idle panel,
    // giving up after 400 ticks rather than hanging.
    for (int i = 0; i < 400 && !arrived; ++i) {
        Tick(scene);
        arrived = panel->HasItem(L"CH1-JACK") && panel->IsIdle();
    }
    EXPECT_TRUE(arrived);
    EXPECT_EQ(scene.GetGuiLevel(), 0) << "the location plays on";
    EXPECT_EQ(WindowOf(scene), nullptr) << "faded and gone";

    // The next location has nothing to give.
    Tide::KeySceneBase& next = MakeLocation();
    EXPECT_EQ(WindowOf(next), nullptr);
    auto* nextPanel = dynamic_cast<Tide::InventoryPanel*>(next.GetInventoryPanel());
    ASSERT_NE(nextPanel, nullptr);
    // The new panel reads the item from the stored inventory, and the count of 1 shows that it was
    // added a single time.
    EXPECT_TRUE(nextPanel->HasItem(L"CH1-JACK"));
    EXPECT_EQ(Tide::GetProfileInt(L"INVENTORY_ITEMS_COUNT", 0), 1);
}

TEST_F(HidenCompleteWindowTest, WithoutAPendingRewardALocationOpensNoWindow) {
    // An item name is stored but the flag is not. The flag alone decides, so a name left over from
    // an earlier reward opens nothing.
    Tide::SetProfileString(L"HIDEN_COMPLETE_WINDOW_ITEM", L"CH1-JACK");
    Tide::KeySceneBase& scene = MakeLocation();
    EXPECT_EQ(WindowOf(scene), nullptr);
    EXPECT_EQ(scene.GetGuiLevel(), 0);
}

TEST(HidenCompleteWindowStyle, BrownTitleStyle) {
    testsupport::RecordingMessageBoxSink boxes;
    Tide::QuenScene scene(nullptr);
    // Declared after the scene and therefore destroyed before it. The text is on the stack, so
    // this order follows from the declarations.
    Tide::Text text(&scene);
    scene.AddToRender(&text, 4);
    // One call sets colour, font and spacing together, so the checks below cover everything a
    // title with this look depends on.
    Tide::ApplyBrownTitleStyle(&text);
    EXPECT_EQ(text.GetColor().r, 69);
    EXPECT_EQ(text.GetColor().g, 27);
    EXPECT_EQ(text.GetColor().b, 8);
    EXPECT_EQ(text.GetColor().a, 255);
    EXPECT_EQ(narrow(text.GetFontId()), "FONT_Georgia32");
    EXPECT_EQ(text.GetSpacing(), 2.0f);
}
