#pragma once
#include "framework/ObjMouseListener.h"

namespace Tide {

// The glow-button behaviour of the caption buttons: hover shows the picture and fades the light in
// (with the hover sound), leaving fades it out, a single left press hides the picture, fades the
// light out, plays the click and calls OnButtonClick; release shows the picture and the light again.
// Disabling shows the greyed profile picture with a grey caption; enabling gives back the picture
// and the caption's own colour. Any other object just gets OnButtonClick on a single left press.
class ListenerStandartButton : public ObjMouseListener {
public:
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseUp(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    virtual void OnButtonClick(BaseGameObj* obj) { (void)obj; }
    virtual void DisableButton(BaseGameObj* obj);
    virtual void EnableButton(BaseGameObj* obj);

    // Once set, presses on caption buttons change the look but click nothing.
    bool ignoreClicks = false;
};

} // namespace Tide
