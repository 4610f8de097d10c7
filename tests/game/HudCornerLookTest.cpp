// The HUD's corner and what lies near it, played on the sample tree with real mouse events and read
// back from the window, in the 4:3 window (1024 x 768) and the wide one (1360 x 768).
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/UserAccounts.h"
#include "hud/InventoryPanel.h"
#include "hud/Journal.h"
#include "hud/JournalBtn.h"
#include "hud/JournalSystem.h"
#include "hud/MapBtn.h"
#include "hud/MapScene.h"
#include "scenes/HoGameScene.h"
#include "scenes/KeySceneBase.h"
#include "scenes/MiniGameSceneBase.h"
#include "scenes/SceneLightMap.h"
#include "tests/support/FramePixels.h"
#include "tests/support/KeySceneLookup.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TextHelpers.h"
#include "tests/support/WindowFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;
using testsupport::WindowFrame;
using testsupport::WindowRect;

// Named, not anonymous: the test files of a program are compiled together.
namespace hud_corner_look {

class HudCornerLook : public testsupport::SampleTreeTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override { ASSERT_TRUE(TreeWritten()); }

    // The game started afresh in the test's window with a new player.
    void Start() {
        m_player.reset();
        m_game.reset();
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "hud-corner-look", "",
                                                      std::vector<std::string>{},
                                                      testsupport::GameWindowSize{GetParam(), 768});
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        ASSERT_TRUE(Tide::CreateUser(L"Ann"));
    }
    void TearDown() override {
        m_player.reset();
        m_game.reset();
    }

    // A playable scene entered from the profile, as a continued game enters it, with a scripted
    // player on it once its entry is over.
    void Enter(const char* id) {
        Tide::SetProfileString(Tide::kCurrentSceneKey, testsupport::wide(id));
        Tide::QuenScene* before = m_game->CurrentScene();
        m_player.reset();
        m_game->app().EnterCurrentScene(nullptr);
        m_scene = dynamic_cast<Tide::HoGameScene*>(m_game->WaitForScene(before));
        ASSERT_NE(m_scene, nullptr) << id << " is a playable scene";
        m_player = std::make_unique<ScriptedPlayer>(m_game->app(), *m_scene, [this](const std::string& name) {
            if (name == "compass") return m_scene->GetHud().mapButton;
            if (name == "journal") return m_scene->GetHud().journalButton;
            return static_cast<Tide::BaseGameObj*>(nullptr);
        });
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
        ASSERT_TRUE(m_game->WaitForScreenFades());
        m_player->MoveToWindow(4, 4);
        m_game->Frames(40);
    }

    // The chapter 2 shore continued from a save that has the map unlocked, the journal picked up and
    // an unread note in it; once its entry's words and fades are over and the HUD is at its place.
    void ContinueOnTheShore() {
        ASSERT_NO_FATAL_FAILURE(Start());
        Tide::SetProfileInt(L"IS_MAP_BTN_INIT", 1);
        Tide::SetProfileInt(L"IS_JOURNAL_INITIALIZED", 1);
        Tide::JournalSystem::SetNoteByAddIndex(0, kNote);
        Tide::SetProfileInt(L"JOURNAL_ADDED_NOTES_COUNT", 1);
        Tide::JournalSystem::SetNoteState(kNote, Tide::JournalSystem::kNew);
        ASSERT_NO_FATAL_FAILURE(Enter("CH2-Shore"));
        auto* compass = m_scene->GetHud().mapButton;
        ASSERT_NE(compass, nullptr);
        ASSERT_TRUE(m_player->WaitUntil(
            [&] {
                return m_scene->GetGuiLevel() == 0 && compass->GetX() == Tide::MapBtn::kX &&
                       compass->GetY() == Tide::MapBtn::kY && compass->GetColor().a == 255;
            },
            1500, "the HUD is at its place"))
            << m_player->LastError();
        m_game->Frames(60);
    }

    // The window pixel at a HUD point, or one a design pixel or two beside it (a scaled window has
    // design pixels no window pixel lands on).
    bool WindowPointAt(float x, float y, int& windowX, int& windowY) const {
        for (float d : {0.0f, 1.0f, -1.0f, 2.0f, -2.0f})
            for (float e : {0.0f, 1.0f, -1.0f, 2.0f, -2.0f})
                if (m_player->SceneToWindow(x + d, y + e, true, windowX, windowY)) return true;
        return false;
    }

    // Chapter 2's first page.
    static constexpr int kNote = 22;

    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;
    Tide::HoGameScene* m_scene = nullptr;
};

// The HUD's corner of a continued game with the map unlocked and an unread note: the compass
// stands over the journal's cover, and where it shows it takes the pointer: hovering its middle
// lights the compass and leaves the journal's cover as it is, a click there opens the map and not
// the journal; a click on the journal's word opens the journal.
TEST_P(HudCornerLook, TheCompassTakesThePointerWhereItShowsAndTheJournalTheRest) {
    struct Case {
        const char* what;
        float x, y;
        bool map;
    };
    const Case cases[] = {
        {"the compass's middle", Tide::MapBtn::kX, Tide::MapBtn::kY, true},
        {"the compass's lower part, over the cover", 190.0f, 695.0f, true},
        {"the journal's word", 254.0f, 684.0f, false},
        {"the cover's lower left, below the compass", 170.0f, 740.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(ContinueOnTheShore());
        auto* compass = dynamic_cast<Tide::MapBtn*>(m_scene->GetHud().mapButton);
        auto* journal = dynamic_cast<Tide::JournalBtn*>(m_scene->GetHud().journalButton);
        ASSERT_NE(compass, nullptr);
        ASSERT_NE(journal, nullptr);
        int x = 0, y = 0;
        ASSERT_TRUE(WindowPointAt(c.x, c.y, x, y));
        m_player->MoveToWindow(x, y);
        m_game->Frames(40);
        EXPECT_EQ(compass->IsHovered(), c.map) << "the compass lights under the pointer at " << x << ", " << y;
        EXPECT_EQ(compass->GetLight()->GetColor().a > 200, c.map) << "its light";
        EXPECT_EQ(journal->IsHovered(), !c.map) << "the journal lights under the pointer";
        EXPECT_EQ(journal->GetCover()->GetImageId() == L"IMAGE_journal-open_f", !c.map) << "the cover's look";

        m_player->ClickAtWindow(x, y);
        // The journal opens after its cover's short animation; the map at once.
        m_game->Frames(150);
        bool mapOpen = false, journalOpen = false;
        for (Tide::BaseGameObj* obj : m_scene->GetGuiLevelObjects(Tide::MapScene::kGuiLevel))
            mapOpen |= dynamic_cast<Tide::MapScene*>(obj) != nullptr && !obj->IsRemoved();
        for (Tide::BaseGameObj* obj : m_scene->GetGuiLevelObjects(Tide::JournalBtn::kJournalGuiLevel))
            journalOpen |= dynamic_cast<Tide::Journal*>(obj) != nullptr && !obj->IsRemoved();
        EXPECT_EQ(mapOpen, c.map) << "the map opens";
        EXPECT_EQ(journalOpen, !c.map) << "the journal opens";
        EXPECT_EQ(m_scene->GetGuiLevel(), c.map ? Tide::MapScene::kGuiLevel : Tide::JournalBtn::kJournalGuiLevel);
    }
}

// The journal's word on its cover: the dark pixels the cover brings to the box of its word (64 x 34
// at 254, 684), read with and without the cover.
int WordInk(ScriptedVelkorGame& game, ScriptedPlayer& player, Tide::JournalBtn& journal) {
    const WindowFrame with = testsupport::ReadWindowFrame();
    journal.GetCover()->SetVisible(false);
    game.Frames(1);
    const WindowFrame without = testsupport::ReadWindowFrame();
    journal.GetCover()->SetVisible(true);
    game.Frames(1);
    WindowRect box;
    EXPECT_TRUE(testsupport::SceneBoxInWindow(player, 254, 684, 64, 34, true, box));
    int ink = 0;
    for (int y = std::max(0, box.top); y <= std::min(with.height - 1, box.bottom); ++y)
        for (int x = std::max(0, box.left); x <= std::min(with.width - 1, box.right); ++x)
            if (with.At(x, y) != without.At(x, y) &&
                testsupport::Luminance(testsupport::RgbOf(with.At(x, y))) < 0.2)
                ++ink;
    return ink;
}

// The journal's word reads whole on its cover: over a step search's panel, and under the light an
// unread note lights, in a location with the compass and in the bonus chapter without it.
TEST_P(HudCornerLook, TheJournalsWordReadsWholeOverTheSearchPanelAndUnderItsLight) {
    struct Case {
        const char* scene;
        bool map;
    };
    const Case cases[] = {{"CH2-Shore", true}, {"CE-AncientCity", false}, {"CH1-SmallIsland-HO", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        ASSERT_NO_FATAL_FAILURE(Start());
        Tide::SetProfileInt(L"IS_MAP_BTN_INIT", c.map ? 1 : 0);
        Tide::SetProfileInt(L"IS_JOURNAL_INITIALIZED", 1);
        Tide::JournalSystem::SetNoteByAddIndex(0, kNote);
        Tide::SetProfileInt(L"JOURNAL_ADDED_NOTES_COUNT", 1);
        Tide::JournalSystem::SetNoteState(kNote, Tide::JournalSystem::kNew);
        ASSERT_NO_FATAL_FAILURE(Enter(c.scene));
        auto* journal = dynamic_cast<Tide::JournalBtn*>(m_scene->GetHud().journalButton);
        ASSERT_NE(journal, nullptr);
        ASSERT_TRUE(m_player->WaitUntil(
            [&] {
                return m_scene->GetGuiLevel() == 0 && journal->GetX() == Tide::JournalBtn::kX &&
                       journal->GetY() == Tide::JournalBtn::kY;
            },
            1500, "the HUD is at its place"))
            << m_player->LastError();
        m_game->Frames(60);
        ASSERT_TRUE(journal->IsLit()) << "the unread note lights the journal";
        ASSERT_TRUE(journal->GetLight()->IsVisible());
        const int lit = WordInk(*m_game, *m_player, *journal);
        journal->GetLight()->SetVisible(false);
        m_game->Frames(1);
        const int unlit = WordInk(*m_game, *m_player, *journal);
        journal->GetLight()->SetVisible(true);
        // "Journal" in the sample's caption font: some 150 dark pixels.
        EXPECT_GT(unlit, 100) << "the word shows on the cover";
        EXPECT_GE(lit, unlit * 99 / 100) << "the light leaves the word dark";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, HudCornerLook, ::testing::Values(1024, 1360));

} // namespace hud_corner_look
