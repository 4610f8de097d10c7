#pragma once
// A test fixture that draws through the OpenGL pictures into a small offscreen frame: the engine
// makes its pictures and batches for OpenGL, the game's size and window are the frame's, and
// everything is put back afterwards.
#include "engine/KResource.h"
#include "framework/AppServices.h"
#include "tests/support/GlPictures.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/RecordingBackEnd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace testsupport {

class GlPictureTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 96;

    // The game window as the drawing context sees it: no world matrix, no clipping.
    class PlainWindow : public RecordingWindow {
    public:
        void setWorldMatrix(const float*) override {}
        void setClipRect(bool, float, float, float, float, bool) override {}
    };

    // The pixel is the colour give or take a little in each channel.
    static bool Near(std::uint32_t pixel, int r, int g, int b) {
        return std::abs(red(pixel) - r) <= 14 && std::abs(green(pixel) - g) <= 14 &&
               std::abs(blue(pixel) - b) <= 14;
    }

    void SetUp() override {
        TIDE_REQUIRE_GL(m_gl);
        KResource::createFileSystemArchive();
        testsupport::useGlPictures(kWidth, kHeight, &m_window);
    }
    void TearDown() override {
        Tide::AppServices::Reset();
        setPictureMakers(nullptr, nullptr);
    }

    GlTestContext m_gl{kWidth, kHeight};
    PlainWindow m_window;
};

} // namespace testsupport
