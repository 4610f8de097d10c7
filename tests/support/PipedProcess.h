#pragma once
#include <sys/types.h>

#include <cstdio>
#include <map>
#include <string>

namespace testsupport {

// A helper program that a test drives line by line: its standard input and output are pipes to
// the test, everything else (the environment with the given changes, the current folder) it
// inherits. Closing its input when the object goes tells it to end; the object then waits for it.
class PipedProcess {
public:
    PipedProcess() = default;
    ~PipedProcess();
    PipedProcess(const PipedProcess&) = delete;
    PipedProcess& operator=(const PipedProcess&) = delete;

    // Starts `program` without arguments; `environment` entries replace or add variables (an empty
    // value removes one). False when it could not start.
    bool start(const std::string& program, const std::map<std::string, std::string>& environment);
    bool running() const { return m_pid > 0 && m_input && m_output; }

    // Sends one line (the line break is added) and flushes it.
    bool send(const std::string& line);
    // The next line of its output without the line break; false at the end of its output.
    bool receive(std::string& line);

private:
    pid_t m_pid = -1;
    FILE* m_input = nullptr;
    FILE* m_output = nullptr;
};

// The process's environment value with `options` added after its own ("A=1:B=2" style lists, as
// the sanitizers read them): for helpers that need some sanitizer options of their own.
std::string withOptions(const char* variable, const std::string& options);

} // namespace testsupport
