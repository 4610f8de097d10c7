/*
 * Tests how an image cache hands out shared images through counted handles, and how the static
 * helpers of ImageManager change pixels. A path and a variant name together select an entry; a
 * handle filled by GetImage adds to the entry's count, releasing it takes that away, and an entry
 * at zero stays until PurgeUnused. The cache tests load a small PNG that the fixture writes
 * afresh, and some read the draw log to see that nothing was loaded. The pixel tests start from
 * tiny images in memory and compare the resulting pixels by value.
 */
#include "framework/ImageManager.h"

#include "engine/KImage.h"
#include "engine/KResource.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingBackEnd.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::DrawLog;
using testsupport::LogCapture;
using testsupport::RecordingBackEnd;
using testsupport::TempDir;
using testsupport::wide;
using Tide::Color;
using Tide::ImageManager;
using Tide::SharedItemRef;
using Tide::TideImage;

namespace {

uint32_t px(unsigned r, unsigned g, unsigned b, unsigned a) {
    return KImage::makePixel(r, g, b, a);
}

// Gives each test its own directory with one picture, a.png, 2 x 2 and opaque. The tests ask for
// "a", so the lookup has to find the extension itself, and "missing" has no file behind it.
class ImageManagerTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, while SetUp runs before each one.
    static void SetUpTestSuite() { KResource::createFileSystemArchive(); }
    void SetUp() override {
        KImage image;
        // A failed ASSERT in SetUp makes gtest skip the test body, so no test runs without its
        // picture.
        ASSERT_TRUE(image.allocatePixels(2, 2));
        for (int i = 0; i < 4; ++i)
            image.getPixels()[i] = px(10, 20, 30, 255);
        unsigned char* bytes = nullptr;
        size_t count = 0;
        ASSERT_TRUE(KImage::encode(K_IMAGE_PNG, &image, &bytes, &count));
        dir.write("a.png", std::string(reinterpret_cast<char*>(bytes), count));
        // encode hands over a new[] array through `bytes`; dir.write has already been given its
        // own string copy, so the array can go here.
        delete[] bytes;
    }
    std::wstring path(const char* name) const { return wide(dir.file(name)); }
    // A pixel image holding `pixels` (w x h), its bits kept in memory.
    static TideImage* pixelImage(const std::vector<uint32_t>& pixels, int w, int h) {
        // The caller owns the image and has to delete it. `pixels` must hold at least w * h
        // values, row after row from the top.
        auto* image = new TideImage;
        image->SetBits(pixels.data(), w, h);
        return image;
    }
    // Copies the pixels out so that whole images compare by value and the result outlives the
    // image. The sizes are widened to size_t before they are multiplied.
    static std::vector<uint32_t> bits(TideImage* image) {
        const uint32_t* b = image->GetBits();
        return std::vector<uint32_t>(b, b + size_t(image->GetWidth()) * size_t(image->GetHeight()));
    }

    // Fixture members outlive the locals of a test body, so handles, caches and images there are
    // destroyed while the back end still exists.
    RecordingBackEnd backEnd;
    TempDir dir;
};

TEST_F(ImageManagerTest, OnePathAndVariantShareOneObjectUntilThePurge) {
    ImageManager cache;
    SharedItemRef<TideImage> first;
    SharedItemRef<TideImage> second;
    bool isNew = false;
    cache.GetImage(path("a"), L"", true, first, &isNew);
    EXPECT_TRUE(isNew);
    ASSERT_NE(first.Get(), nullptr);
    // Same path and same variant: the second handle joins the entry of the first, which brings its
    // count to 2.
    cache.GetImage(path("a"), L"", true, second, &isNew);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(first.GetEntry()->refCount, 2);

    SharedItemRef<TideImage> other;
    // The variant is part of the key, so the same file under another variant becomes a second
    // object with its own entry.
    cache.GetImage(path("a"), L"mirrored", true, other, &isNew);
    EXPECT_TRUE(isNew);
    EXPECT_NE(other.Get(), first.Get());
    EXPECT_EQ(cache.GetEntryCount(), 2u);

    // Released during the frame: still there, and asked for again it is not reloaded.
    TideImage* object = first.Get();
    // Both handles let go, so the count falls from 2 to 0, yet the entry stays because nothing has
    // purged it. `object` keeps the address for the comparison below.
    first.Release();
    second.Release();
    // Forgets the loads made so far, so that a picture load found in the log below could only come
    // from the next GetImage.
    DrawLog::clear();
    SharedItemRef<TideImage> again;
    cache.GetImage(path("a"), L"", true, again, &isNew);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(again.Get(), object);
    // An equal address alone would not rule out a reload that landed in the same memory; isNew and
    // the empty log do.
    EXPECT_TRUE(DrawLog::only("loadPictureFromPtr").empty());

    again.Release();
    cache.PurgeUnused(false);
    EXPECT_EQ(cache.GetEntryCount(), 1u); // the variant is still held
    other.Release();
    cache.PurgeUnused(false);
    EXPECT_EQ(cache.GetEntryCount(), 0u);
}

TEST_F(ImageManagerTest, HandlesCountTheirCopies) {
    ImageManager cache;
    SharedItemRef<TideImage> a;
    cache.GetImage(path("a"), L"", false, a);
    {
        SharedItemRef<TideImage> copy(a);
        SharedItemRef<TideImage> assigned;
        assigned = copy;
        SharedItemRef<TideImage>& same = assigned;
        assigned = same; // assigned to itself: the count must not drop on the way
        // Three handles hold the entry here: a, copy and assigned. The end of the block destroys
        // two of them, which leaves 1.
        EXPECT_EQ(a.GetEntry()->refCount, 3);
        EXPECT_EQ(assigned.Get(), a.Get());
    }
    EXPECT_EQ(a.GetEntry()->refCount, 1);
    // Filling a handle again lets go of its old entry.
    SharedItemRef<TideImage> b;
    cache.GetImage(path("a"), L"x", false, b);
    // Has to be fetched before the refill, since a.GetEntry() names the new entry afterwards.
    // Reading its count later is fine because an unreferenced entry stays in the cache until a
    // purge.
    auto* oldEntry = a.GetEntry();
    // Moves `a` to the entry that b already holds: the old count goes from 1 to 0, the new one
    // from 1 to 2.
    cache.GetImage(path("a"), L"x", false, a);
    EXPECT_EQ(oldEntry->refCount, 0);
    EXPECT_EQ(a.GetEntry()->refCount, 2);
}

TEST_F(ImageManagerTest, AnOwnedDirectObjectIsDeletedWithTheHandle) {
    // AddressSanitizer reports the leak if the handle forgets to delete it.
    SharedItemRef<TideImage> handle;
    // With true the handle takes ownership and no cache is involved; the object dies with the
    // handle at the end of the test.
    handle.SetDirect(new TideImage, true);
    EXPECT_NE(handle.Get(), nullptr);
    TideImage kept;
    SharedItemRef<TideImage> borrowed;
    // With false the object is merely borrowed. `kept` lives on the stack, so a delete by Release
    // would be an invalid free.
    borrowed.SetDirect(&kept, false);
    borrowed.Release();
    EXPECT_EQ(borrowed.Get(), nullptr);
}

TEST_F(ImageManagerTest, BangPathsMakeEmptyImagesWithoutReading) {
    ImageManager cache;
    SharedItemRef<TideImage> handle;
    DrawLog::clear();
    // A leading "!" makes an image object of width 0 under that name. The log is checked for both
    // load calls, with and without a mask.
    cache.GetImage(L"!target", L"", true, handle);
    ASSERT_NE(handle.Get(), nullptr);
    EXPECT_EQ(handle.Get()->GetWidth(), 0);
    EXPECT_TRUE(DrawLog::only({"loadPictureFromPtr", "loadPictureWithMaskFromPtr"}).empty());
}

TEST_F(ImageManagerTest, AFailedLoadIsRememberedAndNotRetried) {
    ImageManager cache;
    SharedItemRef<TideImage> first;
    SharedItemRef<TideImage> second;
    bool isNew = true;
    cache.GetImage(path("missing"), L"", true, first, &isNew);
    // isNew reports that an entry was created, not that the load worked: it is true here although
    // the handle holds no image.
    EXPECT_TRUE(isNew);
    EXPECT_EQ(first.Get(), nullptr);
    cache.GetImage(path("missing"), L"", true, second, &isNew);
    // The failed entry is found again, so a file that appears later under this name is not picked
    // up while the entry remains.
    EXPECT_FALSE(isNew);
    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_EQ(ImageManager::CreateImageFromNarrowPath(dir.file("missing")), nullptr);
    // This function returns a plain pointer without a handle, so the test deletes the image
    // itself. On failure it returns null, as the line above checks.
    TideImage* made = ImageManager::CreateImageFromNarrowPath(dir.file("a"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetWidth(), 2);
    delete made;
}

TEST_F(ImageManagerTest, PurgeWithAllDeletesReferencedObjectsAndLeavesHandlesSafe) {
    // Declared outside the block so that it outlives the cache, whereas `handle` is destroyed
    // before the cache.
    SharedItemRef<TideImage> outliving;
    {
        ImageManager cache;
        SharedItemRef<TideImage> handle;
        cache.GetImage(path("a"), L"", true, handle);
        cache.PurgeUnused(false);
        EXPECT_EQ(cache.GetEntryCount(), 1u);
        // With true the reference count is ignored: the entry goes although `handle` still refers
        // to it, and the handle then yields null instead of a stale pointer.
        cache.PurgeUnused(true);
        EXPECT_EQ(cache.GetEntryCount(), 0u);
        EXPECT_EQ(handle.Get(), nullptr);
        cache.GetImage(path("a"), L"b", true, outliving);
    }
    // The cache is gone; its handles hold nothing and let go without touching freed memory
    // (AddressSanitizer watches).
    EXPECT_EQ(outliving.Get(), nullptr);
    // Copying and releasing must also work on a handle whose cache is gone, when there is no entry
    // left to count on.
    SharedItemRef<TideImage> copy(outliving);
    outliving.Release();
    EXPECT_EQ(copy.Get(), nullptr);
}

TEST_F(ImageManagerTest, ColorizeDarkensSlightlyOrBrightensAboveFullScale) {
    struct Case {
        Color factor;
        uint32_t expected;
    };
    // One factor above 255 switches the formula for all channels. With red at 256, green 100 x 255
    // / 255 stays 100, while the first case gives 100 x 255 >> 8 = 99. Alpha follows the same
    // rule: 254 in the shift form, 255 in the other. With 510, red would be 400 and is held at
    // 255.
    const Case cases[] = {
        {{255, 255, 255, 255}, px(199, 99, 0, 254)},  // (c x 255) >> 8
        {{256, 255, 255, 255}, px(200, 100, 0, 255)}, // c x f / 255, red slightly up
        {{128, 0, 255, 255}, px(100, 0, 0, 254)},
        {{510, 255, 255, 255}, px(255, 100, 0, 255)}, // clamped
    };
    for (const Case& c : cases) {
        TideImage* image = pixelImage({px(200, 100, 0, 255)}, 1, 1);
        ImageManager::ColorizeImage(c.factor, image);
        EXPECT_EQ(bits(image)[0], c.expected) << c.factor.r;
        delete image;
    }
}

TEST_F(ImageManagerTest, MirrorsAndRotationsMovePixels) {
    // 3 x 2:  1 2 3
    //         4 5 6
    const std::vector<uint32_t> source = {1, 2, 3, 4, 5, 6};
    struct Case {
        const char* what;
        int degrees; // 0: mirror X, -1: mirror Y
        int w, h;
        std::vector<uint32_t> expected;
    };
    // A quarter turn swaps width and height. Counter-clockwise, the right column 3, 6 becomes the
    // top row; clockwise, the left column read upwards, 4, 1, does.
    const Case cases[] = {
        {"mirror x", 0, 3, 2, {3, 2, 1, 6, 5, 4}},
        {"mirror y", -1, 3, 2, {4, 5, 6, 1, 2, 3}},
        {"90 counter-clockwise", 90, 2, 3, {3, 6, 2, 5, 1, 4}},
        {"180", 180, 3, 2, {6, 5, 4, 3, 2, 1}},
        {"270 clockwise", 270, 2, 3, {4, 1, 5, 2, 6, 3}},
    };
    for (const Case& c : cases) {
        TideImage* image = pixelImage(source, 3, 2);
        if (c.degrees == 0) {
            ImageManager::MirrorImageX(image);
        } else if (c.degrees == -1) {
            ImageManager::MirrorImageY(image);
        } else {
            EXPECT_TRUE(ImageManager::RotateImage(image, c.degrees)) << c.what;
        }
        EXPECT_EQ(image->GetWidth(), c.w) << c.what;
        EXPECT_EQ(image->GetHeight(), c.h) << c.what;
        EXPECT_EQ(bits(image), c.expected) << c.what;
        delete image;
    }
}

TEST_F(ImageManagerTest, BadRotationsAndScalesAreLoggedAndChangeNothing) {
    LogCapture log;
    TideImage* image = pixelImage({1, 2, 3, 4, 5, 6}, 3, 2);
    // The angle is rejected inside CreateRotatedImage, which is the name the log line carries,
    // while the null check below reports as RotateImage.
    EXPECT_FALSE(ImageManager::RotateImage(image, 45));
    EXPECT_FALSE(ImageManager::RotateImage(nullptr, 90));
    EXPECT_FALSE(ImageManager::ScaleImage(nullptr, 2, 2));
    // One zero factor is enough to be refused, even though the other is valid.
    EXPECT_FALSE(ImageManager::ScaleImage(image, 0, 2));
    EXPECT_FALSE(ImageManager::ScaleImage(image, 0.1f, 0.1f)); // would be 0 x 0
    EXPECT_EQ(bits(image), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
    delete image;
    const std::vector<std::string> lines = log.linesStartingWith("Tide::");
    // One line for each of the five refused calls, in call order. The last one is counted here but
    // its text is not compared.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0],
              "Tide::ImageManager::CreateRotatedImage :Warning: Attempt to call  with invalid rotation: 45");
    EXPECT_EQ(lines[1], "Tide::ImageManager::RotateImage :ERROR: NULL Pointer Passed ");
    EXPECT_EQ(lines[2], "Tide::ImageManager::ScaleImage :ERROR: Attempting to pass NULL Pointer");
    // rfind with position 0 tests for a prefix, so whatever is logged after "Bits " may vary.
    EXPECT_EQ(lines[3].rfind(
                  "Tide::ImageManager::ScaleImage :ERROR: ScaleX: 0.000000 ScaleY: 2.000000 ImageWidth: 3 "
                  "ImageHeight: 2 Bits ",
                  0),
              0u)
        << lines[3];
}

TEST_F(ImageManagerTest, ScaleResamplesToTheTruncatedSize) {
    // All pixels are alike, so averaging neighbours cannot change the colour and the check does
    // not depend on the resampling filter.
    TideImage* image = pixelImage(std::vector<uint32_t>(6, px(9, 8, 7, 255)), 3, 2);
    // The new size is cut, not rounded: 3 x 2.5 = 7.5 gives 7, and 2 x 1.0 stays 2.
    ASSERT_TRUE(ImageManager::ScaleImage(image, 2.5f, 1.0f));
    EXPECT_EQ(image->GetWidth(), 7);
    EXPECT_EQ(image->GetHeight(), 2);
    for (uint32_t p : bits(image))
        EXPECT_EQ(p, px(9, 8, 7, 255));
    delete image;
}

TEST_F(ImageManagerTest, HueShiftTurnsTheColourWheel) {
    struct Case {
        uint32_t pixel;
        int shift;
        uint32_t expected;
    };
    // The shift counts in steps of a 256-step wheel, so 85 is about a third of a turn and takes
    // red to green. A shift of 0 is not an exact copy: full red comes back as 254. Alpha passes
    // through unchanged. For -171 the low byte is 256 - 171 = 85, hence the same result as 85.
    const Case cases[] = {
        {px(255, 0, 0, 255), 0, px(254, 0, 0, 255)},
        {px(255, 0, 0, 200), 85, px(0, 254, 0, 200)},
        {px(255, 0, 0, 255), 171, px(5, 0, 254, 255)},
        {px(255, 0, 0, 255), -171, px(0, 254, 0, 255)},   // the low byte of -171 is 85
        {px(100, 100, 100, 7), 40, px(100, 100, 100, 7)}, // grey has no hue
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImageManager::ShiftPixelHue(c.pixel, c.shift), c.expected)
            << std::hex << c.pixel << " " << c.shift;
    }
    TideImage* image = pixelImage({px(255, 0, 0, 255), px(100, 100, 100, 255)}, 2, 1);
    ImageManager::ShiftImageHue(image, 85);
    EXPECT_EQ(bits(image), (std::vector<uint32_t>{px(0, 254, 0, 255), px(100, 100, 100, 255)}));
    delete image;
}

TEST_F(ImageManagerTest, HelpersLeaveImagesWithoutPixelsAlone) {
    TideImage empty;
    ImageManager::ColorizeImage(Color{1, 1, 1, 1}, &empty);
    ImageManager::MirrorImageX(&empty);
    ImageManager::MirrorImageY(&empty);
    ImageManager::ShiftImageHue(&empty, 3);
    ImageManager::ColorizeImage(Color{1, 1, 1, 1}, nullptr);
    // Rotation is the one helper here with a result, and it reports false when there are no pixels
    // to turn.
    EXPECT_FALSE(ImageManager::RotateImage(&empty, 90));
    EXPECT_EQ(empty.GetBits(), nullptr);
}

} // namespace
