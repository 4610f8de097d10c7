/*
 * Holds Direct3D's device state in plain members and turns it into OpenGL only when something is
 * drawn. A device is made by create(), which runs setUp() and makeBackBuffer(); reset() goes
 * through makeBackBuffer() again, so both end with fresh targets and default states. Setters check
 * their arguments and store them, and both draw calls boil down to a pointer and a stride handed
 * to draw(). The GlDeviceShared block is also given to textures, surfaces, vertex buffers and
 * queries, so it can outlive the device. Render target and depth surface in it are counted
 * references; stage textures and the vertex stream are plain pointers.
 */
#include "platform/d3d/GlDevice.h"

#include "platform/SdlWindow.h"
#include "platform/d3d/D3DPixelShader.h"
#include "platform/d3d/GlDeviceShared.h"
#include "platform/d3d/GlEntryPoints.h"
#include "platform/d3d/GlFormats.h"
#include "platform/d3d/GlQuery.h"
#include "platform/d3d/GlSurface.h"
#include "platform/d3d/GlTexture.h"
#include "platform/d3d/GlVertexBuffer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace platform::d3d {

namespace {

// The fixed budget from which getAvailableTextureMem() subtracts; it does not come from the
// driver. 256 MiB is 268435456, which still fits the unsigned result.
constexpr uint64_t kGlLayerTextureMemory = 256ull * 1024 * 1024;

// Elements 0, 5, 10 and 15 are the diagonal whether the matrix is read by rows or by columns.
void glLayerIdentity(float m[16]) {
    std::memset(m, 0, 16 * sizeof(float));
    m[0] = m[5] = m[10] = m[15] = 1;
}

} // namespace

// Must come before OpenGL calls that could run while another window's context is current. False
// means that the device is gone or has no window, and the caller must then leave OpenGL alone. The
// context is switched only when SDL reports a different window, which spares a costly switch on
// each call.
bool glLayerUse(const GlDeviceShared& shared) {
    if (!shared.alive || !shared.window) return false;
    if (SDL_GL_GetCurrentWindow() != shared.window->handle()) shared.window->makeCurrent();
    return true;
}

// Makes no OpenGL calls, so nothing can fail here; work that can fail waits for setUp(), which can
// return a result.
GlDevice::GlDevice(int version, SdlWindow* window, uint32_t behaviourFlags)
    : m_shared(std::make_shared<GlDeviceShared>()), m_window(window), m_version(version), m_behaviour(behaviourFlags) {
    // Resources see the shared block and not the device, so the window has to be reachable from
    // there for glLayerUse().
    m_shared->window = window;
}

GlDevice* GlDevice::create(int version, SdlWindow* window, uint32_t behaviourFlags, PresentParameters* parameters,
                           Result* result) {
    // Stays the answer when window or parameters is null, since no device is then made.
    Result r = kInvalidCall;
    GlDevice* device = nullptr;
    if (window && parameters) {
        device = new GlDevice(version, window, behaviourFlags);
        r = device->setUp(parameters);
        if (failed(r)) {
            // Released and not deleted, as with any counted object. The destructor tests each
            // pointer and name before freeing it, so a device that setUp() left half built can go
            // this way.
            device->release();
            device = nullptr;
        }
    }
    if (result) *result = r;
    return device;
}

// The context has to be current before the entry points are loaded, and both are needed before the
// first object is generated. On failure nothing is undone here; create() releases the device.
Result GlDevice::setUp(PresentParameters* parameters) {
    if (!m_window->makeCurrent() || !GlEntryPoints::load()) return kNotAvailable;
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS, &units);
    // Bounds the loops over stages in the drawing code, which index m_stages: a driver reporting
    // 32 units gives 8, one reporting 0 gives 1.
    m_maxUnits = std::clamp(static_cast<int>(units), 1, kStages);
    GlEntryPoints::genFramebuffers(1, &m_framebuffer);
    GlEntryPoints::genBuffers(1, &m_arrayBuffer);

    // Stages without a texture read opaque white, so that "texture x diffuse" is the diffuse colour.
    const uint32_t white = 0xFFFFFFFFu;
    glGenTextures(1, &m_whiteTexture);
    glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    // The default minifying filter expects mipmaps; with one level the texture would be incomplete
    // and the stage would act as if texturing were off.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    const Result r = makeBackBuffer(parameters);
    if (failed(r)) return r;
    // Done last, so a failed setup does not change the window's swap interval. Anything but the
    // immediate interval waits for one refresh.
    m_window->setSwapInterval(parameters->presentationInterval == kPresentIntervalImmediate ? 0 : 1);
    return kOk;
}

// Fills open fields in the caller's structure, then checks the formats, then touches the targets.
// A kInvalidCall return therefore leaves the existing buffers and states as they were, although
// the caller's structure may already be filled in.
Result GlDevice::makeBackBuffer(PresentParameters* parameters) {
    glLayerUse(*m_shared);
    if (parameters->backBufferWidth == 0 || parameters->backBufferHeight == 0) {
        int width = 0;
        int height = 0;
        m_window->drawableSize(&width, &height);
        // Width and height are filled in separately: 800 x 0 on a 1024 x 768 window becomes 800 x
        // 768. The lower limit of 1 keeps a window without drawable area from asking for an empty
        // texture.
        if (parameters->backBufferWidth == 0) parameters->backBufferWidth = static_cast<unsigned>(std::max(width, 1));
        if (parameters->backBufferHeight == 0) parameters->backBufferHeight = static_cast<unsigned>(std::max(height, 1));
    }
    if (parameters->backBufferFormat == kFormatUnknown) parameters->backBufferFormat = kX8R8G8B8;
    if (parameters->backBufferCount == 0) parameters->backBufferCount = 1;
    if (!isColorFormat(parameters->backBufferFormat)) return kInvalidCall;
    // The depth format is looked at only when an automatic depth surface is wanted, so it may hold
    // anything otherwise.
    if (parameters->enableAutoDepthStencil && !isDepthFormat(parameters->autoDepthStencilFormat)) return kInvalidCall;

    const unsigned width = parameters->backBufferWidth;
    const unsigned height = parameters->backBufferHeight;
    // Made once. A later reset gives the same two objects a new size and format, so m_backBuffer
    // keeps its address.
    if (!m_backBufferTexture) {
        m_backBufferTexture = new GlTexture(m_shared, width, height, 1, kUsageRenderTarget,
                                            parameters->backBufferFormat, kPoolDefault, true);
        m_backBuffer = new GlSurface(m_backBufferTexture, 0);
        // The surface holds the texture; the device holds the surface.
        m_backBufferTexture->release();
    }
    if (!m_backBufferTexture->respecify(width, height, parameters->backBufferFormat)) return kOutOfVideoMemory;
    m_backBufferTexture->setLockable((parameters->flags & kPresentFlagLockableBackBuffer) != 0);

    if (parameters->enableAutoDepthStencil) {
        if (!m_autoDepth) m_autoDepth = new GlSurface(m_shared, width, height, parameters->autoDepthStencilFormat, true);
        // Runs on the first setup and on each reset alike, so the depth surface follows the size
        // of the back buffer.
        if (!m_autoDepth->respecifyDepth(width, height, parameters->autoDepthStencilFormat)) return kOutOfVideoMemory;
    } else if (m_autoDepth) {
        // Drops the device's own reference. If the surface is still bound, the shared block's
        // reference keeps it alive until it is released below.
        m_autoDepth->release();
        m_autoDepth = nullptr;
    }
    // Must precede setDefaultStates(), which takes the viewport size from m_parameters.
    m_parameters = *parameters;

    // A fresh device state: targets, viewport and every state back to their defaults.
    auto& s = *m_shared;
    // Releasing before adding is fine even when the back buffer is already bound, because
    // m_backBuffer holds a reference of its own; the same goes for m_autoDepth.
    if (s.renderTarget) s.renderTarget->release();
    if (s.depthStencil) s.depthStencil->release();
    s.renderTarget = m_backBuffer;
    m_backBuffer->addRef();
    s.depthStencil = m_autoDepth;
    if (m_autoDepth) m_autoDepth->addRef();
    // Needed even if the same surfaces stay bound, since their storage may just have been replaced
    // and has to be attached again.
    s.targetsChanged = true;
    setDefaultStates();
    if (bindTargets()) {
        // New back buffers start black.
        glDisable(GL_SCISSOR_TEST);
        // Scissor and write masks also limit glClear, so leftovers from an earlier draw would keep
        // parts of the new buffers from being cleared.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glClearColor(0, 0, 0, 0);
        glClearDepth(1);
        glClearStencil(0);
        // Asking for the stencil bit is harmless when the depth format has no stencil; OpenGL
        // ignores buffers that do not exist.
        glClear(GL_COLOR_BUFFER_BIT | (m_autoDepth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
    }
    return kOk;
}

// Reads m_autoDepth and m_parameters, so both must be settled first. Nothing is sent to OpenGL;
// the next draw picks the values up.
void GlDevice::setDefaultStates() {
    // States not named below start at 0.
    std::memset(m_renderStates, 0, sizeof m_renderStates);
    m_renderStates[kRsZEnable] = m_autoDepth ? 1 : 0;
    m_renderStates[kRsZWriteEnable] = 1;
    m_renderStates[kRsAlphaTestEnable] = 0;
    m_renderStates[kRsSrcBlend] = kBlendOne;
    m_renderStates[kRsDestBlend] = kBlendZero;
    m_renderStates[kRsCullMode] = kCullCounterClockwise;
    m_renderStates[kRsAlphaRef] = 0;
    m_renderStates[kRsAlphaFunc] = kCmpAlways;
    m_renderStates[kRsAlphaBlendEnable] = 0;
    m_renderStates[kRsSpecularEnable] = 0;
    m_renderStates[kRsLighting] = 1;
    m_renderStates[kRsAmbient] = 0;
    m_renderStates[kRsColorVertex] = 1;
    for (int i = 0; i < kStages; ++i) {
        m_stages[i] = Stage{};
        // Stage 0 multiplies texture and diffuse colour and takes its alpha from the texture.
        // Stage 1 is disabled, which ends the chain, so later stages have no effect until it is
        // switched on.
        m_stages[i].colorOp = i == 0 ? kTopModulate : kTopDisable;
        m_stages[i].alphaOp = i == 0 ? kTopSelectArg1 : kTopDisable;
        // Each stage starts with the texture coordinate pair of its own number.
        m_stages[i].texCoordIndex = static_cast<uint32_t>(i);
        // Overwritten without release(), because setTexture() takes no reference.
        m_shared->stageTextures[i] = nullptr;
    }
    glLayerIdentity(m_world);
    glLayerIdentity(m_view);
    glLayerIdentity(m_projection);
    for (int i = 0; i < kLights; ++i) {
        m_lights[i] = Light{};
        // A light that is enabled without having been set is therefore white and shines along +z.
        m_lights[i].type = kLightDirectional;
        m_lights[i].diffuse[0] = m_lights[i].diffuse[1] = m_lights[i].diffuse[2] = 1;
        m_lights[i].direction[2] = 1;
        m_lightOn[i] = false;
    }
    m_material = Material{};
    m_material.diffuse[0] = m_material.diffuse[1] = m_material.diffuse[2] = m_material.diffuse[3] = 1;
    m_material.ambient[0] = m_material.ambient[1] = m_material.ambient[2] = m_material.ambient[3] = 1;
    m_viewport = Viewport{0, 0, m_parameters.backBufferWidth, m_parameters.backBufferHeight, 0, 1};
    m_fvf = 0;
    // Like the stage textures, the stream is not counted, so there is nothing to release.
    m_shared->stream = nullptr;
    m_streamOffset = 0;
    m_streamStride = 0;
    m_inScene = false;
}

GlDevice::~GlDevice() {
    auto& s = *m_shared;
    // The releases below may delete OpenGL objects, which needs this device's context to be
    // current and the shared block still marked alive.
    glLayerUse(s);
    if (s.renderTarget) s.renderTarget->release();
    s.renderTarget = nullptr;
    if (s.depthStencil) s.depthStencil->release();
    s.depthStencil = nullptr;
    if (m_autoDepth) m_autoDepth->release();
    // The back buffer texture has no release of its own here: the surface holds it.
    if (m_backBuffer) m_backBuffer->release();
    if (m_framebuffer) GlEntryPoints::deleteFramebuffers(1, &m_framebuffer);
    if (m_arrayBuffer) GlEntryPoints::deleteBuffers(1, &m_arrayBuffer);
    if (m_whiteTexture) glDeleteTextures(1, &m_whiteTexture);
    // What the user still holds no longer touches OpenGL.
    s.alive = false;
}

// This layer reports no lost device, so a caller polling for recovery goes on at once.
Result GlDevice::testCooperativeLevel() {
    return kOk;
}

// The pool check comes first, so a refused reset changes nothing. After a successful one all
// states are defaults again and textures, stream, lights and transforms must be set anew.
Result GlDevice::reset(PresentParameters* parameters) {
    if (!parameters) return kInvalidCall;
    // As on Direct3D: every resource of the default pool must be gone first.
    if (m_shared->defaultPoolResources > 0) return kInvalidCall;
    const Result r = makeBackBuffer(parameters);
    if (failed(r)) return r;
    m_window->setSwapInterval(parameters->presentationInterval == kPresentIntervalImmediate ? 0 : 1);
    return kOk;
}

unsigned GlDevice::getAvailableTextureMem() {
    // The count can pass the budget; without the limit the subtraction would wrap to a huge
    // number. 100 MiB in use leaves 156 MiB, 300 MiB in use leaves 0.
    const uint64_t used = std::min(m_shared->textureBytes, kGlLayerTextureMemory);
    return static_cast<unsigned>(kGlLayerTextureMemory - used);
}

Result GlDevice::getDeviceCaps(Caps* caps) {
    if (!caps) return kInvalidCall;
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    *caps = Caps{};
    // Size starts at 0, so if the query yields nothing the caller still sees a usable 64.
    caps->maxTextureWidth = caps->maxTextureHeight = static_cast<unsigned>(std::max(size, 64));
    caps->squareTexturesOnly = false;
    caps->alphaCompareCaps = 0xFF;
    caps->vertexProcessingCaps = 0x7B;
    return kOk;
}

Result GlDevice::getCreationBehaviour(uint32_t* behaviourFlags) {
    if (!behaviourFlags) return kInvalidCall;
    *behaviourFlags = m_behaviour;
    return kOk;
}

// Scenes are checked for pairing alone: a second begin or a stray end is refused, while the draw
// calls do not look at m_inScene.
Result GlDevice::beginScene() {
    if (m_inScene) return kInvalidCall;
    m_inScene = true;
    return kOk;
}

Result GlDevice::endScene() {
    if (!m_inScene) return kInvalidCall;
    m_inScene = false;
    // Hands the queued commands to the driver without waiting for them to finish.
    glFlush();
    return kOk;
}

Result GlDevice::setViewport(const Viewport& viewport) {
    unsigned width = 0;
    unsigned height = 0;
    targetSize(&width, &height);
    // Measured against the bound target, not the back buffer. On a target 640 wide, x 600 with
    // width 40 passes and width 41 fails. Equal minZ and maxZ are allowed. A refused viewport
    // leaves the old one in force.
    if (viewport.width == 0 || viewport.height == 0 || viewport.x + viewport.width > width ||
        viewport.y + viewport.height > height || viewport.minZ < 0 || viewport.maxZ > 1 ||
        viewport.minZ > viewport.maxZ)
        return kInvalidCall;
    m_viewport = viewport;
    return kOk;
}

Result GlDevice::getViewport(Viewport* viewport) {
    if (!viewport) return kInvalidCall;
    *viewport = m_viewport;
    return kOk;
}

Result GlDevice::setTransform(int kind, const float matrix[16]) {
    if (!matrix) return kInvalidCall;
    float* target = nullptr;
    switch (kind) {
    case kTransformWorld:
        target = m_world;
        break;
    case kTransformView:
        target = m_view;
        break;
    case kTransformProjection:
        target = m_projection;
        break;
    default:
        return kInvalidCall;
    }
    // Copied as it comes, without transposing: Direct3D's row-vector matrices stored by rows have
    // the same memory layout as OpenGL's column-vector matrices stored by columns.
    std::memcpy(target, matrix, 16 * sizeof(float));
    return kOk;
}

Result GlDevice::setRenderState(int state, uint32_t value) {
    // The limits are those of the m_renderStates array. States that the drawing code does not read
    // are stored too and have no effect.
    if (state < 0 || state >= 256) return kInvalidCall;
    m_renderStates[state] = value;
    return kOk;
}

Result GlDevice::setTextureStageState(int stage, int state, uint32_t value) {
    // Checked against kStages, not m_maxUnits, so a stage beyond the driver's units is accepted
    // but not drawn.
    if (stage < 0 || stage >= kStages) return kInvalidCall;
    Stage& s = m_stages[stage];
    switch (state) {
    case kTssColorOp:
        s.colorOp = value;
        break;
    case kTssColorArg1:
        s.colorArg1 = value;
        break;
    case kTssColorArg2:
        s.colorArg2 = value;
        break;
    case kTssAlphaOp:
        s.alphaOp = value;
        break;
    case kTssAlphaArg1:
        s.alphaArg1 = value;
        break;
    case kTssAlphaArg2:
        s.alphaArg2 = value;
        break;
    case kTssTexCoordIndex:
        s.texCoordIndex = value;
        break;
    // The Direct3D 8 forms of the sampler states.
    case kTssAddressU:
        s.addressU = value;
        break;
    case kTssAddressV:
        s.addressV = value;
        break;
    case kTssMagFilter:
        s.magFilter = value;
        break;
    case kTssMinFilter:
        s.minFilter = value;
        break;
    case kTssMipFilter:
        s.mipFilter = value;
        break;
    default:
        break; // states this layer does not draw with are accepted and ignored
    }
    return kOk;
}

// The Direct3D 9 way to the same fields that setTextureStageState() writes with the Direct3D 8
// state numbers; whichever call comes last wins.
Result GlDevice::setSamplerState(int stage, int state, uint32_t value) {
    if (stage < 0 || stage >= kStages) return kInvalidCall;
    Stage& s = m_stages[stage];
    switch (state) {
    case kSampAddressU:
        s.addressU = value;
        break;
    case kSampAddressV:
        s.addressV = value;
        break;
    case kSampMagFilter:
        s.magFilter = value;
        break;
    case kSampMinFilter:
        s.minFilter = value;
        break;
    case kSampMipFilter:
        s.mipFilter = value;
        break;
    default:
        break;
    }
    return kOk;
}

Result GlDevice::setTexture(int stage, Texture* texture) {
    if (stage < 0 || stage >= kStages) return kInvalidCall;
    GlTexture* ours = nullptr;
    if (texture) {
        ours = dynamic_cast<GlTexture*>(texture);
        // The cast turns away textures of another implementation. System-memory textures are for
        // copying and cannot be drawn from.
        if (!ours || ours->pool() == kPoolSystemMemory) return kInvalidCall;
    }
    // No reference is taken, so binding does not prolong the texture's life. Null unbinds, and the
    // stage then reads the white texture.
    m_shared->stageTextures[stage] = ours;
    return kOk;
}

Result GlDevice::setLight(int index, const Light& light) {
    if (index < 0 || index >= kLights) return kInvalidCall;
    // Setting a light does not switch it on; that is left to lightEnable(), and the two may come
    // in either order.
    m_lights[index] = light;
    return kOk;
}

Result GlDevice::lightEnable(int index, bool enable) {
    if (index < 0 || index >= kLights) return kInvalidCall;
    m_lightOn[index] = enable;
    return kOk;
}

Result GlDevice::setMaterial(const Material& material) {
    m_material = material;
    return kOk;
}

Result GlDevice::createTexture(unsigned width, unsigned height, unsigned levels, uint32_t usage, int format, int pool,
                               Texture** texture) {
    if (!texture) return kInvalidCall;
    *texture = nullptr;
    // From here on a failure leaves the caller's pointer null.
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width == 0 || height == 0 || width > static_cast<unsigned>(maxSize) ||
        height > static_cast<unsigned>(maxSize) || !isColorFormat(format))
        return kInvalidCall;
    // Render targets live in the default pool with a single level; a level count of 0 is let
    // through to GlTexture.
    if ((usage & kUsageRenderTarget) && (pool != kPoolDefault || levels > 1)) return kInvalidCall;
    if (usage & kUsageDepthStencil) return kInvalidCall;
    if (pool != kPoolDefault && pool != kPoolManaged && pool != kPoolSystemMemory) return kInvalidCall;
    auto* made = new GlTexture(m_shared, width, height, levels, usage, format, pool);
    // Storage is made apart from the constructor so that a lack of memory can be reported;
    // release() then destroys the unused object.
    if (!made->create()) {
        made->release();
        return kOutOfVideoMemory;
    }
    *texture = made;
    return kOk;
}

// The unnamed parameter is the discard flag, which has no effect here.
Result GlDevice::createDepthStencilSurface(unsigned width, unsigned height, int format, bool, Surface** surface) {
    if (!surface) return kInvalidCall;
    *surface = nullptr;
    if (width == 0 || height == 0) return kInvalidCall;
    if (!isDepthFormat(format)) return kInvalidCall;
    auto* made = new GlSurface(m_shared, width, height, format, false);
    if (!made->createDepth()) {
        made->release();
        return kOutOfVideoMemory;
    }
    *surface = made;
    return kOk;
}

// Usage, layout and pool are passed on unchecked. drawPrimitive() later reads the vertices from
// the buffer's own memory.
Result GlDevice::createVertexBuffer(unsigned bytes, uint32_t usage, uint32_t fvf, int pool, VertexBuffer** buffer) {
    if (!buffer) return kInvalidCall;
    *buffer = nullptr;
    if (bytes == 0) return kInvalidCall;
    *buffer = new GlVertexBuffer(m_shared, bytes, usage, fvf, pool);
    return kOk;
}

Result GlDevice::getBackBuffer(unsigned index, Surface** surface) {
    if (!surface) return kInvalidCall;
    *surface = nullptr;
    if (index != 0 || !m_backBuffer) return kInvalidCall;
    // The caller gets a reference of its own and must release it.
    m_backBuffer->addRef();
    *surface = m_backBuffer;
    return kOk;
}

// Gives the surface bound now, which need not be the automatic one. With none bound the caller
// gets null and kNotAvailable.
Result GlDevice::getDepthStencilSurface(Surface** surface) {
    if (!surface) return kInvalidCall;
    *surface = m_shared->depthStencil;
    if (!*surface) return kNotAvailable;
    (*surface)->addRef();
    return kOk;
}

Result GlDevice::setRenderTarget(unsigned index, Surface* surface) {
    if (index != 0 || !surface) return kInvalidCall;
    auto* ours = dynamic_cast<GlSurface*>(surface);
    // The depth test comes first, so that texture() is asked of colour surfaces only.
    if (!ours || ours->isDepth() || !ours->texture()->isRenderTarget()) return kInvalidCall;
    // Added before the old target is released; otherwise binding the same surface again could
    // destroy it in between.
    ours->addRef();
    if (m_shared->renderTarget) m_shared->renderTarget->release();
    m_shared->renderTarget = ours;
    m_shared->targetsChanged = true;
    // A new target gets a viewport of its whole size.
    m_viewport = Viewport{0, 0, ours->width(), ours->height(), 0, 1};
    return kOk;
}

// Null is allowed here, unlike for the colour target: depth testing is then off and clear()
// refuses depth and stencil.
Result GlDevice::setDepthStencilSurface(Surface* surface) {
    GlSurface* ours = nullptr;
    if (surface) {
        ours = dynamic_cast<GlSurface*>(surface);
        if (!ours || !ours->isDepth()) return kInvalidCall;
        ours->addRef();
    }
    if (m_shared->depthStencil) m_shared->depthStencil->release();
    m_shared->depthStencil = ours;
    m_shared->targetsChanged = true;
    return kOk;
}

Result GlDevice::copySurface(GlSurface* source, GlSurface* destination) {
    if (!source || !destination || source->isDepth() || destination->isDepth()) return kInvalidCall;
    if (source->width() != destination->width() || source->height() != destination->height() ||
        source->format() != destination->format())
        return kInvalidCall;
    // Goes through ordinary memory, so neither surface has to be a framebuffer attachment. Equal
    // size and format are required because the bytes are not converted.
    std::vector<uint8_t> texels;
    if (!source->texture()->readLevel(source->level(), texels)) return kInvalidCall;
    if (!destination->texture()->writeLevel(destination->level(), texels)) return kInvalidCall;
    return kOk;
}

Result GlDevice::getRenderTargetData(Surface* renderTarget, Surface* destination) {
    auto* source = dynamic_cast<GlSurface*>(renderTarget);
    auto* target = dynamic_cast<GlSurface*>(destination);
    if (!source || !target || source->isDepth() || target->isDepth()) return kInvalidCall;
    if (!source->texture()->isRenderTarget() || target->texture()->pool() != kPoolSystemMemory) return kInvalidCall;
    return copySurface(source, target);
}

Result GlDevice::copyRects(Surface* source, Surface* destination) {
    // A null or foreign surface becomes null in the cast and is refused by copySurface().
    return copySurface(dynamic_cast<GlSurface*>(source), dynamic_cast<GlSurface*>(destination));
}

Result GlDevice::setFVF(uint32_t fvf) {
    m_fvf = fvf;
    return kOk;
}

Result GlDevice::setStreamSource(unsigned stream, VertexBuffer* buffer, unsigned offset, unsigned stride) {
    if (stream != 0) return kInvalidCall;
    GlVertexBuffer* ours = nullptr;
    if (buffer) {
        ours = dynamic_cast<GlVertexBuffer*>(buffer);
        if (!ours) return kInvalidCall;
    }
    m_shared->stream = ours;
    // Offset and stride are not checked until drawPrimitive(), which knows how many vertices are
    // needed.
    m_streamOffset = offset;
    m_streamStride = stride;
    return kOk;
}

Result GlDevice::drawPrimitive(int type, unsigned startVertex, unsigned primitiveCount) {
    GlVertexBuffer* buffer = m_shared->stream;
    if (!buffer || m_streamStride == 0) return kInvalidCall;
    // Four triangles take 12 vertices as a list but 6 as a strip or fan, because each triangle
    // after the first adds one.
    unsigned count = 0;
    switch (type) {
    case kPointList:
        count = primitiveCount;
        break;
    case kLineList:
        count = 2 * primitiveCount;
        break;
    case kLineStrip:
        count = primitiveCount + 1;
        break;
    case kTriangleList:
        count = 3 * primitiveCount;
        break;
    case kTriangleStrip:
    case kTriangleFan:
        count = primitiveCount + 2;
        break;
    default:
        return kInvalidCall;
    }
    // Computed in 64 bits so that the multiplication by the stride cannot wrap. With offset 0,
    // stride 24, start 4 and 6 vertices the end is 240: a buffer of 240 bytes passes, one of 239
    // does not.
    const uint64_t end = m_streamOffset + (static_cast<uint64_t>(startVertex) + count) * m_streamStride;
    // Zero primitives must be refused explicitly, since a strip would still count 2 vertices.
    if (primitiveCount == 0 || end > buffer->size()) return kInvalidCall;
    return draw(type, primitiveCount,
                buffer->data() + m_streamOffset + static_cast<size_t>(startVertex) * m_streamStride, m_streamStride);
}

Result GlDevice::drawPrimitiveUP(int type, unsigned primitiveCount, const void* vertices, unsigned stride) {
    if (!vertices || primitiveCount == 0 || stride == 0) return kInvalidCall;
    // Drawing from memory leaves no stream bound, as on Direct3D.
    m_shared->stream = nullptr;
    // Cleared even if the draw then fails; the next drawPrimitive() needs a new setStreamSource().
    m_streamOffset = 0;
    m_streamStride = 0;
    return draw(type, primitiveCount, static_cast<const uint8_t*>(vertices), stride);
}

Result GlDevice::createPixelShader(const uint32_t*, PixelShader** shader) {
    // The layer draws with the fixed pipeline only; shader code is not run.
    if (shader) *shader = nullptr;
    return kNotAvailable;
}

Result GlDevice::setPixelShader(PixelShader* shader) {
    // No shader can be created, so null, meaning the fixed pipeline, is the one valid value.
    return shader ? kInvalidCall : kOk;
}

Result GlDevice::setPixelShaderConstant(unsigned, const float* values, unsigned) {
    // Constants are accepted and dropped, as no shader would read them.
    return values ? kOk : kInvalidCall;
}

Result GlDevice::createEventQuery(Query** query) {
    if (!query) return kInvalidCall;
    *query = new GlQuery(m_shared);
    return kOk;
}

} // namespace platform::d3d
