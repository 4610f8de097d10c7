// The sample workshop played as a player plays it: the game started on the sample tree, the
// workshop entered as the stored scene, and every click a real mouse event through the game's
// window. The key taken from the bench opens the locked box; another item goes back to its cell;
// the box remembers that it was opened.
#include "content/sample/SampleWorkshop.h"

#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "framework/Text.h"
#include "framework/TextML.h"
#include "hud/HoMsg.h"
#include "hud/InventoryPanel.h"
#include "hud/InventoryPanelCongratulationWindow.h"
#include "hud/InventoryPanelItemInInventory.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/SceneManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/KeySceneLookup.h"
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
using Tide::SampleWorkshop;

namespace {

class SampleWorkshopTest : public testsupport::SampleTreeTest {
protected:
    // The sample tree is written once for the suite.
    void SetUp() override { ASSERT_TRUE(TreeWritten()); }
    void TearDown() override {
        m_player.reset();
        m_game.reset();
    }

    // Starts the game with `items` in the inventory and the box opened or not, and enters the
    // workshop as the stored scene.
    void Enter(const std::vector<std::wstring>& items, bool opened) {
        // A player home of the test's own: nothing an earlier test saved is found.
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "sample-workshop", m_home.path());
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        Tide::SetProfileInt(L"INVENTORY_ITEMS_COUNT", int(items.size()));
        for (size_t i = 0; i < items.size(); ++i)
            Tide::SetProfileString(L"INVENTORY_POS_" + std::to_wstring(i), items[i]);
        Tide::SetProfileBool(SampleWorkshop::kOpenedKey, opened);
        Tide::SetProfileString(Tide::kCurrentSceneKey, L"SAMPLE-Workshop");
        m_game->app().EnterCurrentScene(nullptr);
        m_scene = dynamic_cast<SampleWorkshop*>(m_game->WaitForScene(nullptr));
        ASSERT_NE(m_scene, nullptr) << "the workshop's own class plays it";
        m_panel = dynamic_cast<Tide::InventoryPanel*>(m_scene->GetInventoryPanel());
        ASSERT_NE(m_panel, nullptr);
        m_player = std::make_unique<ScriptedPlayer>(m_game->app(), *m_scene, [this](const std::string& name) {
            return testsupport::findInKeyScene(*m_scene, *m_panel, name);
        });
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
        ASSERT_TRUE(m_game->WaitForScreenFades());
    }

    // Opens the panel by moving to its strip and takes the item in hand.
    void Hold(const std::wstring& id) {
        ASSERT_TRUE(m_player->MoveTo("panel")) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsOpen(); }, 80, "the panel opens"))
            << m_player->LastError();
        ASSERT_TRUE(m_player->Click("cell:" + std::string(id.begin(), id.end()))) << m_player->LastError();
        ASSERT_EQ(m_panel->GetHandItem(), id);
    }
    // Fully shown and clickable, or faded out and deaf, once the fades have run.
    bool Shown(const char* name) {
        Tide::BaseGameObj* obj = m_scene->FindObject(name);
        return obj != nullptr && obj->GetColor().a == 255 && obj->IsMouseEnabled();
    }
    bool Gone(const char* name) {
        Tide::BaseGameObj* obj = m_scene->FindObject(name);
        return obj != nullptr && obj->GetColor().a == 0 && !obj->IsMouseEnabled();
    }
    std::wstring MessageKey() {
        Tide::HoMsg* line = Tide::HoMsg::GetCurrent();
        return line != nullptr && line->GetText() != nullptr ? line->GetText()->GetTextId() : L"";
    }

    testsupport::LogCapture m_log;
    TempDir m_home;
    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;
    SampleWorkshop* m_scene = nullptr;
    Tide::InventoryPanel* m_panel = nullptr;
};

} // namespace

TEST_F(SampleWorkshopTest, TheKeyTakenFromTheBenchOpensTheBoxForGood) {
    ASSERT_NO_FATAL_FAILURE(Enter({}, false));
    EXPECT_TRUE(Shown("lock"));
    EXPECT_TRUE(Gone("box_open"));

    // The key goes through the item window into the panel.
    ASSERT_TRUE(m_player->Click("inv_T-KEY_o")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_panel->GetWindow() != nullptr && m_panel->GetWindow()->IsReady(); }, 100,
        "the item window takes clicks"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->Click("window")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_panel->GetWindow() == nullptr && m_panel->IsIdle() && m_panel->HasItem(L"T-KEY"); },
        300, "the key lands in the panel"))
        << m_player->LastError();

    // Used on the lock it is spent, and the box opens; it held the map, so the compass unlocks.
    EXPECT_EQ(Tide::GetProfileInt(L"IS_MAP_BTN_INIT", 0), 0);
    ASSERT_NO_FATAL_FAILURE(Hold(L"T-KEY"));
    ASSERT_TRUE(m_player->Click("CATCHER_LOCK")) << m_player->LastError();
    EXPECT_EQ(m_panel->GetHandItem(), L"NOTHING");
    EXPECT_TRUE(SampleWorkshop::IsBoxOpened());
    EXPECT_EQ(Tide::GetProfileInt(L"IS_MAP_BTN_INIT", 0), 1);
    EXPECT_EQ(MessageKey(), SampleWorkshop::kOpenedText);
    ASSERT_TRUE(m_player->WaitUntil([&] { return Gone("lock") && Shown("box_open"); }, 60, "the box opens"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsIdle() && !m_panel->HasItem(L"T-KEY"); }, 200,
                                    "the key leaves the panel"))
        << m_player->LastError();
    EXPECT_EQ(Tide::GetProfileInt(L"INVENTORY_ITEMS_COUNT", -1), 0);
}

// The label over the strip names the item under the pointer in words, and goes when the item is
// taken into the hand with the pointer resting where it was.
TEST_F(SampleWorkshopTest, TheStripsLabelNamesTheItemUnderThePointerAndGoesWhenItIsTaken) {
    ASSERT_NO_FATAL_FAILURE(Enter({L"T-GEAR", L"T-KEY"}, false));
    ASSERT_TRUE(m_player->MoveTo("panel")) << m_player->LastError();
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_panel->IsOpen() && m_panel->IsIdle(); }, 80, "the panel opens"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->MoveTo("cell:T-KEY")) << m_player->LastError();
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_panel->GetHintLabel()->IsVisible(); }, 20, "the label shows"))
        << m_player->LastError();
    EXPECT_EQ(m_panel->GetHintLabel()->GetText(), L"A small brass key");

    ASSERT_TRUE(m_player->Click("cell:T-KEY")) << m_player->LastError();
    ASSERT_EQ(m_panel->GetHandItem(), L"T-KEY");
    ASSERT_TRUE(m_player->WaitTicks(30));
    EXPECT_FALSE(m_panel->IsHintShown()) << "the label still names the key taken into the hand";
    EXPECT_FALSE(m_panel->GetHintLabel()->IsVisible());
}

TEST_F(SampleWorkshopTest, TheShelfCloseUpHasAGearToTakeAndAJarToLookAt) {
    ASSERT_NO_FATAL_FAILURE(Enter({}, false));
    ASSERT_TRUE(m_player->Click("CATCHER_CLOSEUP_SHELF")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_scene->GetCurrentCloseUpName() == "shelf"; }, 60,
                                    "the shelf opens"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(30)); // the backdrop darkens

    ASSERT_TRUE(m_player->Click("shelf:CATCHER_JAR")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), SampleWorkshop::kJarText);

    ASSERT_TRUE(m_player->Click("shelf:inv_T-GEAR_o")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil(
        [&] { return m_panel->GetWindow() != nullptr && m_panel->GetWindow()->IsReady(); }, 100,
        "the item window takes clicks"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->Click("window")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->IsIdle() && m_panel->HasItem(L"T-GEAR"); }, 300,
                                    "the gear lands in the panel"))
        << m_player->LastError();
    EXPECT_FALSE(SampleWorkshop::IsBoxOpened());
}

// A click on the lock, with the box opened before or not and an item in hand or none: what the
// message line says, whether the box is open afterwards, and where the item ends.
struct LockCase {
    const char* name;
    bool openedBefore;
    const wchar_t* held; // nullptr: an empty hand
    const wchar_t* text;
    bool openedAfter;
};

void PrintTo(const LockCase& c, std::ostream* os) {
    *os << c.name;
}

class SampleWorkshopLock : public SampleWorkshopTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(SampleWorkshopLock, AClickOnTheLockSaysWhatItDoes) {
    const LockCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Enter({L"T-GEAR", L"T-KEY"}, c.openedBefore));
    // The box shows as the profile has it from the first frame.
    EXPECT_EQ(Shown("box_open"), c.openedBefore);
    EXPECT_EQ(Gone("lock"), c.openedBefore);
    if (c.held != nullptr) {
        ASSERT_NO_FATAL_FAILURE(Hold(c.held));
    }

    ASSERT_TRUE(m_player->Click("CATCHER_LOCK")) << m_player->LastError();
    EXPECT_EQ(MessageKey(), c.text);
    EXPECT_EQ(SampleWorkshop::IsBoxOpened(), c.openedAfter);
    // An item the lock does not take flies back into its cell; nothing leaves the panel.
    ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->GetHandItem() == L"NOTHING" && m_panel->IsIdle(); },
                                    200, "the hand is empty again"))
        << m_player->LastError();
    EXPECT_TRUE(m_panel->HasItem(L"T-GEAR"));
    EXPECT_TRUE(m_panel->HasItem(L"T-KEY"));
    if (c.held != nullptr) {
        ASSERT_TRUE(m_player->WaitUntil([&] { return m_panel->GetCell(c.held)->GetColor().a == 255; }, 150,
                                        "the item is back in its cell"))
            << m_player->LastError();
    }
    EXPECT_EQ(Shown("box_open"), c.openedAfter);
    EXPECT_EQ(Shown("lock"), !c.openedAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, SampleWorkshopLock,
    ::testing::Values(LockCase{"EmptyHand", false, nullptr, SampleWorkshop::kLockedText, false},
                      LockCase{"WrongItem", false, L"T-GEAR", SampleWorkshop::kWrongItemText, false},
                      LockCase{"EmptyHandOnTheOpenBox", true, nullptr, SampleWorkshop::kAlreadyOpenText,
                               true},
                      LockCase{"KeyOnTheOpenBox", true, L"T-KEY", SampleWorkshop::kWrongItemText, true}),
    [](const auto& info) { return std::string(info.param.name); });
