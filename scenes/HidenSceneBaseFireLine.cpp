/*
 * Uncovers a strike line from its left edge, fades it out and removes it, each timer stage arming
 * the next.
 */
#include "scenes/HidenSceneBaseFireLine.h"

#include "framework/EaseType.h"

namespace Tide {

HidenSceneBase::FireLine::FireLine(HidenSceneBase* scene, float x, float y) : AnimSpriteExt(scene) {
    SetImage(std::string("IMAGE_hidden_line"));
    SetSize(kWidth, kHeight);
    SetPosition(x, y);
    AddToRender(4);
    // Nothing of it shows at first; the left edge's crop reveals it.
    ApplyCrop(kLeft, 0.0f);
    StartCropLeftTween(kRevealSeconds, 1.0f);
    SetTimer(kWholeAfter, kTimerWhole);
}

void HidenSceneBase::FireLine::OnTimer(int id) {
    if (id == kTimerWhole) {
        // The reveal still has 0.1 s to run here, so it is stopped before it can overwrite the
        // full crop.
        m_tweens[kLeft].running = false;
        ApplyCrop(kLeft, 1.0f);
        FadeTo(0, kFadeSeconds, EaseType::Linear);
        SetTimer(kFadeSeconds, kTimerGone);
    } else if (id == kTimerGone) {
        Remove();
    }
}

} // namespace Tide
