// The exit status of the game program as launchers see it. Where the test command provides an X
// server (TIDE_TEST_X_DISPLAY) the copy that starts does so on it, as on a player's desktop.
#include "tests/support/GameProgram.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The name the game claims for its single-instance check: its window class.
const char* const kGameInstanceName =
    "__zevez_wclass_Hollow Runes: Velkor' Legacy Collector's Edition-88d106b0-1fc6-11df__";

// The driver of a start that should open a window: the X server's where the test command gives one.
std::string WindowDriver() {
    const char* display = std::getenv("TIDE_TEST_X_DISPLAY");
    if (display == nullptr || *display == '\0') return "offscreen";
    return std::string("x11 DISPLAY='") + display + "'";
}

int RunGame(const testsupport::TempDir& home, const std::string& videoDriver) {
    const std::string command =
        "env HOME='" + home.path() + "' XDG_DATA_HOME='" + home.path() + "/data' XDG_CONFIG_HOME='" +
        home.path() + "/config' SDL_VIDEODRIVER=" + videoDriver +
        " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" + testsupport::GameProgram() + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Both cases claim the same instance name, so they run one after the other in one test.
TEST(Main, NoRendererFailsButASecondCopyExitsQuietly) {
    testsupport::TempDir home;

    EXPECT_NE(RunGame(home, "no_such_video_driver"), 0)
        << "a start-up without a renderer must report failure";

    // A first copy holds the name; the game hands over to it and exits with 0.
    const std::string probe = std::string("'") + INSTANCE_PROBE + "' \"" + kGameInstanceName + "\" 30";
    FILE* first = popen(probe.c_str(), "r");
    ASSERT_NE(first, nullptr);
    char line[64] = {};
    ASSERT_NE(fgets(line, sizeof line, first), nullptr);
    ASSERT_EQ(std::string(line), "first\n");
    EXPECT_EQ(RunGame(home, WindowDriver()), 0);
    ASSERT_NE(fgets(line, sizeof line, first), nullptr);
    EXPECT_EQ(std::string(line), "raised\n") << "the first copy is asked to come to the front";
    pclose(first);
}

} // namespace
