/*
 * Builds GIF data in memory, byte by byte. GifWriter's calls append to one buffer in call order,
 * so the caller puts the global table first, a graphic control right before its frame and the
 * trailer last. A frame's indices are reordered if interlaced, turned into LZW codes with their
 * widths, packed into bytes and cut into sub-blocks, which follow the frame's header.
 */
#include "tests/support/GifWriter.h"

#include <algorithm>
#include <map>

namespace testsupport {

namespace {

constexpr int kMaxCodes = 4096;
constexpr int kMaxCodeBits = 12;

void put16(Bytes& out, int v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

// log2 of the table size minus one, as the flags byte stores it.
int tableSizeField(size_t colors) {
    // Rounds up to a power of two: 5 colours give 2, for 8 entries; two or fewer give 0.
    int field = 0;
    while ((size_t(2) << field) < colors)
        ++field;
    return field;
}

} // namespace

// Each index must be below the clear code, or it would read as a control code. With minCodeSize 2
// the indices 1, 1, 1, 1 become 4 (clear), 1, 6, 1, 5 (end), where 6 is the pair 1, 1 just added.
Bytes gifLzwEncode(const std::vector<uint8_t>& indices, int minCodeSize, bool clearWhenFull) {
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    std::vector<std::pair<int, int>> codes;

    // The decoder's view: codes are written with the width the decoder will read them at. It adds
    // a table entry for every code but the first after a clear, one step behind the encoder.
    int decoderNext = clearCode + 2;
    int decoderWidth = minCodeSize + 1;
    bool decoderFirst = true;
    auto emit = [&](int code) {
        // The width is noted before the code is counted, since a code only widens those after it.
        // With minCodeSize 2 the third code after a clear brings decoderNext to 8, so the fourth
        // takes 4 bits.
        codes.emplace_back(code, decoderWidth);
        if (code == clearCode) {
            decoderNext = clearCode + 2;
            decoderWidth = minCodeSize + 1;
            decoderFirst = true;
            return;
        }
        if (decoderFirst) {
            decoderFirst = false;
            return;
        }
        if (decoderNext < kMaxCodes) {
            ++decoderNext;
            if (decoderNext >= (1 << decoderWidth) && decoderWidth < kMaxCodeBits) ++decoderWidth;
        }
    };

    std::map<std::pair<int, int>, int> table;
    int next = clearCode + 2;
    emit(clearCode);
    int current = -1;
    for (uint8_t index : indices) {
        if (current < 0) {
            current = index;
            continue;
        }
        auto found = table.find({current, index});
        if (found != table.end()) {
            current = found->second;
            continue;
        }
        emit(current);
        if (next < kMaxCodes) {
            table[{current, index}] = next++;
        } else if (clearWhenFull) {
            // The clear still goes out at the old width. The pair that found no room is dropped,
            // and its index starts the next string. Without clearWhenFull the full table stays in
            // use to the end.
            emit(clearCode);
            table.clear();
            next = clearCode + 2;
        }
        current = index;
    }
    if (current >= 0) emit(current);
    emit(endCode);
    return packGifCodes(codes);
}

Bytes packGifCodes(const std::vector<std::pair<int, int>>& codes) {
    Bytes out;
    uint32_t accumulator = 0;
    int bits = 0;
    for (auto [code, width] : codes) {
        // Codes fill a byte from its lowest bit: 4, 1 and 6 at 3 bits each make 0x18C, so 0x8C
        // goes out and one bit waits.
        accumulator |= uint32_t(code) << bits;
        bits += width;
        while (bits >= 8) {
            out.push_back(uint8_t(accumulator));
            accumulator >>= 8;
            bits -= 8;
        }
    }
    if (bits > 0) out.push_back(uint8_t(accumulator));
    return out;
}

// blockSize must be 1 to 255: the length is one byte, and a length of 0 ends the chain. 300 bytes
// in blocks of 255 give lengths 255, 45 and 0.
Bytes gifSubBlocks(const Bytes& data, size_t blockSize) {
    Bytes out;
    for (size_t pos = 0; pos < data.size(); pos += blockSize) {
        const size_t n = std::min(blockSize, data.size() - pos);
        out.push_back(uint8_t(n));
        out.insert(out.end(), data.begin() + long(pos), data.begin() + long(pos + n));
    }
    out.push_back(0);
    return out;
}

std::vector<uint8_t> interlaceRows(const std::vector<uint8_t>& indices, int width, int height) {
    static const int start[4] = {0, 4, 2, 1};
    static const int step[4] = {8, 8, 4, 2};
    std::vector<uint8_t> out;
    // Eight rows come out in the order 0, 4, 2, 6, 1, 3, 5, 7.
    for (int pass = 0; pass < 4; ++pass)
        for (int y = start[pass]; y < height; y += step[pass])
            out.insert(out.end(), indices.begin() + long(y) * width, indices.begin() + long(y + 1) * width);
    return out;
}

GifWriter::GifWriter(int screenWidth, int screenHeight) {
    m_bytes = {'G', 'I', 'F', '8', '9', 'a'};
    put16(m_bytes, screenWidth);
    put16(m_bytes, screenHeight);
    m_bytes.push_back(0x70); // 8 bits of colour resolution, no global table yet
    m_bytes.push_back(0);    // background
    m_bytes.push_back(0);    // aspect ratio
}

void GifWriter::table(const std::vector<Rgb>& colors) {
    const size_t entries = size_t(2) << tableSizeField(colors.size());
    for (size_t i = 0; i < entries; ++i) {
        const Rgb c = i < colors.size() ? colors[i] : Rgb{0, 0, 0};
        m_bytes.insert(m_bytes.end(), {c.r, c.g, c.b});
    }
}

// The header's flags and background are patched in place but the colours are appended, so this
// must come before any other block. It also replaces an index set by background().
GifWriter& GifWriter::globalTable(const std::vector<Rgb>& colors, int background) {
    m_bytes[10] = uint8_t(0x80 | 0x70 | tableSizeField(colors.size()));
    m_bytes[11] = uint8_t(background);
    table(colors);
    return *this;
}

GifWriter& GifWriter::background(int index) {
    m_bytes[11] = uint8_t(index);
    return *this;
}

GifWriter& GifWriter::graphicControl(int transparentIndex) {
    const bool transparent = transparentIndex >= 0;
    m_bytes.insert(m_bytes.end(), {0x21, 0xF9, 0x04, uint8_t(transparent ? 0x01 : 0x00), 0x00, 0x00,
                                   uint8_t(transparent ? transparentIndex : 0), 0x00});
    return *this;
}

GifWriter& GifWriter::comment(const std::string& text) {
    m_bytes.insert(m_bytes.end(), {0x21, 0xFE});
    const Bytes blocks = gifSubBlocks(Bytes(text.begin(), text.end()));
    m_bytes.insert(m_bytes.end(), blocks.begin(), blocks.end());
    return *this;
}

// The data is written as it stands, so it must start with the minimum code size byte and bring its
// own sub-blocks; frame.indices is not read.
GifWriter& GifWriter::frameWithData(const GifFrame& frame, const Bytes& data) {
    m_bytes.push_back(0x2C);
    put16(m_bytes, frame.left);
    put16(m_bytes, frame.top);
    put16(m_bytes, frame.width);
    put16(m_bytes, frame.height);
    uint8_t flags = frame.interlaced ? 0x40 : 0x00;
    if (!frame.localTable.empty()) flags |= uint8_t(0x80 | tableSizeField(frame.localTable.size()));
    m_bytes.push_back(flags);
    if (!frame.localTable.empty()) table(frame.localTable);
    m_bytes.insert(m_bytes.end(), data.begin(), data.end());
    return *this;
}

GifWriter& GifWriter::frame(const GifFrame& frame) {
    int minCodeSize = frame.minCodeSize;
    if (minCodeSize == 0) {
        const int largest =
            frame.indices.empty() ? 0 : *std::max_element(frame.indices.begin(), frame.indices.end());
        // GIF allows no size below 2, even for two colours. A largest index of 3 keeps 2, and 4
        // needs 3.
        minCodeSize = 2;
        while ((1 << minCodeSize) <= largest)
            ++minCodeSize;
    }
    const std::vector<uint8_t> stored =
        frame.interlaced ? interlaceRows(frame.indices, frame.width, frame.height) : frame.indices;
    Bytes data{uint8_t(minCodeSize)};
    const Bytes blocks = gifSubBlocks(gifLzwEncode(stored, minCodeSize));
    data.insert(data.end(), blocks.begin(), blocks.end());
    return frameWithData(frame, data);
}

GifWriter& GifWriter::raw(const Bytes& bytes) {
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    return *this;
}

GifWriter& GifWriter::trailer() {
    m_bytes.push_back(0x3B);
    return *this;
}

} // namespace testsupport
