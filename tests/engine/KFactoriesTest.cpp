#include "engine/KBatch.h"
#include "engine/KFactories.h"
#include "engine/KGraphic.h"
#include "engine/KWindow.h"
#include "engine/d3d/KBatchD3D.h"
#include "engine/d3d/KBatchD3D9.h"
#include "engine/d3d/KGraphicD3D.h"
#include "engine/d3d/KGraphicD3D9.h"
#include "engine/d3d/KWindowD3D.h"
#include "engine/d3d/KWindowD3D9.h"
#include "engine/gl/KGraphicGL.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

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

TEST(KFactories, Direct3DTypesMakeTheirOwnWindowsPicturesAndBatches) {
    struct Case {
        int type;
        bool (*isWindow)(KWindow*);
        bool (*isPicture)(KGraphic*);
        bool (*isBatch)(KBatch*);
    };
    const Case cases[] = {
        {K_RENDERER_D3D9, [](KWindow* w) { return dynamic_cast<KWindowD3D9*>(w) != nullptr; },
         [](KGraphic* g) { return dynamic_cast<KGraphicD3D9*>(g) != nullptr; },
         [](KBatch* b) { return dynamic_cast<KBatchD3D9*>(b) != nullptr; }},
        {K_RENDERER_D3D8, [](KWindow* w) { return dynamic_cast<KWindowD3D*>(w) != nullptr; },
         [](KGraphic* g) { return dynamic_cast<KGraphicD3D*>(g) != nullptr; },
         [](KBatch* b) { return dynamic_cast<KBatchD3D*>(b) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<KWindow> window(createKWindow(c.type));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(getRendererType(), c.type);
        EXPECT_TRUE(c.isWindow(window.get()));
        std::unique_ptr<KGraphic> picture(createKGraphic());
        std::unique_ptr<KBatch> batch(createKBatch());
        EXPECT_TRUE(c.isPicture(picture.get()));
        EXPECT_TRUE(c.isBatch(batch.get()));
    }
}

TEST(KFactories, WithoutTheSettingTheDirect3DWindowsDoNotOpen) {
    // The start-up order tries Direct3D 9 and 8 first; without the renderer setting their
    // libraries do not open, so the application goes on to OpenGL.
    const char* old = std::getenv("TIDE_RENDERER");
    const std::string saved = old ? old : "";
    unsetenv("TIDE_RENDERER");
    for (int type : {K_RENDERER_D3D9, K_RENDERER_D3D8}) {
        SCOPED_TRACE(type);
        std::unique_ptr<KWindow> window(createKWindow(type));
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->createGameWindow(320, 240, 32, true, "factories"));
        EXPECT_EQ(window->getWindowHandle(), nullptr);
    }
    if (old) setenv("TIDE_RENDERER", saved.c_str(), 1);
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
