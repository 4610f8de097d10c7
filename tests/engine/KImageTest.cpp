/*
 * Checks format detection, decoding, encoding and resizing on pictures small enough to work out by
 * hand. The decode tests start from an image that already holds a picture, so anything left over
 * from it would show; their TGA input is built in memory. The resize tests fill the source pixels
 * themselves and compare single results through pixelAt(), with meanOf() repeating the expected
 * averaging independently of the code under test.
 */
#include "engine/KImage.h"
#include "tests/support/TgaBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fills an image with pixels whose channels say where they came from, so that averages can be
// checked by hand: red = 10 * x, green = 10 * y, blue = x + y, alpha = 200 + x.
void makeCoordinateImage(KImage& image, int width, int height) {
    // A failed ASSERT leaves only this helper, not the calling test, and it needs a function
    // returning void.
    ASSERT_TRUE(image.allocatePixels(width, height));
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            image.getPixels()[y * width + x] = KImage::makePixel(10 * x, 10 * y, x + y, 200 + x);
}

uint32_t pixelAt(const KImage& image, int x, int y) {
    return image.getPixels()[y * image.getWidth() + x];
}

// Averages each byte of the pixel separately. The divisor is fixed, so callers must pass exactly
// four samples and repeat a pixel that counts twice. The largest sum, 4 * 255 = 1020, divides back
// to 255 and stays inside its byte.
uint32_t meanOf(std::vector<uint32_t> samples) {
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t sum = 0;
        for (uint32_t s : samples)
            sum += (s >> shift) & 0xFF;
        result |= (sum / 4) << shift;
    }
    return result;
}

} // namespace

// Case is ignored and only the end of the path counts: a dot in a folder name decides nothing, and
// ".png" with no name before it is still a PNG.
TEST(KImageDetectFormat, ExtensionTable) {
    const struct {
        const char* path;
        int format;
    } cases[] = {
        {"pictures/a.png", K_IMAGE_PNG},
        {"PICTURES/A.PNG", K_IMAGE_PNG},
        {"a.Png", K_IMAGE_PNG},
        {"a.jpg", K_IMAGE_JPG},
        {"a.JPG", K_IMAGE_JPG},
        {"a.jpeg", K_IMAGE_UNKNOWN},
        {"a.tga", K_IMAGE_TGA},
        {"a.bmp", K_IMAGE_BMP},
        {"a.gif", K_IMAGE_GIF},
        {"a.png.bak", K_IMAGE_UNKNOWN},
        {"archive.png/readme", K_IMAGE_UNKNOWN},
        {"dir.tga/picture.png", K_IMAGE_PNG},
        {"noextension", K_IMAGE_UNKNOWN},
        {"", K_IMAGE_UNKNOWN},
        {".png", K_IMAGE_PNG},
        {"a.", K_IMAGE_UNKNOWN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KImage::detectFormat(c.path), c.format) << c.path;
    EXPECT_EQ(KImage::detectFormat(nullptr), K_IMAGE_UNKNOWN);
}

TEST(KImageDetectFormat, LooksOnlyAtTheFirst259Characters) {
    const std::string fits = std::string(255, 'a') + ".png"; // 259 characters
    const std::string cut = std::string(256, 'a') + ".png";  // the "g" falls off
    EXPECT_EQ(KImage::detectFormat(fits.c_str()), K_IMAGE_PNG);
    // What remains of the 260 characters ends in ".pn", which matches no extension.
    EXPECT_EQ(KImage::detectFormat(cut.c_str()), K_IMAGE_UNKNOWN);
}

TEST(KImageDecode, UnknownFormatFailsAndEmptiesTheImage) {
    KImage image;
    makeCoordinateImage(image, 2, 2);
    const unsigned char byte = 0;
    EXPECT_FALSE(KImage::decode(K_IMAGE_UNKNOWN, &byte, 1, &image));
    EXPECT_FALSE(KImage::decode(7, &byte, 1, &image));
    EXPECT_EQ(image.getPixels(), nullptr);
    EXPECT_EQ(image.getWidth(), 0);
    EXPECT_EQ(image.getHeight(), 0);
}

TEST(KImageDecode, FailedDecodeLeavesNoPictureBehind) {
    KImage image;
    makeCoordinateImage(image, 3, 3);
    // Set beforehand so that the last check shows the failed decode clearing the flag.
    image.setHasAlpha(true);
    // Valid header, second row missing.
    const std::string tga = testsupport::TgaBuilder(2, 2, 24).data({1, 2, 3, 4, 5, 6}).bytes();
    // Four pixels of 3 bytes need 12 bytes, and only 6 are there.
    EXPECT_FALSE(
        KImage::decode(K_IMAGE_TGA, reinterpret_cast<const unsigned char*>(tga.data()), tga.size(), &image));
    EXPECT_EQ(image.getPixels(), nullptr);
    EXPECT_EQ(image.getWidth(), 0);
    EXPECT_EQ(image.getHeight(), 0);
    EXPECT_FALSE(image.hasAlpha());
}

TEST(KImageDecode, SuccessReplacesTheOldPicture) {
    KImage image;
    makeCoordinateImage(image, 3, 3);
    const std::string tga = testsupport::TgaBuilder(1, 1, 24).data({1, 2, 3}).bytes();
    ASSERT_TRUE(
        KImage::decode(K_IMAGE_TGA, reinterpret_cast<const unsigned char*>(tga.data()), tga.size(), &image));
    EXPECT_EQ(image.getWidth(), 1);
    EXPECT_EQ(image.getHeight(), 1);
    // TGA stores blue, green, red, so the bytes 1, 2, 3 come back as red 3, green 2, blue 1.
    EXPECT_EQ(pixelAt(image, 0, 0), KImage::makePixel(3, 2, 1));
}

TEST(KImageEncode, RefusesUnknownFormatsAndEmptyImages) {
    KImage empty;
    // Deliberate junk values: a refused call must reset both outputs, not just leave them alone.
    // The pointer is never dereferenced.
    unsigned char* bytes = reinterpret_cast<unsigned char*>(1);
    size_t count = 99;
    for (int format : {K_IMAGE_PNG, K_IMAGE_JPG, K_IMAGE_TGA}) {
        EXPECT_FALSE(KImage::encode(format, &empty, &bytes, &count)) << format;
        EXPECT_EQ(bytes, nullptr);
        EXPECT_EQ(count, 0u);
    }
    KImage image;
    makeCoordinateImage(image, 1, 1);
    EXPECT_FALSE(KImage::encode(K_IMAGE_UNKNOWN, &image, &bytes, &count));
}

TEST(KImageResize, SameSizeOrZeroChangesNothing) {
    KImage image;
    makeCoordinateImage(image, 3, 2);
    // Comparing the address shows that the buffer was not replaced; the copy shows that its
    // contents were not rewritten in place.
    const uint32_t* before = image.getPixels();
    const std::vector<uint32_t> copy(before, before + 6);
    for (auto size : {std::pair{3, 2}, std::pair{0, 2}, std::pair{3, 0}, std::pair{-1, 5}}) {
        image.resize(size.first, size.second);
        EXPECT_EQ(image.getPixels(), before);
        EXPECT_EQ(image.getWidth(), 3);
        EXPECT_EQ(image.getHeight(), 2);
        EXPECT_EQ(std::vector<uint32_t>(image.getPixels(), image.getPixels() + 6), copy);
    }
    KImage empty;
    empty.resize(4, 4);
    EXPECT_EQ(empty.getPixels(), nullptr);
    EXPECT_EQ(empty.getWidth(), 0);
}

TEST(KImageResize, TwoByTwoToOneGivesTheTopLeftPixel) {
    KImage image;
    ASSERT_TRUE(image.allocatePixels(2, 2));
    image.getPixels()[0] = KImage::makePixel(9, 8, 7, 6);
    image.getPixels()[1] = KImage::makePixel(255, 255, 255, 255);
    image.getPixels()[2] = KImage::makePixel(255, 0, 255, 0);
    image.getPixels()[3] = KImage::makePixel(0, 255, 0, 255);
    // The one target pixel maps to source (0, 0), and its block reaches up and left from there,
    // off the picture. The other three pixels hold extreme values, so any share of them would
    // show.
    image.resize(1, 1);
    ASSERT_EQ(image.getWidth(), 1);
    ASSERT_EQ(image.getHeight(), 1);
    EXPECT_EQ(pixelAt(image, 0, 0), KImage::makePixel(9, 8, 7, 6));
}

TEST(KImageResize, FourByFourToTwoAveragesTheInnerBlock) {
    KImage source;
    makeCoordinateImage(source, 4, 4);
    KImage image;
    makeCoordinateImage(image, 4, 4);
    image.resize(2, 2);
    ASSERT_EQ(image.getWidth(), 2);
    ASSERT_EQ(image.getHeight(), 2);
    // Target (1, 1) maps to source (2, 2), and its block covers columns and rows 1 to 2. Red is
    // (10 + 20 + 10 + 20) / 4 = 15, and alpha is 806 / 4 = 201.5, cut to 201.
    EXPECT_EQ(pixelAt(image, 1, 1), meanOf({pixelAt(source, 1, 1), pixelAt(source, 2, 1),
                                            pixelAt(source, 1, 2), pixelAt(source, 2, 2)}));
    // At the corner the block starts at column and row 0: three samples fall off the picture
    // and fall back to (0, 0), and the fourth is (0, 0) itself.
    EXPECT_EQ(pixelAt(image, 0, 0), pixelAt(source, 0, 0));
    // On the top edge both upper samples fall back to (xr, yr) = (2, 0).
    EXPECT_EQ(pixelAt(image, 1, 0), meanOf({pixelAt(source, 2, 0), pixelAt(source, 2, 0),
                                            pixelAt(source, 1, 0), pixelAt(source, 2, 0)}));
}

TEST(KImageResize, ChannelsAreTruncatedAndKeptApart) {
    // Sums that do not divide by four round down, and a full 255 sum never spills into the
    // next channel.
    KImage image;
    ASSERT_TRUE(image.allocatePixels(4, 4));
    for (int i = 0; i < 16; i++)
        image.getPixels()[i] = KImage::makePixel(255, 1, 2, 255);
    // The one differing pixel lies in the block of target (1, 1). Red sums to 254 + 3 * 255 = 1019
    // and gives 254, green 3 / 4 gives 0, blue 9 / 4 gives 2.
    image.getPixels()[1 * 4 + 1] = KImage::makePixel(254, 0, 3, 254);
    image.resize(2, 2);
    EXPECT_EQ(pixelAt(image, 1, 1), KImage::makePixel(254, 0, 2, 254));
    EXPECT_EQ(pixelAt(image, 0, 0), KImage::makePixel(255, 1, 2, 255));
}

TEST(KImageResize, EnlargingSamplesNearestBlocksInsideThePicture) {
    KImage image;
    ASSERT_TRUE(image.allocatePixels(1, 1));
    image.getPixels()[0] = KImage::makePixel(1, 2, 3, 4);
    image.resize(3, 5);
    ASSERT_EQ(image.getWidth(), 3);
    ASSERT_EQ(image.getHeight(), 5);
    for (int i = 0; i < 15; i++)
        EXPECT_EQ(image.getPixels()[i], KImage::makePixel(1, 2, 3, 4)) << i;
}
