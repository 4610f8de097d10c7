#pragma once
#include <GL/gl.h>
#include <GL/glext.h>

// What the files of the OpenGL picture (KGraphicGL.cpp and the KGraphicGL*.cpp beside it) share
// besides the class itself. Private to those files: nothing else includes it.
namespace KGraphicGLInternal {

// Smallest power of two not below n (1 for n <= 1).
inline int nextPowerOfTwo(int n) {
    int p = 1;
    while (p < n && p < (1 << 30)) {
        p <<= 1;
    }
    return p;
}

inline GLuint currentFramebuffer() {
    GLint binding = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &binding);
    return GLuint(binding);
}

} // namespace KGraphicGLInternal
