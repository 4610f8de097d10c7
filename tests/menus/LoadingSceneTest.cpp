#include "menus/LoadingScene.h"

#include "app/AppScreenState.h"
#include "tests/support/RecordingGameApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testsupport::RecordingGameApp;

namespace {

// No application object exists here: the loading screen can only reach the game through its
// services.
TEST(LoadingScene, AtItsFirstTickAsksTheGameForTheMainMenuOnce) {
    RecordingGameApp game;
    Tide::LoadingScene loading(nullptr);
    EXPECT_FALSE(loading.IsDone());
    loading.Update();
    EXPECT_TRUE(loading.IsDone());
    loading.Update();
    EXPECT_EQ(game.calls,
              (std::vector<std::string>{"SetNextScreen " + std::to_string(Tide::kScreenMainMenu) + " fade",
                                        "ChangeScreen " + RecordingGameApp::Name(&loading)}));
}

TEST(LoadingScene, WaitsForAGameToAskAtAll) {
    Tide::LoadingScene loading(nullptr);
    loading.Update();
    EXPECT_FALSE(loading.IsDone());
    RecordingGameApp game;
    loading.Update();
    EXPECT_TRUE(loading.IsDone());
    EXPECT_EQ(game.calls.size(), 2u);
}

} // namespace
