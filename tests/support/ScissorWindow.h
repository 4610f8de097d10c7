#pragma once
#include "engine/gl/KGLRenderState.h"
#include "tests/support/RecordingBackEnd.h"

#include <GL/gl.h>

namespace testsupport {

// A recording window for drawing tests over a GlTestContext: the drawing context's clip rectangle
// becomes the OpenGL scissor box of a frame `height` pixels high; the world matrix stays the
// identity. Picture draws still waiting in the renderer's queue were clipped by the old box, so
// they are drawn before the box changes.
class ScissorWindow : public RecordingWindow {
public:
    explicit ScissorWindow(int height) : m_height(height) {}
    void setWorldMatrix(const float*) override {}
    void setClipRect(bool enable, float x1, float y1, float x2, float y2, bool) override {
        KGLRenderState::flushPending();
        if (!enable) {
            glDisable(GL_SCISSOR_TEST);
            return;
        }
        glEnable(GL_SCISSOR_TEST);
        glScissor(GLint(x1), GLint(m_height - y2), GLsizei(x2 - x1), GLsizei(y2 - y1));
    }

private:
    int m_height;
};

} // namespace testsupport
