#pragma once
#include "tests/support/TempDir.h"
#include "tools/SampleDataWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testsupport {

// A test fixture whose suite plays on the sample tree, written once for the whole suite into a
// folder of its own and removed after it. Each test asserts TreeWritten() before it starts a game
// on TreePath().
class SampleTreeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_tree = std::make_unique<TempDir>();
        sampledata::SampleDataWriter writer;
        s_written = writer.write(s_tree->path());
        s_error = writer.errorText();
    }
    static void TearDownTestSuite() { s_tree.reset(); }

    // Success when the tree was written whole, else the writer's error.
    static ::testing::AssertionResult TreeWritten() {
        if (s_written) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the sample tree was not written: " << s_error;
    }
    static const std::string& TreePath() { return s_tree->path(); }

private:
    inline static std::unique_ptr<TempDir> s_tree;
    inline static bool s_written = false;
    inline static std::string s_error;
};

} // namespace testsupport
