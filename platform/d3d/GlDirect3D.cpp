/*
 * Answers the questions a program asks before it has a device, then hands device creation to
 * GlDevice. The display mode comes from the SDL desktop, while the adapter names and texture limit
 * are read from the current OpenGL context. Format checks rest on isColorFormat and isDepthFormat
 * alone. A null output pointer gives kInvalidCall, and the object keeps no state between calls
 * besides its version.
 */
#include "platform/d3d/GlDirect3D.h"

#include "platform/SdlWindow.h"
#include "platform/d3d/GlDevice.h"
#include "platform/d3d/GlFormats.h"

#include <GL/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace platform::d3d {

Result GlDirect3D::getAdapterDisplayMode(DisplayMode* mode) {
    if (!mode) return kInvalidCall;
    // The caller's mode stays untouched when the desktop size is unusable, since nothing is
    // written before the check.
    const platform::DisplayMode desktop = SdlWindow::desktopMode();
    if (desktop.width <= 0 || desktop.height <= 0) return kNotAvailable;
    mode->width = static_cast<unsigned>(desktop.width);
    mode->height = static_cast<unsigned>(desktop.height);
    // A negative rate would wrap to a huge unsigned number, so -1 becomes 0.
    mode->refreshRate = static_cast<unsigned>(std::max(desktop.refreshRate, 0));
    switch (desktop.bitsPerPixel) {
    case 15:
        mode->format = kX1R5G5B5;
        break;
    case 16:
        mode->format = kR5G6B5;
        break;
    // Every other depth lands here, so 24 and 32 bits both report kX8R8G8B8.
    default:
        mode->format = kX8R8G8B8;
        break;
    }
    return kOk;
}

Result GlDirect3D::getAdapterIdentifier(AdapterIdentifier* identifier) {
    if (!identifier) return kInvalidCall;
    // The names come from the OpenGL context the game window made.
    if (!SDL_GL_GetCurrentContext()) return kNotAvailable;
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    *identifier = AdapterIdentifier{};
    // snprintf cuts a long name to the field and still terminates it; a null string from OpenGL
    // becomes an empty one.
    std::snprintf(identifier->description, sizeof identifier->description, "%s", renderer ? renderer : "");
    std::snprintf(identifier->driver, sizeof identifier->driver, "%s", version ? version : "");
    return kOk;
}

Result GlDirect3D::checkDeviceFormat(int adapterFormat, uint32_t usage, int resourceType, int format) {
    if (!isColorFormat(adapterFormat)) return kNotAvailable;
    // Depth usage is accepted for surfaces only: a depth format asked for as a texture gets
    // kNotAvailable. Other usage bits do not affect the answer.
    if (usage & kUsageDepthStencil) return resourceType == kResourceSurface && isDepthFormat(format) ? kOk : kNotAvailable;
    if (resourceType != kResourceSurface && resourceType != kResourceTexture) return kNotAvailable;
    return isColorFormat(format) ? kOk : kNotAvailable;
}

// The two formats are not compared with each other: any colour target goes with any depth format.
Result GlDirect3D::checkDepthStencilMatch(int adapterFormat, int renderTargetFormat, int depthFormat) {
    if (!isColorFormat(adapterFormat) || !isColorFormat(renderTargetFormat)) return kNotAvailable;
    return isDepthFormat(depthFormat) ? kOk : kNotAvailable;
}

Result GlDirect3D::getDeviceCaps(Caps* caps) {
    if (!caps) return kInvalidCall;
    // Stays 0 without a context, which selects the 2048 fallback below.
    GLint size = 0;
    if (SDL_GL_GetCurrentContext()) glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    *caps = Caps{};
    // Without a context yet, the smallest limit any OpenGL 2 driver has.
    caps->maxTextureWidth = caps->maxTextureHeight = static_cast<unsigned>(size > 0 ? size : 2048);
    caps->squareTexturesOnly = false;
    caps->alphaCompareCaps = 0xFF;
    caps->vertexProcessingCaps = 0x7B;
    return kOk;
}

Result GlDirect3D::createDevice(SdlWindow* window, uint32_t behaviourFlags, PresentParameters* parameters,
                                Device** device) {
    if (!device) return kInvalidCall;
    *device = nullptr;
    // Starts as a failure, so a create that leaves it unset is not reported as success.
    Result r = kInvalidCall;
    *device = GlDevice::create(m_version, window, behaviourFlags, parameters, &r);
    return r;
}

} // namespace platform::d3d
