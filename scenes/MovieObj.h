#pragma once
#include "framework/BaseGameObj.h"

#include <string>

namespace Tide {

class HoGameScene;
class MovieObjListener;
class TideMovie;
struct SceneNodeRecord;

// A scene object that shows an Ogg Theora movie in its rectangle, with its alpha: animated water, a
// cut-scene played in place, a replay in the journal. The movie advances only while the scene draws
// the object. A movie that does not loop tells the listener once when it reaches its end (the last
// frame stays drawn); a looping one starts again. A stop can wait: the movie is deleted when the
// object's timer -12345 falls due, and any play request before then cancels it. The object pauses
// and resumes with the application window through the scene's pausable objects.
class MovieObj : public BaseGameObj {
public:
    static constexpr int kStopTimerId = -12345;

    explicit MovieObj(ObjScene* scene);
    ~MovieObj() override;

    // The movie object of a "MovieObj" scene-file node: placed, the file "Res/Scenes/" + the scene's
    // location + "/video/" + the node's image + ".ogv"; played at once and looping with "playAlways",
    // else looping with "looped"; it reports to the scene. Not yet queued: the scene's loader queues it.
    static MovieObj* CreateFromNode(HoGameScene* scene, const SceneNodeRecord& node);

    void Resume() override;
    void Pause() override;
    void Draw(Graphics& g) override;
    void OnTimer(int id) override;
    // Called when a movie that does not loop reaches its end, before the listener.
    virtual void OnMovieEnded() {}

    // Stops at once and stores the path; nothing is opened.
    void SetMovieFileName(const std::wstring& path);
    // Plays the stored file; without one only the error box.
    void PlayMovie();
    // Plays `path`; another path or scan flag than the open movie's reopens it, the same restarts it.
    void PlayMovieFile(const std::wstring& path, bool scanDuration = false);
    // Deletes the movie now (delay 0 or below) or after `delay` seconds of the object's clock.
    void StopMovie(float delay);
    // There is no way back.
    void SetLooped() { m_looped = true; }
    void SetListener(MovieObjListener* listener) { m_listener = listener; }
    // What the scene's named operation does: alpha 0, a fade to 255 over `fadeTime`, the stored file
    // played.
    void PlayFadingIn(float fadeTime);

    TideMovie* GetMovie() const { return m_movie; }
    const std::wstring& GetFileName() const { return m_fileName; }
    MovieObjListener* GetListener() const { return m_listener; }
    bool IsLooped() const { return m_looped; }
    bool IsStopPending() const { return m_stopPending; }
    bool IsFinished() const { return m_finished; }
    bool GetScanDuration() const { return m_scanDuration; }

private:
    // Restarts the movie there is, or opens the stored scan flag's movie of `path`.
    void OpenOrRestart(const std::wstring& path);
    void CancelDelayedStop();
    void DeleteMovie();

    bool m_looped = false;
    bool m_stopPending = false;
    TideMovie* m_movie = nullptr;
    bool m_scanDuration = false;
    std::wstring m_fileName;
    MovieObjListener* m_listener = nullptr;
    bool m_finished = false;
};

} // namespace Tide
