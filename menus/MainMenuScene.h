#pragma once
#include "app/StandInScreen.h"

namespace Tide {

// The main menu. It stays until the player picks another screen; when it closes, the application
// unloads the resource group "mainmenu".
// This is the least form until the menus are built: a panel with nothing to pick.
class MainMenuScene : public StandInScreen {
public:
    explicit MainMenuScene(QuenApp* app);
    ~MainMenuScene() override;

    // Set by the application when the intro movie replayed from the menu ends.
    bool mIntroSeen = false;
};

} // namespace Tide
