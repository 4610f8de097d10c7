/*
 * Passes pointer events on a scroll arrow to the panel; m_west, fixed at construction, picks the
 * side, so the glow that fades and the strip direction asked for belong to the same arrow.
 */
#include "hud/InventoryPanelScrollBtnListener.h"

#include "framework/EaseType.h"

namespace Tide {

namespace {

constexpr float kLightFade = 0.2f;

} // namespace

void InventoryPanel::ScrollBtnListener::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/,
                                                    int button, int clicks) {
    m_panel->OnScrollClick(m_west, button, clicks);
}

void InventoryPanel::ScrollBtnListener::OnMouseEnter(BaseGameObj* /*obj*/) {
    m_panel->GetArrowLight(m_west)->FadeTo(255, kLightFade, Linear);
}

void InventoryPanel::ScrollBtnListener::OnMouseLeave(BaseGameObj* /*obj*/) {
    m_panel->GetArrowLight(m_west)->FadeTo(0, kLightFade, Linear);
}

} // namespace Tide
