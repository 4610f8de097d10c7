#pragma once
#include "platform/d3d/D3DTypes.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform::d3d {
class PixelShader;
class Surface;
} // namespace platform::d3d

namespace testsupport {

// A Direct3D device layer that forwards every call to our OpenGL layer and fails on demand.
// FailingDirect3D::install() puts it behind platform::d3d::Library::open (whatever the renderer
// setting says) with a fresh control; uninstall() gives open() back to the layer. The tests set
// the knobs of control() before the code under test runs and read its records afterwards.
//
//   testsupport::FailingDirect3D::install();
//   auto& c = testsupport::FailingDirect3D::control();
//   c.resetFailures = 2;                       // the next two resets fail
//   c.cooperativeLevels = {kDeviceLost, kDeviceNotReset};
//   ... run the window ...
//   EXPECT_EQ(c.resetsAttempted, 3);
class FailingDirect3D {
public:
    using Result = platform::d3d::Result;

    struct TextureRecord {
        int format;
        unsigned width;
        unsigned height;
        unsigned levels;
        uint32_t usage;
        int pool;
        Result result; // what createTexture answered (failed calls are recorded too)
    };
    struct VertexBufferRecord {
        unsigned bytes;
        uint32_t usage;
        uint32_t fvf;
        int pool;
        Result result;
    };
    struct RenderTargetRecord {
        unsigned index;
        const platform::d3d::Surface* surface; // as the caller passed it
        bool backBuffer;                       // the device's back buffer
        unsigned width;                        // the surface's size (0 for null)
        unsigned height;
    };
    struct DrawRecord {
        int type;
        unsigned primitiveCount;
        unsigned vertexCount;
        bool fromMemory;      // drawPrimitiveUP rather than drawPrimitive
        unsigned startVertex; // 0 for drawPrimitiveUP
        uint32_t fvf;         // the last setFVF
        unsigned stride;      // the drawPrimitiveUP stride, or the last setStreamSource stride
    };
    struct VertexLockRecord {
        int buffer; // index into vertexBuffers
        unsigned offset;
        unsigned size; // as asked (0: to the end)
        uint32_t flags;
        Result result;
    };
    struct CreateDeviceRecord {
        uint32_t behaviourFlags;
        Result result;
    };

    struct Control {
        // --- the library
        // Names that cannot be opened ("d3d9.dll", "d3d8.dll"); everything else opens, whatever
        // the renderer setting says.
        std::vector<std::string> unopenable;
        bool noEntry = false;          // hasEntry answers false
        bool createReturnsNull = false; // the entry point answers null
        std::vector<std::string> opened; // every name asked for, in order
        std::vector<unsigned> sdkVersions; // every create(sdkVersion)

        // --- the Direct3D object
        // Answers of checkDeviceFormat by format, overriding the layer's, for texture use (no
        // usage, resource texture), render-target use (kUsageRenderTarget), depth use
        // (kUsageDepthStencil) and display use (no usage, resource surface: the full-screen check).
        std::map<int, Result> textureFormats;
        std::map<int, Result> renderTargetFormats;
        std::map<int, Result> depthFormats;
        std::map<int, Result> displayFormats;
        // Answers of checkDepthStencilMatch by depth format.
        std::map<int, Result> depthMatches;
        std::optional<platform::d3d::DisplayMode> displayMode;
        std::optional<std::string> adapterDescription;
        // Caps overrides, for the Direct3D object and the device alike.
        std::optional<bool> squareTexturesOnly;
        std::optional<unsigned> maxTextureSize; // both width and height
        std::optional<uint32_t> alphaCompareCaps; // 0: no alpha compare
        std::optional<uint32_t> vertexProcessingCaps; // 0: no hardware vertex processing
        Result getCapsResult = platform::d3d::kOk; // a failure is answered without caps

        // --- device creation
        int createDeviceFailures = 0;          // the next N calls fail
        bool createDeviceFailsHardware = false; // every call asking for hardware processing fails
        Result createDeviceCode = platform::d3d::kNotAvailable;
        std::vector<CreateDeviceRecord> createDeviceCalls;

        // --- device loss
        // Answers of testCooperativeLevel, first to last; when empty the device answers itself.
        std::deque<Result> cooperativeLevels;
        int cooperativeLevelTests = 0;
        // A device lost the way Direct3D loses it (after the scripted answers above run out):
        // loseDevice(n) makes testCooperativeLevel answer kDeviceLost n times, then
        // kDeviceNotReset until a reset succeeds; meanwhile present() answers kDeviceLost without
        // presenting, and resets fail with kDeviceLost while the device still answers lost.
        void loseDevice(int lostAnswers = 1) {
            deviceLost = true;
            lostAnswersLeft = lostAnswers;
        }
        bool deviceLost = false;
        int lostAnswersLeft = 0;
        int presentsWhileLost = 0;
        int resetFailures = 0; // the next N resets fail (nothing reaches the device)
        Result resetCode = platform::d3d::kDeviceLost;
        int resetsAttempted = 0;
        int resetsSucceeded = 0;
        std::vector<platform::d3d::PresentParameters> resetParameters; // of every attempt

        // --- textures
        int textureFailNext = 0;   // the next N createTexture calls fail
        int textureFailFromCall = 0; // calls number K, K+1, ... (counted from 1) fail; 0: never
        bool textureFailRenderTargetsOnly = false; // the two knobs above touch only render targets
        Result textureFailCode = platform::d3d::kOutOfVideoMemory;
        int textureCalls = 0; // createTexture calls so far (counted before the knobs are read)
        std::vector<TextureRecord> textures;
        int surfaceLevelFailures = 0; // the next N getSurfaceLevel calls fail
        int textureLockFailures = 0;  // the next N texture lockRect calls fail
        int depthStencilFailures = 0; // the next N createDepthStencilSurface calls fail
        Result surfaceFailCode = platform::d3d::kFail;

        // --- vertex buffers
        int vertexBufferFailures = 0; // the next N createVertexBuffer calls fail
        Result vertexBufferFailCode = platform::d3d::kOutOfVideoMemory;
        std::vector<VertexBufferRecord> vertexBuffers;
        int vertexLockFailures = 0; // the next N vertex-buffer locks fail
        std::vector<VertexLockRecord> vertexLocks;
        // What was written into each buffer (same index as vertexBuffers), copied at each unlock.
        std::vector<std::vector<uint8_t>> vertexData;
        int vertexBuffersAlive = 0;

        // --- pixel shaders: our OpenGL device refuses them; with this on, createPixelShader
        // succeeds with a shader object of the wrapper (which draws nothing different).
        bool fakePixelShaders = true;
        int pixelShadersCreated = 0;
        int pixelShadersAlive = 0;
        const platform::d3d::PixelShader* boundPixelShader = nullptr;
        std::map<unsigned, std::vector<float>> pixelShaderConstants;

        // --- records of the device
        int devicesAlive = 0;
        int presents = 0;
        int beginScenes = 0;
        int endScenes = 0;
        std::vector<RenderTargetRecord> renderTargets; // every setRenderTarget
        std::vector<const platform::d3d::Surface*> depthSurfaces; // every setDepthStencilSurface
        std::vector<DrawRecord> draws;
        std::vector<platform::d3d::Viewport> viewports; // every setViewport
        std::vector<uint32_t> clears;                   // colour of every clear
    };

    // Puts the failing layer behind Library::open with a fresh control.
    static void install();
    // Gives Library::open back to our layer and forgets the control's knobs and records.
    static void uninstall();
    static Control& control();

    // Vertices that `count` primitives of `type` use.
    static unsigned vertexCount(int type, unsigned count);
};

// Installs the failing layer for the scope of a test.
class ScopedFailingDirect3D {
public:
    ScopedFailingDirect3D() { FailingDirect3D::install(); }
    ~ScopedFailingDirect3D() { FailingDirect3D::uninstall(); }
    ScopedFailingDirect3D(const ScopedFailingDirect3D&) = delete;
    ScopedFailingDirect3D& operator=(const ScopedFailingDirect3D&) = delete;
    FailingDirect3D::Control& control() { return FailingDirect3D::control(); }
};

} // namespace testsupport
