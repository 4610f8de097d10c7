// The real program, started on the generated sample tree: what a player sees first, what it
// writes, and how it behaves beside a second copy of itself and in streaming mode. Each test runs
// the game executable in a child process with a temporary home folder, laid out as a player has
// it: the program beside its data, started from that folder. Where the test command provides an X
// server (TIDE_TEST_X_DISPLAY) the game runs on it as on a player's desktop, with a real window and
// real message boxes, and any window but the game's showing there fails the test; elsewhere it
// runs on SDL's offscreen driver.
#include "core/Profile.h"
#include "core/TideProperties.h"
#include "core/TidePropertiesParser.h"
#include "core/TidePropertiesWriter.h"
#include "engine/KImage.h"
#include "platform/FileSystem.h"
#include "tests/support/DataGaps.h"
#include "tests/support/ProgramMessageBoxes.h"
#include "tests/support/ProgramProcess.h"
#include "tests/support/GameProgram.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextHelpers.h"
#include "tests/support/XForeignWindowWatch.h"
#include "tools/SampleDataWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using sampledata::Rgb;
using sampledata::SampleDataWriter;
using testsupport::linesOf;
using testsupport::ProgramProcess;
using testsupport::TempDir;
using testsupport::wide;

namespace {

namespace fs = std::filesystem;

constexpr const char* kDataFolderName = "HollowRunes_VelkorLegacy_ce";
// Generous: the sanitizers and the software renderer make a start take seconds.
constexpr int kRunTimeoutMs = 120000;
// What the first copy logs when a second one asks it to come to the front.
constexpr const char* kRaisedLine =
    "System: another copy of the game was started; this window comes to the front";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The X server the test command provides; empty where there is none.
std::string stageDisplay() {
    const char* display = std::getenv("TIDE_TEST_X_DISPLAY");
    return display != nullptr ? display : "";
}

// The sample tree with the game beside it, and a home folder of its own. Every message box that a
// start raised fails the test when the tree goes: on a player's desktop it is a modal window that
// stops the game (the log holds a line for each box). The splash logos fade in
// almost at once and then stay, so that a picture taken after a few frames shows the first one
// fully, however fast or slow the machine is. The tree is written once per build and shared: its
// top-level entries are linked into a game folder of the test's own, as the run command links them.
class GameRunTree {
public:
    // Without `withData` the game folder holds the program alone, as after its data was deleted.
    explicit GameRunTree(bool withData = true) {
        SampleDataWriter::Options options;
        options.splashShowingMs = 5;
        options.splashShowedMs = 600000;
        std::string tree;
        m_written =
            !withData || testsupport::SharedSampleTree("splash-5-600000", options, m_ownTree, tree, m_error);
        std::error_code ec;
        fs::create_directories(folder(), ec);
        if (withData)
            for (const auto& entry : fs::directory_iterator(tree, ec)) {
                if (entry.path().filename().string().front() == '.') continue;
                fs::create_symlink(entry.path(), fs::path(folder()) / entry.path().filename(), ec);
                if (ec) m_written = false, m_error = "could not link the tree: " + ec.message();
            }
        // The game finds its data beside its executable (the real one, links resolved), so the
        // program is placed in the game folder: a hard link when the file system allows it.
        fs::create_hard_link(testsupport::GameProgram(), program(), ec);
        if (ec)
            fs::copy_file(testsupport::GameProgram(), program(), fs::copy_options::overwrite_existing, ec);
        if (ec) m_written = false, m_error = "could not place the program: " + ec.message();
        fs::create_directories(home(), ec);
        if (!stageDisplay().empty())
            m_watch = std::make_unique<testsupport::XForeignWindowWatch>(stageDisplay(), "Hollow Runes");
    }
    // Every message box the game raised must have been expected (ExpectBox), and on the stage's X
    // server no window but the game's may have shown.
    ~GameRunTree() {
        for (const std::string& line : testsupport::MessageBoxLogLines(m_dir.path())) {
            const bool expected =
                std::any_of(m_expectedBoxes.begin(), m_expectedBoxes.end(), [&](const std::string& caption) {
                    return line.find(testsupport::kMessageBoxLogMark + caption + "'") != std::string::npos;
                });
            if (!expected) ADD_FAILURE() << "the game raised a message box: " << line;
        }
        if (!m_watch) return;
        if (!m_watch->open()) {
            ADD_FAILURE() << "the X server " << stageDisplay() << " cannot be opened";
            return;
        }
        m_watch->look();
        for (const std::string& title : m_watch->foreign())
            ADD_FAILURE() << "a window other than the game's showed: \"" << title << "\"";
    }
    // A message box with this caption is what the test provokes.
    void ExpectBox(const std::string& caption) { m_expectedBoxes.push_back(caption); }
    GameRunTree(const GameRunTree&) = delete;
    GameRunTree& operator=(const GameRunTree&) = delete;

    bool ready() const { return m_written; }
    const std::string& error() const { return m_error; }
    std::string folder() const { return m_dir.file("game"); }
    std::string program() const { return m_dir.file("game/HollowRunes"); }
    std::string home() const { return m_dir.file("home"); }
    std::string appData() const { return home() + "/.local/share/QuenGames/" + kDataFolderName + "/"; }
    std::string screenshot(int n) const {
        return home() + "/Desktop/" + kDataFolderName + "_screenshots/image" + std::to_string(n) + ".png";
    }
    std::string output() const { return m_dir.file("output.txt"); }

    std::map<std::string, std::string> environment(int frames, bool screenshot) const {
        const std::string display = stageDisplay();
        return {
            {"HOME", home()},
            {"XDG_DATA_HOME", ""},
            {"XDG_CONFIG_HOME", ""},
            {"XDG_CACHE_HOME", ""},
            {"DISPLAY", display},
            {"SDL_VIDEODRIVER", display.empty() ? "offscreen" : "x11"},
            // On the X server, Mesa's software renderer with its own threads, as on a player's
            // machine (the tests' environment keeps it on the calling thread).
            {"LP_NUM_THREADS", display.empty() ? "0" : ""},
            {"SDL_AUDIODRIVER", "dummy"},
            // The game opens an OpenGL context, whose software driver leaks at exit.
            {"ASAN_OPTIONS", "detect_leaks=0"},
            {"TIDE_TEST_FRAMES", frames > 0 ? std::to_string(frames) : ""},
            {"TIDE_TEST_SCREENSHOT", screenshot ? "1" : ""},
        };
    }

    // Starts the game and waits for its end; the exit status, or -2 when it did not end in time.
    // A line of the game's log that tells of a missing resource or text fails the test: on the
    // sample tree the player would have met a gap.
    int run(int frames, bool screenshot, const std::vector<std::string>& arguments = {}) {
        ProgramProcess game;
        if (!game.start(program(), arguments, environment(frames, screenshot), folder(), output())) return -3;
        const int status = game.wait(kRunTimeoutMs);
        for (const std::string& line : linesOf(readFile(appData() + "log.txt")))
            if (testsupport::IsDataGapLine(line)) ADD_FAILURE() << "the game met a gap: " << line;
        return status;
    }

    bool start(ProgramProcess& game, int frames, const std::vector<std::string>& arguments = {},
               const std::map<std::string, std::string>& extra = {}) const {
        std::map<std::string, std::string> env = environment(frames, false);
        for (const auto& [name, value] : extra)
            env[name] = value;
        return game.start(program(), arguments, env, folder(), output());
    }

private:
    std::unique_ptr<TempDir> m_ownTree;
    TempDir m_dir;
    bool m_written = false;
    std::string m_error;
    std::unique_ptr<testsupport::XForeignWindowWatch> m_watch;
    std::vector<std::string> m_expectedBoxes;
};

Rgb pixelAt(const KImage& image, int x, int y) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(
        image.getPixels() + size_t(y) * size_t(image.getWidth()) + size_t(x));
    return {bytes[0], bytes[1], bytes[2]};
}

::testing::AssertionResult near(Rgb expected, Rgb actual, int tolerance = 12) {
    if (std::abs(expected.r - actual.r) <= tolerance && std::abs(expected.g - actual.g) <= tolerance &&
        std::abs(expected.b - actual.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "expected (" << expected.r << ", " << expected.g << ", " << expected.b << "), got (" << actual.r
           << ", " << actual.g << ", " << actual.b << ")";
}

TEST(GameRun, FirstFramesShowThePublisherLogoFillingTheWindowHeight) {
    GameRunTree tree;
    ASSERT_TRUE(tree.ready()) << tree.error();
    ASSERT_EQ(0, tree.run(40, true)) << readFile(tree.output());

    KImage shot;
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(platform::FileSystem::readFile(tree.screenshot(0), bytes)) << readFile(tree.output());
    ASSERT_TRUE(KImage::decode(K_IMAGE_PNG, bytes.data(), bytes.size(), &shot));
    const int w = shot.getWidth(), h = shot.getHeight();
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    // A 4:3 logo drawn as high as the window and centred; the dark blue background beside it.
    const double scaled = std::ceil(4.0 / 3.0 * h);
    const double left = w * 0.5 - scaled * 0.5;
    EXPECT_TRUE(near(SampleDataWriter::kPublisherMark, pixelAt(shot, w / 2, h / 2))) << "the logo's mark";
    EXPECT_TRUE(near(SampleDataWriter::kPublisherPanel, pixelAt(shot, int(left + scaled / 8), h / 4)))
        << "the logo's panel";
    EXPECT_TRUE(near(SampleDataWriter::kPublisherPanel, pixelAt(shot, int(left + scaled * 7 / 8), h * 3 / 4)))
        << "the logo's panel";
    if (left > 4) {
        EXPECT_TRUE(near(Rgb{0, 53, 101}, pixelAt(shot, 1, h / 2))) << "the background";
    }
}

// A game folder without its data: the game cannot show anything, so it stops with a failure that
// launchers see, and its log says what it did not find and where it looked.
TEST(GameRun, WithoutItsDataTheGameFailsAndLogsWhatIsMissing) {
    GameRunTree tree(false);
    ASSERT_TRUE(tree.ready()) << tree.error();
    // The manifest's own box is what the player is told; off any display it goes to the log alone
    // (on an X server it would wait for its OK).
    tree.ExpectBox("Resourse.xml Error!!!");
    ProgramProcess game;
    ASSERT_TRUE(tree.start(game, 30, {}, {{"SDL_VIDEODRIVER", "offscreen"}}));
    const int status = game.wait(kRunTimeoutMs);
    ASSERT_NE(status, -2) << "the game did not end";
    EXPECT_GT(status, 0) << "a start without data must report failure; " << readFile(tree.output());
    const std::string log = readFile(tree.appData() + "log.txt");
    EXPECT_NE(log.find("System: the game's data is missing: \"res/resdb/resources.xml\" not found in " +
                       fs::canonical(tree.folder()).string()),
              std::string::npos)
        << log;
    // The manifest's own message stays, in the box the player sees.
    EXPECT_NE(log.find("message box 'Resourse.xml Error!!!'"), std::string::npos) << log;
}

TEST(GameRun, SettingsWrittenAtExitHoldTheKeysAndKeepThePlayersChoice) {
    GameRunTree tree;
    ASSERT_TRUE(tree.ready()) << tree.error();
    // The player's own settings: only the music volume differs from the shipped file.
    fs::create_directories(tree.appData());
    std::ofstream(tree.appData() + "settings.xml")
        << "<?xml version=\"1.0\"?>\n<Properties>\n<Integer id=\"MusicVolume\">40</Integer>\n</Properties>\n";
    ASSERT_EQ(0, tree.run(5, false)) << readFile(tree.output());

    Tide::TideProperties settings;
    Tide::TidePropertiesParser parser;
    parser.SetProperties(&settings);
    ASSERT_TRUE(parser.ParsePropertiesFile(wide(tree.appData() + "settings.xml")));
    EXPECT_EQ(40, settings.GetInteger(L"MusicVolume", -1));
    EXPECT_EQ(85, settings.GetInteger(L"SfxVolume", -1));
    // The shipped window mode stays, whatever desktop the headless driver reports: a desktop too
    // small for the window starts the game full screen, but that is not saved as the player's mode.
    EXPECT_TRUE(settings.GetBoolean(L"IsWindowed", false));
    EXPECT_FALSE(settings.GetBoolean(L"Muted", true));
    // The game application turns waiting for the vertical blank off, and the shipped file agrees.
    EXPECT_FALSE(settings.GetBoolean(L"WaitForVSync", true));
    EXPECT_FALSE(settings.GetBoolean(L"IsBuferedRender", true));
}

TEST(GameRun, SecondStartRaisesTheFirstAndExitsWithoutALogOfItsOwn) {
    GameRunTree tree;
    ASSERT_TRUE(tree.ready()) << tree.error();
    ProgramProcess first;
    // No frame limit: the first copy runs until the test ends it.
    ASSERT_TRUE(tree.start(first, 0));
    const std::string log = tree.appData() + "log.txt";
    // Wait until the first copy has its window (it logs the renderer it opened).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRunTimeoutMs);
    while (std::chrono::steady_clock::now() < deadline && first.running() &&
           readFile(log).find("OpenGL") == std::string::npos)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(first.running()) << readFile(tree.output());
    const size_t logBefore = readFile(log).size();

    ProgramProcess second;
    ASSERT_TRUE(second.start(tree.program(), {}, tree.environment(5, false), tree.folder()));
    EXPECT_EQ(0, second.wait(kRunTimeoutMs));
    // The first copy was asked to come to the front, and is still running.
    const auto raised = std::chrono::steady_clock::now() + std::chrono::milliseconds(20000);
    while (std::chrono::steady_clock::now() < raised && readFile(log).find(kRaisedLine) == std::string::npos)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::string after = readFile(log);
    EXPECT_NE(std::string::npos, after.find(kRaisedLine, logBefore)) << after;
    EXPECT_TRUE(first.running());
    // The second copy opened no log: one start line only.
    size_t starts = 0;
    for (const std::string& line : linesOf(after))
        starts += line.find("Start log: ") != std::string::npos;
    EXPECT_EQ(1u, starts) << after;
    first.kill();
}

// The system's request to quit (SIGTERM, as a session's end or `kill` sends it) ends the game the
// way its window's close button does, whatever it is showing: the splash as the window opens, and
// what follows a few seconds later (a later splash, its fade or the loading screen waiting for its
// click, as fast as the machine is). The game shuts down in order (its log's last line) and writes
// its settings.
TEST(GameRun, TheSystemsQuitRequestEndsTheGameInOrderInEveryStage) {
    for (int afterWindowMs : {0, 4000}) {
        SCOPED_TRACE(afterWindowMs);
        GameRunTree tree;
        ASSERT_TRUE(tree.ready()) << tree.error();
        ProgramProcess game;
        ASSERT_TRUE(tree.start(game, 0));
        const std::string log = tree.appData() + "log.txt";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRunTimeoutMs);
        while (std::chrono::steady_clock::now() < deadline && game.running() &&
               readFile(log).find("OpenGL: game window successfully created") == std::string::npos)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_TRUE(game.running()) << readFile(tree.output());
        std::this_thread::sleep_for(std::chrono::milliseconds(afterWindowMs));
        ASSERT_EQ(0, ::kill(game.pid(), SIGTERM));
        // A hang fails here rather than at ctest's timeout; the bound is no measure of speed.
        EXPECT_EQ(0, game.wait(kRunTimeoutMs)) << readFile(tree.output());
        const std::vector<std::string> lines = linesOf(readFile(log));
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(std::string::npos, lines.back().find("End log")) << readFile(log);
        EXPECT_TRUE(fs::exists(tree.appData() + "settings.xml"));
    }
}

TEST(GameRun, StreamingModeCapsTheFrameRateAndMovesTheLog) {
    GameRunTree tree;
    ASSERT_TRUE(tree.ready()) << tree.error();
    const std::string logs = tree.folder() + "/stream-logs/";
    std::ofstream(tree.folder() + "/streaming_config.xml")
        << "<?xml version=\"1.0\"?>\n<StreamingServiceConfiguration>\n  <FPS>20</FPS>\n  <Logs enabled=\"1\" "
           "path=\""
        << logs << "\"/>\n</StreamingServiceConfiguration>\n";
    fs::create_directories(logs);
    const int frames = 60;
    const auto begin = std::chrono::steady_clock::now();
    ASSERT_EQ(0, tree.run(frames, false, {"-streaming"})) << readFile(tree.output());
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin)
            .count();
    // Only the loop's first frame is not held at the cap, so at 20 frames a second 60 frames take
    // about 2.95 s; at the default cap (500 a second) they would take about 120 ms, and the frames
    // drawn while the application clock still read 0 (its first millisecond, all 60 of them on the
    // player's build) were once not held at all.
    // Only the lower bound is checked: a slow machine takes longer either way. On failure the
    // game's log and output tell how far its clock ran ("Seconds") and how it ended.
    EXPECT_GE(took, 1400) << readFile(logs + "log.txt") << readFile(tree.output());
    EXPECT_TRUE(fs::exists(logs + "log.txt"));
    EXPECT_FALSE(fs::exists(tree.appData() + "log.txt"));
}

} // namespace

namespace {

// A player account as the game saves it: the main file of `id` with the player's name.
void writeAccount(const GameRunTree& tree, int id, const std::wstring& name) {
    class AccountFile : public Tide::Profile {
    public:
        AccountFile() = default;
    } account;
    account.SetString(L"UserName", name);
    account.UpdateChecksum();
    fs::create_directories(tree.appData() + "users");
    ASSERT_TRUE(account.WriteXML(wide(tree.appData() + "users/User_" + std::to_string(id) + ".xml")));
}

Tide::TideProperties readSettings(const GameRunTree& tree) {
    Tide::TideProperties settings;
    Tide::TidePropertiesParser parser;
    parser.SetProperties(&settings);
    parser.ParsePropertiesFile(wide(tree.appData() + "settings.xml"));
    return settings;
}

} // namespace

TEST(GameRun, ThePlayerOfTheLastRunIsLoadedAtTheNextStart) {
    GameRunTree tree;
    ASSERT_TRUE(tree.ready()) << tree.error();
    writeAccount(tree, 0, L"Ann");
    writeAccount(tree, 1, L"Bob");
    const std::string log = tree.appData() + "log.txt";

    // No player named yet: the newest account is loaded, and the settings remember it.
    ASSERT_EQ(0, tree.run(5, false)) << readFile(tree.output());
    EXPECT_NE(readFile(log).find("Tide::LoadLastUser : Player account 1 (\"Bob\") loaded."),
              std::string::npos)
        << readFile(log);
    Tide::TideProperties settings = readSettings(tree);
    EXPECT_EQ(1, settings.GetInteger(L"LastUserId", -1));

    // The settings name the other account (as switching players in the game does): that one comes.
    settings.SetInteger(L"LastUserId", 0);
    Tide::TidePropertiesWriter writer;
    writer.SetProperties(&settings);
    ASSERT_TRUE(writer.WritePropertiesFile(wide(tree.appData() + "settings.xml")));
    ASSERT_EQ(0, tree.run(5, false)) << readFile(tree.output());
    EXPECT_NE(readFile(log).find("Tide::LoadLastUser : Player account 0 (\"Ann\") loaded."),
              std::string::npos)
        << readFile(log);
    EXPECT_EQ(0, readSettings(tree).GetInteger(L"LastUserId", -1));
    // The loaded player was saved at exit, with the backup the first save makes.
    EXPECT_TRUE(fs::exists(tree.appData() + "users/bcp/User_0.xml"));
}

// A teardown that never finishes (the test hook blocks it where the window and its OpenGL context
// would go, as a driver waiting on its own threads once did) after the profile and settings are
// saved: the process still ends within a few seconds, with status 0, the files written and a line
// of its log saying so. Both ends of a run: its own (the frame count) and the system's request.
TEST(GameRun, AnExitWhoseTeardownBlocksStillEndsWithTheFilesWritten) {
    struct Case {
        const char* name;
        int frames;
        bool quitRequest;
    };
    const Case cases[] = {
        {"the run's own end", 5, false},
        {"the system's quit request", 0, true},
    };
    // The shutdown's first line, written before the profile and settings are saved.
    constexpr const char* kShutdownLine = "Seconds       = ";
    // The watchdog ends the process 5 seconds after the saves, giving its last log line a second
    // more; the rest of the teardown before it is armed, and a loaded machine under the
    // sanitizers, get a few seconds beside that.
    constexpr int kWatchdogBoundMs = 5000 + 1000 + 6000;
    constexpr const char* kOverrunLine =
        "System: the teardown did not finish within 5 seconds after the profile "
        "and settings were saved; the process ends here";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRunTree tree;
        ASSERT_TRUE(tree.ready()) << tree.error();
        writeAccount(tree, 0, L"Ann");
        const std::string log = tree.appData() + "log.txt";
        ProgramProcess game;
        ASSERT_TRUE(tree.start(game, c.frames, {}, {{"TIDE_TEST_BLOCK_TEARDOWN", "1"}}));
        if (c.quitRequest) {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRunTimeoutMs);
            while (std::chrono::steady_clock::now() < deadline && game.running() &&
                   readFile(log).find("OpenGL: game window successfully created") == std::string::npos)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ASSERT_TRUE(game.running()) << readFile(tree.output());
            ASSERT_EQ(0, ::kill(game.pid(), SIGTERM));
        }
        // The run goes on to its shutdown, whose first line the log shows before the saves; a start
        // under the sanitizers is slow, hence the run's generous bound.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRunTimeoutMs);
        while (std::chrono::steady_clock::now() < deadline && game.running() &&
               readFile(log).find(kShutdownLine) == std::string::npos)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        ASSERT_NE(std::string::npos, readFile(log).find(kShutdownLine))
            << readFile(log) << readFile(tree.output());
        // From there the bound is the watchdog's: blocked for good, the process would never end, and
        // the watchdog ends it within its time of the saves. The bound fails the test instead of
        // hanging it, and is no measure of speed.
        EXPECT_EQ(0, game.wait(kWatchdogBoundMs)) << readFile(tree.output());
        if (game.running()) game.kill();
        const std::string text = readFile(log);
        const std::vector<std::string> lines = linesOf(text);
        ASSERT_GE(lines.size(), 2u) << text;
        EXPECT_NE(std::string::npos, lines[lines.size() - 2].find(kOverrunLine)) << text;
        EXPECT_NE(std::string::npos, lines.back().find("End log")) << text;
        // The settings name the loaded player, whose account was saved (its first save makes the backup).
        EXPECT_EQ(0, readSettings(tree).GetInteger(L"LastUserId", -1)) << text;
        EXPECT_TRUE(fs::exists(tree.appData() + "users/bcp/User_0.xml")) << text;
    }
}

namespace {

size_t countOf(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

} // namespace

// A copy of the game started while the last one still ends: the last has saved and let new starts
// in, and its teardown (blocked by the test hook) is ended by the watchdog a few seconds later, with
// its last lines. The new copy's log holds its own lines alone.
TEST(GameRun, ACopyStartedWhileTheLastOneEndsKeepsALogOfItsOwn) {
    constexpr const char* kOverrunLine = "System: the teardown did not finish";
    GameRunTree tree;
    ASSERT_TRUE(tree.ready()) << tree.error();
    writeAccount(tree, 0, L"Ann");
    const std::string log = tree.appData() + "log.txt";
    ProgramProcess last;
    ASSERT_TRUE(tree.start(last, 5, {}, {{"TIDE_TEST_BLOCK_TEARDOWN", "1"}}));
    // The last copy's shutdown has begun (its run time is its first line).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRunTimeoutMs);
    while (std::chrono::steady_clock::now() < deadline && last.running() &&
           readFile(log).find("Seconds") == std::string::npos)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(last.running()) << readFile(log) << readFile(tree.output());

    // Started again until a copy no longer hands over to the last one (which holds the game's name
    // until its shutdown lets it go) and opens its own log, without the last one's lines; it runs
    // until the test ends it.
    const auto ownLog = [&] { return readFile(log).find("Seconds") == std::string::npos; };
    ProgramProcess next;
    for (int attempt = 0; attempt < 20 && !ownLog() && last.running(); ++attempt) {
        ASSERT_TRUE(tree.start(next, 0));
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRunTimeoutMs);
        while (std::chrono::steady_clock::now() < until && next.running() && !ownLog())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(ownLog()) << readFile(log) << readFile(tree.output());
    ASSERT_TRUE(last.running()) << "the last copy ended before the new one opened its log";
    // The last copy ends by the watchdog, writing its last lines as it goes; then the new one ends.
    EXPECT_EQ(0, last.wait(kRunTimeoutMs)) << readFile(tree.output());
    ASSERT_TRUE(next.running()) << readFile(log) << readFile(tree.output());
    ASSERT_EQ(0, ::kill(next.pid(), SIGTERM));
    EXPECT_EQ(0, next.wait(kRunTimeoutMs)) << readFile(tree.output());

    const std::string text = readFile(log);
    EXPECT_EQ(std::string::npos, text.find('\0')) << "zero bytes in the log";
    EXPECT_EQ(std::string::npos, text.find(kOverrunLine)) << text;
    EXPECT_EQ(1u, countOf(text, "Start log: ")) << text;
    EXPECT_EQ(1u, countOf(text, "End log")) << text;
    const std::vector<std::string> lines = linesOf(text);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(std::string::npos, lines.back().find("End log")) << text;
}

namespace {

// The bound a request to end gives the whole end (the program's own), and room beside it for a
// machine loaded by other work. No measure of speed: without the request heard during the load, the
// slowed load below alone takes minutes.
constexpr int kEndRequestBoundMs = 15000 + 10000;
// The line the start writes once the player's account is loaded, just before its resources load.
constexpr const char* kAccountLoadedLine = "Tide::LoadLastUser : Player account 0 (\"Ann\") loaded.";
// Each resource of the start's load slowed this much: a load of minutes, as the slowest seen.
constexpr const char* kSlowLoadStepMs = "1000";

// Waits until the log holds `line` or the game ended; whether the line came.
bool waitForLogLine(ProgramProcess& game, const std::string& log, const std::string& line) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRunTimeoutMs);
    while (std::chrono::steady_clock::now() < deadline && game.running() &&
           readFile(log).find(line) == std::string::npos)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return readFile(log).find(line) != std::string::npos;
}

// The end of a close: the log's end line last, the settings naming the player, the player's account
// saved whole (its first save makes the backup).
void expectEndedAsACloseDoes(const GameRunTree& tree) {
    const std::string text = readFile(tree.appData() + "log.txt");
    const std::vector<std::string> lines = linesOf(text);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(std::string::npos, lines.back().find("End log")) << text;
    EXPECT_EQ(0, readSettings(tree).GetInteger(L"LastUserId", -1)) << text;
    EXPECT_TRUE(fs::exists(tree.appData() + "users/bcp/User_0.xml")) << text;
    const std::string account = readFile(tree.appData() + "users/User_0.xml");
    EXPECT_NE(std::string::npos, account.find("Ann")) << account;
    EXPECT_NE(std::string::npos, account.find("</")) << "the account is cut short: " << account;
}

} // namespace

// The system's request to end while the start loads its resources (slowed by the test hook, as on
// a machine busy with other work): heard between two resources, it ends the game as a close does,
// within the bound the end gets, and not once the load is done. SIGHUP, which the terminal that
// started the game sends as it closes, is such a request too.
TEST(GameRun, ARequestToEndDuringTheStartsLoadEndsTheGameWithinItsBound) {
    struct Case {
        const char* name;
        int signal;
    };
    const Case cases[] = {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameRunTree tree;
        ASSERT_TRUE(tree.ready()) << tree.error();
        writeAccount(tree, 0, L"Ann");
        const std::string log = tree.appData() + "log.txt";
        ProgramProcess game;
        ASSERT_TRUE(tree.start(game, 0, {}, {{"TIDE_TEST_LOAD_STEP_MS", kSlowLoadStepMs}}));
        ASSERT_TRUE(waitForLogLine(game, log, kAccountLoadedLine))
            << readFile(log) << readFile(tree.output());
        // Into the load's first resources.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        ASSERT_TRUE(game.running()) << readFile(tree.output());
        ASSERT_EQ(0, ::kill(game.pid(), c.signal));
        const int status = game.wait(kEndRequestBoundMs);
        if (status == -2) game.kill();
        ASSERT_EQ(0, status) << "the game did not end within the bound\n"
                             << readFile(log) << readFile(tree.output());
        expectEndedAsACloseDoes(tree);
    }
}

// The terminal that started the game closes while the player plays (SIGHUP): the game saves and ends
// as a close does, its log closed, rather than vanish with nothing saved.
TEST(GameRun, TheTerminalClosingWhileThePlayerPlaysSavesAsACloseDoes) {
    GameRunTree tree;
    ASSERT_TRUE(tree.ready()) << tree.error();
    writeAccount(tree, 0, L"Ann");
    const std::string log = tree.appData() + "log.txt";
    ProgramProcess game;
    ASSERT_TRUE(tree.start(game, 0));
    ASSERT_TRUE(waitForLogLine(game, log, "OpenGL: game window successfully created"))
        << readFile(log) << readFile(tree.output());
    // The splash and the loading screen, as a player waits.
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    ASSERT_TRUE(game.running()) << readFile(tree.output());
    ASSERT_EQ(0, ::kill(game.pid(), SIGHUP));
    const int status = game.wait(kRunTimeoutMs);
    if (status == -2) game.kill();
    ASSERT_EQ(0, status) << readFile(log) << readFile(tree.output());
    expectEndedAsACloseDoes(tree);
}

// The player ends the game and starts it again while the last copy still ends (its start's load,
// slowed by the test hook, hears the request only once the resource it loads is in): the new copy
// does not hand over to the copy that goes away; it waits for it and shows its own window.
TEST(GameRun, ACopyStartedWhileTheLastOneStillEndsShowsItsWindow) {
    for (int afterRequestMs : {1000, 3000}) {
        SCOPED_TRACE(afterRequestMs);
        GameRunTree tree;
        ASSERT_TRUE(tree.ready()) << tree.error();
        writeAccount(tree, 0, L"Ann");
        const std::string log = tree.appData() + "log.txt";
        ProgramProcess last;
        // Each resource takes longer than the restart comes after the request.
        ASSERT_TRUE(tree.start(last, 0, {}, {{"TIDE_TEST_LOAD_STEP_MS", "5000"}}));
        ASSERT_TRUE(waitForLogLine(last, log, kAccountLoadedLine))
            << readFile(log) << readFile(tree.output());
        ASSERT_EQ(0, ::kill(last.pid(), SIGTERM));
        std::this_thread::sleep_for(std::chrono::milliseconds(afterRequestMs));

        ProgramProcess next;
        ASSERT_TRUE(tree.start(next, 0));
        // The last copy ends as a close does; the new one then opens its own log and its window.
        EXPECT_EQ(0, last.wait(kEndRequestBoundMs)) << readFile(log) << readFile(tree.output());
        if (last.running()) last.kill();
        // The new copy's log: its window, and no end yet (the last copy's log ended with one).
        const auto ownWindow = [&] {
            const std::string text = readFile(log);
            return text.find("OpenGL: game window successfully created") != std::string::npos &&
                   text.find("End log") == std::string::npos && countOf(text, "Start log: ") == 1;
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRunTimeoutMs);
        while (std::chrono::steady_clock::now() < deadline && next.running() && !ownWindow())
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const bool shown = ownWindow();
        EXPECT_TRUE(shown) << "the new copy showed no window\n" << readFile(log) << readFile(tree.output());
        EXPECT_TRUE(next.running()) << "the new copy ended\n" << readFile(log) << readFile(tree.output());
        if (next.running()) {
            ASSERT_EQ(0, ::kill(next.pid(), SIGTERM));
            EXPECT_EQ(0, next.wait(kRunTimeoutMs)) << readFile(tree.output());
        }
    }
}
