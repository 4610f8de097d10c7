#pragma once
#include "framework/ObjMouseListener.h"

namespace Tide {

// The dialogs' button behaviour: the light fades in on hover (with the hover sound) and out on
// leaving; a single left press shows the button picture, fades the light out, plays the click and
// calls OnButtonClick. Release does nothing. Any other object just gets OnButtonClick on a single
// left press. There is no disabling here.
class ListenerStandartButtonNew : public ObjMouseListener {
public:
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseUp(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    virtual void OnButtonClick(BaseGameObj* obj) { (void)obj; }

    // Once set, presses on caption buttons change the look but click nothing.
    bool ignoreClicks = false;
};

} // namespace Tide
