#include "engine/KBatch.h"
#include "engine/KFactories.h"
#include "engine/KGraphic.h"
#include "engine/KWindow.h"
#include "engine/gl/KGraphicGL.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>

// Each test runs in its own process under CTest, but the cases are written so that they also
// hold when the whole executable runs in one process.

TEST(KFactories, RendererChoiceDrivesPictureAndBatchFactories) {
    if (getRendererType() == K_RENDERER_NONE) {
        EXPECT_EQ(createKGraphic(), nullptr);
        EXPECT_EQ(createKBatch(), nullptr);
    }
    std::unique_ptr<KWindow> window(createKWindow(K_RENDERER_OPENGL));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(getRendererType(), K_RENDERER_OPENGL);

    // Type 2 names no renderer: no window, and the choice made before stands.
    EXPECT_EQ(createKWindow(2), nullptr);
    EXPECT_EQ(createKWindow(7), nullptr);
    EXPECT_EQ(getRendererType(), K_RENDERER_OPENGL);
    std::unique_ptr<KGraphic> picture(createKGraphic());
    std::unique_ptr<KBatch> batch(createKBatch());
    EXPECT_NE(dynamic_cast<KGraphicGL*>(picture.get()), nullptr);
    EXPECT_NE(batch, nullptr);
}

TEST(KFactories, Direct3DIsUnavailableSoFallbackReachesOpenGL) {
    // The start-up order: Direct3D 9, Direct3D 8, then OpenGL.
    KWindow* window = nullptr;
    int chosen = K_RENDERER_NONE;
    for (int type : {K_RENDERER_D3D9, K_RENDERER_D3D8, K_RENDERER_OPENGL}) {
        window = createKWindow(type);
        EXPECT_EQ(getRendererType(), type); // remembered even when the window cannot be made
        if (window) {
            chosen = type;
            break;
        }
        // Pictures of a renderer without a device are not made either.
        EXPECT_EQ(createKGraphic(), nullptr);
    }
    EXPECT_EQ(chosen, K_RENDERER_OPENGL);
    delete window;
}

TEST(KFactories, InstanceClassNameFollowsTheId) {
    const std::string id = "factories-test-" + std::to_string(getpid());
    EXPECT_FALSE(findRunningInstance(id.c_str()));
    EXPECT_TRUE(isInstanceClassNamed());
    EXPECT_EQ(getWindowClassName(), L"__zevez_wclass_" + std::wstring(id.begin(), id.end()) + L"__");
    // An overlong id is cut so that the class name stays within 255 characters. The process id
    // leads so that test runs side by side never share the name.
    std::string longId = std::to_string(getpid()) + "-";
    longId.resize(400, 'q');
    EXPECT_FALSE(findRunningInstance(longId.c_str()));
    EXPECT_EQ(getWindowClassName().size(), 255u);
}
