#pragma once

namespace Tide {

class BaseGameObj;

// Told when one of an object's timed actions ends, after the object's own hook of the same name.
class ObjActionListener {
public:
    virtual ~ObjActionListener() = default;
    virtual void OnMoveFinished(BaseGameObj*) {}
    virtual void OnFadeFinished(BaseGameObj*) {}
    virtual void OnRotateFinished(BaseGameObj*) {}
    virtual void OnSizeFinished(BaseGameObj*) {}
    virtual void OnColorFinished(BaseGameObj*) {}
};

} // namespace Tide
