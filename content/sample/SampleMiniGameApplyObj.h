#pragma once
#include "content/sample/SampleMiniGame.h"
#include "framework/BaseGameObj.h"
#include "framework/ObjMouseListener.h"

namespace Tide {

// The invisible click area over the locked lamp machine: the gear held on the cursor fits, and the
// game starts; an empty hand or another item hears the message line. The back catcher stays usable
// above it along the bottom edge.
class SampleMiniGame::ApplyObj : public BaseGameObj, public ObjMouseListener {
public:
    static constexpr float kX = 640.0f;
    static constexpr float kY = 300.0f;
    static constexpr float kWidth = 1280.0f;
    static constexpr float kHeight = 645.0f;

    // Queued in the owner's world level.
    explicit ApplyObj(SampleMiniGame* owner);

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;

private:
    SampleMiniGame* m_owner;
};

} // namespace Tide
