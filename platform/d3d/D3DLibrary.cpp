/*
 * Decides which library a name opens: an installed opener gets every non-null name, and without
 * one the name must match the version that the environment setting picks.
 */
#include "platform/d3d/D3DLibrary.h"

#include "platform/d3d/GlDirect3D.h"

#include <cstdlib>
#include <cstring>

namespace platform::d3d {

namespace {
Library::Opener g_opener = nullptr;
}

const char* libraryNameForSetting() {
    const char* setting = std::getenv("TIDE_RENDERER");
    if (!setting) return nullptr;
    if (std::strcmp(setting, "d3d9") == 0) return "d3d9.dll";
    if (std::strcmp(setting, "d3d8") == 0) return "d3d8.dll";
    return nullptr;
}

std::unique_ptr<Library> Library::open(const char* name) {
    if (!name) return nullptr;
    if (g_opener) return g_opener(name);
    const char* wanted = libraryNameForSetting();
    // With TIDE_RENDERER=d3d8, "d3d9.dll" ends here with null and only "d3d8.dll" goes on.
    if (!wanted || std::strcmp(wanted, name) != 0) return nullptr;
    return openGlLibrary(name);
}

void Library::setOpener(Opener opener) {
    g_opener = opener;
}

} // namespace platform::d3d
