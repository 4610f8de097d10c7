#pragma once
#include "extras/Dolphin.h"
#include "framework/BaseGameObj.h"
#include "framework/ObjMouseListener.h"

namespace Tide {

// The fish carrier of the dolphin pool: an invisible object over the whole screen. A press on the
// fish or its bucket picks the fish up (or puts it back); the carried fish follows the pointer, and
// a press anywhere else throws it to the dolphin.
class Dolphin::BigObj : public BaseGameObj, public ObjMouseListener {
public:
    BigObj(Dolphin* pool, Sprite* fish, Sprite* bucket);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseMove(BaseGameObj* obj, float x, float y) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

    bool IsCarrying() const { return m_carrying; }
    Sprite* GetCarriedFish() const { return m_carried; }

private:
    Dolphin* m_pool;
    Sprite* m_carried = nullptr;
    Sprite* m_fish;
    Sprite* m_bucket;
    bool m_carrying = false;
};

} // namespace Tide
