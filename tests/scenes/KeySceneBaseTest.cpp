// The key-scene base (every location) and the default scene, with a recording HUD: what the
// constructor asks of the HUD, the inventory panel's place in the mouse routing, the hint
// request and the monologue switches.
#include "scenes/KeySceneBase.h"

#include "scenes/CloseUpLoaderBase.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/KeySceneHud.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/PlayableSceneHooks.h"
#include "scenes/SCENE_DEFAULT.h"
#include "scenes/SceneManager.h"
#include "tests/support/NullInventoryPanel.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

using testsupport::RecordingMessageBoxSink;

namespace {

// Every call as one line.
std::vector<std::string> gCalls;

std::string Point(float x, float y) {
    std::ostringstream out;
    out << x << "," << y;
    return out.str();
}

// Writes down just the panel calls that the scene is expected to forward. Everything else comes
// from the base, including `hand`, which the tests set directly to put an item on the cursor.
class FakePanel : public testsupport::NullInventoryPanel {
public:
    void MouseMove(float x, float y) override { gCalls.push_back("panel.MouseMove " + Point(x, y)); }
    void MouseDown(float x, float y, int button, int clicks) override {
        // Button and click count follow the point, so a double click with button 0 reads
        // "panel.MouseDown 228,200 0 2".
        gCalls.push_back("panel.MouseDown " + Point(x, y) + " " + std::to_string(button) + " " +
                         std::to_string(clicks));
    }
    void UpdateHover(float x, float y) override { gCalls.push_back("panel.UpdateHover " + Point(x, y)); }
    void SuppressNextClick() override { gCalls.push_back("panel.SuppressNextClick"); }
    void Hide() override { gCalls.push_back("panel.Hide"); }
    void Show() override { gCalls.push_back("panel.Show"); }
};

// A hint button that counts how often it is deleted.
class CountedButton : public Tide::BaseGameObj {
public:
    CountedButton(Tide::ObjScene* scene, int* deletions) : BaseGameObj(scene), m_deletions(deletions) {}
    // The count lives outside the button and can therefore still be read after the button is gone.
    // A second deletion would show as 2.
    ~CountedButton() override { ++*m_deletions; }

private:
    // Borrowed: it points at the HUD's counter, so the HUD must outlive the button.
    int* m_deletions;
};

// Stands in for the game's HUD while it exists. The scene's constructor already asks for panel and
// button, so this object has to be registered, and its switches set, before a scene is made.
class RecordingKeyHud : public Tide::KeySceneHud {
public:
    RecordingKeyHud() { Register(this); }
    // Takes the registration back, so that the next test does not reach a destroyed HUD.
    ~RecordingKeyHud() override { Unregister(this); }

    Tide::InventoryPanelBase* CreateInventoryPanel(Tide::KeySceneBase& scene,
                                                   Tide::InventoryPanelListener* listener) override {
        // The scene is cast to its listener base before the comparison, because a base part of an
        // object may have another address than the object itself. "scene" in the log therefore
        // proves that the scene named itself as the listener.
        gCalls.push_back(
            std::string("CreateInventoryPanel") +
            (listener == static_cast<Tide::InventoryPanelListener*>(&scene) ? " scene" : " other"));
        // The panel is a member of this HUD, so the scene gets a borrowed pointer. Null plays a
        // HUD that has no panel.
        return withPanel ? &panel : nullptr;
    }
    Tide::BaseGameObj* CreateHintButton(Tide::KeySceneBase& scene,
                                        Tide::HintPanelBtn_listener* listener) override {
        gCalls.push_back(
            std::string("CreateHintButton") +
            (listener == static_cast<Tide::HintPanelBtn_listener*>(&scene) ? " scene" : " other"));
        // The request is logged before this exit, so a test sees that the scene asked for a button
        // even when it gets none.
        if (!withButton) return nullptr;
        // Allocated here but deleted by the scene, which is what the deletion count checks.
        auto* button = new CountedButton(&scene, &buttonDeletions);
        button->AddToRender(4);
        return button;
    }
    void ShowPendingHidenCompleteWindow(Tide::KeySceneBase&) override {
        gCalls.push_back("ShowPendingHidenCompleteWindow");
    }
    void BringHudButtonsToFront(Tide::HoGameScene&) override { gCalls.push_back("BringHudButtonsToFront"); }
    void HideMessageLine(Tide::HoGameScene&) override { gCalls.push_back("HideMessageLine"); }
    bool FindHint(const std::string& closeUpName, Tide::InventoryPanelBase* asked,
                  const std::string& location, bool& otherLocation, Tide::FPoint& point) override {
        // The line must be built before `otherLocation` is overwritten below: it records the value
        // the scene passed in, so "flag-clear" shows that the scene hands over a cleared flag.
        gCalls.push_back("FindHint [" + closeUpName + "] " + location +
                         (asked == &panel ? " panel" : " none") +
                         (otherLocation ? " flag-set" : " flag-clear"));
        otherLocation = hintElsewhere;
        // The point is written just when a hint is found. After a failed search the caller's own
        // value remains, and the hint tests look for exactly that.
        if (hintFound) point = Tide::FPoint{300, 200};
        return hintFound;
    }

    FakePanel panel;
    bool withPanel = true;
    bool withButton = false;
    int buttonDeletions = 0;
    bool hintFound = false;
    bool hintElsewhere = false;
};

class RecordingHooks : public Tide::PlayableSceneHooks {
public:
    RecordingHooks() { Register(this); }
    ~RecordingHooks() override { Unregister(this); }
    void ShowMessageLine(const std::string& key, float delay) override {
        // The delay goes through Point with a zero beside it, so a delay of 0 reads "0,0" at the
        // end of the line.
        gCalls.push_back("ShowMessageLine " + key + " " + Point(delay, 0));
    }
};

class KeySceneBaseTest : public ::testing::Test {
protected:
    // The log is global and would otherwise carry the calls of the previous test into this one.
    void SetUp() override { gCalls.clear(); }
    // Builds a location as the game would: `back` names the scene to return to, where "SCENE_NONE"
    // gives no back catcher, and `hint` decides whether a hint button is requested. The
    // constructor's own HUD calls are already in the log when this returns, so tests of later
    // behaviour clear it first.
    std::unique_ptr<Tide::KeySceneBase> Make(const std::string& back, bool hint) {
        auto scene = std::make_unique<Tide::KeySceneBase>(nullptr, back, hint);
        scene->Resize(0, 0, 1024, 768);
        return scene;
    }

    RecordingMessageBoxSink m_boxes;
    // HUD and hooks register in their constructors, so both are in place before the test body
    // makes a scene. As fixture members they also outlive it, since the scene is local to the
    // test.
    RecordingKeyHud m_hud;
    RecordingHooks m_hooks;
};

// ---- Construction ----

TEST_F(KeySceneBaseTest, MakesItsPanelThenItsHintButtonThenReopensARewardAndRaisesTheButtons) {
    auto scene = Make("SCENE_NONE", true);
    // The HUD returns no button here, as `withButton` is off by default, yet the request itself is
    // logged.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"CreateInventoryPanel scene", "CreateHintButton scene",
                                                "ShowPendingHidenCompleteWindow", "BringHudButtonsToFront"}));
    EXPECT_EQ(scene->GetInventoryPanel(), &m_hud.panel);
    EXPECT_EQ(scene->GetBackCatcher(), nullptr);
    EXPECT_TRUE(scene->GetCurrentCloseUpName().empty());
}

TEST_F(KeySceneBaseTest, WithoutTheFlagThereIsNoHintButtonAndABackSceneGivesABackCatcher) {
    auto scene = Make("CH1-Dam", false);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"CreateInventoryPanel scene",
                                                "ShowPendingHidenCompleteWindow", "BringHudButtonsToFront"}));
    ASSERT_NE(scene->GetBackCatcher(), nullptr);
    EXPECT_EQ(scene->GetBackCatcher()->GetTargetScene(), L"CH1-Dam");
}

TEST_F(KeySceneBaseTest, TheHintButtonIsTheScenesAndIsDeletedOnceWhetherItGoesWithTheSceneOrBefore) {
    m_hud.withButton = true;
    for (const bool removedInPlay : {false, true}) {
        SCOPED_TRACE(removedInPlay ? "removed during play" : "deleted with the scene");
        // One HUD serves both passes of the loop, so the count starts again for each scene.
        m_hud.buttonDeletions = 0;
        auto scene = Make("SCENE_NONE", true);
        // New objects wait in a pending list until this call; the button is looked up after it.
        scene->FlushPendingObjects();
        Tide::BaseGameObj* button = scene->GetHintButton();
        ASSERT_NE(button, nullptr);
        if (removedInPlay) {
            button->Remove();
            scene->FlushPendingObjects();
            // The scene must forget its pointer when the button goes during play, or its
            // destructor would reach a deleted object.
            EXPECT_EQ(scene->GetHintButton(), nullptr);
            EXPECT_EQ(m_hud.buttonDeletions, 1);
        }
        scene.reset();
        // One in both passes: in the first the scene's destructor deletes the button, in the
        // second it was deleted earlier and must not be deleted again.
        EXPECT_EQ(m_hud.buttonDeletions, 1);
    }
}

// ---- Mouse ----

TEST_F(KeySceneBaseTest, TheMessageLineGoesOnASingleClickAndThePanelHearsEveryEventLast) {
    auto scene = Make("SCENE_NONE", false);
    // The interface view is 1024 x 768 around (640, 384): a window point is 128 pixels further right.
    ASSERT_FLOAT_EQ(scene->GetGuiViewSize().x, 1024.0f);
    gCalls.clear();
    scene->OnMouseDown(100, 200, 0, 1);
    scene->OnMouseDown(100, 200, 0, 2);
    scene->MouseMove(10, 20);
    scene->MouseDrag(30, 40);
    // The offset is 640 - 1024 / 2 = 128 across and 384 - 768 / 2 = 0 down, so x 100 becomes 228,
    // 10 becomes 138 and 30 becomes 158 while y stays. The second click has a count of 2 and hides
    // no message line. A drag reaches the panel as UpdateHover, not as MouseMove.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"HideMessageLine", "panel.MouseDown 228,200 0 1",
                                                "panel.MouseDown 228,200 0 2", "panel.MouseMove 138,20",
                                                "panel.UpdateHover 158,40"}));
}

TEST_F(KeySceneBaseTest, WithoutAPanelTheHandIsEmptyAndClicksStillWork) {
    // Has to come before Make, because the panel is requested in the scene's constructor.
    m_hud.withPanel = false;
    auto scene = Make("SCENE_NONE", false);
    EXPECT_TRUE(scene->IsHandEmpty());
    scene->OnMouseDown(1, 2, 0, 1);
    scene->MouseMove(1, 2);
    scene->MouseDrag(1, 2);
    scene->OnMonologBegin(1);
    scene->OnMonologClosed(1);
    // The click logged this line and nothing came after it: without a panel the move, the drag and
    // both monologue calls leave no trace.
    EXPECT_EQ(gCalls.back(), "HideMessageLine");
}

TEST_F(KeySceneBaseTest, TheHandIsEmptyOnlyWhenThePanelHoldsNothing) {
    auto scene = Make("SCENE_NONE", false);
    EXPECT_TRUE(scene->IsHandEmpty());
    // Changed behind the scene's back: the scene has to ask the panel each time and must not keep
    // an answer of its own.
    m_hud.panel.hand = L"CH1-LADDER";
    EXPECT_FALSE(scene->IsHandEmpty());
    // What the catchers ask, through the scene's catcher services.
    Tide::MotionCatcherHost& host = *scene;
    EXPECT_FALSE(host.IsHandEmpty());
    gCalls.clear();
    host.SuppressNextInventoryClick();
    EXPECT_EQ(gCalls, std::vector<std::string>{"panel.SuppressNextClick"});
}

// ---- Hints ----

struct KeyHintCase {
    // Also becomes the last part of the test's name, so it must be unique within the suite and
    // hold no spaces or punctuation.
    const char* name;
    const wchar_t* hand;
    const char* closeUp;
    // What the recording HUD answers: whether FindHint succeeds, and whether the hint leads to
    // another location.
    bool found, elsewhere;
    // What the scene answers.
    bool spend, handled;
    // The exact log in order. An empty list means that the hint system was not even asked.
    std::vector<std::string> calls;
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// KeyHintCase. Failures then show the case name instead of raw bytes.
void PrintTo(const KeyHintCase& c, std::ostream* os) {
    *os << c.name;
}

class KeySceneHint : public KeySceneBaseTest, public ::testing::WithParamInterface<KeyHintCase> {};

TEST_P(KeySceneHint, AnswersTheHintButton) {
    const KeyHintCase& c = GetParam();
    auto scene = Make("SCENE_NONE", true);
    scene->SetLocationName("CH1-Dam");
    scene->SetCurrentCloseUpName(c.closeUp);
    m_hud.panel.hand = c.hand;
    m_hud.hintFound = c.found;
    m_hud.hintElsewhere = c.elsewhere;
    gCalls.clear();
    bool handled = false;
    // A value the HUD would not write: it answers (300, 200), so a remaining -1 shows that the
    // point was left alone.
    Tide::FPoint point{-1, -1};
    EXPECT_EQ(scene->OnHintRequest(handled, point), c.spend);
    EXPECT_EQ(handled, c.handled);
    EXPECT_EQ(gCalls, c.calls);
    // The point is the hint system's when it was asked and found one.
    if (c.found && !c.calls.empty()) {
        EXPECT_FLOAT_EQ(point.x, 300.0f);
    } else {
        EXPECT_FLOAT_EQ(point.x, -1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Requests, KeySceneHint,
    ::testing::Values(
        // An item on the cursor: nothing is looked for, nothing shown, the charge kept.
        KeyHintCase{"ItemHeld", L"CH1-LADDER", "", true, false, false, false, {}},
        KeyHintCase{
            "HereSpends", L"NOTHING", "", true, false, true, true, {"FindHint [] CH1-Dam panel flag-clear"}},
        KeyHintCase{"InTheCloseUpSpends",
                    L"NOTHING",
                    "CU1",
                    true,
                    false,
                    true,
                    true,
                    {"FindHint [CU1] CH1-Dam panel flag-clear"}},
        // The way to another location is shown but costs nothing.
        KeyHintCase{"ElsewhereIsFree",
                    L"NOTHING",
                    "",
                    true,
                    true,
                    false,
                    true,
                    {"FindHint [] CH1-Dam panel flag-clear"}},
        KeyHintCase{"NoneInTheScene",
                    L"NOTHING",
                    "",
                    false,
                    false,
                    false,
                    false,
                    {"FindHint [] CH1-Dam panel flag-clear", "ShowMessageLine TT_HINT_KEY_SCENE_NONE 0,0"}},
        KeyHintCase{
            "NoneInTheCloseUp",
            L"NOTHING",
            "CU1",
            false,
            false,
            false,
            false,
            {"FindHint [CU1] CH1-Dam panel flag-clear", "ShowMessageLine TT_HINT_CLOSE_UP_NONE 0,0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Monologues ----

TEST_F(KeySceneBaseTest, AMonologueHidesThePanelUntilItCloses) {
    auto scene = Make("SCENE_NONE", false);
    gCalls.clear();
    scene->OnMonologBegin(3);
    EXPECT_EQ(gCalls, std::vector<std::string>{"panel.Hide"});
    scene->OnMonologClosed(3);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"panel.Hide", "panel.Show"}));
}

// ---- Close-ups ----

// A location that notes its two content hooks.
class HookScene : public Tide::KeySceneBase {
public:
    using KeySceneBase::KeySceneBase;
    void OnCloseUpClosed(std::string id) override { gCalls.push_back("OnCloseUpClosed " + id); }
    void OnItemPickedUp(Tide::PickUpObject*, std::wstring id) override {
        gCalls.push_back("OnItemPickedUp " + testsupport::narrow(id));
    }
};

TEST_F(KeySceneBaseTest, TheNewestOpenCloseUpIsCurrentWhicheverClosesFirst) {
    // Made directly and not through Make, since the test needs the derived class. The back scene
    // gives it a back catcher, whose state is checked below.
    HookScene scene(nullptr, "CH1-Dam", false);
    // Neither close-up has a file here: each opens empty after its box.
    scene.OpenCloseUp("square", "desk", 3, 0, false);
    scene.OpenCloseUp("circleBig", "drawer", 2, 0, false);
    scene.FlushPendingObjects();
    Tide::CloseUpLoaderBase* desk = scene.FindCloseUp("desk");
    Tide::CloseUpLoaderBase* drawer = scene.FindCloseUp("drawer");
    ASSERT_NE(desk, nullptr);
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(scene.GetCurrentCloseUp(), drawer);
    EXPECT_EQ(scene.GetCurrentCloseUpName(), "drawer");
    // While a close-up is open the way back is switched off. It stays off until the last one has
    // closed.
    EXPECT_TRUE(scene.GetBackCatcher()->IsDisabled());

    // An item taken inside a close-up reaches the location through it.
    gCalls.clear();
    // The item itself may be null here, because the hook uses only the id.
    desk->OnItemPickedUp(nullptr, L"CH1-KEY");
    EXPECT_EQ(gCalls, std::vector<std::string>{"OnItemPickedUp CH1-KEY"});

    // The older one closes on its timer: its own entry goes, the newer stays current.
    gCalls.clear();
    // Calls the timer handler by hand, so the test needs no clock to bring the closing about.
    desk->OnTimer(Tide::CloseUpLoaderBase::kTimerClose);
    EXPECT_EQ(gCalls, std::vector<std::string>{"OnCloseUpClosed desk"});
    EXPECT_EQ(scene.GetCloseUps(), std::vector<Tide::CloseUpLoaderBase*>{drawer});
    EXPECT_EQ(scene.GetCurrentCloseUp(), drawer);
    EXPECT_EQ(scene.GetCurrentCloseUpName(), "drawer");
    EXPECT_TRUE(scene.GetBackCatcher()->IsDisabled());

    // With the last close-up gone the current one is null, its name is empty and the back catcher
    // works again.
    drawer->Close();
    EXPECT_TRUE(scene.GetCloseUps().empty());
    EXPECT_EQ(scene.GetCurrentCloseUp(), nullptr);
    EXPECT_EQ(scene.GetCurrentCloseUpName(), "");
    EXPECT_FALSE(scene.GetBackCatcher()->IsDisabled());
}

// ---- The default scene ----

TEST_F(KeySceneBaseTest, TheDefaultCreatorMakesADefaultSceneLeadingBackToTheDefaultScene) {
    // The creator returns a raw pointer, and the test takes ownership of it.
    std::unique_ptr<Tide::QuenScene> made(Tide::CreateSceneDefault(nullptr));
    auto* scene = dynamic_cast<Tide::SCENE_DEFAULT*>(made.get());
    ASSERT_NE(scene, nullptr);
    // A location with the hint button.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"CreateInventoryPanel scene", "CreateHintButton scene",
                                                "ShowPendingHidenCompleteWindow", "BringHudButtonsToFront"}));
    EXPECT_EQ(scene->GetBackSceneId(), "SCENE_DEFAULT");
    ASSERT_NE(scene->GetBackCatcher(), nullptr);
    EXPECT_EQ(scene->GetBackCatcher()->GetTargetScene(), L"SCENE_DEFAULT");
}

} // namespace
