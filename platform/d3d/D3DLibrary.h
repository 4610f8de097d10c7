#pragma once
#include <memory>

namespace platform::d3d {

class Direct3D;

// The run-time library of one Direct3D version ("d3d9.dll", "d3d8.dll"). On this system the
// library is our OpenGL implementation, and it opens only when the renderer setting asks for that
// version: TIDE_RENDERER=d3d9 or TIDE_RENDERER=d3d8 (unset, or anything else, leaves both closed
// and the game on OpenGL).
class Library {
public:
    virtual ~Library() = default;
    // Whether the library has the entry point ("Direct3DCreate9", "Direct3DCreate8").
    virtual bool hasEntry(const char* name) = 0;
    // The entry point's Direct3D object for that SDK version, or null when it cannot initialise.
    virtual Direct3D* create(unsigned sdkVersion) = 0;

    // The library of that name, or null when it cannot be opened.
    static std::unique_ptr<Library> open(const char* name);

    // Tests put libraries of their own behind open(); null restores ours.
    using Opener = std::unique_ptr<Library> (*)(const char* name);
    static void setOpener(Opener opener);
};

} // namespace platform::d3d
