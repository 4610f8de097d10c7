#pragma once
#include <string>

namespace platform {

// What the engine wants to know about the machine and its threads: a one-line description of the
// operating system for the log and the diagnostics screen, and thread identities and nice levels
// for the best-effort thread priorities.
class SystemInfo {
public:
    // The kernel's name ("Linux").
    static std::string osName();
    // "<name> <release> (<machine>)", e.g. "Linux 6.1.0-13-amd64 (x86_64)".
    static std::string osDescription();

    // The kernel's identity of the calling thread.
    static long currentThreadId();
    // Sets the nice level of one thread; false when the system refuses (raising needs privileges).
    static bool setThreadNice(long threadId, int nice);
    // The nice level of the calling thread.
    static int currentThreadNice();
};

} // namespace platform
