#pragma once
#include "platform/d3d/D3DSurface.h"

#include <GL/gl.h>

#include <memory>

namespace platform::d3d {

class GlTexture;
struct GlDeviceShared;

// A surface of the OpenGL layer: one level of a texture (the back buffer is a texture of the
// device), or a depth buffer (an OpenGL renderbuffer).
class GlSurface final : public Surface {
public:
    // A level of `texture`; the surface keeps a reference to it.
    GlSurface(GlTexture* texture, unsigned level);
    // A depth buffer; `deviceOwned` for the device's automatic one.
    GlSurface(std::shared_ptr<GlDeviceShared> shared, unsigned width, unsigned height, int format, bool deviceOwned);
    ~GlSurface() override;

    // Makes the depth renderbuffer; false when OpenGL refused it.
    bool createDepth();
    // The automatic depth buffer after a reset.
    bool respecifyDepth(unsigned width, unsigned height, int format);

    Result getDesc(SurfaceDesc* desc) override;
    Result lockRect(LockedRect* locked, const Rect* area, uint32_t flags) override;
    Result unlockRect() override;

    bool isDepth() const { return m_texture == nullptr; }
    GlTexture* texture() const { return m_texture; }
    unsigned level() const { return m_level; }
    GLuint renderbuffer() const { return m_renderbuffer; }
    int format() const;
    unsigned width() const;
    unsigned height() const;

private:
    std::shared_ptr<GlDeviceShared> m_shared;
    GlTexture* m_texture = nullptr;
    unsigned m_level = 0;
    GLuint m_renderbuffer = 0;
    unsigned m_width = 0;
    unsigned m_height = 0;
    int m_format = 0;
    bool m_deviceOwned = false;
};

} // namespace platform::d3d
