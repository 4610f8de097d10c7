#include "menus/LoadingScene.h"

#include "app/AppScreenState.h"
#include "app/GameAppServices.h"

namespace Tide {

LoadingScene::LoadingScene(QuenApp* app) : StandInScreen(app, L"loading", Color{20, 20, 60, 255}, false) {}

LoadingScene::~LoadingScene() = default;

void LoadingScene::Update() {
    StandInScreen::Update();
    GameAppServices* game = GameAppServices::Get();
    if (mDone || game == nullptr) return;
    mDone = true;
    game->SetNextScreen(kScreenMainMenu, true);
    game->ChangeScreen(this);
}

} // namespace Tide
