/*
 * Puts a recording layer that can fail on demand between the code under test and the OpenGL
 * implementation of Direct3D. install() registers open() as the library opener, and wrapping
 * follows the creation chain from there: library, Direct3D object, device, then textures and
 * vertex buffers, with each wrapper owning the inner object it forwards to. They share one
 * Control, whose knobs can answer a call before the inner object sees it and whose records the
 * tests read afterwards. Wrapped textures and buffers are unwrapped on their way back down to the
 * inner device, while surfaces travel as the inner layer made them. Knobs must be set after
 * install(), which resets them.
 */
#include "tests/support/FailingDirect3D.h"

#include "platform/d3d/D3DDevice.h"
#include "platform/d3d/D3DLibrary.h"
#include "platform/d3d/D3DPixelShader.h"
#include "platform/d3d/D3DQuery.h"
#include "platform/d3d/D3DSurface.h"
#include "platform/d3d/D3DTexture.h"
#include "platform/d3d/D3DVertexBuffer.h"
#include "platform/d3d/Direct3D.h"
#include "platform/d3d/GlDirect3D.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace testsupport {

namespace failing_d3d {

using namespace platform::d3d;

// The single Control behind all the wrappers. It is built on first use and lives until the program
// ends, so a wrapper's destructor can still update its counters after the test body is over.
FailingDirect3D::Control& ctl() {
    static FailingDirect3D::Control control;
    return control;
}

// Takes one failure off a "next N" counter.
bool takeFailure(int& counter) {
    // A counter of 2 makes two calls fail and the third go through. At zero or below nothing is
    // taken, so an idle knob stays at 0 however many calls pass.
    if (counter <= 0) return false;
    --counter;
    return true;
}

// A texture that can refuse its locks and its surfaces.
class Texture final : public platform::d3d::Texture {
public:
    // Takes over the reference that the inner createTexture handed out; the destructor gives it
    // back, so the inner texture lives at least as long as its wrapper.
    explicit Texture(platform::d3d::Texture* inner) : m_inner(inner) {}
    ~Texture() override { m_inner->release(); }

    platform::d3d::Texture* inner() const { return m_inner; }

    unsigned getLevelCount() override { return m_inner->getLevelCount(); }
    Result getLevelDesc(unsigned level, SurfaceDesc* desc) override { return m_inner->getLevelDesc(level, desc); }
    Result lockRect(unsigned level, LockedRect* locked, const Rect* area, uint32_t flags) override {
        // The refusal leaves `locked` untouched and the inner texture unlocked. The same
        // surfaceFailCode also serves surface levels, depth surfaces and vertex-buffer locks, so
        // changing it changes the answer of all four knobs.
        if (takeFailure(ctl().textureLockFailures)) return ctl().surfaceFailCode;
        return m_inner->lockRect(level, locked, area, flags);
    }
    Result unlockRect(unsigned level) override { return m_inner->unlockRect(level); }
    Result getSurfaceLevel(unsigned level, Surface** surface) override {
        if (takeFailure(ctl().surfaceLevelFailures)) {
            // The out pointer is cleared on an injected failure, so a caller that tests the
            // pointer instead of the result sees the failure too.
            if (surface) *surface = nullptr;
            return ctl().surfaceFailCode;
        }
        return m_inner->getSurfaceLevel(level, surface);
    }

private:
    platform::d3d::Texture* m_inner;
};

// A vertex buffer whose locks are recorded and whose written bytes are kept for the tests.
class VertexBuffer final : public platform::d3d::VertexBuffer {
public:
    // `index` is this buffer's position in Control::vertexBuffers and vertexData. It ties the lock
    // records and the copied bytes to the creation record.
    VertexBuffer(platform::d3d::VertexBuffer* inner, int index) : m_inner(inner), m_index(index) {
        ++ctl().vertexBuffersAlive;
    }
    ~VertexBuffer() override {
        m_inner->release();
        --ctl().vertexBuffersAlive;
    }

    platform::d3d::VertexBuffer* inner() const { return m_inner; }

    Result lock(unsigned offset, unsigned size, void** data, uint32_t flags) override {
        auto& c = ctl();
        Result r;
        if (takeFailure(c.vertexLockFailures)) {
            if (data) *data = nullptr;
            r = c.surfaceFailCode;
        } else {
            r = m_inner->lock(offset, size, data, flags);
        }
        // Recorded whatever the outcome, with the size as the caller asked for it: a lock to the
        // end stays 0 here, while m_size below holds the real length.
        c.vertexLocks.push_back({m_index, offset, size, flags, r});
        if (succeeded(r) && data) {
            // Remembers the mapped range for unlock(), since the bytes are written only after
            // lock() has returned. Size 0 means up to the end: offset 64 with size 0 in a 256-byte
            // buffer gives m_size 192.
            m_locked = static_cast<const uint8_t*>(*data);
            m_offset = offset;
            m_size = size != 0 ? size : m_inner->size() - offset;
        }
        return r;
    }
    Result unlock() override {
        auto& c = ctl();
        // The copy has to come before the inner unlock, after which the mapped pointer may no
        // longer be read. The bounds check covers a buffer that outlives a reset of the Control,
        // when its index may have no entry any more.
        if (m_locked && m_index >= 0 && static_cast<size_t>(m_index) < c.vertexData.size()) {
            auto& shadow = c.vertexData[static_cast<size_t>(m_index)];
            // Only the locked range is overwritten, so bytes from earlier locks stay and the copy
            // builds up the buffer's whole content over several partial writes.
            if (shadow.size() < m_offset + m_size) shadow.resize(m_offset + m_size);
            std::memcpy(shadow.data() + m_offset, m_locked, m_size);
        }
        m_locked = nullptr;
        return m_inner->unlock();
    }
    unsigned size() const override { return m_inner->size(); }

private:
    platform::d3d::VertexBuffer* m_inner;
    int m_index;
    const uint8_t* m_locked = nullptr;
    unsigned m_offset = 0;
    unsigned m_size = 0;
};

// A pixel shader our OpenGL device would have refused.
class PixelShader final : public platform::d3d::PixelShader {
public:
    // Has no inner object, because the OpenGL device never hears of this shader; it exists to be
    // counted, bound and recognised by its type.
    PixelShader() { ++ctl().pixelShadersAlive; }
    ~PixelShader() override { --ctl().pixelShadersAlive; }
};

// Gives the inner device its own texture back in place of the wrapper. Null stays null, which
// unbinds a stage, and a texture that is not ours passes unchanged. Inside this namespace a bare
// `Texture` is the wrapper, as it hides the platform's class of that name, which therefore needs
// its full path.
platform::d3d::Texture* unwrap(platform::d3d::Texture* texture) {
    if (!texture) return nullptr;
    if (auto* ours = dynamic_cast<Texture*>(texture)) return ours->inner();
    return texture;
}

// The same for vertex buffers, needed by setStreamSource.
platform::d3d::VertexBuffer* unwrap(platform::d3d::VertexBuffer* buffer) {
    if (!buffer) return nullptr;
    if (auto* ours = dynamic_cast<VertexBuffer*>(buffer)) return ours->inner();
    return buffer;
}

// Each test asks whether an override is set, not what it holds, so an override of 0 or false still
// takes effect. Callers must pass non-null caps already filled by the inner layer, as fields
// without an override keep the layer's values.
void applyCaps(Caps* caps) {
    const auto& c = ctl();
    if (c.squareTexturesOnly) caps->squareTexturesOnly = *c.squareTexturesOnly;
    if (c.maxTextureSize) caps->maxTextureWidth = caps->maxTextureHeight = *c.maxTextureSize;
    if (c.alphaCompareCaps) caps->alphaCompareCaps = *c.alphaCompareCaps;
    if (c.vertexProcessingCaps) caps->vertexProcessingCaps = *c.vertexProcessingCaps;
}

// The device wrapper. It counts and records calls, plays a lost device from the Control, and
// remembers the vertex format and stride that the draw records need.
class Device final : public platform::d3d::Device {
public:
    explicit Device(platform::d3d::Device* inner) : m_inner(inner) { ++ctl().devicesAlive; }
    ~Device() override {
        // The Control only borrows the bound shader, so the pointer is dropped with the device
        // rather than left to dangle.
        if (ctl().boundPixelShader) ctl().boundPixelShader = nullptr;
        m_inner->release();
        --ctl().devicesAlive;
    }

    Result testCooperativeLevel() override {
        auto& c = ctl();
        ++c.cooperativeLevelTests;
        // Scripted answers come first and use up nothing of the simulated loss. After
        // loseDevice(2) with no script, the answers are lost, lost, then not reset, until a reset
        // succeeds.
        if (!c.cooperativeLevels.empty()) {
            const Result r = c.cooperativeLevels.front();
            c.cooperativeLevels.pop_front();
            return r;
        }
        if (c.deviceLost) {
            if (c.lostAnswersLeft > 0) {
                --c.lostAnswersLeft;
                return kDeviceLost;
            }
            return kDeviceNotReset;
        }
        return m_inner->testCooperativeLevel();
    }
    Result reset(PresentParameters* parameters) override {
        auto& c = ctl();
        ++c.resetsAttempted;
        // Copied before the call is forwarded, so the record shows what the caller asked for even
        // if the layer changes the structure. A null argument counts as an attempt but adds no
        // entry here.
        if (parameters) c.resetParameters.push_back(*parameters);
        // An injected failure is spent before the loss is looked at, so it is used up even while
        // the device still answers lost.
        if (takeFailure(c.resetFailures)) return c.resetCode;
        // A reset does not lower lostAnswersLeft; only testCooperativeLevel does. Code that keeps
        // resetting without polling the device gets kDeviceLost each time.
        if (c.deviceLost && c.lostAnswersLeft > 0) return kDeviceLost;
        const Result r = m_inner->reset(parameters);
        if (succeeded(r)) {
            ++c.resetsSucceeded;
            c.deviceLost = false;
        }
        return r;
    }
    unsigned getAvailableTextureMem() override { return m_inner->getAvailableTextureMem(); }
    Result getDeviceCaps(Caps* caps) override {
        // The failure is answered before `caps` is touched. On success the overrides go on top of
        // the layer's values, the same way as in Direct3D::getDeviceCaps, so both report the same
        // overrides.
        if (failed(ctl().getCapsResult)) return ctl().getCapsResult;
        const Result r = m_inner->getDeviceCaps(caps);
        if (succeeded(r) && caps) applyCaps(caps);
        return r;
    }
    Result getCreationBehaviour(uint32_t* flags) override { return m_inner->getCreationBehaviour(flags); }

    Result beginScene() override {
        ++ctl().beginScenes;
        return m_inner->beginScene();
    }
    Result endScene() override {
        ++ctl().endScenes;
        return m_inner->endScene();
    }
    Result clear(uint32_t targets, uint32_t argb, float z, uint32_t stencil) override {
        ctl().clears.push_back(argb);
        return m_inner->clear(targets, argb, z, stencil);
    }
    Result present() override {
        // Depends on deviceLost alone: scripted cooperativeLevels do not make present() fail by
        // themselves. `presents` counts only the calls that are forwarded.
        if (ctl().deviceLost) {
            ++ctl().presentsWhileLost;
            return kDeviceLost;
        }
        ++ctl().presents;
        return m_inner->present();
    }

    Result setViewport(const Viewport& viewport) override {
        ctl().viewports.push_back(viewport);
        return m_inner->setViewport(viewport);
    }
    Result getViewport(Viewport* viewport) override { return m_inner->getViewport(viewport); }
    Result setTransform(int kind, const float matrix[16]) override { return m_inner->setTransform(kind, matrix); }
    Result setRenderState(int state, uint32_t value) override { return m_inner->setRenderState(state, value); }
    Result setTextureStageState(int stage, int state, uint32_t value) override {
        return m_inner->setTextureStageState(stage, state, value);
    }
    Result setSamplerState(int stage, int state, uint32_t value) override {
        return m_inner->setSamplerState(stage, state, value);
    }
    Result setTexture(int stage, platform::d3d::Texture* texture) override {
        // The inner device has to receive its own texture, not the wrapper.
        return m_inner->setTexture(stage, unwrap(texture));
    }
    Result setLight(int index, const Light& light) override { return m_inner->setLight(index, light); }
    Result lightEnable(int index, bool enable) override { return m_inner->lightEnable(index, enable); }
    Result setMaterial(const Material& material) override { return m_inner->setMaterial(material); }

    Result createTexture(unsigned width, unsigned height, unsigned levels, uint32_t usage, int format, int pool,
                         platform::d3d::Texture** texture) override {
        auto& c = ctl();
        // Counts every call, including those the render-target filter exempts. With
        // textureFailFromCall = 3 and the filter on, a plain texture as call 3 succeeds, and a
        // render target as call 4 fails.
        ++c.textureCalls;
        if (texture) *texture = nullptr;
        const bool eligible = !c.textureFailRenderTargetsOnly || (usage & kUsageRenderTarget) != 0;
        bool fail = false;
        if (eligible) {
            // Spent only by eligible calls. The two knobs are checked independently, so a call
            // that the second one fails as well still uses up one of the "next N".
            if (takeFailure(c.textureFailNext)) fail = true;
            if (c.textureFailFromCall > 0 && c.textureCalls >= c.textureFailFromCall) fail = true;
        }
        Result r = fail ? c.textureFailCode : kOk;
        if (!fail) {
            platform::d3d::Texture* inner = nullptr;
            r = m_inner->createTexture(width, height, levels, usage, format, pool, &inner);
            // The wrapper takes over the inner reference. Without an out pointer nobody would own
            // the new texture, so it is released at once.
            if (succeeded(r) && inner && texture) *texture = new Texture(inner);
            else if (inner) inner->release();
        }
        c.textures.push_back({format, width, height, levels, usage, pool, r});
        return r;
    }
    Result createDepthStencilSurface(unsigned width, unsigned height, int format, bool discard,
                                     Surface** surface) override {
        if (takeFailure(ctl().depthStencilFailures)) {
            if (surface) *surface = nullptr;
            return ctl().surfaceFailCode;
        }
        return m_inner->createDepthStencilSurface(width, height, format, discard, surface);
    }
    Result createVertexBuffer(unsigned bytes, uint32_t usage, uint32_t fvf, int pool,
                              platform::d3d::VertexBuffer** buffer) override {
        auto& c = ctl();
        Result r;
        if (buffer) *buffer = nullptr;
        // Read before the record is added, so it equals the position that record will get.
        const int index = static_cast<int>(c.vertexBuffers.size());
        if (takeFailure(c.vertexBufferFailures)) {
            r = c.vertexBufferFailCode;
        } else {
            platform::d3d::VertexBuffer* inner = nullptr;
            r = m_inner->createVertexBuffer(bytes, usage, fvf, pool, &inner);
            if (succeeded(r) && inner && buffer) *buffer = new VertexBuffer(inner, index);
            else if (inner) inner->release();
        }
        // Failed creations get a record and an empty data entry too, which keeps vertexBuffers and
        // vertexData in step. If the second creation fails, the third buffer still has index 2 in
        // both.
        c.vertexBuffers.push_back({bytes, usage, fvf, pool, r});
        c.vertexData.emplace_back(succeeded(r) ? bytes : 0, uint8_t{0});
        return r;
    }
    Result getBackBuffer(unsigned index, Surface** surface) override { return m_inner->getBackBuffer(index, surface); }
    Result getDepthStencilSurface(Surface** surface) override { return m_inner->getDepthStencilSurface(surface); }
    Result setRenderTarget(unsigned index, Surface* surface) override {
        // Starts with size 0 and no back buffer, which is what a null surface, or one whose
        // description cannot be read, leaves in the record.
        FailingDirect3D::RenderTargetRecord record{index, surface, false, 0, 0};
        if (surface) {
            SurfaceDesc desc;
            if (succeeded(surface->getDesc(&desc))) {
                record.width = desc.width;
                record.height = desc.height;
            }
            Surface* back = nullptr;
            if (succeeded(m_inner->getBackBuffer(0, &back)) && back) {
                // Surfaces are not wrapped, so comparing pointers is enough to recognise the back
                // buffer. getBackBuffer adds a reference, which is released at once; holding it
                // could get in the way of a later reset.
                record.backBuffer = back == surface;
                back->release();
            }
        }
        // Recorded before forwarding, so a call the inner device refuses appears in the list as
        // well.
        ctl().renderTargets.push_back(record);
        return m_inner->setRenderTarget(index, surface);
    }
    Result setDepthStencilSurface(Surface* surface) override {
        ctl().depthSurfaces.push_back(surface);
        return m_inner->setDepthStencilSurface(surface);
    }
    Result getRenderTargetData(Surface* renderTarget, Surface* destination) override {
        return m_inner->getRenderTargetData(renderTarget, destination);
    }
    Result copyRects(Surface* source, Surface* destination) override {
        return m_inner->copyRects(source, destination);
    }

    // The format is kept because the draw calls do not carry it; each draw record copies the
    // latest value.
    Result setFVF(uint32_t fvf) override {
        m_fvf = fvf;
        return m_inner->setFVF(fvf);
    }
    Result setStreamSource(unsigned stream, platform::d3d::VertexBuffer* buffer, unsigned offset,
                           unsigned stride) override {
        // Keeps the stride of the latest call, whichever stream it was for.
        m_stride = stride;
        return m_inner->setStreamSource(stream, unwrap(buffer), offset, stride);
    }
    Result drawPrimitive(int type, unsigned startVertex, unsigned primitiveCount) override {
        // The vertex count is derived from the primitive count: in Direct3D two triangles take 6
        // vertices as a list but 4 as a strip.
        ctl().draws.push_back({type, primitiveCount, FailingDirect3D::vertexCount(type, primitiveCount), false,
                               startVertex, m_fvf, m_stride});
        return m_inner->drawPrimitive(type, startVertex, primitiveCount);
    }
    Result drawPrimitiveUP(int type, unsigned primitiveCount, const void* vertices, unsigned stride) override {
        // Vertices come straight from memory, so the record takes the stride from the argument
        // instead of m_stride, and the start vertex is 0.
        ctl().draws.push_back(
            {type, primitiveCount, FailingDirect3D::vertexCount(type, primitiveCount), true, 0, m_fvf, stride});
        return m_inner->drawPrimitiveUP(type, primitiveCount, vertices, stride);
    }

    // With fakePixelShaders on, the code is not looked at and creation succeeds for any non-null
    // out pointer, which lets shader paths run on a device that has no pixel shaders.
    Result createPixelShader(const uint32_t* code, platform::d3d::PixelShader** shader) override {
        if (!ctl().fakePixelShaders) return m_inner->createPixelShader(code, shader);
        if (!shader) return kInvalidCall;
        *shader = new PixelShader();
        ++ctl().pixelShadersCreated;
        return kOk;
    }
    Result setPixelShader(platform::d3d::PixelShader* shader) override {
        // Noted before the type check, so it holds the caller's pointer for fake, real and null
        // shaders alike. Null fails the cast and is forwarded.
        ctl().boundPixelShader = shader;
        if (dynamic_cast<PixelShader*>(shader)) return kOk; // ours: the device keeps its fixed pipeline
        return m_inner->setPixelShader(shader);
    }
    Result setPixelShaderConstant(unsigned reg, const float* values, unsigned count) override {
        if (values) {
            // A register holds four floats. For reg 2 and count 2, register 2 gets values[0] to
            // values[3] and register 3 gets values[4] to values[7]. Setting a register again
            // replaces its entry, so the map shows the latest values.
            for (unsigned i = 0; i < count; ++i)
                ctl().pixelShaderConstants[reg + i].assign(values + 4 * i, values + 4 * i + 4);
        }
        if (ctl().fakePixelShaders) return kOk;
        return m_inner->setPixelShaderConstant(reg, values, count);
    }
    Result createEventQuery(Query** query) override { return m_inner->createEventQuery(query); }

private:
    platform::d3d::Device* m_inner;
    uint32_t m_fvf = 0;
    unsigned m_stride = 0;
};

// The wrapper of the Direct3D object: it overrides what the adapter reports and wraps the devices
// it creates.
class Direct3D final : public platform::d3d::Direct3D {
public:
    explicit Direct3D(platform::d3d::Direct3D* inner) : m_inner(inner) {}
    ~Direct3D() override { m_inner->release(); }

    int version() const override { return m_inner->version(); }
    Result getAdapterDisplayMode(DisplayMode* mode) override {
        if (ctl().displayMode) {
            if (mode) *mode = *ctl().displayMode;
            return kOk;
        }
        return m_inner->getAdapterDisplayMode(mode);
    }
    Result getAdapterIdentifier(AdapterIdentifier* identifier) override {
        const Result r = m_inner->getAdapterIdentifier(identifier);
        if (succeeded(r) && identifier && ctl().adapterDescription) {
            // Written over the layer's text only after that call succeeded, leaving the other
            // fields alone. snprintf cuts a description that is too long to fit and still
            // terminates it.
            std::snprintf(identifier->description, sizeof identifier->description, "%s",
                          ctl().adapterDescription->c_str());
        }
        return r;
    }
    Result checkDeviceFormat(int adapterFormat, uint32_t usage, int resourceType, int format) override {
        const auto& c = ctl();
        const std::map<int, Result>* table = nullptr;
        // Usage decides before resource type: a render-target texture is looked up in
        // renderTargetFormats, not in textureFormats. A format missing from the chosen table gets
        // the layer's own answer.
        if (usage & kUsageDepthStencil) table = &c.depthFormats;
        else if (usage & kUsageRenderTarget) table = &c.renderTargetFormats;
        else if (resourceType == kResourceTexture) table = &c.textureFormats;
        else table = &c.displayFormats;
        const auto found = table->find(format);
        if (found != table->end()) return found->second;
        return m_inner->checkDeviceFormat(adapterFormat, usage, resourceType, format);
    }
    Result checkDepthStencilMatch(int adapterFormat, int renderTargetFormat, int depthFormat) override {
        // Looked up by depth format alone, so an entry applies to whatever adapter and
        // render-target formats it is paired with.
        const auto found = ctl().depthMatches.find(depthFormat);
        if (found != ctl().depthMatches.end()) return found->second;
        return m_inner->checkDepthStencilMatch(adapterFormat, renderTargetFormat, depthFormat);
    }
    Result getDeviceCaps(Caps* caps) override {
        if (failed(ctl().getCapsResult)) return ctl().getCapsResult;
        const Result r = m_inner->getDeviceCaps(caps);
        if (succeeded(r) && caps) applyCaps(caps);
        return r;
    }
    Result createDevice(platform::SdlWindow* window, uint32_t flags, PresentParameters* parameters,
                        platform::d3d::Device** device) override {
        auto& c = ctl();
        if (device) *device = nullptr;
        Result r = kOk;
        // The counted failure is tried first and applies to any flags. createDeviceFailsHardware
        // then rejects only calls with the hardware flag, so a fallback without that flag can
        // reach the layer.
        if (takeFailure(c.createDeviceFailures) ||
            (c.createDeviceFailsHardware && (flags & kCreateHardwareVertexProcessing) != 0)) {
            r = c.createDeviceCode;
        } else {
            platform::d3d::Device* inner = nullptr;
            r = m_inner->createDevice(window, flags, parameters, &inner);
            if (succeeded(r) && inner && device) *device = new Device(inner);
            else if (inner) inner->release();
        }
        // Every attempt is recorded with its flags, so a test can follow the caller's fallback
        // from one behaviour to the next.
        c.createDeviceCalls.push_back({flags, r});
        return r;
    }

private:
    platform::d3d::Direct3D* m_inner;
};

// The entry point of the chain: the Direct3D object it creates is wrapped, and that brings in all
// the wrappers below it.
class Library final : public platform::d3d::Library {
public:
    explicit Library(std::unique_ptr<platform::d3d::Library> inner) : m_inner(std::move(inner)) {}

    bool hasEntry(const char* name) override { return !ctl().noEntry && m_inner->hasEntry(name); }
    platform::d3d::Direct3D* create(unsigned sdkVersion) override {
        // Noted before createReturnsNull is checked, so refused versions are listed too.
        ctl().sdkVersions.push_back(sdkVersion);
        if (ctl().createReturnsNull) return nullptr;
        platform::d3d::Direct3D* inner = m_inner->create(sdkVersion);
        return inner ? new Direct3D(inner) : nullptr;
    }

private:
    std::unique_ptr<platform::d3d::Library> m_inner;
};

// The opener given to platform::d3d::Library. The name is recorded before any check, so refused
// names show in `opened` in the order they were tried. Any other name leads to the OpenGL library.
std::unique_ptr<platform::d3d::Library> open(const char* name) {
    auto& c = ctl();
    c.opened.emplace_back(name ? name : "");
    if (!name) return nullptr;
    if (std::find(c.unopenable.begin(), c.unopenable.end(), name) != c.unopenable.end()) return nullptr;
    auto inner = openGlLibrary(name);
    if (!inner) return nullptr;
    return std::make_unique<Library>(std::move(inner));
}

} // namespace failing_d3d

// The Control is assigned in place, so a reference from control() stays valid and sees the fresh
// values. Knobs set before this call are lost.
void FailingDirect3D::install() {
    failing_d3d::ctl() = Control{};
    platform::d3d::Library::setOpener(&failing_d3d::open);
}

// The opener goes first, so no new library is wrapped from here on. Wrappers should be released
// before this point: the alive counters restart at 0, and a device destroyed later would take
// devicesAlive to -1.
void FailingDirect3D::uninstall() {
    platform::d3d::Library::setOpener(nullptr);
    failing_d3d::ctl() = Control{};
}

FailingDirect3D::Control& FailingDirect3D::control() {
    return failing_d3d::ctl();
}

// Passes on to the platform's own count, so the draw records and the tests' expectations follow
// the same rule as the layer.
unsigned FailingDirect3D::vertexCount(int type, unsigned count) {
    return platform::d3d::vertexCount(type, count);
}

} // namespace testsupport
