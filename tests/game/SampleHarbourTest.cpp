// The sample harbour in the started game: a player walks there from the default scene by its sign,
// and the scene builds every medium of its description as the object that plays it (vertex
// animations playing or standing on their first frame, a flickering one, a movie, a particle effect,
// a light map, a cross-fade joined to its two glows and a frame player), then walks back.
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "app/AppScreenState.h"
#include "framework/WidgetManager.h"
#include "scenes/CrossFadeLightMap.h"
#include "scenes/HoGameScene.h"
#include "scenes/ImagePlayer.h"
#include "scenes/MagicParticleEffect.h"
#include "scenes/MovieObj.h"
#include "scenes/SCENE_DEFAULT.h"
#include "scenes/SceneLightMap.h"
#include "scenes/VertexAnimObj.h"
#include "scenes/VertexAnimObjLightMap.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;

namespace {

class SampleHarbour : public testsupport::SampleTreeTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(TreeWritten());
        m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), "sample-harbour");
        ASSERT_TRUE(m_game->ok()) << m_game->error();
    }
    void TearDown() override { m_game.reset(); }

    Tide::HoGameScene* CurrentScene() { return dynamic_cast<Tide::HoGameScene*>(m_game->CurrentScene()); }
    // Continuing the player's game, as the main menu's play does, leads into the stored scene.
    void ContinueFromTheMainMenu() {
        m_game->app().SetNextScreen(Tide::kScreenContinue, false);
        m_game->app().ChangeScreen(nullptr);
        ASSERT_NE(m_game->WaitForScene(nullptr), nullptr) << "continuing led to no scene";
    }
    // Clicks a named object of the scene once its entry and the screen's fade are over, and waits
    // for the scene it leads to.
    Tide::HoGameScene* WalkBy(Tide::HoGameScene& scene, const std::string& sign) {
        ScriptedPlayer player(m_game->app(), scene,
                              [&scene](const std::string& n) { return scene.FindObject(n); });
        EXPECT_TRUE(player.WaitForEntry()) << player.LastError();
        EXPECT_TRUE(m_game->WaitForScreenFades());
        EXPECT_TRUE(player.Click(sign)) << player.LastError();
        if (m_game->WaitForScene(&scene) == nullptr) return nullptr;
        return CurrentScene();
    }
    template <class T> T* Find(Tide::HoGameScene& scene, const std::string& name) {
        return dynamic_cast<T*>(scene.FindObject(name));
    }

    testsupport::LogCapture m_log;
    std::unique_ptr<ScriptedVelkorGame> m_game;
};

TEST_F(SampleHarbour, ItsSignLeadsThereAndEveryMediumPlaysAsDescribed) {
    Tide::SetProfileString(Tide::kCurrentSceneKey, L"SCENE_DEFAULT");
    ContinueFromTheMainMenu();
    Tide::HoGameScene* home = CurrentScene();
    ASSERT_NE(home, nullptr);
    Tide::HoGameScene* harbour = WalkBy(*home, "to_harbour");
    ASSERT_NE(harbour, nullptr);
    EXPECT_EQ(harbour->GetLocationName(), "SAMPLE-Harbour");
    // No class of its own: the default scene plays it.
    EXPECT_NE(dynamic_cast<Tide::SCENE_DEFAULT*>(harbour), nullptr);
    m_game->Frames(50);

    // The location's own animations: the flag waves, the door stands closed on its first frame.
    auto* flag = Find<Tide::VertexAnimObj>(*harbour, "flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_TRUE(flag->IsPlaying());
    EXPECT_TRUE(flag->IsLooping());
    EXPECT_EQ(flag->GetFrameCount(), 12);
    EXPECT_FLOAT_EQ(flag->GetX(), 985.0f) << "the animation's own place";
    auto* door = Find<Tide::VertexAnimObj>(*harbour, "office_door");
    ASSERT_NE(door, nullptr);
    EXPECT_FALSE(door->IsPlaying());
    EXPECT_FLOAT_EQ(door->GetFrame(), 0.0f);
    EXPECT_EQ(door->GetFrameCount(), 10);
    // The common ones, placed where the description puts them; the arrow flickers.
    auto* arrow = Find<Tide::VertexAnimObjLightMap>(*harbour, "arrow");
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->IsRegular());
    EXPECT_TRUE(arrow->IsPlaying());
    EXPECT_FLOAT_EQ(arrow->GetX(), 760.0f);
    EXPECT_FLOAT_EQ(arrow->GetY(), 380.0f);
    EXPECT_FLOAT_EQ(arrow->GetWidth(), 128.0f) << "the animation's own size";
    auto* turtle = Find<Tide::VertexAnimObj>(*harbour, "turtle");
    ASSERT_NE(turtle, nullptr);
    EXPECT_TRUE(turtle->IsPlaying());

    // The sea's movie plays from the scene's own folder, looping.
    auto* sea = Find<Tide::MovieObj>(*harbour, "sea");
    ASSERT_NE(sea, nullptr);
    EXPECT_NE(sea->GetMovie(), nullptr);
    EXPECT_TRUE(sea->IsLooped());
    EXPECT_FALSE(sea->IsFinished());

    // The spray runs from its effect file, the lantern flickers, the window's glows are joined.
    auto* spray = Find<Tide::MagicParticleEffect>(*harbour, "spray");
    ASSERT_NE(spray, nullptr);
    EXPECT_NE(spray->GetEmitter(), nullptr);
    EXPECT_EQ(spray->GetState(), 1);
    EXPECT_FLOAT_EQ(spray->GetX(), 1000.0f);
    auto* lantern = Find<Tide::SceneLightMap>(*harbour, "lantern_light");
    ASSERT_NE(lantern, nullptr);
    EXPECT_TRUE(lantern->IsRegular());
    EXPECT_FALSE(lantern->IsPaused());
    auto* window = Find<Tide::CrossFadeLightMap>(*harbour, "window");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetImageA(), harbour->FindObject("window-1_sm"));
    EXPECT_EQ(window->GetImageB(), harbour->FindObject("window-2_sm"));
    EXPECT_NE(window->GetImageA(), nullptr);

    // The buoy blinks through its four frames and back, looping.
    auto* buoy = Find<Tide::ImagePlayer>(*harbour, "buoy");
    ASSERT_NE(buoy, nullptr);
    EXPECT_TRUE(buoy->IsStarted());
    EXPECT_TRUE(buoy->IsPlaying());
    EXPECT_TRUE(buoy->IsLooped());
    EXPECT_EQ(buoy->GetFrameCount(), 7);
    EXPECT_EQ(buoy->GetRecordCount(), 4);

    // And back by the harbour's own sign.
    Tide::HoGameScene* back = WalkBy(*harbour, "to_default");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetLocationName(), "SCENE_DEFAULT");
}

TEST_F(SampleHarbour, TheInventoryLightsGlowOverBothEndsOfTheStripWithTheirPictures) {
    Tide::SetProfileString(Tide::kCurrentSceneKey, L"SAMPLE-Harbour");
    ContinueFromTheMainMenu();
    Tide::HoGameScene* harbour = CurrentScene();
    ASSERT_NE(harbour, nullptr);
    m_game->Frames(50);
    const std::array<const wchar_t*, 2> images = {L"IMAGE_inv_light-left_f", L"IMAGE_inv_light-right_f"};
    for (size_t i = 0; i < images.size(); ++i) {
        Tide::SceneLightMap* light = harbour->GetInventoryLights()[i];
        ASSERT_NE(light, nullptr) << i;
        EXPECT_EQ(light->GetImageId(), images[i]);
        EXPECT_NE(light->GetImage(), nullptr) << "the sample tree holds its picture";
        EXPECT_TRUE(light->IsVisible());
        EXPECT_GE(light->GetColor().a, 199);
    }
    for (const std::string& line : m_log.lines())
        EXPECT_EQ(line.find("inv_light"), std::string::npos) << line;
}

} // namespace
