#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace testsupport {

// Builds BMP files for the codec tests and the fuzz corpus: file header, core (12-byte) or info
// (40-byte and longer) header, optional bit-field masks, colour table and pixel data.
class BmpBuilder {
public:
    using Bytes = std::vector<unsigned char>;

    // A negative height stores the rows top-down.
    BmpBuilder(int width, int height, int bitCount);

    BmpBuilder& headerSize(uint32_t size);
    BmpBuilder& compression(uint32_t method);
    // Sets the bit-field compression as well.
    BmpBuilder& masks(uint32_t red, uint32_t green, uint32_t blue);
    // Colours as picture pixels (red in the low byte); written B, G, R (and a zero for info headers).
    BmpBuilder& palette(const std::vector<uint32_t>& colors);
    // Stored values row by row from the top: palette indexes, or the little-endian value of a
    // 16-, 24- or 32-bit pixel (0xRRGGBB for 24 bits, 0xAARRGGBB for plain 32 bits). The builder
    // packs them, pads each row to four bytes and stores the rows in the header's order.
    BmpBuilder& rows(const std::vector<uint32_t>& values);
    // Pixel data exactly as stored (run-length streams, short data).
    BmpBuilder& data(const Bytes& stored);
    // A pixel data offset other than the one the layout gives.
    BmpBuilder& pixelOffset(uint32_t offset);

    Bytes build() const;

private:
    int m_width, m_height, m_bitCount;
    uint32_t m_headerSize = 40;
    uint32_t m_compression = 0;
    std::optional<std::vector<uint32_t>> m_masks;
    std::vector<uint32_t> m_palette;
    Bytes m_data;
    std::optional<uint32_t> m_pixelOffset;
};

// Run-length helpers: the two-byte codes of RLE8 and RLE4 streams.
namespace rle {
inline BmpBuilder::Bytes endOfLine() {
    return {0, 0};
}
inline BmpBuilder::Bytes endOfBitmap() {
    return {0, 1};
}
inline BmpBuilder::Bytes delta(int dx, int dy) {
    return {0, 2, uint8_t(dx), uint8_t(dy)};
}
inline BmpBuilder::Bytes run(int count, int value) {
    return {uint8_t(count), uint8_t(value)};
}
// An absolute run of RLE8 indexes, padded to an even length.
BmpBuilder::Bytes absolute8(const std::vector<uint8_t>& indexes);
// An absolute run of RLE4 indexes (nibbles, high first), padded to an even number of bytes.
BmpBuilder::Bytes absolute4(const std::vector<uint8_t>& indexes);
BmpBuilder::Bytes join(const std::vector<BmpBuilder::Bytes>& parts);
} // namespace rle

} // namespace testsupport
