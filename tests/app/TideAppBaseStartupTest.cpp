/*
 * Starts the real application, window and services included, and checks what Init leaves behind:
 * the managers, the log, the settings files, screenshots and the window mode. StartupFixture
 * points the executable folder, the working folder and the player's files at temporary places
 * before a test and puts the process-wide settings back afterwards. A test then sets up an app
 * through Configure, calls Init, and reads results either from the app or from the files it wrote.
 * Cases that need another process use Probe, which runs a helper program through a shell pipe and
 * gives back its output and exit status.
 */
#include "core/CommonHelpers.h"
#include "app/TideAppBase.h"
#include "core/TideProperties.h"
#include "engine/KWindow.h"
#include "framework/Graphics.h"
#include "platform/FileSystem.h"
#include "platform/TextCodec.h"
#include "platform/WinMessages.h"
#include "tests/support/SettingsFiles.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Tide::TideAppBase;

// The process id keeps test runs going on side by side from refusing each other's start, because a
// title already held by a running game makes Init report a second copy. Within one process the
// result for a tag stays the same, so a test can call this again to rebuild the title it expects.
std::string uniqueTitle(const char* tag) {
    return std::string("TideStartup-") + tag + "-" + std::to_string(getpid());
}

// Splits the file's text into lines and drops the first ten characters of each, so that log lines
// can be compared without their time. Shorter lines are kept whole, and an empty text gives an
// empty list, which callers check before they use lines[0].
std::vector<std::string> fileLines(const std::string& path) {
    std::vector<std::string> lines;
    std::istringstream in(testsupport::TempDir::read(path));
    for (std::string line; std::getline(in, line);) {
        // getline splits at the line feed only, so a carriage return would stay at the end and
        // break the exact comparisons.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Without the "HH:MM:SS: " time.
        lines.push_back(line.size() >= 10 ? line.substr(10) : line);
    }
    return lines;
}

// Gives the first line that starts with the prefix, or lines.size() when there is none, so "found"
// is tested as an index below the size. Calling rfind with position 0 matches at the start of the
// line only, not further inside it.
size_t indexOf(const std::vector<std::string>& lines, const std::string& prefix) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(prefix, 0) == 0) return i;
    return lines.size();
}

// Runs the start-up helper process and returns its first line of output and its exit status.
struct ProbeResult {
    std::string line;
    int status = -1;
};

// One run of the helper process. The constructor does not wait for the child, so a test can keep
// one copy running while it starts another; Line waits for output and Finish waits for the end.
class Probe {
public:
    // The environment goes in front of the command as shell assignments, for example
    // SDL_VIDEODRIVER=..., and so applies to the child alone; it may be empty. The single quotes
    // keep a title or folder with spaces as one argument, and error output is thrown away so that
    // only the helper's answers reach the pipe.
    Probe(const std::string& environment, const std::string& title, const std::string& folder,
          int holdSeconds) {
        const std::string cmd = environment + " " + APP_INIT_PROBE + " '" + title + "' '" + folder + "' " +
                                std::to_string(holdSeconds) + " 2>/dev/null";
        m_pipe = popen(cmd.c_str(), "r");
    }
    // pclose waits for the child, so a Probe that goes out of scope holds the test up until its
    // process has ended.
    ~Probe() { Finish(); }
    // Blocks until the child has printed a line, which makes it the way to wait for the child to
    // reach a certain point. A pipe that failed to open, or the end of the output, gives an empty
    // string.
    std::string Line() {
        char buffer[128] = {};
        if (!m_pipe || !fgets(buffer, sizeof buffer, m_pipe)) return "";
        std::string s(buffer);
        if (!s.empty() && s.back() == '\n') s.pop_back();
        return s;
    }
    // May be called more than once: the first call closes the pipe and keeps the status, and later
    // ones, the destructor's included, return the kept value without closing again.
    int Finish() {
        if (!m_pipe) return m_status;
        const int raw = pclose(m_pipe);
        m_pipe = nullptr;
        // A child ended by a signal has no exit code and is reported as -1, which no normal exit
        // can give.
        m_status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return m_status;
    }

private:
    FILE* m_pipe = nullptr;
    int m_status = -1;
};

// A small game folder of the test's own (the executable's folder for the start-up) and a
// temporary HOME for the player's files.
class StartupFixture : public testing::Test {
protected:
    // The temporary HOME is a member and so already exists here; folders cached by an earlier test
    // are dropped now so that they are looked up again under it. The current folder is saved
    // because Init changes it to the game folder.
    void SetUp() override {
        Tide::ResetFolderCaches();
        m_savedFolder = platform::FileSystem::currentFolder();
        TideAppBase::SetExecutableFolder(platform::TextCodec::fromUtf8(m_game.path()));
        m_game.write("res/resdb/.keep", "");
    }
    // Runs before the members are destroyed, so the process has left the game folder by the time
    // m_game goes. The executable folder and the data folder name are global and would otherwise
    // carry over into the next test.
    void TearDown() override {
        platform::FileSystem::setCurrentFolder(m_savedFolder);
        TideAppBase::SetExecutableFolder(L"");
        Tide::SetAppDataFolderNameGlobal(L"");
        Tide::ResetFolderCaches();
    }

    std::wstring GameFile(const char* relative) const {
        return platform::TextCodec::fromUtf8(m_game.file(relative));
    }
    // An application with a small window, its title unique to the test.
    void Configure(TideAppBase& app, const char* tag) {
        // Tests that prepare or read the player's files use this same name, and the screenshot
        // folder is named after it too, so a change here has to be made there as well.
        app.SetAppDataFolderName("TideStartupTest");
        app.SetTitle(uniqueTitle(tag).c_str());
        // The size has to fit the desktop, or the start-up would go full screen and lock the mode,
        // as the last test shows.
        app.SetSize(320, 240);
    }

    testsupport::TempHome m_home;
    testsupport::TempDir m_game;
    std::string m_savedFolder;
};

TEST_F(StartupFixture, StartsInTheGameFolderWithTheLogAndFallsBackToOpenGL) {
    TideAppBase app;
    Configure(app, "log");
    ASSERT_TRUE(app.Init());
    EXPECT_EQ(app.GetInitFailure(), TideAppBase::InitFailure::None);
    EXPECT_EQ(platform::FileSystem::currentFolder(), m_game.path());
    ASSERT_NE(app.GetWindow(), nullptr);
    EXPECT_EQ(app.GetRendererType(), 1);
    EXPECT_NE(app.GetWidgetManager(), nullptr);
    EXPECT_NE(app.GetResourceManager(), nullptr);
    EXPECT_NE(app.GetImageCache(), nullptr);
    EXPECT_NE(app.GetFontCache(), nullptr);
    EXPECT_NE(app.GetSoundManager(), nullptr);
    EXPECT_NE(app.GetMusicManager(), nullptr);
    EXPECT_NE(app.GetGraphics(), nullptr);

    // GetAppDataFolder ends with a separator, so the file name is added directly.
    const std::string logPath = platform::TextCodec::toUtf8(Tide::GetAppDataFolder()) + "log.txt";
    const std::vector<std::string> lines = fileLines(logPath);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Start log: " + uniqueTitle("log") + " 1.0");
    // Without the renderer setting neither Direct3D library opens.
    const size_t d3d9 = indexOf(lines, "D3D9: couldn't open d3d9.dll, ERROR");
    const size_t d3d8 = indexOf(lines, "D3D8: couldn't open d3d8.dll, ERROR");
    const size_t created = indexOf(lines, "OpenGL: game window successfully created");
    // The three comparisons together prove presence as well as order. A missing line has the index
    // lines.size(), and since no index is larger, a missing D3D9 or D3D8 line fails its own
    // comparison, while the last one covers the OpenGL line.
    EXPECT_LT(d3d9, d3d8);
    EXPECT_LT(d3d8, created);
    EXPECT_LT(created, lines.size());
}

TEST_F(StartupFixture, ALogFolderSetBeforeStartUpTakesTheLog) {
    // Declared before the app so that the folder is still there while the app, destroyed first,
    // may write to its log.
    testsupport::TempDir logs;
    TideAppBase app;
    Configure(app, "logfolder");
    TideAppBase::SetLogFolder(platform::TextCodec::fromUtf8(logs.path() + "/"));
    ASSERT_TRUE(app.Init());
    const std::vector<std::string> lines = fileLines(logs.file("log.txt"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Start log: " + uniqueTitle("logfolder") + " 1.0");
}

TEST_F(StartupFixture, SettingsAreReadBeforeTheWindowAndWrittenAtExit) {
    testsupport::writeSettingsFile(GameFile("res/resdb/settings.xml"), [](Tide::TideProperties& p) {
        p.SetInteger(L"MusicVolume", 20);
        p.SetInteger(L"SfxVolume", 30);
    });
    testsupport::writeSettingsFile(GameFile("res/resdb/default.xml"),
                                   [](Tide::TideProperties& p) { p.SetString(L"StartScene", L"harbour"); });
    // The name has to be set before the player's path is built, so that the path is the one the
    // app will use once Configure has given it the same name.
    Tide::SetAppDataFolderNameGlobal(L"TideStartupTest");
    const std::wstring player = Tide::GetAppDataFolder() + L"settings.xml";
    testsupport::writeSettingsFile(player, [](Tide::TideProperties& p) {
        p.SetInteger(L"SfxVolume", 150);
        p.SetBoolean(L"WaitForVSync", false);
    });

    {
        TideAppBase app;
        Configure(app, "settings");
        ASSERT_TRUE(app.Init());
        // Only the shipped file sets the music volume, so its 20 stands. The sound volume is in
        // both files: the player's 150 wins over the shipped 30 and is then clamped to 100.
        EXPECT_EQ(app.GetMusicVolume(), 20);
        EXPECT_EQ(app.GetSfxVolume(), 100);
        EXPECT_FALSE(app.IsVSyncEnabled());
        ASSERT_NE(app.GetDefaultProperties(), nullptr);
        EXPECT_EQ(app.GetDefaultProperties()->GetString(L"StartScene", L""), L"harbour");

        // Deactivation writes the settings.
        app.SetMusicVolume(45, false);
        app.OnDeactivated();
        EXPECT_EQ(testsupport::readSettingsFile(player).GetInteger(L"MusicVolume", -1), 45);

        app.SetMusicVolume(35, false);
        app.Mute(false);
        // With the quit already asked for, Start comes back by itself instead of running the game,
        // and still goes through the shutdown that writes the settings and frees the property
        // store.
        app.RequestQuit();
        app.Start();
        EXPECT_TRUE(app.IsQuitting());
        EXPECT_EQ(app.GetAppProperties(), nullptr);
    }
    const Tide::TideProperties written = testsupport::readSettingsFile(player);
    // Muting does not write a zero over the volume: the player's 35 is saved next to Muted. The
    // sound volume is saved as the clamped 100, replacing the 150 the file started with.
    EXPECT_EQ(written.GetInteger(L"MusicVolume", -1), 35);
    EXPECT_EQ(written.GetInteger(L"SfxVolume", -1), 100);
    // The fallback passed to each of these reads is the opposite of the expected value, so a key
    // that was not written fails the check.
    EXPECT_TRUE(written.GetBoolean(L"Muted", false));
    EXPECT_FALSE(written.GetBoolean(L"WaitForVSync", true));
    EXPECT_TRUE(written.GetBoolean(L"IsWindowed", false));
    EXPECT_FALSE(written.GetBoolean(L"IsBuferedRender", true));
    // The shipped file is never written.
    EXPECT_EQ(
        testsupport::readSettingsFile(GameFile("res/resdb/settings.xml")).GetInteger(L"MusicVolume", -1), 20);

    const std::vector<std::string> lines =
        fileLines(platform::TextCodec::toUtf8(Tide::GetAppDataFolder()) + "log.txt");
    EXPECT_LT(indexOf(lines, "Seconds       = "), lines.size());
}

TEST_F(StartupFixture, ScreenshotsTakeTheNextFreeNumber) {
    TideAppBase app;
    Configure(app, "shots");
    ASSERT_TRUE(app.Init());
    const std::string folder =
        platform::TextCodec::toUtf8(Tide::GetDesktopFolder()) + "TideStartupTest_screenshots";

    // An empty folder gets image0.png.
    app.TakeScreenshot();
    EXPECT_TRUE(platform::FileSystem::exists(folder + "/image0.png"));

    // Only image3.png and image10.png count. The others have a wrong ending or no number, and
    // image50.png, made below, is a folder. The highest number is 10, so the next is 11: gaps such
    // as 1 are not filled, and 10 ranks above 3 because the numbers are compared as numbers, not
    // as text.
    for (const char* name : {"image3.png", "image10.png", "image99.png.txt", "imageX.png"}) {
        FILE* f = std::fopen((folder + "/" + name).c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
    }
    platform::FileSystem::makeFolder(folder + "/image50.png");
    // The files were made with fopen, past FileSystem, so its cache is dropped to let the next
    // screenshot see them.
    platform::FileSystem::clearCache();
    app.TakeScreenshot();
    const std::string next = folder + "/image11.png";
    ASSERT_TRUE(platform::FileSystem::exists(next));
    EXPECT_EQ(testsupport::TempDir::read(next).substr(0, 4), "\x89PNG");
    EXPECT_TRUE(platform::FileSystem::exists(platform::TextCodec::toUtf8(Tide::GetAppDataFolder()) +
                                             "/_screenshots"));
}

TEST_F(StartupFixture, BufferedRenderingAndACapturedScreenRunThroughFrames) {
    testsupport::writeSettingsFile(GameFile("res/resdb/settings.xml"),
                                   [](Tide::TideProperties& p) { p.SetBoolean(L"IsBuferedRender", true); });
    TideAppBase app;
    Configure(app, "buffered");
    ASSERT_TRUE(app.Init());
    ASSERT_NE(app.GetGraphics(), nullptr);
    EXPECT_NE(app.GetGraphics()->destImage, nullptr) << "frames are not drawn off-screen";
    // Start would do this before its loop; a test that runs frames by hand has to call it first.
    app.PreLoop();
    for (int i = 0; i < 3; ++i)
        app.RunFrame();

    app.CaptureScreen(2.0f);
    EXPECT_NE(app.GetGraphics()->destImage, nullptr) << "the capture did not give the frame back";
    app.RunFrame();

    app.DisableBufferedRender();
    // A null destImage means that drawing goes straight to the window and no longer to the
    // off-screen image.
    EXPECT_EQ(app.GetGraphics()->destImage, nullptr);
    app.RunFrame();
    app.EnableBufferedRender();
    EXPECT_NE(app.GetGraphics()->destImage, nullptr);
    app.RunFrame();
}

// Gives the test a way to set the protected lock flag, which start-up sets itself when the desktop
// is too small.
class LockableApp : public TideAppBase {
public:
    void LockWindowMode() { mWindowedLocked = true; }
};

TEST_F(StartupFixture, AltEnterSwitchesTheWindowModeUnlessItIsLocked) {
    LockableApp app;
    Configure(app, "altenter");
    ASSERT_TRUE(app.Init());
    ASSERT_TRUE(app.IsWindowed());
    // The high word of a command message tells its source: 1 for an accelerator key, 0 for a menu.
    // The low word is the command's number.
    const uint32_t altEnter = (1u << 16) | platform::kToggleFullScreenCommand;
    EXPECT_TRUE(TideAppBase::WindowMessageFilter(nullptr, platform::msg::kCommand, altEnter, 0));
    EXPECT_FALSE(app.IsWindowed());
    TideAppBase::WindowMessageFilter(nullptr, platform::msg::kCommand, altEnter, 0);
    EXPECT_TRUE(app.IsWindowed());

    // A menu command of the same number is not the accelerator.
    TideAppBase::WindowMessageFilter(nullptr, platform::msg::kCommand, platform::kToggleFullScreenCommand, 0);
    EXPECT_TRUE(app.IsWindowed());

    app.LockWindowMode();
    TideAppBase::WindowMessageFilter(nullptr, platform::msg::kCommand, altEnter, 0);
    EXPECT_TRUE(app.IsWindowed());
    EXPECT_TRUE(app.IsWindowedLocked());
}

TEST_F(StartupFixture, ASecondCopyStopsBeforeAnythingAndSaysSo) {
    const std::string title = uniqueTitle("second");
    Probe first("", title, m_game.path(), 5);
    // Waiting for this line makes sure that the first copy holds the instance name before the
    // second one starts; the five seconds keep it running in the meantime.
    ASSERT_EQ(first.Line(), "started");

    Probe second("", title, m_game.path(), 0);
    EXPECT_EQ(second.Line(), "second instance");
    EXPECT_EQ(second.Finish(), 0);

    // In this process too: the answer is told apart from a failed start-up.
    TideAppBase app;
    // The title alone is enough here, since Init is expected to give up before it needs the size
    // or the folders.
    app.SetTitle(title.c_str());
    EXPECT_FALSE(app.Init());
    EXPECT_EQ(app.GetInitFailure(), TideAppBase::InitFailure::SecondInstance);
    EXPECT_EQ(app.GetWindow(), nullptr);
}

// A game that has shut down gives its instance name up, so a copy started after it (another
// process, or another start-up in this one) is the first again rather than a second copy.
TEST_F(StartupFixture, AShutDownGameLetsTheNextCopyStart) {
    {
        TideAppBase app;
        Configure(app, "again");
        ASSERT_TRUE(app.Init());
        app.Shutdown();
    }
    Probe next("", uniqueTitle("again"), m_game.path(), 0);
    EXPECT_EQ(next.Line(), "started");
    EXPECT_EQ(next.Finish(), 0);
}

TEST_F(StartupFixture, NoRendererIsAFailureNotASecondCopy) {
    Probe probe("SDL_VIDEODRIVER=no-such-driver", uniqueTitle("norenderer"), m_game.path(), 0);
    EXPECT_EQ(probe.Line(), "no renderer");
    // The status 1 sets a failed start apart from a second copy, which ends with 0.
    EXPECT_EQ(probe.Finish(), 1);
    // The helper keeps its log under this folder name. It inherits the temporary HOME, so its log
    // can be read from here.
    Tide::SetAppDataFolderNameGlobal(L"TideStartupProbe");
    const std::vector<std::string> lines =
        fileLines(platform::TextCodec::toUtf8(Tide::GetAppDataFolder()) + "log.txt");
    EXPECT_LT(indexOf(lines, "Tide:TideAppBase::Init :Error: Creating Render Device!"), lines.size());
}

} // namespace

// A desktop too small for the game's window starts the game full screen and locks the mode; the
// player's window mode stays in the settings for a start on a larger desktop. The desktop of the
// headless driver is far smaller than the game size asked here.
TEST_F(StartupFixture, FullScreenForcedByASmallDesktopIsNotSavedOverThePlayersWindowMode) {
    Tide::SetAppDataFolderNameGlobal(L"TideStartupTest");
    const std::wstring player = Tide::GetAppDataFolder() + L"settings.xml";
    // Both values are tried, so neither a default nor the forced full-screen state written back
    // could pass by chance.
    for (bool windowed : {true, false}) {
        SCOPED_TRACE(windowed ? "the player's window" : "the player's full screen");
        testsupport::writeSettingsFile(player, [windowed](Tide::TideProperties& p) { p.SetBoolean(L"IsWindowed", windowed); });
        {
            TideAppBase app;
            Configure(app, "forced");
            // Replaces the width from Configure; one side larger than the desktop is enough to
            // force full screen.
            app.SetSize(20000, 240);
            ASSERT_TRUE(app.Init());
            EXPECT_FALSE(app.IsWindowed());
            EXPECT_TRUE(app.IsWindowedLocked());
            // Deactivation writes the settings, and so does the end.
            app.OnDeactivated();
            // The fallback is the opposite of the player's choice, so a missing key fails too.
            EXPECT_EQ(testsupport::readSettingsFile(player).GetBoolean(L"IsWindowed", !windowed), windowed);
            app.RequestQuit();
            app.Start();
        }
        EXPECT_EQ(testsupport::readSettingsFile(player).GetBoolean(L"IsWindowed", !windowed), windowed);
    }
}
