#include "engine/gl/KGraphicGL.h"

#include "engine/KList.h"
#include "engine/gl/GLFunctions.h"
#include "engine/gl/KGLRenderState.h"
#include "engine/gl/KGraphicGLInternal.h"

#include <algorithm>

// An OpenGL picture: its construction, its drawing settings and freeing it. Beside this file:
// loading and uploading (KGraphicGLLoading.cpp), drawing (KGraphicGLDrawing.cpp), render targets
// and read-back (KGraphicGLTargets.cpp).

using KGraphicGLInternal::currentFramebuffer;

namespace {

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

} // namespace

KGraphicGL::KGraphicGL()
    : m_wrap(GL_CLAMP_TO_EDGE), m_blendSource(GL_SRC_ALPHA), m_blendDestination(GL_ONE_MINUS_SRC_ALPHA) {
    KList<KGraphicGL>::instance().add(this);
}

KGraphicGL::~KGraphicGL() {
    freePicture();
    KList<KGraphicGL>::instance().remove(this);
}

// ---- Settings ----

void KGraphicGL::setColorKey(bool enable, int r, int g, int b) {
    m_colorKeyEnabled = enable;
    // Pixel words hold red in their low byte; the key is kept in the same order so that red meets
    // red and blue meets blue.
    m_colorKey = uint32_t(r & 0xFF) | uint32_t(g & 0xFF) << 8 | uint32_t(b & 0xFF) << 16;
}

void KGraphicGL::setBinaryAlpha(bool binaryAlpha) {
    m_binaryAlpha = binaryAlpha;
}

// The scenes set these before every draw: textures are marked for an update only on a change, so
// that unchanged settings leave queued draws of the picture queued.
void KGraphicGL::setMipmapping(bool mipmapping) {
    if (mipmapping == m_mipmapping) {
        return;
    }
    m_mipmapping = mipmapping;
    markTextures(true, false);
}

void KGraphicGL::setTextureQuality(bool linear) {
    if (linear == m_linear) {
        return;
    }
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
    if (mode < 0 || mode > 2 || modes[mode] == m_wrap) {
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
    if (t.filterUpdate || t.wrapUpdate) {
        // Pending draws may sample this texture with its old settings.
        KGLRenderState::flushPending();
    }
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

// ---- Freeing ----

void KGraphicGL::freePicture() {
    // Pending draws may use these textures or draw into this target.
    KGLRenderState::flushPending();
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
    ++m_tilesChanges;
    m_tiles[0] = KTextureTile{};
    m_image.freePixels();
    m_mask.freePixels();
    m_decodedWithMask = false;
    m_array = nullptr;
    m_width = 0;
    m_height = 0;
    m_clearOnBegin = false;
}
