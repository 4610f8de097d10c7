// The dynamic hidden-object base on a small scene of its own: eight step objects, two catchers, a
// recording HUD (completion window, hint button, message line) and a recording achievement viewer.
// The panel's tables (cells, states, hint targets) are checked on the scene directly; finding,
// holding, using and completing are played with real mouse events through the started application.
#include "scenes/DynamicHidenScene.h"

#include "core/NamedValueStore.h"
#include "framework/Text.h"
#include "platform/FileSystem.h"
#include "scenes/DynamicCatcher.h"
#include "scenes/DynamicHidenPanel.h"
#include "scenes/DynamicObject.h"
#include "scenes/HintButtonBase.h"
#include "scenes/KeySceneHud.h"
#include "scenes/MassiveDynamic.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/SceneFileWriter.h"
#include "scenes/SceneManager.h"
#include "scenes/ScenePopupViewer.h"
#include "tests/support/SceneNodes.h"
#include "tests/support/SceneWorld.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using testsupport::placedNode;
using testsupport::SceneWorld;
using Tide::DynamicObject;

namespace {

constexpr const char* kSceneId = "T-DYN";
constexpr const char* kBackSceneId = "T-BACK";
// Two more than the panel's six cells, so that the last two objects start out of view and the
// shifting can be observed.
constexpr int kSteps = 8;
// The nodes get no other mark that they are catchers: the scene recognises them by their names,
// and a new catcher needs a name of the same form.
constexpr const char* kFreeCatcher = "T-DYN_free_c";
constexpr const char* kLockCatcher = "T-DYN_lock_c";

// One name serves three purposes: the object's name in the panel, the profile key of its state,
// and the stem of its nodes, such as "T-DYN_s0_hi".
std::string Step(int k) {
    return "T-DYN_s" + std::to_string(k);
}

// Every call of the hooks and of the HUD, one line each.
std::vector<std::string> gDynamicCalls;

// Compares whole lines, so "window T-REWARD" does not count a window for another item.
int Count(const std::string& call) {
    int n = 0;
    for (const std::string& c : gDynamicCalls)
        n += c == call ? 1 : 0;
    return n;
}

// What the scene is built with before it loads.
struct SceneSetup {
    // 0 is the state of an object that cannot be found yet. Tests raise single entries before they
    // call Enter().
    int states[kSteps] = {0, 0, 0, 0, 0, 0, 0, 0};
    // The object the lock catcher needs ("" none); the free catcher needs nothing.
    std::string lockNeeds;
    bool lockActive = true;
    bool freeActive = true;
    // A catcher use spends the held object and makes the next step findable.
    bool useOnCatcher = true;
};
// A global, because the scene comes from a static factory that receives only the application.
// Changes to the states, needs and activity take effect if they are made before the scene is
// entered.
SceneSetup gSetup;

// A scene with eight steps in a chain: using an object on a catcher opens the next one. Its hooks
// write their calls to the shared list and otherwise leave the base's work alone.
class TestDynamicScene : public Tide::DynamicHidenScene {
public:
    explicit TestDynamicScene(Tide::TideAppBase* app) : DynamicHidenScene(app, kBackSceneId) {
        std::vector<std::string> steps;
        for (int k = 0; k < kSteps; ++k)
            steps.push_back(Step(k));
        SetObjectList(steps);
        // The completion window receives this as "T-REWARD", so the "inv_" in front and the "_o"
        // behind are taken off on the way.
        SetRewardItem("inv_T-REWARD_o");
    }
    static Tide::QuenScene* Create(Tide::TideAppBase* app) { return new TestDynamicScene(app); }

    void InitScene() override {
        // The base goes first, since the catchers looked up and switched off below must exist by
        // then.
        DynamicHidenScene::InitScene();
        if (Tide::DynamicCatcher* lock = FindDynamicCatcher(kLockCatcher))
            lock->SetRequiredObject(gSetup.lockNeeds);
        if (!gSetup.lockActive) DisableCatcher(kLockCatcher);
        if (!gSetup.freeActive) DisableCatcher(kFreeCatcher);
    }
    void OnCatcherUsed(const std::string& name) override {
        gDynamicCalls.push_back("used " + name);
        // Without a held object there is nothing to spend. This is the case for the free catcher
        // clicked with an empty hand.
        if (!gSetup.useOnCatcher || !GetPanel()->HasSelection()) return;
        // A copy of the name, taken before the object is spent: afterwards the panel has no
        // selection to ask.
        const std::string held = GetPanel()->GetSelectedName();
        // A time of zero moves the remaining objects at once, so tests can check the cells right
        // after the click.
        GetPanel()->UseSelected(0.0f);
        // The bound leaves out the last step, which has no successor to activate.
        for (int k = 0; k + 1 < kSteps; ++k)
            if (Step(k) == held) GetPanel()->ActivateObject(Step(k + 1));
    }
    void OnObjectNeeded(const std::string& name) override { gDynamicCalls.push_back("needed " + name); }
    void OnObjectFound(DynamicObject* o) override { gDynamicCalls.push_back("found " + o->GetObjectName()); }
    void OnObjectArrived(DynamicObject* o) override {
        gDynamicCalls.push_back("arrived " + o->GetObjectName());
    }
    void OnObjectSelected(DynamicObject* o) override {
        gDynamicCalls.push_back("selected " + o->GetObjectName());
    }
    void OnObjectDeselected(DynamicObject* o) override {
        gDynamicCalls.push_back("deselected " + o->GetObjectName());
    }
};

// The hint button the recording HUD hands out: it keeps the points its effect flies to.
class DynamicFakeHintButton : public Tide::BaseGameObj, public Tide::HintButtonBase {
public:
    using BaseGameObj::BaseGameObj;
    // The button is its own scene object, so one class can stand for both the picture and the
    // interface.
    Tide::BaseGameObj* GetButtonObject() override { return this; }
    bool IsHintMode() const override { return true; }
    void SetActive(bool) override {}
    bool IsActive() const override { return true; }
    void BringToFront() override {}
    void ShowHintEffectAt(float x, float y) override {
        // Rounded to whole numbers to give stable text: the first cell's x of 399.82 appears as
        // 400.
        gDynamicCalls.push_back("effect " + std::to_string(int(std::lround(x))) + "," +
                                std::to_string(int(std::lround(y))));
    }
};

class RecordingHud : public Tide::KeySceneHud {
public:
    // Registers itself for as long as it lives, so the object must exist before a scene asks for a
    // HUD and must outlast that scene.
    RecordingHud() { Register(this); }
    ~RecordingHud() override { Unregister(this); }
    Tide::HintButtonBase* CreatePuzzleHintButton(Tide::HoGameScene& scene,
                                                 Tide::HintPanelBtn_listener* listener, bool hintMode,
                                                 const std::wstring& prefix) override {
        // The line records who listens as well as the mode. The scene is cast to the listener base
        // first, because the two pointers can only be compared as the same type.
        gDynamicCalls.push_back(
            std::string("hint button") + (hintMode ? " hint" : " skip") +
            (listener == static_cast<Tide::HintPanelBtn_listener*>(&scene) ? " scene" : " other") + " [" +
            testsupport::narrow(prefix) + "]");
        return new DynamicFakeHintButton(&scene);
    }
    void OpenHidenCompleteWindow(Tide::HoGameScene&, const std::string& itemId) override {
        // Opening is only noted. No reward is stored in the profile, and the reload test relies on
        // this when it checks that the stored one is unchanged.
        gDynamicCalls.push_back("window " + itemId);
    }
    void HideMessageLine(Tide::HoGameScene&) override { gDynamicCalls.push_back("hide line"); }
};

class RecordingViewer : public Tide::ScenePopupViewer {
public:
    // Reports that no congratulation was shown, so no popup comes between the scene and the steps
    // of a test.
    bool ShowPendingCongratulation(int) override { return false; }
    void AdvanceAchievement(int counter, int showMode) override {
        gDynamicCalls.push_back("achievement " + std::to_string(counter) + " " + std::to_string(showMode));
    }
    static ScenePopupViewer* Make(Tide::XmlScene*) { return new RecordingViewer(); }
};

// Writes the scene and the location behind it. It returns void for the sake of the ASSERT macros,
// and SetUp wraps the call so that a failure in here also ends SetUp.
void WriteDynamicScene() {
    std::vector<Tide::SceneNodeRecord> nodes;
    for (int k = 0; k < kSteps; ++k) {
        // The panel pictures all start at the same spot. The panel moves them to their cells, so
        // this x shows up in no check.
        nodes.push_back(placedNode("Sprite", Step(k) + "_i", 600, 722, 70, 70, 10));
        nodes.push_back(placedNode("Sprite", Step(k) + "_is", 600, 722, 70, 70, 10));
        // The hidden objects stand 110 apart and are 80 wide, which leaves gaps of 30, so a click
        // on one cannot hit its neighbour. Step 0 lies at x 180 and step 3 at 510.
        nodes.push_back(placedNode("Sprite", Step(k) + "_hi", 180.0f + 110.0f * float(k), 200, 80, 60, 8));
    }
    // Step 0 alone has a shadow in the picture, which is why the table of states is checked on
    // that object.
    nodes.push_back(placedNode("Sprite", Step(0) + "_his", 186, 210, 80, 60, 9));
    // The free catcher is written before the locked one. The tests depend on this order, as a hint
    // prefers the first free catcher.
    nodes.push_back(placedNode("Sprite", kFreeCatcher, 300, 450, 140, 110, 12));
    nodes.push_back(placedNode("Sprite", kLockCatcher, 700, 450, 140, 110, 12));
    platform::FileSystem::makeFolder("Res");
    platform::FileSystem::makeFolder("Res/Scenes");
    platform::FileSystem::makeFolder(std::string("Res/Scenes/") + kSceneId);
    ASSERT_TRUE(Tide::SceneFileWriter::WriteSceneFile(
        std::string("Res/Scenes/") + kSceneId + "/scene_base.btl", nodes));
    // The location the scene's back catcher leads to.
    platform::FileSystem::makeFolder(std::string("Res/Scenes/") + kBackSceneId);
    ASSERT_TRUE(
        Tide::SceneFileWriter::WriteSceneFile(std::string("Res/Scenes/") + kBackSceneId + "/scene_base.btl",
                                              {placedNode("Sprite", "rock", 400, 300, 120, 90, 10)}));
}

// The profile keys of the scene (scene-scoped keys are the scene id, "_" and the name).
std::wstring SceneKey(const std::wstring& name) {
    // For example "T-DYN_complete_no_object_name". The step states are not built this way: their
    // names already carry the scene id.
    return testsupport::wide(kSceneId) + L"_" + name;
}

// Separates setting up from entering: SetUp registers the scene, and a test first fills gSetup and
// then calls Enter(). Tests that look at the loading itself enter through the world instead,
// because Enter() discards the calls made while loading.
class DynamicHidenSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        gDynamicCalls.clear();
        // The setup outlives a test, so it goes back to its defaults before each one.
        gSetup = SceneSetup();
        Tide::ScenePopupViewer::SetMaker(&RecordingViewer::Make);
        ASSERT_TRUE(m_world.ok()) << m_world.error();
        ASSERT_NO_FATAL_FAILURE(WriteDynamicScene());
        m_world.StartManager().RegisterScene(kSceneId, &TestDynamicScene::Create,
                                             Tide::SceneManager::kHiddenObjectScene, "");
    }
    void TearDown() override {
        m_player.reset();
        // The maker is static and must not reach into tests that expect no recording viewer.
        Tide::ScenePopupViewer::SetMaker(nullptr);
    }

    // Stores the setup's step states and enters the scene; the player waits out its entry.
    void Enter() {
        // Written before the scene exists, because the panel takes its states from the profile
        // when it loads.
        for (int k = 0; k < kSteps; ++k)
            Tide::SetProfileInt(testsupport::wide(Step(k)), gSetup.states[k]);
        m_scene = dynamic_cast<TestDynamicScene*>(m_world.Enter(kSceneId));
        ASSERT_NE(m_scene, nullptr);
        m_panel = m_scene->GetPanel();
        ASSERT_NE(m_panel, nullptr);
        // Object(k) uses the lookup's result without a check, so the whole list has to be there.
        ASSERT_EQ(m_panel->GetObjects().size(), size_t(kSteps));
        m_player = m_world.PlayerFor(*m_scene);
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
        // The calls of loading and entry are dropped, and a test can compare the list from its own
        // first action.
        gDynamicCalls.clear();
    }
    DynamicObject* Object(int k) { return m_panel->FindObjectByName(Step(k)); }
    int State(int k) { return Object(k)->GetState(); }
    bool HiddenClickable(int k) { return Object(k)->GetHiddenObject()->IsMouseEnabled(); }
    // Runs until no picture flies and the scene takes input again.
    bool WaitSettled(const std::string& what) {
        // Two conditions, because they cover different flights: the GUI level is raised while a
        // found picture flies in, and IsReturning() tells of a held one on its way back.
        return m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0 && !m_panel->IsReturning(); },
                                   200, what);
    }

    // Declared before the world, so the HUD is registered when the scene is built and still alive
    // when the world is torn down.
    RecordingHud m_hud;
    SceneWorld m_world{"dynamic-hiden-scene"};
    TestDynamicScene* m_scene = nullptr;
    Tide::DynamicHidenPanel* m_panel = nullptr;
    std::unique_ptr<testsupport::ScriptedPlayer> m_player;
};

} // namespace

// ---- Construction ----

TEST_F(DynamicHidenSceneTest, TheSceneAsksForAHintButtonInHintModeAndMakesItsCatchersFromTheirNames) {
    gDynamicCalls.clear();
    // Entered through the world, since the hint button is requested during loading and Enter()
    // would clear that line.
    auto* scene = dynamic_cast<TestDynamicScene*>(m_world.Enter(kSceneId));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(Count("hint button hint scene []"), 1);
    ASSERT_EQ(scene->GetCatchers().size(), 2u);
    EXPECT_EQ(scene->GetCatchers()[0]->GetCatcherName(), kFreeCatcher);
    EXPECT_EQ(scene->GetCatchers()[1]->GetCatcherName(), kLockCatcher);
    // A hidden object is a sprite with a click of its own too, but its name does not make it a
    // catcher.
    EXPECT_EQ(scene->FindDynamicCatcher(Step(0) + "_hi"), nullptr);
    // The back catcher lies in the picture, below the panel.
    ASSERT_NE(scene->GetBackCatcher(), nullptr);
    EXPECT_EQ(scene->GetBackCatcher()->mRenderGroup, 0);
    EXPECT_EQ(scene->GetPanel()->mRenderGroup, 4);
    // The panel pictures left the picture for the panel's level.
    EXPECT_EQ(scene->FindObject(Step(0) + "_i")->mRenderGroup, 4);
    EXPECT_EQ(scene->FindObject(Step(0) + "_is")->mRenderGroup, 4);
    EXPECT_EQ(scene->FindObject(Step(0) + "_hi")->mRenderGroup, 0);
    // It plays the hidden-object music (stream 6), as a classic hidden-object scene does, whatever its
    // location.
    EXPECT_EQ(Tide::SceneManager::GetSceneMusicStream(scene, "CH1-SmallIsland"),
              6);
    // Shows that the 6 above is owed to the kind of scene: the location passed in has a different
    // stream.
    EXPECT_NE(Tide::SceneManager::GetLocationMusicStream("CH1-SmallIsland"),
              6);
}

// ---- Layout ----

TEST_F(DynamicHidenSceneTest, SixCellsShowTheFirstSixObjectsNotUsedAndUsingOneShiftsTheRest) {
    for (int& state : gSetup.states)
        state = DynamicObject::kFindable;
    ASSERT_NO_FATAL_FAILURE(Enter());
    // What is expected of one step. A cell of -1 stands for a used object, which has no place in
    // the panel any more.
    struct Row {
        int cell;
        bool inView;
    };
    // Compares position, view, silhouette and clickability of the eight steps in one go, so that
    // the cells and what hangs on them cannot drift apart unnoticed.
    auto check = [&](const std::vector<Row>& rows, const char* when) {
        for (int k = 0; k < kSteps; ++k) {
            SCOPED_TRACE(std::string(when) + ", step " + std::to_string(k));
            const Row& row = rows[size_t(k)];
            if (row.cell < 0) {
                EXPECT_EQ(State(k), DynamicObject::kUsed);
            } else {
                const Tide::FPoint cell = Tide::DynamicHidenPanel::CellPosition(row.cell);
                EXPECT_NEAR(Object(k)->GetX(), cell.x, 0.01f);
                EXPECT_NEAR(Object(k)->GetY(), 722.0f, 0.01f);
            }
            EXPECT_EQ(m_panel->IsObjectInView(Step(k)), row.inView);
            EXPECT_EQ(Object(k)->GetSilhouette()->IsMouseEnabled(), row.inView);
            // Objects beyond the sixth cell keep their state and their position but are invisible
            // until they move up.
            EXPECT_EQ(Object(k)->GetSilhouette()->GetColor().a, row.inView ? 255 : 0);
            // Findable, but only in view may the hidden object be clicked.
            EXPECT_EQ(HiddenClickable(k), row.inView && State(k) == DynamicObject::kFindable);
        }
    };
    check({{0, true}, {1, true}, {2, true}, {3, true}, {4, true}, {5, true}, {6, false}, {7, false}},
          "at entry");
    // The first and the last cell are 477.36 apart, which makes five steps of about 95.47.
    EXPECT_NEAR(Tide::DynamicHidenPanel::CellPosition(0).x, 399.82f, 0.01f);
    EXPECT_NEAR(Tide::DynamicHidenPanel::CellPosition(5).x, 877.18f, 0.01f);

    // Step 2 found and used: the ones after it move one cell to the left and step 6 comes into view.
    Object(2)->SetState(DynamicObject::kFound);
    // Goes through the panel directly, without clicks. The object is set to found beforehand, as
    // it would be when a player picks it up.
    m_panel->Select(Object(2));
    m_panel->UseSelected(0.0f);
    // Steps 0 and 1 keep their cells. Step 3 goes from cell 3 to 2, step 6 from 6 to 5 and so into
    // view, while step 7 reaches cell 6 and stays hidden.
    check({{0, true}, {1, true}, {-1, false}, {2, true}, {3, true}, {4, true}, {5, true}, {6, false}},
          "step 2 used");
    EXPECT_FALSE(m_panel->HasSelection());

    // With time the move is eased: the cells are reached after it.
    Object(0)->SetState(DynamicObject::kFound);
    m_panel->Select(Object(0));
    m_panel->UseSelected(0.5f);
    // Right after the call step 1 is still in cell 1. Its goal is cell 0, which it reaches during
    // the ticks that follow.
    EXPECT_NEAR(Object(1)->GetX(), Tide::DynamicHidenPanel::CellPosition(1).x, 0.01f) << "not at once";
    ASSERT_TRUE(m_player->WaitTicks(60));
    check({{-1, false}, {0, true}, {-1, false}, {1, true}, {2, true}, {3, true}, {4, true}, {5, true}},
          "step 0 used");
}

// ---- States ----

struct StateCase {
    // One row of the table: the saved state and what must be seen of the object in the panel and
    // in the picture.
    int state;
    int silhouetteAlpha, pictureAlpha, hiddenAlpha;
    bool hiddenClickable, inView;
};

void PrintTo(const StateCase& c, std::ostream* os) {
    *os << "state " << c.state;
}

class DynamicHidenSceneStates : public DynamicHidenSceneTest,
                                public ::testing::WithParamInterface<StateCase> {};

TEST_P(DynamicHidenSceneStates, TheSavedStateDecidesWhatThePanelAndThePictureShow) {
    const StateCase& c = GetParam();
    gSetup.states[0] = c.state;
    ASSERT_NO_FATAL_FAILURE(Enter());
    DynamicObject* o = Object(0);
    // The silhouette and the picture lie in the same cell and take turns. The states show one of
    // them or neither, but not both.
    EXPECT_EQ(o->GetSilhouette()->GetColor().a, c.silhouetteAlpha);
    EXPECT_EQ(o->GetPicture()->GetColor().a, c.pictureAlpha);
    EXPECT_EQ(o->GetHiddenObject()->GetColor().a, c.hiddenAlpha);
    // The shadow in the picture has to fade with its object, otherwise it would give away where a
    // found object was.
    EXPECT_EQ(o->GetHiddenShadow()->GetColor().a, c.hiddenAlpha);
    EXPECT_EQ(HiddenClickable(0), c.hiddenClickable);
    EXPECT_EQ(m_panel->IsObjectInView(Step(0)), c.inView);
    EXPECT_EQ(o->GetSilhouette()->IsMouseEnabled(), c.inView);
    // A used object gives its cell to the next one.
    EXPECT_NEAR(Object(1)->GetX(), Tide::DynamicHidenPanel::CellPosition(c.inView ? 1 : 0).x, 0.01f);
}

// States 0 and 1 look the same and differ only in whether a click is taken, so the player cannot
// see which object is due. State 2 has left the picture for the panel, and state 3 has left both.
INSTANTIATE_TEST_SUITE_P(Table, DynamicHidenSceneStates,
                         ::testing::Values(StateCase{0, 255, 0, 255, false, true},
                                           StateCase{1, 255, 0, 255, true, true},
                                           StateCase{2, 0, 255, 0, false, true},
                                           StateCase{3, 0, 0, 0, false, false}));

TEST_F(DynamicHidenSceneTest, ActivatingMakesOnlyANotYetFindableObjectFindable) {
    gSetup.states[1] = DynamicObject::kFound;
    gSetup.states[2] = DynamicObject::kUsed;
    ASSERT_NO_FATAL_FAILURE(Enter());
    // The same call goes to an object in state 0, a found one and a used one. The last two must
    // not fall back, or an object could be collected twice.
    for (int k : {0, 1, 2})
        m_panel->ActivateObject(Step(k));
    EXPECT_EQ(State(0), DynamicObject::kFindable);
    EXPECT_TRUE(HiddenClickable(0));
    EXPECT_EQ(State(1), DynamicObject::kFound);
    EXPECT_EQ(State(2), DynamicObject::kUsed);
    // The state is the profile's, under the step's name.
    EXPECT_EQ(Tide::GetProfileInt(L"t-dyn_s0", -1), DynamicObject::kFindable);
}

// ---- Hint ----

struct HintCase {
    // Also becomes the suffix of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    int state0;
    const char* lockNeeds;
    bool lockActive, freeActive;
    bool result;
    // The point the button's effect flies to (when the hint is handled) and the second effect.
    float x, y;
    // Null when the hint shows no second effect.
    const char* extraEffect;
};

void PrintTo(const HintCase& c, std::ostream* os) {
    *os << c.name;
}

class DynamicHidenSceneHint : public DynamicHidenSceneTest, public ::testing::WithParamInterface<HintCase> {};

// The order of preference is a findable object, then an active catcher whose object has been
// found, then the first free catcher. Every case also checks the flag that withholds the
// achievement.
TEST_P(DynamicHidenSceneHint, TheHintPointsAtTheFirstThingToDoAndAskingWithholdsTheAchievement) {
    const HintCase& c = GetParam();
    gSetup.states[0] = c.state0;
    gSetup.states[3] = DynamicObject::kFound; // found, but no catcher wants it
    gSetup.lockNeeds = c.lockNeeds;
    gSetup.lockActive = c.lockActive;
    gSetup.freeActive = c.freeActive;
    ASSERT_NO_FATAL_FAILURE(Enter());
    EXPECT_FALSE(Tide::GetProfileBool(SceneKey(L"Is_Skip_This_HO___ACHIEVE"), false));
    // Starts as the opposite of the expected answer, so the check below fails if the call leaves
    // it untouched.
    bool handled = !c.result;
    // Starts at -1, which tells a point of (0, 0) written by the call from one that was left
    // alone.
    Tide::FPoint point{-1.0f, -1.0f};
    EXPECT_EQ(m_scene->OnHintRequest(handled, point), c.result);
    EXPECT_EQ(handled, c.result);
    EXPECT_FLOAT_EQ(point.x, c.x);
    EXPECT_FLOAT_EQ(point.y, c.y);
    const std::vector<std::string> effects =
        c.extraEffect != nullptr ? std::vector<std::string>{c.extraEffect} : std::vector<std::string>{};
    EXPECT_EQ(gDynamicCalls, effects);
    // Set even when there was nothing to point at: asking is enough, whatever the answer.
    EXPECT_TRUE(Tide::GetProfileBool(SceneKey(L"Is_Skip_This_HO___ACHIEVE"), false));
}

// In the second row the effect at 400,722 is cell 0, where the found step 0 lies, and (700, 450)
// is the centre of the locked catcher.
INSTANTIATE_TEST_SUITE_P(
    Order, DynamicHidenSceneHint,
    ::testing::Values(
        // A findable object comes first, before a catcher that waits for a found one.
        HintCase{"FindableObject", 1, "T-DYN_s3", true, true, true, 180, 200, nullptr},
        // A found object with an active catcher for it: the catcher, and the object's cell too.
        HintCase{"FoundObjectAndItsCatcher", 2, "T-DYN_s0", true, true, true, 700, 450, "effect 400,722"},
        // Its catcher inactive: the first free catcher.
        HintCase{"InactiveCatcherGivesWay", 2, "T-DYN_s0", false, true, true, 300, 450, nullptr},
        HintCase{"FreeCatcher", 0, "T-DYN_s0", true, true, true, 300, 450, nullptr},
        // The lock needs nothing either, but comes second in creation order.
        HintCase{"FirstFreeCatcherInCreationOrder", 0, "", true, true, true, 300, 450, nullptr},
        HintCase{"Nothing", 0, "T-DYN_s0", true, false, false, 0, 0, nullptr}),
    [](const ::testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

// ---- Finding, holding, using (played) ----

TEST_F(DynamicHidenSceneTest, AFoundObjectFliesIntoItsCellWhileTheSceneTakesNoInput) {
    gSetup.states[1] = DynamicObject::kFindable;
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_TRUE(m_player->Click(Step(1) + "_hi")) << m_player->LastError();
    // The state changes with the click and not with the arrival, so quitting during the flight
    // would not lose the object.
    EXPECT_EQ(State(1), DynamicObject::kFound);
    EXPECT_EQ(Count("found T-DYN_s1"), 1);
    EXPECT_EQ(Count("hide line"), 1);
    // The raised level is what keeps further clicks out until the picture has landed.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_EQ(Object(1)->GetFlySprite()->GetColor().a, 255);
    // The hidden object goes at once, and the flying picture takes its place on the screen.
    EXPECT_FALSE(HiddenClickable(1));
    EXPECT_EQ(Object(1)->GetHiddenObject()->GetColor().a, 0);
    ASSERT_TRUE(WaitSettled("the picture arrives")) << m_player->LastError();
    EXPECT_EQ(Count("arrived T-DYN_s1"), 1);
    EXPECT_EQ(Object(1)->GetFlySprite()->GetColor().a, 0);
    // The flying picture ends on the object's cell, so the picture that appears there next does
    // not jump.
    EXPECT_NEAR(Object(1)->GetFlySprite()->GetX(), Object(1)->GetX(), 0.5f);
    // The panel's own picture fades in after the landing, and 20 ticks are enough for it to be
    // fully shown.
    ASSERT_TRUE(m_player->WaitTicks(20));
    EXPECT_EQ(Object(1)->GetPicture()->GetColor().a, 255);
    EXPECT_EQ(Object(1)->GetSilhouette()->GetColor().a, 0);
    // Not the last object: no completion on its way.
    EXPECT_EQ(Tide::GetProfileInt(SceneKey(L"EVENT_complete_no_object_name"), 0), 0);
}

// A click on a catcher with an object held or not: the hooks it reaches and what is held after.
struct CatcherCase {
    const char* name;
    const char* lockNeeds;
    int held; // the step picked up first, -1 none
    const char* target;
    std::vector<std::string> calls;
    bool heldAfter; // still held once the flights have ended
};

void PrintTo(const CatcherCase& c, std::ostream* os) {
    *os << c.name;
}

class DynamicHidenSceneCatchers : public DynamicHidenSceneTest,
                                  public ::testing::WithParamInterface<CatcherCase> {};

// Covers an empty hand, the right object and a wrong one. The calls are compared in order, so a
// catcher that reacts twice or reacts to the wrong object fails.
TEST_P(DynamicHidenSceneCatchers, ACatcherIsUsedOnlyWithWhatItNeeds) {
    const CatcherCase& c = GetParam();
    // Steps 0 and 1 lie ready in the panel, so a case can hold either of them.
    gSetup.states[0] = DynamicObject::kFound;
    gSetup.states[1] = DynamicObject::kFound;
    gSetup.lockNeeds = c.lockNeeds;
    ASSERT_NO_FATAL_FAILURE(Enter());
    if (c.held >= 0) {
        // The click goes to the silhouette's node, which takes the mouse for the whole cell even
        // when the picture is what the player sees.
        ASSERT_TRUE(m_player->Click(Step(c.held) + "_is")) << m_player->LastError();
        ASSERT_EQ(m_panel->GetSelectedName(), Step(c.held));
        EXPECT_EQ(Object(c.held)->GetDragSprite()->GetColor().a, 255);
        EXPECT_EQ(Object(c.held)->GetPicture()->GetColor().a, 0);
        // With the picture in the hand, the silhouette shows again and marks the empty cell it
        // will return to.
        EXPECT_EQ(Object(c.held)->GetSilhouette()->GetColor().a, 255);
        gDynamicCalls.clear();
    }
    ASSERT_TRUE(m_player->Click(c.target)) << m_player->LastError();
    ASSERT_TRUE(WaitSettled("the held object is back or used")) << m_player->LastError();
    std::vector<std::string> calls;
    // The message line is hidden on several occasions that have nothing to do with the rule
    // checked here, so those lines are left out.
    for (const std::string& call : gDynamicCalls)
        if (call != "hide line") calls.push_back(call);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(m_panel->HasSelection(), c.heldAfter);
}

// With the right object "used" comes before "deselected", because the test scene's hook notes its
// call first and spends the object afterwards. With an empty hand the locked catcher asks for its
// object only while that object is in view.
INSTANTIATE_TEST_SUITE_P(
    Rules, DynamicHidenSceneCatchers,
    ::testing::Values(
        CatcherCase{"NeedsNothing", "", -1, kFreeCatcher, {"used T-DYN_free_c"}, false},
        CatcherCase{"TheObjectItNeeds",
                    "T-DYN_s0",
                    0,
                    kLockCatcher,
                    {"used T-DYN_lock_c", "deselected T-DYN_s0"},
                    false},
        // Another object: the catcher ignores it and the same click sends it back to the panel.
        CatcherCase{"AnotherObjectGoesBack", "T-DYN_s0", 1, kLockCatcher, {"deselected T-DYN_s1"}, false},
        CatcherCase{
            "EmptyHandWhileItLiesInThePanel", "T-DYN_s0", -1, kLockCatcher, {"needed T-DYN_lock_c"}, false},
        // Something it needs that is beyond the six cells: nothing.
        CatcherCase{"EmptyHandAndNothingInView", "T-DYN_s7", -1, kLockCatcher, {}, false}),
    [](const ::testing::TestParamInfo<CatcherCase>& info) { return std::string(info.param.name); });

TEST_F(DynamicHidenSceneTest, TheUsedObjectLeavesThePanelAndTheNextBecomesFindable) {
    gSetup.states[0] = DynamicObject::kFound;
    gSetup.lockNeeds = Step(0);
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_TRUE(m_player->Click(Step(0) + "_is")) << m_player->LastError();
    ASSERT_TRUE(m_player->Click(kLockCatcher)) << m_player->LastError();
    EXPECT_EQ(State(0), DynamicObject::kUsed);
    // The scene's hook opened the next step within the same click, from the name it kept before
    // the object was spent.
    EXPECT_EQ(State(1), DynamicObject::kFindable);
    EXPECT_EQ(Object(0)->GetDragSprite()->GetColor().a, 0);
    // Step 1 has moved up from cell 1 with no tick in between, since the hook spends the object
    // with a time of zero.
    EXPECT_NEAR(Object(1)->GetX(), Tide::DynamicHidenPanel::CellPosition(0).x, 0.01f);
    ASSERT_TRUE(m_player->Click(Step(1) + "_hi")) << m_player->LastError();
    EXPECT_EQ(State(1), DynamicObject::kFound);
}

// A click on a findable object with a full hand means putting the held one back. The same click
// must not do both.
TEST_F(DynamicHidenSceneTest, NothingIsFoundWhileAnObjectIsHeld) {
    gSetup.states[0] = DynamicObject::kFound;
    gSetup.states[2] = DynamicObject::kFindable;
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_TRUE(m_player->Click(Step(0) + "_is")) << m_player->LastError();
    ASSERT_TRUE(m_player->Click(Step(2) + "_hi")) << m_player->LastError();
    EXPECT_EQ(State(2), DynamicObject::kFindable);
    EXPECT_EQ(Count("found T-DYN_s2"), 0);
    // The click dropped the held object instead; clicks wait while it flies back.
    EXPECT_TRUE(m_panel->IsReturning());
    ASSERT_TRUE(WaitSettled("the knife is back")) << m_player->LastError();
    EXPECT_FALSE(m_panel->HasSelection());
    EXPECT_EQ(Object(0)->GetPicture()->GetColor().a, 255);
    EXPECT_EQ(Object(0)->GetDragSprite()->GetColor().a, 0);
    // The very same click succeeds once the hand is empty, so the object itself was clickable and
    // only the held one stood in the way.
    ASSERT_TRUE(m_player->Click(Step(2) + "_hi")) << m_player->LastError();
    EXPECT_EQ(State(2), DynamicObject::kFound);
}

TEST_F(DynamicHidenSceneTest, TheHeldObjectFollowsThePointer) {
    gSetup.states[0] = DynamicObject::kFound;
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_TRUE(m_player->Click(Step(0) + "_is")) << m_player->LastError();
    ASSERT_TRUE(m_player->MoveTo(kFreeCatcher)) << m_player->LastError();
    // Taken after the move from the scene, so the picture is compared with where the pointer
    // really went and not with the catcher's centre.
    const Tide::FPoint pointer = m_scene->GetLastMousePosition();
    EXPECT_NEAR(Object(0)->GetDragSprite()->GetX(), pointer.x, 0.5f);
    EXPECT_NEAR(Object(0)->GetDragSprite()->GetY(), pointer.y, 0.5f);
    // The catcher is 140 by 110, so half of it plus one unit is 71 and 56: the pointer may stop
    // anywhere on it.
    EXPECT_NEAR(pointer.x, 300.0f, 71.0f);
    EXPECT_NEAR(pointer.y, 450.0f, 56.0f);
}

// ---- Completion ----

TEST_F(DynamicHidenSceneTest, FindingTheLastObjectCompletesTheSceneOnceASecondLater) {
    gSetup.states[7] = DynamicObject::kFindable;
    for (int k = 0; k < 7; ++k)
        gSetup.states[k] = DynamicObject::kUsed;
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_TRUE(m_player->Click(Step(7) + "_hi")) << m_player->LastError();
    // With the event stored and the finished mark still 0, a player who quits at this moment can
    // get the completion at the next load.
    EXPECT_EQ(Tide::GetProfileInt(SceneKey(L"EVENT_complete_no_object_name"), 0), 1);
    EXPECT_EQ(Tide::GetProfileInt(SceneKey(L"complete_no_object_name"), 0), 0);
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    // The picture arrives, but the scene stays closed until the completion.
    ASSERT_TRUE(m_player->WaitUntil([&] { return Count("arrived T-DYN_s7") == 1; }, 80, "the last arrives"))
        << m_player->LastError();
    // Usually the arrival gives the input back. Here the level stays raised, so nothing can be
    // clicked before the window opens.
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_EQ(Count("window T-REWARD"), 0);
    ASSERT_TRUE(m_player->WaitUntil([&] { return Count("window T-REWARD") > 0; }, 80, "the completion"))
        << m_player->LastError();
    EXPECT_EQ(Tide::GetProfileInt(SceneKey(L"complete_no_object_name"), 0), 1);
    // The completion itself spends the last object: no catcher was used on it.
    EXPECT_EQ(State(7), DynamicObject::kUsed);
    EXPECT_EQ(Count("achievement 4 2"), 1);
    // Goes on well past the completion to catch a window or an achievement step that comes a
    // second time.
    ASSERT_TRUE(m_player->WaitTicks(150));
    EXPECT_EQ(Count("window T-REWARD"), 1);
    EXPECT_EQ(Count("achievement 4 2"), 1);
}

TEST_F(DynamicHidenSceneTest, AHintAskedInTheSceneWithholdsTheAchievementStep) {
    gSetup.states[7] = DynamicObject::kFindable;
    ASSERT_NO_FATAL_FAILURE(Enter());
    bool handled = false;
    Tide::FPoint point;
    ASSERT_TRUE(m_scene->OnHintRequest(handled, point));
    // Collected through the panel, without a click. The other seven steps are still in state 0, so
    // it is finding the last object in the list that completes the scene, not the number found.
    m_panel->CollectObject(Step(7));
    EXPECT_EQ(State(7), DynamicObject::kFound);
    ASSERT_TRUE(m_player->WaitUntil([&] { return Count("window T-REWARD") > 0; }, 200, "the completion"))
        << m_player->LastError();
    // The window did open, so the scene was completed in the normal way and only the achievement
    // step is missing.
    EXPECT_EQ(Count("achievement 4 2"), 0);
}

struct ReloadCase {
    const char* name;
    // The two profile marks: the event set by the last find, and the finished mark set by the
    // completion.
    int eventValue, completeValue;
    // The completion window's reward still waiting to be handed over (by a location) at the load.
    int pendingReward;
    std::vector<std::string> windows;
    int achievements;
    // The scene leads back to its location at once.
    bool leaves;
};

void PrintTo(const ReloadCase& c, std::ostream* os) {
    *os << c.name;
}

class DynamicHidenSceneReload : public DynamicHidenSceneTest,
                                public ::testing::WithParamInterface<ReloadCase> {};

// Fills the profile as an earlier visit would have left it and loads the scene through the world.
// Enter() cannot be used, as it would overwrite the step states and drop the calls made while
// loading.
TEST_P(DynamicHidenSceneReload, ALoadFinishesAnInterruptedCompletionAndNeverRewardsTwice) {
    const ReloadCase& c = GetParam();
    for (int k = 0; k < 7; ++k)
        Tide::SetProfileInt(testsupport::wide(Step(k)), DynamicObject::kUsed);
    // The last object is used when the completion has run and merely found when it was cut off
    // before that.
    Tide::SetProfileInt(testsupport::wide(Step(7)),
                        c.completeValue == 1 ? DynamicObject::kUsed : DynamicObject::kFound);
    Tide::SetProfileInt(SceneKey(L"EVENT_complete_no_object_name"), c.eventValue);
    Tide::SetProfileInt(SceneKey(L"complete_no_object_name"), c.completeValue);
    Tide::SetProfileInt(L"HIDEN_COMPLETE_WINDOW", c.pendingReward);
    // Differs from the scene's own reward, so the window's item shows whether the waiting reward
    // or a new one was offered.
    Tide::SetProfileString(L"HIDEN_COMPLETE_WINDOW_ITEM", L"T-WAITING");
    gDynamicCalls.clear();
    ASSERT_NE(m_world.Enter(kSceneId), nullptr);
    // Enough frames for a delayed completion, or for the way back to the location, to run to its
    // end.
    for (int frame = 0; frame < 200; ++frame)
        m_world.Frame();
    std::vector<std::string> windows;
    // Takes the lines that begin with "window " and cuts off these seven characters, which leaves
    // the item.
    for (const std::string& call : gDynamicCalls)
        if (call.rfind("window ", 0) == 0) windows.push_back(call.substr(7));
    EXPECT_EQ(windows, c.windows);
    EXPECT_EQ(Count("achievement 4 2"), c.achievements);
    EXPECT_EQ(Tide::GetProfileInt(SceneKey(L"complete_no_object_name"), 0), 1);
    EXPECT_EQ(Tide::GetProfileInt(testsupport::wide(Step(7)), -1), DynamicObject::kUsed);
    // The recording HUD stores no reward: what waited still waits, nothing new was stored.
    EXPECT_EQ(Tide::GetProfileInt(L"HIDEN_COMPLETE_WINDOW", -1), c.pendingReward);
    // Makes sure the scene id checked next is final and no change of scene is still on its way.
    EXPECT_FALSE(m_world.SwitchPending());
    EXPECT_EQ(m_world.manager()->GetCurrentSceneId(), c.leaves ? kBackSceneId : kSceneId);
}

// The rows differ in the finished mark and the waiting reward. 1 and 0 finishes the completion, 1
// and 1 with nothing waiting leaves at once, and with a reward waiting its window opens again
// without a second achievement step.
INSTANTIATE_TEST_SUITE_P(
    Loads, DynamicHidenSceneReload,
    ::testing::Values(
        // Quit between the last find and the completion event: the load completes, once.
        ReloadCase{"LastFoundBeforeTheCompletionEvent", 1, 0, 0, {"T-REWARD"}, 1, false},
        // Completed and rewarded on an earlier visit: nothing again, and the way back at once.
        ReloadCase{"CompletedAndHandedOver", 1, 1, 0, {}, 0, true},
        // Completed, the reward still waiting: its window again, to leave by, with the same reward.
        ReloadCase{"CompletedWithTheRewardWaiting", 1, 1, 1, {"T-WAITING"}, 0, false}),
    [](const ::testing::TestParamInfo<ReloadCase>& info) { return std::string(info.param.name); });

// ---- Pointer ----

TEST_F(DynamicHidenSceneTest, ThePointerShowsTheNameOverACellAndTheWorkCursorOverAUsableCatcher) {
    gSetup.lockNeeds = Step(7);          // beyond the six cells: nothing to use it with yet
    m_world.game().customCursors = true; // the game's own cursors, named as the scene chose them
    ASSERT_NO_FATAL_FAILURE(Enter());
    Tide::Text* label = Object(0)->GetLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->IsVisible());
    ASSERT_TRUE(m_player->MoveTo(Step(0) + "_is")) << m_player->LastError();
    // The name comes up after a delay, so the test waits for it instead of checking right after
    // the move.
    ASSERT_TRUE(m_player->WaitUntil([&] { return label->IsVisible(); }, 80, "the name shows"))
        << m_player->LastError();

    ASSERT_TRUE(m_player->MoveTo(kFreeCatcher)) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCursorName() == L"ANIM_CURSOR_WORK"; }, 80,
                                    "the work cursor over the free catcher"))
        << m_player->LastError();
    // Leaving the cell hides the name again: by the time the cursor has changed, it must be gone.
    EXPECT_FALSE(label->IsVisible());

    ASSERT_TRUE(m_player->MoveTo(kLockCatcher)) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCursorName() == L"ANIM_CURSOR_ARROW"; }, 80,
                                    "the arrow over a catcher that cannot be used yet"))
        << m_player->LastError();

    // Inactive, the free catcher shows the arrow too.
    m_scene->DisableCatcher(kFreeCatcher);
    ASSERT_TRUE(m_player->MoveTo(kFreeCatcher)) << m_player->LastError();
    // The arrow is already showing from the locked catcher, so waiting for it would end at once. A
    // fixed wait gives a wrong change to the work cursor time to appear.
    ASSERT_TRUE(m_player->WaitTicks(80));
    EXPECT_EQ(m_scene->GetCursorName(), L"ANIM_CURSOR_ARROW");
}

// ---- Held picture faded out ----

TEST_F(DynamicHidenSceneTest, AHeldObjectFadedOutByTheSceneIsNotDroppedByAClick) {
    gSetup.states[0] = DynamicObject::kFound;
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_TRUE(m_player->Click(Step(0) + "_is")) << m_player->LastError();
    m_panel->HideSelectedObject();
    // The object is still selected while its picture is invisible, so the scene can hide it for a
    // while without putting it back.
    EXPECT_EQ(Object(0)->GetDragSprite()->GetColor().a, 0);
    EXPECT_TRUE(m_panel->IsSelectionHidden());
    // Step 3 is in state 0 and cannot be found, so the click can have no effect other than
    // dropping the held object.
    ASSERT_TRUE(m_player->Click(Step(3) + "_hi")) << m_player->LastError();
    EXPECT_FALSE(m_panel->IsReturning());
    EXPECT_EQ(m_panel->GetSelectedName(), Step(0));

    m_panel->ShowSelectedObject();
    EXPECT_EQ(Object(0)->GetDragSprite()->GetColor().a, 255);
    // The same click as before, now with the picture shown: it sends the object back, which proves
    // that hiding was what prevented it.
    ASSERT_TRUE(m_player->Click(Step(3) + "_hi")) << m_player->LastError();
    EXPECT_TRUE(m_panel->IsReturning());
    ASSERT_TRUE(WaitSettled("the knife is back")) << m_player->LastError();
    EXPECT_FALSE(m_panel->HasSelection());
}

// ---- Catcher receiver ----

namespace {

// Notes the catcher's name behind its own tag, so the shared list shows which receiver was told
// and in which order.
class RecordingReceiver : public Tide::MassiveDynamic {
public:
    RecordingReceiver(Tide::ObjScene* scene, std::string tag)
        : MassiveDynamic(scene), m_tag(std::move(tag)) {}
    void OnCatcherUsed(const std::string& name) override { gDynamicCalls.push_back(m_tag + " " + name); }

private:
    std::string m_tag;
};

} // namespace

TEST_F(DynamicHidenSceneTest, TheCatcherReceiverTellsItsReceiversInKeyOrder) {
    ASSERT_NO_FATAL_FAILURE(Enter());
    Tide::MassiveDynamic* receiver = m_scene->GetCatcherReceiver();
    ASSERT_NE(receiver, nullptr);
    // These live on the stack of the test, while the scene's receiver keeps plain pointers to
    // them.
    RecordingReceiver b(m_scene, "b"), a(m_scene, "a"), gone(m_scene, "gone");
    // Added in the reverse of their key order, so the order of adding cannot pass for the order of
    // the keys.
    receiver->SetReceiver("2-b", &b);
    receiver->SetReceiver("1-a", &a);
    receiver->SetReceiver("3-gone", &gone);
    // A null pointer takes the entry out instead of storing a null, as the count of 2 confirms.
    receiver->SetReceiver("3-gone", nullptr);
    EXPECT_EQ(receiver->GetReceiverCount(), 2u);
    // The base scene hands a used catcher's name to the receiver.
    gSetup.useOnCatcher = false;
    // Named with its class, so the base's version runs. The override in the test scene does not
    // pass the call on, and a played click would not get here.
    m_scene->DynamicHidenScene::OnCatcherUsed(kFreeCatcher);
    EXPECT_EQ(gDynamicCalls, (std::vector<std::string>{"a T-DYN_free_c", "b T-DYN_free_c"}));
    // Taken out before the test returns, because the receivers end with this function while the
    // scene lives on until the world is torn down.
    receiver->SetReceiver("1-a", nullptr);
    receiver->SetReceiver("2-b", nullptr);
}
