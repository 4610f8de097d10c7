/*
 * Converts between BMP file bytes and KImage pixels. Decoding reads the headers, settles on one
 * Layout, loads the colour table if the layout is indexed, and checks that the stored rows fit in
 * the file before expanding them into a scratch image. Plain rows go through decodeRow, which does
 * no length checks and relies on those made beforehand; run-length data goes through
 * decodeRunLength, which checks as it reads. Encoding writes uncompressed rows, 24 bits per pixel
 * or 32 when the picture has alpha.
 */
#include "engine/KImageHandlerBmp.h"

#include "engine/KImage.h"
#include "engine/KLog.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kInfoHeaderSize = 40;
// The masks follow the 14-byte file header and the first 40 bytes of the info header. Longer
// headers keep them at the same place, inside the header.
constexpr size_t kMasksOffset = 54;
constexpr size_t kWrittenHeaderSize = kFileHeaderSize + kInfoHeaderSize;
constexpr uint32_t kPixelsPerMetre = 2835; // 72 dots per inch

enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

// The pixel layouts the reader turns into 32-bit pixels.
enum class Layout { Index1, Index4, Index8, Rgb555, Rgb565, Bgr24, Bgra32, Rgbx32, Unknown };

// Fields are assembled byte by byte, so neither the host's byte order nor the alignment of `p`
// matters: bytes 36 04 give 0x0436.
uint32_t bmpLe16(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8);
}
uint32_t bmpLe32(const unsigned char* p) {
    return bmpLe16(p) | (bmpLe16(p + 2) << 16);
}

// Keeps only the low 16 bits of `v`, which put32 relies on when it passes the whole value for the
// lower half.
void put16(unsigned char* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
void put32(unsigned char* p, uint32_t v) {
    put16(p, v);
    put16(p + 2, v >> 16);
}

// The colour table of one file. Each decode reads its own: a table shared between calls would
// show the previous file's colours wherever this file's table is shorter.
struct Palette {
    // Not initialised; only the first `size` entries hold colours, so indices from the file must
    // go through lookUp.
    uint32_t colors[256];
    int size = 0;
};

// Reads up to `wanted` entries, as many as the file holds. B, G, R (and a reserved byte).
void readPalette(const unsigned char* bytes, size_t count, size_t start, size_t entrySize, int wanted,
                 Palette& palette) {
    // The comparison comes first because the unsigned subtraction would wrap if the table started
    // past the end. A partial last entry is dropped: 46 bytes left with 4-byte entries give 11
    // colours, even if 16 are wanted.
    const size_t available = start < count ? (count - start) / entrySize : 0;
    palette.size = int(std::min<size_t>(size_t(wanted), available));
    const unsigned char* p = bytes + start;
    for (int i = 0; i < palette.size; ++i, p += entrySize)
        palette.colors[i] = KImage::makePixel(p[2], p[1], p[0]);
}

int bitsOf(Layout layout) {
    switch (layout) {
    case Layout::Index1:
        return 1;
    case Layout::Index4:
        return 4;
    case Layout::Index8:
        return 8;
    case Layout::Rgb555:
    case Layout::Rgb565:
        return 16;
    case Layout::Bgr24:
        return 24;
    default:
        return 32;
    }
}

// Both decoders fetch colours here, because a truncated table can be shorter than the pixel depth
// allows. With 16 entries, index 200 fails, and with it the whole decode.
bool lookUp(const Palette& palette, unsigned index, uint32_t& pixel) {
    if (index >= unsigned(palette.size)) {
        logMessage("BMP: color index %u is past the end of the color table (%d entries)", index,
                   palette.size);
        return false;
    }
    pixel = palette.colors[index];
    return true;
}

// One stored row into one picture row. False on a colour index the table does not hold.
bool decodeRow(const unsigned char* src, uint32_t* dst, int width, Layout layout, const Palette& palette) {
    for (int x = 0; x < width; ++x) {
        switch (layout) {
        case Layout::Index1:
            // The leftmost pixel sits in the highest bit: x = 10 reads byte 1 shifted right by 5.
            if (!lookUp(palette, (src[x >> 3] >> (7 - (x & 7))) & 1, dst[x])) return false;
            break;
        case Layout::Index4:
            // Even columns use the high half of the byte, odd ones the low half: x = 3 reads the
            // low half of byte 1.
            if (!lookUp(palette, (x & 1) ? src[x >> 1] & 0x0F : src[x >> 1] >> 4, dst[x])) return false;
            break;
        case Layout::Index8:
            if (!lookUp(palette, src[x], dst[x])) return false;
            break;
        case Layout::Rgb555: {
            const uint32_t v = bmpLe16(src + 2 * x);
            // Five-bit channels are shifted up with zeros below, so the largest value, 31, becomes
            // 248. The top bit of the word is ignored.
            dst[x] = KImage::makePixel(((v >> 10) & 0x1F) << 3, ((v >> 5) & 0x1F) << 3, (v & 0x1F) << 3);
            break;
        }
        case Layout::Rgb565: {
            const uint32_t v = bmpLe16(src + 2 * x);
            // Green has six bits here, so its largest value, 63, becomes 252, while red and blue
            // reach 248.
            dst[x] = KImage::makePixel(((v >> 11) & 0x1F) << 3, ((v >> 5) & 0x3F) << 2, (v & 0x1F) << 3);
            break;
        }
        case Layout::Bgr24: {
            const unsigned char* p = src + 3 * x;
            dst[x] = KImage::makePixel(p[2], p[1], p[0]);
            break;
        }
        case Layout::Bgra32: {
            const unsigned char* p = src + 4 * x;
            // This is the one layout that takes alpha from the file; the others leave makePixel's
            // default of 255.
            dst[x] = KImage::makePixel(p[2], p[1], p[0], p[3]);
            break;
        }
        case Layout::Rgbx32: {
            // Masks red 0xFF000000, green 0x00FF0000, blue 0x0000FF00: the low byte is unused.
            const unsigned char* p = src + 4 * x;
            dst[x] = KImage::makePixel(p[3], p[2], p[1]);
            break;
        }
        case Layout::Unknown:
            return false;
        }
    }
    return true;
}

// Run-length data (RLE8 when `nibbles` is false, RLE4 otherwise) into a picture already filled
// with the pixels that skipped places show. Runs that reach the row's end go on at the start of
// the next row; nothing may land past the last row.
bool decodeRunLength(const unsigned char* p, const unsigned char* end, uint32_t* pixels, int width,
                     int height, bool topDown, bool nibbles, const Palette& palette) {
    // Delta codes add to x and row without a bounds check, so both are 64-bit and are tested in
    // `put` before a pixel is written.
    int64_t x = 0;
    int64_t row = 0; // counted in storage order
    auto put = [&](unsigned index) {
        // The wrap waits for the next pixel instead of following the last one. In a picture 4
        // wide, a run of 4 leaves x at 4 on row 0, and an end-of-line code then moves to row 1;
        // wrapping at once would make that code skip a row. An x pushed further out by a delta
        // also restarts at 0.
        if (x >= width) {
            x = 0;
            ++row;
        }
        if (row >= height) {
            logMessage("BMP: run-length data runs past the end of the image");
            return false;
        }
        const int64_t y = topDown ? row : height - 1 - row;
        if (!lookUp(palette, index, pixels[size_t(y) * size_t(width) + size_t(x)])) return false;
        ++x;
        return true;
    };
    for (;;) {
        // Each code takes two bytes. Data that stops without the end-of-bitmap code is a failure,
        // even if every pixel has been drawn.
        if (end - p < 2) {
            logMessage("BMP: run-length data ends before the end of the bitmap");
            return false;
        }
        const unsigned n = p[0];
        const unsigned value = p[1];
        p += 2;
        if (n > 0) {
            for (unsigned i = 0; i < n; ++i) {
                // RLE4 runs alternate the two halves of the value, high half first: a count of 5
                // with 0x3A draws 3, A, 3, A, 3.
                const unsigned index = !nibbles ? value : (i & 1) ? value & 0x0F : value >> 4;
                if (!put(index)) return false;
            }
            continue;
        }
        switch (value) {
        case 0: // end of line
            x = 0;
            ++row;
            break;
        case 1: // end of bitmap
            return true;
        case 2: // delta
            if (end - p < 2) {
                logMessage("BMP: run-length data ends before the end of the bitmap");
                return false;
            }
            // Moves right and onward in storage order, which is up the picture for bottom-up
            // files. A move past the last row fails only if a pixel follows it.
            x += p[0];
            row += p[1];
            p += 2;
            break;
        default: { // absolute run, padded to an even number of bytes
            // Bytes that hold the run, before padding: 5 RLE4 pixels take 3 bytes and then one of
            // padding, while 4 RLE8 pixels take 4 and no padding.
            const size_t used = nibbles ? (value + 1) / 2 : value;
            if (size_t(end - p) < used) {
                logMessage("BMP: run-length data ends before the end of the bitmap");
                return false;
            }
            for (unsigned i = 0; i < value; ++i) {
                const unsigned index = !nibbles ? p[i] : (i & 1) ? p[i / 2] & 0x0F : p[i / 2] >> 4;
                if (!put(index)) return false;
            }
            // The padding byte may be missing at the end of the file; the limit keeps `p` from
            // passing `end`, so the next length test stays valid.
            p += std::min(used + (used & 1), size_t(end - p));
            break;
        }
        }
    }
}

} // namespace

bool KImageHandlerBmp::decode(const unsigned char* bytes, size_t count, KImage* image) {
    if (!image) return false;
    // A failed decode leaves the image empty; the picture is drawn in a scratch image that is
    // handed over only once it is complete.
    image->adoptPixels(0, 0, nullptr, false);
    if (!bytes || count < kFileHeaderSize || bytes[0] != 'B' || bytes[1] != 'M') return false;
    // The header size read below occupies bytes 14 to 17, so at least 18 bytes are needed.
    if (count < kFileHeaderSize + 4) {
        logMessage("BMP: file is too short");
        return false;
    }
    const uint32_t pixelOffset = bmpLe32(bytes + 10);
    const uint32_t headerSize = bmpLe32(bytes + 14);

    int64_t width, height;
    int bitCount;
    uint32_t compression = kRgb;
    size_t tableStart, entrySize;
    // The short header has 16-bit sizes, 3-byte table entries and no compression field, so
    // `compression` stays kRgb.
    if (headerSize == kCoreHeaderSize) {
        if (count < kFileHeaderSize + kCoreHeaderSize) {
            logMessage("BMP: file is too short");
            return false;
        }
        width = int16_t(bmpLe16(bytes + 18));
        height = int16_t(bmpLe16(bytes + 20));
        bitCount = int(bmpLe16(bytes + 24));
        tableStart = kFileHeaderSize + kCoreHeaderSize;
        entrySize = 3;
    } else if (headerSize >= kInfoHeaderSize) {
        if (count < kFileHeaderSize + kInfoHeaderSize) {
            logMessage("BMP: file is too short");
            return false;
        }
        width = int32_t(bmpLe32(bytes + 18));
        height = int32_t(bmpLe32(bytes + 22));
        bitCount = int(bmpLe16(bytes + 28));
        compression = bmpLe32(bytes + 30);
        // Longer headers are accepted because their first 40 bytes have the same meaning. The
        // table comes after the whole header: with a size of 124 it starts at byte 138.
        tableStart = kFileHeaderSize + size_t(headerSize);
        entrySize = 4;
    } else {
        logMessage("BMP: unsupported header size of %u", headerSize);
        return false;
    }

    Layout layout = Layout::Unknown;
    switch (compression) {
    case kRgb:
        switch (bitCount) {
        case 1:
            layout = Layout::Index1;
            break;
        case 4:
            layout = Layout::Index4;
            break;
        case 8:
            layout = Layout::Index8;
            break;
        case 16:
            layout = Layout::Rgb555;
            break;
        case 24:
            layout = Layout::Bgr24;
            break;
        case 32:
            layout = Layout::Bgra32;
            break;
        default:
            logMessage("BMP: unsupported bit depth of %d for uncompressed data", bitCount);
            return false;
        }
        break;
    case kRle8:
        if (bitCount != 8) {
            logMessage("BMP: unsupported bit depth of %d for RLE8 method", bitCount);
            return false;
        }
        // For run-length files the layout serves to load the colour table; the pixels themselves
        // never pass through decodeRow.
        layout = Layout::Index8;
        break;
    case kRle4:
        if (bitCount != 4) {
            logMessage("BMP: unsupported bit depth of %d for RLE4 method", bitCount);
            return false;
        }
        layout = Layout::Index4;
        break;
    case kBitFields: {
        if (bitCount != 16 && bitCount != 32) {
            logMessage("BMP: unsupported bit depth of %d for bitfields method", bitCount);
            return false;
        }
        if (count < kMasksOffset + 12) {
            logMessage("BMP: file is too short");
            return false;
        }
        const uint32_t red = bmpLe32(bytes + kMasksOffset);
        const uint32_t green = bmpLe32(bytes + kMasksOffset + 4);
        const uint32_t blue = bmpLe32(bytes + kMasksOffset + 8);
        // Just these four sets of masks have a layout. Others leave it Unknown, which is not an
        // error here: the table and pixel data checks are skipped and decoding goes on.
        if (bitCount == 16 && red == 0x7C00 && green == 0x03E0 && blue == 0x001F)
            layout = Layout::Rgb555;
        else if (bitCount == 16 && red == 0xF800 && green == 0x07E0 && blue == 0x001F)
            layout = Layout::Rgb565;
        else if (bitCount == 32 && red == 0x00FF0000 && green == 0x0000FF00 && blue == 0x000000FF)
            layout = Layout::Bgra32;
        else if (bitCount == 32 && red == 0xFF000000 && green == 0x00FF0000 && blue == 0x0000FF00)
            layout = Layout::Rgbx32;
        else
            logMessage("BMP: unsupported bit field masks %08X %08X %08X, WARNING", red, green, blue);
        break;
    }
    default:
        logMessage("BMP: unsupported compression method %d", int(compression));
        return false;
    }

    // Rows are stored bottom-up unless the height is negative.
    const bool topDown = height < 0;
    // The height is held in 64 bits, so negating even the lowest 32-bit value cannot overflow.
    const int64_t rows = topDown ? -height : height;
    if (width <= 0 || rows <= 0 || width > KImage::kMaxSide || rows > KImage::kMaxSide) {
        logMessage("BMP: invalid picture size of %lld x %lld pixels", (long long)width, (long long)height);
        return false;
    }
    const int w = int(width);
    const int h = int(rows);

    Palette palette;
    if (layout == Layout::Index1 || layout == Layout::Index4 || layout == Layout::Index8) {
        // The table read always has 2, 16 or 256 entries, whatever colour count the header names,
        // but never more than the file holds.
        readPalette(bytes, count, tableStart, entrySize, 1 << bitCount, palette);
        // At least one entry must exist, since run-length pictures are filled with colors[0]
        // before decoding.
        if (palette.size == 0) {
            logMessage("BMP: color table lies past the end of the file");
            return false;
        }
    }

    const bool runLength = compression == kRle8 || compression == kRle4;
    // Stored rows are padded to a multiple of 4 bytes, and rowBytes is the part that holds pixels.
    // Five 24-bit pixels make 120 bits: a stride of 16 and 15 bytes of pixels.
    const int64_t stride = (width * bitsOf(layout) + 31) / 32 * 4;
    const int64_t rowBytes = (width * bitsOf(layout) + 7) / 8;
    if (layout != Layout::Unknown) {
        if (pixelOffset >= count) {
            logMessage("BMP: pixel data offset %u lies past the end of the file", pixelOffset);
            return false;
        }
        // The last row may go without its padding.
        if (!runLength && int64_t(pixelOffset) + (rows - 1) * stride + rowBytes > int64_t(count)) {
            logMessage("BMP: pixel data is shorter than %lld rows of %lld pixels", (long long)rows,
                       (long long)width);
            return false;
        }
    }

    KImage scratch;
    // Besides running out of memory, this can fail on the total pixel count, which the side checks
    // above do not cover.
    if (!scratch.allocatePixels(w, h)) {
        logMessage("BMP: cannot allocate a picture of %d x %d pixels", w, h);
        return false;
    }
    uint32_t* pixels = scratch.getPixels();

    if (layout == Layout::Unknown) {
        // Masks this reader does not know: the picture loads, opaque black.
        std::fill(pixels, pixels + size_t(w) * size_t(h), KImage::makePixel(0, 0, 0));
    } else if (runLength) {
        // Places that delta and end-of-line codes skip show the table's first colour.
        std::fill(pixels, pixels + size_t(w) * size_t(h), palette.colors[0]);
        if (!decodeRunLength(bytes + pixelOffset, bytes + count, pixels, w, h, topDown, compression == kRle4,
                             palette))
            return false;
    } else {
        for (int r = 0; r < h; ++r) {
            const unsigned char* src = bytes + pixelOffset + size_t(r) * size_t(stride);
            // Bottom-up files store the lowest row first: with h = 3, stored row 0 goes to picture
            // row 2.
            uint32_t* dst = pixels + size_t(topDown ? r : h - 1 - r) * size_t(w);
            if (!decodeRow(src, dst, w, layout, palette)) return false;
        }
    }

    // Alpha is reported for Bgra32 alone, as the other layouts yield opaque pixels.
    image->adoptPixels(w, h, scratch.releasePixels(), layout == Layout::Bgra32);
    return true;
}

// The unnamed last parameter is the quality, which has no use in uncompressed output. Once the two
// output pointers pass the null test they are cleared, so a later failure hands back null and 0.
bool KImageHandlerBmp::encode(const KImage* image, unsigned char** bytes, size_t* count, int) {
    if (!bytes || !count) return false;
    *bytes = nullptr;
    *count = 0;
    if (!image || !image->getPixels() || image->getWidth() <= 0 || image->getHeight() <= 0) {
        logMessage("BMP: no picture to encode");
        return false;
    }
    const int width = image->getWidth();
    const int height = image->getHeight();
    const bool alpha = image->hasAlpha();
    const size_t pixelBytes = alpha ? 4 : 3;
    // Rounds the row up to a multiple of 4, matching the stride decode computes: 5 pixels of 3
    // bytes are 15, stored as 16.
    const size_t rowSize = (size_t(width) * pixelBytes + 3) & ~size_t(3);
    const size_t total = kWrittenHeaderSize + size_t(height) * rowSize;
    // The header stores the file size in 32 bits, so a larger total could not be recorded.
    if (total > UINT32_MAX) {
        logMessage("BMP: picture of %d x %d pixels is too large to encode", width, height);
        return false;
    }
    unsigned char* out = new (std::nothrow) unsigned char[total];
    if (!out) {
        logMessage("BMP: cannot allocate %zu bytes to encode", total);
        return false;
    }
    // Fields not set below must read as zero. Among them is the compression field at byte 30,
    // where zero means kRgb.
    std::fill(out, out + kWrittenHeaderSize, 0);
    out[0] = 'B';
    out[1] = 'M';
    put32(out + 2, uint32_t(total));
    put32(out + 10, uint32_t(kWrittenHeaderSize));
    put32(out + 14, kInfoHeaderSize);
    put32(out + 18, uint32_t(width));
    // A positive height marks the rows as bottom-up, which the loop below must match.
    put32(out + 22, uint32_t(height));
    // The plane count, which the format fixes at 1.
    put16(out + 26, 1);
    put16(out + 28, alpha ? 32 : 24);
    put32(out + 38, kPixelsPerMetre);
    put32(out + 42, kPixelsPerMetre);

    const uint32_t* pixels = image->getPixels();
    for (int r = 0; r < height; ++r) {
        unsigned char* dst = out + kWrittenHeaderSize + size_t(r) * rowSize;
        // Stored row r takes picture row height - 1 - r, so the bottom row is written first.
        const uint32_t* src = pixels + size_t(height - 1 - r) * size_t(width);
        unsigned char* p = dst;
        for (int x = 0; x < width; ++x) {
            // Pixels hold red in the low byte while the file wants blue first, so the channels are
            // written from bits 16, 8 and 0, with alpha last.
            const uint32_t v = src[x];
            *p++ = uint8_t(v >> 16);
            *p++ = uint8_t(v >> 8);
            *p++ = uint8_t(v);
            if (alpha) *p++ = uint8_t(v >> 24);
        }
        // The array from new[] is uninitialised, so the padding is zeroed explicitly; when the
        // pixels fill the row, this writes nothing.
        std::fill(p, dst + rowSize, 0);
    }
    *bytes = out;
    *count = total;
    return true;
}
