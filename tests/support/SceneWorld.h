#pragma once
#include "tests/support/ProfileSandbox.h"
#include "tests/support/SceneSwitchGame.h"
#include "tests/support/ScriptedGame.h"
#include "tests/support/ScriptedPlayer.h"

#include <memory>
#include <string>

namespace Tide {
class QuenScene;
class SceneManager;
} // namespace Tide

namespace testsupport {

// A started application (ScriptedGame: a window of the offscreen driver and a manual clock) with a
// blank player, the scene manager and the game's screen switch (SceneSwitchGame), so that scenes
// are entered and left the way the game does it. The test writes its scene folders under
// "Res/Scenes/" of the current folder (the game folder), then starts the manager, which scans them.
class SceneWorld {
public:
    // A window of width x height game pixels: a smaller one draws faster.
    explicit SceneWorld(const std::string& tag, int width = 1024, int height = 768);
    ~SceneWorld();
    SceneWorld(const SceneWorld&) = delete;
    SceneWorld& operator=(const SceneWorld&) = delete;

    bool ok() const { return m_game.ok(); }
    const std::string& error() const { return m_game.error(); }
    ScriptedApp& app() { return m_game.app(); }
    SceneSwitchGame& game() { return m_switch; }
    Tide::SceneManager* manager() const { return m_manager; }

    // Makes the scene manager over the scene folders written so far and adds it to the widget
    // manager, which ticks it.
    Tide::SceneManager& StartManager();

    // One frame of 10 ms, one fixed tick.
    void Frame();
    // The manager's current scene, or null.
    Tide::QuenScene* Current() const;
    // Asks the manager for `id` at once and runs frames until the switch is done (see
    // WaitForSwitch). Null when no new scene came.
    Tide::QuenScene* Enter(const std::string& id, int maxFrames = 400);
    // Runs frames until no switch is pending and a scene other than `from` (may be null) is current;
    // the new scene or null after `maxFrames`.
    Tide::QuenScene* WaitForSwitch(const Tide::QuenScene* from, int maxFrames = 400);
    // True while a switch is asked for but not carried out: the countdown runs or the current scene
    // is closing.
    bool SwitchPending() const;

    // A scripted player for `scene`, finding objects by the names of its scene file.
    std::unique_ptr<ScriptedPlayer> PlayerFor(Tide::QuenScene& scene);

private:
    ScriptedGame m_game;
    ProfileSandbox m_profile;
    SceneSwitchGame m_switch;
    Tide::SceneManager* m_manager = nullptr;
};

} // namespace testsupport
