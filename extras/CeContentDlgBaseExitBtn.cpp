/*
 * Runs the exit click in two steps: the press switches input off and shows the pushed image, and
 * the timer restores both and closes the owner. The button places itself in the owner's GUI level
 * and attaches itself to the owner.
 */
#include "extras/CeContentDlgBaseExitBtn.h"

#include "framework/SoundEffectTable.h"
#include "scenes/QuenScene.h"

namespace Tide {

CeContentDlgBase::ExitBtn::ExitBtn(CeContentDlgBase* owner, const std::string& normalImageId,
                                   const std::string& pushedImageId)
    : AnimSprite(owner->GetQuenScene()), m_owner(owner), m_normalImageId(normalImageId),
      m_pushedImageId(pushedImageId) {
    SetImage(m_normalImageId);
    Place(0, kX, kY, kWidth, kHeight);
    owner->GetQuenScene()->AddToRender(this, owner->GetGuiLevel());
    const FPoint offset = owner->WorldToLocal(kX, kY);
    AttachTo(owner, true, true, true, true, offset.x, offset.y);
    SetMouseListener(this);
    SetClickable(true);
}

void CeContentDlgBase::ExitBtn::OnMouseDown(BaseGameObj*, float, float, int button, int clicks) {
    // m_pressed is not reset, so one button closes its screen once.
    if (button != 0 || clicks != 1 || m_pressed) return;
    m_pressed = true;
    SetMouseEnabled(false);
    PlaySound("misc/click");
    m_owner->GetQuenScene()->SetGuiLevel(kNoInputGuiLevel);
    SetTimer(kPressSeconds, kPressTimer);
    SetImage(m_pushedImageId);
}

void CeContentDlgBase::ExitBtn::OnTimer(int id) {
    if (id != kPressTimer) return;
    // The level is given back before Close, which switches input off again for the fade and
    // schedules its return.
    m_owner->GetQuenScene()->SetGuiLevel(mRenderGroup);
    SetImage(m_normalImageId);
    m_owner->Close();
}

void CeContentDlgBase::ExitBtn::OnMouseEnter(BaseGameObj*) {
    PlaySound("misc/cursor");
    SetHighlight(true);
}

void CeContentDlgBase::ExitBtn::OnMouseLeave(BaseGameObj*) {
    SetHighlight(false);
}

} // namespace Tide
