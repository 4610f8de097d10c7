#pragma once
#include "framework/ObjMouseListener.h"
#include "hud/Journal.h"
#include "scenes/VertexAnimObj.h"

namespace Tide {

// The turtle on the journal's cover (the strategy guide shows one too): a left click while it rests
// plays its animation forward and then back again; clicks while it moves are ignored.
class Journal::Turtle : public VertexAnimObj, public ObjMouseListener {
public:
    explicit Turtle(ObjScene* scene);

    void OnAnimationEnd() override;
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

    bool IsBusy() const { return m_busy; }

private:
    bool m_busy = false;
};

} // namespace Tide
