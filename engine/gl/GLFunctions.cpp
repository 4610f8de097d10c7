/*
 * Finds out what the current OpenGL context offers and fetches the entry points of its optional
 * features. load() starts from reset(), reads the version and then tries each group of functions,
 * and the group's flag becomes true only if its extensions are listed and all its functions are
 * found. A group that fails has its pointers cleared, so code that tests the flag first never
 * meets a half-filled group. Everything is static and therefore shared by the whole program, and
 * load() needs a current context.
 */
#include "engine/gl/GLFunctions.h"

#include <cstdio>
#include <cstdlib>

#include "platform/GlLoader.h"

// The starting values are the ones reset() restores: no feature present, version 1.0.
bool GLFunctions::nonSquareTextures = false;
bool GLFunctions::multitexture = false;
bool GLFunctions::vertexBufferObjects = false;
bool GLFunctions::framebufferObjects = false;
bool GLFunctions::pixelShaders = false;
// 0 means no edge clamping was found, 1 that only the SGIS extension offers it, and 2 that OpenGL
// 1.2 or the EXT extension does.
int GLFunctions::clampMode = 0;
double GLFunctions::version = 1.0;

// Null until load() has found the whole group, so test `multitexture` before calling one of these;
// the groups below go with their own flags in the same way.
PFNGLACTIVETEXTUREARBPROC GLFunctions::glActiveTextureARB = nullptr;
PFNGLCLIENTACTIVETEXTUREARBPROC GLFunctions::glClientActiveTextureARB = nullptr;
PFNGLMULTITEXCOORD2FARBPROC GLFunctions::glMultiTexCoord2fARB = nullptr;

PFNGLGENBUFFERSARBPROC GLFunctions::glGenBuffersARB = nullptr;
PFNGLBINDBUFFERARBPROC GLFunctions::glBindBufferARB = nullptr;
PFNGLBUFFERDATAARBPROC GLFunctions::glBufferDataARB = nullptr;
PFNGLDELETEBUFFERSARBPROC GLFunctions::glDeleteBuffersARB = nullptr;

// These hold either the core functions or their EXT versions, and callers use the same names for
// both.
PFNGLGENFRAMEBUFFERSPROC GLFunctions::glGenFramebuffers = nullptr;
PFNGLDELETEFRAMEBUFFERSPROC GLFunctions::glDeleteFramebuffers = nullptr;
PFNGLBINDFRAMEBUFFERPROC GLFunctions::glBindFramebuffer = nullptr;
PFNGLFRAMEBUFFERTEXTURE2DPROC GLFunctions::glFramebufferTexture2D = nullptr;
PFNGLCHECKFRAMEBUFFERSTATUSPROC GLFunctions::glCheckFramebufferStatus = nullptr;
PFNGLGENRENDERBUFFERSPROC GLFunctions::glGenRenderbuffers = nullptr;
PFNGLDELETERENDERBUFFERSPROC GLFunctions::glDeleteRenderbuffers = nullptr;
PFNGLBINDRENDERBUFFERPROC GLFunctions::glBindRenderbuffer = nullptr;
PFNGLRENDERBUFFERSTORAGEPROC GLFunctions::glRenderbufferStorage = nullptr;
PFNGLFRAMEBUFFERRENDERBUFFERPROC GLFunctions::glFramebufferRenderbuffer = nullptr;

PFNGLPROGRAMSTRINGARBPROC GLFunctions::glProgramStringARB = nullptr;
PFNGLBINDPROGRAMARBPROC GLFunctions::glBindProgramARB = nullptr;
PFNGLGENPROGRAMSARBPROC GLFunctions::glGenProgramsARB = nullptr;
PFNGLDELETEPROGRAMSARBPROC GLFunctions::glDeleteProgramsARB = nullptr;
PFNGLPROGRAMLOCALPARAMETER4FARBPROC GLFunctions::glProgramLocalParameter4fARB = nullptr;

namespace {

// Looks one entry point up, noting in `all` when it is missing.
template <typename T> void resolve(T& pointer, const char* name, bool& all) {
    // The pointer is assigned even when the lookup fails, so an address from an earlier attempt
    // cannot remain.
    pointer = reinterpret_cast<T>(platform::glProcAddress(name));
    if (pointer == nullptr) {
        // Only ever lowers the flag, so one flag can be passed through a series of lookups and
        // still remember the first failure.
        all = false;
    }
}

bool loadMultitexture() {
    // The extension list decides first, because some platforms' loaders return an address even for
    // functions the driver does not support. The lookups run in either case, and the block below
    // clears what they found if something is missing.
    bool all = platform::glHasExtension("GL_ARB_multitexture");
    resolve(GLFunctions::glActiveTextureARB, "glActiveTextureARB", all);
    resolve(GLFunctions::glClientActiveTextureARB, "glClientActiveTextureARB", all);
    resolve(GLFunctions::glMultiTexCoord2fARB, "glMultiTexCoord2fARB", all);
    if (!all) {
        GLFunctions::glActiveTextureARB = nullptr;
        GLFunctions::glClientActiveTextureARB = nullptr;
        GLFunctions::glMultiTexCoord2fARB = nullptr;
    }
    return all;
}

// Works like loadMultitexture: all four functions or none, since a buffer that can be created but
// not filled or deleted is of no use.
bool loadBuffers() {
    bool all = platform::glHasExtension("GL_ARB_vertex_buffer_object");
    resolve(GLFunctions::glGenBuffersARB, "glGenBuffersARB", all);
    resolve(GLFunctions::glBindBufferARB, "glBindBufferARB", all);
    resolve(GLFunctions::glBufferDataARB, "glBufferDataARB", all);
    resolve(GLFunctions::glDeleteBuffersARB, "glDeleteBuffersARB", all);
    if (!all) {
        GLFunctions::glGenBuffersARB = nullptr;
        GLFunctions::glBindBufferARB = nullptr;
        GLFunctions::glBufferDataARB = nullptr;
        GLFunctions::glDeleteBuffersARB = nullptr;
    }
    return all;
}

// `suffix` is "" for the core names of GL_ARB_framebuffer_object, "EXT" for the older extension.
bool loadFramebuffers(const char* suffix) {
    bool all = true;
    auto name = [suffix](const char* base) {
        // Every call writes to the same buffer, so a name is valid only until the next one is
        // built; each resolve() is done with it by then. With "EXT" the longest name,
        // glFramebufferRenderbufferEXT, has 28 characters and fits easily.
        static thread_local char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%s%s", base, suffix);
        return buffer;
    };
    resolve(GLFunctions::glGenFramebuffers, name("glGenFramebuffers"), all);
    resolve(GLFunctions::glDeleteFramebuffers, name("glDeleteFramebuffers"), all);
    resolve(GLFunctions::glBindFramebuffer, name("glBindFramebuffer"), all);
    resolve(GLFunctions::glFramebufferTexture2D, name("glFramebufferTexture2D"), all);
    resolve(GLFunctions::glCheckFramebufferStatus, name("glCheckFramebufferStatus"), all);
    resolve(GLFunctions::glGenRenderbuffers, name("glGenRenderbuffers"), all);
    resolve(GLFunctions::glDeleteRenderbuffers, name("glDeleteRenderbuffers"), all);
    resolve(GLFunctions::glBindRenderbuffer, name("glBindRenderbuffer"), all);
    resolve(GLFunctions::glRenderbufferStorage, name("glRenderbufferStorage"), all);
    resolve(GLFunctions::glFramebufferRenderbuffer, name("glFramebufferRenderbuffer"), all);
    return all;
}

// Shared by load(), after both attempts have failed, and by reset().
void forgetFramebuffers() {
    GLFunctions::glGenFramebuffers = nullptr;
    GLFunctions::glDeleteFramebuffers = nullptr;
    GLFunctions::glBindFramebuffer = nullptr;
    GLFunctions::glFramebufferTexture2D = nullptr;
    GLFunctions::glCheckFramebufferStatus = nullptr;
    GLFunctions::glGenRenderbuffers = nullptr;
    GLFunctions::glDeleteRenderbuffers = nullptr;
    GLFunctions::glBindRenderbuffer = nullptr;
    GLFunctions::glRenderbufferStorage = nullptr;
    GLFunctions::glFramebufferRenderbuffer = nullptr;
}

// Needs both extensions and all five functions; otherwise the whole group is cleared and
// pixelShaders stays false.
bool loadPrograms() {
    bool all = platform::glHasExtension("GL_ARB_shading_language_100") &&
               platform::glHasExtension("GL_ARB_shader_objects");
    resolve(GLFunctions::glProgramStringARB, "glProgramStringARB", all);
    resolve(GLFunctions::glBindProgramARB, "glBindProgramARB", all);
    resolve(GLFunctions::glGenProgramsARB, "glGenProgramsARB", all);
    resolve(GLFunctions::glDeleteProgramsARB, "glDeleteProgramsARB", all);
    resolve(GLFunctions::glProgramLocalParameter4fARB, "glProgramLocalParameter4fARB", all);
    if (!all) {
        GLFunctions::glProgramStringARB = nullptr;
        GLFunctions::glBindProgramARB = nullptr;
        GLFunctions::glGenProgramsARB = nullptr;
        GLFunctions::glDeleteProgramsARB = nullptr;
        GLFunctions::glProgramLocalParameter4fARB = nullptr;
    }
    return all;
}

} // namespace

bool GLFunctions::load() {
    // Clears the results of an earlier context first. An early return then leaves every feature
    // off, and clampMode, which is set only when a clamp is found, starts from 0.
    reset();
    // If even this basic function cannot be looked up, there is no OpenGL to question, and the
    // call below must not be made.
    if (platform::glProcAddress("glGetString") == nullptr) {
        return false;
    }
    const char* versionText = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // strtod stops at the first character that does not belong to the number, so "2.1.0" gives
    // 2.1. A text that does not start with a number gives 0, which the next check turns into 1.0.
    version = versionText != nullptr ? std::strtod(versionText, nullptr) : 1.0;
    if (version <= 0.0) {
        version = 1.0;
    }
    nonSquareTextures = platform::glHasExtension("GL_NV_texture_rectangle") ||
                        platform::glHasExtension("GL_EXT_texture_rectangle");
    // Edge clamping has been part of the core since 1.2, so newer drivers need not list the
    // extension.
    if (version >= 1.2 || platform::glHasExtension("GL_EXT_texture_edge_clamp")) {
        clampMode = 2;
    } else if (platform::glHasExtension("GL_SGIS_texture_edge_clamp")) {
        clampMode = 1;
    }
    multitexture = loadMultitexture();
    vertexBufferObjects = loadBuffers();
    // The EXT functions are tried only if the core ones are not listed or not complete. The second
    // attempt assigns all ten pointers again, so the two sets are never mixed.
    framebufferObjects = (platform::glHasExtension("GL_ARB_framebuffer_object") && loadFramebuffers("")) ||
                         (platform::glHasExtension("GL_EXT_framebuffer_object") && loadFramebuffers("EXT"));
    if (!framebufferObjects) {
        forgetFramebuffers();
    }
    pixelShaders = loadPrograms();
    // True means that OpenGL answered, not that some optional feature exists; the flags tell that.
    return true;
}

// Forgets flags and pointers together, so no flag can promise functions that are gone. A pointer
// added to the class has to be cleared here as well.
void GLFunctions::reset() {
    nonSquareTextures = multitexture = vertexBufferObjects = framebufferObjects = pixelShaders = false;
    clampMode = 0;
    version = 1.0;
    glActiveTextureARB = nullptr;
    glClientActiveTextureARB = nullptr;
    glMultiTexCoord2fARB = nullptr;
    glGenBuffersARB = nullptr;
    glBindBufferARB = nullptr;
    glBufferDataARB = nullptr;
    glDeleteBuffersARB = nullptr;
    forgetFramebuffers();
    glProgramStringARB = nullptr;
    glBindProgramARB = nullptr;
    glGenProgramsARB = nullptr;
    glDeleteProgramsARB = nullptr;
    glProgramLocalParameter4fARB = nullptr;
}
