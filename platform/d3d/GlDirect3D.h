#pragma once
#include "platform/d3d/D3DLibrary.h"

#include <memory>

namespace platform::d3d {

// Our library of that name ("d3d9.dll" or "d3d8.dll") on OpenGL, whatever the renderer setting
// says; null for any other name. Library::open goes through it when the setting asks for that
// version, and test libraries wrap it.
std::unique_ptr<Library> openGlLibrary(const char* name);

// The library name the renderer setting (TIDE_RENDERER) opens: "d3d9.dll" for d3d9, "d3d8.dll"
// for d3d8, null otherwise.
const char* libraryNameForSetting();

} // namespace platform::d3d
