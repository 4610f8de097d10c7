#pragma once
#include <GL/gl.h>
#include <GL/glext.h>

namespace platform::d3d {

// The OpenGL entry points beyond 1.1 that the device layer draws with, found for the current
// context. A device cannot be made without the required ones (framebuffer objects with blits,
// multitexturing, buffer objects); fences are optional (event queries then wait for glFinish).
struct GlEntryPoints {
    // Looks everything up for the current context; false when a required entry point is missing.
    static bool load();
    static bool loaded;

    static PFNGLACTIVETEXTUREPROC activeTexture;
    static PFNGLCLIENTACTIVETEXTUREARBPROC clientActiveTexture;
    static PFNGLGENFRAMEBUFFERSPROC genFramebuffers;
    static PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers;
    static PFNGLBINDFRAMEBUFFERPROC bindFramebuffer;
    static PFNGLFRAMEBUFFERTEXTURE2DPROC framebufferTexture2D;
    static PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer;
    static PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus;
    static PFNGLBLITFRAMEBUFFERPROC blitFramebuffer;
    static PFNGLGENRENDERBUFFERSPROC genRenderbuffers;
    static PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers;
    static PFNGLBINDRENDERBUFFERPROC bindRenderbuffer;
    static PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage;
    static PFNGLGENBUFFERSPROC genBuffers;
    static PFNGLDELETEBUFFERSPROC deleteBuffers;
    static PFNGLBINDBUFFERPROC bindBuffer;
    static PFNGLBUFFERDATAPROC bufferData;
    static PFNGLFENCESYNCPROC fenceSync;
    static PFNGLCLIENTWAITSYNCPROC clientWaitSync;
    static PFNGLDELETESYNCPROC deleteSync;
};

} // namespace platform::d3d
