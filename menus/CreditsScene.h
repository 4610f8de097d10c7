#pragma once
#include "app/StandInScreen.h"

namespace Tide {

// The credits screen; a click or Escape leads back to the main menu.
// This is the least form until the menus are built: a panel without the credits.
class CreditsScene : public StandInScreen {
public:
    explicit CreditsScene(QuenApp* app);
    ~CreditsScene() override;
};

} // namespace Tide
