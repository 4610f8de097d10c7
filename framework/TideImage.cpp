/*
 * Keeps an image as file bytes, as 32-bit pixels and as an engine picture, and converts between
 * these forms when one is asked for. LoadImage reads the file and an optional mask and starts the
 * picture with load mode 1; GetPicture later completes it with mode 2, or uploads the pixels if
 * they have changed. GetBits decodes the file into pixels for editing, and SetBits replaces them.
 * The flags m_bitsChanged, m_uploaded and m_fileLoaded decide what GetPicture still has to do. The
 * rest cuts cells out of an image sheet and turns an animation time into a cell.
 */
#include "framework/TideImage.h"

#include "core/CommonHelpers.h"
#include "engine/KFactories.h"
#include "engine/KGraphic.h"
#include "engine/KImage.h"
#include "engine/KResource.h"
#include "framework/Graphics.h"
#include "platform/GamePath.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

namespace Tide {

namespace {

bool g_loadLowQuality = false;

// Suffixes tried after a path that does not read as given, in this order. The "@2x.png" picture
// of the hi-res mode comes first only in that mode, which this game never turns on.
const wchar_t* const kImageSuffixes[] = {L".png", L".gif", L".jpg", L".tga",
                                         L".bmp", L".jpf", L".jp2", L".j2k"};
// The same suffixes as file-system names (they are plain ASCII).
const char* const kImageSuffixesOnDisk[] = {".png", ".gif", ".jpg", ".tga", ".bmp", ".jpf", ".jp2", ".j2k"};
// LoadAlphaImage asks for the files with one table and reads them with the other, so the entries
// must match one by one. This checks only the counts; order and spelling have to be kept equal by
// hand.
static_assert(std::size(kImageSuffixes) == std::size(kImageSuffixesOnDisk));

// The caller owns the buffer and frees it with delete[]. The output pointer is overwritten at
// once, so an older buffer must be freed before the call.
bool readWhole(const std::wstring& path, unsigned char*& bytes, size_t& size) {
    bytes = nullptr;
    size = 0;
    return KResource::loadResource(platform::GamePath::toFileSystem(path).c_str(), bytes, size);
}

// Decodes a kept file (or, without bytes, the file at `path`) by the path's extension.
bool decodePicture(const unsigned char* bytes, size_t size, const std::wstring& path, KImage& out) {
    const std::string narrow = platform::GamePath::toFileSystem(path);
    // The format comes from the name even when the bytes are in memory, so kept bytes are of use
    // only together with their path.
    const int format = KImage::detectFormat(narrow.c_str());
    if (bytes) return KImage::decode(format, bytes, size, &out);
    if (path.empty()) return false;
    unsigned char* read = nullptr;
    size_t readSize = 0;
    if (!KResource::loadResource(narrow.c_str(), read, readSize)) return false;
    const bool ok = KImage::decode(format, read, readSize, &out);
    delete[] read;
    return ok;
}

} // namespace

void ImageAnimInfo::Setup(int animType, int count, int delay, int beginDelay, int endDelay) {
    type = animType;
    frameCount = std::max(count, 1);
    frameDelay = std::max(delay, 1);
    // Per-frame delays and a frame map read from the manifest before the set-up are kept and
    // completed; a ping-pong always plays its own map.
    if (type == kPingPong && frameCount > 1) {
        // Runs forward and then back without repeating either end: four frames give 0, 1, 2, 3, 2,
        // 1, so neither the turn nor the restart shows a cell twice.
        frameMap.clear();
        for (int i = 0; i < frameCount; ++i)
            frameMap.push_back(i);
        for (int i = frameCount - 2; i >= 1; --i)
            frameMap.push_back(i);
    }
    // From here on frameCount counts steps of the map and not cells, so the four-frame ping-pong
    // above has 6.
    if (!frameMap.empty()) frameCount = int(frameMap.size());
    if (beginDelay > 0) {
        if (frameDelays.empty()) frameDelays.resize(1, 0);
        frameDelays[0] = beginDelay;
    }
    if (endDelay > 0) {
        if (int(frameDelays.size()) < frameCount) frameDelays.resize(size_t(frameCount), 0);
        frameDelays[size_t(frameCount - 1)] = endDelay;
    }
    // The delays come from the manifest as they are written: their sum is counted wide and a loop
    // longer than an int holds (some 24 days) lasts that long.
    int64_t total = 0;
    if (frameDelays.empty()) {
        total = int64_t(frameCount) * frameDelay;
    } else {
        // Missing entries are added as 0, and the loop turns anything below 1 into the common
        // delay. Three frames with delay 100 and a begin delay of 500 become 500, 100, 100, with a
        // total of 700.
        frameDelays.resize(size_t(frameCount), 0);
        for (int& d : frameDelays) {
            if (d < 1) d = frameDelay;
            total += d;
        }
    }
    totalTime = int(std::min<int64_t>(total, INT_MAX));
    if (!frameMap.empty()) frameMap.resize(size_t(frameCount));
}

// The quality is taken from the global switch once, here; changing the switch later affects only
// images made after that.
TideImage::TideImage() : m_picture(createKGraphic()), m_lowQuality(g_loadLowQuality) {}

TideImage::~TideImage() {
    // A render target that goes away must not stay the bound target: the next context to draw
    // would end it on a deleted picture.
    if (Graphics::GetCurrentRenderTarget() == this) Graphics::SetCurrentRenderTarget(nullptr);
    FreeFileBytes();
    FreeAlphaBytes();
    delete[] m_bits;
    delete m_picture;
}

void TideImage::SetLoadLowQuality(bool lowQuality) {
    g_loadLowQuality = lowQuality;
}
bool TideImage::GetLoadLowQuality() {
    return g_loadLowQuality;
}

void TideImage::FreeFileBytes() {
    delete[] m_fileBytes;
    m_fileBytes = nullptr;
    m_fileSize = 0;
}

void TideImage::FreeAlphaBytes() {
    delete[] m_alphaBytes;
    m_alphaBytes = nullptr;
    m_alphaSize = 0;
}

// Sets the size and drops the old pixels without allocating new ones; Clear makes the storage.
void TideImage::Create(int width, int height) {
    delete[] m_bits;
    m_bits = nullptr;
    m_width = width;
    m_height = height;
    m_bitsChanged = true;
}

void TideImage::Clear() {
    // Must come before the count, because decoding a kept file sets m_width and m_height.
    uint32_t* bits = GetBits();
    const size_t count = size_t(std::max(m_width, 0)) * size_t(std::max(m_height, 0));
    if (!bits) {
        if (count == 0) return;
        m_bits = new uint32_t[count];
        bits = m_bits;
    }
    std::memset(bits, 0, sizeof(uint32_t) * count);
    m_bitsChanged = true;
}

KGraphic* TideImage::GetPicture() {
    // Changed pixels take precedence over the file. If their upload fails, m_uploaded stays false
    // and the second condition tries again on the next call as long as the pixels exist.
    if (m_bitsChanged || (!m_uploaded && m_bits)) {
        m_uploaded = UploadBits();
        m_bitsChanged = false;
    }
    if (m_fileLoaded && !m_uploaded) m_uploaded = UploadFromFile(2);
    return m_picture;
}

bool TideImage::LoadImage(const std::string& path, bool withAlphaFile) {
    return LoadImage(platform::GamePath::fromFileSystem(path), withAlphaFile);
}

bool TideImage::LoadImage(const std::wstring& path, bool withAlphaFile) {
    // The read below overwrites the pointer, so the old buffer has to go first.
    FreeFileBytes();
    std::wstring found = path;
    bool read = readWhole(found, m_fileBytes, m_fileSize);
    // The path as given was tried above; then "ui/logo" is tried as "ui/logo.png", "ui/logo.gif"
    // and so on until one reads.
    for (size_t i = 0; !read && i < std::size(kImageSuffixes); ++i) {
        found = path + kImageSuffixes[i];
        read = readWhole(found, m_fileBytes, m_fileSize);
    }
    if (!read) return false;
    m_filePath = found;
    // The mask has to be in memory before the upload, which chooses the masked load only when mask
    // bytes are present.
    if (withAlphaFile) LoadAlphaImage(m_filePath);
    m_fileLoaded = UploadFromFile(1);
    if (m_fileLoaded && m_picture) {
        m_picture->setTextureQuality(true);
        m_width = int(m_picture->getWidth());
        m_height = int(m_picture->getHeight());
    }
    return m_fileLoaded;
}

int TideImage::GetCelWidth() const {
    // The division drops leftover pixels: a width of 100 in 3 columns gives cells of 33.
    return m_columns > 0 ? m_width / m_columns : 0;
}
int TideImage::GetCelHeight() const {
    return m_rows > 0 ? m_height / m_rows : 0;
}

Rect TideImage::GetCellRectByIndex(int cell) const {
    const int count = std::max(m_cellCount, 1);
    // The index wraps in both directions. The remainder of a negative number is negative in C++,
    // hence the correction: with 8 cells in 4 columns, -1 becomes 7, which is column 3 of row 1.
    cell %= count;
    if (cell < 0) cell += count;
    const int columns = std::max(m_columns, 1);
    return GetCellRect(cell % columns, cell / columns);
}

Rect TideImage::GetCellRect(int column, int row) const {
    if (m_columns > 0 && column >= m_columns) column %= m_columns;
    if (m_rows > 0 && row >= m_rows) row %= m_rows;
    const int w = GetCelWidth();
    const int h = GetCelHeight();
    return Rect{column * w, row * h, w, h};
}

int TideImage::GetAnimCell(int time) const {
    const int count = std::max(m_anim.frameCount, 1);
    const int last = m_anim.frameMap.empty() ? count - 1 : m_anim.frameMap.back();
    // A record never set up has no length: nothing to play.
    if (m_anim.totalTime <= 0) return 0;
    // A one-shot animation holds its last cell once its time is up, while the other types wrap
    // around below.
    if (m_anim.type == ImageAnimInfo::kOnce && time >= m_anim.totalTime) return last;
    int t = time % m_anim.totalTime;
    if (t < 0) t += m_anim.totalTime;
    int frame = 0;
    if (m_anim.frameDelays.empty()) {
        frame = t / std::max(m_anim.frameDelay, 1) % count;
    } else {
        // Subtracts each delay in turn until the time runs out: with delays 500, 100, 100 and t =
        // 550, 50 is left after the first step and the second uses it up, so the step is 1.
        while (frame < int(m_anim.frameDelays.size())) {
            t -= m_anim.frameDelays[size_t(frame)];
            if (t < 0) break;
            ++frame;
        }
        if (frame >= count) frame = count - 1;
    }
    // Up to here `frame` is a step; the map turns it into a cell. Step 4 of 0, 1, 2, 3, 2, 1 shows
    // cell 2.
    if (!m_anim.frameMap.empty() && frame < int(m_anim.frameMap.size()))
        frame = m_anim.frameMap[size_t(frame)];
    return frame;
}

Rect TideImage::GetAnimCellRect(int time) const {
    const int frame = GetAnimCell(time);
    // With fewer than two columns the frames are stacked downwards at full width; otherwise they
    // lie side by side at full image height. In a 256 by 64 image with 4 columns, frame 2 starts
    // at x 128 and is 64 wide.
    if (m_columns < 2) return Rect{0, frame * GetCelHeight(), m_width, GetCelHeight()};
    return Rect{frame * GetCelWidth(), 0, GetCelWidth(), m_height};
}

uint32_t* TideImage::GetBits() {
    if (!m_bits) {
        KImage main;
        KImage alpha;
        // After a purge there are no bytes left, and the picture is read again from the stored
        // path.
        const bool haveMain = decodePicture(m_fileBytes, m_fileSize, m_filePath, main);
        if (haveMain) FreeFileBytes();
        const bool haveAlpha = (m_alphaBytes || !m_alphaFilePath.empty()) &&
                               decodePicture(m_alphaBytes, m_alphaSize, m_alphaFilePath, alpha);
        if (haveMain && haveAlpha) {
            if (main.getWidth() == alpha.getWidth() && main.getHeight() == alpha.getHeight()) {
                const size_t count = size_t(main.getWidth()) * size_t(main.getHeight());
                m_bits = new uint32_t[count];
                // The mask's lowest byte becomes the alpha and the colour comes from the main
                // picture: mask 0xFF808080 over 0xFF102030 gives 0x80102030.
                for (size_t i = 0; i < count; ++i)
                    m_bits[i] = ((alpha.getPixels()[i] & 0xFFu) << 24) | (main.getPixels()[i] & 0x00FFFFFFu);
            }
        } else if (haveMain) {
            const size_t count = size_t(main.getWidth()) * size_t(main.getHeight());
            m_bits = new uint32_t[count];
            std::memcpy(m_bits, main.getPixels(), count * sizeof(uint32_t));
        } else if (haveAlpha) {
            const size_t count = size_t(alpha.getWidth()) * size_t(alpha.getHeight());
            m_bits = new uint32_t[count];
            // A mask without a main picture becomes white with the mask as its alpha.
            for (size_t i = 0; i < count; ++i)
                m_bits[i] = ((alpha.getPixels()[i] & 0xFFu) << 24) | 0x00FFFFFFu;
        }
        if (m_bits) {
            const KImage& source = haveMain ? main : alpha;
            m_width = source.getWidth();
            m_height = source.getHeight();
        }
        m_bitsChanged = true;
    }
    if (!m_bits) return nullptr;
    // The caller now holds a pointer to the pixels, so a purge planned for the next upload is
    // called off; it would delete them under that pointer.
    m_purgeAfterUpload = false;
    return m_bits;
}

void TideImage::SetBits(const uint32_t* bits, int width, int height) {
    // Passing the image's own buffer copies nothing and does not mark the pixels as changed.
    if (bits != m_bits) {
        const size_t count = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
        if (!m_bits || width != m_width || height != m_height) {
            delete[] m_bits;
            m_bits = count ? new uint32_t[count] : nullptr;
        }
        if (m_bits && bits) std::memcpy(m_bits, bits, count * sizeof(uint32_t));
        m_width = width;
        m_height = height;
        m_bitsChanged = true;
    }
    // The kept files no longer match the pixels, and without their bytes UploadFromFile has
    // nothing to load.
    FreeFileBytes();
    FreeAlphaBytes();
}

void TideImage::SetWrapMode(int mode) {
    if (mode < 0 || mode > 2) return;
    m_wrapMode = mode;
    if (m_picture) m_picture->setTextureWrap(mode);
}

bool TideImage::UploadFromFile(int loadMode) {
    if (!m_picture) return false;
    const bool highQuality = !m_lowQuality;
    const std::string path = platform::GamePath::toFileSystem(m_filePath);
    const std::string alphaPath = platform::GamePath::toFileSystem(m_alphaFilePath);
    bool ok = false;
    // Tries the main file with its mask, then the main file alone, then the mask alone. Each needs
    // both its bytes and its path.
    if (m_fileBytes && !m_filePath.empty()) {
        if (m_alphaBytes && !m_alphaFilePath.empty()) {
            ok = m_picture->loadPictureWithMaskFromPtr(path.c_str(), m_fileBytes, m_fileSize,
                                                       alphaPath.c_str(), m_alphaBytes, m_alphaSize,
                                                       highQuality, true, loadMode, nullptr);
        } else {
            ok = m_picture->loadPictureFromPtr(path.c_str(), m_fileBytes, m_fileSize, highQuality, true, true,
                                               loadMode, nullptr);
        }
    } else if (m_alphaBytes && !m_alphaFilePath.empty()) {
        ok = m_picture->loadPictureFromPtr(alphaPath.c_str(), m_alphaBytes, m_alphaSize, highQuality, false,
                                           true, loadMode, nullptr);
    } else {
        return false;
    }
    // After mode 1 the bytes must stay, because GetPicture needs them for the mode 2 load; only
    // then may they be purged.
    if (ok && loadMode != 1 && m_purgeAfterUpload) PurgeBits();
    return ok;
}

bool TideImage::UploadBits() {
    if (!m_bits || !m_picture) return false;
    const bool ok =
        m_picture->makePictureFromArray(m_bits, m_width, m_height, !m_lowQuality, true, true, nullptr);
    if (ok) {
        m_uploaded = true;
        if (m_purgeAfterUpload) PurgeBits();
    }
    return ok;
}

bool TideImage::LoadAlphaImage(const std::string& path) {
    return LoadAlphaImage(platform::GamePath::fromFileSystem(path));
}

bool TideImage::LoadAlphaImage(const std::wstring& path) {
    FreeAlphaBytes();
    const std::wstring folder = GetFileDirW(path, true);
    const std::wstring name = GetFileNameW(path, true);
    // For the name "logo" in "ui/" the mask may be called "ui/_logo" or "ui/logo_", each with any
    // of the suffixes.
    const std::wstring stems[2] = {folder + L"_" + name, folder + name + L"_"};
    // Most pictures have no mask: one question answers all the names at once. A path becomes a
    // file-system one character by character, so each stem is converted once and the suffixes
    // follow it as they are.
    std::vector<std::string> onDisk;
    onDisk.reserve(std::size(stems) * std::size(kImageSuffixesOnDisk));
    for (const std::wstring& stem : stems) {
        const std::string stemOnDisk = platform::GamePath::toFileSystem(stem);
        for (const char* suffix : kImageSuffixesOnDisk)
            onDisk.push_back(stemOnDisk + suffix);
    }
    // Covers 16 names, two stems with eight suffixes. A yes only means that one may exist, so the
    // loop below still has to try the reads.
    if (!KResource::mayLoadAny(onDisk)) return false;
    for (const std::wstring& stem : stems) {
        for (const wchar_t* suffix : kImageSuffixes) {
            const std::wstring candidate = stem + suffix;
            if (readWhole(candidate, m_alphaBytes, m_alphaSize)) {
                // The first hit wins, with the leading underscore tried before the trailing one.
                // The path is kept because the upload and a later decode both need it.
                m_alphaFilePath = candidate;
                return true;
            }
        }
    }
    return false;
}

// Frees the pixels and both files' bytes but keeps the paths, so GetBits can decode the picture
// again from its file.
void TideImage::PurgeBits() {
    delete[] m_bits;
    m_bits = nullptr;
    FreeFileBytes();
    FreeAlphaBytes();
    m_purgeAfterUpload = false;
}

} // namespace Tide
