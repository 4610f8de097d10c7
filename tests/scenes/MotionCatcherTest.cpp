/*
 * Sends presses, hovers and ticks through a test scene to real catchers and reads the outcome back
 * as text. Two logs carry the results: the event log records what a catcher tells its listener,
 * and the scene's host log records what it asks of the scene, such as glint points, close-ups or
 * the main menu. The fixture places each catcher at a known spot and settles the scene, so that
 * the mouse can reach it before a test begins. The close-upper and teleport catchers run through
 * the same press routing, and their effects show up in the host log. Angle and pass-mark
 * arithmetic is checked separately, without a scene.
 */
#include "scenes/MotionCatcher.h"

#include "scenes/DifficultyMode.h"
#include "scenes/MotionCatcherCloseUpper.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/SceneManager.h"
#include "tests/support/CatcherTestScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using testsupport::CatcherEventLog;
using testsupport::CatcherTestScene;
using Tide::MotionCatcher;

namespace {

// A catcher without listener that counts its own activations.
class SelfCatcher : public MotionCatcher {
public:
    // The null listener is the point here: with nobody to report to, an activation has to arrive
    // at OnActivated.
    SelfCatcher(Tide::ObjScene* scene, int kind)
        : MotionCatcher(scene, L"", nullptr, "self", kind, 0.0f, false) {}
    void OnActivated(bool success) override { activations.push_back(success); }
    std::vector<bool> activations;
};

// Every test gets a fresh scene and empty logs, so the expected counts start from zero.
class MotionCatcherTest : public ::testing::Test {
protected:
    // A catcher of 100 x 100 centred at (500, 400) in world layer 5, placed in the scene.
    template <class T = MotionCatcher, class... Args> T* Place(Args&&... args) {
        // The scene comes first for every catcher type, and the remaining arguments go unchanged
        // to the constructor of T. Tests keep the raw pointer only to query the catcher and do not
        // delete it.
        T* c = new T(&scene, std::forward<Args>(args)...);
        // This is the object's name in the scene. Listener events carry the name given to the
        // constructor instead, which is why the close-up test sees "lever" although the object is
        // called "door" here.
        c->SetName("door");
        // The catcher covers 450 to 550 across and 350 to 450 down. The 5 comes back in the host
        // log, for example in "OpenCloseUp frame_wood box 5 0".
        c->Place(5, 500.0f, 400.0f, 100.0f, 100.0f);
        scene.AddToRender(c, 0);
        scene.Settle();
        return c;
    }
    // The final true asks for a hint, so these catchers also put a glint point in the host log.
    // Tests that count glint points must allow for that.
    MotionCatcher* Plain(const std::string& name = "door") {
        return Place(L"", &events, name, MotionCatcher::kGestureClick, 0.0f, true);
    }

    // Declared first, so the profile is set up before the scene and outlives it; members are
    // destroyed in reverse order.
    testsupport::ProfileSandbox profile;
    testsupport::RecordingMessageBoxSink boxes;
    CatcherTestScene scene;
    CatcherEventLog events;
};

// ---- Helpers ----

struct AngleCase {
    float x, y, degrees;
};

TEST(VectorAngleDegrees, RightDownLeftUpWithScreenYDown) {
    // The square root of one half makes (h, h) a vector of length 1, pointing at exactly 45
    // degrees.
    const float h = std::sqrt(0.5f);
    // Screen Y grows downwards, so (0, 1) is 90 degrees, and upward vectors count on to 225, 270
    // and 315 instead of turning negative. The last case is slightly longer than 1, as rounding
    // can produce; it must still give 0, although 1.0001 lies outside the domain of an arc cosine.
    const AngleCase cases[] = {{1, 0, 0},  {0, 1, 90},    {-1, 0, 180}, {0, -1, 270},
                               {h, h, 45}, {-h, -h, 225}, {h, -h, 315}, {1.0001f, 0, 0}};
    for (const AngleCase& c : cases)
        EXPECT_NEAR(Tide::VectorAngleDegrees(c.x, c.y), c.degrees, 0.01f) << c.x << "," << c.y;
}

// Well-drawn points of a gesture and whether it passes: more than three quarters must be good.
struct ThresholdCase {
    int good, points;
    bool passes;
};

TEST(MotionCatcherThreshold, MoreThanThreeQuartersPass) {
    // The comparison is strict, so exactly 0.75 fails. The counts of 75 and 225 sit right at the
    // limit: 57 of 75 is 0.76 but 56 is about 0.747, and 169 of 225 is about 0.751 but 168 is
    // about 0.747. Zero of zero must fail without a division spoiling the result.
    const ThresholdCase cases[] = {
        {8, 10, true},    // 0.8
        {7, 10, false},   // 0.7
        {75, 100, false}, // exactly 0.75
        {76, 100, true},   {57, 75, true}, {56, 75, false}, {169, 225, true},
        {168, 225, false}, {1, 1, true},   {0, 1, false},   {0, 0, false},
    };
    for (const ThresholdCase& c : cases)
        EXPECT_EQ(MotionCatcher::IsGestureSuccess(c.good, c.points), c.passes)
            << c.good << " of " << c.points;
}

// ---- Plain clicks through the scene's routing ----

TEST_F(MotionCatcherTest, PlainCatcherFiresOnThePressNotOnTheRelease) {
    Plain();
    scene.OnMouseDown(500, 400, 0, 1);
    // Checked before the button comes up, which proves that the press alone fires the catcher. The
    // count after the release must still be one.
    EXPECT_EQ(events.Only("Click"), (std::vector<std::string>{"Click door ok"}));
    scene.OnMouseUp(500, 400, 0, 1);
    EXPECT_EQ(events.Only("Click").size(), 1u);
    EXPECT_EQ(scene.HostOnly("OnCatcherHit").size(), 1u) << "the scene hears the click hit something";
}

TEST_F(MotionCatcherTest, OnlyASingleLeftPressOnTheCatcherIsAClick) {
    Plain();
    scene.OnMouseDown(500, 400, 0, 2); // double click
    scene.OnMouseDown(500, 400, 1, 1); // right button
    scene.OnMouseDown(600, 400, 0, 1); // beside it
    // The edges lie at 550 and 450, so this point is one pixel inside both. It accounts for the
    // single click expected below; the three presses before it must add nothing.
    scene.OnMouseDown(549, 449, 0, 1); // inside, at its corner
    EXPECT_EQ(events.Only("Click"), (std::vector<std::string>{"Click door ok"}));
}

TEST_F(MotionCatcherTest, CatcherWithoutListenerActivatesItself) {
    SelfCatcher* c = Place<SelfCatcher>(MotionCatcher::kGestureClick);
    scene.Click(500, 400);
    EXPECT_EQ(c->activations, (std::vector<bool>{true}));
    // The fixture's event log was never handed to this catcher, so an entry here would mean the
    // activation went astray.
    EXPECT_TRUE(events.log.empty());
}

TEST_F(MotionCatcherTest, ObjectDrawnAboveThatBlocksTheMouseHidesTheCatcher) {
    Plain();
    auto* cover = new testsupport::SceneProbe(&scene, "cover");
    // Layer 1 is drawn above the catcher's layer 5. The cover is only 40 wide and high, from 480
    // to 520 across and 380 to 420 down, so the catcher stays reachable around it.
    cover->Place(1, 500.0f, 400.0f, 40.0f, 40.0f);
    scene.AddToRender(cover, 0);
    cover->SetClickable(true);
    scene.Settle();
    scene.OnMouseDown(500, 400, 0, 1);
    EXPECT_TRUE(events.Only("Click").empty());
    // Outside the cover but still inside the catcher: blocking depends on the point pressed, not
    // on the whole object.
    scene.OnMouseDown(540, 440, 0, 1);
    EXPECT_EQ(events.Only("Click").size(), 1u);
}

// ---- Hover and cursor ----

TEST_F(MotionCatcherTest, CursorChangesWhileHoveredAndComesBackOnLeave) {
    Plain();
    scene.Hover(500, 400);
    EXPECT_EQ(events.log, (std::vector<std::string>{"Enter door"}));
    EXPECT_EQ(scene.GetCursorName(), L"ANIM_CURSOR_WORK");
    // The hotspot travels with the cursor name; a change of cursor has to set both.
    EXPECT_EQ(scene.GetCursorOffset().x, 28.0f);
    EXPECT_EQ(scene.GetCursorOffset().y, 29.0f);
    scene.Hover(800, 100);
    EXPECT_EQ(events.log, (std::vector<std::string>{"Enter door", "Leave door"}));
    EXPECT_EQ(scene.GetCursorName(), L"ANIM_CURSOR_ARROW");
}

TEST_F(MotionCatcherTest, CatcherThatKeepsTheCursorOnlyTellsTheListener) {
    MotionCatcher* c = Plain();
    c->SetSetCursor(false);
    // An unusual cursor name tells "left alone" apart from "set to the default arrow", which a
    // plain arrow could not do.
    scene.SetCursorName(L"ANIM_CURSOR_SOMETHING", 1.0f, 2.0f);
    scene.Hover(500, 400);
    EXPECT_EQ(events.log, (std::vector<std::string>{"Enter door"}));
    EXPECT_EQ(scene.GetCursorName(), L"ANIM_CURSOR_SOMETHING");
}

struct CursorCase {
    int kind;
    int walkDirection;
    const char* name;
    float hotspot;
};

TEST_F(MotionCatcherTest, CursorKindsNameTheirCursorAndHotspot) {
    MotionCatcher* c = Plain();
    // The walk direction goes into the name for kind 1 only; the other rows carry direction 2 and
    // show no digit. Kinds outside 0 to 5, here 9 and -1, fall back to the plain walk cursor with
    // a hotspot of 28.
    const CursorCase cases[] = {
        {0, 2, "ANIM_CURSOR_ZOOM", 28}, {1, 7, "ANIM_CURSOR_WALK_7", 0}, {2, 2, "ANIM_CURSOR_ARROW_WORK", 28},
        {3, 2, "ANIM_CURSOR_WORK", 28}, {4, 2, "ANIM_CURSOR_TAKE", 28},  {5, 2, "ANIM_CURSOR_BACK", 0},
        {9, 2, "ANIM_CURSOR_WALK", 28}, {-1, 2, "ANIM_CURSOR_WALK", 28},
    };
    for (const CursorCase& k : cases) {
        c->SetCursorKind(k.kind);
        c->SetWalkDirection(k.walkDirection);
        EXPECT_EQ(c->GetCursorName(), k.name) << "kind " << k.kind;
        EXPECT_EQ(c->GetCursorHotspot().x, k.hotspot) << "kind " << k.kind;
    }
}

// ---- Close-up catchers report through the close-up operations ----

TEST_F(MotionCatcherTest, CatcherOfACloseUpUsesTheCloseUpOperations) {
    MotionCatcher* c = Plain("lever");
    // The listener stays the same; the flag only switches which of its operations are called. The
    // full log is compared, so an ordinary Enter, Click or Leave slipping through as well would
    // fail the test.
    c->SetCloseUp(true);
    scene.Hover(500, 400);
    scene.Click(500, 400);
    scene.Hover(10, 10);
    EXPECT_EQ(events.log, (std::vector<std::string>{"CloseUpEnter lever", "CloseUpClick lever ok",
                                                    "CloseUpLeave lever"}));
}

// ---- Enabling ----

TEST_F(MotionCatcherTest, DisabledCatcherIgnoresTheMouseUntilEnabled) {
    MotionCatcher* c = Plain();
    c->Disable(false);
    EXPECT_TRUE(c->IsDisabled());
    scene.Hover(500, 400);
    scene.Click(500, 400);
    EXPECT_TRUE(events.log.empty());
    // After Disable(false) the catcher takes a click at once, with no settling in between. The
    // test below hides it with Disable(true) and settles after each change, because there the
    // mouse list is involved.
    c->Enable();
    scene.Click(500, 400);
    EXPECT_EQ(events.Only("Click"), (std::vector<std::string>{"Click door ok"}));
}

TEST_F(MotionCatcherTest, HiddenCatcherLeavesTheMouseList) {
    MotionCatcher* c = Plain();
    c->Disable(true);
    EXPECT_FALSE(c->IsMouseEnabled());
    scene.Settle();
    c->Enable();
    EXPECT_TRUE(c->IsMouseEnabled());
    scene.Settle();
    scene.Click(500, 400);
    EXPECT_EQ(events.Only("Click").size(), 1u);
}

TEST_F(MotionCatcherTest, TimerOneHundredTwelveEnablesTheCatcher) {
    MotionCatcher* c = Plain();
    c->Disable(true);
    // The timer has to undo both effects of Disable(true): the disabled state and the lost mouse
    // input.
    c->SetTimer(0.05f, MotionCatcher::kTimerEnable);
    scene.Tick(10);
    EXPECT_FALSE(c->IsDisabled());
    EXPECT_TRUE(c->IsMouseEnabled());
}

TEST_F(MotionCatcherTest, DisablingClosesTheHintGraphEdgeAndEnablingOpensIt) {
    MotionCatcher* c = Plain();
    c->SetHintGraphEdge(L"CH1-Dam", L"CH1-Mill");
    c->Disable(false);
    c->Enable();
    // The sum of two rules out extra calls, so naming the edge must not open or close anything by
    // itself.
    EXPECT_EQ(scene.HostOnly("OpenHintGraphEdge").size() + scene.HostOnly("CloseHintGraphEdge").size(), 2u);
    EXPECT_EQ(scene.HostOnly("CloseHintGraphEdge"),
              (std::vector<std::string>{"CloseHintGraphEdge CH1-Dam CH1-Mill"}));
    EXPECT_EQ(scene.HostOnly("OpenHintGraphEdge"),
              (std::vector<std::string>{"OpenHintGraphEdge CH1-Dam CH1-Mill"}));
    // With one end empty, disabling must stay silent. The count of one below is the call left over
    // from the first Disable.
    c->SetHintGraphEdge(L"CH1-Dam", L"");
    c->Disable(false);
    EXPECT_EQ(scene.HostOnly("CloseHintGraphEdge").size(), 1u) << "half an edge is no edge";
}

// ---- Hint points ----

TEST_F(MotionCatcherTest, HintPointIsAGlintPointAtTheOffsetInTheCatchersContext) {
    // Built by hand instead of through Place, because the offset must be set before AddToRender,
    // which creates the glint point.
    auto* c =
        new MotionCatcher(&scene, L"closeup_box", &events, "door", MotionCatcher::kGestureClick, 0.0f, true);
    c->SetName("door");
    c->Place(5, 500.0f, 400.0f, 100.0f, 100.0f);
    // Offsets count in half sizes, here 50 pixels: 500 + 0.5 * 50 is 525 and 400 - 1 * 50 is 350.
    // Negative Y moves the point up.
    c->SetHintPointOffset(0.5f, -1.0f);
    scene.AddToRender(c, 0);
    EXPECT_EQ(scene.HostOnly("AddGlintPoint"),
              (std::vector<std::string>{"AddGlintPoint door 525,350 'closeup_box'"}));
    c->Disable(false);
    EXPECT_EQ(scene.HostOnly("RemoveGlintPoint"), (std::vector<std::string>{"RemoveGlintPoint door"}));
    c->Enable();
    EXPECT_EQ(scene.HostOnly("AddGlintPoint").size(), 2u);
    // The catcher is enabled again and owns its second glint point, so removing it must take that
    // point away too.
    c->Remove();
    EXPECT_EQ(scene.HostOnly("RemoveGlintPoint").size(), 2u);
    scene.Settle();
}

TEST_F(MotionCatcherTest, CatcherWithoutHintHasNoGlintPoint) {
    Place(L"", &events, "door", MotionCatcher::kGestureClick, 0.0f, false);
    EXPECT_TRUE(scene.HostOnly("AddGlintPoint").empty());
}

TEST_F(MotionCatcherTest, HiddenTeleportShowsItsParticleOnlyInCasualModeAndFollowsChanges) {
    // Set before the catcher exists, so the particle is created outside casual mode. It must still
    // be created, but switched off, so that a later change of mode has something to show.
    Tide::SetHardMode(1);
    auto* t = Place<Tide::MotionCatcherTeleport>(L"", L"CH1-Mill", 4, true, true,
                                                 MotionCatcher::kGestureClick, "CATHER_NONE");
    EXPECT_EQ(scene.HostOnly("CreateHintParticle"), (std::vector<std::string>{"CreateHintParticle HO2 5 0"}));
    EXPECT_TRUE(scene.HostOnly("AddGlintPoint").empty()) << "a particle instead of a glint point";
    ASSERT_NE(t->GetHintParticle(), nullptr);
    EXPECT_EQ(t->GetHintParticle()->GetParent(), t);
    // Half the height is 50: the particle sits one half-height (50 pixels) below the hint point.
    EXPECT_FLOAT_EQ(t->GetHintParticle()->GetY(), 450.0f);
    EXPECT_FLOAT_EQ(t->GetHintParticle()->GetWidth(), 100.0f);
    EXPECT_EQ(scene.HostOnly("HintParticle"), (std::vector<std::string>{"HintParticle HO2 off"}));
    Tide::SetHardMode(0);
    // The catcher notices a new mode while the scene runs, not at the moment SetHardMode is
    // called.
    scene.Run(1);
    Tide::SetHardMode(2);
    // Two steps but one more "off" in the log: the particle is switched when the mode changes, not
    // on every step.
    scene.Run(2);
    EXPECT_EQ(
        scene.HostOnly("HintParticle"),
        (std::vector<std::string>{"HintParticle HO2 off", "HintParticle HO2 on", "HintParticle HO2 off"}));
    // A disabled catcher's particle stays off when the mode comes back to casual.
    t->Disable(false);
    Tide::SetHardMode(0);
    scene.Run(1);
    EXPECT_EQ(scene.HostOnly("HintParticle").back(), "HintParticle HO2 off");
    // Enabling switches the particle on straight away, with no step of the scene needed.
    t->Enable();
    EXPECT_EQ(scene.HostOnly("HintParticle").back(), "HintParticle HO2 on");
    EXPECT_EQ(t->GetCursorKind(), MotionCatcher::kCursorZoom);
}

TEST_F(MotionCatcherTest, IndoorTeleportUsesTheIndoorParticle) {
    auto* t = new Tide::MotionCatcherTeleport(&scene, L"", L"CH1-Mill", 4, true, true,
                                              MotionCatcher::kGestureClick, "CATHER_NONE");
    // Must come before AddToRender, where the particle is chosen: "HO" indoors, "HO2" otherwise.
    // No mode is set in this test, so the "on" below relies on casual mode being in effect.
    t->SetIndoor(true);
    t->Place(3, 500.0f, 400.0f, 100.0f, 100.0f);
    scene.AddToRender(t, 0);
    EXPECT_EQ(scene.HostOnly("CreateHintParticle"), (std::vector<std::string>{"CreateHintParticle HO 3 0"}));
    EXPECT_EQ(scene.HostOnly("HintParticle"), (std::vector<std::string>{"HintParticle HO on"}));
    scene.Settle();
}

// ---- Close-upper ----

TEST_F(MotionCatcherTest, CloseUpperOpensItsCloseUp) {
    auto* c = Place<Tide::MotionCatcherCloseUpper>(L"", L"box", "frame_wood", true,
                                                   MotionCatcher::kGestureClick, "box");
    EXPECT_EQ(c->GetCursorKind(), MotionCatcher::kCursorZoom);
    scene.Click(500, 400);
    // The filter "O" catches all three calls at once and so fixes their order: the hit is
    // reported, the opening is announced, then the close-up opens. The true passed above becomes
    // "noframe"; false gives "frame" in the next test.
    EXPECT_EQ(scene.HostOnly("O"), (std::vector<std::string>{"OnCatcherHit", "OnCloseUpOpening box",
                                                             "OpenCloseUp frame_wood box 5 0 noframe"}));
    EXPECT_TRUE(scene.HostOnly("SuppressNextInventoryClick").empty());
}

TEST_F(MotionCatcherTest, CloseUpperKeepsAHeldItemOnTheCursor) {
    Place<Tide::MotionCatcherCloseUpper>(L"", L"box", "frame_wood", false, MotionCatcher::kGestureClick,
                                         "box");
    // A held item does not stop the close-up from opening. It adds one call that makes the
    // inventory skip its next click, so the item stays in hand.
    scene.handEmpty = false;
    scene.Click(500, 400);
    EXPECT_EQ(scene.HostOnly("SuppressNextInventoryClick").size(), 1u);
    EXPECT_EQ(scene.HostOnly("OpenCloseUp"),
              (std::vector<std::string>{"OpenCloseUp frame_wood box 5 0 frame"}));
}

TEST_F(MotionCatcherTest, CloseUpperOpensEvenAfterAFailedGesture) {
    auto* c =
        Place<Tide::MotionCatcherCloseUpper>(L"", L"box", "", false, MotionCatcher::kGestureDrag, "box");
    scene.OnMouseDown(500, 400, 0, 1);
    // The capture object that follows the drag is in place only after settling; without this the
    // release would not end the gesture.
    scene.Settle();
    scene.OnMouseUp(500, 400, 0, 1); // no drag at all: nothing drawn well
    EXPECT_EQ(scene.HostOnly("OpenCloseUp").size(), 1u);
    EXPECT_EQ(c->GetCaptureObject(), nullptr);
}

// ---- Teleport ----

TEST_F(MotionCatcherTest, TeleportDoesNothingWhileAnItemIsHeld) {
    Place<Tide::MotionCatcherTeleport>(L"", L"CH1-Mill", 4, false, true, MotionCatcher::kGestureClick,
                                       "CATHER_NONE");
    scene.handEmpty = false;
    scene.Click(500, 400);
    // Even the ambient sound keeps playing, so the check for a held item must come before anything
    // else the teleport does.
    EXPECT_TRUE(scene.HostOnly("StopAmbient").empty());
    EXPECT_TRUE(scene.HostOnly("GoToMainMenu").empty());
}

TEST_F(MotionCatcherTest, TeleportInTheReplaySlotGoesBackToTheMainMenu) {
    auto* t = Place<Tide::MotionCatcherTeleport>(L"", L"CH1-Mill", 4, false, true,
                                                 MotionCatcher::kGestureClick, "CATHER_NONE");
    EXPECT_EQ(t->GetTargetScene(), L"CH1-Mill");
    EXPECT_EQ(t->GetCursorKind(), MotionCatcher::kCursorWalk);
    EXPECT_EQ(t->GetCursorName(), "ANIM_CURSOR_WALK_4");
    // Slot 3 is the replay slot. It has to be chosen before the click, since the teleport decides
    // where to go when it is activated.
    profile.profile().SetSaveSlot(3);
    scene.Click(500, 400);
    EXPECT_EQ(scene.HostOnly("StopAmbient").size(), 1u);
    EXPECT_EQ(scene.HostOnly("GoToMainMenu").size(), 1u);
}

TEST_F(MotionCatcherTest, TeleportAsksTheSceneManagerForItsTarget) {
    testsupport::TempDir game;
    // The scene manager looks for the target scene's files relative to the current directory, so
    // the folder must exist before the click. Being declared before the directory switch, the
    // temporary folder is destroyed after it.
    game.write("Res/Scenes/CH1-Mill/scene_base.btl", std::string(4, '\0'));
    testsupport::ScopedCurrentDir current(game.path());
    // The teleport is never given this manager and finds it by itself, so it must be alive when
    // the click arrives.
    Tide::SceneManager manager;
    Place<Tide::MotionCatcherTeleport>(L"", L"CH1-Mill", 4, false, true, MotionCatcher::kGestureClick,
                                       "CATHER_NONE");
    scene.Click(500, 400);
    EXPECT_EQ(scene.HostOnly("StopAmbient").size(), 1u);
    EXPECT_TRUE(scene.HostOnly("GoToMainMenu").empty());
    EXPECT_EQ(manager.GetPendingSceneId(), "CH1-Mill");
    // The request is only pending at this point; the scene does not change within the click.
    EXPECT_GT(manager.GetCountdown(), 0) << "after the teleport's delay";
}

TEST_F(MotionCatcherTest, FailedTeleportGestureOnlyStopsTheAmbient) {
    Place<Tide::MotionCatcherTeleport>(L"", L"CH1-Mill", 4, false, true, MotionCatcher::kGestureDrag,
                                       "CATHER_NONE");
    // The replay slot makes a wrongly accepted gesture visible, because a success would then call
    // GoToMainMenu. The ambient stops in either case, so that step does not depend on the result.
    profile.profile().SetSaveSlot(3);
    scene.OnMouseDown(500, 400, 0, 1);
    scene.Settle();
    scene.OnMouseUp(500, 400, 0, 1);
    EXPECT_EQ(scene.HostOnly("StopAmbient").size(), 1u);
    EXPECT_TRUE(scene.HostOnly("GoToMainMenu").empty());
}

// ---- Damaged input and removal ----

TEST_F(MotionCatcherTest, UnknownGestureKindIsTakenAsAPlainClick) {
    // Capturing starts before the catcher is built, so an error logged during its construction is
    // caught.
    testsupport::LogCapture log;
    MotionCatcher* c = Place(L"", &events, "door", 7, 0.0f, false);
    // The unknown kind is replaced, not just ignored: later code sees an ordinary click catcher
    // with one point and no arrow, and the press below fires it as usual.
    EXPECT_EQ(c->GetGestureKind(), MotionCatcher::kGestureClick);
    EXPECT_EQ(c->GetPointCount(), 1);
    EXPECT_EQ(c->GetArrow(), nullptr);
    EXPECT_TRUE(
        log.contains("Tide::MotionCatcher : ERROR : Catcher \"door\" has the unknown gesture kind 7; it "
                     "takes plain clicks."));
    scene.Click(500, 400);
    EXPECT_EQ(events.Only("Click").size(), 1u);
}

} // namespace
