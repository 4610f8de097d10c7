#pragma once
#include <string>

namespace testsupport {

// The project's root folder.
std::string sourceDir();
// "tests/data" under the project's root.
std::string testDataDir();
// The shared conformance data beside the project, or empty when it is absent.
std::string sharedTestData();

} // namespace testsupport
