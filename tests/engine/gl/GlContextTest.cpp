#include <GL/gl.h>
#include <gtest/gtest.h>

#include "engine/gl/GLFunctions.h"
#include "tests/support/GlTestContext.h"

using testsupport::GlTestContext;

// The test context itself: everything else in this executable trusts its read-back.
TEST(GlTestContext, ClearsAndReadsBackTopDown) {
    GlTestContext gl(64, 32);
    TIDE_REQUIRE_GL(gl);
    gl.clear(1, 0, 0, 1);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 64, 16); // the bottom half in OpenGL terms
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    EXPECT_EQ(gl.pixel(0, 0), testsupport::rgba(255, 0, 0, 255));
    EXPECT_EQ(gl.pixel(63, 31), testsupport::rgba(0, 0, 255, 255));
    auto frame = gl.readFrame();
    ASSERT_EQ(frame.size(), 64u * 32u);
    EXPECT_EQ(frame[5 * 64 + 5], testsupport::rgba(255, 0, 0, 255));
    EXPECT_EQ(frame[20 * 64 + 5], testsupport::rgba(0, 0, 255, 255));
}

TEST(GLFunctions, ResolvesWhatTheRendererNeedsAndForgetsOnReset) {
    {
        GlTestContext gl(16, 16);
        TIDE_REQUIRE_GL(gl);
        EXPECT_GE(GLFunctions::version, 1.1);
        EXPECT_EQ(GLFunctions::clampMode, 2);
        // A capability and its pointers come together or not at all.
        EXPECT_EQ(GLFunctions::framebufferObjects, GLFunctions::glGenFramebuffers != nullptr);
        EXPECT_EQ(GLFunctions::vertexBufferObjects, GLFunctions::glGenBuffersARB != nullptr);
        EXPECT_EQ(GLFunctions::multitexture, GLFunctions::glActiveTextureARB != nullptr);
        // Mesa's software driver offers all of these; render targets depend on them.
        EXPECT_TRUE(GLFunctions::framebufferObjects);
        EXPECT_TRUE(GLFunctions::vertexBufferObjects);
        EXPECT_TRUE(GLFunctions::multitexture);
    }
    EXPECT_FALSE(GLFunctions::framebufferObjects);
    EXPECT_EQ(GLFunctions::glBindFramebuffer, nullptr);
    EXPECT_FALSE(GLFunctions::load()) << "no context is current any more";
}
