// The Direct3D 9 and 8 vertex batches, drawn through a real window and pictures of each back end
// on the failing test layer (which forwards to our OpenGL device and records what it is asked),
// with the frames read back from the back buffer.
#include "engine/KFactories.h"
#include "engine/KImage.h"
#include "engine/d3d/D3D8RenderCache.h"
#include "engine/d3d/D3D9RenderCache.h"
#include "engine/d3d/KBatchD3D.h"
#include "engine/d3d/KBatchD3D9.h"
#include "engine/d3d/KGraphicD3D.h"
#include "engine/d3d/KGraphicD3D9.h"
#include "engine/d3d/KWindowD3D.h"
#include "engine/d3d/KWindowD3D9.h"
#include "platform/d3d/D3DTypes.h"
#include "tests/support/FailingDirect3D.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace batch_d3d_test {

namespace d3d = platform::d3d;
using testsupport::FailingDirect3D;

// Type parameter of the fixture: it names the batch, picture, renderer and render cache of one
// back end, so that the same test bodies run against both.
struct D3D9Kind {
    using Batch = KBatchD3D9;
    using Picture = KGraphicD3D9;
    static constexpr int kRenderer = K_RENDERER_D3D9;
    static constexpr const char* kPrefix = "D3D9";
    // Returns the live cache by reference. A test that changes it must put the values back, since
    // it outlives the test.
    static D3DRenderCache& cache() { return D3D9RenderCache::get(); }
};
// The Direct3D 8 counterpart. It must offer the same member names as D3D9Kind, because the tests
// reach them only through the type parameter.
struct D3D8Kind {
    using Batch = KBatchD3D;
    using Picture = KGraphicD3D;
    static constexpr int kRenderer = K_RENDERER_D3D8;
    // Also the expected start of the batch's log lines, not just a label for test names.
    static constexpr const char* kPrefix = "D3D8";
    static D3DRenderCache& cache() { return D3D8RenderCache::get(); }
};

// Width and height of the window and of the frame read back; pixel coordinates in the tests must
// stay below it.
constexpr int kSize = 256;
// Frame pixels are compared without alpha: 0x00BBGGRR.
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kGreen = 0x00FF00;

// Drops the top byte, so that whatever alpha the back buffer holds does not affect comparisons.
uint32_t rgbOf(uint32_t pixel) {
    return pixel & 0xFFFFFF;
}

// Six digits in the order blue, green, red, so a failed comparison of kRed prints 0000FF.
std::string hexRgb(uint32_t rgb) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", rgb);
    return text;
}

// Creates a real window on the recording test layer, then a white picture, then a black frame.
// Tests draw through a batch of the kind, and check both the pixels read back and the calls the
// layer recorded.
template <class Kind> class KBatchD3DTest : public ::testing::Test {
protected:
    using Batch = typename Kind::Batch;
    using Picture = typename Kind::Picture;

    void SetUp() override {
        m_window.reset(createKWindow(Kind::kRenderer));
        ASSERT_NE(m_window, nullptr);
        // A machine that cannot create the window skips the test instead of failing it.
        if (!m_window->createGameWindow(kSize, kSize, -1, true, "batches")) {
            std::fprintf(stderr, "*** SKIPPED: no %s window could be created ***\n", Kind::kPrefix);
            m_window.reset();
            GTEST_SKIP() << "no " << Kind::kPrefix << " window could be created";
        }
        // A white 4x4 picture: whatever texel a vertex samples, the vertex colour shows.
        m_picture = solid(4, 4, KImage::makePixel(255, 255, 255));
        // Without a texture the colour checks below would prove nothing, so the test stops here.
        ASSERT_NE(m_picture->getTextureWidth(), 0);
        clearFrame();
    }

    // The picture goes first, while the window and its device still exist. Both resets do nothing
    // if SetUp stopped early.
    void TearDown() override {
        m_picture.reset();
        m_window.reset();
    }

    // The cast is unchecked and relies on createKWindow returning a Direct3D window for the
    // renderers of both kinds.
    KWindowD3DBase* window() { return static_cast<KWindowD3DBase*>(m_window.get()); }
    FailingDirect3D::Control& control() { return m_fake.control(); }

    // A picture of one colour.
    std::unique_ptr<Picture> solid(int width, int height, uint32_t pixel) {
        // Takes width x height pixels of the same value; a failed upload is reported here but the
        // picture is still returned.
        std::vector<uint32_t> pixels(size_t(width) * size_t(height), pixel);
        auto picture = std::make_unique<Picture>();
        EXPECT_TRUE(picture->makePictureFromArray(pixels.data(), width, height, true, true, false));
        return picture;
    }

    void clearFrame() {
        // The clear colour has to be in place before the world view call, which does the clearing.
        m_window->setClearColor(0, 0, 0, 1);
        m_window->setWorldView(0, 0, 0, 1, true);
    }

    // The back buffer's game area, rows from the top, colours only.
    std::vector<uint32_t> frame() {
        KImage image;
        EXPECT_TRUE(window()->getBackBufferAsImage(kSize, kSize, &image));
        // Filled with a value that equals none of the test colours, so a failed read cannot pass
        // for a black or white frame.
        std::vector<uint32_t> out(size_t(kSize) * kSize, 0xDEAD);
        // The size and pointer are checked before the copy, since the loop reads kSize x kSize
        // pixels from the image.
        if (image.getWidth() == kSize && image.getHeight() == kSize && image.getPixels()) {
            for (size_t i = 0; i < out.size(); ++i)
                out[i] = rgbOf(image.getPixels()[i]);
        }
        return out;
    }
    // Reads the whole back buffer for one pixel. Tests with many lookups take frame() once and
    // index it themselves.
    uint32_t pixel(int x, int y) { return frame()[size_t(y) * kSize + size_t(x)]; }
    // Counts exact matches only; a pixel blended to a near colour is not included.
    int count(uint32_t rgb) {
        int n = 0;
        for (uint32_t p : frame())
            n += p == rgb ? 1 : 0;
        return n;
    }

    // Draws from vertex buffers (the batches'; pictures draw from memory) since `from`.
    std::vector<FailingDirect3D::DrawRecord> bufferDraws(size_t from = 0) {
        // `from` is an index into the full record, pictures' draws included, so callers take
        // control().draws.size() before they draw and pass that.
        std::vector<FailingDirect3D::DrawRecord> out;
        const auto& all = control().draws;
        for (size_t i = from; i < all.size(); ++i)
            if (!all[i].fromMemory) out.push_back(all[i]);
        return out;
    }
    // The bytes last written into the newest vertex buffer.
    const std::vector<uint8_t>& newestBufferData() { return control().vertexData.back(); }

    // Declared before the window and picture so that the fake is in place before they are created
    // and is removed only after they are destroyed.
    testsupport::ScopedFailingDirect3D m_fake;
    testsupport::LogCapture m_log;
    std::unique_ptr<KWindow> m_window;
    std::unique_ptr<Picture> m_picture;
};

using BatchKinds = ::testing::Types<D3D9Kind, D3D8Kind>;
class BatchKindNames {
public:
    // GoogleTest asks this for the name of each type, so results carry D3D9 or D3D8 in place of an
    // index.
    template <class T> static std::string GetName(int) { return T::kPrefix; }
};
TYPED_TEST_SUITE(KBatchD3DTest, BatchKinds, BatchKindNames);

// ---- life cycle ----

TYPED_TEST(KBatchD3DTest, BuffersAreMadeWithTheKindsLayoutAndReportTheirCreation) {
    struct Case {
        int vertices;
        int usage;
        bool allocated;
        // Bytes per vertex: 28 is position with rhw (16), colour (4) and texture coordinates (8);
        // 24 drops rhw; 32 is position (12), normal (12) and texture coordinates (8).
        unsigned stride;
        uint32_t fvf;
        uint32_t usageFlags;
    };
    // Usages 0 and 1 are rewritten while drawing and ask for a dynamic buffer; usage 2 is filled
    // once and asks for write-only alone.
    const uint32_t dynamic = d3d::kUsageDynamic | d3d::kUsageWriteOnly;
    const Case cases[] = {
        {30, 0, true, 28, d3d::kFvfXyzRhw | d3d::kFvfDiffuse | d3d::kFvfTex1, dynamic},
        {30, 1, true, 24, d3d::kFvfXyz | d3d::kFvfDiffuse | d3d::kFvfTex1, dynamic},
        {30, 2, true, 32, d3d::kFvfXyz | d3d::kFvfNormal | d3d::kFvfTex1, d3d::kUsageWriteOnly},
        {30, 3, false, 0, 0, 0}, // no such usage
        {30, -1, false, 0, 0, 0},
        {0, 1, false, 0, 0, 0}, // no room: no buffer
        {-6, 1, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vertices << " vertices, usage " << c.usage);
        typename TestFixture::Batch batch;
        // The count before the call shows that a refused request never reaches the device: it must
        // not grow.
        const size_t before = this->control().vertexBuffers.size();
        EXPECT_EQ(batch.allocateBuffer(c.vertices, c.usage), c.allocated);
        EXPECT_EQ(batch.hasVertexBuffer(), c.allocated);
        const auto& made = this->control().vertexBuffers;
        ASSERT_EQ(made.size(), before + (c.allocated ? 1 : 0));
        if (!c.allocated) continue;
        // For 30 vertices the sizes are 840, 720 and 960 bytes for usages 0, 1 and 2.
        EXPECT_EQ(made.back().bytes, c.stride * unsigned(c.vertices));
        EXPECT_EQ(made.back().fvf, c.fvf);
        EXPECT_EQ(made.back().usage, c.usageFlags);
        EXPECT_EQ(made.back().pool, int(d3d::kPoolDefault));
        EXPECT_EQ(batch.getVertexStride(), int(c.stride));
        EXPECT_EQ(batch.getVertexCapacity(), c.vertices);
    }
    typename TestFixture::Batch quads;
    // A quad is two triangles of three vertices, so five quads need 30 vertices, in a world-space
    // buffer of usage 1.
    EXPECT_TRUE(quads.allocateQuads(5));
    EXPECT_EQ(quads.getVertexCapacity(), 30);
    EXPECT_EQ(quads.getVertexUsage(), 1);
    EXPECT_FALSE(quads.allocateQuads(0));
}

// Makes the device refuse one buffer per usage and then calls the whole drawing interface, which
// has to do nothing without a buffer.
TYPED_TEST(KBatchD3DTest, AFailedBufferCreationIsLoggedReportedAndDrawsNothing) {
    struct Case {
        int vertices;
        int usage;
        const char* kind;
    };
    const Case cases[] = {{24, 1, "DYNL"}, {30, 0, "DYNTL"}, {9, 2, "STAT3D"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The failure counter covers one creation, so it is set again for each case and the
        // allocation after the loop succeeds.
        this->control().vertexBufferFailures = 1;
        this->control().vertexBufferFailCode = d3d::kOutOfVideoMemory;
        typename TestFixture::Batch batch;
        EXPECT_FALSE(batch.allocateBuffer(c.vertices, c.usage));
        EXPECT_FALSE(batch.hasVertexBuffer());
        char line[160];
        // The expected line contains the device's result code, the requested vertex count and the
        // name of the usage, so all three are checked at once.
        std::snprintf(line, sizeof line,
                      "%s: CreateVertexBuffer returned 0x8876017C for %d %s vertices, error",
                      TypeParam::kPrefix, c.vertices, c.kind);
        EXPECT_TRUE(this->m_log.contains(line)) << line;

        const size_t draws = this->control().draws.size();
        // beginBatch refuses to open without a buffer, so the queueing calls that follow find no
        // open batch. The static calls further down are tried as well, whatever the usage.
        batch.beginBatch(this->m_picture.get());
        EXPECT_FALSE(batch.isInBatch());
        batch.blitRect(0, 0, 4, 4, 10, 10);
        batch.drawTriangle(0, 0, 10, 0, 0, 10, 1, 1, 1, 1);
        batch.endBatch();
        batch.lockVertices();
        batch.setVertex(0, 0, 0, 0, 0, 0, 1, 0, 0);
        batch.unlockVertices();
        batch.drawVertices(0, 3, this->m_picture.get());
        EXPECT_TRUE(this->bufferDraws(draws).empty());
    }
    // Checked on the pixels too: the entire frame is still black after the three failed cases.
    EXPECT_EQ(this->count(kBlack), kSize * kSize);
    // The next allocation, with the device willing, works again.
    typename TestFixture::Batch batch;
    EXPECT_TRUE(batch.allocateQuads(4));
}

// Freeing drops the queued quad, closes the batch and takes it out of the set that a device reset
// remakes.
TYPED_TEST(KBatchD3DTest, AFreedBatchQueuesNothingAndIsNotRemadeAfterAReset) {
    typename TestFixture::Batch batch;
    ASSERT_TRUE(batch.allocateQuads(4));
    batch.beginBatch(this->m_picture.get());
    batch.blitRect(1, 1, 3, 3, 10, 10);
    // Freed on purpose with a quad queued and the batch still open.
    batch.freeBuffer();
    EXPECT_FALSE(batch.isInBatch());
    batch.blitRect(1, 1, 3, 3, 20, 20); // would be written into the freed copy
    batch.endBatch();
    batch.beginBatch(this->m_picture.get());
    EXPECT_FALSE(batch.isInBatch());
    const size_t made = this->control().vertexBuffers.size();
    // The two halves of a device reset, called directly. A batch without an allocation must not
    // gain a buffer from them.
    TestFixture::Batch::releaseAllBuffers();
    TestFixture::Batch::recreateAllBuffers();
    EXPECT_EQ(this->control().vertexBuffers.size(), made);
    EXPECT_FALSE(batch.hasVertexBuffer());
    EXPECT_EQ(this->count(kWhite), 0);
}

// ---- drawing: where the quads land ----

TYPED_TEST(KBatchD3DTest, QuadsLandOnThePixelsTheyCoverInBothDynamicKinds) {
    // Usage 1 queues world coordinates and usage 0 screen coordinates; the same calls must cover
    // the same pixels either way.
    for (int usage : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "usage " << usage);
        this->clearFrame();
        typename TestFixture::Batch batch;
        // Room for exactly the ten quads of the first batch, 10 x 6 vertices.
        ASSERT_TRUE(batch.allocateBuffer(60, usage));
        batch.beginBatch(this->m_picture.get());
        // Sources of 2x2 texels drawn unscaled, ten pixels apart, so that none overlap and the
        // white pixels add up to 10 x 4.
        for (int i = 0; i < 10; ++i)
            batch.blitRect(1, 1, 3, 3, float(i * 10), float(20 + (i % 3) * 10));
        batch.endBatch();
        EXPECT_EQ(this->count(kWhite), 40) << "ten 2x2 quads";
        // The left and top edges belong to a quad and the right and bottom ones do not: at (0, 20)
        // it covers columns 0 and 1 and rows 20 and 21.
        EXPECT_EQ(this->pixel(0, 20), kWhite);
        EXPECT_EQ(this->pixel(1, 21), kWhite);
        EXPECT_EQ(this->pixel(2, 20), kBlack);
        EXPECT_EQ(this->pixel(0, 22), kBlack);
        EXPECT_EQ(this->pixel(90, 20), kWhite);
        // Shapes take their own colour.
        batch.beginBatch(this->m_picture.get());
        // The second pair is a corner, not a size: the rectangle ends before x = 110 and y = 104,
        // so (109, 103) is its last pixel.
        batch.drawRect(100, 100, 110, 104, 1, 0, 0, 1);
        batch.drawTriangle(200, 200, 220, 200, 200, 220, 1, 0, 0, 1);
        batch.drawRect(0, 100, 10, 110, 1, 1, 1, 0);             // alpha 0: nothing
        batch.drawTriangle(0, 120, 10, 120, 0, 130, 1, 1, 1, 0); // nothing
        batch.endBatch();
        EXPECT_EQ(hexRgb(this->pixel(100, 100)), hexRgb(kRed));
        EXPECT_EQ(hexRgb(this->pixel(109, 103)), hexRgb(kRed));
        EXPECT_EQ(this->pixel(110, 100), kBlack);
        EXPECT_EQ(this->pixel(100, 104), kBlack);
        EXPECT_EQ(hexRgb(this->pixel(201, 201)), hexRgb(kRed));
        EXPECT_EQ(this->pixel(219, 219), kBlack);
        EXPECT_EQ(this->pixel(5, 105), kBlack);
        EXPECT_EQ(this->pixel(1, 121), kBlack);
    }
}

// Checks that zooming and turning leave the centre of the unscaled quad in place, and that an
// offset moves the pivot away from that centre.
TYPED_TEST(KBatchD3DTest, ZoomedBlitsKeepThePivotAndTurnedOnesTurnAboutTheirCentre) {
    for (int usage : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "usage " << usage);
        this->clearFrame();
        auto green = this->solid(10, 10, KImage::makePixel(0, 255, 0));
        typename TestFixture::Batch batch;
        ASSERT_TRUE(batch.allocateBuffer(24, usage));
        batch.beginBatch(green.get());
        // The unscaled quad spans 100 to 110 with its centre at 105. Doubled about that centre it
        // spans 95 to 115, which is 20 x 20 = 400 pixels.
        batch.blitAlphaRectFx(0, 0, 10, 10, 100, 100, 0, 2, 1);
        batch.blitAlphaRectFx(0, 0, 10, 10, 10, 10, 0, 0, 1); // zoom 0: nothing
        batch.blitAlphaRectFx(0, 0, 10, 10, 10, 10, 0, 1, 0); // blend 0: nothing
        batch.blitAlphaRectZoom(0, 0, 10, 10, 30, 30, -1, 1); // nothing
        batch.endBatch();
        EXPECT_EQ(this->pixel(95, 95), kGreen);
        EXPECT_EQ(this->pixel(114, 114), kGreen);
        EXPECT_EQ(this->pixel(94, 95), kBlack);
        EXPECT_EQ(this->pixel(115, 114), kBlack);
        // The count also proves that the three refused blits drew nothing, since they would have
        // added green pixels elsewhere.
        EXPECT_EQ(this->count(kGreen), 400);

        // A 20x10 bar in four quarters (left: red over blue, right: green over white) turned 90
        // degrees about its centre becomes 10x20, turned counter-clockwise on the screen: its left
        // end goes down and its top edge to the left.
        this->clearFrame();
        std::vector<uint32_t> barPixels(200);
        for (int i = 0; i < 200; ++i) {
            // Column i % 20 and row i / 20 of the 20x10 picture choose the quarter.
            const bool left = i % 20 < 10, top = i / 20 < 5;
            barPixels[size_t(i)] =
                left ? (top ? KImage::makePixel(255, 0, 0) : KImage::makePixel(0, 0, 255))
                     : (top ? KImage::makePixel(0, 255, 0) : KImage::makePixel(255, 255, 255));
        }
        typename TestFixture::Picture bar;
        ASSERT_TRUE(bar.makePictureFromArray(barPixels.data(), 20, 10, true, true, false));
        batch.beginBatch(&bar);
        // The centre is (60, 55), so the turned bar spans x 55 to 65 and y 45 to 65. The right
        // end, green over white, goes up, with green to the left.
        batch.blitAlphaRectFx(0, 0, 20, 10, 50, 50, 90, 1, 1);
        batch.endBatch();
        const std::vector<uint32_t> f = this->frame();
        const auto at = [&f](int x, int y) { return hexRgb(f[size_t(y) * kSize + size_t(x)]); };
        EXPECT_EQ(at(55, 45), hexRgb(kGreen));
        EXPECT_EQ(at(59, 54), hexRgb(kGreen));
        EXPECT_EQ(at(60, 45), hexRgb(kWhite));
        EXPECT_EQ(at(64, 54), hexRgb(kWhite));
        EXPECT_EQ(at(55, 55), hexRgb(kRed));
        EXPECT_EQ(at(59, 64), hexRgb(kRed));
        EXPECT_EQ(at(60, 55), hexRgb(0xFF0000));
        EXPECT_EQ(at(64, 64), hexRgb(0xFF0000));
        // The four pixels just outside the sides must be black, which fixes the turned bar's
        // extent to the pixel.
        EXPECT_EQ(at(54, 50), hexRgb(kBlack));
        EXPECT_EQ(at(65, 50), hexRgb(kBlack));
        EXPECT_EQ(at(60, 44), hexRgb(kBlack));
        EXPECT_EQ(at(60, 65), hexRgb(kBlack));

        // A zoom about an off-centre pivot: the pivot's pixel stays where it was.
        this->clearFrame();
        batch.beginBatch(green.get());
        // The centre is (105, 105) and the offset of -5 moves the pivot to (100, 100). Zoomed
        // twice, the quad grows only right and down, to 120.
        batch.blitAlphaRectZoom(0, 0, 10, 10, 100, 100, 2, 1, -5, -5); // pivot at the top-left corner
        batch.endBatch();
        EXPECT_EQ(this->pixel(100, 100), kGreen);
        EXPECT_EQ(this->pixel(119, 119), kGreen);
        EXPECT_EQ(this->pixel(99, 100), kBlack);
        EXPECT_EQ(this->pixel(120, 119), kBlack);
    }
}

TYPED_TEST(KBatchD3DTest, FlipsExchangeTheTextureCoordinates) {
    // A 2x2 picture of four colours, filtered linearly: a texel lands whole on its pixel only when
    // the quad's half-pixel shift puts the pixel centres on the texel centres.
    const uint32_t r = KImage::makePixel(255, 0, 0), g = KImage::makePixel(0, 255, 0);
    const uint32_t b = KImage::makePixel(0, 0, 255), w = KImage::makePixel(255, 255, 255);
    const uint32_t pixels[4] = {r, g, b, w};
    typename TestFixture::Picture picture;
    ASSERT_TRUE(picture.makePictureFromArray(pixels, 2, 2, true, true, false));
    picture.setTextureQuality(true);
    constexpr uint32_t kBlue = 0xFF0000;
    struct Case {
        bool flipX;
        bool flipY;
        bool fx; // blitAlphaRectFx rather than blitRect
        // Expected colours after the flip. A horizontal flip exchanges the columns, so red, green
        // over blue, white becomes green, red over white, blue.
        uint32_t topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {false, false, false, kRed, kGreen, kBlue, kWhite}, {true, false, false, kGreen, kRed, kWhite, kBlue},
        {false, true, false, kBlue, kWhite, kRed, kGreen},  {true, true, false, kWhite, kBlue, kGreen, kRed},
        {false, false, true, kRed, kGreen, kBlue, kWhite},  {true, false, true, kGreen, kRed, kWhite, kBlue},
        {false, true, true, kBlue, kWhite, kRed, kGreen},   {true, true, true, kWhite, kBlue, kGreen, kRed},
    };
    for (int usage : {1, 0}) {
        typename TestFixture::Batch batch;
        // One quad of six vertices per case, so the eight cases fit in a single run.
        ASSERT_TRUE(batch.allocateBuffer(6 * 8, usage));
        this->clearFrame();
        batch.beginBatch(&picture);
        for (int i = 0; i < 8; ++i) {
            const Case& c = cases[i];
            if (c.fx)
                batch.blitAlphaRectFx(0, 0, 2, 2, float(10 + i * 10), 10, 0, 1, 1, c.flipX, c.flipY);
            else
                batch.blitRect(0, 0, 2, 2, float(10 + i * 10), 10, c.flipX, c.flipY);
        }
        batch.endBatch();
        // Read once and indexed, rather than reading the back buffer again for each of the many
        // lookups.
        const std::vector<uint32_t> f = this->frame();
        const auto at = [&f](int x, int y) { return hexRgb(f[size_t(y) * kSize + size_t(x)]); };
        for (int i = 0; i < 8; ++i) {
            const Case& c = cases[i];
            SCOPED_TRACE(testing::Message()
                         << "usage " << usage << ", flips " << c.flipX << c.flipY << ", fx " << c.fx);
            const int x = 10 + i * 10;
            EXPECT_EQ(at(x, 10), hexRgb(c.topLeft));
            EXPECT_EQ(at(x + 1, 10), hexRgb(c.topRight));
            EXPECT_EQ(at(x, 11), hexRgb(c.bottomLeft));
            EXPECT_EQ(at(x + 1, 11), hexRgb(c.bottomRight));
            // The pixels right of and below the 2x2 quad stay black: the half-pixel shift must not
            // make it spill over.
            EXPECT_EQ(at(x + 2, 10), hexRgb(kBlack));
            EXPECT_EQ(at(x, 12), hexRgb(kBlack));
        }
    }
}

// Applies the half-pixel rule to freely placed corners: with linear filtering, a shift that is off
// would blend the red and green columns into each other.
TYPED_TEST(KBatchD3DTest, TexelsOfTrianglesAndArbitraryQuadsLandOnThePixelCentres) {
    // Columns red, green, red, green, filtered linearly (see the flips).
    const uint32_t r = KImage::makePixel(255, 0, 0), g = KImage::makePixel(0, 255, 0);
    uint32_t pixels[16];
    for (int i = 0; i < 16; ++i)
        pixels[i] = i % 2 == 0 ? r : g;
    typename TestFixture::Picture picture;
    ASSERT_TRUE(picture.makePictureFromArray(pixels, 4, 4, true, true, false));
    picture.setTextureQuality(true);
    typename TestFixture::Batch batch;
    // Usage 0, because textured triangles are accepted only by pre-transformed batches.
    ASSERT_TRUE(batch.allocateBuffer(30, 0));
    batch.beginBatch(&picture);
    // Four texels span four pixels in both shapes, so pixel column x0 + k shows texel column k:
    // red for even k, green for odd.
    batch.blitArbitraryQuad(0, 0, 4, 0, 4, 4, 0, 4, 40, 40, 44, 40, 44, 44, 40, 44);
    batch.drawTexturedTriangle(0, 0, 4, 0, 0, 4, 100, 40, 0, 1, 104, 40, 0, 1, 100, 44, 0, 1);
    batch.endBatch();
    for (int x0 : {40, 100}) {
        SCOPED_TRACE(testing::Message() << "at " << x0);
        EXPECT_EQ(hexRgb(this->pixel(x0, 40)), hexRgb(kRed));
        EXPECT_EQ(hexRgb(this->pixel(x0 + 1, 40)), hexRgb(kGreen));
        EXPECT_EQ(hexRgb(this->pixel(x0 + 2, 40)), hexRgb(kRed));
        EXPECT_EQ(hexRgb(this->pixel(x0 + 1, 41)), hexRgb(kGreen));
        EXPECT_EQ(hexRgb(this->pixel(x0, 42)), hexRgb(kRed));
    }
    EXPECT_EQ(hexRgb(this->pixel(43, 43)), hexRgb(kGreen));
    EXPECT_EQ(this->pixel(103, 43), kBlack) << "beyond the triangle's long side";
}

// Checks that corners are taken in the order given and that the quad is split along the diagonal
// from its second to its fourth corner.
TYPED_TEST(KBatchD3DTest, ArbitraryQuadsCoverTheirFourCorners) {
    typename TestFixture::Batch batch;
    ASSERT_TRUE(batch.allocateQuads(2));
    batch.beginBatch(this->m_picture.get());
    // A 20x20 square given clockwise from the top-left, sampling the white texels.
    batch.blitArbitraryQuad(1, 1, 3, 1, 3, 3, 1, 3, 40, 40, 60, 40, 60, 60, 40, 60);
    batch.endBatch();
    EXPECT_EQ(this->count(kWhite), 400);
    EXPECT_EQ(this->pixel(40, 40), kWhite);
    EXPECT_EQ(this->pixel(59, 59), kWhite);
    EXPECT_EQ(this->pixel(60, 59), kBlack);
    // A dart (its fourth corner pointing in) is the triangles (1, 2, 4) and (2, 3, 4): the notch
    // between corners 1 and 4 stays empty.
    this->clearFrame();
    batch.beginBatch(this->m_picture.get());
    batch.blitArbitraryQuad(1, 1, 3, 1, 3, 3, 1, 3, 40, 40, 60, 40, 60, 60, 55, 45);
    batch.endBatch();
    EXPECT_EQ(this->pixel(58, 50), kWhite);
    EXPECT_EQ(this->pixel(57, 41), kWhite);
    // Splitting along the other diagonal would cover this pixel with the triangle of corners 1, 2
    // and 3, so a black pixel here fixes the choice of diagonal.
    EXPECT_EQ(this->pixel(50, 45), kBlack);
    EXPECT_EQ(this->pixel(45, 50), kBlack);
}

// Samples only white texels, so the pixels show the vertex colour by itself.
TYPED_TEST(KBatchD3DTest, TheBlitColourAndTheTriangleShadesColourTheVertices) {
    typename TestFixture::Batch batch;
    ASSERT_TRUE(batch.allocateBuffer(30, 0));
    batch.beginBatch(this->m_picture.get());
    batch.drawTexturedTriangleShaded(1, 1, 3, 1, 1, 3, 0, 0, 0, 1, 0.5f, 40, 0, 0, 1, 0.5f, 0, 40, 0, 1,
                                     0.5f);
    batch.drawTexturedTriangleColored(1, 1, 3, 1, 1, 3, 100, 0, 0, 1, 0, 1, 0, 140, 0, 0, 1, 0, 1, 0, 100, 40,
                                      0, 1, 0, 1, 0);
    // w = -2: the vertex's rhw is |1 / w|, the position stays.
    batch.drawTexturedTriangle(1, 1, 3, 1, 1, 3, 160, 0, 0, -2, 200, 0, 0, -2, 160, 40, 0, -2);
    batch.endBatch();
    // 0.5 x 255 truncated.
    EXPECT_EQ(hexRgb(this->pixel(5, 5)), hexRgb(0x7F7F7F));
    EXPECT_EQ(hexRgb(this->pixel(105, 5)), hexRgb(kGreen));
    EXPECT_EQ(hexRgb(this->pixel(165, 5)), hexRgb(kWhite));
    EXPECT_EQ(this->pixel(199, 39), kBlack);
    // The blit colour is held by the picture, not the batch, and tints the white texels red.
    this->m_picture->setBlitColor(1, 0, 0, 1);
    batch.beginBatch(this->m_picture.get());
    batch.blitRect(1, 1, 3, 3, 200, 200);
    batch.endBatch();
    EXPECT_EQ(hexRgb(this->pixel(200, 200)), hexRgb(kRed));
}

// World-space and static batches must refuse the three textured triangle calls, which carry a
// depth and a w per corner.
TYPED_TEST(KBatchD3DTest, TexturedTrianglesNeedPreTransformedVertices) {
    for (int usage : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "usage " << usage);
        typename TestFixture::Batch batch;
        if (usage == 1)
            ASSERT_TRUE(batch.allocateQuads(5));
        else
            ASSERT_TRUE(batch.allocateBuffer(30, usage));
        const size_t draws = this->control().draws.size();
        batch.beginBatch(this->m_picture.get());
        batch.drawTexturedTriangle(1, 1, 3, 1, 1, 3, 40, 40, 0, 1, 80, 40, 0, 1, 40, 80, 0, 1);
        batch.drawTexturedTriangleShaded(1, 1, 3, 1, 1, 3, 40, 40, 0, 1, 1, 80, 40, 0, 1, 1, 40, 80, 0, 1, 1);
        batch.drawTexturedTriangleColored(1, 1, 3, 1, 1, 3, 40, 40, 0, 1, 1, 1, 1, 80, 40, 0, 1, 1, 1, 1, 40,
                                          80, 0, 1, 1, 1, 1);
        // Zero before endBatch shows that the triangles were refused when queued, not dropped at
        // the draw.
        EXPECT_EQ(batch.getQueuedVertices(), 0);
        batch.endBatch();
        EXPECT_TRUE(this->bufferDraws(draws).empty());
        EXPECT_EQ(this->pixel(41, 41), kBlack);
    }
}

// Sets a scale and offset in the render cache and draws one quad per dynamic usage, to show that
// only the pre-transformed one is moved and enlarged.
TYPED_TEST(KBatchD3DTest, PreTransformedVerticesFollowTheBatchViewAndWorldOnesDoNot) {
    D3DRenderCache& cache = TypeParam::cache();
    // Copied to remember the four view values. They are put back one by one, because assigning the
    // whole copy would also undo whatever the draws changed in the cache.
    const D3DRenderCache saved = cache;
    cache.batchViewScaling = true;
    cache.batchScale = 2;
    cache.batchOffsetX = 10;
    cache.batchOffsetY = 20;
    for (int usage : {0, 1}) {
        typename TestFixture::Batch batch;
        ASSERT_TRUE(batch.allocateBuffer(12, usage));
        batch.beginBatch(this->m_picture.get());
        // Placed at different x positions, so the scaled and the unscaled quad can be told apart
        // in one frame.
        batch.blitRect(1, 1, 3, 3, usage == 0 ? 5.0f : 150.0f, 5);
        batch.endBatch();
    }
    cache.batchViewScaling = saved.batchViewScaling;
    cache.batchScale = saved.batchScale;
    cache.batchOffsetX = saved.batchOffsetX;
    cache.batchOffsetY = saved.batchOffsetY;
    // Usage 0: 2 x (5 - 0.5) + 10 = 19 to 2 x (7 - 0.5) + 10 = 23, and 29 to 33 down.
    EXPECT_EQ(this->pixel(19, 29), kWhite);
    EXPECT_EQ(this->pixel(22, 32), kWhite);
    EXPECT_EQ(this->pixel(23, 32), kBlack);
    EXPECT_EQ(this->pixel(18, 29), kBlack);
    EXPECT_EQ(this->pixel(22, 33), kBlack);
    // Usage 1 is in the world: the view values do not touch it.
    EXPECT_EQ(this->pixel(150, 5), kWhite);
    EXPECT_EQ(this->pixel(151, 6), kWhite);
    // The scaled quad covers 4x4 pixels and the world one 2x2, and nothing else is white.
    EXPECT_EQ(this->count(kWhite), 16 + 4);
}

// Reads the bytes written into the vertex buffer rather than the pixels, to check the corner
// order, the half-pixel shift, the colour packing and the depth exactly.
TYPED_TEST(KBatchD3DTest, TheVerticesSentAreTheCornersInQuadOrderWithTheirColourAndDepth) {
    using Transformed = KBatchD3DBase::TransformedVertex;
    using World = KBatchD3DBase::UntransformedVertex;
    // Blit colour channels: 1 -> 255, 0.5 -> 127, 0.25 -> 63 (truncated), held at 0..1.
    this->m_picture->setBlitColor(1, 0.5f, 0.25f, 2);
    // Packed as alpha, red, green, blue from the top byte down. The alpha of 2 is held at 1 and
    // gives 255.
    const uint32_t colour = 0xFFFF7F3F;
    // Corners of blitRect(1, 1, 3, 3) at (10, 20) on the 4x4 picture, half a pixel up and left:
    // top-left, top-right, bottom-left, then top-right, bottom-right, bottom-left.
    const float xs[6] = {9.5f, 11.5f, 9.5f, 11.5f, 11.5f, 9.5f};
    const float ys[6] = {19.5f, 19.5f, 21.5f, 19.5f, 21.5f, 21.5f};
    // Texture coordinates are texels divided by the picture size: 1 / 4 and 3 / 4. The half-pixel
    // shift applies to positions only.
    const float us[6] = {0.25f, 0.75f, 0.25f, 0.75f, 0.75f, 0.25f};
    const float vs[6] = {0.25f, 0.25f, 0.75f, 0.25f, 0.75f, 0.75f};
    for (int usage : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "usage " << usage);
        typename TestFixture::Batch batch;
        ASSERT_TRUE(batch.allocateBuffer(12, usage));
        // The buffer just made is the newest. Its index is kept instead of a reference, which a
        // growing record could invalidate.
        const size_t buffer = this->control().vertexData.size() - 1;
        batch.beginBatch(this->m_picture.get());
        batch.blitRect(1, 1, 3, 3, 10, 20);
        batch.drawTriangle(0, 0, 8, 0, 0, 8, 0.5f, 0, 1, 0.25f);
        batch.endBatch();
        const std::vector<uint8_t>& bytes = this->control().vertexData.at(buffer);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(testing::Message() << "vertex " << i);
            if (usage == 0) {
                Transformed v;
                // Copied out of the byte record, which avoids reading a vertex struct through a
                // pointer to bytes.
                std::memcpy(&v, bytes.data() + i * sizeof v, sizeof v);
                EXPECT_EQ(v.x, xs[i]);
                EXPECT_EQ(v.y, ys[i]); // screen space
                EXPECT_EQ(v.z, 0.0f);
                EXPECT_EQ(v.rhw, 1.0f);
                EXPECT_EQ(v.color, colour);
                EXPECT_EQ(v.u, us[i]);
                EXPECT_EQ(v.v, vs[i]);
            } else {
                World v;
                std::memcpy(&v, bytes.data() + i * sizeof v, sizeof v);
                EXPECT_EQ(v.x, xs[i]);
                EXPECT_EQ(v.y, -ys[i]); // world space: y up
                EXPECT_EQ(v.z, 0.0f);
                EXPECT_EQ(v.color, colour);
                EXPECT_EQ(v.u, us[i]);
                EXPECT_EQ(v.v, vs[i]);
            }
        }
        // The triangle after the quad: its own colour (alpha 0.25 -> 63), texture coordinates 0.
        const size_t stride = usage == 0 ? sizeof(Transformed) : sizeof(World);
        // Vertex 7 is the triangle's second corner, as the quad holds vertices 0 to 5. The colour
        // follows the position: byte 16 after x, y, z and rhw, byte 12 without rhw, and u comes
        // four bytes later.
        uint32_t triangleColour = 0;
        // Starts at a value the batch should not write, so the zero below must come from the
        // buffer.
        float u = -1;
        std::memcpy(&triangleColour, bytes.data() + 7 * stride + (usage == 0 ? 16 : 12), 4);
        std::memcpy(&u, bytes.data() + 7 * stride + (usage == 0 ? 20 : 16), 4);
        EXPECT_EQ(triangleColour, 0x3F7F00FFu);
        EXPECT_EQ(u, 0.0f);
    }
    // Textured triangles keep their depth and take |1 / w|; shading multiplies the blit colour.
    typename TestFixture::Batch batch;
    ASSERT_TRUE(batch.allocateBuffer(6, 0));
    const size_t buffer = this->control().vertexData.size() - 1;
    this->m_picture->setBlitColor(1, 1, 1, 0.5f);
    batch.beginBatch(this->m_picture.get());
    // Each corner gives x, y, z, w and a shade. The w values -4, 2 and 0.5 become rhw 0.25, 0.5
    // and 2.
    batch.drawTexturedTriangleShaded(0, 0, 4, 0, 0, 2, 10, 10, 0.25f, -4, 0.5f, 20, 10, 0.5f, 2, 1, 10, 20,
                                     0.75f, 0.5f, 2);
    batch.endBatch();
    const std::vector<uint8_t>& bytes = this->control().vertexData.at(buffer);
    const float zs[3] = {0.25f, 0.5f, 0.75f}, rhws[3] = {0.25f, 0.5f, 2};
    // A shade of 0.5 halves the colour to 0x7F, and a shade of 2 is held at full. Alpha stays at
    // 0x7F from the blit colour, since the shade does not touch it.
    const uint32_t colours[3] = {0x7F7F7F7F, 0x7FFFFFFF, 0x7FFFFFFF};
    const float tu[3] = {0, 1, 0}, tv[3] = {0, 0, 0.5f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(testing::Message() << "textured vertex " << i);
        Transformed v;
        std::memcpy(&v, bytes.data() + i * sizeof v, sizeof v);
        EXPECT_EQ(v.z, zs[i]);
        EXPECT_EQ(v.rhw, rhws[i]);
        EXPECT_EQ(v.color, colours[i]);
        EXPECT_EQ(v.u, tu[i]);
        EXPECT_EQ(v.v, tv[i]);
    }
    Transformed first;
    std::memcpy(&first, bytes.data(), sizeof first);
    // The half-pixel shift applies to textured triangles as well: the corner at 10 is stored as
    // 9.5.
    EXPECT_EQ(first.x, 9.5f);
    EXPECT_EQ(first.y, 9.5f);
}

// ---- the ring ----

TYPED_TEST(KBatchD3DTest, RunsFollowEachOtherInTheRingAndAFullRingDrawsEarlyAndRestartsAtZero) {
    // A ring of three quads; each step queues some quads between beginBatch and endBatch.
    struct Step {
        // Number of quads queued in this step, six vertices each.
        int quads;
        // What the device draws (start vertex, primitives), in order.
        std::vector<std::pair<unsigned, unsigned>> draws;
        // Where the ring stands after the step, in vertices. It is also where the next step's
        // first run begins, so the steps depend on their order.
        int firstAfter;
    };
    // The 7-quad step starts at vertex 6: two quads fill the ring to 18, the next three fill it
    // from 0, and the last two start at 0 again and leave it at 12.
    const Step steps[] = {
        {1, {{0, 2}}, 6},          // starts the ring: a discarding lock
        {1, {{6, 2}}, 12},         // appended
        {2, {{12, 2}, {0, 2}}, 6}, // the ring is full after one: drawn early, the second at 0
        {3, {{6, 4}, {0, 2}}, 6},  // two fit after the first run, the third starts again
        {7, {{6, 4}, {0, 6}, {0, 4}}, 12},
        {0, {}, 12}, // nothing queued: nothing drawn
    };
    typename TestFixture::Batch batch;
    ASSERT_TRUE(batch.allocateQuads(3));
    // Runs on across the steps and gives each quad a cell of its own, so an overwritten or
    // repeated run would show in the pixel count.
    int drawn = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.quads << " quads from vertex " << batch.getFirstVertex());
        const size_t draws = this->control().draws.size();
        const size_t locks = this->control().vertexLocks.size();
        batch.beginBatch(this->m_picture.get());
        for (int i = 0; i < step.quads; ++i, ++drawn) {
            batch.blitRect(1, 1, 3, 3, float((drawn % 40) * 6), float((drawn / 40) * 6));
        }
        batch.endBatch();
        const auto made = this->bufferDraws(draws);
        ASSERT_EQ(made.size(), step.draws.size());
        const auto& lockRecords = this->control().vertexLocks;
        // One lock per draw: vertices are gathered first and written to the buffer only when a run
        // is drawn.
        ASSERT_EQ(lockRecords.size() - locks, step.draws.size());
        for (size_t i = 0; i < made.size(); ++i) {
            const unsigned start = step.draws[i].first;
            EXPECT_EQ(made[i].type, int(d3d::kTriangleList));
            EXPECT_EQ(made[i].startVertex, start);
            EXPECT_EQ(made[i].primitiveCount, step.draws[i].second);
            const auto& lock = lockRecords[locks + i];
            // Offsets and sizes are in bytes, at 24 per vertex. A run of one quad at vertex 6
            // locks 144 bytes from offset 144.
            EXPECT_EQ(lock.offset, start * 24);
            EXPECT_EQ(lock.size, step.draws[i].second * 3 * 24);
            // Starting at 0 discards the old contents, as the device may still be reading them.
            // Appending promises not to touch vertices already handed over, so no wait is needed.
            EXPECT_EQ(lock.flags, start == 0 ? d3d::kLockDiscard : d3d::kLockNoOverwrite);
        }
        EXPECT_EQ(batch.getFirstVertex(), step.firstAfter);
    }
    // The steps queue 14 quads of four pixels, which makes 56 white pixels.
    EXPECT_EQ(this->count(kWhite), drawn * 4) << "every quad drawn once";
}

// A failed lock loses the run but must still close the batch and leave the position alone, so that
// the next run is not offset by vertices nobody wrote.
TYPED_TEST(KBatchD3DTest, ARunWhoseLockFailsIsNotDrawnAndTheRingStaysWhereItWas) {
    typename TestFixture::Batch batch;
    ASSERT_TRUE(batch.allocateQuads(4));
    batch.beginBatch(this->m_picture.get());
    batch.blitRect(1, 1, 3, 3, 10, 10);
    batch.endBatch();
    ASSERT_EQ(batch.getFirstVertex(), 6);
    const size_t draws = this->control().draws.size();
    // Fails a single lock; the batch after it works normally again.
    this->control().vertexLockFailures = 1;
    batch.beginBatch(this->m_picture.get());
    batch.blitRect(1, 1, 3, 3, 20, 10);
    batch.endBatch();
    EXPECT_FALSE(batch.isInBatch());
    EXPECT_TRUE(this->bufferDraws(draws).empty());
    EXPECT_EQ(batch.getFirstVertex(), 6);
    EXPECT_EQ(this->pixel(20, 10), kBlack);
    // The next run goes where the failed one would have gone.
    batch.beginBatch(this->m_picture.get());
    batch.blitRect(1, 1, 3, 3, 30, 10);
    batch.endBatch();
    // Counted from before the failed run, so a size of one shows that the lost quad was not kept
    // and drawn later.
    const auto made = this->bufferDraws(draws);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].startVertex, 6u);
    EXPECT_EQ(made[0].primitiveCount, 2u);
    EXPECT_EQ(this->pixel(30, 10), kWhite);
    EXPECT_EQ(this->pixel(20, 10), kBlack);
}

// Pins down how begin and end pair up: an end closes the batch only if something was queued.
TYPED_TEST(KBatchD3DTest, EndingWithNothingQueuedStaysInTheBatch) {
    typename TestFixture::Batch batch;
    ASSERT_TRUE(batch.allocateQuads(4));
    batch.endBatch(); // not in a batch: nothing
    EXPECT_FALSE(batch.isInBatch());
    batch.beginBatch(this->m_picture.get());
    // An end with an empty queue leaves the batch open, so the quad below is accepted without
    // another beginBatch.
    batch.endBatch();
    EXPECT_TRUE(batch.isInBatch());
    batch.blitRect(1, 1, 3, 3, 30, 30);
    batch.endBatch();
    EXPECT_FALSE(batch.isInBatch());
    EXPECT_EQ(this->pixel(30, 30), kWhite);
    // Outside a batch nothing is queued and nothing drawn.
    batch.blitRect(1, 1, 3, 3, 40, 30);
    batch.endBatch();
    EXPECT_EQ(this->pixel(40, 30), kBlack);
    // Beginning needs a picture.
    batch.beginBatch(nullptr);
    EXPECT_FALSE(batch.isInBatch());
}

// A primitive goes in whole or not at all: three vertices for a triangle, six for a quad. One that
// can never fit is refused instead of being split.
TYPED_TEST(KBatchD3DTest, PrimitivesLargerThanTheBufferAreRefused) {
    struct Case {
        int vertices;
        int usage;
        int trianglesDrawn; // of two triangles and four quads queued
    };
    // With 5 vertices the second triangle does not fit after the first, so the first is drawn
    // early and the second starts at 0: two triangles still appear. With 2 or 1 nothing fits.
    const Case cases[] = {{3, 0, 2}, {3, 1, 2}, {5, 1, 2}, {2, 1, 0}, {1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vertices << " vertices, usage " << c.usage);
        this->clearFrame();
        typename TestFixture::Batch batch;
        ASSERT_TRUE(batch.allocateBuffer(c.vertices, c.usage));
        const size_t draws = this->control().draws.size();
        batch.beginBatch(this->m_picture.get());
        batch.drawTriangle(0, 0, 50, 0, 0, 50, 0, 1, 0, 1);
        batch.drawTriangle(100, 0, 150, 0, 100, 50, 0, 1, 0, 1);
        // The four kinds of quad each need six vertices, more than the largest buffer in the
        // table.
        batch.blitRect(0, 0, 4, 4, 200, 200);
        batch.drawRect(200, 100, 210, 110, 1, 1, 1, 1);
        batch.blitAlphaRectFx(0, 0, 4, 4, 200, 150, 0, 1, 1);
        batch.blitArbitraryQuad(0, 0, 4, 0, 4, 4, 0, 4, 150, 150, 160, 150, 160, 160, 150, 160);
        batch.endBatch();
        unsigned primitives = 0;
        // Summed over the draws, because a small ring hands the two triangles over in separate
        // runs.
        for (const auto& d : this->bufferDraws(draws))
            primitives += d.primitiveCount;
        EXPECT_EQ(primitives, unsigned(c.trianglesDrawn));
        EXPECT_EQ(this->pixel(200, 200), kBlack);
        EXPECT_EQ(this->pixel(205, 105), kBlack);
        EXPECT_EQ(this->pixel(155, 155), kBlack);
        EXPECT_EQ(this->pixel(201, 151), kBlack);
        const uint32_t triangle = c.trianglesDrawn > 0 ? kGreen : kBlack;
        EXPECT_EQ(hexRgb(this->pixel(1, 1)), hexRgb(triangle));
        EXPECT_EQ(hexRgb(this->pixel(101, 1)), hexRgb(triangle));
    }
}

// ---- static buffers ----

TYPED_TEST(KBatchD3DTest, StaticVerticesAreStoredInReverseOrderWithinEachTriangle) {
    typename TestFixture::Batch batch;
    ASSERT_TRUE(batch.allocateBuffer(7, 2)); // two triangles and one spare vertex
    const size_t buffer = this->control().vertexData.size() - 1;
    // Vertices can be written only between lockVertices and unlockVertices.
    batch.setVertex(0, 99, 99, 99, 0, 0, 1, 0, 0); // not locked: ignored
    batch.lockVertices();
    // Runs past the seven vertices on purpose: indices beyond the buffer must be ignored.
    for (int i = 0; i < 9; ++i)
        batch.setVertex(i, float(i), 10.0f + i, 0, 0, 0, 1, 0.25f, 0.5f);
    batch.setVertex(-1, 99, 99, 99, 0, 0, 1, 0, 0);
    batch.unlockVertices();
    const std::vector<uint8_t>& bytes = this->control().vertexData.at(buffer);
    ASSERT_EQ(bytes.size(), 7u * 32);
    // Position p holds the vertex given at index...
    const int expected[7] = {2, 1, 0, 5, 4, 3, -1};
    for (int p = 0; p < 7; ++p) {
        float record[8];
        // Eight floats per record: position in 0 to 2, normal in 3 to 5, texture coordinates in 6
        // and 7.
        std::memcpy(record, bytes.data() + p * 32, sizeof record);
        SCOPED_TRACE(testing::Message() << "position " << p);
        if (expected[p] < 0) {
            // Index 6 has no mirrored place inside a 7-vertex buffer (it would be 8): not written.
            EXPECT_NE(record[0], 6.0f);
            continue;
        }
        EXPECT_EQ(record[0], float(expected[p]));
        EXPECT_EQ(record[1], 10.0f + expected[p]);
        EXPECT_EQ(record[5], 1.0f);
        EXPECT_EQ(record[6], 0.25f);
        EXPECT_EQ(record[7], 0.5f);
    }
}

// Static batches are drawn by range with drawVertices, without beginBatch, and only while the
// buffer is unlocked.
TYPED_TEST(KBatchD3DTest, StaticRunsAreClippedToTheBufferAndWaitForTheUnlock) {
    typename TestFixture::Batch batch;
    ASSERT_TRUE(batch.allocateBuffer(9, 2));
    batch.lockVertices();
    for (int i = 0; i < 9; ++i)
        batch.setVertex(i, float(i), 0, 0, 0, 0, 1, 0, 0);
    struct Case {
        int first;
        int count;
        bool drawn;
        unsigned start;
        unsigned primitives;
    };
    // A negative start moves to 0 while the count stays: (-2, 6) draws vertices 0 to 5. A count
    // past the end is cut: (6, 100) leaves three vertices, one triangle. Empty or negative counts
    // draw nothing.
    const Case cases[] = {
        {0, 9, true, 0, 3},  {3, 3, true, 3, 1},   {-2, 6, true, 0, 2}, {6, 100, true, 6, 1},
        {9, 3, false, 0, 0}, {20, 3, false, 0, 0}, {0, 0, false, 0, 0}, {4, -3, false, 0, 0},
    };
    // Locked: nothing is drawn.
    size_t draws = this->control().draws.size();
    batch.drawVertices(0, 9, this->m_picture.get());
    EXPECT_TRUE(this->bufferDraws(draws).empty());
    batch.unlockVertices();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first " << c.first << ", count " << c.count);
        draws = this->control().draws.size();
        batch.drawVertices(c.first, c.count, this->m_picture.get());
        const auto made = this->bufferDraws(draws);
        ASSERT_EQ(made.size(), c.drawn ? 1u : 0u);
        if (!c.drawn) continue;
        EXPECT_EQ(made[0].type, int(d3d::kTriangleList));
        EXPECT_EQ(made[0].startVertex, c.start);
        EXPECT_EQ(made[0].primitiveCount, c.primitives);
        EXPECT_EQ(made[0].stride, 32u);
        EXPECT_EQ(made[0].fvf, d3d::kFvfXyz | d3d::kFvfNormal | d3d::kFvfTex1);
    }
    // A run needs a picture, and a dynamic batch has no static vertices to draw.
    draws = this->control().draws.size();
    // The picture is required even though the vertices are already in the buffer.
    batch.drawVertices(0, 3, nullptr);
    typename TestFixture::Batch dynamic;
    ASSERT_TRUE(dynamic.allocateQuads(2));
    dynamic.drawVertices(0, 3, this->m_picture.get());
    // Locking is meant for static batches; on a dynamic one it must not lead to a draw either.
    dynamic.lockVertices();
    EXPECT_TRUE(this->bufferDraws(draws).empty());
}

// Static vertices are given in world coordinates, so the test converts screen points itself, where
// the blit calls would do it for the caller.
TYPED_TEST(KBatchD3DTest, StaticTrianglesDrawInTheWorldTheViewSets) {
    typename TestFixture::Batch batch;
    ASSERT_TRUE(batch.allocateBuffer(6, 2));
    // Two triangles in world coordinates of the 2D view (y up, half a pixel off): their corners
    // are the screen points (20, 20), (40, 20), (20, 40) and (60, 20), (80, 20), (60, 40).
    const float corners[6][2] = {{20, 20}, {40, 20}, {20, 40}, {60, 20}, {80, 20}, {60, 40}};
    batch.lockVertices();
    // Screen to world with the half-pixel shift and y turned up: the point (20, 20) becomes (19.5,
    // -19.5).
    for (int i = 0; i < 6; ++i)
        batch.setVertex(i, corners[i][0] - 0.5f, 0.5f - corners[i][1], 0, 0, 0, -1, 0.5f, 0.5f);
    batch.unlockVertices();
    // Draws the second triangle alone first, to show that the range selects vertices and does not
    // always begin at 0.
    batch.drawVertices(3, 3, this->m_picture.get());
    EXPECT_EQ(this->pixel(62, 22), kWhite);
    EXPECT_EQ(this->pixel(22, 22), kBlack);
    // The second triangle is drawn over itself here, which leaves its white pixels as they were,
    // so the count at the end is 190 for each triangle.
    batch.drawVertices(0, 6, this->m_picture.get());
    EXPECT_EQ(this->pixel(22, 22), kWhite);
    EXPECT_EQ(this->pixel(20, 20), kWhite);
    EXPECT_EQ(this->pixel(38, 38), kBlack);
    // Pixels whose centres lie inside: i + j < 19 from the right angle (the long side's own
    // centres fall on its edge and belong to the neighbour).
    EXPECT_EQ(this->count(kWhite), 2 * (19 * 20 / 2));
}

// A batch may outlive the window. Its buffer goes with the device, and later calls must cope with
// there being no device.
TYPED_TEST(KBatchD3DTest, AfterTheWindowIsGoneBatchesMakeNoBuffersAndDrawNothing) {
    auto batch = std::make_unique<typename TestFixture::Batch>();
    ASSERT_TRUE(batch->allocateQuads(4));
    this->m_picture.reset();
    // Destroying the window releases the buffers of batches that still exist, not only its own
    // resources.
    this->m_window.reset();
    EXPECT_FALSE(batch->hasVertexBuffer()) << "released with the device";
    const size_t made = this->control().vertexBuffers.size();
    EXPECT_FALSE(batch->allocateQuads(4));
    typename TestFixture::Batch later;
    EXPECT_FALSE(later.allocateBuffer(9, 2));
    later.lockVertices();
    later.drawVertices(0, 9, nullptr);
    EXPECT_EQ(this->control().vertexBuffers.size(), made);
    // Destroyed explicitly after the window, to check that the destructor copes with a buffer that
    // is already gone.
    batch.reset();
}

// ---- device loss and reset ----

TYPED_TEST(KBatchD3DTest, ALostDeviceLocksAndDrawsNothing) {
    typename TestFixture::Batch batch;
    ASSERT_TRUE(batch.allocateQuads(4));
    typename TestFixture::Batch model;
    ASSERT_TRUE(model.allocateBuffer(3, 2));
    const size_t draws = this->control().draws.size();
    const size_t locks = this->control().vertexLocks.size();
    // Marks the device as lost without a real loss; no buffer is released, so the same batch can
    // draw afterwards.
    this->window()->setDeviceNotReady(true);
    batch.beginBatch(this->m_picture.get());
    batch.blitRect(1, 1, 3, 3, 10, 10);
    batch.endBatch();
    // The batch closes although its run was dropped, so the caller's begin and end calls stay
    // paired.
    EXPECT_FALSE(batch.isInBatch());
    model.drawVertices(0, 3, this->m_picture.get());
    this->window()->setDeviceNotReady(false);
    EXPECT_TRUE(this->bufferDraws(draws).empty());
    // Not even a lock is attempted while the device is not ready.
    EXPECT_EQ(this->control().vertexLocks.size(), locks);
    EXPECT_EQ(this->pixel(10, 10), kBlack);
    // The device back: the next batch draws.
    batch.beginBatch(this->m_picture.get());
    batch.blitRect(1, 1, 3, 3, 10, 10);
    batch.endBatch();
    EXPECT_EQ(this->pixel(10, 10), kWhite);
}

// Covers a dynamic and a static batch together: both get new buffers of the old size, and each
// tells its owner once that the contents are lost.
TYPED_TEST(KBatchD3DTest, AResetRemakesEveryBufferAndIsReportedOnce) {
    typename TestFixture::Batch quads;
    ASSERT_TRUE(quads.allocateQuads(4));
    typename TestFixture::Batch model;
    ASSERT_TRUE(model.allocateBuffer(6, 2));
    model.lockVertices(); // a reset finds it locked
    EXPECT_FALSE(quads.isBufferLost());
    // Taken just before the reset: the number of buffers ever made must grow by two while the
    // number alive stays the same.
    const size_t made = this->control().vertexBuffers.size();
    const int alive = this->control().vertexBuffersAlive;

    // The device is lost and comes back at the next present.
    this->control().cooperativeLevels = {d3d::kDeviceNotReset};
    this->m_window->flipBackBuffer();
    ASSERT_GE(this->control().resetsSucceeded, 1);
    // Asking clears the flag, so the second call returns false. The owner has to refill a static
    // buffer on the first answer, as it will not be told again.
    EXPECT_TRUE(quads.isBufferLost());
    EXPECT_FALSE(quads.isBufferLost());
    EXPECT_TRUE(model.isBufferLost());
    EXPECT_FALSE(model.isBufferLost());
    // The same sizes again, and the old buffers gone.
    ASSERT_EQ(this->control().vertexBuffers.size(), made + 2);
    // Remade in the order they were allocated: the quads' 24 vertices of 24 bytes, then the
    // model's 6 vertices of 32 bytes.
    EXPECT_EQ(this->control().vertexBuffers[made].bytes, 24u * 24);
    EXPECT_EQ(this->control().vertexBuffers[made + 1].bytes, 6u * 32);
    EXPECT_EQ(this->control().vertexBuffersAlive, alive);
    EXPECT_EQ(quads.getVertexCapacity(), 24);
    // The remade buffer draws.
    this->clearFrame();
    quads.beginBatch(this->m_picture.get());
    quads.blitRect(1, 1, 3, 3, 10, 10);
    quads.endBatch();
    EXPECT_EQ(this->pixel(10, 10), kWhite);
}

// A present sends the ring back to the start, although it still had room for three quads, so each
// frame begins with a discarding lock.
TYPED_TEST(KBatchD3DTest, ThePresentForgetsTheFramesRunAndTheNextRunDiscards) {
    typename TestFixture::Batch batch;
    ASSERT_TRUE(batch.allocateQuads(4));
    batch.beginBatch(this->m_picture.get());
    batch.blitRect(1, 1, 3, 3, 10, 10);
    batch.endBatch();
    EXPECT_EQ(batch.getFirstVertex(), 6);
    this->m_window->flipBackBuffer();
    EXPECT_EQ(batch.getFirstVertex(), 0);
    const size_t locks = this->control().vertexLocks.size();
    batch.beginBatch(this->m_picture.get());
    batch.blitRect(1, 1, 3, 3, 10, 10);
    batch.endBatch();
    ASSERT_EQ(this->control().vertexLocks.size(), locks + 1);
    EXPECT_EQ(this->control().vertexLocks.back().flags, d3d::kLockDiscard);
}

// Guards against a leftover transform: the batch must restore the view's world before it draws, or
// its quads would be turned and enlarged too.
TYPED_TEST(KBatchD3DTest, ATransformedBlitsWorldIsPutBackBeforeABatchDraws) {
    // A picture's turned blit leaves a world transform on the device; the batch draws in the view.
    auto green = this->solid(10, 10, KImage::makePixel(0, 255, 0));
    green->blitRectFx(0, 0, 10, 10, 100, 100, 45, 2);
    EXPECT_TRUE(TypeParam::cache().worldChanged);
    // Doubled, the 10x10 picture covers about 400 pixels. The limit is lower because the edges of
    // a quad turned by 45 degrees need not match that exactly.
    EXPECT_GT(this->count(kGreen), 300);
    typename TestFixture::Batch batch;
    ASSERT_TRUE(batch.allocateQuads(4));
    batch.beginBatch(this->m_picture.get());
    batch.blitRect(1, 1, 3, 3, 10, 10);
    batch.endBatch();
    EXPECT_FALSE(TypeParam::cache().worldChanged);
    EXPECT_EQ(this->pixel(10, 10), kWhite);
    // Exactly 2x2 pixels: had the turn and the zoom of 2 still applied, the quad would cover more
    // pixels and lie elsewhere.
    EXPECT_EQ(this->count(kWhite), 4);
}

} // namespace batch_d3d_test
