/*
 * Decodes the first image of a GIF into an opaque pixel buffer. Control runs from the header and
 * its colour table, through a walk over the blocks, to the first image descriptor, and from there
 * into the LZW decoder. The decoder pulls codes from a bit reader, which pulls bytes from the
 * sub-block chain; these three share the stream position and bit state in members, so the data
 * pointers must be set before unpacking starts. Each decoded index goes through the palette to a
 * cursor that picks the pixel to write. Header and block errors fail the call, while errors inside
 * the LZW data only cut the drawing short.
 */
#include "engine/KImageHandlerGif.h"

#include "engine/KImage.h"
#include "engine/KLog.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kGifHeaderSize = 13;
constexpr size_t kDescriptorSize = 10;
constexpr unsigned char kExtension = 0x21;
constexpr unsigned char kGraphicControl = 0xF9;
constexpr unsigned char kImageDescriptor = 0x2C;
constexpr unsigned char kTrailer = 0x3B;
// The largest minimum code size whose single-index codes still fit the 256-entry palette.
constexpr int kMaxMinimumCodeSize = 8;

// Two bytes, low byte first: 0x40, 0x01 gives 320.
int gifLe16(const unsigned char* p) {
    return p[0] | (p[1] << 8);
}

// Number of entries of a colour table announced by the low three bits of a flags byte.
int tableEntries(int flags) {
    // The result lies between 2 and 256, so a table never overruns the 256-entry palette.
    return 1 << ((flags & 7) + 1);
}

// The caller must have checked that 3 * entries bytes are readable at `p`. Palette entries past
// the table keep their earlier colours.
void readColorTable(const unsigned char* p, int entries, uint32_t* palette) {
    for (int i = 0; i < entries; ++i, p += 3)
        palette[i] = KImage::makePixel(p[0], p[1], p[2]);
}

// Where the next decoded index lands: x runs along a frame row and wraps at the frame width; rows
// follow the four interlace passes when the frame is interlaced.
class FrameCursor {
public:
    FrameCursor(uint32_t* canvas, int canvasWidth, int left, int top, int width, int height, bool interlaced)
        : m_canvas(canvas), m_canvasWidth(canvasWidth), m_left(left), m_top(top), m_width(width),
          m_height(height), m_interlaced(interlaced), m_step(interlaced ? kPassStep[0] : 1) {}

    // The width test matters for an empty frame: put() writes before it looks at the width, so it
    // must not be called at all then.
    bool full() const { return m_width <= 0 || m_y >= m_height; }

    // Does no bounds check of its own: call it only while full() is false. The canvas must cover
    // the whole frame.
    void put(uint32_t pixel) {
        m_canvas[size_t(m_top + m_y) * size_t(m_canvasWidth) + size_t(m_left + m_x)] = pixel;
        if (++m_x < m_width) return;
        m_x = 0;
        m_y += m_step;
        // A loop, not a single step, because short frames have passes without rows. With height 3,
        // row 0 is followed by 8, then by 4 (both outside), then by row 2; the last pass gives row
        // 1. After the fourth pass the row stays past the height, which is what full() tests.
        while (m_interlaced && m_y >= m_height && m_pass < 3) {
            ++m_pass;
            m_y = kPassStart[m_pass];
            m_step = kPassStep[m_pass];
        }
    }

private:
    // For a frame of 10 rows the order is 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
    static constexpr int kPassStart[4] = {0, 4, 2, 1};
    static constexpr int kPassStep[4] = {8, 8, 4, 2};

    uint32_t* m_canvas;
    int m_canvasWidth, m_left, m_top, m_width, m_height;
    bool m_interlaced;
    int m_step;
    int m_pass = 0;
    int m_x = 0;
    int m_y = 0;
};

} // namespace

bool KImageHandlerGif::decode(const unsigned char* bytes, size_t count, KImage* image) {
    if (!image) return false;
    // A failed decode leaves the image empty; the picture is drawn in a scratch image that is
    // handed over only once it is complete.
    image->adoptPixels(0, 0, nullptr, false);
    // Only the three letters are compared; the version bytes after them are not looked at.
    if (!bytes || count < kGifHeaderSize || memcmp(bytes, "GIF", 3) != 0) return false;

    const int screenWidth = gifLe16(bytes + 6);
    const int screenHeight = gifLe16(bytes + 8);
    const int screenFlags = bytes[10];
    const int background = bytes[11];

    // Indexes that no colour table covers show as grey.
    uint32_t palette[256];
    for (int i = 0; i < 256; ++i)
        palette[i] = KImage::makePixel(i, i, i);

    size_t pos = kGifHeaderSize;
    if (screenFlags & 0x80) {
        const int entries = tableEntries(screenFlags);
        // Asks for 13 bytes beyond the table as well. With 256 entries the file must hold at least
        // 13 + 13 + 768 = 794 bytes.
        if (count < kGifHeaderSize + 13 + size_t(3 * entries)) {
            logMessage("GIF: file is too short");
            return false;
        }
        readColorTable(bytes + pos, entries, palette);
        pos += size_t(3 * entries);
    }

    // Walk the blocks up to the first image descriptor.
    for (;;) {
        if (pos >= count) {
            logMessage("GIF: file ends before the first image");
            return false;
        }
        const unsigned char block = bytes[pos];
        if (block == kImageDescriptor) break;
        if (block == kTrailer) {
            logMessage("GIF: file holds no image");
            return false;
        }
        if (block != kExtension) {
            logMessage("GIF: unknown block 0x%02X at offset %zu", block, pos);
            return false;
        }
        // The size byte read below sits at pos + 2.
        if (pos + 2 >= count) {
            logMessage("GIF: file ends before the first image");
            return false;
        }
        if (bytes[pos + 1] == kGraphicControl) {
            // Introducer, label, size byte, the fields and the terminator. Transparency is not used.
            pos += size_t(bytes[pos + 2]) + 4;
            continue;
        }
        pos += 2;
        // Skips the extension's sub-blocks, each a length byte and that many bytes, up to the zero
        // length. A length may carry `pos` past the end; the test at the top of the outer loop
        // catches that.
        for (;;) {
            if (pos >= count) break;
            const size_t length = bytes[pos];
            pos += 1 + length;
            if (length == 0) break;
        }
    }

    // The walk leaves `pos` below `count`, so this unsigned subtraction cannot wrap.
    if (count - pos < kDescriptorSize) {
        logMessage("GIF: file is too short");
        return false;
    }
    const unsigned char* descriptor = bytes + pos;
    const int left = gifLe16(descriptor + 1);
    const int top = gifLe16(descriptor + 3);
    const int frameWidth = gifLe16(descriptor + 5);
    const int frameHeight = gifLe16(descriptor + 7);
    const int frameFlags = descriptor[9];
    pos += kDescriptorSize;
    if (frameFlags & 0x80) {
        const int entries = tableEntries(frameFlags);
        if (count - pos < 13 + size_t(3 * entries)) {
            logMessage("GIF: file is too short");
            return false;
        }
        // Overwrites the start of the same palette, so a shorter local table leaves the remaining
        // entries as they were.
        readColorTable(bytes + pos, entries, palette);
        pos += size_t(3 * entries);
    }

    // The canvas covers both screen and frame, which keeps the cursor's writes inside it: a screen
    // 100 wide with a 20-wide frame at 90 gives 110.
    const int canvasWidth = std::max(screenWidth, left + frameWidth);
    const int canvasHeight = std::max(screenHeight, top + frameHeight);
    KImage scratch;
    if (!scratch.allocatePixels(canvasWidth, canvasHeight)) {
        logMessage("GIF: cannot allocate a picture of %d x %d pixels", canvasWidth, canvasHeight);
        return false;
    }
    uint32_t* canvas = scratch.getPixels();
    std::fill(canvas, canvas + size_t(canvasWidth) * size_t(canvasHeight), palette[background]);

    // These point into the caller's buffer and are not owned; they mean nothing once this call has
    // returned.
    m_data = bytes + pos;
    m_dataEnd = bytes + count;
    decodeLzw(canvas, canvasWidth, left, top, frameWidth, frameHeight, (frameFlags & 0x40) != 0, palette);

    // Whatever the LZW data held, the picture is handed on: undecoded pixels show the background.
    image->adoptPixels(canvasWidth, canvasHeight, scratch.releasePixels(), false);
    return true;
}

void KImageHandlerGif::decodeLzw(uint32_t* canvas, int canvasWidth, int left, int top, int frameWidth,
                                 int frameHeight, bool interlaced, const uint32_t* palette) {
    FrameCursor out(canvas, canvasWidth, left, top, frameWidth, frameHeight, interlaced);
    if (out.full()) return;

    // The object may have decoded before, so the reader state starts afresh. The code tables need
    // no clearing, since only entries stored after the latest restart are followed.
    m_endOrError = false;
    m_bitAccumulator = 0;
    m_bitCount = 0;
    m_blockLeft = 0;
    if (m_data >= m_dataEnd) {
        logMessage("GIF: image data ends early");
        return;
    }
    m_initCodeSize = *m_data++;
    if (m_initCodeSize < 1 || m_initCodeSize > kMaxMinimumCodeSize) {
        logMessage("GIF: invalid LZW minimum code size %d", m_initCodeSize);
        return;
    }
    m_clearCode = 1 << m_initCodeSize;
    const int endCode = m_clearCode + 1;
    const int firstFreeCode = m_clearCode + 2;
    int nextFree = firstFreeCode;
    // With a minimum size of 8, clear is 256, end is 257, the first free code is 258 and codes
    // start at 9 bits with mask 511.
    auto restartTable = [&] {
        m_codeSize = m_initCodeSize + 1;
        m_codeMask = (1 << m_codeSize) - 1;
        nextFree = firstFreeCode;
    };
    restartTable();

    int previous = -1; // -1 right after a clear code: the next code stands alone
    int firstIndex = 0;
    readCode(); // the stream opens with a clear code
    while (!m_endOrError) {
        const int code = readCode();
        if (code < 0) break;
        if (code == m_clearCode) {
            restartTable();
            previous = -1;
            continue;
        }
        if (code == endCode) return;

        // No string precedes this code, so it must be a plain index, and it adds no table entry.
        if (previous < 0) {
            if (code > m_clearCode) {
                logMessage("GIF: invalid LZW code");
                return;
            }
            previous = firstIndex = code;
            out.put(palette[code]);
            if (out.full()) return;
            continue;
        }
        // A code equal to `nextFree` is legal: it names the entry that this very step is about to
        // add.
        if (code > nextFree) {
            logMessage("GIF: invalid LZW code");
            return;
        }

        // Unwind the string from its last index to its first.
        int depth = 0;
        int walk = code;
        // That entry is the previous string followed by its own first index. With minimum size 2,
        // index 1 followed by code 6 gives 1, 1, and entry 6 is stored as prefix 1, suffix 1.
        if (code == nextFree) {
            m_stack[depth++] = uint8_t(firstIndex);
            walk = previous;
        }
        // An entry's prefix is always a lower code than the entry itself, so the walk ends at a
        // plain index.
        while (walk >= firstFreeCode) {
            if (depth >= kMaxCodes) {
                logMessage("GIF: stack overflow");
                return;
            }
            m_stack[depth++] = m_suffix[walk];
            walk = m_prefix[walk];
        }
        if (depth >= kMaxCodes) {
            logMessage("GIF: stack overflow");
            return;
        }
        m_stack[depth++] = uint8_t(walk);
        firstIndex = walk;

        // Once all 4096 codes are taken the table stays frozen, and decoding goes on with 12-bit
        // codes until a clear code.
        if (nextFree < kMaxCodes) {
            m_prefix[nextFree] = previous;
            m_suffix[nextFree] = uint8_t(firstIndex);
            ++nextFree;
            // Codes widen as soon as the next free code no longer fits: at 512, 9 bits become 10.
            if (nextFree > m_codeMask && m_codeSize < kMaxCodeBits) {
                ++m_codeSize;
                m_codeMask = (1 << m_codeSize) - 1;
            }
        }
        previous = code;

        // The stack holds the string backwards, so popping gives it in drawing order. Data left
        // over once the frame is full is ignored.
        while (depth > 0) {
            out.put(palette[m_stack[--depth]]);
            if (out.full()) return;
        }
    }
    logMessage("GIF: image data ends early");
}

int KImageHandlerGif::readDataByte() {
    if (m_blockLeft == 0) {
        if (m_data >= m_dataEnd) return -1;
        m_blockLeft = *m_data++;
        // A terminator met while the image still needs bits is taken as a full-size block.
        if (m_blockLeft == 0) m_blockLeft = 256;
    }
    // Checked again because the length byte may have been the last byte of the file.
    if (m_data >= m_dataEnd) return -1;
    --m_blockLeft;
    return *m_data++;
}

// At most 11 bits are left over when a byte is added, so the accumulator never holds more than 19.
// With 9-bit codes, bytes 0x00, 0x01 give code 256 and leave 7 bits for the next call.
int KImageHandlerGif::readCode() {
    while (m_bitCount < m_codeSize) {
        const int byte = readDataByte();
        if (byte < 0) {
            m_endOrError = true;
            return -1;
        }
        m_bitAccumulator |= uint32_t(byte) << m_bitCount;
        m_bitCount += 8;
    }
    const int code = int(m_bitAccumulator & uint32_t(m_codeMask));
    m_bitAccumulator >>= m_codeSize;
    m_bitCount -= m_codeSize;
    return code;
}

// The outputs are cleared so that the caller isn't left with a stale pointer or size after the
// failure.
bool KImageHandlerGif::encode(const KImage*, unsigned char** bytes, size_t* count, int) {
    if (bytes) *bytes = nullptr;
    if (count) *count = 0;
    logMessage("GIF: encoding isn't supported");
    return false;
}
