// The window's world view is loaded into OpenGL only when it differs from the last one set or when a
// change of the matrices was counted since. Each case sets a view, does something in between, sets
// the same view again and draws a picture through it; the frame must be the one drawn when the view
// is loaded again for certain (another view set just before the second set), pixel for pixel.
#include "engine/gl/KGLRenderState.h"
#include "engine/gl/KGraphicGL.h"
#include "engine/gl/KWindowGL.h"
#include "tests/engine/gl/PatternPicture.h"
#include "tests/support/FrameDifference.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int kGameWidth = 200;
constexpr int kGameHeight = 150;
constexpr int kPictureWidth = 40;
constexpr int kPictureHeight = 30;

// The frame about to be presented, bottom row first, RGB in the low bytes.
std::vector<uint32_t> readFrame(int width, int height) {
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint32_t> frame(size_t(width) * size_t(height));
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.data());
    for (uint32_t& p : frame)
        p &= 0xFFFFFFu;
    return frame;
}

// Matrices loaded by code of its own, which counts the change first as the renderer asks.
void loadOtherMatrices() {
    KGLRenderState::matricesChanging();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 10, 0, 10, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

struct ViewCase {
    const char* name;
    // What happens between the two sets of the same view.
    std::function<void(KWindowGL& window, KGraphicGL& picture)> between;
    // Whether the second set clears the frame too.
    bool clearOnSecondSet;
};

void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << c.name;
}

class KWindowGLViewCache : public testing::TestWithParam<ViewCase> {};

// One frame of the case: the view set, the step between, the same view set again (after another
// view when `loadAgain`), the picture drawn through it. Empty when no window could be opened.
std::vector<uint32_t> drawCase(const ViewCase& c, bool loadAgain, int& width, int& height) {
    std::unique_ptr<KWindowGL> window(new KWindowGL(true));
    if (!window->createGameWindow(kGameWidth, kGameHeight, -1, true, "view")) return {};
    KGraphicGL picture;
    if (!testsupport::makePatternPicture(picture, kPictureWidth, kPictureHeight)) return {};
    window->setClearColor(0.1f, 0.2f, 0.3f, 1);
    // A view that moves, turns and scales, so that any other matrix shows.
    window->setWorldView(23, 11, 12, 1.5f, true);
    picture.blitRect(0, 0, kPictureWidth, kPictureHeight, 60, 50);
    c.between(*window, picture);
    // Another view first loads the matrices again whatever the window remembers.
    if (loadAgain) window->setWorldView(-7, 3, 0, 1, false);
    window->setWorldView(23, 11, 12, 1.5f, c.clearOnSecondSet);
    picture.blitAlphaRect(0, 0, kPictureWidth, kPictureHeight, 90, 40);
    KGLRenderState::flushPending();
    width = window->getLayout().screenWidth;
    height = window->getLayout().screenHeight;
    std::vector<uint32_t> frame = readFrame(width, height);
    window.reset();
    return frame;
}

TEST_P(KWindowGLViewCache, TheSameViewAgainDrawsTheSameFrame) {
    const ViewCase& c = GetParam();
    int width = 0, height = 0, referenceWidth = 0, referenceHeight = 0;
    const std::vector<uint32_t> frame = drawCase(c, false, width, height);
    if (frame.empty()) {
        std::fprintf(stderr, "*** SKIPPED: no OpenGL window could be created ***\n");
        GTEST_SKIP() << "no OpenGL window could be created";
    }
    const std::vector<uint32_t> reference = drawCase(c, true, referenceWidth, referenceHeight);
    ASSERT_EQ(width, referenceWidth);
    ASSERT_EQ(height, referenceHeight);
    ASSERT_EQ(frame.size(), reference.size());
    EXPECT_EQ(testsupport::countDifferingPixels(frame, reference, width, "loaded again"), 0);
    // The second picture is on screen at all: more than a few pixels carry its blue.
    int pictured = 0;
    for (const uint32_t p : reference)
        pictured += (p >> 16) == 0x80 ? 1 : 0;
    EXPECT_GT(pictured, kPictureWidth * kPictureHeight / 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KWindowGLViewCache,
    testing::Values(
        ViewCase{"NothingBetween", [](KWindowGL&, KGraphicGL&) {}, false},
        ViewCase{"NothingBetweenThenAClear", [](KWindowGL&, KGraphicGL&) {}, true},
        ViewCase{"AnotherViewBetween",
                 [](KWindowGL& window, KGraphicGL&) { window.setWorldView(-40, 5, 0, 0.5f, false); }, false},
        ViewCase{"AWorldMatrixBetween",
                 [](KWindowGL& window, KGraphicGL& picture) {
                     const float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 30, -20, 0, 1};
                     window.setWorldMatrix(matrix);
                     picture.blitRect(0, 0, kPictureWidth, kPictureHeight, 10, 10);
                 },
                 false},
        ViewCase{"AClipSetBetween",
                 [](KWindowGL& window, KGraphicGL& picture) {
                     window.setClipRect(true, 10, 10, 120, 100, true);
                     picture.blitRect(0, 0, kPictureWidth, kPictureHeight, 20, 20);
                 },
                 false},
        ViewCase{"ARenderTargetDrawnBetween",
                 [](KWindowGL& window, KGraphicGL& picture) {
                     KGraphicGL target;
                     if (!target.makeRenderTarget(64, 64, true, true, false)) return;
                     target.beginRenderToTarget();
                     window.resetWorldView();
                     picture.blitRect(0, 0, kPictureWidth, kPictureHeight, 5, 5);
                     target.endRenderToTarget();
                     target.blitRect(0, 0, 64, 64, 120, 80);
                 },
                 false},
        ViewCase{"ThreeDMatricesBetween",
                 [](KWindowGL& window, KGraphicGL&) {
                     const float projection[16] = {0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, -1, -1, 0, 0, -2, 0};
                     const float model[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -5, 1};
                     window.begin3D(false, false, 0);
                     window.set3DMatrix(0, projection);
                     window.set3DMatrix(2, model);
                     window.end3D();
                 },
                 false},
        ViewCase{"MatricesLoadedAndCountedOnAnotherPath",
                 [](KWindowGL&, KGraphicGL&) { loadOtherMatrices(); },
                 false},
        ViewCase{"MatricesPushedChangedAndPopped",
                 [](KWindowGL&, KGraphicGL& picture) {
                     glMatrixMode(GL_PROJECTION);
                     glPushMatrix();
                     glLoadIdentity();
                     glOrtho(0, 100, 0, 100, -1, 1);
                     glMatrixMode(GL_MODELVIEW);
                     glPushMatrix();
                     glLoadIdentity();
                     glRotatef(45, 0, 0, 1);
                     picture.blitRect(0, 0, kPictureWidth, kPictureHeight, 30, 30);
                     KGLRenderState::flushPending();
                     glPopMatrix();
                     glMatrixMode(GL_PROJECTION);
                     glPopMatrix();
                     glMatrixMode(GL_MODELVIEW);
                 },
                 false},
        ViewCase{"AFramePresented",
                 [](KWindowGL& window, KGraphicGL&) {
                     window.flipBackBuffer(false);
                     window.setWorldView(23, 11, 12, 1.5f, true);
                 },
                 false},
        ViewCase{"FullScreenAndBack",
                 [](KWindowGL& window, KGraphicGL&) {
                     window.toggleFullScreen(true);
                     window.toggleFullScreen(false);
                     window.setWorldView(0, 0, 0, 1, true);
                 },
                 false}),
    [](const testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// What OpenGL holds for the view: viewport, scissor box and test, both matrices.
struct GLView {
    GLint viewport[4];
    GLint scissor[4];
    GLboolean scissorOn;
    GLfloat modelView[16];
    GLfloat projection[16];
};

GLView readGLView() {
    GLView v{};
    glGetIntegerv(GL_VIEWPORT, v.viewport);
    glGetIntegerv(GL_SCISSOR_BOX, v.scissor);
    v.scissorOn = glIsEnabled(GL_SCISSOR_TEST);
    glGetFloatv(GL_MODELVIEW_MATRIX, v.modelView);
    glGetFloatv(GL_PROJECTION_MATRIX, v.projection);
    return v;
}

void expectSameView(const GLView& a, const GLView& b) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(a.viewport[i], b.viewport[i]) << "viewport " << i;
        EXPECT_EQ(a.scissor[i], b.scissor[i]) << "scissor " << i;
    }
    EXPECT_EQ(a.scissorOn, b.scissorOn);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(a.modelView[i], b.modelView[i]) << "model view " << i;
        EXPECT_EQ(a.projection[i], b.projection[i]) << "projection " << i;
    }
}

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// A frame drawn over the whole window with no transform, as the splash screen and the menus draw:
// the whole view, the identity world matrix and a clip of the whole game with its viewport.
void setWholeWindow(KWindowGL& window) {
    window.resetWorldView();
    window.setWorldMatrix(kIdentity);
    window.setClipRect(true, 0, 0, kGameWidth, kGameHeight, true);
}

TEST(KWindowGLViewCache, TheWholeWindowAgainLeavesOpenGLAloneUntilAChangeIsCounted) {
    std::unique_ptr<KWindowGL> window(new KWindowGL(true));
    if (!window->createGameWindow(kGameWidth, kGameHeight, -1, true, "view")) {
        std::fprintf(stderr, "*** SKIPPED: no OpenGL window could be created ***\n");
        GTEST_SKIP() << "no OpenGL window could be created";
    }
    KGraphicGL picture;
    ASSERT_TRUE(testsupport::makePatternPicture(picture, kPictureWidth, kPictureHeight));
    setWholeWindow(*window);
    const GLView whole = readGLView();

    // A frame drawn with no clip asks for the whole view before its overlays, the next frame's
    // first draw for the identity: OpenGL holds both, so nothing is counted and the queued picture
    // still waits.
    window->setClipRect(false, 0, 0, 0, 0, false);
    window->resetWorldView();
    window->setWorldMatrix(kIdentity);
    picture.blitRect(0, 0, kPictureWidth, kPictureHeight, 10, 10);
    ASSERT_GT(KGLRenderState::pendingCount, 0);
    const unsigned matrices = KGLRenderState::matrixChanges;
    int pending = KGLRenderState::pendingCount;
    window->resetWorldView();
    window->setWorldMatrix(kIdentity);
    EXPECT_EQ(KGLRenderState::matrixChanges, matrices);
    EXPECT_EQ(KGLRenderState::pendingCount, pending);
    // The same clip after the messages were pumped is made again from the drawable's size, and
    // OpenGL holds it already.
    window->setClipRect(true, 0, 0, kGameWidth, kGameHeight, true);
    picture.blitRect(0, 0, kPictureWidth, kPictureHeight, 20, 20);
    ASSERT_GT(KGLRenderState::pendingCount, 0);
    const unsigned clips = KGLRenderState::clipChanges;
    pending = KGLRenderState::pendingCount;
    window->processEvents();
    window->setClipRect(true, 0, 0, kGameWidth, kGameHeight, true);
    EXPECT_EQ(KGLRenderState::clipChanges, clips);
    EXPECT_EQ(KGLRenderState::pendingCount, pending);
    KGLRenderState::flushPending();

    // After a change counted on another path or made by the window itself, the same requests give
    // OpenGL the whole view again.
    struct Case {
        const char* what;
        std::function<void(KWindowGL&)> between;
    };
    const Case cases[] = {
        {"matrices loaded and counted on another path",
         [](KWindowGL&) {
             loadOtherMatrices();
             glTranslatef(3, 4, 0);
         }},
        {"viewport and scissor set and counted on another path",
         [](KWindowGL&) {
             KGLRenderState::clipChanging();
             glViewport(0, 0, 8, 8);
             glScissor(1, 1, 2, 2);
             glDisable(GL_SCISSOR_TEST);
         }},
        {"a world matrix that moves",
         [](KWindowGL& w) {
             const float moved[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 30, -20, 0, 1};
             w.setWorldMatrix(moved);
         }},
        {"a view that moves", [](KWindowGL& w) { w.setWorldView(5, 6, 0, 1, false); }},
        {"a smaller clip without its viewport",
         [](KWindowGL& w) { w.setClipRect(true, 10, 10, 50, 40, false); }},
        {"a smaller clip with its viewport", [](KWindowGL& w) { w.setClipRect(true, 10, 10, 50, 40, true); }},
        {"the clip taken off", [](KWindowGL& w) { w.setClipRect(false, 0, 0, 0, 0, false); }},
        {"a frame presented", [](KWindowGL& w) { w.flipBackBuffer(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setWholeWindow(*window);
        c.between(*window);
        setWholeWindow(*window);
        expectSameView(readGLView(), whole);
    }
}

} // namespace
