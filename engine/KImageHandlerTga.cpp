/*
 * Converts between Targa data in memory and the engine's 32-bit pixels. Decoding walks the header,
 * the optional colour map and then the scanlines with one running position, and compares the
 * claimed sizes with the bytes present before the picture is allocated. Rows are built in a
 * picture local to the call and handed to the caller's image only at the end, so a decode that
 * fails leaves that image as it was. Encoding writes one uncompressed form into a new array, which
 * the caller then owns.
 */
#include "engine/KImageHandlerTga.h"

#include "engine/KImage.h"
#include "engine/KLog.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr size_t kTgaHeaderSize = 18;
constexpr int kPaletteSize = 256;
constexpr unsigned kRunLengthBit = 0x08;   // image type
constexpr unsigned kRightToLeftBit = 0x10; // descriptor
constexpr unsigned kTopDownBit = 0x20;     // descriptor

// Low byte first whatever the host's own order: 0x2C 0x01 gives 0x012C, or 300. The caller makes
// sure that two bytes are there.
unsigned readLittleEndian16(const unsigned char* p) {
    return unsigned(p[0]) | (unsigned(p[1]) << 8);
}

void writeLittleEndian16(unsigned char* p, unsigned value) {
    p[0] = (unsigned char)(value & 0xFF);
    p[1] = (unsigned char)((value >> 8) & 0xFF);
}

// Turns the bytes of one stored pixel into a pixel value.
class PixelReader {
public:
    // The palette is kept by pointer, so the table must outlive the reader. The depth has to be
    // one that decode accepts, as nothing is checked here.
    PixelReader(int depth, const uint32_t* palette, int paletteEntries)
        : m_depth(depth), m_palette(palette), m_paletteEntries(paletteEntries) {}

    // Rounds up to whole bytes, so a 15-bit pixel takes (15 + 7) / 8 = 2 bytes, like a 16-bit one.
    int bytesPerPixel() const { return (m_depth + 7) / 8; }

    // False (with a log line) for a colour index the file's colour map does not hold.
    bool read(const unsigned char* p, uint32_t* out) const {
        switch (m_depth) {
        case 8:
            // Without a colour map the entry count is 0, so this refuses every index.
            if (*p >= m_paletteEntries) {
                logMessage("TGA: color index %d is past the end of the color map (%d entries)", *p,
                           m_paletteEntries);
                return false;
            }
            *out = m_palette[*p];
            return true;
        case 15:
        case 16: {
            // Five bits a channel with red highest: 0x7C00 is red 31, widened to 248. The low
            // three bits stay 0, so full white becomes 248 and not 255; the top bit is ignored.
            const unsigned value = readLittleEndian16(p);
            *out = KImage::makePixel(((value >> 10) & 0x1F) << 3, ((value >> 5) & 0x1F) << 3,
                                     (value & 0x1F) << 3);
            return true;
        }
        case 24:
            *out = KImage::makePixel(p[2], p[1], p[0]);
            return true;
        // Only depth 32 gets here, as decode refuses the rest; the fourth byte is the alpha.
        default:
            *out = KImage::makePixel(p[2], p[1], p[0], p[3]);
            return true;
        }
    }

private:
    int m_depth;
    const uint32_t* m_palette;
    int m_paletteEntries;
};

bool fail(const char* message) {
    logMessage("%s", message);
    return false;
}

} // namespace

bool KImageHandlerTga::decode(const unsigned char* bytes, size_t count, KImage* image) {
    if (!image || !bytes) return fail("TGA: file is too short");
    // bytes[0], the length of the ID field behind the header, is read only once the first test has
    // shown it exists. The second test also keeps the unsigned count - position below from
    // wrapping.
    if (count < kTgaHeaderSize || count < kTgaHeaderSize + bytes[0]) return fail("TGA: file is too short");
    const unsigned char* header = bytes;
    const bool hasColourMap = header[1] != 0;
    const bool runLength = (header[2] & kRunLengthBit) != 0;
    const size_t colourMapLength = readLittleEndian16(header + 5);
    const int colourMapEntryBits = header[7];
    const int width = int(readLittleEndian16(header + 12));
    const int height = int(readLittleEndian16(header + 14));
    const int depth = header[16];
    const bool topDown = (header[17] & kTopDownBit) != 0;
    const bool rightToLeft = (header[17] & kRightToLeftBit) != 0;
    size_t position = kTgaHeaderSize + header[0];

    // A table of this call only: indexes the file's colour map does not cover are refused, never
    // coloured from whatever picture was read before.
    uint32_t palette[kPaletteSize];
    std::fill(palette, palette + kPaletteSize, KImage::makePixel(0, 0, 0, 255));
    int paletteEntries = 0;
    if (hasColourMap) {
        if (colourMapEntryBits != 24) {
            logMessage("TGA: unsupported color map entry size of %d bits", colourMapEntryBits);
            return false;
        }
        // Guarantees that both the loop and the step past the map stay inside the buffer.
        if ((count - position) / 3 < colourMapLength) return fail("TGA: file is too short");
        // Entries past the 256 an 8-bit index can reach are skipped.
        paletteEntries = int(std::min<size_t>(colourMapLength, kPaletteSize));
        for (int i = 0; i < paletteEntries; i++) {
            const unsigned char* entry = bytes + position + size_t(i) * 3;
            palette[i] = KImage::makePixel(entry[2], entry[1], entry[0]);
        }
        // Steps over the whole stored map, skipped entries included: 300 entries move the position
        // by 900 bytes though only 256 were loaded.
        position += colourMapLength * 3;
    }

    // Has to come before the divisions below, since a depth of 0 would make pixelBytes 0.
    if (depth != 8 && depth != 15 && depth != 16 && depth != 24 && depth != 32) {
        logMessage("TGA: unsupported pixel depth of %d", depth);
        return false;
    }
    const PixelReader reader(depth, palette, paletteEntries);
    const size_t pixelBytes = size_t(reader.bytesPerPixel());
    // Dividing the bytes left avoids an overflowing product. With 1000 bytes, 24-bit pixels and a
    // width of 100, 1000 / 3 / 100 = 3 whole rows, so a height of 4 is refused.
    if (!runLength && width > 0 &&
        (count - position) / pixelBytes / size_t(std::max(width, 1)) < size_t(height))
        return fail("TGA: file is too short");
    // Packets never cross a scanline, so each row takes at least one packet header and one pixel
    // per 128 pixels: a file too small for that is cut short, and is refused before a picture of
    // the claimed size is allocated.
    if (runLength && width > 0 &&
        (count - position) / (1 + pixelBytes) / ((size_t(width) + 127) / 128) < size_t(height))
        return fail("TGA: end of file met while decompressing");

    KImage decoded;
    if (!decoded.allocatePixels(width, height)) {
        logMessage("TGA: cannot allocate an image of %d x %d pixels", width, height);
        return false;
    }
    decoded.setHasAlpha(depth == 32);

    for (int row = 0; row < height; row++) {
        // Without the top-down bit the first stored scanline is the bottom one: at height 10, row
        // 0 lands in picture row 9.
        uint32_t* target = decoded.getPixels() + size_t(topDown ? row : height - 1 - row) * size_t(width);
        // Stores the n-th pixel of the stored scanline at its place in the picture's row.
        auto put = [&](int x, uint32_t value) { target[rightToLeft ? width - 1 - x : x] = value; };
        if (!runLength) {
            // Needs no check of the position, because the size test before the allocation proved
            // that all raw rows are present.
            for (int x = 0; x < width; x++, position += pixelBytes) {
                uint32_t value;
                if (!reader.read(bytes + position, &value)) return false;
                put(x, value);
            }
            continue;
        }
        for (int x = 0; x < width;) {
            if (position >= count) return fail("TGA: end of file met while decompressing");
            // The low seven bits are the length less one and the top bit marks a repeat: 0x83 is
            // one stored pixel used 4 times, 0x03 is 4 separate pixels.
            const unsigned packet = bytes[position++];
            const int length = int(packet & 0x7F) + 1;
            // Must precede the writes, as put does not check its column.
            if (length > width - x) {
                logMessage("TGA: decompressing past the end of the current scanline at %d,%d; length was %d",
                           x, row, length);
                return false;
            }
            const bool repeated = (packet & 0x80) != 0;
            const size_t needed = repeated ? pixelBytes : pixelBytes * size_t(length);
            // The position is at most count here, so the subtraction cannot wrap, and the reads
            // that follow need no test of their own.
            if (count - position < needed) return fail("TGA: end of file met while decompressing");
            if (repeated) {
                uint32_t value;
                if (!reader.read(bytes + position, &value)) return false;
                position += pixelBytes;
                for (int i = 0; i < length; i++)
                    put(x++, value);
            } else {
                for (int i = 0; i < length; i++, position += pixelBytes) {
                    uint32_t value;
                    if (!reader.read(bytes + position, &value)) return false;
                    put(x++, value);
                }
            }
        }
    }

    image->adoptPixels(width, height, decoded.releasePixels(), depth == 32);
    return true;
}

// Both results are cleared first, so a later failure leaves a null pointer and a count of 0.
bool KImageHandlerTga::encode(const KImage* image, unsigned char** bytes, size_t* count, int) {
    if (!bytes || !count) return false;
    *bytes = nullptr;
    *count = 0;
    if (!image || !image->getPixels() || image->getWidth() <= 0 || image->getHeight() <= 0) return false;
    const int width = image->getWidth();
    const int height = image->getHeight();
    // The header holds 16-bit sizes; a larger picture cannot be written without lying about it.
    if (width > 0xFFFF || height > 0xFFFF) {
        logMessage("TGA: cannot encode an image of %d x %d pixels", width, height);
        return false;
    }
    const bool alpha = image->hasAlpha();
    const size_t pixelBytes = alpha ? 4 : 3;
    // The casts come before the multiplication because 65535 x 65535 pixels would overflow an int.
    const size_t total = kTgaHeaderSize + size_t(width) * size_t(height) * pixelBytes;
    unsigned char* out = new (std::nothrow) unsigned char[total];
    if (!out) return false;

    // The zeros left standing mean no ID field, no colour map and, in the descriptor, rows from
    // the bottom up, which is the order the loop below writes.
    memset(out, 0, kTgaHeaderSize);
    out[2] = 2; // uncompressed true colour
    writeLittleEndian16(out + 12, unsigned(width));
    writeLittleEndian16(out + 14, unsigned(height));
    out[16] = alpha ? 32 : 24;
    unsigned char* p = out + kTgaHeaderSize;
    for (int row = height - 1; row >= 0; row--) {
        const uint32_t* source = image->getPixels() + size_t(row) * size_t(width);
        for (int x = 0; x < width; x++) {
            // Blue sits in bits 16 to 23 of a pixel, so shifting down from there gives the file's
            // blue, green, red order, with alpha last.
            const uint32_t value = source[x];
            *p++ = (unsigned char)((value >> 16) & 0xFF);
            *p++ = (unsigned char)((value >> 8) & 0xFF);
            *p++ = (unsigned char)(value & 0xFF);
            if (alpha) *p++ = (unsigned char)(value >> 24);
        }
    }
    *bytes = out;
    *count = total;
    return true;
}
