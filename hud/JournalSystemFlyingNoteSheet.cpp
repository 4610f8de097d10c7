#include "hud/JournalSystemFlyingNoteSheet.h"

#include "hud/JournalBtn.h"
#include "scenes/QuenScene.h"

namespace Tide {

FlyingNoteSheet::FlyingNoteSheet(QuenScene* scene, JournalBtn* button) : AnimSprite(scene) {
    mTypeTag = L"FlyingNoteSheet";
    SetPosition(kX, kY);
    SetSize(kWidth, kHeight);
    StoreLayer(button->GetLayer());
    scene->AddToRenderRelative(this, button, true);
    PlayAnimationTimed(L"ANIM_journal-sheet", kPassTime);
    SetFrameBlending(true);
    SetBlendWindow(0.2f);
    RemoveAfter(kPassTime);
}

} // namespace Tide
