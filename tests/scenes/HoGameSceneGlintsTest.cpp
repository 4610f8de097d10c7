/*
 * Runs a bare HoGameScene on its own clock, with no drawing and no clicks, and watches which of
 * the registered points gets the sparkle and when. The fixture's Run advances the scene tick by
 * tick and files each newly appearing sparkle in a shared list, which the tests compare by owner
 * and by time. A test that wants a fresh count has to clear that list itself, because it keeps
 * growing from one Run to the next. One test builds its own scene, since it sets the difficulty
 * before construction.
 */
#include "scenes/HoGameScene.h"

#include "platform/FileSystem.h"
#include "scenes/DifficultyMode.h"
#include "scenes/SceneFileWriter.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingGameApp.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Tide;
using HoGlintsStrings = std::vector<std::string>;

namespace {

// A playable scene whose glints are watched tick by tick: every new sparkle is noted as
// "<owner>@<x>" with the game-clock time it appeared at.
class GlintsTest : public ::testing::Test {
protected:
    struct Shown {
        std::string owner;
        double at;
    };

    HoGameScene::GlintsDistribute& Glints() { return *scene.GetGlints(); }

    // Runs whole ticks and frames for `seconds` of game clock.
    void Run(double seconds) {
        // The cast cuts off decimals, so the added half rounds to the nearest tick: 1.5 s gives
        // 150 ticks, and a product that floating point leaves just below 760 still gives 760, not
        // 759.
        const int ticks = int(seconds * 100.0 + 0.5);
        for (int i = 0; i < ticks; ++i) {
            scene.Update();
            scene.UpdateF(1.0f);
            BaseGameObj* sparkle = Glints().GetSparkle();
            if (sparkle != nullptr && sparkle != m_last) {
                shown.push_back({testsupport::narrow(Glints().GetSparkleOwner()) + "@" +
                                     std::to_string(int(sparkle->GetX())),
                                 scene.GetGameClock()});
            }
            // Null is stored too, so the pause between two sparkles resets the memory; a later
            // sparkle that happens to be allocated at the old address still counts as new.
            m_last = sparkle;
        }
    }
    HoGlintsStrings Owners() const {
        HoGlintsStrings owners;
        for (const Shown& s : shown)
            owners.push_back(s.owner);
        return owners;
    }

    testsupport::ProfileSandbox sandbox;
    testsupport::RecordingMessageBoxSink boxes;
    HoGameScene scene{nullptr, "SCENE_NONE"};
    std::vector<Shown> shown;

private:
    BaseGameObj* m_last = nullptr;
};

} // namespace

TEST_F(GlintsTest, SparklesSweepFromLeftToRightOneAtATime) {
    Glints().AddPoint(L"c", L"", 900.0f, 300.0f);
    Glints().AddPoint(L"a", L"", 100.0f, 300.0f);
    Glints().AddPoint(L"b", L"", 500.0f, 300.0f);
    // Long enough for four sparkles at the slowest pace: the fourth comes at about 1 + 3 * 7.5 =
    // 23.5 s.
    Run(32.0);
    ASSERT_GE(shown.size(), 4u);
    const HoGlintsStrings owners = Owners();
    EXPECT_EQ(HoGlintsStrings(owners.begin(), owners.begin() + 4),
              (HoGlintsStrings{"a@100", "b@500", "c@900", "a@100"}));
    // The first one second after the scene is built; each shown 6 s, then a pause of 0.5 to 1.5 s.
    EXPECT_NEAR(shown[0].at, 1.0, 0.02);
    for (size_t i = 1; i < shown.size(); ++i) {
        const double gap = shown[i].at - shown[i - 1].at;
        EXPECT_GE(gap, 6.5 - 0.02) << i;
        EXPECT_LE(gap, 7.5 + 0.02) << i;
    }
    // Only one sparkle lives at a time.
    int sparkles = 0;
    // The sparkle is recognised by its place: a world object in layer 0 that is neither the glint
    // object itself nor marked as removed. The bound is "at most one" because the run may end in a
    // pause.
    for (BaseGameObj* obj : scene.GetWorldObjects())
        if (obj != scene.GetGlints() && obj->GetLayer() == 0 && !obj->IsRemoved()) ++sparkles;
    EXPECT_LE(sparkles, 1);
}

TEST_F(GlintsTest, APointAddedLeftOfTheLastSparkleWaitsForTheSweepToWrap) {
    Glints().AddPoint(L"a", L"", 100.0f, 0.0f);
    Glints().AddPoint(L"b", L"", 500.0f, 0.0f);
    Run(2.0); // a shows
    Glints().AddPoint(L"d", L"", 50.0f, 0.0f);
    Run(30.0);
    ASSERT_GE(shown.size(), 4u);
    const HoGlintsStrings owners = Owners();
    EXPECT_EQ(HoGlintsStrings(owners.begin(), owners.begin() + 4),
              (HoGlintsStrings{"a@100", "b@500", "d@50", "a@100"}));
}

TEST_F(GlintsTest, AnOpenCloseUpShowsOnlyItsOwnPoints) {
    Glints().AddPoint(L"a", L"", 100.0f, 0.0f);
    Glints().AddPoint(L"b", L"", 500.0f, 0.0f);
    Glints().AddPoint(L"key", L"box", 300.0f, 0.0f);
    Glints().PushContext(L"box");
    EXPECT_TRUE(Glints().IsCurrentContext(L"box"));
    Run(20.0);
    ASSERT_FALSE(shown.empty());
    for (const std::string& owner : Owners())
        EXPECT_EQ(owner, "key@300");
    // The list is emptied but m_last is kept, so a key sparkle that is still on the screen here is
    // not noted a second time.
    shown.clear();
    Glints().PopContext();
    EXPECT_EQ(Glints().GetCurrentContext(), L"");
    Run(20.0);
    ASSERT_FALSE(shown.empty());
    for (const std::string& owner : Owners())
        EXPECT_NE(owner, "key@300");
}

TEST_F(GlintsTest, NothingSparklesOutsideTheEasyDifficultyUntilItReturns) {
    SetHardMode(kHardModeAdvanced);
    HoGameScene hard(nullptr, "SCENE_NONE");
    HoGameScene::GlintsDistribute& glints = *hard.GetGlints();
    glints.AddPoint(L"a", L"", 100.0f, 0.0f);
    EXPECT_EQ(glints.GetPointCount(), 0u) << "no points are taken while the difficulty is not the easy one";
    for (int i = 0; i < 1000; ++i) {
        hard.Update();
        hard.UpdateF(1.0f);
        ASSERT_EQ(glints.GetSparkle(), nullptr);
    }
    SetHardMode(kHardModeCasual);
    glints.AddPoint(L"a", L"", 100.0f, 0.0f);
    int ticks = 0;
    while (glints.GetSparkle() == nullptr && ticks < 400) {
        hard.Update();
        hard.UpdateF(1.0f);
        ++ticks;
    }
    // The pause of 0.5 to 1.5 s is 50 to 150 ticks of a hundredth of a second; two more ticks are
    // allowed at the top.
    EXPECT_GE(ticks, 50);
    EXPECT_LE(ticks, 152);
    hard.FlushPendingObjects();
}

TEST_F(GlintsTest, RemovingTheShownPointOrSwitchingOffRemovesTheSparkleAtOnce) {
    Glints().AddPoint(L"a", L"", 100.0f, 0.0f);
    Glints().AddPoint(L"b", L"", 500.0f, 0.0f);
    Run(1.5);
    ASSERT_NE(Glints().GetSparkle(), nullptr);
    BaseGameObj* sparkle = Glints().GetSparkle();
    Glints().RemovePoint(L"a");
    EXPECT_EQ(Glints().GetSparkle(), nullptr);
    EXPECT_TRUE(sparkle->IsRemoved());
    EXPECT_EQ(Glints().GetPointCount(), 1u);
    Run(2.0); // the next one comes after the pause
    ASSERT_NE(Glints().GetSparkle(), nullptr);
    EXPECT_EQ(Glints().GetSparkleOwner(), L"b");

    // A monologue switches the glints off and on again.
    scene.OnMonologFirstLine(1);
    EXPECT_EQ(Glints().GetSparkle(), nullptr);
    Run(10.0);
    EXPECT_EQ(Glints().GetSparkle(), nullptr);
    // Switched on again, the cycle goes on where it is: a sparkle within one show and one pause.
    scene.OnMonologClosed(1);
    shown.clear();
    Run(7.6);
    EXPECT_EQ(shown.size(), 1u);
}

TEST_F(GlintsTest, APointFarLeftNeverSparklesAndTheCycleKeepsRunning) {
    Glints().AddPoint(L"far", L"", -150.0f, 0.0f);
    Run(20.0);
    EXPECT_TRUE(shown.empty());
    // A pending timer shows that the cycle is still waiting for its next turn and did not stop
    // because it found nothing to show.
    EXPECT_GT(Glints().PendingTimers(), 0u);
}

TEST_F(GlintsTest, CatchersOfTheSceneFileRegisterTheirHintPoints) {
    testsupport::TempDir tree;
    testsupport::ScopedCurrentDir cwd(tree.path());
    SceneNodeRecord well;
    well.nodeType = "CatcherClick";
    well.objectName = "well";
    well.x = 300.0f;
    well.y = 200.0f;
    well.width = 100.0f;
    well.height = 100.0f;
    tree.write("Res/Scenes/Hall/scene_base.btl", SceneFileWriter::SceneFileBytes({well}));
    platform::FileSystem::clearCache();
    scene.LoadScene("Hall");
    scene.FlushPendingObjects();
    EXPECT_EQ(Glints().GetPointCount(), 1u);
    Run(1.5);
    EXPECT_EQ(Owners(), (HoGlintsStrings{"well@300"}));
}
