/*
 * Runs a glow button's press as a timed sequence: the mouse handlers fade the glow, a single left
 * click raises the menu's GUI level to 1 and starts a timer, and the timer hands the button to the
 * menu's OnButton.
 */
#include "menus/MainMenuSceneTextBtn.h"

#include "framework/SoundEffectTable.h"

namespace Tide {

namespace {

constexpr int kButtonLayer = 11;
constexpr float kGlowSeconds = 0.3f;

} // namespace

MainMenuScene::TextBtn::TextBtn(MainMenuScene* menu, const std::string& glowImage,
                                const std::string& pressedImage, float x, float y, float width, float height)
    : AnimSprite(menu), m_menu(menu), m_glowImage(glowImage), m_pressedImage(pressedImage) {
    SetImage(glowImage);
    mAdditive = true;
    Place(kButtonLayer, x, y, width, height);
    SetAlpha(0);
    menu->AddToRender(this, 0);
    SetMouseListener(this);
    SetClickable(true);
}

void MainMenuScene::TextBtn::OnMouseEnter(BaseGameObj*) {
    FadeTo(255, kGlowSeconds, 0);
    PlaySound("misc/cursor");
}

void MainMenuScene::TextBtn::OnMouseLeave(BaseGameObj*) {
    FadeTo(0, kGlowSeconds, 0);
}

void MainMenuScene::TextBtn::OnMouseDown(BaseGameObj*, float, float, int button, int clicks) {
    if (button != 0 || clicks != 1) return;
    m_menu->SetGuiLevel(1);
    PlaySound("misc/click");
    if (!m_pressedImage.empty()) SetImage(m_pressedImage);
    m_pressedNow = true;
    SetTimer(kPressSeconds, kPressEnd);
}

void MainMenuScene::TextBtn::OnTimer(int id) {
    if (id != kPressEnd) return;
    m_pressedNow = false;
    // The level goes back to 0 before OnButton runs, so a level that the action sets for a window
    // or a fade-out stays in force.
    m_menu->SetGuiLevel(0);
    SetImage(m_glowImage);
    m_menu->OnButton(this);
}

} // namespace Tide
