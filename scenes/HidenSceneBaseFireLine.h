#pragma once
#include "scenes/AnimSpriteExt.h"
#include "scenes/HidenSceneBase.h"

namespace Tide {

// The strike line over a slot's words: revealed from the left over 1.1 s, shown whole after 1.0 s,
// then faded out over 3.0 s, after which it removes itself.
class HidenSceneBase::FireLine : public AnimSpriteExt {
public:
    enum Timer { kTimerWhole = 0, kTimerGone = 1 };
    static constexpr float kWidth = 148.0f, kHeight = 11.0f;
    static constexpr float kRevealSeconds = 1.1f;
    static constexpr float kWholeAfter = 1.0f;
    static constexpr float kFadeSeconds = 3.0f;

    // Centred on (x, y), the centre of the slot text, in the HUD level.
    FireLine(HidenSceneBase* scene, float x, float y);

    void OnTimer(int id) override;
};

} // namespace Tide
