#include "scenes/MovieWidget.h"

#include "app/GameAppServices.h"
#include "app/TideAppBase.h"
#include "framework/AppServices.h"
#include "framework/StringManager.h"

namespace Tide {

namespace {

struct ScreenSettings {
    MovieWidget::Screen screen;
    const wchar_t* path;
    int musicStream;
    bool subtitle;
};

// The game's movies: path, music stream (-1 none), whether the intro's subtitle shows over it (and
// the black band behind it).
constexpr ScreenSettings kScreens[] = {
    {MovieWidget::Screen::kStudioLogo, L"Res/video/first.ogv", 8, false},
    {MovieWidget::Screen::kIntro, L"Res/video/Intro.ogv", -1, true},
    {MovieWidget::Screen::kBonusIntro, L"Res/video/intro_ce.ogv", -1, false},
};

constexpr float kIntroSubtitleStartMs = 6500.0f;
constexpr float kIntroSubtitleEndMs = 10000.0f;

const ScreenSettings& SettingsOf(MovieWidget::Screen screen) {
    for (const ScreenSettings& s : kScreens)
        if (s.screen == screen) return s;
    return kScreens[0];
}

} // namespace

MovieWidget::MovieWidget(const std::wstring& moviePath, int musicStreamId,
                         const std::vector<MovieSubtitle>& subtitles, QuenMovieWidget_Callbacks* listener,
                         float openFadeMs, float closeFadeMs, float endWaitSeconds, bool subtitleBand)
    : QuenMovieWidget(TideAppBase::GetApp(), moviePath, musicStreamId, subtitles, listener, openFadeMs,
                      closeFadeMs, endWaitSeconds, subtitleBand, "NULL") {
    m_customCursor = true;
    SetCursorName(L"ANIM_CURSOR_ARROW", 28.0f, 29.0f);
}

void MovieWidget::SetCursor(const std::wstring& name, float offsetX, float offsetY, float width,
                            float height) {
    // The drawn cursor when the game uses its own cursors; else an empty drawn one over the system
    // arrow.
    GameAppServices* game = GameAppServices::Get();
    if (game == nullptr || game->IsCustomCursorsEnabled()) {
        QuenScene::SetCursor(name, offsetX, offsetY, width, height);
        return;
    }
    QuenScene::SetCursor(L"IMAGE_CURSOR_NONE", offsetX, offsetY, width, height);
    game->UseSystemArrowCursor();
}

std::wstring MovieWidget::PathOf(Screen screen) {
    return SettingsOf(screen).path;
}

MovieWidget* MovieWidget::Open(Screen screen, QuenMovieWidget_Callbacks* listener) {
    const ScreenSettings& settings = SettingsOf(screen);
    std::vector<MovieSubtitle> subtitles;
    if (settings.subtitle) {
        MovieSubtitle line;
        line.start = kIntroSubtitleStartMs;
        line.end = kIntroSubtitleEndMs;
        const std::string key = kIntroSubtitleKey;
        if (StringManager* strings = AppServices::GetStringManager())
            line.text = strings->GetString(std::wstring(key.begin(), key.end()));
        subtitles.push_back(line);
    }
    auto* movie = new MovieWidget(settings.path, settings.musicStream, subtitles, listener, kFadeMs, kFadeMs,
                                  kEndWaitSeconds, settings.subtitle);
    movie->mKeepMusicOnClose = true;
    movie->mSkipCornerAtTop = true;
    return movie;
}

} // namespace Tide
