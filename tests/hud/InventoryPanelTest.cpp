// The inventory panel in a real location scene: its parts, the cells it loads, sliding open and
// closed with the mouse, the click protocol of the held item, the item-received window, the arrows,
// the pin, the count labels and the panel that is current only while its scene has it.
#include "hud/InventoryPanel.h"

#include "core/NamedValueStore.h"
#include "framework/Text.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "hud/InventoryPanelSpider.h"
#include "hud/PlayerHud.h"
#include "scenes/InventoryPanelListener.h"
#include "scenes/KeySceneBase.h"
#include "scenes/Tutorial.h"
#include "tests/support/HudPictures.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingMessageBoxSink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using Tide::InventoryPanel;
using Tide::InventoryPanelState;
using Strings = std::vector<std::string>;

namespace {

constexpr float kPanelPitch = 84.16666f;
constexpr float kFirstCellX = 390.0f + kPanelPitch / 2.0f;

std::string PanelNarrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// What the panel tells its listeners, stamped with the tick it happened in.
class RecordingListener : public Tide::InventoryPanelListener {
public:
    void OnItemReceived(std::wstring id) override { Log("received " + PanelNarrow(id)); }
    void OnItemAdded(std::wstring id) override { Log("added " + PanelNarrow(id)); }
    void OnItemRemoved(std::wstring id) override { Log("removed " + PanelNarrow(id)); }
    void Log(const std::string& line) { calls.push_back(std::to_string(*tick) + " " + line); }

    const int* tick = nullptr;
    Strings calls;
};

// A piece of scenery in the world that may keep the held item from going back.
class Scenery : public Tide::BaseGameObj, public Tide::ObjMouseListener {
public:
    explicit Scenery(Tide::ObjScene* scene) : BaseGameObj(scene) {}
    void OnMouseDown(Tide::BaseGameObj*, float, float, int, int) override {
        ++clicks;
        if (keepItem) Tide::InventoryPanelBase::GetCurrent()->SuppressNextClick();
    }
    bool keepItem = false;
    int clicks = 0;
};

class InventoryPanelTest : public ::testing::Test {
protected:
    void TearDown() override {
        scene.reset();
        EXPECT_EQ(Tide::InventoryPanelBase::GetCurrent(), nullptr);
    }

    // The profile holds these items, one piece each.
    static void Seed(const std::vector<std::wstring>& items) {
        Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", int(items.size()));
        Tide::SetProfileInt(L"INVENTORY_SCROLL_POS", 0);
        Tide::SetProfileInt(L"INVENTORY_IS_OPEN", 0);
        for (size_t i = 0; i < items.size(); ++i) {
            Tide::SetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), items[i]);
            Tide::SetProfileInt(L"INVENTORY_ITEM_COUNTQQ_" + items[i], 1);
        }
    }

    void Make() {
        scene = std::make_unique<Tide::KeySceneBase>(nullptr, "SCENE_NONE", false);
        scene->Resize(0, 0, 1024, 768);
        scene->FlushPendingObjects();
        panel = dynamic_cast<InventoryPanel*>(scene->GetInventoryPanel());
        ASSERT_NE(panel, nullptr);
        listener.tick = &tick;
        panel->AddListener(&listener);
    }

    void Tick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            ++tick;
            scene->Update();
            scene->UpdateF(1.0f);
        }
    }

    // The screen rectangles the scene's hit tests use, as a drawn frame leaves them.
    void Rects() {
        scene->FlushPendingObjects();
        for (int level = 1; level <= 4; ++level)
            for (Tide::BaseGameObj* obj : scene->GetGuiLevelObjects(level))
                obj->ComputeScreenRect();
        for (Tide::BaseGameObj* obj : scene->GetWorldObjects())
            obj->ComputeScreenRect();
    }
    // Interface points reach the scene as window pixels, through its own routing.
    void MoveTo(float x, float y) {
        Rects();
        const Tide::FPoint s = scene->SceneToScreen(x, y, true);
        // The scene routes every second move.
        scene->MouseMove(int(s.x), int(s.y));
        scene->MouseMove(int(s.x), int(s.y));
    }
    void Click(float x, float y, int button = 0, int clicks = 1) {
        MoveTo(x, y);
        const Tide::FPoint s = scene->SceneToScreen(x, y, true);
        scene->OnMouseDown(int(s.x), int(s.y), button, clicks);
        scene->OnMouseUp(int(s.x), int(s.y), button, clicks);
    }
    // A point of the world, clicked where the screen shows it.
    void ClickWorld(float x, float y) {
        const Tide::FPoint s = scene->SceneToScreen(x, y, false);
        const Tide::FPoint gui = scene->ScreenToScene(s.x, s.y, true);
        Click(gui.x, gui.y);
    }
    void ClickCell(const std::wstring& id, int button = 0) {
        Tide::BaseGameObj* cell = panel->GetCell(id);
        ASSERT_NE(cell, nullptr);
        Click(cell->GetX(), cell->GetY(), button);
    }
    // Opens the panel at once and lets the first ticks pass.
    void Open() {
        panel->SnapOpen();
        Tick(2);
    }
    bool RunUntil(const std::function<bool()>& condition, int maxTicks) {
        for (int i = 0; i < maxTicks; ++i) {
            if (condition()) return true;
            Tick();
        }
        return condition();
    }

    testsupport::ProfileSandbox box;
    testsupport::RecordingMessageBoxSink boxes;
    testsupport::HudPictures pictures;
    Tide::PlayerHud hud;
    RecordingListener listener;
    std::unique_ptr<Tide::KeySceneBase> scene;
    InventoryPanel* panel = nullptr;
    int tick = 0;
};

} // namespace

// ---- Construction ----

TEST_F(InventoryPanelTest, ItIsMadeClosedAtTheBottomInTheHudLevelAndIsTheCurrentPanel) {
    ASSERT_NO_FATAL_FAILURE(Make());
    EXPECT_EQ(Tide::InventoryPanelBase::GetCurrent(), panel);
    EXPECT_EQ(panel->mRenderGroup, 4);
    EXPECT_FLOAT_EQ(panel->GetX(), 643.0f);
    EXPECT_FLOAT_EQ(panel->GetY(), 780.0f);
    EXPECT_FLOAT_EQ(panel->GetWidth(), 816.0f);
    EXPECT_FLOAT_EQ(panel->GetHeight(), 164.0f);
    EXPECT_TRUE(panel->IsClosed());
    EXPECT_EQ(panel->GetState(), InventoryPanelState::Idle);
    EXPECT_FLOAT_EQ(panel->GetArrow(true)->GetX(), 329.0f);
    EXPECT_FLOAT_EQ(panel->GetArrow(false)->GetX(), 951.0f);
    EXPECT_NEAR(panel->GetArrow(true)->GetY(), 813.0f, 0.01f);
    EXPECT_EQ(panel->GetArrowLight(true)->GetColor().a, 0);
    EXPECT_NEAR(panel->GetDiaphragm(0)->GetX(), 394.0f, 0.01f);
    EXPECT_NEAR(panel->GetDiaphragm(7)->GetX(), 885.0f, 0.01f);
    EXPECT_EQ(panel->GetDiaphragm(8), nullptr);
    EXPECT_EQ(panel->GetHandItem(), L"NOTHING");
    EXPECT_EQ(panel->GetHand()->GetColor().a, 0);
    EXPECT_FALSE(panel->GetHand()->IsMouseEnabled());
    EXPECT_EQ(panel->GetHandItemSize().x, 0.0f);
    EXPECT_EQ(panel->GetSpider()->GetCel(), 0);
    EXPECT_FALSE(panel->IsPinned());
    // The message line and the pause-menu button came with the scene.
    EXPECT_NE(scene->GetHud().messageLine, nullptr);
    EXPECT_NE(scene->GetHud().menuButton, nullptr);
}

TEST_F(InventoryPanelTest, SavedItemsBecomeCellsWithTheirDiaphragmsOpened) {
    Seed({L"CH1-LADDER", L"CH1-ROPE", L"CH1-KNIFE"});
    Tide::SetProfileInt(L"INVENTORY_IS_OPEN", 1);
    Tide::SetProfileInt(L"INVENTORY_SPIDER", 1);
    ASSERT_NO_FATAL_FAILURE(Make());
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_TRUE(panel->IsPinned());
    EXPECT_EQ(panel->GetSpider()->GetCel(), 1);
    const std::wstring ids[] = {L"CH1-LADDER", L"CH1-ROPE", L"CH1-KNIFE"};
    for (int n = 0; n < 3; ++n) {
        InventoryPanel::ItemInInventory* cell = panel->GetCell(ids[n]);
        ASSERT_NE(cell, nullptr);
        EXPECT_NEAR(cell->GetX(), kFirstCellX + float(n) * kPanelPitch, 0.01f);
        EXPECT_NEAR(cell->GetY(), 690.0f + 0.46f * 82.0f, 0.01f);
        EXPECT_EQ(cell->GetParent(), panel->GetStrip());
        EXPECT_TRUE(cell->IsInPanel());
        // No pictures were scanned: the placeholder's small picture.
        EXPECT_EQ(cell->GetImageId(), L"IMAGE_EMPTY64");
        EXPECT_FLOAT_EQ(cell->GetWidth(), 64.0f);
        EXPECT_FLOAT_EQ(panel->GetItemCellX(ids[n]), cell->GetX());
    }
    EXPECT_FLOAT_EQ(panel->GetItemCellX(L"CH2-ANCHOR"), 0.0f);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(panel->GetDiaphragm(i)->GetAnimationId(),
                  i < 3 ? L"ANIM_inventory_diafragm_opened" : L"ANIM_inventory_diafragm_closed")
            << i;
}

// ---- Sliding ----

TEST_F(InventoryPanelTest, TheMouseNearTheBottomOpensItAndItClosesAFifthOfASecondAfterTheMouseLeft) {
    ASSERT_NO_FATAL_FAILURE(Make());
    // The top edge is 780 - 82 = 698; the panel answers from 25 below it.
    MoveTo(640.0f, 720.0f);
    Tick(5);
    EXPECT_TRUE(panel->IsClosed());
    MoveTo(640.0f, 723.0f);
    Tick();
    EXPECT_EQ(panel->GetState(), InventoryPanelState::Moving);
    ASSERT_TRUE(
        RunUntil([&] { return panel->IsOpen() && panel->GetState() == InventoryPanelState::Idle; }, 40));

    MoveTo(640.0f, 300.0f);
    Tick(18);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->GetState(), InventoryPanelState::Idle);
    ASSERT_TRUE(RunUntil([&] { return panel->GetState() == InventoryPanelState::Moving; }, 5));
    EXPECT_TRUE(RunUntil([&] { return panel->IsClosed(); }, 35));
}

// The spider is what the tutorial's inventory lesson points at: pinning or unpinning the panel ends
// that lesson and switches it off, whichever scene teaches it; other lessons are left alone.
TEST_F(InventoryPanelTest, TheSpiderEndsAndSwitchesOffTheInventoryLesson) {
    struct Case {
        const char* name;
        std::vector<int> active;
        bool clickSpider;
        bool lessonActiveAfter;
        bool lessonOffAfter;
    };
    const Case cases[] = {
        {"the lesson on screen, the spider clicked", {1}, true, false, true},
        {"the lesson not yet reached, the spider clicked", {0}, true, false, true},
        {"the lesson on screen, the spider left alone", {1}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // (A new playable scene forgets the steps on screen: they start after it.)
        ASSERT_NO_FATAL_FAILURE(Make());
        for (int step = 0; step < Tide::Tutorial::kStepCount; ++step)
            Tide::Tutorial::EnableStep(step);
        for (int step : c.active)
            Tide::Tutorial::StartStep(step, "lesson");
        MoveTo(640.0f, 760.0f);
        ASSERT_TRUE(
            RunUntil([&] { return panel->IsOpen() && panel->GetState() == InventoryPanelState::Idle; }, 40));
        Rects();
        if (c.clickSpider)
            Click(panel->GetSpider()->GetX(), panel->GetSpider()->GetY());
        else
            Click(640.0f, 200.0f);
        EXPECT_EQ(panel->GetSpider()->GetCel(), c.clickSpider ? 1 : 0);
        EXPECT_EQ(Tide::Tutorial::IsStepActive(InventoryPanel::kSpiderTutorialStep), c.lessonActiveAfter);
        EXPECT_EQ(Tide::Tutorial::IsStepDisabled(InventoryPanel::kSpiderTutorialStep), c.lessonOffAfter);
        for (int step : c.active)
            if (step != InventoryPanel::kSpiderTutorialStep) {
                EXPECT_TRUE(Tide::Tutorial::IsStepActive(step)) << step;
            }
        Tide::SetProfileInt(L"INVENTORY_SPIDER", 0);
    }
    Tide::Tutorial::ClearActiveSteps();
}

TEST_F(InventoryPanelTest, APinnedPanelNeverClosesAndADialogLevelKeepsItShut) {
    ASSERT_NO_FATAL_FAILURE(Make());
    scene->SetGuiLevel(1);
    MoveTo(640.0f, 760.0f);
    Tick(40);
    EXPECT_TRUE(panel->IsClosed());
    EXPECT_FALSE(panel->IsHovered());

    scene->SetGuiLevel(0);
    MoveTo(640.0f, 760.0f);
    ASSERT_TRUE(
        RunUntil([&] { return panel->IsOpen() && panel->GetState() == InventoryPanelState::Idle; }, 40));
    Rects();
    Click(panel->GetSpider()->GetX(), panel->GetSpider()->GetY());
    EXPECT_TRUE(panel->IsPinned());
    EXPECT_EQ(panel->GetSpider()->GetCel(), 1);
    EXPECT_EQ(Tide::GetProfileInt(L"INVENTORY_SPIDER", 0), 1);
    MoveTo(640.0f, 200.0f);
    Tick(200);
    EXPECT_TRUE(panel->IsOpen());

    // A monologue disables it: it closes at once and ignores the mouse until shown again.
    panel->Hide();
    EXPECT_FALSE(panel->IsPinned());
    ASSERT_TRUE(RunUntil([&] { return panel->IsClosed(); }, 40));
    MoveTo(640.0f, 760.0f);
    Tick(40);
    EXPECT_TRUE(panel->IsClosed());
    panel->Show();
    EXPECT_TRUE(panel->IsPinned());
}

// ---- The held item ----

TEST_F(InventoryPanelTest, AClickOnACellPutsItsItemInHandAndDimsTheCell) {
    Seed({L"CH1-LADDER", L"CH1-ROPE"});
    ASSERT_NO_FATAL_FAILURE(Make());
    Open();
    ClickCell(L"CH1-ROPE");
    EXPECT_EQ(panel->GetHandItem(), L"CH1-ROPE");
    EXPECT_FALSE(panel->GetCell(L"CH1-ROPE")->IsMouseEnabled());
    EXPECT_EQ(panel->GetHand()->GetItemId(), L"CH1-ROPE");
    EXPECT_EQ(panel->GetHand()->GetImageId(), L"IMAGE_EMPTY128");
    Tick(60);
    // The click that picked it up did not send it back.
    EXPECT_EQ(panel->GetHandItem(), L"CH1-ROPE");
    EXPECT_EQ(panel->GetHand()->GetColor().a, 255);
    EXPECT_EQ(panel->GetCell(L"CH1-ROPE")->GetColor().a, 100);
    EXPECT_FLOAT_EQ(panel->GetHandItemSize().x, 128.0f);
    // The hand follows the mouse.
    MoveTo(500.0f, 300.0f);
    EXPECT_FLOAT_EQ(panel->GetHandItemPos().x, 500.0f);
    EXPECT_FLOAT_EQ(panel->GetHandItemPos().y, 300.0f);
}

TEST_F(InventoryPanelTest, AHeldItemThatIsNotUsedGoesBackToItsCell) {
    struct Case {
        const char* name;
        // The click after the pick-up: on scenery, right button, or another cell.
        enum { Scenery, RightClick, OtherCell, KeptByScenery } click;
        bool shakes;
        bool comesBack;
    };
    const Case cases[] = {
        {"left click on scenery shakes it and sends it back", Case::Scenery, true, true},
        {"right click sends it back at once", Case::RightClick, false, true},
        {"a second cell does not pick its item; the held one goes back", Case::OtherCell, true, true},
        {"a handler that suppresses the click keeps it in hand", Case::KeptByScenery, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seed({L"CH1-LADDER", L"CH1-ROPE"});
        ASSERT_NO_FATAL_FAILURE(Make());
        auto* scenery = new Scenery(scene.get());
        scenery->Place(5, 500.0f, 300.0f, 200.0f, 200.0f);
        scene->AddToRender(scenery, 0);
        scenery->SetMouseListener(scenery);
        scenery->keepItem = c.click == Case::KeptByScenery;
        Open();
        ClickCell(L"CH1-LADDER");
        Tick(60);
        ASSERT_EQ(panel->GetHandItem(), L"CH1-LADDER");

        if (c.click == Case::OtherCell)
            ClickCell(L"CH1-ROPE");
        else if (c.click == Case::RightClick)
            Click(640.0f - 128.0f, 300.0f, 1);
        else
            ClickWorld(500.0f, 300.0f);
        Tick();
        bool rotated = false;
        for (int i = 0; i < 120; ++i) {
            rotated = rotated || std::fabs(panel->GetHand()->GetRotation()) > 1.0f;
            Tick();
        }
        EXPECT_EQ(rotated, c.shakes);
        if (c.comesBack) {
            EXPECT_EQ(panel->GetHandItem(), L"NOTHING");
            EXPECT_EQ(panel->GetHand()->GetColor().a, 0);
            EXPECT_EQ(panel->GetCell(L"CH1-LADDER")->GetColor().a, 255);
            EXPECT_TRUE(panel->GetCell(L"CH1-LADDER")->IsMouseEnabled());
        } else {
            EXPECT_EQ(panel->GetHandItem(), L"CH1-LADDER");
        }
        EXPECT_TRUE(panel->HasItem(L"CH1-ROPE"));
        EXPECT_EQ(panel->GetCell(L"CH1-ROPE")->GetColor().a, 255);
        scene.reset();
    }
}

TEST_F(InventoryPanelTest, AConsumedItemLeavesThePanelAndAnEmptyHandConsumesNothing) {
    Seed({L"CH1-LADDER", L"CH1-ROPE"});
    ASSERT_NO_FATAL_FAILURE(Make());
    Open();
    // Nothing held: no queue, no save.
    Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", 9);
    panel->ConsumeHandItem();
    EXPECT_TRUE(panel->IsIdle());
    EXPECT_EQ(Tide::GetProfileInt(L"INVENTORY_ITEMS_COUNT", 0), 9);
    Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", 2);

    ClickCell(L"CH1-LADDER");
    Tick(60);
    panel->ConsumeHandItem();
    EXPECT_EQ(panel->GetHandItem(), L"NOTHING");
    EXPECT_EQ(panel->GetHand()->GetColor().a, 0);
    EXPECT_EQ(Tide::GetProfileInt(L"INVENTORY_ITEMS_COUNT", 0), 1);
    ASSERT_TRUE(RunUntil([&] { return panel->IsIdle(); }, 150));
    EXPECT_FALSE(panel->HasItem(L"CH1-LADDER"));
    EXPECT_EQ(panel->GetCell(L"CH1-LADDER"), nullptr);
    EXPECT_EQ(listener.calls.size(), 1u);
    EXPECT_NE(listener.calls.back().find("removed CH1-LADDER"), std::string::npos);
    // The rope closed the gap.
    EXPECT_NEAR(panel->GetCell(L"CH1-ROPE")->GetX(), kFirstCellX, 0.5f);
    EXPECT_FALSE(panel->RemoveItem(L"CH1-LADDER"));
    EXPECT_TRUE(panel->RemoveItem(L"CH1-ROPE"));
}

// ---- Receiving items ----

TEST_F(InventoryPanelTest, TheItemReceivedWindowWaitsForAClickAfterHalfASecond) {
    ASSERT_NO_FATAL_FAILURE(Make());
    panel->AddItem(L"inv_CH1-LADDER_o", 300.0f, 400.0f, 100.0f, 80.0f, false);
    EXPECT_EQ(panel->GetState(), InventoryPanelState::Idle);
    Tick();
    ASSERT_EQ(panel->GetState(), InventoryPanelState::Adding);
    EXPECT_EQ(scene->GetGuiLevel(), 3);
    InventoryPanel::ItemInInventory* arriving = panel->GetArrivingSprite();
    ASSERT_NE(arriving, nullptr);
    EXPECT_EQ(arriving->GetItemId(), L"CH1-LADDER");
    EXPECT_FALSE(arriving->IsVisible());

    Tick(29);
    Click(640.0f, 384.0f);
    Tick(5);
    EXPECT_EQ(panel->GetArrivingSprite(), arriving);
    EXPECT_FALSE(arriving->IsFlying());
    Tick(30);
    EXPECT_TRUE(arriving->IsVisible());
    EXPECT_NEAR(arriving->GetX(), 640.0f, 0.5f);
    const int clickTick = tick;
    Click(640.0f, 384.0f);
    EXPECT_TRUE(arriving->IsFlying());
    ASSERT_TRUE(RunUntil([&] { return listener.calls.size() == 2; }, 100));
    // Told of the window's end 0.29 s after the click, of the landing at the end of the 0.3 s flight.
    const int received = std::stoi(listener.calls[0]);
    const int added = std::stoi(listener.calls[1]);
    EXPECT_NE(listener.calls[0].find("received CH1-LADDER"), std::string::npos);
    EXPECT_NE(listener.calls[1].find("added CH1-LADDER"), std::string::npos);
    EXPECT_NEAR(received - clickTick, 29, 1);
    // The flight's last frame comes a tick after its 0.3 s.
    EXPECT_NEAR(added - clickTick, 31, 1);
    EXPECT_LT(received, added);
    EXPECT_EQ(scene->GetGuiLevel(), 0);
    EXPECT_EQ(panel->GetCell(L"CH1-LADDER"), arriving);
    EXPECT_TRUE(arriving->IsInPanel());
    EXPECT_NEAR(arriving->GetX(), kFirstCellX, 0.5f);
    EXPECT_EQ(arriving->GetImageId(), L"IMAGE_EMPTY64");
    EXPECT_EQ(Tide::GetProfileString(L"INVENTORY_POS_0", L""), L"CH1-LADDER");
    EXPECT_EQ(panel->GetDiaphragm(0)->GetAnimationId(), L"ANIM_inventory_diafragm_open");
}

TEST_F(InventoryPanelTest, WithoutAClickTheWindowGoesAfterThreeSecondsAndASilentAddIsNeverSeen) {
    ASSERT_NO_FATAL_FAILURE(Make());
    panel->AddItem(L"inv_CH1-ROPE_o", 300.0f, 400.0f, 100.0f, 80.0f, false);
    Tick();
    const int start = tick;
    ASSERT_TRUE(RunUntil([&] { return !listener.calls.empty(); }, 400));
    EXPECT_NEAR(tick - start, 300 + 29, 2);
    EXPECT_NE(listener.calls[0].find("received CH1-ROPE"), std::string::npos);
    ASSERT_TRUE(RunUntil([&] { return panel->IsIdle(); }, 100));

    listener.calls.clear();
    panel->AddItem(L"inv_CH1-KNIFE_o", 300.0f, 400.0f, 100.0f, 80.0f, true);
    // Started at once: the panel stands open and the window already fades out.
    EXPECT_EQ(panel->GetState(), InventoryPanelState::Adding);
    EXPECT_TRUE(panel->IsOpen());
    ASSERT_TRUE(RunUntil([&] { return listener.calls.size() == 2; }, 100));
    EXPECT_EQ(scene->GetGuiLevel(), 0);
    EXPECT_TRUE(panel->HasItem(L"CH1-KNIFE"));
    EXPECT_NEAR(panel->GetCell(L"CH1-KNIFE")->GetX(), kFirstCellX + kPanelPitch, 0.5f);
}

TEST_F(InventoryPanelTest, AFurtherPieceMergesIntoItsCellAndTheCountLabelShowsHeldOfNeeded) {
    Seed({L"CH3-DECODER", L"CH1-LADDER"});
    Tide::SetProfileInt(L"INVENTORY_ITEM_COUNTQQ_CH3-DECODER", 3);
    ASSERT_NO_FATAL_FAILURE(Make());
    Open();
    Tick();
    EXPECT_EQ(panel->GetCell(L"CH3-DECODER")->GetCountLabel()->GetText(), L"3/4");
    EXPECT_TRUE(panel->GetCell(L"CH3-DECODER")->GetCountLabel()->IsVisible());
    EXPECT_EQ(panel->GetCell(L"CH1-LADDER")->GetCountLabel()->GetText(), L"");

    panel->AddItem(L"inv_CH3-DECODER_o", 300.0f, 400.0f, 100.0f, 80.0f, true);
    ASSERT_TRUE(RunUntil([&] { return panel->IsIdle(); }, 100));
    Tick();
    EXPECT_EQ(panel->GetItemCount(L"CH3-DECODER"), 4);
    EXPECT_TRUE(panel->HasFullItem(L"CH3-DECODER"));
    EXPECT_EQ(panel->GetCell(L"CH3-DECODER")->GetCountLabel()->GetText(), L"4/4");
    EXPECT_EQ(panel->GetModel().ItemCount(), 2);
}

// ---- Arrows, clipping and the hint label ----

TEST_F(InventoryPanelTest, TheArrowsPageOnlyWithMoreThanSixItems) {
    struct Case {
        int items;
        bool westOn, eastOn;
        int afterEastClick;
    };
    const Case cases[] = {{6, false, false, 0}, {7, false, true, 1}, {13, false, true, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        std::vector<std::wstring> ids;
        for (int i = 0; i < c.items; ++i)
            ids.push_back(L"CH1-ITEM" + std::to_wstring(i));
        Seed(ids);
        ASSERT_NO_FATAL_FAILURE(Make());
        Open();
        EXPECT_EQ(panel->GetArrow(true)->IsMouseEnabled(), c.westOn);
        EXPECT_EQ(panel->GetArrow(false)->IsMouseEnabled(), c.eastOn);
        MoveTo(panel->GetArrow(true)->GetX(), panel->GetArrow(true)->GetY());
        Tick(30);
        EXPECT_EQ(panel->GetArrowLight(true)->GetColor().a, 0);
        // Hovering an arrow that can page lights it within a fifth of a second.
        MoveTo(panel->GetArrow(false)->GetX(), panel->GetArrow(false)->GetY());
        Tick(25);
        EXPECT_EQ(panel->GetArrowLight(false)->GetColor().a, c.eastOn ? 255 : 0);
        Click(panel->GetArrow(false)->GetX(), panel->GetArrow(false)->GetY());
        ASSERT_TRUE(RunUntil([&] { return panel->IsIdle(); }, 60));
        EXPECT_EQ(panel->GetFirstVisible(), c.afterEastClick);
        EXPECT_NEAR(panel->GetStrip()->GetX(), panel->GetStripBaseX() - float(c.afterEastClick) * kPanelPitch,
                    0.5f);
        scene.reset();
    }
}

TEST_F(InventoryPanelTest, ACellHalfOutsideTheStripWindowShowsItsInnerPartAndCannotBeClicked) {
    std::vector<std::wstring> ids;
    for (int i = 0; i < 8; ++i)
        ids.push_back(L"CH1-ITEM" + std::to_wstring(i));
    Seed(ids);
    ASSERT_NO_FATAL_FAILURE(Make());
    Open();
    // Cell 6 reaches from 905 to 969, past the window's right edge at 895: the whole cell is out.
    // Move it so that it straddles the edge.
    InventoryPanel::ItemInInventory* cell = panel->GetCell(L"CH1-ITEM5");
    Tick();
    EXPECT_FALSE(cell->IsPartlyHidden());
    EXPECT_TRUE(cell->IsMouseEnabled());
    panel->MoveStripTo(panel->GetStrip()->GetX() + 30.0f, 0.0f, 0);
    Tick();
    EXPECT_TRUE(cell->IsPartlyHidden());
    EXPECT_FALSE(cell->IsMouseEnabled());
    const float right = cell->GetX() + 32.0f;
    // The crop snaps to the picture's pixels (9 across here).
    EXPECT_NEAR(cell->GetCrop().width, 1.0f - (right - 895.0f) / 64.0f, 1.0f / 9.0f);
    EXPECT_FLOAT_EQ(cell->GetCrop().x, 0.0f);
    ClickCell(L"CH1-ITEM5");
    Tick();
    EXPECT_EQ(panel->GetHandItem(), L"NOTHING");
}

TEST_F(InventoryPanelTest, HoveringACellNamesItsItem) {
    Seed({L"CH1-LADDER"});
    ASSERT_NO_FATAL_FAILURE(Make());
    Open();
    InventoryPanel::ItemInInventory* cell = panel->GetCell(L"CH1-LADDER");
    MoveTo(cell->GetX(), cell->GetY());
    Tick();
    EXPECT_TRUE(panel->IsHintShown());
    EXPECT_EQ(panel->GetHintLabel()->GetText(), L"Not txt CH1-LADDER");
    EXPECT_TRUE(panel->GetHintLabel()->IsVisible());
    MoveTo(cell->GetX() + 5.0f, cell->GetY());
    // The mouse is at a whole pixel.
    EXPECT_NEAR(panel->GetHintLabel()->GetY(), cell->GetY() - 20.0f, 1.0f);
    MoveTo(640.0f, 200.0f);
    Tick();
    EXPECT_FALSE(panel->IsHintShown());
    EXPECT_FALSE(panel->GetHintLabel()->IsVisible());
    EXPECT_FLOAT_EQ(panel->GetHintLabel()->GetY(), -10000.0f);
}

// ---- The current panel ----

// The label names what is under the pointer, also when the strip changes under a pointer that
// stays still: an item used up lets the next one slide into its place (the label names that one),
// the last one leaves the place empty and an item taken into the hand leaves a dimmed cell (the
// label goes), and an arriving item pages the strip (the label names the item paged in).
TEST_F(InventoryPanelTest, TheHintFollowsTheItemThatComesUnderAStillPointer) {
    struct Case {
        const char* name;
        int items;   // CH1-ITEM0, CH1-ITEM1, ...
        int hovered; // the item under the pointer
        std::function<void()> change;
        const wchar_t* named; // the item named afterwards; null: no label
    };
    const Case cases[] = {
        {"used up, the next slides in", 2, 0, [&] { panel->RemoveItem(L"CH1-ITEM0"); }, L"CH1-ITEM1"},
        {"the last used up", 1, 0, [&] { panel->RemoveItem(L"CH1-ITEM0"); }, nullptr},
        {"taken into the hand", 2, 1, [&] { ClickCell(L"CH1-ITEM1"); }, nullptr},
        {"an arriving item pages the strip", 6, 2,
         [&] { panel->AddItem(L"inv_CH1-NEW_o", 300.0f, 400.0f, 100.0f, 80.0f, true); }, L"CH1-ITEM3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::wstring> ids;
        for (int i = 0; i < c.items; ++i)
            ids.push_back(L"CH1-ITEM" + std::to_wstring(i));
        Seed(ids);
        ASSERT_NO_FATAL_FAILURE(Make());
        Open();
        const std::wstring hovered = ids[size_t(c.hovered)];
        const float x = panel->GetCell(hovered)->GetX(), y = panel->GetCell(hovered)->GetY();
        MoveTo(x, y);
        Tick();
        ASSERT_EQ(panel->GetHintLabel()->GetText(), L"Not txt " + hovered);

        c.change();
        ASSERT_TRUE(RunUntil([&] { return panel->IsIdle(); }, 300));
        Tick(2);
        if (c.named == nullptr) {
            EXPECT_FALSE(panel->IsHintShown());
            EXPECT_FALSE(panel->GetHintLabel()->IsVisible());
        } else {
            ASSERT_NE(panel->GetCell(c.named), nullptr);
            ASSERT_NEAR(panel->GetCell(c.named)->GetX(), x, 0.5f) << "the item is under the pointer";
            EXPECT_TRUE(panel->IsHintShown());
            EXPECT_EQ(panel->GetHintLabel()->GetText(), std::wstring(L"Not txt ") + c.named);
            EXPECT_TRUE(panel->GetHintLabel()->IsVisible());
            EXPECT_NEAR(panel->GetHintLabel()->GetY(), y - 20.0f, 1.0f);
        }
        scene.reset();
    }
}

TEST_F(InventoryPanelTest, TheCurrentPanelIsForgottenWhenItsSceneLetsItGo) {
    ASSERT_NO_FATAL_FAILURE(Make());
    ASSERT_EQ(Tide::InventoryPanelBase::GetCurrent(), panel);
    scene.reset();
    // A pick-up in the next scene, made without a panel, finds none instead of the deleted one.
    EXPECT_EQ(Tide::InventoryPanelBase::GetCurrent(), nullptr);
    {
        Tide::KeySceneHud::Unregister(&hud);
        Tide::KeySceneBase bare(nullptr, "SCENE_NONE", false);
        EXPECT_EQ(bare.GetInventoryPanel(), nullptr);
        EXPECT_EQ(Tide::InventoryPanelBase::GetCurrent(), nullptr);
        Tide::KeySceneHud::Register(&hud);
    }
    ASSERT_NO_FATAL_FAILURE(Make());
    panel->Remove();
    EXPECT_EQ(Tide::InventoryPanelBase::GetCurrent(), nullptr);
    // The scene forgets it too and plays on with an empty hand.
    EXPECT_EQ(scene->GetInventoryPanel(), nullptr);
    Tick(3);
    Click(640.0f, 300.0f);
    MoveTo(640.0f, 760.0f);
    EXPECT_TRUE(scene->IsHandEmpty());
}

TEST_F(InventoryPanelTest, ItDoesNotCloseWhileAnOperationPlays) {
    Seed({L"CH1-LADDER", L"CH1-ROPE"});
    ASSERT_NO_FATAL_FAILURE(Make());
    MoveTo(640.0f, 760.0f);
    ASSERT_TRUE(
        RunUntil([&] { return panel->IsOpen() && panel->GetState() == InventoryPanelState::Idle; }, 40));
    MoveTo(640.0f, 300.0f);
    ASSERT_TRUE(panel->RemoveItem(L"CH1-LADDER"));
    // The removal takes twice half a second with the panel open; the panel stays open throughout.
    Tick(2);
    ASSERT_EQ(panel->GetState(), InventoryPanelState::Removing);
    int ticks = 0;
    while (panel->GetState() == InventoryPanelState::Removing && ticks < 150) {
        EXPECT_TRUE(panel->IsOpen()) << ticks;
        Tick();
        ++ticks;
    }
    EXPECT_NEAR(ticks, 100, 3);
    // Then the usual fifth of a second before it closes.
    Tick(15);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_TRUE(RunUntil([&] { return panel->IsClosed(); }, 45));
}
