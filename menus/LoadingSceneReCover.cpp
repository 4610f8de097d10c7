/*
 * Covers the 1280 by 768 screen with a clickable object that listens to itself and forwards the
 * press as kLeaveEvent.
 */
#include "menus/LoadingSceneReCover.h"

namespace Tide {

LoadingScene::ReCover::ReCover(LoadingScene* scene) : BaseGameObj(scene), m_scene(scene) {
    Place(0, 640, 384, 1280, 768);
    AddToRender(0);
    SetMouseListener(this);
    SetClickable(true);
}

void LoadingScene::ReCover::OnMouseDown(BaseGameObj*, float, float, int button, int clicks) {
    if (button == 0 && clicks == 1) m_scene->OnEvent(kLeaveEvent);
}

} // namespace Tide
