#include "menus/LoadingScene.h"

#include "app/AppScreenState.h"
#include "app/QuenApp.h"

namespace Tide {

LoadingScene::LoadingScene(QuenApp* app) : StandInScreen(app, L"loading", Color{20, 20, 60, 255}, false) {}

LoadingScene::~LoadingScene() = default;

void LoadingScene::Update() {
    StandInScreen::Update();
    if (mDone || mApp == nullptr) return;
    mDone = true;
    mApp->SetNextScreen(kScreenMainMenu, true);
    mApp->ChangeScreen(this);
}

} // namespace Tide
