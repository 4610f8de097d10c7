#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Pointer shapes and the pointer's visibility. Cursors are opaque handles (SDL cursors) owned by
// whoever made them and released with free; they live only while video runs.
class SdlCursor {
public:
    enum class System {
        Arrow,
        IBeam,
        Wait,
        Crosshair,
        Hand,
        SizeAll,
        No,
        SizeNESW,
        SizeNS,
        SizeNWSE,
        SizeWE
    };

    // A new cursor of a system shape; null while video is not running.
    static void* system(System kind);
    // A two-colour cursor from Windows' AND and XOR planes (1 bit a pixel, rows of `pitch` bytes,
    // most significant bit first): AND 1 / XOR 0 transparent, 0/0 black, 0/1 white, 1/1 inverted.
    // Null when the size is not a positive multiple of 8 wide or the planes are too short.
    static void* fromPlanes(const uint8_t* andPlane, const uint8_t* xorPlane, size_t planeBytes, int pitch,
                            int width, int height, int hotX, int hotY);
    static void free(void* cursor);
    static void set(void* cursor);
    static void setVisible(bool visible);

    // SDL's planes for Windows' ones: SDL's data bit is 1 for black and inverted pixels, its mask
    // bit 1 for opaque ones. Output rows are width / 8 bytes. False when the input is too short.
    static bool convertPlanes(const uint8_t* andPlane, const uint8_t* xorPlane, size_t planeBytes, int pitch,
                              int width, int height, std::vector<uint8_t>& data, std::vector<uint8_t>& mask);
};

} // namespace platform
