#include "scenes/ShadowSceneWidget.h"

#include "app/TideAppBase.h"
#include "framework/Graphics.h"
#include "framework/WidgetManager.h"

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
        mDone = true;
        if (mWidgetManager != nullptr) mWidgetManager->RemoveWidget(this);
        if (app != nullptr) app->SafeDeleteWidget(this);
        if (mCallback != nullptr) mCallback();
    }
    if (mDelay > 0)
        mDelay -= step * 10.0f;
    else
        mElapsed += step * 10.0f;
    MarkDirty();
}

int ShadowSceneWidget::GetAlpha() const {
    int a = mDuration > 0 ? static_cast<int>(mElapsed / mDuration * 255.0f) : 255;
    if (mMode == kFadeIn) a = 255 - a;
    if (mMode == kDim) a = 200 - a;
    return std::clamp(a, 0, 255);
}

void ShadowSceneWidget::Draw(Graphics& g) {
    g.PushState();
    g.SetColor(Color{0, 0, 0, GetAlpha()});
    g.FillRect(0, 0, mWidth, mHeight);
    g.PopState();
}

} // namespace Tide
