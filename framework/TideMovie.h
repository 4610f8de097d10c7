#pragma once
#include "framework/TideImage.h"

#include <string>

class KVideo;

namespace Tide {

// An image whose picture is the frame on show of a playing movie, optionally with a second movie
// whose luminance supplies the alpha. Drawn like any image; the owner (the resource manager or a
// scene's movie object) calls Update once a frame and asks IsEnded. A movie has no pixels of its
// own: one row, one column, no bits.
class TideMovie : public TideImage {
public:
    TideMovie();
    ~TideMovie() override;

    int GetWidth() const override;
    int GetHeight() const override;
    int GetNumRows() const override { return 1; }
    int GetNumCols() const override { return 1; }
    // The movie's frame picture once a frame is on show; null before that and when nothing opened.
    KGraphic* GetPicture() override;
    uint32_t* GetBits() override { return nullptr; }
    void SetBits(const uint32_t*, int, int) override {}
    void SetPurgeBits(bool) override {}
    void BitsChanged() override {}
    void SetNumRows(int) override {}
    void SetNumCols(int) override {}

    // Opens the movie (and the alpha movie when its path is not empty). `preload` reads the whole
    // file into memory, `scan` reads every page once on opening to learn the frame times.
    virtual bool OpenFile(const std::string& path, bool preload, const std::string& alphaPath, bool scan);
    virtual bool OpenFile(const std::wstring& path, bool preload, const std::wstring& alphaPath, bool scan);
    // Advances the movie to the frame whose time has come, until it ends.
    virtual void Update();
    virtual bool IsEnded() const { return m_ended; }
    // Marks the movie ended: Update no longer advances it.
    virtual void SetEnded() { m_ended = true; }
    virtual void Rewind();
    virtual void Pause();
    virtual void Resume();

private:
    KVideo* m_video;
    KVideo* m_alphaVideo = nullptr;
    bool m_ended = false;
};

} // namespace Tide
