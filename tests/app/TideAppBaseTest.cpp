/*
 * Drives the application without a window, calling PreLoop, RunFrame and the event callback by
 * hand, and checks timing, deferred deletion, input, settings, volumes, cursors and fades.
 * ScriptedClock replaces the process-wide clock, so frame times are exact numbers, and LoopApp
 * records the steps and opens protected fields to the tests. Input goes from EngineEventCallback
 * into the queue and, on ProcessEvents, through the widget manager to InputRecorder. Settings
 * tests work in temporary folders, with a shipped file read first and a player's file laid over
 * it. Clock source, sleeper, folder names and pointer state are shared by the whole process, so
 * tests that change them put them back.
 */
#include "app/TideAppBase.h"

#include "core/CommonHelpers.h"
#include "core/FrameWait.h"
#include "core/TideProperties.h"
#include "engine/KEvent.h"
#include "engine/KInput.h"
#include "framework/MusicManager.h"
#include "framework/SoundManager.h"
#include "framework/TideImage.h"
#include "framework/Widget.h"
#include "framework/WidgetManager.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"
#include "platform/WinMessages.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SettingsFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace {

using Tide::TideAppBase;

// A millisecond clock the test moves by hand; with a tick set, every reading also moves it on, so
// a busy-wait on it ends.
class ScriptedClock {
public:
    // The source is global and refers to this object, so only one such clock can be in use at a
    // time and it must outlive every reading. Tests declare it before the app for that reason.
    explicit ScriptedClock(int64_t start = 1000) : m_now(start) {
        platform::Clock::setSource([this] {
            // The reading returned is the one before the tick: with a start of 1000 and a tick of
            // 1, the first reading is 1000 and the second 1001.
            const int64_t now = m_now.load();
            m_now += m_tick.load();
            return now;
        });
    }
    // An empty source takes the scripted clock out again, before the object it refers to is gone.
    ~ScriptedClock() { platform::Clock::setSource({}); }
    // A negative amount is allowed and moves the clock backwards.
    void advance(int64_t ms) { m_now += ms; }
    void setTick(int64_t ms) { m_tick = ms; }

private:
    std::atomic<int64_t> m_now;
    std::atomic<int64_t> m_tick{0};
};

// The application without a window: the loop, the queue and the services run as they would, and
// the test sees the steps and reaches the fields.
class LoopApp : public TideAppBase {
public:
    int fixedUpdates = 0;
    std::vector<float> steps;
    std::function<void()> onFixedUpdate;
    std::function<void()> onUpdateF;
    int activated = 0;
    int deactivated = 0;
    std::vector<int> debugKeysSeen;
    bool takeDebugKeys = false;

    ~LoopApp() override = default;

    // The base class runs first, so the hook sees the state after the application's own step.
    // UpdateF keeps the same order.
    void FixedUpdate() override {
        ++fixedUpdates;
        TideAppBase::FixedUpdate();
        if (onFixedUpdate) onFixedUpdate();
    }
    void UpdateF(float step) override {
        steps.push_back(step);
        TideAppBase::UpdateF(step);
        if (onUpdateF) onUpdateF();
    }
    void OnActivated() override {
        ++activated;
        TideAppBase::OnActivated();
    }
    void OnDeactivated() override {
        ++deactivated;
        TideAppBase::OnDeactivated();
    }
    // Does not call the base class, so no developer tool runs in these tests; takeDebugKeys
    // decides whether the key counts as used.
    bool DebugKeyDown(int key) override {
        debugKeysSeen.push_back(key);
        return takeDebugKeys;
    }

    // Init makes the managers in a normal start. These tests skip Init, so they call this before
    // they use GetWidgetManager, and MakeSoundManagers before they read the applied levels.
    void MakeWidgetManager() { mWidgetManager = new Tide::WidgetManager(this); }
    void MakeSoundManagers() {
        mMusicManager = new Tide::MusicManager();
        mSoundManager = new Tide::SoundManager();
    }
    int FrameDepth() const { return mFrameDepth; }
    // The level in force now, which differs from GetMusicVolume while the game is muted or a
    // temporary volume is set. SoundLevel stands in the same relation to GetSfxVolume.
    int MusicLevel() const { return mMusicLevel; }
    int SoundLevel() const { return mSoundLevel; }
    int MuteCount() const { return mMuteCount; }
    bool WaitForVSync() const { return mWaitForVSync; }
    bool BufferedRender() const { return mBufferedRender; }
    // In frames per second: a cap of 100 makes a frame last at least 10 ms, one of 20 at least 50
    // ms.
    void SetFrameCap(int cap) { mFrameCap = cap; }

    // The loop started and its first frame run, which only records the frame clock (the clock's
    // first reading, 0); `clock` is the test's, which the next frames move.
    void WarmUp(ScriptedClock&) {
        PreLoop();
        RunFrame();
    }
};

// Records what reaches the widget manager, in order, and keeps it from the widgets.
class InputRecorder : public Tide::WidgetInputFilter {
public:
    std::vector<std::string> calls;
    bool FilterMouseUp(int x, int y, int code) override { return Add("up", x, y, code); }
    bool FilterMouseDown(int x, int y, int code) override { return Add("down", x, y, code); }
    bool FilterMouseMove(int x, int y) override { return Add("move", x, y); }
    bool FilterMouseWheel(int notches) override { return Add("wheel", notches); }
    bool FilterKeyChar(int c) override { return Add("char", c); }
    bool FilterKeyDown(int key) override { return Add("keydown", key); }
    bool FilterKeyUp(int key) override { return Add("keyup", key); }

private:
    // The fold adds the values from left to right, each after a blank, so Add("up", 10, 20, 1)
    // records "up 10 20 1". Returning true marks the input as used, which is what keeps it from
    // the widgets.
    template <typename... T> bool Add(const char* name, T... values) {
        std::string entry = name;
        ((entry += " " + std::to_string(values)), ...);
        calls.push_back(entry);
        return true;
    }
};

KEvent makeEvent(int type) {
    KEvent event;
    event.type = type;
    return event;
}

KEvent mouseEvent(int type, int x, int y, int button) {
    KEvent event = makeEvent(type);
    event.mouseX = x;
    event.mouseY = y;
    event.buttonIndex = button;
    return event;
}

// ---- Clock ----

TEST(TideAppBaseClock, FirstReadingOnlyStartsTheClock) {
    ScriptedClock clock(5000);
    LoopApp app;
    // The application's time starts at 0 whatever the raw clock says, here 5000; later readings
    // count from that point.
    EXPECT_EQ(app.GetAppTime(), 0u);
    clock.advance(16);
    EXPECT_EQ(app.GetAppTime(), 16u);
    EXPECT_EQ(app.GetAppTime(), 16u);
}

TEST(TideAppBaseClock, JumpsForwardMoveAtMostAQuarterSecond) {
    ScriptedClock clock;
    LoopApp app;
    app.GetAppTime();
    clock.advance(250);
    EXPECT_EQ(app.GetAppTime(), 250u);
    clock.advance(10000);
    // The jump of 10000 ms counts as 250, so the time goes from 250 to 500.
    EXPECT_EQ(app.GetAppTime(), 500u);
}

TEST(TideAppBaseClock, AClockGoingBackwardsAddsTheAverageStep) {
    ScriptedClock clock;
    LoopApp app;
    app.GetAppTime();
    clock.advance(10);
    app.GetAppTime();
    clock.advance(20);
    EXPECT_EQ(app.GetAppTime(), 30u); // average step (10 + 20) / 2 = 15
    clock.advance(-500);
    // The raw clock went back by 500 ms, yet the application's time still moves on, by the average
    // step of 15: 30 + 15 = 45.
    EXPECT_EQ(app.GetAppTime(), 45u);
    // The clock goes on from the new raw reading.
    clock.advance(5);
    EXPECT_EQ(app.GetAppTime(), 50u);
}

// ---- Fixed steps ----

struct FrameCase {
    const char* name;
    int frameMs;
    int timeScale;
    int fixedUpdates;
    float step;
    double remainder;
};

class TideAppBaseFrames : public testing::TestWithParam<FrameCase> {};

// The scaled frame time goes into the accumulator, and a fixed update takes 10 ms out as long as
// more than 10 are there. So 16 ms give one update and leave 6, and 20 ms give one and leave 10.
// At half speed 20 ms count as 10 and give none, while at double speed 10 ms count as 20 and give
// one.
TEST_P(TideAppBaseFrames, RunsFixedStepsForTheFrameTime) {
    const FrameCase& c = GetParam();
    ScriptedClock clock;
    LoopApp app;
    app.WarmUp(clock);
    ASSERT_EQ(app.fixedUpdates, 0);
    // The warm-up frame has recorded a step of its own, which would upset the count of exactly one
    // below.
    app.steps.clear();

    app.SetTimeScale(c.timeScale);
    clock.advance(c.frameMs);
    app.RunFrame();

    EXPECT_EQ(app.fixedUpdates, c.fixedUpdates);
    ASSERT_EQ(app.steps.size(), 1u);
    EXPECT_FLOAT_EQ(app.steps[0], c.step);
    EXPECT_DOUBLE_EQ(app.GetFixedStepAccumulator(), c.remainder);
}

// A 250 ms frame is clamped to 100 ms, and an accumulator of exactly 10 runs no step, so it gives
// nine fixed updates, not ten; the tenth 10 ms carry over to the next frame.
INSTANTIATE_TEST_SUITE_P(Table, TideAppBaseFrames,
                         testing::Values(FrameCase{"SixteenMs", 16, 100, 1, 1.6f, 6.0},
                                         FrameCase{"ExactlyTenMs", 10, 100, 0, 1.0f, 10.0},
                                         FrameCase{"TwentyMs", 20, 100, 1, 2.0f, 10.0},
                                         FrameCase{"ThreeMs", 3, 100, 0, 0.3f, 3.0},
                                         FrameCase{"QuarterSecondClampedTo100", 250, 100, 9, 10.0f, 10.0},
                                         FrameCase{"ClockJumpCapped", 60000, 100, 9, 10.0f, 10.0},
                                         FrameCase{"HalfSpeed", 20, 50, 0, 1.0f, 10.0},
                                         FrameCase{"DoubleSpeed", 10, 200, 1, 2.0f, 10.0}),
                         [](const testing::TestParamInfo<FrameCase>& info) {
                             // The case name becomes part of the test's name, so it has to be
                             // unique in the table and made of letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST(TideAppBaseLoop, TheRemainderCarriesOverToTheNextFrame) {
    ScriptedClock clock;
    LoopApp app;
    app.WarmUp(clock);
    clock.advance(15);
    app.RunFrame();
    // The first 15 ms give one update and leave 5. The next frame starts from those 5, so 5 + 15 =
    // 20 gives one more and leaves 10.
    EXPECT_EQ(app.fixedUpdates, 1);
    clock.advance(15);
    app.RunFrame();
    EXPECT_EQ(app.fixedUpdates, 2);
    EXPECT_DOUBLE_EQ(app.GetFixedStepAccumulator(), 10.0);
}

TEST(TideAppBaseLoop, TheFirstFrameOnlyRecordsTheClock) {
    ScriptedClock clock;
    LoopApp app;
    // A loop started again begins again: its first frame waits for nothing and counts nothing,
    // whatever the clock read at the last frame before.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        app.fixedUpdates = 0;
        app.steps.clear();
        // Time that passes before PreLoop must not count. In the second round the accumulator also
        // still holds 10 ms from the first, and the first frame has to show 0 again.
        clock.advance(500);
        app.PreLoop();
        app.RunFrame();
        EXPECT_EQ(app.fixedUpdates, 0);
        EXPECT_DOUBLE_EQ(app.GetFixedStepAccumulator(), 0.0);
        // The step keeps the last frame's time: none yet on the first start.
        ASSERT_EQ(app.steps.size(), 1u);
        // In the second round the last counted frame was the 30 ms one at the end of the first
        // round, hence a step of 3.0.
        EXPECT_FLOAT_EQ(app.steps[0], start == 0 ? 0.0f : 3.0f);
        // The next frame counts the time since it: 30 ms, two fixed steps and 10 ms left over (a
        // step runs only above 10).
        clock.advance(30);
        app.RunFrame();
        EXPECT_EQ(app.fixedUpdates, 2);
        EXPECT_DOUBLE_EQ(app.GetFixedStepAccumulator(), 10.0);
    }
}

// The clock reads 0 through its whole first millisecond (its first reading only starts it), and a
// fast machine draws many frames in it: they are held at the cap like any other.
TEST(TideAppBaseLoop, FramesWhileTheClockStillReadsZeroAreHeldToTheCap) {
    ScriptedClock clock;
    LoopApp app;
    app.SetFrameCap(20);
    app.PreLoop();
    app.RunFrame();
    // Checked before the tick is set, because from then on every reading moves the clock and it
    // would no longer stand at 0.
    ASSERT_EQ(app.GetAppTime(), 0u);
    std::vector<int> sleeps;
    Tide::FrameWait::SetSleeper([&](int ms) {
        sleeps.push_back(ms);
        clock.advance(ms);
    });
    clock.setTick(1);
    for (int frame = 0; frame < 3; ++frame)
        app.RunFrame();
    // The sleeper refers to local variables of this test, so it is taken out before they go. An
    // empty function removes it.
    Tide::FrameWait::SetSleeper({});
    // Three frames of 50 ms each at 20 frames a second.
    EXPECT_GE(app.GetAppTime(), 150u);
    EXPECT_GE(app.GetFrameElapsed(), 50.0);
    EXPECT_FALSE(sleeps.empty());
}

TEST(TideAppBaseLoop, AFastFrameIsHeldToTheFrameCap) {
    ScriptedClock clock;
    LoopApp app;
    app.WarmUp(clock);
    // No time passes between frames except what the readings themselves take.
    clock.setTick(1);
    // The default cap applies here, 500 frames a second, so a frame lasts at least 2 ms. The upper
    // bounds leave room for the milliseconds that the clock readings themselves add.
    app.RunFrame();
    EXPECT_GE(app.GetFrameElapsed(), 2.0); // 1000 / 500
    EXPECT_LE(app.GetFrameElapsed(), 5.0);

    app.SetFrameCap(100);
    app.RunFrame();
    EXPECT_GE(app.GetFrameElapsed(), 10.0);
    EXPECT_LE(app.GetFrameElapsed(), 13.0);
}

TEST(TideAppBaseLoop, AFastFrameSleepsMostOfItsWaitAndSpinsOnlyTheRest) {
    ScriptedClock clock;
    LoopApp app;
    app.WarmUp(clock);
    std::vector<int> sleeps;
    Tide::FrameWait::SetSleeper([&](int ms) {
        sleeps.push_back(ms);
        clock.advance(ms);
    });
    // Every reading moves the clock 1 ms on, so a frame costs a few of them and the spin ends.
    clock.setTick(1);
    app.SetFrameCap(100);
    app.RunFrame();
    Tide::FrameWait::SetSleeper({});

    ASSERT_FALSE(sleeps.empty()) << "the wait for the cap only spun";
    int slept = 0;
    for (int ms : sleeps)
        slept += ms;
    // Of the 10 ms frame, the readings took a few and the sleep all but the last millisecond.
    EXPECT_GE(slept, 6);
    EXPECT_LE(slept, 9);
    EXPECT_GE(app.GetFrameElapsed(), 10.0);
    EXPECT_LE(app.GetFrameElapsed(), 13.0);
}

TEST(TideAppBaseLoop, QuitRequestedEndsTheLoopAtTheNextFrame) {
    ScriptedClock clock;
    LoopApp app;
    app.PreLoop();
    EXPECT_TRUE(app.IsLoopRunning());
    app.RequestQuit();
    // The request is only noted; the next RunFrame turns it into the quitting state, so a frame
    // already under way is not cut short.
    EXPECT_FALSE(app.IsQuitting());
    app.RunFrame();
    EXPECT_TRUE(app.IsQuitting());
    // Without a window Start runs no frame and goes straight to the shutdown.
    app.Start();
    EXPECT_FALSE(app.IsLoopRunning());
}

// ---- Deferred deletion ----

class DeletionProbe : public Tide::Widget {
public:
    explicit DeletionProbe(std::vector<std::string>* log, std::string name, DeletionProbe* next = nullptr)
        : mLog(log), mName(std::move(name)), mNext(next) {}
    ~DeletionProbe() override {
        mLog->push_back(mName);
        // A widget deleted in the pass may queue another.
        if (mNext) TideAppBase::GetApp()->SafeDeleteWidget(mNext);
    }

private:
    std::vector<std::string>* mLog;
    std::string mName;
    DeletionProbe* mNext;
};

// Queues a widget in the fixed update, checks in the later UpdateF of the same frame that it still
// lives, and finds it deleted once RunFrame is back.
TEST(TideAppBaseDeletion, AWidgetIsDeletedOnlyAfterTheFrame) {
    ScriptedClock clock;
    LoopApp app;
    app.WarmUp(clock);
    std::vector<std::string> deleted;
    auto* widget = new DeletionProbe(&deleted, "a");
    bool seenInFrame = false;
    // Good for a single frame only: a frame of 16 ms runs one fixed update, and another frame
    // would queue a widget that has been deleted by then.
    app.onFixedUpdate = [&] { app.SafeDeleteWidget(widget); };
    app.onUpdateF = [&] {
        seenInFrame = true;
        EXPECT_TRUE(deleted.empty()) << "deleted inside the frame";
        EXPECT_EQ(app.FrameDepth(), 1);
    };
    clock.advance(16);
    app.RunFrame();
    // Without this check the expectations inside the hook could be skipped unnoticed if UpdateF
    // were not called.
    EXPECT_TRUE(seenInFrame);
    EXPECT_EQ(deleted, std::vector<std::string>{"a"});
}

TEST(TideAppBaseDeletion, AWidgetQueuedTwiceIsDeletedOnceAndLaterQueuesGoInTheSamePass) {
    LoopApp app;
    std::vector<std::string> deleted;
    auto* last = new DeletionProbe(&deleted, "c");
    auto* first = new DeletionProbe(&deleted, "a", last);
    auto* second = new DeletionProbe(&deleted, "b");
    app.SafeDeleteWidget(first);
    app.SafeDeleteWidget(second);
    app.SafeDeleteWidget(first);
    app.DeleteQueuedWidgets();
    // The destructor of "a" queues "c" while the pass is running, so "c" goes to the end, after
    // "b", but is still deleted in this pass. The second entry for "a" has no effect; deleting it
    // again would log the name twice.
    EXPECT_EQ(deleted, (std::vector<std::string>{"a", "b", "c"}));
    // The queue is empty after a pass, so another call deletes nothing.
    app.DeleteQueuedWidgets();
    EXPECT_EQ(deleted.size(), 3u);
}

// ---- Event queue ----

TEST(TideAppBaseEvents, EventsWaitForTheFrameAndArriveInOrder) {
    ScriptedClock clock;
    LoopApp app;
    app.MakeWidgetManager();
    InputRecorder recorder;
    app.GetWidgetManager()->AddInputFilter(&recorder);

    std::vector<KEvent> events = {
        mouseEvent(K_EVENT_MOUSEMOVE, 10, 20, 0), mouseEvent(K_EVENT_MOUSEDOWN, 10, 20, 1),
        mouseEvent(K_EVENT_MOUSEUP, 10, 20, 1),   mouseEvent(K_EVENT_MOUSEDOWN, 11, 21, 2),
        mouseEvent(K_EVENT_MOUSEUP, 11, 21, 2),   mouseEvent(K_EVENT_MOUSEDOWN, 12, 22, 3),
        mouseEvent(K_EVENT_MOUSEUP, 12, 22, 3),   mouseEvent(K_EVENT_DBLCLICK, 13, 23, 1),
        mouseEvent(K_EVENT_DBLCLICK, 14, 24, 2),  mouseEvent(K_EVENT_DBLCLICK, 15, 25, 3)};
    KEvent key = makeEvent(K_EVENT_KEYDOWN);
    key.engineKey = 40;
    events.push_back(key);
    key.type = K_EVENT_KEYUP;
    events.push_back(key);
    KEvent character = makeEvent(K_EVENT_UNICHAR);
    character.character = 0x42;
    events.push_back(character);
    for (int delta : {-119, -120, 240, 119}) {
        KEvent wheel = makeEvent(K_EVENT_WHEEL);
        // The wheel counts in notches of 120, with the rest cut off towards zero: -119 and 119
        // give 0, -120 gives -1 and 240 gives 2. A movement of 0 notches is still passed on.
        wheel.wheelDelta = int16_t(delta);
        events.push_back(wheel);
    }
    events.push_back(makeEvent(K_EVENT_CONTEXTMENU));
    events.push_back(makeEvent(K_EVENT_TOUCH));

    for (KEvent& e : events)
        EXPECT_TRUE(TideAppBase::EngineEventCallback(&e));
    EXPECT_EQ(app.GetQueuedEventCount(), events.size());
    EXPECT_TRUE(recorder.calls.empty());

    EXPECT_TRUE(app.ProcessEvents());
    EXPECT_EQ(app.GetQueuedEventCount(), 0u);
    // Button 1 arrives as 1, button 2 as -1 and button 3 as 3. A double click arrives as a single
    // "down" with the number doubled, 2 or -2, and with no "up" of its own.
    const std::vector<std::string> expected = {"move 10 20",    "down 10 20 1", "up 10 20 1", "down 11 21 -1",
                                               "up 11 21 -1",   "down 12 22 3", "up 12 22 3", "down 13 23 2",
                                               "down 14 24 -2", "keydown 40",   "keyup 40",   "char 66",
                                               "wheel 0",       "wheel -1",     "wheel 2",    "wheel 0"};
    EXPECT_EQ(recorder.calls, expected);
    // The result tells whether there was anything to process, so an empty queue gives false.
    EXPECT_FALSE(app.ProcessEvents());
    // The recorder is destroyed before the app, so the widget manager must not keep a pointer to
    // it. The other tests with a recorder do the same.
    app.GetWidgetManager()->RemoveInputFilter(&recorder);
}

TEST(TideAppBaseEvents, TouchFieldsOfMouseEventsAreKeptForTheScenes) {
    LoopApp app;
    app.MakeWidgetManager();
    KEvent move = mouseEvent(K_EVENT_MOUSEMOVE, 1, 2, 0);
    move.touchCount = 2;
    move.touchIndex = 1;
    move.touchReserved = 7;
    move.touchValid = 1;
    // The callback only queues the event; the static touch fields get its values when
    // ProcessEvents handles it.
    TideAppBase::EngineEventCallback(&move);
    app.ProcessEvents();
    EXPECT_EQ(TideAppBase::sTouchCount, 2);
    EXPECT_EQ(TideAppBase::sTouchIndex, 1);
    EXPECT_EQ(TideAppBase::sTouchReserved, 7);
    EXPECT_EQ(TideAppBase::sTouchValid, 1);
    KEvent down = mouseEvent(K_EVENT_MOUSEDOWN, 1, 2, 1);
    TideAppBase::EngineEventCallback(&down);
    app.ProcessEvents();
    // Each mouse event sets the fields anew, so one without touch data clears the count left by
    // the last.
    EXPECT_EQ(TideAppBase::sTouchCount, 0);
}

TEST(TideAppBaseEvents, EventsWithoutATypeOrApplicationAreDropped) {
    KEvent move = mouseEvent(K_EVENT_MOUSEMOVE, 1, 2, 0);
    // Has to stand before the app is made, because the callback finds the application through the
    // singleton, which is null at this point.
    EXPECT_TRUE(TideAppBase::EngineEventCallback(&move)); // no application yet: nothing happens
    LoopApp app;
    KEvent none = makeEvent(K_EVENT_NONE);
    EXPECT_TRUE(TideAppBase::EngineEventCallback(&none));
    // A null event is accepted like one without a type: the answer is still true and nothing is
    // queued.
    EXPECT_TRUE(TideAppBase::EngineEventCallback(nullptr));
    EXPECT_EQ(app.GetQueuedEventCount(), 0u);
}

TEST(TideAppBaseEvents, KeysGoToTheDeveloperToolsFirst) {
    LoopApp app;
    app.MakeWidgetManager();
    InputRecorder recorder;
    app.GetWidgetManager()->AddInputFilter(&recorder);
    KEvent d = makeEvent(K_EVENT_KEYDOWN);
    // The engine's own key number, not a window system key code; the same number shows up in the
    // recorded "keydown 28".
    d.engineKey = 28;

    // 'D' without Control is an ordinary key.
    TideAppBase::EngineEventCallback(&d);
    app.ProcessEvents();
    EXPECT_FALSE(app.IsDebugMode());
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"keydown 28"});

    // A key the developer tools used goes no further.
    app.takeDebugKeys = true;
    TideAppBase::EngineEventCallback(&d);
    app.ProcessEvents();
    EXPECT_EQ(recorder.calls.size(), 1u);
    EXPECT_FALSE(app.IsDebugMode());
    // The developer tools were asked both times, also when the key then went on to the widgets.
    EXPECT_EQ(app.debugKeysSeen, (std::vector<int>{28, 28}));
    app.GetWidgetManager()->RemoveInputFilter(&recorder);
}

TEST(TideAppBaseEvents, WindowMessagesWithAltMakeNoEvent) {
    // A false answer stops the message before it becomes an event. The same key without Alt comes
    // as kKeyDown and is let through.
    EXPECT_FALSE(TideAppBase::WindowMessageFilter(nullptr, platform::msg::kSysKeyDown, 0x41, 0));
    EXPECT_TRUE(TideAppBase::WindowMessageFilter(nullptr, platform::msg::kKeyDown, 0x41, 0));
}

TEST(TideAppBaseEvents, ActivationEventsReachTheirHooksAtOnce) {
    // Deactivation writes the settings, so the player's folder has to lie in a temporary HOME. The
    // caches are reset after that, or an earlier folder could still be used.
    testsupport::TempHome home;
    Tide::ResetFolderCaches();
    LoopApp app;
    KEvent deactivate = makeEvent(K_EVENT_DEACTIVATED);
    KEvent activate = makeEvent(K_EVENT_ACTIVATED);
    TideAppBase::EngineEventCallback(&deactivate);
    EXPECT_EQ(app.deactivated, 1);
    TideAppBase::EngineEventCallback(&activate);
    EXPECT_EQ(app.activated, 1);
    // Activation does not wait for the next frame: the hooks have run inside the callback, and
    // nothing is left in the queue.
    EXPECT_EQ(app.GetQueuedEventCount(), 0u);
}

// ---- Settings and volumes ----

// Makes a folder current for the test (the shipped settings are found relative to it) and puts
// HOME in a temporary folder (the player's settings); both are restored afterwards.
class SettingsFixture : public testing::Test {
protected:
    // The current folder is saved before it is changed. The data folder name is set last, and from
    // then on PlayerFile points into the temporary HOME.
    void SetUp() override {
        Tide::ResetFolderCaches();
        m_savedFolder = platform::FileSystem::currentFolder();
        ASSERT_TRUE(platform::FileSystem::setCurrentFolder(m_game.path()));
        Tide::SetAppDataFolderNameGlobal(L"SettingsTest");
    }
    // Leaves the game folder while it still exists, since the members are destroyed only after
    // this, and clears the global name for the tests that follow.
    void TearDown() override {
        platform::FileSystem::setCurrentFolder(m_savedFolder);
        Tide::SetAppDataFolderNameGlobal(L"");
        Tide::ResetFolderCaches();
    }

    // The placeholder file puts res/resdb in place first, so that the settings file can be written
    // into it.
    void WriteShipped(const std::function<void(Tide::TideProperties&)>& fill) {
        m_game.write("res/resdb/.keep", "");
        testsupport::writeSettingsFile(platform::TextCodec::fromUtf8(m_game.file("res/resdb/settings.xml")),
                                       fill);
    }
    void WritePlayer(const std::function<void(Tide::TideProperties&)>& fill) {
        testsupport::writeSettingsFile(PlayerFile(), fill);
    }
    // Built anew on each call, because the folder depends on the global name that SetUp sets.
    std::wstring PlayerFile() const { return Tide::GetAppDataFolder() + L"settings.xml"; }
    Tide::TideProperties ReadPlayer() const { return testsupport::readSettingsFile(PlayerFile()); }

    testsupport::TempHome m_home;
    testsupport::TempDir m_game;
    std::string m_savedFolder;
};

TEST_F(SettingsFixture, MissingFilesKeepTheDefaults) {
    LoopApp app;
    app.ReadSettings();
    EXPECT_TRUE(app.IsWindowed());
    EXPECT_EQ(app.GetMusicVolume(), 85);
    EXPECT_EQ(app.GetSfxVolume(), 85);
    EXPECT_FALSE(app.IsMuted());
    EXPECT_TRUE(app.WaitForVSync());
    EXPECT_FALSE(app.BufferedRender());
    // The property store is made even when neither file exists, so properties can be set and saved
    // on a first start.
    EXPECT_NE(app.GetAppProperties(), nullptr);
}

TEST_F(SettingsFixture, ThePlayersFileOverridesTheShippedOneKeyByKey) {
    WriteShipped([](Tide::TideProperties& p) {
        p.SetBoolean(L"IsWindowed", false);
        p.SetInteger(L"MusicVolume", 10);
        p.SetInteger(L"SfxVolume", 20);
        p.SetBoolean(L"WaitForVSync", false);
    });
    WritePlayer([](Tide::TideProperties& p) {
        p.SetInteger(L"MusicVolume", 60);
        p.SetInteger(L"Muted", 1); // wrong type: ignored
    });
    LoopApp app;
    app.ReadSettings();
    EXPECT_FALSE(app.IsWindowed());
    // Each key is decided on its own. The music volume is in both files and takes the player's 60,
    // while the sound volume is in the shipped file alone and keeps its 20. Muted was stored as an
    // integer, does not count as a boolean, and so stays at its default.
    EXPECT_EQ(app.GetMusicVolume(), 60);
    EXPECT_EQ(app.GetSfxVolume(), 20);
    EXPECT_FALSE(app.IsMuted());
    EXPECT_FALSE(app.WaitForVSync());
}

TEST_F(SettingsFixture, OutOfRangeVolumesInTheFileAreClamped) {
    WritePlayer([](Tide::TideProperties& p) {
        p.SetInteger(L"MusicVolume", 150);
        p.SetInteger(L"SfxVolume", -3);
        p.SetBoolean(L"Muted", true);
    });
    LoopApp app;
    app.ReadSettings();
    // Values out of range are pulled to the nearer end, not replaced by the default of 85: 150
    // becomes 100 and -3 becomes 0.
    EXPECT_EQ(app.GetMusicVolume(), 100);
    EXPECT_EQ(app.GetSfxVolume(), 0);
    EXPECT_TRUE(app.IsMuted());
}

TEST_F(SettingsFixture, DeactivationWritesTheSixKeys) {
    LoopApp app;
    // Creates the property store that the later write fills; before it, setting a property fails,
    // as the next test shows.
    app.ReadSettings();
    app.SetMusicVolume(40, false);
    app.SetSfxVolume(55, false);
    app.SetVSync(false);
    app.OnDeactivated();
    const Tide::TideProperties written = ReadPlayer();
    // The presence of each boolean is checked along with its value, because a false read from a
    // missing key would look the same as a false that was written.
    EXPECT_TRUE(written.HasBoolean(L"IsWindowed") && written.GetBoolean(L"IsWindowed"));
    EXPECT_EQ(written.GetInteger(L"MusicVolume", -1), 40);
    EXPECT_EQ(written.GetInteger(L"SfxVolume", -1), 55);
    EXPECT_TRUE(written.HasBoolean(L"Muted") && !written.GetBoolean(L"Muted"));
    EXPECT_TRUE(written.HasBoolean(L"WaitForVSync") && !written.GetBoolean(L"WaitForVSync"));
    EXPECT_TRUE(written.HasBoolean(L"IsBuferedRender") && !written.GetBoolean(L"IsBuferedRender"));
}

TEST_F(SettingsFixture, ApplicationPropertiesNeedTheStoreAndTheRightType) {
    LoopApp app;
    int number = 7;
    // There is no store before ReadSettings, so both reading and setting fail.
    EXPECT_FALSE(app.GetAppPropertyInt(L"LastUserId", &number));
    EXPECT_FALSE(app.SetAppPropertyInt(L"LastUserId", 3, false));
    app.ReadSettings();
    EXPECT_TRUE(app.SetAppPropertyInt(L"LastUserId", 3, false));
    EXPECT_TRUE(app.GetAppPropertyInt(L"LastUserId", &number));
    EXPECT_EQ(number, 3);
    bool flag = true;
    // The key exists but holds an integer. A read of the wrong type fails and leaves the caller's
    // variable as it was, as the next check confirms.
    EXPECT_FALSE(app.GetAppPropertyBool(L"LastUserId", &flag));
    EXPECT_TRUE(flag);
    EXPECT_FALSE(app.GetAppPropertyInt(L"LastUserId", nullptr));
    // Not written until asked to.
    EXPECT_FALSE(ReadPlayer().HasInteger(L"LastUserId"));
    // The last argument asks for the file to be written at once. The whole store is written, so
    // LastUserId, set earlier in memory only, reaches the file here too.
    EXPECT_TRUE(app.SetAppPropertyString(L"VoiceName", L"Ada", true));
    EXPECT_EQ(ReadPlayer().GetInteger(L"LastUserId", -1), 3);
    EXPECT_EQ(ReadPlayer().GetString(L"VoiceName", L""), L"Ada");
}

// The volume the player chose and the level in force are kept apart. Muting sets the level to 0
// and leaves the volume, so unmuting can bring the sound back and a save made while muted does not
// lose it.
TEST_F(SettingsFixture, MutingKeepsThePlayersVolumes) {
    LoopApp app;
    app.ReadSettings();
    app.MakeSoundManagers();
    app.SetMusicVolume(70, false);
    app.SetSfxVolume(60, false);
    EXPECT_EQ(app.MusicLevel(), 70);
    EXPECT_EQ(app.SoundLevel(), 60);

    // False marks the mute as the player's own choice, which is saved; true marks an automatic
    // one, which is not.
    app.Mute(false);
    EXPECT_TRUE(app.IsMuted());
    EXPECT_EQ(app.MusicLevel(), 0);
    EXPECT_EQ(app.SoundLevel(), 0);
    EXPECT_EQ(app.GetMusicVolume(), 70);
    EXPECT_EQ(app.GetSfxVolume(), 60);

    // A volume set while muted is the player's, and stays silent until unmuted.
    app.SetMusicVolume(30, false);
    EXPECT_EQ(app.GetMusicVolume(), 30);
    EXPECT_EQ(app.MusicLevel(), 0);

    app.WriteSettings();
    Tide::TideProperties written = ReadPlayer();
    EXPECT_EQ(written.GetInteger(L"MusicVolume", -1), 30);
    EXPECT_EQ(written.GetInteger(L"SfxVolume", -1), 60);
    EXPECT_TRUE(written.GetBoolean(L"Muted", false));

    app.Unmute(false);
    EXPECT_FALSE(app.IsMuted());
    // Unmuting applies the 30 that was set while muted, not the 70 from before.
    EXPECT_EQ(app.MusicLevel(), 30);
    EXPECT_EQ(app.SoundLevel(), 60);
}

TEST_F(SettingsFixture, AnAutomaticMuteIsNotSavedAsThePlayersChoice) {
    LoopApp app;
    app.ReadSettings();
    app.Mute(true);
    EXPECT_TRUE(app.IsMuted());
    app.WriteSettings();
    // The fallback is true, so the check passes only if the key was written as false.
    EXPECT_FALSE(ReadPlayer().GetBoolean(L"Muted", true));
    app.Unmute(true);
    app.Unmute(true); // one unmute too many changes nothing
    // The count stops at 0. If it went to -1, the next mute would only bring it back to 0 and the
    // game would stay audible.
    EXPECT_EQ(app.MuteCount(), 0);
}

// One volume request and its results: stored is what the getters return afterwards, applied is the
// level in force, and warning tells whether the request was out of range.
struct VolumeCase {
    const char* name;
    int requested;
    bool temporary;
    int stored;
    int applied;
    bool warning;
};

class TideAppBaseVolumes : public testing::TestWithParam<VolumeCase> {};

// A request is clamped to 0 to 100 and applied in either case, but a temporary one leaves the
// stored volume at its default of 85. So a temporary 101 is applied as 100, leaves 85 stored and
// still logs the warning. Music and sound get the same request and have to behave alike.
TEST_P(TideAppBaseVolumes, VolumesAreClampedAndTemporaryOnesNotStored) {
    const VolumeCase& c = GetParam();
    testsupport::LogCapture log;
    LoopApp app;
    app.MakeSoundManagers();
    app.SetMusicVolume(c.requested, c.temporary);
    app.SetSfxVolume(c.requested, c.temporary);
    EXPECT_EQ(app.GetMusicVolume(), c.stored);
    EXPECT_EQ(app.GetSfxVolume(), c.stored);
    EXPECT_EQ(app.MusicLevel(), c.applied);
    EXPECT_EQ(app.SoundLevel(), c.applied);
    EXPECT_EQ(log.contains("Tide::MusicSoundBase::SetGlobalMusicVolume: WARNING : Invalid music volume."),
              c.warning);
    EXPECT_EQ(log.contains("Tide::MusicSoundBase::SetGlobalSoundVolume: WARNING : Invalid sound volume."),
              c.warning);
}

INSTANTIATE_TEST_SUITE_P(Table, TideAppBaseVolumes,
                         testing::Values(VolumeCase{"InRange", 40, false, 40, 40, false},
                                         VolumeCase{"Zero", 0, false, 0, 0, false},
                                         VolumeCase{"Full", 100, false, 100, 100, false},
                                         VolumeCase{"TooLoud", 150, false, 100, 100, true},
                                         VolumeCase{"Negative", -5, false, 0, 0, true},
                                         VolumeCase{"Temporary", 20, true, 85, 20, false},
                                         VolumeCase{"TemporaryTooLoud", 101, true, 85, 100, true}),
                         [](const testing::TestParamInfo<VolumeCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- Cursors and fades ----

TEST(TideAppBaseCursor, IndexesOutsideTheTableKeepTheCurrentCursor) {
    LoopApp app;
    app.SetCursor(5);
    EXPECT_EQ(app.GetCursor(), 5);
    app.SetCursor(13);
    EXPECT_EQ(app.GetCursor(), 5);
    app.SetCursor(-1);
    EXPECT_EQ(app.GetCursor(), 5);
    app.SetCursor(12);
    EXPECT_EQ(app.GetCursor(), 12);
}

// The system pointer is hidden only when three things hold together: custom cursors are on, the
// current index is in the table, and that index has an image. The steps change one of these at a
// time.
TEST(TideAppBaseCursor, ACustomImageHidesThePointerOnlyForItsOwnIndex) {
    LoopApp app;
    Tide::TideImage image;
    app.SetCursorImage(3, &image);
    app.SetCursorImage(13, &image); // outside the table: ignored
    app.SetCursor(3);
    EXPECT_FALSE(KInput::isPointerHidden()) << "custom cursors are off";
    app.EnableCustomCursor(true);
    EXPECT_TRUE(app.IsCustomCursorEnabled());
    EXPECT_TRUE(KInput::isPointerHidden());
    app.SetCursor(4);
    EXPECT_FALSE(KInput::isPointerHidden()) << "no image for cursor 4: the system cursor shows";
    app.SetCursor(3);
    EXPECT_TRUE(KInput::isPointerHidden());
    app.SetCursor(13);
    // The refused index changes nothing, so cursor 3 keeps its image and the pointer stays hidden.
    EXPECT_EQ(app.GetCursor(), 3);
    EXPECT_TRUE(KInput::isPointerHidden());
    app.EnableCustomCursor(false);
    // The hidden state is held by KInput and not by the app, so ending with a visible pointer also
    // leaves it right for later tests.
    EXPECT_FALSE(KInput::isPointerHidden());
}

// Counts the calls, so that a test can tell one notice from none or from a repeated one.
class RecordingFadeListener : public TideAppBase::FadeListener {
public:
    int outs = 0, ins = 0;
    void OnFadeOutFinished() override { ++outs; }
    void OnFadeInFinished() override { ++ins; }
};

TEST(TideAppBaseFade, AFadeInStaysBlackForATenthThenEndsAfterItsDuration) {
    LoopApp app;
    RecordingFadeListener listener;
    app.StartFadeIn(1.0f, &listener);
    // Steps of 10 ms: 10 black steps, 100 brightening, then the end on the next one.
    for (int i = 0; i < 111; ++i)
        app.UpdateScreenFade(1.0f);
    EXPECT_EQ(listener.ins, 0);
    // Up to three more steps are allowed, because adding up many small float steps need not reach
    // the end at exactly the same count.
    for (int i = 0; i < 3 && listener.ins == 0; ++i)
        app.UpdateScreenFade(1.0f);
    EXPECT_EQ(listener.ins, 1);
    app.UpdateScreenFade(1.0f);
    // The listener is told once; updates after the end do not call it again.
    EXPECT_EQ(listener.ins, 1);
}

TEST(TideAppBaseFade, StartingAFadeOutEndsARunningFadeIn) {
    LoopApp app;
    RecordingFadeListener first, second;
    app.StartFadeIn(1.0f, &first);
    app.StartFadeOut(0.5f, &second);
    // The interrupted fade in reports its end at once, before any update, so a listener waiting
    // for it is not left hanging.
    EXPECT_EQ(first.ins, 1);
    // Sixty steps of 10 ms make 0.6 s, enough for the half second of the fade out.
    for (int i = 0; i < 60; ++i)
        app.UpdateScreenFade(1.0f);
    EXPECT_EQ(second.outs, 1);
    EXPECT_EQ(first.outs, 0);
}

// ---- Accessors ----

TEST(TideAppBaseAccessors, ATitleBecomesTheFolderNameWhileNoneIsSet) {
    // The name is global and may have been left set by something earlier; the title is taken over
    // only while it is empty.
    Tide::SetAppDataFolderNameGlobal(L"");
    {
        LoopApp app;
        app.SetTitle("Tide Test");
        EXPECT_EQ(app.GetTitle(), L"Tide Test");
        EXPECT_EQ(app.GetAppDataFolderName(), L"Tide Test");
        app.SetTitle(L"Other");
        // The first title has filled the name, so a later title no longer changes it and the
        // player's files stay where they are. Only an explicit SetAppDataFolderName replaces it.
        EXPECT_EQ(app.GetAppDataFolderName(), L"Tide Test");
        app.SetAppDataFolderName("Named");
        EXPECT_EQ(app.GetAppDataFolderName(), L"Named");
    }
    // The name outlives the app, so it is cleared for the tests that follow.
    Tide::SetAppDataFolderNameGlobal(L"");
}

// The inner block ends the app's life before the last check: the constructor registers the object
// as the singleton, and the destructor has to take it out again, or GetApp would return a pointer
// to a destroyed object.
TEST(TideAppBaseAccessors, ConstructorMakesTheSingletonAndSetsTheDefaults) {
    {
        LoopApp app;
        EXPECT_EQ(TideAppBase::GetApp(), &app);
        EXPECT_EQ(app.GetTitle(), L"GameX");
        EXPECT_EQ(app.GetVersion(), L"1.0");
        EXPECT_EQ(app.GetWidth(), 800);
        EXPECT_EQ(app.GetHeight(), 600);
        EXPECT_TRUE(app.IsVSyncEnabled());
        EXPECT_FLOAT_EQ(app.GetLoadingProgress(), 1.0f);
        EXPECT_EQ(app.GetInitFailure(), TideAppBase::InitFailure::None);
    }
    EXPECT_EQ(TideAppBase::GetApp(), nullptr);
}

} // namespace
