// Helper process of the deletion crash-safety test. Starting a sanitised process for every kill
// would cost far more than the deletions under test, so this one starts once and forks a deleter
// for every line "go <id>" it reads on standard input. It reports "pid <pid>" for each deleter;
// the deleter loads account <id>, reports "ready", then deletes the account at <id> again and
// again (each deletion moves the later accounts down one id) until no account is left there,
// reports "finished" and ends. This process then reports "dead <signal>", or "dead -<status>"
// when the deleter ended by itself.
#include "core/Profile.h"
#include "core/UserAccounts.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

[[noreturn]] void deleteFrom(int id) {
    Tide::CurrentUserId = -1;
    Tide::Profile::GetInstance()->SetUserId(-1);
    if (!Tide::SwitchUser(id)) _exit(3);
    std::printf("ready\n");
    std::fflush(stdout);
    while (Tide::GetUserCount() > id) {
        if (!Tide::SwitchUser(id) || !Tide::DeleteCurrentUser()) {
            // The last account deleted leaves the one before it current; any other failure is one.
            if (Tide::GetUserCount() > id) _exit(4);
        }
    }
    std::printf("finished\n");
    std::fflush(stdout);
    _exit(0);
}

} // namespace

int main() {
    char line[32];
    int id = 0;
    while (std::fgets(line, sizeof line, stdin) && std::sscanf(line, "go %d", &id) == 1) {
        std::fflush(stdout);
        const pid_t deleter = fork();
        if (deleter < 0) return 2;
        if (deleter == 0) deleteFrom(id);
        std::printf("pid %d\n", int(deleter));
        std::fflush(stdout);
        int status = 0;
        if (waitpid(deleter, &status, 0) != deleter) return 2;
        std::printf("dead %d\n", WIFSIGNALED(status) ? WTERMSIG(status) : -WEXITSTATUS(status));
        std::fflush(stdout);
    }
    return 0;
}
