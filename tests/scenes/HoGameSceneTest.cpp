#include "scenes/HoGameScene.h"

#include "core/Buffer.h"
#include "app/TideAppBase.h"
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/XMLWriter.h"
#include "framework/AnimSprite.h"
#include "framework/AppServices.h"
#include "framework/Graphics.h"
#include "framework/MusicManager.h"
#include "framework/MusicSoundBase.h"
#include "framework/ResourceManager.h"
#include "framework/TextML.h"
#include "framework/TideMovie.h"
#include "platform/FileSystem.h"
#include "platform/particles/MP_Emitter.h"
#include "platform/particles/Magic.h"
#include "scenes/AnimSpriteExt.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/CrossFadeLightMap.h"
#include "scenes/DifficultyMode.h"
#include "scenes/ImagePlayer.h"
#include "scenes/MagicParticleEffect_ext.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MotionCatcherCloseUpper.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/MovieObj.h"
#include "scenes/PickUpObject.h"
#include "scenes/PlayableSceneHooks.h"
#include "scenes/SceneFileWriter.h"
#include "scenes/SceneLightMap.h"
#include "scenes/VertexAnimObjLightMap.h"
#include "scenes/VertexAnimationManager.h"
#include "tests/support/RecordingGameApp.h"
#include "tests/support/FakeSound.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/SceneMediaFiles.h"
#include "tests/support/SceneTestObjects.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/SpriteResources.h"
#include "tests/support/TestMovieWriter.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace Tide;
using testsupport::RecordingMessageBoxSink;
using testsupport::ScopedCurrentDir;
using testsupport::TempDir;
using HoStrings = std::vector<std::string>;

namespace {

// An object the hooks make for the collectibles, whose class lives above the scene framework.
class HookedObj : public BaseGameObj {
public:
    using BaseGameObj::BaseGameObj;
};

// Writes what the scene asks of the rest of the game into `calls`; makes a HookedObj for the
// collectible nodes.
class RecordingHoHooks : public PlayableSceneHooks {
public:
    // The scene finds its hooks through this registration, so the object has to exist before the
    // scene whose constructor calls are to be recorded, and has to stay alive as long as that
    // scene may still call it.
    RecordingHoHooks() { Register(this); }
    ~RecordingHoHooks() override { Unregister(this); }

    void RebuildHints() override { calls.push_back("RebuildHints"); }
    void ClearTutorialSteps() override { calls.push_back("ClearTutorialSteps"); }
    // The four objects stand at x = 100 in render group 4. Tests rely on both: the group's list is
    // counted when the scene is left, and the x tells whether the scene moved a button out of
    // view.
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
    void OnLocationLoaded(const std::string& id) override { calls.push_back("OnLocationLoaded " + id); }
    BaseGameObj* CreateNodeObject(HoGameScene& scene, const std::wstring& context,
                                  const SceneNodeRecord& node) override {
        // Null tells the scene that the hooks do not make this type, and nothing is noted for it.
        // The comparison is exact, so "lily" in small letters is refused here and ends up as a
        // plain sprite.
        if (node.nodeType != "Lily" && node.nodeType != "LilyX" && node.nodeType != "LilyM") return nullptr;
        calls.push_back("CreateNodeObject " + node.objectName + " [" + testsupport::narrow(context) + "]");
        return new HookedObj(&scene);
    }
    void ShowMessageLine(const std::string& key, float) override {
        calls.push_back("ShowMessageLine " + key);
    }
    void SetHintGraphEdge(const std::wstring& from, const std::wstring& to, bool open) override {
        calls.push_back("SetHintGraphEdge " + testsupport::narrow(from) + ">" + testsupport::narrow(to) +
                        (open ? " open" : " closed"));
    }
    // The answer is a plain switch that a test sets, which lets it play the case of a held item
    // without any inventory.
    bool IsHandEmpty() override { return handEmpty; }
    void SuppressNextInventoryClick() override { calls.push_back("SuppressNextInventoryClick"); }

    HoStrings calls;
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
    // True is returned without reading anything, so the scene carries on as after a successful
    // load and the test sees just the order of the calls and the folder names.
    bool LoadFolderResources(const std::wstring& folder) override {
        calls.push_back("LoadFolderResources " + testsupport::narrow(folder));
        return true;
    }
    bool DeleteFolderResources(const std::wstring& folder) override {
        calls.push_back("DeleteFolderResources " + testsupport::narrow(folder));
        return true;
    }
    HoStrings calls;
};

// The remaining attributes keep the record's defaults. Some tests expect these to come through,
// such as walk direction 2 and 15 frames per second.
SceneNodeRecord HoNode(const std::string& type, const std::string& name) {
    SceneNodeRecord node;
    node.nodeType = type;
    node.objectName = name;
    return node;
}

class HoGameSceneTest : public ::testing::Test {
protected:
    // One tick is a hundredth of a second of game clock, so Tick(35) covers a fade of 0.35 s. Both
    // calls are made in this order each time, the whole-tick update first and then the update with
    // its fraction.
    void Tick(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            scene.Update();
            scene.UpdateF(1.0f);
        }
    }
    void WriteScene(const std::string& id, const std::vector<SceneNodeRecord>& nodes) {
        tree.write("Res/Scenes/" + id + "/scene_base.btl", SceneFileWriter::SceneFileBytes(nodes));
        // The file is written behind the back of the file system layer, so its cache is dropped;
        // otherwise a lookup remembered from before could hide the new file.
        platform::FileSystem::clearCache();
    }

    // The order of the members matters. The folder must exist before the working directory can
    // point into it, and the boxes, the game and the hooks must be in place before the scene,
    // whose constructor already calls them. Destruction runs the other way round, so the scene
    // goes first, while everything it may still call is alive.
    TempDir tree;
    ScopedCurrentDir cwd{tree.path()};
    RecordingMessageBoxSink boxes;
    testsupport::RecordingGameApp game;
    RecordingHoHooks hooks;
    HoGameScene scene{nullptr, "CH1-Beach"};
};

} // namespace

// ---- Construction, fade and leaving ----

TEST_F(HoGameSceneTest, ConstructionRebuildsHintsMakesTheFadeAndHudAndSwitchesTheDrawnCursorOn) {
    // The whole list is compared, so the order counts as well: the hints are rebuilt and the
    // tutorial steps cleared before the HUD is made. Nothing has been loaded yet, hence no
    // location call.
    EXPECT_EQ(hooks.calls, (HoStrings{"RebuildHints", "ClearTutorialSteps", "CreateHud"}));
    AnimSprite* fade = scene.GetFadeSprite();
    ASSERT_NE(fade, nullptr);
    // Objects added to the scene wait in a queue until a flush or a tick, so the render group is
    // looked at after the flush.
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
    EXPECT_EQ(game.calls, (HoStrings{"UseSystemArrowCursor"}));
    EXPECT_TRUE(scene.ArePopupsEnabled());
    EXPECT_EQ(scene.GetLocationName(), "SCENE_DEFAULT");
    EXPECT_EQ(scene.GetBackCatcher(), nullptr); // made by the key-scene base, not here

    // The fade runs out over 0.35 s of game clock; then it stops taking the clicks.
    Tick(20);
    // After 20 ticks, 0.2 of the 0.35 s have passed and the alpha must lie strictly between its
    // ends. After 40 ticks, 0.4 s have passed and the fade is over.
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
    // The door lies in the middle of the picture, straight under the click that follows. The fade
    // sprite covers the same spot, so which of the two takes the click depends on the fade alone.
    door->Place(5, 640.0f, 384.0f, 100.0f, 100.0f);
    scene.AddToRender(door, 0);
    door->SetMouseListener(&mouse);
    scene.FlushPendingObjects();
    Graphics g;
    scene.Draw(g);
    // Clicks are given in window pixels. The window shows the middle 1024 of the 1280 design
    // columns, so x = 512 is 512 + 128 = 640 in the scene, the centre of the door.
    scene.OnMouseDown(512, 384, 0, 1);
    EXPECT_TRUE(log.empty());
    // 0.4 s is longer than the fade of 0.35 s, so the fade sprite has stopped taking the mouse and
    // the same click now gets through to the door.
    Tick(40);
    scene.Draw(g);
    scene.OnMouseDown(512, 384, 0, 1);
    ASSERT_EQ(log.size(), 1u);
    // Nine characters are just "door Down"; whatever the log adds after the event name, such as
    // coordinates, is left out of the comparison.
    EXPECT_EQ(log[0].substr(0, 9), "door Down");
}

TEST_F(HoGameSceneTest, TwoInventoryLightsBreatheOverTheEndsOfTheStripAndLetClicksThrough) {
    // (Their pictures are checked in the started game, whose tree has them.)
    struct Want {
        const wchar_t* image;
        float x, y, width, height;
    };
    const Want wants[] = {{L"IMAGE_inv_light-left_f", 214.0f, 666.0f, 314.0f, 204.0f},
                          {L"IMAGE_inv_light-right_f", 1044.0f, 661.0f, 350.0f, 214.0f}};
    scene.FlushPendingObjects();
    // Group 4 is the HUD's level, the one the hook objects and the fade sprite are on too.
    const std::list<BaseGameObj*>& hud = scene.GetGuiLevelObjects(4);
    for (size_t i = 0; i < 2; ++i) {
        SceneLightMap* light = scene.GetInventoryLights()[i];
        ASSERT_NE(light, nullptr) << i;
        SCOPED_TRACE(testsupport::narrow(wants[i].image));
        EXPECT_NE(std::find(hud.begin(), hud.end(), light), hud.end());
        EXPECT_EQ(light->GetX(), wants[i].x);
        EXPECT_EQ(light->GetY(), wants[i].y);
        EXPECT_EQ(light->GetWidth(), wants[i].width);
        EXPECT_EQ(light->GetHeight(), wants[i].height);
        EXPECT_EQ(light->GetLayer(), 0);
        EXPECT_TRUE(light->mAdditive);
        // The regular fade between 200 and 250, each fade 3.0 to 3.3 s.
        EXPECT_TRUE(light->IsRegular());
        EXPECT_EQ(light->GetHighLevel(), 200);
        EXPECT_EQ(light->GetLowLevel(), 250);
        EXPECT_FLOAT_EQ(light->GetMinTime(), 3.0f);
        EXPECT_FLOAT_EQ(light->GetExtraTime(), 0.3f);
        EXPECT_FALSE(light->IsMouseEnabled());
    }
    // Over ten seconds each light stays between its two levels and reaches both.
    std::array<int, 2> lowest{255, 255}, highest{0, 0};
    // 1000 ticks are ten seconds. A fade takes at most 3.0 + 0.3 = 3.3 s, so one fade down and one
    // up fit into 6.6 s and both levels must turn up, wherever the light began.
    for (int t = 0; t < 1000; ++t) {
        Tick(1);
        for (size_t i = 0; i < 2; ++i) {
            const int alpha = scene.GetInventoryLights()[i]->GetColor().a;
            lowest[i] = std::min(lowest[i], alpha);
            highest[i] = std::max(highest[i], alpha);
        }
    }
    for (size_t i = 0; i < 2; ++i) {
        // (a fade may land a step short of its level)
        EXPECT_GE(lowest[i], 199) << i;
        EXPECT_LE(lowest[i], 200) << i;
        EXPECT_GE(highest[i], 249) << i;
        EXPECT_LE(highest[i], 250) << i;
    }

    // An object under the left light still takes its click.
    std::vector<std::string> log;
    testsupport::SceneMouseLog mouse(&log);
    auto* cell = new testsupport::SceneProbe(&scene, "cell");
    // The left light is 314 wide around x = 214 and so reaches from 57 to 371; the cell's centre
    // at 300 lies well under it, and both have the same y.
    cell->Place(5, 300.0f, 666.0f, 60.0f, 60.0f);
    scene.AddToRender(cell, 0);
    cell->SetMouseListener(&mouse);
    scene.FlushPendingObjects();
    Graphics g;
    scene.Draw(g);
    // (the 4:3 window shows the design's middle 1024 columns)
    scene.OnMouseDown(300 - 128, 666, 0, 1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].substr(0, 9), "cell Down");
}

TEST_F(HoGameSceneTest, LeavingFadesToBlackAndSwallowsEveryClick) {
    // The entry fade has to be over first. Only then has the fade sprite given up the mouse, so
    // that finding it enabled after BeginLeave proves that leaving took it back.
    Tick(40);
    scene.BeginLeave();
    scene.FlushPendingObjects();
    AnimSprite* fade = scene.GetFadeSprite();
    EXPECT_TRUE(fade->IsMouseEnabled());
    EXPECT_TRUE(fade->IsVisible());
    // The fade sprite, the two inventory lights, the four HUD objects and the blocker, placed last.
    const std::list<BaseGameObj*>& hud = scene.GetGuiLevelObjects(4);
    // The sum is 1 + 2 + 4 + 1 = 8. A HUD object added to or taken from the scene's construction
    // changes this number.
    ASSERT_EQ(hud.size(), 8u);
    BaseGameObj* blocker = hud.back();
    EXPECT_EQ(blocker->GetWidth(), 1280.0f);
    EXPECT_EQ(blocker->GetHeight(), 768.0f);
    EXPECT_TRUE(blocker->mMouseBlocker);
    EXPECT_TRUE(blocker->IsMouseEnabled());
    // Leaving takes the same 0.35 s as entering: 35 ticks bring the alpha to exactly 255,
    // completely black.
    Tick(35);
    EXPECT_EQ(fade->GetColor().a, 255);
}

TEST(HoGameSceneBack, BackCatcherLeadsToTheBackSceneAlongTheBottomEdge) {
    RecordingMessageBoxSink boxes;
    // Both an empty id and "SCENE_NONE" stand for a scene without a way back. The call is then
    // allowed and leaves the catcher null, so the base scene needs no check of its own before
    // making it.
    for (const char* none : {"", "SCENE_NONE"}) {
        HoGameScene scene(nullptr, none);
        scene.CreateBackCatcher();
        EXPECT_EQ(scene.GetBackCatcher(), nullptr) << none;
    }
    HoGameScene scene(nullptr, "CH1-Beach");
    scene.CreateBackCatcher();
    // The second call is deliberate: it must leave the existing catcher in place. The count below
    // would find 2 if it made another one, and two catchers would lie over each other on the same
    // strip.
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
    // The strip is centred close to the bottom edge, so about half of it lies outside the picture:
    // with a height of 240 it begins at 758.673 - 120 = 638.673, which leaves about 129 rows above
    // the edge at 768. Across, it reaches from 640 - 356 = 284 to 996.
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
    // Both of these stand among the close-ups and must be passed over: a folder of version
    // control, here written in capitals, and a loose file. If either were taken for a close-up, it
    // would appear in the folder list and in the resource calls.
    tree.write("Res/Scenes/CH1-Pier/closeups/.SVN/entries", "x");
    tree.write("Res/Scenes/CH1-Pier/closeups/readme.txt", "not a folder");
    SceneAnimationFrame frame;
    // Values in different places of the two arrays make sure that the comparison further down
    // notices a field that was dropped or swapped on the way through the file.
    frame.name = "IMAGE_WAVE_1";
    frame.first[0] = 1.0f;
    frame.second[1] = 4.0f;
    tree.write("Res/Scenes/CH1-Pier/Animations/waves.btl",
               SceneFileWriter::AnimationFileBytes({frame, frame}));
    tree.write("Res/Scenes/CH1-Pier/Animations/notes.txt", "not an animation");
    testsupport::WriteVertexAnimation(tree, "Res/Scenes/CH1-Pier/VAO/", "gull", 4);
    testsupport::WriteParticleEffect(tree, "dust_micro_in");
    WriteScene("CH1-Pier", {HoNode("Lily", "shell")});
    testsupport::MediaWorld media;
    LocationScene location(nullptr, "SCENE_NONE");
    location.SetLocationName("CH1-Pier");
    RecordingResources resources;
    // The manager is set through a global pointer to a local object. It is put in after the scene
    // is built and before the load, so the record holds the calls of the load alone.
    AppServices::SetResourceManager(&resources);
    // The constructor of the location has already called the hooks; without this the list would
    // begin with its three entries.
    hooks.calls.clear();
    location.LoadScene("CH1-Pier");

    // The location's own folder comes first and its close-ups follow. The resources are loaded in
    // this same order, and the release further down goes through the folders in it too.
    EXPECT_EQ(location.GetSceneFolders(), (std::vector<std::wstring>{L"CH1-Pier", L"CH1-Pier/closeups/boat",
                                                                     L"CH1-Pier/closeups/chest"}));
    EXPECT_EQ(resources.calls, (HoStrings{"SetResourceFolder Res/Scenes/", "LoadFolderResources CH1-Pier",
                                          "LoadFolderResources CH1-Pier/closeups/boat",
                                          "LoadFolderResources CH1-Pier/closeups/chest"}));
    // The objects of the scene file are made before the location is reported as loaded, so whoever
    // handles that report can already look them up. The brackets are empty because objects of the
    // location itself have an empty context name.
    EXPECT_EQ(hooks.calls, (HoStrings{"CreateNodeObject shell []", "OnLocationLoaded CH1-Pier"}));
    // The location's own vertex animations are the scene group while it is loaded.
    const VaoGroup* group = media.Vaos().FindGroup(L"SceneVAO");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->nameCount, 1);
    const VaoEntry* gull = media.Vaos().PeekAnimation(L"gull");
    ASSERT_NE(gull, nullptr);
    EXPECT_EQ(gull->folder, L"Res/Scenes/CH1-Pier/VAO/");
    // The dust is in the world's layer 7, playing, already spread.
    MagicParticleEffect* dust = location.GetDustEffect();
    ASSERT_NE(dust, nullptr);
    EXPECT_EQ(dust->GetFilePath(), "res/particles/dust_micro_in.ptc");
    EXPECT_EQ(dust->mRenderGroup, 0);
    EXPECT_EQ(dust->GetLayer(), 7);
    ASSERT_TRUE(dust->HasEmitter());
    EXPECT_EQ(dust->GetState(), 1);
    // No tick has run since the load, so these particles can't come from play: the effect was run
    // ahead, and the player sees dust from the first picture on.
    EXPECT_GT(Magic_GetParticleCount(dust->GetEmitter()->GetEmitter()), 0);
    const std::vector<SceneAnimationFrame>* waves = location.FindAnimation("waves");
    ASSERT_NE(waves, nullptr);
    EXPECT_EQ(*waves, (std::vector<SceneAnimationFrame>{frame, frame}));
    // The animations are found by file name without the ending, and a file in the folder that
    // isn't a .btl gives no entry, not even an empty one.
    EXPECT_EQ(location.FindAnimation("notes"), nullptr);
    EXPECT_NE(dynamic_cast<HookedObj*>(location.FindObject("shell")), nullptr);

    resources.calls.clear();
    hooks.calls.clear();
    // The release takes back more than the vertex animations of its name: it also deletes the
    // resources of each folder and forgets the folder list and the frame animations. A lookup
    // afterwards finds nothing, as before the load.
    location.ReleaseSceneVaos();
    EXPECT_EQ(resources.calls,
              (HoStrings{"DeleteFolderResources CH1-Pier", "DeleteFolderResources CH1-Pier/closeups/boat",
                         "DeleteFolderResources CH1-Pier/closeups/chest"}));
    EXPECT_EQ(media.Vaos().FindGroup(L"SceneVAO"), nullptr);
    EXPECT_EQ(media.Vaos().PeekAnimation(L"gull"), nullptr);
    EXPECT_TRUE(location.GetSceneFolders().empty());
    EXPECT_EQ(location.FindAnimation("waves"), nullptr);
    location.FlushPendingObjects();
    // The global pointer is cleared before `resources` goes out of scope, so no later test reaches
    // a destroyed object.
    AppServices::SetResourceManager(nullptr);
    // A load that works shows no message box, so any box is reported as a failure with its own
    // words, which say more than a bare count would.
    for (const auto& box : boxes.boxes)
        ADD_FAILURE() << box.caption << ": " << box.text;
}

TEST_F(HoGameSceneTest, AnAnimationFileThatCannotBeReadShowsItsBoxAndGivesNoFrames) {
    EXPECT_TRUE(scene.LoadAnimationFile("CH1-Pier", "missing").empty());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Error");
    // The box names the location and not the animation: "missing" is the file asked for, yet the
    // text carries "CH1-Pier". The caller gets an empty list and can go on with it.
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
    // A dynamic_cast also accepts derived classes, and the teleport and the close-up catcher are
    // both MotionCatchers. They are ruled out by name, or a factory that made the wrong one would
    // pass.
    const auto exactlyCatcher = [](BaseGameObj* o) {
        return dynamic_cast<MotionCatcher*>(o) != nullptr &&
               dynamic_cast<MotionCatcherTeleport*>(o) == nullptr &&
               dynamic_cast<MotionCatcherCloseUpper*>(o) == nullptr;
    };
    // The same care for sprites: AnimSpriteExt derives from AnimSprite, so a cast to the base
    // alone could not tell an animation from the fallback for unknown types.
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
        {"LightMap", [](BaseGameObj* o) { return dynamic_cast<SceneLightMap*>(o) != nullptr; }},
        {"CrossFadeObj", [](BaseGameObj* o) { return dynamic_cast<CrossFadeLightMap*>(o) != nullptr; }},
        {"MovieObj",
         [this](BaseGameObj* o) {
             auto* movie = dynamic_cast<MovieObj*>(o);
             // The scene has several listener bases, each at its own place inside the object. The
             // cast picks the base whose address the movie holds, so the two pointers are compared
             // as the same type.
             return movie != nullptr && movie->GetListener() == static_cast<MovieObjListener*>(&scene);
         }},
        {"ImageAnim",
         [this](BaseGameObj* o) {
             auto* player = dynamic_cast<ImagePlayer*>(o);
             return player != nullptr && player->GetListener() == static_cast<ImagePlayerListener*>(&scene);
         }},
        {"MagicParticleObj",
         [](BaseGameObj* o) { return dynamic_cast<MagicParticleEffect_ext*>(o) != nullptr; }},
        {"VertexAnimObj",
         [this](BaseGameObj* o) {
             auto* vao = dynamic_cast<VertexAnimObj*>(o);
             // The light-map variant is a VertexAnimObj as well, so it is excluded here and gets
             // its own row below.
             return vao != nullptr && dynamic_cast<VertexAnimObjLightMap*>(o) == nullptr &&
                    vao->GetListener() == static_cast<VertexAnimObjListener*>(&scene);
         }},
        {"VertexAnimObjLm",
         [this](BaseGameObj* o) {
             auto* vao = dynamic_cast<VertexAnimObjLightMap*>(o);
             return vao != nullptr && vao->GetListener() == static_cast<VertexAnimObjListener*>(&scene);
         }},
        // The collectibles' class lives above the scene framework: the game's hooks make them.
        {"Lily", [](BaseGameObj* o) { return dynamic_cast<HookedObj*>(o) != nullptr; }},
        {"LilyX", [](BaseGameObj* o) { return dynamic_cast<HookedObj*>(o) != nullptr; }},
        {"LilyM", [](BaseGameObj* o) { return dynamic_cast<HookedObj*>(o) != nullptr; }},
        // Node types are compared exactly; anything else is a plain sprite.
        {"catcherclick", plainSprite},
        {"lily", plainSprite},
        {"VertexAnimObjLM", plainSprite},
        {"", plainSprite},
        {"Backdrop", plainSprite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SceneNodeRecord node = HoNode(c.type, "obj");
        // The same image id is given to every type, whether or not it uses one. "spin" comes from
        // the sprite resources made at the top, so the types that need a picture find it.
        node.imageId = "spin";
        BaseGameObj* obj = HoGameScene::CreateSceneObject(&scene, L"", node);
        ASSERT_NE(obj, nullptr);
        EXPECT_TRUE(c.isExpected(obj));
        // From here the scene owns the object and deletes it, which is why the test has no delete
        // of its own.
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
    // A node may carry several cursor flags at once, and the table pins down which one wins: goto
    // beats zoom, and take beats zoom. The direction 8 has to survive the choice.
    SceneNodeRecord zoomGoto = HoNode("CatcherClick", "well");
    zoomGoto.zoom = zoomGoto.goTo = true;
    zoomGoto.walkDirection = 8;
    SceneNodeRecord take = HoNode("CatcherClick", "rope");
    // No walk direction is set here, so the expected 2 is the record's default. The zoom teleport
    // below gets its 2 in the same way.
    take.zoom = take.take = true;
    SceneNodeRecord hiddenTeleport = HoNode("CatcherTeleport", "to_cave");
    hiddenTeleport.hidden = true;
    hiddenTeleport.walkDirection = 4;
    SceneNodeRecord zoomTeleport = HoNode("CatcherTeleport", "to_hut");
    zoomTeleport.zoom = true;
    SceneNodeRecord plainTeleport = HoNode("CatcherTeleport", "to_pier");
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

    // One node with a value in nearly every attribute, each different from the default, so an
    // attribute that the factory forgets to pass on shows up as a failed line.
    SceneNodeRecord shaped = HoNode("CatcherCloseUp", "chest");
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
    // The context is the factory's second argument and not part of the node. The catcher keeps it
    // next to its own name, which comes from the node and serves as its event name.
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
    SceneNodeRecord text = HoNode("TextObj", "sign");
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
    // Green and blue stay at their default of 0. That matters below, where a green of 0 shows that
    // the parent's 20 was not taken over.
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
    // The third flag is the one that asks for the parent's colour. The parent then turns to (10,
    // 20, 30, 40), of which the label accepts the 40 and keeps its own red of 255.
    label->AttachTo(parent, false, false, true, false, 0.0f, 0.0f);
    parent->SetColor(10, 20, 30, 40);
    EXPECT_EQ(label->GetColor().r, 255);
    EXPECT_EQ(label->GetColor().g, 0);
    EXPECT_EQ(label->GetColor().a, 40);

    SceneNodeRecord anim = HoNode("Animation", "bird");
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
    // The same record is used again with one flag changed, so the difference between the standing
    // and the running sprite comes from playAtOnce and from nothing else.
    anim.playAtOnce = true;
    auto* running = dynamic_cast<AnimSpriteExt*>(HoGameScene::CreateSceneObject(&scene, L"", anim));
    ASSERT_NE(running, nullptr);
    EXPECT_TRUE(running->IsAnimating());

    SceneNodeRecord plain = HoNode("Backdrop", "sky");
    plain.imageId = "grid";
    plain.x = 640.0f;
    plain.y = 384.0f;
    plain.width = 1280.0f;
    plain.height = 768.0f;
    // A backdrop lies in a high layer because higher numbers are further back; layer 0 is the
    // front.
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
    // The casts are needed because the braced list must have a single element type, and the
    // pointers are of two different classes.
    for (BaseGameObj* obj : {static_cast<BaseGameObj*>(still), static_cast<BaseGameObj*>(running),
                             static_cast<BaseGameObj*>(sky)})
        scene.AddToRender(obj, 0);
    scene.FlushPendingObjects();
    EXPECT_TRUE(boxes.boxes.empty());
}

// ---- Named objects ----

TEST_F(HoGameSceneTest, NamedOperationsOnMissingObjectsShowTheirBoxAndPlayGoesOn) {
    using Operation = std::function<void(HoGameScene&)>;
    // The table has two kinds of operation. Playing and showing media by name reports a missing
    // object in a box, while hiding, showing and switching catchers passes over it in silence, so
    // content may call those for objects that are not there.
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
    // "sky" really exists but is a plain sprite. It serves the rows in which the name is found and
    // the class is wrong.
    WriteScene("Hall", {HoNode("Backdrop", "sky")});
    scene.LoadScene("Hall");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The boxes of the row before are dropped, so the count of one belongs to this operation
        // alone.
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
    // The object that was addressed with the wrong operation is still there after some ticks: a
    // failed lookup neither removes it nor stops the scene.
    EXPECT_NE(scene.FindObject("sky"), nullptr);
}

TEST_F(HoGameSceneTest, NamedOperationsDriveTheScenesMoviesAnimationsEffectsAndFramePlayers) {
    testsupport::MediaWorld media;
    tree.write("Res/Scenes/Hall/video/lake.ogv", testsupport::makeTestMovie(testsupport::MovieLayout()));
    testsupport::WriteVertexAnimation(tree, "Res/Scenes/Hall/VAO/", "gull", 4);
    testsupport::WriteParticleEffect(tree, "smoke");
    std::vector<SceneAnimationFrame> frames(3);
    for (size_t i = 0; i < frames.size(); ++i)
        frames[i].name = "IMAGE_FLAG_" + std::to_string(i);
    tree.write("Res/Scenes/Hall/Animations/flag.btl", SceneFileWriter::AnimationFileBytes(frames));
    SceneNodeRecord lake = HoNode("MovieObj", "lake");
    lake.imageId = "lake";
    SceneNodeRecord gull = HoNode("VertexAnimObj", "gull");
    gull.imageId = "gull";
    SceneNodeRecord smoke = HoNode("MagicParticleObj", "smoke");
    smoke.imageId = "smoke";
    SceneNodeRecord flag = HoNode("ImageAnim", "flag");
    // Two attributes work together here: one names the file with the frames, the other lists which
    // of them are played and in what order. Three numbers give the player three frames.
    flag.frameAnimationName = "flag";
    flag.animationName = "0,1,2";
    WriteScene("Hall", {lake, gull, smoke, flag});
    HoGameScene hall(nullptr, "SCENE_NONE");
    hall.SetLocationName("Hall");
    hall.LoadScene("Hall");
    const auto tick = [&hall](int ticks) {
        for (int i = 0; i < ticks; ++i) {
            hall.Update();
            hall.UpdateF(1.0f);
        }
    };

    // The movie fades in from nothing and plays its own file.
    auto* movie = hall.FindObjectAs<MovieObj>("lake");
    ASSERT_NE(movie, nullptr);
    // The object exists from the load on, but its film is opened by PlayMovie. Until then the
    // pointer is null and has to be checked by anyone who asks for it.
    EXPECT_EQ(movie->GetMovie(), nullptr);
    hall.PlayMovie("lake", 0.5f);
    ASSERT_NE(movie->GetMovie(), nullptr);
    EXPECT_EQ(movie->GetMovie()->GetFilePath(), L"Res/Scenes/Hall/video/lake.ogv");
    EXPECT_EQ(movie->GetColor().a, 0);
    // 60 ticks are 0.6 s, a little more than the fade of 0.5 s, so the alpha has arrived at its
    // full 255. The same margin is used for the other media below.
    tick(60);
    EXPECT_EQ(movie->GetColor().a, 255);

    // The vertex animation fades in and plays from its first frame, or stands on its first or last.
    auto* vao = hall.FindObjectAs<VertexAnimObj>("gull");
    ASSERT_NE(vao, nullptr);
    ASSERT_EQ(vao->GetFrameCount(), 4);
    using SceneOperation = void (HoGameScene::*)(const std::string&, float);
    struct Shown {
        const char* what;
        SceneOperation operation;
        bool playing;
        float frame;
    };
    // With four frames the last one has the index 3. The three operations share a signature, so a
    // pointer to the member function lets one loop body check them all.
    for (const Shown& c : {Shown{"PlayVao", &HoGameScene::PlayVao, true, 0.0f},
                           Shown{"ShowVaoFirstFrame", &HoGameScene::ShowVaoFirstFrame, false, 0.0f},
                           Shown{"ShowVaoLastFrame", &HoGameScene::ShowVaoLastFrame, false, 3.0f}}) {
        SCOPED_TRACE(c.what);
        // The animation is stopped and put on frame 2, a frame that none of the operations ends
        // on. A result of 0 or 3 is therefore the work of the operation and not left over from the
        // row before.
        vao->StopAnimation(false);
        vao->SetFrame(2.0f);
        (hall.*c.operation)("gull", 0.5f);
        EXPECT_EQ(vao->IsPlaying(), c.playing);
        EXPECT_EQ(vao->GetFrame(), c.frame);
        EXPECT_EQ(vao->GetColor().a, 0);
        tick(60);
        EXPECT_EQ(vao->GetColor().a, 255);
    }

    // The frame player plays from its first frame, or shows its last one stopped, fading in.
    auto* player = hall.FindObjectAs<ImagePlayer>("flag");
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->GetFrameCount(), 3);
    for (const Shown& c :
         {Shown{"PlayImagePlayer", &HoGameScene::PlayImagePlayer, true, 0.0f},
          Shown{"ShowImagePlayerLastFrame", &HoGameScene::ShowImagePlayerLastFrame, false, 2.0f}}) {
        SCOPED_TRACE(c.what);
        player->Stop();
        // Frame 1 is the middle one of three, so both the start at 0 and the end at 2 are real
        // moves.
        player->SetFrame(1.0f);
        (hall.*c.operation)("flag", 0.5f);
        EXPECT_EQ(player->IsPlaying(), c.playing);
        EXPECT_EQ(player->GetCurrentFrame(), c.frame);
        EXPECT_EQ(player->GetColor().a, 0);
        tick(60);
        EXPECT_EQ(player->GetColor().a, 255);
    }

    // The particle effect starts; a stop delay above 0 stops its emission that much later (0.6 s on,
    // the particles of the last 0.5 s still live).
    auto* effect = hall.FindObjectAs<MagicParticleEffect_ext>("smoke");
    ASSERT_NE(effect, nullptr);
    ASSERT_TRUE(effect->HasEmitter());
    struct Started {
        float stopDelay;
        int stateAfterAWhile; // 1 playing, 2 emission stopped, its last particles still alive
    };
    // With a delay of 0 the effect runs on without an end. With 0.5 s, the check after 0.6 s falls
    // in the short time in which nothing new is emitted but particles still live; waiting much
    // longer would find another state.
    for (const Started& c : {Started{0.0f, 1}, Started{0.5f, 2}}) {
        SCOPED_TRACE(c.stopDelay);
        // Stopping with true ends the effect at once, without letting its particles die away, so
        // both rows start from state 0.
        effect->Stop(true);
        ASSERT_EQ(effect->GetState(), 0);
        hall.StartParticleEffect("smoke", c.stopDelay);
        EXPECT_EQ(effect->GetState(), 1);
        tick(60);
        EXPECT_EQ(effect->GetState(), c.stateAfterAWhile);
    }

    // An object of another class counts as missing.
    boxes.boxes.clear();
    // The names are crossed on purpose, each given to an operation for another class. Every object
    // exists, so the four boxes, in the order of the calls, come from the check of the class.
    hall.PlayVao("lake", 0.5f);
    hall.PlayMovie("gull", 0.5f);
    hall.StartParticleEffect("flag", 0.0f);
    hall.PlayImagePlayer("smoke", 0.5f);
    HoStrings texts;
    for (const auto& box : boxes.boxes)
        texts.push_back(box.caption + ": " + box.text);
    EXPECT_EQ(texts, (HoStrings{"HoGameScene Error: VertexAnimObj: lake not found!",
                                "HoGameScene Error: MovieObj: gull not found!",
                                "HoGameScene Error: MagicParticleEffect: flag not found!",
                                "HoGameScene Error: ImagePlayer: smoke not found!"}));
    hall.FlushPendingObjects();
}

namespace {

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// The movie's bytes with one byte of the body of its third page from the end changed: the page
// check drops that page (a frame), and the stream has a hole where it was.
std::string DamagedMovie() {
    testsupport::MovieLayout layout;
    layout.frames = 8;
    std::string bytes = testsupport::makeTestMovie(layout);
    std::vector<size_t> pages;
    // Every page of an Ogg stream begins with this mark. The search goes on four characters later,
    // just past the mark it found, and collects the starts of all pages in order.
    for (size_t at = bytes.find("OggS"); at != std::string::npos; at = bytes.find("OggS", at + 4))
        pages.push_back(at);
    if (pages.size() < 6) return std::string();
    // The start of the second page from the end. The byte before it is the last one of the page in
    // front, the third from the end: with 10 pages this is the start of page 8, and the changed
    // byte belongs to page 7, counted from 0.
    const size_t next = pages[pages.size() - 2];
    // An exclusive-or with a value other than 0 is sure to change the byte, whatever it was. The
    // page header stays as it is, so the checksum stored there no longer matches the body.
    bytes[next - 1] = char(bytes[next - 1] ^ 0x5A);
    return bytes;
}

} // namespace

TEST_F(HoGameSceneTest, ADamagedMovieOrFramePlayerFileOfTheSceneNamesItselfInTheLog) {
    testsupport::MediaWorld media;
    testsupport::LogCapture log;
    const std::string movieBytes = DamagedMovie();
    ASSERT_FALSE(movieBytes.empty());
    tree.write("Res/Scenes/Hall/video/lake.ogv", movieBytes);
    // Three frames, the last one cut short.
    std::vector<SceneAnimationFrame> frames(3);
    for (size_t i = 0; i < frames.size(); ++i)
        frames[i].name = "IMAGE_FLAG_" + std::to_string(i);
    std::string animation = SceneFileWriter::AnimationFileBytes(frames);
    // Twenty bytes less cut into the third frame and leave the first two whole, which is why two
    // frames are expected below.
    tree.write("Res/Scenes/Hall/Animations/flag.btl", animation.substr(0, animation.size() - 20));
    SceneNodeRecord lake = HoNode("MovieObj", "lake");
    lake.imageId = "lake";
    SceneNodeRecord flag = HoNode("ImageAnim", "flag");
    flag.frameAnimationName = "flag";
    flag.animationName = "0,1,2";
    WriteScene("Hall", {lake, flag});
    HoGameScene hall(nullptr, "SCENE_NONE");
    hall.SetLocationName("Hall");
    hall.LoadScene("Hall");

    // The frame player keeps the frames before the damage; the log names its file.
    hall.PlayImagePlayer("flag", 0.5f);
    auto* player = hall.FindObjectAs<ImagePlayer>("flag");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetFrameCount(), 2);
    EXPECT_TRUE(log.contains("Tide::SceneFileReader::ReadNodes : ERROR : Damaged data skipped, 2 nodes read, "
                             "Res/Scenes/Hall/Animations/flag.btl"))
        << Joined(log.lines());

    // The movie plays what it can to its end; the log names its file once.
    hall.PlayMovie("lake", 0.0f);
    auto* movie = hall.FindObjectAs<MovieObj>("lake");
    ASSERT_NE(movie, nullptr);
    ASSERT_NE(movie->GetMovie(), nullptr);
    Graphics g;
    // The film is played against real time here, not against the scene's ticks: it moves on as it
    // is drawn. The limit of 20 s keeps a film that does not end from hanging the test run, and
    // the assertion after the loop reports it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!movie->GetMovie()->IsEnded() && std::chrono::steady_clock::now() < deadline) {
        movie->Draw(g);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(movie->GetMovie()->IsEnded());
    const std::string damaged = "KVideo: Res/Scenes/Hall/video/lake.ogv: damaged video data skipped, WARNING";
    const std::vector<std::string> lines = log.lines();
    // The count is exact, so a warning repeated with every picture drawn after the damage would
    // fail as well as a missing one.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), damaged), 1) << Joined(lines);
}

TEST_F(HoGameSceneTest, AHiddenTeleportsHintIsAParticleEffectThatRunsOnlyWhileItIsEnabledInTheEasyMode) {
    testsupport::MediaWorld media;
    testsupport::ProfileSandbox profile;
    testsupport::WriteParticleEffect(tree, "HO");
    testsupport::WriteParticleEffect(tree, "HO2");
    HoGameScene hall(nullptr, "SCENE_NONE");
    struct Case {
        bool indoor;
        const char* file;
    };
    for (const Case& c : {Case{true, "res/particles/HO.ptc"}, Case{false, "res/particles/HO2.ptc"}}) {
        SCOPED_TRACE(c.file);
        // The easy mode is set again in each round, because the round before ends in a harder
        // mode, where the hint would not run.
        SetHardMode(0);
        SceneNodeRecord node = HoNode("CatcherTeleport", c.indoor ? "to_cellar" : "to_cave");
        node.hidden = true;
        node.indoor = c.indoor;
        node.layer = 5;
        auto* teleport = dynamic_cast<MotionCatcher*>(HoGameScene::CreateSceneObject(&hall, L"", node));
        ASSERT_NE(teleport, nullptr);
        hall.AddToRender(teleport, 0);
        hall.FlushPendingObjects();
        // The hint is an object of its own that the teleport holds. It takes over the teleport's
        // layer and lies in the world's group, and its file depends on whether the node is
        // indoors.
        auto* hint = dynamic_cast<MagicParticleEffect*>(teleport->GetHintParticle());
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->GetFilePath(), c.file);
        EXPECT_EQ(hint->GetLayer(), 5);
        EXPECT_EQ(hint->mRenderGroup, 0);
        ASSERT_TRUE(hint->HasEmitter());
        EXPECT_EQ(hint->GetState(), 1);
        // Disabled, its particles die away; enabled again, it runs again.
        teleport->Disable(true);
        // State 2 means that the emission has stopped while the last particles are still alive, so
        // the hint fades away and doesn't vanish in one picture.
        EXPECT_EQ(hint->GetState(), 2);
        teleport->Enable();
        EXPECT_EQ(hint->GetState(), 1);
        // Harder modes show no hint.
        SetHardMode(1);
        // The mode is a global setting that nobody reports to the catcher. One update of the
        // teleport is run, so that it can notice the change and stop its hint.
        teleport->UpdateActions(1.0f);
        EXPECT_EQ(hint->GetState(), 2);
    }
    hall.FlushPendingObjects();
}

// A scene whose "Lamp" nodes are light maps.
class LampScene : public HoGameScene {
public:
    using HoGameScene::HoGameScene;
    // The load asks this method for each node of the scene file, so a scene can put in its own
    // class for a type. Types it doesn't know go on to the base; without that call the pick-up of
    // the same file would not be made.
    BaseGameObj* CreateObject(const std::string& name, const SceneNodeRecord& node) override {
        if (node.nodeType == "Lamp") return new SceneLightMap(this);
        return HoGameScene::CreateObject(name, node);
    }
};

TEST_F(HoGameSceneTest, HidingPausesALightMapAndTakesAPickUpsGlintPointShowingGivesThemBack) {
    SceneNodeRecord key = HoNode("PickUpObj", "inv_KEY_o");
    key.x = 300.0f;
    key.y = 200.0f;
    key.width = key.height = 40.0f;
    WriteScene("Cellar", {HoNode("Lamp", "lamp"), key});
    LampScene cellar(nullptr, "SCENE_NONE");
    cellar.LoadScene("Cellar");
    cellar.FlushPendingObjects();
    auto* lamp = dynamic_cast<SceneLightMap*>(cellar.FindObject("lamp"));
    ASSERT_NE(lamp, nullptr);
    ASSERT_NE(dynamic_cast<PickUpObject*>(cellar.FindObject("inv_KEY_o")), nullptr);
    // The number is taken after the load and compared as a difference, so the test does not depend
    // on how many other points the scene may have registered.
    const size_t points = cellar.GetGlints()->GetPointCount();
    ASSERT_GE(points, 1u);

    cellar.HideObject("lamp", 0.5f, 0.0f);
    cellar.HideObject("inv_KEY_o", 0.5f, 0.0f);
    // The pause and the loss of the glint point take effect with the call, although the fade has
    // 0.5 s to go: no tick has run between hiding and checking.
    EXPECT_TRUE(lamp->IsPaused());
    EXPECT_EQ(cellar.GetGlints()->GetPointCount(), points - 1);
    cellar.ShowObject("lamp", 0.5f, 0.0f);
    cellar.ShowObject("inv_KEY_o", 0.5f, 0.0f);
    EXPECT_FALSE(lamp->IsPaused());
    EXPECT_EQ(cellar.GetGlints()->GetPointCount(), points);
}

TEST_F(HoGameSceneTest, HideAndShowFadeTheObjectAndItsShadow) {
    // The names carry the link: "A_B_s" differs from "A_B_o" in its last letter and is treated as
    // its shadow. "C_D_o" has none, which must be no problem for hiding it.
    WriteScene("Hall", {HoNode("", "A_B_o"), HoNode("", "A_B_s"), HoNode("", "C_D_o")});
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
    // After 0.2 s the first fade of 0.5 s is on its way, and the delay of one second of the other
    // object has not yet passed.
    Tick(20);
    EXPECT_LT(obj->GetColor().a, 255);
    EXPECT_LT(shadow->GetColor().a, 255);
    EXPECT_EQ(later->GetColor().a, 255);
    // Together 160 ticks, or 1.6 s, have run. The delayed fade ends at 1.0 + 0.5 = 1.5 s, so
    // everything is at 0 by now.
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
    WriteScene("Hall", {HoNode("CatcherClick", "well")});
    scene.LoadScene("Hall");
    scene.FlushPendingObjects();
    MotionCatcher* well = scene.FindCatcher("well");
    ASSERT_NE(well, nullptr);
    scene.DisableCatcher("well");
    EXPECT_TRUE(well->IsDisabled());
    scene.EnableCatcher("well");
    EXPECT_FALSE(well->IsDisabled());
    // An unknown name gives null without a message box, so the caller has to check the result.
    EXPECT_EQ(scene.FindCatcher("nothing"), nullptr);
}

TEST_F(HoGameSceneTest, ListenerDefaultsAndMessageLines) {
    bool handled = false;
    // The point starts with values other than 0, so the zeros below show that the call wrote to
    // it. The scene reports the request as handled and offers no place to point at.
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
    // The line varies from call to call among three, so one call would test little. Thirty calls
    // go through the choice many times, and the final count shows that each of them brought up
    // exactly one line.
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
    // The scene is told before the close-up opens. The override just notes the id, and the
    // close-up is opened all the same, so nothing here depends on calling the base.
    void OnCloseUpOpening(const std::wstring& id) override { opening.push_back(testsupport::narrow(id)); }
    HoStrings opening;
};

TEST_F(HoGameSceneTest, CatchersReachTheGameThroughTheirScene) {
    CloseUpScene host(nullptr, "SCENE_NONE");
    SceneNodeRecord node = HoNode("CatcherCloseUp", "chest");
    node.closeUpId = "chest_open";
    node.layer = 6;
    auto* chest = dynamic_cast<MotionCatcherCloseUpper*>(HoGameScene::CreateSceneObject(&host, L"", node));
    ASSERT_NE(chest, nullptr);
    host.AddToRender(chest, 0);
    host.FlushPendingObjects();

    // With an item held the inventory panel is told to leave the click alone.
    hooks.calls.clear();
    // The switch is turned after the recording was cleared and before the catcher is activated,
    // because the catcher asks for the state of the hand at the moment of the click.
    hooks.handEmpty = false;
    EXPECT_FALSE(host.IsHandEmpty());
    chest->OnActivated(true);
    EXPECT_EQ(hooks.calls, (HoStrings{"SuppressNextInventoryClick"}));
    EXPECT_EQ(host.opening, (HoStrings{"chest_open"}));
    // The scene opens the close-up itself: made, current and on top of the stack, in the catcher's layer.
    ASSERT_NE(host.GetCurrentCloseUp(), nullptr);
    EXPECT_EQ(host.GetCurrentCloseUp()->GetCloseUpName(), "chest_open");
    // The stack holds exactly the current close-up: one activation opened one, and there was none
    // before it.
    EXPECT_EQ(host.GetCloseUps(), (std::vector<CloseUpLoaderBase*>{host.GetCurrentCloseUp()}));
    EXPECT_EQ(host.GetCurrentCloseUp()->GetLayer(), 6);

    hooks.calls.clear();
    // The scene names are passed on letter for letter. "ch1-pier" stays in small letters, so any
    // matching that ignores case is left to the receiver.
    host.OpenHintGraphEdge(L"ch1-pier", L"CH1-Cave");
    host.CloseHintGraphEdge(L"ch1-pier", L"CH1-Cave");
    EXPECT_EQ(hooks.calls, (HoStrings{"SetHintGraphEdge ch1-pier>CH1-Cave open",
                                      "SetHintGraphEdge ch1-pier>CH1-Cave closed"}));
}

// ---- Scene-description writing ----

TEST_F(HoGameSceneTest, ObjectsAreWrittenAsElementsOfTheirNodeTypeWithTheAttributesThatDiffer) {
    SceneNodeRecord teleport = HoNode("CatcherTeleport", "to_cave");
    teleport.imageId = "IMAGE_X";
    teleport.x = 10.0f;
    teleport.y = 20.5f;
    teleport.width = 30.0f;
    teleport.height = 40.0f;
    teleport.layer = 2;
    // A true flag is written as a bare word without a value, as "hidden" and "looped" show in the
    // expected text, so the result is the game's own format and not strict XML.
    teleport.hidden = true;
    teleport.targetSceneId = "CH1-Cave";
    teleport.hitPolygon = "0,0,1,1";
    teleport.looped = true;
    SceneNodeRecord text = HoNode("TextObj", "sign");
    // The alignment is a number in the record but a word in the file: 0 is written as "left".
    text.alignment = 0;
    text.rotation = 90.0f;
    SceneNodeRecord plain = HoNode("Backdrop", "sky");
    XMLWriter writer;
    writer.StartElement(L"Scene");
    for (const SceneNodeRecord& node : {teleport, text, plain})
        EXPECT_TRUE(scene.WriteObjectXml(nullptr, node, writer));
    writer.StopElement();
    Buffer buffer;
    ASSERT_TRUE(writer.CloseToBuffer(buffer));
    // The length is given explicitly because the buffer holds plain bytes, and nothing promises a
    // terminating zero behind them.
    const std::string xml(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetByteCount());
    // The text is searched in pieces and not compared as a whole. Between the scene id and the
    // polygon other attributes may stand, and this test leaves them open.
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
    // False tells the caller that nothing was written. The node is the same one that the playable
    // scene wrote successfully above, so the difference lies in the class of the scene.
    EXPECT_FALSE(bare.WriteObjectXml(nullptr, plain, other));
}

// ---- HUD and cross-fades ----

TEST_F(HoGameSceneTest, HudButtonsStayOutOfViewWhileAMiniGameIsReplayedFromTheExtras) {
    for (int slot : {0, 3}) {
        SCOPED_TRACE("save slot " + std::to_string(slot));
        testsupport::ProfileSandbox sandbox;
        // The slot is set before the scene is built, because the buttons are placed during
        // construction. Slot 3 is the one used for the replay; slot 0 shows the normal case.
        sandbox.profile().SetSaveSlot(slot);
        HoGameScene replay(nullptr, "SCENE_NONE");
        const PlayableSceneHooks::HudObjects& hud = replay.GetHud();
        ASSERT_NE(hud.mapButton, nullptr);
        // The buttons are moved far to the left and not left out, so the pointers stay valid in
        // both cases. The message line is not a button and keeps its place.
        const float buttonX = slot == 3 ? -5000.0f : 100.0f;
        for (BaseGameObj* button : {hud.mapButton, hud.journalButton, hud.menuButton})
            EXPECT_EQ(button->GetX(), buttonX);
        EXPECT_EQ(hud.messageLine->GetX(), 100.0f);
        replay.FlushPendingObjects();
    }
}

TEST_F(HoGameSceneTest, CrossFadesArePairedWithTheirTwoImages) {
    // An image pair is recognised by the cross-fade's name followed by "-1" and "-2" and a common
    // ending, "_sm" or "_sma". The file order is mixed on purpose: "glow" comes after its images
    // and "lamp" before them, so the pairing can't be done while the nodes are still being read.
    WriteScene("Hall", {HoNode("", "glow-1_sm"), HoNode("", "glow-2_sm"), HoNode("CrossFadeObj", "glow"),
                        HoNode("CrossFadeObj", "lamp"), HoNode("", "lamp-1_sma"), HoNode("", "lamp-2_sma"),
                        // One of each pair: neither pair is whole.
                        HoNode("", "moon-1_sm"), HoNode("", "moon-2_sma"), HoNode("CrossFadeObj", "moon")});
    scene.LoadScene("Hall");
    struct Case {
        const char* crossFade;
        const char* imageA; // null: left unlinked
        const char* imageB;
    };
    for (const Case& c : {Case{"glow", "glow-1_sm", "glow-2_sm"}, Case{"lamp", "lamp-1_sma", "lamp-2_sma"},
                          Case{"moon", nullptr, nullptr}}) {
        SCOPED_TRACE(c.crossFade);
        auto* crossFade = scene.FindObjectAs<CrossFadeLightMap>(c.crossFade);
        ASSERT_NE(crossFade, nullptr);
        // Both sides are null for "moon": one image of each ending is there, but half a pair is
        // not linked at all, not even with the one image that would fit.
        EXPECT_EQ(crossFade->GetImageA(), c.imageA != nullptr ? scene.FindObject(c.imageA) : nullptr);
        EXPECT_EQ(crossFade->GetImageB(), c.imageB != nullptr ? scene.FindObject(c.imageB) : nullptr);
        // A linked cross-fade runs its images on the interface clock.
        if (c.imageA != nullptr) {
            EXPECT_TRUE(scene.FindObject(c.imageA)->mUsesGuiClock);
        }
    }
    // One box for three cross-fades: the two that found their pairs stay silent, and the caption
    // names the one that did not.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "moon");
    EXPECT_EQ(boxes.boxes[0].text, "No initialized crossfade sprites detected in there!");
    scene.FlushPendingObjects();
}

TEST_F(HoGameSceneTest, HudObjectsDeletedDuringPlayAreNotDeletedAgainWithTheScene) {
    auto* owner = new HoGameScene(nullptr, "CH1-Beach");
    owner->CreateBackCatcher();
    owner->FlushPendingObjects();
    // This is a copy of the struct, not a reference. The scene clears its own pointers as the
    // objects go, and the copy still has the old values to delete by and to compare with.
    const PlayableSceneHooks::HudObjects hud = owner->GetHud();
    // Objects leave in two ways here, through the scene's DeleteObject and through their own
    // Remove. The scene has to forget its pointer in both cases, and the flush carries out the
    // deletion.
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

namespace {

// A scene whose file objects count their own deletion.
class CountingScene : public HoGameScene {
public:
    explicit CountingScene(int* deleted) : HoGameScene(nullptr, "CH1-Beach"), m_deleted(deleted) {}
    // The node is ignored, so a "MovieObj" and a "Sprite" both become counted objects and the test
    // needs no film or picture.
    BaseGameObj* CreateObject(const std::string&, const SceneNodeRecord&) override {
        return new Counted(this, m_deleted);
    }

private:
    struct Counted : BaseGameObj {
        Counted(ObjScene* scene, int* deleted) : BaseGameObj(scene), count(deleted) {}
        ~Counted() override { ++*count; }
        int* count;
    };
    // The counter belongs to the test. It is written to while the scene is being destroyed, so it
    // has to be declared before the scene and outlive it.
    int* m_deleted;
};

} // namespace

TEST_F(HoGameSceneTest, FileObjectsMovedOntoAGuiLevelAreDeletedWithTheSceneOnce) {
    // A cut-scene draws a movie of the scene file above the hidden world; the scene may be left
    // before, during or after the move, and whatever it is drawn on, the object goes with the scene.
    struct Case {
        const char* name;
        bool flushAfterMove;
        bool deletedDuringPlay;
    };
    const Case cases[] = {
        {"moved and placed on the level", true, false},
        {"moved in the tick the scene ends", false, false},
        {"moved and then deleted by the scene", true, true},
    };
    WriteScene("Hall", {HoNode("MovieObj", "movie"), HoNode("Sprite", "sky")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int deleted = 0;
        auto* hall = new CountingScene(&deleted);
        hall->LoadScene("Hall");
        hall->FlushPendingObjects();
        BaseGameObj* movie = hall->FindObject("movie");
        ASSERT_NE(movie, nullptr);
        // A move is a removal followed by an addition, and both are queued. Until the next flush
        // the object is between its two places, which is the moment the second case picks for
        // ending the scene.
        hall->RemoveFromRender(movie);
        hall->AddToRender(movie, 1);
        if (c.flushAfterMove) hall->FlushPendingObjects();
        if (c.deletedDuringPlay) {
            hall->DeleteObject(movie);
            hall->FlushPendingObjects();
            EXPECT_EQ(deleted, 1);
        }
        delete hall; // AddressSanitizer reports a second deletion
        // The two objects are the moved film and the sky that stayed in the world. In the third
        // case the film was counted during play, so the end of the scene adds one more and not
        // two.
        EXPECT_EQ(deleted, 2) << "both file objects are deleted, once";
    }
}

// ---- Music ----

namespace {

// An application with a music manager whose streams are fake sounds.
class HoMusicApp : public TideAppBase {
public:
    HoMusicApp() {
        // The factory is set before the manager is made, so that its streams are fakes from the
        // start. It is a global setting, which is why the destructor takes it back for the tests
        // that follow.
        MusicSoundBase::SetSoundFactory(&testsupport::FakeSound::create);
        mMusicManager = new MusicManager();
    }
    ~HoMusicApp() override { MusicSoundBase::SetSoundFactory(nullptr); }
};

} // namespace

TEST(HoGameSceneMusic, ActionMusicFadesTheTracksOutAndPlaysTheActionTheme) {
    testsupport::RecordingGameApp game;
    HoMusicApp app;
    // The fake sounds keep a shared set of the file names that count as existing. It is filled
    // before the streams are loaded and emptied at the end of the test.
    testsupport::FakeSound::existing().insert("track5.ogg");
    testsupport::FakeSound::existing().insert("menu.ogg");
    MusicManager* music = app.GetMusicManager();
    ASSERT_TRUE(music->LoadStream(5, L"track5.ogg"));
    // Loaded but not started: this stream stands for a track that is ready and silent, which must
    // not be faded.
    ASSERT_TRUE(music->LoadStream(6, L"track5.ogg"));
    ASSERT_TRUE(music->LoadStream(kAmbientStream, L"menu.ogg"));
    music->PlayStream(5, true, 0.0f);
    music->PlayStream(kAmbientStream, true, 0.0f);
    {
        // Only the track that plays fades: the loaded silent one and the empty streams are let be.
        testsupport::LogCapture log;
        PlayActionMusic();
        for (const std::string& line : log.lines())
            EXPECT_EQ(line.find("FadeOutStream"), std::string::npos) << line;
    }
    // The action theme is not played by this music manager. The request goes to the game, with
    // stream 16, a volume of 0.3 and looping, and the fake application notes it as text.
    EXPECT_EQ(game.calls, (HoStrings{"PlayMusicStream 16 0.300000 loop"}));
    // The track fades down to silence and stops; the ambient stream is not a track.
    for (int i = 0; i < 500 && music->IsStreamPlaying(5); ++i)
        music->Update();
    EXPECT_FALSE(music->IsStreamPlaying(5));
    EXPECT_TRUE(music->IsStreamPlaying(kAmbientStream));
    testsupport::FakeSound::existing().clear();
}
