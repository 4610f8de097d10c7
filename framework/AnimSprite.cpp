/*
 * Turns the object's clock into a cel to show. PlayAnimation copies the frames and the rate from
 * the resource and sets the start time. Update derives the frame from the time passed since then,
 * so skipped updates lose no time, and Draw may lay the next frame under the current one. A
 * stopped or finished animation leaves its last shown cel in place.
 */
#include "framework/AnimSprite.h"

#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "framework/ResourceManager.h"
#include "platform/WinRand.h"

#include <algorithm>
#include <cmath>

namespace Tide {

AnimSprite::AnimSprite(ObjScene* scene) : Sprite(scene) {
    mTypeTag = L"AnimSprite";
}

void AnimSprite::SetImage(const std::wstring& id, int cel) {
    Sprite::SetImage(id, cel);
    // With no id remembered, a later PlayAnimation of the same id looks it up afresh.
    mAnimationId.clear();
}

void AnimSprite::SetImage(const std::string& id, int cel) {
    SetImage(std::wstring(id.begin(), id.end()), cel);
}

void AnimSprite::PlayAnimation(const std::string& id, bool restart) {
    PlayAnimation(std::wstring(id.begin(), id.end()), restart);
}

void AnimSprite::PlayAnimation(const std::wstring& id, bool restart) {
    // For the id already held, the stored copy is used, with any rate set since by
    // PlayAnimationTimed.
    if (id != mAnimationId) {
        ResourceManager::AnimationRes* anim =
            mResourceManager != nullptr ? mResourceManager->GetAnimationRes(id) : nullptr;
        if (anim == nullptr) {
            const std::wstring text = L"Animation - [" + id + L"] not found!!!";
            KMiscTools::messageBoxW(L"Error!!!", text.c_str());
            return;
        }
        // Frames are picked by position within a pass: a record without frames or with a rate of
        // zero would divide by zero, so it is refused like a missing one.
        if (anim->frames.empty() || !(anim->fps > 0.0f)) {
            logMessage("Tide::AnimSprite::PlayAnimation : ERROR : Animation [%ls] has %d frames at %g fps; "
                       "not played.",
                       id.c_str(), int(anim->frames.size()), double(anim->fps));
            return;
        }
        mAnimationId = id;
        mLooped = anim->looped;
        mRandomStart = anim->randomStart;
        mFramesPerSecond = anim->fps;
        mFrames = anim->frames;
        mPassTime = float(mFrames.size()) / mFramesPerSecond;
        // The base version is called because this class's SetImage would clear the id stored just
        // above.
        if (mImage == nullptr || anim->imageId != mImageId) Sprite::SetImage(anim->imageId, 0);
    }
    const int32_t count = int32_t(mFrames.size());
    if (count == 0) return;
    const float now = GetTime();
    if (restart || !mLooped) {
        mStartTime = now;
        mCurrentFrame = mRandomStart ? platform::WinRand::next() % count : 0;
        SetCel(mFrames[size_t(mCurrentFrame)]);
    }
    if (!restart) {
        // With 10 frames in a pass of 2 seconds, 2.5 seconds after the start give 12.5 and so
        // frame 2.
        mFramePosition = (now - mStartTime) / mPassTime * float(count);
        mFrameCounter = int32_t(mFramePosition);
        // Adding count keeps the index at 0 or above when the clock is behind the start time: -3
        // of 10 becomes 7.
        mCurrentFrame = ((mFrameCounter % count) + count) % count;
        SetCel(mFrames[size_t(mCurrentFrame)]);
    }
    mAnimating = true;
}

void AnimSprite::PlayAnimationTimed(const std::wstring& id, float seconds) {
    PlayAnimation(id, true);
    // A refused animation leaves the old id in place, and the rate of that one must not change.
    if (mAnimationId != id) return;
    if (!(seconds > 0.0f)) {
        logMessage("Tide::AnimSprite::PlayAnimationTimed : ERROR : Animation [%ls] asked to last %g s; "
                   "played at its own rate.",
                   id.c_str(), double(seconds));
        return;
    }
    const float count = float(mFrames.size());
    // 12 frames in 3 seconds give 4 a second, and the pass time comes out as the 3 seconds asked
    // for.
    mFramesPerSecond = count / seconds;
    mPassTime = count / mFramesPerSecond;
}

void AnimSprite::Update(float now) {
    Sprite::Update(now);
    if (!mAnimating || mFrames.empty() || !(mPassTime > 0.0f)) return;
    const uint32_t count = uint32_t(mFrames.size());
    mFramePosition = float(count) * (now - mStartTime) / mPassTime;
    const int32_t index = int32_t(mFramePosition);
    mFrameCounter = index;
    // Compared unsigned, so a clock behind the start time counts as past the end too.
    const uint32_t u = uint32_t(index);
    if (u >= count) {
        if (mLooped) {
            mCurrentFrame = int32_t(u % count);
            SetCel(mFrames[u % count]);
        } else {
            // Cleared first, so the hook may start another animation. No cel is set here: the one
            // shown last stays.
            mAnimating = false;
            OnAnimationFinished();
        }
        return;
    }
    if (index == mCurrentFrame) return;
    mCurrentFrame = index;
    SetCel(mFrames[u]);
}

void AnimSprite::Draw(Graphics& g) {
    const int32_t count = int32_t(mFrames.size());
    if (!mFrameBlending || mImage == nullptr || count == 0 || !(mBlendWindow > 0.0f) || mCurrentFrame < 0 ||
        mCurrentFrame >= count) {
        Sprite::Draw(g);
        return;
    }
    int32_t next = mCurrentFrame + 1;
    if (next >= count) {
        if (!mLooped) {
            Sprite::Draw(g);
            return;
        }
        next = 0;
    }
    const float f = mFramePosition - std::floor(mFramePosition);
    // With a window of 0.25 the blend starts once f is above 0.75. At f = 0.9 u is 0.6, so an
    // alpha of 200 is drawn at about 80.
    if (!(f + mBlendWindow > 1.0f)) {
        Sprite::Draw(g);
        return;
    }
    const float u = std::min(std::max((f + mBlendWindow - 1.0f) / mBlendWindow, 0.0f), 1.0f);
    const int32_t cel = mCel;
    const int32_t alpha = mAlpha;
    // The next frame underneath at full strength, the current one fading out over it.
    SetCel(mFrames[size_t(next)]);
    Sprite::Draw(g);
    SetCel(mFrames[size_t(mCurrentFrame)]);
    // Written directly and not through SetColor, which would pass the reduced alpha on to the
    // children.
    mAlpha = int32_t((1.0f - u) * float(alpha));
    Sprite::Draw(g);
    mAlpha = alpha;
    SetCel(cel);
}

} // namespace Tide
