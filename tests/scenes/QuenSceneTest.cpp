/*
 * Exercises the scene through a recording scene and probe objects that write their hook calls into
 * a shared log. Adding, removing and deleting are queued by the scene and take effect at
 * FlushPendingObjects, so a test makes its requests, flushes, and then compares lists, layers, log
 * entries and message boxes with the expected ones. Later groups cover draw order, conversion
 * between scene and screen points, the cursor sprite and construction. World objects left in a
 * scene are deleted by its destructor but GUI objects are not, so tests that place GUI objects
 * have to dispose of them themselves.
 */
#include <gtest/gtest.h>

#include "app/TideAppBase.h"
#include "framework/AnimSprite.h"
#include "framework/ResourceManager.h"
#include "framework/Sprite.h"
#include "scenes/QuenScene.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/RecordingScene.h"
#include "tests/support/SceneMouseLog.h"
#include "tests/support/SceneProbe.h"
#include "tests/support/SpriteResources.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using testsupport::RecordingMessageBoxSink;
using testsupport::RecordingScene;
using testsupport::SceneMouseLog;
using testsupport::SceneProbe;
using Tide::BaseGameObj;
using Tide::QuenScene;

namespace {

// Keeps the container's own order, which is what the order tests compare, and makes a failure
// print readable names instead of addresses. It is a template so that the type of the container
// does not matter.
template <class List> std::vector<std::string> Names(const List& list) {
    std::vector<std::string> names;
    for (BaseGameObj* obj : list)
        names.push_back(SceneMouseLog::NameOf(obj));
    return names;
}

// Searches by address without dereferencing the object, so two objects of one name stay distinct.
bool InList(const std::list<BaseGameObj*>& list, BaseGameObj* obj) {
    return std::find(list.begin(), list.end(), obj) != list.end();
}

// The draw calls of one frame, in order.
std::vector<std::string> DrawOrder(RecordingScene& scene, std::vector<std::string>& log) {
    // Entries of earlier steps must go first, or their draw calls would be counted as part of this
    // frame. The caller's log is left with this frame's entries.
    log.clear();
    scene.DrawOnce();
    std::vector<std::string> order;
    // "w5a.Draw" has 8 characters: the last 5 match ".Draw" and the first 3, "w5a", are kept. The
    // size test has to come first, because size() - 5 is unsigned and would wrap around for a
    // shorter entry.
    for (const std::string& entry : log)
        if (entry.size() > 5 && entry.compare(entry.size() - 5, 5, ".Draw") == 0)
            order.push_back(entry.substr(0, entry.size() - 5));
    return order;
}

// An application with a resource manager and nothing else, for the default-font check.
class BareApp : public Tide::TideAppBase {
public:
    // The manager stays the property of the test; the application borrows the pointer.
    explicit BareApp(Tide::ResourceManager* resources) { mResourceManager = resources; }
    // Clears the borrowed pointer before the base destructor runs, so that the base cannot act on
    // a manager owned by the test.
    ~BareApp() override { mResourceManager = nullptr; }
};

// Members are destroyed in reverse order of declaration, so the scene goes before the log and the
// box sink. Keep that order: objects deleted by the scene's destructor may still write to the log.
class QuenSceneTest : public ::testing::Test {
protected:
    // The new object is not in any list of the scene yet. The caller must hand it to the scene or
    // delete it. The height of 20 gives the half height of 10 that the depth sort test reckons
    // with.
    SceneProbe* Probe(const std::string& name, int layer = 0) {
        auto* obj = new SceneProbe(&scene, name, &log);
        obj->Place(layer, 100.0f, 100.0f, 20.0f, 20.0f);
        return obj;
    }
    // Level 0 is the world and 1 to 4 are GUI levels. The flush applies whatever is pending, so
    // requests queued earlier in the test take effect here as well.
    SceneProbe* Placed(const std::string& name, int layer = 0, int level = 0) {
        SceneProbe* obj = Probe(name, layer);
        scene.AddToRender(obj, level);
        scene.FlushPendingObjects();
        return obj;
    }

    RecordingMessageBoxSink boxes;
    std::vector<std::string> log;
    RecordingScene scene{nullptr, &log};
    // Holds plain pointers; destroying the vector deletes none of the objects.
    std::vector<BaseGameObj*> guiOwned;
};

// ---- Queuing and the flush ----

TEST_F(QuenSceneTest, QueuedObjectsArePlacedAtTheFlushInTheOrderOfTheRequests) {
    SceneProbe* a = Probe("a");
    SceneProbe* b = Probe("b");
    EXPECT_TRUE(scene.AddToRender(a, 0));
    EXPECT_TRUE(scene.AddToRender(b, 0));
    // A null object is refused with false and must leave no trace: the log check below expects the
    // entries of a and b and nothing else.
    EXPECT_FALSE(scene.AddToRender(nullptr, 0));
    EXPECT_TRUE(scene.GetWorldObjects().empty());
    EXPECT_TRUE(a->mPendingAdd);
    // The hook runs when the object is queued, not when it is placed.
    EXPECT_EQ(log, (std::vector<std::string>{"a.OnAddedToRender", "b.OnAddedToRender"}));

    scene.FlushPendingObjects();
    EXPECT_EQ(Names(scene.GetWorldObjects()), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Names(scene.GetLayer(0)), (std::vector<std::string>{"a", "b"}));
    // Insertion numbers start at 0 in a fresh scene and follow the order of the requests.
    EXPECT_EQ(a->mInsertionNumber, 0u);
    EXPECT_EQ(b->mInsertionNumber, 1u);
    EXPECT_FALSE(a->mPendingAdd);
    EXPECT_TRUE(a->mPlacedInLayer);
}

TEST_F(QuenSceneTest, RequestsOfOneTickEndAsTheLaterOneSays) {
    // The requests are stored as functions, so that one loop can run every sequence against a
    // fresh object and check the same three things: world list, placed flag and layer.
    struct Case {
        const char* name;
        bool placedBefore;
        std::function<void(QuenScene&, BaseGameObj*)> requests;
        bool placedAfter;
    };
    const std::vector<Case> cases = {
        {"added then removed", false,
         [](QuenScene& s, BaseGameObj* o) {
             s.AddToRender(o, 0);
             s.RemoveFromRender(o);
         },
         false},
        {"removed then added", true,
         [](QuenScene& s, BaseGameObj* o) {
             s.RemoveFromRender(o);
             s.AddToRender(o, 0);
         },
         true},
        {"placed, removed", true, [](QuenScene& s, BaseGameObj* o) { s.RemoveFromRender(o); }, false},
        {"placed, added again", true, [](QuenScene& s, BaseGameObj* o) { s.AddToRender(o, 0); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneProbe* obj = Probe(c.name);
        // Placing in a flush of its own leaves the case's requests as the ones that the second
        // flush has to settle.
        if (c.placedBefore) {
            scene.AddToRender(obj, 0);
            scene.FlushPendingObjects();
        }
        c.requests(scene, obj);
        scene.FlushPendingObjects();
        EXPECT_EQ(InList(scene.GetWorldObjects(), obj), c.placedAfter);
        EXPECT_EQ(obj->mPlacedInLayer, c.placedAfter);
        const auto& layer = scene.GetLayer(0);
        // Counting catches a duplicate that a membership test would miss: for "placed, added
        // again" a second entry in layer 0 would give 2.
        EXPECT_EQ(std::count(layer.begin(), layer.end(), obj), c.placedAfter ? 1 : 0);
        // RemoveFromRender takes the object out of the scene without deleting it, so the test has
        // to. Objects that stay placed are left to the scene's destructor.
        if (!c.placedAfter) delete obj;
    }
}

TEST_F(QuenSceneTest, MouseEnableAndDisableOfOneTickEndAsTheLaterOneSays) {
    SceneMouseLog listener(&log);
    SceneProbe* obj = Placed("m");
    obj->SetMouseListener(&listener);
    // Lets the change caused by the new listener settle, so that the first case begins with the
    // object in the mouse list.
    scene.FlushPendingObjects();
    ASSERT_TRUE(InList(scene.GetMouseList(), obj));

    struct Case {
        const char* name;
        std::vector<bool> requests; // true enable, false disable
        bool inMouseList;
    };
    // One object goes through all the cases, so each case starts where the one before ended.
    // "enable then disable" leaves it out of the list, which means "disable then enable" really
    // has to bring it back.
    for (const Case& c : std::vector<Case>{{"enable then disable", {true, false}, false},
                                           {"disable then enable", {false, true}, true},
                                           {"disable, enable, disable", {false, true, false}, false},
                                           {"enable twice", {true, true}, true}}) {
        SCOPED_TRACE(c.name);
        for (bool enable : c.requests) {
            if (enable)
                scene.EnableObjectMouse(obj);
            else
                scene.DisableObjectMouse(obj);
        }
        scene.FlushPendingObjects();
        EXPECT_EQ(InList(scene.GetMouseList(), obj), c.inMouseList);
        const auto& list = scene.GetMouseList();
        // At most 1 instead of exactly 1, because two of the four cases end with the object out of
        // the list. For "enable twice" this is the check against a second entry.
        EXPECT_LE(std::count(list.begin(), list.end(), obj), 1);
    }
}

TEST_F(QuenSceneTest, AnObjectAddedAndDeletedInOneTickIsGoneAfterTheFlush) {
    bool deleted = false;
    // The probe reports its destruction through the pointer to the flag, so the test can learn of
    // it without touching the deleted object.
    auto* obj = new SceneProbe(&scene, "gone", &log, &deleted);
    scene.AddToRender(obj, 0);
    scene.DeleteObject(obj);
    // Even an object that was still waiting to be placed is kept alive until the flush.
    EXPECT_FALSE(deleted);
    scene.FlushPendingObjects();
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(scene.GetWorldObjects().empty());
    EXPECT_TRUE(scene.GetLayer(0).empty());
    EXPECT_NE(std::find(log.begin(), log.end(), "Scene.OnObjectDeleted gone"), log.end());
}

TEST_F(QuenSceneTest, AnObjectHandedOverTwiceForDeletionIsDeletedOnce) {
    SceneProbe* obj = Placed("twice");
    scene.DeleteObject(obj);
    scene.DeleteObject(obj);
    scene.FlushPendingObjects();
    // Both counts must be exactly 1: a 2 would mean that the repeated request was carried out
    // again, a 0 that the step was left out.
    EXPECT_EQ(std::count(log.begin(), log.end(), "twice.deleted"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "twice.OnRemovedFromScene"), 1);
}

TEST_F(QuenSceneTest, ADeletedObjectLeavesTheKeyListenersAndThePausableObjects) {
    SceneProbe* obj = Placed("keys");
    obj->mKeyListener = true;
    scene.AddKeyListener(obj);
    // Registering again must not add a second entry, which the size of 1 below confirms.
    scene.AddKeyListener(obj);
    EXPECT_EQ(scene.GetKeyListeners().size(), 1u);
    scene.RegisterPausable(obj);
    scene.DeleteObject(obj);
    // The key listeners are left at once, before the flush that deletes the object.
    EXPECT_TRUE(scene.GetKeyListeners().empty());
    scene.FlushPendingObjects();
    // The deletion has written entries of its own. With those gone, an empty log at the end proves
    // that pause, resume and the key press reached nobody.
    log.clear();
    // Neither reaches the deleted object any more.
    scene.AppPaused();
    scene.AppResumed();
    scene.KeyDown(65);
    EXPECT_TRUE(log.empty());
}

TEST_F(QuenSceneTest, PausableObjectsFollowTheApplicationsPauseAndResume) {
    SceneProbe* a = Placed("a");
    SceneProbe* b = Placed("b");
    scene.RegisterPausable(a);
    scene.RegisterPausable(b);
    // Taking a out again gives the test both outcomes: a must stay silent while b gets its Pause
    // and Resume.
    scene.RemovePausableObject(a);
    log.clear();
    scene.AppPaused();
    scene.AppResumed();
    EXPECT_EQ(log, (std::vector<std::string>{"b.Pause", "b.Resume"}));
}

TEST_F(QuenSceneTest, AWorldObjectOnALayerOutsideTheRangeIsPlacedOnLayerZero) {
    // Layers run from 0 to 31, so 40 is out of range. Adding replaces such a layer with 0 and
    // stores that in the object, whereas SetObjectLayer refuses it with a message box.
    SceneProbe* obj = Probe("high", 40);
    scene.AddToRender(obj, 0);
    scene.FlushPendingObjects();
    EXPECT_EQ(obj->GetLayer(), 0);
    EXPECT_EQ(Names(scene.GetLayer(0)), (std::vector<std::string>{"high"}));
}

TEST_F(QuenSceneTest, ALevelOutsideZeroToFourIsReportedAndTheObjectGoesToTheWorld) {
    SceneProbe* obj = Probe("bad");
    // The call still returns true: the wrong level is reported in a box, and the object is then
    // treated as if level 0 had been asked for.
    EXPECT_TRUE(scene.AddToRender(obj, 7));
    scene.FlushPendingObjects();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Error");
    EXPECT_EQ(boxes.boxes[0].text, "QuenScene::AddToRender --> левый Гуи Слой");
    EXPECT_EQ(obj->mRenderGroup, 0);
    EXPECT_TRUE(InList(scene.GetWorldObjects(), obj));
}

TEST_F(QuenSceneTest, SetObjectLayerMovesAPlacedWorldObjectAndRefusesTheRest) {
    SceneProbe* a = Placed("a", 3);
    SceneProbe* b = Placed("b", 7);
    SceneProbe* gui = Placed("gui", 0, 2);
    guiOwned.push_back(gui);
    // This probe is not handed to the scene at all, so the test deletes it at the end.
    SceneProbe* loose = Probe("loose", 3);

    struct Case {
        const char* name;
        BaseGameObj* obj;
        int layer;
        bool result;
        const char* box;
    };
    // The order of the rows matters. The refusals must leave a on layer 3, since the last row
    // moves it from there to layer 7, behind b.
    const std::vector<Case> cases = {
        {"not placed", loose, 5, false, nullptr},
        {"same layer", a, 3, true, nullptr},
        {"GUI object", gui, 5, false, "QuenScene::SetObjectLayer: Нельзя менять слой у гуи Объекта"},
        {"layer 32", a, 32, false, "QuenScene::SetObjectLayer: Заоблачный слой"},
        {"layer -1", a, -1, false, "QuenScene::SetObjectLayer: Заоблачный слой"},
        {"to layer 7", a, 7, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the box of the previous case, so that the count of 1 belongs to this one.
        boxes.boxes.clear();
        EXPECT_EQ(scene.SetObjectLayer(c.obj, c.layer), c.result);
        if (c.box == nullptr) {
            EXPECT_TRUE(boxes.boxes.empty());
        } else {
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].caption, "Error");
            EXPECT_EQ(boxes.boxes[0].text, c.box);
        }
    }
    // The move appends to the new layer; the caller stores the layer.
    EXPECT_EQ(Names(scene.GetLayer(7)), (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(scene.GetLayer(3).empty());
    // Through the object, the layer is stored and the hook called.
    b->SetLayer(1);
    EXPECT_EQ(b->GetLayer(), 1);
    EXPECT_EQ(Names(scene.GetLayer(1)), (std::vector<std::string>{"b"}));
    // An object missing from its own layer.
    a->StoreLayer(9);
    boxes.boxes.clear();
    // The object now claims layer 9 while the scene holds it on layer 7. The search in layer 9
    // finds nothing, so the call reports that and returns false.
    EXPECT_FALSE(scene.SetObjectLayer(a, 4));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "QuenScene::SetObjectLayer: Объекта нет в своем слое");
    // Makes the stored layer agree with the layer that really holds the object, so that the scene
    // can find it there when it is taken out or deleted.
    a->StoreLayer(7);
    delete loose;
    // A GUI object is not deleted with the scene. It has to be taken out and the flush run before
    // the delete, or the scene would keep a dangling pointer.
    scene.RemoveFromRender(gui);
    scene.FlushPendingObjects();
    delete gui;
}

TEST_F(QuenSceneTest, RelativePlacementPutsTheObjectJustBeforeOrAfterItsReference) {
    SceneProbe* a = Placed("a", 4);
    SceneProbe* b = Placed("b", 4);
    SceneProbe* before = Probe("before", 0);
    SceneProbe* after = Probe("after", 0);
    // The last argument picks the side: false puts the object just before its reference, true just
    // after. From a, b the two requests make a, after, before, b.
    EXPECT_TRUE(scene.AddToRenderRelative(before, b, false));
    EXPECT_TRUE(scene.AddToRenderRelative(after, a, true));
    scene.FlushPendingObjects();
    // The object takes over the layer of its reference; the probe itself was made with layer 0.
    EXPECT_EQ(before->GetLayer(), 4);
    EXPECT_EQ(Names(scene.GetLayer(4)), (std::vector<std::string>{"a", "after", "before", "b"}));
    // The world list, which sets the update order, gets the same relative places instead of having
    // the new objects appended.
    EXPECT_EQ(Names(scene.GetWorldObjects()), (std::vector<std::string>{"a", "after", "before", "b"}));

    SceneProbe* g1 = Placed("g1", 0, 2);
    SceneProbe* g2 = Probe("g2");
    EXPECT_TRUE(scene.AddToRenderRelative(g2, g1, false));
    scene.FlushPendingObjects();
    // With a GUI reference it is the level that is taken over, here level 2 from g1.
    EXPECT_EQ(g2->mRenderGroup, 2);
    EXPECT_EQ(Names(scene.GetGuiLevelObjects(2)), (std::vector<std::string>{"g2", "g1"}));
    scene.DeleteObject(g1);
    scene.DeleteObject(g2);
    scene.FlushPendingObjects();
}

TEST_F(QuenSceneTest, BringToFrontChangesUpdateOrderOnlyForWorldObjectsAndDrawOrderForGuiObjects) {
    Placed("a", 2);
    SceneProbe* b = Placed("b", 2);
    Placed("c", 2);
    EXPECT_TRUE(scene.BringToFront(b));
    EXPECT_EQ(Names(scene.GetWorldObjects()), (std::vector<std::string>{"a", "c", "b"}));
    // The layer decides the drawing and is not touched, so b is now updated last but still drawn
    // between a and c.
    EXPECT_EQ(Names(scene.GetLayer(2)), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(DrawOrder(scene, log), (std::vector<std::string>{"a", "b", "c"}));

    SceneProbe* g1 = Placed("g1", 0, 1);
    Placed("g2", 0, 1);
    scene.SetGuiLevel(1);
    EXPECT_TRUE(scene.BringToFront(g1));
    EXPECT_EQ(Names(scene.GetGuiLevelObjects(1)), (std::vector<std::string>{"g2", "g1"}));

    SceneProbe* p1 = Probe("p1");
    SceneProbe* p2 = Probe("p2");
    scene.AddToRender(p1, 0);
    scene.AddToRender(p2, 0);
    // Both objects are still waiting for the flush, so this covers bringing a pending object to
    // the front.
    EXPECT_TRUE(scene.BringToFront(p1));
    scene.FlushPendingObjects();
    // p1 was requested first and would have the smaller number. After the call p2 has some number
    // n and p1 has n + 1.
    EXPECT_EQ(p2->mInsertionNumber + 1, p1->mInsertionNumber);

    // An object unknown to the scene and a null pointer are both refused with false.
    SceneProbe* stray = Probe("stray");
    EXPECT_FALSE(scene.BringToFront(stray));
    EXPECT_FALSE(scene.BringToFront(static_cast<BaseGameObj*>(nullptr)));
    delete stray;
    // The loop runs over a copy of the level's list, so it does not depend on that list staying
    // unchanged while its objects are handed over for deletion.
    for (BaseGameObj* obj :
         std::vector<BaseGameObj*>(scene.GetGuiLevelObjects(1).begin(), scene.GetGuiLevelObjects(1).end()))
        scene.DeleteObject(obj);
    scene.FlushPendingObjects();
}

TEST_F(QuenSceneTest, TheDestructorDeletesWorldObjectsButNotGuiObjects) {
    // The flags are declared outside the block because the probes write to them while the scene is
    // being destroyed.
    bool worldDeleted = false, guiDeleted = false, pendingDeleted = false;
    {
        RecordingScene local(nullptr);
        auto* world = new SceneProbe(&local, "w", nullptr, &worldDeleted);
        auto* gui = new SceneProbe(&local, "g", nullptr, &guiDeleted);
        auto* pending = new SceneProbe(&local, "p", nullptr, &pendingDeleted);
        local.AddToRender(world, 0);
        local.AddToRender(gui, 3);
        local.AddToRender(pending, 0);
        local.FlushPendingObjects();
        // No flush follows, so this request is still open when the scope ends and the destructor
        // has to deal with it.
        local.DeleteObject(pending);
        // Keeps the pointer beyond the block, since the object outlives its scene and the test
        // must delete it.
        guiOwned.push_back(gui);
    }
    EXPECT_TRUE(worldDeleted);
    EXPECT_TRUE(pendingDeleted);
    EXPECT_FALSE(guiDeleted);
    delete guiOwned.back();
    guiOwned.pop_back();
}

TEST_F(QuenSceneTest, InitOnAddCallsTheHookThenPlacesWhatTheHookQueued) {
    // The override calls the base hook before queuing its probe, which makes "Scene.OnSceneAdded"
    // the first entry in the log.
    struct AddingScene : RecordingScene {
        using RecordingScene::RecordingScene;
        void OnSceneAdded() override {
            RecordingScene::OnSceneAdded();
            AddToRender(new SceneProbe(this, "early"), 0);
        }
    } local(nullptr, &log);
    local.InitOnAdd();
    EXPECT_EQ(log.front(), "Scene.OnSceneAdded");
    // There is no flush in this test; the probe can be in the world because InitOnAdd places it
    // after the hook.
    EXPECT_EQ(Names(local.GetWorldObjects()), (std::vector<std::string>{"early"}));
}

// ---- Drawing ----

TEST_F(QuenSceneTest, DrawsLayersFromThirtyOneDownThenTheHudLevelThenGuiLevelsUpToTheCurrentOne) {
    // The objects are placed in another order than they are drawn: w0 comes first here and is
    // drawn last of the world. The result therefore cannot be a mere copy of the placement order.
    Placed("w0", 0);
    Placed("w31", 31);
    Placed("w5a", 5);
    Placed("w5b", 5);
    SceneProbe* hud = Placed("hud", 0, 4);
    SceneProbe* g1 = Placed("g1", 0, 1);
    SceneProbe* g2 = Placed("g2", 0, 2);
    SceneProbe* g3 = Placed("g3", 0, 3);

    struct Case {
        int level;
        std::vector<std::string> order;
    };
    // Level 4 holds the HUD, drawn right after the world whatever the current level is. The other
    // GUI levels follow from 1 up to the current one. With level 4 current the HUD must not come a
    // second time, so that row equals the one for level 3.
    const std::vector<Case> cases = {
        {0, {"w31", "w5a", "w5b", "w0", "hud"}},
        {2, {"w31", "w5a", "w5b", "w0", "hud", "g1", "g2"}},
        {3, {"w31", "w5a", "w5b", "w0", "hud", "g1", "g2", "g3"}},
        {4, {"w31", "w5a", "w5b", "w0", "hud", "g1", "g2", "g3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        scene.SetGuiLevel(c.level);
        EXPECT_EQ(DrawOrder(scene, log), c.order);
    }
    // Hiding the world leaves out world objects that do not ignore it.
    scene.SetGuiLevel(0);
    scene.hideWorld = true;
    // The front of layer 5 is w5a. It alone of the four world objects gets the mark, so w31, w5b
    // and w0 disappear, while the HUD is not affected by hideWorld.
    scene.GetLayer(5).front()->mDrawnWhileWorldHidden = true;
    EXPECT_EQ(DrawOrder(scene, log), (std::vector<std::string>{"w5a", "hud"}));
    scene.hideWorld = false;
    // Nothing is drawn while closing.
    scene.m_closing = true;
    EXPECT_TRUE(DrawOrder(scene, log).empty());
    scene.m_closing = false;
    // These four are GUI objects, which the scene's destructor would leave undeleted.
    for (BaseGameObj* obj : {static_cast<BaseGameObj*>(hud), static_cast<BaseGameObj*>(g1),
                             static_cast<BaseGameObj*>(g2), static_cast<BaseGameObj*>(g3)})
        scene.DeleteObject(obj);
    scene.FlushPendingObjects();
}

TEST_F(QuenSceneTest, GuiObjectsAboveTheCurrentLevelAreNeitherDrawnNorUpdated) {
    SceneProbe* g3 = Placed("g3", 0, 3);
    scene.SetGuiLevel(2);
    scene.Tick(5);
    EXPECT_EQ(g3->updates, 0);
    EXPECT_TRUE(DrawOrder(scene, log).empty());
    scene.SetGuiLevel(3);
    scene.Tick(1);
    // Exactly 1: the ticks during which the object was above the current level are not made up for
    // later.
    EXPECT_EQ(g3->updates, 1);
    EXPECT_EQ(DrawOrder(scene, log), (std::vector<std::string>{"g3"}));
    scene.DeleteObject(g3);
    scene.FlushPendingObjects();
}

TEST_F(QuenSceneTest, DepthSortDrawsHigherObjectsFirstAndBreaksATieForGood) {
    // The draw order comes from the positions set below, not from placement: low is placed first,
    // yet high, with the smaller y of 100, is drawn before it.
    scene.SetLayerSortMode(6, QuenScene::kSortDepth);
    SceneProbe* low = Placed("low", 6);
    SceneProbe* high = Placed("high", 6);
    SceneProbe* deep = Placed("deep", 6);
    low->SetPosition(10.0f, 300.0f);
    high->SetPosition(10.0f, 100.0f);
    // y 250 + half height 10 x depth factor 10 = 350: below "low".
    deep->SetPosition(10.0f, 250.0f);
    // By y alone deep would come before low, since 250 is less than 300. Its depth factor is what
    // moves it to the end.
    deep->mDepthFactor = 10.0f;
    EXPECT_EQ(DrawOrder(scene, log), (std::vector<std::string>{"high", "low", "deep"}));

    SceneProbe* twinA = Placed("twinA", 8);
    SceneProbe* twinB = Placed("twinB", 8);
    twinA->SetPosition(0.0f, 200.0f);
    twinB->SetPosition(0.0f, 200.0f);
    // Here the mode is set after the objects were placed, and layer 6 had it set before; the order
    // at drawing must obey it both ways.
    scene.SetLayerSortMode(8, QuenScene::kSortDepth);
    scene.DrawOnce();
    // Both started at 200, so the differences show how far each was raised. Floats near 200 lie
    // about 0.000015 apart, which is why the sum is compared with a tolerance of 0.00005.
    const float raisedA = twinA->GetY() - 200.0f, raisedB = twinB->GetY() - 200.0f;
    // Exactly one of the pair was raised by 0.0005.
    EXPECT_NEAR(raisedA + raisedB, 0.0005f, 5e-5f);
    // The sum alone would also pass if both had been raised by half, so one of the differences
    // must be exactly 0.
    EXPECT_TRUE(raisedA == 0.0f || raisedB == 0.0f);
    const std::vector<std::string> first = Names(scene.GetLayer(8));
    scene.DrawOnce();
    EXPECT_EQ(Names(scene.GetLayer(8)), first);
    // After the first draw the two heights differ, so there is no tie left to break. The total
    // stays at 0.0005; a second raise would give 0.001.
    EXPECT_NEAR(twinA->GetY() + twinB->GetY() - 400.0f, 0.0005f, 5e-5f);
}

TEST_F(QuenSceneTest, OrderKeySortDrawsTheLargerKeyFirstAndEqualKeysInPlacementOrder) {
    scene.SetLayerSortMode(2, QuenScene::kSortOrderKey);
    SceneProbe* a = Placed("a", 2);
    SceneProbe* b = Placed("b", 2);
    SceneProbe* c = Placed("c", 2);
    // With the keys 1, 5 and 1, b goes to the front, and a and c tie and keep the order in which
    // they were placed.
    a->mOrderKey = 1;
    b->mOrderKey = 5;
    c->mOrderKey = 1;
    EXPECT_EQ(DrawOrder(scene, log), (std::vector<std::string>{"b", "a", "c"}));
    // Mode 0 keeps whatever order the array has.
    scene.SetLayerSortMode(2, QuenScene::kSortNone);
    // Under the key sort -3 would send b to the end. With sorting off it stays in front, which
    // also shows that the earlier sort reordered the layer itself.
    b->mOrderKey = -3;
    EXPECT_EQ(DrawOrder(scene, log), (std::vector<std::string>{"b", "a", "c"}));
}

// ---- Views ----

TEST_F(QuenSceneTest, SceneAndScreenPointsRoundTripForNarrowAndWideViews) {
    struct Case {
        const char* name;
        int widgetW, widgetH;
        float viewW, viewH;
        float centreX, centreY;
        float sceneX, screenAtSceneX; // where scene x lands on the screen
    };
    // The expected x is half the widget width plus (scene x - centre x) times widget width / view
    // width. In the second row the scale is 1024 / 1280 = 0.8, so scene x 0 lands at 512 - 512 *
    // 0.8 = 102.4, which is 128 * 0.8.
    const std::vector<Case> cases = {
        {"design view", 1024, 768, 1024, 768, 512, 384, 0, 0},
        {"wide view centred on the design area", 1024, 768, 1280, 768, 512, 384, 0, 128 * 0.8f},
        {"wide view centred on itself", 1024, 768, 1280, 768, 640, 384, 0, 0},
        {"wide window, wide view", 1920, 1080, 1280, 768, 640, 384, 640, 960},
        {"small window", 800, 600, 1024, 768, 512, 384, 1024, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingScene local(nullptr);
        local.SetSize(c.widgetW, c.widgetH);
        local.SetViewSize(c.viewW, c.viewH);
        // The GUI view gets the same size and centre, so the round trip below can run with both
        // values of the gui flag.
        local.SetGuiViewSize(c.viewW, c.viewH);
        local.SetCameraCentre(c.centreX, c.centreY);
        local.SetGuiCameraCentre(c.centreX, c.centreY);
        EXPECT_NEAR(local.SceneToScreen(c.sceneX, 0.0f, false).x, c.screenAtSceneX, 1e-3f);
        for (bool gui : {false, true}) {
            // The last point has a negative x and a y beyond the view height. It must come back
            // unchanged, so neither conversion may clamp to the view.
            for (Tide::FPoint p : {Tide::FPoint{0, 0}, Tide::FPoint{512, 384}, Tide::FPoint{1279, 767},
                                   Tide::FPoint{-40.5f, 900.25f}}) {
                const Tide::FPoint s = local.SceneToScreen(p.x, p.y, gui);
                const Tide::FPoint back = local.ScreenToScene(gui, s.x, s.y);
                EXPECT_NEAR(back.x, p.x, 1e-3f);
                EXPECT_NEAR(back.y, p.y, 1e-3f);
            }
        }
        // The camera centre shows at the middle of the widget.
        const Tide::FPoint mid = local.SceneToScreen(c.centreX, c.centreY, false);
        EXPECT_NEAR(mid.x, c.widgetW / 2.0f, 1e-3f);
        EXPECT_NEAR(mid.y, c.widgetH / 2.0f, 1e-3f);
    }
}

TEST_F(QuenSceneTest, ViewSizesHaveAFloorAndTellTheObjects) {
    Placed("w");
    SceneProbe* g = Placed("g", 0, 2);
    log.clear();
    // Both sides lie below the floor of 4 by 3 and are raised to it.
    scene.SetViewSize(2.0f, 1.0f);
    EXPECT_EQ(scene.GetViewSize().x, 4.0f);
    EXPECT_EQ(scene.GetViewSize().y, 3.0f);
    // The GUI object is told before the world object, although w was placed first.
    EXPECT_EQ(log, (std::vector<std::string>{"g.OnScreenResized", "w.OnScreenResized"}));
    scene.SetGuiViewSize(4.0f, 3.0f);
    EXPECT_EQ(scene.GetGuiViewSize().x, 4.0f);
    // Brings the GUI view back from 4 by 3, so that a widget 2048 wide gives the scale 2048 / 1024
    // = 2.
    scene.SetGuiViewSize(1024.0f, 768.0f);
    log.clear();
    scene.SetSize(2048, 1536);
    EXPECT_FLOAT_EQ(scene.guiView.scaleX, 2.0f);
    EXPECT_EQ(scene.mWidth, 2048);
    // One entry for each of the two objects, so a resize of the widget is announced to them once.
    EXPECT_EQ(log.size(), 2u);
    scene.DeleteObject(g);
    scene.FlushPendingObjects();
}

// ---- Cursor and construction ----

TEST(QuenSceneCursorTest, TheCursorSpriteIsMadeAtTheFirstTickAndShowsImagesOrAnimations) {
    testsupport::SpriteResources res;
    ASSERT_TRUE(res.parsed);
    res.manager.SetCurrentGroup(L"sprites");
    // Gives the image half of the test an id that can be resolved, backed by the same picture file
    // as the grid.
    res.manager.AddImageResInfoToCurrentResGroup(L"IMAGE_CURSOR_NONE", res.wide("grid.png"));
    RecordingScene scene(nullptr);
    scene.SetCursorName(L"spin", 10.0f, 12.0f, 1.0f, 1.0f);
    // There is no sprite yet, so the scene has to remember the name until the first tick.
    EXPECT_EQ(scene.GetCursorSprite(), nullptr);
    scene.Tick();
    Tide::AnimSprite* cursor = scene.GetCursorSprite();
    ASSERT_NE(cursor, nullptr);
    // The name set before the sprite existed is applied with the standard offset.
    EXPECT_EQ(cursor->GetAnimationId(), L"spin");
    EXPECT_TRUE(cursor->IsLooped());
    // The 10, 12 and the size of 1 by 1 passed with the name are not what the cursor ends up with:
    // the offset is 28, 29 and the width 64.
    EXPECT_EQ(scene.GetCursorOffset().x, 28.0f);
    EXPECT_EQ(scene.GetCursorOffset().y, 29.0f);
    EXPECT_EQ(cursor->GetWidth(), 64.0f);

    // The sprite exists now, so the change shows without another tick, and this time the offset
    // passed in counts: y becomes 18 instead of 29.
    scene.SetCursor(L"IMAGE_CURSOR_NONE", 28.0f, 18.0f, 64.0f, 64.0f);
    EXPECT_EQ(cursor->GetImageId(), L"IMAGE_CURSOR_NONE");
    // The same sprite switches from animation to image, so the animation id has to be emptied.
    EXPECT_TRUE(cursor->GetAnimationId().empty());
    EXPECT_EQ(scene.GetCursorOffset().y, 18.0f);
    EXPECT_TRUE(res.boxes.boxes.empty());
}

TEST(QuenSceneConstructionTest, AMissingDefaultFontIsReportedAndStopsTheApplication) {
    testsupport::SpriteResources res;
    {
        // Declared before the scene, so that the application is destroyed after it.
        BareApp app(&res.manager);
        RecordingScene scene(&app);
        ASSERT_EQ(res.boxes.boxes.size(), 1u);
        EXPECT_EQ(res.boxes.boxes[0].caption, "Error");
        EXPECT_EQ(res.boxes.boxes[0].text, "<FONT_DEFAULT> not loaded");
        EXPECT_TRUE(app.IsQuitting());
        // Construction still completes.
        EXPECT_EQ(scene.mWidth, app.GetWidth());
        EXPECT_EQ(scene.GetDefaultFont(), nullptr);
    }
    // Drops the report of the first half, so that the empty check further down speaks for the
    // second scene alone.
    res.boxes.boxes.clear();
    res.manager.SetCurrentGroup(L"sprites");
    {
        // The first application's end let go of the caches.
        Tide::AppServices::SetImageCache(&res.images);
        Tide::AppServices::SetFontCache(&res.fonts);
        BareApp app(&res.manager);
        // Checked before the new id is added, so that a later failure points at FONT_DEFAULT and
        // not at the font behind it.
        ASSERT_TRUE(res.manager.GetFontRes(L"mainfont") != nullptr);
        // The default font under its own id.
        res.dir.write("resources2.xml",
                      "<?xml version=\"1.0\"?>\n<ResourceManifest>\n  <Resources id=\"fonts\">\n"
                      "    <SetDefaults path=\"" +
                          res.dir.path() +
                          "\"/>\n    <Font id=\"FONT_DEFAULT\" path=\"mainfont.xml\"/>\n"
                          "  </Resources>\n</ResourceManifest>\n");
        // The second manifest must be parsed before the scene is made, because the scene looks for
        // its default font during construction.
        ASSERT_TRUE(res.manager.ParseResourcesFile(res.wide("resources2.xml")));
        RecordingScene scene(&app);
        EXPECT_TRUE(res.boxes.boxes.empty());
        EXPECT_FALSE(app.IsQuitting());
        EXPECT_NE(scene.GetDefaultFont(), nullptr);
        EXPECT_EQ(scene.defaultFont, scene.GetDefaultFont());
    }
}

TEST(QuenSceneConstructionTest, BuildersMakeLoopedAnimationsAndSpriteCelsQueuedInTheWorld) {
    testsupport::SpriteResources res;
    RecordingScene scene(nullptr);
    // The values are the id, x, y, width, height and layer; the sprite builder takes a cel number
    // after the id. The objects are queued by the builder itself, and the returned pointers stay
    // with the scene, which deletes its world objects.
    Tide::AnimSprite* anim = scene.CreateAnimObject({L"spin", 50.0f, 60.0f, 32.0f, 16.0f, 3});
    Tide::Sprite* sprite = scene.CreateSpriteObject({L"grid", 2, 70.0f, 80.0f, 8.0f, 4.0f, 5});
    EXPECT_TRUE(scene.GetWorldObjects().empty());
    scene.FlushPendingObjects();
    EXPECT_EQ(scene.GetLayer(3).size(), 1u);
    EXPECT_EQ(scene.GetLayer(5).size(), 1u);
    EXPECT_EQ(anim->GetAnimationId(), L"spin");
    EXPECT_TRUE(anim->IsAnimating());
    EXPECT_EQ(anim->GetX(), 50.0f);
    EXPECT_EQ(anim->GetHeight(), 16.0f);
    EXPECT_EQ(sprite->GetImageId(), L"grid");
    EXPECT_EQ(sprite->GetCel(), 2);
    EXPECT_EQ(sprite->GetLayer(), 5);
    EXPECT_TRUE(res.boxes.boxes.empty());
}

} // namespace
