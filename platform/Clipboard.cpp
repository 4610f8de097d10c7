/*
 * Passes text between strings and SDL's clipboard once video is running.
 */
#include "platform/Clipboard.h"

#include <SDL.h>

namespace platform {

bool Clipboard::setText(const std::string& utf8) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    return SDL_SetClipboardText(utf8.c_str()) == 0;
}

bool Clipboard::getText(std::string& utf8) {
    utf8.clear();
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return false;
    // SDL allocates this copy, so SDL_free must release it after the string has copied it.
    char* text = SDL_GetClipboardText();
    if (!text) return false;
    utf8 = text;
    SDL_free(text);
    return !utf8.empty();
}

} // namespace platform
