#pragma once
#include "platform/d3d/D3DDevice.h"

#include <GL/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class SdlWindow;
}

namespace platform::d3d {

class GlSurface;
class GlTexture;
struct GlDeviceShared;

// A device of the OpenGL layer, drawing with the fixed pipeline of the window's compatibility
// context. Targets are OpenGL framebuffer objects whose rows run from the top (row 0 is the top
// row, as in the layer's memory layout); the back buffer is such a target, and present() copies
// it into the window at its top-left corner. Direct3D's conventions are kept on the way: row
// vectors, depth 0..1 after the projection, pixel centres on whole numbers.
class GlDevice final : public Device {
public:
    static constexpr int kStages = 8;
    static constexpr int kLights = 8;

    // Null with *result set when the device cannot be made for that window and parameters
    // (which get the back-buffer size and format filled in when they were left open).
    static GlDevice* create(int version, SdlWindow* window, uint32_t behaviourFlags, PresentParameters* parameters,
                            Result* result);
    ~GlDevice() override;

    // 9 or 8: the Direct3D version whose library made the device.
    int version() const { return m_version; }

    Result testCooperativeLevel() override;
    Result reset(PresentParameters* parameters) override;
    unsigned getAvailableTextureMem() override;
    Result getDeviceCaps(Caps* caps) override;
    Result getCreationBehaviour(uint32_t* behaviourFlags) override;

    Result beginScene() override;
    Result endScene() override;
    Result clear(uint32_t targets, uint32_t argb, float z, uint32_t stencil) override;
    Result present() override;

    Result setViewport(const Viewport& viewport) override;
    Result getViewport(Viewport* viewport) override;
    Result setTransform(int kind, const float matrix[16]) override;
    Result setRenderState(int state, uint32_t value) override;
    Result setTextureStageState(int stage, int state, uint32_t value) override;
    Result setSamplerState(int stage, int state, uint32_t value) override;
    Result setTexture(int stage, Texture* texture) override;
    Result setLight(int index, const Light& light) override;
    Result lightEnable(int index, bool enable) override;
    Result setMaterial(const Material& material) override;

    Result createTexture(unsigned width, unsigned height, unsigned levels, uint32_t usage, int format, int pool,
                         Texture** texture) override;
    Result createDepthStencilSurface(unsigned width, unsigned height, int format, bool discard,
                                     Surface** surface) override;
    Result createVertexBuffer(unsigned bytes, uint32_t usage, uint32_t fvf, int pool, VertexBuffer** buffer) override;
    Result getBackBuffer(unsigned index, Surface** surface) override;
    Result getDepthStencilSurface(Surface** surface) override;
    Result setRenderTarget(unsigned index, Surface* surface) override;
    Result setDepthStencilSurface(Surface* surface) override;
    Result getRenderTargetData(Surface* renderTarget, Surface* destination) override;
    Result copyRects(Surface* source, Surface* destination) override;

    Result setFVF(uint32_t fvf) override;
    Result setStreamSource(unsigned stream, VertexBuffer* buffer, unsigned offset, unsigned stride) override;
    Result drawPrimitive(int type, unsigned startVertex, unsigned primitiveCount) override;
    Result drawPrimitiveUP(int type, unsigned primitiveCount, const void* vertices, unsigned stride) override;

    Result createPixelShader(const uint32_t* code, PixelShader** shader) override;
    Result setPixelShader(PixelShader* shader) override;
    Result setPixelShaderConstant(unsigned reg, const float* values, unsigned count) override;
    Result createEventQuery(Query** query) override;

private:
    struct Stage {
        uint32_t colorOp;
        uint32_t colorArg1 = kTaTexture;
        uint32_t colorArg2 = kTaCurrent;
        uint32_t alphaOp;
        uint32_t alphaArg1 = kTaTexture;
        uint32_t alphaArg2 = kTaCurrent;
        uint32_t texCoordIndex;
        uint32_t addressU = kAddressWrap;
        uint32_t addressV = kAddressWrap;
        uint32_t magFilter = kFilterPoint;
        uint32_t minFilter = kFilterPoint;
        uint32_t mipFilter = kFilterNone;
    };
    // Where the parts of one vertex lie, from the layout bits.
    struct VertexLayout {
        bool transformed = false; // XYZRHW
        int normal = -1;          // byte offsets, -1 when absent
        int diffuse = -1;
        int texCoords = -1;
        int texCoordCount = 0;
        unsigned size = 0;
    };

    GlDevice(int version, SdlWindow* window, uint32_t behaviourFlags);
    Result setUp(PresentParameters* parameters);
    Result makeBackBuffer(PresentParameters* parameters);
    void setDefaultStates();
    static VertexLayout layoutOf(uint32_t fvf);

    // Binds the framebuffer of the current targets; false when there is no colour target.
    bool bindTargets();
    void targetSize(unsigned* width, unsigned* height) const;
    void applyStates(const VertexLayout& layout);
    void applyStage(int stage, bool enabled);
    void applyLights();
    Result draw(int type, unsigned primitiveCount, const uint8_t* vertices, unsigned stride);
    // Copies the texels of a colour surface into another of the same size and format.
    Result copySurface(GlSurface* source, GlSurface* destination);

    std::shared_ptr<GlDeviceShared> m_shared;
    SdlWindow* m_window;
    int m_version;
    uint32_t m_behaviour;
    PresentParameters m_parameters;
    GlTexture* m_backBufferTexture = nullptr;
    GlSurface* m_backBuffer = nullptr;
    GlSurface* m_autoDepth = nullptr;
    GLuint m_framebuffer = 0;
    GLuint m_whiteTexture = 0;
    bool m_inScene = false;
    int m_maxUnits = 2;

    uint32_t m_renderStates[256] = {};
    Stage m_stages[kStages];
    float m_world[16];
    float m_view[16];
    float m_projection[16];
    Light m_lights[kLights];
    bool m_lightOn[kLights] = {};
    Material m_material;
    Viewport m_viewport;
    uint32_t m_fvf = 0;
    unsigned m_streamOffset = 0;
    unsigned m_streamStride = 0;
    // The arrays of the draw being made (positions, normals, colours, texture coordinates, one
    // after the other) and the buffer object they are drawn from.
    std::vector<uint8_t> m_vertexArrays;
    GLuint m_arrayBuffer = 0;
};

} // namespace platform::d3d
