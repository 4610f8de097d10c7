#pragma once
#include "content/chapter1/Chapter1_HouseShip.h"
#include "framework/BaseGameObj.h"
#include "framework/ObjMouseListener.h"

namespace Tide {

class ObjScene;

// An invisible relay laid over an object that a tutorial blocker covers: it takes the object's place
// and size and passes the mouse on to the object's own listener, as if the object had been hit. A
// press first ends the map step, so the step's blocker is gone before the object acts.
class Chapter1_HouseShip::TDelegater : public BaseGameObj, public ObjMouseListener {
public:
    explicit TDelegater(ObjScene* scene);

    // Takes the position and size of `object` and relays to it from now on (null relays nothing).
    void Attach(BaseGameObj* object);
    BaseGameObj* GetAttached() const { return m_attached; }

    void Draw(Graphics& g) override;
    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseMove(BaseGameObj* obj, float x, float y) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

private:
    // The attached object's listener, when it is still in its scene.
    ObjMouseListener* Target() const;

    BaseGameObj* m_attached = nullptr;
};

} // namespace Tide
