#include "scenes/QuenMovieWidget.h"

#include "app/QuenApp.h"
#include "engine/KEvent.h"
#include "engine/KLog.h"
#include "framework/AppServices.h"
#include "framework/Graphics.h"
#include "framework/MusicManager.h"
#include "framework/ResourceManager.h"
#include "framework/StringManager.h"
#include "framework/TideFont.h"
#include "framework/TideMovie.h"
#include "framework/WidgetManager.h"
#include "scenes/QuenMovieWidget_Callbacks.h"

#include <algorithm>

namespace Tide {

namespace {

constexpr float kOtherMusicFadeSpeed = 0.6f;
constexpr float kMovieMusicFadeSpeed = 0.3f;
constexpr const wchar_t* kSkipKey = L"TT_SKIP";

} // namespace

// ---- Construction ----

QuenMovieWidget::QuenMovieWidget(TideAppBase* app, const std::wstring& moviePath, int musicStreamId,
                                 const std::vector<MovieSubtitle>& subtitles,
                                 QuenMovieWidget_Callbacks* listener, float openFadeMs, float closeFadeMs,
                                 float endWaitSeconds, bool subtitleBand, const std::string& skipFontId)
    : QuenScene(app), m_musicStreamId(musicStreamId), m_listener(listener), m_endWait(endWaitSeconds),
      m_subtitles(subtitles), m_closeFadeMs(closeFadeMs), m_openFadeMs(openFadeMs), m_skipFontId(skipFontId),
      m_subtitleBand(subtitleBand) {
    // The screen draws its own backdrop, fading in and out over what lies behind it.
    mHasAlpha = true;
    if (StringManager* strings = AppServices::GetStringManager()) {
        m_language = strings->GetLanguage();
        if (strings->HasString(kSkipKey))
            m_skipText = strings->GetString(kSkipKey);
        else
            logMessage("QuenMovieWidget: no text %ls in the string table, the skip text is not shown",
                       kSkipKey);
    }
    m_cjk = DetectCjkLanguage(m_language);

    m_movie = new TideMovie();
    m_movieOpened = m_movie->OpenFile(moviePath, false, std::wstring(), false);
    if (!m_movieOpened)
        logMessage("QuenMovieWidget: cannot open the movie %ls, it counts as ended", moviePath.c_str());

    WidgetManager* manager = app != nullptr ? app->GetWidgetManager() : nullptr;
    if (manager != nullptr) {
        manager->AddWidget(this);
        manager->SetFocus(this);
    }
    if (m_musicStreamId >= 0 && app != nullptr) {
        if (MusicManager* music = app->GetMusicManager()) music->FadeOutAllStreams(kOtherMusicFadeSpeed);
        if (auto* quen = dynamic_cast<QuenApp*>(app))
            quen->PlayMusicStream(m_musicStreamId, kMovieMusicFadeSpeed, false, false);
    }
    for (MovieSubtitle& s : m_subtitles)
        s.started = false;
    m_subtitleIndex = 0;
    if (app != nullptr) Resize(0, 0, app->GetWidth(), app->GetHeight());
    m_lastDrawTime = app != nullptr ? app->GetAppTime() : 0;
}

QuenMovieWidget::~QuenMovieWidget() {
    delete m_movie;
    m_movie = nullptr;
}

// ---- Letterbox ----

Rect QuenMovieWidget::LetterboxRect(int movieWidth, int movieHeight, int width, int height) {
    if (movieWidth == 0 || movieHeight == 0) return Rect{0, 0, 0, 0};
    const float aspect = static_cast<float>(movieWidth) / static_cast<float>(movieHeight);
    const int fittedHeight = static_cast<int>(static_cast<float>(width) / aspect);
    if (height >= fittedHeight) {
        const int top = (height - fittedHeight) / 2;
        return Rect{0, top, width, (height - top) - top};
    }
    const int fittedWidth = static_cast<int>(aspect * static_cast<float>(height));
    const int left = (width - fittedWidth) / 2;
    return Rect{left, 0, (width - left) - left, height};
}

void QuenMovieWidget::FitVideoRect() {
    const int mw = m_movie != nullptr ? m_movie->GetWidth() : 0;
    const int mh = m_movie != nullptr ? m_movie->GetHeight() : 0;
    const Rect r = LetterboxRect(mw, mh, mWidth, mHeight);
    m_left = r.x;
    m_top = r.y;
    m_right = r.x + r.width;
    m_bottom = r.y + r.height;
    m_skipBoxWidth = 0;
    m_skipBoxHeight = 0;
}

void QuenMovieWidget::Resize(int x, int y, int width, int height) {
    QuenScene::Resize(x, y, width, height);
    FitVideoRect();
}

// ---- Ticks ----

bool QuenMovieWidget::MovieEnded() const {
    // A movie that could not be opened counts as ended, so the screen closes and the game goes on.
    return m_movie == nullptr || !m_movieOpened || m_movie->IsEnded();
}

void QuenMovieWidget::Update() {
    QuenScene::Update();
    if (m_closed) return;
    if (m_app != nullptr && (mWidth != m_app->GetWidth() || mHeight != m_app->GetHeight()))
        Resize(0, 0, m_app->GetWidth(), m_app->GetHeight());
    // The movie advances on the fixed tick, so it plays on the same way however often it is drawn.
    if (m_movie != nullptr && m_movieOpened) m_movie->Update();
    // Its size is known once its first frame is decoded.
    if (m_right == m_left && m_movie != nullptr && m_movie->GetWidth() > 0) FitVideoRect();
    if (MovieEnded()) {
        m_timeSinceEnd += 0.01f;
        if (m_timeSinceEnd > m_endWait) Skip();
    }
    if (m_closingFade && m_closingFadeTime > m_closeFadeMs) Close();
}

void QuenMovieWidget::UpdateF(float elapsed) {
    if (m_closed) return;
    m_screenTime += elapsed * 10.0f;
    if (m_closingFade) m_closingFadeTime += elapsed * 10.0f;
    // The scene's own update asks for a repaint every frame; the screen paints only when one is due.
    const bool due = m_app == nullptr || m_app->GetAppTime() - m_lastDrawTime >= kDrawInterval;
    m_holdRepaint = !due;
    QuenScene::UpdateF(elapsed);
    m_holdRepaint = false;
}

void QuenMovieWidget::MarkDirty() {
    if (m_holdRepaint) return;
    QuenScene::MarkDirty();
}

// ---- Closing ----

bool QuenMovieWidget::SkipAllowed() const {
    return !m_closed && m_skipEnabled && m_screenTime >= m_skipDelay;
}

void QuenMovieWidget::Skip() {
    if (m_closed || m_closeStarted) return;
    if (m_listener != nullptr) m_listener->OnMovieClosing();
    BeginClose();
}

void QuenMovieWidget::BeginClose() {
    if (m_closeStarted) return;
    m_closeStarted = true;
    if (!mKeepMusicOnClose && m_app != nullptr)
        if (MusicManager* music = m_app->GetMusicManager()) music->FadeOutAllStreams(kOtherMusicFadeSpeed);
    m_closingFade = true;
    m_closingFadeTime = 0.0f;
}

void QuenMovieWidget::Close() {
    if (m_closed) return;
    m_closed = true;
    if (m_listener != nullptr) m_listener->OnMovieFinished();
    delete m_movie;
    m_movie = nullptr;
    if (mWidgetManager != nullptr) mWidgetManager->RemoveWidget(this);
    if (m_app != nullptr) m_app->SafeDeleteWidget(this);
}

// ---- Input ----

bool QuenMovieWidget::IsInSkipCorner(int x, int y, int width, int height, bool cornerAtTop) {
    if (x <= width - kSkipCornerWidth) return false;
    return cornerAtTop ? y < kSkipCornerHeight : y > height - kSkipCornerHeight;
}

void QuenMovieWidget::OnMouseDown(int x, int y, int button, int clicks) {
    QuenScene::OnMouseDown(x, y, button, clicks);
    if (SkipAllowed() && IsInSkipCorner(x, y, mWidth, mHeight, mSkipCornerAtTop)) Skip();
}

void QuenMovieWidget::KeyDown(int key) {
    QuenScene::KeyDown(key);
    if (key == K_VK_ESCAPE && SkipAllowed()) Skip();
}

void QuenMovieWidget::MouseMove(int x, int y) {
    QuenScene::MouseMove(x, y);
}

void QuenMovieWidget::AppPaused() {
    QuenScene::AppPaused();
    if (m_movie != nullptr) m_movie->Pause();
}

void QuenMovieWidget::AppResumed() {
    QuenScene::AppResumed();
    if (m_movie != nullptr) m_movie->Resume();
}

// ---- Fades and subtitles ----

float QuenMovieWidget::FadeFactor() const {
    float f = (m_openFadeMs <= 0.0f || m_screenTime >= m_openFadeMs) ? 1.0f : m_screenTime / m_openFadeMs;
    if (m_closingFade)
        f = (m_closeFadeMs <= 0.0f || m_closingFadeTime > m_closeFadeMs)
                ? 0.0f
                : 1.0f - m_closingFadeTime / m_closeFadeMs;
    return std::clamp(f, 0.0f, 1.0f);
}

bool QuenMovieWidget::DetectCjkLanguage(const std::wstring& language) {
    return language == L"jap" || language == L"ko-kr" || language == L"zh-chs";
}

int QuenMovieWidget::StepSubtitles(float fade, float& alpha) {
    alpha = 0.0f;
    if (m_subtitleIndex < 0 || m_subtitleIndex >= static_cast<int>(m_subtitles.size())) return -1;
    MovieSubtitle& s = m_subtitles[static_cast<size_t>(m_subtitleIndex)];
    if (m_screenTime > s.end) {
        ++m_subtitleIndex;
        return -1;
    }
    if (m_screenTime <= s.start) return -1;
    if (!s.started) {
        s.started = true;
        if (!m_closeStarted && s.streamId != -1)
            if (auto* quen = dynamic_cast<QuenApp*>(m_app))
                quen->PlayMusicStream(s.streamId, 0.0f, false, true);
    }
    float a = fade;
    if (m_screenTime - s.start < kSubtitleFadeMs)
        a *= (m_screenTime - s.start) / kSubtitleFadeMs;
    else if (s.end - m_screenTime < kSubtitleFadeMs)
        a *= (s.end - m_screenTime) / kSubtitleFadeMs;
    alpha = std::min(1.0f, a);
    return m_subtitleIndex;
}

std::vector<std::wstring> QuenMovieWidget::WrapTextWords(const std::wstring& text, int width,
                                                         const MeasureText& measure) {
    std::vector<std::wstring> lines;
    const std::wstring source = text + L" ";
    std::wstring line;
    std::wstring word;
    auto trimmed = [](std::wstring s) {
        while (!s.empty() && s.back() == L' ')
            s.pop_back();
        return s;
    };
    for (wchar_t c : source) {
        word += c;
        if (c != L' ') continue;
        // A word ends at its space: it joins the line unless that makes the line too wide.
        if (!trimmed(line).empty() && measure(trimmed(line + word)) > width) {
            lines.push_back(trimmed(line));
            line.clear();
        }
        line += word;
        word.clear();
    }
    if (!trimmed(line).empty()) lines.push_back(trimmed(line));
    return lines;
}

std::vector<std::wstring> QuenMovieWidget::WrapTextChars(const std::wstring& text, int width,
                                                         const MeasureText& measure) {
    auto isStop = [](wchar_t c) { return c == L'.' || c == 0x3002 || c == 0xFF01; };
    std::vector<std::wstring> lines;
    std::wstring line;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'\n') {
            lines.push_back(line);
            line.clear();
            continue;
        }
        const wchar_t next = i + 1 < text.size() ? text[i + 1] : L'\0';
        if (!line.empty() && measure(line) > width && !isStop(c) && !isStop(next)) {
            lines.push_back(line);
            line.clear();
        }
        line += c;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// ---- Drawing ----

TideFont* QuenMovieWidget::FontFor(const std::wstring& id) {
    auto it = m_fonts.find(id);
    if (it == m_fonts.end()) {
        SharedItemRef<TideFont> font;
        if (m_app != nullptr && m_app->GetResourceManager() != nullptr)
            font = m_app->GetResourceManager()->GetFont(id);
        if (font.Get() == nullptr)
            logMessage("QuenMovieWidget: no font %ls, its texts are not shown", id.c_str());
        it = m_fonts.emplace(id, font).first;
    }
    TideFont* font = it->second.Get();
    return font != nullptr && font->GetTextFace() != nullptr ? font : nullptr;
}

void QuenMovieWidget::Draw(Graphics& g) {
    if (m_closed) return;
    ++m_drawCount;
    const int w = mWidth, h = mHeight;
    // Layout of the subtitles: side margin, extra gap between lines, line offset.
    int margin = static_cast<int>(static_cast<float>(w) * 0.025f);
    float lineGap = 0.0f;
    int offset = 0;
    if (m_cjk) {
        margin = static_cast<int>(static_cast<float>(w) * 0.0375f);
        lineGap = static_cast<float>(h) / 60.0f;
        if (m_language == L"ko-kr" || m_language == L"zh-chs") {
            lineGap = static_cast<float>(h) / 120.0f;
            offset = 5;
        }
    }
    const int subtitleTop =
        static_cast<int>((static_cast<float>(offset) + 529.0f) / 600.0f * static_cast<float>(h));

    const float f = FadeFactor();
    g.PushState();
    g.SetColor(Color{0, 0, 0, f >= 1.0f ? 255 : static_cast<int>(f * 255.0f)});
    g.FillRect(0, 0, w, h);
    const bool showFrame = !MovieEnded() || m_timeSinceEnd <= kFrameAfterEnd;
    if (m_movie != nullptr && showFrame && m_movie->GetPicture() != nullptr && m_right > m_left &&
        m_bottom > m_top) {
        g.SetColorizeImages(f < 1.0f);
        g.SetColor(Color{255, 255, 255, static_cast<int>(std::min(f, 1.0f) * 255.0f)});
        g.DrawImage(m_movie, m_left, m_top, m_right - m_left, m_bottom - m_top);
        g.SetColorizeImages(false);
    }
    if (m_subtitleBand) {
        g.SetColor(Color{0, 0, 0, 255});
        g.FillRect(0, subtitleTop, w, 400);
    }
    float alpha = 0.0f;
    const int shown = StepSubtitles(f, alpha);
    if (shown >= 0) DrawSubtitle(g, shown, alpha, margin, static_cast<int>(lineGap), subtitleTop);
    if (m_skipEnabled) DrawSkipText(g, f);
    if (m_app != nullptr) m_lastDrawTime = m_app->GetAppTime();
    g.PopState();
    QuenScene::Draw(g);
}

void QuenMovieWidget::DrawSubtitle(Graphics& g, int index, float alpha, int margin, int lineGap, int top) {
    const int w = mWidth;
    std::wstring fontId = w > 800 ? L"FONT_VANI24" : L"FONT_VANI20";
    int spacing = 1;
    if (m_cjk) {
        fontId = L"FONT_VANI24";
        spacing = 3;
        if (w <= 800 && m_language == L"ko-kr") fontId = L"FISH_FONT14_2", spacing = 2;
        if (w <= 800 && m_language == L"zh-chs") fontId = L"FISH_FONT14_2", spacing = 4;
    }
    TideFont* font = FontFor(fontId);
    if (font == nullptr) return;
    const MeasureText measure = [font, spacing](const std::wstring& s) {
        return font->StringWidth(s) + spacing * static_cast<int>(s.size());
    };
    const int lineWidth = w - 2 * margin - 1;
    const std::wstring& text = m_subtitles[static_cast<size_t>(index)].text;
    const std::vector<std::wstring> lines =
        m_cjk ? WrapTextChars(text, lineWidth, measure) : WrapTextWords(text, lineWidth, measure);
    g.SetFont(font);
    g.SetColor(Color{255, 255, 255, static_cast<int>(std::min(1.0f, alpha) * 255.0f)});
    int y = top;
    for (const std::wstring& line : lines) {
        g.DrawString(line, w / 2 - measure(line) / 2, y);
        y += font->GetLineSpacing() + lineGap;
    }
}

void QuenMovieWidget::DrawSkipText(Graphics& g, float fade) {
    if (m_skipText.empty()) return;
    const int w = mWidth, h = mHeight;
    std::wstring fontId;
    if (m_skipFontId != "NULL") {
        fontId = std::wstring(m_skipFontId.begin(), m_skipFontId.end());
        if (m_language == L"ko-kr" && w <= 800) fontId += L"_2";
    } else if (m_cjk) {
        fontId = (m_language == L"ko-kr" && w <= 800) ? L"FISH_FONT14_2" : L"FONT_VANI24";
    } else {
        fontId = L"FONT_VANI20";
    }
    TideFont* font = FontFor(fontId);
    if (font == nullptr) return;
    m_skipBoxWidth = font->StringWidth(m_skipText) + static_cast<int>(m_skipText.size()) + 10;
    m_skipBoxHeight = font->GetHeight() + 10;
    if (m_screenTime < m_skipDelay) return;
    g.SetFont(font);
    g.SetColor(Color{255, 255, 255, static_cast<int>(fade * 255.0f)});
    const int y = mSkipCornerAtTop ? 10 : h - m_skipBoxHeight;
    g.DrawString(m_skipText, m_right - m_skipBoxWidth, y);
}

} // namespace Tide
