/*
 * Checks KImage's JPEG decoding and encoding by comparing pixels, return values and log lines.
 * Pictures come from fillSmooth through encodeJpeg, or straight from libjpeg through
 * writeWithLibjpeg for grey and CMYK input, and go back in through decodeJpeg. The refusal tests
 * cut a good encoding short, patch its header or give the encoder too little room, then expect
 * false and a matching log line. A LogCapture has to exist before the call it watches.
 */
#include "engine/KImage.h"
#include "engine/KImageHandlerJpg.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

using testsupport::LogCapture;

namespace {

bool decodeJpeg(const std::string& bytes, KImage& image) {
    return KImage::decode(K_IMAGE_JPG, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                          &image);
}

// encode hands back a new[] array that the caller must release, so it is copied into the string
// first. A failed encode gives an empty string, which is why the tests check emptiness or size
// before using the result.
std::string encodeJpeg(const KImage& image) {
    unsigned char* bytes = nullptr;
    size_t count = 0;
    if (!KImage::encode(K_IMAGE_JPG, &image, &bytes, &count)) return {};
    std::string out(reinterpret_cast<const char*>(bytes), count);
    delete[] bytes;
    return out;
}

// A smooth picture, which JPEG keeps close to the original.
void fillSmooth(KImage& image, int width, int height, bool alpha) {
    ASSERT_TRUE(image.allocatePixels(width, height));
    image.setHasAlpha(alpha);
    // At 64 x 48 red climbs from 40 to 197 and green falls from 200 to 54, so neighbouring pixels
    // differ little and no colour channel wraps.
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            image.getPixels()[y * width + x] =
                KImage::makePixel(40 + x * 160 / width, 200 - y * 150 / height,
                                  100 + (x + y) * 50 / (width + height), alpha ? (x * 4) & 0xFF : 255);
}

// Writes a JPEG with libjpeg directly, for the colour spaces our encoder never writes. Each
// sample is `base + x` in every component.
std::string writeWithLibjpeg(int width, int height, J_COLOR_SPACE space, int components, int base) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr error{};
    // The error handler must be in place before jpeg_create_compress, which can already report
    // errors through it.
    cinfo.err = jpeg_std_error(&error);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 libjpeg allocates the output with malloc and enlarges it as
    // needed, hence free() and not delete[] below.
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    // The defaults depend on in_color_space, so that field has to be set first; quality follows
    // because the defaults would overwrite it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(size_t(width * components));
    for (int x = 0; x < width; x++)
        for (int c = 0; c < components; c++)
            row[size_t(x * components + c)] = JSAMPLE(base + x);
    JSAMPROW pointer = row.data();
    while (cinfo.next_scanline < cinfo.image_height)
        jpeg_write_scanlines(&cinfo, &pointer, 1);
    // The last bytes are flushed here, so out and size may be read only afterwards.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    free(out);
    return bytes;
}

unsigned jpgChannel(uint32_t pixel, int index) {
    return (pixel >> (8 * index)) & 0xFF;
}

} // namespace

TEST(KImageHandlerJpg, RoundTripsWithinJpegTolerance) {
    for (bool alpha : {false, true}) {
        SCOPED_TRACE(alpha ? "source with alpha" : "opaque source");
        KImage original;
        fillSmooth(original, 64, 48, alpha);
        const std::string jpeg = encodeJpeg(original);
        // Also catches a failed encode, and keeps size() - 2 below from wrapping on an empty
        // string.
        ASSERT_GT(jpeg.size(), 4u);
        EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
        EXPECT_EQ(jpeg.substr(jpeg.size() - 2), "\xFF\xD9");

        KImage decoded;
        ASSERT_TRUE(decodeJpeg(jpeg, decoded));
        ASSERT_EQ(decoded.getWidth(), 64);
        ASSERT_EQ(decoded.getHeight(), 48);
        EXPECT_FALSE(decoded.hasAlpha());
        int worst = 0;
        for (int i = 0; i < 64 * 48; i++) {
            const uint32_t a = original.getPixels()[i], b = decoded.getPixels()[i];
            for (int c = 0; c < 3; c++)
                worst = std::max(worst, std::abs(int(jpgChannel(a, c)) - int(jpgChannel(b, c))));
            ASSERT_EQ(jpgChannel(b, 3), 255u) << "alpha is dropped, every pixel opaque";
        }
        EXPECT_LE(worst, 6);
    }
}

TEST(KImageHandlerJpg, DecodesGreyAsEqualChannels) {
    KImage image;
    ASSERT_TRUE(decodeJpeg(writeWithLibjpeg(16, 8, JCS_GRAYSCALE, 1, 60), image));
    ASSERT_EQ(image.getWidth(), 16);
    EXPECT_FALSE(image.hasAlpha());
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 16; x++) {
            const uint32_t p = image.getPixels()[y * 16 + x];
            EXPECT_EQ(jpgChannel(p, 0), jpgChannel(p, 1));
            EXPECT_EQ(jpgChannel(p, 1), jpgChannel(p, 2));
            // Column x was written as 60 + x, so 60 to 75 across the row; the margin of 2 is for
            // the rounding of the lossy transform.
            EXPECT_NEAR(int(jpgChannel(p, 0)), 60 + x, 2);
            EXPECT_EQ(jpgChannel(p, 3), 255u);
        }
}

TEST(KImageHandlerJpg, RefusesFourComponentFiles) {
    LogCapture log;
    KImage image;
    EXPECT_FALSE(decodeJpeg(writeWithLibjpeg(8, 8, JCS_CMYK, 4, 10), image));
    EXPECT_EQ(image.getPixels(), nullptr);
    EXPECT_TRUE(log.contains("Jpeg: unsupported number of color components (4)"));
}

// The library would fill a cut file's missing rows with grey and call it a warning; the game
// must never be handed such a made-up picture.
TEST(KImageHandlerJpg, RefusesCutFilesGarbageAndLyingHeadersWithALogLine) {
    KImage original;
    fillSmooth(original, 64, 64, false);
    const std::string jpeg = encodeJpeg(original);
    ASSERT_FALSE(jpeg.empty());

    // Start-of-frame: marker, length (2), precision (1), height (2), width (2).
    std::string huge = jpeg;
    const size_t sof = huge.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    // 40000 is 0x9C40, so the bytes become 9C 40, high byte first as JPEG stores sizes. The rest
    // of the file stays good, so the size alone must cause the refusal.
    huge[sof + 5] = char(40000 >> 8), huge[sof + 6] = char(40000 & 0xFF);
    huge[sof + 7] = char(40000 >> 8), huge[sof + 8] = char(40000 & 0xFF);
    const size_t scanStart = jpeg.find("\xFF\xDA");
    ASSERT_NE(scanStart, std::string::npos);
    // Halfway between the scan marker and the end of the file, so the headers are whole and only
    // image data is missing.
    const size_t middleOfScan = (scanStart + jpeg.size()) / 2;

    // The 0x47 0x49 in the second case are the letters G and I. Dropping just the two bytes of the
    // end marker is refused too, although the image data before it is complete.
    const struct {
        const char* name;
        std::string bytes;
        std::string line; // empty: any "Jpeg: " line will do (the library's wording)
    } cases[] = {
        {"empty", "", ""},
        {"not a jpeg", "GIF89a and more", "Jpeg: library error: Not a JPEG file: starts with 0x47 0x49"},
        {"cut in the headers", jpeg.substr(0, 100), ""},
        {"cut in the image data", jpeg.substr(0, middleOfScan), "Jpeg: end of file met while decompressing"},
        {"end marker missing", jpeg.substr(0, jpeg.size() - 2), "Jpeg: end of file met while decompressing"},
        {"too large", huge, "Jpeg: cannot allocate an image of 40000 x 40000 pixels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        KImage image;
        EXPECT_FALSE(decodeJpeg(c.bytes, image));
        EXPECT_EQ(image.getPixels(), nullptr);
        const auto lines = log.linesStartingWith("Jpeg: ");
        ASSERT_FALSE(lines.empty());
        if (!c.line.empty()) {
            EXPECT_EQ(lines.back(), c.line);
        }
    }
}

// The library's standard error handling would print the error and end the whole game; the
// encoder must answer false instead.
TEST(KImageHandlerJpg, EncoderErrorsAnswerFalseInsteadOfEndingTheProcess) {
    KImage image;
    fillSmooth(image, 64, 64, false);
    const std::string whole = encodeJpeg(image);
    ASSERT_FALSE(whole.empty());

    // One byte more than needed, so written must be the real length and not just the capacity.
    std::vector<unsigned char> buffer(whole.size() + 1);
    size_t written = 0;
    ASSERT_TRUE(KImageHandlerJpg::encodeToBuffer(image, 94, buffer.data(), buffer.size(), &written));
    EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + long(written)), whole);

    for (size_t capacity : {whole.size() / 2, size_t(100), size_t(1)}) {
        SCOPED_TRACE(capacity);
        LogCapture log;
        EXPECT_FALSE(KImageHandlerJpg::encodeToBuffer(image, 94, buffer.data(), capacity, &written));
        // On the first pass written still holds the length from the successful call, so 0 shows
        // that a failure resets it.
        EXPECT_EQ(written, 0u);
        EXPECT_TRUE(log.contains("Jpeg: library error: Buffer passed to JPEG library is too small"));
    }
    {
        LogCapture log;
        EXPECT_FALSE(KImageHandlerJpg::encodeToBuffer(image, 94, nullptr, 1000, &written));
        EXPECT_TRUE(log.contains("Jpeg: library error: Buffer passed to JPEG library is too small"));
    }

    // Wider than JPEG can hold: the library refuses it.
    KImage wide;
    // 70000 is above 65535, the most that JPEG's 16-bit size fields can hold.
    wide.adoptPixels(70000, 1, new uint32_t[70000](), false);
    LogCapture log;
    // Both outputs start with values that a failed encode must overwrite with null and 0; the
    // made-up pointer is never read or freed here.
    unsigned char* bytes = reinterpret_cast<unsigned char*>(1);
    size_t count = 7;
    EXPECT_FALSE(KImage::encode(K_IMAGE_JPG, &wide, &bytes, &count));
    EXPECT_EQ(bytes, nullptr);
    EXPECT_EQ(count, 0u);
    const auto lines = log.linesStartingWith("Jpeg: library error: ");
    EXPECT_EQ(lines.size(), 1u);
}
