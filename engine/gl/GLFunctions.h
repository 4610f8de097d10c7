#pragma once
#include <GL/gl.h>
#include <GL/glext.h>

// OpenGL entry points past version 1.1 and the capabilities they give, found for the current
// context. The window fills this once its context exists (`GLFunctions::load`); pictures and batches
// read the flags and call through the pointers. A capability is on only when its extension is listed
// AND every entry point it needs resolves; otherwise its pointers are all forgotten, so a half
// present extension can never be called into.
class GLFunctions {
public:
    // Resolves everything for the current context; false when there is no context.
    static bool load();
    // Forgets every pointer and capability (the context is going away).
    static void reset();

    // Rectangle textures ("GL_NV_texture_rectangle" or "GL_EXT_texture_rectangle").
    static bool nonSquareTextures;
    // "GL_ARB_multitexture" with glActiveTextureARB, glClientActiveTextureARB, glMultiTexCoord2fARB.
    static bool multitexture;
    // "GL_ARB_vertex_buffer_object" with glGenBuffersARB, glBindBufferARB, glBufferDataARB,
    // glDeleteBuffersARB.
    static bool vertexBufferObjects;
    // Render targets are framebuffer objects: "GL_ARB_framebuffer_object" (core names) or
    // "GL_EXT_framebuffer_object" (EXT names).
    static bool framebufferObjects;
    // Fragment programs: "GL_ARB_shading_language_100", "GL_ARB_shader_objects" and the
    // program entry points.
    static bool pixelShaders;
    // Clamp to edge: 2 from version 1.2 or "GL_EXT_texture_edge_clamp", 1 for
    // "GL_SGIS_texture_edge_clamp", else 0.
    static int clampMode;
    // The version string read as a number (1 when missing).
    static double version;

    // multitexturing
    static PFNGLACTIVETEXTUREARBPROC glActiveTextureARB;
    static PFNGLCLIENTACTIVETEXTUREARBPROC glClientActiveTextureARB;
    static PFNGLMULTITEXCOORD2FARBPROC glMultiTexCoord2fARB;

    // vertex buffer objects
    static PFNGLGENBUFFERSARBPROC glGenBuffersARB;
    static PFNGLBINDBUFFERARBPROC glBindBufferARB;
    static PFNGLBUFFERDATAARBPROC glBufferDataARB;
    static PFNGLDELETEBUFFERSARBPROC glDeleteBuffersARB;

    // framebuffer objects (the EXT and core entry points share signatures)
    static PFNGLGENFRAMEBUFFERSPROC glGenFramebuffers;
    static PFNGLDELETEFRAMEBUFFERSPROC glDeleteFramebuffers;
    static PFNGLBINDFRAMEBUFFERPROC glBindFramebuffer;
    static PFNGLFRAMEBUFFERTEXTURE2DPROC glFramebufferTexture2D;
    static PFNGLCHECKFRAMEBUFFERSTATUSPROC glCheckFramebufferStatus;
    static PFNGLGENRENDERBUFFERSPROC glGenRenderbuffers;
    static PFNGLDELETERENDERBUFFERSPROC glDeleteRenderbuffers;
    static PFNGLBINDRENDERBUFFERPROC glBindRenderbuffer;
    static PFNGLRENDERBUFFERSTORAGEPROC glRenderbufferStorage;
    static PFNGLFRAMEBUFFERRENDERBUFFERPROC glFramebufferRenderbuffer;

    // fragment programs
    static PFNGLPROGRAMSTRINGARBPROC glProgramStringARB;
    static PFNGLBINDPROGRAMARBPROC glBindProgramARB;
    static PFNGLGENPROGRAMSARBPROC glGenProgramsARB;
    static PFNGLDELETEPROGRAMSARBPROC glDeleteProgramsARB;
    static PFNGLPROGRAMLOCALPARAMETER4FARBPROC glProgramLocalParameter4fARB;
};
