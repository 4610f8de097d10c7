#pragma once
#include "framework/ObjMouseListener.h"
#include "hud/InventoryPanel.h"

namespace Tide {

// The listener of the panel's two scroll arrows: hovering lights the arrow, a click pages the strip.
class InventoryPanel::ScrollBtnListener : public ObjMouseListener {
public:
    ScrollBtnListener(InventoryPanel* panel, bool west) : m_panel(panel), m_west(west) {}

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

private:
    InventoryPanel* m_panel;
    bool m_west;
};

} // namespace Tide
