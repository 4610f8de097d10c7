// The extras' mini-game replay list once the bonus chapter is won, in a game started on the sample
// tree and played with real mouse events from the main menu: the bonus chapter's two games are
// listed unlocked, and each starts from its button in the emptied replay slot and is played to its
// win by its rules (the Atlantis device with the solver's placements, the portable radio with the
// programs found for its wall), after which the player is back at the main menu with the replay list.
#include "app/AppScreenState.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "core/SaveSlotWindow.h"
#include "core/UserAccounts.h"
#include "extras/CeMG.h"
#include "extras/CeMGMgBtn.h"
#include "extras/CeMain.h"
#include "extras/CeMainBtn.h"
#include "menus/MainMenuScene.h"
#include "menus/MainMenuSceneVaoBtn.h"
#include "scenes/SceneManager.h"
#include "tests/support/AtlantisPlay.h"
#include "tests/support/PortableRadioPlay.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;
using Tide::CeMain;
using Tide::CeMG;

namespace {

constexpr int kReplayBonusSlot = 1;

struct BonusReplay {
    int button;
    const char* sceneId;
    void (*play)(ScriptedVelkorGame& game);
};

void PlayAtlantisInReplay(ScriptedVelkorGame& game) {
    testsupport::PlayAtlantisToItsWin(game, false);
}

void PlayRadioInReplay(ScriptedVelkorGame& game) {
    testsupport::PlayRadioToItsWin(game, false);
}

const BonusReplay kBonusReplays[] = {
    {7, "CE-AquapolisCenter-AtlantisMG", &PlayAtlantisInReplay},
    {8, "CE-Cleft-PortableRadioMG", &PlayRadioInReplay},
};

class BonusReplayPlay : public testsupport::SampleTreeTest {
protected:
    void SetUp() override {
        SampleTreeTest::SetUp();
        ASSERT_TRUE(TreeWritten());
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "bonus-replay");
        ASSERT_TRUE(m_game->ok()) << m_game->error();
        Tide::CreateUser(L"Ann");
        // The main game and the bonus chapter won: the first in the shared slot's copy, the second in
        // the bonus chapter's own slot.
        {
            Tide::SaveSlotWindow shared;
            Tide::SetProfileInt(L"IS_GAME_WIN_1113", 1);
        }
        Tide::SetSaveSlot(kReplayBonusSlot);
        Tide::SetProfileInt(L"IS_GAME_WIN_1113", 1);
        Tide::SetSaveSlot(0);
        m_game->app().SetNeedsUserName(false);
        m_game->app().SetNextScreen(Tide::kScreenMainMenu, false);
        m_game->app().ChangeScreen(nullptr);
    }
    void TearDown() override {
        m_player.reset();
        if (m_game != nullptr)
            for (const std::string& gap : m_game->DataGaps())
                ADD_FAILURE() << gap;
        m_game.reset();
        SampleTreeTest::TearDown();
    }

    Tide::MainMenuScene* Menu() const { return m_game->app().GetMainMenu(); }
    template <class T> T* Open() const {
        if (Menu() == nullptr) return nullptr;
        for (Tide::BaseGameObj* obj : Menu()->GetGuiLevelObjects(CeMain::kGuiLevel))
            if (auto* found = dynamic_cast<T*>(obj); found != nullptr && !obj->IsRemoved()) return found;
        return nullptr;
    }
    // Waits for a main menu that takes input (with `list` the replay list open over it) and plays on it.
    void WaitForMenu(bool list) {
        m_player.reset();
        for (int i = 0; i < 900 && (Menu() == nullptr || m_game->CurrentScene() != nullptr ||
                                    (list && Open<CeMG>() == nullptr));
             ++i)
            m_game->Frames(1);
        ASSERT_NE(Menu(), nullptr) << "the main menu";
        m_player = std::make_unique<ScriptedPlayer>(m_game->app(), *Menu(), [this](const std::string& n) {
            return Find(n);
        });
        ASSERT_TRUE(m_player->WaitTicks(2));
        ASSERT_TRUE(m_game->WaitForScreenFades());
    }
    Tide::BaseGameObj* Find(const std::string& name) {
        if (name == "extras") return Menu()->GetExtrasButton()->GetNormalPicture();
        if (CeMain* extras = Open<CeMain>(); extras != nullptr && name == "mini-games")
            return extras->GetButton(CeMain::kMiniGames);
        if (CeMG* games = Open<CeMG>(); games != nullptr && name.rfind("game ", 0) == 0)
            return games->GetButton(std::stoi(name.substr(5)));
        return nullptr;
    }
    void Click(const std::string& name, int settle) {
        ASSERT_TRUE(m_player->Click(name)) << m_player->LastError();
        ASSERT_TRUE(m_player->WaitTicks(settle));
    }

    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;
};

TEST_F(BonusReplayPlay, EachBonusGameOfTheReplayListPlaysToItsWin) {
    ASSERT_NO_FATAL_FAILURE(WaitForMenu(false));
    Click("extras", 5);
    ASSERT_TRUE(m_player->WaitUntil([&] { return Open<CeMain>() != nullptr; }, 150, "the extras menu"))
        << m_player->LastError();
    ASSERT_TRUE(m_game->WaitForScreenFades());
    ASSERT_TRUE(m_player->WaitUntil([&] { return Open<CeMain>()->GetColor().a == 255; }, 60, "faded in"))
        << m_player->LastError();
    Click("mini-games", 40);
    ASSERT_NE(Open<CeMG>(), nullptr) << "the replay list";

    for (const BonusReplay& replay : kBonusReplays) {
        SCOPED_TRACE(replay.sceneId);
        ASSERT_EQ(std::string(CeMG::kGames[replay.button].sceneId), replay.sceneId);
        ASSERT_FALSE(Open<CeMG>()->GetButton(replay.button)->IsLock()) << "listed once the bonus chapter is won";
        Click("game " + std::to_string(replay.button), 1);
        m_player.reset();
        ASSERT_NE(m_game->WaitForScene(nullptr, 800), nullptr) << "the game opens";
        EXPECT_EQ(m_game->app().GetSceneManager()->GetCurrentSceneId(), replay.sceneId);
        EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), CeMG::kReplaySlot);
        ASSERT_NO_FATAL_FAILURE(replay.play(*m_game));
        // The won game leads back to the main menu with the replay list.
        ASSERT_NO_FATAL_FAILURE(WaitForMenu(true));
        EXPECT_EQ(m_game->CurrentScene(), nullptr);
        EXPECT_EQ(Tide::Profile::GetInstance()->GetSaveSlot(), 0);
    }
}

} // namespace
