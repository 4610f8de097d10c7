#pragma once
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testsupport {

// One started game for all the tests of a suite: the fixture `Suite` derives from SuiteGame<Suite>
// and gets a game of its own, started once before its first test on the shared sample tree, with a
// home folder of its own, under the name `Suite::kGameTag`. `Suite::OnGameStarted` (a static the
// fixture may hide) runs once the game is up, to enter the suite's first scene or make a player.
template <class Suite> class SuiteGame : public SampleTreeTest {
public:
    static void SetUpTestSuite() {
        SampleTreeTest::SetUpTestSuite();
        if (!TreeWritten()) return;
        s_home = std::make_unique<TempDir>();
        s_game = std::make_unique<ScriptedVelkorGame>(TreePath(), Suite::kGameTag, s_home->path());
        if (s_game->ok()) Suite::OnGameStarted();
    }
    // The suite's whole play named no missing picture, sound or text in the game's log.
    static void TearDownTestSuite() {
        if (s_game != nullptr && s_game->ok()) {
            for (const std::string& gap : s_game->DataGaps())
                ADD_FAILURE() << "the log tells of a gap in the data: " << gap;
        }
        s_game.reset();
        s_home.reset();
        SampleTreeTest::TearDownTestSuite();
    }

protected:
    void SetUp() override {
        ASSERT_TRUE(TreeWritten());
        ASSERT_TRUE(s_game != nullptr && s_game->ok()) << (s_game ? s_game->error() : "no game");
    }
    static void OnGameStarted() {}

    inline static std::unique_ptr<TempDir> s_home;
    inline static std::unique_ptr<ScriptedVelkorGame> s_game;
};

} // namespace testsupport
