// The tutorial's registry of steps: starting and ending steps with the listeners told once, the
// start sound, steps switched off in the profile, skipping the whole tutorial, the hint button's
// question, and the listener objects that register for their lifetime; the pointing arrow's aim.
#include "scenes/Tutorial.h"

#include "core/NamedValueStore.h"
#include "framework/AppServices.h"
#include "framework/MusicSoundBase.h"
#include "framework/SoundEffectTable.h"
#include "framework/SoundManager.h"
#include "platform/FileSystem.h"
#include "platform/SoundMixer.h"
#include "scenes/QuenScene.h"
#include "scenes/TutorialArrow.h"
#include "scenes/TutorialListenerObj.h"
#include "tests/support/CountedSounds.h"
#include "tests/support/FakeSound.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using Tide::Tutorial;
using TutorialStrings = std::vector<std::string>;

namespace {

// The sound table with the tutorial's sound on a stand-in sound, so that a test counts its plays.
class TutorialSound : public testsupport::CountedSounds {
public:
    TutorialSound() : CountedSounds({"misc/tutorial_app"}) {}
    int plays() const { return CountedSounds::plays("misc/tutorial_app"); }
};

// Writes what it hears as "start <step> <text>" and "end <step>".
class RecordingListener : public Tutorial::TutorialListener {
public:
    // The log belongs to the test and must outlive the listener. Several listeners can share one
    // log, which then shows the order in which they were told, and the name keeps them apart, as
    // in "a:start 2 x".
    explicit RecordingListener(TutorialStrings* log, const std::string& name = "")
        : m_log(log), m_name(name) {}
    void OnStepStart(int step, const std::string& text) override {
        m_log->push_back(m_name + "start " + std::to_string(step) + " " + text);
        if (onStart) onStart(step);
    }
    void OnStepEnd(int step) override {
        m_log->push_back(m_name + "end " + std::to_string(step));
        if (onEnd) onEnd(step);
    }
    // Optional hooks, run after the call has been logged. What a hook causes therefore appears in
    // the log after the entry that set it off.
    std::function<void(int)> onStart, onEnd;

private:
    TutorialStrings* m_log;
    std::string m_name;
};

class TutorialTest : public ::testing::Test {
protected:
    // Active steps and listeners are static, so leftovers are cleared before the fixture's
    // listener joins.
    void SetUp() override {
        Tutorial::ClearActiveSteps();
        Tutorial::AddListener(&m_listener);
    }
    void TearDown() override {
        // The registry keeps a pointer to a member of this fixture, so the listener must leave
        // before the fixture is destroyed.
        Tutorial::RemoveListener(&m_listener);
        Tutorial::ClearActiveSteps();
    }
    // The default of -1 separates a step that was never written from one stored as 0, which
    // IsStepDisabled cannot do.
    static int DisabledValue(int step) {
        return Tide::GetProfileInt(L"TUTORIAL_DISABLED_" + std::to_wstring(step), -1);
    }

    testsupport::ProfileSandbox m_profile;
    TutorialSound m_sound;
    // Declared before the listener, which is given its address, so the log is built first and
    // destroyed last.
    TutorialStrings m_log;
    RecordingListener m_listener{&m_log};
};

// ---- Starting and ending ----

TEST_F(TutorialTest, AStepStartedTwiceIsHeardOnceButItsSoundPlaysBothTimes) {
    // The sound belongs to the call and the announcement to the change from inactive to active.
    // Two calls thus give two plays but one entry.
    Tutorial::StartStep(2, "TT_TUTORIAL_KEY_CU");
    Tutorial::StartStep(2, "TT_TUTORIAL_KEY_CU");
    EXPECT_EQ(m_log, TutorialStrings{"start 2 TT_TUTORIAL_KEY_CU"});
    EXPECT_EQ(m_sound.plays(), 2);
    EXPECT_TRUE(Tutorial::IsStepActive(2));
    EXPECT_TRUE(Tutorial::IsAnyStepActive());
    EXPECT_FALSE(Tutorial::IsStepActive(3));
}

TEST_F(TutorialTest, ADisabledStepOnlyPlaysTheSound) {
    // The profile is written directly, which shows that StartStep looks the flag up there. A
    // disabled step plays its sound but is neither announced nor made active.
    Tide::SetProfileInt(L"TUTORIAL_DISABLED_4", 1);
    Tutorial::StartStep(4, "TT_TUTORIAL_INV_OBJ_USE");
    EXPECT_EQ(m_log, TutorialStrings{});
    EXPECT_EQ(m_sound.plays(), 1);
    EXPECT_FALSE(Tutorial::IsStepActive(4));
    EXPECT_FALSE(Tutorial::IsAnyStepActive());
    // Switched on again it starts.
    Tutorial::EnableStep(4);
    // Switching a step on stores 0 and does not remove the entry.
    EXPECT_EQ(DisabledValue(4), 0);
    Tutorial::StartStep(4, "TT_TUTORIAL_INV_OBJ_USE");
    EXPECT_EQ(m_log, TutorialStrings{"start 4 TT_TUTORIAL_INV_OBJ_USE"});
}

// Ends are sent before the step starts, while it is active and once more afterwards. Only the
// middle one reaches the listener.
TEST_F(TutorialTest, EndingIsHeardOnlyForAnActiveStep) {
    Tutorial::EndStep(1);
    EXPECT_EQ(m_log, TutorialStrings{});
    Tutorial::StartStep(1, "TT_TUTORIAL_INVENTORY_BTN");
    Tutorial::EndStep(1);
    Tutorial::EndStep(1);
    EXPECT_EQ(m_log, (TutorialStrings{"start 1 TT_TUTORIAL_INVENTORY_BTN", "end 1"}));
    EXPECT_FALSE(Tutorial::IsStepActive(1));
    // Ending does not switch the step off.
    EXPECT_FALSE(Tutorial::IsStepDisabled(1));
}

// The steps are dropped with no end announced, so a listener that opened something for a step must
// tidy it up by itself. Step 0 is announced again later because it no longer counts as active.
TEST_F(TutorialTest, ClearingForgetsTheActiveStepsWithoutTellingAnyone) {
    Tutorial::StartStep(0, "TT_TUTORIAL_HIDDEN_OBJ");
    Tutorial::StartStep(6, "TT_TUTORIAL_GO_TO_ANOTHER_LOCATION");
    m_log.clear();
    Tutorial::ClearActiveSteps();
    EXPECT_EQ(m_log, TutorialStrings{});
    EXPECT_FALSE(Tutorial::IsAnyStepActive());
    // The next scene starts the step anew.
    Tutorial::StartStep(0, "TT_TUTORIAL_HIDDEN_OBJ");
    EXPECT_EQ(m_log, TutorialStrings{"start 0 TT_TUTORIAL_HIDDEN_OBJ"});
}

// Step 5 is enabled without having been disabled and still gets a stored 0, whereas step 3 is
// never touched and reads as -1. Step 10 checks a key with two digits.
TEST_F(TutorialTest, DisablingWritesOneProfileIntPerStep) {
    struct Case {
        int step;
        bool disable;
        int stored;
    };
    const Case cases[] = {{0, true, 1}, {10, true, 1}, {5, false, 0}, {7, true, 1}};
    for (const Case& c : cases) {
        if (c.disable)
            Tutorial::DisableStep(c.step);
        else
            Tutorial::EnableStep(c.step);
        EXPECT_EQ(DisabledValue(c.step), c.stored) << "step " << c.step;
        EXPECT_EQ(Tutorial::IsStepDisabled(c.step), c.stored != 0) << "step " << c.step;
    }
    EXPECT_FALSE(Tutorial::IsStepDisabled(3));
    EXPECT_EQ(DisabledValue(3), -1) << "an untouched step writes nothing";
}

// ---- Skipping ----

TEST_F(TutorialTest, SkippingDuringStepThreeSwitchesOffAllElevenStepsAndEndsStepThreeOnce) {
    Tutorial::StartStep(3, "TT_TUTORIAL_INV_OBJ_USE");
    m_log.clear();
    Tutorial::SkipTutorial();
    EXPECT_EQ(m_log, TutorialStrings{"end 3"});
    for (int step = 0; step < Tutorial::kStepCount; ++step)
        EXPECT_EQ(DisabledValue(step), 1) << "step " << step;
    EXPECT_EQ(Tide::GetProfileInt(L"TUTORIAL_SKIPED", 0), 1);
    EXPECT_TRUE(Tide::GetProfileBool(L"TUTORIAL_SKIPPED", false));
    EXPECT_FALSE(Tutorial::IsAnyStepActive());
    // Nothing starts afterwards.
    Tutorial::StartStep(5, "TT_TUTORIAL_HIDDEN_SHOW");
    EXPECT_EQ(m_log, TutorialStrings{"end 3"});
}

TEST_F(TutorialTest, ListenersSeeEveryStepAlreadySwitchedOffWhenTheyHearTheEnd) {
    // A listener taking its window down may ask about the step: by then it is switched off.
    std::vector<bool> disabledWhenHeard;
    // The flag is read inside the callback. If the skip told its listeners first and wrote the
    // flags afterwards, this would record false.
    m_listener.onEnd = [&](int step) { disabledWhenHeard.push_back(Tutorial::IsStepDisabled(step)); };
    Tutorial::StartStep(8, "TT_TUTORIAL_HIDDEN_INTERACTOVE_HO_TAKE_OBJECT");
    Tutorial::StartStep(9, "TT_TUTORIAL_HIDDEN_INTERACTOVE_HO_APP_OBJECT");
    m_log.clear();
    Tutorial::SkipTutorial();
    EXPECT_EQ(m_log, (TutorialStrings{"end 8", "end 9"}));
    EXPECT_EQ(disabledWhenHeard, (std::vector<bool>{true, true}));
}

// ---- Listeners ----

TEST_F(TutorialTest, AListenerRegisteredTwiceHearsOnceAndNothingAfterItLeaves) {
    TutorialStrings other;
    RecordingListener second(&other);
    Tutorial::AddListener(&second);
    Tutorial::AddListener(&second);
    Tutorial::AddListener(nullptr);
    Tutorial::StartStep(10, "TT_TUTORIAL_MAP_MAP");
    EXPECT_EQ(other, TutorialStrings{"start 10 TT_TUTORIAL_MAP_MAP"});
    Tutorial::RemoveListener(&second);
    Tutorial::RemoveListener(&second);
    Tutorial::EndStep(10);
    EXPECT_EQ(other, TutorialStrings{"start 10 TT_TUTORIAL_MAP_MAP"});
    EXPECT_EQ(m_log, (TutorialStrings{"start 10 TT_TUTORIAL_MAP_MAP", "end 10"}));
}

// During the end of step 2 the first listener removes itself and the third. The third has not been
// told yet and must now be passed over, while the second must still be told although the list
// changed around it. When the step starts again only the second is left, which gives the single
// "b:start 2 y".
TEST_F(TutorialTest, AListenerMayLeaveOrSendAnotherAwayWhileBeingTold) {
    TutorialStrings log;
    RecordingListener first(&log, "a:"), second(&log, "b:"), third(&log, "c:");
    Tutorial::RemoveListener(&m_listener);
    Tutorial::AddListener(&first);
    Tutorial::AddListener(&second);
    Tutorial::AddListener(&third);
    // The first one leaves and takes the third with it when a step ends.
    first.onEnd = [&](int) {
        Tutorial::RemoveListener(&first);
        Tutorial::RemoveListener(&third);
    };
    Tutorial::StartStep(2, "x");
    Tutorial::EndStep(2);
    Tutorial::StartStep(2, "y");
    EXPECT_EQ(log, (TutorialStrings{"a:start 2 x", "b:start 2 x", "c:start 2 x", "a:end 2", "b:end 2",
                                    "b:start 2 y"}));
    // The local listeners must all be out of the registry before they are destroyed. The first and
    // third have already left through the hook.
    Tutorial::RemoveListener(&second);
    Tutorial::AddListener(&m_listener);
}

// A listener object places itself on the scene's GUI level 4 and hears steps until it leaves the
// scene: at once when the scene deletes it (before the deletion itself runs), or when it is deleted.
TEST_F(TutorialTest, AListenerObjectHearsTheTutorialWhileItLivesInItsScene) {
    struct Case {
        const char* name;
        bool sceneDeletes;
    };
    for (const Case& c : {Case{"the scene deletes it", true}, Case{"it is deleted", false}}) {
        SCOPED_TRACE(c.name);
        testsupport::RecordingMessageBoxSink boxes;
        Tide::QuenScene scene(nullptr);
        TutorialStrings heard;
        struct Ear : Tutorial::TutorialListenerObj {
            Ear(Tide::QuenScene* scene, TutorialStrings* heard)
                : TutorialListenerObj(scene), m_heard(heard) {}
            void OnStepStart(int step, const std::string&) override {
                m_heard->push_back(std::to_string(step));
            }
            TutorialStrings* m_heard;
        };
        auto* obj = new Ear(&scene, &heard);
        // The object's place on the level is only queued by its constructor. It shows up in the
        // level's list after this flush.
        scene.FlushPendingObjects();
        const auto& level = scene.GetGuiLevelObjects(Tutorial::TutorialListenerObj::kGuiLevel);
        EXPECT_NE(std::find(level.begin(), level.end(), obj), level.end()) << "on the HUD level";
        EXPECT_TRUE(Tutorial::HasListener(obj));
        Tutorial::StartStep(2, "t");
        Tutorial::EndStep(2);
        if (c.sceneDeletes) {
            // The scene puts the deletion off, but the object must stop hearing at once. Otherwise
            // a step started in between would reach an object that is on its way out.
            scene.DeleteObject(obj);
            EXPECT_FALSE(Tutorial::HasListener(obj)) << "gone before the deletion runs";
        } else {
            // When the test deletes the object itself, the scene has to let go of it first.
            // Without the removal and the flush the scene would keep a dangling pointer.
            scene.RemoveFromRender(obj);
            scene.FlushPendingObjects();
            delete obj;
            EXPECT_FALSE(Tutorial::HasListener(obj));
        }
        Tutorial::StartStep(3, "t");
        Tutorial::EndStep(3);
        // Step 2 was heard while the object was registered and step 3 came after it had left. Both
        // ways of deleting must give the same result.
        EXPECT_EQ(heard, TutorialStrings{"2"});
    }
}

// ---- The hint button's question ----

TEST_F(TutorialTest, DuringATutorialOnlyTheHintStepLetsTheHintButtonAct) {
    struct Case {
        std::vector<int> active;
        bool lets;
        TutorialStrings heard;
    };
    const Case cases[] = {
        {{}, true, {}},
        {{7}, true, {"end 7"}},
        {{3}, false, {}},
        {{3, 7}, true, {"end 7"}},
    };
    for (const Case& c : cases) {
        Tutorial::ClearActiveSteps();
        // The call under test switches step 7 off in the profile, which lasts from one case to the
        // next. Without this a later case could not start it.
        Tutorial::EnableStep(7);
        for (int step : c.active)
            Tutorial::StartStep(step, "t");
        // Drops the start entries, so the log holds only what the question itself causes.
        m_log.clear();
        EXPECT_EQ(Tutorial::LetHintButtonAct(), c.lets) << c.active.size() << " steps active";
        EXPECT_EQ(m_log, c.heard);
        const bool hintStepWasActive = c.heard.size() == 1;
        EXPECT_EQ(Tutorial::IsStepDisabled(7), hintStepWasActive);
        EXPECT_FALSE(Tutorial::IsStepActive(7));
    }
}

// ---- The arrow ----

TEST(TutorialArrowTest, TheArrowPointsFromItsStartToItsTargetWithItsTipAGapShort) {
    testsupport::RecordingMessageBoxSink boxes;
    Tide::QuenScene scene(nullptr);
    struct Case {
        float fromX, fromY, toX, toY, gap;
        float rotation, x, y;
    };
    // Half the arrow's width (69.75) plus the gap lies between its centre and the target.
    const Case cases[] = {
        {100, 100, 300, 100, 10, 0.0f, 220.25f, 100.0f},   // right
        {100, 300, 100, 100, 10, -90.0f, 100.0f, 179.75f}, // up
        {100, 100, 100, 300, 0, 90.0f, 100.0f, 230.25f},   // down
        {300, 100, 100, 100, 10, 180.0f, 179.75f, 100.0f}, // left
        {0, 0, 300, 400, 30.25f, 53.130102f, 240.0f, 320.0f},
        {0, 400, 300, 0, 30.25f, -53.130102f, 240.0f, 80.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromX) + "," + std::to_string(c.fromY) + " -> " +
                     std::to_string(c.toX) + "," + std::to_string(c.toY));
        auto* arrow = new Tutorial::TutorialArrow(&scene, c.fromX, c.fromY, c.toX, c.toY, c.gap, 0, 3);
        EXPECT_NEAR(arrow->GetRotation(), c.rotation, 0.001f);
        EXPECT_NEAR(arrow->GetX(), c.x, 0.01f);
        EXPECT_NEAR(arrow->GetY(), c.y, 0.01f);
        EXPECT_FLOAT_EQ(arrow->GetWidth(), 139.5f);
        EXPECT_FLOAT_EQ(arrow->GetHeight(), 65.25f);
        EXPECT_TRUE(arrow->IsLooping());
        // The arrow joins the scene when it is made, so the scene must drop it before it is
        // deleted and before the next case begins.
        scene.RemoveFromRender(arrow);
        scene.FlushPendingObjects();
        delete arrow;
    }
}

TEST(TutorialArrowTest, AnArrowThatFollowsAnObjectAimsAtItLessTheOffsetOnEveryUpdate) {
    testsupport::RecordingMessageBoxSink boxes;
    Tide::QuenScene scene(nullptr);
    Tutorial::TutorialArrow arrow(&scene, 100, 100, 300, 100, 10, 0, 3);
    Tide::BaseGameObj target(&scene);
    target.SetPosition(500.0f, 400.0f);
    arrow.SetTarget(&target);
    arrow.SetTargetOffset(0.0f, 100.0f);
    // Nothing moves until the next update.
    EXPECT_NEAR(arrow.GetX(), 220.25f, 0.01f);
    arrow.UpdateActions(1.0f);
    // From (100, 100) to (500, 300): down and to the right.
    EXPECT_NEAR(arrow.GetTo().x, 500.0f, 0.001f);
    EXPECT_NEAR(arrow.GetTo().y, 300.0f, 0.001f);
    EXPECT_NEAR(arrow.GetRotation(), 26.565051f, 0.001f);
    // Less the offset this is (100, 500), straight below the start. The arrow turns to 90 degrees
    // and its centre stops 69.75 + 10 = 79.75 above that point.
    target.SetPosition(100.0f, 600.0f);
    arrow.UpdateActions(1.0f);
    EXPECT_NEAR(arrow.GetRotation(), 90.0f, 0.001f);
    EXPECT_NEAR(arrow.GetX(), 100.0f, 0.01f);
    EXPECT_NEAR(arrow.GetY(), 500.0f - 79.75f, 0.01f);
    // Without a target the arrow keeps its last aim, so moving the object afterwards has no
    // effect. It also leaves the arrow with no pointer to the object, which is destroyed before
    // it.
    arrow.SetTarget(nullptr);
    target.SetPosition(900.0f, 900.0f);
    arrow.UpdateActions(1.0f);
    EXPECT_NEAR(arrow.GetRotation(), 90.0f, 0.001f);
    // The arrow is a local and is destroyed before the scene, so the scene has to let go of it
    // first.
    scene.RemoveFromRender(&arrow);
    scene.FlushPendingObjects();
}

} // namespace
