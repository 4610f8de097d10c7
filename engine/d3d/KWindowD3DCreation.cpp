/*
 * Opens the game window in a fixed order in which each step feeds the next: library and Direct3D
 * object, sizes, platform window, present parameters, device, capabilities, then render states,
 * pointer and input. Once the library is open, every failure leaves through failCreation. The
 * format choosers and applyPresentMode work on m_present, which createDevice then receives.
 * computeAspectCorrection fills in the actual size, offsets and scale that the window and the
 * mouse mapping use, and it enlarges the back buffer when it corrects. The game's own requirements
 * are checked last, against figures gathered from the finished device.
 */
#include "engine/d3d/KWindowD3DBase.h"

#include "engine/KFactories.h"
#include "engine/KGraphic.h"
#include "engine/KInput.h"
#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "engine/VideoMemory.h"
#include "engine/d3d/D3DRenderCache.h"
#include "platform/SdlCursor.h"
#include "platform/SdlEvents.h"
#include "platform/SdlWindow.h"
#include "platform/d3d/D3DDevice.h"
#include "platform/d3d/D3DLibrary.h"
#include "platform/d3d/Direct3D.h"

#include <cmath>
#include <cstring>
#include <string>

// The Direct3D game window: opening it (library, window, device, formats, capabilities and the
// game's requirements), the render states every reset restores, and the aspect correction.

namespace d3d = platform::d3d;

namespace {

constexpr int kRequireRenderTargets = 1;
constexpr int kRenderTargetTestSize = 256;
constexpr size_t kMaxName = 255;

const char* supportedText(bool yes) {
    return yes ? "supported" : "NOT supported";
}

// Keeps the low eight bits of each character and encodes them as one or two UTF-8 bytes. For
// example 0xE9 becomes 0xC0 | 3 = 0xC3 followed by 0x80 | 0x29 = 0xA9. createGameWindow builds
// m_title from single bytes, so the mask loses nothing there; wider characters would be cut.
std::string titleUtf8(const std::wstring& wide) {
    std::string out;
    for (wchar_t c : wide) {
        const unsigned u = unsigned(c) & 0xFF;
        if (u < 0x80) {
            out.push_back(char(u));
        } else {
            out.push_back(char(0xC0 | (u >> 6)));
            out.push_back(char(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

// Message boxes take the game out of full screen while they show.
void d3dBeforeMessageBox() {
    if (KWindow* window = KWindow::getCurrentGameWindow()) window->leaveFullScreenForDialog();
    if (KInput::isPointerHidden()) platform::SdlCursor::setVisible(true);
}

// Undoes the pointer change alone; returning to full screen is not done here.
void d3dAfterMessageBox() {
    if (KInput::isPointerHidden()) platform::SdlCursor::setVisible(false);
}

struct DepthChoice {
    int format;
    int bits;
};
// The order is the preference: chooseDepthFormat takes the first entry that passes its tests, so a
// 16-bit buffer wins over the deeper ones. The bit counts are also what the log and the return
// value report.
constexpr DepthChoice kDepthChoices[] = {
    {d3d::kD16, 16}, {d3d::kD15S1, 15}, {d3d::kD24X8, 24}, {d3d::kD32, 32}, {d3d::kD24S8, 24}, {d3d::kD24X4S4, 24},
};

} // namespace

// ---- Opening the window ----

bool KWindowD3DBase::createGameWindow(int width, int height, int depth, bool windowed, const char* title, int) {
    // 1. The class name is the instance's (the SDL window needs none); the video memory figure.
    const unsigned measuredVideoMemory = unsigned(getAvailableVideoMemory());
    cleanup();
    logLine("creating %dx%d game window (%s mode)", width, height, windowed ? "windowed" : "fullscreen");

    // 2. The library and its Direct3D object.
    m_library = d3d::Library::open(libraryName());
    // Nothing is open yet at this point, so this exit returns directly instead of going through
    // failCreation.
    if (!m_library) {
        logLine("couldn't open %s, ERROR", libraryName());
        return false;
    }
    // Testing the entry point apart from create lets the log tell a missing export from an
    // interface that could not be made.
    if (!m_library->hasEntry(entryName())) {
        logLine("couldn't map %s, ERROR", entryName());
        return failCreation();
    }
    m_d3d = m_library->create(sdkVersion());
    if (!m_d3d) {
        logLine("failed to initialize Direct3D%d interface, ERROR", m_version);
        return failCreation();
    }

    // 3. Registering the window class becomes starting the video subsystem the window lives in.
    if (!ensureVideo()) {
        logLine("RegisterClassEx ERROR");
        return failCreation();
    }

    // 4. Sizes, mode, depth, refresh rate.
    m_gameWidth = width;
    // The game size and m_fullScreen must be set before computeAspectCorrection runs below,
    // because it reads them.
    m_gameHeight = height;
    m_actualWidth = width;
    m_actualHeight = height;
    m_offsetX = 0;
    m_offsetY = 0;
    m_gameScale = 1.0f;
    m_aspectCorrected = false;
    m_widescreen = false;
    m_fullScreen = !windowed;
    m_returnToFullScreen = false;
    m_skipOneWait = false;
    m_quitRequested = false;
    m_pointerOutside = false;
    // chooseFullScreenFormat reads the requested depth later. m_colorDepth is provisional and is
    // replaced, once the device exists, by the depth of the format in use.
    m_requestedDepth = depth;
    m_colorDepth = depth;
    const platform::DisplayMode desktop = platform::SdlWindow::desktopMode();
    // The back buffer starts at the game's size; the correction replaces it with the desktop's
    // size when it scales the picture, and otherwise leaves it alone.
    m_backBufferWidth = width;
    m_backBufferHeight = height;
    computeAspectCorrection(desktop.width, desktop.height, &m_backBufferWidth, &m_backBufferHeight);
    m_refreshRate = desktop.refreshRate;

    // 5. The window, centred on the screen in windowed mode, covering the desktop in full screen.
    m_title.clear();
    // A null title counts as empty and a long one is cut at kMaxName characters. The cast to
    // unsigned char matters: where char is signed, byte 0xE9 would otherwise widen to a negative
    // value instead of 0x00E9.
    for (const char* p = title ? title : ""; *p && m_title.size() < kMaxName; ++p)
        m_title.push_back(wchar_t(static_cast<unsigned char>(*p)));
    platform::SdlWindow::Failure failure = platform::SdlWindow::Failure::None;
    m_window = platform::SdlWindow::create(titleUtf8(m_title), m_actualWidth, m_actualHeight, m_fullScreen, false,
                                           false, &failure);
    if (!m_window) {
        logLine("CreateWindowEx ERROR");
        return failCreation();
    }
    m_ownCursor = platform::SdlCursor::system(platform::SdlCursor::System::Arrow);
    m_windowCursor = m_ownCursor;

    // 6. Desktop format and present parameters.
    d3d::DisplayMode mode;
    m_d3d->getAdapterDisplayMode(&mode);
    m_desktopFormat = mode.format;
    m_present = d3d::PresentParameters();
    m_present.backBufferWidth = unsigned(m_backBufferWidth);
    m_present.backBufferHeight = unsigned(m_backBufferHeight);
    // Windowed mode keeps the desktop's format; full screen replaces it in step 8.
    m_present.backBufferFormat = m_desktopFormat;
    m_present.backBufferCount = 1;
    m_present.windowed = !m_fullScreen;
    // Must be off before step 8. Outside version 8, chooseDepthFormat returns 0 at once when it
    // finds this already on, and step 8 takes 0 as a failure.
    m_present.enableAutoDepthStencil = false;
    m_present.fullScreenRefreshRate = 0;
    applyPresentMode(m_fullScreen);

    // 7. The adapter.
    d3d::AdapterIdentifier identifier;
    if (d3d::succeeded(m_d3d->getAdapterIdentifier(&identifier))) {
        logLine("display adapter is '%s': vendor 0x%04X, device 0x%04X, subsystem 0x%08X", identifier.description,
                identifier.vendorId, identifier.deviceId, identifier.subSysId);
        // Step 9 searches this name when it picks the vertex processing, so the adapter has to be
        // identified before the device is created.
        m_adapterName.assign(identifier.description, strnlen(identifier.description, kMaxName));
        logLine("display driver is '%s'", identifier.driver);
    }

    // 8. Formats.
    if (m_fullScreen) m_present.backBufferFormat = chooseFullScreenFormat();
    if (m_depthBufferWanted && chooseDepthFormat() == 0) {
        logLine("couldn't find suitable depth buffer format for backbuffer format 0x%X, ERROR",
                unsigned(m_present.backBufferFormat));
        return failCreation();
    }

    // 9. The device, with hardware vertex processing where the adapter offers it.
    d3d::Caps caps;
    d3d::Result result = m_d3d->getDeviceCaps(&caps);
    if (d3d::failed(result)) {
        logLine("GetDeviceCaps returned 0x%X, ERROR", unsigned(result));
        return failCreation();
    }
    // An adapter whose name contains this text gets software vertex processing even when it
    // reports hardware capabilities.
    const bool hardware =
        caps.vertexProcessingCaps != 0 && m_adapterName.find("Mobile Intel(R) 965") == std::string::npos;
    uint32_t behaviour = hardware ? d3d::kCreateHardwareVertexProcessing : d3d::kCreateSoftwareVertexProcessing;
    result = m_d3d->createDevice(m_window.get(), behaviour, &m_present, &m_device);
    // A second attempt is made only after a hardware one failed; repeating a failed software
    // attempt would ask for the same thing again.
    if (d3d::failed(result) && hardware) {
        behaviour = d3d::kCreateSoftwareVertexProcessing;
        result = m_d3d->createDevice(m_window.get(), behaviour, &m_present, &m_device);
    }
    // A success code without a device counts as a failure too, and a device handed back along with
    // an error is released before leaving.
    if (d3d::failed(result) || !m_device) {
        if (m_device) platform::d3d::releaseAndClear(m_device);
        if (m_version == 8)
            logLine("CreateDevice returned 0x%08X for pixel format %d, ERROR", unsigned(result),
                    m_present.backBufferFormat);
        else
            logLine("CreateDevice returned 0x%08X, ERROR", unsigned(result));
        return failCreation();
    }
    logLine("device created successfully");

    // 10.
    m_colorDepth = colorDepthOf(m_present.backBufferFormat);
    if (m_fullScreen)
        logLine("switched to fullscreen mode, %dx%dx%d", m_backBufferWidth, m_backBufferHeight, m_colorDepth);
    if (m_present.enableAutoDepthStencil) {
        for (const DepthChoice& c : kDepthChoices)
            if (c.format == m_present.autoDepthStencilFormat) logLine("created %d bits depth buffer", c.bits);
    }
    // The log reports the flags the device itself gives, not the ones that were requested.
    uint32_t created = 0;
    m_device->getCreationBehaviour(&created);
    if (created & d3d::kCreateHardwareVertexProcessing) logLine("display adapter uses hardware vertex processing");
    if (created & d3d::kCreateSoftwareVertexProcessing) logLine("display adapter uses software vertex processing");

    // 11. What the device can do.
    result = m_device->getDeviceCaps(&caps);
    if (d3d::failed(result)) {
        logLine("GetDeviceCaps returned 0x%X, ERROR", unsigned(result));
        return failCreation();
    }
    // Comparison functions are numbered from 1 while the capability bits start at bit 0, hence the
    // minus one. Greater-or-equal is 7 in Direct3D, so the bit tested is 1 << 6 = 0x40.
    m_alphaTestSupported = (caps.alphaCompareCaps & (1u << (d3d::kCmpGreaterEqual - 1))) != 0;
    m_nonSquareTextures = !caps.squareTexturesOnly;
    logLine("non-square textures are %s", supportedText(m_nonSquareTextures));
    m_maxTextureWidth = int(caps.maxTextureWidth);
    m_maxTextureHeight = int(caps.maxTextureHeight);
    logLine("display adapter supports %dx%d textures", m_maxTextureWidth, m_maxTextureHeight);
    m_textureMemory = m_device->getAvailableTextureMem();
    // A measured figure of 0 means there is none, and the device's texture memory stands in for
    // it.
    const unsigned videoMemory = measuredVideoMemory != 0 ? measuredVideoMemory : m_textureMemory;
    // Megabytes are rounded up: 1048577 bytes give 2 MB. The sum is done in 64 bits because a
    // figure close to 4 GB would wrap in 32.
    logLine("%u bytes (%u MB) of VRAM available", videoMemory, unsigned((uint64_t(videoMemory) + 1048575) >> 20));

    // 12. Texture and render-target formats.
    for (int i = 0; i < kFormatCount; ++i) {
        // The comparison is with kOk itself, so any other success code counts as not supported.
        m_textureFormats[i] =
            m_d3d->checkDeviceFormat(m_present.backBufferFormat, 0, d3d::kResourceTexture, kFormats[i]) == d3d::kOk;
        logLine("%s textures are %s", kFormatNames[i], supportedText(m_textureFormats[i]));
    }
    // Asked separately with the render-target usage, since a format that can be sampled as a
    // texture need not be one that can be drawn to.
    for (int i = 0; i < kFormatCount; ++i) {
        m_renderTargetFormats[i] = m_d3d->checkDeviceFormat(m_present.backBufferFormat, d3d::kUsageRenderTarget,
                                                            d3d::kResourceTexture, kFormats[i]) == d3d::kOk;
        logLine("%s render targets are %s", kFormatNames[i], supportedText(m_renderTargetFormats[i]));
    }

    // 13. Showing the window.
    m_window->show();
    m_window->raise();
    updatePointerScale();

    // 14. Render states; both buffers start black.
    restoreRenderStates();
    m_viewWidth = m_gameWidth;
    m_viewHeight = m_gameHeight;
    m_renderTargetMode = false;
    // Direct3D refuses to clear a depth buffer that does not exist, so that flag is added only
    // when one was requested with the device.
    const uint32_t clearTargets = d3d::kClearTarget | (m_present.enableAutoDepthStencil ? d3d::kClearZBuffer : 0);
    for (int i = 0; i < 2; ++i) {
        m_device->beginScene();
        m_device->clear(clearTargets, 0x00000000, 1.0f, 0);
        m_device->endScene();
        m_device->present();
    }

    // 15. The game area and the view.
    result = m_device->setViewport(getGameViewport());
    if (d3d::failed(result)) {
        logLine("SetViewport returned 0x%X, ERROR", unsigned(result));
        return failCreation();
    }
    setWorldView(0, 0, 0, 1, false);

    // 16. The pointer stays in the game in full screen.
    releasePointerClip();
    bool gameAreaUsed = false;
    if (m_fullScreen) {
        // An uncorrected picture needs no separate game area. A corrected one uses it unless the
        // pointer is hidden and the picture is at least as tall as the game: 640x480 shown 1080
        // high with a hidden pointer gives false, with a visible one true.
        gameAreaUsed = m_aspectCorrected && !(KInput::isPointerHidden() && m_actualHeight >= m_gameHeight);
        applyPointerClip(gameAreaUsed);
    }

    // 17. Neighbours, input, current window.
    D3DRenderCache& cache = renderCache();
    cache.window = this;
    cache.device = m_device;
    attachNeighbours();
    KInput::attachWindow(this);
    KInput::setTouchEmulation(m_touchEmulation);
    // The factor turns screen pixels into game pixels. A 640x480 game on a 1920x1080 desktop is
    // shown at 1440x1080, so the offset is 240, 0 and the factor 480 / 1080, about 0.44.
    if (gameAreaUsed) KInput::setMouseTransform(m_offsetX, m_offsetY, float(m_gameHeight) / float(m_actualHeight));
    KWindow::setCurrentGameWindow(this);
    // The hooks are plain functions that find the window through getCurrentGameWindow, which is
    // why the current window is set first.
    KMiscTools::setMessageBoxHooks(d3dBeforeMessageBox, d3dAfterMessageBox);

    // 18. The game's requirements.
    if (m_maxTextureWidth > 0 && m_maxTextureHeight > 0 &&
        (m_maxTextureWidth < m_minTextureSize || m_maxTextureHeight < m_minTextureSize)) {
        // Reached only with known sizes: a limit of 0 passes the test above.
        logLine("minimum requirement of %dx%d textures not met, ERROR", m_minTextureSize, m_minTextureSize);
        return failCreation();
    }
    // As with the texture size, 0 means the amount is unknown and does not fail the requirement.
    if (videoMemory != 0 && videoMemory < m_minVideoMemory) {
        logLine("minimum requirement of %d MB of VRAM not met, ERROR", int((uint64_t(m_minVideoMemory) + 1048575) >> 20));
        return failCreation();
    }
    // The format table of step 12 is not consulted; a real render target is made as a trial and
    // deleted with its picture.
    if (m_requirementFlags & kRequireRenderTargets) {
        if (KGraphic* picture = createKGraphic()) {
            const bool made = picture->makeRenderTarget(kRenderTargetTestSize, kRenderTargetTestSize, true, true, false);
            delete picture;
            logLine("render targets are %s", supportedText(made));
            if (!made) {
                logLine("minimum requirement of render targets support not met, ERROR");
                return failCreation();
            }
        }
    }

    // 19.
    logLine("game window successfully created, actual size is %dx%d", m_actualWidth, m_actualHeight);
    resetFrameTiming();
    processEvents();
    // Handling messages can run the application's callbacks, so the device is tested again. The
    // scene stays open on return, and m_inScene records that.
    if (m_device && d3d::succeeded(m_device->beginScene())) m_inScene = true;
    return true;
}

// ---- Formats ----

int KWindowD3DBase::chooseFullScreenFormat() {
    // Each candidate is tested as display format and surface format at once, because in full
    // screen the display takes on the back buffer's format.
    const uint32_t usage = m_version == 8 ? d3d::kUsageRenderTarget : 0;
    auto accepted = [&](int format) {
        return d3d::succeeded(m_d3d->checkDeviceFormat(format, usage, d3d::kResourceSurface, format));
    };
    // Requests for 24 or 32 bits try the 32-bit format, then the 24-bit one, and fall through to
    // 16 bits if neither is accepted. Any other request starts at 16 bits.
    if (m_requestedDepth == 24 || m_requestedDepth == 32) {
        if (accepted(d3d::kX8R8G8B8)) return d3d::kX8R8G8B8;
        if (accepted(d3d::kR8G8B8)) return d3d::kR8G8B8;
    }
    if (accepted(d3d::kR5G6B5)) return d3d::kR5G6B5;
    // The last resort is returned without asking the adapter, so this method reports no failure;
    // an unusable format shows up in the later steps.
    return d3d::kX1R5G5B5;
}

// Stores the chosen format in m_present and returns its bit count. A result of 0 means either that
// nothing fitted or that a format had been chosen before.
int KWindowD3DBase::chooseDepthFormat() {
    // The Direct3D 8 window chooses afresh every time; the Direct3D 9 one keeps its first choice.
    if (m_version == 8) m_present.enableAutoDepthStencil = false;
    if (m_present.enableAutoDepthStencil) return 0;
    const int backBuffer = m_present.backBufferFormat;
    for (const DepthChoice& c : kDepthChoices) {
        if (m_d3d->checkDeviceFormat(backBuffer, d3d::kUsageDepthStencil, d3d::kResourceSurface, c.format) != d3d::kOk)
            continue;
        // A depth format the adapter offers may still not work together with this back buffer's
        // colour format, so the pair is tested as well.
        if (m_d3d->checkDepthStencilMatch(backBuffer, backBuffer, c.format) != d3d::kOk) continue;
        m_present.autoDepthStencilFormat = c.format;
        m_present.enableAutoDepthStencil = true;
        return c.bits;
    }
    return 0;
}

// Swap effect and presentation interval for a mode and the frame-rate cap.
void KWindowD3DBase::applyPresentMode(bool fullScreen) {
    if (m_version == 8) {
        // A negative cap means presenting without waiting for the display. In version 8 the copy
        // effect needs both full screen and a cap of 0 or more; in a window the interval stays at
        // the default, as Direct3D 8 demands, whatever the cap.
        m_present.swapEffect = fullScreen && m_frameCap >= 0 ? d3d::kSwapCopy : d3d::kSwapDiscard;
        m_present.flags = d3d::kPresentFlagLockableBackBuffer;
        if (!fullScreen)
            m_present.presentationInterval = d3d::kPresentIntervalDefault;
        else
            m_present.presentationInterval =
                m_frameCap < 0 ? d3d::kPresentIntervalImmediate : d3d::kPresentIntervalOne;
    } else {
        m_present.swapEffect = d3d::kSwapDiscard;
        m_present.presentationInterval = m_frameCap < 0 ? d3d::kPresentIntervalImmediate : d3d::kPresentIntervalOne;
    }
}

// ---- Render states ----

void KWindowD3DBase::restoreRenderStates() {
    if (!m_device) return;
    d3d::Device* d = m_device;
    // These states suit flat drawing: with lighting off the vertex colours are used as they are,
    // and with culling off a mirrored shape, whose corners run the other way round, still shows.
    d->setRenderState(d3d::kRsAlphaBlendEnable, 0);
    d->setRenderState(d3d::kRsDitherEnable, 0);
    d->setRenderState(d3d::kRsSpecularEnable, 0);
    d->setRenderState(d3d::kRsLighting, 0);
    d->setRenderState(d3d::kRsColorVertex, 1);
    // Depth testing is off even when a depth buffer was created, so the order of drawing decides
    // what lies on top.
    d->setRenderState(d3d::kRsZEnable, 0);
    d->setRenderState(d3d::kRsZWriteEnable, 0);
    d->setRenderState(d3d::kRsCullMode, d3d::kCullNone);
    // In stage 0 the current colour is the vertex's diffuse one, so the resulting alpha is texture
    // alpha times vertex alpha.
    d->setTextureStageState(0, d3d::kTssAlphaOp, d3d::kTopModulate);
    d->setTextureStageState(0, d3d::kTssAlphaArg1, d3d::kTaTexture);
    d->setTextureStageState(0, d3d::kTssAlphaArg2, d3d::kTaCurrent);
    d->setTextureStageState(0, d3d::kTssTexCoordIndex, 0);
    // A disabled colour operation ends the texture stages here, leaving stage 0 to decide the
    // result.
    d->setTextureStageState(1, d3d::kTssColorOp, d3d::kTopDisable);
    d->setTextureStageState(1, d3d::kTssAlphaOp, d3d::kTopDisable);
    d->setTextureStageState(1, d3d::kTssTexCoordIndex, 1);
    d->setPixelShader(nullptr);
    // In version 8 each call also reads the desktop's refresh rate again, which needs the video
    // subsystem running.
    if (m_version == 8) {
        ensureVideo();
        m_desktopRefreshRate = platform::SdlWindow::desktopMode().refreshRate;
    }
}

// ---- Aspect correction ----

void KWindowD3DBase::computeAspectCorrection(int dw, int dh, int* backBufferWidth, int* backBufferHeight) {
    // The uncorrected result is written first, so each early return below leaves scale 1, no
    // offsets and the caller's back buffer size untouched.
    m_actualWidth = m_gameWidth;
    m_actualHeight = m_gameHeight;
    m_offsetX = 0;
    m_offsetY = 0;
    m_gameScale = 1.0f;
    m_aspectCorrected = false;
    m_widescreen = false;
    if (!m_fullScreen) return;
    if (!m_aspectCorrection) {
        logLine("actual game window: %d x %d", m_gameWidth, m_gameHeight);
        return;
    }
    // Guards the divisions below against a zero size.
    if (dw <= 0 || dh <= 0 || *backBufferHeight <= 0 || m_gameWidth <= 0 || m_gameHeight <= 0) return;
    const float g = float(double(*backBufferWidth) / double(*backBufferHeight));
    const float d = float(double(dw) / double(dh));
    // Shapes are compared as width over height. Equal shapes count as widescreen too: 640x480 on
    // 1024x768 gets scale 1.6 and no offset. A desktop of 2.14 or wider, such as 2560x1080 at
    // about 2.37, is left uncorrected.
    if (g <= d && d < 2.14f) {
        logLine("desktop dimensions are %dx%d: widescreen", dw, dh);
        m_widescreen = true;
        m_aspectCorrected = true;
        // The height fills the screen and the bars go left and right. For 640x480 on 1920x1080 the
        // scale is 2.25, the width 1440 and the offset (1920 - 1440) / 2 = 240.
        const float s = float(dh) / float(m_gameHeight);
        m_gameScale = s;
        m_actualWidth = int(std::floor(float(s * float(m_gameWidth))));
        m_actualHeight = int(std::floor(float(float(m_gameHeight) * s)));
        m_offsetY = 0;
        m_offsetX = (dw - m_actualWidth) / 2;
    } else if (d < g - 0.01f && (m_version != 8 || d > 1.0f)) {
        logLine("desktop dimensions are %dx%d: narrow", dw, dh);
        m_aspectCorrected = true;
        // Here the width fills the screen and the bars go above and below. For 640x480 on
        // 1280x1024 the scale is 2, the height 960 and the offset (1024 - 960) / 2 = 32. Version 8
        // comes here only for desktops wider than they are high.
        const float s = float(dw) / float(m_gameWidth);
        m_gameScale = s;
        m_actualWidth = int(std::floor(float(float(m_gameWidth) * s)));
        m_actualHeight = int(std::floor(float(s * float(m_gameHeight))));
        m_offsetX = 0;
        m_offsetY = (dh - m_actualHeight) / 2;
    } else {
        logLine("desktop dimensions are %dx%d: 4:3 screen", dw, dh);
        // Returns before the back buffer size is replaced, so the game keeps its own resolution.
        return;
    }
    *backBufferWidth = dw;
    *backBufferHeight = dh;
    logLine("enabling 4:3 aspect correction, actual game window resized to %dx%d", m_actualWidth, m_actualHeight);
}
