#include "engine/KFactories.h"
#include "engine/KImage.h"
#include "engine/KInput.h"
#include "engine/KLog.h"
#include "engine/KMiscTools.h"
#include "engine/gl/KGraphicGL.h"
#include "engine/gl/KWindowGL.h"
#include "platform/SdlEvents.h"
#include "platform/SingleInstance.h"
#include "platform/WinMessages.h"
#include "tests/support/FakeClock.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using testsupport::TempDir;
using testsupport::wide;

namespace {

// Opens the engine log in a temporary folder so that a test can read what the window logged.
class LogCapture {
public:
    LogCapture() { openLogFile(wide(m_dir.file("log.txt")), "test", "window"); }
    ~LogCapture() { closeLogFile(); }
    std::string text() const { return TempDir::read(m_dir.file("log.txt")); }
    bool has(const std::string& line) const { return text().find(line) != std::string::npos; }
    const TempDir& dir() const { return m_dir; }

private:
    TempDir m_dir;
};

// Opens a game window or skips the test, loudly, when this machine has no OpenGL.
#define OPEN_OR_SKIP(window, ...)                                                                            \
    do {                                                                                                     \
        if (!(window)->createGameWindow(__VA_ARGS__)) {                                                      \
            std::fprintf(stderr, "*** SKIPPED: no OpenGL window could be created ***\n");                    \
            GTEST_SKIP() << "no OpenGL window could be created";                                             \
        }                                                                                                    \
    } while (0)

std::vector<KEvent> g_events;
bool recordEvent(KEvent* e) {
    g_events.push_back(*e);
    return true;
}
std::vector<platform::WindowMessage> g_filtered;
bool recordMessage(KWindowHandle, uint32_t message, uint32_t wParam, int32_t lParam) {
    g_filtered.push_back({0, message, wParam, lParam});
    return message != platform::msg::kSysKeyDown;
}

// Reads the frame about to be presented.
uint32_t backPixel(int x, int yFromTop, int screenHeight) {
    glFinish();
    glReadBuffer(GL_BACK);
    unsigned char p[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, screenHeight - 1 - yFromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return KImage::makePixel(p[0], p[1], p[2], p[3]);
}

TEST(KWindowGL, OpensHeadlessWindowedAndLogsItsCapabilities) {
    LogCapture log;
    std::unique_ptr<KWindow> window(createKWindow(K_RENDERER_OPENGL));
    ASSERT_NE(window, nullptr);
    OPEN_OR_SKIP(window, 1024, 768, -1, true, "Hollow Runes");
    EXPECT_EQ(KWindow::getCurrentGameWindow(), window.get());
    EXPECT_EQ(KInput::getWindow(), window.get());
    EXPECT_EQ(window->getGameWidth(), 1024);
    EXPECT_EQ(window->getActualWidth(), 1024);
    EXPECT_EQ(window->getActualHeight(), 768);
    EXPECT_FALSE(window->isWidescreen());
    EXPECT_GT(window->getColorDepth(), 0);
    EXPECT_EQ(window->getVideoMemoryKB(), -1);
    int w = 0, h = 0;
    EXPECT_TRUE(window->getMaxTextureSize(&w, &h));
    EXPECT_GE(w, 512);
    char name[8];
    window->getAdapterName(name, sizeof name);
    EXPECT_LT(std::string(name).size(), sizeof name);
    EXPECT_TRUE(window->toggleFullScreen(false)); // already windowed: nothing to do
    EXPECT_DOUBLE_EQ(window->getFrameTime(), 16.666666666666668);

    for (const char* line : {"OpenGL: creating 1024x768 game window (windowed mode)",
                             "OpenGL: game window successfully created, actual size is 1024x768",
                             "OpenGL: system supports version ", "OpenGL: display adapter is '",
                             "OpenGL: display adapter supports ", "OpenGL: non-square textures are ",
                             "OpenGL: wait for vertical blank is ", "OpenGL: multitexturing is ",
                             "OpenGL: clamp to edge is supported", "OpenGL: render targets are ",
                             "OpenGL: VBOs are ", "OpenGL: pixel shaders are "})
        EXPECT_TRUE(log.has(line)) << line << "\n" << log.text();
    EXPECT_FALSE(log.has("ERROR")) << log.text();

    window.reset();
    EXPECT_EQ(KWindow::getCurrentGameWindow(), nullptr);
    EXPECT_EQ(KInput::getWindow(), nullptr);
    EXPECT_TRUE(log.has("OpenGL: cleaned up"));
}

TEST(KWindowGL, UnmetTextureRequirementFailsCreation) {
    LogCapture log;
    std::unique_ptr<KWindow> window(createKWindow(K_RENDERER_OPENGL));
    window->setGameRequirements(1 << 30, 0, 0);
    EXPECT_FALSE(window->createGameWindow(320, 240, -1, true, "t"));
    if (!log.has("OpenGL: display adapter supports")) GTEST_SKIP() << "no OpenGL window could be created";
    EXPECT_TRUE(log.has("OpenGL: minimum requirement of 1073741824x1073741824 textures not met, ERROR"));
    EXPECT_TRUE(log.has("OpenGL: cleaned up"));
    EXPECT_EQ(window->getWindowHandle(), nullptr);
}

// A picture of the renderer whose render targets answer as the test says; it remembers every
// test target asked of it until it is deleted.
struct TargetProbe {
    struct Call {
        int width, height;
        bool highQuality, hasAlpha, depthBuffer;
    };
    static inline bool answer = true;
    static inline std::vector<Call> calls;
    static inline std::vector<const void*> alive; // pictures asked for a target, not yet deleted
};
class TargetProbePicture : public KGraphicGL {
public:
    ~TargetProbePicture() override {
        auto& alive = TargetProbe::alive;
        alive.erase(std::remove(alive.begin(), alive.end(), this), alive.end());
    }
    bool makeRenderTarget(int width, int height, bool highQuality, bool hasAlpha, bool depthBuffer) override {
        TargetProbe::calls.push_back({width, height, highQuality, hasAlpha, depthBuffer});
        TargetProbe::alive.push_back(this);
        return TargetProbe::answer &&
               KGraphicGL::makeRenderTarget(width, height, highQuality, hasAlpha, depthBuffer);
    }
};

// Asked for render targets, the window makes a 256 x 256 test target when it opens and fails when
// the driver cannot make one, whatever it claims to support; the test picture does not outlive
// the check. Without the requirement no test target is made.
TEST(KWindowGL, RenderTargetRequirementIsProvedWithATestTarget) {
    struct Case {
        const char* what;
        int flags;
        bool targetsWork;
        bool opens;
    };
    const Case cases[] = {
        {"required, and a target can be made", 1, true, true},
        {"required, and no target can be made", 1, false, false},
        {"not required", 0, false, true},
    };
    setPictureMakers([]() -> KGraphic* { return new TargetProbePicture; }, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        TargetProbe::answer = c.targetsWork;
        TargetProbe::calls.clear();
        std::unique_ptr<KWindow> window(createKWindow(K_RENDERER_OPENGL));
        window->setGameRequirements(512, 0, c.flags);
        const bool opened = window->createGameWindow(320, 240, -1, true, "targets");
        if (!log.has("OpenGL: display adapter supports")) {
            setPictureMakers(nullptr, nullptr);
            GTEST_SKIP() << "no OpenGL window could be created";
        }
        EXPECT_EQ(opened, c.opens) << log.text();
        EXPECT_TRUE(TargetProbe::alive.empty());
        if (c.flags == 0) {
            EXPECT_TRUE(TargetProbe::calls.empty());
            continue;
        }
        ASSERT_EQ(TargetProbe::calls.size(), 1u);
        const TargetProbe::Call call = TargetProbe::calls[0];
        EXPECT_EQ(call.width, 256);
        EXPECT_EQ(call.height, 256);
        EXPECT_TRUE(call.highQuality);
        EXPECT_TRUE(call.hasAlpha);
        EXPECT_FALSE(call.depthBuffer);
        for (const char* line : {"OpenGL: render target test failed", "OpenGL: GL extensions: ",
                                 "OpenGL: minimum requirement of render targets support not met, ERROR"})
            EXPECT_EQ(log.has(line), !c.opens) << line;
        if (!c.opens) {
            EXPECT_TRUE(log.has("OpenGL: cleaned up"));
            EXPECT_EQ(window->getWindowHandle(), nullptr);
        }
    }
    setPictureMakers(nullptr, nullptr);
}

TEST(KWindowGL, SavesTheBackBufferAndReportsFilesItCannotWrite) {
    LogCapture log;
    std::unique_ptr<KWindow> window(createKWindow(K_RENDERER_OPENGL));
    OPEN_OR_SKIP(window, 64, 48, -1, true, "save");
    // Red everywhere, a blue block in the top-left 32x24 quarter.
    window->setClearColor(1, 0, 0, 1);
    window->setWorldView(0, 0, 0, 1, true);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 24, 32, 24);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    struct Case {
        int format;
        const char* name;
        int width, height; // requested; 0 = the game's
    };
    const Case cases[] = {
        {K_IMAGE_TGA, "full.tga", 0, 0}, {K_IMAGE_TGA, "half.tga", 32, 24}, {K_IMAGE_PNG, "shot.png", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = log.dir().file(c.name);
        KImage probe;
        probe.allocatePixels(1, 1);
        probe.getPixels()[0] = 0;
        unsigned char* probeBytes = nullptr;
        size_t probeCount = 0;
        if (!KImage::encode(c.format, &probe, &probeBytes, &probeCount)) {
            std::fprintf(stderr, "*** format %d has no encoder yet: %s not checked ***\n", c.format, c.name);
            continue;
        }
        delete[] probeBytes;
        ASSERT_TRUE(window->saveBackBuffer(path.c_str(), c.format, c.width, c.height));
        const std::string bytes = TempDir::read(path);
        KImage image;
        ASSERT_TRUE(KImage::decode(c.format, reinterpret_cast<const unsigned char*>(bytes.data()),
                                   bytes.size(), &image));
        const int w = c.width ? c.width : 64, h = c.height ? c.height : 48;
        ASSERT_EQ(image.getWidth(), w);
        ASSERT_EQ(image.getHeight(), h);
        const uint32_t* px = image.getPixels();
        EXPECT_EQ(px[0] & 0xFFFFFF, 0xFF0000u) << std::hex << px[0]; // top-left: blue
        EXPECT_EQ(px[size_t(h - 1) * size_t(w) + size_t(w - 1)] & 0xFFFFFF, 0x0000FFu) << std::hex; // red
    }

    // A file that cannot be created is a failure, not a success.
    const std::string missing = log.dir().file("no/such/folder/shot.tga");
    EXPECT_FALSE(window->saveBackBuffer(missing.c_str(), K_IMAGE_TGA));
    EXPECT_TRUE(log.has("OpenGL: failed to write '" + missing + "' for saveBackBuffer, ERROR")) << log.text();
    EXPECT_FALSE(window->saveBackBuffer(log.dir().file("x.what").c_str(), 99));
    EXPECT_TRUE(log.has("OpenGL: failed to encode image in format 99 for saveBackBuffer"));
    EXPECT_TRUE(window->saveBackBuffer(wide(log.dir().file("wide.tga")), K_IMAGE_TGA));
}

// The offscreen driver's desktop is 1024x768, so a 640x400 game is letterboxed: narrow, scale 1.6,
// viewport 1024x640 at y 64.
TEST(KWindowGL, LetterboxedFullScreenDrawsBarsAndMapsThePointer) {
    LogCapture log;
    std::unique_ptr<KWindowGL> window(new KWindowGL(true));
    window->setAspectCorrection(true);
    OPEN_OR_SKIP(window, 640, 400, -1, false, "full");
    const int dw = window->getDesktopWidth(), dh = window->getDesktopHeight();
    if (dw != 1024 || dh != 768)
        GTEST_SKIP() << "desktop is " << dw << "x" << dh << ", not the offscreen 1024x768";
    EXPECT_TRUE(log.has("OpenGL: desktop dimensions are 1024x768: narrow"));
    EXPECT_TRUE(log.has("OpenGL: enabling 4:3 aspect correction, actual game window resized to 1024x640"));
    EXPECT_TRUE(window->isFullScreen());
    EXPECT_FALSE(window->isWidescreen());
    EXPECT_EQ(window->getActualWidth(), 1024);
    EXPECT_EQ(window->getActualHeight(), 640);

    // The game draws white over the whole screen; the bars must still come out black.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    window->resetWorldView();
    window->drawFrameOverlays();
    EXPECT_EQ(backPixel(512, 10, dh) & 0xFFFFFF, 0u);         // bar above
    EXPECT_EQ(backPixel(512, dh - 10, dh) & 0xFFFFFF, 0u);    // bar below
    EXPECT_EQ(backPixel(512, 384, dh) & 0xFFFFFF, 0xFFFFFFu); // game area
    EXPECT_EQ(backPixel(5, 64, dh) & 0xFFFFFF, 0xFFFFFFu);    // first game row

    // A pointer on the screen maps back into game coordinates.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 512;
    motion.motion.y = 64 + 320;
    SDL_PushEvent(&motion);
    window->processEvents();
    EXPECT_EQ(KInput::getMouseX(), 320);
    EXPECT_EQ(KInput::getMouseY(), 200);

    // A screen fade of 0.25 covers the game area with black at alpha 0.75.
    window->flipBackBuffer(false);
    window->setScreenFade(0.25f);
    window->setClearColor(1, 1, 1, 1);
    window->setWorldView(0, 0, 0, 1, true);
    window->drawFrameOverlays();
    const uint32_t faded = backPixel(512, 384, dh);
    EXPECT_NEAR(int(faded & 0xFF), 64, 2);

    // Back to a window of the game size, and into full screen again.
    EXPECT_TRUE(window->toggleFullScreen(false));
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_EQ(window->getActualWidth(), 640);
    EXPECT_TRUE(log.has("OpenGL: toggling to windowed mode"));
    window->leaveFullScreenForDialog(); // windowed: nothing to return to
    window->flipBackBuffer(false);
    EXPECT_FALSE(window->isFullScreen());
    EXPECT_TRUE(window->toggleFullScreen(true));
    EXPECT_TRUE(log.has("OpenGL: toggled to fullscreen mode, 1024x768x"));
    EXPECT_EQ(window->getActualHeight(), 640);

    // A dialog leaves full screen now and comes back after the next frame.
    window->leaveFullScreenForDialog();
    EXPECT_FALSE(window->isFullScreen());
    window->flipBackBuffer(false);
    EXPECT_TRUE(window->isFullScreen());
}

TEST(KWindowGL, MessagesReachTheFilterTheEventsAndTheToggle) {
    std::unique_ptr<KWindowGL> window(new KWindowGL(true));
    OPEN_OR_SKIP(window, 320, 240, -1, true, "events");
    g_events.clear();
    g_filtered.clear();
    window->setEventCallback(recordEvent);
    window->setWin32Callback(recordMessage);

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_RETURN;
    e.key.keysym.sym = SDLK_RETURN;
    e.key.keysym.mod = KMOD_LALT;
    SDL_PushEvent(&e);
    e.key.keysym.scancode = SDL_SCANCODE_K;
    e.key.keysym.sym = SDLK_k;
    e.key.keysym.mod = KMOD_NONE;
    SDL_PushEvent(&e);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    window->processEvents();

    // Alt+Enter reaches the filter as the accelerator's command, and makes no event.
    bool toggle = false;
    for (const platform::WindowMessage& m : g_filtered)
        toggle = toggle || (m.message == platform::msg::kCommand && m.wParam == ((1u << 16) | 1024u));
    EXPECT_TRUE(toggle);
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0].type, K_EVENT_KEYDOWN);
    EXPECT_EQ(g_events[0].engineKey, K_VK_K);
    EXPECT_TRUE(window->isQuitRequested());
    window->setQuitRequested(false);
    EXPECT_FALSE(window->isQuitRequested());
    window->terminate();
    EXPECT_TRUE(window->isQuitRequested());
}

// Terminating sets the quit flag and posts the quit message, which the next pump of the window
// delivers like a close.
TEST(KWindowGL, TerminatePostsTheQuitMessage) {
    std::unique_ptr<KWindowGL> window(new KWindowGL(true));
    OPEN_OR_SKIP(window, 320, 240, -1, true, "quit");
    window->processEvents();
    window->setQuitRequested(false);
    SDL_Event e{};
    ASSERT_EQ(SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 0);

    window->terminate();
    EXPECT_TRUE(window->isQuitRequested());
    EXPECT_EQ(SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);

    window->setQuitRequested(false);
    window->processEvents();
    EXPECT_TRUE(window->isQuitRequested());
    EXPECT_EQ(SDL_PeepEvents(&e, 1, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 0);
}

TEST(KWindowGL, ClipRectangleScissorsTheBackBuffer) {
    std::unique_ptr<KWindowGL> window(new KWindowGL(true));
    OPEN_OR_SKIP(window, 64, 64, -1, true, "clip");
    window->setClearColor(0, 0, 0, 1);
    window->setWorldView(0, 0, 0, 1, true);
    window->setClipRect(true, 16, 8, 100, 24, false); // x2 beyond the render width
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 16);
    EXPECT_EQ(box[1], 64 - 24);
    EXPECT_EQ(box[2], 48);
    EXPECT_EQ(box[3], 16);
    EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST));
    // The world view ends the clip; ending again changes nothing.
    window->resetWorldView();
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    window->setClipRect(false, 0, 0, 0, 0, false);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

} // namespace

namespace {

std::vector<KDisplayMode> g_modes;
bool collectMode(KDisplayMode* mode) {
    g_modes.push_back(*mode);
    return false; // one is enough: the walk must stop when told
}

TEST(KWindowGL, DesktopQueriesWorkBeforeTheWindowOpens) {
    std::unique_ptr<KWindow> window(createKWindow(K_RENDERER_OPENGL));
    if (window->getDesktopWidth() <= 0) GTEST_SKIP() << "no video driver";
    EXPECT_GT(window->getDesktopHeight(), 0);
    EXPECT_GT(window->getDisplayRefreshRate(), 0);
    EXPECT_TRUE(window->isWindowSizeSupported(320, 240));
    EXPECT_FALSE(window->isWindowSizeSupported(window->getDesktopWidth() + 1, 240));
    EXPECT_FALSE(window->isWindowSizeSupported(0, 240));
    g_modes.clear();
    window->enumerateDisplayModes(collectMode);
    ASSERT_EQ(g_modes.size(), 1u);
    EXPECT_GE(g_modes[0].bitsPerPixel, 15);
    EXPECT_GT(g_modes[0].width, 0);
    window->enumerateDisplayModes(nullptr);
}

TEST(KWindowGL, AccelerationProbeMatchesTheRendererAndKeepsTheGameContext) {
    LogCapture log;
    std::unique_ptr<KWindowGL> window(new KWindowGL(true));
    OPEN_OR_SKIP(window, 128, 96, -1, true, "probe");
    const bool software = log.has("OpenGL: driver seems to do software rendering");
    const std::string before = log.text();
    EXPECT_EQ(window->isHardwareAccelerated(), !software);
    EXPECT_EQ(window->isHardwareAccelerated(), !software); // remembered
    // The hidden probe window logs nothing of its own.
    EXPECT_EQ(log.text().size(), before.size()) << log.text().substr(before.size());
    // Drawing still goes to the game window.
    window->setClearColor(0, 1, 0, 1);
    window->setWorldView(0, 0, 0, 1, true);
    glReadBuffer(GL_BACK);
    unsigned char p[4] = {};
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    EXPECT_EQ(p[1], 255);
    EXPECT_EQ(KWindow::getCurrentGameWindow(), window.get());
}

TEST(KWindowGL, ThreeDStateAndAlphaTest) {
    std::unique_ptr<KWindowGL> window(new KWindowGL(true));
    OPEN_OR_SKIP(window, 64, 64, -1, true, "3d");
    struct Cull {
        int mode;
        bool culling;
        GLint front;
    };
    for (const Cull& c : {Cull{0, false, GL_CCW}, Cull{1, true, GL_CW}, Cull{2, true, GL_CCW}}) {
        window->begin3D(true, c.mode != 0, c.mode);
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
        EXPECT_EQ(bool(glIsEnabled(GL_CULL_FACE)), c.culling) << c.mode;
        if (c.culling) {
            GLint front = 0;
            glGetIntegerv(GL_FRONT_FACE, &front);
            EXPECT_EQ(front, c.front) << c.mode;
        }
        GLboolean depthWrite = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
        EXPECT_EQ(bool(depthWrite), c.mode != 0);
    }
    // Projection and view multiply; a world matrix replaces the model-view.
    float scale2[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1};
    float shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1};
    window->set3DMatrix(0, scale2);
    window->set3DMatrix(1, shift);
    float m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    EXPECT_FLOAT_EQ(m[0], 2);
    EXPECT_FLOAT_EQ(m[12], 10);
    window->set3DMatrix(2, shift);
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_FLOAT_EQ(m[12], 5);
    window->set3DMatrix(7, scale2); // no such kind: nothing changes
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_FLOAT_EQ(m[0], 1);

    KLight light;
    light.type = 1;
    light.direction[0] = 0.5f;
    window->setLight(3, &light);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT3));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    float position[4];
    glGetLightfv(GL_LIGHT3, GL_POSITION, position);
    EXPECT_FLOAT_EQ(position[0], 0.5f);
    EXPECT_FLOAT_EQ(position[3], 0); // directional
    window->setLight(3, nullptr);
    EXPECT_FALSE(glIsEnabled(GL_LIGHT3));
    window->setLight(8, &light); // out of range: ignored
    window->end3D();
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));

    window->setAlphaTest(true, 128);
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    float reference = 0;
    glGetFloatv(GL_ALPHA_TEST_REF, &reference);
    EXPECT_NEAR(reference, 128.0f / 255.0f, 1e-6);
    window->setAlphaTest(false, 0);
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
}

TEST(KWindowGL, WorldViewTurnsAndZoomsAboutTheScreenCentre) {
    std::unique_ptr<KWindowGL> window(new KWindowGL(true));
    OPEN_OR_SKIP(window, 200, 100, -1, true, "view");
    window->setWorldView(10, 20, 0, 2, false);
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // translate(x + 100, y + 50) scale(2) translate(-100, -50): a point p goes to 2p - (100, 50) + (x, y).
    EXPECT_FLOAT_EQ(m[0], 2);
    EXPECT_FLOAT_EQ(m[12], 10 - 100);
    EXPECT_FLOAT_EQ(m[13], 20 - 50);
    window->resetWorldView();
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_FLOAT_EQ(m[0], 1);
    EXPECT_FLOAT_EQ(m[12], 0);
}

} // namespace

namespace {

bool refuseEvents(KEvent*) {
    return false;
}

TEST(KWindowGL, PointerLeavingAndActivationFollowTheWindowRules) {
    std::unique_ptr<KWindowGL> window(new KWindowGL(true));
    OPEN_OR_SKIP(window, 160, 120, -1, true, "pointer");
    namespace msg = platform::msg;
    auto send = [&](uint32_t message, uint32_t wParam = 0) {
        platform::WindowMessage m;
        m.message = message;
        m.wParam = wParam;
        window->handleMessage(m);
    };
    ASSERT_TRUE(window->hasFocus()); // the offscreen driver has no window in front
    EXPECT_TRUE(window->isMouseInWindow());
    send(msg::kNcMouseMove);
    EXPECT_FALSE(window->isMouseInWindow());
    send(msg::kMouseMove);
    EXPECT_TRUE(window->isMouseInWindow());

    // The window's own handling runs even when the application refuses the event...
    window->setEventCallback(refuseEvents);
    send(msg::kNcMouseMove);
    EXPECT_FALSE(window->isMouseInWindow());
    // ...except for messages whose event it refused.
    send(msg::kMouseMove);
    EXPECT_FALSE(window->isMouseInWindow());
    window->setEventCallback(nullptr);
    send(msg::kMouseMove);
    EXPECT_TRUE(window->isMouseInWindow());

    // Deactivation does not close; the close message only asks to quit (the window stays).
    send(msg::kActivate, platform::kActivateInactive);
    window->flipBackBuffer(true);
    EXPECT_FALSE(window->isQuitRequested());
    send(msg::kClose);
    EXPECT_TRUE(window->isQuitRequested());
    EXPECT_NE(window->getWindowHandle(), nullptr);
}

} // namespace

namespace {

TEST(KWindowGL, MessageBoxLeavesFullScreenUntilTheNextFrame) {
    std::unique_ptr<KWindowGL> window(new KWindowGL(true));
    OPEN_OR_SKIP(window, 320, 240, -1, false, "box");
    ASSERT_TRUE(window->isFullScreen());
    testsupport::RecordingMessageBoxSink sink;
    KMiscTools::setSilentMode(false);
    KMiscTools::messageBox("Error", "a box in full screen");
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_FALSE(window->isFullScreen());
    window->flipBackBuffer(false);
    EXPECT_TRUE(window->isFullScreen());
    // Closed, the window no longer answers for message boxes.
    window.reset();
    KMiscTools::messageBox("Error", "no window");
    EXPECT_EQ(sink.boxes.size(), 2u);
}

} // namespace

namespace {

// What a second copy of the game does when it finds this one running.
void askToRaise(const std::string& name) {
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path + 1, name.data(), name.size());
    const socklen_t len = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&addr), len), 0);
    ASSERT_EQ(write(fd, "raise", 5), 5);
    close(fd);
}

TEST(KWindowGL, MessagePumpAnswersASecondCopysRaiseRequest) {
    testsupport::FakeClock clock(1000);
    const std::string name = "tide-window-test-" + std::to_string(getpid());
    ASSERT_FALSE(platform::SingleInstance::claimOrSignal(name));
    std::unique_ptr<KWindowGL> window(new KWindowGL(true));
    OPEN_OR_SKIP(window, 64, 64, -1, true, "raise");
    askToRaise(name);
    window->processEvents();
    // The pump took the request (and raised the window); none is left over.
    EXPECT_FALSE(platform::SingleInstance::takeRaiseRequest());
    askToRaise(name);
    EXPECT_TRUE(platform::SingleInstance::takeRaiseRequest()); // the socket itself works

    // The messages are pumped once a frame, by the frame's own pump, else by the present; the
    // request is looked for by that pump once a tenth of a second of presents has passed since the
    // last look.
    struct Case {
        const char* what;
        int64_t sinceLook; // milliseconds from the present of the last look to the next present
        bool pump;         // the next frame pumps (else the loop only presents)
        bool answered;
    };
    const Case cases[] = {
        {"a frame's pump soon after the last look leaves it", 40, true, false},
        {"a frame's pump a tenth of a second later answers it", 100, true, true},
        {"a present-only loop soon after the last look leaves it", 99, false, false},
        {"a present-only loop a tenth of a second later answers it", 250, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clock.advance(1000);
        window->flipBackBuffer(false);
        window->processEvents(); // looks: a second since the last look
        clock.advance(c.sinceLook);
        window->flipBackBuffer(false); // the frame pumped: the present does not pump again
        askToRaise(name);
        if (c.pump)
            window->processEvents();
        else
            window->flipBackBuffer(false);
        EXPECT_EQ(platform::SingleInstance::takeRaiseRequest(), !c.answered);
    }
    platform::SingleInstance::release();
}

} // namespace
namespace {

TEST(KWindowGL, BuiltinCursorIsDrawnAtThePointer) {
    // Through the factory, which also chooses the renderer the cursor picture is made with.
    std::unique_ptr<KWindowGL> window(static_cast<KWindowGL*>(createKWindow(K_RENDERER_OPENGL)));
    OPEN_OR_SKIP(window, 64, 64, -1, true, "cursor");
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 20;
    motion.motion.y = 10;
    SDL_PushEvent(&motion);
    window->processEvents();
    ASSERT_EQ(KInput::getPointerX(), 20);

    window->setClearColor(0, 0, 1, 1);
    window->setWorldView(0, 0, 0, 1, true);
    window->drawFrameOverlays(); // off by default: nothing drawn
    EXPECT_EQ(backPixel(19, 9, 64) & 0xFFFFFF, 0xFF0000u);

    window->setBuiltinCursor(true);
    window->drawFrameOverlays();
    // The arrow's tip sits one pixel up and left of the pointer: black outline, white inside,
    // transparent beside it.
    EXPECT_EQ(backPixel(19, 9, 64) & 0xFFFFFF, 0u);
    EXPECT_EQ(backPixel(20, 14, 64) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(backPixel(30, 11, 64) & 0xFFFFFF, 0xFF0000u);
}

} // namespace

#undef OPEN_OR_SKIP
