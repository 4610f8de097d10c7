// The game's log in ordinary play does not grow by itself: the game started on the sample tree
// stands a minute of frames in the main menu and in locations, mini-games and searches of every
// chapter, and the log may only gain the few lines of things that happen once (a timed event, a
// sound loaded late). A line written every frame, or every second, is a fault that fills the
// player's disk over a long play: the failure names each kind of line with its count.
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "app/AppScreenState.h"
#include "menus/MainMenuScene.h"
#include "scenes/QuenScene.h"
#include "scenes/XmlScene.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A minute of frames of 10 ms.
constexpr int kMinuteOfFrames = 6000;
// What a scene does once after it settled (a late sound, a timed line) stays under this.
constexpr size_t kLinesAllowed = 4;

// A log line without its time and with its numbers blanked: lines that differ only in a count or an
// id are one kind.
std::string KindOf(const std::string& line) {
    std::string body = line.size() >= 10 && line[2] == ':' && line[5] == ':' ? line.substr(10) : line;
    std::string kind;
    for (char c : body) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            if (kind.empty() || kind.back() != '#') kind += '#';
        } else {
            kind += c;
        }
    }
    return kind;
}

std::string Kinds(const std::vector<std::string>& lines) {
    std::map<std::string, int> counts;
    for (const std::string& line : lines)
        ++counts[KindOf(line)];
    std::ostringstream out;
    for (const auto& [kind, count] : counts)
        out << "\n  " << count << " x " << kind;
    return out.str();
}

struct Place {
    const char* name;
    // The scene entered, or null for the main menu.
    const wchar_t* scene;
};

const Place kPlaces[] = {
    {"MainMenu", nullptr},
    {"SmallIsland", L"CH1-SmallIsland"},
    {"FishingVillage", L"CH1-FishingVillage"},
    {"DamGame", L"CH1-DamMG"},
    {"IslandSearch", L"CH1-SmallIsland-HO"},
    {"Chapter2Shore", L"CH2-Shore"},
    {"ChapterThreePlateau", L"CH3-Underwater-plateau"},
    {"VelkorRoom", L"CH3-Velkor-Room"},
    {"BonusCleft", L"CE-Cleft"},
    {"Workshop", L"SAMPLE-Workshop"},
};

class LogGrowth : public testsupport::SampleTreeTest, public ::testing::WithParamInterface<Place> {};

TEST_P(LogGrowth, AMinuteOfFramesAddsNoRepeatedLines) {
    ASSERT_TRUE(TreeWritten());
    const Place& place = GetParam();
    testsupport::ScriptedVelkorGame game(TreePath(), std::string("log-growth-") + place.name);
    ASSERT_TRUE(game.ok()) << game.error();
    if (place.scene == nullptr) {
        game.app().SetNextScreen(Tide::kScreenMainMenu, false);
        game.app().ChangeScreen(game.app().GetMainMenu());
        for (int i = 0; i < 300 && game.app().GetMainMenu() == nullptr; ++i)
            game.Frames(1);
        ASSERT_NE(game.app().GetMainMenu(), nullptr);
    } else {
        Tide::SetProfileString(Tide::kCurrentSceneKey, place.scene);
        game.app().EnterCurrentScene(nullptr);
        ASSERT_NE(game.WaitForScene(nullptr), nullptr);
    }
    ASSERT_TRUE(game.WaitForScreenFades());
    // Its entry settles: openings, first monologue lines, sounds started.
    game.Frames(500);
    const size_t before = game.LogLines().size();

    game.Frames(kMinuteOfFrames);
    const std::vector<std::string> all = game.LogLines();
    ASSERT_GE(all.size(), before);
    const std::vector<std::string> added(all.begin() + long(before), all.end());
    EXPECT_LE(added.size(), kLinesAllowed) << "lines added in a minute of standing still:" << Kinds(added);
}

INSTANTIATE_TEST_SUITE_P(Places, LogGrowth, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<Place>& info) {
                             return std::string(info.param.name);
                         });

class LogGrowthOnTheWay : public testsupport::SampleTreeTest {};

// A walk between two places leaves the sounds of the one behind: the log must not gain a line for
// every sound of the game's table that was never loaded, on every step.
TEST_F(LogGrowthOnTheWay, WalkingToAndFroAddsNoLinePerSound) {
    ASSERT_TRUE(TreeWritten());
    testsupport::ScriptedVelkorGame game(TreePath(), "log-growth-walk");
    ASSERT_TRUE(game.ok()) << game.error();
    Tide::SetProfileString(Tide::kCurrentSceneKey, L"SCENE_DEFAULT");
    game.app().EnterCurrentScene(nullptr);
    Tide::QuenScene* scene = game.WaitForScene(nullptr);
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(game.WaitForScreenFades());
    game.Frames(100);
    const size_t before = game.LogLines().size();

    constexpr int kWalks = 6;
    for (int walk = 0; walk < kWalks; ++walk) {
        auto* fileScene = dynamic_cast<Tide::XmlScene*>(scene);
        ASSERT_NE(fileScene, nullptr);
        testsupport::ScriptedPlayer player(
            game.app(), *scene, [fileScene](const std::string& name) { return fileScene->FindObject(name); });
        ASSERT_TRUE(player.WaitForEntry()) << player.LastError();
        ASSERT_TRUE(player.Click(walk % 2 == 0 ? "to_workshop" : "to_default")) << player.LastError();
        Tide::QuenScene* next = game.WaitForScene(scene);
        ASSERT_NE(next, nullptr) << "walk " << walk;
        ASSERT_TRUE(game.WaitForScreenFades());
        scene = next;
    }
    game.Frames(100);
    const std::vector<std::string> all = game.LogLines();
    const std::vector<std::string> added(all.begin() + long(before), all.end());
    // A scene change may tell of itself in a line or two; the sound table has hundreds of entries.
    EXPECT_LE(added.size(), size_t(2 * kWalks)) << "lines added by " << kWalks << " walks:" << Kinds(added);
}

} // namespace
