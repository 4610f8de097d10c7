#include "scenes/HidenSceneBaseMissClickReCover.h"

namespace Tide {

HidenSceneBase::MissClickReCover::MissClickReCover(HidenSceneBase* scene)
    : BaseGameObj(scene), m_scene(scene) {
    mTypeTag = L"MissClickReCover";
    SetPosition(kX, kY);
    SetSize(kWidth, kHeight);
    SetLayer(0);
    scene->AddToRender(this, 0);
    // Not a blocker: the objects below it still get the press.
    SetMouseListener(this);
}

void HidenSceneBase::MissClickReCover::OnMouseDown(BaseGameObj*, float, float, int button, int) {
    if (button == 0) m_scene->SetMissFlag(true);
}

} // namespace Tide
