// Glints beyond the plain sweep: two points at the same x share one turn per sweep, and switching
// the difficulty away from the easy one and back, at any moment of the cycle, leaves exactly one
// cycle running: never two sparkles, never a sparkle cut short by a hide left over from before.
#include "scenes/HoGameScene.h"

#include "framework/PartEffect.h"
#include "scenes/DifficultyMode.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

using namespace Tide;
using Strings = std::vector<std::string>;

namespace {

// A playable scene run tick by tick. Each new sparkle is noted with its x and the game-clock time
// it came; each tick also counts the sparkles alive in the world.
class GlintSweep {
public:
    struct Shown {
        int x;
        double from;
        double until = -1.0; // -1 while it is still shown
    };

    HoGameScene::GlintsDistribute& Glints() { return *m_scene.GetGlints(); }

    void Run(double seconds) {
        const int ticks = int(seconds * 100.0 + 0.5);
        for (int i = 0; i < ticks; ++i) {
            m_scene.Update();
            m_scene.UpdateF(1.0f);
            m_scene.FlushPendingObjects();
            Note();
        }
    }

    // Sparkles in the scene's world that are not removed (at most one at any time).
    int LiveSparkles() const {
        int count = 0;
        for (BaseGameObj* obj : m_scene.GetWorldObjects())
            if (dynamic_cast<PartEffect*>(obj) != nullptr && !obj->IsRemoved()) ++count;
        return count;
    }

    std::vector<Shown> shown;
    int mostAlive = 0;

private:
    void Note() {
        BaseGameObj* sparkle = Glints().GetSparkle();
        const double now = m_scene.GetGameClock();
        if (sparkle != m_last) {
            if (m_last != nullptr && !shown.empty()) shown.back().until = now;
            if (sparkle != nullptr) shown.push_back({int(sparkle->GetX()), now});
            m_last = sparkle;
        }
        mostAlive = std::max(mostAlive, LiveSparkles());
    }

    testsupport::RecordingMessageBoxSink m_boxes;
    HoGameScene m_scene{nullptr, "SCENE_NONE"};
    BaseGameObj* m_last = nullptr;
};

class GlintSweepTest : public ::testing::Test {
protected:
    testsupport::ProfileSandbox sandbox;
};

} // namespace

TEST_F(GlintSweepTest, TwoPointsAtTheSameXTakeOneTurnBetweenThemEachSweep) {
    GlintSweep sweep;
    sweep.Glints().AddPoint(L"a", L"", 100.0f, 0.0f);
    sweep.Glints().AddPoint(L"b", L"", 100.0f, 50.0f);
    sweep.Glints().AddPoint(L"c", L"", 500.0f, 0.0f);
    sweep.Run(31.0);
    ASSERT_GE(sweep.shown.size(), 4u);
    std::vector<int> xs;
    for (size_t i = 0; i < 4; ++i)
        xs.push_back(sweep.shown[i].x);
    EXPECT_EQ(xs, (std::vector<int>{100, 500, 100, 500}));
}

// ---- Difficulty switches ----

// When, counted from the first sparkle's appearance, the difficulty leaves the easy one and when it
// comes back.
struct SwitchCase {
    const char* name;
    double awayAt; // seconds after the first sparkle came
    double backAt; // seconds after the first sparkle came
    int awayMode;
};

std::ostream& operator<<(std::ostream& out, const SwitchCase& c) {
    return out << c.name;
}

class GlintsSwitch : public GlintSweepTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(GlintsSwitch, LeaveOneCycleWithOneSparkleShownItsFullTime) {
    const SwitchCase& c = GetParam();
    GlintSweep sweep;
    sweep.Glints().AddPoint(L"a", L"", 100.0f, 0.0f);
    sweep.Glints().AddPoint(L"b", L"", 500.0f, 0.0f);
    sweep.Glints().AddPoint(L"c", L"", 900.0f, 0.0f);
    sweep.Run(1.0);
    ASSERT_EQ(sweep.shown.size(), 1u) << "the first sparkle comes one second after the scene is built";

    sweep.Run(c.awayAt);
    SetHardMode(c.awayMode);
    sweep.Run(0.01);
    EXPECT_EQ(sweep.Glints().GetSparkle(), nullptr) << "leaving the easy difficulty removes the sparkle";
    EXPECT_EQ(sweep.LiveSparkles(), 0);
    const size_t before = sweep.shown.size();
    sweep.Run(c.backAt - c.awayAt - 0.01);
    EXPECT_EQ(sweep.shown.size(), before) << "nothing sparkles outside the easy difficulty";

    SetHardMode(kHardModeCasual);
    const size_t atReturn = sweep.shown.size();
    sweep.Run(40.0);
    EXPECT_EQ(sweep.mostAlive, 1) << "one sparkle at a time";
    ASSERT_GE(sweep.shown.size(), atReturn + 4) << "the cycle runs again";
    // Every sparkle after the return is shown its full six seconds, then a pause of 0.5 to 1.5 s.
    for (size_t i = atReturn; i + 1 < sweep.shown.size(); ++i) {
        const GlintSweep::Shown& s = sweep.shown[i];
        EXPECT_NEAR(s.until - s.from, 6.0, 0.02) << "sparkle " << i;
        const double pause = sweep.shown[i + 1].from - s.until;
        EXPECT_GE(pause, 0.5 - 0.02) << "pause after sparkle " << i;
        EXPECT_LE(pause, 1.5 + 0.02) << "pause after sparkle " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Moments, GlintsSwitch,
    ::testing::Values(SwitchCase{"AwayWhileShownBackWhileItsHideIsStillDue", 1.0, 2.0, kHardModeAdvanced},
                      SwitchCase{"AwayWhileShownBackLongAfter", 1.0, 20.0, kHardModeHardcore},
                      SwitchCase{"AwayInThePauseBackBeforeTheNextShow", 6.05, 6.1, kHardModeAdvanced},
                      SwitchCase{"AwayAndBackAtOnce", 3.0, 3.01, kHardModeHardcore}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.name); });
