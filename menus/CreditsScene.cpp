#include "menus/CreditsScene.h"

namespace Tide {

CreditsScene::CreditsScene(QuenApp* app) : StandInScreen(app, L"credits", Color{80, 60, 20, 255}, true) {}

CreditsScene::~CreditsScene() = default;

} // namespace Tide
