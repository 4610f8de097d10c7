// What the player HUD wires to the tutorial: the hint button acts during a tutorial only while the
// step that teaches it is on (and ends it), and a new playable scene forgets the steps on screen.
#include "core/NamedValueStore.h"
#include "hud/HintPanelBtn.h"
#include "hud/PlayerHud.h"
#include "scenes/KeySceneBase.h"
#include "scenes/PlayableSceneHooks.h"
#include "scenes/Tutorial.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingMessageBoxSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using Tide::HintPanelBtn;
using Tide::Tutorial;

namespace {

// A location with the HUD's hint button that counts the hints it is asked for.
class HintScene : public Tide::KeySceneBase {
public:
    HintScene() : KeySceneBase(nullptr, "SCENE_NONE", true) {}
    bool OnHintRequest(bool& handled, Tide::FPoint&) override {
        ++requests;
        handled = false;
        return true;
    }
    int requests = 0;
};

class TutorialHud : public ::testing::Test {
protected:
    void SetUp() override { Tutorial::ClearActiveSteps(); }
    void TearDown() override {
        if (m_scene != nullptr) {
            const auto& hudLevel = m_scene->GetGuiLevelObjects(4);
            Tide::BaseGameObj* own = m_scene->GetHintButton();
            if (own != nullptr && std::find(hudLevel.begin(), hudLevel.end(), own) != hudLevel.end())
                own->Remove();
            m_scene->FlushPendingObjects();
        }
        m_scene.reset();
        Tutorial::ClearActiveSteps();
    }
    // A scene whose hint button is charged; a press on it as the scene routes one.
    HintPanelBtn* MakeReadyButton() {
        Tide::SetProfileInt(L"HINT_PANEL_BTN_STATE", HintPanelBtn::kReady);
        Tide::SetProfileFloat(L"HINT_PANEL_BTN_FILL", HintPanelBtn::kFullCharge);
        m_scene = std::make_unique<HintScene>();
        m_scene->Resize(0, 0, 1024, 768);
        m_scene->FlushPendingObjects();
        return dynamic_cast<HintPanelBtn*>(m_scene->GetHintButton());
    }

    testsupport::RecordingMessageBoxSink m_boxes;
    testsupport::ProfileSandbox m_profile;
    std::unique_ptr<HintScene> m_scene;
};

TEST_F(TutorialHud, DuringATutorialTheHintButtonWorksOnlyForTheHintStep) {
    Tide::PlayerHud hud;
    struct Case {
        std::vector<int> active;
        int requests;
        bool hintStepDisabled;
    };
    const Case cases[] = {{{}, 1, false}, {{3}, 0, false}, {{7}, 1, true}, {{3, 7}, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.active.size()) + " steps active");
        // The new scene forgets the steps on screen; the scene then starts its own.
        Tutorial::StartStep(5, "t");
        HintPanelBtn* button = MakeReadyButton();
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(Tutorial::IsAnyStepActive());
        Tutorial::EnableStep(7);
        for (int step : c.active)
            Tutorial::StartStep(step, "t");
        button->OnMouseDown(button, HintPanelBtn::kX, HintPanelBtn::kY, 0, 1);
        EXPECT_EQ(m_scene->requests, c.requests);
        EXPECT_EQ(Tutorial::IsStepDisabled(7), c.hintStepDisabled);
        EXPECT_FALSE(Tutorial::IsStepActive(7));
        // Another step stays on screen.
        EXPECT_EQ(Tutorial::IsStepActive(3), std::count(c.active.begin(), c.active.end(), 3) == 1);
        TearDown();
    }
}

TEST_F(TutorialHud, ANewPlayableSceneForgetsTheStepsOnScreenWhileTheHudIsRegistered) {
    {
        Tide::PlayerHud hud;
        Tutorial::StartStep(2, "TT_TUTORIAL_KEY_CU");
        Tide::PlayableSceneHooks::Get().ClearTutorialSteps();
        EXPECT_FALSE(Tutorial::IsAnyStepActive());
    }
    // Without the HUD the scene framework's own hooks do nothing.
    Tutorial::StartStep(2, "TT_TUTORIAL_KEY_CU");
    Tide::PlayableSceneHooks::Get().ClearTutorialSteps();
    EXPECT_TRUE(Tutorial::IsStepActive(2));
}

} // namespace
