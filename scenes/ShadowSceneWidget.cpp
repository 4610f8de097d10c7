/*
 * Turns elapsed time into a black rectangle's alpha: each update spends either the delay or the
 * duration, and Draw asks GetAlpha for the value that belongs to the time reached. The window size
 * is remembered so that an update can notice a resize and cover the window again. Once the
 * duration is reached, mDone lets the ending run a single time: the widget leaves its manager, is
 * queued for deletion, then informs its scene and the callback.
 */
#include "scenes/ShadowSceneWidget.h"

#include "app/TideAppBase.h"
#include "framework/Graphics.h"
#include "framework/WidgetManager.h"
#include "scenes/QuenScene.h"

#include <algorithm>

namespace Tide {

ShadowSceneWidget::ShadowSceneWidget(int mode, QuenScene* scene, Callback callback, float durationMs,
                                     float delayMs)
    : mMode(mode), mDuration(durationMs), mDelay(delayMs), mScene(scene), mCallback(callback) {
    // Above every screen, whatever their order.
    mZOrder = 1000;
    if (TideAppBase* app = TideAppBase::GetApp()) {
        mWindowWidth = app->GetWidth();
        mWindowHeight = app->GetHeight();
        Resize(0, 0, mWindowWidth, mWindowHeight);
        if (WidgetManager* manager = app->GetWidgetManager()) manager->AddWidget(this);
    }
}

ShadowSceneWidget::~ShadowSceneWidget() = default;

// ---- Timing ----

void ShadowSceneWidget::UpdateF(float step) {
    Widget::UpdateF(step);
    TideAppBase* app = TideAppBase::GetApp();
    if (app != nullptr && (app->GetWidth() != mWindowWidth || app->GetHeight() != mWindowHeight)) {
        mWindowWidth = app->GetWidth();
        mWindowHeight = app->GetHeight();
        Resize(0, 0, mWindowWidth, mWindowHeight);
    }
    // The end is seen one frame after the time is reached, as the screens expect.
    if (!mDone && mDuration <= static_cast<float>(static_cast<int>(mElapsed))) {
        // Elapsed time is cut to whole milliseconds for this test: with a duration of 500, 499.9
        // counts as 499 and the fade goes on.
        mDone = true;
        if (mWidgetManager != nullptr) mWidgetManager->RemoveWidget(this);
        // The members read from here on, also after the callback, rely on this deletion being
        // deferred to the end of the frame.
        if (app != nullptr) app->SafeDeleteWidget(this);
        // Set before the callback, which therefore finds the scene already closing.
        if (mMode == kFadeOut && mScene != nullptr) mScene->m_closing = true;
        if (mCallback != nullptr) mCallback();
    }
    // Time left over from the delay is not carried into the fade: a delay of 15 with steps of 1
    // goes to 5, then -5, and elapsed time starts growing on the next update.
    if (mDelay > 0)
        mDelay -= step * 10.0f;
    else
        mElapsed += step * 10.0f;
    MarkDirty();
}

// ---- Drawing ----

namespace {
// The share of the fade done, 0 .. 255; a fade of no length is over at once.
int FadeProgress(float elapsed, float duration) {
    if (!(duration > 0.0f)) return 255;
    // The ratio may reach 2, giving 510 for a fade that has overrun; GetAlpha clamps the final
    // alpha.
    return static_cast<int>(std::clamp(elapsed / duration, 0.0f, 2.0f) * 255.0f);
}
} // namespace

int ShadowSceneWidget::GetAlpha() const {
    int a = FadeProgress(mElapsed, mDuration);
    if (mMode == kFadeIn) a = 255 - a;
    // Halfway through, progress is 127 and the veil's alpha 73; it reaches 0 at progress 200,
    // before the duration is over.
    if (mMode == kDim) a = kVeilAlpha - a;
    return std::clamp(a, 0, 255);
}

void ShadowSceneWidget::Draw(Graphics& g) {
    g.PushState();
    const int alpha = GetAlpha();
    g.SetColor(Color{0, 0, 0, alpha});
    g.FillRect(0, 0, mWidth, mHeight);
    if (mMode == kDim) DrawVeilSymbol(g, alpha);
    g.PopState();
}

void ShadowSceneWidget::DrawVeilSymbol(Graphics& g, int alpha) {
    const int w = mWidth, h = mHeight;
    if (alpha >= kVeilAlpha) {
        // No time has passed yet: the pause sign.
        g.SetColor(Color{200, 200, 200, alpha / 2});
        const int top = h / 2 - kPauseBarHeight / 2;
        g.FillRect(w / 2 - kPauseBarGap - kPauseBarWidth, top, kPauseBarWidth, kPauseBarHeight);
        g.FillRect(w / 2 + kPauseBarGap, top, kPauseBarWidth, kPauseBarHeight);
        return;
    }
    if (alpha <= 0) return;
    // The play triangle grows from 100 to 200 pixels while it fades out.
    const int s = static_cast<int>((2.0f - static_cast<float>(alpha) / 200.0f) * 100.0f);
    // At alpha 100, s is 150: the upright edge stands 85 pixels left of the centre and the tip 95
    // right of it.
    const int left = w / 2 - s / 2 - 10;
    const int points[6] = {left, h / 2 - s / 2, w / 2 - s / 2 + s + 20, h / 2, left, h / 2 + s / 2};
    g.SetColor(Color{255, 255, 255, alpha});
    g.FillPolygon(points, 3);
}

} // namespace Tide
