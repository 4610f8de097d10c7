// Helper process of the crash-safety test. Starting a sanitised process for every kill would cost
// far more than the saves under test, so this one starts once, takes account 0 as the current
// account, and forks a saver for every line "go <round>" it reads on standard input. It reports
// "pid <id>" for each saver; the saver saves the round after <round>, reports "ready" and goes on
// saving the next rounds until it is killed; then this process reports "dead <signal>". The first
// save of a fresh copy is slow (every page it writes gets copied), so kills land only in later ones.
#include "core/Profile.h"
#include "tests/core/ProfileSaveRounds.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

[[noreturn]] void saveUntilKilled(int after) {
    Tide::Profile& p = *Tide::Profile::GetInstance();
    profilecrash::fill(p, after + 1);
    if (!p.Save()) _exit(4);
    std::printf("ready\n");
    std::fflush(stdout);
    for (int round = after + 2;; ++round) {
        profilecrash::fill(p, round);
        if (!p.Save()) _exit(4);
    }
}

} // namespace

int main() {
    Tide::Profile& p = *Tide::Profile::GetInstance();
    if (!p.LoadUser(0, true)) return 3;
    char line[32];
    int after = 0;
    while (std::fgets(line, sizeof line, stdin) && std::sscanf(line, "go %d", &after) == 1) {
        std::fflush(stdout);
        const pid_t saver = fork();
        if (saver < 0) return 2;
        if (saver == 0) saveUntilKilled(after);
        std::printf("pid %d\n", int(saver));
        std::fflush(stdout);
        int status = 0;
        if (waitpid(saver, &status, 0) != saver) return 2;
        std::printf("dead %d\n", WIFSIGNALED(status) ? WTERMSIG(status) : -WEXITSTATUS(status));
        std::fflush(stdout);
    }
    return 0;
}
