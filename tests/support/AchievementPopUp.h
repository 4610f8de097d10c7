#pragma once
#include "hud/AchievementsCongratulation.h"
#include "scenes/QuenScene.h"
#include "tests/support/ScriptedPlayer.h"

#include <gtest/gtest.h>

namespace testsupport {

// The achievement's pop-up over `scene` (in any GUI level above the world), or null.
inline Tide::AchievementsCongratulation* AchievementPopUp(Tide::QuenScene& scene) {
    for (int level = 1; level < Tide::QuenScene::kGuiLevelCount; ++level) {
        for (Tide::BaseGameObj* obj : scene.GetGuiLevelObjects(level)) {
            if (auto* found = dynamic_cast<Tide::AchievementsCongratulation*>(obj);
                found != nullptr && !found->IsRemoved()) {
                return found;
            }
        }
    }
    return nullptr;
}

// Closes the pop-ups an earlier win left to greet the player, each with a click once it has faded
// in, as a player does.
inline void CloseAchievementPopUps(ScriptedPlayer& player, Tide::QuenScene& scene) {
    for (int attempt = 0; attempt < 10 && AchievementPopUp(scene) != nullptr; ++attempt) {
        int x = 0, y = 0;
        ASSERT_TRUE(player.SceneToWindow(640.0f, 384.0f, true, x, y));
        player.ClickAtWindow(x, y);
        player.WaitUntil([&] { return AchievementPopUp(scene) == nullptr; }, 40, "the pop-up closes");
    }
    ASSERT_EQ(AchievementPopUp(scene), nullptr);
}

} // namespace testsupport
