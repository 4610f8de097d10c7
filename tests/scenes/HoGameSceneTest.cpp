#include "scenes/HoGameScene.h"

#include "app/core/Buffer.h"
#include "app/TideAppBase.h"
#include "app/core/GameNames.h"
#include "app/core/NamedValueStore.h"
#include "app/core/XMLWriter.h"
#include "framework/AnimSprite.h"
#include "framework/AppServices.h"
#include "framework/Graphics.h"
#include "framework/MusicManager.h"
#include "framework/MusicSoundBase.h"
#include "framework/ResourceManager.h"
#include "framework/TextML.h"
#include "platform/FileSystem.h"
#include "scenes/AnimSpriteExt.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MotionCatcherCloseUpper.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/PickUpObject.h"
#include "scenes/PlayableSceneHooks.h"
#include "scenes/SceneFileWriter.h"
#include "scenes/SceneLightMap.h"
#include "tests/support/RecordingGameApp.h"
#include "tests/support/FakeSound.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/SceneTestObjects.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/SpriteResources.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Tide;
using testsupport::RecordingMessageBoxSink;
using testsupport::ScopedCurrentDir;
using testsupport::TempDir;
using Strings = std::vector<std::string>;

namespace {

// An object the hooks make for the node types whose classes live elsewhere.
class HookedObj : public BaseGameObj {
public:
    using BaseGameObj::BaseGameObj;
};

// Stands in for a cross-fade light map.
class CrossFadeStub : public BaseGameObj {
public:
    using BaseGameObj::BaseGameObj;
};

// Writes what the scene asks of the rest of the game into `calls`; makes a HookedObj for "MovieObj"
// nodes and runs named operations on them.
class RecordingHooks : public PlayableSceneHooks {
public:
    RecordingHooks() { Register(this); }
    ~RecordingHooks() override { Unregister(this); }

    void RebuildHints() override { calls.push_back("RebuildHints"); }
    void ClearTutorialSteps() override { calls.push_back("ClearTutorialSteps"); }
    HudObjects CreateHud(HoGameScene& scene) override {
        calls.push_back("CreateHud");
        HudObjects hud;
        hud.messageLine = new HookedObj(&scene);
        hud.mapButton = new HookedObj(&scene);
        hud.journalButton = new HookedObj(&scene);
        hud.menuButton = new HookedObj(&scene);
        for (BaseGameObj* obj : {hud.messageLine, hud.mapButton, hud.journalButton, hud.menuButton}) {
            obj->SetPosition(100.0f, 700.0f);
            obj->AddToRender(4);
        }
        return hud;
    }
    void AddVaoGroup(const std::wstring& group, const std::wstring& folder) override {
        calls.push_back("AddVaoGroup " + testsupport::narrow(group) + " " + testsupport::narrow(folder));
    }
    void ReleaseVaoGroup(const std::wstring& group) override {
        calls.push_back("ReleaseVaoGroup " + testsupport::narrow(group));
    }
    void OnLocationLoaded(const std::string& id) override { calls.push_back("OnLocationLoaded " + id); }
    BaseGameObj* CreateDustEffect(HoGameScene&) override {
        calls.push_back("CreateDustEffect");
        return nullptr;
    }
    BaseGameObj* CreateNodeObject(HoGameScene& scene, const std::wstring& context,
                                  const SceneNodeRecord& node) override {
        if (node.nodeType == "CrossFadeObj") return new CrossFadeStub(&scene);
        if (node.nodeType != "MovieObj") return nullptr;
        calls.push_back("CreateNodeObject " + node.objectName + " [" + testsupport::narrow(context) + "]");
        return new HookedObj(&scene);
    }
    bool RunNamedOperation(NamedOperation op, BaseGameObj* obj, float value) override {
        if (dynamic_cast<HookedObj*>(obj) == nullptr) return false;
        calls.push_back("RunNamedOperation " + std::to_string(int(op)) + " " +
                        testsupport::SceneNumber(value));
        return true;
    }
    bool IsCrossFade(BaseGameObj* obj) override { return dynamic_cast<CrossFadeStub*>(obj) != nullptr; }
    void LinkCrossFade(BaseGameObj* crossFade, AnimSprite* first, AnimSprite* second) override {
        calls.push_back("LinkCrossFade " + testsupport::narrow(crossFade->GetName()) + ": " +
                        testsupport::narrow(first->GetName()) + " + " +
                        testsupport::narrow(second->GetName()));
    }
    void ShowMessageLine(const std::string& key, float) override {
        calls.push_back("ShowMessageLine " + key);
    }
    void SetHintGraphEdge(const std::wstring& from, const std::wstring& to, bool open) override {
        calls.push_back("SetHintGraphEdge " + testsupport::narrow(from) + ">" + testsupport::narrow(to) +
                        (open ? " open" : " closed"));
    }
    bool IsHandEmpty() override { return handEmpty; }
    void SuppressNextInventoryClick() override { calls.push_back("SuppressNextInventoryClick"); }

    Strings calls;
    bool handEmpty = true;
};

// A location: it stores itself as the current location when it loads.
class LocationScene : public HoGameScene {
public:
    using HoGameScene::HoGameScene;

protected:
    bool IsKeyLocation() const override { return true; }
};

// Notes the folder calls of the resource manager.
class RecordingResources : public ResourceManager {
public:
    void SetResourceFolder(const std::wstring& folder) override {
        calls.push_back("SetResourceFolder " + testsupport::narrow(folder));
    }
    bool LoadFolderResources(const std::wstring& folder) override {
        calls.push_back("LoadFolderResources " + testsupport::narrow(folder));
        return true;
    }
    bool DeleteFolderResources(const std::wstring& folder) override {
        calls.push_back("DeleteFolderResources " + testsupport::narrow(folder));
        return true;
    }
    Strings calls;
};

SceneNodeRecord Node(const std::string& type, const std::string& name) {
    SceneNodeRecord node;
    node.nodeType = type;
    node.objectName = name;
    return node;
}

class HoGameSceneTest : public ::testing::Test {
protected:
    void Tick(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            scene.Update();
            scene.UpdateF(1.0f);
        }
    }
    void WriteScene(const std::string& id, const std::vector<SceneNodeRecord>& nodes) {
        tree.write("Res/Scenes/" + id + "/scene_base.btl", SceneFileWriter::SceneFileBytes(nodes));
        platform::FileSystem::clearCache();
    }

    TempDir tree;
    ScopedCurrentDir cwd{tree.path()};
    RecordingMessageBoxSink boxes;
    testsupport::RecordingGameApp game;
    RecordingHooks hooks;
    HoGameScene scene{nullptr, "CH1-Beach"};
};

} // namespace

// ---- Construction, fade and leaving ----

TEST_F(HoGameSceneTest, ConstructionRebuildsHintsMakesTheFadeAndHudAndSwitchesTheDrawnCursorOn) {
    EXPECT_EQ(hooks.calls, (Strings{"RebuildHints", "ClearTutorialSteps", "CreateHud"}));
    AnimSprite* fade = scene.GetFadeSprite();
    ASSERT_NE(fade, nullptr);
    scene.FlushPendingObjects();
    EXPECT_EQ(fade->mRenderGroup, 4);
    EXPECT_EQ(fade->GetX(), 640.0f);
    EXPECT_EQ(fade->GetY(), 384.0f);
    EXPECT_EQ(fade->GetWidth(), 1280.0f);
    EXPECT_EQ(fade->GetHeight(), 768.0f);
    EXPECT_EQ(fade->GetLayer(), 0);
    EXPECT_TRUE(fade->mMouseBlocker);
    EXPECT_TRUE(fade->IsMouseEnabled());
    EXPECT_TRUE(scene.m_customCursor);
    // The game uses system pointers here: the drawn cursor is empty and the arrow is the system's.
    EXPECT_EQ(scene.GetCursorName(), L"IMAGE_CURSOR_NONE");
    EXPECT_EQ(game.calls, (Strings{"UseSystemArrowCursor"}));
    EXPECT_TRUE(scene.ArePopupsEnabled());
    EXPECT_EQ(scene.GetLocationName(), "SCENE_DEFAULT");
    EXPECT_EQ(scene.GetBackCatcher(), nullptr); // made by the key-scene base, not here

    // The fade runs out over 0.35 s of game clock; then it stops taking the clicks.
    Tick(20);
    EXPECT_GT(fade->GetColor().a, 0);
    EXPECT_LT(fade->GetColor().a, 255);
    EXPECT_FALSE(scene.IsFadeFinished());
    Tick(20);
    EXPECT_EQ(fade->GetColor().a, 0);
    EXPECT_TRUE(scene.IsFadeFinished());
    EXPECT_FALSE(fade->IsMouseEnabled());
}

TEST_F(HoGameSceneTest, AClickInTheFirstFadeHitsTheFadeSpriteNotTheScene) {
    std::vector<std::string> log;
    testsupport::SceneMouseLog mouse(&log);
    auto* door = new testsupport::SceneProbe(&scene, "door");
    door->Place(5, 640.0f, 384.0f, 100.0f, 100.0f);
    scene.AddToRender(door, 0);
    door->SetMouseListener(&mouse);
    scene.FlushPendingObjects();
    Graphics g;
    scene.Draw(g);
    scene.OnMouseDown(512, 384, 0, 1);
    EXPECT_TRUE(log.empty());
    Tick(40);
    scene.Draw(g);
    scene.OnMouseDown(512, 384, 0, 1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].substr(0, 9), "door Down");
}

TEST_F(HoGameSceneTest, LeavingFadesToBlackAndSwallowsEveryClick) {
    Tick(40);
    scene.BeginLeave();
    scene.FlushPendingObjects();
    AnimSprite* fade = scene.GetFadeSprite();
    EXPECT_TRUE(fade->IsMouseEnabled());
    EXPECT_TRUE(fade->IsVisible());
    // The fade sprite, the four HUD objects and the blocker, placed last.
    const std::list<BaseGameObj*>& hud = scene.GetGuiLevelObjects(4);
    ASSERT_EQ(hud.size(), 6u);
    BaseGameObj* blocker = hud.back();
    EXPECT_EQ(blocker->GetWidth(), 1280.0f);
    EXPECT_EQ(blocker->GetHeight(), 768.0f);
    EXPECT_TRUE(blocker->mMouseBlocker);
    EXPECT_TRUE(blocker->IsMouseEnabled());
    Tick(35);
    EXPECT_EQ(fade->GetColor().a, 255);
}

TEST(HoGameSceneBack, BackCatcherLeadsToTheBackSceneAlongTheBottomEdge) {
    RecordingMessageBoxSink boxes;
    for (const char* none : {"", "SCENE_NONE"}) {
        HoGameScene scene(nullptr, none);
        scene.CreateBackCatcher();
        EXPECT_EQ(scene.GetBackCatcher(), nullptr) << none;
    }
    HoGameScene scene(nullptr, "CH1-Beach");
    scene.CreateBackCatcher();
    scene.CreateBackCatcher();
    scene.FlushPendingObjects();
    MotionCatcherTeleport* back = scene.GetBackCatcher();
    ASSERT_NE(back, nullptr);
    int catchers = 0;
    for (BaseGameObj* obj : scene.GetGuiLevelObjects(4))
        if (dynamic_cast<MotionCatcherTeleport*>(obj) != nullptr) ++catchers;
    EXPECT_EQ(catchers, 1);
    EXPECT_EQ(back->GetTargetScene(), L"CH1-Beach");
    EXPECT_EQ(back->GetX(), 640.0f);
    EXPECT_FLOAT_EQ(back->GetY(), 758.673f);
    EXPECT_EQ(back->GetWidth(), 712.0f);
    EXPECT_EQ(back->GetHeight(), 240.0f);
    EXPECT_EQ(back->GetCursorKind(), MotionCatcher::kCursorBack);
    EXPECT_EQ(back->GetWalkDirection(), 2);
    EXPECT_EQ(back->GetEventName(), "CATHER_NONE");
    EXPECT_TRUE(back->mMouseBlocker);
}

// ---- Loading ----

TEST_F(HoGameSceneTest, LoadWalksTheLocationFoldersLoadsTheirResourcesAndAnimationsThenTheFile) {
    tree.write("Res/Scenes/CH1-Pier/closeups/boat/scene_base.btl", SceneFileWriter::SceneFileBytes({}));
    tree.write("Res/Scenes/CH1-Pier/closeups/chest/scene_base.btl", SceneFileWriter::SceneFileBytes({}));
    tree.write("Res/Scenes/CH1-Pier/closeups/.SVN/entries", "x");
    tree.write("Res/Scenes/CH1-Pier/closeups/readme.txt", "not a folder");
    SceneAnimationFrame frame;
    frame.name = "IMAGE_WAVE_1";
    frame.first[0] = 1.0f;
    frame.second[1] = 4.0f;
    tree.write("Res/Scenes/CH1-Pier/Animations/waves.btl",
               SceneFileWriter::AnimationFileBytes({frame, frame}));
    tree.write("Res/Scenes/CH1-Pier/Animations/notes.txt", "not an animation");
    WriteScene("CH1-Pier", {Node("MovieObj", "water")});
    LocationScene location(nullptr, "SCENE_NONE");
    location.SetLocationName("CH1-Pier");
    RecordingResources resources;
    AppServices::SetResourceManager(&resources);
    hooks.calls.clear();
    location.LoadScene("CH1-Pier");

    EXPECT_EQ(location.GetSceneFolders(), (std::vector<std::wstring>{L"CH1-Pier", L"CH1-Pier/closeups/boat",
                                                                     L"CH1-Pier/closeups/chest"}));
    EXPECT_EQ(resources.calls, (Strings{"SetResourceFolder Res/Scenes/", "LoadFolderResources CH1-Pier",
                                        "LoadFolderResources CH1-Pier/closeups/boat",
                                        "LoadFolderResources CH1-Pier/closeups/chest"}));
    EXPECT_EQ(hooks.calls,
              (Strings{"AddVaoGroup SceneVAO Res/Scenes/CH1-Pier/VAO/", "CreateNodeObject water []",
                       "CreateDustEffect", "OnLocationLoaded CH1-Pier"}));
    const std::vector<SceneAnimationFrame>* waves = location.FindAnimation("waves");
    ASSERT_NE(waves, nullptr);
    EXPECT_EQ(*waves, (std::vector<SceneAnimationFrame>{frame, frame}));
    EXPECT_EQ(location.FindAnimation("notes"), nullptr);
    EXPECT_NE(dynamic_cast<HookedObj*>(location.FindObject("water")), nullptr);

    resources.calls.clear();
    hooks.calls.clear();
    location.ReleaseSceneVaos();
    EXPECT_EQ(resources.calls,
              (Strings{"DeleteFolderResources CH1-Pier", "DeleteFolderResources CH1-Pier/closeups/boat",
                       "DeleteFolderResources CH1-Pier/closeups/chest"}));
    EXPECT_EQ(hooks.calls, (Strings{"ReleaseVaoGroup SceneVAO"}));
    EXPECT_TRUE(location.GetSceneFolders().empty());
    EXPECT_EQ(location.FindAnimation("waves"), nullptr);
    location.FlushPendingObjects();
    AppServices::SetResourceManager(nullptr);
    for (const auto& box : boxes.boxes)
        ADD_FAILURE() << box.caption << ": " << box.text;
}

TEST_F(HoGameSceneTest, AnAnimationFileThatCannotBeReadShowsItsBoxAndGivesNoFrames) {
    EXPECT_TRUE(scene.LoadAnimationFile("CH1-Pier", "missing").empty());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Error");
    EXPECT_EQ(boxes.boxes[0].text, "can't open \"CH1-Pier\" animation file");
}

// ---- The factory ----

TEST_F(HoGameSceneTest, EachNodeTypeMakesItsClass) {
    testsupport::SpriteResources resources;
    using Check = std::function<bool(BaseGameObj*)>;
    struct Case {
        const char* type;
        Check isExpected;
    };
    const auto exactlyCatcher = [](BaseGameObj* o) {
        return dynamic_cast<MotionCatcher*>(o) != nullptr &&
               dynamic_cast<MotionCatcherTeleport*>(o) == nullptr &&
               dynamic_cast<MotionCatcherCloseUpper*>(o) == nullptr;
    };
    const auto plainSprite = [](BaseGameObj* o) {
        return dynamic_cast<AnimSprite*>(o) != nullptr && dynamic_cast<AnimSpriteExt*>(o) == nullptr;
    };
    const Case cases[] = {
        {"CatcherClick", exactlyCatcher},
        {"CatcherCloseUp",
         [](BaseGameObj* o) { return dynamic_cast<MotionCatcherCloseUpper*>(o) != nullptr; }},
        {"CatcherTeleport",
         [](BaseGameObj* o) { return dynamic_cast<MotionCatcherTeleport*>(o) != nullptr; }},
        {"TextObj", [](BaseGameObj* o) { return dynamic_cast<TextML*>(o) != nullptr; }},
        {"Animation", [](BaseGameObj* o) { return dynamic_cast<AnimSpriteExt*>(o) != nullptr; }},
        // Classes that live outside the scene framework come through the hooks.
        {"MovieObj", [](BaseGameObj* o) { return dynamic_cast<HookedObj*>(o) != nullptr; }},
        // Node types are compared exactly; anything else is a plain sprite.
        {"catcherclick", plainSprite},
        {"", plainSprite},
        {"Backdrop", plainSprite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SceneNodeRecord node = Node(c.type, "obj");
        node.imageId = "spin";
        BaseGameObj* obj = HoGameScene::CreateSceneObject(&scene, L"", node);
        ASSERT_NE(obj, nullptr);
        EXPECT_TRUE(c.isExpected(obj));
        scene.AddToRender(obj, 0);
    }
    scene.FlushPendingObjects();
}

TEST_F(HoGameSceneTest, CatcherNodesSetCursorHintPolygonAndContext) {
    struct Case {
        const char* what;
        SceneNodeRecord node;
        int cursorKind;
        int walkDirection;
        bool hint;
    };
    SceneNodeRecord zoomGoto = Node("CatcherClick", "well");
    zoomGoto.zoom = zoomGoto.goTo = true;
    zoomGoto.walkDirection = 8;
    SceneNodeRecord take = Node("CatcherClick", "rope");
    take.zoom = take.take = true;
    SceneNodeRecord hiddenTeleport = Node("CatcherTeleport", "to_cave");
    hiddenTeleport.hidden = true;
    hiddenTeleport.walkDirection = 4;
    SceneNodeRecord zoomTeleport = Node("CatcherTeleport", "to_hut");
    zoomTeleport.zoom = true;
    SceneNodeRecord plainTeleport = Node("CatcherTeleport", "to_pier");
    plainTeleport.walkDirection = 6;
    const Case cases[] = {
        {"zoom and goto: the walk cursor with the node's direction", zoomGoto, MotionCatcher::kCursorWalk, 8,
         true},
        {"zoom then take: take wins", take, MotionCatcher::kCursorTake, 2, true},
        // A hidden teleport shows the zoom cursor; it keeps the node's walk direction.
        {"hidden teleport: hint", hiddenTeleport, MotionCatcher::kCursorZoom, 4, true},
        {"zoom teleport: the zoom cursor", zoomTeleport, MotionCatcher::kCursorZoom, 2, true},
        {"plain teleport: no hint", plainTeleport, MotionCatcher::kCursorWalk, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* catcher = dynamic_cast<MotionCatcher*>(HoGameScene::CreateSceneObject(&scene, L"", c.node));
        ASSERT_NE(catcher, nullptr);
        EXPECT_EQ(catcher->GetCursorKind(), c.cursorKind);
        EXPECT_EQ(catcher->GetWalkDirection(), c.walkDirection);
        EXPECT_EQ(catcher->HasHint(), c.hint);
        scene.AddToRender(catcher, 0);
    }

    SceneNodeRecord shaped = Node("CatcherCloseUp", "chest");
    shaped.closeUpId = "chest_open";
    shaped.frameType = "round";
    shaped.noFrame = true;
    shaped.x = 300.0f;
    shaped.y = 200.0f;
    shaped.width = 100.0f;
    shaped.height = 50.0f;
    shaped.layer = 7;
    shaped.rotation = 30.0f;
    shaped.blocksMouse = true;
    shaped.hitPolygon = "0,0,10,0,10,10";
    auto* closeUpper =
        dynamic_cast<MotionCatcherCloseUpper*>(HoGameScene::CreateSceneObject(&scene, L"X", shaped));
    ASSERT_NE(closeUpper, nullptr);
    EXPECT_EQ(closeUpper->GetContextName(), L"X");
    EXPECT_EQ(closeUpper->GetEventName(), "chest");
    EXPECT_EQ(closeUpper->GetCloseUpId(), L"chest_open");
    EXPECT_EQ(closeUpper->GetFrameType(), "round");
    EXPECT_TRUE(closeUpper->IsNoFrame());
    EXPECT_EQ(closeUpper->GetX(), 300.0f);
    EXPECT_EQ(closeUpper->GetY(), 200.0f);
    EXPECT_EQ(closeUpper->GetWidth(), 100.0f);
    EXPECT_EQ(closeUpper->GetLayer(), 7);
    EXPECT_EQ(closeUpper->GetRotation(), 30.0f);
    EXPECT_TRUE(closeUpper->mMouseBlocker);
    EXPECT_TRUE(closeUpper->IsMouseEnabled());
    scene.AddToRender(closeUpper, 0);
    scene.FlushPendingObjects();
}

TEST_F(HoGameSceneTest, TextAnimationAndPlainNodesTakeTheirAttributes) {
    testsupport::SpriteResources resources;
    SceneNodeRecord text = Node("TextObj", "sign");
    text.textId = "TT_SIGN";
    text.fontId = "mainfont";
    text.fontSize = 12.0f;
    text.alignment = 2;
    text.letterSpacing = 1.5f;
    text.x = 100.0f;
    text.y = 50.0f;
    text.width = 200.0f;
    text.height = 40.0f;
    text.layer = 3;
    text.rotation = 10.0f;
    text.colorR = 255;
    text.colorA = 128;
    auto* label = dynamic_cast<TextML*>(HoGameScene::CreateSceneObject(&scene, L"", text));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->mInRender); // queued by the factory
    EXPECT_EQ(label->GetTextId(), L"TT_SIGN");
    EXPECT_EQ(label->GetAlignment(), 2);
    EXPECT_EQ(label->GetSpacing(), 1.5f);
    EXPECT_EQ(label->GetX(), 100.0f);
    EXPECT_EQ(label->GetWidth(), 200.0f);
    EXPECT_EQ(label->GetLayer(), 3);
    EXPECT_EQ(label->GetRotation(), 10.0f);
    EXPECT_EQ(label->GetColor().r, 255);
    EXPECT_EQ(label->GetColor().a, 128);
    // Attached to a parent whose colour it inherits, a scene text takes only the parent's alpha.
    auto* parent = new AnimSprite(&scene);
    scene.AddToRender(parent, 0);
    label->AttachTo(parent, false, false, true, false, 0.0f, 0.0f);
    parent->SetColor(10, 20, 30, 40);
    EXPECT_EQ(label->GetColor().r, 255);
    EXPECT_EQ(label->GetColor().g, 0);
    EXPECT_EQ(label->GetColor().a, 40);

    SceneNodeRecord anim = Node("Animation", "bird");
    anim.imageId = "spin";
    anim.looped = true;
    anim.additive = true;
    anim.layer = 4;
    auto* still = dynamic_cast<AnimSpriteExt*>(HoGameScene::CreateSceneObject(&scene, L"", anim));
    ASSERT_NE(still, nullptr);
    EXPECT_FALSE(still->IsAnimating()); // stands on its start frame until content plays it
    EXPECT_EQ(still->GetAnimationId(), L"spin");
    EXPECT_TRUE(still->IsLooped());
    EXPECT_TRUE(still->mAdditive);
    EXPECT_EQ(still->GetLayer(), 4);
    EXPECT_EQ(still->GetListener(), static_cast<AnimSpriteExtListener*>(&scene));
    anim.playAtOnce = true;
    auto* running = dynamic_cast<AnimSpriteExt*>(HoGameScene::CreateSceneObject(&scene, L"", anim));
    ASSERT_NE(running, nullptr);
    EXPECT_TRUE(running->IsAnimating());

    SceneNodeRecord plain = Node("Backdrop", "sky");
    plain.imageId = "grid";
    plain.x = 640.0f;
    plain.y = 384.0f;
    plain.width = 1280.0f;
    plain.height = 768.0f;
    plain.layer = 31;
    plain.additive = true;
    plain.rotation = 5.0f;
    auto* sky = dynamic_cast<AnimSprite*>(HoGameScene::CreateSceneObject(&scene, L"", plain));
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->GetImageId(), L"grid");
    EXPECT_EQ(sky->GetLayer(), 31);
    EXPECT_EQ(sky->GetWidth(), 1280.0f);
    EXPECT_TRUE(sky->mAdditive);
    EXPECT_FALSE(sky->mMouseBlocker);
    EXPECT_EQ(sky->GetRotation(), 5.0f);
    for (BaseGameObj* obj : {static_cast<BaseGameObj*>(still), static_cast<BaseGameObj*>(running),
                             static_cast<BaseGameObj*>(sky)})
        scene.AddToRender(obj, 0);
    scene.FlushPendingObjects();
    EXPECT_TRUE(boxes.boxes.empty());
}

// ---- Named objects ----

TEST_F(HoGameSceneTest, NamedOperationsOnMissingObjectsShowTheirBoxAndPlayGoesOn) {
    using Operation = std::function<void(HoGameScene&)>;
    struct Case {
        Operation run;
        const char* text; // empty: no box
    };
    const Case cases[] = {
        {[](HoGameScene& s) { s.PlayMovie("lake", 1.0f); }, "MovieObj: lake not found!"},
        {[](HoGameScene& s) { s.PlayVao("gull", 1.0f); }, "VertexAnimObj: gull not found!"},
        {[](HoGameScene& s) { s.ShowVaoFirstFrame("gull", 1.0f); }, "VertexAnimObj: gull not found!"},
        {[](HoGameScene& s) { s.ShowVaoLastFrame("gull", 1.0f); }, "VertexAnimObj: gull not found!"},
        {[](HoGameScene& s) { s.StartParticleEffect("smoke", 0.0f); },
         "MagicParticleEffect: smoke not found!"},
        {[](HoGameScene& s) { s.ShowAnimSpriteExt("bird", 1.0f); }, "AnimSpriteExt: bird not found!"},
        {[](HoGameScene& s) { s.PlayImagePlayer("flag", 1.0f); }, "ImagePlayer: flag not found!"},
        {[](HoGameScene& s) { s.ShowImagePlayerLastFrame("flag", 1.0f); }, "ImagePlayer: flag not found!"},
        // An object of another class counts as missing.
        {[](HoGameScene& s) { s.PlayMovie("sky", 1.0f); }, "MovieObj: sky not found!"},
        {[](HoGameScene& s) { s.HideObject("nothing", 1.0f, 0.0f); }, ""},
        {[](HoGameScene& s) { s.ShowObject("nothing", 1.0f, 0.0f); }, ""},
        {[](HoGameScene& s) { s.EnableCatcher("sky"); }, ""},
        {[](HoGameScene& s) { s.DisableCatcher("nothing"); }, ""},
    };
    WriteScene("Hall", {Node("Backdrop", "sky")});
    scene.LoadScene("Hall");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        boxes.boxes.clear();
        c.run(scene);
        if (*c.text == '\0') {
            EXPECT_TRUE(boxes.boxes.empty());
        } else {
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_EQ(boxes.boxes[0].caption, "HoGameScene Error");
            EXPECT_EQ(boxes.boxes[0].text, c.text);
        }
    }
    // Play goes on.
    Tick(5);
    EXPECT_NE(scene.FindObject("sky"), nullptr);
}

TEST_F(HoGameSceneTest, NamedOperationsReachTheObjectsMadeThroughTheHooks) {
    WriteScene("Hall", {Node("MovieObj", "lake")});
    scene.LoadScene("Hall");
    hooks.calls.clear();
    scene.PlayMovie("lake", 0.5f);
    scene.StartParticleEffect("lake", 2.0f);
    EXPECT_EQ(hooks.calls, (Strings{"RunNamedOperation 0 0.5", "RunNamedOperation 4 2"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

// A scene whose "Lamp" nodes are light maps.
class LampScene : public HoGameScene {
public:
    using HoGameScene::HoGameScene;
    BaseGameObj* CreateObject(const std::string& name, const SceneNodeRecord& node) override {
        if (node.nodeType == "Lamp") return new SceneLightMap(this);
        return HoGameScene::CreateObject(name, node);
    }
};

TEST_F(HoGameSceneTest, HidingPausesALightMapAndTakesAPickUpsGlintPointShowingGivesThemBack) {
    SceneNodeRecord key = Node("PickUpObj", "inv_KEY_o");
    key.x = 300.0f;
    key.y = 200.0f;
    key.width = key.height = 40.0f;
    WriteScene("Cellar", {Node("Lamp", "lamp"), key});
    LampScene cellar(nullptr, "SCENE_NONE");
    cellar.LoadScene("Cellar");
    cellar.FlushPendingObjects();
    auto* lamp = dynamic_cast<SceneLightMap*>(cellar.FindObject("lamp"));
    ASSERT_NE(lamp, nullptr);
    ASSERT_NE(dynamic_cast<PickUpObject*>(cellar.FindObject("inv_KEY_o")), nullptr);
    const size_t points = cellar.GetGlints()->GetPointCount();
    ASSERT_GE(points, 1u);

    cellar.HideObject("lamp", 0.5f, 0.0f);
    cellar.HideObject("inv_KEY_o", 0.5f, 0.0f);
    EXPECT_TRUE(lamp->IsPaused());
    EXPECT_EQ(cellar.GetGlints()->GetPointCount(), points - 1);
    cellar.ShowObject("lamp", 0.5f, 0.0f);
    cellar.ShowObject("inv_KEY_o", 0.5f, 0.0f);
    EXPECT_FALSE(lamp->IsPaused());
    EXPECT_EQ(cellar.GetGlints()->GetPointCount(), points);
}

TEST_F(HoGameSceneTest, HideAndShowFadeTheObjectAndItsShadow) {
    WriteScene("Hall", {Node("", "A_B_o"), Node("", "A_B_s"), Node("", "C_D_o")});
    scene.LoadScene("Hall");
    scene.FlushPendingObjects();
    BaseGameObj* obj = scene.FindObject("A_B_o");
    BaseGameObj* shadow = scene.FindObject("A_B_s");
    BaseGameObj* later = scene.FindObject("C_D_o");

    // No delay: the fade starts at once.
    scene.HideObject("A_B_o", 0.5f, 0.0f);
    EXPECT_FALSE(obj->IsMouseEnabled());
    // A delay of one second: the object keeps its alpha meanwhile.
    scene.HideObject("C_D_o", 0.5f, 1.0f);
    Tick(20);
    EXPECT_LT(obj->GetColor().a, 255);
    EXPECT_LT(shadow->GetColor().a, 255);
    EXPECT_EQ(later->GetColor().a, 255);
    Tick(140);
    EXPECT_EQ(obj->GetColor().a, 0);
    EXPECT_EQ(shadow->GetColor().a, 0);
    EXPECT_EQ(later->GetColor().a, 0);

    // Showing brings the object back; its shadow stays out.
    scene.ShowObject("A_B_o", 0.0f, 0.0f);
    Tick(2);
    EXPECT_EQ(obj->GetColor().a, 255);
    EXPECT_EQ(shadow->GetColor().a, 0);
    EXPECT_TRUE(obj->IsMouseEnabled());
}

TEST_F(HoGameSceneTest, CatchersAreEnabledAndDisabledByName) {
    WriteScene("Hall", {Node("CatcherClick", "well")});
    scene.LoadScene("Hall");
    scene.FlushPendingObjects();
    MotionCatcher* well = scene.FindCatcher("well");
    ASSERT_NE(well, nullptr);
    scene.DisableCatcher("well");
    EXPECT_TRUE(well->IsDisabled());
    scene.EnableCatcher("well");
    EXPECT_FALSE(well->IsDisabled());
    EXPECT_EQ(scene.FindCatcher("nothing"), nullptr);
}

TEST_F(HoGameSceneTest, ListenerDefaultsAndMessageLines) {
    bool handled = false;
    FPoint point{5.0f, 6.0f};
    EXPECT_TRUE(scene.OnHintRequest(handled, point));
    EXPECT_TRUE(handled);
    EXPECT_EQ(point.x, 0.0f);
    EXPECT_EQ(point.y, 0.0f);

    ASSERT_NE(scene.GetGlints(), nullptr);
    scene.OnMonologFirstLine(3);
    EXPECT_FALSE(scene.GetGlints()->IsEnabled());
    scene.OnMonologClosed(3);
    EXPECT_TRUE(scene.GetGlints()->IsEnabled());

    hooks.calls.clear();
    for (int i = 0; i < 30; ++i)
        scene.SayWrongItem();
    for (const std::string& call : hooks.calls)
        EXPECT_TRUE(call == "ShowMessageLine bb_you_must_try_something_else" ||
                    call == "ShowMessageLine bb_this_wont_help" ||
                    call == "ShowMessageLine bb_its_not_what_i_need")
            << call;
    EXPECT_EQ(hooks.calls.size(), 30u);
}

// A scene that notes the close-ups about to open.
class CloseUpScene : public HoGameScene {
public:
    using HoGameScene::HoGameScene;
    void OnCloseUpOpening(const std::wstring& id) override { opening.push_back(testsupport::narrow(id)); }
    Strings opening;
};

TEST_F(HoGameSceneTest, CatchersReachTheGameThroughTheirScene) {
    CloseUpScene host(nullptr, "SCENE_NONE");
    SceneNodeRecord node = Node("CatcherCloseUp", "chest");
    node.closeUpId = "chest_open";
    node.layer = 6;
    auto* chest = dynamic_cast<MotionCatcherCloseUpper*>(HoGameScene::CreateSceneObject(&host, L"", node));
    ASSERT_NE(chest, nullptr);
    host.AddToRender(chest, 0);
    host.FlushPendingObjects();

    // With an item held the inventory panel is told to leave the click alone.
    hooks.calls.clear();
    hooks.handEmpty = false;
    EXPECT_FALSE(host.IsHandEmpty());
    chest->OnActivated(true);
    EXPECT_EQ(hooks.calls, (Strings{"SuppressNextInventoryClick"}));
    EXPECT_EQ(host.opening, (Strings{"chest_open"}));
    // The scene opens the close-up itself: made, current and on top of the stack, in the catcher's layer.
    ASSERT_NE(host.GetCurrentCloseUp(), nullptr);
    EXPECT_EQ(host.GetCurrentCloseUp()->GetCloseUpName(), "chest_open");
    EXPECT_EQ(host.GetCloseUps(), (std::vector<CloseUpLoaderBase*>{host.GetCurrentCloseUp()}));
    EXPECT_EQ(host.GetCurrentCloseUp()->GetLayer(), 6);

    hooks.calls.clear();
    host.OpenHintGraphEdge(L"ch1-pier", L"CH1-Cave");
    host.CloseHintGraphEdge(L"ch1-pier", L"CH1-Cave");
    EXPECT_EQ(hooks.calls, (Strings{"SetHintGraphEdge ch1-pier>CH1-Cave open",
                                    "SetHintGraphEdge ch1-pier>CH1-Cave closed"}));
}

// ---- Scene-description writing ----

TEST_F(HoGameSceneTest, ObjectsAreWrittenAsElementsOfTheirNodeTypeWithTheAttributesThatDiffer) {
    SceneNodeRecord teleport = Node("CatcherTeleport", "to_cave");
    teleport.imageId = "IMAGE_X";
    teleport.x = 10.0f;
    teleport.y = 20.5f;
    teleport.width = 30.0f;
    teleport.height = 40.0f;
    teleport.layer = 2;
    teleport.hidden = true;
    teleport.targetSceneId = "CH1-Cave";
    teleport.hitPolygon = "0,0,1,1";
    teleport.looped = true;
    SceneNodeRecord text = Node("TextObj", "sign");
    text.alignment = 0;
    text.rotation = 90.0f;
    SceneNodeRecord plain = Node("Backdrop", "sky");
    XMLWriter writer;
    writer.StartElement(L"Scene");
    for (const SceneNodeRecord& node : {teleport, text, plain})
        EXPECT_TRUE(scene.WriteObjectXml(nullptr, node, writer));
    writer.StopElement();
    Buffer buffer;
    ASSERT_TRUE(writer.CloseToBuffer(buffer));
    const std::string xml(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetByteCount());
    for (const char* expected : {
             "<CatcherTeleport id=\"to_cave\" image=\"IMAGE_X\" pos=\"10.000 20.500\" size=\"30.000 40.000\" "
             "layer=\"2\" fps=\"15\" hidden teleportDirection=\"2\" sceneId=\"CH1-Cave\"",
             "poly=\"0,0,1,1\" looped />",
             "<TextObj id=\"sign\"",
             "textAlign=\"left\" rotateAngle=\"90.000\" />",
             "<Backdrop id=\"sky\" image=\"UNKNOWN\" pos=\"0.000 0.000\" size=\"0.000 0.000\" layer=\"0\" "
             "fps=\"15\" />",
         })
        EXPECT_NE(xml.find(expected), std::string::npos) << expected << "\nin\n" << xml;
    // A plain scene writes nothing of its own.
    XmlScene bare(nullptr);
    XMLWriter other;
    EXPECT_FALSE(bare.WriteObjectXml(nullptr, plain, other));
}

// ---- HUD and cross-fades ----

TEST_F(HoGameSceneTest, HudButtonsStayOutOfViewWhileAMiniGameIsReplayedFromTheExtras) {
    for (int slot : {0, 3}) {
        SCOPED_TRACE("save slot " + std::to_string(slot));
        testsupport::ProfileSandbox sandbox;
        sandbox.profile().SetSaveSlot(slot);
        HoGameScene replay(nullptr, "SCENE_NONE");
        const PlayableSceneHooks::HudObjects& hud = replay.GetHud();
        ASSERT_NE(hud.mapButton, nullptr);
        const float buttonX = slot == 3 ? -5000.0f : 100.0f;
        for (BaseGameObj* button : {hud.mapButton, hud.journalButton, hud.menuButton})
            EXPECT_EQ(button->GetX(), buttonX);
        EXPECT_EQ(hud.messageLine->GetX(), 100.0f);
        replay.FlushPendingObjects();
    }
}

TEST_F(HoGameSceneTest, CrossFadesArePairedWithTheirTwoImages) {
    WriteScene("Hall", {Node("", "glow-1_sm"), Node("", "glow-2_sm"), Node("CrossFadeObj", "glow"),
                        Node("CrossFadeObj", "lamp"), Node("", "lamp-1_sma"), Node("", "lamp-2_sma"),
                        // One of each pair: neither pair is whole.
                        Node("", "moon-1_sm"), Node("", "moon-2_sma"), Node("CrossFadeObj", "moon")});
    hooks.calls.clear();
    scene.LoadScene("Hall");
    Strings links;
    for (const std::string& call : hooks.calls)
        if (call.rfind("LinkCrossFade ", 0) == 0) links.push_back(call);
    EXPECT_EQ(links, (Strings{"LinkCrossFade glow: glow-1_sm + glow-2_sm",
                              "LinkCrossFade lamp: lamp-1_sma + lamp-2_sma"}));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "moon");
    EXPECT_EQ(boxes.boxes[0].text, "No initialized crossfade sprites detected in there!");
    scene.FlushPendingObjects();
}

TEST_F(HoGameSceneTest, HudObjectsDeletedDuringPlayAreNotDeletedAgainWithTheScene) {
    auto* owner = new HoGameScene(nullptr, "CH1-Beach");
    owner->CreateBackCatcher();
    owner->FlushPendingObjects();
    const PlayableSceneHooks::HudObjects hud = owner->GetHud();
    owner->DeleteObject(hud.mapButton);
    hud.journalButton->Remove();
    owner->DeleteObject(owner->GetFadeSprite());
    owner->DeleteObject(owner->GetBackCatcher());
    owner->FlushPendingObjects();
    EXPECT_EQ(owner->GetHud().mapButton, nullptr);
    EXPECT_EQ(owner->GetHud().journalButton, nullptr);
    EXPECT_EQ(owner->GetHud().menuButton, hud.menuButton);
    EXPECT_EQ(owner->GetFadeSprite(), nullptr);
    EXPECT_EQ(owner->GetBackCatcher(), nullptr);
    // The scene goes on without them, and leaves without them.
    for (int i = 0; i < 40; ++i) {
        owner->Update();
        owner->UpdateF(1.0f);
    }
    owner->BeginLeave();
    owner->FlushPendingObjects();
    delete owner; // AddressSanitizer reports a second deletion
}

// ---- Music ----

namespace {

// An application with a music manager whose streams are fake sounds.
class MusicApp : public TideAppBase {
public:
    MusicApp() {
        MusicSoundBase::SetSoundFactory(&testsupport::FakeSound::create);
        mMusicManager = new MusicManager();
    }
    ~MusicApp() override { MusicSoundBase::SetSoundFactory(nullptr); }
};

} // namespace

TEST(HoGameSceneMusic, ActionMusicFadesTheTracksOutAndPlaysTheActionTheme) {
    testsupport::RecordingGameApp game;
    MusicApp app;
    testsupport::FakeSound::existing().insert("track5.ogg");
    testsupport::FakeSound::existing().insert("menu.ogg");
    MusicManager* music = app.GetMusicManager();
    ASSERT_TRUE(music->LoadStream(5, L"track5.ogg"));
    ASSERT_TRUE(music->LoadStream(kAmbientStream, L"menu.ogg"));
    music->PlayStream(5, true, 0.0f);
    music->PlayStream(kAmbientStream, true, 0.0f);
    PlayActionMusic();
    EXPECT_EQ(game.calls, (Strings{"PlayMusicStream 16 0.300000 loop"}));
    // The track fades down to silence and stops; the ambient stream is not a track.
    for (int i = 0; i < 500 && music->IsStreamPlaying(5); ++i)
        music->Update();
    EXPECT_FALSE(music->IsStreamPlaying(5));
    EXPECT_TRUE(music->IsStreamPlaying(kAmbientStream));
    testsupport::FakeSound::existing().clear();
}
