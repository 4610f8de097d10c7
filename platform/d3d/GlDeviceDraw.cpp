// The drawing half of GlDevice: targets, clears, present, and the translation of the device's
// states and vertices into OpenGL's fixed pipeline.
#include "platform/SdlWindow.h"
#include "platform/d3d/GlDevice.h"
#include "platform/d3d/GlDeviceShared.h"
#include "platform/d3d/GlEntryPoints.h"
#include "platform/d3d/GlFormats.h"
#include "platform/d3d/GlSurface.h"
#include "platform/d3d/GlTexture.h"

#include <algorithm>
#include <cstring>

namespace platform::d3d {

namespace gl_device_draw {

// Computes a x b for matrices stored by rows; with row vectors, a is applied first and b second.
// The result must not share memory with a or b, because out is written while both are still being
// read.
void multiply(const float a[16], const float b[16], float out[16]) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a[row * 4 + k] * b[k * 4 + col];
            out[row * 4 + col] = sum;
        }
    }
}

// Reorders to red, green, blue, alpha as OpenGL takes them: 0x80FF0000 gives 1, 0, 0 and about
// 0.5.
void argbToFloats(uint32_t argb, float out[4]) {
    out[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(argb & 0xFF) / 255.0f;
    out[3] = static_cast<float>(argb >> 24) / 255.0f;
}

GLenum blendFactor(uint32_t blend) {
    switch (blend) {
    case kBlendZero:
        return GL_ZERO;
    case kBlendOne:
        return GL_ONE;
    case kBlendSrcColor:
        return GL_SRC_COLOR;
    case kBlendInvSrcColor:
        return GL_ONE_MINUS_SRC_COLOR;
    case kBlendSrcAlpha:
        return GL_SRC_ALPHA;
    case kBlendInvSrcAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    case kBlendDestAlpha:
        return GL_DST_ALPHA;
    case kBlendInvDestAlpha:
        return GL_ONE_MINUS_DST_ALPHA;
    case kBlendDestColor:
        return GL_DST_COLOR;
    case kBlendInvDestColor:
        return GL_ONE_MINUS_DST_COLOR;
    case kBlendSrcAlphaSat:
        return GL_SRC_ALPHA_SATURATE;
    // An unknown factor leaves its side of the blend unscaled.
    default:
        return GL_ONE;
    }
}

GLenum compareFunction(uint32_t compare) {
    // Never, less, equal, less-equal, greater, not-equal, greater-equal, always.
    static const GLenum functions[] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                                       GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    // Direct3D counts comparisons from 1, so 4 (less-equal) is entry 3. Values outside 1 to 8,
    // such as a cleared state of 0, let everything pass and cannot index outside the table.
    if (compare < 1 || compare > 8) return GL_ALWAYS;
    return functions[compare - 1];
}

GLenum wrapMode(uint32_t address) {
    switch (address) {
    case kAddressMirror:
        return GL_MIRRORED_REPEAT;
    case kAddressClamp:
        // Clamping to the edge keeps linear filtering from mixing in a border colour, which plain
        // GL_CLAMP can do.
        return GL_CLAMP_TO_EDGE;
    default:
        return GL_REPEAT;
    }
}

GLenum primitiveMode(int type) {
    switch (type) {
    case kPointList:
        return GL_POINTS;
    case kLineList:
        return GL_LINES;
    case kLineStrip:
        return GL_LINE_STRIP;
    case kTriangleStrip:
        return GL_TRIANGLE_STRIP;
    case kTriangleFan:
        return GL_TRIANGLE_FAN;
    // Triangle lists arrive here too.
    default:
        return GL_TRIANGLES;
    }
}

// One argument of a texture stage as a combiner source and operand.
void combinerArgument(uint32_t argument, bool alpha, GLenum* source, GLenum* operand) {
    // The low four bits name the source, the bits above modify it. On unit 0, OpenGL's "previous"
    // is the primary colour, which matches Direct3D, where the current value at stage 0 is the
    // diffuse colour.
    switch (argument & 0xF) {
    case kTaTexture:
        *source = GL_TEXTURE;
        break;
    case kTaCurrent:
        *source = GL_PREVIOUS;
        break;
    default:
        *source = GL_PRIMARY_COLOR;
        break;
    }
    // Bit 0x10 takes one minus the value, bit 0x20 uses the source's alpha for all channels. A
    // colour argument with both set reads one minus alpha.
    const bool complement = (argument & 0x10) != 0;
    // The alpha half of a combiner accepts alpha operands only, so it has to take this path
    // whatever the flag says.
    const bool alphaReplicate = alpha || (argument & 0x20) != 0;
    if (alphaReplicate) *operand = complement ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
    else *operand = complement ? GL_ONE_MINUS_SRC_COLOR : GL_SRC_COLOR;
}

// Sets the colour half or the alpha half of the active texture unit. The caller must have selected
// the unit, and the settings count only while its environment mode is GL_COMBINE.
void combiner(uint32_t op, uint32_t arg1, uint32_t arg2, bool alpha) {
    const GLenum combine = alpha ? GL_COMBINE_ALPHA : GL_COMBINE_RGB;
    const GLenum source0 = alpha ? GL_SOURCE0_ALPHA : GL_SOURCE0_RGB;
    const GLenum source1 = alpha ? GL_SOURCE1_ALPHA : GL_SOURCE1_RGB;
    const GLenum operand0 = alpha ? GL_OPERAND0_ALPHA : GL_OPERAND0_RGB;
    const GLenum operand1 = alpha ? GL_OPERAND1_ALPHA : GL_OPERAND1_RGB;
    GLenum source = 0;
    GLenum operand = 0;
    switch (op) {
    case kTopSelectArg1:
    case kTopSelectArg2:
        glTexEnvi(GL_TEXTURE_ENV, combine, GL_REPLACE);
        // GL_REPLACE reads source 0 alone, so the chosen argument goes there even when it is the
        // second one.
        combinerArgument(op == kTopSelectArg1 ? arg1 : arg2, alpha, &source, &operand);
        glTexEnvi(GL_TEXTURE_ENV, source0, static_cast<GLint>(source));
        glTexEnvi(GL_TEXTURE_ENV, operand0, static_cast<GLint>(operand));
        break;
    case kTopDisable:
        // Only the alpha half can be off while the colour half runs: it passes alpha through.
        glTexEnvi(GL_TEXTURE_ENV, combine, GL_REPLACE);
        glTexEnvi(GL_TEXTURE_ENV, source0, GL_PREVIOUS);
        glTexEnvi(GL_TEXTURE_ENV, operand0, alpha ? GL_SRC_ALPHA : GL_SRC_COLOR);
        break;
    default: // modulate (the only other operation the layer draws with)
        // Multiplies the two arguments: a texel of 0.5 and a diffuse value of 0.5 give 0.25.
        glTexEnvi(GL_TEXTURE_ENV, combine, GL_MODULATE);
        combinerArgument(arg1, alpha, &source, &operand);
        glTexEnvi(GL_TEXTURE_ENV, source0, static_cast<GLint>(source));
        glTexEnvi(GL_TEXTURE_ENV, operand0, static_cast<GLint>(operand));
        combinerArgument(arg2, alpha, &source, &operand);
        glTexEnvi(GL_TEXTURE_ENV, source1, static_cast<GLint>(source));
        glTexEnvi(GL_TEXTURE_ENV, operand1, static_cast<GLint>(operand));
        break;
    }
}

} // namespace gl_device_draw

using namespace gl_device_draw;

// Walks the parts in the fixed order that Direct3D prescribes, adding up the offset: position,
// normal, point size, diffuse, specular, texture coordinates. A transformed position with diffuse
// and one coordinate pair puts the colour at 16, the coordinates at 20 and gives a size of 28.
GlDevice::VertexLayout GlDevice::layoutOf(uint32_t fvf) {
    VertexLayout layout;
    unsigned offset = 0;
    // The masked bits hold the kind of position as one value, so they are compared whole and not
    // tested bit by bit.
    switch (fvf & 0x00E) {
    case kFvfXyz:
        offset = 12;
        break;
    case kFvfXyzRhw:
        offset = 16;
        layout.transformed = true;
        break;
    default:
        return layout; // size 0: not a layout this layer draws
    }
    if (fvf & kFvfNormal) {
        layout.normal = static_cast<int>(offset);
        offset += 12;
    }
    // Point size and specular colour are not drawn, but their bytes must be counted or the parts
    // behind them would be read from the wrong place.
    if (fvf & 0x020) offset += 4; // point size
    if (fvf & kFvfDiffuse) {
        layout.diffuse = static_cast<int>(offset);
        offset += 4;
    }
    if (fvf & 0x080) offset += 4; // specular colour
    layout.texCoordCount = static_cast<int>((fvf >> 8) & 0xF);
    if (layout.texCoordCount > 0) layout.texCoords = static_cast<int>(offset);
    // Takes each coordinate set as two floats. Sets beyond those that draw() uses still count
    // towards the vertex size.
    offset += 8u * static_cast<unsigned>(layout.texCoordCount);
    layout.size = offset;
    return layout;
}

// Without a render target the back buffer's size stands in, so the caller has a size either way.
void GlDevice::targetSize(unsigned* width, unsigned* height) const {
    if (m_shared->renderTarget) {
        *width = m_shared->renderTarget->width();
        *height = m_shared->renderTarget->height();
    } else {
        *width = m_parameters.backBufferWidth;
        *height = m_parameters.backBufferHeight;
    }
}

// Called before each clear and draw. Besides binding the framebuffer it makes the context current,
// so it must precede their other OpenGL calls.
bool GlDevice::bindTargets() {
    auto& s = *m_shared;
    if (!s.renderTarget || !s.renderTarget->texture()->name() || !glLayerUse(s)) return false;
    // Bound on each call because present() leaves the window's framebuffer bound.
    GlEntryPoints::bindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    // Attachments stay with the framebuffer object, so they are redone only after a target or its
    // storage has changed.
    if (s.targetsChanged) {
        GlEntryPoints::framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                            s.renderTarget->texture()->name(),
                                            static_cast<GLint>(s.renderTarget->level()));
        // Both points are emptied first. Otherwise, going from a depth-stencil surface to one with
        // depth alone would leave the old surface attached as stencil.
        GlEntryPoints::framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        GlEntryPoints::framebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        if (s.depthStencil && s.depthStencil->renderbuffer()) {
            const GLenum attachment =
                depthHasStencil(s.depthStencil->format()) ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
            GlEntryPoints::framebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER,
                                                   s.depthStencil->renderbuffer());
        }
        // These choices are stored in the framebuffer object as well, so they need no repeating
        // until the targets change.
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        s.targetsChanged = false;
    }
    // Asked every time, since targets that do not fit together show up here and not when they are
    // attached.
    return GlEntryPoints::checkFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

Result GlDevice::clear(uint32_t targets, uint32_t argb, float z, uint32_t stencil) {
    const bool depthBound = m_shared->depthStencil != nullptr;
    // Must come before the stencil check, which reads the depth surface's format without testing
    // for null.
    if ((targets & (kClearZBuffer | kClearStencil)) && !depthBound) return kInvalidCall;
    if ((targets & kClearStencil) && !depthHasStencil(m_shared->depthStencil->format())) return kInvalidCall;
    if (!bindTargets()) return kInvalidCall;
    // glClear ignores the OpenGL viewport, but Direct3D clears within it; the scissor supplies
    // that limit. The y value needs no turning, because the target's rows run from the top.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(m_viewport.x), static_cast<GLint>(m_viewport.y),
              static_cast<GLsizei>(m_viewport.width), static_cast<GLsizei>(m_viewport.height));
    GLbitfield mask = 0;
    if (targets & kClearTarget) {
        float colour[4];
        argbToFloats(argb, colour);
        // Write masks apply to glClear too. The last draw may have switched depth writing off,
        // which would make the depth clear below do nothing, so each part sets its own mask.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(colour[0], colour[1], colour[2], colour[3]);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (targets & kClearZBuffer) {
        glDepthMask(GL_TRUE);
        glClearDepth(std::clamp(z, 0.0f, 1.0f));
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (targets & kClearStencil) {
        glStencilMask(0xFF);
        glClearStencil(static_cast<GLint>(stencil));
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    // With no target bits set the call succeeds and clears nothing.
    if (mask) glClear(mask);
    return kOk;
}

// Shows the back buffer whatever render target is bound. The picture is copied pixel for pixel,
// not scaled to the window.
Result GlDevice::present() {
    if (!m_backBufferTexture || !m_backBufferTexture->name() || !glLayerUse(*m_shared)) return kInvalidCall;
    int windowWidth = 0;
    int windowHeight = 0;
    m_window->drawableSize(&windowWidth, &windowHeight);
    GLuint source = 0;
    // A temporary framebuffer is used so that the attachments of m_framebuffer, which may belong
    // to another target, stay untouched and targetsChanged stays true to them.
    GlEntryPoints::genFramebuffers(1, &source);
    GlEntryPoints::bindFramebuffer(GL_READ_FRAMEBUFFER, source);
    GlEntryPoints::framebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                                        m_backBufferTexture->name(), 0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    GlEntryPoints::bindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor would cut both the clear and the copy down to the last viewport. It can stay
    // off, as clear() and applyStates() switch it on again.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Parts of the window that the back buffer does not cover come out black.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The back buffer's rows run from the top; the window's from the bottom.
    const auto width = static_cast<GLint>(m_parameters.backBufferWidth);
    const auto height = static_cast<GLint>(m_parameters.backBufferHeight);
    // The destination's y runs downwards to turn the picture over. A back buffer 480 high in a
    // window 600 high goes from y 600 to y 120, so its row 0 lands at the top. A larger back
    // buffer loses its right and bottom edges.
    GlEntryPoints::blitFramebuffer(0, 0, width, height, 0, windowHeight, width, windowHeight - height,
                                   GL_COLOR_BUFFER_BIT, GL_NEAREST);
    m_window->swap();
    GlEntryPoints::bindFramebuffer(GL_FRAMEBUFFER, 0);
    GlEntryPoints::deleteFramebuffers(1, &source);
    return kOk;
}

// Leaves the given unit active; applyStates() goes back to unit 0 after the last one.
void GlDevice::applyStage(int stage, bool enabled) {
    GlEntryPoints::activeTexture(GL_TEXTURE0 + static_cast<GLenum>(stage));
    if (!enabled) {
        // With texturing off the unit passes the incoming colour on unchanged, which is what a
        // disabled stage has to do.
        glDisable(GL_TEXTURE_2D);
        return;
    }
    const Stage& s = m_stages[stage];
    GlTexture* texture = m_shared->stageTextures[stage];
    glEnable(GL_TEXTURE_2D);
    if (texture && texture->name()) {
        glBindTexture(GL_TEXTURE_2D, texture->name());
        // OpenGL has one setting for minifying and mipmaps where Direct3D has two. Linear
        // minifying with a mip filter other than linear or none becomes GL_LINEAR_MIPMAP_NEAREST.
        // A texture with one level keeps the plain filter, since a mipmap filter serves no purpose
        // there.
        const bool linearMin = s.minFilter == kFilterLinear;
        GLenum minFilter = linearMin ? GL_LINEAR : GL_NEAREST;
        if (texture->getLevelCount() > 1 && s.mipFilter != kFilterNone) {
            if (s.mipFilter == kFilterLinear) minFilter = linearMin ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
            else minFilter = linearMin ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
        }
        // OpenGL keeps filters and wrapping with the texture, Direct3D with the stage, so they are
        // written for each draw to carry the stage's values over.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, s.magFilter == kFilterLinear ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrapMode(s.addressU)));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrapMode(s.addressV)));
    } else {
        glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
    }
    // Without this mode OpenGL would ignore what combiner() sets.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
    combiner(s.colorOp, s.colorArg1, s.colorArg2, false);
    combiner(s.alphaOp, s.alphaArg1, s.alphaArg2, true);
    glTexEnvi(GL_TEXTURE_ENV, GL_RGB_SCALE, 1);
    glTexEnvi(GL_TEXTURE_ENV, GL_ALPHA_SCALE, 1);
}

void GlDevice::applyLights() {
    glDisable(GL_COLOR_MATERIAL); // so that the material below is not the last draw's colour
    glEnable(GL_LIGHTING);
    float ambient[4];
    argbToFloats(m_renderStates[kRsAmbient], ambient);
    // This scene-wide ambient light is multiplied by the material's ambient colour and does not
    // depend on a light being on.
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    const bool specular = m_renderStates[kRsSpecularEnable] != 0;
    const float none[4] = {0, 0, 0, 0};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, m_material.ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, m_material.diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, m_material.emissive);
    // With specular switched off, material and lights both get zero, which leaves no highlight.
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular ? m_material.specular : none);
    // OpenGL rejects values outside 0 to 128 and would keep the previous draw's exponent.
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(m_material.power, 0.0f, 128.0f));
    // Lights live in world space: their positions go through the view alone.
    glMatrixMode(GL_MODELVIEW);
    // OpenGL transforms a light position by the modelview matrix in force when the position is
    // set. The view must therefore be loaded before the loop, and the world matrix must wait until
    // after it.
    glLoadMatrixf(m_view);
    // OpenGL guarantees at least eight lights, so each index up to kLights is valid.
    for (int i = 0; i < kLights; ++i) {
        const GLenum light = GL_LIGHT0 + static_cast<GLenum>(i);
        if (!m_lightOn[i]) {
            glDisable(light);
            continue;
        }
        const Light& l = m_lights[i];
        glEnable(light);
        glLightfv(light, GL_DIFFUSE, l.diffuse);
        glLightfv(light, GL_AMBIENT, l.ambient);
        glLightfv(light, GL_SPECULAR, specular ? l.specular : none);
        // 180 means no cone, so any light that is not directional shines as a point light.
        glLightf(light, GL_SPOT_CUTOFF, 180);
        if (l.type == kLightDirectional) {
            // Direct3D gives the direction the light travels; OpenGL the direction towards it.
            const float towards[4] = {-l.direction[0], -l.direction[1], -l.direction[2], 0};
            // The fourth value of 0 marks a direction; the 1 used below marks a position.
            glLightfv(light, GL_POSITION, towards);
            glLightf(light, GL_CONSTANT_ATTENUATION, 1);
            glLightf(light, GL_LINEAR_ATTENUATION, 0);
            glLightf(light, GL_QUADRATIC_ATTENUATION, 0);
        } else {
            const float position[4] = {l.position[0], l.position[1], l.position[2], 1};
            glLightfv(light, GL_POSITION, position);
            // OpenGL divides by the sum of the attenuation terms. All three at zero would mean
            // dividing by zero, so the constant term becomes 1 and the light does not fade with
            // distance.
            const bool none3 = l.attenuation0 == 0 && l.attenuation1 == 0 && l.attenuation2 == 0;
            glLightf(light, GL_CONSTANT_ATTENUATION, none3 ? 1 : l.attenuation0);
            glLightf(light, GL_LINEAR_ATTENUATION, l.attenuation1);
            glLightf(light, GL_QUADRATIC_ATTENUATION, l.attenuation2);
        }
    }
    // Completes the modelview matrix for the vertices, which pass through world first and view
    // second.
    glMultMatrixf(m_world);
}

// Sets everything a draw depends on anew, because clear() and present() change some of the same
// OpenGL state. The target must be bound already.
void GlDevice::applyStates(const VertexLayout& layout) {
    unsigned targetWidth = 0;
    unsigned targetHeight = 0;
    targetSize(&targetWidth, &targetHeight);

    // Everything is clipped to the viewport; pre-transformed vertices are in target pixels.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(m_viewport.x), static_cast<GLint>(m_viewport.y),
              static_cast<GLsizei>(m_viewport.width), static_cast<GLsizei>(m_viewport.height));
    if (layout.transformed) {
        // Spans the whole target and not m_viewport, because draw() places these vertices relative
        // to the target's full size. Both matrices are identity, as the positions are already in
        // clip space.
        glViewport(0, 0, static_cast<GLsizei>(targetWidth), static_cast<GLsizei>(targetHeight));
        glDepthRange(0, 1);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    } else {
        glViewport(static_cast<GLint>(m_viewport.x), static_cast<GLint>(m_viewport.y),
                   static_cast<GLsizei>(m_viewport.width), static_cast<GLsizei>(m_viewport.height));
        glDepthRange(m_viewport.minZ, m_viewport.maxZ);
        // From Direct3D's clip space to OpenGL's: y turns (the target's rows run from the top),
        // depth 0..1 becomes -1..1, and everything moves by half a pixel so that pixel centres
        // lie on whole numbers.
        float toGl[16] = {};
        // As a row-vector matrix this gives x + w/width, -y + w/height, 2z - w and an unchanged w.
        // Depth 0 becomes -w and depth w stays w. At width 640 the shift of 1/640 covers 320
        // pixels per unit, hence half a pixel.
        toGl[0] = 1;
        toGl[5] = -1;
        toGl[10] = 2;
        toGl[12] = 1.0f / static_cast<float>(m_viewport.width);
        toGl[13] = 1.0f / static_cast<float>(m_viewport.height);
        toGl[14] = -1;
        toGl[15] = 1;
        float projection[16];
        // The device's projection comes first, then the change to OpenGL's clip space; the reverse
        // order would give wrong positions.
        multiply(m_projection, toGl, projection);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(projection);
    }

    // Pre-transformed vertices have no world position to light and keep their own colours.
    const bool lighting = !layout.transformed && m_renderStates[kRsLighting] != 0;
    if (lighting) {
        applyLights();
        if (layout.diffuse >= 0 && m_renderStates[kRsColorVertex]) {
            // The tracked parameter is chosen before tracking is enabled, because enabling copies
            // the current colour at once and would otherwise overwrite the material's ambient
            // colour too. The vertex colour then replaces the material's diffuse colour.
            glColorMaterial(GL_FRONT_AND_BACK, GL_DIFFUSE);
            glEnable(GL_COLOR_MATERIAL);
        } else {
            glDisable(GL_COLOR_MATERIAL);
        }
    } else {
        glDisable(GL_LIGHTING);
        glDisable(GL_COLOR_MATERIAL);
        if (!layout.transformed) {
            glMatrixMode(GL_MODELVIEW);
            // applyLights() leaves this same matrix behind, so it is loaded here just for unlit
            // vertices.
            glLoadMatrixf(m_view);
            glMultMatrixf(m_world);
        }
    }

    const bool depth = m_shared->depthStencil != nullptr && m_renderStates[kRsZEnable] != 0;
    if (depth) {
        glEnable(GL_DEPTH_TEST);
        // Fixed comparison: a surface drawn again at equal depth passes.
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    // Matters only while the depth test is on, since OpenGL writes no depth without it.
    glDepthMask(m_renderStates[kRsZWriteEnable] ? GL_TRUE : GL_FALSE);

    // Clockwise on the target is counter-clockwise in OpenGL's window coordinates here.
    glFrontFace(GL_CCW);
    // Triangles clockwise on the target are front faces here, so removing clockwise ones means
    // culling GL_FRONT.
    switch (m_renderStates[kRsCullMode]) {
    case kCullClockwise:
        glEnable(GL_CULL_FACE);
        glCullFace(GL_FRONT);
        break;
    case kCullCounterClockwise:
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        break;
    default:
        glDisable(GL_CULL_FACE);
        break;
    }

    if (m_renderStates[kRsAlphaBlendEnable]) {
        glEnable(GL_BLEND);
        glBlendFunc(blendFactor(m_renderStates[kRsSrcBlend]), blendFactor(m_renderStates[kRsDestBlend]));
    } else {
        glDisable(GL_BLEND);
    }
    if (m_renderStates[kRsAlphaTestEnable]) {
        glEnable(GL_ALPHA_TEST);
        // Only the low eight bits of the reference count: 128 becomes about 0.5, on the same scale
        // as the fragment's alpha.
        glAlphaFunc(compareFunction(m_renderStates[kRsAlphaFunc]),
                    static_cast<float>(m_renderStates[kRsAlphaRef] & 0xFF) / 255.0f);
    } else {
        glDisable(GL_ALPHA_TEST);
    }

    glDisable(GL_FOG);
    glDisable(GL_STENCIL_TEST);
    // Normals are used at the length they arrive with, so a scale in the world matrix changes the
    // brightness.
    glDisable(GL_NORMALIZE);
    glShadeModel(GL_SMOOTH);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);

    bool enabled = true;
    // The first stage whose colour operation is disabled ends the chain. With stage 1 disabled,
    // stage 2 stays off even if it is set to modulate. Later units are still visited, so that none
    // remains on from an earlier draw.
    for (int stage = 0; stage < m_maxUnits; ++stage) {
        enabled = enabled && m_stages[stage].colorOp != kTopDisable;
        applyStage(stage, enabled);
    }
    // Code that binds or uploads textures acts on the active unit, so it is put back to the first.
    GlEntryPoints::activeTexture(GL_TEXTURE0);
}

// Checks the layout, binds the targets, repacks the vertices into m_vertexArrays, applies the
// states and draws. The vertices pointer must reach over the vertex count times stride bytes;
// drawPrimitive() checks that for buffers, and for drawPrimitiveUP() it is up to the caller.
Result GlDevice::draw(int type, unsigned primitiveCount, const uint8_t* vertices, unsigned stride) {
    const VertexLayout layout = layoutOf(m_fvf);
    const unsigned count = vertexCount(type, primitiveCount);
    // A stride larger than the layout is fine, as the extra bytes are skipped; a smaller one would
    // make neighbouring vertices overlap.
    if (layout.size == 0 || stride < layout.size || count == 0) return kInvalidCall;
    if (!bindTargets()) return kInvalidCall;

    unsigned targetWidth = 0;
    unsigned targetHeight = 0;
    targetSize(&targetWidth, &targetHeight);
    // Two coordinate sets at most are handed on, whatever the layout holds.
    const int pairs = std::min(layout.texCoordCount, 2);
    // The arrays lie one after the other: positions (4 floats), normals (3 floats), colours
    // (4 bytes, RGBA), then each pair of texture coordinates (2 floats).
    const size_t positionsAt = 0;
    // Absent parts take no room. Three vertices with a colour and one coordinate pair but no
    // normal have positions at 0, colours at 48, coordinates at 60 and an end of 84.
    const size_t normalsAt = positionsAt + 16u * count;
    const size_t colorsAt = normalsAt + (layout.normal >= 0 ? 12u * count : 0);
    size_t texCoordsAt[2] = {};
    size_t end = colorsAt + (layout.diffuse >= 0 ? 4u * count : 0);
    for (int p = 0; p < pairs; ++p) {
        texCoordsAt[p] = end;
        end += 8u * count;
    }
    // The vector keeps its capacity between draws, so small draws after a large one allocate
    // nothing.
    m_vertexArrays.resize(end);
    uint8_t* arrays = m_vertexArrays.data();
    for (unsigned i = 0; i < count; ++i) {
        const uint8_t* v = vertices + static_cast<size_t>(i) * stride;
        // The fourth value of 1 stays for plain positions, which bring three floats. Copying by
        // bytes also works when the stride leaves floats unaligned.
        float position[4] = {0, 0, 0, 1};
        std::memcpy(position, v, (layout.transformed ? 4 : 3) * sizeof(float));
        float out[4];
        if (layout.transformed) {
            // Target pixels (centres on whole numbers) and depth 0..1 into clip space; w = 1/rhw
            // keeps the interpolation perspective-correct.
            const float w = position[3] > 0 ? 1.0f / position[3] : 1.0f;
            // At width 640, x = 0 becomes -1 + 1/640, which the viewport maps to 0.5, the centre
            // of the first pixel. y is not turned, because row 0 of the target is its top.
            // Multiplying by w cancels the division that OpenGL does later.
            out[0] = ((position[0] + 0.5f) * 2.0f / static_cast<float>(targetWidth) - 1.0f) * w;
            out[1] = ((position[1] + 0.5f) * 2.0f / static_cast<float>(targetHeight) - 1.0f) * w;
            out[2] = (position[2] * 2.0f - 1.0f) * w;
            out[3] = w;
        } else {
            std::memcpy(out, position, sizeof position);
        }
        std::memcpy(arrays + positionsAt + 16u * i, out, sizeof out);
        if (layout.normal >= 0) std::memcpy(arrays + normalsAt + 12u * i, v + layout.normal, 3 * sizeof(float));
        if (layout.diffuse >= 0) {
            uint32_t argb = 0;
            std::memcpy(&argb, v + layout.diffuse, sizeof argb);
            uint8_t* c = arrays + colorsAt + 4u * i;
            // Written byte by byte, so the order is independent of the machine: 0xFF112233 becomes
            // 11 22 33 FF.
            c[0] = static_cast<uint8_t>(argb >> 16);
            c[1] = static_cast<uint8_t>(argb >> 8);
            c[2] = static_cast<uint8_t>(argb);
            c[3] = static_cast<uint8_t>(argb >> 24);
        }
        for (int p = 0; p < pairs; ++p)
            std::memcpy(arrays + texCoordsAt[p] + 8u * i, v + layout.texCoords + 8 * p, 2 * sizeof(float));
    }

    applyStates(layout);

    // The arrays go to OpenGL in a buffer object, never as pointers into our memory: Mesa's
    // no-op driver (behind its threaded context) reads and writes freed memory on every draw from
    // client memory, and that ends in a crash when the context is deleted.
    const auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    // Must be bound before the pointer calls below: with a buffer bound, OpenGL reads their last
    // argument as an offset into it.
    GlEntryPoints::bindBuffer(GL_ARRAY_BUFFER, m_arrayBuffer);
    // Replaces the whole storage each time, so the driver need not wait for an earlier draw that
    // still uses the old contents.
    GlEntryPoints::bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(end), arrays, GL_STREAM_DRAW);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(4, GL_FLOAT, 0, at(positionsAt));
    if (layout.normal >= 0) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 0, at(normalsAt));
    } else {
        glDisableClientState(GL_NORMAL_ARRAY);
        // A zero normal faces no light, so lit vertices without normals show just ambient and
        // emissive colour.
        glNormal3f(0, 0, 0);
    }
    if (layout.diffuse >= 0) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, at(colorsAt));
    } else {
        glDisableClientState(GL_COLOR_ARRAY);
        // Vertices without a colour count as opaque white, so that a modulated texture comes out
        // unchanged.
        glColor4f(1, 1, 1, 1);
    }
    for (int stage = 0; stage < m_maxUnits; ++stage) {
        GlEntryPoints::clientActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(stage));
        // The low half of the state names the coordinate pair, so two stages may read the same
        // one. If the pair was not copied, the array is off and the unit's current coordinate
        // serves for all vertices.
        const uint32_t pair = m_stages[stage].texCoordIndex & 0xFFFF;
        if (pair < static_cast<uint32_t>(pairs)) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, 0, at(texCoordsAt[pair]));
        } else {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    }
    GlEntryPoints::clientActiveTexture(GL_TEXTURE0);

    // Starts at 0 because the arrays hold just this draw's vertices; the start vertex is already
    // part of the pointer.
    glDrawArrays(primitiveMode(type), 0, static_cast<GLsizei>(count));

    // Switched off again so that no array stays enabled for code that draws without setting its
    // own.
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    for (int stage = 0; stage < m_maxUnits; ++stage) {
        GlEntryPoints::clientActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(stage));
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    GlEntryPoints::clientActiveTexture(GL_TEXTURE0);
    // While a buffer is bound, pointers given by other code would be taken as offsets.
    GlEntryPoints::bindBuffer(GL_ARRAY_BUFFER, 0);
    return kOk;
}

} // namespace platform::d3d
