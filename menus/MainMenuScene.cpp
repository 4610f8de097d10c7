#include "menus/MainMenuScene.h"

#include "app/AppScreenState.h"
#include "app/GameAppServices.h"
#include "engine/KEvent.h"

namespace Tide {

MainMenuScene::MainMenuScene(QuenApp* app)
    : StandInScreen(app, L"main menu", Color{60, 30, 80, 255}, false) {}

MainMenuScene::~MainMenuScene() = default;

void MainMenuScene::OnMouseDown(int x, int y, int button, int clicks) {
    StandInScreen::OnMouseDown(x, y, button, clicks);
    if (button == 0) ContinueGame();
}

void MainMenuScene::KeyDown(int key) {
    StandInScreen::KeyDown(key);
    if (key == K_VK_RETURN) ContinueGame();
    if (key == K_VK_A) OpenScreen(kScreenAchievements);
}

void MainMenuScene::ContinueGame() {
    OpenScreen(kScreenContinue);
}

void MainMenuScene::OpenScreen(int state) {
    GameAppServices* game = GameAppServices::Get();
    if (m_continuing || game == nullptr) return;
    m_continuing = true;
    game->SetNextScreen(state, true);
    game->ChangeScreen(this);
}

} // namespace Tide
