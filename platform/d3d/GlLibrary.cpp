#include "platform/d3d/GlDirect3D.h"

#include <cstring>

namespace platform::d3d {

namespace {

// "d3d9.dll" or "d3d8.dll" on this system: the entry point makes our OpenGL Direct3D object.
class GlLibrary final : public Library {
public:
    explicit GlLibrary(int version) : m_version(version) {}

    bool hasEntry(const char* name) override {
        if (!name) return false;
        return std::strcmp(name, m_version == 9 ? "Direct3DCreate9" : "Direct3DCreate8") == 0;
    }
    Direct3D* create(unsigned sdkVersion) override {
        // The SDK version the back end was built for: 32 for Direct3D 9, 220 for Direct3D 8.
        if (sdkVersion != (m_version == 9 ? 32u : 220u)) return nullptr;
        return new GlDirect3D(m_version);
    }

private:
    int m_version;
};

} // namespace

std::unique_ptr<Library> openGlLibrary(const char* name) {
    if (!name) return nullptr;
    if (std::strcmp(name, "d3d9.dll") == 0) return std::make_unique<GlLibrary>(9);
    if (std::strcmp(name, "d3d8.dll") == 0) return std::make_unique<GlLibrary>(8);
    return nullptr;
}

} // namespace platform::d3d
