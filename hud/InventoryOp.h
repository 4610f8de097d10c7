#pragma once
#include <string>

namespace Tide {

class BaseGameObj;

// The kinds of queued inventory changes.
enum class InventoryOpKind { Remove = 0, Add = 1, ReturnHeld = 2, Scroll = 3 };

// The states of an inventory panel while it plays its operations; only `Idle` (and, for all but a
// removal, `Moving`) lets the next one start.
enum class InventoryPanelState {
    Adding = 0,
    Removing = 1,
    Returning = 2,
    Moving = 3,
    Idle = 4,
    Scrolling = 5
};

// One queued change of an inventory panel's content, played out when its turn comes.
struct InventoryOp {
    InventoryOpKind kind = InventoryOpKind::Remove;
    // The item id; empty for ReturnHeld and Scroll.
    std::wstring item;
    // Add only: the hidden sprite made for the arriving item, owned by the panel's scene.
    BaseGameObj* sprite = nullptr;
    // Add only: no sound, no visible window, the panel opens at once.
    bool silent = false;
    // Scroll only: page toward the left (else the right).
    bool left = false;
    // ReturnHeld only: fly back at once instead of shaking first.
    bool fast = false;
};

} // namespace Tide
