/*
 * Runs scenes tick by tick and checks what time does to them: timed events, the GUI, game and HUD
 * clocks, pausing, delayed GUI levels and the closing tick. The event tests use a scene that
 * stamps each delivery with its own tick count, so an expectation is a list of (tick, id) pairs.
 * The clock tests share a fixture whose probes count their updates and write to one string log.
 * One tick moves a running clock by 0.01 s, which is the conversion behind the numbers: a delay of
 * 0.3 falls due at tick 30.
 */
#include <gtest/gtest.h>

#include "scenes/QuenScene.h"
#include "tests/support/RecordingGameApp.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/RecordingScene.h"
#include "tests/support/SceneMouseLog.h"
#include "tests/support/SceneProbe.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

using testsupport::RecordingScene;
using testsupport::SceneProbe;
using Tide::BaseGameObj;
using Tide::QuenScene;
using ClockStrings = std::vector<std::string>;

namespace {

// Records each delivered event with the number of the tick that delivered it.
class EventScene : public RecordingScene {
public:
    EventScene() : RecordingScene(nullptr) {}
    void OnEvent(int id) override { delivered.emplace_back(tick, id); }
    void OnNamedEvent(int id, const std::string& name) override {
        // The id and the name are joined without a separator, so event 9 posted without a name is
        // recorded as plain "9".
        named.push_back(std::to_string(id) + name);
    }
    // The counter goes up before Update, so the first tick is number 1 and hooks that run inside
    // Update read the number of the tick they belong to.
    void Run(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            ++tick;
            Update();
        }
    }
    int tick = 0;
    std::vector<std::pair<int, int>> delivered; // (tick, id)
    ClockStrings named;
};

using Delivery = std::vector<std::pair<int, int>>;

TEST(QuenSceneEventsTest, TimedEventsAreDeliveredOneATickFirstPostedFirst) {
    struct Case {
        const char* name;
        std::function<void(EventScene&)> post;
        int ticks;
        Delivery expected;
    };
    const std::vector<Case> cases = {
        {"later delay posted first",
         [](EventScene& s) {
             // 0.5 s is 50 ticks and 0.2 s is 20. The two are never due together, so the order of
             // posting plays no part here.
             s.PostSceneEvent(1, 0.5f);
             s.PostSceneEvent(2, 0.2f);
         },
         60, Delivery{{20, 2}, {50, 1}}},
        {"due in the same tick",
         [](EventScene& s) {
             // Both fall due at tick 10, but a tick delivers a single event, so the second one
             // waits until tick 11.
             s.PostSceneEvent(3, 0.1f);
             s.PostSceneEvent(4, 0.1f);
         },
         20, Delivery{{10, 3}, {11, 4}}},
        {"both due: the first posted goes first whatever its due time",
         [](EventScene& s) {
             // These three use up ticks 1 to 3. By tick 4 both events posted below are overdue, 7
             // since tick 1 and 6 since tick 2, and 6 still wins because it was posted first.
             for (int id = 100; id < 103; ++id)
                 s.PostSceneEvent(id, 0.0f);
             s.PostSceneEvent(6, 0.02f);
             s.PostSceneEvent(7, 0.01f);
         },
         10, Delivery{{1, 100}, {2, 101}, {3, 102}, {4, 6}, {5, 7}}},
        {"earlier due posted later",
         [](EventScene& s) {
             // Due at tick 10, behind the later post due at tick 5. An event that is not yet due
             // does not hold up one that is.
             s.PostSceneEvent(3, 0.1f);
             s.PostSceneEvent(4, 0.05f);
         },
         20, Delivery{{5, 4}, {10, 3}}},
        {"ten at once",
         [](EventScene& s) {
             // Ten events due at once need ten ticks. The remaining five of the 15 show that
             // nothing is delivered a second time.
             for (int id = 10; id < 20; ++id)
                 s.PostSceneEvent(id, 0.0f);
         },
         15,
         Delivery{{1, 10}, {2, 11}, {3, 12}, {4, 13}, {5, 14}, {6, 15}, {7, 16}, {8, 17}, {9, 18}, {10, 19}}},
        {"delay zero", [](EventScene& s) { s.PostSceneEvent(5, 0.0f); }, 3, Delivery{{1, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventScene scene;
        c.post(scene);
        scene.Run(c.ticks);
        EXPECT_EQ(scene.delivered, c.expected);
        // Every case runs past its last delivery, so the queue must have been emptied by the
        // deliveries alone.
        EXPECT_TRUE(scene.GetEvents().empty());
    }
}

TEST(QuenSceneEventsTest, AnEventPostedDuringATickIsDeliveredAtTheNextTickAtTheEarliest) {
    // Posted after this tick's delivery (the per-tick hook of a running scene).
    struct PostingScene : EventScene {
        void UpdateScene(double) override {
            if (tick == 3) PostSceneEvent(9, 0.0f);
        }
    } scene;
    scene.Run(6);
    EXPECT_EQ(scene.delivered, (Delivery{{4, 9}}));
    // One delivery calls both OnEvent and OnNamedEvent, the latter also for an event posted
    // without a name.
    EXPECT_EQ(scene.named, (ClockStrings{"9"}));
}

TEST(QuenSceneEventsTest, CancellingRemovesTheEarliestPendingEventWithTheIdAtTheNextTick) {
    struct Case {
        const char* name;
        int cancels;
        Delivery expected;
    };
    for (const Case& c :
         std::vector<Case>{{"none", 0, {{10, 7}, {30, 7}}}, {"once", 1, {{30, 7}}}, {"twice", 2, {}}}) {
        SCOPED_TRACE(c.name);
        EventScene scene;
        scene.PostSceneEvent(7, 0.1f);
        scene.PostSceneEvent(7, 0.3f);
        // Each cancel takes the earliest entry not yet cancelled: the first removes the one due at
        // tick 10, the second the one due at tick 30.
        for (int i = 0; i < c.cancels; ++i)
            EXPECT_TRUE(scene.CancelEvent(7));
        // CancelEvent has already reported success, yet both entries stay in the queue until the
        // next tick takes the cancelled ones out. Code that reads the queue between ticks must
        // expect to see them.
        EXPECT_EQ(scene.GetEvents().size(), 2u);
        scene.Run(40);
        EXPECT_EQ(scene.delivered, c.expected);
    }
    EventScene scene;
    // With nothing pending, both calls report that they found no such event.
    EXPECT_FALSE(scene.CancelEvent(1));
    EXPECT_FALSE(scene.RemoveEvent(1));
}

TEST(QuenSceneEventsTest, AnEventCancelledInTheTickItBecomesDueIsNotDelivered) {
    struct CancellingScene : EventScene {
        // This hook has to run before the delivery step of the same tick. If it came after, the
        // event due at tick 5 would already be out when the cancel is made.
        void UpdateSceneAlways(double) override {
            if (tick == 5) cancelled = CancelEvent(8);
        }
        bool cancelled = false;
    } scene;
    scene.PostSceneEvent(8, 0.05f);
    scene.Run(15);
    EXPECT_TRUE(scene.cancelled);
    EXPECT_TRUE(scene.delivered.empty());
    // Left alone it would have been delivered in that tick.
    EventScene control;
    control.PostSceneEvent(8, 0.05f);
    control.Run(15);
    EXPECT_EQ(control.delivered, (Delivery{{5, 8}}));
    // The same cancel made between ticks: four ticks have passed, the event is due in the fifth,
    // and the ten further ticks would have shown it.
    EventScene plain;
    plain.PostSceneEvent(8, 0.05f);
    plain.Run(4);
    EXPECT_TRUE(plain.CancelEvent(8));
    plain.Run(10);
    EXPECT_TRUE(plain.delivered.empty());
}

TEST(QuenSceneEventsTest, ClearingDropsTheEventsPendingNowButNotThosePostedAfter) {
    EventScene scene;
    scene.PostSceneEvent(1, 0.1f);
    scene.PostSceneEvent(2, 0.2f);
    // The clear covers the two events posted so far. The third, posted before any tick has run,
    // must not be caught by it.
    scene.ClearEvents();
    scene.PostSceneEvent(3, 0.3f);
    scene.Run(40);
    EXPECT_EQ(scene.delivered, (Delivery{{30, 3}}));

    // A cancel of a cleared event counts against the drop, so the later event still survives.
    EventScene mixed;
    mixed.PostSceneEvent(1, 0.1f);
    mixed.PostSceneEvent(2, 0.2f);
    mixed.ClearEvents();
    mixed.PostSceneEvent(3, 0.3f);
    // Events 1 and 2 are the two to drop. If the clear still took two entries after this cancel
    // removed one, it would take 2 and 3, and the expected delivery at tick 30 would be missing.
    EXPECT_TRUE(mixed.CancelEvent(1));
    mixed.Run(40);
    EXPECT_EQ(mixed.delivered, (Delivery{{30, 3}}));

    // Clearing an empty queue must not leave a drop behind that swallows the next event posted.
    EventScene empty;
    empty.ClearEvents();
    empty.PostSceneEvent(4, 0.0f);
    empty.Run(2);
    EXPECT_EQ(empty.delivered, (Delivery{{1, 4}}));
}

// ---- Clocks and pause ----

class QuenSceneClockTest : public ::testing::Test {
protected:
    // Queues a probe, which is placed only by the next tick or flush. Objects on a level other
    // than 0 are also remembered for TearDown; those on level 0 are left to the scene.
    SceneProbe* Add(const std::string& name, int level, bool guiClock = false) {
        auto* obj = new SceneProbe(&scene, name, &log);
        // Set before the probe is queued, so that its very first update already uses the chosen
        // clock.
        obj->mUsesGuiClock = guiClock;
        scene.AddToRender(obj, level);
        if (level != 0) gui.push_back(obj);
        return obj;
    }
    void TearDown() override {
        // The flush after the loop carries out the queued work while the scene and the log are
        // both still alive.
        for (BaseGameObj* obj : gui)
            scene.DeleteObject(obj);
        scene.FlushPendingObjects();
    }

    testsupport::RecordingMessageBoxSink boxes;
    // Declared before the scene and so destroyed after it: the scene and its probes hold a pointer
    // to this log.
    ClockStrings log;
    RecordingScene scene{nullptr, &log};
    std::vector<BaseGameObj*> gui;
};

TEST_F(QuenSceneClockTest, ClocksAdvanceAHundredthPerTickAndObjectsReadTheirOwn) {
    SceneProbe* world = Add("world", 0);
    SceneProbe* worldGui = Add("worldGui", 0, true);
    SceneProbe* dialog = Add("dialog", 1);
    SceneProbe* hud = Add("hud", 4);
    scene.SetGuiLevel(1);
    scene.Tick(100);
    EXPECT_NEAR(scene.GetGuiClock(), 1.0, 1e-9);
    EXPECT_NEAR(scene.GetGameClock(), 1.0, 1e-9);
    // The HUD clock counts from the first tick in which level 4 held an object: the second.
    EXPECT_NEAR(scene.GetHudLevelClock(), 0.99, 1e-9);
    EXPECT_NEAR(world->GetTime(), scene.GetGameClock(), 1e-5);
    EXPECT_NEAR(dialog->GetTime(), scene.GetGuiClock(), 1e-5);
    EXPECT_NEAR(hud->GetTime(), scene.GetHudLevelClock(), 1e-5);
    EXPECT_NEAR(world->lastNow, 1.0f, 1e-5);
    EXPECT_NEAR(worldGui->lastNow, 1.0f, 1e-5);
    EXPECT_NEAR(dialog->lastNow, 1.0f, 1e-5);
    // The HUD objects are updated with the clock before it advances.
    EXPECT_NEAR(hud->lastNow, 0.98f, 1e-5);
    // The first tick placed them (they were queued before it), so they missed that one.
    EXPECT_EQ(world->updates, 99);
    // The scene's own hooks need no placing, so they count all 100 ticks where the world object
    // counts 99.
    EXPECT_EQ(scene.sceneUpdates, 100);
    EXPECT_EQ(scene.alwaysUpdates, 100);
}

TEST_F(QuenSceneClockTest, TheHudClockStandsWhileTheHudLevelIsEmpty) {
    scene.Tick(50);
    EXPECT_EQ(scene.GetHudLevelClock(), 0.0);
    Add("hud", 4);
    // This tick places the object but does not yet move the clock. The ten ticks after it give
    // 0.1.
    scene.Tick(1);
    EXPECT_EQ(scene.GetHudLevelClock(), 0.0);
    scene.Tick(10);
    EXPECT_NEAR(scene.GetHudLevelClock(), 0.1, 1e-9);
}

TEST_F(QuenSceneClockTest, APausedSceneKeepsItsGuiClockEventsAndGuiLevelsButFreezesTheRest) {
    // A separate scene type, because this test also has to see which events arrive during the
    // pause.
    struct Counting : RecordingScene {
        using RecordingScene::RecordingScene;
        void OnEvent(int id) override { events.push_back(id); }
        std::vector<int> events;
    };
    Counting paused(nullptr, &log);
    auto* world = new SceneProbe(&paused, "world", &log);
    auto* worldGui = new SceneProbe(&paused, "worldGui", &log);
    worldGui->mUsesGuiClock = true;
    auto* dialog = new SceneProbe(&paused, "dialog", &log);
    auto* hud = new SceneProbe(&paused, "hud", &log);
    paused.AddToRender(world, 0);
    paused.AddToRender(worldGui, 0);
    paused.AddToRender(dialog, 3);
    paused.AddToRender(hud, 4);
    paused.SetGuiLevel(3);
    paused.m_customCursor = true;
    // Ten ticks place the four objects and bring the GUI and game clocks to 0.1, the value the
    // game clock must keep through the pause.
    paused.Tick(10);
    log.clear();
    paused.SetPaused(true);
    // Pausing a paused scene is no change, so the log holds one notification and not two.
    paused.SetPaused(true);
    EXPECT_EQ(log, (ClockStrings{"Scene.OnPauseChanged 1"}));
    EXPECT_TRUE(paused.IsHudLevelPaused());
    const int w = world->updates, wg = worldGui->updates, d = dialog->updates, h = hud->updates;
    const int sceneUpdates = paused.sceneUpdates;
    paused.PostSceneEvent(42, 0.5f);
    // 300 ticks add 3 s to the GUI clock only, from 0.1 to 3.1. The event posted with a delay of
    // 0.5 arrives in that time, so event delays run on the GUI clock.
    paused.Tick(300);
    EXPECT_NEAR(paused.GetGameClock(), 0.1, 1e-9);
    EXPECT_NEAR(paused.GetGuiClock(), 3.1, 1e-9);
    EXPECT_EQ(paused.events, std::vector<int>{42});
    EXPECT_EQ(world->updates, w);
    EXPECT_EQ(hud->updates, h);
    // This object lies on level 0 like the frozen one. Its GUI clock flag alone keeps it running,
    // not its level.
    EXPECT_EQ(worldGui->updates, wg + 300);
    EXPECT_EQ(dialog->updates, d + 300);
    EXPECT_EQ(paused.sceneUpdates, sceneUpdates);
    // No second tick while paused: game clock 0.1 never reaches 2.
    for (const std::string& entry : log)
        EXPECT_EQ(entry.find("OnSecondTick"), std::string::npos);
    // Timed actions of paused world objects stop too, except on the GUI clock.
    const int wa = world->actionSteps, wga = worldGui->actionSteps, da = dialog->actionSteps;
    const int ha = hud->actionSteps;
    // Timed actions are stepped by UpdateF and not by Tick, so they need a check of their own. One
    // call makes one step, whatever number of ticks went before.
    paused.UpdateF(1.0f);
    EXPECT_EQ(world->actionSteps, wa);
    EXPECT_EQ(hud->actionSteps, ha);
    EXPECT_EQ(worldGui->actionSteps, wga + 1);
    EXPECT_EQ(dialog->actionSteps, da + 1);

    paused.SetPaused(false);
    // The first tick after the pause gives each object one update. The 300 missed ones are not
    // made up.
    paused.Tick(1);
    EXPECT_EQ(world->updates, w + 1);
    EXPECT_EQ(hud->updates, h + 1);
    paused.UpdateF(1.0f);
    EXPECT_EQ(world->actionSteps, wa + 1);
    // The fixture's TearDown knows only its own scene, so this one has its GUI and HUD objects
    // removed here.
    paused.DeleteObject(dialog);
    paused.DeleteObject(hud);
    paused.FlushPendingObjects();
}

TEST_F(QuenSceneClockTest, TheSecondTickComesFirstAtTwoSecondsThenEverySecond) {
    // 4.5 s of game time: enough for the seconds 2, 3 and 4, with no entry for second 1 and none
    // for the half second left over.
    scene.Tick(450);
    ClockStrings seconds;
    for (const std::string& entry : log)
        if (entry.rfind("Scene.OnSecondTick", 0) == 0) seconds.push_back(entry);
    EXPECT_EQ(seconds, (ClockStrings{"Scene.OnSecondTick 2.00", "Scene.OnSecondTick 3.00",
                                     "Scene.OnSecondTick 4.00"}));
}

TEST_F(QuenSceneClockTest, ADelayedGuiLevelTakesEffectAtTheFirstTickThatFarOn) {
    scene.Tick(10);
    // Asked for at 0.10 s with a delay of 0.5, so it is due at 0.60 s. After 49 ticks the clock
    // shows 0.59 and the level is still 0; the fiftieth brings the change.
    scene.SetGuiLevelDelayed(2, 0.5f);
    EXPECT_TRUE(scene.HasDelayedGuiLevel());
    scene.Tick(49);
    EXPECT_EQ(scene.GetGuiLevel(), 0);
    scene.Tick(1);
    EXPECT_EQ(scene.GetGuiLevel(), 2);
    EXPECT_FALSE(scene.HasDelayedGuiLevel());
    // A direct change cancels a pending delayed one.
    scene.SetGuiLevelDelayed(1, 0.1f);
    scene.SetGuiLevel(0);
    // Twenty ticks are twice the delay of 0.1 s, so a change to level 1 that was still pending
    // would have shown by now.
    scene.Tick(20);
    EXPECT_EQ(scene.GetGuiLevel(), 0);
    // A level outside 0 .. 4 is refused.
    scene.SetGuiLevel(9);
    // With no delay, a single tick would be enough for this level to take effect if it were
    // accepted.
    scene.SetGuiLevelDelayed(-1, 0.0f);
    scene.Tick(1);
    EXPECT_EQ(scene.GetGuiLevel(), 0);
}

TEST_F(QuenSceneClockTest, AfterCursorObjectsAreUpdatedOnTheGuiClockWhileTheSceneRuns) {
    // Lives on the stack and is entered in the list by pointer, so the list has to be cleared
    // before this function ends; the scene outlives it.
    SceneProbe extra(&scene, "extra", &log);
    scene.AfterCursorObjects().push_back(&extra);
    scene.Tick(5);
    // Pushed straight into the list, the probe needs no placing and misses no tick: five ticks,
    // five updates.
    EXPECT_EQ(extra.updates, 5);
    EXPECT_NEAR(extra.lastNow, 0.05f, 1e-5);
    scene.SetPaused(true);
    scene.Tick(5);
    EXPECT_EQ(extra.updates, 5);
    // Running again before the list is cleared, so that the count stays at 5 because of the empty
    // list and not because of the pause.
    scene.SetPaused(false);
    scene.AfterCursorObjects().clear();
    scene.Tick(1);
    EXPECT_EQ(extra.updates, 5);
}

// ---- The closing teardown ----

TEST(QuenSceneTeardownTest, TheClosingTickRemovesEveryObjectAndHandsTheSceneToTheScreenSwitchOnce) {
    testsupport::RecordingMessageBoxSink boxes;
    // The scene is not given this object, yet its ChangeScreen call arrives here. The next test
    // does without one.
    testsupport::RecordingGameApp game;
    ClockStrings log;
    RecordingScene scene(nullptr, &log);
    bool worldGone = false, guiGone = false, hudGone = false;
    scene.AddToRender(new SceneProbe(&scene, "world", &log, &worldGone), 0);
    scene.AddToRender(new SceneProbe(&scene, "dialog", &log, &guiGone), 2);
    scene.AddToRender(new SceneProbe(&scene, "hud", &log, &hudGone), 4);
    scene.PostSceneEvent(1, 0.0f);
    // Places the three objects and moves the clocks off zero, so that the comparison after the
    // closing tick means something.
    scene.Tick(3);
    EXPECT_NE(scene.GetCursorSprite(), nullptr);
    const double gui = scene.GetGuiClock(), gameClock = scene.GetGameClock();
    log.clear();
    // The flag does nothing until the next tick, which does the whole teardown in one go and
    // leaves both clocks where they were.
    scene.m_closing = true;
    scene.Tick();
    EXPECT_EQ(scene.GetCursorSprite(), nullptr);
    EXPECT_TRUE(worldGone);
    EXPECT_TRUE(guiGone);
    EXPECT_TRUE(hudGone);
    EXPECT_TRUE(scene.GetWorldObjects().empty());
    for (int level = 1; level <= 4; ++level)
        EXPECT_TRUE(scene.GetGuiLevelObjects(level).empty());
    // GUI levels first (level 1 to 4), then the world.
    ClockStrings removes;
    // The log also holds other entries, so only the Remove calls are kept, in the order they were
    // made.
    for (const std::string& entry : log)
        if (entry.find(".Remove") != std::string::npos && entry.find("OnRemoved") == std::string::npos)
            removes.push_back(entry);
    EXPECT_EQ(removes, (ClockStrings{"dialog.Remove", "hud.Remove", "world.Remove"}));
    EXPECT_EQ(game.calls, (ClockStrings{"ChangeScreen " + testsupport::RecordingGameApp::Name(&scene)}));
    EXPECT_EQ(scene.GetGuiClock(), gui);
    EXPECT_EQ(scene.GetGameClock(), gameClock);
    // A scene ticked again before the switch takes it away is not handed over twice.
    scene.Tick(3);
    EXPECT_EQ(game.calls.size(), 1u);
    // No expectation follows: the call only has to return with all objects gone.
    scene.UpdateF(1.0f);
}

TEST(QuenSceneTeardownTest, AClosingSceneWithoutAGameOnlyLogsAndStaysQuiet) {
    testsupport::RecordingMessageBoxSink boxes;
    ClockStrings log;
    RecordingScene scene(nullptr, &log);
    scene.AddToRender(new SceneProbe(&scene, "world", &log), 0);
    scene.m_closing = true;
    // The first tick removes the world object even though there is no game to hand the scene to.
    // The second shows that ticking on afterwards raises no message box either.
    scene.Tick(2);
    EXPECT_TRUE(scene.GetWorldObjects().empty());
    EXPECT_TRUE(boxes.boxes.empty());
}

} // namespace
