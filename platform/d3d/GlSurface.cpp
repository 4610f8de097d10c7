/*
 * Presents either one level of a texture or a depth renderbuffer as a surface, and m_texture
 * decides which. With a texture, size, description and locks are forwarded to it, and the
 * reference taken at construction keeps it alive. Without one, the surface owns its renderbuffer
 * and uses the shared device state, and createDepth must succeed before there is anything to draw
 * with.
 */
#include "platform/d3d/GlSurface.h"

#include "platform/d3d/GlDeviceShared.h"
#include "platform/d3d/GlEntryPoints.h"
#include "platform/d3d/GlFormats.h"
#include "platform/d3d/GlTexture.h"

namespace platform::d3d {

GlSurface::GlSurface(GlTexture* texture, unsigned level) : m_texture(texture), m_level(level) {
    m_texture->addRef();
}

GlSurface::GlSurface(std::shared_ptr<GlDeviceShared> shared, unsigned width, unsigned height, int format,
                     bool deviceOwned)
    : m_shared(std::move(shared)), m_width(width), m_height(height), m_format(format), m_deviceOwned(deviceOwned) {
    // Counted here and uncounted in the destructor under the same condition, so the two must
    // change together.
    if (!m_deviceOwned) ++m_shared->defaultPoolResources;
}

GlSurface::~GlSurface() {
    // A level surface never sets m_shared, so it has to leave before the code below dereferences
    // it.
    if (m_texture) {
        m_texture->release();
        return;
    }
    auto& s = *m_shared;
    // The shared state holds a plain pointer to the bound depth buffer; clearing it avoids a
    // dangling one, and the flag records that the targets differ.
    if (s.depthStencil == this) {
        s.depthStencil = nullptr;
        s.targetsChanged = true;
    }
    if (!m_deviceOwned) --s.defaultPoolResources;
    if (m_renderbuffer && glLayerUse(s)) GlEntryPoints::deleteRenderbuffers(1, &m_renderbuffer);
}

bool GlSurface::createDepth() {
    const GLenum internal = depthInternalFormat(m_format);
    if (!internal || !glLayerUse(*m_shared)) return false;
    // Errors left by earlier calls are drained first, so that they are not blamed on this
    // allocation.
    while (glGetError() != GL_NO_ERROR) {
    }
    // A name that already exists is kept, so a respecified buffer gets new storage under the same
    // name.
    if (!m_renderbuffer) GlEntryPoints::genRenderbuffers(1, &m_renderbuffer);
    GlEntryPoints::bindRenderbuffer(GL_RENDERBUFFER, m_renderbuffer);
    GlEntryPoints::renderbufferStorage(GL_RENDERBUFFER, internal, static_cast<GLsizei>(m_width),
                                       static_cast<GLsizei>(m_height));
    if (glGetError() != GL_NO_ERROR && internal == GL_DEPTH_COMPONENT32) {
        // A driver without 32-bit depth gives the nearest it has.
        GlEntryPoints::renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, static_cast<GLsizei>(m_width),
                                           static_cast<GLsizei>(m_height));
    }
    GlEntryPoints::bindRenderbuffer(GL_RENDERBUFFER, 0);
    if (glGetError() != GL_NO_ERROR) {
        GlEntryPoints::deleteRenderbuffers(1, &m_renderbuffer);
        m_renderbuffer = 0;
        return false;
    }
    return true;
}

bool GlSurface::respecifyDepth(unsigned width, unsigned height, int format) {
    // createDepth reads these members, so they are set before the call.
    m_width = width;
    m_height = height;
    m_format = format;
    return createDepth();
}

int GlSurface::format() const {
    return m_texture ? m_texture->format() : m_format;
}

unsigned GlSurface::width() const {
    return m_texture ? m_texture->levelWidth(m_level) : m_width;
}

unsigned GlSurface::height() const {
    return m_texture ? m_texture->levelHeight(m_level) : m_height;
}

Result GlSurface::getDesc(SurfaceDesc* desc) {
    if (!desc) return kInvalidCall;
    if (m_texture) return m_texture->getLevelDesc(m_level, desc);
    desc->format = m_format;
    desc->usage = kUsageDepthStencil;
    desc->pool = kPoolDefault;
    desc->width = m_width;
    desc->height = m_height;
    return kOk;
}

Result GlSurface::lockRect(LockedRect* locked, const Rect* area, uint32_t flags) {
    // Depth buffers have no copy in memory to hand out, so they cannot be locked.
    if (!m_texture) return kInvalidCall;
    return m_texture->lockRect(m_level, locked, area, flags);
}

Result GlSurface::unlockRect() {
    if (!m_texture) return kInvalidCall;
    return m_texture->unlockRect(m_level);
}

} // namespace platform::d3d
