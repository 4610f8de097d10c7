#pragma once
#include "framework/BaseGameObj.h"
#include "framework/ObjMouseListener.h"
#include "scenes/CloseUpLoaderBase.h"

namespace Tide {

// The part of a circular frame's square that lies outside its round window: it sits on top of the
// world, takes the clicks there from the objects below and closes its close-up when that is the
// newest one open. Attached to the frame picture with the picture's size; its own mouse listener.
class CloseUpLoaderBase::FrameCover : public BaseGameObj, public ObjMouseListener {
public:
    FrameCover(ObjScene* scene, CloseUpLoaderBase* owner);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    CloseUpLoaderBase* GetOwner() const { return m_owner; }

private:
    CloseUpLoaderBase* m_owner;
};

} // namespace Tide
