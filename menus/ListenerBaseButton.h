#pragma once
#include "framework/ObjMouseListener.h"

namespace Tide {

// The cel-button behaviour of the windows: hover shows cel 1, a single left press shows cel 2, plays
// the click and calls OnButtonClick, release goes back to cel 1, leaving to cel 0. A caption button
// also plays the hover sound. A disabled object (its disabled flag) ignores everything; disabling
// shows cel 3 and, on a caption button, the greyed profile picture.
class ListenerBaseButton : public ObjMouseListener {
public:
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseUp(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    // What the window does when one of its buttons is clicked; nothing by default.
    virtual void OnButtonClick(BaseGameObj* obj) { (void)obj; }
    virtual void DisableButton(BaseGameObj* obj);
    virtual void EnableButton(BaseGameObj* obj);

    // Once set, presses still show the pressed cel but click nothing.
    bool ignoreClicks = false;
};

} // namespace Tide
