/*
 * Checks the BMP reader and writer against small files assembled in memory, so every expected byte
 * and colour can be worked out by hand. Two parameterised tables carry most of the cases: one
 * pairs a file with the size, alpha flag and pixels it must decode to, the other pairs a damaged
 * or unsupported file with the log line its refusal must produce. Both build the file only when
 * the test runs, pass it to a fresh handler and flatten the image into a vector for comparison.
 * Separate tests cover what one table row cannot: row direction, colour tables across successive
 * decodes, and encoding. Row data is listed top row first, except for run-length data, which
 * follows the order of the file.
 */
#include "engine/KImage.h"
#include "engine/KImageHandlerBmp.h"
#include "tests/support/BmpBuilder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

using testsupport::BmpBuilder;
using testsupport::LogCapture;
using BmpBytes = BmpBuilder::Bytes;
namespace rle = testsupport::rle;

namespace {

// Values for the header's compression field. The reader accepts the first two with 8 and 4 bits
// per pixel respectively; the last is there to be refused, and its number is quoted in the
// expected log line.
constexpr uint32_t kRle8 = 1, kRle4 = 2, kJpeg = 4;

// Alpha defaults to opaque because pictures without an alpha channel must decode to 255 there, so
// most expected values can leave it out.
uint32_t px(unsigned r, unsigned g, unsigned b, unsigned a = 255) {
    return KImage::makePixel(r, g, b, a);
}

// Stored values of 16-, 24- and 32-bit pixels.
uint32_t v555(unsigned r, unsigned g, unsigned b) {
    // Each channel loses its low three bits, so the cases use multiples of 8 that survive the
    // trip. For example (80, 160, 240) becomes 10, 20, 30, and the reader must shift these back to
    // 80, 160, 240. Full intensity comes back as 248, not 255.
    return (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
}
uint32_t v565(unsigned r, unsigned g, unsigned b) {
    // Green keeps six bits and loses only two, so 164 becomes 41 and returns as 164. With five
    // bits it would come back as 160, which is how a 565 case tells the two layouts apart.
    return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
}
uint32_t v24(unsigned r, unsigned g, unsigned b) {
    // Blue sits in the lowest byte, which matches the B, G, R byte order of the file once the
    // value is stored low byte first.
    return r << 16 | g << 8 | b;
}
uint32_t v32(unsigned r, unsigned g, unsigned b, unsigned a) {
    // The operands are unsigned, so shifting an alpha of 128 or more into the top byte does not
    // run into a sign bit.
    return a << 24 | r << 16 | g << 8 | b;
}

// All sixteen colours differ, so a wrong index shows up as a wrong pixel. Entry 0 is (0, 255, 0)
// rather than black, which separates a pixel painted with the first table colour from one that was
// merely zeroed.
const std::vector<uint32_t> kPalette16 = [] {
    std::vector<uint32_t> out;
    for (unsigned i = 0; i < 16; ++i)
        out.push_back(px(i * 16, 255 - i * 16, i * 3));
    return out;
}();

// Turns a list of indexes into the colours a correct decode must give. The lookup is unchecked, so
// each index has to be below the palette's size.
std::vector<uint32_t> through(const std::vector<uint32_t>& indexes, const std::vector<uint32_t>& palette) {
    std::vector<uint32_t> out;
    for (uint32_t i : indexes)
        out.push_back(palette[i]);
    return out;
}

// Copies the image row by row from the top. An image without pixels gives an empty vector instead
// of a range built on a null pointer, and the cast makes the multiplication run in size_t rather
// than int.
std::vector<uint32_t> pixelsOf(const KImage& image) {
    if (!image.getPixels()) return {};
    return {image.getPixels(), image.getPixels() + size_t(image.getWidth()) * image.getHeight()};
}

// The lines with `prefix` logged since `log` began, leaving out the first `skip`: lines that
// earlier tests left waiting in the log's buffer are written first when a capture opens.
std::vector<std::string> linesSince(const LogCapture& log, size_t skip, const std::string& prefix) {
    std::vector<std::string> all = log.lines();
    std::vector<std::string> out;
    // rfind with position 0 can match only at the very start, so this is a "starts with" test. If
    // skip is not below the number of lines, the loop does not run and the result is empty.
    for (size_t i = skip; i < all.size(); ++i)
        if (all[i].rfind(prefix, 0) == 0) out.push_back(all[i]);
    return out;
}

// A new handler is made for each call, so nothing a handler object might hold can pass from one
// case to the next. The test on carried-over colour tables therefore calls decode itself.
bool decodeBmp(const BmpBytes& bytes, KImage& image) {
    return KImageHandlerBmp().decode(bytes.data(), bytes.size(), &image);
}

// Index patterns used by the palette cases: 10 x 2 one-bit, 5 x 3 four-bit.
const std::vector<uint32_t> kBits = {1, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 1, 1, 1, 0, 0, 1};
// No value occurs twice, so swapped nibbles or a row started at the wrong place cannot go
// unnoticed. Five pixels fill two and a half bytes, which leaves a spare nibble in each row before
// the padding.
const std::vector<uint32_t> kNibbles = {0, 1, 2, 3, 15, 4, 5, 6, 7, 14, 8, 9, 10, 11, 13};

} // namespace

// One file and what it must decode to. The file and the pixels are functions, so registering the
// table does no building. The height is the decoded one, hence positive even for a top-down file,
// and the pixels run from the top row down.
struct BmpCase {
    const char* name;
    std::function<BmpBytes()> file;
    int width, height;
    bool hasAlpha;
    std::function<std::vector<uint32_t>()> pixels;
};

// GoogleTest finds this overload through the parameter's type and uses it in failure messages;
// without it the struct would be printed as raw bytes. It has to stay in the same namespace as the
// struct.
void PrintTo(const BmpCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture adds no state; it exists to tie the parameter type to the test body and the table
// below.
class BmpDecodes : public ::testing::TestWithParam<BmpCase> {};

TEST_P(BmpDecodes, ToTheExpectedPixels) {
    const BmpCase& c = GetParam();
    KImage image;
    // A failed decode ends the case here, since the comparisons below would only repeat the same
    // failure with an empty image.
    ASSERT_TRUE(decodeBmp(c.file(), image));
    EXPECT_EQ(image.getWidth(), c.width);
    EXPECT_EQ(image.getHeight(), c.height);
    EXPECT_EQ(image.hasAlpha(), c.hasAlpha);
    EXPECT_EQ(pixelsOf(image), c.pixels());
}

// The lambda at the end of the table uses each case's name as the test name, so names must be
// unique and made of characters allowed in an identifier.
INSTANTIATE_TEST_SUITE_P(
    KImageHandlerBmp, BmpDecodes,
    ::testing::Values(
        // A width that is not a multiple of 8: exactly 10 pixels a row, the rest of the byte unused.
        BmpCase{"OneBitOddWidth",
                [] {
                    // The first row, 1011000110, packs high bit first into 0xB1 and 0x80. Only the
                    // top two bits of the second byte are pixels; taking the other six as well
                    // would shift every later pixel.
                    return BmpBuilder(10, 2, 1).palette({px(9, 8, 7), px(200, 100, 50)}).rows(kBits).build();
                },
                10, 2, false,
                [] {
                    return through(kBits, {px(9, 8, 7), px(200, 100, 50)});
                }},
        BmpCase{"OneBitCoreHeader",
                [] {
                    // The 12-byte header goes with colour entries of three bytes instead of four,
                    // so a reader that kept the four-byte step would get the second colour wrong.
                    return BmpBuilder(3, 1, 1)
                        .headerSize(12)
                        .palette({px(1, 2, 3), px(4, 5, 6)})
                        .rows({1, 0, 1})
                        .build();
                },
                3, 1, false,
                [] {
                    return std::vector<uint32_t>{px(4, 5, 6), px(1, 2, 3), px(4, 5, 6)};
                }},
        BmpCase{"FourBitOddWidth",
                [] { return BmpBuilder(5, 3, 4).palette(kPalette16).rows(kNibbles).build(); }, 5, 3, false,
                [] { return through(kNibbles, kPalette16); }},
        BmpCase{"EightBit",
                [] {
                    // Only entries 7 and 255 have a colour of their own. Index 255 checks that the
                    // last entry of a full table is reached.
                    std::vector<uint32_t> palette(256, px(0, 0, 0));
                    palette[7] = px(70, 71, 72);
                    palette[255] = px(250, 251, 252);
                    return BmpBuilder(3, 2, 8).palette(palette).rows({7, 255, 0, 0, 7, 255}).build();
                },
                3, 2, false,
                [] {
                    return std::vector<uint32_t>{px(70, 71, 72), px(250, 251, 252), px(0, 0, 0),
                                                 px(0, 0, 0),    px(70, 71, 72),    px(250, 251, 252)};
                }},
        BmpCase{"EightBitCoreHeader",
                [] {
                    // The table holds 16 colours although 8-bit indexes could name 256. That is
                    // accepted as long as the pixels stay inside it, and 15 is the highest index
                    // used here.
                    return BmpBuilder(2, 2, 8).headerSize(12).palette(kPalette16).rows({3, 4, 15, 0}).build();
                },
                2, 2, false,
                [] {
                    return through({3, 4, 15, 0}, kPalette16);
                }},
        // The colour table follows whatever header length the file names.
        BmpCase{"EightBitLongHeader",
                [] {
                    // With a 124-byte header the table begins at byte 14 + 124 = 138. A reader
                    // that assumed 40 bytes would take header fields for colours.
                    return BmpBuilder(2, 1, 8).headerSize(124).palette(kPalette16).rows({9, 2}).build();
                },
                2, 1, false,
                [] {
                    return through({9, 2}, kPalette16);
                }},
        BmpCase{"SixteenBitPlainIs555",
                [] {
                    // No masks are given, so the reader has to fall back on five bits per channel.
                    // Three pixels take six bytes, and two bytes of padding complete the row.
                    return BmpBuilder(3, 1, 16)
                        .rows({v555(248, 0, 8), v555(0, 248, 0), v555(80, 160, 240)})
                        .build();
                },
                3, 1, false,
                [] {
                    return std::vector<uint32_t>{px(248, 0, 8), px(0, 248, 0), px(80, 160, 240)};
                }},
        BmpCase{"SixteenBitFields555",
                [] {
                    // These masks spell out the default layout, so the result must equal that of
                    // the plain 16-bit case.
                    return BmpBuilder(3, 1, 16)
                        .masks(0x7C00, 0x03E0, 0x001F)
                        .rows({v555(248, 0, 8), v555(0, 248, 0), v555(80, 160, 240)})
                        .build();
                },
                3, 1, false,
                [] {
                    return std::vector<uint32_t>{px(248, 0, 8), px(0, 248, 0), px(80, 160, 240)};
                }},
        BmpCase{"SixteenBitFields565",
                [] {
                    // The greens 252 and 164 need the sixth green bit, so reading this file as 555
                    // could not give the expected pixels.
                    return BmpBuilder(3, 1, 16)
                        .masks(0xF800, 0x07E0, 0x001F)
                        .rows({v565(248, 0, 8), v565(0, 252, 0), v565(80, 164, 240)})
                        .build();
                },
                3, 1, false,
                [] {
                    return std::vector<uint32_t>{px(248, 0, 8), px(0, 252, 0), px(80, 164, 240)};
                }},
        BmpCase{"SixteenBitFieldsInLongHeader",
                [] {
                    // Here the masks belong to the 108-byte header instead of following a 40-byte
                    // one, so they must not be counted a second time when the pixel data is
                    // located. Green 4 is the single lowest bit of the six-bit field.
                    return BmpBuilder(2, 1, 16)
                        .headerSize(108)
                        .masks(0xF800, 0x07E0, 0x001F)
                        .rows({v565(8, 4, 16), v565(248, 252, 248)})
                        .build();
                },
                2, 1, false,
                [] {
                    return std::vector<uint32_t>{px(8, 4, 16), px(248, 252, 248)};
                }},
        // Three 24-bit pixels a row need three bytes of padding.
        BmpCase{"TwentyFourBit",
                [] {
                    return BmpBuilder(3, 2, 24)
                        .rows({v24(1, 2, 3), v24(4, 5, 6), v24(7, 8, 9), v24(10, 11, 12), v24(13, 14, 15),
                               v24(16, 17, 18)})
                        .build();
                },
                3, 2, false,
                [] {
                    return std::vector<uint32_t>{px(1, 2, 3),    px(4, 5, 6),    px(7, 8, 9),
                                                 px(10, 11, 12), px(13, 14, 15), px(16, 17, 18)};
                }},
        BmpCase{"TwentyFourBitCoreHeader",
                [] {
                    return BmpBuilder(1, 2, 24).headerSize(12).rows({v24(1, 2, 3), v24(4, 5, 6)}).build();
                },
                1, 2, false,
                [] {
                    return std::vector<uint32_t>{px(1, 2, 3), px(4, 5, 6)};
                }},
        BmpCase{"ThirtyTwoBitKeepsAlpha",
                [] {
                    // The fourth byte is taken as alpha even in a file without masks. An alpha of
                    // 0 must stay 0, with the colour beneath it kept, rather than being turned
                    // opaque.
                    return BmpBuilder(2, 1, 32).rows({v32(1, 2, 3, 0), v32(4, 5, 6, 128)}).build();
                },
                2, 1, true,
                [] {
                    return std::vector<uint32_t>{px(1, 2, 3, 0), px(4, 5, 6, 128)};
                }},
        BmpCase{"ThirtyTwoBitFieldsWithAlpha",
                [] {
                    // The masks name only red, green and blue, but in this layout the remaining
                    // top byte still counts as alpha, as in the plain 32-bit case.
                    return BmpBuilder(2, 1, 32)
                        .masks(0x00FF0000, 0x0000FF00, 0x000000FF)
                        .rows({v32(1, 2, 3, 0), v32(4, 5, 6, 128)})
                        .build();
                },
                2, 1, true,
                [] {
                    return std::vector<uint32_t>{px(1, 2, 3, 0), px(4, 5, 6, 128)};
                }},
        BmpCase{"ThirtyTwoBitFieldsRedInTopByte",
                [] {
                    // With red in the top byte the spare byte is the lowest one, and it is not
                    // read as alpha: 0x01020377 gives (1, 2, 3) at 255, the 0x77 is dropped, and
                    // the image reports no alpha.
                    return BmpBuilder(2, 1, 32)
                        .masks(0xFF000000, 0x00FF0000, 0x0000FF00)
                        .rows({0x01020377u, 0xFAFBFC00u})
                        .build();
                },
                2, 1, false,
                [] {
                    return std::vector<uint32_t>{px(1, 2, 3), px(250, 251, 252)};
                }},
        // Masks this reader does not know: the picture still loads (opaque black).
        BmpCase{"UnknownMasksLoadWithoutPixels",
                [] {
                    return BmpBuilder(2, 1, 16).masks(0x000F, 0x00F0, 0x0F00).rows({0x0FFF, 0x0123}).build();
                },
                2, 1, false,
                [] {
                    return std::vector<uint32_t>{px(0, 0, 0), px(0, 0, 0)};
                }},
        // The last row may go without its padding.
        BmpCase{
            "LastRowWithoutPadding",
            [] {
                BmpBytes b = BmpBuilder(3, 1, 24).rows({v24(1, 2, 3), v24(4, 5, 6), v24(7, 8, 9)}).build();
                // Three 24-bit pixels take 9 bytes and are padded to 12. Dropping the last three
                // bytes removes padding only, so each colour byte is still there.
                b.resize(b.size() - 3);
                return b;
            },
            3, 1, false,
            [] {
                return std::vector<uint32_t>{px(1, 2, 3), px(4, 5, 6), px(7, 8, 9)};
            }},
        // The pixel data starts where the header's offset says, not where the table ends.
        BmpCase{"PixelOffsetSkipsAGap",
                [] {
                    // The four filler bytes sit at offset 54, where pixels would normally begin,
                    // and the real row follows at 58. Ignoring the stored offset would give a
                    // pixel of three 0xEE bytes.
                    BmpBytes data{0xEE, 0xEE, 0xEE, 0xEE};
                    const BmpBytes rows = BmpBuilder(1, 1, 24).rows({v24(40, 50, 60)}).build();
                    data.insert(data.end(), rows.end() - 4, rows.end());
                    return BmpBuilder(1, 1, 24).data(data).pixelOffset(54 + 4).build();
                },
                1, 1, false, [] { return std::vector<uint32_t>{px(40, 50, 60)}; }},
        // RLE8: runs, an odd absolute run with its pad byte, end of line, delta, end of bitmap.
        // Rows are listed from the bottom; pixels that codes skip show the first table colour.
        BmpCase{"RunLength8",
                [] {
                    // The first five pixels fill the bottom row as 1 1 2 3 4. Filling a row does
                    // not by itself move to the next: the end-of-line code leads to the middle
                    // row, and delta(1, 1) from there to column 1 of the top row. If the full row
                    // had already advanced, the delta would land outside the picture.
                    return BmpBuilder(5, 3, 8)
                        .compression(kRle8)
                        .palette(kPalette16)
                        .data(rle::join({rle::run(2, 1), rle::absolute8({2, 3, 4}), rle::endOfLine(),
                                         rle::delta(1, 1), rle::run(3, 5), rle::endOfBitmap()}))
                        .build();
                },
                5, 3, false,
                [] {
                    return through({0, 5, 5, 5, 0, 0, 0, 0, 0, 0, 1, 1, 2, 3, 4}, kPalette16);
                }},
        // RLE4: nibbles alternate high first; five nibbles take three bytes and a pad byte.
        BmpCase{"RunLength4",
                [] {
                    // The five single nibbles and the high nibble of 0xF0 make the bottom row 1 2
                    // 3 4 5 15. After the line end, delta(2, 1) leads to column 2 of the top row,
                    // where three pixels of 0x9A alternate as 9, 10, 9.
                    return BmpBuilder(6, 3, 4)
                        .compression(kRle4)
                        .palette(kPalette16)
                        .data(rle::join({rle::absolute4({1, 2, 3, 4, 5}), rle::run(1, 0xF0), rle::endOfLine(),
                                         rle::delta(2, 1), rle::run(3, 0x9A), rle::endOfBitmap()}))
                        .build();
                },
                6, 3, false,
                [] {
                    return through({0, 0, 9, 10, 9, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 15}, kPalette16);
                }},
        // A run that reaches the end of a row goes on at the start of the next one.
        BmpCase{"RunLengthWrapsToNextRow",
                [] {
                    // The run of four covers the three pixels of the bottom row and the first of
                    // the top row. The run of two then finishes the top row, so from the top the
                    // picture reads 6 7 7, 6 6 6.
                    return BmpBuilder(3, 2, 8)
                        .compression(kRle8)
                        .palette(kPalette16)
                        .data(rle::join({rle::run(4, 6), rle::run(2, 7), rle::endOfBitmap()}))
                        .build();
                },
                3, 2, false,
                [] {
                    return through({6, 7, 7, 6, 6, 6}, kPalette16);
                }},
        // Codes that move past the last row are harmless as long as nothing is drawn there.
        BmpCase{"RunLengthLinesPastTheEndDrawNothing",
                [] {
                    return BmpBuilder(2, 1, 8)
                        .compression(kRle8)
                        .palette(kPalette16)
                        .data(rle::join({rle::run(2, 3), rle::endOfLine(), rle::endOfLine(), rle::delta(9, 9),
                                         rle::endOfBitmap()}))
                        .build();
                },
                2, 1, false,
                [] {
                    return through({3, 3}, kPalette16);
                }},
        BmpCase{"RunLengthTopDown",
                [] {
                    // The negative height makes the first coded row the top one: 1 1 first, then 2
                    // and an untouched pixel in the first table colour. The decoded height is
                    // still 2.
                    return BmpBuilder(2, -2, 8)
                        .compression(kRle8)
                        .palette(kPalette16)
                        .data(
                            rle::join({rle::run(2, 1), rle::endOfLine(), rle::run(1, 2), rle::endOfBitmap()}))
                        .build();
                },
                2, 2, false,
                [] {
                    return through({1, 1, 2, 0}, kPalette16);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KImageHandlerBmp, TopDownDecodesLikeBottomUp) {
    // Seven pixels a row leave spare bits or padding bytes at the depths up to 24, so a mistake in
    // the row step would show in either direction.
    for (int bits : {1, 4, 8, 24, 32}) {
        SCOPED_TRACE(bits);
        std::vector<uint32_t> values;
        // Indexes are kept below 16, the size of the palette, even for 8 bits. The multipliers
        // vary neighbouring pixels, and with them the rows, so a flipped picture cannot equal the
        // right one.
        for (uint32_t i = 0; i < 7 * 5; ++i)
            values.push_back(bits == 1   ? (i * 7) % 2
                             : bits == 4 ? (i * 5) % 16
                             : bits == 8 ? (i * 37) % 16
                                         : i * 0x01020304u);
        KImage bottomUp, topDown;
        ASSERT_TRUE(decodeBmp(BmpBuilder(7, 5, bits).palette(kPalette16).rows(values).build(), bottomUp));
        ASSERT_TRUE(decodeBmp(BmpBuilder(7, -5, bits).palette(kPalette16).rows(values).build(), topDown));
        EXPECT_EQ(topDown.getHeight(), 5);
        EXPECT_EQ(pixelsOf(topDown), pixelsOf(bottomUp));
        // Comparing the two images would miss an error they share, so the palette depths are also
        // checked against the expected colours. At 24 and 32 bits the values are colours, not
        // indexes, and would reach far outside the palette.
        if (bits <= 8) {
            EXPECT_EQ(pixelsOf(topDown), through(values, kPalette16));
        }
    }
}

// Each file is read with its own colour table: entries a file lacks are never taken from the file
// decoded before it.
TEST(KImageHandlerBmp, ColorTableDoesNotCarryOverBetweenFiles) {
    // A full table of red, so a leftover entry at any index would show as red in the files decoded
    // next.
    std::vector<uint32_t> red(256, px(255, 0, 0));
    const BmpBytes first = BmpBuilder(1, 1, 8).palette(red).rows({3}).build();
    // Two table entries; the table read runs on into the pixel row (index 2 then 0, 0, 0), which
    // gives a third entry, and ends with the file: index 3 has no colour.
    const BmpBytes usesThird = BmpBuilder(1, 1, 8).palette({px(1, 1, 1), px(2, 2, 2)}).rows({2}).build();
    // The row bytes 3, 0, 0, 0 again pass for a third table entry, but index 3 needs a fourth,
    // which only the earlier red table could supply.
    const BmpBytes usesFourth = BmpBuilder(1, 1, 8).palette({px(1, 1, 1), px(2, 2, 2)}).rows({3}).build();

    // Decoding with the same handler catches a table kept in the object; decoding with another one
    // catches a table shared between objects.
    for (bool sameHandler : {false, true}) {
        SCOPED_TRACE(sameHandler);
        KImageHandlerBmp shared;
        KImageHandlerBmp other;
        KImage a, b, c;
        ASSERT_TRUE(shared.decode(first.data(), first.size(), &a));
        EXPECT_EQ(pixelsOf(a), std::vector<uint32_t>{px(255, 0, 0)});
        KImageHandlerBmp& next = sameHandler ? shared : other;
        ASSERT_TRUE(next.decode(usesThird.data(), usesThird.size(), &b));
        // The bytes 2, 0, 0, 0 read as a table entry mean blue 2, green 0, red 0, hence this
        // colour.
        EXPECT_EQ(pixelsOf(b), std::vector<uint32_t>{px(0, 0, 2)});
        LogCapture log;
        EXPECT_FALSE(next.decode(usesFourth.data(), usesFourth.size(), &c));
        EXPECT_EQ(c.getPixels(), nullptr);
        // Two entries of 4 bytes and the 4-byte row come to 12 bytes, which is where the count of
        // 3 comes from.
        EXPECT_TRUE(log.contains("BMP: color index 3 is past the end of the color table (3 entries)"));
    }
}

// One file the reader must refuse. The message is the complete log line expected, and null means
// the file is turned down without a word.
struct BmpFailure {
    const char* name;
    std::function<BmpBytes()> file;
    const char* message; // nullptr: no message
};

void PrintTo(const BmpFailure& c, std::ostream* os) {
    *os << c.name;
}

class BmpRefuses : public ::testing::TestWithParam<BmpFailure> {};

TEST_P(BmpRefuses, WithALogLineAndNoPixels) {
    const BmpFailure& c = GetParam();
    LogCapture log;
    // Counted once the capture is open and before decoding, so lines from earlier tests are not
    // mistaken for this file's.
    const size_t earlier = log.lines().size();
    KImage image;
    ASSERT_TRUE(image.allocatePixels(2, 2)); // what a failed decode must not leave behind
    EXPECT_FALSE(decodeBmp(c.file(), image));
    EXPECT_EQ(image.getPixels(), nullptr);
    EXPECT_EQ(image.getWidth(), 0);
    EXPECT_EQ(image.getHeight(), 0);
    const std::vector<std::string> expected =
        c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{};
    // Comparing whole lists means exactly one line for a refusal with a message and none for a
    // silent one; a second complaint about the same file fails too.
    EXPECT_EQ(linesSince(log, earlier, "BMP: "), expected);
}

namespace {

// Takes the bytes by value, so the shortened copy leaves the caller's file alone. The size must be
// below the file's length, because resize would otherwise append zeros.
BmpBytes cut(BmpBytes bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

// Adds no end-of-bitmap code, so each case must supply its own. A picture whose pixels are all
// drawn is still refused without one.
BmpBytes rle8(int width, int height, const BmpBytes& data) {
    return BmpBuilder(width, height, 8).compression(kRle8).palette(kPalette16).data(data).build();
}

// The absolute height gives top-down files enough rows. Four pixels make a 12-byte row with no
// padding, so a cut at 54 + 3 * 12 + 11 loses a real colour byte, unlike the case above where only
// padding is missing.
BmpBytes rgb24(int width, int height) {
    return BmpBuilder(width, height, 24)
        .rows(std::vector<uint32_t>(size_t(width) * std::abs(height), 0))
        .build();
}

} // namespace

// A file under 14 bytes or without the BM mark is refused silently, since it may be another
// format; after that each refusal logs a reason. The header cuts stop just inside a field: 16
// bytes end within the header's size field, 50 fall short of 14 + 40, and 25 are one less than 14
// + 12.
INSTANTIATE_TEST_SUITE_P(
    KImageHandlerBmp, BmpRefuses,
    ::testing::Values(
        BmpFailure{"ShorterThanFileHeader",
                   [] { return BmpBytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}; }, nullptr},
        BmpFailure{"NotBm",
                   [] { return BmpBytes{'B', 'A', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}; },
                   nullptr},
        BmpFailure{"NoHeaderSize", [] { return cut(rgb24(1, 1), 16); }, "BMP: file is too short"},
        BmpFailure{"InfoHeaderCut", [] { return cut(rgb24(1, 1), 50); }, "BMP: file is too short"},
        BmpFailure{"CoreHeaderCut",
                   [] { return cut(BmpBuilder(1, 1, 24).headerSize(12).rows({0}).build(), 25); },
                   "BMP: file is too short"},
        BmpFailure{"UnknownHeaderSize",
                   [] {
                       // The four data bytes are one complete padded row, so the header size is
                       // what gets the file refused.
                       return BmpBuilder(1, 1, 24).headerSize(20).data({0, 0, 0, 0}).build();
                   },
                   "BMP: unsupported header size of 20"},
        BmpFailure{"TwoBitPixels",
                   [] {
                       return BmpBuilder(1, 1, 2).palette(kPalette16).data({0, 0, 0, 0}).build();
                   },
                   "BMP: unsupported bit depth of 2 for uncompressed data"},
        BmpFailure{"Rle8WithFourBits",
                   [] {
                       // Each run-length method is tied to one depth, 8 bits for this one and 4
                       // for the next. The data is a valid end code, so the mismatch is the reason
                       // for the refusal.
                       return BmpBuilder(1, 1, 4)
                           .compression(kRle8)
                           .palette(kPalette16)
                           .data(rle::endOfBitmap())
                           .build();
                   },
                   "BMP: unsupported bit depth of 4 for RLE8 method"},
        BmpFailure{"Rle4WithEightBits",
                   [] {
                       return BmpBuilder(1, 1, 8)
                           .compression(kRle4)
                           .palette(kPalette16)
                           .data(rle::endOfBitmap())
                           .build();
                   },
                   "BMP: unsupported bit depth of 8 for RLE4 method"},
        BmpFailure{"BitFieldsWithTwentyFourBits",
                   [] { return BmpBuilder(1, 1, 24).masks(0xFF0000, 0xFF00, 0xFF).rows({0}).build(); },
                   "BMP: unsupported bit depth of 24 for bitfields method"},
        BmpFailure{
            "BitFieldMasksCut",
            [] { return cut(BmpBuilder(1, 1, 16).masks(0xF800, 0x07E0, 0x001F).rows({0}).build(), 60); },
            "BMP: file is too short"},
        BmpFailure{"JpegCompression",
                   [] {
                       return BmpBuilder(1, 1, 24).compression(kJpeg).data({0, 0, 0, 0}).build();
                   },
                   "BMP: unsupported compression method 4"},
        BmpFailure{"ZeroWidth",
                   [] {
                       return BmpBuilder(0, 1, 24).data({0, 0, 0, 0}).build();
                   },
                   "BMP: invalid picture size of 0 x 1 pixels"},
        BmpFailure{"NegativeWidth",
                   [] {
                       // A negative height means top-down rows, but a negative width has no such
                       // meaning and is refused along with zero.
                       return BmpBuilder(-3, 1, 24).data({0, 0, 0, 0}).build();
                   },
                   "BMP: invalid picture size of -3 x 1 pixels"},
        BmpFailure{"ZeroHeight",
                   [] {
                       return BmpBuilder(1, 0, 24).data({0, 0, 0, 0}).build();
                   },
                   "BMP: invalid picture size of 1 x 0 pixels"},
        BmpFailure{"SideTooLong",
                   [] {
                       // Run-length data lets a tiny file claim a huge size. This side is over the
                       // limit, while 30000 x 30000 further down passes the check on sides and
                       // fails at allocation, so the limit lies from 30000 up to just below 40000.
                       return BmpBuilder(40000, 1, 8)
                           .compression(kRle8)
                           .palette(kPalette16)
                           .data(rle::endOfBitmap())
                           .build();
                   },
                   "BMP: invalid picture size of 40000 x 1 pixels"},
        BmpFailure{"MostNegativeHeight",
                   [] {
                       // This value has no positive counterpart in 32 bits, so it must be refused
                       // before the height is negated. The message prints it as stored.
                       return BmpBuilder(1, INT32_MIN, 24).data({0, 0, 0, 0}).build();
                   },
                   "BMP: invalid picture size of 1 x -2147483648 pixels"},
        BmpFailure{"TooManyPixels", [] { return rle8(30000, 30000, rle::endOfBitmap()); },
                   "BMP: cannot allocate a picture of 30000 x 30000 pixels"},
        BmpFailure{"ColorTablePastTheEnd", [] { return BmpBuilder(1, 1, 1).build(); },
                   "BMP: color table lies past the end of the file"},
        BmpFailure{"ColorTableBehindLongHeaderPastTheEnd",
                   [] {
                       // The header claims to reach byte 14 + 4000, far past the 200 bytes kept.
                       // The expected complaint is about the colour table, so the reader asks only
                       // for the leading header fields to be present, not the whole claimed
                       // length.
                       return cut(BmpBuilder(1, 1, 8).headerSize(4000).palette(kPalette16).rows({0}).build(),
                                  200);
                   },
                   "BMP: color table lies past the end of the file"},
        BmpFailure{"PixelOffsetPastTheEnd",
                   [] { return BmpBuilder(1, 1, 24).rows({0}).pixelOffset(1000).build(); },
                   "BMP: pixel data offset 1000 lies past the end of the file"},
        BmpFailure{"PixelDataShort", [] { return cut(rgb24(4, 4), 54 + 3 * 12 + 11); },
                   "BMP: pixel data is shorter than 4 rows of 4 pixels"},
        BmpFailure{"PixelDataShortTopDown", [] { return cut(rgb24(4, -4), 54 + 2 * 12); },
                   "BMP: pixel data is shorter than 4 rows of 4 pixels"},
        BmpFailure{"IndexPastColorTable",
                   [] {
                       // Two entries and the padded row 1, 5, 0, 0 read as a third make the count
                       // of 3. The first pixel is valid, yet the second one makes the whole decode
                       // fail.
                       return BmpBuilder(2, 1, 8).palette({px(1, 1, 1), px(2, 2, 2)}).rows({1, 5}).build();
                   },
                   "BMP: color index 5 is past the end of the color table (3 entries)"},
        BmpFailure{"OneBitIndexPastOneEntryTable",
                   [] {
                       // The only entry is white; the pixel row is read from the table itself (0xFF).
                       return BmpBuilder(8, 1, 1).palette({px(255, 255, 255)}).pixelOffset(54).build();
                   },
                   "BMP: color index 1 is past the end of the color table (1 entries)"},
        BmpFailure{"RunPastTheImage",
                   [] {
                       // The third pixel wraps to a second row that this one-row picture does not
                       // have.
                       return rle8(2, 1, rle::join({rle::run(3, 1), rle::endOfBitmap()}));
                   },
                   "BMP: run-length data runs past the end of the image"},
        BmpFailure{"AbsoluteRunPastTheImage",
                   [] {
                       // Three pixels would fit in a 2 x 2 picture by number, but the line end has
                       // already left the first row, so the third one falls beyond the last row.
                       // Position decides, not the count of pixels drawn.
                       return rle8(
                           2, 2,
                           rle::join({rle::endOfLine(), rle::absolute8({1, 2, 3}), rle::endOfBitmap()}));
                   },
                   "BMP: run-length data runs past the end of the image"},
        BmpFailure{"DeltaPastTheImageThenRun",
                   [] {
                       // The delta moves to row 2, just past rows 0 and 1. That alone is allowed;
                       // drawing a single pixel there is the error.
                       return rle8(2, 2, rle::join({rle::delta(0, 2), rle::run(1, 1), rle::endOfBitmap()}));
                   },
                   "BMP: run-length data runs past the end of the image"},
        BmpFailure{"RunLengthWithoutEnd", [] { return rle8(2, 1, rle::run(2, 1)); },
                   "BMP: run-length data ends before the end of the bitmap"},
        BmpFailure{"RunLengthOddByte", [] { return rle8(2, 1, BmpBytes{2}); },
                   "BMP: run-length data ends before the end of the bitmap"},
        BmpFailure{"AbsoluteRunCut",
                   [] {
                       // The codes 0, 5 announce five separate indexes, but only two follow.
                       return rle8(5, 1, BmpBytes{0, 5, 1, 2});
                   },
                   "BMP: run-length data ends before the end of the bitmap"},
        BmpFailure{"DeltaCut",
                   [] {
                       // The codes 0, 2 start a delta, which needs a horizontal and a vertical
                       // step; the second is missing.
                       return rle8(5, 1, BmpBytes{0, 2, 1});
                   },
                   "BMP: run-length data ends before the end of the bitmap"},
        BmpFailure{"RunLengthIndexPastColorTable",
                   [] {
                       // The table read takes the run-length bytes as a third entry; index 5 has none.
                       return BmpBuilder(2, 1, 4)
                           .compression(kRle4)
                           .palette({px(1, 1, 1), px(2, 2, 2)})
                           .data({2, 0x25, 0, 1})
                           .build();
                   },
                   "BMP: color index 5 is past the end of the color table (3 entries)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Encoding and decoding again gives the same picture, with and without alpha.
TEST(KImageHandlerBmp, EncodeRoundTrips) {
    // Without alpha, widths 1 to 5 need 1, 2, 3, 0 and 1 bytes of padding, so each possible amount
    // occurs. With alpha the rows need none.
    for (bool alpha : {false, true}) {
        for (int width : {1, 2, 3, 4, 5}) {
            SCOPED_TRACE(testing::Message() << "alpha " << alpha << " width " << width);
            KImage source;
            ASSERT_TRUE(source.allocatePixels(width, 3));
            // The first alpha is 0, so colour under a fully transparent pixel must survive as
            // well. Without alpha the value is fixed at 255, because a 24-bit file cannot carry
            // another and the comparison at the end would fail.
            for (int i = 0; i < width * 3; ++i)
                source.getPixels()[i] = px(i * 10, 255 - i, i * 3 + 1, alpha ? (i * 40) % 256 : 255);
            // This flag, not the alpha values in the pixels, decides whether the writer uses four
            // bytes a pixel or three.
            source.setHasAlpha(alpha);

            unsigned char* bytes = nullptr;
            size_t count = 0;
            ASSERT_TRUE(KImageHandlerBmp().encode(&source, &bytes, &count, 94));
            // The caller owns the encoded array and frees it with delete[]. It is taken over at
            // once because a failing ASSERT below returns from the test.
            std::unique_ptr<unsigned char[]> owned(bytes);
            // Rounds the row up to a multiple of four. Width 3 without alpha gives 9 bytes, (9 +
            // 3) / 4 * 4 = 12, and so a file of 54 + 3 * 12 = 90 bytes.
            const size_t rowSize = (size_t(width) * (alpha ? 4 : 3) + 3) / 4 * 4;
            ASSERT_EQ(count, 54 + 3 * rowSize);

            KImage back;
            ASSERT_TRUE(KImageHandlerBmp().decode(bytes, count, &back));
            EXPECT_EQ(back.getWidth(), width);
            EXPECT_EQ(back.getHeight(), 3);
            EXPECT_EQ(back.hasAlpha(), alpha);
            EXPECT_EQ(pixelsOf(back), pixelsOf(source));
        }
    }
}

TEST(KImageHandlerBmp, EncodeWritesTheInfoHeaderAndPaddedRowsBottomUp) {
    KImage source;
    ASSERT_TRUE(source.allocatePixels(1, 2));
    // Alpha 9 is given but the alpha flag is not set, so the expected file has 24 bits a pixel and
    // no trace of the 9.
    source.getPixels()[0] = px(1, 2, 3, 9); // top
    source.getPixels()[1] = px(4, 5, 6, 9); // bottom
    unsigned char* bytes = nullptr;
    size_t count = 0;
    ASSERT_TRUE(KImageHandlerBmp().encode(&source, &bytes, &count, 94));
    std::unique_ptr<unsigned char[]> owned(bytes);
    // Numbers are stored low byte first. The file size 62 is 54 bytes of headers plus two rows of
    // three colour bytes and one pad byte, and 0x13, 0x0B is 0x0B13 = 2835.
    const BmpBytes expected = {'B',  'M',  62, 0, 0,    0,    0, 0, 0, 0, 54, 0, 0, 0, // file header
                               40,   0,    0,  0, 1,    0,    0, 0, 2, 0, 0,  0, 1, 0,
                               24,   0,                              // size, width, height, planes, bits
                               0,    0,    0,  0, 0,    0,    0, 0,  // compression, image size
                               0x13, 0x0B, 0,  0, 0x13, 0x0B, 0, 0,  // 2835 pixels per metre
                               0,    0,    0,  0, 0,    0,    0, 0,  // colours used, important
                               6,    5,    4,  0, 3,    2,    1, 0}; // bottom row first, B G R and a pad byte
    EXPECT_EQ(BmpBytes(bytes, bytes + count), expected);
}

TEST(KImageHandlerBmp, EncodeRefusesAnEmptyImage) {
    LogCapture log;
    KImage empty;
    // The outputs start as a non-null pointer and a non-zero count, so the checks prove that a
    // refusal clears both. A caller that frees the pointer after a failure must not be left with
    // an old address.
    unsigned char stale = 0;
    unsigned char* bytes = &stale;
    size_t count = 5;
    EXPECT_FALSE(KImageHandlerBmp().encode(&empty, &bytes, &count, 94));
    EXPECT_EQ(bytes, nullptr);
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(log.contains("BMP: no picture to encode"));
}
