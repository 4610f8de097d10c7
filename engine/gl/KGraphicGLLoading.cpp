#include "engine/gl/KGraphicGL.h"

#include "engine/KLog.h"
#include "engine/KResource.h"
#include "engine/gl/GLFunctions.h"
#include "engine/gl/KGLRenderState.h"
#include "engine/gl/KGraphicGLInternal.h"

#include <GL/glext.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// An OpenGL picture's loading: decoding from a file or memory, with or without a mask, and
// uploading the pixels into one texture or a table of tiles.

using KGraphicGLInternal::nextPowerOfTwo;

namespace {

// Clears pending OpenGL errors so that the next check sees only its own call.
void drainErrors() {
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

} // namespace

// ---- Loading and uploading ----

bool KGraphicGL::decodeInto(const char* name, const unsigned char* bytes, size_t size, KImage& image) {
    if (name == nullptr || bytes == nullptr) {
        return false;
    }
    return KImage::decode(KImage::detectFormat(name), bytes, size, &image);
}

bool KGraphicGL::loadPicture(const char* path, bool highQuality, bool hasAlpha, bool allowTiling,
                             int loadMode, const KTextureTile* tiles) {
    if (loadMode < 0 || loadMode > 2) {
        return false;
    }
    if (loadMode == 2) {
        return loadPictureFromPtr(path, nullptr, 0, highQuality, hasAlpha, allowTiling, 2, tiles);
    }
    unsigned char* bytes = nullptr;
    size_t size = 0;
    if (path == nullptr || !KResource::loadResource(path, bytes, size)) {
        return false;
    }
    const bool ok =
        loadPictureFromPtr(path, bytes, size, highQuality, hasAlpha, allowTiling, loadMode, tiles);
    delete[] bytes;
    return ok;
}

bool KGraphicGL::loadPictureFromPtr(const char* name, const unsigned char* bytes, size_t size,
                                    bool highQuality, bool hasAlpha, bool allowTiling, int loadMode,
                                    const KTextureTile* tiles) {
    if (loadMode < 0 || loadMode > 2) {
        return false;
    }
    if (loadMode != 2) {
        freePicture();
        if (!decodeInto(name, bytes, size, m_image)) {
            return false;
        }
        m_decodedWithMask = false;
        m_highQuality = highQuality;
        m_hasAlpha = hasAlpha;
        m_width = float(m_image.getWidth());
        m_height = float(m_image.getHeight());
        if (loadMode == 1) {
            return true;
        }
    }
    if (m_image.getPixels() == nullptr) {
        return false;
    }
    // A mask always supplies alpha (its green channel), whatever its file format holds.
    if (!m_image.hasAlpha() && !m_decodedWithMask && !m_colorKeyEnabled) {
        m_hasAlpha = false;
    }
    const bool ok = upload(m_image.getPixels(), m_decodedWithMask ? m_mask.getPixels() : nullptr,
                           m_image.getWidth(), m_image.getHeight(), allowTiling, tiles);
    m_image.freePixels();
    m_mask.freePixels();
    m_decodedWithMask = false;
    return ok;
}

bool KGraphicGL::loadPictureWithMask(const char* path, const char* maskPath, bool highQuality,
                                     bool allowTiling, int loadMode, const KTextureTile* tiles) {
    if (loadMode < 0 || loadMode > 2) {
        return false;
    }
    if (loadMode == 2) {
        return loadPictureWithMaskFromPtr(path, nullptr, 0, maskPath, nullptr, 0, highQuality, allowTiling, 2,
                                          tiles);
    }
    unsigned char* bytes = nullptr;
    size_t size = 0;
    if (path == nullptr || maskPath == nullptr || !KResource::loadResource(path, bytes, size)) {
        return false;
    }
    unsigned char* maskBytes = nullptr;
    size_t maskSize = 0;
    if (!KResource::loadResource(maskPath, maskBytes, maskSize)) {
        delete[] bytes;
        return false;
    }
    const bool ok = loadPictureWithMaskFromPtr(path, bytes, size, maskPath, maskBytes, maskSize, highQuality,
                                               allowTiling, loadMode, tiles);
    delete[] bytes;
    delete[] maskBytes;
    return ok;
}

bool KGraphicGL::loadPictureWithMaskFromPtr(const char* name, const unsigned char* bytes, size_t size,
                                            const char* maskName, const unsigned char* maskBytes,
                                            size_t maskSize, bool highQuality, bool allowTiling, int loadMode,
                                            const KTextureTile* tiles) {
    if (loadMode < 0 || loadMode > 2) {
        return false;
    }
    if (loadMode != 2) {
        freePicture();
        if (!decodeInto(name, bytes, size, m_image)) {
            return false;
        }
        if (!decodeInto(maskName, maskBytes, maskSize, m_mask)) {
            m_image.freePixels();
            return false;
        }
        // The mask is read pixel for pixel beside the picture; another size would read past it.
        if (m_mask.getWidth() != m_image.getWidth() || m_mask.getHeight() != m_image.getHeight()) {
            logMessage("OpenGL: mask is %dx%d but the picture is %dx%d, ERROR", m_mask.getWidth(),
                       m_mask.getHeight(), m_image.getWidth(), m_image.getHeight());
            m_image.freePixels();
            m_mask.freePixels();
            return false;
        }
        m_decodedWithMask = true;
        m_highQuality = highQuality;
        m_hasAlpha = true;
        m_width = float(m_image.getWidth());
        m_height = float(m_image.getHeight());
        if (loadMode == 1) {
            return true;
        }
    }
    return loadPictureFromPtr(name, nullptr, 0, highQuality, true, allowTiling, 2, tiles);
}

bool KGraphicGL::makePictureFromArray(const uint32_t* pixels, int width, int height, bool highQuality,
                                      bool hasAlpha, bool allowTiling, const KTextureTile* tiles) {
    freePicture();
    if (pixels == nullptr || width <= 0 || height <= 0) {
        return false;
    }
    m_array = pixels;
    m_arrayWidth = width;
    m_arrayHeight = height;
    m_arrayTiling = allowTiling;
    m_arrayHasTiles = tiles != nullptr;
    if (tiles != nullptr) {
        // The caller's table need not outlive this call; keep a copy for reloading.
        int n = 0;
        while (n < K_MAX_TEXTURE_TILES && tiles[n].x1 < tiles[n].x2) {
            m_arrayTiles[n] = tiles[n];
            ++n;
        }
        m_arrayTiles[n] = KTextureTile{};
    }
    m_highQuality = highQuality;
    m_hasAlpha = hasAlpha;
    m_width = float(width);
    m_height = float(height);
    return upload(pixels, nullptr, width, height, allowTiling, m_arrayHasTiles ? m_arrayTiles : nullptr);
}

void KGraphicGL::reloadFromArray() {
    if (m_array != nullptr) {
        upload(m_array, nullptr, m_arrayWidth, m_arrayHeight, m_arrayTiling,
               m_arrayHasTiles ? m_arrayTiles : nullptr);
    }
}

namespace {

// The texels of a texture being made, all transparent black, for the pictures copied into it. One
// buffer per thread serves every upload up to 2048 x 2048 texels: a picture is uploaded at every
// scene change, and fresh memory of that size costs more to map than the copy costs.
class TexelBuffer {
public:
    static constexpr size_t kKept = size_t(2048) * 2048;

    // `count` texels; those copyRect will not write (outside `width` x `height` at the top left
    // of a buffer `stride` texels wide) cleared, or every one when `width` is 0.
    uint32_t* take(size_t count, int stride = 0, int width = 0, int height = 0) {
        uint32_t* texels = nullptr;
        if (count > kKept) {
            m_large.reset(new uint32_t[count]);
            texels = m_large.get();
        } else {
            if (m_capacity < count) {
                m_kept.reset(new uint32_t[count]);
                m_capacity = count;
            }
            texels = m_kept.get();
        }
        if (width <= 0 || stride <= 0) {
            std::memset(texels, 0, sizeof(uint32_t) * count);
            return texels;
        }
        if (width < stride) {
            for (int y = 0; y < height; ++y) {
                std::memset(texels + size_t(y) * size_t(stride) + size_t(width), 0,
                            sizeof(uint32_t) * size_t(stride - width));
            }
        }
        const size_t covered = size_t(height) * size_t(stride);
        if (covered < count) {
            std::memset(texels + covered, 0, sizeof(uint32_t) * (count - covered));
        }
        return texels;
    }

    // Lets a buffer above the kept size go once its texture is made.
    void release() { m_large.reset(); }

private:
    std::unique_ptr<uint32_t[]> m_kept;
    size_t m_capacity = 0;
    std::unique_ptr<uint32_t[]> m_large;
};

TexelBuffer& texelBuffer() {
    static thread_local TexelBuffer buffer;
    return buffer;
}

} // namespace

void KGraphicGL::copyRect(const uint32_t* pixels, const uint32_t* mask, int width, int height, int x1, int y1,
                          int x2, int y2, uint32_t* buffer, int bufferWidth, int bufferHeight, int bx,
                          int by) const {
    // Keep both rectangles inside their arrays whatever a caller's tile table says.
    if (bx < 0) {
        x1 -= bx, bx = 0;
    }
    if (by < 0) {
        y1 -= by, by = 0;
    }
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min({x2, width, x1 + (bufferWidth - bx)});
    y2 = std::min({y2, height, y1 + (bufferHeight - by)});
    if (x2 <= x1 || y2 <= y1) {
        return;
    }
    if (!m_hasAlpha) {
        for (int y = y1; y < y2; ++y) {
            std::memcpy(buffer + size_t(by + y - y1) * bufferWidth + bx, pixels + size_t(y) * width + x1,
                        sizeof(uint32_t) * size_t(x2 - x1));
        }
        return;
    }
    const bool keyed = m_colorKeyEnabled;
    const uint32_t key = m_colorKey;
    auto alphaAt = [&](int x, int y) -> uint32_t {
        const uint32_t word = pixels[size_t(y) * width + x];
        if (keyed && (word & 0xFFFFFF) == key) {
            return 0;
        }
        return mask != nullptr ? (mask[size_t(y) * width + x] >> 8) & 0xFF : word >> 24;
    };
    // A transparent pixel borrows an opaque neighbour's colour so that filtering at the edge of
    // an opaque area does not blend towards whatever colour the transparent pixels happen to hold.
    // A row with nothing opaque at or beside it is copied without looking at neighbours (a row
    // outside the picture is all transparent): pictures such as particle atlases are mostly empty.
    static const int kNeighbours[][2] = {{0, 1},  {0, -1}, {-1, -1}, {1, -1},
                                         {-1, 1}, {1, 1},  {-1, 0},  {1, 0}};
    // Without a mask or a colour key a pixel's alpha is its own top byte: every row is copied as
    // it is, and only its transparent pixels are looked at again, when a row at or beside it holds
    // anything opaque.
    const bool plain = mask == nullptr && !keyed;
    const int ax1 = std::max(x1 - 1, 0);
    const int ax2 = std::min(x2 + 1, width);
    const size_t span = size_t(ax2 - ax1);
    if (plain) {
        // Whether the row holds anything opaque within the columns copied and their neighbours.
        auto opaqueIn = [&](int y) {
            if (y < 0 || y >= height) {
                return false;
            }
            // Any alpha byte set shows in the top byte of all the row's words together.
            const uint32_t* in = pixels + size_t(y) * width + ax1;
            uint32_t any = 0;
            for (size_t i = 0; i < span; ++i) {
                any |= in[i];
            }
            return (any >> 24) != 0;
        };
        bool above = opaqueIn(y1 - 1);
        bool here = opaqueIn(y1);
        for (int y = y1; y < y2; ++y) {
            const bool below = opaqueIn(y + 1);
            const uint32_t* in = pixels + size_t(y) * width;
            uint32_t* out = buffer + size_t(by + y - y1) * bufferWidth + bx;
            std::memcpy(out, in + x1, sizeof(uint32_t) * size_t(x2 - x1));
            // A row whose copied pixels are all opaque (a photograph's, a logo's) has none to look
            // at again: its lowest alpha tells, in one pass the compiler can vectorise.
            uint32_t lowest = 0;
            if (above || here || below) {
                lowest = 0xFF;
                for (int x = x1; x < x2; ++x) {
                    lowest = std::min(lowest, in[x] >> 24);
                }
            }
            if (lowest == 0 && (above || here || below)) {
                for (int x = x1; x < x2; ++x) {
                    if ((in[x] >> 24) != 0) {
                        continue;
                    }
                    for (const auto& n : kNeighbours) {
                        const int nx = x + n[0];
                        const int ny = y + n[1];
                        if (nx < ax1 || nx >= ax2 || ny < 0 || ny >= height) {
                            continue;
                        }
                        const uint32_t word = pixels[size_t(ny) * width + nx];
                        if ((word >> 24) != 0) {
                            out[x - x1] = word & 0xFFFFFF;
                            break;
                        }
                    }
                }
            }
            above = here;
            here = below;
        }
        return;
    }
    // With a mask or a colour key, the alpha of the rows above, at and below the one being copied
    // is worked out once into a ring of three rows.
    std::vector<uint8_t> ring(3 * span);
    bool ringAny[3] = {};
    auto readRow = [&](int y, int slot) {
        uint8_t* row = ring.data() + size_t(slot) * span;
        bool any = false;
        if (y < 0 || y >= height) {
            std::fill(row, row + span, uint8_t(0));
        } else {
            for (int x = ax1; x < ax2; ++x) {
                const uint8_t a = uint8_t(alphaAt(x, y));
                row[x - ax1] = a;
                any = any || a != 0;
            }
        }
        ringAny[slot] = any;
    };
    auto slotOf = [](int y) { return ((y % 3) + 3) % 3; };
    readRow(y1 - 1, slotOf(y1 - 1));
    readRow(y1, slotOf(y1));
    for (int y = y1; y < y2; ++y) {
        readRow(y + 1, slotOf(y + 1));
        const uint8_t* rows[3] = {ring.data() + size_t(slotOf(y - 1)) * span,
                                  ring.data() + size_t(slotOf(y)) * span,
                                  ring.data() + size_t(slotOf(y + 1)) * span};
        const bool near = ringAny[slotOf(y - 1)] || ringAny[slotOf(y)] || ringAny[slotOf(y + 1)];
        const uint32_t* in = pixels + size_t(y) * width;
        uint32_t* out = buffer + size_t(by + y - y1) * bufferWidth + bx;
        if (!near) {
            for (int x = x1; x < x2; ++x) {
                *out++ = in[x] & 0xFFFFFF;
            }
            continue;
        }
        for (int x = x1; x < x2; ++x) {
            const uint32_t word = in[x];
            const uint32_t alpha = rows[1][x - ax1];
            if (alpha != 0) {
                *out++ = (word & 0xFFFFFF) | alpha << 24;
                continue;
            }
            uint32_t colour = word & 0xFFFFFF;
            for (const auto& n : kNeighbours) {
                const int nx = x + n[0];
                const int ny = y + n[1];
                if (nx >= ax1 && nx < ax2 && rows[n[1] + 1][nx - ax1] != 0) {
                    colour = pixels[size_t(ny) * width + nx] & 0xFFFFFF;
                    break;
                }
            }
            *out++ = colour;
        }
    }
}

void KGraphicGL::deleteTexture(int index) {
    Texture& t = m_textures[index];
    if (t.name >= 0) {
        KGLRenderState::flushPending();
        if (KGLRenderState::boundTexture == t.name) {
            KGLRenderState::forgetTexture();
        }
        const GLuint name = GLuint(t.name);
        glDeleteTextures(1, &name);
    }
    t = Texture{};
}

bool KGraphicGL::storeTexture(int index, const uint32_t* buffer, int width, int height, GLenum target) {
    // Pending draws may show the texture's present contents.
    KGLRenderState::flushPending();
    Texture& t = m_textures[index];
    const GLint format =
        m_hasAlpha ? (m_highQuality ? GL_RGBA8 : GL_RGBA) : (m_highQuality ? GL_RGB8 : GL_RGB);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (t.name >= 0 && t.width == float(width) && t.height == float(height) && t.internalFormat == format &&
        t.target == target) {
        glBindTexture(target, GLuint(t.name));
        glTexSubImage2D(target, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, buffer);
        t.filterUpdate = t.wrapUpdate = true;
        return false;
    }
    deleteTexture(index);
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(target, name);
    glTexImage2D(target, 0, format, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, buffer);
    t.name = GLint(name);
    t.internalFormat = format;
    t.width = float(width);
    t.height = float(height);
    t.target = target;
    t.filterUpdate = t.wrapUpdate = true;
    return true;
}

bool KGraphicGL::upload(const uint32_t* pixels, const uint32_t* mask, int width, int height, bool allowTiling,
                        const KTextureTile* tiles) {
    if (pixels == nullptr || width <= 0 || height <= 0) {
        return false;
    }
    drainErrors();
    bool ok = true;
    if (allowTiling) {
        KTextureTile table[K_MAX_TEXTURE_TILES + 1] = {};
        int count = 0;
        if (tiles != nullptr) {
            while (count < K_MAX_TEXTURE_TILES && tiles[count].x1 < tiles[count].x2) {
                table[count] = tiles[count];
                ++count;
            }
        } else {
            count = computeTextureTiles(width, height, table);
        }
        // Only textures 0..30 exist for tiles; a tile naming another one is dropped.
        int kept = 0;
        for (int i = 0; i < count; ++i) {
            if (table[i].texture >= 0 && table[i].texture <= 30) {
                table[kept++] = table[i];
            }
        }
        count = kept;
        int textures = 0;
        float neededW[K_MAX_TEXTURE_TILES] = {};
        float neededH[K_MAX_TEXTURE_TILES] = {};
        for (int i = 0; i < count; ++i) {
            const KTextureTile& tile = table[i];
            textures = std::max(textures, tile.texture + 1);
            neededW[tile.texture] = std::max(neededW[tile.texture], tile.x2 - tile.x1 + tile.textureX);
            neededH[tile.texture] = std::max(neededH[tile.texture], tile.y2 - tile.y1 + tile.textureY);
        }
        for (int i = textures; i < K_MAX_TEXTURE_TILES; ++i) {
            deleteTexture(i);
        }
        for (int tex = 0; tex < textures; ++tex) {
            int tw = 0;
            int th = 0;
            GLenum target = GL_TEXTURE_2D;
            if (GLFunctions::nonSquareTextures) {
                tw = std::max(64, nextPowerOfTwo(int(neededW[tex])));
                th = std::max(64, nextPowerOfTwo(int(neededH[tex])));
                target = tw == th ? GL_TEXTURE_2D : GL_TEXTURE_RECTANGLE_ARB;
            } else {
                tw = th = std::max(64, nextPowerOfTwo(int(std::max(neededW[tex], neededH[tex]))));
            }
            uint32_t* buffer = texelBuffer().take(size_t(tw) * th);
            for (int i = 0; i < count; ++i) {
                const KTextureTile& tile = table[i];
                if (tile.texture == tex) {
                    copyRect(pixels, mask, width, height, int(tile.x1), int(tile.y1), int(tile.x2),
                             int(tile.y2), buffer, tw, th, int(tile.textureX), int(tile.textureY));
                }
            }
            storeTexture(tex, buffer, tw, th, target);
            texelBuffer().release();
        }
        std::copy(table, table + count, m_tiles);
        m_tiles[count] = KTextureTile{};
        m_tileCount = count;
        ++m_tilesChanges;
        m_textureCount = textures;
    } else {
        int tw = 0;
        int th = 0;
        GLenum target = GL_TEXTURE_2D;
        if (GLFunctions::nonSquareTextures && !m_mipmapping) {
            tw = nextPowerOfTwo(width);
            th = nextPowerOfTwo(height);
            target = tw == th ? GL_TEXTURE_2D : GL_TEXTURE_RECTANGLE_ARB;
        } else {
            tw = th = nextPowerOfTwo(std::max(width, height));
        }
        for (int i = 1; i < K_MAX_TEXTURE_TILES; ++i) {
            deleteTexture(i);
        }
        // The picture fills the top left of its texture; only the rest is cleared.
        uint32_t* buffer = texelBuffer().take(size_t(tw) * th, tw, std::min(width, tw), std::min(height, th));
        copyRect(pixels, mask, width, height, 0, 0, width, height, buffer, tw, th, 0, 0);
        const bool created = storeTexture(0, buffer, tw, th, target);
        texelBuffer().release();
        m_textureCount = 1;
        m_tileCount = 0;
        ++m_tilesChanges;
        if (m_mipmapping && created && target == GL_TEXTURE_2D) {
            KImage image;
            KImage maskImage;
            int w = width;
            int h = height;
            if (image.allocatePixels(w, h) && (mask == nullptr || maskImage.allocatePixels(w, h))) {
                std::memcpy(image.getPixels(), pixels, sizeof(uint32_t) * size_t(w) * h);
                if (mask != nullptr) {
                    std::memcpy(maskImage.getPixels(), mask, sizeof(uint32_t) * size_t(w) * h);
                }
                int side = tw;
                for (int level = 1; side > 1; ++level) {
                    side /= 2;
                    w = std::max(1, w / 2);
                    h = std::max(1, h / 2);
                    image.resize(w, h);
                    if (mask != nullptr) {
                        maskImage.resize(w, h);
                    }
                    if (image.getPixels() == nullptr) {
                        break;
                    }
                    std::vector<uint32_t> level_buffer(size_t(side) * side, 0);
                    copyRect(image.getPixels(), mask != nullptr ? maskImage.getPixels() : nullptr, w, h, 0, 0,
                             w, h, level_buffer.data(), side, side, 0, 0);
                    glTexImage2D(GL_TEXTURE_2D, level, m_textures[0].internalFormat, side, side, 0, GL_RGBA,
                                 GL_UNSIGNED_BYTE, level_buffer.data());
                }
            }
        }
    }
    if (glGetError() != GL_NO_ERROR) {
        ok = false;
    }
    KGLRenderState::forgetTexture();
    return ok;
}
