/*
 * Keeps textures in step between memory and OpenGL. The constructor lays out the levels and create
 * makes the OpenGL texture from them; after that lockRect hands out a level's memory and
 * unlockRect uploads it. Render targets hold no memory copy between calls: readLevel fetches their
 * texels through a temporary framebuffer. The shared device state counts default-pool resources
 * and texture bytes, and the destructor takes this texture out of both and out of the stage
 * bindings.
 */
#include "platform/d3d/GlTexture.h"

#include "platform/d3d/GlDeviceShared.h"
#include "platform/d3d/GlEntryPoints.h"
#include "platform/d3d/GlFormats.h"
#include "platform/d3d/GlSurface.h"

#include <algorithm>

namespace platform::d3d {

GlTexture::GlTexture(std::shared_ptr<GlDeviceShared> shared, unsigned width, unsigned height, unsigned levels,
                     uint32_t usage, int format, int pool, bool deviceOwned)
    : m_shared(std::move(shared)), m_usage(usage), m_format(format), m_pool(pool), m_deviceOwned(deviceOwned) {
    // Zero levels asks for the full chain down to 1x1: for 256x64 the longer side is halved eight
    // times, which makes 9 levels.
    if (levels == 0) {
        levels = 1;
        for (unsigned side = std::max(width, height); side > 1; side /= 2) ++levels;
    }
    m_levels.resize(levels);
    for (unsigned i = 0; i < levels; ++i) {
        // The shorter side reaches 0 first and is held at 1: in a 256x64 texture, level 7 is 2x1.
        m_levels[i].width = std::max(1u, width >> i);
        m_levels[i].height = std::max(1u, height >> i);
        if (!isRenderTarget()) m_levels[i].texels.assign(levelBytes(i), 0);
    }
    if (m_pool == kPoolDefault && !m_deviceOwned) ++m_shared->defaultPoolResources;
}

GlTexture::~GlTexture() {
    auto& s = *m_shared;
    // The stages hold plain pointers, so each one that still points here is cleared before the
    // object goes.
    for (auto*& bound : s.stageTextures) {
        if (bound == this) bound = nullptr;
    }
    if (m_pool == kPoolDefault && !m_deviceOwned) --s.defaultPoolResources;
    // The min keeps the unsigned counter from wrapping below zero.
    s.textureBytes -= std::min(s.textureBytes, m_countedBytes);
    if (m_name && glLayerUse(s)) glDeleteTextures(1, &m_name);
}

bool GlTexture::isRenderTarget() const {
    return (m_usage & kUsageRenderTarget) != 0;
}

size_t GlTexture::levelBytes(unsigned level) const {
    return static_cast<size_t>(rowPitch(m_format, m_levels[level].width)) * m_levels[level].height;
}

uint64_t GlTexture::bytes() const {
    uint64_t total = 0;
    for (unsigned i = 0; i < m_levels.size(); ++i) total += levelBytes(i);
    return total;
}

bool GlTexture::create() {
    // Succeeds before the format is checked or the context is touched; m_name stays 0, which later
    // makes upload do nothing.
    if (m_pool == kPoolSystemMemory) return true;
    GlPixelFormat f;
    if (!glPixelFormat(m_format, &f) || !glLayerUse(*m_shared)) return false;
    while (glGetError() != GL_NO_ERROR) {
    }
    if (!m_name) glGenTextures(1, &m_name);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // OpenGL's default maximum is far above a short chain, and mipmapped sampling would treat the
    // texture as incomplete without this limit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(m_levels.size()) - 1);
    // Alignment 4 with no explicit row length matches the padding of rowPitch; other values left
    // in the context would skew the rows.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    for (unsigned i = 0; i < m_levels.size(); ++i) {
        // New texels start at zero, so that what a picture shows never depends on the driver.
        std::vector<uint8_t> zeros;
        const uint8_t* texels = m_levels[i].texels.data();
        // Render targets have no memory copy, so a temporary block of zeros stands in for it; it
        // must live until glTexImage2D has read it.
        if (m_levels[i].texels.empty()) {
            zeros.assign(levelBytes(i), 0);
            texels = zeros.data();
        }
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i), static_cast<GLint>(f.internalFormat),
                     static_cast<GLsizei>(m_levels[i].width), static_cast<GLsizei>(m_levels[i].height), 0, f.format,
                     f.type, texels);
    }
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &m_name);
        m_name = 0;
        return false;
    }
    // The earlier count comes off first, so that a respecified texture is not counted twice: an
    // A8R8G8B8 buffer going from 640x480 to 800x600 replaces 1228800 bytes with 1920000.
    m_shared->textureBytes -= std::min(m_shared->textureBytes, m_countedBytes);
    m_countedBytes = bytes();
    m_shared->textureBytes += m_countedBytes;
    return true;
}

bool GlTexture::respecify(unsigned width, unsigned height, int format) {
    m_format = format;
    // Fresh levels also forget any lock that was held, and pointers handed out by it are no longer
    // valid.
    m_levels.assign(1, Level{});
    m_levels[0].width = width;
    m_levels[0].height = height;
    if (!isRenderTarget()) m_levels[0].texels.assign(levelBytes(0), 0);
    return create();
}

Result GlTexture::getLevelDesc(unsigned level, SurfaceDesc* desc) {
    if (level >= m_levels.size() || !desc) return kInvalidCall;
    desc->format = m_format;
    desc->usage = m_usage;
    desc->pool = m_pool;
    desc->width = m_levels[level].width;
    desc->height = m_levels[level].height;
    return kOk;
}

Result GlTexture::lockRect(unsigned level, LockedRect* locked, const Rect* area, uint32_t flags) {
    if (level >= m_levels.size() || !locked) return kInvalidCall;
    Level& l = m_levels[level];
    // A level can be locked once at a time, even for areas that do not overlap.
    if (l.locked) return kInvalidCall;
    if (isRenderTarget()) {
        // Only a lockable back buffer can be read: other render targets live on the card alone.
        if (!m_lockable || !readLevel(level, l.texels)) return kInvalidCall;
    }
    const int pitch = rowPitch(m_format, l.width);
    size_t offset = 0;
    if (area) {
        // Right and bottom are exclusive, so they may equal the level's size, but an empty or
        // reversed area is refused.
        if (area->left < 0 || area->top < 0 || area->right > static_cast<long>(l.width) ||
            area->bottom > static_cast<long>(l.height) || area->left >= area->right || area->top >= area->bottom)
            return kInvalidCall;
        // With A8R8G8B8 at width 100 the pitch is 400, so an area starting at left 10, top 2
        // begins at byte 2 * 400 + 10 * 4 = 840.
        offset = static_cast<size_t>(area->top) * pitch + static_cast<size_t>(area->left) * bytesPerPixel(m_format);
    }
    l.locked = true;
    // Kept for unlockRect, which takes no flags but must know whether the lock was read-only.
    l.lockFlags = flags;
    locked->pitch = pitch;
    // This points straight into the level's vector, which must not be resized or replaced until
    // the unlock.
    locked->bits = l.texels.data() + offset;
    return kOk;
}

Result GlTexture::unlockRect(unsigned level) {
    if (level >= m_levels.size() || !m_levels[level].locked) return kInvalidCall;
    Level& l = m_levels[level];
    l.locked = false;
    // The whole level is sent, even when only an area was locked.
    if ((l.lockFlags & kLockReadOnly) == 0) upload(level);
    if (isRenderTarget()) {
        // OpenGL may draw into the target next, which would make this copy stale; the next lock
        // reads it back again.
        l.texels.clear();
        l.texels.shrink_to_fit();
    }
    return kOk;
}

// The new surface takes its own reference to this texture, so the texture outlives the caller's
// reference while the surface exists.
Result GlTexture::getSurfaceLevel(unsigned level, Surface** surface) {
    if (!surface) return kInvalidCall;
    *surface = nullptr;
    if (level >= m_levels.size()) return kInvalidCall;
    *surface = new GlSurface(this, level);
    return kOk;
}

void GlTexture::upload(unsigned level) {
    if (!m_name || !glLayerUse(*m_shared)) return;
    GlPixelFormat f;
    // OpenGL reads a full level from the pointer, so a shorter vector would be read past its end.
    if (!glPixelFormat(m_format, &f) || m_levels[level].texels.size() < levelBytes(level)) return;
    glBindTexture(GL_TEXTURE_2D, m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), 0, 0, static_cast<GLsizei>(m_levels[level].width),
                    static_cast<GLsizei>(m_levels[level].height), f.format, f.type, m_levels[level].texels.data());
}

bool GlTexture::readLevel(unsigned level, std::vector<uint8_t>& texels) {
    if (level >= m_levels.size()) return false;
    if (!isRenderTarget()) {
        texels = m_levels[level].texels;
        return true;
    }
    GlPixelFormat f;
    if (!m_name || !glPixelFormat(m_format, &f) || !glLayerUse(*m_shared)) return false;
    texels.assign(levelBytes(level), 0);
    GLint drawBinding = 0;
    GLint readBinding = 0;
    // The bindings are saved so that a read in the middle of drawing leaves the current targets as
    // they were.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawBinding);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBinding);
    GLuint fbo = 0;
    GlEntryPoints::genFramebuffers(1, &fbo);
    GlEntryPoints::bindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    GlEntryPoints::framebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_name,
                                        static_cast<GLint>(level));
    // The read buffer belongs to the bound framebuffer, so this setting goes away with the
    // temporary one.
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    const bool complete = GlEntryPoints::checkFramebufferStatus(GL_READ_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        // Rows come back in the order they were uploaded, so no flip is needed.
        glReadPixels(0, 0, static_cast<GLsizei>(m_levels[level].width), static_cast<GLsizei>(m_levels[level].height),
                     f.format, f.type, texels.data());
    }
    GlEntryPoints::bindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readBinding));
    GlEntryPoints::bindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawBinding));
    GlEntryPoints::deleteFramebuffers(1, &fbo);
    return complete;
}

bool GlTexture::writeLevel(unsigned level, const std::vector<uint8_t>& texels) {
    if (level >= m_levels.size() || texels.size() < levelBytes(level)) return false;
    if (isRenderTarget()) {
        // upload takes its input from the level, so the texels are placed there just for the call.
        m_levels[level].texels = texels;
        upload(level);
        m_levels[level].texels.clear();
        return true;
    }
    // Bytes beyond the level's size are cut off, so the copy keeps exactly levelBytes.
    m_levels[level].texels.assign(texels.begin(), texels.begin() + static_cast<long>(levelBytes(level)));
    upload(level);
    return true;
}

} // namespace platform::d3d
