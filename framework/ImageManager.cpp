/*
 * Keeps one shared entry per key and hands out handles to it, so a file is decoded on the first
 * request and looked up after that. The lock covers the map alone: lookups, purges and the entry
 * count take it, loading runs after it is released. The pixel helpers are static and touch neither
 * map nor lock. They fetch the image's pixel words, rewrite them in place or set a new block, and
 * finish with BitsChanged; a null image or missing pixels ends them early.
 */
#include "framework/ImageManager.h"

#include "core/CommonHelpers.h"
#include "engine/KImage.h"
#include "engine/KLog.h"
#include "platform/GamePath.h"

#include <algorithm>
#include <vector>

namespace Tide {

ImageManager::ImageManager() = default;

ImageManager::~ImageManager() {
    // The forced purge covers entries that handles still hold, not just the released ones.
    PurgeUnused(true);
}

void ImageManager::GetImage(const std::wstring& path, const std::wstring& variant, bool withAlphaFile,
                            SharedItemRef<TideImage>& handle, bool* isNew) {
    m_lock.acquire();
    auto [it, inserted] = m_entries.try_emplace(Key(path, variant), nullptr);
    if (inserted) {
        it->second = new SharedItem<TideImage>;
        // Each entry reports into the one counter that PurgeUnused passes to the purge pass.
        it->second->releases = &m_releases.count;
    }
    SharedItem<TideImage>* entry = it->second;
    // Attached before the lock is released, so a purge cannot run between finding the entry and
    // taking hold of it.
    handle.Attach(entry);
    m_lock.release();
    // Tells whether this call made the entry, not whether the load worked: it is written before
    // loading starts.
    if (isNew) *isNew = inserted;
    if (!inserted) return;
    // Loading happens outside the lock so that a slow decode does not hold up other callers;
    // only the main thread asks for images, so nobody sees the entry half made.
    if (!path.empty() && path[0] == L'!') {
        entry->object = new TideImage;
    } else {
        entry->object = CreateImageFromFile(path, withAlphaFile);
    }
}

// The caller owns the returned image; one that fails to load is deleted here.
TideImage* ImageManager::CreateImageFromFile(const std::wstring& path, bool withAlphaFile) {
    auto* image = new TideImage;
    if (!image->LoadImage(path, withAlphaFile)) {
        delete image;
        return nullptr;
    }
    return image;
}

TideImage* ImageManager::CreateImageFromNarrowPath(const std::string& path) {
    return CreateImageFromFile(platform::GamePath::fromFileSystem(path), true);
}

void ImageManager::PurgeUnused(bool all) {
    m_lock.acquire();
    PurgeReleasedEntries(m_entries, all, m_releases);
    m_lock.release();
}

size_t ImageManager::GetEntryCount() {
    m_lock.acquire();
    const size_t count = m_entries.size();
    m_lock.release();
    return count;
}

namespace {

uint32_t channel(uint32_t pixel, int shift) {
    return (pixel >> shift) & 0xFFu;
}

// Scales one 0..255 channel, with negative factors counting as 0. The plain path divides by 256,
// so factor 128 turns 255 into 127 and factor 255 turns it into 254. The brightening path divides
// by 255 and caps the result: factor 510 turns 100 into 200, and 200 into 255 rather than 400.
uint32_t scaleChannel(uint32_t c, int32_t factor, bool brighten) {
    if (!brighten) return (c * uint32_t(std::max(factor, 0))) >> 8;
    const int64_t v = int64_t(c) * std::max(factor, 0) / 255;
    return uint32_t(std::min<int64_t>(v, 255));
}

} // namespace

void ImageManager::ColorizeImage(const Color& factor, TideImage* image) {
    if (!image) return;
    uint32_t* bits = image->GetBits();
    if (!bits) return;
    // One factor above 255 switches all four channels to the brightening formula, where a factor
    // of exactly 255 leaves its channel unchanged.
    const bool brighten = factor.r > 255 || factor.g > 255 || factor.b > 255 || factor.a > 255;
    const size_t count = size_t(image->GetWidth()) * size_t(image->GetHeight());
    for (size_t i = 0; i < count; ++i) {
        const uint32_t p = bits[i];
        bits[i] = scaleChannel(channel(p, 0), factor.r, brighten) |
                  scaleChannel(channel(p, 8), factor.g, brighten) << 8 |
                  scaleChannel(channel(p, 16), factor.b, brighten) << 16 |
                  scaleChannel(channel(p, 24), factor.a, brighten) << 24;
    }
    image->BitsChanged();
}

void ImageManager::MirrorImageX(TideImage* image) {
    if (!image) return;
    uint32_t* bits = image->GetBits();
    if (!bits) return;
    const int w = image->GetWidth();
    for (int y = 0; y < image->GetHeight(); ++y)
        std::reverse(bits + size_t(y) * w, bits + size_t(y) * w + w);
    image->BitsChanged();
}

void ImageManager::MirrorImageY(TideImage* image) {
    if (!image) return;
    uint32_t* bits = image->GetBits();
    if (!bits) return;
    const size_t w = size_t(image->GetWidth());
    const int h = image->GetHeight();
    // Stops at half the height, since going further would swap the rows back. With five rows, two
    // pairs are swapped and the middle row stays.
    for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(bits + size_t(y) * w, bits + size_t(y) * w + w, bits + size_t(h - 1 - y) * w);
    image->BitsChanged();
}

// Goes through integer hue, saturation and lightness and back, keeping the alpha byte. Rounding
// costs a little: pure red (255, 0, 0) shifted by 85 comes out as (0, 254, 0). Greys have zero
// saturation, so p and q both equal the lightness and the colour stays as it was.
uint32_t ImageManager::ShiftPixelHue(uint32_t pixel, int shift) {
    const int r = int(channel(pixel, 0));
    const int g = int(channel(pixel, 8));
    const int b = int(channel(pixel, 16));
    const int mx = std::max({r, g, b});
    const int mn = std::min({r, g, b});
    const int l = (mx + mn) / 2;
    int s = 0;
    int hue = 0;
    if (mx != mn) {
        const int d = mx - mn;
        // The divisor cannot be zero, because mx and mn differ here.
        s = d * 256 / (l <= 128 ? mx + mn : 512 - mx - mn);
        int sixths = 0;
        if (r == mx) {
            // Each sixth of the wheel spans 256 steps, with red at 0 or 1536, green at 512 and
            // blue at 1024. The smallest channel tells which side of the largest one the hue lies
            // on.
            sixths = g == mn ? 1280 + (mx - b) * 256 / d : 256 - (mx - g) * 256 / d;
        } else if (g == mx) {
            sixths = b == mn ? 256 + (mx - r) * 256 / d : 768 - (mx - b) * 256 / d;
        } else {
            sixths = r == mn ? 768 + (mx - g) * 256 / d : 1280 - (mx - r) * 256 / d;
        }
        hue = sixths / 6;
    }
    // A negative shift moves by its low byte, so the hue stays on the 0..255 wheel.
    hue += shift < 0 ? (shift & 0xFF) : shift;
    // Pure red arrives as 1536 / 6 = 256 and wraps to 0. One subtraction is enough for shifts up
    // to 255, as 256 + 255 gives 511 and then 255.
    if (hue >= 256) hue -= 256;
    // q is the level of the strongest channel and p that of the weakest; the third moves between
    // them within a sector.
    const int q = l < 128 ? l * (s + 255) / 255 : l + s - l * s / 255;
    const int p = 2 * l - q;
    int sector = hue * 6 / 256;
    if (sector > 5) sector = 0;
    const int f = 6 * (hue - sector * 256 / 6);
    const double t = double(f) * double(q - p) / 255.0;
    // The clamps are needed because f can pass 255: hue 85 lies in sector 1, which starts at 42,
    // so f is 6 * 43 = 258 and q - t drops below zero.
    const int rise = std::min(int(p + t), 255);
    const int fall = std::max(int(q - t), 0);
    int nr = 0, ng = 0, nb = 0;
    switch (sector) {
    case 0:
        nr = q, ng = rise, nb = p;
        break;
    case 1:
        nr = fall, ng = q, nb = p;
        break;
    case 2:
        nr = p, ng = q, nb = rise;
        break;
    case 3:
        nr = p, ng = fall, nb = q;
        break;
    case 4:
        nr = rise, ng = p, nb = q;
        break;
    default:
        nr = q, ng = p, nb = fall;
        break;
    }
    // Out-of-range intermediate values are kept in their byte so one channel cannot spill into
    // the next.
    return (uint32_t(nr) & 0xFFu) | (uint32_t(ng) & 0xFFu) << 8 | (uint32_t(nb) & 0xFFu) << 16 |
           (pixel & 0xFF000000u);
}

void ImageManager::ShiftImageHue(TideImage* image, int shift) {
    if (!image) return;
    uint32_t* bits = image->GetBits();
    if (!bits) return;
    const size_t count = size_t(image->GetWidth()) * size_t(image->GetHeight());
    for (size_t i = 0; i < count; ++i)
        bits[i] = ShiftPixelHue(bits[i], shift);
    image->BitsChanged();
}

bool ImageManager::RotateImage(TideImage* image, int degrees) {
    if (!image) {
        logMessage("Tide::ImageManager::RotateImage :ERROR: NULL Pointer Passed ");
        return false;
    }
    if (degrees != 90 && degrees != 180 && degrees != 270) {
        logMessage(
            "Tide::ImageManager::CreateRotatedImage :Warning: Attempt to call  with invalid rotation: %d",
            degrees);
        return false;
    }
    uint32_t* bits = image->GetBits();
    if (!bits) return false;
    const int w = image->GetWidth();
    const int h = image->GetHeight();
    std::vector<uint32_t> out(size_t(w) * size_t(h));
    int nw = h, nh = w;
    if (degrees == 180) {
        nw = w;
        nh = h;
        // Reversing the whole run of pixels flips rows and columns together, which is a half turn.
        std::reverse_copy(bits, bits + out.size(), out.begin());
    } else {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // 90: the top row becomes the left column read bottom to top; 270: the top row
                // becomes the right column read top to bottom.
                const int nx = degrees == 90 ? y : h - 1 - y;
                const int ny = degrees == 90 ? w - 1 - x : x;
                // The row stride is the new width. In a 3 by 2 image turned by 90, the pixel at
                // (2, 0) lands at (0, 0) of a 2 by 3 result.
                out[size_t(ny) * nw + nx] = bits[size_t(y) * w + x];
            }
        }
    }
    image->SetBits(out.data(), nw, nh);
    image->BitsChanged();
    return true;
}

bool ImageManager::ScaleImage(TideImage* image, float scaleX, float scaleY) {
    if (!image) {
        logMessage("Tide::ImageManager::ScaleImage :ERROR: Attempting to pass NULL Pointer");
        return false;
    }
    uint32_t* bits = image->GetBits();
    const int w = image->GetWidth();
    const int h = image->GetHeight();
    // Sizes truncate, so 0.5 of 5 pixels gives 2; a result below one pixel is refused by the check
    // that follows.
    const int nw = int(scaleX * float(w));
    const int nh = int(scaleY * float(h));
    if (scaleX == 0.0f || scaleY == 0.0f || w == 0 || h == 0 || !bits || nw <= 0 || nh <= 0) {
        logMessage("Tide::ImageManager::ScaleImage :ERROR: ScaleX: %f ScaleY: %f ImageWidth: %d ImageHeight: "
                   "%d Bits %X",
                   double(scaleX), double(scaleY), w, h, unsigned(reinterpret_cast<uintptr_t>(bits)));
        return false;
    }
    KImage picture;
    if (!picture.allocatePixels(w, h)) return false;
    std::copy(bits, bits + size_t(w) * size_t(h), picture.getPixels());
    picture.resize(nw, nh);
    // The resize outcome is checked before SetBits, so a failure leaves the image with its old
    // pixels and size.
    if (picture.getWidth() != nw || picture.getHeight() != nh || !picture.getPixels()) return false;
    image->SetBits(picture.getPixels(), nw, nh);
    image->BitsChanged();
    return true;
}

} // namespace Tide
