/*
 * Checks that the TIDE_RENDERER environment variable decides which Direct3D library opens: each
 * case sets or removes it through a scoped guard, then tries the three library names.
 */
#include "platform/d3d/D3DLibrary.h"
#include "platform/d3d/Direct3D.h"
#include "platform/d3d/GlDirect3D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace d3d_layer_setting {

using platform::d3d::Library;

// Sets TIDE_RENDERER (or removes it) for one scope and puts the old value back.
class ScopedRendererSetting {
public:
    explicit ScopedRendererSetting(const char* value) {
        // Kept as a string, because the setenv below may invalidate the pointer from getenv.
        if (const char* old = std::getenv("TIDE_RENDERER")) m_old = old;
        if (value) setenv("TIDE_RENDERER", value, 1);
        else unsetenv("TIDE_RENDERER");
    }
    ~ScopedRendererSetting() {
        if (m_old) setenv("TIDE_RENDERER", m_old->c_str(), 1);
        else unsetenv("TIDE_RENDERER");
    }

private:
    // Empty when the variable was unset, so the destructor removes it instead of leaving an empty
    // value.
    std::optional<std::string> m_old;
};

struct SettingCase {
    const char* setting; // null: unset
    bool d3d9Opens;
    bool d3d8Opens;
};

TEST(D3DLayerSetting, OpensOnlyTheLibraryTheSettingAsksFor) {
    const SettingCase cases[] = {
        {nullptr, false, false}, {"", false, false},     {"opengl", false, false}, {"d3d9", true, false},
        {"d3d8", false, true},   {"D3D9", false, false}, {"d3d", false, false},    {"d3d9 ", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "(unset)");
        // Destroyed at the end of each pass, which restores the outer value before the next case.
        ScopedRendererSetting setting(c.setting);
        EXPECT_EQ(Library::open("d3d9.dll") != nullptr, c.d3d9Opens);
        EXPECT_EQ(Library::open("d3d8.dll") != nullptr, c.d3d8Opens);
        EXPECT_EQ(Library::open("opengl32.dll"), nullptr);
    }
}

} // namespace d3d_layer_setting
