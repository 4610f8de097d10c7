#pragma once
#include "platform/d3d/D3DLibrary.h"
#include "platform/d3d/Direct3D.h"

#include <memory>

namespace platform::d3d {

// Our library of that name ("d3d9.dll" or "d3d8.dll") on OpenGL, whatever the renderer setting
// says; null for any other name. Library::open goes through it when the setting asks for that
// version, and test libraries wrap it.
std::unique_ptr<Library> openGlLibrary(const char* name);

// The library name the renderer setting (TIDE_RENDERER) opens: "d3d9.dll" for d3d9, "d3d8.dll"
// for d3d8, null otherwise.
const char* libraryNameForSetting();

// The Direct3D object of the OpenGL layer. It answers from SDL and from the OpenGL context that
// is current (the game window's): adapter names, texture limits.
class GlDirect3D final : public Direct3D {
public:
    explicit GlDirect3D(int version) : m_version(version) {}

    int version() const override { return m_version; }
    Result getAdapterDisplayMode(DisplayMode* mode) override;
    Result getAdapterIdentifier(AdapterIdentifier* identifier) override;
    Result checkDeviceFormat(int adapterFormat, uint32_t usage, int resourceType, int format) override;
    Result checkDepthStencilMatch(int adapterFormat, int renderTargetFormat, int depthFormat) override;
    Result getDeviceCaps(Caps* caps) override;
    Result createDevice(SdlWindow* window, uint32_t behaviourFlags, PresentParameters* parameters,
                        Device** device) override;

private:
    int m_version;
};

} // namespace platform::d3d
