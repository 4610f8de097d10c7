/*
 * Sets up a hidden window with an OpenGL context for one test, puts the view and the renderer's
 * state at a known start, and reads drawn pixels back. The constructor goes from SDL video to
 * window to context and stops at the first step that fails, leaving the reason in m_error and
 * m_context null; ok() and the reading methods go by that null. Drawing and reading both use the
 * back buffer, and no method here swaps it. OpenGL counts rows from the bottom, so readFrame and
 * pixel turn them over for callers who count from the top.
 */
#include "tests/support/GlTestContext.h"

#include <SDL.h>
#include <GL/gl.h>

#include "engine/gl/GLFunctions.h"
#include "engine/gl/KGLRenderState.h"

namespace testsupport {

GlTestContext::GlTestContext(int width, int height) : m_width(width), m_height(height) {
    // SDL stays initialised for the rest of the process: tests make many contexts in a row.
    if ((SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        m_error = std::string("SDL video: ") + SDL_GetError();
        return;
    }
    // SDL keeps these attributes between windows, so values set for an earlier context are dropped
    // first. They have to be set before the window is created to count for it.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_Window* window = SDL_CreateWindow("tests", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                                          height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr) {
        m_error = std::string("window: ") + SDL_GetError();
        return;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        m_error = std::string("context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        return;
    }
    // The members are filled once both handles exist, so a failed construction leaves the
    // destructor nothing to free.
    m_window = window;
    m_context = context;
    SDL_GL_MakeCurrent(window, context);
    GLFunctions::load();

    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDrawBuffer(GL_BACK);
    // Reads follow the draws to the back buffer, which holds the frame because it is never
    // swapped.
    glReadBuffer(GL_BACK);
    // What a window does when it opens: the renderer's cached state starts from scratch.
    resetGLRenderState(nullptr, width, height, 0, 0, width, height, false);
    clear(0, 0, 0, 0);
}

GlTestContext::~GlTestContext() {
    // Teardown runs backwards: the context is detached, then deleted, and its window goes last.
    if (m_context != nullptr) {
        GLFunctions::reset();
        SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_window), nullptr);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_context));
    }
    if (m_window != nullptr) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(m_window));
    }
}

void GlTestContext::clear(float r, float g, float b, float a) {
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

std::vector<std::uint32_t> GlTestContext::readFrame() const {
    std::vector<std::uint32_t> bottomUp(static_cast<size_t>(m_width) * m_height);
    std::vector<std::uint32_t> topDown(bottomUp.size());
    // Without a context the result is still full size but all zero, so indexing by width and
    // height stays in range.
    if (m_context == nullptr) {
        return topDown;
    }
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // Row y of the result is row height - 1 - y of the read: with 96 rows, row 0 comes from row
    // 95.
    for (int y = 0; y < m_height; ++y) {
        std::copy_n(bottomUp.begin() + static_cast<ptrdiff_t>(m_height - 1 - y) * m_width, m_width,
                    topDown.begin() + static_cast<ptrdiff_t>(y) * m_width);
    }
    return topDown;
}

std::uint32_t GlTestContext::pixel(int x, int y) const {
    std::uint32_t value = 0;
    if (m_context == nullptr || x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return value;
    }
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, m_height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &value);
    return value;
}

} // namespace testsupport
