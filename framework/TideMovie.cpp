/*
 * Plays a movie through a KVideo and lends its current frame to the code that draws images. The
 * main video object lives as long as the movie and is reopened for each file; the alpha video
 * exists only from an open with an alpha path until the next open or destruction. Opening clears
 * the ended flag, Update advances the video and copies its ended state, and Rewind lets a finished
 * movie advance again.
 */
#include "framework/TideMovie.h"

#include "core/CommonHelpers.h"
#include "engine/KGraphic.h"
#include "engine/KLog.h"
#include "engine/KVideo.h"
#include "platform/GamePath.h"

namespace Tide {

TideMovie::TideMovie() : m_video(new KVideo) {}

TideMovie::~TideMovie() {
    if (m_alphaVideo) {
        m_alphaVideo->closeVideo();
        delete m_alphaVideo;
        m_alphaVideo = nullptr;
    }
    m_video->closeVideo();
    delete m_video;
}

// Asks the video's picture directly instead of GetPicture, so the size is available even while
// there are no frame pixels. Without a picture the base image's size is used.
int TideMovie::GetWidth() const {
    if (KGraphic* picture = m_video->getKGraphic()) return int(picture->getWidth());
    return TideImage::GetWidth();
}

int TideMovie::GetHeight() const {
    if (KGraphic* picture = m_video->getKGraphic()) return int(picture->getHeight());
    return TideImage::GetHeight();
}

KGraphic* TideMovie::GetPicture() {
    return m_video->getFramePixels() ? m_video->getKGraphic() : nullptr;
}

bool TideMovie::OpenFile(const std::wstring& path, bool preload, const std::wstring& alphaPath, bool scan) {
    return OpenFile(platform::GamePath::toFileSystem(path), preload,
                    platform::GamePath::toFileSystem(alphaPath), scan);
}

bool TideMovie::OpenFile(const std::string& path, bool preload, const std::string& alphaPath, bool scan) {
    // The movie still points at the alpha movie of the earlier open until it is closed.
    m_video->closeVideo();
    if (m_alphaVideo) {
        m_alphaVideo->closeVideo();
        delete m_alphaVideo;
        m_alphaVideo = nullptr;
    }
    if (!alphaPath.empty()) {
        m_alphaVideo = new KVideo;
        m_alphaVideo->openVideo(alphaPath.c_str(), nullptr, preload, scan);
    }
    m_ended = false;
    if (!m_video->openVideo(path.c_str(), m_alphaVideo, preload, scan)) {
        logMessage("Tide::TideMovie::OpenFile: Error opening Movie File: %s", path.c_str());
        return false;
    }
    // Reached only on success: after a failed open the path of the earlier movie stays.
    SetFilePath(platform::GamePath::fromFileSystem(path));
    return true;
}

void TideMovie::Update() {
    if (m_ended) return;
    m_video->update();
    m_ended = m_video->isEnded();
}

void TideMovie::Rewind() {
    m_video->rewind();
    m_ended = false;
}

void TideMovie::Pause() {
    m_video->pause();
}

void TideMovie::Resume() {
    m_video->resume();
}

} // namespace Tide
