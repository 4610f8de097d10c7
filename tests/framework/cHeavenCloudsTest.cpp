#include "framework/cHeavenClouds.h"

#include "core/MTRand.h"
#include "framework/Sprite.h"
#include "platform/WinRand.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SpriteResources.h"
#include "tests/support/TestObjScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using testsupport::LogCapture;
using testsupport::SpriteResources;
using testsupport::TestObjScene;
using Tide::cHeavenClouds;
using Tide::Sprite;

namespace {

// The scene owns what it draws: clouds still in the sky when the test ends are deleted with it.
class SkyScene : public TestObjScene {
public:
    ~SkyScene() override {
        Flush();
        for (Tide::BaseGameObj* o : rendered)
            if (std::find(owned.begin(), owned.end(), o) == owned.end()) owned.push_back(o);
    }
    std::vector<Sprite*> Clouds() const {
        std::vector<Sprite*> out;
        for (Tide::BaseGameObj* o : rendered)
            if (auto* s = dynamic_cast<Sprite*>(o)) out.push_back(s);
        return out;
    }
    // One update step of every live object, as the scene runs them.
    void Step() {
        gameClock += 0.01f;
        const std::vector<Tide::BaseGameObj*> live = rendered;
        for (Tide::BaseGameObj* o : live) {
            if (o->IsRemoved()) continue;
            o->Update(gameClock);
            o->UpdateActions(1.0f);
        }
        Flush();
    }
};

class CloudsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(res.parsed);
        platform::WinRand::seed(7);
        Tide::MTRand::SetSeed(4357);
        clouds = scene.Make<cHeavenClouds>();
    }

    SpriteResources res;
    SkyScene scene;
    cHeavenClouds* clouds = nullptr;
};

TEST_F(CloudsTest, JoinsTheWorldGroupAtConstructionAndDrawsNothing) {
    EXPECT_EQ(clouds->mRenderGroup, 0);
    EXPECT_TRUE(clouds->mInRender);
    EXPECT_TRUE(clouds->mEverRendered);
    ASSERT_EQ(scene.rendered.size(), 1u);
    EXPECT_EQ(scene.rendered[0], clouds);
}

TEST_F(CloudsTest, StartPlacesTheInitialCloudsAcrossTheViewAndOneAtTheEdge) {
    clouds->AddCloudImage({"grid", 100.0f, 40.0f, true});
    clouds->SetInitialCount(4);
    clouds->SetHeightRange(10.0f, 50.0f);
    clouds->SetSpeedRange(0.5f, 1.0f);
    clouds->SetCloudLayer(3);
    clouds->Start();
    const std::vector<Sprite*> sky = scene.Clouds();
    ASSERT_EQ(sky.size(), 5u); // four across the view, then the first edge cloud
    for (size_t i = 0; i < sky.size(); ++i) {
        Sprite* c = sky[i];
        EXPECT_EQ(c->GetImageId(), L"grid");
        EXPECT_EQ(c->GetLayer(), 3);
        EXPECT_EQ(c->GetWidth(), 100.0f);
        EXPECT_EQ(c->GetHeight(), 40.0f);
        EXPECT_TRUE(c->mAdditive);
        EXPECT_GE(c->GetY(), 10.0f);
        EXPECT_LE(c->GetY(), 50.0f);
        EXPECT_TRUE(c->IsPathRunning());
        if (i < 4) {
            EXPECT_GE(c->GetX(), 0.0f);
            EXPECT_LE(c->GetX(), 1024.0f);
        } else {
            EXPECT_EQ(c->GetX(), 512.0f + 512.0f + 50.0f); // just outside the right edge
        }
    }
    // The chain goes on with one timer.
    EXPECT_EQ(clouds->PendingTimers(), 1u);
}

TEST_F(CloudsTest, EdgeCloudCrossesTheViewAndIsRemovedAfterItsMove) {
    clouds->AddCloudImage({"grid", 24.0f, 10.0f, false});
    clouds->SetInitialCount(0);
    clouds->SetSpeedRange(10.0f, 10.0f);
    clouds->Start();
    std::vector<Sprite*> sky = scene.Clouds();
    ASSERT_EQ(sky.size(), 1u);
    Sprite* cloud = sky[0];
    EXPECT_EQ(cloud->GetX(), 1024.0f + 12.0f);
    // 1024 + 24 units at 10 units a step: 104.8 steps.
    float lowest = cloud->GetX();
    int steps = 0;
    while (std::find(scene.deleted.begin(), scene.deleted.end(), cloud) == scene.deleted.end() &&
           steps < 400) {
        lowest = std::min(lowest, cloud->GetX());
        scene.Step();
        ++steps;
    }
    EXPECT_GE(steps, 100);
    EXPECT_LE(steps, 110);
    EXPECT_LE(lowest, 0.0f); // it got past the left edge of the view
    EXPECT_TRUE(scene.Clouds().empty());
}

TEST_F(CloudsTest, TimerChainSpawnsEveryTwoHundredThirtyToThreeHundredSeconds) {
    clouds->AddCloudImage({"grid", 24.0f, 10.0f, false});
    clouds->SetInitialCount(0);
    platform::WinRand::seed(20057); // the first rand is 0: the first delay is the least, 230 s
    clouds->Start();
    EXPECT_EQ(scene.Clouds().size(), 1u);
    // Run the object's timers alone, its clock moved by hand.
    auto at = [&](float now) {
        scene.gameClock = now;
        clouds->Update(now);
        return scene.Clouds().size();
    };
    EXPECT_EQ(at(229.99f), 1u);
    platform::WinRand::seed(30091); // the next rand is 32767: the next delay is the most, 300 s
    EXPECT_EQ(at(230.0f), 2u);
    EXPECT_EQ(at(529.99f), 2u);
    EXPECT_EQ(at(530.0f), 3u);
}

TEST_F(CloudsTest, FixedSpawnXStartsEveryCloudThere) {
    clouds->AddCloudImage({"grid", 24.0f, 10.0f, false});
    clouds->SetInitialCount(2);
    clouds->SetPosition(5.0f, 0.0f);
    clouds->mFixedSpawnX = 300.0f;
    clouds->Start();
    for (Sprite* c : scene.Clouds())
        EXPECT_EQ(c->GetX(), 305.0f);
}

TEST_F(CloudsTest, OtherTimersSpawnNothing) {
    clouds->AddCloudImage({"grid", 24.0f, 10.0f, false});
    clouds->OnTimer(1);
    EXPECT_TRUE(scene.Clouds().empty());
}

// Picking a template divides by their count: without any, nothing spawns and the log says why.
TEST_F(CloudsTest, NoTemplatesSpawnsNothingAndLogs) {
    LogCapture log;
    clouds->Start();
    clouds->OnTimer(0);
    EXPECT_TRUE(scene.Clouds().empty());
    EXPECT_EQ(clouds->PendingTimers(), 0u);
    EXPECT_TRUE(
        log.contains("Tide::cHeavenClouds::Start : ERROR : No cloud images added; the sky stays empty."));
    EXPECT_TRUE(
        log.contains("Tide::cHeavenClouds::OnTimer : ERROR : No cloud images added; no cloud spawned."));
}

} // namespace
