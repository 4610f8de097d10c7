#include "platform/EndRequest.h"

#include "platform/SingleInstance.h"
#include "platform/TerminationWatch.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {
namespace {

std::mutex g_listenLock;
std::atomic<bool> g_listening{false};
std::atomic<bool> g_ownRequest{false};
std::atomic<bool> g_systemRequestTaken{false};
// The listener's wake-up: the signal handler and `request` write a byte, the answering thread
// waits for one. Both ends stay open for the rest of the process.
int g_wake[2] = {-1, -1};

void answerFirstRequest(int boundMs, int status, ExitWatchdog::ExpiryHandler onExpiry) {
    for (;;) {
        pollfd waiting{g_wake[0], POLLIN, 0};
        const int ready = poll(&waiting, 1, -1);
        if (ready > 0) break;
        if (ready < 0 && errno != EINTR) return;
    }
    // The bound first: giving the name up may wait for a start that is knocking at it.
    ExitWatchdog::arm(boundMs, status, onExpiry);
    SingleInstance::markEnding();
}

} // namespace

bool EndRequest::listen(int boundMs, int status, ExitWatchdog::ExpiryHandler onExpiry) {
    std::lock_guard<std::mutex> guard(g_listenLock);
    if (g_listening) return true;
    if (pipe2(g_wake, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    try {
        std::thread(answerFirstRequest, boundMs, status, onExpiry).detach();
    } catch (const std::system_error&) {
        close(g_wake[0]);
        close(g_wake[1]);
        g_wake[0] = g_wake[1] = -1;
        return false;
    }
    TerminationWatch::notifyOnRequest(g_wake[1]);
    // Held for the rest of the process: its handlers never go back to what was there before.
    new TerminationWatch();
    g_listening = true;
    return true;
}

void EndRequest::request() {
    if (!g_listening || g_ownRequest.exchange(true)) return;
    const char mark = 'r';
    ssize_t ignored = write(g_wake[1], &mark, 1);
    (void)ignored;
}

bool EndRequest::requested() {
    return g_listening && (g_ownRequest || TerminationWatch::requested());
}

bool EndRequest::takeSystemRequest() {
    return g_listening && TerminationWatch::requested() && !g_systemRequestTaken.exchange(true);
}

} // namespace platform
