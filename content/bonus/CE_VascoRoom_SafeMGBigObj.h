#pragma once
#include "content/bonus/CE_VascoRoom_SafeMG.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"

namespace Tide {

// The capture area of a turn of the dial: an imageless area over the whole view that follows the
// mouse while the dial is held and ends the turn on the release of any button. It does not block
// the mouse; its mouse is on only while a turn runs.
class CE_VascoRoom_SafeMG::BigObj : public AnimSprite, public ObjMouseListener {
public:
    static constexpr float kX = 640.0f;
    static constexpr float kY = 384.0f;
    static constexpr float kWidth = 1280.0f;
    static constexpr float kHeight = 768.0f;

    // Queued in the owner's world group.
    explicit BigObj(CE_VascoRoom_SafeMG* owner);

    void Draw(Graphics& g) override;
    void OnMouseDrag(BaseGameObj* obj, float x, float y) override;
    void OnMouseUp(BaseGameObj* obj, float x, float y, int button, int clicks) override;

private:
    CE_VascoRoom_SafeMG* m_game;
};

} // namespace Tide
