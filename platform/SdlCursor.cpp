/*
 * Makes SDL cursors from system shapes or from a pair of bit planes, and sets, frees and shows
 * them. The plane route first repacks its input with convertPlanes, then hands the result to SDL.
 * Setting, freeing and showing do nothing unless SDL video is running.
 */
#include "platform/SdlCursor.h"

#include <SDL.h>

#include <iterator>

namespace platform {

void* SdlCursor::system(System kind) {
    // Indexed by the value of System, so both orders must match: Hand is 4 and picks the fifth
    // entry.
    static constexpr SDL_SystemCursor kShapes[] = {
        SDL_SYSTEM_CURSOR_ARROW,     SDL_SYSTEM_CURSOR_IBEAM,    SDL_SYSTEM_CURSOR_WAIT,
        SDL_SYSTEM_CURSOR_CROSSHAIR, SDL_SYSTEM_CURSOR_HAND,     SDL_SYSTEM_CURSOR_SIZEALL,
        SDL_SYSTEM_CURSOR_NO,        SDL_SYSTEM_CURSOR_SIZENESW, SDL_SYSTEM_CURSOR_SIZENS,
        SDL_SYSTEM_CURSOR_SIZENWSE,  SDL_SYSTEM_CURSOR_SIZEWE};
    const size_t index = size_t(kind);
    if (index >= std::size(kShapes) || !SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
    return SDL_CreateSystemCursor(kShapes[index]);
}

bool SdlCursor::convertPlanes(const uint8_t* andPlane, const uint8_t* xorPlane, size_t planeBytes, int pitch,
                              int width, int height, std::vector<uint8_t>& data, std::vector<uint8_t>& mask) {
    if (!andPlane || !xorPlane || width <= 0 || height <= 0 || width % 8 != 0 || pitch < width / 8)
        return false;
    // The signs were checked above, so the casts cannot wrap a negative. A 32x32 cursor with pitch
    // 4 needs 128 bytes in each plane.
    if (size_t(pitch) * size_t(height) > planeBytes) return false;
    const int rowBytes = width / 8;
    data.assign(size_t(rowBytes) * size_t(height), 0);
    mask.assign(data.size(), 0);
    for (int y = 0; y < height; ++y) {
        for (int i = 0; i < rowBytes; ++i) {
            const uint8_t a = andPlane[size_t(y) * size_t(pitch) + size_t(i)];
            const uint8_t x = xorPlane[size_t(y) * size_t(pitch) + size_t(i)];
            // For each bit, AND/XOR 0/0 gives data 1, mask 1; 0/1 gives 0, 1; 1/0 gives 0, 0; 1/1
            // gives 1, 0.
            data[size_t(y) * size_t(rowBytes) + size_t(i)] = uint8_t(~(a ^ x));
            mask[size_t(y) * size_t(rowBytes) + size_t(i)] = uint8_t(~a);
        }
    }
    return true;
}

void* SdlCursor::fromPlanes(const uint8_t* andPlane, const uint8_t* xorPlane, size_t planeBytes, int pitch,
                            int width, int height, int hotX, int hotY) {
    std::vector<uint8_t> data, mask;
    if (!convertPlanes(andPlane, xorPlane, planeBytes, pitch, width, height, data, mask)) return nullptr;
    // SDL copies the pixels into the cursor, so the local planes may go out of scope.
    return SDL_CreateCursor(data.data(), mask.data(), width, height, hotX, hotY);
}

void SdlCursor::free(void* cursor) {
    // SDL forgets its cursors when video stops; freeing one it no longer lists does nothing.
    if (cursor && SDL_WasInit(SDL_INIT_VIDEO)) SDL_FreeCursor(static_cast<SDL_Cursor*>(cursor));
}

void SdlCursor::set(void* cursor) {
    if (cursor && SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetCursor(static_cast<SDL_Cursor*>(cursor));
}

void SdlCursor::setVisible(bool visible) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace platform
