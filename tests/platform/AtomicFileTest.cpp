/*
 * Checks on real files in temporary folders that a write, commit, copy, move or remove either
 * takes full effect or reports failure and leaves the old content alone. Tests compare the outcome
 * on disk as well as the returned flag, and most also list the folder so that stray files show up.
 */
#include "platform/AtomicFile.h"

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

using platform::AtomicFile;
using testsupport::TempDir;

namespace {
namespace fs = std::filesystem;

bool write(const std::string& path, const std::string& text) {
    return AtomicFile::write(path, text.data(), text.size());
}

// Nothing but the expected entries: a temporary left behind would show here.
std::vector<std::string> names(const std::string& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        out.push_back(e.path().filename().string());
    // Directory iteration has no specified order, so the names are sorted before they are
    // compared.
    std::sort(out.begin(), out.end());
    return out;
}
} // namespace

TEST(AtomicFile, WriteCreatesAndReplacesWholeContent) {
    TempDir dir;
    const std::string path = dir.file("save.xml");
    ASSERT_TRUE(write(path, "a much longer first content"));
    EXPECT_EQ(TempDir::read(path), "a much longer first content");
    // Five bytes replace twenty-seven: an overwrite in place without truncation would leave the
    // old tail behind.
    ASSERT_TRUE(write(path, "short"));
    EXPECT_EQ(TempDir::read(path), "short");
    ASSERT_TRUE(write(path, ""));
    // Writing zero bytes must leave an empty file, not remove it.
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(TempDir::read(path), "");
    EXPECT_EQ(names(dir.path()), std::vector<std::string>{"save.xml"});
}

TEST(AtomicFile, FailedReplacementLeavesOldFileAndNoTemporary) {
    TempDir dir;
    // The target is a folder holding a file: the rename cannot replace it.
    dir.write("blocked/inside", "x");
    EXPECT_FALSE(write(dir.file("blocked"), "new"));
    EXPECT_EQ(TempDir::read(dir.file("blocked/inside")), "x");
    // The folder does not exist: nothing can be created.
    EXPECT_FALSE(write(dir.file("missing/save.xml"), "new"));
    EXPECT_FALSE(fs::exists(dir.file("missing")));
    EXPECT_EQ(names(dir.path()), std::vector<std::string>{"blocked"});
}

TEST(AtomicFile, DiskFullDuringWriteKeepsPreviousContent) {
    TempDir dir;
    const std::string path = dir.file("save.xml");
    const std::string old(100, 'o');
    ASSERT_TRUE(write(path, old));
    // A file-size limit makes the write fail part way, as a full disk would.
    const int status = testsupport::runInChild([&] {
        // The limit is set in the child process only, so the parent can go on writing files. The
        // 200 new bytes cross the limit of 50, while the 100 old ones were written before it
        // applied.
        testsupport::limitFileSize(50);
        // The exit status is inverted: 0 means the write reported its failure, 1 that it claimed
        // success.
        return write(path, std::string(200, 'n')) ? 1 : 0;
    });
    EXPECT_EQ(status, 0) << "the failed write must be reported";
    EXPECT_EQ(TempDir::read(path), old);
    EXPECT_EQ(names(dir.path()), std::vector<std::string>{"save.xml"});
}

TEST(AtomicFile, CommitRenamesFinishedTemporaryOverTarget) {
    TempDir dir;
    const std::string path = dir.file("settings.xml");
    ASSERT_TRUE(write(path, "old"));
    const std::string temporary = AtomicFile::temporaryPath(path);
    // A rename replaces its target in one step only within one file system, hence the same folder.
    EXPECT_EQ(fs::path(temporary).parent_path(), fs::path(path).parent_path());
    // The temporary is written by hand under its bare file name, because the helper takes names
    // relative to the folder.
    dir.write(fs::path(temporary).filename().string(), "new");
    ASSERT_TRUE(AtomicFile::commit(temporary, path));
    EXPECT_EQ(TempDir::read(path), "new");
    // The commit used the temporary up, so the second commit below has no source.
    EXPECT_FALSE(fs::exists(temporary));
    // Nothing written: the target stays.
    EXPECT_FALSE(AtomicFile::commit(temporary, path));
    EXPECT_EQ(TempDir::read(path), "new");
}

TEST(AtomicFile, CopyMoveAndRemove) {
    TempDir dir;
    dir.write("a.xml", "alpha");
    dir.write("b.xml", "beta");
    dir.write("sub/keep", "");

    struct Case {
        const char* what;
        bool result;
    };
    // Braced initialisers run in order, and each row works on what the rows before it left: a.xml
    // is copied before it is moved away, so the later move finds it missing. Calls expected to
    // fail are negated, so true means as expected in each row.
    const Case cases[] = {
        {"copy over an existing file", AtomicFile::copy(dir.file("a.xml"), dir.file("b.xml"))},
        {"copy of a missing file", !AtomicFile::copy(dir.file("none.xml"), dir.file("b.xml"))},
        {"copy of a folder", !AtomicFile::copy(dir.file("sub"), dir.file("b.xml"))},
        {"move into another folder", AtomicFile::move(dir.file("a.xml"), dir.file("sub/a.xml"))},
        {"move of a missing file", !AtomicFile::move(dir.file("a.xml"), dir.file("c.xml"))},
        {"remove", AtomicFile::remove(dir.file("sub/keep"))},
        {"remove of a missing file", !AtomicFile::remove(dir.file("sub/keep"))},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.result) << c.what;
    // Still the text from the first copy: the two failed copies after it did not touch the target.
    EXPECT_EQ(TempDir::read(dir.file("b.xml")), "alpha");
    EXPECT_EQ(TempDir::read(dir.file("sub/a.xml")), "alpha");
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"b.xml", "sub"}));
    EXPECT_EQ(names(dir.file("sub")), std::vector<std::string>{"a.xml"});
}
