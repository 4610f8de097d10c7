// The tutorial's pieces played with real mouse events: a step's window with its close and skip
// buttons, the light of a button under the pointer, and the blocker that lets only a lifted object
// be used.
#include "scenes/Tutorial.h"

#include "core/NamedValueStore.h"
#include "framework/Sprite.h"
#include "framework/TextML.h"
#include "framework/WidgetManager.h"
#include "scenes/QuenScene.h"
#include "scenes/TutorialInfoDlg.h"
#include "scenes/TutorialListenerObj.h"
#include "scenes/TutorialReCover.h"
#include "scenes/TutorialSkipTutorialBtn.h"
#include "framework/ResourceManager.h"
#include "tests/support/BitmapFontFixture.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/SceneMouseLog.h"
#include "tests/support/SceneProbe.h"
#include "tests/support/ScriptedGame.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/SpriteResources.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <list>
#include <string>
#include <vector>

using Tide::BaseGameObj;
using Tide::Tutorial;
using TutorialPlayStrings = std::vector<std::string>;

namespace {

// The windows go on the same level as the teacher, so one look at this level shows whether a step
// left anything behind.
constexpr int kHudLevel = 4;

// A scene that teaches as the game's locations do: its tutorial listener opens the step's window
// when a step starts and takes it down when the step ends.
class TeachingScene : public Tide::QuenScene {
public:
    // Keeps one window per step in the scene's map. Each call is written to the scene's list
    // before anything else happens, so the list also shows calls that found no window.
    class Teacher : public Tutorial::TutorialListenerObj {
    public:
        Teacher(TeachingScene* scene) : TutorialListenerObj(scene), m_owner(scene) {}
        void OnStepStart(int step, const std::string& text) override {
            m_owner->heard.push_back("start " + std::to_string(step));
            // The entry for the step is overwritten without closing an older window. That holds
            // because a step already active is not announced a second time.
            m_owner->windows[step] = new Tutorial::TutorialInfoDlg(2, m_owner, step, 512.0f, 384.0f, text,
                                                                   "TT_TUTORIAL_DLG_CAPTION", kHudLevel);
        }
        void OnStepEnd(int step) override {
            m_owner->heard.push_back("end " + std::to_string(step));
            auto it = m_owner->windows.find(step);
            if (it == m_owner->windows.end()) return;
            // The window is closed while the iterator is still valid, and the entry is then
            // dropped so that the scene's destructor does not close the same window again.
            it->second->Close();
            m_owner->windows.erase(it);
        }

    private:
        TeachingScene* m_owner;
    };

    // The mouse log keeps the address of clicks. As clicks is declared before mouse, the list is
    // built before the log and destroyed after it.
    explicit TeachingScene(Tide::TideAppBase* app) : QuenScene(app), mouse(&clicks) {
        // The teacher places itself on the HUD level.
        teacher = new Teacher(this);
    }

    // A test may finish with its step still active, in which case no end was heard and the window
    // is still in the map. The entries are not erased here, since the loop is walking the map.
    ~TeachingScene() override {
        // Windows still up go with the scene, and so does the teacher.
        for (auto& [step, window] : windows)
            window->Close();
        DeleteObject(teacher);
    }

    // Resolves the names used by the scripted player at the moment of the call. The button and
    // window names mean those of currentStep, and the result is null once that step's window has
    // gone or before an object has been made.
    BaseGameObj* Find(const std::string& name) {
        if (name == "object") return object;
        if (name == "blocker") return blocker;
        auto it = windows.find(currentStep);
        if (it == windows.end()) return nullptr;
        if (name == "skip") return it->second->GetSkipButton();
        if (name == "close") return it->second->GetCloseButton();
        if (name == "window") return it->second;
        return nullptr;
    }

    Teacher* teacher = nullptr;
    std::map<int, Tutorial::TutorialInfoDlg*> windows;
    TutorialPlayStrings heard;
    TutorialPlayStrings clicks;
    testsupport::SceneMouseLog mouse;
    testsupport::SceneProbe* object = nullptr;
    // Set back to null by a test after Remove(), so that Find does not hand out a blocker that has
    // left the scene.
    Tutorial::TutorialReCover* blocker = nullptr;
    // Start() sets this before starting a step. Without it Find would look for the buttons in
    // another step's window.
    int currentStep = 0;
};

class TutorialPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT here skips the test body but TearDown still runs, which is why TearDown
        // checks m_scene for null.
        ASSERT_TRUE(m_game.ok()) << m_game.error();
        // The window's pictures and font, small.
        const char* images[] = {"IMAGE_TutorialWindow_background_f", "IMAGE_TutorialWindow_skip_button",
                                "IMAGE_TutorialWindow_skip_button1", "IMAGE_cutscene_skip_light_lm2"};
        // One 8 x 8 picture serves all four image ids. The window size expected by the tests, 434
        // x 422, therefore does not come from the size of its picture.
        testsupport::writeTestPng(m_pictures, "picture.png", 8, 8);
        testsupport::writeBitmapFont(m_pictures, "font");
        std::string xml = "<?xml version=\"1.0\"?>\n<ResourceManifest>\n  <Resources id=\"tutorial\">\n"
                          "    <SetDefaults path=\"" +
                          m_pictures.path() + "\"/>\n";
        for (const char* id : images)
            xml += std::string("    <Image id=\"") + id + "\" path=\"picture.png\"/>\n";
        xml += "    <Font id=\"FONT_Arial20ItalicsBrown\" path=\"font.xml\"/>\n  "
               "</Resources>\n</ResourceManifest>\n";
        m_pictures.write("tutorial.xml", xml);
        // The ids must be known before the first window looks up its pictures and font, so the
        // manifest is read before the scene is made.
        ASSERT_TRUE(m_game.app().GetResourceManager()->ParseResourcesFile(
            testsupport::wide(m_pictures.file("tutorial.xml"))));
        // The active steps are static and outlive a test. A step left active by an earlier one
        // would not be announced again, and no window would open.
        Tutorial::ClearActiveSteps();
        m_scene = new TeachingScene(&m_game.app());
        m_game.app().GetWidgetManager()->AddWidget(m_scene);
        m_game.app().GetWidgetManager()->SetFocus(m_scene);
        // The player gets a function and not fixed pointers, so a name follows the windows as they
        // open and close.
        m_player = std::make_unique<testsupport::ScriptedPlayer>(
            m_game.app(), *m_scene, [this](const std::string& n) { return m_scene->Find(n); });
        ASSERT_TRUE(m_player->WaitForEntry());
    }
    void TearDown() override {
        // The player holds a reference to the scene and must go first. The scene then leaves the
        // widget manager before it is deleted, so the manager keeps no dangling pointer.
        m_player.reset();
        if (m_scene != nullptr) {
            m_game.app().GetWidgetManager()->RemoveWidget(m_scene);
            delete m_scene;
        }
        Tutorial::ClearActiveSteps();
        // The pieces found their pictures and font: no box came up.
        for (const auto& box : m_game.boxes().boxes)
            ADD_FAILURE() << box.caption << ": " << box.text;
    }
    // The two ticks give the new window and its buttons time to join the scene before the test
    // looks at them or clicks.
    void Start(int step, const std::string& text) {
        m_scene->currentStep = step;
        Tutorial::StartStep(step, text);
        m_player->WaitTicks(2);
    }
    static bool Disabled(int step) { return Tutorial::IsStepDisabled(step); }

    // Declared before the game, so the sandbox is in place when the game is built and stays until
    // the game has been destroyed.
    testsupport::ProfileSandbox m_profile;
    testsupport::ScriptedGame m_game{"tutorial"};
    testsupport::TempDir m_pictures;
    TeachingScene* m_scene = nullptr;
    std::unique_ptr<testsupport::ScriptedPlayer> m_player;
};

// The window's centre is at y 384 and the buttons sit 190 either side of it, at 574 for skip and
// 194 for close. Only the skip button carries the flag that ends the whole tutorial.
TEST_F(TutorialPlayTest, TheWindowShowsItsTextFromItsThirdFrameWithItsButtonsAboveAndBelow) {
    Start(5, "TT_TUTORIAL_HIDDEN_SHOW");
    Tutorial::TutorialInfoDlg* window = m_scene->windows.at(5);
    EXPECT_FLOAT_EQ(window->GetWidth(), 434.0f);
    EXPECT_FLOAT_EQ(window->GetHeight(), 422.0f);
    EXPECT_EQ(window->GetSkipButton()->GetY(), 384.0f + 190.0f);
    EXPECT_EQ(window->GetCloseButton()->GetY(), 384.0f - 190.0f);
    EXPECT_TRUE(window->GetSkipButton()->IsSkipAll());
    EXPECT_FALSE(window->GetCloseButton()->IsSkipAll());
    EXPECT_EQ(window->GetCloseButton()->GetImageId(), L"IMAGE_TutorialWindow_skip_button1");
    EXPECT_EQ(window->GetCaptionKey(), "TT_TUTORIAL_DLG_CAPTION");
    // The text stays hidden while the countdown is zero or more. The limit of six frames makes a
    // countdown that never runs out fail the check below instead of looping for ever.
    for (int i = 0; i < 6 && window->GetDrawCountdown() >= 0; ++i) {
        EXPECT_FALSE(window->GetText()->IsVisible()) << "before the third drawing";
        m_player->Frame();
    }
    EXPECT_LT(window->GetDrawCountdown(), 0);
    EXPECT_TRUE(window->GetText()->IsVisible());
}

TEST_F(TutorialPlayTest, TheCloseButtonEndsAndSwitchesOffItsOwnStepOnly) {
    Start(5, "TT_TUTORIAL_HIDDEN_SHOW");
    ASSERT_TRUE(m_player->Click("close")) << m_player->LastError();
    m_player->WaitTicks(2);
    EXPECT_EQ(m_scene->heard, (TutorialPlayStrings{"start 5", "end 5"}));
    EXPECT_TRUE(Disabled(5));
    for (int step : {0, 1, 2, 3, 4, 6, 7, 8, 9, 10})
        EXPECT_FALSE(Disabled(step)) << "step " << step;
    // Skipping the tutorial is stored under two keys that differ in spelling, one an integer and
    // one a boolean. Closing a single step must leave both at their defaults.
    EXPECT_EQ(Tide::GetProfileInt(L"TUTORIAL_SKIPED", 0), 0);
    EXPECT_FALSE(Tide::GetProfileBool(L"TUTORIAL_SKIPPED", false));
    // The window and both buttons have left the scene.
    EXPECT_EQ(m_scene->GetGuiLevelObjects(kHudLevel), (std::list<BaseGameObj*>{m_scene->teacher}))
        << "only the teacher stays on the HUD level";
}

// All the steps are switched off, but only step 3 was active, so only its end is heard.
TEST_F(TutorialPlayTest, TheSkipButtonSkipsTheWholeTutorial) {
    Start(3, "TT_TUTORIAL_INV_OBJ_USE");
    ASSERT_TRUE(m_player->Click("skip")) << m_player->LastError();
    m_player->WaitTicks(2);
    EXPECT_EQ(m_scene->heard, (TutorialPlayStrings{"start 3", "end 3"}));
    for (int step = 0; step < Tutorial::kStepCount; ++step)
        EXPECT_TRUE(Disabled(step)) << "step " << step;
    EXPECT_EQ(Tide::GetProfileInt(L"TUTORIAL_SKIPED", 0), 1);
    EXPECT_TRUE(Tide::GetProfileBool(L"TUTORIAL_SKIPPED", false));
    EXPECT_EQ(m_scene->GetGuiLevelObjects(kHudLevel), (std::list<BaseGameObj*>{m_scene->teacher}))
        << "only the teacher stays on the HUD level";
}

TEST_F(TutorialPlayTest, AButtonGlowsUnderThePointerAndTakesOnePressOnly) {
    Start(2, "TT_TUTORIAL_KEY_CU");
    Tutorial::SkipTutorialBtn* close = m_scene->windows.at(2)->GetCloseButton();
    Tide::Sprite* light = close->GetLight();
    EXPECT_EQ(light->GetColor().a, 0);
    EXPECT_TRUE(light->mAdditive);
    ASSERT_TRUE(m_player->MoveTo("close"));
    // 25 ticks are enough for the light to go all the way from alpha 0 to 255, and the same number
    // takes it back after the pointer leaves.
    m_player->WaitTicks(25);
    EXPECT_EQ(light->GetColor().a, 255);
    EXPECT_TRUE(close->mHighlight);
    m_player->MoveToWindow(20, 20);
    m_player->WaitTicks(25);
    EXPECT_EQ(light->GetColor().a, 0);
    EXPECT_FALSE(close->mHighlight);
    // A second window on the same step: its first press counts, a second one is not taken.
    Tutorial::EnableStep(2);
    ASSERT_TRUE(m_player->Click("close"));
    m_player->WaitTicks(2);
    EXPECT_EQ(m_scene->heard, (TutorialPlayStrings{"start 2", "end 2"}));
}

TEST_F(TutorialPlayTest, TheBlockerSwallowsPressesUntilAnObjectIsLiftedInFrontOfIt) {
    auto* object = new testsupport::SceneProbe(m_scene, "object");
    // The first number is the layer. The object starts on 12, is brought to 0 when it is let
    // through and must be back on 12 once the blocker is removed.
    object->Place(12, 300.0f, 300.0f, 120.0f, 120.0f);
    m_scene->AddToRender(object, 0);
    object->SetMouseListener(&m_scene->mouse);
    m_scene->object = object;
    m_scene->blocker = new Tutorial::TutorialReCover(m_scene, 0);
    m_player->WaitTicks(2);

    ASSERT_TRUE(m_player->Click("blocker"));
    // The object is drawn behind the blocker: a click on it reaches the blocker only.
    int windowX = 0, windowY = 0;
    // The object's own centre is turned into window coordinates, so the click is aimed at a place
    // and whatever is in front there receives it. With the click on the blocker above, this makes
    // the two presses counted below.
    ASSERT_TRUE(m_player->SceneToWindow(300.0f, 300.0f, false, windowX, windowY));
    m_player->ClickAtWindow(windowX, windowY);
    m_player->WaitTicks(2);
    EXPECT_EQ(m_scene->blocker->GetPresses(), 2);
    EXPECT_TRUE(m_scene->clicks.empty());

    m_scene->blocker->LetThrough(object);
    m_player->WaitTicks(2);
    EXPECT_EQ(object->GetLayer(), 0);
    ASSERT_TRUE(m_player->Click("object")) << m_player->LastError();
    EXPECT_FALSE(m_scene->clicks.empty());

    // Removing the blocker also gives the lifted object its old layer back. The ticks let that
    // happen before the layer is read.
    m_scene->blocker->Remove();
    m_scene->blocker = nullptr;
    m_player->WaitTicks(2);
    EXPECT_EQ(object->GetLayer(), 12);
    // Emptied so that the last check can only be met by the click that follows, not by the earlier
    // one.
    m_scene->clicks.clear();
    ASSERT_TRUE(m_player->Click("object"));
    EXPECT_FALSE(m_scene->clicks.empty());
}

// A step that lets through an object of the HUD (an item in the inventory's panel) and then one of
// the world (where the item goes) lifts only the world one: the HUD object keeps its place, and no
// box comes up (TearDown) for moving a HUD object's layer.
TEST_F(TutorialPlayTest, AHudObjectLetThroughBeforeAWorldObjectStaysWhereItIs) {
    auto* item = new testsupport::SceneProbe(m_scene, "item");
    item->Place(3, 100.0f, 700.0f, 60.0f, 60.0f);
    m_scene->AddToRender(item, kHudLevel);
    auto* object = new testsupport::SceneProbe(m_scene, "object");
    object->Place(12, 300.0f, 300.0f, 120.0f, 120.0f);
    m_scene->AddToRender(object, 0);
    object->SetMouseListener(&m_scene->mouse);
    m_scene->object = object;
    m_scene->blocker = new Tutorial::TutorialReCover(m_scene, 0);
    m_player->WaitTicks(2);

    // The HUD item is let through first and the world object second. GetLifted() must then name
    // the world object, while the item stays on layer 3 throughout.
    m_scene->blocker->LetThrough(item);
    m_scene->blocker->LetThrough(object);
    m_player->WaitTicks(2);
    EXPECT_EQ(item->GetLayer(), 3);
    EXPECT_EQ(object->GetLayer(), 0);
    EXPECT_EQ(m_scene->blocker->GetLifted(), object);
    ASSERT_TRUE(m_player->Click("object")) << m_player->LastError();
    EXPECT_FALSE(m_scene->clicks.empty());

    m_scene->blocker->Remove();
    m_scene->blocker = nullptr;
    m_player->WaitTicks(2);
    EXPECT_EQ(object->GetLayer(), 12);
    EXPECT_EQ(item->GetLayer(), 3);
    // The item is taken out of rendering before it is deleted, and the ticks let the scene carry
    // out both before TearDown.
    m_scene->RemoveFromRender(item);
    m_scene->DeleteObject(item);
    m_player->WaitTicks(2);
}

// Calls the handler directly, without the mouse. It has the same result as the skip button: the
// active step ends once and even step 10, the last, is switched off.
TEST_F(TutorialPlayTest, TheWindowAnswersItsDialogButtonBySkippingTheTutorial) {
    Start(0, "TT_TUTORIAL_HIDDEN_OBJ");
    m_scene->windows.at(0)->OnButtonClick();
    m_player->WaitTicks(2);
    EXPECT_EQ(m_scene->heard, (TutorialPlayStrings{"start 0", "end 0"}));
    EXPECT_EQ(Tide::GetProfileInt(L"TUTORIAL_SKIPED", 0), 1);
    EXPECT_TRUE(Disabled(10));
    EXPECT_EQ(m_scene->GetGuiLevelObjects(kHudLevel), (std::list<BaseGameObj*>{m_scene->teacher}))
        << "only the teacher stays on the HUD level";
}

} // namespace
