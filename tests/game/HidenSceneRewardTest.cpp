// A classic hidden-object scene played to its end in the started game, with its reward: every
// object found by a click, the completion window a second after the last find, a click after its
// first second back to the location, where the reward flies into the inventory; the completion
// value, the achievement counter of save slot 2 and its pop-up; and a scene entered again, or a
// game quit before the reward was handed over, that never gives it twice.
#include "scenes/HidenSceneBase.h"

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "core/UserAccounts.h"
#include "framework/StringManager.h"
#include "framework/TextML.h"
#include "hud/AchievementThresholds.h"
#include "hud/AchievementsCongratulation.h"
#include "hud/HidenCompleteWindow.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MotionCatcherTeleport.h"
#include "scenes/SceneManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"
#include "tools/SampleDataWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;
using testsupport::TempDir;

namespace {

constexpr const char* kSceneId = "TEST-RewardHO";
constexpr const char* kLocationId = "SAMPLE-Workshop";

// The fixture scene: twelve single objects and a group of three. The list deals the reward first,
// the group and ten more single objects into the twelve slots; the last single object is never
// dealt. Two objects have shadows.
constexpr const char* kFixture = R"txt(# The hidden-object scene of the reward test.
scene TEST-RewardHO "TEST-RewardHO - reward" #6b5a44
    object inv_T-KEY_o 230 150 150 80 #d8c39a "reward: key"
    object TEST-RewardHO_cup_o 430 150 150 80 #c9d6a4 "cup" circle
    object TEST-RewardHO_bell_1 630 150 150 80 #a9c7d9 "bell (group 1)"
    object TEST-RewardHO_bell2_1 830 150 150 80 #a9c7d9 "bell 2 (group 1)"
    object TEST-RewardHO_bell3_1 1030 150 150 80 #a9c7d9 "bell 3 (group 1)"
    object TEST-RewardHO_skull_o 230 270 150 80 #e0b4a0 "skull"
    object TEST-RewardHO_saddle_o 430 270 150 80 #c2b0d8 "saddle"
    object TEST-RewardHO_emblem_o 630 270 150 80 #d9d09a "emblem"
    object TEST-RewardHO_fish_o 830 270 150 80 #a8d8c0 "fish" circle
    object TEST-RewardHO_mermaid_o 1030 270 150 80 #e0c8a8 "mermaid"
    object TEST-RewardHO_diode_o 230 420 150 80 #d8c39a "diode"
    object TEST-RewardHO_mushroom_o 430 420 150 80 #c9d6a4 "mushroom"
    object TEST-RewardHO_photo_o 630 420 150 80 #a9c7d9 "photo"
    object TEST-RewardHO_lamp_o 830 420 150 80 #c2b0d8 "lamp"
    object TEST-RewardHO_decoy_o 1030 420 150 80 #e0b4a0 "never dealt"
    object TEST-RewardHO_cup_s 440 159 150 80 #2a2420 "shadow" layer 11
    object TEST-RewardHO_skull_s 240 279 150 80 #2a2420 "shadow" layer 11
    item T-KEY
)txt";

const std::vector<std::string> kObjectList = {
    "inv_T-KEY_o",
    "TEST-RewardHO_bell_1",
    "TEST-RewardHO_cup_o",
    "TEST-RewardHO_skull_o",
    "TEST-RewardHO_saddle_o",
    "TEST-RewardHO_emblem_o",
    "TEST-RewardHO_fish_o",
    "TEST-RewardHO_mermaid_o",
    "TEST-RewardHO_diode_o",
    "TEST-RewardHO_mushroom_o",
    "TEST-RewardHO_photo_o",
    "TEST-RewardHO_lamp_o",
};
// Everything a player clicks to clear the scene: the dealt single objects and the whole group.
const std::vector<std::string> kToFind = {
    "inv_T-KEY_o",           "TEST-RewardHO_bell_1",    "TEST-RewardHO_bell2_1",  "TEST-RewardHO_bell3_1",
    "TEST-RewardHO_cup_o",   "TEST-RewardHO_skull_o",   "TEST-RewardHO_saddle_o", "TEST-RewardHO_emblem_o",
    "TEST-RewardHO_fish_o",  "TEST-RewardHO_mermaid_o", "TEST-RewardHO_diode_o",  "TEST-RewardHO_mushroom_o",
    "TEST-RewardHO_photo_o", "TEST-RewardHO_lamp_o",
};

Tide::QuenScene* CreateRewardScene(Tide::TideAppBase* app) {
    auto* scene = new Tide::HidenSceneBase(app, kLocationId);
    scene->SetObjectList(kObjectList);
    return scene;
}

template <class T> T* FindInGuiLevel(Tide::QuenScene& scene, int level) {
    for (Tide::BaseGameObj* obj : scene.GetGuiLevelObjects(level))
        if (auto* found = dynamic_cast<T*>(obj); found != nullptr && !found->IsRemoved()) return found;
    return nullptr;
}

class HidenSceneReward : public ::testing::Test {
protected:
    // The sample tree with the fixture scene beside the sample scenes, written once for the suite.
    static void SetUpTestSuite() {
        s_descriptions = std::make_unique<TempDir>();
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(sampledata::SampleDataWriter::defaultSceneFolder())) {
            if (entry.path().extension() != ".txt") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            s_descriptions->write(entry.path().filename().string(), text.str());
        }
        s_descriptions->write("zz-reward-test.txt", kFixture);
        // The fixture scene never changes, so its tree is shared under a name of its own.
        sampledata::SampleDataWriter::Options options;
        options.sceneFolder = s_descriptions->path();
        s_written = testsupport::SharedSampleTree("reward-fixture", options, s_tree, s_treePath, s_error);
    }
    static void TearDownTestSuite() {
        s_tree.reset();
        s_descriptions.reset();
    }

    void SetUp() override { ASSERT_TRUE(s_written) << s_error; }
    void TearDown() override {
        m_player.reset();
        m_game.reset();
    }

    // Starts the game on the tree (for the second time with the same home and player).
    void Start(bool newPlayer) {
        m_player.reset();
        m_game.reset();
        m_game = std::make_unique<ScriptedVelkorGame>(s_treePath, "ho-reward", m_home.path());
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        // The fixture scene is not in the game's scene table, so the tree has no panel texts for
        // it: it brings its own, as a chapter's string file would.
        ASSERT_TRUE(m_game->app().GetStringManager()->LoadFile(testsupport::wide(TextsFile()), true));
        if (newPlayer) {
            ASSERT_TRUE(Tide::CreateUser(L"Player"));
        }
        ASSERT_NE(Tide::Profile::GetInstance()->GetUserId(), -1);
    }
    // Enters the stored scene, or `sceneId`, and waits until it takes clicks. The game's scene
    // manager, made on the way in, learns the fixture scene before it makes the scene.
    Tide::QuenScene* Enter(const std::string& sceneId) {
        if (!sceneId.empty()) Tide::SetProfileString(Tide::kCurrentSceneKey, testsupport::wide(sceneId));
        Tide::QuenScene* from = m_game->CurrentScene();
        m_game->app().EnterCurrentScene(nullptr);
        Tide::SceneManager* manager = Tide::SceneManager::GetInstance();
        if (manager == nullptr) return nullptr;
        manager->RegisterScene(kSceneId, &CreateRewardScene, Tide::SceneManager::kHiddenObjectScene,
                               kLocationId);
        return Arrive(from);
    }
    // Waits for the scene after `from` and puts a player on it.
    Tide::QuenScene* Arrive(Tide::QuenScene* from) {
        m_player.reset();
        Tide::QuenScene* scene = m_game->WaitForScene(from);
        if (scene == nullptr) return nullptr;
        auto* playable = dynamic_cast<Tide::HoGameScene*>(scene);
        m_player =
            std::make_unique<ScriptedPlayer>(m_game->app(), *scene, [playable](const std::string& name) {
                if (playable == nullptr) return static_cast<Tide::BaseGameObj*>(nullptr);
                if (name == "back") return static_cast<Tide::BaseGameObj*>(playable->GetBackCatcher());
                return playable->FindObject(name);
            });
        if (!m_player->WaitForEntry() || !m_game->WaitForScreenFades()) return nullptr;
        return scene;
    }
    // Finds every object of the deal with a click each; the scene is then complete.
    void FindAll(Tide::HidenSceneBase& scene) {
        for (const std::string& name : kToFind) {
            ASSERT_TRUE(m_player->Click(name)) << m_player->LastError();
            ASSERT_TRUE(m_player->WaitTicks(2));
        }
        EXPECT_TRUE(scene.GetRemaining().empty());
    }
    static Tide::HidenCompleteWindow* Window(Tide::QuenScene& scene) {
        return FindInGuiLevel<Tide::HidenCompleteWindow>(scene, 4);
    }
    static int Count(const wchar_t* item) {
        int found = 0;
        const int count = Tide::GetProfileInt(L"INVENTORY_ITEMS_COUNT", 0);
        for (int i = 0; i < count; ++i)
            if (Tide::GetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), L"") == item) ++found;
        return found;
    }
    // A string file with a text for each object of the deal and for the group.
    std::string TextsFile() {
        std::string xml = "<?xml version=\"1.0\"?>\n<Stringlist lang=\"en\">\n";
        for (const std::string& key : kObjectList)
            xml += "<Text id=\"" + key + "\">" + key + "</Text>\n";
        xml += "<Text id=\"TEST-RewardHO_OBJECT_GROUP_1\">bells</Text>\n</Stringlist>\n";
        m_texts.write("strings.xml", xml);
        return m_texts.file("strings.xml");
    }
    static int Completed() { return Tide::GetProfileInt(L"TEST-RewardHO_complete_no_object_name", 0); }

    testsupport::LogCapture m_log;
    TempDir m_home;
    TempDir m_texts;
    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;

    inline static std::unique_ptr<TempDir> s_descriptions;
    inline static std::unique_ptr<TempDir> s_tree;
    inline static std::string s_treePath;
    inline static bool s_written = false;
    inline static std::string s_error;
};

} // namespace

TEST_F(HidenSceneReward, FoundToTheEndTheRewardReachesTheLocationOnceWithItsAchievement) {
    ASSERT_NO_FATAL_FAILURE(Start(true));
    auto* scene = dynamic_cast<Tide::HidenSceneBase*>(Enter(kSceneId));
    ASSERT_NE(scene, nullptr) << "the fixture scene is played by the hidden-object base";
    ASSERT_EQ(scene->GetRemaining().size(), 14u) << "eleven single objects and the group of three";
    EXPECT_EQ(Completed(), 0);

    ASSERT_NO_FATAL_FAILURE(FindAll(*scene));
    const double lastFind = scene->GetGuiClock();
    EXPECT_EQ(Window(*scene), nullptr);
    ASSERT_TRUE(m_player->WaitUntil([&] { return Window(*scene) != nullptr; }, 150, "the completion window"))
        << m_player->LastError();
    EXPECT_NEAR(scene->GetGuiClock() - lastFind, 1.0, 0.06) << "event -99 a second after the last find";
    EXPECT_EQ(Completed(), 1);
    EXPECT_EQ(Tide::GetProfileInt(L"HIDEN_COMPLETE_WINDOW", 0), 1);
    EXPECT_EQ(testsupport::narrow(Tide::GetProfileString(L"HIDEN_COMPLETE_WINDOW_ITEM", L"")), "T-KEY");
    EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(4), 1) << "counted in the slot-2 file";

    // Within its first second the window keeps the player in the scene.
    ASSERT_TRUE(m_player->WaitTicks(40));
    m_game->ClickAtWindow(300, 300);
    ASSERT_TRUE(m_player->WaitTicks(10));
    EXPECT_NE(Tide::SceneManager::GetInstance()->GetPendingSceneId(), kLocationId);
    EXPECT_EQ(m_game->CurrentScene(), scene);
    ASSERT_TRUE(m_player->WaitTicks(60));
    m_game->ClickAtWindow(300, 300);
    EXPECT_EQ(Tide::SceneManager::GetInstance()->GetPendingSceneId(), kLocationId);

    // Back in the location the window shows once more and the key flies into the panel.
    auto* location = dynamic_cast<Tide::KeySceneBase*>(Arrive(scene));
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->GetSceneName(), kLocationId);
    auto* panel = dynamic_cast<Tide::InventoryPanel*>(location->GetInventoryPanel());
    ASSERT_NE(panel, nullptr);
    // The item-received window of the panel is passed through unseen.
    int itemWindowAlpha = 0;
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            if (panel->GetWindow() != nullptr)
                itemWindowAlpha = std::max(itemWindowAlpha, int(panel->GetWindow()->GetColor().a));
            return panel->HasItem(L"T-KEY") && panel->IsIdle() && Window(*location) == nullptr;
        },
        400, "the key lands in the panel"))
        << m_player->LastError();
    EXPECT_LT(itemWindowAlpha, 16) << "the reward comes without a second window";
    EXPECT_EQ(Tide::GetProfileInt(L"HIDEN_COMPLETE_WINDOW", 0), 0);
    EXPECT_EQ(Count(L"T-KEY"), 1);

    // The achievement's pop-up opens in the location once it plays on.
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return FindInGuiLevel<Tide::AchievementsCongratulation>(*location, 1) != nullptr; }, 20,
        "the achievement's pop-up"))
        << m_player->LastError();
    auto* popup = FindInGuiLevel<Tide::AchievementsCongratulation>(*location, 1);
    EXPECT_EQ(popup->GetCounter(), 4);
    EXPECT_EQ(testsupport::narrow(popup->GetNameText()->GetTextId()),
              "TT_ACHIEVE_COMPLETE_HO_WITHOUT_HINT_1");
    ASSERT_TRUE(m_player->WaitTicks(60));
    m_game->ClickAtWindow(300, 300);
    ASSERT_TRUE(m_player->WaitUntil([&] { return location->GetGuiLevel() == 0; }, 80, "the pop-up closes"))
        << m_player->LastError();

    // Entered again, the finished scene gives nothing a second time.
    Tide::ChangeScene(kSceneId, 0.0f);
    auto* again = dynamic_cast<Tide::HidenSceneBase*>(Arrive(location));
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(m_player->WaitTicks(200));
    EXPECT_EQ(Window(*again), nullptr);
    EXPECT_EQ(Tide::GetProfileInt(L"HIDEN_COMPLETE_WINDOW", 0), 0);
    EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(4), 1);
    ASSERT_TRUE(m_player->Click("back")) << m_player->LastError();
    auto* back = dynamic_cast<Tide::KeySceneBase*>(Arrive(again));
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(m_player->WaitTicks(100));
    EXPECT_EQ(Window(*back), nullptr);
    EXPECT_EQ(Count(L"T-KEY"), 1);
}

TEST_F(HidenSceneReward, AGameQuitBeforeTheHandOverGivesTheRewardOnceAfterLoading) {
    ASSERT_NO_FATAL_FAILURE(Start(true));
    auto* scene = dynamic_cast<Tide::HidenSceneBase*>(Enter(kSceneId));
    ASSERT_NE(scene, nullptr);
    ASSERT_NO_FATAL_FAILURE(FindAll(*scene));
    ASSERT_TRUE(m_player->WaitUntil([&] { return Window(*scene) != nullptr; }, 150, "the completion window"))
        << m_player->LastError();
    m_player.reset();
    m_game->Quit();

    // Loaded again: the finished scene is the stored one; it opens no window and gives nothing, but
    // the achievement's pop-up, which waited for this scene, opens there.
    ASSERT_NO_FATAL_FAILURE(Start(false));
    EXPECT_EQ(Tide::GetProfileInt(L"HIDEN_COMPLETE_WINDOW", 0), 1) << "the reward waits in the save";
    auto* stored = dynamic_cast<Tide::HidenSceneBase*>(Enter(""));
    ASSERT_NE(stored, nullptr);
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return FindInGuiLevel<Tide::AchievementsCongratulation>(*stored, 1) != nullptr; }, 200,
        "the achievement's pop-up"))
        << m_player->LastError();
    EXPECT_EQ(FindInGuiLevel<Tide::AchievementsCongratulation>(*stored, 1)->GetCounter(), 4);
    ASSERT_TRUE(m_player->WaitTicks(60));
    m_game->ClickAtWindow(300, 300);
    ASSERT_TRUE(m_player->WaitUntil([&] { return stored->GetGuiLevel() == 0; }, 80, "the pop-up closes"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(100));
    EXPECT_EQ(Window(*stored), nullptr);
    EXPECT_EQ(Count(L"T-KEY"), 0);
    EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(4), 1);

    // The first location hands it over.
    ASSERT_TRUE(m_player->Click("back")) << m_player->LastError();
    auto* location = dynamic_cast<Tide::KeySceneBase*>(Arrive(stored));
    ASSERT_NE(location, nullptr);
    auto* panel = dynamic_cast<Tide::InventoryPanel*>(location->GetInventoryPanel());
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(m_player->WaitUntil([&] { return panel->HasItem(L"T-KEY") && panel->IsIdle(); }, 400,
                                    "the key lands in the panel"))
        << m_player->LastError();
    EXPECT_EQ(Count(L"T-KEY"), 1);
    EXPECT_EQ(Tide::GetProfileInt(L"HIDEN_COMPLETE_WINDOW", 0), 0);

    // The next location has nothing more to give.
    Tide::ChangeScene("SCENE_DEFAULT", 0.0f);
    Tide::QuenScene* next = Arrive(location);
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(m_player->WaitTicks(60));
    EXPECT_EQ(Window(*next), nullptr);
    EXPECT_EQ(Count(L"T-KEY"), 1);
}
