#pragma once
#include "app/StandInScreen.h"

namespace Tide {

// The main menu. It stays until the player picks another screen; when it closes, the application
// unloads the resource group "mainmenu".
// This is the least form until the menus are built: a panel whose one choice, a left click or
// Enter, continues the current player's game at the scene the profile keeps; the A key opens the
// achievements screen.
class MainMenuScene : public StandInScreen {
public:
    explicit MainMenuScene(QuenApp* app);
    ~MainMenuScene() override;

    void OnMouseDown(int x, int y, int button, int clicks) override;
    void KeyDown(int key) override;

    // Set by the application when the intro movie replayed from the menu ends.
    bool mIntroSeen = false;

private:
    // Asks the game for the current player's game with a fade-in; once only.
    void ContinueGame();
    // Asks the game for the application screen `state` with a fade-in; once only.
    void OpenScreen(int state);

    bool m_continuing = false;
};

} // namespace Tide
