// Glints beyond the plain sweep: two points at the same x share one turn per sweep; switching the
// difficulty away from the easy one and back, at any moment of the cycle, leaves exactly one cycle
// running: never two sparkles, never a sparkle cut short by a hide left over from before; and in a
// location played with real clicks, an opened close-up's items sparkle while the location's wait,
// until the close-up is closed again.
#include "scenes/HoGameScene.h"

#include "framework/PartEffect.h"
#include "scenes/CloseUpLoaderBase.h"
#include "scenes/DifficultyMode.h"
#include "scenes/SCENE_DEFAULT.h"
#include "scenes/SceneFileWriter.h"
#include "scenes/SceneManager.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingInventoryHud.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/SceneNodes.h"
#include "tests/support/SceneWorld.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace Tide;
using GlintsStrings = std::vector<std::string>;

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

// ---- Played: a close-up takes the sparkles while it is open ----

namespace {

Tide::QuenScene* MakeRoom(Tide::TideAppBase* app) {
    return new Tide::SCENE_DEFAULT(app, "SCENE_NONE");
}

void WriteNodes(const std::string& path, const std::vector<Tide::SceneNodeRecord>& nodes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(Tide::SceneFileWriter::WriteSceneFile(path, nodes)) << path;
}

class GlintsPlayed : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_world.ok()) << m_world.error();
        // Two items lie in the room and one in its chest; the chest's catcher has its hint point too.
        Tide::SceneNodeRecord opener =
            testsupport::placedNode("CatcherCloseUp", "chest", 640, 500, 160, 160, 2);
        opener.closeUpId = "chest";
        opener.frameType = "square";
        WriteNodes("Res/Scenes/Room/scene_base.btl",
                   {testsupport::placedNode("Sprite", "wall", 640, 384, 1280, 768, 20),
                    testsupport::placedNode("PickUpObj", "inv_CUP_o", 300, 250, 60, 60, 1),
                    testsupport::placedNode("PickUpObj", "inv_NAIL_o", 1000, 250, 60, 60, 1), opener});
        WriteNodes("Res/Scenes/Room/closeups/chest/scene_base.btl",
                   {testsupport::placedNode("Sprite", "chest_inside", 640, 300, 400, 300, 5),
                    testsupport::placedNode("PickUpObj", "inv_KEY_o", 700, 250, 60, 60, 1)});
        m_world.StartManager().RegisterScene("Room", &MakeRoom, Tide::SceneManager::kLocation, "");
        m_room = dynamic_cast<Tide::HoGameScene*>(m_world.Enter("Room"));
        ASSERT_NE(m_room, nullptr);
        m_player = m_world.PlayerFor(*m_room);
        ASSERT_TRUE(m_player->WaitForEntry()) << m_player->LastError();
    }

    // Runs `ticks` ticks and gives the owners of the sparkles that appeared, in order.
    GlintsStrings Sparkles(int ticks) {
        GlintsStrings owners;
        Tide::BaseGameObj* last = m_room->GetGlints()->GetSparkle();
        for (int i = 0; i < ticks; ++i) {
            if (!m_player->WaitTicks(1)) break;
            Tide::BaseGameObj* now = m_room->GetGlints()->GetSparkle();
            if (now != nullptr && now != last)
                owners.push_back(testsupport::narrow(m_room->GetGlints()->GetSparkleOwner()));
            last = now;
        }
        return owners;
    }

    testsupport::RecordingInventoryHud m_hud;
    testsupport::SceneWorld m_world{"glints"};
    Tide::HoGameScene* m_room = nullptr;
    std::unique_ptr<testsupport::ScriptedPlayer> m_player;
};

} // namespace

TEST_F(GlintsPlayed, AnOpenedCloseUpsItemSparklesAndTheRoomsAgainOnceItIsClosed) {
    // The first a second after the room was built, the next after six seconds and a pause of 0.5 to 1.5.
    EXPECT_EQ(Sparkles(1200), (GlintsStrings{"inv_CUP_o", "chest"}));

    ASSERT_TRUE(m_player->Click("chest")) << m_player->LastError();
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_room->GetCurrentCloseUp() != nullptr; }, 5, "the chest opens"))
        << m_player->LastError();
    EXPECT_EQ(m_room->GetGlints()->GetSparkle(), nullptr) << "opening removes the room's sparkle at once";
    EXPECT_EQ(Sparkles(1900), (GlintsStrings{"inv_KEY_o", "inv_KEY_o", "inv_KEY_o"}));

    // A click on the dark backdrop closes the chest.
    int wx = 0, wy = 0;
    ASSERT_TRUE(m_player->SceneToWindow(200, 120, false, wx, wy));
    m_player->ClickAtWindow(wx, wy);
    ASSERT_TRUE(
        m_player->WaitUntil([&] { return m_room->GetCurrentCloseUp() == nullptr; }, 5, "the chest closes"))
        << m_player->LastError();
    // The sweep goes on to the right of where it stood, then wraps.
    EXPECT_EQ(Sparkles(1300), (GlintsStrings{"inv_NAIL_o", "inv_CUP_o"}));
}
