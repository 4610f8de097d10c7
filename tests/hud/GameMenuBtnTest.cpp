// The pause-menu button of a location: the plate the player clicks, its highlight, the pause menu it
// opens only for a single left click with an empty hand, and its slide out of view and back.
#include "hud/GameMenuBtn.h"

#include "framework/AnimSprite.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "hud/PlayerHud.h"
#include "core/NamedValueStore.h"
#include "scenes/KeySceneBase.h"
#include "tests/support/HudPictures.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingMessageBoxSink.h"

#include <gtest/gtest.h>

#include <memory>

using Tide::GameMenuBtn;

namespace {

// Globals, because the opener is handed over as a plain function pointer and cannot carry a test's
// own state. SetUp clears both, or counts would leak from one test into the next.
int gOpened = 0;
Tide::QuenScene* gOpenedFor = nullptr;

void OpenPauseMenu(Tide::QuenScene& scene) {
    ++gOpened;
    gOpenedFor = &scene;
}

// Builds a location with a menu button and an inventory holding one item, then sends clicks
// through the scene's routing. Opening the pause menu is replaced by a function that counts calls
// and notes the scene, so a test can tell an opened menu from a swallowed click.
class GameMenuBtnTest : public ::testing::Test {
protected:
    void SetUp() override {
        gOpened = 0;
        gOpenedFor = nullptr;
        GameMenuBtn::SetPauseMenuOpener(&OpenPauseMenu);
        // The inventory has to be stored before the scene is built, as the new panel takes its
        // items from these values.
        Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", 1);
        Tide::SetProfileString(L"INVENTORY_POS_0", L"CH1-ROPE");
        scene = std::make_unique<Tide::KeySceneBase>(nullptr, "SCENE_NONE", false);
        scene->Resize(0, 0, 1024, 768);
        scene->FlushPendingObjects();
        button = dynamic_cast<GameMenuBtn*>(scene->GetHud().menuButton);
        // The cast gives null if the scene holds another kind of button; stopping here keeps the
        // tests from using it.
        ASSERT_NE(button, nullptr);
        panel = dynamic_cast<Tide::InventoryPanel*>(scene->GetInventoryPanel());
        ASSERT_NE(panel, nullptr);
    }
    // The opener is static and outlives the fixture, so it is taken out again for whatever test
    // comes next.
    void TearDown() override { GameMenuBtn::SetPauseMenuOpener(nullptr); }

    void Tick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            scene->Update();
            scene->UpdateF(1.0f);
        }
    }
    void Rects() {
        scene->FlushPendingObjects();
        // Level 4 is enough here: the button and the panel are drawn in that group.
        for (Tide::BaseGameObj* obj : scene->GetGuiLevelObjects(4))
            obj->ComputeScreenRect();
    }
    void MoveTo(float x, float y) {
        Rects();
        const Tide::FPoint s = scene->SceneToScreen(x, y, true);
        // The scene routes every second move.
        scene->MouseMove(int(s.x), int(s.y));
        scene->MouseMove(int(s.x), int(s.y));
    }
    // The click count is passed along with press and release, so 2 stands for a double click.
    void Click(float x, float y, int clicks = 1) {
        MoveTo(x, y);
        const Tide::FPoint s = scene->SceneToScreen(x, y, true);
        scene->OnMouseDown(int(s.x), int(s.y), 0, clicks);
        scene->OnMouseUp(int(s.x), int(s.y), 0, clicks);
    }
    // Aims at the fixed resting place, not at where the plate is now. After a slide it therefore
    // clicks the spot the plate has left.
    void ClickPlate(int clicks = 1) { Click(GameMenuBtn::kX, GameMenuBtn::kY, clicks); }

    testsupport::ProfileSandbox box;
    testsupport::RecordingMessageBoxSink boxes;
    testsupport::HudPictures pictures;
    Tide::PlayerHud hud;
    // Declared after the HUD and the pictures, so it is destroyed before them. The two raw
    // pointers below belong to it.
    std::unique_ptr<Tide::KeySceneBase> scene;
    GameMenuBtn* button = nullptr;
    Tide::InventoryPanel* panel = nullptr;
};

} // namespace

TEST_F(GameMenuBtnTest, ThePlateIsWhatShowsAndTheButtonObjectOnlyCarriesTheListener) {
    EXPECT_EQ(button->mRenderGroup, 4);
    EXPECT_FALSE(button->IsVisible());
    EXPECT_FALSE(button->IsMouseEnabled());
    EXPECT_FLOAT_EQ(button->GetWidth(), 176.0f);
    Tide::AnimSprite* plate = button->GetPlate();
    EXPECT_TRUE(plate->IsVisible());
    EXPECT_TRUE(plate->IsMouseEnabled());
    // The plate takes the mouse and passes events to the button as its listener, which is why the
    // button can stay invisible and closed to the mouse.
    EXPECT_EQ(plate->GetMouseListener(), static_cast<Tide::ObjMouseListener*>(button));
    EXPECT_FLOAT_EQ(plate->GetX(), 297.0f);
    EXPECT_FLOAT_EQ(plate->GetY(), 743.0f);
    EXPECT_EQ(plate->GetImageId(), L"IMAGE_GAMEUI_MENUBTN");
    EXPECT_TRUE(button->GetHighlight()->mAdditive);
    EXPECT_FALSE(button->GetHighlight()->IsVisible());
    // The highlight sits 19 to the left of and 10 above the plate's position: 297 - 19 = 278 and
    // 743 - 10 = 733.
    EXPECT_NEAR(button->GetHighlight()->GetX(), 278.0f, 0.01f);
    EXPECT_NEAR(button->GetHighlight()->GetY(), 733.0f, 0.01f);
}

TEST_F(GameMenuBtnTest, HoveringLightsItAndASingleLeftClickOpensThePauseMenu) {
    MoveTo(GameMenuBtn::kX, GameMenuBtn::kY);
    EXPECT_TRUE(button->GetHighlight()->IsVisible());
    // The double click comes first, while the count is still 0, so an opening by either kind of
    // click can be told apart.
    ClickPlate(2);
    EXPECT_EQ(gOpened, 0);
    ClickPlate();
    EXPECT_EQ(gOpened, 1);
    EXPECT_EQ(gOpenedFor, scene.get());
    MoveTo(640.0f, 300.0f);
    EXPECT_FALSE(button->GetHighlight()->IsVisible());
    // Without a registered pause menu a click opens nothing and does no harm.
    GameMenuBtn::SetPauseMenuOpener(nullptr);
    ClickPlate();
    EXPECT_EQ(gOpened, 1);
}

TEST_F(GameMenuBtnTest, WithAnItemOnTheCursorTheClickSendsTheItemBackInsteadOfOpeningTheMenu) {
    // The panel must be open for its cell to be clicked, and it is snapped so that no slide has to
    // be waited for.
    panel->SnapOpen();
    Tick(2);
    Tide::BaseGameObj* cell = panel->GetCell(L"CH1-ROPE");
    ASSERT_NE(cell, nullptr);
    Click(cell->GetX(), cell->GetY());
    // Picking up takes time; the hand is checked after the item has had 60 ticks to reach the
    // cursor.
    Tick(60);
    ASSERT_EQ(panel->GetHandItem(), L"CH1-ROPE");
    ClickPlate();
    EXPECT_EQ(gOpened, 0);
    // The way back is also animated. It ends with the hand at NOTHING, the value for an empty
    // hand, and the cell at full alpha again.
    Tick(120);
    EXPECT_EQ(panel->GetHandItem(), L"NOTHING");
    EXPECT_EQ(panel->GetCell(L"CH1-ROPE")->GetColor().a, 255);
}

TEST_F(GameMenuBtnTest, AMonologueSlidesItAHundredDownAndBack) {
    button->SlideOut();
    Tick(42);
    EXPECT_NEAR(button->GetY(), 843.0f, 0.01f);
    // The plate is a separate object and must travel with the button, or the visible part would
    // stay in reach.
    EXPECT_NEAR(button->GetPlate()->GetY(), 843.0f, 0.01f);
    ClickPlate();
    EXPECT_EQ(gOpened, 0);
    button->SlideIn();
    Tick(20);
    // Twenty ticks into the return the button must still be on its way; 22 more complete the same
    // 42 ticks as the slide out.
    EXPECT_GT(button->GetY(), 743.5f);
    Tick(22);
    EXPECT_NEAR(button->GetY(), 743.0f, 0.01f);
}
