#include "tests/support/ChildProcess.h"

#include <dirent.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>

namespace testsupport {

namespace {

// The threads of this process: a child made by fork has only the thread that forked, and a lock
// another thread held at that moment stays locked in it for ever.
int liveThreads() {
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) return 1;
    int count = 0;
    while (const dirent* entry = readdir(tasks))
        count += entry->d_name[0] != '.' ? 1 : 0;
    closedir(tasks);
    return count;
}

} // namespace

int runInChild(const std::function<int()>& body) {
    std::fflush(nullptr);
    // A test that forks while other threads run may hang at random in the child: it must leave
    // nothing running first (a suite's tests share one process).
    if (const int threads = liveThreads(); threads > 1) {
        std::fprintf(stderr, "runInChild: %d threads are running; the child could inherit a held lock\n",
                     threads);
        return -2;
    }
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) _exit(body() & 0xFF);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void limitFileSize(long bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace testsupport
