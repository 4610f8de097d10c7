// The Direct3D 9 and 8 pictures, drawn through a real window of each back end on the failing test
// layer (which forwards to our OpenGL device, records what it is asked and fails on demand), with
// frames read back from the back buffer and texels read back from the textures.
#include "engine/KFactories.h"
#include "engine/KImage.h"
#include "engine/KList.h"
#include "engine/KTextureTile.h"
#include "engine/d3d/D3D8RenderCache.h"
#include "engine/d3d/D3D9RenderCache.h"
#include "engine/d3d/KGraphicD3D.h"
#include "engine/d3d/KGraphicD3D9.h"
#include "engine/d3d/KWindowD3D.h"
#include "engine/d3d/KWindowD3D9.h"
#include "platform/d3d/D3DTexture.h"
#include "platform/d3d/D3DTypes.h"
#include "tests/support/FailingDirect3D.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace graphic_d3d_test {

namespace d3d = platform::d3d;
using testsupport::FailingDirect3D;

// One typed test body runs against both Direct3D back ends because it reaches everything back-end
// specific through this type: the picture class, the renderer id given to createKWindow, the
// prefix of its log lines, the render cache and the static calls on the picture class.
// D3D8Pictures offers the same names, so a member that a test reads through TypeParam has to exist
// in both or the suite won't compile.
struct D3D9Pictures {
    using Picture = KGraphicD3D9;
    static constexpr int kRenderer = K_RENDERER_D3D9;
    static constexpr const char* kPrefix = "D3D9";
    // A target without a depth surface leaves the window's bound.
    static constexpr bool kTargetsUnbindDepth = false;
    static D3DRenderCache& cache() { return D3D9RenderCache::get(); }
    static void closeOpenTargets() { KGraphicD3D9::closeOpenTargets(); }
    static void releaseDeviceResources(bool all) { KGraphicD3D9::releaseDeviceResources(all); }
    // The cast down from the base window is unchecked. It holds because the fixture makes its
    // window with the kRenderer of this same struct, so the window passed in is of this back end's
    // class.
    static void attachDevice(KWindowD3DBase* window) { KGraphicD3D9::attachDevice(static_cast<KWindowD3D9*>(window)); }
    static void fillColorRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
        KGraphicD3D9::fillColorRect(x1, y1, x2, y2, r, g, b, a);
    }
};
// The Direct3D 8 classes carry no digit: KGraphicD3D and KWindowD3D belong to this back end, and
// KGraphicD3D9 and KWindowD3D9 to the other. Only the render cache spells out its version.
struct D3D8Pictures {
    using Picture = KGraphicD3D;
    static constexpr int kRenderer = K_RENDERER_D3D8;
    static constexpr const char* kPrefix = "D3D8";
    // One call binds a target with its depth surface, none when it has none.
    static constexpr bool kTargetsUnbindDepth = true;
    static D3DRenderCache& cache() { return D3D8RenderCache::get(); }
    static void closeOpenTargets() { KGraphicD3D::closeOpenTargets(); }
    static void releaseDeviceResources(bool all) { KGraphicD3D::releaseDeviceResources(all); }
    static void attachDevice(KWindowD3DBase* window) { KGraphicD3D::attachDevice(static_cast<KWindowD3D*>(window)); }
    static void fillColorRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
        KGraphicD3D::fillColorRect(x1, y1, x2, y2, r, g, b, a);
    }
};

// The side of the square window and of the frames read back. Probe coordinates have to stay below
// it, because at() doesn't check its range.
constexpr int kSize = 128;
// Frame colours are compared without alpha, as pixel words: 0x00BBGGRR.
constexpr uint32_t kBlack = 0x000000;
// Red sits in the low byte, the order of KImage pixels. Direct3D's own colours put red above blue
// instead, so a value read from a texture is compared through texelOf and not with these constants
// directly.
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kWhite = 0xFFFFFF;

// Sets the alpha byte and leaves the colour alone: opaque(kGreen) is 0xFF00FF00. A bare colour
// constant therefore means a fully transparent pixel when it is used as picture data.
uint32_t opaque(uint32_t rgb) { return rgb | 0xFF000000u; }

// Comparing text instead of numbers makes a failed expectation print both colours in hex. Eight
// digits and the terminator fit well inside the buffer.
std::string hexOf(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

// A texel of an A8R8G8B8 texture (0xAARRGGBB) from a pixel word (red in the low byte).
uint32_t texelOf(uint32_t pixel) {
    // Red and blue change places while alpha and green stay where they are. Opaque red is the
    // pixel word 0xFF0000FF, and comes out as the texel 0xFFFF0000.
    const uint32_t r = pixel & 0xFF;
    const uint32_t g = (pixel >> 8) & 0xFF;
    const uint32_t b = (pixel >> 16) & 0xFF;
    return (pixel & 0xFF000000u) | r << 16 | g << 8 | b;
}

// The fixture opens no window by itself. A test first sets the knobs of the fake layer, then calls
// open(), and may call it again for each of its cases. Pictures handed to keep() live until the
// next close(), while pictures that a test declares locally end with their own scope.
template <class Kind>
class KGraphicD3DTest : public ::testing::Test {
protected:
    using Picture = typename Kind::Picture;

    void TearDown() override { close(); }

    // Opens the window with the layer's knobs as the test set them.
    bool open() {
        // Closing first lets a loop reopen the window under new knobs. It also destroys the
        // pictures kept so far, so pointers got from keep() before this call are dangling
        // afterwards.
        close();
        m_window.reset(createKWindow(Kind::kRenderer));
        // A window that could not be created is dropped at once, which leaves m_window null
        // instead of holding a half-made window. Tests wrap open() in ASSERT_TRUE so they stop
        // here rather than go on to use that null pointer.
        if (m_window == nullptr || !m_window->createGameWindow(kSize, kSize, -1, true, "pictures")) {
            m_window.reset();
            return false;
        }
        clearFrame();
        return true;
    }
    void close() {
        // Pictures go before the window, so their textures are released while the device that made
        // them still exists.
        m_pictures.clear();
        m_window.reset();
    }

    // An unchecked cast to the base that both Direct3D windows share. The result is null until
    // open() has succeeded and again after close().
    KWindowD3DBase* window() { return static_cast<KWindowD3DBase*>(m_window.get()); }
    FailingDirect3D::Control& control() { return m_fake.control(); }

    // A picture the fixture keeps until the window closes.
    Picture* keep(std::unique_ptr<Picture> picture) {
        // The vector owns the picture through a unique_ptr, so the raw pointer returned stays good
        // when the vector grows and moves its elements.
        m_pictures.push_back(std::move(picture));
        return m_pictures.back().get();
    }
    Picture* fromPixels(int width, int height, const std::vector<uint32_t>& pixels, bool highQuality = true,
                        bool hasAlpha = true, bool tiling = false, const KTextureTile* tiles = nullptr) {
        auto picture = std::make_unique<Picture>();
        // The check is not fatal: a failed load marks the test as failed but still returns the
        // picture, so callers get a non-null pointer either way.
        EXPECT_TRUE(picture->makePictureFromArray(pixels.data(), width, height, highQuality, hasAlpha, tiling, tiles));
        return keep(std::move(picture));
    }
    Picture* solid(int width, int height, uint32_t rgb) {
        return fromPixels(width, height, std::vector<uint32_t>(size_t(width) * size_t(height), opaque(rgb)));
    }
    // 4x4: red top left, green top right, blue bottom left, white bottom right (2x2 each).
    Picture* quadrants() {
        std::vector<uint32_t> pixels(16);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                // The four colours differ along both axes, so a flip in x, a flip in y and a
                // quarter turn each give a different picture and can't be mistaken for one
                // another.
                const uint32_t rgb = y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kWhite);
                pixels[size_t(y) * 4 + size_t(x)] = opaque(rgb);
            }
        }
        return fromPixels(4, 4, pixels);
    }
    // 2048 x 16, tiled over two textures: red where x < 1024, green from there.
    Picture* halves() {
        const int w = 2048;
        const int h = 16;
        std::vector<uint32_t> pixels(size_t(w) * h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) pixels[size_t(y) * w + size_t(x)] = opaque(x < 1024 ? kRed : kGreen);
        }
        // No tile table is passed, so the picture divides itself. The two expectations below pin
        // the result the seam tests rely on: two textures, with the change of colour exactly where
        // the second one starts at x = 1024.
        Picture* picture = fromPixels(w, h, pixels, true, true, true);
        EXPECT_TRUE(picture->isTiled());
        EXPECT_EQ(picture->getTextureCount(), 2);
        return picture;
    }

    void clearFrame() {
        // The clear colour is set before the view call, whose last argument asks for the clear.
        // Loops call this before each case so that pixels left by the previous case can't satisfy
        // or spoil the next one's probes.
        m_window->setClearColor(0, 0, 0, 1);
        m_window->setWorldView(0, 0, 0, 1, true);
    }

    // The back buffer's game area, rows from the top, colours only.
    std::vector<uint32_t> frame() {
        KImage image;
        EXPECT_TRUE(window()->getBackBufferAsImage(kSize, kSize, &image));
        // The filler is none of the test colours. If the read-back fails or has the wrong size,
        // the frame keeps its full length, so indexing stays in range, but comparisons with red,
        // green, blue, white or black all fail.
        std::vector<uint32_t> out(size_t(kSize) * kSize, 0xDEAD);
        if (image.getWidth() == kSize && image.getHeight() == kSize && image.getPixels()) {
            // Alpha is dropped here, which is why expected colours are given without it or masked
            // with 0xFFFFFF before they are compared.
            for (size_t i = 0; i < out.size(); ++i) out[i] = image.getPixels()[i] & 0xFFFFFF;
        }
        return out;
    }
    // Rows follow one another without padding: (13, 21) is element 21 * 128 + 13 = 2701.
    static uint32_t at(const std::vector<uint32_t>& f, int x, int y) { return f[size_t(y) * kSize + size_t(x)]; }
    static int countOf(const std::vector<uint32_t>& f, uint32_t rgb) {
        int n = 0;
        for (uint32_t p : f) n += p == rgb ? 1 : 0;
        return n;
    }

    // Level `level` of a picture's texture as written (32-bit texels, rows of the texture's width).
    std::vector<uint32_t> texels(Picture* picture, int slot = 0, unsigned level = 0) {
        // The result stays empty when the slot has no texture or the lock fails, which is what the
        // checks on its size in the tests look for. Otherwise it covers the whole texture,
        // including the part beyond the picture's own width and height.
        std::vector<uint32_t> out;
        d3d::Texture* texture = picture->getSlotTexture(slot);
        if (texture == nullptr) return out;
        d3d::SurfaceDesc desc;
        EXPECT_TRUE(d3d::succeeded(texture->getLevelDesc(level, &desc)));
        // Rows are copied at four bytes a texel, so this helper is for 32-bit formats. Pictures in
        // 16-bit formats are checked through saved() instead.
        EXPECT_EQ(d3d::bytesPerPixel(desc.format), 4);
        d3d::LockedRect locked;
        if (d3d::failed(texture->lockRect(level, &locked, nullptr, d3d::kLockReadOnly))) return out;
        out.resize(size_t(desc.width) * desc.height);
        for (unsigned y = 0; y < desc.height; ++y) {
            // Locked rows lie pitch bytes apart, which can be more than width * 4, so they are
            // copied one at a time. The copy is packed: a 3x3 picture in a texture 4 wide has its
            // centre at element 4 + 1 = 5.
            std::memcpy(&out[size_t(y) * desc.width], static_cast<const char*>(locked.bits) + size_t(y) * locked.pitch,
                        desc.width * 4);
        }
        // The level was locked for reading and has to be unlocked before the device can draw from
        // the texture again.
        texture->unlockRect(level);
        return out;
    }

    // A picture saved as PNG and decoded again.
    std::vector<uint32_t> saved(Picture* picture, int* width = nullptr, int* height = nullptr) {
        // Reads a picture back through its own save path, so it works for 16-bit, tiled and render
        // target textures too. The result is in pixel words with alpha, in rows of the picture's
        // width and not the texture's. Each call overwrites the same file, so the pixels are
        // decoded into memory before returning.
        const std::string path = m_dir.file("saved.png");
        EXPECT_TRUE(picture->savePicture(path.c_str(), K_IMAGE_PNG));
        const std::string bytes = testsupport::TempDir::read(path);
        KImage image;
        EXPECT_TRUE(KImage::decode(K_IMAGE_PNG, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                   &image));
        if (width) *width = image.getWidth();
        if (height) *height = image.getHeight();
        // An image that could not be decoded gives an empty vector, and the size of it is what
        // tests assert before they index far into the result.
        if (image.getPixels() == nullptr) return {};
        return std::vector<uint32_t>(image.getPixels(), image.getPixels() + size_t(image.getWidth()) * image.getHeight());
    }

    std::string encodedPng(int width, int height, const std::vector<uint32_t>& pixels, bool hasAlpha = true) {
        KImage image;
        // The image takes over the buffer it is given, so it gets a heap copy of its own and the
        // caller's vector stays untouched.
        auto* copy = new uint32_t[pixels.size()];
        std::memcpy(copy, pixels.data(), pixels.size() * 4);
        image.adoptPixels(width, height, copy, hasAlpha);
        unsigned char* bytes = nullptr;
        size_t size = 0;
        EXPECT_TRUE(KImage::encode(K_IMAGE_PNG, &image, &bytes, &size));
        // The encoder hands back an array the caller must free, so the bytes are copied into the
        // string before the delete[] below.
        std::string out(reinterpret_cast<const char*>(bytes), size);
        delete[] bytes;
        return out;
    }

    // Draws the device was asked for so far.
    size_t draws() const { return FailingDirect3D::control().draws.size(); }

    // Members are destroyed in reverse order, so the fake layer, declared first, outlives the
    // window and the pictures that call into it. The log capture likewise stands before the window
    // and is still there while the window closes.
    testsupport::ScopedFailingDirect3D m_fake;
    testsupport::LogCapture m_log;
    testsupport::TempDir m_dir;
    std::unique_ptr<KWindow> m_window;
    std::vector<std::unique_ptr<Picture>> m_pictures;
};

using PictureKinds = ::testing::Types<D3D9Pictures, D3D8Pictures>;
// GoogleTest asks this class for the name of each type in the list, so results read
// KGraphicD3DTest/D3D9 and KGraphicD3DTest/D3D8 instead of ending in an index.
class PictureKindNames {
public:
    template <class T> static std::string GetName(int) { return T::kPrefix; }
};
TYPED_TEST_SUITE(KGraphicD3DTest, PictureKinds, PictureKindNames);

// ---- life ----

TYPED_TEST(KGraphicD3DTest, EveryLivePictureIsInItsBackEndsListOldestFirst) {
    using Picture = typename TestFixture::Picture;
    using Other = std::conditional_t<std::is_same_v<Picture, KGraphicD3D9>, KGraphicD3D, KGraphicD3D9>;
    // The list belongs to the picture class and is shared by the whole process, so the test
    // compares against the count at its start instead of assuming an empty list. No window is
    // opened: constructing a picture is enough to join.
    KList<Picture>& list = KList<Picture>::instance();
    const int before = list.count();
    const int others = KList<Other>::instance().count();
    auto first = std::make_unique<Picture>();
    auto second = std::make_unique<Picture>();
    auto third = std::make_unique<Picture>();
    EXPECT_EQ(list.count(), before + 3);
    EXPECT_EQ(list.tail(), third.get());
    // The other back end's list must not move when pictures of this one are made, as each back end
    // walks its own list to release and restore.
    EXPECT_EQ(KList<Other>::instance().count(), others);
    // Removing the middle picture checks that its neighbours are joined up, so that next(first) is
    // now third. Removing the last one below checks that the tail steps back.
    second.reset();
    EXPECT_EQ(list.count(), before + 2);
    EXPECT_EQ(KList<Picture>::next(first.get()), third.get());
    third.reset();
    EXPECT_EQ(list.tail(), first.get());
    first.reset();
    EXPECT_EQ(list.count(), before);
}

// ---- textures ----

TYPED_TEST(KGraphicD3DTest, TexturesArePowersOfTwoSizedByTheDevicesSquareRule) {
    struct Case {
        bool squareOnly;
        bool mipmapping;
        int width;
        int height;
        unsigned textureWidth;
        unsigned textureHeight;
    };
    // Each side rounds up to a power of two: 100x50 needs 128x64 and 3x70 needs 4x128. A device
    // that takes square textures only gets the larger side for both, 128x128, and a mipmapped
    // picture is made square even where the device would accept other shapes.
    const Case cases[] = {
        {true, false, 100, 50, 128, 128}, {false, false, 100, 50, 128, 64}, {true, false, 20, 20, 32, 32},
        {false, false, 20, 20, 32, 32},   {false, false, 3, 70, 4, 128},    {false, true, 100, 50, 128, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << (c.squareOnly ? " square only" : "")
                                        << (c.mipmapping ? " mipmapped" : ""));
        // The knob describes the device, so it is set before open() and each case gets a window of
        // its own. The expectation after it checks that the window has picked the limit up.
        this->control().squareTexturesOnly = c.squareOnly;
        ASSERT_TRUE(this->open());
        EXPECT_EQ(this->window()->supportsNonSquareTextures(), !c.squareOnly);
        auto picture = std::make_unique<typename TestFixture::Picture>();
        picture->setMipmapping(c.mipmapping);
        std::vector<uint32_t> pixels(size_t(c.width) * c.height, opaque(kRed));
        ASSERT_TRUE(picture->makePictureFromArray(pixels.data(), c.width, c.height, true, true, false));
        ASSERT_FALSE(this->control().textures.empty());
        // The newest texture in the layer's record is the one this picture just asked for. Its
        // size is compared with what the picture reports, while getWidth() must go on giving the
        // size of the picture itself.
        EXPECT_EQ(this->control().textures.back().width, c.textureWidth);
        EXPECT_EQ(this->control().textures.back().height, c.textureHeight);
        EXPECT_EQ(picture->getTextureWidth(), float(c.textureWidth));
        EXPECT_EQ(picture->getTextureHeight(), float(c.textureHeight));
        EXPECT_EQ(picture->getWidth(), float(c.width));
        EXPECT_FALSE(picture->isTiled());
        // An untiled picture reports no texture memory, in every back end.
        EXPECT_EQ(picture->getTextureMemorySize(), 0);
    }
}

TYPED_TEST(KGraphicD3DTest, MipmappedPicturesGetALevelForEveryHalvingAbove64) {
    ASSERT_TRUE(this->open());
    struct Case {
        int side;
        unsigned levels;
    };
    // Levels are counted down to a side of 64: 256 gives 256, 128 and 64, which is three, and 512
    // gives four. A picture of 40 is held in a texture of 64 and so has just the one level.
    const Case cases[] = {{256, 3}, {128, 2}, {64, 1}, {40, 1}, {512, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        auto picture = std::make_unique<typename TestFixture::Picture>();
        picture->setMipmapping(true);
        std::vector<uint32_t> pixels(size_t(c.side) * c.side, opaque(kGreen));
        ASSERT_TRUE(picture->makePictureFromArray(pixels.data(), c.side, c.side, true, true, false));
        EXPECT_EQ(this->control().textures.back().levels, c.levels);
        ASSERT_NE(picture->getSlotTexture(0), nullptr);
        EXPECT_EQ(picture->getSlotTexture(0)->getLevelCount(), c.levels);
        // Every level holds the picture, halved: its top-left texel is the picture's colour.
        for (unsigned level = 0; level < c.levels; ++level) {
            // A picture of a single colour keeps that colour however its levels are averaged, so a
            // different texel means that the level was not filled from the picture.
            const std::vector<uint32_t> t = this->texels(picture.get(), 0, level);
            ASSERT_FALSE(t.empty());
            EXPECT_EQ(hexOf(t[0]), hexOf(texelOf(opaque(kGreen)))) << "level " << level;
        }
    }
}

TYPED_TEST(KGraphicD3DTest, TransparentPixelsTakeTheFirstOpaqueNeighboursColourBelowFirst) {
    ASSERT_TRUE(this->open());
    // Red 0x12, green 0x34 and blue 0x56 with alpha 0. Linear filtering mixes the colours of
    // transparent texels into the edges beside them, so such a texel borrows a neighbour's colour.
    // This odd value shows up if the borrowing did not happen.
    const uint32_t own = 0x00563412; // transparent, a colour of its own
    struct Neighbour {
        int dx;
        int dy;
        uint32_t rgb;
    };
    struct Case {
        const char* name;
        std::vector<Neighbour> opaque;
        uint32_t expected;
    };
    // Each case sets two neighbours against each other, so the winner shows their order: below,
    // above, above-left, above-right, the two lower corners, left, right. The order between the
    // two lower corners is not compared. With no opaque neighbour the pixel keeps its own colour.
    const Case cases[] = {
        {"below wins over above", {{0, 1, kGreen}, {0, -1, kRed}}, kGreen},
        {"above before above-left", {{0, -1, kRed}, {-1, -1, kBlue}}, kRed},
        {"above-left before above-right", {{-1, -1, kBlue}, {1, -1, kWhite}}, kBlue},
        {"above-right before below-left", {{1, -1, kWhite}, {-1, 1, kRed}}, kWhite},
        {"below-left before left", {{-1, 1, kBlue}, {-1, 0, kRed}}, kBlue},
        {"below-right before left", {{1, 1, kGreen}, {-1, 0, kRed}}, kGreen},
        {"left before right", {{-1, 0, kRed}, {1, 0, kGreen}}, kRed},
        {"right alone", {{1, 0, kGreen}}, kGreen},
        {"no opaque neighbour", {}, own & 0xFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint32_t> pixels(9, 0);
        pixels[4] = own;
        // The tested pixel is the centre of a 3x3 picture, and offsets count from there with y
        // downwards. The neighbour below, (0, 1), lands at 2 * 3 + 1 = 7.
        for (const Neighbour& n : c.opaque) pixels[size_t(1 + n.dy) * 3 + size_t(1 + n.dx)] = opaque(n.rgb);
        auto* picture = this->fromPixels(3, 3, pixels);
        ASSERT_EQ(picture->getSlotFormat(0), int(d3d::kA8R8G8B8));
        const std::vector<uint32_t> t = this->texels(picture);
        ASSERT_FALSE(t.empty());
        // Texels are indexed by the texture's width, 4 here, and not by the picture's 3. Pixel 4
        // of the array is therefore texel 5.
        const unsigned pitch = unsigned(picture->getTextureWidth());
        EXPECT_EQ(hexOf(t[pitch + 1]), hexOf(texelOf(c.expected))) << "alpha stays 0";
        // The opaque neighbours must come through unchanged: the borrowing alters transparent
        // pixels alone.
        for (const Neighbour& n : c.opaque) {
            EXPECT_EQ(hexOf(t[(1 + n.dy) * pitch + unsigned(1 + n.dx)]), hexOf(texelOf(opaque(n.rgb))));
        }
    }
}

TYPED_TEST(KGraphicD3DTest, TheColourKeyMatchesChannelForChannelAndMasksGiveAlphaFromGreen) {
    ASSERT_TRUE(this->open());
    // Red keyed, blue beside it: only the red pixel turns transparent, taking blue's colour.
    auto keyed = std::make_unique<typename TestFixture::Picture>();
    // The key is given as red, green, blue while pixel words hold red in the low byte. The blue
    // pixel beside the red one would turn transparent instead if the two ends were swapped.
    keyed->setColorKey(true, 255, 0, 0);
    const std::vector<uint32_t> pixels = {opaque(kRed), opaque(kBlue)};
    ASSERT_TRUE(keyed->makePictureFromArray(pixels.data(), 2, 1, true, true, false));
    std::vector<uint32_t> t = this->texels(keyed.get());
    ASSERT_GE(t.size(), 2u);
    // The keyed pixel ends with alpha 0 and the colour of its opaque neighbour on the right, so
    // the texel is 0x000000FF and not the red it started with.
    EXPECT_EQ(hexOf(t[0]), hexOf(texelOf(kBlue)));
    EXPECT_EQ(hexOf(t[1]), hexOf(texelOf(opaque(kBlue))));

    // A mask: its green channel is the alpha; the masked-out pixel bleeds from its neighbour.
    const std::string picturePng = this->encodedPng(2, 1, {opaque(kRed), opaque(kWhite)});
    // The second mask pixel is full red: bright, but with a green channel of 0. It has to give
    // alpha 0, which a mask read by brightness or by its red channel would not.
    const std::string maskPng = this->encodedPng(2, 1, {opaque(0x00FF00), opaque(0x0000FF)});
    auto masked = std::make_unique<typename TestFixture::Picture>();
    ASSERT_TRUE(masked->loadPictureWithMaskFromPtr(
        "p.png", reinterpret_cast<const unsigned char*>(picturePng.data()), picturePng.size(), "m.png",
        reinterpret_cast<const unsigned char*>(maskPng.data()), maskPng.size(), true, false));
    t = this->texels(masked.get());
    ASSERT_GE(t.size(), 2u);
    EXPECT_EQ(hexOf(t[0]), hexOf(texelOf(opaque(kRed))));
    // The white pixel was masked out, so it takes the red of its opaque neighbour and keeps alpha
    // 0.
    EXPECT_EQ(hexOf(t[1]), hexOf(texelOf(kRed)));

    // A mask of another size is refused.
    const std::string wideMask = this->encodedPng(3, 1, {opaque(kGreen), opaque(kGreen), opaque(kGreen)});
    // The mask is 3 wide and the picture 2. The load must return false rather than match the
    // mask's pixels to the wrong ones.
    EXPECT_FALSE(masked->loadPictureWithMaskFromPtr(
        "p.png", reinterpret_cast<const unsigned char*>(picturePng.data()), picturePng.size(), "m.png",
        reinterpret_cast<const unsigned char*>(wideMask.data()), wideMask.size(), true, false));
}

TYPED_TEST(KGraphicD3DTest, TheFormatTableFollowsTheDevicesSupportAndNeverPicksThreeByteTexels) {
    const int X1 = d3d::kX1R5G5B5, R565 = d3d::kR5G6B5, A1 = d3d::kA1R5G5B5, A4 = d3d::kA4R4G4B4,
              R888 = d3d::kR8G8B8, X8 = d3d::kX8R8G8B8, A8 = d3d::kA8R8G8B8;
    struct Case {
        const char* name;
        bool renderTarget;
        bool highQuality;
        bool hasAlpha;
        bool binaryAlpha;
        std::vector<int> unsupported;
        int expected;
    };
    // High quality opaque pictures try X8, then R565, then X1. With alpha they try A8, then A1 if
    // the alpha is binary, then A4. Low quality skips the 32-bit formats and starts at R565, A1 or
    // A4. R888 is offered in each case and must not be chosen, even where X8 is refused.
    const Case cases[] = {
        {"high, opaque, all offered", false, true, false, false, {}, X8},
        {"high, opaque, 3-byte offered but no 32-bit", false, true, false, false, {X8}, R565},
        {"high, opaque, only 3-byte and 15-bit", false, true, false, false, {X8, R565}, X1},
        {"high, alpha", false, true, true, false, {}, A8},
        {"high, binary alpha without 32-bit", false, true, true, true, {A8}, A1},
        {"high, alpha without 32-bit", false, true, true, false, {A8}, A4},
        {"high, binary alpha, neither", false, true, true, true, {A8, A1}, A4},
        {"low, binary alpha", false, false, true, true, {}, A1},
        {"low, alpha", false, false, true, false, {}, A4},
        {"low, binary alpha without A1", false, false, true, true, {A1}, A4},
        {"low, opaque", false, false, false, false, {}, R565},
        {"low, opaque without 565", false, false, false, false, {R565}, X1},
        {"target, high, opaque, 3-byte offered but no 32-bit", true, true, false, false, {X8}, R565},
        {"target, high, alpha", true, true, true, false, {}, A8},
        {"target, low, opaque without 565", true, false, false, false, {R565}, X1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Textures and render targets are asked about separately, and the layer keeps a table for
        // each. Filling just the one under test shows that the picture consults the right table.
        auto& formats = c.renderTarget ? this->control().renderTargetFormats : this->control().textureFormats;
        // Both tables are emptied first, so a refusal set up by the previous case doesn't linger.
        // The offers are then written before the refusals, which overwrite them.
        this->control().textureFormats.clear();
        this->control().renderTargetFormats.clear();
        for (int f : {X1, R565, A1, A4, R888, X8, A8}) formats[f] = d3d::kOk;
        for (int f : c.unsupported) formats[f] = d3d::kNotAvailable;
        ASSERT_TRUE(this->open());
        auto picture = std::make_unique<typename TestFixture::Picture>();
        picture->setBinaryAlpha(c.binaryAlpha);
        if (c.renderTarget) {
            ASSERT_TRUE(picture->makeRenderTarget(16, 16, c.highQuality, c.hasAlpha, false));
        } else {
            std::vector<uint32_t> pixels(16 * 16, opaque(kWhite));
            ASSERT_TRUE(picture->makePictureFromArray(pixels.data(), 16, 16, c.highQuality, c.hasAlpha, false));
        }
        EXPECT_EQ(picture->getSlotFormat(0), c.expected);
        EXPECT_EQ(this->control().textures.back().format, c.expected);
        // Direct3D requires render targets to live in the default pool, where a reset loses them.
        // Ordinary textures are made in the managed pool, which survives a reset. The release and
        // restore code depends on this split.
        EXPECT_EQ(this->control().textures.back().usage, c.renderTarget ? d3d::kUsageRenderTarget : 0u);
        EXPECT_EQ(this->control().textures.back().pool, int(c.renderTarget ? d3d::kPoolDefault : d3d::kPoolManaged));
    }
}

TYPED_TEST(KGraphicD3DTest, SixteenBitTexturesHoldTheirPicturesAndReadBackExpanded) {
    struct Case {
        bool highQuality;
        bool hasAlpha;
        bool binaryAlpha;
        int format;
        uint32_t pixel;    // as uploaded
        uint32_t readBack; // as savePicture reads it
    };
    // 0x88 / 0x44 / 0xCC keep their top bits: 5 bits give 0x88, 0x40, 0xC8; 6 bits give 0x44.
    const uint32_t pixel = KImage::makePixel(0x88, 0x44, 0xCC, 0xFF);
    // Reading back shifts the kept bits up and leaves the low ones at 0 instead of repeating the
    // high ones. 0xCC cut to five bits is 0x19, which comes back as 0xC8, where repeating the bits
    // would give 0xCE.
    const Case cases[] = {
        {false, false, false, d3d::kR5G6B5, pixel, KImage::makePixel(0x88, 0x44, 0xC8, 0xFF)},
        {false, true, true, d3d::kA1R5G5B5, pixel, KImage::makePixel(0x88, 0x40, 0xC8, 0xFF)},
        {true, false, false, d3d::kX8R8G8B8, pixel, pixel},
        {true, true, false, d3d::kA8R8G8B8, KImage::makePixel(0x88, 0x44, 0xCC, 0x80),
         KImage::makePixel(0x88, 0x44, 0xCC, 0x80)},
    };
    // The layer is told outright that it has these formats, so that the choice made for each case
    // rests on its quality and alpha flags.
    for (int f : {d3d::kR5G6B5, d3d::kA1R5G5B5, d3d::kX8R8G8B8, d3d::kA8R8G8B8}) {
        this->control().textureFormats[f] = d3d::kOk;
    }
    ASSERT_TRUE(this->open());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        auto picture = std::make_unique<typename TestFixture::Picture>();
        picture->setBinaryAlpha(c.binaryAlpha);
        std::vector<uint32_t> pixels(4 * 4, c.pixel);
        ASSERT_TRUE(picture->makePictureFromArray(pixels.data(), 4, 4, c.highQuality, c.hasAlpha, false));
        ASSERT_EQ(picture->getSlotFormat(0), c.format);
        // Goes through saved() because a 16-bit texture can't be read by texels(). All pixels are
        // alike, so any one of them serves; element 5 is (1, 1), away from the edges.
        const std::vector<uint32_t> back = this->saved(picture.get());
        ASSERT_EQ(back.size(), 16u);
        EXPECT_EQ(hexOf(back[5]), hexOf(c.readBack));
    }
}

// ---- failures of the device ----

TYPED_TEST(KGraphicD3DTest, APictureWhoseTextureCannotBeMadeFailsAndDrawsNothing) {
    ASSERT_TRUE(this->open());
    const std::string png = this->encodedPng(4, 4, std::vector<uint32_t>(16, opaque(kRed)));
    struct Case {
        const char* name;
        std::function<bool(typename TestFixture::Picture&)> load;
    };
    std::vector<uint32_t> pixels(16, opaque(kRed));
    const Case cases[] = {
        {"from an array",
         [&](auto& p) { return p.makePictureFromArray(pixels.data(), 4, 4, true, true, false); }},
        {"from memory",
         [&](auto& p) {
             return p.loadPictureFromPtr("a.png", reinterpret_cast<const unsigned char*>(png.data()), png.size(),
                                         true, true, false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        typename TestFixture::Picture picture;
        // One texture creation is made to fail, and each case uses a new picture, so no texture
        // from an earlier load can hide the failure.
        this->control().textureFailNext = 1;
        this->control().textureFailCode = d3d::kOutOfVideoMemory;
        EXPECT_FALSE(c.load(picture));
        EXPECT_EQ(picture.getSlotTexture(0), nullptr);
        // A slot without a texture reports format -1, so neither accessor may keep a trace of the
        // failed attempt.
        EXPECT_EQ(picture.getSlotFormat(0), -1);
        this->clearFrame();
        // The count is taken after the frame was cleared, so whatever the clear itself asks of the
        // device is not mistaken for a blit.
        const size_t before = this->draws();
        picture.blitRect(0, 0, 4, 4, 10, 10);
        picture.blitAlphaRectFx(0, 0, 4, 4, 10, 10, 0, 1, 1);
        picture.stretchAlphaRect(0, 0, 4, 4, 10, 10, 20, 20);
        EXPECT_EQ(this->draws(), before);
        EXPECT_EQ(this->countOf(this->frame(), kBlack), kSize * kSize);
    }
}

TYPED_TEST(KGraphicD3DTest, ATileWhoseTextureCannotBeMadeIsNotWrittenAndTheOthersStillDraw) {
    this->control().squareTexturesOnly = false;
    ASSERT_TRUE(this->open());
    const int w = 2048;
    const int h = 16;
    std::vector<uint32_t> pixels(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[size_t(y) * w + size_t(x)] = opaque(x < 1024 ? kRed : kGreen);
    typename TestFixture::Picture picture;
    // The second texture of the picture fails.
    this->control().textureFailFromCall = this->control().textureCalls + 2;
    // The load reports failure, yet the picture keeps the tile that was made. Creation fails from
    // the second call on until the knob goes back to 0: with n calls made so far, call n + 1
    // succeeds and call n + 2 does not.
    EXPECT_FALSE(picture.makePictureFromArray(pixels.data(), w, h, true, true, true));
    this->control().textureFailFromCall = 0;
    // The count still gives the two slots the picture was divided into, so code that walks the
    // slots has to cope with a null texture in one of them.
    EXPECT_EQ(picture.getTextureCount(), 2);
    EXPECT_NE(picture.getSlotTexture(0), nullptr);
    EXPECT_EQ(picture.getSlotTexture(1), nullptr);
    // The blit spans the seam: source 1016 to 1024 lands on x 10 to 17 from the first texture, and
    // 1024 to 1032 would land on 18 to 25 from the missing one. That half must stay black while
    // the first is drawn as usual.
    picture.blitRect(1016, 0, 1032, 4, 10, 10);
    const auto f = this->frame();
    for (int x = 10; x < 18; ++x) EXPECT_EQ(this->at(f, x, 11), kRed) << x;
    for (int x = 18; x < 26; ++x) EXPECT_EQ(this->at(f, x, 11), kBlack) << x;
    EXPECT_EQ(this->countOf(f, kGreen), 0);
}

TYPED_TEST(KGraphicD3DTest, TilesOfTheLastSlotGetTheirTexture) {
    ASSERT_TRUE(this->open());
    // 32 tiles of 8 x 8 side by side, tile i in texture slot i.
    const int w = 256;
    const int h = 8;
    // The table starts out zeroed and has room for one entry beyond the maximum. The 32 entries
    // written below are the ones the picture must count, and the rest stay zero.
    KTextureTile tiles[K_MAX_TEXTURE_TILES + 1] = {};
    // Tile i covers x from i * 8 to i * 8 + 8 and goes into slot i. Tile 31 covers 248 to 256, and
    // its first pixel is expected at the corner of its texture, which is the texel read further
    // down.
    for (int i = 0; i < 32; ++i) tiles[i] = KTextureTile{float(i * 8), 0, float(i * 8 + 8), 8, i, 0, 0};
    // The colours differ from tile to tile, so a tile drawn from the wrong slot shows. Tile 31 has
    // red 248 and green 7.
    auto colourOf = [](int tile) { return KImage::makePixel(unsigned(tile * 8), unsigned(255 - tile * 8), 0x60); };
    std::vector<uint32_t> pixels(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pixels[size_t(y) * w + size_t(x)] = colourOf(x / 8);
    const size_t before = this->control().textures.size();
    auto* picture = this->fromPixels(w, h, pixels, true, true, true, tiles);
    EXPECT_EQ(picture->getTileCount(), 32);
    EXPECT_EQ(picture->getTextureCount(), 32);
    EXPECT_EQ(this->control().textures.size() - before, 32u);
    ASSERT_NE(picture->getSlotTexture(31), nullptr);
    const std::vector<uint32_t> last = this->texels(picture, 31);
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(hexOf(last[0]), hexOf(texelOf(colourOf(31))));
    // Tiled pictures report the memory of their textures: 32 of 64 x 64 x 4 bytes.
    EXPECT_EQ(picture->getTextureMemorySize(), 32 * 64 * 64 * 4);
    // The first 16 tiles at (0, 20), the last 8 at (0, 40).
    picture->blitRect(0, 0, 128, float(h), 0, 20);
    // The window is 128 wide and the picture 256, so it can't be shown in one row. Source x 192 is
    // the start of tile 24, which makes tile 31 land at (31 - 24) * 8 = 56, and its probe looks at
    // the middle, x = 60.
    picture->blitRect(192, 0, float(w), float(h), 0, 40);
    const auto f = this->frame();
    for (int tile : {0, 1, 15}) EXPECT_EQ(hexOf(this->at(f, tile * 8 + 4, 24)), hexOf(colourOf(tile) & 0xFFFFFF)) << tile;
    for (int tile : {24, 30, 31}) {
        EXPECT_EQ(hexOf(this->at(f, (tile - 24) * 8 + 4, 44)), hexOf(colourOf(tile) & 0xFFFFFF)) << tile;
    }
}

// ---- blits ----

TYPED_TEST(KGraphicD3DTest, BlitsOfEveryKindLandWhereTheyAreAsked) {
    ASSERT_TRUE(this->open());
    auto* q = this->quadrants();
    struct Probe {
        int x;
        int y;
        uint32_t rgb;
    };
    struct Case {
        const char* name;
        std::function<void()> draw;
        std::vector<Probe> probes;
    };
    // The picture at (10, 20) unchanged, as most cases draw it.
    const std::vector<Probe> plain = {{10, 20, kRed},   {11, 21, kRed},   {12, 20, kGreen}, {13, 21, kGreen},
                                      {10, 22, kBlue},  {13, 23, kWhite}, {9, 20, kBlack},  {14, 20, kBlack},
                                      {10, 19, kBlack}, {10, 24, kBlack}};
    // Zoom and turn work about the centre of the unzoomed picture, (12, 22). Zoom 2 therefore
    // covers x 8 to 15 and y 18 to 25, and the probes at 7 and 16 must be black. At 90 the green
    // corner moves from top right to top left, an anticlockwise turn on the screen. The mirrored
    // quad keeps its source corners and swaps left and right in the destination.
    const Case cases[] = {
        {"blitRect", [&] { q->blitRect(0, 0, 4, 4, 10, 20); }, plain},
        {"blitRectF", [&] { q->blitRectF(0, 0, 4, 4, 10.0f, 20.0f); }, plain},
        {"blitAlphaRect", [&] { q->blitAlphaRect(0, 0, 4, 4, 10, 20); }, plain},
        {"blitAlphaRectF", [&] { q->blitAlphaRectF(0, 0, 4, 4, 10.0f, 20.0f); }, plain},
        {"blitRectFx without turn or zoom", [&] { q->blitRectFx(0, 0, 4, 4, 10, 20, 0, 1); }, plain},
        {"blitAlphaRectFxF without turn or zoom", [&] { q->blitAlphaRectFxF(0, 0, 4, 4, 10, 20, 0, 1, 1); }, plain},
        {"part of the picture", [&] { q->blitRect(2, 2, 4, 4, 10, 20); },
         {{10, 20, kWhite}, {11, 21, kWhite}, {12, 20, kBlack}, {10, 22, kBlack}}},
        {"flipped in x", [&] { q->blitRect(0, 0, 4, 4, 10, 20, true, false); },
         {{10, 20, kGreen}, {12, 20, kRed}, {10, 22, kWhite}, {13, 23, kBlue}}},
        {"flipped in y", [&] { q->blitRect(0, 0, 4, 4, 10, 20, false, true); },
         {{10, 20, kBlue}, {12, 20, kWhite}, {10, 22, kRed}, {13, 23, kGreen}}},
        {"zoomed twice about its centre", [&] { q->blitRectFx(0, 0, 4, 4, 10, 20, 0, 2); },
         {{8, 18, kRed}, {11, 21, kRed}, {12, 18, kGreen}, {8, 22, kBlue}, {15, 25, kWhite}, {7, 18, kBlack},
          {16, 25, kBlack}}},
        {"turned a quarter about its centre", [&] { q->blitRectFx(0, 0, 4, 4, 10, 20, 90, 1); },
         {{10, 20, kGreen}, {12, 20, kWhite}, {10, 22, kRed}, {12, 22, kBlue}, {14, 20, kBlack}}},
        {"stretched twice", [&] { q->stretchAlphaRect(0, 0, 4, 4, 10, 20, 18, 28); },
         {{10, 20, kRed}, {13, 23, kRed}, {14, 20, kGreen}, {10, 24, kBlue}, {17, 27, kWhite}, {18, 27, kBlack}}},
        {"stretched and flipped", [&] { q->stretchAlphaRect(0, 0, 4, 4, 10, 20, 18, 28, 1, 0, true, true); },
         {{10, 20, kWhite}, {17, 27, kRed}}},
        {"an arbitrary quad as a rectangle",
         [&] { q->blitArbitraryQuad(0, 0, 4, 0, 4, 4, 0, 4, 10, 20, 14, 20, 14, 24, 10, 24); }, plain},
        {"an arbitrary quad mirrored",
         [&] { q->blitArbitraryQuad(0, 0, 4, 0, 4, 4, 0, 4, 14, 20, 10, 20, 10, 24, 14, 24); },
         {{10, 20, kGreen}, {12, 20, kRed}, {13, 23, kBlue}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one window and overlap on the screen, so each starts from black. A probe
        // for black would otherwise see the previous case's pixels.
        this->clearFrame();
        c.draw();
        const auto f = this->frame();
        for (const Probe& p : c.probes) {
            EXPECT_EQ(hexOf(this->at(f, p.x, p.y)), hexOf(p.rgb)) << "at " << p.x << ", " << p.y;
        }
    }
}

TYPED_TEST(KGraphicD3DTest, BlendsColoursAndFlatShapesFollowTheirSettings) {
    ASSERT_TRUE(this->open());
    // White lets the blit colour and the blend through as they are: the pixel drawn is the colour
    // that was set.
    auto* white = this->solid(8, 8, kWhite);
    struct Case {
        const char* name;
        std::function<void()> draw;
        int x;
        int y;
        uint32_t rgb;
        int tolerance;
    };
    // Half of white is 127.5, which may round either way, hence the small tolerance there and none
    // for whole colours. A blit colour of 2 and -1 must be held to 1 and 0. In alpha mode 0 the
    // picture is added to what lies beneath, so green over red gives both channels in full.
    const Case cases[] = {
        {"half blend", [&] { white->blitAlphaRectFx(0, 0, 8, 8, 10, 10, 0, 1, 0.5f); }, 12, 12, 0x7F7F7F, 2},
        {"blit colour", [&] {
             white->setBlitColor(1, 0, 0, 1);
             white->blitRect(0, 0, 8, 8, 10, 10);
             white->setBlitColor(1, 1, 1, 1);
         }, 12, 12, kRed, 0},
        {"colour clamped", [&] {
             white->setBlitColor(2, -1, 0, 1);
             white->blitRect(0, 0, 8, 8, 10, 10);
             white->setBlitColor(1, 1, 1, 1);
         }, 12, 12, kRed, 0},
        {"additive over red", [&] {
             auto* red = this->solid(8, 8, kRed);
             red->blitRect(0, 0, 8, 8, 10, 10);
             white->setBlitColor(0, 1, 0, 1);
             white->setAlphaMode(0);
             white->blitAlphaRect(0, 0, 8, 8, 10, 10);
             // Blit colour and alpha mode stay with the picture after the draw. Later cases use
             // the same white picture, so each case that changes them has to put them back.
             white->setAlphaMode(1);
             white->setBlitColor(1, 1, 1, 1);
         }, 12, 12, kRed | kGreen, 0},
        {"a filled rectangle", [&] { white->drawRect(30, 30, 40, 40, 0, 0, 1, 1); }, 35, 35, kBlue, 0},
        {"a filled quad", [&] { white->drawQuad(30, 30, 40, 30, 40, 40, 30, 40, 0, 1, 0, 1); }, 35, 35, kGreen, 0},
        {"a line", [&] { white->drawLine(30, 35, 50, 35, 1, 0, 0, 1); }, 40, 35, kRed, 0},
        {"a pixel", [&] { white->plotPixel(33, 33, 1, 1, 1, 1); }, 33, 33, kWhite, 0},
        {"the window's fill", [&] { TypeParam::fillColorRect(50, 50, 60, 60, 1, 0, 0, 1); }, 55, 55, kRed, 0},
        {"the window's fill at alpha 0 draws nothing",
         [&] { TypeParam::fillColorRect(50, 50, 60, 60, 1, 0, 0, 0); }, 55, 55, kBlack, 0},
        {"a flat shape after a turned blit is not turned", [&] {
             // The turned and zoomed blit comes first so that its transform is still the latest
             // one when the rectangle is drawn. If the flat shape kept that transform, it would
             // miss the probe at (31, 31).
             white->blitRectFx(0, 0, 8, 8, 100, 100, 45, 2);
             white->drawRect(30, 30, 32, 32, 0, 1, 0, 1);
         }, 31, 31, kGreen, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->clearFrame();
        c.draw();
        const uint32_t got = this->at(this->frame(), c.x, c.y);
        // Channels are compared one by one, red at bit 0, green at 8 and blue at 16. A tolerance
        // on the whole word would accept a difference in red and reject the same difference in
        // blue.
        for (int shift : {0, 8, 16}) {
            EXPECT_NEAR(int((got >> shift) & 0xFF), int((c.rgb >> shift) & 0xFF), c.tolerance)
                << "got " << hexOf(got) << ", channel at bit " << shift;
        }
    }
}

TYPED_TEST(KGraphicD3DTest, NothingIsDrawnWithoutZoomOrBlend) {
    ASSERT_TRUE(this->open());
    auto* q = this->quadrants();
    // A tiled picture has draw calls of its own, with their own checks for zoom and blend, so both
    // kinds are tried.
    auto* tiled = this->halves();
    struct Case {
        const char* name;
        std::function<void()> draw;
    };
    const Case cases[] = {
        {"zoom 0", [&] { q->blitRectFx(0, 0, 4, 4, 10, 20, 0, 0); }},
        {"negative zoom", [&] { q->blitRectFxF(0, 0, 4, 4, 10, 20, 0, -1); }},
        {"alpha zoom 0", [&] { q->blitAlphaRectFx(0, 0, 4, 4, 10, 20, 0, 0, 1); }},
        {"blend 0", [&] { q->blitAlphaRectFx(0, 0, 4, 4, 10, 20, 0, 1, 0); }},
        {"tiled zoom 0", [&] { tiled->blitTiledRectFx(0, 0, 16, 16, 10, 20, 0, 0); }},
        {"tiled blend 0", [&] { tiled->blitTiledAlphaRectFxF(0, 0, 16, 16, 10, 20, 0, 1, 0); }},
        {"masked blit without a mask", [&] { q->blitRectWithMask(0, 0, 4, 4, nullptr, 0, 0, 4, 4, 10, 20, 14, 24); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->clearFrame();
        // Two things are checked: no draw reached the device and no pixel changed. The count
        // catches a draw that went out but happened to be invisible, which a black frame alone
        // would not show.
        const size_t before = this->draws();
        c.draw();
        EXPECT_EQ(this->draws(), before);
        EXPECT_EQ(this->countOf(this->frame(), kBlack), kSize * kSize);
    }
}

TYPED_TEST(KGraphicD3DTest, TiledPicturesDrawAcrossTheirTilesAndStretchFromTheFirstTextureOnly) {
    // Set before open() so that each tile of 1024x16 gets a texture of 1024x64. A device limited
    // to square textures would need more, and the memory figure below would not hold.
    this->control().squareTexturesOnly = false;
    ASSERT_TRUE(this->open());
    auto* tiled = this->halves();
    // Two textures of 1024 x 64 (at least 64 high): their memory counts.
    EXPECT_EQ(tiled->getTextureMemorySize(), 2 * 1024 * 64 * 4);
    struct Case {
        const char* name;
        std::function<void()> draw;
        std::vector<uint32_t> row; // pixels 10.. of row 22
    };
    const auto R = kRed;
    const auto G = kGreen;
    const auto K = kBlack;
    // Source 1020 to 1028 lands on x 10 to 17: four red pixels, four green after the seam, then
    // black. The zoomed case takes 1022 to 1026 at x 12; doubled about the centre at 14, it also
    // covers 10 to 17. Stretching draws from the first texture alone, so the part past 1024 comes
    // out red and not green.
    const Case cases[] = {
        {"blitRect across the seam", [&] { tiled->blitRect(1020, 0, 1028, 4, 10, 20); }, {R, R, R, R, G, G, G, G, K}},
        {"blitAlphaRectF across the seam", [&] { tiled->blitAlphaRectF(1020, 0, 1028, 4, 10, 20); },
         {R, R, R, R, G, G, G, G, K}},
        {"flipped in x", [&] { tiled->blitRect(1020, 0, 1028, 4, 10, 20, true, false); }, {G, G, G, G, R, R, R, R, K}},
        {"from the second tile only", [&] { tiled->blitRect(1100, 0, 1104, 4, 10, 20); }, {G, G, G, G, K}},
        {"zoomed twice", [&] { tiled->blitTiledRectFx(1022, 0, 1026, 4, 12, 20, 0, 2); }, {R, R, R, R, G, G, G, G, K}},
        {"an arbitrary quad across the seam",
         [&] { tiled->blitArbitraryQuad(1020, 0, 1028, 0, 1028, 4, 1020, 4, 10, 20, 18, 20, 18, 24, 10, 24); },
         {R, R, R, R, G, G, G, G, K}},
        {"stretched: the first texture only", [&] { tiled->stretchAlphaRect(1020, 0, 1028, 4, 10, 20, 18, 24); },
         {R, R, R, R, R, R, R, R, K}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->clearFrame();
        c.draw();
        const auto f = this->frame();
        for (size_t i = 0; i < c.row.size(); ++i) {
            EXPECT_EQ(hexOf(this->at(f, 10 + int(i), 22)), hexOf(c.row[i])) << "x " << 10 + i;
        }
    }
}

TYPED_TEST(KGraphicD3DTest, MaskedBlitsTakeTheirAlphaFromTheMaskPicture) {
    ASSERT_TRUE(this->open());
    auto* red = this->solid(4, 4, kRed);
    // Left half opaque, right half transparent.
    std::vector<uint32_t> maskPixels(16);
    for (int i = 0; i < 16; ++i) maskPixels[size_t(i)] = (i % 4) < 2 ? opaque(kWhite) : 0;
    auto* mask = this->fromPixels(4, 4, maskPixels);
    struct Case {
        bool flipX;
        std::vector<uint32_t> row; // pixels 10..13 of row 21
    };
    // The red picture looks the same either way round, so the flipped case shows that the flip
    // reaches the mask: its opaque half moves from x 10 and 11 to 12 and 13.
    const Case cases[] = {{false, {kRed, kRed, kBlack, kBlack}}, {true, {kBlack, kBlack, kRed, kRed}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flipX);
        this->clearFrame();
        red->blitRectWithMask(0, 0, 4, 4, mask, 0, 0, 4, 4, 10, 20, 14, 24, c.flipX, false);
        const auto f = this->frame();
        for (size_t i = 0; i < c.row.size(); ++i) EXPECT_EQ(hexOf(this->at(f, 10 + int(i), 21)), hexOf(c.row[i]));
    }
    // Stage 1 is given up again: a plain blit afterwards is whole.
    this->clearFrame();
    // A pixel in the half that the last masks cleared or kept would betray a mask still in use.
    // The plain blit has to show all four columns of the picture.
    red->blitAlphaRect(0, 0, 4, 4, 10, 20);
    EXPECT_EQ(this->at(this->frame(), 13, 21), kRed);
}

// ---- device loss ----

TYPED_TEST(KGraphicD3DTest, DrawsOnALostDeviceAreSkippedAndMarkTheDeviceNotReady) {
    ASSERT_TRUE(this->open());
    auto* q = this->quadrants();
    auto* tiled = this->halves();
    struct Case {
        const char* name;
        std::function<void()> draw;
    };
    const Case cases[] = {
        {"blitRect", [&] { q->blitRect(0, 0, 4, 4, 10, 20); }},
        {"blitAlphaRectFx", [&] { q->blitAlphaRectFx(0, 0, 4, 4, 10, 20, 10, 1, 1); }},
        {"tiled blit", [&] { tiled->blitRect(1020, 0, 1028, 4, 10, 20); }},
        {"stretch", [&] { q->stretchAlphaRect(0, 0, 4, 4, 10, 20, 18, 28); }},
        {"arbitrary quad", [&] { q->blitArbitraryQuad(0, 0, 4, 0, 4, 4, 0, 4, 10, 20, 14, 20, 14, 24, 10, 24); }},
        {"tiled arbitrary quad",
         [&] { tiled->blitArbitraryQuad(1020, 0, 1028, 0, 1028, 4, 1020, 4, 10, 20, 18, 20, 18, 24, 10, 24); }},
        {"masked blit", [&] { q->blitRectWithMask(0, 0, 4, 4, q, 0, 0, 4, 4, 10, 20, 14, 24); }},
        {"rectangle", [&] { q->drawRect(10, 20, 14, 24, 1, 1, 1, 1); }},
        {"line", [&] { q->drawLine(10, 20, 14, 24, 1, 1, 1, 1); }},
        {"pixel", [&] { q->plotPixel(10, 20, 1, 1, 1, 1); }},
        {"window fill", [&] { TypeParam::fillColorRect(10, 20, 14, 24, 1, 1, 1, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a ready device and a black frame, both arranged before the loss is
        // reported, so the draw under test is what meets the lost device.
        this->window()->setDeviceNotReady(false);
        this->clearFrame();
        this->control().cooperativeLevels = {d3d::kDeviceLost};
        const size_t before = this->draws();
        c.draw();
        EXPECT_EQ(this->draws(), before);
        // The draw does more than return early: it marks the window's device as not ready, which
        // is how the rest of the engine learns of the loss.
        EXPECT_TRUE(this->window()->isDeviceNotReady());
        // The loss and the mark are both taken back before the frame is read, as the read-back
        // needs a working device.
        this->control().cooperativeLevels.clear();
        this->window()->setDeviceNotReady(false);
        EXPECT_EQ(this->countOf(this->frame(), kBlack), kSize * kSize);
        // With the device back the same draw shows.
        c.draw();
        // Repeating the same call with the device back must reach the device. This shows that the
        // draw was skipped for the loss and not for its arguments.
        EXPECT_GT(this->draws(), before);
    }
}

TYPED_TEST(KGraphicD3DTest, LoadsWaitForALostDeviceToBeResetThroughTheWindow) {
    ASSERT_TRUE(this->open());
    // The device first reports that it is lost, when it can't be reset yet, and then that it is
    // ready for a reset. The load has to wait through the first state and act on the second.
    this->control().cooperativeLevels = {d3d::kDeviceLost, d3d::kDeviceNotReset};
    const int resets = this->control().resetsSucceeded;
    // The load itself runs the wait and the reset and returns when the texture exists. The checks
    // after it expect one reset, no mark left on the window, and a picture that draws.
    auto* picture = this->solid(4, 4, kGreen);
    EXPECT_TRUE(this->m_log.contains(std::string(TypeParam::kPrefix) + ": device lost, waiting for reset"));
    EXPECT_EQ(this->control().resetsSucceeded, resets + 1);
    EXPECT_FALSE(this->window()->isDeviceNotReady());
    this->clearFrame();
    picture->blitRect(0, 0, 4, 4, 0, 0);
    EXPECT_EQ(this->at(this->frame(), 1, 1), kGreen);
}

TYPED_TEST(KGraphicD3DTest, PicturesFromFilesAndArraysAreRebuiltAfterTheirResourcesGo) {
    ASSERT_TRUE(this->open());
    this->m_dir.write("red.png", this->encodedPng(4, 4, std::vector<uint32_t>(16, opaque(kRed))));
    this->m_dir.write("mask.png", this->encodedPng(4, 4, std::vector<uint32_t>(16, opaque(kWhite))));
    auto* fromFile = this->keep(std::make_unique<typename TestFixture::Picture>());
    ASSERT_TRUE(fromFile->loadPicture(this->m_dir.file("red.png").c_str(), true, true, false));
    auto* withMask = this->keep(std::make_unique<typename TestFixture::Picture>());
    // The mask is white throughout, so its green channel makes each pixel opaque and the picture
    // looks like the plain red file. What matters is that a restore has to find and combine both
    // files again.
    ASSERT_TRUE(withMask->loadPictureWithMask(this->m_dir.file("red.png").c_str(), this->m_dir.file("mask.png").c_str(),
                                              true, false));
    auto* fromArray = this->solid(4, 4, kGreen);
    auto* tiledArray = this->halves();
    const std::string png = this->encodedPng(4, 4, std::vector<uint32_t>(16, opaque(kBlue)));
    auto* fromMemory = this->keep(std::make_unique<typename TestFixture::Picture>());
    ASSERT_TRUE(fromMemory->loadPictureFromPtr("b.png", reinterpret_cast<const unsigned char*>(png.data()), png.size(),
                                               true, true, false));
    auto* target = this->keep(std::make_unique<typename TestFixture::Picture>());
    ASSERT_TRUE(target->makeRenderTarget(16, 16, true, true, false));

    // Only the targets go, then everything.
    TypeParam::releaseDeviceResources(false);
    // The first call, with false, takes render targets alone, because a reset can't go ahead while
    // default pool resources are held. Managed textures must still be there afterwards.
    EXPECT_EQ(target->getSlotTexture(0), nullptr);
    EXPECT_NE(fromFile->getSlotTexture(0), nullptr);
    TypeParam::releaseDeviceResources(true);
    for (auto* p : {fromFile, withMask, fromArray, tiledArray, fromMemory}) EXPECT_EQ(p->getSlotTexture(0), nullptr);
    // The device has to be attached again before the first restorePicture(), as textures can't be
    // made without one.
    TypeParam::attachDevice(this->window());
    for (auto* p : {fromFile, withMask, fromArray, tiledArray, fromMemory, target}) p->restorePicture();
    EXPECT_TRUE(tiledArray->isTiled());
    // A restored target has a texture again but not its old contents, and says so to whoever has
    // to redraw it. The draw into it at the end of the test shows that it is usable once more.
    EXPECT_TRUE(target->isRenderTargetLost());
    EXPECT_EQ(fromMemory->getSlotTexture(0), nullptr) << "a picture from memory cannot be rebuilt";
    this->clearFrame();
    fromFile->blitRect(0, 0, 4, 4, 0, 0);
    withMask->blitAlphaRect(0, 0, 4, 4, 4, 0);
    fromArray->blitRect(0, 0, 4, 4, 8, 0);
    tiledArray->blitRect(1022, 0, 1026, 4, 12, 0);
    const auto f = this->frame();
    EXPECT_EQ(this->at(f, 1, 1), kRed);
    EXPECT_EQ(this->at(f, 5, 1), kRed);
    EXPECT_EQ(this->at(f, 9, 1), kGreen);
    EXPECT_EQ(this->at(f, 13, 1), kRed);
    EXPECT_EQ(this->at(f, 15, 1), kGreen);
    // The target draws again.
    target->beginRenderToTarget();
    fromArray->blitRect(0, 0, 4, 4, 0, 0);
    target->endRenderToTarget();
    EXPECT_EQ(hexOf(this->saved(target)[0]), hexOf(opaque(kGreen)));
}

// ---- render targets ----

TYPED_TEST(KGraphicD3DTest, RenderTargetsNestAndAnEndReturnsToTheTargetUnderneathUncleared) {
    ASSERT_TRUE(this->open());
    auto* red = this->solid(8, 8, kRed);
    auto* green = this->solid(8, 8, kGreen);
    auto* blue = this->solid(8, 8, kBlue);
    auto* outer = this->keep(std::make_unique<typename TestFixture::Picture>());
    auto* inner = this->keep(std::make_unique<typename TestFixture::Picture>());
    ASSERT_TRUE(outer->makeRenderTarget(32, 32, true, true, false));
    ASSERT_TRUE(inner->makeRenderTarget(32, 32, true, true, false));
    EXPECT_TRUE(outer->isRenderTarget());
    EXPECT_FALSE(outer->isTiled());
    EXPECT_EQ(outer->getWidth(), 32.0f);
    // A target of 32 is held in a texture of at least 64.
    EXPECT_EQ(outer->getTextureWidth(), 64.0f);
    // From here on blits go into the target, and the window's view takes the target's size of 32,
    // returning to the window's own size when the outermost target ends.
    outer->beginRenderToTarget();
    EXPECT_TRUE(this->window()->isRenderTargetMode());
    EXPECT_EQ(this->window()->getViewWidth(), 32);
    red->blitRect(0, 0, 8, 8, 0, 0);
    inner->beginRenderToTarget();
    green->blitRect(0, 0, 8, 8, 0, 0);
    inner->endRenderToTarget();
    // With the inner target ended, the outer one must be back at the front of the stack. The
    // stack's first entry is null when no target is open.
    EXPECT_EQ(TypeParam::cache().targetStack[0], outer);
    EXPECT_TRUE(this->window()->isRenderTargetMode());
    // Drawn beside the earlier red, not over it. Finding both in the outer target at the end
    // proves that drawing returned there and that the return did not clear it.
    blue->blitRect(0, 0, 8, 8, 16, 0);
    outer->endRenderToTarget();
    EXPECT_EQ(TypeParam::cache().targetStack[0], nullptr);
    EXPECT_FALSE(this->window()->isRenderTargetMode());
    EXPECT_EQ(this->window()->getViewWidth(), kSize);

    this->clearFrame();
    outer->blitRect(0, 0, 32, 32, 0, 0);
    // The inner target is shown 40 to the right. Its green is probed at x = 44, and x = 60 is its
    // own column 20, where blue would show if the draw after the inner end had gone to the wrong
    // target.
    inner->blitRect(0, 0, 32, 32, 40, 0);
    const auto f = this->frame();
    EXPECT_EQ(hexOf(this->at(f, 4, 4)), hexOf(kRed));
    EXPECT_EQ(hexOf(this->at(f, 20, 4)), hexOf(kBlue));
    EXPECT_EQ(hexOf(this->at(f, 12, 4)), hexOf(kBlack));
    EXPECT_EQ(hexOf(this->at(f, 44, 4)), hexOf(kGreen));
    EXPECT_EQ(hexOf(this->at(f, 60, 4)), hexOf(kBlack));
    // The target's pixels read back through the device's copy of a render target.
    const std::vector<uint32_t> pixels = this->saved(outer);
    ASSERT_EQ(pixels.size(), 32u * 32u);
    // Saved rows have the picture's width of 32, not the texture's 64, so pixel (4, 4) is element
    // 4 * 32 + 4.
    EXPECT_EQ(hexOf(pixels[4 * 32 + 4] & 0xFFFFFF), hexOf(kRed));
    EXPECT_EQ(hexOf(pixels[4 * 32 + 20] & 0xFFFFFF), hexOf(kBlue));
}

TYPED_TEST(KGraphicD3DTest, AClearedTargetStartsTransparentAndItsContentsAreLostOnceAfterAReset) {
    ASSERT_TRUE(this->open());
    auto* red = this->solid(8, 8, kRed);
    auto* target = this->keep(std::make_unique<typename TestFixture::Picture>());
    ASSERT_TRUE(target->makeRenderTarget(16, 16, true, true, false));
    EXPECT_FALSE(target->isRenderTargetLost());
    // The window's clear colour is an opaque blue so that a target cleared with it would be
    // noticed: the target must start at 0 in all four channels. The value expected from
    // getClearColorArgb() has blue in the low byte, the opposite order to the pixel words of this
    // test.
    this->window()->setClearColor(0, 0, 1, 1);
    target->beginRenderToTarget();
    red->blitRect(0, 0, 8, 8, 0, 0);
    target->endRenderToTarget();
    // The window's clear colour is kept for the window.
    EXPECT_EQ(this->window()->getClearColorArgb(), 0xFF0000FFu);
    std::vector<uint32_t> pixels = this->saved(target);
    ASSERT_EQ(pixels.size(), 256u);
    EXPECT_EQ(hexOf(pixels[0]), hexOf(opaque(kRed)));
    // Pixel (12, 12) lies outside the 8x8 red blit, so it still holds what the clear put there.
    // Alpha is compared as well.
    EXPECT_EQ(hexOf(pixels[12 * 16 + 12]), hexOf(0));

    // A reset at the next present: the target is made again, lost once.
    this->control().cooperativeLevels = {d3d::kDeviceNotReset};
    // Presenting the frame meets a device that is ready to be reset, and the window resets it
    // there. The target is released and made again on the way without the test calling anything on
    // it.
    this->m_window->flipBackBuffer(false);
    EXPECT_GE(this->control().resetsSucceeded, 1);
    EXPECT_NE(target->getSlotTexture(0), nullptr);
    EXPECT_TRUE(target->isRenderTarget());
    // Asking clears the answer: the first call reports the loss and the second does not. A caller
    // has to act on the first true, as it will not be told again.
    EXPECT_TRUE(target->isRenderTargetLost());
    EXPECT_FALSE(target->isRenderTargetLost());
    // It still draws.
    target->beginRenderToTarget();
    // This time the red goes to the lower right, so (12, 12), transparent before the reset, has to
    // turn red.
    red->blitRect(0, 0, 8, 8, 8, 8);
    target->endRenderToTarget();
    pixels = this->saved(target);
    ASSERT_EQ(pixels.size(), 256u);
    EXPECT_EQ(hexOf(pixels[12 * 16 + 12]), hexOf(opaque(kRed)));
    // A picture that is not a target is never lost.
    EXPECT_FALSE(red->isRenderTargetLost());
}

TYPED_TEST(KGraphicD3DTest, APresentEndsTargetsLeftOpen) {
    ASSERT_TRUE(this->open());
    auto* target = this->keep(std::make_unique<typename TestFixture::Picture>());
    ASSERT_TRUE(target->makeRenderTarget(16, 16, true, true, false));
    target->beginRenderToTarget();
    // The target is still open when the frame is presented. The window has to log the missing end,
    // close the target and return to its own view, or later frames would go into the picture.
    this->m_window->flipBackBuffer(false);
    EXPECT_TRUE(this->m_log.contains(std::string(TypeParam::kPrefix) + ": missing endRenderToTarget"));
    EXPECT_EQ(TypeParam::cache().targetStack[0], nullptr);
    EXPECT_FALSE(this->window()->isRenderTargetMode());
    // Drawing goes to the back buffer again.
    this->clearFrame();
    this->solid(4, 4, kGreen)->blitRect(0, 0, 4, 4, 2, 2);
    EXPECT_EQ(this->at(this->frame(), 3, 3), kGreen);
    // A target deleted while open leaves the stack.
    {
        // This picture is destroyed at the end of the block with its target still open. It must
        // take itself off the stack, which would otherwise keep a pointer to a picture that no
        // longer exists.
        typename TestFixture::Picture open;
        ASSERT_TRUE(open.makeRenderTarget(16, 16, true, true, false));
        open.beginRenderToTarget();
        EXPECT_EQ(TypeParam::cache().targetStack[0], &open);
    }
    EXPECT_EQ(TypeParam::cache().targetStack[0], nullptr);
    // With nothing open, closing the targets has to be harmless.
    TypeParam::closeOpenTargets();
}

TYPED_TEST(KGraphicD3DTest, TargetsBindTheirOwnDepthSurfaceAndTheBackBufferComesBack) {
    ASSERT_TRUE(this->open());
    ASSERT_TRUE(this->window()->hasDepthBuffer());
    // The window's own depth surface as the render cache keeps it, which is what has to be bound
    // again after a target ends.
    const d3d::Surface* saved = TypeParam::cache().savedDepth;
    ASSERT_NE(saved, nullptr);
    typename TestFixture::Picture plain;
    typename TestFixture::Picture deep;
    ASSERT_TRUE(plain.makeRenderTarget(16, 16, true, true, false));
    ASSERT_TRUE(deep.makeRenderTarget(16, 16, true, true, true));
    // A reference to the layer's record of depth bindings, not a copy. It grows with each binding,
    // which is why sizes are stored in before and compared afterwards.
    const auto& bound = this->control().depthSurfaces;

    size_t before = bound.size();
    plain.beginRenderToTarget();
    if (TypeParam::kTargetsUnbindDepth) {
        ASSERT_EQ(bound.size(), before + 1);
        EXPECT_EQ(bound.back(), nullptr) << "drawn with no depth buffer";
    } else {
        EXPECT_EQ(bound.size(), before) << "the window's depth buffer stays";
    }
    plain.endRenderToTarget();
    ASSERT_FALSE(bound.empty());
    EXPECT_EQ(bound.back(), saved);

    before = bound.size();
    deep.beginRenderToTarget();
    // One binding for the target's own depth surface, which must be neither null nor the window's.
    // A single call also shows that nothing else was bound on the way.
    ASSERT_EQ(bound.size(), before + 1);
    EXPECT_NE(bound.back(), nullptr);
    EXPECT_NE(bound.back(), saved);
    deep.endRenderToTarget();
    EXPECT_EQ(bound.back(), saved);
    // The targets' colour surfaces went in and the back buffer came back.
    const auto& targets = this->control().renderTargets;
    // Two begin and end pairs give at least four bindings: a target, the back buffer, the other
    // target, the back buffer. The last but one is the deep target, asked for at 16 but held in a
    // texture of 64.
    ASSERT_GE(targets.size(), 4u);
    EXPECT_FALSE(targets[targets.size() - 2].backBuffer);
    EXPECT_EQ(targets[targets.size() - 2].width, 64u);
    EXPECT_TRUE(targets.back().backBuffer);
}

TYPED_TEST(KGraphicD3DTest, RenderTargetsThatCannotBeMadeAreReportedAndLogged) {
    ASSERT_TRUE(this->open());
    const std::string p = TypeParam::kPrefix;
    struct Case {
        const char* name;
        std::function<void(FailingDirect3D::Control&)> arm;
        bool depth;
        std::string line; // empty: no line expected
    };
    // Each case breaks a different step: making the texture, getting its surface, making the depth
    // buffer. The size in the log is that of the texture, 64x64 for a target of 40x40, and
    // 0x80004005 is the code of kFail.
    const Case cases[] = {
        {"texture refused", [](auto& c) {
             // Restricting the failure to render targets keeps it from being used up by an
             // ordinary texture.
             c.textureFailRenderTargetsOnly = true;
             c.textureFailNext = 1;
             c.textureFailCode = d3d::kFail;
         }, false, p + ": CreateSurface returned 0x80004005 for a render target, size 64x64, pixel format 21, ERROR"},
        {"no surface", [](auto& c) { c.surfaceLevelFailures = 1; }, false, ""},
        {"no depth buffer", [](auto& c) { c.depthStencilFailures = 6; }, true,
         p + ": CreateDepthStencilSurface returned 0x80004005 while creating render target depth buffer, ERROR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(this->window()->hasDepthBuffer());
        c.arm(this->control());
        typename TestFixture::Picture target;
        EXPECT_FALSE(target.makeRenderTarget(40, 40, true, true, c.depth));
        EXPECT_EQ(target.getSlotTexture(0), nullptr);
        // All knobs are put back, whichever the case had set, so failures that were not used up
        // don't reach the next case.
        this->control().textureFailNext = 0;
        this->control().textureFailRenderTargetsOnly = false;
        this->control().surfaceLevelFailures = 0;
        this->control().depthStencilFailures = 0;
        if (!c.line.empty()) EXPECT_TRUE(this->m_log.contains(c.line)) << c.line;
        // Beginning a target that failed changes nothing.
        target.beginRenderToTarget();
        EXPECT_EQ(TypeParam::cache().targetStack[0], nullptr);
    }
    // With the failures gone, the same request succeeds, so the failed attempts left the device
    // and the window in working order.
    typename TestFixture::Picture withDepth;
    EXPECT_TRUE(withDepth.makeRenderTarget(40, 40, true, true, true));
}

TYPED_TEST(KGraphicD3DTest, OutOfVideoMemoryForATargetFlushesFilePicturesAndBringsThemBack) {
    ASSERT_TRUE(this->open());
    const std::string p = TypeParam::kPrefix;
    this->m_dir.write("red.png", this->encodedPng(4, 4, std::vector<uint32_t>(16, opaque(kRed))));
    this->m_dir.write("green.png", this->encodedPng(4, 4, std::vector<uint32_t>(16, opaque(kGreen))));
    auto* first = this->keep(std::make_unique<typename TestFixture::Picture>());
    auto* second = this->keep(std::make_unique<typename TestFixture::Picture>());
    ASSERT_TRUE(first->loadPicture(this->m_dir.file("red.png").c_str(), true, true, false));
    ASSERT_TRUE(second->loadPicture(this->m_dir.file("green.png").c_str(), true, true, false));
    auto* fromMemory = this->solid(4, 4, kBlue);
    struct Case {
        int failures;
        bool made;
        std::string line;
    };
    // Each failure frees one file picture and is followed by another try. One failure means one
    // picture flushed, two mean both. The third failure comes after both file pictures have gone,
    // so there is nothing left to flush and the target is given up.
    const Case cases[] = {
        {1, true, p + ": render target created after flushing 1 texture"},
        {2, true, p + ": render target created after flushing 2 textures"},
        {3, false,
         p + ": CreateSurface (render target) returned 0x8876017C after flushing managed textures, size 64x64, "
             "pixel format 21, ERROR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failures);
        // The failures apply to render targets alone, so the flushed pictures can load their
        // textures again even in the case where the target is never made.
        this->control().textureFailRenderTargetsOnly = true;
        this->control().textureFailCode = d3d::kOutOfVideoMemory;
        this->control().textureFailNext = c.failures;
        typename TestFixture::Picture target;
        // A target of 50x50 needs a texture of 64x64, the size that appears in the log lines.
        EXPECT_EQ(target.makeRenderTarget(50, 50, true, true, false), c.made);
        this->control().textureFailNext = 0;
        this->control().textureFailRenderTargetsOnly = false;
        EXPECT_TRUE(this->m_log.contains(p + ": out of VRAM for render target, size 64x64, pixel format 21, flushing"));
        EXPECT_TRUE(this->m_log.contains(c.line)) << c.line;
        // Every flushed picture is back and draws; the one from memory was never touched.
        this->clearFrame();
        first->blitRect(0, 0, 4, 4, 0, 0);
        second->blitRect(0, 0, 4, 4, 4, 0);
        fromMemory->blitRect(0, 0, 4, 4, 8, 0);
        const auto f = this->frame();
        EXPECT_EQ(this->at(f, 1, 1), kRed);
        EXPECT_EQ(this->at(f, 5, 1), kGreen);
        EXPECT_EQ(this->at(f, 9, 1), kBlue);
    }
}

// ---- loading and read-back ----

TYPED_TEST(KGraphicD3DTest, LoadModesDecodeUploadOrRefuse) {
    ASSERT_TRUE(this->open());
    const std::string png = this->encodedPng(4, 2, std::vector<uint32_t>(8, opaque(kGreen)), false);
    const auto* bytes = reinterpret_cast<const unsigned char*>(png.data());
    typename TestFixture::Picture picture;
    // The last argument is the load mode. Mode 1 decodes without uploading: the size is known and
    // there is no texture yet.
    EXPECT_TRUE(picture.loadPictureFromPtr("a.png", bytes, png.size(), true, true, false, 1));
    EXPECT_EQ(picture.getWidth(), 4.0f);
    EXPECT_EQ(picture.getSlotTexture(0), nullptr);
    // Mode 2 uploads what mode 1 left decoded, so it takes no bytes. The decoded image is used up
    // by this, which makes a second call fail.
    EXPECT_TRUE(picture.loadPictureFromPtr("a.png", nullptr, 0, true, true, false, 2));
    ASSERT_NE(picture.getSlotTexture(0), nullptr);
    // Nothing decoded is left for a second upload.
    EXPECT_FALSE(picture.loadPictureFromPtr("a.png", nullptr, 0, true, true, false, 2));
    // Mode 3 is refused even though the data is good.
    EXPECT_FALSE(picture.loadPictureFromPtr("a.png", bytes, png.size(), true, true, false, 3));
    // Ten bytes hold the PNG signature and little more, so decoding has to fail cleanly on data
    // that is cut short.
    EXPECT_FALSE(picture.loadPictureFromPtr("a.png", bytes, 10, true, true, false));
    EXPECT_FALSE(picture.loadPicture(this->m_dir.file("missing.png").c_str(), true, true, false));
    this->m_dir.write("a.png", png);
    // The file was encoded without alpha while the call allows alpha. The file decides, and the
    // texture gets a format without an alpha channel.
    ASSERT_TRUE(picture.loadPicture(this->m_dir.file("a.png").c_str(), true, true, false));
    // A picture without alpha in its file gets an opaque format.
    EXPECT_EQ(picture.getSlotFormat(0), int(d3d::kX8R8G8B8));
    this->clearFrame();
    picture.blitRect(0, 0, 4, 2, 10, 10);
    EXPECT_EQ(this->at(this->frame(), 13, 11), kGreen);
}

TYPED_TEST(KGraphicD3DTest, ArraysAreKeptForReloadingAndTheBackBufferCanBeGrabbed) {
    ASSERT_TRUE(this->open());
    std::vector<uint32_t> pixels(16, opaque(kRed));
    typename TestFixture::Picture picture;
    ASSERT_TRUE(picture.makePictureFromArray(pixels.data(), 4, 4, true, true, false));
    // The texture holds a copy made at load time, so overwriting the array changes nothing on its
    // own. reloadFromArray() then has to read the caller's array again and pick up the blue.
    std::fill(pixels.begin(), pixels.end(), opaque(kBlue));
    EXPECT_EQ(hexOf(this->texels(&picture)[0]), hexOf(texelOf(opaque(kRed))));
    picture.reloadFromArray();
    EXPECT_EQ(hexOf(this->texels(&picture)[0]), hexOf(texelOf(opaque(kBlue))));

    this->clearFrame();
    this->solid(10, 10, kRed)->blitRect(0, 0, 10, 10, 5, 5);
    typename TestFixture::Picture grabbed;
    // With no region given, the grab covers the window's whole area. The picture has to report
    // that size and not the size of its texture.
    ASSERT_TRUE(grabbed.grabBackBuffer(nullptr, false));
    EXPECT_EQ(grabbed.getWidth(), float(kSize));
    EXPECT_EQ(grabbed.getHeight(), float(kSize));
    int w = 0;
    int h = 0;
    const std::vector<uint32_t> back = this->saved(&grabbed, &w, &h);
    ASSERT_EQ(w, kSize);
    ASSERT_EQ(back.size(), size_t(kSize) * kSize);
    // The red square covers 5 to 14 in both directions, so (8, 8) is inside it and (30, 30)
    // outside. Both are expected to be opaque, the black background included.
    EXPECT_EQ(hexOf(back[size_t(8) * kSize + 8]), hexOf(opaque(kRed)));
    EXPECT_EQ(hexOf(back[size_t(30) * kSize + 30]), hexOf(opaque(kBlack)));
}

TYPED_TEST(KGraphicD3DTest, SavedPicturesHoldTheirPixelsAndAnUnwritableFileFails) {
    this->control().squareTexturesOnly = false;
    ASSERT_TRUE(this->open());
    auto* tiled = this->halves();
    int w = 0;
    int h = 0;
    // Saving a tiled picture has to join its two textures into one image of the full 2048x16.
    const std::vector<uint32_t> pixels = this->saved(tiled, &w, &h);
    ASSERT_EQ(w, 2048);
    ASSERT_EQ(h, 16);
    // The two outer columns and the two on either side of the seam, in the last row. A tile that
    // was shifted, left out or cut short in height would show at one of them.
    for (int x : {0, 1023, 1024, 2047}) {
        EXPECT_EQ(hexOf(pixels[size_t(15) * 2048 + size_t(x)]), hexOf(opaque(x < 1024 ? kRed : kGreen))) << x;
    }
    // The folder does not exist, so the file can't be opened for writing. savePicture() has to
    // return false and name the path in its log line.
    const std::string unwritable = this->m_dir.file("no such folder/picture.png");
    EXPECT_FALSE(tiled->savePicture(unwritable.c_str(), K_IMAGE_PNG));
    EXPECT_TRUE(this->m_log.contains(std::string(TypeParam::kPrefix) + ": failed to write '" + unwritable +
                                     "' for savePicture, ERROR"));
    // An unknown format fails while encoding, a separate step from writing with a message of its
    // own. The format appears in that message as its number, -1.
    EXPECT_FALSE(tiled->savePicture(this->m_dir.file("picture.xyz").c_str(), K_IMAGE_UNKNOWN));
    EXPECT_TRUE(this->m_log.contains(std::string(TypeParam::kPrefix) + ": failed to encode image in format -1 for savePicture"));
}

} // namespace graphic_d3d_test
