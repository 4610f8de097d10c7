#pragma once
#include "platform/d3d/D3DObject.h"
#include "platform/d3d/D3DTypes.h"

namespace platform::d3d {

class PixelShader;
class Query;
class Surface;
class Texture;
class VertexBuffer;

// A rendering device on one window. Coordinates follow Direct3D's rules: pixel centres lie on
// whole numbers, the back buffer's origin is its top-left corner, depth runs 0..1 after the
// projection. A device can be lost: then testCooperativeLevel answers kDeviceLost, later
// kDeviceNotReset, and only reset() brings it back; resources of the default pool must be released
// before a reset and made again after it.
class Device : public D3DObject {
public:
    virtual Result testCooperativeLevel() = 0;
    virtual Result reset(PresentParameters* parameters) = 0;
    // Bytes of texture memory still free (an estimate).
    virtual unsigned getAvailableTextureMem() = 0;
    virtual Result getDeviceCaps(Caps* caps) = 0;
    // The behaviour flags the device was made with (kCreate...VertexProcessing).
    virtual Result getCreationBehaviour(uint32_t* behaviourFlags) = 0;

    virtual Result beginScene() = 0;
    virtual Result endScene() = 0;
    // Clears the viewport of the current targets.
    virtual Result clear(uint32_t targets, uint32_t argb, float z, uint32_t stencil) = 0;
    // Shows the back buffer in the window.
    virtual Result present() = 0;

    virtual Result setViewport(const Viewport& viewport) = 0;
    virtual Result getViewport(Viewport* viewport) = 0;
    virtual Result setTransform(int kind, const float matrix[16]) = 0;
    virtual Result setRenderState(int state, uint32_t value) = 0;
    virtual Result setTextureStageState(int stage, int state, uint32_t value) = 0;
    virtual Result setSamplerState(int stage, int state, uint32_t value) = 0;
    virtual Result setTexture(int stage, Texture* texture) = 0;
    virtual Result setLight(int index, const Light& light) = 0;
    virtual Result lightEnable(int index, bool enable) = 0;
    virtual Result setMaterial(const Material& material) = 0;

    virtual Result createTexture(unsigned width, unsigned height, unsigned levels, uint32_t usage, int format,
                                 int pool, Texture** texture) = 0;
    virtual Result createDepthStencilSurface(unsigned width, unsigned height, int format, bool discard,
                                             Surface** surface) = 0;
    virtual Result createVertexBuffer(unsigned bytes, uint32_t usage, uint32_t fvf, int pool,
                                      VertexBuffer** buffer) = 0;
    // New references to the back buffer and the depth buffer made with the device.
    virtual Result getBackBuffer(unsigned index, Surface** surface) = 0;
    virtual Result getDepthStencilSurface(Surface** surface) = 0;
    virtual Result setRenderTarget(unsigned index, Surface* surface) = 0;
    // Null draws without a depth buffer.
    virtual Result setDepthStencilSurface(Surface* surface) = 0;
    // Copies a render target into a system-memory surface of the same size and format.
    virtual Result getRenderTargetData(Surface* renderTarget, Surface* destination) = 0;
    // Copies a whole surface into another of the same size and format.
    virtual Result copyRects(Surface* source, Surface* destination) = 0;

    virtual Result setFVF(uint32_t fvf) = 0;
    virtual Result setStreamSource(unsigned stream, VertexBuffer* buffer, unsigned offset, unsigned stride) = 0;
    virtual Result drawPrimitive(int type, unsigned startVertex, unsigned primitiveCount) = 0;
    // Vertices in the layout of the last setFVF.
    virtual Result drawPrimitiveUP(int type, unsigned primitiveCount, const void* vertices, unsigned stride) = 0;

    virtual Result createPixelShader(const uint32_t* code, PixelShader** shader) = 0;
    // Null goes back to the fixed pipeline.
    virtual Result setPixelShader(PixelShader* shader) = 0;
    virtual Result setPixelShaderConstant(unsigned reg, const float* values, unsigned count) = 0;
    // kNotAvailable when the device has no event queries.
    virtual Result createEventQuery(Query** query) = 0;
};

} // namespace platform::d3d
