#pragma once
#include "framework/Sprite.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tide {

// A sprite that plays an animation resource: a list of cels of one image shown at a frame rate,
// looped or once, optionally cross-fading into the next frame. The animation follows the object's
// clock; a one-shot animation stops on its last frame and calls OnAnimationFinished.
class AnimSprite : public Sprite {
public:
    explicit AnimSprite(ObjScene* scene);

    void Update(float now) override;
    void Draw(Graphics& g) override;
    virtual void OnAnimationFinished() {}

    // Shows a still image; the animation is forgotten.
    void SetImage(const std::wstring& id, int cel = 0);
    void SetImage(const std::string& id, int cel = 0);
    // Without restart a looped animation that is already playing keeps its phase.
    void PlayAnimation(const std::wstring& id, bool restart);
    void PlayAnimation(const std::string& id, bool restart);
    // Plays the animation once through in `seconds`.
    void PlayAnimationTimed(const std::wstring& id, float seconds);
    std::wstring GetAnimationId() const { return mAnimationId; }

    void SetFrameBlending(bool on) { mFrameBlending = on; }
    // The fraction of a frame's time during which the next frame fades in.
    void SetBlendWindow(float window) { mBlendWindow = window; }
    bool IsAnimating() const { return mAnimating; }
    // Freezes the animation on the frame it shows.
    void StopAnimation() { mAnimating = false; }
    bool IsLooped() const { return mLooped; }
    void SetLooped(bool looped) { mLooped = looped; }
    int GetCurrentFrame() const { return mCurrentFrame; }
    float GetFramePosition() const { return mFramePosition; }
    float GetFramesPerSecond() const { return mFramesPerSecond; }
    const std::vector<int32_t>& GetFrames() const { return mFrames; }

protected:
    std::wstring mAnimationId;
    bool mLooped = false;
    bool mRandomStart = false;
    bool mFrameBlending = false;
    float mBlendWindow = 0.25f;
    float mFramesPerSecond = 0.0f;
    std::vector<int32_t> mFrames;
    int32_t mCurrentFrame = 0;
    float mStartTime = 0.0f;
    float mPassTime = 0.0f;
    int32_t mFrameCounter = 0;
    float mFramePosition = 0.0f;
};

} // namespace Tide
