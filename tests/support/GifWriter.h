#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

using Bytes = std::vector<unsigned char>;

struct Rgb {
    uint8_t r, g, b;
};

// LZW-compresses palette indexes the way GIF encoders do: a clear code first, codes growing from
// minCodeSize + 1 bits up to 12, an end code last. With clearWhenFull the table restarts (with a
// clear code) once 4096 codes are in use; otherwise it stays full and only known codes follow.
Bytes gifLzwEncode(const std::vector<uint8_t>& indices, int minCodeSize, bool clearWhenFull = true);
// Packs (code, bit width) pairs least significant bit first, for hand-made code streams.
Bytes packGifCodes(const std::vector<std::pair<int, int>>& codes);
// Cuts data into length-prefixed sub-blocks of at most blockSize bytes and adds the terminator.
Bytes gifSubBlocks(const Bytes& data, size_t blockSize = 255);

// One image of a GIF file. Indexes are given row by row from the top whatever the interlacing;
// the writer stores the rows in pass order when the frame is interlaced.
struct GifFrame {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<Rgb> localTable = {}; // empty: none; padded to a power of two
    bool interlaced = false;
    std::vector<uint8_t> indices = {};
    int minCodeSize = 0; // 0: the smallest that holds every index (at least 2)
};

// Builds GIF files block by block for the codec tests and the fuzz corpus.
class GifWriter {
public:
    GifWriter(int screenWidth, int screenHeight);
    // A global colour table (padded to a power of two) and the background index.
    GifWriter& globalTable(const std::vector<Rgb>& colors, int background = 0);
    GifWriter& background(int index);
    // A graphic-control extension naming a transparent index.
    GifWriter& graphicControl(int transparentIndex);
    GifWriter& comment(const std::string& text);
    // Descriptor, local table and the LZW-compressed indexes.
    GifWriter& frame(const GifFrame& frame);
    // Descriptor and local table of `frame`, then `data` as given (code size byte and sub-blocks).
    GifWriter& frameWithData(const GifFrame& frame, const Bytes& data);
    GifWriter& raw(const Bytes& bytes);
    GifWriter& trailer();
    const Bytes& bytes() const { return m_bytes; }

private:
    void table(const std::vector<Rgb>& colors);
    Bytes m_bytes;
};

// Index rows in the order an interlaced GIF stores them.
std::vector<uint8_t> interlaceRows(const std::vector<uint8_t>& indices, int width, int height);

} // namespace testsupport
