#pragma once
#include "platform/d3d/D3DTexture.h"

#include <GL/gl.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::d3d {

struct GlDeviceShared;

// A texture of the OpenGL layer. Every level keeps a copy of its texels in the layer's memory
// layout (rows top first, `rowPitch` apart); a lock hands that copy out and the unlock sends it to
// OpenGL. Render targets (render-target usage, default pool) are drawn into by OpenGL: their
// texels are read back when they are locked (only the lockable back buffer may be) or copied out.
// System-memory textures have no OpenGL texture at all.
class GlTexture final : public Texture {
public:
    // `deviceOwned`: the device's own back buffer, not counted among the user's resources.
    GlTexture(std::shared_ptr<GlDeviceShared> shared, unsigned width, unsigned height, unsigned levels,
              uint32_t usage, int format, int pool, bool deviceOwned = false);
    ~GlTexture() override;

    // Makes the OpenGL texture (nothing for the system-memory pool); false when OpenGL refused.
    bool create();
    // The back buffer after a reset: new size and format, contents cleared.
    bool respecify(unsigned width, unsigned height, int format);
    void setLockable(bool lockable) { m_lockable = lockable; }

    unsigned getLevelCount() override { return static_cast<unsigned>(m_levels.size()); }
    Result getLevelDesc(unsigned level, SurfaceDesc* desc) override;
    Result lockRect(unsigned level, LockedRect* locked, const Rect* area, uint32_t flags) override;
    Result unlockRect(unsigned level) override;
    Result getSurfaceLevel(unsigned level, Surface** surface) override;

    GLuint name() const { return m_name; }
    int format() const { return m_format; }
    int pool() const { return m_pool; }
    uint32_t usage() const { return m_usage; }
    bool isRenderTarget() const;
    unsigned levelWidth(unsigned level) const { return m_levels[level].width; }
    unsigned levelHeight(unsigned level) const { return m_levels[level].height; }
    // The texels of a level in the layer's layout (from OpenGL for render targets); false when
    // the level does not exist or the device is gone.
    bool readLevel(unsigned level, std::vector<uint8_t>& texels);
    // Replaces a level's texels (whole level, the layer's layout) and sends them to OpenGL.
    bool writeLevel(unsigned level, const std::vector<uint8_t>& texels);

private:
    struct Level {
        unsigned width = 0;
        unsigned height = 0;
        std::vector<uint8_t> texels;
        bool locked = false;
        uint32_t lockFlags = 0;
    };
    void upload(unsigned level);
    uint64_t bytes() const;
    size_t levelBytes(unsigned level) const;

    std::shared_ptr<GlDeviceShared> m_shared;
    std::vector<Level> m_levels;
    uint32_t m_usage;
    int m_format;
    int m_pool;
    bool m_deviceOwned;
    bool m_lockable = false;
    GLuint m_name = 0;
    uint64_t m_countedBytes = 0;
};

} // namespace platform::d3d
