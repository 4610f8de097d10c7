// The pixel-shader objects of both Direct3D back ends: their device objects, bound by the window,
// released before a device reset and made again after it.
#include "engine/KFactories.h"
#include "engine/KList.h"
#include "engine/d3d/KBatchD3D.h"
#include "engine/d3d/KBatchD3D9.h"
#include "engine/d3d/KPixelShaderD3D.h"
#include "engine/d3d/KPixelShaderD3D9.h"
#include "engine/d3d/KWindowD3D.h"
#include "engine/d3d/KWindowD3D9.h"
#include "platform/d3d/D3DTypes.h"
#include "tests/support/FailingDirect3D.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace pixel_shader_d3d_test {

namespace d3d = platform::d3d;
using testsupport::FailingDirect3D;

// The kinds are compile-time traits: the fixture takes the shader class, the window's renderer and
// the log prefix from them, so one test body runs against both back ends.
struct D3D9Kind {
    using Shader = KPixelShaderD3D9;
    static constexpr int kRenderer = K_RENDERER_D3D9;
    static constexpr const char* kPrefix = "D3D9";
    // Says whether a pixel-shader constant should reach the device; the first test chooses its
    // expected values by it.
    static constexpr bool kConstants = true;
};
struct D3D8Kind {
    using Shader = KPixelShaderD3D;
    static constexpr int kRenderer = K_RENDERER_D3D8;
    static constexpr const char* kPrefix = "D3D8";
    static constexpr bool kConstants = false; // the Direct3D 8 window sets none
};

// Shader tokens: a version token, one instruction's worth and the end token. The test layer does
// not interpret them.
const uint32_t kShaderCode[] = {0xFFFF0101, 0x00000001, 0x800F0000, 0xB0E40000, 0x0000FFFF};
const uint32_t kOtherShaderCode[] = {0xFFFF0101, 0x0000FFFF};

// The fixture holds one open window per test. Shaders declared in a test body are destroyed before
// TearDown runs, so normally they go before the window; the last test turns that order round on
// purpose.
template <class Kind> class KPixelShaderD3DTest : public ::testing::Test {
protected:
    using Shader = typename Kind::Shader;

    // Skipping or failing here keeps the test body from running, but GoogleTest still calls
    // TearDown, so m_window has to be in a state that can be reset, null included.
    void SetUp() override {
        m_window.reset(createKWindow(Kind::kRenderer));
        ASSERT_NE(m_window, nullptr);
        if (!m_window->createGameWindow(64, 64, -1, true, "shaders")) {
            std::fprintf(stderr, "*** SKIPPED: no %s window could be created ***\n", Kind::kPrefix);
            m_window.reset();
            GTEST_SKIP() << "no " << Kind::kPrefix << " window could be created";
        }
    }
    void TearDown() override { m_window.reset(); }

    FailingDirect3D::Control& control() { return m_fake.control(); }

    // Loses the device and lets the next present reset it.
    void resetDevice() {
        // The count is compared with its value before the call, so the helper also works when a
        // test has already reset the device. A failed ASSERT here leaves only this helper, not the
        // calling test.
        const int resets = control().resetsSucceeded;
        control().cooperativeLevels = {d3d::kDeviceNotReset};
        m_window->flipBackBuffer();
        ASSERT_EQ(control().resetsSucceeded, resets + 1);
    }

    // Declared first and so destroyed last: the fake layer and the log outlive the window, and the
    // counters can still be read once the window is gone.
    testsupport::ScopedFailingDirect3D m_fake;
    testsupport::LogCapture m_log;
    std::unique_ptr<KWindow> m_window;
};

using ShaderKinds = ::testing::Types<D3D9Kind, D3D8Kind>;
class ShaderKindNames {
public:
    // GoogleTest calls this for the suffix of the suite name, so failures read D3D9 or D3D8
    // instead of a type index.
    template <class T> static std::string GetName(int) { return T::kPrefix; }
};
TYPED_TEST_SUITE(KPixelShaderD3DTest, ShaderKinds, ShaderKindNames);

TYPED_TEST(KPixelShaderD3DTest, AShaderWithCodeGetsADeviceObjectTheWindowBinds) {
    using Shader = typename TestFixture::Shader;
    // The shader list is shared by the whole process, so the test counts from what is already in
    // it instead of from zero.
    const int listed = KList<Shader>::instance().count();
    {
        Shader shader(kShaderCode);
        Shader empty;
        // Joining the list does not depend on having code: the empty shader is counted as well,
        // although it gets no device object.
        EXPECT_EQ(KList<Shader>::instance().count(), listed + 2);
        EXPECT_EQ(shader.getShaderCode(), kShaderCode);
        ASSERT_NE(shader.getShaderObject(), nullptr);
        EXPECT_EQ(empty.getShaderObject(), nullptr);
        EXPECT_FALSE(empty.create()) << "no code";
        EXPECT_EQ(this->control().pixelShadersAlive, 1);
        EXPECT_EQ(shader.getProgramId(), -1);

        this->m_window->setPixelShader(&shader);
        EXPECT_EQ(this->control().boundPixelShader, shader.getShaderObject());
        const float values[4] = {0.25f, 0.5f, 0.75f, 1};
        this->m_window->setPixelShaderConstant(3, values);
        if (TypeParam::kConstants) {
            // The count is asserted before the element is read, since operator[] on a map would
            // insert an empty entry for a missing register.
            ASSERT_EQ(this->control().pixelShaderConstants.count(3u), 1u);
            EXPECT_EQ(this->control().pixelShaderConstants[3u], std::vector<float>(values, values + 4));
        } else {
            EXPECT_TRUE(this->control().pixelShaderConstants.empty());
        }
        this->m_window->setPixelShader(nullptr);
        EXPECT_EQ(this->control().boundPixelShader, nullptr);
        // The shader's own constant call: the device's register on Direct3D 9, nothing on 8.
        this->control().pixelShaderConstants.clear();
        const float more[4] = {1, 2, 3, 4};
        shader.setConstant(5, more);
        // A negative register is dropped. With register 5 set just before, the map below holds 1
        // entry on Direct3D 9, not 2.
        shader.setConstant(-1, more);
        EXPECT_EQ(this->control().pixelShaderConstants.size(), TypeParam::kConstants ? 1u : 0u);
        if (TypeParam::kConstants)
            EXPECT_EQ(this->control().pixelShaderConstants[5u], std::vector<float>(more, more + 4));
    }
    EXPECT_EQ(KList<Shader>::instance().count(), listed);
    EXPECT_EQ(this->control().pixelShadersAlive, 0);
}

// Follows the two passes around a reset: release the device objects, then create them again from
// the code each shader still refers to.
TYPED_TEST(KPixelShaderD3DTest, ShadersAreReleasedAndMadeAgainAcrossAReset) {
    using Shader = typename TestFixture::Shader;
    Shader first(kShaderCode);
    Shader second(kOtherShaderCode);
    Shader none;
    ASSERT_NE(first.getShaderObject(), nullptr);
    ASSERT_NE(second.getShaderObject(), nullptr);
    const int created = this->control().pixelShadersCreated;

    this->resetDevice();
    EXPECT_EQ(this->control().pixelShadersCreated, created + 2) << "each shader with code once";
    // Four objects have been created by now, two before the reset and two in it, so two alive
    // means that the first pair was released.
    EXPECT_EQ(this->control().pixelShadersAlive, 2) << "the old objects were released";
    EXPECT_NE(first.getShaderObject(), nullptr);
    EXPECT_NE(second.getShaderObject(), nullptr);
    EXPECT_EQ(none.getShaderObject(), nullptr);
    // The remade object is the one bound.
    this->m_window->setPixelShader(&second);
    EXPECT_EQ(this->control().boundPixelShader, second.getShaderObject());
    this->m_window->setPixelShader(nullptr);

    // The passes by themselves, as the window runs them.
    Shader::releaseAll();
    // The release pass also clears each shader's pointer, so between the two passes nobody can be
    // handed an object the device no longer has.
    EXPECT_EQ(first.getShaderObject(), nullptr);
    EXPECT_EQ(second.getShaderObject(), nullptr);
    EXPECT_EQ(this->control().pixelShadersAlive, 0);
    Shader::recreateAll();
    EXPECT_NE(first.getShaderObject(), nullptr);
    EXPECT_NE(second.getShaderObject(), nullptr);
    EXPECT_EQ(none.getShaderObject(), nullptr);
    EXPECT_EQ(this->control().pixelShadersAlive, 2);
}

TYPED_TEST(KPixelShaderD3DTest, ADeviceThatRefusesTheShaderIsLoggedAndLeavesNoObject) {
    using Shader = typename TestFixture::Shader;
    this->control().fakePixelShaders = false; // our OpenGL device takes no shader code
    Shader shader(kShaderCode);
    EXPECT_EQ(shader.getShaderObject(), nullptr);
    // A failed create can be repeated and asks the device again. The constructor made the first
    // attempt and this call the second, which gives the two log lines expected below.
    EXPECT_FALSE(shader.create());
    const auto lines =
        this->m_log.linesStartingWith(std::string(TypeParam::kPrefix) + ": CreatePixelShader returned 0x");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find(", ERROR"), std::string::npos) << lines[0];
    // Bound, a shader without an object leaves the binding as it was.
    this->m_window->setPixelShader(&shader);
    EXPECT_EQ(this->control().boundPixelShader, nullptr);
    this->m_window->setPixelShader(nullptr);
    // The device accepts it after a reset.
    this->control().fakePixelShaders = true;
    // The recreation pass takes in shaders whose earlier creation failed, so a refusal does not
    // last beyond the next successful reset.
    this->resetDevice();
    EXPECT_NE(shader.getShaderObject(), nullptr);
}

TYPED_TEST(KPixelShaderD3DTest, AfterTheWindowIsGoneShadersHaveNoObject) {
    using Shader = typename TestFixture::Shader;
    Shader kept(kShaderCode);
    ASSERT_NE(kept.getShaderObject(), nullptr);
    // The window goes while the shader lives on. The shader must drop its object now, because the
    // device that made it is destroyed too.
    this->m_window.reset();
    EXPECT_EQ(kept.getShaderObject(), nullptr) << "released with the device";
    EXPECT_EQ(this->control().pixelShadersAlive, 0);
    const int created = this->control().pixelShadersCreated;
    Shader later(kShaderCode);
    EXPECT_EQ(later.getShaderObject(), nullptr);
    EXPECT_FALSE(later.create());
    // Without a device the pass has nothing to create from; the unchanged creation counter shows
    // that neither it nor the constructor above reached the layer.
    Shader::recreateAll();
    EXPECT_EQ(kept.getShaderObject(), nullptr);
    EXPECT_EQ(this->control().pixelShadersCreated, created);
}

} // namespace pixel_shader_d3d_test
