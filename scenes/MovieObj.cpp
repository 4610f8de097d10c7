/*
 * Plays a movie file inside a scene object's rectangle and owns the TideMovie behind it. Play
 * requests end in OpenOrRestart, which rewinds an open movie or creates one; Draw then advances
 * it, deals with its end and paints the frame. The path and the scan flag outlive a deleted movie,
 * so PlayMovie can open it again after a stop. m_stopPending mirrors the stop timer, and the two
 * must be set and cleared together.
 */
#include "scenes/MovieObj.h"

#include "core/CommonHelpers.h"
#include "engine/KGraphic.h"
#include "engine/KMiscTools.h"
#include "framework/EaseType.h"
#include "framework/Graphics.h"
#include "framework/TideMovie.h"
#include "scenes/HoGameScene.h"
#include "scenes/MovieObjListener.h"
#include "scenes/QuenScene.h"
#include "scenes/SceneNodeRecord.h"

namespace Tide {

MovieObj::MovieObj(ObjScene* scene) : BaseGameObj(scene) {
    RegisterPausable();
}

MovieObj::~MovieObj() {
    // Undoes the constructor's registration, so the scene keeps no pointer to a deleted object.
    if (auto* scene = dynamic_cast<QuenScene*>(mScene)) scene->RemovePausableObject(this);
    DeleteMovie();
}

MovieObj* MovieObj::CreateFromNode(HoGameScene* scene, const SceneNodeRecord& node) {
    auto* movie = new MovieObj(scene);
    movie->Place(node.layer, node.x, node.y, node.width, node.height);
    // The movies of a close-up come from the folder of the scene that holds it.
    movie->SetMovieFileName(L"Res/Scenes/" + StringToWString(scene->GetLocationName()) + L"/video/" +
                            StringToWString(node.imageId) + L".ogv");
    if (node.playAtOnce) {
        movie->PlayMovieFile(movie->GetFileName(), false);
        movie->SetLooped();
    } else if (node.looped) {
        movie->SetLooped();
    }
    movie->SetListener(scene);
    return movie;
}

// ---- Playing and stopping ----

void MovieObj::SetMovieFileName(const std::wstring& path) {
    CancelDelayedStop();
    DeleteMovie();
    m_fileName = path;
}

void MovieObj::PlayMovie() {
    if (m_fileName.empty()) {
        KMiscTools::messageBox(
            "Error",
            "No movie path set, silly. Use PlayMovie(fileName) or SetMovieFileName(fileName) before!");
        return;
    }
    OpenOrRestart(m_fileName);
}

void MovieObj::PlayMovieFile(const std::wstring& path, bool scanDuration) {
    // The negative delay deletes the movie at once, so m_movie is null below and the new path and
    // scan flag take effect. With the same path and flag the open movie is only rewound.
    if ((!m_fileName.empty() && m_fileName != path) || scanDuration != m_scanDuration) StopMovie(-1.0f);
    if (m_movie == nullptr) m_scanDuration = scanDuration;
    OpenOrRestart(path);
    m_fileName = path;
}

void MovieObj::OpenOrRestart(const std::wstring& path) {
    if (m_movie != nullptr) {
        CancelDelayedStop();
        m_movie->Rewind();
    } else {
        m_movie = new TideMovie;
        // A file that cannot be opened is logged by the movie, which then never shows a frame.
        m_movie->OpenFile(path, false, std::wstring(), m_scanDuration);
    }
    m_finished = false;
}

void MovieObj::StopMovie(float delay) {
    if (m_movie == nullptr) return;
    // A second stop replaces a waiting one: a delay of 2 seconds followed by 0 deletes the movie
    // now.
    CancelDelayedStop();
    if (delay > 0.0f) {
        m_stopPending = true;
        SetTimer(delay, kStopTimerId);
        return;
    }
    DeleteMovie();
}

void MovieObj::OnTimer(int id) {
    if (id != kStopTimerId) return;
    m_stopPending = false;
    DeleteMovie();
}

void MovieObj::CancelDelayedStop() {
    if (!m_stopPending) return;
    m_stopPending = false;
    KillTimer(kStopTimerId);
}

void MovieObj::DeleteMovie() {
    delete m_movie;
    m_movie = nullptr;
}

void MovieObj::PlayFadingIn(float fadeTime) {
    SetAlpha(0);
    // The fade must start from alpha 0; Draw paints nothing at that value but still advances the
    // movie.
    FadeTo(255, fadeTime, EaseType::Linear);
    PlayMovieFile(m_fileName, m_scanDuration);
}

// ---- Drawing, pausing ----

void MovieObj::Draw(Graphics& g) {
    // While a delayed stop waits, the movie is no longer advanced, but its current frame is still
    // painted until the timer deletes it.
    if (m_movie != nullptr && !m_stopPending) {
        m_movie->Update();
        if (m_movie->IsEnded()) {
            if (m_looped) {
                m_movie->Rewind();
            } else if (!m_finished) {
                // Set before the callbacks: a replay started inside them clears the flag again,
                // and setting it afterwards would suppress the report of the next end.
                m_finished = true;
                OnMovieEnded();
                // The listener may stop or replay the movie.
                if (m_listener != nullptr) m_listener->OnMovieFinished(this);
            }
        }
    }
    // The pointer is tested again because the callbacks above may have deleted the movie.
    if (m_movie == nullptr || !mVisible || mAlpha == 0) return;
    g.PushState();
    KGraphic* picture = m_movie->GetPicture();
    if (picture != nullptr) {
        // Screen coordinates: no world matrix of an earlier object may move the frame.
        g.ClearTransforms();
        g.PrepareDraw();
        picture->setBlitColor(1.0f, 1.0f, 1.0f, 1.0f);
        picture->setAlphaMode(1);
        // The whole picture is stretched over the rectangle around the object's screen centre,
        // whatever the movie's own size. Alpha is scaled to 0 .. 1, so 51 draws at 0.2.
        picture->stretchAlphaRect(0.0f, 0.0f, float(m_movie->GetWidth()), float(m_movie->GetHeight()),
                                  mScreenX - mHalfScreenWidth, mScreenY - mHalfScreenHeight,
                                  mScreenX + mHalfScreenWidth, mScreenY + mHalfScreenHeight,
                                  float(mAlpha) / 255.0f);
    }
    g.PopState();
}

void MovieObj::Pause() {
    if (m_movie != nullptr) m_movie->Pause();
}

void MovieObj::Resume() {
    if (m_movie != nullptr) m_movie->Resume();
}

} // namespace Tide
