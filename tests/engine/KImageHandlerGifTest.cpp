/*
 * Builds small GIF files in memory, runs them through the GIF handler and compares the resulting
 * picture, pixel by pixel, with one computed from the same indexes and palette. Three table-driven
 * suites cover files that decode, image data that breaks off or goes wrong but still yields a
 * picture, and files that are refused; separate tests cover interlacing, handler reuse, truncation
 * and encoding. Each table row carries its input and expected outcome, and one test body per suite
 * does the checking. Log messages are part of the expected behaviour, so a capture must be open
 * before the decode starts.
 */
#include "engine/KImage.h"
#include "engine/KImageHandlerGif.h"
#include "tests/support/GifWriter.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

using testsupport::Bytes;
using testsupport::GifFrame;
using testsupport::GifWriter;
using testsupport::LogCapture;
using testsupport::Rgb;

namespace {

const std::vector<Rgb> kFour = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
// Shares no colour with kFour, so an index looked up in the wrong table always gives a wrong
// pixel.
const std::vector<Rgb> kOther = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {100, 110, 120}};

// A local colour table must be followed by at least 13 more bytes than it holds; the tiny images
// below get a comment after them so that their tables pass that check.
const std::string kTail = "comment after the image";

// Packing goes through KImage, so the expectations follow its channel order instead of repeating
// it here.
uint32_t pixel(Rgb c) {
    return KImage::makePixel(c.r, c.g, c.b);
}

// Copies the pixels row by row, or returns an empty vector when the image holds none. The cast
// makes the multiplication run in size_t, not int.
std::vector<uint32_t> gifPixelsOf(const KImage& image) {
    if (!image.getPixels()) return {};
    return {image.getPixels(), image.getPixels() + size_t(image.getWidth()) * image.getHeight()};
}

// The picture a frame of indexes should give through a palette.
std::vector<uint32_t> expected(const std::vector<uint8_t>& indices, const std::vector<Rgb>& palette) {
    // The palette lookup is unchecked: each index must be below the palette's size.
    std::vector<uint32_t> out;
    for (uint8_t i : indices)
        out.push_back(pixel(palette[i]));
    return out;
}

// Deterministic: equal arguments give equal indexes, so a test can call it once to build the file
// and again to compute the expected picture. Colors must lie between 1 and 256, because zero would
// divide by zero and larger values would not fit a byte.
std::vector<uint8_t> pattern(int width, int height, int colors, int seed = 0) {
    std::vector<uint8_t> out;
    uint32_t state = 12345u + uint32_t(seed);
    for (int i = 0; i < width * height; ++i) {
        // Runs of equal indexes mixed with noise, so that long and short strings both occur.
        state = state * 1103515245u + 12345u;
        // About one index in three is noise; the others follow i / 5, which keeps its value for
        // five pixels. With colors = 4, pixels 20 to 24 have i / 5 = 4 and wrap round to index 0.
        out.push_back(uint8_t(((state >> 16) % 3 == 0 ? (state >> 8) : i / 5) % colors));
    }
    return out;
}

// Gives each index its own colour for up to 256 entries, because red is the index itself. Entry
// 200 is (200, 55, 120), the blue being 1400 modulo 256. A single wrong index in a large picture
// therefore shows up.
std::vector<Rgb> ramp(int colors) {
    std::vector<Rgb> out;
    for (int i = 0; i < colors; ++i)
        out.push_back({uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)});
    return out;
}

// The lines with `prefix` logged since `log` began, leaving out the first `skip`: lines that
// earlier tests left waiting in the log's buffer are written first when a capture opens.
std::vector<std::string> gifLinesSince(const LogCapture& log, size_t skip, const std::string& prefix) {
    // The caller gets skip from log.lines().size() right after opening the capture, before the
    // code under test runs. The rfind call with position 0 is a starts-with test; a prefix further
    // along the line doesn't count.
    std::vector<std::string> all = log.lines();
    std::vector<std::string> out;
    for (size_t i = skip; i < all.size(); ++i)
        if (all[i].rfind(prefix, 0) == 0) out.push_back(all[i]);
    return out;
}

// Uses a new handler for each call, so no decoder state passes from one decode to the next. Tests
// of reuse must hold on to a handler themselves.
bool decode(const Bytes& bytes, KImage& image) {
    return KImageHandlerGif().decode(bytes.data(), bytes.size(), &image);
}

// The indexes refer to kFour, so they must be 0 to 3, and there should be width * height of them.
Bytes plainGif(int width, int height, const std::vector<uint8_t>& indices) {
    return GifWriter(width, height)
        .globalTable(kFour)
        .frame({.width = width, .height = height, .indices = indices})
        .trailer()
        .bytes();
}

// An image's LZW data made of hand-picked codes (minimum code size 2: clear 4, end 5).
Bytes codeStream(const std::vector<std::pair<int, int>>& codes) {
    // The minimum code size byte stands in front of the sub-blocks. Each pair is a code and its
    // width in bits, and the caller has to widen the codes where the decoder would: {9, 4} is code
    // 9 written in four bits.
    Bytes data{2};
    const Bytes blocks = testsupport::gifSubBlocks(testsupport::packGifCodes(codes));
    data.insert(data.end(), blocks.begin(), blocks.end());
    return data;
}

} // namespace

// One file that must decode. File and pixels are functions, so the large pictures are built when
// the test runs, not when it is registered. The name becomes part of the test's name, so it must
// be unique in the suite and hold only letters, digits and underscores.
struct GifCase {
    const char* name;
    std::function<Bytes()> file;
    int width, height;
    // Covers the whole canvas in row order, including the pixels outside the frame.
    std::function<std::vector<uint32_t>()> pixels;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of GifCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const GifCase& c, std::ostream* os) {
    *os << c.name;
}

class GifDecodes : public ::testing::TestWithParam<GifCase> {};

TEST_P(GifDecodes, ToTheExpectedOpaquePixels) {
    const GifCase& c = GetParam();
    KImage image;
    // Stops the test on failure, since the size and pixel checks mean nothing without a picture.
    ASSERT_TRUE(decode(c.file(), image));
    EXPECT_EQ(image.getWidth(), c.width);
    EXPECT_EQ(image.getHeight(), c.height);
    EXPECT_FALSE(image.hasAlpha());
    EXPECT_EQ(gifPixelsOf(image), c.pixels());
}

INSTANTIATE_TEST_SUITE_P(
    KImageHandlerGif, GifDecodes,
    ::testing::Values(
        GifCase{"Plain",
                [] {
                    return plainGif(4, 3, {0, 1, 2, 3, 3, 2, 1, 0, 0, 0, 3, 3});
                },
                4, 3,
                [] {
                    return expected({0, 1, 2, 3, 3, 2, 1, 0, 0, 0, 3, 3}, kFour);
                }},
        GifCase{"SinglePixel", [] { return plainGif(1, 1, {2}); }, 1, 1, [] { return expected({2}, kFour); }},
        GifCase{"LocalTableOverridesGlobal",
                [] {
                    // The same indexes exist in both tables, so only the colours tell which table
                    // was used.
                    return GifWriter(3, 1)
                        .globalTable(kFour)
                        .frame({.width = 3, .height = 1, .localTable = kOther, .indices = {3, 0, 2}})
                        .comment(kTail)
                        .trailer()
                        .bytes();
                },
                3, 1,
                [] {
                    return expected({3, 0, 2}, kOther);
                }},
        GifCase{"NoTableShowsGreyRamp",
                [] {
                    // With neither a global nor a local table, index n is shown as the grey (n, n,
                    // n).
                    return GifWriter(3, 1)
                        .frame({.width = 3, .height = 1, .indices = {7, 0, 200}})
                        .trailer()
                        .bytes();
                },
                3, 1,
                [] {
                    return std::vector<uint32_t>{KImage::makePixel(7, 7, 7), KImage::makePixel(0, 0, 0),
                                                 KImage::makePixel(200, 200, 200)};
                }},
        GifCase{"TransparentIndexStaysOpaque",
                [] {
                    // Index 1 is declared transparent and fills three of the four pixels, yet they
                    // must come out in its palette colour with no alpha. The comment between the
                    // control block and the frame must be skipped as well.
                    return GifWriter(2, 2)
                        .globalTable(kFour)
                        .graphicControl(1)
                        .comment("made by the tests")
                        .frame({.width = 2, .height = 2, .indices = {1, 1, 0, 1}})
                        .trailer()
                        .bytes();
                },
                2, 2,
                [] {
                    return expected({1, 1, 0, 1}, kFour);
                }},
        // 256 colours of noise fill the 4096-entry table several times: codes grow to 12 bits and
        // the encoder restarts the table with clear codes.
        GifCase{"FullTableWithClearCodes",
                [] {
                    return GifWriter(96, 96)
                        .globalTable(ramp(256))
                        .frame({.width = 96, .height = 96, .indices = pattern(96, 96, 256)})
                        .trailer()
                        .bytes();
                },
                96, 96, [] { return expected(pattern(96, 96, 256), ramp(256)); }},
        // Without a clear code the full table stays as it is and 12-bit codes go on.
        GifCase{"FullTableWithoutClearCodes",
                [] {
                    // The final false keeps the encoder from writing clear codes. The size byte 8
                    // put in front has to match the minimum code size given to the encoder, as the
                    // decoder takes its first code width from it.
                    const auto indices = pattern(96, 96, 256, 7);
                    Bytes data{8};
                    const Bytes blocks =
                        testsupport::gifSubBlocks(testsupport::gifLzwEncode(indices, 8, false));
                    data.insert(data.end(), blocks.begin(), blocks.end());
                    return GifWriter(96, 96)
                        .globalTable(ramp(256))
                        .frameWithData({.width = 96, .height = 96}, data)
                        .trailer()
                        .bytes();
                },
                96, 96, [] { return expected(pattern(96, 96, 256, 7), ramp(256)); }},
        GifCase{"CodesSplitAcrossOneByteSubBlocks",
                [] {
                    const auto indices = pattern(9, 7, 4);
                    Bytes data{2};
                    // A block limit of one puts a length byte before every data byte. Codes start
                    // at three bits, so some begin in one block and end in the next, and the
                    // decoder must carry the leftover bits across.
                    const Bytes blocks = testsupport::gifSubBlocks(testsupport::gifLzwEncode(indices, 2), 1);
                    data.insert(data.end(), blocks.begin(), blocks.end());
                    return GifWriter(9, 7)
                        .globalTable(kFour)
                        .frameWithData({.width = 9, .height = 7}, data)
                        .trailer()
                        .bytes();
                },
                9, 7, [] { return expected(pattern(9, 7, 4), kFour); }},
        GifCase{"WideMinimumCodeSizeForFewColours",
                [] {
                    // Minimum code size 8 puts clear at 256 and end at 257, and codes start at
                    // nine bits, although the palette has just four entries. The decoder has to
                    // take its widths from the size byte and not from the table.
                    return GifWriter(5, 2)
                        .globalTable(kFour)
                        .frame({.width = 5,
                                .height = 2,
                                .indices = {0, 1, 1, 1, 0, 3, 3, 3, 3, 2},
                                .minCodeSize = 8})
                        .trailer()
                        .bytes();
                },
                5, 2,
                [] {
                    return expected({0, 1, 1, 1, 0, 3, 3, 3, 3, 2}, kFour);
                }},
        // A terminator met while codes are still needed counts as a 256-byte block, so data that
        // follows it is still read.
        GifCase{"ZeroLengthBlockReadAsFullBlock",
                [] {
                    const Bytes lzw = testsupport::gifLzwEncode({0, 1, 2, 3, 0, 1, 2, 3}, 2);
                    // Size byte 2, a one-byte block with the first code byte, then a zero length.
                    // The remaining code bytes follow with no length byte of their own. The first
                    // byte holds the clear code, one index and two spare bits, so the frame is far
                    // from full when the zero is met.
                    Bytes data{2, 1, lzw[0], 0};
                    data.insert(data.end(), lzw.begin() + 1, lzw.end());
                    return GifWriter(8, 1)
                        .globalTable(kFour)
                        .frameWithData({.width = 8, .height = 1}, data)
                        .bytes();
                },
                8, 1,
                [] {
                    return expected({0, 1, 2, 3, 0, 1, 2, 3}, kFour);
                }},
        // Image inside the screen: the rest shows the background index's colour.
        GifCase{"FrameInsideScreenOverBackground",
                [] {
                    // The frame's left 1 and top 1 on a canvas four wide put its two pixels at
                    // positions 1 * 4 + 1 = 5 and 6; the other ten show background index 2.
                    return GifWriter(4, 3)
                        .globalTable(kFour, 2)
                        .frame({.left = 1, .top = 1, .width = 2, .height = 1, .indices = {0, 1}})
                        .trailer()
                        .bytes();
                },
                4, 3,
                [] {
                    return expected({2, 2, 2, 2, 2, 0, 1, 2, 2, 2, 2, 2}, kFour);
                }},
        // Image reaching past the logical screen: the canvas grows to hold it.
        GifCase{"FrameOutsideScreenEnlargesCanvas",
                [] {
                    // The canvas becomes max(3, 2 + 2) = 4 wide and max(2, 1 + 2) = 3 high. The
                    // added column and row are filled with background index 3 where the frame
                    // doesn't cover them.
                    return GifWriter(3, 2)
                        .globalTable(kFour, 3)
                        .frame({.left = 2, .top = 1, .width = 2, .height = 2, .indices = {0, 1, 2, 0}})
                        .trailer()
                        .bytes();
                },
                4, 3,
                [] {
                    return expected({3, 3, 3, 3, 3, 3, 0, 1, 3, 3, 2, 0}, kFour);
                }},
        // The background index is looked up in the palette the local table leaves in force.
        GifCase{"BackgroundFromLocalTable",
                [] {
                    // Background index 1 would be green in kFour; the two uncovered pixels must
                    // show kOther's entry 1 instead.
                    return GifWriter(3, 1)
                        .globalTable(kFour, 1)
                        .frame({.width = 1, .height = 1, .localTable = kOther, .indices = {0}})
                        .comment(kTail)
                        .trailer()
                        .bytes();
                },
                3, 1,
                [] {
                    return expected({0, 1, 1}, kOther);
                }},
        // Decoding stops once the frame is full, even without an end code.
        GifCase{"FullFrameEndsWithoutEndCode",
                [] {
                    // Clear, 3 and 1 already fill the two pixels. The clear code and index 0 after
                    // them must have no effect, and no end code or trailer is present.
                    return GifWriter(2, 1)
                        .globalTable(kFour)
                        .frameWithData({.width = 2, .height = 1},
                                       codeStream({{4, 3}, {3, 3}, {1, 3}, {4, 3}, {0, 3}}))
                        .bytes();
                },
                2, 1,
                [] {
                    return expected({3, 1}, kFour);
                }}),
    [](const auto& info) { return std::string(info.param.name); });

// Interlaced rows are stored in four passes: from row 0 in steps of 8, from 4 in steps of 8, from
// 2 in steps of 4, from 1 in steps of 2. Height 5 gives the order 0, 4, 2, 1, 3. The small heights
// leave passes empty: height 1 uses only the first, height 2 the first and the last.
TEST(KImageHandlerGif, InterlacedDecodesLikeItsPlainTwin) {
    for (int height : {1, 2, 3, 4, 5, 8, 9, 16, 17, 30}) {
        SCOPED_TRACE(height);
        // With a width of 5, the runs in the pattern change value at each row, so a row put in the
        // wrong place is noticed. The height as seed gives each round its own noise.
        const auto indices = pattern(5, height, 4, height);
        GifFrame frame{.width = 5, .height = height, .indices = indices};
        KImage plain, interlaced;
        ASSERT_TRUE(decode(GifWriter(5, height).globalTable(kFour).frame(frame).trailer().bytes(), plain));
        frame.interlaced = true;
        ASSERT_TRUE(
            decode(GifWriter(5, height).globalTable(kFour).frame(frame).trailer().bytes(), interlaced));
        EXPECT_EQ(gifPixelsOf(plain), expected(indices, kFour));
        EXPECT_EQ(gifPixelsOf(interlaced), gifPixelsOf(plain));
    }
}

TEST(KImageHandlerGif, OneHandlerDecodesFilesOneAfterAnother) {
    // The decoder's tables live in the handler: a second file must not see the first one's.
    KImageHandlerGif handler;
    // The first file needs a much larger code table and palette than the second, so leftovers
    // would have the best chance to show in the second picture.
    const auto big = pattern(64, 64, 256, 3);
    const Bytes first = GifWriter(64, 64)
                            .globalTable(ramp(256))
                            .frame({.width = 64, .height = 64, .indices = big})
                            .trailer()
                            .bytes();
    const Bytes second = plainGif(3, 2, {3, 3, 3, 0, 1, 2});
    KImage a, b;
    ASSERT_TRUE(handler.decode(first.data(), first.size(), &a));
    ASSERT_TRUE(handler.decode(second.data(), second.size(), &b));
    // Checked only after both decodes, so it also proves that the second decode left the first
    // picture alone.
    EXPECT_EQ(gifPixelsOf(a), expected(big, ramp(256)));
    EXPECT_EQ(gifPixelsOf(b), expected({3, 3, 3, 0, 1, 2}, kFour));
}

// One broken LZW stream for a 6 x 1 image. The pixels list covers all six positions; index 3 marks
// those that no code reached.
struct GifLzwFault {
    const char* name;
    Bytes data; // code size byte and sub-blocks of a 6 x 1 image
    const char* message;
    std::vector<uint8_t> pixels; // index 3 is the background
};

void PrintTo(const GifLzwFault& c, std::ostream* os) {
    *os << c.name;
}

class GifLzwFaults : public ::testing::TestWithParam<GifLzwFault> {};

// LZW faults end the decode early but the picture is still handed on, background where no index
// arrived.
TEST_P(GifLzwFaults, KeepWhatWasDecodedAndLog) {
    const GifLzwFault& c = GetParam();
    LogCapture log;
    KImage image;
    // The comment goes before the frame to put enough bytes behind the global table: a ten-byte
    // descriptor with no image data would fall short of the 13 required there, and the file would
    // be refused before any LZW code was read.
    ASSERT_TRUE(decode(GifWriter(6, 1)
                           .globalTable(kFour, 3)
                           .comment(kTail)
                           .frameWithData({.width = 6, .height = 1}, c.data)
                           .bytes(),
                       image));
    EXPECT_EQ(gifPixelsOf(image), expected(c.pixels, kFour));
    EXPECT_TRUE(log.contains(c.message)) << c.message;
}

// In the widening case, "0 1" becomes entry 6 and code 6 then writes 0 1 again while adding entry
// 7, so four pixels are drawn before 9 fails. Code 8 would have been legal there: a code equal to
// the next free one repeats the previous string plus its first index. Right after a clear code
// there is no previous string, which is why 6 fails in the third case. The out-of-range code sizes
// draw nothing.
INSTANTIATE_TEST_SUITE_P(
    KImageHandlerGif, GifLzwFaults,
    ::testing::Values(
        // Clear 4, end 5, first free 6. After "0" no entry exists yet, so 7 is out of range.
        GifLzwFault{"CodePastNextFree",
                    codeStream({{4, 3}, {0, 3}, {7, 3}}),
                    "GIF: invalid LZW code",
                    {0, 3, 3, 3, 3, 3}},
        // "0 1 6" adds entries 6 and 7 and widens codes to 4 bits; 9 is past the next free code 8.
        GifLzwFault{"CodePastNextFreeAfterWidening",
                    codeStream({{4, 3}, {0, 3}, {1, 3}, {6, 3}, {9, 4}}),
                    "GIF: invalid LZW code",
                    {0, 1, 0, 1, 3, 3}},
        // Right after a clear code only single indexes are allowed.
        GifLzwFault{"TableCodeRightAfterClear",
                    codeStream({{4, 3}, {6, 3}}),
                    "GIF: invalid LZW code",
                    {3, 3, 3, 3, 3, 3}},
        // One byte: the clear code, index 1, then two bits of a code that never completes.
        GifLzwFault{
            "DataEndsInsideCodes", Bytes{2, 1, 0x0C}, "GIF: image data ends early", {1, 3, 3, 3, 3, 3}},
        GifLzwFault{"NoDataAtAll", Bytes{}, "GIF: image data ends early", {3, 3, 3, 3, 3, 3}},
        GifLzwFault{"MinimumCodeSizeZero",
                    Bytes{0, 1, 0, 0},
                    "GIF: invalid LZW minimum code size 0",
                    {3, 3, 3, 3, 3, 3}},
        GifLzwFault{"MinimumCodeSizeNine",
                    Bytes{9, 1, 0, 0},
                    "GIF: invalid LZW minimum code size 9",
                    {3, 3, 3, 3, 3, 3}},
        GifLzwFault{"MinimumCodeSizeTwelve",
                    Bytes{12, 1, 0, 0},
                    "GIF: invalid LZW minimum code size 12",
                    {3, 3, 3, 3, 3, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KImageHandlerGif, TruncatedImageDataKeepsTheDecodedStart) {
    const auto indices = pattern(16, 16, 4, 1);
    // The 13 header bytes, the 12-byte table and the ten-byte descriptor come first, so the cut
    // has to fall well past offset 35 for any pixels to survive.
    const Bytes whole = plainGif(16, 16, indices);
    // Cut inside the LZW data: everything decoded so far stays, the rest is background (index 0).
    const Bytes cut(whole.begin(), whole.begin() + long(whole.size() / 2 + 10));
    LogCapture log;
    KImage image;
    ASSERT_TRUE(decode(cut, image));
    const auto got = gifPixelsOf(image);
    const auto want = expected(indices, kFour);
    // Has to stop the test on a mismatch, because the loops below index both vectors with one
    // counter.
    ASSERT_EQ(got.size(), want.size());
    // Length of the matching start. It can run past the last decoded pixel where the wanted index
    // is 0, since the background looks the same.
    size_t same = 0;
    while (same < got.size() && got[same] == want[same])
        ++same;
    // More than one full row of 16 must survive, and the next check makes sure that the cut really
    // cost some pixels.
    EXPECT_GT(same, 16u);
    EXPECT_LT(same, got.size());
    // Past the first difference a pixel may be background or, by coincidence, right; a third
    // colour would mean that wrong codes were drawn.
    for (size_t i = same; i < got.size(); ++i)
        if (got[i] != pixel(kFour[0]) && got[i] != want[i])
            FAIL() << "pixel " << i << " neither decoded nor background";
    EXPECT_TRUE(log.contains("GIF: image data ends early"));
}

// One file that must be refused. The message is compared with the whole log line, not searched for
// within it.
struct GifFailure {
    const char* name;
    std::function<Bytes()> file;
    const char* message; // nullptr: no message
};

void PrintTo(const GifFailure& c, std::ostream* os) {
    *os << c.name;
}

class GifRefuses : public ::testing::TestWithParam<GifFailure> {};

TEST_P(GifRefuses, WithoutLeavingPixels) {
    const GifFailure& c = GetParam();
    LogCapture log;
    // Taken before the decode, so lines left over from earlier tests aren't counted as this
    // file's.
    const size_t earlier = log.lines().size();
    KImage image;
    ASSERT_TRUE(image.allocatePixels(2, 2)); // what a failed decode must not leave behind
    const Bytes bytes = c.file();
    EXPECT_FALSE(decode(bytes, image));
    EXPECT_EQ(image.getPixels(), nullptr);
    EXPECT_EQ(image.getWidth(), 0);
    EXPECT_EQ(image.getHeight(), 0);
    // Hides the helper function of the same name inside this test. The comparison wants exactly
    // one line starting with "GIF: ", or none for a null message, so an extra message fails the
    // test too.
    const std::vector<std::string> expected =
        c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{};
    EXPECT_EQ(gifLinesSince(log, earlier, "GIF: "), expected);
}

// The first case has 12 bytes, one less than the signature and screen descriptor take up. It and
// the file with a wrong signature are refused silently; the later cases each log one line.
INSTANTIATE_TEST_SUITE_P(
    KImageHandlerGif, GifRefuses,
    ::testing::Values(
        GifFailure{"ShorterThanHeader", [] { return Bytes{'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0}; },
                   nullptr},
        GifFailure{"NotGif",
                   [] {
                       Bytes b = plainGif(1, 1, {0});
                       b[0] = 'J';
                       return b;
                   },
                   nullptr},
        GifFailure{"GlobalTablePastTheEnd",
                   [] {
                       // Long enough on its own, but one byte short of the table and 13 bytes after it.
                       Bytes b = GifWriter(1, 1)
                                     .globalTable(ramp(256))
                                     .comment(kTail)
                                     .frame({.width = 1, .height = 1, .indices = {0}})
                                     .bytes();
                       // Keeps 793 bytes, where 794 would be enough. The comment block makes the
                       // file longer than that beforehand, so the resize cuts and never pads with
                       // zeros.
                       b.resize(13 + 3 * 256 + 13 - 1);
                       return b;
                   },
                   "GIF: file is too short"},
        GifFailure{"TrailerBeforeAnyImage",
                   [] { return GifWriter(2, 2).globalTable(kFour).comment(kTail).trailer().bytes(); },
                   "GIF: file holds no image"},
        GifFailure{
            "EndsAfterExtensions",
            [] { return GifWriter(2, 2).globalTable(kFour).graphicControl(-1).comment("only text").bytes(); },
            "GIF: file ends before the first image"},
        GifFailure{"EndsInsideExtension",
                   [] {
                       Bytes b = GifWriter(2, 2).globalTable(kFour).comment(std::string(40, 'c')).bytes();
                       // Drops the terminator and 19 letters, leaving 21 of the 40 that the length
                       // byte promises. Enough bytes still follow the global table, so the failure
                       // comes from the extension and not from the table check.
                       b.resize(b.size() - 20);
                       return b;
                   },
                   "GIF: file ends before the first image"},
        GifFailure{"UnknownBlock",
                   [] {
                       // The stray byte sits right after the 13 header bytes and the table of 4 *
                       // 3 = 12 bytes, hence offset 25 in the message.
                       return GifWriter(1, 1)
                           .globalTable(kFour)
                           .raw({0x00})
                           .frame({.width = 1, .height = 1, .indices = {0}})
                           .bytes();
                   },
                   "GIF: unknown block 0x00 at offset 25"},
        GifFailure{"DescriptorCut",
                   [] {
                       Bytes b = GifWriter(1, 1).frame({.width = 1, .height = 1, .indices = {0}}).bytes();
                       // Leaves nine of the ten descriptor bytes, counting the separator that
                       // starts it.
                       b.resize(13 + 9);
                       return b;
                   },
                   "GIF: file is too short"},
        GifFailure{"LocalTablePastTheEnd",
                   [] {
                       // No image data is passed, so the byte dropped below comes off the end of
                       // the 192-byte local table.
                       Bytes b = GifWriter(1, 1)
                                     .frameWithData({.width = 1, .height = 1, .localTable = ramp(64)}, {})
                                     .bytes();
                       b.resize(b.size() - 1);
                       return b;
                   },
                   "GIF: file is too short"},
        GifFailure{"CanvasTooLarge",
                   [] {
                       // Both sides fit the format's 16-bit fields, but 3.6 billion pixels are
                       // more than a signed 32-bit count can hold. The size comes from the logical
                       // screen; the frame itself is a single pixel.
                       return GifWriter(60000, 60000)
                           .globalTable(kFour)
                           .frame({.width = 1, .height = 1, .indices = {0}})
                           .trailer()
                           .bytes();
                   },
                   "GIF: cannot allocate a picture of 60000 x 60000 pixels"},
        GifFailure{"NothingToDraw",
                   [] {
                       // The stream is a valid empty one, clear then end, so the zero canvas size
                       // is the reason for the refusal.
                       return GifWriter(0, 0)
                           .globalTable(kFour)
                           .frameWithData({}, codeStream({{4, 3}, {5, 3}}))
                           .bytes();
                   },
                   "GIF: cannot allocate a picture of 0 x 0 pixels"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KImageHandlerGif, EncodingIsRefused) {
    LogCapture log;
    KImage image;
    ASSERT_TRUE(image.allocatePixels(1, 1));
    image.getPixels()[0] = 0xFF00FF00;
    // Both outputs start with values other than null and zero, so the checks can tell that encode
    // reset them. The pointer refers to a local variable, so the handler must replace it and not
    // free it.
    unsigned char stale = 0;
    unsigned char* bytes = &stale;
    size_t count = 7;
    EXPECT_FALSE(KImageHandlerGif().encode(&image, &bytes, &count, 94));
    EXPECT_EQ(bytes, nullptr);
    EXPECT_EQ(count, 0u);
    EXPECT_TRUE(log.contains("GIF: encoding isn't supported"));
}
