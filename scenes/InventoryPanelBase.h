#pragma once
#include "core/FPoint.h"

#include <string>

namespace Tide {

// The inventory operations scenes use, in slot order; the HUD's inventory panel implements them.
// Positions are interface (GUI) coordinates; item ids are wide strings such as "CH1-LADDER", and
// "NOTHING" is the empty hand.
class InventoryPanelBase {
public:
    virtual ~InventoryPanelBase() = default;

    virtual void MouseMove(float x, float y) = 0;
    virtual void MouseDown(float x, float y, int button, int clicks) = 0;
    virtual void UpdateHover(float x, float y) = 0;
    // Gives the player the item of the scene object `objectName` ("inv_<id>_o"), flying from the
    // object's rectangle into the panel.
    virtual void AddItem(std::wstring objectName, float x, float y, float width, float height,
                         bool silent) = 0;
    virtual bool HasItem(std::wstring id) = 0;
    virtual float GetItemCellX(std::wstring id) = 0;
    // The item held on the cursor, "NOTHING" when the hand is empty.
    virtual std::wstring GetHandItem() = 0;
    virtual FPoint GetHandItemSize() = 0;
    virtual FPoint GetHandItemPos() = 0;
    virtual void ConsumeHandItem() = 0;
    virtual bool RemoveItem(std::wstring id) = 0;
    virtual bool IsIdle() = 0;
    // The current click does not send the held item back.
    virtual void SuppressNextClick() = 0;
    virtual void CancelHandItem() = 0;

    // The panel's own switches, which scenes reach through here: Hide disables it (monologues,
    // running mini-games), Show enables it again.
    virtual void Hide() = 0;
    virtual void Show() = 0;

    // ---- The current panel ----
    // The panel made last, which scene objects (pick-ups) use; null once its scene has let it go, so
    // that a scene without a panel never reaches the previous scene's deleted one. A panel sets
    // itself when made and forgets itself when removed or deleted.

    static InventoryPanelBase* GetCurrent() { return CurrentSlot(); }
    static void SetCurrent(InventoryPanelBase* panel) { CurrentSlot() = panel; }
    static void ForgetCurrent(InventoryPanelBase* panel) {
        if (CurrentSlot() == panel) CurrentSlot() = nullptr;
    }

private:
    static InventoryPanelBase*& CurrentSlot() {
        static InventoryPanelBase* current = nullptr;
        return current;
    }
};

} // namespace Tide
