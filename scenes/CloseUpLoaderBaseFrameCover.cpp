#include "scenes/CloseUpLoaderBaseFrameCover.h"

#include "scenes/HoGameScene.h"

namespace Tide {

CloseUpLoaderBase::FrameCover::FrameCover(ObjScene* scene, CloseUpLoaderBase* owner)
    : BaseGameObj(scene), m_owner(owner) {
    mTypeTag = L"CloseUpFrameCover";
}

void CloseUpLoaderBase::FrameCover::OnMouseDown(BaseGameObj*, float, float, int, int) {
    // Only the newest close-up closes: a cover of an older one under it is not what was clicked.
    auto* scene = dynamic_cast<HoGameScene*>(mScene);
    if (scene != nullptr && scene->GetCurrentCloseUp() == m_owner) m_owner->Close();
}

} // namespace Tide
