/*
 * Runs two kinds of timed work on an animated sprite: crop tweens for the four edges, and actions
 * performed when a reserved timer id falls due. UpdateActions advances the tweens held in m_tweens
 * and hands each new fraction to ApplyCrop. OnNamedTimer reads an action's parameters out of the
 * timer's name, and blinking and cel toggling keep going by setting their own timer again. The
 * listener may be null and is checked before each call.
 */
#include "scenes/AnimSpriteExt.h"

#include "engine/KLog.h"
#include "scenes/AnimSpriteExtListener.h"

#include <algorithm>
#include <cstdio>

namespace Tide {

AnimSpriteExt::AnimSpriteExt(ObjScene* scene) : AnimSprite(scene) {
    mTypeTag = L"AnimSpriteExt";
}

// ---- Crop tweens ----

float AnimSpriteExt::GetCropFraction(Edge edge) const {
    // An uncropped sprite ignores the stored bounds and counts as fully visible.
    if (!mCrop) return 1.0f;
    switch (edge) {
    case kLeft:
        // Each edge reads the opposite bound: with mCropRight at 0.3 the visible part seen from
        // the left is 0.3, and with mCropLeft at 0.7 the part seen from the right is 1 - 0.7 =
        // 0.3.
        return mCropRight;
    case kRight:
        return 1.0f - mCropLeft;
    case kTop:
        return mCropBottom;
    case kBottom:
        return 1.0f - mCropTop;
    default:
        return 1.0f;
    }
}

void AnimSpriteExt::StartCropTween(Edge edge, float duration, float target) {
    // The edge indexes m_tweens, so a value outside 0 to 3, kEdgeCount included, is dropped here.
    if (edge < 0 || edge >= kEdgeCount) return;
    CropTween& tween = m_tweens[edge];
    // Written so that a NaN duration is raised too.
    tween.duration = duration >= kMinTweenDuration ? duration : kMinTweenDuration;
    tween.elapsed = 0.0f;
    tween.from = GetCropFraction(edge);
    tween.to = target;
    tween.running = true;
    // Set only after GetCropFraction has been read: with the flag already up, an uncropped sprite
    // would start from its stored bounds and not from 1.
    mCrop = true;
}

void AnimSpriteExt::ApplyCrop(Edge edge, float fraction) {
    switch (edge) {
    case kRight:
        CropToRight(fraction);
        break;
    case kLeft:
        CropToLeft(fraction);
        break;
    case kBottom:
        CropToBottom(fraction);
        break;
    case kTop:
        CropToTop(fraction);
        break;
    default:
        break;
    }
}

void AnimSpriteExt::UpdateActions(float step) {
    AnimSprite::UpdateActions(step);
    for (int i = 0; i < kEdgeCount; ++i) {
        CropTween& tween = m_tweens[i];
        if (!tween.running) continue;
        // A step counts hundredths of a second while durations are in seconds, so a step of 2 adds
        // 0.02.
        tween.elapsed += step * 0.01f;
        if (tween.elapsed >= tween.duration) {
            tween.elapsed = tween.duration;
            // Cleared before the listener is called, so IsTweenRunning already answers false for
            // this edge inside the hook.
            tween.running = false;
            // The listener hears of the end before the final value is shown.
            if (m_listener != nullptr) m_listener->OnTweenFinished(this);
        }
        // Linear progress: from 1 to 0 over 0.5 seconds, an elapsed time of 0.25 gives 1 - 1 *
        // 0.25 / 0.5 = 0.5.
        ApplyCrop(static_cast<Edge>(i),
                  tween.from + (tween.to - tween.from) * tween.elapsed / tween.duration);
    }
}

// ---- Animation end ----

void AnimSpriteExt::OnAnimationFinished() {
    if (m_listener != nullptr) m_listener->OnAnimationFinished(this);
}

// ---- Timer actions ----

void AnimSpriteExt::SetTimer(float delay, int id, const std::string& name) {
    BaseGameObj::SetTimer(delay, id);
    // Relies on the base call having put the new timer at the back of mTimers; the name would
    // otherwise land on another timer.
    mTimers.back().name = name;
}

float AnimSpriteExt::SafePeriod(float seconds) {
    // A NaN fails the comparison too and gets the default.
    return seconds > 0.0f ? seconds : kDefaultPeriod;
}

void AnimSpriteExt::SetCelToggle(int celA, int celB, float seconds) {
    m_celA = celA;
    m_celB = celB;
    m_togglePeriod = seconds;
    // The next toggle timer shows cel A first, whatever the phase was before. No timer is set
    // here.
    m_togglePhase = true;
}

void AnimSpriteExt::StartBlink(float period) {
    m_blinkPeriod = period;
    BaseGameObj::SetTimer(SafePeriod(m_blinkPeriod), kTimerBlink);
}

void AnimSpriteExt::StartCelToggle(int celA, int celB, float period) {
    SetCelToggle(celA, celB, period);
    BaseGameObj::SetTimer(SafePeriod(m_togglePeriod), kTimerCelToggle);
}

namespace {
void LogBadParameters(int id, const std::string& name) {
    logMessage("Tide::AnimSpriteExt::OnNamedTimer : ERROR : Timer %d has unreadable parameters \"%s\"; "
               "nothing done.",
               id, name.c_str());
}
} // namespace

void AnimSpriteExt::OnNamedTimer(int id, const std::string& name) {
    switch (id) {
    case kTimerSetCel: {
        int cel = 0;
        // The count of converted values is the check: a name without a leading number is logged
        // and the cel stays as it is.
        if (std::sscanf(name.c_str(), "%d", &cel) != 1) return LogBadParameters(id, name);
        SetCel(cel);
        break;
    }
    case kTimerShow:
        SetVisible(true);
        break;
    case kTimerHide:
        SetVisible(false);
        break;
    case kTimerFade: {
        int alpha = 0;
        float seconds = 0.0f;
        if (std::sscanf(name.c_str(), "%d %f", &alpha, &seconds) != 2) return LogBadParameters(id, name);
        FadeTo(std::clamp(alpha, 0, 255), seconds, static_cast<int32_t>(EaseType::Linear));
        break;
    }
    case kTimerMove: {
        float x = 0.0f, y = 0.0f;
        if (std::sscanf(name.c_str(), "%f %f", &x, &y) != 2) return LogBadParameters(id, name);
        SetPosition(x, y);
        break;
    }
    case kTimerSize: {
        float w = 0.0f, h = 0.0f, seconds = 0.0f;
        if (std::sscanf(name.c_str(), "%f %f %f", &w, &h, &seconds) != 3) return LogBadParameters(id, name);
        SizeTo(seconds, static_cast<int32_t>(EaseType::Sigmoid), w, h);
        break;
    }
    case kTimerBlink:
        SetVisible(!mVisible);
        // The period is read again at every flip, so a changed SetBlinkPeriod counts from the next
        // timer on.
        BaseGameObj::SetTimer(SafePeriod(m_blinkPeriod), kTimerBlink);
        break;
    case kTimerCelToggle:
        SetCel(m_togglePhase ? m_celA : m_celB);
        m_togglePhase = !m_togglePhase;
        BaseGameObj::SetTimer(SafePeriod(m_togglePeriod), kTimerCelToggle);
        break;
    default:
        break;
    }
}

} // namespace Tide
