#include "platform/SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace platform {
namespace {

constexpr char kRaiseMessage[] = "raise";

std::mutex g_lock;
int g_listener = -1;

socklen_t abstractAddress(const std::string& name, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    // Abstract namespace: a leading zero byte, then the name (cut to what fits).
    const size_t room = sizeof(addr.sun_path) - 1;
    const size_t n = name.size() < room ? name.size() : room;
    std::memcpy(addr.sun_path + 1, name.data(), n);
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + n);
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

} // namespace

bool SingleInstance::claimOrSignal(const std::string& name) {
    std::lock_guard<std::mutex> guard(g_lock);
    closeListener();
    sockaddr_un addr;
    const socklen_t len = abstractAddress(name, addr);
    // Two tries: when two copies start together, the loser of the bind finds the winner.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (signalOther(addr, len)) return true;
        int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) return false;
        if (bind(fd, reinterpret_cast<const sockaddr*>(&addr), len) == 0 && listen(fd, 8) == 0) {
            g_listener = fd;
            return false;
        }
        close(fd);
    }
    return false;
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
}

} // namespace platform
