#pragma once
#include <GL/gl.h>
#include <GL/glext.h>

namespace platform::d3d {

// How a colour format of the layer lives in OpenGL: the texture's internal format, and the
// format and type that move texels in the layer's memory layout (A8R8G8B8 = bytes B, G, R, A;
// R8G8B8 = bytes B, G, R; the 16-bit formats as their words) to and from OpenGL.
struct GlPixelFormat {
    GLenum internalFormat;
    GLenum format;
    GLenum type;
};

// False for anything but the seven colour formats.
bool glPixelFormat(int format, GlPixelFormat* out);
bool isColorFormat(int format);
// The depth formats the layer draws with (D16, D24X8, D24S8, D32).
bool isDepthFormat(int format);
GLenum depthInternalFormat(int format);
bool depthHasStencil(int format);
// Bytes between rows of a locked level: the row's bytes rounded up to 4 (OpenGL's default
// pack and unpack alignment).
int rowPitch(int format, unsigned width);

} // namespace platform::d3d
