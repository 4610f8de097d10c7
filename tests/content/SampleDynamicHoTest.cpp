// The sample search played as a player plays it: the game started on the sample tree, the search
// entered from the workshop's sign or as the stored scene, and every click a real mouse event
// through the game's window. The knife cuts the rope, the key the rope held opens the chest, the
// compass inside completes the search with its reward, once.
#include "content/sample/SampleDynamicHo.h"

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "content/sample/SampleWorkshop.h"
#include "framework/TextML.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "scenes/DynamicHidenPanel.h"
#include "scenes/DynamicObject.h"
#include "scenes/KeySceneHud.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;
using testsupport::TempDir;
using Tide::DynamicObject;
using Tide::SampleDynamicHo;

namespace {

// The game's own HUD with the completion windows it is asked for written down: every request goes
// on to the HUD the game registered.
class RecordingHudOverGame : public Tide::KeySceneHud {
public:
    RecordingHudOverGame() : m_inner(Get()) { Register(this); }
    ~RecordingHudOverGame() override {
        Unregister(this);
        Register(&m_inner);
    }
    RecordingHudOverGame(const RecordingHudOverGame&) = delete;
    RecordingHudOverGame& operator=(const RecordingHudOverGame&) = delete;

    Tide::InventoryPanelBase* CreateInventoryPanel(Tide::KeySceneBase& scene,
                                                   Tide::InventoryPanelListener* listener) override {
        return m_inner.CreateInventoryPanel(scene, listener);
    }
    Tide::BaseGameObj* CreateHintButton(Tide::KeySceneBase& scene,
                                        Tide::HintPanelBtn_listener* listener) override {
        return m_inner.CreateHintButton(scene, listener);
    }
    Tide::HintButtonBase* CreatePuzzleHintButton(Tide::HoGameScene& scene,
                                                 Tide::HintPanelBtn_listener* listener, bool hintMode,
                                                 const std::wstring& keyPrefix) override {
        return m_inner.CreatePuzzleHintButton(scene, listener, hintMode, keyPrefix);
    }
    void ShowPendingHidenCompleteWindow(Tide::KeySceneBase& scene) override {
        m_inner.ShowPendingHidenCompleteWindow(scene);
    }
    void OpenHidenCompleteWindow(Tide::HoGameScene& scene, const std::string& itemId) override {
        windows.push_back(itemId);
        m_inner.OpenHidenCompleteWindow(scene, itemId);
    }
    void BringHudButtonsToFront(Tide::HoGameScene& scene) override { m_inner.BringHudButtonsToFront(scene); }
    void HideMessageLine(Tide::HoGameScene& scene) override { m_inner.HideMessageLine(scene); }
    bool FindHint(const std::string& closeUpName, Tide::InventoryPanelBase* panel,
                  const std::string& location, bool& otherLocation, Tide::FPoint& point) override {
        return m_inner.FindHint(closeUpName, panel, location, otherLocation, point);
    }

    std::vector<std::string> windows;

private:
    Tide::KeySceneHud& m_inner;
};

class SampleDynamicHoTest : public testsupport::SampleTreeTest {
protected:
    void SetUp() override { ASSERT_TRUE(TreeWritten()); }
    void TearDown() override {
        m_player.reset();
        m_hud.reset();
        m_game.reset();
    }

    void Start() {
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "sample-dynamic-ho", m_home.path());
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        // A player is made on the first start, as the game asks for one; a later start loads it.
        if (!m_started) {
            ASSERT_TRUE(Tide::CreateUser(L"Tester"));
        }
        m_started = true;
        m_hud = std::make_unique<RecordingHudOverGame>();
        m_scene = nullptr;
    }
    // Enters the search as the stored scene.
    void Enter() {
        Tide::QuenScene* before = m_game->CurrentScene();
        m_player.reset();
        Tide::SetProfileString(Tide::kCurrentSceneKey, L"SAMPLE-DynamicHO");
        m_game->app().EnterCurrentScene(nullptr);
        ASSERT_NO_FATAL_FAILURE(Play(m_game->WaitForScene(before)));
    }
    void Play(Tide::QuenScene* scene) {
        m_player.reset();
        m_scene = dynamic_cast<SampleDynamicHo*>(scene);
        ASSERT_NE(m_scene, nullptr) << "the search's own class plays it";
        m_player = std::make_unique<ScriptedPlayer>(
            m_game->app(), *m_scene, [this](const std::string& name) { return m_scene->FindObject(name); });
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
        ASSERT_TRUE(m_game->WaitForScreenFades());
    }
    int State(const char* step) { return m_scene->GetPanel()->FindObjectByName(step)->GetState(); }
    // Finds the step in the picture and waits for it to land in the panel.
    void Find(const std::string& step) {
        ASSERT_TRUE(m_player->Click(step + "_hi")) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, 100, step + " lands"))
            << m_player->LastError();
        EXPECT_EQ(State(step.c_str()), DynamicObject::kFound);
    }
    // Picks the step up from the panel and uses it on the catcher.
    void Use(const std::string& step, const char* catcher) {
        ASSERT_TRUE(m_player->Click(step + "_is")) << m_player->LastError();
        ASSERT_EQ(m_scene->GetPanel()->GetSelectedName(), step);
        ASSERT_TRUE(m_player->Click(catcher)) << m_player->LastError();
        EXPECT_FALSE(m_scene->GetPanel()->HasSelection());
        EXPECT_EQ(State(step.c_str()), DynamicObject::kUsed);
    }
    bool Gone(const char* name) {
        Tide::BaseGameObj* obj = m_scene->FindObject(name);
        return obj != nullptr && obj->GetColor().a == 0 && !obj->IsMouseEnabled();
    }
    std::wstring MessageKey() {
        Tide::HoMsg* line = Tide::HoMsg::GetCurrent();
        return line != nullptr && line->GetText() != nullptr ? line->GetText()->GetTextId() : L"";
    }
    int CompleteValue() { return Tide::GetProfileInt(L"SAMPLE-DynamicHO_complete_no_object_name", 0); }

    testsupport::LogCapture m_log;
    TempDir m_home;
    bool m_started = false;
    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<RecordingHudOverGame> m_hud;
    std::unique_ptr<ScriptedPlayer> m_player;
    SampleDynamicHo* m_scene = nullptr;
};

} // namespace

TEST_F(SampleDynamicHoTest, TheWorkshopsSignLeadsToTheSearch) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Tide::SetProfileString(Tide::kCurrentSceneKey, L"SAMPLE-Workshop");
    m_game->app().EnterCurrentScene(nullptr);
    auto* workshop = dynamic_cast<Tide::SampleWorkshop*>(m_game->WaitForScene(nullptr));
    ASSERT_NE(workshop, nullptr);
    ScriptedPlayer player(m_game->app(), *workshop,
                          [workshop](const std::string& name) { return workshop->FindObject(name); });
    ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
    ASSERT_TRUE(m_game->WaitForScreenFades());
    ASSERT_TRUE(player.Click("to_search")) << player.LastError();
    Tide::QuenScene* next = m_game->WaitForScene(workshop);
    ASSERT_NO_FATAL_FAILURE(Play(next));
    // Only the knife can be found at first.
    EXPECT_EQ(State(SampleDynamicHo::kKnife), DynamicObject::kFindable);
    EXPECT_EQ(State(SampleDynamicHo::kKey), DynamicObject::kNotFindable);
    EXPECT_EQ(State(SampleDynamicHo::kCompass), DynamicObject::kNotFindable);
}

TEST_F(SampleDynamicHoTest, TheSearchIsPlayedToItsEndAndRewardsTheCompassOnce) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Enter());
    // The key hangs on the rope: it cannot be found before the rope is cut.
    ASSERT_TRUE(m_player->Click(std::string(SampleDynamicHo::kKey) + "_hi")) << m_player->LastError();
    EXPECT_EQ(State(SampleDynamicHo::kKey), DynamicObject::kNotFindable);

    ASSERT_NO_FATAL_FAILURE(Find(SampleDynamicHo::kKnife));
    // The rope wants the knife, which lies in the panel: the message line says to take it.
    ASSERT_TRUE(m_player->Click(SampleDynamicHo::kRopeCatcher)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), SampleDynamicHo::kNeedObjectText);

    ASSERT_NO_FATAL_FAILURE(Use(SampleDynamicHo::kKnife, SampleDynamicHo::kRopeCatcher));
    EXPECT_EQ(State(SampleDynamicHo::kKey), DynamicObject::kFindable);
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return Gone(SampleDynamicHo::kRopeCatcher); }, 60, "the rope falls"))
        << m_player->LastError();

    ASSERT_NO_FATAL_FAILURE(Find(SampleDynamicHo::kKey));
    ASSERT_NO_FATAL_FAILURE(Use(SampleDynamicHo::kKey, SampleDynamicHo::kChestCatcher));
    EXPECT_EQ(State(SampleDynamicHo::kCompass), DynamicObject::kFindable);
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return Gone(SampleDynamicHo::kChestCatcher); }, 60, "the chest opens"))
        << m_player->LastError();

    // The compass is the last step: found, it completes the search a second later.
    ASSERT_TRUE(m_player->Click(std::string(SampleDynamicHo::kCompass) + "_hi")) << m_player->LastError();
    EXPECT_EQ(Tide::GetProfileInt(L"SAMPLE-DynamicHO_EVENT_complete_no_object_name", 0), 1);
    EXPECT_TRUE(m_hud->windows.empty());
    ASSERT_TRUE(m_player->WaitUntil([&] { return !m_hud->windows.empty(); }, 150, "the completion"))
        << m_player->LastError();
    EXPECT_EQ(m_hud->windows, std::vector<std::string>{"T-COMPASS"});
    EXPECT_EQ(CompleteValue(), 1);
    EXPECT_EQ(State(SampleDynamicHo::kCompass), DynamicObject::kUsed);
    ASSERT_TRUE(m_player->WaitTicks(100));
    EXPECT_EQ(m_hud->windows.size(), 1u);
}

TEST_F(SampleDynamicHoTest, AQuitBetweenTheLastFindAndTheCompletionCompletesAtTheNextLoadOnce) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Tide::SetProfileInt(L"SAMPLE-DynamicHO_TakeKnife", DynamicObject::kUsed);
    Tide::SetProfileInt(L"SAMPLE-DynamicHO_TakeKey", DynamicObject::kUsed);
    Tide::SetProfileInt(L"SAMPLE-DynamicHO_TakeCompass", DynamicObject::kFindable);
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_TRUE(m_player->Click(std::string(SampleDynamicHo::kCompass) + "_hi")) << m_player->LastError();
    ASSERT_EQ(Tide::GetProfileInt(L"SAMPLE-DynamicHO_EVENT_complete_no_object_name", 0), 1);
    m_player.reset();
    m_hud.reset();
    m_game->Quit();
    m_game.reset();

    // Started again with the same player home: the load finishes the completion.
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_NO_FATAL_FAILURE(Enter());
    EXPECT_EQ(m_hud->windows, std::vector<std::string>{"T-COMPASS"});
    EXPECT_EQ(CompleteValue(), 1);
    // The rope and the chest show as the steps left them.
    EXPECT_TRUE(Gone(SampleDynamicHo::kRopeCatcher));
    EXPECT_TRUE(Gone(SampleDynamicHo::kChestCatcher));

    // Entered again once a location has handed the compass over, the completed search gives
    // nothing more and leads straight back to the workshop.
    Tide::SetProfileInt(L"HIDEN_COMPLETE_WINDOW", 0);
    m_hud->windows.clear();
    Tide::QuenScene* before = m_game->CurrentScene();
    m_player.reset();
    m_scene = nullptr;
    Tide::SetProfileString(Tide::kCurrentSceneKey, L"SAMPLE-DynamicHO");
    m_game->app().EnterCurrentScene(nullptr);
    Tide::QuenScene* next = m_game->WaitForScene(before);
    if (dynamic_cast<SampleDynamicHo*>(next) != nullptr) next = m_game->WaitForScene(next);
    EXPECT_NE(dynamic_cast<Tide::SampleWorkshop*>(next), nullptr) << "the search leads back to the workshop";
    EXPECT_TRUE(m_hud->windows.empty());
    EXPECT_EQ(Tide::GetProfileInt(L"HIDEN_COMPLETE_WINDOW", -1), 0);
    EXPECT_EQ(CompleteValue(), 1);
}
