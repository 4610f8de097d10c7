// The sample mini-game played as a player plays it: the game started on the sample tree, every
// click a real mouse event through the game's window. The machine is locked until the workshop's
// gear is fitted, three switches then light three lamps and solve it with one win jingle, the info
// button shows the rules, the reset button puts the lamps out, and the bottom sign leads back to
// the harbour. A charged skull skips the game; the next visit finds it handed over.
#include "content/sample/SampleMiniGame.h"

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "content/sample/SampleMiniGameApplyObj.h"
#include "framework/AppServices.h"
#include "framework/SoundEffectTable.h"
#include "framework/SoundManager.h"
#include "framework/TextML.h"
#include "hud/AchievementsCongratulation.h"
#include "hud/HintPanelBtn.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MgToolButtonExt.h"
#include "scenes/MiniGameSceneBaseButton.h"
#include "scenes/MiniGameSceneBaseDialog.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;
using testsupport::TempDir;
using Tide::MiniGameSceneBase;
using Tide::SampleMiniGame;

namespace {

// The game's sound effects, counted: every sample played while the test runs.
class CountingSounds : public Tide::SoundManager {
public:
    void PlaySample(int id) override { played.push_back(id); }
    std::vector<int> played;
};

class SampleMiniGameTest : public testsupport::SampleTreeTest {
protected:
    void SetUp() override { ASSERT_TRUE(TreeWritten()); }
    void TearDown() override {
        if (m_realSounds != nullptr) Tide::AppServices::SetSoundManager(m_realSounds);
        m_player.reset();
        m_game.reset();
    }

    // Starts the game with `items` in the inventory and the mini-game's stored state (none when
    // negative), and enters the mini-game as the stored scene.
    // With `charged` the skip button's charge is full.
    void Start(const std::vector<std::wstring>& items, int state, bool charged = false) {
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "sample-minigame", m_home.path());
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", int(items.size()));
        for (size_t i = 0; i < items.size(); ++i)
            Tide::SetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), items[i]);
        if (state >= 0) Tide::SetProfileInt(L"SAMPLE-MiniGame_GAME_STATE", state);
        if (charged) {
            Tide::SetProfileInt(L"SAMPLE-MiniGame_HINT_PANEL_BTN_STATE", Tide::HintPanelBtn::kReady);
            Tide::SetProfileFloat(L"SAMPLE-MiniGame_HINT_PANEL_BTN_FILL", 360.0f);
        }
        // The sounds from here on are counted.
        m_realSounds = Tide::AppServices::GetSoundManager();
        Tide::AppServices::SetSoundManager(&m_sounds);
        Tide::SetProfileString(Tide::kCurrentSceneKey, L"SAMPLE-MiniGame");
        m_game->app().EnterCurrentScene(nullptr);
        ASSERT_NO_FATAL_FAILURE(Play(m_game->WaitForScene(nullptr)));
    }
    // Takes the new current scene, which must be the mini-game, and waits until it takes clicks.
    void Play(Tide::QuenScene* scene) {
        m_scene = dynamic_cast<SampleMiniGame*>(scene);
        ASSERT_NE(m_scene, nullptr) << "the mini-game's own class plays it";
        m_panel = dynamic_cast<Tide::InventoryPanel*>(m_scene->GetInventoryPanel());
        ASSERT_NE(m_panel, nullptr);
        m_player = std::make_unique<ScriptedPlayer>(m_game->app(), *m_scene,
                                                    [this](const std::string& name) { return Find(name); });
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
        ASSERT_TRUE(m_game->WaitForScreenFades());
    }
    // The mini-game's objects by the names the player uses: the locked area ("apply"), the panel
    // buttons ("info", "reset"), the rules dialog ("dialog"), the skull ("skull") and a location's.
    Tide::BaseGameObj* Find(const std::string& name) {
        if (name == "apply") return m_scene->GetApplyObj();
        if (name == "info") return m_scene->GetInfoButton();
        if (name == "reset") return m_scene->GetResetButton();
        if (name == "dialog") return m_scene->GetDialog();
        if (name == "skull")
            return m_scene->GetPuzzleHintButton() != nullptr
                       ? m_scene->GetPuzzleHintButton()->GetButtonObject()
                       : nullptr;
        return testsupport::findInKeyScene(*m_scene, *m_panel, name);
    }

    // Opens the panel by moving to its strip and takes the item in hand.
    void Hold(const std::wstring& id) {
        ASSERT_TRUE(m_player->MoveTo("panel")) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsOpen(); }, 80, "the panel opens"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->Click("cell:" + std::string(id.begin(), id.end()))) << m_player->LastError();
        ASSERT_EQ(m_panel->GetHandItem(), id);
    }
    // Presses a switch and waits until its press is over.
    void Press(int id) {
        ASSERT_TRUE(m_player->Click("switch_" + std::to_string(id))) << m_player->LastError();
        Tide::MgToolButtonExt* button = m_scene->GetSwitch(id);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(m_player->WaitUntil([&] { return !button->IsBusy(); }, 100, "the switch is free again"))
            << m_player->LastError();
    }
    bool Lit(int id) {
        Tide::BaseGameObj* lamp = m_scene->FindObject("lamp_" + std::to_string(id) + "_on");
        return lamp != nullptr && lamp->GetColor().a == 255;
    }
    bool Dark(int id) {
        Tide::BaseGameObj* lamp = m_scene->FindObject("lamp_" + std::to_string(id) + "_on");
        return lamp != nullptr && lamp->GetColor().a == 0;
    }
    std::wstring MessageKey() {
        Tide::HoMsg* line = Tide::HoMsg::GetCurrent();
        return line != nullptr && line->GetText() != nullptr ? line->GetText()->GetTextId() : L"";
    }
    int WinSounds() const {
        const auto& table = Tide::GetSoundEffectTable();
        const auto it = table.find("MISC/MINIGAME_WIN");
        if (it == table.end()) return -1;
        return int(std::count(m_sounds.played.begin(), m_sounds.played.end(), it->second.sampleId));
    }
    static int StoredState() { return Tide::GetProfileInt(L"SAMPLE-MiniGame_GAME_STATE", -1); }
    bool PanelUp() {
        return m_scene->GetPanelPicture() != nullptr && m_scene->GetPanelPicture()->GetY() == 686.0f;
    }

    testsupport::LogCapture m_log;
    TempDir m_home;
    CountingSounds m_sounds;
    Tide::SoundManager* m_realSounds = nullptr;
    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;
    SampleMiniGame* m_scene = nullptr;
    Tide::InventoryPanel* m_panel = nullptr;
};

} // namespace

TEST_F(SampleMiniGameTest, TheGearUnlocksTheMachineTheLampsSolveItWithOneJingleAndTheSignLeadsBack) {
    ASSERT_NO_FATAL_FAILURE(Start({L"T-GEAR", L"T-KEY"}, -1));
    EXPECT_EQ(m_scene->GetGameState(), MiniGameSceneBase::kLocked);
    EXPECT_TRUE(m_panel->IsEnabled()) << "the inventory is at hand while a part is missing";
    ASSERT_NE(m_scene->GetPuzzleHintButton(), nullptr);
    EXPECT_TRUE(m_scene->GetPuzzleHintButton()->IsHintMode());

    // Locked: an empty hand and a wrong item hear the message line; the key goes back.
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), SampleMiniGame::kMissingPartText);
    ASSERT_NO_FATAL_FAILURE(Hold(L"T-KEY"));
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), SampleMiniGame::kWrongItemText);
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->GetHandItem() == L"NOTHING" && m_panel->IsIdle(); },
                                    200, "the key is back"))
        << m_player->LastError();
    EXPECT_EQ(m_scene->GetGameState(), MiniGameSceneBase::kLocked);

    // The gear fits: the game runs with its panel and a skip button.
    ASSERT_NO_FATAL_FAILURE(Hold(L"T-GEAR"));
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGameState(), MiniGameSceneBase::kPlaying);
    EXPECT_EQ(StoredState(), 0);
    EXPECT_EQ(m_panel->GetHandItem(), L"NOTHING");
    EXPECT_FALSE(m_panel->IsEnabled());
    ASSERT_TRUE(m_player->WaitUntil([&] { return PanelUp() && m_scene->GetApplyObj() == nullptr; }, 60,
                                    "the game panel is up"))
        << m_player->LastError();
    ASSERT_NE(m_scene->GetPuzzleHintButton(), nullptr);
    EXPECT_FALSE(m_scene->GetPuzzleHintButton()->IsHintMode());
    EXPECT_FALSE(m_panel->HasItem(L"T-GEAR"));

    // The rules: the info button shows the caption's text; a click closes the dialog.
    ASSERT_TRUE(m_player->Click("info")) << m_player->LastError();
    ASSERT_NE(m_scene->GetDialog(), nullptr);
    EXPECT_EQ(m_scene->GetDialog()->GetText()->GetText(), m_scene->GetPanelCaption()->GetText());
    EXPECT_EQ(m_scene->GetPanelCaption()->GetTextId(), SampleMiniGame::kRulesText);
    EXPECT_FALSE(m_scene->GetPanelCaption()->GetText().empty());
    ASSERT_TRUE(m_player->WaitTicks(25)); // the dialog fades in
    ASSERT_TRUE(m_player->Click("dialog")) << m_player->LastError();
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_scene->GetDialog() == nullptr && m_scene->GetGuiLevel() == 0; },
                            60, "the dialog closes"))
        << m_player->LastError();

    // A lamp lit and the reset button puts it out again.
    ASSERT_NO_FATAL_FAILURE(Press(1));
    ASSERT_TRUE(m_player->WaitUntil([&] { return Lit(1); }, 60, "lamp 1 lights")) << m_player->LastError();
    ASSERT_TRUE(m_player->Click("reset")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return Dark(1); }, 60, "lamp 1 goes out")) << m_player->LastError();

    // All three lit: solved, one jingle, the inventory back and a hint button again.
    EXPECT_EQ(WinSounds(), 0);
    for (int id = 1; id <= 3; ++id)
        ASSERT_NO_FATAL_FAILURE(Press(id));
    EXPECT_EQ(m_scene->GetGameState(), MiniGameSceneBase::kSolved);
    EXPECT_EQ(StoredState(), 1);
    EXPECT_EQ(WinSounds(), 1);
    EXPECT_TRUE(m_panel->IsEnabled());
    EXPECT_TRUE(m_scene->GetPuzzleHintButton()->IsHintMode());
    ASSERT_TRUE(m_player->WaitUntil([&] { return Lit(1) && Lit(2) && Lit(3); }, 60, "every lamp is lit"))
        << m_player->LastError();
    // Solved without a skip: the no-skip achievement's pop-up opens here, and a click once its lock
    // has opened closes it.
    Tide::AchievementsCongratulation* popup = nullptr;
    ASSERT_TRUE(m_player->WaitUntil(
        [&] {
            for (Tide::BaseGameObj* obj : m_scene->GetGuiLevelObjects(1))
                if (auto* found = dynamic_cast<Tide::AchievementsCongratulation*>(obj); found && !found->IsRemoved())
                    popup = found;
            return popup != nullptr;
        },
        20, "the no-skip achievement's pop-up"))
        << m_player->LastError();
    EXPECT_EQ(popup->GetCounter(), 6);
    ASSERT_TRUE(m_player->WaitTicks(60));
    m_game->ClickAtWindow(300, 300);
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetGuiLevel() == 0; }, 80, "the pop-up closes"))
        << m_player->LastError();

    // The solved board takes no more presses.
    ASSERT_NO_FATAL_FAILURE(Press(2));
    EXPECT_TRUE(Tide::GetProfileBool(L"SAMPLE-MiniGame_LAMP_ON_2", false));
    EXPECT_EQ(WinSounds(), 1);

    // The sign at the bottom leads back to the harbour.
    ASSERT_TRUE(m_player->Click("back")) << m_player->LastError();
    Tide::QuenScene* next = m_game->WaitForScene(m_scene);
    m_player.reset();
    m_scene = nullptr;
    auto* harbour = dynamic_cast<Tide::KeySceneBase*>(next);
    ASSERT_NE(harbour, nullptr);
    EXPECT_EQ(harbour->GetLocationName(), "SAMPLE-Harbour");
    EXPECT_EQ(WinSounds(), 1);
}

TEST_F(SampleMiniGameTest, AChargedSkullSkipsTheGameAndTheNextVisitFindsItHandedOver) {
    // The skip button keeps its charge under the game's own keys: a full one.
    ASSERT_NO_FATAL_FAILURE(Start({}, 0, true));
    EXPECT_EQ(m_scene->GetGameState(), MiniGameSceneBase::kPlaying);
    auto* skull = dynamic_cast<Tide::HintPanelBtn*>(Find("skull"));
    ASSERT_NE(skull, nullptr);
    EXPECT_FALSE(skull->IsHintMode());
    ASSERT_EQ(skull->GetState(), Tide::HintPanelBtn::kReady);

    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGameState(), MiniGameSceneBase::kSkipped);
    EXPECT_EQ(StoredState(), 3);
    EXPECT_TRUE(MiniGameSceneBase::WasSkipped());
    EXPECT_EQ(WinSounds(), 1);
    EXPECT_EQ(skull->GetState(), Tide::HintPanelBtn::kSpent) << "the charge is spent";
    EXPECT_FALSE(skull->IsActive());
    EXPECT_FALSE(m_panel->IsEnabled()) << "the game panel stays up for this visit";
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return Lit(1) && Lit(2) && Lit(3); }, 60, "the machine shows solved"))
        << m_player->LastError();

    // The next visit: handed over, with the inventory and a hint button.
    ASSERT_TRUE(m_player->Click("back")) << m_player->LastError();
    auto* harbour = dynamic_cast<Tide::KeySceneBase*>(m_game->WaitForScene(m_scene));
    ASSERT_NE(harbour, nullptr);
    m_player.reset();
    auto* harbourPanel = dynamic_cast<Tide::InventoryPanel*>(harbour->GetInventoryPanel());
    ASSERT_NE(harbourPanel, nullptr);
    {
        ScriptedPlayer walker(m_game->app(), *harbour, [&](const std::string& name) {
            return testsupport::findInKeyScene(*harbour, *harbourPanel, name);
        });
        ASSERT_TRUE(walker.WaitForEntry()) << walker.LastError();
        ASSERT_TRUE(m_game->WaitForScreenFades());
        ASSERT_TRUE(walker.Click("to_minigame")) << walker.LastError();
    }
    ASSERT_NO_FATAL_FAILURE(Play(m_game->WaitForScene(harbour)));
    EXPECT_EQ(m_scene->GetGameState(), MiniGameSceneBase::kHandedBack);
    EXPECT_EQ(StoredState(), 4);
    EXPECT_TRUE(m_panel->IsEnabled());
    ASSERT_NE(m_scene->GetPuzzleHintButton(), nullptr);
    EXPECT_TRUE(m_scene->GetPuzzleHintButton()->IsHintMode());
    EXPECT_TRUE(Lit(1) && Lit(2) && Lit(3));
    EXPECT_EQ(WinSounds(), 1) << "entering a solved game is silent";
}
