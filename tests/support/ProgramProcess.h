#pragma once
#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

namespace testsupport {

// Another program started by a test: its arguments, the environment changes it runs with and the
// folder it starts in. Standard output and error go to a file the test can read. The process is
// killed when the object goes while it still runs.
class ProgramProcess {
public:
    ProgramProcess() = default;
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // Starts `program` with `arguments`; `environment` entries replace or add variables (an empty
    // value removes one). Output goes to `outputFile` when given. False when it could not start.
    bool start(const std::string& program, const std::vector<std::string>& arguments,
               const std::map<std::string, std::string>& environment, const std::string& workingFolder,
               const std::string& outputFile = {});

    // Waits at most `timeoutMs` for the end; the exit status (0..255), -1 when it ended by a
    // signal, -2 when it is still running.
    int wait(int timeoutMs);
    bool running();
    // Ends it with SIGKILL and reaps it.
    void kill();

    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    int m_status = -2;
};

} // namespace testsupport
