#include "hud/AchievementsScene.h"

namespace Tide {

AchievementsScene::AchievementsScene(QuenApp* app)
    : StandInScreen(app, L"achievements", Color{20, 80, 40, 255}, true) {}

AchievementsScene::~AchievementsScene() = default;

} // namespace Tide
