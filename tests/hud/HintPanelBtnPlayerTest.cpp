// The hint button as a player meets it: real mouse events through a started application into a
// location. A click on a charging skull does nothing; a click on a full one asks the location for a
// hint, spends the charge when the location says so, sends the sparkles to the hint and charges
// again; the guide button beside it opens the strategy guide unless an item is held.
#include "hud/HintPanelBtn.h"

#include "core/NamedValueStore.h"
#include "engine/KInput.h"
#include "framework/WidgetManager.h"
#include "hud/HintPanelBtnStrategicGuide.h"
#include "hud/HintParticleEffectMyPartEffect.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "hud/PlayerHud.h"
#include "scenes/KeySceneBase.h"
#include "scenes/SCENE_DEFAULT.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/ScriptedGame.h"
#include "tests/support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Tide::HintPanelBtn;

namespace {

// A location whose hint the test chooses.
class HintLocation : public Tide::KeySceneBase {
public:
    // The last argument asks the base scene for a hint button, the one Enter() later fetches with
    // GetHintButton().
    explicit HintLocation(Tide::TideAppBase* app) : KeySceneBase(app, "SCENE_NONE", true) {}

    // The request is counted before the held-item check, so a test can tell a click that was asked
    // and refused (requests 1, charge kept) from a click that never reached the location (requests
    // 0).
    bool OnHintRequest(bool& handled, Tide::FPoint& point) override {
        ++requests;
        // With an item held the location answers as every location does.
        if (!IsHandEmpty()) return KeySceneBase::OnHintRequest(handled, point);
        handled = true;
        // The tests compare this fixed point with the effect's target and with the place where the
        // circling sparkles end up.
        point = Tide::FPoint{400.0f, 300.0f};
        return spend;
    }

    // Returned from OnHintRequest with an empty hand: true lets the button spend its charge, false
    // keeps it although the point is still handed out. It is read on each request, so a test may
    // change it after entering.
    bool spend = true;
    int requests = 0;
};

// SetGuideOpener takes a plain function, which cannot carry the fixture along, so the results live
// in globals that SetUp clears before each test.
int gGuides = 0;
Tide::QuenScene* gGuideFor = nullptr;
void OpenGuide(Tide::QuenScene& scene) {
    ++gGuides;
    gGuideFor = &scene;
}

class HintPanelBtnPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT here skips the test body, but TearDown still runs. That is why TearDown
        // checks m_scene and m_button for null.
        ASSERT_TRUE(m_game.ok()) << m_game.error();
        gGuides = 0;
        gGuideFor = nullptr;
        HintPanelBtn::StrategicGuide::SetGuideOpener(&OpenGuide);
        // One item in slot 0: TakeRope() finds it again under the same id, CH1-ROPE.
        Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", 1);
        Tide::SetProfileString(L"INVENTORY_POS_0", L"CH1-ROPE");
    }
    void TearDown() override {
        HintPanelBtn::StrategicGuide::SetGuideOpener(nullptr);
        // The player was built with a reference to the scene, so it goes before the scene is taken
        // apart.
        m_player.reset();
        if (m_scene != nullptr) {
            // The scene leaves the widget manager before it is deleted, otherwise the manager
            // would be left with a dangling pointer.
            m_game.app().GetWidgetManager()->RemoveWidget(m_scene);
            // The HUD level's objects are their makers'; the button hands its parts to the scene.
            if (m_button != nullptr) m_button->Remove();
            // Remove() takes effect at the next flush, so the flush has to come between the
            // button's Remove() and the deletion of the scene.
            m_scene->FlushPendingObjects();
            delete m_scene;
        }
        // The mouse transform belongs to KInput and outlasts the fixture. Offset 0 and scale 1
        // keep this test's window mapping out of the next one.
        KInput::setMouseTransform(0, 0, 1.0f);
    }

    // Enters `scene` with the charge the profile holds and waits for its entry fade.
    void Enter(Tide::KeySceneBase* scene) {
        // Stored before anything can fail, so that TearDown cleans the scene up even when an
        // ASSERT below leaves this function early.
        m_scene = scene;
        m_game.app().GetWidgetManager()->AddWidget(m_scene);
        m_game.app().GetWidgetManager()->SetFocus(m_scene);
        m_button = dynamic_cast<HintPanelBtn*>(m_scene->GetHintButton());
        ASSERT_NE(m_button, nullptr);
        m_panel = dynamic_cast<Tide::InventoryPanel*>(m_scene->GetInventoryPanel());
        ASSERT_NE(m_panel, nullptr);
        // The player looks its targets up by name. Three names are fixed and any other is taken
        // for an inventory item id, widened character by character, which is enough for plain
        // ASCII ids such as CH1-ROPE.
        m_player = std::make_unique<testsupport::ScriptedPlayer>(
            m_game.app(), *m_scene, [this](const std::string& name) -> Tide::BaseGameObj* {
                if (name == "skull") return m_button;
                if (name == "guide") return m_button->GetGuideButton();
                if (name == "panel") return m_panel;
                return m_panel->GetCell(std::wstring(name.begin(), name.end()));
            });
        ASSERT_TRUE(m_player->WaitForEntry());
    }
    HintLocation* EnterLocation(int state, float fill) {
        // The button reads its charge from the profile when it is made, so both values must be
        // stored before the location is constructed. TearDown deletes the location through
        // m_scene.
        Tide::SetProfileInt(L"HINT_PANEL_BTN_STATE", state);
        Tide::SetProfileFloat(L"HINT_PANEL_BTN_FILL", fill);
        auto* location = new HintLocation(&m_game.app());
        Enter(location);
        return location;
    }
    // Opens the panel and takes the rope in hand, once it lies in its cell.
    void TakeRope() {
        // Full opacity (alpha 255) together with an idle panel marks the rope as lying in its
        // cell. The second TakeRope() of a test depends on this wait, because the rope has just
        // come back from the hand.
        ASSERT_TRUE(m_player->WaitUntil(
            [&] { return m_panel->IsIdle() && m_panel->GetCell(L"CH1-ROPE")->GetColor().a == 255; }, 200,
            "the rope lies in its cell"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->MoveTo("panel")) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsOpen(); }, 60, "the panel opens"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->Click("CH1-ROPE")) << m_player->LastError();
        ASSERT_EQ(m_panel->GetHandItem(), L"CH1-ROPE");
    }

    // Members are destroyed in reverse order, so the profile sandbox outlives the game and the HUD
    // that were built after it.
    testsupport::ProfileSandbox m_profile;
    testsupport::ScriptedGame m_game{"hint"};
    // No test mentions this object, yet it must exist before a scene is made: the scene's hint
    // button comes from the HUD's CreateHintButton().
    Tide::PlayerHud m_hud;
    Tide::KeySceneBase* m_scene = nullptr;
    HintPanelBtn* m_button = nullptr;
    Tide::InventoryPanel* m_panel = nullptr;
    std::unique_ptr<testsupport::ScriptedPlayer> m_player;
};

} // namespace

TEST_F(HintPanelBtnPlayerTest, AClickOnAChargingSkullAsksNothing) {
    HintLocation* location = EnterLocation(HintPanelBtn::kCharging, 100.0f);
    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    // A few extra ticks give a late reaction the chance to show before the counters are read.
    ASSERT_TRUE(m_player->WaitTicks(5));
    EXPECT_EQ(location->requests, 0);
    EXPECT_EQ(m_button->GetState(), HintPanelBtn::kCharging);
    EXPECT_FALSE(m_button->GetHintEffect()->GetFlyEmitter()->IsStarted());
}

TEST_F(HintPanelBtnPlayerTest, AClickOnAFullSkullSpendsTheChargeSendsTheSparklesAndChargesAgain) {
    HintLocation* location = EnterLocation(HintPanelBtn::kReady, 360.0f);
    ASSERT_TRUE(m_player->MoveTo("skull")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_button->mHighlight; }, 5, "the full skull lights up"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    EXPECT_EQ(location->requests, 1);
    // The mouse still rests on the skull, so it is the spent charge and not a leaving mouse that
    // put the light out.
    EXPECT_FALSE(m_button->mHighlight);
    Tide::HintParticleEffect* effect = m_button->GetHintEffect();
    EXPECT_FLOAT_EQ(effect->GetTarget().x, 400.0f);
    EXPECT_FLOAT_EQ(effect->GetTarget().y, 300.0f);
    EXPECT_TRUE(effect->GetFlyEmitter()->IsPathRunning());
    // The glow fades and the water runs out within about a second.
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_button->GetState() == HintPanelBtn::kCharging; }, 110,
                                    "the skull charges again"))
        << m_player->LastError();
    // The new charge starts near zero and grows by 0.1 a tick at the casual rate, so the bound
    // tolerates a few ticks of delay but not a leftover of the old 360.
    EXPECT_LT(m_button->GetFill(), 1.0f);
    // From (1124, 768), the start measured in HintPanelBtnTest, the hint is about 862 units away.
    // At 5 a tick that is some 173 ticks, part of which has already passed, so 200 more are ample.
    ASSERT_TRUE(m_player->WaitUntil([&] { return effect->GetCircleEmitter()->IsStarted(); }, 200,
                                    "the sparkles circle at the hint"))
        << m_player->LastError();
    EXPECT_FLOAT_EQ(effect->GetCircleEmitter()->GetX(), 400.0f);
    EXPECT_FLOAT_EQ(effect->GetCircleEmitter()->GetY(), 300.0f);
    // Nothing happens on a second click until it is full again.
    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    EXPECT_EQ(location->requests, 1);
}

TEST_F(HintPanelBtnPlayerTest, AHintTowardAnotherLocationIsShownAndKeepsTheCharge) {
    HintLocation* location = EnterLocation(HintPanelBtn::kReady, 360.0f);
    location->spend = false;
    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    EXPECT_EQ(location->requests, 1);
    EXPECT_TRUE(m_button->GetHintEffect()->GetFlyEmitter()->IsStarted());
    // Longer than the 99 ticks a spent charge takes to run out, so a charge spent by mistake would
    // be seen charging again by now.
    ASSERT_TRUE(m_player->WaitTicks(150));
    EXPECT_EQ(m_button->GetState(), HintPanelBtn::kReady);
    EXPECT_FLOAT_EQ(m_button->GetFill(), 360.0f);
}

TEST_F(HintPanelBtnPlayerTest, WithAnItemHeldTheSkullKeepsItsChargeAndTheGuideStaysShut) {
    HintLocation* location = EnterLocation(HintPanelBtn::kReady, 360.0f);
    TakeRope();
    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    // The button does ask. It is the base scene's answer for a held item that keeps the charge and
    // names no point, hence no sparkles below.
    EXPECT_EQ(location->requests, 1);
    EXPECT_EQ(m_button->GetState(), HintPanelBtn::kReady);
    EXPECT_FALSE(m_button->GetHintEffect()->GetFlyEmitter()->IsStarted());
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_panel->GetHandItem() == L"NOTHING"; }, 150, "the rope goes back"))
        << m_player->LastError();

    TakeRope();
    ASSERT_TRUE(m_player->Click("guide")) << m_player->LastError();
    EXPECT_EQ(gGuides, 0);
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_panel->GetHandItem() == L"NOTHING"; }, 150, "the rope goes back"))
        << m_player->LastError();
    // The same click with an empty hand opens the guide, which shows that the held rope was what
    // kept it shut.
    ASSERT_TRUE(m_player->Click("guide")) << m_player->LastError();
    EXPECT_EQ(gGuides, 1);
    EXPECT_EQ(gGuideFor, m_scene);
}

TEST_F(HintPanelBtnPlayerTest, TheGuideButtonLightsUnderTheMouseAndOpensTheGuideOnALeftClick) {
    // An empty, charging skull shows that the guide button does not depend on the charge.
    EnterLocation(HintPanelBtn::kCharging, 0.0f);
    Tide::AnimSprite* guide = m_button->GetGuideButton();
    ASSERT_TRUE(m_player->MoveTo("guide")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return guide->mHighlight; }, 5, "the guide button lights up"))
        << m_player->LastError();
    // Mouse button 1 is not the left one and must not open the guide; the click without a second
    // argument is the left click.
    ASSERT_TRUE(m_player->Click("guide", 1)) << m_player->LastError();
    EXPECT_EQ(gGuides, 0);
    ASSERT_TRUE(m_player->Click("guide")) << m_player->LastError();
    EXPECT_EQ(gGuides, 1);
    EXPECT_EQ(gGuideFor, m_scene);
    m_player->MoveToWindow(200, 200);
    ASSERT_TRUE(m_player->WaitUntil([&] { return !guide->mHighlight; }, 5, "the light goes out"))
        << m_player->LastError();
}

TEST_F(HintPanelBtnPlayerTest, TheDefaultSceneShowsTheSkullAndItWorks) {
    // Stored before the scene is constructed, as in EnterLocation(), because its button reads them
    // while being made.
    Tide::SetProfileInt(L"HINT_PANEL_BTN_STATE", HintPanelBtn::kReady);
    Tide::SetProfileFloat(L"HINT_PANEL_BTN_FILL", 360.0f);
    Enter(new Tide::SCENE_DEFAULT(&m_game.app(), "SCENE_DEFAULT"));
    EXPECT_TRUE(m_button->IsVisible());
    EXPECT_TRUE(m_button->IsHintMode());
    // The default scene knows no hints: the click keeps the charge.
    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(5));
    EXPECT_EQ(m_button->GetState(), HintPanelBtn::kReady);
}
