#pragma once
#include "core/Rect.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class KGraphic;

namespace Tide {

// How an image's cells play as an animation. Times and delays are in the caller's unit: the
// frame delays come from the manifest's image records and the drawing time from the caller.
struct ImageAnimInfo {
    static constexpr int kNone = 0;
    static constexpr int kOnce = 1;
    static constexpr int kPingPong = 2;
    static constexpr int kLoop = 3;

    int type = kNone;
    int frameDelay = 1;
    int frameCount = 1;
    std::vector<int> frameDelays; // empty: every frame lasts frameDelay
    std::vector<int> frameMap;    // frame number -> cell number; empty: identity
    int totalTime = 0;

    // Sets the record up from a frame count and the delays of the first and last frame (0 for
    // none), completing the ping-pong map, the per-frame delays and the total time. Delays and a
    // frame map already in the record are kept: the manifest reads them first.
    void Setup(int type, int frameCount, int frameDelay, int beginDelay, int endDelay);
};

// The framework's image: a picture file (with an optional separate alpha file) or a block of
// pixels, cut into a grid of cells, owning one engine picture that it uploads on first use.
// Images belong to the image cache or the resource manager; movie images derive from this class.
// Pixels are 32-bit words as decoded pictures hold them (red in the low byte, alpha in the top).
class TideImage {
public:
    TideImage();
    virtual ~TideImage();
    TideImage(const TideImage&) = delete;
    TideImage& operator=(const TideImage&) = delete;

    virtual void Create(int width, int height);
    virtual void Clear();
    virtual int GetWidth() const { return m_width; }
    virtual int GetHeight() const { return m_height; }
    virtual int GetNumRows() const { return m_rows; }
    virtual int GetNumCols() const { return m_columns; }
    virtual int GetNumCels() const { return m_cellCount; }
    // The engine picture, uploaded from the kept pixels or file first when they are newer.
    virtual KGraphic* GetPicture();
    virtual bool LoadImage(const std::string& path, bool withAlphaFile);
    virtual bool LoadImage(const std::wstring& path, bool withAlphaFile);
    virtual int GetCelWidth() const;
    virtual int GetCelHeight() const;
    virtual Rect GetCellRectByIndex(int cell) const;
    virtual Rect GetCellRect(int column, int row) const;
    virtual int GetAnimCell(int time) const;
    virtual Rect GetAnimCellRect(int time) const;
    // The pixels, decoded from the kept picture and alpha files when there are none yet; null
    // when nothing can be decoded. Pixels handed out stay in memory after the next upload.
    virtual uint32_t* GetBits();
    virtual void SetBits(const uint32_t* bits, int width, int height);
    virtual void SetPurgeBits(bool purge) { m_purgeAfterUpload = purge; }
    virtual void BitsChanged() { m_bitsChanged = true; }
    virtual void SetWrapMode(int mode);
    virtual int GetWrapMode() const { return m_wrapMode; }
    virtual bool GetNearestFilter() const { return m_nearestFilter; }
    virtual void SetNearestFilter(bool nearest) { m_nearestFilter = nearest; }
    virtual void SetNumRows(int rows) { m_rows = rows; }
    virtual void SetNumCols(int columns) { m_columns = columns; }
    virtual void SetNumCels(int cells) { m_cellCount = cells; }
    virtual void SetAnimInfo(const ImageAnimInfo& info) { m_anim = info; }
    virtual ImageAnimInfo GetAnimInfo() const { return m_anim; }
    // Load mode 1 decodes into the picture without uploading; 2 uploads what was decoded.
    virtual bool UploadFromFile(int loadMode);
    virtual bool UploadBits();
    virtual bool LoadAlphaImage(const std::string& path);
    virtual bool LoadAlphaImage(const std::wstring& path);
    virtual void PurgeBits();

    // The pixel edits of resource records (colorize, rotation, mirroring, hue, scale) already made
    // to this image, one key per set of edits: records that share the image, and a group loaded
    // again while the image is still cached, must not edit the same pixels twice.
    bool HasAppliedEdits(const std::wstring& key) const { return m_appliedEdits.count(key) != 0; }
    void AddAppliedEdits(const std::wstring& key) { m_appliedEdits.insert(key); }

    const std::wstring& GetFilePath() const { return m_filePath; }
    const std::wstring& GetAlphaFilePath() const { return m_alphaFilePath; }

    // The load-quality switch: the resource loader turns it on around the load of one image whose
    // record asks for low quality; images take it at construction.
    static void SetLoadLowQuality(bool lowQuality);
    static bool GetLoadLowQuality();

protected:
    // For images whose picture comes from elsewhere (movies): the path they were opened from.
    void SetFilePath(const std::wstring& path) { m_filePath = path; }

private:
    void FreeFileBytes();
    void FreeAlphaBytes();

    std::wstring m_filePath;
    std::wstring m_alphaFilePath;
    int m_width = 0;
    int m_height = 0;
    int m_rows = 1;
    int m_columns = 1;
    int m_cellCount = 1;
    ImageAnimInfo m_anim;
    bool m_fileLoaded = false;
    bool m_uploaded = false;
    unsigned char* m_fileBytes = nullptr;
    size_t m_fileSize = 0;
    unsigned char* m_alphaBytes = nullptr;
    size_t m_alphaSize = 0;
    bool m_nearestFilter = false;
    uint32_t* m_bits = nullptr;
    bool m_bitsChanged = false;
    bool m_purgeAfterUpload = true;
    KGraphic* m_picture = nullptr;
    int m_wrapMode = 0;
    bool m_lowQuality = false;
    std::set<std::wstring> m_appliedEdits;
};

} // namespace Tide
