// The small island played from a new game on each Direct3D back end, with real mouse events through
// the back end's own window: the medallion, the shovel cleaned in its close-up and used on the sand,
// the search, and the whistle to the dolphin, the hint button asked before every step as on OpenGL.
#include "content/chapter1/CH1_SmallIsland.h"
#include "engine/KFactories.h"
#include "engine/d3d/KWindowD3D.h"
#include "engine/d3d/KWindowD3D9.h"
#include "tests/support/Chapter1Steps.h"
#include "tests/support/RendererSetting.h"

#include <gtest/gtest.h>

#include <string>

using Tide::CH1_SmallIsland;

namespace {

struct RendererPath {
    const char* setting;
    int rendererType;
};

class RendererPathsPlay : public testsupport::Chapter1Steps, public ::testing::WithParamInterface<RendererPath> {};

} // namespace

TEST_P(RendererPathsPlay, TheIslandIsPlayedFromTheMedallionToTheDolphin) {
    const RendererPath path = GetParam();
    testsupport::RendererSetting renderer(path.setting);
    ASSERT_NO_FATAL_FAILURE(ArriveAt(std::string("island-") + path.setting, CH1_SmallIsland::kSceneId, {}, kAllHintsOpen));
    ASSERT_EQ(getRendererType(), path.rendererType);
    KWindow* window = m_game->app().GetWindow();
    if (path.rendererType == K_RENDERER_D3D9)
        ASSERT_NE(dynamic_cast<KWindowD3D9*>(window), nullptr);
    else
        ASSERT_NE(dynamic_cast<KWindowD3D*>(window), nullptr);

    ASSERT_NO_FATAL_FAILURE(IslandBeforeTheMedallion());
    ASSERT_NO_FATAL_FAILURE(IslandTakeMedallion());
    ASSERT_NO_FATAL_FAILURE(IslandDeclineTutorial());
    ASSERT_NO_FATAL_FAILURE(IslandTakeSpade());
    ASSERT_NO_FATAL_FAILURE(IslandCleanSpade());
    ASSERT_NO_FATAL_FAILURE(IslandDig());
    ASSERT_NO_FATAL_FAILURE(IslandSearch());
    ASSERT_NO_FATAL_FAILURE(IslandWhistle());
}

INSTANTIATE_TEST_SUITE_P(Direct3D, RendererPathsPlay,
                         ::testing::Values(RendererPath{"d3d9", K_RENDERER_D3D9}, RendererPath{"d3d8", K_RENDERER_D3D8}),
                         [](const ::testing::TestParamInfo<RendererPath>& info) {
                             return std::string(info.param.setting);
                         });
