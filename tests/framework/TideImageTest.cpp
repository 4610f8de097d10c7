/*
 * Checks how a TideImage finds, decodes, uploads and divides up a picture. Small files are written
 * to a temporary folder and loaded through a recording back end, whose draw log shows when pixels
 * reach the graphic. Further tests look for the separate alpha file, follow the life of the pixel
 * buffer, and work out cell rectangles and animation frames from the row, column and delay
 * settings. GetPicture is the step that uploads pending pixels, so several tests call it just for
 * that.
 */
#include "framework/TideImage.h"

#include "engine/KImage.h"
#include "engine/KResource.h"
#include "tests/support/RecordingBackEnd.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::DrawLog;
using testsupport::RecordingBackEnd;
using testsupport::RecordingGraphic;
using testsupport::TempDir;
using testsupport::wide;
using Tide::ImageAnimInfo;
using Tide::Rect;
using Tide::TideImage;

namespace {

// Writes a picture file whose every pixel is `pixel` (red in the low byte).
void writePicture(const TempDir& dir, const std::string& name, int format, int w, int h, uint32_t pixel) {
    // A failed assertion here leaves only this helper. The calling test goes on, and then fails
    // when it loads the file.
    KImage image;
    ASSERT_TRUE(image.allocatePixels(w, h));
    for (int i = 0; i < w * h; ++i)
        image.getPixels()[i] = pixel;
    image.setHasAlpha(true);
    unsigned char* bytes = nullptr;
    size_t count = 0;
    ASSERT_TRUE(KImage::encode(format, &image, &bytes, &count));
    // The length is passed along because encoded pictures may contain zero bytes, which would end
    // a plain C string early.
    dir.write(name, std::string(reinterpret_cast<char*>(bytes), count));
    // The encoder hands over an array that the caller has to free.
    delete[] bytes;
}

class TideImageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { KResource::createFileSystemArchive(); }
    // The cast relies on the fixture's back end, which makes recording graphics. Calling this also
    // uploads pixels that are still pending.
    static RecordingGraphic* picture(TideImage& image) {
        return static_cast<RecordingGraphic*>(image.GetPicture());
    }

    RecordingBackEnd backEnd;
    TempDir dir;
};

TEST_F(TideImageTest, APathWithoutExtensionFindsThePngBeforeTheJpeg) {
    // The two files differ in size, so width and height tell which one was read.
    writePicture(dir, "pic.jpg", K_IMAGE_JPG, 4, 2, 0xFF0000FFu);
    writePicture(dir, "pic.png", K_IMAGE_PNG, 3, 5, 0xFF00FF00u);
    TideImage image;
    ASSERT_TRUE(image.LoadImage(wide(dir.file("pic")), false));
    EXPECT_EQ(image.GetFilePath(), wide(dir.file("pic.png")));
    EXPECT_EQ(image.GetWidth(), 3);
    EXPECT_EQ(image.GetHeight(), 5);
}

TEST_F(TideImageTest, APathNamingAFileIsReadUnchanged) {
    writePicture(dir, "pic.jpg", K_IMAGE_JPG, 4, 2, 0xFF0000FFu);
    // A decoy: it would be picked if a suffix were added to a path that already names a file.
    writePicture(dir, "pic.jpg.png", K_IMAGE_PNG, 3, 5, 0xFF00FF00u);
    TideImage image;
    ASSERT_TRUE(image.LoadImage(dir.file("pic.jpg"), false));
    EXPECT_EQ(image.GetFilePath(), wide(dir.file("pic.jpg")));
    EXPECT_EQ(image.GetWidth(), 4);
}

TEST_F(TideImageTest, NothingToReadOrDecodeFails) {
    dir.write("broken.png", "not a picture");
    TideImage missing;
    EXPECT_FALSE(missing.LoadImage(wide(dir.file("nothing")), true));
    TideImage broken;
    // The file exists here but cannot be decoded, which must fail just like a missing file and
    // leave no pixels.
    EXPECT_FALSE(broken.LoadImage(wide(dir.file("broken")), true));
    EXPECT_EQ(broken.GetBits(), nullptr);
}

TEST_F(TideImageTest, DecodesAtLoadAndUploadsAtFirstUse) {
    writePicture(dir, "pic.png", K_IMAGE_PNG, 2, 2, 0xFF112233u);
    TideImage image;
    DrawLog::clear();
    ASSERT_TRUE(image.LoadImage(wide(dir.file("pic")), false));
    const std::string path = dir.file("pic.png");
    // Loading reaches the graphic with 1 as the last argument. The first GetPicture repeats the
    // call with 2, and the second adds nothing.
    EXPECT_EQ(
        DrawLog::only({"loadPictureFromPtr", "setTextureQuality"}),
        (std::vector<std::string>{"G1.loadPictureFromPtr(" + path + ",1,1,1,1)", "G1.setTextureQuality(1)"}));
    DrawLog::clear();
    image.GetPicture();
    image.GetPicture();
    EXPECT_EQ(DrawLog::only("loadPictureFromPtr"),
              (std::vector<std::string>{"G1.loadPictureFromPtr(" + path + ",1,1,1,2)"}));
}

TEST_F(TideImageTest, LowQualityImagesAreMadeWithoutHighQuality) {
    writePicture(dir, "pic.png", K_IMAGE_PNG, 2, 2, 0xFF112233u);
    // The setting is static but is taken over when an image is constructed. It is switched back
    // before LoadImage, and the load still passes 0 as its first flag.
    TideImage::SetLoadLowQuality(true);
    TideImage image;
    TideImage::SetLoadLowQuality(false);
    DrawLog::clear();
    ASSERT_TRUE(image.LoadImage(wide(dir.file("pic")), false));
    EXPECT_EQ(DrawLog::only("loadPictureFromPtr"),
              (std::vector<std::string>{"G1.loadPictureFromPtr(" + dir.file("pic.png") + ",0,1,1,1)"}));
}

TEST_F(TideImageTest, TheAlphaFileIsFoundBeforeOrAfterTheNameAndMerged) {
    for (const char* alphaFile : {"_pic.png", "_pic.tga", "pic_.jpg"}) {
        // A new folder for each name, so that the mask of an earlier round cannot be found.
        TempDir d;
        writePicture(d, "pic.png", K_IMAGE_PNG, 2, 2, 0xFF332211u);
        const std::string alphaName(alphaFile);
        const int format = KImage::detectFormat(alphaFile);
        // The mask's red channel is the alpha; the JPEG one is grey so that it survives the codec.
        writePicture(d, alphaName, format, 2, 2, format == K_IMAGE_JPG ? 0xFF808080u : 0xFF000080u);
        TideImage image;
        ASSERT_TRUE(image.LoadImage(wide(d.file("pic")), true)) << alphaFile;
        EXPECT_EQ(image.GetAlphaFilePath(), wide(d.file(alphaName))) << alphaFile;
        EXPECT_EQ(picture(image)->loadedMaskName(), d.file(alphaName)) << alphaFile;
        const uint32_t* bits = image.GetBits();
        ASSERT_NE(bits, nullptr) << alphaFile;
        // The colour must come unchanged from the picture, with only the top byte replaced.
        EXPECT_EQ(bits[0] & 0x00FFFFFFu, 0x332211u) << alphaFile;
        // The mask's red value 0x80 becomes the alpha. The margin of 2 allows for the loss in the
        // JPEG mask.
        EXPECT_NEAR(int(bits[3] >> 24), 0x80, 2) << alphaFile;
    }
}

// The mask is looked for under both names and every suffix, whatever the letters of the picture's
// name and folder (accented, other scripts, beyond the basic plane): the one found is the file
// written, and with none written nothing is found.
TEST_F(TideImageTest, TheAlphaFileOfAnyNameIsFoundUnderEverySuffix) {
    const struct {
        const char* picture; // UTF-8, under the test's folder
        const char* mask;    // UTF-8, or null for none
    } cases[] = {
        {"pic.png", "_pic.png"},
        {"pic.png", "pic_.j2k"},
        {"pic.png", "_pic.gif"},
        {"pic.png", "pic_.jpf"},
        {"pic.png", "_pic.jp2"},
        {"caf\xc3\xa9.png", "_caf\xc3\xa9.tga"},
        {"\xe5\x9b\xbe\xe7\x89\x87.png", "\xe5\x9b\xbe\xe7\x89\x87_.bmp"},
        {"\xf0\x9f\x99\x82.png", "_\xf0\x9f\x99\x82.jpg"},
        {"dossier \xc3\xa9t\xc3\xa9/pic.png", "dossier \xc3\xa9t\xc3\xa9/pic_.png"},
        {"pic.png", nullptr},
        {"caf\xc3\xa9.png", nullptr},
    };
    for (const auto& c : cases) {
        TempDir d;
        // The files hold plain words, not pictures, so success here depends on finding the mask
        // and not on decoding it.
        d.write(c.picture, "picture");
        if (c.mask) d.write(c.mask, "mask");
        TideImage image;
        EXPECT_EQ(image.LoadAlphaImage(testsupport::wideFromUtf8(d.file(c.picture))), c.mask != nullptr)
            << c.picture;
        // With no mask the stored path must be empty.
        EXPECT_EQ(image.GetAlphaFilePath(), c.mask ? testsupport::wideFromUtf8(d.file(c.mask)) : std::wstring())
            << c.picture;
    }
}

TEST_F(TideImageTest, TheFirstAlphaPassWinsOverTheSecond) {
    writePicture(dir, "pic.png", K_IMAGE_PNG, 2, 2, 0xFF332211u);
    writePicture(dir, "pic_.png", K_IMAGE_PNG, 2, 2, 0xFF000010u);
    // The name with the underscore in front is tried with all suffixes before the name with it
    // behind. So _pic.bmp wins over pic_.png, although PNG is tried before other suffixes within a
    // pass.
    writePicture(dir, "_pic.bmp", K_IMAGE_BMP, 2, 2, 0xFF000020u);
    TideImage image;
    ASSERT_TRUE(image.LoadImage(wide(dir.file("pic.png")), true));
    EXPECT_EQ(image.GetAlphaFilePath(), wide(dir.file("_pic.bmp")));
}

TEST_F(TideImageTest, AlphaOfAnotherSizeGivesNoPixels) {
    writePicture(dir, "pic.png", K_IMAGE_PNG, 2, 2, 0xFF332211u);
    writePicture(dir, "_pic.png", K_IMAGE_PNG, 3, 2, 0xFF000080u);
    TideImage image;
    // LoadImage still reports success when the mask is 3 by 2 and the picture 2 by 2. The mismatch
    // shows only as null pixels.
    ASSERT_TRUE(image.LoadImage(wide(dir.file("pic")), true));
    EXPECT_EQ(image.GetBits(), nullptr);
}

TEST_F(TideImageTest, PixelsAreUploadedWhenChangedAndPurgedUnlessHandedOut) {
    TideImage image;
    const uint32_t pixels[6] = {1, 2, 3, 4, 5, 6};
    image.SetBits(pixels, 3, 2);
    DrawLog::clear();
    image.GetPicture();
    image.GetPicture();
    // Two requests for the picture but one upload, because the pixels did not change in between.
    EXPECT_EQ(DrawLog::only("makePictureFromArray"),
              (std::vector<std::string>{"G1.makePictureFromArray(3,2,1,1,1)"}));
    EXPECT_EQ(picture(image)->pixels(), std::vector<uint32_t>(pixels, pixels + 6));
    // Purged after the upload; a picture without file gives nothing back.
    EXPECT_EQ(image.GetBits(), nullptr);

    image.SetBits(pixels, 3, 2);
    // Handing out this pointer makes the image keep its buffer, so it is still valid for the write
    // after the upload.
    uint32_t* bits = image.GetBits();
    ASSERT_NE(bits, nullptr);
    image.GetPicture();
    bits[0] = 99;
    // A write through the pointer goes unnoticed by the image; without this call the next
    // GetPicture would not upload the new value.
    image.BitsChanged();
    image.GetPicture();
    EXPECT_EQ(picture(image)->pixels()[0], 99u);
    EXPECT_EQ(image.GetBits(), bits); // handed out, so kept
}

TEST_F(TideImageTest, CreateAndClearMakeATransparentPicture) {
    TideImage image;
    image.Create(2, 3);
    image.Clear();
    ASSERT_NE(image.GetBits(), nullptr);
    image.GetPicture();
    // Two by three pixels, all zero in colour and alpha.
    EXPECT_EQ(picture(image)->pixels(), std::vector<uint32_t>(6, 0u));
}

TEST_F(TideImageTest, WrapModesOutsideTheRangeAreIgnored) {
    TideImage image;
    DrawLog::clear();
    image.SetWrapMode(2);
    image.SetWrapMode(3);
    image.SetWrapMode(-1);
    EXPECT_EQ(image.GetWrapMode(), 2);
    // Only the accepted mode reaches the graphic; 3 and -1 change neither the stored mode nor the
    // texture.
    EXPECT_EQ(DrawLog::only("setTextureWrap"), (std::vector<std::string>{"G1.setTextureWrap(2)"}));
}

TEST_F(TideImageTest, CellRectangles) {
    TideImage image;
    // A sheet of 16 by 6 pixels in 4 columns and 2 rows has cells of 4 by 3. Only 6 of the 8
    // places are used as cells.
    const std::vector<uint32_t> pixels(size_t(16 * 6));
    image.SetBits(pixels.data(), 16, 6);
    image.SetNumCols(4);
    image.SetNumRows(2);
    image.SetNumCels(6);
    struct Case {
        int column, row;
        Rect expected;
    };
    // Columns and rows past the end wrap round: column 5 becomes 5 mod 4 = 1, giving x = 4, and
    // row 3 becomes 3 mod 2 = 1, giving y = 3.
    const Case cells[] = {
        {0, 0, {0, 0, 4, 3}}, {3, 1, {12, 3, 4, 3}}, {5, 0, {4, 0, 4, 3}}, {1, 3, {4, 3, 4, 3}}};
    for (const Case& c : cells)
        EXPECT_EQ(image.GetCellRect(c.column, c.row), c.expected) << c.column << "," << c.row;
    // Index 5 is column 5 mod 4 = 1 in row 5 / 4 = 1, so the cell starts at (4, 3).
    EXPECT_EQ(image.GetCellRectByIndex(5), (Rect{4, 3, 4, 3}));
    EXPECT_EQ(image.GetCellRectByIndex(7), (Rect{4, 0, 4, 3})); // 7 mod 6
    // Zero counts must give empty cells rather than a division by zero.
    image.SetNumCols(0);
    image.SetNumRows(0);
    image.SetNumCels(0);
    EXPECT_EQ(image.GetCelWidth(), 0);
    EXPECT_EQ(image.GetCellRectByIndex(3), (Rect{0, 0, 0, 0}));
}

TEST_F(TideImageTest, AnimationRecords) {
    ImageAnimInfo pingPong;
    pingPong.Setup(ImageAnimInfo::kPingPong, 4, 10, 0, 0);
    // The way back leaves out both end frames, so 4 frames give 6 steps and 6 * 10 = 60 in total.
    // Begin and end delays of 0 leave the ordinary delay in place.
    EXPECT_EQ(pingPong.frameMap, (std::vector<int>{0, 1, 2, 3, 2, 1}));
    EXPECT_EQ(pingPong.frameCount, 6);
    EXPECT_EQ(pingPong.totalTime, 60);

    ImageAnimInfo delays;
    delays.Setup(ImageAnimInfo::kLoop, 3, 10, 25, 40);
    // The begin delay replaces that of the first frame and the end delay that of the last: 25 + 10
    // + 40 = 75.
    EXPECT_EQ(delays.frameDelays, (std::vector<int>{25, 10, 40}));
    EXPECT_EQ(delays.totalTime, 75);
}

TEST_F(TideImageTest, AnimationCellsAtATime) {
    TideImage image;
    struct Case {
        int type, frames, delay, begin, end;
        int time;
        int expected;
    };
    // A loop takes the time modulo its total, so 45 of 40 is 5 and gives frame 0. Playing once
    // stays on the last frame. For ping-pong, 45 is step 4, which maps to frame 2. With uneven
    // delays frame 0 lasts through 24 and frame 1 starts at 25.
    const Case cases[] = {
        {ImageAnimInfo::kLoop, 4, 10, 0, 0, 0, 0},      {ImageAnimInfo::kLoop, 4, 10, 0, 0, 39, 3},
        {ImageAnimInfo::kLoop, 4, 10, 0, 0, 45, 0},     {ImageAnimInfo::kOnce, 4, 10, 0, 0, 400, 3},
        {ImageAnimInfo::kPingPong, 4, 10, 0, 0, 45, 2}, {ImageAnimInfo::kPingPong, 4, 10, 0, 0, 55, 1},
        {ImageAnimInfo::kLoop, 3, 10, 25, 40, 24, 0},   {ImageAnimInfo::kLoop, 3, 10, 25, 40, 25, 1},
        {ImageAnimInfo::kLoop, 3, 10, 25, 40, 74, 2},   {ImageAnimInfo::kOnce, 3, 10, 25, 40, 90, 2},
    };
    for (const Case& c : cases) {
        ImageAnimInfo info;
        info.Setup(c.type, c.frames, c.delay, c.begin, c.end);
        image.SetAnimInfo(info);
        EXPECT_EQ(image.GetAnimCell(c.time), c.expected) << "type " << c.type << " time " << c.time;
    }
    // A default record has no frames to choose from, so whatever the time, the answer has to be
    // cell 0.
    image.SetAnimInfo(ImageAnimInfo{});
    EXPECT_EQ(image.GetAnimCell(1234), 0); // never set up
}

TEST_F(TideImageTest, AnimationStripsRunDownOrAcross) {
    TideImage image;
    const std::vector<uint32_t> pixels(size_t(8 * 12));
    image.SetBits(pixels.data(), 8, 12);
    ImageAnimInfo info;
    info.Setup(ImageAnimInfo::kLoop, 3, 10, 0, 0);
    image.SetAnimInfo(info);
    image.SetNumRows(3);
    // Time 20 is frame 2. With 3 rows a cell is 12 / 3 = 4 high, so the strip runs down and the
    // frame starts at y = 8.
    EXPECT_EQ(image.GetAnimCellRect(20), (Rect{0, 8, 8, 4}));
    image.SetNumRows(1);
    image.SetNumCols(4);
    // With a single row the strip runs across instead: a cell is 8 / 4 = 2 wide, so frame 2 starts
    // at x = 4 and has the full height.
    EXPECT_EQ(image.GetAnimCellRect(20), (Rect{4, 0, 2, 12}));
}

} // namespace
