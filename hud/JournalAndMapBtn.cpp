/*
 * Creates the glow at alpha 0, adds itself to the given GUI level and listens to its own pointer
 * events.
 */
#include "hud/JournalAndMapBtn.h"

#include "framework/EaseType.h"
#include "scenes/QuenScene.h"

namespace Tide {

JournalAndMapBtn::JournalAndMapBtn(QuenScene* scene, int guiLevel, JournalAndMapBtnListener* listener,
                                   float x, float y, float width, float height, const std::wstring& imageId)
    : AnimSprite(scene), m_listener(listener) {
    mTypeTag = L"JournalAndMapBtn";
    SetImage(imageId);
    SetPosition(x, y);
    SetSize(width, height);
    mAdditive = true;
    SetAlpha(0);
    scene->AddToRender(this, guiLevel);
    SetMouseListener(this);
}

void JournalAndMapBtn::OnMouseEnter(BaseGameObj* /*obj*/) {
    FadeTo(255, kFadeTime, Linear);
}

void JournalAndMapBtn::OnMouseLeave(BaseGameObj* /*obj*/) {
    FadeTo(0, kFadeTime, Linear);
}

void JournalAndMapBtn::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int button, int clicks) {
    if (button != 0 || clicks != 1) return;
    // The button is still used after this call, so a listener must not destroy it inside
    // OnOpenMap; the journal puts off its own removal with RemoveAfter or a timer.
    if (m_listener != nullptr) m_listener->OnOpenMap(this);
    FadeTo(0, kFadeTime, Linear);
}

} // namespace Tide
