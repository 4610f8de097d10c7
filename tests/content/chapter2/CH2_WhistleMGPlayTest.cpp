// The whistle carving in the started game on the sample tree, played with real mouse events: the
// sphere, the staff and the chisel taken up in the hub of chapter 2's games, whose sign leads to the
// locked board; it answers an empty hand and a chisel offered before the door is open, the sphere opens
// the door, the staff and the chisel go in and the game starts; a tool taken up and clicked onto the
// wood carves its step, a wrong one breaks the piece and the work starts again from the blank; the
// five tools in their order finish the whistle, which an empty hand takes, and the player is back on
// the shore; a second visit leaves at once. Then the early click, the reset button and the skull, and
// every saved stage entered again, damaged ones among them, and each stage worked with its own tool
// and with another. One game for the suite.
#include "content/chapter2/CH2_WhistleMG.h"

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "content/chapter2/CH2_WhistleMGApplyObj.h"
#include "framework/TextML.h"
#include "hints/HintSystem.h"
#include "hud/AchievementThresholds.h"
#include "hud/AchievementsCongratulation.h"
#include "hud/HintPanelBtn.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "scenes/DreamInteractiveObjExt.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MiniGameSceneBaseButton.h"
#include "scenes/MotionCatcher.h"
#include "scenes/SceneManager.h"
#include "scenes/VertexAnimObj.h"
#include "tests/support/AchievementPopUp.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PanelStrip.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/SuiteGame.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Tide::CH2_WhistleMG;

namespace {

const std::wstring kWhistlePrefix = L"CH2-WhistleMG_";
constexpr const wchar_t* kStone = L"CH1-STONE";

class WhistlePlay : public testsupport::SuiteGame<WhistlePlay> {
protected:
    friend class testsupport::SuiteGame<WhistlePlay>;
    static constexpr const char* kGameTag = "whistle";
    // The game starts on the second shore, the whistle's location.
    static void OnGameStarted() {
        Tide::SetProfileString(Tide::kCurrentSceneKey, L"CH2-Shore2");
        s_game->app().EnterCurrentScene(nullptr);
        s_game->WaitForScene(nullptr);
    }
    void TearDown() override { m_player.reset(); }

    static void Forget() {
        Tide::SetProfileInt(kWhistlePrefix + L"GAME_STATE", 2);
        Tide::SetProfileInt(kWhistlePrefix + L"woodState", 0);
        Tide::SetProfileBool(kWhistlePrefix + L"IsOpenDoor", false);
        Tide::SetProfileBool(kWhistlePrefix + L"Is_Skip_This_MG___ACHIEVE", false);
        for (int i = 0; i < CH2_WhistleMG::kToolCount; ++i)
            Tide::SetProfileBool(kWhistlePrefix + CH2_WhistleMG::ToolAddedKey(i), false);
    }
    static void SetItems(const std::vector<std::wstring>& items) {
        for (size_t i = 0; i < items.size(); ++i)
            Tide::SetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), items[i]);
        Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", int(items.size()));
    }
    static std::string SceneName() {
        auto* scene = dynamic_cast<Tide::XmlScene*>(s_game->CurrentScene());
        return scene != nullptr ? scene->GetSceneName() : std::string();
    }

    // Goes to the shore, forgets the whistle's saved values unless `keep`, lets `prepare` write some
    // and enters the whistle from the shore.
    void Enter(const std::function<void()>& prepare = {}, bool keep = false) {
        m_player.reset();
        m_scene = nullptr;
        if (s_game->CurrentScene() == nullptr || SceneName() != CH2_WhistleMG::kBackSceneId) {
            const Tide::QuenScene* before = s_game->CurrentScene();
            Tide::ChangeScene(CH2_WhistleMG::kBackSceneId, 0.0f);
            ASSERT_NE(s_game->WaitForScene(before), nullptr);
        }
        ASSERT_TRUE(s_game->WaitForScreenFades());
        if (!keep) Forget();
        if (prepare) prepare();
        const Tide::QuenScene* shore = s_game->CurrentScene();
        Tide::ChangeScene(CH2_WhistleMG::kSceneId, 0.0f);
        ASSERT_NE(s_game->WaitForScene(shore), nullptr);
        ASSERT_NO_FATAL_FAILURE(Attach());
    }
    // Walks to the hub of chapter 2's games with only a stone in the inventory, takes up the sphere,
    // the staff and the chisel lying there and follows the sign to the whistle.
    void EnterFromTheHub() {
        m_player.reset();
        m_scene = nullptr;
        const Tide::QuenScene* before = s_game->CurrentScene();
        Tide::ChangeScene("SAMPLE-Chapter2Games", 0.0f);
        auto* hub = dynamic_cast<Tide::KeySceneBase*>(s_game->WaitForScene(before));
        ASSERT_NE(hub, nullptr);
        ASSERT_TRUE(s_game->WaitForScreenFades());
        Forget();
        auto* hubPanel = dynamic_cast<Tide::InventoryPanel*>(hub->GetInventoryPanel());
        ASSERT_NE(hubPanel, nullptr);
        {
            testsupport::ScriptedPlayer walker(s_game->app(), *hub, [&](const std::string& name) {
                return testsupport::findInKeyScene(*hub, *hubPanel, name);
            });
            ASSERT_TRUE(walker.WaitForEntry()) << walker.LastError();
            for (const wchar_t* item :
                 {CH2_WhistleMG::kSphere, CH2_WhistleMG::kStaff, CH2_WhistleMG::kChisel}) {
                const std::string pickup = "inv_" + testsupport::narrow(item) + "_o";
                ASSERT_TRUE(walker.Click(pickup)) << walker.LastError();
                // Each goes through the item window into the panel.
                ASSERT_TRUE(walker.WaitUntil(
                    [&] { return hubPanel->GetWindow() != nullptr && hubPanel->GetWindow()->IsReady(); }, 100,
                    "the item window takes clicks"))
                    << walker.LastError();
                ASSERT_TRUE(walker.Click("window")) << walker.LastError();
                ASSERT_TRUE(walker.WaitUntil(
                    [&] {
                        return hubPanel->GetWindow() == nullptr && hubPanel->IsIdle() &&
                               hubPanel->HasItem(item);
                    },
                    300, pickup + " lands in the panel"))
                    << walker.LastError();
            }
            ASSERT_TRUE(walker.Click("to_CH2-WhistleMG")) << walker.LastError();
        }
        ASSERT_NE(s_game->WaitForScene(hub), nullptr);
        ASSERT_NO_FATAL_FAILURE(Attach());
    }
    // Takes the whistle scene just entered over.
    void Attach() {
        m_scene = dynamic_cast<CH2_WhistleMG*>(s_game->CurrentScene());
        ASSERT_NE(m_scene, nullptr) << "the whistle is played by its own class";
        m_panel = dynamic_cast<Tide::InventoryPanel*>(m_scene->GetInventoryPanel());
        ASSERT_NE(m_panel, nullptr);
        m_player = std::make_unique<testsupport::ScriptedPlayer>(
            s_game->app(), *m_scene, [this](const std::string& name) { return Find(name); });
        if (m_scene->GetGameState() == CH2_WhistleMG::kSolved) return; // it leaves at once
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
        ASSERT_TRUE(s_game->WaitForScreenFades());
        ASSERT_NO_FATAL_FAILURE(testsupport::CloseAchievementPopUps(*m_player, *m_scene));
    }
    Tide::BaseGameObj* Find(const std::string& name) {
        if (name == "apply") return m_scene->GetApplyObj();
        if (name == "reset") return m_scene->GetResetButton();
        if (name == "skull")
            return m_scene->GetPuzzleHintButton() != nullptr
                       ? m_scene->GetPuzzleHintButton()->GetButtonObject()
                       : nullptr;
        if (name.rfind("tool:", 0) == 0) {
            const size_t i = size_t(std::stoi(name.substr(5)));
            return i < m_scene->GetTools().size() ? m_scene->GetTools()[i] : nullptr;
        }
        return testsupport::findInKeyScene(*m_scene, *m_panel, name);
    }
    void WaitInputBack(const std::string& what) {
        ASSERT_TRUE(m_player->WaitUntil(
            [&] {
                return m_scene->GetGuiLevel() == 0 && !m_scene->HasDelayedGuiLevel() &&
                       m_scene->GetEvents().empty();
            },
            400, what))
            << m_player->LastError();
    }
    void WaitHandBack() {
        ASSERT_TRUE(
            m_player->WaitUntil([&] { return m_panel->GetHandItem() == L"NOTHING" && m_panel->IsIdle(); },
                                300, "the item is back in the panel"))
            << m_player->LastError();
    }
    // Takes `item` from the panel and clicks the locked board with it.
    void Offer(const std::wstring& item) {
        ASSERT_NO_FATAL_FAILURE(testsupport::HoldFromPanel(*m_player, *m_panel, item));
        ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    }
    // Takes tool `index` up and clicks it onto the wood; waits until the work is over and the tool
    // is home again.
    void UseTool(int index) {
        ASSERT_NO_FATAL_FAILURE(WaitInputBack("the board takes clicks"));
        ASSERT_TRUE(m_player->Click("tool:" + std::to_string(index))) << m_player->LastError();
        ASSERT_EQ(m_scene->GetTools()[size_t(index)]->GetState(), Tide::DreamInteractiveObj::kHeld);
        ASSERT_TRUE(m_player->Click(CH2_WhistleMG::kWoodCatcher)) << m_player->LastError();
        EXPECT_EQ(m_scene->GetCurrentTool(), index);
        ASSERT_NO_FATAL_FAILURE(WaitInputBack("the tool's work"));
        ASSERT_TRUE(m_player->WaitUntil(
            [&] {
                return m_scene->GetTools()[size_t(index)]->GetState() == Tide::DreamInteractiveObj::kIdle;
            },
            300, "the tool is home"))
            << m_player->LastError();
    }
    static std::wstring MessageKey() {
        Tide::HoMsg* line = Tide::HoMsg::GetCurrent();
        return line != nullptr && line->GetText() != nullptr ? line->GetText()->GetTextId() : L"";
    }
    int Alpha(const std::string& name) {
        Tide::BaseGameObj* obj = m_scene->FindObject(name);
        return obj != nullptr ? obj->GetColor().a : -1;
    }
    // Waits until every fade of the named objects has ended.
    void WaitAlpha(const std::string& name, int alpha) {
        ASSERT_TRUE(m_player->WaitUntil([&] { return Alpha(name) == alpha; }, 200, name + " fades"))
            << m_player->LastError();
    }
    static std::string Piece(bool action, int tool, int step) {
        char name[64];
        std::snprintf(name, sizeof name, "CH2-WhistleMG_wood_%s_%d_%02d", action ? "action" : "trash", tool,
                      step);
        return name;
    }
    // The wood as it shows: per tool 1 .. 5, "A" when its first piece shows, "T" when its first chips
    // show, "." for neither, "AT" for both; then "W" when the whistle in the work shows.
    std::string Wood() {
        std::string out;
        for (int tool = 1; tool <= 5; ++tool) {
            const bool a = Alpha(Piece(true, tool, 1)) == 255, t = Alpha(Piece(false, tool, 1)) == 255;
            out += a && t ? "AT" : a ? "A" : t ? "T" : ".";
            out += ' ';
        }
        out += Alpha(CH2_WhistleMG::kWhistleInWork) == 255 ? "W" : "-";
        return out;
    }
    void WaitWood(const std::string& expected) {
        ASSERT_TRUE(
            m_player->WaitUntil([&] { return Wood() == expected; }, 200, "the wood shows " + expected))
            << m_player->LastError() << " shows " << Wood();
    }
    static int Saved(const wchar_t* key, int fallback = -1) {
        return Tide::GetProfileInt(kWhistlePrefix + key, fallback);
    }
    static bool SavedFlag(const std::wstring& key) {
        return Tide::GetProfileBool(kWhistlePrefix + key, false);
    }
    bool Done(int id) { return s_game->app().GetHintSystem()->IsDone(id); }

    CH2_WhistleMG* m_scene = nullptr;
    Tide::InventoryPanel* m_panel = nullptr;
    std::unique_ptr<testsupport::ScriptedPlayer> m_player;
};

TEST_F(WhistlePlay, UnlockedFromTheInventoryCarvedInOrderAndTaken) {
    SetItems({kStone});
    ASSERT_NO_FATAL_FAILURE(EnterFromTheHub());
    EXPECT_EQ(m_scene->GetGameState(), CH2_WhistleMG::kLocked);
    ASSERT_NE(m_scene->GetApplyObj(), nullptr);
    for (int i : {0, 1, 3, 4})
        EXPECT_TRUE(SavedFlag(CH2_WhistleMG::ToolAddedKey(i))) << i;
    EXPECT_FALSE(SavedFlag(CH2_WhistleMG::ToolAddedKey(2))) << "the chisel is missing";
    EXPECT_EQ(m_scene->GetTools()[2]->GetColor().a, 0);
    EXPECT_EQ(m_scene->GetTools()[0]->GetColor().a, 255);
    EXPECT_EQ(Wood(), ". . . . . -") << "no blank yet";
    EXPECT_EQ(Alpha(CH2_WhistleMG::kDoorClosed), 255);

    // An empty hand, a stone, and the chisel while the door is shut only talk; the items go back.
    ASSERT_TRUE(m_player->Click("apply")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), L"bb_there_is_an_item_missing_here");
    ASSERT_NO_FATAL_FAILURE(Offer(kStone));
    EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
    ASSERT_NO_FATAL_FAILURE(WaitHandBack());
    ASSERT_NO_FATAL_FAILURE(Offer(CH2_WhistleMG::kChisel));
    EXPECT_EQ(MessageKey(), L"bb_you_must_try_something_else");
    ASSERT_NO_FATAL_FAILURE(WaitHandBack());
    EXPECT_TRUE(m_panel->HasItem(CH2_WhistleMG::kChisel));
    EXPECT_FALSE(Done(CH2_WhistleMG::kHintChisel));
    // A right click on the board does nothing at all.
    Tide::HoMsg* before = Tide::HoMsg::GetCurrent();
    ASSERT_TRUE(m_player->Click("apply", 2)) << m_player->LastError();
    EXPECT_EQ(Tide::HoMsg::GetCurrent(), before);

    // The sphere: the control panel runs and the door opens.
    ASSERT_NO_FATAL_FAILURE(Offer(CH2_WhistleMG::kSphere));
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_EQ(m_panel->GetHandItem(), CH2_WhistleMG::kSphere) << "held while the door opens";
    ASSERT_NO_FATAL_FAILURE(WaitInputBack("the door opens"));
    ASSERT_NO_FATAL_FAILURE(WaitHandBack());
    EXPECT_TRUE(SavedFlag(CH2_WhistleMG::kDoorKey));
    EXPECT_TRUE(Done(CH2_WhistleMG::kHintDoorOpen));
    EXPECT_FALSE(m_panel->HasItem(CH2_WhistleMG::kSphere));
    EXPECT_EQ(m_panel->GetHandItem(), L"NOTHING");
    ASSERT_NO_FATAL_FAILURE(WaitAlpha(CH2_WhistleMG::kDoorClosed, 0));
    ASSERT_NO_FATAL_FAILURE(WaitAlpha(CH2_WhistleMG::kDoorOpen, 0));
    EXPECT_EQ(Alpha(CH2_WhistleMG::kSpherePatch), 0);
    EXPECT_EQ(m_scene->GetGameState(), CH2_WhistleMG::kLocked);

    // The staff: the blank lies on the bench; the chisel is still missing.
    ASSERT_NO_FATAL_FAILURE(Offer(CH2_WhistleMG::kStaff));
    ASSERT_NO_FATAL_FAILURE(WaitHandBack());
    EXPECT_EQ(Saved(L"woodState"), 1);
    EXPECT_TRUE(Done(CH2_WhistleMG::kHintStaff));
    EXPECT_EQ(m_scene->GetGameState(), CH2_WhistleMG::kLocked);
    ASSERT_NE(m_scene->GetApplyObj(), nullptr);
    ASSERT_NO_FATAL_FAILURE(WaitWood("A A A . A W"));

    // The chisel, the last part: the game starts.
    ASSERT_NO_FATAL_FAILURE(Offer(CH2_WhistleMG::kChisel));
    EXPECT_TRUE(Done(CH2_WhistleMG::kHintChisel));
    EXPECT_EQ(m_scene->GetGameState(), CH2_WhistleMG::kPlaying);
    EXPECT_EQ(Saved(L"GAME_STATE"), 0);
    EXPECT_EQ(m_scene->GetApplyObj(), nullptr);
    ASSERT_NO_FATAL_FAILURE(WaitInputBack("the chisel is in"));
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetTools()[2]->GetColor().a == 255; }, 100,
                                    "the chisel shows"))
        << m_player->LastError();

    // Moves and the wood they leave: tool 1 carves; tool 3 out of turn breaks the piece, and the work
    // is back at the blank with the tools kept.
    ASSERT_NO_FATAL_FAILURE(UseTool(0));
    EXPECT_EQ(Saved(L"woodState"), 2);
    EXPECT_TRUE(m_scene->IsCorrect());
    for (int step = 1; step <= 9; ++step) {
        EXPECT_EQ(Alpha(Piece(true, 1, step)), 0) << step;
        EXPECT_EQ(Alpha(Piece(false, 1, step)), 255) << step;
    }
    EXPECT_EQ(Wood(), "T A A . A W");
    ASSERT_NO_FATAL_FAILURE(UseTool(2));
    EXPECT_FALSE(m_scene->IsCorrect());
    EXPECT_TRUE(m_scene->IsBroken());
    EXPECT_EQ(Saved(L"woodState"), 1);
    EXPECT_EQ(Alpha("Tool_vao_3"), 0) << "the wrong tool's work stops and goes";
    ASSERT_NO_FATAL_FAILURE(WaitWood("A A A . A W"));
    EXPECT_EQ(Alpha(CH2_WhistleMG::kWrongPicture), 0);
    EXPECT_EQ(m_scene->GetGameState(), CH2_WhistleMG::kPlaying);
    for (int i = 0; i < CH2_WhistleMG::kToolCount; ++i)
        EXPECT_TRUE(SavedFlag(CH2_WhistleMG::ToolAddedKey(i))) << i;

    // The five tools in their order.
    const char* const after[] = {"T A A . A W", "T T A . A W", "T T T . A W", "T T T AT A W", "T T T AT T W"};
    for (int tool = 0; tool < CH2_WhistleMG::kToolCount; ++tool) {
        ASSERT_EQ(m_scene->GetGameState(), CH2_WhistleMG::kPlaying) << "finished before tool " << tool + 1;
        ASSERT_NO_FATAL_FAILURE(UseTool(tool));
        EXPECT_EQ(Saved(L"woodState"), tool + 2);
        ASSERT_NO_FATAL_FAILURE(WaitWood(after[tool]));
    }
    EXPECT_EQ(m_scene->GetGameState(), CH2_WhistleMG::kHandedBack);
    EXPECT_EQ(Saved(L"GAME_STATE"), 4);
    EXPECT_TRUE(Done(CH2_WhistleMG::kHintFinished));
    for (Tide::DreamInteractiveObjExt* tool : m_scene->GetTools())
        EXPECT_FALSE(tool->IsMouseEnabled());
    EXPECT_EQ(m_scene->FindCatcher(CH2_WhistleMG::kWoodCatcher)->GetCursorKind(),
              Tide::MotionCatcher::kCursorTake);

    // The finished whistle with an empty hand: the item, the achievement step, and back to the shore.
    const int counted = Tide::AchievementThresholds::GetAchievementCounter(CH2_WhistleMG::kWhistleCounter);
    const Tide::QuenScene* bench = m_scene;
    ASSERT_TRUE(m_player->Click(CH2_WhistleMG::kWoodCatcher)) << m_player->LastError();
    EXPECT_EQ(Saved(L"GAME_STATE"), 1);
    EXPECT_EQ(Saved(L"woodState"), 7);
    EXPECT_TRUE(Done(CH2_WhistleMG::kHintTaken));
    EXPECT_EQ(Tide::AchievementThresholds::GetAchievementCounter(CH2_WhistleMG::kWhistleCounter),
              counted + 1);
    ASSERT_NE(s_game->WaitForScene(bench), nullptr);
    m_player.reset();
    EXPECT_EQ(SceneName(), CH2_WhistleMG::kBackSceneId);
    auto* shore = dynamic_cast<Tide::KeySceneBase*>(s_game->CurrentScene());
    ASSERT_NE(shore, nullptr);
    auto* shorePanel = dynamic_cast<Tide::InventoryPanel*>(shore->GetInventoryPanel());
    ASSERT_NE(shorePanel, nullptr);
    EXPECT_TRUE(shorePanel->HasItem(CH2_WhistleMG::kWhistle));

    // A second visit shows the empty bench and leaves again.
    ASSERT_NO_FATAL_FAILURE(Enter({}, true));
    EXPECT_EQ(m_scene->GetGameState(), CH2_WhistleMG::kSolved);
    EXPECT_EQ(m_scene->GetApplyObj(), nullptr);
    EXPECT_EQ(Wood(), "T T T T T -");
    EXPECT_EQ(Alpha(CH2_WhistleMG::kDoorClosed), 0);
    bench = m_scene;
    ASSERT_NE(s_game->WaitForScene(bench), nullptr) << "a taken whistle sends the player back";
    m_player.reset();
    EXPECT_EQ(SceneName(), CH2_WhistleMG::kBackSceneId);
}

TEST_F(WhistlePlay, AtEachSavedStageOnlyItsOwnToolCarvesAndAnyOtherBreaksThePiece) {
    // The stages 1 .. 5 want tools 1 .. 5 in turn, as the game's design orders them.
    const struct {
        int wood;
        int tool; // index 0 .. 4
        bool carves;
        int woodAfter;
    } cases[] = {
        {1, 4, false, 1}, {2, 0, false, 1}, {3, 1, false, 1}, {4, 4, false, 1}, {5, 3, false, 1},
        {1, 0, true, 2},  {3, 2, true, 4},  {4, 3, true, 5},  {5, 4, true, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "stage " << c.wood << ", tool " << c.tool + 1);
        ASSERT_NO_FATAL_FAILURE(Enter([&c] {
            SetItems({kStone});
            Tide::SetProfileInt(kWhistlePrefix + L"GAME_STATE", 0);
            Tide::SetProfileInt(kWhistlePrefix + L"woodState", c.wood);
            Tide::SetProfileBool(kWhistlePrefix + L"IsOpenDoor", true);
            Tide::SetProfileBool(kWhistlePrefix + CH2_WhistleMG::ToolAddedKey(2), true);
        }));
        ASSERT_EQ(m_scene->GetGameState(), CH2_WhistleMG::kPlaying);
        ASSERT_NO_FATAL_FAILURE(UseTool(c.tool));
        EXPECT_EQ(m_scene->IsCorrect(), c.carves);
        EXPECT_EQ(m_scene->IsBroken(), !c.carves);
        EXPECT_EQ(Saved(L"woodState"), c.woodAfter);
        EXPECT_EQ(m_scene->GetGameState(), c.woodAfter == 6 ? CH2_WhistleMG::kHandedBack : CH2_WhistleMG::kPlaying);
    }
}

TEST_F(WhistlePlay, AnEarlyClickTalksResetGoesBackToTheBlankAndTheSkullFinishesTheWhistle) {
    ASSERT_NO_FATAL_FAILURE(Enter([] {
        SetItems({kStone});
        Tide::SetProfileInt(kWhistlePrefix + L"GAME_STATE", 0);
        Tide::SetProfileInt(kWhistlePrefix + L"woodState", 3);
        Tide::SetProfileBool(kWhistlePrefix + L"IsOpenDoor", true);
        Tide::SetProfileBool(kWhistlePrefix + CH2_WhistleMG::ToolAddedKey(2), true);
        Tide::SetProfileFloat(kWhistlePrefix + L"HINT_PANEL_BTN_FILL", 360.0f);
    }));
    EXPECT_EQ(m_scene->GetGameState(), CH2_WhistleMG::kPlaying);
    EXPECT_EQ(Wood(), "T T A . A W");
    ASSERT_TRUE(m_player->Click(CH2_WhistleMG::kWoodCatcher)) << m_player->LastError();
    EXPECT_EQ(MessageKey(), CH2_WhistleMG::kNotReadyText);
    EXPECT_EQ(Saved(L"woodState"), 3);

    ASSERT_TRUE(m_player->Click("reset")) << m_player->LastError();
    EXPECT_EQ(Saved(L"woodState"), 1);
    ASSERT_NO_FATAL_FAILURE(WaitInputBack("the reset"));
    ASSERT_NO_FATAL_FAILURE(WaitWood("A A A . A W"));

    ASSERT_TRUE(m_player->WaitTicks(40));
    ASSERT_TRUE(m_player->Click("skull")) << m_player->LastError();
    EXPECT_EQ(m_scene->GetGameState(), CH2_WhistleMG::kHandedBack);
    EXPECT_EQ(Saved(L"GAME_STATE"), 4);
    EXPECT_EQ(Saved(L"woodState"), 6);
    EXPECT_TRUE(Done(CH2_WhistleMG::kHintFinished));
    EXPECT_TRUE(SavedFlag(L"Is_Skip_This_MG___ACHIEVE"));
    for (Tide::DreamInteractiveObjExt* tool : m_scene->GetTools())
        EXPECT_FALSE(tool->IsMouseEnabled());
    ASSERT_NO_FATAL_FAILURE(WaitInputBack("the skip"));
    ASSERT_NO_FATAL_FAILURE(WaitWood("T T T AT T W"));
    // The whistle still has to be taken.
    const Tide::QuenScene* bench = m_scene;
    ASSERT_TRUE(m_player->Click(CH2_WhistleMG::kWoodCatcher)) << m_player->LastError();
    EXPECT_EQ(Saved(L"GAME_STATE"), 1);
    ASSERT_NE(s_game->WaitForScene(bench), nullptr);
    m_player.reset();
    EXPECT_EQ(SceneName(), CH2_WhistleMG::kBackSceneId);
}

TEST_F(WhistlePlay, EverySavedStageComesBackAndDamagedOnesGiveALineAndAFreshStage) {
    const struct {
        int state;
        bool door;
        bool chisel;
        int wood;
        int woodAfter;
        const char* shows;
        bool lock;
        bool damaged;
    } cases[] = {
        {2, false, false, 0, 0, ". . . . . -", true, false},
        {2, true, false, 1, 1, "A A A . A W", true, false},
        {0, true, true, 1, 1, "A A A . A W", false, false},
        {0, true, true, 3, 3, "T T A . A W", false, false},
        {0, true, true, 5, 5, "T T T AT A W", false, false},
        {4, true, true, 6, 6, "T T T AT T W", false, false},
        {3, true, true, 6, 6, "T T T AT T W", false, false},
        // Damaged: a stage the game cannot be in.
        {0, true, true, 12, 1, "A A A . A W", false, true},
        {0, true, true, 0, 1, "A A A . A W", false, true},
        {4, true, true, 2, 6, "T T T AT T W", false, true},
        {2, true, false, 4, 1, "A A A . A W", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " wood " << c.wood);
        testsupport::LogCapture log;
        ASSERT_NO_FATAL_FAILURE(Enter([&c] {
            SetItems({kStone});
            Tide::SetProfileInt(kWhistlePrefix + L"GAME_STATE", c.state);
            Tide::SetProfileInt(kWhistlePrefix + L"woodState", c.wood);
            Tide::SetProfileBool(kWhistlePrefix + L"IsOpenDoor", c.door);
            Tide::SetProfileBool(kWhistlePrefix + CH2_WhistleMG::ToolAddedKey(2), c.chisel);
        }));
        EXPECT_EQ(Saved(L"woodState"), c.woodAfter);
        EXPECT_EQ(Wood(), c.shows);
        EXPECT_EQ(m_scene->GetApplyObj() != nullptr, c.lock);
        EXPECT_EQ(Alpha(CH2_WhistleMG::kDoorClosed), c.door ? 0 : 255);
        EXPECT_EQ(Alpha(CH2_WhistleMG::kSpherePatch), c.door ? 0 : 255);
        auto* panel = m_scene->FindObjectAs<Tide::VertexAnimObj>(CH2_WhistleMG::kControlPanel);
        ASSERT_NE(panel, nullptr);
        if (c.door)
            EXPECT_EQ(int(panel->GetFrame()), panel->GetFrameCount() - 1) << "the panel on its last frame";
        else
            EXPECT_EQ(panel->GetFrame(), 0.0f);
        EXPECT_EQ(m_scene->GetTools()[2]->GetColor().a, c.chisel ? 255 : 0);
        EXPECT_EQ(m_scene->GetTools()[0]->IsMouseEnabled(), c.state != 4 && c.state != 3);
        EXPECT_EQ(m_scene->GetGameState(), c.state == 3 ? 4 : c.state) << "a stored 3 comes back as 4";
        bool said = false;
        for (const std::string& line : log.lines())
            said = said || line.find("CH2_WhistleMG::InitScene : WARNING : the saved wood state") !=
                               std::string::npos;
        EXPECT_EQ(said, c.damaged);
    }
}

} // namespace
