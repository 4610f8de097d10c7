/*
 * Drives a scene in a started application through a scripted player and checks which listener
 * calls arrive at its objects. The fixture puts a PlayerScene into the widget manager, gives it
 * the focus and hands the player a lookup from names to objects. The player turns a name into a
 * window point and sends mouse, wheel or key input, and the objects and their shared mouse
 * listener write to one common log. CallsOf then picks one object's mouse entries out of it. Each
 * test waits for the scene's entry before it sends input.
 */
#include <gtest/gtest.h>

#include "engine/KEvent.h"
#include "engine/KInput.h"
#include "framework/WidgetManager.h"
#include "framework/AnimSprite.h"
#include "scenes/QuenScene.h"
#include "tests/support/RecordingScene.h"
#include "tests/support/SceneMouseLog.h"
#include "tests/support/SceneProbe.h"
#include "tests/support/ScriptedPlayer.h"

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

using testsupport::SceneMouseLog;
using testsupport::SceneProbe;
using testsupport::ScriptedGame;
using testsupport::ScriptedPlayer;
using Tide::BaseGameObj;
using ScriptedStrings = std::vector<std::string>;

namespace {

// A scene made for the player: named objects with a logging listener, found by name.
class PlayerScene : public Tide::QuenScene {
public:
    // The log is borrowed: it must outlive the scene, whose objects and listener write to it.
    PlayerScene(Tide::TideAppBase* app, ScriptedStrings* log) : QuenScene(app), m_log(log), m_mouse(log) {}
    // Deletes the objects that Add put on a level other than 0; those on level 0 are not in m_gui
    // and must not be deleted here.
    ~PlayerScene() override {
        for (BaseGameObj* obj : m_gui)
            delete obj;
    }

    // One listener serves all objects, so log entries are told apart by name alone. Names should
    // be unique within a scene: a second object with the same name takes the first one's place in
    // the lookup.
    SceneProbe* Add(const std::string& name, int level, int layer, float x, float y, float w, float h) {
        auto* obj = new SceneProbe(this, name, m_log);
        obj->Place(layer, x, y, w, h);
        AddToRender(obj, level);
        obj->SetMouseListener(&m_mouse);
        m_byName[name] = obj;
        if (level != 0) m_gui.push_back(obj);
        return obj;
    }
    // Null for an unknown name, which the player reports as a failed step.
    BaseGameObj* Find(const std::string& name) {
        auto it = m_byName.find(name);
        return it == m_byName.end() ? nullptr : it->second;
    }

private:
    ScriptedStrings* m_log;
    SceneMouseLog m_mouse;
    std::map<std::string, BaseGameObj*> m_byName;
    std::vector<BaseGameObj*> m_gui;
};

// Keeps the entries of one object's listener calls, without the coordinates.
ScriptedStrings CallsOf(const ScriptedStrings& log, const std::string& name) {
    ScriptedStrings calls;
    for (const std::string& entry : log) {
        // The space after the name keeps "knob" from matching a longer name that begins with it,
        // and leaves out entries such as "typist.KeyDown", which have a dot there.
        if (entry.rfind(name + " ", 0) != 0) continue;
        std::string call = entry.substr(name.size() + 1);
        const size_t space = call.find(' ');
        // For an entry without further words find gives npos, and substr then takes the whole
        // text.
        const std::string verb = call.substr(0, space);
        // The tail is taken from the last " b", so an entry ending in "b0 c1" becomes "Down b0
        // c1". A press or release logged without that mark would make substr throw.
        if (verb == "Down" || verb == "Up") {
            // Keep button and clicks.
            calls.push_back(verb + call.substr(call.rfind(" b")));
        } else {
            // Drops everything after the verb, a wheel's amount included: "Wheel 2" becomes
            // "Wheel".
            calls.push_back(verb);
        }
    }
    return calls;
}

class ScriptedPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_game.ok()) << m_game.error();
        m_scene = new PlayerScene(&m_game.app(), &m_log);
        m_game.app().GetWidgetManager()->AddWidget(m_scene);
        m_game.app().GetWidgetManager()->SetFocus(m_scene);
        // The lookup reads m_scene when it is called, so it finds objects that a test adds after
        // SetUp.
        m_player = std::make_unique<ScriptedPlayer>(
            m_game.app(), *m_scene, [this](const std::string& n) { return m_scene->Find(n); });
    }
    void TearDown() override {
        // The player refers to the scene and goes first. The scene is then taken out of the widget
        // manager before it is deleted, so the manager is not left with a dangling pointer. After
        // a failed start m_scene is still null, and TearDown runs all the same.
        m_player.reset();
        if (m_scene != nullptr) {
            m_game.app().GetWidgetManager()->RemoveWidget(m_scene);
            delete m_scene;
        }
        // The transform is static and outlasts the game object; without the reset, one test's
        // letterboxing would shift the clicks of the next.
        KInput::setMouseTransform(0, 0, 1.0f);
    }

    ScriptedGame m_game{"player"};
    ScriptedStrings m_log;
    PlayerScene* m_scene = nullptr;
    std::unique_ptr<ScriptedPlayer> m_player;
};

TEST_F(ScriptedPlayerTest, AClickTakesTheWholeRoadToTheObjectsListener) {
    m_scene->Add("button", 0, 5, 300, 200, 120, 60);
    ASSERT_TRUE(m_player->WaitForEntry());
    EXPECT_GE(m_scene->GetGameClock(), 0.35);
    ASSERT_TRUE(m_player->Click("button")) << m_player->LastError();
    EXPECT_EQ(CallsOf(m_log, "button"), (ScriptedStrings{"Move", "Enter", "Down b0 c1", "Up b0 c1"}));
    m_log.clear();
    ASSERT_TRUE(m_player->Click("button", 1));
    // No second Enter, since the pointer is already over the button; b1 shows that the button
    // number is passed through.
    EXPECT_EQ(CallsOf(m_log, "button"), (ScriptedStrings{"Move", "Down b1 c1", "Up b1 c1"}));
    EXPECT_FALSE(m_player->Click("nothing"));
    EXPECT_NE(m_player->LastError().find("nothing"), std::string::npos);
}

TEST_F(ScriptedPlayerTest, ThePointIsPickedInsideTheHitShapeThroughAWideCameraAndAWindowTransform) {
    // A triangle in the top-left corner of its box: the box's centre is not part of it.
    SceneProbe* corner = m_scene->Add("corner", 0, 3, 600, 300, 200, 200);
    corner->SetPolygon({{-1.0f, -1.0f}, {0.0f, -1.0f}, {-1.0f, 0.0f}});
    // On a higher layer and over the lower right part of the corner's box, so a point picked there
    // would hit the cover instead.
    m_scene->Add("cover", 0, 9, 700, 400, 100, 100);
    // A wide view centred on its own middle (scale 0.8) and a window that letterboxes the game.
    m_scene->SetViewSize(1280, 768);
    m_scene->SetCameraCentre(640, 384);
    KInput::setMouseTransform(8, 6, 1.25f);
    ASSERT_TRUE(m_player->WaitForEntry());
    int wx = 0, wy = 0;
    ASSERT_TRUE(m_player->FindPoint("corner", wx, wy)) << m_player->LastError();
    ASSERT_TRUE(m_player->Click("corner")) << m_player->LastError();
    EXPECT_EQ(CallsOf(m_log, "corner"), (ScriptedStrings{"Move", "Enter", "Down b0 c1", "Up b0 c1"}));
    EXPECT_TRUE(CallsOf(m_log, "cover").empty());
    // The scene saw the point inside the triangle.
    const Tide::FPoint p = m_scene->GetLastScenePointer();
    // At the triangle's corners x + y is -2, -1 and -1, so a point inside gives a negative sum,
    // while the box's centre gives 0.
    const Tide::FPoint local = corner->WorldToLocal(p.x, p.y);
    EXPECT_LT(local.x + local.y, 0.0f);
    m_log.clear();
    ASSERT_TRUE(m_player->Click("cover"));
    // Moving away produces just the Leave; the press and release go to the cover alone.
    EXPECT_EQ(CallsOf(m_log, "corner"), (ScriptedStrings{"Leave"}));
    EXPECT_EQ(CallsOf(m_log, "cover"), (ScriptedStrings{"Move", "Enter", "Down b0 c1", "Up b0 c1"}));
}

TEST_F(ScriptedPlayerTest, HoldAndDragReachesTheObjectsUnderThePointerUntilTheRelease) {
    m_scene->Add("knob", 0, 2, 200, 300, 80, 80);
    m_scene->Add("slot", 0, 4, 600, 300, 80, 80);
    ASSERT_TRUE(m_player->WaitForEntry());
    // Twenty steps of 20 pixels: the first still on the knob.
    ASSERT_TRUE(m_player->Drag("knob", "slot", 20)) << m_player->LastError();
    const ScriptedStrings knob = CallsOf(m_log, "knob");
    ASSERT_EQ(knob.size(), 5u);
    // No Up here: the release goes to the object under the pointer, not to the one that was
    // pressed.
    EXPECT_EQ(knob, (ScriptedStrings{"Move", "Enter", "Down b0 c1", "Drag", "Leave"}));
    // The drag is not held by the pressed object: the slot gets it once the pointer is over it.
    const ScriptedStrings slot = CallsOf(m_log, "slot");
    // The number of Drag entries in the middle depends on the steps, so only the ends are
    // compared; three entries are the least that allow these checks.
    ASSERT_GE(slot.size(), 3u);
    EXPECT_EQ(slot[0], "Drag");
    EXPECT_EQ(slot[1], "Enter");
    EXPECT_EQ(slot.back(), "Up b0 c1");
}

TEST_F(ScriptedPlayerTest, HudAndModalLevelsAndTheWheelAndKeysArriveAsInAGame) {
    m_scene->Add("world", 0, 0, 512, 384, 1024, 768);
    m_scene->Add("hint", 4, 0, 80, 700, 100, 100);
    m_scene->Add("dialog", 1, 0, 512, 384, 300, 200);
    SceneProbe* typist = m_scene->Add("typist", 0, 1, 900, 100, 10, 10);
    // Keys need both the flag and the registration with the scene; the pointer does not have to be
    // over the object.
    typist->mKeyListener = true;
    m_scene->AddKeyListener(typist);
    ASSERT_TRUE(m_player->WaitForEntry());
    ASSERT_TRUE(m_player->MoveTo("world"));
    ASSERT_TRUE(m_player->Click("hint"));
    EXPECT_EQ(CallsOf(m_log, "hint"), (ScriptedStrings{"Move", "Enter", "Down b0 c1", "Up b0 c1"}));
    // The world was entered by the move and left again for the hint, and got no press although it
    // lies beneath it.
    EXPECT_EQ(CallsOf(m_log, "world"), (ScriptedStrings{"Move", "Enter", "Leave"}));
    m_player->Wheel(2);
    EXPECT_EQ(CallsOf(m_log, "hint").back(), "Wheel");
    // Searched in the raw log because CallsOf drops the amount.
    EXPECT_NE(std::find(m_log.begin(), m_log.end(), "hint Wheel 2"), m_log.end());

    m_scene->SetGuiLevel(1);
    m_log.clear();
    ASSERT_TRUE(m_player->Click("dialog"));
    // Click succeeds although the hint receives nothing: the result tells that the click was sent,
    // not that the object heard it. At GUI level 1 the dialog gets its Leave, and neither the hint
    // nor the world behind it is reached.
    ASSERT_TRUE(m_player->Click("hint"));
    EXPECT_EQ(CallsOf(m_log, "dialog"),
              (ScriptedStrings{"Move", "Enter", "Down b0 c1", "Up b0 c1", "Leave"}));
    EXPECT_TRUE(CallsOf(m_log, "hint").empty());
    EXPECT_TRUE(CallsOf(m_log, "world").empty());

    m_player->Key(SDLK_a, SDL_SCANCODE_A);
    EXPECT_NE(std::find(m_log.begin(), m_log.end(), "typist.KeyDown " + std::to_string(K_VK_A)), m_log.end());
    EXPECT_NE(std::find(m_log.begin(), m_log.end(), "typist.KeyUp " + std::to_string(K_VK_A)), m_log.end());
    // The bytes c3 a9 are the UTF-8 form of U+00E9, so the text must arrive as two characters, 104
    // and 233, and not as three bytes.
    m_player->Type("h\xc3\xa9");
    EXPECT_NE(std::find(m_log.begin(), m_log.end(), "typist.KeyChar 104"), m_log.end());
    EXPECT_NE(std::find(m_log.begin(), m_log.end(), "typist.KeyChar 233"), m_log.end());
}

TEST_F(ScriptedPlayerTest, WaitingRunsTheScenesTicks) {
    ASSERT_TRUE(m_player->WaitForEntry());
    const double before = m_scene->GetGameClock();
    ASSERT_TRUE(m_player->WaitTicks(50));
    // Fifty ticks of 0.01 seconds make 0.5; the tolerance allows for one tick more or less.
    EXPECT_NEAR(m_scene->GetGameClock() - before, 0.5, 0.015);
    EXPECT_TRUE(m_game.boxes().boxes.empty());
    // The expect step waits for a condition and gives up after its ticks.
    m_scene->PostSceneEvent(5, 0.2f);
    // The event's 0.2 seconds are about 20 ticks, so 30 leave some room.
    ASSERT_TRUE(
        m_player->WaitUntil([this] { return m_scene->GetEvents().empty(); }, 30, "event 5 delivered"));
    // A condition that stays false ends the wait after three ticks, and its label ends up in the
    // error text.
    EXPECT_FALSE(m_player->WaitUntil([] { return false; }, 3, "never"));
    EXPECT_NE(m_player->LastError().find("never"), std::string::npos);
}

TEST_F(ScriptedPlayerTest, TheCustomCursorFollowsThePointerWithItsOffsetUnlessFrozen) {
    m_scene->m_customCursor = true;
    ASSERT_TRUE(m_player->WaitForEntry());
    ASSERT_NE(m_scene->GetCursorSprite(), nullptr);
    m_player->MoveToWindow(300, 200);
    m_player->Frame();
    EXPECT_EQ(m_scene->GetCursorPosition().x, 300.0f);
    EXPECT_EQ(m_scene->GetCursorPosition().y, 200.0f);
    // The sprite's centre is the pointer plus the offset (28, 29), in screen pixels.
    EXPECT_FLOAT_EQ(m_scene->GetCursorSprite()->GetX(), 328.0f);
    EXPECT_FLOAT_EQ(m_scene->GetCursorSprite()->GetY(), 229.0f);
    EXPECT_EQ(m_scene->GetCursorSprite()->GetWidth(), 64.0f);
    m_scene->m_cursorFrozen = true;
    m_player->MoveToWindow(500, 400);
    m_player->Frame();
    // The pointer went on to 500, but the frozen cursor and its sprite keep their last places.
    EXPECT_EQ(m_scene->GetCursorPosition().x, 300.0f);
    EXPECT_FLOAT_EQ(m_scene->GetCursorSprite()->GetX(), 328.0f);
}

} // namespace
