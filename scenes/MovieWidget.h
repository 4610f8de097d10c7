#pragma once
#include "framework/Widget.h"

#include <string>
#include <vector>

namespace Tide {

class QuenApp;
class QuenMovieWidget_Callbacks;
class TideMovie;

// One timed line of text shown over a movie.
struct MovieSubtitle {
    int streamId = -1;
    bool started = false;
    float start = 0; // ms of screen time
    float end = 0;
    std::wstring text;
};

// A movie screen: plays one Ogg Theora movie over the whole window, letterboxed to its aspect,
// fading in from black and out to black; a click or Escape skips it. It adds itself to the widget
// manager, tells its listener when it starts closing and when it has closed, and then removes and
// deletes itself: the creator keeps no reference.
// This is the least form until the scene framework is built: no subtitles, skip text or scene
// cursor yet.
class MovieWidget : public Widget {
public:
    MovieWidget(const std::wstring& moviePath, int musicStreamId, const std::vector<MovieSubtitle>& subtitles,
                QuenMovieWidget_Callbacks* listener, float openFadeMs, float closeFadeMs,
                float endWaitSeconds, bool subtitleBand);
    ~MovieWidget() override;

    void Update() override;
    void UpdateF(float step) override;
    void Draw(Graphics& g) override;
    void Resize(int x, int y, int w, int h) override;
    void OnMouseDown(int x, int y, int button, int clicks) override;
    void KeyDown(int key) override;

    // Recomputes the letterbox rectangle from the movie's size and the widget's.
    void FitVideoRect();

    bool IsClosed() const { return mClosed; }
    bool IsCloseStarted() const { return mCloseStarted; }
    TideMovie* GetMovie() const { return mMovie; }
    Rect GetVideoRect() const { return Rect{mLeft, mTop, mRight - mLeft, mBottom - mTop}; }

    // Set by the creator after construction.
    bool mKeepMusicOnClose = false;
    bool mSkipCornerAtTop = false;

private:
    void Skip();
    void BeginClose();
    void Close();
    float FadeFactor() const;

    QuenApp* mApp;
    int mMusicStreamId;
    QuenMovieWidget_Callbacks* mListener;
    float mEndWait;
    float mTimeSinceEnd = 0;
    std::vector<MovieSubtitle> mSubtitles;
    TideMovie* mMovie = nullptr;
    bool mMovieOpened = false;
    int mLeft = 0, mRight = 0, mTop = 0, mBottom = 0;
    bool mClosed = false;
    float mCloseFadeMs;
    bool mClosingFade = false;
    float mClosingFadeTime = 0;
    float mScreenTime = 0;
    float mOpenFadeMs;
    bool mCloseStarted = false;
    bool mSubtitleBand;
};

} // namespace Tide
