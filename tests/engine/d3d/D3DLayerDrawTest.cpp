// Our OpenGL device layer draws by Direct3D's rules: pixels read back from its targets.
#include "tests/engine/d3d/D3DLayerFixture.h"

#include "platform/GlLoader.h"
#include "platform/d3d/D3DQuery.h"
#include "platform/d3d/D3DVertexBuffer.h"
#include "platform/d3d/GlEntryPoints.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>

#include <cstdlib>

namespace d3d_layer_draw {

using namespace d3d_layer_fixture;

// The red, green and blue bytes all differ, so a swapped channel shows up in a comparison as
// clearly as a pixel that was drawn by mistake.
constexpr uint32_t kBackground = 0xFF102030u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Four texels of distinct colours in each row and column.
std::vector<uint32_t> checkerTexels() {
    // Rows are stored top first, four texels each. Red grows with x and green with y, so a
    // shifted, mirrored or transposed picture gives wrong colours: texel (1, 2) has red 0x40 +
    // 0x20 = 0x60 and green 0x80 + 0x10 = 0x90, which makes 0xFF609080.
    std::vector<uint32_t> texels;
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x) texels.push_back(0xFF000000u | (x * 0x40u + 0x20u) << 16 | (y * 0x40u + 0x10u) << 8 | 0x80u);
    return texels;
}

// The quad is four pixels each way and so is the texture, so each texel must land on one pixel,
// unscaled and unblended. The right and bottom edges are exclusive: columns 5 to 8 and rows 7 to
// 10 are covered. Pixel (6, 9) must show texels[2 * 4 + 1], which is 0xFF609080. Comparing the
// whole frame also catches a stray row or column outside the quad.
TEST_F(D3DLayerTest, TexturedQuadAtHalfPixelEdgesCoversExactlyItsPixels) {
    pixelProjection();
    Texture* texture = makeTexture(4, 4, checkerTexels());
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(m_device->beginScene(), kOk);
    ASSERT_EQ(m_device->clear(kClearTarget, kBackground, 1, 0), kOk);
    ASSERT_EQ(m_device->setTexture(0, texture), kOk);
    ASSERT_EQ(drawQuad(5, 7, 9, 11, kWhite), kOk);
    ASSERT_EQ(m_device->endScene(), kOk);
    const auto texels = checkerTexels();
    const auto frame = readBackBuffer();
    ASSERT_EQ(frame.size(), kWidth * kHeight);
    for (unsigned y = 0; y < kHeight; ++y) {
        for (unsigned x = 0; x < kWidth; ++x) {
            const bool inside = x >= 5 && x < 9 && y >= 7 && y < 11;
            const uint32_t expected = inside ? texels[(y - 7) * 4 + (x - 5)] : kBackground;
            ASSERT_EQ(hex(frame[y * kWidth + x]), hex(expected)) << "pixel " << x << "," << y;
        }
    }
    texture->release();
}

// Draws the same rectangle once through the projection and once with vertices already in target
// coordinates, then compares the two frames pixel by pixel. No fixed picture is needed, so
// stretched and fractional rectangles can be tested too: the second case spreads four texels over
// eight columns, and the last one starts a quarter of a pixel off the grid.
TEST_F(D3DLayerTest, PreTransformedQuadLandsWhereTheWorldSpaceQuadDoes) {
    pixelProjection();
    Texture* texture = makeTexture(4, 4, checkerTexels());
    ASSERT_NE(texture, nullptr);
    m_device->setTexture(0, texture);
    struct Quad {
        float x0, y0, x1, y1;
    };
    for (const Quad q : {Quad{0, 0, 4, 4}, Quad{3, 2, 11, 6}, Quad{28, 20, 32, 24}, Quad{10.25f, 3, 14.25f, 11}}) {
        SCOPED_TRACE(testing::Message() << q.x0 << "," << q.y0 << " " << q.x1 << "," << q.y1);
        m_device->clear(kClearTarget, kBackground, 1, 0);
        ASSERT_EQ(drawQuad(q.x0, q.y0, q.x1, q.y1, 0xFF80FF40u), kOk);
        const auto world = readBackBuffer();
        m_device->clear(kClearTarget, kBackground, 1, 0);
        ASSERT_EQ(drawScreenQuad(q.x0, q.y0, q.x1, q.y1, 0xFF80FF40u), kOk);
        const auto screen = readBackBuffer();
        ASSERT_EQ(world.size(), screen.size());
        // Two empty frames would compare equal, so the count of changed pixels proves that
        // something was drawn at all.
        int drawn = 0;
        for (size_t i = 0; i < world.size(); ++i) {
            ASSERT_EQ(hex(world[i]), hex(screen[i])) << "pixel " << i % kWidth << "," << i / kWidth;
            if (world[i] != kBackground) ++drawn;
        }
        EXPECT_GT(drawn, 0);
    }
    texture->release();
}

TEST_F(D3DLayerTest, PreTransformedVerticesInterpolatePerspectiveCorrect) {
    // A quad over pixels 0..15 whose right edge is four times as far (rhw 1/4): u = 1/2, the
    // border between the two texels, lies at 80% of its width (x = 12.3), not halfway (7.5).
    Texture* texture = makeTexture(2, 1, {0xFFFF0000u, 0xFF0000FFu});
    ASSERT_NE(texture, nullptr);
    m_device->setTexture(0, texture);
    m_device->setSamplerState(0, kSampAddressU, kAddressClamp);
    // The fourth value of each vertex is rhw. Texture coordinates are interpolated as u * rhw and
    // divided by the interpolated rhw, so at a fraction t of the width u = 0.25t / (1 - 0.75t),
    // which reaches 1/2 at t = 0.8, or x = -0.5 + 16 * 0.8 = 12.3. Pixel 12 gets u = 0.47 and
    // still shows red; pixel 13 gets 0.57 and shows blue. The quad is one pixel high, so row 0
    // holds the whole result.
    const ScreenVertex quad[4] = {
        {-0.5f, -0.5f, 0, 1, kWhite, 0, 0},
        {15.5f, -0.5f, 0, 0.25f, kWhite, 1, 0},
        {-0.5f, 0.5f, 0, 1, kWhite, 0, 1},
        {15.5f, 0.5f, 0, 0.25f, kWhite, 1, 1},
    };
    m_device->clear(kClearTarget, kBackground, 1, 0);
    m_device->setFVF(kScreenFvf);
    ASSERT_EQ(m_device->drawPrimitiveUP(kTriangleStrip, 2, quad, sizeof(ScreenVertex)), kOk);
    const auto frame = readBackBuffer();
    for (unsigned x = 0; x < 16; ++x)
        EXPECT_EQ(hex(frame[x]), hex(x < 13 ? 0xFFFF0000u : 0xFF0000FFu)) << "pixel " << x; // border at 12.3
    texture->release();
}

TEST_F(D3DLayerTest, ViewportPlacesTheProjectionAndClipsPreTransformedVertices) {
    // A viewport of 8 x 6 at (10, 4): the projection's -1..1 fills it; screen vertices stay put
    // but are cut at its edges.
    Viewport viewport{10, 4, 8, 6, 0, 1};
    // The background is laid down before the viewport is set, because a clear fills the viewport
    // alone; afterwards, the pixels around it would keep their old contents.
    m_device->clear(kClearTarget, kBackground, 1, 0);
    ASSERT_EQ(m_device->setViewport(viewport), kOk);
    // The projection is given the viewport's size, so one unit stays one pixel and world (0, 0)
    // lands on target pixel (10, 4).
    pixelProjection(8, 6);
    m_device->setTexture(0, nullptr);
    ASSERT_EQ(drawQuad(0, 0, 8, 6, 0xFFFF0000u), kOk);
    // These corners are target coordinates and are not moved by the viewport. Of the 14 x 7
    // rectangle, columns 10 to 13 and rows 4 to 6 lie inside the viewport; the green patch must be
    // exactly that part, on top of the red quad.
    ASSERT_EQ(drawScreenQuad(0, 0, 14, 7, 0xFF00FF00u), kOk);
    const auto frame = readBackBuffer();
    for (unsigned y = 0; y < kHeight; ++y) {
        for (unsigned x = 0; x < kWidth; ++x) {
            uint32_t expected = kBackground;
            if (x >= 10 && x < 18 && y >= 4 && y < 10) expected = (x < 14 && y < 7) ? 0xFF00FF00u : 0xFFFF0000u;
            ASSERT_EQ(hex(frame[y * kWidth + x]), hex(expected)) << "pixel " << x << "," << y;
        }
    }
}

TEST_F(D3DLayerTest, ClearFillsOnlyTheViewport) {
    m_device->clear(kClearTarget, kBackground, 1, 0);
    // Origin (2, 3) and size 5 x 4 cover columns 2 to 6 and rows 3 to 6.
    ASSERT_EQ(m_device->setViewport(Viewport{2, 3, 5, 4, 0, 1}), kOk);
    ASSERT_EQ(m_device->clear(kClearTarget, 0xFFABCDEFu, 1, 0), kOk);
    const auto frame = readBackBuffer();
    for (unsigned y = 0; y < kHeight; ++y)
        for (unsigned x = 0; x < kWidth; ++x)
            ASSERT_EQ(hex(frame[y * kWidth + x]),
                      hex(x >= 2 && x < 7 && y >= 3 && y < 7 ? 0xFFABCDEFu : kBackground))
                << x << "," << y;
    // No depth buffer: a depth clear is refused and clears nothing.
    EXPECT_EQ(m_device->clear(kClearTarget | kClearZBuffer, 0xFF000000u, 1, 0), kInvalidCall);
    // The refused call also named the colour target, so this pixel would be black if the layer had
    // carried out the half it could.
    EXPECT_EQ(readBackBuffer()[3 * kWidth + 2], 0xFFABCDEFu);
}

// One draw of a plain coloured quad: the blend and alpha test states to set, the colour to draw,
// and the colour that the pixel must hold afterwards. The reference is on the same 0..255 scale as
// the alpha byte of the colour.
struct BlendCase {
    const char* name;
    bool blend;
    bool alphaTest;
    uint32_t alphaRef;
    uint32_t colour; // drawn over kBackground
    uint32_t expected;
};

// Runs each case on a fresh background and looks at one pixel inside the quad. For half alpha the
// three channels come to (255 * 128 + 16 * 127) / 255 = 136 = 0x88, 32 * 127 / 255 = 16 = 0x10 and
// 48 * 127 / 255 = 24 = 0x18. The two alpha test cases with references 0x80 and 0x81 sit on either
// side of the drawn alpha, which pins down that an equal value passes.
TEST_F(D3DLayerTest, AlphaBlendAndAlphaTest) {
    // Source alpha 0x80 = 128: blended r = (255 * 128 + 0x10 * 127) / 255.
    const BlendCase cases[] = {
        {"opaque, no blend", false, false, 0, 0x80FF0000u, 0xFFFF0000u},
        {"half alpha blended", true, false, 0, 0x80FF0000u, 0xFF881018u},
        {"transparent blended", true, false, 0, 0x00FF0000u, kBackground},
        {"alpha test passes at the reference", false, true, 0x80, 0x80FF0000u, 0xFFFF0000u},
        {"alpha test fails below the reference", false, true, 0x81, 0x80FF0000u, kBackground},
        {"blend and test together", true, true, 0x40, 0x80FF0000u, 0xFF881018u},
    };
    pixelProjection();
    m_device->setTexture(0, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_device->clear(kClearTarget, kBackground, 1, 0);
        // Both switches are written for every case, off as well as on, since render states stay
        // set on the device and would otherwise leak from one case into the next.
        m_device->setRenderState(kRsAlphaBlendEnable, c.blend);
        m_device->setRenderState(kRsSrcBlend, kBlendSrcAlpha);
        m_device->setRenderState(kRsDestBlend, kBlendInvSrcAlpha);
        m_device->setRenderState(kRsAlphaTestEnable, c.alphaTest);
        m_device->setRenderState(kRsAlphaRef, c.alphaRef);
        m_device->setRenderState(kRsAlphaFunc, kCmpGreaterEqual);
        ASSERT_EQ(drawQuad(4, 4, 8, 8, c.colour), kOk);
        const auto frame = readBackBuffer();
        const uint32_t got = frame[5 * kWidth + 5];
        // Stops before bit 24: red, green and blue are compared and the alpha byte is left out.
        // One step of difference is allowed because the blend may be rounded either way.
        for (int shift = 0; shift < 24; shift += 8) {
            const int a = static_cast<int>((got >> shift) & 0xFF);
            const int b = static_cast<int>((c.expected >> shift) & 0xFF);
            EXPECT_NEAR(a, b, 1) << hex(got) << " expected " << hex(c.expected);
        }
        EXPECT_EQ(frame[0], kBackground);
    }
}

struct AddressCase {
    const char* name;
    uint32_t address;
    uint32_t texels[8]; // what pixels 0..7 of a quad with u 0..2 over the two texels show
};

// The quad runs u from 0 to 2 across eight pixels, so the centre of pixel x has u = (x + 0.5) / 4.
// Pixel 5 has u = 1.375: wrapping gives 0.375, the first texel; mirroring gives 0.625, the second;
// clamping holds it at the edge, also the second. Pixel 6, at 1.625, mirrors back to 0.375 and the
// first texel again. The first four pixels lie within 0..1 and are the same in each mode.
TEST_F(D3DLayerTest, AddressModesRepeatMirrorOrClampTheTexture) {
    constexpr uint32_t a = 0xFFFF0000u;
    constexpr uint32_t b = 0xFF0000FFu;
    const AddressCase cases[] = {
        {"wrap", kAddressWrap, {a, a, b, b, a, a, b, b}},
        {"mirror", kAddressMirror, {a, a, b, b, b, b, a, a}},
        {"clamp", kAddressClamp, {a, a, b, b, b, b, b, b}},
    };
    pixelProjection();
    Texture* texture = makeTexture(2, 1, {a, b});
    ASSERT_NE(texture, nullptr);
    m_device->setTexture(0, texture);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_device->setSamplerState(0, kSampAddressU, c.address);
        m_device->setSamplerState(0, kSampAddressV, c.address);
        m_device->clear(kClearTarget, kBackground, 1, 0);
        // 8 pixels for u 0..2: every texel covers two pixels.
        ASSERT_EQ(drawQuad(0, 0, 8, 1, kWhite, 2, 1), kOk);
        const auto frame = readBackBuffer();
        for (unsigned x = 0; x < 8; ++x) EXPECT_EQ(hex(frame[x]), hex(c.texels[x])) << "pixel " << x;
    }
    texture->release();
}

TEST_F(D3DLayerTest, LinearFilterBlendsNeighbouringTexels) {
    pixelProjection();
    Texture* texture = makeTexture(2, 1, {0xFF000000u, 0xFFFFFFFFu});
    ASSERT_NE(texture, nullptr);
    m_device->setTexture(0, texture);
    // Keeps the outer pixels pure under the linear filter. Pixel 0 samples to the left of the
    // first texel's centre; with wrapping, the white texel from the far side would be mixed into
    // it and the check for black would fail.
    m_device->setSamplerState(0, kSampAddressU, kAddressClamp);
    m_device->setSamplerState(0, kSampMagFilter, kFilterPoint);
    m_device->clear(kClearTarget, kBackground, 1, 0);
    drawQuad(0, 0, 8, 1, kWhite);
    auto frame = readBackBuffer();
    // The two texels cover four pixels each, so the border falls between pixels 3 and 4. With
    // point sampling they must be the unmixed colours.
    EXPECT_EQ(frame[3], 0xFF000000u);
    EXPECT_EQ(frame[4], 0xFFFFFFFFu);
    m_device->setSamplerState(0, kSampMagFilter, kFilterLinear);
    // Direct3D 8 sets filters on the stage; the same device reads them.
    m_device->setTextureStageState(0, kTssMagFilter, kFilterLinear);
    // No clear is needed before this draw: the quad is opaque and covers the same eight pixels
    // again.
    drawQuad(0, 0, 8, 1, kWhite);
    frame = readBackBuffer();
    EXPECT_EQ(frame[0], 0xFF000000u);
    EXPECT_EQ(frame[7], 0xFFFFFFFFu);
    // The centre of pixel 3 has u = 3.5 / 8 = 0.4375, which is 0.375 of the way from the first
    // texel's centre to the second's, so about 0x60 is expected. The wide bounds leave room for
    // filter precision but still rule out either pure texel.
    const int middle = static_cast<int>(frame[3] & 0xFF);
    EXPECT_GT(middle, 0x30);
    EXPECT_LT(middle, 0xD0);
    texture->release();
}

TEST_F(D3DLayerTest, SecondStageMasksAlphaWithItsTexture) {
    // Stage 1: colour = current, alpha = texture x current (the masked blit of the pictures).
    struct MaskVertex {
        // The members follow the order that the vertex format below implies: position, diffuse
        // colour, then the two coordinate pairs. The device reads raw memory with this stride, so
        // moving a member would shift all that follow it.
        float x, y, z;
        uint32_t colour;
        float u0, v0, u1, v1;
    };
    pixelProjection();
    Texture* picture = makeTexture(1, 1, {0xFF00FF00u});
    // Both mask texels are white and differ in alpha alone. Over four pixels the first texel, with
    // alpha 0, falls on pixels 0 and 1 and the second, with alpha 0xFF, on pixels 2 and 3.
    Texture* mask = makeTexture(2, 1, {0x00FFFFFFu, 0xFFFFFFFFu});
    ASSERT_TRUE(picture && mask);
    m_device->setTexture(0, picture);
    m_device->setTexture(1, mask);
    m_device->setTextureStageState(1, kTssTexCoordIndex, 1);
    // Selecting the current value passes the colour of stage 0 through, so the mask's own colour
    // does not enter the result. Alpha is the product of both: 0 or 0xFF here, since the picture
    // is opaque.
    m_device->setTextureStageState(1, kTssColorOp, kTopSelectArg1);
    m_device->setTextureStageState(1, kTssColorArg1, kTaCurrent);
    m_device->setTextureStageState(1, kTssAlphaOp, kTopModulate);
    m_device->setTextureStageState(1, kTssAlphaArg1, kTaTexture);
    m_device->setTextureStageState(1, kTssAlphaArg2, kTaCurrent);
    // The mask changes nothing but alpha, so blending is what turns it into visibility: at alpha 0
    // the background is kept whole, at 0xFF the picture replaces it.
    m_device->setRenderState(kRsAlphaBlendEnable, 1);
    m_device->setRenderState(kRsSrcBlend, kBlendSrcAlpha);
    m_device->setRenderState(kRsDestBlend, kBlendInvSrcAlpha);
    m_device->clear(kClearTarget, kBackground, 1, 0);
    const MaskVertex quad[4] = {
        {-0.5f, -0.5f, 0, kWhite, 0, 0, 0, 0},
        {3.5f, -0.5f, 0, kWhite, 1, 0, 1, 0},
        {-0.5f, 0.5f, 0, kWhite, 0, 1, 0, 1},
        {3.5f, 0.5f, 0, kWhite, 1, 1, 1, 1},
    };
    m_device->setFVF(kFvfXyz | kFvfDiffuse | kFvfTex2);
    ASSERT_EQ(m_device->drawPrimitiveUP(kTriangleStrip, 2, quad, sizeof(MaskVertex)), kOk);
    const auto frame = readBackBuffer();
    EXPECT_EQ(hex(frame[0]), hex(kBackground)); // masked out
    EXPECT_EQ(hex(frame[1]), hex(kBackground));
    EXPECT_EQ(hex(frame[2]), hex(0xFF00FF00u)); // shown
    EXPECT_EQ(hex(frame[3]), hex(0xFF00FF00u));
    // Stage 1 off again: the picture alone.
    m_device->setTextureStageState(1, kTssColorOp, kTopDisable);
    // The frame is not cleared before the next draw. Pixel 0 still holds the background from the
    // masked draw and can turn green only if the mask no longer takes part.
    m_device->setTextureStageState(1, kTssAlphaOp, kTopDisable);
    m_device->drawPrimitiveUP(kTriangleStrip, 2, quad, sizeof(MaskVertex));
    EXPECT_EQ(hex(readBackBuffer()[0]), hex(0xFF00FF00u));
    picture->release();
    mask->release();
}

TEST_F(D3DLayerTest, VertexBufferDrawsFromItsStartVertex) {
    pixelProjection();
    m_device->setTexture(0, nullptr);
    VertexBuffer* buffer = nullptr;
    // Twelve vertices are room for two quads of two triangles each. The range checks further down
    // depend on this count.
    ASSERT_EQ(m_device->createVertexBuffer(12 * sizeof(PlainVertex), kUsageDynamic | kUsageWriteOnly, kPlainFvf,
                                           kPoolDefault, &buffer),
              kOk);
    void* data = nullptr;
    ASSERT_EQ(buffer->lock(0, 0, &data, kLockDiscard), kOk);
    auto* v = static_cast<PlainVertex*>(data);
    // Two quads as triangle lists: red at 0..3, green at 8..11.
    auto quad = [](PlainVertex* out, float x0, float x1, uint32_t colour) {
        // The half pixel offset puts the edges between pixel centres, so x0 = 8 and x1 = 12 fill
        // columns 8 to 11, and the y values fill rows 0 to 3.
        const PlainVertex corners[4] = {{x0 - 0.5f, -0.5f, 0, colour, 0, 0},
                                        {x1 - 0.5f, -0.5f, 0, colour, 0, 0},
                                        {x0 - 0.5f, 3.5f, 0, colour, 0, 0},
                                        {x1 - 0.5f, 3.5f, 0, colour, 0, 0}};
        // The corners are top-left, top-right, bottom-left, bottom-right. Both triangles run
        // clockwise on the target, so they face the same way and are culled or kept together; they
        // share the edge from corner 1 to corner 2.
        const int order[6] = {0, 1, 2, 1, 3, 2};
        for (int i = 0; i < 6; ++i) out[i] = corners[order[i]];
    };
    quad(v, 0, 4, 0xFFFF0000u);
    quad(v + 6, 8, 12, 0xFF00FF00u);
    ASSERT_EQ(buffer->unlock(), kOk);
    m_device->setFVF(kPlainFvf);
    ASSERT_EQ(m_device->setStreamSource(0, buffer, 0, sizeof(PlainVertex)), kOk);
    m_device->clear(kClearTarget, kBackground, 1, 0);
    // The second argument counts vertices and the third triangles: this uses vertices 6 to 11, up
    // to the very end of the buffer. The red quad in the first half must stay away, which the
    // check of pixel 1 shows.
    ASSERT_EQ(m_device->drawPrimitive(kTriangleList, 6, 2), kOk);
    auto frame = readBackBuffer();
    EXPECT_EQ(hex(frame[1]), hex(kBackground));
    EXPECT_EQ(hex(frame[9]), hex(0xFF00FF00u));
    // A range past the buffer's end is refused.
    EXPECT_EQ(m_device->drawPrimitive(kTriangleList, 6, 3), kInvalidCall);
    // Five triangles from vertex 0 need 15 vertices and the buffer has 12. The range is judged by
    // start and count together, so starting at 0 does not help.
    ASSERT_EQ(m_device->drawPrimitive(kTriangleList, 0, 5), kInvalidCall);
    ASSERT_EQ(m_device->drawPrimitive(kTriangleList, 0, 2), kOk);
    frame = readBackBuffer();
    EXPECT_EQ(hex(frame[1]), hex(0xFFFF0000u));
    // Locked ranges: no-overwrite inside, refused outside.
    EXPECT_EQ(buffer->lock(6 * sizeof(PlainVertex), 6 * sizeof(PlainVertex), &data, kLockNoOverwrite), kOk);
    EXPECT_EQ(buffer->unlock(), kOk);
    // Offset and size are in bytes: six vertices from the sixth on end exactly at the buffer's
    // end, while seven would reach vertex 13 of 12.
    EXPECT_EQ(buffer->lock(6 * sizeof(PlainVertex), 7 * sizeof(PlainVertex), &data, kLockNoOverwrite),
              kInvalidCall);
    buffer->release();
}

TEST_F(D3DLayerTest, CullModesFollowTheWindingOnTheTarget) {
    // A triangle clockwise on the target (y down): top-left, top-right, bottom-left.
    const PlainVertex clockwise[3] = {{-0.5f, -0.5f, 0, 0xFFFF0000u, 0, 0},
                                      {7.5f, -0.5f, 0, 0xFFFF0000u, 0, 0},
                                      {-0.5f, 7.5f, 0, 0xFFFF0000u, 0, 0}};
    // Swapping two corners reverses the winding and leaves the covered pixels alone, so any
    // difference between the two draws comes from culling.
    const PlainVertex counterClockwise[3] = {clockwise[0], clockwise[2], clockwise[1]};
    // A mode names the winding that it removes: with kCullClockwise the clockwise triangle must
    // vanish and the other one remain.
    struct CullCase {
        uint32_t mode;
        bool clockwiseDrawn;
        bool counterClockwiseDrawn;
    };
    pixelProjection();
    m_device->setTexture(0, nullptr);
    m_device->setFVF(kPlainFvf);
    for (const CullCase c : {CullCase{kCullNone, true, true}, CullCase{kCullClockwise, false, true},
                             CullCase{kCullCounterClockwise, true, false}}) {
        SCOPED_TRACE(c.mode);
        m_device->setRenderState(kRsCullMode, c.mode);
        m_device->clear(kClearTarget, kBackground, 1, 0);
        m_device->drawPrimitiveUP(kTriangleList, 1, clockwise, sizeof(PlainVertex));
        // Pixel (1, 1) lies inside the triangle whichever way it winds. The frame is cleared
        // before each of the two draws, so the first triangle cannot be mistaken for the second.
        EXPECT_EQ(readBackBuffer()[kWidth + 1] != kBackground, c.clockwiseDrawn);
        m_device->clear(kClearTarget, kBackground, 1, 0);
        m_device->drawPrimitiveUP(kTriangleList, 1, counterClockwise, sizeof(PlainVertex));
        EXPECT_EQ(readBackBuffer()[kWidth + 1] != kBackground, c.counterClockwiseDrawn);
    }
}

TEST_F(D3DLayerTest, DepthTestKeepsTheNearerQuad) {
    open(9, 0, true);
    // A fatal failure or a skip inside a helper returns from that helper alone. Without this check
    // the test would carry on with a device that may not have been opened.
    if (HasFatalFailure() || IsSkipped()) return;
    pixelProjection();
    m_device->setTexture(0, nullptr);
    // The depth buffer starts at 1, the far end, so the first quad passes wherever it is drawn.
    ASSERT_EQ(m_device->clear(kClearTarget | kClearZBuffer, kBackground, 1, 0), kOk);
    m_device->setRenderState(kRsZEnable, 1);
    m_device->setRenderState(kRsZWriteEnable, 1);
    // The nearer quad is drawn first on purpose. Its depth of 0.25 is stored, and the later quad
    // at 0.75 must then lose in the overlap, columns and rows 4 to 7; in the opposite order the
    // picture would be right even without a depth test. Pixel (5, 5) is in the overlap and (10,
    // 10) belongs to the second quad alone.
    drawQuad(0, 0, 8, 8, 0xFFFF0000u, 1, 1, 0.25f);
    drawQuad(4, 4, 12, 12, 0xFF00FF00u, 1, 1, 0.75f); // behind the red one where they overlap
    auto frame = readBackBuffer();
    EXPECT_EQ(hex(frame[5 * kWidth + 5]), hex(0xFFFF0000u));
    EXPECT_EQ(hex(frame[10 * kWidth + 10]), hex(0xFF00FF00u));
    // Without the z test the later quad wins.
    m_device->setRenderState(kRsZEnable, 0);
    // Drawn at the same 0.75 that lost at pixel (5, 5) before, so the change there comes from
    // switching the test off and not from a nearer depth.
    drawQuad(4, 4, 12, 12, 0xFF0000FFu, 1, 1, 0.75f);
    EXPECT_EQ(hex(readBackBuffer()[5 * kWidth + 5]), hex(0xFF0000FFu));
}

// Puts three quads into one frame, four pixels wide and starting at columns 0, 8 and 16, and
// changes lights and ambient between the draws; a state change must affect the draws after it and
// leave the earlier quads as they were. Each quad is then judged by a pixel in its second column.
TEST_F(D3DLayerTest, DirectionalLightShadesByTheNormal) {
    struct LitVertex {
        float x, y, z, nx, ny, nz;
        uint32_t colour;
    };
    pixelProjection();
    m_device->setTexture(0, nullptr);
    m_device->setRenderState(kRsLighting, 1);
    m_device->setRenderState(kRsAmbient, 0);
    Light light;
    light.type = kLightDirectional;
    // A white light at full strength: what it gives is the surface colour times the cosine between
    // the normal and the direction back to the light. That cosine is 1 for normal -z, and -1 for
    // +z, which counts as no light.
    light.diffuse[0] = light.diffuse[1] = light.diffuse[2] = light.diffuse[3] = 1;
    light.direction[2] = 1; // travelling along +z: lights faces whose normal is -z
    m_device->setLight(0, light);
    m_device->lightEnable(0, true);
    Material material;
    for (int i = 0; i < 4; ++i) material.diffuse[i] = material.ambient[i] = 1;
    m_device->setMaterial(material);
    m_device->setFVF(kFvfXyz | kFvfNormal | kFvfDiffuse);
    auto quad = [&](float x0, float nz, uint32_t colour) {
        const LitVertex v[4] = {{x0 - 0.5f, -0.5f, 0, 0, 0, nz, colour},
                                {x0 + 3.5f, -0.5f, 0, 0, 0, nz, colour},
                                {x0 - 0.5f, 3.5f, 0, 0, 0, nz, colour},
                                {x0 + 3.5f, 3.5f, 0, 0, 0, nz, colour}};
        return m_device->drawPrimitiveUP(kTriangleStrip, 2, v, sizeof(LitVertex));
    };
    m_device->clear(kClearTarget, kBackground, 1, 0);
    ASSERT_EQ(quad(0, -1, 0xFF40C080u), kOk); // facing the light: the vertex colour
    ASSERT_EQ(quad(8, 1, 0xFF40C080u), kOk);  // facing away: black (no ambient)
    m_device->lightEnable(0, false);
    // With the light off, the ambient term alone is left: material ambient 1 times 0x80 gives 0x80
    // in each channel. The vertex colour must not tint it, as it stands in for the diffuse colour
    // and not for the ambient one.
    m_device->setRenderState(kRsAmbient, 0xFF808080u);
    ASSERT_EQ(quad(16, -1, 0xFF40C080u), kOk); // only the ambient half of the white material
    const auto frame = readBackBuffer();
    // Allows two steps per channel for rounding in the lighting sums and ignores the alpha byte.
    auto near = [](uint32_t got, uint32_t want) {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(static_cast<int>((got >> shift) & 0xFF) - static_cast<int>((want >> shift) & 0xFF)) > 2)
                return false;
        return true;
    };
    EXPECT_TRUE(near(frame[kWidth + 1], 0xFF40C080u)) << hex(frame[kWidth + 1]);
    EXPECT_TRUE(near(frame[kWidth + 9], 0xFF000000u)) << hex(frame[kWidth + 9]);
    EXPECT_TRUE(near(frame[kWidth + 17], 0xFF808080u)) << hex(frame[kWidth + 17]);
}

TEST_F(D3DLayerTest, PointLightLightsTheFacesTowardsItWhereverTheViewPutsThem) {
    struct LitVertex {
        float x, y, z, nx, ny, nz;
    };
    pixelProjection();
    // The view moves everything 8 pixels right; the light sits in world space in front of the
    // quad, so it must move with it.
    float view[16] = {};
    // An identity matrix with an x offset in element 12, the translation row for row vectors.
    // Model coordinates 0 to 3 thus land on pixels 8 to 11.
    view[0] = view[5] = view[10] = view[15] = 1;
    view[12] = 8;
    m_device->setTransform(kTransformView, view);
    m_device->setTexture(0, nullptr);
    m_device->setRenderState(kRsLighting, 1);
    Light light;
    light.type = kLightPoint;
    // Element 1, green, is left alone, so a lit face must show red and blue and no green at all.
    light.diffuse[0] = light.diffuse[2] = light.diffuse[3] = 1; // magenta
    light.position[0] = 2;
    light.position[1] = 2;
    light.position[2] = -100; // far enough to meet every vertex head-on
    // The constant term is set to 1 and the range to 1000, so a light about 100 units away is
    // neither cut off nor dimmed by this term.
    light.attenuation0 = 1;
    light.range = 1000;
    m_device->setLight(1, light);
    m_device->lightEnable(1, true);
    Material material;
    // This vertex format has no colour, so the diffuse colour has to come from the material.
    for (int i = 0; i < 4; ++i) material.diffuse[i] = 1;
    m_device->setMaterial(material);
    m_device->setFVF(kFvfXyz | kFvfNormal);
    const LitVertex quad[4] = {{-0.5f, -0.5f, 0, 0, 0, -1},
                               {3.5f, -0.5f, 0, 0, 0, -1},
                               {-0.5f, 3.5f, 0, 0, 0, -1},
                               {3.5f, 3.5f, 0, 0, 0, -1}};
    m_device->clear(kClearTarget, kBackground, 1, 0);
    ASSERT_EQ(m_device->drawPrimitiveUP(kTriangleStrip, 2, quad, sizeof(LitVertex)), kOk);
    auto frame = readBackBuffer();
    // Pixel (10, 2) is world point (2, 2), straight in line with the light. Pixel (2, 2), checked
    // below, is where the quad would be if the view were ignored.
    const uint32_t lit = frame[2 * kWidth + 10];
    EXPECT_GT(static_cast<int>((lit >> 16) & 0xFF), 0xA0) << hex(lit); // red and blue lit, no green
    EXPECT_EQ(static_cast<int>((lit >> 8) & 0xFF), 0) << hex(lit);
    EXPECT_GT(static_cast<int>(lit & 0xFF), 0xA0) << hex(lit);
    EXPECT_EQ(frame[2 * kWidth + 2], kBackground); // nothing where the view did not put the quad
    // Behind the quad the light reaches only its back: black.
    light.position[2] = 100;
    // The changed position is handed over by setting the light again; it stays enabled. The next
    // draw covers the magenta quad without a clear, so black at the same pixel shows that the face
    // was drawn and received no light.
    m_device->setLight(1, light);
    m_device->drawPrimitiveUP(kTriangleStrip, 2, quad, sizeof(LitVertex));
    frame = readBackBuffer();
    EXPECT_EQ(hex(frame[2 * kWidth + 10]), "FF000000");
}

TEST_F(D3DLayerTest, RenderTargetTextureIsDrawnIntoAndReadBackTopRowFirst) {
    Texture* target = nullptr;
    ASSERT_EQ(m_device->createTexture(16, 8, 1, kUsageRenderTarget, kA8R8G8B8, kPoolDefault, &target), kOk);
    Surface* surface = nullptr;
    ASSERT_EQ(target->getSurfaceLevel(0, &surface), kOk);
    Surface* back = nullptr;
    ASSERT_EQ(m_device->getBackBuffer(0, &back), kOk);
    // Both surfaces are fetched first: the texture's level to draw into, and the back buffer to
    // return to later.
    ASSERT_EQ(m_device->setRenderTarget(0, surface), kOk);
    Viewport viewport;
    m_device->getViewport(&viewport);
    EXPECT_EQ(viewport.width, 16u); // a new target gets its whole size as viewport
    EXPECT_EQ(viewport.height, 8u);
    pixelProjection(16, 8);
    m_device->setTexture(0, nullptr);
    m_device->clear(kClearTarget, 0x00000000u, 1, 0);
    drawQuad(0, 0, 16, 2, 0x80FF0000u); // the top two rows
    int pitch = 0;
    const auto bytes = readSurface(surface, &pitch);
    // Sixteen pixels of four bytes each, with no padding between rows.
    ASSERT_EQ(pitch, 64);
    uint32_t top = 0;
    uint32_t below = 0;
    // Reads the last pixel of row 1 and the first of row 2, which are neighbours in memory at
    // bytes 124 and 128. They sit on either side of the quad's lower edge, so rows stored bottom
    // first would give transparent black for the first one. The alpha of 0x80 must survive as
    // well, since blending is off.
    std::memcpy(&top, &bytes[pitch + 4 * 15], 4);
    std::memcpy(&below, &bytes[2 * pitch], 4);
    EXPECT_EQ(hex(top), "80FF0000");
    EXPECT_EQ(hex(below), "00000000");
    // Drawing the target onto the back buffer shows it the same way up.
    ASSERT_EQ(m_device->setRenderTarget(0, back), kOk);
    // Changing the target also changed the viewport, so the projection has to be set for the back
    // buffer's size again.
    pixelProjection();
    m_device->clear(kClearTarget, kBackground, 1, 0);
    m_device->setTexture(0, target);
    drawQuad(0, 0, 16, 8, kWhite);
    const auto frame = readBackBuffer();
    // The texel's alpha is 0x80, yet the back buffer reads as opaque. Row 5 is black and not the
    // background, because without blending the transparent part of the texture overwrites what was
    // there.
    EXPECT_EQ(hex(frame[kWidth + 3]), "FFFF0000");
    EXPECT_EQ(hex(frame[5 * kWidth + 3]), "FF000000");
    // Render targets live on the card: they cannot be locked.
    LockedRect locked;
    EXPECT_EQ(surface->lockRect(&locked, nullptr, kLockReadOnly), kInvalidCall);
    m_device->setTexture(0, nullptr);
    surface->release();
    back->release();
    target->release();
}

TEST_F(D3DLayerTest, BackBufferLocksOnlyWhenMadeLockable) {
    Surface* back = nullptr;
    ASSERT_EQ(m_device->getBackBuffer(0, &back), kOk);
    LockedRect locked;
    EXPECT_EQ(back->lockRect(&locked, nullptr, kLockReadOnly), kInvalidCall);
    // The surface is given back before the device is opened again with the lockable flag.
    back->release();

    open(8, kPresentFlagLockableBackBuffer);
    if (HasFatalFailure() || IsSkipped()) return;
    m_device->clear(kClearTarget, 0xFF123456u, 1, 0);
    // A viewport of one pixel turns the next clear into a single marked pixel at column 1, row 2.
    ASSERT_EQ(m_device->setViewport(Viewport{1, 2, 1, 1, 0, 1}), kOk);
    m_device->clear(kClearTarget, 0xFF654321u, 1, 0);
    ASSERT_EQ(m_device->getBackBuffer(0, &back), kOk);
    ASSERT_EQ(back->lockRect(&locked, nullptr, kLockReadOnly | kLockNoDirtyUpdate), kOk);
    const auto* rows = static_cast<const uint8_t*>(locked.bits);
    uint32_t word = 0;
    // Two rows down and one pixel of four bytes in. Finding the mark there shows that the locked
    // memory starts with the top row and that the pitch is the distance between rows. The top byte
    // is masked off, so its contents do not matter.
    std::memcpy(&word, rows + 2 * locked.pitch + 4, 4);
    EXPECT_EQ(hex(word & 0xFFFFFF), "00654321");
    std::memcpy(&word, rows, 4);
    EXPECT_EQ(hex(word & 0xFFFFFF), "00123456");
    EXPECT_EQ(back->unlockRect(), kOk);
    // An unlock needs a lock to match it: the second one is refused.
    EXPECT_EQ(back->unlockRect(), kInvalidCall);
    back->release();
}

TEST_F(D3DLayerTest, ResetNeedsTheDefaultPoolReleasedAndRemakesTheBackBuffer) {
    Texture* target = nullptr;
    ASSERT_EQ(m_device->createTexture(8, 8, 1, kUsageRenderTarget, kA8R8G8B8, kPoolDefault, &target), kOk);
    Texture* managed = nullptr;
    ASSERT_EQ(m_device->createTexture(8, 8, 1, 0, kA8R8G8B8, kPoolManaged, &managed), kOk);
    // Starts from the parameters in use and changes the size alone, so the first refusal cannot be
    // blamed on another setting.
    PresentParameters parameters = m_parameters;
    parameters.backBufferWidth = 20;
    parameters.backBufferHeight = 10;
    EXPECT_EQ(m_device->reset(&parameters), kInvalidCall);
    // The render target lives in the default pool and was what stood in the way. The managed
    // texture is still held during the next call, which shows that it does not block a reset.
    target->release();
    ASSERT_EQ(m_device->reset(&parameters), kOk);
    Surface* back = nullptr;
    ASSERT_EQ(m_device->getBackBuffer(0, &back), kOk);
    SurfaceDesc desc;
    back->getDesc(&desc);
    EXPECT_EQ(desc.width, 20u);
    EXPECT_EQ(desc.height, 10u);
    Viewport viewport;
    // The viewport has to follow the new back buffer; with the old size kept, later draws would be
    // cut or scaled wrongly.
    m_device->getViewport(&viewport);
    EXPECT_EQ(viewport.width, 20u);
    back->release();
    // Managed textures live on.
    LockedRect locked;
    EXPECT_EQ(managed->lockRect(0, &locked, nullptr, 0), kOk);
    EXPECT_EQ(managed->unlockRect(0), kOk);
    managed->release();
}

TEST_F(D3DLayerTest, TextureMemoryShrinksByWhatTexturesTake) {
    const unsigned before = m_device->getAvailableTextureMem();
    EXPECT_GT(before, 200u * 1024 * 1024);
    Texture* texture = nullptr;
    ASSERT_EQ(m_device->createTexture(256, 256, 1, 0, kA8R8G8B8, kPoolManaged, &texture), kOk);
    // One level of 256 x 256 pixels at four bytes each is 262144 bytes. The difference must match
    // exactly, and the release must give the same amount back.
    EXPECT_EQ(before - m_device->getAvailableTextureMem(), 256u * 256 * 4);
    texture->release();
    EXPECT_EQ(m_device->getAvailableTextureMem(), before);
}

TEST_F(D3DLayerTest, EventQueryAnswersOnceTheCommandsFinished) {
    Query* query = nullptr;
    ASSERT_EQ(m_device->createEventQuery(&query), kOk);
    pixelProjection();
    drawQuad(0, 0, 8, 8, kWhite);
    // Issued after the draw, so the answer covers the commands before it.
    ASSERT_EQ(query->issueEnd(), kOk);
    Result r = kFalse;
    // kFalse means that the work is still under way, which is why the result starts with it. The
    // number of tries is limited, so a query that never finishes fails the test and does not hang
    // it.
    for (int i = 0; i < 100000 && r == kFalse; ++i) r = query->getData(true);
    EXPECT_EQ(r, kOk);
    query->release();
}

TEST_F(D3DLayerTest, PixelShadersAreNotAvailable) {
    // Starts from a non-null value that points at nothing. The null check below can then pass only
    // if the refused call wrote to the pointer.
    PixelShader* shader = reinterpret_cast<PixelShader*>(1);
    const uint32_t code[] = {0xFFFF0101u, 0x0000FFFFu};
    EXPECT_EQ(m_device->createPixelShader(code, &shader), kNotAvailable);
    EXPECT_EQ(shader, nullptr);
    // Setting no shader is accepted even though none can be made.
    EXPECT_EQ(m_device->setPixelShader(nullptr), kOk);
}

TEST_F(D3DLayerTest, DrawsInItsOwnContextAfterAnotherWindowTookOver) {
    pixelProjection();
    Texture* texture = makeTexture(1, 1, {0xFF336699u});
    ASSERT_NE(texture, nullptr);
    platform::SdlWindow::Failure failure;
    auto other = platform::SdlWindow::create("other", 16, 16, false, false, true, &failure);
    ASSERT_TRUE(other);
    // The other window's context is current now; the device must not draw into it.
    m_device->setTexture(0, texture);
    m_device->clear(kClearTarget, kBackground, 1, 0);
    ASSERT_EQ(drawQuad(1, 1, 3, 3, kWhite), kOk);
    // Takes the context away once more, so that reading back has to switch to the device's own
    // context by itself, just as drawing did.
    other->makeCurrent();
    const auto frame = readBackBuffer();
    EXPECT_EQ(hex(frame[kWidth + 1]), "FF336699");
    EXPECT_EQ(hex(frame[0]), hex(kBackground));
    // The same for the release: the texture belongs to the device's context, and the other
    // window's is current when it is given back. That window is destroyed last.
    other->makeCurrent();
    texture->release();
    other.reset();
}

TEST_F(D3DLayerTest, PresentShowsTheBackBufferAtTheWindowsTopLeft) {
    m_device->clear(kClearTarget, 0xFF0000FFu, 1, 0);
    // Marks four columns and two rows at the top left in red on a blue back buffer, so a picture
    // that is flipped or shifted on its way to the window can be told from a right one.
    ASSERT_EQ(m_device->setViewport(Viewport{0, 0, 4, 2, 0, 1}), kOk);
    m_device->clear(kClearTarget, 0xFFFF0000u, 1, 0);
    ASSERT_EQ(m_device->present(), kOk);
    // The window is 8 pixels larger each way: read what the swap left on screen.
    int width = 0;
    int height = 0;
    m_window->drawableSize(&width, &height);
    // Four bytes per pixel keep each row a multiple of four, so OpenGL's default row alignment
    // adds no padding.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    glReadBuffer(GL_FRONT);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // OpenGL delivers the bottom row first, so the row is counted back from the height: yFromTop =
    // 0 reads row height - 1. The result holds red, green and blue with an empty top byte, hence
    // the leading 00 in the expected strings.
    auto at = [&](int x, int yFromTop) {
        const uint8_t* p = &rgba[(static_cast<size_t>(height - 1 - yFromTop) * width + x) * 4];
        return static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
    };
    EXPECT_EQ(hex(at(0, 0)), "00FF0000");
    EXPECT_EQ(hex(at(3, 1)), "00FF0000");
    EXPECT_EQ(hex(at(4, 1)), "000000FF");
    // The last pixel of the back buffer must still be blue, and the first ones to its right and
    // below it black: the picture is shown at its own size and not stretched over the larger
    // window.
    EXPECT_EQ(hex(at(static_cast<int>(kWidth) - 1, static_cast<int>(kHeight) - 1)), "000000FF");
    EXPECT_EQ(hex(at(static_cast<int>(kWidth), 0)), "00000000");
    EXPECT_EQ(hex(at(0, static_cast<int>(kHeight))), "00000000");
}

// What the layer leaves in the OpenGL context around its draws.
GLint glLayerInteger(GLenum name) {
    // A query that OpenGL rejects leaves the variable untouched, so it gives -1 and cannot pass
    // for a binding of 0.
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

// The array of texture coordinates of one unit: its buffer, or whether it is on.
GLint glLayerTexCoordBuffer(int unit) {
    // Texture coordinate arrays exist once per unit, and queries go to the selected one. Unit 0 is
    // selected again before returning, so callers can go on from there.
    GlEntryPoints::clientActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    const GLint buffer = glLayerInteger(GL_TEXTURE_COORD_ARRAY_BUFFER_BINDING);
    GlEntryPoints::clientActiveTexture(GL_TEXTURE0);
    return buffer;
}
bool glLayerTexCoordsOn(int unit) {
    GlEntryPoints::clientActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    const bool on = glIsEnabled(GL_TEXTURE_COORD_ARRAY) != GL_FALSE;
    GlEntryPoints::clientActiveTexture(GL_TEXTURE0);
    return on;
}

// Vertices reach OpenGL in a buffer object of the device, never as pointers into memory (Mesa's
// no-op driver reads and writes freed memory on draws from client memory, and then crashes when
// the context goes); a draw leaves no array on and no buffer bound, and the buffer goes with the
// device while its context is current.
TEST_F(D3DLayerTest, VerticesAreDrawnFromTheDevicesBufferObjectAndLeaveTheContextClean) {
    struct LitVertex { // kFvfXyz | kFvfNormal | kFvfTex1
        float x, y, z, nx, ny, nz, u, v;
    };
    const PlainVertex plain[3] = {{-0.5f, -0.5f, 0, kWhite, 0, 0}, {7.5f, -0.5f, 0, kWhite, 1, 0},
                                  {-0.5f, 7.5f, 0, kWhite, 0, 1}};
    const ScreenVertex screen[3] = {{-0.5f, -0.5f, 0, 1, kWhite, 0, 0}, {7.5f, -0.5f, 0, 1, kWhite, 1, 0},
                                    {-0.5f, 7.5f, 0, 1, kWhite, 0, 1}};
    const LitVertex lit[3] = {{-0.5f, -0.5f, 0, 0, 0, -1, 0, 0}, {7.5f, -0.5f, 0, 0, 0, -1, 1, 0},
                              {-0.5f, 7.5f, 0, 0, 0, -1, 0, 1}};
    VertexBuffer* buffer = nullptr;
    ASSERT_EQ(m_device->createVertexBuffer(sizeof lit, kUsageWriteOnly, kFvfXyz | kFvfNormal | kFvfTex1,
                                           kPoolManaged, &buffer),
              kOk);
    void* data = nullptr;
    ASSERT_EQ(buffer->lock(0, 0, &data, 0), kOk);
    std::memcpy(data, lit, sizeof lit);
    ASSERT_EQ(buffer->unlock(), kOk);

    // One way for vertices to reach a draw, with the arrays that its format should switch on. The
    // normals flag also decides whether lighting is on for the draw.
    struct ArrayCase {
        const char* name;
        uint32_t fvf;
        const void* vertices; // null: from the vertex buffer
        unsigned stride;
        bool normals;
        bool colours;
    };
    const ArrayCase cases[] = {
        {"world vertices from memory", kPlainFvf, plain, sizeof(PlainVertex), false, true},
        {"pre-transformed vertices from memory", kScreenFvf, screen, sizeof(ScreenVertex), false, true},
        {"lit vertices from a vertex buffer", kFvfXyz | kFvfNormal | kFvfTex1, nullptr, sizeof(LitVertex), true,
         false},
    };
    pixelProjection();
    Texture* texture = makeTexture(4, 4, checkerTexels());
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(m_device->setTexture(0, texture), kOk);
    GLint arrayBuffer = 0;
    for (const ArrayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every array starts out of any buffer.
        GlEntryPoints::bindBuffer(GL_ARRAY_BUFFER, 0);
        // Each pointer call records the buffer that is bound at that moment, here none. Any other
        // buffer found in these arrays after the draw must therefore have been put there by the
        // draw.
        glVertexPointer(4, GL_FLOAT, 0, nullptr);
        glNormalPointer(GL_FLOAT, 0, nullptr);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, nullptr);
        for (int unit = 0; unit < 2; ++unit) {
            GlEntryPoints::clientActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
        }
        GlEntryPoints::clientActiveTexture(GL_TEXTURE0);

        m_device->setFVF(c.fvf);
        m_device->setRenderState(kRsLighting, c.normals ? 1 : 0);
        if (c.vertices) {
            ASSERT_EQ(m_device->drawPrimitiveUP(kTriangleList, 1, c.vertices, c.stride), kOk);
        } else {
            ASSERT_EQ(m_device->setStreamSource(0, buffer, 0, c.stride), kOk);
            ASSERT_EQ(m_device->drawPrimitive(kTriangleList, 0, 1), kOk);
        }

        // An array keeps its recorded buffer after it is switched off and the buffer is unbound,
        // so the source of the finished draw can still be seen here. The other arrays in use must
        // name the same buffer, and the unused ones still 0.
        const GLint positions = glLayerInteger(GL_VERTEX_ARRAY_BUFFER_BINDING);
        EXPECT_NE(positions, 0) << "positions drawn from memory";
        EXPECT_EQ(glLayerInteger(GL_NORMAL_ARRAY_BUFFER_BINDING), c.normals ? positions : 0);
        EXPECT_EQ(glLayerInteger(GL_COLOR_ARRAY_BUFFER_BINDING), c.colours ? positions : 0);
        EXPECT_EQ(glLayerTexCoordBuffer(0), positions);
        EXPECT_EQ(glLayerTexCoordBuffer(1), 0) << "the second unit has no coordinates of its own";
        // The first case has nothing to compare with; from the second on, the buffer must be the
        // one used before.
        if (arrayBuffer != 0) {
            EXPECT_EQ(positions, arrayBuffer) << "one buffer for every draw";
        }
        arrayBuffer = positions;

        // A buffer left bound would make OpenGL take later client pointers for offsets into it.
        EXPECT_EQ(glLayerInteger(GL_ARRAY_BUFFER_BINDING), 0);
        EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));
        EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
        EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
        EXPECT_FALSE(glLayerTexCoordsOn(0));
        EXPECT_FALSE(glLayerTexCoordsOn(1));
        EXPECT_EQ(glLayerInteger(GL_CLIENT_ACTIVE_TEXTURE), GL_TEXTURE0);
        EXPECT_EQ(glLayerInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    }
    // The drawing still lands: the last triangle covers the top-left pixel, not the bottom-right.
    m_device->setRenderState(kRsLighting, 0);
    m_device->setFVF(kScreenFvf);
    ASSERT_EQ(m_device->clear(kClearTarget, kBackground, 1, 0), kOk);
    ASSERT_EQ(m_device->drawPrimitiveUP(kTriangleList, 1, screen, sizeof(ScreenVertex)), kOk);
    const auto frame = readBackBuffer();
    ASSERT_EQ(frame.size(), kWidth * kHeight);
    EXPECT_EQ(hex(frame[0]), hex(checkerTexels()[0]));
    EXPECT_EQ(hex(frame.back()), hex(kBackground));

    texture->release();
    buffer->release();
    // The name 0 is no buffer to glIsBuffer, so with it the last check would pass without proving
    // anything.
    ASSERT_NE(arrayBuffer, 0);
    using IsBuffer = GLboolean (*)(GLuint);
    const auto isBuffer = reinterpret_cast<IsBuffer>(platform::glProcAddress("glIsBuffer"));
    ASSERT_NE(isBuffer, nullptr);
    EXPECT_TRUE(isBuffer(static_cast<GLuint>(arrayBuffer)));
    releaseAndClear(m_device);
    // Buffer names belong to a context. The answer below means something only while the context
    // that held the buffer is still current.
    ASSERT_EQ(SDL_GL_GetCurrentWindow(), m_window->handle());
    EXPECT_FALSE(isBuffer(static_cast<GLuint>(arrayBuffer))) << "the buffer outlived its device";
    // Deleting a buffer resets the current context's bindings to it, so the position array must
    // not name it any more.
    EXPECT_EQ(glLayerInteger(GL_VERTEX_ARRAY_BUFFER_BINDING), 0);
}

} // namespace d3d_layer_draw
