// The strategy guide opened the way a player opens it during play: a real click on the HUD's guide
// button beside the hint button of a location opens the guide window over the location, whose own
// input stops; the exit button closes it and gives the location its input back.
#include "menus/DialogSeams.h"
#include "menus/LoadStrategyGuide.h"
#include "menus/StrategicGuideMenu.h"

#include "engine/KInput.h"
#include "framework/WidgetManager.h"
#include "hud/HintPanelBtn.h"
#include "hud/HintPanelBtnStrategicGuide.h"
#include "hud/PlayerHud.h"
#include "scenes/KeySceneBase.h"
#include "tests/support/MenuPictures.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/ScriptedGame.h"
#include "tests/support/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class StrategicGuideHudTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_game.ok()) << m_game.error();
        Tide::RegisterDialogSeams();
        m_pictures = std::make_unique<testsupport::MenuPictures>(
            *m_game.app().GetResourceManager(),
            std::vector<std::string>{"IMAGE_CE-GUI-Strategy-Guide_background_f",
                                     "IMAGE_CE-GUI-Strategy-Guide_exit_lm2"},
            std::vector<testsupport::MenuPictures::Entry>{});
        ASSERT_TRUE(Tide::ReadStrategyGuide(
            "<xml><toc><h2>Contents</h2><ul><li>One</li></ul></toc><guide><chapter><h2>One</h2>"
            "<page><ul><li>Walk.</li></ul></page></chapter></guide></xml>",
            Tide::GetStrategyGuide()));
        m_scene = new Tide::KeySceneBase(&m_game.app(), "SCENE_NONE", true);
        m_game.app().GetWidgetManager()->AddWidget(m_scene);
        m_game.app().GetWidgetManager()->SetFocus(m_scene);
        m_button = dynamic_cast<Tide::HintPanelBtn*>(m_scene->GetHintButton());
        ASSERT_NE(m_button, nullptr);
        m_player = std::make_unique<testsupport::ScriptedPlayer>(
            m_game.app(), *m_scene, [this](const std::string& name) -> Tide::BaseGameObj* {
                if (name == "guide button") return m_button->GetGuideButton();
                Tide::StrategicGuideMenu* guide = Guide();
                if (name == "exit" && guide != nullptr) return guide->GetExitButton();
                return nullptr;
            });
        ASSERT_TRUE(m_player->WaitForEntry());
    }
    void TearDown() override {
        Tide::UnregisterDialogSeams();
        m_player.reset();
        if (m_scene != nullptr) {
            m_game.app().GetWidgetManager()->RemoveWidget(m_scene);
            // The HUD level's objects are their makers'; the button hands its parts to the scene.
            if (m_button != nullptr) m_button->Remove();
            m_scene->FlushPendingObjects();
            delete m_scene;
        }
        Tide::GetStrategyGuide() = Tide::StrategyGuideContent();
        KInput::setMouseTransform(0, 0, 1.0f);
    }
    // The guide window open over the location, if any.
    Tide::StrategicGuideMenu* Guide() const {
        for (Tide::BaseGameObj* obj : m_scene->GetGuiLevelObjects(1))
            if (auto* guide = dynamic_cast<Tide::StrategicGuideMenu*>(obj))
                if (!guide->IsRemoved()) return guide;
        return nullptr;
    }

    testsupport::ProfileSandbox m_profile;
    testsupport::ScriptedGame m_game{"guidehud"};
    Tide::PlayerHud m_hud;
    std::unique_ptr<testsupport::MenuPictures> m_pictures;
    Tide::KeySceneBase* m_scene = nullptr;
    Tide::HintPanelBtn* m_button = nullptr;
    std::unique_ptr<testsupport::ScriptedPlayer> m_player;
};

TEST_F(StrategicGuideHudTest, TheHudsGuideButtonOpensTheGuideOverTheLocationAndExitGivesItBack) {
    ASSERT_EQ(Guide(), nullptr);
    ASSERT_TRUE(m_player->Click("guide button")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(25));
    Tide::StrategicGuideMenu* guide = Guide();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->GetPageCount(), 2);
    EXPECT_EQ(m_scene->GetGuiLevel(), 1);
    EXPECT_TRUE(m_scene->IsPaused());
    // While the guide is open the HUD takes no clicks: a second click opens no second guide.
    int windows = 0;
    ASSERT_TRUE(m_player->Click("guide button")) << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(5));
    for (Tide::BaseGameObj* obj : m_scene->GetGuiLevelObjects(1))
        windows += dynamic_cast<Tide::StrategicGuideMenu*>(obj) != nullptr;
    EXPECT_EQ(windows, 1);
    ASSERT_TRUE(m_player->Click("exit")) << m_player->LastError();
    ASSERT_TRUE(
        m_player->WaitUntil([this] { return m_scene->GetGuiLevel() == 0; }, 100, "the location's level"))
        << m_player->LastError();
    ASSERT_TRUE(m_player->WaitTicks(5));
    EXPECT_EQ(Guide(), nullptr);
    EXPECT_FALSE(m_scene->IsPaused());
}

} // namespace
