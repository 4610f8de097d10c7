#include "platform/SystemInfo.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

std::string SystemInfo::osName() {
    utsname names{};
    if (uname(&names) != 0) return "Linux";
    return names.sysname;
}

std::string SystemInfo::osDescription() {
    utsname names{};
    if (uname(&names) != 0) return "Linux";
    return std::string(names.sysname) + " " + names.release + " (" + names.machine + ")";
}

long SystemInfo::currentThreadId() {
    return long(syscall(SYS_gettid));
}

bool SystemInfo::setThreadNice(long threadId, int nice) {
    // On Linux the "process" priority of a thread id is that thread's own nice level.
    return setpriority(PRIO_PROCESS, id_t(threadId), nice) == 0;
}

int SystemInfo::currentThreadNice() {
    errno = 0;
    return getpriority(PRIO_PROCESS, id_t(currentThreadId()));
}

} // namespace platform
