#pragma once
#include "framework/BaseGameObj.h"
#include "framework/ObjScene.h"

#include <algorithm>
#include <vector>

namespace testsupport {

// The least scene game objects need, with the real scene's deferred deletion: DeleteObject only
// queues, and Flush deletes at the "end of the tick". Records what the objects asked of it.
class TestObjScene : public Tide::ObjScene {
public:
    ~TestObjScene() override {
        Flush();
        for (Tide::BaseGameObj* o : owned)
            delete o;
    }

    // Objects made through here belong to the scene, like the real scene's objects.
    template <class T, class... Args> T* Make(Args&&... args) {
        T* o = new T(this, std::forward<Args>(args)...);
        owned.push_back(o);
        return o;
    }

    bool AddToRender(Tide::BaseGameObj* obj, int group) override {
        if (group < 0 || group > 4) group = 0;
        obj->mRenderGroup = group;
        obj->mInRender = true;
        obj->mEverRendered = true;
        if (group == 0) obj->mPlacedInLayer = true;
        rendered.push_back(obj);
        obj->OnAddedToRender();
        return true;
    }
    bool SetObjectLayer(Tide::BaseGameObj*, int layer) override {
        ++layerCalls;
        return refuseLayers ? false : layer >= 0 && layer <= 31;
    }
    void OnObjectLayerChanged(Tide::BaseGameObj*, int layer) override { layerChanges.push_back(layer); }
    bool EnableObjectMouse(Tide::BaseGameObj* obj) override {
        if (refuseMouse) return false;
        mouseQueue.push_back(obj);
        return true;
    }
    void DisableObjectMouse(Tide::BaseGameObj* obj) override {
        mouseQueue.erase(std::remove(mouseQueue.begin(), mouseQueue.end(), obj), mouseQueue.end());
    }
    void AddKeyListener(Tide::BaseGameObj* obj) override { keyListeners.push_back(obj); }
    void DeleteObject(Tide::BaseGameObj* obj) override {
        ++deleteCalls;
        obj->OnRemovedFromScene();
        pendingDelete.push_back(obj);
    }
    void RegisterPausable(Tide::BaseGameObj* obj) override { pausable.push_back(obj); }

    // The scene's safe point: deletes what was removed during the tick.
    void Flush() {
        std::vector<Tide::BaseGameObj*> doomed;
        doomed.swap(pendingDelete);
        for (Tide::BaseGameObj* o : doomed) {
            if (std::find(deleted.begin(), deleted.end(), o) != deleted.end()) continue;
            deleted.push_back(o);
            rendered.erase(std::remove(rendered.begin(), rendered.end(), o), rendered.end());
            mouseQueue.erase(std::remove(mouseQueue.begin(), mouseQueue.end(), o), mouseQueue.end());
            owned.erase(std::remove(owned.begin(), owned.end(), o), owned.end());
            delete o;
        }
    }

    bool refuseLayers = false;
    bool refuseMouse = false;
    int layerCalls = 0;
    int deleteCalls = 0;
    std::vector<int> layerChanges;
    std::vector<Tide::BaseGameObj*> owned, rendered, mouseQueue, keyListeners, pausable, pendingDelete;
    std::vector<Tide::BaseGameObj*> deleted; // addresses only, never dereferenced
};

} // namespace testsupport
