/*
 * Lays out an installation of the game for tests on an X server: links to the sample tree, the
 * program beside them, and a home folder with one player and the settings. The constructor builds
 * it on disk and notes failures in m_written and m_error, which a test should check before start()
 * launches the program with its home and display set. savedWindowed() reads the settings file
 * back, and quit() ends a run.
 */
#include "tests/support/XGameTree.h"

#include "core/Profile.h"
#include "core/TideProperties.h"
#include "tests/support/GameProgram.h"
#include "tests/support/SampleTreeTest.h"
#include "tests/support/SettingsFiles.h"
#include "tests/support/TextHelpers.h"

#include <signal.h>

#include <filesystem>

namespace testsupport {

namespace {

namespace fs = std::filesystem;

constexpr const char* kDataFolderName = "HollowRunes_VelkorLegacy_ce";

} // namespace

XGameTree::XGameTree(bool windowed, const std::function<void(Tide::Profile&)>& fillAccount) {
    std::string tree;
    m_written = SharedSampleTree("default", {}, m_ownTree, tree, m_error);
    std::error_code ec;
    fs::create_directories(m_dir.file("game"), ec);
    // One link per top-level entry is enough, since a linked folder brings its contents along;
    // names starting with a dot are left out.
    for (const auto& entry : fs::directory_iterator(tree, ec)) {
        if (entry.path().filename().string().front() == '.') continue;
        fs::create_symlink(entry.path(), fs::path(m_dir.file("game")) / entry.path().filename(), ec);
        if (ec) m_written = false, m_error = "could not link the tree: " + ec.message();
    }
    fs::create_hard_link(GameProgram(), program(), ec);
    // A hard link cannot cross file systems, so a copy stands in when linking fails. A copy that
    // succeeds clears ec, so the check below reports an error only when both ways failed.
    if (ec) fs::copy_file(GameProgram(), program(), fs::copy_options::overwrite_existing, ec);
    if (ec) m_written = false, m_error = "could not place the program: " + ec.message();
    fs::create_directories(appData() + "users", ec);

    class AccountFile : public Tide::Profile {
    public:
        AccountFile() = default;
    } account;
    account.SetString(L"UserName", L"Ann");
    // Runs after the name is set, so it may replace it, and before the checksum is updated, so
    // that its changes are in the profile by then.
    if (fillAccount) fillAccount(account);
    account.UpdateChecksum();
    if (!account.WriteXML(wide(appData() + "users/User_0.xml")))
        m_written = false, m_error = "could not write the player";
    writeSettingsFile(wide(appData() + "settings.xml"),
                      [windowed](Tide::TideProperties& p) { p.SetBoolean(L"IsWindowed", windowed); });
}

std::string XGameTree::appData() const {
    return m_dir.file("home") + "/.local/share/QuenGames/" + kDataFolderName + "/";
}

int XGameTree::savedWindowed() const {
    const Tide::TideProperties p = readSettingsFile(wide(appData() + "settings.xml"));
    if (!p.HasBoolean(L"IsWindowed")) return -1;
    return p.GetBoolean(L"IsWindowed", false) ? 1 : 0;
}

bool XGameTree::start(ProgramProcess& game, const std::string& display,
                      const std::map<std::string, std::string>& environment) const {
    std::map<std::string, std::string> env = {
        {"HOME", m_dir.file("home")},
        {"XDG_DATA_HOME", ""},
        {"XDG_CONFIG_HOME", ""},
        {"XDG_CACHE_HOME", ""},
        {"DISPLAY", display},
        {"SDL_VIDEODRIVER", "x11"},
        {"SDL_AUDIODRIVER", "dummy"},
        // Mesa's software renderer with its own threads, as on a player's machine (the tests'
        // environment keeps it on the calling thread).
        {"LP_NUM_THREADS", ""},
        {"ASAN_OPTIONS", "detect_leaks=0"},
        {"TIDE_TEST_FRAMES", ""},
        {"TIDE_TEST_SCREENSHOT", ""},
    };
    // Comes after the defaults so that the caller's entries win: an SDL_VIDEODRIVER passed in
    // replaces the x11 set above.
    for (const auto& [name, value] : environment)
        env[name] = value;
    return game.start(program(), {}, env, m_dir.file("game"), m_dir.file("output.txt"));
}

// SDL turns SIGTERM into its quit event, so the game can leave through its own shutdown instead of
// being cut off; the wait for that is bounded by timeoutMs.
int XGameTree::quit(ProgramProcess& game, int timeoutMs) {
    ::kill(game.pid(), SIGTERM);
    return game.wait(timeoutMs);
}

} // namespace testsupport
