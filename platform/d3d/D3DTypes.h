#pragma once
#include <cstdint>

// The device layer the Direct3D 9 and 8 back ends draw through. It offers exactly the calls those
// back ends make, with the numbers they log and compare (result codes, formats, states); one
// implementation stands on OpenGL (GlDirect3D), and tests put devices of their own behind it
// (setLibraryOpener) to make it fail on purpose.
namespace platform::d3d {

// Results: negative values are failures. The codes are the ones the back ends log as "0x%X".
using Result = int32_t;
constexpr Result kOk = 0;
constexpr Result kFalse = 1; // a query still pending
constexpr Result kDeviceLost = int32_t(0x88760868);
constexpr Result kDeviceNotReset = int32_t(0x88760869);
constexpr Result kNotAvailable = int32_t(0x8876086A);
constexpr Result kInvalidCall = int32_t(0x8876086C);
constexpr Result kOutOfVideoMemory = int32_t(0x8876017C);
constexpr Result kOutOfMemory = int32_t(0x8007000E);
constexpr Result kFail = int32_t(0x80004005);
inline bool failed(Result r) { return r < 0; }
inline bool succeeded(Result r) { return r >= 0; }

// Surface formats. The seven colour formats run from kR8G8B8 to kA4R4G4B4 in this order.
enum Format : int {
    kFormatUnknown = 0,
    kR8G8B8 = 20,   // 3 bytes: blue, green, red
    kA8R8G8B8 = 21, // 32-bit word 0xAARRGGBB
    kX8R8G8B8 = 22,
    kR5G6B5 = 23,   // 16-bit words
    kX1R5G5B5 = 24,
    kA1R5G5B5 = 25,
    kA4R4G4B4 = 26,
    kD32 = 71,
    kD15S1 = 73,
    kD24S8 = 75,
    kD24X8 = 77,
    kD24X4S4 = 79,
    kD16 = 80,
};
// Bytes per texel of a colour format; 0 for any other.
int bytesPerPixel(int format);

// Resource usage bits.
constexpr uint32_t kUsageRenderTarget = 0x1;
constexpr uint32_t kUsageDepthStencil = 0x2;
constexpr uint32_t kUsageWriteOnly = 0x8;
constexpr uint32_t kUsageDynamic = 0x200;

// Memory pools.
enum Pool : int { kPoolDefault = 0, kPoolManaged = 1, kPoolSystemMemory = 2 };

// Resource kinds for format checks.
enum ResourceType : int { kResourceSurface = 1, kResourceTexture = 3 };

// Lock flags.
constexpr uint32_t kLockReadOnly = 0x10;
constexpr uint32_t kLockNoOverwrite = 0x1000;
constexpr uint32_t kLockDiscard = 0x2000;
constexpr uint32_t kLockNoDirtyUpdate = 0x8000;

// Primitive kinds.
enum PrimitiveType : int {
    kPointList = 1,
    kLineList = 2,
    kLineStrip = 3,
    kTriangleList = 4,
    kTriangleStrip = 5,
    kTriangleFan = 6,
};
// Vertices that `primitives` primitives of `type` take; 0 for an unknown kind.
unsigned vertexCount(int type, unsigned primitives);

// Vertex layout bits (flexible vertex formats). Positions come first, then the normal, the colour
// (a 32-bit 0xAARRGGBB word) and the texture-coordinate pairs.
constexpr uint32_t kFvfXyz = 0x002;
constexpr uint32_t kFvfXyzRhw = 0x004;
constexpr uint32_t kFvfNormal = 0x010;
constexpr uint32_t kFvfDiffuse = 0x040;
constexpr uint32_t kFvfTex1 = 0x100;
constexpr uint32_t kFvfTex2 = 0x200;

// Transforms. Matrices are 16 floats, row-vector convention (translation in the fourth row).
enum TransformKind : int { kTransformView = 2, kTransformProjection = 3, kTransformWorld = 256 };

// Render states and their values.
enum RenderState : int {
    kRsZEnable = 7,
    kRsZWriteEnable = 14,
    kRsAlphaTestEnable = 15,
    kRsSrcBlend = 19,
    kRsDestBlend = 20,
    kRsCullMode = 22,
    kRsAlphaRef = 24,
    kRsAlphaFunc = 25,
    kRsDitherEnable = 26,
    kRsAlphaBlendEnable = 27,
    kRsSpecularEnable = 29,
    kRsLighting = 137,
    kRsAmbient = 139,
    kRsColorVertex = 141,
};
enum Blend : int {
    kBlendZero = 1,
    kBlendOne = 2,
    kBlendSrcColor = 3,
    kBlendInvSrcColor = 4,
    kBlendSrcAlpha = 5,
    kBlendInvSrcAlpha = 6,
    kBlendDestAlpha = 7,
    kBlendInvDestAlpha = 8,
    kBlendDestColor = 9,
    kBlendInvDestColor = 10,
    kBlendSrcAlphaSat = 11,
};
enum Cull : int { kCullNone = 1, kCullClockwise = 2, kCullCounterClockwise = 3 };
enum Compare : int { kCmpNever = 1, kCmpGreaterEqual = 7, kCmpAlways = 8 };

// Texture stage states. The last five are the Direct3D 8 forms of the sampler states.
enum TextureStageState : int {
    kTssColorOp = 1,
    kTssColorArg1 = 2,
    kTssColorArg2 = 3,
    kTssAlphaOp = 4,
    kTssAlphaArg1 = 5,
    kTssAlphaArg2 = 6,
    kTssTexCoordIndex = 11,
    kTssAddressU = 13,
    kTssAddressV = 14,
    kTssMagFilter = 16,
    kTssMinFilter = 17,
    kTssMipFilter = 18,
};
enum TextureOp : int { kTopDisable = 1, kTopSelectArg1 = 2, kTopSelectArg2 = 3, kTopModulate = 4 };
enum TextureArg : int { kTaDiffuse = 0, kTaCurrent = 1, kTaTexture = 2 };
// Sampler states (Direct3D 9).
enum SamplerState : int {
    kSampAddressU = 1,
    kSampAddressV = 2,
    kSampMagFilter = 5,
    kSampMinFilter = 6,
    kSampMipFilter = 7,
};
enum TextureAddress : int { kAddressWrap = 1, kAddressMirror = 2, kAddressClamp = 3 };
enum TextureFilter : int { kFilterNone = 0, kFilterPoint = 1, kFilterLinear = 2 };

// Clear targets.
constexpr uint32_t kClearTarget = 0x1;
constexpr uint32_t kClearZBuffer = 0x2;
constexpr uint32_t kClearStencil = 0x4;

// Present parameters.
enum SwapEffect : int { kSwapDiscard = 1, kSwapFlip = 2, kSwapCopy = 3 };
constexpr uint32_t kPresentIntervalDefault = 0;
constexpr uint32_t kPresentIntervalOne = 1;
constexpr uint32_t kPresentIntervalImmediate = 0x80000000u;
constexpr uint32_t kPresentFlagLockableBackBuffer = 0x1;

// Device creation.
constexpr uint32_t kCreateSoftwareVertexProcessing = 0x20;
constexpr uint32_t kCreateHardwareVertexProcessing = 0x40;

// Light kinds.
enum LightType : int { kLightPoint = 1, kLightDirectional = 3 };

struct PresentParameters {
    unsigned backBufferWidth = 0;
    unsigned backBufferHeight = 0;
    int backBufferFormat = kFormatUnknown;
    unsigned backBufferCount = 0;
    int swapEffect = 0;
    bool windowed = false;
    bool enableAutoDepthStencil = false;
    int autoDepthStencilFormat = kFormatUnknown;
    uint32_t flags = 0;
    unsigned fullScreenRefreshRate = 0;
    uint32_t presentationInterval = kPresentIntervalDefault;
};

struct DisplayMode {
    unsigned width = 0;
    unsigned height = 0;
    unsigned refreshRate = 0;
    int format = kFormatUnknown;
};

struct AdapterIdentifier {
    char driver[512] = {};
    char description[512] = {};
    uint32_t vendorId = 0;
    uint32_t deviceId = 0;
    uint32_t subSysId = 0;
};

// What a device can do. Compare-capability bits are 1 << (Compare - 1).
struct Caps {
    unsigned maxTextureWidth = 0;
    unsigned maxTextureHeight = 0;
    bool squareTexturesOnly = false;
    uint32_t alphaCompareCaps = 0;
    // Non-zero when the adapter can transform and light vertices itself.
    uint32_t vertexProcessingCaps = 0;
};

struct Viewport {
    unsigned x = 0;
    unsigned y = 0;
    unsigned width = 0;
    unsigned height = 0;
    float minZ = 0;
    float maxZ = 1;
};

struct SurfaceDesc {
    int format = kFormatUnknown;
    uint32_t usage = 0;
    int pool = kPoolDefault;
    unsigned width = 0;
    unsigned height = 0;
};

struct LockedRect {
    int pitch = 0;
    void* bits = nullptr;
};

struct Rect {
    long left = 0;
    long top = 0;
    long right = 0;
    long bottom = 0;
};

// Colours as four floats r, g, b, a.
struct Light {
    int type = kLightPoint;
    float diffuse[4] = {};
    float specular[4] = {};
    float ambient[4] = {};
    float position[3] = {};
    float direction[3] = {};
    float range = 0;
    float falloff = 0;
    float attenuation0 = 0;
    float attenuation1 = 0;
    float attenuation2 = 0;
    float theta = 0;
    float phi = 0;
};

struct Material {
    float diffuse[4] = {};
    float ambient[4] = {};
    float specular[4] = {};
    float emissive[4] = {};
    float power = 0;
};

} // namespace platform::d3d
