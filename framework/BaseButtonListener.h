#pragma once
#include "framework/LeftClickListener.h"

namespace Tide {

// Gives a sprite object the pressed and released look of a button and turns a single left press
// into one OnButtonClick. Button images hold four cels: 0 normal, 1 hovered or released,
// 2 pressed, 3 disabled. A disabled object ignores presses and releases.
class BaseButtonListener : public LeftClickListener {
public:
    void OnLeftButtonDown(BaseGameObj* obj, float x, float y) override;
    void OnLeftButtonUp(BaseGameObj* obj, float x, float y) override;
    virtual void OnButtonClick(BaseGameObj* obj) = 0;

    // While set, a press shows the pressed cel without clicking.
    bool mClickSuppressed = false;
};

} // namespace Tide
