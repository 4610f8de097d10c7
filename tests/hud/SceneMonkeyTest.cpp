#include <gtest/gtest.h>

#include "framework/BaseGameObj.h"
#include "framework/ObjMouseListener.h"
#include "framework/WidgetManager.h"
#include "hud/PlayerHud.h"
#include "scenes/KeySceneBase.h"
#include "scenes/QuenScene.h"
#include "scenes/SCENE_DEFAULT.h"
#include "scenes/SceneFileWriter.h"
#include "scenes/SceneManager.h"
#include "scenes/SceneRegistryTable.h"
#include "scenes/XmlScene.h"
#include "app/AppScreenState.h"
#include "scenes/SceneNodeRecord.h"
#include "platform/FileSystem.h"
#include "platform/WinRand.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/SceneWorld.h"
#include "tools/SampleDataWriter.h"
#include "tools/SampleSceneDescription.h"
#include "tools/SampleSceneWriter.h"

#include <SDL.h>

#include <fstream>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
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
struct MonkeyCalls {
    int enters = 0, leaves = 0, total = 0;
};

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
        for (int i = 0; i < 14; ++i)
            Spawn(int(m_random() % 32), float(60 + (i * 71) % 900), float(80 + (i * 53) % 600));
        SetLayerSortMode(6, kSortDepth);
        SetLayerSortMode(9, kSortOrderKey);
        BaseGameObj* wall = Make("wall", 0, 1, 512, 384, 300, 40);
        wall->SetClickable(true);
        Make("hint", 4, 0, 60, 708, 90, 90);
        Make("dialog", 1, 0, 512, 384, 400, 260);
        BaseGameObj* typist = Make("typist", 0, 31, 1000, 20, 10, 10);
        typist->mKeyListener = true;
        AddKeyListener(typist);
    }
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
        if (name.rfind("crate", 0) != 0) return;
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
            m_disabled[++m_nextEvent] = name;
            PostSceneEvent(m_nextEvent, 0.05f * float(m_random() % 10));
            ++m_posted;
            break;
        }
        case 4:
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
        ++m_delivered;
        auto it = m_disabled.find(id);
        if (it == m_disabled.end()) return;
        if (BaseGameObj* obj = Find(it->second)) obj->SetMouseEnabled(true);
        m_disabled.erase(it);
    }
    void OnObjectDeleted(BaseGameObj* obj) override {
        m_byName.erase(NameOf(obj));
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
            const int balance = entry.second.enters - entry.second.leaves;
            if (balance != (entry.first->mHovered ? 1 : 0))
                bad.push_back(NameOf(entry.first) + " enters " + std::to_string(entry.second.enters) +
                              " leaves " + std::to_string(entry.second.leaves));
        }
        return bad;
    }

private:
    static std::string NameOf(BaseGameObj* obj) {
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
    std::map<BaseGameObj*, MonkeyCalls> m_calls;
    std::map<int, std::string> m_disabled;
    int m_nextEvent = 1000;
    int m_spawned = 0;
};

// ---- The scenes the monkey plays ----
// A scene joins by adding a line: its id, how to make it for the application, how to find its
// objects by name, the names worth aiming at, and (optionally) what must hold afterwards.

struct MonkeyScene {
    QuenScene* scene = nullptr;
    ScriptedPlayer::Lookup lookup;
    std::function<std::vector<std::string>()> names;
    std::function<void()> check;
};

struct MonkeyCase {
    const char* id;
    std::function<MonkeyScene(Tide::QuenApp&)> make;
};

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

// One random step of the monkey: a move, a click anywhere or on a named object, a drag, the wheel,
// a key, typed text or a few ticks of waiting.
void RandomStep(ScriptedPlayer& player, std::mt19937& random, Tide::QuenApp& app,
                const std::vector<std::string>& names) {
    const int width = app.GetWidth(), height = app.GetHeight();
    auto anyX = [&] { return int(random() % unsigned(width)); };
    auto anyY = [&] { return int(random() % unsigned(height)); };
    static const struct {
        int key, scan;
    } keys[] = {
        {SDLK_a, SDL_SCANCODE_A},       {SDLK_SPACE, SDL_SCANCODE_SPACE},   {SDLK_TAB, SDL_SCANCODE_TAB},
        {SDLK_LEFT, SDL_SCANCODE_LEFT}, {SDLK_RETURN, SDL_SCANCODE_RETURN}, {SDLK_1, SDL_SCANCODE_1},
        {SDLK_z, SDL_SCANCODE_Z}};
    switch (random() % 10) {
    case 0:
        player.MoveToWindow(anyX(), anyY());
        break;
    case 1:
        player.ClickAtWindow(anyX(), anyY(), int(random() % 3), random() % 5 == 0 ? 2 : 1);
        break;
    case 2:
    case 3:
        if (!names.empty()) player.Click(names[random() % names.size()], random() % 4 == 0 ? 1 : 0);
        break;
    case 4:
        player.DragWindow(anyX(), anyY(), anyX(), anyY(), 1 + int(random() % 6));
        break;
    case 5:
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
}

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

    const unsigned seed = 20261213u;
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const double start = scene.GetGuiClock();
    const int frameLimit = 4000;
    int steps = 0;
    while (scene.GetGuiClock() - start < 4.0 && player.FramesRun() < frameLimit) {
        ++steps;
        RandomStep(player, random, game.app(), made.names());
        ASSERT_FALSE(scene.IsClosing());
    }
    EXPECT_GE(scene.GetGuiClock() - start, 4.0) << "the scene stopped ticking after " << steps << " steps";
    EXPECT_LT(player.FramesRun(), frameLimit);
    EXPECT_GT(steps, 50);
    if (made.check) made.check();

    game.app().GetWidgetManager()->RemoveWidget(&scene);
    delete &scene;
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneMonkeyTest, ::testing::ValuesIn(kMonkeyScenes),
                         [](const ::testing::TestParamInfo<MonkeyCase>& info) {
                             return std::string(info.param.id);
                         });

// ---- Every scene of the sample tree, entered through the scene manager ----
// The placeholder tree the game starts on holds a folder for every scene of the game: the scenes of
// the sample descriptions and a plain scene for every other row of the scene table. The monkey
// enters each one the way the game does (the scene manager's switch), plays it after its entry fade
// for a second and a half of game time and follows the scene wherever a random click walks; a case
// covers a chapter, so that ctest runs the chapters side by side. The player HUD is registered as in
// the game, so the random input also plays the inventory panel and the HUD buttons.

// The ids of the sample tree, in writing order.
std::vector<std::string> SampleSceneIds(std::string& error) {
    sampledata::SampleSceneDescription description;
    sampledata::SampleSceneWriter writer;
    std::vector<std::string> ids;
    if (!description.parseFolder(sampledata::SampleDataWriter::defaultSceneFolder()))
        error = description.errorText();
    else if (!writer.collect(description))
        error = writer.errorText();
    else
        for (const auto& scene : writer.scenes())
            ids.push_back(scene.id);
    return ids;
}

struct SamplePart {
    const char* name;
    // The id prefixes of the part, separated by spaces; "*" takes the ids of no chapter (the default
    // scene).
    const char* prefixes;
};

void PrintTo(const SamplePart& p, std::ostream* os) {
    *os << p.name;
}

const char* const kChapterPrefixes[] = {"CH1-", "CH2-", "CH3-", "CE-"};

bool HasPrefix(const std::string& id, const std::string& prefix) {
    if (prefix != "*") return id.rfind(prefix, 0) == 0;
    for (const char* chapter : kChapterPrefixes)
        if (id.rfind(chapter, 0) == 0) return false;
    return true;
}

std::vector<std::string> IdsOfPart(const std::vector<std::string>& all, const SamplePart& part) {
    std::vector<std::string> prefixes;
    std::istringstream words(part.prefixes);
    for (std::string word; words >> word;)
        prefixes.push_back(word);
    std::vector<std::string> ids;
    for (const std::string& id : all)
        for (const std::string& prefix : prefixes)
            if (HasPrefix(id, prefix)) {
                ids.push_back(id);
                break;
            }
    return ids;
}

// One case a chapter: each case writes the tree (a few seconds under the sanitizers) and plays some
// thirty scenes.
const SamplePart kSampleParts[] = {
    {"Chapter1", "CH1-"}, {"Chapter2", "CH2-"}, {"Chapter3AndDefault", "CH3- *"}, {"Bonus", "CE-"}};

// The window: a quarter of the usual one, since software drawing takes most of the run's time.
constexpr int kMonkeyWidth = 512, kMonkeyHeight = 384;
// Game time each entered scene is played after its entry fade, on the application's clock: the walks
// its clicks start and the scenes they lead to share it.
constexpr double kSecondsPerScene = 1.5;

TEST(SampleTreeMonkeyParts, ThePartsTogetherCoverEverySceneOfTheTreeAndTheTable) {
    std::string error;
    const std::vector<std::string> all = SampleSceneIds(error);
    ASSERT_TRUE(error.empty()) << error;
    std::multiset<std::string> covered;
    for (const SamplePart& part : kSampleParts)
        for (const std::string& id : IdsOfPart(all, part))
            covered.insert(id);
    EXPECT_EQ(covered, std::multiset<std::string>(all.begin(), all.end()));
    const std::set<std::string> ids(all.begin(), all.end());
    for (const Tide::SceneRegistryTable::Row& row : Tide::SceneRegistryTable::Rows())
        EXPECT_EQ(ids.count(row.id), 1u) << row.id;
    EXPECT_EQ(ids.count("SCENE_DEFAULT"), 1u);
    EXPECT_EQ(ids.count("CH1-SmallIsland"), 1u);
}

class SampleTreeMonkey : public ::testing::TestWithParam<SamplePart> {};

TEST_P(SampleTreeMonkey, EveryScenePlaysSecondsOfRandomInputWithoutCrashOrHang) {
    const SamplePart& part = GetParam();
    std::string error;
    const std::vector<std::string> all = SampleSceneIds(error);
    ASSERT_TRUE(error.empty()) << error;
    const std::vector<std::string> ids = IdsOfPart(all, part);
    ASSERT_FALSE(ids.empty());

    // TIDE_MONKEY_SEED plays another seed, to hunt for faults beyond the fixed one.
    const char* seedText = std::getenv("TIDE_MONKEY_SEED");
    const unsigned seed = seedText != nullptr ? unsigned(std::strtoul(seedText, nullptr, 10)) : 20261213u;
    SCOPED_TRACE("seed " + std::to_string(seed));
    // The game seeds its random numbers from the clock at its start; here from the monkey's seed, so
    // that the same seed plays the same run.
    struct SeededStart {
        explicit SeededStart(unsigned value) {
            platform::WinRand::setTimeSource([value] { return int64_t(value); });
        }
        ~SeededStart() { platform::WinRand::setTimeSource({}); }
    } seededStart(seed);

    // The HUD the game registers: every location gets its inventory panel, hint button, message line
    // and pause-menu button, and the random input reaches them too. It outlives the scenes.
    Tide::PlayerHud hud;
    testsupport::SceneWorld world(std::string("monkey-tree-") + part.name, kMonkeyWidth, kMonkeyHeight);
    ASSERT_TRUE(world.ok()) << world.error();
    {
        // The scene folders of the whole tree (a walk may lead anywhere), in the game's folder.
        sampledata::SampleSceneDescription description;
        sampledata::SampleSceneWriter writer;
        ASSERT_TRUE(description.parseFolder(sampledata::SampleDataWriter::defaultSceneFolder()));
        ASSERT_TRUE(writer.collect(description)) << writer.errorText();
        // No font: the pictures go without their labels, which takes a fraction of the time.
        const std::string ttf;
        ASSERT_TRUE(writer.write(platform::FileSystem::currentFolder(), ttf)) << writer.errorText();
    }
    Tide::SceneManager& manager = world.StartManager();

    std::mt19937 random(seed);
    int steps = 0, walks = 0;
    for (const std::string& id : ids) {
        SCOPED_TRACE("entering " + id);
        ASSERT_TRUE(manager.HasScene(id));
        // A walk of the last scene may have fallen back to the main menu: the game screen again.
        world.game().screenState = Tide::kScreenGame;
        QuenScene* scene = world.Enter(id);
        ASSERT_NE(scene, nullptr) << "the scene never came";
        auto* fileScene = dynamic_cast<Tide::XmlScene*>(scene);
        ASSERT_NE(fileScene, nullptr);
        EXPECT_EQ(fileScene->GetSceneName(), id);
        if (auto* location = dynamic_cast<Tide::KeySceneBase*>(scene)) {
            EXPECT_NE(location->GetInventoryPanel(), nullptr) << "a location without the HUD's panel";
        }
        std::unique_ptr<ScriptedPlayer> player = world.PlayerFor(*scene);
        ASSERT_TRUE(player->WaitForEntry()) << player->LastError();
        // The budget is game time of the application, walks and entries included; the entered
        // scenes' own clocks must move meanwhile, else a scene hangs.
        const uint32_t start = world.app().GetAppTime();
        const uint32_t budget = uint32_t(kSecondsPerScene * 1000);
        double played = 0;
        int stepsHere = 0;
        while (world.app().GetAppTime() - start < budget && stepsHere < 2000) {
            if (world.SwitchPending() || world.Current() != scene) {
                // A random click walked on: follow the walk, or enter the id again when it led out of
                // the game world.
                QuenScene* next = world.Current();
                if (next == nullptr || next == scene || world.SwitchPending())
                    next = world.WaitForSwitch(scene, 150);
                if (next == nullptr) {
                    world.game().screenState = Tide::kScreenGame;
                    next = world.Enter(id);
                }
                ASSERT_NE(next, nullptr) << "no scene after a walk";
                ++walks;
                scene = next;
                player = world.PlayerFor(*scene);
                ASSERT_TRUE(player->WaitForEntry()) << player->LastError();
                continue;
            }
            std::vector<std::string> names;
            if (auto* current = dynamic_cast<Tide::XmlScene*>(scene))
                for (Tide::BaseGameObj* obj : current->GetCreatedObjects())
                    names.push_back(current->GetObjectName(obj));
            const double clockBefore = scene->GetGuiClock();
            RandomStep(*player, random, world.app(), names);
            ++steps;
            ++stepsHere;
            if (world.Current() == scene) played += scene->GetGuiClock() - clockBefore;
        }
        EXPECT_LT(stepsHere, 2000) << "the steps ran no frames";
        EXPECT_GT(played, 0.0) << "the scenes never ticked under the player";
    }
    EXPECT_GT(steps, 5 * int(ids.size()));
    RecordProperty("walks", walks);
}

INSTANTIATE_TEST_SUITE_P(Parts, SampleTreeMonkey, ::testing::ValuesIn(kSampleParts),
                         [](const ::testing::TestParamInfo<SamplePart>& info) { return info.param.name; });

} // namespace
