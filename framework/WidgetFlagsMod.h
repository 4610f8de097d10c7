#pragma once
#include <cstdint>

namespace Tide {

// Bits of the widget flag masks that the tree interprets.
enum WidgetFlags : int32_t {
    WIDGETFLAGS_UPDATE = 0x01,
    WIDGETFLAGS_MARK_DIRTY = 0x02,
    WIDGETFLAGS_DRAW = 0x04,
    WIDGETFLAGS_CLIP = 0x08,
    WIDGETFLAGS_ALLOW_MOUSE = 0x10,
};

// The record handed down an update or draw pass. Widgets behind the manager's base modal widget
// see the below-modal word, so a modal dialog can switch off input and updates for the screen
// under it without touching those widgets.
struct WidgetFlagsMod {
    int32_t flags = 0;
    int32_t belowModalFlags = 0;
    bool isOver = false; // at or above the base modal widget

    int32_t InForce() const { return isOver ? flags : belowModalFlags; }
};

} // namespace Tide
