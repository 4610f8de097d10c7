#pragma once
#include "hud/InventoryPanel.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Tide {
class BaseGameObj;
}

namespace testsupport {

// The base of a mini-game's player in the started game: it takes the game's current scene over as
// a `GameScene` and puts a scripted player on it, whose names the derived player's Find answers.
// Helpers assert (wrap them in ASSERT_NO_FATAL_FAILURE).
template <class GameScene> class MiniGamePlayer {
public:
    // `what` names the game in the failure when another scene is on screen.
    MiniGamePlayer(ScriptedVelkorGame& game, const char* what) : m_game(game), m_what(what) {}
    virtual ~MiniGamePlayer() = default;
    MiniGamePlayer(const MiniGamePlayer&) = delete;
    MiniGamePlayer& operator=(const MiniGamePlayer&) = delete;

    // Takes the current scene over and waits until it takes clicks.
    void Attach() {
        m_player.reset();
        m_scene = dynamic_cast<GameScene*>(m_game.CurrentScene());
        ASSERT_NE(m_scene, nullptr) << m_what << " is on screen, played by its own class";
        m_panel = dynamic_cast<Tide::InventoryPanel*>(m_scene->GetInventoryPanel());
        ASSERT_NE(m_panel, nullptr);
        m_player = std::make_unique<ScriptedPlayer>(m_game.app(), *m_scene,
                                                    [this](const std::string& name) { return Find(name); });
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
        ASSERT_TRUE(m_game.WaitForScreenFades());
    }
    GameScene& Scene() const { return *m_scene; }
    Tide::InventoryPanel& Panel() const { return *m_panel; }
    ScriptedPlayer& Player() const { return *m_player; }

protected:
    virtual Tide::BaseGameObj* Find(const std::string& name) = 0;

    ScriptedVelkorGame& m_game;
    GameScene* m_scene = nullptr;
    Tide::InventoryPanel* m_panel = nullptr;
    std::unique_ptr<ScriptedPlayer> m_player;

private:
    const char* m_what;
};

} // namespace testsupport
