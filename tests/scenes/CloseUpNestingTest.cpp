// A close-up opened from inside another one, played with real mouse events: the inner opener lies over
// a picture of its close-up and must take the click whatever layer its node names, and the inner
// close-up must lie over everything of the outer one, take the clicks there and close alone.
#include "scenes/CloseUpLoaderBase.h"

#include "platform/FileSystem.h"
#include "scenes/KeySceneBase.h"
#include "scenes/KeySceneHud.h"
#include "scenes/SceneFileWriter.h"
#include "scenes/SceneManager.h"
#include "tests/support/NullInventoryPanel.h"
#include "tests/support/SceneWorld.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using Tide::CloseUpLoaderBase;
using Tide::SceneNodeRecord;
using NestingStrings = std::vector<std::string>;

namespace {

NestingStrings gClicks;

SceneNodeRecord NestingNode(const std::string& type, const std::string& name, float x, float y, float w,
                            float h, int layer) {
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

SceneNodeRecord NestingOpener(const std::string& name, const std::string& id, float x, float y, float w,
                              float h, int layer) {
    SceneNodeRecord node = NestingNode("CatcherCloseUp", name, x, y, w, h, layer);
    node.closeUpId = id;
    node.frameType = "square";
    return node;
}

class Desk : public Tide::KeySceneBase {
public:
    explicit Desk(Tide::TideAppBase* app) : KeySceneBase(app, "SCENE_NONE", false) {}
    void OnCloseUpCatcherClick(const std::string& name, bool) override { gClicks.push_back(name); }
};

Tide::QuenScene* CreateDesk(Tide::TideAppBase* app) {
    return new Desk(app);
}

class Hud : public Tide::KeySceneHud {
public:
    Hud() { Register(this); }
    ~Hud() override { Unregister(this); }
    Tide::InventoryPanelBase* CreateInventoryPanel(Tide::KeySceneBase&,
                                                   Tide::InventoryPanelListener*) override {
        return &panel;
    }
    testsupport::NullInventoryPanel panel;
};

struct NestCase {
    const char* name;
    // The layer of the scene's opener (the outer close-up opens there) and of the inner opener's node.
    int outerLayer;
    int innerLayer;
    // The layer the inner opener ends up in.
    int innerOpenerLayer;
};

void PrintTo(const NestCase& c, std::ostream* os) {
    *os << c.name;
}

class NestedCloseUpOpener : public ::testing::TestWithParam<NestCase> {
protected:
    void SetUp() override {
        gClicks.clear();
        const NestCase& c = GetParam();
        ASSERT_TRUE(m_world.ok()) << m_world.error();
        Write("Res/Scenes/Desk/scene_base.btl",
              {NestingNode("Sprite", "wall", 640, 384, 1280, 768, 20),
               NestingOpener("drawer", "drawer", 300, 400, 160, 160, c.outerLayer)});
        // The outer close-up: its picture over the whole of it, a letter lying in it with the
        // opener over the letter, and a catcher where the inner close-up's own catcher will lie.
        Write("Res/Scenes/Desk/closeups/drawer/scene_base.btl",
              {NestingNode("Sprite", "drawer_inside", 640, 384, 700, 500, 31),
               NestingNode("Sprite", "envelope", 700, 450, 300, 200, 20),
               NestingNode("CatcherClick", "handle", 640, 250, 120, 80, 0),
               NestingOpener("read", "letter", 700, 450, 260, 140, c.innerLayer)});
        Write("Res/Scenes/Desk/closeups/letter/scene_base.btl",
              {NestingNode("Sprite", "sheet", 640, 384, 500, 400, 31),
               NestingNode("CatcherClick", "words", 640, 250, 300, 100, 0)});
        m_world.StartManager().RegisterScene("Desk", &CreateDesk, Tide::SceneManager::kLocation, "");
        m_desk = dynamic_cast<Desk*>(m_world.Enter("Desk"));
        ASSERT_NE(m_desk, nullptr);
        m_player = std::make_unique<testsupport::ScriptedPlayer>(
            m_world.app(), *m_desk, [this](const std::string& name) { return Find(name); });
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
    }

    void Write(const std::string& path, const std::vector<SceneNodeRecord>& nodes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(Tide::SceneFileWriter::WriteSceneFile(path, nodes)) << path;
        platform::FileSystem::clearCache();
    }

    // "close" is the newest close-up's close button; other names are looked up in the newest
    // close-up first, then in the older ones, then in the scene.
    Tide::BaseGameObj* Find(const std::string& name) const {
        CloseUpLoaderBase* current = m_desk->GetCurrentCloseUp();
        if (name == "close") return current != nullptr ? current->GetCloseButton() : nullptr;
        const auto& stack = m_desk->GetCloseUps();
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (Tide::BaseGameObj* obj = (*it)->FindObject(name)) return obj;
        return m_desk->FindObject(name);
    }

    void Open(const std::string& opener, const std::string& id) {
        ASSERT_TRUE(m_player->Click(opener)) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_desk->GetCurrentCloseUpName() == id; }, 5,
                                        "the close-up " + id + " opens"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->WaitTicks(20));
    }

    Hud m_hud;
    testsupport::SceneWorld m_world{"close-up-nesting"};
    Desk* m_desk = nullptr;
    std::unique_ptr<testsupport::ScriptedPlayer> m_player;
};

TEST_P(NestedCloseUpOpener, TheInnerOpenerTakesTheClickAndItsCloseUpLiesOverTheOuterOne) {
    const NestCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open("drawer", "drawer"));
    CloseUpLoaderBase* drawer = m_desk->GetCurrentCloseUp();
    ASSERT_NE(drawer, nullptr);
    Tide::BaseGameObj* read = drawer->FindObject("read");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetLayer(), c.innerOpenerLayer);
    // Drawn over the letter it lies on.
    EXPECT_TRUE(m_desk->IsDrawnAbove(read, drawer->FindObject("envelope")));

    ASSERT_NO_FATAL_FAILURE(Open("read", "letter"));
    ASSERT_EQ(m_desk->GetCloseUps().size(), 2u);
    CloseUpLoaderBase* letter = m_desk->GetCurrentCloseUp();
    // Everything of the outer close-up lies under the inner one's backdrop.
    for (Tide::BaseGameObj* outer : drawer->GetObjects())
        EXPECT_TRUE(m_desk->IsDrawnAbove(letter, outer)) << testsupport::narrow(outer->GetName());
    for (Tide::BaseGameObj* part : drawer->GetFrameParts())
        EXPECT_TRUE(m_desk->IsDrawnAbove(letter, part));
    EXPECT_TRUE(m_desk->IsDrawnAbove(letter->FindObject("sheet"), letter));

    // Where the outer catcher lies under the inner one, the inner one takes the click.
    ASSERT_TRUE(m_player->Click("words")) << m_player->LastError();
    EXPECT_EQ(gClicks, (NestingStrings{"words"}));

    // The inner close-up closes by its button and leaves the outer one open and answering.
    gClicks.clear();
    ASSERT_TRUE(m_player->Click("close")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_EQ(m_desk->GetCurrentCloseUp(), drawer);
    ASSERT_TRUE(m_player->Click("handle")) << m_player->LastError();
    EXPECT_EQ(gClicks, (NestingStrings{"handle"}));
}

INSTANTIATE_TEST_SUITE_P(
    Layers, NestedCloseUpOpener,
    ::testing::Values(
        // The sample tree's way: both openers in layer 0.
        NestCase{"BothInTheSameLayer", 0, 0, 0},
        // The inner opener's node names a layer under the outer close-up: it stays in the close-up's.
        NestCase{"InnerNodeUnderTheCloseUp", 2, 6, 2},
        // A layer above the outer close-up is kept, and the inner close-up opens there.
        NestCase{"InnerNodeAboveTheCloseUp", 3, 1, 1}),
    [](const ::testing::TestParamInfo<NestCase>& info) { return std::string(info.param.name); });

} // namespace
