#include "engine/gl/KGraphicGL.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/KList.h"
#include "engine/KLog.h"
#include "engine/KResource.h"
#include "engine/gl/GLFunctions.h"
#include "engine/gl/KGLRenderState.h"
#include "engine/gl/KWindowGL.h"
#include "platform/FileSystem.h"

namespace {

// One textured quad from the shared arrays: corners (xl, yt)-(xr, yb), mirrored as asked, showing
// the source rectangle of the bound texture.
void drawSourceQuad(float xl, float xr, float yt, float yb, bool flipX, bool flipY, float sx1, float sy1,
                    float sx2, float sy2) {
    if (flipX) {
        std::swap(xl, xr);
    }
    if (flipY) {
        std::swap(yt, yb);
    }
    float* p = KGLRenderState::positions;
    p[0] = xl, p[1] = yt, p[2] = xr, p[3] = yt, p[4] = xl, p[5] = yb, p[6] = xr, p[7] = yb;
    const float dw = KGLRenderState::divisorWidth;
    const float dh = KGLRenderState::divisorHeight;
    float* t = KGLRenderState::texCoords;
    t[0] = sx1 / dw, t[1] = sy1 / dh, t[2] = sx2 / dw, t[3] = sy1 / dh;
    t[4] = sx1 / dw, t[5] = sy2 / dh, t[6] = sx2 / dw, t[7] = sy2 / dh;
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// Smallest power of two not below n (1 for n <= 1).
int nextPowerOfTwo(int n) {
    int p = 1;
    while (p < n && p < (1 << 30)) {
        p <<= 1;
    }
    return p;
}

GLint blendFactor(int code, GLint fallback) {
    static const GLint factors[] = {GL_ZERO,
                                    GL_ONE,
                                    GL_DST_COLOR,
                                    GL_ONE_MINUS_DST_COLOR,
                                    GL_SRC_ALPHA,
                                    GL_ONE_MINUS_SRC_ALPHA,
                                    GL_DST_ALPHA,
                                    GL_ONE_MINUS_DST_ALPHA,
                                    GL_SRC_ALPHA_SATURATE,
                                    GL_SRC_COLOR,
                                    GL_ONE_MINUS_SRC_COLOR};
    if (code < 0 || code >= int(sizeof factors / sizeof factors[0])) {
        return fallback;
    }
    return factors[code];
}

// Clears pending OpenGL errors so that the next check sees only its own call.
void drainErrors() {
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

GLuint currentFramebuffer() {
    GLint binding = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &binding);
    return GLuint(binding);
}

} // namespace

KGraphicGL::KGraphicGL()
    : m_wrap(GL_CLAMP_TO_EDGE), m_blendSource(GL_SRC_ALPHA), m_blendDestination(GL_ONE_MINUS_SRC_ALPHA) {
    KList<KGraphicGL>::instance().add(this);
}

KGraphicGL::~KGraphicGL() {
    freePicture();
    KList<KGraphicGL>::instance().remove(this);
}

// ---------------------------------------------------------------------------------------------
// Settings

void KGraphicGL::setColorKey(bool enable, int r, int g, int b) {
    m_colorKeyEnabled = enable;
    // Pixel words hold red in their low byte; the key is kept in the same order so that red meets
    // red and blue meets blue.
    m_colorKey = uint32_t(r & 0xFF) | uint32_t(g & 0xFF) << 8 | uint32_t(b & 0xFF) << 16;
}

void KGraphicGL::setBinaryAlpha(bool binaryAlpha) {
    m_binaryAlpha = binaryAlpha;
}

void KGraphicGL::setMipmapping(bool mipmapping) {
    m_mipmapping = mipmapping;
    markTextures(true, false);
}

void KGraphicGL::setTextureQuality(bool linear) {
    m_linear = linear;
    markTextures(true, false);
}

void KGraphicGL::setAlphaMode(int mode) {
    switch (mode) {
    case 0:
    case 4:
        m_blendSource = GL_SRC_ALPHA, m_blendDestination = GL_ONE;
        break;
    case 1:
        m_blendSource = GL_SRC_ALPHA, m_blendDestination = GL_ONE_MINUS_SRC_ALPHA;
        break;
    case 2:
        m_blendSource = GL_ONE, m_blendDestination = GL_ONE_MINUS_SRC_ALPHA;
        break;
    case 3:
        m_blendSource = GL_ZERO, m_blendDestination = GL_ONE_MINUS_SRC_ALPHA;
        break;
    case 5:
        m_blendSource = GL_ZERO, m_blendDestination = GL_SRC_COLOR;
        break;
    default:
        break;
    }
}

void KGraphicGL::setBlendFactors(int source, int destination) {
    m_blendSource = blendFactor(source, GL_SRC_ALPHA);
    m_blendDestination = blendFactor(destination, GL_ONE);
}

void KGraphicGL::setTextureWrap(int mode) {
    static const GLint modes[] = {GL_CLAMP_TO_EDGE, GL_REPEAT, GL_MIRRORED_REPEAT};
    if (mode < 0 || mode > 2) {
        return;
    }
    m_wrap = modes[mode];
    markTextures(false, true);
}

void KGraphicGL::setBlitColor(float r, float g, float b, float a) {
    float* c = m_blitColor;
    c[0] = std::clamp(r, 0.0f, 1.0f);
    c[1] = std::clamp(g, 0.0f, 1.0f);
    c[2] = std::clamp(b, 0.0f, 1.0f);
    c[3] = std::clamp(a, 0.0f, 1.0f);
    m_tinted = c[0] < 1 || c[1] < 1 || c[2] < 1 || c[3] < 1;
}

int KGraphicGL::getTextureMemorySize() {
    int total = 0;
    for (int i = 0; i < m_textureCount; ++i) {
        total += int(m_textures[i].width * m_textures[i].height * 4);
    }
    return total;
}

float KGraphicGL::getTextureCoordWidth() {
    const Texture& t = m_textures[0];
    return t.target == GL_TEXTURE_2D && t.width > 0 ? t.width : 1.0f;
}

float KGraphicGL::getTextureCoordHeight() {
    const Texture& t = m_textures[0];
    return t.target == GL_TEXTURE_2D && t.height > 0 ? t.height : 1.0f;
}

GLint KGraphicGL::textureName(int index) const {
    return index >= 0 && index < K_MAX_TEXTURE_TILES ? m_textures[index].name : -1;
}

GLint KGraphicGL::filterValue() const {
    if (m_mipmapping) {
        return m_linear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    }
    return m_linear ? GL_LINEAR : GL_NEAREST;
}

GLint KGraphicGL::wrapValue() const {
    return m_wrap;
}

void KGraphicGL::markTextures(bool filter, bool wrap) {
    for (Texture& t : m_textures) {
        t.filterUpdate = t.filterUpdate || filter;
        t.wrapUpdate = t.wrapUpdate || wrap;
    }
}

void KGraphicGL::applyTextureUpdates(Texture& t) {
    if (t.filterUpdate) {
        GLint filter = filterValue();
        // Magnification has no mipmapped filters, and rectangle textures have no mipmaps at all;
        // both take the plain linear filter instead of raising an OpenGL error.
        const bool mipmapped = filter == GL_LINEAR_MIPMAP_LINEAR || filter == GL_LINEAR_MIPMAP_NEAREST;
        const GLint plain = mipmapped ? GL_LINEAR : filter;
        glTexParameteri(t.target, GL_TEXTURE_MIN_FILTER, t.target == GL_TEXTURE_2D ? filter : plain);
        glTexParameteri(t.target, GL_TEXTURE_MAG_FILTER, plain);
        t.filterUpdate = false;
    }
    if (t.wrapUpdate) {
        // Rectangle textures only clamp.
        const GLint wrap = t.target == GL_TEXTURE_2D ? wrapValue() : GL_CLAMP_TO_EDGE;
        glTexParameteri(t.target, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(t.target, GL_TEXTURE_WRAP_T, wrap);
        t.wrapUpdate = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Loading and uploading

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
    static const int kNeighbours[][2] = {{0, 1},  {0, -1}, {-1, -1}, {1, -1},
                                         {-1, 1}, {1, 1},  {-1, 0},  {1, 0}};
    for (int y = y1; y < y2; ++y) {
        uint32_t* out = buffer + size_t(by + y - y1) * bufferWidth + bx;
        for (int x = x1; x < x2; ++x) {
            const uint32_t word = pixels[size_t(y) * width + x];
            const uint32_t alpha = alphaAt(x, y);
            if (alpha != 0) {
                *out++ = (word & 0xFFFFFF) | alpha << 24;
                continue;
            }
            uint32_t colour = word & 0xFFFFFF;
            for (const auto& n : kNeighbours) {
                const int nx = x + n[0];
                const int ny = y + n[1];
                if (nx >= 0 && ny >= 0 && nx < width && ny < height && alphaAt(nx, ny) != 0) {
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
        if (KGLRenderState::boundTexture == t.name) {
            KGLRenderState::forgetTexture();
        }
        const GLuint name = GLuint(t.name);
        glDeleteTextures(1, &name);
    }
    t = Texture{};
}

bool KGraphicGL::storeTexture(int index, const uint32_t* buffer, int width, int height, GLenum target) {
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
            std::vector<uint32_t> buffer(size_t(tw) * th, 0);
            for (int i = 0; i < count; ++i) {
                const KTextureTile& tile = table[i];
                if (tile.texture == tex) {
                    copyRect(pixels, mask, width, height, int(tile.x1), int(tile.y1), int(tile.x2),
                             int(tile.y2), buffer.data(), tw, th, int(tile.textureX), int(tile.textureY));
                }
            }
            storeTexture(tex, buffer.data(), tw, th, target);
        }
        std::copy(table, table + count, m_tiles);
        m_tiles[count] = KTextureTile{};
        m_tileCount = count;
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
        std::vector<uint32_t> buffer(size_t(tw) * th, 0);
        copyRect(pixels, mask, width, height, 0, 0, width, height, buffer.data(), tw, th, 0, 0);
        const bool created = storeTexture(0, buffer.data(), tw, th, target);
        m_textureCount = 1;
        m_tileCount = 0;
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

// ---------------------------------------------------------------------------------------------
// Freeing

void KGraphicGL::freePicture() {
    if (m_framebuffer != 0) {
        KGLRenderState::forgetTarget(this);
        if (GLFunctions::glBindFramebuffer != nullptr) {
            if (currentFramebuffer() == m_framebuffer) {
                GLFunctions::glBindFramebuffer(GL_FRAMEBUFFER, 0);
                KGLRenderState::resetCache(float(KGLRenderState::gameHeight));
                KGLRenderState::restoreWindowView();
            }
            GLFunctions::glDeleteFramebuffers(1, &m_framebuffer);
            if (m_depthBuffer != 0) {
                GLFunctions::glDeleteRenderbuffers(1, &m_depthBuffer);
            }
        }
        m_framebuffer = 0;
        m_depthBuffer = 0;
    }
    for (int i = 0; i < K_MAX_TEXTURE_TILES; ++i) {
        deleteTexture(i);
    }
    m_textureCount = 0;
    m_tileCount = 0;
    m_tiles[0] = KTextureTile{};
    m_image.freePixels();
    m_mask.freePixels();
    m_decodedWithMask = false;
    m_array = nullptr;
    m_width = 0;
    m_height = 0;
    m_clearOnBegin = false;
}

// ---------------------------------------------------------------------------------------------
// Drawing

bool KGraphicGL::bindForDrawing(int index, bool blended, float blend) {
    if (index < 0 || index >= m_textureCount || m_textures[index].name < 0) {
        return false;
    }
    Texture& t = m_textures[index];
    if (KGLRenderState::boundTexture != t.name || KGLRenderState::boundTarget != t.target) {
        const GLenum other = t.target == GL_TEXTURE_2D ? GL_TEXTURE_RECTANGLE_ARB : GL_TEXTURE_2D;
        glDisable(other);
        glEnable(t.target);
        glBindTexture(t.target, GLuint(t.name));
        KGLRenderState::boundTexture = t.name;
        KGLRenderState::boundTarget = t.target;
        const bool normalised = t.target == GL_TEXTURE_2D;
        KGLRenderState::divisorWidth = normalised ? t.width : 1.0f;
        KGLRenderState::divisorHeight = normalised ? t.height : 1.0f;
    }
    applyTextureUpdates(t);
    const float* c = m_blitColor;
    if (blended) {
        KGLRenderState::setBlend(m_blendSource, m_blendDestination);
        if (m_tinted) {
            KGLRenderState::setColor(c[0], c[1], c[2], c[3] * blend);
        } else {
            KGLRenderState::setColor(1, 1, 1, blend);
        }
    } else {
        glDisable(GL_BLEND);
        if (m_tinted) {
            KGLRenderState::setColor(c[0], c[1], c[2], c[3]);
        } else {
            KGLRenderState::setColor(1, 1, 1, 1);
        }
    }
    return true;
}

void KGraphicGL::drawTexturedRect(float sx1, float sy1, float sx2, float sy2, float left, float top,
                                  bool flipX, bool flipY) {
    if (KGLRenderState::boundTexture < 0) {
        return;
    }
    KGLRenderState::installSharedArrays();
    if (!KGLRenderState::texCoordArrayOn) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        KGLRenderState::texCoordArrayOn = true;
    }
    const float w = sx2 - sx1;
    const float h = sy2 - sy1;
    float xl = left;
    float xr = left + w;
    float yt = top;
    float yb = top - h;
    drawSourceQuad(xl, xr, yt, yb, flipX, flipY, sx1, sy1, sx2, sy2);
}

void KGraphicGL::blitRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX,
                          bool flipY) {
    blitRectF(sx1, sy1, sx2, sy2, float(dx), float(dy), flipX, flipY);
}

void KGraphicGL::blitAlphaRect(float sx1, float sy1, float sx2, float sy2, short dx, short dy, bool flipX,
                               bool flipY) {
    blitAlphaRectF(sx1, sy1, sx2, sy2, float(dx), float(dy), flipX, flipY);
}

void KGraphicGL::blitRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                           bool flipY) {
    if (isTiled()) {
        blitTiledRectFxF(sx1, sy1, sx2, sy2, dx, dy, 0, 1, flipX, flipY, 0, 0);
        return;
    }
    if (bindForDrawing(0, false, 1)) {
        drawTexturedRect(sx1, sy1, sx2, sy2, dx, KGLRenderState::currentRenderHeight - dy, flipX, flipY);
    }
}

void KGraphicGL::blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                                bool flipY) {
    if (isTiled()) {
        blitTiledAlphaRectFxF(sx1, sy1, sx2, sy2, dx, dy, 0, 1, 1, flipX, flipY, 0, 0);
        return;
    }
    if (bindForDrawing(0, true, 1)) {
        drawTexturedRect(sx1, sy1, sx2, sy2, dx, KGLRenderState::currentRenderHeight - dy, flipX, flipY);
    }
}

void KGraphicGL::blitRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                            float zoom, bool flipX, bool flipY, float centerX, float centerY) {
    blitFx(sx1, sy1, sx2, sy2, float(dx), float(dy), angle, zoom, false, 1, flipX, flipY, centerX, centerY);
}

void KGraphicGL::blitRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                             float zoom, bool flipX, bool flipY, float centerX, float centerY) {
    blitFx(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, false, 1, flipX, flipY, centerX, centerY);
}

void KGraphicGL::blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                                 float zoom, float blend, bool flipX, bool flipY, float centerX,
                                 float centerY) {
    blitFx(sx1, sy1, sx2, sy2, float(dx), float(dy), angle, zoom, true, blend, flipX, flipY, centerX,
           centerY);
}

void KGraphicGL::blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                  float zoom, float blend, bool flipX, bool flipY, float centerX,
                                  float centerY) {
    blitFx(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, true, blend, flipX, flipY, centerX, centerY);
}

void KGraphicGL::blitFx(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                        float zoom, bool blended, float blend, bool flipX, bool flipY, float centerX,
                        float centerY) {
    if (zoom <= 0 || (blended && blend <= 0)) {
        return;
    }
    if (isTiled()) {
        blitTiled(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, blended, blend, flipX, flipY, centerX, centerY);
        return;
    }
    if (!bindForDrawing(0, blended, blend)) {
        return;
    }
    const float cx = (sx2 - sx1) / 2 + centerX;
    const float cy = (sy2 - sy1) / 2 + centerY;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(dx + cx, KGLRenderState::currentRenderHeight - dy - cy, 0);
    glRotatef(angle, 0, 0, 1);
    glScalef(zoom, zoom, 1);
    drawTexturedRect(sx1, sy1, sx2, sy2, -cx, cy, flipX, flipY);
    glPopMatrix();
}

void KGraphicGL::blitTiledRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy, float angle,
                                 float zoom, bool flipX, bool flipY, float centerX, float centerY) {
    blitTiledRectFxF(sx1, sy1, sx2, sy2, float(dx), float(dy), angle, zoom, flipX, flipY, centerX, centerY);
}

void KGraphicGL::blitTiledAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short dx, short dy,
                                      float angle, float zoom, float blend, bool flipX, bool flipY,
                                      float centerX, float centerY) {
    blitTiledAlphaRectFxF(sx1, sy1, sx2, sy2, float(dx), float(dy), angle, zoom, blend, flipX, flipY, centerX,
                          centerY);
}

void KGraphicGL::blitTiledRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                  float zoom, bool flipX, bool flipY, float centerX, float centerY) {
    blitTiled(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, false, 1, flipX, flipY, centerX, centerY);
}

void KGraphicGL::blitTiledAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                       float angle, float zoom, float blend, bool flipX, bool flipY,
                                       float centerX, float centerY) {
    blitTiled(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, true, blend, flipX, flipY, centerX, centerY);
}

namespace {

struct TiledBlit {
    KGraphicGL* picture;
    bool blended;
    float blend;
    bool flipX;
    bool flipY;
    float startX;
    float startY;
    float sx2;
    float sy2;
    float cx;
    float cy;
    void (*draw)(KGraphicGL*, const KTilePiece&, float left, float top, bool flipX, bool flipY);
};

} // namespace

void KGraphicGL::blitTiled(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                           float zoom, bool blended, float blend, bool flipX, bool flipY, float centerX,
                           float centerY) {
    if (!isTiled() || zoom <= 0 || (blended && blend <= 0)) {
        return;
    }
    TiledBlit blit{this,
                   blended,
                   blend,
                   flipX,
                   flipY,
                   std::max(sx1, 0.0f),
                   std::max(sy1, 0.0f),
                   sx2,
                   sy2,
                   (sx2 - sx1) / 2 + centerX,
                   (sy2 - sy1) / 2 + centerY,
                   [](KGraphicGL* self, const KTilePiece& piece, float left, float top, bool fx, bool fy) {
                       self->drawTexturedRect(piece.textureX, piece.textureY, piece.textureX + piece.width,
                                              piece.textureY + piece.height, left, top, fx, fy);
                   }};
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(dx + blit.cx, KGLRenderState::currentRenderHeight - dy - blit.cy, 0);
    glRotatef(angle, 0, 0, 1);
    glScalef(zoom, zoom, 1);
    walkTextureTiles(
        m_tileCount, m_tiles, sx1, sy1, sx2, sy2,
        [](const KTilePiece& piece, void* context) {
            auto* b = static_cast<TiledBlit*>(context);
            float offsetX = piece.x - b->startX;
            float offsetY = piece.y - b->startY;
            if (b->flipX) {
                offsetX = (b->sx2 - b->startX) - offsetX - piece.width;
            }
            if (b->flipY) {
                offsetY = (b->sy2 - b->startY) - offsetY - piece.height;
            }
            if (b->picture->bindForDrawing(piece.texture, b->blended, b->blend)) {
                b->draw(b->picture, piece, -b->cx + offsetX, b->cy - offsetY, b->flipX, b->flipY);
            }
        },
        &blit);
    glPopMatrix();
}

void KGraphicGL::stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                                  float dy2, float blend, float angle, bool flipX, bool flipY, float centerX,
                                  float centerY) {
    if (blend <= 0 || !bindForDrawing(0, true, blend)) {
        return;
    }
    const float w = dx2 - dx1;
    const float h = dy2 - dy1;
    const float cx = w / 2 + centerX;
    const float cy = h / 2 + centerY;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(dx1 + cx, KGLRenderState::currentRenderHeight - dy1 - cy, 0);
    glRotatef(angle, 0, 0, 1);
    KGLRenderState::installSharedArrays();
    if (!KGLRenderState::texCoordArrayOn) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        KGLRenderState::texCoordArrayOn = true;
    }
    float xl = -cx;
    float xr = w - cx;
    float yt = cy;
    float yb = cy - h;
    drawSourceQuad(xl, xr, yt, yb, flipX, flipY, sx1, sy1, sx2, sy2);
    glPopMatrix();
}

void KGraphicGL::blitArbitraryQuad(float sx1, float sy1, float sx2, float sy2, float sx3, float sy3,
                                   float sx4, float sy4, float dx1, float dy1, float dx2, float dy2,
                                   float dx3, float dy3, float dx4, float dy4) {
    const float h = KGLRenderState::currentRenderHeight;
    if (!isTiled()) {
        if (!bindForDrawing(0, true, 1)) {
            return;
        }
        KGLRenderState::installSharedArrays();
        if (!KGLRenderState::texCoordArrayOn) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            KGLRenderState::texCoordArrayOn = true;
        }
        const float dw = KGLRenderState::divisorWidth;
        const float dh = KGLRenderState::divisorHeight;
        // Corners go around the quad; a strip wants them in the order 1, 2, 4, 3.
        const float sx[4] = {sx1, sx2, sx4, sx3};
        const float sy[4] = {sy1, sy2, sy4, sy3};
        const float dx[4] = {dx1, dx2, dx4, dx3};
        const float dy[4] = {dy1, dy2, dy4, dy3};
        for (int i = 0; i < 4; ++i) {
            KGLRenderState::positions[i * 2] = dx[i];
            KGLRenderState::positions[i * 2 + 1] = h - dy[i];
            KGLRenderState::texCoords[i * 2] = sx[i] / dw;
            KGLRenderState::texCoords[i * 2 + 1] = sy[i] / dh;
        }
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        return;
    }
    KTextureTile pieces[4 * K_MAX_TEXTURE_TILES];
    const int count = buildTileCoverage(m_tileCount, m_tiles, int(m_width), int(m_height), pieces);
    const float sources[2][6] = {{sx1, sy1, sx2, sy2, sx3, sy3}, {sx1, sy1, sx3, sy3, sx4, sy4}};
    const float destinations[2][6] = {{dx1, dy1, dx2, dy2, dx3, dy3}, {dx1, dy1, dx3, dy3, dx4, dy4}};
    float clipped[K_MAX_CLIPPED_TRIANGLES * 6];
    for (int p = 0; p < count; ++p) {
        const KTextureTile& piece = pieces[p];
        if (piece.x2 - piece.x1 <= 1 || piece.y2 - piece.y1 <= 1) {
            continue;
        }
        for (int tri = 0; tri < 2; ++tri) {
            const float* s = sources[tri];
            const int n = clipTrianglesToTile(s[0], s[1], s[2], s[3], s[4], s[5], piece.x1, piece.y1,
                                              piece.x2, piece.y2, clipped);
            if (n == 0 || !bindForDrawing(piece.texture, true, 1)) {
                continue;
            }
            KGLRenderState::installSharedArrays();
            if (!KGLRenderState::texCoordArrayOn) {
                glEnableClientState(GL_TEXTURE_COORD_ARRAY);
                KGLRenderState::texCoordArrayOn = true;
            }
            const float area = triangleDoubleArea(s);
            const float dw = KGLRenderState::divisorWidth;
            const float dh = KGLRenderState::divisorHeight;
            for (int k = 0; k < n; ++k) {
                for (int c = 0; c < 3; ++c) {
                    const float px = clipped[k * 6 + c * 2];
                    const float py = clipped[k * 6 + c * 2 + 1];
                    float mx = 0;
                    float my = 0;
                    mapPointBarycentric(area, s, px, py, destinations[tri], mx, my);
                    KGLRenderState::positions[c * 2] = mx;
                    KGLRenderState::positions[c * 2 + 1] = h - my;
                    KGLRenderState::texCoords[c * 2] = (px - piece.x1 + piece.textureX) / dw;
                    KGLRenderState::texCoords[c * 2 + 1] = (py - piece.y1 + piece.textureY) / dh;
                }
                glDrawArrays(GL_TRIANGLES, 0, 3);
            }
        }
    }
}

void KGraphicGL::blitRectWithMask(float sx1, float sy1, float sx2, float sy2, KGraphic* mask, float msx1,
                                  float msy1, float msx2, float msy2, float dx1, float dy1, float dx2,
                                  float dy2, bool flipX, bool flipY) {
    auto* maskGL = dynamic_cast<KGraphicGL*>(mask);
    if (!GLFunctions::multitexture || maskGL == nullptr || maskGL->m_textureCount == 0 ||
        maskGL->m_textures[0].name < 0) {
        return;
    }
    if (!bindForDrawing(0, true, 1)) {
        return;
    }
    const float dw = KGLRenderState::divisorWidth;
    const float dh = KGLRenderState::divisorHeight;
    Texture& mt = maskGL->m_textures[0];
    const float mw = mt.target == GL_TEXTURE_2D ? mt.width : 1.0f;
    const float mh = mt.target == GL_TEXTURE_2D ? mt.height : 1.0f;
    GLFunctions::glActiveTextureARB(GL_TEXTURE1_ARB);
    glEnable(mt.target);
    glBindTexture(mt.target, GLuint(mt.name));
    maskGL->applyTextureUpdates(mt);
    // Colour from unit 0 unchanged; alpha = mask alpha x unit 0's alpha.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB, GL_SRC_COLOR);
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_TEXTURE);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA, GL_SRC_ALPHA);
    glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, GL_PREVIOUS);
    glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
    const float h = KGLRenderState::currentRenderHeight;
    float xl = dx1;
    float xr = dx2;
    float yt = dy1;
    float yb = dy2;
    if (flipX) {
        std::swap(xl, xr);
    }
    if (flipY) {
        std::swap(yt, yb);
    }
    const float corners[4][6] = {{xl, yt, sx1, sy1, msx1, msy1},
                                 {xr, yt, sx2, sy1, msx2, msy1},
                                 {xl, yb, sx1, sy2, msx1, msy2},
                                 {xr, yb, sx2, sy2, msx2, msy2}};
    glBegin(GL_TRIANGLE_STRIP);
    for (const auto& c : corners) {
        GLFunctions::glMultiTexCoord2fARB(GL_TEXTURE0_ARB, c[2] / dw, c[3] / dh);
        GLFunctions::glMultiTexCoord2fARB(GL_TEXTURE1_ARB, c[4] / mw, c[5] / mh);
        glVertex2f(c[0], h - c[1]);
    }
    glEnd();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(mt.target);
    GLFunctions::glActiveTextureARB(GL_TEXTURE0_ARB);
    glColor4f(1, 1, 1, 1);
    KGLRenderState::colorNotWhite = false;
}

void KGraphicGL::drawPrimitive(GLenum mode, int count, float r, float g, float b, float a) {
    KGLRenderState::forgetTexture();
    KGLRenderState::installSharedArrays();
    KGLRenderState::setBlend(m_blendSource, m_blendDestination);
    KGLRenderState::setColor(r, g, b, a);
    glDrawArrays(mode, 0, count);
}

void KGraphicGL::plotPixel(float x, float y, float r, float g, float b, float a) {
    if (a <= 0) {
        return;
    }
    float* p = KGLRenderState::positions;
    p[0] = x, p[1] = KGLRenderState::currentRenderHeight - y;
    drawPrimitive(GL_POINTS, 1, r, g, b, a);
}

void KGraphicGL::drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    if (a <= 0) {
        return;
    }
    const float h = KGLRenderState::currentRenderHeight;
    float* p = KGLRenderState::positions;
    p[0] = x1, p[1] = h - y1, p[2] = x2, p[3] = h - y2;
    drawPrimitive(GL_LINES, 2, r, g, b, a);
}

void KGraphicGL::drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    if (a <= 0) {
        return;
    }
    const float h = KGLRenderState::currentRenderHeight;
    float* p = KGLRenderState::positions;
    p[0] = x1, p[1] = h - y1, p[2] = x2, p[3] = h - y1, p[4] = x1, p[5] = h - y2, p[6] = x2, p[7] = h - y2;
    drawPrimitive(GL_TRIANGLE_STRIP, 4, r, g, b, a);
}

void KGraphicGL::drawQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                          float r, float g, float b, float a) {
    if (a <= 0) {
        return;
    }
    const float h = KGLRenderState::currentRenderHeight;
    float* p = KGLRenderState::positions;
    p[0] = x1, p[1] = h - y1, p[2] = x2, p[3] = h - y2, p[4] = x4, p[5] = h - y4, p[6] = x3, p[7] = h - y3;
    drawPrimitive(GL_TRIANGLE_STRIP, 4, r, g, b, a);
}

// ---------------------------------------------------------------------------------------------
// Render targets

bool KGraphicGL::makeRenderTarget(int width, int height, bool highQuality, bool hasAlpha, bool depthBuffer) {
    if (!GLFunctions::framebufferObjects || width <= 0 || height <= 0) {
        return false;
    }
    freePicture();
    int tw = 0;
    int th = 0;
    GLenum target = GL_TEXTURE_2D;
    if (GLFunctions::nonSquareTextures) {
        tw = nextPowerOfTwo(width);
        th = nextPowerOfTwo(height);
        target = tw == th ? GL_TEXTURE_2D : GL_TEXTURE_RECTANGLE_ARB;
    } else {
        tw = th = std::max(64, nextPowerOfTwo(std::max(width, height)));
    }
    m_highQuality = highQuality;
    m_hasAlpha = hasAlpha;
    const GLuint previous = currentFramebuffer();
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(target, name);
    glTexImage2D(target, 0, hasAlpha ? GL_RGBA : GL_RGB, tw, th, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    Texture& t = m_textures[0];
    t.name = GLint(name);
    t.internalFormat = hasAlpha ? GL_RGBA : GL_RGB;
    t.width = float(tw);
    t.height = float(th);
    t.target = target;
    t.filterUpdate = t.wrapUpdate = true;
    applyTextureUpdates(t);
    m_textureCount = 1;
    KGLRenderState::forgetTexture();

    GLFunctions::glGenFramebuffers(1, &m_framebuffer);
    GLFunctions::glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    GLFunctions::glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, name, 0);
    if (depthBuffer) {
        GLFunctions::glGenRenderbuffers(1, &m_depthBuffer);
        GLFunctions::glBindRenderbuffer(GL_RENDERBUFFER, m_depthBuffer);
        GLFunctions::glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, tw, th);
        GLFunctions::glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                               m_depthBuffer);
    }
    const GLenum status = GLFunctions::glCheckFramebufferStatus(GL_FRAMEBUFFER);
    GLFunctions::glBindFramebuffer(GL_FRAMEBUFFER, previous);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // The surface could not be made: the same failure as a pixel buffer that cannot be created.
        logMessage("OpenGL: wglCreatePbufferARB ERROR");
        freePicture();
        return false;
    }
    m_width = float(width);
    m_height = float(height);
    m_tileCount = 0;
    m_clearOnBegin = true;
    return true;
}

void KGraphicGL::clearRenderTarget() {
    if (m_framebuffer != 0) {
        m_clearOnBegin = true;
    }
}

void KGraphicGL::beginRenderToTarget() {
    if (m_framebuffer == 0) {
        return;
    }
    // Push; a fifth entry pushes the oldest off the bottom.
    auto& stack = KGLRenderState::targetStack;
    const int depth = KGLRenderState::kTargetStackDepth;
    for (int i = std::min(KGLRenderState::targetCount, depth - 1); i > 0; --i) {
        stack[i] = stack[i - 1];
    }
    stack[0] = this;
    KGLRenderState::targetCount = std::min(KGLRenderState::targetCount + 1, depth);

    GLFunctions::glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    KGLRenderState::intoTarget = true;
    KGLRenderState::targetWidth = int(m_textures[0].width);
    KGLRenderState::targetHeight = int(m_textures[0].height);
    auto* window = dynamic_cast<KWindowGL*>(KGLRenderState::window);
    if (window != nullptr) {
        window->setRenderTarget(true, KGLRenderState::targetWidth, KGLRenderState::targetHeight);
    }
    glViewport(0, 0, KGLRenderState::targetWidth, KGLRenderState::targetHeight);
    glDisable(GL_SCISSOR_TEST);
    KGLRenderState::resetCache(0);
    if (window != nullptr) {
        window->resetWorldView();
    } else {
        KGLRenderState::applyWorldView(0, 0, 0, 1);
    }
    if (m_clearOnBegin) {
        GLfloat previous[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, previous);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | (m_depthBuffer != 0 ? GL_DEPTH_BUFFER_BIT : 0));
        glClearColor(previous[0], previous[1], previous[2], previous[3]);
    }
    m_clearOnBegin = false;
}

void KGraphicGL::endRenderToTarget() {
    if (m_framebuffer == 0) {
        return;
    }
    glFlush();
    GLFunctions::glBindFramebuffer(GL_FRAMEBUFFER, 0);
    KGLRenderState::resetCache(float(KGLRenderState::gameHeight));
    KGLRenderState::restoreWindowView();
    if (auto* window = dynamic_cast<KWindowGL*>(KGLRenderState::window)) {
        // The window owns the game viewport and its scissor (scaled to the drawable) and the view.
        window->setRenderTarget(false, 0, 0);
        window->resetWorldView();
    }
    auto& stack = KGLRenderState::targetStack;
    auto pop = []() {
        auto& entries = KGLRenderState::targetStack;
        for (int i = 0; i + 1 < KGLRenderState::targetCount; ++i) {
            entries[i] = entries[i + 1];
        }
        if (KGLRenderState::targetCount > 0) {
            entries[--KGLRenderState::targetCount] = nullptr;
        }
    };
    pop();
    if (KGLRenderState::targetCount > 0) {
        // Nested targets resume: the one below goes back on top and is bound again.
        KGraphicGL* below = stack[0];
        pop();
        below->beginRenderToTarget();
    }
}

bool KGraphicGL::isRenderTargetLost() {
    return false;
}

// ---------------------------------------------------------------------------------------------
// Read-back

bool KGraphicGL::grabBackBuffer(void (*callback)(int x, int y, unsigned char& r, unsigned char& g,
                                                 unsigned char& b),
                                bool allowTiling, const KTextureTile* tiles) {
    freePicture();
    GLint viewport[4] = {KGLRenderState::viewportX, KGLRenderState::viewportY, KGLRenderState::viewportWidth,
                         KGLRenderState::viewportHeight};
    if (viewport[2] <= 0 || viewport[3] <= 0 || KGLRenderState::intoTarget) {
        glGetIntegerv(GL_VIEWPORT, viewport);
    }
    const int w = viewport[2];
    const int h = viewport[3];
    KImage image;
    if (w <= 0 || h <= 0 || !image.allocatePixels(w, h)) {
        return false;
    }
    std::vector<unsigned char> rgb(size_t(w) * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    uint32_t* out = image.getPixels();
    for (int y = 0; y < h; ++y) {
        const unsigned char* row = rgb.data() + size_t(h - 1 - y) * w * 3;
        for (int x = 0; x < w; ++x) {
            unsigned char r = row[x * 3];
            unsigned char g = row[x * 3 + 1];
            unsigned char b = row[x * 3 + 2];
            if (callback != nullptr) {
                callback(x, y, r, g, b);
            }
            out[size_t(y) * w + x] = KImage::makePixel(r, g, b, 255);
        }
    }
    // With aspect correction the viewport is scaled; the picture takes the game's size.
    if (KGLRenderState::scissorToViewport && KGLRenderState::gameWidth > 0 &&
        KGLRenderState::gameHeight > 0 &&
        (w != KGLRenderState::gameWidth || h != KGLRenderState::gameHeight)) {
        image.resize(KGLRenderState::gameWidth, KGLRenderState::gameHeight);
    }
    m_width = float(image.getWidth());
    m_height = float(image.getHeight());
    m_highQuality = true;
    m_hasAlpha = false;
    return upload(image.getPixels(), nullptr, image.getWidth(), image.getHeight(), allowTiling, tiles);
}

bool KGraphicGL::readTexture(int index, KImage& image) {
    const Texture& t = m_textures[index];
    if (t.name < 0 || !image.allocatePixels(int(t.width), int(t.height))) {
        return false;
    }
    if (m_framebuffer != 0) {
        glFinish();
    }
    KGLRenderState::forgetTexture();
    glBindTexture(t.target, GLuint(t.name));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(t.target, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.getPixels());
    return true;
}

bool KGraphicGL::savePicture(const char* path, KImageFormat format) {
    const int w = int(m_width);
    const int h = int(m_height);
    KImage picture;
    bool assembled = w > 0 && h > 0 && m_textureCount > 0 && picture.allocatePixels(w, h);
    if (assembled) {
        uint32_t* out = picture.getPixels();
        std::fill(out, out + size_t(w) * h, 0u);
        // Copies the rectangle (x1, y1) .. (x2, y2) of the picture from a texture position.
        auto copyFrom = [&](const KImage& texture, int x1, int y1, int x2, int y2, int tx, int ty) {
            for (int y = std::max(y1, 0); y < std::min(y2, h); ++y) {
                const int sy = ty + (y - y1);
                if (sy < 0 || sy >= texture.getHeight()) {
                    continue;
                }
                for (int x = std::max(x1, 0); x < std::min(x2, w); ++x) {
                    const int sx = tx + (x - x1);
                    if (sx >= 0 && sx < texture.getWidth()) {
                        out[size_t(y) * w + x] = texture.getPixels()[size_t(sy) * texture.getWidth() + sx];
                    }
                }
            }
        };
        if (isTiled()) {
            for (int tex = 0; tex < m_textureCount && assembled; ++tex) {
                KImage texture;
                if (!readTexture(tex, texture)) {
                    continue;
                }
                for (int i = 0; i < m_tileCount; ++i) {
                    const KTextureTile& tile = m_tiles[i];
                    if (tile.texture == tex) {
                        copyFrom(texture, int(tile.x1), int(tile.y1), int(tile.x2), int(tile.y2),
                                 int(tile.textureX), int(tile.textureY));
                    }
                }
            }
        } else {
            KImage texture;
            assembled = readTexture(0, texture);
            if (assembled) {
                copyFrom(texture, 0, 0, w, h, 0, 0);
            }
        }
    }
    unsigned char* bytes = nullptr;
    size_t count = 0;
    if (assembled) {
        picture.setHasAlpha(true);
    }
    if (!assembled || !KImage::encode(format, &picture, &bytes, &count)) {
        logMessage("OpenGL: failed to encode image in format %d for savePicture", int(format));
        delete[] bytes;
        return false;
    }
    FILE* file = path != nullptr ? platform::FileSystem::open(path, "wb") : nullptr;
    if (file == nullptr) {
        logMessage("OpenGL: failed to create %s for savePicture, ERROR", path != nullptr ? path : "(null)");
        delete[] bytes;
        return false;
    }
    const bool written = std::fwrite(bytes, 1, count, file) == count;
    const bool closed = std::fclose(file) == 0;
    delete[] bytes;
    if (!written || !closed) {
        logMessage("OpenGL: failed to write %s for savePicture, ERROR", path);
        return false;
    }
    return true;
}
