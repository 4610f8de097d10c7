/*
 * Fills the widget with one colour and, where mBackToMenu is set, turns button 0 or Escape into a
 * single request for the main menu.
 */
#include "app/StandInScreen.h"

#include "app/AppScreenState.h"
#include "app/GameAppServices.h"
#include "engine/KEvent.h"
#include "framework/Graphics.h"

namespace Tide {

StandInScreen::StandInScreen(QuenApp* app, const std::wstring& name, const Color& color, bool backToMenu)
    : mApp(app), mScreenName(name), mPanelColor(color), mBackToMenu(backToMenu) {}

StandInScreen::~StandInScreen() = default;

void StandInScreen::Draw(Graphics& g) {
    // Push and pop keep the panel colour from carrying over into later drawing with g.
    g.PushState();
    g.SetColor(mPanelColor);
    g.FillRect(0, 0, mWidth, mHeight);
    g.PopState();
}

void StandInScreen::OnMouseDown(int x, int y, int button, int clicks) {
    Widget::OnMouseDown(x, y, button, clicks);
    if (mBackToMenu && button == 0) BackToMainMenu();
}

void StandInScreen::KeyDown(int key) {
    Widget::KeyDown(key);
    if (mBackToMenu && key == K_VK_ESCAPE) BackToMainMenu();
}

void StandInScreen::BackToMainMenu() {
    GameAppServices* game = GameAppServices::Get();
    // With no game registered this returns before mLeaving is set, so a later click or key can
    // still succeed.
    if (mLeaving || game == nullptr) return;
    mLeaving = true;
    game->SetNextScreen(kScreenMainMenu, true);
    game->ChangeScreen(this);
}

} // namespace Tide
