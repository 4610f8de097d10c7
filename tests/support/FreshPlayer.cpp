#include "tests/support/FreshPlayer.h"

#include "app/AppScreenState.h"
#include "core/Profile.h"
#include "scenes/SceneManager.h"
#include "scenes/Tutorial.h"

namespace testsupport {

namespace {

// A scene leaves within a few frames of a change asked without delay.
constexpr int kLeaveFrames = 100;

} // namespace

::testing::AssertionResult StartFreshPlayer(ScriptedVelkorGame& game) {
    Tide::SceneManager* manager = game.app().GetSceneManager();
    if (manager != nullptr && manager->GetCurrentScene() != nullptr) {
        const unsigned made = manager->GetScenesMade();
        // "Continue" asks the manager for the saved scene once the closing one has handed itself
        // over; the manager makes it at its next tick, so the frame that ends the old scene ends
        // with no scene on screen.
        game.app().SetNextScreen(Tide::kScreenContinue, false);
        manager->RequestSceneChange(manager->GetCurrentSceneId(), 0.0f);
        for (int frame = 0; frame < kLeaveFrames && manager->GetCurrentScene() != nullptr; ++frame) {
            game.Frames(1);
            if (manager->GetScenesMade() != made)
                return ::testing::AssertionFailure()
                       << "a new scene was made in the frame that ended " << manager->GetCurrentSceneId()
                       << ", before the player's state could be made new";
        }
        if (manager->GetCurrentScene() != nullptr)
            return ::testing::AssertionFailure() << manager->GetCurrentSceneId() << " was still on screen "
                                                 << kLeaveFrames << " frames after "
                                                 << "the change was asked";
    }
    Tide::Profile::GetInstance()->Clear();
    Tide::Tutorial::ClearActiveSteps();
    return ::testing::AssertionSuccess();
}

} // namespace testsupport
