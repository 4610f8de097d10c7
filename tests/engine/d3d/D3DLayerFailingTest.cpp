// The failing test layer: each knob does what it says, and the layer under it still draws.
#include "platform/SdlWindow.h"
#include "platform/d3d/D3DDevice.h"
#include "platform/d3d/D3DLibrary.h"
#include "platform/d3d/D3DPixelShader.h"
#include "platform/d3d/D3DSurface.h"
#include "platform/d3d/D3DTexture.h"
#include "platform/d3d/D3DVertexBuffer.h"
#include "platform/d3d/Direct3D.h"
#include "platform/d3d/GlDirect3D.h"
#include "tests/support/FailingDirect3D.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace d3d_layer_failing {

using namespace platform::d3d;
using testsupport::FailingDirect3D;
using Control = FailingDirect3D::Control;

// What a case works with: the failing library of Direct3D 9 opened through Library::open, its
// Direct3D object, and a device made on demand.
struct FailingEnv {
    // Borrowed from the test, which makes one window and shares it between the cases, so the
    // destructor leaves it alone.
    platform::SdlWindow* window = nullptr;
    std::unique_ptr<Library> library;
    // Stays null in the cases whose knobs take away the entry point or make it answer null. Their
    // checks must not touch it, nor call makeDevice() or dev(), which go through it.
    Direct3D* d3d = nullptr;
    Device* device = nullptr;
    // Kept after creation so that a case can copy them for a later reset of the same device. They
    // hold defaults until makeDevice() has run.
    PresentParameters parameters;

    // Replaces any earlier device with a windowed 16x16 one. The result is returned unchecked, so
    // a case that expects creation to fail calls this directly and compares the code itself.
    Result makeDevice(uint32_t flags = kCreateHardwareVertexProcessing) {
        parameters = PresentParameters{};
        parameters.backBufferWidth = 16;
        parameters.backBufferHeight = 16;
        parameters.backBufferFormat = kX8R8G8B8;
        parameters.windowed = true;
        parameters.swapEffect = kSwapDiscard;
        parameters.presentationInterval = kPresentIntervalImmediate;
        // The old device goes first, so after a failed creation the member is null instead of
        // pointing at the device before it.
        releaseAndClear(device);
        return d3d->createDevice(window, flags, &parameters, &device);
    }
    // Makes the device on first use, so a knob is already in force when creation happens. A failed
    // creation is reported with EXPECT, since ASSERT cannot be used in a function that returns a
    // value, and the caller then gets null.
    Device* dev() {
        if (!device) EXPECT_EQ(makeDevice(), kOk);
        return device;
    }
    // Creates an 8x8 one-level texture. Direct3D 9 allows render targets only in the default pool,
    // so the usage decides the pool. With an out pointer the caller owns the result and must
    // release it. Without one the texture is released at once, which suits cases that only look at
    // the result code or the records.
    Result texture(uint32_t usage, Texture** out = nullptr) {
        Texture* t = nullptr;
        const Result r = dev()->createTexture(8, 8, 1, usage, kA8R8G8B8,
                                              usage & kUsageRenderTarget ? kPoolDefault : kPoolManaged, &t);
        if (out) *out = t;
        else if (t) t->release();
        return r;
    }
    // The device is released before the Direct3D object that made it. The library is a member, so
    // it is destroyed only after this body has run and outlives both.
    ~FailingEnv() {
        releaseAndClear(device);
        releaseAndClear(d3d);
    }
};

struct KnobCase {
    const char* name;
    // Runs before the library is opened, so it can influence every later step, the opening
    // included.
    std::function<void(Control&)> knob;
    // Runs once the library is open. An ASSERT that fails in here leaves this function only, and
    // the loop in the test goes on with the next case.
    std::function<void(FailingEnv&, Control&)> check;
};

// Knobs that hold a number of failures count down: a value of 2 makes the next two calls fail and
// lets the third through. Most checks therefore call once more than the number set, to show that
// the layer underneath answers again.
const KnobCase kKnobCases[] = {
    {"a library that cannot be opened", [](Control& c) { c.unopenable = {"d3d8.dll"}; },
     [](FailingEnv&, Control& c) {
         EXPECT_EQ(Library::open("d3d8.dll"), nullptr);
         EXPECT_NE(Library::open("d3d9.dll"), nullptr); // the other one still opens
         // The test body has already opened d3d9.dll as entry 0, so the refused d3d8.dll is entry
         // 1 and the reopened d3d9.dll entry 2. A refused opening is recorded as well.
         ASSERT_EQ(c.opened.size(), 3u);
         EXPECT_EQ(c.opened[1], "d3d8.dll");
     }},
    {"a library without its entry point", [](Control& c) { c.noEntry = true; },
     [](FailingEnv& e, Control&) {
         EXPECT_FALSE(e.library->hasEntry("Direct3DCreate9"));
     }},
    {"an entry point that answers null", [](Control& c) { c.createReturnsNull = true; },
     [](FailingEnv& e, Control& c) {
         EXPECT_EQ(e.library->create(32), nullptr);
         // The version asked for is recorded even though the call answers null.
         EXPECT_EQ(c.sdkVersions.back(), 32u);
     }},
    {"format answers overridden per use",
     [](Control& c) {
         c.textureFormats[kR8G8B8] = kNotAvailable;
         c.renderTargetFormats[kA8R8G8B8] = kNotAvailable;
         c.depthFormats[kD16] = kNotAvailable;
         c.displayFormats[kX8R8G8B8] = kNotAvailable;
         c.depthMatches[kD24S8] = kNotAvailable;
     },
     [](FailingEnv& e, Control&) {
         // Usage and resource type together pick the table that is asked: a texture with no usage,
         // a render target, a depth stencil or a plain surface, the last standing for display
         // formats. A format with no entry in its table gets the answer of the layer underneath.
         EXPECT_EQ(e.d3d->checkDeviceFormat(kX8R8G8B8, 0, kResourceTexture, kR8G8B8), kNotAvailable);
         // A8R8G8B8 is refused as a render target only, so as a plain texture it must still be
         // accepted. This shows that the tables do not leak into each other.
         EXPECT_EQ(e.d3d->checkDeviceFormat(kX8R8G8B8, 0, kResourceTexture, kA8R8G8B8), kOk);
         EXPECT_EQ(e.d3d->checkDeviceFormat(kX8R8G8B8, kUsageRenderTarget, kResourceTexture, kA8R8G8B8),
                   kNotAvailable);
         EXPECT_EQ(e.d3d->checkDeviceFormat(kX8R8G8B8, kUsageRenderTarget, kResourceTexture, kR5G6B5), kOk);
         EXPECT_EQ(e.d3d->checkDeviceFormat(kX8R8G8B8, kUsageDepthStencil, kResourceSurface, kD16), kNotAvailable);
         EXPECT_EQ(e.d3d->checkDeviceFormat(kX8R8G8B8, kUsageDepthStencil, kResourceSurface, kD24X8), kOk);
         EXPECT_EQ(e.d3d->checkDeviceFormat(kX8R8G8B8, 0, kResourceSurface, kX8R8G8B8), kNotAvailable);
         EXPECT_EQ(e.d3d->checkDepthStencilMatch(kX8R8G8B8, kX8R8G8B8, kD24S8), kNotAvailable);
         EXPECT_EQ(e.d3d->checkDepthStencilMatch(kX8R8G8B8, kX8R8G8B8, kD24X8), kOk);
     }},
    {"a format our layer refuses reported supported", [](Control& c) { c.textureFormats[kD24S8] = kOk; },
     [](FailingEnv& e, Control&) {
         // An override works in this direction too: it can turn a format into a supported one, not
         // just take it away. Only the answer is checked here, no such texture is created.
         EXPECT_EQ(e.d3d->checkDeviceFormat(kX8R8G8B8, 0, kResourceTexture, kD24S8), kOk);
     }},
    {"caps overridden for the object and the device",
     [](Control& c) {
         c.squareTexturesOnly = true;
         c.maxTextureSize = 256u;
         c.alphaCompareCaps = 0u;
         c.vertexProcessingCaps = 0u;
     },
     [](FailingEnv& e, Control&) {
         // The first pass asks the Direct3D object and the second the device, which is made only
         // then. Both must tell the same story, and the single maxTextureSize must show up as
         // width and as height.
         for (int i = 0; i < 2; ++i) {
             Caps caps;
             ASSERT_EQ(i == 0 ? e.d3d->getDeviceCaps(&caps) : e.dev()->getDeviceCaps(&caps), kOk);
             EXPECT_TRUE(caps.squareTexturesOnly);
             EXPECT_EQ(caps.maxTextureWidth, 256u);
             EXPECT_EQ(caps.maxTextureHeight, 256u);
             EXPECT_EQ(caps.alphaCompareCaps, 0u);
             EXPECT_EQ(caps.vertexProcessingCaps, 0u);
         }
     }},
    {"caps left alone", [](Control&) {},
     [](FailingEnv& e, Control&) {
         Caps caps;
         ASSERT_EQ(e.d3d->getDeviceCaps(&caps), kOk);
         EXPECT_FALSE(caps.squareTexturesOnly);
         EXPECT_GE(caps.maxTextureWidth, 1024u);
         // Each comparison function has its own caps bit at its value minus one. Greater-or-equal
         // is 7 in Direct3D 9, so the bit tested is 1 << 6, or 0x40.
         EXPECT_NE(caps.alphaCompareCaps & (1u << (kCmpGreaterEqual - 1)), 0u);
         EXPECT_NE(caps.vertexProcessingCaps, 0u);
     }},
    {"the desktop mode and adapter name overridden",
     [](Control& c) {
         c.displayMode = DisplayMode{1920, 1080, 60, kX8R8G8B8};
         c.adapterDescription = "Mobile Intel(R) 965 Express";
     },
     [](FailingEnv& e, Control&) {
         DisplayMode mode;
         ASSERT_EQ(e.d3d->getAdapterDisplayMode(&mode), kOk);
         EXPECT_EQ(mode.width, 1920u);
         EXPECT_EQ(mode.height, 1080u);
         AdapterIdentifier id;
         ASSERT_EQ(e.d3d->getAdapterIdentifier(&id), kOk);
         EXPECT_STREQ(id.description, "Mobile Intel(R) 965 Express");
     }},
    {"device creation failing twice", [](Control& c) { c.createDeviceFailures = 2; },
     [](FailingEnv& e, Control& c) {
         // makeDevice() is called directly because dev() would report the expected failures as
         // test failures. With the count at 2, attempts one and two answer the default code
         // kNotAvailable and the third creates a device.
         EXPECT_EQ(e.makeDevice(), kNotAvailable);
         EXPECT_EQ(e.device, nullptr);
         EXPECT_EQ(e.makeDevice(), kNotAvailable);
         EXPECT_EQ(e.makeDevice(), kOk);
         EXPECT_NE(e.device, nullptr);
         // Failed attempts are recorded too, so the success is entry 2, while devicesAlive counts
         // just the one device that exists.
         ASSERT_EQ(c.createDeviceCalls.size(), 3u);
         EXPECT_EQ(c.createDeviceCalls[2].result, kOk);
         EXPECT_EQ(c.devicesAlive, 1);
     }},
    {"device creation failing with hardware vertex processing only",
     [](Control& c) {
         c.createDeviceFailsHardware = true;
         c.createDeviceCode = kInvalidCall;
     },
     [](FailingEnv& e, Control& c) {
         EXPECT_EQ(e.makeDevice(kCreateHardwareVertexProcessing), kInvalidCall);
         EXPECT_EQ(e.makeDevice(kCreateSoftwareVertexProcessing), kOk);
         uint32_t flags = 0;
         // Asking the device itself shows that the software flag reached the layer underneath
         // unchanged.
         ASSERT_EQ(e.device->getCreationBehaviour(&flags), kOk);
         EXPECT_EQ(flags, kCreateSoftwareVertexProcessing);
         ASSERT_EQ(c.createDeviceCalls.size(), 2u);
         EXPECT_EQ(c.createDeviceCalls[0].behaviourFlags, kCreateHardwareVertexProcessing);
     }},
    {"the cooperative level scripted", [](Control& c) { c.cooperativeLevels = {kDeviceLost, kDeviceLost, kDeviceNotReset}; },
     [](FailingEnv& e, Control& c) {
         // Each test takes the next scripted answer. The three entries are used up by the first
         // three calls, and the counter still includes the fourth, which the device answers.
         EXPECT_EQ(e.dev()->testCooperativeLevel(), kDeviceLost);
         EXPECT_EQ(e.dev()->testCooperativeLevel(), kDeviceLost);
         EXPECT_EQ(e.dev()->testCooperativeLevel(), kDeviceNotReset);
         EXPECT_EQ(e.dev()->testCooperativeLevel(), kOk); // then the device answers itself
         EXPECT_EQ(c.cooperativeLevelTests, 4);
     }},
    {"a device lost the way Direct3D loses it", [](Control& c) { c.loseDevice(2); },
     [](FailingEnv& e, Control& c) {
         // The comma makes dev() run first, so that the parameters are filled in before they are
         // copied. The copy is needed because reset() takes a pointer through which it may write.
         PresentParameters p = (e.dev(), e.parameters);
         EXPECT_EQ(e.device->testCooperativeLevel(), kDeviceLost);
         // Neither a present nor a reset uses up one of the two lost answers. Only
         // testCooperativeLevel() does, so the second one is still there two lines below.
         EXPECT_EQ(e.device->present(), kDeviceLost);
         EXPECT_EQ(e.device->reset(&p), kDeviceLost); // cannot be reset while it answers lost
         EXPECT_EQ(e.device->testCooperativeLevel(), kDeviceLost);
         EXPECT_EQ(e.device->testCooperativeLevel(), kDeviceNotReset);
         EXPECT_EQ(e.device->testCooperativeLevel(), kDeviceNotReset);
         // Presenting fails in the not-reset state as well. Only a successful reset ends the loss,
         // however often the level has been tested.
         EXPECT_EQ(e.device->present(), kDeviceLost);
         EXPECT_EQ(e.device->reset(&p), kOk);
         EXPECT_EQ(e.device->testCooperativeLevel(), kOk);
         EXPECT_EQ(e.device->present(), kOk);
         // The two refused presents, one while lost and one while not reset, are counted apart
         // from the single one that went through after the reset.
         EXPECT_EQ(c.presentsWhileLost, 2);
         EXPECT_EQ(c.presents, 1);
         EXPECT_EQ(c.resetsAttempted, 2);
         EXPECT_EQ(c.resetsSucceeded, 1);
     }},
    {"a lost device whose first reset fails stays not reset", [](Control& c) {
         c.loseDevice(0);
         c.resetFailures = 1;
     },
     [](FailingEnv& e, Control&) {
         PresentParameters p = (e.dev(), e.parameters);
         // With a count of 0 the lost phase is skipped, and the first test already answers that
         // the device can be reset.
         EXPECT_EQ(e.device->testCooperativeLevel(), kDeviceNotReset);
         EXPECT_EQ(e.device->reset(&p), kDeviceLost);
         // The failed reset answered kDeviceLost, but that is only its result code. The state does
         // not fall back to lost, so the caller may try again straight away.
         EXPECT_EQ(e.device->testCooperativeLevel(), kDeviceNotReset);
         EXPECT_EQ(e.device->reset(&p), kOk);
         EXPECT_EQ(e.device->testCooperativeLevel(), kOk);
     }},
    {"resets failing twice, then succeeding", [](Control& c) { c.resetFailures = 2; },
     [](FailingEnv& e, Control& c) {
         PresentParameters p = e.parameters;
         e.dev();
         // The copy has to be taken after dev(), because makeDevice() fills the parameters in. The
         // width is then changed from 16 to 24 so that the back buffer shows whether a reset took
         // effect.
         p = e.parameters;
         p.backBufferWidth = 24;
         EXPECT_EQ(e.device->reset(&p), kDeviceLost);
         EXPECT_EQ(e.device->reset(&p), kDeviceLost);
         EXPECT_EQ(e.device->reset(&p), kOk);
         EXPECT_EQ(c.resetsAttempted, 3);
         EXPECT_EQ(c.resetsSucceeded, 1);
         // All three attempts leave their parameters in the record, the two failed ones included.
         ASSERT_EQ(c.resetParameters.size(), 3u);
         EXPECT_EQ(c.resetParameters[0].backBufferWidth, 24u);
         Surface* back = nullptr;
         ASSERT_EQ(e.device->getBackBuffer(0, &back), kOk);
         SurfaceDesc desc;
         back->getDesc(&desc);
         EXPECT_EQ(desc.width, 24u); // only the successful reset reached the device
         back->release();
     }},
    {"a reset failing with a chosen code", [](Control& c) {
         c.resetFailures = 1;
         c.resetCode = kDeviceNotReset;
     },
     [](FailingEnv& e, Control&) {
         PresentParameters p = (e.dev(), e.parameters);
         // resetCode replaces the kDeviceLost that a failing reset answers by default.
         EXPECT_EQ(e.device->reset(&p), kDeviceNotReset);
     }},
    {"the next texture failing", [](Control& c) { c.textureFailNext = 1; },
     [](FailingEnv& e, Control& c) {
         Texture* t = reinterpret_cast<Texture*>(1);
         EXPECT_EQ(e.texture(0, &t), kOutOfVideoMemory);
         EXPECT_EQ(t, nullptr);
         EXPECT_EQ(e.texture(0), kOk);
         // The failed call is entry 0 and the successful one entry 1. The entries hold what was
         // asked for, so the size, format and pool can be checked although the texture is already
         // released.
         ASSERT_EQ(c.textures.size(), 2u);
         EXPECT_EQ(c.textures[0].result, kOutOfVideoMemory);
         EXPECT_EQ(c.textures[1].format, kA8R8G8B8);
         EXPECT_EQ(c.textures[1].width, 8u);
         EXPECT_EQ(c.textures[1].pool, kPoolManaged);
     }},
    {"textures failing from the third call on", [](Control& c) {
         c.textureFailFromCall = 3;
         c.textureFailCode = kFail;
     },
     [](FailingEnv& e, Control& c) {
         // The call number counts from 1 and the limit is included: calls 1 and 2 succeed, 3 and 4
         // fail. A render target is counted in the same sequence as a plain texture.
         EXPECT_EQ(e.texture(0), kOk);
         EXPECT_EQ(e.texture(0), kOk);
         EXPECT_EQ(e.texture(0), kFail);
         EXPECT_EQ(e.texture(kUsageRenderTarget), kFail);
         EXPECT_EQ(c.textureCalls, 4);
     }},
    {"only render targets failing", [](Control& c) {
         c.textureFailNext = 1;
         c.textureFailRenderTargetsOnly = true;
     },
     [](FailingEnv& e, Control& c) {
         // The plain texture neither fails nor uses up the one failure, which waits for the first
         // render target. The next render target succeeds again.
         EXPECT_EQ(e.texture(0), kOk);
         EXPECT_EQ(e.texture(kUsageRenderTarget), kOutOfVideoMemory);
         EXPECT_EQ(e.texture(kUsageRenderTarget), kOk);
         // All three calls are recorded, so entry 1 is the render target that failed.
         ASSERT_EQ(c.textures.size(), 3u);
         EXPECT_EQ(c.textures[1].usage, kUsageRenderTarget);
         EXPECT_EQ(c.textures[1].pool, kPoolDefault);
     }},
    {"surfaces of a level failing", [](Control& c) { c.surfaceLevelFailures = 1; },
     [](FailingEnv& e, Control&) {
         Texture* t = nullptr;
         ASSERT_EQ(e.texture(kUsageRenderTarget, &t), kOk);
         Surface* s = nullptr;
         // Creating the texture is not affected by this knob. Only the first request for a level
         // fails, and it leaves the surface pointer null.
         EXPECT_EQ(t->getSurfaceLevel(0, &s), kFail);
         EXPECT_EQ(s, nullptr);
         ASSERT_EQ(t->getSurfaceLevel(0, &s), kOk);
         s->release();
         t->release();
     }},
    {"texture locks failing", [](Control& c) { c.textureLockFailures = 1; },
     [](FailingEnv& e, Control&) {
         Texture* t = nullptr;
         ASSERT_EQ(e.texture(0, &t), kOk);
         LockedRect locked;
         // The failed lock needs no unlock. Only the second one, which succeeds, is paired with
         // unlockRect().
         EXPECT_EQ(t->lockRect(0, &locked, nullptr, 0), kFail);
         EXPECT_EQ(t->lockRect(0, &locked, nullptr, 0), kOk);
         EXPECT_EQ(t->unlockRect(0), kOk);
         t->release();
     }},
    {"depth surfaces failing", [](Control& c) { c.depthStencilFailures = 1; },
     [](FailingEnv& e, Control&) {
         Surface* s = nullptr;
         EXPECT_EQ(e.dev()->createDepthStencilSurface(8, 8, kD16, true, &s), kFail);
         EXPECT_EQ(s, nullptr);
         ASSERT_EQ(e.dev()->createDepthStencilSurface(8, 8, kD16, true, &s), kOk);
         s->release();
     }},
    {"vertex buffers failing", [](Control& c) { c.vertexBufferFailures = 1; },
     [](FailingEnv& e, Control& c) {
         VertexBuffer* b = nullptr;
         EXPECT_EQ(e.dev()->createVertexBuffer(96, kUsageDynamic, 0x142, kPoolDefault, &b), kOutOfVideoMemory);
         EXPECT_EQ(b, nullptr);
         ASSERT_EQ(e.dev()->createVertexBuffer(96, kUsageDynamic, 0x142, kPoolDefault, &b), kOk);
         // The failed creation does not count as alive, so one buffer exists here and none after
         // the release.
         EXPECT_EQ(c.vertexBuffersAlive, 1);
         b->release();
         EXPECT_EQ(c.vertexBuffersAlive, 0);
         // Both attempts are recorded, so the buffer that was really made is entry 1.
         ASSERT_EQ(c.vertexBuffers.size(), 2u);
         EXPECT_EQ(c.vertexBuffers[1].bytes, 96u);
         EXPECT_EQ(c.vertexBuffers[1].fvf, 0x142u);
     }},
    {"vertex locks failing, and the bytes written kept", [](Control& c) { c.vertexLockFailures = 1; },
     [](FailingEnv& e, Control& c) {
         VertexBuffer* b = nullptr;
         ASSERT_EQ(e.dev()->createVertexBuffer(16, 0, 0, kPoolManaged, &b), kOk);
         void* data = nullptr;
         EXPECT_EQ(b->lock(4, 8, &data, kLockDiscard), kFail);
         // The lock covers 8 bytes from offset 4, which is bytes 4 to 11 of the 16-byte buffer.
         // The pointer handed back already stands at offset 4, so the memset starts at data
         // itself.
         ASSERT_EQ(b->lock(4, 8, &data, kLockNoOverwrite), kOk);
         std::memset(data, 0xAB, 8);
         ASSERT_EQ(b->unlock(), kOk);
         // The refused lock is recorded as entry 0, which makes the successful one entry 1.
         ASSERT_EQ(c.vertexLocks.size(), 2u);
         EXPECT_EQ(c.vertexLocks[1].offset, 4u);
         EXPECT_EQ(c.vertexLocks[1].flags, kLockNoOverwrite);
         // Only the lock that succeeded and was unlocked left data behind. The bytes are indexed
         // from the start of the buffer, not of the lock: 4 and 11 are the first and last written,
         // while 3 and 12 lie just outside and must still be 0.
         ASSERT_EQ(c.vertexData.size(), 1u);
         EXPECT_EQ(c.vertexData[0][3], 0);
         EXPECT_EQ(c.vertexData[0][4], 0xAB);
         EXPECT_EQ(c.vertexData[0][11], 0xAB);
         EXPECT_EQ(c.vertexData[0][12], 0);
         b->release();
     }},
    {"pixel shaders made by the wrapper", [](Control&) {},
     [](FailingEnv& e, Control& c) {
         const uint32_t code[] = {0xFFFF0101u, 0x0000FFFFu};
         PixelShader* shader = nullptr;
         ASSERT_EQ(e.dev()->createPixelShader(code, &shader), kOk);
         ASSERT_NE(shader, nullptr);
         EXPECT_EQ(e.device->setPixelShader(shader), kOk);
         EXPECT_EQ(c.boundPixelShader, shader);
         const float values[4] = {1, 2, 3, 4};
         EXPECT_EQ(e.device->setPixelShaderConstant(2, values, 1), kOk);
         // One constant is one register of four floats, so index 3 of register 2 is the last of
         // the values passed, 4.
         EXPECT_EQ(c.pixelShaderConstants[2][3], 4.0f);
         // Unbinding does not destroy the shader. It stays alive until the reference from
         // createPixelShader() is released below.
         EXPECT_EQ(e.device->setPixelShader(nullptr), kOk);
         EXPECT_EQ(c.boundPixelShader, nullptr);
         EXPECT_EQ(c.pixelShadersAlive, 1);
         shader->release();
         EXPECT_EQ(c.pixelShadersAlive, 0);
     }},
    {"pixel shaders left to our layer", [](Control& c) { c.fakePixelShaders = false; },
     [](FailingEnv& e, Control& c) {
         PixelShader* shader = nullptr;
         const uint32_t code[] = {0xFFFF0101u, 0x0000FFFFu};
         // With the wrapper's own shaders switched off the call reaches the layer underneath,
         // which answers kNotAvailable. The counter covers shaders the wrapper makes, so it stays
         // at 0.
         EXPECT_EQ(e.dev()->createPixelShader(code, &shader), kNotAvailable);
         EXPECT_EQ(c.pixelShadersCreated, 0);
     }},
    {"presents, targets, depth surfaces and draws recorded", [](Control&) {},
     [](FailingEnv& e, Control& c) {
         Device* d = e.dev();
         Texture* t = nullptr;
         ASSERT_EQ(e.texture(kUsageRenderTarget, &t), kOk);
         Surface* level = nullptr;
         ASSERT_EQ(t->getSurfaceLevel(0, &level), kOk);
         Surface* back = nullptr;
         ASSERT_EQ(d->getBackBuffer(0, &back), kOk);
         // The results of these calls are not checked, because the case is about what gets
         // recorded. The target goes to the 8x8 texture and back to the back buffer, so the two
         // entries can be told apart by the backBuffer flag and the width.
         d->setRenderTarget(0, level);
         d->setDepthStencilSurface(nullptr);
         d->setRenderTarget(0, back);
         const float quad[4][4] = {{0, 0, 0, 1}, {4, 0, 0, 1}, {0, 4, 0, 1}, {4, 4, 0, 1}};
         d->setFVF(kFvfXyzRhw);
         d->beginScene();
         // A strip of two triangles uses 4 vertices, and each vertex is four floats, hence the
         // stride of 16. Since the vertices come from a pointer and not from a vertex buffer, the
         // record must say fromMemory.
         d->drawPrimitiveUP(kTriangleStrip, 2, quad, 16);
         d->endScene();
         d->present();
         d->present();
         EXPECT_EQ(c.presents, 2);
         EXPECT_EQ(c.beginScenes, 1);
         ASSERT_EQ(c.renderTargets.size(), 2u);
         EXPECT_FALSE(c.renderTargets[0].backBuffer);
         EXPECT_EQ(c.renderTargets[0].width, 8u);
         EXPECT_TRUE(c.renderTargets[1].backBuffer);
         ASSERT_EQ(c.depthSurfaces.size(), 1u);
         // Taking the depth surface away is recorded as a null entry, not left out.
         EXPECT_EQ(c.depthSurfaces[0], nullptr);
         ASSERT_EQ(c.draws.size(), 1u);
         EXPECT_EQ(c.draws[0].vertexCount, 4u);
         EXPECT_EQ(c.draws[0].stride, 16u);
         EXPECT_EQ(c.draws[0].fvf, kFvfXyzRhw);
         EXPECT_TRUE(c.draws[0].fromMemory);
         // getBackBuffer() and getSurfaceLevel() each hand out a reference of their own, which has
         // to be given back along with the texture.
         back->release();
         level->release();
         t->release();
     }},
};

// Runs each table entry against its own failing library, but on one shared window. Without an
// OpenGL window the layer underneath cannot draw, so the whole test is skipped instead of failing.
TEST(D3DLayerFailing, EachKnobDoesWhatItSays) {
    platform::SdlWindow::Failure failure;
    auto window = platform::SdlWindow::create("failing layer", 16, 16, false, false, true, &failure);
    if (!window) GTEST_SKIP() << "no OpenGL window: " << platform::SdlWindow::lastError();
    for (const auto& c : kKnobCases) {
        SCOPED_TRACE(c.name);
        // Declared before env, so it is destroyed after it: the device and the Direct3D object are
        // released while the failing library is still installed.
        testsupport::ScopedFailingDirect3D failing;
        // The knob must be set before Library::open() below, or the cases about opening and the
        // entry point would come too late.
        c.knob(failing.control());
        FailingEnv env;
        env.window = window.get();
        env.library = Library::open("d3d9.dll");
        ASSERT_NE(env.library, nullptr);
        // These two knobs make creation impossible on purpose, so e.d3d is left null and the check
        // looks at the library itself.
        if (!failing.control().createReturnsNull && !failing.control().noEntry) {
            env.d3d = env.library->create(32);
            ASSERT_NE(env.d3d, nullptr);
        }
        c.check(env, failing.control());
    }
}

TEST(D3DLayerFailing, UninstallGivesOpenBackToTheSetting) {
    testsupport::FailingDirect3D::install();
    EXPECT_NE(Library::open("d3d8.dll"), nullptr); // whatever the setting says
    testsupport::FailingDirect3D::uninstall();
    // Uninstalling also clears the record, so the opening two lines above does not show up in a
    // later test.
    EXPECT_TRUE(FailingDirect3D::control().opened.empty());
    // If the setting names a library, opening may rightly succeed, so null is expected only when
    // it names none.
    if (!platform::d3d::libraryNameForSetting()) EXPECT_EQ(Library::open("d3d8.dll"), nullptr);
}

// For n primitives a point list needs n vertices, a line list 2n, a line strip n + 1, a triangle
// list 3n, and a triangle strip or fan n + 2.
TEST(D3DLayerFailing, VertexCountsOfEachPrimitiveKind) {
    struct CountCase {
        int type;
        unsigned primitives;
        unsigned vertices;
    };
    // The fan of 4 gives 4 + 2 = 6 vertices. Type 99 matches no primitive kind and must give 0,
    // not a guess.
    for (const CountCase c : {CountCase{kPointList, 5, 5}, CountCase{kLineList, 3, 6}, CountCase{kLineStrip, 3, 4},
                              CountCase{kTriangleList, 2, 6}, CountCase{kTriangleStrip, 2, 4},
                              CountCase{kTriangleFan, 4, 6}, CountCase{99, 2, 0}}) {
        EXPECT_EQ(FailingDirect3D::vertexCount(c.type, c.primitives), c.vertices) << c.type;
    }
}

} // namespace d3d_layer_failing
