#pragma once
#include "tests/support/TempDir.h"
#include "tools/SampleDataWriter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

namespace testsupport {

// A sample tree written once per build and shared by every test that reads it (see SampleTreeTest):
// `variant` names the writer's options, so trees written with other options are kept apart. Fills
// `path` and, on failure, `error`; true when the tree is there whole. Without a cache folder, or
// when the cache cannot be made, the tree is written into `own`, which the caller keeps.
inline bool SharedSampleTree(const std::string& variant, const sampledata::SampleDataWriter::Options& options,
                             std::unique_ptr<TempDir>& own, std::string& path, std::string& error) {
    namespace fs = std::filesystem;
#ifdef TIDE_SAMPLE_TREE_CACHE
    // What the tree is made from: the writer and the scene descriptions it reads.
    auto treeKey = [] {
        std::string stamp;
        auto add = [&stamp](const fs::path& file) {
            std::error_code ec;
            const auto time = fs::last_write_time(file, ec);
            const auto size = fs::file_size(file, ec);
            stamp += file.string() + ':' + std::to_string(time.time_since_epoch().count()) + ':' +
                     std::to_string(ec ? 0 : size) + ';';
        };
#ifdef TIDE_SAMPLE_TREE_WRITER
        add(TIDE_SAMPLE_TREE_WRITER);
#else
        add("/proc/self/exe");
#endif
#ifdef TIDE_SAMPLE_SCENES_DIR
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(TIDE_SAMPLE_SCENES_DIR, ec)) add(entry.path());
#endif
        return std::to_string(std::hash<std::string>{}(stamp));
    };
    const fs::path cache = TIDE_SAMPLE_TREE_CACHE;
    std::error_code ec;
    fs::create_directories(cache, ec);
    if (!ec) {
        const fs::path tree = cache / ("tree-" + variant + "-" + treeKey());
        const fs::path done = tree / ".complete";
        // Released when the descriptor closes, also when the process dies while writing.
        const int lock = ::open((tree.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (lock >= 0) {
            while (::flock(lock, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
        struct Unlock {
            int fd;
            ~Unlock() {
                if (fd >= 0) ::close(fd);
            }
        } unlock{lock};
        path = tree.string();
        if (!fs::exists(done)) {
            const fs::path fresh = cache / ("writing-" + std::to_string(getpid()));
            fs::remove_all(fresh, ec);
            sampledata::SampleDataWriter writer(options);
            if (!writer.write(fresh.string())) {
                error = writer.errorText();
                fs::remove_all(fresh, ec);
                return false;
            }
            std::ofstream((fresh / ".complete").string()) << "written\n";
            // A run without the lock may have put the same tree in place meanwhile: then ours goes.
            fs::rename(fresh, tree, ec);
            if (ec) fs::remove_all(fresh, ec);
        }
        if (fs::exists(done)) return true;
        error = "the shared sample tree is not complete";
        return false;
    }
#endif
    own = std::make_unique<TempDir>();
    path = own->path();
    sampledata::SampleDataWriter writer(options);
    if (writer.write(path)) return true;
    error = writer.errorText();
    return false;
}

// A test fixture whose suite plays on the sample tree. Writing the tree takes long, and every test
// runs in a process of its own, so the tree is written once per build and kept in the build folder
// (TIDE_SAMPLE_TREE_CACHE), under a name that changes when the writer or the scene descriptions
// change: the writer is the build's sample-data tool (TIDE_SAMPLE_TREE_WRITER), which every test
// program's writer is built beside from the same sources, else the test program itself. The first
// test to need it writes it while holding a lock on the cache, and the tests started beside it wait
// for that one tree instead of each writing its own; it is written into a folder of its own and
// then renamed into place, so no test ever sees half a tree. Without a cache folder the tree goes
// into a temporary folder of the suite. Each test asserts TreeWritten() before it starts a game on
// TreePath(); the games only read the tree.
class SampleTreeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_written = SharedSampleTree("default", {}, s_tree, s_path, s_error);
    }
    static void TearDownTestSuite() { s_tree.reset(); }

    // Success when the tree was written whole, else the writer's error.
    static ::testing::AssertionResult TreeWritten() {
        if (s_written) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the sample tree was not written: " << s_error;
    }
    static const std::string& TreePath() { return s_path; }

private:
    inline static std::unique_ptr<TempDir> s_tree;
    inline static std::string s_path;
    inline static bool s_written = false;
    inline static std::string s_error;
};

} // namespace testsupport
