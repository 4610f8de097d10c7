// The least scene a benchmarked object needs: it takes every object and queues nothing, with the
// default views (scene pixels are screen pixels) unless a benchmark sets its own.
#pragma once

#include "framework/ObjScene.h"

namespace benchgl {

class BenchScene : public Tide::ObjScene {
public:
    bool AddToRender(Tide::BaseGameObj*, int) override { return true; }
    bool SetObjectLayer(Tide::BaseGameObj*, int) override { return true; }
    bool EnableObjectMouse(Tide::BaseGameObj*) override { return true; }
    void DisableObjectMouse(Tide::BaseGameObj*) override {}
    void AddKeyListener(Tide::BaseGameObj*) override {}
    void DeleteObject(Tide::BaseGameObj*) override {}
    void RegisterPausable(Tide::BaseGameObj*) override {}
};

} // namespace benchgl
