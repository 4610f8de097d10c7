// Close-ups. A location of a small tree opens its close-up from a close-up catcher; the player
// plays it through real mouse events pushed into a started application: the catcher opens it, its
// own catcher reports as a close-up catcher, the dark backdrop, the close button and the round
// frame's cover close it, a second close-up opens on top of the first, an item lying in it goes
// into the inventory. The rules behind it (frame kinds, sounds, the content rectangle, the layout
// of the objects, the content operations on missing names) are checked on a scene made by the test.
#include "scenes/CloseUpLoaderBase.h"

#include "engine/KSound.h"
#include "framework/AnimSprite.h"
#include "framework/AppServices.h"
#include "framework/TideMovie.h"
#include "framework/MusicSoundBase.h"
#include "framework/SoundEffectTable.h"
#include "framework/SoundManager.h"
#include "platform/FileSystem.h"
#include "platform/SoundMixer.h"
#include "scenes/CloseUpLoaderBaseFrameCover.h"
#include "scenes/CrossFadeLightMap.h"
#include "scenes/ImagePlayer.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/KeySceneBase.h"
#include "scenes/KeySceneHud.h"
#include "scenes/MagicParticleEffect_ext.h"
#include "scenes/MotionCatcher.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/MovieObj.h"
#include "scenes/PickUpObject.h"
#include "scenes/SceneFileWriter.h"
#include "scenes/SceneLightMap.h"
#include "scenes/SceneManager.h"
#include "scenes/VertexAnimObj.h"
#include "tests/support/NullInventoryPanel.h"
#include "tests/support/FakeSound.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingGameApp.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/SceneMediaFiles.h"
#include "tests/support/SceneWorld.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestMovieWriter.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using Tide::CloseUpLoaderBase;
using Tide::SceneNodeRecord;
using LoaderStrings = std::vector<std::string>;

namespace {

// Everything the location, its probes and the inventory panel hear, one line each.
LoaderStrings gLog;

// Compares whole lines, so "Click lock" is not found in "CloseUpClick lock ok". It tells nothing
// about order or repetition; tests that need those compare the whole log.
bool Logged(const std::string& line) {
    return std::find(gLog.begin(), gLog.end(), line) != gLog.end();
}

// The position is the object's centre, not its corner: a picture of 500 by 400 at 640, 384 starts
// at 390, 184. Fields that are not set here keep the record's defaults.
SceneNodeRecord Node(const std::string& type, const std::string& name, float x, float y, float w, float h,
                     int layer) {
    SceneNodeRecord node;
    node.nodeType = type;
    node.objectName = name;
    node.x = x;
    node.y = y;
    node.width = w;
    node.height = h;
    node.layer = layer;
    return node;
}

// The id chooses the close-up's folder under the location's closeups folder, while the name is
// only how the catcher itself is found and clicked. The catcher is square, so one size serves for
// both sides.
SceneNodeRecord Opener(const std::string& name, const std::string& id, float x, float y, float size,
                       int layer, const std::string& frameType) {
    SceneNodeRecord node = Node("CatcherCloseUp", name, x, y, size, size, layer);
    node.closeUpId = id;
    node.frameType = frameType;
    return node;
}

// An object that notes the events it hears, through either hook.
class EventProbe : public Tide::AnimSprite {
public:
    using AnimSprite::AnimSprite;
    // The two hooks log different prefixes, so a test can see that both were called and in which
    // order.
    void HandleEvent(std::string name) override { gLog.push_back("probe event " + name); }
    void OnEventName(const char* name) override { gLog.push_back("probe text " + std::string(name)); }
};

// A location that notes its close-up hooks and catcher reports; "Probe" nodes of a close-up become
// event probes through the close-up's own creation hook.
class TestLocation : public Tide::KeySceneBase {
public:
    // The second argument names the location that the back catcher leads to. The application may
    // be null, as it is for the scene the unit tests make themselves.
    explicit TestLocation(Tide::TideAppBase* app) : KeySceneBase(app, "Hall", false) {}

    void OnCatcherClick(const std::string& name, bool) override { gLog.push_back("Click " + name); }
    // Logged under another word than OnCatcherClick, so a test can tell that a catcher inside a
    // close-up did not also report as one of the location's.
    void OnCloseUpCatcherClick(const std::string& name, bool ok) override {
        gLog.push_back("CloseUpClick " + name + (ok ? " ok" : " failed"));
    }
    void OnCloseUpCatcherMouseEnter(const std::string& name) override {
        gLog.push_back("CloseUpEnter " + name);
    }
    void OnCloseUpOpening(const std::wstring& id) override {
        gLog.push_back("Opening " + testsupport::narrow(id));
    }
    void OnCloseUpOpened(const std::string& id) override {
        // The flag has to be read inside the hook: it is set while the hook runs and is clear
        // again once opening has finished, so a later check could not see it.
        gLog.push_back("Opened " + id + (m_closeUpOpened ? " flag-set" : " flag-clear"));
    }
    void OnCloseUpClosed(std::string id) override { gLog.push_back("Closed " + id); }
    void OnItemPickedUp(Tide::PickUpObject*, std::wstring id) override {
        gLog.push_back("PickedUp " + testsupport::narrow(id));
    }
    // "Probe" nodes become event probes, "Lamp" nodes light maps and "Frames" nodes frame players of
    // two frames in layer 30.
    Tide::BaseGameObj* CreateObjectEx(const std::string&, const SceneNodeRecord& node) override {
        if (node.nodeType == "Probe") {
            auto* probe = new EventProbe(this);
            probe->Place(node.layer, node.x, node.y, node.width, node.height);
            return probe;
        }
        if (node.nodeType == "Lamp") {
            auto* lamp = new Tide::SceneLightMap(this);
            lamp->Place(node.layer, node.x, node.y, node.width, node.height);
            return lamp;
        }
        // Layer 30 is none of the layers the tests open close-ups in, so a frame found in the
        // close-up's layer must have been moved there.
        if (node.nodeType == "Frames") {
            auto* player = new Tide::ImagePlayer(this);
            for (const wchar_t* image : {L"IMAGE_FLAME_1", L"IMAGE_FLAME_2"})
                player->AddFrame(image, 30, 500, node.x, node.y, node.width, node.height);
            return player;
        }
        // Null leaves the node to the types the scene knows by itself: the Sprite and CatcherClick
        // nodes still become objects.
        return nullptr;
    }
};

Tide::QuenScene* CreateTestLocation(Tide::TideAppBase* app) {
    return new TestLocation(app);
}

class LoaderFakePanel : public testsupport::NullInventoryPanel {
public:
    // The panel logs into the same list as the location, which lets a test check whether a click
    // reached the panel before or after a close-up opened or closed.
    void MouseDown(float, float, int, int) override { gLog.push_back("panel.MouseDown"); }
    void AddItem(std::wstring name, float, float, float, float, bool) override {
        gLog.push_back("panel.AddItem " + testsupport::narrow(name));
    }
    void SuppressNextClick() override { gLog.push_back("panel.SuppressNextClick"); }
};

// Every location gets the fake panel, which is also the current one the pick-ups fill.
class PanelHud : public Tide::KeySceneHud {
public:
    // Has to run before a location is created, since the location asks the registered hud for its
    // panel. The fixtures therefore declare the hud ahead of the world or the scene.
    PanelHud() {
        Register(this);
        Tide::InventoryPanelBase::SetCurrent(&panel);
    }
    // The body runs while the panel member still exists, and it takes back both global
    // registrations so that the next test does not find a dead panel or hud.
    ~PanelHud() override {
        Tide::InventoryPanelBase::ForgetCurrent(&panel);
        Unregister(this);
    }
    Tide::InventoryPanelBase* CreateInventoryPanel(Tide::KeySceneBase&,
                                                   Tide::InventoryPanelListener*) override {
        // All locations share this one panel. It is a member of the hud, so whoever receives the
        // pointer does not own it.
        return &panel;
    }

    LoaderFakePanel panel;
};

// ---- Played through the application ----

// The tree: the location "Room" with its close-ups "chest" (a rectangle frame) and, inside it, "box"
// (a small round frame), and the location "Hall" the back catcher leads to.
class CloseUpPlay : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is global and would otherwise still hold the lines of the test before.
        gLog.clear();
        ASSERT_TRUE(m_world.ok()) << m_world.error();
        // The chest opener covers 220 to 380 across and 320 to 480 down. The tests click the
        // backdrop at 200, 120, which is clear of it and of the pictures in both close-ups.
        Write("Res/Scenes/Room/scene_base.btl", {Node("Sprite", "wall", 640, 384, 1280, 768, 20),
                                                 Node("CatcherClick", "bell", 900, 500, 100, 100, 10),
                                                 Opener("chest", "chest", 300, 400, 160, 2, "square")});
        SceneNodeRecord key = Node("PickUpObj", "inv_KEY_o", 700, 250, 60, 60, 1);
        // The chest's picture covers 440 to 840 across and 150 to 450 down, with the lock and the
        // key on it. The box opener at 1000, 300 stands outside the picture but still belongs to
        // the chest's nodes, so it can be clicked only while the chest is open.
        Write("Res/Scenes/Room/closeups/chest/scene_base.btl",
              {Node("Sprite", "chest_inside", 640, 300, 400, 300, 5),
               Node("CatcherClick", "lock", 540, 300, 80, 80, 1),
               Opener("box", "box", 1000, 300, 100, 1, "circleSmall"), key});
        // The box is opened from inside the chest, yet its file lies beside the chest's: the
        // closeups folder of a location is flat.
        Write("Res/Scenes/Room/closeups/box/scene_base.btl",
              {Node("Sprite", "box_inside", 640, 300, 300, 300, 5),
               Node("CatcherClick", "gem", 640, 300, 60, 60, 1)});
        Write("Res/Scenes/Hall/scene_base.btl", {Node("Sprite", "floor", 640, 384, 1280, 768, 20)});
        // Registered before Enter, so that the manager builds a TestLocation for the room; without
        // it the cast below would give null. Hall is not registered, and the test that goes there
        // only needs an XmlScene.
        m_world.StartManager().RegisterScene("Room", &CreateTestLocation, Tide::SceneManager::kLocation, "");
        m_room = dynamic_cast<TestLocation*>(m_world.Enter("Room"));
        ASSERT_NE(m_room, nullptr);
        // The player looks a name up through Find at the moment it needs the object, so the same
        // name can mean a different object once a close-up has opened or closed.
        m_player = std::make_unique<testsupport::ScriptedPlayer>(
            m_world.app(), *m_room, [this](const std::string& name) { return Find(name); });
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
    }

    // Into the started game's folder, which is the current one.
    void Write(const std::string& path, const std::vector<SceneNodeRecord>& nodes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(Tide::SceneFileWriter::WriteSceneFile(path, nodes)) << path;
        // The file system caches what it knows about files, so the cache is dropped after the
        // write for the new file to be seen.
        platform::FileSystem::clearCache();
    }

    // "back" is the back catcher, "close" and "cover" the newest close-up's close button and frame
    // cover; other names are looked up in the open close-ups, newest first, then in the location.
    Tide::BaseGameObj* Find(const std::string& name) const {
        // "close" gives null when no close-up is open. "cover" on a rectangle frame, which has no
        // cover, falls through to the search by name below.
        CloseUpLoaderBase* current = m_room->GetCurrentCloseUp();
        if (name == "back") return m_room->GetBackCatcher();
        if (name == "close") return current != nullptr ? current->GetCloseButton() : nullptr;
        if (name == "cover" && current != nullptr)
            for (Tide::BaseGameObj* part : current->GetFrameParts())
                if (dynamic_cast<CloseUpLoaderBase::FrameCover*>(part) != nullptr) return part;
        const auto& stack = m_room->GetCloseUps();
        // Walks from the newest close-up to the oldest, so a name that occurs in several gives the
        // one on top, the same one a player would reach first.
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (Tide::BaseGameObj* obj = (*it)->FindObject(name)) return obj;
        return m_room->FindObject(name);
    }

    // A click on a world point: on the dark backdrop when nothing of a close-up lies there.
    void ClickWorld(float x, float y) {
        // The click goes to a point and not to a named object, so whatever lies on top there takes
        // it. The scene position has to be converted first, because the player clicks in window
        // pixels.
        int wx = 0, wy = 0;
        ASSERT_TRUE(m_player->SceneToWindow(x, y, false, wx, wy));
        m_player->ClickAtWindow(wx, wy);
    }

    // Waits for this id to be the current close-up and not just for any to be open. With the chest
    // open and the box clicked, a close-up is current from the start, and a weaker condition would
    // return too early.
    void Open(const std::string& opener, const std::string& id) {
        ASSERT_TRUE(m_player->Click(opener)) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil(
            [&] {
                return m_room->GetCurrentCloseUp() != nullptr &&
                       m_room->GetCurrentCloseUp()->GetCloseUpName() == id;
            },
            5, "the close-up " + id + " opens"))
            << m_player->LastError();
    }

    // All three must hold, so a false result means that the catcher is missing, disabled or deaf
    // to the mouse, without saying which.
    bool BackCatcherWorks() const {
        Tide::MotionCatcherTeleport* back = m_room->GetBackCatcher();
        return back != nullptr && !back->IsDisabled() && back->IsMouseEnabled();
    }

    // The glints belong to one area at a time: the id of the current close-up, or the empty string
    // for the location itself.
    std::wstring GlintArea() const { return m_room->GetGlints()->GetCurrentContext(); }

    // The order of these members matters. The hud is registered before the world creates a
    // location, and on the way out the player goes first, then the world, and the hud last.
    PanelHud m_hud;
    testsupport::SceneWorld m_world{"close-ups"};
    TestLocation* m_room = nullptr;
    std::unique_ptr<testsupport::ScriptedPlayer> m_player;
};

TEST_F(CloseUpPlay, ClickingTheCatcherOpensTheCloseUpWhoseCatcherReportsAsACloseUpCatcher) {
    EXPECT_TRUE(BackCatcherWorks());
    Open("chest", "chest");
    CloseUpLoaderBase* chest = m_room->GetCurrentCloseUp();
    EXPECT_EQ(m_room->GetCurrentCloseUpName(), "chest");
    for (const char* name : {"chest_inside", "lock", "box", "inv_KEY_o"})
        EXPECT_NE(chest->FindObject(name), nullptr) << name;
    // The location's catchers are not the close-up's.
    EXPECT_EQ(chest->FindObject("bell"), nullptr);
    // The way out of the location is shut for as long as a close-up is open.
    EXPECT_FALSE(BackCatcherWorks());
    EXPECT_EQ(GlintArea(), L"chest");
    // The panel hears the click after the catcher has opened the close-up.
    EXPECT_EQ(gLog, (LoaderStrings{"Opening chest", "Opened chest flag-set", "panel.MouseDown"}));

    // Cleared so that the checks below see only what the click on the lock causes.
    gLog.clear();
    ASSERT_TRUE(m_player->Click("lock")) << m_player->LastError();
    EXPECT_TRUE(Logged("CloseUpEnter lock"));
    EXPECT_TRUE(Logged("CloseUpClick lock ok"));
    EXPECT_FALSE(Logged("Click lock"));
    // The click was the catcher's: the close-up stays.
    EXPECT_EQ(m_room->GetCurrentCloseUp(), chest);
}

TEST_F(CloseUpPlay, AClickOnTheDarkBackdropClosesItAndTheBackCatcherLeadsAwayAgain) {
    Open("chest", "chest");
    Tide::BaseGameObj* lock = Find("lock");
    ASSERT_NE(lock, nullptr);
    gLog.clear();
    // Left of and above the chest's picture, so nothing but the backdrop is there to take the
    // click.
    ClickWorld(200, 120);
    EXPECT_EQ(m_room->GetCurrentCloseUp(), nullptr);
    EXPECT_TRUE(m_room->GetCloseUps().empty());
    EXPECT_EQ(m_room->GetCurrentCloseUpName(), "");
    EXPECT_TRUE(Logged("Closed chest"));
    EXPECT_TRUE(BackCatcherWorks());
    EXPECT_EQ(GlintArea(), L"");
    EXPECT_EQ(Find("lock"), nullptr);

    // Clicks the catcher for real: the flags checked above could be right and the way to the next
    // location still be broken.
    ASSERT_TRUE(m_player->Click("back")) << m_player->LastError();
    Tide::QuenScene* next = m_world.WaitForSwitch(m_room, 200);
    ASSERT_NE(next, nullptr) << "the back catcher led nowhere";
    auto* hall = dynamic_cast<Tide::XmlScene*>(next);
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->GetSceneName(), "Hall");
}

TEST_F(CloseUpPlay, TheCloseButtonLightsUnderThePointerAndClosesTheCloseUp) {
    Open("chest", "chest");
    Tide::Sprite* light = m_room->GetCurrentCloseUp()->GetCloseButtonLight();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->GetColor().a, 0);
    ASSERT_TRUE(m_player->MoveTo("close")) << m_player->LastError();
    // The light fades in, so it needs some ticks under the pointer before it is fully opaque.
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_EQ(light->GetColor().a, 255);
    EXPECT_TRUE(m_room->GetCurrentCloseUp()->GetCloseButton()->mHighlight);

    ASSERT_TRUE(m_player->Click("close")) << m_player->LastError();
    EXPECT_TRUE(m_room->GetCloseUps().empty());
    EXPECT_TRUE(Logged("Closed chest"));
    EXPECT_TRUE(BackCatcherWorks());
}

TEST_F(CloseUpPlay, TheRoundFramesCoverClosesTheNewestCloseUp) {
    Open("chest", "chest");
    Open("box", "box");
    Tide::BaseGameObj* cover = Find("cover");
    ASSERT_NE(cover, nullptr);
    // The corner of the frame's square, outside its round window.
    const Tide::FPoint corner = cover->LocalToWorld(-0.95f, 0.95f);
    ClickWorld(corner.x, corner.y);
    // One click closes one close-up: the box goes, and the chest under it stays and becomes
    // current.
    ASSERT_NE(m_room->GetCurrentCloseUp(), nullptr);
    EXPECT_EQ(m_room->GetCurrentCloseUp()->GetCloseUpName(), "chest");
    EXPECT_EQ(m_room->GetCloseUps().size(), 1u);
}

TEST_F(CloseUpPlay, WithAnItemHeldTheBackdropClickClosesAndThePanelLeavesTheItemHeld) {
    // The hand is filled before the chest is opened, so that the opening click is already one made
    // with an item.
    m_hud.panel.hand = L"CH1-ROPE";
    Open("chest", "chest");
    // Opening with an item held does not use the item either.
    EXPECT_TRUE(Logged("panel.SuppressNextClick"));
    gLog.clear();
    ClickWorld(200, 120);
    EXPECT_TRUE(m_room->GetCloseUps().empty());
    // The order is the point here. The close-up closes, the panel is told to skip the next click,
    // and then the same click reaches the panel, which so does not use the item. With the last two
    // the other way round, the request would come too late for this click.
    EXPECT_EQ(gLog, (LoaderStrings{"Closed chest", "panel.SuppressNextClick", "panel.MouseDown"}));
}

TEST_F(CloseUpPlay, AnItemInACloseUpGoesIntoTheInventoryAndTheLocationHearsOfIt) {
    Open("chest", "chest");
    auto* key = dynamic_cast<Tide::PickUpObject*>(Find("inv_KEY_o"));
    ASSERT_NE(key, nullptr);
    // An item carries the id of the close-up it lies in as its context, the same string the glints
    // use for their area.
    EXPECT_EQ(key->GetContextName(), L"chest");
    gLog.clear();
    ASSERT_TRUE(m_player->Click("inv_KEY_o")) << m_player->LastError();
    // The panel gets the object's full name, while the location hears only the part between "inv_"
    // and "_o".
    EXPECT_TRUE(Logged("panel.AddItem inv_KEY_o"));
    EXPECT_TRUE(Logged("PickedUp KEY"));
    // Taking the item is no click on the backdrop.
    EXPECT_EQ(m_room->GetCurrentCloseUpName(), "chest");
}

// Two close-ups open, one on top of the other; either may close first. The inner one closes by a
// click on its backdrop, the outer one by its own timer, as content arms it.
struct NestingCase {
    const char* name;
    const char* firstClosed;
    const char* remaining;
};

void PrintTo(const NestingCase& c, std::ostream* os) {
    *os << c.name;
}

class CloseUpNesting : public CloseUpPlay, public ::testing::WithParamInterface<NestingCase> {};

// Run once for each order of closing. Whichever goes first, the other has to become or stay
// current, with the glints and the back catcher following, and the location takes over only after
// the second has closed.
TEST_P(CloseUpNesting, ClosingEitherLeavesTheOtherCurrentThenTheLastClosesToTheLocation) {
    const NestingCase& c = GetParam();
    Open("chest", "chest");
    Open("box", "box");
    ASSERT_EQ(m_room->GetCloseUps().size(), 2u);
    EXPECT_EQ(m_room->GetCurrentCloseUpName(), "box");
    EXPECT_EQ(GlintArea(), L"box");

    // Both are looked up before anything closes, so that the comparisons below are with the
    // objects and not just with their names.
    CloseUpLoaderBase* first = m_room->FindCloseUp(c.firstClosed);
    CloseUpLoaderBase* remaining = m_room->FindCloseUp(c.remaining);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(remaining, nullptr);
    // A click reaches the newest close-up, so the outer one cannot be closed this way while the
    // inner one lies on top of it.
    if (first == m_room->GetCurrentCloseUp())
        ClickWorld(200, 120);
    else
        first->SetTimer(0.1f, CloseUpLoaderBase::kTimerClose);
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_room->GetCloseUps().size() == 1; }, 30, "one close-up closes"))
        << m_player->LastError();
    // Compares the whole list, which also shows that the closed one has left it.
    EXPECT_EQ(m_room->GetCloseUps(), (std::vector<CloseUpLoaderBase*>{remaining}));
    EXPECT_EQ(m_room->GetCurrentCloseUp(), remaining);
    EXPECT_EQ(m_room->GetCurrentCloseUpName(), c.remaining);
    EXPECT_EQ(GlintArea(), testsupport::wide(c.remaining));
    EXPECT_FALSE(BackCatcherWorks());
    EXPECT_TRUE(Logged(std::string("Closed ") + c.firstClosed));
    // Each close-up has one catcher of its own, the gem in the box and the lock in the chest.
    // Finding it shows that closing the other left these objects alone. Comparing with a
    // std::string compares the characters; two char pointers would compare addresses.
    EXPECT_NE(remaining->FindObject(c.remaining == std::string("box") ? "gem" : "lock"), nullptr);

    // Leaves the closed one's backdrop time to fade out and go, since the next click is on the
    // same point.
    ASSERT_TRUE(m_player->WaitTicks(30));
    ClickWorld(200, 120);
    EXPECT_TRUE(m_room->GetCloseUps().empty());
    EXPECT_EQ(m_room->GetCurrentCloseUpName(), "");
    EXPECT_EQ(GlintArea(), L"");
    EXPECT_TRUE(BackCatcherWorks());
}

// Content closes a close-up that has nothing left to do after a short delay: from that moment the
// close-up below it is the current one, though the closing one is still on screen.
TEST_F(CloseUpPlay, ClosedAfterADelayItStopsBeingCurrentAtOnceAndClosesLater) {
    Open("chest", "chest");
    Open("box", "box");
    CloseUpLoaderBase* box = m_room->FindCloseUp("box");
    CloseUpLoaderBase* chest = m_room->FindCloseUp("chest");
    ASSERT_NE(box, nullptr);
    ASSERT_NE(chest, nullptr);

    box->CloseAfterDelay(0.5f);
    // Checked without a tick in between: the chest takes over within the call itself, and the
    // box's "Closed" line comes only after the delay.
    EXPECT_EQ(m_room->GetCurrentCloseUp(), chest);
    EXPECT_EQ(m_room->GetCurrentCloseUpName(), "chest");
    EXPECT_FALSE(box->IsClosing()) << "it still waits for its delay";
    EXPECT_FALSE(Logged("Closed box"));

    // Waits for the log line, because the current close-up is already the chest and would tell
    // nothing about the end of the delay.
    ASSERT_TRUE(m_player->WaitUntil([&] { return Logged("Closed box"); }, 120, "the box closes by itself"))
        << m_player->LastError();
    EXPECT_EQ(m_room->GetCloseUps(), (std::vector<CloseUpLoaderBase*>{chest}));
    EXPECT_EQ(m_room->GetCurrentCloseUpName(), "chest");
}

INSTANTIATE_TEST_SUITE_P(Orders, CloseUpNesting,
                         ::testing::Values(NestingCase{"InnerFirst", "box", "chest"},
                                           NestingCase{"OuterFirst", "chest", "box"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- On a scene made by the test ----

class CloseUpUnit : public ::testing::Test {
protected:
    void SetUp() override {
        gLog.clear();
        // The name decides where close-up files are looked for, here Res/Scenes/Room/closeups,
        // which is where Write puts them.
        m_scene.SetLocationName("Room");
        m_scene.Resize(0, 0, 1024, 768);
    }
    void Write(const std::string& id, const std::vector<SceneNodeRecord>& nodes) {
        // The path is relative to the temporary tree, which is also the current folder, so the
        // scene finds the file by the game's usual path.
        m_tree.write("Res/Scenes/Room/closeups/" + id + "/scene_base.btl",
                     Tide::SceneFileWriter::SceneFileBytes(nodes));
        platform::FileSystem::clearCache();
    }
    // Opening only queues the new objects, so they are flushed into the scene before the close-up
    // is handed back. A test can then look at it without a tick having passed, for instance while
    // the backdrop is still transparent.
    CloseUpLoaderBase* Open(const std::string& id, const std::string& frameType, bool noFrame,
                            int layer = 3) {
        m_scene.OpenCloseUp(frameType, id, layer, 0, noFrame);
        m_scene.FlushPendingObjects();
        return m_scene.GetCurrentCloseUp();
    }
    // One tick counts as a hundredth of a second: a fade of 0.2 s is over after Tick(30), and
    // Tick(20) is a fifth of a second.
    void Tick(int ticks) {
        for (int i = 0; i < ticks; ++i) {
            m_scene.Update();
            m_scene.UpdateF(1.0f);
        }
    }
    // Boxes under other captions are left out, so a test that must rule out every box looks at the
    // recorded list itself.
    LoaderStrings Boxes(const char* caption) const {
        LoaderStrings texts;
        for (const auto& box : m_boxes.boxes)
            if (box.caption == caption) texts.push_back(box.text);
        return texts;
    }

    // The order matters here too. The tree has to exist before its path can become the current
    // folder, and the scene comes last, so that it is destroyed first, while the hud, the profile
    // and the folder are still there.
    testsupport::TempDir m_tree;
    testsupport::ScopedCurrentDir m_cwd{m_tree.path()};
    testsupport::ProfileSandbox m_profile;
    testsupport::RecordingMessageBoxSink m_boxes;
    testsupport::RecordingGameApp m_game;
    PanelHud m_hud;
    TestLocation m_scene{nullptr};
};

TEST_F(CloseUpUnit, TheNodesBecomeObjectsInTheCloseUpsLayerOrderedByTheirLayerValuesBehindNothing) {
    SceneNodeRecord open = Node("Sprite", "lid", 600, 300, 200, 100, 7);
    // Switches off the mouse blocking that the close-up gives its objects by default; "lid" is the
    // one object expected not to block below.
    open.closeUpNoBlockMouse = true;
    Write("chest",
          {Node("Sprite", "inside", 640, 384, 500, 400, 9), open,
           Node("CatcherClick", "lock", 500, 300, 50, 50, 2), Opener("drawer", "drawer", 700, 450, 80, 6, ""),
           Node("Probe", "probe", 640, 384, 10, 10, 4)});
    CloseUpLoaderBase* chest = Open("chest", "square", false);
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(m_scene.GetCurrentCloseUpName(), "chest");
    // The layer is sorted by order key, and this is what makes the nodes' layer values count: all
    // objects share layer 3, and only their keys tell them apart.
    EXPECT_EQ(m_scene.GetLayerSortMode(3), Tide::QuenScene::kSortOrderKey);

    // The backdrop: full screen, behind every close-up object, taking the clicks none of them took.
    EXPECT_EQ(chest->GetLayer(), 3);
    EXPECT_EQ(chest->mOrderKey, CloseUpLoaderBase::kBackdropOrderKey);
    // 1280 wide although the scene was sized to 1024 by 768: the backdrop covers the world, not
    // the size given to Resize.
    EXPECT_EQ(chest->GetWidth(), 1280.0f);
    EXPECT_EQ(chest->GetHeight(), 768.0f);
    EXPECT_TRUE(chest->mMouseBlocker);
    EXPECT_EQ(chest->GetColor().a, 0);
    Tick(30);
    EXPECT_EQ(chest->GetColor().a, CloseUpLoaderBase::kBackdropAlpha);

    struct Expected {
        const char* name;
        int layer, orderKey;
        bool blocks;
    };
    // The node's layer value ends up in the order key, and the object itself goes into the layer
    // the close-up was opened in. "inside" with layer 9 therefore has layer 3 and key 9.
    for (const Expected& e : {Expected{"inside", 3, 9, true}, Expected{"lid", 3, 7, false},
                              Expected{"lock", 3, 2, true}, Expected{"probe", 3, 4, true},
                              // An opener of a further close-up whose node's layer lies under the
                              // close-up is ordered among the close-up's nodes by that layer value.
                              Expected{"drawer", 3, 6, true}}) {
        Tide::BaseGameObj* obj = chest->FindObject(e.name);
        ASSERT_NE(obj, nullptr) << e.name;
        EXPECT_EQ(obj->GetLayer(), e.layer) << e.name;
        EXPECT_EQ(obj->mOrderKey, e.orderKey) << e.name;
        EXPECT_EQ(obj->mMouseBlocker, e.blocks) << e.name;
        EXPECT_EQ(obj->GetName(), testsupport::wide(e.name));
    }
    for (const char* name : {"lock", "drawer"}) {
        Tide::MotionCatcher* catcher = chest->FindCatcher(name);
        ASSERT_NE(catcher, nullptr) << name;
        // This mark and the context name set the close-up's catchers apart from the location's;
        // both the plain catcher and the opener get them.
        EXPECT_TRUE(catcher->IsCloseUp()) << name;
        EXPECT_EQ(catcher->GetContextName(), L"chest") << name;
    }
    EXPECT_EQ(chest->FindCatcher("inside"), nullptr);
    // The content is the widest picture; the catchers do not count.
    EXPECT_EQ(chest->GetContentRect(), (Tide::FRect{390, 184, 500, 400}));
    // The loaded event reaches every object through both hooks, then the location hears of it.
    EXPECT_EQ(gLog, (LoaderStrings{"probe event OnSceneOrCloseUpLoaded", "probe text OnSceneOrCloseUpLoaded",
                                   "Opened chest flag-set"}));
    // The flag was set when the hook logged it and is clear now that opening is over.
    EXPECT_FALSE(m_scene.m_closeUpOpened);
    EXPECT_TRUE(Boxes("Error").empty());
}

TEST_F(CloseUpUnit, AMissingCloseUpFileShowsItsBoxAndOpensAnEmptyCloseUp) {
    CloseUpLoaderBase* none = Open("nothing", "square", false);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->GetObjects().empty());
    // The text names the location and not the close-up that was asked for.
    EXPECT_EQ(Boxes("Error"), (LoaderStrings{"can't open \"Room\" scene file"}));
    // An empty close-up is still on the stack and has to be closed like any other; it leaves the
    // list within the call.
    none->Close();
    EXPECT_TRUE(m_scene.GetCloseUps().empty());
}

// Frame types: the kind, the sound of opening and the close button of each.
struct FrameCase {
    const char* frameType;
    bool noFrame;
    // 0 is the rectangle, and 1, 2 and 3 are the big, middle and small circle.
    int kind;
    const char* sound;
    // Counts everything that is drawn or clicked for the frame, with the close button and its
    // light; without a frame it is 0.
    size_t parts;
    // The close button from the centre of the content (round frames) or its right top corner.
    float buttonDx, buttonDy, buttonWidth, buttonHeight;
};

void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << (c.frameType[0] != '\0' ? c.frameType : "(empty)") << (c.noFrame ? " noframe" : "");
}

class CloseUpFrames : public CloseUpUnit, public ::testing::WithParamInterface<FrameCase> {
protected:
    void SetUp() override {
        // The base comes first, since it names the location and clears the log; the sound services
        // are then built on top of it.
        CloseUpUnit::SetUp();
        platform::SoundMixer::instance().setDeviceMode(false, true);
        Tide::MusicSoundBase::SetSoundFactory(&testsupport::FakeSound::create);
        // The only two files the fake sounds take as present, one for each way of opening a
        // close-up.
        testsupport::FakeSound::existing() = {"Res/Sounds/Sfx/misc/open_note_closeup.ogg",
                                              "Res/Sounds/Sfx/misc/open_not_note_closeup.ogg"};
        m_sounds = std::make_unique<Tide::SoundManager>();
        Tide::AppServices::SetSoundManager(m_sounds.get());
        Tide::ClearSoundTable();
        // The table is emptied, its file written and the cache dropped, and only then is it
        // loaded. In another order the load could keep names from an earlier test or miss the new
        // file.
        m_tree.write("res/resdb/sounds.ini", "misc/open_note_closeup\nmisc/open_not_note_closeup\n");
        platform::FileSystem::clearCache();
        Tide::LoadSoundTable();
    }
    void TearDown() override {
        Tide::ClearSoundTable();
        // The global pointer is cleared before the manager is destroyed, so that it never points
        // to a dead object. The scene is a member of the fixture and goes after this, when there
        // is no sound manager any more.
        Tide::AppServices::SetSoundManager(nullptr);
        m_sounds.reset();
        Tide::MusicSoundBase::SetSoundFactory(nullptr);
        KSound::shutdownSystem();
    }
    std::unique_ptr<Tide::SoundManager> m_sounds;
};

TEST_P(CloseUpFrames, FrameTypeGivesTheKindTheSoundAndTheCloseButton) {
    const FrameCase& c = GetParam();
    EXPECT_EQ(CloseUpLoaderBase::FrameKindOf(c.frameType), c.kind);
    Write("view", {Node("Sprite", "picture", 600, 400, 300, 200, 5)});
    CloseUpLoaderBase* view = Open("view", c.frameType, c.noFrame);
    ASSERT_NE(view, nullptr);
    // The kind follows from the type even when no frame is drawn: "circleBig" without a frame is
    // still kind 1.
    EXPECT_EQ(view->GetFrameKind(), CloseUpLoaderBase::FrameKindOf(c.frameType));
    EXPECT_TRUE(Tide::IsSoundPlaying(c.sound)) << c.sound;
    // Picks the sound that must stay silent, so the test fails if both are played as well as if
    // the wrong one is.
    const char* other = std::string(c.sound) == "misc/open_note_closeup" ? "misc/open_not_note_closeup"
                                                                         : "misc/open_note_closeup";
    EXPECT_FALSE(Tide::IsSoundPlaying(other)) << other;
    EXPECT_EQ(view->GetFrameParts().size(), c.parts);
    // Without a frame there is no button, light or cover, so the rest of the checks have nothing
    // to look at.
    if (c.noFrame) {
        EXPECT_EQ(view->GetCloseButton(), nullptr);
        return;
    }
    // The content: 450 .. 750 across, 300 .. 500 down.
    const bool round = c.kind != CloseUpLoaderBase::kFrameRectangle;
    // The picture is 300 by 200 around 600, 400, so its right top corner is 750, 300. The big
    // circle's button then stands at 600 + 180 = 780 and 400 - 194 = 206, the rectangle's at 750 -
    // 11 = 739 and 300 + 10 = 310.
    const float fromX = round ? 600.0f : 750.0f, fromY = round ? 400.0f : 300.0f;
    Tide::Sprite* button = view->GetCloseButton();
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(button->GetX(), fromX + c.buttonDx);
    EXPECT_FLOAT_EQ(button->GetY(), fromY + c.buttonDy);
    EXPECT_FLOAT_EQ(button->GetWidth(), c.buttonWidth);
    EXPECT_FLOAT_EQ(button->GetHeight(), c.buttonHeight);
    EXPECT_EQ(button->mMouseMark, CloseUpLoaderBase::kCloseButtonMark);
    EXPECT_TRUE(button->mMouseBlocker);
    EXPECT_TRUE(button->IsMouseEnabled());
    // The light: four fifths of the button, beside it on a rectangle frame, dark until hovered.
    Tide::Sprite* light = view->GetCloseButtonLight();
    ASSERT_NE(light, nullptr);
    EXPECT_FLOAT_EQ(light->GetWidth(), c.buttonWidth * 0.8f);
    // On the rectangle frame the light stands at 739 + 18 = 757 and 310 - 7 = 303; on a round one
    // it shares the button's centre.
    EXPECT_FLOAT_EQ(light->GetX(), button->GetX() + (round ? 0.0f : 18.0f));
    EXPECT_FLOAT_EQ(light->GetY(), button->GetY() - (round ? 0.0f : 7.0f));
    EXPECT_TRUE(light->mAdditive);
    EXPECT_EQ(light->GetColor().a, 0);
    // A round frame's cover lies over the whole world, as large as the frame picture.
    Tide::BaseGameObj* cover = nullptr;
    for (Tide::BaseGameObj* part : view->GetFrameParts())
        if (dynamic_cast<CloseUpLoaderBase::FrameCover*>(part) != nullptr) cover = part;
    // Works in both directions: a round frame must have a cover and a rectangle must not. Past the
    // next line the cover is therefore not null.
    ASSERT_EQ(cover != nullptr, round);
    if (!round) return;
    // In layer 0 and not in the close-up's layer 3, with the lowest key, while the other objects
    // keep the keys of their nodes.
    EXPECT_EQ(cover->GetLayer(), 0);
    EXPECT_EQ(cover->mOrderKey, 0);
    EXPECT_TRUE(cover->mMouseBlocker);
    // The first part of a round frame is its picture, and the cover takes its width.
    EXPECT_FLOAT_EQ(cover->GetWidth(), view->GetFrameParts().front()->GetWidth());
    EXPECT_FLOAT_EQ(cover->GetX(), 600.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Types, CloseUpFrames,
    ::testing::Values(FrameCase{"circleBig", false, 1, "misc/open_not_note_closeup", 4, 180, -194, 100, 100},
                      FrameCase{"circleMiddle", false, 2, "misc/open_not_note_closeup", 4, 123, -139, 85, 85},
                      FrameCase{"circleSmall", false, 3, "misc/open_not_note_closeup", 4, 117, -105, 80, 80},
                      // Four edges, four corners, the button and its light.
                      FrameCase{"square", false, 0, "misc/open_not_note_closeup", 10, -11, 10, 138, 142},
                      // Frame types are compared exactly; anything else is the rectangle.
                      FrameCase{"CircleBig", false, 0, "misc/open_not_note_closeup", 10, -11, 10, 138, 142},
                      FrameCase{"", false, 0, "misc/open_not_note_closeup", 10, -11, 10, 138, 142},
                      // Without a frame whatever the type: a note, nothing drawn.
                      FrameCase{"circleBig", true, 1, "misc/open_note_closeup", 0, 0, 0, 0, 0}),
    [](const auto& info) {
        // GoogleTest wants names that are not empty and not repeated. The empty type is therefore
        // called "Empty", and the suffix tells the two "circleBig" cases apart.
        std::string name = info.param.frameType[0] != '\0' ? info.param.frameType : "Empty";
        return name + (info.param.noFrame ? "NoFrame" : "");
    });

// The content rectangle.
struct RectCase {
    const char* name;
    std::vector<SceneNodeRecord> nodes;
    // Left top corner, then width and height, while the nodes give their centres.
    Tide::FRect expected;
};

void PrintTo(const RectCase& c, std::ostream* os) {
    *os << c.name;
}

// ContentRect is static and works on the records alone, so these cases need no scene, files or
// sound.
class CloseUpContentRect : public ::testing::TestWithParam<RectCase> {};

TEST_P(CloseUpContentRect, IsTheBoxOfTheWidestThenTallestPicture) {
    EXPECT_EQ(CloseUpLoaderBase::ContentRect(GetParam().nodes), GetParam().expected);
}

// In EqualWidthsTakeTheTaller both pictures are 400 wide and the one 300 high wins: 600 - 200 =
// 400 and 500 - 150 = 350. The narrow one is 399 wide and loses despite its height of 900. With
// whole numbers 400.7 and 400.2 are both 400, so the height decides again, and the result starts
// at 300 - 200 = 100. Catchers are skipped whatever their size, and with nothing left the
// rectangle is all zeros.
INSTANTIATE_TEST_SUITE_P(
    Nodes, CloseUpContentRect,
    ::testing::Values(
        RectCase{"CatchersDoNotCount",
                 {Node("CatcherClick", "a", 640, 384, 2000, 900, 1),
                  Node("CatcherTeleport", "b", 0, 0, 1500, 10, 1),
                  Node("CatcherCloseUp", "c", 0, 0, 1400, 10, 1), Node("Sprite", "p", 640, 384, 400, 300, 5)},
                 Tide::FRect{440, 234, 400, 300}},
        RectCase{"EqualWidthsTakeTheTaller",
                 {Node("Sprite", "low", 100, 100, 400, 200, 5), Node("Sprite", "tall", 600, 500, 400, 300, 5),
                  Node("Sprite", "narrow", 0, 0, 399, 900, 5)},
                 Tide::FRect{400, 350, 400, 300}},
        RectCase{"WidthsCompareAsWholeNumbers",
                 {Node("Sprite", "wider", 100, 100, 400.7f, 100, 5),
                  Node("Sprite", "taller", 300, 300, 400.2f, 200, 5)},
                 Tide::FRect{100, 200, 400, 200}},
        RectCase{
            "TheFirstOfEqualPicturesWins",
            {Node("Sprite", "first", 200, 200, 100, 100, 5), Node("Sprite", "second", 900, 900, 100, 100, 5)},
            Tide::FRect{150, 150, 100, 100}},
        RectCase{"OtherObjectTypesCount",
                 {Node("PickUpObj", "inv_A_o", 50, 50, 20, 40, 5)},
                 Tide::FRect{40, 30, 20, 40}},
        RectCase{"OnlyCatchers", {Node("CatcherClick", "a", 640, 384, 200, 100, 1)}, Tide::FRect{0, 0, 0, 0}},
        RectCase{"NoNodes", {}, Tide::FRect{0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Play operations on objects the close-up does not have, or has of another class.
struct MissingCase {
    const char* name;
    // Runs one operation on the name it is given; the times inside are only what the call needs
    // and are not checked.
    std::function<void(CloseUpLoaderBase&, const std::string&)> run;
    const char* prefix;
};

void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << c.name;
}

class CloseUpMissing : public CloseUpUnit, public ::testing::WithParamInterface<MissingCase> {};

// "ghost" does not exist and "vase" exists but is a plain picture. Both must lead to the same kind
// of box, since the operations look for an object of their own class.
TEST_P(CloseUpMissing, ShowsTheBoxAndChangesNothing) {
    Write("shelf", {Node("Sprite", "vase", 600, 400, 100, 100, 5)});
    CloseUpLoaderBase* shelf = Open("shelf", "", true);
    ASSERT_NE(shelf, nullptr);
    Tide::BaseGameObj* vase = shelf->FindObject("vase");
    ASSERT_NE(vase, nullptr);
    m_boxes.boxes.clear();
    for (const char* name : {"ghost", "vase"})
        GetParam().run(*shelf, name);
    // Long enough for a fade of 0.5 s to show, had one been started on the vase by mistake.
    Tick(50);
    EXPECT_EQ(Boxes(CloseUpLoaderBase::kErrorCaption),
              (LoaderStrings{std::string(GetParam().prefix) + "ghost not found!",
                             std::string(GetParam().prefix) + "vase not found!"}));
    // Boxes filters by caption, so the full count rules out further boxes under another one.
    EXPECT_EQ(m_boxes.boxes.size(), 2u);
    EXPECT_EQ(vase->GetColor().a, 255);
    EXPECT_TRUE(vase->IsMouseEnabled());
}

// The prefix depends on the class looked for and not on the operation, so the three vertex
// animation calls share "Vao: ".
INSTANTIATE_TEST_SUITE_P(
    Operations, CloseUpMissing,
    ::testing::Values(
        MissingCase{"PlayMovie", [](CloseUpLoaderBase& c, const std::string& n) { c.PlayMovie(n, 0.5f); },
                    "Movie: "},
        MissingCase{"PlayVao", [](CloseUpLoaderBase& c, const std::string& n) { c.PlayVao(n, 0.5f); },
                    "Vao: "},
        MissingCase{"ShowVaoFirstFrame",
                    [](CloseUpLoaderBase& c, const std::string& n) { c.ShowVaoFirstFrame(n, 0.5f); },
                    "Vao: "},
        MissingCase{"ShowVaoLastFrame",
                    [](CloseUpLoaderBase& c, const std::string& n) { c.ShowVaoLastFrame(n, 0.5f); }, "Vao: "},
        MissingCase{"StartParticleEffect",
                    [](CloseUpLoaderBase& c, const std::string& n) { c.StartParticleEffect(n, 2.0f); },
                    "MagicPartEff: "},
        MissingCase{"PlayImagePlayer",
                    [](CloseUpLoaderBase& c, const std::string& n) { c.PlayImagePlayer(n, 0.5f); },
                    "ImagePlayer: "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloseUpUnit, PlayOperationsDriveTheCloseUpsMediaObjectsAndCrossFadesGetTheirPictures) {
    testsupport::MediaWorld media;
    m_tree.write("Res/Scenes/Room/video/tap.ogv", testsupport::makeTestMovie(testsupport::MovieLayout()));
    testsupport::WriteVertexAnimation(m_tree, "Res/Scenes/Room/VAO/", "crank", 5);
    testsupport::WriteParticleEffect(m_tree, "steam");
    // The animation holds two frames, and the node below picks them by index with "0,1".
    std::vector<Tide::SceneAnimationFrame> frames(2);
    frames[0].name = "IMAGE_DROP_0";
    frames[1].name = "IMAGE_DROP_1";
    m_tree.write("Res/Scenes/Room/Animations/drops.btl", Tide::SceneFileWriter::AnimationFileBytes(frames));
    platform::FileSystem::clearCache();
    media.Vaos().AddGroup(L"SceneVAO", L"Res/Scenes/Room/VAO/");
    // This scene was not entered through the manager, so its frame animations are loaded by hand.
    // That has to happen after the file is written and before the close-up is opened.
    m_scene.LoadSceneAnimations("Room");
    SceneNodeRecord tap = Node("MovieObj", "tap", 600, 400, 64, 48, 3);
    tap.imageId = "tap";
    SceneNodeRecord crank = Node("VertexAnimObj", "crank", 0, 0, 0, 0, 4);
    crank.imageId = "crank";
    SceneNodeRecord steam = Node("MagicParticleObj", "steam", 0, 0, 0, 0, 5);
    steam.imageId = "steam";
    SceneNodeRecord drops = Node("ImageAnim", "drops", 0, 0, 0, 0, 6);
    drops.frameAnimationName = "drops";
    drops.animationName = "0,1";
    // The cross-fade "glow" finds its pictures by name, as glow-1_sm and glow-2_sm. The pictures
    // for "fire" end in _sma, so it gets none and shows a box instead.
    Write("boiler",
          {tap, crank, steam, drops, Node("Sprite", "glow-1_sm", 500, 300, 10, 10, 1),
           Node("Sprite", "glow-2_sm", 500, 300, 10, 10, 1), Node("CrossFadeObj", "glow", 0, 0, 0, 0, 0),
           // A scene's second pair name does not count in a close-up.
           Node("Sprite", "fire-1_sma", 500, 300, 10, 10, 1),
           Node("Sprite", "fire-2_sma", 500, 300, 10, 10, 1), Node("CrossFadeObj", "fire", 0, 0, 0, 0, 0)});
    CloseUpLoaderBase* boiler = Open("boiler", "", true);
    ASSERT_NE(boiler, nullptr);

    // Cross-fades are linked once the close-up has loaded; a pair missing shows its box.
    auto* glow = dynamic_cast<Tide::CrossFadeLightMap*>(boiler->FindObject("glow"));
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->GetImageA(), boiler->FindObject("glow-1_sm"));
    EXPECT_EQ(glow->GetImageB(), boiler->FindObject("glow-2_sm"));
    auto* fire = dynamic_cast<Tide::CrossFadeLightMap*>(boiler->FindObject("fire"));
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->GetImageA(), nullptr);
    // The caption of the box is the name of the cross-fade object.
    EXPECT_EQ(Boxes("fire"), LoaderStrings{"No initialized crossfade sprites detected in closeup!"});

    Tide::MovieObj* movie = boiler->FindMovieObj("tap");
    Tide::VertexAnimObj* vao = boiler->FindVertexAnimObj("crank");
    Tide::MagicParticleEffect_ext* effect = boiler->FindParticleEffectExt("steam");
    Tide::ImagePlayer* player = boiler->FindImagePlayer("drops");
    ASSERT_TRUE(movie != nullptr && vao != nullptr && effect != nullptr && player != nullptr);
    ASSERT_EQ(vao->GetFrameCount(), 5);
    ASSERT_TRUE(effect->HasEmitter());
    // Drops the box about "fire", so that the check for no boxes at the end is about the
    // operations alone.
    m_boxes.boxes.clear();

    boiler->PlayMovie("tap", 0.2f);
    ASSERT_NE(movie->GetMovie(), nullptr);
    EXPECT_EQ(movie->GetMovie()->GetFilePath(), L"Res/Scenes/Room/video/tap.ogv");
    // The object starts fully transparent and fades in over the time given.
    EXPECT_EQ(movie->GetColor().a, 0);

    using Operation = void (CloseUpLoaderBase::*)(const std::string&, float);
    struct Shown {
        const char* what;
        Operation operation;
        bool playing;
        float frame;
    };
    for (const Shown& c : {Shown{"PlayVao", &CloseUpLoaderBase::PlayVao, true, 0.0f},
                           Shown{"ShowVaoFirstFrame", &CloseUpLoaderBase::ShowVaoFirstFrame, false, 0.0f},
                           Shown{"ShowVaoLastFrame", &CloseUpLoaderBase::ShowVaoLastFrame, false, 4.0f}}) {
        SCOPED_TRACE(c.what);
        // Stopped at frame 2 before each call, so that frame 0, frame 4 and the playing state can
        // only come from the operation. The last of five frames has index 4.
        vao->StopAnimation(false);
        vao->SetFrame(2.0f);
        (boiler->*c.operation)("crank", 0.2f);
        EXPECT_EQ(vao->IsPlaying(), c.playing);
        EXPECT_EQ(vao->GetFrame(), c.frame);
        EXPECT_EQ(vao->GetColor().a, 0);
    }

    boiler->PlayImagePlayer("drops", 0.2f);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->GetCurrentFrame(), 0.0f);
    EXPECT_EQ(player->GetColor().a, 0);

    // The effect is stopped first, so that state 1 is the result of the start. With 0.3 s given,
    // it has gone on to state 2 by the time of the check after 40 ticks.
    effect->Stop(true);
    boiler->StartParticleEffect("steam", 0.3f);
    EXPECT_EQ(effect->GetState(), 1);

    // 0.4 s on: faded in, and the effect has stopped emitting.
    Tick(40);
    for (Tide::BaseGameObj* obj :
         {static_cast<Tide::BaseGameObj*>(movie), static_cast<Tide::BaseGameObj*>(vao),
          static_cast<Tide::BaseGameObj*>(player)})
        EXPECT_EQ(obj->GetColor().a, 255);
    EXPECT_EQ(effect->GetState(), 2);
    EXPECT_TRUE(m_boxes.boxes.empty());

    // The media world is a local of this test and is destroyed before the fixture's scene. The
    // close-up is closed and its removal finished first, so that no object outlives the media it
    // uses.
    boiler->Close();
    Tick(40);
    m_scene.FlushPendingObjects();
}

TEST_F(CloseUpUnit, ShowHideAndTheCatcherSwitchesIgnoreNamesTheyDoNotFind) {
    Write("shelf",
          {Node("Sprite", "vase", 600, 400, 100, 100, 5), Node("CatcherClick", "knob", 500, 300, 40, 40, 1)});
    CloseUpLoaderBase* shelf = Open("shelf", "", true);
    ASSERT_NE(shelf, nullptr);
    // Unlike the play operations, these calls stay silent about a name they do not find, so the
    // list must still be empty after them.
    m_boxes.boxes.clear();
    shelf->HideObject("ghost", 0.0f);
    shelf->ShowObject("ghost", 0.0f);
    shelf->DisableCatcher("ghost");
    shelf->EnableCatcher("ghost");
    // A picture is no catcher.
    shelf->DisableCatcher("vase");
    Tick(10);
    EXPECT_TRUE(m_boxes.boxes.empty());
    EXPECT_EQ(shelf->FindObject("vase")->GetColor().a, 255);
    // The vase does exist, but the call looks only among the catchers and so must not take the
    // mouse from the picture.
    EXPECT_TRUE(shelf->FindObject("vase")->IsMouseEnabled());
    EXPECT_FALSE(shelf->FindCatcher("knob")->IsDisabled());

    shelf->DisableCatcher("knob");
    EXPECT_TRUE(shelf->FindCatcher("knob")->IsDisabled());
    // Disabling also takes the catcher off the mouse, which is a separate flag.
    EXPECT_FALSE(shelf->FindCatcher("knob")->IsMouseEnabled());
    shelf->EnableCatcher("knob");
    EXPECT_FALSE(shelf->FindCatcher("knob")->IsDisabled());
}

TEST_F(CloseUpUnit, HidingAndShowingTakeTheShadowAndThePickUpsGlintAlong) {
    Write("table", {Node("Sprite", "ch_cup_o", 600, 400, 100, 100, 5),
                    Node("Sprite", "ch_cup_s", 610, 410, 100, 100, 6),
                    Node("PickUpObj", "inv_RING_o", 400, 300, 40, 40, 4)});
    CloseUpLoaderBase* table = Open("table", "", true);
    ASSERT_NE(table, nullptr);
    Tick(2);
    Tide::BaseGameObj* cup = table->FindObject("ch_cup_o");
    // The shadow is found from the object's name, with the ending _s in place of _o: ch_cup_o has
    // ch_cup_s.
    Tide::BaseGameObj* shadow = table->FindShadow("ch_cup_o");
    ASSERT_NE(cup, nullptr);
    ASSERT_EQ(shadow, table->FindObject("ch_cup_s"));
    table->HideObject("ch_cup_o", 0.2f);
    Tick(30);
    EXPECT_EQ(cup->GetColor().a, 0);
    EXPECT_EQ(shadow->GetColor().a, 0);
    // A hidden object is still in the close-up, so it must stop taking the mouse, or it would go
    // on catching clicks unseen.
    EXPECT_FALSE(cup->IsMouseEnabled());
    // Unlike the scene's own, a close-up's shadow comes back with its object.
    table->ShowObject("ch_cup_o", 0.2f);
    Tick(30);
    EXPECT_EQ(cup->GetColor().a, 255);
    EXPECT_EQ(shadow->GetColor().a, 255);
    EXPECT_TRUE(cup->IsMouseEnabled());

    // Compared with a count taken just before, since other objects may have glints too. The calls
    // with time 0 work at once, so no tick is needed in between.
    const size_t points = m_scene.GetGlints()->GetPointCount();
    table->HideObject("inv_RING_o", 0.0f);
    EXPECT_EQ(m_scene.GetGlints()->GetPointCount(), points - 1);
    table->ShowObject("inv_RING_o", 0.0f);
    EXPECT_EQ(m_scene.GetGlints()->GetPointCount(), points);
}

TEST_F(CloseUpUnit, ALightMapPausesWhileHiddenAndAFramePlayersFramesTakeTheCloseUpsLayer) {
    Write("niche",
          {Node("Lamp", "glow", 600, 400, 100, 100, 8), Node("Frames", "flame", 500, 300, 40, 60, 6)});
    // Opened in layer 4 and not in the default 3, to show that the frames follow whatever layer is
    // asked for.
    CloseUpLoaderBase* niche = Open("niche", "", true, 4);
    ASSERT_NE(niche, nullptr);
    auto* glow = dynamic_cast<Tide::SceneLightMap*>(niche->FindObject("glow"));
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(glow->IsPaused());
    niche->HideObject("glow", 0.1f);
    // The pause comes with the call and does not wait for the fade of 0.1 s; showing ends it just
    // as directly.
    EXPECT_TRUE(glow->IsPaused());
    niche->ShowObject("glow", 0.1f);
    EXPECT_FALSE(glow->IsPaused());

    Tide::ImagePlayer* flame = niche->FindImagePlayer("flame");
    ASSERT_NE(flame, nullptr);
    // "glow" exists but is a light map, so the search by class gives null.
    EXPECT_EQ(niche->FindImagePlayer("glow"), nullptr);
    ASSERT_EQ(flame->GetData().GetFrames().size(), 2u);
    for (const auto& frame : flame->GetData().GetFrames()) {
        // The player's frames were added in layer 30. The close-up gives them its own layer 4 and
        // the node's layer value 6 as their key.
        EXPECT_EQ(frame.layer, 4);
        EXPECT_EQ(frame.orderKey, 6);
    }
}

TEST_F(CloseUpUnit, ClosingRemovesTheObjectsAtOnceAndTheBackdropAfterItsFadeOnce) {
    Write("chest", {Node("Sprite", "inside", 640, 384, 500, 400, 9),
                    Node("CatcherClick", "lock", 500, 300, 50, 50, 2)});
    CloseUpLoaderBase* chest = Open("chest", "circleBig", false);
    ASSERT_NE(chest, nullptr);
    Tick(30);
    // Makes sure that the catcher is off beforehand; otherwise finding it enabled after the
    // closing would prove nothing.
    ASSERT_FALSE(m_scene.GetBackCatcher()->IsMouseEnabled());
    // Puts up another pointer first, so that the arrow seen at the end must come from the closing.
    m_scene.SetCursorName(L"ANIM_CURSOR_TAKE", 28.0f, 29.0f);
    ASSERT_EQ(m_game.calls.back(), "UseSystemHandCursor");
    chest->Close();
    // The second call has to do nothing, and the single "Closed chest" in the log shows it.
    chest->Close();
    EXPECT_EQ(gLog, (LoaderStrings{"Opened chest flag-set", "Closed chest"}));
    EXPECT_TRUE(chest->IsClosing());
    // The contents and the frame are gone within the call; what stays in the scene until its fade
    // ends is the backdrop, which is the close-up object itself.
    EXPECT_TRUE(chest->GetObjects().empty());
    EXPECT_EQ(chest->FindObject("lock"), nullptr);
    EXPECT_TRUE(chest->GetFrameParts().empty());
    EXPECT_EQ(m_scene.GetGlints()->GetCurrentContext(), L"");
    // The pointer is the arrow again (the game uses the system's pointers here).
    ASSERT_FALSE(m_game.calls.empty());
    EXPECT_EQ(m_game.calls.back(), "UseSystemArrowCursor");
    m_scene.FlushPendingObjects();
    EXPECT_TRUE(m_scene.GetBackCatcher()->IsMouseEnabled());
    // Still fading at a fifth of a second; gone at 0.28 s.
    Tick(20);
    // Refers to the scene's own list and not to a copy, so the second search below sees the state
    // after the further ticks.
    const auto& layer = m_scene.GetLayer(3);
    EXPECT_NE(std::find(layer.begin(), layer.end(), chest), layer.end());
    EXPECT_GT(chest->GetColor().a, 0);
    Tick(10);
    // By now the close-up may have been destroyed, so the pointer is only compared and must not be
    // used to reach the object.
    EXPECT_EQ(std::find(layer.begin(), layer.end(), static_cast<Tide::BaseGameObj*>(chest)), layer.end());
}

} // namespace
