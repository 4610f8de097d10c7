/*
 * Swaps an environment variable of the test process while an object lives.
 */
#include "tests/support/RendererSetting.h"

#include <cstdlib>

namespace testsupport {

namespace {
constexpr const char* kRendererVariable = "TIDE_RENDERER";
}

RendererSetting::RendererSetting(const std::string& value) {
    // The text is copied because setenv may invalidate getenv's pointer. A variable set to empty
    // still counts as set.
    if (const char* old = std::getenv(kRendererVariable)) {
        m_hadValue = true;
        m_oldValue = old;
    }
    if (value.empty())
        unsetenv(kRendererVariable);
    else
        setenv(kRendererVariable, value.c_str(), 1);
}

RendererSetting::~RendererSetting() {
    if (m_hadValue)
        setenv(kRendererVariable, m_oldValue.c_str(), 1);
    else
        unsetenv(kRendererVariable);
}

} // namespace testsupport
