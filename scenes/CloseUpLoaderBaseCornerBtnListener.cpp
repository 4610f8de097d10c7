/*
 * Lights and dims the close button as the mouse enters and leaves, and turns its click into a
 * backdrop click on the owning close-up.
 */
#include "scenes/CloseUpLoaderBaseCornerBtnListener.h"

#include "framework/EaseType.h"

namespace Tide {

void CloseUpLoaderBase::CornerBtnListener::OnMouseEnter(BaseGameObj* obj) {
    Light(obj, true);
}

void CloseUpLoaderBase::CornerBtnListener::OnMouseLeave(BaseGameObj* obj) {
    Light(obj, false);
}

void CloseUpLoaderBase::CornerBtnListener::OnButtonClick(BaseGameObj*) {
    // The owner stands in as the clicked object, as if the backdrop itself had been hit.
    m_owner->OnLeftButtonDown(m_owner, 0.0f, 0.0f);
}

void CloseUpLoaderBase::CornerBtnListener::Light(BaseGameObj* obj, bool on) {
    if (obj == nullptr || obj->mMouseMark != kCloseButtonMark) return;
    if (auto* sprite = dynamic_cast<Sprite*>(obj)) sprite->SetCel(on ? 1 : 0);
    obj->SetHighlight(on);
    if (Sprite* light = m_owner->GetCloseButtonLight())
        light->FadeTo(on ? 255 : 0, kLightSeconds, EaseType::Linear);
}

} // namespace Tide
