#pragma once
#include "framework/BaseGameObj.h"
#include "framework/ObjMouseListener.h"
#include "scenes/HidenSceneBase.h"

namespace Tide {

// The catcher of misses: an invisible sheet over the whole picture, the front-most object of the
// world, that blocks nothing. Every left press on the picture reaches it beside whatever else it
// hits; the scene counts the press as a miss when no catcher took it in the same tick. Clicks on
// the interface levels never reach the world, so they never reach it either.
class HidenSceneBase::MissClickReCover : public BaseGameObj, public ObjMouseListener {
public:
    static constexpr float kX = 640.0f, kY = 384.0f;
    static constexpr float kWidth = 1280.0f, kHeight = 768.0f;

    // Queued at the end of world layer 0 of `scene`.
    explicit MissClickReCover(HidenSceneBase* scene);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;

private:
    HidenSceneBase* m_scene;
};

} // namespace Tide
