#pragma once
#include <cstdint>

namespace platform {
class SdlWindow;
}

namespace platform::d3d {

class GlSurface;
class GlTexture;
class GlVertexBuffer;

// What a device of the OpenGL layer shares with its resources. Resources outlive their device
// when their owners keep them: they hold this record (not the device), forget their bindings in
// it when they go, and touch no OpenGL object once the device is gone.
struct GlDeviceShared {
    static constexpr int kStages = 8;

    bool alive = true;
    // The window whose OpenGL context the device and its resources draw in.
    SdlWindow* window = nullptr;
    // Bytes of the textures of the default and managed pools.
    uint64_t textureBytes = 0;
    // Textures, vertex buffers and depth surfaces of the default pool that the device's user
    // made: they must all be released before a reset.
    int defaultPoolResources = 0;

    // The device's bindings (no references are held: a resource that goes unbinds itself).
    GlTexture* stageTextures[kStages] = {};
    GlVertexBuffer* stream = nullptr;
    GlSurface* renderTarget = nullptr;
    GlSurface* depthStencil = nullptr;
    // Set when the render target or depth surface changed: the framebuffer is attached again.
    bool targetsChanged = true;
};

// Makes the device's context current when another one is (a second window made in between);
// false when the device is gone.
bool glLayerUse(const GlDeviceShared& shared);

} // namespace platform::d3d
