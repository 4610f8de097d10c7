/*
 * Checks how the user's data, document and desktop folders are resolved from the environment, a
 * user-dirs.dirs file or the home folder, and how a chain of nested folders is made on disk.
 */
#include "platform/UserFolders.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

using platform::UserFolders;

TEST(UserFolders, FallBackToHomeWhenXdgIsUnset) {
    testsupport::TempHome home;
    EXPECT_EQ(UserFolders::dataHome(), home.path() + "/.local/share");
    EXPECT_EQ(UserFolders::documents(), home.path() + "/Documents");
    EXPECT_EQ(UserFolders::desktop(), home.path() + "/Desktop");
}

TEST(UserFolders, FollowXdgSettings) {
    testsupport::TempHome home;
    // The trailing slash is there on purpose: dataHome() must drop it, so "/data/" comes back as
    // "/data".
    setenv("XDG_DATA_HOME", (home.path() + "/data/").c_str(), 1);
    testsupport::TempDir config;
    config.write("user-dirs.dirs", "# comment\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                                   "XDG_DOCUMENTS_DIR=\"/srv/docs\"\n");
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    EXPECT_EQ(UserFolders::dataHome(), home.path() + "/data");
    EXPECT_EQ(UserFolders::desktop(), home.path() + "/Schreibtisch");
    EXPECT_EQ(UserFolders::documents(), "/srv/docs");
    // A relative XDG_DATA_HOME is invalid by the XDG rules and ignored.
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(UserFolders::dataHome(), home.path() + "/.local/share");
}

TEST(UserFolders, MakeDirectoriesCreatesPrivateChain) {
    testsupport::TempDir dir;
    // With a umask of 0 the mode bits found below come from makeDirectories itself. The old mask
    // goes back before the ASSERT, which would leave the test early.
    mode_t old = umask(0);
    const std::string deep = dir.path() + "/a/b/c";
    bool made = UserFolders::makeDirectories(deep);
    umask(old);
    ASSERT_TRUE(made);
    struct stat st{};
    ASSERT_EQ(stat(deep.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // Even with an open umask nobody else may write.
    EXPECT_EQ(st.st_mode & 0022, 0u);
    EXPECT_TRUE(UserFolders::makeDirectories(deep)); // already there
}
