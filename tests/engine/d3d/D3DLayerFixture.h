#pragma once
#include "platform/SdlWindow.h"
#include "platform/d3d/D3DDevice.h"
#include "platform/d3d/D3DLibrary.h"
#include "platform/d3d/D3DSurface.h"
#include "platform/d3d/D3DTexture.h"
#include "platform/d3d/Direct3D.h"
#include "platform/d3d/GlDirect3D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// A hidden window with a device of our OpenGL layer on it, and the helpers the layer's tests
// draw and read back with. The back buffer is X8R8G8B8 of the fixture's size; pixels read back
// are the layer's 32-bit words 0xAARRGGBB.
namespace d3d_layer_fixture {

using namespace platform::d3d;

struct PlainVertex { // kFvfXyz | kFvfDiffuse | kFvfTex1
    float x, y, z;
    uint32_t colour;
    float u, v;
};
constexpr uint32_t kPlainFvf = kFvfXyz | kFvfDiffuse | kFvfTex1;

struct ScreenVertex { // kFvfXyzRhw | kFvfDiffuse | kFvfTex1
    float x, y, z, rhw;
    uint32_t colour;
    float u, v;
};
constexpr uint32_t kScreenFvf = kFvfXyzRhw | kFvfDiffuse | kFvfTex1;

class D3DLayerTest : public ::testing::Test {
protected:
    static constexpr unsigned kWidth = 32;
    static constexpr unsigned kHeight = 24;

    void SetUp() override { open(9, 0); }
    void TearDown() override { close(); }

    // Opens the library of that version and a device with these present-parameter flags.
    void open(int version, uint32_t presentFlags, bool depth = false) {
        close();
        platform::SdlWindow::Failure failure;
        m_window = platform::SdlWindow::create("d3d layer", static_cast<int>(kWidth) + 8,
                                               static_cast<int>(kHeight) + 8, false, false, true, &failure);
        if (!m_window) GTEST_SKIP() << "no OpenGL window: " << platform::SdlWindow::lastError();
        m_library = openGlLibrary(version == 9 ? "d3d9.dll" : "d3d8.dll");
        ASSERT_TRUE(m_library);
        m_d3d = m_library->create(version == 9 ? 32 : 220);
        ASSERT_NE(m_d3d, nullptr);
        m_parameters = PresentParameters{};
        m_parameters.backBufferWidth = kWidth;
        m_parameters.backBufferHeight = kHeight;
        m_parameters.backBufferFormat = kX8R8G8B8;
        m_parameters.backBufferCount = 1;
        m_parameters.swapEffect = kSwapDiscard;
        m_parameters.windowed = true;
        m_parameters.enableAutoDepthStencil = depth;
        m_parameters.autoDepthStencilFormat = depth ? kD24S8 : kFormatUnknown;
        m_parameters.flags = presentFlags;
        m_parameters.presentationInterval = kPresentIntervalImmediate;
        ASSERT_EQ(m_d3d->createDevice(m_window.get(), kCreateHardwareVertexProcessing, &m_parameters, &m_device), kOk);
        ASSERT_NE(m_device, nullptr);
        // The states the 2D pictures draw with: no lighting, no culling, stage 0 texture x diffuse.
        m_device->setRenderState(kRsLighting, 0);
        m_device->setRenderState(kRsCullMode, kCullNone);
        m_device->setTextureStageState(0, kTssAlphaOp, kTopModulate);
    }

    void close() {
        releaseAndClear(m_device);
        releaseAndClear(m_d3d);
        m_library.reset();
        m_window.reset();
    }

    // A projection that maps target pixels (y down, centres on whole numbers) through the identity
    // world and view: x' = 2x/W - 1, y' = 1 - 2y/H.
    void pixelProjection(unsigned width = kWidth, unsigned height = kHeight) {
        float m[16] = {};
        m[0] = 2.0f / static_cast<float>(width);
        m[5] = -2.0f / static_cast<float>(height);
        m[10] = 1;
        m[12] = -1;
        m[13] = 1;
        m[15] = 1;
        float identity[16] = {};
        identity[0] = identity[5] = identity[10] = identity[15] = 1;
        m_device->setTransform(kTransformProjection, m);
        m_device->setTransform(kTransformView, identity);
        m_device->setTransform(kTransformWorld, identity);
    }

    // A quad over pixels x0..x1-1, y0..y1-1 (edges on half pixels), texture 0..u1, 0..v1.
    Result drawQuad(float x0, float y0, float x1, float y1, uint32_t colour, float u1 = 1, float v1 = 1,
                    float z = 0) {
        const PlainVertex quad[4] = {
            {x0 - 0.5f, y0 - 0.5f, z, colour, 0, 0},
            {x1 - 0.5f, y0 - 0.5f, z, colour, u1, 0},
            {x0 - 0.5f, y1 - 0.5f, z, colour, 0, v1},
            {x1 - 0.5f, y1 - 0.5f, z, colour, u1, v1},
        };
        m_device->setFVF(kPlainFvf);
        return m_device->drawPrimitiveUP(kTriangleStrip, 2, quad, sizeof(PlainVertex));
    }

    Result drawScreenQuad(float x0, float y0, float x1, float y1, uint32_t colour, float u1 = 1, float v1 = 1) {
        const ScreenVertex quad[4] = {
            {x0 - 0.5f, y0 - 0.5f, 0, 1, colour, 0, 0},
            {x1 - 0.5f, y0 - 0.5f, 0, 1, colour, u1, 0},
            {x0 - 0.5f, y1 - 0.5f, 0, 1, colour, 0, v1},
            {x1 - 0.5f, y1 - 0.5f, 0, 1, colour, u1, v1},
        };
        m_device->setFVF(kScreenFvf);
        return m_device->drawPrimitiveUP(kTriangleStrip, 2, quad, sizeof(ScreenVertex));
    }

    // The texels of a colour surface (render target or not) as bytes, rows `pitch` apart.
    std::vector<uint8_t> readSurface(Surface* surface, int* pitch, SurfaceDesc* descOut = nullptr) {
        std::vector<uint8_t> bytes;
        SurfaceDesc desc;
        EXPECT_EQ(surface->getDesc(&desc), kOk);
        if (descOut) *descOut = desc;
        Texture* copy = nullptr;
        EXPECT_EQ(m_device->createTexture(desc.width, desc.height, 1, 0, desc.format, kPoolSystemMemory, &copy), kOk);
        if (!copy) return bytes;
        Surface* level = nullptr;
        EXPECT_EQ(copy->getSurfaceLevel(0, &level), kOk);
        EXPECT_EQ(m_device->getRenderTargetData(surface, level), kOk);
        LockedRect locked;
        if (level->lockRect(&locked, nullptr, kLockReadOnly) == kOk) {
            *pitch = locked.pitch;
            const auto* bits = static_cast<const uint8_t*>(locked.bits);
            bytes.assign(bits, bits + static_cast<size_t>(locked.pitch) * desc.height);
            level->unlockRect();
        }
        level->release();
        copy->release();
        return bytes;
    }

    // The back buffer as 0xAARRGGBB words (alpha forced to 0xFF: the back buffer has none).
    std::vector<uint32_t> readBackBuffer() {
        Surface* back = nullptr;
        EXPECT_EQ(m_device->getBackBuffer(0, &back), kOk);
        std::vector<uint32_t> pixels;
        if (!back) return pixels;
        int pitch = 0;
        const std::vector<uint8_t> bytes = readSurface(back, &pitch);
        back->release();
        for (unsigned y = 0; y < kHeight && !bytes.empty(); ++y) {
            for (unsigned x = 0; x < kWidth; ++x) {
                uint32_t word = 0;
                std::memcpy(&word, &bytes[y * static_cast<size_t>(pitch) + x * 4], 4);
                pixels.push_back(word | 0xFF000000u);
            }
        }
        return pixels;
    }

    // A managed A8R8G8B8 texture of these texels (rows top first).
    Texture* makeTexture(unsigned width, unsigned height, const std::vector<uint32_t>& texels) {
        Texture* texture = nullptr;
        EXPECT_EQ(m_device->createTexture(width, height, 1, 0, kA8R8G8B8, kPoolManaged, &texture), kOk);
        if (!texture) return nullptr;
        LockedRect locked;
        EXPECT_EQ(texture->lockRect(0, &locked, nullptr, 0), kOk);
        for (unsigned y = 0; y < height; ++y)
            std::memcpy(static_cast<uint8_t*>(locked.bits) + y * static_cast<size_t>(locked.pitch),
                        &texels[y * width], width * 4);
        EXPECT_EQ(texture->unlockRect(0), kOk);
        return texture;
    }

    static std::string hex(uint32_t word) {
        char text[16];
        std::snprintf(text, sizeof text, "%08X", word);
        return text;
    }

    std::unique_ptr<platform::SdlWindow> m_window;
    std::unique_ptr<Library> m_library;
    Direct3D* m_d3d = nullptr;
    Device* m_device = nullptr;
    PresentParameters m_parameters;
};

} // namespace d3d_layer_fixture
