// Items lying in a location: a player hovers and clicks them through real mouse events in a started
// application, on scenes built from their own scene files, with a recording inventory panel as the
// location's (and the current) panel. Taken items fly to the panel, are remembered by the scene and
// stay hidden, with their shadows, on the next visit. The item-id rule, the glint point and the
// factory's placement are checked on the objects themselves.
#include "scenes/PickUpObject.h"

#include "core/NamedValueStore.h"
#include "scenes/CloseUpLoaderBase.h"
#include "platform/FileSystem.h"
#include "scenes/HoGameScene.h"
#include "scenes/InventoryPanelBase.h"
#include "scenes/SCENE_DEFAULT.h"
#include "scenes/SceneFileWriter.h"
#include "scenes/SceneManager.h"
#include "scenes/SceneNodeRecord.h"
#include "scenes/XmlScene.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingInventoryHud.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/SceneWorld.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using testsupport::SceneWorld;

namespace {

constexpr const char* kRope = "inv_CH1-ROPE_o";
constexpr const char* kRopeShadow = "inv_CH1-ROPE_s";
constexpr const char* kKey = "inv_CH1-KEY_o";

// A location that keeps what its pick-up hook heard.
struct PickedUp {
    std::string objectName;
    std::wstring itemId;
};
std::vector<PickedUp> gPicked;

class RecordingLocation : public Tide::SCENE_DEFAULT {
public:
    explicit RecordingLocation(Tide::TideAppBase* app) : SCENE_DEFAULT(app, "SCENE_NONE") {}
    void OnItemPickedUp(Tide::PickUpObject* object, std::wstring itemId) override {
        gPicked.push_back({testsupport::narrow(object->GetName()), itemId});
    }
};

Tide::QuenScene* MakeRecordingLocation(Tide::TideAppBase* app) {
    return new RecordingLocation(app);
}

// ---- Scene files ----

Tide::SceneNodeRecord PickUpNode(const std::string& type, const std::string& name, float x, float y, float w,
                                 float h, int layer) {
    Tide::SceneNodeRecord node;
    node.nodeType = type;
    node.objectName = name;
    node.x = x;
    node.y = y;
    node.width = w;
    node.height = h;
    node.layer = layer;
    return node;
}

Tide::SceneNodeRecord Teleport(const std::string& name, const std::string& target, float x, float y) {
    Tide::SceneNodeRecord node = PickUpNode("CatcherTeleport", name, x, y, 200, 150, 0);
    node.targetSceneId = target;
    return node;
}

void WritePickUpScene(const std::string& id, const std::vector<Tide::SceneNodeRecord>& nodes) {
    platform::FileSystem::makeFolder("Res");
    platform::FileSystem::makeFolder("Res/Scenes");
    platform::FileSystem::makeFolder("Res/Scenes/" + id);
    ASSERT_TRUE(Tide::SceneFileWriter::WriteSceneFile("Res/Scenes/" + id + "/scene_base.btl", nodes)) << id;
}

class PickUpPlay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_world.ok()) << m_world.error();
        gPicked.clear();
        // The game draws its own cursor, so the scene keeps the cursor names it is given.
        m_world.game().customCursors = true;
        // The shadow lies under the rope; the rock is somewhere else to point at.
        WritePickUpScene("A", {PickUpNode("Sprite", kRopeShadow, 400, 330, 120, 60, 6),
                               PickUpNode("PickUpObj", kRope, 400, 300, 100, 80, 5),
                               PickUpNode("PickUpObj", kKey, 200, 200, 60, 60, 5),
                               PickUpNode("Sprite", "rock", 800, 500, 120, 90, 10),
                               Teleport("to_b", "B", 900, 250)});
        WritePickUpScene("B", {Teleport("to_a", "A", 500, 400)});
        Tide::SceneManager& manager = m_world.StartManager();
        manager.RegisterScene("A", &MakeRecordingLocation, 0, "");
        manager.RegisterScene("B", &MakeRecordingLocation, 0, "");
    }

    // Enters `id` and waits for its entry fade; the player plays it.
    Tide::XmlScene* EnterAndWait(const std::string& id) {
        auto* scene = dynamic_cast<Tide::XmlScene*>(m_world.Enter(id));
        if (scene == nullptr) return nullptr;
        m_player = m_world.PlayerFor(*scene);
        if (!m_player->WaitForEntry()) return nullptr;
        return scene;
    }

    bool Taken(const char* name) {
        return Tide::GetSceneBool(L"Inventory_" + testsupport::wide(name), false);
    }
    size_t GlintPoints(Tide::XmlScene* scene) {
        auto* playable = dynamic_cast<Tide::HoGameScene*>(scene);
        return playable != nullptr && playable->GetGlints() != nullptr
                   ? playable->GetGlints()->GetPointCount()
                   : 99;
    }

    testsupport::RecordingInventoryHud m_hud;
    SceneWorld m_world{"pick-up"};
    std::unique_ptr<testsupport::ScriptedPlayer> m_player;
};

TEST_F(PickUpPlay, HoverShowsTheTakeCursorAndLeavingTheArrowWhateverTheHand) {
    Tide::XmlScene* a = EnterAndWait("A");
    ASSERT_NE(a, nullptr);
    for (const wchar_t* hand : {L"NOTHING", L"CH1-KNIFE"}) {
        SCOPED_TRACE(testsupport::narrow(hand));
        m_hud.panel.hand = hand;
        ASSERT_TRUE(m_player->MoveTo(kRope)) << m_player->LastError();
        m_player->WaitTicks(2);
        EXPECT_EQ(a->GetCursorName(), L"ANIM_CURSOR_TAKE");
        EXPECT_EQ(a->GetCursorOffset().x, 28.0f);
        ASSERT_TRUE(m_player->MoveTo("rock")) << m_player->LastError();
        m_player->WaitTicks(2);
        EXPECT_EQ(a->GetCursorName(), L"ANIM_CURSOR_ARROW");
    }
}

TEST_F(PickUpPlay, AClickWithAnEmptyHandGivesTheItemAndTheObjectFadesWithItsShadow) {
    Tide::XmlScene* a = EnterAndWait("A");
    ASSERT_NE(a, nullptr);
    Tide::BaseGameObj* rope = a->FindObject(kRope);
    Tide::BaseGameObj* shadow = a->FindObject(kRopeShadow);
    ASSERT_NE(rope, nullptr);
    ASSERT_NE(shadow, nullptr);
    ASSERT_NE(dynamic_cast<Tide::PickUpObject*>(rope), nullptr);
    EXPECT_EQ(GlintPoints(a), 2u) << "the rope and the key sparkle";
    EXPECT_FALSE(Taken(kRope));

    ASSERT_TRUE(m_player->Click(kRope)) << m_player->LastError();
    ASSERT_EQ(m_hud.panel.added.size(), 1u);
    const testsupport::RecordingInventoryPanel::Added& item = m_hud.panel.added[0];
    EXPECT_EQ(item.objectName, L"inv_CH1-ROPE_o");
    EXPECT_EQ(item.x, 400.0f);
    EXPECT_EQ(item.y, 300.0f);
    EXPECT_EQ(item.width, 100.0f);
    EXPECT_EQ(item.height, 80.0f);
    EXPECT_FALSE(item.silent);
    EXPECT_TRUE(Taken(kRope));
    EXPECT_FALSE(Taken(kKey));
    ASSERT_EQ(gPicked.size(), 1u);
    EXPECT_EQ(gPicked[0].objectName, kRope);
    EXPECT_EQ(gPicked[0].itemId, L"CH1-ROPE");
    EXPECT_EQ(GlintPoints(a), 1u) << "only the key sparkles now";
    EXPECT_FALSE(rope->IsMouseEnabled());
    EXPECT_EQ(a->GetCursorName(), L"ANIM_CURSOR_ARROW");

    // A quarter of a second later both are gone.
    EXPECT_TRUE(m_player->WaitUntil([&] { return rope->GetColor().a == 0 && shadow->GetColor().a == 0; }, 40,
                                    "the rope and its shadow faded out"))
        << m_player->LastError();
    // A second click on the spot gives nothing more.
    m_player->ClickAtWindow(400, 300);
    m_player->WaitTicks(3);
    EXPECT_EQ(m_hud.panel.added.size(), 1u);
}

TEST_F(PickUpPlay, ATakenItemIsHiddenWithItsShadowOnTheNextVisitAndDoesNotSparkle) {
    Tide::XmlScene* a = EnterAndWait("A");
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(m_player->Click(kRope)) << m_player->LastError();
    ASSERT_TRUE(Taken(kRope));
    ASSERT_NE(EnterAndWait("B"), nullptr);

    // A new scene of A (the first one is gone: its address may well be reused, so it is not
    // compared).
    Tide::XmlScene* again = dynamic_cast<Tide::XmlScene*>(m_world.Enter("A"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(m_world.manager()->GetCurrentSceneId(), "A");
    Tide::BaseGameObj* rope = again->FindObject(kRope);
    Tide::BaseGameObj* shadow = again->FindObject(kRopeShadow);
    ASSERT_NE(rope, nullptr);
    ASSERT_NE(shadow, nullptr);
    // Hidden from the first ticks on, long before the entry fade is over.
    EXPECT_EQ(rope->GetColor().a, 0);
    EXPECT_EQ(shadow->GetColor().a, 0);
    EXPECT_FALSE(rope->IsMouseEnabled());
    EXPECT_EQ(GlintPoints(again), 1u) << "the key still sparkles, the rope does not";
    EXPECT_TRUE(static_cast<Tide::PickUpObject*>(rope)->IsGlintRemoved());

    // The key is still there to take; nothing is left where the rope lay.
    m_player = m_world.PlayerFor(*again);
    ASSERT_TRUE(m_player->WaitForEntry());
    int x = 0, y = 0;
    EXPECT_TRUE(m_player->FindPoint(kKey, x, y)) << m_player->LastError();
    m_player->ClickAtWindow(400, 300);
    m_player->WaitTicks(3);
    EXPECT_EQ(m_hud.panel.added.size(), 1u);
}

TEST_F(PickUpPlay, AClickWithAnItemHeldLeavesTheObjectWhereItLies) {
    Tide::XmlScene* a = EnterAndWait("A");
    ASSERT_NE(a, nullptr);
    m_hud.panel.hand = L"CH1-KNIFE";
    ASSERT_TRUE(m_player->Click(kRope)) << m_player->LastError();
    m_player->WaitTicks(40);
    Tide::BaseGameObj* rope = a->FindObject(kRope);
    EXPECT_TRUE(m_hud.panel.added.empty());
    EXPECT_TRUE(gPicked.empty());
    EXPECT_FALSE(Taken(kRope));
    EXPECT_EQ(rope->GetColor().a, 255);
    EXPECT_TRUE(rope->IsMouseEnabled());
    EXPECT_EQ(GlintPoints(a), 2u);

    // With the hand empty again the same item can be taken.
    m_hud.panel.hand = L"NOTHING";
    ASSERT_TRUE(m_player->Click(kRope)) << m_player->LastError();
    EXPECT_EQ(m_hud.panel.added.size(), 1u);
}

TEST_F(PickUpPlay, WithoutAPanelTheItemStaysRatherThanBeingLost) {
    m_hud.withPanel = false;
    Tide::InventoryPanelBase::ForgetCurrent(&m_hud.panel);
    testsupport::LogCapture log;
    Tide::XmlScene* a = EnterAndWait("A");
    ASSERT_NE(a, nullptr);
    ASSERT_EQ(Tide::InventoryPanelBase::GetCurrent(), nullptr);
    ASSERT_TRUE(m_player->Click(kRope)) << m_player->LastError();
    m_player->WaitTicks(40);
    Tide::BaseGameObj* rope = a->FindObject(kRope);
    EXPECT_FALSE(Taken(kRope));
    EXPECT_TRUE(gPicked.empty());
    EXPECT_EQ(rope->GetColor().a, 255);
    EXPECT_TRUE(rope->IsMouseEnabled());
    EXPECT_EQ(GlintPoints(a), 2u);
    EXPECT_TRUE(log.contains("Tide::PickUpObject : ERROR : No inventory panel takes \"inv_CH1-ROPE_o\"; the "
                             "item stays in the scene."));
}

// ---- In a close-up ----

// The location "C" holds the shelf close-up with a gear and its shadow; the location has an object
// of the shadow's name too, which is not the gear's.
class CloseUpPickUpPlay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_world.ok()) << m_world.error();
        gPicked.clear();
        Tide::SceneNodeRecord opener = PickUpNode("CatcherCloseUp", "opener", 300, 400, 160, 160, 2);
        opener.closeUpId = "shelf";
        opener.frameType = "square";
        Write("Res/Scenes/C/scene_base.btl",
              {opener, PickUpNode("Sprite", "inv_T-GEAR_s", 900, 600, 80, 40, 9)});
        Write("Res/Scenes/C/closeups/shelf/scene_base.btl",
              {PickUpNode("Sprite", "shelf_inside", 640, 300, 400, 300, 5),
               PickUpNode("Sprite", "inv_T-GEAR_s", 640, 330, 90, 30, 2),
               PickUpNode("PickUpObj", "inv_T-GEAR_o", 640, 300, 80, 80, 1)});
        m_world.StartManager().RegisterScene("C", &MakeRecordingLocation, 0, "");
        m_scene = dynamic_cast<Tide::HoGameScene*>(m_world.Enter("C"));
        ASSERT_NE(m_scene, nullptr);
        m_player = std::make_unique<testsupport::ScriptedPlayer>(
            m_world.app(), *m_scene, [this](const std::string& name) { return Find(name); });
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
    }

    static void Write(const std::string& path, const std::vector<Tide::SceneNodeRecord>& nodes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(Tide::SceneFileWriter::WriteSceneFile(path, nodes)) << path;
        platform::FileSystem::clearCache();
    }
    // Names of the open close-up first, then of the location.
    Tide::BaseGameObj* Find(const std::string& name) const {
        if (Tide::CloseUpLoaderBase* closeUp = m_scene->GetCurrentCloseUp())
            if (Tide::BaseGameObj* obj = closeUp->FindObject(name)) return obj;
        return m_scene->FindObject(name);
    }
    void OpenShelf() {
        ASSERT_TRUE(m_player->Click("opener")) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUp() != nullptr; }, 10,
                                        "the shelf opens"))
            << m_player->LastError();
    }

    testsupport::RecordingInventoryHud m_hud;
    SceneWorld m_world{"close-up-pick-up"};
    Tide::HoGameScene* m_scene = nullptr;
    std::unique_ptr<testsupport::ScriptedPlayer> m_player;
};

TEST_F(CloseUpPickUpPlay, TheGearFadesWithTheCloseUpsShadowAndStaysHiddenWhenTheShelfOpensAgain) {
    Tide::BaseGameObj* decoy = m_scene->FindObject("inv_T-GEAR_s");
    ASSERT_NE(decoy, nullptr);
    OpenShelf();
    Tide::BaseGameObj* gear = Find("inv_T-GEAR_o");
    Tide::BaseGameObj* shadow = Find("inv_T-GEAR_s");
    ASSERT_NE(dynamic_cast<Tide::PickUpObject*>(gear), nullptr);
    ASSERT_NE(shadow, decoy);

    ASSERT_TRUE(m_player->Click("inv_T-GEAR_o")) << m_player->LastError();
    ASSERT_EQ(m_hud.panel.added.size(), 1u);
    EXPECT_EQ(m_hud.panel.added[0].objectName, L"inv_T-GEAR_o");
    // The close-up hands the news on to the location, once.
    ASSERT_EQ(gPicked.size(), 1u);
    EXPECT_EQ(gPicked[0].itemId, L"T-GEAR");
    EXPECT_TRUE(m_player->WaitUntil([&] { return gear->GetColor().a == 0 && shadow->GetColor().a == 0; }, 40,
                                    "the gear and its shadow faded out"))
        << m_player->LastError();
    EXPECT_EQ(decoy->GetColor().a, 255) << "the location's object of the same name stays";

    // Closed by a click on the dark backdrop and opened again: the gear is gone at once.
    int x = 0, y = 0;
    ASSERT_TRUE(m_player->SceneToWindow(200, 120, false, x, y));
    m_player->ClickAtWindow(x, y);
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUp() == nullptr; }, 30, "it closes"))
        << m_player->LastError();
    OpenShelf();
    m_player->WaitTicks(2);
    // A new gear of the reopened close-up (the first one is deleted: its address is not compared,
    // as it may be reused).
    auto* again = dynamic_cast<Tide::PickUpObject*>(Find("inv_T-GEAR_o"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetColor().a, 0);
    EXPECT_EQ(Find("inv_T-GEAR_s")->GetColor().a, 0);
    EXPECT_FALSE(again->IsMouseEnabled());
    EXPECT_TRUE(again->IsGlintRemoved());
    EXPECT_EQ(decoy->GetColor().a, 255);
    EXPECT_EQ(m_hud.panel.added.size(), 1u);
}

// ---- The object itself ----

class PickUpObjectTest : public ::testing::Test {
protected:
    void SetUp() override { m_scene.Resize(0, 0, 1024, 768); }

    testsupport::ProfileSandbox m_profile;
    testsupport::RecordingMessageBoxSink m_boxes;
    Tide::HoGameScene m_scene{nullptr, "SCENE_NONE"};
};

TEST_F(PickUpObjectTest, TheItemIdIsTheTextBetweenTheMarkers) {
    struct Case {
        const char* name;
        const wchar_t* id;
    };
    const Case cases[] = {
        {"inv_CH1-ROPE_o", L"CH1-ROPE"},
        {"inv_CE-PIECE-OF-CROWN_o", L"CE-PIECE-OF-CROWN"},
        // Without both markers the name is the id.
        {"CH1-ROPE_o", L"CH1-ROPE_o"},
        {"inv_CH1-ROPE", L"inv_CH1-ROPE"},
        {"", L""},
        // No room for an id between them.
        {"inv_o", L"inv_o"},
        {"inv__o", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Tide::PickUpObject item(&m_scene, L"");
        item.SetName(c.name);
        EXPECT_EQ(item.GetItemId(), c.id);
        EXPECT_EQ(item.GetTakenKey(), std::string("Inventory_") + c.name);
    }
}

TEST_F(PickUpObjectTest, ItListensToItselfAndBlocksTheMouse) {
    Tide::PickUpObject item(&m_scene, L"X");
    EXPECT_EQ(item.GetMouseListener(), static_cast<Tide::ObjMouseListener*>(&item));
    EXPECT_TRUE(item.mMouseBlocker);
    EXPECT_EQ(item.GetContextName(), L"X");
}

TEST_F(PickUpObjectTest, TheGlintPointComesAndGoesWithRegisterUnregisterAndRemove) {
    auto* item = new Tide::PickUpObject(&m_scene, L"");
    item->SetName(kRope);
    item->SetPosition(300, 200);
    m_scene.AddToRender(item, 0);
    Tide::HoGameScene::GlintsDistribute* glints = m_scene.GetGlints();
    const size_t before = glints->GetPointCount();
    EXPECT_EQ(before, 1u) << "placing it registers its point";
    item->UnregisterGlint();
    EXPECT_TRUE(item->IsGlintRemoved());
    EXPECT_EQ(glints->GetPointCount(), 0u);
    // The first update does not bring back a point taken away on purpose.
    m_scene.FlushPendingObjects();
    item->UpdateActions(1.0f);
    EXPECT_EQ(glints->GetPointCount(), 0u);
    item->RegisterGlint();
    EXPECT_FALSE(item->IsGlintRemoved());
    EXPECT_EQ(glints->GetPointCount(), 1u);
    item->Remove();
    EXPECT_EQ(glints->GetPointCount(), 0u);
    item->Remove();
    EXPECT_EQ(glints->GetPointCount(), 0u);
}

// ---- The factory ----

TEST_F(PickUpObjectTest, TheFactoryMakesAPlacedPickUpWithTheContextOfItsCaller) {
    Tide::SceneNodeRecord node;
    node.nodeType = "PickUpObj";
    node.objectName = kRope;
    node.x = 120;
    node.y = 340;
    node.width = 64;
    node.height = 48;
    node.layer = 7;
    node.rotation = 12;
    node.additive = true;
    for (const wchar_t* context : {L"", L"X"}) {
        for (bool blocks : {false, true}) {
            SCOPED_TRACE(testsupport::narrow(context) + (blocks ? " blocking" : " not blocking"));
            node.blocksMouse = blocks;
            Tide::BaseGameObj* obj = Tide::HoGameScene::CreateSceneObject(&m_scene, context, node);
            // The scene owns what it places.
            m_scene.AddToRender(obj, 0);
            auto* item = dynamic_cast<Tide::PickUpObject*>(obj);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->GetContextName(), context);
            EXPECT_EQ(item->GetX(), 120.0f);
            EXPECT_EQ(item->GetY(), 340.0f);
            EXPECT_EQ(item->GetWidth(), 64.0f);
            EXPECT_EQ(item->GetHeight(), 48.0f);
            EXPECT_EQ(item->GetLayer(), 7);
            EXPECT_EQ(item->GetRotation(), 12.0f);
            EXPECT_TRUE(item->mAdditive);
            EXPECT_EQ(item->mMouseBlocker, blocks);
            EXPECT_EQ(item->GetMouseListener(), static_cast<Tide::ObjMouseListener*>(item));
        }
    }
}

TEST_F(PickUpObjectTest, ANodeTypeDifferingOnlyInCaseMakesAPlainSprite) {
    Tide::SceneNodeRecord node;
    node.nodeType = "pickupobj";
    Tide::BaseGameObj* obj = Tide::HoGameScene::CreateSceneObject(&m_scene, L"", node);
    ASSERT_NE(obj, nullptr);
    m_scene.AddToRender(obj, 0);
    EXPECT_EQ(dynamic_cast<Tide::PickUpObject*>(obj), nullptr);
}

} // namespace
