/*
 * Wraps SDL's OpenGL queries, answering null or false without asking SDL when the calling thread
 * has no current context.
 */
#include "platform/GlLoader.h"

#include <SDL.h>

namespace platform {

void* glProcAddress(const char* name) {
    if (name == nullptr || SDL_GL_GetCurrentContext() == nullptr) {
        return nullptr;
    }
    return SDL_GL_GetProcAddress(name);
}

bool glHasExtension(const char* name) {
    if (name == nullptr || SDL_GL_GetCurrentContext() == nullptr) {
        return false;
    }
    return SDL_GL_ExtensionSupported(name) == SDL_TRUE;
}

std::string glLastError() {
    // Ask right after a failure: a later SDL error replaces the text.
    return SDL_GetError();
}

} // namespace platform
