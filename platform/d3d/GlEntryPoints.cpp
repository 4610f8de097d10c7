/*
 * Holds one process-wide table of OpenGL function pointers and fills it by name through
 * glProcAddress. load() must run before any pointer is called, because they all start null. It
 * separates required functions, which decide its result, from the three fence functions, which are
 * optional and kept only as a complete set.
 */
#include "platform/d3d/GlEntryPoints.h"

#include "platform/GlLoader.h"

namespace platform::d3d {

bool GlEntryPoints::loaded = false;
PFNGLACTIVETEXTUREPROC GlEntryPoints::activeTexture = nullptr;
PFNGLCLIENTACTIVETEXTUREARBPROC GlEntryPoints::clientActiveTexture = nullptr;
PFNGLGENFRAMEBUFFERSPROC GlEntryPoints::genFramebuffers = nullptr;
PFNGLDELETEFRAMEBUFFERSPROC GlEntryPoints::deleteFramebuffers = nullptr;
PFNGLBINDFRAMEBUFFERPROC GlEntryPoints::bindFramebuffer = nullptr;
PFNGLFRAMEBUFFERTEXTURE2DPROC GlEntryPoints::framebufferTexture2D = nullptr;
PFNGLFRAMEBUFFERRENDERBUFFERPROC GlEntryPoints::framebufferRenderbuffer = nullptr;
PFNGLCHECKFRAMEBUFFERSTATUSPROC GlEntryPoints::checkFramebufferStatus = nullptr;
PFNGLBLITFRAMEBUFFERPROC GlEntryPoints::blitFramebuffer = nullptr;
PFNGLGENRENDERBUFFERSPROC GlEntryPoints::genRenderbuffers = nullptr;
PFNGLDELETERENDERBUFFERSPROC GlEntryPoints::deleteRenderbuffers = nullptr;
PFNGLBINDRENDERBUFFERPROC GlEntryPoints::bindRenderbuffer = nullptr;
PFNGLRENDERBUFFERSTORAGEPROC GlEntryPoints::renderbufferStorage = nullptr;
PFNGLGENBUFFERSPROC GlEntryPoints::genBuffers = nullptr;
PFNGLDELETEBUFFERSPROC GlEntryPoints::deleteBuffers = nullptr;
PFNGLBINDBUFFERPROC GlEntryPoints::bindBuffer = nullptr;
PFNGLBUFFERDATAPROC GlEntryPoints::bufferData = nullptr;
PFNGLFENCESYNCPROC GlEntryPoints::fenceSync = nullptr;
PFNGLCLIENTWAITSYNCPROC GlEntryPoints::clientWaitSync = nullptr;
PFNGLDELETESYNCPROC GlEntryPoints::deleteSync = nullptr;

namespace {
// T is deduced from the pointer passed in, so the cast always matches the declared type. A failed
// lookup stores null, replacing whatever an earlier load() had put there.
template <typename T> bool glLayerResolve(T& pointer, const char* name) {
    pointer = reinterpret_cast<T>(glProcAddress(name));
    return pointer != nullptr;
}
} // namespace

bool GlEntryPoints::load() {
    // The &= operator does not short-circuit: every required name is looked up even after one has
    // failed.
    bool all = true;
    all &= glLayerResolve(activeTexture, "glActiveTexture");
    all &= glLayerResolve(clientActiveTexture, "glClientActiveTexture");
    all &= glLayerResolve(genFramebuffers, "glGenFramebuffers");
    all &= glLayerResolve(deleteFramebuffers, "glDeleteFramebuffers");
    all &= glLayerResolve(bindFramebuffer, "glBindFramebuffer");
    all &= glLayerResolve(framebufferTexture2D, "glFramebufferTexture2D");
    all &= glLayerResolve(framebufferRenderbuffer, "glFramebufferRenderbuffer");
    all &= glLayerResolve(checkFramebufferStatus, "glCheckFramebufferStatus");
    all &= glLayerResolve(blitFramebuffer, "glBlitFramebuffer");
    all &= glLayerResolve(genRenderbuffers, "glGenRenderbuffers");
    all &= glLayerResolve(deleteRenderbuffers, "glDeleteRenderbuffers");
    all &= glLayerResolve(bindRenderbuffer, "glBindRenderbuffer");
    all &= glLayerResolve(renderbufferStorage, "glRenderbufferStorage");
    all &= glLayerResolve(genBuffers, "glGenBuffers");
    all &= glLayerResolve(deleteBuffers, "glDeleteBuffers");
    all &= glLayerResolve(bindBuffer, "glBindBuffer");
    all &= glLayerResolve(bufferData, "glBufferData");
    // Here && stops at the first missing name, and the result stays out of all, so a driver
    // without fences still loads.
    const bool fences = glLayerResolve(fenceSync, "glFenceSync") && glLayerResolve(clientWaitSync, "glClientWaitSync") &&
                        glLayerResolve(deleteSync, "glDeleteSync");
    // Clears a partial set. If glFenceSync is found but glClientWaitSync is not, fenceSync is
    // already set and deleteSync was not looked up in this call; afterwards all three are null, so
    // testing one tells about the others.
    if (!fences) {
        fenceSync = nullptr;
        clientWaitSync = nullptr;
        deleteSync = nullptr;
    }
    // After a failure the required pointers that were found stay set, so a non-null pointer does
    // not prove the table complete; this flag does, for the required functions.
    loaded = all;
    return all;
}

} // namespace platform::d3d
