#pragma once

#include "framework/ObjMouseListener.h"

namespace Tide {

// A mouse listener for scene objects that only care about the left button: a single left press and
// release arrive as OnLeftButtonDown / OnLeftButtonUp, any two-click press as OnDoubleClick. Other
// buttons and click counts are dropped.
class LeftClickListener : public ObjMouseListener {
public:
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseUp(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    virtual void OnLeftButtonDown(BaseGameObj*, float, float) {}
    virtual void OnLeftButtonUp(BaseGameObj*, float, float) {}
    virtual void OnDoubleClick(BaseGameObj*, float, float, int) {}
};

} // namespace Tide
