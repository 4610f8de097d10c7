// A drawing context skips setting the world matrix and clip box again while its own clip and the
// window's stamp are those of its last set-up. Each case draws through a context, does something in
// between, and draws through the same context again; the frame, the scissor box and the viewport
// must be those made when the set-up is made in full (a fresh context with the same clip and
// matrices drawing, the window given another clip and matrix just before), pixel for pixel.
#include "engine/KFactories.h"
#include "engine/gl/KGLRenderState.h"
#include "engine/gl/KGraphicGL.h"
#include "engine/gl/KWindowGL.h"
#include "framework/AppServices.h"
#include "framework/Graphics.h"
#include "framework/TideImage.h"
#include "framework/Transform.h"
#include "tests/engine/gl/PatternPicture.h"
#include "tests/support/FrameDifference.h"
#include "tests/support/GlPictures.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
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
constexpr int kImageWidth = 40;
constexpr int kImageHeight = 30;

struct SetUpCase {
    const char* name;
    bool alsoViewport;
    // What happens between the context's two draws.
    std::function<void(KWindowGL& window, Tide::Graphics& own, Tide::TideImage& image)> between;
};

void PrintTo(const SetUpCase& c, std::ostream* os) {
    *os << c.name;
}

struct Frame {
    std::array<GLint, 4> scissor{};
    std::array<GLint, 4> viewport{};
    std::vector<uint32_t> pixels; // bottom row first; empty: no window
};

Frame drawCase(const SetUpCase& c, bool madeAgain) {
    Frame out;
    std::unique_ptr<KWindowGL> window(new KWindowGL(true));
    if (!window->createGameWindow(kGameWidth, kGameHeight, -1, true, "set-up")) return out;
    testsupport::useGlPictures(kGameWidth, kGameHeight, window.get());
    const std::vector<uint32_t> pixels = testsupport::patternPixels(kImageWidth, kImageHeight);
    {
        Tide::TideImage image;
        image.SetBits(pixels.data(), kImageWidth, kImageHeight);
        window->setClearColor(0.1f, 0.2f, 0.3f, 1);
        window->setWorldView(0, 0, 0, 1, true);
        Tide::Graphics g;
        g.SetClipRect(20, 15, 130, 95);
        g.clipViewport = c.alsoViewport;
        g.DrawImage(&image, 30, 20);
        g.DrawImage(&image, 60, 40);
        c.between(*window, g, image);
        // Made again: a fresh context with the same clip and matrices draws, after the window was
        // given another clip box and world matrix, so that its set-up is made in full.
        Tide::Graphics fresh;
        fresh.clipRect = g.clipRect;
        fresh.clipViewport = g.clipViewport;
        fresh.transformStack = g.transformStack;
        if (madeAgain) {
            static constexpr float kShifted[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 3, 0, 1};
            window->setClipRect(true, 1, 2, 3, 4, c.alsoViewport);
            window->setWorldMatrix(kShifted);
        }
        // Over the clip's edges, so that a box or matrix left from before shows.
        Tide::Graphics& second = madeAgain ? fresh : g;
        for (int i = 0; i < 5; ++i)
            second.DrawImage(&image, i * 37, i * 27);
        KGLRenderState::flushPending();
        glGetIntegerv(GL_SCISSOR_BOX, out.scissor.data());
        glGetIntegerv(GL_VIEWPORT, out.viewport.data());
        glFinish();
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        out.pixels.assign(size_t(kGameWidth) * size_t(kGameHeight), 0);
        glReadPixels(0, 0, kGameWidth, kGameHeight, GL_RGBA, GL_UNSIGNED_BYTE, out.pixels.data());
        for (uint32_t& p : out.pixels)
            p &= 0xFFFFFFu;
    }
    Tide::AppServices::Reset();
    Tide::Graphics::SetCurrentRenderTarget(nullptr);
    setPictureMakers(nullptr, nullptr);
    window.reset();
    return out;
}

class GraphicsSetUp : public testing::TestWithParam<SetUpCase> {};

TEST_P(GraphicsSetUp, TheSecondDrawsShowWhatASetUpMadeAgainShows) {
    const SetUpCase& c = GetParam();
    const Frame frame = drawCase(c, false);
    if (frame.pixels.empty()) {
        std::fprintf(stderr, "*** SKIPPED: no OpenGL window could be created ***\n");
        GTEST_SKIP() << "no OpenGL window could be created";
    }
    const Frame reference = drawCase(c, true);
    EXPECT_EQ(frame.scissor, reference.scissor);
    EXPECT_EQ(frame.viewport, reference.viewport);
    ASSERT_EQ(frame.pixels.size(), reference.pixels.size());
    EXPECT_EQ(testsupport::countDifferingPixels(frame.pixels, reference.pixels, kGameWidth, "made in full"), 0);
    // The image is on screen at all: more than a few pixels are neither the clear colour nor black.
    int pictured = 0;
    for (const uint32_t p : reference.pixels)
        pictured += p != 0x4C331Au && p != 0 ? 1 : 0;
    EXPECT_GT(pictured, kImageWidth * kImageHeight / 4);
}

void nothing(KWindowGL&, Tide::Graphics&, Tide::TideImage&) {}

INSTANTIATE_TEST_SUITE_P(
    Cases, GraphicsSetUp,
    testing::Values(
        SetUpCase{"NothingBetween", false, nothing},
        SetUpCase{"NothingBetweenWithTheViewport", true, nothing},
        SetUpCase{"AnotherContextsClipBetween", false,
                  [](KWindowGL&, Tide::Graphics&, Tide::TideImage& image) {
                      Tide::Graphics other;
                      other.SetClipRect(0, 0, 60, 40);
                      other.DrawImage(&image, 10, 10);
                  }},
        SetUpCase{"AnotherContextsViewportClipBetween", false,
                  [](KWindowGL&, Tide::Graphics&, Tide::TideImage& image) {
                      Tide::Graphics other;
                      other.SetClipRect(20, 15, 130, 95);
                      other.clipViewport = true;
                      other.DrawImage(&image, 10, 10);
                  }},
        SetUpCase{"AnotherContextsTransformBetween", true,
                  [](KWindowGL&, Tide::Graphics&, Tide::TideImage& image) {
                      Tide::Graphics other;
                      Tide::Transform t;
                      t.Translate(15, 25);
                      other.PushTransform(t);
                      other.DrawImage(&image, 0, 0);
                  }},
        SetUpCase{"TheWindowsClipEndedBetween", false,
                  [](KWindowGL& window, Tide::Graphics&, Tide::TideImage&) {
                      window.setClipRect(false, 0, 0, 0, 0, false);
                  }},
        SetUpCase{"AWorldViewBetween", false,
                  [](KWindowGL& window, Tide::Graphics&, Tide::TideImage&) {
                      window.setWorldView(10, 5, 0, 1, false);
                  }},
        SetUpCase{"ARenderTargetDrawnIntoBetween", false,
                  [](KWindowGL& window, Tide::Graphics&, Tide::TideImage& image) {
                      KGraphicGL target;
                      if (!target.makeRenderTarget(64, 64, true, true, false)) return;
                      target.beginRenderToTarget();
                      window.resetWorldView();
                      window.setClipRect(true, 20, 15, 130, 95, false);
                      image.GetPicture()->blitRect(0, 0, kImageWidth, kImageHeight, 5, 5);
                      target.endRenderToTarget();
                      target.blitRect(0, 0, 64, 64, 120, 80);
                  }},
        SetUpCase{"AScissorSetAndCountedOnAnotherPath", true,
                  [](KWindowGL&, Tide::Graphics&, Tide::TideImage&) {
                      KGLRenderState::clipChanging();
                      glViewport(0, 0, 10, 10);
                      glScissor(0, 0, 5, 5);
                  }},
        SetUpCase{"AFramePresented", false,
                  [](KWindowGL& window, Tide::Graphics&, Tide::TideImage&) {
                      window.flipBackBuffer(false);
                      window.setWorldView(0, 0, 0, 1, true);
                  }},
        SetUpCase{"ThisContextsClipChanged", false,
                  [](KWindowGL&, Tide::Graphics& own, Tide::TideImage&) { own.SetClipRect(40, 30, 60, 50); }},
        SetUpCase{"ThisContextsViewportFlagTurned", false,
                  [](KWindowGL&, Tide::Graphics& own, Tide::TideImage&) { own.clipViewport = true; }},
        SetUpCase{"ThisContextsTransformPushed", false,
                  [](KWindowGL&, Tide::Graphics& own, Tide::TideImage&) {
                      Tide::Transform t;
                      t.Translate(9, 4);
                      own.PushTransform(t);
                  }}),
    [](const testing::TestParamInfo<SetUpCase>& info) { return std::string(info.param.name); });

} // namespace
