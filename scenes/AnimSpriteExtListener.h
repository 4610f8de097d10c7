#pragma once

namespace Tide {

class AnimSpriteExt;

// Told by an extended sprite when its one-shot animation has ended and when one of its crop tweens
// has reached its target. Playable scenes implement it; both hooks do nothing by default.
class AnimSpriteExtListener {
public:
    virtual ~AnimSpriteExtListener() = default;
    virtual void OnAnimationFinished(AnimSpriteExt*) {}
    virtual void OnTweenFinished(AnimSpriteExt*) {}
};

} // namespace Tide
