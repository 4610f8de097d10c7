/*
 * Fades a close picture in and out as the pointer enters and leaves, and turns a single left
 * release into the scene's leave event after a short wait.
 */
#include "menus/CreditsSceneExitBtn.h"

namespace Tide {

CreditsScene::ExitBtn::ExitBtn(CreditsScene* scene) : AnimSprite(scene), m_scene(scene) {
    SetImage(std::string("IMAGE_Credits_close_on_f"));
    Place(20, 1038, 436, 160, 108);
    SetAlpha(0);
    AddToRender(0);
    SetMouseListener(this);
    SetClickable(true);
}

void CreditsScene::ExitBtn::OnMouseEnter(BaseGameObj*) {
    SetHighlight(true);
    FadeTo(255, 0.1f, 0);
}

void CreditsScene::ExitBtn::OnMouseLeave(BaseGameObj*) {
    SetHighlight(false);
    FadeTo(0, 0.1f, 0);
}

void CreditsScene::ExitBtn::OnMouseDown(BaseGameObj*, float, float, int button, int clicks) {
    if (button == 0 && clicks == 1) m_pressed = true;
}

void CreditsScene::ExitBtn::OnMouseUp(BaseGameObj*, float, float, int button, int clicks) {
    if (button != 0 || clicks != 1) return;
    FadeTo(0, 0.2f, 0);
    m_pressed = false;
    // Cancelling first leaves one leave event pending, so a second release within the 0.3 s starts
    // the wait anew.
    m_scene->CancelEvent(kLeaveEvent);
    m_scene->PostSceneEvent(kLeaveEvent, kLeaveDelay);
}

} // namespace Tide
