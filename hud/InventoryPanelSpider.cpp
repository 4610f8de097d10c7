/*
 * Shows the pin state and passes clicks to the panel, which receives the button and click count
 * unfiltered.
 */
#include "hud/InventoryPanelSpider.h"

#include "hud/InventoryModel.h"

namespace Tide {

InventoryPanel::Spider::Spider(ObjScene* scene, InventoryPanel* panel) : AnimSprite(scene), m_panel(panel) {
    mTypeTag = L"InventorySpider";
    // The cel comes from the stored state at construction, so a panel pinned earlier shows cel 1
    // from the start.
    SetImage(L"IMAGE_inventory_spider", InventoryModel::ReadPinned() ? 1 : 0);
    SetMouseListener(this);
    SetClickable(true);
}

void InventoryPanel::Spider::OnMouseDown(BaseGameObj* /*obj*/, float /*x*/, float /*y*/, int button,
                                         int clicks) {
    m_panel->OnSpiderClick(button, clicks);
}

void InventoryPanel::Spider::OnMouseEnter(BaseGameObj* /*obj*/) {
    SetHighlight(true);
}

void InventoryPanel::Spider::OnMouseLeave(BaseGameObj* /*obj*/) {
    SetHighlight(false);
}

} // namespace Tide
