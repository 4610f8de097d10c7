#pragma once
#include "scenes/QuenMovieWidget.h"

#include <string>
#include <vector>

namespace Tide {

// The movie screen the game creates: a QuenMovieWidget with the scene cursor (the drawn arrow, or
// the system arrow when the game uses system cursors). The three movies of the game are opened by
// Open with their fixed settings; the creator keeps no reference.
class MovieWidget : public QuenMovieWidget {
public:
    // The game's movies: the studio logo after the splash logos, the story's intro from the main
    // menu's new game, and the bonus chapter's intro.
    enum class Screen { kStudioLogo, kIntro, kBonusIntro };

    static constexpr float kFadeMs = 600.0f;
    static constexpr float kEndWaitSeconds = 1.0f;
    static constexpr const char* kIntroSubtitleKey = "TT_MAIN_MANU_INTRO_MOVIE";

    MovieWidget(const std::wstring& moviePath, int musicStreamId, const std::vector<MovieSubtitle>& subtitles,
                QuenMovieWidget_Callbacks* listener, float openFadeMs, float closeFadeMs,
                float endWaitSeconds, bool subtitleBand);

    void SetCursor(const std::wstring& name, float offsetX, float offsetY, float width,
                   float height) override;

    // Opens one of the game's movies for `listener`, keeping the music on close and the skip corner
    // at the top, as every game screen does.
    static MovieWidget* Open(Screen screen, QuenMovieWidget_Callbacks* listener);
    // The path of that movie.
    static std::wstring PathOf(Screen screen);
};

} // namespace Tide
