#pragma once
#include "tests/support/TempDir.h"
#include "tools/SampleDataWriter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

namespace testsupport {

// A test fixture whose suite plays on the sample tree. Writing the tree takes long, and every test
// runs in a process of its own, so the tree is written once per build of the test program and kept
// in the build folder (TIDE_SAMPLE_TREE_CACHE), under a name that changes when the program or the
// scene descriptions change. It is written into a folder of its own and then renamed into place,
// so tests running side by side never see half a tree. Without a cache folder the tree goes into a
// temporary folder of the suite. Each test asserts TreeWritten() before it starts a game on
// TreePath(); the games only read the tree.
class SampleTreeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
#ifdef TIDE_SAMPLE_TREE_CACHE
        if (UseSharedTree(TIDE_SAMPLE_TREE_CACHE)) return;
#endif
        s_tree = std::make_unique<TempDir>();
        s_path = s_tree->path();
        sampledata::SampleDataWriter writer;
        s_written = writer.write(s_path);
        s_error = writer.errorText();
    }
    static void TearDownTestSuite() { s_tree.reset(); }

    // Success when the tree was written whole, else the writer's error.
    static ::testing::AssertionResult TreeWritten() {
        if (s_written) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the sample tree was not written: " << s_error;
    }
    static const std::string& TreePath() { return s_path; }

private:
    // What the tree is made from: this program and the scene descriptions it reads.
    static std::string TreeKey() {
        namespace fs = std::filesystem;
        std::string stamp;
        auto add = [&stamp](const fs::path& file) {
            std::error_code ec;
            const auto time = fs::last_write_time(file, ec);
            const auto size = fs::file_size(file, ec);
            stamp += file.string() + ':' + std::to_string(time.time_since_epoch().count()) + ':' +
                     std::to_string(ec ? 0 : size) + ';';
        };
        add("/proc/self/exe");
#ifdef TIDE_SAMPLE_SCENES_DIR
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(TIDE_SAMPLE_SCENES_DIR, ec)) add(entry.path());
#endif
        return std::to_string(std::hash<std::string>{}(stamp));
    }

    static bool UseSharedTree(const std::string& cache) {
        namespace fs = std::filesystem;
        std::error_code ec;
        fs::create_directories(cache, ec);
        if (ec) return false;
        const fs::path tree = fs::path(cache) / ("tree-" + TreeKey());
        const fs::path done = tree / ".complete";
        if (!fs::exists(done)) {
            const fs::path fresh = fs::path(cache) / ("writing-" + std::to_string(getpid()));
            fs::remove_all(fresh, ec);
            sampledata::SampleDataWriter writer;
            if (!writer.write(fresh.string())) {
                s_error = writer.errorText();
                fs::remove_all(fresh, ec);
                s_path = tree.string();
                s_written = false;
                return true;
            }
            std::ofstream((fresh / ".complete").string()) << "written\n";
            // Another test may have put the same tree in place meanwhile: then ours goes.
            fs::rename(fresh, tree, ec);
            if (ec) fs::remove_all(fresh, ec);
        }
        s_path = tree.string();
        s_written = fs::exists(done);
        if (!s_written) s_error = "the shared sample tree is not complete";
        return true;
    }

    inline static std::unique_ptr<TempDir> s_tree;
    inline static std::string s_path;
    inline static bool s_written = false;
    inline static std::string s_error;
};

} // namespace testsupport
