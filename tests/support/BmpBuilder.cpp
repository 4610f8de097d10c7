/*
 * Assembles BMP files in memory, including inconsistent ones for decoder tests. The chained
 * setters only record values, except rows(), which packs pixels at once from the constructor's
 * width, height and bit count. build() then writes the file header, the info or core header, any
 * masks, the palette and the pixel data, without checking that they agree. rows() and data() fill
 * the same buffer, so the later call wins.
 */
#include "tests/support/BmpBuilder.h"

#include <cstdlib>

namespace testsupport {

namespace {

// Low byte first on any host; bits above 16 are dropped, which put32 relies on: 0x12345678 is
// written as 78 56 34 12.
void put16(BmpBuilder::Bytes& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void put32(BmpBuilder::Bytes& out, uint32_t v) {
    put16(out, v);
    put16(out, v >> 16);
}

} // namespace

BmpBuilder::BmpBuilder(int width, int height, int bitCount)
    : m_width(width), m_height(height), m_bitCount(bitCount) {}

BmpBuilder& BmpBuilder::headerSize(uint32_t size) {
    m_headerSize = size;
    return *this;
}

BmpBuilder& BmpBuilder::compression(uint32_t method) {
    m_compression = method;
    return *this;
}

BmpBuilder& BmpBuilder::masks(uint32_t red, uint32_t green, uint32_t blue) {
    m_masks = std::vector<uint32_t>{red, green, blue};
    // A compression() call after this one replaces the 3; the masks stay and are still written.
    m_compression = 3;
    return *this;
}

BmpBuilder& BmpBuilder::palette(const std::vector<uint32_t>& colors) {
    m_palette = colors;
    return *this;
}

BmpBuilder& BmpBuilder::rows(const std::vector<uint32_t>& values) {
    const int rowCount = std::abs(m_height);
    // Rounds the row's bits up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, so (72 +
    // 31) / 32 * 4 gives 12 bytes, 3 of them padding.
    const size_t stride = (size_t(m_width) * m_bitCount + 31) / 32 * 4;
    m_data.assign(stride * rowCount, 0);
    for (int y = 0; y < rowCount; ++y) {
        // With a positive height the bottom row is stored first: of 3 rows, row 0 goes to place 2.
        const int storedRow = m_height < 0 ? y : rowCount - 1 - y;
        unsigned char* row = m_data.data() + size_t(storedRow) * stride;
        for (int x = 0; x < m_width; ++x) {
            // Throws std::out_of_range when fewer than width times row count values are given;
            // surplus values are ignored.
            const uint32_t v = values.at(size_t(y) * m_width + x);
            switch (m_bitCount) {
            case 1:
                // The leftmost pixel takes the highest bit: x = 9 lands in byte 1, bit 6. The OR
                // relies on the buffer having been zeroed above.
                row[x / 8] |= uint8_t((v & 1) << (7 - x % 8));
                break;
            case 4:
                row[x / 2] |= uint8_t((v & 0x0F) << (x % 2 ? 0 : 4));
                break;
            case 8:
                row[x] = uint8_t(v);
                break;
            default:
                for (int b = 0; b < m_bitCount / 8; ++b)
                    row[size_t(x) * (m_bitCount / 8) + b] = uint8_t(v >> (8 * b));
            }
        }
    }
    return *this;
}

BmpBuilder& BmpBuilder::data(const Bytes& stored) {
    m_data = stored;
    return *this;
}

BmpBuilder& BmpBuilder::pixelOffset(uint32_t offset) {
    m_pixelOffset = offset;
    return *this;
}

BmpBuilder::Bytes BmpBuilder::build() const {
    const bool core = m_headerSize == 12;
    Bytes header;
    if (core) {
        put32(header, 12);
        put16(header, uint32_t(m_width));
        put16(header, uint32_t(m_height));
        put16(header, 1);
        put16(header, uint32_t(m_bitCount));
    } else {
        put32(header, m_headerSize);
        put32(header, uint32_t(m_width));
        put32(header, uint32_t(m_height));
        put16(header, 1);
        put16(header, uint32_t(m_bitCount));
        put32(header, m_compression);
        put32(header, uint32_t(m_data.size()));
        put32(header, 2835);
        put32(header, 2835);
        put32(header, uint32_t(m_palette.size()));
        put32(header, 0);
        // Longer headers carry the masks in their first bytes past the info header.
        if (m_masks && m_headerSize >= 52)
            for (uint32_t m : *m_masks)
                put32(header, m);
        // Zero-fills up to the announced size, or cuts the header when that is below 40. A size of
        // 108 with masks holds 40 + 12 bytes and 56 zeros; below 52 the masks follow the header
        // instead.
        header.resize(m_headerSize, 0);
        if (m_masks && m_headerSize < 52)
            for (uint32_t m : *m_masks)
                put32(header, m);
    }
    for (uint32_t c : m_palette) {
        header.push_back(uint8_t(c >> 16));
        header.push_back(uint8_t(c >> 8));
        header.push_back(uint8_t(c));
        if (!core) header.push_back(0);
    }

    Bytes out{'B', 'M'};
    // By now `header` includes masks and palette: a 40-byte header with two colours gives 14 + 40
    // + 8 = 62. An explicit offset changes this field only; the data is not moved.
    const uint32_t offset = m_pixelOffset.value_or(uint32_t(14 + header.size()));
    put32(out, uint32_t(14 + header.size() + m_data.size()));
    put32(out, 0);
    put32(out, offset);
    out.insert(out.end(), header.begin(), header.end());
    out.insert(out.end(), m_data.begin(), m_data.end());
    return out;
}

namespace rle {

// Needs 3 to 255 indexes: after a zero byte, the values 0, 1 and 2 mean end of line, end of bitmap
// and delta, and a larger count would wrap in its single byte.
BmpBuilder::Bytes absolute8(const std::vector<uint8_t>& indexes) {
    BmpBuilder::Bytes out{0, uint8_t(indexes.size())};
    out.insert(out.end(), indexes.begin(), indexes.end());
    if (indexes.size() % 2) out.push_back(0);
    return out;
}

BmpBuilder::Bytes absolute4(const std::vector<uint8_t>& indexes) {
    // The count is in indexes, not bytes: 5 indexes give a count of 5, three data bytes and one
    // byte of padding.
    BmpBuilder::Bytes out{0, uint8_t(indexes.size())};
    size_t bytes = (indexes.size() + 1) / 2;
    for (size_t i = 0; i < bytes; ++i) {
        const uint8_t high = indexes[2 * i] & 0x0F;
        const uint8_t low = 2 * i + 1 < indexes.size() ? indexes[2 * i + 1] & 0x0F : 0;
        out.push_back(uint8_t(high << 4 | low));
    }
    if (bytes % 2) out.push_back(0);
    return out;
}

BmpBuilder::Bytes join(const std::vector<BmpBuilder::Bytes>& parts) {
    BmpBuilder::Bytes out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

} // namespace rle

} // namespace testsupport
