/*
 * Turns mouse events into a click or a judged gesture. A press reports a click at once or, for a
 * gesture, clears the samples and lays down a capture object whose events come back to this
 * catcher. Drag events then fill points one by one until the point count is reached or the button
 * is released; both ways judge the good share, report through FinishGesture and clean up in
 * EndGesture. The sample count is also the index into m_covered and m_angles, so both need
 * m_pointCount entries.
 */
#include "scenes/MotionCatcher.h"

#include "framework/AnimSprite.h"
#include "framework/EaseType.h"
#include "framework/ObjScene.h"
#include "scenes/MotionCatcherEventListener.h"
#include "scenes/MotionCatcherHost.h"
#include "scenes/MotionCatcherInternal.h"

#include <algorithm>

namespace Tide {

using namespace motioncatcher;

// ---- Clicks and gestures ----

void MotionCatcher::OnLeftButtonDown(BaseGameObj* obj, float x, float y) {
    if (m_disabled) return;
    if (MotionCatcherHost* host = Host()) host->OnCatcherHit();
    if (m_gestureKind == kGestureClick) {
        if (m_listener == nullptr)
            OnActivated(true);
        else if (m_closeUp)
            m_listener->OnCloseUpCatcherClick(m_eventName, true);
        else
            m_listener->OnCatcherClick(m_eventName, true);
        return;
    }
    // Only a press on the catcher itself starts a gesture, not one that arrives through the
    // capture object.
    if (obj != this) return;
    m_dirX = m_dirY = 0.0f;
    std::fill(m_covered.begin(), m_covered.end(), false);
    std::fill(m_angles.begin(), m_angles.end(), -1.0f);
    // Every gesture counts its samples from the start.
    m_sampleCount = 0;
    m_paused = false;
    StartCapture(x, y);
    m_refX = m_lastX = x;
    m_refY = m_lastY = y;
}

void MotionCatcher::StartCapture(float x, float y) {
    RemoveCapture();
    auto* capture = new BaseGameObj(mScene);
    capture->SetName("catcher capture");
    capture->SetPosition(x, y);
    capture->SetSize(kCaptureSize, kCaptureSize);
    capture->SetLayer(0);
    mScene->AddToRender(capture, mRenderGroup);
    capture->SetMouseListener(this);
    capture->mMouseBlocker = true;
    m_capture = capture;
}

void MotionCatcher::RemoveCapture() {
    if (m_capture == nullptr) return;
    BaseGameObj* capture = m_capture;
    m_capture = nullptr;
    capture->Remove();
}

int MotionCatcher::CountCovered(int first, int last) const {
    first = std::max(first, 0);
    last = std::min(last, m_pointCount);
    int count = 0;
    for (int i = first; i < last; ++i)
        if (m_covered[static_cast<size_t>(i)]) ++count;
    return count;
}

bool MotionCatcher::IsGestureSuccess(int good, int points) {
    if (points <= 0) return false;
    // The comparison is strict: of 20 points, 15 good ones give 0.75 and fail, while 16 pass.
    return static_cast<float>(good) / static_cast<float>(points) > kSuccessShare;
}

void MotionCatcher::OnMouseDrag(BaseGameObj* obj, float x, float y) {
    if (m_disabled || m_capture == nullptr || obj != m_capture) return;
    float dx = x - m_refX, dy = y - m_refY;
    Normalize(dx, dy);
    // Averaging with the running direction lets one jerky sample turn it only partway. The first
    // sample counts whole, since the direction starts at zero and is normalized after halving.
    m_dirX = (m_dirX + dx) / 2.0f;
    m_dirY = (m_dirY + dy) / 2.0f;
    Normalize(m_dirX, m_dirY);
    // A mirrored catcher's gesture runs mirrored; the smoothed direction itself stays as drawn.
    const float seenX = mMirrorX ? -m_dirX : m_dirX;
    if (m_sampleCount > 0 && m_sampleCount % 5 == 0) {
        m_refX = m_lastX;
        m_refY = m_lastY;
    }
    m_lastX = x;
    m_lastY = y;
    // Good linear strokes lie around 90 here, not 0: with an arrow angle of 270, a stroke to the
    // right gives 0 - 270 = -270, then 90 after the wrap, which AlongArrow accepts.
    int r = static_cast<int>(VectorAngleDegrees(seenX, m_dirY) - m_arrowAngle) % 360;
    if (r < 0) r += 360;

    const int n = m_pointCount;
    if (m_sampleCount >= n) {
        // The gesture has all its points: it ends by itself, point 0 not counted.
        FinishGesture(IsGestureSuccess(CountCovered(1, n), n));
        m_sampleCount = 0;
        EndGesture(1.0f);
        return;
    }
    const int i = m_sampleCount;
    const size_t at = static_cast<size_t>(i);
    switch (m_gestureKind) {
    case kGestureDrag:
        m_covered[at] = AlongArrow(r);
        m_sampleCount = i + 1;
        break;
    case kGestureBackForth: {
        // Samples during the turn pause are not stored, though the direction above keeps following
        // the mouse.
        if (m_paused) break;
        m_covered[at] = AlongArrow(r);
        m_sampleCount = i + 1;
        const int c = m_sampleCount;
        if (c == 20 || c == 60 || c == 40 || c == 80) {
            const bool turn = c == 20 || c == 60;
            // The arrow flips after 20 and 60 samples and flips back after 40 and 80, so points 20
            // to 39 must be drawn the opposite way.
            m_arrowAngle += turn ? 180.0f : -180.0f;
            m_arrowTurned = turn;
            if (m_arrow != nullptr) {
                m_arrow->RotateTo(m_arrowAngle, 0.25f, EaseType::Sigmoid);
                m_arrow->SizeTo(0.25f, EaseType::SineOut, kArrowSize, kArrowSize);
            }
            m_paused = true;
            SetTimer(0.2f, kTimerTurnPause);
        }
        // At c = 21 points 1 to 20 are counted: 10 good ones give 0.476 and fail, 11 give 0.52 and
        // go on.
        if (c > 20 && static_cast<float>(CountCovered(1, c)) / static_cast<float>(c) < 0.5f) {
            // Too few good points: the next sample ends the gesture as a failure.
            m_sampleCount = n;
            return;
        }
        break;
    }
    case kGestureCircle:
    case kGestureCircleLong: {
        m_angles[at] = static_cast<float>(r);
        // The first four samples pass unjudged. A later one needs a larger angle among the three
        // before it: 75 after 100, 90, 80 is good. Crossing zero costs one point: 350 after 25,
        // 15, 5 misses, but 340 next is good again.
        bool covered = i <= 3;
        // The drawn direction turns toward smaller angles.
        for (int k = std::max(i - 3, 0); !covered && k < i; ++k)
            if (m_angles[static_cast<size_t>(k)] > static_cast<float>(r)) covered = true;
        m_covered[at] = covered;
        m_sampleCount = i + 1;
        const int c = m_sampleCount;
        if (c > 18 && static_cast<float>(CountCovered(1, c)) / static_cast<float>(c) < kSuccessShare) {
            m_sampleCount = n;
            return;
        }
        break;
    }
    default:
        return;
    }
    TellProgress(static_cast<float>(i) / static_cast<float>(n));
}

void MotionCatcher::OnLeftButtonUp(BaseGameObj* obj, float, float) {
    if (m_disabled || m_gestureKind == kGestureClick) return;
    if (m_capture == nullptr || obj != m_capture) return;
    // The share is taken of all points, so letting go early leaves the undrawn ones counted as
    // bad.
    FinishGesture(IsGestureSuccess(CountCovered(0, m_pointCount), m_pointCount));
    m_sampleCount = 0;
    EndGesture(0.5f);
}

void MotionCatcher::EndGesture(float coolDown) {
    RemoveCapture();
    SetMouseEnabled(false);
    HideArrow(EaseType::Bounce);
    RestoreDefaultCursor();
    SetTimer(coolDown, kTimerCoolDown);
}

void MotionCatcher::FinishGesture(bool success) {
    if (m_arrow != nullptr) {
        if (success)
            m_arrow->SetColor(100, 255, 100, 255);
        else
            m_arrow->SetColor(255, 50, 50, 255);
    }
    if (m_listener == nullptr)
        OnActivated(success);
    else if (m_closeUp)
        m_listener->OnCloseUpCatcherClick(m_eventName, success);
    else
        m_listener->OnCatcherClick(m_eventName, success);
    // Without this, a failure after 30 samples would leave the angle 180 degrees off for the next
    // try.
    if (!success && m_arrowTurned) {
        m_arrowAngle -= 180.0f;
        m_arrowTurned = false;
        if (m_arrow != nullptr) m_arrow->RotateTo(m_arrowAngle, 0.25f, EaseType::Sigmoid);
    }
}

} // namespace Tide
