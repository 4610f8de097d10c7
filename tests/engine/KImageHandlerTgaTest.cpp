/*
 * Checks KImage's TGA decoding and encoding on files built in memory. One small picture, kPicture,
 * is written by storePicture in a given depth, row order, column order and packing, while
 * expectedPixels gives what the reader should return for that depth. The header flags set on a
 * TgaBuilder and the arguments given to storePicture must agree, since the helper writes only
 * pixel data. Further tests cover colour maps, damaged files with the one log line expected for
 * each, and the bytes that the encoder writes.
 */
#include "engine/KImage.h"
#include "engine/KImageHandlerTga.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TgaBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::LogCapture;
using testsupport::TgaBuilder;

namespace {

bool decodeTga(const std::string& bytes, KImage& image) {
    return KImage::decode(K_IMAGE_TGA, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                          &image);
}

std::vector<uint32_t> tgaPixelsOf(const KImage& image) {
    if (!image.getPixels()) return {};
    return {image.getPixels(), image.getPixels() + size_t(image.getWidth()) * size_t(image.getHeight())};
}

// The picture every fixture below stores, top row first. Channels are multiples of 8 so that the
// 15 and 16-bit forms hold them exactly; rows repeat pixels so that run-length packets of both
// kinds occur.
constexpr int kWidth = 4;
constexpr int kHeight = 3;
// The top row is a run of two and two single pixels, the middle row one run of four, and the
// bottom row a run between two single pixels. Alpha varies across the picture so that 32-bit files
// show whether it is kept.
const std::vector<uint32_t> kPicture = {
    KImage::makePixel(248, 0, 0, 255),   KImage::makePixel(248, 0, 0, 255),
    KImage::makePixel(0, 248, 0, 128),   KImage::makePixel(0, 0, 248, 0),
    KImage::makePixel(200, 200, 200, 9), KImage::makePixel(200, 200, 200, 9),
    KImage::makePixel(200, 200, 200, 9), KImage::makePixel(200, 200, 200, 9),
    KImage::makePixel(8, 16, 24, 32),    KImage::makePixel(96, 64, 32, 255),
    KImage::makePixel(96, 64, 32, 255),  KImage::makePixel(40, 80, 120, 160),
};

// The distinct colours of the picture, in order: the colour map of the 8-bit fixtures.
std::vector<uint32_t> paletteOf(const std::vector<uint32_t>& picture) {
    // For kPicture this gives seven entries, with blue (0, 0, 248) as index 2. Alpha takes part in
    // the comparison, so two pixels that differ only there would get two entries.
    std::vector<uint32_t> palette;
    for (uint32_t p : picture)
        if (std::find(palette.begin(), palette.end(), p) == palette.end()) palette.push_back(p);
    return palette;
}

unsigned channel(uint32_t pixel, int index) {
    return (pixel >> (8 * index)) & 0xFF;
}

std::vector<uint8_t> storedPixel(int depth, uint32_t pixel) {
    const unsigned r = channel(pixel, 0), g = channel(pixel, 1), b = channel(pixel, 2), a = channel(pixel, 3);
    switch (depth) {
    case 8: {
        const auto palette = paletteOf(kPicture);
        // The index is the position in the same list that the colour map is written from. The
        // pixel must come from kPicture; another colour would give 7, one past the map.
        return {uint8_t(std::find(palette.begin(), palette.end(), pixel) - palette.begin())};
    }
    case 15:
    case 16: {
        // The top bit is set on purpose: the reader must ignore it.
        const unsigned value = 0x8000 | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
        // Five bits a channel, low byte first: pure red 248 becomes 31 << 10, which with the top
        // bit is 0xFC00, stored as 00 FC.
        return {uint8_t(value & 0xFF), uint8_t(value >> 8)};
    }
    case 24:
        return {uint8_t(b), uint8_t(g), uint8_t(r)};
    default:
        return {uint8_t(b), uint8_t(g), uint8_t(r), uint8_t(a)};
    }
}

// Appends the picture in the file's order: rows bottom-up unless top-down, pixels right to left
// when asked; raw or as run-length packets (runs of equal pixels repeated, the rest literal).
void storePicture(TgaBuilder& tga, int depth, bool topDown, bool rightToLeft, bool runLength) {
    for (int s = 0; s < kHeight; s++) {
        // s is the row's place in the file and y its place in the picture: bottom-up, s = 0 stores
        // y = 2.
        const int y = topDown ? s : kHeight - 1 - s;
        std::vector<uint32_t> line;
        for (int k = 0; k < kWidth; k++)
            line.push_back(kPicture[size_t(y * kWidth + (rightToLeft ? kWidth - 1 - k : k))]);
        if (!runLength) {
            for (uint32_t p : line)
                tga.data(storedPixel(depth, p));
            continue;
        }
        // Packets are built from one row at a time, so none crosses a row end, which the reader
        // refuses.
        for (size_t k = 0; k < line.size();) {
            size_t run = 1;
            while (k + run < line.size() && line[k + run] == line[k])
                run++;
            if (run > 1) {
                tga.repeat(int(run), storedPixel(depth, line[k]));
                k += run;
                continue;
            }
            // A literal packet takes in the next pixel unless that pixel starts a run, that is,
            // equals its successor; the last pixel of the row has no successor and is taken. A row
            // A, B, B, C becomes literal A, B repeated twice, literal C.
            size_t literal = 1;
            while (k + literal < line.size() &&
                   (k + literal + 1 >= line.size() || line[k + literal] != line[k + literal + 1]))
                literal++;
            std::vector<uint8_t> bytes;
            for (size_t i = 0; i < literal; i++) {
                const auto stored = storedPixel(depth, line[k + i]);
                bytes.insert(bytes.end(), stored.begin(), stored.end());
            }
            tga.literal(int(literal), bytes);
            k += literal;
        }
    }
}

// Three bytes per entry, blue first. Alpha is not stored, which is why expectedPixels makes 8-bit
// pictures opaque.
std::vector<uint8_t> colourMapOf(const std::vector<uint32_t>& palette) {
    std::vector<uint8_t> map;
    for (uint32_t p : palette)
        map.insert(map.end(), {uint8_t(channel(p, 2)), uint8_t(channel(p, 1)), uint8_t(channel(p, 0))});
    return map;
}

// Only 32-bit files carry alpha, so at other depths the top byte is forced to 255. Colours are
// expected unchanged even at 15 and 16 bits, which holds the reader to turning a 5-bit 31 back
// into 248 and not 255.
std::vector<uint32_t> expectedPixels(int depth) {
    std::vector<uint32_t> out;
    for (uint32_t p : kPicture)
        out.push_back(depth == 32 ? p : (p | 0xFF000000u));
    return out;
}

} // namespace

TEST(KImageHandlerTga, DecodesEveryDepthOrderAndEncoding) {
    struct Case {
        int depth;
        bool topDown, rightToLeft, runLength;
    };
    std::vector<Case> cases;
    for (int depth : {8, 15, 16, 24, 32})
        for (bool topDown : {false, true})
            for (bool rightToLeft : {false, true})
                for (bool runLength : {false, true})
                    cases.push_back({depth, topDown, rightToLeft, runLength});

    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "depth " << c.depth << (c.topDown ? " top-down" : " bottom-up")
                     << (c.rightToLeft ? " right-to-left" : "") << (c.runLength ? " RLE" : ""));
        TgaBuilder tga(kWidth, kHeight, c.depth);
        // The identifier text sits between the header and the colour map or pixels, so a reader
        // that did not skip it would take its letters for picture data.
        tga.identifier("made by the test")
            .topDown(c.topDown)
            .rightToLeft(c.rightToLeft)
            .runLength(c.runLength);
        if (c.depth == 8) tga.colourMap(colourMapOf(paletteOf(kPicture)));
        storePicture(tga, c.depth, c.topDown, c.rightToLeft, c.runLength);
        KImage image;
        ASSERT_TRUE(decodeTga(tga.bytes(), image));
        EXPECT_EQ(image.getWidth(), kWidth);
        EXPECT_EQ(image.getHeight(), kHeight);
        EXPECT_EQ(image.hasAlpha(), c.depth == 32);
        EXPECT_EQ(tgaPixelsOf(image), expectedPixels(c.depth));
    }
}

TEST(KImageHandlerTga, BottomUpAndTopDownGiveTheSamePixels) {
    TgaBuilder bottomUp(kWidth, kHeight, 24), topDown(kWidth, kHeight, 24);
    storePicture(bottomUp, 24, false, false, false);
    storePicture(topDown.topDown(), 24, true, false, false);
    KImage a, b;
    ASSERT_TRUE(decodeTga(bottomUp.bytes(), a));
    ASSERT_TRUE(decodeTga(topDown.bytes(), b));
    EXPECT_EQ(tgaPixelsOf(a), tgaPixelsOf(b));
    // The files must differ, otherwise equal pixels would prove nothing about row order.
    EXPECT_NE(bottomUp.bytes(), topDown.bytes());
}

TEST(KImageHandlerTga, ColourMapLongerThan256EntriesIsSkippedPastTheIndexableEntries) {
    std::vector<uint8_t> map(300 * 3, 0);
    map[255 * 3 + 2] = 77; // entry 255: red 77
    map[299 * 3 + 0] = 1;  // entries past 255 are unreachable
    // The first index is 255 and gives red 77. A reader that took the pixels from right after
    // entry 255 would read zeros of the map as indexes and find black.
    const std::string bytes = TgaBuilder(2, 1, 8).colourMap(map).data({255, 0}).bytes();
    KImage image;
    ASSERT_TRUE(decodeTga(bytes, image));
    EXPECT_EQ(tgaPixelsOf(image),
              (std::vector<uint32_t>{KImage::makePixel(77, 0, 0), KImage::makePixel(0, 0, 0)}));
}

// The colour table belongs to one decode: a file whose colour map is shorter than its indexes
// must not borrow the colours of the file read before it. Such indexes are refused.
TEST(KImageHandlerTga, ColourIndexesPastTheMapAreRefusedNotTakenFromTheLastFile) {
    // All 256 entries are red, so index 200 is good here; the same index in the two-entry file
    // below must not find this colour again.
    std::vector<uint8_t> red(256 * 3);
    for (size_t i = 0; i < red.size(); i += 3)
        red[i + 2] = 255;
    KImage image;
    ASSERT_TRUE(decodeTga(TgaBuilder(1, 1, 8).colourMap(red).data({200}).bytes(), image));
    EXPECT_EQ(tgaPixelsOf(image), std::vector<uint32_t>{KImage::makePixel(255, 0, 0)});

    const std::vector<uint8_t> shortMap = {0, 0, 10, 0, 20, 0}; // red 10, then green 20
    ASSERT_TRUE(decodeTga(TgaBuilder(2, 1, 8).colourMap(shortMap).data({1, 0}).bytes(), image));
    EXPECT_EQ(tgaPixelsOf(image),
              (std::vector<uint32_t>{KImage::makePixel(0, 20, 0), KImage::makePixel(10, 0, 0)}));

    LogCapture log;
    EXPECT_FALSE(decodeTga(TgaBuilder(2, 1, 8).colourMap(shortMap).data({1, 200}).bytes(), image));
    // The image held the picture decoded above, so null pixels show that a refused decode drops
    // the old ones too.
    EXPECT_EQ(image.getPixels(), nullptr);
    EXPECT_TRUE(log.contains("TGA: color index 200 is past the end of the color map (2 entries)"));
    // Index 2 equals the number of entries and is the first one out of range. It comes from a
    // repeat packet, so the run-length path has to check as well.
    EXPECT_FALSE(
        decodeTga(TgaBuilder(3, 1, 8).runLength().colourMap(shortMap).repeat(3, {2}).bytes(), image));
    EXPECT_TRUE(log.contains("TGA: color index 2 is past the end of the color map (2 entries)"));
    // Grey-scale files carry no colour map at all.
    EXPECT_FALSE(decodeTga(TgaBuilder(1, 1, 8).data({0}).bytes(), image));
    EXPECT_TRUE(log.contains("TGA: color index 0 is past the end of the color map (0 entries)"));
}

TEST(KImageHandlerTga, RefusesBadFilesWithALogLine) {
    const std::vector<uint8_t> px24 = {1, 2, 3};
    std::string noIdentifier = TgaBuilder(1, 1, 24).data(px24).bytes();
    // Byte 0 is the identifier length. Only three pixel bytes follow the 18-byte header, so
    // skipping ten goes past the end.
    noIdentifier[0] = char(10); // claims ten identifier bytes that are not there
    std::string colourMapCut = TgaBuilder(1, 1, 8).colourMap({1, 2, 3, 4, 5, 6}).data({0}).bytes();
    // 18 header bytes and five of the six colour map bytes, one short of the second entry.
    colourMapCut.resize(18 + 5);
    // The two 9000 x 9000 cases differ in their data. A row needs at least 71 two-byte packets, as
    // 70 of 128 pixels cover only 8960; with that much data the reader gets as far as allocating,
    // while a single packet ends in the end-of-file line. Packet byte 0x81 means one pixel
    // repeated twice, 0x01 two literal pixels. In the crossing cases the position is where the
    // packet starts: after two of three pixels, a run of two is reported at 2,0.
    const struct {
        const char* name;
        std::string bytes;
        std::string line;
    } cases[] = {
        {"empty", "", "TGA: file is too short"},
        {"header cut", TgaBuilder(1, 1, 24).bytes().substr(0, 17), "TGA: file is too short"},
        {"identifier past the end", noIdentifier, "TGA: file is too short"},
        {"16-bit colour map", TgaBuilder(1, 1, 8).colourMap({1, 2, 3, 4}, 16).data({0}).bytes(),
         "TGA: unsupported color map entry size of 16 bits"},
        {"colour map cut", colourMapCut, "TGA: file is too short"},
        {"colour map longer than the file",
         TgaBuilder(1, 1, 8).colourMap({1, 2, 3}).claimColourMapLength(60000).data({0}).bytes(),
         "TGA: file is too short"},
        {"pixel depth 12", TgaBuilder(1, 1, 12).data({0, 0}).bytes(), "TGA: unsupported pixel depth of 12"},
        {"pixel depth 0", TgaBuilder(1, 1, 0).data({0, 0}).bytes(), "TGA: unsupported pixel depth of 0"},
        {"raw data cut", TgaBuilder(2, 2, 24).data({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}).bytes(),
         "TGA: file is too short"},
        {"lying size", TgaBuilder(65535, 65535, 32).data({1, 2, 3, 4}).bytes(), "TGA: file is too short"},
        {"zero width", TgaBuilder(0, 5, 24).bytes(), "TGA: cannot allocate an image of 0 x 5 pixels"},
        {"too large to allocate",
         TgaBuilder(9000, 9000, 8)
             .runLength()
             .colourMap({0, 0, 0})
             .data(std::vector<uint8_t>(71 * 9000 * 2, 0))
             .bytes(),
         "TGA: cannot allocate an image of 9000 x 9000 pixels"},
        {"lying run-length size",
         TgaBuilder(9000, 9000, 8).runLength().colourMap({0, 0, 0}).repeat(128, {0}).bytes(),
         "TGA: end of file met while decompressing"},
        {"packets missing", TgaBuilder(2, 2, 24).runLength().repeat(2, px24).bytes(),
         "TGA: end of file met while decompressing"},
        {"repeat packet cut", TgaBuilder(2, 1, 24).runLength().data({0x81, 1, 2}).bytes(),
         "TGA: end of file met while decompressing"},
        {"literal packet cut", TgaBuilder(2, 1, 24).runLength().data({0x01, 1, 2, 3, 4, 5}).bytes(),
         "TGA: end of file met while decompressing"},
        {"run crossing the first scanline",
         TgaBuilder(3, 2, 24).runLength().repeat(2, px24).repeat(2, px24).bytes(),
         "TGA: decompressing past the end of the current scanline at 2,0; length was 2"},
        {"literal crossing the second scanline",
         TgaBuilder(2, 2, 24)
             .runLength()
             .repeat(2, px24)
             .literal(1, px24)
             .literal(3, {1, 2, 3, 4, 5, 6, 7, 8, 9})
             .bytes(),
         "TGA: decompressing past the end of the current scanline at 1,1; length was 3"},
        {"run past the whole picture", TgaBuilder(1, 1, 24).runLength().repeat(128, px24).bytes(),
         "TGA: decompressing past the end of the current scanline at 0,0; length was 128"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        KImage image;
        EXPECT_FALSE(decodeTga(c.bytes, image));
        EXPECT_EQ(image.getPixels(), nullptr);
        // The whole list is compared, so a refusal must log exactly one line.
        EXPECT_EQ(log.linesStartingWith("TGA: "), std::vector<std::string>{c.line});
    }
}

TEST(KImageHandlerTga, EncodesTheHeaderAndBottomUpRows) {
    KImage image;
    ASSERT_TRUE(image.allocatePixels(2, 2));
    image.getPixels()[0] = KImage::makePixel(1, 2, 3, 4);
    image.getPixels()[1] = KImage::makePixel(5, 6, 7, 8);
    image.getPixels()[2] = KImage::makePixel(9, 10, 11, 12);
    image.getPixels()[3] = KImage::makePixel(13, 14, 15, 16);

    // Only the flag changes between the passes. The alpha values are in memory both times, and the
    // 24-bit file must leave them out.
    for (bool alpha : {false, true}) {
        image.setHasAlpha(alpha);
        unsigned char* bytes = nullptr;
        size_t count = 0;
        ASSERT_TRUE(KImage::encode(K_IMAGE_TGA, &image, &bytes, &count));
        const std::vector<uint8_t> got(bytes, bytes + count);
        delete[] bytes;
        // Byte 2 is 2, uncompressed true colour. Width and height take two bytes each from byte
        // 12, low byte first, then comes the depth. The 0 in the last byte means rows from the
        // bottom up.
        std::vector<uint8_t> expected = {
            0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, uint8_t(alpha ? 32 : 24), 0};
        for (int index : {2, 3, 0, 1}) {
            const uint32_t p = image.getPixels()[index];
            expected.insert(expected.end(),
                            {uint8_t(channel(p, 2)), uint8_t(channel(p, 1)), uint8_t(channel(p, 0))});
            if (alpha) expected.push_back(uint8_t(channel(p, 3)));
        }
        EXPECT_EQ(got, expected) << (alpha ? "32-bit" : "24-bit");
        EXPECT_EQ(count, 18u + 4u * (alpha ? 4u : 3u));
    }
}

TEST(KImageHandlerTga, RoundTripsThroughTheReader) {
    KImage image;
    ASSERT_TRUE(image.allocatePixels(kWidth, kHeight));
    std::copy(kPicture.begin(), kPicture.end(), image.getPixels());
    for (bool alpha : {true, false}) {
        image.setHasAlpha(alpha);
        unsigned char* bytes = nullptr;
        size_t count = 0;
        ASSERT_TRUE(KImage::encode(K_IMAGE_TGA, &image, &bytes, &count));
        KImage decoded;
        // The result is kept so that the array is released before ASSERT_TRUE, which leaves the
        // test when it fails.
        const bool ok = KImage::decode(K_IMAGE_TGA, bytes, count, &decoded);
        delete[] bytes;
        ASSERT_TRUE(ok);
        EXPECT_EQ(decoded.hasAlpha(), alpha);
        EXPECT_EQ(tgaPixelsOf(decoded), alpha ? kPicture : expectedPixels(24));
    }
}

TEST(KImageHandlerTga, EncoderRefusesSizesTheHeaderCannotHold) {
    // Wider than any picture the codecs make, but an image can be handed such pixels.
    KImage image;
    // 65536 is one more than a 16-bit header field holds; cut to 16 bits it would be stored as a
    // width of 0.
    image.adoptPixels(65536, 1, new uint32_t[65536](), false);
    LogCapture log;
    unsigned char* bytes = nullptr;
    size_t count = 0;
    EXPECT_FALSE(KImage::encode(K_IMAGE_TGA, &image, &bytes, &count));
    EXPECT_EQ(bytes, nullptr);
    EXPECT_TRUE(log.contains("TGA: cannot encode an image of 65536 x 1 pixels"));
}
