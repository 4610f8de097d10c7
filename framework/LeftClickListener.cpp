#include "framework/LeftClickListener.h"

namespace Tide {

void LeftClickListener::OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) {
    if (clicks == 2) {
        // The double click goes out whatever button made it.
        OnDoubleClick(obj, x, y, button);
    } else if (button == 0 && clicks == 1) {
        OnLeftButtonDown(obj, x, y);
    }
}

void LeftClickListener::OnMouseUp(BaseGameObj* obj, float x, float y, int button, int clicks) {
    if (button == 0 && clicks == 1) OnLeftButtonUp(obj, x, y);
}

} // namespace Tide
