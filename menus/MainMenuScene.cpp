#include "menus/MainMenuScene.h"

namespace Tide {

MainMenuScene::MainMenuScene(QuenApp* app)
    : StandInScreen(app, L"main menu", Color{60, 30, 80, 255}, false) {}

MainMenuScene::~MainMenuScene() = default;

} // namespace Tide
