// A data folder that refuses every write (read-only, or its disk full), in the started game on the
// sample tree: the player is told once, with a message box, and goes on playing from scene to scene
// though nothing is saved.
#include "app/AppScreenState.h"
#include "core/DataFolderWriteFailure.h"
#include "core/GameNames.h"
#include "core/NamedValueStore.h"
#include "core/Profile.h"
#include "platform/AtomicFile.h"
#include "scenes/HoGameScene.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/ScriptedPlayer.h"
#include "tests/support/ScriptedVelkorGame.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using testsupport::ScriptedPlayer;
using testsupport::ScriptedVelkorGame;

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class DataFolderWrite : public testsupport::SampleTreeTest {
protected:
    void SetUp() override { ASSERT_TRUE(TreeWritten()); }
    void TearDown() override {
        m_game.reset();
        // The folder must be writable again for the temporary home to go.
        for (const char* folder : {"", "users", "users/bcp"})
            chmod((DataFolder() + folder).c_str(), 0755);
    }

    std::string DataFolder() const {
        return m_home.path() + "/.local/share/QuenGames/HollowRunes_VelkorLegacy_ce/";
    }

    // A player account (the newest, so the game loads it) and the data folder made to refuse
    // writes: read-only, or, for a user whom no permission stops (root), with a folder in the way of
    // every file the game replaces, so that each write fails as on a full disk. True when the
    // folder is read-only.
    bool PrepareRefusingFolder() {
        class AccountFile : public Tide::Profile {
        } account;
        account.SetString(L"UserName", L"Ann");
        account.UpdateChecksum();
        fs::create_directories(DataFolder() + "users/bcp");
        EXPECT_TRUE(account.WriteXML(testsupport::wide(DataFolder() + "users/User_0.xml")));
        if (geteuid() != 0) {
            for (const char* folder : {"users/bcp", "users", ""})
                chmod((DataFolder() + folder).c_str(), 0555);
            return true;
        }
        for (const char* file : {"settings.xml", "users/User_0.xml", "users/bcp/User_0.xml"})
            fs::create_directories(platform::AtomicFile::temporaryPath(DataFolder() + file));
        return false;
    }

    Tide::HoGameScene* CurrentScene() { return dynamic_cast<Tide::HoGameScene*>(m_game->CurrentScene()); }
    Tide::HoGameScene* WalkBy(Tide::HoGameScene& scene, const std::string& sign) {
        ScriptedPlayer player(m_game->app(), scene,
                              [&scene](const std::string& n) { return scene.FindObject(n); });
        EXPECT_TRUE(player.WaitForEntry()) << player.LastError();
        EXPECT_TRUE(m_game->WaitForScreenFades());
        EXPECT_TRUE(player.Click(sign)) << player.LastError();
        if (m_game->WaitForScene(&scene) == nullptr) return nullptr;
        return CurrentScene();
    }
    int SaveBoxes() const {
        return int(std::count_if(m_game->Boxes().begin(), m_game->Boxes().end(), [](const auto& box) {
            return box.caption == Tide::DataFolderWriteFailure::kCaption;
        }));
    }
    std::string AllBoxes() const {
        std::string text;
        for (const auto& box : m_game->Boxes())
            text += box.caption + ": " + box.text + "\n";
        return text;
    }

    testsupport::TempDir m_home;
    std::unique_ptr<ScriptedVelkorGame> m_game;
};

} // namespace

TEST_F(DataFolderWrite, ARefusingDataFolderIsToldOnceAndPlayGoesOnFromSceneToScene) {
    const bool readOnly = PrepareRefusingFolder();
    // The one box a refusing folder brings is expected; any other fails the test.
    m_game = std::make_unique<ScriptedVelkorGame>(
        TreePath(), "data-folder-write", m_home.path(),
        std::vector<std::string>{Tide::DataFolderWriteFailure::kCaption});
    ASSERT_TRUE(m_game->ok()) << m_game->error();

    // The player continues into the sample world and walks to the harbour and back: every scene
    // change saves the profile, and every save is refused.
    Tide::SetProfileString(Tide::kCurrentSceneKey, L"SCENE_DEFAULT");
    m_game->app().SetNextScreen(Tide::kScreenContinue, false);
    m_game->app().ChangeScreen(nullptr);
    Tide::HoGameScene* home = dynamic_cast<Tide::HoGameScene*>(m_game->WaitForScene(nullptr));
    ASSERT_NE(home, nullptr) << AllBoxes();
    Tide::HoGameScene* harbour = WalkBy(*home, "to_harbour");
    ASSERT_NE(harbour, nullptr) << AllBoxes();
    EXPECT_EQ(harbour->GetLocationName(), "SAMPLE-Harbour");
    Tide::HoGameScene* back = WalkBy(*harbour, "to_default");
    ASSERT_NE(back, nullptr) << AllBoxes();
    EXPECT_EQ(back->GetLocationName(), "SCENE_DEFAULT");

    // One box said so, naming a file of the data folder; nothing was written.
    ASSERT_EQ(SaveBoxes(), 1) << AllBoxes();
    for (const auto& box : m_game->Boxes())
        if (box.caption == Tide::DataFolderWriteFailure::kCaption) {
            EXPECT_NE(box.text.find("HollowRunes_VelkorLegacy_ce/"), std::string::npos) << box.text;
        }
    EXPECT_FALSE(fs::exists(DataFolder() + "settings.xml"));
    EXPECT_FALSE(fs::exists(DataFolder() + "users/bcp/User_0.xml"));
    // Where the log itself could be written, it holds the line once.
    if (!readOnly) {
        const std::string log = ReadFile(DataFolder() + "log.txt");
        const std::string line =
            "Tide::DataFolderWriteFailure::Report : ERROR : Cannot save into the data folder";
        const size_t first = log.find(line);
        EXPECT_NE(first, std::string::npos) << log;
        EXPECT_EQ(log.find(line, first + 1), std::string::npos) << log;
    }

    // Leaving saves again, and tells nothing more.
    m_game->Quit();
    EXPECT_EQ(SaveBoxes(), 1) << AllBoxes();
}
