#pragma once
#include "core/Rect.h"
#include "framework/SharedItemRef.h"
#include "scenes/MovieSubtitle.h"
#include "scenes/QuenScene.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Tide {

class QuenMovieWidget_Callbacks;
class TideFont;
class TideMovie;

// A screen that plays one Ogg Theora movie over the whole window. It fades a black backdrop and
// the movie in, draws the movie letterboxed to its aspect ratio, shows timed subtitles, offers a
// skip text in a corner (a click there or Escape skips), and once the movie has ended (and the end
// wait has passed) or was skipped it fades out, tells its listener and deletes itself after the
// frame: the creator keeps no reference. It adds itself to the widget manager with the keyboard
// focus. Its own repaints are paced by the application's clock: it asks for a new picture at most
// once per 34 ms and never waits for one.
class QuenMovieWidget : public QuenScene {
public:
    // Letter widths for the wrapping helpers.
    using MeasureText = std::function<int(const std::wstring&)>;

    static constexpr uint32_t kDrawInterval = 34;
    static constexpr int kSkipCornerWidth = 200;
    static constexpr int kSkipCornerHeight = 150;
    static constexpr float kSubtitleFadeMs = 200.0f;
    // The last frame stays this long after the movie's end, then only the backdrop shows.
    static constexpr float kFrameAfterEnd = 0.05f;

    QuenMovieWidget(TideAppBase* app, const std::wstring& moviePath, int musicStreamId,
                    const std::vector<MovieSubtitle>& subtitles, QuenMovieWidget_Callbacks* listener,
                    float openFadeMs, float closeFadeMs, float endWaitSeconds, bool subtitleBand,
                    const std::string& skipFontId);
    ~QuenMovieWidget() override;

    // ---- Widget overrides ----

    void Update() override;
    void UpdateF(float elapsed) override;
    void Draw(Graphics& g) override;
    using QuenScene::Resize;
    void Resize(int x, int y, int width, int height) override;
    void AppResumed() override;
    void AppPaused() override;
    void KeyDown(int key) override;
    void MouseMove(int x, int y) override;
    void OnMouseDown(int x, int y, int button, int clicks) override;
    // Held back while a repaint is not yet due.
    void MarkDirty() override;

    // ---- Letterbox and skip corner ----

    // Recomputes the letterbox rectangle from the movie's size and the widget's.
    void FitVideoRect();
    // The rectangle a movie of mw x mh fills in a widget of w x h: full width or full height,
    // centred, halves truncated; all zero when the movie has no size.
    static Rect LetterboxRect(int movieWidth, int movieHeight, int width, int height);
    // Whether (x, y) lies in the skip corner of a widget of w x h.
    static bool IsInSkipCorner(int x, int y, int width, int height, bool cornerAtTop);

    // ---- Subtitles ----

    // Moves through the subtitles by screen time (the draw step's work): the index passes a
    // subtitle whose end is behind; a subtitle whose start is behind shows, starting its stream the
    // first time. Answers the index of the subtitle shown now, or -1, with its alpha (0..1, the
    // fade factor times the 200 ms fades at both ends).
    int StepSubtitles(float fade, float& alpha);
    // Breaks text into lines no wider than `width`: word by word, or character by character for
    // East-Asian text (line feeds break, full stops stay with their line).
    static std::vector<std::wstring> WrapTextWords(const std::wstring& text, int width,
                                                   const MeasureText& measure);
    static std::vector<std::wstring> WrapTextChars(const std::wstring& text, int width,
                                                   const MeasureText& measure);
    // Whether the string table's language is Japanese, Korean or simplified Chinese.
    static bool DetectCjkLanguage(const std::wstring& language);

    // ---- State ----

    // The fade factor of the backdrop, the movie and the texts (0..1).
    float FadeFactor() const;
    bool IsClosed() const { return m_closed; }
    bool IsCloseStarted() const { return m_closeStarted; }
    bool IsClosingFadeRunning() const { return m_closingFade; }
    TideMovie* GetMovie() const { return m_movie; }
    Rect GetVideoRect() const { return Rect{m_left, m_top, m_right - m_left, m_bottom - m_top}; }
    float GetScreenTime() const { return m_screenTime; }
    const std::vector<MovieSubtitle>& GetSubtitles() const { return m_subtitles; }
    int GetSubtitleIndex() const { return m_subtitleIndex; }
    int GetDrawCount() const { return m_drawCount; }
    bool IsCjk() const { return m_cjk; }
    void SetSkipDelay(float ms) { m_skipDelay = ms; }
    void SetSkipEnabled(bool enabled) { m_skipEnabled = enabled; }

    // Set by the creator after construction (every game screen sets both).
    bool mKeepMusicOnClose = false;
    bool mSkipCornerAtTop = false;

protected:
    // Tells the listener of closing (once per screen) and starts the closing fade.
    void Skip();
    void BeginClose();
    void Close();
    bool MovieEnded() const;
    bool SkipAllowed() const;
    TideFont* FontFor(const std::wstring& id);
    void DrawSubtitle(Graphics& g, int index, float alpha, int margin, int lineGap, int top);
    void DrawSkipText(Graphics& g, float fade);

    int m_musicStreamId;
    QuenMovieWidget_Callbacks* m_listener;
    float m_endWait;
    float m_timeSinceEnd = 0.0f;
    std::vector<MovieSubtitle> m_subtitles;
    int m_subtitleIndex = 0;
    TideMovie* m_movie = nullptr;
    bool m_movieOpened = false;
    int m_left = 0, m_right = 0, m_top = 0, m_bottom = 0;
    bool m_closed = false;
    float m_closeFadeMs;
    bool m_closingFade = false;
    float m_closingFadeTime = 0.0f;
    float m_screenTime = 0.0f;
    float m_openFadeMs;
    bool m_skipEnabled = true;
    std::string m_skipFontId;
    bool m_closeStarted = false;
    int m_skipBoxWidth = 0, m_skipBoxHeight = 0;
    uint32_t m_lastDrawTime = 0;
    float m_skipDelay = 0.0f;
    bool m_cjk = false;
    std::wstring m_language;
    bool m_subtitleBand;
    std::wstring m_skipText;
    // Repaints asked for while this is set wait for the next due one.
    bool m_holdRepaint = false;
    int m_drawCount = 0;
    std::map<std::wstring, SharedItemRef<TideFont>> m_fonts;
};

} // namespace Tide
