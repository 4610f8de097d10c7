// The window makes a clip box from a rectangle only when the rectangle, its viewport flag or the
// render target differs from the last one, or when a change of the clip was counted since. Each
// case sets a clip, draws, does something in between, sets the same clip again and draws a picture
// through it; the scissor box, the viewport and the frame must be the ones made when the clip is made
// again for certain (another clip set just before the second set), pixel for pixel.
#include "engine/gl/KGLRenderState.h"
#include "engine/gl/KGraphicGL.h"
#include "engine/gl/KWindowGL.h"
#include "tests/engine/gl/PatternPicture.h"
#include "tests/support/FrameDifference.h"

#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace clipcache {
namespace {

constexpr int kGameWidth = 200;
constexpr int kGameHeight = 150;
constexpr int kPictureWidth = 40;
constexpr int kPictureHeight = 30;

struct ClipCase {
    const char* name;
    // The rectangle set twice, and whether it sets the viewport too.
    float x1, y1, x2, y2;
    bool alsoViewport;
    // What happens between the two sets of the same clip.
    std::function<void(KWindowGL& window, KGraphicGL& picture)> between;
    // Whether the pictures show in the part of the drawable read back (a full screen of the
    // offscreen driver shows nothing of them there; the boxes and frames must still agree).
    bool picturesShow = true;
};

void PrintTo(const ClipCase& c, std::ostream* os) {
    *os << c.name;
}

struct ClipFrame {
    std::array<GLint, 4> scissor{};
    std::array<GLint, 4> viewport{};
    bool scissorOn = false;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // bottom row first, RGB in the low bytes; empty: no window
};

// One frame of the case: the clip set, a picture drawn, the step between, the same clip set again
// (after another clip when `makeAgain`), the picture drawn through it.
ClipFrame drawCase(const ClipCase& c, bool makeAgain) {
    ClipFrame out;
    std::unique_ptr<KWindowGL> window(new KWindowGL(true));
    if (!window->createGameWindow(kGameWidth, kGameHeight, -1, true, "clip")) return out;
    KGraphicGL picture;
    if (!testsupport::makePatternPicture(picture, kPictureWidth, kPictureHeight)) return out;
    window->setClearColor(0.1f, 0.2f, 0.3f, 1);
    window->setWorldView(0, 0, 0, 1, true);
    window->setClipRect(true, c.x1, c.y1, c.x2, c.y2, c.alsoViewport);
    picture.blitRect(0, 0, kPictureWidth, kPictureHeight, 30, 20);
    c.between(*window, picture);
    // Another rectangle first makes the box again whatever the window remembers.
    if (makeAgain) window->setClipRect(true, 1, 2, 3, 4, c.alsoViewport);
    window->setClipRect(true, c.x1, c.y1, c.x2, c.y2, c.alsoViewport);
    // Over the clip's edges, so that a box off by a pixel shows.
    for (int i = 0; i < 5; ++i)
        picture.blitAlphaRect(0, 0, kPictureWidth, kPictureHeight, short(i * 37), short(i * 27));
    KGLRenderState::flushPending();
    glGetIntegerv(GL_SCISSOR_BOX, out.scissor.data());
    glGetIntegerv(GL_VIEWPORT, out.viewport.data());
    out.scissorOn = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    // The whole drawable, which a full screen or a resize makes larger than the game.
    out.width = window->getLayout().screenWidth;
    out.height = window->getLayout().screenHeight;
    if (SDL_Window* w = SDL_GL_GetCurrentWindow()) SDL_GL_GetDrawableSize(w, &out.width, &out.height);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    out.pixels.assign(size_t(out.width) * size_t(out.height), 0);
    glReadPixels(0, 0, out.width, out.height, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
    for (uint32_t& p : out.pixels)
        p &= 0xFFFFFFu;
    window.reset();
    return out;
}

class KWindowGLClipCache : public testing::TestWithParam<ClipCase> {};

TEST_P(KWindowGLClipCache, TheSameClipAgainGivesTheSameBoxAndFrame) {
    const ClipCase& c = GetParam();
    const ClipFrame frame = drawCase(c, false);
    if (frame.pixels.empty()) {
        std::fprintf(stderr, "*** SKIPPED: no OpenGL window could be created ***\n");
        GTEST_SKIP() << "no OpenGL window could be created";
    }
    const ClipFrame reference = drawCase(c, true);
    EXPECT_EQ(frame.scissor, reference.scissor);
    EXPECT_EQ(frame.viewport, reference.viewport);
    EXPECT_EQ(frame.scissorOn, reference.scissorOn);
    EXPECT_TRUE(frame.scissorOn);
    ASSERT_EQ(frame.width, reference.width);
    ASSERT_EQ(frame.height, reference.height);
    ASSERT_EQ(frame.pixels.size(), reference.pixels.size());
    EXPECT_EQ(testsupport::countDifferingPixels(frame.pixels, reference.pixels, frame.width, "made again"), 0);
    // The pictures are on screen at all: more than a few pixels are neither the clear colour nor
    // black (bars).
    int pictured = 0;
    for (const uint32_t p : reference.pixels)
        pictured += p != 0x4C331Au && p != 0 ? 1 : 0;
    if (c.picturesShow) EXPECT_GT(pictured, kPictureWidth * kPictureHeight / 4);
}

void nothing(KWindowGL&, KGraphicGL&) {}

INSTANTIATE_TEST_SUITE_P(
    Cases, KWindowGLClipCache,
    testing::Values(ClipCase{"NothingBetween", 20, 15, 150, 110, false, nothing},
                    ClipCase{"NothingBetweenWithTheViewport", 20, 15, 150, 110, true, nothing},
                    ClipCase{"FractionalAndPastTheEdges", -5.5f, 10.25f, 260.75f, 99.5f, false, nothing},
                    ClipCase{"AnotherClipBetween", 20, 15, 150, 110, false,
                             [](KWindowGL& window, KGraphicGL& picture) {
                                 window.setClipRect(true, 0, 0, 60, 40, false);
                                 picture.blitRect(0, 0, kPictureWidth, kPictureHeight, 10, 10);
                             }},
                    ClipCase{"TheSameBoxFromAnotherRectangleBetween", 20, 15, 150, 110, false,
                             [](KWindowGL& window, KGraphicGL&) {
                                 window.setClipRect(true, 20.5f, 15.5f, 150.5f, 110.5f, false);
                             }},
                    ClipCase{"TheViewportFlagTurnedBetween", 20, 15, 150, 110, false,
                             [](KWindowGL& window, KGraphicGL& picture) {
                                 window.setClipRect(true, 20, 15, 150, 110, true);
                                 picture.blitRect(0, 0, kPictureWidth, kPictureHeight, 50, 50);
                             }},
                    ClipCase{"TheViewportFlagTurnedBackBetween", 20, 15, 150, 110, true,
                             [](KWindowGL& window, KGraphicGL&) {
                                 window.setClipRect(true, 20, 15, 150, 110, false);
                             }},
                    ClipCase{"TheClipEndedBetween", 20, 15, 150, 110, false,
                             [](KWindowGL& window, KGraphicGL& picture) {
                                 window.setClipRect(false, 0, 0, 0, 0, false);
                                 picture.blitRect(0, 0, kPictureWidth, kPictureHeight, 0, 0);
                             }},
                    ClipCase{"AWorldViewBetween", 20, 15, 150, 110, true,
                             [](KWindowGL& window, KGraphicGL&) { window.setWorldView(0, 0, 0, 1, false); }},
                    ClipCase{"TheSameClipInARenderTargetBetween", 20, 15, 150, 110, false,
                             [](KWindowGL& window, KGraphicGL& picture) {
                                 KGraphicGL target;
                                 if (!target.makeRenderTarget(64, 64, true, true, false)) return;
                                 target.beginRenderToTarget();
                                 window.resetWorldView();
                                 window.setClipRect(true, 20, 15, 150, 110, false);
                                 picture.blitRect(0, 0, kPictureWidth, kPictureHeight, 5, 5);
                                 target.endRenderToTarget();
                                 target.blitRect(0, 0, 64, 64, 120, 80);
                             }},
                    ClipCase{"AScissorSetAndCountedOnAnotherPath", 20, 15, 150, 110, true,
                             [](KWindowGL&, KGraphicGL&) {
                                 KGLRenderState::clipChanging();
                                 glViewport(0, 0, 10, 10);
                                 glScissor(0, 0, 5, 5);
                             }},
                    ClipCase{"AFramePresented", 20, 15, 150, 110, false,
                             [](KWindowGL& window, KGraphicGL&) {
                                 window.flipBackBuffer(false);
                                 window.setWorldView(0, 0, 0, 1, true);
                             }},
                    ClipCase{"FullScreen", 20, 15, 150, 110, false,
                             [](KWindowGL& window, KGraphicGL&) {
                                 window.toggleFullScreen(true);
                                 window.setWorldView(0, 0, 0, 1, true);
                             },
                             false},
                    ClipCase{"FullScreenAndBack", 20, 15, 150, 110, true,
                             [](KWindowGL& window, KGraphicGL&) {
                                 window.toggleFullScreen(true);
                                 window.toggleFullScreen(false);
                                 window.setWorldView(0, 0, 0, 1, true);
                             }},
                    // The drawable grows under the game (a window resized from outside): the box scales with
                    // it once the window's messages are pumped.
                    ClipCase{"TheWindowResizedAndItsMessagesPumped", 20, 15, 150, 110, false,
                             [](KWindowGL& window, KGraphicGL&) {
                                 if (SDL_Window* w = SDL_GL_GetCurrentWindow())
                                     SDL_SetWindowSize(w, 300, 225);
                                 window.processEvents();
                             }},
                    ClipCase{"TheWindowResizedWithTheViewport", 20, 15, 150, 110, true,
                             [](KWindowGL& window, KGraphicGL&) {
                                 if (SDL_Window* w = SDL_GL_GetCurrentWindow())
                                     SDL_SetWindowSize(w, 400, 300);
                                 window.processEvents();
                             }}),
    [](const testing::TestParamInfo<ClipCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace clipcache
