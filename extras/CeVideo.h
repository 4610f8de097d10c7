#pragma once
#include "extras/CeContentDlgBase.h"
#include "hud/MonologLine.h"

#include <vector>

namespace Tide {

class QuenScene;

// The extras' video replay: nine cut-scene movies of the game on a 3 x 3 board, six of the main game
// and three of the bonus chapter, which stay locked (a lock picture in their place) until the bonus
// chapter is won (save slot 1). A press on a movie plays it over the screen in the extras monologue
// box with its sound, subtitles and voices. Opened by the extras menu in its GUI level, closed by its
// exit button. Made with `new`; the scene owns it and everything attached to it.
class CeVideo : public CeContentDlgBase {
public:
    class JournalMovie;

    // One movie of the board.
    struct VideoEntry {
        float buttonX, buttonY;
        const char* lightImage;
        const wchar_t* movieFile;
        float movieX, movieY, movieWidth, movieHeight;
        const wchar_t* soundFile;
        bool bonus;
        std::vector<MonologLine> lines;
    };
    // The board in the table's order (entry k is movie k + 1).
    static const std::vector<VideoEntry>& Videos();
    // The voice of a subtitle line; empty for a line without one.
    static const wchar_t* VoiceFor(const std::wstring& textKey);

    static constexpr float kButtonWidth = 162.0f, kButtonHeight = 112.0f;
    // The bonus chapter's slot, and its value that says it was won.
    static constexpr int kBonusSlot = 1;
    static constexpr const wchar_t* kWinKey = L"IS_GAME_WIN_1113";

    CeVideo(QuenScene* scene, int guiLevel);

    bool IsBonusWon() const { return m_bonusWon; }
    // The movie buttons in the order they were built.
    const std::vector<JournalMovie*>& GetMovies() const { return m_movies; }

private:
    void AddMovie(int number);

    bool m_bonusWon = false;
    std::vector<JournalMovie*> m_movies;
};

} // namespace Tide
