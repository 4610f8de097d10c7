/*
 * Starts a child program with fork and execve, then polls, collects or kills it. A positive m_pid
 * means a child that has not been collected yet; wait and kill set it back to -1 and leave the
 * result in m_status, so the number is not used again once the system may have given it to another
 * process.
 */
#include "tests/support/ProgramProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace testsupport {

ProgramProcess::~ProgramProcess() {
    // running() also collects a child that has already ended, so either way no zombie is left
    // behind.
    if (running()) kill();
}

bool ProgramProcess::start(const std::string& program, const std::vector<std::string>& arguments,
                           const std::map<std::string, std::string>& environment,
                           const std::string& workingFolder, const std::string& outputFile) {
    // A child that has ended still blocks a new start until wait, running or kill has collected
    // it.
    if (m_pid > 0) return false;
    // Everything the child needs is prepared before fork: after it only async-signal-safe calls.
    std::vector<std::string> args = {program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of args, which must not change from here until execve.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    std::map<std::string, std::string> merged;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const size_t eq = entry.find('=');
        // Split at the first equals sign, so A=b=c gives the name A and the value b=c.
        if (eq != std::string::npos) merged[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [name, value] : environment) {
        if (value.empty())
            merged.erase(name);
        else
            merged[name] = value;
    }
    std::vector<std::string> envStrings;
    for (const auto& [name, value] : merged)
        envStrings.push_back(name + "=" + value);
    // Pointers are taken only once envStrings is complete, since growing the vector could move its
    // strings.
    std::vector<char*> envp;
    for (std::string& e : envStrings)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // _exit skips the exit handlers and stdio buffers copied from the test process. The
        // failure is not seen by start, which returns true; it shows as exit status 127 from wait.
        if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0) _exit(127);
        if (!outputFile.empty()) {
            const int fd = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                dup2(fd, 1);
                dup2(fd, 2);
                close(fd);
            }
        }
        // The end requests as a player's terminal leaves them, whatever started the tests (a
        // script's background job ignores SIGINT, and the game keeps a signal it was started ignoring).
        for (int signal : {SIGTERM, SIGINT, SIGHUP})
            ::signal(signal, SIG_DFL);
        // execve does not search PATH, and a relative program path is resolved after the change to
        // the working folder.
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    m_pid = pid;
    m_status = -2;
    return true;
}

int ProgramProcess::wait(int timeoutMs) {
    // After the end is collected, further calls return the same stored status; before any start it
    // is -2.
    if (m_pid <= 0) return m_status;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(m_pid, &status, WNOHANG);
        if (r == m_pid) {
            m_pid = -1;
            m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return m_status;
        }
        if (r < 0 && errno != EINTR) {
            m_pid = -1;
            m_status = -1;
            return m_status;
        }
        // The deadline is tested after waitpid, so a timeout of 0 still polls once; running()
        // relies on this.
        if (std::chrono::steady_clock::now() >= deadline) return -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool ProgramProcess::running() {
    return m_pid > 0 && wait(0) == -2;
}

void ProgramProcess::kill() {
    if (m_pid <= 0) return;
    ::kill(m_pid, SIGKILL);
    int status = 0;
    // Blocks until the killed child is collected, trying again when a signal interrupts the call.
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
    m_status = -1;
}

} // namespace testsupport
