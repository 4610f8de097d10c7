#pragma once
#include <string>

// Reaches OpenGL through SDL so that the renderer never includes SDL itself: entry points beyond
// OpenGL 1.1 must be looked up at run time, and the answer depends on the current context.
namespace platform {

// The address of an OpenGL entry point for the current context, or null when the driver has none.
void* glProcAddress(const char* name);

// True when the current context lists the extension `name` (e.g. "GL_ARB_vertex_buffer_object").
bool glHasExtension(const char* name);

// The text of the last SDL failure, for log lines.
std::string glLastError();

} // namespace platform
