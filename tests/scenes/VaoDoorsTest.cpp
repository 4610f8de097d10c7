/*
 * Drives a VaoDoors object with a scripted pointer inside a running game, then checks light-mapped
 * animations on their own. For the doors, SetUp writes a small animation to disk, lets the manager
 * scan it and places the door in a scene; the player moves the pointer, the door's click area
 * passes the mouse events to the door, and DoorLog keeps the door's callbacks in order for the
 * tests to compare. Once a script has taken control of the door, the pointer must no longer move
 * it. The light tests need no game: they queue the object in a test scene and call OnTimer by
 * hand.
 */
#include <gtest/gtest.h>

#include "engine/KInput.h"
#include "framework/WidgetManager.h"
#include "scenes/QuenScene.h"
#include "scenes/SceneNodeRecord.h"
#include "scenes/VaoDoors.h"
#include "scenes/VertexAnimObjLightMap.h"
#include "scenes/VertexAnimationManager.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/TestObjScene.h"
#include "tests/support/VaoWriter.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

using testsupport::ScriptedGame;
using testsupport::ScriptedPlayer;
using Tide::BaseGameObj;
using Tide::VaoDoors;

namespace {

using DoorsStrings = std::vector<std::string>;

// Writes a file under the current folder (the scripted game's own folder).
void WriteFile(const std::string& path, const std::string& bytes) {
    // An ofstream does not create missing folders, so they have to exist before the file is
    // opened.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A door of 10 frames at 25 frames a second in the group "DOORS", its world box 200 x 300 at (400, 300).
void WriteDoor() {
    // Ten frames at 25 a second give the times the tests expect: 10 / 25 = 0.40 s to open, and 9 /
    // 25 = 0.36 s to close from the last frame, index 9.
    testsupport::VaoFile file = testsupport::triangleAnimation(10, 2.0f, "VERSION:1.1");
    file.centreX = 400;
    file.centreY = 300;
    file.width = 200;
    file.height = 300;
    file.texture = "door.bmp";
    WriteFile("res/vertexanimation/doors/door.vao", file.bytes());
    const auto bmp = testsupport::BmpBuilder(2, 2, 24).rows({0x804020, 0x804020, 0x804020, 0x804020}).build();
    WriteFile("res/vertexanimation/doors/textures/door.bmp", std::string(bmp.begin(), bmp.end()));
}

class DoorLog : public Tide::CutSceneDoorListener {
public:
    void OnDoorOpenStart() override { calls.push_back("open start"); }
    void OnDoorCloseStart() override { calls.push_back("close start"); }
    void OnDoorOpening(float seconds) override { calls.push_back("opening " + Seconds(seconds)); }
    void OnDoorClosing(float seconds) override { calls.push_back("closing " + Seconds(seconds)); }
    void OnDoorOpened() override { calls.push_back("opened"); }
    void OnDoorClosed() override { calls.push_back("closed"); }
    DoorsStrings calls;

private:
    // Adding 0.5 before the cut rounds to whole hundredths, so a float just below 0.36 still gives
    // "36cs" and not "35cs".
    static std::string Seconds(float s) { return std::to_string(static_cast<int>(s * 100.0f + 0.5f)) + "cs"; }
};

// A scene holding the door, a catcher-like template for its click area and a spot away from it.
class DoorScene : public Tide::QuenScene {
public:
    explicit DoorScene(Tide::TideAppBase* app) : QuenScene(app) {}
    BaseGameObj* Find(const std::string& name) {
        auto it = m_byName.find(name);
        return it == m_byName.end() ? nullptr : it->second;
    }
    std::map<std::string, BaseGameObj*> m_byName;
};

class VaoDoorsTest : public ::testing::Test {
protected:
    // The order matters: the files must be on disk before ScanAll, and the scan must be done
    // before the door asks for "door" by name. The template differs from the door in layer, height
    // and position, so a test can tell which of the two a value came from.
    void SetUp() override {
        ASSERT_TRUE(m_game.ok()) << m_game.error();
        WriteDoor();
        m_manager = std::make_unique<Tide::VertexAnimationManager>();
        m_manager->ScanAll();
        m_scene = new DoorScene(&m_game.app());
        m_game.app().GetWidgetManager()->AddWidget(m_scene);
        m_game.app().GetWidgetManager()->SetFocus(m_scene);
        m_template = std::make_unique<BaseGameObj>(m_scene);
        m_template->Place(6, 400, 320, 120, 200);
        m_door = new VaoDoors(m_scene, L"door", 5, m_template.get(), &m_log);
        // Lies well clear of the click area, so moving here makes the pointer leave the door. Its
        // own listener, m_quiet, keeps these events out of m_log.
        auto* away = new BaseGameObj(m_scene);
        away->Place(2, 850, 600, 100, 100);
        away->SetMouseListener(&m_quiet);
        m_scene->AddToRender(away, 0);
        away->SetMouseEnabled(true);
        m_scene->m_byName = {{"door_area", m_door->GetClickArea()}, {"away", away}};
        m_player = std::make_unique<ScriptedPlayer>(
            m_game.app(), *m_scene, [this](const std::string& n) { return m_scene->Find(n); });
        ASSERT_TRUE(m_player->WaitForEntry());
    }
    void TearDown() override {
        m_player.reset();
        // GoogleTest runs TearDown even when an assertion in SetUp failed, and then the scene may
        // not exist yet. The scene leaves the widget manager before it is deleted, so no dangling
        // pointer stays there.
        if (m_scene != nullptr) {
            m_game.app().GetWidgetManager()->RemoveWidget(m_scene);
            delete m_scene;
        }
        m_template.reset();
        m_manager.reset();
        // The mouse transform is static state that outlives the fixture, so it is set back to no
        // offset and scale 1 for the tests that follow.
        KInput::setMouseTransform(0, 0, 1.0f);
    }
    // Call this only after the door has begun to move: a door that has not started counts as
    // stopped too.
    bool Settled() {
        return m_player->WaitUntil([this] { return !m_door->IsPlaying(); }, 200, "the door stops");
    }

    ScriptedGame m_game{"doors"};
    std::unique_ptr<Tide::VertexAnimationManager> m_manager;
    DoorScene* m_scene = nullptr;
    std::unique_ptr<BaseGameObj> m_template;
    VaoDoors* m_door = nullptr;
    Tide::ObjMouseListener m_quiet;
    DoorLog m_log;
    std::unique_ptr<ScriptedPlayer> m_player;
};

TEST_F(VaoDoorsTest, TheDoorShowsItsFirstFrameInItsWorldBoxWithTheTemplatesClickArea) {
    EXPECT_FALSE(m_door->IsPlaying());
    EXPECT_EQ(m_door->GetFrame(), 0.0f);
    EXPECT_EQ(m_door->GetX(), 400.0f);
    EXPECT_EQ(m_door->GetHeight(), 300.0f);
    EXPECT_EQ(m_door->GetLayer(), 5);
    BaseGameObj* area = m_door->GetClickArea();
    EXPECT_EQ(area->GetY(), 320.0f);
    EXPECT_EQ(area->GetWidth(), 120.0f);
    EXPECT_EQ(area->GetLayer(), 6);
    // The cast converts the door to its listener base, so that both sides of the comparison have
    // the same pointer type.
    EXPECT_EQ(area->GetMouseListener(), static_cast<Tide::ObjMouseListener*>(m_door));
    EXPECT_FALSE(area->IsMouseEnabled());
    EXPECT_EQ(m_door->GetSound(), "misc/door_open");
    EXPECT_TRUE(m_game.boxes().boxes.empty());
}

TEST_F(VaoDoorsTest, APointerOnTheClickAreaOpensTheDoorAndLeavingClosesIt) {
    // Never enabled: the pointer passes over it unnoticed.
    ASSERT_TRUE(m_player->MoveTo("door_area")) << m_player->LastError();
    m_player->WaitTicks(5);
    EXPECT_FALSE(m_door->IsPlaying());
    EXPECT_TRUE(m_log.calls.empty());
    // The pointer has to be outside before the area is enabled, so that the next move counts as
    // entering it.
    ASSERT_TRUE(m_player->MoveTo("away"));

    m_door->SetClickAreaVisible(true);
    ASSERT_TRUE(m_player->MoveTo("door_area")) << m_player->LastError();
    EXPECT_EQ(m_log.calls, (DoorsStrings{"open start", "opening 40cs"}));
    EXPECT_TRUE(m_door->IsPlaying());
    EXPECT_FALSE(m_door->IsReverse());
    ASSERT_TRUE(Settled()) << m_player->LastError();
    EXPECT_EQ(m_door->GetFrame(), 9.0f);
    EXPECT_EQ(m_log.calls.back(), "opened");

    m_log.calls.clear();
    ASSERT_TRUE(m_player->MoveTo("away"));
    // Leaving plays the same frames backwards from frame 9, hence 36cs and not the 40cs of a full
    // opening.
    EXPECT_EQ(m_log.calls, (DoorsStrings{"close start", "closing 36cs"}));
    EXPECT_TRUE(m_door->IsReverse());
    ASSERT_TRUE(Settled()) << m_player->LastError();
    EXPECT_EQ(m_door->GetFrame(), 0.0f);
    EXPECT_EQ(m_log.calls.back(), "closed");
}

TEST_F(VaoDoorsTest, LeavingHalfWayClosesFromTheFrameReached) {
    m_door->SetClickAreaVisible(true);
    ASSERT_TRUE(m_player->MoveTo("door_area"));
    ASSERT_TRUE(m_player->WaitUntil([this] { return m_door->GetFrame() >= 4.0f; }, 100, "half open"));
    const float reached = m_door->GetFrame();
    ASSERT_TRUE(m_door->IsPlaying());
    ASSERT_TRUE(m_player->MoveTo("away"));
    EXPECT_TRUE(m_door->IsReverse());
    // The door may advance a little before the pointer is seen to leave, so one more frame is
    // allowed; a jump to frame 9 would fail.
    EXPECT_LE(m_door->GetFrame(), reached + 1.0f) << "no jump to the end";
    ASSERT_TRUE(Settled());
    EXPECT_EQ(m_log.calls.back(), "closed");
    EXPECT_EQ(std::count(m_log.calls.begin(), m_log.calls.end(), "opened"), 0);
}

TEST_F(VaoDoorsTest, AScriptedDoorNoLongerFollowsThePointer) {
    struct Case {
        const char* what;
        void (*script)(VaoDoors&);
        float frame;
    };
    const std::vector<Case> cases = {
        {"shown open", [](VaoDoors& d) { d.ShowOpened(); }, 9.0f},
        {"shown closed", [](VaoDoors& d) { d.ShowClosed(); }, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_log.calls.clear();
        m_door->SetClickAreaVisible(true);
        // Both calls jump straight to their frame without telling the listener, so the log stays
        // empty. The second case runs on the same door, which the first one left open and
        // scripted.
        c.script(*m_door);
        EXPECT_TRUE(m_door->IsScripted());
        EXPECT_EQ(m_door->GetFrame(), c.frame);
        ASSERT_TRUE(m_player->MoveTo("door_area"));
        m_player->WaitTicks(5);
        ASSERT_TRUE(m_player->MoveTo("away"));
        m_player->WaitTicks(5);
        EXPECT_FALSE(m_door->IsPlaying());
        EXPECT_EQ(m_door->GetFrame(), c.frame);
        EXPECT_TRUE(m_log.calls.empty());
    }
}

TEST_F(VaoDoorsTest, OpenAfterOpensOnItsTimer) {
    m_door->OpenAfter(0.5f);
    EXPECT_TRUE(m_door->IsScripted());
    // The door must stay still for 45 ticks and then start within the next wait, which has a limit
    // of 20. The log then holds no "open start": that call comes with the pointer, not with the
    // timer.
    m_player->WaitTicks(45);
    EXPECT_FALSE(m_door->IsPlaying());
    ASSERT_TRUE(m_player->WaitUntil([this] { return m_door->IsPlaying(); }, 20, "the timer"));
    EXPECT_EQ(m_log.calls, DoorsStrings{"opening 40cs"});
    ASSERT_TRUE(Settled());
    EXPECT_EQ(m_log.calls.back(), "opened");
}

// ---- Light-mapped animations ----

class VertexAnimObjLightMapTest : public ::testing::Test {
protected:
    testsupport::TestObjScene m_scene;
};

TEST_F(VertexAnimObjLightMapTest, ItStartsAdditiveAtAlphaTwentyWithTheLightMapLevels) {
    auto* light = m_scene.Make<Tide::VertexAnimObjLightMap>();
    EXPECT_TRUE(light->mAdditive);
    EXPECT_EQ(light->GetColor().a, 20);
    EXPECT_EQ(light->GetHighLevel(), 30);
    EXPECT_EQ(light->GetLowLevel(), 8);
    EXPECT_FALSE(light->IsRegular());
}

TEST_F(VertexAnimObjLightMapTest, TheCycleStartsWhenQueuedAndPausesAndResumes) {
    struct Case {
        const char* what;
        bool regular;
        bool pulsing;
        size_t timers;
        int alpha;
    };
    for (const Case& c : {Case{"random: a slow pulse at once", false, true, 1, 20},
                          Case{"regular: the first fade waits", true, false, 1, 200}}) {
        SCOPED_TRACE(c.what);
        auto* light = m_scene.Make<Tide::VertexAnimObjLightMap>();
        // Sets high level 200 and low level 50. A regular light therefore waits at alpha 200 with
        // its timer pending, while a random one keeps the default 20 and pulses as soon as it is
        // queued.
        if (c.regular) light->SetRegularFlicker(200, 50, 0.5f, 0.25f);
        light->Pause();
        m_scene.AddToRender(light, 0);
        EXPECT_FALSE(light->IsPaused()) << "queuing clears the paused flag";
        EXPECT_EQ(light->IsPulsing(), c.pulsing);
        EXPECT_EQ(light->PendingTimers(), c.timers);
        EXPECT_EQ(light->GetColor().a, c.alpha);
        light->Pause();
        EXPECT_FALSE(light->IsPulsing());
        const bool phase = light->GetPhase();
        // Calling the timer by hand shows the pause at work: the phase stays while paused, and the
        // same call after Resume flips it.
        light->OnTimer(Tide::VertexAnimObjLightMap::kTimerId);
        EXPECT_EQ(light->GetPhase(), phase) << "a paused light does nothing";
        light->Resume();
        EXPECT_FALSE(light->IsPaused());
        light->OnTimer(Tide::VertexAnimObjLightMap::kTimerId);
        EXPECT_NE(light->GetPhase(), phase);
    }
}

TEST_F(VertexAnimObjLightMapTest, ALightMapNodeTakesItsFlickerBeforeThePlayType) {
    Tide::SceneNodeRecord node;
    node.nodeType = "VertexAnimObjLm";
    node.imageId = "glow";
    node.baseAlpha = 240;
    node.flickedAlpha = 60;
    node.flickerTime = 2.0f;
    node.tickTime = 0.75f;
    node.additive = false;
    auto* light = m_scene.Make<Tide::VertexAnimObjLightMap>();
    // The node's values replace the defaults: levels 30 and 8 become 240 and 60, alpha starts at
    // the high level, and additive drawing is switched off.
    light->ApplyNode(node, nullptr); // no manager: the name stays unresolved
    EXPECT_TRUE(light->IsRegular());
    EXPECT_EQ(light->GetHighLevel(), 240);
    EXPECT_EQ(light->GetLowLevel(), 60);
    EXPECT_EQ(light->GetColor().a, 240);
    EXPECT_FALSE(light->mAdditive);
    EXPECT_EQ(light->GetAnimationName(), L"glow");
}

} // namespace
