/*
 * Sends pointer, button, wheel and key events to a scene and compares what the listeners received
 * with an ordered list of strings. Obj places and draws an object before it is used, because hit
 * tests work on the rectangle of the last drawing. Mouse listeners append to one log and Take
 * empties it, so each expectation covers just the events since the previous Take. The order inside
 * a list matters as much as its contents: it shows which object was served first and when hover
 * changed.
 */
#include <gtest/gtest.h>

#include "scenes/QuenScene.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/RecordingScene.h"
#include "tests/support/SceneMouseLog.h"
#include "tests/support/SceneProbe.h"

#include <string>
#include <vector>

using testsupport::RecordingScene;
using testsupport::SceneMouseLog;
using testsupport::SceneProbe;
using Tide::BaseGameObj;
using Tide::QuenScene;
using Strings = std::vector<std::string>;

namespace {

// A 1024 x 768 scene showing the design area one to one: screen pixels are scene points.
class QuenSceneInputTest : public ::testing::Test {
protected:
    // A mouse-taking object of `w` x `h` centred at (x, y), placed and drawn once.
    SceneProbe* Obj(const std::string& name, int layer, float x, float y, float w, float h, int level = 0) {
        // The probe gets no log of its own, so the shared log holds mouse events only.
        auto* obj = new SceneProbe(&scene, name);
        obj->Place(layer, x, y, w, h);
        scene.AddToRender(obj, level);
        obj->SetMouseListener(&mouse);
        // The flush puts the object into the scene's lists and the drawing gives it its hit
        // rectangle. The other way round it would not be drawn yet and nothing could hit it.
        scene.FlushPendingObjects();
        scene.DrawOnce();
        if (level != 0) gui.push_back(obj);
        return obj;
    }
    // Two moves, so that one is routed.
    void Move(int x, int y) {
        // Of two moves in a row exactly one is routed, whatever the count was before, so a call to
        // this helper stands for one routed move.
        scene.MouseMove(x, y);
        scene.MouseMove(x, y);
    }
    Strings Take() {
        Strings taken;
        // The swap leaves the log empty for the next expectation.
        taken.swap(log);
        return taken;
    }
    void TearDown() override {
        for (BaseGameObj* obj : gui)
            scene.DeleteObject(obj);
        scene.FlushPendingObjects();
    }

    testsupport::RecordingMessageBoxSink boxes;
    // The log and the listener are declared before the scene, so they are still alive while it is
    // destroyed.
    Strings log;
    SceneMouseLog mouse{&log};
    RecordingScene scene{nullptr};
    std::vector<BaseGameObj*> gui;
};

TEST_F(QuenSceneInputTest, EverySecondMoveIsRoutedAndEveryDrag) {
    Obj("a", 0, 100, 100, 50, 50);
    scene.MouseMove(100, 100);
    EXPECT_TRUE(Take().empty());
    scene.MouseMove(101, 100);
    // The object hears of the move first and is marked as entered afterwards.
    EXPECT_EQ(Take(), (Strings{"a Move 101,100", "a Enter"}));
    scene.MouseMove(102, 100);
    EXPECT_TRUE(Take().empty());
    scene.MouseDrag(103, 100);
    scene.MouseDrag(104, 100);
    EXPECT_EQ(Take(), (Strings{"a Drag 103,100", "a Drag 104,100"}));
    // Drags update the stored pointer too, both in screen pixels and in scene points.
    EXPECT_EQ(scene.GetLastScreenPointerX(), 104);
    EXPECT_EQ(scene.GetLastScenePointer().x, 104.0f);
}

TEST_F(QuenSceneInputTest, ButtonsReachEveryHitObjectTheLastJoinedFirstWithoutChangingHover) {
    Obj("under", 5, 100, 100, 80, 80);
    Obj("over", 2, 110, 110, 80, 80);
    Obj("apart", 2, 500, 500, 20, 20);
    // (105, 105) lies in both large boxes, 60 to 140 and 70 to 150, and far from the third. "over"
    // joined last and is served first.
    scene.OnMouseDown(105, 105, 0, 1);
    scene.OnMouseUp(105, 105, 0, 2);
    scene.OnMouseDown(105, 105, 1, 1);
    EXPECT_EQ(Take(),
              (Strings{"over Down 105,105 b0 c1", "under Down 105,105 b0 c1", "over Up 105,105 b0 c2",
                       "under Up 105,105 b0 c2", "over Down 105,105 b1 c1", "under Down 105,105 b1 c1"}));
    // The pointer has been inside the object for three button events, but hover changes on moves
    // only.
    EXPECT_FALSE(scene.GetMouseList().front()->mHovered);
}

TEST_F(QuenSceneInputTest, ATopBlockerHidesWhatLiesBelowItAndTheHiddenHoveredObjectLeaves) {
    SceneProbe* catcher = Obj("catcher", 10, 200, 200, 100, 100);
    Move(200, 200);
    EXPECT_TRUE(catcher->mHovered);
    Take();

    SceneProbe* blocker = Obj("blocker", 3, 200, 200, 40, 40);
    // Being clickable is what makes an object a blocker. The lower layer number puts it on top: 3
    // lies above the catcher's 10.
    blocker->SetClickable(true);
    // A blocker drawn below the catcher hides nothing.
    SceneProbe* lowBlocker = Obj("lowBlocker", 20, 200, 200, 300, 300);
    lowBlocker->SetClickable(true);
    scene.OnMouseDown(200, 200, 0, 1);
    EXPECT_EQ(Take(), (Strings{"blocker Down 200,200 b0 c1"}));
    Move(201, 200);
    // The hovered object loses its hover although the pointer is still inside its box, because the
    // blocker now hides it. Its Leave comes before the Enter of the new one.
    EXPECT_EQ(Take(), (Strings{"blocker Move 201,200", "catcher Leave", "blocker Enter"}));
    EXPECT_FALSE(catcher->mHovered);
    // Beside the blocker the catcher and the low blocker are both reached again.
    scene.OnMouseDown(240, 240, 0, 1);
    EXPECT_EQ(Take(), (Strings{"lowBlocker Down 240,240 b0 c1", "catcher Down 240,240 b0 c1"}));
}

TEST_F(QuenSceneInputTest, BlockersInOneLayerHideByDrawingOrder) {
    SceneProbe* first = Obj("first", 4, 300, 300, 60, 60);
    SceneProbe* second = Obj("second", 4, 300, 300, 60, 60);
    first->SetClickable(true);
    second->SetClickable(true);
    scene.FlushPendingObjects();
    EXPECT_TRUE(scene.IsDrawnAbove(second, first));
    EXPECT_FALSE(scene.IsDrawnAbove(first, second));
    // Both boxes are identical and in the same layer. The one queued later is drawn on top and so
    // takes the click alone.
    scene.OnMouseDown(300, 300, 0, 1);
    EXPECT_EQ(Take(), (Strings{"second Down 300,300 b0 c1"}));
}

TEST_F(QuenSceneInputTest, TheHudLevelTakesThePointerFromTheWorld) {
    SceneProbe* world = Obj("world", 0, 100, 700, 200, 200);
    Obj("hint", 0, 100, 700, 60, 60, 4);
    Move(180, 700);
    EXPECT_EQ(Take(), (Strings{"world Move 180,700", "world Enter"}));
    // The hint covers x 70 to 130 inside the world object's 0 to 200. At 180 only the world is
    // hit; at 100 both are, and the HUD object takes the pointer.
    Move(100, 700);
    EXPECT_EQ(Take(), (Strings{"world Leave", "hint Move 100,700", "hint Enter"}));
    EXPECT_TRUE(scene.IsHudCapture());
    EXPECT_FALSE(world->mHovered);
    scene.OnMouseDown(100, 700, 0, 1);
    EXPECT_EQ(Take(), (Strings{"hint Down 100,700 b0 c1"}));
    // Leaving the HUD object still counts as the HUD's: the world is tested from the next event on.
    Move(180, 700);
    EXPECT_EQ(Take(), (Strings{"hint Leave"}));
    Move(181, 700);
    EXPECT_EQ(Take(), (Strings{"world Move 181,700", "world Enter"}));
    EXPECT_FALSE(scene.IsHudCapture());
}

TEST_F(QuenSceneInputTest, AGuiLevelAboveZeroIsModal) {
    SceneProbe* world = Obj("world", 0, 400, 400, 300, 300);
    Obj("dialog", 0, 400, 400, 100, 100, 1);
    Obj("menu", 0, 400, 400, 300, 300, 2);
    Move(400, 400);
    EXPECT_TRUE(world->mHovered);
    Take();
    // Raising the level releases the hovered objects of the old one.
    scene.SetGuiLevel(1);
    EXPECT_EQ(Take(), (Strings{"world Leave"}));
    // Hit tests use the rectangle of the last drawing.
    scene.DrawOnce();
    Move(400, 400);
    // The world object and the menu lie under this point as well, but only the current GUI level
    // is served.
    scene.OnMouseDown(400, 400, 0, 1);
    EXPECT_EQ(Take(), (Strings{"dialog Move 400,400", "dialog Enter", "dialog Down 400,400 b0 c1"}));
    scene.SetGuiLevel(2);
    EXPECT_EQ(Take(), (Strings{"dialog Leave"}));
    scene.DrawOnce();
    // At level 2 the dialog of level 1 gets nothing either: the modal level is the current one
    // alone, not all levels up to it.
    scene.OnMouseDown(400, 400, 0, 1);
    EXPECT_EQ(Take(), (Strings{"menu Down 400,400 b0 c1"}));
    // The same level again releases nothing.
    Move(400, 400);
    Take();
    scene.SetGuiLevel(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(QuenSceneInputTest, TheWheelReachesOnlyHoveredHitObjectsWithItsAmount) {
    Obj("hovered", 0, 100, 100, 50, 50);
    Move(100, 100);
    // Placed under the pointer after the last move, so it is hit but not hovered, and the wheel
    // must pass it by.
    Obj("fresh", 1, 100, 100, 50, 50);
    Take();
    scene.MouseWheel(-3);
    EXPECT_EQ(Take(), (Strings{"hovered Wheel -3"}));
    Move(600, 600);
    Take();
    scene.MouseWheel(2);
    EXPECT_TRUE(Take().empty());
}

TEST_F(QuenSceneInputTest, ARemovedObjectStillInTheMouseListGetsNothing) {
    SceneProbe* gone = Obj("gone", 0, 100, 100, 50, 50);
    Obj("stays", 1, 100, 100, 50, 50);
    // The object is only marked as removed: it stays in the mouse list until the next flush, and
    // events routed in between have to skip it.
    gone->Remove();
    EXPECT_FALSE(scene.GetMouseList().empty());
    Move(100, 100);
    scene.OnMouseDown(100, 100, 0, 1);
    EXPECT_EQ(Take(), (Strings{"stays Move 100,100", "stays Enter", "stays Down 100,100 b0 c1"}));
    scene.FlushPendingObjects();
    EXPECT_EQ(scene.GetMouseList().size(), 1u);
}

TEST_F(QuenSceneInputTest, AnObjectWhoseMouseIsSwitchedOffGetsNothingAndItsHoverEnds) {
    SceneProbe* obj = Obj("switch", 0, 100, 100, 50, 50);
    Move(100, 100);
    Take();
    // Ends the hover at once, with no move needed.
    obj->SetMouseEnabled(false);
    EXPECT_EQ(Take(), (Strings{"switch Leave"}));
    scene.OnMouseDown(100, 100, 0, 1);
    Move(100, 100);
    EXPECT_TRUE(Take().empty());
}

TEST_F(QuenSceneInputTest, LeavingTheSceneReleasesHoveredObjects) {
    SceneProbe* obj = Obj("a", 0, 100, 100, 50, 50);
    scene.MouseEnter();
    EXPECT_TRUE(scene.IsMouseInside());
    Move(100, 100);
    Take();
    // No pointer position comes with this call, so the scene has to release whatever is still
    // hovered.
    scene.MouseLeave();
    EXPECT_FALSE(scene.IsMouseInside());
    EXPECT_EQ(Take(), (Strings{"a Leave"}));
    EXPECT_FALSE(obj->mHovered);
}

TEST_F(QuenSceneInputTest, AnObjectThatSlidesUnderAStillPointerIsEnteredWithinAThirdOfASecond) {
    SceneProbe* obj = Obj("slider", 0, 600, 300, 50, 50);
    scene.MouseEnter();
    Move(300, 300);
    Take();
    // The pointer stays at (300, 300) and no further mouse event is sent. The scene has to notice
    // the object by itself.
    obj->SetPosition(300, 300);
    int ticks = 0;
    // The drawing belongs in the loop because the hit rectangle follows the object only when it is
    // drawn. The limit of 100 ends the loop if the object is never entered.
    while (ticks < 100 && !obj->mHovered) {
        scene.Tick();
        scene.DrawOnce();
        ++ticks;
    }
    // 32 ticks are 0.32 s.
    EXPECT_LE(ticks, 32);
    // The object gets an ordinary Move at the last known pointer position, followed by Enter, as
    // if the mouse had moved.
    EXPECT_EQ(Take(), (Strings{"slider Move 300,300", "slider Enter"}));
}

TEST_F(QuenSceneInputTest, KeysReachEveryKeyListenerWhateverTheGuiLevel) {
    // Unlike the fixture's log, this one is gone before the scene is, and both probes point to it.
    Strings keys;
    auto* a = new SceneProbe(&scene, "a", &keys);
    auto* b = new SceneProbe(&scene, "b", &keys);
    scene.AddToRender(a, 0);
    scene.AddToRender(b, 0);
    scene.FlushPendingObjects();
    scene.AddKeyListener(a);
    scene.AddKeyListener(b);
    scene.SetGuiLevel(3);
    // Drops whatever the probes logged while being placed, so that only key events are compared.
    keys.clear();
    scene.KeyChar('x');
    scene.KeyDown(65);
    scene.KeyUp(65);
    // From here on only "b" is listening, so key 66 appears once in the list.
    scene.RemoveKeyListener(a);
    scene.KeyDown(66);
    EXPECT_EQ(keys, (Strings{"a.KeyChar 120", "b.KeyChar 120", "a.KeyDown 65", "b.KeyDown 65", "a.KeyUp 65",
                             "b.KeyUp 65", "b.KeyDown 66"}));
    // The log goes before the scene does.
    scene.DeleteObject(a);
    scene.DeleteObject(b);
    scene.FlushPendingObjects();
}

TEST_F(QuenSceneInputTest, AClosingSceneRoutesNoMouseEvents) {
    Obj("a", 0, 100, 100, 50, 50);
    // No tick follows, so the object is still in place and would be hit; the flag alone stops the
    // routing.
    scene.m_closing = true;
    Move(100, 100);
    scene.OnMouseDown(100, 100, 0, 1);
    scene.MouseDrag(100, 100);
    scene.MouseWheel(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(QuenSceneInputTest, AListenerThatRoutesAnotherEventInsideItsCallDoesNotDisturbTheFirst) {
    struct Reentrant : SceneMouseLog {
        using SceneMouseLog::SceneMouseLog;
        void OnMouseDown(BaseGameObj* o, float x, float y, int b, int c) override {
            SceneMouseLog::OnMouseDown(o, x, y, b, c);
            // The nested event uses button 2 and the condition lets only button 0 through, so the
            // listener does not call itself without end.
            if (scene != nullptr && b == 0) scene->OnMouseDown(int(x), int(y), 2, 1);
        }
        QuenScene* scene = nullptr;
    } reentrant(&log);
    reentrant.scene = &scene;
    Obj("x", 0, 100, 100, 50, 50);
    SceneProbe* y = Obj("y", 1, 100, 100, 50, 50);
    y->SetMouseListener(&reentrant);
    // "y" joined last and is served first. Its nested event runs through both objects before the
    // call returns, and only then does the first event go on to "x", whose b2 line therefore
    // precedes its b0 line.
    scene.OnMouseDown(100, 100, 0, 1);
    EXPECT_EQ(Take(), (Strings{"y Down 100,100 b0 c1", "y Down 100,100 b2 c1", "x Down 100,100 b2 c1",
                               "x Down 100,100 b0 c1"}));
}

} // namespace
