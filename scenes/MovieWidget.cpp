#include "scenes/MovieWidget.h"

#include "app/QuenApp.h"
#include "engine/KEvent.h"
#include "framework/Graphics.h"
#include "framework/MusicManager.h"
#include "framework/TideMovie.h"
#include "framework/WidgetManager.h"
#include "scenes/QuenMovieWidget_Callbacks.h"

#include <algorithm>

namespace Tide {

namespace {
constexpr float kOtherMusicFadeSpeed = 0.6f;
constexpr float kMovieMusicFadeSpeed = 0.3f;
} // namespace

MovieWidget::MovieWidget(const std::wstring& moviePath, int musicStreamId,
                         const std::vector<MovieSubtitle>& subtitles, QuenMovieWidget_Callbacks* listener,
                         float openFadeMs, float closeFadeMs, float endWaitSeconds, bool subtitleBand)
    : mApp(dynamic_cast<QuenApp*>(TideAppBase::GetApp())), mMusicStreamId(musicStreamId), mListener(listener),
      mEndWait(endWaitSeconds), mSubtitles(subtitles), mCloseFadeMs(closeFadeMs), mOpenFadeMs(openFadeMs),
      mSubtitleBand(subtitleBand) {
    for (MovieSubtitle& s : mSubtitles)
        s.started = false;
    mMovie = new TideMovie();
    mMovieOpened = mMovie->OpenFile(moviePath, false, std::wstring(), false);

    WidgetManager* manager = mApp != nullptr ? mApp->GetWidgetManager() : nullptr;
    if (manager != nullptr) {
        manager->AddWidget(this);
        manager->SetFocus(this);
    }
    if (mMusicStreamId >= 0 && mApp != nullptr) {
        if (MusicManager* music = mApp->GetMusicManager()) music->FadeOutAllStreams(kOtherMusicFadeSpeed);
        mApp->PlayMusicStream(mMusicStreamId, kMovieMusicFadeSpeed, false, false);
    }
    if (mApp != nullptr) Resize(0, 0, mApp->GetWidth(), mApp->GetHeight());
}

MovieWidget::~MovieWidget() {
    delete mMovie;
}

void MovieWidget::Resize(int x, int y, int w, int h) {
    Widget::Resize(x, y, w, h);
    FitVideoRect();
}

void MovieWidget::FitVideoRect() {
    const int mw = mMovie != nullptr ? mMovie->GetWidth() : 0;
    const int mh = mMovie != nullptr ? mMovie->GetHeight() : 0;
    if (mw == 0 || mh == 0) {
        mLeft = mRight = mTop = mBottom = 0;
        return;
    }
    const float aspect = static_cast<float>(mw) / static_cast<float>(mh);
    const int fittedHeight = static_cast<int>(static_cast<float>(mWidth) / aspect);
    if (mHeight >= fittedHeight) {
        mLeft = 0;
        mRight = mWidth;
        mTop = (mHeight - fittedHeight) / 2;
        mBottom = mHeight - mTop;
    } else {
        const int fittedWidth = static_cast<int>(aspect * static_cast<float>(mHeight));
        mLeft = (mWidth - fittedWidth) / 2;
        mRight = mWidth - mLeft;
        mTop = 0;
        mBottom = mHeight;
    }
}

void MovieWidget::Update() {
    Widget::Update();
    if (mClosed) return;
    if (mApp != nullptr && (mWidth != mApp->GetWidth() || mHeight != mApp->GetHeight()))
        Resize(0, 0, mApp->GetWidth(), mApp->GetHeight());
    // The movie advances on the fixed tick, so it plays on whether or not frames are drawn.
    if (mMovie != nullptr) mMovie->Update();
    // The movie's size is known once its first frame is decoded.
    if (mRight == mLeft && mMovie != nullptr && mMovie->GetWidth() > 0) FitVideoRect();
    // A movie that cannot be opened counts as ended, so the flow goes on.
    if (mMovie == nullptr || !mMovieOpened || mMovie->IsEnded()) {
        mTimeSinceEnd += 0.01f;
        if (mTimeSinceEnd > mEndWait && !mCloseStarted) {
            if (mListener != nullptr) mListener->OnMovieClosing();
            BeginClose();
        }
    }
    if (mClosingFade && mClosingFadeTime > mCloseFadeMs) Close();
}

void MovieWidget::UpdateF(float step) {
    Widget::UpdateF(step);
    mScreenTime += step * 10.0f;
    if (mClosingFade) mClosingFadeTime += step * 10.0f;
    MarkDirty();
}

float MovieWidget::FadeFactor() const {
    float f = (mOpenFadeMs <= 0 || mScreenTime >= mOpenFadeMs) ? 1.0f : mScreenTime / mOpenFadeMs;
    if (mClosingFade)
        f = (mCloseFadeMs <= 0 || mClosingFadeTime > mCloseFadeMs) ? 0.0f
                                                                   : 1.0f - mClosingFadeTime / mCloseFadeMs;
    return std::clamp(f, 0.0f, 1.0f);
}

void MovieWidget::Draw(Graphics& g) {
    if (mClosed) return;
    const float f = FadeFactor();
    g.PushState();
    g.SetColor(Color{0, 0, 0, f >= 1.0f ? 255 : static_cast<int>(f * 255.0f)});
    g.FillRect(0, 0, mWidth, mHeight);
    if (mMovie != nullptr) {
        if (mMovie->GetPicture() != nullptr && mRight > mLeft && mBottom > mTop) {
            g.SetColorizeImages(f < 1.0f);
            g.SetColor(Color{255, 255, 255, static_cast<int>(f * 255.0f)});
            g.DrawImage(mMovie, mLeft, mTop, mRight - mLeft, mBottom - mTop);
        }
    }
    g.PopState();
}

void MovieWidget::OnMouseDown(int x, int y, int button, int clicks) {
    Widget::OnMouseDown(x, y, button, clicks);
    Skip();
}

void MovieWidget::KeyDown(int key) {
    Widget::KeyDown(key);
    if (key == K_VK_ESCAPE) Skip();
}

void MovieWidget::Skip() {
    if (mClosed || mCloseStarted) return;
    if (mListener != nullptr) mListener->OnMovieClosing();
    BeginClose();
}

void MovieWidget::BeginClose() {
    if (mCloseStarted) return;
    mCloseStarted = true;
    if (!mKeepMusicOnClose && mApp != nullptr)
        if (MusicManager* music = mApp->GetMusicManager()) music->FadeOutAllStreams(kOtherMusicFadeSpeed);
    mClosingFade = true;
    mClosingFadeTime = 0;
}

void MovieWidget::Close() {
    if (mClosed) return;
    mClosed = true;
    if (mListener != nullptr) mListener->OnMovieFinished();
    delete mMovie;
    mMovie = nullptr;
    if (mWidgetManager != nullptr) mWidgetManager->RemoveWidget(this);
    if (mApp != nullptr) mApp->SafeDeleteWidget(this);
}

} // namespace Tide
