// The ends that come to the game from outside its own loop, on a real X server: the system's request
// to end while a message box waits for its answer, the game's window destroyed by another program,
// and the connection to the X server lost. Each must end the game as a close does: the player's
// profile saved (with its backup), the settings written, the log closed, the status a close gives.
// Runs only where the test command provides an X server (TIDE_TEST_X_DISPLAY); each start gets an
// X server of its own beside it, which the lost connection's case ends.
#include "core/GameNames.h"
#include "core/Profile.h"
#include "tests/support/GameProgram.h"
#include "tests/support/OwnXServer.h"
#include "tests/support/ProgramProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/XGameMapping.h"
#include "tests/support/XGameTree.h"
#include "tests/support/XScreen.h"
#include "tests/support/XServerStageTest.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using testsupport::OwnXServer;
using testsupport::ProgramProcess;
using testsupport::TempDir;
using testsupport::XGameMapping;
using testsupport::XGameTree;
using testsupport::XRect;
using testsupport::XScreen;

namespace {

namespace fs = std::filesystem;

// What the end under a box promises: the saves and the end, within a few seconds.
constexpr int kBoxEndMs = 5000;
// The bound on a close's end: a few seconds of saving and teardown, and the five the teardown is
// given at most, with room for a loaded machine. No measure of speed.
constexpr int kCloseEndMs = 30000;
// Game coordinates of the main menu's Play button.
constexpr int kPlayX = 392, kPlayY = 467;
// The classic search of Dolores's house, and one object of its list.
constexpr const char* kSearch = "CH1-DoloresHouse-HO";
constexpr const char* kListedObject = "CH1-DoloresHouse-HO_ball_o";

std::wstring wideOf(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// What xdotool printed for `arguments` on `display`.
std::string xdotool(const std::string& display, const std::vector<std::string>& arguments) {
    TempDir dir;
    ProgramProcess tool;
    if (!tool.start(OwnXServer::findProgram("xdotool"), arguments, {{"DISPLAY", display}}, dir.path(),
                    dir.file("output.txt")))
        return {};
    if (tool.wait(30000) == -2) tool.kill();
    return TempDir::read(dir.file("output.txt"));
}

// The X id of the window whose title holds `titlePart`, found through xdotool (so that the test
// holds no connection of its own to a server it may end); empty while there is none.
std::string windowId(const std::string& display, const std::string& titlePart) {
    for (const std::string& line : testsupport::linesOf(xdotool(display, {"search", "--name", titlePart})))
        if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) return line;
    return {};
}

// When a file was last written; nothing while it does not exist.
std::optional<fs::file_time_type> writtenAt(const std::string& path) {
    std::error_code ec;
    const fs::file_time_type at = fs::last_write_time(path, ec);
    if (ec) return std::nullopt;
    return at;
}

// The player's files as they stood before the end.
struct PlayerFiles {
    explicit PlayerFiles(const XGameTree& tree)
        : account(tree.appData() + "users/User_0.xml"), backup(tree.appData() + "users/bcp/User_0.xml"),
          settings(tree.appData() + "settings.xml"), accountBefore(writtenAt(account)),
          backupBefore(writtenAt(backup)), settingsBefore(writtenAt(settings)) {}

    // Each of them written since.
    void expectWritten(const std::string& log) const {
        const auto since = [](const std::optional<fs::file_time_type>& before,
                              const std::optional<fs::file_time_type>& now) {
            return now.has_value() && (!before.has_value() || *now > *before);
        };
        EXPECT_TRUE(since(accountBefore, writtenAt(account))) << "the profile was not saved\n" << log;
        EXPECT_TRUE(since(backupBefore, writtenAt(backup))) << "the profile's backup was not made\n" << log;
        EXPECT_TRUE(since(settingsBefore, writtenAt(settings))) << "the settings were not written\n" << log;
        const std::string saved = TempDir::read(account);
        EXPECT_NE(std::string::npos, saved.find("Ann")) << saved;
    }

    std::string account, backup, settings;
    std::optional<fs::file_time_type> accountBefore, backupBefore, settingsBefore;
};

using XServerEnd = testsupport::XServerStageTest;

// A search whose saved state is damaged (an object of its list marked as dealt before, so that the
// list runs short) raises its "Error" box as the saved game is continued into it. With the box
// waiting for its answer, the system asks the game to end: the game saves and ends, and the box goes
// with it.
TEST_F(XServerEnd, TheSystemsRequestUnderAMessageBoxEndsTheGameWithItsFilesWritten) {
    // No watch on foreign windows: the box is raised on purpose.
    Desktop desktop(kDesktopWidth, kDesktopHeight, false);
    ASSERT_NO_FATAL_FAILURE(desktop.expectOpen());
    XScreen& screen = desktop.screen;
    XGameTree tree(false, [](Tide::Profile& account) {
        account.SetInt(L"is_first_play_click", 1);
        account.SetString(Tide::kCurrentSceneKey, wideOf(kSearch));
        account.SetInt(wideOf(std::string(kSearch) + "/" + kListedObject), 7);
    });
    ASSERT_TRUE(tree.ready()) << tree.error();
    ProgramProcess game;
    const XGameMapping at = XGameMapping::inFullScreen(kDesktopWidth, kDesktopHeight);
    ASSERT_NO_FATAL_FAILURE(startToMainMenu(desktop, tree, game, false, at));
    // Play continues the saved game into the search, whose box comes up.
    XRect box;
    const auto boxShown = [&] { return screen.window("Error", box); };
    bool up = false;
    ASSERT_NO_FATAL_FAILURE(clickUntil(
        screen, at.x(kPlayX), at.y(kPlayY), [&] { return mainMenuShown(screen, at); }, boxShown, 20, 3000,
        game, up));
    ASSERT_TRUE(up) << tree.log() << tree.output();
    ASSERT_NE(std::string::npos, tree.log().find("message box 'Error': Hidden qwer")) << tree.log();
    // The box waits: the game does not end by itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(game.running()) << tree.log() << tree.output();
    ASSERT_TRUE(boxShown());

    const PlayerFiles files(tree);
    ASSERT_EQ(0, ::kill(game.pid(), SIGTERM));
    const int status = game.wait(kBoxEndMs);
    if (status == -2) game.kill();
    ASSERT_EQ(0, status) << "the game did not end as a close does\n" << tree.log() << tree.output();
    files.expectWritten(tree.log());
    expectLogClosed(tree.log());
    // No box is left on the desktop without the game behind it.
    EXPECT_TRUE(waitUntil([&] { return !boxShown(); }, kStepMs)) << "the box stayed at " << box;
}

// A game folder without its data: the start raises the box that says so, and ends with a failure
// once it is answered. The system's request to end while that box waits ends the start at once, with
// the same failure and nothing written over the player's files.
TEST_F(XServerEnd, TheSystemsRequestUnderTheMissingDataBoxEndsTheStartAsAFailure) {
    // No watch on foreign windows: the box is raised on purpose.
    Desktop desktop(kDesktopWidth, kDesktopHeight, false);
    ASSERT_NO_FATAL_FAILURE(desktop.expectOpen());
    XScreen& screen = desktop.screen;
    TempDir dir;
    const std::string folder = dir.file("game"), program = dir.file("game/HollowRunes");
    const std::string appData = dir.file("home/.local/share/QuenGames/HollowRunes_VelkorLegacy_ce/");
    fs::create_directories(folder);
    fs::create_directories(dir.file("home"));
    std::error_code ec;
    fs::create_hard_link(testsupport::GameProgram(), program, ec);
    if (ec) fs::copy_file(testsupport::GameProgram(), program, ec);
    ASSERT_FALSE(ec) << ec.message();
    ProgramProcess game;
    ASSERT_TRUE(game.start(program, {},
                           {{"HOME", dir.file("home")},
                            {"XDG_DATA_HOME", ""},
                            {"XDG_CONFIG_HOME", ""},
                            {"XDG_CACHE_HOME", ""},
                            {"DISPLAY", desktop.server.name()},
                            {"SDL_VIDEODRIVER", "x11"},
                            {"SDL_AUDIODRIVER", "dummy"},
                            {"ASAN_OPTIONS", "detect_leaks=0"},
                            {"TIDE_TEST_FRAMES", ""}},
                           folder, dir.file("output.txt")));
    XRect box;
    const auto boxShown = [&] { return screen.window("Resourse.xml Error!!!", box); };
    ASSERT_TRUE(waitUntil([&] { return !game.running() || boxShown(); }, kStartMs))
        << TempDir::read(appData + "log.txt") << TempDir::read(dir.file("output.txt"));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(game.running()) << TempDir::read(appData + "log.txt")
                                << TempDir::read(dir.file("output.txt"));

    ASSERT_EQ(0, ::kill(game.pid(), SIGTERM));
    const int status = game.wait(kBoxEndMs);
    if (status == -2) game.kill();
    const std::string log = TempDir::read(appData + "log.txt");
    EXPECT_EQ(1, status) << "the start did not end as a failed start does\n"
                         << log << TempDir::read(dir.file("output.txt"));
    ASSERT_NO_FATAL_FAILURE(expectLogClosed(log));
    EXPECT_FALSE(fs::exists(appData + "settings.xml"));
    EXPECT_FALSE(fs::exists(appData + "users"));
    EXPECT_TRUE(waitUntil([&] { return !boxShown(); }, kStepMs)) << "the box stayed at " << box;
}

// The game's window destroyed by another program (xdotool's windowclose destroys it, as a desktop
// tool may), and the X server gone with the connection: the game saves as a close does and ends
// with a close's status. The test keeps no connection of its own to the server.
TEST_F(XServerEnd, AWindowDestroyedOrAConnectionLostEndsTheGameAsACloseDoes) {
    struct Case {
        const char* name;
        std::function<void(OwnXServer&)> end;
    };
    const Case cases[] = {
        {"the window destroyed",
         [](OwnXServer& server) {
             const std::string id = windowId(server.name(), XGameTree::kTitlePart);
             ASSERT_FALSE(id.empty()) << "the game's window is not found";
             xdotool(server.name(), {"windowclose", id});
         }},
        {"the connection lost", [](OwnXServer& server) { server.end(); }},
    };
    // Each case is played whole on its own X server; a case that fails stops only itself, so that
    // every case reports.
    const auto endsAsACloseDoes = [&](const Case& c) {
        OwnXServer server(kDesktopWidth, kDesktopHeight);
        ASSERT_TRUE(server.ready()) << server.output();
        XGameTree tree(false);
        ASSERT_TRUE(tree.ready()) << tree.error();
        ProgramProcess game;
        ASSERT_TRUE(tree.start(game, server.name()));
        ASSERT_TRUE(waitUntil(
            [&] { return !game.running() || !windowId(server.name(), XGameTree::kTitlePart).empty(); },
            kStartMs));
        // A few seconds into the splash logos and the loading, as a player waits.
        std::this_thread::sleep_for(std::chrono::milliseconds(3000));
        ASSERT_TRUE(game.running()) << tree.log() << tree.output();

        const PlayerFiles files(tree);
        ASSERT_NO_FATAL_FAILURE(c.end(server));
        const int status = game.wait(kCloseEndMs);
        if (status == -2) game.kill();
        ASSERT_EQ(0, status) << "the game did not end as a close does\n" << tree.log() << tree.output();
        files.expectWritten(tree.log());
        expectLogClosed(tree.log());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        endsAsACloseDoes(c);
    }
}

} // namespace
