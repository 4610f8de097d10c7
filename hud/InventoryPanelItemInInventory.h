#pragma once
#include "framework/ObjMouseListener.h"
#include "hud/InventoryItemFlight.h"
#include "hud/InventoryPanel.h"

#include <string>

namespace Tide {

class Text;

// One item sprite of the panel: a cell of the strip, the hand sprite on the cursor ("NOTHING" while
// the hand is empty) or an arriving item on its way in. It is its own mouse listener: a click on a
// cell picks its item up, hovering names it. A cell half outside the strip's window shows only its
// inner part and cannot be clicked; a cell of an item made of pieces shows "held/needed" under it.
class InventoryPanel::ItemInInventory : public AnimSprite, public ObjMouseListener {
public:
    ItemInInventory(ObjScene* scene, InventoryPanel* panel, const std::wstring& id);
    ~ItemInInventory() override;

    void UpdateActions(float step) override;
    void OnMoveFinished() override;
    void OnAddedToRender() override;
    void OnRemovedFromScene() override;

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseMove(BaseGameObj* obj, float x, float y) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    const std::wstring& GetItemId() const { return m_id; }
    void SetItemId(const std::wstring& id) { m_id = id; }
    bool IsInPanel() const { return m_inPanel; }
    void SetInPanel(bool inPanel) { m_inPanel = inPanel; }
    void SetCountLabelShown(bool shown) { m_countLabelShown = shown; }
    bool IsPartlyHidden() const { return m_partlyHidden; }
    Text* GetCountLabel() const { return m_countLabel; }
    // Flies to (x, y), arriving at the small item size with the item's small picture.
    void Fly(float duration, bool notify, float x, float y);
    bool IsFlying() const { return m_flight.IsFlying(); }
    // Stops a running fade where it is.
    void StopFade() { mFadeRunning = false; }

private:
    void ClipToStripWindow();
    void UpdateCountLabel();

    std::wstring m_id;
    InventoryPanel* m_panel;
    InventoryItemFlight m_flight;
    bool m_inPanel = false;
    bool m_countLabelShown = true;
    bool m_partlyHidden = false;
    Text* m_countLabel = nullptr;
};

} // namespace Tide
