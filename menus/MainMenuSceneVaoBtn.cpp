/*
 * Moves a button by two independent timer chains on one holder, the rocking inherited from RockObj
 * and a turning of its own, while a third timer ends a press. The mouse handlers change which
 * picture shows, and the menu's action runs from the press timer, not from the click.
 */
#include "menus/MainMenuSceneVaoBtn.h"

#include "core/CommonHelpers.h"
#include "framework/Sprite.h"

namespace Tide {

namespace {

constexpr int kPictureLayer = 28;
constexpr int kHolderLayer = 29;
constexpr int kVaoBtnEaseSmooth = 2;
constexpr float kMaxTurn = 7.0f;

// 3 to 6 s.
float TurnSeconds() {
    return 3.0f + RandFloat(3.0f);
}

} // namespace

MainMenuScene::VaoBtn::VaoBtn(MainMenuScene* menu, const Picture& normal, const Picture& hover,
                              const Picture& pressed)
    : RockObj(menu), m_menu(menu) {
    m_normal =
        AddSceneSprite(menu, normal.image, normal.x, normal.y, normal.width, normal.height, kPictureLayer);
    m_hover = AddSceneSprite(menu, hover.image, hover.x, hover.y, hover.width, hover.height, kPictureLayer);
    m_pressed = AddSceneSprite(menu, pressed.image, pressed.x, pressed.y, pressed.width, pressed.height,
                               kPictureLayer);
    // The holder sits where the normal picture does and carries all three.
    Place(kHolderLayer, normal.x, normal.y, 1, 1);
    menu->AddToRender(this, 0);
    for (Sprite* picture : {m_normal, m_hover, m_pressed}) {
        // The offsets are taken while the holder is still at the normal picture's place;
        // StartRocking moves it at once to 320 or 330, so attaching later would shift the
        // pictures.
        const FPoint offset = WorldToLocal(picture->GetX(), picture->GetY());
        picture->AttachTo(this, true, false, false, true, offset.x, offset.y);
    }
    m_normal->SetMouseListener(this);
    m_normal->SetClickable(true);
    ShowOnly(m_normal);
    StartRocking(320, 330);
    OnTimer(kTurnLeft);
}

void MainMenuScene::VaoBtn::ShowOnly(Sprite* shown) {
    // By alpha, so that the normal picture keeps taking the mouse while another one shows.
    for (Sprite* picture : {m_normal, m_hover, m_pressed})
        picture->SetAlpha(picture == shown ? 255 : 0);
}

void MainMenuScene::VaoBtn::OnTimer(int id) {
    // The base acts on ids 0 and 1 alone and ignores those from 100 up, so both chains can share
    // this function.
    RockObj::OnTimer(id);
    switch (id) {
    case kTurnLeft: {
        const float seconds = TurnSeconds();
        // A turn sets the opposite one to start when it ends: a left turn of 4 s to -5 is followed
        // after 4 s by a right turn to somewhere from 0 to 7.
        RotateTo(-RandFloat(kMaxTurn), seconds, kVaoBtnEaseSmooth);
        SetTimer(seconds, kTurnRight);
        break;
    }
    case kTurnRight: {
        const float seconds = TurnSeconds();
        RotateTo(RandFloat(kMaxTurn), seconds, kVaoBtnEaseSmooth);
        SetTimer(seconds, kTurnLeft);
        break;
    }
    case kPressEnd:
        ShowOnly(m_normal);
        m_menu->SetGuiLevel(0);
        m_menu->OnVaoButton(this);
        break;
    default:
        break;
    }
}

void MainMenuScene::VaoBtn::OnMouseEnter(BaseGameObj*) {
    ShowOnly(m_hover);
}

void MainMenuScene::VaoBtn::OnMouseLeave(BaseGameObj*) {
    ShowOnly(m_normal);
}

void MainMenuScene::VaoBtn::OnMouseDown(BaseGameObj*, float, float, int button, int clicks) {
    if (button != 0 || clicks != 1) return;
    ShowOnly(m_pressed);
    m_menu->SetGuiLevel(1);
    SetTimer(kPressSeconds, kPressEnd);
}

} // namespace Tide
