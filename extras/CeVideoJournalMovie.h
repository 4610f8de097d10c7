#pragma once
#include "extras/CeVideo.h"
#include "framework/AnimSprite.h"
#include "framework/ObjMouseListener.h"
#include "hud/MonologLine.h"
#include "scenes/CutSceneMonologListener.h"
#include "scenes/MovieObjListener.h"

#include <string>
#include <vector>

namespace Tide {

class CeCutSceneMonolog;
class MovieObj;

// One movie of the video board. The sprite is the button's hover light; a left click replays the
// movie one GUI level above the screen, inside an extras monologue box in skip mode: the movie's
// sound plays on the ambient stream, the table's sound effects are silent and its looping sounds
// paused, each subtitle line starts its voice. The first click after the first line, or the movie's
// end, closes the box; then the sounds come back, and the ambient that played when the button was
// built. The subtitles end with a blank line that lasts until then.
class CeVideo::JournalMovie : public AnimSprite,
                              public ObjMouseListener,
                              public CutSceneMonologListener,
                              public MovieObjListener {
public:
    static constexpr float kHoverAlpha = 128.0f;
    static constexpr float kHoverTime = 0.5f;
    static constexpr float kMovieFadeIn = 0.5f;
    static constexpr float kMovieFadeOut = 0.25f;

    JournalMovie(QuenScene* scene, const std::vector<MonologLine>& lines, CeVideo* owner, int guiLevel,
                 const std::string& lightImageId, const std::wstring& movieFile,
                 const std::wstring& soundFile, float movieX, float movieY, float movieWidth,
                 float movieHeight, float x, float y, float width, float height);
    ~JournalMovie() override;

    // Starts the replay.
    void Play();

    void OnMouseDown(BaseGameObj* obj, float x, float y, int button, int clicks) override;
    void OnMouseEnter(BaseGameObj* obj) override;
    void OnMouseLeave(BaseGameObj* obj) override;
    void OnMovieFinished(MovieObj* movie) override;
    void OnMonologFirstLine(int id) override;
    void OnMonologLinesDone(int id) override;
    void OnMonologClosed(int id) override;
    void OnMonologLineShown(int id, int line) override;
    void OnMonologLineDone(int id, int line) override;

    MovieObj* GetMovieObj() const { return m_movie; }
    CeCutSceneMonolog* GetMonolog() const { return m_monolog; }
    const std::vector<MonologLine>& GetLines() const { return m_lines; }
    const std::wstring& GetSoundFile() const { return m_soundFile; }
    const std::wstring& GetSavedAmbient() const { return m_savedAmbient; }

private:
    // The sounds a replay silenced come back; once per replay.
    void RestoreSounds();

    QuenScene* m_quenScene;
    int m_guiLevel;
    MovieObj* m_movie = nullptr;
    float m_movieX, m_movieY;
    std::vector<MonologLine> m_lines;
    std::wstring m_soundFile;
    std::wstring m_savedAmbient;
    CeCutSceneMonolog* m_monolog = nullptr;
    bool m_soundsSilenced = false;
};

} // namespace Tide
