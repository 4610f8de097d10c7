/*
 * Builds the folders that tests read from, all rooted at the TIDE_SOURCE_DIR macro.
 */
#include "tests/support/TestPaths.h"

#include <filesystem>

namespace testsupport {

std::string sourceDir() { return TIDE_SOURCE_DIR; }

std::string testDataDir() { return sourceDir() + "/tests/data"; }

std::string sharedTestData() {
    std::filesystem::path p = std::filesystem::path(sourceDir()) / ".." / "shared" / "testdata";
    std::error_code ec;
    // With the error_code overload a failed lookup gives false instead of throwing, so the caller
    // gets an empty string.
    if (!std::filesystem::is_directory(p, ec)) return {};
    return std::filesystem::weakly_canonical(p, ec).string();
}

} // namespace testsupport
