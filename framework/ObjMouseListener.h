#pragma once

namespace Tide {

class BaseGameObj;

// Told of the mouse events the scene routes to one game object. Coordinates are in scene units
// (world or GUI by the object's render group); buttons are 0 left, 1 right, 2 middle. Every hook
// does nothing by default, so a listener overrides only what it needs.
class ObjMouseListener {
public:
    virtual ~ObjMouseListener() = default;
    virtual void OnMouseDown(BaseGameObj*, float, float, int, int) {}
    virtual void OnMouseUp(BaseGameObj*, float, float, int, int) {}
    virtual void OnMouseExtra(BaseGameObj*) {}
    virtual void OnMouseMove(BaseGameObj*, float, float) {}
    virtual void OnMouseDrag(BaseGameObj*, float, float) {}
    virtual void OnMouseWheel(BaseGameObj*, int) {}
    virtual void OnMouseEnter(BaseGameObj*) {}
    virtual void OnMouseLeave(BaseGameObj*) {}
};

} // namespace Tide
