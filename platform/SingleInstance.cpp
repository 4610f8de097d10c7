#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>

namespace platform {
namespace {

constexpr char kRaiseMessage[] = "raise";

// Put before the name for the mark of a copy that is ending: at the front, so that a name cut to
// what the address holds still differs from the game's own.
constexpr char kEndingPrefix[] = "ending:";
// How often a starting copy looks whether the ending one has gone.
constexpr int kEndingPollMs = 50;

std::mutex g_lock;
int g_listener = -1;
// The mark this process holds while it ends (bound, never listening), and the name it was for.
int g_endingMark = -1;
std::string g_name;
// Set before the lock is taken, so that a start waiting for another copy sees it at once.
std::atomic<bool> g_ending{false};

socklen_t abstractAddress(const std::string& name, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    // Abstract namespace: a leading zero byte, then the name (cut to what fits).
    const size_t room = sizeof(addr.sun_path) - 1;
    const size_t n = name.size() < room ? name.size() : room;
    std::memcpy(addr.sun_path + 1, name.data(), n);
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + n);
}

// A socket bound to `name`, or -1 when the name is taken (or no socket could be made).
int bindName(const std::string& name) {
    sockaddr_un addr;
    const socklen_t len = abstractAddress(name, addr);
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), len) != 0) {
        const int bindError = errno; // the callers tell a name taken from other failures
        close(fd);
        errno = bindError;
        return -1;
    }
    return fd;
}

// Whether a copy that is ending holds the mark for `name`. Asked by binding the mark: the system
// frees it with the process that held it, however that process ends.
bool endingCopyHolds(const std::string& name) {
    const int fd = bindName(kEndingPrefix + name);
    if (fd < 0) return errno == EADDRINUSE;
    close(fd);
    return false;
}

// How long a second copy keeps knocking at a first copy whose queue of waiting callers is full (a
// copy stuck in a long frame, or one that never looks at its requests).
constexpr int kBusyRetryMs = 20;
constexpr int kBusyRetries = 50;

// True when a process listens on the name. The socket does not block: a first copy that does not
// take its callers (its queue full) must not hold a starting copy in connect() for ever. Such a
// copy still counts as running, and the raise request is then simply not delivered.
bool signalOther(const sockaddr_un& addr, socklen_t len) {
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool listening = false;
    for (int attempt = 0; attempt <= kBusyRetries; ++attempt) {
        if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), len) == 0) {
            ssize_t ignored = write(fd, kRaiseMessage, sizeof kRaiseMessage - 1);
            (void)ignored;
            listening = true;
            break;
        }
        if (errno != EAGAIN) break; // ECONNREFUSED or ENOENT: nobody holds the name
        listening = true;
        usleep(kBusyRetryMs * 1000);
    }
    close(fd);
    return listening;
}

void closeListener() {
    if (g_listener >= 0) {
        close(g_listener);
        g_listener = -1;
    }
}

void closeEndingMark() {
    if (g_endingMark >= 0) {
        close(g_endingMark);
        g_endingMark = -1;
    }
}

} // namespace

bool SingleInstance::claimOrSignal(const std::string& name) {
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEndingWaitMs);
    sockaddr_un addr;
    const socklen_t len = abstractAddress(name, addr);
    {
        std::lock_guard<std::mutex> guard(g_lock);
        closeListener();
        closeEndingMark();
    }
    int failedBinds = 0;
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(g_lock);
            // This process was asked to end before it held the name: it takes nothing, and a copy
            // started after it waits for it to go.
            if (g_ending) return false;
            const bool waitedEnough = std::chrono::steady_clock::now() >= giveUpAt;
            if (signalOther(addr, len)) {
                // A copy that began to end as it was knocked at will not come to the front: this one
                // waits for it to go instead.
                if (waitedEnough || !endingCopyHolds(name)) return true;
            } else if (waitedEnough || !endingCopyHolds(name)) {
                int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
                if (fd < 0) return false;
                if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), len) == 0 && listen(fd, 8) == 0) {
                    g_listener = fd;
                    g_name = name;
                    return false;
                }
                close(fd);
                // Two copies started together: the loser of the bind finds the winner at once. A
                // name that cannot be bound for another reason is not held: the game runs without.
                if (++failedBinds >= 2) return false;
                continue;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kEndingPollMs));
    }
}

void SingleInstance::markEnding() {
    g_ending = true;
    std::lock_guard<std::mutex> guard(g_lock);
    // The mark first, then the name: a copy that finds the name free finds the mark held. A starting
    // copy that looks for the mark binds it for a moment itself: the mark is asked for again then.
    constexpr int kMarkTries = 50;
    constexpr int kMarkRetryMs = 2;
    for (int tries = 0; g_endingMark < 0 && !g_name.empty() && tries < kMarkTries; ++tries) {
        g_endingMark = bindName(kEndingPrefix + g_name);
        if (g_endingMark >= 0 || errno != EADDRINUSE) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(kMarkRetryMs));
    }
    closeListener();
}

bool SingleInstance::takeRaiseRequest() {
    std::lock_guard<std::mutex> guard(g_lock);
    if (g_listener < 0) return false;
    // Asked every frame: an accept() with nobody waiting still makes and drops a socket in the
    // kernel, a look at the queue does not.
    pollfd waiting{g_listener, POLLIN, 0};
    if (poll(&waiting, 1, 0) <= 0 || (waiting.revents & POLLIN) == 0) return false;
    bool raised = false;
    for (;;) {
        int client = accept4(g_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) break;
        char buffer[16] = {};
        // The sender writes before it closes; a short wait covers a slow writer.
        timeval tv{0, 200000};
        setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        ssize_t n = read(client, buffer, sizeof buffer - 1);
        if (n > 0 && std::strncmp(buffer, kRaiseMessage, sizeof kRaiseMessage - 1) == 0) raised = true;
        close(client);
    }
    return raised;
}

void SingleInstance::release() {
    std::lock_guard<std::mutex> guard(g_lock);
    closeListener();
    closeEndingMark();
    g_name.clear();
    g_ending = false;
}

} // namespace platform
