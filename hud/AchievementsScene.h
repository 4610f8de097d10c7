#pragma once
#include "app/StandInScreen.h"

namespace Tide {

// The achievements screen; a click or Escape leads back to the main menu.
// This is the least form until the player HUD is built: a panel without the achievements.
class AchievementsScene : public StandInScreen {
public:
    explicit AchievementsScene(QuenApp* app);
    ~AchievementsScene() override;
};

} // namespace Tide
