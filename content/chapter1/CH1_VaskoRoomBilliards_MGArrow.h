#pragma once
#include "core/FPoint.h"
#include "content/chapter1/CH1_VaskoRoomBilliards_MG.h"
#include "framework/Sprite.h"

namespace Tide {

// The aim of the slingshot: a shaft on GUI level 1 (drawn over the table during the drag) with its
// head at the tip. It points from the ball the way the ball will run, as long as the pull, up to its
// own length; both start transparent.
class CH1_VaskoRoomBilliards_MG::Arrow : public Sprite {
public:
    static constexpr float kShaftWidth = 8.0f;
    static constexpr float kShaftHeight = 132.0f;
    static constexpr float kHeadWidth = 40.0f;
    static constexpr float kHeadHeight = 52.0f;

    explicit Arrow(CH1_VaskoRoomBilliards_MG* scene);

    // Fade shaft and head to 255 / to 0 over `seconds`.
    void Show(float seconds);
    void Hide(float seconds);
    // Points the arrow from `start` to `end` (cut to the shaft's length); the part that shows, 0 .. 1.
    float Aim(const FPoint& start, const FPoint& end);
    Sprite* GetHead() const { return m_head; }

private:
    Sprite* m_head;
};

} // namespace Tide
