#pragma once
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "hud/InventoryPanel.h"
#include "scenes/Tutorial.h"
#include "tests/support/FreshPlayer.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/SceneLook.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace testsupport {

// A suite whose test enters one location of the sample tree again and again at saved steps, as a
// table of them does, and reads the location as its entry leaves it: nothing but the saved steps is
// written before an entry (LocationRevisit also writes the inventory and the hint button's charge,
// and waits for the panel, for a location that is played on). The first entry of a test starts the
// game; every later one plays on in that game from a new player's state (StartFreshPlayer), so that
// a whole table costs a single start. The location must be played by its own class `Scene`.
template <class Scene> class SceneRevisit : public SampleTreeTest {
protected:
    void SetUp() override { ASSERT_TRUE(TreeWritten()); }
    void TearDown() override {
        m_player.reset();
        m_game.reset();
        Tide::Tutorial::ClearActiveSteps();
    }

    // Lets `prepare` write the saved steps and enters `sceneId` (`tag` names the game's run); a
    // player is ready for it once its entry and the screen's fades are over.
    void Revisit(const std::string& tag, const std::string& sceneId, const std::function<void()>& prepare) {
        ASSERT_NO_FATAL_FAILURE(StartOrRenew(tag));
        prepare();
        Tide::SetProfileString(Tide::kCurrentSceneKey, wide(sceneId));
        m_game->app().EnterCurrentScene(nullptr);
        m_scene = dynamic_cast<Scene*>(m_game->WaitForScene(nullptr));
        ASSERT_NE(m_scene, nullptr) << sceneId << " is not played by its own class";
        m_panel = dynamic_cast<Tide::InventoryPanel*>(m_scene->GetInventoryPanel());
        m_player = std::make_unique<ScriptedPlayer>(m_game->app(), *m_scene,
                                                    [this](const std::string& name) { return Find(name); });
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
        ASSERT_TRUE(m_game->WaitForScreenFades());
    }

    // What the player clicks by `name`: the scene's own objects; a suite adds names by overriding it.
    virtual Tide::BaseGameObj* Find(const std::string& name) { return m_scene->FindObject(name); }
    // The catcher is there and takes clicks.
    bool Answers(const std::string& catcher) const { return CatcherAnswers(*m_scene, catcher); }
    // The alpha of the picture `name`; -1 when there is none.
    int Alpha(const std::string& name) const { return PictureAlpha(*m_scene, name); }
    // The picture `name` is drawn.
    bool Shows(const std::string& name) const { return Alpha(name) > 0; }

    TempDir m_home;
    std::unique_ptr<ScriptedVelkorGame> m_game;
    std::unique_ptr<ScriptedPlayer> m_player;
    Scene* m_scene = nullptr;
    Tide::InventoryPanel* m_panel = nullptr;

private:
    void StartOrRenew(const std::string& tag) {
        if (m_game == nullptr) {
            m_game = std::make_unique<ScriptedVelkorGame>(TreePath(), tag, m_home.path());
            ASSERT_TRUE(m_game->ok()) << m_game->error();
            return;
        }
        m_player.reset();
        m_scene = nullptr;
        m_panel = nullptr;
        ASSERT_TRUE(StartFreshPlayer(*m_game));
    }
};

} // namespace testsupport
