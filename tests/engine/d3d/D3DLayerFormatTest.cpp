// Each colour format of our OpenGL layer: texels written through a lock in the format's own layout
// show their colours, and survive a trip through a render target of that format.
#include "tests/engine/d3d/D3DLayerFixture.h"

#include <cstdlib>

namespace d3d_layer_format {

using namespace d3d_layer_fixture;

// Where a format keeps its channels in a texel (little-endian words, or bytes B, G, R).
struct FormatLayout {
    // Reported through SCOPED_TRACE, so a failing check names the row of the table it came from.
    const char* name;
    int format;
    // Size of one texel in memory. It sets how many low bytes of an encoded word are copied and,
    // through rounding, the row pitch.
    int bytes;
    // A channel's shift counts from bit 0 of the texel word. Zero alphaBits marks a format without
    // alpha: encode then writes none and the blend test expects the texel to be opaque.
    int redShift, redBits, greenShift, greenBits, blueShift, blueBits, alphaShift, alphaBits;
    // Cleared on both sides before texels are compared, because a render target may return
    // anything in these bits.
    uint32_t unusedMask; // bits the format leaves undefined (X)
};

// The shifts and widths of a row must not overlap. A1R5G5B5, for example, has blue in bits 0 to 4,
// green in 5 to 9, red in 10 to 14 and alpha in bit 15.
const FormatLayout kFormats[] = {
    {"A8R8G8B8", kA8R8G8B8, 4, 16, 8, 8, 8, 0, 8, 24, 8, 0},
    {"X8R8G8B8", kX8R8G8B8, 4, 16, 8, 8, 8, 0, 8, 0, 0, 0xFF000000u},
    {"R8G8B8", kR8G8B8, 3, 16, 8, 8, 8, 0, 8, 0, 0, 0},
    {"R5G6B5", kR5G6B5, 2, 11, 5, 5, 6, 0, 5, 0, 0, 0},
    {"X1R5G5B5", kX1R5G5B5, 2, 10, 5, 5, 5, 0, 5, 0, 0, 0x8000u},
    {"A1R5G5B5", kA1R5G5B5, 2, 10, 5, 5, 5, 0, 5, 15, 1, 0},
    {"A4R4G4B4", kA4R4G4B4, 2, 8, 4, 4, 4, 0, 4, 12, 4, 0},
};

// Channel values as fractions of their maximum: full, none, or thirds.
struct Texel {
    // Alpha uses just 0 and 3 in the table below, so that a one-bit alpha channel can hold it
    // without loss.
    int r, g, b, a; // 0..3: 0, 1/3, 2/3, full
};
// Laid out row by row in a 3x2 texture: texel i sits at column i % 3 and row i / 3, so texel 4 is
// the middle of the second row.
const Texel kTexels[6] = {{3, 0, 0, 3}, {0, 3, 0, 0}, {0, 0, 3, 3}, {3, 3, 3, 3}, {1, 2, 1, 3}, {2, 1, 2, 0}};

// Scales thirds to the channel's maximum and truncates: 1/3 of a 5-bit channel is 31 / 3 = 10, and
// 2/3 of a 6-bit one is 126 / 3 = 42.
int channel(int thirds, int bits) {
    const int max = (1 << bits) - 1;
    return thirds * max / 3;
}

// Builds the texel word by shifting the scaled channels into place. Texel 4 (1, 2, 1) in R5G6B5
// gives 10 << 11 | 42 << 5 | 10 = 0x554A.
uint32_t encode(const FormatLayout& f, const Texel& t) {
    uint32_t word = static_cast<uint32_t>(channel(t.r, f.redBits)) << f.redShift |
                    static_cast<uint32_t>(channel(t.g, f.greenBits)) << f.greenShift |
                    static_cast<uint32_t>(channel(t.b, f.blueBits)) << f.blueShift;
    // Without alpha bits the word keeps zeros there, including in the undefined bits of the X
    // formats.
    if (f.alphaBits) word |= static_cast<uint32_t>(channel(t.a, f.alphaBits)) << f.alphaShift;
    return word;
}

// The 8-bit colour a channel of `bits` shows.
int expand(int value, int bits) {
    // Adding half the maximum rounds to the nearest byte instead of down: 10 of 31 becomes (2550 +
    // 15) / 31 = 82, and 31 of 31 becomes 255.
    const int max = (1 << bits) - 1;
    return (value * 255 + max / 2) / max;
}

// Gives the expected frame pixel as 0xAARRGGBB with full alpha, after the loss of precision the
// format causes. Texel 4 in R5G6B5 is 0xFF52AA52, since 10 of 31 shows as 82 and 42 of 63 as 170.
uint32_t shown(const FormatLayout& f, const Texel& t) {
    return 0xFF000000u | static_cast<uint32_t>(expand(channel(t.r, f.redBits), f.redBits)) << 16 |
           static_cast<uint32_t>(expand(channel(t.g, f.greenBits), f.greenBits)) << 8 |
           static_cast<uint32_t>(expand(channel(t.b, f.blueBits), f.blueBits));
}

// Copies just the texel's own bytes into a zeroed word, so a two- or three-byte texel leaves the
// high bytes zero and nothing is read past the end of the last row. The result compares directly
// with encode on a little-endian machine.
uint32_t texelAt(const std::vector<uint8_t>& bytes, int pitch, int bytesPerTexel, int x, int y) {
    uint32_t word = 0;
    std::memcpy(&word, &bytes[static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * bytesPerTexel],
                static_cast<size_t>(bytesPerTexel));
    return word;
}

class D3DLayerFormatTest : public D3DLayerTest {
protected:
    // A texture of the format with the six texels, written through a lock of its pitch.
    Texture* makeFormatTexture(const FormatLayout& f, int pool, uint32_t usage = 0) {
        Texture* texture = nullptr;
        EXPECT_EQ(m_device->createTexture(3, 2, 1, usage, f.format, pool, &texture), kOk);
        // With a usage flag the texture is returned unfilled, ready to be rendered into. A failed
        // creation returns null, which callers must check.
        if (!texture || usage) return texture;
        LockedRect locked;
        EXPECT_EQ(texture->lockRect(0, &locked, nullptr, 0), kOk);
        // Rows are padded to four bytes.
        EXPECT_EQ(locked.pitch, (3 * f.bytes + 3) / 4 * 4);
        auto* rows = static_cast<uint8_t*>(locked.bits);
        // Filler in the row padding: a reader that took the rows as tightly packed would pick up
        // 0xEE bytes and show wrong colours in the second row.
        std::memset(rows, 0xEE, static_cast<size_t>(locked.pitch) * 2);
        for (int i = 0; i < 6; ++i) {
            const uint32_t word = encode(f, kTexels[i]);
            // The low f.bytes bytes of the word are the texel, so R8G8B8 is stored as B, G, R.
            // Rows advance by the pitch, not by three texels.
            std::memcpy(rows + (i / 3) * locked.pitch + (i % 3) * f.bytes, &word, static_cast<size_t>(f.bytes));
        }
        EXPECT_EQ(texture->unlockRect(0), kOk);
        return texture;
    }
};

// Draws the 3x2 texture over 3x2 pixels with a white vertex colour, so texel i must appear
// unchanged at pixel (i % 3, i / 3).
TEST_F(D3DLayerFormatTest, LockedTexelsShowTheirColours) {
    pixelProjection();
    for (const auto& f : kFormats) {
        SCOPED_TRACE(f.name);
        Texture* texture = makeFormatTexture(f, kPoolManaged);
        ASSERT_NE(texture, nullptr);
        m_device->setTexture(0, texture);
        // Cleared for each format, so that a draw with no effect cannot pass on the colours the
        // previous format left.
        m_device->clear(kClearTarget, 0xFF000000u, 1, 0);
        ASSERT_EQ(drawQuad(0, 0, 3, 2, 0xFFFFFFFFu), kOk);
        const auto frame = readBackBuffer();
        for (int i = 0; i < 6; ++i) {
            const uint32_t got = frame[static_cast<size_t>(i / 3) * kWidth + i % 3];
            const uint32_t want = shown(f, kTexels[i]);
            // Walks blue, green and red and leaves alpha out. One step of difference is accepted,
            // since the layer may round an expanded channel differently from expand.
            for (int shift = 0; shift < 24; shift += 8)
                EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF), 1)
                    << "texel " << i << ": " << hex(got) << " expected " << hex(want);
        }
        m_device->setTexture(0, nullptr);
        texture->release();
    }
}

TEST_F(D3DLayerFormatTest, AlphaOfTheFormatReachesTheBlend) {
    // Texels 1 and 5 have alpha 0 in the formats that keep alpha: blended away, the background stays.
    pixelProjection();
    // The result is source x alpha + background x (1 - alpha): alpha 0 keeps the black background
    // and alpha 1 replaces it.
    m_device->setRenderState(kRsAlphaBlendEnable, 1);
    m_device->setRenderState(kRsSrcBlend, kBlendSrcAlpha);
    m_device->setRenderState(kRsDestBlend, kBlendInvSrcAlpha);
    for (const auto& f : kFormats) {
        SCOPED_TRACE(f.name);
        Texture* texture = makeFormatTexture(f, kPoolManaged);
        ASSERT_NE(texture, nullptr);
        m_device->setTexture(0, texture);
        m_device->clear(kClearTarget, 0xFF000000u, 1, 0);
        drawQuad(0, 0, 3, 2, 0xFFFFFFFFu);
        const auto frame = readBackBuffer();
        // Pixel 1 shows texel 1, full green with alpha 0. Its channels are full or empty, so they
        // expand to exactly 255 or 0 and need no tolerance.
        const uint32_t second = frame[1];
        if (f.alphaBits) EXPECT_EQ(hex(second), "FF000000");
        else EXPECT_EQ(hex(second), hex(shown(f, kTexels[1]))); // no alpha: opaque
        m_device->setTexture(0, nullptr);
        texture->release();
    }
}

// The texels go from the source texture through a draw into the target, then back out by two
// routes, and must equal the words first written.
TEST_F(D3DLayerFormatTest, TexelsSurviveARenderTargetOfTheirFormat) {
    for (const auto& f : kFormats) {
        SCOPED_TRACE(f.name);
        Texture* source = makeFormatTexture(f, kPoolManaged);
        Texture* target = makeFormatTexture(f, kPoolDefault, kUsageRenderTarget);
        ASSERT_TRUE(source && target);
        Surface* targetSurface = nullptr;
        ASSERT_EQ(target->getSurfaceLevel(0, &targetSurface), kOk);
        Surface* back = nullptr;
        // Fetched before the target is switched, so that the back buffer can be put back once the
        // draw is done.
        ASSERT_EQ(m_device->getBackBuffer(0, &back), kOk);
        ASSERT_EQ(m_device->setRenderTarget(0, targetSurface), kOk);
        // The projection has to fit the 3x2 target here, not the window, for texels to land one to
        // one on its pixels.
        pixelProjection(3, 2);
        m_device->setTexture(0, source);
        ASSERT_EQ(drawQuad(0, 0, 3, 2, 0xFFFFFFFFu), kOk);
        // The target is taken off the device before its contents are read or copied.
        ASSERT_EQ(m_device->setRenderTarget(0, back), kOk);
        m_device->setTexture(0, nullptr);

        // Read back two ways: into system memory, and copied whole into a managed texture.
        int pitch = 0;
        const auto bytes = readSurface(targetSurface, &pitch);
        ASSERT_FALSE(bytes.empty());
        Texture* copy = nullptr;
        ASSERT_EQ(m_device->createTexture(3, 2, 1, 0, f.format, kPoolManaged, &copy), kOk);
        Surface* copySurface = nullptr;
        ASSERT_EQ(copy->getSurfaceLevel(0, &copySurface), kOk);
        ASSERT_EQ(m_device->copyRects(targetSurface, copySurface), kOk);
        LockedRect locked;
        ASSERT_EQ(copySurface->lockRect(&locked, nullptr, kLockReadOnly), kOk);
        ASSERT_EQ(locked.pitch, pitch);
        const auto* copied = static_cast<const uint8_t*>(locked.bits);
        for (int i = 0; i < 6; ++i) {
            // For X1R5G5B5 the mask is 0x8000, so bit 15 is ignored and the fifteen colour bits
            // must match exactly.
            const uint32_t want = encode(f, kTexels[i]) & ~f.unusedMask;
            const uint32_t got = texelAt(bytes, pitch, f.bytes, i % 3, i / 3) & ~f.unusedMask;
            EXPECT_EQ(hex(got), hex(want)) << "texel " << i;
            uint32_t again = 0;
            std::memcpy(&again, copied + (i / 3) * locked.pitch + (i % 3) * f.bytes, static_cast<size_t>(f.bytes));
            EXPECT_EQ(hex(again & ~f.unusedMask), hex(want)) << "copied texel " << i;
        }
        copySurface->unlockRect();
        copySurface->release();
        copy->release();
        back->release();
        // Surfaces taken from a texture or the device hold their own reference and are released
        // separately from the textures.
        targetSurface->release();
        target->release();
        source->release();
    }
}

TEST_F(D3DLayerFormatTest, CopiesNeedTheSameSizeAndFormat) {
    Texture* a = nullptr;
    Texture* b = nullptr;
    Texture* c = nullptr;
    // The first two differ only in format and the first and third only in height, so each refusal
    // below has a single cause.
    ASSERT_EQ(m_device->createTexture(4, 4, 1, 0, kA8R8G8B8, kPoolSystemMemory, &a), kOk);
    ASSERT_EQ(m_device->createTexture(4, 4, 1, 0, kR5G6B5, kPoolSystemMemory, &b), kOk);
    ASSERT_EQ(m_device->createTexture(4, 2, 1, 0, kA8R8G8B8, kPoolSystemMemory, &c), kOk);
    Surface* sa = nullptr;
    Surface* sb = nullptr;
    Surface* sc = nullptr;
    a->getSurfaceLevel(0, &sa);
    b->getSurfaceLevel(0, &sb);
    c->getSurfaceLevel(0, &sc);
    EXPECT_EQ(m_device->copyRects(sa, sb), kInvalidCall);
    EXPECT_EQ(m_device->copyRects(sa, sc), kInvalidCall);
    // Only a render target can be read with getRenderTargetData, and only into system memory.
    EXPECT_EQ(m_device->getRenderTargetData(sa, sa), kInvalidCall);
    // System-memory textures cannot be drawn with.
    EXPECT_EQ(m_device->setTexture(0, a), kInvalidCall);
    sa->release();
    sb->release();
    sc->release();
    a->release();
    b->release();
    c->release();
}

TEST_F(D3DLayerFormatTest, TheLayerAnswersWhichFormatsItHas) {
    for (const auto& f : kFormats) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(m_d3d->checkDeviceFormat(kX8R8G8B8, 0, kResourceTexture, f.format), kOk);
        // The same format has to be accepted both as a plain texture and as a render target, which
        // the round trip above relies on.
        EXPECT_EQ(m_d3d->checkDeviceFormat(kX8R8G8B8, kUsageRenderTarget, kResourceTexture, f.format), kOk);
        EXPECT_EQ(bytesPerPixel(f.format), f.bytes);
    }
    struct DepthCase {
        int format;
        bool supported;
    };
    for (const DepthCase d : {DepthCase{kD16, true}, DepthCase{kD24X8, true}, DepthCase{kD24S8, true},
                              DepthCase{kD32, true}, DepthCase{kD15S1, false}, DepthCase{kD24X4S4, false}}) {
        SCOPED_TRACE(d.format);
        // Compares success with the expectation rather than a certain error code, so an
        // unsupported format may be refused with any failure.
        EXPECT_EQ(m_d3d->checkDeviceFormat(kX8R8G8B8, kUsageDepthStencil, kResourceSurface, d.format) == kOk,
                  d.supported);
        EXPECT_EQ(m_d3d->checkDepthStencilMatch(kX8R8G8B8, kX8R8G8B8, d.format) == kOk, d.supported);
        Surface* depth = nullptr;
        EXPECT_EQ(m_device->createDepthStencilSurface(8, 8, d.format, true, &depth) == kOk, d.supported);
        if (depth) depth->release();
    }
    // Depth formats are no textures, colour formats no depth buffers.
    EXPECT_NE(m_d3d->checkDeviceFormat(kX8R8G8B8, 0, kResourceTexture, kD16), kOk);
    EXPECT_NE(m_d3d->checkDeviceFormat(kX8R8G8B8, kUsageDepthStencil, kResourceSurface, kA8R8G8B8), kOk);
    // Zero is the answer for a format that is no colour format, although the depth format does
    // take up memory.
    EXPECT_EQ(bytesPerPixel(kD16), 0);
}

TEST_F(D3DLayerFormatTest, MipLevelsHalveDownToOneTexel) {
    Texture* texture = nullptr;
    // Zero levels asks for the full chain: 16x4, 8x2, 4x1, 2x1 and 1x1, five in all. A side that
    // reaches 1 stays there while the other goes on halving.
    ASSERT_EQ(m_device->createTexture(16, 4, 0, 0, kA8R8G8B8, kPoolManaged, &texture), kOk);
    ASSERT_EQ(texture->getLevelCount(), 5u);
    const unsigned widths[] = {16, 8, 4, 2, 1};
    const unsigned heights[] = {4, 2, 1, 1, 1};
    for (unsigned level = 0; level < 5; ++level) {
        SurfaceDesc desc;
        ASSERT_EQ(texture->getLevelDesc(level, &desc), kOk);
        EXPECT_EQ(desc.width, widths[level]);
        EXPECT_EQ(desc.height, heights[level]);
    }
    SurfaceDesc desc;
    EXPECT_EQ(texture->getLevelDesc(5, &desc), kInvalidCall);
    // A partial lock points into the level at its corner.
    LockedRect whole;
    // Locked whole first just to learn the level's base address and pitch; it must be unlocked
    // again before the partial lock can succeed.
    ASSERT_EQ(texture->lockRect(1, &whole, nullptr, 0), kOk);
    texture->unlockRect(1);
    // Left 2, top 1, right 5, bottom 2 within the 8x2 level. The pointer must therefore be one row
    // and two four-byte texels past the base.
    const Rect area{2, 1, 5, 2};
    LockedRect part;
    ASSERT_EQ(texture->lockRect(1, &part, &area, 0), kOk);
    EXPECT_EQ(static_cast<uint8_t*>(part.bits) - static_cast<uint8_t*>(whole.bits), whole.pitch + 2 * 4);
    EXPECT_EQ(texture->lockRect(1, &part, nullptr, 0), kInvalidCall); // already locked
    texture->unlockRect(1);
    // Level 1 is 8 texels wide, so a right edge of 9 is one too far, even though it would fit
    // level 0.
    const Rect outside{0, 0, 9, 1};
    EXPECT_EQ(texture->lockRect(1, &part, &outside, 0), kInvalidCall);
    texture->release();
}

} // namespace d3d_layer_format
