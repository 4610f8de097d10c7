/*
 * Feeds random mouse and keyboard input to live scenes for four seconds of their GUI clock, to
 * show that they neither crash nor stop ticking. A factory from the case table builds a scene and
 * returns it with callbacks for finding objects, listing names to aim at and, optionally, checking
 * the outcome. One scene's objects remove, move or disable themselves or spawn others when
 * pressed, while it records the calls they get; the other is loaded from a scene file written on
 * the spot. The test attaches the scene to the widget manager, waits for entry, plays, checks,
 * then detaches and deletes it.
 */
#include <gtest/gtest.h>

#include "framework/BaseGameObj.h"
#include "framework/ObjMouseListener.h"
#include "framework/WidgetManager.h"
#include "scenes/QuenScene.h"
#include "scenes/SCENE_DEFAULT.h"
#include "scenes/SceneFileWriter.h"
#include "scenes/SceneNodeRecord.h"
#include "platform/FileSystem.h"
#include "tests/support/ScriptedPlayer.h"

#include <SDL.h>

#include <functional>
#include <map>
#include <ostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

using testsupport::ScriptedGame;
using testsupport::ScriptedPlayer;
using Tide::BaseGameObj;
using Tide::QuenScene;

namespace {

// ---- A scene full of objects that change the scene when they are used ----

// A plain box that draws nothing; the scene's hit tests use the box.
class Crate : public BaseGameObj {
public:
    using BaseGameObj::BaseGameObj;
};

// What one object was told, to check the hover state against the calls afterwards.
struct Calls {
    int enters = 0, leaves = 0, total = 0;
};

// Keeps two maps of its objects: by name for the player's aim, by pointer for the call counts.
// Make fills both and OnObjectDeleted erases from both, so the checks at the end do not follow a
// pointer to a deleted object. The actions run inside the listener calls, so the object lists
// change while the scene is still handling the input.
class BusyScene : public QuenScene {
    // The objects' mouse listener: hands every call to the scene.
    class Hands : public Tide::ObjMouseListener {
    public:
        explicit Hands(BusyScene* scene) : m_scene(scene) {}
        void OnMouseDown(BaseGameObj* o, float, float, int button, int clicks) override {
            m_scene->Pressed(o, button, clicks);
        }
        void OnMouseUp(BaseGameObj* o, float, float, int, int) override { m_scene->Note(o); }
        void OnMouseMove(BaseGameObj* o, float, float) override { m_scene->Note(o); }
        void OnMouseDrag(BaseGameObj* o, float, float) override { m_scene->Note(o); }
        void OnMouseWheel(BaseGameObj* o, int amount) override {
            m_scene->Note(o);
            // Changes the sort key in the middle of input handling; layer 9 is set to
            // kSortOrderKey in the constructor.
            o->mOrderKey += amount;
        }
        void OnMouseEnter(BaseGameObj* o) override {
            m_scene->Note(o);
            ++m_scene->m_calls[o].enters;
        }
        void OnMouseLeave(BaseGameObj* o) override {
            m_scene->Note(o);
            ++m_scene->m_calls[o].leaves;
        }

    private:
        BusyScene* m_scene;
    };

public:
    explicit BusyScene(Tide::TideAppBase* app) : QuenScene(app), m_random(7) {
        // Fixed steps wrapped by the modulo spread the crates over the window: crate 12 lands at x
        // = 60 + 852 = 912, y = 80 + 36 = 116, and crate 13 wraps round to x = 60 + 23 = 83.
        // Layers are drawn from 0 to 31, so crates can share one.
        for (int i = 0; i < 14; ++i)
            Spawn(int(m_random() % 32), float(60 + (i * 71) % 900), float(80 + (i * 53) % 600));
        SetLayerSortMode(6, kSortDepth);
        SetLayerSortMode(9, kSortOrderKey);
        BaseGameObj* wall = Make("wall", 0, 1, 512, 384, 300, 40);
        wall->SetClickable(true);
        // The hint and the dialog form a loop: pressing the hint sets GUI level 1, pressing the
        // dialog asks for level 0 again after 0.2 seconds.
        Make("hint", 4, 0, 60, 708, 90, 90);
        Make("dialog", 1, 0, 512, 384, 400, 260);
        BaseGameObj* typist = Make("typist", 0, 31, 1000, 20, 10, 10);
        typist->mKeyListener = true;
        AddKeyListener(typist);
    }
    // Runs before the members and the base class are destroyed, so the maps and the listener still
    // exist while the objects go. Each level is copied into a vector first, which keeps the loop
    // independent of changes the deletes make to the level's list. Level 0 is left out.
    ~BusyScene() override {
        // The GUI objects are this scene's own here.
        for (int level = 1; level <= 4; ++level)
            for (BaseGameObj* obj : std::vector<BaseGameObj*>(GetGuiLevelObjects(level).begin(),
                                                              GetGuiLevelObjects(level).end()))
                delete obj;
    }

    BaseGameObj* Find(const std::string& name) {
        auto it = m_byName.find(name);
        return it == m_byName.end() ? nullptr : it->second;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : m_byName)
            names.push_back(entry.first);
        return names;
    }

    // ---- What the objects do when they are used ----

    void Pressed(BaseGameObj* obj, int button, int clicks) {
        // Must come before the action: Note counts a bad call for an object that is removed or has
        // no mouse input, and cases 0 and 3 below bring about just that.
        Note(obj);
        ++m_presses;
        const std::string name = NameOf(obj);
        if (name == "hint") {
            SetGuiLevel(1);
            return;
        }
        if (name == "dialog") {
            SetGuiLevelDelayed(0, 0.2f);
            return;
        }
        // The wall and the typist are merely counted; a name has to start with "crate" to get an
        // action.
        if (name.rfind("crate", 0) != 0) return;
        // Button and click count shift the draw, so a draw of 13 with button 0 and one click gives
        // 14 % 8 = 6, the eased move. The remainder 7 alone reaches the default branch.
        switch ((m_random() + unsigned(button) + unsigned(clicks)) % 8) {
        case 0:
            obj->Remove();
            break;
        case 1:
            obj->SetLayer(int(m_random() % 32));
            break;
        case 2:
            BringToFront(obj);
            break;
        case 3: {
            obj->SetMouseEnabled(false);
            // The name is stored under the new id before the event is posted, so OnEvent can find
            // it however soon it arrives. The first id is 1001, and the delay runs from 0 to 0.45
            // seconds.
            m_disabled[++m_nextEvent] = name;
            PostSceneEvent(m_nextEvent, 0.05f * float(m_random() % 10));
            ++m_posted;
            break;
        }
        case 4:
            // The limit counts the wall, hint, dialog and typist too, so at most 36 crates exist
            // beside them.
            if (m_byName.size() < 40) Spawn(int(m_random() % 32), obj->GetX() + 20, obj->GetY() + 10);
            break;
        case 5:
            obj->SetClickable(!obj->mMouseBlocker);
            break;
        case 6:
            obj->MoveToEased(0, 0.3f, float(m_random() % 1000), float(m_random() % 740));
            break;
        default:
            RemoveFromRender(obj);
            AddToRender(obj, 0);
            break;
        }
    }
    void OnEvent(int id) override {
        // Counted before the lookup, so an event whose crate has gone still balances m_posted.
        ++m_delivered;
        auto it = m_disabled.find(id);
        if (it == m_disabled.end()) return;
        // Looked up by name because the crate may have been deleted while the event was pending.
        // Spawn numbers rise without reuse, so a late event cannot enable a different crate.
        if (BaseGameObj* obj = Find(it->second)) obj->SetMouseEnabled(true);
        m_disabled.erase(it);
    }
    void OnObjectDeleted(BaseGameObj* obj) override {
        m_byName.erase(NameOf(obj));
        // A later object may be allocated at the same address; without this erase it would inherit
        // the old counts, and HoverMismatches would read a deleted object.
        m_calls.erase(obj);
    }

    // ---- Checks ----

    // A listener call for an object that was already removed or had no mouse input.
    int m_badCalls = 0;
    int m_posted = 0, m_delivered = 0;
    int m_presses = 0;

    // Every object still here was entered once more than it was left exactly when it is hovered.
    std::vector<std::string> HoverMismatches() const {
        std::vector<std::string> bad;
        for (const auto& entry : m_calls) {
            // Three enters and two leaves give 1, which fits a hovered object; three and three
            // give 0, which fits one that is not. A doubled enter gives 2 and is reported in
            // either state.
            const int balance = entry.second.enters - entry.second.leaves;
            if (balance != (entry.first->mHovered ? 1 : 0))
                bad.push_back(NameOf(entry.first) + " enters " + std::to_string(entry.second.enters) +
                              " leaves " + std::to_string(entry.second.leaves));
        }
        return bad;
    }

private:
    static std::string NameOf(BaseGameObj* obj) {
        // Narrows character by character, which is enough for the plain ASCII names given out
        // here.
        const std::wstring w = obj->GetName();
        return std::string(w.begin(), w.end());
    }
    void Note(BaseGameObj* obj) {
        if (obj->IsRemoved() || !obj->IsMouseEnabled()) ++m_badCalls;
        ++m_calls[obj].total;
    }
    BaseGameObj* Make(const std::string& name, int level, int layer, float x, float y, float w, float h) {
        auto* obj = new Crate(this);
        obj->SetName(name);
        obj->Place(layer, x, y, w, h);
        obj->mDepthFactor = float(m_random() % 3);
        AddToRender(obj, level);
        obj->SetMouseListener(&m_hands);
        m_byName[name] = obj;
        // Creates a zero entry, so an object that is hovered without ever being told is reported
        // as well.
        m_calls[obj];
        return obj;
    }
    void Spawn(int layer, float x, float y) {
        Make("crate" + std::to_string(m_spawned++), 0, layer, x, y, float(40 + m_random() % 120),
             float(40 + m_random() % 120));
    }

    Hands m_hands{this};
    std::mt19937 m_random;
    std::map<std::string, BaseGameObj*> m_byName;
    std::map<BaseGameObj*, Calls> m_calls;
    std::map<int, std::string> m_disabled;
    int m_nextEvent = 1000;
    int m_spawned = 0;
};

// ---- The scenes the monkey plays ----
// A scene joins by adding a line: its id, how to make it for the application, how to find its
// objects by name, the names worth aiming at, and (optionally) what must hold afterwards.

struct MonkeyScene {
    // The scene is on the heap and the test deletes it. The callbacks hold the same raw pointer,
    // so they must not be called after that.
    QuenScene* scene = nullptr;
    ScriptedPlayer::Lookup lookup;
    std::function<std::vector<std::string>()> names;
    std::function<void()> check;
};

struct MonkeyCase {
    const char* id;
    std::function<MonkeyScene(Tide::QuenApp&)> make;
};

// Found by GoogleTest through the parameter's namespace; without it a failing case would be
// printed as raw bytes instead of its id.
void PrintTo(const MonkeyCase& c, std::ostream* os) {
    *os << c.id;
}

MonkeyScene MakeBusyScene(Tide::QuenApp& app) {
    auto* busy = new BusyScene(&app);
    MonkeyScene made;
    made.scene = busy;
    made.lookup = [busy](const std::string& n) { return busy->Find(n); };
    made.names = [busy] { return busy->Names(); };
    made.check = [busy] {
        EXPECT_EQ(busy->m_badCalls, 0) << "listener calls for removed or mouse-less objects";
        // The run pressed objects, so the checks below looked at something.
        EXPECT_GT(busy->m_presses, 20);
        const std::vector<std::string> mismatches = busy->HoverMismatches();
        // The message is evaluated on failure alone, so front() is not called on an empty list.
        EXPECT_TRUE(mismatches.empty()) << mismatches.front();
        // Events still pending at the end are the only ones not delivered.
        EXPECT_EQ(busy->m_posted, busy->m_delivered + int(busy->GetEvents().size()));
    };
    return made;
}

// The default location scene built from a small scene file of click catchers, a close-up opener
// whose close-up has no file, and a teleport to a scene that does not exist.
MonkeyScene MakeDefaultLocation(Tide::QuenApp& app) {
    std::vector<Tide::SceneNodeRecord> nodes;
    const char* types[] = {"CatcherClick", "CatcherClick", "CatcherClick", "CatcherCloseUp",
                           "CatcherTeleport"};
    for (int i = 0; i < 5; ++i) {
        Tide::SceneNodeRecord node;
        node.nodeType = types[i];
        node.objectName = "catcher" + std::to_string(i);
        // Catchers stand 160 apart but are 180 wide, so neighbours overlap by 20 and a click there
        // has two candidates on different layers. Catcher 1 alone blocks the mouse.
        node.x = 200.0f + 160.0f * float(i);
        node.y = 300.0f + 40.0f * float(i % 2);
        node.width = 180.0f;
        node.height = 140.0f;
        node.layer = i;
        node.blocksMouse = i == 1;
        node.closeUpId = "nowhere";
        node.targetSceneId = "NO-SUCH-SCENE";
        nodes.push_back(node);
    }
    platform::FileSystem::makeFolder("Res");
    platform::FileSystem::makeFolder("Res/Scenes");
    platform::FileSystem::makeFolder("Res/Scenes/MonkeyPlace");
    // The file has to exist before LoadScene below. EXPECT is used because a fatal assertion
    // cannot stand in a function that returns a value.
    EXPECT_TRUE(Tide::SceneFileWriter::WriteSceneFile("Res/Scenes/MonkeyPlace/scene_base.btl", nodes));
    auto* place = new Tide::SCENE_DEFAULT(&app, "SCENE_NONE");
    place->LoadScene("MonkeyPlace");
    MonkeyScene made;
    made.scene = place;
    made.lookup = [place](const std::string& n) { return place->FindObject(n); };
    made.names = [] {
        return std::vector<std::string>{"catcher0", "catcher1", "catcher2", "catcher3", "catcher4"};
    };
    return made;
}

const MonkeyCase kMonkeyScenes[] = {
    {"BusyBaseScene", MakeBusyScene},
    {"DefaultLocation", MakeDefaultLocation},
};

class SceneMonkeyTest : public ::testing::TestWithParam<MonkeyCase> {};

TEST_P(SceneMonkeyTest, RandomInputForSecondsOfGameTimeNeitherCrashesNorHangs) {
    ScriptedGame game(std::string("monkey-") + GetParam().id);
    ASSERT_TRUE(game.ok()) << game.error();
    MonkeyScene made = GetParam().make(game.app());
    ASSERT_NE(made.scene, nullptr);
    QuenScene& scene = *made.scene;
    game.app().GetWidgetManager()->AddWidget(&scene);
    game.app().GetWidgetManager()->SetFocus(&scene);
    ScriptedPlayer player(game.app(), scene, made.lookup);
    ASSERT_TRUE(player.WaitForEntry()) << player.LastError();

    // A fixed seed makes the generator deliver the same numbers on each run; the trace adds it to
    // any failure message.
    const unsigned seed = 20261213u;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const int width = game.app().GetWidth(), height = game.app().GetHeight();
    // Gives 0 to width - 1. The width and height must not be zero, as they are divisors here.
    auto anyX = [&] { return int(random() % unsigned(width)); };
    auto anyY = [&] { return int(random() % unsigned(height)); };
    const struct {
        int key, scan;
    } keys[] = {
        {SDLK_a, SDL_SCANCODE_A},       {SDLK_SPACE, SDL_SCANCODE_SPACE},   {SDLK_TAB, SDL_SCANCODE_TAB},
        {SDLK_LEFT, SDL_SCANCODE_LEFT}, {SDLK_RETURN, SDL_SCANCODE_RETURN}, {SDLK_1, SDL_SCANCODE_1},
        {SDLK_z, SDL_SCANCODE_Z}};

    const double start = scene.GetGuiClock();
    const int frameLimit = 4000;
    int steps = 0;
    // The frame limit ends the loop if the GUI clock stands still, which turns a hang into a
    // failure of the checks below.
    while (scene.GetGuiClock() - start < 4.0 && player.FramesRun() < frameLimit) {
        ++steps;
        switch (random() % 10) {
        case 0:
            player.MoveToWindow(anyX(), anyY());
            break;
        case 1:
            player.ClickAtWindow(anyX(), anyY(), int(random() % 3), random() % 5 == 0 ? 2 : 1);
            break;
        case 2:
        case 3: {
            // Asked for anew at each step, since earlier presses may have added or deleted
            // objects.
            const std::vector<std::string> names = made.names();
            if (!names.empty()) player.Click(names[random() % names.size()], random() % 4 == 0 ? 1 : 0);
            break;
        }
        case 4:
            player.DragWindow(anyX(), anyY(), anyX(), anyY(), 1 + int(random() % 6));
            break;
        case 5:
            // The cast comes before the subtraction: the range is -3 to 3, where unsigned
            // arithmetic would wrap below zero.
            player.Wheel(int(random() % 7) - 3);
            break;
        case 6: {
            const auto& k = keys[random() % (sizeof keys / sizeof keys[0])];
            player.Key(k.key, k.scan);
            break;
        }
        case 7:
            player.Type(random() % 2 == 0 ? "a" : "\xc3\xa9!");
            break;
        default:
            player.WaitTicks(1 + int(random() % 10));
            break;
        }
        // Checked after each step, so a scene that starts closing fails at the input that caused
        // it.
        ASSERT_FALSE(scene.IsClosing());
    }
    EXPECT_GE(scene.GetGuiClock() - start, 4.0) << "the scene stopped ticking after " << steps << " steps";
    EXPECT_LT(player.FramesRun(), frameLimit);
    // Guards against a run that used up its time on a few long actions: more than 50 steps in
    // about four seconds.
    EXPECT_GT(steps, 50);
    if (made.check) made.check();

    // The manager must let go of the scene before it is deleted, and the check has to come before
    // both because it reads the scene.
    game.app().GetWidgetManager()->RemoveWidget(&scene);
    delete &scene;
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneMonkeyTest, ::testing::ValuesIn(kMonkeyScenes),
                         [](const ::testing::TestParamInfo<MonkeyCase>& info) {
                             // GoogleTest accepts letters, digits and underscores in these names
                             // and needs them unique, so a new case's id must keep to that.
                             return std::string(info.param.id);
                         });

} // namespace
