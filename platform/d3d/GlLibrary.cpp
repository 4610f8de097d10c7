#include "platform/d3d/GlDirect3D.h"

namespace platform::d3d {

std::unique_ptr<Library> openGlLibrary(const char*) {
    return nullptr;
}

} // namespace platform::d3d
