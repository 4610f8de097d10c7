// What a chapter 1 location reads of its mini-games and hidden-object scenes, through the values
// those scenes store under their own ids.
#include "content/shared/LocationState.h"
#include "core/NamedValueStore.h"
#include "tests/support/ProfileSandbox.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace Tide;

struct WinCase {
    const char* name;
    std::optional<int> stored; // the mini-game's saved state; none before its first visit
    int state;
    bool reaction; // the location's one-time win reaction plays
};

class MiniGameWin : public ::testing::TestWithParam<WinCase> {};

TEST_P(MiniGameWin, TheReactionPlaysOnlyForAWonAndCompleteGameAndOnlyOnce) {
    const WinCase& c = GetParam();
    testsupport::ProfileSandbox box;
    // The mini-game stores its state as its own scene value; the location reads it by name.
    SetScenePrefix("CH1-DamMG");
    if (c.stored) SetSceneInt(L"GAME_STATE", *c.stored);
    SetScenePrefix("CH1-Dam");

    EXPECT_EQ(MiniGameState("CH1-DamMG"), c.state);
    EXPECT_EQ(TakeMiniGameWinOnce("CH1-DamMG"), c.reaction);
    EXPECT_FALSE(TakeMiniGameWinOnce("CH1-DamMG")) << "a second visit shows the end state at once";
    EXPECT_EQ(GetSceneBool(L"CH1-DamMG_log_GAME_WIN", false), c.reaction);
    EXPECT_FALSE(TakeMiniGameWinOnce("CH1-CityEmbankment-JukeBoxMG")) << "another game is not won";
}

INSTANTIATE_TEST_SUITE_P(States, MiniGameWin,
                         ::testing::Values(WinCase{"NeverVisited", std::nullopt, 2, false},
                                           WinCase{"NotStarted", 2, 2, false}, WinCase{"InPlay", 0, 0, false},
                                           WinCase{"WonWithoutReward", 3, 3, false},
                                           WinCase{"WonWithReward", 4, 4, false},
                                           WinCase{"WonAndComplete", 1, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A game won but not complete leaves the flag unset, so the reaction still plays when it completes.
TEST(MiniGameWinLater, AGameWonButNotCompleteStillReactsWhenItCompletes) {
    testsupport::ProfileSandbox box;
    SetScenePrefix("CH1-DamMG");
    SetSceneInt(L"GAME_STATE", 4);
    SetScenePrefix("CH1-Dam");
    EXPECT_FALSE(TakeMiniGameWinOnce("CH1-DamMG"));
    SetScenePrefix("CH1-DamMG");
    SetSceneInt(L"GAME_STATE", 1);
    SetScenePrefix("CH1-Dam");
    EXPECT_TRUE(TakeMiniGameWinOnce("CH1-DamMG"));
}

TEST(HidenSceneResult, CompleteOnlyOnceTheSceneStoredItsCompletion) {
    testsupport::ProfileSandbox box;
    EXPECT_FALSE(IsHidenSceneComplete("CH1-SmallIsland-HO"));
    SetScenePrefix("CH1-SmallIsland-HO");
    SetSceneInt(L"complete_no_object_name", 0);
    EXPECT_FALSE(IsHidenSceneComplete("CH1-SmallIsland-HO"));
    SetSceneInt(L"complete_no_object_name", 1);
    SetScenePrefix("CH1-SmallIsland");
    EXPECT_TRUE(IsHidenSceneComplete("CH1-SmallIsland-HO"));
    EXPECT_FALSE(IsHidenSceneComplete("CH1-HouseShip-HO"));
}

} // namespace
