#pragma once
#include <string>

namespace testsupport {

// Sets the renderer setting (TIDE_RENDERER) that the games started afterwards read, and puts back
// what the test process had when it goes.
class RendererSetting {
public:
    // An empty value leaves the setting unset: the game's default renderer.
    explicit RendererSetting(const std::string& value);
    ~RendererSetting();
    RendererSetting(const RendererSetting&) = delete;
    RendererSetting& operator=(const RendererSetting&) = delete;

private:
    bool m_hadValue = false;
    std::string m_oldValue;
};

} // namespace testsupport
