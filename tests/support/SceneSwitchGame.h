#pragma once
#include "tests/support/RecordingGameApp.h"

namespace Tide {
class SceneManager;
class TideAppBase;
class Widget;
} // namespace Tide

namespace testsupport {

// The game's screen switch for tests that play scenes without the game application: it records
// every request as RecordingGameApp does, and a closing screen handed to ChangeScreen is treated as
// the game treats it. A playable scene gives back its folders' resources, the scene manager is told
// of the closing screen, the game screen (kScreenGame) opens the manager's pending scene, and the
// closing screen leaves the widget manager and is deleted after the frame. Other screens (the main
// menu the manager falls back to, a screen a scene leaves for) open nothing: the test sees the
// state it asked for in `screenState`.
class SceneSwitchGame : public RecordingGameApp {
public:
    explicit SceneSwitchGame(Tide::TideAppBase& app) : m_app(app) {}

    void SetManager(Tide::SceneManager* manager) { m_manager = manager; }
    void ChangeScreen(Tide::Widget* closing) override;

    // Switches carried out so far, and the last closing screen (not to be dereferenced: it is
    // deleted after the frame).
    int switches = 0;
    const Tide::Widget* lastClosing = nullptr;

private:
    Tide::TideAppBase& m_app;
    Tide::SceneManager* m_manager = nullptr;
};

} // namespace testsupport
