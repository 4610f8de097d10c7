#pragma once
#include <functional>

namespace testsupport {

// Runs `body` in a forked copy of the test process and returns its exit status (0..255), or
// -1 when it did not exit normally, or -2 without forking when other threads of the process run
// (the child could inherit a lock one of them holds, and hang). The child leaves through _exit, so no test-framework state of
// the parent is touched. Lets a test put the child under limits (file size, signals) that must not
// leak into the rest of the suite.
int runInChild(const std::function<int()>& body);

// For use inside `runInChild`: from now on no file of this process may grow beyond `bytes`; a
// write past it fails with an error instead of killing the process.
void limitFileSize(long bytes);

} // namespace testsupport
