/*
 * Starts a helper program with pipes on its standard input and output and exchanges single lines
 * with it. start builds the environment and the pipes, send and receive work on the two streams,
 * and the destructor closes them and waits for the child. An object starts one process at most.
 */
#include "tests/support/PipedProcess.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace testsupport {

PipedProcess::~PipedProcess() {
    // The input is closed first: waitpid blocks, and a child still waiting for lines would not
    // end.
    if (m_input) std::fclose(m_input);
    if (m_output) std::fclose(m_output);
    if (m_pid > 0) waitpid(m_pid, nullptr, 0);
}

bool PipedProcess::start(const std::string& program, const std::map<std::string, std::string>& environment) {
    if (m_pid > 0) return false;
    std::map<std::string, std::string> merged;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // Split at the first sign only, so "A=b=c" gives the name A and the value "b=c".
        const size_t eq = entry.find('=');
        if (eq != std::string::npos) merged[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [name, value] : environment) {
        if (value.empty())
            merged.erase(name);
        else
            merged[name] = value;
    }
    std::vector<std::string> entries;
    for (const auto& [name, value] : merged)
        entries.push_back(name + "=" + value);
    // These pointers lead into the strings of entries, which must stay unchanged until the spawn.
    std::vector<char*> envp;
    for (std::string& e : entries)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    int in[2], out[2];
    if (pipe(in) != 0) return false;
    if (pipe(out) != 0) {
        close(in[0]);
        close(in[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};
    if (posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) m_pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // The child's ends are closed here. If this process kept out[1] open, receive would not see
    // the end of the output.
    close(in[0]);
    close(out[1]);
    m_input = fdopen(in[1], "w");
    m_output = fdopen(out[0], "r");
    return running();
}

bool PipedProcess::send(const std::string& line) {
    if (!running()) return false;
    return std::fprintf(m_input, "%s\n", line.c_str()) > 0 && std::fflush(m_input) == 0;
}

bool PipedProcess::receive(std::string& line) {
    line.clear();
    if (!running()) return false;
    char buffer[256];
    // A line longer than 255 characters is gathered over several passes. A last line without a
    // break still counts as received.
    while (std::fgets(buffer, sizeof buffer, m_output)) {
        line += buffer;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            return true;
        }
    }
    return !line.empty();
}

std::string withOptions(const char* variable, const std::string& options) {
    const char* own = std::getenv(variable);
    if (own == nullptr || *own == '\0') return options;
    return std::string(own) + ":" + options;
}

} // namespace testsupport
