/*
 * Builds scenes from files the tests write and checks the order of loading, lookups by name,
 * particle effects, cursors, pop-ups, sound and views. LoadScene() reads the nodes, asks the
 * CreateObject hook for each and falls back to a plain sprite, then names and queues the result;
 * queued objects reach the world or a GUI level when FlushPendingObjects() runs. The fake
 * application is created before the scene, since cursor, sound and view code report to it or ask
 * it for settings. Some state is shared by the whole process, so tests reset it or run in a child
 * process.
 */
#include "scenes/XmlScene.h"

#include "app/TideAppBase.h"
#include "core/CommandLine.h"
#include "core/NamedValueStore.h"
#include "framework/AnimSprite.h"
#include "framework/AppServices.h"
#include "framework/MusicManager.h"
#include "framework/MusicSoundBase.h"
#include "framework/StringManager.h"
#include "platform/FileSystem.h"
#include "platform/particles/MP_Emitter.h"
#include "platform/particles/Magic.h"
#include "scenes/AnimSpriteExt.h"
#include "scenes/MagicParticleEffect_ext.h"
#include "scenes/ObjectNameFields.h"
#include "scenes/SceneAmbient.h"
#include "scenes/SceneFileWriter.h"
#include "scenes/ScenePopupViewer.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FakeSound.h"
#include "tests/support/RecordingGameApp.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/SceneMediaFiles.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/SpriteResources.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tide;
using testsupport::FakeSound;
using testsupport::RecordingGameApp;
using testsupport::RecordingMessageBoxSink;
using testsupport::ScopedCurrentDir;
using testsupport::TempDir;

namespace {

// All other fields keep their defaults. The x value also serves as a mark that tells nodes of the
// same name apart.
SceneNodeRecord XmlNode(const std::string& type, const std::string& name, float x = 0.0f) {
    SceneNodeRecord node;
    node.nodeType = type;
    node.objectName = name;
    node.x = x;
    return node;
}

// An object that notes in the shared log when it is queued and which events reach it.
class LoadProbe : public BaseGameObj {
public:
    // The log is borrowed, not owned, and must live longer than the probe. The tag is taken by
    // value and moved into place.
    LoadProbe(ObjScene* scene, std::string tag, std::vector<std::string>* log)
        : BaseGameObj(scene), m_tag(std::move(tag)), m_log(log) {}
    void OnAddedToRender() override { m_log->push_back(m_tag + " queued"); }
    void HandleEvent(std::string name) override { m_log->push_back(m_tag + " event " + name); }

private:
    std::string m_tag;
    std::vector<std::string>* m_log;
};

// A scene whose hooks write into a log: "Probe" nodes become LoadProbe objects, "SelfQueued" ones
// LoadProbe objects that queue themselves, everything else is left to the plain sprite.
class LoggingScene : public XmlScene {
public:
    explicit LoggingScene(std::vector<std::string>* log) : XmlScene(nullptr), m_log(log) {}
    // Returning null tells the loader to make its plain sprite. The number in a tag counts the
    // probes made, not the nodes: in the loading test "plank" gets none, so "rope" is #2 and the
    // second "door" is #3.
    BaseGameObj* CreateObject(const std::string& name, const SceneNodeRecord& node) override {
        m_log->push_back("create " + name);
        if (node.nodeType == "Probe")
            return new LoadProbe(this, name + "#" + std::to_string(++m_made), m_log);
        if (node.nodeType == "SelfQueued") {
            auto* probe = new LoadProbe(this, name + "#" + std::to_string(++m_made), m_log);
            // Queues the object from inside the factory, before the loader does so, which puts its
            // "queued" line into the log twice.
            probe->AddToRender(0);
            return probe;
        }
        return nullptr;
    }
    // Looks the name up from inside the hook, which proves that the loader registers the name
    // before it calls here.
    void OnObjectCreated(const std::string& name, BaseGameObj* obj, const SceneNodeRecord&) override {
        m_log->push_back("created " + name + (FindObject(name) == obj ? " findable" : " not findable"));
    }
    void LinkCrossFades() override { m_log->push_back("link"); }
    // Logs the prefix as it stands at this moment. It is the scene's name in lower case, so a
    // value left over from another scene would show.
    void InitScene() override { m_log->push_back("init " + testsupport::narrow(GetScenePrefix())); }

private:
    std::vector<std::string>* m_log;
    int m_made = 0;
};

class XmlSceneTest : public ::testing::Test {
protected:
    void WriteScene(const std::string& scene, const std::vector<SceneNodeRecord>& nodes) {
        tree.write("Res/Scenes/" + scene + "/scene_base.btl", SceneFileWriter::SceneFileBytes(nodes));
        // The file system may remember that the file was not there, so the cache is dropped after
        // each write.
        platform::FileSystem::clearCache();
    }

    TempDir tree;
    // Takes its path from `tree`, so it has to stay below it; the old folder is restored before
    // the temporary one is destroyed.
    ScopedCurrentDir cwd{tree.path()};
    RecordingMessageBoxSink boxes;
    RecordingGameApp game;
    std::vector<std::string> log;
};

} // namespace

// ---- Loading ----

TEST_F(XmlSceneTest, LoadBuildsNamesAndQueuesOneObjectPerNodeInFileOrderThenLinksSignalsAndInits) {
    WriteScene("CH1-Pier", {XmlNode("Probe", "door", 1), XmlNode("Backdrop", "plank"),
                            XmlNode("SelfQueued", "rope"), XmlNode("Probe", "door", 2)});
    LoggingScene scene(&log);
    scene.LoadScene("CH1-Pier");
    const std::vector<std::string> expected = {
        "create door",
        "door#1 queued",
        "created door findable",
        "create plank",
        "created plank findable",
        // A factory that queued its object sees it queued a second time by the load.
        "create rope",
        "rope#2 queued",
        "rope#2 queued",
        "created rope findable",
        // A later node of the same name takes the name over.
        "create door",
        "door#3 queued",
        "created door findable",
        "link",
        "door#1 event OnSceneOrCloseUpLoaded",
        "rope#2 event OnSceneOrCloseUpLoaded",
        "door#3 event OnSceneOrCloseUpLoaded",
        // Scene-scoped values belong to this scene from the start of the load.
        "init ch1-pier",
    };
    // Compares the whole sequence: each object is finished before the next is made, and the link
    // step and the loaded events come after the last one. "plank" has no event line because it is
    // a plain sprite and not a probe.
    EXPECT_EQ(log, expected);
    EXPECT_EQ(scene.GetSceneName(), "CH1-Pier");

    ASSERT_EQ(scene.GetCreatedObjects().size(), 4u);
    BaseGameObj* firstDoor = scene.GetCreatedObjects()[0];
    BaseGameObj* secondDoor = scene.GetCreatedObjects()[3];
    // Name to object and object to name are separate lookups. The later door holds the name, yet
    // the first one still answers "door" when asked for its own.
    EXPECT_EQ(scene.FindObject("door"), secondDoor);
    EXPECT_EQ(scene.GetObjectName(firstDoor), "door");
    EXPECT_EQ(testsupport::narrow(secondDoor->GetName()), "door");
    bool found = false;
    // For a name used twice the later node is returned, here the one with x = 2. An unknown name
    // gives a default node and sets the flag to false, so the flag is the way to tell them apart.
    EXPECT_EQ(scene.FindNode("door", found).x, 2.0f);
    EXPECT_TRUE(found);
    EXPECT_EQ(scene.FindNode("nothing", found), SceneNodeRecord());
    EXPECT_FALSE(found);
    EXPECT_EQ(scene.FindObject("nothing"), nullptr);
    EXPECT_EQ(scene.GetObjectName(nullptr), "");

    // Every object lands in the world once, in file order.
    scene.FlushPendingObjects();
    const std::list<BaseGameObj*>& world = scene.GetWorldObjects();
    EXPECT_EQ(std::vector<BaseGameObj*>(world.begin(), world.end()), scene.GetCreatedObjects());
    for (BaseGameObj* obj : world)
        EXPECT_EQ(obj->mRenderGroup, 0);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(XmlSceneTest, NodeTheFactoryLeavesBecomesAStillSpriteWithPlaceSizeLayerAndImage) {
    // Supplies the image "grid" that the node names and must exist before the load.
    testsupport::SpriteResources resources;
    SceneNodeRecord node = XmlNode("Whatever", "crate", 100.0f);
    node.y = 200.0f;
    node.width = 30.0f;
    node.height = 40.0f;
    node.layer = 12;
    node.imageId = "grid";
    node.rotation = 45.0f; // not applied to a plain sprite
    WriteScene("Hall", {node});
    XmlScene scene(nullptr);
    scene.LoadScene("Hall");
    scene.FlushPendingObjects();
    auto* sprite = dynamic_cast<AnimSprite*>(scene.FindObject("crate"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetX(), 100.0f);
    EXPECT_EQ(sprite->GetY(), 200.0f);
    EXPECT_EQ(sprite->GetWidth(), 30.0f);
    EXPECT_EQ(sprite->GetHeight(), 40.0f);
    EXPECT_EQ(sprite->GetLayer(), 12);
    EXPECT_EQ(sprite->GetImageId(), L"grid");
    EXPECT_EQ(sprite->GetRotation(), 0.0f);
    // The typed lookups check the class of what they find: the plain sprite is returned by the
    // first and refused with null by the second.
    EXPECT_EQ(scene.FindAnimSprite("crate"), sprite);
    EXPECT_EQ(scene.FindAnimSpriteExt("crate"), nullptr);
}

TEST_F(XmlSceneTest, MissingSceneFileShowsItsBoxAndTheLoadStillLinksSignalsAndInits) {
    LoggingScene scene(&log);
    scene.LoadScene("CH9-Nowhere");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "Error");
    EXPECT_EQ(boxes.boxes[0].text, "can't open \"CH9-Nowhere\" scene file");
    // No object was made, so no loaded event appears between the two steps. Code in InitScene must
    // therefore cope with an empty scene.
    EXPECT_EQ(log, (std::vector<std::string>{"link", "init ch9-nowhere"}));
    EXPECT_TRUE(scene.GetCreatedObjects().empty());
}

TEST_F(XmlSceneTest, CloseUpFilesAreReadFromTheScenesCloseUpFolder) {
    tree.write("Res/Scenes/CH1-Pier/closeups/boat/scene_base.btl",
               SceneFileWriter::SceneFileBytes({XmlNode("A", "oar"), XmlNode("B", "net")}));
    platform::FileSystem::clearCache();
    // The old entry shows that the list is emptied before reading, and the failed read below shows
    // that this holds for a missing file too.
    std::vector<SceneNodeRecord> nodes = {XmlNode("stale", "stale")};
    XmlScene::ReadSceneNodes("CH1-Pier", "boat", nodes);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[1].objectName, "net");
    XmlScene::ReadSceneNodes("CH1-Pier", "chest", nodes);
    EXPECT_TRUE(nodes.empty());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    // The text names the scene even though it was the close-up "chest" that could not be opened.
    EXPECT_EQ(boxes.boxes[0].text, "can't open \"CH1-Pier\" scene file");
}

// ---- Names ----

TEST(ObjectNameFields, SplitNamesIntoTheirFields) {
    struct Case {
        const char* name;
        const char* first;
        const char* prefix;
        const char* third;
    };
    // Fields are separated by underscores, and the prefix is the first two with the underscore
    // between them. "A_B_3_X" gives "A", "A_B" and "3", and later fields are ignored. Missing
    // fields are empty, and a name with one field is its own prefix. The leading underscore of
    // "_B_" makes the first field empty.
    const Case cases[] = {
        {"A_B_o", "A", "A_B", "o"},
        {"A_B_3_X", "A", "A_B", "3"},
        {"A_B", "A", "A_B", ""},
        {"A", "A", "A", ""},
        {"", "", "", ""},
        {"_B_", "", "_B", ""},
        {"lamp_post_s_extra_more", "lamp", "lamp_post", "s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetNameFirstField(c.name), c.first);
        EXPECT_EQ(GetNamePrefix(c.name), c.prefix);
        EXPECT_EQ(GetNameThirdField(c.name), c.third);
    }
    // True for an empty text, and the group texts rely on it: a name without a third field is
    // treated as one with a number.
    EXPECT_TRUE(IsAllDigits(""));
    EXPECT_TRUE(IsAllDigits("0123456789"));
    EXPECT_FALSE(IsAllDigits("12a"));
    // A sign is not a digit, so a negative number fails.
    EXPECT_FALSE(IsAllDigits("-1"));
}

TEST_F(XmlSceneTest, HiddenObjectTextComesFromTheWholeNameOrTheGroupKey) {
    tree.write("strings.xml", "<?xml version=\"1.0\"?>\n<Stringlist lang=\"en\">"
                              "<Text id=\"A_B_o\">Anchor</Text>"
                              "<Text id=\"A_OBJECT_GROUP_3\">Three shells</Text>"
                              "<Text id=\"A_OBJECT_GROUP_\">Some things</Text>"
                              "</Stringlist>");
    StringManager strings(testsupport::wide(tree.file("strings.xml")), L"");
    // The services keep the pointer to this local object, so it has to be taken out again before
    // the test ends.
    AppServices::SetStringManager(&strings);
    struct Case {
        const char* name;
        const wchar_t* text;
    };
    // "A_B_o" has a text under its whole name. "A_B_3_X" falls back to the first field and the
    // number, A_OBJECT_GROUP_3, and "A_B" to the same key with nothing after the last underscore.
    // The letters in the last two names are not digits, so they find no text and give an empty one
    // without a box.
    const Case cases[] = {
        {"A_B_o", L"Anchor"},
        {"A_B_3_X", L"Three shells"},
        // Two fields: the empty kind counts as all digits.
        {"A_B", L"Some things"},
        {"A_B_s", L""},
        {"A_B_a", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetHidenObjectText(c.name), c.text) << c.name;
    AppServices::SetStringManager(nullptr);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(XmlSceneTest, ShadowsAreFoundThroughTheNamePrefix) {
    WriteScene("Hall",
               {XmlNode("", "A_B_o"), XmlNode("", "A_B_s"), XmlNode("", "C_D_s"), XmlNode("", "E_F_o")});
    XmlScene scene(nullptr);
    scene.LoadScene("Hall");
    scene.FlushPendingObjects();
    BaseGameObj* shadow = scene.FindObject("A_B_s");
    ASSERT_NE(shadow, nullptr);
    // The prefix of the name plus "_s" is looked up: "A_B_o" leads to "A_B_s".
    EXPECT_EQ(scene.FindShadow("A_B_o"), shadow);
    EXPECT_EQ(scene.FindShadowOf(scene.FindObject("A_B_o")), shadow);
    // A shadow has no shadow, even though one of its name exists.
    EXPECT_EQ(scene.FindShadow("A_B_s"), nullptr);
    EXPECT_EQ(scene.FindShadow("C_D_s"), nullptr);
    // "E_F_s" was never created, so a missing shadow gives null, just as a null object does below.
    EXPECT_EQ(scene.FindShadow("E_F_o"), nullptr);
    EXPECT_EQ(scene.FindShadowOf(nullptr), nullptr);
}

// ---- Particle effects ----

TEST_F(XmlSceneTest, ParticleEffectsAreQueuedInTheirLevelAndLayerWithTheirLoopModeTheExtendedOnePlaced) {
    testsupport::MediaWorld media;
    testsupport::WriteParticleEffect(tree, "spray");
    XmlScene scene(nullptr);
    struct Case {
        bool extended;
        int layer, loopMode, guiLevel;
    };
    // Both kinds are tried in the world, which is level 0, and in GUI level 4, with different
    // layers and loop modes, so a mixed-up argument would show.
    for (const Case& c :
         {Case{false, 7, 1, 0}, Case{false, 2, 0, 4}, Case{true, 0, 1, 4}, Case{true, 9, 2, 0}}) {
        SCOPED_TRACE(std::string(c.extended ? "extended" : "plain") + " in level " +
                     std::to_string(c.guiLevel));
        // Only the extended call takes a position; the plain one has no such arguments.
        MagicParticleEffect* effect =
            c.extended
                ? scene.CreateParticleEffectExt(L"spray", 300.0f, 120.0f, c.layer, c.loopMode, c.guiLevel)
                : scene.CreateParticleEffect(L"spray", c.layer, c.loopMode, c.guiLevel);
        ASSERT_NE(effect, nullptr);
        // The effect is merely queued until this runs, and the level lists checked below would not
        // contain it yet.
        scene.FlushPendingObjects();
        EXPECT_EQ(dynamic_cast<MagicParticleEffect_ext*>(effect) != nullptr, c.extended);
        EXPECT_EQ(effect->GetFilePath(), "res/particles/spray.ptc");
        EXPECT_EQ(effect->GetLayer(), c.layer);
        EXPECT_EQ(effect->mRenderGroup, c.guiLevel);
        ASSERT_TRUE(effect->HasEmitter());
        EXPECT_EQ(Magic_GetLoopMode(effect->GetEmitter()->GetEmitter()), c.loopMode);
        // The plain one stays where its file puts it.
        EXPECT_EQ(effect->GetX(), c.extended ? 300.0f : 200.0f);
        EXPECT_EQ(effect->GetY(), c.extended ? 120.0f : 150.0f);
        // Level 0 has a list of its own, the world objects, so it is not asked for through the GUI
        // level lookup.
        const std::list<BaseGameObj*>& level =
            c.guiLevel == 0 ? scene.GetWorldObjects() : scene.GetGuiLevelObjects(c.guiLevel);
        EXPECT_NE(std::find(level.begin(), level.end(), effect), level.end());
        // Removes the effect and flushes again, so the next case does not start with this one
        // still in the scene.
        effect->Remove();
        scene.FlushPendingObjects();
    }
}

// ---- Cursor ----

TEST_F(XmlSceneTest, CursorIsDrawnOrLeftToTheSystemPointerOfItsKind) {
    struct Case {
        bool custom;
        const wchar_t* name;
        float offsetX, offsetY;
        const wchar_t* drawn; // the scene cursor afterwards
        float drawnX, drawnY;
        std::vector<std::string> calls;
    };
    // With custom cursors the scene draws the named cursor and the application is not called; TAKE
    // and WORK then replace the given offset by (28, 18). Without them the scene's cursor becomes
    // IMAGE_CURSOR_NONE, the offset stays as given, and the application is asked for a system
    // pointer. Walk and zoom set the arrow first and then their own, so an unknown number or name
    // is left with the arrow. BACK is treated as walk cursor 2.
    const Case cases[] = {
        {true, L"ANIM_CURSOR_ARROW", 28, 29, L"ANIM_CURSOR_ARROW", 28, 29, {}},
        // The hand cursors have their own hotspot whatever the caller gives.
        {true, L"ANIM_CURSOR_TAKE", 3, 4, L"ANIM_CURSOR_TAKE", 28, 18, {}},
        {true, L"ANIM_CURSOR_WORK", 50, 50, L"ANIM_CURSOR_WORK", 28, 18, {}},
        {true, L"ANIM_CURSOR_ZOOM", 5, 6, L"ANIM_CURSOR_ZOOM", 5, 6, {}},
        {false, L"ANIM_CURSOR_ARROW", 28, 29, L"IMAGE_CURSOR_NONE", 28, 29, {"UseSystemArrowCursor"}},
        {false, L"IMAGE_CURSOR_NONE", 1, 2, L"IMAGE_CURSOR_NONE", 1, 2, {"UseSystemArrowCursor"}},
        {false, L"ANIM_CURSOR_TAKE", 3, 4, L"IMAGE_CURSOR_NONE", 3, 4, {"UseSystemHandCursor"}},
        {false, L"ANIM_CURSOR_WORK", 3, 4, L"IMAGE_CURSOR_NONE", 3, 4, {"UseSystemHandCursor"}},
        {false,
         L"ANIM_CURSOR_WALK_2",
         0,
         0,
         L"IMAGE_CURSOR_NONE",
         0,
         0,
         {"UseSystemArrowCursor", "UseSystemWalkCursor 2"}},
        {false,
         L"ANIM_CURSOR_BACK",
         0,
         0,
         L"IMAGE_CURSOR_NONE",
         0,
         0,
         {"UseSystemArrowCursor", "UseSystemWalkCursor 2"}},
        {false,
         L"ANIM_CURSOR_WALK_9",
         0,
         0,
         L"IMAGE_CURSOR_NONE",
         0,
         0,
         {"UseSystemArrowCursor", "UseSystemWalkCursor 9"}},
        // There is no walk cursor 5.
        {false, L"ANIM_CURSOR_WALK_5", 0, 0, L"IMAGE_CURSOR_NONE", 0, 0, {"UseSystemArrowCursor"}},
        {false,
         L"ANIM_CURSOR_ZOOM",
         0,
         0,
         L"IMAGE_CURSOR_NONE",
         0,
         0,
         {"UseSystemArrowCursor", "UseSystemZoomCursor"}},
        {false, L"ANIM_CURSOR_SOMETHING", 0, 0, L"IMAGE_CURSOR_NONE", 0, 0, {"UseSystemArrowCursor"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testsupport::narrow(c.name) + (c.custom ? " custom" : " system"));
        game.customCursors = c.custom;
        // The application is shared by all cases, so its list is emptied before each; calls made
        // while the scene is constructed would count as well.
        game.calls.clear();
        XmlScene scene(nullptr);
        scene.SetCursor(c.name, c.offsetX, c.offsetY, 64, 64);
        EXPECT_EQ(scene.GetCursorName(), c.drawn);
        EXPECT_EQ(scene.GetCursorOffset().x, c.drawnX);
        EXPECT_EQ(scene.GetCursorOffset().y, c.drawnY);
        EXPECT_EQ(game.calls, c.calls);
    }
}

TEST(XmlSceneStreaming, SystemCursorsInStreamingModeAreAlwaysTheArrow) {
    // The command line and the streaming settings belong to the whole process. A child process
    // keeps the change away from the other tests, and its result comes back as the exit status.
    const int status = testsupport::runInChild([] {
        RecordingGameApp game;
        game.customCursors = false;
        StoreCommandLine("-streaming");
        // Comes after the command line is stored, so that the setting is worked out again from the
        // new one.
        ResetStreamingConfig();
        XmlScene scene(nullptr);
        scene.SetCursor(L"ANIM_CURSOR_ZOOM", 0, 0, 64, 64);
        // Outside streaming mode the zoom cursor gives the arrow call and then a zoom call; here
        // the second must be absent.
        return game.calls == std::vector<std::string>{"UseSystemArrowCursor"} ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
}

// ---- Pop-ups ----

namespace {

// Answers from a script of results and notes each request.
class FakePopupViewer : public ScenePopupViewer {
public:
    // Says yes only to requests for this scene and only when the test has set the flag. Requests
    // of the other kind are refused but still noted.
    bool ShowPendingCongratulation(int kind) override {
        requests.push_back(kind);
        return kind == ScenePopupViewer::kThisScene ? thisSceneHasOne : false;
    }
    // Has the form the scene expects of a maker. `last` lets the test reach the viewer that the
    // scene had made for itself.
    static ScenePopupViewer* Make(XmlScene*) {
        last = new FakePopupViewer;
        return last;
    }
    std::vector<int> requests;
    bool thisSceneHasOne = false;
    static FakePopupViewer* last;
};
FakePopupViewer* FakePopupViewer::last = nullptr;

} // namespace

TEST(XmlScenePopups, PopupsAreLookedForEveryThirdTickWhileNoWindowHoldsTheInput) {
    // The scene asks the maker while it is being constructed, so the maker is set before and
    // removed right after. Left in place, it would give fake viewers to the scenes of later tests.
    ScenePopupViewer::SetMaker(&FakePopupViewer::Make);
    XmlScene scene(nullptr);
    ScenePopupViewer::SetMaker(nullptr);
    FakePopupViewer* viewer = FakePopupViewer::last;
    ASSERT_EQ(scene.GetPopupViewer(), viewer);

    // Off by default.
    for (int i = 0; i < 6; ++i)
        scene.UpdateScene(0.0);
    EXPECT_TRUE(viewer->requests.empty());

    scene.SetPopupsEnabled(true);
    scene.UpdateScene(0.0);
    scene.UpdateScene(0.0);
    EXPECT_TRUE(viewer->requests.empty());
    scene.UpdateScene(0.0);
    // Nothing for this scene: then anything for any scene.
    EXPECT_EQ(viewer->requests, (std::vector<int>{2, 1}));

    // One for this scene: only that one is tried.
    viewer->requests.clear();
    // A yes to the first request ends the check, so kind 1 is no longer asked for.
    viewer->thisSceneHasOne = true;
    for (int i = 0; i < 3; ++i)
        scene.UpdateScene(0.0);
    EXPECT_EQ(viewer->requests, (std::vector<int>{2}));

    // A window holds the input: the count starts again once it closes.
    viewer->requests.clear();
    scene.UpdateScene(0.0);
    scene.UpdateScene(0.0);
    // Two ticks are already counted. The tick at level 1 sets the count back to 0, so after the
    // return to level 0 two ticks stay quiet and the third one asks. Had the count been kept, the
    // first tick after closing would have asked.
    scene.SetGuiLevel(1);
    scene.UpdateScene(0.0);
    scene.SetGuiLevel(0);
    scene.UpdateScene(0.0);
    scene.UpdateScene(0.0);
    EXPECT_TRUE(viewer->requests.empty());
    scene.UpdateScene(0.0);
    EXPECT_EQ(viewer->requests, (std::vector<int>{2}));

    // The achievement system restarts the count when it queues one.
    viewer->requests.clear();
    scene.UpdateScene(0.0);
    scene.UpdateScene(0.0);
    // Without this reset the next tick would be the third and would ask; with it, that tick is the
    // first of a new count.
    scene.ResetPopupTick();
    scene.UpdateScene(0.0);
    EXPECT_TRUE(viewer->requests.empty());
}

TEST(XmlScenePopups, WithoutAViewerTheChecksDoNothing) {
    XmlScene scene(nullptr);
    EXPECT_EQ(scene.GetPopupViewer(), nullptr);
    scene.SetPopupsEnabled(true);
    // Six ticks cover two check times, so the missing viewer is really met and not just never
    // reached.
    for (int i = 0; i < 6; ++i)
        scene.UpdateScene(0.0);
    EXPECT_TRUE(scene.ArePopupsEnabled());
}

// ---- Ambient and voice ----

namespace {

// An application with a music manager whose streams are fake sounds.
class MusicApp : public TideAppBase {
public:
    MusicApp() {
        // Set before the music manager is made, so that the streams it creates are fakes from the
        // start.
        MusicSoundBase::SetSoundFactory(&FakeSound::create);
        mMusicManager = new MusicManager();
    }
    // The factory is static and would otherwise stay in force for later tests.
    ~MusicApp() override { MusicSoundBase::SetSoundFactory(nullptr); }
};

} // namespace

TEST(SceneAmbient, AmbientStreamsAreRememberedUntilStoppedAndVoicesReplaceEachOther) {
    RecordingGameApp game;
    game.voiceVolume = 35;
    MusicApp app;
    // The fake opens only names that are in this set. The set is static, which is why the test
    // empties it at the end.
    FakeSound::existing().insert("sea.ogg");
    FakeSound::existing().insert("line1.ogg");
    FakeSound::existing().insert("line2.ogg");
    FakeSound starter; // the first engine sound starts the sound system
    ASSERT_TRUE(KSound::isSystemInitialised());
    MusicManager* music = app.GetMusicManager();

    // The remembered streams are global, so this clears whatever an earlier test may have left.
    StopAmbient();
    PlayAmbientLoop(L"sea.ogg", true);
    PlayAmbientLoop(L"sea.ogg", true);
    // A stream id is remembered for each play call, even when the same sound is started again. The
    // stop below therefore reaches stream 0 twice.
    EXPECT_EQ(GetAmbientStreamIds(), (std::vector<int>{0, 0}));
    EXPECT_EQ(GetCurrentAmbient(), L"sea.ogg");
    EXPECT_EQ(game.calls, (std::vector<std::string>{"PlayMusicStream 0 0.300000 loop sfx",
                                                    "PlayMusicStream 0 0.300000 loop sfx"}));
    auto* ambient = static_cast<FakeSound*>(music->GetSoundInstance(0));
    ASSERT_NE(ambient, nullptr);
    ambient->playStream(true); // the recording game does not play; the stream stands in for it
    // Only the difference is checked, since the stream may have been stopped before this point.
    const int stopsBefore = ambient->stops;
    StopAmbient();
    EXPECT_EQ(ambient->stops - stopsBefore, 2);
    EXPECT_TRUE(GetAmbientStreamIds().empty());
    EXPECT_EQ(GetCurrentAmbient(), L"");

    game.calls.clear();
    PlayVoice(L"line1.ogg");
    // Voices use stream 1 and the ambient stream 0, so a voice can replace another without
    // touching the ambient.
    auto* first = static_cast<FakeSound*>(music->GetSoundInstance(1));
    ASSERT_NE(first, nullptr);
    first->playStream(false);
    EXPECT_TRUE(IsVoicePlaying());
    PlayVoice(L"line2.ogg");
    // Fetched again because the second voice may have put another sound object in the place of the
    // first.
    auto* second = static_cast<FakeSound*>(music->GetSoundInstance(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->tried.back(), "line2.ogg");
    // The stream is started with volume 0, as the calls below show, and the voice volume of the
    // application, 35, is then set on the sound itself.
    EXPECT_EQ(second->volume(), 35);
    EXPECT_EQ(game.calls,
              (std::vector<std::string>{"PlayMusicStream 1 0.000000 sfx", "PlayMusicStream 1 0.000000 sfx"}));
    // The one-shot sound track of a movie is remembered like a loop and stops with the ambient.
    game.calls.clear();
    PlayAmbientLoop(L"sea.ogg", false);
    // The missing word "loop" is the only difference from the looping call above.
    EXPECT_EQ(game.calls, (std::vector<std::string>{"PlayMusicStream 0 0.300000 sfx"}));
    StopAmbient();
    FakeSound::existing().clear();
}

TEST(SceneAmbient, NothingHappensBeforeTheSoundSystemStarts) {
    // The sound system an earlier test of the suite started runs threads of its own: no fork with
    // them running.
    KSound::shutdownSystem();
    // Run in a child so that the sound system is surely off and stays so without affecting other
    // tests. The exit status names the step that failed: 2 for a running sound system, 3 for a
    // remembered ambient, 4 for a playing voice and 1 for a call to the application.
    const int status = testsupport::runInChild([] {
        RecordingGameApp game;
        MusicApp app;
        // Shut down once more after the application exists, in case creating it started the sound
        // system.
        KSound::shutdownSystem();
        if (KSound::isSystemInitialised()) return 2;
        PlayAmbientLoop(L"sea.ogg", true);
        PlayVoice(L"line.ogg");
        StopAmbient();
        if (!GetAmbientStreamIds().empty() || !GetCurrentAmbient().empty()) return 3;
        if (IsVoicePlaying()) return 4;
        return game.calls.empty() ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
}

// ---- Views ----

TEST(XmlSceneViews, WideAndNarrowViewsLookAtTheMiddleOfTheWideWorld) {
    struct Case {
        bool wide;
        int widgetWidth, widgetHeight;
        float viewWidth;
        float designLeftOnScreen; // where scene x = 128, the design area's left edge, is drawn
    };
    // Wide: 1280 scene units fill 1360 pixels, so x = 128 lies at 128 * 1360 / 1280 = 136. Narrow:
    // 1024 units around the middle, 640, begin at 640 - 512 = 128, so the same point falls on
    // pixel 0.
    const Case cases[] = {
        {true, 1360, 768, 1280.0f, 128.0f * 1360.0f / 1280.0f},
        {false, 1024, 768, 1024.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wide ? "wide" : "narrow");
        RecordingGameApp game;
        // Chosen before the scene is made and resized, because the size of the view depends on it.
        game.wideScreen = c.wide;
        XmlScene scene(nullptr);
        scene.Resize(0, 0, c.widgetWidth, c.widgetHeight);
        EXPECT_EQ(scene.GetViewSize().x, c.viewWidth);
        EXPECT_EQ(scene.GetViewSize().y, 768.0f);
        EXPECT_EQ(scene.GetGuiViewSize().x, c.viewWidth);
        EXPECT_EQ(scene.GetCameraCentre().x, 640.0f);
        EXPECT_EQ(scene.GetGuiCameraCentre().y, 384.0f);
        // The scene and the GUI have separate cameras; both must place points in the same way, or
        // windows would not line up with the world.
        for (bool gui : {false, true}) {
            const FPoint centre = scene.SceneToScreen(640.0f, 384.0f, gui);
            EXPECT_FLOAT_EQ(centre.x, c.widgetWidth / 2.0f);
            EXPECT_FLOAT_EQ(centre.y, c.widgetHeight / 2.0f);
            // Compared with a small tolerance because the wide value goes through a scale factor
            // that rounding can shift slightly.
            EXPECT_NEAR(scene.SceneToScreen(128.0f, 0.0f, gui).x, c.designLeftOnScreen, 1e-3);
            // The full-screen box (0 .. 1280 across) reaches both edges or beyond.
            EXPECT_LE(scene.SceneToScreen(0.0f, 0.0f, gui).x, 0.0f);
            // In the narrow view the box runs from 0 - 128 = -128 to 1280 - 128 = 1152, past both
            // edges of 1024 pixels. In the wide view it fits the 1360 pixels exactly.
            EXPECT_GE(scene.SceneToScreen(1280.0f, 768.0f, gui).x, float(c.widgetWidth));
        }
    }
}

TEST_F(XmlSceneTest, AnObjectHandedOverForDeletionIsNoLongerFoundByName) {
    WriteScene("Hall", {XmlNode("", "lamp", 1), XmlNode("", "lamp", 2), XmlNode("", "door")});
    XmlScene scene(nullptr);
    scene.LoadScene("Hall");
    scene.FlushPendingObjects();
    // The pointers are taken from the creation list because a lookup by name would give only the
    // second lamp.
    BaseGameObj* firstLamp = scene.GetCreatedObjects()[0];
    BaseGameObj* secondLamp = scene.GetCreatedObjects()[1];
    BaseGameObj* door = scene.FindObject("door");
    ASSERT_NE(door, nullptr);

    // The name is dropped when the object is handed over, not when the queue is flushed. The
    // object still exists until then, so its pointer can be used in the check below.
    door->Remove();
    EXPECT_EQ(scene.FindObject("door"), nullptr);
    EXPECT_EQ(scene.GetObjectName(door), "");
    // The earlier of two objects of one name goes; the name stays with the later one.
    scene.DeleteObject(firstLamp);
    // Removing the first lamp must not clear the name blindly: it belongs to the second one, and
    // only the entry that points to the removed object may go.
    EXPECT_EQ(scene.FindObject("lamp"), secondLamp);
    // The door has left the list too, so a single object remains of the three that were loaded.
    EXPECT_EQ(scene.GetCreatedObjects(), (std::vector<BaseGameObj*>{secondLamp}));
    scene.FlushPendingObjects();
    EXPECT_EQ(scene.FindShadow("door_x_o"), nullptr);
    bool found = true;
    scene.FindNode("door", found);
    EXPECT_TRUE(found); // the node of a deleted object is still known
}
