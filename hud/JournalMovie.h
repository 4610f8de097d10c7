#pragma once
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"
#include "hud/Journal.h"
#include "hud/JournalMonolog.h"
#include "scenes/CutSceneMonologListener.h"
#include "scenes/MovieObjListener.h"

#include <string>
#include <vector>

namespace Tide {

class MovieObj;
class QuenScene;

// A memory on a journal page: the thumbnail picture with a play arrow; a left click replays the
// story movie over the book with its soundtrack, its subtitle lines and their voices. While it plays
// the scene's sound effects are silent (MovieReplayActive) and its looping sounds paused; afterwards
// the ambient that played before comes back. The subtitles end with a blank line that lasts until
// the movie ends.
class Journal::JournalMovie : public AnimSprite,
                              public ObjMouseListener,
                              public CutSceneMonologListener,
                              public MovieObjListener {
public:
    static constexpr int kMonologId = 9;
    static constexpr float kMovieFadeIn = 0.5f;
    static constexpr float kMovieFadeOut = 0.25f;

    JournalMovie(QuenScene* scene, int guiLevel, float fadeTime, const std::wstring& thumbnailId, float x,
                 float y, float width, float height, float movieX, float movieY, float movieWidth,
                 float movieHeight, const std::wstring& moviePath, const std::wstring& soundtrackPath,
                 const std::vector<MonologLine>& lines);

    ~JournalMovie() override;
    // A replay still running when its page goes ends first, so that the sounds come back.
    void Remove() override;

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLinesDone(int id) override;
    void OnMonologClosed(int id) override;
    void OnMonologLineShown(int id, int line) override;
    void OnMonologLineDone(int id, int line) override;

    // The voice file of a subtitle line; empty for a line without one.
    static std::wstring VoiceForLine(const std::wstring& key);

    MovieObj* GetMovieObj() const { return m_movie; }
    JournalMonolog* GetMonolog() const { return m_monolog; }
    const std::vector<MonologLine>& GetLines() const { return m_lines; }
    const std::wstring& GetMoviePath() const { return m_moviePath; }
    const std::wstring& GetSoundtrackPath() const { return m_soundtrackPath; }
    const std::wstring& GetStoredAmbient() const { return m_storedAmbient; }
    AnimSprite* GetArrow() const { return m_arrow; }

private:
    // Ends a running replay and stops hearing from its subtitles.
    void ForgetMonolog();

    float m_movieX, m_movieY, m_movieWidth, m_movieHeight;
    std::wstring m_moviePath;
    std::vector<MonologLine> m_lines;
    std::wstring m_soundtrackPath;
    std::wstring m_storedAmbient;
    MovieObj* m_movie = nullptr;
    JournalMonolog* m_monolog = nullptr;
    AnimSprite* m_arrow = nullptr;
    QuenScene* m_quenScene;
    int m_guiLevel;
    bool m_soundtrackPlayed = false;
};

} // namespace Tide
