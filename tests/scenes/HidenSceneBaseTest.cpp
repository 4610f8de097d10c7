// The classic hidden-object scene base. The deal is checked as a table on scenes loaded directly
// (what is dealt into which slot, groups, containers and colours, the list used up); a player finds
// the objects of a small scene with real clicks through the started application and the scene
// manager, and the completion, its reward and its achievement step are seen through a recording HUD
// and pop-up viewer: once, also when the scene is entered again or when the game quit in the second
// between the last find and the completion.
#include "core/Buffer.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "core/XMLWriter.h"
#include "framework/AppServices.h"
#include "framework/StringManager.h"
#include "framework/Text.h"
#include "platform/FileSystem.h"
#include "scenes/HidenObj.h"
#include "scenes/HidenPanelSlot.h"
#include "scenes/HidenSceneBase.h"
#include "scenes/HintButtonBase.h"
#include "scenes/KeySceneHud.h"
#include "scenes/PuzzleSceneDefaults.h"
#include "scenes/SceneFileWriter.h"
#include "scenes/SceneManager.h"
#include "scenes/SceneRegistryTable.h"
#include "scenes/ScenePopupViewer.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/SceneNodes.h"
#include "tests/support/SceneWorld.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

using testsupport::placedNode;
using testsupport::SceneWorld;

namespace {

constexpr const char* kScene = "TEST-HO";
constexpr const char* kBack = "TEST-BACK";

// ---- What the scene reaches above it ----

// The HUD: records the completion windows and gives the scene a hint button, a plain object of its
// HUD level that asks the scene where to point when clicked.
class HintButton : public Tide::HintButtonBase, public Tide::ObjMouseListener {
public:
    HintButton(Tide::HoGameScene& scene, Tide::HintPanelBtn_listener* listener) : m_listener(listener) {
        m_button = new Tide::BaseGameObj(&scene);
        m_button->SetName("hint button");
        m_button->SetPosition(1080.0f, 690.0f);
        m_button->SetSize(100.0f, 100.0f);
        m_button->AddToRender(4);
        m_button->SetMouseListener(this);
        m_button->mMouseBlocker = true;
    }
    Tide::BaseGameObj* GetButtonObject() override { return m_button; }
    bool IsHintMode() const override { return true; }
    void SetActive(bool) override {}
    bool IsActive() const override { return true; }
    void BringToFront() override {}
    void ShowHintEffectAt(float x, float y) override { effects.emplace_back(x, y); }
    void OnMouseDown(Tide::BaseGameObj*, float, float, int button, int) override {
        if (button != 0) return;
        bool handled = false;
        Tide::FPoint point;
        answers.push_back(m_listener->OnHintRequest(handled, point));
        points.push_back(point);
    }

    std::vector<bool> answers;
    std::vector<Tide::FPoint> points;
    std::vector<std::pair<float, float>> effects;

private:
    Tide::HintPanelBtn_listener* m_listener;
    Tide::BaseGameObj* m_button = nullptr;
};

class RecordingHidenHud : public Tide::KeySceneHud {
public:
    Tide::HintButtonBase* CreatePuzzleHintButton(Tide::HoGameScene& scene,
                                                 Tide::HintPanelBtn_listener* listener, bool hintMode,
                                                 const std::wstring& keyPrefix) override {
        hintModes.push_back(hintMode);
        prefixes.push_back(keyPrefix);
        // The scene keeps the button's object; the interface part lives with the test.
        buttons.push_back(std::make_unique<HintButton>(scene, listener));
        return buttons.back().get();
    }
    void OpenHidenCompleteWindow(Tide::HoGameScene&, const std::string& itemId) override {
        windows.push_back(itemId);
    }
    void HideMessageLine(Tide::HoGameScene&) override { ++hiddenLines; }

    std::vector<std::string> windows;
    std::vector<bool> hintModes;
    std::vector<std::wstring> prefixes;
    std::vector<std::unique_ptr<HintButton>> buttons;
    int hiddenLines = 0;
};

std::vector<std::pair<int, int>>& AchievementSteps() {
    static std::vector<std::pair<int, int>> steps;
    return steps;
}

class RecordingHidenViewer : public Tide::ScenePopupViewer {
public:
    bool ShowPendingCongratulation(int) override { return false; }
    void AdvanceAchievement(int counter, int showMode) override {
        AchievementSteps().emplace_back(counter, showMode);
    }
};

Tide::ScenePopupViewer* MakeViewer(Tide::XmlScene*) {
    return new RecordingHidenViewer();
}

// ---- The scene ----

struct Placed {
    std::string name;
    float x, y;
};

// Twelve findable objects of kind "o" (the reward's first), a group of three shells, two shadows,
// covering scenery, a catcher named like a findable object and the background.
const Placed kObjects[] = {
    {"inv_T-KEY_o", 250, 120},       {"TEST-HO_cup_o", 420, 120},     {"TEST-HO_lamp_o", 590, 120},
    {"TEST-HO_book_o", 760, 120},    {"TEST-HO_pen_o", 930, 120},     {"TEST-HO_hat_o", 250, 260},
    {"TEST-HO_bell_o", 420, 260},    {"TEST-HO_ring_o", 590, 260},    {"TEST-HO_fork_o", 760, 260},
    {"TEST-HO_vase_o", 930, 260},    {"TEST-HO_coin_o", 250, 400},    {"TEST-HO_spare_o", 420, 400},
    {"TEST-HO_shell01_2", 590, 400}, {"TEST-HO_shell02_2", 760, 400}, {"TEST-HO_shell03_2", 930, 400},
};

const std::vector<std::string> kList = {
    "inv_T-KEY_o",    "TEST-HO_cup_o",  "TEST-HO_lamp_o", "TEST-HO_book_o",
    "TEST-HO_pen_o",  "TEST-HO_hat_o",  "TEST-HO_bell_o", "TEST-HO_ring_o",
    "TEST-HO_fork_o", "TEST-HO_vase_o", "TEST-HO_coin_o", "TEST-HO_shell01_2",
};

std::vector<Tide::SceneNodeRecord> SceneNodes() {
    std::vector<Tide::SceneNodeRecord> nodes;
    nodes.push_back(placedNode("Sprite", "TEST-HO_room_bg", 640, 384, 1280, 768, 31));
    for (const Placed& p : kObjects)
        nodes.push_back(placedNode("Sprite", p.name, p.x, p.y, 120, 70, 10));
    nodes.push_back(placedNode("Sprite", "TEST-HO_cup_s", 428, 128, 120, 70, 11));
    nodes.push_back(placedNode("Sprite", "TEST-HO_lamp_s", 598, 128, 120, 70, 11));
    // A curtain over the left half of the coin.
    nodes.push_back(placedNode("Sprite", "TEST-HO_curtain_a", 220, 400, 60, 90, 5));
    // A catcher with a findable kind is never dealt.
    nodes.push_back(placedNode("CatcherClick", "TEST-HO_drawer_o", 1050, 540, 100, 60, 2));
    return nodes;
}

const char* const kTexts[][2] = {
    {"inv_T-KEY_o", "Key"},         {"TEST-HO_cup_o", "Cup"},
    {"TEST-HO_lamp_o", "Lamp"},     {"TEST-HO_book_o", "Book"},
    {"TEST-HO_pen_o", "Pen"},       {"TEST-HO_hat_o", "Hat"},
    {"TEST-HO_bell_o", "Bell"},     {"TEST-HO_ring_o", "Ring"},
    {"TEST-HO_fork_o", "Fork"},     {"TEST-HO_vase_o", "Vase"},
    {"TEST-HO_coin_o", "Coin"},     {"TEST-HO_spare_o", "Spare"},
    {"TEST-HO_drawer_o", "Drawer"}, {"TEST-HO_OBJECT_GROUP_2", "Shell"},
};

// A second search whose reward is the same key, beside objects of its own: eleven on its list and
// a spare it deals only when the list runs short.
constexpr const char* kSecond = "TEST-HO2";
const char* const kSecondObjects[][2] = {
    {"TEST-HO2_anchor_o", "Anchor"}, {"TEST-HO2_boot_o", "Boot"}, {"TEST-HO2_comb_o", "Comb"},
    {"TEST-HO2_dice_o", "Dice"},     {"TEST-HO2_egg_o", "Egg"},   {"TEST-HO2_flag_o", "Flag"},
    {"TEST-HO2_glove_o", "Glove"},   {"TEST-HO2_horn_o", "Horn"}, {"TEST-HO2_ink_o", "Ink"},
    {"TEST-HO2_jug_o", "Jug"},       {"TEST-HO2_kite_o", "Kite"}, {"TEST-HO2_spare_o", "Spare two"},
};

std::vector<std::string> SecondList() {
    std::vector<std::string> list = {"inv_T-KEY_o"};
    for (const auto& object : kSecondObjects)
        if (std::string(object[0]) != "TEST-HO2_spare_o") list.push_back(object[0]);
    return list;
}

std::vector<Tide::SceneNodeRecord> SecondNodes() {
    std::vector<Tide::SceneNodeRecord> nodes;
    nodes.push_back(placedNode("Sprite", "TEST-HO2_cellar_bg", 640, 384, 1280, 768, 31));
    nodes.push_back(placedNode("Sprite", "inv_T-KEY_o", 250, 120, 120, 70, 10));
    float x = 420, y = 120;
    for (const auto& object : kSecondObjects) {
        nodes.push_back(placedNode("Sprite", object[0], x, y, 120, 70, 10));
        x += 170;
        if (x > 1000) x = 250, y += 140;
    }
    return nodes;
}

Tide::QuenScene* CreateSecondScene(Tide::TideAppBase* app) {
    auto* scene = new Tide::HidenSceneBase(app, kBack);
    scene->SetObjectList(SecondList());
    return scene;
}

void WriteScene(const std::string& id, const std::vector<Tide::SceneNodeRecord>& nodes) {
    platform::FileSystem::makeFolder("Res");
    platform::FileSystem::makeFolder("Res/Scenes");
    platform::FileSystem::makeFolder("Res/Scenes/" + id);
    ASSERT_TRUE(Tide::SceneFileWriter::WriteSceneFile("Res/Scenes/" + id + "/scene_base.btl", nodes)) << id;
}

std::vector<std::string>& CreatorList() {
    static std::vector<std::string> list;
    return list;
}

Tide::QuenScene* CreateTestScene(Tide::TideAppBase* app) {
    auto* scene = new Tide::HidenSceneBase(app, kBack);
    scene->SetObjectList(CreatorList());
    return scene;
}

// What a search keeps for one of its objects (its deal value, or its slot under name + "_position"):
// under the search's id and the name, apart from other searches with an object of that name.
int DealValue(const std::string& name, const std::string& scene = kScene) {
    return Tide::GetProfileIntExact(testsupport::wide(scene + "/" + name));
}

// A saved game from before each search kept its own values: one value per object name, whichever
// search dealt it.
void SetSharedDealValue(const std::string& name, int value, int slot) {
    Tide::SetProfileIntExact(testsupport::wide(name), value);
    Tide::SetProfileIntExact(testsupport::wide(name + "_position"), slot);
}

int SceneInt(const std::string& key) {
    // Scene-scoped values are stored under the lower-cased scene id and the name.
    return Tide::GetProfileInt(L"test-ho_" + std::wstring(key.begin(), key.end()), -1);
}

class HidenSceneBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_world.ok()) << m_world.error();
        WriteScene(kScene, SceneNodes());
        WriteScene(kSecond, SecondNodes());
        WriteScene(kBack, {placedNode("Sprite", "TEST-BACK_wall", 640, 384, 600, 300, 20)});
        WriteScene("SCENE_DEFAULT", {placedNode("Sprite", "welcome", 640, 200, 300, 80, 10)});
        std::ofstream strings("strings.xml");
        strings << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Stringlist lang=\"en\">\n";
        for (const auto& text : kTexts)
            strings << "<Text id=\"" << text[0] << "\">" << text[1] << "</Text>\n";
        for (const auto& text : kSecondObjects)
            strings << "<Text id=\"" << text[0] << "\">" << text[1] << "</Text>\n";
        strings << "</Stringlist>\n";
        strings.close();
        m_strings = std::make_unique<Tide::StringManager>(L"strings.xml", L"en");
        Tide::AppServices::SetStringManager(m_strings.get());
        Tide::KeySceneHud::Register(&m_hud);
        Tide::ScenePopupViewer::SetMaker(&MakeViewer);
        AchievementSteps().clear();
        CreatorList() = kList;
        m_world.StartManager().RegisterScene(kScene, &CreateTestScene, Tide::SceneManager::kHiddenObjectScene,
                                             "");
        m_world.manager()->RegisterScene(kSecond, &CreateSecondScene, Tide::SceneManager::kHiddenObjectScene,
                                         "");
    }
    void TearDown() override {
        Tide::ScenePopupViewer::SetMaker(nullptr);
        Tide::KeySceneHud::Unregister(&m_hud);
        Tide::AppServices::SetStringManager(nullptr);
    }

    Tide::HidenSceneBase* Enter(const char* sceneId = kScene) {
        auto* scene = dynamic_cast<Tide::HidenSceneBase*>(m_world.Enter(sceneId));
        if (scene != nullptr) {
            m_player = m_world.PlayerFor(*scene);
            if (!m_player->WaitForEntry()) ADD_FAILURE() << m_player->LastError();
        }
        return scene;
    }
    void Leave() { ASSERT_NE(m_world.Enter(kBack), nullptr); }

    // The boxes the deal showed (the test's tree has no pictures or fonts, which have boxes of their own).
    std::vector<std::pair<std::string, std::string>> DealBoxes() const {
        std::vector<std::pair<std::string, std::string>> boxes;
        for (const auto& box : m_boxes.boxes)
            if (box.caption == "Error generate hiden objects" || box.text == "Hidden qwer")
                boxes.emplace_back(box.caption, box.text);
        return boxes;
    }
    // The slot the named object stands in, or -1.
    static int SlotOf(Tide::HidenSceneBase& scene, const std::string& name) {
        for (int k = 0; k < Tide::HidenSceneBase::kSlotCount; ++k)
            if (scene.GetSlot(k).HasName(name)) return k;
        return -1;
    }
    static std::wstring SlotText(Tide::HidenSceneBase& scene, int k) {
        return scene.GetSlot(k).GetText() != nullptr ? scene.GetSlot(k).GetText()->GetText() : L"(none)";
    }
    // Clicks every remaining object of the deal, one frame after the other.
    void FindAll(Tide::HidenSceneBase& scene) {
        std::vector<std::string> names;
        for (Tide::BaseGameObj* obj : scene.GetRemaining())
            names.push_back(scene.GetObjectName(obj));
        for (const std::string& name : names) {
            ASSERT_TRUE(m_player->Click(name)) << m_player->LastError();
            ASSERT_TRUE(m_player->WaitTicks(2));
        }
    }

    SceneWorld m_world{"hiden-scene"};
    testsupport::RecordingMessageBoxSink m_boxes;
    RecordingHidenHud m_hud;
    std::unique_ptr<Tide::StringManager> m_strings;
    std::unique_ptr<testsupport::ScriptedPlayer> m_player;
};

// ---- Dealing ----

TEST_F(HidenSceneBaseTest, TheDealFillsTheSlotsInListOrderWithTheGroupInOneSlot) {
    Tide::HidenSceneBase* scene = Enter();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetDealState(), 1);
    EXPECT_EQ(SceneInt("complete_no_object_name"), 0);
    // Eleven single objects and the three shells are to be found.
    EXPECT_EQ(scene->GetRemaining().size(), 14u);
    for (int k = 0; k < 11; ++k) {
        EXPECT_EQ(SlotOf(*scene, kList[size_t(k)]), k) << kList[size_t(k)];
        EXPECT_EQ(DealValue(kList[size_t(k)]), 3) << "dealt in deal 1, still to find";
        EXPECT_EQ(DealValue(kList[size_t(k)] + "_position"), k);
        EXPECT_EQ(scene->GetSlot(k).GetNames().size(), 1u);
    }
    EXPECT_EQ(scene->GetSlot(11).GetNames(),
              (std::set<std::string>{"TEST-HO_shell01_2", "TEST-HO_shell02_2", "TEST-HO_shell03_2"}));
    EXPECT_EQ(SlotText(*scene, 0), L"Key");
    EXPECT_EQ(SlotText(*scene, 11), L"Shell x3");
    // Neither the object off the list, nor the catcher, nor scenery is dealt.
    for (const char* name : {"TEST-HO_spare_o", "TEST-HO_drawer_o", "TEST-HO_curtain_a", "TEST-HO_cup_s"})
        EXPECT_EQ(DealValue(name), 0) << name;
    EXPECT_TRUE(DealBoxes().empty());
    // Findable kinds became findable objects, the curtain a mouse blocker, the rest what its node says.
    EXPECT_NE(scene->FindObjectAs<Tide::HidenObj>("TEST-HO_spare_o"), nullptr);
    EXPECT_NE(scene->FindObjectAs<Tide::HidenObj>("TEST-HO_shell02_2"), nullptr);
    EXPECT_EQ(scene->FindObjectAs<Tide::HidenObj>("TEST-HO_cup_s"), nullptr);
    ASSERT_NE(scene->FindObject("TEST-HO_curtain_a"), nullptr);
    EXPECT_TRUE(scene->FindObject("TEST-HO_curtain_a")->mMouseBlocker);
    EXPECT_TRUE(scene->IsCatcherNode("TEST-HO_drawer_o"));
    // The puzzle hint button in hint mode, with the locations' charge.
    ASSERT_EQ(m_hud.hintModes.size(), 1u);
    EXPECT_TRUE(m_hud.hintModes[0]);
    EXPECT_EQ(m_hud.prefixes[0], L"");
}

struct DealCase {
    const char* what;
    std::vector<std::string> list;
    // Names already dealt in an earlier deal.
    std::vector<std::string> taken;
    size_t slotsFilled;
    std::vector<std::pair<std::string, std::string>> boxes;
};

TEST_F(HidenSceneBaseTest, DealingTable) {
    const std::pair<std::string, std::string> usedUp{"Error", "Hidden qwer"};
    const DealCase cases[] = {
        {"a name that is no scene object is skipped with its box",
         {"inv_T-KEY_o", "TEST-HO_nothing_o", "TEST-HO_cup_o", "TEST-HO_lamp_o", "TEST-HO_book_o",
          "TEST-HO_pen_o", "TEST-HO_hat_o", "TEST-HO_bell_o", "TEST-HO_ring_o", "TEST-HO_fork_o",
          "TEST-HO_vase_o", "TEST-HO_coin_o", "TEST-HO_shell01_2"},
         {},
         12,
         {{"Error generate hiden objects", "TEST-HO_nothing_o"}}},
        {"a short list is filled up from the scene's other findable objects, then the deal is what there is",
         {"inv_T-KEY_o", "TEST-HO_cup_o"},
         {},
         12,
         {usedUp}},
        {"objects dealt before and catchers are never dealt again; dealing ends when nothing is left",
         {"inv_T-KEY_o", "TEST-HO_cup_o", "TEST-HO_drawer_o"},
         {"TEST-HO_lamp_o", "TEST-HO_book_o", "TEST-HO_pen_o"},
         10,
         {usedUp}},
        {"an empty list deals from the scene alone", {}, {}, 12, {usedUp}},
    };
    for (const DealCase& c : cases) {
        SCOPED_TRACE(c.what);
        CreatorList() = c.list;
        for (const std::string& name : c.taken)
            Tide::SetProfileIntExact(testsupport::wide(std::string(kScene) + "/" + name), 7);
        m_boxes.boxes.clear();
        Tide::HidenSceneBase* scene = Enter();
        ASSERT_NE(scene, nullptr);
        size_t filled = 0;
        for (int k = 0; k < Tide::HidenSceneBase::kSlotCount; ++k)
            if (!scene->GetSlot(k).GetNames().empty()) ++filled;
        EXPECT_EQ(filled, c.slotsFilled);
        EXPECT_EQ(DealBoxes(), c.boxes);
        for (const std::string& name : c.taken)
            EXPECT_EQ(SlotOf(*scene, name), -1) << name;
        EXPECT_EQ(SlotOf(*scene, "TEST-HO_drawer_o"), -1);
        // Every slot holds different objects, and they are what remains to be found.
        std::set<std::string> seen;
        for (int k = 0; k < Tide::HidenSceneBase::kSlotCount; ++k)
            for (const std::string& name : scene->GetSlot(k).GetNames()) {
                EXPECT_TRUE(seen.insert(name).second) << name;
                EXPECT_TRUE(scene->IsRemaining(scene->FindObject(name))) << name;
            }
        EXPECT_EQ(seen.size(), scene->GetRemaining().size());
        // Next case: a blank player.
        Leave();
        Tide::Profile::GetInstance()->Clear();
    }
}

TEST_F(HidenSceneBaseTest, LeavingMidDealAndComingBackRestoresTheSameSlots) {
    Tide::HidenSceneBase* scene = Enter();
    ASSERT_NE(scene, nullptr);
    for (const char* name : {"TEST-HO_cup_o", "TEST-HO_shell02_2", "TEST-HO_book_o"}) {
        ASSERT_TRUE(m_player->Click(name)) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitTicks(60));
    }
    std::vector<std::set<std::string>> names;
    std::vector<std::wstring> texts;
    for (int k = 0; k < Tide::HidenSceneBase::kSlotCount; ++k) {
        names.push_back(scene->GetSlot(k).GetNames());
        texts.push_back(SlotText(*scene, k));
    }
    EXPECT_EQ(texts[11], L"Shell x2");
    EXPECT_TRUE(names[1].empty());
    Leave();

    scene = Enter();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetDealState(), 1) << "the same deal runs on";
    EXPECT_EQ(scene->GetRemaining().size(), 11u);
    for (int k = 0; k < Tide::HidenSceneBase::kSlotCount; ++k) {
        EXPECT_EQ(scene->GetSlot(k).GetNames(), names[size_t(k)]) << k;
        EXPECT_EQ(SlotText(*scene, k), texts[size_t(k)]) << k;
    }
    // A finished slot keeps its words; what was found and its shadow stay out of sight.
    EXPECT_EQ(SlotText(*scene, 1), L"Cup");
    for (const char* name : {"TEST-HO_cup_o", "TEST-HO_cup_s", "TEST-HO_shell02_2", "TEST-HO_book_o"})
        EXPECT_FALSE(scene->FindObject(name)->IsVisible()) << name;
    EXPECT_TRUE(scene->FindObject("TEST-HO_lamp_s")->IsVisible());
    // The rest is still found by a click.
    ASSERT_TRUE(m_player->Click("TEST-HO_lamp_o")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(60));
    EXPECT_TRUE(scene->GetSlot(2).GetNames().empty());
}

TEST_F(HidenSceneBaseTest, SlotColoursFollowTheContainers) {
    // The cup and two shells lie in closed containers.
    std::vector<Tide::SceneNodeRecord> nodes = SceneNodes();
    for (Tide::SceneNodeRecord& node : nodes)
        if (node.objectName == "TEST-HO_cup_o" || node.objectName == "TEST-HO_shell01_2" ||
            node.objectName == "TEST-HO_shell02_2")
            node.inContainer = true;
    WriteScene(kScene, nodes);
    Tide::HidenSceneBase* scene = Enter();
    ASSERT_NE(scene, nullptr);
    auto colour = [&](int k) { return scene->GetSlot(k).GetText()->GetColor(); };
    const Tide::Color gold{255, 226, 155, 255}, green{83, 177, 102, 255};
    EXPECT_EQ(colour(0), gold);
    EXPECT_EQ(colour(1), green);
    EXPECT_EQ(colour(11), gold) << "one shell lies in the open";
    EXPECT_TRUE(Tide::IsHidenObjInContainer(scene, "TEST-HO_cup_o"));
    EXPECT_FALSE(Tide::IsHidenObjInContainer(scene, "TEST-HO_lamp_o"));
    EXPECT_FALSE(Tide::IsHidenObjInContainer(scene, "TEST-HO_cup_s")) << "no findable object";

    scene->SetObjectInContainer("TEST-HO_cup_o", false);
    EXPECT_EQ(colour(1), gold);
    EXPECT_FALSE(Tide::IsHidenObjInContainer(scene, "TEST-HO_cup_o"));
    // The open shell found, the slot holds only shells in containers.
    ASSERT_TRUE(m_player->Click("TEST-HO_shell03_2")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(60));
    EXPECT_EQ(SlotText(*scene, 11), L"Shell x2");
    EXPECT_EQ(colour(11), green);
}

// ---- Finding and completing ----

TEST_F(HidenSceneBaseTest, FindingEverythingCompletesASecondLaterWithTheRewardOnce) {
    Tide::HidenSceneBase* scene = Enter();
    ASSERT_NE(scene, nullptr);
    // A found shell counts its slot down, its words stay; the strike line and the object's fade run.
    ASSERT_TRUE(m_player->Click("TEST-HO_shell01_2")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(2));
    auto* shell = scene->FindObjectAs<Tide::HidenObj>("TEST-HO_shell01_2");
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->mRenderGroup, 4) << "found objects rise above everything";
    EXPECT_EQ(shell->GetSlot(), &scene->GetSlot(11));
    EXPECT_EQ(SlotText(*scene, 11), L"Shell x3") << "the slot counts down half a second later";
    ASSERT_TRUE(m_player->WaitTicks(60));
    EXPECT_EQ(SlotText(*scene, 11), L"Shell x2");
    EXPECT_EQ(DealValue("TEST-HO_shell01_2"), 2);
    ASSERT_TRUE(m_player->Click("TEST-HO_shell02_2")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(60));
    EXPECT_EQ(SlotText(*scene, 11), L"Shell");
    // The cup's shadow goes with it.
    ASSERT_TRUE(m_player->Click("TEST-HO_cup_o")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(2));
    EXPECT_FALSE(scene->FindObject("TEST-HO_cup_s")->IsVisible());
    EXPECT_GT(m_hud.hiddenLines, 0) << "a click hides the message line";

    // Everything but the key, then the key.
    for (const Placed& p : kObjects) {
        if (p.name == "inv_T-KEY_o" || !scene->IsRemaining(scene->FindObject(p.name))) continue;
        ASSERT_TRUE(m_player->Click(p.name)) << p.name << ": " << m_player->LastError();
        ASSERT_TRUE(m_player->WaitTicks(2));
    }
    EXPECT_EQ(scene->GetGuiLevel(), 0);
    ASSERT_TRUE(m_player->Click("inv_T-KEY_o")) << m_player->LastError();
    EXPECT_TRUE(scene->GetRemaining().empty());
    // The scene goes modal; the completion comes a second later, once.
    ASSERT_TRUE(m_player->WaitTicks(5));
    EXPECT_EQ(scene->GetGuiLevel(), 3);
    ASSERT_TRUE(m_player->WaitTicks(85));
    EXPECT_TRUE(m_hud.windows.empty()) << "not before the second is over";
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_hud.windows.empty(); }, 20, "the completion window"))
        << m_player->LastError();
    EXPECT_EQ(m_hud.windows, std::vector<std::string>{"T-KEY"});
    EXPECT_EQ(SceneInt("complete_no_object_name"), 1);
    EXPECT_EQ(SceneInt("state_no_object_name"), 1) << "the deal state stays odd";
    EXPECT_EQ(AchievementSteps(), (std::vector<std::pair<int, int>>{{4, 2}}));
    ASSERT_TRUE(m_player->WaitTicks(200));
    EXPECT_EQ(m_hud.windows.size(), 1u);
    EXPECT_EQ(AchievementSteps().size(), 1u);

    // Entered again, the scene has nothing more to give and stays open to leave.
    Leave();
    scene = Enter();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(m_player->WaitTicks(200));
    EXPECT_TRUE(scene->GetRemaining().empty());
    EXPECT_EQ(m_hud.windows.size(), 1u);
    EXPECT_EQ(AchievementSteps().size(), 1u);
    EXPECT_EQ(scene->GetGuiLevel(), 0);
}

TEST_F(HidenSceneBaseTest, ACompletionInterruptedByQuittingFinishesOnceAfterTheNextLoad) {
    Tide::HidenSceneBase* scene = Enter();
    ASSERT_NE(scene, nullptr);
    FindAll(*scene);
    ASSERT_TRUE(m_player->WaitTicks(20));
    EXPECT_TRUE(m_hud.windows.empty());
    // Gone before the completion event.
    Leave();
    EXPECT_TRUE(m_hud.windows.empty());
    EXPECT_EQ(SceneInt("complete_no_object_name"), 0);

    scene = Enter();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_hud.windows.empty(); }, 150, "the completion window"))
        << m_player->LastError();
    EXPECT_EQ(m_hud.windows, std::vector<std::string>{"T-KEY"});
    EXPECT_EQ(AchievementSteps().size(), 1u);
    Leave();
    scene = Enter();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(m_player->WaitTicks(200));
    EXPECT_EQ(m_hud.windows.size(), 1u);
    EXPECT_EQ(AchievementSteps().size(), 1u);
}

// ---- Two searches with an object of the same name ----

TEST_F(HidenSceneBaseTest, TwoSearchesWithTheSameRewardObjectEachDealItAndKeepTheirOwnWords) {
    Tide::HidenSceneBase* scene = Enter();
    ASSERT_NE(scene, nullptr);
    FindAll(*scene);
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_hud.windows.size() == 1; }, 150, "the first reward"))
        << m_player->LastError();
    Leave();

    // The second search deals its own key first and fills its panel from its list.
    m_boxes.boxes.clear();
    scene = Enter(kSecond);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(DealBoxes().empty()) << "its list fills the twelve slots";
    EXPECT_TRUE(scene->GetSlot(0).HasName("inv_T-KEY_o"));
    EXPECT_EQ(SlotText(*scene, 0), L"Key");
    EXPECT_EQ(SlotOf(*scene, "TEST-HO2_spare_o"), -1);
    EXPECT_EQ(DealValue("inv_T-KEY_o", kSecond), 3);
    EXPECT_EQ(DealValue("inv_T-KEY_o"), 2) << "the first search's key stays found";
    FindAll(*scene);
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_hud.windows.size() == 2; }, 150, "the second reward"))
        << m_player->LastError();
    EXPECT_EQ(m_hud.windows, (std::vector<std::string>{"T-KEY", "T-KEY"}));
    Leave();

    // The first search, entered again, still shows its own words over what was found there.
    scene = Enter();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->GetRemaining().empty());
    EXPECT_EQ(SlotText(*scene, 0), L"Key");
    EXPECT_EQ(SlotText(*scene, 1), L"Cup");
    EXPECT_FALSE(scene->FindObject("inv_T-KEY_o")->IsVisible());
    ASSERT_TRUE(m_player->WaitTicks(200));
    EXPECT_EQ(m_hud.windows.size(), 2u);
}

TEST_F(HidenSceneBaseTest, AGameSavedWhenTheSearchesSharedTheirValuesKeepsEachSearchsProgress) {
    // The first search finished, its key found into slot 0. The second dealt after it and found the
    // key taken: its own objects from slot 0 on and the spare last; the anchor and the spare found.
    Tide::SetProfileInt(L"test-ho_state_no_object_name", 1);
    Tide::SetProfileInt(L"test-ho_complete_no_object_name", 1);
    for (size_t k = 0; k < kList.size(); ++k)
        SetSharedDealValue(kList[k], 2, int(k));
    SetSharedDealValue("TEST-HO_shell02_2", 2, 11);
    SetSharedDealValue("TEST-HO_shell03_2", 2, 11);
    Tide::SetProfileInt(L"test-ho2_state_no_object_name", 1);
    Tide::SetProfileInt(L"test-ho2_complete_no_object_name", 0);
    const std::vector<std::string> second = SecondList();
    for (size_t k = 1; k < second.size(); ++k)
        SetSharedDealValue(second[k], k == 1 ? 2 : 3, int(k) - 1);
    SetSharedDealValue("TEST-HO2_spare_o", 2, 11);

    m_boxes.boxes.clear();
    Tide::HidenSceneBase* scene = Enter(kSecond);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(DealBoxes().empty()) << "the running deal is restored, not dealt again";
    EXPECT_EQ(scene->GetDealState(), 1);
    EXPECT_EQ(scene->GetRemaining().size(), 10u);
    // Its own words in its slots: the key was the other search's.
    EXPECT_EQ(SlotText(*scene, 0), L"Anchor");
    EXPECT_EQ(SlotText(*scene, 1), L"Boot");
    EXPECT_EQ(SlotText(*scene, 11), L"Spare two");
    EXPECT_FALSE(scene->GetSlot(0).HasName("inv_T-KEY_o"));
    EXPECT_FALSE(scene->FindObject("TEST-HO2_anchor_o")->IsVisible());
    EXPECT_TRUE(scene->FindObject("TEST-HO2_boot_o")->IsVisible());
    EXPECT_EQ(DealValue("TEST-HO2_boot_o", kSecond), 3);
    EXPECT_EQ(DealValue("TEST-HO2_boot_o" + std::string("_position"), kSecond), 1);
    EXPECT_EQ(DealValue("inv_T-KEY_o", kSecond), 0);
    // The rest is found to the reward.
    FindAll(*scene);
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_hud.windows.size() == 1; }, 150, "the second reward"))
        << m_player->LastError();
    Leave();

    // The first search is as it was left: done, its words in place, nothing given again.
    scene = Enter();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->GetRemaining().empty());
    EXPECT_EQ(SlotText(*scene, 0), L"Key");
    EXPECT_EQ(SlotText(*scene, 11), L"Shell");
    EXPECT_FALSE(scene->FindObject("inv_T-KEY_o")->IsVisible());
    EXPECT_EQ(DealValue("inv_T-KEY_o"), 2);
    ASSERT_TRUE(m_player->WaitTicks(200));
    EXPECT_EQ(m_hud.windows.size(), 1u);
    EXPECT_EQ(scene->GetGuiLevel(), 0);
}

TEST_F(HidenSceneBaseTest, TheCurtainKeepsClicksFromWhatLiesBehindIt) {
    Tide::HidenSceneBase* scene = Enter();
    ASSERT_NE(scene, nullptr);
    Tide::BaseGameObj* coin = scene->FindObject("TEST-HO_coin_o");
    ASSERT_TRUE(scene->IsRemaining(coin));
    // On the curtain the click does not reach the coin; beside it, it does.
    int x = 0, y = 0;
    ASSERT_TRUE(m_player->SceneToWindow(215.0f, 400.0f, false, x, y));
    m_player->ClickAtWindow(x, y);
    ASSERT_TRUE(m_player->WaitTicks(2));
    EXPECT_TRUE(scene->IsRemaining(coin));
    ASSERT_TRUE(m_player->SceneToWindow(290.0f, 400.0f, false, x, y));
    m_player->ClickAtWindow(x, y);
    ASSERT_TRUE(m_player->WaitTicks(2));
    EXPECT_FALSE(scene->IsRemaining(coin));
}

TEST_F(HidenSceneBaseTest, TheHintPointsAtARemainingObjectAndWithholdsTheAchievement) {
    Tide::HidenSceneBase* scene = Enter();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(m_hud.buttons.size(), 1u);
    HintButton& button = *m_hud.buttons[0];
    // The button is no object of the scene file: a player that knows it.
    testsupport::ScriptedPlayer player(m_world.app(), *scene, [&](const std::string& name) {
        return name == "hint button" ? button.GetButtonObject() : scene->FindObject(name);
    });
    ASSERT_TRUE(player.Click("hint button")) << player.LastError();
    ASSERT_EQ(button.answers.size(), 1u);
    EXPECT_TRUE(button.answers[0]);
    const std::string target = scene->GetHintObjectName();
    EXPECT_EQ(target, scene->GetHintTargetName());
    Tide::BaseGameObj* obj = scene->FindObject(target);
    ASSERT_NE(obj, nullptr) << target;
    EXPECT_TRUE(scene->IsRemaining(obj));
    EXPECT_FLOAT_EQ(button.points[0].x, obj->GetX());
    EXPECT_FLOAT_EQ(button.points[0].y, obj->GetY());
    EXPECT_TRUE(Tide::GetProfileBool(L"test-ho_Is_Skip_This_HO___ACHIEVE", false));

    FindAll(*scene);
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_hud.windows.empty(); }, 150, "the completion window"))
        << m_player->LastError();
    EXPECT_TRUE(AchievementSteps().empty()) << "a hint withholds the achievement step";
    // With nothing left the hint points nowhere.
    ASSERT_TRUE(m_player->WaitTicks(120));
    EXPECT_TRUE(scene->GetRemaining().empty());
}

TEST_F(HidenSceneBaseTest, AHintThatPointsNowhereStillWithholdsTheAchievement) {
    // One object only, found before the hint is asked for.
    CreatorList() = {"inv_T-KEY_o"};
    std::vector<Tide::SceneNodeRecord> nodes = {placedNode("Sprite", "inv_T-KEY_o", 400, 300, 120, 70, 10)};
    WriteScene(kScene, nodes);
    Tide::HidenSceneBase* scene = Enter();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(m_player->Click("inv_T-KEY_o")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(2));
    // The scene is modal now, so the button cannot be clicked; it is asked as its click would.
    bool handled = true;
    Tide::FPoint point{5.0f, 5.0f};
    EXPECT_FALSE(scene->OnHintRequest(handled, point));
    EXPECT_FALSE(handled);
    EXPECT_FLOAT_EQ(point.x, 0.0f);
    EXPECT_TRUE(scene->GetHintObjectName().empty());
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_hud.windows.empty(); }, 150, "the completion window"))
        << m_player->LastError();
    EXPECT_TRUE(AchievementSteps().empty());
}

// ---- What the hidden-object scenes call ----

// A scene that finds everything as soon as it is loaded and hears every find.
class FindingScene : public Tide::HidenSceneBase {
public:
    using HidenSceneBase::HidenSceneBase;
    void InitScene() override {
        HidenSceneBase::InitScene();
        FindAllObjects();
    }
    void OnObjectFound(Tide::HidenObj* obj) override { found.push_back(GetObjectName(obj)); }
    std::vector<std::string> found;
};

Tide::QuenScene* CreateFindingScene(Tide::TideAppBase* app) {
    auto* scene = new FindingScene(app, kBack);
    scene->SetObjectList(CreatorList());
    return scene;
}

TEST_F(HidenSceneBaseTest, FindAllObjectsFindsEachAsAClickWouldAndTheSceneHearsEveryFind) {
    m_world.manager()->RegisterScene(kScene, &CreateFindingScene, Tide::SceneManager::kHiddenObjectScene, "");
    auto* scene = dynamic_cast<FindingScene*>(m_world.Enter(kScene));
    ASSERT_NE(scene, nullptr);
    m_player = m_world.PlayerFor(*scene);
    EXPECT_EQ(scene->found.size(), 14u);
    EXPECT_TRUE(scene->GetRemaining().empty());
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_hud.windows.empty(); }, 150, "the completion window"))
        << m_player->LastError();
    EXPECT_EQ(m_hud.windows, std::vector<std::string>{"T-KEY"});
    for (int k = 0; k < Tide::HidenSceneBase::kSlotCount; ++k)
        EXPECT_TRUE(scene->GetSlot(k).GetNames().empty()) << k;
    EXPECT_EQ(DealValue("TEST-HO_shell03_2"), 2);
}

TEST_F(HidenSceneBaseTest, HintEffectsGoToTheButtonAndAForgivenMissNeverCountsBelowNothing) {
    Tide::HidenSceneBase* scene = Enter();
    ASSERT_NE(scene, nullptr);
    scene->ShowHintEffectAt(300.0f, 200.0f);
    ASSERT_EQ(m_hud.buttons.size(), 1u);
    EXPECT_EQ(m_hud.buttons[0]->effects, (std::vector<std::pair<float, float>>{{300.0f, 200.0f}}));
    scene->SetMisclickCount(2);
    scene->ForgiveMissClick();
    EXPECT_EQ(scene->GetMisclickCount(), 1u);
    scene->ForgiveMissClick();
    scene->ForgiveMissClick();
    EXPECT_EQ(scene->GetMisclickCount(), 0u);
    // An object taken out of the scene is no longer to be found, so no hint points at it.
    Tide::BaseGameObj* pen = scene->FindObject("TEST-HO_pen_o");
    ASSERT_TRUE(scene->IsRemaining(pen));
    pen->Remove();
    EXPECT_FALSE(scene->IsRemaining(pen));
    EXPECT_EQ(scene->GetRemaining().size(), 13u);
}

TEST(HidenSceneBaseXml, PickUpObjectsAreWrittenWithoutAFrameRateAndOtherNodesAsThePlayableSceneDoes) {
    testsupport::ProfileSandbox sandbox;
    Tide::HidenSceneBase scene(nullptr, "SCENE_NONE");
    Tide::SceneNodeRecord pickUp = placedNode("PickUpObj", "inv_T-KEY_o", 10.0f, 20.5f, 30.0f, 40.0f, 2);
    pickUp.imageId = "IMAGE_KEY";
    pickUp.inContainer = true;
    const Tide::SceneNodeRecord plain = placedNode("Sprite", "TEST-HO_cup_o", 1.0f, 2.0f, 3.0f, 4.0f, 5);
    Tide::XMLWriter writer;
    writer.StartElement(L"Scene");
    EXPECT_TRUE(scene.WriteObjectXml(nullptr, pickUp, writer));
    EXPECT_TRUE(scene.WriteObjectXml(nullptr, plain, writer));
    writer.StopElement();
    Tide::Buffer buffer;
    ASSERT_TRUE(writer.CloseToBuffer(buffer));
    const std::string xml(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetByteCount());
    for (const char* expected : {
             "<PickUpObj id=\"inv_T-KEY_o\" image=\"IMAGE_KEY\" pos=\"10.000 20.500\" size=\"30.000 40.000\" "
             "layer=\"2\" hoIsInContainer />",
             "<Sprite id=\"TEST-HO_cup_o\" image=\"UNKNOWN\" pos=\"1.000 2.000\" size=\"3.000 4.000\" "
             "layer=\"5\" "
             "fps=\"15\" />",
         })
        EXPECT_NE(xml.find(expected), std::string::npos) << expected << "\nin\n" << xml;
}

// ---- Puzzle ids without a class ----

TEST(PuzzleSceneDefaults, AClassicHiddenObjectIdGetsTheBaseWithItsListAndBackScene) {
    struct Case {
        const char* id;
        bool hiden;
    };
    const Case cases[] = {
        {"CH1-FishermanRoomHO", true}, {"CH2-ForestHO", true},   {"CH1-SmallIsland", false},
        {"CH1-DamMG", false},          {"NO-SUCH-SCENE", false},
    };
    for (const Case& c : cases) {
        Tide::QuenScene* scene = Tide::CreatePuzzleBaseScene(nullptr, c.id);
        auto* hiden = dynamic_cast<Tide::HidenSceneBase*>(scene);
        EXPECT_EQ(hiden != nullptr, c.hiden) << c.id;
        if (hiden != nullptr) {
            EXPECT_EQ(hiden->GetObjectList(), Tide::SceneRegistryTable::HidenObjectList(c.id)) << c.id;
            EXPECT_EQ(hiden->GetBackSceneId(), Tide::SceneRegistryTable::Find(c.id)->backScene) << c.id;
        }
        delete scene;
    }
}

} // namespace
