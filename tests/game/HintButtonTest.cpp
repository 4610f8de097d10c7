// The hint button in the started game on the sample tree, pressed with real mouse events in the
// house ship: a hint of the location spends the charge and the sparkles fly to its point; with every
// action of the location done the sparkles fly to the exit toward the next location with a hint and
// the charge is kept; an item held on the cursor gets no hint and spends nothing; in an open close-up
// only the close-up's points are hints; the map marks the locations where a hint waits.
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "hints/HintGraph.h"
#include "hints/HintObj.h"
#include "hints/HintRecords.h"
#include "hints/HintSystem.h"
#include "framework/TextML.h"
#include "hud/HoMsg.h"
#include "hud/HintPanelBtn.h"
#include "hud/HintParticleEffectMyPartEffect.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "hud/MapHintSource.h"
#include "hud/MapLocationTable.h"
#include "hud/MapScene.h"
#include "scenes/DifficultyMode.h"
#include "scenes/KeySceneBase.h"
#include "tests/support/KeySceneLookup.h"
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
using Tide::HintPanelBtn;

namespace {

constexpr const wchar_t* kLocation = L"CH1-HouseShip";

class HintButtonTest : public testsupport::SampleTreeTest {
protected:
    void SetUp() override { ASSERT_TRUE(TreeWritten()); }
    void TearDown() override {
        m_player.reset();
        m_game.reset();
    }

    // Starts the game with the ladder in the inventory and a full hint button, lets `prepare` write
    // the player's state, and enters `location` (the house ship unless given).
    template <class Prepare> void Enter(Prepare prepare, const wchar_t* location = kLocation) {
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "hint-button", m_home.path());
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", 1);
        Tide::SetProfileString(L"INVENTORY_POS_0", L"CH1-LADDER");
        Tide::SetProfileInt(L"INVENTORY_ITEM_COUNTQQ_CH1-LADDER", 1);
        Tide::SetProfileInt(L"HINT_PANEL_BTN_STATE", HintPanelBtn::kReady);
        Tide::SetProfileFloat(L"HINT_PANEL_BTN_FILL", 360.0f);
        prepare();
        Tide::SetProfileString(Tide::kCurrentSceneKey, location);
        m_game->app().EnterCurrentScene(nullptr);
        m_scene = dynamic_cast<Tide::KeySceneBase*>(m_game->WaitForScene(nullptr));
        ASSERT_NE(m_scene, nullptr) << "a location";
        m_panel = dynamic_cast<Tide::InventoryPanel*>(m_scene->GetInventoryPanel());
        ASSERT_NE(m_panel, nullptr);
        m_button = dynamic_cast<HintPanelBtn*>(m_scene->GetHintButton());
        ASSERT_NE(m_button, nullptr);
        m_player = std::make_unique<ScriptedPlayer>(
            m_game->app(), *m_scene, [this](const std::string& name) -> Tide::BaseGameObj* {
                if (name == "skull") return m_button;
                return testsupport::findInKeyScene(*m_scene, *m_panel, name);
            });
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
        ASSERT_TRUE(m_game->WaitForScreenFades());
        ASSERT_TRUE(m_player->WaitUntil(
            [&] { return m_panel->IsIdle() && m_panel->GetCell(L"CH1-LADDER") != nullptr; }, 200,
            "the ladder lies in its cell"))
            << m_player->LastError();
    }
    void Enter() {
        Enter([] {});
    }
    void OpenTheMapByTheCompass() {
        m_player.reset();
        m_player = std::make_unique<ScriptedPlayer>(m_game->app(), *m_scene,
                                                    [this](const std::string& name) -> Tide::BaseGameObj* {
                                                        if (name == "compass")
                                                            return m_scene->GetHud().mapButton;
                                                        return nullptr;
                                                    });
        ASSERT_TRUE(m_player->Click("compass")) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil([&] { return OpenMap() != nullptr; }, 20, "the map opens"))
            << m_player->LastError();
    }

    Tide::HintSystem& Hints() { return *m_game->app().GetHintSystem(); }
    // The lowest id of the dam that needs no item.
    static int FirstFreeDamAction() {
        int target = -1;
        for (const Tide::HintRecord& row : Tide::AllHintRecords())
            if (std::wstring(row.scene) == L"CH1-Dam" && std::wstring(row.requiredItem).empty() &&
                (target == -1 || row.id < target))
                target = row.id;
        return target;
    }
    // Marks every action of the game done but `open`.
    static void AllDoneBut(const std::vector<int>& open) {
        for (const Tide::HintRecord& row : Tide::AllHintRecords())
            if (std::find(open.begin(), open.end(), row.id) == open.end())
                Tide::SetProfileInt(Tide::HintObj::DoneKey(row.id), 1);
    }
    Tide::MapScene* OpenMap() {
        for (Tide::BaseGameObj* obj : m_scene->GetGuiLevelObjects(Tide::MapScene::kGuiLevel))
            if (auto* map = dynamic_cast<Tide::MapScene*>(obj); map != nullptr && !map->IsRemoved())
                return map;
        return nullptr;
    }
    Tide::HintParticleEffect* Effect() { return m_button->GetHintEffect(); }
    static std::wstring MessageKey() {
        Tide::HoMsg* line = Tide::HoMsg::GetCurrent();
        return line != nullptr && line->GetText() != nullptr ? line->GetText()->GetTextId() : L"";
    }

    testsupport::TempDir m_home;
    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;
    Tide::KeySceneBase* m_scene = nullptr;
    Tide::InventoryPanel* m_panel = nullptr;
    HintPanelBtn* m_button = nullptr;
};

} // namespace

TEST_F(HintButtonTest, AHintInTheLocationSpendsTheChargeAndTheSparklesFlyToIt) {
    Enter();
    // The location's construction built every hint and the first passages.
    EXPECT_EQ(Hints().GetHintCount(), 493u);
    EXPECT_TRUE(Tide::HintGraph::IsOpen(L"CH1-HouseShip", L"CH1-Dam"));
    EXPECT_EQ(Hints().GetCurrentHintId(), -1);

    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    // Putting up the ladder is the first thing to do here.
    EXPECT_EQ(Hints().GetCurrentHintId(), 89);
    EXPECT_TRUE(Effect()->GetFlyEmitter()->IsPathRunning());
    EXPECT_FLOAT_EQ(Effect()->GetTarget().x, 181.65f);
    EXPECT_FLOAT_EQ(Effect()->GetTarget().y, 344.0f);
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_button->GetState() == HintPanelBtn::kCharging; }, 150,
                                    "the skull charges again"))
        << m_player->LastError();
    EXPECT_EQ(Tide::GetProfileInt(L"HINT_PANEL_BTN_STATE", -1), HintPanelBtn::kCharging);
}

TEST_F(HintButtonTest, WithTheLocationDoneTheSparklesFlyToTheExitAndTheChargeIsKept) {
    // Every action of the game is done but the first one of the dam that needs no item.
    const int target = FirstFreeDamAction();
    ASSERT_NE(target, -1);
    Enter([target] { AllDoneBut({target}); });

    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    EXPECT_EQ(Hints().GetCurrentHintId(), target);
    // The arrow of the way to the dam.
    EXPECT_TRUE(Effect()->GetFlyEmitter()->IsStarted());
    EXPECT_FLOAT_EQ(Effect()->GetTarget().x, 604.24f);
    EXPECT_FLOAT_EQ(Effect()->GetTarget().y, 355.0f);
    ASSERT_TRUE(m_player->WaitTicks(150));
    EXPECT_EQ(m_button->GetState(), HintPanelBtn::kReady);
    EXPECT_FLOAT_EQ(m_button->GetFill(), 360.0f);

    // With the dam's action done too nothing is left: the message line says so, the charge stays.
    Hints().SetDone(target);
    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    EXPECT_EQ(Hints().GetCurrentHintId(), -1);
    EXPECT_EQ(MessageKey(), L"TT_HINT_KEY_SCENE_NONE");
    ASSERT_TRUE(m_player->WaitTicks(20));
    EXPECT_EQ(m_button->GetState(), HintPanelBtn::kReady);
}

TEST_F(HintButtonTest, WithAnItemOnTheCursorTheButtonGivesNothingAndSpendsNothing) {
    Enter();
    ASSERT_TRUE(m_player->MoveTo("panel")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsOpen(); }, 80, "the panel opens"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->Click("cell:CH1-LADDER")) << m_player->LastError();
    ASSERT_EQ(m_panel->GetHandItem(), L"CH1-LADDER");

    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    EXPECT_EQ(Hints().GetCurrentHintId(), -1);
    EXPECT_FALSE(Effect()->GetFlyEmitter()->IsStarted());
    ASSERT_TRUE(m_player->WaitTicks(20));
    EXPECT_EQ(m_button->GetState(), HintPanelBtn::kReady);
    EXPECT_FLOAT_EQ(m_button->GetFill(), 360.0f);
}

TEST_F(HintButtonTest, TheMapMarksTheLocationsWhereAHintWaits) {
    const int target = FirstFreeDamAction();
    ASSERT_NE(target, -1);
    Enter([target] {
        AllDoneBut({89, target});
        Tide::SetProfileInt(L"IS_MAP_BTN_INIT", 1);
    });
    EXPECT_EQ(Tide::MapHintSource::Get(), static_cast<Tide::MapHintSource*>(&Hints()));
    OpenTheMapByTheCompass();
    Tide::MapScene* map = OpenMap();
    // The ladder held puts up the ladder here; the dam waits behind an open passage.
    EXPECT_TRUE(map->IsHintLocation("CH1-HouseShip"));
    EXPECT_TRUE(map->IsHintLocation("CH1-Dam"));
    EXPECT_FALSE(map->IsHintLocation("CH1-Shore"));
    EXPECT_FALSE(map->IsHintLocation("CH1-SmallIsland"));
}

TEST_F(HintButtonTest, InACloseUpOnlyItsOwnPointsAreHintsAndNothingLeadsOutOfIt) {
    // Left to do: the ladder (no point in the box) and the battery in the box, which waits for it.
    Enter([] { AllDoneBut({89, 99}); });
    // The box's close-up stands open (the sample house ship has no close-up of its own to click).
    m_scene->SetCurrentCloseUpName("CH1-HouseShip-CU-box");
    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    EXPECT_EQ(Hints().GetCurrentHintId(), -1);
    EXPECT_EQ(MessageKey(), L"TT_HINT_CLOSE_UP_NONE");
    EXPECT_FALSE(Effect()->GetFlyEmitter()->IsStarted());
    ASSERT_TRUE(m_player->WaitTicks(20));
    EXPECT_EQ(m_button->GetState(), HintPanelBtn::kReady);

    // With the ladder up, the battery in the box is the hint, at its place in the close-up.
    Hints().SetDone(89);
    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    EXPECT_EQ(Hints().GetCurrentHintId(), 99);
    EXPECT_FLOAT_EQ(Effect()->GetTarget().x, 305.88f);
    EXPECT_FLOAT_EQ(Effect()->GetTarget().y, 320.0f);
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_button->GetState() == HintPanelBtn::kCharging; }, 150,
                                    "the skull charges again"))
        << m_player->LastError();
}

// The map opened in a hidden-object scene judges the hints by the inventory as it is saved: as the
// next location's panel will load it, which takes no items from a saved count out of its range.
TEST_F(HintButtonTest, TheMapOfAHiddenObjectSceneReadsTheSavedInventoryAsThePanelDoes) {
    const int target = FirstFreeDamAction();
    ASSERT_NE(target, -1);
    struct Case {
        const char* what;
        int count;
        bool ladderCounts;
    };
    const Case cases[] = {{"one item saved", 1, true},
                          {"a count out of range: the inventory starts empty", 5000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_player.reset();
        m_game.reset();
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "hint-map-search", m_home.path());
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        AllDoneBut({89, target});
        Tide::SetProfileInt(L"IS_MAP_BTN_INIT", 1);
        Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", c.count);
        Tide::SetProfileString(L"INVENTORY_POS_0", L"CH1-LADDER");
        Tide::SetProfileInt(L"INVENTORY_ITEM_COUNTQQ_CH1-LADDER", 1);
        // The search is entered from the house ship.
        Tide::SetProfileString(L"CURRENT_KEY_SCENE_LOCATION_NAME", kLocation);
        Tide::SetProfileString(Tide::kCurrentSceneKey, L"CH1-FishermanRoomHO");
        m_game->app().EnterCurrentScene(nullptr);
        auto* search = dynamic_cast<Tide::HoGameScene*>(m_game->WaitForScene(nullptr));
        ASSERT_NE(search, nullptr);
        m_player = std::make_unique<ScriptedPlayer>(m_game->app(), *search,
                                                    [search](const std::string& name) -> Tide::BaseGameObj* {
                                                        if (name == "compass")
                                                            return search->GetHud().mapButton;
                                                        return nullptr;
                                                    });
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
        ASSERT_TRUE(m_game->WaitForScreenFades());
        ASSERT_TRUE(m_player->Click("compass")) << m_player->LastError();
        Tide::MapScene* map = nullptr;
        ASSERT_TRUE(m_player->WaitUntil(
            [&] {
                for (Tide::BaseGameObj* obj : search->GetGuiLevelObjects(Tide::MapScene::kGuiLevel))
                    if (auto* open = dynamic_cast<Tide::MapScene*>(obj);
                        open != nullptr && !open->IsRemoved())
                        map = open;
                return map != nullptr;
            },
            20, "the map opens"))
            << m_player->LastError();
        // The ladder puts up the ladder in the house ship only when the inventory holds it.
        EXPECT_EQ(map->IsHintLocation("CH1-HouseShip"), c.ladderCounts);
        EXPECT_TRUE(map->IsHintLocation("CH1-Dam"));
    }
}

TEST_F(HintButtonTest, ARowNotYetLaidOutInItsSceneIsNeverPointedAtNorSpendsTheCharge) {
    // Every row of the data has its point now, so the bonus Vasco room's rows are taken out of the
    // layout in the running service, as the database does with a row that has no point yet.
    Enter([] {}, L"CE-VascoRoom");
    int taken = 0;
    for (const Tide::HintRecord& row : Tide::AllHintRecords()) {
        if (std::wstring(row.scene) == L"CE-VascoRoom") {
            ASSERT_NE(Hints().Find(row.id), nullptr) << row.id;
            Hints().Find(row.id)->SetNotLaidOut();
            ++taken;
        }
    }
    ASSERT_GT(taken, 0);

    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    // No action of the room is offered, so the sparkles never fly to the top-left corner ...
    const int offered = Hints().GetCurrentHintId();
    if (offered != -1) {
        ASSERT_NE(Hints().Find(offered), nullptr);
        EXPECT_NE(Hints().Find(offered)->GetSceneName(), L"CE-VascoRoom") << offered;
        EXPECT_TRUE(Hints().Find(offered)->IsLaidOut()) << offered;
    }
    if (Effect()->GetFlyEmitter()->IsStarted()) {
        EXPECT_FALSE(Effect()->GetTarget().x == 0.0f && Effect()->GetTarget().y == 0.0f);
    }
    // ... and the charge stays.
    ASSERT_TRUE(m_player->WaitTicks(150));
    EXPECT_EQ(m_button->GetState(), HintPanelBtn::kReady);
    EXPECT_EQ(Tide::GetProfileInt(L"HINT_PANEL_BTN_STATE", -1), HintPanelBtn::kReady);
}

TEST_F(HintButtonTest, TheMapMarksAHintAtALocationWhoseMapNameIsNotItsSceneId) {
    // In the aquapolis centre, with the passage to the antagonist's room open: reading the paper
    // there ("CH3-Velkor-Room" to the hints, "CH3-Velkor-room" on the map) is the only thing left.
    Enter(
        [] {
            AllDoneBut({491});
            Tide::SetProfileInt(L"IS_MAP_BTN_INIT", 1);
            Tide::SetInteractiveModeEnabled(true);
            Tide::SetMapState("CH3-Velkor-room", Tide::kMapOpen);
            Tide::SetMapState("CH3-Ancestors-hall", Tide::kMapOpen);
            Tide::HintGraph::Open(L"CH3-AquapolisCenter", L"CH3-Velkor-Room");
        },
        L"CH3-AquapolisCenter");
    OpenTheMapByTheCompass();
    Tide::MapScene* map = OpenMap();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->IsHintLocation("CH3-Velkor-room"));
    EXPECT_FALSE(map->IsHintLocation("CH3-Ancestors-hall"));
    Tide::MapScene::LocationBtn* room = map->FindLocationButton("CH3-Velkor-room");
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->GetMarker()->GetImageId(), L"IMAGE_Velkor-MAP_yellow-cog_f");
    Tide::MapScene::LocationBtn* hall = map->FindLocationButton("CH3-Ancestors-hall");
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->GetMarker()->GetImageId(), L"IMAGE_Velkor-MAP_blue-cog_f");
}
