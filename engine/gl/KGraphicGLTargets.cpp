/*
 * Gives a picture a framebuffer over its own texture, redirects drawing into it, and copies pixels
 * back out of OpenGL. makeRenderTarget builds texture and framebuffer; beginRenderToTarget and
 * endRenderToTarget then bracket the drawing, sharing a stack in KGLRenderState whose entry 0 is
 * the target being drawn into. Ending a nested target begins the one below it again, so begins and
 * ends must pair up, innermost first. Reading back goes two ways: grabBackBuffer turns the
 * viewport's pixels into this picture through upload, while savePicture reassembles the picture
 * from its textures through readTexture and hands it to KImage.
 */
#include "engine/gl/KGraphicGL.h"

#include "engine/KLog.h"
#include "engine/gl/GLFunctions.h"
#include "engine/gl/KGLRenderState.h"
#include "engine/gl/KGraphicGLInternal.h"
#include "engine/gl/KWindowGL.h"

#include <GL/glext.h>

#include <algorithm>
#include <vector>

// An OpenGL picture as a render target (a framebuffer over its texture, nested up to four deep)
// and read back: the back buffer grabbed into a picture, a picture saved to a file.

using KGraphicGLInternal::currentFramebuffer;
using KGraphicGLInternal::nextPowerOfTwo;

// ---- Render targets ----

bool KGraphicGL::makeRenderTarget(int width, int height, bool highQuality, bool hasAlpha, bool depthBuffer) {
    // A refusal here leaves the existing picture untouched; past freePicture the old contents are
    // gone even if making the target fails.
    if (!GLFunctions::framebufferObjects || width <= 0 || height <= 0) {
        return false;
    }
    freePicture();
    int tw = 0;
    int th = 0;
    GLenum target = GL_TEXTURE_2D;
    // The texture is rounded up to powers of two. A 640 x 480 target gets 1024 x 512 where
    // non-square textures are available, with the rectangle target because the sides differ, and
    // 1024 x 1024 otherwise. The minimum side of 64 applies only to the square case.
    if (GLFunctions::nonSquareTextures) {
        tw = nextPowerOfTwo(width);
        th = nextPowerOfTwo(height);
        target = tw == th ? GL_TEXTURE_2D : GL_TEXTURE_RECTANGLE_ARB;
    } else {
        tw = th = std::max(64, nextPowerOfTwo(std::max(width, height)));
    }
    m_highQuality = highQuality;
    m_hasAlpha = hasAlpha;
    // Remembered so that making a target while another is being drawn into does not redirect the
    // drawing that follows.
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
        // The depth buffer takes the texture's rounded size, not the requested one, so that it
        // covers the whole colour attachment.
        GLFunctions::glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, tw, th);
        GLFunctions::glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                               m_depthBuffer);
    }
    const GLenum status = GLFunctions::glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Rebound before the status is looked at, so success and failure both leave the caller's
    // framebuffer in place.
    GLFunctions::glBindFramebuffer(GL_FRAMEBUFFER, previous);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // The surface could not be made: the same failure as a pixel buffer that cannot be created.
        logMessage("OpenGL: wglCreatePbufferARB ERROR");
        freePicture();
        return false;
    }
    // The picture keeps the requested size, while m_textures[0] holds the rounded one; the two
    // must not be confused when computing texture coordinates or viewports.
    m_width = float(width);
    m_height = float(height);
    m_tileCount = 0;
    ++m_tilesChanges;
    // glTexImage2D was given no pixels, so the texture's contents are undefined until the first
    // begin clears them.
    m_clearOnBegin = true;
    return true;
}

// Only records the request; the clearing happens in the next beginRenderToTarget. For a target
// already being drawn into, that may be the begin made when a target nested in it ends.
void KGraphicGL::clearRenderTarget() {
    if (m_framebuffer != 0) {
        m_clearOnBegin = true;
    }
}

void KGraphicGL::beginRenderToTarget() {
    if (m_framebuffer == 0) {
        return;
    }
    // What is pending belongs to the surface drawn into so far.
    KGLRenderState::viewChanging();
    // Push; a fifth entry pushes the oldest off the bottom.
    auto& stack = KGLRenderState::targetStack;
    const int depth = KGLRenderState::kTargetStackDepth;
    // Entries move up one place, from the top down so that none is overwritten before it is
    // copied. With a depth of 4 and 4 entries, i runs 3, 2, 1: entry 3 is replaced by entry 2, and
    // the count stays 4.
    for (int i = std::min(KGLRenderState::targetCount, depth - 1); i > 0; --i) {
        stack[i] = stack[i - 1];
    }
    stack[0] = this;
    KGLRenderState::targetCount = std::min(KGLRenderState::targetCount + 1, depth);

    GLFunctions::glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    KGLRenderState::intoTarget = true;
    // The viewport covers the whole rounded texture: a 640 x 480 picture in a 1024 x 512 texture
    // is drawn with a 1024 x 512 viewport.
    KGLRenderState::targetWidth = int(m_textures[0].width);
    KGLRenderState::targetHeight = int(m_textures[0].height);
    auto* window = dynamic_cast<KWindowGL*>(KGLRenderState::window);
    if (window != nullptr) {
        window->setRenderTarget(true, KGLRenderState::targetWidth, KGLRenderState::targetHeight);
    }
    glViewport(0, 0, KGLRenderState::targetWidth, KGLRenderState::targetHeight);
    // glClear obeys the scissor box, so one left over from earlier drawing would keep the clear
    // below from reaching the whole target.
    glDisable(GL_SCISSOR_TEST);
    KGLRenderState::resetCache(0);
    if (window != nullptr) {
        window->resetWorldView();
    } else {
        KGLRenderState::applyWorldView(0, 0, 0, 1);
    }
    if (m_clearOnBegin) {
        // The clear colour is global OpenGL state; it is put back so that clearing to transparent
        // black here does not change later clears elsewhere.
        GLfloat previous[4];
        glGetFloatv(GL_COLOR_CLEAR_VALUE, previous);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | (m_depthBuffer != 0 ? GL_DEPTH_BUFFER_BIT : 0));
        glClearColor(previous[0], previous[1], previous[2], previous[3]);
    }
    // One clear per request: a target resumed after a nested one keeps what was already drawn into
    // it.
    m_clearOnBegin = false;
}

// Returns to the window first, even when an outer target is waiting, and then lets that target's
// own begin set up its state again. The entry removed is the top one, without comparing it with
// this picture.
void KGraphicGL::endRenderToTarget() {
    if (m_framebuffer == 0) {
        return;
    }
    KGLRenderState::viewChanging();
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
        // beginRenderToTarget pushes its picture itself, so the entry is removed first or it would
        // be on the stack twice. With B nested in A, the stack goes from B, A to A, then to empty,
        // then back to A.
        pop();
        below->beginRenderToTarget();
    }
}

bool KGraphicGL::isRenderTargetLost() {
    return false;
}

// ---- Read-back ----

bool KGraphicGL::grabBackBuffer(void (*callback)(int x, int y, unsigned char& r, unsigned char& g,
                                                 unsigned char& b),
                                bool allowTiling, const KTextureTile* tiles) {
    freePicture();
    GLint viewport[4] = {KGLRenderState::viewportX, KGLRenderState::viewportY, KGLRenderState::viewportWidth,
                         KGLRenderState::viewportHeight};
    // While drawing into a target the recorded viewport is the window's, so the one OpenGL
    // currently uses is asked for instead.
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
    // Rows of three-byte pixels are packed tightly in rgb. Under the default alignment of 4, a row
    // 5 pixels wide would take 16 bytes instead of 15, and the rows would no longer match the
    // buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport[0], viewport[1], w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    uint32_t* out = image.getPixels();
    for (int y = 0; y < h; ++y) {
        // OpenGL returns the bottom row first, while the picture starts at the top: with h = 480,
        // row 0 is taken from row 479.
        const unsigned char* row = rgb.data() + size_t(h - 1 - y) * w * 3;
        for (int x = 0; x < w; ++x) {
            unsigned char r = row[x * 3];
            unsigned char g = row[x * 3 + 1];
            unsigned char b = row[x * 3 + 2];
            if (callback != nullptr) {
                // The callback gets the colour by reference and may change it; x and y count from
                // the top left of the viewport, before any resizing.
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
    // Set before upload, which picks the texture format and the way of copying from these two
    // flags.
    m_highQuality = true;
    m_hasAlpha = false;
    return upload(image.getPixels(), nullptr, image.getWidth(), image.getHeight(), allowTiling, tiles);
}

// Reads a whole texture, so image gets the texture's size, padding included, rather than the
// picture's. Returns false for an index that has no texture (a negative name).
bool KGraphicGL::readTexture(int index, KImage& image) {
    const Texture& t = m_textures[index];
    if (t.name < 0 || !image.allocatePixels(int(t.width), int(t.height))) {
        return false;
    }
    // A target's pixels include every draw queued into it.
    KGLRenderState::flushPending();
    if (m_framebuffer != 0) {
        glFinish();
    }
    // The bind below bypasses the record of the bound texture, which would otherwise go on naming
    // the previous one.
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
            // Clipping to the picture keeps the offset into the texture: with x1 = -2 and tx = 0,
            // copying starts at x = 0 from sx = 2. Positions outside the texture are skipped and
            // stay transparent black.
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
            // Going texture by texture reads each one once, however many tiles it holds, and keeps
            // one in memory at a time. If a texture cannot be read, its tiles stay transparent and
            // the picture is still saved.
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
    if (assembled) {
        picture.setHasAlpha(true);
    }
    // A picture that could not be assembled is reported as an encoding failure, without attempting
    // to write a file.
    switch (assembled ? KImage::saveFile(format, &picture, path) : KImage::kEncodeFailed) {
    case KImage::kSaved:
        return true;
    case KImage::kEncodeFailed:
        logMessage("OpenGL: failed to encode image in format %d for savePicture", int(format));
        return false;
    case KImage::kOpenFailed:
        logMessage("OpenGL: failed to create %s for savePicture, ERROR", path != nullptr ? path : "(null)");
        return false;
    case KImage::kWriteFailed:
        logMessage("OpenGL: failed to write %s for savePicture, ERROR", path);
        return false;
    }
    return false;
}
