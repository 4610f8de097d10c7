#pragma once
#include "framework/ObjMouseListener.h"
#include "hud/InventoryPanel.h"

namespace Tide {

// The spider on the panel's rim, the pin: a click toggles it between its two cels, and while it
// shows cel 1 the panel stays open. The choice is kept in the profile.
class InventoryPanel::Spider : public AnimSprite, public ObjMouseListener {
public:
    Spider(ObjScene* scene, InventoryPanel* panel);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

private:
    InventoryPanel* m_panel;
};

} // namespace Tide
