// Scene switching without an application object: the countdown, the closing of the old scene, the
// creation through the creators (the default scene's for unknown ids), the profile's current scene,
// the music and the way back to the main menu when no scene can be made. The game is a recording
// stand-in.
#include "app/AppScreenState.h"
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "engine/KSound.h"
#include "framework/AppServices.h"
#include "framework/MusicSoundBase.h"
#include "framework/SoundEffectTable.h"
#include "framework/SoundManager.h"
#include "platform/FileSystem.h"
#include "platform/SoundMixer.h"
#include "scenes/QuenScene.h"
#include "scenes/SceneManager.h"
#include "scenes/SceneFileWriter.h"
#include "scenes/SceneRegistryTable.h"
#include "scenes/XmlScene.h"
#include "tests/support/FakeSound.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProfileSandbox.h"
#include "tests/support/RecordingGameApp.h"
#include "tests/support/ScopedCurrentDir.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

using testsupport::LogCapture;
using testsupport::ProfileSandbox;
using testsupport::RecordingGameApp;
using testsupport::ScopedCurrentDir;
using testsupport::TempDir;

namespace {

// Scenes made by the creators below, in order, each with the id of the creator that made it.
struct Made {
    // Deleted by the fixture's TearDown, so a test must not delete it itself.
    Tide::QuenScene* scene;
    std::string by;
};
// Kept at namespace scope because the creators are plain functions with nowhere to hold a fixture
// pointer. SetUp and TearDown both empty it, so no entry carries over into the next test.
std::vector<Made> gMade;

// The id is a template argument, so each id yields a separate plain function that RegisterScene
// can take, and the scene it makes is tagged with the creator that ran, not with the id that was
// requested.
template <const char* Id> Tide::QuenScene* RecordingCreator(Tide::TideAppBase* app) {
    auto* scene = new Tide::QuenScene(app);
    gMade.push_back({scene, Id});
    return scene;
}
// Named arrays, because a string literal cannot be a template argument itself.
constexpr char kDefault[] = "SCENE_DEFAULT";
constexpr char kA[] = "A";
constexpr char kB[] = "B";

// A game folder, current for the test's life, with a scene folder for every id, a blank player and
// a recording game; A, B and "SCENE_DEFAULT" (when their folders exist) get recording creators.
class SceneSwitch : public ::testing::Test {
protected:
    // Writes the scene folders first and makes the manager afterwards. The three creators are
    // registered whatever ids holds, so a test decides by the folders alone which scenes can be
    // opened: Build({}) gives a manager that knows the creators but has no scene to make.
    void Build(const std::vector<std::string>& ids) {
        for (const std::string& id : ids)
            m_dir.write("Res/Scenes/" + id + "/scene_base.btl", std::string(4, '\0'));
        m_manager = std::make_unique<Tide::SceneManager>();
        m_manager->RegisterScene("SCENE_DEFAULT", &RecordingCreator<kDefault>, 0, "");
        m_manager->RegisterScene("A", &RecordingCreator<kA>, 0, "");
        m_manager->RegisterScene("B", &RecordingCreator<kB>, 0, "");
    }
    void SetUp() override { gMade.clear(); }
    void TearDown() override {
        // The manager goes before the scenes it may still point to. A scene that did not come from
        // a recording creator is deleted here only if the test pushed it into gMade.
        m_manager.reset();
        for (const Made& made : gMade)
            delete made.scene;
        gMade.clear();
    }
    void Ticks(int count) {
        for (int i = 0; i < count; ++i)
            m_manager->Update();
    }
    std::vector<std::string> MadeBy() const {
        std::vector<std::string> by;
        for (const Made& made : gMade)
            by.push_back(made.by);
        return by;
    }

    TempDir m_dir;
    // Must stay below m_dir: members are initialised in order of declaration, so the path exists
    // when it is made current, and destroyed in reverse, so the folder is no longer current when
    // m_dir goes.
    ScopedCurrentDir m_current{m_dir.path()};
    ProfileSandbox m_profile;
    RecordingGameApp m_game;
    // Null until the test calls Build; Ticks and the requests need it.
    std::unique_ptr<Tide::SceneManager> m_manager;
};

// ---- Countdown ----

struct DelayCase {
    float delay;
    // Number of the Update call, counted from 1, at which the scene appears.
    int switchTick;
};

class SceneSwitchDelay : public SceneSwitch, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(SceneSwitchDelay, TheSwitchHappensAtTheCountdownsTick) {
    Build({"A"});
    // The free function is given no manager, so this also checks that the request reaches the one
    // made by Build.
    Tide::ChangeScene("A", GetParam().delay);
    EXPECT_EQ(m_manager->GetPendingSceneId(), "A");
    // Stops one tick short: a delay of 0.05 gets four ticks without a scene and the fifth makes
    // it. Where switchTick is 1 no tick runs here, and the checks below show that the request
    // alone creates nothing.
    Ticks(GetParam().switchTick - 1);
    EXPECT_EQ(m_manager->GetCurrentScene(), nullptr);
    EXPECT_TRUE(gMade.empty());
    Ticks(1);
    ASSERT_EQ(gMade.size(), 1u);
    EXPECT_EQ(m_manager->GetCurrentScene(), gMade[0].scene);
    // -1 is the value of a countdown that is not running.
    EXPECT_EQ(m_manager->GetCountdown(), -1);
    // Nothing more happens afterwards.
    Ticks(50);
    EXPECT_EQ(gMade.size(), 1u);
}

// The delay x 100 is taken in single precision and truncated: 0.35 gives 34 ticks. A negative
// delay counts as none.
INSTANTIATE_TEST_SUITE_P(Delays, SceneSwitchDelay,
                         ::testing::Values(DelayCase{-0.5f, 1}, DelayCase{0.0f, 1}, DelayCase{0.01f, 1},
                                           DelayCase{0.02f, 1}, DelayCase{0.05f, 5}, DelayCase{0.3f, 30},
                                           DelayCase{0.35f, 34}, DelayCase{1.0f, 100}));

TEST_F(SceneSwitch, ASecondRequestWinsAndRestartsTheCountdown) {
    Build({"A", "B"});
    m_manager->RequestSceneChange("A", 0.1f);
    // A's delay of 0.1 is ten ticks, so two are left when B is requested. B's five start afresh:
    // had the old countdown gone on, a scene would have appeared in the second of the next four
    // ticks.
    Ticks(8);
    m_manager->RequestSceneChange("B", 0.05f);
    Ticks(4);
    EXPECT_TRUE(gMade.empty());
    Ticks(1);
    EXPECT_EQ(MadeBy(), std::vector<std::string>{"B"});
}

TEST_F(SceneSwitch, WithoutACurrentSceneTheTickCreatesTheSceneAndWritesNoProfile) {
    Build({"A"});
    // A marker value: finding it again after the switch proves that this path left the key alone.
    Tide::SetProfileString(Tide::kCurrentSceneKey, L"before");
    m_manager->RequestSceneChange("A", 0.0f);
    Ticks(1);
    ASSERT_NE(m_manager->GetCurrentScene(), nullptr);
    EXPECT_EQ(m_manager->GetCurrentSceneId(), "A");
    EXPECT_EQ(Tide::GetProfileString(Tide::kCurrentSceneKey, L""), L"before");
    // The screen is not switched for it.
    for (const std::string& call : m_game.calls)
        EXPECT_EQ(call.rfind("ChangeScreen", 0), std::string::npos) << call;
}

// ---- The old scene closes, the screen switch creates the new one ----

TEST_F(SceneSwitch, WithACurrentSceneItClosesAndTheScreenSwitchCreatesTheNext) {
    Build({"A", "B"});
    m_manager->RequestSceneChange("A", 0.0f);
    Ticks(1);
    Tide::QuenScene* first = m_manager->GetCurrentScene();
    ASSERT_NE(first, nullptr);

    // Five ticks: after four the first scene must still be open, and the fifth closes it.
    m_manager->RequestSceneChange("B", 0.05f);
    Ticks(4);
    EXPECT_FALSE(first->m_closing);
    Ticks(1);
    // The old scene closes at its own next tick; no new scene yet.
    EXPECT_TRUE(first->m_closing);
    // Closing and creating are separate steps. Until CreatePendingScene runs, the manager still
    // names the old scene as current, so code running in between must not expect the new one.
    EXPECT_EQ(gMade.size(), 1u);
    EXPECT_EQ(m_manager->GetCurrentScene(), first);

    // The game's screen switch, as the closing scene's tick calls it.
    m_manager->CreatePendingScene();
    // The pending id survived the closing of A, and on this path it is also written to the
    // profile, unlike a creation by the tick alone.
    EXPECT_EQ(MadeBy(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(m_manager->GetCurrentScene(), gMade[1].scene);
    EXPECT_EQ(m_manager->GetCurrentSceneId(), "B");
    EXPECT_EQ(Tide::GetProfileString(Tide::kCurrentSceneKey, L""), L"B");
}

TEST_F(SceneSwitch, AnUnregisteredIdOpensTheDefaultSceneAndIsStored) {
    Build({"SCENE_DEFAULT", "A"});
    m_manager->RequestSceneChange("CH9-Nowhere", 0.0f);
    // Called without a tick before it: the pending id is used at once, whatever the countdown
    // says.
    m_manager->CreatePendingScene();
    EXPECT_EQ(MadeBy(), std::vector<std::string>{"SCENE_DEFAULT"});
    EXPECT_EQ(m_manager->GetCurrentScene(), gMade[0].scene);
    // The requested id is kept as the current one and stored, although the scene came from the
    // default scene's creator. Code that reads the id therefore cannot tell from it which creator
    // ran.
    EXPECT_EQ(m_manager->GetCurrentSceneId(), "CH9-Nowhere");
    EXPECT_EQ(Tide::GetProfileString(Tide::kCurrentSceneKey, L""), L"CH9-Nowhere");
}

TEST_F(SceneSwitch, NothingPendingOpensTheDefaultSceneAndStoresAnEmptyId) {
    Build({"SCENE_DEFAULT"});
    Tide::SetProfileString(Tide::kCurrentSceneKey, L"before");
    m_manager->CreatePendingScene();
    EXPECT_EQ(MadeBy(), std::vector<std::string>{"SCENE_DEFAULT"});
    // The fallback differs from the expected value, so an empty result has to come from the store
    // and not from the fallback.
    EXPECT_EQ(Tide::GetProfileString(Tide::kCurrentSceneKey, L"unset"), L"");
}

TEST_F(SceneSwitch, WithNoSceneAndNoDefaultSceneTheGameGoesBackToTheMainMenu) {
    LogCapture log;
    // No folder for "SCENE_DEFAULT", although its creator is registered: without the folder the
    // default scene cannot stand in either.
    Build({"A"});
    Tide::SetProfileString(Tide::kCurrentSceneKey, L"before");
    m_manager->RequestSceneChange("CH9-Nowhere", 0.0f);
    m_manager->CreatePendingScene();
    EXPECT_TRUE(gMade.empty());
    EXPECT_EQ(m_manager->GetCurrentScene(), nullptr);
    // A failed creation must not overwrite the stored scene with an id that could not be opened.
    EXPECT_EQ(Tide::GetProfileString(Tide::kCurrentSceneKey, L""), L"before");
    EXPECT_TRUE(
        log.contains("Tide::SceneManager::CreateScene : ERROR : No scene \"CH9-Nowhere\" and no default "
                     "scene \"SCENE_DEFAULT\" under Res/Scenes/"));
    // Not inside the screen switch that asked: at the manager's next tick.
    EXPECT_TRUE(m_game.calls.empty());
    Ticks(1);
    EXPECT_EQ(m_game.calls,
              (std::vector<std::string>{"SetNextScreen " + std::to_string(Tide::kScreenMainMenu) + " fade",
                                        "ChangeScreen null"}));
    // The way back is taken once: five further ticks add nothing to the two recorded calls.
    Ticks(5);
    EXPECT_EQ(m_game.calls.size(), 2u);
}

TEST_F(SceneSwitch, TheTickPathFallsBackToTheMainMenuToo) {
    Build({});
    m_manager->RequestSceneChange("A", 0.0f);
    // This tick tries to create the scene and fails, as neither A nor the default scene has a
    // folder; the menu follows at the next tick, not in this one.
    Ticks(1);
    EXPECT_EQ(m_manager->GetCurrentScene(), nullptr);
    Ticks(1);
    EXPECT_EQ(m_game.calls.back(), "ChangeScreen null");
}

TEST_F(SceneSwitch, LeavingWithoutACurrentSceneDoesNothing) {
    Build({"A"});
    // With no scene to close, the request is dropped: no call reaches the game and its screen
    // state stays 0.
    Tide::LeaveToScreen(Tide::kScreenCredits);
    EXPECT_TRUE(m_game.calls.empty());
    EXPECT_EQ(m_game.screenState, 0);
}

TEST_F(SceneSwitch, TheDefaultCreatorsSceneIsBuiltFromItsFoldersSceneFile) {
    Build({"C"});
    Tide::SceneNodeRecord rock;
    rock.nodeType = "Sprite";
    rock.objectName = "rock";
    // Replaces the four zero bytes that Build wrote with a real scene file of one sprite, before
    // the scene is created from it.
    m_dir.write("Res/Scenes/C/scene_base.btl", Tide::SceneFileWriter::SceneFileBytes({rock}));
    Tide::QuenScene* scene = m_manager->CreateScene("C");
    ASSERT_NE(scene, nullptr);
    // "C" has no recording creator, so the scene has to be entered by hand for TearDown to delete
    // it.
    gMade.push_back({scene, "default"});
    auto* fileScene = dynamic_cast<Tide::XmlScene*>(scene);
    ASSERT_NE(fileScene, nullptr);
    EXPECT_EQ(fileScene->GetSceneName(), "C");
    EXPECT_NE(fileScene->FindObject("rock"), nullptr);
}

// ---- Sounds ----

TEST_F(SceneSwitch, TheWinJingleOutlivesTheSwitchWhileEveryOtherTableSoundStops) {
    platform::SoundMixer::instance().setDeviceMode(false, true);
    Tide::MusicSoundBase::SetSoundFactory(&testsupport::FakeSound::create);
    testsupport::FakeSound::existing() = {"Res/Sounds/Sfx/misc/minigame_win.ogg", "Res/Sounds/Sfx/door.ogg"};
    auto sounds = std::make_unique<Tide::SoundManager>();
    Tide::AppServices::SetSoundManager(sounds.get());
    // The order matters: empty the table, write the list, drop the file cache, then load, so that
    // the table holds just the two sounds written here.
    Tide::ClearSoundTable();
    m_dir.write("res/resdb/sounds.ini", "misc/minigame_win\ndoor\n");
    platform::FileSystem::clearCache();
    Tide::LoadSoundTable();
    Build({"A"});
    Tide::PlaySound("misc/minigame_win");
    Tide::PlaySound("door");
    // Without this check the later test for silence would also pass if the door sound had not
    // started at all.
    ASSERT_TRUE(Tide::IsSoundPlaying("door"));

    Tide::QuenScene* scene = m_manager->CreateScene("A");
    EXPECT_NE(scene, nullptr);
    EXPECT_TRUE(Tide::IsSoundPlaying("misc/minigame_win"));
    EXPECT_FALSE(Tide::IsSoundPlaying("door"));

    // Undoes the global state for later tests. The service pointer is cleared before the sound
    // manager is freed, so it does not dangle in between.
    Tide::ClearSoundTable();
    Tide::AppServices::SetSoundManager(nullptr);
    sounds.reset();
    Tide::MusicSoundBase::SetSoundFactory(nullptr);
    KSound::shutdownSystem();
}

// ---- Music ----

struct MusicCase {
    const char* id;
    int stream;
};

class SceneSwitchMusic : public SceneSwitch, public ::testing::WithParamInterface<MusicCase> {};

TEST_P(SceneSwitchMusic, EachNewSceneStartsItsLocationsStream) {
    Build({GetParam().id});
    Tide::QuenScene* scene = m_manager->CreateScene(GetParam().id);
    ASSERT_NE(scene, nullptr);
    // Made by the default creator, or by the recording one for "SCENE_DEFAULT".
    if (gMade.empty()) gMade.push_back({scene, "default"});
    // Guards the call to back() below, which is undefined on an empty vector.
    ASSERT_FALSE(m_game.calls.empty());
    EXPECT_EQ(m_game.calls.back(), "PlayMusicStream " + std::to_string(GetParam().stream) + " 0.300000 loop");
    EXPECT_EQ(Tide::SceneManager::GetLocationMusicStream(GetParam().id), GetParam().stream);
}

INSTANTIATE_TEST_SUITE_P(Locations, SceneSwitchMusic,
                         ::testing::Values(MusicCase{"CH3-SeaHall", 13}, MusicCase{"CH1-Dam", 10},
                                           MusicCase{"CH1-VascoRoom", 9}, MusicCase{"CH2-ShipHouse", 11},
                                           MusicCase{"CH3-VascosSchooner", 12}, MusicCase{"CH2-Slope", 14},
                                           MusicCase{"CE-UnderwaterPlateau", 15},
                                           // Scenes without an entry, the default scene among them.
                                           MusicCase{"SCENE_DEFAULT", 5}, MusicCase{"Extra", 5}),
                         [](const auto& info) {
                             // Test names may not contain hyphens, so only letters and digits are
                             // kept: "CH3-SeaHall" becomes "CH3SeaHall". Two ids that differ only
                             // in other characters would clash. The cast is needed because isalnum
                             // is undefined for negative char values.
                             std::string name;
                             for (const char* c = info.param.id; *c != '\0'; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

TEST(SceneMusic, EveryLocationOfTheTableHasItsOwnStream) {
    int locations = 0;
    for (const auto& row : Tide::SceneRegistryTable::Rows()) {
        if (row.kind != Tide::SceneManager::kLocation) continue;
        ++locations;
        // Scenes without an entry get stream 5, which lies outside 9 to 15, so a location missing
        // from the music table fails here and its id is printed.
        const int stream = Tide::SceneManager::GetLocationMusicStream(row.id);
        EXPECT_TRUE(stream >= 9 && stream <= 15) << row.id;
    }
    // Counts rows, not distinct ids, and has to be changed whenever a location row is added or
    // removed.
    EXPECT_EQ(locations, 47); // two locations are registered twice
    // Keys are compared exactly.
    EXPECT_EQ(Tide::SceneManager::GetLocationMusicStream("ch3-seahall"), 5);
}

} // namespace
