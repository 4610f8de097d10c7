// What the game's start-up does with the clock: both random generators take the time as their
// seed, so that two starts at different times play differently and a start at a known time repeats.
// Each start opens a real (offscreen) window under a title of the test's own, so it never meets a
// running copy of the game.
#include "core/CommonHelpers.h"
#include "core/MTRand.h"
#include "app/QuenApp.h"
#include "game/VelkorApp.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"
#include "platform/WinRand.h"
#include "tests/support/RecordingMessageBoxSink.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Tide::TideAppBase;

struct Draws {
    std::vector<int> rand;
    std::vector<int> twister;
};

// A game folder with nothing but an empty resource manifest (a game folder without one has no
// data, and the game does not start in it) and a home folder of the test's own, made current for
// its life.
class StartFolder {
public:
    StartFolder() {
        std::filesystem::create_directories(m_game.file("res/resdb"));
        std::ofstream(m_game.file("res/resdb/resources.xml"))
            << "<?xml version=\"1.0\"?>\n<ResourceManifest>\n</ResourceManifest>\n";
        Tide::ResetFolderCaches();
        m_saved = platform::FileSystem::currentFolder();
        TideAppBase::SetExecutableFolder(platform::TextCodec::fromUtf8(m_game.path()));
    }
    ~StartFolder() {
        platform::FileSystem::setCurrentFolder(m_saved);
        TideAppBase::SetExecutableFolder(L"");
        Tide::SetAppDataFolderNameGlobal(L"");
        Tide::ResetFolderCaches();
    }

private:
    testsupport::TempHome m_home;
    testsupport::TempDir m_game;
    std::string m_saved;
};

// Starts a fresh application at `seconds` past 1970, with both generators first put in a state of
// their own (`before`), and takes the first numbers each gives afterwards.
Draws drawsAfterStart(const std::function<std::unique_ptr<TideAppBase>()>& make, int64_t seconds,
                      unsigned before) {
    StartFolder folder;
    testsupport::RecordingMessageBoxSink boxes;
    platform::WinRand::setTimeSource([seconds] { return seconds; });
    platform::WinRand::seed(before);
    Tide::MTRand::SetSeed(before);
    Draws draws;
    {
        std::unique_ptr<TideAppBase> app = make();
        app->SetTitle(("TideSeed-" + std::to_string(getpid())).c_str());
        app->SetSize(320, 240);
        EXPECT_TRUE(app->Init());
        for (int i = 0; i < 6; ++i)
            draws.rand.push_back(platform::WinRand::next());
        for (int i = 0; i < 3; ++i)
            draws.twister.push_back(Tide::MTRand::Next());
    }
    platform::WinRand::setTimeSource({});
    return draws;
}

} // namespace

TEST(VelkorAppStartup, TheGameSeedsBothGeneratorsFromTheTime) {
    auto make = [] { return std::unique_ptr<TideAppBase>(new Tide::VelkorApp()); };
    const Draws first = drawsAfterStart(make, 1700000000, 1);
    const Draws again = drawsAfterStart(make, 1700000000, 2);
    const Draws later = drawsAfterStart(make, 1700000001, 1);
    // The same second gives the same game whatever came before; the next second another one.
    EXPECT_EQ(first.rand, again.rand);
    EXPECT_EQ(first.twister, again.twister);
    EXPECT_NE(first.rand, later.rand);
    EXPECT_NE(first.twister, later.twister);
}

TEST(VelkorAppStartup, TheResourceLayerSeedsTheGamesRandFromTheTime) {
    auto make = [] { return std::unique_ptr<TideAppBase>(new Tide::QuenApp()); };
    const Draws first = drawsAfterStart(make, 1600000000, 1);
    const Draws again = drawsAfterStart(make, 1600000000, 2);
    const Draws later = drawsAfterStart(make, 1600000007, 1);
    EXPECT_EQ(first.rand, again.rand);
    EXPECT_NE(first.rand, later.rand);
}
