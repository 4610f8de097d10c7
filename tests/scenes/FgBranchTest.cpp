// Foreground branches: the factory places a branch shifted by its rotation centre, and the branch
// sways on its own. The sway is run through the object's own actions, tick by tick; a branch with a
// scripted random source shows the exact formulas at their ends.
#include "scenes/FgBranch.h"

#include "framework/EaseType.h"
#include "scenes/HoGameScene.h"
#include "scenes/SceneNodeRecord.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingMessageBoxSink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <vector>

namespace {

// A branch whose random numbers are the test's: the listed values in turn, then `rest`.
class ScriptedBranch : public Tide::FgBranch {
public:
    using FgBranch::FgBranch;
    std::deque<float> values;
    float rest = 0.5f;

protected:
    float NextRandom() override {
        if (values.empty()) return rest;
        const float value = values.front();
        values.pop_front();
        return value;
    }
};

class FgBranchTest : public ::testing::Test {
protected:
    void SetUp() override { m_scene.Resize(0, 0, 1024, 768); }

    // Runs the branch's actions for `ticks` fixed ticks.
    static void Run(Tide::BaseGameObj& branch, int ticks) {
        for (int i = 0; i < ticks; ++i)
            branch.UpdateActions(1.0f);
    }

    testsupport::ProfileSandbox m_profile;
    testsupport::RecordingMessageBoxSink m_boxes;
    Tide::HoGameScene m_scene{nullptr, "SCENE_NONE"};
};

TEST_F(FgBranchTest, TheFactoryShiftsTheBranchBy25PixelsAUnitOfItsCentreAndQueuesIt) {
    Tide::SceneNodeRecord node;
    node.nodeType = "FgBranch";
    node.objectName = "branch";
    node.x = 100;
    node.y = 100;
    node.width = 300;
    node.height = 200;
    node.layer = 3;
    node.additive = true;
    node.rotateCenterX = 1;
    node.rotateCenterY = -2;
    Tide::BaseGameObj* obj = Tide::HoGameScene::CreateSceneObject(&m_scene, L"", node);
    auto* branch = dynamic_cast<Tide::FgBranch*>(obj);
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(branch->GetX(), 125.0f);
    EXPECT_EQ(branch->GetY(), 50.0f);
    EXPECT_EQ(branch->GetWidth(), 300.0f);
    EXPECT_EQ(branch->GetHeight(), 200.0f);
    EXPECT_EQ(branch->GetLayer(), 3);
    EXPECT_TRUE(branch->mAdditive);
    EXPECT_EQ(branch->mRotationCentreX, 1.0f);
    EXPECT_EQ(branch->mRotationCentreY, -2.0f);
    EXPECT_FALSE(branch->mRotateAboutCentre);
    // Queued by the factory itself: the scene owns it from here.
    EXPECT_TRUE(branch->mPendingAdd);
    m_scene.FlushPendingObjects();
    EXPECT_TRUE(branch->mPlacedInLayer);
}

TEST_F(FgBranchTest, EnteringTheSceneStartsTheFirstSwingAndBreathFromTheFormulas) {
    struct Case {
        float r;
        float amplitude, swing, seconds, scale;
    };
    // Every random draw of the entry is r: amplitude 0.25 + 0.1 r, swing amplitude + 0.1 r - 0.05
    // over 0.88 + 0.32 r s, size 0.99 + 0.02 r of the base size over 0.88 + 0.32 r s.
    const Case cases[] = {
        {0.0f, 0.25f, 0.20f, 0.88f, 0.99f},
        {0.5f, 0.30f, 0.30f, 1.04f, 1.00f},
        {1.0f, 0.35f, 0.40f, 1.20f, 1.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        auto* branch = new ScriptedBranch(&m_scene, 0.0f, 1.0f);
        branch->SetSize(200.0f, 100.0f);
        branch->rest = c.r;
        m_scene.AddToRender(branch, 0);
        EXPECT_NEAR(branch->GetAmplitude(), c.amplitude, 1e-5f);
        EXPECT_EQ(branch->GetBaseWidth(), 200.0f);
        EXPECT_EQ(branch->GetBaseHeight(), 100.0f);
        EXPECT_NEAR(branch->GetSwingTarget(), c.swing, 1e-5f);
        EXPECT_NEAR(branch->GetSwingSeconds(), c.seconds, 1e-5f);
        EXPECT_NEAR(branch->GetBreathWidth(), 200.0f * c.scale, 1e-3f);
        EXPECT_NEAR(branch->GetBreathHeight(), 100.0f * c.scale, 1e-3f);
        EXPECT_NEAR(branch->GetBreathSeconds(), c.seconds, 1e-5f);
    }
}

TEST_F(FgBranchTest, EachFinishedSwingTurnsBackTowardTheOtherSide) {
    struct Case {
        float rotation;
        float r;
        float target;
    };
    // Amplitude 0.30 (entry draws 0.5); the next swing is amplitude + 0.1 r - 0.05 in size.
    const Case cases[] = {
        {0.3f, 0.0f, -0.25f},
        {0.3f, 1.0f, -0.35f},
        // From the rest position it swings to the negative side.
        {0.0f, 0.5f, -0.30f},
        {-0.2f, 0.0f, 0.25f},
        {-0.2f, 1.0f, 0.35f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        SCOPED_TRACE(c.r);
        auto* branch = new ScriptedBranch(&m_scene, 0.0f, 1.0f);
        m_scene.AddToRender(branch, 0);
        branch->SetRotation(c.rotation);
        branch->values = {c.r, 0.0f};
        branch->OnRotateFinished();
        EXPECT_NEAR(branch->GetSwingTarget(), c.target, 1e-5f);
        EXPECT_NEAR(branch->GetSwingSeconds(), 0.88f, 1e-5f);
    }
}

TEST_F(FgBranchTest, LaterBreathsLastBetweenPoint8AndOnePoint2Seconds) {
    for (float r : {0.0f, 1.0f}) {
        SCOPED_TRACE(r);
        auto* branch = new ScriptedBranch(&m_scene, 0.0f, 0.0f);
        branch->SetSize(100.0f, 50.0f);
        m_scene.AddToRender(branch, 0);
        branch->values = {r, r, r};
        branch->OnSizeFinished();
        EXPECT_NEAR(branch->GetBreathWidth(), 100.0f * (0.99f + 0.02f * r), 1e-3f);
        EXPECT_NEAR(branch->GetBreathHeight(), 50.0f * (0.99f + 0.02f * r), 1e-3f);
        EXPECT_NEAR(branch->GetBreathSeconds(), 0.8f + 0.4f * r, 1e-5f);
        // The base size stays the one the branch entered with.
        EXPECT_EQ(branch->GetBaseWidth(), 100.0f);
    }
}

TEST_F(FgBranchTest, ARunningBranchSwaysBackAndForthWithinItsBoundsAndBreathesAroundItsSize) {
    // The library's own generator, whatever its range: every swing stays within 0.20 .. 0.40
    // degrees and turns back, and the size stays within a percent of the base.
    for (unsigned seed : {1u, 7u, 12345u}) {
        SCOPED_TRACE(seed);
        std::srand(seed);
        auto* branch = new Tide::FgBranch(&m_scene, 0.0f, 1.0f);
        branch->SetSize(400.0f, 300.0f);
        m_scene.AddToRender(branch, 0);
        m_scene.FlushPendingObjects();
        EXPECT_GE(branch->GetAmplitude(), 0.25f);
        EXPECT_LE(branch->GetAmplitude(), 0.35f);
        std::vector<float> targets{branch->GetSwingTarget()};
        float lowest = branch->GetWidth(), highest = branch->GetWidth();
        for (int tick = 0; tick < 3000; ++tick) {
            branch->UpdateActions(1.0f);
            if (branch->GetSwingTarget() != targets.back()) targets.push_back(branch->GetSwingTarget());
            lowest = std::min(lowest, branch->GetWidth());
            highest = std::max(highest, branch->GetWidth());
            ASSERT_LE(std::fabs(branch->GetRotation()), 0.40f + 1e-4f) << "tick " << tick;
        }
        // Thirty seconds of swings of at most 1.2 s each.
        ASSERT_GE(targets.size(), 25u);
        for (size_t i = 0; i < targets.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_GE(std::fabs(targets[i]), 0.20f - 1e-5f);
            EXPECT_LE(std::fabs(targets[i]), 0.40f + 1e-5f);
            if (i > 0) {
                EXPECT_LT(targets[i] * targets[i - 1], 0.0f) << "a swing turns back";
            }
        }
        EXPECT_GE(lowest, 400.0f * 0.99f - 1e-3f);
        EXPECT_LE(highest, 400.0f * 1.01f + 1e-3f);
        EXPECT_LT(lowest, highest) << "it breathes";
    }
}

} // namespace
