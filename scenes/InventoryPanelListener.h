#pragma once
#include <string>

namespace Tide {

// Told by the inventory panel of the items it receives, adds and removes; every playable location
// listens to its own panel. All do nothing by default.
class InventoryPanelListener {
public:
    virtual ~InventoryPanelListener() = default;
    // The item-received window of an added item has closed.
    virtual void OnItemReceived(std::wstring id) { (void)id; }
    // An added item has landed in its cell (or a piece has merged into it).
    virtual void OnItemAdded(std::wstring id) { (void)id; }
    // A removed item's cell is gone.
    virtual void OnItemRemoved(std::wstring id) { (void)id; }
};

} // namespace Tide
